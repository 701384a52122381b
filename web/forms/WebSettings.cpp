// The wizard's settings: every control loaded from the open pool's set-up when the window
// opens, stored back when it finishes (with the defaults new pools take), and listed on the
// Confirm Settings page.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTreeWidget>

#include "core/account.h"
#include "core/clock.h"
#include "core/settings.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/html/webhooks.h"
#include "web/forms/Web.h"
#include "web/forms/frmPackageDeadline.h"
#include "web/forms/webwizardtexts.h"
#include "web/scripts/pickscript.h"

namespace web_forms {
namespace {

const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");

// The comparison is exact and untrimmed, so an empty member or a small "y" is off. Passing another
// letter tests the coded members, such as "F" for the receipt mode; an empty member matches none
// of those letters either.
bool WebFlag(const pool::SetupRecord& setup, QStringView member, const char* letter = "Y") {
  return setup.Text(member) == QLatin1String(letter);
}
QString YesNo(bool on) { return on ? kYes : kNo; }

// Comments are stored with CR LF line ends; the boxes hold plain line feeds.
QString StoredComment(const QString& text) { return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")); }
// Expects bare line feeds, as toPlainText delivers them; text that already had CR LF would come
// out with two carriage returns per line.
QString CommentToStore(const QString& text) { return QString(text).replace(QLatin1Char('\n'), QLatin1String("\r\n")); }

// The non-empty lines of a comment, at most three.
QStringList CommentLines(const QString& text) {
  // "Hello\r\n\r\nBye" gives "Hello" and "Bye". A line of blanks is not empty and takes one of the
  // three places; further lines are left out of the list, not out of the comment itself.
  QStringList lines;
  for (const QString& line : QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'))) {
    if (!line.isEmpty() && lines.size() < 3) lines << line;
  }
  return lines;
}

}  // namespace

// Fills the controls page by page from the pool's record and does not change the record. The order
// matters in places: some values fall back on controls loaded just before, and some handlers must
// run before the values that depend on them are set.
void Web::LoadData() {
  const pool::State& pool = pool::state();
  const pool::SetupRecord& setup = pool.Setup;
  MethodSwitching_ = false;
  // Cleared so that leaving the first page with Basic or Simple verifies the account once for this
  // opening of the wizard.
  AccountChecked_ = false;
  const auto text = [&setup](QStringView member) { return setup.Text(member).trimmed(); };

  // Page 0: choosing the option names the steps.
  const QString type = setup.Text(u"WebDeployType");
  (type == QLatin1String("B")   ? RB_WebBasic_
   : type == QLatin1String("S") ? RB_WebSimple_
                                : RB_WebAdvanced_)
      ->setChecked(true);
  // Called directly because setChecked signals a change only, and the button may already have been
  // on. Any type other than "B" or "S", an empty one included, has chosen Advanced above.
  SetStepNames(RB_WebSimple_->isChecked() ? kWebSimple : RB_WebBasic_->isChecked() ? kWebBasic : kWebAdvanced);

  // Page 1.
  if (WebFlag(setup, u"FTPBKHoster")) {
    // A hosted pool does not show its WebPoolID: the box holds "2" for a second chance pool and is
    // empty otherwise. ShowOverviewTexts hides the box for such pools.
    TXT_PoolID_->setText(WebFlag(setup, u"SecondChance") ? QStringLiteral("2") : QString());
  } else {
    // Zero stands for no ID and shows as an empty box; SaveSettings turns an empty box back into
    // zero.
    const int id = setup.Int(u"WebPoolID");
    TXT_PoolID_->setText(id == 0 ? QString() : QString::number(id));
  }
  (WebFlag(setup, u"WebReceiptMode", "F") ? RB_ReceiptModeFile_ : RB_ReceiptModeMail_)->setChecked(true);
  CB_PlayerCopy_->setChecked(WebFlag(setup, u"WebPlayerCopy"));
  // Limits the row to the two formats: a stored 5 selects row 1, a negative number row 0.
  lbImageOpt_->setCurrentRow(std::clamp(setup.Int(u"EmailImageFormat"), 0, 1));
  // The image format concerns the player's copy, so the list follows that box, which therefore has
  // to be loaded first.
  lbImageOpt_->setEnabled(CB_PlayerCopy_->isChecked());
  LAB_AccountEmail_->setText(core::GetAccountUserName().trimmed());

  // Page 2.
  TXT_EntryTitle_->setText(text(u"WebDeployTitle"));
  (WebFlag(setup, u"WebDeployDeadline") ? RBDeadline_ : RBNoDeadline_)->setChecked(true);
  // Called directly so that the handler runs even when setChecked found the button already in that
  // state.
  Deadline_Click();
  // Read once, so that a date and a time that both fall back on the clock belong to the same
  // moment.
  const QDateTime now = core::Now();
  const QDate date = StoredDeadlineDate(core::TrimRight(setup.Text(u"WebDeployDeadlineDate")));
  const QTime time = StoredDeadlineTime(setup.Text(u"WebDeployDeadlineTime"));
  DeadlineDate_->setDate(date.isValid() ? date : now.date());
  // The fallback drops the seconds: 14:37:52 becomes 14:37.
  DeadlineTime_->setTime(time.isValid() ? time : QTime(now.time().hour(), now.time().minute()));
  const QDate shownDate = StoredDeadlineDate(setup.Text(u"WebDeployDeadlineORDate"));
  const QTime shownTime = StoredDeadlineTime(setup.Text(u"WebDeployDeadlineORTime"));
  // An unreadable entry page deadline falls back on the server deadline, date and time separately.
  // It is taken from the two controls above, so they must be set by now.
  dtORDate_->setDate(shownDate.isValid() ? shownDate : DeadlineDate_->date());
  dtORTime_->setTime(shownTime.isValid() ? shownTime : DeadlineTime_->time());
  // Taken from the controls, not from the record, so it includes the fallbacks to the present date
  // and time.
  ServerDeadlineBefore_ = QDateTime(DeadlineDate_->date(), DeadlineTime_->time());
  // Sets the text of the box, not a row, so a stored zone does not have to be in the list.
  cbORTimeZone_->setEditText(core::TrimRight(setup.Text(u"WebDeployDeadlineORTimeZone")));
  txtRedirect_->setText(text(u"WebDeployRedirectURL"));
  // "H" and "I" select their buttons; any other value, an empty one included, means no redirect.
  const QString redirect = setup.Text(u"WebDeployRedirect");
  (redirect == QLatin1String("H")   ? rbHyperlinkRedirect_
   : redirect == QLatin1String("I") ? rbImmediateRedirect_
                                    : rbNoRedirect_)
      ->setChecked(true);

  // Page 3: each Include box before its Required box, whose visibility it sets.
  PlayerIDLAB_->setText(QStringLiteral("ID: ") + text(u"PlayerIDLAB") + QStringLiteral(" (required)"));
  for (int k = 1; k <= 5; ++k) {
    const auto i = static_cast<size_t>(k);
    PlayerInfo_[i]->setText(QStringLiteral("Info%1: ").arg(k) + text(QStringLiteral("PlayerInfo%1LAB").arg(k)));
    Include_[i]->setChecked(WebFlag(setup, QStringLiteral("WebIncludeInfo%1").arg(k)));
    Include_Click(k);
    // Loaded after Include_Click, so the stored mark is what stands in the end, whatever the
    // handler did to this box.
    Required_[i]->setChecked(WebFlag(setup, QStringLiteral("WebRequireInfo%1").arg(k)));
  }
  TXTEntryPassword_->setText(text(u"EntryPassword"));
  AllowComments_->setChecked(WebFlag(setup, u"WebDeployPlayerNotes"));
  PlayerList_->setText(QStringLiteral("Use Drop-Down List For ") + text(u"PlayerIDLAB"));
  PlayerList_->setChecked(WebFlag(setup, u"WebDeployPlayerList"));
  // Runs before the two options that belong to the list are loaded, so their stored values have
  // the last word.
  PlayerList_Click();
  AllowNewPlayers_->setChecked(WebFlag(setup, u"WebDeployAllowNewPlayers"));
  AllowResubmit_->setChecked(WebFlag(setup, u"WebDeployAllowResubmit"));
  UseShaded_->setChecked(WebFlag(setup, u"WebDeployInputBackground"));

  // Page 4.
  TXT_CommentsBefore_->setPlainText(StoredComment(text(u"WebEntryCommentsBefore")));
  TXT_CommentsAfter_->setPlainText(StoredComment(text(u"WebEntryCommentsAfter")));

  // Page 5.
  (WebFlag(setup, u"WebScriptType", "P") ? RB_ScriptPerl_ : RB_ScriptASP_)->setChecked(true);
  // Runs before the Perl path and the Unix box are loaded; the stored values then replace anything
  // the handler may have put there.
  ScriptType_Click();
  TXT_PerlBase_->setText(text(u"WebPerlBin"));
  cbUnix_->setChecked(WebFlag(setup, u"UnixOrDos", "U"));
  TXT_ScriptFile_->setText(text(u"WebScriptFile"));
  TXT_WebImagePath_->setText(text(u"WebImagePath"));

  // Page 6.
  (WebFlag(setup, u"WebDeployDB", "N") ? rbFile_ : rbDB_)->setChecked(true);
  TXT_DataFile_->setText(text(u"WebDataFile"));
  const QString dsn = text(u"WebDeployDSN");
  // Without a stored connection the box offers the contest path. SaveSettings then stores whatever
  // the box shows.
  txt_DSN_->setText(dsn.isEmpty() ? core::ContestPath().trimmed() : dsn);
  // Reading teams from the database needs the connector: without it the box is off and disabled,
  // even when the pool has "Y" stored.
  const bool connector = WebFlag(setup, u"DatabaseConnector");
  cbTeamsFromDB_->setEnabled(connector);
  cbTeamsFromDB_->setChecked(connector && WebFlag(setup, u"WebTeamsFromDB"));
  cbSendMail_->setChecked(WebFlag(setup, u"WebSendMail"));
  txtCustomInclude_->setText(text(u"WebCustomInclude"));

  // Page 7.
  TXT_ScriptPath_->setText(text(u"WebScriptPath"));
  TXT_DataPath_->setText(text(u"WebDataPath"));

  // Page 8.
  (WebFlag(setup, u"WebDeployPickStyle", "P") ? RB_PointClick_ : RB_DropDown_)->setChecked(true);
  cbIncludeReset_->setChecked(WebFlag(setup, u"WebIncludeResetButton"));
  cbIncludePrint_->setChecked(WebFlag(setup, u"WebIncludePrintButton"));
  CB_UseHover_->setChecked(WebFlag(setup, u"WebDeployUserHover"));
  // Keeps the index between 0 and kWebCustomColour, so a damaged or foreign number picks the
  // nearest end. The custom colour is loaded separately, whichever row is chosen.
  HoverColor_->setCurrentIndex(std::clamp(setup.Int(u"WebDeployHoverColor"), 0, kWebCustomColour));
  HoverCustomColor_ = setup.Int(u"WebDeployHoverColorCustom");
  CB_HoverBold_->setChecked(WebFlag(setup, u"WebDeployHoverFontBold"));
  CB_HoverItalic_->setChecked(WebFlag(setup, u"WebDeployHoverFontItalic"));
  CB_UseMissingPicks_->setChecked(WebFlag(setup, u"WebUseMissingPicks"));
  MissingPicksColor_->setCurrentIndex(std::clamp(setup.Int(u"WebMissingPicksColor"), 0, kWebCustomColour));
  MissingPicksCustomColor_ = setup.Int(u"WebMissingPicksColorCustom");
  (WebFlag(setup, u"WebAllowPreRegister") ? rbPreRegister_ : rbNoPreRegister_)->setChecked(true);
  // The same condition by which SetStepNames swaps the two frames of this page, so the texts and
  // the visible choice agree.
  const bool preRegistration = reports::webEntry().PairingsIncomplete;
  lblEntry_->setText(preRegistration
                         ? QStringLiteral("Since there are no pairings yet, you have the option of allowing your players to "
                                          "pre-register for your pool.  This will allow you to start collecting player "
                                          "information before the pairings are announced.")
                         : QStringLiteral("You have the option of selecting between two different Pick Sheet entry styles.  "
                                          "You should evaluate both styles before deciding which method works the best for "
                                          "you."));
  lblEntrySub_->setText(preRegistration ? QStringLiteral("Would you like to allow your players to pre-register?")
                                        : QStringLiteral("Which Pick Sheet entry style would you like to use?"));

  // Page 10.
  TXT_WebFolderDir_->setText(text(u"WebFolderDir"));
  CB_SaveSettings_->setChecked(WebFlag(setup, u"WebSaveSettings"));
  CB_IncludeOnPackage_->setChecked(WebFlag(setup, u"WebDeployIncludeOnPackage"));
}

// Called by Finish, after any generation of the run. With the save box off, the pool keeps its
// former settings and the flag is the one member written; with it on, every setting is stored and
// the defaults for new pools are renewed.
void Web::SaveSettings() {
  SettingsPending_ = false;
  pool::State& pool = pool::state();
  pool::SetupRecord& setup = pool.Setup;
  if (!CB_SaveSettings_->isChecked()) {
    // The old flag has to be read before the next line overwrites it. The pool is marked as
    // changed only if the flag really goes from "Y" to "N".
    if (WebFlag(setup, u"WebSaveSettings")) pool.PoolChanged = kYes;
    setup.SetText(u"WebSaveSettings", kNo);
    return;
  }
  setup.SetText(u"WebSaveSettings", kYes);
  pool.PoolChanged = kYes;
  // Trims each text on its way into the record, matching the trimmed reading in LoadData. Blanks
  // around a password or a title are therefore not kept.
  const auto store = [&setup](QStringView member, const QString& value) { setup.SetText(member, value.trimmed()); };

  // IsSimple_ remembers the choice after the buttons have been switched to Basic. The Simple
  // button itself still counts while the wizard is on its first page.
  store(u"WebDeployType", IsSimple_ || RB_WebSimple_->isChecked() ? QStringLiteral("S")
                          : RB_WebBasic_->isChecked()               ? QStringLiteral("B")
                                                                    : QStringLiteral("A"));
  const QString id = TXT_PoolID_->text().trimmed();
  // toInt gives 0 for text that is no whole number or does not fit an int, such as "99999999999";
  // LoadData shows 0 as an empty box.
  setup.SetInt(u"WebPoolID", id.isEmpty() ? 0 : id.toInt());
  store(u"WebReceiptMode", RB_ReceiptModeFile_->isChecked() ? QStringLiteral("F") : QStringLiteral("M"));
  store(u"WebPlayerCopy", YesNo(CB_PlayerCopy_->isChecked()));
  setup.SetInt(u"EmailImageFormat", std::max(0, lbImageOpt_->currentRow()));
  store(u"WebDeployTitle", TXT_EntryTitle_->text());
  // The import holds entries back by the deadline only from the moment one is turned on.
  const bool deadline = RBDeadline_->isChecked();
  // Both tests compare the new choice with the old one in the record, so they must come before
  // WebDeployDeadline is stored. Going from "N" to "Y" turns the import check on and from "Y" to
  // "N" turns it off; a deadline that stays on leaves the import setting as it was.
  if (deadline && WebFlag(setup, u"WebDeployDeadline", "N")) store(u"WebDeployDeadlineOnImport", kYes);
  if (!deadline && WebFlag(setup, u"WebDeployDeadline")) store(u"WebDeployDeadlineOnImport", kNo);
  store(u"WebDeployDeadline", YesNo(deadline));
  store(u"WebDeployDeadlineDate", DeadlineDateText(DeadlineDate_->date()));
  store(u"WebDeployDeadlineTime", DeadlineTimeText(DeadlineTime_->time()));
  // The entry page deadline is stored for all methods, although Basic and Simple do not show its
  // controls, so it is there when the pool goes back to Advanced.
  store(u"WebDeployDeadlineORDate", DeadlineDateText(dtORDate_->date()));
  store(u"WebDeployDeadlineORTime", DeadlineTimeText(dtORTime_->time()));
  store(u"WebDeployDeadlineORTimeZone", cbORTimeZone_->currentText());
  store(u"WebDeployRedirectURL", txtRedirect_->text());
  store(u"WebDeployRedirect", rbHyperlinkRedirect_->isChecked()   ? QStringLiteral("H")
                              : rbImmediateRedirect_->isChecked() ? QStringLiteral("I")
                                                                  : QStringLiteral("N"));
  for (int k = 1; k <= 5; ++k) {
    store(QStringLiteral("WebIncludeInfo%1").arg(k), YesNo(Include_[static_cast<size_t>(k)]->isChecked()));
  }
  for (int k = 1; k <= 5; ++k) {
    store(QStringLiteral("WebRequireInfo%1").arg(k), YesNo(Required_[static_cast<size_t>(k)]->isChecked()));
  }
  store(u"EntryPassword", TXTEntryPassword_->text());
  store(u"WebDeployPlayerNotes", YesNo(AllowComments_->isChecked()));
  store(u"WebDeployPlayerList", YesNo(PlayerList_->isChecked()));
  store(u"WebDeployAllowNewPlayers", YesNo(AllowNewPlayers_->isChecked()));
  store(u"WebDeployAllowResubmit", YesNo(AllowResubmit_->isChecked()));
  store(u"WebDeployInputBackground", YesNo(UseShaded_->isChecked()));
  // The line ends are converted first and the whole is trimmed afterwards, so blank lines at
  // either end disappear while those inside stay.
  store(u"WebEntryCommentsBefore", CommentToStore(TXT_CommentsBefore_->toPlainText()));
  store(u"WebEntryCommentsAfter", CommentToStore(TXT_CommentsAfter_->toPlainText()));
  store(u"WebScriptType", RB_ScriptPerl_->isChecked() ? QStringLiteral("P") : QStringLiteral("A"));
  store(u"WebPerlBin", TXT_PerlBase_->text());
  // LoadData ticks the Unix box for "U" alone, so "D" reads back as off.
  store(u"UnixOrDos", cbUnix_->isChecked() ? QStringLiteral("U") : QStringLiteral("D"));
  store(u"WebScriptFile", TXT_ScriptFile_->text());
  store(u"WebImagePath", TXT_WebImagePath_->text());
  // "N" means a data file. LoadData takes any other value as the database, so an empty member
  // comes up as database too.
  store(u"WebDeployDB", rbFile_->isChecked() ? kNo : kYes);
  store(u"WebDataFile", TXT_DataFile_->text());
  store(u"WebDeployDSN", txt_DSN_->text());
  store(u"WebTeamsFromDB", YesNo(cbTeamsFromDB_->isChecked()));
  store(u"WebSendMail", YesNo(cbSendMail_->isChecked()));
  store(u"WebCustomInclude", txtCustomInclude_->text());
  store(u"WebScriptPath", TXT_ScriptPath_->text());
  store(u"WebDataPath", TXT_DataPath_->text());
  store(u"WebDeployPickStyle", RB_PointClick_->isChecked() ? QStringLiteral("P") : QStringLiteral("D"));
  store(u"WebIncludeResetButton", YesNo(cbIncludeReset_->isChecked()));
  store(u"WebIncludePrintButton", YesNo(cbIncludePrint_->isChecked()));
  store(u"WebDeployUserHover", YesNo(CB_UseHover_->isChecked()));
  // The row and the custom colour are stored side by side, so choosing a listed colour does not
  // lose the custom one.
  setup.SetInt(u"WebDeployHoverColor", HoverColor_->currentIndex());
  setup.SetInt(u"WebDeployHoverColorCustom", HoverCustomColor_);
  store(u"WebDeployHoverFontBold", YesNo(CB_HoverBold_->isChecked()));
  store(u"WebDeployHoverFontItalic", YesNo(CB_HoverItalic_->isChecked()));
  store(u"WebUseMissingPicks", YesNo(CB_UseMissingPicks_->isChecked()));
  setup.SetInt(u"WebMissingPicksColor", MissingPicksColor_->currentIndex());
  setup.SetInt(u"WebMissingPicksColorCustom", MissingPicksCustomColor_);
  store(u"WebAllowPreRegister", YesNo(rbPreRegister_->isChecked()));
  store(u"WebFolderDir", TXT_WebFolderDir_->text());
  store(u"WebDeployIncludeOnPackage", YesNo(CB_IncludeOnPackage_->isChecked()));
  // Set by every full save, whether or not the package option itself is ticked.
  store(u"WebDeployIncludeOnPackageReady", kYes);

  // The defaults new pools take.
  const struct {
    // The member of the pool's record that the default is copied from.
    const char16_t* member;
    // The key of the program setting that receives it.
    const char* setting;
    // The longest text kept, in characters; 0 means no limit.
    int width;
  } kDefaults[] = {
      {u"WebScriptType", "Web Script Type", 0}, {u"WebPerlBin", "Web Perl Bin", 50},
      {u"WebScriptPath", "Web Script Path", 0}, {u"WebDataPath", "Web Data Path", 0},
      {u"WebScriptFile", "Web Script File", 25}, {u"WebDataFile", "Web Data File", 25},
      {u"WebImagePath", "Web Image Path", 0},   {u"WebCustomInclude", "Web Custom Include", 50},
      {u"WebSendMail", "Web Send Mail", 0},
  };
  for (const auto& d : kDefaults) {
    // Read back from the record, not from the controls, so this loop has to follow the stores
    // above.
    const QString value = setup.Text(d.member).trimmed();
    // A file name of 30 characters is cut to its first 25 here. The cut affects the program
    // setting alone; the pool's member is not touched.
    core::AppSettings().SetValue(QString::fromLatin1(d.setting), d.width > 0 ? value.left(d.width) : value);
  }
}

// Rebuilds the list from the controls as they stand, so changes made after going Back show up.
// Only the labels of the player fields come from the pool. EnterStep calls it at step 6 for Basic
// and Simple and at step 9 for Advanced.
void Web::SetSummary() {
  const pool::SetupRecord& setup = pool::state().Setup;
  // Removes and deletes the rows of an earlier visit; otherwise each return to the page would add
  // the whole list again.
  LB_Summary_->clear();
  LB_Summary_->setColumnCount(1);
  LB_Summary_->setHeaderLabels({QStringLiteral("Summary")});
  // Integer division makes this 666 pixels.
  LB_Summary_->setColumnWidth(0, 10000 / 15);
  // The item is handed to the tree by its constructor, so the tree owns it and no delete is
  // needed.
  const auto row = [this](const QString& text) { new QTreeWidgetItem(LB_Summary_, QStringList{text}); };
  const bool advanced = RB_WebAdvanced_->isChecked();

  row(QStringLiteral("Web Deploy Type"));
  // IsSimple_ comes first because the Basic button is the one checked during a Simple run.
  row(IsSimple_ ? QStringLiteral("  Simple") : advanced ? QStringLiteral("  Advanced") : QStringLiteral("  Basic"));
  row(QString());
  row(QStringLiteral("Player Information"));
  // The player ID has no boxes of its own: it is part of each entry page and is listed as required
  // without a test.
  row(QStringLiteral("  ") + setup.Text(u"PlayerIDLAB").trimmed() + QStringLiteral(" (Included/Required)"));
  for (int k = 1; k <= 5; ++k) {
    const auto i = static_cast<size_t>(k);
    const QString label = setup.Text(QStringLiteral("PlayerInfo%1LAB").arg(k)).trimmed();
    // Include decides first: a field that is not included is listed as such even if its Required
    // box is still ticked.
    row(QStringLiteral("  ") + label +
        (!Include_[i]->isChecked()    ? QStringLiteral(" (Not Included)")
         : Required_[i]->isChecked() ? QStringLiteral(" (Included/Required)")
                                     : QStringLiteral(" (Included/Not Required)")));
  }
  const QString password = TXTEntryPassword_->text().trimmed();
  // Shown trimmed, which is also how GenerateWebComponents passes it on, so a password of blanks
  // counts as none.
  row(password.isEmpty() ? QStringLiteral("  No Pool Password") : QStringLiteral("  Pool Password: ") + password);
  if (!RBDeadline_->isChecked()) {
    row(QStringLiteral("  No Entry Deadline"));
  } else {
    // Both deadlines in the one text form the pool stores them in.
    const auto when = [](const QDateEdit* date, const QTimeEdit* time) {
      return DeadlineDateText(date->date()) + QStringLiteral(" at ") + DeadlineTimeText(time->time());
    };
    // Advanced can show players another time than the one the server goes by, so both are listed,
    // the second with its zone. The other methods have a single deadline.
    if (advanced) {
      row(QStringLiteral("  Entry Deadline (Server) Is ") + when(DeadlineDate_, DeadlineTime_));
      row(QStringLiteral("  Entry Deadline (Entry Page) Is ") + when(dtORDate_, dtORTime_) + QStringLiteral(" ") +
          core::TrimRight(cbORTimeZone_->currentText()));
    } else {
      row(QStringLiteral("  Entry Deadline Is ") + when(DeadlineDate_, DeadlineTime_));
    }
  }
  // With complete pairings the pre-registration choice has no effect on the generation, so it gets
  // no row.
  if (reports::webEntry().PairingsIncomplete) {
    row(rbPreRegister_->isChecked() ? QStringLiteral("  Pre-Registration Mode") : QStringLiteral("  Generic Entry Page"));
  }
  row(AllowComments_->isChecked() ? QStringLiteral("  Comments Allowed") : QStringLiteral("  Comments Not Allowed"));
  // New players and resubmitting are listed as details of the drop-down list and are left out when
  // the list is not used.
  if (PlayerList_->isChecked()) {
    row(QStringLiteral("  Use Drop-Down List"));
    row(AllowNewPlayers_->isChecked() ? QStringLiteral("    New Players Allowed") : QStringLiteral("    New Players Not Allowed"));
    row(AllowResubmit_->isChecked() ? QStringLiteral("    Resubmit Allowed") : QStringLiteral("    Resubmit Not Allowed"));
  }
  row(UseShaded_->isChecked() ? QStringLiteral("  Use Shaded Input Background")
                              : QStringLiteral("  Do No Used Shaded Input Background"));
  row(QString());
  row(QStringLiteral("Additional Comments"));
  const auto comment = [&row](const QString& heading, const QString& text) {
    row(heading);
    // Trimmed first, so a comment made only of blanks and line ends yields no lines and is
    // reported as not given.
    const QStringList lines = CommentLines(text.trimmed());
    if (lines.isEmpty()) row(QStringLiteral("  None given."));
    for (const QString& line : lines) row(QStringLiteral("  ") + line);
  };
  comment(QStringLiteral(" Before Entering Picks"), TXT_CommentsBefore_->toPlainText());
  comment(QStringLiteral(" After Entering Picks"), TXT_CommentsAfter_->toPlainText());
  // Basic and Simple end here: the script, data, include and mail settings below belong to pages
  // that only Advanced shows.
  if (!advanced) return;

  row(QString());
  row(QStringLiteral("Web Script"));
  // The + binds tighter than the ?: choice, so the Perl path and the Unix note belong to the Perl
  // branch; an ASP row has neither.
  row(RB_ScriptASP_->isChecked() ? QStringLiteral("  ASP Script")
                                 : QStringLiteral("  Perl Script") + QStringLiteral("  ") + TXT_PerlBase_->text().trimmed() +
                                       (cbUnix_->isChecked() ? QStringLiteral("  Unix Format") : QString()));
  row(QStringLiteral("  ") + webscripts::JoinServerPath(TXT_ScriptPath_->text(), TXT_ScriptFile_->text()));
  row(QString());
  // Again the whole joined text hangs on the choice: the heading and its path or connection form
  // one row.
  row(rbFile_->isChecked() ? QStringLiteral("Data File") + QStringLiteral("  ") + webscripts::JoinServerPath(TXT_DataPath_->text(), TXT_DataFile_->text())
                           : QStringLiteral("Database") + QStringLiteral("  ") + txt_DSN_->text().trimmed());
  // Trimmed for the test alone; the row shows the include exactly as typed.
  const QString include = txtCustomInclude_->text();
  if (!include.trimmed().isEmpty()) {
    row(QString());
    row(QStringLiteral("Custom Include"));
    row(QStringLiteral("  ") + include);
  }
  row(QString());
  row(QStringLiteral("Send Mail"));
  row(cbSendMail_->isChecked() ? QStringLiteral("  On") : QStringLiteral("  Off"));
  row(QString());
  row(QStringLiteral("Teams From DB"));
  row(cbTeamsFromDB_->isChecked() ? QStringLiteral("  On") : QStringLiteral("  Off"));
}

}  // namespace web_forms
