/*
 * Edits season figures in one grid with three layouts: games played per period, the prior results
 * of all players, or those of one player. FillSeasonGrid picks the columns for the layout and sets
 * firstValueCol_, which the edit rules and AdjustmentsStored then use to find the values. On OK,
 * either GamesPlayedStored or AdjustmentsStored checks the whole grid before it writes to the pool
 * state, so a refusal leaves the pool as it was. Adjustments are followed by new season totals for
 * the players concerned. ShowSeasonAdjust wraps the dialog and reports whether the figures were
 * stored.
 */
#include "setup/forms/frmSeasonAdjust.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "core/numbers.h"
#include "core/text.h"
#include "platform/forms/flexgrid.h"
#include "pool/state.h"
#include "setup/forms/gridrows.h"

namespace setup_forms {
namespace {

using platform_forms::FlexGrid;

// Describes one grid column. FillSeasonGrid builds a list of these per layout, so the header,
// width and alignment of a column stay together and the grid's column count comes from the list's
// length.
struct ColumnSpec {
  QString header;
  int width;
  FlexGrid::Alignment alignment;
};

// The five per-period values of a player after the "# Played" column: correct picks, then
// the points of each kind.
inline constexpr int kValues = 5;

// Returns a reference, so the same mapping serves for filling the grid and for storing from it.
// Value 0 is the correct picks and values 1 to 4 are point kinds 0 to 3; value 3, for example, is
// PlayersSeasonPoints[2], shown under "Underdog".
qint32& PeriodValue(pool::PlayerTable& t, int row, int period, int value) {
  if (value == 0) return t.PlayersSeasonCorrect(row, period);
  return t.PlayersSeasonPoints[static_cast<size_t>(value - 1)](row, period);
}

int PlayedIn(const pool::SetupRecord& s, int period) { return s.Int(u"SeasonGamesPlayedSoFar", period); }

// The season totals of a player: the points of each kind and the correct picks summed over
// the listed periods.
void RecomputeSeasonTotals(pool::PlayerTable& t, int row, int periods) {
  // The sums replace the old totals instead of adding to them, so running this again gives the
  // same result. Points of 10 and 12 in two periods give a total of 22 for that kind.
  for (int kind = 0; kind < 4; ++kind) {
    qint64 sum = 0;
    for (int j = 1; j <= periods; ++j) sum += t.PlayersSeasonPoints[static_cast<size_t>(kind)](row, j);
    t.PlayersRBRPoints(row, kind) = static_cast<qint32>(sum);
  }
  qint64 correct = 0;
  for (int j = 1; j <= periods; ++j) correct += t.PlayersSeasonCorrect(row, j);
  t.PlayersRBRCorrect(row, 1) = static_cast<qint16>(correct);
}

// Brings the cell into view and restores the pointer before the message, since the OK handler has
// set the hourglass by then. It does not stop anything itself; the caller has to return false.
void Refuse(FlexGrid* grid, int row, int col, const QString& message) {
  grid->ShowCell(row, col);
  core::SetMousePointer(core::POINTER_DEFAULT);
  core::ShowMessage(message, core::MB_ICONINFORMATION, core::kMessageTitle);
}

}  // namespace

frmSeasonAdjust::frmSeasonAdjust(SeasonLayout layout, int editedPlayerNumber, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), layout_(layout), player_(editedPlayerNumber) {
  setObjectName(QStringLiteral("frmSeasonAdjust"));
  FlexList_ = new FlexGrid(this);
  FlexList_->setObjectName(QStringLiteral("FlexList"));
  // The first value column holds correct picks and takes two characters, while the points columns
  // take four. The lambda reads firstValueCol_ when an edit starts, by which time FillSeasonGrid
  // has set it.
  FlexList_->StartEdit = [this](int, int col) {
    if (layout_ == SeasonLayout::GamesPlayed) return;
    FlexList_->SetEditMaxLength(col == firstValueCol_ ? 2 : 4);
  };
  FlexList_->KeyPressEdit = [](int, int, QChar key) { return key.isDigit() || key == QChar(8); };
  // Empty or non-numeric text is let through here so that the user can leave a half-finished cell;
  // the check on OK refuses it if it is still there.
  FlexList_->ValidateEdit = [this](int row, int col, const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty() || !core::IsNumberText(typed) || CellNumber(typed) >= 0) return true;
    Refuse(FlexList_, row, col, QStringLiteral("Value cannot be negative."));
    return false;
  };

  core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  buttons.Help->setObjectName(QStringLiteral("BU_Help"));
  connect(buttons.Ok, &QPushButton::clicked, this, &frmSeasonAdjust::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &frmSeasonAdjust::BUT_Cancel_Click);
  connect(buttons.Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  auto* top = new QVBoxLayout(this);
  top->addWidget(FlexList_);
  top->addLayout(buttons.Row);

  // Form_Load.
  core_forms::ApplyFormFontDefaults(this);
  const pool::SetupRecord& s = pool::state().Setup;
  setWindowTitle(QStringLiteral("Prior ") + s.Text(u"SeasonLabel").trimmed() + QStringLiteral(" Points"));
  // The counter is limited to the number of periods the tables hold, because periods_ drives the
  // loops that index them.
  periods_ = std::clamp(s.Int(u"SeasonCounter"), 0, pool::kPeriods);
  FillSeasonGrid();
  // The width adds up the visible columns, so it has to be taken after the grid is filled and the
  // index columns are hidden. The frame is counted on both sides.
  int width = FlexList_->frameWidth() * 2 + 24;
  for (int col = 0; col < FlexList_->Cols(); ++col) {
    if (!FlexList_->isColumnHidden(col)) width += FlexList_->columnWidth(col);
  }
  FlexList_->setMinimumWidth(width);
  FlexList_->setMinimumHeight(TwipsToPixels(this, 3000));
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmSeasonAdjust::FillSeasonGrid() {
  pool::State& p = pool::state();
  const QString label = core::TrimRight(p.Setup.Text(u"SeasonLabel"));
  const auto L = FlexGrid::AlignLeft;
  const auto C = FlexGrid::AlignCenter;
  std::vector<ColumnSpec> columns;
  int fixed = 0;
  int rows = periods_;
  switch (layout_) {
    case SeasonLayout::GamesPlayed:
      columns = {{label, 1000, L}, {QStringLiteral("# Played"), 1000, C}};
      fixed = 1;
      firstValueCol_ = 1;
      break;
    case SeasonLayout::PriorPeriods:
      // The last two columns, 8 and 9, carry the player and period numbers. Sorting moves rows
      // away from the order they were filled in, so these numbers are what ties a row back to its
      // data.
      columns = {{p.Setup.Text(u"PlayerIDLAB").trimmed(), 1200, L}, {label, 800, L}, {QStringLiteral("# Played"), 800, C},
                 {QStringLiteral("# Correct"), 800, C}, {QStringLiteral("Standard"), 800, C}, {QStringLiteral("Seed"), 700, C},
                 {QStringLiteral("Underdog"), 800, C}, {QStringLiteral("Confidence"), 1100, C},
                 {QStringLiteral("PlayerIndex"), 0, L}, {QStringLiteral("SeasonIndex"), 0, L}};
      fixed = 3;
      firstValueCol_ = 3;
      // There is one row per player and period: 3 players and 4 periods give 12 rows, and the
      // header makes 13.
      rows = p.PlayerCount * periods_;
      break;
    case SeasonLayout::OnePlayer:
      columns = {{label, 1000, L}, {QStringLiteral("# Played"), 1000, C}, {QStringLiteral("# Correct"), 1000, C},
                 {QStringLiteral("Standard"), 1000, C}, {QStringLiteral("Seed"), 1000, C},
                 {QStringLiteral("Underdog"), 1000, C}, {QStringLiteral("Confidence"), 1000, C}};
      fixed = 2;
      // In this layout and in PriorPeriods the "# Played" column stands directly before the first
      // value column, and AdjustmentsStored relies on that when it compares the two.
      firstValueCol_ = 2;
      break;
  }
  FlexList_->SetCols(static_cast<int>(columns.size()));
  FlexList_->SetFixedCols(fixed);
  // The extra row is the header, so data rows count from 1. With no periods the grid has a header
  // and nothing else.
  FlexList_->SetRows(rows + 1);
  for (int col = 0; col < FlexList_->Cols(); ++col) {
    const ColumnSpec& c = columns[static_cast<size_t>(col)];
    FlexList_->SetTextMatrix(0, col, c.header);
    FlexList_->SetColWidth(col, c.width);
    FlexList_->SetColAlignment(col, c.alignment);
    FlexList_->SetFixedAlignment(col, c.alignment);
  }

  const auto fillValues = [&](int row, int player, int period, int firstCol) {
    for (int v = 0; v < kValues; ++v) {
      FlexList_->SetTextMatrix(row, firstCol + v, QString::number(PeriodValue(p.Players, player, period, v)));
    }
  };
  if (layout_ == SeasonLayout::GamesPlayed) {
    for (int j = 1; j <= periods_; ++j) {
      FlexList_->SetTextMatrix(j, 0, QString::number(j));
      FlexList_->SetTextMatrix(j, 1, QString::number(PlayedIn(p.Setup, j)));
    }
  } else if (layout_ == SeasonLayout::OnePlayer) {
    for (int j = 1; j <= periods_; ++j) {
      FlexList_->SetTextMatrix(j, 0, QString::number(j));
      FlexList_->SetTextMatrix(j, 1, QString::number(PlayedIn(p.Setup, j)));
      fillValues(j, player_, j, 2);
    }
  } else {
    int row = 0;
    for (int player = 1; player <= p.PlayerCount; ++player) {
      for (int j = 1; j <= periods_; ++j) {
        ++row;
        FlexList_->SetTextMatrix(row, 0, core::TrimRight(p.Players.PlayersID[player]));
        FlexList_->SetTextMatrix(row, 1, QString::number(j));
        FlexList_->SetTextMatrix(row, 2, QString::number(PlayedIn(p.Setup, j)));
        fillValues(row, player, j, 3);
        FlexList_->SetTextMatrix(row, 8, QString::number(player));
        FlexList_->SetTextMatrix(row, 9, QString::number(j));
      }
    }
    FlexList_->SetColHidden(8, true);
    FlexList_->SetColHidden(9, true);
    // Sorting has to wait until all rows are filled, since the loop above addresses rows by its
    // own running number.
    FlexList_->SortByColumn(0);
  }
}

// Collects the checked counts in a separate list and writes them in a second loop, so a bad value
// in the last row does not leave earlier periods changed. With no periods both loops are skipped
// and the overall count is stored as 0.
bool frmSeasonAdjust::GamesPlayedStored() {
  // The list has one element more than there are periods, so it can be indexed by the period
  // number; element 0 is not used.
  std::vector<qint64> played(static_cast<size_t>(periods_) + 1, 0);
  for (int j = 1; j <= periods_; ++j) {
    const QString text = FlexList_->TextMatrix(j, 1);
    qint64 value = 0;
    if (!core::IsNumberText(text)) {
      Refuse(FlexList_, j, 1, QStringLiteral("Games played values must be numeric."));
      return false;
    }
    if (CellNumber(text) < 0) {
      Refuse(FlexList_, j, 1, QStringLiteral("Games Played cannot be negative."));
      return false;
    }
    // A count that does not fit its 16-bit member is no number it can hold.
    if (!CellWholeNumber(text, 0, std::numeric_limits<qint16>::max(), &value)) {
      Refuse(FlexList_, j, 1, QStringLiteral("Games played values must be numeric."));
      return false;
    }
    played[static_cast<size_t>(j)] = value;
  }
  pool::SetupRecord& s = pool::state().Setup;
  qint64 sum = 0;
  for (int j = 1; j <= periods_; ++j) {
    s.SetInt(u"SeasonGamesPlayedSoFar", played[static_cast<size_t>(j)], j);
    sum += played[static_cast<size_t>(j)];
  }
  // The total is capped at 32767, because counts that fit one by one can exceed 16 bits together:
  // 20000 and 20000 would make 40000.
  s.SetInt(u"GamesPlayedSoFar", std::min<qint64>(sum, std::numeric_limits<qint16>::max()));
  return true;
}

// Parses all rows into values first and touches the player table afterwards. Rows the user did not
// edit are checked too, so an old inconsistent row can hold up OK.
bool frmSeasonAdjust::AdjustmentsStored() {
  const int rows = FlexList_->Rows() - 1;
  std::vector<std::array<qint64, kValues>> values(static_cast<size_t>(rows) + 1);
  for (int row = 1; row <= rows; ++row) {
    for (int v = 0; v < kValues; ++v) {
      const int col = firstValueCol_ + v;
      const QString text = FlexList_->TextMatrix(row, col);
      if (!core::IsNumberText(text)) {
        Refuse(FlexList_, row, col, QStringLiteral("Adjustment values must be numeric."));
        return false;
      }
      if (CellNumber(text) < 0) {
        Refuse(FlexList_, row, col, QStringLiteral("Adjustment values cannot be negative."));
        return false;
      }
      // Correct picks are 16-bit members, points 32-bit.
      const qint64 high = v == 0 ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
      if (!CellWholeNumber(text, 0, high, &values[static_cast<size_t>(row)][static_cast<size_t>(v)])) {
        Refuse(FlexList_, row, col, QStringLiteral("Adjustment values must be numeric."));
        return false;
      }
    }
    // Equal numbers pass, so 10 correct of 10 played is accepted and 11 of 10 is refused. The
    // played count is read from the fixed column to the left.
    if (CellNumber(FlexList_->TextMatrix(row, firstValueCol_)) > CellNumber(FlexList_->TextMatrix(row, firstValueCol_ - 1))) {
      Refuse(FlexList_, row, firstValueCol_,
             QStringLiteral("Games correct cannot be greater than the number of games played."));
      return false;
    }
  }
  pool::State& p = pool::state();
  for (int row = 1; row <= rows; ++row) {
    if (!FlexList_->RowStatus(row)) continue;
    const bool prior = layout_ == SeasonLayout::PriorPeriods;
    // The prior layout takes both numbers from the hidden columns, as its rows are sorted. The
    // one-player layout uses the player given to the constructor and reads the period from column
    // 0.
    const int player = prior ? FlexList_->TextMatrix(row, 8).toInt() : player_;
    const int period = prior ? FlexList_->TextMatrix(row, 9).toInt() : FlexList_->TextMatrix(row, 0).toInt();
    // Numbers outside the tables are skipped before they are used as indexes; text that is not a
    // number becomes 0 and is skipped as well.
    if (player < 1 || player > p.PlayerCount || period < 1 || period > pool::kPeriods) continue;
    for (int v = 0; v < kValues; ++v) {
      PeriodValue(p.Players, player, period, v) = static_cast<qint32>(values[static_cast<size_t>(row)][static_cast<size_t>(v)]);
    }
  }
  // Without a listed period there is nothing to total, and nothing is stored.
  if (periods_ == 0) return true;
  // The prior layout can change any player, so all totals are recomputed, including those of
  // players whose rows were not edited. This has to follow the copy loop, because the totals are
  // read from the table and not from the grid.
  if (layout_ == SeasonLayout::PriorPeriods) {
    for (int player = 1; player <= p.PlayerCount; ++player) RecomputeSeasonTotals(p.Players, player, periods_);
  } else if (player_ >= 1 && player_ <= p.PlayerCount) {
    RecomputeSeasonTotals(p.Players, player_, periods_);
  }
  return true;
}

void frmSeasonAdjust::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  const bool stored = layout_ == SeasonLayout::GamesPlayed ? GamesPlayedStored() : AdjustmentsStored();
  // Refuse has already restored the pointer and shown the message, so returning is enough to keep
  // the window open for a correction.
  if (!stored) return;
  // The pool is marked as changed after any successful OK, even when no cell was edited.
  pool::state().PoolChanged = QStringLiteral("Y");
  accept();
}

void frmSeasonAdjust::BUT_Cancel_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reject();
}

// The hourglass covers the building of the dialog, whose constructor restores the normal pointer
// at its end. OK and Cancel set it again before closing, so it is restored once more after exec().
// The result is true just when OK stored the figures.
bool ShowSeasonAdjust(SeasonLayout layout, int editedPlayerNumber, QWidget* mainWindow) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmSeasonAdjust dialog(layout, editedPlayerNumber, mainWindow);
  const bool stored = dialog.exec() == QDialog::Accepted;
  core::SetMousePointer(core::POINTER_DEFAULT);
  return stored;
}

}  // namespace setup_forms
