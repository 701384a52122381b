// The network folder's pick files as rows, processed and deleted; the folder made on
// deployment; and the deployment copies of the network folder and the pick disk.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>

#include "collect/deploy.h"
#include "collect/network.h"
#include "core/paths.h"
#include "pool/poolfile.h"
#include "tests/support/answerer.h"
#include "tests/support/pickfiles.h"
#include "tests/support/webinfixture.h"

namespace {

using testsupport::answerer;
using testsupport::PickFileRecipe;
using testsupport::ReadBytes;

// Each test gets an empty share folder set as NetworkerPath, both confirmation settings on and a
// blank deployment state. Tests lay pick files there, list them as rows and hand those rows to the
// processing or deleting call, then check the messages recorded by answerer(), the pool and the
// bytes on disk.
class NetworkFolder : public collecttest::WebInFixture {
 protected:
  void SetUp() override {
    WebInFixture::SetUp();
    // The trailing slash matters: Lay and the expected paths append the file name to this string
    // directly.
    folder = dir.file("share") + "/";
    QDir().mkpath(folder);
    P().Setup.SetText(u"NetworkerPath", folder);
    P().Setup.SetInt(u"DuplicateAction", 4);
    // With both warnings on, a test that processes a Complete row or deletes files must queue an
    // answer first with ExpectQuestion.
    core::AppSettings().SetValue(QStringLiteral("Networker Pick Already Processed Warn"), QStringLiteral("Y"));
    core::AppSettings().SetValue(QStringLiteral("Delete Network Entry Confirmation"), QStringLiteral("Y"));
    // deploy() hands out state shared by the whole process, so it is reset here; otherwise one
    // test's InstallFailed or folder would reach the next.
    collect::deploy() = collect::DeployState{};
  }
  QString Lay(const QString& name, const PickFileRecipe& recipe) {
    return testsupport::WritePickFile(folder + name, testsupport::PickFileBytes(P(), recipe));
  }
  std::vector<collect::NetworkRow> List(bool pendingOnly = false) {
    return collect::ListNetworkPickFiles(folder, pendingOnly);
  }
  QString folder;
};

TEST_F(NetworkFolder, RowsKeepTheFixedColumns) {
  const QString text = collect::NetworkRowText("Alexandra Montgomery-Smith", "I", "03-07-2013", "14:05:09", "PICK0001.BKP");
  //                   1-20                 22-29     32-41      43-49    52-63
  EXPECT_EQ(text, "Alexandra Montgom... Pending   03-07-2013 02:05pm  PICK0001.BKP");
  // The file name starts at column 52 counted from 1, which is index 51, so it can be cut back out
  // of a row's text.
  EXPECT_EQ(text.mid(51), "PICK0001.BKP");
  EXPECT_EQ(collect::NetworkRowText("Bo", "C", "12-31-2012", "09:00:00", "PICK0002.BKP"),
            "Bo                   Complete  12-31-2012 09:00am  PICK0002.BKP");
  EXPECT_TRUE(collect::NetworkRowText("Bo", "Z", "12-31-2012", "00:30:00", "x").contains(" Error     "));
}

// Files of another pool are reported at every listing and not listed; a file that cannot
// be read is listed as an Error row, to be deleted from the window, and told of once.
TEST_F(NetworkFolder, ListsThePickFilesThatFitAndReportsTheRest) {
  Lay("PICK0001.BKP", PickFileRecipe().Id("Zed"));
  // Cut short at 3199 bytes, the file fails as corrupt but keeps enough of its header for the row
  // to show a name, date and time.
  testsupport::WriteBytes(folder + "PICK0002.BKP", testsupport::PickFileBytes(P(), PickFileRecipe()).left(3199));
  Lay("PICK0003.BKP", PickFileRecipe().Id("Amy").Teams(32));
  Lay("PICK0004.BKP", PickFileRecipe().Id("Bea").Version("17"));
  // The lower-case name must be matched too, and its own spelling kept in the row's path.
  Lay("pick0007.bkp", PickFileRecipe().Id("Cy"));
  Lay("PICK0008.BKP", PickFileRecipe().Id("Di").Status("C"));
  Lay("PICK0009.BKP", PickFileRecipe().Id("Eve").Stamp(1));
  // The extension alone is not enough: this file appears neither among the rows nor in the
  // messages.
  Lay("NOTES.BKP", PickFileRecipe().Id("Not listed"));

  const QStringList otherPools = {
      "PICK0003.BKP is intended for a 32 team pool so it cannot be loaded into this pool.\n\nThis file will be skipped.",
      "PICK0004.BKP was created with a different version of Brackora Pro.\n\nData File Version: 2012\nProgram Version:  "
      "2013\n\nThis file will be skipped."};
  const QStringList unreadable = {
      "PICK0002.BKP is corrupt.\n\nThis file cannot be processed.",
      "PICK0009.BKP is not in Brackora Pro format or is an older version.\n\nThis file will be skipped."};
  const auto rows = List();
  // Eight files were laid; the two of other pools and NOTES.BKP drop out, which leaves five.
  ASSERT_EQ(rows.size(), 5u);
  // The header of a cut file still names its player; one without the mark names nobody.
  EXPECT_EQ(rows[0].Text, "                     Error                         PICK0009.BKP");
  EXPECT_EQ(rows[1].Text, "Alice                Error     03-07-2013 02:05pm  PICK0002.BKP");
  EXPECT_EQ(rows[1].Path, folder + "PICK0002.BKP");
  EXPECT_EQ(rows[2].Name, "Cy");  // sorted by the row's text
  EXPECT_EQ(rows[2].Path, folder + "pick0007.bkp");
  EXPECT_EQ(rows[3].Name, "Di");
  EXPECT_EQ(rows[3].Status, "Complete");
  EXPECT_EQ(rows[4].Name, "Zed");
  // Messages come in file name order, 0002, 0003, 0004, 0009, although the rows are sorted by
  // their text.
  EXPECT_EQ(answerer().Prompts(), QStringList({unreadable[0], otherPools[0], otherPools[1], unreadable[1]}));

  answerer().Clear();
  const auto pending = List(true);
  // Of the five rows only Di's, which is Complete, drops out; the two Error and two Pending rows
  // remain.
  ASSERT_EQ(pending.size(), 4u) << "Error rows stay with pending only";
  EXPECT_EQ(pending[2].Name, "Cy");
  EXPECT_EQ(pending[3].Name, "Zed");
  EXPECT_EQ(answerer().Prompts(), otherPools) << "a file that cannot be read is told of once";

  // Deleted from its row, it is gone; a new file of that name that cannot be read is told of.
  answerer().ExpectQuestion(core::IDYES);
  // Deleting also forgets that the file was reported, but for that file alone: PICK0009.BKP stays
  // silent in the listing below.
  ASSERT_TRUE(collect::DeleteNetworkPickFiles({rows[1]}));
  testsupport::WriteBytes(folder + "PICK0002.BKP", "short");
  answerer().Clear();
  List();
  EXPECT_EQ(answerer().Prompts(), QStringList({unreadable[0]}) + otherPools);
}

TEST_F(NetworkFolder, ProcessesTheChosenRowsAndMarksTheirFiles) {
  const QString cy = Lay("pick0007.bkp", PickFileRecipe().Id("Cy").Pick(2));
  const QString zed = Lay("PICK0001.BKP", PickFileRecipe().Id("Zed"));
  // This file is whole, but its status letter is unknown, so it becomes an Error row without a
  // message. "Bad" sorts ahead of "Cy" and "Zed", which puts it at rows[0].
  Lay("PICK0002.BKP", PickFileRecipe().Id("Bad").Status("Q"));
  const auto rows = List();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].Status, "Error");
  const QByteArray before = ReadBytes(rows[0].Path);

  collect::ProcessNetworkPickFiles(rows);

  EXPECT_EQ(P().PlayerCount, 2);
  // Players are numbered from 1 in the order they are stored, and Cy's row comes before Zed's.
  EXPECT_EQ(P().Players.PlayersID[1].trimmed(), "Cy");
  EXPECT_EQ(P().Players.PlayersPicks(1, 5), 2);
  // Index 55 holds the file's status letter. Processing writes C there, and the next listing reads
  // it back as Complete.
  EXPECT_EQ(ReadBytes(cy).at(55), 'C');
  EXPECT_EQ(ReadBytes(zed).at(55), 'C');
  EXPECT_EQ(ReadBytes(rows[0].Path), before) << "an Error row does nothing";
  EXPECT_TRUE(answerer().Prompts().isEmpty());
  EXPECT_TRUE(List(true).size() == 1u) << "with pending only, processed rows go";

  // A Complete row asks first, only with the warning setting on.
  const auto again = List();
  std::vector<collect::NetworkRow> complete;
  for (const auto& row : again) {
    if (row.Status == "Complete") complete.push_back(row);
  }
  ASSERT_EQ(complete.size(), 2u);
  // The question is asked for each row in turn: No answers for Cy, Yes for Zed.
  answerer().ExpectQuestion(core::IDNO);
  answerer().ExpectQuestion(core::IDYES);
  collect::ProcessNetworkPickFiles(complete);
  EXPECT_EQ(answerer().Prompts().front(),
            "The entry for Cy has already been processed.\n\nDo you want to process it again?");
  core::AppSettings().SetValue(QStringLiteral("Networker Pick Already Processed Warn"), QStringLiteral("N"));
  answerer().Clear();
  collect::ProcessNetworkPickFiles(complete);
  EXPECT_TRUE(answerer().Prompts().isEmpty());
  // Processing an entry again replaces the player's stored one, so the count stays at two.
  EXPECT_EQ(P().PlayerCount, 2);
}

// The players' program takes the first free number, and a row's text shows the time in
// minutes on a 12-hour clock: neither orders a player's files. They are listed and taken in
// the order their headers say he saved them, however the run is handed them, so that his
// newest entry is the one stored.
TEST_F(NetworkFolder, APlayersFilesAreTakenInTheOrderHeSavedThem) {
  struct Saved {
    const char* id;
    const char* date;
    const char* time;
  };
  // In every case the newer entry has the lower file number, and sorting by row text would also
  // put it first: 09:15:42 and 09:15:07 both show 09:15am, 01:05pm sorts before 09:15am,
  // 01-02-2013 before 12-31-2012, and DANA before Dana. Only comparing the full date and time,
  // with letter case ignored in the name, gives the right order.
  const struct Case {
    const char* name;
    Saved newer;  // PICK0001.BKP
    Saved older;  // PICK0002.BKP
  } kCases[] = {
      {"the same minute", {"Dana", "03-14-2013", "09:15:42"}, {"Dana", "03-14-2013", "09:15:07"}},
      {"afternoon and morning", {"Dana", "03-14-2013", "13:05:00"}, {"Dana", "03-14-2013", "09:15:00"}},
      {"across the new year", {"Dana", "01-02-2013", "08:00:00"}, {"Dana", "12-31-2012", "23:59:00"}},
      {"the name in other letter case", {"DANA", "03-14-2013", "09:15:42"}, {"Dana", "03-14-2013", "09:15:07"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Players and files of the previous case must go, or the counts and row positions below would
    // include them.
    EmptyPool();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    // The tie breaker shows which entry ended up stored: 152 is the newer, 131 the older, and 97
    // is Eli's.
    Lay("PICK0001.BKP", PickFileRecipe().Id(c.newer.id).When(c.newer.date, c.newer.time).TieBreaker(152));
    Lay("PICK0002.BKP", PickFileRecipe().Id(c.older.id).When(c.older.date, c.older.time).TieBreaker(131));
    // Eli saved at the same moment as the older Dana entry yet is expected last, so the name ranks
    // before the time and a player's files stay together.
    Lay("PICK0003.BKP", PickFileRecipe().Id("Eli").When(c.older.date, c.older.time).TieBreaker(97));
    auto rows = List();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].Path.endsWith("PICK0002.BKP"));
    EXPECT_TRUE(rows[1].Path.endsWith("PICK0001.BKP"));
    EXPECT_TRUE(rows[2].Path.endsWith("PICK0003.BKP"));

    // The run now receives Eli, newer Dana, older Dana. Taken as handed over, Eli would be player
    // 1 and Dana would end with 131.
    std::reverse(rows.begin(), rows.end());
    collect::ProcessNetworkPickFiles(rows);
    // Three files make two players: both Dana entries, whatever their letter case, belong to one.
    ASSERT_EQ(P().PlayerCount, 2);
    EXPECT_EQ(P().Players.PlayersTieBreaker[1], 152) << "the older entry was stored last";
    EXPECT_EQ(P().Players.PlayersTieBreaker[2], 97);
  }
}

// A file whose player holds values no pool can have is skipped with what it held named; the
// rows after it are still processed.
TEST_F(NetworkFolder, SkipsAPlayerWithValuesNoPoolCanHave) {
  // The file is well formed apart from one pick: the callback sets a value of 31 for game 9 in the
  // player's record.
  const QString bad =
      Lay("PICK0001.BKP", PickFileRecipe().Id("Ann").Player([](pool::PlayerRecord& r) { r.SetPick(9, 31); }));
  const QString good = Lay("PICK0002.BKP", PickFileRecipe().Id("Bo"));
  const QByteArray before = ReadBytes(bad);
  collect::ProcessNetworkPickFiles(List());
  // This message gives the whole path in capitals, while the listing's messages give the bare file
  // name.
  EXPECT_EQ(answerer().Prompts(),
            QStringList{bad.toUpper() + " holds values that no pool can have: the picks of game 9.\n\nThis file will be skipped."});
  // The skipped player takes no number, so Bo becomes player 1.
  EXPECT_EQ(P().PlayerCount, 1);
  EXPECT_EQ(P().Players.PlayersID[1].trimmed(), "Bo");
  // A skipped file is not marked C; its bytes stay as they were.
  EXPECT_EQ(ReadBytes(bad), before);
  EXPECT_EQ(ReadBytes(good).at(55), 'C');
}

TEST_F(NetworkFolder, DeletesTheChosenFilesAfterAsking) {
  Lay("PICK0001.BKP", PickFileRecipe().Id("A"));
  Lay("PICK0002.BKP", PickFileRecipe().Id("B"));
  Lay("PICK0003.BKP", PickFileRecipe().Id("C"));
  auto rows = List();
  // Dropping the middle row leaves A and C chosen, so the test shows that exactly the rows handed
  // over are deleted and B survives.
  rows.erase(rows.begin() + 1);

  answerer().ExpectQuestion(core::IDNO);
  EXPECT_FALSE(collect::DeleteNetworkPickFiles(rows));
  EXPECT_EQ(List().size(), 3u);
  // One question covers the whole batch and states its count; refusing it returns false and leaves
  // all three files.
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, "You are about to delete 2 pick sheets.\n\nAre you sure?");
  EXPECT_EQ(answerer().Boxes()[0].title, "Delete Pick Sheets");

  answerer().ExpectQuestion(core::IDYES);
  EXPECT_TRUE(collect::DeleteNetworkPickFiles(rows));
  const auto left = List();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].Name, "B");
}

TEST_F(NetworkFolder, MakesAMissingFolderOneLevelDeepWhenAllowed) {
  struct Case {
    const char* name;
    QString path;
    // Zero means that no question is expected, so none is queued.
    int answer;
    bool made;
    const char* message;
  };
  const Case kCases[] = {
      {"No", dir.file("new1") + "/", core::IDNO, false, "Unable to deploy Brackora Pro Remote."},
      {"Yes", dir.file("new2") + "/", core::IDYES, true, nullptr},
      // Nothing offered: the folder above it is named.
      {"two levels", dir.file("a/b") + "/", 0, false,
       "The network folder "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // A refused case leaves this at Y, so it is set back before each run; a successful run is
    // expected to leave it at N.
    collect::deploy().InstallFailed = "N";
    P().Setup.SetText(u"NetworkerPath", c.path);
    if (c.answer != 0) answerer().ExpectQuestion(c.answer);
    collect::DeployNetworkFolder();
    ASSERT_FALSE(answerer().Boxes().empty());
    // Both sides are yes-or-no values: the offer to create the folder must come first exactly when
    // an answer was queued.
    EXPECT_EQ(answerer().Boxes()[0].prompt == "The directory does not exist.  Would you like to create it?", c.answer != 0);
    EXPECT_EQ(QFileInfo(c.path).isDir(), c.made);
    EXPECT_EQ(collect::deploy().InstallFailed, c.made ? "N" : "Y");
    if (c.message) {
      // The last box is the one checked, because after a No the failure message follows the
      // question.
      EXPECT_TRUE(answerer().Boxes().back().prompt.startsWith(c.message));
    }
  }
  answerer().Clear();
  // This relies on the Yes case above having made new2.
  P().Setup.SetText(u"NetworkerPath", dir.file("new2") + "/");
  collect::DeployNetworkFolder();  // it is there now: nothing asked
  EXPECT_TRUE(answerer().Boxes().empty());
}

// Adds what a deployment copies from: a saved pool file, short program and package files, and an
// images folder. Install then runs one deployment in the given mode, N for the network folder or P
// for the pick disk.
class DeployCopies : public NetworkFolder {
 protected:
  void SetUp() override {
    NetworkFolder::SetUp();
    // The pool file on disk, with a secret the players' copy must not carry.
    P().Setup.SetText(u"FTPPassword", QStringLiteral("hush-hush"));
    P().PoolFilePath = dir.file("pool.bk");
    pool::PoolImage image{P().Setup, P().Pairings, P().Report, {}};
    QFile file(P().PoolFilePath);
    // A fatal failure here keeps the test body from running, so no test goes on without a pool
    // file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(pool::WritePoolImage(file, image).ok());
    // Closing flushes the buffered bytes, so that the deployment reads a complete file.
    file.close();
    const QString remote = core::AppFolderPath(core::FOLDER_REMOTE_PROGRAM);
    QDir().mkpath(remote);
    testsupport::WriteBytes(core::AppFilePath(core::FILE_REMOTE_PROGRAM), "program");
    testsupport::WriteBytes(core::AppFilePath(core::FILE_REMOTE_SETUP), "package");
    QDir().mkpath(core::AppFolderPath(core::FOLDER_IMAGES));
  }
  void Install(const QString& mode) {
    collect::deploy().InstallMode = mode;
    // Reset before each run, so that a Y seen afterwards comes from this run and not an earlier
    // one.
    collect::deploy().InstallFailed = "N";
    collect::InstallRemoteFiles(nullptr);
  }
};

TEST_F(DeployCopies, TheNetworkFolderGetsThePoolCopyTheProgramAndTheImages) {
  Install("N");
  EXPECT_EQ(collect::deploy().InstallFailed, "N");
  const QByteArray copy = ReadBytes(folder + "network.dat");
  // The copy keeps the exact size of the pool file even though the password is gone from it.
  ASSERT_EQ(copy.size(), ReadBytes(P().PoolFilePath).size());
  // Shows that the password is readable text in the source; without this, its absence from the
  // copy would prove nothing.
  EXPECT_TRUE(ReadBytes(P().PoolFilePath).contains("hush-hush"));
  EXPECT_FALSE(copy.contains("hush-hush"));
  EXPECT_EQ(ReadBytes(folder + "bkremote"), "program");
  EXPECT_TRUE(QFileInfo(folder + "images").isDir());
  // Hidden files are included so that any stray file left by the copying would show; folders such
  // as images are not listed.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"bkremote", "network.dat"}));
}

TEST_F(DeployCopies, ThePickDiskGetsThePoolCopyAndThePackageAndAsksForAMissingSource) {
  collect::deploy().PickDiskFolder = dir.file("disk") + "/";
  QDir().mkpath(collect::deploy().PickDiskFolder);
  Install("P");
  const QString disk = collect::deploy().PickDiskFolder;
  EXPECT_FALSE(ReadBytes(disk + "tourney.dat").contains("hush-hush"));
  EXPECT_EQ(ReadBytes(disk + "bkrsetup.zip"), "package");
  EXPECT_EQ(QDir(disk).entryList(QDir::Files | QDir::Hidden), QStringList({"bkrsetup.zip", "tourney.dat"}));

  // From here the source package is missing, and the run must ask whether to go on: Yes leaves
  // InstallFailed at N, No turns it to Y.
  QFile::remove(core::AppFilePath(core::FILE_REMOTE_SETUP));
  struct Case {
    int answer;
    const char* failed;
  };
  for (const Case c : {Case{core::IDYES, "N"}, Case{core::IDNO, "Y"}}) {
    answerer().Clear();
    answerer().ExpectQuestion(c.answer);
    Install("P");
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    EXPECT_EQ(answerer().Boxes()[0].prompt, "The following file was not found: \n\n" +
                                                core::AppFilePath(core::FILE_REMOTE_SETUP) +
                                                "\n\nContinue installation anyway?");
    EXPECT_EQ(answerer().Boxes()[0].title, "File Copy Error");
    EXPECT_EQ(collect::deploy().InstallFailed, c.failed);
  }
}

// The players start the program where it was copied to: every copied file keeps its
// source's permission bits, over an older copy too.
TEST_F(DeployCopies, CopiedFilesKeepTheirSourcesPermissions) {
  using Perm = QFileDevice::Permission;
  const QFileDevice::Permissions runnable =
      Perm::ReadOwner | Perm::WriteOwner | Perm::ExeOwner | Perm::ReadGroup | Perm::ExeGroup | Perm::ReadOther | Perm::ExeOther;
  const QFileDevice::Permissions ownerOnly = Perm::ReadOwner | Perm::WriteOwner | Perm::ExeOwner;
  // The mask covers read, write and run for owner, group and others. It includes the group and
  // other write bits, which no case sets, so that a copy with too many permissions fails. The bits
  // Qt reports for the current user are left out of the comparison.
  const QFileDevice::Permissions kBits = runnable | Perm::WriteGroup | Perm::WriteOther;
  collect::deploy().PickDiskFolder = dir.file("disk") + "/";
  QDir().mkpath(collect::deploy().PickDiskFolder);
  // The second case copies over the first one's bkremote, so the older copy's wider permissions
  // must shrink to the owner's alone.
  const struct {
    const char* mode;
    QString source;
    QFileDevice::Permissions bits;
    QString target;
  } kCases[] = {
      {"N", core::AppFilePath(core::FILE_REMOTE_PROGRAM), runnable, folder + "bkremote"},
      {"N", core::AppFilePath(core::FILE_REMOTE_PROGRAM), ownerOnly, folder + "bkremote"},
      {"P", core::AppFilePath(core::FILE_REMOTE_SETUP), runnable, collect::deploy().PickDiskFolder + "bkrsetup.zip"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.target.toStdString() + " " + std::to_string(int(c.bits)));
    ASSERT_TRUE(QFile::setPermissions(c.source, c.bits));
    Install(c.mode);
    EXPECT_EQ(collect::deploy().InstallFailed, "N");
    EXPECT_EQ(QFile::permissions(c.target) & kBits, c.bits);
  }
}

// The fixture's files are enough for a Y; once the program folder is removed the answer is N and a
// message is shown.
TEST_F(DeployCopies, RemoteToolsAreThereOrTheManagerIsTold) {
  EXPECT_EQ(collect::CheckRemoteTools(), "Y");
  QDir(core::AppFolderPath(core::FOLDER_REMOTE_PROGRAM)).removeRecursively();
  EXPECT_EQ(collect::CheckRemoteTools(), "N");
  EXPECT_TRUE(answerer().Showed("the Brackora Pro Remote tools were not found."));
}

}  // namespace
