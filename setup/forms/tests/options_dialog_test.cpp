// The pool options dialog: its tabs, the check of the tab being left, OK, Cancel and
// Defaults, and the General, Matchups, Locations and Players pages driven through their
// controls.
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

#include "bracket/geometry.h"
#include "core/forms/formhelpers.h"
#include "core/text.h"
#include "setup/forms/frmText.h"
#include "setup/forms/tests/optionsfixture.h"
#include "setup/pooltype.h"

namespace optionstest {
namespace {

using OptionsDialogTest = OptionsTest;

// ---- the frame ----

TEST_F(OptionsDialogTest, OnlyPOpensOnThePlayersTab) {
  // Each row pairs the letter passed to Open with the state expected afterwards. "M" names a real
  // tab, yet the dialog still lands on G with frame 0, and so does an empty start; "P" lands on
  // frame 5.
  const struct {
    const char* start;
    const char* letter;
    int frame;
    int help;
  } kCases[] = {{"P", "P", 5, 48}, {"A", "G", 0, 13}, {"G", "G", 0, 13}, {"M", "G", 0, 13}, {"", "G", 0, 13}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.start);
    setup_forms::Setup& d = Open(QLatin1String(c.start));
    EXPECT_EQ(d.CurrentTabLetter(), QLatin1String(c.letter));
    EXPECT_EQ(d.CurrentFrameIndex(), c.frame);
    EXPECT_EQ(d.SetupStrip()->currentIndex(), c.frame);
    EXPECT_TRUE(d.ShownPage()->isVisible());
    EXPECT_EQ(d.ShownPage()->objectName(), QStringLiteral("SetupFrame(%1)").arg(c.frame));
    EXPECT_EQ(core::HelpContextId(), c.help);
    EXPECT_EQ(d.OptionsChanged(), "N") << "filling the pages is no edit";
  }
  // The captions are read in strip order, so a caption's place is the index used elsewhere in
  // these tests: Locations at 3 for ClickTab(3), Players at 5 for ClickTab(5). The blanks around
  // each caption are part of the expected text.
  QStringList captions;
  for (int i = 0; i < dialog->SetupStrip()->count(); ++i) captions << dialog->SetupStrip()->tabText(i);
  EXPECT_EQ(captions,
            (QStringList{" General ", " Scoring ", " Tie Breaker ", " Locations ", " Matchups ", " Players "}));
}

TEST_F(OptionsDialogTest, EveryTabShowsItsFrameAndHelpTopic) {
  Open();
  // The dialog opens on General, so going L, M, P and then G makes each step a real change of tab,
  // with General shown again at the end.
  const struct {
    char letter;
    int help;
    const char* shot;
  } kTabs[] = {{'L', 45, "Setup_Locations"}, {'M', 46, "Setup_Matchups"}, {'P', 48, "Setup_Players"},
               {'G', 13, "Setup_General"}};
  for (const auto& t : kTabs) {
    SCOPED_TRACE(t.letter);
    // An assertion, because after a refused switch the checks below would look at the wrong tab.
    ASSERT_TRUE(dialog->SelectTab(QLatin1Char(t.letter)));
    EXPECT_EQ(dialog->CurrentTabLetter(), QString(QLatin1Char(t.letter)));
    EXPECT_EQ(core::HelpContextId(), t.help);
    EXPECT_EQ(core_forms::WindowHelpTopic(dialog.get()), t.help);
    // Frames carry the same index as their tab, so counting the tabs reaches each frame and proves
    // that the current one alone is visible.
    for (int i = 0; i < dialog->SetupStrip()->count(); ++i) {
      EXPECT_EQ(testsupport::Control(dialog.get(), QStringLiteral("SetupFrame(%1)").arg(i))->isVisible(),
                i == dialog->CurrentFrameIndex());
    }
    testsupport::Screenshot(dialog.get(), QLatin1String(t.shot));
  }
  // Walking through the tabs with unedited data must pass without any message.
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(OptionsDialogTest, AFailingCheckKeepsTheTabAndItsFrameByClickAndByKey) {
  Open();
  Box("Game_Year")->setText("20l3");
  // The two ways aim at different tabs: the click at index 5, the arrow at index 1. After either
  // one is refused, the strip, the letter and the shown frame must all agree on General again.
  const struct {
    const char* name;
    std::function<void()> leave;
  } kWays[] = {{"a click on Players", [&] { ClickTab(5); }}, {"the right arrow", [&] { ArrowOnStrip(Qt::Key_Right); }}};
  for (const auto& way : kWays) {
    SCOPED_TRACE(way.name);
    // Emptied for each way, so that the prompt list below holds just the one message this attempt
    // raised.
    answerer().Clear();
    way.leave();
    EXPECT_EQ(answerer().Prompts(), QStringList{"The current year is invalid."});
    EXPECT_EQ(dialog->TabCheckFailed(), "Y");
    EXPECT_EQ(dialog->CurrentTabLetter(), "G");
    EXPECT_EQ(dialog->SetupStrip()->currentIndex(), 0);
    EXPECT_EQ(dialog->CurrentFrameIndex(), 0);
    EXPECT_TRUE(W("SetupFrame(0)")->isVisible());
    EXPECT_FALSE(W("SetupFrame(1)")->isVisible());
    // The refusal puts the focus in the faulty box with its whole text selected, so the next
    // typing replaces it.
    EXPECT_EQ(QApplication::focusWidget(), Box("Game_Year"));
    EXPECT_EQ(Box("Game_Year")->selectedText(), "20l3");
  }
  // With a numeric year the same key press goes through to Scoring, and from there a click reaches
  // Players.
  Box("Game_Year")->setText("2013");
  ArrowOnStrip(Qt::Key_Right);
  EXPECT_EQ(dialog->CurrentTabLetter(), "S");
  ClickTab(5);
  EXPECT_EQ(dialog->CurrentTabLetter(), "P");
  EXPECT_EQ(dialog->CurrentFrameIndex(), 5);
  EXPECT_EQ(core::HelpContextId(), 48);
}

TEST_F(OptionsDialogTest, OkWithoutAnEditWritesTheSameRecordsAndLeavesPoolChanged) {
  // Both starting values are needed: a dialog that wrote a fixed "N" on OK would pass the first
  // round, and a fixed "Y" the second.
  for (const char* changed : {"N", "Y"}) {
    SCOPED_TRACE(changed);
    P().PoolChanged = QLatin1String(changed);
    // The images are taken before the dialog opens, so a byte changed while the pages are filled
    // counts as much as one changed by OK.
    const QByteArray setup = S().Image();
    const QByteArray report = P().Report.Image();
    Open();
    Click(dialog.get(), "BUT_Ok");
    EXPECT_TRUE(Closed());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(P().PoolChanged, QLatin1String(changed));
    EXPECT_EQ(S().Image(), setup);
    EXPECT_EQ(P().Report.Image(), report);
  }
}

TEST_F(OptionsDialogTest, CancelAfterEditsAndDefaultsWritesNothing) {
  const QByteArray setup = S().Image();
  const QByteArray report = P().Report.Image();
  Open();
  Box("TourneyName")->setText("Somewhere Else");
  // On each of the three tabs edits are followed by Defaults, so Cancel has to discard both typed
  // values and reset ones.
  Click(dialog.get(), "BUT_Reset");
  ASSERT_TRUE(dialog->SelectTab('M'));
  TypeRegion(1, "North");
  Box("Round2_SeedPlier")->setText("9");
  Click(dialog.get(), "BUT_Reset");
  ASSERT_TRUE(dialog->SelectTab('P'));
  Box("TXT_PlayerInfo2")->clear();
  List("PlayerPassword")->setCurrentIndex(2);
  Click(dialog.get(), "BUT_Reset");
  // OptionsChanged belongs to the dialog and is set by the edits; PoolChanged belongs to the pool
  // and must still be "N" after Cancel, as checked at the end.
  EXPECT_EQ(dialog->OptionsChanged(), "Y");
  Click(dialog.get(), "BUT_Cancel");
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(S().Image(), setup);
  EXPECT_EQ(P().Report.Image(), report);
  EXPECT_EQ(P().PoolChanged, "N");
}

TEST_F(OptionsDialogTest, DefaultsOnLocationsChangesNothing) {
  // Two values are stored up front, so that a Defaults that blanked the page would show up in the
  // boxes.
  S().SetText(u"Region3_Location", "Harbor Hall");
  S().SetText(u"F4_Date", "April 6");
  OpenOn('L');
  EXPECT_EQ(dialog->OptionsChanged(), "N");
  Click(dialog.get(), "BUT_Reset");
  EXPECT_EQ(Box("Region3_Location")->text(), "Harbor Hall");
  EXPECT_EQ(Box("F4_Date")->text(), "April 6");
  // Pressing Defaults here doesn't count as an edit, since no box was changed by it.
  EXPECT_EQ(dialog->OptionsChanged(), "N");
  Click(dialog.get(), "BUT_Ok");
  EXPECT_TRUE(Closed()) << "the tab has no check";
}

// ---- General ----

TEST_F(OptionsDialogTest, AYearWithALetterIsRefusedWithTheBoxSelected) {
  Open();
  Box("Game_Year")->setText("20l3");
  Click(dialog.get(), "BUT_Ok");
  EXPECT_FALSE(Closed());
  EXPECT_EQ(answerer().Prompts(), QStringList{"The current year is invalid."});
  EXPECT_EQ(answerer().Boxes()[0].title, "Brackora Pro Message");
  EXPECT_EQ(QApplication::focusWidget(), Box("Game_Year"));
  EXPECT_EQ(Box("Game_Year")->selectedText(), "20l3");
  // The refused OK stored nothing: the record still has the year it had before the dialog opened.
  EXPECT_EQ(S().Text(u"Year_Of_Tourney"), "2013");
  // A numeric year passes, cut to four characters.
  Box("Game_Year")->setText("201456");
  Click(dialog.get(), "BUT_Ok");
  EXPECT_TRUE(Closed());
  EXPECT_EQ(S().Text(u"Year_Of_Tourney"), "2014");
}

// The name is built from the year only when the box is blank and the pool isn't in contest server
// mode: 2013 gives "2013 Tournament". In contest server mode a blank name stays blank.
TEST_F(OptionsDialogTest, AnEmptyNameBecomesTheYearsTournamentOutsideTheContestServer) {
  const struct {
    bool contestServer;
    const char* stored;
  } kCases[] = {{false, "2013 Tournament"}, {true, ""}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.contestServer);
    P().ContestServerMode = c.contestServer;
    // Put back for each case, because the OK of the case before has overwritten the stored name.
    S().SetText(u"Tourney_Name", "Office Pool");
    Open();
    // Blanks alone count as an empty name.
    Box("TourneyName")->setText("   ");
    Click(dialog.get(), "BUT_Ok");
    EXPECT_EQ(S().Text(u"Tourney_Name").trimmed(), QLatin1String(c.stored));
    EXPECT_EQ(P().PoolChanged, "Y");
  }
}

TEST_F(OptionsDialogTest, DefaultsGiveTheYearAndItsTournament) {
  S().SetText(u"Contact_Name", "Ray Okafor");
  Open();
  // 1999 is typed to show that Defaults doesn't build the name from the box: year and name both
  // come back as 2013.
  Box("Game_Year")->setText("1999");
  Click(dialog.get(), "BUT_Reset");
  EXPECT_EQ(Box("Game_Year")->text(), "2013");
  EXPECT_EQ(Box("TourneyName")->text(), "2013 Tournament");
  EXPECT_EQ(Box("Contact_Name")->text(), "");
  EXPECT_EQ(S().Text(u"Contact_Name").trimmed(), "Ray Okafor") << "nothing stored before OK";
}

TEST_F(OptionsDialogTest, OnlyTheCustomTournamentChoosesItsTeamFile) {
  const QString teams = core::AppFolderPath(core::FOLDER_TEAMS);
  // The names test the filter and the order. Both spellings of the extension, .dat and .DAT, are
  // listed and the .txt is left out; Alpha comes before zebras although zebras was written first.
  for (const char* file : {"zebras.dat", "Alpha.DAT", "notes.txt"}) testsupport::WriteBytes(teams + file, "A\r\n");
  S().SetText(u"CustomTeams", "zebras.dat");
  // 1000 is the custom tournament; with template type 1 the list and its label must both be
  // hidden, and the rest of the loop is skipped.
  for (const int templateType : {1, 1000}) {
    SCOPED_TRACE(templateType);
    S().SetInt(u"TemplateType", templateType);
    Open();
    const bool custom = templateType == 1000;
    EXPECT_EQ(W("CBTeamList")->isVisible(), custom);
    EXPECT_EQ(W("LABTeamList")->isVisible(), custom);
    if (!custom) continue;
    QStringList files;
    for (int i = 0; i < List("CBTeamList")->count(); ++i) files << List("CBTeamList")->itemText(i);
    EXPECT_EQ(files, (QStringList{"Alpha.DAT", "zebras.dat"}));
    EXPECT_EQ(List("CBTeamList")->currentText(), "zebras.dat");
    testsupport::Screenshot(dialog.get(), "Setup_General_Custom");
    // 26 characters, one more than the limit of 25, so OK is refused and the dialog stays open.
    List("CBTeamList")->setEditText(QString(26, QLatin1Char('t')));
    Click(dialog.get(), "BUT_Ok");
    EXPECT_FALSE(Closed());
    EXPECT_EQ(answerer().Prompts(), QStringList{"The custom team file name cannot exceed 25 characters."});
    // The same dialog is corrected and confirmed again. Typed blanks around a file name don't
    // cause a refusal.
    List("CBTeamList")->setEditText(" Alpha.DAT ");
    Click(dialog.get(), "BUT_Ok");
    EXPECT_TRUE(Closed());
    EXPECT_EQ(S().Text(u"CustomTeams").trimmed(), "Alpha.DAT");
  }
}

TEST_F(OptionsDialogTest, TheKindOfPoolIsShownNotEdited) {
  // The size shown is not always the stored number of teams: 64 with Use65Teams "2" reads "65
  // Teams", while the same 64 with "0" reads "64 Teams". The playoff note depends on the template,
  // not on the size: both pools of twelve differ in it.
  const struct {
    const char* name;
    int templateType;
    int teamsPlaying;
    const char* use65;
    const char* size;
    bool playoffNote;
  } kCases[] = {
      {"a custom tournament of twelve", 1000, 12, "0", "12 Teams", false},
      {"a play-in template using its 65th team", 1, 64, "2", "65 Teams", false},
      {"a play-in template without it", 1, 64, "0", "64 Teams", false},
      {"a playoff template", 501, 12, "0", "12 Teams", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    S().SetInt(u"TemplateType", c.templateType);
    S().SetInt(u"NumberOfTeamsPlaying", c.teamsPlaying);
    S().SetText(u"Use65Teams", QLatin1String(c.use65));
    Open();
    EXPECT_EQ(ControlAs<QLabel>(dialog.get(), "LAB_TourneySize")->text(), QLatin1String(c.size));
    EXPECT_EQ(W("LAB_NFLNote")->isVisible(), c.playoffNote);
    if (c.playoffNote) {
      EXPECT_EQ(ControlAs<QLabel>(dialog.get(), "LAB_NFLNote")->text(), "(eg. Use 2013 for 2013-14 playoffs)");
    }
    // The expected texts come from the template record and from PoolKindName instead of literals,
    // so the labels have to agree with those sources.
    EXPECT_EQ(ControlAs<QLabel>(dialog.get(), "LAB_TourneyType")->text(), setup::templateRecord().TemplateName);
    EXPECT_EQ(ControlAs<QLabel>(dialog.get(), "LAB_EntryStyle")->text(), setup::PoolKindName(S()));
    // The list for choosing a type stays hidden, which leaves the kind of pool readable but not
    // selectable.
    EXPECT_FALSE(W("CB_TourneyType")->isVisible());
  }
}

// ---- Matchups ----

TEST_F(OptionsDialogTest, TheRoundRowsFollowTheBracketSize) {
  // A bracket of 2 to the power n teams shows n round rows, and the champion takes the next one:
  // 16 teams give four rounds and "Champion:" on row 5. With 64 teams all six rows are taken by
  // rounds, so the champion needs its separate box.
  const struct {
    int teams;
    QStringList labels;  // rows 1..6 as shown ("-" hidden)
    int multipliers;     // shown multiplier boxes
    bool championBox;
    bool regions24;
  } kCases[] = {
      {64, {"Round 1:", "Round 2:", "Round 3:", "Round 4:", "Round 5:", "Round 6:"}, 6, true, true},
      {16, {"Round 1:", "Round 2:", "Round 3:", "Round 4:", "Champion:", "-"}, 4, false, true},
      {2, {"Round 1:", "Champion:", "-", "-", "-", "-"}, 1, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.teams);
    S().SetNumberOfTeams(c.teams);
    OpenOn('M');
    QStringList labels;
    int multipliers = 0;
    for (int n = 1; n <= 6; ++n) {
      QWidget* label = W(QStringLiteral("LAB_R%1_Name").arg(n));
      labels << (label->isVisible() ? qobject_cast<QLabel*>(label)->text() : QStringLiteral("-"));
      // The name box must be shown or hidden together with its label, on the champion's row too.
      EXPECT_EQ(W(QStringLiteral("TXT_Round%1").arg(n))->isVisible(), label->isVisible());
      // The champion's row has a name but no multiplier, so 16 teams show five labels and four
      // multiplier boxes. A hidden multiplier must hold "0", because the numeric check covers the
      // hidden boxes too.
      QLineEdit* multiplier = Box(QStringLiteral("Round%1_SeedPlier").arg(n));
      if (multiplier->isVisible()) {
        ++multipliers;
      } else {
        EXPECT_EQ(multiplier->text(), "0");
      }
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(multipliers, c.multipliers);
    EXPECT_EQ(W("TXT_Champion")->isVisible(), c.championBox);
    // Regions 2 and 4 are disabled, not hidden, for the two-team bracket.
    EXPECT_EQ(W("TXT_Region2")->isEnabled(), c.regions24);
    EXPECT_EQ(W("TXT_Region4")->isEnabled(), c.regions24);
    if (c.teams == 16) testsupport::Screenshot(dialog.get(), "Setup_Matchups_16");
  }
}

TEST_F(OptionsDialogTest, ASixteenTeamBracketStoresItsRoundsFromRoundThree) {
  S().SetNumberOfTeams(16);
  // All six stored rounds get distinct values, so the offset can be read off the page. With 16
  // teams the first row shows stored round 3, and row n stands for round n + 2: row 1 has "Stage
  // 3" and 13, row 4 has "Stage 6" and 16. Row 5 is the champion.
  for (int k = 1; k <= 6; ++k) {
    S().SetText(QStringLiteral("Round%1_Name").arg(k), QStringLiteral("Stage %1").arg(k));
    S().SetInt(QStringLiteral("Round%1_Seedplier").arg(k), 10 + k);
  }
  S().SetText(u"Champion_Name", "Winner");
  OpenOn('M');
  EXPECT_EQ(Box("TXT_Round1")->text(), "Stage 3");
  EXPECT_EQ(Box("TXT_Round4")->text(), "Stage 6");
  EXPECT_EQ(Box("TXT_Round5")->text(), "Winner");
  EXPECT_EQ(Box("Round1_SeedPlier")->text(), "13");
  EXPECT_EQ(Box("Round4_SeedPlier")->text(), "16");
  // Row 2 is stored as round 4 and row 5 as Champion_Name, as the checks after OK show. A negative
  // multiplier is accepted.
  Box("TXT_Round2")->setText("Elite Eight");
  Box("Round2_SeedPlier")->setText("-4");
  Box("TXT_Round5")->setText("Titleholder");
  Click(dialog.get(), "BUT_Ok");
  ASSERT_TRUE(Closed());
  // Rounds 1 and 2 aren't played by 16 teams. OK clears what they held, "Stage 1" with 11 and
  // "Stage 2" with 12, to an empty name and 0.
  for (int k : {1, 2}) {
    EXPECT_EQ(S().Text(QStringLiteral("Round%1_Name").arg(k)).trimmed(), "");
    EXPECT_EQ(S().Int(QStringLiteral("Round%1_Seedplier").arg(k)), 0);
  }
  EXPECT_EQ(S().Text(u"Round4_Name").trimmed(), "Elite Eight");
  EXPECT_EQ(S().Int(u"Round4_Seedplier"), -4);
  // Row 4 wasn't edited and must go back to round 6 with its old name and multiplier.
  EXPECT_EQ(S().Text(u"Round6_Name").trimmed(), "Stage 6");
  EXPECT_EQ(S().Int(u"Round6_Seedplier"), 16);
  EXPECT_EQ(S().Text(u"Champion_Name").trimmed(), "Titleholder");
}

TEST_F(OptionsDialogTest, RenamingARegionOnceTeamsExistAsksAndNoReturnsToRegionOne) {
  // A question needs two things: a team already entered and a name that really differs. A recorded
  // result only changes the wording. "EAST " against the stored "East" raises nothing even with
  // team and result present, since letter case and trailing blanks are ignored.
  const struct {
    const char* name;
    bool team;
    bool result;
    const char* typed;
    const char* question;  // "" none
  } kCases[] = {
      {"no team entered", false, true, "West", ""},
      {"a team entered", true, false, "West", "already entered some teams into the pairings.  Changing"},
      {"a team and a result", true, true, "West", "AND have recorded either player picks"},
      {"only the letter case", true, true, "EAST ", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    P().Pairings = pool::PairingsRecord{};
    // Each of the 63 games gets its own not-played code first, because a winner of 0 counts as a
    // recorded result, as the line for c.result uses it.
    for (int game = 1; game <= 63; ++game) P().Pairings.SetWinner(game, bracket::NotPlayedCode(game));
    if (c.team) P().Pairings.SetSlotName(1, "Harbor State");
    if (c.result) P().Pairings.SetWinner(1, 0);
    S().SetText(u"Region1", "East");
    OpenOn('M');
    // Cleared after opening, so the checks below see only what OK raises.
    answerer().Clear();
    TypeRegion(1, QLatin1String(c.typed));
    const bool asks = *c.question != '\0';
    // The answer has to be queued before the click, as the question is put and answered while OK
    // is being handled.
    if (asks) answerer().ExpectQuestion(core::IDNO);
    Click(dialog.get(), "BUT_Ok");
    if (!asks) {
      EXPECT_TRUE(answerer().Boxes().empty());
      EXPECT_TRUE(Closed());
      continue;
    }
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    EXPECT_TRUE(answerer().Boxes()[0].prompt.contains(QLatin1String(c.question)));
    EXPECT_TRUE(answerer().Boxes()[0].prompt.contains("just changing the name of the region label (eg. East to EAST)"));
    EXPECT_EQ(answerer().Boxes()[0].title, "Matchup Confirmation");
    // The second button, No, is the default, so pressing Enter at once doesn't confirm the rename.
    EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_YESNO + core::MB_ICONEXCLAMATION + core::MB_DEFBUTTON2);
    EXPECT_FALSE(Closed());
    // In an editable combo box the focus may be reported on the combo or on its inner line edit;
    // either one counts as being back at region 1.
    QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused == W("TXT_Region1") || focused == List("TXT_Region1")->lineEdit());
    // The No kept the typed name in the box without accepting it, so the second OK asks again;
    // this time Yes stores "West" and closes.
    answerer().ExpectQuestion(core::IDYES);
    Click(dialog.get(), "BUT_Ok");
    EXPECT_TRUE(Closed());
    EXPECT_EQ(S().Text(u"Region1").trimmed(), "West");
  }
}

TEST_F(OptionsDialogTest, ASeedMultiplierMustBeAWholeNumberOfSixteenBits) {
  // The limits are those of a signed 16-bit number: -32768 is the lowest and passes, 40000 is
  // above 32767 and fails. An empty box is refused too, while blanks around a number are accepted.
  const struct {
    const char* typed;
    bool passes;
    int stored;
  } kCases[] = {{"abc", false, 0},   {"1.5", false, 0},      {"40000", false, 0},
                {"", false, 0},      {"-32768", true, -32768}, {" 7 ", true, 7}};
  S().SetNumberOfTeams(16);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    answerer().Clear();
    OpenOn('M');
    Box("Round2_SeedPlier")->setText(QLatin1String(c.typed));
    // Leaving the tab runs the check without OK. When it passes, OK is pressed from General, and
    // the value from the page no longer shown must still be stored, in round 4 because of the
    // 16-team offset.
    ClickTab(0);
    EXPECT_EQ(dialog->CurrentTabLetter(), c.passes ? "G" : "M") << "hidden boxes hold 0 and pass";
    if (c.passes) {
      EXPECT_TRUE(answerer().Boxes().empty());
      Click(dialog.get(), "BUT_Ok");
      EXPECT_EQ(S().Int(u"Round4_Seedplier"), c.stored);
      continue;
    }
    EXPECT_EQ(answerer().Prompts(), QStringList{"Seed multiplier must be numeric."});
    EXPECT_EQ(QApplication::focusWidget(), Box("Round2_SeedPlier"));
    // The whole refused text is selected; for an empty box there is nothing to select, so an empty
    // string is expected.
    EXPECT_EQ(Box("Round2_SeedPlier")->selectedText(), QString(QLatin1String(c.typed)).trimmed().isEmpty()
                                                           ? QString()
                                                           : core::TrimRight(QLatin1String(c.typed)));
  }
}

TEST_F(OptionsDialogTest, DefaultsTakeTheTemplatesNamesAndCountTheMultipliers) {
  // Names are taken from the end of the template's rounds, but multipliers count from 1 on the
  // first row. With 4 teams "Semifinals" therefore gets 1, where it has 5 with 64 teams. The
  // champion then sits on row 3 with multiplier 0, and the separate champion box is empty.
  const struct {
    int teams;
    QStringList names;  // rows 1..6
    QStringList multipliers;
    const char* championBox;
  } kCases[] = {
      {64,
       {"Round of 64", "Round of 32", "Round of 16", "Quarterfinals", "Semifinals", "Final"},
       {"1", "2", "3", "4", "5", "6"},
       "Champion"},
      {4, {"Semifinals", "Final", "Champion", "", "", ""}, {"1", "2", "0", "0", "0", "0"}, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.teams);
    S().SetNumberOfTeams(c.teams);
    OpenOn('M');
    // Typed before Defaults, to prove that the button leaves the regions alone.
    TypeRegion(3, "Riverside");
    Click(dialog.get(), "BUT_Reset");
    QStringList names, multipliers;
    for (int n = 1; n <= 6; ++n) {
      names << Box(QStringLiteral("TXT_Round%1").arg(n))->text();
      multipliers << Box(QStringLiteral("Round%1_SeedPlier").arg(n))->text();
    }
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(multipliers, c.multipliers);
    EXPECT_EQ(Box("TXT_Champion")->text(), QLatin1String(c.championBox));
    EXPECT_EQ(List("TXT_Region3")->currentText(), "Riverside") << "regions stay";
  }
}

TEST_F(OptionsDialogTest, RegionBoxesOfferTheTemplatesRegionsAndHoldFifteenCharacters) {
  OpenOn('M');
  QComboBox* region = List("TXT_Region2");
  QStringList offered;
  for (int i = 0; i < region->count(); ++i) offered << region->itemText(i);
  EXPECT_EQ(offered, (QStringList{"Ashgrove", "Brightwater", "Cedarfall", "Duskmoor"}));
  EXPECT_EQ(ControlAs<QGroupBox>(dialog.get(), "AssignFrame")->title(), "Region Assignment");
  EXPECT_EQ(ControlAs<QLabel>(dialog.get(), "Q4")->text(), "Region 4");
  // This text is exactly fifteen characters long, so the key sent next would be the sixteenth. It
  // must be dropped with a single beep.
  region->setEditText("Fifteen Letters");
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  // sendEvent delivers the key before it returns, so the text and the beep can be checked at once.
  QApplication::sendEvent(region->lineEdit(), &typed);
  EXPECT_EQ(region->currentText(), "Fifteen Letters");
  EXPECT_EQ(answerer().Beeps(), 1);
}

TEST_F(OptionsDialogTest, LeavingMatchupsGivesTheLocationsTheNewRegionNames) {
  OpenOn('M');
  // Region 1 has trailing blanks and region 4 is empty. On Locations the labels are the trimmed
  // name plus a colon, hence "East:" and a bare ":"; the default name "Region4" is filled in only
  // by OK.
  TypeRegion(1, "East  ");
  TypeRegion(4, "");
  ClickTab(3);
  EXPECT_EQ(dialog->CurrentTabLetter(), "L");
  EXPECT_EQ(ControlAs<QLabel>(dialog.get(), "LAB_Region1")->text(), "East:");
  EXPECT_EQ(ControlAs<QLabel>(dialog.get(), "LAB_Region4")->text(), ":");
  EXPECT_NE(S().Text(u"Region1").trimmed(), "East") << "stored only on OK";
  Click(dialog.get(), "BUT_Ok");
  EXPECT_EQ(S().Text(u"Region1").trimmed(), "East");
  EXPECT_EQ(S().Text(u"Region4").trimmed(), "Region4") << "a blank region takes its default name";
}

// ---- Locations ----

TEST_F(OptionsDialogTest, EachLocationBoxWritesItsOwnMember) {
  OpenOn('L');
  // Every box gets a text made from its own stem, so a value written to another region's field
  // would be noticed.
  for (const char* stem : {"Region1", "Region2", "Region3", "Region4", "F4"}) {
    Box(QLatin1String(stem) + "_Location")->setText(QLatin1String(stem) + " Arena");
    Box(QLatin1String(stem) + "_Date")->setText(QLatin1String(stem) + " date");
  }
  // 28 characters, to go past the 20 the field holds.
  Box("Region2_Date")->setText("The second Saturday of March");
  Click(dialog.get(), "BUT_Ok");
  for (const char* stem : {"Region1", "Region2", "Region3", "Region4", "F4"}) {
    EXPECT_EQ(S().Text(QLatin1String(stem) + "_Location").trimmed(), QLatin1String(stem) + " Arena");
  }
  EXPECT_EQ(S().Text(u"Region3_Date").trimmed(), "Region3 date");
  // Compared without trimming: "The second Saturday" is 19 characters, and the blank after it is
  // the twentieth and last one kept.
  EXPECT_EQ(S().Text(u"Region2_Date"), "The second Saturday ") << "cut at 20 characters";
  EXPECT_EQ(P().PoolChanged, "Y");
}

// ---- Players ----

TEST_F(OptionsDialogTest, TheDefaultCaptionsAskNothing) {
  OpenOn('P');
  // A changed caption gives Defaults something to restore; with the default captions and the route
  // on PlayerInfo3, OK has nothing to ask.
  Box("TXT_PlayerID")->setText("Someone");
  Click(dialog.get(), "BUT_Reset");
  EXPECT_EQ(Box("TXT_PlayerID")->text(), "Name Last,First");
  EXPECT_EQ(List("RouteUsing")->currentText(), "PlayerInfo3");
  Click(dialog.get(), "BUT_Ok");
  EXPECT_TRUE(Closed());
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(OptionsDialogTest, ARouteFieldWithoutMailInItsCaptionAsks) {
  // The two questions treat No differently. If another caption contains "mail", Yes moves the
  // route to that field (1 becomes 3), No keeps 1, and both leave the tab. If no caption does, as
  // with "Office", No stays on the tab and Yes leaves with the route unchanged.
  const struct {
    const char* name;
    int route;
    const char* info3;
    int answer;
    bool leaves;
    int storedRoute;
    const char* question;
  } kCases[] = {
      {"a phone route beside an e-mail field, Yes", 1, "E-Mail Address", core::IDYES, true, 3,
       "You have setup your pool to use Phone Number (PlayerInfo1) as the Route Using field but it appears that "
       "E-Mail Address (PlayerInfo3) is more likely an e-mail address field.\r\n\r\nWould you like to use this field "
       "(E-Mail Address) as your Route Using field instead?"},
      {"the same, No", 1, "E-Mail Address", core::IDNO, true, 1, "(PlayerInfo3) is more likely"},
      {"no e-mail field, No", 0, "Office", core::IDNO, false, 0,
       "You have setup your pool to use Name Last,First (PlayerID) as the Route Using field but it appears that this "
       "field might not be used to capture an e-mail address as the word 'mail' was not found in name of the "
       "field.\r\n\r\nContinue anyway?"},
      {"no e-mail field, Yes", 0, "Office", core::IDYES, true, 0, "Continue anyway?"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Stored again for each case, since an earlier case has written its own route on OK.
    S().SetInt(u"RouteUsing", 3);
    OpenOn('P');
    answerer().Clear();
    Box("TXT_PlayerInfo3")->setText(QLatin1String(c.info3));
    List("RouteUsing")->setCurrentIndex(c.route);
    answerer().ExpectQuestion(c.answer);
    ClickTab(0);
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    EXPECT_TRUE(answerer().Boxes()[0].prompt.contains(QLatin1String(c.question))) << answerer().Boxes()[0].prompt.toStdString();
    EXPECT_EQ(answerer().Boxes()[0].title, "Route Using Warning");
    EXPECT_EQ(dialog->CurrentTabLetter(), c.leaves ? "G" : "P");
    // The case that stays on Players never presses OK, so it has no stored route to compare.
    if (!c.leaves) continue;
    Click(dialog.get(), "BUT_Ok");
    EXPECT_EQ(S().Int(u"RouteUsing"), c.storedRoute);
  }
}

// In these layouts the index is a field and the value is its position on the report, with 0 for
// not shown. The same player field has a different index by layout: 19 in layouts 2, 3, 4, 9 and
// 17, 3 in layouts 1, 5 and 6, and 10 in layout 13.
TEST_F(OptionsDialogTest, ClearingAFieldTakesItsColumnOutOfTheReportLayouts) {
  pool::ReportRecord& r = P().Report;
  // All forty entries are zeroed first, so only the fields placed below count as shown.
  for (int layout : {1, 2, 3, 4, 5, 6, 9, 13, 17}) {
    const QString fields = QStringLiteral("Report%1Fields").arg(layout);
    for (int column = 1; column <= 40; ++column) r.SetInt(fields, 0, column);
  }
  // Field 1 stands at position 1, field 19 at 2 and field 20 at 3. Taking out 19 has to close the
  // gap, which moves 20 from 3 to 2.
  for (int layout : {2, 3, 4, 9, 17}) {
    const QString fields = QStringLiteral("Report%1Fields").arg(layout);
    r.SetInt(fields, 1, 1);
    r.SetInt(fields, 2, 19);
    r.SetInt(fields, 3, 20);
  }
  for (int layout : {1, 6}) r.SetInt(QStringLiteral("Report%1Fields").arg(layout), 4, 3);
  // Layout 5 also hands on the width. Fields 3, 4 and 1 stand at positions 1, 2 and 3; once 3 is
  // gone, 4 moves to 1 and the name to 2. The name gets the freed 25 on top of its 10, which makes
  // 35, although field 4 now stands further left.
  r.SetInt(u"Report5Fields", 1, 3);
  r.SetInt(u"Report5Fields", 2, 4);
  r.SetInt(u"Report5Fields", 3, 1);  // the player's name, right of the two fields
  r.SetInt(u"Report5FieldWidth", 10, 1);
  r.SetInt(u"Report5FieldWidth", 25, 3);
  r.SetInt(u"Report13Fields", 1, 10);
  OpenOn('P');
  // A caption of blanks alone counts as cleared; it is stored as "(Not used)", and the message
  // names the field by its old caption.
  Box("TXT_PlayerInfo2")->setText("  ");
  Click(dialog.get(), "BUT_Ok");
  ASSERT_TRUE(Closed());
  EXPECT_EQ(answerer().Prompts(),
            QStringList{"You have removed Fax Number from the player information.  This field will no longer be "
                        "displayed on the reports."});
  EXPECT_EQ(S().Text(u"PlayerInfo2LAB").trimmed(), "(Not used)");
  for (int layout : {2, 3, 4, 9, 17}) {
    SCOPED_TRACE(layout);
    const QString fields = QStringLiteral("Report%1Fields").arg(layout);
    EXPECT_EQ(r.Int(fields, 19), 0);
    EXPECT_EQ(r.Int(fields, 20), 2) << "the column after it moves up";
  }
  EXPECT_EQ(r.Int(u"Report5Fields", 3), 0);
  EXPECT_EQ(r.Int(u"Report5Fields", 4), 1);
  // The listing's lowest shown field, the name, takes the width.
  EXPECT_EQ(r.Int(u"Report5Fields", 1), 2);
  EXPECT_EQ(r.Int(u"Report5FieldWidth", 1), 35);
  EXPECT_EQ(r.Int(u"Report13Fields", 10), 0);
  EXPECT_EQ(r.Int(u"Report1Fields", 3), 0);
  EXPECT_EQ(r.Int(u"Report6Fields", 3), 0);
}

TEST_F(OptionsDialogTest, AddedAndRemovedFieldsAreAnnounced) {
  // A message is due only when a field goes from unused to used or back. Clearing an unused field
  // or renaming a used one is silent. The typed " Paid " appears in the message without its
  // blanks.
  const struct {
    const char* name;
    const char* stored;
    const char* typed;
    const char* message;  // "" none
    const char* result;
  } kCases[] = {
      {"an unused field cleared", "(Not used)", "", "", "(Not used)"},
      {"an unused field named", "(Not used)", " Paid ", "You have added Paid to the player information.\n\nYou can include "
                                                        "this new field on reports by going to the Report Options window "
                                                        "(Reports tab).", "Paid"},
      {"a field renamed", "Paid", "Has Paid", "", "Has Paid"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    S().SetText(u"PlayerInfo4LAB", QLatin1String(c.stored));
    OpenOn('P');
    answerer().Clear();
    Box("TXT_PlayerInfo4")->setText(QLatin1String(c.typed));
    Click(dialog.get(), "BUT_Ok");
    // An empty message in the table means that no prompt at all may appear.
    EXPECT_EQ(answerer().Prompts(), *c.message ? QStringList{QLatin1String(c.message)} : QStringList{});
    EXPECT_EQ(S().Text(u"PlayerInfo4LAB").trimmed(), QLatin1String(c.result));
  }
}

TEST_F(OptionsDialogTest, ChangingOnlyAListMarksThePoolChanged) {
  OpenOn('P');
  // Filling the lists while the page opens must not count as an edit; otherwise the change below
  // would prove nothing.
  EXPECT_EQ(dialog->OptionsChanged(), "N");
  List("PlayerPassword")->setCurrentIndex(2);
  Click(dialog.get(), "BUT_Ok");
  // The stored number is the chosen index of the list.
  EXPECT_EQ(S().Int(u"PlayerPasswordField"), 2);
  EXPECT_EQ(P().PoolChanged, "Y");
}

TEST_F(OptionsDialogTest, AValueListConfirmedInTheEditorSurvivesACancel) {
  Open(QStringLiteral("P"));
  // The editor is modal, so the click on BUT_List2 doesn't return until it closes. The handler
  // that fills and confirms it is therefore passed along with the click.
  OnNextModal(
      [](QWidget* editor) {
        EXPECT_EQ(editor->windowTitle(), "PlayerInfo2 List");
        ControlAs<QPlainTextEdit>(editor, "txtText")->setPlainText("Sales\nFinance");
        Click(editor, "BUT_Ok");
      },
      [&] { Click(dialog.get(), "BUT_List2"); });
  // The editor's own OK writes the list and marks the pool changed while the options dialog is
  // still open. That is why the Cancel below can't take it back.
  EXPECT_EQ(P().PoolChanged, "Y");
  Click(dialog.get(), "BUT_Cancel");
  // The plain text box separates lines with a line feed; the stored list has a carriage return
  // before each one.
  EXPECT_EQ(core::TrimRight(S().Text(u"Info2List")), "Sales\r\nFinance");
  EXPECT_EQ(S().Text(u"Info2ListType"), "T");
}

}  // namespace
}  // namespace optionstest
