// Reading and writing the open pool file: marks, versions, capacity, the player limit and
// the progress texts of a save.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>

#include "core/settings.h"
#include "core/state.h"
#include "pool/poolfile.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace {

using pool::State;
using testsupport::answerer;

// Records every status-panel text, not only the last.
class PanelRecorder : public testsupport::ScriptedAnswerer {
 public:
  // Other panels are passed on without being recorded. The base class is called as well, so the
  // answerer behaves as it does elsewhere.
  void SetStatusPanel(int panel, const QString& text) override {
    if (panel == 1) texts.push_back(text.trimmed());  // the panel pads with a blank
    ScriptedAnswerer::SetStatusPanel(panel, text);
  }
  std::vector<QString> texts;
};

// Each test works on a fresh State and a pool file in its own temporary directory. Read and Write
// run the steps of a load and a save in file order, while PoolBytes and UseFile put a prepared
// file in place for them.
class PoolIoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool::state() = State{};
    p.PoolFilePath = dir.file(QStringLiteral("pool.bk"));
  }
  void TearDown() override {
    // A step that failed may have left the pool file open. It is given up here, before the state
    // is replaced and the directory member is destroyed.
    pool::AbandonPoolFile();
    pool::state() = State{};
  }

  // A pool file of n players, player i named "P<i>", as the writer makes it.
  static QByteArray PoolBytes(int players, const QString& version = QStringLiteral("18")) {
    pool::SetupRecord setup;
    setup.SetText(u"Version_Number", version);
    setup.SetText(u"Tourney_Name", QStringLiteral("Office Pool"));
    setup.SetNumberOfTeams(64);
    setup.SetInt(u"NumberOfTeamsPlaying", 64);
    setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
    // Without the mark the reader would refuse the file before it looked at anything else.
    setup.SetIntegrity_Stamp(pool::kIntegrityStamp);
    pool::PairingsRecord pairings;
    pairings.SetSlotName(1, QStringLiteral("Ashgrove"));
    pool::ReportRecord report;
    // The three fixed records come to 45000 bytes, and each player adds 3000.
    QByteArray bytes = setup.Image() + pairings.Image() + report.Image();
    pool::PlayerRecord player;
    bytes.reserve(bytes.size() + 3000LL * players);
    for (int i = 1; i <= players; ++i) {
      player.SetText(u"PlayerID", QStringLiteral("P%1").arg(i));
      player.SetPick(63, i % 2);
      bytes += player.Image();
    }
    return bytes;
  }

  bool Read() {
    // Set to N first, so that a Y found after the read can only come from the step that failed.
    core::state().StepFailed = QStringLiteral("N");
    // The chain stops at the first failing step, so a refused setup record leaves the later
    // records unread. The file is closed in either case.
    const bool ok = pool::OpenPoolFile(p) && pool::ReadSetupRecord(p) && pool::ReadPairingsRecord(p) &&
                    pool::ReadReportRecord(p) && pool::ReadPlayers(p);
    pool::ClosePoolFile(p);
    return ok;
  }

  bool Write(const QString& mode) {
    // Closing is part of the save: if it fails, the save has failed, even though all the records
    // were written.
    const bool ok = pool::OpenPoolFile(p, pool::PoolFileAccess::Write) && pool::WriteSetupRecord(p) &&
                    pool::WritePairingsRecord(p) && pool::WriteReportRecord(p) && pool::WritePlayers(p, mode) &&
                    pool::ClosePoolFile(p);
    if (!ok) pool::AbandonPoolFile();
    return ok;
  }

  void UseFile(const QByteArray& bytes) { testsupport::WriteBytes(p.PoolFilePath, bytes); }
  static void SetCapacity(int n) { core::AppSettings().SetValue(QStringLiteral("PlayerMax"), QString::number(n)); }

  testsupport::TempDir dir;
  State& p = pool::state();
};

// The kind mark is checked before the setup record is taken over, so the pool already in memory
// keeps its name "Before", and one message is the only thing shown.
TEST_F(PoolIoTest, AFileWithoutTheKindMarkShowsOnlyTheFormatMessage) {
  QByteArray bytes = PoolBytes(2);
  testsupport::PutInt16At(bytes, 72, 17175);
  UseFile(bytes);
  p.Setup.SetText(u"Tourney_Name", QStringLiteral("Before"));
  EXPECT_FALSE(Read());
  EXPECT_EQ(core::state().StepFailed, QStringLiteral("Y"));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, QStringLiteral("Data file is not in Brackora Pro format."));
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_OK | core::MB_ICONINFORMATION);
  EXPECT_EQ(p.Setup.Text(u"Tourney_Name").trimmed(), QStringLiteral("Before"));
}

// The program reads data version 18 only. Version 17 is reported as 2012 with advice to convert
// the file; 19 has no year in the conversion and appears as "19.0". The start and the end of the
// message are compared separately because the path between them varies.
TEST_F(PoolIoTest, AnotherDataVersionIsRefusedWithItsYear) {
  const struct {
    const char* version;
    const char* expected;
  } kCases[] = {
      {"17", "POOL.BK was created with an older version of Brackora Pro.\n\nData File Version: 2012\n"
             "Program Version:  2013\n\nYou must first convert this file using the File Upgrade Wizard before you "
             "can load it."},
      {"19", "POOL.BK was created with a newer version of Brackora Pro.\n\nData File Version: 19.0\n"
             "Program Version:  2013\n\nThis file cannot be loaded.  You must upgrade to the newer version of "
             "Brackora Pro to use this file."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    // Drops the message of the previous case, as exactly one is expected below.
    answerer().Clear();
    UseFile(PoolBytes(1, QString::fromLatin1(c.version)));
    EXPECT_FALSE(Read());
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    EXPECT_TRUE(answerer().Boxes()[0].prompt.endsWith(QString::fromLatin1(c.expected)))
        << answerer().Boxes()[0].prompt.toStdString();
    EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(p.PoolFilePath.toUpper()));
  }
}

// A version that cannot be read as a number ends in the general read error, not in the message
// about an older or newer version.
TEST_F(PoolIoTest, AVersionThatIsNoNumberFailsTheRead) {
  UseFile(PoolBytes(1, QStringLiteral("ab")));
  EXPECT_FALSE(Read());
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(QStringLiteral("Error trying to read options data from ") +
                                                      p.PoolFilePath + QStringLiteral(".\n\nError: ")));
}

// Opening for reading must not create the file. Error 53 is the number for a file that was not
// found.
TEST_F(PoolIoTest, OpeningAMissingFileCreatesNothing) {
  EXPECT_FALSE(pool::OpenPoolFile(p));
  EXPECT_FALSE(QFile::exists(p.PoolFilePath));
  EXPECT_TRUE(answerer().Boxes().back().prompt.startsWith(QStringLiteral("Error trying to open ") + p.PoolFilePath +
                                                          QStringLiteral(".\n\nError: 53/")));
}

TEST_F(PoolIoTest, RecordsAndPlayersComeBackAsWritten) {
  UseFile(PoolBytes(3));
  ASSERT_TRUE(Read());
  EXPECT_EQ(p.PlayerCount, 3);
  EXPECT_EQ(p.Players.PlayersID[3].trimmed(), QStringLiteral("P3"));
  EXPECT_EQ(p.Players.Rows(), 4);
  const QByteArray before = testsupport::ReadBytes(p.PoolFilePath);

  // Saving to a second path keeps the source file apart, so the bytes written can be compared with
  // the bytes read.
  p.PoolFilePath = dir.file(QStringLiteral("copy.bk"));
  ASSERT_TRUE(Write(QStringLiteral("TEMP")));
  QByteArray expected = before;
  expected[0] = 'F';  // Version_Type of every written pool
  EXPECT_TRUE(testsupport::ReadBytes(p.PoolFilePath) == expected);
  EXPECT_EQ(p.RoundPoints[0], 0);
}

// The reader writes into empty period columns only what is not zero: a pool read where
// another pool's players were (more of them, every period filled) holds its own values only.
TEST_F(PoolIoTest, APoolReadOverAnotherHoldsOnlyItsOwnPeriodValues) {
  // Changes its own copy of the bytes. With everyPeriod each element of the five fields is filled;
  // otherwise only player 2 in period 5 is, since e counts from 0. The value 7 + e + i depends on
  // both period and player, so a mixed-up cell shows.
  const auto withPeriods = [](QByteArray bytes, int players, bool everyPeriod) {
    pool::PlayerRecord player;
    const char* const kPeriodFields[] = {"SeasonStandardPoints", "SeasonSeedPoints", "SeasonUnderdogPoints",
                                         "SeasonConfidencePoints", "SeasonCorrect"};
    for (int i = 1; i <= players; ++i) {
      const qint64 at = pool::PlayerPosition(i);
      // Loading the existing record first keeps its other members when it is written back.
      EXPECT_TRUE(player.SetImage(bytes.mid(at, pool::kPlayerRecordSize)).ok());
      for (const char* name : kPeriodFields) {
        const pool::Field& f = player.Layout().Get(name);
        for (int e = 0; e < f.Count; ++e) {
          if (everyPeriod || (i == 2 && e == 4)) player.SetIntOf(f, 7 + e + i, e);
        }
      }
      bytes.replace(at, pool::kPlayerRecordSize, player.Image());
    }
    return bytes;
  };
  UseFile(withPeriods(PoolBytes(5), 5, true));
  ASSERT_TRUE(Read());
  // Player 4 in period 99: 7 + 98 + 4 = 109. This proves that the first pool really filled the
  // columns which the second one is read over.
  EXPECT_EQ(p.Players.PlayersSeasonCorrect(4, 99), 7 + 98 + 4);

  const QByteArray second = withPeriods(PoolBytes(3), 3, false);
  UseFile(second);
  // The state is not reset between the two reads; that is the point of the test. A value of the
  // first pool left in any cell would also show in the saved copy compared below.
  ASSERT_TRUE(Read());
  EXPECT_EQ(p.Players.PlayersSeasonPoints[pool::kStandardPoints](2, 5), 7 + 4 + 2);
  EXPECT_EQ(p.Players.PlayersSeasonPoints[pool::kStandardPoints](1, 5), 0);
  p.PoolFilePath = dir.file(QStringLiteral("copy.bk"));
  ASSERT_TRUE(Write(QStringLiteral("TEMP")));
  QByteArray expected = second;
  expected[0] = 'F';  // Version_Type of every written pool
  EXPECT_TRUE(testsupport::ReadBytes(p.PoolFilePath) == expected);
}

// A last piece of 2999 bytes is one byte short of a player and is ignored without an error. With
// no players, row 0 alone remains.
TEST_F(PoolIoTest, APoolWithoutPlayersOrWithAShortLastPieceReadsTheWholeRecordsOnly) {
  const struct {
    const char* name;
    int players;
    int extra;
  } kCases[] = {{"no players", 0, 0}, {"short piece", 2, 2999}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    UseFile(PoolBytes(c.players) + QByteArray(c.extra, 'x'));
    ASSERT_TRUE(Read());
    EXPECT_EQ(p.PlayerCount, c.players);
    EXPECT_EQ(p.Players.Rows(), c.players + 1);
  }
}

// The 1001st player does not fit a capacity of 1000, so the capacity moves to 2000 and is saved to
// the settings, without asking. The rows still follow the player count.
TEST_F(PoolIoTest, MorePlayersThanTheCapacityGrowTheTableAndAreAllRead) {
  SetCapacity(1000);
  UseFile(PoolBytes(1001));
  ASSERT_TRUE(Read());
  EXPECT_EQ(p.PlayerCount, 1001);
  EXPECT_EQ(p.Players.Rows(), 1002);
  EXPECT_EQ(p.PlayerScores.Rows(), 1002);
  EXPECT_EQ(p.Players.PlayersID[1].trimmed(), QStringLiteral("P1"));
  EXPECT_EQ(p.Players.PlayersID[1001].trimmed(), QStringLiteral("P1001"));
  EXPECT_EQ(core::AppSettings().Value(QStringLiteral("PlayerMax")), QStringLiteral("2000"));
  EXPECT_TRUE(answerer().Boxes().empty());
}

// Opening the pool this way still succeeds: the first 9999 players are loaded, one message is
// shown, and the path is noted as cut. ReadPoolImage, in contrast, refuses such a file outright.
TEST_F(PoolIoTest, AFileOfTenThousandPlayersIsReadUpToTheLimit) {
  SetCapacity(9000);
  UseFile(PoolBytes(10000));
  ASSERT_TRUE(Read());
  EXPECT_EQ(p.PlayerCount, 9999);
  EXPECT_EQ(p.Players.PlayersID[9999].trimmed(), QStringLiteral("P9999"));
  EXPECT_EQ(core::AppSettings().Value(QStringLiteral("PlayerMax")), QStringLiteral("9999"));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            QStringLiteral("Sorry, 9,999 players is the maximum that can be added.  No more players can be loaded."));
  EXPECT_EQ(p.PlayersCutAtLimitPath, p.PoolFilePath);
}

TEST_F(PoolIoTest, ANormalSaveCountsPlayersOnlyWhenAsked) {
  UseFile(PoolBytes(25));
  ASSERT_TRUE(Read());
  // With the message on, players 10 and 19 of 25 are announced, nine apart, and 28 would lie
  // beyond the end. With it off, one fixed text appears for each of the 25 players. A TEMP save
  // shows nothing, whatever the setting.
  const struct {
    const char* saveMessage;
    const char* mode;
    std::vector<QString> texts;
  } kCases[] = {
      {"Y", "NORMAL",
       {QStringLiteral("Saving player 10 of 25. Please wait..."), QStringLiteral("Saving player 19 of 25. Please wait...")}},
      {"N", "NORMAL", std::vector<QString>(25, QStringLiteral("Saving player information, Please wait..."))},
      {"Y", "TEMP", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.saveMessage << " " << c.mode);
    core::AppSettings().SetValue(QStringLiteral("Save Message"), QString::fromLatin1(c.saveMessage));
    PanelRecorder recorder;
    core::InstallFeedbackUi(&recorder);
    // The result is kept and checked later, so that the usual answerer is back in place first; the
    // recorder is destroyed at the end of this pass and must not stay installed.
    const bool ok = Write(QString::fromLatin1(c.mode));
    core::InstallFeedbackUi(&answerer());
    EXPECT_TRUE(ok);
    EXPECT_EQ(recorder.texts, c.texts);
  }
  // The file was saved three times over itself and must not have grown.
  EXPECT_EQ(testsupport::ReadBytes(p.PoolFilePath).size(), 45000 + 25 * 3000);
}

TEST_F(PoolIoTest, CountsAreGroupedByThousands) {
  QBuffer buffer;
  buffer.open(QIODevice::ReadWrite);
  p.PlayerCount = 1234;
  pool::DimPlayerTables(p);
  core::AppSettings().SetValue(QStringLiteral("Save Message"), QStringLiteral("Y"));
  PanelRecorder recorder;
  core::InstallFeedbackUi(&recorder);
  // Writes just the players to the given device, so this test needs no pool file and no other
  // records.
  ASSERT_TRUE(pool::WritePlayersTo(buffer, p, QStringLiteral("NORMAL")).ok());
  core::InstallFeedbackUi(&answerer());
  EXPECT_EQ(recorder.texts.back(), QStringLiteral("Saving player 1,234 of 1,234. Please wait..."));
}

TEST_F(PoolIoTest, AFailedWriteIsReportedAndNotTakenForSuccess) {
  p.PlayerCount = 5;
  pool::DimPlayerTables(p);
  // The failures fall on the first byte, one byte before the end of the first record, and ten
  // bytes into the fourth of the five players. None of them may be reported as success.
  for (qint64 failAfter : {qint64(0), qint64(2999), qint64(3000 * 3 + 10)}) {
    SCOPED_TRACE(failAfter);
    testsupport::FailDevice device(failAfter);
    device.open(QIODevice::ReadWrite);
    EXPECT_FALSE(pool::WritePlayersTo(device, p, QStringLiteral("TEMP")).ok());
  }
}

// Versions 7 to 18 stand for a year, the number plus 1995: 7 gives 2002 and 18 gives 2013. A year
// stays as it is, without a ".0". Anything else is returned as text, with ".0" added if it has no
// decimal part.
TEST_F(PoolIoTest, VersionYearNamesTheYearOfAVersion) {
  const struct {
    const char* version;
    const char* year;
  } kCases[] = {{"7", "2002"},     {"12", "2007"}, {"18", "2013"}, {"18.0", "2013"}, {"2009", "2009"},
                {"2013.0", "2013"}, {"19", "19.0"}, {"6", "6.0"},   {"abc", "abc.0"}, {"17.5", "17.5"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(pool::VersionYear(QString::fromLatin1(c.version)), QString::fromLatin1(c.year));
  }
}

// The title is the part after the last slash or backslash in upper case. The exact name
// "Untitled.bk" is the exception and keeps its spelling.
TEST_F(PoolIoTest, PoolFileTitleIsTheUpperCaseFileName) {
  EXPECT_EQ(pool::PoolFileTitle(QStringLiteral("Untitled.bk")), QStringLiteral("Untitled.bk"));
  EXPECT_EQ(pool::PoolFileTitle(QStringLiteral("UNTITLED.BK")), QStringLiteral("UNTITLED.BK"));
  EXPECT_EQ(pool::PoolFileTitle(QStringLiteral("/home/ann/Office.bk")), QStringLiteral("OFFICE.BK"));
  EXPECT_EQ(pool::PoolFileTitle(QStringLiteral("C:\\Pools\\office.bk")), QStringLiteral("OFFICE.BK"));
  EXPECT_EQ(pool::PoolFileTitle(QStringLiteral("office.bk")), QStringLiteral("OFFICE.BK"));
}

TEST_F(PoolIoTest, PlayersCopiesCarryNoSecrets) {
  QByteArray bytes = PoolBytes(3);
  pool::SetupRecord setup;
  ASSERT_TRUE(setup.SetImage(bytes.left(20000)).ok());
  const char* const kSecrets[] = {"FTPPassword", "AccountEmail", "AccountPassword", "ContestKey", "DatabaseDSN",
                                  "WebDeployDSN"};
  for (const char* name : kSecrets) setup.SetText(QString::fromLatin1(name), QStringLiteral("secret-%1").arg(name));
  // This setting chooses which info field holds the players' passwords, so PlayerInfo2 must be
  // blanked in each player record while PlayerInfo1 stays.
  setup.SetInt(u"PlayerPasswordField", 2);
  setup.SetText(u"Tourney_Name", QStringLiteral("Office Pool"));
  bytes.replace(0, 20000, setup.Image());
  for (int i = 1; i <= 3; ++i) {
    // MemberByte counts from 1, so the records start at 45001, 48001 and 51001.
    testsupport::PutBytesAt(bytes, testsupport::MemberByte(pool::PlayerLayout(), "PlayerInfo2", 45001 + 3000 * (i - 1)),
                            QByteArray("pw-secret"));
    testsupport::PutBytesAt(bytes, testsupport::MemberByte(pool::PlayerLayout(), "PlayerInfo1", 45001 + 3000 * (i - 1)),
                            QByteArray("Sales"));
  }
  pool::BlankSecretsForPlayers(bytes);
  // All the planted values contain the same word, so one search covers the setup record and the
  // players. The size check below shows that the texts were overwritten in place and not removed.
  EXPECT_FALSE(bytes.contains("secret"));
  EXPECT_EQ(bytes.count("Sales"), 3);
  EXPECT_TRUE(bytes.contains("Office Pool"));
  EXPECT_EQ(bytes.size(), 45000 + 3 * 3000);
}

}  // namespace
