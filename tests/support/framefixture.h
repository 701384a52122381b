#pragma once
// The page-frame tests' pool: the report tests' fresh pool with every font set to Arial
// (the sub-title to Impact), so style rules do not depend on the fonts of the machine,
// and a page file to write a piece of a page into and read back as text.
#include <QDir>
#include <QStringList>

#include "core/codec.h"
#include "core/state.h"
#include "reports/run/linefile.h"
#include "tests/support/reportfixture.h"
#include "tests/support/support.h"

namespace reporttest {

inline const char* const kFontGroups[] = {
    "Title", "SubTitle", "AsOfTitle", "Heading", "Data", "Footer", "Instructions", "TieBreak", "Scoring", "Comments",
    "PlayerHeading", "PlayerData", "Hyperlink", "Hoverlink", "Visitedlink", "MenuHyperlink", "MenuHoverlink"};

class FrameTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    for (const char* group : kFontGroups) {
      pool().Report.SetText(QString::fromLatin1(group) + QStringLiteral("FontName"), QStringLiteral("Arial"));
    }
    pool().Report.SetText(u"SubTitleFontName", QStringLiteral("Impact"));
    pool().Setup.SetText(u"Tourney_Name", QStringLiteral("Office Pool"));
    // The theme images every shipped template names.
    pool().Report.SetInt(u"WebThemeMainImage", 1000);
    pool().Report.SetInt(u"WebThemeNamingStyle", 4);
    pool().Report.SetInt(u"WebThemeStyleImage", 2);
    run().ReportTitle = QStringLiteral("TOURNAMENT RULES");
    // The shipped images, read where they stand in the sources.
    core::state().SharedDataFolder = testsupport::SourceDir() + "/data";
    pool().Setup.SetText(u"WebFolderDir", QDir(Dir()).filePath(QStringLiteral("entry")));
    QDir().mkpath(QDir(Dir()).filePath(QStringLiteral("entry")));
  }

  QString PagePath() const { return QDir(ReportDir()).filePath(QStringLiteral("frame.html")); }
  // Opens the page file for the pieces a test writes.
  void OpenPage() {
    QDir().mkpath(ReportDir());
    ASSERT_TRUE(reports::pageFile().Open(PagePath()).ok());
  }
  // Closes the page file (when still open) and returns its lines.
  QStringList PageLines() {
    (void)reports::pageFile().Close();
    QString text = core::FromAnsi(testsupport::ReadBytes(PagePath()));
    if (text.endsWith(QStringLiteral("\r\n"))) text.chop(2);
    return text.split(QStringLiteral("\r\n"));
  }
  // The lines after the first line equal to `after`.
  static QStringList LinesAfter(const QStringList& lines, const QString& after) {
    const qsizetype at = lines.indexOf(after);
    return at < 0 ? QStringList() : lines.mid(at + 1);
  }
};

}  // namespace reporttest
