// The site menu: its entries from the pool's settings in their order, the two forms of the
// navigation bar, captions in capitals, and the bar put in place of the entry page's marker.
#include "web/site/sitemenu.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/codec.h"
#include "reports/html/banners.h"
#include "reports/services.h"
#include "tests/support/framefixture.h"
#include "tests/support/support.h"

namespace {

// Menu cases fill the pool's settings and let BuildSiteMenu fill website::state().SiteMenu. Bar
// cases assign that list directly, so they depend on the style and capitals settings but not on
// how the menu is gathered.
class SiteMenuTest : public reporttest::FrameTest {
 public:
  // The cases' shaping functions use the fixture's helpers.
  using reporttest::FrameTest::pool;
  // The run hooks are shared by the whole program. Putting default ones back keeps the account
  // answers set by HostedAccount from reaching the next case; the menu table also calls this by
  // hand after each row.
  void TearDown() override { reports::runHooks() = reports::RunHooks{}; }

  // Joins caption and address into one string, so that a single list comparison checks both halves
  // of the entries as well as their order and number.
  static QStringList Menu() {
    QStringList entries;
    for (const website::MenuEntry& e : website::state().SiteMenu) entries << e.Caption + "|" + e.Url;
    return entries;
  }
  // Sets the deployment type and both flags an entry page needs to be listed. A case that wants
  // the page held back changes one of them afterwards.
  void IncludeEntryPage(const char* type) {
    pool().Setup.SetText(u"WebDeployType", type);
    pool().Setup.SetText(u"WebDeployIncludeOnPackage", "Y");
    pool().Setup.SetText(u"WebDeployIncludeOnPackageReady", "Y");
  }
  // The answer is captured by value because the hook runs after this function has returned. The
  // address carries the pool number it is given, so a case can see that the right one was passed.
  void HostedAccount(bool verifies) {
    reports::runHooks().RequireAccount = [verifies] { return verifies; };
    reports::runHooks().HostedEntryUrl = [](const QString& poolId) {
      return "https://hosted.example/2013.html?t=1&p=" + poolId + "&c=55";
    };
  }
};

TEST_F(SiteMenuTest, TheMenuListsItsSourcesInOrderAndSkipsWhatIsBlank) {
  const struct Case {
    const char* name;
    std::function<void(SiteMenuTest&)> shape;
    // The expected entries as "caption|address", in menu order.
    QStringList menu;
  } kCases[] = {
      {"a new pool", [](SiteMenuTest&) {}, {"Home|default.html", "Reports|reportpackage.html"}},
      {"home page named home",
       [](SiteMenuTest& t) {
         // Home page choice 2 changes the address from default.html to home.html, and the title
         // replaces the caption "Home" once its outer spaces are trimmed.
         t.pool().Setup.SetInt(u"WebSiteHome", 2);
         t.pool().Setup.SetText(u"HomePageTitle", "  Start ");
       },
       {"Start|home.html", "Reports|reportpackage.html"}},
      {"linked pool and custom links, blank halves skipped",
       [](SiteMenuTest& t) {
         pool::SetupRecord& s = t.pool().Setup;
         s.SetText(u"LinkedPoolLabel", "Last Year");
         s.SetText(u"LinkedPoolLink", "https://old.example/pool");
         // The last argument is the number of the custom link. Link 1 is complete, link 2 has only
         // spaces as its caption and link 3 has no address, so just the first of these three is
         // listed.
         s.SetText(u"CustomMenuLabel", "Scores", 1);
         s.SetText(u"CustomMenuLink", "https://scores.example", 1);
         s.SetText(u"CustomMenuLabel", "  ", 2);
         s.SetText(u"CustomMenuLink", "b.html", 2);
         s.SetText(u"CustomMenuLabel", "Chat", 3);
         s.SetText(u"CustomMenuLink", "", 3);
         // Number 4 is not set, so this entry shows that a gap among the custom links does not end
         // the search for later ones.
         s.SetText(u"CustomMenuLabel", "Map", 5);
         s.SetText(u"CustomMenuLink", "map.html", 5);
       },
       {"Home|default.html", "Last Year|https://old.example/pool", "Scores|https://scores.example", "Map|map.html",
        "Reports|reportpackage.html"}},
      {"entry page of a Basic deployment", [](SiteMenuTest& t) { t.IncludeEntryPage("B"); },
       {"Home|default.html", "ENTER YOUR PICKS|tournamententry.html", "Reports|reportpackage.html"}},
      {"entry page of an Advanced deployment", [](SiteMenuTest& t) { t.IncludeEntryPage("A"); },
       {"Home|default.html", "ENTER YOUR PICKS|tournamententry.html", "Reports|reportpackage.html"}},
      {"entry page of a Simple deployment",
       [](SiteMenuTest& t) {
         t.IncludeEntryPage("S");
         // Type S takes the address from the hosted service's hook instead of
         // tournamententry.html; pool number 7 must come back in it as "p=7".
         t.pool().Setup.SetInt(u"WebPoolID", 7);
         t.HostedAccount(true);
       },
       {"Home|default.html", "ENTER YOUR PICKS|https://hosted.example/2013.html?t=1&p=7&c=55",
        "Reports|reportpackage.html"}},
      {"entry page not ready", [](SiteMenuTest& t) {
         t.IncludeEntryPage("B");
         // The page is included but not ready, and that one "N" is enough to keep its entry out.
         t.pool().Setup.SetText(u"WebDeployIncludeOnPackageReady", "N");
       },
       {"Home|default.html", "Reports|reportpackage.html"}},
      {"contest server: no entry page",
       [](SiteMenuTest& t) {
         t.IncludeEntryPage("B");
         // Both entry page flags are still "Y" here, so it is the server mode that drops the
         // entry. It also lists rules, prizes and news although this row gives them no text.
         t.pool().ContestServerMode = true;
       },
       {"Home|default.html", "Rules|tournamentrules.html", "Prizes|tournamentprizes.html", "News|tournamentnews.html",
        "Reports|reportpackage.html"}},
      {"rules, prizes and news only with text and in the package",
       [](SiteMenuTest& t) {
         t.pool().Setup.SetText(u"Rules", "Pick every game.");
         t.pool().Setup.SetText(u"Prizes", "A trophy.");
         // Only spaces count as no text, so News is dropped whatever the package list says.
         t.pool().Setup.SetText(u"News", "   ");
         // Prizes has text, so its absence from the expected menu comes from an "N" in this list;
         // Rules has both text and its "Y".
         t.pool().Report.SetText(u"PackageList", "YYYYYYYYYYYYYYNYN");
         // The prefix goes before the names of the report pages, as in x_tournamentrules.html, but
         // default.html stays without it.
         t.pool().Setup.SetText(u"FilePrefix", "x_");
       },
       {"Home|default.html", "Rules|x_tournamentrules.html", "Reports|x_reportpackage.html"}},
      {"contact", [](SiteMenuTest& t) { t.pool().Setup.SetText(u"Contact_EMail", " boss@office.example "); },
       {"Home|default.html", "Reports|reportpackage.html", "Contact Us|mailto:boss@office.example"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // SetUp and TearDown are called by hand around each row, so that settings made by one row do
    // not carry over into the next.
    SetUp();
    c.shape(*this);
    // Set beforehand so that the check after the build proves the menu left the abort letter
    // alone.
    core::state().AbortRequested = "N";
    website::BuildSiteMenu();
    EXPECT_EQ(Menu(), c.menu);
    EXPECT_EQ(core::state().AbortRequested, QStringLiteral("N"));
    TearDown();
  }
}

// The account is checked when the entry page's turn comes. A refusal asks for an abort and stops
// the list there, so Home, already added, remains and Reports, which would come later, is missing.
TEST_F(SiteMenuTest, AHostedAccountThatDoesNotVerifyEndsTheMenu) {
  IncludeEntryPage("S");
  HostedAccount(false);
  core::state().AbortRequested = "N";
  website::BuildSiteMenu();
  EXPECT_EQ(core::state().AbortRequested, QStringLiteral("Y"));
  EXPECT_EQ(Menu(), QStringList{"Home|default.html"});
}

TEST_F(SiteMenuTest, TheBasicBarSeparatesEntriesOnlyBetweenThem) {
  pool().Report.SetInt(u"WebStyle", 0);
  pool().Setup.SetText(u"WebSiteUpper", "Y");
  // Only the caption is put in capitals: "Home" becomes "HOME", while the address keeps its
  // letters as Home.html. A single entry has no separator.
  website::state().SiteMenu = {{"Home", "Home.html"}};
  const QString one = website::WriteNavigationBar();
  EXPECT_EQ(one, QStringLiteral("<table border=\"0\" align=\"center\" width=\"100%\"><tr><td class=\"links\"><div "
                                "align=\"center\"><a href=\"Home.html\">HOME</a></div></td></tr></table><p>"));
  // The second entry has characters that HTML gives a meaning. The ampersands and the quotes in
  // the address must come out as entities, while the apostrophe in the caption stays as it is.
  website::state().SiteMenu = {{"Home", "default.html"}, {"Tom & Jerry's", "a.html?x=1&y=\"2\""}, {"Reports", "r.html"}};
  pool().Setup.SetText(u"WebSiteUpper", "N");
  const QString three = website::WriteNavigationBar();
  // Three entries have two gaps between them, hence two separators and none at either end.
  EXPECT_EQ(three.count("&nbsp;&nbsp;|&nbsp;&nbsp;"), 2);
  EXPECT_TRUE(three.contains("<a href=\"default.html\">Home</a>&nbsp;&nbsp;|&nbsp;&nbsp;<a "
                             "href=\"a.html?x=1&amp;y=&quot;2&quot;\">Tom &amp; Jerry's</a>&nbsp;&nbsp;|&nbsp;&nbsp;<a "
                             "href=\"r.html\">Reports</a></div>"))
      << three.toStdString();
  // The bar must stay on one line.
  EXPECT_FALSE(three.contains("\n"));
}

TEST_F(SiteMenuTest, TheImageBarHasADividerAroundEveryEntryAndEndsWithTheSpacer) {
  pool().Report.SetInt(u"WebStyle", 2);
  pool().Setup.SetText(u"WebSiteUpper", "Y");
  website::state().SiteMenu = {{"Home", "default.html"}, {"Reports", "reportpackage.html"}};
  const QString bar = website::WriteNavigationBar();
  EXPECT_TRUE(bar.startsWith("<TABLE cellSpacing=0 cellPadding=0 width=\"100%\" background=lk_tile.gif border=0>"
                             "<TR vAlign=top align=left>    <TD width=2><IMG height=26 src=\"lk_leftpic.gif\" width=2></TD>"));
  // Dividers stand before the first entry, between the two and after the last, so two entries give
  // three.
  EXPECT_EQ(bar.count("lk_divider.gif"), 3);
  EXPECT_TRUE(bar.contains("<TD><A class=topnav href=\"default.html\">HOME</A></TD>"));
  EXPECT_TRUE(bar.contains("<TD><A class=topnav href=\"reportpackage.html\">REPORTS</A></TD>"));
  EXPECT_TRUE(bar.endsWith("</TR></TABLE>" + reports::SpacerTableHtml()));
}

TEST_F(SiteMenuTest, TheBarStartsTheRowClassAgainButLeavesTheRowCount) {
  reports::State& r = run();
  // These values are as a half-written table would leave them, so the checks below can tell a
  // reset from a value that was already right.
  r.OddRow = true;
  r.RowCount = 3;
  r.RowClass = "oddrow";
  website::state().SiteMenu = {{"Home", "default.html"}};
  (void)website::WriteNavigationBar();
  EXPECT_EQ(r.RowClass, QStringLiteral("evenrow"));
  EXPECT_EQ(r.CellClass, QStringLiteral("even"));
  EXPECT_FALSE(r.OddRow);
  // Only the colour of the next row starts again; the count still covers the rows written before
  // the bar.
  EXPECT_EQ(r.RowCount, 3);
}

TEST_F(SiteMenuTest, TheMarkerIsReplacedExactlyAndOneLineEndFollows) {
  const QByteArray bar = "<BAR>";
  const struct {
    const char* name;
    // Pages are handled as bytes, not decoded text. The last row holds a zero byte, so its lengths
    // are given: 3 bytes, the 15 of the marker and 1 more make 19, and with the 5 of the bar and a
    // line end the result has 3 + 5 + 1 + 2 = 11.
    QByteArray page;
    QByteArray written;
  } kCases[] = {
      {"marker line", "<body>\r\n<!-- BKMENU -->\r\n<form>\r\n", "<body>\r\n<BAR>\r\n<form>\r\n\r\n"},
      {"two markers", "<!-- BKMENU --><!-- BKMENU -->", "<BAR><BAR>\r\n"},
      {"no marker", "<body>\r\n", "<body>\r\n\r\n"},
      {"other letter case", "<!-- bkmenu -->", "<!-- bkmenu -->\r\n"},
      {"other bytes kept", QByteArray("\x80\xff\x00<!-- BKMENU -->\x81", 19), QByteArray("\x80\xff\x00<BAR>\x81\r\n", 11)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The line end is added at the very end of the page, not after the bar, and also when no
    // marker was found. The marker must match in its exact letter case.
    EXPECT_EQ(website::WithSiteMenu(c.page, bar), c.written);
  }
}

TEST_F(SiteMenuTest, InsertSiteMenuRewritesThePageWithTheBar) {
  pool().Report.SetInt(u"WebStyle", 0);
  // The u with two dots lies outside ASCII and stands in both caption and address, so both must be
  // written as numeric entities.
  website::state().SiteMenu = {{"Home", "default.html"}, {QString::fromUtf8("B\u00fcro"), QString::fromUtf8("b\u00fcro.html")}};
  const QString path = QDir(Dir()).filePath("entry.html");
  testsupport::WriteBytes(path, "<p>\r\n<!-- BKMENU -->\r\n</p>\r\n");
  ASSERT_TRUE(website::InsertSiteMenu(path).ok());
  const QByteArray once = testsupport::ReadBytes(path);
  // In plain ASCII, as the entry page is, whatever character set its server names.
  QString bar = website::WriteNavigationBar();
  // The small and the capital letter are both replaced, so the expected text holds whether or not
  // the bar puts captions in capitals.
  bar.replace(QString::fromUtf8("\u00fc"), "&#252;").replace(QString::fromUtf8("\u00dc"), "&#220;");
  // Makes sure a letter really was replaced; otherwise the comparison below would prove nothing
  // about entities.
  EXPECT_TRUE(bar.contains("&#")) << qPrintable(bar);
  EXPECT_EQ(once, "<p>\r\n" + bar.toLatin1() + "\r\n</p>\r\n\r\n");
  // Once the marker is gone a second insertion adds only the line end.
  ASSERT_TRUE(website::InsertSiteMenu(path).ok());
  // A second run is not without effect: the page grows by one line end each time.
  EXPECT_EQ(testsupport::ReadBytes(path), once + "\r\n");
  // A page that cannot be read is reported through the returned status.
  EXPECT_FALSE(website::InsertSiteMenu(QDir(Dir()).filePath("missing.html")).ok());
}

TEST_F(SiteMenuTest, TheEntryFormIsPointedAtItsAddressInPlainAscii) {
  const QString path = QDir(Dir()).filePath("entry.html");
  const QByteArray page = "<form Name=PickEntry method=POST action=\"pickentry.pl\" accept-charset=\"windows-1252\">\r\n";
  testsupport::WriteBytes(path, page);
  // The new address goes into the action attribute only. Letters outside ASCII become their code
  // numbers, 252 and 239 here, and the ampersand and the quote become entities, so that the quote
  // cannot end the attribute early.
  ASSERT_TRUE(website::PointEntryFormAt(path, QString::fromUtf8("https://b\u00fcro.example/cgi-bin/p\u00efck.pl?a=1&b=\"")).ok());
  EXPECT_EQ(testsupport::ReadBytes(path),
            "<form Name=PickEntry method=POST action=\"https://b&#252;ro.example/cgi-bin/p&#239;ck.pl?a=1&amp;b=&quot;\" "
            "accept-charset=\"windows-1252\">\r\n");
}

}  // namespace

namespace {

TEST_F(SiteMenuTest, TheSitesEntryFormReachesThePickScriptOrSaysWhyItCannot) {
  testsupport::TempDir dir;
  struct Case {
    const char* name;
    const char* type;
    const char* scriptPath;
    const char* deployUp;  // FTPWebDeploy
    const char* siteUp;    // FTPWebSite
    const char* related;   // FTPRelatedURL
    const char* site;      // ReportWebDefaultDir under the test folder ("" the test folder's sibling-less root)
    const char* deployed;  // WebFolderDir
    const char* action;    // "" left out (or nothing to do for a page posting elsewhere)
    bool leftOut;
  };
  // A relative script path is resolved against the web address of the upload: from /office/picks,
  // "../cgi-bin/" goes up one folder and gives /office/cgi-bin/pickentry.pl. A full address or a
  // path from the root needs no such base.
  const Case kCases[] = {
      {"a Basic page posts to the hosted service", "B", "", "N", "Y", "", "site", "picks", "", false},
      {"the script's full address", "A", "http://scripts.example/cgi-bin", "N", "Y", "", "site", "picks",
       "http://scripts.example/cgi-bin/pickentry.pl", false},
      {"uploaded beside the page at its web address", "A", "", "Y", "Y", " http://pool.example/picks ", "site", "picks",
       "http://pool.example/picks/pickentry.pl", false},
      {"a folder of the upload's web address", "A", "../cgi-bin/", "Y", "N", "https://pool.example/office/picks", "site",
       "picks", "https://pool.example/office/cgi-bin/pickentry.pl", false},
      {"a path from the server's root", "A", "/cgi-bin", "N", "Y", "", "site", "picks", "/cgi-bin/pickentry.pl", false},
      {"both uploaded into the one folder", "A", "", "Y", "Y", "", "site", "picks", "pickentry.pl", false},
      // Where local folders lie says nothing of where the server puts them.
      {"both placed by hand side by side", "A", "", "N", "N", "", "pool/site", "pool/picks", "", true},
      {"both placed by hand, the script in a folder", "A", "cgi-bin/", "N", "N", "", "site", "picks", "", true},
      {"the site folder is the deploy folder", "A", "", "N", "N", "", "picks", "picks", "pickentry.pl", false},
      {"placed by hand, the site uploaded", "A", "", "N", "Y", "http://pool.example/site", "site", "picks", "", true},
      {"uploaded without its address, the site by hand", "A", "", "Y", "N", "", "site", "picks", "", true},
  };
  pool().Setup.SetText(u"FTPHostName", "ftp.pool.example");
  // The spaces around the name must not show up in the addresses.
  pool().Setup.SetText(u"WebScriptFile", " pickentry.pl ");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each row sets all seven of these settings, so none is left over from the row before.
    pool().Setup.SetText(u"WebDeployType", c.type);
    pool().Setup.SetText(u"WebScriptPath", c.scriptPath);
    pool().Setup.SetText(u"FTPWebDeploy", c.deployUp);
    pool().Setup.SetText(u"FTPWebSite", c.siteUp);
    pool().Setup.SetText(u"FTPRelatedURL", c.related);
    pool().Setup.SetText(u"ReportWebDefaultDir", dir.file(c.site));
    pool().Setup.SetText(u"WebFolderDir", dir.file(c.deployed));
    const website::SiteEntryForm form = website::SiteEntryFormAddress();
    EXPECT_EQ(form.Action, c.action);
    // Comparing with the flag also checks the other direction: a page that stays in must not carry
    // this reason. For the Basic row both the address and the reason are empty, which means
    // nothing needs changing.
    EXPECT_EQ(form.LeftOut.startsWith("The entry page is left out of the web site: "), c.leftOut) << qPrintable(form.LeftOut);
  }
  // Placed by hand, whatever folders they share: the reason, and what would make the page reach.
  pool().Setup.SetText(u"WebDeployType", "A");
  pool().Setup.SetText(u"WebScriptPath", "");
  pool().Setup.SetText(u"FTPWebDeploy", "N");
  pool().Setup.SetText(u"FTPWebSite", "N");
  // One site folder lies outside the test folder and the other inside the deploy folder; both must
  // give the same message.
  for (const char* site : {"/srv/site", "picks/site"}) {
    SCOPED_TRACE(site);
    // A path that starts with a slash is used as it stands, the other is placed under the test
    // folder.
    pool().Setup.SetText(u"ReportWebDefaultDir", *site == '/' ? QString(site) : dir.file(site));
    pool().Setup.SetText(u"WebFolderDir", dir.file("picks"));
    EXPECT_EQ(website::SiteEntryFormAddress().LeftOut,
              "The entry page is left out of the web site: the site and the Deploy via Web files are placed by hand, "
              "so the site cannot know the pick script's web address.  In Deploy via Web, enter the pick script's full "
              "address (http://...) or its path from the server's root (/cgi-bin/) as the script path, or upload both "
              "the site and the Deploy via Web files by FTP.");
  }
}

}  // namespace
