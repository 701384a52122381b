// The files kept beside a file while another replaces it: held, then put back or dropped by
// the process that holds them, or settled after it ended; nothing but a held file of the
// owner is ever touched.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <optional>
#include <unistd.h>

#include "core/heldfiles.h"
#include "core/sidefile.h"
#include "core/safefile.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace {

const QString kEndedWriter = QString::number(testsupport::kEndedProcessId);

class HeldFiles : public ::testing::Test {
 protected:
  QString File(const QString& name) const { return dir_.file(name); }
  // What stands under the name, nothing when no file does.
  std::optional<QByteArray> Standing(const QString& name) const {
    if (!QFile::exists(File(name))) return std::nullopt;
    return testsupport::ReadBytes(File(name));
  }
  // Every name in the folder, hidden ones too.
  QStringList Names() const { return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
  // The files a pool keeps beside it.
  static QStringList SidesOf(const QString& owner) {
    return {owner + QStringLiteral(".entries"), owner + QStringLiteral(".mailing")};
  }

  testsupport::TempDir dir_;
};

TEST_F(HeldFiles, ThoseAnEndedProcessHeldGoBackWhileTheOwnerIsTheOneHeldForAndNothingElseIsTouched) {
  const QByteArray pool = "the pool\r\n";
  // A name as long as a folder entry allows for the side file: its held name is cut short.
  const QString longOwner = QString(240, QLatin1Char('o')) + QStringLiteral(".bk");
  const QString longSide = longOwner + QStringLiteral(".entries");
  const QString cutHeld = QLatin1Char('.') + longSide.left(255 - 1 - 19) + QStringLiteral(".~") + kEndedWriter +
                          QStringLiteral("-1.held");
  const QString held = QStringLiteral(".office.bk.entries.~") + kEndedWriter + QStringLiteral("-1.held");
  enum class Kind { File, Link };
  const struct {
    const char* name;
    QString owner;
    QString heldName;   // the held file's name in the folder
    QByteArray sideName;  // the side file it names
    bool heldForThisPool;  // else for the pool it replaced
    std::optional<QByteArray> standing;  // under the side file's name
    bool givesWay;
    Kind kind;
    bool settled;  // else every file stays as it was
  } kCases[] = {
      {"the pool it was held for", "office.bk", held, "office.bk.entries", true, {}, false, Kind::File, true},
      {"a pool that replaced it", "office.bk", held, "office.bk.entries", false, {}, false, Kind::File, true},
      {"a file written there since", "office.bk", held, "office.bk.entries", true, QByteArray("newer"), false,
       Kind::File, true},
      {"a file there that gives way", "office.bk", held, "office.bk.entries", true, QByteArray("record"), true,
       Kind::File, true},
      {"a name cut to fit", longOwner, cutHeld, longSide.toLatin1(), true, {}, false, Kind::File, true},
      {"a writer that still runs", "office.bk", QStringLiteral(".office.bk.entries.~%1-1.held").arg(::getppid()),
       "office.bk.entries", true, {}, false, Kind::File, false},
      {"this process's own", "office.bk", QStringLiteral(".office.bk.entries.~%1-1.held").arg(::getpid()),
       "office.bk.entries", true, {}, false, Kind::File, false},
      {"held for another side file", "office.bk", held, "office.bk.mailing", true, {}, false, Kind::File, false},
      {"held beside another pool", "office.bk.x",
       QStringLiteral(".office.bk.x.entries.~") + kEndedWriter + QStringLiteral("-1.held"), "office.bk.x.entries", true,
       {}, false, Kind::File, false},
      {"without the program's mark", "office.bk", QStringLiteral(".office.bk.entries.held"), "office.bk.entries", true,
       {}, false, Kind::File, false},
      {"a link", "office.bk", held, "office.bk.entries", true, {}, false, Kind::Link, false},
  };

  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path());
    testsupport::WriteBytes(File(QStringLiteral("office.bk")), pool);
    if (c.owner != QLatin1String("office.bk")) testsupport::WriteBytes(File(c.owner), pool);
    const QString side = QString::fromLatin1(c.sideName);
    core::HeldFile heldFile{QFile::encodeName(c.owner),
                            c.heldForThisPool ? *core::OwnerDigest(File(c.owner)) : QString(64, QLatin1Char('0')),
                            c.sideName, "Check: the memory as it was\r\n"};
    const QByteArray bytes = core::HeldFileBytes(heldFile);
    if (c.kind == Kind::Link) {
      testsupport::WriteBytes(File(QStringLiteral("elsewhere")), bytes);
      ASSERT_TRUE(QFile::link(File(QStringLiteral("elsewhere")), File(c.heldName)));
    } else {
      testsupport::WriteBytes(File(c.heldName), bytes);
    }
    if (c.standing) testsupport::WriteBytes(File(side), *c.standing);
    const QStringList before = Names();
    const bool givesWay = c.givesWay;
    // office.bk is settled, or the pool of the long name.
    const QString settledPool = c.owner == longOwner ? longOwner : QStringLiteral("office.bk");
    EXPECT_TRUE(core::SettleHeldFiles(File(settledPool), SidesOf(File(settledPool)),
                                      [givesWay](const QString&, const QString&) { return givesWay; })
                    .empty());
    EXPECT_EQ(testsupport::ReadBytes(File(settledPool)), pool);
    if (!c.settled) {
      EXPECT_EQ(Names(), before);
      EXPECT_EQ(testsupport::ReadBytes(File(c.heldName)), bytes);
      continue;
    }
    EXPECT_FALSE(QFile::exists(File(c.heldName)));
    std::optional<QByteArray> expected;
    if (c.heldForThisPool) expected = c.standing && !c.givesWay ? *c.standing : heldFile.Bytes;
    EXPECT_EQ(Standing(side), expected);
    EXPECT_EQ(Names().size(), before.size() - 1 + (expected && !c.standing ? 1 : 0)) << qPrintable(Names().join(','));
  }
}

// A held file of the owner's naming that no longer passes its check is set aside as a damaged
// side file is, under the name of the side file it was held for, and named to the caller; one
// the program cannot tell as its own held file of that side file stays as it is.
TEST_F(HeldFiles, ADamagedHeldFileOfASideFileIsSetAsideAndNamedAndNothingElseIsTouched) {
  const QByteArray pool = "the pool\r\n";
  const QString owner = File(QStringLiteral("office.bk"));
  const auto heldName = [](const QString& side, qint64 writer) {
    return QLatin1Char('.') + side + QStringLiteral(".~%1-1.held").arg(writer);
  };
  const QString longOwner = QString(240, QLatin1Char('o')) + QStringLiteral(".bk");
  const QString longSide = longOwner + QStringLiteral(".mailing");
  enum class Damage { ChangedByte, CutShort, Emptied };
  const struct {
    const char* name;
    QString side;      // the side file the held file is of, by its name and content
    QString heldName;  // the held file's name in the folder
    Damage damage;
    bool link;                           // a link to the damaged bytes
    std::optional<QByteArray> standing;  // under the side file's name
    int earlierAsides;                   // damaged copies set aside before: ".damaged", ".damaged.2"
    bool setAside;                       // else every file stays as it was
  } kCases[] = {
      {"the memory, a byte changed", "office.bk.entries", heldName("office.bk.entries", testsupport::kEndedProcessId),
       Damage::ChangedByte, false, {}, 0, true},
      {"the mailing, cut short", "office.bk.mailing", heldName("office.bk.mailing", testsupport::kEndedProcessId),
       Damage::CutShort, false, {}, 0, true},
      {"emptied", "office.bk.mailing", heldName("office.bk.mailing", testsupport::kEndedProcessId), Damage::Emptied,
       false, {}, 0, true},
      {"beside a side file that stands, after an earlier copy set aside", "office.bk.mailing",
       heldName("office.bk.mailing", testsupport::kEndedProcessId), Damage::ChangedByte, false,
       QByteArray("the mailing now"), 1, true},
      {"after two earlier copies set aside", "office.bk.entries",
       heldName("office.bk.entries", testsupport::kEndedProcessId), Damage::CutShort, false, {}, 2, true},
      {"a writer that still runs", "office.bk.mailing", heldName("office.bk.mailing", ::getppid()), Damage::CutShort,
       false, {}, 0, false},
      {"a link", "office.bk.entries", heldName("office.bk.entries", testsupport::kEndedProcessId),
       Damage::ChangedByte, true, {}, 0, false},
      {"held for a file the pool does not keep", "office.bk.other",
       heldName("office.bk.other", testsupport::kEndedProcessId), Damage::ChangedByte, false, {}, 0, false},
      {"held beside another pool", "office.bk.x.entries",
       heldName("office.bk.x.entries", testsupport::kEndedProcessId), Damage::ChangedByte, false, {}, 0, false},
      {"without the program's mark", "office.bk.entries", QStringLiteral(".office.bk.entries.held"),
       Damage::ChangedByte, false, {}, 0, false},
      // A name cut short could be of another pool whose name begins as this one's.
      {"a name cut to fit", longSide,
       QLatin1Char('.') + longSide.left(255 - 1 - 19) + QStringLiteral(".~%1-1.held").arg(testsupport::kEndedProcessId),
       Damage::CutShort, false, {}, 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path());
    const bool longName = c.side == longSide;
    const QString settled = longName ? File(longOwner) : owner;
    testsupport::WriteBytes(settled, pool);
    const QString side = File(c.side);
    const QString heldOwner = c.side.left(c.side.lastIndexOf(QLatin1Char('.')));
    QByteArray bytes = core::HeldFileBytes(
        {QFile::encodeName(heldOwner), *core::OwnerDigest(settled), QFile::encodeName(c.side), "Check: as it was\r\n"});
    if (c.damage == Damage::ChangedByte) bytes[bytes.indexOf("as it was")] = 'A';
    if (c.damage == Damage::CutShort) bytes.chop(1);
    if (c.damage == Damage::Emptied) bytes.clear();
    if (c.link) {
      testsupport::WriteBytes(File(QStringLiteral("elsewhere")), bytes);
      ASSERT_TRUE(QFile::link(File(QStringLiteral("elsewhere")), File(c.heldName)));
    } else {
      testsupport::WriteBytes(File(c.heldName), bytes);
    }
    if (c.standing) testsupport::WriteBytes(side, *c.standing);
    // Each earlier copy set aside, by its name.
    QStringList earlier;
    for (int n = 1; n <= c.earlierAsides; ++n) {
      earlier << core::SetAsidePathOf(side) + (n > 1 ? QStringLiteral(".%1").arg(n) : QString());
      testsupport::WriteBytes(earlier.last(), "earlier damaged copy " + QByteArray::number(n));
    }
    const QString aside = core::SetAsidePathOf(side) + (c.earlierAsides > 0 ? QStringLiteral(".%1").arg(c.earlierAsides + 1) : QString());
    const QStringList before = Names();

    const std::vector<core::DamagedHeldFile> damaged = core::SettleHeldFiles(settled, SidesOf(settled));
    EXPECT_EQ(testsupport::ReadBytes(settled), pool);
    if (!c.setAside) {
      EXPECT_TRUE(damaged.empty());
      EXPECT_EQ(Names(), before);
      EXPECT_EQ(testsupport::ReadBytes(File(c.heldName)), bytes);
      continue;
    }
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged.front().Side, side);
    EXPECT_EQ(damaged.front().SetAsidePath, aside) << "set aside under the first free name";
    EXPECT_EQ(damaged.front().SideStands, c.standing.has_value());
    EXPECT_FALSE(QFile::exists(File(c.heldName)));
    EXPECT_EQ(testsupport::ReadBytes(aside), bytes) << "the damaged file is kept whole";
    for (int n = 1; n <= c.earlierAsides; ++n) {
      EXPECT_EQ(testsupport::ReadBytes(earlier[n - 1]), "earlier damaged copy " + QByteArray::number(n))
          << "an earlier copy set aside was replaced";
    }
    EXPECT_EQ(Standing(c.side), c.standing) << "the side file that stands is not touched";
    EXPECT_EQ(Names().size(), before.size()) << qPrintable(Names().join(','));
    // Set aside, it is no held file any more: a second settling finds nothing.
    EXPECT_TRUE(core::SettleHeldFiles(settled, SidesOf(settled)).empty());
  }
}

// Held by the process that replaces the owner: dropped once the new file is in place, put back
// when it is not, and not beside an owner that another file replaced after all.
TEST_F(HeldFiles, HeldFilesAreDroppedOrPutBackByTheirOwnProcess) {
  const QString owner = File(QStringLiteral("office.bk"));
  const QString memory = owner + QStringLiteral(".entries");
  const QString mailing = owner + QStringLiteral(".mailing");
  const struct {
    const char* name;
    bool replaced;  // the owner is another file when the outcome is known
    bool putBack;   // else dropped
  } kCases[] = {{"not replaced", false, true}, {"replaced", true, true}, {"in place", true, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path());
    testsupport::WriteBytes(owner, "the pool\r\n");
    testsupport::WriteBytes(memory, "the memory\r\n");
    testsupport::WriteBytes(mailing, "the mailing\r\n");
    {
      core::HeldSideFiles held(owner, {memory, mailing, owner + QStringLiteral(".missing")});
      QString failed;
      ASSERT_TRUE(held.Hold(&failed).ok()) << qPrintable(failed);
      EXPECT_FALSE(QFile::exists(memory));
      EXPECT_FALSE(QFile::exists(mailing));
      EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral(".*.held")}, QDir::Files | QDir::Hidden).size(), 2);
      if (c.replaced) testsupport::WriteBytes(owner, "the new pool\r\n");
      if (c.putBack) {
        held.PutBack();
      } else {
        held.Drop();
      }
    }
    const bool back = c.putBack && !c.replaced;
    EXPECT_EQ(Standing(QStringLiteral("office.bk.entries")), back ? std::optional<QByteArray>("the memory\r\n") : std::nullopt);
    EXPECT_EQ(Standing(QStringLiteral("office.bk.mailing")), back ? std::optional<QByteArray>("the mailing\r\n") : std::nullopt);
    EXPECT_EQ(Names().size(), back ? 3 : 1) << qPrintable(Names().join(','));
  }
}

// The side files a new file brings, kept for it while it takes the owner's place: held for the
// new file's digest, so that once a process that kept them has ended, the settling puts them
// under their names where the new file stands, and removes them where it never took the place.
TEST_F(HeldFiles, SideFilesKeptForTheNewFileGoInPlaceOnlyBesideIt) {
  const QString owner = File(QStringLiteral("office.bk"));
  const QString memory = owner + QStringLiteral(".entries");
  const QByteArray newPool = "the new pool\r\n";
  const struct {
    const char* name;
    bool replaced;  // the new file took the owner's place before the process ended
  } kCases[] = {{"in place", true}, {"never in place", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    QDir(dir_.path()).removeRecursively();
    QDir().mkpath(dir_.path());
    testsupport::WriteBytes(owner, "the old pool\r\n");
    testsupport::WriteBytes(File(QStringLiteral("new.bk")), newPool);
    {
      core::ComingSideFiles coming(owner, *core::OwnerDigest(File(QStringLiteral("new.bk"))));
      QString failed;
      ASSERT_TRUE(coming.Keep({{memory, "the new memory\r\n"}}, &failed).ok()) << qPrintable(failed);
      EXPECT_FALSE(QFile::exists(memory));
      const QStringList kept = QDir(dir_.path()).entryList({QStringLiteral(".*.held")}, QDir::Files | QDir::Hidden);
      ASSERT_EQ(kept.size(), 1);
      // As a process ended before it put them in place leaves them.
      ASSERT_TRUE(QFile::copy(File(kept.front()), File(QStringLiteral(".office.bk.entries.~") + kEndedWriter +
                                                        QStringLiteral("-1.held"))));
    }
    EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral(".*.held")}, QDir::Files | QDir::Hidden).size(), 1)
        << "the keeper's own held file was not dropped";
    if (c.replaced) testsupport::WriteBytes(owner, newPool);
    EXPECT_TRUE(core::SettleHeldFiles(owner, SidesOf(owner)).empty());
    EXPECT_EQ(Standing(QStringLiteral("office.bk.entries")),
              c.replaced ? std::optional<QByteArray>("the new memory\r\n") : std::nullopt);
    EXPECT_EQ(Names().size(), c.replaced ? 3 : 2) << qPrintable(Names().join(','));
  }
}

}  // namespace
