/*
 * Checks that help commands open the right page, and that a message box appears when the help
 * files are absent. The fixture points the program at a temporary folder and takes over file
 * links, so a page handed to the desktop lands in a list instead of a browser. Tests set the
 * context id and the active window's topic, which are both global, run a command, then compare the
 * recorded URLs and boxes. The last test skips the fixture and checks the help folder in the
 * source tree.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include "core/feedback.h"
#include "core/help.h"
#include "core/paths.h"
#include "core/state.h"
#include "tests/support/support.h"

using testsupport::answerer;

namespace {

class PageRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void Open(const QUrl& url) { opened << url; }
};

class HelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.path());
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &browser, "Open");
    core::HelpContextId() = 0;
    core::SetActiveWindowHelpTopic({});
  }
  // Runs before the members are destroyed, so Qt drops its pointer to browser while that object
  // still exists.
  void TearDown() override {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    core::SetActiveWindowHelpTopic({});
  }
  // Lays out a help folder with the contents page and the pages of the topics.
  void InstallHelp(std::initializer_list<int> topics) {
    // The folder comes from the path of the contents page, so the topic pages land beside it, for
    // example topic131.html next to index.html.
    const QString index = core::AppFilePath(core::FILE_HELP);
    QDir().mkpath(QFileInfo(index).path());
    testsupport::WriteBytes(index, "<html>contents</html>");
    for (int topic : topics) {
      testsupport::WriteBytes(QFileInfo(index).path() + QStringLiteral("/topic%1.html").arg(topic), "<html></html>");
    }
  }
  QString Page(const QString& name) const {
    return QFileInfo(core::AppFilePath(core::FILE_HELP)).path() + QLatin1Char('/') + name;
  }
  testsupport::TempDir dir;
  PageRecorder browser;
};

TEST_F(HelpTest, CommandsOpenTheirPages) {
  InstallHelp({131, 216});
  // Sensative follows the context id and Context follows the window's topic: with 131 and 216 set,
  // Context opens topic216.html. A zero topic, or one whose page is not installed, falls back to
  // the contents page.
  const struct {
    const char* command;
    int contextId;
    int windowTopic;
    QString page;  // "" when nothing opens
  } kCases[] = {
      {"Index", 131, 0, QStringLiteral("index.html")},
      {"Sensative", 131, 0, QStringLiteral("topic131.html")},
      {"Sensative", 999, 0, QStringLiteral("index.html")},  // a topic without a page
      {"Sensative", 0, 0, QStringLiteral("index.html")},
      {"Context", 131, 216, QStringLiteral("topic216.html")},
      {"Context", 131, 0, QStringLiteral("index.html")},
      {"Quit", 131, 216, QString()},
      {"Other", 131, 216, QString()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.command) + " " + std::to_string(c.contextId));
    // Without this, pages from earlier cases would break the count of one below.
    browser.opened.clear();
    core::HelpContextId() = c.contextId;
    const int topic = c.windowTopic;
    core::SetActiveWindowHelpTopic([topic] { return topic; });
    core::ShowHelp(QString::fromLatin1(c.command));
    if (c.page.isEmpty()) {
      EXPECT_TRUE(browser.opened.isEmpty());
    } else {
      ASSERT_EQ(browser.opened.size(), 1);
      EXPECT_EQ(browser.opened[0], QUrl::fromLocalFile(Page(c.page)));
    }
    // Checked for commands that open nothing too, so no path may leave a busy pointer behind.
    EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
  }
  EXPECT_TRUE(answerer().Boxes().empty());
  browser.opened.clear();
  core::ShowHelpIndex();
  EXPECT_EQ(browser.opened.value(0), QUrl::fromLocalFile(Page(QStringLiteral("index.html"))));
}

TEST_F(HelpTest, MissingHelpFilesSayTheInstallationIsIncomplete) {
  const QString want = QStringLiteral("It appears that you have installed the minimum version of Brackora Pro because the "
                                      "the file:\n\n") +
                       core::AppFilePath(core::FILE_HELP) +
                       QStringLiteral("\n\nwas not found.  The help functionality requires the full installation of "
                                      "Brackora Pro.");
  // Quit needs no help file, so it stays silent even when the folder is empty.
  core::ShowHelp(QStringLiteral("Quit"));
  EXPECT_TRUE(answerer().Boxes().empty());
  for (const char* command : {"Index", "Sensative", "Context"}) {
    SCOPED_TRACE(command);
    answerer().Clear();
    core::ShowHelp(QString::fromLatin1(command));
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    EXPECT_EQ(answerer().Boxes()[0].prompt, want);
    EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_ICONINFORMATION);
    EXPECT_EQ(answerer().Boxes()[0].title, core::kMessageTitle);
  }
  EXPECT_TRUE(browser.opened.isEmpty());
}

TEST_F(HelpTest, NothingOpensInAScheduledRun) {
  InstallHelp({131});
  core::state().RunMode = core::RUN_SCHEDULE_TEST;
  core::HelpContextId() = 131;
  core::ShowHelp(QStringLiteral("Sensative"));
  EXPECT_TRUE(browser.opened.isEmpty());
}

// Every help topic the program's windows name has its page, and the contents page
// links to every page there is.
TEST(HelpPages, EveryTopicHasItsPage) {
  // 999 has a page here, while the command test above uses it as a topic without one because its
  // temporary folder holds just 131 and 216.
  const int kTopics[] = {7,   13,  14,  19,  21,  36,  40,  45,  46,  48,  49,  63,  83,  84,  85,  86,
                         87,  88,  89,  90,  94,  106, 122, 127, 131, 135, 138, 144, 185, 216, 257, 267,
                         272, 273, 274, 275, 276, 277, 278, 279, 280, 283, 284, 285, 287, 290, 300, 301,
                         302, 309, 311, 313, 314, 320, 328, 329, 331, 333, 336, 337, 999};
  const QString folder = testsupport::SourceDir() + "/data/help";
  const QString index = QString::fromLatin1(testsupport::ReadBytes(folder + QStringLiteral("/index.html")));
  ASSERT_FALSE(index.isEmpty());
  for (int topic : kTopics) {
    SCOPED_TRACE(topic);
    const QString name = QStringLiteral("topic%1.html").arg(topic);
    EXPECT_TRUE(QFileInfo::exists(folder + QLatin1Char('/') + name));
    EXPECT_TRUE(index.contains(QStringLiteral("href=\"") + name + QLatin1Char('"')));
  }
  // The loop proves that each listed topic has a page; equal counts then rule out a page that is
  // not listed. A new page therefore needs an entry in kTopics as well as a link.
  const QStringList pages = QDir(folder).entryList({QStringLiteral("topic*.html")});
  EXPECT_EQ(pages.size(), static_cast<qsizetype>(std::size(kTopics)));
}

}  // namespace

#include "help_test.moc"
