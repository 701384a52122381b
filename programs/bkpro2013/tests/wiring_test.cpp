// The pool manager as its main() wires it, with no stand-in of a test: every slot that the
// program's code calls is installed, but for the few that later work fills.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "bracket/geometry.h"
#include "collect/webin.h"
#include "core/codec.h"
#include "core/help.h"
#include "core/log.h"
#include "online/downloads.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/schedule.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/state.h"
#include "core/working.h"
#include "online/mail.h"
#include "pool/playertable.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/permailing.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "programs/bkpro2013/wiring.h"
#include "reports/state.h"
#include "schedrun/scheduledrun.h"
#include "scoring/state.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "tests/support/desktop.h"
#include "tests/support/entryfiles.h"
#include "tests/support/mailprogram.h"
#include "tests/support/pairingssource.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"
#include "ui/main/bracketpane.h"
#include "ui/main/frmMain.h"
#include "ui/main/gridstate.h"
#include "setup/applytemplate.h"
#include "setup/templates.h"

namespace {

// The slots no code installs yet, each with the tag of the work that fills it; that work
// deletes its entries. When the list is empty, the program is whole. README's "What the
// program does not do yet" says the same in users' words.
struct NotYetBuiltSlot {
  // Must be spelled exactly as the census spells the slot, because NotYetBuilt compares whole
  // strings. A name the census does not know is itself reported as a fault by the test below.
  const char* Slot;
  // Used only in the fault texts, so that whoever reads a failure sees which work the entry
  // belongs to.
  const char* Tag;
};
// With no entries NotYetBuilt returns false for each slot, so a slot that is called but empty is
// at once a fault of the test below. An entry added here excuses one slot, and only for as long as
// that slot stays empty.
const std::vector<NotYetBuiltSlot> kNotYetBuilt = {};

bool NotYetBuilt(const QString& slot) {
  for (const auto& entry : kNotYetBuilt) {
    if (slot == QLatin1String(entry.Slot)) return true;
  }
  return false;
}

using bkpro2013test::Wiring;

// Holds the list and the census against each other both ways: an empty slot must have an entry,
// and an entry must name a slot that exists and is still empty. An entry therefore cannot outlive
// the work it waits for.
TEST_F(Wiring, EverySlotThePoolManagerCallsIsInstalled) {
  const core::SeamCensus census = bkpro2013::PoolManagerSeams();
  EXPECT_TRUE(census.Unlisted().isEmpty())
      << "ForEachSlot leaves a member out: " << census.Unlisted().join(QStringLiteral(", ")).toStdString();
  // The faults are gathered and reported together at the end, so one run names each slot to be put
  // right instead of stopping at the first.
  QStringList faults;
  for (const QString& slot : census.Empty()) {
    if (!NotYetBuilt(slot)) faults << slot + QStringLiteral(" is called but not installed");
  }
  for (const auto& entry : kNotYetBuilt) {
    const QString slot = QString::fromLatin1(entry.Slot);
    // Whether the slot exists is asked first. A misspelled name is not among the empty slots
    // either, so without this branch it would be reported as installed.
    if (!census.Has(slot)) {
      faults << slot + QStringLiteral(" (") + QLatin1String(entry.Tag) + QStringLiteral(") is no slot of the census");
    } else if (!census.Empty().contains(slot)) {
      faults << slot + QStringLiteral(" is installed: delete its entry (") + QLatin1String(entry.Tag) +
                    QStringLiteral(") from kNotYetBuilt");
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace

namespace {

using testsupport::answerer;

// The pool's folder member as the pool holds it.
QString Folder(const char16_t* member) { return pool::state().Setup.Text(member).trimmed(); }

// Runs the command with two reports chosen and follows the result from the pool's folder to the
// desktop: the files must exist, the index must be the one thing opened, and no message box may
// appear.
TEST_F(Wiring, ReportPackageWritesThePackageAndOpensItsIndex) {
  OpenNewPool(QStringLiteral("office.bk"));
  pool::State& p = pool::state();
  p.Report.SetText(u"PackageList", QStringLiteral("YYNNNNNNNNNNNNNNN"));
  p.Setup.SetText(u"ReportPackageDefaultDir", dir_.file(QStringLiteral("package")));
  // With the selection window off, the stored default decides what becomes of the report. Here 0
  // ends with the index being opened; the mailing tests further down store 2 and get a mailing
  // from the same kind of command.
  core::AppSettings().SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("0"));
  testsupport::DesktopRecorder desktop;
  answerer().Clear();
  Trigger("MNU_ReportPackage");
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
  // The folder is read back from the pool, so the files are looked for where the pool now says
  // they are and not where the test first asked for them.
  const QDir package(Folder(u"ReportPackageDefaultDir"));
  const QString index = package.filePath(QStringLiteral("reportpackage.html"));
  EXPECT_TRUE(QFileInfo::exists(index));
  EXPECT_TRUE(QFileInfo::exists(package.filePath(QStringLiteral("currentstandings.html"))));
  ASSERT_EQ(desktop.Opened.size(), 1);
  EXPECT_EQ(desktop.Opened.front().toLocalFile(), index);
  // The run must leave the manager's choice of reports as it was; a build that used the list up or
  // rewrote it would change the next package.
  EXPECT_EQ(p.Report.Text(u"PackageList").trimmed(), QStringLiteral("YYNNNNNNNNNNNNNNN"));
}

// Two pools go through one silent run, one with reports chosen and one with none. Each case is
// then judged by its line in the log and by whether its index file exists.
TEST_F(Wiring, ScheduledPackageJobsFailWhenNothingIsProducedAndWriteTheirFileOtherwise) {
  const struct {
    const char* File;
    const char* List;
    bool Fails;
  } kCases[] = {
      // The flag a run leaves is the last pool's: the failing one runs last.
      {"package.bk", "YYNNNNNNNNNNNNNNN", false},
      {"empty.bk", "NNNNNNNNNNNNNNNNN", true},
  };
  QStringList files;
  for (const auto& c : kCases) {
    const QString file = OpenNewPool(QString::fromLatin1(c.File));
    pool::State& p = pool::state();
    p.Report.SetText(u"PackageList", QString::fromLatin1(c.List));
    p.Setup.SetText(u"ScheduleWhatToDo", QStringLiteral("R"));
    p.Setup.SetText(u"ScheduleGetResults", QStringLiteral("N"));
    p.Setup.SetText(u"ScheduleMail", QStringLiteral("N"));
    p.Setup.SetInt(u"ScheduleReportAs", 0);
    p.Setup.SetText(u"ReportPackageDefaultDir", dir_.file(QString::fromLatin1(c.File) + QStringLiteral(".out")));
    // The pool is saved before the next turn of the loop opens another in its place; the scheduled
    // run is given only the file names, so the settings have to be in the files.
    poolops::SavePool(QStringLiteral("NORMAL"));
    files << file;
  }
  ScheduleEveryDay(files);

  // In the silent mode what would have been a message box is written to the schedule log, which is
  // why the texts are looked for there and the answerer must have seen no box at the end.
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  core::services().RunScheduledJobs();
  // This holds because the empty package is the last in kCases. With the order reversed, the run
  // of the other pool would decide the flag.
  EXPECT_TRUE(core::state().ScheduledJobFailed);
  const QStringList log = ScheduleLog();
  const QString all = log.join(QLatin1Char('\n'));
  for (size_t i = 0; i < std::size(kCases); ++i) {
    SCOPED_TRACE(kCases[i].File);
    const QString file = files[static_cast<int>(i)];
    const QString failure = QStringLiteral("ERROR: The schedule job failed in building the Report Package of ") + file;
    // QStringList::contains compares whole lines, so the failure must stand in the log exactly as
    // built here, with the file's full path. The search in the joined text further down finds a
    // part of a line.
    EXPECT_EQ(log.contains(failure), kCases[i].Fails) << all.toStdString();
    const QString index = QDir(dir_.file(QString::fromLatin1(kCases[i].File) + QStringLiteral(".out")))
                              .filePath(QStringLiteral("reportpackage.html"));
    EXPECT_EQ(QFileInfo::exists(index), !kCases[i].Fails);
  }
  EXPECT_TRUE(all.contains(QStringLiteral("There are no reports available to be printed in the Report Package.")))
      << all.toStdString();
  EXPECT_TRUE(answerer().Boxes().empty());
}

// A scheduled mailing of the package to players, none of whom is marked for mail, says in the
// log that nobody was mailed; with players marked, they get it.
TEST_F(Wiring, AScheduledMailingToNobodySaysSo) {
  testsupport::SmtpPeer peer;
  ASSERT_TRUE(peer.Started());
  core::AppSettings().SetValue(QStringLiteral("Mail Type"), QStringLiteral("3"));
  core::AppSettings().SetValue(QStringLiteral("SMTP Server"), QStringLiteral("127.0.0.1"));
  core::AppSettings().SetValue(QStringLiteral("SMTP Port"), QString::number(peer.Port()));
  const QString nobody = QStringLiteral("No player is marked for mail with an e-mail address, so nobody was mailed.");
  const struct {
    const char* Name;
    // Whether GiveAddresses is called for the case; without it the players have no address the
    // mailing could use.
    bool Routed;
    // How many messages the case adds at the server. Two marked players make one message, as both
    // are addressed in it.
    size_t Mails;
  } kCases[] = {{"nobody marked", false, 0}, {"both marked", true, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const QString file = OpenNewPool(QStringLiteral("mailed.bk"));
    pool::State& p = pool::state();
    if (c.Routed) GiveAddresses();
    p.Report.SetText(u"PackageList", QStringLiteral("YNNNNNNNNNNNNNNNN"));
    p.Setup.SetText(u"Contact_EMail", QStringLiteral("boss@pool.example"));
    p.Setup.SetInt(u"ScheduleReportAs", 0);
    p.Setup.SetText(u"ReportPackageDefaultDir", dir_.file(QStringLiteral("mailed.out")));
    ScheduleJob("R", false, true);
    ScheduleEveryDay({file});
    // The first case puts the sentence about nobody into the log and the second expects it to be
    // missing, so the log of the case before has to go first.
    QFile::remove(core::ScheduleLogPath());
    // The peer keeps its mails from case to case, so each case is judged by how many were added
    // and not by the total.
    const size_t before = peer.Mails().size();
    const QStringList log = RunSilently();
    EXPECT_EQ(log.contains(nobody), !c.Routed) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(peer.Mails().size() - before, c.Mails);
  }
}

// A mail server that takes the first pool's mail and then freezes (it accepts connections and
// answers nothing) costs a scheduled run one time-out, not one per connect retry: the log says
// the server did not answer, and the third pool's mail does not wait on it again.
TEST_F(Wiring, AMailServerThatFreezesCostsAScheduledRunOneTimeOut) {
  // In seconds, and used twice: as the program's setting and in the log texts expected below, so
  // the two cannot drift apart.
  constexpr int kTimeout = 1;
  testsupport::SmtpPeer::Options options;
  options.FreezeAfter = 1;
  testsupport::SmtpPeer peer(options);
  ASSERT_TRUE(peer.Started());
  core::Settings& s = core::AppSettings();
  s.SetValue(QStringLiteral("Mail Type"), QStringLiteral("3"));
  s.SetValue(QStringLiteral("SMTP Server"), QStringLiteral("127.0.0.1"));
  s.SetValue(QStringLiteral("SMTP Port"), QString::number(peer.Port()));
  s.SetValue(QStringLiteral("SMTP Connect Timeout"), QString::number(kTimeout));
  // Three retries are allowed on purpose. A run that used them against the frozen server would log
  // that it tries to connect again, and the check for that text below would fail.
  s.SetValue(QStringLiteral("SMTP Connect Retries"), QStringLiteral("3"));
  QStringList files;
  for (const char* name : {"first.bk", "second.bk", "third.bk"}) {
    files << OpenNewPool(QString::fromLatin1(name));
    GiveAddresses();
    pool::State& p = pool::state();
    p.Report.SetText(u"PackageList", QStringLiteral("YNNNNNNNNNNNNNNNN"));
    p.Setup.SetText(u"Contact_EMail", QStringLiteral("boss@pool.example"));
    p.Setup.SetInt(u"ScheduleReportAs", 0);
    p.Setup.SetText(u"ReportPackageDefaultDir", dir_.file(QString::fromLatin1(name) + QStringLiteral(".out")));
    ScheduleJob("R", false, true);
  }
  ScheduleEveryDay(files);
  QFile::remove(core::ScheduleLogPath());
  const QStringList log = RunSilently();
  const QString all = log.join(QLatin1Char('\n'));
  // Makes sure that the server did freeze. Without that the counts below would be about a run in
  // which nothing went wrong.
  ASSERT_TRUE(peer.FrozenAt().isValid()) << all.toStdString();
  EXPECT_EQ(peer.Mails().size(), 1u);
  const QString server = QStringLiteral("127.0.0.1, port %1").arg(peer.Port());
  // The second pool's mail waited once and says why; the third's did not wait at all.
  EXPECT_EQ(log.filter(QStringLiteral("SMTP Mail Status: Connecting to 127.0.0.1")).size(), 2) << all.toStdString();
  EXPECT_TRUE(log.filter(QStringLiteral("Trying to connect again")).isEmpty()) << all.toStdString();
  EXPECT_TRUE(log.filter(QStringLiteral("Could not connect")).isEmpty()) << all.toStdString();
  // Once only: the second pool's mail is the one that waits out the time-out. The third pool's
  // mail gets the other sentence, that it was not tried again.
  EXPECT_EQ(log.filter(QStringLiteral("ERROR: The server %1 did not answer within %2 seconds.").arg(server).arg(kTimeout)).size(), 1)
      << all.toStdString();
  EXPECT_EQ(log.filter(QStringLiteral("ERROR: Not tried again: the server %1 did not answer within %2 seconds earlier "
                                      "in this run.")
                           .arg(server)
                           .arg(kTimeout))
                .size(),
            1)
      << all.toStdString();
  const QString errors = core::FromAnsi(testsupport::ReadBytes(core::AppFilePath(core::FILE_SCHEDULE_ERRORS)));
  // Starts at 1 because the first pool's mail was taken before the server froze; the second and
  // the third pool must each have their own line in the error file.
  for (int i = 1; i < 3; ++i) {
    EXPECT_TRUE(errors.contains(QStringLiteral("The schedule job failed in emailing the Report Package of ") + files[i]))
        << errors.toStdString();
  }
}

// Through the real wiring, with the recording default mail program first on PATH: the
// Report Selection's Mail button mails the report as one PDF to the routed players.
TEST_F(Wiring, ReportSelectionMailsTheReportToThePlayers) {
  // Stands in for the default mail program for the whole test and records the arguments of each
  // call, so a mailing is checked by its command line and nothing is sent.
  testsupport::MailProgramRecorder program;
  OpenNewPool(QStringLiteral("office.bk"));
  GiveAddresses();
  core::AppSettings().SetValue(QStringLiteral("Mail Type"), QStringLiteral("2"));
  core::AppSettings().SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("Y"));
  bool seen = false;
  // Queued before the command is triggered, because Trigger does not return while the modal window
  // is open. The timer fires inside that window's own event loop, works its buttons and so lets
  // Trigger come back.
  QTimer::singleShot(0, [&seen] {
    QWidget* selection = QApplication::activeModalWidget();
    ASSERT_NE(selection, nullptr);
    // An ASSERT that fails in this lambda leaves only the lambda, and the lambda might not run at
    // all. The flag, checked after Trigger, shows that the window was really there and was worked.
    seen = true;
    testsupport::Screenshot(selection, QStringLiteral("wiring_report_selection"));
    EXPECT_TRUE(testsupport::ControlAs<QAbstractButton>(selection, QStringLiteral("BUT_Web"))->isEnabled());
    testsupport::Click(selection, QStringLiteral("BUT_Mail"));
  });
  Trigger("MNU_Print_Players");
  EXPECT_TRUE(seen);
  const QString pdf = core::AppFilePath(core::FILE_REPORT_PDF);
  ASSERT_EQ(program.Calls().size(), 1u);
  const QStringList args = program.Calls()[0];
  EXPECT_EQ(args.mid(args.indexOf(QStringLiteral("--attach")), 2), (QStringList{QStringLiteral("--attach"), pdf}));
  // The recipients are the last arguments, after the options; both players stand in the one call,
  // so the report goes out as a single message.
  EXPECT_EQ(args.mid(args.size() - 2), (QStringList{QStringLiteral("able@pool.example"), QStringLiteral("baker@pool.example")}));
  EXPECT_FALSE(args.value(args.indexOf(QStringLiteral("--subject")) + 1).isEmpty());
  EXPECT_TRUE(testsupport::ReadBytes(pdf).startsWith("%PDF"));

  // A stored default of Mail, with the window off, mails at once.
  core::AppSettings().SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  // The value 2 is the stored form of the Mail button: with the window off, the command goes
  // straight to the mail program, and the number of recorded calls rises from one to two.
  core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("2"));
  answerer().Clear();
  Trigger("MNU_Print_Players");
  EXPECT_EQ(program.Calls().size(), 2u);
  EXPECT_TRUE(answerer().Prompts().isEmpty()) << answerer().Prompts().join(QLatin1Char('|')).toStdString();
}

// The mail commands of the File, Players and Remote menus hand their mailings to the
// default mail program.
TEST_F(Wiring, TheMailCommandsMailThePlayers) {
  testsupport::MailProgramRecorder program;
  OpenNewPool(QStringLiteral("office.bk"));
  GiveAddresses();
  core::AppSettings().SetValue(QStringLiteral("Mail Type"), QStringLiteral("2"));
  // The pool is attached from a folder under the user's data and under its name in capitals, so
  // the expected argument is office.bk as OFFICE.BK in that folder.
  const QString attach = core::JoinPath(core::state().UserDataFolder, QStringLiteral("mailattach"));
  const struct {
    const char* Command;
    QStringList Expected;
  } kCases[] = {
      {"MNU_Mail_General", {"--utf8", "--subject", "Untitled", "able@pool.example", "baker@pool.example"}},
      {"MNU_Mail_Confirmation",
       {"--utf8", "--subject", "Untitled Confirmation", "able@pool.example", "baker@pool.example"}},
      {"MN_File_Send", {"--utf8", "--attach", attach + "/OFFICE.BK"}},
  };
  // The subjects expected above are built from this name, so it must be set before the first
  // command runs: a general message has the name alone, a confirmation the name with a word after
  // it.
  pool::state().Setup.SetText(u"Tourney_Name", QStringLiteral("Untitled"));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Command);
    Trigger(c.Command);
    // back() on an empty vector is undefined, so the test ends here if the command never reached
    // the mail program.
    ASSERT_FALSE(program.Calls().empty());
    // The whole argument list is compared, so an option too many, a changed order or a missing
    // player fails as surely as a wrong address.
    EXPECT_EQ(program.Calls().back(), c.Expected);
  }
  // Both players have picks: a reminder reaches nobody, and the mail program gets a message
  // to address by hand.
  Trigger("MNU_Mail_Reminder");
  EXPECT_EQ(program.Calls().back(), (QStringList{"--utf8", "--subject", "Untitled Reminder"}));
  for (const char* command : {"MNU_Players_EMail", "TreeMenu_Players_EMail"}) {
    EXPECT_TRUE(Window().Action(QString::fromLatin1(command))->isVisible()) << command;
  }
}

// The site serves the open pool's bracket template with the first game decided; the winner.
int ServeTemplateWithAResult(testsupport::HostedPeer& site, const QString& folder) {
  const pool::State& p = pool::state();
  // The result is set in a copy of the pairings. The open pool keeps its first game undecided, so
  // a winner found there later can only have come through the download.
  pool::PairingsRecord results = p.Pairings;
  // The first position that game 1 covers, hence one of the two teams that can win it. The caller
  // compares this number with the pool's winner after loading.
  const int winner = bracket::PositionsCovered(1).first;
  results.SetWinner(1, winner);
  const QString served = QDir(folder).filePath(QStringLiteral("served.bkb"));
  EXPECT_TRUE(testsupport::WriteSourceFile(served, p.Setup, results));
  // The path on the site is asked of the program's own code. The callers load the pool's template
  // before they call this function, and an empty path here fails the test instead of serving the
  // file where nobody looks for it.
  const QString path = online::DownloadPath(QStringLiteral("TEMPLATE"));
  EXPECT_FALSE(path.isEmpty());
  site.PutSiteFile(path, testsupport::ReadBytes(served));
  return winner;
}

// Goes both ways with the site: results come down through the template download and the load
// window, then the public copy goes up by FTP. The two peers stand for the two servers, and the
// posting login comes from the marker file alone.
TEST_F(Wiring, UpdateLoadsTheSitesResultsAndPostSendsThePublicCopy) {
  testsupport::FtpPeer ftp(QStringLiteral("admin"), QStringLiteral("admin-Secret1"));
  ASSERT_TRUE(ftp.Started());
  // The folder the marker names has to exist under the FTP root before anything can be stored in
  // it.
  QDir().mkpath(ftp.Root() + QStringLiteral("/templates"));
  // The posting marker: the administrator's login, with which a bracket template goes up.
  testsupport::WriteBytes(core::AppFilePath(core::FILE_ADMIN_FTP),
                          "127.0.0.1\r\nadmin\r\nadmin-Secret1\r\ntemplates\r\n" + QByteArray::number(ftp.Port()) + "\r\n");
  const QString file = OpenNewPool(QStringLiteral("season_2013.bkb"));
  testsupport::HostedPeer site;
  ASSERT_TRUE(site.Started());
  testsupport::OfferTemplateOneResults("Y", "meridian");
  setup::LoadPoolTemplate(pool::state());
  // Called after LoadPoolTemplate, since both the path and the contents of the served file are
  // taken from the pool as it then stands.
  const int winner = ServeTemplateWithAResult(site, dir_.path());

  // "Update..." downloads the template and loads its results in the load window.
  ui_main::state().GridMode.clear();
  answerer().Clear();
  Trigger("MNU_Game_Results");
  QAbstractButton* update = BracketButton("BUT_UpdateBracket");
  ASSERT_NE(update, nullptr);
  ASSERT_TRUE(update->isVisibleTo(&Window()));
  // A repeating timer and not a single shot: the load window comes up only after the download, and
  // another modal window may be active before it. The timer stops itself once it has found the
  // right one.
  QTimer load;
  load.setInterval(5);
  QObject::connect(&load, &QTimer::timeout, [&load] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->objectName() != QLatin1String("LoadPair")) return;
    load.stop();
    testsupport::Click(modal, QStringLiteral("BUT_Ok"));
  });
  load.start();
  update->click();
  // If the load window never came the timer is still running; stopped here, it cannot press a
  // button in a later window.
  load.stop();
  EXPECT_EQ(pool::state().Pairings.Winner(1), winner) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();

  // "Post..." sends the public copy with the administrator's login, which no save keeps.
  answerer().Clear();
  // The post asks one question, and it is answered No. The answer must be queued before the button
  // is pressed.
  answerer().ExpectQuestion(core::IDNO);
  QAbstractButton* post = BracketButton("BUT_Post");
  ASSERT_NE(post, nullptr);
  ASSERT_TRUE(post->isVisibleTo(&Window()));
  post->click();
  const QByteArray sent = testsupport::ReadBytes(ftp.Root() + QStringLiteral("/templates/season_2013.bkb"));
  EXPECT_FALSE(sent.isEmpty()) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
  // The password from the marker must not travel inside the posted pool, and the next check makes
  // sure that it was not left in the open pool either, where a later save would write it to disk.
  EXPECT_FALSE(sent.contains("admin-Secret1"));
  EXPECT_TRUE(pool::state().Setup.Text(u"FTPPassword").trimmed().isEmpty());
  // Posting must leave the manager in his own file; were the pool now tied to the public copy, his
  // next save would go there.
  EXPECT_EQ(pool::state().PoolFilePath, file);
}

// The whole way without a manager: the run opens the pool, fetches the template with its result,
// loads it and saves the pool. The last step reads the file again to prove the saving.
TEST_F(Wiring, AScheduledRunLoadsTheSitesResultsAndSavesThePool) {
  testsupport::HostedPeer site;
  ASSERT_TRUE(site.Started());
  const QString file = OpenNewPool(QStringLiteral("results.bk"));
  ScheduleJob("N", true);
  testsupport::OfferTemplateOneResults("Y", "meridian");
  setup::LoadPoolTemplate(pool::state());
  const int winner = ServeTemplateWithAResult(site, dir_.path());
  ScheduleEveryDay({file});

  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  core::services().RunScheduledJobs();
  const QStringList log = ScheduleLog();
  EXPECT_FALSE(core::state().ScheduledJobFailed) << log.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(answerer().Boxes().empty());
  // Back to the normal mode before the pool is opened by hand, so that this opening is not treated
  // as part of the scheduled run.
  core::state().RunMode = core::RUN_NORMAL;
  // Opened anew from the file: the winner could still be in memory after the run, and only the
  // reading shows that it was saved.
  poolops::OpenPool(file);
  EXPECT_EQ(pool::state().Pairings.Winner(1), winner);
}

// A new pool keeps its baseline by the template (mode T). With just the first round decided,
// calculating the standings must record the baseline without anyone asking for it.
TEST_F(Wiring, DefaultPoolRecordsItsBaselineAtTheTemplatesFirstInterval) {
  OpenNewPool(QStringLiteral("office.bk"));
  pool::State& p = pool::state();
  ASSERT_EQ(p.Setup.Text(u"BaselineMode").trimmed(), QStringLiteral("T"));
  // Games 1 to 32 are the first round of a bracket of 63 games (32 + 16 + 8 + 4 + 2 + 1), and each
  // is won by the first position it covers. The same 32 is expected below as the count of games at
  // the baseline.
  for (int game = 1; game <= 32; ++game) p.Pairings.SetWinner(game, bracket::PositionsCovered(game).first);
  scoring::state().StandingsKind = QStringLiteral("C");
  core::services().CalculateStandings();
  EXPECT_EQ(p.Setup.Int(u"GamesPlayedAtLastBaseline"), 32);
  EXPECT_FALSE(p.Setup.Text(u"LastBaselineDate").trimmed().isEmpty());
}

// Follows one help command to the end: its context number 185 must be the one that is set, and the
// page opened must be the one with that number in its name.
TEST_F(Wiring, RemoteOverviewOpensItsHelpTopic) {
  const QString help = QFileInfo(core::AppFilePath(core::FILE_HELP)).path();
  QDir().mkpath(help);
  for (const char* page : {"index.html", "topic185.html"}) {
    // Only the index and the one topic are put where the program looks for its help, taken from
    // the source tree, so the real pages are used.
    QFile::copy(testsupport::SourceDir() + QStringLiteral("/data/help/") + QLatin1String(page),
                help + QLatin1Char('/') + QLatin1String(page));
  }
  testsupport::DesktopRecorder desktop;
  Trigger("MNU_RemoteOverview");
  EXPECT_EQ(core::HelpContextId(), 185);
  ASSERT_EQ(desktop.Opened.size(), 1);
  EXPECT_TRUE(desktop.Opened.front().toLocalFile().endsWith(QStringLiteral("/topic185.html")));
  // The ampersand is part of the action's text: it marks the letter that opens the item from the
  // keyboard.
  EXPECT_EQ(Window().Action(QStringLiteral("MNU_RemoteOverview"))->text(), QStringLiteral("Remote Tools &Overview"));
}

// ---- Publishing, the hosted account and the online checks ----------------------------------

// Triggers the command and closes the first modal window it opens; that window's name.
QString OpenedBy(const char* command) {
  QAction* action = ui_main::MainWindow()->Action(QString::fromLatin1(command));
  // A missing or hidden command gives a text that no window has for its name, so the caller's
  // comparison fails with a readable word and a null action is never triggered.
  if (!action || !action->isVisible()) return QStringLiteral("(hidden)");
  // An empty name means that no window opened, which the test of the web pick commands relies on.
  // The second argument is made from the command, so each command has its own.
  return testsupport::ModalOpenedBy([action] { action->trigger(); }, QStringLiteral("wiring_") + QString::fromLatin1(command));
}

// Two of the four commands lead to the same window, one from the menu and one under its short
// name, so both ways in are tried. The announcement check then reads its text from the hosted
// peer.
TEST_F(Wiring, TheOnlineCommandsOpenTheirWindowsAndTheChecksAskTheSite) {
  const QString file = OpenNewPool(QStringLiteral("contest.bk"));
  pool::state().Setup.SetText(u"ContestServer", QStringLiteral("Y"));
  // The flag goes into the file and the pool is opened again before the commands are tried;
  // OpenedBy counts a command that stays hidden as a failure.
  poolops::SavePool(QStringLiteral("NORMAL"));
  poolops::OpenPool(file);
  const struct {
    const char* Command;
    const char* Window;
  } kCases[] = {
      {"MNU_Tools_FTP_Manager", "frmFTP"},
      {"FTPManager", "frmFTP"},
      {"MNU_Web_AccountInfo", "frmAccountSettings"},
      {"MNU_Tournament_ContestServer", "frmContestServer"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Command);
    EXPECT_EQ(OpenedBy(c.Command), QString::fromLatin1(c.Window));
  }

  testsupport::HostedPeer site;
  ASSERT_TRUE(site.Started());
  // Served with a line end that the message box must not show: the expected prompt is the bare
  // sentence.
  site.PutSiteFile(QStringLiteral("/download/bk2013/announcement.dat"), "The office pool opens on Monday.\r\n");
  answerer().Clear();
  Trigger("MNU_Help_Announcements");
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("The office pool opens on Monday.")});
}

TEST_F(Wiring, DeployViaWebOpensTheWizardFromTheMenuAndTheToolBar) {
  OpenNewPool(QStringLiteral("office.bk"));
  pool::state().Pairings.SetSlotName(1, QString());
  for (const char* command : {"MNU_DeployWeb", "DeployWeb"}) {
    SCOPED_TRACE(command);
    QString shown;
    // Set anew in each turn, because a single shot fires once and each command opens its own
    // wizard.
    QTimer::singleShot(0, [&shown] {
      auto* wizard = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(wizard, nullptr);
      // The window's name and the text of one of its labels are joined with a blank, so the one
      // comparison after Trigger proves both. If the wizard never opened, shown stays empty and
      // the comparison fails.
      shown = wizard->objectName() + QLatin1Char(' ') +
              testsupport::ControlAs<QLabel>(wizard, QStringLiteral("Rung(5)"))->text();
      testsupport::Screenshot(wizard, QStringLiteral("wiring_DeployWeb"));
      // Closing the wizard is what lets Trigger return; without it the test would stand in the
      // wizard's event loop.
      wizard->reject();
    });
    Trigger(command);
    EXPECT_EQ(shown, QStringLiteral("Web Pre-Registration"));
  }
  EXPECT_EQ(Window().Action(QStringLiteral("MNU_DeployWeb"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));
}

// Prints a report with the web upload and the launch switched on. The browser must be sent to the
// public address, and the page on the server must be, byte for byte, the one in the local report
// folder.
TEST_F(Wiring, AWebReportGoesUpAndOpensAtItsAddress) {
  OpenNewPool(QStringLiteral("office.bk"));
  testsupport::FtpPeer ftp(QStringLiteral("poolftp"), QStringLiteral("ftp-Secret1"));
  ASSERT_TRUE(ftp.Started());
  pool::SetupRecord& s = pool::state().Setup;
  const struct {
    const char16_t* Member;
    const char* Value;
  } kSettings[] = {
      {u"FTPBKHoster", "N"},   {u"FTPHostName", "127.0.0.1"}, {u"FTPUserName", "poolftp"},
      {u"FTPPassword", "ftp-Secret1"}, {u"FTPRemoteDir", "office"}, {u"FTPWebReports", "Y"},
      {u"FTPLaunchIt", "Y"},           {u"FTPRelatedURL", "https://pool.example/office"},
  };
  // Each setting is asserted, so one that the record does not take ends the test here and not in a
  // puzzling upload.
  for (const auto& setting : kSettings) ASSERT_TRUE(s.SetText(setting.Member, QString::fromLatin1(setting.Value)));
  // Uploads unasked, without the images.
  ASSERT_TRUE(s.SetInt(u"FTPPrompt", 2));
  ASSERT_TRUE(s.SetInt(u"FTPUploadImages", 2));
  // The port is squeezed into 16 signed bits: going through quint16 first keeps the bit pattern,
  // so port 50000 is stored as -15536. A port above 32767 therefore looks negative in the record,
  // and whoever reads it has to turn it back.
  s.SetInt(u"FTPPort", static_cast<qint16>(static_cast<quint16>(ftp.Port())));
  core::AppSettings().SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("0"));
  testsupport::DesktopRecorder desktop;
  answerer().Clear();
  Trigger("MNU_Print_Players");
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(desktop.Opened.size(), 1);
  const QString address = desktop.Opened.front().toString();
  ASSERT_TRUE(address.startsWith(QStringLiteral("https://pool.example/office/"))) << address.toStdString();
  // The part after the last slash is the page's own name, the same on the server, in the address
  // and in the local folder.
  const QString page = address.section(QLatin1Char('/'), -1);
  const QString local = QDir(Folder(u"ReportDefaultDir")).filePath(page);
  EXPECT_EQ(testsupport::ReadBytes(ftp.Root() + QStringLiteral("/office/") + page), testsupport::ReadBytes(local));
}

}  // namespace

namespace {

using testsupport::answerer;
using bkpro2013test::ChosenWhenTheListOpens;
using bkpro2013test::MailEachPlayerHisPicks;
using bkpro2013test::SendingWindows;
using bkpro2013test::StartProgramAgain;

// Presses the Build Web Site dialog's button once it shows; act runs first, in the dialog.
void AnswerBuildWebSite(const char* button, const std::function<void(QWidget*)>& act = {}) {
  // Must be called before the command that opens the dialog: the timer waits for that dialog's
  // event loop. Both arguments are captured by value, since this function has returned by the time
  // the timer fires; button is kept as a pointer, so it must outlive the timer, as a literal does.
  QTimer::singleShot(0, [button, act] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->objectName(), QStringLiteral("frmWebSite"));
    // May itself open a further modal window and come back when that is closed; the dialog's
    // button is pressed only after that.
    if (act) act(dialog);
    testsupport::Click(dialog, QString::fromLatin1(button));
  });
}

// The names and bytes of a folder's files.
QMap<QString, QByteArray> FolderFiles(const QString& folder) {
  // Takes the files directly in the folder, not those in subfolders, and gives an empty map for a
  // folder that does not exist. Two such maps are equal only if both names and contents are, which
  // makes them a simple check for an untouched folder.
  QMap<QString, QByteArray> files;
  for (const QString& name : QDir(folder).entryList(QDir::Files)) {
    files.insert(name, testsupport::ReadBytes(QDir(folder).filePath(name)));
  }
  return files;
}

// A pool with a hosted entry page has its account verified before the site is built. The refusal
// has to come before anything is written, so the site folder, the pool file and the list of
// written files are all compared with what they were.
TEST_F(Wiring, ARefusedHostedAccountEndsTheSiteBuildBeforeAnyFileIsTouched) {
  testsupport::HostedPeer peer(false);
  ASSERT_TRUE(peer.Started());
  // The service does not know the account.
  peer.Configure(QJsonObject{
      {"replies", QJsonObject{{"VerifyAccount", QJsonObject{{"code", 3}, {"text", "The account was not found."}}}}}});
  core::AppSettings().SetValue(QStringLiteral("Account EMail"), QStringLiteral("pat@pool.example"));
  core::AppSettings().SetValue(QStringLiteral("Account Password"), QStringLiteral("wrong"));
  const QString file = OpenNewPool(QStringLiteral("office.bk"));
  // The hosted entry page is on the site; the site was built before.
  pool::SetupRecord& s = pool::state().Setup;
  s.SetText(u"WebDeployType", QStringLiteral("S"));
  s.SetText(u"WebDeployIncludeOnPackage", QStringLiteral("Y"));
  s.SetText(u"WebDeployIncludeOnPackageReady", QStringLiteral("Y"));
  s.SetInt(u"WebPoolID", 42);
  const QString site = dir_.file(QStringLiteral("site"));
  s.SetText(u"ReportWebDefaultDir", site);
  QDir().mkpath(site);
  for (const char* page : {"default.html", "currentstandings.html", "tournamentpicksheet.html"}) {
    testsupport::WriteBytes(QDir(site).filePath(QString::fromLatin1(page)), "the last build's page");
  }
  // Taken after the old pages are laid down and before the command runs; together with the pool
  // file's bytes on the next line it is what the folder must still be at the end.
  const QMap<QString, QByteArray> before = FolderFiles(site);
  const QByteArray pool = testsupport::ReadBytes(file);
  QStringList written;
  // The observer catches a file that was written and removed again, which a comparison of the
  // folder would miss. It holds a reference to a local list, so it must be taken out again before
  // the test ends.
  core::SetWrittenFileObserver([&written](const QString& path) { written << path; });
  testsupport::DesktopRecorder desktop;
  answerer().Clear();
  // The account window, offered to correct the account, is cancelled: the manager has no
  // better one.
  QTimer cancelAccount;
  // Polls because the account window appears only after the service has answered, at a moment the
  // test cannot know. Other windows, the build dialog among them, are left alone by the check of
  // the name.
  QObject::connect(&cancelAccount, &QTimer::timeout, [] {
    auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (window && window->objectName() == QLatin1String("frmAccountSettings")) window->reject();
  });
  cancelAccount.start(10);
  AnswerBuildWebSite("BUT_Ok");
  Trigger("MNU_Tools_WebSite");
  cancelAccount.stop();
  core::SetWrittenFileObserver({});

  EXPECT_TRUE(written.isEmpty()) << written.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(FolderFiles(site), before);
  EXPECT_EQ(testsupport::ReadBytes(file), pool);
  EXPECT_TRUE(desktop.Opened.isEmpty());
  // The service was asked and refused the account; the manager was told why.
  const std::vector<testsupport::LoggedRequest> requests = peer.Requests();
  // The loop below would pass on an empty list, so it is first made sure that the service was
  // asked at all.
  ASSERT_FALSE(requests.empty());
  for (const testsupport::LoggedRequest& r : requests) EXPECT_TRUE(r.Body.contains(QStringLiteral("Action=VerifyAccount")));
  ASSERT_FALSE(answerer().Prompts().isEmpty());
  EXPECT_TRUE(answerer().Prompts().join(QLatin1Char('\n')).contains(QStringLiteral("The account was not found.")));
  EXPECT_EQ(answerer().Prompts().last(),
            QStringLiteral("The program cannot continue with this action until your account information is correct."));
  // The flag must be cleared on the way out of a refused build too, or the program would go on as
  // if it were still building.
  EXPECT_FALSE(core::state().BuildingWebSite);
}

// The menus are typed into the window that the build dialog opens, and must then be found in three
// places: the built page, the pool marked as changed, and the pool read again from its file.
TEST_F(Wiring, CustomMenusDefinedInBuildWebSiteAreOnTheSiteAndInTheReopenedPool) {
  const QString file = OpenNewPool(QStringLiteral("office.bk"));
  pool::State& p = pool::state();
  p.Report.SetText(u"PackageList", QStringLiteral("YNNNNNNNNNNNNNNNN"));
  const QString site = dir_.file(QStringLiteral("site"));
  p.Setup.SetText(u"ReportWebDefaultDir", site);
  // Set back to unchanged, so that the Y found after the build shows that defining the menus
  // marked the pool to be saved.
  p.PoolChanged = QStringLiteral("N");
  testsupport::DesktopRecorder desktop;
  answerer().Clear();
  bool defined = false;
  AnswerBuildWebSite("BUT_Ok", [&defined](QWidget* dialog) {
    // Queued before the button that opens the second window is pressed: that press does not return
    // until the window is closed. The order is the build dialog, the menus window inside it, its
    // OK, and then the OK of the build dialog.
    QTimer::singleShot(0, [&defined] {
      QWidget* menus = QApplication::activeModalWidget();
      ASSERT_NE(menus, nullptr);
      ASSERT_EQ(menus->objectName(), QStringLiteral("frmCustomMenus"));
      const struct {
        const char* Box;
        const char* Text;
      } kTyped[] = {{"txtMenuLabel(1)", "Scores"},
                    {"txtMenuLink(1)", "https://scores.example/"},
                    {"txtLinkedLabel", "Last Year"},
                    {"txtLinkedLink", "https://old.example/pool"}};
      for (const auto& t : kTyped) {
        testsupport::ControlAs<QLineEdit>(menus, QString::fromLatin1(t.Box))->setText(QString::fromLatin1(t.Text));
      }
      testsupport::Screenshot(menus, QStringLiteral("wiring_custom_menus"));
      defined = true;
      testsupport::Click(menus, QStringLiteral("BUT_Ok"));
    });
    testsupport::Click(dialog, QStringLiteral("cmdCustomMenus"));
  });
  Trigger("MNU_Tools_WebSite");
  ASSERT_TRUE(defined);
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();

  // The build has them in the bar, after Home, the linked pool first; the browser shows it.
  const QString home = QDir(site).filePath(QStringLiteral("default.html"));
  const QString page = core::FromAnsi(testsupport::ReadBytes(home));
  // The page shows the labels in capitals, Last Year as LAST YEAR, while the links keep their
  // spelling.
  const qsizetype linked = page.indexOf(QStringLiteral("<A class=topnav href=\"https://old.example/pool\">LAST YEAR</A>"));
  const qsizetype scores = page.indexOf(QStringLiteral("<A class=topnav href=\"https://scores.example/\">SCORES</A>"));
  // indexOf gives -1 for a text that is not there, and -1 is never greater than the other
  // position, so these two comparisons also prove that both new links are on the page.
  EXPECT_GT(linked, page.indexOf(QStringLiteral("<A class=topnav href=\"default.html\">HOME</A>")));
  EXPECT_GT(scores, linked);
  ASSERT_EQ(desktop.Opened.size(), 1);
  EXPECT_EQ(desktop.Opened.front().toLocalFile(), home);

  // Saved and opened again, the pool keeps them (what memory held is blanked first, so only
  // the file can bring them back).
  EXPECT_EQ(p.PoolChanged, QStringLiteral("Y"));
  Trigger("MNU_Game_Save");
  ASSERT_EQ(p.PoolChanged, QStringLiteral("N"));
  // The window counts its boxes from 0 and the record its elements from 1: what was typed into box
  // 1 is in element 2, and element 1 stays empty, as is checked after the reopening.
  for (const char16_t* member : {u"CustomMenuLabel", u"CustomMenuLink"}) p.Setup.SetText(member, QString(), 2);
  for (const char16_t* member : {u"LinkedPoolLabel", u"LinkedPoolLink"}) p.Setup.SetText(member, QString());
  poolops::OpenPool(file);
  // The pool must have opened without a failed step; otherwise the blanked members below would
  // only show that nothing was read.
  ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));
  EXPECT_EQ(p.Setup.Text(u"CustomMenuLabel", 2).trimmed(), QStringLiteral("Scores"));
  EXPECT_EQ(p.Setup.Text(u"CustomMenuLink", 2).trimmed(), QStringLiteral("https://scores.example/"));
  EXPECT_EQ(p.Setup.Text(u"CustomMenuLabel", 1).trimmed(), QString());
  EXPECT_EQ(p.Setup.Text(u"LinkedPoolLabel").trimmed(), QStringLiteral("Last Year"));
  EXPECT_EQ(p.Setup.Text(u"LinkedPoolLink").trimmed(), QStringLiteral("https://old.example/pool"));
}

// A report of the site or the package that cannot be written (the disk is full once Player
// Picks writes its printable copies), from the menu or in a scheduled run: the run stops and
// says which report failed, nothing is shown, offered or counted as built, and the last
// build is in its folder as it was.
TEST_F(Wiring, AReportThatCannotBeWrittenFailsTheSiteAndThePackage) {
  const struct {
    const char* Name;
    bool Site;
    bool Scheduled;
  } kCases[] = {
      {"site", true, false},
      {"package", false, false},
      {"scheduled site", true, true},
      {"scheduled package", false, true},
  };
  // One pool serves all four cases; only the target folder, the run mode and the way the build is
  // started change from one to the next.
  OpenNewPool(QStringLiteral("office.bk"));
  pool::State& p = pool::state();
  p.Report.SetText(u"PackageList", QStringLiteral("YYNNNYNNNNNNNNNNN"));
  p.Report.SetText(u"WebPrintable", QStringLiteral("Y"));
  p.Setup.SetInt(u"FTPPrompt", 1);  // an offer would ask, and no answer is queued
  p.Setup.SetText(u"ScheduleFTP", QStringLiteral("Y"));
  p.Setup.SetInt(u"ScheduleReportAs", 0);
  core::AppSettings().SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    const QString folder = dir_.file(QString::fromLatin1(c.Name));
    // A build reads its own folder member, so the case's folder is put into the one for the site
    // or the one for the package.
    p.Setup.SetText(c.Site ? u"ReportWebDefaultDir" : u"ReportPackageDefaultDir", folder);
    QDir().mkpath(folder);
    for (const char* page : {"default.html", "reportpackage.html", "currentstandings.html", "playerpicks.html"}) {
      testsupport::WriteBytes(QDir(folder).filePath(QString::fromLatin1(page)), "the last build's page");
    }
    const QMap<QString, QByteArray> before = FolderFiles(folder);
    core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("0"));
    testsupport::DesktopRecorder desktop;
    answerer().Clear();
    QFile::remove(core::ScheduleLogPath());
    // Left over from a scheduled case, the flag would make a later one pass; each case must set it
    // for itself, and the two started from the menu must leave it alone.
    core::state().ScheduledJobFailed = false;
    core::state().RunMode = c.Scheduled ? core::RUN_SCHEDULE_SILENT : core::RUN_NORMAL;
    {
      // Pages fit; a printable copy of the picks does not.
      const testsupport::FileSizeLimit full(40000);
      // The scheduled cases call the two builds directly in place of a whole scheduled run. The
      // size limit lives only in this block, so the log and the folder are examined under normal
      // conditions.
      if (c.Scheduled && c.Site) {
        core::services().BuildWebSite();
      } else if (c.Scheduled) {
        schedrun::RunReportPackageForSchedule(false);
      } else if (c.Site) {
        AnswerBuildWebSite("BUT_Ok");
        Trigger("MNU_Tools_WebSite");
      } else {
        Trigger("MNU_ReportPackage");
      }
    }
    core::state().RunMode = core::RUN_NORMAL;
    // The same words are looked for in two places, because a silent run writes to the log what the
    // manager would have seen in a box.
    const QString said = (c.Scheduled ? ScheduleLog() : answerer().Prompts()).join(QLatin1Char('\n'));
    EXPECT_TRUE(said.contains(QStringLiteral("could not be written: Disk full"))) << said.toStdString();
    // The sentence names what was being built, and the one after it the report that failed. The
    // blank line between them is two blanks in the log, so the separator depends on the mode.
    EXPECT_TRUE(said.contains((c.Site ? QStringLiteral("Error trying to generate the web site.")
                                      : QStringLiteral("Error trying to generate the Report Package.")) +
                              (c.Scheduled ? QStringLiteral("  ") : QStringLiteral("\n\n")) +  // the log's line breaks
                              QStringLiteral("The PLAYER PICKS report could not be written.")))
        << said.toStdString();
    EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
    EXPECT_EQ(core::state().ScheduledJobFailed, c.Scheduled);
    // The pages that had fitted under the limit must not have replaced the old ones: a build that
    // fails halfway leaves the whole folder as the last build left it.
    EXPECT_EQ(FolderFiles(folder), before);
    EXPECT_TRUE(desktop.Opened.isEmpty());
    EXPECT_FALSE(said.contains(QStringLiteral("FTP"))) << said.toStdString();
  }
}

// Answers the build's questions from the queue and notes, at each, what the site folder held
// and what the run had written by then; with cancelAfter it then presses the working
// window's Cancel, as a manager who answered and thought better of the build.
class QuestionWatcher : public testsupport::ScriptedAnswerer {
 public:
  // Starts noting written files as soon as it is made, so it must be created after the test has
  // laid down the old pages; otherwise the observer might count files that are not the build's.
  QuestionWatcher(QString site, bool cancelAfter) : site_(std::move(site)), cancelAfter_(cancelAfter) {
    core::SetWrittenFileObserver([this](const QString& path) { written_ << path; });
  }
  // The observer holds a pointer to this object, so it is taken out before the object goes away.
  ~QuestionWatcher() override { core::SetWrittenFileObserver({}); }
  int MessageBox(const QString& prompt, int buttons, const QString& title) override {
    // The low three bits of the flags say which buttons the box has, as in the Windows message
    // box, and the higher ones the icon. A Yes/No box with the question icon, 0x24, gives 4 and
    // counts as a question; a plain OK box does not.
    if ((buttons & 7) != core::MB_OK) {
      asked_ << title;
      // Noted before the answer is given, so the picture is the one at the moment the question
      // stood on the screen.
      atQuestion_.push_back({FolderFiles(site_), written_});
      // Only remembered here. The cancel itself is pressed later, in ProcessEvents, since the
      // build is still waiting for the answer to this box.
      cancel_ = cancelAfter_;
    }
    return ScriptedAnswerer::MessageBox(prompt, buttons, title);
  }
  void ProcessEvents() override {
    // Runs when the build next lets events be handled, as a click on Cancel would. The flag is not
    // cleared, so the cancel is repeated at each later call.
    if (cancel_) core::CancelWorkingJob();
    ScriptedAnswerer::ProcessEvents();
  }
  struct Moment {
    // The folder and the list are held as copies, so what the build writes after the question does
    // not change the noted moment.
    QMap<QString, QByteArray> Site;
    QStringList Written;
  };
  // The titles of the questions in the order asked; plain messages are not in it. A question asked
  // twice would stand here twice.
  QStringList asked_;
  std::vector<Moment> atQuestion_;

 private:
  QString site_;
  bool cancelAfter_;
  bool cancel_ = false;
  QStringList written_;
};

// Build Web Site asks what it must before its first file is touched: the fit of the printable
// picks copies and the standings baseline, each once; a Cancel after the answer leaves the
// last build's site whole.
TEST_F(Wiring, TheSiteBuildAsksItsQuestionsBeforeItWritesAnything) {
  // A data font this large makes the printable picks copies not fit, which brings up the question
  // about the font size.
  const auto fontTooLarge = [] { pool::state().Report.SetInt(u"DataFontSize", 40); };
  const auto resultSinceLastStandings = [] {
    pool::State& p = pool::state();
    p.Setup.SetText(u"BaselineMode", QStringLiteral("P"));
    p.Report.SetInt(u"Report2Fields", 1, 30);  // the Mover/Loser column
    // One game decided since the last standings gives the baseline question its reason; the mode P
    // and the column set above are the other conditions the case lays down.
    p.Pairings.SetWinner(1, bracket::PositionsCovered(1).first);
  };
  const struct {
    const char* Name;
    std::function<void()> Shape;
    const char* Title;
    int Answer;
    bool Cancel;
  } kCases[] = {
      {"fit, yes", fontTooLarge, "Adjust Data Font Size?", core::IDYES, false},
      {"fit, no", fontTooLarge, "Adjust Data Font Size?", core::IDNO, false},
      {"fit, then cancel", fontTooLarge, "Adjust Data Font Size?", core::IDYES, true},
      {"baseline, yes", resultSinceLastStandings, "Set Standings Baseline", core::IDYES, false},
      {"baseline, then cancel", resultSinceLastStandings, "Set Standings Baseline", core::IDNO, true},
  };
  // Each case opens a new pool and builds into a folder of its own name, so neither settings nor
  // pages come over from the case before.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    OpenNewPool(QStringLiteral("office.bk"));
    pool::State& p = pool::state();
    p.Report.SetText(u"PackageList", QStringLiteral("YYNNNYNNNNNNNNNNN"));
    p.Report.SetText(u"WebPrintable", QStringLiteral("Y"));
    c.Shape();
    // Read after the case has shaped the pool, so that a lowered size is measured against the
    // large font and not against the new pool's own.
    const int fontBefore = p.Report.Int(u"DataFontSize");
    const QString site = dir_.file(QString::fromLatin1(c.Name));
    p.Setup.SetText(u"ReportWebDefaultDir", site);
    QDir().mkpath(site);
    for (const char* page : {"default.html", "currentstandings.html", "playerpicks.html", "playerpicks.pdf"}) {
      testsupport::WriteBytes(QDir(site).filePath(QString::fromLatin1(page)), "the last build's page");
    }
    const QMap<QString, QByteArray> before = FolderFiles(site);
    testsupport::DesktopRecorder desktop;
    QuestionWatcher ui(site, c.Cancel);
    ui.ExpectQuestion(c.Answer);
    // The watcher takes the place of the shared answerer for the build alone. The shared one is
    // put back right after the command, because the watcher is destroyed at the end of this turn.
    core::InstallFeedbackUi(&ui);
    AnswerBuildWebSite("BUT_Ok");
    Trigger("MNU_Tools_WebSite");
    core::InstallFeedbackUi(&answerer());

    // Asked once (two players' printable copies, two standings pages), with the old site as
    // it was and nothing written yet.
    EXPECT_EQ(ui.asked_, QStringList{QString::fromLatin1(c.Title)}) << ui.Prompts().join('\n').toStdString();
    // Asserted before the moment is used by index; the title check above goes on after a failure.
    ASSERT_EQ(ui.atQuestion_.size(), 1u);
    EXPECT_EQ(ui.atQuestion_[0].Site, before);
    EXPECT_TRUE(ui.atQuestion_[0].Written.isEmpty()) << ui.atQuestion_[0].Written.join('\n').toStdString();
    if (c.Cancel) {
      EXPECT_EQ(FolderFiles(site), before);
      EXPECT_TRUE(desktop.Opened.isEmpty());
    } else {
      EXPECT_NE(testsupport::ReadBytes(QDir(site).filePath(QStringLiteral("default.html"))), "the last build's page");
      // This file was not among the old pages laid down above, so it can only come from the new
      // build: the printable copy of the second player.
      EXPECT_TRUE(QFileInfo::exists(QDir(site).filePath(QStringLiteral("playerpicks2.pdf"))));
      EXPECT_EQ(desktop.Opened.size(), 1u);
    }
    // Only a Yes to the font question lowers the size. The case that cancels afterwards counts
    // too, since the answer was already taken; a No and both baseline cases leave the font as it
    // was.
    const bool lowered = QLatin1String(c.Title) == QLatin1String("Adjust Data Font Size?") && c.Answer == core::IDYES;
    EXPECT_EQ(p.Report.Int(u"DataFontSize") < fontBefore, lowered);
  }
}

// The pick sources as the program runs them: the commands' checks, the import dialog, and
// the e-mail source reading the clipboard through the installed paste.
// ---- Mail filters ---------------------------------------------------------------------------

TEST_F(Wiring, TheStoredMailFiltersFillTheRemoteMenuWhenThePoolOpens) {
  const QString file = OpenNewPool(QStringLiteral("office.bk"));
  QAction* first = Window().Action(QStringLiteral("MNU_Mail_Filter(0)"));
  ASSERT_NE(first, nullptr);
  // A pool with no filters still shows one item, with a text that says so, and the item is
  // disabled so that it cannot start a mailing.
  EXPECT_EQ(first->text(), QStringLiteral("(No Filters)"));
  EXPECT_TRUE(first->isVisible());
  EXPECT_FALSE(first->isEnabled());

  pool::State& p = pool::state();
  // A filter is one text with its parts separated by carets and the name in front, which is what
  // the menu shows. Elements count from 1 and menu items from 0, so this one becomes item 0.
  p.Setup.SetText(u"MailFilter", QStringLiteral("Paid^N^^N^^N^^N^^Y^Y^N^0^N^0^"), 1);
  p.Setup.SetText(u"MailFilter", QStringLiteral("R&D^Y^Lee^N^^N^^N^^N^0^N^0^N^0^"), 2);
  poolops::SavePool(QStringLiteral("NORMAL"));
  poolops::OpenPool(file);
  // The ampersand of the second name is doubled in the menu, since a single one would mark the
  // next letter as the item's key and vanish from the text.
  const QString shown[] = {"Paid", "R&&D"};
  // All ten items are looked at: two filters are stored, so items 0 and 1 are shown and can be
  // chosen, and items 2 to 9 must be hidden.
  for (int k = 0; k < 10; ++k) {
    QAction* item = Window().Action(QStringLiteral("MNU_Mail_Filter(%1)").arg(k));
    SCOPED_TRACE(k);
    EXPECT_EQ(item->isVisible(), k < 2);
    if (k < 2) {
      EXPECT_EQ(item->text(), shown[k]);
      EXPECT_TRUE(item->isEnabled());
    }
  }
  EXPECT_EQ(OpenedBy("MNU_Mail_Filters"), QStringLiteral("frmMailFilter"));
}

// A filter item, and Send Mail... of the Mail Filters window, mail the filter's players
// through the real driver to the recording default mail program.
TEST_F(Wiring, AFilteredMailingReachesOnlyTheFiltersPlayers) {
  testsupport::MailProgramRecorder program;
  const QString file = OpenNewPool(QStringLiteral("office.bk"));
  GiveAddresses();
  pool::State& p = pool::state();
  p.Setup.SetText(u"Tourney_Name", QStringLiteral("Office"));
  // The name to match is stored in capitals with blanks after it, and the second filter has its
  // name in small letters. Both must find their player, so neither case nor trailing blanks may
  // count.
  p.Setup.SetText(u"MailFilter", QStringLiteral("Bakers^Y^BAKER  ^N^^N^^N^^N^0^N^0^N^0^"), 1);
  p.Setup.SetText(u"MailFilter", QStringLiteral("Ables^Y^able^N^^N^^N^^N^0^N^0^N^0^"), 2);
  poolops::SavePool(QStringLiteral("NORMAL"));
  poolops::OpenPool(file);
  GiveAddresses();
  core::AppSettings().SetValue(QStringLiteral("Mail Type"), QStringLiteral("2"));
  Trigger("MNU_Mail_Filter(0)");
  ASSERT_EQ(program.Calls().size(), 1u);
  EXPECT_EQ(program.Calls().back(), (QStringList{"--utf8", "--subject", "Office", "baker@pool.example"}));

  QTimer::singleShot(0, [] {
    auto* filters = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(filters, nullptr);
    // Rows count from 0, so row 1 is the second filter and the message must go to the other player
    // than the menu item's did.
    testsupport::ControlAs<QListWidget>(filters, QStringLiteral("lstFilters"))->setCurrentRow(1);
    testsupport::Click(filters, QStringLiteral("cmdGo"));
  });
  Trigger("MNU_Mail_Filters");
  ASSERT_EQ(program.Calls().size(), 2u);
  EXPECT_EQ(program.Calls().back(), (QStringList{"--utf8", "--subject", "Office", "able@pool.example"}));
}

// Deploy via E-Mail with a download link mails every routed player the players' pool copy
// and the link, without asking for the remote tools.
TEST_F(Wiring, DeployViaEmailWithALinkMailsThePoolCopyAndTheLink) {
  testsupport::MailProgramRecorder program;
  OpenNewPool(QStringLiteral("office.bk"));
  GiveAddresses();
  core::AppSettings().SetValue(QStringLiteral("Mail Type"), QStringLiteral("2"));
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    testsupport::ControlAs<QAbstractButton>(dialog, QStringLiteral("RB_AttachLink"))->click();
    testsupport::Click(dialog, QStringLiteral("BUT_Ok"));
  });
  answerer().Clear();
  answerer().ExpectQuestion(core::IDYES);  // the new pool's pairings are not entered
  Trigger("MNU_DeployEmail");
  // The question about the pairings is the only box. A second prompt would mean that the link was
  // treated like a method that needs the remote tools.
  EXPECT_EQ(answerer().Prompts().size(), 1);
  EXPECT_EQ(pool::state().Setup.Text(u"DeployEmailType"), QStringLiteral("L"));
  ASSERT_EQ(program.Calls().size(), 1u);
  const QStringList args = program.Calls()[0];
  // Each option's value is the argument right after it, so the place of the option plus one gives
  // the subject, and below in the same way the body and the attached file.
  EXPECT_EQ(args.value(args.indexOf(QStringLiteral("--subject")) + 1), QStringLiteral("Brackora Pro Remote"));
  EXPECT_TRUE(args.value(args.indexOf(QStringLiteral("--body")) + 1).contains(QStringLiteral("/download/bk2013/bkrsetup.zip")));
  const QString copy = args.value(args.indexOf(QStringLiteral("--attach")) + 1);
  EXPECT_TRUE(copy.endsWith(QStringLiteral("tourney.bkr"))) << copy.toStdString();
  EXPECT_EQ(args.mid(args.size() - 2), (QStringList{"able@pool.example", "baker@pool.example"}));
}

// Deploy via E-Mail over SMTP: the installer is a zip, so the dialog gives no advice on ".exe"
// attachments; the compose window does not send the placeholder as the players' instructions.
TEST_F(Wiring, DeployViaEmailSendsTheManagersInstructionsNotThePlaceholder) {
  testsupport::SmtpPeer peer;
  ASSERT_TRUE(peer.Started());
  OpenNewPool(QStringLiteral("office.bk"));
  GiveAddresses();
  pool::state().Setup.SetText(u"Contact_EMail", QStringLiteral("boss@pool.example"));
  MailBySmtp(peer.Port());
  const QString instructions = QStringLiteral("Download the program, unpack it and start bkremote.");
  QStringList advice;
  // Which window is awaited: 0 the deployment dialog, 1 the compose window, 2 none. It is moved on
  // before any button is pressed, because a press can open the next window and the timer keeps
  // firing while that one is open.
  int step = 0;
  QString placeholderRefused;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (step == 0 && modal->objectName() == QLatin1String("frmDeployEmail")) {
      step = 1;
      // The dialog's labels are gathered before a method is chosen and its OK closes it; the
      // search for advice on attachments is made after the command has ended.
      for (const QLabel* label : modal->findChildren<QLabel*>()) advice << label->text();
      testsupport::Screenshot(modal, QStringLiteral("frmDeployEmail"));
      testsupport::ControlAs<QAbstractButton>(modal, QStringLiteral("RB_AttachLink"))->click();
      testsupport::Click(modal, QStringLiteral("BUT_Ok"));
    } else if (step == 1 && modal->objectName() == QLatin1String("frmSMTP")) {
      step = 2;
      // Cleared so that the prompts read after the first press are that press's own, without the
      // question about the pairings.
      testsupport::answerer().Clear();
      testsupport::Click(modal, QStringLiteral("cmdSend"));
      placeholderRefused = testsupport::answerer().Prompts().join(QLatin1Char('|'));
      // The refusal must leave the compose window open, with the manager's text still to be
      // corrected in it.
      EXPECT_TRUE(modal->isVisible());
      auto* text = testsupport::ControlAs<QPlainTextEdit>(modal, QStringLiteral("txtMsg"));
      // Only the placeholder is replaced; the rest of the prepared text stays, and the message is
      // sent a second time from the same window.
      text->setPlainText(text->toPlainText().replace(QStringLiteral("Enter your message here."), instructions));
      testsupport::Click(modal, QStringLiteral("cmdSend"));
    }
  });
  poll.start(5);
  answerer().Clear();
  answerer().ExpectQuestion(core::IDYES);  // the new pool's pairings are not entered
  Trigger("MNU_DeployEmail");
  poll.stop();
  EXPECT_EQ(step, 2);
  EXPECT_TRUE(advice.filter(QStringLiteral(".exe")).isEmpty()) << qPrintable(advice.join('\n'));
  EXPECT_EQ(placeholderRefused,
            QStringLiteral("Please replace \"Enter your message here.\" with your instructions to the players: what to "
                           "unpack and which program to start."));
  ASSERT_EQ(peer.Mails().size(), 1u);
  EXPECT_TRUE(peer.Mails()[0].Data.contains(instructions)) << qPrintable(peer.Mails()[0].Data);
  EXPECT_FALSE(peer.Mails()[0].Data.contains(QStringLiteral("Enter your message here.")));
}

// General, Reminder and Deploy via E-Mail mailings end with a word of how many players were
// mailed; a Reminder whose message is empty asks first, and No leaves it unsent.
TEST_F(Wiring, MailingsToPlayersSayHowManyPlayersWereMailed) {
  testsupport::SmtpPeer peer;
  ASSERT_TRUE(peer.Started());
  OpenNewPool(QStringLiteral("office.bk"));
  GiveAddresses();
  pool::state().Setup.SetText(u"Contact_EMail", QStringLiteral("boss@pool.example"));
  MailBySmtp(peer.Port());
  // Neither player has picked: the Reminder reaches both.
  for (int n = 1; n <= 2; ++n) {
    // For each of the 63 games the pick is set to that game's own code for not played, so both
    // players count as having no picks and the reminder finds them.
    for (int game = 1; game <= 63; ++game) {
      pool::state().Players.PlayersPicks(n, game) = static_cast<qint16>(bracket::NotPlayedCode(game));
    }
  }
  const QString emptyReminder = QStringLiteral(
      "The message of this reminder is empty: the players would get only its subject.\r\n\r\nSend the reminder anyway?");
  const struct {
    const char* name;
    const char* command;
    const char* message;  // typed into the compose window ("" leaves it empty)
    int answer;           // to the empty Reminder's question; 0: none asked
    const char* word;
    size_t mails;
  } kCases[] = {
      {"general", "MNU_Mail_General", "Hello all.", 0, "General E-Mail Message sent to 2 players.", 1},
      {"empty reminder, kept back", "MNU_Mail_Reminder", "", core::IDNO, "Reminder E-Mail Message not sent.", 0},
      {"empty reminder, sent anyway", "MNU_Mail_Reminder", "", core::IDYES, "Reminder E-Mail Message sent to 2 players.", 1},
      {"reminder", "MNU_Mail_Reminder", "Picks are due Friday.", 0, "Reminder E-Mail Message sent to 2 players.", 1},
      {"deployment", "MNU_DeployEmail", "Unpack it and start bkremote.", 0, "Deploy via E-Mail message sent to 2 players.", 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const size_t before = peer.Mails().size();
    // Windows already worked are remembered, since the timer fires again while one of them is
    // still open and would press its buttons a second time.
    std::vector<QWidget*> handled;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || std::find(handled.begin(), handled.end(), modal) != handled.end()) return;
      handled.push_back(modal);
      if (modal->objectName() == QLatin1String("frmDeployEmail")) {
        testsupport::ControlAs<QAbstractButton>(modal, QStringLiteral("RB_AttachLink"))->click();
        testsupport::Click(modal, QStringLiteral("BUT_Ok"));
      } else if (modal->objectName() == QLatin1String("frmSMTP")) {
        auto* text = testsupport::ControlAs<QPlainTextEdit>(modal, QStringLiteral("txtMsg"));
        if (*c.message) text->setPlainText(QString::fromLatin1(c.message));
        testsupport::Click(modal, QStringLiteral("cmdSend"));
        // After a reminder held back with No the compose window stays open; it is closed here, or
        // Trigger would never return. When the message went, the window is already gone.
        if (modal->isVisible()) testsupport::Click(modal, QStringLiteral("cmdExit"));
      }
    });
    poll.start(5);
    answerer().Clear();
    // Answers are taken in the order they are queued. The deployment asks about the missing
    // pairings, and no case needs both this answer and the one for an empty reminder.
    if (QLatin1String(c.command) == QLatin1String("MNU_DeployEmail")) answerer().ExpectQuestion(core::IDYES);  // pairings
    if (c.answer) answerer().ExpectQuestion(c.answer);
    Trigger(c.command);
    poll.stop();
    // Works both ways: the question must come when the reminder is empty and must not come for any
    // other mailing.
    EXPECT_EQ(answerer().Prompts().contains(emptyReminder), c.answer != 0) << qPrintable(answerer().Prompts().join('\n'));
    // Both players are reached by one message, so the server's count rises by 1 where the status
    // text speaks of 2 players.
    EXPECT_EQ(peer.Mails().size() - before, c.mails);
    EXPECT_EQ(answerer().StatusPanel(1).trimmed(), QString::fromLatin1(c.word));
  }
}

// A new player whose address the mailing would leave out is named as he is stored; a
// name with the address keeps the address.
TEST_F(Wiring, ANewPlayersAddressIsCheckedAsTheMailingChecksIt) {
  OpenNewPool(QStringLiteral("office.bk"));
  pool::State& p = pool::state();
  // The address is the one typed into the third information field, which is also where the stored
  // form is read back below.
  p.Setup.SetInt(u"RouteUsing", 3);
  p.Setup.SetInt(u"RouteEmailDefault", 1);
  const struct {
    const char* name;
    const char* typed;
    // What the record must hold afterwards. An address in angle brackets behind a name is stored
    // alone; one that cannot be taken apart is stored as typed and named in a message.
    const char* stored;
    bool named;
  } kCases[] = {
      {"Carla Lee", "Carla Lee <carla.lee@example.com>", "carla.lee@example.com", false},
      {"Bob Jones", "bob.jones@@example", "bob.jones@@example", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The case is captured by reference, which holds because Trigger opens the dialog and returns
    // within the same turn of the loop.
    QTimer::singleShot(0, [&c] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      testsupport::ControlAs<QLineEdit>(dialog, QStringLiteral("PlayerID"))->setText(QString::fromLatin1(c.name));
      testsupport::ControlAs<QLineEdit>(dialog, QStringLiteral("PlayerInfo3"))->setText(QString::fromLatin1(c.typed));
      testsupport::Click(dialog, QStringLiteral("BUT_Ok"));
    });
    answerer().Clear();
    Trigger("MNU_Players_New");
    // The new player is the last row, and rows count from 1, so the player count is his index. It
    // is asserted because the other checks would read another player's row if he had not been
    // added.
    ASSERT_EQ(p.Players.PlayersID[p.PlayerCount].trimmed(), QString::fromLatin1(c.name));
    EXPECT_EQ(p.Players.PlayersInfo3[p.PlayerCount].trimmed(), QString::fromLatin1(c.stored));
    EXPECT_EQ(answerer().Prompts().size(), c.named ? 1 : 0);
    if (c.named) { EXPECT_TRUE(answerer().Prompts().value(0).endsWith(QStringLiteral("Bob Jones: bob.jones@@example"))); }
  }
}

// A per-player mailing that stops at a failure names the player whose message failed and how
// many were mailed; the players not yet mailed stay selected, so the mailing run again
// reaches only them, and a mailing that went through says how many players it reached.
TEST_F(Wiring, APerPlayerMailingThatStopsSaysWhoGotMailAndResumesWithTheRest) {
  auto peer = std::make_unique<testsupport::SmtpPeer>();
  ASSERT_TRUE(peer->Started());
  OpenNewPool(QStringLiteral("office.bk"));
  pool::State& p = pool::state();
  ASSERT_TRUE(pool::AddPlayerRow(p));
  p.Players.PlayersID.Set(3, QStringLiteral("Cole"));
  // Called after the third player was added, so that he gets an address as well.
  GiveAddresses();
  p.Setup.SetText(u"Contact_EMail", QStringLiteral("boss@pool.example"));
  MailBySmtp(peer->Port());
  core::Settings& s = core::AppSettings();
  // Short, so that the attempt to reach the stopped server is given up after 2 seconds.
  s.SetValue(QStringLiteral("SMTP Connect Timeout"), QStringLiteral("2"));
  s.SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  s.SetValue(QStringLiteral("Report Default"), QStringLiteral("2"));

  SendingWindows windows;
  // Stops the server once the first message went. The next message finds nothing listening, which
  // gives a failure at a known place: one player mailed, the second failed, the third not tried.
  windows.Hook = [&peer] { peer->Stop(); };
  answerer().Clear();
  QStringList chosen;
  MailEachPlayerHisPicks([] { Trigger("MNU_Print_Player_Picks"); }, true, &chosen);
  ASSERT_EQ(peer->Mails().size(), 1u);
  EXPECT_EQ(peer->Mails()[0].To, QStringList{QStringLiteral("able@pool.example")});
  const QString failed = QStringLiteral("Baker (baker@pool.example)");
  // One window for the message that went and one for the message that failed. The size is asserted
  // because the second is read by index below.
  ASSERT_EQ(windows.Lines.size(), 2u);
  EXPECT_FALSE(windows.Lines[1].filter(failed).isEmpty()) << qPrintable(windows.Lines[1].join('\n'));
  EXPECT_FALSE(windows.Lines[1].filter(QStringLiteral("1 of 3 players")).isEmpty()) << qPrintable(windows.Lines[1].join('\n'));
  // value(0) gives an empty text when no box matches, so a missing box fails the checks below
  // instead of ending in an invalid index.
  const QString box = answerer().Prompts().filter(QStringLiteral("Your attempt to send mail failed")).value(0);
  EXPECT_TRUE(box.contains(failed)) << qPrintable(box);
  EXPECT_TRUE(box.contains(QStringLiteral("1 of 3 players"))) << qPrintable(box);

  // Run again, to a server that takes mail: the list chooses the players not yet mailed, and
  // only they get theirs.
  testsupport::SmtpPeer again;
  ASSERT_TRUE(again.Started());
  s.SetValue(QStringLiteral("SMTP Port"), QString::number(again.Port()));
  // The hook would otherwise run again on the resumed mailing and act on the server of the first
  // run.
  windows.Hook = {};
  answerer().Clear();
  chosen.clear();
  MailEachPlayerHisPicks([] { Trigger("MNU_Print_Player_Picks"); }, false, &chosen);
  EXPECT_EQ(chosen, (QStringList{QStringLiteral("Baker"), QStringLiteral("Cole")}));
  ASSERT_EQ(again.Mails().size(), 2u);
  EXPECT_EQ(again.Mails()[0].To, QStringList{QStringLiteral("baker@pool.example")});
  EXPECT_EQ(again.Mails()[1].To, QStringList{QStringLiteral("cole@pool.example")});
  // The 2 are the messages of this run and the 3 adds the one from before the stop, so the manager
  // can see that everybody was reached.
  EXPECT_EQ(answerer().StatusPanel(1).trimmed(),
            QStringLiteral("Player Picks sent to 2 players, 3 in all with the 1 mailed before the stop."));
}

// A per-player mailing whose server stopped after two messages resumes after the program was
// closed and started again, a scheduled run of the pool in between: the list chooses the
// players not yet mailed and each player has his picks exactly once. The box counts and names
// one a line only the players who can be mailed, and names apart those left out; the resumed
// run's word accounts for every player.
TEST_F(Wiring, AStoppedPerPlayerMailingResumesAfterTheProgramStartsAgain) {
  auto first = std::make_unique<testsupport::SmtpPeer>();
  ASSERT_TRUE(first->Started());
  const QString file = OpenNewPool(QStringLiteral("office.bk"));
  pool::State& p = pool::state();
  // Joins three players to the pool's two, so the rows are 1 Able, 2 Baker, 3 Cole, 4 Drew and 5
  // Eve. The index 5 used below for the missing address depends on this order.
  for (const char* name : {"Cole", "Drew", "Eve"}) {
    ASSERT_TRUE(pool::AddPlayerRow(p));
    p.Players.PlayersID.Set(p.PlayerCount, QString::fromLatin1(name));
  }
  GiveAddresses();
  p.Players.PlayersInfo3.Set(5, QString());  // Eve has no address
  p.Setup.SetText(u"Contact_EMail", QStringLiteral("boss@pool.example"));
  MailBySmtp(first->Port());
  core::Settings& s = core::AppSettings();
  s.SetValue(QStringLiteral("SMTP Connect Timeout"), QStringLiteral("2"));
  s.SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  s.SetValue(QStringLiteral("Report Default"), QStringLiteral("2"));
  // Lets the program open this pool by itself when it starts again, which is how the test comes
  // back to it below.
  s.SetValue(QStringLiteral("Open Last File"), QStringLiteral("Y"));
  ScheduleJob("N", false);  // the scheduled run opens the pool and saves it

  SendingWindows windows;
  // The server is stopped at the second message and not at the first, so two players are mailed
  // and two with an address remain.
  windows.HookAt = 2;
  windows.Hook = [&first] { first->Stop(); };
  answerer().Clear();
  QStringList chosen;
  MailEachPlayerHisPicks([] { Trigger("MNU_Print_Player_Picks"); }, true, &chosen);
  ASSERT_EQ(first->Mails().size(), 2u);
  const QString box = answerer().Prompts().filter(QStringLiteral("Your attempt to send mail failed")).value(0);
  // Five players are chosen but the count is of four, because the one without an address cannot be
  // mailed. He is named apart, so the numbers in the box still account for everyone.
  for (const char* part : {"The message to Cole (cole@pool.example) was not sent; 2 of 4 players had been mailed.",
                           "The 2 players not yet mailed are chosen when the Player Picks list opens next: mail the "
                           "Player Picks again to reach only them:\r\nCole\r\nDrew\r\n",
                           "Left out of this mailing:\r\nEve (no e-mail address)"}) {
    EXPECT_TRUE(box.contains(QString::fromLatin1(part))) << part << "\n" << qPrintable(box);
  }

  // File > Exit, saving; a scheduled run of the pool; the program started again.
  answerer().Clear();
  // Leaving asks about saving only when the pool was changed, so the answer is queued only then;
  // otherwise it would wait for a question that never comes.
  if (pool::state().PoolChanged == QLatin1String("Y")) answerer().ExpectQuestion(core::IDYES);
  Trigger("MNU_Exit");
  ScheduleEveryDay({file});
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  core::services().RunScheduledJobs();
  EXPECT_FALSE(core::state().ScheduledRunFailed) << ScheduleLog().join(QLatin1Char('\n')).toStdString();
  QCoreApplication::processEvents();  // the run's end asks the event loop to stop
  StartProgramAgain(dir_.file(QStringLiteral("program")));
  // Ends the test if the restarted program did not open the pool by itself, since the rest would
  // then be about a different one.
  ASSERT_EQ(pool::state().PoolFilePath, file);

  const auto list = [] { Trigger("MNU_Print_Player_Picks"); };
  testsupport::SmtpPeer second;
  ASSERT_TRUE(second.Started());
  // The settings are asked for again after the restart; the reference s was taken before it.
  core::AppSettings().SetValue(QStringLiteral("SMTP Port"), QString::number(second.Port()));
  answerer().Clear();
  chosen.clear();
  MailEachPlayerHisPicks([] { Trigger("MNU_Print_Player_Picks"); }, false, &chosen);
  EXPECT_EQ(chosen, (QStringList{QStringLiteral("Cole"), QStringLiteral("Drew")}));
  QStringList reached;
  // Both servers' mails are put into one list in the order they came. Comparing it whole shows
  // that the four with an address were reached once each: two by the first server, two by the
  // second.
  for (const testsupport::SmtpPeer* peer : {first.get(), &second}) {
    for (const testsupport::SmtpPeer::Mail& mail : peer->Mails()) reached << mail.To;
  }
  EXPECT_EQ(reached, (QStringList{QStringLiteral("able@pool.example"), QStringLiteral("baker@pool.example"),
                                  QStringLiteral("cole@pool.example"), QStringLiteral("drew@pool.example")}));
  EXPECT_EQ(answerer().StatusPanel(1).trimmed(),
            QStringLiteral("Player Picks sent to 2 players, 4 in all with the 2 mailed before the stop; left out: Eve "
                           "(no e-mail address)."));

  // Finished: the list chooses nobody any more, also after another start.
  answerer().Clear();
  EXPECT_TRUE(ChosenWhenTheListOpens(list).isEmpty());
  // Saved before the second restart, so that the finished mailing is tested against the pool as
  // its file now holds it.
  poolops::SavePool(QStringLiteral("NORMAL"));
  StartProgramAgain(dir_.file(QStringLiteral("program")));
  EXPECT_TRUE(ChosenWhenTheListOpens(list).isEmpty());
}

// The players left to mail are forgotten once the manager chooses others in the list.
TEST_F(Wiring, ThePlayersLeftToMailAreForgottenWhenOthersAreChosen) {
  auto peer = std::make_unique<testsupport::SmtpPeer>();
  ASSERT_TRUE(peer->Started());
  OpenNewPool(QStringLiteral("office.bk"));
  GiveAddresses();
  pool::state().Setup.SetText(u"Contact_EMail", QStringLiteral("boss@pool.example"));
  MailBySmtp(peer->Port());
  core::Settings& s = core::AppSettings();
  s.SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  s.SetValue(QStringLiteral("Report Default"), QStringLiteral("2"));
  SendingWindows windows;
  windows.Hook = [&peer] { peer->Stop(); };
  QStringList chosen;
  MailEachPlayerHisPicks([] { Trigger("MNU_Print_Player_Picks"); }, true, &chosen);
  ASSERT_EQ(peer->Mails().size(), 1u);
  const auto list = [] { Trigger("MNU_Print_Player_Picks"); };
  // Shows that the stopped mailing is remembered at this point. Without this check the empty
  // choice at the end would prove nothing.
  EXPECT_EQ(ChosenWhenTheListOpens(list), QStringList{QStringLiteral("Baker")});
  // Both chosen and the list closed with OK: the choice is the manager's own now.
  QTimer::singleShot(0, [] {
    QWidget* list = QApplication::activeModalWidget();
    ASSERT_NE(list, nullptr);
    testsupport::Click(list, QStringLiteral("BUT_All"));
    testsupport::Click(list, QStringLiteral("BUT_Ok"));
  });
  // With the default at 0 the OK shows the report and mails nobody, so it is the new choice in the
  // list that makes the program forget, and not a mailing that went through.
  core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("0"));
  testsupport::DesktopRecorder desktop;
  Trigger("MNU_Print_Player_Picks");
  EXPECT_TRUE(ChosenWhenTheListOpens(list).isEmpty());
}

// Each command is tried on a pool that lacks something: the site commands must stop with a word,
// while reading the picks from e-mail opens its window, and the deployment asks first and then
// goes on.
TEST_F(Wiring, TheWebPickLaunchersCheckTheDeploymentAndOpenTheImportWindow) {
  OpenNewPool(QStringLiteral("office.bk"));
  pool::state().Setup.SetText(u"WebDeployType", QStringLiteral("S"));
  answerer().Clear();
  EXPECT_EQ(OpenedBy("MNU_Load_Web_Email"), QStringLiteral("WebIn"));
  for (const char* command : {"MNU_Load_Web_Site", "MNU_Web_Site_Panel"}) {
    SCOPED_TRACE(command);
    answerer().Clear();
    EXPECT_EQ(OpenedBy(command), QString()) << "a pool never set up for the web opens nothing";
    ASSERT_EQ(answerer().Prompts().size(), 1);
    EXPECT_TRUE(answerer().Prompts()[0].startsWith("It appears you have not yet used the 'Deploy via Web' option"));
  }
  // Deploy via E-Mail asks about the missing pairings, then offers its methods.
  for (const char* command : {"MNU_DeployEmail", "Email"}) {
    SCOPED_TRACE(command);
    answerer().Clear();
    answerer().ExpectQuestion(core::IDYES);
    EXPECT_EQ(OpenedBy(command), QStringLiteral("frmDeployEmail"));
    // No answer left in the queue means that the question about the pairings was really asked and
    // not passed over.
    EXPECT_EQ(answerer().PendingAnswers(), 0u);
  }
}

// Goes through the checks in front of the commands, then calls the installed paste directly with
// an empty clipboard. Both show what the manager is told before any entry is read.
TEST_F(Wiring, PickSourceCommandsCheckFirstAndTheEmailPasteReadsTheClipboard) {
  OpenNewPool(QStringLiteral("office.bk"));
  QStringList dialogs;
  // Takes the place of the file dialog: it notes the title and returns no file, as if the manager
  // had pressed Cancel. The list of titles then shows whether a command got as far as asking for a
  // file.
  core::services().RunFileDialog = [&dialogs](const core::FileDialogRequest& r) -> std::optional<QString> {
    dialogs << r.Title;
    return std::nullopt;
  };
  pool::state().Setup.SetText(u"WebDeployType", QStringLiteral("B"));
  testsupport::answerer().Clear();
  Trigger("MNU_Load_Web_Database");
  ASSERT_EQ(testsupport::answerer().Prompts().size(), 1);
  EXPECT_TRUE(testsupport::answerer().Prompts()[0].startsWith(
      "Your 'Deploy via Web' deployment method is not configured for Advanced web deployment."));
  // The check of the deployment method must come before the file dialog: a file chosen for a
  // command that cannot go on would be asked for in vain.
  EXPECT_TRUE(dialogs.isEmpty());

  testsupport::answerer().Clear();
  Trigger("MNU_Tools_Import");
  ASSERT_FALSE(testsupport::answerer().Prompts().isEmpty());
  EXPECT_TRUE(testsupport::answerer().Prompts()[0].startsWith("Not all of the pairings have been entered yet."));
  EXPECT_EQ(dialogs, QStringList({"Import File"}));
  // The function refers to the local list of titles, so it is removed before that list goes out of
  // scope.
  core::services().RunFileDialog = {};

  QGuiApplication::clipboard()->clear();
  testsupport::answerer().Clear();
  collect::WebInSession session;
  collect::entrySourceHooks().PasteEntryText(session);
  EXPECT_TRUE(session.PasteFailed);
  ASSERT_EQ(testsupport::answerer().Prompts().size(), 1);
  EXPECT_TRUE(testsupport::answerer().Prompts()[0].startsWith("The clipboard does not contain valid pick data."));
}

// An entry copied with its keys joined by "," reaches the entry file from the clipboard with
// one "," after each field, not two.
TEST_F(Wiring, AnEntryPastedWithItsKeysJoinedIsRebuiltAsTheEntryFileHoldsIt) {
  OpenNewPool(QStringLiteral("office.bk"));
  const pool::State& p = pool::state();
  // The name has a comma inside it, the same character that separates the fields, and letters
  // outside ASCII, so both the splitting and the conversion to the file's code page are tested.
  const webscripts::Entry entry = testsupport::UpperTeamEntry(p, QStringLiteral("M\u00fcller, J\u00fcrgen"));
  // The text is laid out as it would be copied from a mail: the header lines, the entry on one
  // line, and a line of dashes that ends it.
  const QStringList lines = testsupport::MailedHeaderLines(testsupport::EntryHeaderOf(p))
                            << webscripts::EntryLine(entry) << QStringLiteral("---");
  QGuiApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")));
  testsupport::answerer().Clear();
  collect::WebInSession session;
  collect::entrySourceHooks().PasteEntryText(session);
  EXPECT_FALSE(session.PasteFailed);
  EXPECT_TRUE(testsupport::answerer().Prompts().isEmpty());
  const QByteArray rebuilt = testsupport::ReadBytes(core::AppFilePath(core::FILE_EMAIL_LIST));
  // The file must end with the entry, a single comma and a line end. The dashes that closed the
  // pasted text are therefore not carried over, and a doubled comma would fail here.
  EXPECT_TRUE(rebuilt.endsWith(core::ToAnsi(webscripts::EntryLine(entry) + QStringLiteral(",\r\n"))))
      << rebuilt.toStdString();
}

}  // namespace

// ---- Servers that are missing, refuse, stall or freeze ------------------------------------

namespace {

using testsupport::answerer;

// The pool's own FTP server for its uploads, the site's and the scheduled ones too: every
// upload unasked, without the images.
void UploadTo(int port, const QString& password, const QString& folder) {
  bkpro2013test::UploadReportsTo(port, password, folder);
  pool::SetupRecord& s = pool::state().Setup;
  // An ASSERT in a helper leaves only the helper; the calling test notes the failure but goes on.
  ASSERT_TRUE(s.SetText(u"FTPWebSite", QStringLiteral("Y")));
  ASSERT_TRUE(s.SetText(u"ScheduleFTP", QStringLiteral("Y")));
}

// Closes the server's-reply window each time it shows; the texts it showed.
class InetErrorCloser {
 public:
  InetErrorCloser() {
    // The lambda holds a pointer to this object, which is sound because the timer is a member and
    // goes away with it. Made before a command, it works for as long as the object is in scope.
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      // Any other modal window is left open, so that the closer cannot hide a window the test did
      // not expect.
      if (!window || window->objectName() != QLatin1String("frmInetError")) return;
      Shown << window->objectName();
      window->reject();
    });
    timer_.start(10);
  }
  // Stays empty when no reply window came up; a test that expects none checks just that.
  QStringList Shown;

 private:
  QTimer timer_;
};

// The files under a folder, counted.
int FileCount(const QString& folder) {
  int n = 0;
  // Counts in subfolders too, and gives 0 for a folder that does not exist.
  for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next()) ++n;
  return n;
}

// The same upload fails in two ways, with no server and with a wrong password. The first box must
// say what happened, name the server with its port and give the system's or the server's own
// words, without showing the password.
TEST_F(Wiring, AnFtpServerThatCannotBeReachedOrRefusesTheLoginIsNamedWithTheSystemsText) {
  OpenNewPool(QStringLiteral("office.bk"));
  testsupport::FtpPeer ftp(QStringLiteral("poolftp"), QStringLiteral("ftp-Secret1"));
  ASSERT_TRUE(ftp.Started());
  const struct {
    const char* Name;
    int Port;
    QString Password;
    QString Sentence;  // what the box starts with
    QString System;    // the system's text it holds
  } kCases[] = {
      {"nothing listening", 1, QStringLiteral("ftp-Secret1"),
       QStringLiteral("Error: The FTP server 127.0.0.1, port 1 could not be reached."),
       QStringLiteral("Couldn't connect to server")},
      // What was refused, in words, with the server's own reply; no system number.
      {"login refused", ftp.Port(), QStringLiteral("not-the-Pw9"),
       QStringLiteral("The FTP server refused the user name or password."), QStringLiteral("The server's reply: 530 ")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    UploadTo(c.Port, c.Password, QStringLiteral("office"));
    // Made anew for each case, so that the windows it lists belong to that case only.
    InetErrorCloser closer;
    testsupport::DesktopRecorder desktop;
    answerer().Clear();
    Trigger("MNU_Print_Players");
    const QStringList prompts = answerer().Prompts();
    ASSERT_FALSE(prompts.isEmpty());
    const QString& box = prompts.front();
    EXPECT_TRUE(box.startsWith(c.Sentence + QStringLiteral("\n\n"))) << box.toStdString();
    EXPECT_TRUE(box.contains(QStringLiteral("127.0.0.1, port %1").arg(c.Port))) << box.toStdString();
    EXPECT_TRUE(box.contains(c.System)) << box.toStdString();
    EXPECT_FALSE(box.contains(c.Password)) << box.toStdString();
    EXPECT_FALSE(box.contains(QStringLiteral("12003"))) << box.toStdString();
    EXPECT_TRUE(closer.Shown.isEmpty()) << "nothing further to show";
    // The general sentence may come anywhere among the prompts, but the one that gives the cause
    // must be the first, as was checked above.
    EXPECT_TRUE(prompts.contains(QStringLiteral("Your FTP file upload did not complete successfully.")));
  }
}

// The cases share one pool and one status bar and run in this order for a reason: a failure
// follows a success, and a success follows a failure, so a text left standing from the upload
// before is noticed.
TEST_F(Wiring, AFailedUploadSaysSoInTheStatusBarInPlaceOfTheLastSuccess) {
  OpenNewPool(QStringLiteral("office.bk"));
  testsupport::FtpPeer ftp(QStringLiteral("poolftp"), QStringLiteral("ftp-Secret1"));
  ASSERT_TRUE(ftp.Started());
  testsupport::DesktopRecorder desktop;
  InetErrorCloser closer;
  const struct {
    const char* Name;
    int Port;
    QString Password;
    QString Folder;
    // The end of the expected status. For a success it begins with a blank, because the number of
    // files in front of it is not fixed here.
    QString Status;
  } kCases[] = {
      {"uploaded", ftp.Port(), QStringLiteral("ftp-Secret1"), QStringLiteral("office"),
       QStringLiteral(" files uploaded to 127.0.0.1:%1, folder office.").arg(ftp.Port())},
      {"login refused", ftp.Port(), QStringLiteral("not-the-Pw9"), QStringLiteral("office"),
       QStringLiteral("The upload to 127.0.0.1:%1, folder office, failed.").arg(ftp.Port())},
      {"uploaded again", ftp.Port(), QStringLiteral("ftp-Secret1"), QStringLiteral("office"),
       QStringLiteral(" files uploaded to 127.0.0.1:%1, folder office.").arg(ftp.Port())},
      {"nothing listening", 1, QStringLiteral("ftp-Secret1"), QString(), QStringLiteral("The upload to 127.0.0.1:1 failed.")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    UploadTo(c.Port, c.Password, c.Folder);
    Trigger("MNU_Print_Players");
    const QString status = answerer().StatusPanel(1).trimmed();
    EXPECT_TRUE(status.endsWith(c.Status)) << status.toStdString();
    // The end alone does not show how the text begins, so it is also checked that the failures,
    // and only they, start with the words of a failure.
    EXPECT_EQ(status.startsWith(QStringLiteral("The upload")), c.Status.startsWith(QStringLiteral("The upload")))
        << status.toStdString();
  }
}

// Points the program first at a port with no server and then at one that accepts the call and
// stays silent. Each must be named with its address, and the second with the time it was given.
TEST_F(Wiring, AWebHostThatCannotBeReachedOrStaysSilentIsNamed) {
  core::AppSettings().SetValue(QStringLiteral("Check Connection"), QStringLiteral("N"));
  core::AppSettings().SetValue(QStringLiteral("Timeout"), QStringLiteral("2"));
  testsupport::HostedPeer site(false);
  ASSERT_TRUE(site.Started());
  const struct {
    const char* Name;
    QString Host;  // the web host the program is pointed at
    QJsonArray Script;
    QString Sentence;
  } kCases[] = {
      {"nothing listening", QStringLiteral("http://127.0.0.1:1"), {},
       QStringLiteral("Error: Unable to connect to the internet.\n\nServer: 127.0.0.1, port 1\n\n")},
      {"accepts and never answers", site.Address(), {QJsonObject{{"kind", "silent"}, {"seconds", 30}}},
       QStringLiteral("The server ") + site.HostAndPort() + QStringLiteral(" did not answer within 2 seconds.")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    qputenv("BRACKORA_TEST_WEB_HOST", c.Host.toLatin1());
    // The silent case holds its answer back for 30 seconds, well beyond the time-out of 2 set
    // above, so it is the client that gives up. The first case never reaches this peer.
    site.Script(c.Script);
    answerer().Clear();
    Trigger("MNU_Help_Announcements");
    const QString all = answerer().Prompts().join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(c.Sentence)) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("firewall"))) << all.toStdString();
  }
}

// A results download whose server sends the headers and a few bytes, then stalls or closes:
// the job fails naming why, and nothing it brought is read as the file.
TEST_F(Wiring, AScheduledResultsDownloadThatStallsOrEndsShortIsAFailureAndNeverTheFile) {
  core::AppSettings().SetValue(QStringLiteral("Timeout"), QStringLiteral("1"));
  testsupport::HostedPeer site;
  ASSERT_TRUE(site.Started());
  const QString file = OpenNewPool(QStringLiteral("results.bk"));
  ScheduleJob("N", true);
  testsupport::OfferTemplateOneResults("Y", "meridian");
  setup::LoadPoolTemplate(pool::state());
  ServeTemplateWithAResult(site, dir_.path());
  ScheduleEveryDay({file});
  const QString temp = core::AppFilePath(core::FILE_TEMP_FTP);
  // Something recognisable in the place of the download. It must still be there after the failure,
  // which shows that the few bytes that arrived never replaced it.
  const QByteArray before = "the last whole download";
  const struct {
    const char* Name;
    // How long the server holds the line after its ten bytes: 30 outlasts the time-out of one
    // second, so the client gives up, while 0 closes at once.
    int Seconds;
    QString Says;
  } kCases[] = {
      {"stalls", 30, QStringLiteral(": nothing more arrived within 1 seconds.")},
      {"closes early", 0, QStringLiteral(": the connection closed.")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    testsupport::WriteBytes(temp, before);
    QFile::remove(core::ScheduleLogPath());
    // The header promises 100000 bytes and ten are sent, which is where the count of 10 of 100000
    // bytes expected in the log comes from.
    site.Script({QJsonObject{{"kind", "stall"}, {"length", 100000}, {"text", "0123456789"}, {"seconds", c.Seconds}}});
    core::state().RunMode = core::RUN_SCHEDULE_SILENT;
    core::services().RunScheduledJobs();
    core::state().RunMode = core::RUN_NORMAL;
    const QString log = ScheduleLog().join(QLatin1Char('\n'));
    EXPECT_TRUE(log.contains(c.Says)) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("10 of 100000 bytes"))) << log.toStdString();
    // A complaint about the format would mean that the piece had been read as if it were the whole
    // file.
    EXPECT_FALSE(log.contains(QStringLiteral("format"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("ERROR: The schedule job failed in loading the results from the web for ") +
                             file))
        << log.toStdString();
    EXPECT_EQ(testsupport::ReadBytes(temp), before);
    // The warning the download gave is logged as its text.
    EXPECT_TRUE(log.contains(QStringLiteral("Warning Message: You are trying to utilize the web integration feature")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("VERIFYTEMPLATE"))) << log.toStdString();
  }
}

// The count in the message is held against the files that are really on the server, once in the
// status bar after a report and once in the log after a scheduled site build.
TEST_F(Wiring, ASuccessfulUploadSaysHowManyFilesWentToWhichServerAndFolder) {
  testsupport::FtpPeer ftp(QStringLiteral("poolftp"), QStringLiteral("ftp-Secret1"));
  ASSERT_TRUE(ftp.Started());
  const QString file = OpenNewPool(QStringLiteral("office.bk"));
  UploadTo(ftp.Port(), QStringLiteral("ftp-Secret1"), QStringLiteral("office"));
  const QString server = QStringLiteral("127.0.0.1:%1").arg(ftp.Port());

  // Interactive: the status bar keeps it.
  testsupport::DesktopRecorder desktop;
  answerer().Clear();
  Trigger("MNU_Print_Players");
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
  // Counted on the server after the upload, so the message is compared with what arrived and not
  // with what the program meant to send.
  const int sent = FileCount(ftp.Root());
  ASSERT_GT(sent, 0);
  EXPECT_EQ(answerer().StatusPanel(1).trimmed(),
            QStringLiteral("%1 file%2 uploaded to %3, folder office.").arg(sent).arg(sent == 1 ? "" : "s", server));

  // A scheduled site build: the log says it too.
  pool::state().Setup.SetText(u"FTPRemoteDir", QStringLiteral("site"));
  // The site gets its own folder on the server and on disk, so the files of the report sent before
  // do not come into its count.
  pool::state().Setup.SetText(u"ReportWebDefaultDir", dir_.file(QStringLiteral("site")));
  ScheduleJob("W", false);
  ScheduleEveryDay({file});
  const QStringList log = RunSilently();
  EXPECT_FALSE(core::state().ScheduledJobFailed) << log.join(QLatin1Char('\n')).toStdString();
  const int site = FileCount(ftp.Root() + QStringLiteral("/site"));
  // More than one is asserted because the text expected next has the plural in it.
  ASSERT_GT(site, 1);
  EXPECT_TRUE(log.contains(QStringLiteral("%1 files uploaded to %2, folder site.").arg(site).arg(server)))
      << log.join(QLatin1Char('\n')).toStdString();
}

// A server that freezes during a scheduled site upload costs the run one time-out: the
// connection is dropped without a word more, and the log names the file and the cause.
TEST_F(Wiring, AServerThatFreezesDuringAScheduledUploadCostsTheRunOneTimeOut) {
  constexpr int kTimeout = 3;
  core::AppSettings().SetValue(QStringLiteral("Timeout"), QString::number(kTimeout));
  testsupport::FtpPeer ftp(QStringLiteral("poolftp"), QStringLiteral("ftp-Secret1"), false, QString(), nullptr,
                           QStringLiteral("*"));
  ASSERT_TRUE(ftp.Started());
  QStringList files;
  for (const char* name : {"first.bk", "second.bk"}) {
    const QString file = OpenNewPool(QString::fromLatin1(name));
    UploadTo(ftp.Port(), QStringLiteral("ftp-Secret1"), QStringLiteral("site"));
    pool::state().Setup.SetText(u"ReportWebDefaultDir", dir_.file(QString::fromLatin1(name) + QStringLiteral(".site")));
    ScheduleJob("W", false);
    files << file;
  }
  ScheduleEveryDay(files);
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  core::services().RunScheduledJobs();
  // Taken directly after the run, so that reading the log does not add to the measured time.
  const QDateTime end = QDateTime::currentDateTime();
  core::state().RunMode = core::RUN_NORMAL;
  const QStringList log = ScheduleLog();
  const QString all = log.join(QLatin1Char('\n'));
  EXPECT_EQ(core::ProgramExitStatus(), 1) << "a run whose uploads failed ended as a success";
  // The moment the server stopped answering. From there to the end of the run less than 4500
  // milliseconds may pass, for a time-out of 3 seconds: one time-out fits, two of them, 6000,
  // would not.
  const QDateTime frozen = ftp.FrozenAt();
  ASSERT_TRUE(frozen.isValid()) << all.toStdString();
  // Within the one time-out the client allows after the server's last word, and a half.
  EXPECT_LT(frozen.msecsTo(end), kTimeout * 1500) << all.toStdString();
  // The log names the file whose transfer froze, the server and the cause; the second pool's
  // upload did not wait on the server again.
  const QStringList commands = ftp.Commands();
  ASSERT_FALSE(commands.isEmpty());
  // The last command the server got is the upload during which it froze. It also shows that no
  // further command was sent on that connection or by the second pool.
  ASSERT_TRUE(commands.last().startsWith(QStringLiteral("STOR "))) << commands.join(QLatin1Char('\n')).toStdString();
  const QString server = QStringLiteral("Server: 127.0.0.1, port %1").arg(ftp.Port());
  // mid(5) cuts off the word STOR and its blank, leaving the name of the file, which the log must
  // give together with the server and the cause.
  EXPECT_TRUE(all.contains(QStringLiteral("File: ") + commands.last().mid(5) + QStringLiteral("  ") + server +
                           QStringLiteral("  Timeout was reached (the server did not answer within %1 seconds)")
                               .arg(kTimeout)))
      << all.toStdString();
  EXPECT_TRUE(all.contains(server + QStringLiteral("  Not tried again: the server did not answer within %1 seconds")
                                        .arg(kTimeout)))
      << all.toStdString();
}

}  // namespace
