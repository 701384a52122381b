// pooltool run as a developer runs it.
#include <gtest/gtest.h>

#include <QFile>

#include "pool/poolfile.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ToolRun;

// A command line the tool refuses: its exit code and a part of what it says why.
struct PooltoolRefusal {
  const char* name;
  QStringList args;
  int exitCode;
  // A part of the error output, matched anywhere in it.
  const char* err;
};

// Runs the refused command lines (each after the words in front) in one batch and checks
// each exit code and reason; gives the runs.
std::vector<ToolRun> ExpectRefused(const std::vector<PooltoolRefusal>& cases, const QStringList& front = {}) {
  // The words in front come before each case's own arguments, so a group of cases for one command
  // need not repeat its name.
  const std::vector<ToolRun> runs =
      tooltest::PooltoolEach(cases, [&](const PooltoolRefusal& c) { return front + c.args; });
  // Results come back in the order of the cases, so one index serves both.
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(runs[i].exitCode, cases[i].exitCode);
    EXPECT_TRUE(runs[i].err.contains(QLatin1String(cases[i].err))) << runs[i].err.toStdString();
  }
  return runs;
}

// Writes a small pool straight through the pool library, without the tool, so that the dumps can
// be checked against values known here. The image stays a member: a test can alter it and write a
// second file while office.bk keeps what SetUp stored.
class PooltoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image.Setup.SetText(u"Tourney_Name", QStringLiteral("2013 Tournament"));
    image.Setup.SetNumberOfTeams(64);
    image.Setup.SetInt(u"NumberOfTeamsPlaying", 64);
    image.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
    // A negative fraction, so that the dump has to show both the sign and the decimals of a
    // Double.
    image.Pairings.SetSpread(2, -3.5);
    image.Report.SetInt(u"MaxScenarios", 128);
    for (const char* name : {"Smith, Al", "Jones, Bo"}) {
      pool::PlayerRecord player;
      player.SetText(u"PlayerID", QLatin1String(name));
      image.Players.append(player);
    }
    // Index 1 is the second player, which the dump calls PlayerRecord 2, and game 63 is the member
    // it lists as Championship_Pick.
    image.Players[1].SetPick(63, 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(pool::WritePoolImage(file, image).ok());
  }
  testsupport::TempDir dir;
  // Depends on dir, which must stay declared before it.
  QString path = dir.file(QStringLiteral("office.bk"));
  pool::PoolImage image;
};

TEST_F(PooltoolTest, DumpsEveryRecordMemberByMember) {
  const ToolRun run = Pooltool({QStringLiteral("dump"), path});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The numbers in front are positions in the whole file, counted from 1. The fixed records take
  // 45000 bytes and each player 3000, so two players make 51000 and the second starts at 45001 +
  // 3000 = 48001. The column spacing is part of each expected line, so a change in the dump's
  // layout has to be made here too.
  const struct {
    const char* line;
  } kLines[] = {
      {"51000 bytes, 2 player(s), Integrity_Stamp 17174"},
      {"[SetupRecord] bytes 1..20000"},
      {"   368  Tourney_Name                              Text 30    \"2013 Tournament\""},
      {"    79  NumberOfTeams                             Integer    64"},
      {"[PairingsRecord] bytes 20001..30000"},
      {" 22559  Spreads(2)                                Double     -3.5"},
      {" 21665  PairingsShortName(0)                      Text 3     \"\""},
      {" 37510  MaxScenarios                              Long       128"},
      {"[PlayerRecord 2] bytes 48001..51000"},
      {" 48001  PlayerID                                  Text 50    \"Jones, Bo\""},
      {" 48275  Championship_Pick                         Integer    1"},
  };
  for (const auto& c : kLines) EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.line))) << c.line;
}

TEST_F(PooltoolTest, DumpsOneRecord) {
  const ToolRun run = Pooltool({QStringLiteral("dump"), path, QStringLiteral("--record"), QStringLiteral("player"),
                            QStringLiteral("1")});
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.contains(QStringLiteral("[PlayerRecord 1] bytes 45001..48000")));
  EXPECT_TRUE(run.out.contains(QStringLiteral("\"Smith, Al\"")));
  // The other records must be absent, or the option would merely have added a heading to a full
  // dump.
  EXPECT_FALSE(run.out.contains(QStringLiteral("[SetupRecord]")));
  EXPECT_FALSE(run.out.contains(QStringLiteral("Jones")));
}

TEST_F(PooltoolTest, SaysWhatIsWrong) {
  QFile shortFile(dir.file(QStringLiteral("short.bk")));
  ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
  // One byte less than the 45000 that the fixed records need.
  QByteArray shortBytes(44999, ' ');
  testsupport::PutInt16At(shortBytes, 72, 17174);  // a pool file, cut short
  shortFile.write(shortBytes);
  // Closing flushes the bytes, so the tool finds all 44999 of them.
  shortFile.close();
  // A file or record that cannot be had ends with 1 and names the reason; a command line that
  // makes no sense ends with 2 and shows the usage.
  ExpectRefused({
      {"no such player", {QStringLiteral("dump"), path, QStringLiteral("--record"), QStringLiteral("player"),
                          QStringLiteral("3")}, 1, "holds 2 player(s)"},
      {"no such file", {QStringLiteral("dump"), dir.file(QStringLiteral("none.bk"))}, 1, "cannot open"},
      {"no such record", {QStringLiteral("dump"), path, QStringLiteral("--record"), QStringLiteral("teams")}, 2, "usage:"},
      {"no such command", {QStringLiteral("drop")}, 2, "pooltool dump FILE"},
      {"a file cut short", {QStringLiteral("dump"), shortFile.fileName()}, 1, "Error: 62/Input past end of file"},
  });
}

// A batch gives each run what the run gives alone, in the runs' order, and refuses a list
// it cannot read.
TEST_F(PooltoolTest, ABatchGivesEachRunWhatItGivesAlone) {
  // Successes and failures are mixed, and no two runs are alike, so a result returned in the wrong
  // place would show up in the comparison.
  const QList<QStringList> runs = {
      {QStringLiteral("dump"), path, QStringLiteral("--record"), QStringLiteral("player"), QStringLiteral("2")},
      {QStringLiteral("dump"), dir.file(QStringLiteral("none.bk"))},
      {QStringLiteral("drop")},
      {QStringLiteral("standings"), path},
      {QStringLiteral("dump"), path},
  };
  const std::vector<ToolRun> batch = tooltest::PooltoolAll(testsupport::PoolToolPath(), runs, 2);
  ASSERT_EQ(batch.size(), static_cast<size_t>(runs.size()));
  for (qsizetype i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(runs[i].join(QLatin1Char(' ')).toStdString());
    // Each command is run again by itself, and exit code, output and error text must all agree
    // with its place in the batch.
    const ToolRun alone = Pooltool(runs[i]);
    EXPECT_EQ(batch[static_cast<size_t>(i)].exitCode, alone.exitCode);
    EXPECT_EQ(batch[static_cast<size_t>(i)].out, alone.out);
    EXPECT_EQ(batch[static_cast<size_t>(i)].err, alone.err);
  }
  // Equal results could also be equal failures, so the first run is checked for its real content
  // as well.
  EXPECT_EQ(batch[0].exitCode, 0);
  EXPECT_TRUE(batch[0].out.contains(QStringLiteral("\"Jones, Bo\"")));
  // More than a pipe holds: the batch reads while the run writes.
  EXPECT_GT(batch[4].out.size(), 65536);

  // Three lists that fail at different depths: text that is not JSON, an array whose first entry
  // is a string and not a list, and an array whose first run is sound but whose second is empty.
  testsupport::WriteBytes(dir.file(QStringLiteral("text.json")), "dump office.bk");
  testsupport::WriteBytes(dir.file(QStringLiteral("flat.json")), R"(["dump", "office.bk"])");
  testsupport::WriteBytes(dir.file(QStringLiteral("empty.json")), R"([["dump"], []])");
  // The job count is checked with the same file that holds an empty run, and the expected answer
  // is the usage error with exit code 2, not the complaint about run 2.
  const std::vector<ToolRun> refused = ExpectRefused(
      {
      {"no file", {}, 2, "batch needs a file of runs"},
      {"not JSON", {dir.file(QStringLiteral("text.json"))}, 1, "is not a JSON array of runs"},
      {"a run that is no list", {dir.file(QStringLiteral("flat.json"))}, 1, "run 1 of"},
      {"an empty run", {dir.file(QStringLiteral("empty.json"))}, 1, "run 2 of"},
      {"no jobs", {dir.file(QStringLiteral("empty.json")), QStringLiteral("--jobs"), QStringLiteral("0")}, 2,
       "--jobs takes a number from 1"},
      },
      {QStringLiteral("batch")});
  // A refused batch prints no output at all, not even where the first run of the list is well
  // formed.
  for (const ToolRun& run : refused) EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
}

// A damaged file is refused by dump and shot alike, before anything is sized from it: one
// whose length claims millions of players (sparse, so it takes no room) and one whose team
// counts no pool can have.
TEST_F(PooltoolTest, DamagedFilesAreRefusedWithTheReason) {
  const QString huge = dir.file(QStringLiteral("huge.bk"));
  // Starts from a sound file, so that its length is the only thing wrong with it.
  ASSERT_TRUE(QFile::copy(path, huge));
  // The count in the message follows from this size: (30,000,000,000 - 45,000) / 3,000 = 9,999,985
  // players.
  ASSERT_TRUE(QFile::resize(huge, Q_INT64_C(30000000000)));
  // Changes only the image in memory. SetUp has already written office.bk with 64 teams, and the
  // copy made from the image below is the one that carries the wrong count.
  image.Setup.SetNumberOfTeams(32767);
  const QString teams = dir.file(QStringLiteral("teams.bk"));
  {
    // The inner block closes the file and flushes it before the tool is started on it.
    QFile file(teams);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(pool::WritePoolImage(file, image).ok());
  }
  // A whole pool file but for its kind mark.
  const QString unmarked = dir.file(QStringLiteral("unmarked.bk"));
  QByteArray unmarkedBytes = testsupport::ReadBytes(path);
  // Overwrites the stamp and leaves the length and all other bytes alone, so the kind mark is the
  // only reason left to refuse the file.
  testsupport::PutInt16At(unmarkedBytes, 72, 0);
  testsupport::WriteBytes(unmarked, unmarkedBytes);
  const QString png = dir.file(QStringLiteral("shot.png"));
  const struct {
    const char* name;
    QString file;
    const char* err;
  } kCases[] = {
      {"past the player limit", huge, "Error: 321/Invalid file format: 9,999,985 player records, more than the 9,999 a pool can hold"},
      {"team counts", teams, "Error: 321/Invalid file format: a bracket of 32767 teams (it must be 2, 4, 8, 16, 32 or 64)"},
      {"no kind mark", unmarked, "Error: 321/Data file is not in Brackora Pro format."},
  };
  // Each case adds two command lines, dump first and then shot, and the loop below relies on that
  // pairing.
  QList<QStringList> lines;
  for (const auto& c : kCases) {
    lines << QStringList{QStringLiteral("dump"), c.file}
          << QStringList{QStringLiteral("shot"), c.file, QStringLiteral("--view"), QStringLiteral("results"),
                         QStringLiteral("-o"), png};
  }
  const std::vector<ToolRun> runs = tooltest::PooltoolAll(testsupport::PoolToolPath(), lines);
  for (size_t i = 0; i < runs.size(); ++i) {
    // Two runs belong to each case, so runs 4 and 5 both lead to case 2.
    const auto& c = kCases[i / 2];
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(lines[static_cast<qsizetype>(i)].first().toStdString());
    EXPECT_EQ(runs[i].exitCode, 1);
    // The error text is compared whole, so both commands must give the same single line and
    // nothing more.
    EXPECT_EQ(runs[i].err, QStringLiteral("pooltool: ") + c.file + QStringLiteral(": ") + QLatin1String(c.err) +
                               QStringLiteral("\n"));
  }
  // The three shot runs were given the same image path, so this one check shows that none of them
  // drew anything.
  EXPECT_FALSE(QFile::exists(png));
}

}  // namespace
