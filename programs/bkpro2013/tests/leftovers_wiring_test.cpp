// Nothing left behind and nothing taken: a write that was cut short leaves its new content
// beside its file under the program's own temporary name; the next save of the pool removes
// those of the pool and of the files kept beside it, once their writer has ended, and every
// other file stays, whatever its name.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#include "pool/state.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"

namespace {

using bkpro2013test::Wiring;

// What a write of target by the process left under the program's temporary name.
QString LeftBy(const QString& target, qint64 pid, int n = 1) {
  const QFileInfo file(target);
  return file.path() + QStringLiteral("/.") + file.fileName() + QStringLiteral(".~%1-%2.tmp").arg(pid).arg(n);
}

TEST_F(Wiring, ASaveRemovesOnlyWhatTheProgramsWritesLeftBesideThePool) {
  const QString file = OpenNewPool(QStringLiteral("office.bk"));
  const QByteArray pool = testsupport::ReadBytes(file);
  const QString other = dir_.file(QStringLiteral("other.bk"));
  testsupport::WriteBytes(other, pool);
  const QString precious = dir_.file(QStringLiteral("precious.txt"));
  testsupport::WriteBytes(precious, "the organiser's");
  const qint64 ended = testsupport::kEndedProcessId;
  const struct {
    const char* Name;
    QString Path;
    QByteArray Bytes;
    bool Removed;
    bool Link = false;  // a link to precious.txt
  } kCases[] = {
      // The organiser's copies of the pool and her notes, whatever their names.
      {"a copy named MyCopy", file + QStringLiteral(".MyCopy"), pool, false},
      {"a copy named OldOne", file + QStringLiteral(".OldOne"), pool, false},
      {"a copy named backUp", file + QStringLiteral(".backUp"), pool, false},
      {"a copy named bkCOPY", file + QStringLiteral(".bkCOPY"), pool, false},
      {"a copy named NewOne", file + QStringLiteral(".NewOne"), pool, false},
      {"an empty note", file + QStringLiteral(".myNote"), QByteArray(), false},
      {"a copy named as a save's temporary file once was", file + QStringLiteral(".AbCdEf"), pool, false},
      {"the start of a pool under such a name", file + QStringLiteral(".qWeRtY"), pool.left(4096), false},
      {"a note", file + QStringLiteral(".txt"), "not the save's", false},
      {"a hidden copy", dir_.file(QStringLiteral(".office.bk")), pool, false},
      {"a hidden copy named nearly as the program names", dir_.file(QStringLiteral(".office.bk.~copy.tmp")), pool, false},
      // What the program's writes left.
      {"the pool's, its writer ended", LeftBy(file, ended), pool.left(4096), true},
      {"an empty one", LeftBy(file, ended, 2), QByteArray(), true},
      {"the memory of entries', its writer ended", LeftBy(file + QStringLiteral(".entries"), ended), "half a memory", true},
      {"the stopped mailing's, its writer ended", LeftBy(file + QStringLiteral(".mailing"), ended), "half a mailing", true},
      {"the pool's, its writer still running", LeftBy(file, 1), pool, false},
      {"another pool's", LeftBy(other, ended), pool, false},
      {"a link named as the program names", LeftBy(file, ended, 3), QByteArray(), false, true},
  };
  for (const auto& c : kCases) {
    if (c.Link) {
      ASSERT_TRUE(QFile::link(precious, c.Path));
    } else {
      testsupport::WriteBytes(c.Path, c.Bytes);
    }
  }
  pool::state().PoolChanged = QStringLiteral("Y");
  testsupport::answerer().Clear();
  Trigger("MNU_Game_Save");
  EXPECT_EQ(core::state().StepFailed, QStringLiteral("N")) << testsupport::answerer().Prompts().join('\n').toStdString();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(QFileInfo(c.Path).isSymLink() || QFileInfo::exists(c.Path), !c.Removed);
    if (!c.Removed && !c.Link) { EXPECT_TRUE(testsupport::ReadBytes(c.Path) == c.Bytes) << "its bytes changed"; }
  }
  EXPECT_EQ(testsupport::ReadBytes(other), pool);
  EXPECT_EQ(testsupport::ReadBytes(precious), "the organiser's");
}

}  // namespace
