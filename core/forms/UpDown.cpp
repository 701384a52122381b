#include "core/forms/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/numbers.h"

namespace core_forms {

UpDown::UpDown(QLineEdit* buddy, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), buddy_(buddy), minimum_(minimum), maximum_(maximum) {
  const int height = buddy->sizeHint().height();
  auto* up = new QToolButton(this);
  up->setObjectName(QStringLiteral("Up"));
  up->setArrowType(Qt::UpArrow);
  auto* down = new QToolButton(this);
  down->setObjectName(QStringLiteral("Down"));
  down->setArrowType(Qt::DownArrow);
  for (QToolButton* arrow : {up, down}) {
    arrow->setAutoRepeat(true);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setFixedSize(height * 3 / 4, height / 2);
  }
  connect(up, &QToolButton::clicked, this, &UpDown::StepUp);
  connect(down, &QToolButton::clicked, this, &UpDown::StepDown);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(up);
  layout->addWidget(down);
}

void UpDown::Step(int by) {
  const QString text = buddy_->text();
  // Outside the range a number counts as just past its end, so a step brings it back in
  // (and a huge exponent never overflows the rounding).
  const double below = double(minimum_) - 1;
  const double above = double(maximum_) + 1;
  double value = by > 0 ? below : above;
  if (core::IsNumberText(text)) {
    QString digits = text.trimmed();
    digits.remove(QLatin1Char(',')).remove(QLatin1Char(' '));  // as the number test reads it
    value = std::clamp(digits.toDouble(), below, above);
  }
  const qint64 next = std::clamp<qint64>(core::RoundHalfEven(value) + by, minimum_, maximum_);
  buddy_->setText(QString::number(next));
}

}  // namespace core_forms
