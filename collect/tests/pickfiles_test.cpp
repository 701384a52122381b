// Loading remote pick files into the open pool: the header checks with their messages and
// questions, the player stored, and the status "C" written back into each loaded file.
#include <gtest/gtest.h>

#include <QMap>
#include <functional>

#include "collect/pickfiles.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "tests/support/pickfiles.h"
#include "tests/support/webinfixture.h"

namespace {

using testsupport::answerer;
using testsupport::PickFileRecipe;

// A test writes a pick file with Lay, passes its path to Load, and then checks three things: the
// boxes the answerer recorded, the rows in the pool from P(), and the bytes of the file on disk.
// The third check matters because a load writes into the file it reads.
class PickFileLoad : public collecttest::WebInFixture {
 protected:
  void SetUp() override {
    WebInFixture::SetUp();
    P().Setup.SetText(u"Contact_Name", QStringLiteral("Pat Admin"));
    // With 4 a player who is already in the pool has his row updated without a question. The tests
    // that load two files for one player depend on this, as an extra box would upset their counts.
    P().Setup.SetInt(u"DuplicateAction", 4);
    core::AppSettings().SetValue(QStringLiteral("Remote Pick Already Processed Warn"), QStringLiteral("Y"));
  }
  // The bytes are built from the open pool as it stands at the call, so a test that reshapes or
  // changes the pool has to do so before it lays the file.
  QString Lay(const QString& name, const PickFileRecipe& recipe) {
    return testsupport::WritePickFile(dir.file(name), testsupport::PickFileBytes(P(), recipe));
  }
  // The status is the single byte at offset 55. A file that ends before it gives an empty string,
  // which matches no status.
  static QString Status(const QString& path) { return QString::fromLatin1(testsupport::ReadBytes(path).mid(55, 1)); }
  int Load(const QStringList& paths) { return collect::LoadRemotePickFiles(paths); }
  // Without this test, back() on an empty list would be undefined; an empty string simply fails
  // the comparison instead.
  QString LastBox() const { return answerer().Boxes().empty() ? QString() : answerer().Boxes().back().prompt; }
};

TEST_F(PickFileLoad, LoadsTheGoodFilesOfAChoiceAndMarksThemProcessed) {
  const QString first = Lay("a.bkp", PickFileRecipe().Id("Alice"));
  // The misfit stands between two good files, so the test also shows that a refusal does not end
  // the run.
  const PickFileRecipe other = PickFileRecipe().Id("Bob").Teams(32);
  const QString second = Lay("b.bkp", other);
  const QString third = Lay("c.bkp", PickFileRecipe().Id("Carol").Pick(1));
  const QByteArray secondBefore = testsupport::ReadBytes(second);

  // The dialog's multi-file answer: the folder, then the names.
  collect::LoadRemotePickFiles(dir.path() + QChar(0) + "a.bkp" + QChar(0) + "b.bkp" + QChar(0) + "c.bkp");

  // One box refuses b.bkp and one gives the count. The two good files add no boxes of their own.
  ASSERT_EQ(answerer().Boxes().size(), 2u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, second.toUpper() +
                                              " is intended for a 32 team pool so it cannot be loaded into this pool."
                                              "\n\nThis file cannot be processed.");
  EXPECT_EQ(LastBox(), "The picks for 2 remote players have been successfully loaded.");
  EXPECT_EQ(P().PlayerCount, 2);
  EXPECT_EQ(P().Players.PlayersID[1].trimmed(), "Alice");
  EXPECT_EQ(P().Players.PlayersID[2].trimmed(), "Carol");
  // Carol came third in the choice but has row 2, since the refused file takes no row.
  EXPECT_EQ(P().Players.PlayersPicks(2, 1), 1);
  EXPECT_EQ(P().PoolChanged, "Y");
  EXPECT_EQ(Status(first), "C");
  EXPECT_EQ(Status(third), "C");
  EXPECT_EQ(testsupport::ReadBytes(second), secondBefore);
  // Nothing but the status changed.
  QByteArray expected = testsupport::PickFileBytes(P(), PickFileRecipe().Id("Alice"));
  // The same recipe is built afresh and only offset 55 is changed by hand, so a load that altered
  // another byte of the file would fail here.
  expected[55] = 'C';
  EXPECT_EQ(testsupport::ReadBytes(first), expected);
}

// The address the pool mails to, as the player typed it in his program: a name with the
// address keeps the address, one the mailing would leave out is named after the load.
TEST_F(PickFileLoad, AddressesTheMailingCannotUseAreNamedAfterTheLoad) {
  const QString carla = Lay("a.bkp", PickFileRecipe().Id("Carla Lee").Address("Carla Lee <carla.lee@example.com>"));
  const QString bob = Lay("b.bkp", PickFileRecipe().Id("Bob Jones").Address("bob.jones@@example"));
  // An address that cannot be used does not refuse the player: both files count as loaded.
  EXPECT_EQ(Load({carla, bob}), 2);
  // The order is part of the check: the count comes first, then one box with the unusable
  // addresses. Carla is not in it, because an address could be taken out of what she typed.
  EXPECT_EQ(answerer().Prompts(),
            (QStringList{QStringLiteral("The picks for 2 remote players have been successfully loaded."),
                         QStringLiteral("These e-mail addresses cannot be used: their players are left out of every "
                                        "mailing until the addresses are corrected.\r\n\r\nBob Jones: bob.jones@@example")}));
  EXPECT_EQ(P().Players.PlayersInfo3[1].trimmed(), "carla.lee@example.com");
  // The unusable address is stored as typed rather than blanked, so the row still shows what has
  // to be corrected.
  EXPECT_EQ(P().Players.PlayersInfo3[2].trimmed(), "bob.jones@@example");
}

TEST_F(PickFileLoad, RefusesWhatDoesNotFitThePoolWithItsMessage) {
  struct Case {
    const char* name;
    PickFileRecipe recipe;
    int truncateTo;  // 0: whole
    const char* message;  // %1 the path as chosen, %2 in upper case
  };
  // The version in the file is "17" but the message gives it as 2012. The two cut files fail at
  // different depths: 1000 bytes still include the status at offset 55, while 40 bytes end before
  // it. Both must give the same error text.
  const Case kCases[] = {
      {"another kind of file", PickFileRecipe().Stamp(1234), 0, "%1 is not in Brackora Pro format.\n\nThis file cannot be processed."},
      {"another version", PickFileRecipe().Version("17"), 0,
       "%2 was created with a different version of Brackora Pro.\n\nData File Version: 2012\nProgram Version:  2013"
       "\n\nThis file cannot be processed."},
      {"another tournament size", PickFileRecipe().Playing(60), 0,
       "%2 is intended for a 60 team pool so it cannot be loaded into this pool.\n\nThis file will be skipped."},
      {"a short file", PickFileRecipe(), 1000, "Error trying to process pick data from %1.\n\nError: 62/"},
      {"shorter than its mark", PickFileRecipe(), 40, "Error trying to process pick data from %1.\n\nError: 62/"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    const QString path = Lay("Entry.bkp", c.recipe);
    // The cut comes before the bytes are read for the later comparison, so that comparison is with
    // the shortened file.
    if (c.truncateTo) QFile::resize(path, c.truncateTo);
    const QByteArray before = testsupport::ReadBytes(path);
    EXPECT_EQ(Load({path}), 0);
    ASSERT_EQ(answerer().Boxes().size(), 2u);
    // Only the start is compared, because the messages for the cut files stop at "62/" and what
    // follows the slash is left open.
    EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(QString::fromUtf8(c.message).replace("%1", path).replace("%2", path.toUpper())))
        << answerer().Boxes()[0].prompt.toStdString();
    // The count box comes even when nothing was loaded, which is why each refusal makes two boxes.
    EXPECT_EQ(LastBox(), "The picks for 0 remote players have been successfully loaded.");
    EXPECT_EQ(P().PlayerCount, 0);
    EXPECT_EQ(testsupport::ReadBytes(path), before);
  }
}

// A player holding values no pool can have is not stored: the file is skipped with what it
// held named, the player already in the pool keeps the row, and the file keeps its status.
TEST_F(PickFileLoad, RefusesAPlayerWithValuesNoPoolCanHave) {
  pool::AddPlayerRow(P());
  P().Players.PlayersID.Set(1, QStringLiteral("Alice"));
  // The 3 in game 5 is a marker: the files below carry other picks, so a row that was overwritten
  // would lose it.
  P().Players.PlayersPicks(1, 5) = 3;
  struct Case {
    const char* name;
    // The function changes the player's record while the file is being built, so the header stays
    // good and only the player's values are at fault.
    std::function<void(pool::PlayerRecord&)> damage;
    const char* named;
  } const kCases[] = {
      {"a round pick past every team", [](pool::PlayerRecord& r) { r.SetPick(5, 18); }, "the picks of game 5"},
      {"a negative pick and a final pick that is no side",
       [](pool::PlayerRecord& r) {
         // Two bad games in one record show that the message gathers them: "games 1, 63" in the
         // plural, where a single one reads "game 5".
         r.SetPick(1, -1);
         r.SetPick(63, 9);
       },
       "the picks of games 1, 63"},
      {"correct picks carried below none", [](pool::PlayerRecord& r) { r.SetInt(u"RBRRound2Correct", -4); },
       "the correct picks carried"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Alice matches the row already in the pool and would update it; Bob would get a new row. The
    // refusal has to come before either kind of storing.
    for (const char* id : {"Alice", "Bob"}) {
      answerer().Clear();
      const QString path = Lay("Entry.bkp", PickFileRecipe().Id(id).Pick(1).Player(c.damage));
      const QByteArray before = testsupport::ReadBytes(path);
      EXPECT_EQ(Load({path}), 0);
      ASSERT_EQ(answerer().Boxes().size(), 2u);
      EXPECT_EQ(answerer().Boxes()[0].prompt, path.toUpper() + " holds values that no pool can have: " + c.named +
                                                  ".\n\nThis file will be skipped.");
      // A count still at 1 shows that Bob got no row, and the pick still at 3 shows that Alice's
      // row was not touched.
      EXPECT_EQ(P().PlayerCount, 1);
      EXPECT_EQ(P().Players.PlayersPicks(1, 5), 3);
      EXPECT_EQ(testsupport::ReadBytes(path), before);
    }
  }
}

TEST_F(PickFileLoad, AsksBeforeLoadingAnotherAdministratorsOrAProcessedEntry) {
  struct Case {
    const char* name;
    PickFileRecipe recipe;
    const char* warn;
    int answer;  // 0: no question
    // Null where the wording is not compared: either no question is expected, or a case with the
    // answer No has already checked the same text.
    const char* question;
    bool loaded;
  };
  const Case kCases[] = {
      {"another administrator, No", PickFileRecipe().Contact("Someone Else"), "Y", core::IDNO,
       "This entry for Alice was generated using a pool file from a different administrator whose name is Someone "
       "Else.\n\nProcessing this file may have unexpected results due to differences in the pool between your "
       "settings and those used by the other administrator.\n\nDo you want to process it anyway?",
       false},
      {"another administrator, Yes", PickFileRecipe().Contact("Someone Else"), "Y", core::IDYES, nullptr, true},
      {"processed, No", PickFileRecipe().Status("C"), "Y", core::IDNO,
       "This entry for Alice has already been processed.\n\nDo you want to process it again?", false},
      {"any other status asks too", PickFileRecipe().Status("X"), "Y", core::IDYES, nullptr, true},
      {"processed, no warning", PickFileRecipe().Status("C"), "N", 0, nullptr, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A loaded case leaves Alice in the pool. Without emptying it, the next case would find her
    // there and a refused file would still show a count of 1.
    EmptyPool();
    answerer().Clear();
    core::AppSettings().SetValue(QStringLiteral("Remote Pick Already Processed Warn"), QString::fromLatin1(c.warn));
    const QString path = Lay("entry.bkp", c.recipe);
    const QByteArray before = testsupport::ReadBytes(path);
    // The answer has to be queued before the load, since the question comes up inside it.
    if (c.answer) answerer().ExpectQuestion(c.answer);
    EXPECT_EQ(Load({path}), c.loaded ? 1 : 0);
    // A question adds one box to the count box. A No adds no further refusal box, so the total is
    // 2 for either answer.
    EXPECT_EQ(answerer().Boxes().size(), c.answer ? 2u : 1u);
    if (c.question) {
      EXPECT_EQ(answerer().Boxes()[0].prompt, c.question);
    }
    if (c.answer) {
      EXPECT_EQ(answerer().Boxes()[0].title, "Process Message");
    }
    EXPECT_EQ(P().PlayerCount, c.loaded ? 1 : 0);
    if (c.loaded) {
      // The files laid with "C" merely keep it here; the other administrator's file and the one
      // with "X" show that the load writes it.
      EXPECT_EQ(Status(path), "C");
    } else {
      // After a No the file is left as it was, so the same entry can be offered again later.
      EXPECT_EQ(testsupport::ReadBytes(path), before);
    }
  }
}

TEST_F(PickFileLoad, ASecondFileOfOnePlayerUpdatesTheRowTheFirstMade) {
  const QString first = Lay("one.bkp", PickFileRecipe().Id("Alice").TieBreaker(100));
  // Pick and tie breaker both differ from the first file, so the row shows which file was stored
  // last: 3 and 150 belong to this one.
  const QString second = Lay("two.bkp", PickFileRecipe().Id("Alice").Pick(3).TieBreaker(150));
  // The result counts files, not rows: two files loaded, one player in the pool.
  EXPECT_EQ(Load({first, second}), 2);
  EXPECT_EQ(P().PlayerCount, 1);
  EXPECT_EQ(P().Players.PlayersTieBreaker[1], 150);
  EXPECT_EQ(P().Players.PlayersPicks(1, 1), 3);
}

// Several files chosen at once are taken in the order their players saved them, whatever
// order the dialog hands them over in: a player's newest entry is the one stored, without a
// question under the setting that always updates. The same time orders by the file's name.
TEST_F(PickFileLoad, SeveralFilesAreTakenInTheOrderTheirPlayersSavedThem) {
  struct File {
    const char* name;
    const char* date;
    const char* time;
    int tieBreaker;
  };
  // The cases rule out simpler orders. Across the new year, comparing the dates as text would put
  // "12-31-2026" after "01-02-2027" and leave Dana with 131; the year has to decide first, which
  // gives 152. In the same second, the dialog's order would end with dana1 and 131, while order by
  // name ends with dana2 and 152.
  const struct Case {
    const char* name;
    File files[3];  // as the dialog hands them over; Eli's last
    int stored;     // Dana's tie breaker at the end
  } kCases[] = {
      {"newer first", {{"dana2.bkp", "12-18-2026", "09:17:14", 152}, {"dana1.bkp", "12-18-2026", "09:15:53", 131},
                       {"eli.bkp", "12-18-2026", "09:16:00", 97}}, 152},
      {"older first", {{"dana1.bkp", "12-18-2026", "09:15:53", 131}, {"dana2.bkp", "12-18-2026", "09:17:14", 152},
                       {"eli.bkp", "12-18-2026", "09:16:00", 97}}, 152},
      {"the newer under the lower name",
       {{"b.bkp", "12-18-2026", "13:05:00", 131}, {"a.bkp", "12-18-2026", "09:15:00", 152},
        {"eli.bkp", "12-18-2026", "09:16:00", 97}},
       131},
      {"across the new year", {{"z.bkp", "12-31-2026", "23:59:00", 131}, {"y.bkp", "01-02-2027", "08:00:00", 152},
                               {"eli.bkp", "12-31-2026", "23:59:00", 97}}, 152},
      {"the same second: by name",
       {{"dana2.bkp", "12-18-2026", "09:17:14", 152}, {"dana1.bkp", "12-18-2026", "09:17:14", 131},
        {"eli.bkp", "12-18-2026", "09:16:00", 97}},
       152},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::EmptyPlayerTables(P());
    answerer().Clear();
    QStringList chosen;
    for (const File& f : c.files) {
      const QString id = QLatin1String(f.name).startsWith(QLatin1String("eli")) ? "Eli" : "Dana";
      // Names such as dana1.bkp come back in several cases. Removing the old file makes sure the
      // case starts without the "C" an earlier load wrote.
      QFile::remove(dir.file(f.name));
      chosen << Lay(f.name, PickFileRecipe().Id(id).When(f.date, f.time).TieBreaker(f.tieBreaker));
    }
    EXPECT_EQ(Load(chosen), 3);
    // One single box also proves that Dana's second file raised no question.
    EXPECT_EQ(answerer().Prompts(), QStringList{"The picks for 3 remote players have been successfully loaded."});
    ASSERT_EQ(P().PlayerCount, 2);
    // The rows are looked up by player because their order follows the load: Eli has row 1 when
    // his file is the oldest and row 2 when one of Dana's is older.
    QMap<QString, int> stored;
    for (int row = 1; row <= 2; ++row) stored[P().Players.PlayersID[row].trimmed()] = P().Players.PlayersTieBreaker[row];
    EXPECT_EQ(stored, (QMap<QString, int>{{"Dana", c.stored}, {"Eli", 97}}));
  }
  // A file whose time does not read comes first, and is refused with its word in its turn.
  pool::EmptyPlayerTables(P());
  answerer().Clear();
  const QString dana = Lay("dana.bkp", PickFileRecipe().Id("Dana").When("12-18-2026", "09:17:14").TieBreaker(152));
  const QString other = Lay("other.bkp", PickFileRecipe().Id("Olga").Stamp(99));
  // By name, dana.bkp would come before other.bkp, and it was also handed over first. Only the
  // time that cannot be read puts the other file in front.
  EXPECT_EQ(collect::InSavedOrder({dana, other}), (QStringList{other, dana}));
  EXPECT_EQ(Load({dana, other}), 1);
  EXPECT_EQ(answerer().Prompts().first(), other + " is not in Brackora Pro format.\n\nThis file cannot be processed.");
}

TEST_F(PickFileLoad, AFileThatCannotBeOpenedSaysSo) {
  const QString missing = dir.file("gone.bkp");
  EXPECT_EQ(Load({missing}), 0);
  ASSERT_EQ(answerer().Boxes().size(), 2u);
  // The words differ by stage: a file that will not open says "trying to open", one that opens but
  // ends early says "trying to process pick data".
  EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith("Error trying to open " + missing + ".\n\nError: 53/"))
      << answerer().Boxes()[0].prompt.toStdString();
}

TEST_F(PickFileLoad, AStatusThatCannotBeWrittenLeavesTheFileWhole) {
  const QString path = Lay("full.bkp", PickFileRecipe());
  const QByteArray before = testsupport::ReadBytes(path);
  {
    // The limit holds only inside these braces. The file is longer than 1000 bytes, so writing it
    // again in full fails, while the reads and checks after the block run without the limit.
    const testsupport::FileSizeLimit full(1000);
    // A file whose status could not be written is not counted as loaded.
    EXPECT_EQ(Load({path}), 0);
  }
  EXPECT_EQ(testsupport::ReadBytes(path), before);
  EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith("Error trying to process pick data from " + path + ".\n\nError: "))
      << answerer().Boxes()[0].prompt.toStdString();
  // Hidden files are listed too, as a temporary file may have a name that starts with a dot. The
  // one entry expected is full.bkp itself.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file is left behind";
}

}  // namespace
