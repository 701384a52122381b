// Nothing left behind: a save that was cut short leaves its new content beside the pool under
// the save's temporary name; the next save of that pool removes it, and nothing else.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "pool/state.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"

namespace {

using bkpro2013test::Wiring;

TEST_F(Wiring, ASaveRemovesWhatAnInterruptedSaveOfThatPoolLeftBesideIt) {
  const QString file = OpenNewPool(QStringLiteral("office.bk"));
  const QByteArray pool = testsupport::ReadBytes(file);
  const QString other = dir_.file(QStringLiteral("other.bk"));
  testsupport::WriteBytes(other, pool);
  const struct {
    const char* Name;
    QString Path;
    QByteArray Bytes;
    bool Removed;
  } kCases[] = {
      {"a whole pool under the save's name", file + QStringLiteral(".AbCdEf"), pool, true},
      {"the start of a pool", file + QStringLiteral(".qWeRtY"), pool.left(4096), true},
      {"an empty one", file + QStringLiteral(".ZzZzZz"), QByteArray(), true},
      {"a note of the manager's beside the pool", file + QStringLiteral(".txt"), "not the save's", false},
      {"five letters", file + QStringLiteral(".AbCdE"), pool, false},
      {"seven letters", file + QStringLiteral(".AbCdEfG"), pool, false},
      {"a digit among them", file + QStringLiteral(".AbCd3f"), pool, false},
      {"another pool's", other + QStringLiteral(".AbCdEf"), pool, false},
      {"the save's name holding no pool", file + QStringLiteral(".Readme"), "a note of the manager's", false},
      {"a copy the manager named", file + QStringLiteral(".backup"), pool, false},
      {"a copy named in capitals", file + QStringLiteral(".BEFORE"), pool, false},
      {"a copy named as a word", file + QStringLiteral(".Monday"), pool, false},
  };
  for (const auto& c : kCases) testsupport::WriteBytes(c.Path, c.Bytes);
  pool::state().PoolChanged = QStringLiteral("Y");
  testsupport::answerer().Clear();
  Trigger("MNU_Game_Save");
  EXPECT_EQ(core::state().StepFailed, QStringLiteral("N")) << testsupport::answerer().Prompts().join('\n').toStdString();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(QFileInfo::exists(c.Path), !c.Removed);
    if (!c.Removed) { EXPECT_EQ(testsupport::ReadBytes(c.Path), c.Bytes); }
  }
  EXPECT_EQ(testsupport::ReadBytes(other), pool);
}

}  // namespace
