// The wizard's end: the destination folder check, the generation from the controls, the
// Simple page's post, the last page with its reminders and the page address, and the
// command that opens the wizard.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include "bracket/byes.h"
#include "core/feedback.h"
#include "core/state.h"
#include "core/text.h"
#include "online/entrypage.h"
#include "online/state.h"
#include "pool/state.h"
#include "reports/html/webhooks.h"
#include "web/deploy/generate.h"
#include "web/forms/Web.h"
#include "web/forms/frmPackageDeadline.h"

namespace web_forms {
namespace {

QString WebMark(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

}  // namespace

// True means the box names an existing directory. Each refusal goes through Refuse, which also
// sets StayOnPage_ to "Y", and BUT_Next_Click generates and finishes on true alone.
bool Web::validatewebfolderdir() {
  const auto refuse = [this](const QString& message) {
    Refuse(message, TXT_WebFolderDir_);
    return false;
  };
  if (TXT_WebFolderDir_->text().trimmed().isEmpty()) return refuse(QStringLiteral("Folder name is required."));
  // Separators typed at the end go, one at a time; the root folder keeps its own.
  for (QString t = TXT_WebFolderDir_->text().trimmed();
       t.size() > 1 && (t.endsWith(QLatin1Char('\\')) || t.endsWith(QLatin1Char('/')));
       t = TXT_WebFolderDir_->text().trimmed()) {
    // The shortened path goes back into the box, because RunOfControls reads the box again later.
    // "/srv/pool//" becomes "/srv/pool/", then "/srv/pool"; a lone "/" stops at the length test.
    TXT_WebFolderDir_->setText(TXT_WebFolderDir_->text().trimmed().chopped(1));
  }
  const QString folder = TXT_WebFolderDir_->text().trimmed();
  // QDir::exists is true for directories and false for a plain file of that name, so a file falls
  // through to the last refusal.
  if (QDir(folder).exists()) return true;
  // A folder not made yet is no bad name: the manager is told it is missing.
  if (!QFileInfo::exists(folder)) {
    return refuse(QStringLiteral("The folder ") + folder + QStringLiteral(" does not exist.  Create it first, or "
                                                                          "choose a folder that exists."));
  }
  return refuse(QStringLiteral("Not a valid folder name."));
}

// A plain copy of the controls with no side effects, so SetGenerate can use it for the reminder
// text as well. HostedCustomerID is not a control and is added by GenerateWebComponents.
webdeploy::DeployRun Web::RunOfControls() const {
  webdeploy::DeployRun run;
  // IsSimple_ has to be tested first: leaving the first page turns the Simple button into Basic,
  // so the buttons alone would give "B" for a Simple run.
  run.Method = IsSimple_ ? QStringLiteral("S") : RB_WebAdvanced_->isChecked() ? QStringLiteral("A") : QStringLiteral("B");
  run.DestinationFolder = TXT_WebFolderDir_->text();
  run.PageTitle = TXT_EntryTitle_->text();
  run.PoolIdText = TXT_PoolID_->text();
  run.ReceiptByMail = RB_ReceiptModeMail_->isChecked();
  run.DeadlineUsed = RBDeadline_->isChecked();
  run.TeamsFromDatabase = cbTeamsFromDB_->isChecked();
  run.AspScript = RB_ScriptASP_->isChecked();
  run.PerlBin = TXT_PerlBase_->text();
  run.UnixFormat = cbUnix_->isChecked();
  run.ScriptPath = TXT_ScriptPath_->text();
  run.ScriptFile = TXT_ScriptFile_->text();
  run.DataInDatabase = rbDB_->isChecked();
  run.DataPath = TXT_DataPath_->text();
  run.DataFile = TXT_DataFile_->text();
  run.CustomInclude = txtCustomInclude_->text();
  run.SendMail = cbSendMail_->isChecked();
  return run;
}

// Fills the shared entry page state first and then starts the run. PairingsIncomplete is read here
// but not set; ShowDeployViaWeb has done that before the wizard opened.
void Web::GenerateWebComponents() {
  // The entry page settings of this generation, from the controls (not from the pool).
  reports::WebEntryState& e = reports::webEntry();
  const bool advanced = RB_WebAdvanced_->isChecked();
  // The arrays are used from 1 to 5, matching the Info1 to Info5 labels; slot 0 is left alone.
  for (int k = 1; k <= 5; ++k) {
    const auto i = static_cast<size_t>(k);
    e.IncludePlayerInfo[i] = Include_[i]->isChecked();
    e.RequirePlayerInfo[i] = Required_[i]->isChecked();
  }
  e.AllowComments = AllowComments_->isChecked();
  e.UsePlayerList = PlayerList_->isChecked();
  e.AllowNewPlayers = AllowNewPlayers_->isChecked();
  e.AllowResubmit = AllowResubmit_->isChecked();
  e.ShadedInputs = UseShaded_->isChecked();
  // toPlainText separates lines with a bare line feed, so this replacement cannot double a
  // carriage return.
  e.EntryCommentsBefore = TXT_CommentsBefore_->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  e.EntryCommentsAfter = TXT_CommentsAfter_->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  e.EntryRedirectUrl = txtRedirect_->text();
  e.EntryRedirectType = rbImmediateRedirect_->isChecked()   ? QStringLiteral("I")
                        : rbHyperlinkRedirect_->isChecked() ? QStringLiteral("H")
                                                            : QStringLiteral("N");
  e.EntryPassword = TXTEntryPassword_->text().trimmed();
  // currentRow is -1 when no row is selected; that becomes 0, the first format.
  e.EmailImageOption = std::max(0, lbImageOpt_->currentRow());
  e.ReceiptMode = RB_ReceiptModeFile_->isChecked() ? QStringLiteral("F") : QStringLiteral("M");
  e.EmailCopy = CB_PlayerCopy_->isChecked();
  e.ImagePath = TXT_WebImagePath_->text();
  e.EntryStyle = RB_DropDown_->isChecked() ? QStringLiteral("D") : QStringLiteral("P");
  e.IncludePrintButton = cbIncludePrint_->isChecked();
  e.ResetButton = cbIncludeReset_->isChecked();
  e.DeadlinePickerDate = DeadlineDate_->date();
  e.DeadlinePickerTime = DeadlineTime_->time();
  e.ShownDeadlineDate = DeadlineDateText(dtORDate_->date());
  e.ShownDeadlineTime = DeadlineTimeText(dtORTime_->time());
  // Advanced prints the deadline meant for the entry page with the zone from the box, so "PT"
  // there ends the time in " PT". Basic and Simple have those controls hidden and print the server
  // deadline, marked ET as the note on that page says.
  e.DeadlineDate = advanced ? e.ShownDeadlineDate : DeadlineDateText(DeadlineDate_->date());
  e.DeadlineTime = advanced ? e.ShownDeadlineTime + QLatin1Char(' ') + core::TrimRight(cbORTimeZone_->currentText())
                            : DeadlineTimeText(DeadlineTime_->time()) + QStringLiteral(" ET");
  e.UseHoverColor = CB_UseHover_->isChecked();
  e.HoverBold = WebMark(CB_HoverBold_->isChecked());
  e.HoverItalic = WebMark(CB_HoverItalic_->isChecked());
  e.HoverColorIndex = HoverColor_->currentIndex();
  e.HoverColorCustom = HoverCustomColor_;
  e.UseMissingPicks = CB_UseMissingPicks_->isChecked();
  e.MissingPicksColorIndex = MissingPicksColor_->currentIndex();
  e.MissingPicksColorCustom = MissingPicksCustomColor_;
  e.ConnectionString = txt_DSN_->text();
  // The button can be on from the stored settings while its frame is hidden, so it counts only as
  // long as the pairings are incomplete.
  e.PreRegistrationPage = e.PairingsIncomplete && rbPreRegister_->isChecked();

  webdeploy::DeployRun run = RunOfControls();
  run.HostedCustomerID = online::state().HostedCustomerID;
  webdeploy::GenerateWebComponents(run);
}

// Sends the page that GenerateWebComponents has just made, so it must run after it. A failed post
// sets StayOnPage_, which keeps BUT_Next_Click from moving to the last page.
void Web::PostEntryPage() {
  if (!online::PostEntryPage(webdeploy::EntryPagePath(webdeploy::SimpleDir()), TXT_PoolID_->text())) {
    StayOnPage_ = QStringLiteral("Y");
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Web::AskServerTime() { online::AskServerTime(); }

// Prepares the last page, step 7 for Basic and Simple and step 10 for Advanced. Simple has no
// folder to choose, so it gets the page address and its buttons instead.
void Web::SetGenerate() {
  const webdeploy::DeployRun run = RunOfControls();
  FRA_WebFolderDir_->setVisible(!IsSimple_);
  for (QWidget* w : std::initializer_list<QWidget*>{TXT_SimpleURL_, BUT_Copy_, BUT_ViewPage_}) w->setVisible(IsSimple_);
  // Integer division gives 95 pixels for Simple and 239 for the others.
  LAB_Reminder_->setMinimumHeight((IsSimple_ ? 1425 : 3585) / 15);
  if (IsSimple_) TXT_SimpleURL_->setText(online::HostedEntryUrl(TXT_PoolID_->text().trimmed()));
  LAB_Reminder_->setText(webdeploy::ReminderText(run));
}

void ShowDeployViaWeb(QWidget* parent) {
  // Must be set before the wizard is built: the step names, the texts of page 8, the summary and
  // the generation all depend on it. Any status other than "ALL" counts as incomplete.
  reports::webEntry().PairingsIncomplete = bracket::TeamEntryStatus(pool::state()) != QLatin1String("ALL");
  Web wizard(parent);
  wizard.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace web_forms
