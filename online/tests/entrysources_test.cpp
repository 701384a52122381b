// The network entry sources through the Load Web/Text Picks steps: the hosted service
// ("X", the stand-in on loopback) and the entry file on the manager's FTP server ("A", a
// real FTP server on loopback), each fetched into a local entry file and marked afterwards.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include "core/paths.h"
#include "core/settings.h"
#include "online/entrysources.h"
#include "online/request.h"
#include "online/state.h"
#include "tests/support/answerer.h"
#include "tests/support/desktop.h"
#include "tests/support/peers.h"
#include "tests/support/webinfixture.h"

namespace {

using testsupport::answerer;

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
    EmptyPool();
  }
  void TearDown() override {
    collect::entrySourceHooks() = {};
    WebInFixture::TearDown();
  }
  QByteArray EntryBytes(const QStringList& ids) {
    QStringList lines;
    for (const QString& id : ids) lines << Line(id);
    return webscripts::FileBytes(testsupport::EntryFileLines(Header(), lines));
  }
  // Analyze and, when it passed, Start Import with the finishing answer (0: no question).
  bool LoadSource(const char* mode, int finishAnswer) {
    poolops::incoming().PickSourceMode = QString::fromLatin1(mode);
    collect::WebInSession& s = Session();
    if (!s.Analyze()) return false;
    if (finishAnswer) answerer().ExpectQuestion(finishAnswer);
    s.StartImport();
    return true;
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
    EXPECT_EQ(P().PlayerCount, 2);
    EXPECT_EQ(poolops::incoming().ImportFilePath, core::AppFilePath(core::FILE_TEMP_ENTRIES));
    EXPECT_TRUE(testsupport::ReadBytes(poolops::incoming().ImportFilePath).startsWith(entries));
    EXPECT_EQ(Actions(), c.marked ? QStringList({"GetEntriesStatus", "DownloadEntries", "RetrievedEntries"})
                                  : QStringList({"GetEntriesStatus", "DownloadEntries"}));
    EXPECT_TRUE(peer.Requests()[1].Body.contains("&PendingOnly=1&Password=pw&VersionLetter=&CustomerID=777"));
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
  EXPECT_FALSE(QFile::exists(remote)) << "Yes deletes the server's file";
  EXPECT_EQ(answerer().Boxes().back().title, "Delete Entries");
}

}  // namespace
