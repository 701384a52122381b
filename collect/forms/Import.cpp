/*
 * Lets the user choose players from a pool file already read, pair its regions with the current
 * pool's, and run the import. The controls are built and wired first, then filled from the shared
 * pool, import and incoming state, so that state must be ready before the dialog is constructed.
 * Changes in the list keep one selected count, which feeds the summary labels and later the
 * progress bar. Starting the import checks the pairing and the count, passes the chosen file
 * positions on, and refreshes the player tree before the dialog closes.
 */
#include "collect/forms/Import.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "bracket/wording.h"
#include "collect/poolimport.h"
#include "core/feedback.h"
#include "core/forms/PBcolor.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "mainglue/mainglue.h"
#include "pool/state.h"
#include "poolops/incoming.h"

namespace collect_forms {

namespace {

QLabel* NamedLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace

Import::Import(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Import"));
  setWindowTitle(QStringLiteral("Import File"));
  setModal(true);
  // The order matters: Form_Load writes into the controls through pointers that BuildControls
  // sets.
  BuildControls();
  Form_Load();
}

void Import::BuildControls() {
  auto* summary = new QGroupBox(QStringLiteral("Import Summary"), this);
  LAB_ImportName_ = NamedLabel("LAB_ImportName", summary);
  LAB_ContactName_ = NamedLabel("LAB_ContactName", summary);
  LAB_CurrentPlayers_ = NamedLabel("LAB_CurrentPlayers", summary);
  LAB_PlayersToImport_ = NamedLabel("LAB_PlayersToImport", summary);
  LAB_TotalPlayers_ = NamedLabel("LAB_TotalPlayers", summary);
  LAB_Progress_ = new QLabel(QStringLiteral("Progress:"), summary);
  LAB_PlayersImported_ = NamedLabel("LAB_PlayersImported", summary);
  PB_PlayersImported_ = new QProgressBar(summary);
  PB_PlayersImported_->setObjectName(QStringLiteral("PB_PlayersImported"));
  auto* grid = new QGridLayout(summary);
  const auto row = [&](int r, const QString& caption, QLabel* value) {
    grid->addWidget(new QLabel(caption, summary), r, 0);
    grid->addWidget(value, r, 1);
  };
  row(0, QStringLiteral("Tourney:"), LAB_ImportName_);
  row(1, QStringLiteral("Contact:"), LAB_ContactName_);
  row(2, QStringLiteral("Number of players in current pool:"), LAB_CurrentPlayers_);
  row(3, QStringLiteral("Number of players selected for import:"), LAB_PlayersToImport_);
  row(4, QStringLiteral("Total number of players after import:"), LAB_TotalPlayers_);
  grid->addWidget(LAB_Progress_, 5, 0);
  grid->addWidget(LAB_PlayersImported_, 5, 1);
  grid->addWidget(PB_PlayersImported_, 6, 0, 1, 2);
  grid->setColumnStretch(1, 1);

  LAB_Players_ = new QGroupBox(this);
  LAB_Players_->setObjectName(QStringLiteral("LAB_Players"));
  ImportPlayers_ = new QListWidget(LAB_Players_);
  ImportPlayers_->setObjectName(QStringLiteral("ImportPlayers"));
  // With MultiSelection each click toggles one player and leaves the others selected, with no
  // modifier key needed.
  ImportPlayers_->setSelectionMode(QAbstractItemView::MultiSelection);
  ImportPlayers_->setSortingEnabled(true);
  ImportPlayers_->setMinimumHeight(160);
  BUT_SelectAll_ = core_forms::NamedButton(QStringLiteral("BUT_SelectAll"), QStringLiteral("&Select All"), LAB_Players_);
  BUT_None_ = core_forms::NamedButton(QStringLiteral("BUT_None"), QStringLiteral("&None"), LAB_Players_);
  auto* players = new QVBoxLayout(LAB_Players_);
  players->addWidget(new QLabel(QStringLiteral("Select the players that you wish to import:"), LAB_Players_));
  players->addWidget(ImportPlayers_, 1);
  auto* selectRow = new QHBoxLayout;
  selectRow->addWidget(BUT_SelectAll_);
  selectRow->addWidget(BUT_None_);
  selectRow->addStretch();
  players->addLayout(selectRow);

  Frame_Regions_ = new QGroupBox(this);
  Frame_Regions_->setObjectName(QStringLiteral("Frame_Regions"));
  auto* regions = new QGridLayout(Frame_Regions_);
  regions->addWidget(new QLabel(QStringLiteral("Current Pool:"), Frame_Regions_), 0, 0);
  regions->addWidget(new QLabel(QStringLiteral("Imported Pool:"), Frame_Regions_), 0, 2);
  for (int r = 0; r < 4; ++r) {
    // The array index runs from 0 to 3 while the object names and grid rows run from 1 to 4. The
    // temporary Latin-1 bytes last until the call ends, and NamedLabel has copied them into a
    // QString by then.
    ExportRegion_[r] = NamedLabel(QStringLiteral("ExportRegion%1").arg(r + 1).toLatin1().constData(), Frame_Regions_);
    ImportRegion_[r] = new QComboBox(Frame_Regions_);
    ImportRegion_[r]->setObjectName(QStringLiteral("ImportRegion%1").arg(r + 1));
    regions->addWidget(ExportRegion_[r], r + 1, 0);
    regions->addWidget(new QLabel(QStringLiteral("<==>"), Frame_Regions_), r + 1, 1);
    regions->addWidget(ImportRegion_[r], r + 1, 2);
  }
  LAB_Note_ = NamedLabel("LAB_Note", Frame_Regions_);
  LAB_Note_->setWordWrap(true);
  regions->addWidget(LAB_Note_, 5, 0, 1, 3);

  BUT_IDsOnly_ = new QCheckBox(QStringLiteral("Player Info Only"), this);
  BUT_IDsOnly_->setObjectName(QStringLiteral("BUT_IDsOnly"));
  BUT_Import_ = core_forms::NamedButton(QStringLiteral("BUT_Import"), QStringLiteral("Start &Import"), this);
  auto* cancel = core_forms::NamedButton(QStringLiteral("BUT_Cancel"), QStringLiteral("&Cancel"), this);
  auto* help = core_forms::NamedButton(QStringLiteral("BUT_Help"), QStringLiteral("&Help"), this);

  auto* right = new QVBoxLayout;
  right->addWidget(Frame_Regions_);
  right->addWidget(BUT_IDsOnly_);
  right->addWidget(new QLabel(QStringLiteral("(No picks will be loaded)"), this));
  right->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addWidget(LAB_Players_, 1);
  middle->addLayout(right);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BUT_Import_);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(summary);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);

  // Wired once every control exists and before Form_Load runs, so a box ticked there already fires
  // BUT_IDsOnly_Click.
  connect(ImportPlayers_, &QListWidget::itemSelectionChanged, this, &Import::ImportPlayers_Click);
  connect(BUT_SelectAll_, &QPushButton::clicked, this, &Import::BUT_SelectAll_Click);
  connect(BUT_None_, &QPushButton::clicked, this, &Import::BUT_None_Click);
  connect(BUT_IDsOnly_, &QCheckBox::toggled, this, &Import::BUT_IDsOnly_Click);
  connect(BUT_Import_, &QPushButton::clicked, this, &Import::BUT_Import_Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
}

void Import::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  const pool::State& p = pool::state();
  const collect::PoolImportState& file = collect::poolImport();
  const poolops::Incoming& in = poolops::incoming();
  const QString word = bracket::RegionWord(p.Setup.Int(u"TemplateType"));
  Frame_Regions_->setTitle(word + QStringLiteral(" Matchups"));
  LAB_Note_->setText(QStringLiteral("Due to potential differences in matchup settings, be sure to pair up the correct ") +
                     word.toLower() + QStringLiteral("s:"));
  // Every combo box gets all the file's region names and starts on the one with its own index, so
  // with four names the first pairing is 1-1, 2-2, 3-3, 4-4.
  for (int r = 0; r < 4; ++r) {
    ExportRegion_[r]->setText(core::TrimRight(p.Setup.Text(QStringLiteral("Region%1").arg(r + 1))));
    for (const QString& name : file.ImportFileRegions) ImportRegion_[r]->addItem(core::TrimRight(name));
    ImportRegion_[r]->setCurrentIndex(r);
  }
  LAB_Players_->setTitle(QStringLiteral("Players - %1").arg(in.ImportCount));
  // A Qt label shows "&" as it stands: no doubling, which would show twice.
  LAB_ImportName_->setText(core::TrimRight(file.ImportFileTourneyName));
  LAB_ContactName_->setText(core::TrimRight(file.ImportFileContactName));
  LAB_CurrentPlayers_->setText(QString::number(p.PlayerCount));
  LAB_PlayersImported_->setText(QStringLiteral("0"));
  ShowSelectedCount(0);
  // With nothing to import, "None" is only a placeholder row without a position. The list and the
  // buttons that act on it are disabled, so it can't be selected or imported.
  if (in.ImportCount == 0) {
    ImportPlayers_->addItem(QStringLiteral("None"));
    for (QWidget* w : std::initializer_list<QWidget*>{ImportPlayers_, BUT_SelectAll_, BUT_None_, BUT_Import_}) {
      w->setEnabled(false);
    }
  } else {
    // Sorting is off while the rows go in, so the list is put in order once at the end and not at
    // each insertion.
    ImportPlayers_->setSortingEnabled(false);
    // The names and positions are read from index 1 up to and including ImportCount, so both need
    // ImportCount + 1 slots; slot 0 is not read here.
    for (int i = 1; i <= in.ImportCount; ++i) {
      auto* item = new QListWidgetItem(core::TrimRight(in.ImportPlayerNames[static_cast<size_t>(i)]));
      // The position travels with the item because sorting by name moves rows: a player's row
      // number says nothing about the player's place in the file.
      item->setData(Qt::UserRole, in.ImportPlayerPositions[static_cast<size_t>(i)]);
      ImportPlayers_->addItem(item);
    }
    ImportPlayers_->setSortingEnabled(true);
    ImportPlayers_->sortItems();
  }
  // The choice saved by the last completed import is offered again; any value but "Y", a missing
  // one included, leaves the box clear.
  BUT_IDsOnly_->setChecked(core::AppSettings().Value(QStringLiteral("Import IDs Only")) == QLatin1String("Y"));
  // A file with player info only overrides the saved choice and locks the box, so picks can't be
  // asked for.
  if (file.ImportPlayerInfoOnly) {
    BUT_IDsOnly_->setChecked(true);
    BUT_IDsOnly_->setEnabled(false);
  }
  // Set directly as well, since setChecked emits toggled only when the state changes, and a box
  // that stays clear would not run the handler.
  Frame_Regions_->setVisible(!BUT_IDsOnly_->isChecked());
  LAB_Progress_->setVisible(false);
  LAB_PlayersImported_->setVisible(false);
  PB_PlayersImported_->setVisible(false);
  core_forms::ApplyProgressBarColours(PB_PlayersImported_);
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Keeps selected_ and both labels in step: with 40 players in the pool and 5 selected, the total
// shows 45. BUT_Import_Click relies on selected_ for its check and for the bar's range.
void Import::ShowSelectedCount(int count) {
  selected_ = count;
  LAB_PlayersToImport_->setText(QString::number(count));
  LAB_TotalPlayers_->setText(QString::number(pool::state().PlayerCount + count));
}

// Entry r holds the 1-based number of the file's region paired with the current pool's region r +
// 1. Combo boxes on the third, first, second and fourth names give {3, 1, 2, 4}; one with no
// current item gives 0.
std::array<int, 4> Import::Pairing() const {
  std::array<int, 4> pairing{};
  for (size_t r = 0; r < 4; ++r) pairing[r] = ImportRegion_[r]->currentIndex() + 1;
  return pairing;
}

void Import::ImportPlayers_Click() {
  // Selection changes that arrive while selectAll runs are skipped; BUT_SelectAll_Click counts
  // once afterwards.
  if (!selectingAll_) ShowSelectedCount(static_cast<int>(ImportPlayers_->selectedItems().size()));
}

void Import::BUT_SelectAll_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  selectingAll_ = true;
  ImportPlayers_->selectAll();
  selectingAll_ = false;
  ShowSelectedCount(static_cast<int>(ImportPlayers_->selectedItems().size()));
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Clearing needs no count of its own: the selection signal brings ImportPlayers_Click, which sets
// it to 0.
void Import::BUT_None_Click() { ImportPlayers_->clearSelection(); }

// Only the frame is hidden. The combo boxes keep their items and choices, so clearing the box
// brings the same pairing back.
void Import::BUT_IDsOnly_Click() { Frame_Regions_->setVisible(!BUT_IDsOnly_->isChecked()); }

void Import::BUT_Import_Click() {
  // An empty refusal means the pairing is accepted. Both this test and the one for the count
  // return before anything is imported, leaving the dialog open for a correction.
  const QString refusal = collect::PairingRefusal(Pairing());
  if (!refusal.isEmpty()) {
    core::ShowMessage(refusal, core::MB_ICONINFORMATION);
    return;
  }
  if (selected_ == 0) {
    core::ShowMessage(QStringLiteral("No players have been selected to be imported"), core::MB_ICONINFORMATION);
    return;
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  LAB_Progress_->setVisible(true);
  LAB_PlayersImported_->setVisible(true);
  // The range begins at 1, so a single player would give an empty range and the bar stays hidden.
  // With 5 selected it runs from 1 to 5, and the third player puts it at half.
  if (selected_ > 1) {
    PB_PlayersImported_->setRange(1, selected_);
    PB_PlayersImported_->setVisible(true);
  }
  std::vector<qint32> positions;
  // Positions are gathered in the list's sorted order, not in the file's, so they needn't be
  // ascending.
  for (int i = 0; i < ImportPlayers_->count(); ++i) {
    if (ImportPlayers_->item(i)->isSelected()) positions.push_back(ImportPlayers_->item(i)->data(Qt::UserRole).toInt());
  }
  glue::MainWindowView* view = glue::mainWindowView();
  const glue::TreeNodeId playersNode = glue::state().PlayersNode;
  // The players node is collapsed for the run, then sorted, expanded and clicked below. Both the
  // view and the node can be null, in which case the import goes on without the tree.
  if (view && playersNode) view->SetTreeNodeExpanded(playersNode, false);
  const collect::ImportRun run =
      collect::RunPoolImport(positions, Pairing(), BUT_IDsOnly_->isChecked(), [this](int done) {
        // repaint() draws at once, whereas update() would wait for control to return to the event
        // loop. The callback holds this, which stays valid because the dialog outlives the call.
        PB_PlayersImported_->setValue(done);
        repaint();
      });
  LAB_PlayersImported_->setText(QString::number(run.Imported));
  // Done after a failed read as well, so the node collapsed above is opened again in either case.
  if (view && playersNode) {
    view->SortTreeChildren(playersNode);
    view->SetTreeNodeExpanded(playersNode, true);
    view->NodeClick(playersNode);
  }
  // A failed read shows no statistics and leaves the saved choice alone, but the dialog still
  // closes with accept().
  if (!run.ReadFailed) {
    core::ShowMessage(collect::ImportStatisticsText(poolops::incoming().ImportCount, run), core::MB_ICONINFORMATION);
    core::AppSettings().SetValue(QStringLiteral("Import IDs Only"),
                                 BUT_IDsOnly_->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
  }
  accept();
}

void ShowImport() {
  Import window(QApplication::activeWindow());
  window.exec();
}

}  // namespace collect_forms
