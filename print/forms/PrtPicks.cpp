/*
 * Lets the manager mark pool players in a list and turns the marks into per-row flags in the
 * pool's state. Players are sorted by name for display, but each item carries its 1-based pool
 * row, and that row, not the list position, is what Ok writes back. Marks live in the list widget
 * until Ok, so Cancel has nothing to undo. The list is filled during construction, together with a
 * record of the rows a stopped mailing preselected; Ok compares the final choice with that record
 * to decide whether the mailing is kept.
 */
#include "print/forms/PrtPicks.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "poolops/mailresume.h"

namespace print_forms {

// Form_Load comes last because it fills PrintPicks, which must exist by then. A message about
// missing players can therefore appear while the dialog is still being built, before it is on
// screen.
PrtPicks::PrtPicks(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("PrtPicks"));
  setWindowTitle(QStringLiteral("Select Players To Print"));

  PrintPicks = new QListWidget(this);
  PrintPicks->setObjectName(QStringLiteral("PrintPicks"));
  // In this mode a click toggles one row, and a selection made by the search box adds to the rows
  // already marked instead of replacing them.
  PrintPicks->setSelectionMode(QAbstractItemView::MultiSelection);
  PrintPicks->setMinimumSize(260, PrintPicks->fontMetrics().lineSpacing() * 14);
  auto* searchLabel = new QLabel(QStringLiteral("Search For:"), this);
  SearchFor = new QLineEdit(this);
  SearchFor->setObjectName(QStringLiteral("SearchFor"));
  SearchFor->setMaxLength(50);
  searchLabel->setBuddy(SearchFor);
  core_forms::SelectAllTextOnFocus(SearchFor);

  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  BUT_All = new QPushButton(QStringLiteral("&All"), this);
  BUT_All->setObjectName(QStringLiteral("BUT_All"));
  // Keeps Enter from pressing All when that button has the focus, which would change the whole
  // selection. BUT_None gets the same below.
  BUT_All->setAutoDefault(false);
  BUT_None = new QPushButton(QStringLiteral("&None"), this);
  BUT_None->setObjectName(QStringLiteral("BUT_None"));
  BUT_None->setAutoDefault(false);
  buttons.Row->insertWidget(0, BUT_All);
  buttons.Row->insertWidget(1, BUT_None);
  connect(buttons.Ok, &QPushButton::clicked, this, &PrtPicks::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, &PrtPicks::BUT_Help_Click);
  connect(BUT_All, &QPushButton::clicked, this, &PrtPicks::BUT_All_Click);
  connect(BUT_None, &QPushButton::clicked, this, &PrtPicks::BUT_None_Click);
  connect(SearchFor, &QLineEdit::textChanged, this, &PrtPicks::SearchFor_Change);

  auto* search = new QHBoxLayout;
  search->addWidget(searchLabel);
  search->addWidget(SearchFor, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(search);
  layout->addWidget(PrintPicks, 1);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  Form_Load();
}

void PrtPicks::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  FillPrintPlayerList();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Names that differ just in letter case compare equal, and the stable sort leaves those in pool
// row order. The match against the stopped mailing uses trimmed names and is case-sensitive.
void PrtPicks::FillPrintPlayerList() {
  const pool::State& p = pool::state();
  std::vector<std::pair<QString, int>> players;
  for (int row = 1; row <= p.PlayerCount; ++row) players.emplace_back(p.Players.PlayersID[row], row);
  std::stable_sort(players.begin(), players.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
  // After a mailing one player at a time that stopped, the players it had not reached are
  // chosen, so that mailing again reaches only them.
  const QStringList& list = poolops::stoppedMailing().NotYetMailed;
  const QSet<QString> waiting(list.cbegin(), list.cend());
  QSet<QString> present;
  for (const auto& [name, row] : players) {
    present.insert(name.trimmed());
    auto* item = new QListWidgetItem(core::TrimRight(name), PrintPicks);
    item->setData(Qt::UserRole, row);
    if (waiting.contains(name.trimmed())) {
      item->setSelected(true);
      waitingRows_.insert(row);
    }
  }
  // A waiting player the pool no longer holds is named, not left out without a word.
  QStringList gone;
  for (const QString& id : list) {
    if (!present.contains(id)) gone << id;
  }
  if (!gone.isEmpty()) {
    core::ShowMessage(QStringLiteral("The stopped Player Picks mailing had still to mail players who are not in the "
                                     "pool now, so they are not chosen:\r\n") +
                          gone.join(QStringLiteral("\r\n")),
                      core::MB_ICONINFORMATION, core::kMessageTitle);
  }
}

// Picks the first name whose leading characters sort at or after the typed text. With Adams, Baker
// and Clark listed, typing b passes over ADA and stops at BAK, so Baker is selected and scrolled
// to the top.
void PrtPicks::SearchFor_Change() {
  const int count = PrintPicks->count();
  // An empty list has no last item to fall back on, and found would be null below.
  if (count == 0) return;
  const QString wanted = SearchFor->text().trimmed().toUpper();
  QListWidgetItem* found = PrintPicks->item(count - 1);
  for (int i = 0; i < count; ++i) {
    QListWidgetItem* item = PrintPicks->item(i);
    // Only the first three characters of a name take part.
    if (QString::compare(item->text().left(3).trimmed().toUpper(), wanted) >= 0) {
      found = item;
      break;
    }
  }
  found->setSelected(true);
  PrintPicks->scrollToItem(found, QAbstractItemView::PositionAtTop);
}

void PrtPicks::BUT_Ok_Click() {
  if (PrintPicks->selectedItems().isEmpty()) {
    core::ShowMessage(QStringLiteral("No players were selected."), core::MB_ICONINFORMATION, core::kMessageTitle);
    return;
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  pool::State& p = pool::state();
  p.PlayersChosen = QStringLiteral("Y");
  // Flags from an earlier choice are wiped and the count restarts at zero, so both describe this
  // choice alone.
  for (int row = 1; row <= p.PlayerCount; ++row) p.Players.PlayerSelected[row] = 0;
  p.SelectedPlayerCount = 0;
  // Collected for the comparison with waitingRows_ after the loop. Sets ignore the order of
  // marking: with rows 3 and 7 waiting, choosing 3 and 7 keeps the stopped mailing, while adding
  // row 9 drops it.
  QSet<int> chosen;
  for (int i = 0; i < PrintPicks->count(); ++i) {
    const QListWidgetItem* item = PrintPicks->item(i);
    const int row = item->data(Qt::UserRole).toInt();
    if (row < 1 || row > p.PlayerCount) continue;
    p.Players.PlayerSelected[row] = item->isSelected() ? 1 : 0;
    if (item->isSelected()) {
      ++p.SelectedPlayerCount;
      chosen.insert(row);
    }
  }
  // Other players chosen: the stopped mailing is the manager's no more.
  if (poolops::stoppedMailing().Waiting() && chosen != waitingRows_) poolops::ForgetStoppedMailing();
  accept();
}

void PrtPicks::BUT_All_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  PrintPicks->selectAll();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void PrtPicks::BUT_None_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  PrintPicks->clearSelection();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void PrtPicks::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

void ShowSelectPlayers() {
  PrtPicks dialog(QApplication::activeWindow());
  dialog.exec();
}

}  // namespace print_forms
