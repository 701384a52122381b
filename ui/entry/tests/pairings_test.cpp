// The Pairings window driven through its controls: the rows of a bracket size, the working
// copy that reaches the pool only on OK, the team list, the favourite team, the bye rules
// and the play-in game.
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>

#include "bracket/geometry.h"
#include "core/feedback.h"
#include "core/forms/qtfeedback.h"
#include "core/settings.h"
#include "ui/entry/Pairings.h"
#include "ui/entry/tests/pairingsfixture.h"

namespace entrytest {
namespace {

// Fixture for the Pairings window. A test shapes the pool through the base class, opens the
// window, works its boxes by object name and row, and then compares the pool with what was typed.
// The pool, the template record and the ui_entry state are globals that the base SetUp resets, so
// a test may change them without restoring them. Whatever the window should start with has to be
// written before Open, because the window edits a working copy.
class PairingsWindowTest : public EntryTest {
 protected:
  // The window goes first, so that it is destroyed while the pool still holds the test's data; the
  // base class then closes the pairings source and resets the pool.
  void TearDown() override {
    window.reset();
    EntryTest::TearDown();
  }
  // Opening again replaces the window. The new one is constructed before the assignment destroys
  // the old one, so both exist for a moment. The window is made active because
  // QApplication::focusWidget, which several tests compare, reports a widget only in an active
  // window.
  ui_entry::Pairings& Open() {
    window = std::make_unique<ui_entry::Pairings>();
    window->show();
    QApplication::setActiveWindow(window.get());
    return *window;
  }
  QLineEdit* Box(const char* name, int row) { return EntryTest::Box(window.get(), name, row); }
  QWidget* W(const QString& name) { return Control(window.get(), name); }
  // Delivers the event straight to the box, so its focus handling runs synchronously whether or
  // not the platform gives it the keyboard. The application's own focus widget does not move, so
  // tests that compare focusWidget call setFocus instead.
  void Focus(QWidget* box) {
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(box, &in);
  }
  void Blur(QWidget* box) {
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(box, &out);
  }
  // The flag is kept as the text True or False, not as a bool.
  QString Edited() const { return ui_entry::state().PairingsEdited; }

  std::unique_ptr<ui_entry::Pairings> window;
};

// Four regions share sixteen teams, so each region has four used rows: 0, 4, 8 and 12. Three typed
// characters fill the short name box and move the focus on. From row 8 it goes to the seed of row
// 12, or to the wins of row 8 when team records are in use. Row 12 has no used row after it, so
// the focus stays there.
TEST_F(PairingsWindowTest, ASixteenTeamBracketShowsEveryFourthRowAndStopsAtRow12) {
  const struct {
    const char* name;
    const char* records;
    int row;
    QString next;  // the box that takes the focus after three characters
  } kCases[] = {
      {"short name to the next used seed", "N", 8, QStringLiteral("Round1_Seed(12)")},
      {"short name to the row's wins", "Y", 8, QStringLiteral("Round1_Wins(8)")},
      {"the last used row stays", "N", 12, QStringLiteral("TXT_ShortName(12)")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Shape and the records setting come before Open, so each case gets a new window built for its
    // own setting.
    Shape(16);
    p.Setup.SetText(u"Use_Team_Records", QLatin1String(c.records));
    Open();
    for (int k = 0; k < 16; ++k) EXPECT_EQ(Box("Round1_Team", k)->isVisibleTo(window.get()), k % 4 == 0) << k;
    QLineEdit* shortName = Box("TXT_ShortName", c.row);
    // The focus is set for real here, since the check is about where it moves. Selecting the
    // existing text lets the three keys replace it instead of meeting a box that is already full.
    shortName->setFocus();
    shortName->selectAll();
    QTest::keyClicks(shortName, QStringLiteral("ABC"));
    EXPECT_EQ(QApplication::focusWidget(), W(c.next));
    EXPECT_EQ(Edited(), QStringLiteral("True"));
  }
  testsupport::Screenshot(window.get(), QStringLiteral("Pairings_16"));
}

// With two teams the final is the only game, so one team stands in region 1 and the other in
// region 3, each on row 0. The remaining rows and the other two region buttons stay hidden.
TEST_F(PairingsWindowTest, ATwoTeamBracketOffersRegionsOneAndThree) {
  Shape(2);
  Open();
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(Shown(window.get(), QStringLiteral("But_Region%1").arg(r)), r == 1 || r == 3) << r;
  }
  for (int k = 0; k < 16; ++k) EXPECT_EQ(Box("Round1_Seed", k)->isVisibleTo(window.get()), k == 0) << k;
}

TEST_F(PairingsWindowTest, OkStoresWhatWasTypedAndCancelNothing) {
  // 63 teams in a bracket of 64 leave one bye, which is put in slot 4, that is row 3 of region 1.
  // The edit below moves that bye to row 1, so the number of byes still fits.
  Shape(64, "B", 63);
  // Shape writes its own TemplateType, so a different value has to be set after it.
  p.Setup.SetInt(u"TemplateType", 1000);
  p.Pairings.SetSlotName(4, QStringLiteral("BYE"));
  // The images are taken after the setup is complete; comparing them byte for byte shows that
  // leaving without OK wrote nothing at all, not just that the edited fields kept their values.
  const QByteArray setup = p.Setup.Image();
  const QByteArray pairings = p.Pairings.Image();
  // One edit of each kind: a name in place of the bye, a bye typed in lower case, a blank seed,
  // blank wins, and a name in another region. The region switch has to come before the last line,
  // because the same sixteen boxes serve all four regions.
  const auto edit = [this] {
    Box("Round1_Team", 3)->setText(QStringLiteral("Fourth"));
    Box("Round1_Team", 1)->setText(QStringLiteral("bye"));
    Box("Round1_Seed", 2)->clear();
    Box("Round1_Wins", 2)->clear();
    ControlAs<QRadioButton>(window.get(), "But_Region2")->click();
    Box("Round1_Team", 0)->setText(QStringLiteral("Second Region"));
  };

  // Escape and the close box leave as Cancel does.
  const std::function<void()> kLeaves[] = {
      [this] { testsupport::Click(window.get(), QStringLiteral("But_Cancel")); },
      [this] { QTest::keyClick(window.get(), Qt::Key_Escape); },
      [this] { window->close(); },
  };
  for (const auto& leave : kLeaves) {
    Open();
    EXPECT_FALSE(Box("Round1_Team", 3)->isEnabled()) << "a bye's name box is locked";
    // Unticking the bye empties the name box instead of leaving the word BYE in it.
    ControlAs<QCheckBox>(window.get(), "ByeBox(3)")->click();
    EXPECT_EQ(Box("Round1_Team", 3)->text(), QString());
    edit();
    EXPECT_EQ(Edited(), QStringLiteral("True"));
    leave();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(p.Setup.Image(), setup);
    EXPECT_EQ(p.Pairings.Image(), pairings);
    // The flag is global and outlives the window, so leaving must put it back to False or the next
    // window would start out as edited.
    EXPECT_EQ(Edited(), QStringLiteral("False"));
  }

  Open();
  ControlAs<QCheckBox>(window.get(), "ByeBox(3)")->click();
  edit();
  EXPECT_EQ(Edited(), QStringLiteral("True"));
  testsupport::Click(window.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(window->result(), QDialog::Accepted);
  // A slot is (region - 1) * 16 + row + 1. Row 1 of region 1 is slot 2, and row 0 of region 2 is
  // slot 17. The bye typed as bye is stored in capitals.
  EXPECT_EQ(p.Pairings.SlotName(2).trimmed(), QStringLiteral("BYE"));
  EXPECT_EQ(p.Pairings.SlotName(4).trimmed(), QStringLiteral("Fourth"));
  // A blank seed is stored as 0 but blank wins as -1, so that no wins entered stays distinct from
  // a record of zero wins. Row 2 is the first team of game 2, hence the member name below.
  EXPECT_EQ(p.Pairings.TeamSeed(3), 0);
  EXPECT_EQ(p.Pairings.Int(u"Region1_Round1_Game2_Team1_Wins"), -1);
  EXPECT_EQ(p.Pairings.SlotName(17).trimmed(), QStringLiteral("Second Region"));
  EXPECT_EQ(p.Pairings.Winner(1), 0) << "nothing was entered before: the bye game is decided";
  EXPECT_EQ(p.PoolChanged, QStringLiteral("Y"));
  EXPECT_EQ(Edited(), QStringLiteral("False"));
}

TEST_F(PairingsWindowTest, WithResultsTheNoticeComesFirstAndOkAdvancesNoBye) {
  Shape(64, "B", 63);
  p.Setup.SetInt(u"TemplateType", 1000);
  p.Pairings.SetSlotName(2, QStringLiteral("BYE"));
  // A recorded result in another game is enough to put the window into its careful mode, although
  // game 1, where the bye stands, has none.
  p.Pairings.SetWinner(3, 4);
  // Open is not used here because it would also show the window. The notice has to be given during
  // construction, before anything is visible.
  window = std::make_unique<ui_entry::Pairings>();
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(answerer().Boxes()[0].prompt,
            QStringLiteral("You are about to edit the pairings information although you already have recorded game "
                           "results and/or have player/default picks entered into the pool.\r\n\r\nYou can modify the "
                           "team information, however, you should not switch any of the teams/byes that are playing or "
                           "this will cause your pool file to be corrupt."));
  window->show();
  Box("Round1_Team", 0)->setText(QStringLiteral("Renamed"));
  window->BUT_Ok_Click();
  EXPECT_EQ(p.Pairings.SlotName(1).trimmed(), QStringLiteral("Renamed"));
  // Slot 2 is the bye that faces slot 1 in game 1. With no results recorded OK would decide that
  // game, as the test before this one shows; here it stays unplayed and the recorded winner of
  // game 3 is left alone.
  EXPECT_EQ(p.Pairings.Winner(1), bracket::GAME_NOT_PLAYED);
  EXPECT_EQ(p.Pairings.Winner(3), 4);
}

TEST_F(PairingsWindowTest, TheTeamListFollowsTheTypedName) {
  Shape(64);
  p.Setup.SetInt(u"TemplateType", 1000);
  p.Setup.SetText(u"CustomTeams", QStringLiteral("teams.dat"));
  p.Setup.SetText(u"TeamList", QStringLiteral("Y"));
  // The file has a blank line and a name with trailing spaces. Five entries are expected from its
  // six lines: the blank one is dropped, and Mavericks is compared below without its spaces.
  testsupport::WriteBytes(core::AppFolderPath(core::FOLDER_TEAMS) + QStringLiteral("teams.dat"),
                          "Arrows\r\nBears\r\n\r\nMavericks  \r\nMustangs\r\nZebras\r\n");
  Open();
  auto* list = ControlAs<QListWidget>(window.get(), "TeamList");
  ASSERT_EQ(list->count(), 5);
  QLineEdit* team = Box("Round1_Team", 0);
  // The list appears when a team box receives the focus, so the event is needed before any name is
  // typed.
  Focus(team);
  EXPECT_TRUE(list->isVisibleTo(window.get()));
  const struct {
    const char* typed;
    const char* selected;
  } kCases[] = {{"M", "Mavericks"}, {"mu", "Mustangs"}, {"Zz", "Zebras"}, {"", "Arrows"}};
  // M selects the first name that begins with it, and mu finds Mustangs in spite of its case. Zz
  // begins no name but still lands on Zebras, and an empty box goes back to the first entry. A
  // current item exists after each of them.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    team->setText(QLatin1String(c.typed));
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(list->currentItem()->text(), QLatin1String(c.selected));
  }
  // The last case left Arrows selected, so one step down gives Bears. The key is sent to the name
  // box, which passes the move on to the list while it keeps the typing. Return then takes the
  // name, hides the list and goes on to the short name.
  QTest::keyClick(team, Qt::Key_Down);
  EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Bears"));
  QTest::keyClick(team, Qt::Key_Return);
  EXPECT_EQ(team->text(), QStringLiteral("Bears"));
  EXPECT_FALSE(list->isVisibleTo(window.get()));
  EXPECT_EQ(QApplication::focusWidget(), Box("TXT_ShortName", 0));
}

TEST_F(PairingsWindowTest, ATeamListNameOutsideTheTeamsFolderCountsAsMissing) {
  Shape(64);
  p.Setup.SetInt(u"TemplateType", 1000);
  p.Setup.SetText(u"CustomTeams", QStringLiteral("../x.dat"));
  // The file really is written at that place, one level above the teams folder. The notice
  // therefore comes from where the name points, not from a file that is absent.
  testsupport::WriteBytes(core::AppFolderPath(core::FOLDER_TEAMS) + QStringLiteral("../x.dat"), "Arrows\r\n");
  Open();
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("The file of teams could not be found.\n\n../x.dat\n\nA listing of team names "
                                       "will not be available but this is not required to enter the pairings.")});
  EXPECT_FALSE(Shown(window.get(), QStringLiteral("SelectTeamsFromList")));

  // No name at all is no list, silently.
  answerer().Clear();
  p.Setup.SetText(u"CustomTeams", QString());
  Open();
  EXPECT_TRUE(answerer().Boxes().empty());
}

// The comparison is case-sensitive: tigers gets no message and Tigers does. The head-to-head
// format H gets none even for the exact name.
TEST_F(PairingsWindowTest, HoorayOnlyForTheExactFavouriteInABracketPoolOncePerChange) {
  core::AppSettings().SetValue(QStringLiteral("Favorite Team"), QStringLiteral("Tigers"));
  core::AppSettings().SetValue(QStringLiteral("Favorite Team Messages"), QStringLiteral("Y"));
  const struct {
    const char* format;
    const char* name;
    bool hooray;
  } kCases[] = {{"B", "tigers", false}, {"B", "Tigers", true}, {"H", "Tigers", false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.format) + c.name);
    answerer().Clear();
    Shape(64, c.format);
    Open();
    QLineEdit* team = Box("Round1_Team", 5);
    Focus(team);
    // The name is set between gaining and losing the focus, because the message is given on
    // leaving a changed box. The second round of focus changes nothing, so one prompt is all that
    // is expected.
    team->setText(QLatin1String(c.name));
    Blur(team);
    Focus(team);
    Blur(team);  // no change since: no second message
    const QStringList prompts = answerer().Prompts();
    EXPECT_EQ(prompts, c.hooray ? QStringList{QStringLiteral("Tigers made the tournament!!")} : QStringList{});
    if (c.hooray) {
      EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Hooray!!"));
    }
  }
}

TEST_F(PairingsWindowTest, TwoByesInOneGameGiveTheRegionNoticeAndOkRefuses) {
  // 62 teams of 64 leave room for two byes, the number ticked below, but both fall in game 1,
  // which is made of rows 0 and 1.
  Shape(64, "B", 62);
  p.Setup.SetInt(u"TemplateType", 1000);
  Open();
  ControlAs<QCheckBox>(window.get(), "ByeBox(0)")->click();
  ControlAs<QCheckBox>(window.get(), "ByeBox(1)")->click();
  EXPECT_EQ(Box("Round1_Team", 1)->text(), QStringLiteral("BYE"));
  // Changing the region gives the notice as well; OK gives its own and also refuses to close.
  ControlAs<QRadioButton>(window.get(), "But_Region2")->click();
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("A game with both teams labeled as a bye was found but only one bye per game is "
                                       "allowed.\n\nPlease go back and correct this game accordingly.")});
  answerer().Clear();
  window->BUT_Ok_Click();
  EXPECT_EQ(window->ByeCheckResult(), poolops::ByeCheck::Stay);
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("A game with both teams labeled as a bye was found but only bye one per game is "
                                       "allowed.\n\nPlease go back and correct this game accordingly.")});
  EXPECT_TRUE(window->isVisible());
  // The refusal comes before anything is stored: slot 1 still has the name Shape gave it, although
  // its box now says BYE.
  EXPECT_EQ(p.Pairings.SlotName(1).trimmed(), QStringLiteral("R1 Team 01"));
}

// The 3-character Short box gives many long names one short name: each duplicated short
// name is told once, on leaving a region and on OK, naming every team that carries it on
// screen and in the other regions; what was typed stays and is saved.
TEST_F(PairingsWindowTest, ADuplicatedShortNameIsToldOnceNamingEveryTeamThatCarriesIt) {
  Shape(64);
  // Slots 17, 20 and 31 are rows 0, 3 and 14 of region 2. They are set in the pool before Open, so
  // the window finds them in a region that is not on screen.
  for (const int slot : {17, 20, 31}) p.Pairings.SetShortName(slot, QStringLiteral("UNI"));
  Open();
  for (int row = 0; row < 6; ++row) {
    Box("Round1_Team", row)->setText(QStringLiteral("Univ. of ") + QChar(u'A' + row));
    Box("TXT_ShortName", row)->setText(QStringLiteral("UNI"));
  }
  // Short names are compared without regard to case, and the notice quotes the spelling that comes
  // first, StA.
  Box("TXT_ShortName", 8)->setText(QStringLiteral("StA"));
  Box("TXT_ShortName", 9)->setText(QStringLiteral("sta"));
  const auto notice = [](const QString& name, const QStringList& teams) {
    return QStringLiteral("A team with the same short name as ") + name + QStringLiteral(" was found.\n\n") +
           teams.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nYou should probably change this short name to avoid confusion.");
  };
  const QStringList north = {"Univ. of A (North, seed 1)", "Univ. of B (North, seed 16)", "Univ. of C (North, seed 8)",
                             "Univ. of D (North, seed 9)", "Univ. of E (North, seed 5)", "Univ. of F (North, seed 12)"};
  const QStringList south = {"R2 Team 01 (South, seed 1)", "R2 Team 04 (South, seed 9)", "R2 Team 15 (South, seed 2)"};
  // Leaving region 1 gives two notices. The one for UNI has nine lines, six from the region on
  // screen and then three from region 2. The one for StA has two, both from region 1.
  const QStringList leavingNorth = {notice(QStringLiteral("UNI"), north + south),
                                    notice(QStringLiteral("StA"), {"R1 Team 09 (North, seed 6)",
                                                                   "R1 Team 10 (North, seed 11)"})};

  answerer().Clear();
  ControlAs<QRadioButton>(window.get(), "But_Region2")->click();
  EXPECT_EQ(answerer().Prompts(), leavingNorth);
  EXPECT_EQ(window->CurrentRegion(), 2);
  testsupport::Screenshot(window.get(), QStringLiteral("Pairings_short_names_south"));
  {
    // The message box is built here for the picture alone and owned by this block; the notices of
    // the window itself go to the answerer, which shows nothing.
    std::unique_ptr<QMessageBox> box(core_forms::BuildMessageBox(leavingNorth[0], core::kInfo, core::kMessageTitle));
    testsupport::Screenshot(box.get(), QStringLiteral("Pairings_short_name_notice"));
  }

  answerer().Clear();
  ControlAs<QRadioButton>(window.get(), "But_Region1")->click();
  // The region being left is listed first, so the same nine teams now come in the other order. StA
  // is not repeated, because no team of region 2 carries it.
  EXPECT_EQ(answerer().Prompts(), QStringList{notice(QStringLiteral("UNI"), south + north)});
  for (int row = 0; row < 6; ++row) {
    EXPECT_EQ(Box("Round1_Team", row)->text(), QStringLiteral("Univ. of ") + QChar(u'A' + row)) << row;
    EXPECT_EQ(Box("TXT_ShortName", row)->text(), QStringLiteral("UNI")) << row;
  }

  answerer().Clear();
  testsupport::Click(window.get(), QStringLiteral("BUT_Ok"));
  // Region 1 is on screen again, so OK checks from there and gives the same two notices as before.
  // They advise but do not refuse: the window closes with Accepted.
  EXPECT_EQ(answerer().Prompts(), leavingNorth);
  EXPECT_EQ(window->result(), QDialog::Accepted);
  // Rows 0 to 5 became slots 1 to 6, so slot 1 ends in A and slot 6 in F.
  for (int slot = 1; slot <= 6; ++slot) {
    EXPECT_EQ(p.Pairings.SlotName(slot).trimmed(), QStringLiteral("Univ. of ") + QChar(u'A' + slot - 1)) << slot;
    EXPECT_EQ(p.Pairings.ShortName(slot).trimmed(), QStringLiteral("UNI")) << slot;
  }
  EXPECT_EQ(p.Pairings.ShortName(9).trimmed(), QStringLiteral("StA"));
  EXPECT_EQ(p.Pairings.ShortName(10).trimmed(), QStringLiteral("sta"));
}

TEST_F(PairingsWindowTest, ThePlayInGameShowsInItsRegionAndFillsTheSlotOnOk) {
  setup::templateRecord().HasPlayInGame = QStringLiteral("Y");
  Shape(64);
  p.Setup.SetText(u"Region1", QStringLiteral("Ashgrove"));
  p.Setup.SetText(u"Use65Teams", QStringLiteral("1"));
  p.Pairings.SetText(u"Team64", QStringLiteral("Alpha State"));
  p.Pairings.SetText(u"Team64ShortName", QStringLiteral("ABC"));
  p.Pairings.SetText(u"Team65", QStringLiteral("Xavier Tech"));
  p.Pairings.SetText(u"Team65ShortName", QStringLiteral("XYZ"));
  p.Pairings.SetInt(u"Team65Wins", 20);
  // A winner of 0 means the play-in game is undecided, so row 1, the slot it feeds, shows both
  // short names and placeholders for the seed label and the wins.
  p.Pairings.SetInt(u"Team6465Winner", 0);
  Open();
  EXPECT_EQ(Box("Round1_Team", 1)->text(), QStringLiteral("ABC/XYZ"));
  EXPECT_EQ(Box("TXT_ShortName", 1)->text(), QStringLiteral("16?"));
  EXPECT_EQ(Box("Round1_Wins", 1)->text(), QStringLiteral("???"));
  // Row 1 is filled from the play-in game and is therefore locked. Its two teams are typed in the
  // extra rows 16 and 17 instead.
  EXPECT_FALSE(Box("Round1_Team", 1)->isEnabled());
  EXPECT_TRUE(Box("Round1_Team", 16)->isEnabled());
  EXPECT_EQ(Edited(), QStringLiteral("False")) << "showing the play-in game is no edit";
  testsupport::Screenshot(window.get(), QStringLiteral("Pairings_64_playin"));

  // With one of the two short names missing, the slot falls back to the first four letters of both
  // full names: Alpha State and Xavier Tech become Alph/Xavi.
  Box("TXT_ShortName", 17)->clear();
  EXPECT_EQ(Box("Round1_Team", 1)->text(), QStringLiteral("Alph/Xavi"));
  ControlAs<QRadioButton>(window.get(), "But_Region2")->click();
  EXPECT_FALSE(Box("Round1_Team", 16)->isEnabled()) << "the play-in boxes belong to region 1";
  EXPECT_FALSE(Control(window.get(), "Use65Teams")->isEnabled());
  ControlAs<QRadioButton>(window.get(), "But_Region1")->click();
  auto* result = ControlAs<QComboBox>(window.get(), "Game6465Results");
  // Index 2 picks the second team. Setting the index from code does not send the activated signal
  // that a user's choice would, so the handler is called directly.
  result->setCurrentIndex(2);
  window->Game6465Results_Click();
  EXPECT_EQ(Box("Round1_Team", 1)->text(), QStringLiteral("Xavier Tech"));
  EXPECT_EQ(Box("Round1_Wins", 1)->text(), QStringLiteral("20"));

  window->BUT_Ok_Click();
  // The choice is stored as the team number 65, not as the list index. The winner's name and its
  // 20 wins go to slot 2, and the short name emptied above is stored as blank.
  EXPECT_EQ(p.Pairings.Team6465Winner(), 65);
  EXPECT_EQ(p.Pairings.SlotName(2).trimmed(), QStringLiteral("Xavier Tech")) << "R1G1T2 takes the winner";
  EXPECT_EQ(p.Pairings.Int(u"Region1_Round1_Game1_Team2_Wins"), 20);
  EXPECT_EQ(p.Setup.Use65Teams(), QStringLiteral("1"));
  EXPECT_EQ(p.Pairings.Team65ShortName().trimmed(), QString());
}

TEST_F(PairingsWindowTest, ATemplateWithoutThePlayInHidesItAndKeepsUse65Teams) {
  setup::templateRecord().HasPlayInGame = QStringLiteral("N");
  Shape(64);
  // The value differs from the one in the test before and its control is hidden, so a window that
  // stored the hidden control's state would be noticed here.
  p.Setup.SetText(u"Use65Teams", QStringLiteral("3"));
  Open();
  for (const char* name : {"Use65Teams", "Game6465Results", "Round1_Team(16)", "Round1_Team(17)", "Line6465V"}) {
    EXPECT_FALSE(Shown(window.get(), QLatin1String(name))) << name;
  }
  window->BUT_Ok_Click();
  EXPECT_EQ(p.Setup.Use65Teams(), QStringLiteral("3"));
}

TEST_F(PairingsWindowTest, KeysTheBoxesTakeAndTheAmpersandAdvice) {
  Shape(64);
  Open();
  QLineEdit* seed = Box("Round1_Seed", 0);
  seed->clear();
  // The x is refused with a single beep and the digits around it are kept.
  QTest::keyClicks(seed, QStringLiteral("1x2"));
  EXPECT_EQ(seed->text(), QStringLiteral("12"));
  EXPECT_EQ(answerer().Beeps(), 1);
  QLineEdit* team = Box("Round1_Team", 0);
  team->clear();
  QTest::keyClicks(team, QStringLiteral("A&M"));
  // The second ampersand goes into another row, so the single box expected below shows that the
  // advice is not repeated for each team box.
  QTest::keyClicks(Box("Round1_Team", 2), QStringLiteral("&"));
  EXPECT_EQ(team->text(), QStringLiteral("A&M"));
  ASSERT_EQ(answerer().Boxes().size(), 1u) << "once per run";
  EXPECT_TRUE(answerer().Boxes()[0].prompt.startsWith(
      QStringLiteral("Brackora Pro does not recommend using ampersands(&) in team names")));
}

}  // namespace
}  // namespace entrytest
