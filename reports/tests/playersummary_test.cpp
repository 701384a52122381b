// The Player Summary: the players' picks side by side over pages of player columns, the
// survivor table on one page, the paper rows, and the export records with their tags.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "bracket/bracketsize.h"
#include "bracket/wording.h"
#include "core/codec.h"
#include "core/settings.h"
#include "pool/playertable.h"
#include "reports/paper.h"
#include "reports/picksheet/bracketexport.h"
#include "reports/picksheet/playersheet.h"
#include "reports/picksheet/sheetrows.h"
#include "reports/run/export.h"
#include "reports/run/linefile.h"
#include "reports/run/paperrecorder.h"
#include "reports/run/reportrun.h"
#include "tests/support/poolshapes.h"
#include "tests/support/runfixture.h"
#include "reports/writers/playersummary.h"
#include "tests/support/htmlcheck.h"
#include "tests/support/poolhash.h"
#include "tests/support/support.h"

namespace {

// One written table row: its class and the texts between the cell tags.
struct Row {
  QString Class;
  QStringList Cells;     // the label first
  QStringList Classes;   // the pick cells' span (or cell) classes
};

class PlayerSummaryTest : public reporttest::ReportRunTest {
 protected:
  void SetUp() override {
    ReportRunTest::SetUp();
    core::AppSettings().SetValue("Report Default", "0");
    pool().Setup.SetText(u"PlayerIDLAB", "Player");
    pool().Report.SetInt(u"Class", 1);
  }
  void TearDown() override {
    reports::InstallPaperEngine(nullptr);
    ReportRunTest::TearDown();
  }

  QString Page(const QString& name) { return core::FromAnsi(testsupport::ReadBytes(QDir(ReportDir()).filePath(name))); }
  bool PageExists(const QString& name) { return QFileInfo::exists(QDir(ReportDir()).filePath(name)); }

  void Run() {
    run().ReportCode = "PX";
    reports::RunReport();
    ASSERT_EQ(core::state().AbortRequested, "W");
  }

  // The rows of the page's data table after its heading row.
  static std::vector<Row> Rows(const QString& page) {
    static const QRegularExpression cell(QStringLiteral(R"re(^<td [^>]*>(?:<span class="(\w+)">)?(.*?)(?:</span>)?</td>$)re"));
    static const QRegularExpression cellClass(QStringLiteral(R"re(^<td class="(\w+)")re"));
    std::vector<Row> rows;
    for (const QString& line : page.split(QStringLiteral("\r\n"))) {
      if (line.startsWith(QLatin1String("<tr "))) {
        rows.push_back({});
        const qsizetype at = line.indexOf(QLatin1String("class=\""));
        if (at >= 0) rows.back().Class = line.mid(at + 7).section(QLatin1Char('"'), 0, 0);
      } else if (!rows.empty() && line.startsWith(QLatin1String("<td "))) {
        const QRegularExpressionMatch m = cell.match(line);
        Row& row = rows.back();
        row.Cells << m.captured(2);
        if (row.Cells.size() > 1) {
          row.Classes << (m.captured(1).isEmpty() ? cellClass.match(line).captured(1) : m.captured(1));
        }
      }
    }
    return rows;
  }
  static int HeadingCount(const QString& page) { return static_cast<int>(page.count(QLatin1String("<th width=\"3%\">"))); }

  // Players numbered 1..n whose IDs sort in reverse order of their numbers.
  void AddPlayers(int n, quint32 seed) {
    QRandomGenerator random(seed);
    for (int i = 1; i <= n; ++i) {
      const int row = AddPlayer(QStringLiteral("P%1").arg(100 - i, 2, 10, QLatin1Char('0')));
      for (int g = 1; g <= 60; ++g) {
        const int feeder = 2 * (g - 32) - 1;
        // A pick of a later game is one of the teams the player advanced into it.
        int pick = 0;
        if (g <= 32) {
          pick = 2 * ((g - 1) % 8) + static_cast<int>(random.bounded(2));
        } else {
          pick = pool().Players.PlayersPicks(row, feeder + static_cast<int>(random.bounded(2)));
        }
        pool().Players.PlayersPicks(row, g) = static_cast<qint16>(pick);
      }
      for (int g = 61; g <= 63; ++g) pool().Players.PlayersPicks(row, g) = static_cast<qint16>(random.bounded(2));
      pool().Players.PlayersTieBreaker[row] = static_cast<qint16>(100 + i);
    }
  }

  QString ExportOf(const char* format, const QStringList& chosen) {
    const QString path = OpenExport(format, chosen);
    reports::PaperRecorder paper;
    reports::InstallPaperEngine(&paper);
    run().ReportCode = "PX";
    run().ReportOutputMode = reports::OUTPUT_EXPORT;
    run().PaperMode = true;
    core::state().AbortRequested = "N";
    reports::WritePlayerSummaryReport();
    reports::InstallPaperEngine(nullptr);
    EXPECT_NE(core::state().AbortRequested, "Y");
    EXPECT_TRUE(reports::exportFile().Close().ok());
    return core::FromAnsi(testsupport::ReadBytes(path));
  }
};

TEST_F(PlayerSummaryTest, PlayersAreSpreadOverPagesOfTheColumnCount) {
  AddPlayers(45, 3);
  const struct Case {
    const char* name;
    const char* breakFlag;
    int count;
    std::vector<int> columns;  // per page
  } kCases[] = {
      {"twenty a page", "Y", 20, {20, 20, 5}},
      {"no break", "N", 20, {45}},
      {"count of all players", "Y", 45, {45}},
      {"count below 1", "Y", 0, {45}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    pool().Report.SetText(u"Report12Break", c.breakFlag);
    pool().Report.SetInt(u"Report12BreakCount", c.count);
    Run();
    int first = 1;
    for (size_t page = 0; page < c.columns.size(); ++page) {
      const QString name = page == 0 ? QStringLiteral("playersummary.html") : QStringLiteral("playersummary%1.html").arg(page + 1);
      SCOPED_TRACE(qPrintable(name));
      const QString html = Page(name);
      EXPECT_EQ(testsupport::TagBalanceProblem(html), "");
      EXPECT_EQ(HeadingCount(html), c.columns[page] + 1);
      // By name the players come in reverse order of their numbers: column k is player 46 - k,
      // whose ID is written down its heading cell.
      const QString firstId = QStringLiteral("P%1").arg(100 - (46 - first));
      EXPECT_TRUE(html.contains(QStringLiteral("<th width=\"3%\">") + firstId[0] + "<br>" + firstId[1] + "<br>" +
                                firstId[2] + "<br></th>"));
      const std::vector<Row> rows = Rows(html);
      ASSERT_FALSE(rows.empty());
      EXPECT_EQ(rows.front().Cells.size(), c.columns[page] + 1);
      first += c.columns[page];
    }
    EXPECT_FALSE(PageExists(QStringLiteral("playersummary%1.html").arg(c.columns.size() + 1)));
  }
}

// The sheets are built once for the whole run; every cell still shows what the player's
// own sheet says of the game.
TEST_F(PlayerSummaryTest, EveryCellIsMarkedAsThePlayersOwnSheetMarksIt) {
  AddPlayers(23, 7);
  reporttest::DecideThrough(pool(), 52);
  pool().Pairings.SetWinner(33, 2);  // one upset, so later picks of the team carry a wrong mark
  pool().Report.SetText(u"Strikeout", "Y");
  pool().Report.SetText(u"Report12Break", "Y");
  pool().Report.SetInt(u"Report12BreakCount", 10);
  Run();
  bracket::Wording wording;
  bracket::SetGameLabels(pool(), wording);
  std::vector<QStringList> classes(24);  // by player: class by game
  for (int p = 1; p <= 23; ++p) {
    reports::BuildPlayerPickSheet(p - 1);
    reports::SetPickCellClasses();
    for (int g = 0; g <= 63; ++g) classes[p] << run().PickSheetCellClass[g];
  }
  int checked = 0;
  for (int page = 1; page <= 3; ++page) {
    const QString name = page == 1 ? QStringLiteral("playersummary.html") : QStringLiteral("playersummary%1.html").arg(page);
    const std::vector<Row> rows = Rows(Page(name));
    ASSERT_EQ(rows.size(), 63u) << qPrintable(name);  // no tie row: ties are not broken
    for (int g = 1; g <= 63; ++g) {
      const Row& row = rows[static_cast<size_t>(g - 1)];
      ASSERT_EQ(row.Cells.front(), wording.GameLabels[g]);
      for (qsizetype c = 0; c < row.Classes.size(); ++c) {
        const int position = (page - 1) * 10 + static_cast<int>(c) + 1;
        const int player = 24 - position;  // by name, the reverse of the numbers
        SCOPED_TRACE(QStringLiteral("game %1 player %2").arg(g).arg(player).toStdString());
        const QString parity = row.Class == QLatin1String("oddrow") ? QStringLiteral("odd") : QStringLiteral("even");
        EXPECT_EQ(row.Classes[c], parity + classes[static_cast<size_t>(player)][g]);
        const int game = g <= 60 ? g : 0;
        if (game != 0) {
          const int code = pool().Players.PlayersPicks(player, game);
          const int slot = 16 * (bracket::GameRegion(game) - 1) + code + 1;
          EXPECT_EQ(row.Cells[c + 1], QStringLiteral("T%1").arg(slot, 2, 10, QLatin1Char('0')));
        }
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 63 * 23);
}

TEST_F(PlayerSummaryTest, RowsSwitchedOffAreLeftOutAndTheFinalRowsFollowTheRegionalFinals) {
  const int player = AddPlayer("Ann");
  pool().Setup.SetText(u"ConfidenceScoring", "Y");
  pool().Pairings.SetShortName(3, "ABC");
  pool().Players.PlayersPicks(player, 1) = 2;  // slot 3
  pool().Players.PlayersConfidence(player, 1) = 12;
  // Regional finals: 57 slot 1, 58 slot 17 + 4, 59 slot 33 + 8, 60 slot 49 + 15.
  const int regional[] = {0, 4, 8, 15};
  for (int r = 0; r < 4; ++r) pool().Players.PlayersPicks(player, 57 + r) = static_cast<qint16>(regional[r]);
  pool().Players.PlayersPicks(player, 61) = 1;  // game 58's team
  pool().Players.PlayersPicks(player, 62) = 0;  // game 59's team
  pool().Players.PlayersPicks(player, 63) = 0;  // the team of semifinal 1
  pool().Report.SetInt(u"Report99Columns", 0, 2);
  Run();
  const std::vector<Row> rows = Rows(Page("playersummary.html"));
  ASSERT_EQ(rows.size(), 62u);
  EXPECT_EQ(rows[0].Cells, QStringList({"R1G1", "ABC (12)"}));
  EXPECT_EQ(rows[1].Cells.front(), "R1G3");
  // The colouring goes on with the next written row.
  EXPECT_EQ(rows[0].Class, "oddrow");
  EXPECT_EQ(rows[1].Class, "evenrow");
  EXPECT_EQ(rows[59].Cells, QStringList({"R5G1", "T21"}));
  EXPECT_EQ(rows[60].Cells, QStringList({"R5G2", "T41"}));
  EXPECT_EQ(rows[61].Cells, QStringList({"R6G1", "T21"}));
  // A missing pick (the first game of round 2) is an empty cell.
  EXPECT_EQ(rows[31].Cells.back(), "&nbsp;");
}

TEST_F(PlayerSummaryTest, TheTieRowNeedsTiesBrokenAndItsFlag) {
  const int player = AddPlayer("Ann");
  pool().Players.PlayersTieBreaker[player] = 141;
  const struct Case {
    const char* name;
    int breakTies;
    int flag;
    bool shown;
  } kCases[] = {
      {"ties broken, flag on", 0, -1, true},
      {"ties broken, flag off", 0, 0, false},
      {"ties not broken", 1, 1, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    pool().Setup.SetInt(u"BreakTies", c.breakTies);
    pool().Report.SetInt(u"Report99Columns", c.flag, 64);
    Run();
    const std::vector<Row> rows = Rows(Page("playersummary.html"));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().Cells == QStringList({"Tie", "141"}), c.shown);
  }
}

TEST_F(PlayerSummaryTest, PaperRowsBreakThePageExceptTheTieRow) {
  AddPlayer("Ann");
  AddPlayer("Bob");
  pool().Setup.SetInt(u"BreakTies", 0);
  pool().Report.SetInt(u"Report99Columns", 1, 64);
  core::AppSettings().SetValue("Report Default", "3");
  // Rows are 1.1 lines high and a line apart; a row breaks the page when the next line
  // would pass the body's bottom.
  const struct Case {
    const char* name;
    double bodyLines;           // the body's height in lines
    const char* beforeBreak;    // the last row of the first page; "" no break
    const char* tieCell;        // the tie row's label cell
  } kCases[] = {
      {"a game row breaks", 62 - 0.01, "PrintTextCell \"R5G1\" 500 15400 800 264", "PrintTextCell \"Tie\" 500 1480 800 264"},
      {"the tie row never breaks", 64.5, "", "PrintTextCell \"Tie\" 500 16120 800 264"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    reports::PaperRecorder paper;
    paper.HeaderBottom = 1000;
    paper.BodyBottom = 1000 + c.bodyLines * reports::PaperRecorder::kLine;
    reports::InstallPaperEngine(&paper);
    run().PlayerSummaryLeftX = 500;
    run().PlayerSummaryLabelWidth = 800;
    run().PlayerSummaryColumnWidth = 400;
    Run();
    QStringList calls;  // the page frame and the label cells
    for (const QString& call : paper.Calls()) {
      if (call.startsWith("WritePaper") || call.startsWith("PrintTextCell \"R") || call.startsWith("PrintTextCell \"Tie")) {
        calls << call;
      }
    }
    const qsizetype footer = calls.indexOf("WritePaperFooter PX");
    ASSERT_GT(footer, 0);
    if (*c.beforeBreak) {
      EXPECT_TRUE(calls[footer - 1].startsWith(QLatin1String(c.beforeBreak))) << qPrintable(calls[footer - 1]);
      EXPECT_EQ(calls[footer + 1], "WritePaperHeader PX");
      EXPECT_TRUE(calls[footer + 2].startsWith("PrintTextCell \"R5G2\" 500 1000 ")) << qPrintable(calls[footer + 2]);
      EXPECT_EQ(calls.count("WritePaperHeader PX"), 2);
    } else {
      EXPECT_EQ(calls.count("WritePaperHeader PX"), 1);
    }
    EXPECT_EQ(calls.last(), "WritePaperFooter PX");
    EXPECT_TRUE(calls[calls.size() - 2].startsWith(QLatin1String(c.tieCell))) << qPrintable(calls[calls.size() - 2]);
    reports::InstallPaperEngine(nullptr);
  }
}

TEST_F(PlayerSummaryTest, ANotReadyReportIsItsTextAlone) {
  AddPlayer("Ann");
  pool().Report.SetText(u"NotReadyText", "Check back soon");
  run().ReportNotReady = true;
  Run();
  const QString html = Page("playersummary.html");
  EXPECT_TRUE(html.contains("Check back soon"));
  EXPECT_FALSE(html.contains("R1G1"));
  EXPECT_EQ(testsupport::TagBalanceProblem(html), "");
}

class SurvivorSummaryTest : public PlayerSummaryTest {
 protected:
  void SetUp() override {
    PlayerSummaryTest::SetUp();
    pool().Setup.SetText(u"SurvivorPool", "Y");
    pool().Setup.SetText(u"SeasonLabel", "Week");
    pool().Setup.SetInt(u"SeasonTimes", 17);
    pool().Setup.SetInt(u"SeasonCounter", 4);  // week 5 is current
    pool().Setup.SetInt(u"SurvivorEliminationAfter", 2);
    pool().Report.SetText(u"Report12Break", "Y");
    pool().Report.SetInt(u"Report12BreakCount", 3);
    pool().Pairings.SetWinner(1, 0);  // T01 beat T02
    pool().Pairings.SetWinner(2, 2);  // T03 beat T04
    // Name, misses before, out at, week 5's pick (game, code; none: 0), stored weeks.
    const struct {
      const char* id;
      int misses;
      int outAt;
      int game;
      int code;
    } kPlayers[] = {
        {"Dee", 1, 100, 0, 0},  // no pick yet
        {"Bob", 2, 3, 0, 0},    // out since week 3
        {"Cal", 0, 100, 1, 0},  // T01 won
        {"Ann", 1, 100, 2, 3},  // T04 lost: out now
        {"Eve", 0, 100, 3, 4},  // T05 not played
    };
    for (const auto& p : kPlayers) {
      const int row = AddPlayer(QString::fromLatin1(p.id));
      pool().Players.PlayersSurvivorMisses[row] = static_cast<qint16>(p.misses);
      pool().Players.PlayersSurvivorOutAt[row] = static_cast<qint16>(p.outAt);
      if (p.game) pool().Players.PlayersPicks(row, p.game) = static_cast<qint16>(p.code);
      for (int week = 1; week <= 4; ++week) {
        pool::SetSurvivorPick(pool(), "ARRAY", week, QStringLiteral("T%1").arg(10 + week + 4 * row), row);
        pool::SetSurvivorWinLoss(pool(), "ARRAY", week, week == 2 && p.misses > 0 ? "L" : "W", row);
      }
    }
  }
};

TEST_F(SurvivorSummaryTest, OnePageOfPeriodsWithThePlayersByWeekSurvivedAndMisses) {
  pool().Report.SetText(u"Strikeout", "Y");
  Run();
  EXPECT_FALSE(PageExists("playersummary2.html"));
  const QString html = Page("playersummary.html");
  EXPECT_EQ(testsupport::TagBalanceProblem(html), "");
  EXPECT_TRUE(html.contains("<th width=\"3%\">Week</th>"));
  EXPECT_EQ(HeadingCount(html), 18);
  const std::vector<Row> rows = Rows(html);
  ASSERT_EQ(rows.size(), 5u);
  // Still in first (Cal, Dee, Eve by name), then out in week 5 (Ann), then week 3 (Bob);
  // then by misses, fewest first: Eve moves above Dee.
  QStringList labels;
  for (const Row& row : rows) labels << row.Cells.front();
  EXPECT_EQ(labels, QStringList({"Cal", "Eve", "Dee", "<STRIKE>Ann</STRIKE>", "<STRIKE>Bob</STRIKE>"}));
  for (const Row& row : rows) EXPECT_EQ(row.Cells.size(), 18);
  // Week 5 comes from the survivor pick table; Dee (player 1) lost week 2; the weeks after
  // the current one are empty.
  const struct Cell {
    int row;
    int week;
    const char* text;
    const char* cls;
  } kCells[] = {
      {0, 5, "T01", "oddcorrectpick"},  {3, 5, "<STRIKE>T04</STRIKE>", "evenwrongpick"},
      {1, 5, "T05", "evennotplayed"},   {2, 5, "&nbsp;", "oddrow"},
      {2, 1, "T15", "oddcorrectpick"},  {2, 2, "<STRIKE>T16</STRIKE>", "oddwrongpick"},
      {2, 17, "&nbsp;", "oddrow"},
  };
  for (const Cell& c : kCells) {
    SCOPED_TRACE(QStringLiteral("row %1 week %2").arg(c.row).arg(c.week).toStdString());
    EXPECT_EQ(rows[c.row].Cells[c.week], c.text);
    EXPECT_EQ(rows[c.row].Classes[c.week - 1], c.cls);
  }
}

TEST_F(SurvivorSummaryTest, LostPicksAreStruckOnlyWithStrikeout) {
  pool().Report.SetText(u"Strikeout", "N");
  Run();
  const std::vector<Row> rows = Rows(Page("playersummary.html"));
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[3].Cells[0], "<STRIKE>Ann</STRIKE>");
  EXPECT_EQ(rows[3].Cells[5], "T04");
  EXPECT_EQ(rows[2].Cells[2], "T16");
  EXPECT_EQ(rows[2].Classes[1], "oddwrongpick");
}

TEST_F(SurvivorSummaryTest, APoolWithoutShortNamesWritesNothing) {
  for (int slot = 1; slot <= 64; ++slot) pool().Pairings.SetShortName(slot, QString());
  run().ReportCode = "PX";
  reports::RunReport();
  EXPECT_EQ(core::state().AbortRequested, "Y");
  EXPECT_FALSE(PageExists("playersummary.html"));
}

TEST_F(SurvivorSummaryTest, PeriodCaptionsExportTheirPicks) {
  const QString xml = ExportOf("X", {"Player", "Week 3", "Week 5"});
  // Records in player-number order; week 5 from the survivor pick table.
  EXPECT_TRUE(xml.startsWith("<PLAYER>\r\n<PLAYERID>Dee</PLAYERID><WEEK_3_PICK>T17</WEEK_3_PICK><WEEK_5_PICK></WEEK_5_PICK>\r\n</PLAYER>\r\n<PLAYER>\r\n<PLAYERID>Bob</PLAYERID>"))
      << qPrintable(xml);
  EXPECT_TRUE(xml.contains("<PLAYERID>Cal</PLAYERID><WEEK_3_PICK>T25</WEEK_3_PICK><WEEK_5_PICK>T01</WEEK_5_PICK>"));
}

TEST(PlayerSummaryTags, ByBracketSize) {
  const struct Case {
    int size;
    int game;
    const char* tag;
  } kCases[] = {
      {64, 33, "REGION1_ROUND2_GAME1_PICK"},   {64, 57, "REGION1_ROUND4_GAME1_PICK"},
      {64, 61, "REGION1_REGION2_PICK"},        {64, 62, "REGION3_REGION4_PICK"},
      {64, 63, "ROUND6_PICK"},                 {64, 8, "REGION1_ROUND1_GAME8_PICK"},
      {32, 33, "REGION1_ROUND1_GAME1_PICK"},   {32, 49, "REGION1_ROUND2_GAME1_PICK"},
      {32, 61, "REGION1_REGION2_ROUND4_PICK"}, {32, 63, "ROUND5_PICK"},
      {16, 50, "REGION1_ROUND1_GAME2_PICK"},   {16, 57, "REGION1_ROUND2_GAME1_PICK"},
      {4, 62, "REGION3_REGION4_ROUND1_PICK"},  {2, 63, "ROUND1_PICK"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(QStringLiteral("%1 teams, game %2").arg(c.size).arg(c.game).toStdString());
    EXPECT_EQ(reports::PlayerSummaryGameTag(c.size, c.game), QString::fromLatin1(c.tag));
  }
}

TEST_F(PlayerSummaryTest, ExportRecordsComeInPlayerNumberOrderOverThePages) {
  pool().Report.SetText(u"Report12Break", "Y");
  pool().Report.SetInt(u"Report12BreakCount", 2);
  const int zed = AddPlayer("Zed");
  const int amy = AddPlayer("Amy");
  const int kim = AddPlayer("Kim");
  pool().Players.PlayersPicks(zed, 1) = 16;  // no pick
  pool().Players.PlayersPicks(amy, 1) = 17;  // a tie pick
  pool().Players.PlayersPicks(kim, 1) = 1;   // T02
  pool().Players.PlayersPicks(kim, 59) = 5;  // T38
  pool().Players.PlayersPicks(kim, 62) = 0;  // game 59's team
  pool().Players.PlayersPicks(kim, 63) = 1;  // semifinal 2's team
  pool().Players.PlayersTieBreaker[kim] = 150;
  for (const char16_t* member : {u"TieBreak1", u"TieBreak2", u"TieBreak3"}) pool().Setup.SetInt(member, 0);
  const QString final = reports::BracketGameCaption(64, 63);
  ASSERT_EQ(final, "Result63");
  const QString text = ExportOf("D", {"Player", "Team01/Team02", "Result63", "Nonsense", "Tie Breaker"});
  EXPECT_EQ(text, "\"Zed\",\"\",\"\",,0\r\n\"Amy\",\"Tie\",\"\",,0\r\n\"Kim\",\"T02\",\"T38\",,0\r\n");
  pool().Setup.SetInt(u"TieBreak1", 1);
  const QString xml = ExportOf("X", {"Player", "Result63", "Tie Breaker"});
  EXPECT_TRUE(xml.contains("<PLAYER>\r\n<PLAYERID>Kim</PLAYERID><ROUND6_PICK>T38</ROUND6_PICK><TIE_BREAKER>150</TIE_BREAKER>\r\n</PLAYER>"))
      << qPrintable(xml);
}

TEST_F(PlayerSummaryTest, ARunLeavesThePoolAsItWas) {
  AddPlayers(5, 11);
  const QByteArray before = testsupport::PoolHash(pool());
  Run();
  ExportOf("X", {"Player", "Tie Breaker"});
  EXPECT_EQ(testsupport::PoolHash(pool()), before);
}

}  // namespace
