// The Deploy via Web wizard's settings: what a new pool opens with, every member loaded and
// stored again, "Save Settings?" unchecked, the deadline's import flag, the defaults for new
// pools, the mail settings dialog and their restore, and the Confirm Settings list.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QTimer>

#include "core/feedback.h"
#include "tests/support/modaldialogs.h"
#include "web/forms/frmWebMail.h"
#include "web/forms/tests/deploywebfixture.h"

namespace deployweb_test {
namespace {

// Every member the wizard stores, with a value unlike a new pool's.
const struct Member {
  // The member's name in the set-up record, in UTF-16 as the record's lookups take it.
  const char16_t* name;
  // The value as text, in the form the wizard writes back: dates without leading zeros, times with
  // seconds, numbers in decimal. The custom hover colour 1193046, for example, is 0x123456.
  const char* value;
} kMembers[] = {
    {u"WebDeployType", "A"},
    {u"WebPoolID", "77"},
    {u"WebReceiptMode", "M"},
    {u"WebPlayerCopy", "Y"},
    {u"EmailImageFormat", "1"},
    {u"WebDeployTitle", "OFFICE PICKS"},
    {u"WebDeployDeadline", "Y"},
    {u"WebDeployDeadlineDate", "3/20/2013"},
    {u"WebDeployDeadlineTime", "7:30:00 PM"},
    {u"WebDeployDeadlineORDate", "3/21/2013"},
    {u"WebDeployDeadlineORTime", "8:15:00 AM"},
    {u"WebDeployDeadlineORTimeZone", "PT"},
    {u"WebDeployRedirectURL", "http://office.example/thanks"},
    {u"WebDeployRedirect", "H"},
    {u"WebIncludeInfo1", "Y"},
    {u"WebIncludeInfo3", "Y"},
    {u"WebRequireInfo3", "Y"},
    {u"EntryPassword", "Secret9"},
    {u"WebDeployPlayerNotes", "N"},
    {u"WebDeployPlayerList", "Y"},
    {u"WebDeployAllowNewPlayers", "N"},
    {u"WebDeployAllowResubmit", "Y"},
    {u"WebDeployInputBackground", "N"},
    {u"WebEntryCommentsBefore", "Line one\r\nLine two"},
    {u"WebEntryCommentsAfter", "Thanks"},
    {u"WebScriptType", "P"},
    {u"WebPerlBin", "#!/usr/local/bin/perl"},
    {u"UnixOrDos", "U"},
    {u"WebScriptFile", "entry.pl"},
    {u"WebImagePath", "/pool/"},
    {u"WebDeployDB", "Y"},
    {u"WebDataFile", "office.bkw"},
    {u"WebDeployDSN", "DSN=office"},
    {u"WebTeamsFromDB", "Y"},
    {u"WebSendMail", "Y"},
    {u"WebCustomInclude", "require \"mine.pl\";"},
    {u"WebScriptPath", "/cgi-bin/"},
    {u"WebDataPath", "/data/"},
    {u"WebDeployPickStyle", "P"},
    {u"WebIncludeResetButton", "N"},
    {u"WebIncludePrintButton", "N"},
    {u"WebDeployUserHover", "N"},
    {u"WebDeployHoverColor", "20"},
    {u"WebDeployHoverColorCustom", "1193046"},
    {u"WebDeployHoverFontBold", "N"},
    {u"WebDeployHoverFontItalic", "Y"},
    {u"WebUseMissingPicks", "N"},
    {u"WebMissingPicksColor", "4"},
    {u"WebMissingPicksColorCustom", "255"},
    {u"WebAllowPreRegister", "N"},
    {u"WebFolderDir", "/srv/www/pool"},
    {u"WebDeployIncludeOnPackage", "N"},
};

// Trims the member, so blanks round a stored text do not matter to a comparison.
QString Stored(QStringView member) { return pool::state().Setup.Text(member).trimmed(); }
// Gives any member as text, so that one table of strings can check them all. A number is read as
// an integer and written in decimal; a text, or a name the layout does not know, goes through
// Stored.
QString Value(const char16_t* member) {
  const pool::Field* f = pool::state().Setup.Layout().Find(member);
  return f && f->Kind != pool::FieldKind::Text ? QString::number(pool::state().Setup.Int(member)) : Stored(member);
}

}  // namespace

TEST_F(DeployWebTest, ANewPoolOpensWithTheNewPoolChoices) {
  auto w = Open();
  testsupport::Screenshot(w.get(), QStringLiteral("Web_NewPool"));
  EXPECT_TRUE(ControlAs<QRadioButton>(w.get(), QStringLiteral("RB_WebBasic"))->isChecked());
  EXPECT_TRUE(ControlAs<QRadioButton>(w.get(), QStringLiteral("RB_ReceiptModeFile"))->isChecked());
  // These boxes start checked in a new pool. The list leads with the boxes' names, so a failure
  // prints which one was not.
  for (const char* box : {"AllowComments", "AllowNewPlayers", "UseShaded", "CB_UseHover", "CB_HoverBold", "CB_SaveSettings",
                          "CB_IncludeOnPackage", "CB_UseMissingPicks"}) {
    EXPECT_TRUE(ControlAs<QCheckBox>(w.get(), QString::fromLatin1(box))->isChecked()) << box;
  }
  EXPECT_EQ(ControlAs<QComboBox>(w.get(), QStringLiteral("HoverColor"))->currentText(), QStringLiteral("Black"));
  EXPECT_EQ(ControlAs<QComboBox>(w.get(), QStringLiteral("MissingPicksColor"))->currentText(), QStringLiteral("Red"));
  EXPECT_EQ(Text(*w, "TXT_EntryTitle"), QStringLiteral("ENTER YOUR PICKS"));
  EXPECT_EQ(Text(*w, "TXT_PoolID"), QString());
  // Empty deadlines load now, and the shown-on-page pickers the same.
  EXPECT_EQ(ControlAs<QDateEdit>(w.get(), QStringLiteral("DeadlineDate"))->date(), QDate(2013, 3, 14));
  // Equality with QTime(12, 34) also needs the seconds to be zero, so the current time is loaded
  // to the whole minute.
  EXPECT_EQ(ControlAs<QTimeEdit>(w.get(), QStringLiteral("DeadlineTime"))->time(), QTime(12, 34));
  EXPECT_EQ(ControlAs<QDateEdit>(w.get(), QStringLiteral("dtORDate"))->date(), QDate(2013, 3, 14));
  EXPECT_EQ(ControlAs<QTimeEdit>(w.get(), QStringLiteral("dtORTime"))->time(), QTime(12, 34));
  // The captions are built from the pool's own labels, hence the expected texts are put together
  // from the record instead of being spelled out.
  EXPECT_EQ(Text(*w, "PlayerIDLAB"), QStringLiteral("ID: ") + Stored(u"PlayerIDLAB") + QStringLiteral(" (required)"));
  EXPECT_EQ(Text(*w, "PlayerInfo1"), QStringLiteral("Info1: ") + Stored(u"PlayerInfo1LAB"));
  EXPECT_EQ(Text(*w, "PlayerList"), QStringLiteral("Use Drop-Down List For ") + Stored(u"PlayerIDLAB"));
  EXPECT_FALSE(testsupport::Control(w.get(), QStringLiteral("cbTeamsFromDB"))->isEnabled());
  // Settings count as pending from the moment the wizard opens, before anything is touched, and
  // until they are saved.
  EXPECT_TRUE(w->SettingsPending());
}

TEST_F(DeployWebTest, EveryMemberIsLoadedAndStoredAgain) {
  // Set before the wizard opens, because WebTeamsFromDB is among the members to come back as "Y"
  // and its box is disabled in the new pool test, which does not set this flag.
  SetupRec().SetText(u"DatabaseConnector", QStringLiteral("Y"));
  // SetValue reports whether the record took the value. Stopping here keeps a value that was not
  // taken from looking like a fault of the wizard.
  for (const Member& m : kMembers) ASSERT_TRUE(SetupRec().SetValue(m.name, QString::fromLatin1(m.value))) << m.value;
  auto w = Open();
  EXPECT_TRUE(ControlAs<QRadioButton>(w.get(), QStringLiteral("RB_WebAdvanced"))->isChecked());
  // The record keeps CR LF between lines and the text box LF alone. The check after saving expects
  // CR LF again, so the change is made in both directions.
  EXPECT_EQ(ControlAs<QPlainTextEdit>(w.get(), QStringLiteral("TXT_CommentsBefore"))->toPlainText(),
            QStringLiteral("Line one\nLine two"));
  // What the wizard stores comes from its controls: a fresh set-up record gets every value.
  const pool::SetupRecord loaded = SetupRec();
  pool::State fresh;
  bracket::NewPoolDefaults(bracket::kPoolManagerCaller, fresh);
  // The record is swapped while the wizard is open. A member that saving passes over now shows the
  // new pool's value, not the one loaded before, and so fails the comparison.
  SetupRec() = fresh.Setup;
  SetupRec().SetText(u"WebDeployDeadline", QStringLiteral("Y"));
  w->SaveSettings();
  EXPECT_FALSE(w->SettingsPending());
  for (const Member& m : kMembers) {
    SCOPED_TRACE(QString::fromUtf16(m.name).toStdString());
    EXPECT_EQ(Value(m.name), QString::fromLatin1(m.value));
  }
  // The table turns on Info1 and Info3; the other three must be stored as a plain "N" and not left
  // blank.
  for (int k : {2, 4, 5}) EXPECT_EQ(Stored(QStringLiteral("WebIncludeInfo%1").arg(k)), QStringLiteral("N"));
  // The save box was left checked, so the choice itself is stored along with the rest and the pool
  // is marked as changed.
  EXPECT_EQ(Stored(u"WebSaveSettings"), QStringLiteral("Y"));
  EXPECT_EQ(Stored(u"WebDeployIncludeOnPackageReady"), QStringLiteral("Y"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
}

// Compares the record's whole byte image before and after saving, so a change to any member other
// than the save choice is caught without naming it.
TEST_F(DeployWebTest, SaveSettingsUncheckedStoresOnlyThatChoice) {
  // Both earlier values are tried, since the pool counts as changed only where the choice really
  // differs from the stored one.
  for (const char* was : {"Y", "N"}) {
    SCOPED_TRACE(was);
    SetupRec().SetText(u"WebSaveSettings", QString::fromLatin1(was));
    pool::state().PoolChanged = "N";
    auto w = Open();
    Type(*w, "TXT_EntryTitle", QStringLiteral("CHANGED"));
    Choose(*w, "RB_WebAdvanced");
    Check(*w, "CB_SaveSettings", false);
    // Taken after the controls were changed and just before saving. The title and the method now
    // differ from the record, so saving has something it must leave out.
    const QByteArray before = SetupRec().Image();
    const QString settingsBefore = core::AppSettings().Value(QStringLiteral("Web Script File"));
    w->SaveSettings();
    QByteArray after = SetupRec().Image();
    // The layout gives the position of the choice's one byte in the image.
    const int at = SetupRec().Layout().OffsetOf(*SetupRec().Layout().Find(u"WebSaveSettings"));
    EXPECT_EQ(after[at], 'N');
    // Puts the old byte back, after which the two images must be equal. That leaves the save
    // choice as the single difference allowed.
    after[at] = before[at];
    EXPECT_EQ(after, before);
    // From "Y" to "N" is a change, so PoolChanged becomes "Y"; from "N" to "N" is none and it
    // stays "N". The expected mark is therefore the same letter as the earlier choice.
    EXPECT_EQ(pool::state().PoolChanged, QString::fromLatin1(was));
    EXPECT_EQ(core::AppSettings().Value(QStringLiteral("Web Script File")), settingsBefore);
  }
}

// The import check follows a change of the deadline, not its state. A deadline left on with the
// check at "N" keeps "N", while one turned on takes it from "N" to "Y".
TEST_F(DeployWebTest, TurningTheDeadlineOnOrOffSetsTheImportCheck) {
  const struct {
    const char* name;
    // The deadline flag in the pool before the wizard opens; the next column is the choice then
    // made in it, and the two together decide whether anything was turned.
    const char* stored;
    bool on;
    const char* onImportBefore;
    const char* onImportAfter;
  } kCases[] = {
      {"turned on", "N", true, "N", "Y"},
      {"turned off", "Y", false, "Y", "N"},
      {"left on", "Y", true, "N", "N"},
      {"left off", "N", false, "Y", "Y"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    SetupRec().SetText(u"WebDeployDeadline", QString::fromLatin1(c.stored));
    // Set to the opposite of what a turn would give, so a check that is written when it should not
    // be, or not written when it should, shows up.
    SetupRec().SetText(u"WebDeployDeadlineOnImport", QString::fromLatin1(c.onImportBefore));
    auto w = Open();
    Choose(*w, c.on ? "RBDeadline" : "RBNoDeadline");
    w->SaveSettings();
    EXPECT_EQ(Stored(u"WebDeployDeadlineOnImport"), QString::fromLatin1(c.onImportAfter));
    EXPECT_EQ(Stored(u"WebDeployDeadline"), c.on ? QStringLiteral("Y") : QStringLiteral("N"));
  }
}

// Moves the server's deadline and watches the one shown on the page. Date and time are followed
// separately, so setting one apart leaves the other still moving with the server's.
TEST_F(DeployWebTest, TheShownDeadlineFollowsTheServersUnlessSetApart) {
  SetupRec().SetText(u"WebDeployType", QStringLiteral("A"));
  SetupRec().SetText(u"WebDeployDeadline", QStringLiteral("Y"));
  SetupRec().SetText(u"WebDeployDeadlineDate", QStringLiteral("3/20/2013"));
  // Stored without seconds, and no shown deadline is stored at all, so the shown pickers begin
  // together with the server's.
  SetupRec().SetText(u"WebDeployDeadlineTime", QStringLiteral("2:54 PM"));
  SetupRec().SetText(u"WebDeployDeadlineORTimeZone", QStringLiteral("ET"));
  auto w = Open();
  auto* serverDate = ControlAs<QDateEdit>(w.get(), QStringLiteral("DeadlineDate"));
  auto* serverTime = ControlAs<QTimeEdit>(w.get(), QStringLiteral("DeadlineTime"));
  auto* shownDate = ControlAs<QDateEdit>(w.get(), QStringLiteral("dtORDate"));
  auto* shownTime = ControlAs<QTimeEdit>(w.get(), QStringLiteral("dtORTime"));
  // Rebuilds the summary at each call and keeps the deadline rows, so the rows reflect the pickers
  // as they stand at that moment.
  const auto deadlineRows = [&] {
    w->SetSummary();
    QStringList rows;
    for (const QString& row : SummaryRows(*w)) {
      if (row.contains(QStringLiteral("Entry Deadline"))) rows << row;
    }
    return rows;
  };
  // Moved together, in one format.
  serverTime->setTime(QTime(22, 54));
  serverDate->setDate(QDate(2013, 3, 21));
  EXPECT_EQ(shownTime->time(), QTime(22, 54));
  EXPECT_EQ(shownDate->date(), QDate(2013, 3, 21));
  // The time zone belongs to the row for the page and is absent from the server's.
  EXPECT_EQ(deadlineRows(), QStringList({"  Entry Deadline (Server) Is 3/21/2013 at 10:54:00 PM",
                                         "  Entry Deadline (Entry Page) Is 3/21/2013 at 10:54:00 PM ET"}));
  // Set apart by the manager (the page shows another zone's time): it stays where he put it.
  shownTime->setTime(QTime(19, 54));
  // The server moves to 23:00 while the shown time stays at 19:54. The date was not touched by
  // hand, so it goes on to 3/22 with the server's.
  serverTime->setTime(QTime(23, 0));
  serverDate->setDate(QDate(2013, 3, 22));
  EXPECT_EQ(shownTime->time(), QTime(19, 54));
  EXPECT_EQ(shownDate->date(), QDate(2013, 3, 22)) << "the date was not set apart";
  // Without this box checked, saving would store nothing but the choice itself and the deadlines
  // below would be missing.
  Check(*w, "CB_SaveSettings", true);
  w->SaveSettings();
  EXPECT_EQ(Stored(u"WebDeployDeadlineTime"), QStringLiteral("11:00:00 PM"));
  EXPECT_EQ(Stored(u"WebDeployDeadlineORDate"), QStringLiteral("3/22/2013"));
  EXPECT_EQ(Stored(u"WebDeployDeadlineORTime"), QStringLiteral("7:54:00 PM"));

  // A shown deadline the pool keeps apart stays apart when the wizard opens again.
  auto again = Open();
  // The pool now holds 11:00 PM for the server and 7:54 PM for the page. They differ, so the new
  // wizard treats the shown time as set apart, and moving the server's to 21:00 leaves it at
  // 19:54.
  ControlAs<QTimeEdit>(again.get(), QStringLiteral("DeadlineTime"))->setTime(QTime(21, 0));
  EXPECT_EQ(ControlAs<QTimeEdit>(again.get(), QStringLiteral("dtORTime"))->time(), QTime(19, 54));
}

// Saving writes nine values to the application settings as well as to the pool, where later pools
// take them as defaults. Those texts are cut to 50 characters in the settings.
TEST_F(DeployWebTest, StoringCopiesTheNineDefaultsForNewPools) {
  auto w = Open();
  Choose(*w, "RB_ScriptPerl");
  // Seven characters and 60 more make 67, longer than a setting keeps, so the stored default must
  // be the first 50.
  Type(*w, "TXT_PerlBase", QStringLiteral("#!/opt/") + QString(60, QLatin1Char('p')));
  Type(*w, "TXT_ScriptPath", QStringLiteral("/cgi-bin/"));
  Type(*w, "TXT_DataPath", QStringLiteral("/data/"));
  Type(*w, "TXT_ScriptFile", QStringLiteral("entry.pl"));
  Type(*w, "TXT_DataFile", QStringLiteral("pool.bkw"));
  Type(*w, "TXT_WebImagePath", QStringLiteral("/img/"));
  // Nine characters, 80 and two make 91. The setting keeps the first 50, which are the nine and 41
  // of the x's, and the closing quote is lost from it.
  Type(*w, "txtCustomInclude", QStringLiteral("require \"") + QString(80, QLatin1Char('x')) + QStringLiteral("\";"));
  Check(*w, "cbSendMail", true);
  w->SaveSettings();
  const struct {
    const char* setting;
    QString value;
  } kCases[] = {
      {"Web Script Type", QStringLiteral("P")},
      {"Web Perl Bin", (QStringLiteral("#!/opt/") + QString(60, QLatin1Char('p'))).left(50)},
      {"Web Script Path", QStringLiteral("/cgi-bin/")},
      {"Web Data Path", QStringLiteral("/data/")},
      {"Web Script File", QStringLiteral("entry.pl")},
      {"Web Data File", QStringLiteral("pool.bkw")},
      {"Web Image Path", QStringLiteral("/img/")},
      {"Web Custom Include", (QStringLiteral("require \"") + QString(80, QLatin1Char('x'))).left(50)},
      {"Web Send Mail", QStringLiteral("Y")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.setting);
    EXPECT_EQ(core::AppSettings().Value(QString::fromLatin1(c.setting)), c.value);
  }
  // The cut applies to the default alone: the pool's own record still holds all 91 characters.
  EXPECT_EQ(Stored(u"WebCustomInclude").size(), 91);
}

// ---- the mail settings ----

TEST_F(DeployWebTest, TheMailDialogLoadsStoresAndMarksThePoolChangedOnOk) {
  // Stored before the dialog is built, so that it has one value to load which is not a new pool's.
  SetupRec().SetText(u"WebMailCC", QStringLiteral("boss@office.example"));
  {
    // The first dialog lives in a block of its own and is gone before the second one loads the
    // record.
    web_forms::frmWebMail dialog;
    dialog.show();
    testsupport::Screenshot(&dialog, QStringLiteral("frmWebMail"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Advanced Web Mail Settings"));
    EXPECT_EQ(testsupport::FixedWindowFault(&dialog), QString());
    // Apart from the CC address set above, these are the values a new pool comes with, and the
    // three unset texts show as empty boxes.
    const struct {
      const char* box;
      const char* shown;
    } kShown[] = {{"TXTFileName", ""},        {"TXTCC", "boss@office.example"}, {"TXTBCC", ""},
                  {"TXTSendUsing", "2"},      {"TXTSMTPServer", "YourSMTPHost"}, {"TXTPort", "25"},
                  {"TXTPath", "/bin/sendmail"}, {"TXTOptions", "-t"}};
    for (const auto& s : kShown) EXPECT_EQ(ControlAs<QLineEdit>(&dialog, QString::fromLatin1(s.box))->text(), QString::fromLatin1(s.shown)) << s.box;
    EXPECT_FALSE(ControlAs<QCheckBox>(&dialog, QStringLiteral("cbCDORemote"))->isChecked());
    // The click is made while the dialog runs modally, so OK closes it the way a user would.
    testsupport::DriveModal(&dialog, [&] { Click(&dialog, QStringLiteral("BUT_Ok")); });
  }
  // OK marks the pool as changed even though no box was edited.
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
  EXPECT_EQ(Stored(u"WebMailCC"), QStringLiteral("boss@office.example"));

  // Reset so that a mark left by the first dialog's OK cannot be taken for one made by the
  // cancelled dialog.
  pool::state().PoolChanged = "N";
  web_forms::frmWebMail dialog;
  // A text and a check box are edited and then cancelled. Neither the record nor the changed mark
  // may show it.
  testsupport::DriveModal(&dialog, [&] {
    ControlAs<QLineEdit>(&dialog, QStringLiteral("TXTSMTPServer"))->setText(QStringLiteral("mail.office.example"));
    ControlAs<QCheckBox>(&dialog, QStringLiteral("cbCDORemote"))->setChecked(true);
    Click(&dialog, QStringLiteral("BUT_Cancel"));
  });
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("N"));
  EXPECT_EQ(Stored(u"WebMailCDOSMTPServer"), QStringLiteral("YourSMTPHost"));
}

// The mail dialog writes to the pool at its own OK, while the wizard is still open. Leaving the
// wizard by Cancel must therefore put the earlier values back, and finishing must keep the new
// ones.
TEST_F(DeployWebTest, LeavingTheWizardUnfinishedRestoresTheMailSettings) {
  for (const bool finish : {false, true}) {
    SCOPED_TRACE(finish ? "finished" : "cancelled");
    // Both members start from the same values in each pass, whatever the pass before left in the
    // record.
    SetupRec().SetText(u"WebMailCDOSMTPServer", QStringLiteral("YourSMTPHost"));
    SetupRec().SetText(u"WebMailSendMailOptions", QStringLiteral("-t"));
    auto w = Open();
    // Queued before the click, because the click does not return until the mail dialog closes. The
    // timer then fires inside that dialog's own event loop, where it can fill the boxes and press
    // OK.
    QTimer::singleShot(0, [] {
      auto* mail = QApplication::activeModalWidget();
      // An ASSERT in here leaves the lambda and not the test, so the checks after the click still
      // run.
      ASSERT_NE(mail, nullptr);
      ASSERT_EQ(mail->objectName(), QStringLiteral("frmWebMail"));
      ControlAs<QLineEdit>(mail, QStringLiteral("TXTSMTPServer"))->setText(QStringLiteral("smtp.office.example"));
      ControlAs<QLineEdit>(mail, QStringLiteral("TXTOptions"))->setText(QStringLiteral("-t -i"));
      Click(mail, QStringLiteral("BUT_Ok"));
    });
    Click(w.get(), QStringLiteral("CmdAdvanced"));
    // The new server is in the record straight after the dialog's OK, before the wizard is
    // finished or cancelled; this is what the restore has to undo.
    EXPECT_EQ(Stored(u"WebMailCDOSMTPServer"), QStringLiteral("smtp.office.example"));
    if (finish) {
      // Unchecked on purpose: the mail settings must survive a finish even where the wizard's
      // other settings are not stored.
      Check(*w, "CB_SaveSettings", false);
      w->SaveSettings();
      // Accepting is what marks the wizard as finished; saving alone does not close it.
      w->accept();
    } else {
      Click(w.get(), QStringLiteral("BUT_Cancel"));
    }
    EXPECT_EQ(Stored(u"WebMailCDOSMTPServer"), finish ? QStringLiteral("smtp.office.example") : QStringLiteral("YourSMTPHost"));
    EXPECT_EQ(Stored(u"WebMailSendMailOptions"), finish ? QStringLiteral("-t -i") : QStringLiteral("-t"));
  }
}

TEST_F(DeployWebTest, ACustomColourMovesItsListToCustom) {
  auto w = Open();
  // The answer is set ahead of the click, since the colour dialog is answered while the click is
  // still being handled.
  testsupport::AnswerColorDialog(QColor(0x12, 0x34, 0x56));
  Click(w.get(), QStringLiteral("BUT_HoverColorCustom"));
  EXPECT_EQ(ControlAs<QComboBox>(w.get(), QStringLiteral("HoverColor"))->currentIndex(), 20);
  // The colour is kept with red in the lowest byte, so red 0x12, green 0x34 and blue 0x56 give
  // 0x563412 and not 0x123456.
  EXPECT_EQ(w->HoverCustomColor(), 0x563412);
  // No colour chosen: the list must stay on Red and not move to its custom entry.
  testsupport::AnswerColorDialog(std::nullopt);
  Click(w.get(), QStringLiteral("BUT_MissingPicksColorCustom"));
  EXPECT_EQ(ControlAs<QComboBox>(w.get(), QStringLiteral("MissingPicksColor"))->currentText(), QStringLiteral("Red"));
  w->SaveSettings();
  // The record stores the list's position, here 20 for the custom entry, and the colour itself in
  // a member of its own.
  EXPECT_EQ(SetupRec().Int(u"WebDeployHoverColor"), 20);
  EXPECT_EQ(SetupRec().Int(u"WebDeployHoverColorCustom"), 0x563412);
}

// ---- the summary ----

TEST_F(DeployWebTest, TheSummaryListsEachMethodsChoicesAndOnlyTheLastVisit) {
  const QString id = Stored(u"PlayerIDLAB");
  // Builds a row from the pool's own label for that field, indented by two blanks like the other
  // rows below a heading.
  const auto info = [](int k, const char* what) {
    return QStringLiteral("  ") + Stored(QStringLiteral("PlayerInfo%1LAB").arg(k)) + QString::fromLatin1(what);
  };
  SetupRec().SetText(u"WebIncludeInfo1", QStringLiteral("Y"));
  SetupRec().SetText(u"WebRequireInfo1", QStringLiteral("Y"));
  SetupRec().SetText(u"WebIncludeInfo2", QStringLiteral("Y"));
  // Five lines, one of them blank. The summary skips the blank and stops after three, so "Really"
  // is the last one listed and "Four" is left out.
  SetupRec().SetText(u"WebEntryCommentsBefore", QStringLiteral("Good luck\r\n\r\nHave fun\r\nReally\r\nFour"));
  SetupRec().SetText(u"WebDeployDeadline", QStringLiteral("Y"));
  SetupRec().SetText(u"WebDeployDeadlineDate", QStringLiteral("3/20/2013"));
  // Stored without seconds but listed as 7:30:00 PM, because the row is written from the picker
  // and not from the stored text.
  SetupRec().SetText(u"WebDeployDeadlineTime", QStringLiteral("7:30 PM"));
  auto w = Open();
  w->SetSummary();
  // Basic has a single deadline row that names neither server nor page, and it ends with the
  // comments: the script, data file and mail sections belong to Advanced.
  const QStringList basic = {"Web Deploy Type", "  Basic", "", "Player Information", "  " + id + " (Included/Required)",
                             info(1, " (Included/Required)"), info(2, " (Included/Not Required)"),
                             info(3, " (Not Included)"), info(4, " (Not Included)"), info(5, " (Not Included)"),
                             "  No Pool Password", "  Entry Deadline Is 3/20/2013 at 7:30:00 PM", "  Comments Allowed",
                             "  Use Shaded Input Background", "", "Additional Comments", " Before Entering Picks",
                             "  Good luck", "  Have fun", "  Really", " After Entering Picks", "  None given."};
  EXPECT_EQ(SummaryRows(*w), basic);
  // The summary is a tree of one column, whose header is checked here apart from the rows.
  auto* list = ControlAs<QTreeWidget>(w.get(), QStringLiteral("LB_Summary"));
  EXPECT_EQ(list->columnCount(), 1);
  EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Summary"));

  // Advanced, with a password, the drop-down list, no shading, Perl in Unix format and file storage.
  Choose(*w, "RB_WebAdvanced");
  Type(*w, "TXTEntryPassword", QStringLiteral("pw9"));
  Check(*w, "PlayerList", true);
  Check(*w, "AllowNewPlayers", false);
  Check(*w, "AllowResubmit", true);
  Check(*w, "UseShaded", false);
  Check(*w, "AllowComments", false);
  Choose(*w, "RB_ScriptPerl");
  // The blanks at both ends are typed to be trimmed: the expected row has two blanks on either
  // side of the path and no more.
  Type(*w, "TXT_PerlBase", QStringLiteral(" #!/usr/bin/perl "));
  Check(*w, "cbUnix", true);
  // The script path and the script file are joined in one row, giving /cgi-bin/pick.pl.
  Type(*w, "TXT_ScriptPath", QStringLiteral("/cgi-bin/"));
  Type(*w, "TXT_ScriptFile", QStringLiteral("pick.pl"));
  Choose(*w, "rbFile");
  // With the data path empty the file's name stands alone in its row.
  Type(*w, "TXT_DataPath", QString());
  Type(*w, "TXT_DataFile", QStringLiteral("pool.bkw"));
  Type(*w, "txtCustomInclude", QStringLiteral("require \"x.pl\";"));
  Check(*w, "cbSendMail", true);
  // The zone is typed into the editable list and must show in the row for the page, not in the
  // server's.
  ControlAs<QComboBox>(w.get(), QStringLiteral("cbORTimeZone"))->setEditText(QStringLiteral("CT"));
  // Clearing the text must bring back "None given." in place of the three lines listed before.
  ControlAs<QPlainTextEdit>(w.get(), QStringLiteral("TXT_CommentsBefore"))->setPlainText(QString());
  w->SetSummary();
  const QStringList advanced = {"Web Deploy Type", "  Advanced", "", "Player Information",
                                "  " + id + " (Included/Required)", info(1, " (Included/Required)"),
                                info(2, " (Included/Not Required)"), info(3, " (Not Included)"), info(4, " (Not Included)"),
                                info(5, " (Not Included)"), "  Pool Password: pw9",
                                "  Entry Deadline (Server) Is 3/20/2013 at 7:30:00 PM",
                                "  Entry Deadline (Entry Page) Is 3/20/2013 at 7:30:00 PM CT", "  Comments Not Allowed",
                                "  Use Drop-Down List", "    New Players Not Allowed", "    Resubmit Allowed",
                                "  Do No Used Shaded Input Background", "", "Additional Comments", " Before Entering Picks",
                                "  None given.", " After Entering Picks", "  None given.", "", "Web Script",
                                "  Perl Script  #!/usr/bin/perl  Unix Format", "  /cgi-bin/pick.pl", "",
                                "Data File  pool.bkw", "", "Custom Include", "  require \"x.pl\";", "", "Send Mail", "  On",
                                "", "Teams From DB", "  Off"};
  // The full list is compared, so a row left over from the Basic summary would fail here.
  EXPECT_EQ(SummaryRows(*w), advanced);
  // Database storage replaces the data file row, and its connection text is trimmed like the Perl
  // path.
  Choose(*w, "rbDB");
  Type(*w, "txt_DSN", QStringLiteral(" DSN=pool "));
  Choose(*w, "RBNoDeadline");
  w->SetSummary();
  EXPECT_TRUE(SummaryRows(*w).contains(QStringLiteral("Database  DSN=pool")));
  EXPECT_TRUE(SummaryRows(*w).contains(QStringLiteral("  No Entry Deadline")));
  // SetSummary has run three times on this wizard by now. One heading shows that the list is
  // cleared before it is filled again.
  EXPECT_EQ(SummaryRows(*w).count(QStringLiteral("Web Deploy Type")), 1);
}

}  // namespace deployweb_test
