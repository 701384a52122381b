// The custom web sites: their file, and their nodes and menu items through a fake main window.
#include <gtest/gtest.h>

#include <QFile>
#include <map>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/state.h"
#include "core/websites.h"
#include "tests/support/support.h"

using testsupport::answerer;

namespace {

// The tree's Tournament children and the Web menu, as the main window would hold them.
class FakeView : public core::WebSiteView {
 public:
  struct Node {
    QString key;
    QString text;
  };
  std::vector<Node> nodes;
  QString newest;
  QString selected;
  // An item stays in the map once it is set, hidden or not, so a test can tell a hidden item from
  // one that was never set.
  std::map<int, std::pair<QString, bool>> items;  // index -> caption, visible
  bool dash = true;

  void AddWebSiteNode(const QString& key, const QString& text) override {
    nodes.push_back({key, text});
    newest = key;
  }
  QString SelectedNodeKey() const override { return selected; }
  bool SetNodeText(const QString& key, const QString& text) override {
    Node* n = Find(key);
    if (n) n->text = text;
    // The pointer converts to bool: true when a node has the key, false when none has and nothing
    // was changed.
    return n;
  }
  bool RemoveNode(const QString& key) override {
    for (auto it = nodes.begin(); it != nodes.end(); ++it) {
      if (it->key == key) {
        // Erasing invalidates the iterator, so the method returns at once instead of going on with
        // the loop.
        nodes.erase(it);
        return true;
      }
    }
    return false;
  }
  bool RenameNodeKey(const QString& key, const QString& newKey) override {
    // A deletion that moves W3 to W2 has to remove the old W2 first, or this check fails the test.
    // The failure is not fatal: the rename still goes ahead.
    if (Find(newKey)) ADD_FAILURE() << "key not unique: " << newKey.toStdString();
    Node* n = Find(key);
    if (n) n->key = newKey;
    return n;
  }
  void SetWebMenuItem(int index, const QString& caption, bool visible) override {
    EXPECT_TRUE(index >= 1 && index <= 20) << index;
    items[index] = {caption, visible};
  }
  bool WebMenuDashVisible() const override { return dash; }
  void SetWebMenuDashVisible(bool visible) override { dash = visible; }

  QStringList Keys() const {
    QStringList keys;
    for (const Node& n : nodes) keys << n.key + "=" + n.text;
    return keys;
  }
  QStringList VisibleItems() const {
    QStringList shown;
    // The map is ordered by index, so the texts come in menu order whatever the order in which the
    // items were set.
    for (const auto& [index, item] : items) {
      if (item.second) shown << QString::number(index) + "=" + item.first;
    }
    return shown;
  }

 private:
  // The pointer goes into the vector, so it holds only until the next node is added or removed.
  // The callers use it at once.
  Node* Find(const QString& key) {
    for (Node& n : nodes) {
      if (n.key == key) return &n;
    }
    return nullptr;
  }
};

class WebSitesTest : public ::testing::Test {
 protected:
  // The site record is global and would carry one test's sites into the next, so it is replaced
  // first. The data folder is made after UseProgramFolder, since its name is read from the state
  // at that point.
  void SetUp() override {
    core::customWebSites() = core::CustomWebSitesRecord{};
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.path());
    QDir().mkpath(core::state().UserDataFolder);
    core::InstallWebSiteView(&view);
  }
  // The core holds the address of the fixture's own view, which is destroyed after this call, so
  // the pointer is taken back here.
  void TearDown() override { core::InstallWebSiteView(nullptr); }
  QString FilePath() const { return core::AppFilePath(core::FILE_CUSTOM_WEB_SITES); }
  // Builds one record without its line end: 25 + 200 = 225 bytes. leftJustified only pads and does
  // not cut, so an argument that is too long would push the rest of the line to the right.
  static QByteArray Line(const QByteArray& name, const QByteArray& url) {
    return name.leftJustified(25, ' ') + url.leftJustified(200, ' ');
  }
  // Loads the sites and builds their nodes, as the start-up and the tree do.
  void LoadSites(const QByteArray& bytes) {
    // The order matters: the load reads the file just written into the record, and the nodes are
    // then built from that record.
    testsupport::WriteBytes(FilePath(), bytes);
    core::LoadCustomWebSites();
    core::BuildWebSiteNodes();
  }
  // Sites are numbered from 1 here, matching the node keys W1, W2 and so on.
  static QString Name(int i) { return core::customWebSites().CustomWebSiteName[i]; }
  static QString Url(int i) { return core::customWebSites().CustomWebSiteURL[i]; }
  static int Count() { return core::customWebSites().CustomWebSiteCount; }
  static QString TrimmedName(int i) { return Name(i).trimmed(); }

  testsupport::TempDir dir;
  FakeView view;
};

TEST_F(WebSitesTest, MissingFileIsCreatedEmpty) {
  core::LoadCustomWebSites();
  core::BuildWebSiteNodes();
  EXPECT_TRUE(QFile::exists(FilePath()));
  EXPECT_EQ(testsupport::ReadBytes(FilePath()).size(), 0);
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(view.nodes.empty());
  // The fake starts with the separator shown, so false here proves that the build hid it.
  EXPECT_FALSE(view.dash);
  // The build sets all 20 menu items even with no sites, which clears captions left from an
  // earlier list.
  EXPECT_EQ(view.items.size(), 20u);
  EXPECT_TRUE(view.VisibleItems().isEmpty());
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(WebSitesTest, LinesAreCutIntoNameAndAddress) {
  // The name fills its 25 characters exactly, so the address follows with no blank between them.
  // Only a cut by position can separate the two.
  const QByteArray exact = "Twenty-five characters ok" "http://a.example/";
  ASSERT_EQ(QByteArray("Twenty-five characters ok").size(), 25);
  // A line with text only past character 225 has no name or address: no site, as a blank line.
  LoadSites("\r\n" + exact + "\r\n   \r\nName only\r\n" + Line("", "") + "beyond-the-address\r\n" +
            Line("Caf\xe9", "http://b.example/") + "overflow-ignored\r\n\r\n");
  // Seven lines go in: three blank ones, the one with text only past the address, and three sites.
  // Skipped lines use up no number, so the sites are still 1, 2 and 3.
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(Name(1), "Twenty-five characters ok");
  // The address in the file ends after 17 characters, and the loaded value is padded with 183
  // blanks to the full 200.
  EXPECT_EQ(Url(1), QString("http://a.example/").leftJustified(200, ' '));
  EXPECT_EQ(Name(2), QString("Name only").leftJustified(25, ' '));
  EXPECT_EQ(Url(2), QString(200, ' '));
  EXPECT_EQ(Name(3), QString::fromUtf8("Café").leftJustified(25, ' '));
  EXPECT_EQ(Url(3), QString("http://b.example/").leftJustified(200, ' ')) << "characters beyond 225 are ignored";
  // The record keeps its padding, but the node texts and menu captions are trimmed.
  EXPECT_EQ(view.Keys(), (QStringList{"W1=Twenty-five characters ok", "W2=Name only", QString::fromUtf8("W3=Café")}));
  EXPECT_EQ(view.newest, "W3");
  EXPECT_TRUE(view.dash);
  EXPECT_EQ(view.VisibleItems(),
            (QStringList{"1=Twenty-five characters ok", "2=Name only", QString::fromUtf8("3=Café")}));
}

TEST_F(WebSitesTest, SaveWritesFixedLines) {
  core::customWebSites().CustomWebSiteCount = 2;
  // The name is cut at 25 characters, just after "fa". The snowman has no ANSI byte and is written
  // as a question mark.
  core::SetCustomWebSite(1, QString::fromUtf8("Ünïcode ☃ name that is far too long"), "http://c.example/");
  core::SetCustomWebSite(2, "Short", QString("http://d.example/") + QString(300, 'x'));
  core::SaveCustomWebSites();
  const QByteArray bytes = testsupport::ReadBytes(FilePath());
  // Each line takes 25 + 200 bytes and two for CR LF, which makes 227.
  ASSERT_EQ(bytes.size(), 2 * 227);
  // The literal is split after \xef because a hex escape takes in every hex digit that follows,
  // and the "c" of "code" is one.
  EXPECT_EQ(bytes.left(227), Line("\xdcn\xef" "code ? name that is fa", "http://c.example/") + "\r\n");
  // The address was 17 + 300 characters long, so the cut at 200 leaves 183 of the x's.
  EXPECT_EQ(bytes.mid(227), Line("Short", "http://d.example/" + QByteArray(183, 'x')) + "\r\n");

  core::customWebSites().CustomWebSiteCount = 0;
  core::SaveCustomWebSites();
  EXPECT_EQ(testsupport::ReadBytes(FilePath()).size(), 0);
}

TEST_F(WebSitesTest, MoreThanTwentySitesLoadTheFirstTwentyWithOneMessage) {
  QByteArray bytes;
  // Three sites over the limit must still give a single message, not one for each extra line.
  for (int i = 1; i <= 23; ++i) bytes += Line("Site " + QByteArray::number(i), "http://s.example/") + "\r\n";
  LoadSites(bytes);
  EXPECT_EQ(Count(), 20);
  EXPECT_EQ(TrimmedName(20), "Site 20");
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            "More than 20 custom web sites were found.  Only the first 20 will be loaded.");
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_ICONINFORMATION);
  core::SaveCustomWebSites();
  // Saving writes what was loaded, so the file now holds 20 lines and sites 21 to 23 are no longer
  // in it.
  EXPECT_EQ(testsupport::ReadBytes(FilePath()).size(), 20 * 227);
}

TEST_F(WebSitesTest, DeletingMovesTheLaterSitesUp) {
  LoadSites(Line("One", "http://1.example/") + "\r\n" + Line("Two", "http://2.example/") + "\r\n" +
            Line("Three", "http://3.example/") + "\r\n");
  view.selected = "W2";
  ASSERT_EQ(core::SelectedWebSiteIndex(), 2);
  // Site 3 takes number 2 in the record, the tree and the menu alike. The file changes only with
  // the save further down.
  core::UpdateWebSiteNode("D", QString(), QString(), 2);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(view.Keys(), (QStringList{"W1=One", "W2=Three"}));
  EXPECT_EQ(view.VisibleItems(), (QStringList{"1=One", "2=Three"}));
  // Item 3 showed "Three" after the load, so this proves that its caption was cleared as well as
  // hidden.
  EXPECT_EQ(view.items[3], std::make_pair(QString(), false));
  EXPECT_EQ(TrimmedName(2), "Three");
  EXPECT_EQ(Url(2).trimmed(), "http://3.example/");
  EXPECT_EQ(Name(3).trimmed(), "");
  EXPECT_EQ(Url(3).trimmed(), "");
  EXPECT_TRUE(view.dash);
  core::SaveCustomWebSites();
  EXPECT_EQ(testsupport::ReadBytes(FilePath()),
            Line("One", "http://1.example/") + "\r\n" + Line("Three", "http://3.example/") + "\r\n");
}

TEST_F(WebSitesTest, DeletingTheOnlySiteHidesTheSeparator) {
  LoadSites(Line("Only", "http://o.example/") + "\r\n");
  view.selected = "W1";
  // The action letter is accepted with trailing blanks, and the index comes from the selected key
  // W1.
  core::UpdateWebSiteNode("D  ", QString(), QString(), core::SelectedWebSiteIndex());
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(view.nodes.empty());
  EXPECT_FALSE(view.dash);
  EXPECT_TRUE(view.VisibleItems().isEmpty());
}

TEST_F(WebSitesTest, AddingAndUpdatingChangeOnlyNodeAndItem) {
  LoadSites(Line("One", "http://1.example/") + "\r\n");
  // The Site dialog raises the count, adds the node, then stores the entry.
  core::customWebSites().CustomWebSiteCount = 2;
  // The count is already 2 when the node is added. The name's trailing blanks do not reach the
  // node text.
  core::UpdateWebSiteNode("A ", "New one   ", "http://n.example/", 2);
  EXPECT_EQ(view.Keys(), (QStringList{"W1=One", "W2=New one"}));
  EXPECT_EQ(view.newest, "W2");
  // Adding a node leaves the record alone: the entry stays empty until SetCustomWebSite stores it.
  EXPECT_EQ(Name(2), "");
  core::SetCustomWebSite(2, "New one", "http://n.example/");

  view.selected = "W2";
  core::UpdateWebSiteNode("U", "Renamed", "http://r.example/", core::SelectedWebSiteIndex());
  EXPECT_EQ(view.Keys(), (QStringList{"W1=One", "W2=Renamed"}));
  EXPECT_EQ(view.VisibleItems(), (QStringList{"1=One", "2=Renamed"}));
  // An update likewise changes the node and the menu item only, so the record keeps the old name
  // until the caller stores the new one.
  EXPECT_EQ(TrimmedName(2), "New one");
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(WebSitesTest, BadIndexIsReportedAndChangesNothing) {
  LoadSites(Line("One", "http://1.example/") + "\r\n");
  const struct {
    const char* action;
    // With one site loaded, the cases cover an index below the first, one just past the count, one
    // well past it, and an add beyond the limit of 20.
    int index;
  } kCases[] = {{"D", 0}, {"D", 2}, {"U", 5}, {"A", 21}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.action) + std::to_string(c.index));
    // Boxes gather over the cases, so they are cleared to let the size check count this case's
    // message alone.
    answerer().Clear();
    core::UpdateWebSiteNode(c.action, "x", "y", c.index);
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    EXPECT_EQ(answerer().Boxes()[0].prompt,
              "An error occurred trying to add/update/delete a custom web site.\n\nError: 9/Subscript out of range");
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(view.Keys(), QStringList{"W1=One"});
  }
}

TEST_F(WebSitesTest, OnlyASiteNodeGivesASiteNumber) {
  QByteArray bytes;
  // Twelve sites make a two-digit key valid, which shows that the whole number after the "W" is
  // read and not just one digit.
  for (int i = 1; i <= 12; ++i) bytes += Line("Site " + QByteArray::number(i), "http://s.example/") + "\r\n";
  LoadSites(bytes);
  const struct {
    const char* key;
    int index;
  } kCases[] = {
      {"W12", 12}, {"W1", 1},  {"P2", 0},      {"P12", 0}, {"Results", 0}, {"Default", 0},
      {"https://www.quillmark.example/brackora", 0}, {"", 0}, {"W13", 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.key);
    view.selected = QString::fromLatin1(c.key);
    EXPECT_EQ(core::SelectedWebSiteIndex(), c.index);
  }
}

TEST_F(WebSitesTest, UnwritableAndUnreadableFilesAreReported) {
  // This folder is never created, so the save and the load both fail with the same path error.
  core::state().UserDataFolder = dir.file("missing");
  core::customWebSites().CustomWebSiteCount = 1;
  core::SetCustomWebSite(1, "One", "http://1.example/");
  core::SaveCustomWebSites();
  core::LoadCustomWebSites();
  ASSERT_EQ(answerer().Boxes().size(), 2u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            "The custom web sites file (websites.dat) could not be written to or you do not have appropriate "
            "permissions to access this file.\n\nError: 76/Path not found (No such file or directory)");
  // The load's message gives the full path, while the save's gives the bare file name.
  EXPECT_EQ(answerer().Boxes()[1].prompt, "The custom web sites file (" + dir.file("missing/websites.dat") +
                                              ") could not be read or you do not have appropriate permissions to "
                                              "access this file.\n\nError: 76/Path not found (No such file or directory)");
  // The count was set to 1 above, so 0 shows that a failed load leaves an empty list and not the
  // old one.
  EXPECT_EQ(Count(), 0);
}

}  // namespace

namespace {

// The main window's close writes the list: after a failed load that would empty the file.
TEST_F(WebSitesTest, AListThatCouldNotBeLoadedIsNotWrittenOverByTheClose) {
  const QString path = core::AppFilePath(core::FILE_CUSTOM_WEB_SITES);
  QDir().mkpath(path);  // a folder where the file belongs cannot be read
  // In a silent run the messages go to the schedule error file instead of a box, which is why the
  // test reads that file and expects no boxes.
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  core::LoadCustomWebSites();
  // The failed load marks the path as unread, and the save checks that mark before it writes.
  EXPECT_TRUE(core::IsUnreadFile(path));
  core::SaveCustomWebSites();
  const QString log = core::FromAnsi(testsupport::ReadBytes(core::AppFilePath(core::FILE_SCHEDULE_ERRORS)));
  EXPECT_TRUE(log.contains(path + " was not written: it could not be read completely when it was loaded."))
      << log.toStdString();
  EXPECT_TRUE(answerer().Boxes().empty());

  // Once it loads, it may be written again.
  QDir(path).removeRecursively();
  // With the folder gone the file is merely missing, which a load treats as an empty list. That
  // load counts as complete and takes the mark off.
  core::LoadCustomWebSites();
  EXPECT_FALSE(core::IsUnreadFile(path));
}

}  // namespace
