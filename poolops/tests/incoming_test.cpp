// Incoming players: matching by ID, the duplicate rules and password checks, merging,
// deleting, and listing another pool file's players.
#include <gtest/gtest.h>

#include <QBuffer>
#include <deque>

#include "core/codec.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/state.h"
#include "poolops/incoming.h"
#include "tests/support/support.h"

namespace {

using namespace poolops;
using testsupport::answerer;

// The "no pick" code for games 1 to 60. Games 61 to 63 use 2 for the same thing, so code that
// fills in or tests picks has to choose by game number, as Entry does below.
constexpr int kNotPlayed = 16;

// Each test lays out a pool with Stored, puts the arriving entry into pool.Player with Entry, runs
// Match and reads the result through Outcome. The duplicate dialog is replaced by a callback that
// takes its answers from dialogAnswers. Questions in message boxes go to the separate answerer()
// instead.
class IncomingTest : public ::testing::Test {
 protected:
  // The defaults settle both situations without a dialog: DuplicateAction 4 updates a matched
  // player and NoDuplicateAction 2 adds an unmatched one. A test that wants the dialog has to
  // change one of these settings first.
  void SetUp() override {
    pool.Setup.SetNumberOfTeams(64);
    pool.Setup.SetInt(u"DuplicateAction", 4);
    pool.Setup.SetInt(u"NoDuplicateAction", 2);
    pool::EmptyPlayerTables(pool);
    // The dialog answers through NewPlayerID: empty means skip, kAddOrUpdate means go ahead, and
    // any other text is a new name to look up. The incoming values are recorded first because the
    // answer overwrites NewPlayerID. With no answer queued, the assertion fails the test and
    // leaves the callback before front() is called on an empty deque.
    SetDuplicateDialog([this](Incoming& in) {
      dialogShownWith.push_back(in.NewPlayerID);
      dialogRows.push_back(in.DuplicateRow);
      ASSERT_FALSE(dialogAnswers.empty()) << "duplicate dialog shown unexpectedly";
      in.NewPlayerID = dialogAnswers.front();
      dialogAnswers.pop_front();
    });
  }
  // The callback holds this fixture's address and is installed outside it, so it has to be removed
  // before the fixture is destroyed. Answers left in the queue mean the dialog was shown fewer
  // times than the test planned.
  void TearDown() override {
    SetDuplicateDialog({});
    EXPECT_TRUE(dialogAnswers.empty()) << "duplicate dialog answers left over";
  }

  // The PlayerRecord as an entry with that ID: no picks unless a game is given.
  void Entry(const QString& id, const QString& info1 = {}, int pickedGame = 0) {
    // The record is reused for every player, so it is cleared first; otherwise fields that a test
    // set on an earlier entry, such as a password or an entry time, would carry over.
    pool.Player.Clear();
    pool.Player.SetText(u"PlayerID", id);
    pool.Player.SetText(u"PlayerInfo1", info1);
    for (int game = 1; game <= 63; ++game) pool.Player.SetPick(game, game <= 60 ? kNotPlayed : 2);
    // One pick of 1 is enough to make the player count as having picks, since 1 is neither of the
    // two "no pick" codes. With pickedGame 0 the record keeps none.
    if (pickedGame) pool.Player.SetPick(pickedGame, 1);
  }
  // A player already in the pool.
  int Stored(const QString& id, const QString& info1 = {}, int pickedGame = 0) {
    // This goes through pool.Player and overwrites whatever entry is there. A test must therefore
    // store its players before it calls Entry for the incoming one.
    Entry(id, info1, pickedGame);
    pool::AddPlayerRow(pool);
    pool::StorePlayerRow(pool);
    // New players are appended, so the count after adding is also the row of this player. Rows
    // start at 1.
    return pool.PlayerCount;
  }
  // The sorted list is what the matching searches, so it is rebuilt after the stored players are
  // in place and before the match. Matching against an old list would look for players by a
  // previous state of the table.
  void Match() {
    RebuildSortedPlayerList(pool, in);
    MatchIncomingPlayer(QStringLiteral("PickLoad"), pool, in);
  }
  // Skip is tested first and wins, whatever the update flag says. IncomingRow is reported only for
  // an update, so "add" carries no row number.
  std::string Outcome() const {
    if (in.IncomingSkip == QLatin1String("Y")) return "skip";
    if (in.IncomingUpdate == QLatin1String("Y")) return "update " + std::to_string(in.IncomingRow);
    return "add";
  }

  // This is a pool of the test's own, passed to each function under test, and not the shared
  // pool::state(). GoogleTest builds a new fixture for each test, but the cases looped over inside
  // one test share it and have to reset what they change.
  pool::State pool;
  Incoming in;
  std::deque<QString> dialogAnswers;
  std::vector<QString> dialogShownWith;
  std::vector<int> dialogRows;
};

// Players are stored in descending order, so a player's row and his place in the sorted list run
// in opposite directions. A search that returned the sorted position in place of the row would
// fail here.
TEST_F(IncomingTest, BinarySearchFindsEveryStoredIdDespiteCaseAndBlanks) {
  // Lists of every length up to 40 players, so each rounding of the probe occurs.
  for (int n = 1; n <= 40; ++n) {
    SCOPED_TRACE(n);
    pool::EmptyPlayerTables(pool);
    // The number is padded to three digits so that text order equals number order: "Player 002"
    // sorts before "Player 010", which it would not do as "Player 2" and "Player 10".
    for (int i = n; i >= 1; --i) Stored(QStringLiteral("Player %1").arg(i, 3, 10, QLatin1Char('0')));
    RebuildSortedPlayerList(pool, in);
    for (int i = 1; i <= n; ++i) {
      // The entry differs from the stored ID in letter case and has three trailing blanks, yet has
      // to match the same player.
      Entry(QStringLiteral("pLAYER %1   ").arg(i, 3, 10, QLatin1Char('0')));
      MatchIncomingPlayer(QStringLiteral("Network"), pool, in);
      // Player i was stored as number n - i + 1. With n = 40, player 1 went in last and is in row
      // 40, and player 40 went in first and is in row 1.
      EXPECT_EQ(Outcome(), "update " + std::to_string(n - i + 1)) << i;
    }
    // "A", "Player 000" and "Player 0005x" sort before "Player 001", and "Zebra" sorts after the
    // last player, so the search has to stop properly at both ends of the list. For n = 1 both
    // ends are the same element.
    for (const char* missing : {"Player 000", "Player 0005x", "Zebra", "A"}) {
      Entry(QLatin1String(missing));
      MatchIncomingPlayer(QStringLiteral("Network"), pool, in);
      EXPECT_EQ(Outcome(), "add") << missing;
    }
  }
}

// The comparison works on two strings alone, so this test needs no fixture. Unknown is a result of
// its own: a missing or unreadable time must not be taken for older or newer, because an older
// entry is treated differently when it matches a player.
TEST(EntryStamps, OneComparisonTellsTheNewerSubmission) {
  struct Case {
    const char* name;
    const char* incoming;
    const char* onFile;
    EntryAge age;
  };
  // The rows pick times that a plain text comparison would get wrong. Noon has to count as hour
  // 12, one second after 11:59:59 AM; 13:05 without seconds equals 1:05:00 PM; and 11 PM of the
  // day before is older than 1 AM although its hour is larger.
  const Case kCases[] = {
      {"a second later", "12/18/2026 9:17:14 AM", "12/18/2026 9:17:13 AM", EntryAge::Newer},
      {"a minute earlier", "12/18/2026 9:15:53 AM", "12/18/2026 9:17:14 AM", EntryAge::Older},
      {"noon against the morning", "12/18/2026 12:00:00 PM", "12/18/2026 11:59:59 AM", EntryAge::Newer},
      {"the same second, written otherwise", "12/18/2026 13:05", "12/18/2026 1:05:00 PM", EntryAge::Same},
      {"the day before, later in the day", "12/17/2026 11:00:00 PM", "12/18/2026 1:00:00 AM", EntryAge::Older},
      {"no time on file", "12/18/2026 9:00:00 AM", "", EntryAge::Unknown},
      {"an entry without a time", "", "12/18/2026 9:00:00 AM", EntryAge::Unknown},
      {"a time that does not read", "13/40/2026 9:00", "12/18/2026 9:00:00 AM", EntryAge::Unknown},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CompareEntryStamps(QString::fromLatin1(c.incoming), QString::fromLatin1(c.onFile)), c.age);
  }
}

// Ann is in row 1 and Bob in row 2, and the entry is either Bob, typed differently, or Carter, who
// is not in the pool. Using the second row shows that the row found is reported and not just the
// first one.
TEST_F(IncomingTest, DuplicateRulesWithoutPasswords) {
  const struct {
    const char* name;
    // For an unmatched entry 0 warns, 1 skips and 2 adds. For a matched one 2 warns, 3 skips and 4
    // updates whether or not the player has picks; 0 updates and 1 skips only a player without
    // picks, and both warn when he has some. A value outside these, such as 9, warns.
    int noDuplicateAction, duplicateAction;
    bool matches, storedHasPicks;
    std::vector<QString> dialog;   // the dialog's answers in turn
    std::vector<int> questions;    // answers to "Are you sure you want to skip ...?"
    std::string outcome;
  } kCases[] = {
      {"unmatched, always add", 2, 0, false, false, {}, {}, "add"},
      {"unmatched, always skip", 1, 0, false, false, {}, {}, "skip"},
      {"unmatched, warn: add new", 0, 0, false, false, {kAddOrUpdate}, {}, "add"},
      {"unmatched, warn: skip confirmed", 0, 0, false, false, {QString()}, {core::IDYES}, "skip"},
      {"unmatched, warn: skip refused, then add", 0, 0, false, false, {QString(), kAddOrUpdate}, {core::IDNO}, "add"},
      {"no picks: update", 2, 0, true, false, {}, {}, "update 2"},
      {"no picks: skip", 2, 1, true, false, {}, {}, "skip"},
      {"picks under rule 0: warn, update", 2, 0, true, true, {kAddOrUpdate}, {}, "update 2"},
      {"picks under rule 1: warn, skip", 2, 1, true, true, {QString()}, {core::IDYES}, "skip"},
      {"always warn", 2, 2, true, false, {kAddOrUpdate}, {}, "update 2"},
      {"always skip", 2, 3, true, true, {}, {}, "skip"},
      {"always update", 2, 4, true, true, {}, {}, "update 2"},
      {"an unknown rule warns", 2, 9, true, false, {kAddOrUpdate}, {}, "update 2"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The fixture lives through the whole loop, so the tables, the answerer and the dialog records
    // are emptied here. Otherwise a box or a dialog from one case would be counted in the next.
    pool::EmptyPlayerTables(pool);
    answerer().Clear();
    dialogShownWith.clear();
    dialogRows.clear();
    pool.Setup.SetInt(u"NoDuplicateAction", c.noDuplicateAction);
    pool.Setup.SetInt(u"DuplicateAction", c.duplicateAction);
    Stored(QStringLiteral("Adams, Ann"));
    Stored(QStringLiteral("Baker, Bob"), {}, c.storedHasPicks ? 40 : 0);
    dialogAnswers.assign(c.dialog.begin(), c.dialog.end());
    for (int a : c.questions) answerer().ExpectQuestion(a);
    Entry(c.matches ? QStringLiteral("baker, bob ") : QStringLiteral("Carter, Cy"));
    // Only the difference in beeps is compared, so beeps counted before this match do not matter.
    const int beeps = answerer().Beeps();
    Match();
    EXPECT_EQ(Outcome(), c.outcome);
    // The dialog gets the trimmed incoming ID for a match and nothing otherwise.
    for (const QString& shown : dialogShownWith) EXPECT_EQ(shown, c.matches ? QStringLiteral("baker, bob") : QString());
    // The dialog learns the matched row through DuplicateRow: 2 for Bob, and 0 when nobody
    // matched. Row 0 never holds a player, so it can stand for "none".
    for (int row : dialogRows) EXPECT_EQ(row, c.matches ? 2 : 0);
    // One beep as the dialog opens, and one with every box.
    EXPECT_EQ(answerer().Beeps() - beeps, (c.dialog.empty() ? 0 : 1) + static_cast<int>(c.questions.size()));
    EXPECT_EQ(answerer().Boxes().size(), c.questions.size()) << answerer().Prompts().join(QStringLiteral(" / ")).toStdString();
    for (const auto& box : answerer().Boxes()) {
      // The question names the ID as the entry spelled it, trimmed, and not as it is stored:
      // "baker, bob" and not "Baker, Bob".
      EXPECT_EQ(box.prompt, QStringLiteral("Are you sure you want to skip ") +
                                (c.matches ? QStringLiteral("baker, bob") : QStringLiteral("Carter, Cy")) +
                                QStringLiteral("?"));
    }
  }
}

// The password check comes before the duplicate rule, so even "always skip" asks first. A mismatch
// asks whether to process the entry anyway, where No skips it. After a Yes, a second question
// offers to reset the stored password, but only if the entry brought one. Two blank passwords
// count as a mismatch.
TEST_F(IncomingTest, PasswordChecks) {
  const struct {
    const char* name;
    int duplicateAction;
    const char *stored, *entered;
    std::vector<int> answers;  // password question, then the reset question
    std::string outcome;
    // A null pointer means the entry was skipped and nothing is merged. An empty string is
    // different: the merge runs and the field has to stay blank.
    const char* passwordAfterMerge;  // the row's field 2 after an update's merge
  } kCases[] = {
      {"same password ignoring case", 4, "Tiger", "tIGER  ", {}, "update 1", "tIGER"},
      {"wrong password refused", 4, "Tiger", "Lion", {core::IDNO}, "skip", nullptr},
      {"wrong password accepted and reset", 4, "Tiger", "Lion", {core::IDYES, core::IDYES}, "update 1", "Lion"},
      {"wrong password accepted, old one kept", 4, "Tiger", "Lion", {core::IDYES, core::IDNO}, "update 1", "Tiger"},
      {"asked first, then always skip", 3, "Tiger", "Lion", {core::IDYES, core::IDNO}, "skip", nullptr},
      {"both blank still differ", 4, "", "", {core::IDYES}, "update 1", ""},
      {"none on file", 4, "", "Lion", {core::IDYES, core::IDYES}, "update 1", "Lion"},
      {"none entered: no reset question", 4, "Tiger", "", {core::IDYES}, "update 1", "Tiger"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::EmptyPlayerTables(pool);
    answerer().Clear();
    pool.Setup.SetInt(u"DuplicateAction", c.duplicateAction);
    pool.Setup.SetInt(u"PlayerPasswordField", 2);
    Stored(QStringLiteral("Adams, Ann"));
    // Entry's info1 argument reaches only field 1, while the password here is field 2, so the
    // stored password is written straight into the row.
    pool.Players.PlayersInfo2.Set(1, QLatin1String(c.stored));
    for (int a : c.answers) answerer().ExpectQuestion(a);
    Entry(QStringLiteral("ADAMS, ANN"));
    pool.Player.SetText(u"PlayerInfo2", QLatin1String(c.entered));
    // The pick in game 5 is the trace that the merge ran. It has to arrive in the row even when
    // the old password is kept.
    pool.Player.SetPick(5, 2);
    Match();
    EXPECT_EQ(Outcome(), c.outcome);
    // This has to stop the test on a wrong count, because the checks below index the boxes by
    // number.
    ASSERT_EQ(answerer().Boxes().size(), c.answers.size());
    if (!c.answers.empty()) {
      const auto& box = answerer().Boxes()[0];
      EXPECT_EQ(box.title, QStringLiteral("Password Error"));
      EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("The password for ADAMS, ANN does not match the password on file.")));
      EXPECT_TRUE(box.prompt.endsWith(QStringLiteral("\n\nWould you like to process this entry anyway?")));
      // Neither password is ever shown; only a missing one is named.
      if (*c.stored) {
        EXPECT_FALSE(box.prompt.contains(QLatin1String(c.stored), Qt::CaseInsensitive));
      }
      if (*c.entered) {
        EXPECT_FALSE(box.prompt.contains(QLatin1String(c.entered), Qt::CaseInsensitive));
      }
      // The two notes are independent: with both passwords blank the prompt carries both, and with
      // two different non-blank passwords it carries neither.
      EXPECT_EQ(box.prompt.contains(kNoPasswordExists), !*c.stored);
      EXPECT_EQ(box.prompt.contains(kNoPasswordEntered), !*c.entered);
    }
    if (c.answers.size() == 2) {
      EXPECT_EQ(answerer().Boxes()[1].title, QStringLiteral("Password Reset"));
      EXPECT_EQ(answerer().Boxes()[1].prompt, QStringLiteral("Should the password on file be reset to the one being loaded?"));
    }
    if (c.passwordAfterMerge) {
      // The match reports its row in IncomingRow, but the merge works on CurrentPlayer. The caller
      // has to carry the row over, or the merge would go to whichever player was current.
      pool.CurrentPlayer = in.IncomingRow;
      MergeIncomingPlayer(pool, in);
      EXPECT_EQ(pool.Players.PlayersInfo2[1].trimmed(), QLatin1String(c.passwordAfterMerge));
      EXPECT_EQ(pool.Players.PlayersPicks(1, 5), 2);  // the picks are replaced all the same
    }
  }
}

// Without anyone to use the dialog an entry must still come to an end. Refusing the skip question
// would normally bring the dialog back; here there is none, so No ends in a skip just as Yes does,
// after a single question.
TEST_F(IncomingTest, WithNobodyAtTheDialogEachEntryGetsOneQuestionAndIsSkipped) {
  const struct {
    const char* name;
    bool dialog;
    int runMode;
    int answer;     // to the skip question; 0: no box is shown
    bool matches;
  } kCases[] = {
      // The dialog stays installed in a scheduled run, yet is never shown.
      {"silent scheduled run", true, core::RUN_SCHEDULE_SILENT, 0, true},
      {"watched scheduled run", true, core::RUN_SCHEDULE_WATCH, 0, true},
      {"no dialog, No", false, core::RUN_NORMAL, core::IDNO, true},
      {"no dialog, Yes", false, core::RUN_NORMAL, core::IDYES, true},
      {"no dialog, unmatched, No", false, core::RUN_NORMAL, core::IDNO, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::EmptyPlayerTables(pool);
    answerer().Clear();
    core::state().RunMode = c.runMode;
    // Once removed the dialog is not put back, so the rows that need it have to come before the
    // rows without it.
    if (!c.dialog) SetDuplicateDialog({});
    // These two settings both warn, for unmatched and matched entries alike, so each case reaches
    // the point where somebody would have to decide.
    pool.Setup.SetInt(u"NoDuplicateAction", 0);
    pool.Setup.SetInt(u"DuplicateAction", 2);
    Stored(QStringLiteral("Adams, Ann"));
    if (c.answer) answerer().ExpectQuestion(c.answer);
    Entry(c.matches ? QStringLiteral("Adams, Ann") : QStringLiteral("Carter, Cy"));
    Match();
    EXPECT_EQ(Outcome(), "skip");
    EXPECT_TRUE(dialogShownWith.empty());
    EXPECT_EQ(answerer().Boxes().size(), c.answer ? 1u : 0u);
    // RunMode is shared program state and outlives the fixture. It is put back at the end of each
    // case so that later tests do not run as scheduled ones.
    core::state().RunMode = core::RUN_NORMAL;
  }
}

// An entry older than the player on file never replaces him without a question that says
// so, whatever the setting: the settings that would update him ask instead, the skip
// settings still skip, and where nobody can answer it is skipped with a word. A newer entry,
// one of the same time or one without a time goes by the setting as before.
TEST_F(IncomingTest, AnOlderEntryNeverReplacesThePlayerOnFileUnasked) {
  const char* const kOnFile = "12/18/2026 9:17:14 AM";
  const char* const kOlder = "12/18/2026 9:15:53 AM";
  const char* const kNewer = "12/18/2026 9:20:00 AM";
  // This is the full text of the box. The scheduled run logs the same words on one line, with each
  // blank line replaced by two spaces, which is why the log check below rewrites this string.
  const QString said = QStringLiteral("This entry for Adams, Ann is older than the player on file.\n\n"
                                      "This entry will be skipped.");
  // The rows cross the duplicate setting with the entry's age and with who can answer. Both times
  // equal, or no time in the entry, count as "not older", so the setting alone decides there.
  const struct Case {
    const char* name;
    int duplicateAction;
    bool storedHasPicks;
    const char* entry;  // the entry's time
    bool dialog;        // a dialog is there to answer (Update)
    int runMode;
    std::string outcome;
    bool asked;  // the dialog was shown
  } kCases[] = {
      {"always update: older asks", 4, true, kOlder, true, core::RUN_NORMAL, "update 1", true},
      {"always update: newer updates", 4, true, kNewer, true, core::RUN_NORMAL, "update 1", false},
      {"always update: the same time updates", 4, true, kOnFile, true, core::RUN_NORMAL, "update 1", false},
      {"always update: no time updates", 4, true, "", true, core::RUN_NORMAL, "update 1", false},
      {"update without picks: older asks", 0, false, kOlder, true, core::RUN_NORMAL, "update 1", true},
      {"update without picks: newer updates", 0, false, kNewer, true, core::RUN_NORMAL, "update 1", false},
      {"warn with picks: older asks", 0, true, kOlder, true, core::RUN_NORMAL, "update 1", true},
      {"always warn: older asks", 2, true, kOlder, true, core::RUN_NORMAL, "update 1", true},
      {"skip without picks: older skips", 1, false, kOlder, true, core::RUN_NORMAL, "skip", false},
      {"always skip: older skips", 3, true, kOlder, true, core::RUN_NORMAL, "skip", false},
      {"always skip: newer skips", 3, true, kNewer, true, core::RUN_NORMAL, "skip", false},
      {"always update, scheduled run: older skipped", 4, true, kOlder, true, core::RUN_SCHEDULE_SILENT, "skip", false},
      // The dialog is taken away for the rest.
      {"always update, no dialog: older skipped", 4, true, kOlder, false, core::RUN_NORMAL, "skip", false},
      {"always update, no dialog: newer updates", 4, true, kNewer, false, core::RUN_NORMAL, "update 1", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::EmptyPlayerTables(pool);
    answerer().Clear();
    dialogShownWith.clear();
    core::state().RunMode = c.runMode;
    if (!c.dialog) SetDuplicateDialog({});
    pool.Setup.SetInt(u"DuplicateAction", c.duplicateAction);
    Stored(QStringLiteral("Adams, Ann"), {}, c.storedHasPicks ? 40 : 0);
    // The time is written into the stored row directly, since the record that Stored builds has
    // none.
    pool.Players.PlayersEntryStamp.Set(1, QLatin1String(kOnFile));
    // Only cases that should ask get an answer. If the dialog appeared in any other case, the
    // callback would find the queue empty and fail the test.
    if (c.asked) dialogAnswers = {kAddOrUpdate};
    Entry(QStringLiteral("Adams, Ann"));
    pool.Player.SetText(u"EntryStamp", QLatin1String(c.entry));
    Match();
    EXPECT_EQ(Outcome(), c.outcome);
    EXPECT_EQ(dialogShownWith.size(), c.asked ? 1u : 0u);
    // Said where nobody can answer; a scheduled run logs it.
    const bool skippedUnasked = c.outcome == "skip" && c.entry == kOlder && !c.dialog;
    EXPECT_EQ(answerer().Prompts(), skippedUnasked ? QStringList{said} : QStringList{});
    if (c.runMode != core::RUN_NORMAL) {
      EXPECT_TRUE(core::FromAnsi(testsupport::ReadBytes(core::ScheduleLogPath()))
                      .contains(QStringLiteral("The following message was displayed: ") +
                                QString(said).replace(QStringLiteral("\n\n"), QStringLiteral("  "))));
    }
    core::state().RunMode = core::RUN_NORMAL;
  }
}

// DuplicateAction is still 4 from SetUp, which would update Ann if her password matched. The skip
// therefore comes from the password check, which takes the answer No when nobody is there to give
// one.
TEST_F(IncomingTest, UnattendedRunSkipsAWrongPasswordWithoutLoggingIt) {
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  pool.Setup.SetInt(u"PlayerPasswordField", 1);
  Stored(QStringLiteral("Adams, Ann"), QStringLiteral("Tiger"));
  Entry(QStringLiteral("Adams, Ann"), QStringLiteral("Lion"));
  Match();
  EXPECT_EQ(Outcome(), "skip");
  EXPECT_TRUE(answerer().Boxes().empty());
}

// A new name typed in the dialog restarts the whole check, password included. "tiger" passes for
// Ann, then the name changes to Art in row 2, whose password "Lion" differs. That raises both
// password questions, and the dialog is then shown a second time, now for Art.
TEST_F(IncomingTest, TryAgainWithAnotherNameChecksThatPlayerFromTheStart) {
  pool.Setup.SetInt(u"DuplicateAction", 2);
  pool.Setup.SetInt(u"PlayerPasswordField", 1);
  Stored(QStringLiteral("Adams, Ann"), QStringLiteral("Tiger"));
  Stored(QStringLiteral("Adams, Art"), QStringLiteral("Lion"));
  dialogAnswers = {QStringLiteral("Adams, Art"), kAddOrUpdate};
  Entry(QStringLiteral("Adams, Ann"), QStringLiteral("tiger"));
  answerer().ExpectQuestion(core::IDYES);  // Art's password differs
  answerer().ExpectQuestion(core::IDNO);   // keep Art's password
  Match();
  EXPECT_EQ(Outcome(), "update 2");
  EXPECT_EQ(pool.Player.PlayerID().trimmed(), QStringLiteral("Adams, Art"));
  // Refusing the reset puts the stored password into the incoming record. A later merge therefore
  // writes "Lion" over "Lion" and leaves Art's password as it was.
  EXPECT_EQ(pool.Player.Text(u"PlayerInfo1").trimmed(), QStringLiteral("Lion"));
  EXPECT_EQ(dialogShownWith, (std::vector<QString>{QStringLiteral("Adams, Ann"), QStringLiteral("Adams, Art")}));
  // A new name that matches nobody goes on as an unmatched player.
  dialogAnswers = {QStringLiteral("Brand New")};
  Entry(QStringLiteral("Adams, Ann"), QStringLiteral("Tiger"));
  Match();
  // NoDuplicateAction is still 2, so the unknown name is added at once. The single queued answer
  // is enough, since no second dialog follows.
  EXPECT_EQ(Outcome(), "add");
  EXPECT_EQ(pool.Player.PlayerID().trimmed(), QStringLiteral("Brand New"));
}

// The same merge serves updates and added players, and IncomingUpdate decides which. An update
// must not lose what the entry does not carry, such as season totals, the prior place and survivor
// picks; an added player must not bring any totals along.
TEST_F(IncomingTest, MergeUpdatesKeepStoredDetailsAndTotalsAddsStartFromZero) {
  const int row = Stored(QStringLiteral("Adams, Ann"), QStringLiteral("555-1234"));
  pool::PlayerTable& t = pool.Players;
  t.PlayersInfo2.Set(row, QStringLiteral("555-9999"));
  t.PlayersInfo4.Set(row, QStringLiteral("Y"));
  t.PlayersSeasonPoints[pool::kStandardPoints](row, 3) = 42;
  t.PlayersPriorPlace[row] = 7;
  t.PlayersSurvivorPicks.Set(row, 2, QStringLiteral("DUK"));
  t.PlayersSurvivorMisses[row] = 1;

  // An update: blank and "X" fields keep the stored value; picks are replaced.
  Entry(QStringLiteral("Adams, Ann"), QStringLiteral("555-0000"), 12);
  pool.Player.SetText(u"PlayerInfo4", QStringLiteral("X"));
  pool.Player.SetText(u"PlayerInfo5", QStringLiteral("N"));
  pool.Player.SetInt(u"Confidence7", 9);
  // No match is run here. The flag and the current row, which a caller takes from the match, are
  // set by hand, and both have to be right before the merge.
  in.IncomingUpdate = QStringLiteral("Y");
  pool.CurrentPlayer = row;
  MergeIncomingPlayer(pool, in);
  EXPECT_EQ(t.PlayersInfo1[row].trimmed(), QStringLiteral("555-0000"));
  EXPECT_EQ(t.PlayersInfo2[row].trimmed(), QStringLiteral("555-9999"));
  EXPECT_EQ(t.PlayersInfo4[row], QStringLiteral("Y"));
  EXPECT_EQ(t.PlayersInfo5[row], QStringLiteral("N"));
  EXPECT_EQ(t.PlayersPicks(row, 12), 1);
  EXPECT_EQ(t.PlayersConfidence(row, 7), 9);
  EXPECT_EQ(t.PlayersSeasonPoints[pool::kStandardPoints](row, 3), 42);
  EXPECT_EQ(t.PlayersPriorPlace[row], 7);
  EXPECT_EQ(t.PlayersSurvivorPicks.Get(row, 2), QStringLiteral("DUK"));
  EXPECT_EQ(t.PlayersSurvivorMisses[row], 1);

  // An added player: stored as it came, blanks included, from zero, not eliminated.
  Entry(QStringLiteral("Baker, Bob"), QStringLiteral("555-2222"));
  pool.Player.SetInt(u"SurvivorOutAt", 4);
  // The entry claims totals of its own, 5 correct in column 3, and an elimination at 4. Neither
  // may reach the stored row of a new player.
  pool.Player.SetInt(u"SeasonCorrect", 5, 3);
  in.IncomingUpdate = QStringLiteral("N");
  ASSERT_TRUE(pool::AddPlayerRow(pool));
  // A nonzero value is planted after the row was added, so the zero expected below can only come
  // from the merge itself and not from a freshly cleared row.
  t.PlayersSeasonCorrect(pool.CurrentPlayer, 3) = 99;  // whatever the row held
  MergeIncomingPlayer(pool, in);
  const int added = pool.CurrentPlayer;
  EXPECT_EQ(t.PlayersID[added].trimmed(), QStringLiteral("Baker, Bob"));
  EXPECT_EQ(t.PlayersInfo2[added].trimmed(), QString());
  // 100 is the value for a player who is not eliminated. It replaces the 4 that came with the
  // entry.
  EXPECT_EQ(t.PlayersSurvivorOutAt[added], 100);
  EXPECT_EQ(t.PlayersSeasonCorrect(added, 3), 0);
  EXPECT_EQ(t.PlayersSeasonPoints[pool::kSeedPoints](added, 99), 0);
}

// Every value is built from the player's number, so a table that was left out of the move, or
// moved by a different distance, shows up as a mismatch. The scores live in pool.PlayerScores,
// apart from the player rows, and have to move together with them.
TEST_F(IncomingTest, DeletingRowThreeOfFiveMovesTheLaterPlayersAndTheirScoresUp) {
  for (int i = 1; i <= 5; ++i) {
    const int row = Stored(QStringLiteral("Player %1").arg(i));
    pool.Players.PlayersConfidence(row, 32) = static_cast<qint16>(10 * i);
    pool.Players.PlayersSurvivorPicks.Set(row, 99, QStringLiteral("T%1").arg(i));
    pool.Players.PlayersSeasonCorrect(row, 1) = i;
    pool.PlayerScores.TotalPoints[row] = 100 * i;
    pool.PlayerScores.WonLost.Set(row, QStringLiteral("%1-0").arg(i));
    pool.Players.PlayerSelected[row] = i % 2;
  }
  // Players 1, 3 and 5 are selected, as their numbers are odd. Deleting player 3 has to take one
  // off this count, leaving 2.
  pool.SelectedPlayerCount = 3;
  DeletePlayer(3, pool);
  EXPECT_EQ(pool.SelectedPlayerCount, 2);
  ASSERT_EQ(pool.PlayerCount, 4);
  // Four players need five rows, because row 0 is not used for a player.
  EXPECT_EQ(pool.Players.Rows(), 5);
  // The index is the new row and the value the old player number: old rows 4 and 5 become 3 and 4.
  // The leading 0 fills the unused row 0.
  const int expected[] = {0, 1, 2, 4, 5};
  for (int row = 1; row <= 4; ++row) {
    SCOPED_TRACE(row);
    const int i = expected[row];
    EXPECT_EQ(pool.Players.PlayersID[row].trimmed(), QStringLiteral("Player %1").arg(i));
    EXPECT_EQ(pool.Players.PlayersConfidence(row, 32), 10 * i);
    EXPECT_EQ(pool.Players.PlayersSurvivorPicks.Get(row, 99).trimmed(), QStringLiteral("T%1").arg(i));
    EXPECT_EQ(pool.Players.PlayersSeasonCorrect(row, 1), i);
    EXPECT_EQ(pool.PlayerScores.TotalPoints[row], 100 * i);
    EXPECT_EQ(pool.PlayerScores.WonLost[row].trimmed(), QStringLiteral("%1-0").arg(i));
    EXPECT_EQ(pool.Players.PlayerSelected[row], i % 2);
  }
  DeletePlayer(4, pool);  // the last row
  EXPECT_EQ(pool.PlayerCount, 3);
  // A row past the last player is ignored, so the count stays at 3 and nothing is moved.
  DeletePlayer(9, pool);  // no such row
  EXPECT_EQ(pool.PlayerCount, 3);
}

// A pool file image of n players named "Player <i>", and a few bytes of a torn last record.
QByteArray ImportFile(int n, int torn = 0) {
  // The first 45,000 bytes belong to the three records ahead of the players. Zeros are enough
  // here, since the tests that use this image look only at the player records behind them.
  QByteArray file(45000, '\0');
  file.reserve(45000 + 3000 * n + torn);
  pool::PlayerRecord rec;
  for (int i = 1; i <= n; ++i) {
    rec.SetText(u"PlayerID", QStringLiteral("Player %1").arg(i));
    file += rec.Image();
  }
  file += QByteArray(torn, 'x');
  return file;
}

// A file whose reads fail.
class UnreadableFile : public QIODevice {
 public:
  // The device opens itself, because QIODevice refuses to read from a device that is not open. The
  // size is given by the test, so a reader expects player data and only finds out on reading that
  // there is none.
  explicit UnreadableFile(qint64 size) : size_(size) { open(QIODevice::ReadOnly); }
  bool isSequential() const override { return false; }
  qint64 size() const override { return size_; }

 protected:
  // -1 is how a QIODevice reports a failed read, where 0 would only mean no data at the moment.
  // The error text set here has to come back in the message shown to the user.
  qint64 readData(char*, qint64) override {
    setErrorString(QStringLiteral("Disk not ready"));
    return -1;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  qint64 size_;
};

// The listing counts whole player records and raises the PlayerMax setting when the file has more
// players than it allows: 1,500 players with a setting of 1000 give 2000. Where there is no need,
// the setting is left as it was, even if empty.
TEST_F(IncomingTest, ImportListingGrowsTheCapacityAndStartsOver) {
  const struct {
    const char* name;
    int players, torn;
    const char* playerMax;
    int count;
    const char* playerMaxAfter;
  } kCases[] = {
      {"no players", 0, 0, "", 0, ""},
      {"a torn record is not a player", 3, 1200, "", 3, ""},
      {"1500 players with a capacity of 1000", 1500, 0, "1000", 1500, "2000"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    core::AppSettings().SetValue(QStringLiteral("PlayerMax"), QLatin1String(c.playerMax));
    QByteArray bytes = ImportFile(c.players, c.torn);
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    in = Incoming{};
    ReadImportFilePlayers(file, pool, in);
    EXPECT_EQ(in.ImportCount, c.count);
    EXPECT_EQ(core::AppSettings().Value(QStringLiteral("PlayerMax")), QLatin1String(c.playerMaxAfter));
    // One element more than there are players, because the names are numbered from 1 and element 0
    // stays unused.
    ASSERT_EQ(in.ImportPlayerNames.size(), static_cast<size_t>(c.count + 1));
    for (int i : {1, c.count}) {
      // With no players the two values tried are 1 and 0, and neither is a player. Without this
      // test element 1 would be read past the end of the list.
      if (i < 1 || i > c.count) continue;
      EXPECT_EQ(in.ImportPlayerNames[static_cast<size_t>(i)].trimmed(), QStringLiteral("Player %1").arg(i));
      // Positions count bytes from 1. The first player is at 45001 and, with 3,000 bytes to a
      // record, the third at 51001.
      EXPECT_EQ(in.ImportPlayerPositions[static_cast<size_t>(i)], 45001 + 3000 * (i - 1));
    }
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
  }
}

TEST_F(IncomingTest, ImportListingEndsAtThePlayerLimit) {
  core::AppSettings().SetValue(QStringLiteral("PlayerMax"), QStringLiteral("9999"));
  // One player more than the limit of 9,999, so exactly the last one is dropped and the note has
  // to appear.
  QByteArray bytes = ImportFile(10000);
  QBuffer file(&bytes);
  file.open(QIODevice::ReadOnly);
  // The data comes from the buffer; this path is used only to name the file in the message.
  in.ImportFilePath = QStringLiteral("/pools/big.bk");
  ReadImportFilePlayers(file, pool, in);
  EXPECT_EQ(in.ImportCount, 9999);
  EXPECT_EQ(in.ImportPlayerNames[9999].trimmed(), QStringLiteral("Player 9999"));
  EXPECT_TRUE(answerer().Showed(QStringLiteral("Only the first 9,999 players of /pools/big.bk are listed.")));
}

TEST_F(IncomingTest, ImportListingReportsAReadFailure) {
  // The size promises one whole player, so the listing has to attempt a read. A size of 45,000
  // would mean no players, and the failure would never show.
  UnreadableFile file(45000 + 3000);
  in.ImportFilePath = QStringLiteral("/pools/other.bk");
  ReadImportFilePlayers(file, pool, in);
  EXPECT_EQ(core::state().StepFailed, QStringLiteral("Y"));
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            QStringLiteral("Error trying to read player data from /pools/other.bk.\n\nError: 57/Disk not ready"));
}

}  // namespace
