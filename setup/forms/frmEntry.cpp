/*
 * Shows the entry method and duplicate-player choices of the open pool's setup record and writes
 * them back on OK. The constructor runs FillEntryStyle between setting and clearing EntryLoading_,
 * so the click handlers it calls adjust the controls without marking a change. Afterwards
 * EntryChanged_ collects changes from two sides: the handlers set it for the radio buttons and the
 * reseed box, and SaveEntryStyle sets it when a list index differs from the record. BUT_Ok_Click
 * first refuses a conflicting choice, then confirms a switch to round by round, then saves, and
 * finally uses the flag to decide whether the pool counts as changed.
 */
#include "setup/forms/frmEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "bracket/geometry.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/services.h"
#include "core/state.h"
#include "pool/state.h"
#include "setup/flags.h"
#include "setup/pooltype.h"

namespace setup_forms {
namespace {


// Selects a list entry, the nearest one when the stored index lies outside the list.
void SelectIndex(QComboBox* list, int index) { list->setCurrentIndex(std::clamp(index, 0, list->count() - 1)); }

}  // namespace

frmEntry::frmEntry(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmEntry"));
  setWindowTitle(QStringLiteral("Entry Style"));

  rbStandardBracket_ = new QRadioButton(QStringLiteral("Fill Out The Entire Bracket"), this);
  rbStandardBracket_->setObjectName(QStringLiteral("rbStandardBracket"));
  rbRoundByRound_ = new QRadioButton(QStringLiteral("Round By Round RePick Pools"), this);
  rbRoundByRound_->setObjectName(QStringLiteral("rbRoundByRound"));
  lstRoundsAtATime_ = new QComboBox(this);
  lstRoundsAtATime_->setObjectName(QStringLiteral("lstRoundsAtATime"));
  Label2_ = new QLabel(QStringLiteral("Pick"), this);
  Label2_->setObjectName(QStringLiteral("Label2"));
  Label4_ = new QLabel(QStringLiteral("Rounds At A Time"), this);
  Label4_->setObjectName(QStringLiteral("Label4"));
  cbReSeed_ = new QCheckBox(QStringLiteral("Auto ReSeed Pairings (Pro Playoffs)"), this);
  cbReSeed_->setObjectName(QStringLiteral("cbReSeed"));
  lstDuplicatePlayer_ = new QComboBox(this);
  lstDuplicatePlayer_->setObjectName(QStringLiteral("lstDuplicatePlayer"));
  lstNoDuplicatePlayer_ = new QComboBox(this);
  lstNoDuplicatePlayer_->setObjectName(QStringLiteral("lstNoDuplicatePlayer"));
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("BUT_Ok"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("BUT_Cancel"));
  cancel->setAutoDefault(false);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("BUT_Help"));
  help->setAutoDefault(false);

  auto* entry = new QGroupBox(QStringLiteral("Entry Settings"), this);
  auto* entryLayout = new QVBoxLayout(entry);
  entryLayout->addWidget(rbStandardBracket_);
  entryLayout->addWidget(rbRoundByRound_);
  auto* roundsRow = new QHBoxLayout;
  roundsRow->addSpacing(18);
  roundsRow->addWidget(Label2_);
  roundsRow->addWidget(lstRoundsAtATime_);
  roundsRow->addWidget(Label4_);
  roundsRow->addStretch();
  entryLayout->addLayout(roundsRow);
  auto* reseedRow = new QHBoxLayout;
  reseedRow->addSpacing(18);
  reseedRow->addWidget(cbReSeed_);
  reseedRow->addStretch();
  entryLayout->addLayout(reseedRow);

  auto* duplicates = new QGroupBox(QStringLiteral("Duplicate Player Settings"), this);
  auto* duplicatesLayout = new QVBoxLayout(duplicates);
  duplicatesLayout->addWidget(new QLabel(QStringLiteral("If Duplicate Player Found:"), duplicates));
  duplicatesLayout->addWidget(lstDuplicatePlayer_);
  duplicatesLayout->addWidget(new QLabel(QStringLiteral("If Duplicate Player Not Found:"), duplicates));
  duplicatesLayout->addWidget(lstNoDuplicatePlayer_);

  auto* left = new QVBoxLayout;
  left->addWidget(entry);
  left->addWidget(duplicates);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  buttons->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);

  // The clicked signal comes from user action and not from setChecked, which is why FillEntryStyle
  // calls the radio handlers itself after selecting a button.
  connect(rbStandardBracket_, &QRadioButton::clicked, this, &frmEntry::rbStandardBracket_Click);
  connect(rbRoundByRound_, &QRadioButton::clicked, this, &frmEntry::rbRoundByRound_Click);
  connect(cbReSeed_, &QCheckBox::clicked, this, &frmEntry::cbReSeed_Click);
  connect(ok, &QPushButton::clicked, this, &frmEntry::BUT_Ok_Click);
  connect(cancel, &QPushButton::clicked, this, &frmEntry::BUT_Cancel_Click);
  connect(help, &QPushButton::clicked, this, &frmEntry::BUT_Help_Click);

  // Form_Load.
  core_forms::ApplyFormFontDefaults(this);
  // The handlers compare this flag before they touch EntryChanged_. Without it, opening the window
  // and pressing OK would already count as a change.
  EntryLoading_ = setup::kYes;
  FillEntryStyle();
  EntryLoading_ = setup::kNo;
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmEntry::FillEntryStyle() {
  const pool::SetupRecord& s = pool::state().Setup;
  if (s.RoundByRound() == setup::kYes) {
    rbRoundByRound_->setChecked(true);
    rbRoundByRound_Click();
  } else {
    rbStandardBracket_->setChecked(true);
    rbStandardBracket_Click();
  }
  const bool bracketPool = s.BracketOrHeadToHead() == QLatin1String("B");
  // This follows the radio handlers because rbStandardBracket_Click clears the box; set earlier,
  // the stored value could be lost from view.
  cbReSeed_->setChecked(s.Text(u"ReSeedPairings") == setup::kYes);
  cbReSeed_->setVisible(bracketPool);

  // One entry per round the bracket plays.
  const int rounds = 7 - bracket::FirstRoundOfSize(s.NumberOfTeams());
  // A first round of 1 gives 7 - 1 = 6 entries, and a first round of 3 gives 4 entries, "1" to
  // "4".
  for (int n = 1; n <= rounds; ++n) lstRoundsAtATime_->addItem(QString::number(n));
  // The record holds the list index, not the number shown, so 0 stands for one round at a time. If
  // it holds 5 and the list has four entries, index 3 is selected, and OK then sees 3 against 5
  // and records a change.
  SelectIndex(lstRoundsAtATime_, s.RoundsAtATime());

  // The position in this list is the value stored in DuplicateAction, from 0 for the first text to
  // 4 for "Always Update". Reordering the texts would change the meaning of stored pools.
  lstDuplicatePlayer_->addItems({QStringLiteral("Only Warn If Picks Exist/If Not, Update"),
                                 QStringLiteral("Only Warn If Picks Exist/If Not, Skip"), QStringLiteral("Always Warn"),
                                 QStringLiteral("Always Skip"), QStringLiteral("Always Update")});
  SelectIndex(lstDuplicatePlayer_, s.Int(u"DuplicateAction"));
  // Here too the position is the stored value, 0 to 2, so the order of the texts has to stay as it
  // is.
  lstNoDuplicatePlayer_->addItems(
      {QStringLiteral("Always Warn"), QStringLiteral("Always Skip"), QStringLiteral("Always Add New")});
  SelectIndex(lstNoDuplicatePlayer_, s.Int(u"NoDuplicateAction"));

  // A head-to-head pool keeps the entry method its template gave it.
  if (s.BracketOrHeadToHead() == QLatin1String("H")) {
    // This must come after the radio handlers, since rbRoundByRound_Click enables
    // lstRoundsAtATime_. The reseed box needs no entry here because it is already hidden for a
    // pool that is not "B".
    for (QWidget* control : std::initializer_list<QWidget*>{rbStandardBracket_, rbRoundByRound_, lstRoundsAtATime_,
                                                            Label2_, Label4_}) {
      control->setEnabled(false);
    }
  }
}

void frmEntry::rbStandardBracket_Click() {
  if (EntryLoading_ != setup::kYes) EntryChanged_ = setup::kYes;
  // Clearing the box, and not just disabling it, matters because SaveEntryStyle reads its checked
  // state whether or not it is enabled.
  cbReSeed_->setChecked(false);
  cbReSeed_->setEnabled(false);
  lstRoundsAtATime_->setEnabled(false);
}

void frmEntry::rbRoundByRound_Click() {
  if (EntryLoading_ != setup::kYes) EntryChanged_ = setup::kYes;
  // The box becomes available again but stays unchecked if the standard choice cleared it; the
  // earlier tick is not restored.
  cbReSeed_->setEnabled(true);
  lstRoundsAtATime_->setEnabled(true);
}

void frmEntry::cbReSeed_Click() {
  if (EntryLoading_ != setup::kYes) EntryChanged_ = setup::kYes;
}

// Writes the controls to the setup record without any checks, so BUT_Ok_Click has to finish its
// refusals and its question first.
void frmEntry::SaveEntryStyle() {
  pool::SetupRecord& s = pool::state().Setup;
  s.SetText(u"RoundByRound", rbStandardBracket_->isChecked() ? setup::kNo : setup::kYes);
  s.SetText(u"ReSeedPairings", cbReSeed_->isChecked() ? setup::kYes : setup::kNo);
  // The lists have no change handler, so their changes are found here. The comparison has to come
  // before SetInt, which overwrites the old value it needs.
  const auto store = [&](const char16_t* member, QComboBox* list) {
    const int index = list->currentIndex();
    if (index != s.Int(member)) EntryChanged_ = setup::kYes;
    s.SetInt(member, index);
  };
  store(u"RoundsAtATime", lstRoundsAtATime_);
  store(u"DuplicateAction", lstDuplicatePlayer_);
  store(u"NoDuplicateAction", lstNoDuplicatePlayer_);
}

void frmEntry::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  pool::State& p = pool::state();
  // Index 0 is one round at a time, so an index above 0 means at least two. Reseeding is refused
  // in that case, before anything is stored, and the window stays open.
  if (rbRoundByRound_->isChecked() && lstRoundsAtATime_->currentIndex() > 0 && cbReSeed_->isChecked()) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::ShowMessage(QStringLiteral("You can only select Reseed Pairings when picking 1 round at a time."),
                      core::MB_ICONINFORMATION, core::kMessageTitle);
    return;
  }
  // The question is asked just for a switch away from the standard method. A pool that is already
  // round by round passes straight through to the save.
  if (p.Setup.RoundByRound() == setup::kNo && rbRoundByRound_->isChecked()) {
    core::feedbackUi().Beep();
    const int answer = core::AskQuestion(
        QStringLiteral("You have selected to switch your tournament to a Round-By-Round Repick Pool.  By doing this, "
                       "certain features will not be available such as:\r\n\r\nChampions Summary\r\nTournament "
                       "Scenarios\r\nPlayer Scenarios\r\n\r\nContinue and switch the entry method anyway?"),
        core::MB_YESNO + core::MB_ICONQUESTION, QStringLiteral("Entry Settings"), 0);
    // Answering No returns with the record untouched and the new radio choice still showing, so
    // the user can change it or cancel.
    if (answer == core::IDNO) {
      core::SetMousePointer(core::POINTER_DEFAULT);
      return;
    }
    // At this point the record still holds the old entry method; SaveEntryStyle writes the new one
    // afterwards.
    setup::RemoveScenarioReports(p.Setup.BracketOrHeadToHead(), p);
  }
  SaveEntryStyle();
  // The flag is never reset once set, so clicking to the other method and back still marks the
  // pool as changed. With the flag unset, the record is rewritten with the same list values and no
  // redraw is requested.
  if (EntryChanged_ == setup::kYes) {
    p.PoolChanged = setup::kYes;
    const auto& gridMode = core::services().GridMode;
    const auto& redraw = core::services().RedrawCurrentPlayerPicks;
    // Both services are optional callbacks and are tested before being called. The redraw is
    // requested after the save, and just when the grid is in its "Picks" mode.
    if (gridMode && redraw && gridMode() == QLatin1String("Picks")) redraw();
  }
  accept();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmEntry::BUT_Cancel_Click() { reject(); }

void frmEntry::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

}  // namespace setup_forms
