/*
 * Draws a list of labelled values as a bar chart or as a pie with a legend, each flat or with
 * depth. Callers set the number of points first, then select a point and write its value and label
 * through the cursor thisPoint_. Draw does all the painting for both the widget and the exported
 * picture, and picks the chart from type_. Colours depend only on a point's position, so its
 * slice, its bar and its legend entry match.
 */
#include "platform/forms/graph.h"

#include <QIODevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace platform_forms {
namespace {

constexpr int kMargin = 8;

// A step of 1, 2 or 5 times a power of ten that divides the axis into at most eight parts.
double AxisStep(double maximum) {
  // For a maximum of 100, rough is 12.5 and power 10, so 20 is the first step that is large enough
  // and the axis gets five parts. The lower limit of 1 keeps the logarithm off zero and the steps
  // at whole numbers for small values.
  const double rough = std::max(maximum / 8.0, 1.0);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  // The factor 10 covers what 5 does not reach: a maximum of 480 gives rough 60, 50 is too small,
  // and the step becomes 100.
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * power >= rough) return factor * power;
  }
  return 10 * power;
}

// Whole numbers print in full, so 2500000 does not turn into 2.5e+06; others get six significant
// digits.
QString NumberText(double value) {
  return value == std::floor(value) ? QString::number(static_cast<qint64>(value)) : QString::number(value, 'g', 6);
}

}  // namespace

QColor GraphPointColor(int point) {
  static const QColor kColors[] = {
      QColor(0, 0, 255),   QColor(255, 0, 0),     QColor(0, 160, 0),   QColor(255, 200, 0),
      QColor(160, 0, 160), QColor(0, 170, 170),   QColor(255, 120, 0), QColor(120, 120, 120),
      QColor(0, 0, 128),   QColor(128, 0, 0),     QColor(0, 96, 0),    QColor(160, 130, 0),
      QColor(255, 0, 255), QColor(100, 180, 255), QColor(160, 80, 40), QColor(190, 220, 120),
  };
  constexpr int kCount = static_cast<int>(std::size(kColors));
  // Points count from 1 and the sixteen colours repeat, so point 17 looks like point 1. Adding
  // kCount before the second remainder keeps the index valid for zero and negative points: 0 gives
  // index 15.
  return kColors[((point - 1) % kCount + kCount) % kCount];
}

Graph::Graph(QWidget* parent) : QWidget(parent) {
  // Promises Qt that painting covers the whole widget. Draw keeps this by filling the area white
  // before it can return early.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 150);
}

// Points that remain keep their data, and a negative count acts as 0. The cursor is pulled into
// range: at point 5, a count of 3 moves it to 3. With no points it rests at 1, which is why the
// accessors compare it with NumPoints() before indexing.
void Graph::SetNumPoints(int count) {
  points_.resize(static_cast<size_t>(std::max(count, 0)));
  thisPoint_ = std::clamp(thisPoint_, 1, std::max(NumPoints(), 1));
}

// An invalid number leaves the cursor where it was, so later reads and writes still go to the
// earlier point.
void Graph::SetThisPoint(int point) {
  if (point >= 1 && point <= NumPoints()) thisPoint_ = point;
}

double Graph::GraphData() const { return thisPoint_ <= NumPoints() ? points_[thisPoint_ - 1].Value : 0; }

void Graph::SetGraphData(double value) {
  if (thisPoint_ <= NumPoints()) points_[thisPoint_ - 1].Value = value;
}

QString Graph::LabelText() const { return thisPoint_ <= NumPoints() ? points_[thisPoint_ - 1].Label : QString(); }

void Graph::SetLabelText(const QString& text) {
  if (thisPoint_ <= NumPoints()) points_[thisPoint_ - 1].Label = text;
}

void Graph::SetGraphType(int type) {
  if (type >= PIE && type <= BAR_3D) type_ = type;
}

QImage Graph::Picture() const {
  const QSize shown = this->size();
  // A widget below its minimum size in either direction, as one not laid out yet can be, is drawn
  // at its size hint instead.
  const QSize size = shown.width() >= minimumWidth() && shown.height() >= minimumHeight() ? shown : sizeHint();
  // A new QImage has undefined pixels; the white fill in Draw sets them all.
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  // A painter on an image does not take the widget's font by itself, and the layout is measured
  // with the painter's font.
  painter.setFont(font());
  Draw(painter, image.rect());
  return image;
}

bool Graph::WritePicture(QIODevice& device) const { return Picture().save(&device, "BMP"); }

void Graph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Draw(painter, rect());
}

void Graph::Draw(QPainter& painter, const QRect& area) const {
  painter.fillRect(area, Qt::white);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const QRect inner = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);
  // Leaves a blank white area. The test for points also protects the chart code, which divides by
  // their number.
  if (points_.empty() || inner.width() < 20 || inner.height() < 20) return;
  if (type_ == PIE || type_ == PIE_3D) {
    DrawPie(painter, inner, type_ == PIE_3D);
  } else {
    DrawBars(painter, inner, type_ == BAR_3D);
  }
}

void Graph::DrawBars(QPainter& painter, const QRect& area, bool depth) const {
  const QFontMetrics fm = painter.fontMetrics();
  double maximum = 0;
  int widest = 0;
  for (const Point& p : points_) {
    maximum = std::max(maximum, p.Value);
    widest = std::max(widest, fm.horizontalAdvance(p.Label));
  }
  const double step = AxisStep(maximum);
  // Rounds the axis up to a whole step: a maximum of 45 has step 10 and top 50. At least one step
  // is kept, so with no positive value the top is 1 and the divisions by it stay valid.
  const double top = std::max(std::ceil(maximum / step), 1.0) * step;
  const int axisWidth = fm.horizontalAdvance(NumberText(top)) + 8;
  const int n = NumPoints();
  // An estimate before the depth is known; the bars themselves use barSlot, taken from the final
  // plot width.
  const double slot = static_cast<double>(area.width() - axisWidth) / n;
  // Labels stand under their bars, turned upright when they do not fit across.
  const bool upright = widest > slot - 4;
  // Upright labels get at most half the height, and longer ones are shortened when drawn.
  const int labelSpace = upright ? std::min(widest, area.height() / 2) + 6 : fm.height() + 6;
  const int d = depth ? static_cast<int>(std::min(slot * 0.25, 14.0)) : 0;
  // Keeps d pixels free at the top and right for the depth, and half a text line at the top
  // because the highest axis number is centred on its line.
  const QRect plot(area.left() + axisWidth, area.top() + d + fm.height() / 2, area.width() - axisWidth - d,
                   area.height() - labelSpace - d - fm.height() / 2);
  if (plot.height() < 10 || plot.width() < 10) return;

  // The half step of tolerance keeps the top line from being lost to rounding in the repeated
  // addition.
  for (double v = 0; v <= top + step / 2; v += step) {
    const int y = plot.bottom() - static_cast<int>(std::lround(v / top * plot.height()));
    painter.setPen(QColor(210, 210, 210));
    // With depth the lines run along the floor's edge to the back wall.
    const QPoint wall(plot.left() + d, y - d);
    if (d > 0) painter.drawLine(QPoint(plot.left(), y), wall);
    painter.drawLine(wall, QPoint(plot.right() + d, y - d));
    painter.setPen(Qt::black);
    painter.drawText(QRect(area.left(), y - fm.height() / 2, axisWidth - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                     NumberText(v));
  }
  painter.setPen(Qt::black);
  painter.drawLine(plot.bottomLeft(), plot.topLeft());
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());

  const double barSlot = static_cast<double>(plot.width()) / n;
  const double barWidth = std::max(barSlot * 0.6, 2.0);
  for (int i = 0; i < n; ++i) {
    const Point& p = points_[static_cast<size_t>(i)];
    // Centres the bar in its slot: a slot of 40 pixels holds a bar of 24 with 8 free on each side.
    const double left = plot.left() + i * barSlot + (barSlot - barWidth) / 2;
    // A negative value gives a bar of no height instead of one below the axis.
    const double h = std::max(p.Value, 0.0) / top * plot.height();
    const QRectF front(left, plot.bottom() - h, barWidth, h);
    const QColor color = GraphPointColor(i + 1);
    painter.setPen(QPen(color.darker(150), 1));
    if (d > 0) {
      // The top and side faces are edges of the front moved d pixels right and up.
      QPolygonF topFace({front.topLeft(), front.topLeft() + QPointF(d, -d), front.topRight() + QPointF(d, -d), front.topRight()});
      QPolygonF side({front.topRight(), front.topRight() + QPointF(d, -d), front.bottomRight() + QPointF(d, -d),
                      front.bottomRight()});
      painter.setBrush(color.lighter(140));
      painter.drawPolygon(topFace);
      painter.setBrush(color.darker(140));
      painter.drawPolygon(side);
    }
    painter.setBrush(color);
    painter.drawRect(front);

    painter.setPen(Qt::black);
    const QPointF centre(left + barWidth / 2, plot.bottom() + 4);
    if (upright) {
      painter.save();
      // Turned by 90 degrees the text runs downwards and its line height extends to the left, so
      // the origin moves right by half the ascent to centre it under the bar.
      painter.translate(centre.x() + fm.ascent() / 2.0, centre.y());
      painter.rotate(90);
      painter.drawText(QRect(0, 0, labelSpace - 6, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(p.Label, Qt::ElideRight, labelSpace - 6));
      painter.restore();
    } else {
      painter.drawText(QRectF(centre.x() - barSlot / 2, centre.y(), barSlot, fm.height()), Qt::AlignCenter, p.Label);
    }
  }
}

void Graph::DrawPie(QPainter& painter, const QRect& area, bool depth) const {
  const int legendWidth = area.width() * 2 / 5;
  const QRect pieArea(area.left(), area.top(), area.width() - legendWidth - kMargin, area.height());
  // A tilted pie may be wider than the area is high, because it is flattened: for a height of 200
  // the diameter is at most 300, the tilt 165 and the thickness 30, together 195.
  const int diameter = std::min(pieArea.width(), depth ? area.height() * 3 / 2 : area.height());
  const int tilt = depth ? diameter * 11 / 20 : diameter;
  const int thickness = depth ? std::max(diameter / 10, 4) : 0;
  const QRect top(pieArea.left() + (pieArea.width() - diameter) / 2,
                  pieArea.top() + (pieArea.height() - tilt - thickness) / 2, diameter, tilt);

  double total = 0;
  for (const Point& p : points_) total += std::max(p.Value, 0.0);
  const auto slices = [&](const QRect& ellipse, bool shade) {
    // With no positive value there are no shares to compute, and dividing by total would fail, so
    // only an outline is drawn.
    if (total <= 0) {
      painter.setBrush(Qt::NoBrush);
      painter.setPen(Qt::black);
      painter.drawEllipse(ellipse);
      return;
    }
    double start = 90 * 16;  // from twelve o'clock, clockwise
    for (int i = 0; i < NumPoints(); ++i) {
      // Qt measures pie angles in sixteenths of a degree, counter-clockwise, hence the negated
      // span below. A quarter of the total spans 1440, so the slice after it starts at 0, three
      // o'clock.
      const double span = std::max(points_[static_cast<size_t>(i)].Value, 0.0) / total * 360 * 16;
      const QColor color = GraphPointColor(i + 1);
      painter.setBrush(shade ? color.darker(160) : color);
      painter.setPen(shade ? Qt::NoPen : QPen(color.darker(150), 1));
      painter.drawPie(ellipse, static_cast<int>(std::lround(start)), -static_cast<int>(std::lround(span)));
      // Subtracts the unrounded span, so rounding errors do not add up over many slices.
      start -= span;
    }
  };
  // The side of a tilted pie: the slices drawn darker, layer by layer, below the top.
  for (int layer = thickness; layer > 0; --layer) slices(top.translated(0, layer), true);
  // Drawn last so that it covers the darker layers except for the rim showing below it.
  slices(top, false);

  DrawLegend(painter, QRect(area.right() - legendWidth, area.top(), legendWidth, area.height()));
}

void Graph::DrawLegend(QPainter& painter, const QRect& area) const {
  const QFontMetrics fm = painter.fontMetrics();
  const int line = fm.height() + 2;
  const int rows = std::max(area.height() / line, 1);
  // Rounds up and fills column by column: 23 points with 10 rows need three columns, and index 12
  // lands in the second column, third row.
  const int columns = (NumPoints() + rows - 1) / rows;
  const int columnWidth = area.width() / std::max(columns, 1);
  // A legend shorter than one full column is centred vertically by the rows it really uses.
  const int usedRows = std::min(rows, NumPoints());
  const int top = area.top() + (area.height() - usedRows * line) / 2;
  // Gives the small boxes sharp edges. The setting is not restored, so anything drawn after the
  // legend would lose its smoothing too.
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (int i = 0; i < NumPoints(); ++i) {
    const int x = area.left() + (i / rows) * columnWidth;
    const int y = top + (i % rows) * line;
    const int box = fm.ascent() - 2;
    painter.setPen(Qt::black);
    painter.setBrush(GraphPointColor(i + 1));
    painter.drawRect(x, y + (line - box) / 2, box, box);
    const int textLeft = x + box + 4;
    // The width leaves 4 pixels between box and text and 4 before the next column; longer labels
    // are cut with an ellipsis.
    painter.drawText(QRect(textLeft, y, columnWidth - box - 8, line), Qt::AlignLeft | Qt::AlignVCenter,
                     fm.elidedText(points_[static_cast<size_t>(i)].Label, Qt::ElideRight, columnWidth - box - 8));
  }
}

}  // namespace platform_forms
