// Players a message reached taken off the open pool's stopped mailing: counted as mailed,
// from those it waits for or left out, the record beside the pool kept true and gone when
// nobody waits.
#include <gtest/gtest.h>

#include <QFile>

#include "core/sidefile.h"
#include "pool/state.h"
#include "poolops/mailresume.h"
#include "tests/support/support.h"

namespace {

// Each row stores the same stopped mailing with KeepStoppedMailing, takes the reached players off
// it, and compares both the copy in memory and the sealed file beside the pool with what should be
// left.
TEST(TakeOffStoppedMailing, ThePlayersReachedCountAsMailedAndTheRecordGoesWhenNobodyWaits) {
  const testsupport::TempDir dir;
  pool::state() = pool::State{};
  // Set before StoppedMailingPath is asked, because the record's place follows from the pool's
  // path.
  pool::state().PoolFilePath = dir.file(QStringLiteral("office.bk"));
  const QString record = poolops::StoppedMailingPath(pool::state().PoolFilePath);
  const QStringList waiting{QStringLiteral("Baker"), QStringLiteral("Cole"), QStringLiteral("Dent")};
  // An entry carries its reason after the name. "Eton" must match it and "Et" must not, so the
  // start of a name is not enough.
  const QStringList leftOut{QStringLiteral("Eton (no e-mail address)")};
  const struct {
    const char* name;
    QStringList reached;
    QStringList waiting;  // after
    QStringList leftOut;
    // The 2 stored at first plus one for a player taken off, so 3. When nobody waits any longer it
    // is 0 and not 5, as the whole record is cleared.
    int mailedBefore;
    // Emptied once the player in doubt is among those reached.
    QString sending;
  } kCases[] = {
      {"one it waits for", {QStringLiteral("Dent")}, {QStringLiteral("Baker"), QStringLiteral("Cole")}, leftOut, 3,
       QStringLiteral("Cole")},
      {"the one in doubt", {QStringLiteral(" Cole ")}, {QStringLiteral("Baker"), QStringLiteral("Dent")}, leftOut, 3,
       {}},
      {"one it left out", {QStringLiteral("Eton")}, waiting, {}, 3, QStringLiteral("Cole")},
      {"players it does not name", {QStringLiteral("Able"), QStringLiteral("Et")}, waiting, leftOut, 2,
       QStringLiteral("Cole")},
      {"every one it waits for", waiting, {}, {}, 0, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    poolops::StoppedMailing stopped;
    stopped.MailedBefore = 2;
    stopped.NotYetMailed = waiting;
    stopped.LeftOut = leftOut;
    stopped.Sending = QStringLiteral("Cole");
    ASSERT_TRUE(poolops::KeepStoppedMailing(stopped).ok());
    const QByteArray before = testsupport::ReadBytes(record);

    EXPECT_TRUE(poolops::TakeOffStoppedMailing(c.reached).ok());
    const poolops::StoppedMailing& now = poolops::stoppedMailing();
    EXPECT_EQ(now.NotYetMailed, c.waiting);
    EXPECT_EQ(now.LeftOut, c.leftOut);
    EXPECT_EQ(now.MailedBefore, c.mailedBefore);
    EXPECT_EQ(now.Sending, c.sending);
    if (c.waiting.isEmpty()) {
      EXPECT_FALSE(QFile::exists(record));
      continue;
    }
    const std::optional<QByteArray> body = core::UnsealSideFile(testsupport::ReadBytes(record));
    ASSERT_TRUE(body);
    EXPECT_EQ(poolops::StoppedMailingBytes(now), *body);
    // An unchanged count shows that no name matched, and then the file must keep its bytes.
    if (c.mailedBefore == stopped.MailedBefore) {
      EXPECT_EQ(testsupport::ReadBytes(record), before) << "the record written though nobody came off it";
    }
  }
  pool::state() = pool::State{};
}

}  // namespace
