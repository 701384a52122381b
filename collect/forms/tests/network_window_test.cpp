// "Deploy via Network" offscreen: the folder's rows listed after the window paints, Process
// and Delete on the chosen rows, the message file, and switching deployment on through the
// Select Folder and Install windows.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "bracket/byes.h"
#include "collect/deploy.h"
#include "collect/forms/Install.h"
#include "collect/forms/Network.h"
#include "core/paths.h"
#include "pool/poolfile.h"
#include "tests/support/answerer.h"
#include "tests/support/pickfiles.h"
#include "tests/support/webinfixture.h"

namespace {

using collect_forms::Network;
using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;
using testsupport::PickFileRecipe;

// Fixture with network deployment switched on and pointed at a temporary share folder. Lay puts
// pick files there, Open shows a window and waits for its listing, and Rows and Select read and
// choose rows by their text. Settings that should affect a window's first listing must be made
// before Open.
class NetworkWindow : public collecttest::WebInFixture {
 protected:
  void SetUp() override {
    WebInFixture::SetUp();
    // The trailing slash matters: Lay and the tests build file paths by plain concatenation of
    // folder and name.
    folder = dir.file("share") + "/";
    QDir().mkpath(folder);
    P().Setup.SetText(u"UseNetworker", QStringLiteral("Y"));
    P().Setup.SetText(u"NetworkerPath", folder);
    P().Setup.SetText(u"NetworkPending", QStringLiteral("N"));
    P().Setup.SetInt(u"DuplicateAction", 4);
    // The delete test relies on this Y, since it queues a reply to the confirmation question and
    // then reads its prompt.
    core::AppSettings().SetValue(QStringLiteral("Delete Network Entry Confirmation"), QStringLiteral("Y"));
    core::AppSettings().SetValue(QStringLiteral("Networker Pick Already Processed Warn"), QStringLiteral("N"));
  }
  void Lay(const QString& name, const PickFileRecipe& recipe) {
    testsupport::WritePickFile(folder + name, testsupport::PickFileBytes(P(), recipe));
  }
  static QListWidget* List(QWidget* w) { return ControlAs<QListWidget>(w, QStringLiteral("NetworkList")); }
  // Gives the full row texts in list order, so one comparison covers sorting, column padding and
  // shortening together.
  static QStringList Rows(QWidget* w) {
    QStringList rows;
    for (int i = 0; i < List(w)->count(); ++i) rows << List(w)->item(i)->text();
    return rows;
  }
  // The window shown, its first listing done.
  std::unique_ptr<Network> Open() {
    auto window = std::make_unique<Network>();
    window->show();
    // EXPECT is used because ASSERT macros need a function returning void. On a timeout the
    // failure is recorded and the window is still returned.
    EXPECT_TRUE(testsupport::WaitFor([&] { return !window->Loading(); }, 3000));
    // Lets events still pending after the listing reach the widgets before a test reads them.
    QApplication::processEvents();
    return window;
  }
  // Adds to the current selection without clearing it. The space after the name demands a whole
  // word, so "Zed" finds "Zed Zimmerman" while "Al" would find neither Alice nor Alexandra. A name
  // with no matching row is passed over silently.
  void Select(QWidget* w, const QStringList& names) {
    for (int i = 0; i < List(w)->count(); ++i) {
      for (const QString& name : names) {
        if (List(w)->item(i)->text().startsWith(name + ' ')) List(w)->item(i)->setSelected(true);
      }
    }
  }
  QString folder;
};

TEST_F(NetworkWindow, ListsTheFolderInFixedColumnsAndProcessesTheChosenRows) {
  Lay("PICK0001.BKP", PickFileRecipe().Id("Zed Zimmerman").When("03-07-2013", "09:15:07"));
  // Covers two conversions: the name is cut to 17 characters plus three dots, filling the
  // 20-character column, and 21:40:00 is shown as 09:40pm.
  Lay("PICK0002.BKP", PickFileRecipe().Id("Alexandra Montgomery-Smith").When("03-08-2013", "21:40:00"));
  // Cutting the bytes to 3199 makes the file unreadable as a pick sheet, yet its row still shows
  // the name and time, with Error as the status.
  testsupport::WriteBytes(folder + "PICK0003.BKP", testsupport::PickFileBytes(P(), PickFileRecipe()).left(3199));
  // The lower-case file name must appear in the list as it is spelled on disk, and status C must
  // read as Complete.
  Lay("pick0007.bkp", PickFileRecipe().Id("Cy").Status("C"));
  P().Setup.SetText(u"PlayerIDLAB", QStringLiteral("Player Name"));

  auto window = Open();
  EXPECT_EQ(ControlAs<QLabel>(window.get(), "LAB_PlayerID")->text(), "Player Name");
  EXPECT_EQ(ControlAs<QLabel>(window.get(), "LAB_NetworkerPath")->text(), folder + "bkremote");
  // The file that cannot be read is a row of its own, told of once.
  EXPECT_EQ(Rows(window.get()),
            QStringList({"Alexandra Montgom... Pending   03-08-2013 09:40pm  PICK0002.BKP",
                         "Alice                Error     03-07-2013 02:05pm  PICK0003.BKP",
                         "Cy                   Complete  03-07-2013 02:05pm  pick0007.bkp",
                         "Zed Zimmerman        Pending   03-07-2013 09:15am  PICK0001.BKP"}));
  EXPECT_EQ(answerer().Prompts(), QStringList({"PICK0003.BKP is corrupt.\n\nThis file cannot be processed."}));
  // No row is selected after the listing, so there is nothing to process yet.
  EXPECT_FALSE(ControlAs<QPushButton>(window.get(), "BUT_Process")->isEnabled());
  testsupport::Screenshot(window.get(), "network_window");

  // Pending only: the processed row goes, and the processed ones after Process; the file
  // that cannot be read is not told of again.
  answerer().Clear();
  // Reset so that the Y expected after the click can only come from the Pending only box.
  P().PoolChanged = "N";
  Click(window.get(), "BUT_PendingOnly");
  EXPECT_EQ(P().Setup.Text(u"NetworkPending"), "Y");
  EXPECT_EQ(P().PoolChanged, "Y");
  // Of the four rows only Cy's Complete one is filtered out; the Error row counts as unfinished
  // and stays.
  EXPECT_EQ(List(window.get())->count(), 3);
  // Chooses one readable and one unreadable row together, to show that the bad file does not stop
  // the good one from being processed.
  Select(window.get(), {"Zed", "Alice"});
  ASSERT_TRUE(ControlAs<QPushButton>(window.get(), "BUT_Process")->isEnabled());
  Click(window.get(), "BUT_Process");
  EXPECT_EQ(P().PlayerCount, 1);
  // Players are counted from 1, so index 1 is the first one. The stored name is trimmed before it
  // is compared.
  EXPECT_EQ(P().Players.PlayersID[1].trimmed(), "Zed Zimmerman");
  EXPECT_EQ(Rows(window.get()), QStringList({"Alexandra Montgom... Pending   03-08-2013 09:40pm  PICK0002.BKP",
                                             "Alice                Error     03-07-2013 02:05pm  PICK0003.BKP"}));
  // Destroys the first window before the next is built; assigning straight from Open would have
  // both alive for a while.
  window.reset();
  window = Open();
  // The filter was stored in the pool as NetworkPending, so the new window opens with it on and
  // lists two rows instead of four.
  EXPECT_EQ(List(window.get())->count(), 2);
  EXPECT_TRUE(answerer().Prompts().isEmpty()) << answerer().Prompts().join('\n').toStdString();

  // Delete asks first and then removes the chosen files, the one that could not be read too.
  Click(window.get(), "BUT_PendingOnly");
  // With the filter off again, the processed sheet and Cy's are back in the list, which accounts
  // for the 4 in the question.
  Click(window.get(), "BUT_SelectAll");
  // The reply has to be queued before the click, because the question is asked while the click is
  // being handled.
  answerer().ExpectQuestion(core::IDYES);
  Click(window.get(), "BUT_Delete");
  EXPECT_EQ(answerer().Boxes()[0].prompt, "You are about to delete 4 pick sheets.\n\nAre you sure?");
  EXPECT_EQ(List(window.get())->count(), 0);
  // Hidden files are included so that a sheet merely hidden would still count as left behind.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(NetworkWindow, AMissingFolderDisablesTheListAndSettingsAreKept) {
  // This folder is never created, so the window has a path that is set but cannot be reached.
  P().Setup.SetText(u"NetworkerPath", dir.file("gone") + "/");
  P().Setup.SetText(u"NetworkPicks", "Y");
  auto window = Open();
  EXPECT_EQ(answerer().Prompts(), QStringList({"The connection to network path could not be made.\n\n" +
                                               dir.file("gone") + "/ was not found."}));
  EXPECT_FALSE(List(window.get())->isEnabled());
  EXPECT_FALSE(ControlAs<QCheckBox>(window.get(), "AllowPicks")->isEnabled());
  // UseNetworker stays usable while the rest is disabled, as it is the way to switch off a
  // deployment whose folder is gone. AllowPicks still shows its stored Y.
  EXPECT_TRUE(ControlAs<QCheckBox>(window.get(), "UseNetworker")->isEnabled());
  EXPECT_TRUE(ControlAs<QCheckBox>(window.get(), "AllowPicks")->isChecked());

  // Switching off clears the folder; the pool is changed when the window closes.
  P().PoolChanged = "N";
  Click(window.get(), "UseNetworker");
  EXPECT_EQ(P().Setup.Text(u"UseNetworker"), "N");
  EXPECT_TRUE(P().Setup.Text(u"NetworkerPath").trimmed().isEmpty());
  EXPECT_EQ(ControlAs<QLabel>(window.get(), "LAB_NetworkerPath")->text(), "(N/A)");
  window->reject();
  EXPECT_EQ(P().PoolChanged, "Y");
}

TEST_F(NetworkWindow, TheMessageWindowWritesTheWholeMessageFile) {
  auto window = Open();
  // The message window is modal and holds up the click on BUT_Message, so its input is queued
  // first.
  QTimer::singleShot(0, [] {
    QWidget* message = QApplication::activeModalWidget();
    ASSERT_NE(message, nullptr);
    ControlAs<QPlainTextEdit>(message, "MsgText")->setPlainText("Picks are due Thursday.");
    Click(message, "BUT_Ok");
  });
  Click(window.get(), "BUT_Message");
  const QByteArray bytes = testsupport::ReadBytes(folder + "NETWORK.MSG");
  // The file has a fixed size whatever the text: the message is 23 characters long, and the check
  // below expects blanks straight after it.
  EXPECT_EQ(bytes.size(), 5000);
  EXPECT_TRUE(bytes.startsWith("Picks are due Thursday.   "));
}

TEST_F(NetworkWindow, SwitchingOnChoosesTheFolderAndCopiesTheDeployment) {
  P().Setup.SetText(u"UseNetworker", QStringLiteral("N"));
  P().Setup.SetText(u"NetworkerPath", QString());
  // A recognisable password is put in the pool so that its absence from the deployed copy can be
  // checked at the end.
  P().Setup.SetText(u"FTPPassword", QStringLiteral("hush-hush"));
  // A premise of the test: if the pool's team entry were not reported as ALL, the test stops here
  // and does not fail later for a less obvious reason.
  ASSERT_EQ(bracket::TeamEntryStatus(P()), "ALL");
  P().PoolFilePath = dir.file("pool.bk");
  pool::PoolImage image{P().Setup, P().Pairings, P().Report, {}};
  {
    // The inner block closes the file, so the pool is fully on disk before any window opens.
    QFile file(P().PoolFilePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(pool::WritePoolImage(file, image).ok());
  }
  QDir().mkpath(core::AppFolderPath(core::FOLDER_REMOTE_PROGRAM));
  // The program and the image get short known contents, which are compared with the deployed files
  // after copying.
  testsupport::WriteBytes(core::AppFilePath(core::FILE_REMOTE_PROGRAM), "program");
  QDir().mkpath(core::AppFolderPath(core::FOLDER_IMAGES));
  testsupport::WriteBytes(core::AppFolderPath(core::FOLDER_IMAGES) + "spacer.gif", "GIF89a");

  auto window = Open();
  EXPECT_FALSE(List(window.get())->isEnabled());
  EXPECT_EQ(ControlAs<QLabel>(window.get(), "LAB_NetworkerPath")->text(), "(N/A)");
  testsupport::Screenshot(window.get(), "network_window_off");

  // Cancel in Select Folder: not switched on.
  QTimer::singleShot(0, [] { Click(QApplication::activeModalWidget(), "BUT_Cancel"); });
  // The click returns only after the queued Cancel has closed Select Folder. The box must then be
  // unticked again and the pool still say N.
  Click(window.get(), "UseNetworker");
  EXPECT_FALSE(ControlAs<QCheckBox>(window.get(), "UseNetworker")->isChecked());
  EXPECT_EQ(P().Setup.Text(u"UseNetworker"), "N");

  // Ok with a new folder: asked to create it, then the copies.
  const QString chosen = dir.file("office");
  // Only the chosen folder is created. The bkremote folder below it is left out, which is what
  // brings up the question about creating the directory.
  QDir().mkpath(chosen);
  QTimer::singleShot(0, [chosen] {
    auto* browser = qobject_cast<collect_forms::Browser*>(QApplication::activeModalWidget());
    ASSERT_NE(browser, nullptr);
    // Showing a folder puts bkremote after it in the path field, so the user picks the parent and
    // not the deployment folder itself.
    browser->ShowFolder(chosen);
    EXPECT_EQ(ControlAs<QLineEdit>(browser, "PathName")->text(), chosen + "/bkremote");
    testsupport::Screenshot(browser, "select_folder_window");
    Click(browser, "BUT_Ok");
  });
  answerer().ExpectQuestion(core::IDYES);
  Click(window.get(), "UseNetworker");
  const QString deployed = chosen + "/bkremote/";
  // Index 0 also shows that no earlier step raised a box, the cancelled attempt included, since
  // the answerer was not cleared in between.
  EXPECT_EQ(answerer().Boxes()[0].prompt, "The directory does not exist.  Would you like to create it?");
  EXPECT_EQ(P().Setup.Text(u"UseNetworker"), "Y");
  EXPECT_EQ(P().Setup.Text(u"NetworkerPath").trimmed(), deployed);
  const QByteArray copy = testsupport::ReadBytes(deployed + "network.dat");
  EXPECT_FALSE(copy.isEmpty());
  // The copy holds the pool's data but must not carry the FTP password set above.
  EXPECT_FALSE(copy.contains("hush-hush"));
  EXPECT_EQ(testsupport::ReadBytes(deployed + "bkremote"), "program");
  EXPECT_EQ(testsupport::ReadBytes(deployed + "images/spacer.gif"), "GIF89a");
  // The list is enabled only once the new folder has been taken up, which may come after the click
  // returns, so the test waits for it.
  EXPECT_TRUE(testsupport::WaitFor([&] { return List(window.get())->isEnabled(); }, 3000));
  EXPECT_EQ(ControlAs<QLabel>(window.get(), "LAB_NetworkerPath")->text(), deployed + "bkremote");
}

TEST_F(NetworkWindow, TheInstallWindowShowsWhatItCopiesAndClosesItself) {
  // The deploy state is shared by the whole process, so it is reset to keep values from earlier
  // tests out of this one.
  collect::deploy() = collect::DeployState{};
  collect::deploy().InstallMode = "P";
  collect::deploy().PickDiskFolder = dir.file("disk") + "/";
  QDir().mkpath(collect::deploy().PickDiskFolder);
  // No such file is written, so the install has no pool to copy and must end as failed.
  P().PoolFilePath = dir.file("missing.bk");
  answerer().ExpectQuestion(core::IDNO);
  collect_forms::Install window;
  window.SetFileName("tourney.dat");
  window.SetToName(collect::InstallToName(collect::deploy().PickDiskFolder));
  window.show();
  testsupport::Screenshot(&window, "install_window");
  EXPECT_EQ(window.windowTitle(), "Installing Brackora Pro Remote");
  // The window has to close by itself even though the install fails; the outcome is then read from
  // InstallFailed.
  EXPECT_TRUE(testsupport::WaitFor([&] { return !window.isVisible(); }, 3000));
  EXPECT_EQ(collect::deploy().InstallFailed, "Y");
  // InstallToName drops the trailing slash: the folder was set as "disk/" and is shown as "disk".
  EXPECT_EQ(ControlAs<QLabel>(&window, "ToName")->text(), dir.file("disk"));
}

}  // namespace
