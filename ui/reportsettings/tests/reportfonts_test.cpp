#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "pool/records.h"
#include "tests/support/support.h"
#include "ui/reportsettings/reportfonts.h"

namespace {

using reportsettings::kReportFontMembers;
using reportsettings::ValidateReportFonts;

// A check that refuses the families it was told are missing, replacing them as the
// program's rule does, and notes every name it was asked about.
struct FakeCheck {
  QStringList missing;
  QStringList asked;
  bool operator()(QString& name) {
    asked << name;
    if (!missing.contains(name.trimmed())) return true;
    name = QStringLiteral("Fallback Face");
    return false;
  }
};

pool::ReportRecord AllFonts(const QString& name) {
  pool::ReportRecord rec;
  for (const char* member : kReportFontMembers) rec.SetText(QString::fromLatin1(member), name);
  return rec;
}

TEST(ReportFontsTest, EveryMemberIsAskedInOrderAndAnInstalledSetStaysByteForByte) {
  pool::ReportRecord rec = AllFonts(QStringLiteral("Arial"));
  rec.SetText(u"HeadingFontName", QStringLiteral("Tahoma"));
  const QByteArray before = rec.Image();
  FakeCheck check;
  ValidateReportFonts(rec, std::ref(check), QStringLiteral("Fallback Face"));
  EXPECT_EQ(rec.Image(), before);
  ASSERT_EQ(check.asked.size(), 17);
  EXPECT_EQ(check.asked[3].size(), 50);  // the member's whole width is handed over
  EXPECT_EQ(check.asked[3].trimmed(), QStringLiteral("Tahoma"));
  EXPECT_EQ(QString::fromLatin1(kReportFontMembers[0]), QStringLiteral("TitleFontName"));
  EXPECT_EQ(QString::fromLatin1(kReportFontMembers[16]), QStringLiteral("MenuHoverlinkFontName"));
}

TEST(ReportFontsTest, MissingFontsAreReplacedAndBlankOnesTakeTheFallbackUnasked) {
  pool::ReportRecord rec = AllFonts(QStringLiteral("Arial"));
  rec.SetText(u"TitleFontName", QStringLiteral("Nonexistent Face Zq"));
  rec.SetText(u"HeadingFontName", QStringLiteral("Nonexistent Face Zq"));
  rec.SetText(u"SubTitleFontName", QString());
  // A record whose settings were never written holds NUL bytes: no name either.
  rec.SetText(u"ScoringFontName", QString(50, QChar(0)));
  FakeCheck check{{QStringLiteral("Nonexistent Face Zq")}, {}};
  ValidateReportFonts(rec, std::ref(check), QStringLiteral("Fallback Face"));
  const QString padded = QStringLiteral("Fallback Face").leftJustified(50);
  EXPECT_EQ(rec.Text(u"TitleFontName"), padded);
  EXPECT_EQ(rec.Text(u"HeadingFontName"), padded);
  EXPECT_EQ(rec.Text(u"SubTitleFontName"), padded);
  EXPECT_EQ(rec.Text(u"ScoringFontName"), padded);
  EXPECT_EQ(rec.Text(u"DataFontName").trimmed(), QStringLiteral("Arial"));
  EXPECT_EQ(check.asked.size(), 15);  // not the blank one nor the NUL one
}

}  // namespace
