// The newest entry a player sent stays on file whichever road brings an older one, through
// the program as its main() wires it and through pooltool: under the setting that always
// updates, an older entry meets Duplicate Found, which says it is older, or where nobody can
// answer it is skipped with a word.
#include <QProcess>

#include "programs/bkpro2013/tests/browser/loadwebpicks.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/entryfiles.h"
#include "tests/support/pickfiles.h"

namespace {

using testsupport::answerer;

const QString kOlder = QStringLiteral("This entry is older than the player on file.");

class NewerEntryWiring : public bkpro2013test::Wiring {
 protected:
  void SetUp() override {
    Wiring::SetUp();
    core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("N"));
    core::AppSettings().SetValue(QStringLiteral("Remote Pick Already Processed Warn"), QStringLiteral("N"));
    wiredtest::NewSixteenTeamWebPool(false);
    pool::state().Setup.SetInt(u"DuplicateAction", 4);  // "Always Update"
    poolFile_ = dir_.file(QStringLiteral("office.bk"));
    pool::state().PoolFilePath = poolFile_;
  }

  // Ann's entry from the web page, sent at that time of 7 March 2013 ("9:00:00"), told apart
  // by its tie breaker.
  static QString WebEntry(const char* at, int tieBreaker) {
    webscripts::Entry e = testsupport::UpperTeamEntry(pool::state(), QStringLiteral("Ann"));
    e.TieBreaker = QString::number(tieBreaker);
    e.Submitted = QStringLiteral("3/7/2013 ") + QLatin1String(at);
    e.Timestamp = e.Submitted;
    return webscripts::EntryLine(e);
  }
  // The entries file as the pick script leaves it (a load marks the file it read).
  QString LayEntries(const QStringList& entries) {
    const QString path = dir_.file(QStringLiteral("entries.bkw"));
    testsupport::WriteEntryLines(path, testsupport::EntryFileLines(testsupport::EntryHeaderOf(pool::state()), entries));
    return path;
  }
  // Remote > Load Remote Picks with Ann's pick file, saved by her program at 10:00.
  void LoadAnnsPickFile(int tieBreaker) {
    const QString file = testsupport::WritePickFile(
        dir_.file(QStringLiteral("ann.bkp")),
        testsupport::PickFileBytes(pool::state(),
                                   testsupport::PickFileRecipe().Id(QStringLiteral("Ann")).When("03-07-2013", "10:00:00")
                                       .TieBreaker(tieBreaker)));
    core::services().RunFileDialog = [file](const core::FileDialogRequest&) -> std::optional<QString> { return file; };
    answerer().Clear();
    Trigger("Deploy_Load_Picks");
    ASSERT_EQ(answerer().Prompts(), QStringList{"The picks for 1 remote players have been successfully loaded."});
  }

  QString poolFile_;
};

// Ann's 10:00 pick file is on file; her 09:00 web entry comes at the next web load. New to
// the pool, Load Web Picks asks, saying the entry is older, and pooltool webimport, where
// nobody can answer, skips it with that word. Loaded once before her pick file, a Delete and
// her return, it is already loaded: the pool holds her with a newer entry. Either way she
// keeps her pick file's picks.
TEST_F(NewerEntryWiring, AnOlderWebEntryDoesNotReplaceANewerPickFileUnasked) {
  const struct Case {
    const char* name;
    bool deleted;  // her web entry loaded first, then her pick file, a Delete and her return
  } kCases[] = {{"the web entry new to the pool", false}, {"after a Delete and her return", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::EmptyPlayerTables(pool::state());
    pool::state().LoadedEntries.Clear();
    const QStringList entries = {WebEntry("9:00:00", 90)};
    if (c.deleted) {
      const wiredtest::WebPicksLoad first = wiredtest::LoadWebPicksFile(LayEntries(entries));
      ASSERT_TRUE(first.Dialogs.isEmpty()) << qPrintable(first.Dialogs.join(" | "));
      ASSERT_EQ(TieBreakerOf("Ann"), 90);
      LoadAnnsPickFile(100);
      ASSERT_EQ(TieBreakerOf("Ann"), 100);
      DeleteWithTheMenu("Ann");
    }
    LoadAnnsPickFile(100);
    ASSERT_EQ(TieBreakerOf("Ann"), 100);
    Trigger("MNU_Game_Save");
    ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));

    // Load Web Picks: the question, which says the entry is older; none where she holds it.
    answerer().Clear();
    const wiredtest::WebPicksLoad load = wiredtest::LoadWebPicksFile(LayEntries(entries));
    ASSERT_TRUE(load.Opened);
    if (c.deleted) {
      EXPECT_TRUE(load.Dialogs.isEmpty()) << qPrintable(load.Dialogs.join(" | "));
      EXPECT_EQ(load.Counts.value(QStringLiteral("GoodCount")), QStringLiteral("0"));
      EXPECT_EQ(load.Counts.value(QStringLiteral("BadCount")), QStringLiteral("0"));
    } else {
      EXPECT_EQ(load.Dialogs, QStringList{"Duplicate Found"});
      EXPECT_TRUE(load.DialogTexts.value(0).contains(
          QStringLiteral("This entry was submitted on: 3/7/2013 9:00:00 AM\n"
                         "The player on file was submitted on: 3/7/2013 10:00:00 AM\n") +
          kOlder))
          << qPrintable(load.DialogTexts.value(0));
    }

    // pooltool webimport on the pool as saved: skipped, with the word.
    QProcess tool;
    tool.start(testsupport::PoolToolPath(), {QStringLiteral("webimport"), poolFile_, LayEntries(entries)});
    ASSERT_TRUE(tool.waitForFinished(60000));
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    if (c.deleted) {
      EXPECT_TRUE(out.contains(QStringLiteral("\nAlready loaded: 1\n"))) << qPrintable(out);
    } else {
      EXPECT_TRUE(out.contains(QStringLiteral("box: Brackora Pro Message: This entry for Ann is older than the player on "
                                              "file.\n\nThis entry will be skipped.\n")))
          << qPrintable(out) << qPrintable(QString::fromUtf8(tool.readAllStandardError()));
      EXPECT_TRUE(out.contains(QStringLiteral("total 1, good 0, errors 0, skipped 1"))) << qPrintable(out);
    }
    pool::state().PoolChanged = QStringLiteral("N");
    poolops::OpenPool(poolFile_);
    ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));
    EXPECT_EQ(TieBreakerOf("Ann"), 100);
    EXPECT_EQ(pool::state().PlayerCount, 1);
  }
}

// Two mails of Ann's pasted as an inbox lists them, the newer first, under the setting that
// always updates, one after the other or both in one paste: the older one's entry is not
// stored over the newer one without the question that says it is older.
TEST_F(NewerEntryWiring, MailsPastedNewestFirstAskBeforeTheOlderReplacesTheNewer) {
  const auto mail = [](const char* at, int tieBreaker) {
    return QStringLiteral("Hi Pat,\r\n\r\nmy picks:\r\n\r\n") +
           (testsupport::MailedHeaderLines(testsupport::EntryHeaderOf(pool::state())) << WebEntry(at, tieBreaker))
               .join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n---\r\nAnn\r\n");
  };
  const QString newer = mail("9:40:00", 140);
  const QString older = mail("9:30:00", 130);
  const struct Case {
    const char* name;
    QStringList pastes;
  } kCases[] = {{"one paste a mail", {newer, older}}, {"both in one paste", {newer + older}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::EmptyPlayerTables(pool::state());
    pool::state().LoadedEntries.Clear();
    QStringList dialogs;
    QStringList texts;
    for (const QString& paste : c.pastes) {
      const wiredtest::WebPicksLoad load = wiredtest::LoadWebPicksEmail(paste);
      ASSERT_TRUE(load.Opened);
      dialogs << load.Dialogs;
      texts << load.DialogTexts;
      if (c.pastes.size() > 1 && paste == newer) {
        ASSERT_EQ(TieBreakerOf("Ann"), 140);
      }
    }
    EXPECT_EQ(dialogs, QStringList{"Duplicate Found"});
    EXPECT_TRUE(texts.value(0).contains(QStringLiteral("This entry was submitted on: 3/7/2013 9:30:00 AM\n"
                                                       "The player on file was submitted on: 3/7/2013 9:40:00 AM\n") +
                                        kOlder))
        << qPrintable(texts.join('\n'));
  }
}

}  // namespace
