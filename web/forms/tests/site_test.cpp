// "Site": the custom web site dialog in its add and update modes, its checks and what it
// stores. The node click on a new site is tested with the main window (ui/main).
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/settings.h"
#include "core/websites.h"
#include "tests/support/support.h"
#include "web/forms/frmSite.h"

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

namespace {

// The tree and Web menu as the sites see them: one selected key and a log of changes.
class FakeSiteView : public core::WebSiteView {
 public:
  // Each logged call becomes one line in call order, such as "add W3 Scores". The tests compare
  // the whole log, so a missing, extra or misplaced call fails them.
  void AddWebSiteNode(const QString& key, const QString& text) override { log << "add " + key + " " + text; }
  // Returns whatever key the test put in the selected field, standing in for a click on a tree
  // node.
  QString SelectedNodeKey() const override { return selected; }
  bool SetNodeText(const QString& key, const QString& text) override {
    log << "text " + key + " " + text;
    return true;
  }
  bool RemoveNode(const QString& key) override {
    log << "remove " + key;
    return true;
  }
  // No test below expects a line with an arrow, so a dialog that renamed a key would fail the log
  // comparison.
  bool RenameNodeKey(const QString& key, const QString& newKey) override {
    log << key + "->" + newKey;
    return true;
  }
  void SetWebMenuItem(int index, const QString& caption, bool visible) override {
    // The caption and the last word are passed in one arg call, which fills %2 and %3 together. A
    // caption that itself contains a percent marker is therefore not expanded.
    log << QStringLiteral("item %1 %2 %3").arg(index).arg(caption, visible ? "shown" : "hidden");
  }
  bool WebMenuDashVisible() const override { return true; }
  // Left out of the log on purpose of the comparisons: changes to the dash do not count as an
  // extra call.
  void SetWebMenuDashVisible(bool) override {}

  QString selected;
  QStringList log;
};

class SiteDialogTest : public ::testing::Test {
 protected:
  // The view is installed before the two sites are filled in, and the tests expect logs without
  // any line from this seeding. Sites are numbered from 1, and the count is assigned by hand to
  // match the two filled slots.
  void SetUp() override {
    core::AppSettings().SetDefaults();
    core::InstallWebSiteView(&view);
    core::SetCustomWebSite(1, QStringLiteral("League"), QStringLiteral("https://league.example"));
    core::SetCustomWebSite(2, QStringLiteral("Scores"), QStringLiteral("https://scores.example/today"));
    core::customWebSites().CustomWebSiteCount = 2;
  }
  // The installed pointer refers to a member of this fixture, so it has to be withdrawn before the
  // fixture is destroyed.
  void TearDown() override { core::InstallWebSiteView(nullptr); }

  static QLineEdit* Name(QWidget* d) { return ControlAs<QLineEdit>(d, QStringLiteral("TXT_CustomWebSite")); }
  static QLineEdit* Url(QWidget* d) { return ControlAs<QLineEdit>(d, QStringLiteral("TXT_CustomWebURL")); }
  // Takes the site's number counted from 1 and joins its stored name and URL with a bar,
  // untrimmed, so the padding is compared as well.
  static QString Entry(int i) {
    return core::customWebSites().CustomWebSiteName[i] + QLatin1Char('|') + core::customWebSites().CustomWebSiteURL[i];
  }
  // Stored entries have a fixed width: 25 characters for the name and 200 for the URL, the same
  // limits the two boxes enforce. "League" is thus followed by 19 spaces before the bar.
  static QString Padded(const char* name, const char* url) {
    return QString::fromLatin1(name).leftJustified(25) + QLatin1Char('|') + QString::fromLatin1(url).leftJustified(200);
  }

  FakeSiteView view;
};

TEST_F(SiteDialogTest, NewWebSiteAddsTheNodeAndItemAndStoresTheTrimmedEntry) {
  // The mode is read from shared state that outlives a test, so each test sets it before it
  // constructs the dialog.
  web_forms::SiteEditMode() = QStringLiteral("A");
  web_forms::frmSite dialog;
  dialog.show();
  testsupport::Screenshot(&dialog, QStringLiteral("frmSite_New"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Web Site"));
  EXPECT_EQ(ControlAs<QGroupBox>(&dialog, QStringLiteral("Frame1"))->title(), QStringLiteral("Web Site Information"));
  EXPECT_EQ(Name(&dialog)->text(), QString());
  EXPECT_EQ(Url(&dialog)->text(), QString());
  EXPECT_EQ(Name(&dialog)->maxLength(), 25);
  EXPECT_EQ(Url(&dialog)->maxLength(), 200);

  // Only trailing blanks are dropped. The two leading spaces stay, which leaves a 13-character
  // name that is then padded with 12 spaces to reach 25.
  Name(&dialog)->setText(QStringLiteral("  Office News   "));
  Url(&dialog)->setText(QStringLiteral("https://news.example/pool   "));
  testsupport::DriveModal(&dialog, [&] { Click(&dialog, QStringLiteral("BUT_Ok")); });
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(core::customWebSites().CustomWebSiteCount, 3);
  EXPECT_EQ(Entry(3), Padded("  Office News", "https://news.example/pool"));
  // The new key is W followed by the new count, 3. The three spaces after it are the log's own
  // separator plus the name's two leading blanks. The tree node is added before the menu item.
  EXPECT_EQ(view.log, (QStringList{"add W3   Office News", "item 3   Office News shown"}));
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(SiteDialogTest, UpdateWebSiteEditsTheSelectedEntryInPlace) {
  // The digit in the key picks the entry, so W2 has to load the second site, "Scores".
  view.selected = QStringLiteral("W2");
  web_forms::SiteEditMode() = QStringLiteral("U");
  web_forms::frmSite dialog;
  dialog.show();
  testsupport::Screenshot(&dialog, QStringLiteral("frmSite_Update"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Update Web Site"));
  EXPECT_EQ(Name(&dialog)->text(), QStringLiteral("Scores"));
  EXPECT_EQ(Url(&dialog)->text(), QStringLiteral("https://scores.example/today"));

  // The entry is the one selected when the dialog opened.
  view.selected = QStringLiteral("W1");
  Name(&dialog)->setText(QStringLiteral("Box Scores "));
  // By now W1 is selected in the tree. Saving to the current selection instead of the remembered
  // one would overwrite "League", which the check on entry 1 below would catch.
  testsupport::DriveModal(&dialog, [&] { Click(&dialog, QStringLiteral("BUT_Ok")); });
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(core::customWebSites().CustomWebSiteCount, 2);
  EXPECT_EQ(Entry(2), Padded("Box Scores", "https://scores.example/today"));
  EXPECT_EQ(Entry(1), Padded("League", "https://league.example"));
  // An update changes the existing node's text and its menu item, with the name already trimmed;
  // no node is added and no key renamed.
  EXPECT_EQ(view.log, (QStringList{"text W2 Box Scores", "item 2 Box Scores shown"}));
}

TEST_F(SiteDialogTest, OkRefusesABlankNameOrUrlWithTheBoxSelected) {
  // A box holding only spaces counts as empty. In the last case both boxes are empty and only the
  // name's message is expected, so the name is checked first and the first failure ends the
  // checks.
  const struct {
    const char* name;
    const char* site;
    const char* url;
    const char* message;
    const char* box;
  } kCases[] = {
      {"no name", "", "https://x.example", "A web site name must be entered.", "TXT_CustomWebSite"},
      {"blank name", "    ", "https://x.example", "A web site name must be entered.", "TXT_CustomWebSite"},
      {"no URL", "Site", "", "A web site URL must be entered.", "TXT_CustomWebURL"},
      {"blank URL", "Site", "   ", "A web site URL must be entered.", "TXT_CustomWebURL"},
      {"neither", "", "", "A web site name must be entered.", "TXT_CustomWebSite"},
  };
  for (const char* mode : {"A", "U"}) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(mode) + " " + c.name);
      answerer().Clear();
      // Update mode needs a selected entry to load; pointing it at site 1 also lets the check on
      // entry 1 show that a refused Ok wrote nothing.
      view.selected = QStringLiteral("W1");
      web_forms::SiteEditMode() = QString::fromLatin1(mode);
      web_forms::frmSite dialog;
      dialog.show();
      // QApplication::focusWidget() reports the focus of the active window only, so the dialog is
      // made active before the focus is checked further down.
      QApplication::setActiveWindow(&dialog);
      Name(&dialog)->setText(QString::fromLatin1(c.site));
      Url(&dialog)->setText(QString::fromLatin1(c.url));
      // The dialog is shown without a modal loop and clicked directly, because a refused Ok must
      // leave it open.
      Click(&dialog, QStringLiteral("BUT_Ok"));
      ASSERT_EQ(answerer().Boxes().size(), 1u);
      EXPECT_EQ(answerer().Boxes()[0].prompt, QString::fromLatin1(c.message));
      EXPECT_EQ(answerer().Boxes()[0].buttons, 64);
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_EQ(QApplication::focusWidget(), ControlAs<QLineEdit>(&dialog, QString::fromLatin1(c.box)));
      EXPECT_EQ(core::customWebSites().CustomWebSiteCount, 2);
      EXPECT_EQ(Entry(1), Padded("League", "https://league.example"));
    }
  }
  // Checked once after both loops, so it covers all ten refusals.
  EXPECT_TRUE(view.log.isEmpty());
}

TEST_F(SiteDialogTest, CancelStoresNothing) {
  for (const char* mode : {"A", "U"}) {
    SCOPED_TRACE(mode);
    view.selected = QStringLiteral("W1");
    web_forms::SiteEditMode() = QString::fromLatin1(mode);
    web_forms::frmSite dialog;
    // The edits are made inside the callback, while the dialog is running, so Cancel has changed
    // text to throw away in both modes.
    testsupport::DriveModal(&dialog, [&] {
      Name(&dialog)->setText(QStringLiteral("Changed"));
      Url(&dialog)->setText(QStringLiteral("https://changed.example"));
      Click(&dialog, QStringLiteral("BUT_Cancel"));
    });
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  EXPECT_EQ(core::customWebSites().CustomWebSiteCount, 2);
  EXPECT_EQ(Entry(1), Padded("League", "https://league.example"));
  EXPECT_TRUE(view.log.isEmpty());
}

TEST_F(SiteDialogTest, AddingToAFullListIsRefused) {
  // SetUp filled sites 1 and 2, so the loop starts at 3. The last valid number is
  // kMaxCustomWebSites itself, hence the inclusive bound.
  for (int i = 3; i <= core::kMaxCustomWebSites; ++i) {
    core::SetCustomWebSite(i, QStringLiteral("Site %1").arg(i), QStringLiteral("https://site%1.example").arg(i));
  }
  core::customWebSites().CustomWebSiteCount = core::kMaxCustomWebSites;
  web_forms::SiteEditMode() = QStringLiteral("A");
  web_forms::frmSite dialog;
  testsupport::DriveModal(&dialog, [&] {
    Name(&dialog)->setText(QStringLiteral("One too many"));
    Url(&dialog)->setText(QStringLiteral("https://more.example"));
    Click(&dialog, QStringLiteral("BUT_Ok"));
  });
  // Unlike a blank name, which keeps the dialog open for correction, a full list closes it as
  // rejected, since no edit in the dialog could make room.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(core::customWebSites().CustomWebSiteCount, core::kMaxCustomWebSites);
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(QStringLiteral("You have reached the maximum number")));
  EXPECT_TRUE(view.log.isEmpty());
}

}  // namespace
