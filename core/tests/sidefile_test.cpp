// The check that files kept beside a pool carry: a body read back only when its check
// line still matches, and a damaged file set aside whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/sidefile.h"
#include "tests/support/support.h"

namespace {

TEST(SideFile, ABodyReadsBackOnlyWhileEveryByteIsAsWritten) {
  const QByteArray body = "first line\r\nsecond line\r\n";
  const QByteArray sealed = core::SealSideFile(body);
  ASSERT_EQ(core::UnsealSideFile(sealed), body);
  EXPECT_EQ(core::UnsealSideFile(core::SealSideFile({})), QByteArray());

  for (qsizetype at = 0; at < sealed.size(); ++at) {
    QByteArray changed = sealed;
    changed[at] = static_cast<char>(changed[at] ^ 0x01);
    EXPECT_FALSE(core::UnsealSideFile(changed)) << "byte " << at;
  }
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case kCases[] = {
      {"no check line", body},
      {"cut short", sealed.left(sealed.size() - 1)},
      {"a line added after the check", sealed + "more\r\n"},
      {"a line added before the check", QByteArray("extra\r\n") + sealed},
      {"empty", {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(core::UnsealSideFile(c.bytes));
  }
}

TEST(SideFile, ADamagedFileIsSetAsideAndAGoodOneRead) {
  testsupport::TempDir dir;
  const QString path = dir.file("office.bk.mailing");
  EXPECT_EQ(core::ReadSideFile(path, 1024).Outcome, core::SideFileRead::Result::Missing);

  ASSERT_TRUE(core::WriteSideFile(path, "kept\r\n").ok());
  core::SideFileRead read = core::ReadSideFile(path, 1024);
  EXPECT_EQ(read.Outcome, core::SideFileRead::Result::Read);
  EXPECT_EQ(read.Body, "kept\r\n");
  EXPECT_TRUE(QFile::exists(path));

  QByteArray damaged = testsupport::ReadBytes(path);
  damaged[1] = 'X';
  testsupport::WriteBytes(path, damaged);
  testsupport::WriteBytes(core::SetAsidePathOf(path), "an older damaged copy");
  read = core::ReadSideFile(path, 1024);
  EXPECT_EQ(read.Outcome, core::SideFileRead::Result::SetAside);
  EXPECT_TRUE(read.Body.isEmpty());
  EXPECT_EQ(read.SetAsidePath, core::SetAsidePathOf(path));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(testsupport::ReadBytes(read.SetAsidePath), damaged) << "the damaged file is kept whole";

  ASSERT_TRUE(core::WriteSideFile(path, QByteArray(2000, 'a')).ok());
  EXPECT_EQ(core::ReadSideFile(path, 1024).Outcome, core::SideFileRead::Result::SetAside)
      << "a file longer than any the program writes";
}

}  // namespace
