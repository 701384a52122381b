// The pool lifecycle: new pool, open, save in its modes, Save As, recent files, the
// start-up pool, the backup and the players' network copy.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <limits>

#include "core/log.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "poolops/lifecycle.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "scoring/standings.h"
#include "scoring/standingssteps.h"
#include "scoring/state.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"
#include "setup/templates.h"

namespace {

using testsupport::answerer;
const QString kData = testsupport::SourceDir() + "/data";

// This passes everything on to the scripted answerer and also keeps the texts of panel 1 in order.
// It is installed in place of the usual answerer, so a test has to put that one back before the
// recorder goes out of scope.
class PanelRecorder : public testsupport::ScriptedAnswerer {
 public:
  void SetStatusPanel(int panel, const QString& text) override {
    if (panel == 1) texts.push_back(text.trimmed());  // the panel pads with a blank
    ScriptedAnswerer::SetStatusPanel(panel, text);
  }
  std::vector<QString> texts;
};

// These tests work on the shared pool::state(), because the lifecycle functions take no pool
// argument. SetUp and TearDown both reset it. Each test has its own temporary folder, with the
// program's files in a subfolder and the pool files beside it.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool::state() = pool::State{};
    setup::templateRecord() = setup::TemplateRecord{};
    // The clock is fixed because a new pool takes its year from it: the default name "2013
    // Tournament" expected below comes from this date.
    testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-10T12:00:00")));
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
    QDir().mkpath(core::state().SharedDataFolder);
    // QFile::copy neither creates folders nor overwrites, so the shared data folder has to exist
    // by now. The program folder has to be set first as well, since the path of the templates
    // depends on it.
    QFile::copy(kData + QStringLiteral("/template.dat"), core::AppFilePath(core::FILE_TEMPLATES));
  }
  // A test may stop with a pool file still open, so the file is given up before the state that
  // describes it is replaced. The lifecycle steps are shared too and may hold a test's own
  // function, so they are emptied.
  void TearDown() override {
    pool::AbandonPoolFile();
    poolops::lifecycleSteps() = {};
    pool::state() = pool::State{};
  }

  // A new pool with n players, player i "Player <i>" with a pick in game 63.
  void NewPoolWithPlayers(int n) {
    poolops::NewPool();
    for (int i = 1; i <= n; ++i) {
      // A failed assertion in a helper leaves only the helper, not the test that called it.
      ASSERT_TRUE(pool::AddPlayerRow(p));
      p.Players.PlayersID.Set(i, QStringLiteral("Player %1").arg(i));
      // Odd players pick 1 and even players 0. Both are real picks in game 63, where 2 would mean
      // none, so the pick data differs from player to player.
      p.Players.PlayersPicks(i, 63) = static_cast<qint16>(i % 2);
      pool::SetSurvivorPick(p, QStringLiteral("ARRAY"), 1, QStringLiteral("AB"), i);
    }
  }
  // The path is returned whether or not the save worked, so callers that depend on the file check
  // Failed() afterwards.
  QString Saved(const QString& name, const QString& mode = QStringLiteral("NORMAL")) {
    p.PoolFilePath = dir.file(name);
    poolops::SavePool(mode);
    return p.PoolFilePath;
  }
  static bool Failed() { return core::state().StepFailed == QLatin1String("Y"); }
  // Every player row as the record it would be written as.
  std::vector<QByteArray> PlayerImages() {
    // Going through the record compares all the stored bytes of a player at once, including fields
    // no test names. It has a side effect: CurrentPlayer ends on the last row and p.Player holds
    // that player's data.
    std::vector<QByteArray> images;
    for (int row = 1; row <= p.PlayerCount; ++row) {
      p.CurrentPlayer = row;
      pool::LoadPlayerRecordFromRow(p, QStringLiteral("TEMP"));
      images.push_back(p.Player.Image());
    }
    return images;
  }
  // Files in the test folder other than the program's.
  QStringList LooseFiles() const {
    // Hidden files are included so that a temporary file left behind by a save is noticed. The
    // program's own folder is a directory and does not appear in the list.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  testsupport::TempDir dir;
  // The reference stays valid when SetUp and TearDown assign a fresh State, since that replaces
  // the contents and not the object.
  pool::State& p = pool::state();
};

TEST_F(LifecycleTest, ANewPoolIsUntitledWithTheDefaultTemplateAndNoPlayers) {
  // Set beforehand so that the check below shows NewPool hiding the button, and not just a value
  // that was false from the start.
  p.PostButtonShown = true;
  poolops::NewPool();
  EXPECT_EQ(p.PoolFilePath, QStringLiteral("Untitled.bk"));
  EXPECT_EQ(p.PoolChanged, QStringLiteral("N"));
  EXPECT_EQ(p.PlayerCount, 0);
  EXPECT_FALSE(p.PostButtonShown);
  EXPECT_EQ(p.Setup.Int(u"TemplateType"), 1);
  EXPECT_EQ(p.Setup.NumberOfTeams(), 64);
  EXPECT_EQ(p.Setup.Version_Number(), QStringLiteral("18 "));
  EXPECT_EQ(p.Setup.Text(u"Tourney_Name").trimmed(), QStringLiteral("2013 Tournament"));
  EXPECT_EQ(p.Setup.Int(u"Sixth_Round_Points"), 32);
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join(QStringLiteral("|")).toStdString();
}

// The test compares complete record images before and after, so a field that is lost or altered on
// the way to the file or back is caught without being listed here.
TEST_F(LifecycleTest, ASavedPoolOpensAgainIdentical) {
  NewPoolWithPlayers(25);
  core::AppSettings().SetValue(QStringLiteral("Save Message"), QStringLiteral("Y"));
  p.PoolChanged = QStringLiteral("Y");
  p.PlayersAddedSinceSave = 25;
  PanelRecorder recorder;
  // The recorder is in place only during the save, so the texts compared below are those of this
  // one save.
  core::InstallFeedbackUi(&recorder);
  const QString path = Saved(QStringLiteral("office.bk"));
  core::InstallFeedbackUi(&answerer());
  ASSERT_FALSE(Failed());
  EXPECT_EQ(recorder.texts, (std::vector<QString>{QStringLiteral("Saving pool to file, Please wait..."),
                                                  QStringLiteral("Saving player 10 of 25. Please wait..."),
                                                  QStringLiteral("Saving player 19 of 25. Please wait..."),
                                                  QStringLiteral("Ready"), QStringLiteral("Ready")}));
  EXPECT_EQ(p.PoolChanged, QStringLiteral("N"));
  EXPECT_EQ(p.PlayersAddedSinceSave, 0);

  const QByteArray file = testsupport::ReadBytes(path);
  // 45,000 bytes for the three leading records and 25 players of 3,000 bytes each: 45,000 + 75,000
  // = 120,000.
  ASSERT_EQ(file.size(), 120000);
  EXPECT_EQ(file.mid(71, 2), QByteArray("\x16\x43"));
  EXPECT_EQ(file.mid(75, 3), QByteArray("18 "));
  // Only the pool itself may remain. A leftover working file from the save would be listed here
  // too.
  EXPECT_EQ(LooseFiles(), QStringList{QStringLiteral("office.bk")});

  // The images have to be taken before NewPool below, which clears the records they are compared
  // with.
  const QByteArray setup = p.Setup.Image(), pairings = p.Pairings.Image(), report = p.Report.Image();
  const std::vector<QByteArray> players = PlayerImages();
  poolops::NewPool();
  poolops::OpenPool(path);
  ASSERT_FALSE(Failed());
  EXPECT_EQ(p.PoolFilePath, path);
  EXPECT_EQ(p.PlayerCount, 25);
  EXPECT_EQ(p.Setup.Text(u"DBUpdateFailed"), QStringLiteral("Y"));  // the data came from the file
  // Opening sets this flag to Y, which would be the one difference from the saved image. It is set
  // back so that the comparison can cover the whole record.
  p.Setup.SetText(u"DBUpdateFailed", QStringLiteral("N"));
  EXPECT_TRUE(p.Setup.Image() == setup);
  EXPECT_TRUE(p.Pairings.Image() == pairings);
  EXPECT_TRUE(p.Report.Image() == report);
  EXPECT_TRUE(PlayerImages() == players);
}

// A value no pool can hold is read as its field's none value: the pool opens, one message
// names the records that held such values, and saving writes the repaired values.
TEST_F(LifecycleTest, DamagedValuesAreReadAsNoneAndNamedOnce) {
  using Damage = std::function<void(pool::State&)>;
  using Check = std::function<bool(const pool::State&)>;
  // Each row damages the pool in memory, saves it, and opens it again. The none value depends on
  // the field: 16 for games 1 to 60, 2 for games 61 to 63, and 0 for counts and the play-in
  // winner. The last two rows hold unusual but allowed values, which have to pass unchanged.
  const struct {
    const char* name;
    Damage damage;
    Check repaired;
    // A list of games names at most ten and counts the rest. With all 63 results damaged it gives
    // ten numbers and "53 more".
    const char* line;  // the message's line; empty: nothing to repair
  } kCases[] = {
      {"every result -32768",
       [](pool::State& s) { for (int g = 1; g <= 63; ++g) s.Pairings.SetWinner(g, -32768); },
       [](const pool::State& s) { return s.Pairings.Winner(1) == 16 && s.Pairings.Winner(60) == 16 && s.Pairings.Winner(63) == 2; },
       "Pairings record: the results of games 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 53 more."},
      {"a result against the spread past the codes",
       [](pool::State& s) { s.Pairings.SetWinnerSpread(62, 18); },
       [](const pool::State& s) { return s.Pairings.WinnerSpread(62) == 2; },
       "Pairings record: the results against the spread of game 62."},
      {"a play-in winner that is no team",
       [](pool::State& s) { s.Pairings.SetInt(u"Team6465Winner", 7); },
       [](const pool::State& s) { return s.Pairings.Team6465Winner() == 0; },
       "Pairings record: the play-in winner."},
      {"default picks past the codes",
       [](pool::State& s) { s.Setup.SetDefaultPick(5, 99); s.Setup.SetDefaultPick(63, 4); },
       [](const pool::State& s) { return s.Setup.DefaultPick(5) == 16 && s.Setup.DefaultPick(63) == 2; },
       "Setup record: the default picks of games 5, 63."},
      {"a player's picks below and above the codes",
       [](pool::State& s) { s.Players.PlayersPicks(2, 10) = -1; s.Players.PlayersPicks(2, 61) = 18; },
       [](const pool::State& s) { return s.Players.PlayersPicks(2, 10) == 16 && s.Players.PlayersPicks(2, 61) == 2; },
       "Player records: Player 2 (the picks of games 10, 61)."},
      {"correct picks carried below none, beside damaged picks",
       [](pool::State& s) {
         // Both -32768 and -1 are below none and become 0, while the 7 between them has to stay.
         // The pick of 99 is in the same player's record, so both kinds of damage have to be
         // joined in one entry for Player 3.
         s.Players.PlayersRBRCorrect(3, 1) = -32768;
         s.Players.PlayersRBRCorrect(3, 5) = -1;
         s.Players.PlayersRBRCorrect(3, 2) = 7;
         s.Players.PlayersPicks(3, 4) = 99;
       },
       [](const pool::State& s) {
         return s.Players.PlayersRBRCorrect(3, 1) == 0 && s.Players.PlayersRBRCorrect(3, 5) == 0 &&
                s.Players.PlayersRBRCorrect(3, 2) == 7 && s.Players.PlayersPicks(3, 4) == 16;
       },
       "Player records: Player 3 (the picks of game 4; the correct picks carried)."},
      {"games played before the pool below none",
       [](pool::State& s) { s.Setup.SetInt(u"GamesPlayedSoFar", -32768); },
       [](const pool::State& s) { return s.Setup.Int(u"GamesPlayedSoFar") == 0; },
       "Setup record: the games played before this pool."},
      {"the games of periods below none",
       [](pool::State& s) {
         // Only periods 3 and 99 are damaged. Period 4 keeps its 12, which shows that the repair
         // works on single values and does not clear the whole list.
         s.Setup.SetInt(u"SeasonGamesPlayedSoFar", -1, 3);
         s.Setup.SetInt(u"SeasonGamesPlayedSoFar", -32768, 99);
         s.Setup.SetInt(u"SeasonGamesPlayedSoFar", 12, 4);
       },
       [](const pool::State& s) {
         return s.Setup.Int(u"SeasonGamesPlayedSoFar", 3) == 0 && s.Setup.Int(u"SeasonGamesPlayedSoFar", 99) == 0 &&
                s.Setup.Int(u"SeasonGamesPlayedSoFar", 4) == 12;
       },
       "Setup record: the games played in periods 3, 99."},
      {"more periods than a season has, and a period counter past them",
       [](pool::State& s) { s.Setup.SetInt(u"SeasonTimes", 100); s.Setup.SetInt(u"SeasonCounter", 99); },
       [](const pool::State& s) { return s.Setup.Int(u"SeasonTimes") == 0 && s.Setup.Int(u"SeasonCounter") == 0; },
       "Setup record: the number of periods; the periods played."},
      {"a period counter below none with default picks past the codes",
       [](pool::State& s) { s.Setup.SetInt(u"SeasonCounter", -1); s.Setup.SetDefaultPick(2, 40); },
       [](const pool::State& s) { return s.Setup.Int(u"SeasonCounter") == 0 && s.Setup.DefaultPick(2) == 16; },
       "Setup record: the default picks of game 2; the periods played."},
      {"counts at their limits stay",
       [](pool::State& s) {
         // These are the largest values that stay: 99 for SeasonTimes, where the 100 above became
         // 0, and 98 for SeasonCounter, where 99 became 0. The two game counts may use the full
         // 16-bit range up to 32767.
         s.Setup.SetInt(u"GamesPlayedSoFar", 32767); s.Setup.SetInt(u"SeasonGamesPlayedSoFar", 32767, 1);
         s.Setup.SetInt(u"SeasonTimes", 99); s.Setup.SetInt(u"SeasonCounter", 98);
       },
       [](const pool::State& s) {
         return s.Setup.Int(u"GamesPlayedSoFar") == 32767 && s.Setup.Int(u"SeasonGamesPlayedSoFar", 1) == 32767 &&
                s.Setup.Int(u"SeasonTimes") == 99 && s.Setup.Int(u"SeasonCounter") == 98;
       },
       ""},
      {"the codes of ties and of every side stay",
       [](pool::State& s) {
         // 17 has to be kept in games 60 and 63 and 3 in game 62, although all three lie above the
         // none value of their game or beside it. The repair must look for values outside the
         // codes, not for everything except the sides.
         s.Pairings.SetWinner(60, 17); s.Pairings.SetWinner(63, 17); s.Pairings.SetWinner(62, 3);
         s.Setup.SetDefaultPick(1, 15); s.Players.PlayersPicks(1, 61) = 1; s.Players.PlayersPicks(1, 1) = 0;
       },
       [](const pool::State& s) {
         return s.Pairings.Winner(60) == 17 && s.Pairings.Winner(63) == 17 && s.Pairings.Winner(62) == 3 &&
                s.Setup.DefaultPick(1) == 15 && s.Players.PlayersPicks(1, 61) == 1 && s.Players.PlayersPicks(1, 1) == 0;
       },
       ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    NewPoolWithPlayers(3);
    c.damage(p);
    // Saving writes the damaged values as they are; the repair belongs to opening. That is what
    // makes it possible to produce the damaged file here.
    const QString path = Saved(QStringLiteral("damaged.bk"));
    ASSERT_FALSE(Failed());
    answerer().Clear();
    // A new pool is started in between so that the values checked below must have come from the
    // file.
    poolops::NewPool();
    poolops::OpenPool(path);
    ASSERT_FALSE(Failed());
    EXPECT_TRUE(c.repaired(p));
    // With nothing to repair, the open must be silent and must not mark the pool as changed.
    if (!*c.line) {
      EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join(QStringLiteral("|")).toStdString();
      EXPECT_EQ(p.PoolChanged, QStringLiteral("N"));
      continue;
    }
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    EXPECT_EQ(answerer().Boxes()[0].prompt,
              QStringLiteral("DAMAGED.BK held values that no pool can have.  They were read as not played, no pick or "
                             "none, and saving the pool keeps them so:\n\n") + QLatin1String(c.line));
    // The repaired values exist only in memory until the pool is saved. Marking the pool as
    // changed keeps that from being forgotten.
    EXPECT_EQ(p.PoolChanged, QStringLiteral("Y"));
    // Saved, the repaired values are in the file: it opens again without a word.
    Saved(QStringLiteral("damaged.bk"));
    answerer().Clear();
    poolops::NewPool();
    poolops::OpenPool(path);
    EXPECT_TRUE(c.repaired(p));
    EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join(QStringLiteral("|")).toStdString();
  }

  // A scheduled run logs the message and opens the pool all the same.
  NewPoolWithPlayers(1);
  p.Pairings.SetWinner(7, 300);
  const QString path = Saved(QStringLiteral("scheduled.bk"));
  answerer().Clear();
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  // The folder for the log may not exist yet in the test's program folder, and the log is read
  // back below.
  QDir().mkpath(core::state().ScheduleDataFolder);
  poolops::OpenPool(path);
  // The mode is put back straight after the open, before the checks, because it is shared with the
  // tests that follow.
  core::state().RunMode = core::RUN_NORMAL;
  EXPECT_FALSE(Failed());
  EXPECT_EQ(p.Pairings.Winner(7), 16);
  EXPECT_TRUE(answerer().Boxes().empty());
  const QString log = QString::fromLatin1(testsupport::ReadBytes(core::ScheduleLogPath()));
  EXPECT_TRUE(log.contains(QStringLiteral("The following message was displayed: SCHEDULED.BK held values that no "
                                          "pool can have."))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("Pairings record: the results of game 7."))) << log.toStdString();
}

// Counts a pool may hold that reach past the records the file has (places and top players
// beyond its players, more best periods than were played, games before the pool at the
// count's limit): the pool opens without a word and its standings stay within its players
// and games.
TEST_F(LifecycleTest, CountsBeyondTheFilesRecordsAreHeldToThem) {
  // The counts here are allowed values, so nothing is repaired and no message appears. The limit
  // has to be applied later, when the standings are calculated from three players and four games.
  const struct {
    const char* name;
    std::function<void(pool::State&)> damage;
  } kCases[] = {
      {"top players and report places past the players",
       [](pool::State& s) {
         // The largest 32-bit value also shows that the count is cut to the number of players
         // before it is used in a sum or a table size, where adding 1 would overflow.
         s.Setup.SetInt(u"TopPlayerCount", std::numeric_limits<qint32>::max());
         for (const char16_t* count : {u"Report2PlaceCount", u"Report3PlaceCount", u"Report9PlaceCount",
                                       u"Report13PlaceCount", u"Report17PlaceCount", u"Report2BreakCount"}) {
           s.Report.SetInt(count, 32767);
         }
       }},
      {"more best periods than a season has",
       [](pool::State& s) {
         s.Setup.SetText(u"UseTopPicks", QStringLiteral("Y"));
         // Far more best periods than the 98 that were played, so the choice of the best ones has
         // to stop at the periods that exist.
         s.Setup.SetInt(u"UseTopPicksCount", 32767);
         s.Setup.SetInt(u"SeasonCounter", 98);
       }},
      {"games before the pool at the count's limit",
       [](pool::State& s) { s.Setup.SetInt(u"GamesPlayedSoFar", 32767); }},
      {"no scenario allowed and a counter of scenario places past the players",
       [](pool::State& s) { s.Report.SetInt(u"MaxScenarios", -1); s.Report.SetInt(u"Scenario_Places", 32767); }},
  };
  scoring::InstallStandingsSteps();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    NewPoolWithPlayers(3);
    // Four results give the standings something to count, so the percentages below are worked out
    // from finished games.
    for (int game = 1; game <= 4; ++game) p.Pairings.SetWinner(game, 0);
    c.damage(p);
    const QString path = Saved(QStringLiteral("counts.bk"));
    answerer().Clear();
    poolops::NewPool();
    poolops::OpenPool(path);
    ASSERT_FALSE(Failed());
    EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(p.PlayerCount, 3);
    for (const char* kind : {"C", "S"}) {
      scoring::State s;
      s.StandingsKind = QLatin1String(kind);
      scoring::CalculateStandings(p, s, false, false);
      // At least 4 and not exactly 4, because one case starts with 32,767 games played before the
      // pool, and those may count as well.
      EXPECT_GE(s.CompletedGames, 4) << kind;
      // Three players and the unused row 0. A table sized by one of the oversized counts would
      // fail here.
      EXPECT_EQ(s.StandingsTable.size(), 4u) << kind;
      EXPECT_LE(s.TopPlayerRows, 3) << kind;
      for (size_t row = 1; row < s.StandingsTable.size(); ++row) {
        // A share of correct picks has to lie between 0 and 1. Reading beyond the players or the
        // games would soon give a value outside.
        EXPECT_GE(s.StandingsTable[row].StandingsPickPercentage, 0.0f) << kind;
        EXPECT_LE(s.StandingsTable[row].StandingsPickPercentage, 1.0f) << kind;
      }
    }
  }
}

TEST_F(LifecycleTest, AMiniPoolWithoutPlayersEndsAfterTheThreeRecords) {
  NewPoolWithPlayers(4);
  p.PoolChanged = QStringLiteral("Y");
  const QString path = Saved(QStringLiteral("mini.bk"), QStringLiteral("MINIWITHOUTPLAYERS"));
  EXPECT_FALSE(Failed());
  // 20,000 bytes of setup and 10,000 of pairings, with the report record making up the rest to
  // 45,000. The four players in memory are left out, and they stay in memory.
  EXPECT_EQ(testsupport::ReadBytes(path).size(), 45000);
  EXPECT_EQ(p.PoolChanged, QStringLiteral("Y"));  // only a normal save clears it
}

// The save has to refuse before it touches anything. Checking the old content matters as much as
// the message, since a save that first wrote and then complained would have lost the file.
TEST_F(LifecycleTest, AReadOnlyPoolFileIsNeitherReplacedNorWritten) {
  NewPoolWithPlayers(2);
  const QString path = dir.file(QStringLiteral("locked.bk"));
  testsupport::WriteBytes(path, QByteArray("old content"));
  ASSERT_TRUE(core::ChangeFileAttributes(path, 1));
  p.PoolFilePath = path;
  poolops::SavePool(QStringLiteral("NORMAL"));
  EXPECT_TRUE(Failed());
  EXPECT_EQ(answerer().Boxes().back().prompt, path + QStringLiteral(" is marked as read-only, hidden, or system and cannot be saved."));
  EXPECT_EQ(answerer().Boxes().back().buttons, core::MB_OK | core::MB_ICONINFORMATION);
  core::ChangeFileAttributes(path, 128);
  EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("old content"));
}

// The old file can survive only if the new one is completed elsewhere before it takes the old
// one's place. The test therefore also checks that no partly written file is left and that no pool
// file is still open.
TEST_F(LifecycleTest, AWriteThatFailsPartWayLeavesTheOldFileWhole) {
  NewPoolWithPlayers(5);
  const QString path = Saved(QStringLiteral("office.bk"));
  ASSERT_FALSE(Failed());
  const QByteArray before = testsupport::ReadBytes(path);
  p.Players.PlayersID.Set(1, QStringLiteral("Changed"));
  p.PoolChanged = QStringLiteral("Y");
  {
    // The limit is 45,000 + 6,000 + 100 = 51,100 bytes. The three records and two players fit, and
    // player 3, which would end at 54,000, fails. The inner block ends the limit before the files
    // are read back and compared.
    testsupport::FileSizeLimit limit(45000 + 2 * 3000 + 100);  // player 3 does not fit
    poolops::SavePool(QStringLiteral("NORMAL"));
  }
  EXPECT_TRUE(Failed());
  EXPECT_EQ(answerer().Boxes().back().prompt, QStringLiteral("Error trying to save players to ") + path +
                                                  QStringLiteral(".\n\nError: 61/Disk full (File too large)"));
  EXPECT_TRUE(testsupport::ReadBytes(path) == before);
  EXPECT_EQ(LooseFiles(), QStringList{QStringLiteral("office.bk")});
  EXPECT_FALSE(pool::PoolFileIsOpen());
  // The change is still unsaved, so the pool has to stay marked. Clearing the mark would let the
  // user close it and lose the change.
  EXPECT_EQ(p.PoolChanged, QStringLiteral("Y"));
}

// An ordinary save with UseNetworker set also writes network.dat for the players. Each secret
// value is given the same recognizable word, so one search through the whole copy covers all the
// fields.
TEST_F(LifecycleTest, ThePlayersNetworkCopyHoldsNoneOfTheManagersSecrets) {
  NewPoolWithPlayers(3);
  const QString net = dir.file(QStringLiteral("net"));
  QDir().mkpath(net);
  p.Setup.SetText(u"UseNetworker", QStringLiteral("Y"));
  p.Setup.SetText(u"NetworkerPath", net + QStringLiteral("/"));
  for (const char* name : {"FTPPassword", "AccountEmail", "AccountPassword", "ContestKey", "DatabaseDSN", "WebDeployDSN"}) {
    p.Setup.SetText(QString::fromLatin1(name), QStringLiteral("secret-") + QString::fromLatin1(name));
  }
  // This setting makes field 3 the password, so the values in PlayersInfo3 have to be removed from
  // the copy. Which field is private depends on the pool and is not fixed.
  p.Setup.SetInt(u"PlayerPasswordField", 3);
  for (int i = 1; i <= 3; ++i) p.Players.PlayersInfo3.Set(i, QStringLiteral("secret-pw%1").arg(i));
  const QString path = Saved(QStringLiteral("office.bk"));
  ASSERT_FALSE(Failed());
  const QByteArray copy = testsupport::ReadBytes(net + QStringLiteral("/network.dat"));
  ASSERT_EQ(copy.size(), 45000 + 3 * 3000);
  EXPECT_FALSE(copy.contains("secret"));
  // The copy must still be of use: blanking the secrets may not drop the players themselves.
  EXPECT_TRUE(copy.contains("Player 3"));
  // Six settings and three player passwords make nine. The count also shows that the secrets were
  // removed from the copy alone and not from the pool in memory before its own file was written.
  EXPECT_EQ(testsupport::ReadBytes(path).count("secret"), 9);  // the manager's own file keeps them
  EXPECT_EQ(QDir(net).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("network.dat")});
}

// The pool's own file is complete before the copy is tried, so a failed copy is only reported.
// Treating it as a failed save would leave the user with a pool that seems unsaved.
TEST_F(LifecycleTest, AMissingNetworkFolderIsReportedButTheSaveStands) {
  NewPoolWithPlayers(1);
  p.Setup.SetText(u"UseNetworker", QStringLiteral("Y"));
  p.Setup.SetText(u"NetworkerPath", dir.file(QStringLiteral("gone/")));
  Saved(QStringLiteral("office.bk"));
  EXPECT_FALSE(Failed());
  EXPECT_TRUE(answerer().Boxes().back().prompt.startsWith(
      QStringLiteral("Error trying to syncronize network files to:\n\n") + dir.file(QStringLiteral("gone/")) +
      QStringLiteral("\n\nError: ")));
}

// A name that is already in the list moves to the front and leaves its old place; a new one pushes
// the fourth off. Names are compared after trimming but with letter case, since "a.bk" and "A.bk"
// can be two files.
TEST_F(LifecycleTest, RecentFilesKeepFourWithTheNewestFirst) {
  const struct {
    const char* name;
    const char* entry;
    QStringList expected;
  } kCases[] = {
      {"third moves up", "   c.bk", {"c.bk", "a.bk", "b.bk", "d.bk"}},
      {"a new one pushes the last off", "   e.bk", {"e.bk", "a.bk", "b.bk", "c.bk"}},
      {"the first stays", "   a.bk   ", {"a.bk", "b.bk", "c.bk", "d.bk"}},
      {"letter case counts", "   A.bk", {"A.bk", "a.bk", "b.bk", "c.bk"}},
  };
  QStringList refreshed;
  core::services().RefreshMainWindow = [&](const QString& what) { refreshed << what; };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const char* const start[] = {"a.bk", "b.bk", "c.bk", "d.bk"};
    for (int n = 1; n <= 4; ++n) {
      // Every case writes the four starting entries again, because the call below changes the
      // stored settings.
      core::AppSettings().SetValue(QStringLiteral("Recent File%1").arg(n), QString::fromLatin1(start[n - 1]));
    }
    poolops::AddRecentFile(QString::fromLatin1(c.entry));
    EXPECT_EQ(poolops::RecentFiles(), c.expected);
  }
  // Four cases and four refreshes: the window is told even when the list ends up in the same
  // order.
  EXPECT_EQ(refreshed.size(), 4);
  EXPECT_EQ(refreshed.front(), QStringLiteral("RECENT"));
}

// Here the file is found missing before the current pool is touched, so the pool stays. In the
// next test the failure comes later, while reading, when the old pool has already been given up.
TEST_F(LifecycleTest, AFileThatCannotBeOpenedLeavesThePoolAsItWas) {
  NewPoolWithPlayers(2);
  const QString current = Saved(QStringLiteral("office.bk"));
  const QString missing = dir.file(QStringLiteral("missing.bk"));
  poolops::OpenPool(missing);
  EXPECT_TRUE(Failed());
  // Opening must not create the file. Some ways of opening a file for writing would leave an empty
  // one behind.
  EXPECT_FALSE(QFile::exists(missing));
  EXPECT_EQ(p.PoolFilePath, current);
  EXPECT_EQ(p.PlayerCount, 2);
}

TEST_F(LifecycleTest, AFileThatFailsWhileReadingLeavesANewPool) {
  NewPoolWithPlayers(2);
  const QString bad = dir.file(QStringLiteral("bad.bk"));
  // The file is long enough for all three records but holds only zeros, so it fails on its
  // contents and not on its length.
  testsupport::WriteBytes(bad, QByteArray(45000, '\0'));
  poolops::OpenPool(bad);
  EXPECT_TRUE(Failed());
  EXPECT_EQ(answerer().Boxes().front().prompt, QStringLiteral("Data file is not in Brackora Pro format."));
  EXPECT_EQ(p.PoolFilePath, QStringLiteral("Untitled.bk"));
  EXPECT_EQ(p.PlayerCount, 0);
}

// A file whose team counts no pool can have is refused as it is opened: the manager is
// told why, the file stays as it was, and a new pool (of the default template, not of the
// refused counts) takes its place.
TEST_F(LifecycleTest, AFileWithTeamCountsNoPoolCanHaveIsRefusedAndLeftAsItWas) {
  // Each row breaks one rule and keeps the others: a size that is not allowed, more teams than the
  // bracket holds, and 15 teams in a bracket of 16, which is within 2 to 16 but odd and so cannot
  // be paired head-to-head.
  const struct {
    const char* name;
    int teams;
    int playing;
    const char* format;
    const char* reason;
  } kCases[] = {
      {"bracket size", 32767, 64, "B", "a bracket of 32767 teams (it must be 2, 4, 8, 16, 32 or 64)"},
      {"teams playing", 64, 32767, "B", "32767 teams playing in a bracket of 64 (it must be 2 to 64)"},
      {"odd head-to-head", 16, 15, "H", "15 teams playing head-to-head (it must be an even number)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    NewPoolWithPlayers(2);
    p.Setup.SetNumberOfTeams(c.teams);
    p.Setup.SetInt(u"NumberOfTeamsPlaying", c.playing);
    p.Setup.SetText(u"BracketOrHeadToHead", QString::fromLatin1(c.format));
    // This save accepts the impossible counts, so the file really holds them and the refusal below
    // is the work of OpenPool.
    const QString path = Saved(QStringLiteral("damaged.bk"), QStringLiteral("TEMP"));
    const QByteArray bytes = testsupport::ReadBytes(path);
    poolops::OpenPool(path);
    EXPECT_TRUE(Failed());
    // Exactly one box: the reason for the refusal. The new pool that takes over has a sound
    // template and adds no message.
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    EXPECT_EQ(answerer().Boxes()[0].prompt, QStringLiteral("Error trying to read options data from ") + path +
                                                QStringLiteral(".\n\nError: 321/Invalid file format: ") +
                                                QLatin1String(c.reason));
    EXPECT_EQ(p.PoolFilePath, QStringLiteral("Untitled.bk"));
    EXPECT_EQ(p.PlayerCount, 0);
    // The new pool's counts must come from the template. The refused numbers were in memory until
    // a moment ago and must not shine through.
    EXPECT_EQ(p.Setup.NumberOfTeams(), 64);
    EXPECT_EQ(p.Setup.NumberOfTeamsPlaying(), 64);
    EXPECT_EQ(p.Setup.BracketOrHeadToHead(), QStringLiteral("B"));
    EXPECT_TRUE(testsupport::ReadBytes(path) == bytes);
  }
}

// Without a sound template 1 a new pool is the custom 64-team bracket with the bracket
// defaults, whatever pool was open before.
TEST_F(LifecycleTest, WithoutTemplateOneANewPoolIsACustomBracketOf64) {
  const QString templates = core::AppFilePath(core::FILE_TEMPLATES);
  // The file is handled as Latin-1 both ways, so each byte becomes one character and goes back
  // unchanged. Only the template 1 line differs in the altered versions.
  const QString shipped = QString::fromLatin1(testsupport::ReadBytes(templates));
  QString damaged = shipped;
  // With the apostrophe the line no longer begins with "1;", so template 1 cannot be found while
  // all the other lines stay as they were.
  damaged.replace(QStringLiteral("\n1;"), QStringLiteral("\n'1;"));
  QStringList lines = shipped.split(QStringLiteral("\r\n"));
  QString badSize;
  for (QString& line : lines) {
    if (!line.startsWith(QStringLiteral("1;"))) continue;
    QStringList fields = line.split(QLatin1Char(';'));
    // The line is still found as template 1, but 3 is no allowed bracket size. This tells a
    // damaged template apart from a missing one, and the two have different messages.
    fields[3] = QStringLiteral("3");  // BracketSize
    line = fields.join(QLatin1Char(';'));
  }
  badSize = lines.join(QStringLiteral("\r\n"));
  const struct {
    const char* name;
    QString file;
    const char* formatBefore;
    const char* message;
  } kCases[] = {
      {"template 1 missing", damaged, "B", "could not be found"},
      {"template 1 damaged", badSize, "B", "Invalid file format: a bracket of 3 teams"},
      {"after a head-to-head pool", damaged, "H", "could not be found"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteBytes(templates, c.file.toLatin1());
    // The pool open before has 16 teams with 12 playing, and in one case it is head-to-head. If
    // the fallback failed to set one of these, the old value would still be there afterwards.
    p.Setup.SetNumberOfTeams(16);
    p.Setup.SetInt(u"NumberOfTeamsPlaying", 12);
    p.Setup.SetText(u"BracketOrHeadToHead", QString::fromLatin1(c.formatBefore));
    answerer().Clear();
    poolops::NewPool();
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    EXPECT_TRUE(answerer().Boxes()[0].prompt.contains(QLatin1String(c.message)))
        << answerer().Boxes()[0].prompt.toStdString();
    const pool::SetupRecord& s = p.Setup;
    // 1000 marks the custom template here, in place of the 1 that a new pool has when template 1
    // is sound.
    EXPECT_EQ(s.Int(u"TemplateType"), 1000);
    EXPECT_EQ(s.NumberOfTeams(), 64);
    EXPECT_EQ(s.NumberOfTeamsPlaying(), 64);
    EXPECT_EQ(s.BracketOrHeadToHead(), QStringLiteral("B"));
    EXPECT_EQ(s.Text(u"Round1_Name").trimmed(), QStringLiteral("Round 1"));
    EXPECT_EQ(s.Text(u"Round6_Name").trimmed(), QStringLiteral("Round 6"));
    EXPECT_EQ(s.Text(u"Champion_Name").trimmed(), QStringLiteral("Champion"));
    EXPECT_EQ(s.RoundByRound(), QStringLiteral("N"));
    EXPECT_EQ(s.Int(u"BreakTiesType"), 0);
    EXPECT_EQ(s.Int(u"SeasonTimes"), 0);
    EXPECT_EQ(s.Int(u"Sixth_Round_Points"), 32);
  }
}

// The command line goes before the last file, and a name without its extension is completed. The
// status is N when nothing went wrong, Y when the file was not found and X when the name itself is
// not valid; in the last two cases the name is kept for the message.
TEST_F(LifecycleTest, TheStartUpPoolIsFoundWithOrWithoutItsExtension) {
  NewPoolWithPlayers(1);
  const QString saved = Saved(QStringLiteral("office.bk"));
  const struct {
    const char* name;
    QString commandLine;
    QString lastFile;
    const char* status;
    QString opened;
  } kCases[] = {
      {"last file without extension", {}, dir.file(QStringLiteral("office")), "N", saved},
      {"command line", saved, dir.file(QStringLiteral("other.bk")), "N", saved},
      {"nothing to open", {}, {}, "N", QStringLiteral("Untitled.bk")},
      {"not found", dir.file(QStringLiteral("gone.bk")), {}, "Y", QStringLiteral("Untitled.bk")},
      {"not valid", QStringLiteral("po*ol.bk"), {}, "X", QStringLiteral("Untitled.bk")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    core::state().StartupCommandLine = c.commandLine;
    core::AppSettings().SetValue(QStringLiteral("Open Last File"), QStringLiteral("Y"));
    core::AppSettings().SetValue(QStringLiteral("Last File"), c.lastFile);
    // The earlier case may have opened a pool. Setting the path back shows whether this case
    // opened one itself, since with nothing opened the name has to remain "Untitled.bk".
    p.PoolFilePath = QStringLiteral("Untitled.bk");
    poolops::OpenStartupPool();
    EXPECT_EQ(p.StartupPoolStatus, QString::fromLatin1(c.status));
    EXPECT_EQ(p.PoolFilePath, c.opened);
    if (QString::fromLatin1(c.status) != QLatin1String("N")) {
      EXPECT_EQ(p.StartupPoolName, c.commandLine);
    }
  }
}

TEST_F(LifecycleTest, SaveAsAsksForTheNameAndRemembersItsFolder) {
  NewPoolWithPlayers(1);
  std::vector<core::FileDialogRequest> asked;
  std::optional<QString> answer = dir.file(QStringLiteral("chosen.bk"));
  // The dialog returns whatever answer holds at the time of the call, so the test can change it
  // between two saves. An empty optional stands for Cancel. Each request is kept to check what the
  // user would have been offered.
  core::services().RunFileDialog = [&](const core::FileDialogRequest& r) {
    asked.push_back(r);
    return answer;
  };
  poolops::SavePoolAs();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].Title, QStringLiteral("Save File As"));
  EXPECT_EQ(asked[0].Filter, QStringLiteral("Pool Files (*.bk)|*.bk|All Files (*.*)|*.*"));
  // An untitled pool offers the pattern and not "Untitled.bk", so that name is not suggested for a
  // real file.
  EXPECT_EQ(asked[0].FileName, QStringLiteral("*.bk"));
  EXPECT_EQ(asked[0].DefaultExtension, QStringLiteral("bk"));
  EXPECT_EQ(asked[0].Action, 2);
  EXPECT_EQ(p.SaveCancelled, QStringLiteral("N"));
  EXPECT_EQ(p.PoolFilePath, *answer);
  EXPECT_TRUE(QFile::exists(*answer));
  EXPECT_EQ(poolops::RecentFiles().front(), *answer);
  EXPECT_EQ(core::AppSettings().Value(QStringLiteral("Default Pool File Folder")), dir.path());

  // A named pool offers its own name, its folder remembered; a cancel changes nothing.
  answer.reset();
  poolops::SavePoolAs();
  EXPECT_EQ(asked[1].FileName, QStringLiteral("chosen.bk"));
  // The folder comes from the setting that the first save stored, so the second dialog starts
  // where the first one ended.
  EXPECT_EQ(asked[1].Folder, dir.path());
  EXPECT_EQ(p.SaveCancelled, QStringLiteral("Y"));
  EXPECT_EQ(p.PoolFilePath, dir.file(QStringLiteral("chosen.bk")));
}

// The new path must be dropped when the save fails. If it stayed, the next plain save would go to
// a file that was never written, and the recent files would name one that does not exist.
TEST_F(LifecycleTest, ASaveAsThatFailsKeepsThePoolsOwnFile) {
  NewPoolWithPlayers(1);
  const QString original = Saved(QStringLiteral("office.bk"));
  core::services().RunFileDialog = [&](const core::FileDialogRequest&) {
    return std::optional<QString>(dir.file(QStringLiteral("no/such/folder/x.bk")));
  };
  poolops::SavePoolAs();
  EXPECT_EQ(p.SaveCancelled, QStringLiteral("Y"));
  EXPECT_EQ(p.PoolFilePath, original);
  EXPECT_NE(poolops::RecentFiles().front(), dir.file(QStringLiteral("no/such/folder/x.bk")));
}

TEST_F(LifecycleTest, SavingOverAFileCutAtThePlayerLimitAsksFirst) {
  NewPoolWithPlayers(1);
  const QString path = Saved(QStringLiteral("big.bk"));
  const QByteArray before = testsupport::ReadBytes(path);
  // This path says that the file holds more players than were loaded, so saving over it would
  // remove the rest. The question applies to this one file, which is why a path is stored and not
  // a flag.
  p.PlayersCutAtLimitPath = path;
  p.Players.PlayersID.Set(1, QStringLiteral("Changed"));
  answerer().ExpectQuestion(core::IDNO);
  poolops::SavePool(QStringLiteral("NORMAL"));
  // Answering No counts as a failed save, so a caller that wanted to go on after saving does not
  // take the pool for saved.
  EXPECT_TRUE(Failed());
  EXPECT_TRUE(testsupport::ReadBytes(path) == before);

  answerer().ExpectQuestion(core::IDYES);
  poolops::SavePool(QStringLiteral("NORMAL"));
  EXPECT_FALSE(Failed());
  EXPECT_TRUE(testsupport::ReadBytes(path).contains("Changed"));
  // No answer is queued for this save. After the Yes above, the file holds just what is in memory,
  // and there is nothing left to warn about.
  poolops::SavePool(QStringLiteral("NORMAL"));  // asked once only
}

// A file that ends inside a player record: the open says which player was cut and keeps
// the whole ones; the next save over it asks first, and an unattended run fails its job and
// leaves the file as it was.
TEST_F(LifecycleTest, AFileCutShortInsideAPlayerOpensWithTheDamageReported) {
  NewPoolWithPlayers(3);
  const QString path = Saved(QStringLiteral("torn.bk"));
  // 45,000 + 6,000 + 1,234 = 52,234 bytes: the three records, two whole players and 1,234 bytes of
  // the third.
  const QByteArray torn = testsupport::ReadBytes(path).left(45000 + 2 * 3000 + 1234);
  const QString damage = path + QStringLiteral(" is damaged: player 3 is cut short (1,234 of 3,000 bytes).");
  const struct Case {
    const char* name;
    int runMode;
    int answer;
    bool saved;
  } kCases[] = {
      {"the manager keeps the file", core::RUN_NORMAL, core::IDNO, false},
      {"the manager agrees to lose the piece", core::RUN_NORMAL, core::IDYES, true},
      {"an unattended run", core::RUN_SCHEDULE_SILENT, 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The torn file is written again for each case, since the case that agrees to the save
    // replaces it with a sound one.
    testsupport::WriteBytes(path, torn);
    core::state().RunMode = c.runMode;
    answerer().Clear();
    poolops::OpenPool(path);
    EXPECT_FALSE(Failed());
    // This stops the test if it fails, because the next line reads row 2.
    ASSERT_EQ(p.PlayerCount, 2);
    EXPECT_EQ(p.Players.PlayersID[2].trimmed(), QStringLiteral("Player 2"));
    if (c.runMode == core::RUN_NORMAL) {
      ASSERT_EQ(answerer().Boxes().size(), 1u);
      EXPECT_EQ(answerer().Boxes()[0].prompt, damage + QStringLiteral("  The 2 players before it were loaded."));
      EXPECT_EQ(answerer().Boxes()[0].title, core::kErrorTitle);
      // The message about the open is cleared so that the question asked by the save is the first
      // box when it is checked below.
      answerer().Clear();
      answerer().ExpectQuestion(c.answer);
    } else {
      EXPECT_TRUE(answerer().Boxes().empty());
      // Nobody sees a box in an unattended run, so the damage has to be reported through the job's
      // result, although the open itself succeeded.
      EXPECT_TRUE(core::state().ScheduledJobFailed) << "the job fails";
    }
    p.Players.PlayersID.Set(1, QStringLiteral("Changed"));
    poolops::SavePool(QStringLiteral("NORMAL"));
    EXPECT_EQ(Failed(), !c.saved);
    const QByteArray after = testsupport::ReadBytes(path);
    if (c.saved) {
      // The saved file ends with player 2, at 51,000 bytes. The piece of player 3 is gone, which
      // is what the question warned about.
      EXPECT_EQ(after.size(), 45000 + 2 * 3000);
      EXPECT_TRUE(after.contains("Changed"));
      EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Save Pool"));
      EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(damage + QStringLiteral("  Saving over it will remove")));
    } else {
      EXPECT_TRUE(after == torn);
    }
    // Both are shared program state. A remembered damaged file or a failed job would otherwise
    // carry over into the next case.
    core::state().UnreadFiles.clear();
    core::state().ScheduledJobFailed = false;
  }
}

// In this mode the pool file is not rewritten; one flag in its setup record notes whether the
// database is up to date. Y means the update failed, and it also applies when there is no database
// link at all.
TEST_F(LifecycleTest, ADatabaseSaveRewritesOnlyTheOutcomeFlag) {
  NewPoolWithPlayers(2);
  const QString path = Saved(QStringLiteral("office.bk"));
  const QByteArray before = testsupport::ReadBytes(path);
  const qint64 flagByte = testsupport::MemberByte(pool::SetupLayout(), "DBUpdateFailed", 1);
  const struct {
    const char* name;
    bool link;
    bool fails;
    const char* flag;
    bool message;
  } kCases[] = {{"no database link", false, false, "Y", true},
                {"the link fails", true, true, "Y", true},
                {"the link succeeds", true, false, "N", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    core::services().SavePoolToDatabase = nullptr;
    // The link reports failure through DatabaseFailed and returns nothing, so the hook sets it for
    // both outcomes.
    if (c.link) core::services().SavePoolToDatabase = [&] { p.DatabaseFailed = c.fails; };
    // The name is changed in memory only. If the mode wrote the players as well, the comparison of
    // the bytes from 20,000 on would show it.
    p.Players.PlayersID.Set(1, QStringLiteral("Not in the file"));
    poolops::SavePool(QStringLiteral("DB"));
    const QByteArray after = testsupport::ReadBytes(path);
    // MemberByte counts from 1 and mid() from 0, hence the subtraction.
    EXPECT_EQ(after.mid(flagByte - 1, 1), QByteArray(c.flag));
    EXPECT_TRUE(after.mid(20000) == before.mid(20000));
    EXPECT_EQ(answerer().Showed(QStringLiteral("The database was not successfully updated.")), c.message);
  }
}

// Saving such a template writes a second file with the sides exchanged. The variant is built in
// the same shared pool, so the test also checks that pairings, UseHomeAway and path are all back
// as they were once the save is over.
TEST_F(LifecycleTest, APostedBracketTemplateIsAlsoSavedHomeOnBottom) {
  NewPoolWithPlayers(0);
  testsupport::WriteBytes(core::AppFilePath(core::FILE_ADMIN_FTP), QByteArray("x"));
  p.Setup.SetInt(u"TemplateType", 405);
  p.Setup.SetText(u"Year_Of_Tourney", QStringLiteral("2013"));
  p.Setup.SetText(u"UseHomeAway", QStringLiteral("T"));
  p.Pairings.SetSlotName(1, QStringLiteral("Home"));
  p.Pairings.SetSlotName(2, QStringLiteral("Away"));
  // Swapping the first game's sides stands for the whole variant here.
  poolops::lifecycleSteps().BuildHomeAwayVariant = [](pool::State& s) {
    const QString one = s.Pairings.SlotName(1), two = s.Pairings.SlotName(2);
    s.Pairings.SetSlotName(1, two);
    s.Pairings.SetSlotName(2, one);
  };
  const QString path = dir.file(QStringLiteral("X_2013.bkb"));
  testsupport::WriteBytes(path, QByteArray("old"));  // the open file makes the Post button show
  p.PoolFilePath = path;
  // Opening for rewriting is what decides whether the Post button shows, and the save below
  // depends on that. The file is given up at once, since only this effect is wanted.
  ASSERT_TRUE(pool::OpenPoolFile(p, pool::PoolFileAccess::Rewrite));
  pool::AbandonPoolFile();
  ASSERT_TRUE(p.PostButtonShown);
  const QByteArray pairings = p.Pairings.Image();
  poolops::SavePool(QStringLiteral("NORMAL"));
  ASSERT_FALSE(Failed());

  pool::SetupRecord setup;
  pool::PairingsRecord swapped;
  // The copy's name gets an "h" before the year's tail: X_2013.bkb becomes Xh_2013.bkb.
  const QByteArray second = testsupport::ReadBytes(dir.file(QStringLiteral("Xh_2013.bkb")));
  ASSERT_EQ(second.size(), 45000);
  ASSERT_TRUE(setup.SetImage(second.left(20000)).ok());
  // The pairings follow the 20,000 bytes of the setup record and are 10,000 bytes long.
  ASSERT_TRUE(swapped.SetImage(second.mid(20000, 10000)).ok());
  EXPECT_EQ(setup.Text(u"UseHomeAway"), QStringLiteral("B"));
  EXPECT_EQ(swapped.SlotName(1).trimmed(), QStringLiteral("Away"));
  // The template's own file must keep the original sides; only the second file has them exchanged.
  EXPECT_EQ(testsupport::ReadBytes(path).mid(20000, 10000), pairings);
  EXPECT_TRUE(p.Pairings.Image() == pairings);
  EXPECT_EQ(p.Setup.Text(u"UseHomeAway"), QStringLiteral("T"));
  EXPECT_EQ(p.PoolFilePath, path);

  // Without the year's tail the copy would be the template itself: it is skipped.
  const QString odd = dir.file(QStringLiteral("Y.bkb"));
  testsupport::WriteBytes(odd, QByteArray("old"));
  p.PoolFilePath = odd;
  ASSERT_TRUE(pool::OpenPoolFile(p, pool::PoolFileAccess::Rewrite));
  pool::AbandonPoolFile();
  poolops::SavePool(QStringLiteral("NORMAL"));
  EXPECT_TRUE(answerer().Showed(QStringLiteral("home-on-bottom copy of ") + odd));
  // "Y.bkb" has no "_2013", so there is no place for the "h" and both names would be the same. The
  // unchanged pairings show that the exchanged version did not overwrite the template.
  EXPECT_EQ(testsupport::ReadBytes(odd).mid(20000, 10000), pairings);
}

// The backup saves a changed pool first when asked, then hands the chosen folder, ending in
// a separator, to the Install window that copies it.
TEST_F(LifecycleTest, ABackupSavesFirstAndHandsTheFolderToTheInstallWindow) {
  NewPoolWithPlayers(2);
  const QString path = Saved(QStringLiteral("office.bk"));
  const QString backups = dir.file(QStringLiteral("backups"));
  QString chosen;
  // The hook returns the current value of chosen, which each case sets. An empty name means that
  // no folder was picked.
  core::services().BrowseForFolder = [&](const QString& prompt) {
    EXPECT_EQ(prompt, QStringLiteral("Select the destination for the backup file:"));
    return chosen;
  };
  QStringList shown;
  core::services().ShowInstallWindow = [&](const QString& mode, const QString& destination) {
    shown << mode + QLatin1Char(' ') + destination;
    return true;
  };
  // The first two rows give the folder without and with a closing separator and expect the same
  // result, so one is added only when missing. Without a folder the Install window is not opened
  // at all.
  const struct {
    const char* name;
    QString folder;
    int answer;  // to "save first?"
    QStringList installs;
    bool saved;
  } kCases[] = {
      {"saved first", backups, core::IDYES, {QStringLiteral("B ") + backups + QLatin1Char('/')}, true},
      {"not saved", backups + QLatin1Char('/'), core::IDNO, {QStringLiteral("B ") + backups + QLatin1Char('/')}, false},
      {"no folder chosen", QString(), core::IDNO, {}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The pool is saved with its normal name before it is changed, so "Changed" can be in the file
    // afterwards only if the backup saved it.
    Saved(QStringLiteral("office.bk"));
    p.PoolChanged = QStringLiteral("Y");
    p.Players.PlayersID.Set(2, QStringLiteral("Changed"));
    chosen = c.folder;
    shown.clear();
    answerer().Clear();
    // An answer is queued in every case, also for the one without a folder, since the question
    // about saving comes up there too.
    answerer().ExpectQuestion(c.answer);
    poolops::BackupPool();
    EXPECT_EQ(answerer().Boxes().front().title, QStringLiteral("Backup Tourney File"));
    EXPECT_EQ(shown, c.installs);
    EXPECT_EQ(testsupport::ReadBytes(path).contains("Changed"), c.saved);
    // The name is restored so that the save at the start of the next case writes a file without
    // "Changed" in it.
    p.Players.PlayersID.Set(2, QStringLiteral("Player 2"));
  }
}

// The players' network copy that cannot be written whole (the system refuses to let the file
// grow, as on a full disk) leaves the copy made before byte for byte, and says why in the
// system's words. (A backup's failed copy is the Install window's.)
TEST_F(LifecycleTest, ACopyThatFailsPartWayLeavesTheOldCopyWhole) {
  NewPoolWithPlayers(3);
  const QString net = dir.file(QStringLiteral("net"));
  QDir().mkpath(net);
  p.Setup.SetText(u"UseNetworker", QStringLiteral("Y"));
  p.Setup.SetText(u"NetworkerPath", net + QStringLiteral("/"));
  Saved(QStringLiteral("office.bk"));
  ASSERT_FALSE(Failed());
  // The pool grows past what the system will let a file hold.
  for (int i = 4; i <= 6; ++i) {
    ASSERT_TRUE(pool::AddPlayerRow(p));
    p.Players.PlayersID.Set(i, QStringLiteral("Player %1").arg(i));
  }
  // The network copy is switched off for this save, so the pool's own file grows to six players
  // while network.dat keeps its three. That leaves an older copy for the failing attempt to
  // endanger.
  p.Setup.SetText(u"UseNetworker", QStringLiteral("N"));
  Saved(QStringLiteral("office.bk"));
  p.Setup.SetText(u"UseNetworker", QStringLiteral("Y"));
  ASSERT_FALSE(Failed());

  const QString copy = net + QStringLiteral("/network.dat");
  const QByteArray before = testsupport::ReadBytes(copy);
  ASSERT_EQ(before.size(), 45000 + 3 * 3000);
  answerer().Clear();
  {
    // Six players need 45,000 + 18,000 = 63,000 bytes and the limit is 57,000, so the copy breaks
    // off after it has begun. The block lifts the limit again before the old copy is read back.
    testsupport::FileSizeLimit limit(45000 + 4 * 3000);
    poolops::CopyToNetworkFolder();
  }
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, QStringLiteral("Error trying to syncronize network files to:\n\n") + net +
                                              QStringLiteral("/\n\nError: 61/Disk full (File too large)"));
  EXPECT_TRUE(testsupport::ReadBytes(copy) == before);
  // Neither a partly written file nor a second copy may stay in the folder that the players use.
  EXPECT_EQ(QDir(net).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("network.dat")});
}

TEST_F(LifecycleTest, ANormalSaveOffersTheDatabaseSaveWhenThePoolHasALink) {
  // The program's services go in first, so that the counting hook set below is the one that is
  // called.
  poolops::InstallPoolOpsServices();
  NewPoolWithPlayers(1);
  p.Setup.SetText(u"DatabaseConnector", QStringLiteral("Y"));
  p.Setup.SetInt(u"DBPrompt", 1);
  int saved = 0;
  core::services().SavePoolToDatabase = [&] { ++saved; };
  const struct {
    int answer;
    int saves;
  } kCases[] = {{core::IDNO, 0}, {core::IDYES, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answer);
    saved = 0;
    answerer().ExpectQuestion(c.answer);
    // The flag starts as Y in each case. After a No it has to stay that way in the file, as the
    // database is still behind; only a database save that was carried out turns it to N.
    p.Setup.SetText(u"DBUpdateFailed", QStringLiteral("Y"));
    const QString path = Saved(QStringLiteral("office.bk"));
    EXPECT_FALSE(Failed());
    EXPECT_EQ(saved, c.saves);
    // The mark for a running database save must be cleared when it is over, or a later ordinary
    // save could be taken for part of one.
    EXPECT_FALSE(core::state().DatabaseSaveJob);
    pool::SetupRecord setup;
    ASSERT_TRUE(setup.SetImage(testsupport::ReadBytes(path).left(20000)).ok());
    EXPECT_EQ(setup.Text(u"DBUpdateFailed"), c.saves ? QStringLiteral("N") : QStringLiteral("Y"));
  }
  EXPECT_TRUE(answerer().Showed(QStringLiteral("Do you want to save your pool information to the database?")));
}

// The menu follows the file's ContestServer setting in every mode. The message needs both a
// contest server file and a scheduled run: the same file gives none in a normal run.
TEST_F(LifecycleTest, AContestServerFileSaysSoInAScheduledRun) {
  // The mode is read back below by name through core::PoolValue, which depends on the services
  // installed here. The window hook is replaced afterwards so that the test's own one stays in
  // place.
  pool::InstallPoolServices();
  QStringList refreshed;
  core::services().RefreshMainWindow = [&](const QString& what) { refreshed << what; };
  const struct {
    const char* contestServer;
    int runMode;
    const char* menu;
    bool message;
  } kCases[] = {{"Y", core::RUN_SCHEDULE_TEST, "CONTEST ON", true},
                {"Y", core::RUN_NORMAL, "CONTEST ON", false},
                {"N", core::RUN_SCHEDULE_TEST, "CONTEST OFF", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.contestServer << c.runMode);
    answerer().Clear();
    refreshed.clear();
    core::state().RunMode = c.runMode;
    p.Setup.SetText(u"ContestServer", QString::fromLatin1(c.contestServer));
    poolops::ShowContestServerMenu();
    EXPECT_EQ(refreshed, QStringList{QString::fromLatin1(c.menu)});
    // The expected value follows from the menu text: one that ends in "ON" goes with Y, any other
    // with N.
    EXPECT_EQ(core::PoolValue(QStringLiteral("ContestServerMode")), QString::fromLatin1(c.menu).endsWith(QLatin1String("ON")) ? QStringLiteral("Y") : QStringLiteral("N"));
    EXPECT_EQ(answerer().Showed(QStringLiteral("This is a Contest Server file.")), c.message);
  }
  core::state().RunMode = core::RUN_NORMAL;
}

// The other tests call the functions directly. This one goes through the installed hooks, so a
// hook that was left out or connected to the wrong function is found.
TEST_F(LifecycleTest, TheProgramsHooksReachTheLifecycle) {
  poolops::InstallPoolOpsServices();
  ASSERT_TRUE(core::services().SavePool);
  ASSERT_TRUE(poolops::lifecycleSteps().BuildHomeAwayVariant);
  NewPoolWithPlayers(1);
  p.PoolFilePath = dir.file(QStringLiteral("hooked.bk"));
  core::services().SavePool(QStringLiteral("NORMAL"));
  EXPECT_TRUE(QFile::exists(p.PoolFilePath));
}

TEST_F(LifecycleTest, EveryShippedSampleWritesInsideTheUsersDocuments) {
  // The folder is one that no sample can have stored, so a path that was simply taken from the
  // file cannot pass the check by chance.
  core::state().MyDocumentsFolder = dir.file(QStringLiteral("another/home/Documents"));
  const QDir samples(kData + QStringLiteral("/samples"));
  const QStringList names = samples.entryList({QStringLiteral("*.bk")}, QDir::Files);
  // Without this, a wrong or empty samples folder would let the test pass with no sample checked.
  ASSERT_FALSE(names.isEmpty());
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString path = dir.file(name);
    // The samples are opened as copies, so the shipped files cannot be changed by the test.
    ASSERT_TRUE(QFile::copy(samples.filePath(name), path));
    poolops::OpenPool(path);
    ASSERT_FALSE(Failed());
    for (const char16_t* member : {u"ReportDefaultDir", u"ReportWebDefaultDir", u"ReportPackageDefaultDir", u"WebFolderDir"}) {
      const QString folder = p.Setup.Text(member).trimmed();
      EXPECT_TRUE(folder.startsWith(core::state().MyDocumentsFolder)) << QStringView(member).toString().toStdString() << ": " << folder.toStdString();
    }
    EXPECT_EQ(p.Setup.Text(u"ReportWebDefaultDir").trimmed(),
              p.Setup.Text(u"ReportDefaultDir").trimmed() + QStringLiteral("/website"));
  }
}

// The settings written at shut-down name the pool that is open, and the next start opens it.
TEST_F(LifecycleTest, TheNextStartOpensThePoolOpenAtShutDown) {
  NewPoolWithPlayers(1);
  const QString saved = Saved(QStringLiteral("office.bk"));
  // Writing the settings has to ask the pool for its path, and these services make that
  // connection.
  pool::InstallPoolServices();
  ASSERT_EQ(p.PoolFilePath, saved);
  core::WriteSettings();
  // The value in memory is cleared so that the path checked below can only come from the settings
  // that were written and read again.
  core::AppSettings().SetValue(QStringLiteral("Last File"), QString());
  core::ReadSettings(false);
  EXPECT_EQ(core::AppSettings().Value(QStringLiteral("Last File")), saved);

  core::AppSettings().SetValue(QStringLiteral("Open Last File"), QStringLiteral("Y"));
  core::state().StartupCommandLine.clear();
  // A new pool takes the place of the open one first. Otherwise the path would already be right
  // even if the start opened nothing.
  poolops::NewPool();
  poolops::OpenStartupPool();
  EXPECT_EQ(p.PoolFilePath, saved);
  // Gone by the next start: the start says so rather than opening a blank pool unseen.
  ASSERT_TRUE(QFile::remove(saved));
  poolops::OpenStartupPool();
  EXPECT_EQ(p.StartupPoolStatus, QStringLiteral("Y"));
  // The name comes from the last file here, as there is no command line. It is kept so that the
  // message can say which pool was missing.
  EXPECT_EQ(p.StartupPoolName, saved);
}

}  // namespace
