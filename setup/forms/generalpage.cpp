/*
 * Shows and edits the general settings of a pool: its name, contact, year and, for a custom
 * tournament, its team list file. Load copies the setup record into the controls and also adjusts
 * scoring controls on other pages of the same host to suit the kind of pool. Defaults changes the
 * controls alone, and nothing reaches the record until Save. Save does not check the year or the
 * length of the team file name, so Validate has to succeed first.
 */
#include "setup/forms/generalpage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/clock.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/text.h"
#include "mainglue/mainglue.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "setup/forms/formtools.h"
#include "setup/pooltype.h"

namespace setup_forms {
namespace {


// The team list files of the shared data folder, by name as a Windows folder lists them.
QStringList TeamListFiles() {
  // Gives bare file names without the folder, which is also the form placed in the team list box.
  // A missing folder gives an empty list.
  const QDir teams(core::AppFolderPath(core::FOLDER_TEAMS));
  return teams.entryList({QStringLiteral("*.dat")}, QDir::Files,
                         QDir::Name | QDir::IgnoreCase);
}

QLabel* FixedLabel(const char* text, QWidget* parent) { return new QLabel(QLatin1String(text), parent); }

}  // namespace

GeneralPage::GeneralPage(OptionsHost& host, QWidget* parent) : OptionsPage(host, parent) {
  TourneyName_ = AddTextBox(QStringLiteral("TourneyName"));
  Contact_Name_ = AddTextBox(QStringLiteral("Contact_Name"));
  Contact_Email_ = AddTextBox(QStringLiteral("Contact_Email"));
  Game_Year_ = AddTextBox(QStringLiteral("Game_Year"));
  Game_Year_->setMaximumWidth(Game_Year_->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
  CBTeamList_ = new QComboBox(this);
  CBTeamList_->setObjectName(QStringLiteral("CBTeamList"));
  CBTeamList_->setEditable(true);
  CBTeamList_->setInsertPolicy(QComboBox::NoInsert);
  // Switches off completion, so a typed name is not extended to that of a listed file. It must
  // follow setEditable(true), which creates the edit field and its completer.
  CBTeamList_->setCompleter(nullptr);
  MarksChanges(CBTeamList_);
  LABTeamList_ = FixedLabel("Team List:", this);
  LABTeamList_->setObjectName(QStringLiteral("LABTeamList"));
  CB_TourneyType_ = new QComboBox(this);
  CB_TourneyType_->setObjectName(QStringLiteral("CB_TourneyType"));
  // This box stays hidden and is not placed in the grid; the tournament type is shown by the label
  // instead.
  CB_TourneyType_->hide();
  LAB_TourneyType_ = new QLabel(this);
  LAB_TourneyType_->setObjectName(QStringLiteral("LAB_TourneyType"));
  LAB_TourneySize_ = new QLabel(this);
  LAB_TourneySize_->setObjectName(QStringLiteral("LAB_TourneySize"));
  LAB_EntryStyle_ = new QLabel(this);
  LAB_EntryStyle_->setObjectName(QStringLiteral("LAB_EntryStyle"));
  LAB_NFLNote_ = new QLabel(this);
  LAB_NFLNote_->setObjectName(QStringLiteral("LAB_NFLNote"));
  // By default a label guesses whether its text is markup. Plain text makes a template name
  // containing angle brackets appear exactly as written.
  for (QLabel* shown : {LAB_TourneyType_, LAB_TourneySize_, LAB_EntryStyle_}) shown->setTextFormat(Qt::PlainText);

  auto* grid = new QGridLayout(this);
  grid->addWidget(FixedLabel("Tourney Name:", this), 0, 0);
  grid->addWidget(TourneyName_, 0, 1, 1, 2);
  grid->addWidget(FixedLabel("Contact Name:", this), 1, 0);
  grid->addWidget(Contact_Name_, 1, 1, 1, 2);
  grid->addWidget(FixedLabel("Contact Email:", this), 2, 0);
  grid->addWidget(Contact_Email_, 2, 1, 1, 2);
  grid->addWidget(FixedLabel("Current Year:", this), 3, 0);
  grid->addWidget(Game_Year_, 3, 1);
  grid->addWidget(LAB_NFLNote_, 3, 2);
  grid->addWidget(LABTeamList_, 4, 0);
  grid->addWidget(CBTeamList_, 4, 1, 1, 2);
  grid->addWidget(FixedLabel("Tourney Type:", this), 5, 0);
  grid->addWidget(LAB_TourneyType_, 5, 1, 1, 2);
  grid->addWidget(FixedLabel("Tourney Size:", this), 6, 0);
  grid->addWidget(LAB_TourneySize_, 6, 1, 1, 2);
  grid->addWidget(FixedLabel("Entry Format:", this), 7, 0);
  grid->addWidget(LAB_EntryStyle_, 7, 1, 1, 2);
  grid->setColumnStretch(2, 1);
  // The empty row 8 takes up spare height, keeping the rows above together at the top.
  grid->setRowStretch(8, 1);
  const int wide = TourneyName_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 26;
  Contact_Email_->setMinimumWidth(wide);
}

// Load, Save and Defaults all ask this, so the team list is shown, stored and reset under the same
// condition.
bool GeneralPage::CustomTournament() const { return PoolSetup().Int(u"TemplateType") == setup::CUSTOM_TEMPLATE_TYPE; }

void GeneralPage::Load() {
  const pool::SetupRecord& s = PoolSetup();
  Game_Year_->setText(core::TrimRight(s.Text(u"Year_Of_Tourney")));
  Contact_Name_->setText(core::TrimRight(s.Text(u"Contact_Name")));
  Contact_Email_->setText(core::TrimRight(s.Text(u"Contact_EMail")));
  TourneyName_->setText(core::TrimRight(s.Text(u"Tourney_Name")));

  const bool custom = CustomTournament();
  CBTeamList_->setVisible(custom);
  LABTeamList_->setVisible(custom);
  if (custom) {
    // Cleared first so that a repeated Load does not list the files twice. The stored name is set
    // last because adding items to the empty box selects the first file; the name need not be
    // among the files found.
    CBTeamList_->clear();
    CBTeamList_->addItems(TeamListFiles());
    CBTeamList_->setEditText(s.Text(u"CustomTeams").trimmed());
  }

  LAB_TourneyType_->setText(setup::templateRecord().TemplateName);
  CB_TourneyType_->hide();
  LAB_TourneySize_->setText(setup::TourneySizeText(setup::templateRecord(), s));
  const bool playoffs = setup::ShowsPlayoffYearNote(s.Int(u"TemplateType"));
  LAB_NFLNote_->setText(playoffs ? setup::kPlayoffYearNote : QString());
  LAB_NFLNote_->setVisible(playoffs);
  LimitScoringToPoolKind();
  LAB_EntryStyle_->setText(setup::PoolKindName(s));
}

// Finds controls on other pages by page letter and object name. A missing page or control is
// skipped without a message, so renaming one of those controls silently drops its limit.
// ConfidenceScoring is switched both ways on each call, while the survivor limits further down are
// only applied, not lifted, here.
void GeneralPage::LimitScoringToPoolKind() {
  const pool::State& p = pool::state();
  const auto control = [this](QChar letter, const char* name) -> QWidget* {
    OptionsPage* page = Host().Page(letter);
    return page ? page->findChild<QWidget*>(QLatin1String(name)) : nullptr;
  };
  // Confidence scoring is open to pools of kind "H" only. This step must precede the survivor one,
  // which disables the same box again; in the reverse order, an "H" survivor pool would end with
  // it enabled.
  if (QWidget* confidence = control(QLatin1Char('S'), "ConfidenceScoring")) {
    confidence->setVisible(true);
    confidence->setEnabled(p.Setup.BracketOrHeadToHead() == QLatin1String("H"));
  }
  if (!pool::IsSurvivorPool(p)) return;
  for (const char* name : {"StandardScoring", "SeedScoring", "UnderdogScoring", "ConfidenceScoring"}) {
    if (QWidget* box = control(QLatin1Char('S'), name)) box->setEnabled(false);
  }
  for (const char* name : {"Frame3", "BreakTies"}) {
    if (QWidget* box = control(QLatin1Char('T'), name)) box->setEnabled(false);
  }
  // The cast gives null both for a missing control and for one that is not a button, so the new
  // caption is set only where there is a button to carry it.
  if (auto* standard = qobject_cast<QAbstractButton*>(control(QLatin1Char('S'), "StandardScoring"))) {
    standard->setText(QStringLiteral("Survivor"));
  }
}

bool GeneralPage::ValidateYear() {
  if (setup::IsValidYearText(Game_Year_->text())) return true;
  // Restores the normal pointer before the message, in case the caller set a busy one. The text is
  // then selected so that typing replaces it.
  core::SetMousePointer(core::POINTER_DEFAULT);
  core::ShowMessage(QStringLiteral("The current year is invalid."), core::MB_ICONINFORMATION, core::kMessageTitle);
  core_forms::SelectAllText(Game_Year_);
  return false;
}

bool GeneralPage::Validate() {
  if (!ValidateYear()) return false;
  // Measures the trimmed name because Save stores it trimmed; blanks at the ends do not count
  // against the limit. The 25 in the message is written out, so a change to kCustomTeamsWidth
  // needs the same change there.
  if (CBTeamList_->currentText().trimmed().size() > setup::kCustomTeamsWidth) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::ShowMessage(QStringLiteral("The custom team file name cannot exceed 25 characters."), core::MB_ICONINFORMATION,
                      core::kMessageTitle);
    return false;
  }
  return true;
}

void GeneralPage::Save() {
  pool::SetupRecord& s = PoolSetup();
  s.SetText(u"Year_Of_Tourney", Game_Year_->text());
  s.SetText(u"Contact_Name", Contact_Name_->text());
  s.SetText(u"Contact_EMail", Contact_Email_->text());
  QString name = TourneyName_->text();
  // A name that is empty or only blanks is replaced by the dated default, except in contest server
  // mode, where it is stored as entered. The trimming serves the test alone; any other name keeps
  // its trailing blanks.
  if (core::TrimRight(name).isEmpty() && !pool::state().ContestServerMode) name = setup::DefaultTourneyName(core::Now());
  s.SetText(u"Tourney_Name", name);
  // For other tournament types the stored file name is left as it is, since the box is hidden and
  // Load did not fill it.
  if (CustomTournament()) s.SetText(u"CustomTeams", CBTeamList_->currentText().trimmed());
  // Comes after the members are written, so the caption is refreshed with the new settings already
  // in the pool.
  if (Host().UpdatesMainWindow()) glue::SetMainCaption();
}

void GeneralPage::Defaults() {
  Contact_Name_->clear();
  Contact_Email_->clear();
  // The clock is read once, so the default name and the year come from the same moment even at the
  // turn of the year.
  const QDateTime now = core::Now();
  TourneyName_->setText(setup::DefaultTourneyName(now));
  Game_Year_->setText(QString::number(now.date().year()));
  if (CustomTournament()) CBTeamList_->setEditText(QString());
}

}  // namespace setup_forms
