/*
 * Edits the history table in memory one entry at a time through a modal dialog, with functions
 * around it that read the file beforehand and write it afterwards. The mode buttons steer the
 * rest: Add takes the year from a text box and starts from cleared fields, while Update and Delete
 * take it from a list and show the stored entry. OK saves or deletes and then closes the window.
 * Print just closes it with a flag set, so that the caller can run the report once the table has
 * been written back.
 */
#include "ui/entry/History.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/services.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/history.h"
#include "ui/entry/state.h"

namespace ui_entry {
namespace {

using reports::HIST_FIELDS;

// The width is a limit in characters, not pixels. QLineEdit also cuts text that code sets, so a
// 25-character team name put into a 20-character box keeps its first 20 characters.
QLineEdit* Box(QWidget* parent, const char* name, int width) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setMaxLength(width);
  core_forms::SelectAllTextOnFocus(box);
  return box;
}

// The boxes start as children of the dialog and move into the frame here, which then owns them. An
// & in the caption gives the group an Alt key that moves the focus into it.
QGroupBox* Frame(QWidget* parent, const char* caption, std::initializer_list<std::pair<const char*, QWidget*>> rows) {
  auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
  auto* form = new QFormLayout(frame);
  for (const auto& [label, box] : rows) {
    box->setParent(frame);
    form->addRow(QString::fromLatin1(label), box);
  }
  return frame;
}

void RunHistoryReport() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (core::services().RunReport) core::services().RunReport(QStringLiteral("TH"));
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace

// Connects the controls before setting the opening state, because that state is partly reached
// through signals: checking IO_Add_ runs ModeChosen. The year list is filled from the table as it
// stands, so the history file must be read before a window is constructed.
History::History(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("History"));
  setWindowTitle(QStringLiteral("Tournament History"));

  TXT_Year_ = Box(this, "TXT_Year", 4);
  Year_List_ = new QComboBox(this);
  Year_List_->setObjectName(QStringLiteral("Year_List"));
  auto* yearLabel = new QLabel(QStringLiteral("Tournament &Year:"), this);
  yearLabel->setBuddy(TXT_Year_);
  IO_Add_ = new QRadioButton(QStringLiteral("&Add"), this);
  IO_Add_->setObjectName(QStringLiteral("IO_Add"));
  IO_Update_ = new QRadioButton(QStringLiteral("&Update"), this);
  IO_Update_->setObjectName(QStringLiteral("IO_Update"));
  IO_Delete_ = new QRadioButton(QStringLiteral("&Delete"), this);
  IO_Delete_->setObjectName(QStringLiteral("IO_Delete"));

  TXT_Winner_ = Box(this, "TXT_Winner", 20);
  TXT_Winner_Score_ = Box(this, "TXT_Winner_Score", 3);
  TXT_Coach_ = Box(this, "TXT_Coach", 30);
  TXT_Loser_ = Box(this, "TXT_Loser", 20);
  TXT_Loser_Score_ = Box(this, "TXT_Loser_Score", 3);
  TXT_MVP_ = Box(this, "TXT_MVP", 25);
  TXT_MVP_Team_ = Box(this, "TXT_MVP_Team", 20);
  NOMVP_ = new QCheckBox(QStringLiteral("No MOP selected this year"), this);
  NOMVP_->setObjectName(QStringLiteral("NOMVP"));
  for (QLineEdit* score : {TXT_Winner_Score_, TXT_Loser_Score_}) score->setFixedWidth(48);
  QGroupBox* champion = Frame(this, "&Champion", {{"Team:", TXT_Winner_}, {"Score:", TXT_Winner_Score_}, {"Coach:", TXT_Coach_}});
  QGroupBox* runnerUp = Frame(this, "&Runner-up", {{"Team:", TXT_Loser_}, {"Score:", TXT_Loser_Score_}});
  QGroupBox* mop = Frame(this, "&MOP", {{"Player:", TXT_MVP_}, {"From:", TXT_MVP_Team_}, {"", NOMVP_}});

  BUT_Ok_ = new QPushButton(QStringLiteral("Add"), this);
  BUT_Ok_->setObjectName(QStringLiteral("BUT_Ok"));
  BUT_Ok_->setDefault(true);
  auto* BUT_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  BUT_Cancel->setObjectName(QStringLiteral("BUT_Cancel"));
  auto* BUT_Help = new QPushButton(QStringLiteral("&Help"), this);
  BUT_Help->setObjectName(QStringLiteral("BUT_Help"));
  auto* BUT_Print = new QPushButton(QStringLiteral("&Print..."), this);
  BUT_Print->setObjectName(QStringLiteral("BUT_Print"));

  auto* top = new QVBoxLayout(this);
  auto* head = new QHBoxLayout;
  head->addWidget(yearLabel);
  head->addWidget(TXT_Year_);
  head->addWidget(Year_List_);
  head->addStretch();
  for (QRadioButton* mode : {IO_Add_, IO_Update_, IO_Delete_}) head->addWidget(mode);
  top->addLayout(head);
  top->addWidget(champion);
  top->addWidget(runnerUp);
  top->addWidget(mop);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BUT_Print);
  buttons->addStretch();
  for (QPushButton* b : {BUT_Ok_, BUT_Cancel, BUT_Help}) buttons->addWidget(b);
  top->addLayout(buttons);
  TXT_Year_->setFixedWidth(60);
  Year_List_->setMinimumWidth(80);

  // toggled fires for the button that goes off as well as for the one that goes on. Reacting to
  // the latter alone runs ModeChosen once per change, when the former button is already off.
  for (QRadioButton* mode : {IO_Add_, IO_Update_, IO_Delete_}) {
    connect(mode, &QRadioButton::toggled, this, [this](bool on) {
      if (on) ModeChosen();
    });
  }
  connect(Year_List_, &QComboBox::currentIndexChanged, this, &History::Year_List_Click);
  // This also fires when code changes the tick, but only on a real change. ClearHistoryFields and
  // ShowHistoryEntry therefore call EnableMop or DisableMop themselves after setChecked.
  connect(NOMVP_, &QCheckBox::toggled, this, [this](bool on) { on ? DisableMop() : EnableMop(); });
  connect(BUT_Ok_, &QPushButton::clicked, this, &History::BUT_Ok_Click);
  connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BUT_Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  connect(BUT_Print, &QPushButton::clicked, this, &History::BUT_Print_Click);
  // finished follows accept and reject alike, so OK, Print, Cancel and the close button end in
  // Unload.
  connect(this, &QDialog::finished, this, &History::Unload);

  // Form_Load.
  core_forms::ApplyFormFontDefaults(this);
  state().HistoryWindowOpen = QStringLiteral("True");
  loading_ = true;
  IO_Add_->setChecked(true);
  Year_List_->hide();
  ClearHistoryFields();
  FillYearList();
  loading_ = false;
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Sets the flag again after Unload, which also covers a window destroyed without having been
// finished.
History::~History() { state().HistoryWindowOpen = QStringLiteral("False"); }

// Call this after construction, which clears the fields, and before exec. With the mode buttons
// hidden the window stays in Add mode, and the year is already the one from the pool's setup.
void History::FillChampion(const QString& winner, const QString& loser) {
  TXT_Winner_->setText(winner);
  TXT_Loser_->setText(loser);
  for (QRadioButton* mode : {IO_Add_, IO_Update_, IO_Delete_}) mode->hide();
}

void History::ClearHistoryFields() {
  TXT_Year_->setText(core::TrimRight(pool::state().Setup.Text(u"Year_Of_Tourney")));
  for (QLineEdit* box : {TXT_Winner_, TXT_Winner_Score_, TXT_Coach_, TXT_Loser_, TXT_Loser_Score_, TXT_MVP_, TXT_MVP_Team_}) {
    box->clear();
  }
  NOMVP_->setChecked(false);
  EnableMop();
}

void History::FillYearList() {
  const reports::HistoryTable& table = reports::historyTable();
  // The constructor calls this with loading_ already true, so the earlier value is put back rather
  // than a plain false.
  const bool wasLoading = loading_;
  loading_ = true;
  Year_List_->clear();
  // Entries count from 1 and the last one is listed first: with three entries, list index 0 shows
  // entry 3 and index 2 shows entry 1. The index is therefore no table place, and the other
  // methods look an entry up by its year text.
  for (int i = table.HistoryCount; i >= 1; --i) Year_List_->addItem(core::TrimRight(table.Entry(i).Field[reports::HIST_YEAR]));
  loading_ = wasLoading;
  if (table.HistoryCount > 0) {
    Year_List_->setCurrentIndex(0);
  } else {
    IO_Update_->setEnabled(false);
    IO_Delete_->setEnabled(false);
  }
}

// Going to Add discards what the fields held. Going to Update or Delete loads the entry of the
// listed year at once, without waiting for a pick from the list.
void History::ModeChosen() {
  if (IO_Add_->isChecked()) {
    BUT_Ok_->setText(QStringLiteral("Add"));
    TXT_Year_->show();
    Year_List_->hide();
    ClearHistoryFields();
    return;
  }
  BUT_Ok_->setText(IO_Update_->isChecked() ? QStringLiteral("Update") : QStringLiteral("Delete"));
  TXT_Year_->hide();
  Year_List_->show();
  core::SetMousePointer(core::POINTER_HOURGLASS);
  ShowHistoryEntry();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void History::Year_List_Click() {
  if (loading_) return;
  const QString year = Year_List_->currentText();
  // A change of index that lands on the same year text does not reload the entry, so edits in the
  // fields survive it.
  if (year == chosenYear_) return;
  chosenYear_ = year;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  ShowHistoryEntry();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// FindHistoryYear gives a place counted from 1, and 0 means no match; the boxes then keep what
// they had. Trailing blanks of the stored fields are cut before they are shown.
void History::ShowHistoryEntry() {
  const bool add = IO_Add_->isChecked();
  const QString year = core::TrimRight(add ? TXT_Year_->text() : Year_List_->currentText());
  const reports::HistoryTable& table = reports::historyTable();
  const int found = reports::FindHistoryYear(table, year);
  if (found == 0) {
    if (!add) core::ShowError(QStringLiteral("No matches found!"));
    return;
  }
  if (add) IO_Update_->setChecked(true);
  const reports::HistoryEntry& e = table.Entry(found);
  TXT_Winner_->setText(core::TrimRight(e.Field[reports::HIST_WINNER]));
  TXT_Coach_->setText(core::TrimRight(e.Field[reports::HIST_COACH]));
  TXT_Loser_->setText(core::TrimRight(e.Field[reports::HIST_LOSER]));
  TXT_Winner_Score_->setText(core::TrimRight(e.Field[reports::HIST_WINNER_SCORE]));
  TXT_Loser_Score_->setText(core::TrimRight(e.Field[reports::HIST_LOSER_SCORE]));
  const QString mop = core::TrimRight(e.Field[reports::HIST_MVP]);
  // A year without an MOP is stored as the marker text kNoMop in the player field, so the tick is
  // derived from that field.
  if (mop == reports::kNoMop) {
    NOMVP_->setChecked(true);
    DisableMop();
  } else {
    NOMVP_->setChecked(false);
    // EnableMop empties both MOP boxes, so it has to run before the two setText calls, or the
    // stored player and team would be wiped.
    EnableMop();
    TXT_MVP_->setText(mop);
    TXT_MVP_Team_->setText(core::TrimRight(e.Field[reports::HIST_MVP_TEAM]));
  }
}

// The marker goes into the player box itself. Validation and saving read disabled boxes like the
// others, so neither has to ask about NOMVP_.
void History::DisableMop() {
  TXT_MVP_->setText(reports::kNoMop);
  TXT_MVP_->setEnabled(false);
  TXT_MVP_Team_->clear();
  TXT_MVP_Team_->setEnabled(false);
}

// Clearing the player box removes the marker. If it stayed and were saved, the entry would come
// back as a year without an MOP.
void History::EnableMop() {
  TXT_MVP_->setEnabled(true);
  TXT_MVP_->clear();
  TXT_MVP_Team_->setEnabled(true);
  TXT_MVP_Team_->clear();
}

bool History::ValidateHistoryEntry() {
  // The boxes must stand in the order of the HIST_ indexes: the texts are passed on by that index,
  // and problem.Field picks the offending box by it.
  QLineEdit* boxes[HIST_FIELDS] = {TXT_Year_, TXT_Winner_, TXT_Coach_, TXT_Loser_, TXT_MVP_, TXT_MVP_Team_,
                                   TXT_Winner_Score_, TXT_Loser_Score_};
  QString texts[HIST_FIELDS];
  for (int f = 0; f < HIST_FIELDS; ++f) texts[f] = boxes[f]->text();
  const reports::HistoryProblem problem = reports::ValidateHistoryEntry(texts);
  if (problem.ok()) return true;
  // BUT_Ok_Click returns at once when validation fails, so the hourglass it set has to be taken
  // back here.
  core::SetMousePointer(core::POINTER_DEFAULT);
  core::ShowMessage(problem.Message, core::MB_ICONINFORMATION, core::kMessageTitle);
  QLineEdit* box = boxes[problem.Field];
  // The year box is hidden outside Add mode and the MOP boxes are disabled when there is no MOP,
  // so the focus moves only to a box that can take it.
  if (box->isVisible() && box->isEnabled()) box->setFocus();
  box->selectAll();
  return false;
}

// The mode and the lookup decide the case: Add with a known year asks before replacing, Add with a
// new year makes a place for it, and Update needs an existing entry. Only the year is trimmed
// here; the other texts are passed on as typed.
void History::SaveHistoryEntry() {
  const bool add = IO_Add_->isChecked();
  const QString year = core::TrimRight(add ? TXT_Year_->text() : Year_List_->currentText());
  reports::HistoryTable& table = reports::historyTable();
  int place = reports::FindHistoryYear(table, year);
  if (add && place > 0) {
    core::feedbackUi().Beep();
    const int answer = core::AskQuestion(QStringLiteral("An entry for ") + year + QStringLiteral(" already exists.\n\nReplace existing entry?"),
                                         core::MB_YESNO | core::MB_ICONQUESTION, QStringLiteral("Existing Entry Found"), 0);
    if (answer != core::IDYES) {
      // Answering no keeps the window and the typed values, so the year can be changed. The
      // missing entry in Update mode leaves stayOpen_ false, and the window closes after the
      // message.
      stayOpen_ = true;
      return;
    }
  } else if (!add && place == 0) {
    core::ShowError(QStringLiteral("No entry was found for ") + year + QStringLiteral("."));
    return;
  } else if (place == 0) {
    place = reports::InsertHistoryPlace(table, year);
  }
  QString texts[HIST_FIELDS];
  texts[reports::HIST_YEAR] = year;
  texts[reports::HIST_WINNER] = TXT_Winner_->text();
  texts[reports::HIST_COACH] = TXT_Coach_->text();
  texts[reports::HIST_LOSER] = TXT_Loser_->text();
  texts[reports::HIST_MVP] = TXT_MVP_->text();
  texts[reports::HIST_MVP_TEAM] = TXT_MVP_Team_->text();
  texts[reports::HIST_WINNER_SCORE] = TXT_Winner_Score_->text();
  texts[reports::HIST_LOSER_SCORE] = TXT_Loser_Score_->text();
  reports::SetHistoryEntry(table, place, texts);
}

void History::DeleteHistoryEntry() {
  const QString year = Year_List_->currentText().trimmed();
  if (!reports::DeleteHistoryYear(reports::historyTable(), year)) {
    core::ShowError(QStringLiteral("No entry was found for ") + year + QStringLiteral("."));
  }
}

void History::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // The answer counts for one click. Without the reset, an earlier no would hold the window open
  // after a later successful save.
  stayOpen_ = false;
  const bool remove = IO_Delete_->isChecked();
  // Deleting needs nothing but the listed year, so the fields are not validated.
  if (!remove && !ValidateHistoryEntry()) return;
  if (remove) {
    DeleteHistoryEntry();
  } else {
    SaveHistoryEntry();
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
  if (!stayOpen_) accept();
}

// Values typed but not confirmed with OK are dropped. The report waits for the caller, which first
// writes the table back.
void History::BUT_Print_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  printRequested_ = true;
  accept();
}

void History::Unload() {
  chosenYear_.clear();
  const bool wasLoading = loading_;
  // Emptying the list moves its index to -1, which would otherwise be handled as a choice of year.
  loading_ = true;
  Year_List_->clear();
  loading_ = wasLoading;
  state().HistoryWindowOpen = QStringLiteral("False");
}

void ShowTournamentHistory(QWidget* mainWindow) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reports::ReadHistoryFile();
  History window(mainWindow);
  window.exec();
  reports::WriteHistoryFile();
  core::SetMousePointer(core::POINTER_DEFAULT);
  if (window.PrintRequested()) RunHistoryReport();
}

// Reading first makes the report start from the file's entries, whatever the table held before.
// Nothing is edited, so nothing is written back.
void PrintTournamentHistory() {
  reports::ReadHistoryFile();
  RunHistoryReport();
}

void AddChampionToHistory(const QString& winner, const QString& loser, QWidget* mainWindow) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reports::ReadHistoryFile();
  History window(mainWindow);
  window.FillChampion(winner, loser);
  window.exec();
  reports::WriteHistoryFile();
  core::SetMousePointer(core::POINTER_DEFAULT);
  if (window.PrintRequested()) RunHistoryReport();
}

}  // namespace ui_entry
