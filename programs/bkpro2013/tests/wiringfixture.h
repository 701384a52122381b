#pragma once
// The pool manager started as its main() starts it, for the tests that drive its commands.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <memory>
#include <utility>

#include "core/codec.h"
#include "core/forms/qtfeedback.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/schedule.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "mainglue/mainglue.h"
#include "online/state.h"
#include "pool/playertable.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/modalacts.h"
#include "programs/bkpro2013/wiring.h"
#include "tests/support/answerer.h"
#include "tests/support/support.h"
#include "ui/main/bracketpane.h"
#include "ui/main/frmMain.h"

namespace bkpro2013test {

// The program started as its main() starts it, in a temporary program folder, with the main
// window loaded (it installs its own slots while it lives).
class Wiring : public ::testing::Test {
 protected:
  void SetUp() override {
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir_.file(QStringLiteral("program")));
    QDir().mkpath(core::state().SharedDataFolder);
    QDir().mkpath(core::state().UserDataFolder);
    // The images every report page copies.
    testsupport::CopyShippedImages(core::state().SharedDataFolder + QStringLiteral("/images"));
    QFile::copy(testsupport::SourceDir() + QStringLiteral("/data/template.dat"),
                core::AppFilePath(core::FILE_TEMPLATES));
    QFile::copy(testsupport::SourceDir() + QStringLiteral("/data/ftptransfer.dat"),
                core::AppFilePath(core::FILE_FTP_TRANSFER_TYPES));
    core::AppSettings().SetDefaults();
    core::AppSettings().SetValue(QStringLiteral("First Time"), QStringLiteral("N"));
    core::AppSettings().SetValue(QStringLiteral("Open Last File"), QStringLiteral("N"));
    ui_main::frmMain::EndProcess() = [] {};  // the test's process goes on after the window
    bkpro2013::InstallPoolManagerServices();
    // The start-up steps the uploads need, as the program's start-up runs them.
    core::services().LoadFtpTransferTypes();
    core::services().LoadMainWindow();
    ASSERT_NE(ui_main::MainWindow(), nullptr);
  }
  void TearDown() override {
    // A service reply's customer number stands for a verified account for the rest of a run.
    online::state().HostedCustomerID = 0;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete ui_main::MainWindow();
    pool::AbandonPoolFile();
  }

  static ui_main::frmMain& Window() { return *ui_main::MainWindow(); }
  static void Trigger(const char* command) {
    QAction* action = Window().Action(QString::fromLatin1(command));
    ASSERT_NE(action, nullptr) << command;
    ASSERT_TRUE(action->isVisible()) << command << " is hidden";
    action->trigger();
  }
  // The hosted service's account the manager signed in with, its connection not checked first.
  static void UseHostedAccount() {
    core::AppSettings().SetValue(QStringLiteral("Check Connection"), QStringLiteral("N"));
    core::AppSettings().SetValue(QStringLiteral("Account EMail"), QStringLiteral("pat@pool.example"));
    core::AppSettings().SetValue(QStringLiteral("Account Password"), QStringLiteral("pw"));
  }
  // The player's node clicked in the player tree, as a hand picks a player for a command.
  static void ClickPlayer(const QString& id) {
    const pool::State& p = pool::state();
    for (int row = 1; row <= p.PlayerCount; ++row) {
      if (p.Players.PlayersID[row].trimmed() != id) continue;
      glue::state().TreeMouseButton = 1;
      Window().tvPlayerView_NodeClick(Window().FindTreeNode(QStringLiteral("P%1").arg(row)));
      return;
    }
    ADD_FAILURE() << "no player " << qPrintable(id);
  }
  // Player > Update..., the ID typed over.
  static void RenameWithTheDialog(const QString& id, const QString& newId) {
    ClickPlayer(id);
    ModalActs acts({{QStringLiteral("PlayerA"), [newId](QDialog* dialog) {
                       testsupport::ControlAs<QLineEdit>(dialog, QStringLiteral("PlayerID"))->setText(newId);
                       Press(dialog, "BUT_Ok");
                     }}});
    Trigger("MNU_Players_Update");
    EXPECT_EQ(acts.Opened, QStringList{QStringLiteral("PlayerA")});
  }
  // A screenshot of the real box the program shows for the answerer's box that holds the text.
  static void ShootBox(const QString& text, const QString& name) {
    for (const testsupport::ShownBox& shown : testsupport::answerer().Boxes()) {
      if (!shown.prompt.contains(text)) continue;
      std::unique_ptr<QMessageBox> box(core_forms::BuildMessageBox(shown.prompt, shown.buttons, shown.title));
      box->show();
      testsupport::Screenshot(box.get(), name);
      return;
    }
    ADD_FAILURE() << "no box holds " << qPrintable(text);
  }
  static QAbstractButton* BracketButton(const char* name) {
    return Window().Bracket()->findChild<QAbstractButton*>(QString::fromLatin1(name));
  }

  // The row of the open pool's player of that name (trailing blanks aside); 0 when none.
  static int Row(const char* id) {
    const pool::State& p = pool::state();
    for (int row = 1; row <= p.PlayerCount; ++row) {
      if (core::TrimRight(p.Players.PlayersID[row]) == QLatin1String(id)) return row;
    }
    return 0;
  }
  // The player's tie breaker; -1 when he is not in the pool.
  static int TieBreakerOf(const char* id) {
    const int row = Row(id);
    return row > 0 ? pool::state().Players.PlayersTieBreaker[row] : -1;
  }
  // Players > Delete on the player's node in the tree, Yes to its question.
  static void DeleteWithTheMenu(const char* id) {
    const int row = Row(id);
    ASSERT_GT(row, 0) << id;
    glue::state().TreeMouseButton = 1;
    Window().tvPlayerView_NodeClick(Window().FindTreeNode(QStringLiteral("P%1").arg(row)));
    testsupport::answerer().ExpectQuestion(core::IDYES);  // "Are you sure you want to delete ...?"
    Trigger("MNU_Players_Delete");
    ASSERT_EQ(Row(id), 0) << id << " was not deleted";
  }

  // A default new pool with two players, saved as the file and opened as the manager opens it.
  QString OpenNewPool(const QString& fileName) {
    pool::State& p = pool::state();
    poolops::NewPool();
    for (const char* name : {"Able", "Baker"}) {
      EXPECT_TRUE(pool::AddPlayerRow(p));
      p.Players.PlayersID.Set(p.PlayerCount, QString::fromLatin1(name));
    }
    p.PoolFilePath = dir_.file(fileName);
    poolops::SavePool(QStringLiteral("NORMAL"));
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
    poolops::OpenPool(p.PoolFilePath);
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
    return p.PoolFilePath;
  }

  // The built players' program and its package where the setup package puts them
  // (QFile::copy keeps their bits).
  static void InstallPlayersProgram() {
    QDir().mkpath(core::AppFolderPath(core::FOLDER_REMOTE_PROGRAM));
    const QString built = testsupport::BinDir() + QStringLiteral("/remote/");
    ASSERT_TRUE(QFile::copy(built + QStringLiteral("bkremote"), core::AppFilePath(core::FILE_REMOTE_PROGRAM)));
    ASSERT_TRUE(QFile::copy(built + QStringLiteral("bkrsetup.zip"), core::AppFilePath(core::FILE_REMOTE_SETUP)));
  }

  // Routes both players of OpenNewPool by their third information field, which holds an
  // address.
  static void GiveAddresses() {
    pool::State& p = pool::state();
    p.Setup.SetInt(u"RouteUsing", 3);
    for (int n = 1; n <= p.PlayerCount; ++n) {
      p.Players.PlayersInfo3.Set(n, p.Players.PlayersID[n].trimmed().toLower() + QStringLiteral("@pool.example"));
      p.Players.PlayersRoute.Set(n, QStringLiteral("Y"));
    }
  }

  // Mail goes by SMTP to the server on this machine's given port, tried once.
  static void MailBySmtp(quint16 port) {
    core::Settings& s = core::AppSettings();
    s.SetValue(QStringLiteral("Mail Type"), QStringLiteral("3"));
    s.SetValue(QStringLiteral("SMTP Server"), QStringLiteral("127.0.0.1"));
    s.SetValue(QStringLiteral("SMTP Port"), QString::number(port));
    s.SetValue(QStringLiteral("SMTP Connect Retries"), QStringLiteral("1"));
  }

  // Every file under the test's folder with a digest of its bytes.
  QMap<QString, QByteArray> Files() const {
    QMap<QString, QByteArray> files;
    QDirIterator it(dir_.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      files.insert(path, QCryptographicHash::hash(testsupport::ReadBytes(path), QCryptographicHash::Sha256));
    }
    return files;
  }

  // The open pool's scheduled job, saved: what it does ("W" the site, "R" the package, "N"
  // nothing but the results), whether it downloads the results first, whether it mails.
  static void ScheduleJob(const char* whatToDo, bool getResults, bool mail = false) {
    pool::SetupRecord& s = pool::state().Setup;
    s.SetText(u"ScheduleWhatToDo", QString::fromLatin1(whatToDo));
    s.SetText(u"ScheduleGetResults", getResults ? QStringLiteral("Y") : QStringLiteral("N"));
    s.SetText(u"ScheduleOnlyIfNewer", QStringLiteral("N"));
    s.SetText(u"ScheduleMail", mail ? QStringLiteral("Y") : QStringLiteral("N"));
    poolops::SavePool(QStringLiteral("NORMAL"));
  }

  // The pools scheduled every day, the schedule file written as the Scheduler writes it.
  static void ScheduleEveryDay(const QStringList& files) {
    core::ScheduleSettingsRecord& s = core::schedule().ScheduleSettings;
    s.Enabled = true;
    s.RunDays = QStringLiteral("YYYYYYY");
    s.ScheduleTime = QStringLiteral("11:00 PM");
    core::schedule().ScheduledPools = files;
    core::WriteScheduleFile();
  }

  // The schedule log's texts after their time stamps.
  // The schedule's jobs run as a silent scheduled run does; the log it wrote.
  static QStringList RunSilently() {
    core::state().RunMode = core::RUN_SCHEDULE_SILENT;
    core::services().RunScheduledJobs();
    core::state().RunMode = core::RUN_NORMAL;
    return ScheduleLog();
  }

  static QStringList ScheduleLog() {
    QStringList lines;
    const QString text = core::FromAnsi(testsupport::ReadBytes(core::ScheduleLogPath()));
    for (const QString& line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
      lines << line.section(QStringLiteral(" - "), 1);
    }
    return lines;
  }

  testsupport::TempDir dir_;
};

// The pool's reports go to its own FTP server on 127.0.0.1 at the port, into the folder:
// every upload unasked, without the images.
inline void UploadReportsTo(int port, const QString& password, const QString& folder) {
  pool::SetupRecord& s = pool::state().Setup;
  for (const auto& [member, value] : {std::pair{u"FTPBKHoster", QStringLiteral("N")},
                                      {u"FTPHostName", QStringLiteral("127.0.0.1")},
                                      {u"FTPUserName", QStringLiteral("poolftp")},
                                      {u"FTPPassword", password},
                                      {u"FTPRemoteDir", folder},
                                      {u"FTPWebReports", QStringLiteral("Y")},
                                      {u"FTPLaunchIt", QStringLiteral("N")}}) {
    ASSERT_TRUE(s.SetText(member, value));
  }
  ASSERT_TRUE(s.SetInt(u"FTPPrompt", 2));
  ASSERT_TRUE(s.SetInt(u"FTPUploadImages", 2));
  s.SetInt(u"FTPPort", static_cast<qint16>(static_cast<quint16>(port)));
  core::AppSettings().SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("0"));
  core::AppSettings().SetValue(QStringLiteral("Check Connection"), QStringLiteral("N"));
}

}  // namespace bkpro2013test
