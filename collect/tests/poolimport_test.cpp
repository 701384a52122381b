// Importing players from another pool file: the header checks, the region pairings, the
// carry of picks region by region, "Player Info Only" and the run's statistics.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "bracket/bracketsize.h"
#include "bracket/damage.h"
#include "collect/poolimport.h"
#include "pool/playertable.h"
#include "pool/poolfile.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "tests/support/webinfixture.h"

namespace {

using testsupport::answerer;
using Pairing = std::array<int, 4>;

// A test writes a second pool to disk with WriteOtherPool, which also makes it the file to import.
// StartPoolImport then checks its header and lists its players, and RunPoolImport brings in the
// chosen ones under a region pairing. The results are read from the open pool P(), the messages
// from the answerer.
class PoolImport : public collecttest::WebInFixture {
 protected:
  // Another pool file of that size with the named players, each with every pick `pick`;
  // with addresses, the players are routed and each has his in the third field.
  QString WriteOtherPool(int size, const QStringList& names, int playing = 0,
                         const std::function<void(pool::PlayerRecord&)>& change = {},
                         const QStringList& addresses = {}) {
    // The second pool is built in a state of its own, so the open pool the tests import into is
    // not changed by writing the file.
    pool::State other;
    testsupport::ShapeLookPool(other, size, "B");
    if (size != 64) bracket::ApplyBracketSize(size, 64, -1, size, size, other);
    // With 0 the number stays as the shaping left it. Another value makes a file whose bracket
    // size matches the pool while its tournament size does not.
    if (playing) other.Setup.SetInt(u"NumberOfTeamsPlaying", playing);
    other.Setup.SetText(u"Tourney_Name", QStringLiteral("Office & Friends"));
    other.Setup.SetText(u"Contact_Name", QStringLiteral("Lee"));
    // The file is written with the current version; a test that wants another one changes the
    // bytes afterwards.
    other.Setup.SetText(u"Version_Number", pool::kDataFileVersion);
    pool::PoolImage image{other.Setup, other.Pairings, other.Report, {}};
    for (const QString& name : names) {
      pool::PlayerRecord r;
      r.Clear();
      r.SetText(u"PlayerID", name);
      r.SetText(u"PlayerInfo1", name + "@example.com");
      if (!addresses.isEmpty()) {
        // Addresses go with names by position. A list that is too short gives the remaining
        // players an empty address.
        r.SetText(u"PlayerInfo3", addresses.value(names.indexOf(name)));
        r.SetText(u"Route", QStringLiteral("Y"));
      }
      // Games 61 to 63 get 0, which there means the first side, not an open pick; an open pick in
      // those games is 2.
      for (int game = 1; game <= 63; ++game) r.SetPick(game, game > 60 ? 0 : 1);
      r.SetInt(u"Tie_Breaker", 150);
      // The change comes after the defaults, so it can override each of them.
      if (change) change(r);
      image.Players.push_back(r);
    }
    // The running number keeps a second file in the same test from overwriting the first.
    const QString path = dir.file(QStringLiteral("other%1.bk").arg(++files_));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(pool::WritePoolImage(file, image).ok());
    // StartPoolImport takes no path; it works on the one set here, so the file written last is the
    // one imported.
    poolops::incoming().ImportFilePath = path;
    return path;
  }
  int files_ = 0;
};

TEST_F(PoolImport, TheHeaderDecidesWhatMayBeImported) {
  struct Case {
    const char* name;
    int size;
    int playing;
    const char* version;
    bool refused;
    bool infoOnly;
    QString message;  // %1: the path in upper case
  };
  // A version mismatch refuses the file, older or newer, with different advice. A size mismatch
  // does not: the import goes on, limited to player information. Version 17 is shown by its year,
  // 2012, while 19 is shown as 19.0.
  const Case kCases[] = {
      {"the same sizes", 64, 0, nullptr, false, false, QString()},
      {"version 17", 64, 0, "17", true, false,
       "%1 was created with an older version of Brackora Pro.\n\nImport File Version: 2012\nProgram Version:  2013\n\n"
       "You must first convert this file using the File Upgrade Wizard before you can import it."},
      {"version 19", 64, 0, "19", true, false,
       "%1 was created with a newer version of Brackora Pro.\n\nImport File Version: 19.0\nProgram Version:  2013\n\n"
       "This file cannot be imported.  You must upgrade to the newer version of Brackora Pro to use this file."},
      {"a 32-team file", 32, 0, nullptr, false, true,
       "%1 is intended for a 32 team pool so you will only be able to load player information into this pool."},
      {"another tournament size", 64, 60, nullptr, false, true,
       "The tournament size in the import file does not match the tournament size of your pool.\n\nImport File Pool "
       "Size: 60\nYour Pool Size:  64\n\nYou will only be able to load player information."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    const QString path = WriteOtherPool(c.size, {"Ann", "Bo"}, c.playing);
    if (c.version) {
      QByteArray bytes = testsupport::ReadBytes(path);
      // The version is text at offset 76. The added space makes three characters, so that nothing
      // of the old version remains behind the two digits.
      testsupport::PutBytesAt(bytes, 76, QByteArray(c.version) + " ");
      testsupport::WriteBytes(path, bytes);
    }
    collect::StartPoolImport();
    EXPECT_EQ(core::state().StepFailed, c.refused ? "Y" : "N");
    // An accepted file of the same sizes must raise no message at all, which the empty list
    // checks.
    EXPECT_EQ(answerer().Prompts(), c.message.isEmpty() ? QStringList() : QStringList({QString(c.message).arg(path.toUpper())}));
    if (!c.refused) {
      EXPECT_EQ(collect::poolImport().ImportPlayerInfoOnly, c.infoOnly);
      EXPECT_EQ(poolops::incoming().ImportCount, 2);
      EXPECT_EQ(collect::poolImport().ImportFileContactName.trimmed(), "Lee");
      // The region names are counted from 1, so index 2 is the second region of the imported file.
      EXPECT_EQ(collect::poolImport().ImportFileRegions[2].trimmed(), "South");
    }
  }
}

TEST_F(PoolImport, PairingsMustBeUniqueAndKeepTheSemifinals) {
  struct Case {
    Pairing pairing;
    const char* refusal;
  };
  // Regions 1 and 2 meet in one semifinal, 3 and 4 in the other. A pairing may swap regions within
  // a semifinal or swap the two semifinals, but {1, 3, 2, 4} splits both pairs. {1, 3, 3, 4}
  // splits a pair as well, yet the message is about the repeated region: uniqueness is reported
  // first.
  const Case kCases[] = {
      {{1, 2, 3, 4}, ""},
      {{3, 4, 1, 2}, ""},
      {{2, 1, 4, 3}, ""},
      {{1, 3, 2, 4},
       "You have made invalid region assignments because you have mixed regions that do not meet in the finals.\n\nIf "
       "the regions are not correctly matched up you will end up with invalid game results.  Each region should be "
       "matched with the same region from the bracket file (eg. West <===> West, South <===> South, etc.)"},
      {{1, 3, 3, 4}, "Regions must be paired up to a unique region from the import file."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.pairing));
    EXPECT_EQ(collect::PairingRefusal(c.pairing), c.refusal);
  }
}

// These tests need no file: they put a record straight into the open pool and call ImportPlayer,
// so that single picks can be followed from the record to the row.
class CarryTest : public PoolImport {
 protected:
  // A record with every round-1 to regional-final pick naming its game's own region's
  // first game number, so a moved region is seen by its values.
  pool::PlayerRecord Record(int semi1, int semi2, int final) {
    pool::PlayerRecord r;
    r.Clear();
    r.SetText(u"PlayerID", QStringLiteral("Ann"));
    // Region 1 has games 1 to 8 in round 1 and so holds 1 to 8, while region 2 starts at game 9
    // with the value 9. A swap of the two therefore shows in the values.
    for (int game = 1; game <= 60; ++game) r.SetPick(game, game % 16);
    r.SetPick(61, semi1);
    r.SetPick(62, semi2);
    r.SetPick(63, final);
    // Each slot holds its own number, so after a move the value tells which slot it came from.
    for (int n = 1; n <= 32; ++n) r.SetInt(QStringLiteral("Confidence%1").arg(n), n);
    r.SetInt(u"Tie_Breaker", 140);
    return r;
  }
  // The row a new player gets from the record.
  void Carry(const pool::PlayerRecord& r, const Pairing& pairing, bool infoOnly = false) {
    EmptyPool();
    pool::AddPlayerRow(P());
    // ImportPlayer takes its source from P().Player, so the record has to be there before the
    // call. The last argument, false, says that the row belongs to a new player.
    P().Player = r;
    collect::ImportPlayer(pairing, infoOnly, false);
  }
  int Pick(int game) { return P().Players.PlayersPicks(1, game); }
};

TEST_F(CarryTest, PicksMoveWithTheirRegionsAndTheFinalFourFollows) {
  // Under the pairing 1-2-3-4 nothing moves, so the row must equal the record game by game.
  const pool::PlayerRecord r = Record(0, 1, 1);
  Carry(r, {1, 2, 3, 4});
  for (int game = 1; game <= 63; ++game) EXPECT_EQ(Pick(game), r.Pick(game)) << game;
  for (int n = 1; n <= 32; ++n) EXPECT_EQ(P().Players.PlayersConfidence(1, n), n);
  EXPECT_EQ(P().Players.PlayersTieBreaker[1], 140);

  struct Case {
    const char* name;
    Pairing pairing;
    int semi1, semi2, final;
    int want61, want62, want63;
  };
  // In 2-1-4-3 the sides of each semifinal trade places: game 61 turns from 0 to 1 and game 62
  // from 1 to 0, while the final keeps 0 because the semifinals stay where they are. In 3-4-1-2
  // the semifinals trade places: game 61 takes the 1 of game 62, game 62 takes the 0, and the
  // final turns from 1 to 0. With semifinal 1 open, a final pick of 0 becomes 2, but a 1 stays,
  // since it follows semifinal 2.
  const Case kCases[] = {
      // Region 1 won semifinal 1 and the title: now region 2's side wins both.
      {"2-1-4-3", {2, 1, 4, 3}, 0, 1, 0, 1, 0, 1 - 1},
      // Region 4 won semifinal 2 and the final: region 2 now, so semifinal 1 side 1 and final side 0.
      {"3-4-1-2", {3, 4, 1, 2}, 0, 1, 1, 1, 0, 0},
      // No pick for semifinal 1: a final pick of its winner has nothing to follow.
      {"open semifinal 1", {1, 2, 3, 4}, 2, 0, 0, 2, 0, 2},
      {"open semifinal 1, final from semifinal 2", {1, 2, 3, 4}, 2, 0, 1, 2, 0, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Carry(Record(c.semi1, c.semi2, c.final), c.pairing);
    EXPECT_EQ(Pick(61), c.want61);
    EXPECT_EQ(Pick(62), c.want62);
    EXPECT_EQ(Pick(63), c.want63);
  }
  // 2-1-4-3: the record's game 1 lands in game 9, its confidence slot 1 in slot 9.
  pool::PlayerRecord marked = Record(0, 0, 0);
  // Record gives game 1 the value 1; 11 is used because the games around the target hold other
  // values. The pick's value is carried as it is, only its game changes.
  marked.SetPick(1, 11);
  Carry(marked, {2, 1, 4, 3});
  EXPECT_EQ(Pick(9), 11);
  EXPECT_EQ(P().Players.PlayersConfidence(1, 9), 1);
  // The swap runs both ways: slot 1 now holds what was in slot 9.
  EXPECT_EQ(P().Players.PlayersConfidence(1, 1), 9);
}

TEST_F(CarryTest, PlayerInfoOnlyResetsThePicksAndKeepsKnownInformation) {
  // A pool of 16 teams starts after round 2, so games 1 to 48 lie before it. That gives the reset
  // two kinds of games to deal with.
  Shape(16, "B");
  EmptyPool();
  // The winners follow a pattern, so the check below can tell results copied from the pool from
  // picks that were merely cleared.
  for (int game = 1; game <= 63; ++game) P().Pairings.SetWinner(game, game % 3);
  // A matched player with picks and information.
  pool::AddPlayerRow(P());
  P().Players.PlayersID.Set(1, QStringLiteral("Ann"));
  P().Players.PlayersInfo1.Set(1, QStringLiteral("ann@old.example"));
  P().Players.PlayersInfo2.Set(1, QStringLiteral("Sales"));
  // The adjustment and the tie breaker start at values other than 0, otherwise their reset could
  // not be seen.
  P().Players.PlayersPointAdjust(1, 0) = 5;
  P().Players.PlayersTieBreaker[1] = 99;
  pool::PlayerRecord r = Record(0, 0, 0);
  r.SetText(u"PlayerInfo1", QStringLiteral("ann@new.example"));
  P().Player = r;
  // For a matched player the row to update is the current player, so this has to be set before the
  // import.
  P().CurrentPlayer = 1;
  collect::ImportPlayer({1, 2, 3, 4}, true, true);
  EXPECT_EQ(P().Players.PlayersInfo1[1].trimmed(), "ann@new.example");
  EXPECT_EQ(P().Players.PlayersInfo2[1].trimmed(), "Sales") << "a blank field keeps the row's value";
  EXPECT_EQ(P().Players.PlayersTieBreaker[1], 0);
  EXPECT_EQ(P().Players.PlayersPointAdjust(1, 0), 0);
  EXPECT_EQ(P().Players.PlayersConfidence(1, 3), 0);
  for (int game = 1; game <= 48; ++game) EXPECT_EQ(Pick(game), game % 3) << "rounds 1 and 2 hold the results";
  // From game 49 on the row gets open picks: 16 up to game 60 and 2 in games 61 to 63.
  for (int game = 49; game <= 60; ++game) EXPECT_EQ(Pick(game), 16) << game;
  EXPECT_EQ(Pick(61), 2);
  EXPECT_EQ(Pick(63), 2);
}

TEST_F(PoolImport, TheRunCountsImportedSkippedAndErrors) {
  P().Setup.SetInt(u"DuplicateAction", 2);  // ask about a player already in the pool
  pool::AddPlayerRow(P());
  P().Players.PlayersID.Set(1, QStringLiteral("P3"));
  // An empty new ID is how the dialog reports Skip.
  poolops::SetDuplicateDialog([](poolops::Incoming& in) { in.NewPlayerID = QString(); });  // Skip
  answerer().ExpectQuestion(core::IDYES);                                                // "... skip P3?"
  QStringList names;
  for (int i = 1; i <= 10; ++i) names << QStringLiteral("P%1").arg(i);
  WriteOtherPool(64, names);
  collect::StartPoolImport();
  ASSERT_EQ(poolops::incoming().ImportCount, 10);
  std::vector<qint32> chosen;
  // The list of positions is counted from 1. RunPoolImport is given these positions rather than
  // names, so the chosen players must be looked up after StartPoolImport has filled the list.
  for (int i : {1, 2, 3, 4}) chosen.push_back(poolops::incoming().ImportPlayerPositions[static_cast<size_t>(i)]);
  std::vector<int> progress;
  const collect::ImportRun run = collect::RunPoolImport(chosen, {1, 2, 3, 4}, false, [&](int n) { progress.push_back(n); });
  // Skipped covers everyone in the file who was neither imported nor an error: the 6 players not
  // chosen plus P3 make 7.
  EXPECT_EQ(collect::ImportStatisticsText(10, run), "Import statistics...\n\nImported:  3\nSkipped:   7\nErrors:      0");
  // The callback comes for the skipped P3 too, so the progress reaches the number of chosen
  // players.
  EXPECT_EQ(progress, std::vector<int>({1, 2, 3, 4}));
  // P3 was there already; P1, P2 and P4 are added. P1 is the first of these and therefore has row
  // 2.
  EXPECT_EQ(P().PlayerCount, 4);
  EXPECT_EQ(P().Players.PlayersInfo1[2].trimmed(), "P1@example.com");
  EXPECT_EQ(P().Players.PlayersPicks(2, 1), 1);
  EXPECT_EQ(P().PoolChanged, "Y");
}

// A player holding values no pool can have is not imported: an error of the statistics,
// named there; with player information only the picks are not carried, so the player is.
TEST_F(PoolImport, APlayerWithValuesNoPoolCanHaveIsAnError) {
  // The function runs for each record written and picks its targets by name, so P1 stays intact
  // and shows that errors do not stop the run.
  const auto damage = [](pool::PlayerRecord& r) {
    if (r.PlayerID().trimmed() == QLatin1String("P2")) r.SetPick(7, 40);
    if (r.PlayerID().trimmed() == QLatin1String("P3")) r.SetInt(u"RBRRound1Correct", -2);
  };
  struct Case {
    bool infoOnly;
    int players;
    const char* statistics;
  } const kCases[] = {
      {false, 1,
       "Import statistics...\n\nImported:  1\nSkipped:   0\nErrors:      2\n\n"
       "P2 held values that no pool can have (the picks of game 7) and was not imported.\n"
       "P3 held values that no pool can have (the correct picks carried) and was not imported."},
      {true, 3, "Import statistics...\n\nImported:  3\nSkipped:   0\nErrors:      0"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.infoOnly);
    EmptyPool();
    WriteOtherPool(64, {"P1", "P2", "P3"}, 0, damage);
    collect::StartPoolImport();
    ASSERT_EQ(poolops::incoming().ImportCount, 3);
    std::vector<qint32> chosen;
    for (int i = 1; i <= 3; ++i) chosen.push_back(poolops::incoming().ImportPlayerPositions[static_cast<size_t>(i)]);
    const collect::ImportRun run = collect::RunPoolImport(chosen, {1, 2, 3, 4}, c.infoOnly);
    EXPECT_EQ(collect::ImportStatisticsText(3, run), c.statistics);
    EXPECT_EQ(P().PlayerCount, c.players);
    // The repair works on a copy, so the check leaves the open pool alone. An empty list means it
    // found nothing to correct in the players that came in.
    pool::State copy = P();
    EXPECT_EQ(bracket::RepairDamagedValues(copy), QStringList());
  }
}

// The address the pool mails to, as the other pool held it: a name with the address keeps
// the address, one the mailing would leave out is named once the players are in.
TEST_F(PoolImport, AddressesTheMailingCannotUseAreNamedAfterTheRun) {
  WriteOtherPool(64, {QStringLiteral("Carla Lee"), QStringLiteral("Bob Jones")}, 0, {},
                 {QStringLiteral("Carla Lee <carla.lee@example.com>"), QStringLiteral("bob.jones@@example")});
  collect::StartPoolImport();
  ASSERT_EQ(poolops::incoming().ImportCount, 2);
  std::vector<qint32> chosen;
  for (int i : {1, 2}) chosen.push_back(poolops::incoming().ImportPlayerPositions[static_cast<size_t>(i)]);
  // Boxes from the header check are dropped here, so the comparison below covers the run alone.
  answerer().Clear();
  const collect::ImportRun run = collect::RunPoolImport(chosen, {1, 2, 3, 4}, false);
  EXPECT_EQ(run.Imported, 2);
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("These e-mail addresses cannot be used: their players are left out of every "
                                       "mailing until the addresses are corrected.\r\n\r\nBob Jones: bob.jones@@example")});
  EXPECT_EQ(P().Players.PlayersInfo3[1].trimmed(), "carla.lee@example.com");
  EXPECT_EQ(P().Players.PlayersInfo3[2].trimmed(), "bob.jones@@example");
}

}  // namespace
