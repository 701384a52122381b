// Other pool files and pairings sources: kind, version and size checks, message files, the
// Load Pairings/Results command, the round-by-round notice and the upgrade wizard's start.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "core/paths.h"
#include "core/services.h"
#include "core/state.h"
#include "poolops/pairingsources.h"
#include "pool/poolfile.h"
#include "pool/state.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace {

using namespace poolops;
using testsupport::answerer;

// Three rows of the load test share this prompt: a wrong kind mark, a text file too short to hold
// one, and an empty file.
const QString kNotFormat = QStringLiteral("Pairings file is not in Brackora Pro format.");

// The code under test works on module-wide state: the pool, the pairings sources record and the
// step callbacks. The fixture therefore resets all three before each test, and a test passes its
// input by setting a path in that record rather than by an argument.
class PairingsSourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool::state() = pool::State();
    pairingsSources() = PairingsSourceState();
    // Tests put lambdas here that capture their own locals by reference. Replacing the steps
    // before the next test starts keeps such a lambda from being called after those locals are
    // gone.
    pairingsSourceSteps() = PairingsSourceSteps();
    // The baseline that sources are compared with is a 64-team bracket with 64 teams playing. It
    // is set after the pool reset, which would otherwise wipe it.
    Pool().Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
    Pool().Setup.SetNumberOfTeams(64);
    Pool().Setup.SetInt(u"NumberOfTeamsPlaying", 64);
  }
  void TearDown() override {
    // Both files are closed here because TearDown runs before the fixture's members are destroyed,
    // so no handle is still open when the temporary folder goes away.
    ClosePairingsSourceFile();
    CloseOtherPoolFile();
    pool::state() = pool::State();
  }
  static pool::State& Pool() { return pool::state(); }

  // A pool file as the pool writer lays it out.
  QString WritePool(const QString& name, int size, int playing, const char* version = "18") {
    // The default version "18" is the one the program accepts as its own, and the rows that write
    // "17" and "19" are refused as older and newer. The bracket size and the number of teams
    // playing are separate values, so a test can make just one of them disagree with the pool.
    pool::PoolImage image;
    image.Setup.SetText(u"Version_Number", QString::fromLatin1(version));
    image.Setup.SetNumberOfTeams(size);
    image.Setup.SetInt(u"NumberOfTeamsPlaying", playing);
    image.Players.append(pool::PlayerRecord());
    const QString path = dir.file(name);
    QFile file(path);
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns a QString. A failure here is reported and the test goes on with the
    // path.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(pool::WritePoolImage(file, image).ok());
    return path;
  }
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    testsupport::WriteBytes(dir.file(name), bytes);
    return dir.file(name);
  }
  bool StepFailed() const { return core::state().StepFailed == QLatin1String("Y"); }
  // Expects exactly one message box since the last Clear and returns its prompt. With no box it
  // returns an empty string instead of reading the front of an empty list, so the failure is
  // reported and the test goes on.
  QString OnlyPrompt() const {
    EXPECT_EQ(answerer().Boxes().size(), 1u);
    return answerer().Boxes().empty() ? QString() : answerer().Boxes().front().prompt;
  }

  testsupport::TempDir dir;
};

// Each refused source must set the step flag, leave no file open and show exactly one box. Apart
// from the text files and the missing one, each row starts from what WritePool produces and spoils
// one thing, so the prompt shows which check stopped it.
TEST_F(PairingsSourcesTest, SourcesThatCannotBeLoaded) {
  const QString good = WritePool(QStringLiteral("good.bkb"), 64, 64);
  QByteArray unmarked = testsupport::ReadBytes(good);
  // The kind mark is a 16-bit value at offset 72. Overwriting just those two bytes leaves version
  // and sizes valid, so the refusal can come from the mark alone.
  testsupport::PutInt16At(unmarked, 72, 17175);
  // The initialisers write the files, so they all exist before the first row runs. The row cut to
  // 5000 bytes still contains offset 72, so it passes the kind check and fails later, when reading
  // runs past the end. Version 17 is shown to the user as 2012, while 19 is shown as 19.0.
  const struct {
    const char* name;
    QString path;
    QString prompt;  // "%1" stands for the path in upper case, "%2" as given
    const char* title;
  } kCases[] = {
      {"wrong kind mark", WriteFile(QStringLiteral("unmarked.bkb"), unmarked), kNotFormat, "Brackora Pro Message"},
      {"a short text file", WriteFile(QStringLiteral("note.txt"), "hello"), kNotFormat, "Brackora Pro Message"},
      {"an empty file", WriteFile(QStringLiteral("empty.bkb"), QByteArray()), kNotFormat, "Brackora Pro Message"},
      {"message file", WriteFile(QStringLiteral("msg.bkb"), "<MESSAGE>   The 2013 bracket is not out yet.  <END> x"),
       QStringLiteral("The 2013 bracket is not out yet."), "Brackora Pro Message"},
      {"message file without its end", WriteFile(QStringLiteral("open.bkb"), "<MESSAGE>The bracket is late."),
       QStringLiteral("Error trying to read pairings data from %2.\n\nError: 5/Invalid procedure call or argument"),
       "Brackora Pro Error"},
      {"version 17", WritePool(QStringLiteral("old.bkb"), 64, 64, "17"),
       QStringLiteral("%1 was created with a older version of Brackora Pro.\n\nPairings File Version: 2012\n"
                      "Program Version:  2013\n\nThis file cannot be loaded."),
       "Brackora Pro Message"},
      {"version 19", WritePool(QStringLiteral("new.bkb"), 64, 64, "19"),
       QStringLiteral("%1 was created with a newer version of Brackora Pro.\n\nPairings File Version: 19.0\n"
                      "Program Version:  2013\n\nThis file cannot be loaded."),
       "Brackora Pro Message"},
      {"teams playing no pool can have", WritePool(QStringLiteral("damaged.bkb"), 64, 32767),
       QStringLiteral("Error trying to read pairings data from %2.\n\nError: 321/Invalid file format: 32767 teams "
                      "playing in a bracket of 64 (it must be 2 to 64)"),
       "Brackora Pro Error"},
      {"a 32-team bracket", WritePool(QStringLiteral("small.bkb"), 32, 32),
       QStringLiteral("%1 is intended for a 32 team pool so it cannot be used for this pool."), "Brackora Pro Message"},
      {"marked but cut short", WriteFile(QStringLiteral("cut.bkb"), testsupport::ReadBytes(good).left(5000)),
       QStringLiteral("Error trying to read pairings data from %2.\n\nError: 62/Input past end of file"),
       "Brackora Pro Error"},
      {"missing file", dir.file(QStringLiteral("missing.bkb")),
       QStringLiteral("Error trying to open %2.\n\nError: 53/File not found"), "Brackora Pro Error"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    pairingsSources().PairingsSourcePath = c.path;
    OpenPairingsSource();
    EXPECT_TRUE(StepFailed());
    // A refused source must not stay open, since callers take a non-null file as one that is ready
    // to load.
    EXPECT_EQ(PairingsSourceFile(), nullptr);
    QString expected = c.prompt;
    // Replacing the markers by name suits prompts that hold just one of them. QString::arg numbers
    // its arguments by the markers present, so a prompt with only "%2" would receive the
    // upper-case path.
    expected.replace(QStringLiteral("%1"), c.path.toUpper()).replace(QStringLiteral("%2"), c.path);
    EXPECT_EQ(OnlyPrompt(), expected);
    // The box count is checked by a non-fatal EXPECT, so the list can still be empty here and
    // front() needs this guard.
    if (!answerer().Boxes().empty()) {
      EXPECT_EQ(answerer().Boxes().front().title, QString::fromLatin1(c.title));
    }
  }
}

// With 64 teams and 64 playing on both sides there is nothing to ask. The file stays open after
// the check because the load step reads from it, and the caller has to close it.
TEST_F(PairingsSourcesTest, AMatchingSourceStaysOpenForTheLoadWindow) {
  pairingsSources().PairingsSourcePath = WritePool(QStringLiteral("bracket.bkb"), 64, 64);
  OpenPairingsSource();
  EXPECT_FALSE(StepFailed());
  EXPECT_TRUE(answerer().Boxes().empty());
  // This is an ASSERT because the next line dereferences the pointer.
  ASSERT_NE(PairingsSourceFile(), nullptr);
  EXPECT_TRUE(PairingsSourceFile()->isOpen());
  ClosePairingsSourceFile();
  EXPECT_EQ(PairingsSourceFile(), nullptr);
}

// A different bracket size is refused outright, but a different number of teams playing within the
// same size is put to the user. Here both brackets hold 64 teams, with 62 playing in the file and
// 60 in the pool.
TEST_F(PairingsSourcesTest, AnotherNumberOfTeamsPlayingIsAskedAbout) {
  pairingsSources().PairingsSourcePath = WritePool(QStringLiteral("bracket.bkb"), 64, 62);
  Pool().Setup.SetInt(u"NumberOfTeamsPlaying", 60);
  const QString question = QStringLiteral(
      "The tournament size in the pairings file does not match the tournament size of your pool.\n\n"
      "Pairings File Pool Size: 62\nYour Pool Size:  60\n\n"
      "If you continue, your pool size will be changed to reflect the size of pairings file.\n\nContinue anyway?");
  const struct {
    int answer;
    bool failed;
  } kCases[] = {{core::IDNO, true}, {core::IDYES, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.answer);
    answerer().Clear();
    // The answer is queued after Clear and before the open, because the question comes up inside
    // OpenPairingsSource and is answered at once.
    answerer().ExpectQuestion(c.answer);
    OpenPairingsSource();
    EXPECT_EQ(StepFailed(), c.failed);
    EXPECT_EQ(PairingsSourceFile() != nullptr, !c.failed);
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    EXPECT_EQ(answerer().Boxes()[0].prompt, question);
    EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Load Pairings"));
    EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_YESNO | core::MB_ICONEXCLAMATION);
    // The hourglass is still on when the open returns, whichever answer was given. Putting back
    // the default pointer is left to the command around it, as the LoadPairingsResults tests
    // check.
    EXPECT_EQ(answerer().Pointer(), core::POINTER_HOURGLASS);
    ClosePairingsSourceFile();
  }
  // Even after Yes the pool still has 60 teams playing. Opening the source only obtains the
  // consent; it does not change the size itself.
  EXPECT_EQ(Pool().Setup.NumberOfTeamsPlaying(), 60);
}

// With nobody to answer, the mismatch of 62 against 64 teams playing counts as No: the step fails
// without a box. That is an ordinary refusal, so the scheduled job as a whole is not marked as
// failed.
TEST_F(PairingsSourcesTest, AScheduledRunAnswersTheTeamsPlayingQuestionNo) {
  testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  pairingsSources().PairingsSourcePath = WritePool(QStringLiteral("bracket.bkb"), 64, 62);
  OpenPairingsSource();
  EXPECT_TRUE(StepFailed());
  EXPECT_TRUE(answerer().Boxes().empty());
  EXPECT_FALSE(core::state().ScheduledJobFailed);
}

// CheckPoolFileFormat is more lenient than OpenPairingsSource. A 16-team file and a version 17
// file both pass, and only the kind mark or a missing file leads to a refusal.
TEST_F(PairingsSourcesTest, OtherPoolFileKind) {
  // This call also creates pool.bk on disk, which the first row then opens as its valid file. The
  // altered bytes go to a separate file, other.bk.
  QByteArray unmarked = testsupport::ReadBytes(WritePool(QStringLiteral("pool.bk"), 16, 16));
  testsupport::PutInt16At(unmarked, 72, 0);
  const struct {
    const char* name;
    QString path;
    QString prompt;  // "%1" stands for the path
    bool failed;
  } kCases[] = {
      {"a pool file of another size", dir.file(QStringLiteral("pool.bk")), QString(), false},
      {"a pool file of an older version", WritePool(QStringLiteral("old.bk"), 64, 64, "17"), QString(), false},
      {"not a pool file", WriteFile(QStringLiteral("other.bk"), unmarked),
       QStringLiteral("File %1 is not in Brackora Pro format."), true},
      {"missing", dir.file(QStringLiteral("gone.bk")), QStringLiteral("File %1 was not found."), true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    pairingsSources().OtherPoolPath = c.path;
    CheckPoolFileFormat();
    EXPECT_EQ(StepFailed(), c.failed);
    EXPECT_EQ(OtherPoolFile() != nullptr, !c.failed);
    if (c.failed) {
      EXPECT_EQ(OnlyPrompt(), QString(c.prompt).replace(QStringLiteral("%1"), c.path));
      EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_OK | core::MB_ICONINFORMATION);
    } else {
      EXPECT_TRUE(answerer().Boxes().empty());
    }
    // The close also runs after the refused rows, where nothing is open, so it has to accept that
    // case and still leave a null file.
    CloseOtherPoolFile();
    EXPECT_EQ(OtherPoolFile(), nullptr);
  }
}

// Follows the whole command: the dialog supplies the path, the source is opened, the load step
// runs while it is open, the screen is redrawn, and the file is closed and the pointer restored at
// the end.
TEST_F(PairingsSourcesTest, LoadPairingsResultsRunsTheLoadWindowOverTheChosenFile) {
  const QString chosen = WritePool(QStringLiteral("bracket.bkb"), 64, 64);
  core::FileDialogRequest asked;
  // Keeps a copy of the request so that the dialog's settings can be checked after the command has
  // returned.
  core::services().RunFileDialog = [&](const core::FileDialogRequest& r) -> std::optional<QString> {
    asked = r;
    return chosen;
  };
  std::vector<QString> calls;
  pairingsSourceSteps().RunLoadPairings = [&](bool shown) {
    calls.push_back(shown ? QStringLiteral("load shown") : QStringLiteral("load hidden"));
    // The load step depends on the open file, so the check is made inside the callback. After the
    // command returns the file is already closed.
    EXPECT_NE(PairingsSourceFile(), nullptr);
  };
  pairingsSourceSteps().MovePairingsToScreen = [&] { calls.push_back(QStringLiteral("redraw")); };

  LoadPairingsResults();
  EXPECT_EQ(asked.Title, QStringLiteral("Load Pairings/Results"));
  EXPECT_EQ(asked.Filter, QStringLiteral("Tourney Brackets (*.bkb)|*.bkb|Pool Files (*.bk)|*.bk|All Files (*.*)|*.*"));
  EXPECT_EQ(asked.FilterIndex, 1);
  // The starting name repeats the pattern of the first filter, which is the one selected by index
  // 1.
  EXPECT_EQ(asked.FileName, QStringLiteral("*.bkb"));
  EXPECT_EQ(asked.DefaultExtension, QString());
  EXPECT_EQ(asked.Action, 1);
  EXPECT_EQ(pairingsSources().PairingsSourcePath, chosen);
  // The order matters: a redraw before the load would show the old pairings.
  EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("load shown"), QStringLiteral("redraw")}));
  EXPECT_EQ(PairingsSourceFile(), nullptr);
  EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
  EXPECT_TRUE(answerer().Boxes().empty());

  // A silent scheduled run loads without showing the window.
  testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  calls.clear();
  // The dialog double still supplies the file in this run. The run mode changes only the flag
  // given to the load step, and the redraw takes place as before.
  LoadPairingsResults();
  EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("load hidden"), QStringLiteral("redraw")}));
}

TEST_F(PairingsSourcesTest, CancellingTheDialogShowsNothing) {
  // An empty optional is how the dialog reports a cancel, as opposed to a chosen path.
  core::services().RunFileDialog = [](const core::FileDialogRequest&) -> std::optional<QString> { return {}; };
  bool loaded = false;
  pairingsSourceSteps().RunLoadPairings = [&](bool) { loaded = true; };
  LoadPairingsResults();
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(answerer().Boxes().empty());
  // A cancel leaves the command early, and the pointer must be back to the default on that path
  // too.
  EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
}

// With source kind "R" the command skips the dialog and takes the download file's fixed path. No
// download was made in this fresh program folder, so the open fails, and the path in the error
// text proves which file was tried.
TEST_F(PairingsSourcesTest, DownloadedTemplateIsTheSourceForUpdates) {
  testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
  pairingsSources().PairingsSourceKind = QStringLiteral("R");
  bool dialog = false;
  core::services().RunFileDialog = [&](const core::FileDialogRequest&) -> std::optional<QString> {
    dialog = true;
    return {};
  };
  LoadPairingsResults();
  EXPECT_FALSE(dialog);
  const QString downloaded = core::AppFilePath(core::FILE_TEMP_FTP);
  EXPECT_EQ(pairingsSources().PairingsSourcePath, downloaded);
  EXPECT_EQ(OnlyPrompt(), QStringLiteral("Error trying to open ") + downloaded +
                              QStringLiteral(".\n\nError: 53/File not found"));
  // The failed open leaves the hourglass on, so the command has to restore the pointer after an
  // error as well.
  EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
}

// The notice depends on the state after the load, so the load double both sets the winners and
// reports the user's choice. Round 1 has 32 games and round 2 has 16: 40 decided games leave round
// 2 half done, and 48 complete it.
TEST_F(PairingsSourcesTest, LoadedResultsOfARoundByRoundPoolBringTheNotice) {
  const QString chosen = WritePool(QStringLiteral("bracket.bkb"), 64, 64);
  core::services().RunFileDialog = [&](const core::FileDialogRequest&) -> std::optional<QString> { return chosen; };
  Pool().Setup.SetText(u"RoundByRound", QStringLiteral("Y"));
  // The stored value is one less than the number of rounds, so 1 means two rounds at a time.
  Pool().Setup.SetInt(u"RoundsAtATime", 1);
  const struct {
    const char* name;
    int decided;  // games 1.. decided by the load
    const char* choice;
    bool notice;
  } kCases[] = {
      {"round 2 in progress", 40, "R", false},
      {"round 2 complete", 48, "R", true},
      {"pairings only", 48, "P", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    pairingsSourceSteps().RunLoadPairings = [&](bool) {
      for (int game = 1; game <= 63; ++game) {
        // Winner 0 marks a decided game. An open game gets 16 up to game 60 and 2 from game 61 on:
        // with 40 decided, game 41 gets 16 and game 61 gets 2.
        Pool().Pairings.SetWinner(game, game <= c.decided ? 0 : game >= 61 ? 2 : 16);
      }
      // The load step sets the choice and the command reads it afterwards. The last row has the
      // same 48 decided games as the one before it, but with "P" the notice stays away.
      pairingsSources().PairingsLoadChoice = QString::fromLatin1(c.choice);
    };
    LoadPairingsResults();
    EXPECT_EQ(answerer().Showed(QStringLiteral("so it is now time to create the Repick Pool")), c.notice);
  }
}

// Calls the notice directly with the number of rounds played, where a half means a round in
// progress. For a bracket the limit is RoundsAtATime plus one: with 1 stored, 2 brings the repick
// notice, 2.5 the warning about going beyond, and 1.5 nothing.
TEST_F(PairingsSourcesTest, RoundAdvanceNotices) {
  const QString repick = QStringLiteral(
      "You have selected Round-By-Round entry (2 rounds at a time) so it is now time to create the Repick Pool to "
      "move on to the next round.\r\n\r\nThis option (Create RePick Pool) can be found under the Tools menu.");
  const QString beyond = QStringLiteral(
      "You have selected Round-By-Round entry (2 rounds at a time) but you have made a selection beyond this number "
      "of rounds.\r\n\r\nYou should either remove this selection or change your entry settings to accomodate "
      "entering more than the number of rounds you currently have defined.\r\n\r\nIf you are trying to move on the "
      "next round, you should do so using the Repick Pool option found under the Tools menu.");
  const QString nextWeek = QStringLiteral(
      "You have selected Head-to-Head Matchups that involve 17 Weeks.\r\n\r\nWeek 4 is over so it is now time to "
      "move on to Week 5.\r\n\r\nThis option (Create Week 5 Pool) can be found under the Tools menu.");
  const QString last = QStringLiteral("You have just completed the final Week of the tournament.  Congratulations!");
  const QString tooFar = QStringLiteral(
      "An error has occurred that involves loading games beyond the head-to-head matchup games.  Probably due to "
      "loading a pairings/results file that does not match your type of tournament.");
  // Rounds are counted as in a 64-team bracket whatever the size. A 16-team pool starts in round
  // 3, so two rounds at a time end at 4, and a 2-team pool is over at 6 with nothing to move on
  // to. A 32-team week is played in round 2, so 2 means the week is over and 2.5 means games
  // beyond it.
  const struct {
    const char* name;
    const char* kind;
    int size, atATime, seasonTimes, counter;
    double rounds;
    QString prompt;
    const char* title;
  } kCases[] = {
      {"64 teams, two at a time, round 1 done", "B", 64, 1, 0, 0, 1, QString(), ""},
      {"round 2 in progress", "B", 64, 1, 0, 0, 1.5, QString(), ""},
      {"round 2 complete", "B", 64, 1, 0, 0, 2, repick, "Brackora Pro Message"},
      {"round 3 started", "B", 64, 1, 0, 0, 2.5, beyond, "Brackora Pro Message"},
      {"16 teams, two at a time", "B", 16, 1, 0, 0, 4, repick, "Brackora Pro Message"},
      {"2 teams decided", "B", 2, 0, 0, 0, 6, QString(), ""},
      {"season week over", "H", 32, 0, 17, 3, 2, nextWeek, "Brackora Pro Message"},
      {"last week over", "H", 32, 0, 17, 16, 2, last, "Brackora Pro Message"},
      {"week in progress", "H", 32, 0, 17, 3, 1.5, QString(), ""},
      {"games beyond the week", "H", 32, 0, 17, 3, 2.5, tooFar, "Brackora Pro Error"},
      {"a single period", "H", 32, 0, 1, 0, 2.5, QString(), ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    pool::SetupRecord& s = Pool().Setup;
    s.SetText(u"BracketOrHeadToHead", QString::fromLatin1(c.kind));
    s.SetNumberOfTeams(c.size);
    s.SetInt(u"RoundsAtATime", c.atATime);
    s.SetInt(u"SeasonTimes", c.seasonTimes);
    // The counter starts at zero: 3 is week 4 and leads on to week 5, while 16 is the last of 17
    // weeks and brings the congratulations. With a single period no notice appears, even at 2.5.
    s.SetInt(u"SeasonCounter", c.counter);
    // The label is stored in the plural, and the prompts use both forms: "17 Weeks" and "Week 4".
    s.SetText(u"SeasonLabel", QStringLiteral("Weeks"));
    RoundAdvanceNotice(Pool(), c.rounds);
    // An empty prompt in a row means that no box may appear.
    if (c.prompt.isEmpty()) {
      EXPECT_TRUE(answerer().Boxes().empty());
    } else {
      EXPECT_EQ(OnlyPrompt(), c.prompt);
      if (!answerer().Boxes().empty()) {
        EXPECT_EQ(answerer().Boxes()[0].title, QString::fromLatin1(c.title));
      }
    }
  }
}

// A small script takes the wizard's place and writes down its argument count and each argument in
// brackets. The file name must arrive as one argument with its outer blanks trimmed and its inner
// blanks, semicolon and $(id) unchanged, which shows that no shell has split or expanded it. A
// name of blanks only gives no argument at all.
TEST_F(PairingsSourcesTest, UpgradeWizardGetsTheFileAsOneArgument) {
  const QString program = dir.file(QStringLiteral("bkfileup"));
  const QString out = dir.file(QStringLiteral("args.txt"));
  // The script writes to a .tmp file and renames it when done, so the waiting test sees either no
  // output or all of it.
  testsupport::WriteBytes(program, QByteArray("#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"[$a]\"; done; } > \"") +
                                        out.toUtf8() + ".tmp\"\nmv \"" + out.toUtf8() + ".tmp\" \"" + out.toUtf8() +
                                        "\"\n");
  // Files written by the test are not executable by default, and the script could not be started
  // without this bit.
  QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
  // The wizard is looked for in the program folder, so that folder is pointed at the one holding
  // the script.
  core::state().ProgramFolder = dir.path();

  const struct {
    const char* name;
    QString file;
    QByteArray args;
  } kCases[] = {
      {"a file with blanks and shell characters", QStringLiteral("  /pools/old pool; rm -rf x $(id).bk  "),
       "1\n[/pools/old pool; rm -rf x $(id).bk]\n"},
      {"no file", QStringLiteral("   "), "0\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Without this removal the wait in the second row would end at once on the first row's output.
    QFile::remove(out);
    StartUpgradeWizard(c.file);
    // The wizard runs as a separate process and may still be working when StartUpgradeWizard
    // returns, so the test waits for its output instead of reading it straight away.
    EXPECT_TRUE(testsupport::WaitFor([&] { return QFileInfo::exists(out); }, 5000));
    EXPECT_EQ(testsupport::ReadBytes(out), c.args);
  }
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(PairingsSourcesTest, MissingUpgradeWizardIsReported) {
  // The temporary folder is empty, so the wizard program cannot be found there.
  core::state().ProgramFolder = dir.path();
  StartUpgradeWizard(QStringLiteral("old.bk"));
  EXPECT_EQ(OnlyPrompt(), QStringLiteral("The File Upgrade Wizard is not installed.\r\n\r\nPlease re-install Brackora Pro."));
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Brackora Pro Error"));
}

}  // namespace
