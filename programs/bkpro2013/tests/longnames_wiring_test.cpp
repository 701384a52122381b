// Pools whose file names are as long as a folder entry's may be, through the pool manager's
// own wiring: such a pool is saved, one a little shorter keeps its memory of entries and its
// stopped mailing beside it, and a save removes what a killed save of them left under a
// temporary name that was cut short to fit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "pool/entrymemory.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "poolops/mailresume.h"
#include "programs/bkpro2013/tests/browser/loadwebpicks.h"
#include "programs/bkpro2013/tests/permailing.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "tests/support/entryfiles.h"

namespace {

using testsupport::answerer;

class LongPoolNames : public bkpro2013test::PerPlayerMailing {
 protected:
  // A pool's file name of that many bytes.
  static QString NameOf(int bytes, char letter) { return QString(bytes - 3, QLatin1Char(letter)) + QStringLiteral(".bk"); }
  // What a write of target by the process left under its temporary name, the target's name
  // cut so that the whole has 255 bytes.
  static QString CutLeftover(const QString& target, qint64 pid) {
    const QFileInfo file(target);
    const QString tail = QStringLiteral(".~%1-1.tmp").arg(pid);
    const QString name = file.fileName();
    EXPECT_GT(name.size() + tail.size() + 1, 255) << "the name would not be cut";
    return file.path() + QStringLiteral("/.") + name.left(255 - 1 - tail.size()) + tail;
  }
  // Saves with the menu: nothing goes wrong and nothing is said.
  static void Save() {
    answerer().Clear();
    pool::state().PoolChanged = QStringLiteral("Y");
    Trigger("MNU_Game_Save");
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
    EXPECT_EQ(answerer().Prompts(), QStringList());
  }
};

TEST_F(LongPoolNames, APoolWithTheLongestNameIsSavedAndWhatAKilledSaveLeftGoes) {
  const QString file = OpenNewPool(NameOf(255, 'p'));
  ASSERT_EQ(QFile::encodeName(QFileInfo(file).fileName()).size(), 255);
  ASSERT_TRUE(QFile::exists(file));
  const QString ended = CutLeftover(file, testsupport::kEndedProcessId);
  const QString live = CutLeftover(file, ::getppid());
  testsupport::WriteBytes(ended, "half a pool");
  testsupport::WriteBytes(live, "a pool being written");

  pool::State& p = pool::state();
  ASSERT_TRUE(pool::AddPlayerRow(p));
  p.Players.PlayersID.Set(p.PlayerCount, QStringLiteral("Cole"));
  Save();
  poolops::OpenPool(file);
  EXPECT_EQ(pool::state().PlayerCount, 3) << "the save did not reach the file";
  EXPECT_FALSE(QFile::exists(ended));
  EXPECT_TRUE(QFile::exists(live)) << "its writer still runs";
}

// ".entries" and ".mailing" add 8 bytes: a name of 247 makes names of 255; one of 238 saved
// its pool, while the files beside it did not fit their temporary names.
TEST_F(LongPoolNames, TheFilesKeptBesideALongNamedPoolAreWrittenAndWhatKilledWritesLeftGoes) {
  const qint64 ended = testsupport::kEndedProcessId;
  for (const int bytes : {238, 247}) {
    SCOPED_TRACE(bytes);
    const QString mailed = StopAfterAble(NameOf(bytes, 'm'));
    const QString mailing = poolops::StoppedMailingPath(mailed);
    ASSERT_EQ(QFile::encodeName(QFileInfo(mailing).fileName()).size(), bytes + 8);
    EXPECT_TRUE(QFile::exists(mailing)) << "the stopped mailing was not kept";
    const QString mailingLeft = CutLeftover(mailing, ended);
    testsupport::WriteBytes(mailingLeft, "half a mailing");
    Save();
    EXPECT_FALSE(QFile::exists(mailingLeft));
    Open(mailed);
    EXPECT_EQ(bkpro2013test::ChosenWhenTheListOpens(ListCommand), kWaiting);

    // Load Web Picks into a pool of such a name; its memory of the entries is saved with it.
    wiredtest::NewSixteenTeamWebPool(false);
    const QString imported = dir_.file(NameOf(bytes, 'w'));
    pool::state().PoolFilePath = imported;
    const QString entries = dir_.file(QStringLiteral("entries.bkw"));
    testsupport::WriteEntryLines(
        entries,
        testsupport::EntryFileLines(testsupport::EntryHeaderOf(pool::state()),
                                    {webscripts::EntryLine(testsupport::UpperTeamEntry(pool::state(), QStringLiteral("Ann")))}));
    answerer().Clear();
    EXPECT_TRUE(wiredtest::LoadWebPicksFile(entries).Opened);
    ASSERT_EQ(pool::state().PlayerCount, 1);
    const QString memory = pool::EntryMemoryPath(imported);
    const QString memoryLeft = CutLeftover(memory, ended);
    testsupport::WriteBytes(memoryLeft, "half a memory");
    Save();
    EXPECT_TRUE(QFile::exists(memory)) << "the memory of entries was not kept";
    EXPECT_FALSE(QFile::exists(memoryLeft));
  }
}

}  // namespace
