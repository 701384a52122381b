/*
 * Reads the whole number at the front of a line edit's text, steps it by one from two stacked
 * arrow buttons, and writes it back held between two limits.
 */
#include "ui/reportsettings/forms/updown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace reportsettings_forms {
// Scans an optional sign, then digits: "12 pts" gives 12, "-" gives 0, and digits too long for
// qint64 also give 0.
qint64 Val(const QString& text) {
  const QString t = text.trimmed();
  qsizetype end = 0;
  if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
  while (end < t.size() && t[end].isDigit()) ++end;
  bool ok = false;
  const qint64 value = t.left(end).toLongLong(&ok);
  return ok ? value : 0;
}

UpDown::UpDown(const QString& name, QLineEdit* buddy, QWidget* parent, int lowest, int highest)
    : QWidget(parent), buddy_(buddy), lowest_(lowest), highest_(highest) {
  setObjectName(name);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (const bool up : {true, false}) {
    auto* arrow = new QToolButton(this);
    arrow->setObjectName(name + (up ? QStringLiteral("Up") : QStringLiteral("Down")));
    arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
    // buddy must not be null: half its size hint sets each arrow's height.
    arrow->setFixedSize(16, buddy->sizeHint().height() / 2);
    arrow->setAutoRepeat(true);
    column->addWidget(arrow);
    connect(arrow, &QToolButton::clicked, this, [this, up] { Step(up ? 1 : -1); });
  }
}

void UpDown::Step(int by) {
  // std::clamp needs lowest_ <= highest_. With limits 1 and 99, an empty box steps up to 0 + 1 =
  // 1, and down to -1, clamped to 1.
  const qint64 value = std::clamp<qint64>(Val(buddy_->text()) + by, lowest_, highest_);
  buddy_->setText(QString::number(value));
}

}  // namespace reportsettings_forms
