// pooltool history: the history editor's Add and Delete on a history file from outside.
#include <QFile>
#include <QTemporaryDir>

#include "tools/tests/pooltoolrun.h"

namespace tooltest {
namespace {

// One row of fixed columns: 4 + 20 + 30 + 20 + 25 + 20 characters and two scores of 3, so 125
// without a line end. leftJustified pads short text but does not cut long text, so a winner of
// over 20 characters would shift the columns after it.
QByteArray Line(const char* year, const char* winner) {
  return QByteArray(year).leftJustified(4, ' ') + QByteArray(winner).leftJustified(20, ' ') +
         QByteArray("Coach ").append(winner).leftJustified(30, ' ') + QByteArray("Runners").leftJustified(20, ' ') +
         QByteArray("Star").leftJustified(25, ' ') + QByteArray(winner).leftJustified(20, ' ') + "80 72 ";
}

class HistoryToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.filePath(QStringLiteral("ncaa.his"));
    // The rows stand in ascending order of year, each ended by CR LF; the tests that add and
    // delete count on both.
    Write(Line("1998", "Kentucky") + "\r\n" + Line("2001", "Duke") + "\r\n");
  }
  void Write(const QByteArray& bytes) { Write(path, bytes); }
  // A failed ASSERT returns from this helper alone, and its caller goes on. The file is closed at
  // the end of the scope, so the bytes are written out before pooltool is started.
  static void Write(const QString& file, const QByteArray& bytes) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  QByteArray Bytes() const { return Bytes(path); }
  static QByteArray Bytes(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }
  // A file of its own for the case at index, side by side with the others.
  QString CaseFile(qsizetype index) const { return dir.filePath(QStringLiteral("case%1.his").arg(index)); }

  QTemporaryDir dir;
  QString path;
};

TEST_F(HistoryToolTest, AnAddedYearGoesBetweenItsNeighbours) {
  const ToolRun run = Pooltool({QStringLiteral("history"), path, QStringLiteral("--add"),
                                QStringLiteral("1999|Connecticut|Jim Calhoun|Duke|Richard Hamilton|Connecticut|77|74")});
  EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
  // The listing runs latest first while the file keeps ascending order; 1999 falls in the middle
  // of both.
  EXPECT_EQ(run.lines, (QStringList{"2001 Duke", "1999 Connecticut", "1998 Kentucky"}));
  const QList<QByteArray> lines = Bytes().split('\n');
  // Three rows and the empty piece after the last LF make four. Each row still carries its CR,
  // hence the size of 126 below.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], Line("1998", "Kentucky") + "\r");
  EXPECT_EQ(lines[2], Line("2001", "Duke") + "\r");
  const QByteArray added = lines[1];
  ASSERT_EQ(added.size(), 126);
  const struct {
    int start;  // column, from 1
    const char* text;
  } kColumns[] = {{1, "1999"}, {5, "Connecticut"}, {25, "Jim Calhoun"}, {55, "Duke"},
                  {75, "Richard Hamilton"}, {100, "Connecticut"}, {120, "77 "}, {123, "74 "}};
  for (const auto& c : kColumns) {
    SCOPED_TRACE(c.text);
    // Columns count from 1, mid from 0. Each text is compared over its own length, so padding is
    // checked for the scores but not for the names.
    EXPECT_EQ(added.mid(c.start - 1, static_cast<qsizetype>(qstrlen(c.text))), QByteArray(c.text));
  }
}

TEST_F(HistoryToolTest, RefusedChangesLeaveTheFileAsItWas) {
  const QByteArray before = Bytes();
  const struct Case {
    const char* name;
    QStringList args;
    const char* said;
  } kCases[] = {
      {"five-digit year", {"--add", "20135|A|B|C|D|E|1|2"}, "The tournament year is invalid."},
      {"three-digit year", {"--add", "201|A|B|C|D|E|1|2"}, "The tournament year is invalid."},
      {"existing year, not replaced", {"--add", "2001|A|B|C|D|E|1|2"}, "An entry for 2001 already exists."},
      {"unknown year", {"--delete", "1990"}, "No entry was found for 1990."},
  };
  // A copy for each case keeps a wrong write by one from reaching another. The index is the
  // distance of c from the start of the array, so c must stay a reference.
  for (const Case& c : kCases) Write(CaseFile(&c - kCases), before);
  const std::vector<ToolRun> runs = PooltoolEach(
      kCases, [&](const Case& c) { return QStringList{QStringLiteral("history"), CaseFile(&c - kCases)} + c.args; });
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ToolRun& run = runs[static_cast<size_t>(&c - kCases)];
    EXPECT_EQ(run.exitCode, 1);
    // A refusal is looked for on standard output, whereas the listing test below looks on the
    // error stream.
    EXPECT_TRUE(run.out.contains(QLatin1String(c.said))) << run.out.toStdString();
    EXPECT_EQ(Bytes(CaseFile(&c - kCases)), before);
  }
}

TEST_F(HistoryToolTest, AnEmptyMopIsNoneSelectedAndDeleteRemovesTheYear) {
  ASSERT_EQ(Pooltool({QStringLiteral("history"), path, QStringLiteral("--add"), QStringLiteral("2005|UNC|Roy|Illinois||x|75|70")})
                .exitCode,
            0);
  const ToolRun run = Pooltool({QStringLiteral("history"), path, QStringLiteral("--delete"), QStringLiteral("1998")});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.lines, (QStringList{"2005 UNC", "2001 Duke"}));
  const QList<QByteArray> lines = Bytes().split('\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], Line("2001", "Duke") + "\r");
  // Index 74 is column 75, and 45 characters span the player's 25 and his team's 20. The team
  // given as x must therefore be dropped when no player is named.
  EXPECT_EQ(lines[1].mid(74, 45), QByteArray("None Selected").leftJustified(45, ' '));
}

TEST_F(HistoryToolTest, AListingPrintsTheRowsAndLeavesTheFileAsItWas) {
  const struct Case {
    const char* name;
    // The pool file case passes a length because its literal holds zero bytes; without one the
    // array would end at the first of them, after one byte.
    QByteArray bytes;
    int exitCode;
    QStringList lines;
    const char* said;  // on the error stream
  } kCases[] = {
      {"lines ended by LF, a blank line between", Line("1998", "Kentucky") + "\n\n" + Line("2001", "Duke") + "\n", 0,
       {"2001 Duke", "1998 Kentucky"}, ""},
      {"a pool file given by mistake", QByteArray("\x01\x00\x02\x00Old Office Pool\x00\x00\r\n\x10\x00", 24), 1, {""},
       "is not a tournament history file"},
  };
  for (const Case& c : kCases) Write(CaseFile(&c - kCases), c.bytes);
  const std::vector<ToolRun> runs =
      PooltoolEach(kCases, [&](const Case& c) { return QStringList{QStringLiteral("history"), CaseFile(&c - kCases)}; });
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ToolRun& run = runs[static_cast<size_t>(&c - kCases)];
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_EQ(run.lines, c.lines);
    EXPECT_TRUE(run.err.contains(QLatin1String(c.said))) << run.err.toStdString();
    // Bare LF line ends and the blank line must survive too: listing may not tidy the file.
    EXPECT_EQ(Bytes(CaseFile(&c - kCases)), c.bytes);
  }
}

}  // namespace
}  // namespace tooltest
