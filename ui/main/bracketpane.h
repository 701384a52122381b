#pragma once
// The bracket pane of the main window: seven columns of team cells over four quarter
// shapes in a container of 10065 x 6705 twips, laid out for the pool's size and format,
// filled from the results, the default picks or one player's picks, and taking winners
// and picks by click. Every winner a cell shows comes with its code in the grid state,
// and every caption assignment runs the cell's change handling at once: that is what
// grades picks, marks the pool changed and lets a click withdraw a team from every later
// column by replaying clicks.
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <QCursor>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "core/bracketlook.h"
#include "ui/main/bracketlabel.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace ui_main {

// frmMainPicTop: holds every item at a place in twips of its design size. Elastic, it
// scales the places to its own size; otherwise one pixel is 15 twips (96 DPI).
// The fonts of the texts it tracks are sized in points at the same 96 DPI, whatever the
// screen's, and scale with the places by one factor, so a text keeps the room it was
// designed for at every size.
class BracketContainer : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kDesignWidth = 10065;
  static constexpr int kDesignHeight = 6705;
  static constexpr int kTwipsPerPixel = 15;

  explicit BracketContainer(QWidget* parent = nullptr);

  void Place(QWidget* item, int left, int top, int width, int height);
  void SetLeft(QWidget* item, int left);
  void SetWidth(QWidget* item, int width);
  // The item's place in design twips (empty for an item never placed).
  QRect Design(const QWidget* item) const { return design_.value(item); }
  // The item's place as shown, in twips of the container's current size.
  QRect Actual(const QWidget* item) const;

  void SetElastic(bool elastic);
  bool Elastic() const { return elastic_; }
  // The container at its design size (steady while cells are placed).
  void SetDesignSize();

  void SetPicture(const QPixmap& picture);
  const QPixmap& Picture() const { return picture_; }

  // A design place in pixels of the container's present size.
  QRect Scaled(const QRect& design) const;
  double ScaleX() const;
  double ScaleY() const;
  // The factor of every tracked font: the smaller of the two scales, so a text grows no
  // more than its cell does either way; 1 while not elastic.
  double TextScale() const { return std::min(ScaleX(), ScaleY()); }

  // The widget's font (set now or later by anyone) becomes its design font; what it
  // shows is that font at the text scale, no smaller than kMinimumTextPixels.
  void TrackFont(QWidget* widget);
  QFont DesignFont(const QWidget* widget) const { return designFonts_.value(widget); }
  static constexpr double kMinimumTextPixels = 8.0;
  static QFont ScaledFont(const QFont& design, double scale, const QWidget* widget);

  // Runs after the places or the text scale changed.
  std::function<void()> Rearranged;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Apply(QWidget* item);
  void ApplyFont(QWidget* widget);

  QHash<const QWidget*, QRect> design_;
  QHash<const QWidget*, QFont> designFonts_;
  bool elastic_ = false;
  bool applyingFont_ = false;
  QPixmap picture_;
};

class BracketPane;

// The bracket display's controls as the appearance settings act on them.
class BracketPaneLook : public core::BracketLookTarget {
 public:
  explicit BracketPaneLook(BracketPane& pane) : pane_(pane) {}
  int TeamLabelCount(int round) const override;
  int SeedLabelCount(int round) const override;
  core::Status SetTeamLabelFont(int round, int index, const core::LabelFont& font) override;
  core::Status SetSeedLabelFont(int round, int index, const core::LabelFont& font) override;
  core::Status SetQuartersTransparent(bool transparent) override;
  core::Status SetQuarterColor(int quarter, qint32 color) override;
  core::Status RemoveBackgroundPicture() override;
  core::Status LoadBackgroundPicture(const QString& path) override;
  core::Status LoadCustomPointer(const QString& path) override;
  core::Status SetTeamLabelPointer(int round, int index) override;

 private:
  core::Status SetFont(QWidget* label, const core::LabelFont& font);

  BracketPane& pane_;
  std::optional<QCursor> pointer_;
};

class BracketPane : public QWidget {
  Q_OBJECT
 public:
  explicit BracketPane(QWidget* parent = nullptr);

  // Layout.
  void SetupGrid(int PoolSize, int TeamsPlaying, const QString& PoolFormat);
  void SizeLabels();
  void PlaceGridCells();
  void LayoutGridColumns(const std::array<bool, 7>& show, const std::array<int, 5>& widths,
                         const std::array<int, 5>& rightLefts, const QString& PoolFormat);
  void LayoutGrid64(const QString& PoolFormat);
  void LayoutGrid32(const QString& PoolFormat);
  void LayoutGrid16(const QString& PoolFormat);
  void LayoutGrid8(const QString& PoolFormat);
  void LayoutGrid4(const QString& PoolFormat);
  void LayoutGrid2(const QString& PoolFormat);
  void ShowSeeds32();
  void ShowSeeds16();
  void ShowSeeds8();
  void ShowSeeds4();
  void ShowSeeds2();

  // Filling.
  void MovePairingsToScreen();
  void ClearBracketLabels(const QString& scope);

  // Click entry and the removal of dependent picks. Column is 1..6.
  void RoundTeamClick(int column, int Index);
  void Round1_Team_Click(int Index) { RoundTeamClick(1, Index); }
  void Round2_Team_Click(int Index) { RoundTeamClick(2, Index); }
  void Round3_Team_Click(int Index) { RoundTeamClick(3, Index); }
  void Round4_Team_Click(int Index) { RoundTeamClick(4, Index); }
  void Round5_Team_Click(int Index) { RoundTeamClick(5, Index); }
  void Round6_Team_Click(int Index) { RoundTeamClick(6, Index); }
  static int OpponentSlot(int index);
  static int NextRoundSlot(int round, int index);
  // Stores the code of the column-N game whose winner goes to cell slot of column N+1.
  void SetRoundWinner(int column, int slot, int code, int fromSlot);
  void SetRound1Winner(int slot, int code) { SetRoundWinner(1, slot, code, 0); }
  void SetRound2Winner(int slot, int code) { SetRoundWinner(2, slot, code, 0); }
  void SetRound3Winner(int slot, int code) { SetRoundWinner(3, slot, code, 0); }
  void SetRound4Winner(int slot, int code) { SetRoundWinner(4, slot, code, 0); }
  void SetRound5Winner(int slot, int code, int fromSlot) { SetRoundWinner(5, slot, code, fromSlot); }
  void SetRound6Winner(int slot, int code, int fromSlot) { SetRoundWinner(6, slot, code, fromSlot); }
  // The checks before a replacement and before a withdrawal in column N (1..5); they set
  // LaterRoundsClear.
  void CheckReplace(int column, int index);
  void CheckDelete(int column, int index);
  void CheckRound6Delete(int index) { CheckDelete(5, index); }

  // Change handling and grading. Column is 2..7.
  void RoundTeamChange(int column, int Index);
  // Grades the pick shown in a cell; the grade is left in PickGrade.
  void GradeRoundTeam(int column, int slot);
  QString GradePick(int pick, int result) const;
  void ShowRoundOverAdvice(int round);
  void TieBreaker_Change();
  bool TieBreaker_KeyPress(int keyAscii);
  bool TieBreaker_KeyDown(int keyCode);

  // Sets GridLocked and, on a locked grid, says why.
  void CheckGridLock();

  // The mouse on the team cells of columns 1..7, for the mouse entry that attaches itself
  // here. Without a press hook a left press on columns 1..6 runs only the lock check.
  std::function<void(int column, int index, Qt::MouseButton button)> CellMouseDown;
  std::function<void(int column, int index, Qt::MouseButton button)> CellMouseUp;
  std::function<void(int column, int index)> CellMouseMove;

  // The controls. Team(k, 64) and Team(k, 65) are the hidden members "" and "Tie".
  BracketLabel* Team(int column, int index) const;
  BracketLabel* Seed(int column, int index) const;  // columns 1..6
  TeamPanel* Panel(int column, int index) const;
  int CellCount(int column) const;
  BracketContainer* Container() const { return container_; }
  TieBreakerBox* TieBreaker() const { return tieBreaker_; }
  GridShape* Shape(int quarter) const { return shapes_[quarter]; }  // TL, TR, BL, BR
  QString Caption(int column, int index) const;
  void SetCaption(int column, int index, const QString& caption);
  // The appearance settings' view of the display.
  BracketPaneLook& Look() { return look_; }

  // Places the seed and the name of every cell for their texts (a seed never touches its
  // name) and sizes the loose labels to their texts.
  void FitTexts();
  void FitCell(int column, int index);

  // Form state.
  int LaidOutSize = 0;
  QString LaidOutFormat;
  int LaidOutTeamsPlaying = 0;
  QString GridChampionName;
  QString TeamAdvanced = QStringLiteral("False");
  int GridLocked = 0;
  int DropRound = 0;
  QString LaterRoundsClear = QStringLiteral("True");
  QString Final4Game1Match = QStringLiteral("NO");
  QString Final4Game2Match = QStringLiteral("NO");

  // The grade colours.
  static QColor WinnerColor() { return QColor(0, 0, 0); }
  static QColor LoserColor() { return QColor(255, 0, 0); }
  static QColor PushColor() { return QColor(0, 128, 0); }
  static QColor UndecidedColor() { return QColor(0, 0, 255); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls();
  void LayoutPane();
  void FitLooseLabels();
  bool SizerOn() const;
  // The code of game 1..63 in the data of the grid mode.
  int GameCode(int game) const;
  // The caption for a code of a game: the name of the team it names, "" or "Tie".
  QString CodeText(int game, int code) const;
  int* CodeCell(int column, int index);
  int CodeOf(int column, int index) const;
  bool HasPick(int column, int index) const;
  void ApplyCarryForward(int column, int slot, int pick);
  int GameResult(int game) const;
  void HistoryQuestion();
  bool TieBreakerEditAllowed();
  void FavoriteTeamAlert(int column, int index);

  BracketContainer* container_ = nullptr;
  QScrollBar* vScroll_ = nullptr;
  QScrollBar* hScroll_ = nullptr;
  std::array<std::vector<TeamPanel*>, 8> panels_;     // [column][cell]
  std::array<std::vector<BracketLabel*>, 8> teams_;  // [column][cell], plus members 64, 65
  std::array<std::vector<BracketLabel*>, 7> seeds_;  // [column][cell]
  std::array<GridShape*, 4> shapes_{};
  QLabel* banner_ = nullptr;
  QLabel* champLabel_ = nullptr;
  std::array<QLabel*, 3> tieLabels_{};
  TieBreakerBox* tieBreaker_ = nullptr;
  QPushButton* updateButton_ = nullptr;
  QPushButton* postButton_ = nullptr;
  QPushButton* confidenceButton_ = nullptr;
  BracketPaneLook look_{*this};
};

}  // namespace ui_main
