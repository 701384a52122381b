// The conversion driver: every version and kind end to end, the new information, the
// cleared tournament, and what a failed or refused conversion leaves behind.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <csignal>

#include "pool/playertable.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "upgrade/messages.h"
#include "upgrade/tests/converting.h"
#include "upgrade/wizard.h"

namespace {

using fixture::At;
using fixture::DefaultPickByte;
using fixture::IntAt;
using fixture::kPairings;
using fixture::OldFile;
using fixture::Padded;

// Results are two-byte integers from offset 1280 of the pairings record, with games counted from
// 1: game 33 lies at kPairings + 1344.
int ResultByte(int game) { return kPairings + 1280 + 2 * (game - 1); }
// Team names take 20 bytes each and slots count from 1, so slot 3 lies at kPairings + 40, the
// place the tests fill with PairingsText(40, ...).
int SlotByte(int slot) { return kPairings + 20 * (slot - 1); }

// Builds old files for the tests and reopens converted ones with the pool's own readers. The file
// builder's setup, pairings and player offsets count from 0 while At and IntAt count file bytes
// from 1, so a member written with SetupText(367, ...) is read back at byte 368.
class ConvertFileTest : public fixture::ConversionTest {
 protected:
  // A file of the version with three players and a 64-team bracket from version 6 on.
  static OldFile ThreePlayers(int version) {
    OldFile file(version, 3);
    if (version >= 6) file.SetupInt(78, 64);
    // Offset 2476 holds the number of teams playing, which is checked against the bracket size at
    // offset 78; both are 64 here.
    if (version >= 7) file.SetupInt(2476, 64).SetupText(6805, 1, "B").SetupText(6841, 1, "P");
    for (int player = 1; player <= 3; ++player) {
      // The name field is 30 bytes wide up to version 6 and 50 from version 7, so the builder has
      // to pad to the width of its version.
      file.PlayerText(player, 0, version <= 6 ? 30 : 50, "Player " + QByteArray::number(player));
    }
    return file;
  }

  // Opens the file with the pool manager's readers, as opening a pool does.
  static bool OpensAsAPool(const QString& path, pool::State& p) {
    p.PoolFilePath = path;
    // The chain stops at the first reader that fails. The file is closed below in either case, so
    // a failed check leaves no open file for the next conversion to the same path.
    const bool ok = pool::OpenPoolFile(p, pool::PoolFileAccess::Read) && pool::ReadSetupRecord(p) &&
                    pool::ReadPairingsRecord(p) && pool::ReadReportRecord(p) && pool::ReadPlayers(p);
    pool::ClosePoolFile(p);
    return ok;
  }

  // Hidden and system files are listed too, so a temporary file left behind by a failed conversion
  // shows up in the comparison.
  QStringList FilesInFolder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
};

// Runs 17 versions by 5 kinds, 85 conversions, and checks for each the size, the marks in the
// header, the untouched input and that the pool's readers accept the output.
TEST_F(ConvertFileTest, EveryVersionConvertsWithEveryKind) {
  for (int version = 2; version <= 18; ++version) {
    const OldFile file = ThreePlayers(version);
    for (int kind = 0; kind <= 4; ++kind) {
      SCOPED_TRACE(QStringLiteral("version %1, kind %2").arg(version).arg(kind).toStdString());
      const QByteArray out = Convert(file, kind);
      // Kinds 1, 3 and 4 carry the three players; kinds 0 and 2 carry none.
      const int players = upgrade::kUpgradeKinds[kind].ConvertPlayers ? 3 : 0;
      EXPECT_EQ(state->PlayersConverted, players);
      // The setup, pairings and report records take 45,000 bytes together and each player 3,000,
      // so three players make 54,000.
      EXPECT_EQ(out.size(), 45000 + 3000 * players);
      // These two bytes mark a pool file; with zeros in their place the conversion refuses the
      // file, as OnlyPoolFilesAreConvertedAlsoWithoutTheWizardsCheck shows.
      EXPECT_EQ(At(out, 72, 2), QByteArray("\x16\x43"));
      // The version text is three bytes wide and blank-filled.
      EXPECT_EQ(At(out, 76, 3), "18 ");
      // ConvertedFrom names the input's version, also for an input of version 18, which runs no
      // step of the setup chain.
      EXPECT_EQ(IntAt(out, 12280), version);
      EXPECT_EQ(testsupport::ReadBytes(input), file.Bytes());
      if (players) {
        EXPECT_EQ(At(out, fixture::PlayerByte(3, 0), 50), Padded("Player 3", 50));
      }
      pool::State opened;
      EXPECT_TRUE(OpensAsAPool(output, opened));
      EXPECT_EQ(opened.PlayerCount, players);
    }
  }
  // Checked once after the loops: a message box from any of the conversions would still be listed
  // here.
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(ConvertFileTest, NewTournamentAndContactInformationAreStoredAsTyped) {
  OldFile file = ThreePlayers(12);
  // The file holds its own name, year and contact, so the checks below prove that the typed texts
  // replace them.
  file.SetupText(367, 30, "Old Name").SetupText(13, 4, "2011").SetupText(17, 30, "Old Contact");
  file.SetupText(871, 50, "old@pool.example");
  file.Write(input);
  state = std::make_unique<upgrade::State>();
  state->InputPath = input;
  state->OutputPath = output;
  state->UseNewTourneyInfo = true;
  state->TourneyName = QStringLiteral("A Name Longer Than Thirty Characters");
  state->TourneyYear = QStringLiteral("2013");
  state->UseNewContactInfo = true;
  // A null name with the flag set still counts as typed: it must blank the old contact's name, not
  // leave it.
  state->ContactName = QString();
  state->ContactEmail = QStringLiteral("new@pool.example");
  // No kind is set, so the three flags stay false, which equals kind 2: the tournament is kept and
  // no players are converted.
  upgrade::ConvertFile(*state);
  ASSERT_FALSE(state->ConversionFailed);
  const QByteArray out = testsupport::ReadBytes(output);
  // The field holds 30 characters, so "A Name Longer Than Thirty Characters" is cut after "Char".
  EXPECT_EQ(At(out, 368, 30), "A Name Longer Than Thirty Char");
  EXPECT_EQ(At(out, 14, 4), "2013");
  EXPECT_EQ(At(out, 18, 30), Padded("", 30));
  EXPECT_EQ(At(out, 872, 50), Padded("new@pool.example", 50));
}

// In a 32-team bracket play starts at game 33. The file pairs three teams with byes, and the reset
// must advance those teams, open the other games from 33 on and leave games 1 to 32 alone.
TEST_F(ConvertFileTest, ANewTournamentOfThirtyTwoTeamsAdvancesItsByesAndOpensTheLaterRounds) {
  OldFile file(18, 0);
  file.SetupInt(78, 32).SetupText(80, 25, "Dayton").SetupText(205, 20, "March 15");
  // At 20 bytes a name, offsets 0, 40, 80 and 120 are slots 1, 3, 5 and 7, and 160 and 200 below
  // are slots 9 and 11.
  file.PairingsText(0, 20, "Team A")
      .PairingsText(40, 20, "BYE")
      .PairingsText(80, 20, "Team E")
      .PairingsText(120, 20, "BYE");
  file.PairingsText(160, 20, "BYE").PairingsText(200, 20, "Team K");
  for (int game = 1; game <= 63; ++game) {
    // game % 16 gives games 1 to 60 results that differ from their neighbours', so a kept, moved
    // or cleared result can be told apart; games 61 to 63 start at 1.
    file.PairingsInt(1280 + 2 * (game - 1), static_cast<qint16>(game <= 60 ? game % 16 : 1));
    file.PairingsInt(3062 + 2 * (game - 1), 9);  // results against the spread
    file.PairingsText(1856 + 3 * (game - 1), 3, "21");
  }
  // Values that differ from what the reset writes, so the checks of these two offsets below cannot
  // pass by chance.
  file.PairingsInt(1406, 150).PairingsInt(1408, 12);
  const QByteArray out = Convert(file, 0);
  // The first 32 games lie before this bracket's first round, so the reset leaves their results as
  // converted.
  for (int game = 1; game <= 32; ++game) EXPECT_EQ(IntAt(out, ResultByte(game)), game % 16) << game;
  // Region 1's first games of a 32-team bracket: slots 1 and 3, 5 and 7, 9 and 11 ...
  EXPECT_EQ(IntAt(out, ResultByte(33)), 0);   // Team A against a bye
  // A result holds the winner's slot less one: Team E in slot 5 gives 4, Team A in slot 1 gave 0
  // and Team K in slot 11 gives 10.
  EXPECT_EQ(IntAt(out, ResultByte(34)), 4);   // Team E against a bye
  EXPECT_EQ(IntAt(out, ResultByte(35)), 10);  // a bye against Team K
  // The test names no team or bye for slots 13 and 15, so nobody advances and the game gets 16,
  // the value of an open game here.
  EXPECT_EQ(IntAt(out, ResultByte(36)), 16);
  // Game 33 lies 2 * 32 bytes into these results; its 9 is replaced by the same winner as in the
  // plain result.
  EXPECT_EQ(IntAt(out, kPairings + 3062 + 2 * 32), 0);  // the result against the spread too
  // Games 37 to 48 are the rest of this bracket's first round, with no bye to decide them.
  for (int game = 37; game <= 48; ++game) EXPECT_EQ(IntAt(out, ResultByte(game)), 16) << game;
  for (int game = 49; game <= 60; ++game) {
    EXPECT_EQ(IntAt(out, ResultByte(game)), 16) << game;
    // From game 49 on only the plain result is opened; the 9 written for the result against the
    // spread stays.
    EXPECT_EQ(IntAt(out, kPairings + 3062 + 2 * (game - 1)), 9) << game;  // left as converted
  }
  // The last three games are open at 2, not at 16.
  for (int game = 61; game <= 63; ++game) EXPECT_EQ(IntAt(out, ResultByte(game)), 2) << game;
  for (int game = 1; game <= 63; ++game) {
    // The default picks must follow the results for all 63 games, those advanced by a bye and
    // those left as converted included.
    EXPECT_EQ(IntAt(out, DefaultPickByte(game)), IntAt(out, ResultByte(game))) << game;
    // The three-character texts are blanked for all 63 games, also for the first 32, whose results
    // stay.
    EXPECT_EQ(At(out, kPairings + 1856 + 3 * (game - 1), 3), "   ") << game;
  }
  EXPECT_EQ(IntAt(out, kPairings + 1406), 0);  // Championship_Points
  EXPECT_EQ(At(out, SlotByte(1), 20), Padded("", 20));
  // A team's name is cleared, as slot 1 above shows, but a bye keeps its slot in the new
  // tournament.
  EXPECT_EQ(At(out, SlotByte(3), 20), Padded("BYE", 20));
  EXPECT_EQ(IntAt(out, kPairings + 1408), -1);
  EXPECT_EQ(At(out, 81, 25), Padded("", 25));
  EXPECT_EQ(At(out, 206, 20), Padded("", 20));
  EXPECT_EQ(At(out, 2456, 1), "0");  // Use65Teams
}

// The smallest bracket that converts: only game 63 is played, so the reset must leave the other 62
// games alone.
TEST_F(ConvertFileTest, ANewTournamentOfTwoTeamsChangesOnlyTheFinal) {
  OldFile file(18, 0);
  file.SetupInt(78, 2);
  for (int game = 1; game <= 63; ++game) {
    // Game 63 starts at 1, so the 2 expected below can only come from the reset.
    file.PairingsInt(1280 + 2 * (game - 1), static_cast<qint16>(game <= 60 ? game % 16 : 1));
  }
  // Kind 1 resets the tournament as kind 0 does; it would also carry players, but this file has
  // none.
  const QByteArray out = Convert(file, 1);
  for (int game = 1; game <= 62; ++game) {
    EXPECT_EQ(IntAt(out, ResultByte(game)), game <= 60 ? game % 16 : 1) << game;
    EXPECT_EQ(IntAt(out, DefaultPickByte(game)), game <= 60 ? game % 16 : 1) << game;
  }
  EXPECT_EQ(IntAt(out, ResultByte(63)), 2);
  EXPECT_EQ(IntAt(out, DefaultPickByte(63)), 2);
}

TEST_F(ConvertFileTest, ANewTournamentsFoldersFollowItsNewName) {
  OldFile file(18, 0);
  // Both folders are set in the old file, so the test shows that the new tournament drops them and
  // does not merely fill blanks.
  file.SetupInt(78, 64).SetupInt(2476, 64).SetupText(367, 30, "Old Pool").SetupText(1826, 255, "/srv/pools/Old Pool");
  file.SetupText(7228, 255, "/srv/pools/Old Pool/site");
  file.Write(input);
  state = std::make_unique<upgrade::State>();
  state->InputPath = input;
  state->OutputPath = output;
  upgrade::SetUpgradeKind(0, *state);
  // The name must reach the setup record before the folders are derived from it, or they would be
  // built from "Old Pool".
  state->UseNewTourneyInfo = true;
  state->TourneyName = QStringLiteral("Office Pool Two");
  state->TourneyYear = QStringLiteral("2013");
  upgrade::ConvertFile(*state);
  ASSERT_FALSE(state->ConversionFailed);
  const QByteArray out = testsupport::ReadBytes(output);
  // The pool's folder is the documents folder plus the new name; the website and report package
  // folders lie below it.
  const QByteArray folder = documents.toUtf8() + "/Office Pool Two";
  EXPECT_EQ(At(out, 1827, 255), Padded(folder, 255));
  EXPECT_EQ(At(out, 7229, 255), Padded(folder + "/website", 255));
  // The old file sets no text at this place, yet the reset fills it too.
  EXPECT_EQ(At(out, 7484, 255), Padded(folder + "/reportpackage", 255));
}

// Converts one file with each kind and compares it member by member: the kinds that keep the
// tournament must carry its values, and those that reset it must replace them with fresh ones.
TEST_F(ConvertFileTest, TheSameTournamentKeepsItsTournamentAndTheResetKeepsTheSettings) {
  OldFile file(18, 0);
  file.SetupInt(78, 64).SetupText(80, 25, "Dayton").SetupText(205, 20, "March 15").SetupInt(1698, 3);
  file.SetupText(7142, 1, "Y").SetupText(7143, 15, "3/14/2013").SetupInt(3008, 12).SetupInt(6839, 4);
  file.SetupText(1826, 255, "/srv/pools/Spring").SetupText(7228, 255, "/srv/pools/Spring/site");
  file.SetupText(6902, 1, "Y").SetupInt(467, 2).SetupText(473, 15, "Department").SetupText(2494, 100, "ftp.example");
  file.PairingsInt(1280, 5);
  const struct {
    int kind;
    bool kept;
  } kCases[] = {{2, true}, {3, true}, {4, true}, {0, false}, {1, false}};
  // Kinds 2, 3 and 4 have ResetTournament false, kinds 0 and 1 true; whether players are converted
  // must make no difference here.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    const QByteArray out = Convert(file, c.kind);
    EXPECT_EQ(At(out, 81, 25), Padded(c.kept ? "Dayton" : "", 25));
    EXPECT_EQ(At(out, 206, 20), Padded(c.kept ? "March 15" : "", 20));
    // A reset does not always mean zero: this member starts again at 16, while the counters at
    // 3009 and 6840 below start at 0.
    EXPECT_EQ(IntAt(out, 1699), c.kept ? 3 : 16);
    EXPECT_EQ(At(out, 7143, 1), c.kept ? "Y" : "N");
    EXPECT_EQ(At(out, 7144, 15), Padded(c.kept ? "3/14/2013" : "", 15));
    EXPECT_EQ(IntAt(out, 3009), c.kept ? 12 : 0);  // GamesPlayedSoFar
    EXPECT_EQ(IntAt(out, 6840), c.kept ? 4 : 0);   // SeasonCounter
    // The test gives the file no tournament name, so after a reset the folder is the documents
    // folder with a slash and nothing behind it.
    EXPECT_EQ(At(out, 1827, 255), Padded(c.kept ? QByteArray("/srv/pools/Spring") : documents.toUtf8() + "/", 255));
    // With 64 teams game 1 belongs to the first round, so the reset opens it; in the 32-team test
    // above the same game keeps its result.
    EXPECT_EQ(IntAt(out, ResultByte(1)), c.kept ? 5 : 16);
    // Settings every kind keeps.
    EXPECT_EQ(At(out, 6903, 1), "Y");
    // Written through SetupInt(467, 2) and carried to the next byte position counted from 1.
    EXPECT_EQ(IntAt(out, 468), 2);
    EXPECT_EQ(At(out, 474, 15), Padded("Department", 15));
    EXPECT_EQ(At(out, 2495, 100), Padded("ftp.example", 100));
  }
}

TEST_F(ConvertFileTest, VersionsOutsideTheRangeAreRefusedAndLeaveTheOutputAsItWas) {
  // The earlier output is 50,000 patterned bytes, a size no conversion gives (45,000 plus 3,000 a
  // player), so a partial or complete overwrite would show.
  const QByteArray previous = testsupport::PatternBytes(50000, 9);
  // "1.0" and "0  " lie below the oldest version 2 and "19 " above the current 18, and all three
  // get the same message. "x.0" is no number, so it fails earlier as a type mismatch through the
  // driver's general error.
  const struct {
    QByteArray version;
    QString message;
  } kCases[] = {
      {"1.0", upgrade::BadVersionMessage()},
      {"0  ", upgrade::BadVersionMessage()},
      {"19 ", upgrade::BadVersionMessage()},
      {"x.0",
       QStringLiteral("An error occurred in ConvertFile trying to convert the file.\n\nError: 13/Type mismatch")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version.toStdString());
    testsupport::answerer().Clear();
    testsupport::WriteBytes(output, previous);
    OldFile file = ThreePlayers(18);
    // Only the version text is changed; the rest stays a sound version 18 file, so the refusal can
    // have no other cause.
    file.Put(76, c.version);
    Run(file, 1);
    EXPECT_TRUE(state->ConversionFailed);
    EXPECT_EQ(testsupport::answerer().Prompts(), QStringList{c.message});
    EXPECT_EQ(testsupport::ReadBytes(output), previous);
    // Just the input and the earlier output remain: the refused conversion leaves no temporary
    // file.
    EXPECT_EQ(FilesInFolder(), (QStringList{QStringLiteral("new.bk"), QStringLiteral("old.bk")}));
  }
  // The cases above compare the message with the function that makes it, so its wording is pinned
  // here once.
  EXPECT_EQ(upgrade::BadVersionMessage(),
            QStringLiteral("Bad version number found.  The input file version cannot be converted because it was "
                           "created with a new version of Brackora File Upgrade Wizard.  You must upgrade to the "
                           "latest version to use this file."));
  EXPECT_EQ(testsupport::answerer().Boxes().back().title, QStringLiteral("Brackora File Upgrade Wizard Error"));
}

TEST_F(ConvertFileTest, AWriteThatFailsAtTheSecondPlayerLeavesTheOutputAsItWas) {
  const QByteArray previous = testsupport::PatternBytes(48000, 4);
  testsupport::WriteBytes(output, previous);
  // Files may grow to the three records and one player: the second player's write fails.
  std::signal(SIGXFSZ, SIG_IGN);
  // Going over the file size limit raises SIGXFSZ, which by default ends the process; with the
  // signal ignored the write fails with an error the conversion can handle.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  // The limit is 49,000 bytes: the first player ends at 48,000 and fits, the second would end at
  // 51,000 and does not.
  limited.rlim_cur = 45000 + 3000 + 1000;
  ThreePlayers(12).Write(input);
  state = std::make_unique<upgrade::State>();
  state->InputPath = input;
  state->OutputPath = output;
  upgrade::SetUpgradeKind(3, *state);
  // Lowered only now that the input is written, and restored right after the conversion, because
  // the limit holds for the whole process and would break the writes of later tests.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  upgrade::ConvertFile(*state);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  EXPECT_TRUE(state->ConversionFailed);
  // The count shows how far the conversion came, not what was kept: one player was written before
  // the failure, yet the output below is the earlier one.
  EXPECT_EQ(state->PlayersConverted, 1);
  ASSERT_EQ(testsupport::answerer().Prompts().size(), 1);
  EXPECT_TRUE(testsupport::answerer().Prompts()[0].startsWith(
      QStringLiteral("An error occurred in ConvertFile trying to convert the file.\n\nError: ")));
  // The earlier output can survive a failure halfway only if the new content is written elsewhere
  // and put in its place once whole.
  EXPECT_EQ(testsupport::ReadBytes(output), previous);
  EXPECT_EQ(FilesInFolder(), (QStringList{QStringLiteral("new.bk"), QStringLiteral("old.bk")}));
}

TEST_F(ConvertFileTest, AnOutputThatIsTheInputIsRefusedWhateverItsSpelling) {
  const OldFile file = ThreePlayers(10);
  file.Write(input);
  ASSERT_TRUE(QFile::link(input, dir.file(QStringLiteral("link.bk"))));
  // The relative spelling "./old.bk" names the input only from inside this folder.
  QDir::setCurrent(dir.path());
  // One relative path, one symbolic link and one path that leaves the folder and comes back: none
  // equals the input's path as text, so comparing strings would miss all three.
  for (const QString& spelling :
       {QStringLiteral("./old.bk"), dir.file(QStringLiteral("link.bk")),
        dir.path() + QStringLiteral("/../") + QDir(dir.path()).dirName() + QStringLiteral("/old.bk")}) {
    SCOPED_TRACE(spelling.toStdString());
    testsupport::answerer().Clear();
    upgrade::State s;
    s.InputPath = input;
    s.OutputPath = spelling;
    upgrade::SetUpgradeKind(4, s);
    upgrade::ConvertFile(s);
    EXPECT_TRUE(s.ConversionFailed);
    EXPECT_EQ(testsupport::answerer().Prompts(), QStringList{upgrade::kSameFileMessage});
    // Had the output been opened for writing, the input would have been lost, as both are one
    // file.
    EXPECT_EQ(testsupport::ReadBytes(input), file.Bytes());
  }
  // Pins the wording, which the loop only compares with the constant itself.
  EXPECT_EQ(upgrade::kSameFileMessage, QStringLiteral("The input file and output file are the same."));
  EXPECT_EQ(FilesInFolder(), (QStringList{QStringLiteral("link.bk"), QStringLiteral("old.bk")}));
}

TEST_F(ConvertFileTest, AMissingInputFailsWithTheDriversMessage) {
  upgrade::State s;
  s.InputPath = dir.file(QStringLiteral("missing.bk"));
  s.OutputPath = output;
  upgrade::ConvertFile(s);
  EXPECT_TRUE(s.ConversionFailed);
  ASSERT_EQ(testsupport::answerer().Prompts().size(), 1);
  EXPECT_TRUE(testsupport::answerer().Prompts()[0].startsWith(
      QStringLiteral("An error occurred in ConvertFile trying to convert the file.")));
  // A failure to open the input must come before anything is left at the output's path.
  EXPECT_FALSE(QFile::exists(output));
}

// An input that ends inside a record is never converted as if the missing bytes were zeros:
// cut before its players, it is refused with the record named and an earlier output stays;
// cut inside a player, the players before are converted and the results say where the file
// ends. A template is carried whole or not at all.
TEST_F(ConvertFileTest, AnInputCutShortSaysWhereAndConvertsOnlyWholeRecords) {
  // Patterned bytes of 46,000, again a size no conversion gives, so the failing cases can show
  // that the earlier output stayed.
  const QByteArray previous = testsupport::PatternBytes(46000, 3);
  const QString pastEnd = QStringLiteral(
      "An error occurred in ConvertFile trying to convert the file.\n\nError: 62/Input past end of file\n\n");
  // Both endings begin by closing the parenthesis that each case opens before its byte range.
  const QString recordsLost =
      QStringLiteral("), so that record and every record after it, the players among them, could not be read.");
  const QString playersLost = QStringLiteral("), so that player and any player after it could not be read.");
  // A version 6 file has its setup in bytes 1 to 10,000, pairings to 20,000, report to 35,000 and
  // then 500 bytes a player. Cut at 35,700 it ends 200 bytes into player 2 (35,501 to 36,000), so
  // one player is converted. Version 9 takes 1,000 bytes a player, so 37,600 lies inside player 3.
  // A cut at exactly 35,000 ends between records and counts as whole, with no players.
  const struct {
    const char* name;
    OldFile file;
    int kind;
    bool batch;
    QString word;  // "" when the file is whole
    int players;   // converted; -1 when the conversion fails
  } kCases[] = {
      {"version 6 inside its setup", ThreePlayers(6).Truncate(2000), 4, false,
       "The input file ends at byte 2,000, inside its setup record (bytes 1 to 10,000" + recordsLost, -1},
      {"version 6 inside its pairings", ThreePlayers(6).Truncate(15000), 4, false,
       "The input file ends at byte 15,000, inside its pairings record (bytes 10,001 to 20,000" + recordsLost, -1},
      {"version 6 inside its report", ThreePlayers(6).Truncate(34999), 0, false,
       "The input file ends at byte 34,999, inside its report record (bytes 20,001 to 35,000" + recordsLost, -1},
      {"version 2 inside its pairings", OldFile(2, 1).Truncate(2998), 4, false,
       "The input file ends at byte 2,998, inside its pairings record (bytes 1,001 to 2,999" + recordsLost, -1},
      {"version 18 before its bracket size", OldFile(18, 0).Truncate(80), 2, false,
       "The input file ends at byte 80, inside its setup record (bytes 1 to 20,000" + recordsLost, -1},
      {"version 6 inside player 2", ThreePlayers(6).Truncate(35000 + 500 + 200), 4, false,
       "The input file ends at byte 35,700, inside the record of player 2 (bytes 35,501 to 36,000" + playersLost, 1},
      {"version 9 inside player 3, no players kept", ThreePlayers(9).Truncate(35000 + 2000 + 600), 0, false,
       "The input file ends at byte 37,600, inside the record of player 3 (bytes 37,001 to 38,000" + playersLost, 0},
      {"version 6 inside player 2, as a template", ThreePlayers(6).Truncate(35700), 2, true,
       "The input file ends at byte 35,700, inside the record of player 2 (bytes 35,501 to 36,000" + playersLost, -1},
      {"version 6 right after its report", ThreePlayers(6).Truncate(35000), 4, false, "", 0},
      {"version 6 whole", ThreePlayers(6), 4, false, "", 3},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::answerer().Clear();
    // Written anew for each case, since a successful one replaces it.
    testsupport::WriteBytes(output, previous);
    Run(c.file, c.kind, c.batch);
    // The word is set whether or not the conversion fails, and also for kind 0, which converts no
    // players.
    EXPECT_EQ(state->InputCutShort, c.word);
    if (c.players < 0) {
      EXPECT_TRUE(state->ConversionFailed);
      EXPECT_EQ(testsupport::answerer().Prompts(), QStringList{pastEnd + c.word});
      // The results page repeats where the input ends, so the reason is still at hand after the
      // message box is closed.
      EXPECT_EQ(upgrade::ResultsText(*state),
                QStringLiteral("An error occurred trying to upgrade your file.  Please try again.\r\n\r\n") + c.word);
      EXPECT_EQ(testsupport::ReadBytes(output), previous);
      EXPECT_EQ(FilesInFolder(), (QStringList{QStringLiteral("new.bk"), QStringLiteral("old.bk")}));
      // The checks below read a converted file, which a failed case does not have.
      continue;
    }
    EXPECT_FALSE(state->ConversionFailed) << testsupport::answerer().Prompts().join('|').toStdString();
    EXPECT_EQ(state->PlayersConverted, c.players);
    const QByteArray out = testsupport::ReadBytes(output);
    EXPECT_EQ(out.size(), 45000 + 3000 * c.players);
    for (int player = 1; player <= c.players; ++player) {
      EXPECT_EQ(At(out, fixture::PlayerByte(player, 0), 8), "Player " + QByteArray::number(player));
    }
    const QString results = upgrade::ResultsText(*state);
    // Compares the presence of the line with whether a word is expected, so it checks both ways:
    // cut files must show the line and whole ones must not.
    EXPECT_EQ(results.contains(QStringLiteral("\r\nInput File Cut Short:  ") + c.word + QStringLiteral("\r\n")),
              !c.word.isEmpty())
        << results.toStdString();
    // For a whole file the word is empty, so this looks for the label alone, in whatever form it
    // might appear.
    EXPECT_EQ(results.contains(QStringLiteral("Cut Short")), !c.word.isEmpty()) << results.toStdString();
  }
}

TEST_F(ConvertFileTest, BracketsNoPoolCanHaveAreRefusedAndWriteNothing) {
  const QString refused = QStringLiteral("An error occurred in ConvertFile trying to convert the file.\n\nError: 321/");
  // Bracket sizes 2, 32 and 64 convert in the tests above; 0, 1, 3, 65 and 255 are refused. The
  // last case has a good size of 4 but only 3 teams playing, which is refused too.
  const struct {
    const char* name;
    OldFile file;
  } kCases[] = {
      {"0 teams", ThreePlayers(18).SetupInt(78, 0)},
      {"1 team", ThreePlayers(18).SetupInt(78, 1)},
      {"3 teams", ThreePlayers(18).SetupInt(78, 3)},
      {"65 teams", ThreePlayers(12).SetupInt(78, 65)},
      {"255 teams", ThreePlayers(10).SetupInt(78, 255)},
      {"3 of 4 playing", ThreePlayers(18).SetupInt(78, 4).SetupInt(2476, 3)},
  };
  for (const auto& c : kCases) {
    // Kind 0 resets the tournament and kind 2 keeps it; the refusal must come either way, before
    // anything is written.
    for (int kind : {0, 2}) {
      SCOPED_TRACE(QStringLiteral("%1, kind %2").arg(QLatin1String(c.name)).arg(kind).toStdString());
      testsupport::answerer().Clear();
      // With no earlier output in the folder, the file list at the end proves that nothing was
      // written at all.
      QFile::remove(output);
      RunAsIs(c.file, kind);
      EXPECT_TRUE(state->ConversionFailed);
      ASSERT_EQ(testsupport::answerer().Prompts().size(), 1);
      EXPECT_TRUE(testsupport::answerer().Prompts()[0].startsWith(refused))
          << testsupport::answerer().Prompts()[0].toStdString();
      EXPECT_EQ(testsupport::answerer().Boxes().back().title, QStringLiteral("Brackora File Upgrade Wizard Error"));
      EXPECT_EQ(FilesInFolder(), QStringList{QStringLiteral("old.bk")});
    }
  }
}

TEST_F(ConvertFileTest, OnlyPoolFilesAreConvertedAlsoWithoutTheWizardsCheck) {
  OldFile file = ThreePlayers(18);
  // The length is given because a byte array made from a plain literal would end at its first zero
  // and replace nothing.
  file.Put(72, QByteArray("\x00\x00", 2));
  for (bool batch : {false, true}) {
    SCOPED_TRACE(batch ? "batch" : "wizard");
    testsupport::answerer().Clear();
    // Both routes call the converter directly; the batch also passes a date text, as the template
    // run does with the file's own time.
    Run(file, 2, batch, batch ? QStringLiteral("1/2/2013 10:00:00 AM") : QString());
    EXPECT_TRUE(state->ConversionFailed);
    EXPECT_EQ(testsupport::answerer().Prompts(), QStringList{QStringLiteral("Data file is not in Brackora format.")});
    EXPECT_EQ(FilesInFolder(), QStringList{QStringLiteral("old.bk")});
  }
}

TEST_F(ConvertFileTest, PlayersPastThePoolsLimitAreCountedNotConverted) {
  // Version 9 keeps 1,000-byte players: the limit and two more in 10 MB.
  OldFile file(9, pool::PlayerLimit + 2);
  // A version 9 file needs a valid bracket and number of teams playing, or it would be refused
  // before its players are reached.
  file.SetupInt(78, 64).SetupInt(2476, 64).SetupText(6805, 1, "B");
  // Names the last player that still fits, so a limit that is off by one would show in the
  // output's last record.
  file.PlayerText(pool::PlayerLimit, 0, 50, "Last One In");
  const QByteArray out = Convert(file, 4);
  EXPECT_EQ(state->PlayersConverted, pool::PlayerLimit);
  EXPECT_EQ(state->PlayersLeftOut, 2);
  // With 9,999 players this makes 30,042,000 bytes.
  EXPECT_EQ(out.size(), 45000 + 3000LL * pool::PlayerLimit);
  EXPECT_EQ(At(out, fixture::PlayerByte(pool::PlayerLimit, 0), 50), Padded("Last One In", 50));
  EXPECT_TRUE(upgrade::ResultsText(*state).contains(
      QStringLiteral("Player Information:  9999 Players and Picks Converted.\r\n"
                     "Players Not Converted:  2 (a pool holds at most 9,999 players).\r\n")))
      << upgrade::ResultsText(*state).toStdString();
  pool::State opened;
  // The pool's own readers must accept a file filled right up to the limit.
  EXPECT_TRUE(OpensAsAPool(output, opened));
  EXPECT_EQ(opened.PlayerCount, pool::PlayerLimit);

  // At the limit exactly nothing is left out and the results say nothing of it.
  Convert(OldFile(file).Truncate(35000 + 1000 * pool::PlayerLimit), 4);
  // The cut file is 10,034,000 bytes long and ends right behind player 9,999, so it is neither cut
  // short nor over the limit.
  EXPECT_EQ(state->PlayersConverted, pool::PlayerLimit);
  EXPECT_EQ(state->PlayersLeftOut, 0);
  EXPECT_FALSE(upgrade::ResultsText(*state).contains(QStringLiteral("Not Converted")));
}

}  // namespace
