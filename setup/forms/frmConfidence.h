#pragma once
// The Confidence Points window: the points one player has put on each first-round game.
// Typing only asks about repeats and values out of range; OK refuses what is not a number
// from 0 to 99, offers to correct an incomplete range, and stores the edited rows.
#include <QDialog>

namespace platform_forms {
class FlexGrid;
}

namespace setup_forms {

class frmConfidence : public QDialog {
  Q_OBJECT
 public:
  // editedPlayerNumber: the player's row in the player table.
  explicit frmConfidence(int editedPlayerNumber, QWidget* parent = nullptr);

 private:
  void FillConfidenceGrid();
  bool ValidatePoints(int row, const QString& text);
  void BUT_Ok_Click();
  void BUT_Cancel_Click();

  int player_;
  int games_ = 0;
  platform_forms::FlexGrid* FlexList_;
};

// The window for a player, modally, with the hourglass while it loads.
void ShowConfidencePoints(int editedPlayerNumber, QWidget* mainWindow = nullptr);

}  // namespace setup_forms
