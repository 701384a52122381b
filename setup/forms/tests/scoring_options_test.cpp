// The Scoring and Tie Breaker tabs of the pool options dialog with their small windows
// (presets, underdog criteria, seed factors), driven through their controls.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/services.h"
#include "core/text.h"
#include "platform/forms/flexgrid.h"
#include "setup/applytemplate.h"
#include "setup/forms/tests/optionsfixture.h"
#include "setup/scoring.h"
#include "setup/pooltype.h"
#include "setup/state.h"

namespace optionstest {
namespace {

// The main window's tie-breaker box and labels as the tie-breaker save sees them.
class MainWindowControls : public setup::PoolTypeView {
 public:
  bool ControlVisible(const QString& name) const override { return visible.value(name); }
  void SetControlVisible(const QString& name, bool shown) override {
    visible[name] = shown;
    ++changes;
  }
  void SetControlText(const QString& name, const QString& text) override { texts[name] = text; }
  void UpdateHistoryMenus() override {}
  void SetupGrid(int, const QString&, int) override {}
  void ClearPicksView() override {}
  void ClickTopTreeNode() override {}
  QMap<QString, bool> visible;
  QMap<QString, QString> texts;
  int changes = 0;
};

class ScoringOptionsTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    setup::InstallPoolTypeView(&view);
  }
  void TearDown() override {
    setup::InstallPoolTypeView(nullptr);
    OptionsTest::TearDown();
  }
  QCheckBox* Check(const QString& name) { return ControlAs<QCheckBox>(dialog.get(), name); }
  QRadioButton* Option(const QString& name) { return ControlAs<QRadioButton>(dialog.get(), name); }
  QString Label(const QString& name) { return ControlAs<QLabel>(dialog.get(), name)->text(); }
  // The shown standard or underdog rows as "label=value".
  QStringList Rows(bool underdog) {
    QStringList rows;
    for (int n = 1; n <= 6; ++n) {
      const QString label = QStringLiteral("LAB_R%1").arg(n) + (underdog ? "U" : "");
      QLineEdit* box = Box(underdog ? setup::UnderdogPointsMember(n) : setup::RoundPointsMember(n));
      if (!box->isVisible()) continue;
      rows << ControlAs<QLabel>(dialog->Page('S'), label)->text() + "=" + box->text();
    }
    return rows;
  }
  void Type(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    box->insert(text);
  }
  void NameRounds() {
    for (int r = 1; r <= 6; ++r) S().SetText(QStringLiteral("Round%1_Name").arg(r), QStringLiteral("Stage %1").arg(r));
    S().SetText(u"Champion_Name", "Titleholder");
  }
  void HeadToHead() {
    S().SetText(u"BracketOrHeadToHead", "H");
    S().SetNumberOfTeams(2);
  }
  // The entries without their trailing blanks (the round names are taken as stored).
  QStringList Entries(const QString& list) {
    QStringList entries;
    for (int i = 0; i < List(list)->count(); ++i) entries << core::TrimRight(List(list)->itemText(i));
    return entries;
  }

  MainWindowControls view;
};

// ---- Scoring ----

TEST_F(ScoringOptionsTest, PointRowsFollowTheBracketSize) {
  NameRounds();
  S().SetNumberOfTeams(32);
  for (int r = 1; r <= 6; ++r) {
    S().SetInt(setup::RoundPointsMember(r), 10 * r);
    S().SetInt(setup::UnderdogPointsMember(r), r);
  }
  OpenOn('S');
  EXPECT_EQ(Rows(false), (QStringList{"Stage 2:=20", "Stage 3:=30", "Stage 4:=40", "Stage 5:=50", "Stage 6:=60"}));
  EXPECT_EQ(Rows(true), (QStringList{"Stage 2:=2", "Stage 3:=3", "Stage 4:=4", "Stage 5:=5", "Stage 6:=6"}));
  EXPECT_EQ(Box("Sixth_Round_Points")->text(), "0") << "the hidden row";
  EXPECT_TRUE(W("BUT_Scenarios")->isVisible());
  Type(Box("First_Round_Points"), "21");
  Type(Box("Underdog_Fifth_Round_Points"), "9");
  Click(dialog.get(), "BUT_Ok");
  ASSERT_TRUE(Closed());
  EXPECT_EQ(S().Int(u"First_Round_Points"), 0);
  EXPECT_EQ(S().Int(u"Underdog_First_Round_Points"), 0);
  EXPECT_EQ(S().Int(u"Second_Round_Points"), 21);
  EXPECT_EQ(S().Int(u"Sixth_Round_Points"), 60);
  EXPECT_EQ(S().Int(u"Underdog_Sixth_Round_Points"), 9);
  EXPECT_EQ(P().PoolChanged, "Y");
}

TEST_F(ScoringOptionsTest, StandardPointsAreSavedFromTheRowValuesKeptByEachChange) {
  OpenOn('S');
  EXPECT_EQ(P().RoundPoints[0], Box("First_Round_Points")->text().toInt()) << "kept while filling too";
  Type(Box("Second_Round_Points"), "5");
  EXPECT_EQ(P().RoundPoints[1], 5);
  P().RoundPoints[1] = 11;  // what the save writes, whatever the box shows
  Click(dialog.get(), "BUT_Ok");
  EXPECT_EQ(S().Int(u"Second_Round_Points"), 11);
}

TEST_F(ScoringOptionsTest, AHeadToHeadPoolShowsOneRowOfEachKind) {
  HeadToHead();
  OpenOn('S');
  EXPECT_EQ(Rows(false).size(), 1);
  EXPECT_EQ(Rows(true).size(), 1);
  EXPECT_FALSE(W("BUT_Scenarios")->isVisible());
  EXPECT_TRUE(W("lstTieGames")->isVisible());
  EXPECT_TRUE(W("ConfidenceScoring")->isEnabled());
  testsupport::Screenshot(dialog.get(), "Setup_Scoring_HeadToHead");
  ASSERT_TRUE(dialog->SelectTab('T'));
  EXPECT_FALSE(W("TieBreak3")->isVisible());
  EXPECT_EQ(Entries("TieBreak1"), (QStringList{"None", "Total Pts in Tie Breaker Game", "Pick Percentage"}));
  testsupport::Screenshot(dialog.get(), "Setup_TieBreaker_HeadToHead");
}

TEST_F(ScoringOptionsTest, ScoreTiesAsByPoolKind) {
  const struct {
    const char* name;
    const char* format;
    const char* spreads;
    const char* survivor;
    const char* stored;
    bool shown;
    QStringList entries;
    const char* saved;
  } kCases[] = {
      {"bracket without spreads", "B", "N", "N", "W", false, {"Push", "Win", "Loss"}, "W"},
      {"bracket with spreads", "B", "Y", "N", "L", true, {"Push", "Win", "Loss"}, "L"},
      {"survivor pool", "H", "N", "Y", "P", true, {"Win", "Loss"}, "W"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    S().SetText(u"BracketOrHeadToHead", QLatin1String(c.format));
    S().SetText(u"UsePointSpreads", QLatin1String(c.spreads));
    S().SetText(u"SurvivorPool", QLatin1String(c.survivor));
    S().SetText(u"TieGameAction", QLatin1String(c.stored));
    OpenOn('S');
    EXPECT_EQ(W("lstTieGames")->isVisible(), c.shown);
    EXPECT_EQ(W("LAB_TieGames")->isVisible(), c.shown);
    EXPECT_EQ(Entries("lstTieGames"), c.entries);
    Click(dialog.get(), "BUT_Ok");
    ASSERT_TRUE(Closed());
    EXPECT_EQ(S().TieGameAction(), QLatin1String(c.saved));
  }
  EXPECT_EQ(Check("StandardScoring")->text(), "Survivor");
  EXPECT_FALSE(W("StandardScoring")->isEnabled());
}

TEST_F(ScoringOptionsTest, AScoringTypeMustBeSelected) {
  const struct {
    const char* name;
    const char* format;
    bool refused;
  } kCases[] = {{"confidence alone in a bracket (disabled)", "B", true},
                {"confidence alone head to head", "H", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    S().SetText(u"BracketOrHeadToHead", QLatin1String(c.format));
    for (const char16_t* kind : {u"StandardScoring", u"SeedScoring", u"UnderdogScoring"}) S().SetText(kind, "N");
    S().SetText(u"ConfidenceScoring", "Y");
    OpenOn('S');
    EXPECT_TRUE(Check("ConfidenceScoring")->isChecked());
    Click(dialog.get(), "BUT_Ok");
    EXPECT_EQ(Closed(), !c.refused);
    EXPECT_EQ(answerer().Prompts(), c.refused ? QStringList{"A scoring type must be selected."} : QStringList{});
    if (c.refused) { EXPECT_EQ(QApplication::focusWidget(), W("StandardScoring")); }
  }
}

TEST_F(ScoringOptionsTest, UnderdogChangesAreRefusedWhileAnUnderdogBoxHoldsNoNumber) {
  S().SetText(u"UnderdogScoring", "Y");
  S().SetText(u"UnderdogScoringType", "R");
  OpenOn('S');
  Type(Box("Underdog_Third_Round_Points"), "x");
  const struct {
    const char* name;
    std::function<void()> act;
    std::function<bool()> setBack;
  } kCases[] = {
      {"unchecking Underdog", [&] { Check("UnderdogScoring")->click(); },
       [&] { return Check("UnderdogScoring")->isChecked(); }},
      {"choosing Seed Difference", [&] { Option("UnderdogSeedScoring")->click(); },
       [&] { return Option("UnderdogRoundScoring")->isChecked() && Box("Underdog_Third_Round_Points")->isEnabled(); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    c.act();
    EXPECT_EQ(answerer().Prompts(), QStringList{"Points must be numeric."});
    EXPECT_TRUE(c.setBack());
    EXPECT_EQ(QApplication::focusWidget(), Box("Underdog_Third_Round_Points"));
  }
  Type(Box("Underdog_Third_Round_Points"), "3");
  answerer().Clear();
  Option("UnderdogSeedScoring")->click();
  EXPECT_TRUE(answerer().Boxes().empty());
  EXPECT_FALSE(Box("Underdog_Third_Round_Points")->isEnabled());
}

TEST_F(ScoringOptionsTest, CheckingUnderdogOffersTheExamples) {
  S().SetText(u"UnderdogScoring", "N");
  OpenOn('S');
  EXPECT_FALSE(W("UnderdogSeedScoring")->isEnabled());
  core::HelpContextId() = 0;
  answerer().ExpectQuestion(core::IDYES);
  Check("UnderdogScoring")->click();
  ASSERT_GE(answerer().Boxes().size(), 1u) << "the question, then what the help viewer says";
  EXPECT_EQ(answerer().Boxes()[0].title, "Underdog Scoring");
  EXPECT_TRUE(answerer().Boxes()[0].prompt.contains("it is **HIGHLY** recommended"));
  EXPECT_TRUE(answerer().Boxes()[0].prompt.endsWith("\n\nWould you like to review the scoring examples?"));
  EXPECT_EQ(core::HelpContextId(), 36) << "Yes opens the scoring examples";
  EXPECT_TRUE(W("UnderdogSeedScoring")->isEnabled());
  EXPECT_EQ(dialog->OptionsChanged(), "Y");
}

TEST_F(ScoringOptionsTest, TheHiddenQuestionComesOnlyOnARightClickOnASelectedSeedDifference) {
  S().SetText(u"UnderdogScoring", "Y");
  S().SetText(u"UnderdogScoringType", "R");
  S().SetText(u"UnderdogSeedScoringType", "P");
  OpenOn('S');
  const auto rightClick = [&] {
    QRadioButton* option = Option("UnderdogSeedScoring");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 4), option->mapToGlobal(QPointF(4, 4)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(option, &press);
  };
  rightClick();
  EXPECT_TRUE(answerer().Boxes().empty()) << "Points is selected";
  Option("UnderdogSeedScoring")->click();
  const struct {
    int answer;
    const char* stored;
  } kAnswers[] = {{core::IDYES, "G"}, {core::IDCANCEL, "G"}, {core::IDNO, "P"}, {core::IDYES, "G"}};
  for (const auto& a : kAnswers) {
    SCOPED_TRACE(a.answer);
    answerer().Clear();
    answerer().ExpectQuestion(a.answer);
    rightClick();
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    EXPECT_EQ(answerer().Boxes()[0].title, "Seed Scoring using Actual Game Seeds");
    EXPECT_TRUE(answerer().Boxes()[0].prompt.endsWith(
        "\n\nSelect YES to enable this feature and NO to disable this feature."));
    EXPECT_EQ(S().Text(u"UnderdogSeedScoringType"), QLatin1String(a.stored)) << "written at once";
  }
  Click(dialog.get(), "BUT_Cancel");
  EXPECT_EQ(S().Text(u"UnderdogSeedScoringType"), "G") << "the one value a Cancel keeps";
}

TEST_F(ScoringOptionsTest, UseOnlyTopInSeasonPools) {
  S().SetText(u"BracketOrHeadToHead", "H");
  S().SetInt(u"SeasonTimes", 4);
  S().SetText(u"SeasonLabel", "Weeks");
  S().SetInt(u"UseTopPicksCount", 9);
  S().SetInt(u"ConvertedFrom", 9);
  OpenOn('S');
  ASSERT_TRUE(W("lstTopPicks")->isVisible());
  EXPECT_EQ(Entries("lstTopPicks"), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(List("lstTopPicks")->currentIndex(), -1) << "a stored count outside the season";
  Check("CB_UseTopPicks")->click();
  EXPECT_EQ(answerer().Prompts(),
            QStringList{"This feature is not available on converted pools because the season history necessary was "
                        "not available in previous versions."});
  EXPECT_FALSE(Check("CB_UseTopPicks")->isChecked());
  Click(dialog.get(), "BUT_Ok");
  ASSERT_TRUE(Closed());
  EXPECT_EQ(S().Int(u"UseTopPicksCount"), 0);

  S().SetInt(u"ConvertedFrom", 0);
  OpenOn('S');
  Check("CB_UseTopPicks")->click();
  List("lstTopPicks")->setCurrentIndex(2);
  Click(dialog.get(), "BUT_Ok");
  EXPECT_EQ(S().Text(u"UseTopPicks"), "Y");
  EXPECT_EQ(S().Int(u"UseTopPicksCount"), 3);
}

TEST_F(ScoringOptionsTest, DefaultsOfASixteenTeamPool) {
  S().SetNumberOfTeams(16);
  S().SetText(u"SeedScoring", "Y");
  S().SetInt(u"SeedScoringType", 6);
  S().SetText(u"UnderdogScoring", "Y");
  S().SetText(u"UnderdogScoringType", "S");
  S().SetInt(u"MinSeed", 5);
  S().SetText(u"UnderdogR4", "N");
  S().SetInt(u"SeedFactor", 3, 7);
  OpenOn('S');
  EXPECT_TRUE(W("BUT_Factors")->isEnabled());
  Click(dialog.get(), "BUT_Reset");
  QStringList standard;
  for (const QString& row : Rows(false)) standard << row.section('=', 1);
  EXPECT_EQ(standard, (QStringList{"1", "2", "4", "8"}));
  QStringList underdog;
  for (const QString& row : Rows(true)) underdog << row.section('=', 1);
  EXPECT_EQ(underdog, (QStringList{"1", "2", "3", "4"}));
  EXPECT_TRUE(Check("StandardScoring")->isChecked());
  EXPECT_FALSE(Check("SeedScoring")->isChecked());
  EXPECT_FALSE(Check("UnderdogScoring")->isChecked());
  EXPECT_TRUE(Option("UnderdogRoundScoring")->isChecked());
  EXPECT_EQ(List("SeedScoringType")->currentIndex(), 0);
  EXPECT_FALSE(W("SeedScoringType")->isEnabled());
  EXPECT_FALSE(W("BUT_Factors")->isEnabled());
  EXPECT_FALSE(Box("Underdog_First_Round_Points")->isEnabled());
  EXPECT_EQ(setup::state().WorkMinSeed, 1);
  EXPECT_EQ(setup::state().WorkUnderdogSeedCriteria, "A");
  EXPECT_EQ(setup::state().WorkUnderdogR[3], "Y");
  EXPECT_EQ(setup::state().WorkSeedFactor[6], 0);
  EXPECT_EQ(S().Int(u"MinSeed"), 5) << "nothing stored before OK";
  EXPECT_TRUE(answerer().Boxes().empty());
  Click(dialog.get(), "BUT_Ok");
  EXPECT_EQ(S().Int(u"Third_Round_Points"), 1);
  EXPECT_EQ(S().Int(u"Sixth_Round_Points"), 8);
  EXPECT_EQ(S().Int(u"MinSeed"), 1);
  EXPECT_EQ(S().Text(u"UnderdogR4"), "Y");
  EXPECT_EQ(S().Int(u"SeedFactor", 7), 0);
}

TEST_F(ScoringOptionsTest, ThePointsBoxRuleOnFillAndOnClicks) {
  S().SetText(u"StandardScoring", "N");
  S().SetText(u"SeedScoring", "N");
  S().SetInt(u"SeedScoringType", 3);
  OpenOn('S');
  EXPECT_TRUE(Box("First_Round_Points")->isEnabled()) << "the fill looks only at the stored method";
  EXPECT_TRUE(W("BUT_Scenarios")->isEnabled());
  Check("StandardScoring")->click();
  Check("StandardScoring")->click();
  EXPECT_FALSE(Box("First_Round_Points")->isEnabled()) << "a click also needs Seed";
  EXPECT_FALSE(W("BUT_Scenarios")->isEnabled());
  Check("SeedScoring")->click();
  EXPECT_TRUE(Box("First_Round_Points")->isEnabled());
  EXPECT_FALSE(W("BUT_Scenarios")->isEnabled()) << "the seed clicks leave Scenarios alone";
  List("SeedScoringType")->setCurrentIndex(5);
  EXPECT_FALSE(Box("First_Round_Points")->isEnabled());
  EXPECT_TRUE(W("BUT_Factors")->isEnabled());
  List("SeedScoringType")->setCurrentIndex(9);
  EXPECT_TRUE(Box("First_Round_Points")->isEnabled());
}

TEST_F(ScoringOptionsTest, ConfidenceOffRemovesItsStandingsSortKeys) {
  S().SetText(u"BracketOrHeadToHead", "H");
  S().SetText(u"ConfidenceScoring", "Y");
  P().Report.SetText(u"ReportSort1Listindex", "16");
  P().Report.SetText(u"ReportSort2Listindex", "20");
  P().Report.SetText(u"ReportSort3Listindex", "5");
  OpenOn('S');
  Check("ConfidenceScoring")->click();
  Click(dialog.get(), "BUT_Ok");
  ASSERT_TRUE(Closed());
  EXPECT_EQ(P().Report.Text(u"ReportSort1Listindex").trimmed(), "5");
  EXPECT_EQ(P().Report.Text(u"ReportSort2Listindex").trimmed(), "0");
  EXPECT_EQ(P().Report.Text(u"ReportSort3Listindex").trimmed(), "0");
}

TEST_F(ScoringOptionsTest, AChangedTieRuleRedrawsAShownPlayerOnOk) {
  S().SetText(u"BracketOrHeadToHead", "H");
  S().SetText(u"TieGameAction", "P");
  QString mode = "Picks";
  int redraws = 0;
  core::services().GridMode = [&] { return mode; };
  core::services().RedrawCurrentPlayerPicks = [&] { ++redraws; };
  const struct {
    const char* name;
    const char* mode;
    int tieIndex;
    int redraws;
  } kCases[] = {{"unchanged", "Picks", 0, 0}, {"changed, results shown", "Results", 1, 0}, {"changed", "Picks", 2, 1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    mode = QLatin1String(c.mode);
    redraws = 0;
    S().SetText(u"TieGameAction", "P");
    P().PoolChanged = "N";
    OpenOn('S');
    List("lstTieGames")->setCurrentIndex(c.tieIndex);
    Click(dialog.get(), "BUT_Ok");
    EXPECT_EQ(redraws, c.redraws);
    EXPECT_EQ(P().PoolChanged, c.tieIndex == 0 ? "N" : "Y");
  }
}

TEST_F(ScoringOptionsTest, ScreenshotsOfTheScoringTab) {
  for (int teams : {64, 16}) {
    SCOPED_TRACE(teams);
    S().SetNumberOfTeams(teams);
    S().SetText(u"UnderdogScoring", "Y");
    OpenOn('S');
    testsupport::Screenshot(dialog.get(), QStringLiteral("Setup_Scoring_%1").arg(teams));
  }
}

// ---- presets ----

TEST_F(ScoringOptionsTest, PresetsFillTheCallersBoxesOnlyOnOk) {
  S().SetNumberOfTeams(32);
  OpenOn('S');
  Type(Box("Fifth_Round_Points"), "x");
  const QStringList before = Rows(false);
  OnNextModal(
      [&](QWidget* w) {
        EXPECT_EQ(w->objectName(), "Scenario");
        EXPECT_EQ(w->windowTitle(), "Scoring Scenarios");
        EXPECT_EQ(ControlAs<QLabel>(w, "Points(4)")->text(), "x");
        EXPECT_FALSE(ControlAs<QLabel>(w, "Points(5)")->isVisible());
        EXPECT_TRUE(testsupport::Control(w, "EarlyRound")->isVisible());
        testsupport::Click(w, "EarlyRound");
        EXPECT_EQ(ControlAs<QLabel>(w, "Points(0)")->text(), "5");
        testsupport::Click(w, "MostTeams");
        EXPECT_EQ(ControlAs<QLabel>(w, "Points(3)")->text(), "1");
        testsupport::Screenshot(w, "Scenario");
        testsupport::Click(w, "BUT_Cancel");
      },
      [&] { Click(dialog.get(), "BUT_Scenarios"); });
  EXPECT_EQ(Rows(false), before);
  OnNextModal(
      [&](QWidget* w) {
        testsupport::Click(w, "EarlyRound");
        testsupport::Click(w, "BUT_Ok");
      },
      [&] { Click(dialog.get(), "BUT_Scenarios"); });
  QStringList values;
  for (const QString& row : Rows(false)) values << row.section('=', 1);
  EXPECT_EQ(values, (QStringList{"5", "4", "3", "2", "1"}));
  EXPECT_EQ(P().RoundPoints[0], 5);
}

TEST_F(ScoringOptionsTest, ATwoTeamPoolOffersThreePresets) {
  S().SetNumberOfTeams(2);
  OpenOn('S');
  OnNextModal(
      [&](QWidget* w) {
        QStringList shown;
        for (const char* name : {"Standard", "MostGames", "LateRound", "EarlyRound", "MostTeams", "Current"}) {
          if (testsupport::Control(w, QLatin1String(name))->isVisible()) shown << name;
        }
        EXPECT_EQ(shown, (QStringList{"Standard", "MostGames", "Current"}));
        testsupport::Click(w, "MostGames");
        testsupport::Click(w, "BUT_Ok");
      },
      [&] { Click(dialog.get(), "BUT_Scenarios"); });
  EXPECT_EQ(Box("First_Round_Points")->text(), "1");
}

// ---- criteria and factors ----

TEST_F(ScoringOptionsTest, TheCriteriaOfASixteenTeamPool) {
  S().SetNumberOfTeams(16);
  S().SetText(u"UnderdogScoring", "Y");
  for (int r = 1; r <= 6; ++r) S().SetText(QStringLiteral("UnderdogR%1").arg(r), "Y");
  const QByteArray before = S().Image();
  OpenOn('S');
  const struct {
    const char* text;
    const char* message;
  } kRefused[] = {{"0", "Minimum Underdog Seed must be greater than 0."},
                  {"-1", "Minimum Underdog Seed must be greater than 0."},
                  {"", "Minimum Underdog Seed must be numeric."}};
  OnNextModal(
      [&](QWidget* w) {
        QStringList shown;
        for (int n = 1; n <= 6; ++n) {
          auto* box = ControlAs<QCheckBox>(w, QStringLiteral("CBRound%1").arg(n));
          if (box->isVisible()) shown << box->text();
        }
        EXPECT_EQ(shown, (QStringList{"Applies To Round 1", "Applies To Round 2", "Applies To Round 3",
                                      "Applies To Round 4"}));
        testsupport::Screenshot(w, "frmCriteria");
        auto* minimum = ControlAs<QLineEdit>(w, "TXTMinSeed");
        for (const auto& r : kRefused) {
          SCOPED_TRACE(r.text);
          answerer().Clear();
          minimum->setText(QLatin1String(r.text));
          testsupport::Click(w, "BUT_Ok");
          EXPECT_EQ(answerer().Prompts(), QStringList{QLatin1String(r.message)});
          EXPECT_TRUE(w->isVisible());
        }
        minimum->setText("4");
        ControlAs<QCheckBox>(w, "CBRound1")->click();
        testsupport::Click(w, "BUT_Ok");
        EXPECT_FALSE(w->isVisible());
      },
      [&] { Click(dialog.get(), "BUT_Criteria"); });
  EXPECT_EQ(setup::state().WorkMinSeed, 4);
  EXPECT_EQ(setup::state().WorkUnderdogR[2], "N") << "box 1 stands for round 3";
  EXPECT_EQ(setup::state().WorkUnderdogR[0], "Y");
  Click(dialog.get(), "BUT_Cancel");
  EXPECT_EQ(S().Image(), before) << "the dialog's Cancel drops the working criteria";
}

TEST_F(ScoringOptionsTest, AChangedMinimumSeedAloneMarksThePoolChanged) {
  S().SetText(u"UnderdogScoring", "Y");
  P().PoolChanged = "N";
  OpenOn('S');
  OnNextModal(
      [&](QWidget* w) {
        ControlAs<QLineEdit>(w, "TXTMinSeed")->setText("6");
        testsupport::Click(w, "BUT_Ok");
      },
      [&] { Click(dialog.get(), "BUT_Criteria"); });
  EXPECT_EQ(dialog->OptionsChanged(), "N");
  Click(dialog.get(), "BUT_Ok");
  EXPECT_EQ(S().Int(u"MinSeed"), 6);
  EXPECT_EQ(P().PoolChanged, "Y");
}

TEST_F(ScoringOptionsTest, FactorsAreCheckedAndOnlyEditedRowsWritten) {
  S().SetText(u"SeedScoring", "Y");
  S().SetInt(u"SeedScoringType", 5);
  S().SetInt(u"SeedFactor", 4, 2);
  const QByteArray before = S().Image();
  OpenOn('S');
  // Working values that the grid's rows do not edit must survive its OK.
  setup::state().WorkSeedFactor[9] = 77;
  OnNextModal(
      [&](QWidget* w) {
        auto* grid = ControlAs<platform_forms::FlexGrid>(w, "FlexList");
        EXPECT_EQ(grid->TextMatrix(0, 0), "Seed #");
        EXPECT_EQ(grid->TextMatrix(0, 1), "Factor");
        EXPECT_EQ(grid->TextMatrix(2, 1), "4");
        EXPECT_EQ(grid->TextMatrix(10, 1), "77");
        testsupport::Screenshot(w, "frmFactors");
        grid->setFocus();
        grid->setCurrentCell(2, 1);  // seed 3
        grid->editItem(grid->item(2, 1));
        auto* editor = qobject_cast<QLineEdit*>(grid->CellEditor());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        editor->del();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        QApplication::processEvents();
        answerer().Clear();
        testsupport::Click(w, "BUT_Ok");
        EXPECT_EQ(answerer().Prompts(), QStringList{"Factor must be numeric."});
        EXPECT_EQ(grid->currentRow(), 2);
        EXPECT_TRUE(w->isVisible());
        grid->SetTextMatrix(4, 1, "12");
        EXPECT_FALSE(grid->RowStatus(4));
        grid->setCurrentCell(2, 1);
        grid->editItem(grid->item(2, 1));
        editor = qobject_cast<QLineEdit*>(grid->CellEditor());
        ASSERT_NE(editor, nullptr);
        QKeyEvent nine(QEvent::KeyPress, Qt::Key_9, Qt::NoModifier, "9");
        QApplication::sendEvent(editor, &nine);
        EXPECT_EQ(editor->text(), "9");
        QApplication::sendEvent(editor, &enter);
        QApplication::processEvents();
        testsupport::Click(w, "BUT_Ok");
        EXPECT_FALSE(w->isVisible());
      },
      [&] { Click(dialog.get(), "BUT_Factors"); });
  EXPECT_EQ(setup::state().WorkSeedFactor[2], 9);
  EXPECT_EQ(setup::state().WorkSeedFactor[3], 0) << "a row changed by code only is not written";
  EXPECT_EQ(setup::state().WorkSeedFactor[9], 77);
  Click(dialog.get(), "BUT_Cancel");
  EXPECT_EQ(S().Image(), before);
}

// ---- Tie Breaker ----

TEST_F(ScoringOptionsTest, TurningTieBreakersOffClearsThemWithoutARule) {
  S().SetInt(u"BreakTies", 0);
  S().SetInt(u"TieBreak1", 1);
  S().SetInt(u"TieBreak2", 8);
  S().SetInt(u"TieBreak3", 2);
  OpenOn('T');
  EXPECT_EQ(List("TieBreak3")->currentText(), "Picked " + S().Text(u"Champion_Name").trimmed());
  testsupport::Screenshot(dialog.get(), "Setup_TieBreaker_64");
  Check("BreakTies")->click();
  EXPECT_TRUE(answerer().Boxes().empty());
  for (const char* list : {"TieBreak1", "TieBreak2", "TieBreak3", "BreakType", "IfBreakerUnknown"}) {
    EXPECT_FALSE(W(QLatin1String(list))->isEnabled()) << list;
  }
  Click(dialog.get(), "BUT_Ok");
  ASSERT_TRUE(Closed());
  EXPECT_EQ(S().Int(u"BreakTies"), 1);
  for (const char16_t* member : {u"TieBreak1", u"TieBreak2", u"TieBreak3"}) EXPECT_EQ(S().Int(member), 0);
}

TEST_F(ScoringOptionsTest, ABreakerRefusedByTheRulesReturnsToItsLastChoice) {
  S().SetInt(u"BreakTies", 0);
  S().SetInt(u"TieBreak1", 1);
  S().SetInt(u"TieBreak2", 0);
  S().SetInt(u"TieBreak3", 0);
  OpenOn('T');
  List("TieBreak2")->setCurrentIndex(8);
  EXPECT_TRUE(answerer().Boxes().empty());
  List("TieBreak2")->setCurrentIndex(1);
  EXPECT_EQ(answerer().Prompts(), QStringList{"Tie Breaker #2 cannot be the same as Tie Breaker #1."});
  EXPECT_EQ(List("TieBreak2")->currentIndex(), 8);
  answerer().Clear();
  List("TieBreak1")->setCurrentIndex(0);
  EXPECT_EQ(answerer().Prompts(),
            QStringList{"Tie Breaker #1 cannot be removed because a Tie Breaker #2 is specified."});
  EXPECT_EQ(List("TieBreak1")->currentIndex(), 1);
}

TEST_F(ScoringOptionsTest, TheGameLabelIsRequiredAndStoredInFifteenCharacters) {
  S().SetInt(u"BreakTies", 1);
  OpenOn('T');
  Box("TXT_TieBreakerLabel")->setText("  ");
  Click(dialog.get(), "BUT_Ok");
  EXPECT_FALSE(Closed());
  EXPECT_EQ(answerer().Prompts(), QStringList{"You must enter a tie breaker game label."});
  EXPECT_EQ(QApplication::focusWidget(), W("TXT_TieBreakerLabel"));
  Box("TXT_TieBreakerLabel")->setText("Championship Gm1");
  Click(dialog.get(), "BUT_Ok");
  ASSERT_TRUE(Closed());
  EXPECT_EQ(S().Text(u"TieBreakerLabel"), "Championship Gm");
  EXPECT_EQ(view.texts.value("LAB_TieBreak3"), "Championship Gm1)");
}

TEST_F(ScoringOptionsTest, TotalPointsShowsTheMainWindowsGuessBox) {
  S().SetInt(u"BreakTies", 0);
  S().SetInt(u"TieBreak1", 8);
  S().SetInt(u"TieBreak2", 0);
  S().SetInt(u"TieBreak3", 0);
  OpenOn('T');
  List("TieBreak2")->setCurrentIndex(1);
  Box("TXT_TieBreakerLabel")->setText(" Final ");
  Click(dialog.get(), "BUT_Ok");
  for (const char* name : {"TieBreaker", "LAB_TieBreak1", "LAB_TieBreak2", "LAB_TieBreak3"}) {
    EXPECT_TRUE(view.visible.value(QLatin1String(name))) << name;
  }
  EXPECT_EQ(view.texts.value("LAB_TieBreak3"), "Final)");
  EXPECT_EQ(S().Int(u"TieBreak2"), 1);
  const int changes = view.changes;
  OpenOn('T');
  Click(dialog.get(), "BUT_Ok");
  EXPECT_EQ(view.changes, changes) << "touched only when the visibility changes";
  OpenOn('T');
  List("TieBreak2")->setCurrentIndex(0);
  Click(dialog.get(), "BUT_Ok");
  EXPECT_FALSE(view.visible.value("TieBreaker"));
  EXPECT_FALSE(view.visible.value("LAB_TieBreak3"));
}

TEST_F(ScoringOptionsTest, ARoundRenamedOnMatchupsRenamesTheBreakersInPlace) {
  S().SetNumberOfTeams(16);
  NameRounds();
  S().SetInt(u"BreakTies", 0);
  S().SetInt(u"TieBreak1", 5);
  S().SetInt(u"TieBreak2", 8);
  S().SetInt(u"TieBreak3", 0);
  OpenOn('T');
  EXPECT_EQ(Entries("TieBreak1"), (QStringList{"None", "Total Pts in Tie Breaker Game", "Picked Titleholder",
                                               "Most Teams in Stage 6", "Most Teams in Stage 5", "Most Teams in Stage 4",
                                               "Pick Percentage"}));
  testsupport::Screenshot(dialog.get(), "Setup_TieBreaker_16");
  ASSERT_TRUE(dialog->SelectTab('M'));
  Box("TXT_Round2")->setText("Elite Eight");  // row 2 of 16 teams is round 4
  ASSERT_TRUE(dialog->SelectTab('T'));
  EXPECT_EQ(core::TrimRight(List("TieBreak1")->currentText()), "Most Teams in Elite Eight");
  EXPECT_EQ(List("TieBreak2")->currentText(), "Pick Percentage");
  EXPECT_TRUE(answerer().Boxes().empty());
  Click(dialog.get(), "BUT_Ok");
  EXPECT_EQ(S().Int(u"TieBreak1"), 5);
  EXPECT_EQ(S().Int(u"TieBreak2"), 8);
}

TEST_F(ScoringOptionsTest, DefaultsTakeTheTemplatesBreakers) {
  S().SetInt(u"BreakTies", 1);
  S().SetInt(u"TieBreak1", 0);
  S().SetText(u"OverIsOut", "Y");
  OpenOn('T');
  Click(dialog.get(), "BUT_Reset");
  const setup::TemplateRecord& t = setup::templateRecord();
  EXPECT_TRUE(Check("BreakTies")->isChecked());
  EXPECT_EQ(List("TieBreak1")->currentIndex(), setup::BreakerPosition(t.DefaultTieBreak1, false, 0));
  EXPECT_EQ(List("TieBreak2")->currentIndex(), 0);
  EXPECT_EQ(List("BreakType")->currentIndex(), t.DefaultBreakTiesType);
  EXPECT_EQ(Box("TXT_TieBreakerLabel")->text(), t.TieBreakerLabel);
  EXPECT_FALSE(Check("cbOverIsOut")->isChecked());
}

}  // namespace
}  // namespace optionstest
