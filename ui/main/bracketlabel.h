#pragma once
// The controls the bracket display is made of: caption labels that raise their change
// handling on every assignment, the raised 3-D cell panels, the quarter shapes and the
// tie-breaker box with its key filter.
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <functional>

namespace ui_main {

// A label with a caption as the bracket keeps it: "&&" stands for one "&", which is what
// the label shows. Every SetCaption raises Change, even with the same text, so the
// display's change handling runs synchronously inside the assignment.
class BracketLabel : public QLabel {
  Q_OBJECT
 public:
  explicit BracketLabel(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  QColor ForeColor() const { return foreColor_; }
  void SetForeColor(const QColor& color);

  // Position inside the cell, in twips of the label's own size.
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  void Place();

  // What the label shows for a caption: "&&" as "&", a lone "&" (an access-key mark) dropped.
  static QString Shown(const QString& caption);

  // The team's short name, shown in place of a name too long for the label.
  void SetShortName(const QString& name);

  // The text as drawn: the shown text, set smaller (down to kSmallestShare of the font's
  // size) when that lets it fit the label's width; else the short name, likewise; else as
  // much of the text as fits at that size followed by "…". A text not shown whole puts the
  // whole one in the tool tip.
  QString Displayed() const { return displayed_; }
  // The font the text is drawn in.
  QFont DisplayedFont() const { return displayedFont_; }
  static constexpr double kSmallestShare = 0.8;
  // Fits the text again for the label's present width and font.
  void Elide();

 signals:
  void Change();
  void MouseDown(Qt::MouseButton button);
  void Click();
  // After Click, so a release restores what the press and the click left.
  void MouseUp(Qt::MouseButton button);
  void MouseMove();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The cell's texts are placed again when one of them changes text or font.
  void RefitCell();

  QString caption_;
  QString shortName_;
  QString displayed_;
  QFont displayedFont_;
  QColor foreColor_ = Qt::black;
  bool pressed_ = false;
};

// A raised 3-D panel holding one cell's labels.
class TeamPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TeamPanel(QWidget* parent = nullptr);
  void SetBackColor(const QColor& color);

  // Places the cell's labels for their texts; run when the cell or a text changes.
  std::function<void()> Fit;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};

// A filled quarter of the background.
class GridShape : public QFrame {
  Q_OBJECT
 public:
  explicit GridShape(QWidget* parent = nullptr);
  void SetFillColor(const QColor& color);
  // A transparent shape lets the container's picture show through.
  void SetTransparent(bool transparent);
};

// The tie-breaker box. Keys reach the text only through the filter (KeyPress for
// characters, KeyDown for Delete); any other change made by the user (a paste, a cut, an
// undo) is offered to EditFilter. A refused edit puts the previous text back.
class TieBreakerBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit TieBreakerBox(QWidget* parent = nullptr);

  // Returns whether the key may change the text.
  std::function<bool(int keyAscii)> KeyPress;
  std::function<bool(int keyCode)> KeyDown;
  // Returns whether a user's change that did not come through a key may stand.
  std::function<bool(const QString& text)> EditFilter;
  // Runs after every change of the text that stands, from the program or the user.
  std::function<void()> Change;

  // Sets the text from the program (no filter).
  void SetText(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void OnTextChanged(const QString& text);

  QString accepted_ = QStringLiteral("0");
  bool fromProgram_ = false;
  bool fromKey_ = false;
  bool restoring_ = false;
};

}  // namespace ui_main
