/*
 * Draws the preview pane's buttons in code, without image files, and turns mouse events into
 * commands. PreviewButtonPicture paints a picture for an index, and SetPicture hands a picture to
 * a button, which paintEvent draws inside a bevel. The mouse handlers share tag_ and pressed_: a
 * press arms the button, moves arm or disarm it, and the release reads tag_ to decide whether Run
 * calls DblClick.
 */
#include "ui/main/previewpane.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace ui_main {
namespace {

// Both zoom pictures share the lens, the handle and the horizontal bar. The vertical bar that
// makes a plus crosses it at (9, 6), the centre of the lens.
void Magnifier(QPainter& p, bool plus) {
  p.setPen(QPen(QColor(40, 40, 40), 1.4));
  p.setBrush(QColor(225, 240, 255));
  p.drawEllipse(QRectF(4.5, 1.5, 9, 9));
  p.setPen(QPen(QColor(40, 40, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(12.5, 9.5), QPointF(15.5, 12.5));
  p.setPen(QPen(QColor(20, 20, 120), 1.3));
  p.drawLine(QPointF(6.5, 6), QPointF(11.5, 6));
  if (plus) p.drawLine(QPointF(9, 3.5), QPointF(9, 8.5));
}

// The front flap is drawn second so that it covers the lower part of the back.
void Folder(QPainter& p) {
  p.setPen(QPen(QColor(120, 90, 20), 1));
  p.setBrush(QColor(240, 200, 80));
  QPainterPath back;
  back.moveTo(3.5, 3.5);
  back.lineTo(8, 3.5);
  back.lineTo(9.5, 5);
  back.lineTo(15.5, 5);
  back.lineTo(15.5, 11.5);
  back.lineTo(3.5, 11.5);
  back.closeSubpath();
  p.drawPath(back);
  p.setBrush(QColor(252, 225, 130));
  QPainterPath front;
  front.moveTo(3.5, 11.5);
  front.lineTo(5.5, 7);
  front.lineTo(17.5, 7);
  front.lineTo(15.5, 11.5);
  front.closeSubpath();
  p.drawPath(front);
}

void Disk(QPainter& p) {
  p.setPen(QPen(QColor(20, 30, 80), 1));
  p.setBrush(QColor(60, 90, 170));
  p.drawRect(QRectF(4.5, 1.5, 11, 11));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6.5, 2, 7, 4));
  p.setBrush(QColor(200, 200, 200));
  p.drawRect(QRectF(7, 8.5, 6, 4));
}

void Question(QPainter& p) {
  p.setPen(QPen(QColor(20, 60, 140), 1));
  p.setBrush(QColor(60, 120, 220));
  p.drawEllipse(QRectF(4.5, 0.5, 12, 12));
  QFont font = p.font();
  font.setPixelSize(10);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(4.5, 0.5, 12, 12), Qt::AlignCenter, QStringLiteral("?"));
}

}  // namespace

QPixmap PreviewButtonPicture(int index) {
  QPixmap picture(PreviewButton::kWidth, PreviewButton::kHeight);
  // A new QPixmap has undefined content, so it is cleared before the painter draws on it.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  switch (index) {
    case 0: Magnifier(p, true); break;
    case 1: Magnifier(p, false); break;
    case 2: Folder(p); break;
    case 3: Disk(p); break;
    default: Question(p); break;
  }
  return picture;
}

PreviewButton::PreviewButton(int index, QWidget* parent) : QWidget(parent), index_(index) {
  setObjectName(QStringLiteral("picBtn(%1)").arg(index));
  setFixedSize(kWidth, kHeight);
  setAutoFillBackground(true);
  setCursor(Qt::ArrowCursor);
  static const char* const kTips[] = {"Zoom In", "Zoom Out", "Open Report File", "Save Report", "Help"};
  // The index is clamped because it goes straight into the array: 7 would take "Help".
  setToolTip(QString::fromLatin1(kTips[std::clamp(index, 0, 4)]));
}

void PreviewButton::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void PreviewButton::DrawPreviewButton(bool pressed) {
  pressed_ = pressed;
  update();
}

// Light at the top and left and dark at the bottom and right when raised; the other way
// round when pressed.
void PreviewButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Button));
  // The picture moves one pixel right and down while pressed, so it seems to sink with the bevel.
  p.drawPixmap(pressed_ ? 1 : 0, pressed_ ? 1 : 0, picture_);
  const QColor light = palette().color(QPalette::Light);
  const QColor shadow = palette().color(QPalette::Shadow);
  // The last pixel column and row: 19 and 13 for a 20 x 14 button.
  const int r = width() - 1;
  const int b = height() - 1;
  p.setPen(pressed_ ? shadow : light);
  p.drawLine(0, 0, r, 0);
  p.drawLine(0, 0, 0, b);
  p.setPen(pressed_ ? light : shadow);
  p.drawLine(r, 0, r, b);
  p.drawLine(0, b, r, b);
}

void PreviewButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  tag_ = QStringLiteral("*");
  DrawPreviewButton(true);
}

void PreviewButton::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  const QPointF at = event->position();
  // Qt keeps sending moves to the widget that took the press, even from outside it, so the
  // position has to be tested here.
  const bool over = at.x() >= 0 && at.x() <= width() && at.y() >= 0 && at.y() <= height();
  tag_ = over ? QStringLiteral("*") : QString();
  DrawPreviewButton(over);
}

void PreviewButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The tag is read before it is cleared, and the command runs last, when the button is already
  // raised and disarmed.
  const bool run = tag_ == QLatin1String("*");
  tag_.clear();
  DrawPreviewButton(false);
  if (run) Run();
}

// The second press of a double click runs the command at once; its release then finds
// no "*" and runs nothing more.
void PreviewButton::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Run();
}

void PreviewButton::Run() {
  // Calling an empty std::function would throw, so a button without a command does nothing.
  if (DblClick) DblClick(index_);
}

}  // namespace ui_main
