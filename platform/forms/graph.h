#pragma once
// The chart control: a row of points, each a value with a label, drawn as a pie or a bar
// chart, flat or with a 3-D look, and written as a bitmap picture. Points are addressed
// as the control's users do: choose the current point (from 1), then set its value and label.
#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

class QIODevice;
class QPainter;

namespace platform_forms {

class Graph : public QWidget {
  Q_OBJECT
 public:
  // The chart types.
  enum Type : int { PIE = 1, PIE_3D = 2, BAR = 3, BAR_3D = 4 };

  explicit Graph(QWidget* parent = nullptr);

  int NumPoints() const { return static_cast<int>(points_.size()); }
  // Keeps the values and labels of the points that remain; new points are 0 and unlabelled.
  void SetNumPoints(int count);
  int ThisPoint() const { return thisPoint_; }
  // 1..NumPoints; other numbers are ignored.
  void SetThisPoint(int point);
  double GraphData() const;
  void SetGraphData(double value);
  QString LabelText() const;
  void SetLabelText(const QString& text);

  int GraphType() const { return type_; }
  // 1..4; other numbers are ignored.
  void SetGraphType(int type);

  // The file the picture is written to.
  QString ImageFile() const { return imageFile_; }
  void SetImageFile(const QString& path) { imageFile_ = path; }

  // Draws the chart again with what was set.
  void Redraw() { update(); }
  // The chart as drawn now, at the control's size (a minimum size while it was never laid out).
  QImage Picture() const;
  // Writes Picture() to the device as a Windows bitmap; false when the device refused it.
  bool WritePicture(QIODevice& device) const;

  QSize sizeHint() const override { return {480, 300}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  struct Point {
    double Value = 0;
    QString Label;
  };

  void Draw(QPainter& painter, const QRect& area) const;
  void DrawBars(QPainter& painter, const QRect& area, bool depth) const;
  void DrawPie(QPainter& painter, const QRect& area, bool depth) const;
  void DrawLegend(QPainter& painter, const QRect& area) const;

  std::vector<Point> points_;
  int thisPoint_ = 1;
  int type_ = BAR_3D;
  QString imageFile_;
};

// The colour of point n (from 1) in every chart type.
QColor GraphPointColor(int point);

}  // namespace platform_forms
