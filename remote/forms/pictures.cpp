/*
 * Paints small pictures in code with QPainter and returns them as pixmaps. TilePicture draws on a
 * transparent 32 by 32 square, sharing the colours and the Sheet and Bars helpers between its
 * cases, while WizardPicture fills whatever size it is given. Nothing is cached: each call paints
 * a new pixmap.
 */
#include "remote/forms/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace remote_forms {
namespace {

// The coordinates in the tile drawings are written for this size and do not scale with it.
constexpr int kSize = 32;
const QColor kInk(0, 51, 102);
const QColor kPaper(255, 255, 240);
const QColor kAccent(204, 102, 0);

// Leaves its own pen and brush in the painter, so a caller that draws on top has to set its pen
// again. The four text lines lie at y 9, 13, 17 and 21; the next, 25, is past the limit.
void Sheet(QPainter& p, bool lines) {
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(kPaper);
  p.drawRect(QRectF(7, 3, 18, 26));
  if (!lines) return;
  p.setPen(QPen(kInk, 1));
  for (int y = 9; y <= 23; y += 4) p.drawLine(QPointF(10, y), QPointF(22, y));
}

// Bars stand on y 28 and grow upwards, so a height of 18 starts at y 10. Each is 5 wide with a gap
// of 2.5, at x 5, 12.5 and 20. Three fit; a fourth would run from 27.5 to 32.5, over the edge.
void Bars(QPainter& p, const QList<int>& heights) {
  p.setPen(QPen(kInk, 1));
  qreal x = 5;
  for (int h : heights) {
    p.setBrush(kAccent);
    p.drawRect(QRectF(x, 28 - h, 5, h));
    x += 7.5;
  }
  p.drawLine(QPointF(3, 28.5), QPointF(29, 28.5));
}

}  // namespace

QPixmap TilePicture(int index) {
  QPixmap picture(kSize, kSize);
  // A new pixmap's contents are undefined until filled; transparent lets the button behind show
  // through.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  switch (index) {
    case 0: {  // tournament information
      p.setPen(QPen(kInk, 2));
      p.setBrush(QColor(220, 235, 255));
      p.drawEllipse(QRectF(3, 3, 26, 26));
      QFont font = p.font();
      font.setBold(true);
      // Sized in pixels rather than points, so the letter fits the circle at any screen
      // resolution.
      font.setPixelSize(18);
      p.setFont(font);
      p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("i"));
      break;
    }
    case 1: Sheet(p, false); break;  // the blank pick sheet
    case 2: {                        // the wizard: a pencil over a sheet
      Sheet(p, true);
      p.setPen(QPen(kAccent, 4, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(12, 26), QPointF(27, 8));
      break;
    }
    case 3: {  // the player's own sheet
      Sheet(p, true);
      p.setPen(QPen(QColor(0, 128, 0), 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(12, 18), QPointF(16, 23));
      p.drawLine(QPointF(16, 23), QPointF(24, 11));
      break;
    }
    case 4: Bars(p, {18, 12, 8}); break;  // current standings
    case 5: {                             // projected standings
      Bars(p, {8, 13, 18});
      p.setPen(QPen(kInk, 2));
      p.drawLine(QPointF(5, 12), QPointF(25, 3));
      break;
    }
    case 6: {  // player summary
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(QColor(220, 235, 255));
      p.drawEllipse(QRectF(11, 3, 10, 10));
      p.drawRoundedRect(QRectF(6, 15, 20, 14), 5, 5);
      break;
    }
    case 7: {  // scenarios: the branches of what can still happen
      p.setPen(QPen(kInk, 2));
      p.drawLine(QPointF(4, 16), QPointF(14, 16));
      p.drawLine(QPointF(14, 16), QPointF(27, 6));
      p.drawLine(QPointF(14, 16), QPointF(27, 16));
      p.drawLine(QPointF(14, 16), QPointF(27, 26));
      p.setBrush(kAccent);
      for (int y : {6, 16, 26}) p.drawEllipse(QPointF(27, y), 2.5, 2.5);
      break;
    }
    case 8: {  // open a pool file
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(QColor(240, 200, 90));
      QPainterPath folder;
      folder.moveTo(3, 9);
      folder.lineTo(12, 9);
      folder.lineTo(14, 12);
      folder.lineTo(29, 12);
      folder.lineTo(29, 27);
      folder.lineTo(3, 27);
      folder.closeSubpath();
      p.drawPath(folder);
      break;
    }
    case 9: {  // exit: a door
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(QColor(150, 90, 40));
      p.drawRect(QRectF(8, 3, 16, 26));
      p.setBrush(kPaper);
      p.drawEllipse(QPointF(20, 17), 1.5, 1.5);
      break;
    }
    // Index 10 lands here, and so does any other number outside 0 to 9; no index yields an empty
    // picture.
    default: {  // the administrator's message: an envelope
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(kPaper);
      p.drawRect(QRectF(3, 8, 26, 17));
      p.drawLine(QPointF(3, 8), QPointF(16, 18));
      p.drawLine(QPointF(29, 8), QPointF(16, 18));
      break;
    }
  }
  return picture;
}

// The gradient covers the whole pixmap, so no fill is needed beforehand. Only the horizontal
// positions follow the width; the vertical ones are fixed, with the lowest bracket line at y 222,
// so a much lower picture would cut the bracket off.
QPixmap WizardPicture(int width, int height) {
  QPixmap picture(width, height);
  QPainter p(&picture);
  QLinearGradient fill(0, 0, 0, height);
  fill.setColorAt(0, QColor(0, 51, 102));
  fill.setColorAt(1, QColor(51, 119, 187));
  p.fillRect(picture.rect(), fill);
  p.setRenderHint(QPainter::Antialiasing);
  // A bracket's lines, as the pick sheet draws them.
  p.setPen(QPen(QColor(255, 255, 255, 170), 2));
  const int left = width / 6;
  const int step = 26;
  // Each round draws two entries 26 pixels apart, joins them and leads out from their middle. With
  // a width of 120, left is 20, and the first pair lies at y 40 and 66 with its exit at y 53,
  // running from x 50 to 78.
  for (int i = 0; i < 4; ++i) {
    const int top = 40 + i * 2 * step;
    p.drawLine(left, top, left + 30, top);
    p.drawLine(left, top + step, left + 30, top + step);
    p.drawLine(left + 30, top, left + 30, top + step);
    p.drawLine(left + 30, top + step / 2, left + 58, top + step / 2);
  }
  p.drawLine(left + 58, 40 + step / 2, left + 58, 40 + 5 * step + step / 2);
  p.drawLine(left + 58, 40 + 3 * step, width - left / 2, 40 + 3 * step);
  return picture;
}

// The same drawing as the wizard's tile, so a change to case 2 changes the window icon too.
QPixmap ProgramIcon() { return TilePicture(2); }

}  // namespace remote_forms
