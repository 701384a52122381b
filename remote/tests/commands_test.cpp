// The start-up and the ten commands: which pool is loaded, what the window shows, the
// refusals, and the reports written under Documents and handed to the browser.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/services.h"
#include "core/state.h"
#include "pool/state.h"
#include "remote/commands.h"
#include "remote/poolload.h"
#include "remote/state.h"
#include "tests/support/remotepools.h"

namespace {

using testsupport::answerer;

// Prompts are compared whole, so these texts must equal the program's to the character, including
// the blank before the full stop in kRefused.
const QString kNoPool = QStringLiteral("No pool is currently loaded.");
const QString kNoPlayers = QStringLiteral("There are no players.");
const QString kRefused =
    QStringLiteral("Sorry, but the administrator is not allowing participants to view reports at this time .");

// Works on pool files made for each test and on the desktop's record of opened pages, so a command
// is judged by its message boxes and by what it handed to the browser.
class Commands : public testsupport::RemoteFixture {
 protected:
  // The name given here is what PoolTitle shows after a load, so a test can tell from the title
  // which file was loaded.
  QString Pool(const QString& path, const QString& name) {
    return MakePool(path, {QStringLiteral("--name"), name});
  }
  QStringList Opened() const {
    QStringList paths;
    for (const QUrl& url : desktop_.Opened) paths << url.toLocalFile();
    return paths;
  }
};

// Each case fills the program folder, starts with the given arguments and compares the resulting
// state. The pools are named after their files: with both network.dat and tourney.dat present, the
// title "network.dat" shows that the network copy is preferred.
TEST_F(Commands, StartUpLoadsTheCopyItFindsOrIsGiven) {
  struct Case {
    const char* name;
    QStringList files;  // made in the program folder
    QStringList arguments;
    const char* title;
    const char* mode;
    bool admin;
    const char* message;  // the one box's start, "" for none
  };
  const Case kCases[] = {
      {"network copy and pick disk", {"network.dat", "tourney.dat"}, {}, "network.dat", "N", true, ""},
      {"pick disk alone", {"tourney.dat"}, {}, "tourney.dat", "P", false, ""},
      {"nothing beside the program", {}, {}, "NO POOL LOADED", "", false, ""},
      {"a pool file, not a remote copy", {"x.bk"}, {"x.bk"}, "NO POOL LOADED", "", false,
       "Brackora Remote can only be passed in a remote file with a .bkr extension provided by the pool "
       "administrator.\n\nPlease see your pool administrator for more information."},
      {"a name in quotation marks", {"x.bkr"}, {"\"x.bkr\""}, "NO POOL LOADED", "", false,
       "Brackora Remote can only be passed"},
      {"a remote copy in capitals", {"X.BKR"}, {"X.BKR"}, "X.BKR", "W", false, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The start-up looks for copies beside the program, so the files of the case before must go: a
    // network.dat left over would be loaded in "pick disk alone".
    for (const QString& name : QDir(Program()).entryList(QDir::Files)) QFile::remove(ProgramFile(name));
    for (const QString& file : c.files) Pool(ProgramFile(file), file);
    answerer().Clear();
    // The state lives as long as the process. Without a fresh one, a case that loads nothing would
    // still show the title and mode of the case before.
    remote::state() = remote::State{};
    QStringList arguments;
    // An argument that starts with a quotation mark is passed as it stands, the others as full
    // paths. So "x.bkr" arrives with its marks and is refused, although x.bkr lies in the folder.
    for (const QString& a : c.arguments) arguments << (a.startsWith('"') ? a : ProgramFile(a));
    ASSERT_TRUE(Start(arguments));
    EXPECT_EQ(remote::state().PoolTitle, QLatin1String(c.title));
    EXPECT_EQ(remote::state().RemotePoolMode, QLatin1String(c.mode));
    EXPECT_EQ(remote::state().AdminButtonShown, c.admin);
    // A blank mode in the table stands for "nothing loaded"; Qt treats an empty and a null string
    // as equal, so the comparison is false for "".
    EXPECT_EQ(remote::state().PoolLoaded, QString::fromLatin1(c.mode) != QString());
    if (QString::fromLatin1(c.message).isEmpty()) {
      EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join('\n').toStdString();
    } else {
      ASSERT_EQ(answerer().Boxes().size(), 1u);
      // Comparing only the start lets the quotation mark case give a shortened text.
      EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(QLatin1String(c.message)));
      // The mask keeps the icon's bits, so the choice of buttons does not matter here.
      EXPECT_EQ(answerer().Boxes()[0].buttons & 0x70, core::MB_ICONCRITICAL);
      EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Brackora Remote Message"));
    }
  }
}

// The first loop must run before a pool is opened, since it expects the same single refusal from
// items 0 to 7. Opening a pool and leaving then have to work without any message box.
TEST_F(Commands, WithoutAPoolOnlyOpenAndExitWork) {
  ASSERT_TRUE(Start());
  for (int item = 0; item <= 7; ++item) {
    SCOPED_TRACE(item);
    answerer().Clear();
    remote::RunToolItem(item);
    EXPECT_EQ(answerer().Prompts(), QStringList{kNoPool});
  }
  answerer().Clear();
  const QString chosen = Pool(Temp(QStringLiteral("mail/Friends.bkr")), QStringLiteral("Friends Pool"));
  QString title;
  // Stands in for the file dialog and answers with the chosen file. The title is kept outside, so
  // it stays empty, and the later check fails, if the dialog was not asked for.
  core::services().RunFileDialog = [&](const core::FileDialogRequest& request) -> std::optional<QString> {
    title = request.Title;
    EXPECT_EQ(request.Folder, Program() + QLatin1Char('/'));
    EXPECT_TRUE(request.Filter.startsWith(QLatin1String("Remote Pool Files (*.bkr)|*.bkr|Networker Pool Files")));
    return chosen;
  };
  remote::RunToolItem(remote::TOOL_OPEN_POOL);
  EXPECT_EQ(title, QStringLiteral("Open Pool File"));
  EXPECT_TRUE(remote::state().PoolLoaded);
  EXPECT_EQ(remote::state().PoolTitle, QStringLiteral("Friends Pool"));
  EXPECT_FALSE(remote::state().AdminButtonShown);
  bool closed = false;
  // The hook only notes the request, so leaving the program can be checked without a window.
  remote::remoteHooks().CloseMainWindow = [&] { closed = true; };
  remote::RunToolItem(remote::TOOL_EXIT);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(answerer().Boxes().empty());
}

// Each pool has one reason to refuse. The repick pool has no players either, yet its round by
// round message is expected, so that check has to come before the one for players.
TEST_F(Commands, EachReportCommandSaysWhyItCannotRun) {
  const QString bracket = Pool(ProgramFile(QStringLiteral("bracket.bkr")), QStringLiteral("Bracket Pool"));
  const QString repick = Pool(ProgramFile(QStringLiteral("repick.bkr")), QStringLiteral("Repick Pool"));
  EditPool(repick, [](pool::PoolImage& image) { image.Setup.SetText(u"RoundByRound", QStringLiteral("Y")); });
  const QString closed = Pool(ProgramFile(QStringLiteral("closed.bkr")), QStringLiteral("Closed Pool"));
  // One player is added so that the refusal cannot come from an empty player table.
  AddPlayers(closed, 1);
  EditPool(closed, [](pool::PoolImage& image) { image.Setup.SetText(u"NetworkViewReports", QStringLiteral("N")); });
  struct Case {
    const char* name;
    QString pool;
    int item;
    QString message;
  };
  const Case kCases[] = {
      {"current standings, no players", bracket, remote::TOOL_CURRENT_STANDINGS, kNoPlayers},
      {"projected standings, no players", bracket, remote::TOOL_PROJECTED_STANDINGS, kNoPlayers},
      {"player summary, no players", bracket, remote::TOOL_PLAYER_SUMMARY, kNoPlayers},
      {"scenarios, no players", bracket, remote::TOOL_SCENARIOS, kNoPlayers},
      {"scenarios of a repick pool", repick, remote::TOOL_SCENARIOS,
       QStringLiteral("Player Scenarios are not available on Round by Round pools such as this one.")},
      {"blank sheet, reports shut", closed, remote::TOOL_BLANK_SHEET, kRefused},
      {"standings, reports shut", closed, remote::TOOL_CURRENT_STANDINGS, kRefused},
      {"summary, reports shut", closed, remote::TOOL_PLAYER_SUMMARY, kRefused},
      {"scenarios, reports shut", closed, remote::TOOL_SCENARIOS, kRefused},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Start({c.pool}));
    // Cleared after the start, so the one prompt compared below is the command's own.
    answerer().Clear();
    remote::RunToolItem(c.item);
    EXPECT_EQ(answerer().Prompts(), QStringList{c.message});
    // The list of opened pages is not cleared between cases, so it must stay empty through all of
    // them; the count of 1 after the blank sheet relies on this.
    EXPECT_TRUE(desktop_.Opened.isEmpty());
  }
  // The blank pick sheet needs no player.
  ASSERT_TRUE(Start({bracket}));
  answerer().Clear();
  remote::RunToolItem(remote::TOOL_BLANK_SHEET);
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join('\n').toStdString();
  ASSERT_EQ(desktop_.Opened.size(), 1);
  EXPECT_TRUE(QFileInfo::exists(Opened().first()));
}

// The item number of tile 7 stays TOOL_SCENARIOS; the loaded pool decides both the caption and the
// report behind it.
TEST_F(Commands, AHeadToHeadPoolsTileSevenRunsTheSeasonStandings) {
  const QString path = MakePool(ProgramFile(QStringLiteral("week.bkr")),
                                {QStringLiteral("--template"), QStringLiteral("401"), QStringLiteral("--name"),
                                 QStringLiteral("Gridiron Picks")});
  AddPlayers(path, 3);
  ASSERT_TRUE(Start({path}));
  EXPECT_EQ(remote::state().Tile7Caption, QStringLiteral("Season Standings"));
  remote::RunToolItem(remote::TOOL_SCENARIOS);
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join('\n').toStdString();
  ASSERT_EQ(desktop_.Opened.size(), 1);
  // The page's name comes from the pool's setup, without surrounding blanks, and ends in ".html".
  EXPECT_EQ(QFileInfo(Opened().first()).fileName(),
            pool::state().Setup.Text(u"SeasonStandingsFile").trimmed() + QStringLiteral(".html"));
}

TEST_F(Commands, ReportsGoIntoOneFolderUnderDocumentsNamedAfterThePool) {
  // Used unchanged as a folder name, this pool name would climb two levels out of Documents.
  const QString path = Pool(ProgramFile(QStringLiteral("network.dat")), QStringLiteral("../../x"));
  AddPlayers(path, 4);
  const QString stored = Temp(QStringLiteral("managers/reports"));
  // The copy also names a report folder of its own, which must be neither used nor created.
  EditPool(path, [&](pool::PoolImage& image) { image.Setup.SetText(u"ReportDefaultDir", stored); });
  ASSERT_TRUE(Start());
  remote::RunToolItem(remote::TOOL_CURRENT_STANDINGS);
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join('\n').toStdString();
  ASSERT_EQ(desktop_.Opened.size(), 1);
  const QFileInfo page(Opened().first());
  EXPECT_TRUE(page.exists());
  EXPECT_EQ(page.dir().absolutePath(), QDir(remote::RemoteReportFolder()).absolutePath());
  // One step up from the page's folder has to be Documents itself, so the pool's name made exactly
  // one level.
  QDir parent = page.dir();
  ASSERT_TRUE(parent.cdUp());
  EXPECT_EQ(parent.absolutePath(), QDir(Documents()).absolutePath());
  // The page's images come from the program's own folder.
  EXPECT_TRUE(QFileInfo::exists(page.dir().filePath(QStringLiteral("spacer.gif"))));
  EXPECT_FALSE(QFileInfo::exists(stored));
}

// The command loads the file again, so removing it after the start is enough to make that load
// fail.
TEST_F(Commands, ACopyGoneSinceStartUpStopsTheNextCommand) {
  const QString path = Pool(ProgramFile(QStringLiteral("gone.bkr")), QStringLiteral("Gone Pool"));
  AddPlayers(path, 2);
  ASSERT_TRUE(Start({path}));
  ASSERT_TRUE(QFile::remove(path));
  remote::RunToolItem(remote::TOOL_CURRENT_STANDINGS);
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("The ") + path + QStringLiteral(" file was not found.")});
  EXPECT_TRUE(desktop_.Opened.isEmpty());
  // A failed reload leaves the title and PoolLoaded as they were. PoolLoaded therefore does not
  // tell that the file is still on disk.
  EXPECT_EQ(remote::state().PoolTitle, QStringLiteral("Gone Pool"));
  EXPECT_TRUE(remote::state().PoolLoaded);
}

// Goes through the three outcomes: no page gives a message, one page is opened at once, and two
// bring up a dialog to choose from.
TEST_F(Commands, ViewYourPickSheetFindsThePagesTheWizardLeft) {
  const QString path = Pool(ProgramFile(QStringLiteral("network.dat")), QStringLiteral("Sheet Pool"));
  ASSERT_TRUE(Start());
  remote::RunToolItem(remote::TOOL_VIEW_SHEET);
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("There are no pick sheets found.")});

  // Asked for after the start, because the folder's name depends on the loaded pool.
  const QString folder = remote::RemoteReportFolder();
  const QString base = pool::state().Setup.Text(u"PlayerPickSheetFile").trimmed();
  testsupport::WriteBytes(QDir(folder).filePath(base + QStringLiteral(".html")), "<html></html>");
  answerer().Clear();
  remote::RunToolItem(remote::TOOL_VIEW_SHEET);
  EXPECT_TRUE(answerer().Boxes().empty());
  ASSERT_EQ(desktop_.Opened.size(), 1);
  EXPECT_EQ(Opened().first(), QDir(folder).filePath(base + QStringLiteral(".html")));

  // The added "2" still fits the pattern base*.html, so there are now two pages to choose from.
  testsupport::WriteBytes(QDir(folder).filePath(base + QStringLiteral("2.html")), "<html></html>");
  QString filter;
  core::services().RunFileDialog = [&](const core::FileDialogRequest& request) -> std::optional<QString> {
    filter = request.Filter;
    EXPECT_EQ(request.Title, QStringLiteral("Open Pick Sheet"));
    // No value means the dialog was cancelled, so the count of opened pages below stays at 1.
    return std::nullopt;
  };
  remote::RunToolItem(remote::TOOL_VIEW_SHEET);
  EXPECT_EQ(filter, QStringLiteral("Pick Sheet Reports (") + base + QStringLiteral("*.html)|") + base +
                        QStringLiteral("*.html|All Files (*.*)|*.*"));
  EXPECT_EQ(desktop_.Opened.size(), 1);
}

}  // namespace
