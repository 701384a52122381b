// The standings window over the last calculation's table, and the player summary it opens.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "core/forms/formhelpers.h"
#include "core/services.h"
#include "ui/entry/PlyrSumm.h"
#include "ui/entry/Standings.h"
#include "ui/entry/tests/entryfixture.h"

namespace entrytest {
namespace {

using testsupport::ControlAs;

// Fills the scoring table by hand instead of running a calculation, then opens the windows over it
// and reads their models, labels and buttons. The table in the scoring state is what joins the
// parts: FillTable writes it, SetRoundPicks refines one row, and the windows show it. Its element
// 0 is a blank, so table row n is list row n - 1. A test that reshapes the pool does so before
// FillTable, which also adds the players, and opens the window last.
class StandingsTest : public EntryWindowTest {
 protected:
  // Three players: Ann leads with 40 of 90, Bob (with an ampersand) has 30 of 100, Cy 0 of 0.
  void FillTable(const QString& kind) {
    scoring::State& s = scoring::state();
    s.StandingsKind = kind;
    // Throws away earlier rows and leaves the blank element 0, so Ann becomes row 1, Bob row 2 and
    // Cy row 3.
    s.StandingsTable.assign(1, {});
    const struct {
      const char* place;
      const char* id;
      qint32 total;
      qint32 possible;
      float pct;
    } kRows[] = {{" 1    ", "Ann", 40, 90, 1.0F}, {" 2    ", "Bob & Co", 30, 100, 0.734F}, {" 3    ", "Cy", 0, 0, 0}};
    for (const auto& r : kRows) {
      scoring::StandingsRow row;
      row.StandingsPlace = QLatin1String(r.place);
      // Padded to 50 characters as a fixed-width field; the windows are expected to show the name
      // without the padding.
      row.StandingsPlayerID = QString::fromLatin1(r.id).leftJustified(50);
      // Projected rows are stored with the two totals exchanged.
      const bool projected = kind == QLatin1String("P");
      // For kind P Bob is stored with total 100 and possible 30, the reverse of his 30 of 100; a
      // window has to swap them back under its captions.
      row.StandingsTotalPoints = projected ? r.possible : r.total;
      row.StandingsPossiblePoints[scoring::POSSIBLE_TOTAL] = projected ? r.total : r.possible;
      row.StandingsPickPercentage = r.pct;
      row.StandingsChampion = QStringLiteral("Team01");
      // Ten characters wide with the padding; the list is expected to show just "7-3".
      row.StandingsWinLoss = QStringLiteral("7-3       ");
      s.StandingsTable.push_back(row);
      // The pool gets a player for each row, under the unpadded ID and without picks.
      testsupport::AddLookPlayer(P(), QLatin1String(r.id), testsupport::NoPick);
    }
  }
  static QTreeView* List(QWidget* window) { return ControlAs<QTreeView>(window, QStringLiteral("Standings_List")); }
  // Walks all columns of the model, so comparing the result also catches a column too many or too
  // few.
  static QStringList Headers(QWidget* window) {
    QStringList out;
    QAbstractItemModel* m = List(window)->model();
    for (int c = 0; c < m->columnCount(); ++c) out << m->headerData(c, Qt::Horizontal).toString();
    return out;
  }
  // The row counts from 0 as the list does: row 1 is Bob, who is row 2 of the table.
  static QStringList Row(QWidget* window, int row) {
    QStringList out;
    QAbstractItemModel* m = List(window)->model();
    for (int c = 0; c < m->columnCount(); ++c) out << m->index(row, c).data().toString();
    return out;
  }
};

TEST_F(StandingsTest, PickPercentagesReadAsWholePerCentsInFourCharacters) {
  const struct {
    float fraction;
    const char* text;
  } kCases[] = {{1.0F, "100%"}, {0.734F, " 73%"}, {0.05F, "  5%"}, {0.0F, "  0%"}, {0.996F, "100%"}};
  // The fraction is rounded, not cut: 0.996 is 99.6 per cent and reads "100%", while 0.734 reads "
  // 73%". Leading blanks keep each text at four characters.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ui_entry::StandingsPickPercentText(c.fraction), QLatin1String(c.text));
  }
}

TEST_F(StandingsTest, EachKindHasItsCaptionHelpAndColumns) {
  struct Case {
    const char* kind;
    const char* format;
    const char* caption;
    QStringList headers;
    QStringList firstRow;
    // Whether the Summary button is offered; season standings have none.
    bool summary;
    // Expected width of column 1, the Player ID; the H format has the wider one.
    int nameTwips;
    int help;
  };
  // C and P show the same columns with the two points columns exchanged. S leaves out the possible
  // points, and format H puts the win-loss record where the predicted champion stood.
  const Case kCases[] = {
      {"C", "B", "Current Standings",
       {"Place", "Player ID", "Total Pts", "Possible Pts", "Pick Pct.", "Predicted Champion"},
       {" 1    ", "Ann", "   40", "   90", "100%", "Team01"}, true, 2400, 122},
      {"P", "B", "Projected Standings",
       {"Place", "Player ID", "Possible Pts", "Total Pts", "Pick Pct.", "Predicted Champion"},
       {" 1    ", "Ann", "   90", "   40", "100%", "Team01"}, true, 2400, 127},
      {"S", "B", "Season Standings", {"Place", "Player ID", "Total Pts", "Pick Pct.", "Predicted Champion"},
       {" 1    ", "Ann", "   40", "100%", "Team01"}, false, 2400, 309},
      {"C", "H", "Current Standings", {"Place", "Player ID", "Total Pts", "Possible Pts", "Pick Pct.", "W-L"},
       {" 1    ", "Ann", "   40", "   90", "100%", "7-3"}, true, 3000, 122},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.kind) + c.format);
    // Comes before FillTable so that the players are added to the pool in its new shape.
    testsupport::ShapeLookPool(P(), 64, c.format);
    FillTable(QLatin1String(c.kind));
    ui_entry::Standings window;
    EXPECT_EQ(window.windowTitle(), QLatin1String(c.caption));
    EXPECT_EQ(core_forms::WindowHelpTopic(&window), c.help);
    EXPECT_EQ(Headers(&window), c.headers);
    EXPECT_EQ(Row(&window, 0), c.firstRow);
    // The ampersand must come through as typed, neither doubled nor taken as a shortcut mark.
    EXPECT_EQ(Row(&window, 1)[1], QStringLiteral("Bob & Co"));
    EXPECT_EQ(window.Model()->WidthTwips(1), c.nameTwips);
    // Three, although the table has four elements: the blank element 0 must not be listed.
    EXPECT_EQ(List(&window)->model()->rowCount(), 3);
    // The window is never shown here, so isVisible would be false in every case; isVisibleTo tells
    // whether the button would appear with its window.
    EXPECT_EQ(ControlAs<QPushButton>(&window, QStringLiteral("BUT_Summary"))->isVisibleTo(&window), c.summary);
    window.resize(window.sizeHint());
    testsupport::Screenshot(&window, QStringLiteral("standings_%1%2").arg(QLatin1String(c.kind), QLatin1String(c.format)));
  }
}

TEST_F(StandingsTest, SummaryWaitsForAClickAndSeasonStandingsOpenNoSummary) {
  FillTable(QStringLiteral("C"));
  ui_entry::Standings window;
  auto* summary = ControlAs<QPushButton>(&window, QStringLiteral("BUT_Summary"));
  // The first row is current from the start, yet the button stays disabled: a current row alone
  // does not count as a choice.
  EXPECT_EQ(List(&window)->currentIndex().row(), 0);
  EXPECT_FALSE(summary->isEnabled());
  List(&window)->setCurrentIndex(List(&window)->model()->index(1, 0));
  // Setting the current index sends no click, so the handler is called directly.
  window.Standings_List_Click();
  EXPECT_TRUE(summary->isEnabled());
  bool opened = false;
  // Set up before the double click, because the summary is handled while that call is still
  // running.
  OnModal<ui_entry::PlyrSumm>([](ui_entry::PlyrSumm* s) {
    EXPECT_EQ(ControlAs<QLabel>(s, QStringLiteral("PlayerID"))->text(), QStringLiteral("Bob & Co"));
  }, &opened);
  window.Standings_List_DblClick();
  EXPECT_TRUE(opened);
  // List row 1 plus one for the blank element 0 gives table row 2, which is Bob.
  EXPECT_EQ(ui_entry::state().PlayerSummaryRow, 2);

  testsupport::ShapeLookPool(P());
  FillTable(QStringLiteral("S"));
  ui_entry::Standings season;
  // Still true from the first window, so it must be cleared for the last check to mean anything.
  opened = false;
  OnModal<ui_entry::PlyrSumm>([](ui_entry::PlyrSumm*) {}, &opened);
  season.Standings_List_DblClick();
  // Lets queued events run, so that a summary opened with a delay would be noticed too.
  QApplication::processEvents();
  EXPECT_FALSE(opened);
}

TEST_F(StandingsTest, PrintClosesTheWindowThenRunsTheStandingsReport) {
  FillTable(QStringLiteral("P"));
  QStringList reports;
  bool windowGone = false;
  // Looks at the modal state at the moment the report starts, which proves the order: the window
  // must be closed by then. The kind is appended to the code, so "ST" for projected standings is
  // noted as "STP".
  core::services().RunReport = [&](const QString& code) {
    windowGone = QApplication::activeModalWidget() == nullptr;
    reports << code + scoring::state().StandingsKind;
  };
  bool opened = false;
  OnModal<ui_entry::Standings>([](ui_entry::Standings* s) { testsupport::Click(s, QStringLiteral("Print_Standings")); }, &opened);
  ui_entry::ShowStandingsWindow();
  EXPECT_TRUE(opened);
  EXPECT_EQ(reports, QStringList{"STP"});
  EXPECT_TRUE(windowGone);

  // Ok runs no report.
  OnModal<ui_entry::Standings>([](ui_entry::Standings* s) { testsupport::Click(s, QStringLiteral("BUT_Ok")); }, &opened);
  ui_entry::ShowStandingsWindow();
  // The count stays at the one report from the first opening.
  EXPECT_EQ(reports.size(), 1);
}

// Adds readers for the summary's labels and a way to set one row's round counts; the table itself
// still comes from FillTable.
class PlayerSummaryTest : public StandingsTest {
 protected:
  static QString Label(QWidget* w, const char* name) { return ControlAs<QLabel>(w, QString::fromLatin1(name))->text(); }
  // Asks for visibility relative to the window, as these summaries are built but not shown.
  static bool Shown(QWidget* w, const char* name) { return ControlAs<QLabel>(w, QString::fromLatin1(name))->isVisibleTo(w); }
  // The shown lines of "Teams Picked Correctly" as "caption value".
  static QStringList CountLines(QWidget* w) {
    QStringList out;
    // Captions and values are paired by position, so the two arrays must keep the same order:
    // Lab_R2 belongs to LAB_16.
    const char* const labels[6] = {"Lab_R1", "Lab_R2", "Lab_R3", "Lab_R4", "Lab_R5", "Lab_R6"};
    const char* const values[6] = {"LAB_32", "LAB_16", "LAB_8", "LAB_4", "LAB_2", "LAB_1"};
    for (int k = 0; k < 6; ++k) {
      // Hidden lines are left out, so "Final 32:" and "20" become "Final 32: 20" only where the
      // window shows that line.
      if (Shown(w, labels[k])) out << Label(w, labels[k]) + QLatin1Char(' ') + Label(w, values[k]);
    }
    return out;
  }
  // The row is a table index, 1 for Ann. Call it after FillTable, which rebuilds the table and
  // would discard the values.
  void SetRoundPicks(int row, std::array<qint16, 6> rounds, qint16 champion) {
    scoring::StandingsRow& r = scoring::state().StandingsTable[static_cast<size_t>(row)];
    r.StandingsRoundPicks = rounds;
    r.StandingsChampionStatus = champion;
  }
};

TEST_F(PlayerSummaryTest, TeamsPickedCorrectlyFollowTheFirstBracketSize) {
  struct Case {
    int teams;
    qint16 champion;
    QStringList lines;
  };
  const Case kCases[] = {
      {64, 1, {"Final 32: 20", "Final 16: 9", "Final 8: 4", "Final 4: 2", "Final 2: 1", "Picked Champion: YES"}},
      {16, 0, {"Final 8: 4", "Final 4: 2", "Final 2: 1", "Picked Champion: No"}},
      {2, 2, {"Picked Champion: ??"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.teams);
    testsupport::ShapeLookPool(P());
    // Changes only the team count that the summary goes by; the rest of the pool keeps its default
    // shape.
    P().Setup.SetInt(u"InitialNumberOfTeams", c.teams);
    FillTable(QStringLiteral("C"));
    SetRoundPicks(1, {0, 20, 9, 4, 2, 1}, c.champion);
    ui_entry::PlyrSumm summary(1);
    EXPECT_EQ(CountLines(&summary), c.lines);
    if (c.teams == 64) testsupport::Screenshot(&summary, QStringLiteral("player_summary"));
  }
}

TEST_F(PlayerSummaryTest, AHeadToHeadPoolShowsOneCountOfItsFirstRound) {
  testsupport::ShapeLookPool(P(), 32, "H");
  FillTable(QStringLiteral("C"));
  SetRoundPicks(1, {0, 20, 9, 4, 2, 1}, 2);
  ui_entry::PlyrSumm summary(1);
  // The first round of 32 teams leaves 16, so the third count, 9, is the one shown, under a
  // caption of its own.
  EXPECT_EQ(CountLines(&summary), QStringList{"Correct Picks: 9"});
  EXPECT_EQ(Label(&summary, "PredictedChamp"), QString());
}

TEST_F(PlayerSummaryTest, ProjectedPointsAreShownTheRightWayRound) {
  // This rule and the confidence scoring below make the tie-breaker and confidence lines appear;
  // without them they are hidden.
  P().Setup.SetInt(u"TieBreak1", 1);
  P().Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  FillTable(QStringLiteral("P"));
  // Element 2 is Bob, the same row the summary is opened with.
  scoring::state().StandingsTable[2].StandingsTieBreakerGuess = 141;
  ui_entry::PlyrSumm summary(2);
  EXPECT_EQ(Label(&summary, "PlayerID"), QStringLiteral("Bob & Co"));
  EXPECT_EQ(Label(&summary, "PlayerIDLAB"), QStringLiteral("Player ID"));
  // Stored as total 100 and possible 30 for kind P, and shown exchanged. The percentage below has
  // no leading blank, unlike in the list.
  EXPECT_EQ(Label(&summary, "TotalPoints"), QStringLiteral("30"));
  EXPECT_EQ(Label(&summary, "PossiblePoints"), QStringLiteral("100"));
  EXPECT_EQ(Label(&summary, "LAB_Pick_Percent"), QStringLiteral("73%"));
  EXPECT_EQ(Label(&summary, "PredictedChamp"), QStringLiteral("Team01"));
  EXPECT_EQ(Label(&summary, "TieBreaker"), QStringLiteral("141"));
  for (const char* name : {"TieBreaker", "LAB_TieBreaker", "ConfidencePoints", "LAB_PConfidence"}) {
    EXPECT_TRUE(Shown(&summary, name)) << name;
  }
}

// Neither rule is set here, so captions and values must be hidden together; a caption left alone
// would fail by name.
TEST_F(PlayerSummaryTest, LinesWithoutTheirRuleAreHidden) {
  FillTable(QStringLiteral("C"));
  ui_entry::PlyrSumm summary(1);
  for (const char* name : {"TieBreaker", "LAB_TieBreaker", "LAB_Confidence", "ConfidencePoints", "LAB_PConfidence",
                           "PConfidencePoints"}) {
    EXPECT_FALSE(Shown(&summary, name)) << name;
  }
}

}  // namespace
}  // namespace entrytest
