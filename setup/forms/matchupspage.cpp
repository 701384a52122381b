/*
 * Edits the region names, round names, champion label and seed multipliers as one bundle of texts
 * that travels between the controls and the setup record. Load fills the controls and hides the
 * rows the bracket does not play. Validate asks about changed region names, checks the multipliers
 * and then hands the typed names to the other pages, all before anything is stored. Save writes
 * the bundle using the host's round offset, the same one Load read it with.
 */
#include "setup/forms/matchupspage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "bracket/byes.h"
#include "bracket/clearing.h"
#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/state.h"
#include "mainglue/mainglue.h"
#include "pool/state.h"

namespace setup_forms {
namespace {

QString RegionWord() { return bracket::RegionWord(setup::templateRecord().TemplateID); }

bool HeadToHead() { return pool::state().Setup.BracketOrHeadToHead() == QLatin1String("H"); }

}  // namespace

MatchupsPage::MatchupsPage(OptionsHost& host, QWidget* parent) : OptionsPage(host, parent) {
  AssignFrame_ = new QGroupBox(this);
  AssignFrame_->setObjectName(QStringLiteral("AssignFrame"));
  auto* quadrants = new QGridLayout(AssignFrame_);
  for (int n = 1; n <= 4; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    Q_[i] = new QLabel(AssignFrame_);
    Q_[i]->setObjectName(QStringLiteral("Q%1").arg(n));
    TXT_Region_[i] = new QComboBox(AssignFrame_);
    TXT_Region_[i]->setObjectName(QStringLiteral("TXT_Region%1").arg(n));
    TXT_Region_[i]->setEditable(true);
    TXT_Region_[i]->setInsertPolicy(QComboBox::NoInsert);
    // An editable QComboBox has a completer by default, which would finish a typed name with that
    // of a list entry.
    TXT_Region_[i]->setCompleter(nullptr);
    core_forms::RefuseTypingWhenFull(TXT_Region_[i]->lineEdit(), setup::kRegionNameWidth);
    MarksChanges(TXT_Region_[i]);
    TXT_Region_[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Brightwater MMM")));
    // Quadrants 1 and 2 meet in one semifinal, 3 and 4 in the other: left and right halves.
    const int column = n <= 2 ? 0 : 2;
    // Odd quadrants go on top and even ones below: quadrant 4 has its label at row 2, column 2 and
    // its box at row 3.
    const int row = n % 2 == 1 ? 0 : 2;
    quadrants->addWidget(Q_[i], row, column);
    quadrants->addWidget(TXT_Region_[i], row + 1, column);
  }
  quadrants->setColumnMinimumWidth(1, 16);
  quadrants->setRowMinimumHeight(2, 0);
  quadrants->setRowStretch(4, 1);

  auto* Frame1 = new QGroupBox(QStringLiteral("Round Names/Seed Mulitplier"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* rows = new QGridLayout(Frame1);
  const int multiplierWidth = fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12;
  for (int n = 1; n <= 6; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    LAB_R_Name_[i] = new QLabel(Frame1);
    LAB_R_Name_[i]->setObjectName(QStringLiteral("LAB_R%1_Name").arg(n));
    // AddTextBox makes the box a child of the page; adding it to the layout of Frame1 moves it
    // into that frame.
    TXT_Round_[i] = AddTextBox(QStringLiteral("TXT_Round%1").arg(n));
    SeedPlier_[i] = AddTextBox(QStringLiteral("Round%1_SeedPlier").arg(n));
    SeedPlier_[i]->setMaximumWidth(multiplierWidth);
    rows->addWidget(LAB_R_Name_[i], n - 1, 0);
    rows->addWidget(TXT_Round_[i], n - 1, 1);
    rows->addWidget(SeedPlier_[i], n - 1, 2);
  }
  LAB_Champion_Name_ = new QLabel(QStringLiteral("Champion:"), Frame1);
  LAB_Champion_Name_->setObjectName(QStringLiteral("LAB_Champion_Name"));
  TXT_Champion_ = AddTextBox(QStringLiteral("TXT_Champion"));
  rows->addWidget(LAB_Champion_Name_, 6, 0);
  rows->addWidget(TXT_Champion_, 6, 1);
  rows->setRowStretch(7, 1);
  rows->setColumnMinimumWidth(1, fontMetrics().horizontalAdvance(QLatin1Char('M')) * 12);

  auto* page = new QHBoxLayout(this);
  page->addWidget(AssignFrame_);
  page->addWidget(Frame1, 1);
}

// Takes the texts as typed, untrimmed, and from hidden rows too, so what Load put into a hidden
// box goes back with Save.
setup::MatchupTexts MatchupsPage::Texts() const {
  setup::MatchupTexts t;
  for (size_t i = 0; i < 4; ++i) t.Regions[i] = TXT_Region_[i]->currentText();
  for (size_t i = 0; i < 6; ++i) {
    t.RowNames[i] = TXT_Round_[i]->text();
    t.Multipliers[i] = SeedPlier_[i]->text();
  }
  t.Champion = TXT_Champion_->text();
  return t;
}

// A text that differs from what its box holds emits a change signal and so reaches
// MarkOptionsChanged; during Load the host's loading state keeps that from counting as an edit.
void MatchupsPage::SetTexts(const setup::MatchupTexts& t) {
  for (size_t i = 0; i < 4; ++i) TXT_Region_[i]->setEditText(t.Regions[i]);
  for (size_t i = 0; i < 6; ++i) {
    TXT_Round_[i]->setText(t.RowNames[i]);
    SeedPlier_[i]->setText(t.Multipliers[i]);
  }
  TXT_Champion_->setText(t.Champion);
}

void MatchupsPage::Load() {
  const QString word = RegionWord();
  AssignFrame_->setTitle(word + QStringLiteral(" Assignment"));
  const setup::TemplateRecord& templ = setup::templateRecord();
  for (size_t i = 0; i < 4; ++i) {
    Q_[i]->setText(word + QStringLiteral(" %1").arg(i + 1));
    TXT_Region_[i]->clear();
    // The first name decides for the whole list: when it is empty the list stays without entries
    // and the name can still be typed.
    if (!templ.RegionNames[0].isEmpty()) {
      for (const QString& name : templ.RegionNames) TXT_Region_[i]->addItem(name);
    }
  }
  // With an offset of 2, row 1 stands for round 3; with 5, row 1 stands for round 6.
  const int k = Host().RoundOffset();
  // Must follow the filling of the lists: clear empties the edit text and the first addItem
  // selects that entry, so region names set earlier would be lost.
  SetTexts(setup::LoadMatchupTexts(pool::state().Setup, k));
  const setup::RoundRows rows = setup::MatchupRows(k, HeadToHead());
  for (size_t i = 0; i < 6; ++i) {
    const setup::RoundRow& r = rows.Rows[i];
    LAB_R_Name_[i]->setText(r.Label);
    LAB_R_Name_[i]->setVisible(r.Shown);
    TXT_Round_[i]->setVisible(r.Shown);
    SeedPlier_[i]->setVisible(r.MultiplierShown);
  }
  LAB_Champion_Name_->setVisible(rows.ChampionBoxShown);
  TXT_Champion_->setVisible(rows.ChampionBoxShown);
  // A two-team bracket has only quadrants 1 and 3.
  TXT_Region_[1]->setEnabled(k != 5);
  TXT_Region_[3]->setEnabled(k != 5);
}

// Passes without a question when no teams are entered or the names match the stored ones. The
// comparison needs the record as it was before Save. Nothing remembers a Yes, so the question
// comes again at the next check until the names are stored.
bool MatchupsPage::ConfirmRegionChange() {
  const pool::State& p = pool::state();
  if (bracket::TeamEntryStatus(p) == QLatin1String("NONE")) return true;
  const setup::MatchupTexts t = Texts();
  if (!setup::RegionNamesChanged(t.Regions, p.Setup)) return true;
  core::SetMousePointer(core::POINTER_DEFAULT);
  // MB_DEFBUTTON2 makes No the default button, so a stray Enter does not accept the change. The
  // question is also told whether results or picks exist.
  const int answer = core::AskQuestion(
      setup::MatchupChangeQuestion(RegionWord().toLower(), bracket::AnyResultsOrPicksEntered(p)),
      core::MB_YESNO + core::MB_ICONEXCLAMATION + core::MB_DEFBUTTON2, setup::kMatchupQuestionTitle, 0);
  if (answer == core::IDNO) {
    TXT_Region_[0]->setFocus(Qt::OtherFocusReason);
    return false;
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  return true;
}

// Stops at the first box whose text gives no value and selects that text for retyping, so one
// message shows at a time.
bool MatchupsPage::ValidateSeedMultipliers() {
  for (QLineEdit* box : SeedPlier_) {
    if (setup::SeedMultiplierValue(box->text())) continue;
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::ShowMessage(QStringLiteral("Seed multiplier must be numeric."), core::MB_ICONINFORMATION, core::kMessageTitle);
    core_forms::SelectAllText(box);
    return false;
  }
  return true;
}

void MatchupsPage::CarryNames() {
  const setup::MatchupTexts names = Texts();
  // M is left out because it is this page's own letter. Page returns nullptr for a letter the host
  // does not have, and such a page is skipped.
  for (QChar letter : QStringLiteral("GSTLP")) {
    if (OptionsPage* page = Host().Page(letter)) page->MatchupNamesChanged(names);
  }
}

// The names are carried last, so a refused region change or a bad multiplier leaves the other
// pages with the names they had.
bool MatchupsPage::Validate() {
  if (!ConfirmRegionChange() || !ValidateSeedMultipliers()) return false;
  CarryNames();
  return true;
}

void MatchupsPage::Save() {
  setup::SaveMatchupTexts(Texts(), Host().RoundOffset(), setup::templateRecord().TemplateID, pool::state().Setup);
  if (Host().UpdatesMainWindow()) glue::SetChampionCaption();
}

// Starts from the texts now in the controls, so whatever DefaultMatchupTexts leaves alone goes
// back unchanged.
void MatchupsPage::Defaults() {
  setup::MatchupTexts t = Texts();
  setup::DefaultMatchupTexts(setup::templateRecord(), Host().RoundOffset(), t);
  SetTexts(t);
}

}  // namespace setup_forms
