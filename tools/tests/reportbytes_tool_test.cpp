// What every report run writes, file by file, on a kept 45-player pool: pages, exports and
// images byte for byte, PDFs as their text and page count (their own bytes carry the time
// they were made). The digests are kept beside the pool, so a change to how the files are
// written that changes one byte of what they say shows here. A change meant to change the
// pages writes the digests anew with BRACKORA_UPDATE_REPORT_DIGESTS=1, and its diff shows
// which files it changed.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <algorithm>
#include <memory>
#include <vector>

#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

struct ReportRun {
  const char* Name;
  QStringList Args;  // after "report POOL"
};

// Every report of the catalogue, Player Picks in each of its navigation styles and
// places, and the PDF outputs. The printable copies of the player pages are drawn by the
// first Player Picks run only: the package and the other styles draw the same copies.
const ReportRun kRuns[] = {
    {"ST-C", {"ST", "--kind", "C"}},
    {"ST-P", {"ST", "--kind", "P"}},
    {"ST-A", {"ST", "--kind", "A"}},
    {"ST-S", {"ST", "--kind", "S"}},
    {"F4", {"F4"}},
    {"PS", {"PS"}},
    {"PP", {"PP"}},
    {"TR", {"TR"}},
    {"PL", {"PL"}},
    {"SU", {"SU"}},
    {"TS", {"TS"}},
    {"PX", {"PX"}},
    {"BF", {"BF"}},
    {"RU", {"RU"}},
    {"PZ", {"PZ"}},
    {"NW", {"NW"}},
    {"TH", {"TH"}},
    {"RP", {"RP", "--set", "WebPrintable=N"}},
    {"PP-links-top-centre", {"PP", "--set", "WebPrintable=N", "--set", "HyperlinkStyle=0", "--set",
                             "HyperlinkLocation=1"}},
    {"PP-links-bottom-right", {"PP", "--set", "WebPrintable=N", "--set", "HyperlinkStyle=0", "--set",
                               "HyperlinkLocation=5"}},
    {"PP-dropdown-top", {"PP", "--set", "WebPrintable=N", "--set", "HyperlinkStyle=1", "--set", "HyperlinkLocation=0"}},
    {"PP-dropdown-bottom", {"PP", "--set", "WebPrintable=N", "--set", "HyperlinkStyle=1", "--set",
                            "HyperlinkLocation=4"}},
    {"PP-links-not-players", {"PP", "--set", "WebPrintable=N", "--set", "HyperlinkStyle=2"}},
    {"PP-dropdown-not-players", {"PP", "--set", "WebPrintable=N", "--set", "HyperlinkStyle=3"}},
    {"PP-numbers-both", {"PP", "--set", "WebPrintable=N", "--set", "HyperlinkStyle=4", "--set", "PageNumbersTop=2",
                         "--set", "PageNumbersBottom=3"}},
    {"PP-links-and-numbers", {"PP", "--set", "WebPrintable=N", "--set", "HyperlinkStyle=0", "--set",
                              "PageNumbersTop=1", "--set", "PageNumbersBottom=1"}},
    {"PP-some-players", {"PP", "--set", "WebPrintable=N", "--select", "1,2,3,9,10,11,12,13,14,15,16,17,30,44,45",
                         "--set", "PageNumbersTop=3"}},
    {"PL-paged", {"PL", "--set", "Report5Break=Y", "--set", "Report5BreakCount=10", "--set", "PageNumbersTop=1",
                  "--set", "HyperlinkStyle=0"}},
    {"PP-pdf", {"PP", "--mode", "pdf"}},
    {"ST-C-pdf", {"ST", "--kind", "C", "--mode", "pdf"}},
};

QString PoolFixture() { return testsupport::SourceDir() + QStringLiteral("/tools/tests/reportbytes/pool45.bk"); }
QString DigestFile() { return testsupport::SourceDir() + QStringLiteral("/tools/tests/reportbytes/digests.txt"); }

// The first 64 bits of the SHA-256: enough to tell any change, short enough to read.
QString Digest(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16));
}

// The text of each PDF by pdftotext, a few at a time; "" where it could not be read.
QStringList PdfTexts(const QStringList& pdfs) {
  QStringList texts;
  constexpr qsizetype kAtOnce = 4;
  for (qsizetype first = 0; first < pdfs.size(); first += kAtOnce) {
    std::vector<std::unique_ptr<QProcess>> running;
    for (qsizetype i = first; i < std::min(pdfs.size(), first + kAtOnce); ++i) {
      running.push_back(std::make_unique<QProcess>());
      running.back()->start(QStringLiteral("pdftotext"), {pdfs[i], QStringLiteral("-")});
    }
    for (const auto& process : running) {
      const bool read = process->waitForFinished(30000) && process->exitCode() == 0;
      texts << (read ? QString::fromUtf8(process->readAllStandardOutput()) : QString());
    }
  }
  return texts;
}

// "<run> <file> <size> <digest>" for each file of the folder, "<run> <file> pdf <pages>
// <digest of its text>" for a PDF; "" for a PDF pdftotext could not read.
QStringList FolderDigests(const QString& run, const QString& folder) {
  QStringList files;
  for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    files << QDir(folder).relativeFilePath(it.next());
  }
  files.sort();
  QStringList pdfs;
  for (const QString& file : files) {
    if (file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) pdfs << QDir(folder).filePath(file);
  }
  const QStringList texts = PdfTexts(pdfs);
  QStringList lines;
  qsizetype pdf = 0;
  for (const QString& file : files) {
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
      const QByteArray bytes = testsupport::ReadBytes(QDir(folder).filePath(file));
      lines << QStringLiteral("%1 %2 %3 %4").arg(run, file).arg(bytes.size()).arg(Digest(bytes));
      continue;
    }
    const QString& text = texts[pdf++];
    // pdftotext ends every page with a form feed.
    lines << (text.isEmpty() ? QString()
                             : QStringLiteral("%1 %2 pdf %3 %4").arg(run, file).arg(text.count(QLatin1Char('\f'))).arg(
                                   Digest(text.toUtf8())));
  }
  return lines;
}

TEST(ReportBytesTest, EveryReportRunWritesTheFilesItWroteBefore) {
  testsupport::TempDir dir;
  const QString pool = dir.file(QStringLiteral("pool45.bk"));
  ASSERT_TRUE(QFile::copy(PoolFixture(), pool));
  QList<QStringList> runs;
  for (const ReportRun& r : kRuns) {
    QStringList args = {QStringLiteral("report"), pool};
    // The pages say when they were made.
    args << r.Args << QStringLiteral("-o") << dir.file(QString::fromLatin1(r.Name)) << QStringLiteral("--now")
         << QStringLiteral("3/20/2026 2:30:00 PM");
    if (!r.Args.contains(QStringLiteral("--select"))) args << QStringLiteral("--select") << QStringLiteral("all");
    runs << args;
  }
  const std::vector<tooltest::ToolRun> results = tooltest::PooltoolAll(testsupport::PoolToolPath(), runs);
  QStringList actual;
  for (size_t i = 0; i < results.size(); ++i) {
    const QString name = QString::fromLatin1(kRuns[i].Name);
    actual << name + QStringLiteral(" exit ") + QString::number(results[i].exitCode);
    actual << FolderDigests(name, dir.file(name));
  }
  ASSERT_FALSE(actual.contains(QString())) << "pdftotext could not read a PDF";
  // Runs that write nothing, or fail, would make the comparison empty.
  ASSERT_GT(actual.filter(QStringLiteral(".html ")).size(), 100);

  if (qEnvironmentVariableIntValue("BRACKORA_UPDATE_REPORT_DIGESTS") == 1) {
    testsupport::WriteBytes(DigestFile(), actual.join(QLatin1Char('\n')).toUtf8() + '\n');
    GTEST_SKIP() << "digests written to " << DigestFile().toStdString();
  }
  QString kept = QString::fromUtf8(testsupport::ReadBytes(DigestFile()));
  if (kept.endsWith(QLatin1Char('\n'))) kept.chop(1);
  const QStringList expected = kept.split(QLatin1Char('\n'));
  ASSERT_FALSE(kept.isEmpty()) << "no digests in " << DigestFile().toStdString();
  const QSet<QString> before(expected.cbegin(), expected.cend());
  const QSet<QString> now(actual.cbegin(), actual.cend());
  for (const QString& line : expected) EXPECT_TRUE(now.contains(line)) << "no longer written: " << line.toStdString();
  for (const QString& line : actual) EXPECT_TRUE(before.contains(line)) << "newly written: " << line.toStdString();
}

}  // namespace

// A run whose third page cannot be written stops there and leaves the last run's pages as
// they were: the pages it did write never take their place, none is cut short or gone, and
// no temporary file stays behind.
TEST(ReportBytesTest, AFailedWriteMidRunLeavesOnlyWholePages) {
  testsupport::TempDir dir;
  const QString pool = dir.file(QStringLiteral("pool45.bk"));
  ASSERT_TRUE(QFile::copy(PoolFixture(), pool));
  const QStringList args = {QStringLiteral("report"), pool, QStringLiteral("PP"), QStringLiteral("--set"),
                            QStringLiteral("WebPrintable=N"), QStringLiteral("--select"),
                            QStringLiteral("1,2,3,9,10,11,12"), QStringLiteral("--now"),
                            QStringLiteral("3/20/2026 2:30:00 PM"), QStringLiteral("-o")};
  const QString folder = dir.file(QStringLiteral("pages"));
  const QString fresh = dir.file(QStringLiteral("fresh"));
  // The last run into the folder, before the pool was renamed: its pages differ from the new ones.
  const QStringList earlier = QStringList{args.mid(0, args.size() - 1)} +
                              QStringList{QStringLiteral("--set"), QStringLiteral("Tourney_Name=Last Year's Pool"),
                                          QStringLiteral("-o")};
  const std::vector<tooltest::ToolRun> made = tooltest::PooltoolAll(
      testsupport::PoolToolPath(), {earlier + QStringList{folder},
                                    args + QStringList{fresh}});
  ASSERT_EQ(made[0].exitCode, 0) << made[0].err.toStdString();
  ASSERT_EQ(made[1].exitCode, 0) << made[1].err.toStdString();
  const QStringList pages = {"playerpicks.html",  "playerpicks2.html", "playerpicks3.html", "playerpicks4.html",
                             "playerpicks5.html", "playerpicks6.html", "playerpicks7.html"};
  QList<QByteArray> after;
  QList<QByteArray> last;
  for (const QString& page : pages) {
    after << testsupport::ReadBytes(QDir(fresh).filePath(page));
    last << testsupport::ReadBytes(QDir(folder).filePath(page));
    ASSERT_FALSE(after.last().isEmpty()) << page.toStdString();
    ASSERT_FALSE(last.last().isEmpty()) << page.toStdString();
  }
  ASSERT_NE(last[0], after[0]) << "the last run's pages are the new ones";
  // Files cannot grow past one byte short of the third page: the first two fit.
  const qint64 limit = after[2].size() - 1;
  ASSERT_LE(after[0].size(), limit);
  ASSERT_LE(after[1].size(), limit);

  const tooltest::ToolRun failed =
      tooltest::Pooltool(args + QStringList{folder, QStringLiteral("--fail-writes-after"), QString::number(limit)});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_TRUE(failed.err.contains(QLatin1String("An error occurred"))) << failed.err.toStdString();
  for (qsizetype i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(pages[i].toStdString());
    EXPECT_EQ(testsupport::ReadBytes(QDir(folder).filePath(pages[i])), last[i]);
  }
  EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden), QStringList());
}
