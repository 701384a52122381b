// pooltool report and play: a report run of a pool in memory, answered from the command
// line, and random results played into a pool.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "bracket/geometry.h"
#include "bracket/results.h"
#include "pool/poolfile.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using ToolOutcome = tooltest::ToolRun;

// Gives each test a temporary directory holding pool.bk, made by the tool's own new and
// add-players commands with three players. Tests rely on that count: player 9 is out of range, and
// the champion counts add up to three. The out member is just a path; nothing in the fixture
// creates the folder.
class ReportToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool = dir.file(QStringLiteral("pool.bk"));
    out = dir.file(QStringLiteral("out"));
    // A fatal assertion in SetUp makes gtest skip the test body, so no test goes on with a pool
    // that was not made.
    ASSERT_TRUE(tooltest::SharedPoolsFrom("report tool", {{"new", "pool.bk"}, {"add-players", "pool.bk", "3"}},
                                          {"pool.bk"}, dir.path()));
  }
  pool::PoolImage Read() const { return Read(pool); }
  // Uses EXPECT because ASSERT needs a function returning void. A failed open or parse therefore
  // marks the test failed but still returns the image, and the caller carries on with whatever it
  // holds.
  static pool::PoolImage Read(const QString& path) {
    pool::PoolImage image;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pool::ReadPoolImage(file, image).ok());
    return image;
  }

  testsupport::TempDir dir;
  QString pool;
  QString out;
};

TEST_F(ReportToolTest, PlayerScenariosBeforeRoundTwoAreRefused) {
  // Stops after round 1, so round 2 is still open when the report is asked for.
  ASSERT_EQ(Pooltool({"play", pool, "--through-round", "1", "--seed", "3"}).exitCode, 0);
  // Taken after play, which changes the pool itself, so the comparison below covers the report
  // runs alone.
  const QByteArray before = testsupport::ReadBytes(pool);
  // The report's default title names it too.
  const std::vector<ToolOutcome> runs =
      tooltest::PooltoolAll(testsupport::PoolToolPath(), {{"report", pool, "BF", "-o", out},
                                                          {"report", pool, "player scenarios", "-o", out}});
  const ToolOutcome& run = runs[0];
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err.trimmed(),
            QStringLiteral("The Player Scenarios report is only available after Round 2 has been completed."));
  // The refusal goes to the error stream; nothing may reach standard output.
  EXPECT_EQ(run.out, QString());
  EXPECT_EQ(testsupport::ReadBytes(pool), before);
  EXPECT_EQ(runs[1].err, run.err);
}

// The PDF output writes the file it names, through the program's page engine.
TEST_F(ReportToolTest, PdfOutputWritesThePdfItNames) {
  const ToolOutcome run = Pooltool({"report", pool, "PL", "-o", out, "--mode", "pdf"});
  ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  // The run's last line names the file; the page engine says before it that it opened it.
  const QString last = run.out.trimmed().section(QLatin1Char('\n'), -1);
  ASSERT_TRUE(last.startsWith(QStringLiteral("pdf "))) << qPrintable(run.out);
  // Drops the four characters of "pdf " and keeps the path. The startsWith assertion above must
  // come first, or this would cut into some other line.
  const QString pdf = last.mid(4);
  EXPECT_TRUE(run.out.contains(QStringLiteral("open PDF ") + pdf)) << qPrintable(run.out);
  // The tool prints an absolute path, so the folder is made absolute before the two are compared.
  EXPECT_TRUE(pdf.startsWith(QDir(out).absolutePath()));
  EXPECT_TRUE(testsupport::ReadBytes(pdf).startsWith("%PDF"));
}

// A PDF says it was made at the run's --now, as the pages do, from the report run and from
// the menu's run alike.
TEST_F(ReportToolTest, APdfIsDatedAtTheRunsNow) {
  const QString now = QStringLiteral("3/20/2013 9:30:00 PM");
  // The expected date is in UTC, as its closing Z says, while --now is read as local time. The
  // test converts 21:30 on the machine it runs on: five hours behind UTC, this becomes
  // D:20130321023000Z, already the next day.
  const QByteArray created =
      "/CreationDate (D:" +
      QDateTime(QDate(2013, 3, 20), QTime(21, 30)).toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
  const QString printed = dir.file(QStringLiteral("printed.pdf"));
  const struct {
    const char* name;
    QStringList args;
  } kRuns[] = {
      {"report", {"report", pool, "PL", "-o", out, "--mode", "pdf", "--now", now}},
      {"print", {"print", pool, "PL", "--pdf", printed, "--now", now}},
  };
  for (const auto& r : kRuns) {
    SCOPED_TRACE(r.name);
    const ToolOutcome run = Pooltool(r.args);
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QString last = run.out.trimmed().section(QLatin1Char('\n'), -1);
    // The report run chooses its own file name and prints it on its last line; the print run was
    // given its path by --pdf, so that path is used when no "pdf " line ends the output.
    const QString pdf = last.startsWith(QStringLiteral("pdf ")) ? last.mid(4) : printed;
    const QByteArray bytes = testsupport::ReadBytes(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF")) << qPrintable(run.out);
    // Searches the raw bytes, so it holds as long as the date is stored as plain text in the file.
    // On failure the message shows 40 bytes from the date entry.
    EXPECT_TRUE(bytes.contains(created)) << bytes.mid(bytes.indexOf("/CreationDate"), 40).toStdString();
  }
}

TEST_F(ReportToolTest, AReportWithoutAWriterIsNotPrintedAndThePoolStays) {
  const QByteArray before = testsupport::ReadBytes(pool);
  const QString log = dir.file(QStringLiteral("paper.log"));
  // The overrides here are all well formed, so the run gets past the command line and ends with 1,
  // not the 2 of a usage error. They also give the run changed values that must not find their way
  // into the pool file.
  const ToolOutcome run = Pooltool({"report", pool, "ZZ", "-o", out, "--mode", "print", "--paper-log", log,
                                    "--set", "Tourney_Name=Changed", "--set", "Report2Fields(23)=4",
                                    "--set-player", "2", "PlayerID=Zed", "--setting", "Player Scenario Warning=N",
                                    "--select", "1,3"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err.trimmed(), QStringLiteral("The report was not printed."));
  EXPECT_EQ(testsupport::ReadBytes(pool), before);
  const QStringList lines = QString::fromUtf8(testsupport::ReadBytes(log)).split('\n', Qt::SkipEmptyParts);
  // The whole log is compared: the paper document is started and then discarded, with no line for
  // a printed page between the two.
  EXPECT_EQ(lines, (QStringList{"StartPaperReport", "PaperDocument CLOSE discarded"}));
}

TEST_F(ReportToolTest, UsageErrorsExitWithTwo) {
  // Each entry has a fault of its own: a missing report or -o, an unknown mode, kind, member or
  // report name, a --set without "=", a player or selection outside the three players, or a round
  // past the sixth, which is the last in a 63-game bracket.
  const QStringList kCases[] = {
      {"report", pool},
      {"report", pool, "PL"},
      {"report", pool, "PL", "-o", out, "--mode", "fax"},
      {"report", pool, "PL", "-o", out, "--kind", "Z"},
      {"report", pool, "PL", "-o", out, "--set", "NoSuchMember=1"},
      {"report", pool, "PL", "-o", out, "--set", "novalue"},
      {"report", pool, "PL", "-o", out, "--set-player", "9", "PlayerID=X"},
      {"report", pool, "PL", "-o", out, "--select", "0"},
      {"report", pool, "PL", "-o", out, "--mode", "export"},
      {"report", pool, "no such report", "-o", out},
      {"play", pool, "--through-round", "7"},
  };
  // Each case is already a full argument list, so the callback hands it back unchanged.
  const std::vector<ToolOutcome> runs = tooltest::PooltoolEach(kCases, [](const QStringList& args) { return args; });
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(kCases[i].join(' ').toStdString());
    EXPECT_EQ(runs[i].exitCode, 2);
  }
}

TEST_F(ReportToolTest, PlayDecidesTheRoundsAskedForAndNamesBlankSlots) {
  pool::PoolImage image = Read();
  // Blanks one slot name so that play has something to fill in; slot 5 must come back as "Team 5".
  image.Pairings.SetSlotName(5, QString());
  QFile file(pool);
  // ReadWrite keeps the rest of the file. WriteOnly alone would truncate it, and just the pairings
  // block would be left.
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  // The pairings block is written back in place at byte 20000. This offset has to match the pool
  // file's layout, or the write would land on other data.
  ASSERT_TRUE(file.seek(20000));
  ASSERT_EQ(file.write(image.Pairings.Image()), image.Pairings.Image().size());
  // Closing flushes the buffered write, so the tool, which opens the file next, sees the blank
  // name.
  file.close();

  ASSERT_EQ(Pooltool({"play", pool, "--through-round", "2", "--seed", "9"}).exitCode, 0);
  // Read again, since the image in memory still holds the state before play.
  image = Read();
  EXPECT_EQ(image.Pairings.SlotName(5).trimmed(), QStringLiteral("Team 5"));
  for (int game = 1; game <= 63; ++game) {
    SCOPED_TRACE(game);
    const int code = image.Pairings.Winner(game);
    // Round 1 has 32 games and round 2 has 16, so games 1 to 48 must be decided and 49 to 63 must
    // still carry their not-played code.
    if (game <= 48) {
      EXPECT_NE(code, bracket::NotPlayedCode(game));
    } else {
      EXPECT_EQ(code, bracket::NotPlayedCode(game));
    }
  }
  // Each second-round winner won its first-round game.
  for (int game = 33; game <= 48; ++game) {
    const auto [upper, lower] = bracket::FeedingGames(game);
    const int code = image.Pairings.Winner(game);
    // A team keeps its code from round to round, so the winner here must equal the winner of one
    // of the two games that feed this one.
    EXPECT_TRUE(code == image.Pairings.Winner(upper) || code == image.Pairings.Winner(lower)) << game;
  }
}

TEST_F(ReportToolTest, AHeadToHeadPoolIsPlayedAndPickedInItsOwnGames) {
  const QString h2h = dir.file(QStringLiteral("h2h.bk"));
  ASSERT_EQ(Pooltool({"new", h2h, "--template", "401"}).exitCode, 0);
  // Read before players are added and games played, so it serves as the baseline for the games
  // that must stay untouched.
  const pool::PoolImage fresh = Read(h2h);
  ASSERT_EQ(Pooltool({"add-players", h2h, "12"}).exitCode, 0);
  ASSERT_EQ(Pooltool({"play", h2h, "--through-round", "1"}).exitCode, 0);
  const pool::PoolImage image = Read(h2h);
  ASSERT_EQ(image.Setup.BracketOrHeadToHead(), QStringLiteral("H"));
  // Both ends of the range are included, hence the + 1 in the count of 16 below.
  const auto [first, last] =
      bracket::HeadToHeadSummaryGames(image.Setup.NumberOfTeams(), image.Setup.NumberOfTeamsPlaying());
  ASSERT_EQ(last - first + 1, 16);
  ASSERT_EQ(image.Players.size(), 12);
  for (int game = 1; game <= 63; ++game) {
    SCOPED_TRACE(game);
    // The codes of the two teams meeting in this game; a winner or a pick is valid here when it
    // equals either one.
    const bracket::GameCodes codes = bracket::CodesOfGame(game, image.Pairings);
    const auto isTeamOfTheGame = [&](int code) { return code == codes.Upper || code == codes.Lower; };
    if (game >= first && game <= last) {
      // Each game of the week has a winner, and every player picked one of its two teams.
      EXPECT_TRUE(isTeamOfTheGame(image.Pairings.Winner(game))) << image.Pairings.Winner(game);
      for (const pool::PlayerRecord& player : image.Players) EXPECT_TRUE(isTeamOfTheGame(player.Pick(game)));
    } else {
      // The other games stay as the set-up left them, for the results and the players alike.
      EXPECT_EQ(image.Pairings.Winner(game), fresh.Pairings.Winner(game));
      for (const pool::PlayerRecord& player : image.Players) EXPECT_EQ(player.Pick(game), fresh.Setup.DefaultPick(game));
    }
  }

  // The played games count: every player has a record over the sixteen games.
  const ToolOutcome standings = Pooltool({"standings", h2h});
  ASSERT_EQ(standings.exitCode, 0) << qPrintable(standings.err);
  // One heading line and twelve players. The loop below skips the heading with mid(1).
  ASSERT_EQ(standings.lines.size(), 13);
  int points = 0;
  for (const QString& line : standings.lines.mid(1)) {
    SCOPED_TRACE(line.toStdString());
    const QStringList cells = line.split(QLatin1Char('|'));
    // The tenth column holds the record as won-lost: "10-6" splits into 10 and 6, which add up to
    // the 16 games played.
    const QStringList wonLost = cells[9].trimmed().split(QLatin1Char('-'));
    ASSERT_EQ(wonLost.size(), 2);
    EXPECT_EQ(wonLost[0].toInt() + wonLost[1].toInt(), 16);
    points += cells[6].trimmed().toInt();
  }
  // The records could add up to 16 with nobody scoring, so the points are checked on their own, as
  // a sum over all players because a single player may have none.
  EXPECT_GT(points, 0);
}

// The Report Package, from the report command and from its Reports menu item, is the package
// run: every page its index links to is written beside it.
TEST_F(ReportToolTest, TheReportPackageWritesEveryPageItsIndexLinksTo) {
  // Each into a folder of its own, side by side.
  const QString printed = dir.file(QStringLiteral("printed"));
  // The second run names a PDF inside its folder, and its pages are looked for beside that PDF.
  const QStringList kRuns[] = {
      {"report", pool, "RP", "-o", out},
      {"print", pool, "RP", "--pdf", printed + "/package.pdf"},
  };
  const std::vector<ToolOutcome> runs = tooltest::PooltoolEach(kRuns, [](const QStringList& args) { return args; });
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(kRuns[i][0].toStdString());
    const QDir folder(i == 0 ? out : printed);
    const ToolOutcome& run = runs[i];
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QString index = QString::fromLatin1(testsupport::ReadBytes(folder.filePath("reportpackage.html")));
    QStringList pages;
    // Matches plain page names of lower-case letters and digits, such as href="playerpicks2.html".
    // Links with a path, an anchor or a web address do not match and are not checked.
    static const QRegularExpression link(QStringLiteral("href=\"([a-z0-9]+\\.html)\""));
    for (auto m = link.globalMatch(index); m.hasNext();) pages << m.next().captured(1);
    // Without a minimum, an index with no links would pass the loop below without checking
    // anything.
    EXPECT_GE(pages.size(), 5) << qPrintable(index);
    for (const QString& page : pages) EXPECT_TRUE(QFile::exists(folder.filePath(page))) << qPrintable(page);
  }
}

}  // namespace

namespace {

TEST_F(ReportToolTest, TournamentScenariosRunOnlyBetweenTheRegionalFinalsAndTheFinal) {
  // Four rounds decide 32 + 16 + 8 + 4 = 60 games, which leaves the last three open. Round 3 is
  // too early, and after round 6 there is already a champion; both are refused with 1.
  const struct {
    int round;
    int exitCode;
  } kCases[] = {{3, 1}, {4, 0}, {6, 1}};
  // Each round's pool and report of its own, side by side.
  const auto poolOf = [&](const auto& c) { return dir.file(QStringLiteral("round%1.bk").arg(c.round)); };
  const auto outOf = [&](const auto& c) { return dir.file(QStringLiteral("out%1").arg(c.round)); };
  // Play writes to the pool it is given, so each case needs its own copy before the runs start
  // together.
  for (const auto& c : kCases) ASSERT_TRUE(QFile::copy(pool, poolOf(c)));
  for (const ToolOutcome& played : tooltest::PooltoolEach(kCases, [&](const auto& c) {
         return QStringList{"play", poolOf(c), "--through-round", QString::number(c.round), "--seed", "2"};
       })) {
    ASSERT_EQ(played.exitCode, 0) << qPrintable(played.err);
  }
  std::vector<QByteArray> before;
  // Read once the rounds are played, so any difference found later comes from the report run.
  for (const auto& c : kCases) before.push_back(testsupport::ReadBytes(poolOf(c)));
  const std::vector<ToolOutcome> runs =
      tooltest::PooltoolEach(kCases, [&](const auto& c) { return QStringList{"report", poolOf(c), "F4", "-o", outOf(c)}; });
  for (size_t i = 0; i < runs.size(); ++i) {
    const auto& c = kCases[i];
    SCOPED_TRACE(c.round);
    const ToolOutcome& run = runs[i];
    EXPECT_EQ(run.exitCode, c.exitCode) << qPrintable(run.err);
    // Holds for the run that succeeds as well as for the two refused ones.
    EXPECT_EQ(testsupport::ReadBytes(poolOf(c)), before[i]);
    if (c.exitCode == 0) {
      EXPECT_TRUE(QFile::exists(QDir(outOf(c)).filePath("tournamentscenarios8.html")));
    } else {
      EXPECT_TRUE(run.err.contains("pooltool: Tournament Scenarios need the four regional finals decided and no champion"))
          << qPrintable(run.err);
    }
  }
}

TEST_F(ReportToolTest, TheChampionsSummaryCountsThePicksFirst) {
  const ToolOutcome run = Pooltool({"report", pool, "SU", "-o", out});
  ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  QFile page(QDir(out).filePath("championssummary.html"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString text = QString::fromLatin1(page.readAll());
  // Three players, each with a champion: the counts add up to three.
  int total = 0;
  // Takes cells whose whole text is a number: align="center"> 2</td> gives 2, while a cell reading
  // "2 of 3" does not match. Any other all-digit cell with align as its last attribute would be
  // added to the total too.
  const QRegularExpression count("align=\"[A-Za-z]*\">\\s*(\\d+)</td>");
  for (const QRegularExpressionMatch& m : count.globalMatch(text)) total += m.captured(1).toInt();
  EXPECT_EQ(total, 3) << qPrintable(text);
}

}  // namespace
