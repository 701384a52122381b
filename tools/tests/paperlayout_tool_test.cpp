// The layout of every paper report, read from the recorded page documents (never from
// pixels): on a 64-team pool of 40 players with two rounds played, whose names include the
// longest a name may be and one full of markup, each report in portrait and in landscape
// keeps every text inside its cell and the printable area, and shows no empty picture; the
// web pages of the same pool name only pictures that are beside them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/pagefile.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ToolRun;

// The longest name a player may have (50 characters), and one that is all markup.
const char* const kLongName = "Maximilian Alexander Featherstonehaugh-Worthington";
const char* const kHostileName = "<script>alert(1)</script> & \"Bob's\"";

struct Report {
  const char* Code;
  const char* Kind;  // the standings kind, or ""
  const char* Pool;  // the 64-team pool two rounds in, the same at its final four, or head-to-head
};

const Report kReports[] = {
    {"ST", "C", "bracket.bk"}, {"ST", "P", "bracket.bk"}, {"ST", "A", "bracket.bk"}, {"ST", "S", "season.bk"},
    {"F4", "", "late.bk"},     {"PS", "", "bracket.bk"},  {"PP", "", "bracket.bk"},  {"TR", "", "bracket.bk"},
    {"PL", "", "bracket.bk"},  {"SU", "", "bracket.bk"},  {"TS", "", "bracket.bk"},  {"PX", "", "bracket.bk"},
    {"BF", "", "late.bk"},     {"RU", "", "bracket.bk"},  {"PZ", "", "bracket.bk"},  {"NW", "", "bracket.bk"},
    {"TH", "", "bracket.bk"},  {"PP", "", "season.bk"},   {"PS", "", "season.bk"},
};

// Every orientation setting of the report options.
const char* const kOrientationMembers[] = {
    "DualSidedBracketsOrientation", "SingleSidedBracketsOrientation", "Report2Orientation", "Report3Orientation",
    "Report4Orientation",           "Report5Orientation",             "Report8Orientation", "Report9Orientation",
    "Report10Orientation",          "Report11Orientation",            "Report12Orientation", "Report99Orientation",
};

// What a page shows where it should not; empty when the page is sound. Half a twip of
// rounding is allowed.
QStringList Faults(const platform::PageDocument& document, int index) {
  constexpr double kSlack = 0.5;
  const platform::Page& page = document.Pages[index];
  const double left = page.Margins.Left, right = page.Width - page.Margins.Right;
  const double bottom = page.Height - page.Margins.Bottom;
  QStringList faults;
  const auto where = [&](const platform::PageItem& item) {
    return QStringLiteral("page %1 \"%2\" at %3..%4").arg(index + 1).arg(item.Text).arg(item.X).arg(item.X2);
  };
  for (const platform::PageItem& item : page.Items) {
    if (item.Kind == platform::PageItemKind::Picture) {
      const bool shown = item.Picture >= 0 && item.Picture < document.Pictures.size() &&
                         !document.Pictures[item.Picture].isNull();
      if (!shown) faults << QStringLiteral("page %1: a picture with no image").arg(index + 1);
      continue;
    }
    if (item.Kind != platform::PageItemKind::Text) continue;
    if (item.Clipped && (item.X < item.ClipX - kSlack || item.X2 > item.ClipX2 + kSlack)) {
      faults << where(item) + QStringLiteral(" leaves its cell %1..%2").arg(item.ClipX).arg(item.ClipX2);
    }
    if (item.X < left - kSlack || item.X2 > right + kSlack || item.Y2 > bottom + kSlack) {
      faults << where(item) + QStringLiteral(" leaves the printable area %1..%2").arg(left).arg(right);
    }
  }
  return faults;
}

class PaperLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new testsupport::TempDir;
    const QList<QStringList> steps = {
        {"new", "bracket.bk"},
        {"add-players", "bracket.bk", "40", "--seed", "1"},
        {"play", "bracket.bk", "--through-round", "2", "--seed", "1"},
        {"new", "late.bk"},
        {"add-players", "late.bk", "40", "--seed", "1"},
        {"play", "late.bk", "--through-round", "4", "--seed", "1"},
        {"new", "season.bk", "--template", "401"},
        {"add-players", "season.bk", "40", "--seed", "1"},
        {"play", "season.bk", "--through-round", "1", "--seed", "1"},
    };
    made_ = tooltest::SharedPoolsFrom(QStringLiteral("paper layout"), steps, {"bracket.bk", "late.bk", "season.bk"},
                                      dir_->path());
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  // The print run of the report in the orientation, its document saved beside the PDF.
  static QStringList PrintArgs(const Report& r, const char* orientation, const QString& stem) {
    QStringList args = {QStringLiteral("print"), dir_->file(QString::fromLatin1(r.Pool)),
                        QString::fromLatin1(r.Code), QStringLiteral("--select"), QStringLiteral("1,2,3")};
    if (*r.Kind) args << QStringLiteral("--kind") << QString::fromLatin1(r.Kind);
    args << QStringLiteral("--set-player") << QStringLiteral("1") << QStringLiteral("PlayerID=") + QString::fromLatin1(kLongName);
    args << QStringLiteral("--set-player") << QStringLiteral("2")
         << QStringLiteral("PlayerID=") + QString::fromUtf8(kHostileName);
    args << QStringLiteral("--set-player") << QStringLiteral("3")
         << QStringLiteral("PlayerInfo1=") + QString::fromLatin1(kLongName);
    // The texts of the text reports, a word too long for any line among them; short names.
    const QString word = QString(70, QLatin1Char('W'));
    for (const char* member : {"Rules", "Prizes", "News"}) {
      args << QStringLiteral("--set")
           << QString::fromLatin1(member) + QStringLiteral("=First line & \"quoted\" ") + word +
                  QStringLiteral(" the end.\r\nSecond line.");
    }
    for (int team = 1; team <= 32; ++team) {
      args << QStringLiteral("--set") << QStringLiteral("PairingsShortName(%1)=T%1").arg(team);
    }
    for (const char* member : kOrientationMembers) {
      args << QStringLiteral("--set") << QString::fromLatin1(member) + QLatin1Char('=') + QLatin1String(orientation);
    }
    args << QStringLiteral("--pdf") << stem + QStringLiteral(".pdf") << QStringLiteral("--bkd")
         << stem + QStringLiteral(".bkd");
    return args;
  }

  static testsupport::TempDir* dir_;
  static bool made_;
};

testsupport::TempDir* PaperLayoutTest::dir_ = nullptr;
bool PaperLayoutTest::made_ = false;

TEST_F(PaperLayoutTest, EveryReportKeepsItsTextsInTheirCellsAndOnThePrintableArea) {
  ASSERT_TRUE(made_);
  QList<QStringList> runs;
  QStringList names;
  for (const char* orientation : {"P", "L"}) {
    for (const Report& r : kReports) {
      const QString name = QStringLiteral("%1%2-%3-%4").arg(QLatin1String(r.Code), QLatin1String(r.Kind),
                                                            QString::fromLatin1(r.Pool).section(QLatin1Char('.'), 0, 0),
                                                            QLatin1String(orientation));
      names << name;
      runs << PrintArgs(r, orientation, dir_->file(name));
    }
  }
  const std::vector<ToolRun> done = tooltest::PooltoolAll(testsupport::PoolToolPath(), runs);
  for (qsizetype i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i].toStdString());
    EXPECT_EQ(done[static_cast<size_t>(i)].exitCode, 0) << done[static_cast<size_t>(i)].err.toStdString();
    QFile file(dir_->file(names[i] + QStringLiteral(".bkd")));
    if (!file.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "no document";
      continue;
    }
    QString error;
    const std::optional<platform::PageDocument> document = platform::DecodePageFile(file.readAll(), &error);
    if (!document || document->Pages.isEmpty()) {
      ADD_FAILURE() << "no pages " << error.toStdString();
      continue;
    }
    for (int page = 0; page < document->Pages.size(); ++page) {
      const QStringList faults = Faults(*document, page);
      EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
  }
}

// The pictures a page or style sheet names (src, background and url()), other sites' aside.
QStringList PicturesNamed(const QString& text) {
  static const QRegularExpression named(QStringLiteral(R"re((?:src|background)\s*=\s*"([^"]*)"|url\(\s*([^)\s]*)\s*\))re"),
                                        QRegularExpression::CaseInsensitiveOption);
  QStringList pictures;
  for (auto m = named.globalMatch(text); m.hasNext();) {
    const QRegularExpressionMatch match = m.next();
    const QString picture = match.captured(1).isNull() ? match.captured(2) : match.captured(1);
    if (picture.contains(QLatin1String("://")) || picture.startsWith(QLatin1String("data:"))) continue;
    pictures << picture;
  }
  return pictures;
}

TEST_F(PaperLayoutTest, EveryWebPageNamesOnlyPicturesThatAreBesideIt) {
  ASSERT_TRUE(made_);
  const char* const kCodes[] = {"ST", "PP", "PS", "TR", "PL", "SU", "TS", "TH"};
  QList<QStringList> runs;
  for (const char* code : kCodes) {
    const QString folder = dir_->file(QStringLiteral("web-") + QLatin1String(code));
    ASSERT_TRUE(QDir().mkpath(folder));
    runs << QStringList{QStringLiteral("report"), dir_->file(QStringLiteral("bracket.bk")), QString::fromLatin1(code),
                        QStringLiteral("-o"), folder, QStringLiteral("--select"), QStringLiteral("1,2,3"),
                        QStringLiteral("--set-player"), QStringLiteral("2"),
                        QStringLiteral("PlayerID=") + QString::fromUtf8(kHostileName),
                        QStringLiteral("--setting"), QStringLiteral("Bracket Does Not Fit=N")};
  }
  const std::vector<ToolRun> done = tooltest::PooltoolAll(testsupport::PoolToolPath(), runs);
  for (size_t i = 0; i < std::size(kCodes); ++i) {
    SCOPED_TRACE(kCodes[i]);
    EXPECT_EQ(done[i].exitCode, 0) << done[i].err.toStdString();
    const QDir folder(dir_->file(QStringLiteral("web-") + QLatin1String(kCodes[i])));
    const QStringList pages = folder.entryList({QStringLiteral("*.html"), QStringLiteral("*.css")}, QDir::Files);
    EXPECT_FALSE(pages.isEmpty());
    int named = 0;
    for (const QString& page : pages) {
      QFile file(folder.filePath(page));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      for (const QString& picture : PicturesNamed(QString::fromLatin1(file.readAll()))) {
        SCOPED_TRACE((page + QStringLiteral(": ") + picture).toStdString());
        EXPECT_FALSE(picture.isEmpty());
        EXPECT_FALSE(QImage(folder.filePath(picture)).isNull());
        ++named;
      }
    }
    EXPECT_GT(named, 0);  // the themed frame's pictures at least
  }
}

// Texts of a page drawn over one another (their boxes sharing more than a sliver both ways).
QStringList OverlappingTexts(const platform::Page& page) {
  constexpr double kSliver = 10;
  QStringList overlaps;
  std::vector<const platform::PageItem*> texts;
  for (const platform::PageItem& item : page.Items) {
    if (item.Kind == platform::PageItemKind::Text && !item.Text.trimmed().isEmpty()) texts.push_back(&item);
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const platform::PageItem& a = *texts[i];
      const platform::PageItem& b = *texts[j];
      const double across = std::min(a.X2, b.X2) - std::max(a.X, b.X);
      const double down = std::min(a.Y2, b.Y2) - std::max(a.Y, b.Y);
      if (across > kSliver && down > kSliver) overlaps << QStringLiteral("\"%1\" over \"%2\"").arg(a.Text, b.Text);
    }
  }
  return overlaps;
}

// The printed bracket's names and picks stay in their columns at every size and style, in
// both orientations, with names as long as a team's may be: none runs into the next column
// (a two-sided bracket's columns are narrow), and each is whole or ends in "…".
TEST_F(PaperLayoutTest, BracketNamesStayInTheirColumns) {
  const QString teams = dir_->file(QStringLiteral("long-teams.txt"));
  QStringList names;
  for (int team = 1; team <= 64; ++team) names << QStringLiteral("Northwestern Cedar %1").arg(team, 2, 10, QLatin1Char('0'));
  testsupport::WriteBytes(teams, names.join(QLatin1Char('\n')).toLatin1());
  struct Case {
    int Teams;
    const char* Style;
    const char* Orientation;
  };
  const Case kCases[] = {{64, "D", "L"}, {64, "D", "P"}, {32, "D", "L"}, {32, "D", "P"},
                         {16, "S", "P"}, {8, "S", "L"},  {4, "D", "L"}};
  QList<QStringList> made, printed;
  for (const int size : {64, 32, 16, 8, 4}) {
    const QString pool = dir_->file(QStringLiteral("named%1.bk").arg(size));
    made << QStringList{"new", pool, "--template", "1000", "--teams", QString::number(size), "--team-names", teams};
    printed << QStringList{"add-players", pool, "2", "--seed", "3"};
  }
  for (const ToolRun& run : tooltest::PooltoolAll(testsupport::PoolToolPath(), made)) ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  for (const ToolRun& run : tooltest::PooltoolAll(testsupport::PoolToolPath(), printed)) ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  QList<QStringList> runs;
  for (const Case& c : kCases) {
    const QString orientation = QString::fromLatin1(*c.Style == 'S' ? "SingleSided" : "DualSided") +
                                QStringLiteral("BracketsOrientation=") + c.Orientation;
    runs << QStringList{"print", dir_->file(QStringLiteral("named%1.bk").arg(c.Teams)), "PP", "--select", "1",
                        "--set", QStringLiteral("PaperBracketStyle=") + c.Style, "--set", orientation,
                        "--pdf", dir_->file(QStringLiteral("named%1%2%3.pdf").arg(c.Teams).arg(c.Style, c.Orientation)),
                        "--bkd", dir_->file(QStringLiteral("named%1%2%3.bkd").arg(c.Teams).arg(c.Style, c.Orientation))};
  }
  const std::vector<ToolRun> done = tooltest::PooltoolAll(testsupport::PoolToolPath(), runs);
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    SCOPED_TRACE(testing::Message() << c.Teams << c.Style << c.Orientation);
    ASSERT_EQ(done[i].exitCode, 0) << done[i].err.toStdString();
    QFile file(dir_->file(QStringLiteral("named%1%2%3.bkd").arg(c.Teams).arg(c.Style, c.Orientation)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<platform::PageDocument> document = platform::DecodePageFile(file.readAll(), nullptr);
    ASSERT_TRUE(document && !document->Pages.isEmpty());
    const platform::Page& page = document->Pages[0];
    const QStringList overlaps = OverlappingTexts(page);
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(QLatin1Char('\n')).toStdString();
    // Every team of the first round is named, whole or cut short.
    int named = 0;
    for (const platform::PageItem& item : page.Items) {
      if (item.Kind == platform::PageItemKind::Text && item.Text.startsWith(QLatin1String("Northwestern"))) ++named;
    }
    EXPECT_GE(named, c.Teams);
  }
}

}  // namespace
