/*
 * Edits the working seed factors in a two-column grid where the row number is the seed number and
 * row 0 is the header. The constructor installs the typing rules, then fills the grid from
 * setup::state() and sizes it from the filled columns. OK makes two passes, first checking all
 * rows and then copying rows, so a refused value leaves the working factors untouched.
 */
#include "setup/forms/frmFactors.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "platform/forms/flexgrid.h"
#include "setup/forms/formtools.h"
#include "setup/scoring.h"
#include "setup/state.h"

namespace setup_forms {
namespace {

// Sets the grid's row count and the range of the loops that index WorkSeedFactor, so that array
// needs at least this many elements.
inline constexpr int kSeeds = 99;
inline constexpr int kFactorCol = 1;

}  // namespace

frmFactors::frmFactors(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmFactors"));
  setWindowTitle(QStringLiteral("Seed Factors"));
  core_forms::SetWindowHelpTopic(this, kScoringTopic);

  FlexList_ = new platform_forms::FlexGrid(this);
  FlexList_->setObjectName(QStringLiteral("FlexList"));
  // Two characters are enough for the largest factor, 99.
  FlexList_->StartEdit = [this](int, int col) {
    if (col == kFactorCol) FlexList_->SetEditMaxLength(2);
  };
  // Character 8 is Backspace, which has to pass along with the digits or typing could not be
  // corrected. Keys in another column are not filtered.
  FlexList_->KeyPressEdit = [](int, int col, QChar key) {
    return col != kFactorCol || key.isDigit() || key == QChar(8);
  };

  core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  buttons.Help->setObjectName(QStringLiteral("BU_Help"));
  connect(buttons.Ok, &QPushButton::clicked, this, &frmFactors::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &frmFactors::BUT_Cancel_Click);
  connect(buttons.Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  auto* top = new QVBoxLayout(this);
  top->addWidget(FlexList_);
  top->addLayout(buttons.Row);

  // Form_Load.
  core_forms::ApplyFormFontDefaults(this);
  FillFactorGrid();
  const int width = FlexList_->columnWidth(0) + FlexList_->columnWidth(1) + 24;
  // The height is the header plus twelve rows, and the remaining seeds are reached by scrolling.
  // It needs the filled grid, because row 0 must exist to give a row height.
  FlexList_->setFixedSize(width, FlexList_->horizontalHeader()->sizeHint().height() + FlexList_->rowHeight(0) * 12);
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmFactors::FillFactorGrid() {
  FlexList_->SetCols(2);
  FlexList_->SetFixedCols(1);
  FlexList_->SetRows(kSeeds + 1);
  FlexList_->SetTextMatrix(0, 0, QStringLiteral("Seed #"));
  FlexList_->SetTextMatrix(0, kFactorCol, QStringLiteral("Factor"));
  FlexList_->SetColWidth(0, 1000);
  FlexList_->SetColWidth(kFactorCol, 1000);
  FlexList_->SetColAlignment(0, platform_forms::FlexGrid::AlignCenter);
  FlexList_->SetColAlignment(kFactorCol, platform_forms::FlexGrid::AlignCenter);
  for (int seed = 1; seed <= kSeeds; ++seed) {
    FlexList_->SetTextMatrix(seed, 0, QString::number(seed));
    // The array counts from 0 while seeds count from 1, so seed 99 is read from element 98.
    FlexList_->SetTextMatrix(seed, kFactorCol, QString::number(setup::state().WorkSeedFactor[static_cast<size_t>(seed - 1)]));
  }
}

void frmFactors::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // The first problem found stops the check. Its cell is brought into view and the window stays
  // open.
  for (int seed = 1; seed <= kSeeds; ++seed) {
    const QString problem = setup::FactorProblem(FlexList_->TextMatrix(seed, kFactorCol));
    if (problem.isEmpty()) continue;
    FlexList_->ShowCell(seed, kFactorCol);
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::ShowMessage(problem, core::MB_ICONINFORMATION, core::kMessageTitle);
    return;
  }
  for (int seed = 1; seed <= kSeeds; ++seed) {
    // Rows whose RowStatus is zero are skipped, so their working factors keep the value they had.
    if (!FlexList_->RowStatus(seed)) continue;
    setup::state().WorkSeedFactor[static_cast<size_t>(seed - 1)] =
        static_cast<int>(FlexList_->TextMatrix(seed, kFactorCol).trimmed().toDouble());
  }
  accept();
}

void frmFactors::BUT_Cancel_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reject();
}

}  // namespace setup_forms
