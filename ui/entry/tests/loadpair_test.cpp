// The Load Pairings/Results window and the Verify Matchups list over a source written by
// the pool writer: the kinds offered, the matchup drawing, the unattended start and the
// answer of Verify Matchups.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>

#include "poolops/pairingsload.h"
#include "ui/entry/LoadPair.h"
#include "ui/entry/frmMatchups.h"
#include "ui/entry/tests/pairingsfixture.h"

namespace entrytest {
namespace {

// Loads a source bracket into a 64-team or two-team pool through the window and checks which
// choices it offers, how regions are mapped and when results are really taken over. Tests change
// the pool p and the source first, because Open hands the source over and then builds the window
// from both. The region map lists, for pool regions 1 to 4, the source region that feeds each.
// Verify Matchups reports its answer through a check box owned by the caller, and a results load
// with differing names waits for it. As elsewhere, winner code 16 means undecided.
class LoadPairTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    Shape(64);
    testsupport::ShapeSourceBracket(source.Setup, source.Pairings);
  }
  void TearDown() override {
    // The window goes before the base fixture tears down the state it works on.
    window.reset();
    EntryTest::TearDown();
  }
  // The kind and the source are set before the constructor runs, since that is where the window
  // picks its initial choices. Calling Open again replaces the earlier window.
  ui_entry::LoadPair& Open(const char* kind = "L") {
    poolops::pairingsSources().PairingsSourceKind = QLatin1String(kind);
    OpenSource(source.Setup, source.Pairings);
    window = std::make_unique<ui_entry::LoadPair>();
    window->show();
    return *window;
  }
  QWidget* W(const char* name) { return Control(window.get(), name); }
  // QAbstractButton is the common base of check boxes and radio buttons, so one helper serves
  // both.
  bool Checked(const char* name) { return ControlAs<QAbstractButton>(window.get(), name)->isChecked(); }
  QString Caption(const char* name) { return ControlAs<QLabel>(window.get(), name)->text().trimmed(); }

  struct {
    pool::SetupRecord Setup;
    pool::PairingsRecord Pairings;
  } source;
  std::unique_ptr<ui_entry::LoadPair> window;
};

TEST_F(LoadPairTest, FlopThenFlip12MapsRegionOneToSourceRegionFour) {
  Open();
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Load Pairings/Results"));
  EXPECT_EQ(ControlAs<QCheckBox>(window.get(), "LoadRegions")->text(), QStringLiteral("Region Matchups"));
  EXPECT_EQ(ControlAs<QCheckBox>(window.get(), "LoadShortTeams")->text(), QStringLiteral("Tournament Te&ams (Short  Name)"));
  EXPECT_TRUE(Shown(window.get(), QStringLiteral("DisplayRegions")));
  EXPECT_FALSE(Shown(window.get(), QStringLiteral("AssignRegions")));
  testsupport::Screenshot(window.get(), QStringLiteral("LoadPair_matchups"));
  testsupport::Click(window.get(), QStringLiteral("Flop"));
  testsupport::Click(window.get(), QStringLiteral("Flip12"));
  // Flop swaps the halves, {1,2,3,4} to {3,4,1,2}; Flip12 then swaps the first two, giving
  // {4,3,1,2}.
  EXPECT_EQ(window->ReadRegionMap(), (std::array<int, 4>{4, 3, 1, 2}));
  EXPECT_EQ(Caption("Region1Team"), QStringLiteral("West"));
  EXPECT_EQ(Caption("Region3Team"), QStringLiteral("North"));

  answerer().ExpectQuestion(core::IDYES);  // the pool's names are replaced
  testsupport::Click(window.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(window->result(), QDialog::Accepted);
  // Pool region 1 is fed by source region 4, so its first slot gets that region's first team, and
  // the region's name comes along.
  EXPECT_EQ(p.Pairings.SlotName(1).trimmed(), QStringLiteral("R4 Team 01"));
  EXPECT_EQ(p.Setup.Text(u"Region1").trimmed(), QStringLiteral("West"));
  // The map is remembered in the setup after a successful load; the Cancel path in the next test
  // leaves it alone.
  EXPECT_EQ(p.Setup.Int(u"LoadRegion1"), 4);
  EXPECT_TRUE(poolops::pairingsSources().PairingsLoadDone);
}

TEST_F(LoadPairTest, ListsAssignTheRegionsWhenTheMatchupsAreNotLoaded) {
  Open();
  // click() emits clicked as a user's press does, which setChecked would not.
  ControlAs<QCheckBox>(window.get(), "LoadRegions")->click();
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("If you choose not to load the region matchups then you must match up the "
                                       "correct regions to the regions you have defined in your pool file in order for "
                                       "the pairings to be loaded correctly.")});
  ControlAs<QCheckBox>(window.get(), "LoadRegions")->click();
  // Tick and untick once more: the warning must not come a second time.
  ControlAs<QCheckBox>(window.get(), "LoadRegions")->click();
  EXPECT_EQ(answerer().Boxes().size(), 1u) << "said once";
  EXPECT_TRUE(Shown(window.get(), QStringLiteral("AssignRegions")));
  EXPECT_EQ(Caption("ExportRegion2"), QStringLiteral("South"));
  testsupport::Screenshot(window.get(), QStringLiteral("LoadPair_lists"));

  answerer().Clear();
  // Answering Yes lets the click get past this question to the check for unique regions, whose
  // refusal is then the last prompt.
  answerer().ExpectQuestion(core::IDYES);  // the pool's names would be replaced
  // Index 1 is the second source region, which list 2 already holds, so two pool regions would
  // share one source.
  ControlAs<QComboBox>(window.get(), "PairingsRegion1")->setCurrentIndex(1);
  testsupport::Click(window.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(answerer().Prompts().last(),
            QStringLiteral("Regions must be paired up to a unique region from the pairings file."));
  EXPECT_TRUE(window->isVisible());

  // Nothing was loaded: Cancel leaves nothing remembered.
  testsupport::Click(window.get(), QStringLiteral("BUT_Cancel"));
  // The box was unticked and list 1 was moved, yet the setup keeps 1 in both fields: choices are
  // not stored until a load succeeds.
  EXPECT_EQ(p.Setup.Int(u"LoadMatchups"), 1);
  EXPECT_EQ(p.Setup.Int(u"LoadRegion1"), 1);
  EXPECT_EQ(poolops::pairingsSources().PairingsLoadChoice, QString());
  EXPECT_FALSE(poolops::pairingsSources().PairingsLoadDone);
}

TEST_F(LoadPairTest, TheKindsOfferedFollowTheStarterAndTheTemplate) {
  // The template's refusal of pairings disables that choice for kinds P and R, while L still
  // offers it.
  setup::templateRecord().PairingsDownload = QStringLiteral("N");
  setup::templateRecord().ResultsDownload = QStringLiteral("Y");
  const struct {
    const char* kind;
    bool pairingsEnabled;
    bool resultsChosen;
  } kCases[] = {{"L", true, false}, {"P", false, false}, {"R", false, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.kind);
    Open(c.kind);
    EXPECT_EQ(W("RB_Pairings")->isEnabled(), c.pairingsEnabled);
    EXPECT_TRUE(W("RB_Results")->isEnabled());
    EXPECT_EQ(Checked("RB_Results"), c.resultsChosen);
    // Seeds belong to a pairings load, so choosing results switches them off and shows the region
    // lists instead.
    EXPECT_EQ(W("LoadSeeds")->isEnabled(), !c.resultsChosen);
    EXPECT_EQ(Shown(window.get(), QStringLiteral("AssignRegions")), c.resultsChosen);
    if (!c.resultsChosen) {
      EXPECT_FALSE(Shown(window.get(), QStringLiteral("LoadTeams6465"))) << "no play-in game in the template";
    }
  }
}

TEST_F(LoadPairTest, ASourceWithoutRecordsKeepsTeamRecordsOff) {
  source.Setup.SetText(u"Use_Team_Records", QStringLiteral("N"));
  Open();
  EXPECT_FALSE(Checked("LoadRecords"));
  EXPECT_FALSE(W("LoadRecords")->isEnabled());
  // Going to Results and back re-enables the pairings options; Team Records must stay off because
  // the source has none, while Seeds return.
  ControlAs<QRadioButton>(window.get(), "RB_Results")->click();
  ControlAs<QRadioButton>(window.get(), "RB_Pairings")->click();
  EXPECT_FALSE(W("LoadRecords")->isEnabled());
  EXPECT_TRUE(W("LoadSeeds")->isEnabled());
}

TEST_F(LoadPairTest, ATwoTeamPoolHasNoFlipsAndKeepsListsTwoAndFour) {
  Shape(2);
  // Crossed values in regions 2 and 4 let the test see whether Flop touches them.
  p.Setup.SetInt(u"LoadRegion2", 4);
  p.Setup.SetInt(u"LoadRegion4", 2);
  testsupport::ShapeSourceBracket(source.Setup, source.Pairings, 2);
  Open();
  EXPECT_FALSE(Shown(window.get(), QStringLiteral("Flip12")));
  EXPECT_FALSE(Shown(window.get(), QStringLiteral("Flip34")));
  EXPECT_FALSE(W("PairingsRegion2")->isEnabled());
  EXPECT_FALSE(W("PairingsRegion4")->isEnabled());
  testsupport::Click(window.get(), QStringLiteral("Flop"));
  // From {1,4,3,2} Flop exchanges entries 1 and 3 and keeps the 4 and the 2. Swapping whole halves
  // would give {3,2,1,4}.
  EXPECT_EQ(window->ReadRegionMap(), (std::array<int, 4>{3, 4, 1, 2}));
}

TEST_F(LoadPairTest, ATestRunCountsDownOnTheButtonThenLoads) {
  // The run mode is read while the window is being built, so it has to be set before Open.
  core::state().RunMode = core::RUN_SCHEDULE_TEST;
  source.Pairings.SetWinner(1, 0);
  Open("R");
  auto* timer = window->findChild<QTimer*>(QStringLiteral("ScheduleTimer"));
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  // With the timer stopped, no real tick can slip in between the calls below and upset the count.
  timer->stop();  // the test ticks it
  EXPECT_FALSE(W("BUT_Cancel")->isEnabled());
  EXPECT_FALSE(W("BUT_Help")->isEnabled());
  EXPECT_FALSE(W("LoadOptions")->isEnabled());
  auto* ok = ControlAs<QPushButton>(window.get(), "BUT_Ok");
  QStringList captions;
  for (int tick = 0; tick < 4; ++tick) {
    window->ScheduleTimer_Timer();
    captions << ok->text();
  }
  EXPECT_EQ(captions, (QStringList{"Loading In 4", "Loading In 3", "Loading In 2", "Loading In 1"}));
  EXPECT_TRUE(ok->font().bold());
  // Four ticks merely count down; the pool is still undecided and the fifth tick loads.
  EXPECT_EQ(p.Pairings.Winner(1), 16);
  window->ScheduleTimer_Timer();
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_EQ(p.Pairings.Winner(1), 0);
  window->ScheduleTimer_Timer();  // the load runs once
  EXPECT_EQ(poolops::pairingsSources().PairingsLoadChoice, QStringLiteral("R"));
}

TEST_F(LoadPairTest, VerifyMatchupsAnswersThroughTheHiddenBox) {
  // Two heading lines and one matchup give the three rows expected below, with the matchup at
  // index 2.
  const QStringList lines = poolops::MatchupHeading()
                            << poolops::MatchupLine(1, QStringLiteral("Local Heroes"), 1, QStringLiteral("Visitors"));
  QCheckBox answer;
  // Starts ticked to prove that the constructor clears it; the second case finds it ticked again
  // by the first.
  answer.setChecked(true);
  const struct {
    const char* name;
    const char* press;  // "" closes the window by its close box
    bool continued;
  } kCases[] = {{"Continue", "BUT_Ok", true}, {"Cancel", "BUT_Cancel", false}, {"close box", "", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ui_entry::frmMatchups verify(lines, &answer);
    EXPECT_FALSE(answer.isChecked()) << "unticked while the window is open";
    EXPECT_EQ(verify.windowTitle(), QStringLiteral("Verify Matchups"));
    auto* list = ControlAs<QListWidget>(&verify, "Matchups");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), lines[2]);
    // QFontInfo describes the font really in use, whereas QFont holds just the one requested.
    EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
    testsupport::DriveModal(&verify, [&] {
      if (*c.press) {
        testsupport::Click(&verify, QLatin1String(c.press));
      } else {
        verify.close();
      }
    });
    // Continue alone ticks the box, so closing the window counts as a refusal.
    EXPECT_EQ(answer.isChecked(), c.continued);
  }
  ui_entry::frmMatchups shown(lines, &answer);
  shown.show();
  testsupport::Screenshot(&shown, QStringLiteral("frmMatchups"));
}

TEST_F(LoadPairTest, AMismatchedResultsLoadWaitsForVerifyMatchups) {
  // One differing name among the slots is enough to bring up the list before results are taken
  // over.
  p.Pairings.SetSlotName(5, QStringLiteral("Impostors"));
  source.Pairings.SetWinner(1, 0);
  Open("L");
  ControlAs<QRadioButton>(window.get(), "RB_Results")->click();
  // Cancel goes first: it must leave the window usable and the pool unchanged, so that the second
  // round can load from the same window.
  for (const bool press : {false, true}) {
    SCOPED_TRACE(press);
    QStringList shownLines;
    // Queued before the click because BUT_Ok_Click waits for the answer; the timer fires while
    // Verify Matchups is open.
    QTimer::singleShot(0, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* verify = qobject_cast<ui_entry::frmMatchups*>(top);
        if (!verify || !verify->isVisible()) continue;
        auto* list = ControlAs<QListWidget>(verify, "Matchups");
        for (int i = 0; i < list->count(); ++i) shownLines << list->item(i)->text();
        testsupport::Click(verify, press ? QStringLiteral("BUT_Ok") : QStringLiteral("BUT_Cancel"));
      }
    });
    window->BUT_Ok_Click();
    EXPECT_EQ(shownLines.size(), 3);
    // Game 1 goes from 16 to the source's winner 0 after Continue and not after Cancel.
    EXPECT_EQ(p.Pairings.Winner(1), press ? 0 : 16);
    EXPECT_EQ(window->result(), press ? QDialog::Accepted : QDialog::Rejected);
  }
}

}  // namespace
}  // namespace entrytest
