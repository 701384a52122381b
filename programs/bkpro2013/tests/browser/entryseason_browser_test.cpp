// A season of web entries through the program as its main() wires it: players post in
// Chromium to the pick script under lighttpd, the manager loads the growing entry file with
// Load Web Picks, backs the pool up and opens copies of it. Which entry of a player counts is
// judged by the time the server gave it, and a pool opened without the memory kept beside it
// still keeps every player's newest picks.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include "core/feedback.h"
#include "core/text.h"
#include "mainglue/mainglue.h"
#include "pool/entrymemory.h"
#include "poolops/mailresume.h"
#include "programs/bkpro2013/tests/browser/webpicksfixture.h"

namespace {

using testsupport::answerer;

class EntrySeasonThroughTheProgram : public wiredtest::WebPicksFixture {
 protected:
  static void Trigger(const char* command) {
    QAction* action = ui_main::MainWindow()->Action(QString::fromLatin1(command));
    ASSERT_NE(action, nullptr) << command;
    action->trigger();
  }
  // Opens a pool file with the File menu's Open.
  void OpenWithTheMenu(const QString& path) {
    const auto dialog = core::services().RunFileDialog;
    core::services().RunFileDialog = [path](const core::FileDialogRequest&) -> std::optional<QString> { return path; };
    Trigger("MNU_Game_Open");
    core::services().RunFileDialog = dialog;
    ASSERT_EQ(pool::state().PoolFilePath, path);
  }
  // Deploy via Web again, the page now listing the pool's players for a player to pick
  // hers (and resubmit under it). The page's settings are put back for the next test.
  void DeployWithPlayerList() {
    const reports::WebEntryState kept = reports::webEntry();
    reports::webEntry().UsePlayerList = true;
    reports::webEntry().AllowResubmit = true;
    const auto restore = qScopeGuard([&] { reports::webEntry() = kept; });
    ASSERT_TRUE(webdeploy::GenerateWebComponents(PerlDeployRun()));
  }
  // A player picks her name from the page's list, picks each game by the seed and submits;
  // the receipt's name cell.
  QString EnterFromList(const QString& name, int seed, QMap<int, int>* picks) {
    if (const QString why = OpenAndPickEveryGame(seed, picks); !why.isEmpty()) return why;
    EXPECT_TRUE(session().SelectValue(QStringLiteral("[name=PLAYERID]"), name)) << qPrintable(session().LastError());
    EXPECT_TRUE(session().Fill(QStringLiteral("[name=TIEBREAKER]"), QStringLiteral("140")));
    EXPECT_TRUE(session().Click(QStringLiteral("[name=Submit]"))) << qPrintable(session().LastError());
    EXPECT_TRUE(session().Dialogs().isEmpty());
    session().WaitLoad();
    return session().EvalText(QStringLiteral("document.querySelector('td.playerdata').textContent"));
  }
  // The pool file copied alone into another folder, without the files kept beside it, and
  // opened there.
  void OpenACopyAlone(const QString& poolFile) {
    const QString moved = dir_.file(QStringLiteral("moved/office.bk"));
    QDir().mkpath(QFileInfo(moved).absolutePath());
    QFile::remove(moved);
    ASSERT_TRUE(QFile::copy(poolFile, moved));
    OpenWithTheMenu(moved);
  }
  void DeleteWithTheMenu(int row) {
    glue::state().TreeMouseButton = 1;
    ui_main::MainWindow()->tvPlayerView_NodeClick(ui_main::MainWindow()->FindTreeNode(QStringLiteral("P%1").arg(row)));
    answerer().ExpectQuestion(core::IDYES);  // "Are you sure you want to delete ...?"
    Trigger("MNU_Players_Delete");
  }
  // A load that asked nothing, rejected nothing and passed every entry over.
  void ExpectAllAlreadyLoaded(int entries) {
    EXPECT_TRUE(dialogs_.isEmpty()) << qPrintable(dialogs_.join(" | "));
    for (const testsupport::ShownBox& box : answerer().Boxes()) {
      EXPECT_FALSE(box.buttons & core::MB_YESNO) << "asked: " << qPrintable(box.prompt);
    }
    EXPECT_EQ(counts_.value(QStringLiteral("BadCount")), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(dir_.file(QStringLiteral("downloads/playerpicks.bkw.errors"))));
    EXPECT_EQ(core::state().ImportStatsText, ImportStats(0, entries));
  }
};

// The server's clock put back (a time-server correction, the repeated hour when daylight
// saving ends): an entry it stamps earlier than the one the pool holds is the older one, and
// is passed over, under every duplicate rule; the pool keeps the newer. One stamped later
// meets the rules.
TEST_F(EntrySeasonThroughTheProgram, AnEntryStampedBeforeTheOneOnFileIsPassedOver) {
  if (!ServeOnSetClock()) GTEST_SKIP() << "faketime is not installed";
  QMap<int, int> first, second, third;
  PostAt("09:01:00", QStringLiteral("Ann"), QStringLiteral("ann@example.com"), 1, &first);
  LoadWebPicks();
  ASSERT_EQ(pool::state().PlayerCount, 1);

  PostAt("09:00:00", QStringLiteral("Ann"), QStringLiteral("ann@example.com"), 2, &second);
  ASSERT_NE(first, second);
  for (const int rule : {2, 4}) {  // always warn, always update
    SCOPED_TRACE(rule);
    pool::state().Setup.SetInt(u"DuplicateAction", rule);
    answerer().Clear();
    LoadWebPicks();
    ExpectAllAlreadyLoaded(2);
    ExpectStoredPicks(1, first);
  }

  PostAt("09:02:00", QStringLiteral("Ann"), QStringLiteral("ann@example.com"), 2, &third);
  ASSERT_NE(third, first);
  answerer().Clear();
  LoadWebPicks();
  EXPECT_TRUE(dialogs_.isEmpty()) << qPrintable(dialogs_.join(" | "));
  EXPECT_EQ(core::state().ImportStatsText, ImportStats(1, 2));
  EXPECT_EQ(pool::state().PlayerCount, 1);
  ExpectStoredPicks(1, third);
}

// Ann resubmits; the pool is saved and backed up. The backup keeps the memory beside the
// pool file; a copy of the pool file alone still passes her first entry over, because the
// pool holds the later one.
TEST_F(EntrySeasonThroughTheProgram, APoolWithoutItsMemoryKeepsTheNewerPicks) {
  if (!ServeOnSetClock()) GTEST_SKIP() << "faketime is not installed";
  QMap<int, int> first, second;
  PostAt("09:00:00", QStringLiteral("Ann"), QStringLiteral("ann@example.com"), 1, &first);
  PostAt("09:01:00", QStringLiteral("Bob"), QStringLiteral("bob@example.com"), 2, nullptr);
  LoadWebPicks();
  ASSERT_EQ(pool::state().PlayerCount, 2);
  const QString stampOnFile = pool::state().Players.PlayersEntryStamp[1].trimmed();
  PostAt("09:05:00", QStringLiteral("Ann"), QStringLiteral("ann@example.com"), 2, &second);
  ASSERT_NE(first, second);
  LoadWebPicks();
  ASSERT_EQ(dialogs_, QStringList{"Duplicate Found"});
  ExpectStoredPicks(1, second);
  // The question shows when each of the two entries was sent.
  const QString stampPosted = pool::state().Players.PlayersEntryStamp[1].trimmed();
  ASSERT_NE(stampPosted, stampOnFile);
  EXPECT_TRUE(dialogTexts_.front().contains(QStringLiteral("This entry was submitted on: ") + stampPosted +
                                            QStringLiteral("\nThe player on file was submitted on: ") + stampOnFile))
      << qPrintable(dialogTexts_.front());

  const QString poolFile = dir_.file(QStringLiteral("pools/office.bk"));
  QDir().mkpath(QFileInfo(poolFile).absolutePath());
  pool::state().PoolFilePath = poolFile;
  Trigger("MNU_Game_Save");
  ASSERT_TRUE(QFile::exists(pool::EntryMemoryPath(poolFile)));

  const QString backups = dir_.file(QStringLiteral("backups"));
  QDir().mkpath(backups);
  core::services().BrowseForFolder = [&](const QString&) { return backups; };
  answerer().Clear();
  Trigger("MNU_File_Backup");
  core::services().BrowseForFolder = {};
  EXPECT_EQ(QDir(backups).entryList(QDir::Files | QDir::Hidden), (QStringList{"office.bk", "office.bk.entries"}));
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("The following file was backed up:\r\n\r\noffice.bk\r\n\r\nWith the files kept "
                                       "beside it:\r\n\r\noffice.bk.entries")});
  EXPECT_EQ(testsupport::ReadBytes(backups + QStringLiteral("/office.bk.entries")),
            testsupport::ReadBytes(pool::EntryMemoryPath(poolFile)));

  // The backup opened: its memory passes both of Ann's entries and Bob's over.
  OpenWithTheMenu(backups + QStringLiteral("/office.bk"));
  answerer().Clear();
  LoadWebPicks();
  ExpectAllAlreadyLoaded(3);
  ExpectStoredPicks(1, second);

  // The pool file copied alone: her first entry comes before the one the pool holds.
  OpenACopyAlone(poolFile);
  answerer().Clear();
  LoadWebPicks();
  ExpectAllAlreadyLoaded(3);
  EXPECT_EQ(pool::state().PlayerCount, 2);
  ExpectStoredPicks(1, second);
}

// María enters her name in Greek; the pool stores it in Latin letters, the page then lists
// it, and she resubmits by picking it there. Both lines are hers: the pool keeps her newer
// picks when opened without its memory, and after she is deleted her newer entry brings
// her back.
TEST_F(EntrySeasonThroughTheProgram, OnePlayerAcrossTheNameSheTypedAndTheOneSheLaterPicked) {
  const QString greek = QString::fromUtf8("Νικολάου, Μαρία");
  const QString stored = QString::fromUtf8("Nikoláou, María");
  QMap<int, int> first, second;
  ASSERT_EQ(Enter(greek, QString(), QStringLiteral("maria@example.gr"), 1, &first), greek);
  LoadWebPicks();
  ASSERT_EQ(pool::state().PlayerCount, 1);
  ASSERT_EQ(core::TrimRight(pool::state().Players.PlayersID[1]), stored);

  DeployWithPlayerList();
  ASSERT_EQ(EnterFromList(stored, 2, &second), stored);
  ASSERT_NE(first, second);
  LoadWebPicks();
  ASSERT_EQ(dialogs_, QStringList{"Duplicate Found"});
  ASSERT_EQ(pool::state().PlayerCount, 1);
  ExpectStoredPicks(1, second);

  // The pool file copied alone: her Greek line comes before the one the pool holds.
  const QString poolFile = dir_.file(QStringLiteral("pools/office.bk"));
  QDir().mkpath(QFileInfo(poolFile).absolutePath());
  pool::state().PoolFilePath = poolFile;
  Trigger("MNU_Game_Save");
  OpenACopyAlone(poolFile);
  answerer().Clear();
  LoadWebPicks();
  ExpectAllAlreadyLoaded(2);
  ExpectStoredPicks(1, second);

  // Deleted: the next load brings her back with the picks she made last.
  DeleteWithTheMenu(1);
  ASSERT_EQ(pool::state().PlayerCount, 0);
  answerer().Clear();
  LoadWebPicks();
  EXPECT_TRUE(dialogs_.isEmpty()) << qPrintable(dialogs_.join(" | "));
  EXPECT_EQ(core::state().ImportStatsText, ImportStats(1, 1));
  ASSERT_EQ(pool::state().PlayerCount, 1);
  ExpectStoredPicks(1, second);
}

// A name longer than a player name holds once written in Latin letters: the load's list
// says it was shortened and shows what was stored.
TEST_F(EntrySeasonThroughTheProgram, AShortenedNameIsSaidInTheLoadsList) {
  const QString name = QString::fromUtf8("\u5c71\u7530\u82b1\u5b50 \u5c71\u7530\u82b1\u5b50 \u5c71\u7530\u82b1\u5b50 "
                                         "\u5c71\u7530\u82b1\u5b50 \u5c71\u7530\u82b1\u5b50");
  ASSERT_EQ(Enter(name, QString()), name);
  Enter(QStringLiteral("Bob"), QString());
  LoadWebPicks();
  ASSERT_EQ(pool::state().PlayerCount, 2);
  const QString stored = core::TrimRight(pool::state().Players.PlayersID[1]);
  EXPECT_EQ(stored.size(), 50);
  EXPECT_EQ(list_, QStringList{QStringLiteral("WARNING - NAME SHORTENED TO 50 CHARACTERS - STORED AS \"") + stored +
                               QLatin1Char('"')});
}

}  // namespace
