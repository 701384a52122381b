// The set-up wizard's pages, their checks and the turning of pages, and what Initialize
// shows for each bracket size; Finish of a new pool.
#include "core/settings.h"
#include "setup/forms/tests/wizardfixture.h"
#include "setup/applytemplate.h"
#include "setup/scoring.h"
#include "setup/pooltype.h"
#include <QMap>

namespace wizardtest {
namespace {

// Walks forward to the last page and one step back, and checks what follows the page number: the
// step list, the marker's position, the help topic and the button texts.
TEST_F(WizardTest, PagesTurnWithTheStepListAndTheButtons) {
  // Differs from the 2013 typed below, so the last check can tell a stored year from a typed one.
  S().SetText(u"Year_Of_Tourney", "2012");
  OpenWizard();
  EXPECT_EQ(wizard->windowTitle(), "Setup Wizard");
  // The marker starts at 50 and moves 350 for each page: 400 on page 1 and 2150 on page 6. The
  // help topic runs alongside it, 84 plus the page number.
  EXPECT_EQ(wizard->StepperTop(), 50);
  EXPECT_FALSE(WW("BUT_Back")->isEnabled());
  EXPECT_EQ(core::HelpContextId(), 84);

  WBox("Game_Year")->setText("YYYY");
  // A year that is not a number keeps the wizard on page 0, and Next reports false.
  EXPECT_FALSE(wizard->BUT_Next_Click());
  EXPECT_EQ(wizard->WizardStep(), 0);
  EXPECT_TRUE(answerer().Showed("The current year is invalid."));
  WBox("Game_Year")->setText("2013");
  ASSERT_TRUE(wizard->BUT_Next_Click());
  EXPECT_EQ(wizard->WizardStep(), 1);
  // A step is struck out once its page has been passed. Pages count from 0 and steps from 1, so on
  // page 1 the label Step1 is struck out and Step2 is the current one.
  EXPECT_TRUE(WLabel("Step1")->font().strikeOut());
  EXPECT_FALSE(WLabel("Step2")->font().strikeOut());
  EXPECT_EQ(wizard->StepperTop(), 400);
  EXPECT_EQ(core::HelpContextId(), 85);
  EXPECT_TRUE(WW("BUT_Back")->isEnabled());
  EXPECT_TRUE(Shown("Frame1"));

  NextTo(6);
  EXPECT_EQ(testsupport::ControlAs<QPushButton>(wizard.get(), "BUT_Next")->text(), "Finish");
  EXPECT_EQ(wizard->StepperTop(), 50 + 6 * 350);
  EXPECT_EQ(core::HelpContextId(), 90);
  ASSERT_TRUE(wizard->BUT_Back_Click());
  EXPECT_EQ(testsupport::ControlAs<QPushButton>(wizard.get(), "BUT_Next")->text(), "Next >");
  // Going back takes the strike off again: page 5 is the page of Step6, so Step5 is the last one
  // struck out.
  EXPECT_FALSE(WLabel("Step6")->font().strikeOut());
  EXPECT_TRUE(WLabel("Step5")->font().strikeOut());
  EXPECT_EQ(core::HelpContextId(), 89);
  // Nothing is written before Finish.
  EXPECT_NE(S().Text(u"Year_Of_Tourney").trimmed(), "2013");
}

TEST_F(WizardTest, BackFromPagesWithoutChecksAlwaysWorks) {
  OpenWizard();
  // Reaches the last page with valid values first, because the ones cleared below would stop Next
  // on the way.
  NextTo(6);
  // Values that would stop Next on pages 3 and 5 do not stop Back.
  WBox("TXT_TieBreakerLabel")->clear();
  WBox("TXT_PlayerID")->clear();
  // The loop ends with the click on page 2, which lands on page 1. Page 1 is left out because its
  // seed multipliers are checked on Back as well.
  for (int page = 6; page >= 2; --page) {
    // Page 4 does have a check on Back, for the scoring kind; it passes here because the scoring
    // boxes were not touched.
    if (page == 4) {
      ASSERT_TRUE(wizard->BUT_Back_Click());
      continue;
    }
    SCOPED_TRACE(page);
    ASSERT_EQ(wizard->WizardStep(), page);
    EXPECT_TRUE(wizard->BUT_Back_Click());
  }
  EXPECT_TRUE(answerer().Boxes().empty());
}

// Page 1 checks its multipliers in both directions, so a bad value holds the user there until it
// is corrected.
TEST_F(WizardTest, SeedMultipliersStopNextAndBackOnPageOne) {
  OpenWizard();
  NextTo(2);
  ASSERT_TRUE(wizard->BUT_Back_Click());
  WBox("Round3_SeedPlier")->setText("abc");
  EXPECT_FALSE(wizard->BUT_Next_Click());
  EXPECT_FALSE(wizard->BUT_Back_Click());
  EXPECT_EQ(wizard->WizardStep(), 1);
  // One message for each of the two refused clicks, Next and Back.
  EXPECT_EQ(answerer().Prompts().count("Seed multiplier must be numeric."), 2);
  WBox("Round3_SeedPlier")->setText("3");
  EXPECT_TRUE(wizard->BUT_Next_Click());
}

// With 16 teams only four rounds remain, so the multiplier of row 5 is hidden. It holds "0", which
// passes the numeric check; an empty or leftover text there could stop the user on a field that
// cannot be seen.
TEST_F(WizardTest, HiddenRowsOfASmallBracketPass) {
  S().SetNumberOfTeams(16);
  S().SetInt(u"NumberOfTeamsPlaying", 16);
  OpenWizard();
  EXPECT_FALSE(Shown("Round5_SeedPlier"));
  EXPECT_EQ(WBox("Round5_SeedPlier")->text(), "0");
  NextTo(6);
}

// A scoring kind counts only if its box is both checked and enabled. Confidence scoring is checked
// but disabled here, so with the other three cleared the page refuses Next and Back alike.
TEST_F(WizardTest, ScoringPageNeedsAnEnabledScoringKind) {
  S().SetText(u"ConfidenceScoring", "Y");
  OpenWizard();
  NextTo(4);
  // The next steps depend on this: if the box were enabled, it would satisfy the check on its own.
  ASSERT_FALSE(WCheck("ConfidenceScoring")->isEnabled());
  EXPECT_TRUE(WCheck("ConfidenceScoring")->isChecked());
  for (const char* kind : {"StandardScoring", "SeedScoring", "UnderdogScoring"}) WCheck(kind)->setChecked(false);
  EXPECT_FALSE(wizard->BUT_Next_Click());
  EXPECT_FALSE(wizard->BUT_Back_Click());
  EXPECT_EQ(answerer().Prompts().count("A scoring type must be selected."), 2);
  WCheck("SeedScoring")->setChecked(true);
  EXPECT_TRUE(wizard->BUT_Next_Click());
}

TEST_F(WizardTest, TieBreakerPageChecksTheGameLabel) {
  OpenWizard();
  NextTo(5);
  // Breakers off: the label is still required.
  WCheck("BreakTies")->click();
  ASSERT_FALSE(WCheck("BreakTies")->isChecked());
  // Blanks alone count as no label.
  WBox("TXT_TieBreakerLabel")->setText("  ");
  EXPECT_FALSE(wizard->BUT_Next_Click());
  EXPECT_TRUE(answerer().Showed("You must enter a tie breaker game label."));
  // The template's placeholder with the total points breaker.
  WCheck("BreakTies")->click();
  ASSERT_TRUE(WCheck("BreakTies")->isChecked());
  WBox("TXT_TieBreakerLabel")->setText("??");
  // Entry 1 is the total points breaker, the choice that needs a real game behind the label.
  WList("TieBreak1")->setCurrentIndex(1);
  EXPECT_FALSE(wizard->BUT_Next_Click());
  EXPECT_TRUE(answerer().Showed("You must choose a game to be used as the tie breaker."));
  EXPECT_EQ(wizard->WizardStep(), 5);
  WBox("TXT_TieBreakerLabel")->setText("Final Game");
  EXPECT_TRUE(wizard->BUT_Next_Click());
}

TEST_F(WizardTest, HiddenThirdBreakerCountsForTheGameLabel) {
  S().SetText(u"BracketOrHeadToHead", "H");
  OpenWizard();
  NextTo(5);
  ASSERT_FALSE(Shown("TieBreak3"));
  WList("TieBreak3")->setCurrentIndex(1);
  WBox("TXT_TieBreakerLabel")->setText("??");
  EXPECT_FALSE(wizard->BUT_Next_Click());
  EXPECT_TRUE(answerer().Showed("You must choose a game to be used as the tie breaker."));
}

// The breaker entries carry the round names, so a rename on page 1 has to rebuild all three lists.
// The chosen positions must survive that, since refilling a combo box would otherwise lose them.
TEST_F(WizardTest, RenamedRoundRenamesItsBreakerAndKeepsThePositions) {
  OpenWizard();
  NextTo(5);
  WList("TieBreak2")->setCurrentIndex(5);
  ASSERT_EQ(WList("TieBreak2")->currentText().trimmed(), "Most Teams in Quarterfinals");
  const int first = WList("TieBreak1")->currentIndex();
  while (wizard->WizardStep() > 1) ASSERT_TRUE(wizard->BUT_Back_Click());
  // The fourth round belongs to entry 5: two entries and the champion's come first, then the
  // rounds would be counted from the end of the bracket.
  WBox("TXT_Round4")->setText("Elite Eight");
  NextTo(5);
  EXPECT_EQ(WList("TieBreak2")->currentIndex(), 5);
  EXPECT_EQ(WList("TieBreak2")->currentText().trimmed(), "Most Teams in Elite Eight");
  EXPECT_EQ(WList("TieBreak1")->currentIndex(), first);
  EXPECT_EQ(WList("TieBreak3")->itemText(5).trimmed(), "Most Teams in Elite Eight");
}

// One bracket size with the layout expected for it. The length of labels is also the number of
// visible rows, and the champion takes the first row left free by the rounds; with 64 teams all
// six rows are rounds, so the champion has a box of its own.
struct SizeCase {
  const char* name;
  int teams;
  QStringList labels;        // shown round rows, the champion's row last
  int champion;              // TXT_Round row of the champion, 0 for TXT_Champion
  int breakerEntries;
  bool regions24;            // TXT_Region2 and TXT_Region4 enabled
};

TEST_F(WizardTest, InitializeShiftsTheRoundsByTheBracketSize) {
  const SizeCase kCases[] = {
      {"64 teams", 64, {"Round 1:", "Round 2:", "Round 3:", "Round 4:", "Round 5:", "Round 6:"}, 0, 9, true},
      {"16 teams", 16, {"Round 1:", "Round 2:", "Round 3:", "Round 4:", "Champion:"}, 5, 7, true},
      {"2 teams", 2, {"Round 1:", "Champion:"}, 2, 4, false},
  };
  for (const SizeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    S().SetNumberOfTeams(c.teams);
    S().SetInt(u"NumberOfTeamsPlaying", c.teams);
    // The number of rounds a smaller bracket leaves out: 0 for 64 teams, 2 for 16 and 5 for 2. Row
    // r then stands for round r + k.
    const int k = setup::BracketRoundOffset(c.teams);
    OpenWizard();
    for (int row = 1; row <= 6; ++row) {
      SCOPED_TRACE(row);
      const bool shown = row <= c.labels.size();
      EXPECT_EQ(Shown(QStringLiteral("TXT_Round%1").arg(row)), shown);
      if (shown) { EXPECT_EQ(WLabel(QStringLiteral("LAB_R%1_Name").arg(row))->text(), c.labels[row - 1]); }
      // Row 5 of a 16-team bracket is visible but is no round, as 6 - 2 leaves four. It shows the
      // champion's name and has neither multiplier nor points.
      const bool round = row <= 6 - k;
      EXPECT_EQ(Shown(QStringLiteral("Round%1_SeedPlier").arg(row)), round);
      EXPECT_EQ(Shown(setup::RoundPointsMember(row)), round);
      if (!round) { EXPECT_EQ(WBox(QStringLiteral("Round%1_SeedPlier").arg(row))->text(), "0"); }
      if (round) {
        // Row 1 of a 16-team bracket shows Round3_Name, because the stored names keep their slots
        // whatever the size.
        EXPECT_EQ(WBox(QStringLiteral("TXT_Round%1").arg(row))->text(), S().Text(QStringLiteral("Round%1_Name").arg(row + k)).trimmed());
      }
    }
    EXPECT_EQ(Shown("TXT_Champion"), c.champion == 0);
    const QString championBox = c.champion == 0 ? QStringLiteral("TXT_Champion") : QStringLiteral("TXT_Round%1").arg(c.champion);
    EXPECT_EQ(WBox(championBox)->text(), S().Text(u"Champion_Name").trimmed());
    // Three entries that do not depend on the size plus one per round: 6 + 3 = 9, 4 + 3 = 7 and 1
    // + 3 = 4.
    EXPECT_EQ(WList("TieBreak1")->count(), c.breakerEntries);
    EXPECT_EQ(WList("TieBreak1")->itemText(2), "Picked " + S().Text(u"Champion_Name").trimmed());
    EXPECT_EQ(WW("TXT_Region2")->isEnabled(), c.regions24);
    EXPECT_EQ(WW("TXT_Region4")->isEnabled(), c.regions24);
    EXPECT_TRUE(WW("TXT_Region1")->isEnabled());
    // Closes this wizard before the next size is written into the settings; the next one is built
    // from them.
    wizard.reset();
  }
}

// The counterpart to the mini pool pages: the mini pool frames are hidden, the entry style is
// shown, and the labels use the wording for a new pool.
TEST_F(WizardTest, NewPoolPagesShowTheNewPoolTexts) {
  OpenWizard();
  EXPECT_EQ(WLabel("LAB_Intro")->text(),
            "The Setup Wizard will walk you through the steps necessary to get your tournament pool up and running.");
  EXPECT_FALSE(Shown("RepickFrame"));
  EXPECT_FALSE(Shown("SaveMiniPoolFrame"));
  EXPECT_FALSE(Shown("CBTeamList"));
  EXPECT_FALSE(Shown("CB_UseTopPicks"));
  EXPECT_TRUE(Shown("LAB_EntryStyle"));
  EXPECT_EQ(WLabel("LAB_TourneyType")->text(), setup::templateRecord().TemplateName);
  EXPECT_EQ(WLabel("Step2")->text(), "Region Matchups");
  EXPECT_EQ(WCheck("DisplayNext")->text(), "Display the pairings window when done");
  EXPECT_TRUE(WLabel("LAB_MatchupWarning")->text().startsWith("This is a VERY IMPORTANT step"));
  EXPECT_NE(testsupport::Control(wizard.get(), "Frame8"), nullptr);
  bool unknown = false;
  // Looks through all labels because this one is identified by its text, which is compared letter
  // for letter.
  for (QLabel* l : wizard->findChildren<QLabel*>()) unknown = unknown || l->text() == "If Unkown:";
  EXPECT_TRUE(unknown);
}

// A survivor pool has no points to configure, so the scoring and tie-breaker controls are disabled
// and the standard kind is relabelled. The tie list loses "Push", leaving Win and Loss, and the
// stored "L" selects "Loss".
TEST_F(WizardTest, SurvivorPoolHasItsScoringAndBreakersDisabled) {
  S().SetText(u"BracketOrHeadToHead", "H");
  S().SetText(u"SurvivorPool", "Y");
  S().SetText(u"TieGameAction", "L");
  OpenWizard();
  for (const char* name : {"StandardScoring", "SeedScoring", "UnderdogScoring", "ConfidenceScoring", "Frame8", "BreakTies"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(WW(QLatin1String(name))->isEnabled());
  }
  EXPECT_EQ(WCheck("StandardScoring")->text(), "Survivor");
  EXPECT_EQ(Entries("lstTieGames"), QStringList({"Win", "Loss"}));
  EXPECT_EQ(WList("lstTieGames")->currentText(), "Loss");
}

// Enters a value on nearly every page and checks that one Finish stores them all, closes the
// wizard as accepted and remembers the choice on the last page.
TEST_F(WizardTest, FinishWritesEveryPageIntoTheOpenPool) {
  // Starts at "N" so that both the cleared box on page 6 and the "Y" found after Finish are
  // results of the wizard.
  core::AppSettings().SetValue("Display Pairings", "N");
  OpenWizard();
  WBox("TourneyName")->setText("Office Pool");
  WBox("Contact_Name")->setText("Pat");
  NextTo(1);
  WBox("TXT_Round6")->setText("Title Game");
  WBox("Round2_SeedPlier")->setText("7");
  NextTo(2);
  WBox("F4_Location")->setText("Harbor Arena");
  NextTo(4);
  WBox("Third_Round_Points")->setText("11");
  NextTo(5);
  WList("TieBreak1")->setCurrentIndex(1);
  WBox("TXT_TieBreakerLabel")->setText("Final Game");
  // Entry 8 is the ninth and last one, so it exists only in the list of a 64-team bracket.
  WList("TieBreak2")->setCurrentIndex(8);  // "Pick Percentage"
  NextTo(6);
  EXPECT_FALSE(WCheck("DisplayNext")->isChecked());
  WCheck("DisplayNext")->setChecked(true);
  // Reset right before the last click, so the "Y" below comes from Finish itself.
  P().PoolChanged = "N";
  EXPECT_TRUE(wizard->BUT_Next_Click());
  EXPECT_EQ(wizard->result(), QDialog::Accepted);
  EXPECT_TRUE(wizard->DisplayPairingsWhenClosed());
  EXPECT_EQ(core::AppSettings().Value("Display Pairings"), "Y");
  EXPECT_EQ(P().PoolChanged, "Y");
  EXPECT_EQ(S().Text(u"Tourney_Name").trimmed(), "Office Pool");
  EXPECT_EQ(S().Text(u"Contact_Name").trimmed(), "Pat");
  EXPECT_EQ(S().Text(u"Round6_Name").trimmed(), "Title Game");
  EXPECT_EQ(S().Int(u"Round2_Seedplier"), 7);
  EXPECT_EQ(S().Text(u"F4_Location").trimmed(), "Harbor Arena");
  EXPECT_EQ(S().Int(u"Third_Round_Points"), 11);
  // The settings hold breaker codes and not list positions, since the positions shift with the
  // number of rounds.
  EXPECT_EQ(S().Int(u"TieBreak1"), setup::kTotalPointsCode);
  EXPECT_EQ(S().Int(u"TieBreak2"), setup::kPickPercentageCode);
  EXPECT_EQ(S().Text(u"TieBreakerLabel").trimmed(), "Final Game");
  // The flag is inverted: 0 means that ties are broken, 1 that they are not.
  EXPECT_EQ(S().Int(u"BreakTies"), 0);
}

// The main window's tie-breaker box, as the pool kind's view shows it.
class TieBoxView : public setup::PoolTypeView {
 public:
  // value() gives false for a name that was not set, so a control the wizard leaves alone reads as
  // hidden.
  bool ControlVisible(const QString& name) const override { return visible.value(name); }
  void SetControlVisible(const QString& name, bool on) override { visible[name] = on; }
  void SetControlText(const QString& name, const QString& text) override { texts[name] = text; }
  void UpdateHistoryMenus() override {}
  void SetupGrid(int, const QString&, int) override {}
  void ClearPicksView() override {}
  void ClickTopTreeNode() override {}
  QMap<QString, bool> visible;
  QMap<QString, QString> texts;
};

// After Finish the main window shows its tie box only when total points is the first breaker. The
// view is a local object, so it is taken out again at the end before it goes out of scope.
TEST_F(WizardTest, FinishShowsTheTieBoxForTheTotalPointsBreaker) {
  TieBoxView view;
  setup::InstallPoolTypeView(&view);
  const struct {
    const char* name;
    int first;
    bool shown;
  } kCases[] = {{"total points", 1, true}, {"pick percentage", 8, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    OpenWizard();
    NextTo(5);
    WList("TieBreak1")->setCurrentIndex(c.first);
    WBox("TXT_TieBreakerLabel")->setText("Final Game");
    NextTo(6);
    ASSERT_TRUE(wizard->BUT_Next_Click());
    EXPECT_EQ(view.visible.value("TieBreaker"), c.shown);
    EXPECT_EQ(view.visible.value("LAB_TieBreak3"), c.shown);
    // The label text is set in both cases, even while the label is hidden. It is the entered game
    // label with a closing bracket added.
    EXPECT_EQ(view.texts.value("LAB_TieBreak3"), "Final Game)");
    wizard.reset();
  }
  setup::InstallPoolTypeView(nullptr);
}

// Clearing the box is not remembered when the page is left with Back. On the next arrival it is
// set from the stored setting again, which is still "Y" because only Finish writes it.
TEST_F(WizardTest, DisplayNextIsSetAfreshOnEachArrival) {
  core::AppSettings().SetValue("Display Pairings", "Y");
  OpenWizard();
  NextTo(6);
  WCheck("DisplayNext")->setChecked(false);
  ASSERT_TRUE(wizard->BUT_Back_Click());
  NextTo(6);
  EXPECT_TRUE(WCheck("DisplayNext")->isChecked());
}

// Ties against the spread can occur only when point spreads are used, so the list is hidden
// otherwise. It is filled in both cases.
TEST_F(WizardTest, ScoreTiesAsFollowsThePointSpreads) {
  for (const char* spreads : {"N", "Y"}) {
    SCOPED_TRACE(spreads);
    S().SetText(u"UsePointSpreads", QLatin1String(spreads));
    OpenWizard();
    EXPECT_EQ(Shown("lstTieGames"), QLatin1String(spreads) == QLatin1String("Y"));
    EXPECT_EQ(Entries("lstTieGames"), QStringList({"Push", "Win", "Loss"}));
    wizard.reset();
  }
}

// Neither 9 nor -3 is a position in its list, so the box shows no selection, which Qt reports as
// -1; the value is not forced to the nearest entry. A valid position, as for the password field,
// is shown as stored.
TEST_F(WizardTest, StoredPositionOutsideItsListLeavesNoChoice) {
  S().SetInt(u"RouteUsing", 9);
  S().SetInt(u"BreakTiesType", -3);
  OpenWizard();
  EXPECT_EQ(WList("RouteUsing")->currentIndex(), -1);
  EXPECT_EQ(WList("BreakType")->currentIndex(), -1);
  EXPECT_EQ(WList("PlayerPassword")->currentIndex(), S().Int(u"PlayerPasswordField"));
}

// The check box and the stored flag run opposite ways, so clearing the box stores 1.
TEST_F(WizardTest, UncheckedTieBreakersStoreOne) {
  OpenWizard();
  NextTo(5);
  WCheck("BreakTies")->click();
  NextTo(6);
  ASSERT_TRUE(wizard->BUT_Next_Click());
  EXPECT_EQ(S().Int(u"BreakTies"), 1);
}

TEST_F(WizardTest, CancelChangesNothing) {
  // Copies the whole settings image, so the comparison after Cancel covers every setting and not
  // just the edited name.
  const QByteArray before = S().Image();
  OpenWizard();
  WBox("TourneyName")->setText("Other");
  // Turning a few pages first makes sure that leaving a page does not store its values either.
  NextTo(3);
  testsupport::Click(wizard.get(), "BUT_Cancel");
  EXPECT_EQ(wizard->result(), QDialog::Rejected);
  EXPECT_EQ(S().Image(), before);
  EXPECT_TRUE(wizard->MiniPoolLaunchPath().isEmpty());
}

// Takes one picture per page, seven in all. Page 0 is taken before the first click, which is why
// Next is skipped for it.
TEST_F(WizardTest, Screenshots) {
  OpenWizard();
  wizard->resize(wizard->sizeHint());
  for (int page = 0; page <= 6; ++page) {
    if (page > 0) { ASSERT_TRUE(wizard->BUT_Next_Click()); }
    testsupport::Screenshot(wizard.get(), QStringLiteral("wizard_new_page%1").arg(page));
  }
}

}  // namespace
}  // namespace wizardtest
