/*
 * Edits one player's confidence points, with one grid row per game. The constructor works out the
 * number of games, fills the grid from the pool and hooks up the cell checks. ValidatePoints asks
 * about a doubtful value as it is entered, and BUT_Ok_Click tests the whole grid again before it
 * writes anything. The questions can be overruled, while the refusals of non-numeric, negative or
 * too large values cannot. The pool is marked as changed only along with a row that is written
 * back.
 */
#include "setup/forms/frmConfidence.h"

#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <vector>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "core/numbers.h"
#include "core/text.h"
#include "platform/forms/flexgrid.h"
#include "pool/state.h"
#include "setup/forms/formtools.h"
#include "setup/forms/gridrows.h"

namespace setup_forms {
namespace {


using platform_forms::FlexGrid;

inline constexpr int kPointsCol = 1;
inline const QString kConfidenceTitle = QStringLiteral("Confidence Error");

// Only reports: the caller must return by itself to keep the window open. The pointer is reset
// first because BUT_Ok_Click has turned on the hourglass by then.
void Refuse(FlexGrid* grid, int row, const QString& message) {
  grid->ShowCell(row, kPointsCol);
  core::SetMousePointer(core::POINTER_DEFAULT);
  core::ShowMessage(message, core::MB_ICONINFORMATION, core::kMessageTitle);
}

}  // namespace

frmConfidence::frmConfidence(int editedPlayerNumber, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      player_(editedPlayerNumber) {
  setObjectName(QStringLiteral("frmConfidence"));
  setWindowTitle(QStringLiteral("Confidence Points"));

  FlexList_ = new FlexGrid(this);
  FlexList_->setObjectName(QStringLiteral("FlexList"));
  FlexList_->StartEdit = [this](int, int col) {
    if (col == kPointsCol) FlexList_->SetEditMaxLength(2);
  };
  // Typing in a points cell is limited to digits and backspace (character 8), so with the
  // two-character limit above the highest value that can be typed is 99.
  FlexList_->KeyPressEdit = [](int, int col, QChar key) { return col != kPointsCol || key.isDigit() || key == QChar(8); };
  FlexList_->ValidateEdit = [this](int row, int col, const QString& text) {
    return col != kPointsCol || ValidatePoints(row, text);
  };

  core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  buttons.Help->setObjectName(QStringLiteral("BU_Help"));
  connect(buttons.Ok, &QPushButton::clicked, this, &frmConfidence::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &frmConfidence::BUT_Cancel_Click);
  connect(buttons.Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  auto* top = new QVBoxLayout(this);
  top->addWidget(FlexList_);
  top->addLayout(buttons.Row);

  // Form_Load.
  core_forms::ApplyFormFontDefaults(this);
  // An odd number of teams playing leaves its last team without a game.
  games_ = pool::state().Setup.NumberOfTeamsPlaying() / 2;
  FillConfidenceGrid();
  FitGridToRows(FlexList_, kDesignedGridTwips);
  FlexList_->setFixedWidth(FlexList_->columnWidth(0) + FlexList_->columnWidth(kPointsCol) + FlexList_->frameWidth() * 2 +
                           FlexList_->verticalScrollBar()->sizeHint().width());
  setMinimumHeight(TwipsToPixels(this, 2000));
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmConfidence::FillConfidenceGrid() {
  const pool::State& p = pool::state();
  FlexList_->SetCols(2);
  FlexList_->SetFixedCols(1);
  // Row 0 is the heading, so row g is game g throughout the class. With fewer than two teams
  // playing games_ is 0, only the heading is left and OK has nothing to test or write.
  FlexList_->SetRows(games_ + 1);
  FlexList_->SetTextMatrix(0, 0, QStringLiteral("Game"));
  FlexList_->SetTextMatrix(0, kPointsCol, QStringLiteral("Points"));
  FlexList_->SetColWidth(0, 2400);
  FlexList_->SetColWidth(kPointsCol, 1000);
  FlexList_->SetColAlignment(0, FlexGrid::AlignLeft);
  FlexList_->SetColAlignment(kPointsCol, FlexGrid::AlignCenter);
  FlexList_->SetFixedAlignment(kPointsCol, FlexGrid::AlignCenter);
  for (int g = 1; g <= games_; ++g) {
    FlexList_->SetTextMatrix(g, 0, core::TrimRight(p.Pairings.SlotName(GameRowSlot(p, g, 0))) + QStringLiteral(" vs ") +
                                       core::TrimRight(p.Pairings.SlotName(GameRowSlot(p, g, 1))));
    FlexList_->SetTextMatrix(g, kPointsCol,
                             QString::number(pool::GetConfidencePoints(p, QStringLiteral("ARRAY"), g, player_)));
  }
}

// Asks about a repeated or out-of-range value; true accepts the value as typed.
bool frmConfidence::ValidatePoints(int row, const QString& text) {
  const QString typed = text.trimmed();
  if (typed.isEmpty()) return true;
  const int value = typed.toInt();
  // The questions offer to correct the value, so Yes gives false and the value is not accepted,
  // while No accepts it as typed.
  const auto ask = [](const QString& prompt) {
    return core::AskQuestion(prompt, core::MB_YESNO | core::MB_ICONQUESTION, kConfidenceTitle, 0) != core::IDYES;
  };
  const QString repeat = QStringLiteral("You have entered a point that is already being used.  Would you like to correct it now?");
  const auto usedIn = [&](int other) { return value != 0 && FlexList_->TextMatrix(other, kPointsCol).trimmed() == typed; };
  // Each question returns at once, so an edit raises one at most. This test goes first: with 16
  // games, typing 20 in row 3 while row 1 holds 20 asks about the repeat, not the range.
  if (row != 1 && usedIn(1)) return ask(repeat);
  if (value < 0 || value > games_) {
    return ask(QStringLiteral("You have entered a point value that is out of the standard range of 1 to ") +
               QString::number(games_) + QStringLiteral(".  Would you like to correct it now?"));
  }
  for (int other = row + 1; other <= games_; ++other) {
    if (usedIn(other)) return ask(repeat);
  }
  return true;
}

void frmConfidence::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  std::vector<bool> used(pool::kConfidenceSlots + 1, false);
  std::vector<int> values(static_cast<size_t>(games_) + 1, 0);
  for (int g = 1; g <= games_; ++g) {
    const QString text = FlexList_->TextMatrix(g, kPointsCol);
    if (!core::IsNumberText(text)) {
      Refuse(FlexList_, g, QStringLiteral("Confidence points must be numeric."));
      return;
    }
    const double number = CellNumber(text);
    if (number < 0) {
      Refuse(FlexList_, g, QStringLiteral("Confidence points cannot be negative."));
      return;
    }
    if (number > 99) {
      Refuse(FlexList_, g, QStringLiteral("Confidence points cannot be greater than 99."));
      return;
    }
    // Halves round to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    const int value = static_cast<int>(core::RoundHalfEven(number));
    values[static_cast<size_t>(g)] = value;
    if (value >= 1 && value <= pool::kConfidenceSlots) used[static_cast<size_t>(value)] = true;
  }
  // Looks for a value from 1 to games_ that no row holds. With four games, 1, 2, 2, 4 stops at 3,
  // so a repeat is found through the gap it leaves.
  for (int v = 1; v <= games_ && v <= pool::kConfidenceSlots; ++v) {
    if (used[static_cast<size_t>(v)]) continue;
    core::SetMousePointer(core::POINTER_DEFAULT);
    FlexList_->ShowCell(v, kPointsCol);
    const int answer = core::AskQuestion(QStringLiteral("You have entered an invalid point range.  Points should be ordered from 1 to ") +
                                             QString::number(games_) + QStringLiteral(".\n\nWould you like to correct this?"),
                                         core::MB_YESNO | core::MB_ICONQUESTION, kConfidenceTitle, 0);
    // Yes returns with nothing stored. Otherwise the loop ends after this one question, however
    // many values are absent, and the points are saved as entered.
    if (answer == core::IDYES) return;
    core::SetMousePointer(core::POINTER_HOURGLASS);
    break;
  }
  pool::State& p = pool::state();
  for (int g = 1; g <= games_; ++g) {
    // Rows without a status keep their stored points, though they were tested above with the rest.
    if (!FlexList_->RowStatus(g)) continue;
    pool::SetConfidencePoints(p, QStringLiteral("ARRAY"), g, values[static_cast<size_t>(g)], player_);
    p.PoolChanged = QStringLiteral("Y");
  }
  accept();
}

void frmConfidence::BUT_Cancel_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reject();
}

// The constructor puts the normal pointer back when the grid is ready; the reset after exec ends
// the hourglass that OK and Cancel leave on.
void ShowConfidencePoints(int editedPlayerNumber, QWidget* mainWindow) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmConfidence dialog(editedPlayerNumber, mainWindow);
  dialog.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace setup_forms
