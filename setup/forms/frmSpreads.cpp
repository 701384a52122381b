/*
 * Lets the manager edit the point spreads of the games in two grids, along with the switch for
 * picking against spreads and the two tag texts. Row g in both grids is game g: the left grid
 * holds spread 2g - 1 and the right one spread 2g. OK checks all rows before it stores anything,
 * writes back the rows the grids flag, and then works out the winners against the spread again.
 * ShowPointSpreads opens the window and turns away pools whose RoundByRound is "N"; it also clears
 * the hourglass the buttons leave on.
 */
#include "setup/forms/frmSpreads.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "bracket/byes.h"
#include "bracket/results.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "core/numbers.h"
#include "core/services.h"
#include "core/text.h"
#include "platform/forms/flexgrid.h"
#include "pool/state.h"
#include "setup/forms/formtools.h"
#include "setup/forms/gridrows.h"

namespace setup_forms {
namespace {


using platform_forms::FlexGrid;

inline constexpr int kSpreadCol = 1;
// The limit itself is allowed in both directions: 1000 passes and 1000.5 is refused.
inline constexpr double kSpreadLimit = 1000.0;

// No spread shows as an empty cell, 3.5 as "+3.5" and -7 as "-7". Fifteen significant digits keep
// a decimal such as 0.1 free of binary rounding noise.
QString SpreadText(double spread) {
  if (spread == 0.0) return QString();
  const QString number = QString::number(spread, 'g', 15);
  return spread > 0 ? QStringLiteral("+") + number : number;
}

QString ShownTag(const QString& stored) { return core::TrimRight(stored).replace(QLatin1Char('~'), QLatin1Char(' ')); }
// Spaces become tildes before the trim, so a trailing blank the manager typed is passed on as a
// tilde: "Fav " becomes "Fav~". ShownTag works in the opposite order, trimming first and then
// turning tildes back into spaces.
QString StoredTag(const QString& typed) { return core::TrimRight(QString(typed).replace(QLatin1Char(' '), QLatin1Char('~'))); }

void SetUpGrid(FlexGrid* grid, int games) {
  grid->SetCols(2);
  grid->SetFixedCols(1);
  // Row 0 holds the headings, so game g sits in row g without an offset.
  grid->SetRows(games + 1);
  grid->SetTextMatrix(0, 0, QStringLiteral("Team"));
  grid->SetTextMatrix(0, kSpreadCol, QStringLiteral("Spread"));
  grid->SetColWidth(0, 1500);
  grid->SetColWidth(kSpreadCol, 1000);
  grid->SetColAlignment(0, FlexGrid::AlignLeft);
  grid->SetColAlignment(kSpreadCol, FlexGrid::AlignCenter);
  grid->SetFixedAlignment(kSpreadCol, FlexGrid::AlignCenter);
}

}  // namespace

frmSpreads::frmSpreads(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmSpreads"));
  setWindowTitle(QStringLiteral("Point Spreads"));

  cbSpreads_ = new QCheckBox(QStringLiteral("Picks Are Against Point Spreads"), this);
  cbSpreads_->setObjectName(QStringLiteral("cbSpreads"));
  auto* Frame1 = new QGroupBox(QStringLiteral("Tags"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  txtFav_ = new QLineEdit(Frame1);
  txtFav_->setObjectName(QStringLiteral("txtFav"));
  txtDog_ = new QLineEdit(Frame1);
  txtDog_->setObjectName(QStringLiteral("txtDog"));
  auto* tags = new QFormLayout(Frame1);
  for (QLineEdit* box : {txtFav_, txtDog_}) {
    box->setMaxLength(10);
    core_forms::SelectAllTextOnFocus(box);
  }
  tags->addRow(QStringLiteral("Favorite:"), txtFav_);
  tags->addRow(QStringLiteral("Underdog:"), txtDog_);

  FlexListL_ = new FlexGrid(this);
  FlexListL_->setObjectName(QStringLiteral("FlexListL"));
  FlexListR_ = new FlexGrid(this);
  FlexListR_->setObjectName(QStringLiteral("FlexListR"));

  core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  buttons.Help->setObjectName(QStringLiteral("BU_Help"));
  connect(buttons.Ok, &QPushButton::clicked, this, &frmSpreads::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &frmSpreads::BUT_Cancel_Click);
  connect(buttons.Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });

  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(cbSpreads_, 0, Qt::AlignTop);
  head->addStretch();
  head->addWidget(Frame1);
  top->addLayout(head);
  auto* grids = new QHBoxLayout;
  grids->addWidget(FlexListL_);
  grids->addWidget(FlexListR_);
  top->addLayout(grids);
  top->addLayout(buttons.Row);

  // Form_Load.
  core_forms::ApplyFormFontDefaults(this);
  const pool::SetupRecord& s = pool::state().Setup;
  // Two teams make a game, so 64 teams give 32 rows. A bracket counts NumberOfTeams, a
  // head-to-head pool the teams actually playing.
  games_ = (s.BracketOrHeadToHead() == QLatin1String("B") ? s.NumberOfTeams() : s.NumberOfTeamsPlaying()) / 2;
  // The switch can be changed only in round-by-round pools; otherwise it just displays the stored
  // value.
  cbSpreads_->setEnabled(s.RoundByRound() == QLatin1String("Y"));
  cbSpreads_->setChecked(s.UsePointSpreads() == QLatin1String("Y"));
  txtFav_->setText(ShownTag(s.Text(u"FavoriteLabel")));
  txtDog_->setText(ShownTag(s.Text(u"UnderdogLabel")));
  // Comes before the sizing below, which measures the columns and rows set up here.
  FillSpreadGrids();
  for (FlexGrid* grid : {FlexListL_, FlexListR_}) {
    FitGridToRows(grid, kDesignedGridTwips);
    // Leaves room for the vertical scroll bar, so the spread column is not covered when one
    // appears.
    grid->setFixedWidth(grid->columnWidth(0) + grid->columnWidth(kSpreadCol) + grid->frameWidth() * 2 +
                        grid->verticalScrollBar()->sizeHint().width());
  }
  setMinimumHeight(TwipsToPixels(this, 4000));
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmSpreads::FillSpreadGrids() {
  const pool::State& p = pool::state();
  SetUpGrid(FlexListL_, games_);
  SetUpGrid(FlexListR_, games_);
  for (int g = 1; g <= games_; ++g) {
    // The names come from the slots GameRowSlot gives for the two sides, while spreads are
    // numbered by row: game 3 uses spreads 5 and 6.
    const QString first = core::TrimRight(p.Pairings.SlotName(GameRowSlot(p, g, 0)));
    const QString second = core::TrimRight(p.Pairings.SlotName(GameRowSlot(p, g, 1)));
    FlexListL_->SetTextMatrix(g, 0, first);
    FlexListL_->SetTextMatrix(g, kSpreadCol, SpreadText(p.Pairings.Spread(2 * g - 1)));
    FlexListR_->SetTextMatrix(g, 0, second);
    FlexListR_->SetTextMatrix(g, kSpreadCol, SpreadText(p.Pairings.Spread(2 * g)));
    // A game with a bye has no opponent to give points to. Its row is hidden in both grids, not
    // removed, so the rows stay level and row g remains game g.
    const bool bye = bracket::IsByeName(first) || bracket::IsByeName(second);
    FlexListL_->SetRowHidden(g, bye);
    FlexListR_->SetRowHidden(g, bye);
  }
}

// Returns true when a row is refused, after showing the message and bringing the cell into view.
// It stops at the first problem, checking the left side of each game before the right.
bool frmSpreads::SpreadProblem() {
  // Returns true in all cases so that a check can report and leave in one statement. The hourglass
  // set by OK is taken off before the message.
  const auto fail = [](std::initializer_list<FlexGrid*> grids, int row, const QString& message) {
    for (FlexGrid* grid : grids) grid->ShowCell(row, kSpreadCol);
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::ShowMessage(message, core::MB_ICONINFORMATION, core::kMessageTitle);
    return true;
  };
  for (int g = 1; g <= games_; ++g) {
    double values[2] = {0, 0};
    FlexGrid* grids[2] = {FlexListL_, FlexListR_};
    for (int side = 0; side < 2; ++side) {
      FlexGrid* grid = grids[side];
      const QString text = grid->TextMatrix(g, kSpreadCol).trimmed();
      if (text.isEmpty()) {
        // An empty cell means no spread; writing "0" gives BUT_Ok_Click a number to read from it.
        grid->SetTextMatrix(g, kSpreadCol, QStringLiteral("0"));
      } else if (!core::IsNumberText(text)) {
        return fail({grid}, g, QStringLiteral("Point spreads must be numeric."));
      } else {
        values[side] = CellNumber(text);
      }
      if (values[side] > kSpreadLimit) return fail({grid}, g, QStringLiteral("Point spreads cannot be greater than 1000."));
      // The lower limit is minus 1000; the message has always read this way.
      if (values[side] < -kSpreadLimit) return fail({grid}, g, QStringLiteral("Point spreads cannot be less than 1000."));
    }
    // One side carries the spread for the whole game, so -3 against +3 is refused, while -3
    // against 0 or an empty cell passes.
    if (values[0] != 0.0 && values[1] != 0.0) {
      return fail({FlexListL_, FlexListR_}, g, QStringLiteral("Point spreads can only be assigned to 1 team per game."));
    }
  }
  return false;
}

void frmSpreads::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // All rows are checked before the first write, so a refusal leaves the pool as it was.
  if (SpreadProblem()) return;
  pool::State& p = pool::state();
  const QString use = cbSpreads_->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
  // Compared before storing, so confirming an unchanged switch does not mark the pool as changed.
  if (p.Setup.UsePointSpreads() != use) p.PoolChanged = QStringLiteral("Y");
  p.Setup.SetText(u"UsePointSpreads", use);
  for (int g = 1; g <= games_; ++g) {
    // Rows the grid does not flag are neither written nor counted as a change.
    if (FlexListL_->RowStatus(g)) {
      p.Pairings.SetSpread(2 * g - 1, CellNumber(FlexListL_->TextMatrix(g, kSpreadCol)));
      p.PoolChanged = QStringLiteral("Y");
    }
    if (FlexListR_->RowStatus(g)) {
      p.Pairings.SetSpread(2 * g, CellNumber(FlexListR_->TextMatrix(g, kSpreadCol)));
      p.PoolChanged = QStringLiteral("Y");
    }
  }
  const QString favorite = StoredTag(txtFav_->text());
  const QString underdog = StoredTag(txtDog_->text());
  // Both sides are compared in stored form, with tildes and trimmed, so a tag that was not edited
  // does not count as a change.
  if (favorite != core::TrimRight(p.Setup.Text(u"FavoriteLabel")) ||
      underdog != core::TrimRight(p.Setup.Text(u"UnderdogLabel"))) {
    p.PoolChanged = QStringLiteral("Y");
  }
  p.Setup.SetText(u"FavoriteLabel", favorite);
  p.Setup.SetText(u"UnderdogLabel", underdog);
  // Covers all the pool's games, not just those in the grids, and must come after the spreads and
  // the switch are stored.
  for (int game = 1; game <= pool::kGames; ++game) bracket::WinnersAgainstSpread(game, p);
  const core::Services& sv = core::services();
  // Either service may be unset, so each is tested before use. The redraw is needed only while the
  // main grid is showing picks.
  if (sv.GridMode && sv.GridMode() == QLatin1String("Picks") && sv.RedrawCurrentPlayerPicks) sv.RedrawCurrentPlayerPicks();
  accept();
}

void frmSpreads::BUT_Cancel_Click() {
  // The hourglass stays on while the window closes; ShowPointSpreads restores the pointer once
  // exec returns.
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reject();
}

void ShowPointSpreads(QWidget* mainWindow) {
  if (pool::state().Setup.RoundByRound() == QLatin1String("N")) {
    core::ShowMessage(QStringLiteral("Point spreads are not available on pools where you fill out the entire bracket."),
                      core::MB_ICONINFORMATION, core::kMessageTitle);
    return;
  }
  // Covers the loading time; the constructor switches back to the normal pointer when the grids
  // are filled.
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmSpreads dialog(mainWindow);
  dialog.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace setup_forms
