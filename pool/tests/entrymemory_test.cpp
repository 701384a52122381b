// The memory of processed web entries: which entries it passes over, and its file beside
// the pool file, written safely and read back, a damaged line passed over.
#include <gtest/gtest.h>

#include <QFile>

#include "pool/entrymemory.h"
#include "tests/support/support.h"

namespace {

using pool::EntryMemory;

QDateTime At(const char* text) { return QDateTime::fromString(QLatin1String(text), Qt::ISODate); }

TEST(EntryMemory, RemembersEntriesAndTheLatestSubmissionOfEachName) {
  EntryMemory m;
  const QByteArray ann = EntryMemory::Digest(QStringLiteral("ann"));
  const QByteArray bob = EntryMemory::Digest(QStringLiteral("bob"));
  m.Remember(EntryMemory::Digest(QStringLiteral("PLAYERID=Ann,...9:02")), ann, At("2013-03-07T09:02:00"));
  m.Remember(EntryMemory::Digest(QStringLiteral("PLAYERID=Ann,...9:00")), ann, At("2013-03-07T09:00:00"));
  m.Remember(EntryMemory::Digest(QStringLiteral("PLAYERID=Bob,no time")), bob, QDateTime());
  EXPECT_EQ(m.Count(), 3);
  EXPECT_TRUE(m.Has(EntryMemory::Digest(QStringLiteral("PLAYERID=Ann,...9:00"))));
  EXPECT_FALSE(m.Has(EntryMemory::Digest(QStringLiteral("PLAYERID=Ann,...9:01"))));
  const struct {
    const char* name;
    QByteArray who;
    QDateTime when;
    bool superseded;
  } kCases[] = {
      {"older than the latest", ann, At("2013-03-07T09:01:59"), true},
      {"the same second", ann, At("2013-03-07T09:02:00"), false},
      {"later", ann, At("2013-03-07T09:03:00"), false},
      {"no time", ann, QDateTime(), false},
      {"a name with no time remembered", bob, At("2013-03-07T09:00:00"), false},
      {"another name", EntryMemory::Digest(QStringLiteral("cy")), At("2013-03-07T08:00:00"), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m.Superseded(c.who, c.when), c.superseded);
  }
}

TEST(EntryMemory, TheFileBesideThePoolReadsBackWhatWasWritten) {
  testsupport::TempDir dir;
  const QString poolFile = dir.file(QStringLiteral("office.bk"));
  EXPECT_EQ(pool::EntryMemoryPath(poolFile), poolFile + QStringLiteral(".entries"));
  EXPECT_TRUE(pool::ReadEntryMemory(poolFile).IsEmpty()) << "no file: nothing remembered";

  EntryMemory m;
  const QByteArray ann = EntryMemory::Digest(QStringLiteral("ann"));
  m.Remember(EntryMemory::Digest(QStringLiteral("one")), ann, At("2013-03-07T09:02:00"));
  m.Remember(EntryMemory::Digest(QStringLiteral("two")), ann, QDateTime());
  ASSERT_TRUE(pool::WriteEntryMemory(poolFile, m).ok());
  const QByteArray bytes = testsupport::ReadBytes(pool::EntryMemoryPath(poolFile));
  EXPECT_TRUE(bytes.contains(" 20130307090200\r\n")) << bytes.constData();
  EXPECT_TRUE(bytes.contains(" -\r\n"));

  // A damaged line is passed over; the others still count.
  testsupport::WriteBytes(pool::EntryMemoryPath(poolFile), bytes + "garbage line\r\n0011 22 33\r\n");
  const EntryMemory read = pool::ReadEntryMemory(poolFile);
  EXPECT_EQ(read.Count(), 2);
  EXPECT_TRUE(read.Has(EntryMemory::Digest(QStringLiteral("two"))));
  EXPECT_TRUE(read.Superseded(ann, At("2013-03-07T09:01:00")));
  EXPECT_EQ(read.Bytes(), bytes);

  // Nothing to remember leaves no file behind.
  ASSERT_TRUE(pool::WriteEntryMemory(poolFile, EntryMemory{}).ok());
  EXPECT_FALSE(QFile::exists(pool::EntryMemoryPath(poolFile)));
}

}  // namespace
