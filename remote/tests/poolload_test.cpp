// Loading the pool copy: its kind and version checks, the players, the mode by the path's
// end, and the report settings fitted to the player's machine.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#include "core/state.h"
#include "pool/poolfile.h"
#include "pool/state.h"
#include "remote/poolload.h"
#include "remote/state.h"
#include "tests/support/remotepools.h"

namespace {

using testsupport::answerer;

// LoadRemotePool takes no arguments: the path and both folders reach it through the global states,
// so Load sets them before each call.
class PoolLoad : public testsupport::RemoteFixture {
 protected:
  bool Load(const QString& path) {
    remote::state().ProgramFolder = remote::FolderWithSlash(Program());
    // Set back on every call, so that a base moved to the program's folder by one load does not
    // reach the next. A test that wants to see the base survive must call LoadRemotePool itself.
    remote::state().ReportBaseFolder = remote::FolderWithSlash(Documents());
    pool::state().PoolFilePath = path;
    return remote::LoadRemotePool();
  }
};

TEST_F(PoolLoad, ChecksTheCopyBeforeItTrustsAByte) {
  const QString base = MakePool(Temp(QStringLiteral("base.bk")), {QStringLiteral("--name"), QStringLiteral("Office Pool")});
  AddPlayers(base, 2);
  const QByteArray pool = testsupport::ReadBytes(base);
  // The cases below cut and patch at fixed offsets: 45,000 bytes for the three records, then 3,000
  // a player, here 51,000 in all. With another size they would test something else, so the test
  // stops.
  ASSERT_EQ(pool.size(), 45000 + 2 * 3000);
  const QByteArray noPlayers = pool.left(45000);

  struct Case {
    const char* name;
    std::function<QByteArray()> bytes;
    bool loads;
    int players;
    const char* message;  // the start of the one box shown; "" for none
  };
  // QByteArray counts from 0, so replace(75, 3) changes bytes 76 to 78 and replace(71, 2) bytes 72
  // and 73. The file of two players and 100 bytes holds 6,100 bytes after the records: two whole
  // players, the rest ignored.
  const Case kCases[] = {
      {"version 17", [&] { return QByteArray(noPlayers).replace(75, 3, "17 "); }, false, 0,
       "The version number of this pool file is different that the version of Brackora Remote that you are using "
       "and cannot be loaded."},
      {"version 18 and a blank", [&] { return QByteArray(noPlayers).replace(75, 3, "18 "); }, true, 0, ""},
      {"a wrong mark at byte 72", [&] { return QByteArray(pool).replace(71, 2, QByteArray("\x01\x02", 2)); }, false, 0,
       "Data file is not in Brackora Remote format."},
      {"40,000 bytes", [&] { return pool.left(40000); }, false, 0, "Data file is not in Brackora Remote format."},
      {"the three records alone", [&] { return noPlayers; }, true, 0, ""},
      {"two players and 100 bytes", [&] { return pool + QByteArray(100, 'x'); }, true, 2, ""},
      {"10,000 players", [&] { return noPlayers + QByteArray(10000 * 3000, ' '); }, false, 0,
       "Error trying to read player data from "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // The count and name checked below must come from this load and not from the case before.
    pool::state() = pool::State{};
    const QString path = Temp(QStringLiteral("copy.bkr"));
    testsupport::WriteBytes(path, c.bytes());
    EXPECT_EQ(Load(path), c.loads);
    EXPECT_EQ(core::state().StepFailed, c.loads ? QStringLiteral("N") : QStringLiteral("Y"));
    if (c.loads) {
      EXPECT_EQ(pool::state().PlayerCount, c.players);
      EXPECT_EQ(pool::state().Setup.Text(u"Tourney_Name").trimmed(), QStringLiteral("Office Pool"));
      EXPECT_EQ(remote::state().RemotePoolMode, QStringLiteral("W"));
    } else {
      // The remote state is not reset between cases. The wrong mark comes right after a load that
      // set W, so the empty mode shows that a refused load clears it.
      EXPECT_EQ(remote::state().RemotePoolMode, QString());
    }
    if (QString::fromLatin1(c.message).isEmpty()) {
      EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join('\n').toStdString();
    } else {
      ASSERT_EQ(answerer().Boxes().size(), 1u);
      EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(QLatin1String(c.message)))
          << answerer().Boxes()[0].prompt.toStdString();
    }
  }
  // A refused kind reads nothing more: the name of the refused file never arrives.
  pool::state() = pool::State{};
  testsupport::WriteBytes(Temp(QStringLiteral("copy.bkr")), QByteArray(pool).replace(71, 2, QByteArray("\0\0", 2)));
  Load(Temp(QStringLiteral("copy.bkr")));
  EXPECT_EQ(pool::state().Setup.Text(u"Tourney_Name").trimmed(), QString());
}

TEST_F(PoolLoad, SaysAMissingCopyIsMissingExceptTheNetworkOne) {
  // A missing network copy still fails the load; only the box is left out.
  EXPECT_FALSE(Load(ProgramFile(QStringLiteral("network.dat"))));
  EXPECT_TRUE(answerer().Boxes().empty());
  const QString other = ProgramFile(QStringLiteral("tourney.dat"));
  EXPECT_FALSE(Load(other));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, QStringLiteral("The ") + other + QStringLiteral(" file was not found."));
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Brackora Remote Message"));
}

TEST_F(PoolLoad, TakesItsModeFromThePathAndItsFoldersFromThisMachine) {
  const QString base = MakePool(Temp(QStringLiteral("base.bk")), {QStringLiteral("--name"), QStringLiteral("../../x")});
  EditPool(base, [](pool::PoolImage& image) {
    // The copy brings settings of its own: a name with path steps, a folder from elsewhere and
    // another extension. The loop expects a folder under this machine's base and .html instead.
    image.Setup.SetText(u"ReportDefaultDir", QStringLiteral("/tmp/managers/reports"));
    image.Report.SetText(u"HTMLExtension", QStringLiteral(".exe"));
  });
  const QByteArray bytes = testsupport::ReadBytes(base);
  struct Case {
    const char* name;
    QString path;
    const char* mode;
    bool programIsBase;
  };
  // The capitals in NETWORK.DAT and .BKR show that the path's end is compared without regard to
  // case.
  const Case kCases[] = {
      {"network copy in capitals elsewhere", Temp(QStringLiteral("share/NETWORK.DAT")), "N", false},
      {"pick disk", Temp(QStringLiteral("disk/tourney.dat")), "P", false},
      {"e-mailed copy", Temp(QStringLiteral("mail/pool.BKR")), "W", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::WriteBytes(c.path, bytes);
    ASSERT_TRUE(Load(c.path));
    EXPECT_EQ(remote::state().RemotePoolMode, QLatin1String(c.mode));
    // Hides the outer base, the pool's path: from here it is the folder expected to hold the
    // reports.
    const QString base = c.programIsBase ? Program() : Documents();
    EXPECT_EQ(remote::state().ReportBaseFolder, base + QLatin1Char('/'));
    // One folder under the base, whatever the pool's name says.
    const QString folder = pool::state().Setup.Text(u"ReportDefaultDir").trimmed();
    // dir() gives the parent, so this holds only for a folder exactly one level down: base/x
    // passes, while base/x/y gives base/x and fails.
    EXPECT_EQ(QFileInfo(folder).dir().absolutePath(), QDir(base).absolutePath());
    EXPECT_EQ(pool::state().Report.Text(u"HTMLExtension").trimmed(), QStringLiteral(".html"));
  }
  // A network copy loaded after the e-mailed one keeps the program's folder as the base.
  pool::state().PoolFilePath = kCases[0].path;
  // Called directly, since Load would first set the base back to the documents folder.
  ASSERT_TRUE(remote::LoadRemotePool());
  EXPECT_EQ(remote::state().ReportBaseFolder, Program() + QLatin1Char('/'));
}

TEST_F(PoolLoad, AnInstalledProgramsFolderIsNoReportBase) {
  const QString path = MakePool(Temp(QStringLiteral("pool.bkr")));
  if (::geteuid() == 0) GTEST_SKIP() << "every folder is writable for the superuser";
  // Without the write bit the folder can still be read and entered, but no file can be made in it.
  QFile::setPermissions(Program(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  const bool loaded = Load(path);
  // Given back before any ASSERT, which would return from the test and leave the folder read-only.
  QFile::setPermissions(Program(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(remote::state().RemotePoolMode, QStringLiteral("W"));
  EXPECT_EQ(remote::state().ReportBaseFolder, Documents() + QLatin1Char('/'));
}

}  // namespace
