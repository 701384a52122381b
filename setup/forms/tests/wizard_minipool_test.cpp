// The wizard in mini mode: what its pages show for 2nd Chance, Repick and next-period pools,
// and the mini pool file its Finish writes while the open pool stays as it was.
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>

#include "core/schedule.h"
#include "core/settings.h"
#include "core/shell.h"
#include "platform/shell.h"
#include "pool/poolio.h"
#include "poolops/lifecycle.h"
#include "setup/applytemplate.h"
#include "bracket/wording.h"
#include "setup/forms/tests/wizardfixture.h"
#include "setup/minipool.h"
#include "tests/support/poolhash.h"

namespace wizardtest {
namespace {

// Most tests here follow one path: decide some games, open the wizard in mode "M", finish it, then
// compare the open pool with the file written. OpenWritten replaces the open pool, so values of
// the original that are needed later must be copied before it is called; afterwards P() and S()
// refer to the mini pool.
class WizardMiniPoolTest : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    // The proposed mini pool file is built from this path: office.bk becomes office_32.bk when 32
    // teams are left.
    P().PoolFilePath = dir.path() + "/office.bk";
    S().SetText(u"Tourney_Name", "Office");
    core::AppSettings().SetValue("Launch MiniPool", "N");
  }

  // The open pool becomes a pool of template id, as the tournament type window sets it.
  void UseTemplate(int id) {
    // The order matters: the type is set before the template is loaded, and the loaded record
    // supplies the pool kind. The kind is set before the template's settings and scoring defaults
    // are applied.
    S().SetInt(u"TemplateType", id);
    setup::LoadPoolTemplate(P());
    const setup::TemplateRecord& t = setup::templateRecord();
    setup::TemplatePoolKind kind{t.BracketSize, t.TeamsPlaying, t.PoolFormat, t.SeasonTimes, t.SeasonLabel};
    setup::SetPoolKind(P(), kind);
    setup::ApplyTemplateSettings(P());
    setup::ApplyTemplateScoringDefaults(P());
  }
  // Adds a copy of template line `from` under id `to` (its name too) to the template file.
  void CopyTemplateLine(int from, int to, const QString& name) {
    const QString path = core::AppFilePath(core::FILE_TEMPLATES);
    QByteArray bytes = testsupport::ReadBytes(path);
    // split() returns its own list, so appending to bytes inside the loop does not disturb the
    // lines being walked.
    for (const QByteArray& line : bytes.split('\n')) {
      if (!line.startsWith(QByteArray::number(from) + ';')) continue;
      QList<QByteArray> fields = line.split(';');
      fields[0] = QByteArray::number(to);
      fields[1] = name.toLatin1();
      // The copy goes at the end of the file, so it begins on a line of its own only if the file
      // already ends with a newline.
      bytes += fields.join(';') + '\n';
      break;
    }
    testsupport::WriteBytes(path, bytes);
  }
  // Takes template line id out of the template file.
  void RemoveTemplateLine(int id) {
    const QString path = core::AppFilePath(core::FILE_TEMPLATES);
    QList<QByteArray> kept;
    // Splitting and joining with the same character keeps the rest of the file as it was,
    // including a newline at the end, which comes through as an empty last piece.
    for (const QByteArray& line : testsupport::ReadBytes(path).split('\n')) {
      if (!line.startsWith(QByteArray::number(id) + ';')) kept << line;
    }
    testsupport::WriteBytes(path, kept.join('\n'));
  }
  // The head-to-head period's games all decided.
  void PlayPeriod() {
    // The games of one period are numbered in a row from the first game of this bracket size, and
    // there are half as many games as teams playing: 32 teams give 16 games.
    const int first = bracket::FirstGameOfSize(S().Int(u"NumberOfTeams"));
    for (int game = first; game < first + S().Int(u"NumberOfTeamsPlaying") / 2; ++game) {
      // The first of the two positions wins each game, so the results are the same on every run.
      P().Pairings.SetWinner(game, bracket::PositionsCovered(game).first);
    }
  }
  // Finish on page 6; the result of the click.
  bool Finish() {
    // The box is cleared after reaching page 6 and not earlier, because arriving on that page sets
    // it afresh from the stored setting. With it cleared, a successful Finish reports "NOLAUNCH".
    NextTo(6);
    WCheck("DisplayNext")->setChecked(false);
    return wizard->BUT_Next_Click();
  }
  // Opens the written file as the open pool.
  void OpenWritten(const QString& path) {
    poolops::OpenPool(path);
    // A failed ASSERT in a helper leaves the helper, not the calling test; the caller's next
    // expectations still run.
    ASSERT_EQ(core::state().StepFailed, "N");
  }
};

// One decided round leaves 32 of 64 teams, and that number appears in the pool label, the link
// name and the proposed file name. The last argument of OpenWizard is the number of rounds left
// out, so it matches PlayRounds.
TEST_F(WizardMiniPoolTest, SecondChancePageZeroAfterTheFirstRound) {
  PlayRounds(1);
  OpenWizard("M", false, 1);
  EXPECT_EQ(wizard->windowTitle(), "Create 2nd Chance Pool");
  EXPECT_EQ(wizard->MiniPoolKind(), "2nd Chance");
  EXPECT_TRUE(Shown("RepickFrame"));
  EXPECT_EQ(testsupport::ControlAs<QGroupBox>(wizard.get(), "RepickFrame")->title(), "2nd Chance Pool Settings");
  EXPECT_EQ(WLabel("LAB_MiniPoolTeams")->text(), "32 Team Pool");
  EXPECT_EQ(WBox("TXT_MiniPoolFile")->text(), dir.path() + "/office_32.bk");
  EXPECT_EQ(WBox("txtLinkPoolName")->text(), "32 Team Pool");
  EXPECT_EQ(WLabel("LAB_MiniPoolType")->text(), "Men's College Basketball Championship");
  EXPECT_EQ(WCheck("DisplayNext")->text(), "Launch the 2nd Chance Pool when done");
  EXPECT_FALSE(Shown("LAB_EntryStyle"));
  EXPECT_FALSE(Shown("BUT_Scenarios"));
  EXPECT_FALSE(Shown("CB_LinkPools"));  // the pool has no web address
  EXPECT_FALSE(WW("TXT_Region1")->isEnabled());
  // Rows 1..5 stand for rounds 2..6, the champion in row 6.
  EXPECT_EQ(WBox("TXT_Round1")->text(), S().Text(u"Round2_Name").trimmed());
  EXPECT_EQ(WLabel("LAB_R6_Name")->text(), "Champion:");
  // Three fixed entries plus one for each remaining round: 32 teams have five rounds, which makes
  // 8.
  EXPECT_EQ(WList("TieBreak1")->count(), 8);
  // Opening the wizard on a 32-team pool must not shrink the pool that is open.
  EXPECT_EQ(S().Int(u"NumberOfTeams"), 64);
}

// An untitled pool has no file name to build on, so the proposal is the documents folder with the
// pool kind and "pool.bk" joined directly. The number of teams is not part of it.
TEST_F(WizardMiniPoolTest, UntitledPoolProposesTheDocumentsFolder) {
  P().PoolFilePath = pool::kUntitledName;
  core::state().MyDocumentsFolder = dir.path() + "/docs";
  OpenWizard("M", false, 1);
  EXPECT_EQ(WBox("TXT_MiniPoolFile")->text(), dir.path() + "/docs/2nd Chancepool.bk");
}

// Keeping the open pool's name brings up a message, but Next still turns the page.
TEST_F(WizardMiniPoolTest, SecondChanceNameWarnsButAdvances) {
  PlayRounds(1);
  OpenWizard("M", false, 1);
  ASSERT_EQ(WBox("TourneyName")->text(), "Office");
  EXPECT_TRUE(wizard->BUT_Next_Click());
  EXPECT_TRUE(answerer().Showed("You should use a different name than your current pool to avoid confusion."));
}

// Checks both sides of a Finish: the open pool, its path and the loaded template are as before,
// and the written file is a 16-team pool of its own that drops the database link, the deadlines
// and the players.
TEST_F(WizardMiniPoolTest, SecondChanceAfterTwoRoundsWritesASixteenTeamPool) {
  PlayRounds(2);
  // These five values are set so that their absence from the written pool means something; with
  // the defaults the checks at the end could pass by themselves.
  S().SetText(u"DatabaseConnector", "Y");
  S().SetInt(u"DBPoolID", 7);
  S().SetText(u"WebDeployDeadline", "Y");
  S().SetText(u"EntryDeadline", "Y");
  S().SetText(u"EntryDeadlineDate", "03/15/2013");
  // Copied now because S() will refer to the mini pool once the written file has been opened.
  const QString folder = S().Text(u"ReportDefaultDir").trimmed();
  const QByteArray before = testsupport::PoolHash(P());
  const QString path = P().PoolFilePath;
  OpenWizard("M", false, 2);
  WBox("TourneyName")->setText("Second Chance");
  ASSERT_TRUE(Finish());
  EXPECT_EQ(wizard->MiniPoolLaunchPath(), "NOLAUNCH");
  EXPECT_EQ(core::AppSettings().Value("Launch MiniPool"), "N");
  // The hash is taken before the wizard opens and again after Finish, so a change left behind by
  // either one would show here.
  EXPECT_EQ(testsupport::PoolHash(P()), before);
  EXPECT_EQ(P().PoolFilePath, path);
  // The template record is shared state. The mini pool is written with template 3, yet the record
  // for template 1 must be in place again afterwards.
  EXPECT_EQ(setup::templateRecord().TemplateID, 1);

  const QString written = dir.path() + "/office_16.bk";
  EXPECT_EQ(QFileInfo(written).size(), 45000);
  // Read before OpenWritten, as the names are compared across the two pools.
  const QStringList names = {S().Text(u"Round1_Name"), S().Text(u"Round2_Name"), S().Text(u"Round3_Name"),
                             S().Text(u"Round4_Name"), S().Text(u"Round5_Name"), S().Text(u"Round6_Name"),
                             S().Text(u"Champion_Name")};
  OpenWritten(written);
  EXPECT_EQ(S().Int(u"TemplateType"), 3);
  EXPECT_EQ(S().Int(u"NumberOfTeams"), 16);
  EXPECT_EQ(S().Int(u"NumberOfTeamsPlaying"), 16);
  EXPECT_EQ(S().Int(u"InitialNumberOfTeams"), 16);
  EXPECT_EQ(S().Text(u"Tourney_Name").trimmed(), "Second Chance");
  EXPECT_TRUE(S().Text(u"Round1_Name").trimmed().isEmpty());
  EXPECT_TRUE(S().Text(u"Round2_Name").trimmed().isEmpty());
  // Rounds keep their slots and are not moved down: with two rounds left out, slots 1 and 2 are
  // blank, and slot 3 still holds the old third name, names[2].
  for (int r = 3; r <= 6; ++r) EXPECT_EQ(S().Text(QStringLiteral("Round%1_Name").arg(r)), names[r - 1]);
  EXPECT_EQ(S().Text(u"Champion_Name"), names[6]);
  // The report folders get the team count as a subfolder, which keeps the mini pool's reports
  // apart from those of the main pool.
  EXPECT_EQ(S().Text(u"ReportDefaultDir").trimmed(), folder + "/16");
  EXPECT_TRUE(S().Text(u"ReportWebDefaultDir").trimmed().endsWith("/16"));
  EXPECT_EQ(S().Int(u"DBPoolID"), 0);
  EXPECT_EQ(S().Text(u"WebDeployDeadline"), "N");
  EXPECT_EQ(S().Text(u"EntryDeadline"), "N");
  EXPECT_TRUE(S().Text(u"EntryDeadlineDate").trimmed().isEmpty());
  EXPECT_EQ(P().PlayerCount, 0);
}

// The target folder does not exist, so the save fails. Finish must then return false, stay on page
// 6 without a launch path, and put the open pool and its path back.
TEST_F(WizardMiniPoolTest, FailedSaveLeavesTheOpenPoolAndTheWizardOnItsLastPage) {
  PlayRounds(2);
  const QByteArray before = testsupport::PoolHash(P());
  OpenWizard("M", false, 2);
  WBox("TXT_MiniPoolFile")->setText(dir.path() + "/missing/folder/mini.bk");
  EXPECT_FALSE(Finish());
  EXPECT_EQ(wizard->WizardStep(), 6);
  EXPECT_TRUE(wizard->isVisible());
  EXPECT_TRUE(wizard->MiniPoolLaunchPath().isEmpty());
  EXPECT_EQ(testsupport::PoolHash(P()), before);
  EXPECT_EQ(P().PoolFilePath, dir.path() + "/office.bk");
}

TEST_F(WizardMiniPoolTest, ReadOnlyTargetIsRefusedBeforeAnyChange) {
  PlayRounds(2);
  const QString target = dir.path() + "/locked.bk";
  testsupport::WriteBytes(target, "old");
  // The attribute is set after the contents are written, since a read-only file could not be
  // filled any more.
  ASSERT_TRUE(core::ChangeFileAttributes(target, platform::FILE_ATTRIBUTE_READONLY));
  const QByteArray before = testsupport::PoolHash(P());
  OpenWizard("M", false, 2);
  WBox("TXT_MiniPoolFile")->setText(target);
  EXPECT_FALSE(Finish());
  EXPECT_TRUE(answerer().Showed(target + " is marked as read-only, hidden, or system and cannot be saved."));
  EXPECT_EQ(wizard->WizardStep(), 6);
  EXPECT_TRUE(wizard->MiniPoolLaunchPath().isEmpty());
  // The old contents and the unchanged pool hash together show that the refusal comes before the
  // file is touched and leaves nothing behind in the pool.
  EXPECT_EQ(testsupport::ReadBytes(target), "old");
  EXPECT_EQ(testsupport::PoolHash(P()), before);
}

// The same wizard is finished twice. No keeps the old three bytes and the wizard on its last page;
// Yes lets the second attempt replace the file.
TEST_F(WizardMiniPoolTest, ExistingTargetIsReplacedOnlyAfterYes) {
  PlayRounds(2);
  const QString target = dir.path() + "/office_16.bk";
  testsupport::WriteBytes(target, "old");
  OpenWizard("M", false, 2);
  answerer().ExpectQuestion(core::IDNO);
  EXPECT_FALSE(Finish());
  EXPECT_TRUE(answerer().Showed(target + " already exists.  Do you want to replace it?"));
  EXPECT_EQ(testsupport::ReadBytes(target), "old");
  answerer().ExpectQuestion(core::IDYES);
  // Clicks Next directly, because after the refused attempt the wizard is still on page 6 and
  // Finish() would begin by moving to that page.
  EXPECT_TRUE(wizard->BUT_Next_Click());
  EXPECT_EQ(QFileInfo(target).size(), 45000);
}

// Here Finish does change the open pool: after Yes its schedule flag is cleared and it is marked
// as changed.
TEST_F(WizardMiniPoolTest, ScheduledPoolIsTakenOffTheSchedule) {
  PlayRounds(2);
  const QString path = P().PoolFilePath;
  S().SetText(u"ScheduleInclude", "Y");
  // A scheduled pool is recorded in two places, the flag in its own settings and the schedule
  // list. Both are filled here, and both are checked at the end.
  core::UpdateScheduleList("ADD", path);
  OpenWizard("M", false, 2);
  answerer().ExpectQuestion(core::IDYES);
  ASSERT_TRUE(Finish());
  EXPECT_TRUE(answerer().Showed("The pool that you have been working with is scheduled, do you want to remove it from the schedule now?"));
  EXPECT_EQ(S().Text(u"ScheduleInclude"), "N");
  EXPECT_EQ(P().PoolChanged, "Y");
  // Reads the schedule again so that the check below sees what was stored and not a list left in
  // memory.
  core::ReadScheduleFile();
  EXPECT_FALSE(core::schedule().ScheduledPools.contains(path));
}

// Linking works in both directions. The open pool gets the address of the mini pool's index page,
// formed from the web address, the team count and index.html; the mini pool gets the relative link
// "../index.html", which leads one folder up to the main pool.
TEST_F(WizardMiniPoolTest, CarriedPlayersAndTheLinkBackToTheMainPool) {
  PlayRounds(1);
  S().SetText(u"FTPRelatedURL", "https://pools.example/office");
  // The web address and this setting are stored before the wizard opens, because the link box is
  // hidden for a pool without an address.
  S().SetInt(u"WebSiteHome", 1);
  core::AppSettings().SetValue("Carry Over Players", "Y");
  OpenWizard("M", false, 1);
  ASSERT_TRUE(WCheck("CB_CarryOverPlayers")->isChecked());
  ASSERT_TRUE(WCheck("CB_LinkPools")->isChecked());
  WBox("txtLinkPoolName")->setText("Second Chance");
  NextTo(3);
  // With the players carried over, the player ID field on page 3 is locked.
  EXPECT_FALSE(WW("TXT_PlayerID")->isEnabled());
  ASSERT_TRUE(Finish());
  EXPECT_EQ(S().Text(u"LinkedPoolLabel").trimmed(), "Second Chance");
  EXPECT_EQ(S().Text(u"LinkedPoolLink").trimmed(), "https://pools.example/office/32/index.html");
  EXPECT_EQ(core::AppSettings().Value("Carry Over Players"), "Y");
  // From here on S() is the mini pool, so the same two link settings now have to hold the way
  // back.
  OpenWritten(dir.path() + "/office_32.bk");
  EXPECT_EQ(S().Text(u"LinkedPoolLabel").trimmed(), "Main Pool");
  EXPECT_EQ(S().Text(u"LinkedPoolLink").trimmed(), "../index.html");
  EXPECT_EQ(S().Text(u"FTPRelatedURL").trimmed(), "https://pools.example/office/32");
  EXPECT_EQ(S().Int(u"NoDuplicateAction"), 0);
}

// A next-period pool moves on to the following template: 405 stays in the open pool and 406 goes
// into the written one, with the season counter raised by one and the decided games added to the
// total.
TEST_F(WizardMiniPoolTest, NextWeekOfASeasonTemplate) {
  UseTemplate(405);
  ASSERT_EQ(S().BracketOrHeadToHead(), "H");
  PlayPeriod();
  // The counters and the label are taken while the season pool is still open, for comparison with
  // the written pool.
  const int counter = S().Int(u"SeasonCounter");
  const int played = S().Int(u"GamesPlayedSoFar");
  const QString kind = bracket::NextPeriodLabel(S());
  OpenWizard("M", true, setup::BracketRoundOffset(S().Int(u"NumberOfTeams")));
  EXPECT_EQ(wizard->MiniPoolKind(), kind);
  EXPECT_FALSE(Shown("RepickFrame"));
  EXPECT_EQ(WLabel("LAB_TourneyType")->text(), "Pro Gridiron League - Week 6");
  EXPECT_EQ(WLabel("LAB_TourneySize")->text(), "32");
  EXPECT_EQ(WBox("TXT_MiniPoolFile")->text(), dir.path() + "/office_" + bracket::NextPeriodTag(S()) + ".bk");
  // The page shows the next template's name, but the shared record must be back at the open pool's
  // template as soon as the wizard is up.
  EXPECT_EQ(setup::templateRecord().TemplateID, 405);
  ASSERT_TRUE(Finish());
  EXPECT_EQ(S().Int(u"TemplateType"), 405);
  // Finish() clears the launch box, so the path is normally rebuilt here from the period label
  // with its blanks removed; if a launch path is reported, it is used directly.
  OpenWritten(wizard->MiniPoolLaunchPath() == "NOLAUNCH" ? dir.path() + "/office_" + kind.simplified().remove(' ') + ".bk"
                                                          : wizard->MiniPoolLaunchPath());
  EXPECT_EQ(S().Int(u"TemplateType"), 406);
  EXPECT_EQ(S().Int(u"SeasonCounter"), counter + 1);
  // All 16 games of the period, two teams each from the 32 playing, are added to the games played
  // before.
  EXPECT_EQ(S().Int(u"GamesPlayedSoFar"), played + 16);
}

// Without a line for template 406 the wizard still works, but the written pool gets the type 1000.
// The first run is cancelled to show that the failed lookup leaves type and record at 405; the
// second one is finished.
TEST_F(WizardMiniPoolTest, MissingNextTemplateMakesACustomMiniPool) {
  UseTemplate(405);
  // Removed after UseTemplate, which has already loaded 405; what fails later is the lookup of the
  // next template.
  RemoveTemplateLine(406);
  PlayPeriod();
  const int k = setup::BracketRoundOffset(S().Int(u"NumberOfTeams"));
  {
    OpenWizard("M", true, k);
    EXPECT_EQ(answerer().Boxes().size(), 1u);  // the loader's message
    testsupport::Click(wizard.get(), "BUT_Cancel");
    EXPECT_EQ(S().Int(u"TemplateType"), 405);
    EXPECT_EQ(setup::templateRecord().TemplateID, 405);
  }
  // Drops the message of the cancelled run, so the second run starts with an empty record of
  // boxes.
  answerer().Clear();
  OpenWizard("M", true, k);
  WBox("TXT_MiniPoolFile")->setText(dir.path() + "/next.bk");
  ASSERT_TRUE(Finish());
  EXPECT_EQ(S().Int(u"TemplateType"), 405);
  OpenWritten(dir.path() + "/next.bk");
  EXPECT_EQ(S().Int(u"TemplateType"), 1000);
}

TEST_F(WizardMiniPoolTest, TemplateOutsideTheFamiliesWarnsOnce) {
  // The line must be in the template file before UseTemplate, which loads the record from there.
  CopyTemplateLine(1, 120, "Spring Invitational");
  UseTemplate(120);
  PlayRounds(1);
  OpenWizard("M", false, 1);
  const QString message = setup::CustomTournamentMessage("2nd Chance");
  // Counts the exact text instead of asking whether it was shown, so a second showing while the
  // wizard opens would fail the test.
  EXPECT_EQ(answerer().Prompts().count(message), 1);
  EXPECT_TRUE(message.contains("Rivuri Dev Oderav"));
  EXPECT_EQ(WLabel("LAB_MiniPoolType")->text(), "Custom Tournament");
}

// Two copied lines with neighbouring numbers form a season of their own. The next template is the
// one numbered one higher, so a pool of template 420 shows the name given to 421.
TEST_F(WizardMiniPoolTest, NextPeriodShowsTheNextTemplate) {
  CopyTemplateLine(405, 420, "Spring League - Week 1");
  CopyTemplateLine(406, 421, "Spring League - Week 2");
  UseTemplate(420);
  PlayPeriod();
  OpenWizard("M", true, setup::BracketRoundOffset(S().Int(u"NumberOfTeams")));
  EXPECT_EQ(WLabel("LAB_TourneyType")->text(), "Spring League - Week 2");
  EXPECT_FALSE(Shown("RepickFrame"));
  EXPECT_FALSE(answerer().Showed("Custom Tournament"));
  EXPECT_TRUE(WBox("TXT_MiniPoolFile")->text().endsWith("_" + bracket::NextPeriodTag(S()) + ".bk"));
}

TEST_F(WizardMiniPoolTest, Screenshots) {
  PlayRounds(1);
  OpenWizard("M", false, 1);
  wizard->resize(wizard->sizeHint());
  testsupport::Screenshot(wizard.get(), "wizard_2ndchance_page0");
  NextTo(6);
  testsupport::Screenshot(wizard.get(), "wizard_2ndchance_page6");
  // The first wizard is destroyed before the pool below it is turned into a season pool; the
  // second one is then built from the new state.
  wizard.reset();
  UseTemplate(405);
  PlayPeriod();
  OpenWizard("M", true, 1);
  wizard->resize(wizard->sizeHint());
  testsupport::Screenshot(wizard.get(), "wizard_nextperiod_page0");
  NextTo(6);
  testsupport::Screenshot(wizard.get(), "wizard_nextperiod_page6");
}

}  // namespace
}  // namespace wizardtest
