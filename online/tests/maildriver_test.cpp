// The player mail driver: who a mailing reaches, what the default mail program is handed,
// where the players' addresses go over SMTP, the attachments, and the deployment copies.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/log.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "online/mail.h"
#include "online/maildriver.h"
#include "online/mailfilter.h"
#include "online/request.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "reports/state.h"
#include "tests/support/answerer.h"
#include "tests/support/lookpool.h"
#include "tests/support/mailprogram.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;

// Six players: one not routed, one address twice in other case, two with picks (the same
// address), one address that could pass for an option.
struct Player {
  const char* Address;
  // Written to PlayersRoute as "Y" or "N". Only cy is "N", and no expected list holds that address
  // although the player is selected.
  bool Routed;
  // Chooses between the pick functions ChalkCode and NoPick, which decides whether a CONFIRM
  // mailing (players with picks) or a REMINDER mailing (players without) reaches the player.
  bool Picks;
  // Counts for the "PP" report, which goes to selected players; the other kinds tested here reach
  // players whether selected or not.
  bool Selected;
};
const Player kPlayers[] = {
    {"ann@pool.example", true, true, false},  {"bob@pool.example", true, false, true},
    {"ANN@POOL.EXAMPLE", true, true, false},  {"cy@pool.example", false, false, true},
    {"-x@y.z", true, false, false},           {"dee@pool.example", true, false, true},
};

// The driver works on global settings, pool, report and mail state, so each test starts from the
// state SetUp builds. A test then picks the transport with "Mail Type" ("2" the mail program, "3"
// the SMTP windows, "0" none) and the players' place with "Mail Send", starts a mailing, and
// checks the recorded windows, the recorded program calls or the prompts.
class MailDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::state().LocalMode = true;
    core::state().RunMode = core::RUN_NORMAL;
    testsupport::UseProgramFolder(dir_.file(QStringLiteral("program")));
    QDir().mkpath(core::state().UserDataFolder);
    core::AppSettings().SetDefaults();
    // These three are replaced whole, so a report code, a failure flag or a left-out address from
    // an earlier test cannot leak into this one.
    reports::state() = reports::State{};
    online::mail() = online::MailState{};
    online::mailDriver() = online::MailDriverState{};
    online::SetWindows({});
    // The pool is shaped first because the setup texts and players below are written into it.
    testsupport::ShapeLookPool(P(), 16, "B");
    P().Setup.SetText(u"Tourney_Name", QStringLiteral("Office Pool"));
    P().Setup.SetText(u"Contact_EMail", QStringLiteral("boss@pool.example"));
    P().Setup.SetText(u"Contact_Name", QStringLiteral("The Boss"));
    P().PoolFilePath = dir_.file(QStringLiteral("office.bk"));
    // Route 1 puts the addresses in PlayersInfo1; a test that needs another field calls AddPlayers
    // again, which empties the tables first.
    AddPlayers(1);
  }
  void TearDown() override {
    core::state().RunMode = core::RUN_NORMAL;
    pool::state() = pool::State{};
    // The callbacks set by ComposeRecorder capture this fixture, so they must be dropped before it
    // is destroyed; a later mailing would otherwise call into a dead object.
    online::SetWindows({});
  }

  static pool::State& P() { return pool::state(); }
  static void Set(const char* name, const QString& value) {
    core::AppSettings().SetValue(QString::fromLatin1(name), value);
  }

  // The six players with their addresses in the field RouteUsing names (0..3); the other
  // fields hold words that are no addresses.
  static void AddPlayers(int route) {
    pool::EmptyPlayerTables(P());
    P().Setup.SetInt(u"RouteUsing", route);
    for (const Player& player : kPlayers) {
      // The number is taken before the player is added, so the first one becomes "Player 1". The
      // returned row is used for all the writes below.
      const int n = testsupport::AddLookPlayer(P(), QStringLiteral("Player %1").arg(P().PlayerCount + 1),
                                               player.Picks ? &testsupport::ChalkCode : &testsupport::NoPick);
      pool::PlayerTable& t = P().Players;
      const QString address = QString::fromLatin1(player.Address);
      // For the other routes the ID keeps its "Player n" text, which is no address, so a driver
      // reading the wrong field would produce a list that differs from the expected one.
      if (route == 0) t.PlayersID.Set(n, address);
      t.PlayersInfo1.Set(n, route == 1 ? address : QStringLiteral("phone"));
      t.PlayersInfo2.Set(n, route == 2 ? address : QStringLiteral("dept"));
      t.PlayersInfo3.Set(n, route == 3 ? address : QStringLiteral("floor"));
      t.PlayersRoute.Set(n, player.Routed ? QStringLiteral("Y") : QStringLiteral("N"));
      t.PlayerSelected[n] = player.Selected ? 1 : 0;
    }
  }

  // The messages that named a left-out address.
  static int NamedLeftOut(const QString& address) {
    // Counts occurrences, not prompts: an address named twice in one prompt gives 2. A result of 1
    // therefore means it was reported exactly once.
    int count = 0;
    for (const QString& prompt : answerer().Prompts()) count += prompt.count(address);
    return count;
  }

  // A Send SMTP Mail window that keeps what it was opened with.
  std::vector<online::OutgoingMail>& ComposeRecorder() {
    // Both callbacks copy Outgoing at the moment the window would open, so later mailings cannot
    // alter what was recorded. Attended mailings land in composed_, scheduled ones in sent_.
    online::Windows w;
    w.ShowSmtpCompose = [this] { composed_.push_back(online::mail().Outgoing); };
    w.ShowSmtpSend = [this](bool) {
      sent_.push_back(online::mail().Outgoing);
      // No real sending takes place, so the callback itself reports success to the driver.
      online::mail().SmtpSendSucceeded = true;
    };
    online::SetWindows(w);
    return composed_;
  }

  // Holds the program folder, the pool path and the report folder, so what a test writes there
  // stays apart from other tests.
  testsupport::TempDir dir_;
  std::vector<online::OutgoingMail> composed_;
  std::vector<online::OutgoingMail> sent_;
};

TEST_F(MailDriverTest, EveryKindReachesItsPlayersByTheChosenField) {
  struct Case {
    const char* Kind;
    const char* ReportCode;
    const char* Expected;
  };
  const Case kCases[] = {
      {"GENERAL", "", "ann@pool.example;bob@pool.example;dee@pool.example"},
      {"REMINDER", "", "bob@pool.example;dee@pool.example"},
      {"FILTER", "", "bob@pool.example;dee@pool.example"},
      {"CONFIRM", "", "ann@pool.example"},
      {"WIZARD", "", "ann@pool.example;bob@pool.example;dee@pool.example"},
      {"REPORT", "PL", "ann@pool.example;bob@pool.example;dee@pool.example"},
      {"REPORT", "PP", "bob@pool.example;dee@pool.example"},
  };
  // The filter mailed: players whose picks "Do Not Exist".
  QStringList filter = online::NewMailFilterFields();
  filter[online::kFilterName] = QStringLiteral("No picks");
  filter[online::kFilterUsePicks] = QStringLiteral("Y");
  filter[online::kFilterPicks] = QStringLiteral("N");
  online::StoreMailFilters(P(), {online::JoinMailFilter(filter)});
  // Slots count from 1, so this selects the only filter stored above. Emptying the player tables
  // in the loop leaves it in force.
  online::mailFilterState().SelectedMailFilter = 1;
  // Routes 0 to 3 name a field that holds addresses; 4 names none of them, and every kind must
  // then give an empty list.
  for (int route = 0; route <= 4; ++route) {
    AddPlayers(route);
    for (const Case& c : kCases) {
      SCOPED_TRACE(QStringLiteral("RouteUsing %1, %2 %3").arg(route).arg(c.Kind, c.ReportCode).toStdString());
      reports::state().ReportCode = QString::fromLatin1(c.ReportCode);
      // Cleared for each case so the comparison below sees only what this one call left out.
      online::mailDriver().LeftOut.clear();
      const QString list = online::LoadMapiRecipients(QString::fromLatin1(c.Kind), QStringLiteral("SMTP"));
      EXPECT_EQ(list, route == 4 ? QString() : QString::fromLatin1(c.Expected));
      EXPECT_EQ(online::mailDriver().LeftOut,
                route == 4 || !QString::fromLatin1(c.Expected).contains(QLatin1String("dee")) ||
                        QLatin1String(c.ReportCode) == QLatin1String("PP")
                    ? QStringList()
                    : QStringList{QStringLiteral("-x@y.z")});
    }
  }
  // A Player Picks mailing one player at a time, "Only Players With Picks": the selected
  // players without a pick are skipped.
  AddPlayers(1);
  reports::state().ReportCode = QStringLiteral("PP");
  reports::state().MailEachPlayer = true;
  // With ann added, rows 1, 2, 4 and 6 are selected. Row 4 is not routed, and of the rest only ann
  // has picks: "Y" leaves ann alone, "N" gives ann, bob and dee.
  P().Players.PlayerSelected[1] = 1;
  P().Setup.SetText(u"MailPicksOnlyWhenPicksExist", QStringLiteral("Y"));
  EXPECT_EQ(online::LoadMapiRecipients(QStringLiteral("REPORT"), QStringLiteral("SMTP")), QStringLiteral("ann@pool.example"));
  P().Setup.SetText(u"MailPicksOnlyWhenPicksExist", QStringLiteral("N"));
  EXPECT_EQ(online::LoadMapiRecipients(QStringLiteral("REPORT"), QStringLiteral("SMTP")),
            QStringLiteral("ann@pool.example;bob@pool.example;dee@pool.example"));
}

TEST_F(MailDriverTest, OnlyPlainAddressesAreUsed) {
  const struct {
    const char* Address;
    bool Plain;
  } kCases[] = {
      {"ann@pool.example", true},       {"-x@y.z", false},          {"Ann <ann@pool.example>", false},
      {"a@b.c,d@e.f", false},           {"a@b.c;d@e.f", false},     {"a@b.c|d", false},
      {"ann@pool.example\r\nBcc: x@y.z", false}, {"ann", false},     {"a-b@c.d", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Address);
    EXPECT_EQ(online::IsPlainMailAddress(QString::fromLatin1(c.Address), QStringLiteral("|")), c.Plain &&
              !QString::fromLatin1(c.Address).contains(QLatin1Char('|')));
  }
}

// "Mail Send" decides where the players go: 0 puts them in To, 1 in Cc and 2 in Bcc. For 1 and 2
// the pool's contact address fills To, so the mail still has a direct recipient.
TEST_F(MailDriverTest, MailSendPlacesThePlayersForSmtp) {
  ComposeRecorder();
  Set("Mail Type", QStringLiteral("3"));
  P().Setup.SetText(u"SMTPFromDisplay", QStringLiteral("Pool Desk"));
  struct Case {
    const char* Send;
    const char* To;
    const char* Cc;
    const char* Bcc;
  };
  const QString players = QStringLiteral("ann@pool.example;bob@pool.example;dee@pool.example");
  const Case kCases[] = {{"0", "players", "", ""}, {"1", "boss@pool.example", "players", ""},
                         {"2", "boss@pool.example", "", "players"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Send);
    Set("Mail Send", QString::fromLatin1(c.Send));
    composed_.clear();
    // Prompts pile up in the answerer, so it is emptied before each mailing; the count of left-out
    // notices below would otherwise include those of the cases before.
    answerer().Clear();
    online::MailGeneral();
    ASSERT_EQ(composed_.size(), 1u);
    const online::OutgoingMail& o = composed_[0];
    const auto expand = [&](const char* text) { return QString::fromLatin1(text).replace(QLatin1String("players"), players); };
    EXPECT_EQ(o.To, expand(c.To));
    EXPECT_EQ(o.Cc, expand(c.Cc));
    EXPECT_EQ(o.Bcc, expand(c.Bcc));
    EXPECT_EQ(o.From, QStringLiteral("boss@pool.example"));
    // SMTPFromDisplay wins over Contact_Name, which SetUp fills with "The Boss".
    EXPECT_EQ(o.FromName, QStringLiteral("Pool Desk"));
    EXPECT_EQ(o.Subject, QStringLiteral("Office Pool"));
    EXPECT_EQ(NamedLeftOut(QStringLiteral("-x@y.z")), 1);
  }

  // Scheduled, "Mail Send" 1: the Cc list still holds the players; subject and body are the
  // pool's scheduled texts.
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  P().Setup.SetText(u"ScheduleMailMessage", QStringLiteral("  Standings attached.  "));
  Set("Mail Send", QStringLiteral("1"));
  online::MailReminder();
  // A silent scheduled run skips the compose window and goes straight to sending, so the mail is
  // found in sent_ and not in composed_.
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].To, QStringLiteral("boss@pool.example"));
  EXPECT_EQ(sent_[0].Cc, QStringLiteral("bob@pool.example;dee@pool.example"));
  EXPECT_EQ(sent_[0].Subject, QStringLiteral("Office Pool"));
  EXPECT_EQ(sent_[0].Message, QStringLiteral("Standings attached."));
  // Nobody is there to read a prompt in a silent run, so the left-out address goes to the schedule
  // log.
  EXPECT_TRUE(testsupport::ReadBytes(core::ScheduleLogPath()).contains("-x@y.z"));

  // RouteUsing 4 with "Mail Send" 0: nothing to send, nothing flagged.
  AddPlayers(4);
  // With 0 the players alone fill To. Under 1 or 2 the contact address would still be a recipient,
  // and the mailing would not be empty.
  Set("Mail Send", QStringLiteral("0"));
  online::MailGeneral();
  // The count stays at the one reminder sent above.
  EXPECT_EQ(sent_.size(), 1u);
  EXPECT_EQ(reports::state().MailSmtpFailed, QStringLiteral("N"));
}

// Each address, flag and file name must be an argument of its own. To addresses come last without
// a flag, while every Cc or Bcc address has its own flag: a REMINDER with "Mail Send" 2 repeats
// --bcc for bob and dee and ends with the contact address.
TEST_F(MailDriverTest, TheMailProgramIsHandedEachArgumentOnItsOwn) {
  testsupport::MailProgramRecorder program;
  Set("Mail Type", QStringLiteral("2"));
  // Without the installer file the WIZARD case must use "L", which sends a download link and
  // attaches only the pool copy. The installer is written further down for "A".
  QFile::remove(core::AppFilePath(core::FILE_REMOTE_SETUP));
  // Opening a file for writing creates the file but no missing folders, so the folder is made
  // beforehand.
  QDir().mkpath(core::AppFolderPath(core::FOLDER_REMOTE_PROGRAM));
  struct Case {
    const char* Kind;
    const char* Send;
    const char* Deploy;
    QStringList Expected;
  };
  const QString user = core::state().UserDataFolder;
  const QString attach = core::JoinPath(user, QStringLiteral("mailattach"));
  const Case kCases[] = {
      {"NORMAL", "0", "A", {"--utf8", "--attach", attach + "/OFFICE.BK"}},
      {"GENERAL", "0", "A",
       {"--utf8", "--subject", "Office Pool", "ann@pool.example", "bob@pool.example", "dee@pool.example"}},
      {"CONFIRM", "1", "A", {"--utf8", "--subject", "Office Pool Confirmation", "--cc", "ann@pool.example", "boss@pool.example"}},
      {"REMINDER", "2", "A",
       {"--utf8", "--subject", "Office Pool Reminder", "--bcc", "bob@pool.example", "--bcc", "dee@pool.example",
        "boss@pool.example"}},
      {"PLAYER", "0", "A", {"--utf8", "bob@pool.example"}},
      {"WIZARD", "0", "L",
       {"--utf8", "--subject", "Brackora Pro Remote", "--body",
        "Enter your message here.\r\n\r\nClick on the link below to download the remote software:\r\n\r\n" +
            core::ProductWebHost() + "/download/bk2013/bkrsetup.zip\r\n\r\n\n",
        "--attach", core::AppFilePath(core::FILE_REMOTE_POOL), "ann@pool.example", "bob@pool.example",
        "dee@pool.example"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Kind);
    Set("Mail Send", QString::fromLatin1(c.Send));
    P().Setup.SetText(u"DeployEmailType", QString::fromLatin1(c.Deploy));
    // The recorder keeps the calls of all cases, so each case checks that the count grew by
    // exactly one before it looks at the last call.
    const size_t before = program.Calls().size();
    // The same padded address is passed for every kind, but only PLAYER uses it, with the blanks
    // trimmed off. GENERAL still goes to the whole list, and NORMAL names no recipient.
    online::SendPlayerMail(QString::fromLatin1(c.Kind), QStringLiteral("  bob@pool.example "));
    const auto calls = program.Calls();
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_EQ(calls.back(), c.Expected);
    EXPECT_EQ(reports::state().MailMapiFailed, QStringLiteral("N"));
  }
  // The "NORMAL" copy is the whole pool; the pool keeps its own file and changed flag.
  EXPECT_EQ(P().PoolFilePath, dir_.file(QStringLiteral("office.bk")));
  EXPECT_TRUE(QFileInfo(core::AppFilePath(core::FILE_REMOTE_POOL)).isFile());

  // "A" attaches the installer and the pool copy under the names players see.
  QFile setup(core::AppFilePath(core::FILE_REMOTE_SETUP));
  ASSERT_TRUE(setup.open(QIODevice::WriteOnly));
  setup.write("PK\x03\x04 installer");
  // Closing flushes the buffered bytes, so the driver finds the complete installer when it copies
  // it.
  setup.close();
  P().Setup.SetText(u"DeployEmailType", QStringLiteral("A"));
  Set("Mail Send", QStringLiteral("0"));
  online::SendPlayerMail(QStringLiteral("WIZARD"), QString());
  const QStringList args = program.Calls().back();
  // Each attachment takes two arguments, the flag and the path, so the four taken from the first
  // flag on are both attachments in order. A missing flag gives -1, which the check below stops.
  const qsizetype first = args.indexOf(QStringLiteral("--attach"));
  ASSERT_GE(first, 0);
  EXPECT_EQ(args.mid(first, 4), (QStringList{"--attach", attach + "/BKRSETUP.ZIP", "--attach",
                                              core::AppFilePath(core::FILE_REMOTE_POOL)}));
  EXPECT_EQ(testsupport::ReadBytes(attach + "/BKRSETUP.ZIP"), QByteArray("PK\x03\x04 installer"));
}

// Each exit code of the mail program maps to one message: 2 to error 32011, 5 to 32012, 1 and 4 to
// the general 32002. Code 3 and a missing program share the text about no mail client.
TEST_F(MailDriverTest, MailProgramFailuresSayWhy) {
  testsupport::MailProgramRecorder program;
  Set("Mail Type", QStringLiteral("2"));
  const QString noClient = QStringLiteral(
      "It appears that you do not have a MAPI compliant client on your computer or it is not configured properly.");
  struct Case {
    int Exit;  // -1: no program
    QString Text;
  };
  const Case kCases[] = {
      {2, "MAPI Error: 32011\n\nAn attachment could not be found error has occurred in MAPI"},
      {5, "MAPI Error: 32012\n\nAn opening an attachment error has occurred in MAPI"},
      {1, online::MapiErrorMessage(32002)},
      {4, online::MapiErrorMessage(32002)},
      {3, noClient},
      {-1, noClient},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Exit);
    answerer().Clear();
    if (c.Exit < 0) {
      // Removal lasts for the rest of the loop, so the row with -1 has to stay last.
      program.Remove();
    } else {
      program.SetExitCode(c.Exit);
    }
    online::MailGeneral();
    // The filter drops prompts on other matters, such as a left-out address. Exactly one error
    // text may remain.
    EXPECT_EQ(answerer().Prompts().filter(QStringLiteral("MAPI")), QStringList{c.Text});
    EXPECT_EQ(reports::state().MailMapiFailed, QStringLiteral("Y"));
  }
  EXPECT_TRUE(online::MapiErrorMessage(32002).startsWith(QStringLiteral("MAPI Error: 32002\n\nA general failure")));
  EXPECT_FALSE(online::MapiErrorMessage(32002).contains(QStringLiteral("Outlook")));
}

// A number can be silent in two ways: 32001 and 32050 show nothing and do not count as failures,
// while 32003 shows nothing yet marks the mailing as failed.
TEST_F(MailDriverTest, MapiErrorNumbersFollowTheirTable) {
  const struct {
    int Number;
    // Only the beginning is compared. Rows 32014 and 32021 open with the same words, so their
    // texts run on past "address list", where they part.
    const char* Start;  // "" no message
    bool Fails;
  } kCases[] = {
      {32001, "", false},
      {32050, "", false},
      {32003, "", true},
      {32014, "Some names could not be matched to names in the address list.  Try", true},
      {32021, "Some names could not be matched to names in the address list because", true},
      {32025, "MAPI Error: 32025\n\nAn invalid recipients error has occuured in MAPI", true},
      {32055, "MAPI Error: 32055\n\nAn invalid comose buffer action error has occurred in MAPI", true},
      {32040, "MAPI Error: 32040\n\nIt appears that you do not have a MAPI client installed on your computer.", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Number);
    answerer().Clear();
    // Reset for each row, so a "Y" afterwards can only come from the call below.
    reports::state().MailMapiFailed = QStringLiteral("N");
    online::MapiErrorText(c.Number);
    const QStringList prompts = answerer().Prompts();
    if (*c.Start) {
      ASSERT_EQ(prompts.size(), 1);
      EXPECT_TRUE(prompts[0].startsWith(QString::fromLatin1(c.Start))) << prompts[0].toStdString();
    } else {
      EXPECT_TRUE(prompts.isEmpty());
    }
    EXPECT_EQ(reports::state().MailMapiFailed, c.Fails ? QStringLiteral("Y") : QStringLiteral("N"));
  }
}

// The mail program needs someone at the screen, so a silent scheduled run must not start it. It
// fails with error 32026 in the schedule log and the failure flag set.
TEST_F(MailDriverTest, AScheduledOrPerPlayerMailProgramMailingSendsNothingUnattended) {
  testsupport::MailProgramRecorder program;
  Set("Mail Type", QStringLiteral("2"));
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  online::MailGeneral();
  EXPECT_TRUE(program.Calls().empty());
  EXPECT_EQ(reports::state().MailMapiFailed, QStringLiteral("Y"));
  EXPECT_TRUE(testsupport::ReadBytes(core::ScheduleLogPath()).contains("MAPI Error: 32026"));

  // One player at a time, a player without an address: nothing sent, nothing flagged.
  core::state().RunMode = core::RUN_NORMAL;
  reports::state().ReportCode = QStringLiteral("PP");
  reports::state().MailEachPlayer = true;
  // Selects row 4 alone, cy, who is not routed and so yields no recipient.
  for (int n = 1; n <= P().PlayerCount; ++n) P().Players.PlayerSelected[n] = n == 4 ? 1 : 0;
  // With "1" the contact address would stand in To, yet a message meant for a single player must
  // not go out without that player.
  for (const char* send : {"0", "1"}) {
    SCOPED_TRACE(send);
    Set("Mail Send", QString::fromLatin1(send));
    online::SendPlayerMail(QStringLiteral("REPORT"), QString());
    EXPECT_TRUE(program.Calls().empty());
    // The scheduled mailing above left this at "Y", so "N" also shows that a new mailing resets
    // the flag.
    EXPECT_EQ(reports::state().MailMapiFailed, QStringLiteral("N"));
  }
  Set("Mail Send", QStringLiteral("0"));
  // A player with an address gets a message of his own.
  for (int n = 1; n <= P().PlayerCount; ++n) P().Players.PlayerSelected[n] = n == 2 ? 1 : 0;
  online::SendPlayerMail(QStringLiteral("REPORT"), QString());
  ASSERT_EQ(program.Calls().size(), 1u);
  // "Mail Send" 0 puts the player in To, and To addresses close the argument list.
  EXPECT_EQ(program.Calls()[0].last(), QStringLiteral("bob@pool.example"));
}

// "A" needs the installer on disk, and this is checked for every transport. MailMapiFailed is the
// flag that is set even when the mail type is SMTP.
TEST_F(MailDriverTest, WithoutTheInstallerNothingIsSentWhateverTheMailType) {
  testsupport::MailProgramRecorder program;
  ComposeRecorder();
  QFile::remove(core::AppFilePath(core::FILE_REMOTE_SETUP));
  P().Setup.SetText(u"DeployEmailType", QStringLiteral("A"));
  for (const char* type : {"2", "3", "4"}) {
    SCOPED_TRACE(type);
    Set("Mail Type", QString::fromLatin1(type));
    answerer().Clear();
    online::SendPlayerMail(QStringLiteral("WIZARD"), QString());
    // The whole prompt list is compared, so the missing installer must be the only message: the
    // left-out address is not named either.
    EXPECT_EQ(answerer().Prompts(),
              QStringList{QStringLiteral("The Brackora Pro Remote setup file could not be found.  Please re-install "
                                         "Brackora Pro and try again.")});
    EXPECT_EQ(reports::state().MailMapiFailed, QStringLiteral("Y"));
  }
  EXPECT_TRUE(program.Calls().empty());
  EXPECT_TRUE(composed_.empty());
}

TEST_F(MailDriverTest, ThePlayersCopyHoldsNoneOfTheManagersSecrets) {
  ComposeRecorder();
  Set("Mail Type", QStringLiteral("3"));
  P().Setup.SetText(u"DeployEmailType", QStringLiteral("L"));
  P().Setup.SetText(u"FTPPassword", QStringLiteral("ftp-secret-7"));
  P().Setup.SetText(u"AccountPassword", QStringLiteral("acct-secret-7"));
  P().Setup.SetText(u"ContestKey", QStringLiteral("contest-secret-7"));
  // Set beforehand to show that writing the players' copy, unlike a normal save, leaves the
  // changed flag alone.
  P().PoolChanged = QStringLiteral("Y");
  online::SendPlayerMail(QStringLiteral("WIZARD"), QString());
  ASSERT_EQ(composed_.size(), 1u);
  const QString copy = core::AppFilePath(core::FILE_REMOTE_POOL);
  EXPECT_EQ(composed_[0].Attachments, copy);
  EXPECT_TRUE(composed_[0].Message.startsWith(QStringLiteral("Enter your message here.\r\n\r\nClick on the link")));
  // The SMTP text ends in three CR LF pairs, while the body handed to the mail program in the
  // argument test ends in two pairs and a bare LF.
  EXPECT_TRUE(composed_[0].Message.endsWith(QStringLiteral("bkrsetup.zip\r\n\r\n\r\n")));
  const QByteArray bytes = testsupport::ReadBytes(copy);
  // Guards the searches below: an empty or missing copy would pass every "does not contain" check.
  ASSERT_GT(bytes.size(), 1000);
  for (const char* secret : {"ftp-secret-7", "acct-secret-7", "contest-secret-7"}) {
    EXPECT_FALSE(bytes.contains(secret)) << secret;
  }
  // The pool's name is found as plain text in the copy, so a password kept in the same way would
  // have been found too.
  EXPECT_TRUE(bytes.contains("Office Pool"));
  EXPECT_EQ(P().PoolFilePath, dir_.file(QStringLiteral("office.bk")));
  EXPECT_EQ(P().PoolChanged, QStringLiteral("Y"));
  // The manager's own copy ("Send...") stays whole.
  online::SendPlayerMail(QStringLiteral("NORMAL"), QString());
  // This mailing writes a different file, FILE_MAIL_POOL. Finding the password in it also shows
  // that making the players' copy did not strip the open pool.
  EXPECT_TRUE(testsupport::ReadBytes(core::AppFilePath(core::FILE_MAIL_POOL)).contains("ftp-secret-7"));
}

// PlayerListFile gives the stem of the pages: playerlisting.html and playerlisting2.html match,
// standings.html does not. Pictures in the folder go along, other files such as notes.txt stay
// behind.
TEST_F(MailDriverTest, AReportAttachesItsPagesAndPicturesOrOnePdf) {
  ComposeRecorder();
  Set("Mail Type", QStringLiteral("3"));
  reports::state().ReportCode = QStringLiteral("PL");
  // The blanks around the title must be gone in the subject.
  reports::state().ReportTitle = QStringLiteral(" Player List ");
  const QString folder = dir_.file(QStringLiteral("reports"));
  QDir().mkpath(folder);
  P().Setup.SetText(u"ReportDefaultDir", folder);
  P().Setup.SetText(u"PlayerListFile", QStringLiteral("playerlisting"));
  for (const char* name : {"playerlisting.html", "playerlisting2.html", "standings.html", "logo.gif", "notes.txt"}) {
    QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
    // Opening for writing is enough to create the empty file, and the QFile closes it at the end
    // of each pass.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  struct Case {
    const char* AttachType;
    QStringList Expected;
  };
  const Case kCases[] = {
      {"0", {folder + "/playerlisting.html", folder + "/playerlisting2.html", folder + "/logo.gif"}},
      {"1", {core::AppFilePath(core::FILE_REPORT_PDF)}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.AttachType);
    Set("Attach Type", QString::fromLatin1(c.AttachType));
    composed_.clear();
    online::SendPlayerMail(QStringLiteral("REPORT"), QString());
    ASSERT_EQ(composed_.size(), 1u);
    // Compared in order: the pages come before the picture, although logo.gif sorts first by name.
    EXPECT_EQ(composed_[0].Attachments.split(QLatin1Char(';')), c.Expected);
    EXPECT_EQ(composed_[0].Subject, QStringLiteral("Player List"));
  }
}

TEST_F(MailDriverTest, NoMailTypeWarnsOnlyWhenAsked) {
  Set("Mail Type", QStringLiteral("0"));
  // "X" is neither "Y" nor "N", so any write to the flag during the mailing would show.
  reports::state().MailSmtpFailed = QStringLiteral("X");
  for (const char* warn : {"Y", "N"}) {
    SCOPED_TRACE(warn);
    Set("Mail Warning", QString::fromLatin1(warn));
    answerer().Clear();
    online::MailGeneral();
    EXPECT_EQ(answerer().Warnings().size(), *warn == 'Y' ? 1u : 0u);
    EXPECT_EQ(reports::state().MailSmtpFailed, QStringLiteral("X"));
  }
}

}  // namespace
