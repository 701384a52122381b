// The memory of processed web entries kept beside a pool file, through the program as its
// main() wires it: a deleted player's entries come back, Backup Tourney File copies the
// files kept beside the pool, and a memory file changed on disk is set aside with a word.
#include <QDir>
#include <QFile>

#include "collect/webin.h"
#include "core/feedback.h"
#include "core/sidefile.h"
#include "core/text.h"
#include "pool/entrymemory.h"
#include "poolops/incoming.h"
#include "poolops/mailresume.h"
#include "programs/bkpro2013/tests/browser/loadwebpicks.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/entryfiles.h"

namespace {

using testsupport::answerer;

class EntryMemoryWiring : public bkpro2013test::Wiring {
 protected:
  void SetUp() override {
    Wiring::SetUp();
    core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("Y"));
    wiredtest::NewSixteenTeamWebPool(false);
    poolFile_ = dir_.file(QStringLiteral("office.bk"));
    pool::state().PoolFilePath = poolFile_;
  }

  // An entry of a player posted at a minute past nine, told apart by its tie breaker.
  QString At(const char* id, int minute, int tieBreaker) {
    webscripts::Entry e = testsupport::UpperTeamEntry(pool::state(), QLatin1String(id));
    e.TieBreaker = QString::number(tieBreaker);
    e.Submitted = QStringLiteral("3/7/2013 9:%1:00").arg(minute, 2, 10, QLatin1Char('0'));
    return webscripts::EntryLine(e);
  }
  // The entry file as the pick script leaves it.
  QString Lay(const QStringList& entries, const char* name = "entries.bkw") {
    const QString path = dir_.file(QLatin1String(name));
    testsupport::WriteEntryLines(path, testsupport::EntryFileLines(testsupport::EntryHeaderOf(pool::state()), entries));
    return path;
  }
  // Load Web Picks from the menu, the questions answered with Update.
  wiredtest::WebPicksLoad Load(const QString& file) {
    answerer().Clear();
    const wiredtest::WebPicksLoad load = wiredtest::LoadWebPicksFile(file);
    EXPECT_TRUE(load.Opened);
    return load;
  }
  static QString Stats(int imported, int already) {
    return QStringLiteral("Import statistics...\n\nImported:  %1      Errors:      0      Not Processed:      0\n"
                          "Already loaded: %2")
        .arg(imported)
        .arg(already);
  }

  QString poolFile_;
};

// Deleting a player forgets the entries she sent: the next load takes her latest entry as
// one of a player new to the pool, the older ones still passed over.
TEST_F(EntryMemoryWiring, ADeletedPlayerComesBackWithHerLatestEntry) {
  QStringList entries = {At("Ann", 0, 100), At("Bob", 1, 101), At("Ann", 2, 102)};
  wiredtest::WebPicksLoad load = Load(Lay(entries));
  EXPECT_EQ(load.Dialogs, QStringList{"Duplicate Found"});
  ASSERT_EQ(TieBreakerOf("Ann"), 102);

  // Deleted, saved and opened again: the pool file and its memory as the manager keeps them.
  DeleteWithTheMenu("Ann");
  Trigger("MNU_Game_Save");
  poolops::OpenPool(poolFile_);
  ASSERT_EQ(pool::state().PlayerCount, 1);
  load = Load(Lay(entries));
  EXPECT_TRUE(load.Dialogs.isEmpty()) << qPrintable(load.Dialogs.join(" | "));
  EXPECT_EQ(core::state().ImportStatsText, Stats(1, 2));
  EXPECT_EQ(TieBreakerOf("Ann"), 102);
  EXPECT_EQ(pool::state().PlayerCount, 2);

  // Deleted again, and she sends one more entry: that one brings her back.
  DeleteWithTheMenu("Ann");
  entries << At("Ann", 3, 103);
  load = Load(Lay(entries));
  EXPECT_TRUE(load.Dialogs.isEmpty()) << qPrintable(load.Dialogs.join(" | "));
  EXPECT_EQ(core::state().ImportStatsText, Stats(1, 3));
  EXPECT_EQ(TieBreakerOf("Ann"), 103);

  // Every player deleted: each comes back once.
  answerer().ExpectQuestion(core::IDYES);  // "Are you sure you want to delete all the players ..."
  Trigger("MNU_Players_DeleteAll");
  ASSERT_EQ(pool::state().PlayerCount, 0);
  load = Load(Lay(entries));
  EXPECT_TRUE(load.Dialogs.isEmpty()) << qPrintable(load.Dialogs.join(" | "));
  EXPECT_EQ(core::state().ImportStatsText, Stats(2, 2));
  EXPECT_EQ(TieBreakerOf("Ann"), 103);
  EXPECT_EQ(TieBreakerOf("Bob"), 101);
}

// Backup Tourney File copies the files kept beside the pool with it and names them; one the
// pool no longer has is not left beside the copy.
TEST_F(EntryMemoryWiring, TheBackupTakesTheFilesKeptBesideThePool) {
  Load(Lay({At("Ann", 0, 100)}));
  Trigger("MNU_Game_Save");
  const QString memory = pool::EntryMemoryPath(poolFile_);
  const QString mailing = poolops::StoppedMailingPath(poolFile_);
  ASSERT_TRUE(QFile::exists(memory));
  testsupport::WriteBytes(mailing, "a stopped mailing\r\n");
  const QString backups = dir_.file(QStringLiteral("backups"));
  QDir().mkpath(backups);
  core::services().BrowseForFolder = [&](const QString&) { return backups; };

  answerer().Clear();
  Trigger("MNU_File_Backup");
  EXPECT_EQ(QDir(backups).entryList(QDir::Files | QDir::Hidden), (QStringList{"office.bk", "office.bk.entries", "office.bk.mailing"}));
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("The following file was backed up:\r\n\r\noffice.bk\r\n\r\nWith the files kept "
                                       "beside it:\r\n\r\noffice.bk.entries\r\noffice.bk.mailing")});
  for (const QString& kept : {memory, mailing}) {
    EXPECT_EQ(testsupport::ReadBytes(backups + QLatin1Char('/') + QFileInfo(kept).fileName()), testsupport::ReadBytes(kept));
  }

  // The mailing finished since: the backup no longer holds one.
  QFile::remove(mailing);
  answerer().Clear();
  Trigger("MNU_File_Backup");
  EXPECT_EQ(QDir(backups).entryList(QDir::Files | QDir::Hidden), (QStringList{"office.bk", "office.bk.entries"}));
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("The following file was backed up:\r\n\r\noffice.bk\r\n\r\nWith the files kept "
                                       "beside it:\r\n\r\noffice.bk.entries")});
  core::services().BrowseForFolder = {};
}

// Whatever byte of the memory file is changed, the pool says as it opens that the file was
// set aside, and no entry of the next load is passed over unsaid: Ann's newer entry is
// stored, her older ones and Bob's held against what the pool holds.
TEST_F(EntryMemoryWiring, AChangedByteSetsTheMemoryAsideWithAWord) {
  pool::state().Setup.SetInt(u"DuplicateAction", 4);  // a newer entry updates without a question
  const QStringList before = {At("Ann", 0, 100), At("Bob", 1, 101), At("Ann", 2, 102)};
  Load(Lay(before));
  Trigger("MNU_Game_Save");
  const QString memory = pool::EntryMemoryPath(poolFile_);
  const QByteArray good = testsupport::ReadBytes(memory);
  ASSERT_FALSE(good.isEmpty());
  const QStringList after = before + QStringList{At("Ann", 3, 103)};
  const QString word = memory + QStringLiteral(" is not as the program wrote it, so it was set aside as ") +
                       core::SetAsidePathOf(memory) +
                       QStringLiteral(" and not used.  The web entries it remembered as loaded are now held against "
                                      "the players in the pool, as for a pool without that file.");

  // A sample of positions over every part of the file, its first line, each field of each
  // entry and the check line (the memory's own test changes every byte).
  QList<qsizetype> sample;
  for (qsizetype at = 0; at < good.size(); at += 11) sample << at;
  sample << good.size() - 3;
  for (const qsizetype at : sample) {
    SCOPED_TRACE(at);
    QByteArray changed = good;
    changed[at] = changed[at] == '0' ? '1' : '0';
    testsupport::WriteBytes(memory, changed);
    QFile::remove(core::SetAsidePathOf(memory));  // the copy the case before set aside
    answerer().Clear();
    poolops::OpenPool(poolFile_);
    ASSERT_EQ(answerer().Prompts(), QStringList{word});
    ASSERT_EQ(TieBreakerOf("Ann"), 102);
    answerer().Clear();
    collect::WebInSession session;
    poolops::incoming().ImportFilePath = Lay(after);
    poolops::incoming().PickSourceMode = QStringLiteral("W");
    session.Load();
    ASSERT_TRUE(session.Analyze());
    session.StartImport();
    EXPECT_EQ(session.GoodEntryCount, 1);
    EXPECT_EQ(session.AlreadyLoadedCount, 3);
    EXPECT_EQ(session.BadEntryCount, 0);
    EXPECT_EQ(TieBreakerOf("Ann"), 103);
  }

  // An unattended run that opens the pool logs the word (its line breaks as blanks).
  testsupport::WriteBytes(memory, good.left(good.size() - 4) + "0\r\n");
  QFile::remove(core::SetAsidePathOf(memory));
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  poolops::OpenPool(poolFile_);
  core::state().RunMode = core::RUN_NORMAL;
  EXPECT_TRUE(ScheduleLog().contains(QStringLiteral("The following message was displayed: ") +
                                     QString(word).replace(QStringLiteral("\n\n"), QStringLiteral("  "))))
      << qPrintable(ScheduleLog().join('\n'));
}

// The server's clock set back a minute: Ann's newer entry carries the earlier time. Duplicate
// Found says, beside the two times, that in the entries file her new entry comes after the
// one the pool holds; a player on file from another file is said to be so.
TEST_F(EntryMemoryWiring, DuplicateFoundSaysWhichEntryComesLaterInTheFile) {
  const QString later = QStringLiteral("In the entries file this entry comes after the one the player on file came from.");
  const QString elsewhere = QStringLiteral("The player on file did not come from this entries file.");
  QStringList entries = {At("Bob", 0, 90), At("Ann", 40, 100)};
  wiredtest::WebPicksLoad load = Load(Lay(entries));
  ASSERT_TRUE(load.Dialogs.isEmpty()) << qPrintable(load.Dialogs.join(" | "));

  entries << At("Ann", 39, 101);
  load = Load(Lay(entries));
  ASSERT_EQ(load.Dialogs, QStringList{"Duplicate Found"});
  EXPECT_TRUE(load.DialogTexts.front().contains(QStringLiteral("This entry was submitted on: 3/7/2013 9:39:00 AM\n"
                                                               "The player on file was submitted on: 3/7/2013 9:40:00 AM\n"
                                                               "This entry is older than the player on file.\n") +
                                                later))
      << qPrintable(load.DialogTexts.front());
  EXPECT_EQ(TieBreakerOf("Ann"), 101);

  // Bob's entry came in another file: his next line here meets the one the pool holds,
  // which came from elsewhere. Ann's meets the one of hers loaded before.
  load = Load(Lay({At("Bob", 41, 91)}, "mailed.bkw"));
  ASSERT_EQ(TieBreakerOf("Bob"), 91);
  entries << At("Bob", 42, 92) << At("Ann", 43, 102);
  load = Load(Lay(entries));
  ASSERT_EQ(load.Dialogs, (QStringList{"Duplicate Found", "Duplicate Found"}));
  EXPECT_TRUE(load.DialogTexts[0].contains(QStringLiteral("on: 3/7/2013 9:41:00 AM\n"
                                                          "This entry is newer than the player on file.\n") +
                                           elsewhere))
      << qPrintable(load.DialogTexts[0]);
  EXPECT_TRUE(load.DialogTexts[1].contains(QStringLiteral("on: 3/7/2013 9:39:00 AM\n"
                                                          "This entry is newer than the player on file.\n") +
                                           later))
      << qPrintable(load.DialogTexts[1]);
  EXPECT_EQ(TieBreakerOf("Bob"), 92);
  EXPECT_EQ(TieBreakerOf("Ann"), 102);
}

}  // namespace
