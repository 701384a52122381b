// The custom web-site commands in the main window: New and Update through the Site
// dialog, Delete with its question and the renumbered keys, Go To, and "websites.dat"
// written only when the window closes.
#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QUrl>

#include "core/feedback.h"
#include "core/shell.h"
#include "core/text.h"
#include "core/websites.h"
#include "ui/main/bracketpane.h"
#include "ui/main/tests/mainfixture.h"
#include "ui/main/websitecommands.h"
#include "web/forms/frmSite.h"

namespace maintest {
namespace {

// Stands in for the browser: records every address handed to the desktop.
class DesktopRecorder : public QObject {
  Q_OBJECT
 public:
  // Kept in the order of opening, so a test can check the number of visits as well as their
  // targets.
  QStringList opened;
 public slots:
  // QDesktopServices finds this by the name "Open" given as a string, so it must stay a slot of a
  // Q_OBJECT class; renaming it alone would still compile.
  void Open(const QUrl& url) { opened << url.toString(); }
};

// Drives the commands through the real menu items, tree and Site dialog. A test calls Start first,
// because the window that the other helpers use is loaded there, and queues dialog input or
// answers before the Trigger that blocks on them.
class WebSiteCommandsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    for (const char* scheme : {"http", "https"}) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &desktop, "Open");
  }
  void TearDown() override {
    // The registration is process-wide, so it is undone while the recorder still exists and later
    // tests do not inherit it.
    for (const char* scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    MainWindowTest::TearDown();
  }

  // "websites.dat" with sites "Site 1" .. "Site n" as the start-up reads it, then the
  // window with a pool.
  void Start(int sites) {
    // Site numbers start at 1, matching the tree keys "W1", "W2" and the menu items
    // MNU_Web_Custom(1), MNU_Web_Custom(2).
    for (int i = 1; i <= sites; ++i) {
      core::SetCustomWebSite(i, QStringLiteral("Site %1").arg(i), QStringLiteral("https://site%1.example/").arg(i));
    }
    core::customWebSites().CustomWebSiteCount = sites;
    // Saving and loading again gives the list the form it has after a real start. Both must come
    // before Load, so that the window is built from that list.
    core::SaveCustomWebSites();
    core::LoadCustomWebSites();
    // The counter gives each call its own pool file, sites1.bk and then sites2.bk, for a test that
    // starts more than once.
    Load(WritePool(QStringLiteral("sites%1.bk").arg(++starts), QStringLiteral("Site Pool"), {QStringLiteral("Ann")}));
    // Boxes shown while loading are dropped, so the tests' box counts start at zero.
    ForgetBoxes();
  }

  void Trigger(const char* name) {
    QAction* item = window->Action(QString::fromLatin1(name));
    // A failed ASSERT returns only from this helper, not from the calling test; it also requires a
    // void function. Disabled items fail here, which is why some tests call the command functions
    // directly.
    ASSERT_NE(item, nullptr) << name;
    ASSERT_TRUE(item->isEnabled()) << name;
    item->trigger();
  }
  bool Enabled(const char* name) { return window->Action(QString::fromLatin1(name))->isEnabled(); }
  bool Shown(const QString& name) { return window->Action(name)->isVisible(); }
  QString Caption(int item) { return window->Action(QStringLiteral("MNU_Web_Custom(%1)").arg(item))->text(); }

  // The web-site nodes under the Tournament root as "key|text", in tree order.
  QStringList SiteNodes() const {
    QStringList out;
    QTreeWidgetItem* tournament = window->Tree()->Item(glue::state().TournamentNode);
    // A missing Tournament node ends the loop at once and gives an empty list.
    for (int i = 0; tournament && i < tournament->childCount(); ++i) {
      const QString key = ui_main::PlayerTree::KeyOf(tournament->child(i));
      // Other children of the root are skipped, so indexes in the result count sites only and not
      // positions in the tree.
      if (key.startsWith(QLatin1Char('W'))) out << key + QLatin1Char('|') + tournament->child(i)->text(0);
    }
    return out;
  }
  QString Selected() const { return ui_main::PlayerTree::KeyOf(window->Tree()->currentItem()); }
  bool TournamentSelected() const {
    return window->Tree()->currentItem() == window->Tree()->Item(glue::state().TournamentNode);
  }

  // Fills the Site dialog once the command has opened it, then presses OK; "" for a
  // dialog that never opened.
  QString* FillSiteDialog(const QString& name, const QString& url) {
    // The string is shared by the timer's lambda and the fixture's list, so the returned pointer
    // stays valid after the timer has fired and released its copy. It has to be read after the
    // trigger; before that it is still empty.
    auto caption = std::make_shared<QString>();
    captions.push_back(caption);
    // Must be queued before the command runs: opening the dialog blocks the caller, and the zero
    // timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [caption, name, url] {
      auto* dialog = qobject_cast<web_forms::frmSite*>(QApplication::activeModalWidget());
      // Without a Site dialog the filler gives up quietly and the caption stays empty, which the
      // tests use as proof that no dialog opened.
      if (!dialog) return;
      *caption = dialog->windowTitle();
      testsupport::ControlAs<QLineEdit>(dialog, QStringLiteral("TXT_CustomWebSite"))->setText(name);
      testsupport::ControlAs<QLineEdit>(dialog, QStringLiteral("TXT_CustomWebURL"))->setText(url);
      // OK ends the modal loop, which lets the blocked Trigger call return.
      testsupport::Click(dialog, QStringLiteral("BUT_Ok"));
    });
    return caption.get();
  }

  QByteArray SitesFile() const { return testsupport::ReadBytes(core::AppFilePath(core::FILE_CUSTOM_WEB_SITES)); }

  // The right click that opens the tree's pop-up; the menu is closed again, as choosing
  // one of its items closes it.
  void RightClickNode(const QString& key) {
    ClickNode(key, 2);
    window->TreeMenu()->hide();
  }

  DesktopRecorder desktop;
  std::vector<std::shared_ptr<QString>> captions;
  int starts = 0;
};

TEST_F(WebSiteCommandsTest, NewWebSiteAddsASelectedNodeAndMenuItemAndTheFileWaitsForTheClose) {
  Start(2);
  const QByteArray atStartup = SitesFile();
  // A record takes 227 bytes: 25 for the name, 200 for the address and 2 for the line end.
  ASSERT_EQ(atStartup.size(), 2 * 227);
  // The trailing blanks are deliberate input: the node, the menu caption and the file must show
  // the name without them, apart from the file's own padding.
  const QString* caption = FillSiteDialog(QStringLiteral("League Page  "), QStringLiteral("https://league.example  "));
  Trigger("MNU_Web_Site_New");
  EXPECT_EQ(*caption, QStringLiteral("New Web Site"));
  EXPECT_EQ(core::customWebSites().CustomWebSiteCount, 3);
  EXPECT_EQ(SiteNodes(), (QStringList{"W1|Site 1", "W2|Site 2", "W3|League Page"}));
  EXPECT_EQ(Selected(), QStringLiteral("W3"));
  EXPECT_EQ(ui_main::state().GridMode, QStringLiteral("WebSites"));
  EXPECT_TRUE(Shown(QStringLiteral("MNU_Web_Custom(3)")));
  EXPECT_EQ(Caption(3), QStringLiteral("League Page"));
  EXPECT_TRUE(Enabled("MNU_Web_Site_Delete"));
  EXPECT_TRUE(answerer().Boxes().empty());

  // Also an update and a delete leave the file as the start-up found it.
  FillSiteDialog(QStringLiteral("First"), QStringLiteral("https://first.example"));
  RightClickNode(QStringLiteral("W1"));
  Trigger("TreeMenu_Site_Update");
  // With the confirmation off, the delete below needs no prepared answer.
  Set("Delete Site Confirmation", "N");
  ClickNode(QStringLiteral("W2"));
  Trigger("MNU_Web_Site_Delete");
  // By now the list in memory has gained, renamed and lost a site, yet the bytes on disk must
  // equal those read at the start.
  EXPECT_EQ(SitesFile(), atStartup);

  ASSERT_TRUE(window->close());
  // Of the sites 1, 2 and 3, the first was renamed and the second deleted, so League Page moves up
  // into the second record.
  EXPECT_EQ(SitesFile(), QByteArray("First").leftJustified(25) + QByteArray("https://first.example").leftJustified(200) +
                             "\r\n" + QByteArray("League Page").leftJustified(25) +
                             QByteArray("https://league.example").leftJustified(200) + "\r\n");
}

TEST_F(WebSiteCommandsTest, TwentySitesRefuseANewOneBeforeTheDialogOpens) {
  Start(20);
  // The filler is queued even though no dialog should come: if one did open, it would be completed
  // and its caption would fail the check instead of the test hanging.
  const QString* caption = FillSiteDialog(QStringLiteral("More"), QStringLiteral("https://more.example"));
  Trigger("MNU_Web_Site_New");
  QCoreApplication::processEvents();  // the dialog's filler runs here when no dialog took it
  EXPECT_EQ(*caption, QString());
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, QStringLiteral("You have reached the maximum number of custom web sites (20).  "
                                                         "You must delete a site before you can add more."));
  EXPECT_EQ(answerer().Boxes()[0].title, core::kMessageTitle);
  EXPECT_EQ(core::customWebSites().CustomWebSiteCount, 20);
  EXPECT_EQ(SiteNodes().size(), 20);
}

TEST_F(WebSiteCommandsTest, UpdateRenamesTheSelectedSitesNodeAndMenuItem) {
  Start(3);
  RightClickNode(QStringLiteral("W2"));
  const QString* caption = FillSiteDialog(QStringLiteral("Scores"), QStringLiteral("https://scores.example"));
  Trigger("TreeMenu_Site_Update");
  EXPECT_EQ(*caption, QStringLiteral("Update Web Site"));
  EXPECT_EQ(SiteNodes(), (QStringList{"W1|Site 1", "W2|Scores", "W3|Site 3"}));
  EXPECT_EQ(Caption(2), QStringLiteral("Scores"));
  // TrimRight makes the comparison independent of any padding the stored address carries.
  EXPECT_EQ(core::TrimRight(core::customWebSites().CustomWebSiteURL[2]), QStringLiteral("https://scores.example"));
  EXPECT_EQ(core::customWebSites().CustomWebSiteCount, 3);
}

TEST_F(WebSiteCommandsTest, DeletingSiteTwoOfFourRenumbersTheRestAndClearsTheBracket) {
  Start(4);
  Set("Delete Site Confirmation", "Y");
  ClickNode(QStringLiteral("W2"));
  // The answer has to be in place first, as the question is asked inside the trigger.
  answerer().ExpectQuestion(core::IDYES);
  Trigger("MNU_Web_Site_Delete");
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, QStringLiteral("Are you sure you want to delete \"Site 2\"?"));
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Delete Web Site"));
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_YESNO | core::MB_ICONQUESTION);

  // Sites 3 and 4 move down by one, and their keys, addresses and menu captions have to move
  // together; a node left with its old key would open the wrong site.
  EXPECT_EQ(SiteNodes(), (QStringList{"W1|Site 1", "W2|Site 3", "W3|Site 4"}));
  EXPECT_EQ(core::customWebSites().CustomWebSiteCount, 3);
  EXPECT_EQ(core::TrimRight(core::customWebSites().CustomWebSiteURL[2]), QStringLiteral("https://site3.example/"));
  EXPECT_EQ(Caption(2), QStringLiteral("Site 3"));
  EXPECT_EQ(Caption(3), QStringLiteral("Site 4"));
  EXPECT_TRUE(Shown(QStringLiteral("MNU_Web_Custom(3)")));
  // Three sites remain, so the fourth menu item must disappear while the divider stays.
  EXPECT_FALSE(Shown(QStringLiteral("MNU_Web_Custom(4)")));
  EXPECT_TRUE(Shown(QStringLiteral("MNU_Web_Custom_Dash")));
  // The deleted node was the selected one, so the selection falls back to the Tournament root and
  // the grid is cleared and disabled.
  EXPECT_TRUE(TournamentSelected());
  EXPECT_EQ(ui_main::state().GridMode, QStringLiteral("Clear"));
  EXPECT_FALSE(window->Bracket()->Container()->isEnabled());

  // The renumbered node opens its own site.
  ClickNode(QStringLiteral("W2"));
  Trigger("MNU_Web_Site_GoTo");
  EXPECT_EQ(desktop.opened, QStringList{"https://site3.example/"});
}

TEST_F(WebSiteCommandsTest, TheConfirmationSettingDecidesTheQuestion) {
  const struct {
    const char* name;
    const char* confirmation;
    int answer;  // 0: no question expected
    int sitesLeft;
  } kCases[] = {
      {"confirmation on, answered No", "Y", core::IDNO, 2},
      {"confirmation on, answered Yes", "Y", core::IDYES, 1},
      {"confirmation off", "N", 0, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The previous case's window is destroyed before Start rewrites the site list and loads
    // another.
    window.reset();
    Start(2);
    Set("Delete Site Confirmation", QString::fromLatin1(c.confirmation));
    ClickNode(QStringLiteral("W1"));
    if (c.answer) answerer().ExpectQuestion(c.answer);
    Trigger("MNU_Web_Site_Delete");
    // Zero boxes in the last case means that the setting suppresses the question, not merely that
    // it was answered Yes.
    EXPECT_EQ(answerer().Boxes().size(), c.answer ? 1u : 0u);
    EXPECT_EQ(core::customWebSites().CustomWebSiteCount, c.sitesLeft);
    EXPECT_EQ(SiteNodes().size(), c.sitesLeft);
    // One site left means that the delete went through; only then does the selection move to the
    // root. After a No, the site stays selected.
    EXPECT_EQ(TournamentSelected(), c.sitesLeft == 1);
  }
}

// The divider depends on the number of sites: it is visible with one and must go with the last, or
// it would separate nothing.
TEST_F(WebSiteCommandsTest, DeletingTheOnlySiteHidesTheDivider) {
  Start(1);
  Set("Delete Site Confirmation", "N");
  EXPECT_TRUE(Shown(QStringLiteral("MNU_Web_Custom_Dash")));
  RightClickNode(QStringLiteral("W1"));
  Trigger("TreeMenu_Site_Delete");
  EXPECT_EQ(core::customWebSites().CustomWebSiteCount, 0);
  EXPECT_TRUE(SiteNodes().isEmpty());
  EXPECT_FALSE(Shown(QStringLiteral("MNU_Web_Custom_Dash")));
  EXPECT_FALSE(Shown(QStringLiteral("MNU_Web_Custom(1)")));
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(WebSiteCommandsTest, DeleteWithoutASiteSelectedIsReportedAndChangesNothing) {
  Start(2);
  ClickNode(QStringLiteral("Results"));
  // Called directly to reach the failure path with a node selected that is no web site; the count
  // checked at the end shows that the error came before anything was removed.
  ui_main::DeleteWebSite();
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            QStringLiteral("An error occurred trying to delete the custom web site.\n\nError: 9/Subscript out of range"));
  // The standard error report: the error box, not a message.
  EXPECT_EQ(answerer().Boxes()[0].title, core::kErrorTitle);
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_ICONCRITICAL);
  EXPECT_EQ(core::customWebSites().CustomWebSiteCount, 2);
}

TEST_F(WebSiteCommandsTest, TheHomePageNodeOffersGoToOnly) {
  Start(1);
  ClickNode(core::kProductWebSite);
  EXPECT_FALSE(Enabled("MNU_Web_Site_Update"));
  EXPECT_FALSE(Enabled("MNU_Web_Site_Delete"));
  Trigger("MNU_Web_Site_GoTo");
  EXPECT_EQ(desktop.opened, QStringList{core::kProductWebSite});

  // Called all the same, Update and Delete leave the home page alone.
  const QString* caption = FillSiteDialog(QStringLiteral("x"), QStringLiteral("y"));
  // The menu item is disabled on this node and Trigger would stop on it, so the function is called
  // directly.
  ui_main::UpdateWebSite();
  QCoreApplication::processEvents();
  EXPECT_EQ(*caption, QString());
  EXPECT_EQ(core::customWebSites().CustomWebSiteCount, 1);
}

TEST_F(WebSiteCommandsTest, GoToOpensTheSelectedSiteAndADoubleClickDoesTheSame) {
  Start(2);
  RightClickNode(QStringLiteral("W2"));
  Trigger("TreeMenu_Site_GoTo");
  // A double click arrives after a plain click, so both handlers run. Together with the menu
  // command, exactly two addresses are expected, which means that the plain click must open
  // nothing.
  window->tvPlayerView_Click();
  window->tvPlayerView_DblClick();
  EXPECT_EQ(desktop.opened, (QStringList{"https://site2.example/", "https://site2.example/"}));

  // On any other node Go To does nothing.
  ClickNode(QStringLiteral("P1"));
  // The count stays at 2 and no box appears: unlike Delete, Go To without a site is silent.
  ui_main::GoToWebSite();
  EXPECT_EQ(desktop.opened.size(), 2);
  EXPECT_TRUE(answerer().Boxes().empty());
}

}  // namespace
}  // namespace maintest

#include "websitecommands_test.moc"
