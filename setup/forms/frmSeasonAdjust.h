#pragma once
// The seasonal point adjustments window ("Prior <label> Points") of a season pool, in one of
// three layouts: the games played in each period, every player's correct picks and points
// per period, or one player's per period. The players' values are edited in the player
// table; OK recomputes the players' season totals.
#include <QDialog>

namespace platform_forms {
class FlexGrid;
}

namespace setup_forms {

enum class SeasonLayout { GamesPlayed, PriorPeriods, OnePlayer };

class frmSeasonAdjust : public QDialog {
  Q_OBJECT
 public:
  // editedPlayerNumber: the player's row, read by the one-player layout only.
  frmSeasonAdjust(SeasonLayout layout, int editedPlayerNumber, QWidget* parent = nullptr);

 private:
  void FillSeasonGrid();
  bool GamesPlayedStored();
  bool AdjustmentsStored();
  void BUT_Ok_Click();
  void BUT_Cancel_Click();

  SeasonLayout layout_;
  int player_;
  int periods_ = 0;
  int firstValueCol_ = 0;  // the "# Correct" column (the "# Played" column in the games-played layout)
  platform_forms::FlexGrid* FlexList_;
};

// The window, modally, with the hourglass while it loads; true when OK stored its values.
bool ShowSeasonAdjust(SeasonLayout layout, int editedPlayerNumber = 0, QWidget* mainWindow = nullptr);

}  // namespace setup_forms
