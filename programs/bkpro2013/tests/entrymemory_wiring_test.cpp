// The memory of processed web entries kept beside a pool file, through the program as its
// main() wires it: an entry counts as already loaded only where the pool holds it (a deleted,
// renamed or skipped player's entries come back, as do those of a pool saved or put back
// without them), Backup Tourney File copies the files kept beside the pool, and a memory file
// changed on disk is set aside with a word.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

#include "collect/webin.h"
#include "core/feedback.h"
#include "core/forms/filedialog.h"
#include "core/sidefile.h"
#include "core/text.h"
#include "pool/entrymemory.h"
#include "poolops/incoming.h"
#include "poolops/mailresume.h"
#include "programs/bkpro2013/tests/browser/loadwebpicks.h"
#include "programs/bkpro2013/tests/modalacts.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/entryfiles.h"
#include "tests/support/peers.h"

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
  // pooltool webimport of the entries file into the pool file, as another program beside the
  // window runs it; its output.
  QString ToolImport(const QString& entries) {
    QProcess tool;
    tool.start(testsupport::PoolToolPath(), {QStringLiteral("webimport"), poolFile_, entries});
    EXPECT_TRUE(tool.waitForFinished(60000));
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    EXPECT_EQ(tool.exitCode(), 0) << qPrintable(out) << tool.readAllStandardError().toStdString();
    return out;
  }
  // The statistics of a load that skipped one entry, with the error file that keeps it.
  static QString SkippedStats(int imported, int already, const QString& loaded) {
    return QStringLiteral("Import statistics...\n\nImported:  %1      Errors:      0      Not Processed:      0")
               .arg(imported) +
           (already > 0 ? QStringLiteral("\nAlready loaded: %1").arg(already) : QString()) +
           QStringLiteral("\nSkipped: 1\n\nThe records that were errors were written to the following file: \n\n") +
           loaded + QStringLiteral(".errors\n\nIf you want to fix and reprocess these records do so using this file.");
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

// Duplicate Found says, beside the two times, that in the entries file Ann's new entry comes
// after the one the pool holds; a player on file from another file is said to be so. An entry
// of hers older than the one the pool holds (the server's clock set back a minute) is passed
// over: the pool keeps the newer one.
TEST_F(EntryMemoryWiring, DuplicateFoundSaysWhichEntryComesLaterInTheFile) {
  const QString later = QStringLiteral("In the entries file this entry comes after the one the player on file came from.");
  const QString elsewhere = QStringLiteral("The player on file did not come from this entries file.");
  QStringList entries = {At("Bob", 0, 90), At("Ann", 40, 100)};
  wiredtest::WebPicksLoad load = Load(Lay(entries));
  ASSERT_TRUE(load.Dialogs.isEmpty()) << qPrintable(load.Dialogs.join(" | "));

  entries << At("Ann", 39, 101);
  load = Load(Lay(entries));
  EXPECT_TRUE(load.Dialogs.isEmpty()) << qPrintable(load.Dialogs.join(" | "));
  EXPECT_EQ(core::state().ImportStatsText, Stats(0, 3));
  EXPECT_EQ(TieBreakerOf("Ann"), 100);

  entries << At("Ann", 41, 102);
  load = Load(Lay(entries));
  ASSERT_EQ(load.Dialogs, QStringList{"Duplicate Found"});
  EXPECT_TRUE(load.DialogTexts.front().contains(QStringLiteral("This entry was submitted on: 3/7/2013 9:41:00 AM\n"
                                                               "The player on file was submitted on: 3/7/2013 9:40:00 AM\n"
                                                               "This entry is newer than the player on file.\n") +
                                                later))
      << qPrintable(load.DialogTexts.front());
  EXPECT_EQ(TieBreakerOf("Ann"), 102);

  // Bob's entry came in another file: his next line here meets the one the pool holds,
  // which came from elsewhere. Ann's meets the one of hers loaded before.
  load = Load(Lay({At("Bob", 41, 91)}, "mailed.bkw"));
  ASSERT_EQ(TieBreakerOf("Bob"), 91);
  entries << At("Bob", 42, 92) << At("Ann", 43, 103);
  load = Load(Lay(entries));
  ASSERT_EQ(load.Dialogs, (QStringList{"Duplicate Found", "Duplicate Found"}));
  EXPECT_TRUE(load.DialogTexts[0].contains(QStringLiteral("on: 3/7/2013 9:41:00 AM\n"
                                                          "This entry is newer than the player on file.\n") +
                                           elsewhere))
      << qPrintable(load.DialogTexts[0]);
  EXPECT_TRUE(load.DialogTexts[1].contains(QStringLiteral("on: 3/7/2013 9:41:00 AM\n"
                                                          "This entry is newer than the player on file.\n") +
                                           later))
      << qPrintable(load.DialogTexts[1]);
  EXPECT_EQ(TieBreakerOf("Bob"), 92);
  EXPECT_EQ(TieBreakerOf("Ann"), 103);
}

// An entry the pool's rule skips (a player new to the pool, where those are skipped) is
// listed, counted as skipped and kept in the error file, and not remembered: the download
// loaded again and its error file each offer it again, and once the rule adds new players
// she is added.
TEST_F(EntryMemoryWiring, ASkippedEntryIsOfferedAgainUntilThePoolTakesIt) {
  const QStringList entries = {At("Ann", 0, 100), At("Cy", 1, 101)};
  Load(Lay({entries[0]}));
  pool::state().Setup.SetInt(u"NoDuplicateAction", 1);  // a player new to the pool is skipped
  const QString download = Lay(entries);
  const QString errors = download + QStringLiteral(".errors");
  for (int load = 1; load <= 3; ++load) {
    SCOPED_TRACE(load);
    // The download as it comes again, then the error file the statistics named.
    const QString file = load < 3 ? Lay(entries) : errors;
    EXPECT_EQ(Load(file).List, QStringList{"ERROR - ENTRY FOR Cy - SKIPPED"});
    EXPECT_EQ(core::state().ImportStatsText, SkippedStats(0, load < 3 ? 1 : 0, file));
    EXPECT_EQ(Row("Cy"), 0);
  }
  pool::state().Setup.SetInt(u"NoDuplicateAction", 2);  // now added
  Load(Lay(entries));
  EXPECT_EQ(core::state().ImportStatsText, Stats(1, 1));
  EXPECT_EQ(TieBreakerOf("Cy"), 101);
}

// The window holds an unsaved result while pooltool webimport loads Ann and Bob into the same
// pool. The window's save asks, and Yes saves its own pool, without them, as the box says:
// the next import loads them again, though the memory beside the pool still names them.
TEST_F(EntryMemoryWiring, AWindowsSaveOverTheToolsImportLeavesItsPlayersToLoadAgain) {
  Trigger("MNU_Game_Save");
  poolops::OpenPool(poolFile_);
  pool::state().Pairings.SetWinner(49, 0);
  pool::state().PoolChanged = QStringLiteral("Y");
  const QStringList entries = {At("Ann", 0, 100), At("Bob", 1, 101)};
  EXPECT_TRUE(ToolImport(Lay(entries)).contains(QStringLiteral("total 2, good 2, errors 0, processed 2")));

  answerer().Clear();
  answerer().ExpectQuestion(core::IDYES);  // "... was changed by another program": save the window's pool
  const auto dialog = core::services().RunFileDialog;
  core::services().RunFileDialog = &core_forms::RunFileDialog;  // as the window's wiring has it
  Trigger("MNU_Game_Save");
  core::services().RunFileDialog = dialog;
  ASSERT_FALSE(answerer().Prompts().isEmpty());
  EXPECT_TRUE(answerer().Prompts()[0].startsWith(poolFile_ + QStringLiteral(" was changed by another program")))
      << qPrintable(answerer().Prompts()[0]);
  poolops::OpenPool(poolFile_);
  ASSERT_EQ(pool::state().PlayerCount, 0);
  ASSERT_TRUE(pool::ReadEntryMemory(poolFile_).Count() >= 2) << "the memory beside the pool no longer names them";

  const QString again = ToolImport(Lay(entries));  // a fresh copy of the download
  EXPECT_TRUE(again.contains(QStringLiteral("total 2, good 2, errors 0, processed 2"))) << qPrintable(again);
  poolops::OpenPool(poolFile_);
  EXPECT_EQ(TieBreakerOf("Ann"), 100);
  EXPECT_EQ(TieBreakerOf("Bob"), 101);
}

// The pool put back from an older copy of itself, its memory of the later loads left beside
// it: a mail loaded since is stored again, Ann's newer entry over her older one and Cy anew.
TEST_F(EntryMemoryWiring, APoolPutBackFromAnOlderCopyTakesAMailsEntriesAgain) {
  pool::state().Setup.SetInt(u"DuplicateAction", 4);  // a newer entry updates without a question
  Load(Lay({At("Ann", 0, 100)}));
  Trigger("MNU_Game_Save");
  const QByteArray older = testsupport::ReadBytes(poolFile_);
  const QString mail = (testsupport::MailedHeaderLines(testsupport::EntryHeaderOf(pool::state()))
                        << At("Ann", 5, 105) << At("Cy", 6, 106) << QStringLiteral("---"))
                           .join(QStringLiteral("\r\n"));
  answerer().Clear();
  ASSERT_TRUE(wiredtest::LoadWebPicksEmail(mail).Opened);
  ASSERT_EQ(TieBreakerOf("Ann"), 105);
  Trigger("MNU_Game_Save");

  testsupport::WriteBytes(poolFile_, older);
  poolops::OpenPool(poolFile_);
  ASSERT_EQ(TieBreakerOf("Ann"), 100);
  answerer().Clear();
  const wiredtest::WebPicksLoad load = wiredtest::LoadWebPicksEmail(mail);
  EXPECT_TRUE(load.Dialogs.isEmpty()) << qPrintable(load.Dialogs.join(" | "));
  EXPECT_TRUE(core::state().ImportStatsText.startsWith(
      QStringLiteral("Import statistics...\n\nImported:  2      Errors:      0      Not Processed:      0\n\n")))
      << qPrintable(core::state().ImportStatsText);
  EXPECT_EQ(TieBreakerOf("Ann"), 105);
  EXPECT_EQ(TieBreakerOf("Cy"), 106);
}

// A player deleted after she sent the same entry twice in one second comes back with it once;
// a player renamed with Player > Update keeps her entry under her new name, and comes back
// with it once she is deleted.
TEST_F(EntryMemoryWiring, ADoubleSubmitOrARenameKeepsNoDeletedPlayerOut) {
  const QString dee = At("Dee", 7, 107);
  const QStringList entries = {At("Ann", 0, 100), dee, dee};
  Load(Lay(entries));
  ASSERT_EQ(core::state().ImportStatsText, Stats(2, 1));

  DeleteWithTheMenu("Dee");
  wiredtest::WebPicksLoad load = Load(Lay(entries));
  EXPECT_TRUE(load.Dialogs.isEmpty()) << qPrintable(load.Dialogs.join(" | "));
  EXPECT_EQ(core::state().ImportStatsText, Stats(1, 2));
  EXPECT_EQ(TieBreakerOf("Dee"), 107);

  RenameWithTheDialog(QStringLiteral("Ann"), QStringLiteral("Annie"));
  ASSERT_EQ(TieBreakerOf("Annie"), 100);
  load = Load(Lay(entries));
  EXPECT_TRUE(load.Dialogs.isEmpty()) << qPrintable(load.Dialogs.join(" | "));
  EXPECT_EQ(core::state().ImportStatsText, Stats(0, 3));
  EXPECT_EQ(Row("Ann"), 0) << "her entry came in again as a player of its own";

  DeleteWithTheMenu("Annie");
  load = Load(Lay(entries));
  EXPECT_TRUE(load.Dialogs.isEmpty()) << qPrintable(load.Dialogs.join(" | "));
  EXPECT_EQ(core::state().ImportStatsText, Stats(1, 2));
  EXPECT_EQ(TieBreakerOf("Ann"), 100);
}

// The hosted service's Control Panel downloads all entries, the pending listed before those
// retrieved: Ann's newer entry, never loaded, comes before her older one loaded before. It is
// stored; her older one and Bob's are already loaded.
TEST_F(EntryMemoryWiring, TheHostedDownloadOfAllEntriesStoresAPendingNewerEntry) {
  UseHostedAccount();
  testsupport::HostedPeer site;
  ASSERT_TRUE(site.Started());
  pool::State& p = pool::state();
  p.Setup.SetText(u"WebDeployType", QStringLiteral("S"));
  p.Setup.SetText(u"WebReceiptMode", QStringLiteral("F"));
  p.Setup.SetInt(u"WebPoolID", 42);
  p.Setup.SetInt(u"WebDeployRetrieved", 2);
  p.Setup.SetInt(u"DuplicateAction", 4);  // a newer entry updates without a question
  Trigger("MNU_Game_Save");
  const QString header = webscripts::HeaderLines(testsupport::EntryHeaderOf(p)).join(QStringLiteral("\r\n")) +
                         QStringLiteral("\r\n");
  const QString ann = At("Ann", 0, 100) + QStringLiteral("\r\n");
  const QString bob = At("Bob", 1, 101) + QStringLiteral("\r\n");
  const QString chosen = dir_.file(QStringLiteral("entries.bkw"));
  const auto dialog = core::services().RunFileDialog;
  core::services().RunFileDialog = [chosen](const core::FileDialogRequest&) -> std::optional<QString> { return chosen; };
  // The panel's Download of the entries it lists (pending, or all), loaded at once.
  const auto download = [&](const char* button) {
    answerer().Clear();
    answerer().ExpectQuestion(core::IDYES);  // "Load Entries?"
    bkpro2013test::ModalActs acts({
        {QStringLiteral("frmMyQuillmark"),
         [button](QDialog* d) {
           bkpro2013test::Press(d, "cmdCheckStatus");
           bkpro2013test::Press(d, button);
         }},
        {QStringLiteral("WebIn"),
         [](QDialog* d) {
           bkpro2013test::Press(d, "BUT_Analyze");
           bkpro2013test::Press(d, "BUT_Import");
           d->reject();
         }},
    });
    Trigger("MNU_Web_Site_Panel");
    EXPECT_EQ(acts.Opened, (QStringList{QStringLiteral("frmMyQuillmark"), QStringLiteral("WebIn")}));
  };

  site.PutEntries({{"header", header}, {"pending", QJsonArray{ann, bob}}});
  download("cmdDownloadPending");
  ASSERT_EQ(TieBreakerOf("Ann"), 100);
  ASSERT_EQ(TieBreakerOf("Bob"), 101);

  site.PutEntries({{"header", header},
                   {"pending", QJsonArray{At("Ann", 10, 110) + QStringLiteral("\r\n")}},
                   {"retrieved", QJsonArray{ann, bob}}});
  download("cmdDownloadRetrieved");
  core::services().RunFileDialog = dialog;
  EXPECT_EQ(core::state().ImportStatsText,
            Stats(1, 2) + QStringLiteral("\n\nThe entries will be marked as retrieved when the pool is saved."));
  EXPECT_EQ(TieBreakerOf("Ann"), 110);
  EXPECT_EQ(TieBreakerOf("Bob"), 101);
}

}  // namespace
