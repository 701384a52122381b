// The memory of processed web entries: what it remembers for which player, what deleting a
// player releases, and its file beside the pool file: written with its check, read back, and
// set aside whole when any byte of it changed or it is longer than any the program writes.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/sidefile.h"
#include "pool/entrymemory.h"
#include "tests/support/support.h"

namespace {

using pool::EntryMemory;

QByteArray Entry(const char* line) { return EntryMemory::Digest(QLatin1String(line)); }

TEST(EntryMemory, RemembersEntriesForTheirPlayersAndReleasesADeletedPlayers) {
  EntryMemory m;
  const QByteArray ann = EntryMemory::PlayerKey(QStringLiteral("Ann  "));
  EXPECT_EQ(ann, EntryMemory::PlayerKey(QStringLiteral("ANN"))) << "names match as the pool matches them";
  const QByteArray bob = EntryMemory::PlayerKey(QStringLiteral("Bob"));
  m.Remember(Entry("PLAYERID=Ann,1"), ann);
  m.Remember(Entry("PLAYERID=Ann,2"), ann);
  m.Remember(Entry("PLAYERID=Bob,1"), bob);
  EXPECT_EQ(m.Count(), 3);
  EXPECT_TRUE(m.Has(Entry("PLAYERID=Ann,1")));
  EXPECT_EQ(m.Find(Entry("PLAYERID=Ann,3")), EntryMemory::Kind::Unknown);
  EXPECT_EQ(m.PlayerOf(Entry("PLAYERID=Ann,2")), ann);

  EXPECT_EQ(m.Release(ann), 2);
  EXPECT_EQ(m.Find(Entry("PLAYERID=Ann,1")), EntryMemory::Kind::Released);
  EXPECT_FALSE(m.Has(Entry("PLAYERID=Ann,2")));
  EXPECT_TRUE(m.Has(Entry("PLAYERID=Bob,1")));
  EXPECT_EQ(m.Release(ann), 0);
  // Processed again: held for her once more.
  m.Remember(Entry("PLAYERID=Ann,2"), ann);
  EXPECT_TRUE(m.Has(Entry("PLAYERID=Ann,2")));
  m.ReleaseAll();
  EXPECT_EQ(m.Find(Entry("PLAYERID=Bob,1")), EntryMemory::Kind::Released);
  EXPECT_EQ(m.Count(), 3);
}

class EntryMemoryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    memory.Remember(Entry("one"), EntryMemory::PlayerKey(QStringLiteral("Ann")));
    memory.Remember(Entry("two"), EntryMemory::PlayerKey(QStringLiteral("Ann")));
    memory.Remember(Entry("three"), EntryMemory::PlayerKey(QStringLiteral("Bob")));
    memory.Release(EntryMemory::PlayerKey(QStringLiteral("Bob")));
  }
  QString Path() const { return pool::EntryMemoryPath(poolFile); }

  testsupport::TempDir dir;
  const QString poolFile = dir.file(QStringLiteral("office.bk"));
  EntryMemory memory;
};

TEST_F(EntryMemoryFile, ReadsBackWhatWasWritten) {
  EXPECT_EQ(Path(), poolFile + QStringLiteral(".entries"));
  pool::EntryMemoryRead read = pool::ReadEntryMemoryFile(poolFile);
  EXPECT_TRUE(read.Memory.IsEmpty()) << "no file: nothing remembered";
  EXPECT_FALSE(read.SetAside);

  ASSERT_TRUE(pool::WriteEntryMemory(poolFile, memory).ok());
  const QByteArray bytes = testsupport::ReadBytes(Path());
  EXPECT_TRUE(bytes.startsWith("# Web entries processed by the pool beside this file: entry, player, state.\r\n"));
  EXPECT_TRUE(core::UnsealSideFile(bytes)) << "written with its check";
  read = pool::ReadEntryMemoryFile(poolFile);
  EXPECT_FALSE(read.SetAside);
  EXPECT_EQ(read.Memory.Bytes(), memory.Bytes());
  EXPECT_EQ(read.Memory.Find(Entry("three")), EntryMemory::Kind::Released);
  EXPECT_EQ(pool::ReadEntryMemory(poolFile).Count(), 3);

  // Nothing to remember leaves no file behind.
  ASSERT_TRUE(pool::WriteEntryMemory(poolFile, EntryMemory{}).ok());
  EXPECT_FALSE(QFile::exists(Path()));
}

// Whatever byte is changed, the file is set aside whole and nothing of it is remembered: a
// changed digit can no longer pass an entry over unsaid.
TEST_F(EntryMemoryFile, AnyChangedByteSetsTheFileAside) {
  ASSERT_TRUE(pool::WriteEntryMemory(poolFile, memory).ok());
  const QByteArray good = testsupport::ReadBytes(Path());
  const QString aside = core::SetAsidePathOf(Path());
  for (qsizetype at = 0; at < good.size(); ++at) {
    SCOPED_TRACE(at);
    QByteArray changed = good;
    changed[at] = static_cast<char>(changed[at] ^ 0x01);
    testsupport::WriteBytes(Path(), changed);
    QFile::remove(aside);  // the copy the case before set aside
    const pool::EntryMemoryRead read = pool::ReadEntryMemoryFile(poolFile);
    ASSERT_TRUE(read.SetAside);
    EXPECT_EQ(read.SetAsidePath, aside);
    EXPECT_TRUE(read.Memory.IsEmpty());
    EXPECT_FALSE(QFile::exists(Path()));
    EXPECT_EQ(testsupport::ReadBytes(aside), changed) << "kept whole for a look";
  }
}

TEST_F(EntryMemoryFile, AFileThatIsNotTheMemorysIsSetAside) {
  const QByteArray line = QByteArray(32, 'a') + ' ' + QByteArray(32, 'b') + " P\r\n";
  const QByteArray first = "# Web entries processed by the pool beside this file: entry, player, state.\r\n";
  struct Case {
    const char* name;
    QByteArray body;  // sealed with a good check
    bool setAside;
  };
  const Case kCases[] = {
      {"an entry", first + line, false},
      {"the first line alone", first, false},
      {"another first line", "# something else\r\n" + line, true},
      {"upper-case digits", first + line.toUpper(), true},
      {"a state that is none", first + QByteArray(line).replace(" P\r", " X\r"), true},
      {"a line cut short", first + line.left(line.size() - 3) + "\r\n", true},
      {"a line end missing", first + line.left(line.size() - 2), true},
      {"the memory of an earlier version", "# Web entries processed by the pool beside this file: entry, name, "
                                           "submitted.\r\n" + QByteArray(32, 'a') + ' ' + QByteArray(32, 'b') +
                                               " 20130307090507\r\n",
       true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(core::WriteSideFile(Path(), c.body).ok());
    const pool::EntryMemoryRead read = pool::ReadEntryMemoryFile(poolFile);
    EXPECT_EQ(read.SetAside, c.setAside);
    EXPECT_EQ(QFile::exists(Path()), !c.setAside);
    EXPECT_EQ(read.Memory.Count(), c.body.contains(line) && !c.setAside ? 1 : 0);
  }
  // An earlier version's file, written without a check.
  testsupport::WriteBytes(Path(), first + line);
  EXPECT_TRUE(pool::ReadEntryMemoryFile(poolFile).SetAside);
}

// The reader stops at its own length: a longer file is set aside unread.
TEST_F(EntryMemoryFile, AFileLongerThanAnyThePoolWritesIsSetAside) {
  ASSERT_TRUE(pool::WriteEntryMemory(poolFile, memory).ok());
  QFile file(Path());
  ASSERT_TRUE(file.resize(pool::kLongestEntryMemory + 1));
  const pool::EntryMemoryRead read = pool::ReadEntryMemoryFile(poolFile);
  EXPECT_TRUE(read.SetAside);
  EXPECT_TRUE(read.Memory.IsEmpty());
  EXPECT_EQ(QFileInfo(read.SetAsidePath).size(), pool::kLongestEntryMemory + 1);
}

}  // namespace
