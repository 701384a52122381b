#include "ui/main/bracketlabel.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <optional>

namespace ui_main {
namespace {

constexpr int kTwipsPerPixel = 15;

}  // namespace

BracketLabel::BracketLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  SetForeColor(Qt::black);
}

QString BracketLabel::Shown(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  for (int i = 0; i < caption.size(); ++i) {
    if (caption[i] == QLatin1Char('&')) {
      if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
        shown += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    shown += caption[i];
  }
  return shown;
}

void BracketLabel::SetCaption(const QString& caption) {
  caption_ = caption;
  setText(Shown(caption));
  Elide();
  RefitCell();
  emit Change();
}

void BracketLabel::SetShortName(const QString& name) { shortName_ = name.trimmed(); }

void BracketLabel::Elide() {
  const QString full = text();
  const qreal room = contentsRect().width();
  const qreal size = font().pointSizeF();
  // The font, down to kSmallestShare of the label's size, in which a text fits the room; none
  // when it fits in none of them.
  const auto fitting = [&](const QString& shown) -> std::optional<QFont> {
    QFont f = font();
    if (QFontMetricsF(f).horizontalAdvance(shown) <= room) return f;
    if (size <= 0) return std::nullopt;
    for (qreal smaller = size - 0.5; smaller >= size * kSmallestShare - 1e-9; smaller -= 0.5) {
      f.setPointSizeF(smaller);
      if (QFontMetricsF(f).horizontalAdvance(shown) <= room) return f;
    }
    return std::nullopt;
  };
  // A name a little too long is set smaller, so that two names with the same beginning still
  // tell apart; a name much too long gives way to the team's short name, and only when that
  // does not fit either is the name cut.
  displayed_ = full;
  if (const std::optional<QFont> f = fitting(full)) {
    displayedFont_ = *f;
  } else if (const std::optional<QFont> g = shortName_.isEmpty() || shortName_ == full ? std::nullopt : fitting(shortName_)) {
    displayedFont_ = *g;
    displayed_ = shortName_;
  } else {
    // Cut at the smallest size tried.
    displayedFont_ = font();
    qreal smallest = size;
    while (smallest - 0.5 >= size * kSmallestShare - 1e-9) smallest -= 0.5;
    if (size > 0) displayedFont_.setPointSizeF(smallest);
    const QFontMetricsF metrics(displayedFont_);
    // Shaping can make the shortened text a little wider than the width asked for; it must
    // still fit the label, so the width asked for shrinks until it does.
    for (qreal limit = room; metrics.horizontalAdvance(displayed_) > room && limit > 0; limit -= 0.5) {
      displayed_ = metrics.elidedText(full, Qt::ElideRight, limit);
    }
  }
  setToolTip(displayed_ == full ? QString() : full);
  update();
}

void BracketLabel::RefitCell() {
  if (auto* panel = qobject_cast<TeamPanel*>(parentWidget()); panel && panel->Fit) panel->Fit();
}

void BracketLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(displayedFont_);
  style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), displayed_,
                        foregroundRole());
}

void BracketLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void BracketLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() != QEvent::FontChange) return;
  Elide();
  RefitCell();
}

void BracketLabel::SetForeColor(const QColor& color) {
  foreColor_ = color;
  QPalette p = palette();
  p.setColor(QPalette::WindowText, color);
  setPalette(p);
}

void BracketLabel::Place() {
  setGeometry(Left / kTwipsPerPixel, Top / kTwipsPerPixel, Width / kTwipsPerPixel, Height / kTwipsPerPixel);
}

void BracketLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  emit MouseDown(event->button());
  event->accept();
}

void BracketLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) emit Click();
  emit MouseUp(event->button());
}

void BracketLabel::mouseMoveEvent(QMouseEvent* event) {
  emit MouseMove();
  QLabel::mouseMoveEvent(event);
}

TeamPanel::TeamPanel(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
  setAutoFillBackground(true);
  SetBackColor(palette().color(QPalette::Button));
}

void TeamPanel::SetBackColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
}

void TeamPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  if (Fit) Fit();
}

GridShape::GridShape(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::NoFrame);
  setAutoFillBackground(true);
}

void GridShape::SetFillColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Window, color);
  setPalette(p);
}

void GridShape::SetTransparent(bool transparent) { setAutoFillBackground(!transparent); }

TieBreakerBox::TieBreakerBox(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(5);
  connect(this, &QLineEdit::textChanged, this, &TieBreakerBox::OnTextChanged);
  SetText(QStringLiteral("0"));
}

void TieBreakerBox::SetText(const QString& text) {
  const bool was = fromProgram_;
  fromProgram_ = true;
  setText(text);  // the same text again changes nothing, as a text box does
  fromProgram_ = was;
}

void TieBreakerBox::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  bool pass = true;
  if (key == Qt::Key_Delete) {
    pass = !KeyDown || KeyDown(46);
  } else if (key == Qt::Key_Backspace) {
    pass = !KeyPress || KeyPress(8);
  } else if (event->matches(QKeySequence::Paste)) {
    QLineEdit::keyPressEvent(event);  // judged as an edit, not as a key
    return;
  } else if (!event->text().isEmpty() && event->text()[0].isPrint()) {
    const QChar c = event->text()[0];
    pass = c >= QLatin1Char('0') && c <= QLatin1Char('9') && (!KeyPress || KeyPress(c.unicode()));
  } else if (!event->text().isEmpty()) {
    pass = false;  // control characters (cut, undo...) are keys too, and not digits
  }
  if (!pass) {
    event->accept();
    return;
  }
  fromKey_ = true;
  QLineEdit::keyPressEvent(event);
  fromKey_ = false;
}

void TieBreakerBox::OnTextChanged(const QString& text) {
  if (restoring_) return;
  if (!fromProgram_) {
    const QString t = text.trimmed();
    bool ok = t.isEmpty();
    if (!ok) {
      bool number = true;
      for (const QChar c : t) number = number && c >= QLatin1Char('0') && c <= QLatin1Char('9');
      ok = number && t.toInt() <= 32767;
    }
    if (ok && !fromKey_ && EditFilter) ok = EditFilter(text);
    if (!ok) {
      restoring_ = true;
      setText(accepted_);
      restoring_ = false;
      return;
    }
  }
  accepted_ = text;
  if (Change) Change();
}

}  // namespace ui_main
