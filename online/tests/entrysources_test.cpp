// The network entry sources through the Load Web/Text Picks steps: the hosted service
// ("X", the stand-in on loopback) and the entry file on the manager's FTP server ("A", a
// real FTP server on loopback), each fetched into a local entry file and marked once the pool
// is saved with the entries: only what was downloaded and what the pool holds.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>
#include <utility>

#include "core/paths.h"
#include "core/settings.h"
#include "online/entrysources.h"
#include "online/ftp.h"
#include "online/request.h"
#include "online/state.h"
#include "poolops/lifecycle.h"
#include "tests/support/answerer.h"
#include "tests/support/desktop.h"
#include "tests/support/peers.h"
#include "tests/support/webinfixture.h"

namespace {

using testsupport::answerer;

// The scripted answerer that does something (a player posting an entry) while the question
// of a title is up, before it is answered.
class WhileAsked : public testsupport::ScriptedAnswerer {
 public:
  WhileAsked(QString title, std::function<void()> act) : title_(std::move(title)), act_(std::move(act)) {
    core::InstallFeedbackUi(this);
  }
  ~WhileAsked() override { core::InstallFeedbackUi(&answerer()); }
  int MessageBox(const QString& prompt, int buttons, const QString& title) override {
    if (title == title_ && act_) std::exchange(act_, nullptr)();
    return ScriptedAnswerer::MessageBox(prompt, buttons, title);
  }

 private:
  QString title_;
  std::function<void()> act_;
};

class EntrySources : public collecttest::WebInFixture {
 protected:
  void SetUp() override {
    WebInFixture::SetUp();
    pool::InstallPoolServices();
    online::state() = online::State{};
    online::SetWindows({});
    online::SetStatusView(nullptr);
    online::InstallEntrySources();
    core::AppSettings().SetValue(QStringLiteral("Account EMail"), QStringLiteral("pat@pool.example"));
    core::AppSettings().SetValue(QStringLiteral("Account Password"), QStringLiteral("pw"));
    P().Setup.SetInt(u"WebPoolID", 42);
    P().PoolFilePath = dir.file(QStringLiteral("pool.bk"));
    EmptyPool();
  }
  void TearDown() override {
    collect::entrySourceHooks() = {};
    WebInFixture::TearDown();
  }
  QByteArray EntryBytes(const QStringList& ids) {
    QStringList lines;
    for (const QString& id : ids) lines << Line(id);
    return FileOf(lines);
  }
  QByteArray FileOf(const QStringList& lines) { return webscripts::FileBytes(testsupport::EntryFileLines(Header(), lines)); }
  // An entry the import rejects: its tie breaker's key misspelt.
  QString BadLine(const QString& id) { return Line(id).replace(",TIEBREAKER=", ",TIEBRAKER="); }
  // The open pool given up unsaved (No to "Save changes", then a new pool), and that one saved.
  void GiveUpThePool() {
    poolops::NewPool();
    P().PoolFilePath = dir.file(QStringLiteral("other.bk"));
    Save();
  }
  // Analyze and, when it passed, Start Import with the finishing answer (0: no question),
  // answered by the answerer given (the test's own by default).
  bool LoadSource(const char* mode, int finishAnswer, testsupport::ScriptedAnswerer& by = answerer()) {
    poolops::incoming().PickSourceMode = QString::fromLatin1(mode);
    collect::WebInSession& s = Session();
    if (!s.Analyze()) return false;
    if (finishAnswer) by.ExpectQuestion(finishAnswer);
    s.StartImport();
    return true;
  }
  // The pool saved as File > Save saves it.
  void Save() {
    poolops::SavePool(QStringLiteral("NORMAL"));
    ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));
  }
  QStringList Players() {
    QStringList ids;
    for (int row = 1; row <= P().PlayerCount; ++row) ids << P().Players.PlayersID[row].trimmed();
    return ids;
  }
};

class HostedSource : public EntrySources {
 protected:
  QJsonObject Raw(const QString& text) { return {{"kind", "raw"}, {"text", text}}; }
  QJsonObject Status(int pending1, int pending2) {
    return Raw(QStringLiteral("<BKRC=0>^^^^%1^{^{%2^{^{5^{^{3/14/2013^{^{777^{^{^^^^").arg(pending1).arg(pending2));
  }
  QStringList Actions() {
    QStringList actions;
    for (const auto& r : peer.Requests()) {
      const QString action = r.Body.section(QStringLiteral("Action="), 1).section(QLatin1Char('&'), 0, 0);
      actions << action;
    }
    return actions;
  }
  testsupport::HostedPeer peer{false};
};

TEST_F(HostedSource, NothingWaitingSaysSo) {
  ASSERT_TRUE(peer.Started());
  peer.Script(QJsonArray{Status(0, 0)});
  EXPECT_FALSE(LoadSource("X", 0));
  EXPECT_EQ(answerer().Prompts(), QStringList({"No entries were found."}));
  EXPECT_EQ(Actions(), QStringList({"GetEntriesStatus"}));
}

// Counts that cannot be are an invalid reply: nothing is added up from them and nothing is
// downloaded.
TEST_F(HostedSource, ImpossibleCountsAreAnInvalidReplyAndNothingIsFetched) {
  ASSERT_TRUE(peer.Started());
  const QString invalid = QStringLiteral(
      "An invalid response was returned from the server.  Please be sure you do not have a cookie disabling program "
      "activated.");
  for (const char* counts : {"9223372036854775807^{^{1", "-1^{^{2", "2147483647^{^{1", "1^{^{99999999999"}) {
    SCOPED_TRACE(counts);
    answerer().Clear();
    QFile::remove(peer.Folder() + "/requests.log");
    peer.Script(QJsonArray{Raw(QStringLiteral("<BKRC=0>^^^^%1^{^{5^{^{3/14/2013^{^{777^{^{^^^^").arg(counts))});
    EXPECT_FALSE(LoadSource("X", 0));
    EXPECT_EQ(answerer().Prompts(), QStringList({invalid, "No entries were found."}));
    EXPECT_EQ(Actions(), QStringList({"GetEntriesStatus"}));
  }
}

TEST_F(HostedSource, TheDownloadEndsAtTheLastTagAndIsMarkedAsAsked) {
  ASSERT_TRUE(peer.Started());
  const QByteArray entries = EntryBytes({"Ann", "Bo"});
  struct Case {
    const char* name;
    int retrieved;  // WebDeployRetrieved: 0 ask, 1 never, 2 always
    int answer;
    bool marked;
  };
  const Case kCases[] = {
      {"ask, Yes", 0, core::IDYES, true},
      {"ask, No", 0, core::IDNO, false},
      {"never", 1, 0, false},
      {"always", 2, 0, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EmptyPool();
    answerer().Clear();
    QFile::remove(peer.Folder() + "/requests.log");
    P().Setup.SetInt(u"WebDeployRetrieved", c.retrieved);
    // The download ends at its last tag, in any letter case.
    peer.Script(QJsonArray{Status(1, 1), Raw(QString::fromLatin1(entries) + "<bkrc=0>"), Raw("<BKRC=0>")});
    ASSERT_TRUE(LoadSource("X", c.answer));
    EXPECT_EQ(Actions(), QStringList({"GetEntriesStatus", "DownloadEntries"})) << "nothing marked before the save";
    Save();
    EXPECT_EQ(P().PlayerCount, 2);
    EXPECT_EQ(poolops::incoming().ImportFilePath, core::AppFilePath(core::FILE_TEMP_ENTRIES));
    EXPECT_TRUE(testsupport::ReadBytes(poolops::incoming().ImportFilePath).startsWith(entries));
    EXPECT_EQ(Actions(), c.marked ? QStringList({"GetEntriesStatus", "DownloadEntries", "RetrievedEntries"})
                                  : QStringList({"GetEntriesStatus", "DownloadEntries"}));
    EXPECT_TRUE(peer.Requests()[1].Body.contains("&PendingOnly=1&Password=pw&VersionLetter=&CustomerID=777"));
    if (c.marked) {
      // The mark names the two entries downloaded.
      const QString body = peer.Requests()[2].Body;
      EXPECT_TRUE(body.contains("&Password=pw&VersionLetter=&CustomerID=777&Entries=")) << body.toStdString();
      EXPECT_TRUE(QRegularExpression("&Entries=[0-9a-f]{16},[0-9a-f]{16}$").match(body).hasMatch()) << body.toStdString();
    }
  }
}

// The entries the control panel downloaded ("P" pending, "W" all) are marked at the service
// after their import as the panel's "Mark As Retrieved" says, as the hosted source's are; an
// entry file loaded on its own is never marked.
TEST_F(HostedSource, ThePanelsDownloadIsMarkedAsThePanelSays) {
  ASSERT_TRUE(peer.Started());
  const QStringList lines = {Line("Ann"), Line("Bo")};
  struct Case {
    const char* name;
    const char* mode;
    bool fromPanel;
    int retrieved;  // WebDeployRetrieved: 0 ask, 1 never, 2 always
    int answer;
    bool marked;
  };
  const Case kCases[] = {
      {"pending, always", "P", true, 2, 0, true},
      {"all, always", "W", true, 2, 0, true},
      {"pending, ask, Yes", "P", true, 0, core::IDYES, true},
      {"all, ask, No", "W", true, 0, core::IDNO, false},
      {"pending, never", "P", true, 1, 0, false},
      {"a file of its own, always", "W", false, 2, 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EmptyPool();
    answerer().Clear();
    QFile::remove(peer.Folder() + "/requests.log");
    peer.PutEntries({{"pending", QJsonArray{"a"}}, {"pending2", QJsonArray{"b"}}, {"retrieved", QJsonArray{}}});
    LayEntries(lines);
    poolops::incoming().HostedPanelDownload = c.fromPanel;
    P().Setup.SetInt(u"WebDeployRetrieved", c.retrieved);
    ASSERT_TRUE(LoadSource(c.mode, c.answer));
    Save();
    poolops::incoming().HostedPanelDownload = false;
    EXPECT_EQ(P().PlayerCount, 2);
    EXPECT_EQ(answerer().PendingAnswers(), 0u);
    EXPECT_EQ(Actions(), c.marked ? QStringList{"RetrievedEntries"} : QStringList{});
    EXPECT_EQ(peer.Entries().value("pending").toArray().size(), c.marked ? 0 : 1);
    EXPECT_EQ(peer.Entries().value("retrieved").toArray().size(), c.marked ? 2 : 0);
  }
}

TEST_F(HostedSource, AnErrorPageIsShownNotRead) {
  ASSERT_TRUE(peer.Started());
  testsupport::DesktopRecorder desktop;
  peer.Script(QJsonArray{Status(1, 0), Raw("<!DOCTYPE html><p>Service busy</p><BKRC=0>")});
  EXPECT_FALSE(LoadSource("X", 0));
  const QString page = core::AppFilePath(core::FILE_TEMP_ENTRIES) + ".html";
  EXPECT_EQ(testsupport::ReadBytes(page), "<!DOCTYPE html><p>Service busy</p>");
  ASSERT_EQ(desktop.Opened.size(), 1);
  EXPECT_EQ(desktop.Opened[0].toLocalFile(), page);
  EXPECT_EQ(P().PlayerCount, 0);
}

class FtpSource : public EntrySources {
 protected:
  void SetUp() override {
    EntrySources::SetUp();
    P().Setup.SetText(u"FTPBKHoster", QStringLiteral("N"));
    P().Setup.SetText(u"FTPHostName", QStringLiteral("127.0.0.1"));
    P().Setup.SetText(u"FTPUserName", QStringLiteral("poolftp"));
    P().Setup.SetText(u"FTPPassword", QStringLiteral("ftp-Secret1"));
    P().Setup.SetText(u"FTPUploadType", QStringLiteral("B"));
    P().Setup.SetInt(u"FTPPort", qint16(quint16(ftp.Port())));
    P().Setup.SetText(u"FTPRemoteDataDir", QStringLiteral("data"));
    P().Setup.SetText(u"WebDataFile", QStringLiteral("../picks.bkw"));
    // As the program starts: the files that go as they are.
    QDir().mkpath(QFileInfo(core::AppFilePath(core::FILE_FTP_TRANSFER_TYPES)).absolutePath());
    QFile::copy(testsupport::SourceDir() + "/data/ftptransfer.dat", core::AppFilePath(core::FILE_FTP_TRANSFER_TYPES));
    online::LoadFtpTransferTypes();
  }
  testsupport::FtpPeer ftp{QStringLiteral("poolftp"), QStringLiteral("ftp-Secret1")};
};

TEST_F(FtpSource, TheServersFileIsFetchedBackedUpAndDeletedWhenAsked) {
  ASSERT_TRUE(ftp.Started());
  const QString remote = ftp.Root() + "/data/picks.bkw";
  testsupport::WriteBytes(remote, EntryBytes({"Ann"}));
  testsupport::SetNow(testsupport::At("2013-03-07T09:00:00"));
  ASSERT_TRUE(LoadSource("A", core::IDNO));
  const QString local = core::JoinPath(core::state().UserDataFolder, "picks.bkw");
  EXPECT_EQ(poolops::incoming().ImportFilePath, local) << "the name's folder part is dropped";
  EXPECT_EQ(P().PlayerCount, 1);
  EXPECT_TRUE(QFile::exists(remote)) << "No keeps the server's file";

  // The second download of the day moves the first copy aside under that day and time.
  testsupport::WriteBytes(remote, EntryBytes({"Ann", "Bo"}));
  testsupport::SetNow(testsupport::At("2013-03-07T09:15:07"));
  EmptyPool();
  ASSERT_TRUE(LoadSource("A", core::IDYES));
  EXPECT_EQ(P().PlayerCount, 2);
  EXPECT_TRUE(QFile::exists(local + ".backup20130307091507"));
  EXPECT_EQ(answerer().Boxes().back().prompt, "The entry file will be deleted from the server when the pool is saved.");
  EXPECT_TRUE(QFile::exists(remote)) << "nothing deleted before the save";
  Save();
  EXPECT_FALSE(QFile::exists(remote)) << "Yes deletes the server's file once the pool is saved";
}

// An entry posted while the question is up is not marked: the mark names the entries
// downloaded, and the next load stores the one left pending.
TEST_F(HostedSource, AnEntryPostedWhileTheQuestionIsUpStaysPendingForTheNextLoad) {
  ASSERT_TRUE(peer.Started());
  P().Setup.SetInt(u"WebDeployRetrieved", 0);
  const QString ann = QString::fromLatin1(EntryBytes({"Ann"}));
  const QString bo = QString::fromLatin1(EntryBytes({"Bo"}));
  peer.PutEntries({{"pending", QJsonArray{ann}}, {"retrieved", QJsonArray{}}});
  {
    WhileAsked posting(QStringLiteral("Retrieved Entries"),
                       [&] { peer.PutEntries({{"pending", QJsonArray{ann, bo}}, {"retrieved", QJsonArray{}}}); });
    ASSERT_TRUE(LoadSource("X", core::IDYES, posting));
  }
  Save();
  EXPECT_EQ(Players(), QStringList({"Ann"}));
  EXPECT_EQ(peer.Entries().value("pending").toArray(), QJsonArray{bo});
  EXPECT_EQ(peer.Entries().value("retrieved").toArray(), QJsonArray{ann});

  ASSERT_TRUE(LoadSource("X", core::IDYES));
  Save();
  EXPECT_EQ(Players(), QStringList({"Ann", "Bo"}));
  EXPECT_TRUE(peer.Entries().value("pending").toArray().isEmpty());
  EXPECT_EQ(peer.Entries().value("retrieved").toArray(), QJsonArray({ann, bo}));
}

// Entries that are not in the saved pool are not marked: an entry in error stays pending (and
// comes again with the next load); a pool given up unsaved marks nothing, even under "Always
// Mark As Retrieved".
TEST_F(HostedSource, OnlyEntriesTheSavedPoolHoldsAreMarked) {
  ASSERT_TRUE(peer.Started());
  P().Setup.SetInt(u"WebDeployRetrieved", 2);
  const QString ann = QString::fromLatin1(EntryBytes({"Ann"}));
  const QString bad = QString::fromLatin1(FileOf({BadLine("Cy")}));
  peer.PutEntries({{"pending", QJsonArray{ann, bad}}, {"retrieved", QJsonArray{}}});
  ASSERT_TRUE(LoadSource("X", 0));
  EXPECT_EQ(session->BadEntryCount, 1);
  Save();
  EXPECT_EQ(peer.Entries().value("pending").toArray(), QJsonArray{bad});

  peer.PutEntries({{"pending", QJsonArray{bad, QString::fromLatin1(EntryBytes({"Bo"}))}}, {"retrieved", QJsonArray{ann}}});
  ASSERT_TRUE(LoadSource("X", 0));
  EXPECT_EQ(Players(), QStringList({"Ann", "Bo"}));
  EXPECT_EQ(session->BadEntryCount, 1) << "named again";
  GiveUpThePool();
  EXPECT_EQ(peer.Entries().value("pending").toArray().size(), 2) << "nothing marked";
  EXPECT_EQ(Actions().count("RetrievedEntries"), 1);
}

// The server's file is deleted only as it was downloaded: one a player added to while the
// question was up stays, said at the save, and the next load stores the new entry.
TEST_F(FtpSource, AFileAddedToWhileTheQuestionIsUpStaysForTheNextLoad) {
  ASSERT_TRUE(ftp.Started());
  const QString remote = ftp.Root() + "/data/picks.bkw";
  testsupport::WriteBytes(remote, EntryBytes({"Ann"}));
  {
    WhileAsked posting(QStringLiteral("Delete Entries"), [&] { testsupport::WriteBytes(remote, EntryBytes({"Ann", "Bo"})); });
    ASSERT_TRUE(LoadSource("A", core::IDYES, posting));
  }
  Save();
  EXPECT_EQ(testsupport::ReadBytes(remote), EntryBytes({"Ann", "Bo"}));
  EXPECT_EQ(answerer().Prompts(), QStringList({"The entry file was not deleted from the server because entries were "
                                               "added to it after it was downloaded.  The next time you download "
                                               "entries you will get them."}));
  EXPECT_EQ(Players(), QStringList({"Ann"}));

  ASSERT_TRUE(LoadSource("A", core::IDYES));
  Save();
  EXPECT_EQ(Players(), QStringList({"Ann", "Bo"}));
  EXPECT_FALSE(QFile::exists(remote)) << "nothing was added since its download";
}

// A file deleted from the server before the save (by another load) is no failure: there is
// nothing left to delete.
TEST_F(FtpSource, AFileGoneBeforeTheSaveIsLeftSo) {
  ASSERT_TRUE(ftp.Started());
  const QString remote = ftp.Root() + "/data/picks.bkw";
  testsupport::WriteBytes(remote, EntryBytes({"Ann"}));
  ASSERT_TRUE(LoadSource("A", core::IDYES));
  ASSERT_TRUE(QFile::remove(remote));
  answerer().Clear();
  Save();
  EXPECT_EQ(answerer().Prompts(), QStringList());
  EXPECT_EQ(ftp.Commands().filter(QStringLiteral("RETR")).size(), 2) << "the save looked for it";
  EXPECT_TRUE(ftp.Commands().filter(QStringLiteral("DELE")).isEmpty());
}

// The file stays where the pool does not hold every entry of it: one in error, or an import
// given up unsaved.
TEST_F(FtpSource, TheFileStaysWhereTheSavedPoolDoesNotHoldItsEntries) {
  ASSERT_TRUE(ftp.Started());
  const QString remote = ftp.Root() + "/data/picks.bkw";
  const QByteArray withBad = FileOf({Line("Ann"), BadLine("Cy")});
  testsupport::WriteBytes(remote, withBad);
  ASSERT_TRUE(LoadSource("A", core::IDYES));
  EXPECT_EQ(answerer().Boxes().back().prompt,
            "The entry file stays on the server because it holds entries that were not imported.  The next time you "
            "download entries you will get them again.");
  Save();
  EXPECT_EQ(testsupport::ReadBytes(remote), withBad);

  const QByteArray bo = EntryBytes({"Bo"});
  testsupport::WriteBytes(remote, bo);
  ASSERT_TRUE(LoadSource("A", core::IDYES));
  EXPECT_EQ(Players(), QStringList({"Ann", "Bo"}));
  GiveUpThePool();
  EXPECT_EQ(testsupport::ReadBytes(remote), bo);
  EXPECT_TRUE(ftp.Commands().filter(QStringLiteral("DELE")).isEmpty()) << "nothing deleted";
}

}  // namespace
