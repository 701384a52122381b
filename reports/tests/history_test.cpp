// The tournament history file and table: fixed-width lines read leniently and written
// exactly, insertion by year, deletion, the entry checks, and a read that fails part-way
// never replacing the file.
#include "reports/history.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include "tests/support/support.h"

namespace {

using reports::HistoryTable;
using testsupport::answerer;

// A 125-character line of a year, a champion and a coach; the rest filled.
QByteArray Line(const char* year, const char* winner = "Champs", const char* coach = "Coach") {
  // The widths 4, 20, 30, 20, 25, 20, 3 and 3 add up to 125. leftJustified pads but does not cut,
  // so a longer argument would push the later columns to the right.
  QByteArray line = QByteArray(year).leftJustified(4, ' ') + QByteArray(winner).leftJustified(20, ' ') +
                    QByteArray(coach).leftJustified(30, ' ') + QByteArray("Runners").leftJustified(20, ' ') +
                    QByteArray("Star Player").leftJustified(25, ' ') + QByteArray("Champs").leftJustified(20, ' ') + "80 " +
                    "72 ";
  return line;
}

// Reads the bytes from memory and expects success, so it serves only input that can be read to its
// end.
HistoryTable Read(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  HistoryTable table;
  EXPECT_TRUE(reports::ReadHistory(buffer, table).ok());
  return table;
}

// Entries count from 1. The text comes back with its padding, so callers trim it or compare it
// with a padded string.
QString Field(const HistoryTable& t, int i, int f) { return t.Entry(i).Field[f]; }

// Gives its bytes, then fails every later read.
class BrokenRead : public QIODevice {
 public:
  explicit BrokenRead(QByteArray bytes) : bytes_(std::move(bytes)) { open(QIODevice::ReadOnly); }
  // As a stream the device has no positions to seek to, so a reader meets the failure by reading
  // on.
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    // The error comes only once the bytes are used up. In QIODevice -1 reports a failure, whereas
    // 0 would just say that nothing more came.
    if (at_ >= bytes_.size()) {
      setErrorString(QStringLiteral("Input/output error"));
      return -1;
    }
    const qint64 n = std::min<qint64>(maxSize, bytes_.size() - at_);
    std::memcpy(data, bytes_.constData() + at_, static_cast<size_t>(n));
    at_ += n;
    return n;
  }
  // QIODevice requires this override. The device is opened for reading only, so a write is
  // refused.
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  QByteArray bytes_;
  // Offset of the first byte not yet handed out; reads fail once it reaches the size.
  qint64 at_ = 0;
};

TEST(HistoryFileTest, LinesAreReadByTheirColumns) {
  // Four kinds of line in one input: complete, blank, cut after 99 characters, and overlong
  // without a line ending.
  const HistoryTable t = Read(Line("1998") + "\r\n   \r\n" + Line("2001").left(99) + "\r\n" + Line("2002") + "EXTRA");
  ASSERT_EQ(t.HistoryCount, 3) << "the blank line is skipped";
  EXPECT_EQ(Field(t, 1, reports::HIST_WINNER), QStringLiteral("Champs").leftJustified(20));
  EXPECT_EQ(Field(t, 1, reports::HIST_WINNER_SCORE), "80 ");
  EXPECT_EQ(Field(t, 1, reports::HIST_LOSER_SCORE), "72 ");
  EXPECT_EQ(Field(t, 2, reports::HIST_MVP), QStringLiteral("Star Player").leftJustified(25));
  // The first five fields take 4 + 20 + 30 + 20 + 25 = 99 characters, so a line cut there still
  // has its MVP whole and only the last three fields are missing.
  for (int f : {reports::HIST_MVP_TEAM, reports::HIST_WINNER_SCORE, reports::HIST_LOSER_SCORE}) {
    EXPECT_TRUE(Field(t, 2, f).trimmed().isEmpty()) << "a 99-character line leaves field " << f << " blank";
  }
  EXPECT_EQ(Field(t, 3, reports::HIST_LOSER_SCORE), "72 ") << "past column 125 is ignored";
  // An empty file is a successful read with no entries, not an error.
  EXPECT_EQ(Read("").HistoryCount, 0);
}

TEST(HistoryFileTest, WrittenLinesAreExactly125Characters) {
  // The second line ends six characters into the runner-up column, which starts after 54. It has
  // to be filled up again when written. Bare line feeds are accepted on reading.
  HistoryTable t = Read(Line("1998") + "\n" + Line("2001").left(60) + "\n");
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  ASSERT_TRUE(reports::WriteHistory(out, t).ok());
  const QList<QByteArray> lines = out.data().split('\n');
  // Both lines end in a line feed, so the split leaves an empty third piece.
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], Line("1998") + "\r");
  // 125 characters and the carriage return that the split leaves in place.
  EXPECT_EQ(lines[1].size(), 126);
  EXPECT_TRUE(lines[1].endsWith("\r"));
  EXPECT_TRUE(lines[2].isEmpty());
  // The rows are still in the table, so this shows that the count alone decides how many lines are
  // written.
  t.HistoryCount = 0;
  QBuffer empty;
  empty.open(QIODevice::WriteOnly);
  ASSERT_TRUE(reports::WriteHistory(empty, t).ok());
  EXPECT_TRUE(empty.data().isEmpty());
}

TEST(HistoryTableTest, EntriesGoInByYearAndLeaveTheOthersWhole) {
  HistoryTable t = Read(Line("1998", "A", "Coach A") + "\r\n" + Line("2001", "B", "Coach B") + "\r\n");
  // 1999 falls between 1998 and 2001, so the place returned is 2 and the 2001 entry moves to 3.
  const int place = reports::InsertHistoryPlace(t, QStringLiteral("1999"));
  EXPECT_EQ(place, 2);
  const QString texts[reports::HIST_FIELDS] = {"1999", "C", "Coach C", "D", reports::kNoMop, "", "70", "65"};
  reports::SetHistoryEntry(t, place, texts);
  ASSERT_EQ(t.HistoryCount, 3);
  // The coach differs in every entry, which shows that the neighbours kept their own fields when
  // the place was opened.
  const char* const kCoaches[] = {"Coach A", "Coach C", "Coach B"};
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Field(t, i, reports::HIST_COACH).trimmed(), QLatin1String(kCoaches[i - 1]));
  EXPECT_EQ(reports::InsertHistoryPlace(t, QStringLiteral("2010")), 4) << "a later year goes at the end";
  // The year is stored in the new entry because the delete below looks entries up by it.
  t.Entry(4).Field[reports::HIST_YEAR] = QStringLiteral("2010");
  EXPECT_TRUE(reports::DeleteHistoryYear(t, QStringLiteral("2010")));
  EXPECT_TRUE(reports::DeleteHistoryYear(t, QStringLiteral("1998")));
  // Deleting the first entry moves the later ones down by one, so the coaches are now at 1 and 2.
  EXPECT_EQ(Field(t, 1, reports::HIST_COACH).trimmed(), "Coach C");
  EXPECT_EQ(Field(t, 2, reports::HIST_COACH).trimmed(), "Coach B");
  EXPECT_FALSE(reports::DeleteHistoryYear(t, QStringLiteral("1998")));
}

TEST(HistoryTableTest, TheLastEntryOfAYearWinsAndTheSizeStaysAtCountZero) {
  HistoryTable t = Read(Line("2000", "First") + "\n" + Line("2000", "Second") + "\n");
  // Of two entries for the same year the later one is found. Zero means that the year is absent,
  // which is unambiguous because entries count from 1.
  EXPECT_EQ(reports::FindHistoryYear(t, QStringLiteral("2000")), 2);
  EXPECT_EQ(reports::FindHistoryYear(t, QStringLiteral("1999")), 0);
  ASSERT_TRUE(reports::DeleteHistoryYear(t, QStringLiteral("2000")));
  // One call removes one entry, so a year held twice takes two calls.
  ASSERT_TRUE(reports::DeleteHistoryYear(t, QStringLiteral("2000")));
  EXPECT_EQ(t.HistoryCount, 0);
  // Element 0 is not an entry and stays in the vector even when the table is empty.
  EXPECT_EQ(t.Rows.size(), 1u);
}

TEST(HistoryTableTest, EntryChecksInTheirOrder) {
  // A failing case leaves later fields empty or wrong too, so its message also proves the order:
  // year, champion, winner's score, coach, runner-up, loser's score, MOP, MOP's team. "None
  // Selected" as the MOP needs no team.
  const struct Case {
    const char* name;
    QString texts[reports::HIST_FIELDS];
    const char* message;  // nullptr: passes
  } kCases[] = {
      {"complete", {"2013", "A", "Coach", "B", "Star", "A", "80", "70"}, nullptr},
      {"no MOP", {"2013", "A", "Coach", "B", "None Selected", "", "80", "70"}, nullptr},
      {"five digits", {"20135", "A", "Coach", "B", "Star", "A", "80", "70"}, "The tournament year is invalid."},
      {"three digits", {"201", "", "", "", "", "", "", ""}, "The tournament year is invalid."},
      {"letters", {"20a3", "A", "Coach", "B", "Star", "A", "80", "70"}, "The tournament year is invalid."},
      {"champion", {"2013", "  ", "", "", "", "", "", ""}, "The championship team must be entered."},
      {"winner's score", {"2013", "A", "", "", "", "", "x", ""}, "The winner's score is invalid."},
      {"coach", {"2013", "A", "", "", "", "", "80", ""}, "The championship coach must be entered."},
      {"runner-up", {"2013", "A", "Coach", "", "", "", "80", ""}, "The runner-up team must be entered."},
      {"loser's score", {"2013", "A", "Coach", "B", "", "", "80", ""}, "The loser's score is invalid."},
      {"MOP", {"2013", "A", "Coach", "B", "", "", "80", "70"}, "The tournament MOP must be entered."},
      {"MOP's team", {"2013", "A", "Coach", "B", "Star", "", "80", "70"}, "The tournament MOP's team must be entered."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const reports::HistoryProblem problem = reports::ValidateHistoryEntry(c.texts);
    EXPECT_EQ(problem.ok(), c.message == nullptr);
    if (c.message) {
      EXPECT_EQ(problem.Message, QLatin1String(c.message));
    }
  }
}

TEST(HistoryFileTest, AReadThatFailsPartWayKeepsItsRowsAndNeverReplacesTheFile) {
  testsupport::TempDir dir;
  const QString path = dir.file(QStringLiteral("ncaa.his"));
  const QByteArray original = Line("1998") + "\r\n" + Line("2001") + "\r\n" + Line("2005");
  testsupport::WriteBytes(path, original);
  // One whole line and 50 characters of the next, so the failure falls in the middle of an entry.
  BrokenRead broken(Line("1998") + "\r\n" + Line("2001").left(50));
  HistoryTable t;
  reports::ReadHistoryDevice(broken, QStringLiteral("ncaa.his"), t);
  EXPECT_EQ(t.HistoryCount, 1) << "the complete line before the failure";
  // The table remembers that it holds only part of a file, and the write further down is refused
  // for such a table.
  EXPECT_TRUE(t.ReadIncomplete);
  ASSERT_EQ(answerer().Prompts().size(), 1);
  EXPECT_TRUE(answerer().Prompts()[0].startsWith(
      "The history file (ncaa.his) could not be read or you do not have appropriate permissions to access this file..\n\nError: "));
  // The file has three finals and the table one, so a write here would lose two of them.
  EXPECT_FALSE(reports::WriteHistoryPath(path, QStringLiteral("ncaa.his"), t));
  EXPECT_EQ(testsupport::ReadBytes(path), original);

  // A missing file is said and then created by the write.
  answerer().Clear();
  const QString missing = dir.file(QStringLiteral("new.his"));
  // The table from the failed read is used again. Its count goes back to 0 and the write is
  // allowed, so a new read clears what the failure left behind.
  reports::ReadHistoryPath(missing, QStringLiteral("new.his"), t);
  EXPECT_EQ(t.HistoryCount, 0);
  EXPECT_EQ(answerer().Prompts().size(), 1);
  EXPECT_TRUE(reports::WriteHistoryPath(missing, QStringLiteral("new.his"), t));
  EXPECT_TRUE(QFile::exists(missing));
}

}  // namespace
