// A pool at the player limit through the player table's reader and writer: the bytes a
// save writes are pinned by their digest, so a faster writer cannot drift from the stored
// format, and what is read back writes the same bytes again.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include "core/settings.h"
#include "pool/poolfile.h"
#include "pool/playertable.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace {

using pool::State;

// Texts that cover the codec's cases: plain, Windows-1252 letters, a character the code
// page lacks (stored as "?"), control bytes, padding, and texts longer than any column.
const QString kTexts[] = {
    QString(),
    QStringLiteral("Ann"),
    QStringLiteral("  padded  "),
    QStringLiteral("Zo\u00eb M\u00fcller \u20ac"),
    QStringLiteral("\u03a9mega \u2014 \u201cquoted\u201d"),
    QStringLiteral("tab\there\u0081"),
    QString(120, QLatin1Char('x')) + QStringLiteral("tail"),
};

QString Text(QRandomGenerator& r) { return kTexts[r.bounded(static_cast<int>(std::size(kTexts)))]; }

// Every column of every row filled from the seed; the exchange record starts from a
// byte pattern, so that the bytes no column owns show in what is written.
void FillPlayers(State& p, int players, quint32 seed) {
  QRandomGenerator r(seed);
  p.PlayerCount = players;
  pool::DimPlayerTables(p);
  (void)p.Player.SetImage(testsupport::PatternBytes(pool::kPlayerRecordSize, seed));
  pool::PlayerTable& t = p.Players;
  for (int row = 1; row <= players; ++row) {
    t.PlayersID.Set(row, Text(r) + QString::number(row));
    t.PlayersRoute.Set(row, Text(r));
    t.PlayersInfo1.Set(row, Text(r));
    t.PlayersInfo2.Set(row, Text(r));
    t.PlayersInfo3.Set(row, Text(r));
    t.PlayersInfo4.Set(row, Text(r));
    t.PlayersInfo5.Set(row, Text(r));
    for (int game = 1; game <= 63; ++game) t.PlayersPicks(row, game) = static_cast<qint16>(r.bounded(-1, 17));
    t.PlayersTieBreaker[row] = static_cast<qint16>(r.bounded(0, 400));
    t.PlayersComment.Set(row, Text(r));
    t.PlayersEntryStamp.Set(row, Text(r));
    for (int k = 0; k < 4; ++k) {
      t.PlayersPointAdjust(row, k) = static_cast<qint32>(r.bounded(-100000, 100000));
      t.PlayersRBRPoints(row, k) = static_cast<qint32>(r.bounded(-50, 500));
    }
    for (int round = 1; round <= 5; ++round) t.PlayersRBRCorrect(row, round) = static_cast<qint16>(r.bounded(0, 33));
    t.PlayersSurvivorMisses[row] = static_cast<qint16>(r.bounded(0, 5));
    t.PlayersSurvivorOutAt[row] = static_cast<qint16>(r.bounded(0, 101));
    for (int n = 1; n <= pool::kConfidenceSlots; ++n) t.PlayersConfidence(row, n) = static_cast<qint16>(r.bounded(0, 33));
    t.PlayersPriorPlace[row] = static_cast<qint16>(r.bounded(0, 10000));
    t.PlayersPriorPlacePending[row] = static_cast<qint16>(r.bounded(0, 10000));
    for (int period = 1; period <= pool::kPeriods; ++period) {
      if (r.bounded(4) == 0) t.PlayersSurvivorPicks.Set(row, period, Text(r));
      if (r.bounded(4) == 0) t.PlayersSurvivorWinLoss.Set(row, period, Text(r));
      for (int k = 0; k < 4; ++k) t.PlayersSeasonPoints[static_cast<size_t>(k)](row, period) = static_cast<qint32>(r.bounded(-20, 200));
      t.PlayersSeasonCorrect(row, period) = static_cast<qint32>(r.bounded(0, 64));
    }
  }
}

QByteArray WrittenPlayers(State& p, const QString& mode) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  EXPECT_TRUE(pool::WritePlayersTo(buffer, p, mode).ok());
  return buffer.data();
}

QByteArray Digest(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

class LargePool : public ::testing::Test {
 protected:
  void SetUp() override { core::AppSettings().SetValue(QStringLiteral("PlayerMax"), QStringLiteral("1000")); }
  std::unique_ptr<State> p = std::make_unique<State>();
};

TEST_F(LargePool, ASaveAtThePlayerLimitWritesTheStoredFormatByteForByte) {
  const struct {
    const char* mode;
    bool repick;
    const char* players;   // digest of the player records
    const char* pairings;  // digest of the pairings record after the save
  } kCases[] = {
      // Digests of what the record-by-record writer wrote for this state; a mini pool's
      // players take its results as picks and leave the pairings record as it was.
      {"NORMAL", false, "a1406778468c07b6a23041a828673251f95797e6e7fe062ddd0813173a0ce54e",
       "58902ee0ef96e30e570abbe3316d68cdaf151a0205d83cce4cc944f8483a2171"},
      {"MINIWITHPLAYERS", false, "34a957da37646691d50b88263c1e656aa0cdc6a7aa554a7d1dc86a7e5566e75c",
       "58902ee0ef96e30e570abbe3316d68cdaf151a0205d83cce4cc944f8483a2171"},
      {"MINIWITHPLAYERS", true, "feb2da4a87e2640fbdf078151eed4deba6ab4720535cc0fe1d98a8f9d5a70696",
       "58902ee0ef96e30e570abbe3316d68cdaf151a0205d83cce4cc944f8483a2171"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.mode << (c.repick ? " repick" : ""));
    p = std::make_unique<State>();
    FillPlayers(*p, pool::PlayerLimit, 2013);
    p->RepickMode = c.repick;
    p->PriorTeamsPlaying = 16;
    const QByteArray bytes = WrittenPlayers(*p, QString::fromLatin1(c.mode));
    ASSERT_EQ(bytes.size(), pool::PlayerPosition(pool::PlayerLimit + 1));
    EXPECT_EQ(Digest(bytes.mid(pool::kPlayersPosition)), QByteArray(c.players));
    EXPECT_EQ(Digest(p->Pairings.Image()), QByteArray(c.pairings));
  }
}

// A file is read in place by several threads at once, any other device front to back: both
// give the same table.
TEST_F(LargePool, WhatIsReadBackWritesTheSameBytes) {
  FillPlayers(*p, pool::PlayerLimit, 7);
  const QByteArray bytes = WrittenPlayers(*p, QStringLiteral("TEMP"));
  QTemporaryFile onDisk;
  ASSERT_TRUE(onDisk.open());
  ASSERT_EQ(onDisk.write(bytes), bytes.size());
  ASSERT_TRUE(onDisk.flush());

  for (const bool fromFile : {false, true}) {
    SCOPED_TRACE(fromFile ? "file" : "buffer");
    core::AppSettings().SetValue(QStringLiteral("PlayerMax"), QStringLiteral("1000"));
    auto back = std::make_unique<State>();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QFile file(onDisk.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QIODevice& device = fromFile ? static_cast<QIODevice&>(file) : buffer;
    ASSERT_TRUE(pool::ReadPlayersFrom(device, *back).ok());
    EXPECT_EQ(back->PlayerCount, pool::PlayerLimit);
    EXPECT_EQ(back->CurrentPlayer, pool::PlayerLimit + 1);
    EXPECT_EQ(device.pos(), pool::PlayerPosition(pool::PlayerLimit + 1));
    EXPECT_EQ(back->Players.Rows(), pool::PlayerLimit + 1);
    EXPECT_EQ(back->PlayerScores.Rows(), pool::PlayerLimit + 1);
    EXPECT_EQ(core::AppSettings().Value(QStringLiteral("PlayerMax")), QStringLiteral("9999"));
    // The exchange record is left holding the last player, as a record-by-record read leaves it.
    EXPECT_TRUE(back->Player.Image() == bytes.right(pool::kPlayerRecordSize));
    EXPECT_TRUE(WrittenPlayers(*back, QStringLiteral("TEMP")) == bytes);
  }
}

// A file that ends before its last run: the error reaches the caller, and the rows stored
// without a gap from row 1 are those of the runs before it.
TEST_F(LargePool, AFileThatEndsShortStopsAtTheLastWholeRun) {
  FillPlayers(*p, 1000, 3);
  const QByteArray bytes = WrittenPlayers(*p, QStringLiteral("TEMP"));
  QTemporaryFile onDisk;
  ASSERT_TRUE(onDisk.open());
  ASSERT_EQ(onDisk.write(bytes.left(pool::PlayerPosition(901))), pool::PlayerPosition(901));
  ASSERT_TRUE(onDisk.flush());

  auto back = std::make_unique<State>();
  back->PlayerCount = 1000;
  pool::DimPlayerTables(*back);
  back->Players.ResetPeriodColumns(1001);
  const pool::PlayerRuns runs(1000, 8);  // runs of 125: 876..1000 is cut
  pool::PlayerImageStore store(back->Players, runs);
  const core::Status s = pool::ReadPlayerRuns(onDisk, runs, 128, [&](int run, int first, int n, const char* images) {
    store.Store(run, first, n, images);
  });
  EXPECT_EQ(s.Number, 62);
  EXPECT_EQ(store.Finish(), 875);
  EXPECT_EQ(back->Players.PlayersID[875], p->Players.PlayersID[875]);
  EXPECT_EQ(back->Players.PlayersID[126], p->Players.PlayersID[126]);  // a run's first row, stored last
}

}  // namespace
