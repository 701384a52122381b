#pragma once
// The report preview pane's small picture buttons (zoom in, zoom out, open, save, help):
// drawn raised, pressed while the left button is held over them; a release over the
// button runs its command, a release off it runs nothing, a double click runs it again.
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace ui_main {

// The picture of button 0..4, 20 x 14 pixels.
QPixmap PreviewButtonPicture(int index);

class PreviewButton : public QWidget {
 public:
  static constexpr int kWidth = 20;
  static constexpr int kHeight = 14;

  PreviewButton(int index, QWidget* parent);
  int Index() const { return index_; }
  // "*" while the left button went down on it and the pointer is still over it.
  QString Tag() const { return tag_; }
  bool Pressed() const { return pressed_; }
  void SetPicture(const QPixmap& picture);
  void DrawPreviewButton(bool pressed);

  // The button's command (the double-click handling with its index).
  std::function<void(int index)> DblClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Run();

  int index_;
  QString tag_;
  bool pressed_ = false;
  QPixmap picture_;
};

}  // namespace ui_main
