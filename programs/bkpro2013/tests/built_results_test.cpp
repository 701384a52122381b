// Results entered in the built pool manager as the manager enters them: the game summary's
// scores, clicks on the bracket, the tie popup, the point spreads window, a bracket pasted
// into the results, the pairings window; each stage saved with Save As and read back from
// its file, with the standings worked out from it. However a game's straight result or
// pairing changes, its result against the spread and its scores never go on telling another
// one, and a game without scores has no result against the spread.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/state.h"
#include "platform/db.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "poolops/gamesummary.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/builtmanager.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "scoring/standings.h"
#include "scoring/state.h"
#include "tests/support/bytes.h"
#include "tests/support/storedresults.h"
#include "tests/support/support.h"

namespace {

// One game as a stage's file stores it.
struct StoredGame {
  const char* stage;
  int game;
  int winner;
  int againstSpread;
  const char* score1;
  const char* score2;
};

// One player's line of a stage's standings.
struct StandingsLine {
  const char* stage;
  int player;
  int total;
  const char* wonLost;
  int possible;  // -1: not looked at
};

class BuiltResultEntry : public bkpro2013test::Wiring {
 protected:
  void SetUp() override {
    Wiring::SetUp();
    bkpro2013test::StoreSettingsForBuiltManager();
  }

  // A new pool of the template with its teams named from the list, as pooltool makes it,
  // opened here to be set up further.
  QString NewPool(const QString& name, int templateId, const QString& teamList) {
    const QString file = dir_.file(name);
    QProcess make;
    make.start(testsupport::PoolToolPath(), {QStringLiteral("new"), file, QStringLiteral("--template"),
                                             QString::number(templateId), QStringLiteral("--team-names"), teamList});
    EXPECT_TRUE(make.waitForFinished(60000) && make.exitCode() == 0) << make.readAllStandardError().toStdString();
    poolops::OpenPool(file);
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
    return file;
  }

  // Players with picks of their own (the default picks elsewhere) and tie breakers of their own.
  static void AddPlayers(const std::vector<std::pair<const char*, std::map<int, int>>>& players) {
    pool::State& p = pool::state();
    qint16 tieBreaker = 41;
    for (const auto& [name, picks] : players) {
      ASSERT_TRUE(pool::AddPlayerRow(p));
      const int row = p.PlayerCount;
      p.Players.PlayersID.Set(row, QString::fromLatin1(name));
      for (int game = 1; game <= 63; ++game) {
        const auto it = picks.find(game);
        const int pick = it != picks.end() ? it->second : p.Setup.DefaultPick(game);
        p.Players.PlayersPicks(row, game) = static_cast<qint16>(pick);
      }
      p.Players.PlayersTieBreaker[row] = tieBreaker;
      tieBreaker = static_cast<qint16>(tieBreaker + 11);
    }
  }

  // The steps of File > Save As to the stage's file in the test's folder.
  QStringList SaveAs(const char* stage) const {
    return {QStringLiteral("menu MNU_Game_SaveAs"), QStringLiteral("filled treeView"),
            QStringLiteral("text fileNameEdit ") + dir_.file(QString::fromLatin1(stage) + QStringLiteral(".bk")),
            QStringLiteral("key fileNameEdit Return"), QStringLiteral("wait frmMain")};
  }

  // A picture of the window that holds the control, among the test pictures.
  static QString Shot(const char* control, const char* name) {
    const QString folder = testsupport::BuildDir() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    return QStringLiteral("shot %1 %2/%3.png").arg(QLatin1String(control), folder, QLatin1String(name));
  }

  // The scores typed into the game summary window that the mouse button opens over the cell.
  static QStringList EnterScores(const QString& cell, const QString& button, const char* score1, const char* score2) {
    return {QStringLiteral("mouse ") + cell + QLatin1Char(' ') + button,
            QStringLiteral("text TXT_Team1Score ") + QLatin1String(score1),
            QStringLiteral("text TXT_Team2Score ") + QLatin1String(score2), QStringLiteral("click BUT_OK"),
            QStringLiteral("wait frmMain")};
  }

  void Run(const QString& pool, const QStringList& steps) {
    const bkpro2013test::ManagerRun run = bkpro2013test::RunBuiltManager(
        dir_.path(), pool, QStringList{QStringLiteral("node tvPlayerView Results")} + steps +
                               QStringList{QStringLiteral("close frmMain"), QStringLiteral("closed")});
    log_ = run.Log;
    ASSERT_EQ(run.ExitCode, 0) << run.Log.join(QLatin1Char('\n')).toStdString();
  }

  // The stage's file opened as the manager opens it.
  void OpenStage(const char* stage) {
    poolops::OpenPool(dir_.file(QString::fromLatin1(stage) + QStringLiteral(".bk")));
    ASSERT_EQ(core::state().StepFailed, QStringLiteral("N")) << stage;
  }

  void ExpectStored(const StoredGame& g) {
    SCOPED_TRACE(testing::Message() << g.stage << ", game " << g.game);
    ASSERT_NO_FATAL_FAILURE(OpenStage(g.stage));
    const pool::PairingsRecord& p = pool::state().Pairings;
    EXPECT_EQ(p.Winner(g.game), g.winner);
    EXPECT_EQ(p.WinnerSpread(g.game), g.againstSpread);
    EXPECT_EQ(p.GameScoreTeam1(g.game).trimmed(), QLatin1String(g.score1));
    EXPECT_EQ(p.GameScoreTeam2(g.game).trimmed(), QLatin1String(g.score2));
  }

  void ExpectStandings(const StandingsLine& line) {
    SCOPED_TRACE(testing::Message() << line.stage << ", player " << line.player);
    ASSERT_NO_FATAL_FAILURE(OpenStage(line.stage));
    scoring::State& s = scoring::state();
    s.StandingsKind = QStringLiteral("C");
    s.CalcScope = QStringLiteral("G");
    core::state().AbortRequested = QStringLiteral("N");
    scoring::CalculateStandings();
    const pool::PlayerScoreTable& t = pool::state().PlayerScores;
    EXPECT_EQ(t.TotalPoints[line.player], line.total);
    EXPECT_EQ(t.WonLost[line.player].trimmed(), QLatin1String(line.wonLost));
    if (line.possible >= 0) {
      EXPECT_EQ(t.PossiblePoints(line.player, scoring::POSSIBLE_TOTAL), line.possible);
    }
  }

  // The stage's stored results agree with one another.
  void ExpectAgreeing(const char* stage) const {
    EXPECT_EQ(testsupport::CheckStoredResults(dir_.file(QString::fromLatin1(stage) + QStringLiteral(".bk"))),
              QStringList())
        << stage;
  }

  // Each game as its stage stores it, and every stage the table names agreeing.
  template <size_t N>
  void ExpectStages(const StoredGame (&games)[N]) {
    QStringList stages;
    for (const StoredGame& g : games) {
      ExpectStored(g);
      if (!stages.contains(QLatin1String(g.stage))) stages << QLatin1String(g.stage);
    }
    for (const QString& stage : stages) ExpectAgreeing(stage.toLatin1().constData());
  }

  // The lines pooltool prints for the arguments; a failed run fails the test.
  static QStringList Pooltool(const QStringList& args) {
    QProcess tool;
    tool.start(testsupport::PoolToolPath(), args);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << args.join(QLatin1Char(' ')).toStdString() << "\n"
                                  << tool.readAllStandardError().toStdString();
    return QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'));
  }

  // The players' names in the order the text first names them.
  static QStringList NamedInOrder(const QString& text, QStringList names) {
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return text.indexOf(a) < text.indexOf(b); });
    for (const QString& name : names) EXPECT_TRUE(text.contains(name)) << name.toStdString();
    return names;
  }

  // The Projected Standings in that order on every road that reads them: the standings, the
  // report's page, its export, its printed pages, the web site, and each player's possible
  // points in the database.
  void ExpectProjectedOrder(const QString& stage, const QStringList& order, const std::map<QString, int>& possible) {
    const QString out = dir_.file(QStringLiteral("projected"));
    const QString paper = dir_.file(QStringLiteral("projected.log"));
    const QStringList projected = {QStringLiteral("ST"), QStringLiteral("--kind"), QStringLiteral("P"), QStringLiteral("-o"), out};
    const struct {
      const char* road;
      QStringList args;
      QString file;  // what it wrote; empty: what it printed
    } kRoads[] = {
        {"standings", {QStringLiteral("standings"), stage, QStringLiteral("--kind"), QStringLiteral("P")}, {}},
        {"page", QStringList{QStringLiteral("report"), stage} + projected, out + QStringLiteral("/projectedstandings.html")},
        {"export",
         QStringList{QStringLiteral("report"), stage} + projected +
             QStringList{QStringLiteral("--mode"), QStringLiteral("export"), QStringLiteral("--export"), QStringLiteral("D"),
                         QStringLiteral("--fields"), QStringLiteral("Place;Name Last,First;Total Points")},
         out + QStringLiteral("/projectedstandings.txt")},
        {"printed",
         QStringList{QStringLiteral("report"), stage} + projected +
             QStringList{QStringLiteral("--mode"), QStringLiteral("print"), QStringLiteral("--paper-log"), paper},
         paper},
        {"site", {QStringLiteral("site"), stage, QStringLiteral("-o"), dir_.file(QStringLiteral("site"))},
         dir_.file(QStringLiteral("site/projectedstandings.html"))},
    };
    for (const auto& r : kRoads) {
      SCOPED_TRACE(r.road);
      const QString printed = Pooltool(r.args).join(QLatin1Char('\n'));
      const QString text = r.file.isEmpty() ? printed : QString::fromLatin1(testsupport::ReadBytes(r.file));
      EXPECT_EQ(NamedInOrder(text, order), order);
    }
    const QString database = dir_.file(QStringLiteral("projected.db"));
    ASSERT_TRUE(QFile::copy(testsupport::BinDir() + QStringLiteral("/../share/Quillmark/Brackora Pro/2013/db/Brackora.db"),
                            database));
    Pooltool({QStringLiteral("dbsave"), stage, QStringLiteral("--type"), QStringLiteral("1"), QStringLiteral("--dsn"), database});
    platform::DbConnection db;
    platform::DbOpenOptions options;
    options.Type = 1;
    options.ConnectionString = database;
    ASSERT_TRUE(db.Open(options).ok());
    for (const auto& [player, points] : possible) {
      const platform::DbResult r =
          db.Run(QStringLiteral("SELECT PossiblePoints FROM playerStandings WHERE PlayerID = ?"), {player}, true);
      ASSERT_TRUE(r.ok() && r.Rows.size() == 1 && !r.Rows.front().isEmpty()) << player.toStdString();
      EXPECT_EQ(r.Rows.front().front().toString().trimmed(), QString::number(points)) << player.toStdString();
    }
  }

  QStringList log_;  // the window driver's lines of the last run
};

// A week of the gridiron season, picked against the spread. Column 2 holds the week's teams,
// two cells a game; column 3 their winners. Blackwater (code 4) meets Bramblewood (code 6)
// in game 34, as favourite by 3.5.
TEST_F(BuiltResultEntry, ClickedResultsAgainstTheSpreadKeepNoOldResultOrScores) {
  const QString file =
      NewPool(QStringLiteral("week.bk"), 401, testsupport::SourceDir() + QStringLiteral("/data/teams/gridiron.dat"));
  pool::State& p = pool::state();
  p.Setup.SetText(u"UsePointSpreads", QStringLiteral("Y"));
  // One spread a game, on its favourite: the k-th game of the round has elements 2k-1, 2k.
  const struct {
    int element;
    double spread;
  } kSpreads[] = {{1, -3}, {3, -3.5}, {6, -7}, {7, -1.5}, {9, -2.5}};
  for (const auto& s : kSpreads) p.Pairings.SetSpread(s.element, s.spread);
  ASSERT_NO_FATAL_FAILURE(AddPlayers({
      {"Able", {{33, 0}, {34, 4}, {35, 8}, {36, 12}, {37, 0}}},
      {"Baker", {{33, 2}, {34, 6}, {35, 10}, {36, 14}, {37, 2}}},
      {"Cole", {{33, 0}, {34, 6}, {35, 8}, {36, 14}}},
  }));
  // Game 33 was played before: Ambervale 28, Ashford 14, Ambervale covering 3.
  ASSERT_FALSE(poolops::StoreGameScores(33, QStringLiteral("28"), QStringLiteral("14"), p).FailedBox);
  poolops::SavePool(QStringLiteral("NORMAL"));
  ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));

  const QString right = QStringLiteral("right");
  QStringList steps = {QStringLiteral("shows Round2_Team(2) Blackwater Ferrymen")};
  steps << EnterScores(QStringLiteral("Round3_Team(1)"), right, "24", "20");  // 34: Blackwater covers 3.5
  steps << EnterScores(QStringLiteral("Round3_Team(2)"), right, "21", "17");  // 35: Cinder Falls, covering
  steps << EnterScores(QStringLiteral("Round3_Team(3)"), right, "30", "10");  // 36: Driftwood
  steps << EnterScores(QStringLiteral("Round3_Team(4)"), right, "17", "17");  // 37: a tie, Emberly covers
  steps << SaveAs("scored");
  steps << QStringLiteral("mouse Round2_Team(2) left");  // 34: Blackwater again, withdrawn
  steps << QStringLiteral("mouse Round2_Team(5) left");  // 35: Copperton instead
  const QString tieItem = QStringLiteral("menu MNU_GameResult_Tie");
  steps << QStringLiteral("mouse Round2_Team(6) right") << tieItem;  // 36: a tie
  steps << QStringLiteral("mouse Round2_Team(9) right") << tieItem;  // 37: tie cleared
  steps << QStringLiteral("shows Round3_Team(3) Tie") << SaveAs("clicked");
  steps << Shot("frmMain", "results_spread_clicked") << QStringLiteral("mouse Round3_Team(1) right")
        << Shot("TXT_Team1Score", "gameinfo_spread_withdrawn") << QStringLiteral("click BUT_Cancel")
        << QStringLiteral("wait frmMain");
  steps << QStringLiteral("mouse Round2_Team(3) left");  // 34: Bramblewood
  steps << QStringLiteral("shows Round3_Team(1) Bramblewood Herons") << SaveAs("changed");
  ASSERT_NO_FATAL_FAILURE(Run(file, steps));

  const StoredGame kGames[] = {
      {"scored", 33, 0, 0, "28", "14"},
      {"scored", 34, 4, 4, "24", "20"},
      {"scored", 35, 8, 8, "21", "17"},
      {"scored", 36, 12, 12, "30", "10"},
      {"scored", 37, 17, 2, "17", "17"},
      {"clicked", 33, 0, 0, "28", "14"},
      // Withdrawn: not played, straight and against the spread, and no scores.
      {"clicked", 34, 16, 16, "", ""},
      // A new winner: the scores that named the old one go, and with them the result
      // against the spread, as on a game clicked without scores.
      {"clicked", 35, 10, 16, "", ""},
      {"clicked", 36, 17, 16, "", ""},
      {"clicked", 37, 16, 16, "", ""},
      {"changed", 34, 6, 16, "", ""},
  };
  ExpectStages(kGames);

  // One point a game won against the spread; possible points add the open games picked.
  const StandingsLine kLines[] = {
      {"scored", 1, 4, "4-1", 4},   {"scored", 2, 1, "1-4", 1},   {"scored", 3, 2, "2-3", 2},
      {"clicked", 1, 1, "1-0", 5},  {"clicked", 2, 0, "0-1", 4},  {"clicked", 3, 1, "1-0", 4},
      {"changed", 1, 1, "1-0", 5},  {"changed", 2, 0, "0-1", 4},  {"changed", 3, 1, "1-0", 4},
  };
  for (const StandingsLine& line : kLines) ExpectStandings(line);
}

// The semifinals and the final of a bracket without spreads: Nettleby and Harlow, Amberlyn
// and Fenwick in column 5, the semifinals' winners in column 6, the champion in column 7.
TEST_F(BuiltResultEntry, ABracketKeepsNoScoreThatNamesAnotherWinner) {
  const QString teams = dir_.file(QStringLiteral("teams.txt"));
  testsupport::WriteBytes(teams, "Nettleby\nHarlow\nAmberlyn\nFenwick\n");
  const QString file = NewPool(QStringLiteral("semis.bk"), 5, teams);
  ASSERT_EQ(pool::state().Setup.UsePointSpreads(), QStringLiteral("N"));

  const QString right = QStringLiteral("right");
  const QString champion = QStringLiteral("Round7_Team(0)");
  QStringList steps = {QStringLiteral("shows Round5_Team(0) Nettleby"), QStringLiteral("mouse Round5_Team(0) left"),
                       QStringLiteral("mouse Round5_Team(2) left")};
  steps << EnterScores(QStringLiteral("Round6_Team(1)"), right, "65", "60");  // 62: Amberlyn
  steps << EnterScores(champion, right, "70", "58");                          // 63: Nettleby
  steps << QStringLiteral("shows Round7_Team(0) Nettleby") << SaveAs("final");
  // A champion new to the window, set by a click, asks about the tournament history.
  const QString noHistory = QStringLiteral("box No");
  steps << QStringLiteral("mouse Round6_Team(1) left") << noHistory;  // Amberlyn the champion after all
  steps << QStringLiteral("shows Round7_Team(0) Amberlyn") << SaveAs("clicked");
  // Fenwick takes the semifinal Amberlyn won by scores, and with it her place in the final.
  steps << EnterScores(champion, right, "58", "70");
  steps << QStringLiteral("mouse Round5_Team(3) left") << QStringLiteral("shows Round6_Team(1) Fenwick")
        << SaveAs("replaced");
  // Amberlyn back, champion by scores; then scores give Fenwick the semifinal.
  steps << QStringLiteral("mouse Round5_Team(2) left") << QStringLiteral("mouse Round6_Team(1) left");
  steps << EnterScores(champion, right, "58", "70");
  steps << EnterScores(QStringLiteral("Round6_Team(1)"), right, "60", "65");
  steps << QStringLiteral("shows Round6_Team(1) Fenwick") << SaveAs("rescored")
        << Shot("frmMain", "results_final_rescored");
  ASSERT_NO_FATAL_FAILURE(Run(file, steps));

  const StoredGame kGames[] = {
      {"final", 62, 0, 0, "65", "60"},
      {"final", 63, 0, 0, "70", "58"},
      {"clicked", 63, 1, 2, "", ""},
      {"replaced", 62, 1, 2, "", ""},
      {"replaced", 63, 2, 2, "", ""},
      {"rescored", 62, 1, 1, "60", "65"},
      {"rescored", 63, 2, 2, "", ""},
  };
  ExpectStages(kGames);
}

// A week picked against the spread whose winners are clicked, with two games also scored.
// The point spreads window's OK recomputes every result against the spread, and a player's
// bracket pasted into the results sets every winner: neither may judge a game that has no
// scores, as if it had ended 0-0 and every underdog covered. Column 2 holds the week's
// teams, two cells a game; games 33-36 pair positions 0-2, 4-6, 8-10 and 12-14.
TEST_F(BuiltResultEntry, AGameWithoutScoresIsJudgedAgainstTheSpreadOnNoRoad) {
  const QString file =
      NewPool(QStringLiteral("week.bk"), 401, testsupport::SourceDir() + QStringLiteral("/data/teams/gridiron.dat"));
  pool::State& p = pool::state();
  p.Setup.SetText(u"UsePointSpreads", QStringLiteral("Y"));
  // The favourites: 33's upper side by 3.5, 34's lower by 7, 35's and 36's upper by 3 and 1.5.
  const struct {
    int element;
    double spread;
  } kSpreads[] = {{1, -3.5}, {4, -7}, {5, -3}, {7, -1.5}};
  for (const auto& s : kSpreads) p.Pairings.SetSpread(s.element, s.spread);
  ASSERT_NO_FATAL_FAILURE(AddPlayers({
      {"Able", {{33, 2}, {34, 4}, {35, 8}, {36, 12}}},
      {"Baker", {{33, 0}, {34, 6}, {35, 10}, {36, 14}}},
      {"Cole", {{33, 2}, {34, 6}, {35, 8}, {36, 14}}},
  }));
  poolops::SavePool(QStringLiteral("NORMAL"));
  ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));

  const QString right = QStringLiteral("right");
  const QStringList pointSpreadsOk = {QStringLiteral("menu MNU_PointSpreads"), QStringLiteral("wait FlexListL"),
                                      QStringLiteral("click BUT_Ok"), QStringLiteral("wait frmMain")};
  QStringList steps = {QStringLiteral("mouse Round2_Team(0) left"),   // 33: the favourite, no scores
                       QStringLiteral("mouse Round2_Team(3) left")};  // 34: the favourite, no scores
  steps << EnterScores(QStringLiteral("Round3_Team(2)"), right, "21", "17");  // 35: 8 covers the 3
  steps << EnterScores(QStringLiteral("Round3_Team(3)"), right, "20", "17");  // 36: 12 covers the 1.5
  steps << SaveAs("clicked");
  steps << QStringLiteral("menu MNU_PointSpreads") << QStringLiteral("wait FlexListL")
        << Shot("FlexListL", "pointspreads_week") << QStringLiteral("click BUT_Ok") << QStringLiteral("wait frmMain");
  steps << SaveAs("spreads");
  steps << QStringLiteral("node tvPlayerView Able") << QStringLiteral("menu TreeMenu_Copy")
        << QStringLiteral("node tvPlayerView Results") << QStringLiteral("menu TreeMenu_Paste")
        << QStringLiteral("shows Round3_Team(0) ") + p.Pairings.SlotName(3).trimmed() << SaveAs("pasted");
  steps << pointSpreadsOk << SaveAs("respread") << Shot("frmMain", "results_spread_pasted");
  ASSERT_NO_FATAL_FAILURE(Run(file, steps));

  const StoredGame kGames[] = {
      {"clicked", 33, 0, 16, "", ""},     {"clicked", 34, 6, 16, "", ""},
      {"clicked", 35, 8, 8, "21", "17"},  {"clicked", 36, 12, 12, "20", "17"},
      // The window's OK changes nothing that was not changed.
      {"spreads", 33, 0, 16, "", ""},     {"spreads", 34, 6, 16, "", ""},
      {"spreads", 35, 8, 8, "21", "17"},  {"spreads", 36, 12, 12, "20", "17"},
      // Able's bracket as the results: winners without scores, none covering.
      {"pasted", 33, 2, 16, "", ""},      {"pasted", 34, 4, 16, "", ""},
      {"pasted", 35, 8, 16, "", ""},      {"pasted", 36, 12, 16, "", ""},
      {"respread", 33, 2, 16, "", ""},    {"respread", 34, 4, 16, "", ""},
      {"respread", 35, 8, 16, "", ""},    {"respread", 36, 12, 16, "", ""},
  };
  ExpectStages(kGames);

  // One point a game won against the spread: only the scored games count.
  const StandingsLine kLines[] = {
      {"clicked", 1, 2, "2-0", -1},  {"clicked", 2, 0, "0-2", -1},  {"clicked", 3, 1, "1-1", -1},
      {"spreads", 1, 2, "2-0", -1},  {"spreads", 2, 0, "0-2", -1},  {"spreads", 3, 1, "1-1", -1},
      {"pasted", 1, 0, "0-0", -1},   {"pasted", 2, 0, "0-0", -1},   {"pasted", 3, 0, "0-0", -1},
      {"respread", 1, 0, "0-0", -1}, {"respread", 2, 0, "0-0", -1}, {"respread", 3, 0, "0-0", -1},
  };
  for (const StandingsLine& line : kLines) ExpectStandings(line);
}

// The round of 16 judged against the spread; its teams stand in column 3, two cells a game:
// Ashcombe (position 0) and Brackley (4) meet in game 49, Coldharbour (8) and Dunmere (12)
// in game 50, whose winners meet in game 57 (column 4, its winner in column 5), Brackley's
// upper side there getting 10 points. Whenever game 49's or game 50's winner changes, by a
// click or by scores, or is withdrawn by equal scores, game 57's scores and result against
// the spread are those of a game that was never played: they go.
TEST_F(BuiltResultEntry, AChangedPairingTakesTheLaterGamesScoresAndResultAgainstTheSpread) {
  const QString teams = dir_.file(QStringLiteral("teams.txt"));
  testsupport::WriteBytes(teams,
                          "Ashcombe\nBrackley\nColdharbour\nDunmere\nEastwick\nFarleigh\nGrisedale\nHolbeck\n"
                          "Ingleby\nJesmond\nKirkwall\nLangholm\nMorvern\nNethy\nOrmsby\nPenrith\n");
  const QString file = NewPool(QStringLiteral("sixteen.bk"), 3, teams);
  pool::State& p = pool::state();
  p.Setup.SetText(u"UsePointSpreads", QStringLiteral("Y"));
  p.Pairings.SetSpread(1, 10);
  ASSERT_NO_FATAL_FAILURE(AddPlayers({
      {"Ash", {{49, 4}, {50, 12}, {57, 4}}},
      {"Birch", {{49, 0}, {50, 8}, {57, 0}}},
      {"Cedar", {{49, 4}, {50, 12}, {57, 12}}},
  }));
  poolops::SavePool(QStringLiteral("NORMAL"));
  ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));

  const QString right = QStringLiteral("right");
  const QString game57 = QStringLiteral("Round5_Team(0)");
  QStringList steps = {QStringLiteral("mouse Round3_Team(1) left"),   // 49: Brackley
                       QStringLiteral("mouse Round3_Team(3) left")};  // 50: Dunmere
  steps << EnterScores(game57, right, "70", "75");  // Dunmere wins, Brackley covers the 10
  steps << SaveAs("scored");
  steps << QStringLiteral("mouse Round3_Team(0) left") << QStringLiteral("shows Round4_Team(0) Ashcombe")
        << QStringLiteral("shows Round5_Team(0) Dunmere") << SaveAs("clicked");
  // Brackley back and the final of the four scored again; then scores give game 49 to
  // Ashcombe.
  steps << QStringLiteral("mouse Round3_Team(1) left") << EnterScores(game57, right, "70", "75");
  steps << EnterScores(QStringLiteral("Round4_Team(0)"), right, "80", "60") << QStringLiteral("shows Round4_Team(0) Ashcombe")
        << SaveAs("rescored");
  // Ashcombe against Dunmere scored; then equal scores take game 50 back.
  steps << EnterScores(game57, right, "58", "70");
  steps << EnterScores(QStringLiteral("Round4_Team(1)"), right, "60", "60") << SaveAs("tied")
        << Shot("frmMain", "results_pairing_withdrawn");
  ASSERT_NO_FATAL_FAILURE(Run(file, steps));

  const StoredGame kGames[] = {
      {"scored", 49, 4, 16, "", ""},
      {"scored", 57, 12, 4, "70", "75"},
      // Ashcombe in Brackley's place: Dunmere stays the winner, without the scores of a game
      // against Brackley, and so not played against the spread.
      {"clicked", 49, 0, 16, "", ""},
      {"clicked", 57, 12, 16, "", ""},
      {"rescored", 49, 0, 0, "80", "60"},
      {"rescored", 57, 12, 16, "", ""},
      // Game 50 not played: Dunmere is out of game 57, his scores with him.
      {"tied", 50, 16, 16, "60", "60"},
      {"tied", 57, 16, 16, "", ""},
  };
  ExpectStages(kGames);
}

// A head-to-head week whose first game is decided: the pairings window may not turn one of
// its teams into a bye, as a bracket pool's may not, since the result would stay with a game
// nobody plays. Rows 0 and 2 of the first region hold game 33's two teams.
TEST_F(BuiltResultEntry, APlayedHeadToHeadGameKeepsItsTeamsInThePairingsWindow) {
  const QString file =
      NewPool(QStringLiteral("week.bk"), 401, testsupport::SourceDir() + QStringLiteral("/data/teams/gridiron.dat"));
  const QString lower = pool::state().Pairings.SlotName(3).trimmed();
  QStringList steps = {QStringLiteral("mouse Round2_Team(0) left"), QStringLiteral("menu MNU_Enter_Pairings"),
                       QStringLiteral("box OK"),  // the notice that results exist
                       QStringLiteral("wait Round1_Team(2)"), QStringLiteral("text Round1_Team(2) BYE"),
                       QStringLiteral("click BUT_Ok"), QStringLiteral("box OK")};
  steps << Shot("Round1_Team(2)", "pairings_bye_refused") << QStringLiteral("click But_Cancel")
        << QStringLiteral("wait frmMain") << SaveAs("kept");
  ASSERT_NO_FATAL_FAILURE(Run(file, steps));
  EXPECT_EQ(log_.filter(QStringLiteral("box Brackora Pro Message|You have modified the settings of 1 BYE games which is "
                                      "not allowed at this point in the tournament."))
                .size(),
            1)
      << log_.join(QLatin1Char('\n')).toStdString();
  ASSERT_NO_FATAL_FAILURE(OpenStage("kept"));
  EXPECT_EQ(pool::state().Pairings.SlotName(3).trimmed(), lower);
  EXPECT_EQ(pool::state().Pairings.Winner(33), 0);
}

// A 64-team bracket judged against the spread, every game scored, the upper team winning
// but for game 57, where Caskett State (position 8 of region 1) beat Aldreth College
// (position 0); the favourite of games 1, 33, 49, 57, 61 and 63 (spread element 1) gives 12
// points, so that Caskett State won the semifinal 61 and the final 63 without covering. Game
// 1 then goes to the other team by a click: Aldreth's games 33 and 49 are withdrawn, and game
// 57 keeps its winner without the scores of a game against Aldreth: it awaits its scores,
// while 61 and 63 keep theirs. A later click gives the semifinal 62 to its other team: 62
// and, losing the pairing's scores, the final await theirs too. Each later game counts by its
// own result: a semifinal or final pick is open while its game awaits its scores, and lost
// where its own result went against the player, whatever the open game before it may bring.
TEST_F(BuiltResultEntry, AGameAwaitingItsScoresLeavesOnlyItsOwnPicksOpen) {
  const QString file = NewPool(QStringLiteral("bracket.bk"), 1,
                               testsupport::SourceDir() + QStringLiteral("/data/teams/meridian.dat"));
  pool::State& p = pool::state();
  p.Setup.SetText(u"UsePointSpreads", QStringLiteral("Y"));
  p.Pairings.SetSpread(1, -12);
  for (int game = 1; game <= 63; ++game) {
    const bool upper = game != 57;
    const QString won = QStringLiteral("70");
    const QString lost = QStringLiteral("60");
    ASSERT_FALSE(poolops::StoreGameScores(game, upper ? won : lost, upper ? lost : won, p).FailedBox) << game;
  }
  ASSERT_EQ(p.Pairings.Winner(57), 8);
  ASSERT_EQ(p.Pairings.WinnerSpread(61), 1);
  // Ash follows Caskett State through games 5, 35, 50 and 57 to the semifinal and the final;
  // Birch region 3's first team all the way, and the final's lower side, which covered.
  ASSERT_NO_FATAL_FAILURE(AddPlayers({
      {"Ash", {{2, 2}, {5, 8}, {35, 8}, {50, 8}, {57, 8}, {61, 0}, {63, 0}}},
      {"Birch", {{17, 0}, {41, 0}, {53, 0}, {59, 0}, {62, 0}, {63, 1}}},
      {"Cedar", {{4, 6}, {6, 10}, {7, 12}}},
  }));
  poolops::SavePool(QStringLiteral("NORMAL"));
  ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));

  QStringList steps = {QStringLiteral("mouse Round1_Team(1) left"),
                       QStringLiteral("shows Round2_Team(0) ") + p.Pairings.SlotName(2).trimmed()};
  steps << SaveAs("clicked") << Shot("frmMain", "results_awaiting_scores");
  steps << QStringLiteral("mouse Round5_Team(3) left") << SaveAs("final");
  ASSERT_NO_FATAL_FAILURE(Run(file, steps));

  const StoredGame kGames[] = {
      {"clicked", 1, 1, 16, "", ""},       {"clicked", 33, 16, 16, "", ""},     {"clicked", 49, 16, 16, "", ""},
      {"clicked", 57, 8, 16, "", ""},      {"clicked", 61, 0, 1, "70", "60"},   {"clicked", 63, 0, 1, "70", "60"},
      {"final", 62, 1, 2, "", ""},         {"final", 63, 0, 2, "", ""},
  };
  ExpectStages(kGames);

  // Ash can still win game 57 (8 points), but lost 61 and 63 against the spread whatever 57
  // brings; Birch, his games judged, has all his points; Cedar three first-round games.
  const StandingsLine kLines[] = {
      {"clicked", 1, 8, "4-55", 16},  {"clicked", 2, 63, "6-53", 63}, {"clicked", 3, 3, "3-56", 3},
      {"final", 1, 8, "4-53", 16},    {"final", 2, 15, "4-53", 63},   {"final", 3, 3, "3-54", 3},
  };
  for (const StandingsLine& line : kLines) ExpectStandings(line);

  ExpectProjectedOrder(dir_.file(QStringLiteral("clicked.bk")), {"Birch", "Ash", "Cedar"}, {{"Ash", 16}, {"Birch", 63}, {"Cedar", 3}});

  // The pick marks, as the standings count the picks: a semifinal or final awaiting its
  // scores is open, and so is a pick its game's result went to while the game before it is.
  const struct {
    const char* stage;
    int player;
    int game;
    const char* mark;
  } kMarks[] = {
      {"clicked", 1, 57, "notplayed"}, {"clicked", 1, 61, "wrongpick"}, {"clicked", 1, 63, "wrongpick"},
      {"final", 1, 57, "notplayed"},   {"final", 1, 61, "wrongpick"},   {"final", 1, 63, "notplayed"},
      {"final", 2, 59, "correctpick"}, {"final", 2, 62, "notplayed"},   {"final", 2, 63, "notplayed"},
  };
  for (const auto& m : kMarks) {
    SCOPED_TRACE(testing::Message() << m.stage << ", player " << m.player << ", game " << m.game);
    const QStringList sheet = Pooltool({QStringLiteral("picks"), dir_.file(QString::fromLatin1(m.stage) + QStringLiteral(".bk")),
                                        QStringLiteral("--sheet"), QString::number(m.player), QStringLiteral("--html"),
                                        QStringLiteral("--setting"), QStringLiteral("Carry Forward Wrong Picks=N")});
    EXPECT_EQ(sheet.value(m.game - 1).section(QLatin1Char('\t'), 3, 3), QLatin1String(m.mark));
  }
}

// A week of the gridiron season judged against the spread: games 33..36 scored in the Game
// Summary, the other twelve decided by clicks (column 2 holds the week's teams, two cells a
// game; column 3 their winners). The last click ends the week as its games go, and says that
// twelve of them await their scores; Tools > Create Week 2 Pool does not carry a week whose
// games count for nobody yet, and says why.
TEST_F(BuiltResultEntry, AWeekOfGamesAwaitingTheirScoresIsNotCarriedUnsaid) {
  const QString file =
      NewPool(QStringLiteral("week.bk"), 401, testsupport::SourceDir() + QStringLiteral("/data/teams/gridiron.dat"));
  pool::State& p = pool::state();
  p.Setup.SetText(u"UsePointSpreads", QStringLiteral("Y"));
  p.Pairings.SetSpread(1, -3.5);
  ASSERT_NO_FATAL_FAILURE(AddPlayers({{"Able", {{33, 0}, {40, 12}}}, {"Baker", {{33, 2}, {41, 0}}}}));
  poolops::SavePool(QStringLiteral("NORMAL"));
  ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));

  const QString right = QStringLiteral("right");
  QStringList steps;
  const char* const kScores[][2] = {{"28", "14"}, {"17", "24"}, {"21", "20"}, {"10", "13"}};
  for (int k = 0; k < 4; ++k) {
    steps << EnterScores(QStringLiteral("Round3_Team(%1)").arg(k), right, kScores[k][0], kScores[k][1]);
  }
  for (int k = 4; k < 16; ++k) steps << QStringLiteral("mouse Round2_Team(%1) left").arg(2 * k);
  steps << QStringLiteral("box OK") << QStringLiteral("menu MNU_Tools_Repick_Pool") << QStringLiteral("box OK")
        << QStringLiteral("close frmMain") << QStringLiteral("box No") << QStringLiteral("closed");
  const bkpro2013test::ManagerRun run = bkpro2013test::RunBuiltManager(
      dir_.path(), file, QStringList{QStringLiteral("node tvPlayerView Results")} + steps);
  // The boxes as the driver's log holds them: a line each, blank lines left out.
  const auto lines = [](QString text) {
    text.remove(QLatin1Char('\r'));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char('\n'));
  };
  const QString said = lines(run.Log.join(QLatin1Char('\n')));
  ASSERT_EQ(run.ExitCode, 0) << said.toStdString();
  const QString awaiting = QStringLiteral("\n12 games await their scores: they count for nobody until they are entered.");
  EXPECT_TRUE(said.contains(lines(QStringLiteral(
                                "box Brackora Pro Message|You have selected Head-to-Head Matchups that involve 17 "
                                "Weeks.\r\n\r\nWeek 1 is over, so after you create your Week 1 reports it will be "
                                "time to move on to Week 2.\r\n\r\nThis option (Create Week 2 Pool) can be found "
                                "under the Tools menu.")) +
                          awaiting))
      << said.toStdString();
  EXPECT_TRUE(said.contains(lines(QStringLiteral("box Brackora Pro Message|The Week 2 Pool is only available after the "
                                                 "completion of Week 1.\n\nCurrently, Week 1 is in-progress.")) +
                            awaiting))
      << said.toStdString();
  EXPECT_EQ(said.count(QStringLiteral("box ")), 3) << said.toStdString();
  EXPECT_FALSE(QFile::exists(dir_.file(QStringLiteral("week_Week2.bk"))));
}

}  // namespace
