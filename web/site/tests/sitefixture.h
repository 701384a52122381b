#pragma once
// The site tests' pool: the report runs' pool with the site's services installed, the
// template's history file, a set clock, and helpers that add players with totals, build
// the site or the report package, and read what they wrote.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "bracket/geometry.h"
#include "core/clock.h"
#include "core/codec.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "reports/run/reportrun.h"
#include "reports/state.h"
#include "tests/support/poolshapes.h"
#include "tests/support/runfixture.h"
#include "tests/support/support.h"
#include "web/site/sitemenu.h"
#include "web/site/website.h"

namespace sitetest {

class SiteTest : public reporttest::ReportRunTest {
 public:
  // The cases' shaping functions reach the pool through the fixture.
  using reporttest::ReportRunTest::pool;

 protected:
  void SetUp() override {
    ReportRunTest::SetUp();
    website::InstallWebSiteServices();
    core::services().TemplateHistoryFileName = [] { return QStringLiteral("meridianhistory.dat"); };
    testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-14T12:00:00")));
    // Every pairing and short name is entered by the standard pool; rules, prizes and news
    // are written; nothing is played.
    pool().Setup.SetText(u"Rules", QStringLiteral("Pick every game."));
    pool().Setup.SetText(u"Prizes", QStringLiteral("A trophy."));
    pool().Setup.SetText(u"News", QStringLiteral("The first round starts Thursday."));
    pool().Report.SetText(u"NotReady", QStringLiteral("1"));
  }

  // A player whose standings total is `points`.
  int AddScoredPlayer(const QString& id, int points) {
    const int row = AddPlayer(id);
    pool().Players.PlayersPointAdjust(row, pool::kStandardPoints) = points;
    return row;
  }
  void Package(const char* list) { pool().Report.SetText(u"PackageList", QString::fromLatin1(list)); }

  // The web site, built silently as the scheduled run builds it.
  void BuildSite() {
    core::state().BuildingWebSite = true;
    website::GenerateWebSite();
    core::state().BuildingWebSite = false;
    run().ReportPackageMode = QStringLiteral("N");
  }
  // The Report Package command, with the output "Report Default" names.
  void RunPackage(const char* reportDefault = "0") {
    core::AppSettings().SetValue(QStringLiteral("Report Default"), QString::fromLatin1(reportDefault));
    run().ReportPackageMode = QStringLiteral("Y");
    run().ReportCode = QStringLiteral("RP");
    reports::RunReport();
    run().ReportPackageMode = QStringLiteral("N");
  }

  QString SiteDir() const { return pool::state().Setup.Text(u"ReportWebDefaultDir").trimmed(); }
  QString PackageDir() const { return pool::state().Setup.Text(u"ReportPackageDefaultDir").trimmed(); }
  static bool Has(const QString& folder, const QString& name) { return QFileInfo(QDir(folder).filePath(name)).isFile(); }
  static QString Page(const QString& folder, const QString& name) {
    return core::FromAnsi(testsupport::ReadBytes(QDir(folder).filePath(name)));
  }
  // The page files of a folder, sorted.
  static QStringList Pages(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
  }
  static QString Aborted() { return core::state().AbortRequested; }
};

}  // namespace sitetest
