// Load Web Picks from the pool's FTP server and from the hosted service in the built pool
// manager, its windows worked by the window driver, with the real servers on loopback: an
// entry a player posts while the load is under way stays at its source and the next load
// stores it; killed after the import, or closed without saving, the program leaves every
// entry in the saved pool or at its source.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <thread>

#include "core/settings.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/browser/loadwebpicks.h"
#include "programs/bkpro2013/tests/builtmanager.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/entryfiles.h"
#include "tests/support/peers.h"
#include "web/scripts/entryfile.h"

namespace {

using bkpro2013test::ManagerRun;
using bkpro2013test::RunBuiltManager;

const QString kUser = QStringLiteral("poolftp");
const QString kPassword = QStringLiteral("ftp-Secret1");

// A player posting while the program runs: once the driver made the file `when`, post runs
// and the file `done` is made for the driver to go on. It gives up when the run ends first.
class Poster {
 public:
  Poster(QString when, QString done, std::function<void()> post)
      : thread_([this, when = std::move(when), done = std::move(done), post = std::move(post)] {
          while (!ended_ && !QFile::exists(when)) QThread::msleep(20);
          if (ended_) return;
          post();
          testsupport::WriteBytes(done, QByteArray());
        }) {}
  ~Poster() {
    ended_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> ended_{false};
  std::thread thread_;
};

class BuiltEntrySources : public bkpro2013test::Wiring {
 protected:
  // office.bk: sixteen teams, entries loaded without questions, no statistics window.
  void MakePool() {
    wiredtest::NewSixteenTeamWebPool(false);
    pool::State& p = pool::state();
    p.PoolFilePath = dir_.file(QStringLiteral("office.bk"));
    core::Settings& s = core::AppSettings();
    s.SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("N"));
    s.SetValue(QStringLiteral("Check Connection"), QStringLiteral("N"));
  }
  void SavePool() {
    poolops::SavePool(QStringLiteral("NORMAL"));
    ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));
    bkpro2013test::StoreSettingsForBuiltManager();
  }
  QByteArray FileOf(const QStringList& ids) {
    QStringList lines;
    for (const QString& id : ids) lines << webscripts::EntryLine(testsupport::UpperTeamEntry(pool::state(), id));
    return webscripts::FileBytes(testsupport::EntryFileLines(testsupport::EntryHeaderOf(pool::state()), lines));
  }
  // The players of the pool as its file holds them.
  QStringList SavedPlayers() {
    poolops::OpenPool(dir_.file(QStringLiteral("office.bk")));
    QStringList ids;
    for (int row = 1; row <= pool::state().PlayerCount; ++row) ids << pool::state().Players.PlayersID[row].trimmed();
    return ids;
  }
  QString Work(const char* name) const { return dir_.file(QString::fromLatin1(name)); }

  // Load Web Picks by the menu item: Load Entries, Start Import and the finishing question
  // answered Yes; between them the driver makes `importing` and waits for `posted`.
  static QStringList Load(const QString& menu, const QString& importing = {}, const QString& posted = {}) {
    QStringList steps = {QStringLiteral("menu ") + menu, QStringLiteral("click BUT_Analyze"),
                         QStringLiteral("wait BUT_Import"), QStringLiteral("click BUT_Import")};
    if (!importing.isEmpty()) steps << QStringLiteral("touch ") + importing << QStringLiteral("until ") + posted;
    // Yes, then the word that the source is marked when the pool is saved.
    steps << QStringLiteral("box Yes") << QStringLiteral("box OK") << QStringLiteral("label GoodCount");
    return steps;
  }
  static QStringList CloseLoadAndSave() {
    return {QStringLiteral("close WebIn"), QStringLiteral("menu MNU_Game_Save")};
  }
};

class BuiltFtpSource : public BuiltEntrySources {
 protected:
  void SetUp() override {
    BuiltEntrySources::SetUp();
    ASSERT_TRUE(ftp.Started());
    MakePool();
    pool::SetupRecord& s = pool::state().Setup;
    s.SetText(u"WebDeployType", QStringLiteral("A"));
    s.SetText(u"FTPBKHoster", QStringLiteral("N"));
    s.SetText(u"FTPHostName", QStringLiteral("127.0.0.1"));
    s.SetText(u"FTPUserName", kUser);
    s.SetText(u"FTPPassword", kPassword);
    s.SetText(u"FTPUploadType", QStringLiteral("B"));
    s.SetInt(u"FTPPort", static_cast<qint16>(static_cast<quint16>(ftp.Port())));
    s.SetText(u"FTPRemoteDataDir", QStringLiteral("data"));
    s.SetText(u"WebDataFile", QStringLiteral("picks.bkw"));
    ASSERT_NO_FATAL_FAILURE(SavePool());
    remote = ftp.Root() + QStringLiteral("/data/picks.bkw");
  }
  testsupport::FtpPeer ftp{kUser, kPassword};
  QString remote;
};

// Bo posts while the question is up: Yes and the save leave the file, which now holds his
// entry, on the server with a word; the next load stores him and its save deletes the file.
TEST_F(BuiltFtpSource, AnEntryPostedWhileTheQuestionIsUpIsLoadedNextTime) {
  testsupport::WriteBytes(remote, FileOf({"Ann"}));
  const QByteArray both = FileOf({"Ann", "Bo"});
  const QString importing = Work("importing"), posted = Work("posted");
  QStringList steps = Load(QStringLiteral("MNU_Load_Your_Web_Site"), importing, posted) + CloseLoadAndSave();
  steps << QStringLiteral("box OK");  // the file was not deleted: entries were added to it
  steps << Load(QStringLiteral("MNU_Load_Your_Web_Site")) + CloseLoadAndSave() << QStringLiteral("title frmMain");
  ManagerRun run;
  {
    Poster bo(importing, posted, [&] { testsupport::WriteBytes(remote, both); });
    run = RunBuiltManager(dir_.path(), dir_.file(QStringLiteral("office.bk")), steps, std::nullopt,
                          QStringLiteral("title "));
  }
  const QString log = run.Log.join(QLatin1Char('\n'));
  ASSERT_TRUE(run.Log.filter(QStringLiteral("fail")).isEmpty()) << qPrintable(log);
  EXPECT_TRUE(run.Log.contains(QStringLiteral(
      "box Brackora Pro Message|The entry file was not deleted from the server because entries were added to it after "
      "it was downloaded.  The next time you download entries you will get them.")))
      << qPrintable(log);
  EXPECT_EQ(SavedPlayers(), QStringList({"Ann", "Bo"}));
  EXPECT_FALSE(QFile::exists(remote)) << "the second save deleted the file as it was read";
}

// Killed after the import, or closed with No to saving the pool: the server's file and the
// pool file are as they were, and the next load gets every entry again.
TEST_F(BuiltFtpSource, KilledOrClosedUnsavedAfterTheImportTheFileStays) {
  const QByteArray ann = FileOf({"Ann"});
  const QByteArray saved = testsupport::ReadBytes(dir_.file(QStringLiteral("office.bk")));
  const struct {
    const char* name;
    QStringList tail;
    const char* endAt;
  } kCases[] = {
      {"killed", {}, "label GoodCount"},
      {"closed unsaved", {QStringLiteral("close WebIn"), QStringLiteral("close frmMain"), QStringLiteral("box No"),
                          QStringLiteral("closed")}, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteBytes(remote, ann);
    const ManagerRun run = RunBuiltManager(dir_.path(), dir_.file(QStringLiteral("office.bk")),
                                           Load(QStringLiteral("MNU_Load_Your_Web_Site")) + c.tail, std::nullopt,
                                           QString::fromLatin1(c.endAt));
    const QString log = run.Log.join(QLatin1Char('\n'));
    ASSERT_TRUE(run.Log.filter(QStringLiteral("fail")).isEmpty()) << qPrintable(log);
    EXPECT_TRUE(run.Log.contains(QStringLiteral(
        "box Brackora Pro Message|The entry file will be deleted from the server when the pool is saved.")))
        << qPrintable(log);
    EXPECT_EQ(testsupport::ReadBytes(remote), ann);
    EXPECT_EQ(testsupport::ReadBytes(dir_.file(QStringLiteral("office.bk"))), saved);
    EXPECT_TRUE(ftp.Commands().filter(QStringLiteral("DELE")).isEmpty());
  }
}

class BuiltHostedSource : public BuiltEntrySources {
 protected:
  void SetUp() override {
    BuiltEntrySources::SetUp();
    ASSERT_TRUE(site.Started());
    core::Settings& settings = core::AppSettings();
    settings.SetValue(QStringLiteral("Account EMail"), QStringLiteral("pat@pool.example"));
    settings.SetValue(QStringLiteral("Account Password"), QStringLiteral("pw"));
    MakePool();
    pool::SetupRecord& s = pool::state().Setup;
    s.SetText(u"WebDeployType", QStringLiteral("S"));
    s.SetText(u"WebReceiptMode", QStringLiteral("F"));
    s.SetInt(u"WebPoolID", 42);
    s.SetInt(u"WebDeployRetrieved", 0);
    ASSERT_NO_FATAL_FAILURE(SavePool());
  }
  testsupport::HostedPeer site{false};
};

// Bo posts while the question is up: the save marks only Ann's entry, and the next load
// stores Bo's; killed after an import, the program marks nothing.
TEST_F(BuiltHostedSource, AnEntryPostedWhileTheQuestionIsUpStaysPendingForTheNextLoad) {
  const QString ann = QString::fromLatin1(FileOf({"Ann"}));
  const QString bo = QString::fromLatin1(FileOf({"Bo"}));
  site.PutEntries({{"pending", QJsonArray{ann}}, {"retrieved", QJsonArray{}}});
  const QString importing = Work("importing"), posted = Work("posted");
  const QStringList steps = Load(QStringLiteral("MNU_Load_Web_Site"), importing, posted) + CloseLoadAndSave() +
                            Load(QStringLiteral("MNU_Load_Web_Site")) + CloseLoadAndSave() +
                            QStringList{QStringLiteral("title frmMain")};
  ManagerRun run;
  {
    Poster player(importing, posted, [&] {
      site.PutEntries({{"pending", QJsonArray{ann, bo}}, {"retrieved", QJsonArray{}}});
    });
    run = RunBuiltManager(dir_.path(), dir_.file(QStringLiteral("office.bk")), steps, std::nullopt,
                          QStringLiteral("title "));
  }
  const QString log = run.Log.join(QLatin1Char('\n'));
  ASSERT_TRUE(run.Log.filter(QStringLiteral("fail")).isEmpty()) << qPrintable(log);
  EXPECT_TRUE(run.Log.contains(
      QStringLiteral("box Brackora Pro Message|The entries will be marked as retrieved when the pool is saved.")))
      << qPrintable(log);
  EXPECT_EQ(SavedPlayers(), QStringList({"Ann", "Bo"}));
  EXPECT_TRUE(site.Entries().value("pending").toArray().isEmpty());
  EXPECT_EQ(site.Entries().value("retrieved").toArray(), QJsonArray({ann, bo}));

  // Killed after the next import: Cy's entry stays pending.
  const QString cy = QString::fromLatin1(FileOf({"Cy"}));
  site.PutEntries({{"pending", QJsonArray{cy}}, {"retrieved", QJsonArray{ann, bo}}});
  const ManagerRun killed = RunBuiltManager(dir_.path(), dir_.file(QStringLiteral("office.bk")),
                                            Load(QStringLiteral("MNU_Load_Web_Site")), std::nullopt,
                                            QStringLiteral("label GoodCount"));
  ASSERT_TRUE(killed.Log.filter(QStringLiteral("fail")).isEmpty()) << qPrintable(killed.Log.join('\n'));
  EXPECT_EQ(site.Entries().value("pending").toArray(), QJsonArray{cy});
  EXPECT_EQ(SavedPlayers(), QStringList({"Ann", "Bo"}));
}

}  // namespace
