// Player maintenance (all players, and the e-mail check) and the duplicate incoming player
// dialog behind MatchIncomingPlayer, driven through their controls.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "bracket/geometry.h"
#include "core/codec.h"
#include "mainglue/mainglue.h"
#include "platform/forms/flexgrid.h"
#include "pool/playertable.h"
#include "poolops/incoming.h"
#include "tests/support/fakemainwindow.h"
#include "ui/entry/frmDuplicate.h"
#include "ui/entry/frmMassPlayer.h"
#include "ui/entry/tests/entryfixture.h"

namespace entrytest {
namespace {

using platform_forms::FlexGrid;
using testsupport::Click;

// The setup record of the open pool by reference, so a value set through it is in the pool at once
// and can be read back after the window has closed.
pool::SetupRecord& S() { return pool::state().Setup; }
using testsupport::ControlAs;

// Fixture for player maintenance and its e-mail check. Each player added gets a row in the pool's
// table and a node in the tree of a fake main window. A test then opens the window, types into its
// grid, presses OK and compares both places. Rows and columns are given as the player table counts
// them: rows from 1, column 0 for the Player ID and columns 1 and up for the information fields.
class MassPlayerTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    // The glue state is cleared before the fake window is installed and its Players node created.
    // The node's id has to be stored there, because AddPlayer and Tree both look under it.
    glue::state() = glue::State{};
    glue::InstallMainWindowView(&view);
    glue::TreeNodeId players = 0;
    ASSERT_TRUE(view.AddTreeNode(0, QStringLiteral("Players"), QStringLiteral("Players"), 4, &players).ok());
    glue::state().PlayersNode = players;
    // Window sizes and column widths are stored in units of 1/1440 inch, not in pixels. At 96 dots
    // per inch 9870 is 9870 * 96 / 1440 = 658 pixels and the ID column's 1950 is 130 pixels.
    S().SetInt(u"MassPlayerWidth", 9870);
    S().SetInt(u"MassPlayerHeight", 6585);
    for (const char16_t* member : {u"MainW1", u"MainW2", u"MainW3", u"MainW4", u"MainW5", u"MainW6"}) S().SetInt(member, 1250);
    S().SetInt(u"MainWID", 1950);
    S().SetText(u"PlayerInfo3LAB", QStringLiteral("E-Mail Address"));
    S().SetText(u"Route", QStringLiteral("Y"));
  }
  void TearDown() override {
    // The view is a member of this fixture and is destroyed with it, so the installed pointer has
    // to be taken back or the glue would keep one to a dead object.
    glue::InstallMainWindowView(nullptr);
    glue::state() = glue::State{};
    EntryWindowTest::TearDown();
  }
  // A player with a name and an address; his tree node under "Players".
  void AddPlayer(const char* name, const char* mail = "") {
    // Adding the row raises PlayerCount, so the count read afterwards is the new player's own row.
    // The first player gets row 1, and his node gets the key P1.
    pool::AddPlayerRow(P());
    const int row = P().PlayerCount;
    P().Players.PlayersID.Set(row, QLatin1String(name));
    P().Players.PlayersInfo3.Set(row, QLatin1String(mail));
    glue::TreeNodeId node = 0;
    ASSERT_TRUE(view.AddTreeNode(glue::state().PlayersNode, QStringLiteral("P%1").arg(row), QLatin1String(name), 5, &node).ok());
  }
  // The fake window gives each child as text with fields divided by a bar; field 1, the second, is
  // the node's text. The result keeps the tree's order, so it also shows whether the nodes were
  // sorted.
  QStringList Tree() const {
    QStringList out;
    for (const QString& child : view.Children(glue::state().PlayersNode)) out << child.section(QLatin1Char('|'), 1, 1);
    return out;
  }
  static FlexGrid* Grid(QWidget* w) { return ControlAs<FlexGrid>(w, QStringLiteral("FlexList")); }
  // Cells are typed into by Qt's row number, which starts at 0, so player row 2 becomes grid row
  // 1. The column is passed on unchanged, since column 0 is the Player ID in both.
  static bool Type(QWidget* w, int row, int col, const QString& text) {
    return testsupport::TypeInCell(Grid(w), row - 1, col, text);
  }
  // One window class serves both uses, and the mode is a global, so it is set before the window is
  // constructed. Every call sets it, so an earlier e-mail check cannot leak into a later window.
  static std::unique_ptr<ui_entry::frmMassPlayer> Open(bool emailCheck) {
    ui_entry::state().EmailCheckMode = emailCheck;
    auto window = std::make_unique<ui_entry::frmMassPlayer>();
    window->show();
    return window;
  }

  testsupport::FakeMainWindow view;
};

TEST_F(MassPlayerTest, OnlyEditedRowsAreCheckedAndStored) {
  AddPlayer("Ann");
  AddPlayer("Bob");
  // Rows 2 and 3 share a name, which would be refused if either were edited. Typing in row 1 alone
  // has to pass without a prompt.
  AddPlayer("Bob");  // an old duplicate nobody touches
  // A lower-case y is a value that storing a row would not leave behind, so it shows whether row 2
  // was written.
  P().Players.PlayersInfo4.Set(2, QStringLiteral("y"));
  auto w = Open(false);
  EXPECT_EQ(w->windowTitle(), "Player Maintenance");
  EXPECT_FALSE(ControlAs<QCheckBox>(w.get(), QStringLiteral("cbMissingEmails"))->isVisible());
  testsupport::Screenshot(w.get(), QStringLiteral("player_maintenance"));
  ASSERT_TRUE(Type(w.get(), 1, 1, QStringLiteral("555-1234")));
  Click(w.get(), QStringLiteral("BUT_Ok"));
  EXPECT_TRUE(answerer().Prompts().isEmpty());
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(P().Players.PlayersInfo1[1].trimmed(), "555-1234");
  // Row 1 had no flag at all. Storing it writes the unticked box as N, even though the phone
  // number was the only cell typed.
  EXPECT_EQ(P().Players.PlayersInfo4[1], "N") << "a stored row writes its flags";
  EXPECT_EQ(P().Players.PlayersInfo4[2], "y") << "an unedited row keeps its own";
  EXPECT_EQ(P().PoolChanged, "Y");
}

TEST_F(MassPlayerTest, EmptyAndRepeatedNamesAreRefusedAtTheirCell) {
  AddPlayer("smith");
  AddPlayer("Jones");
  const struct Case {
    const char* typed;
    const char* message;
  } kCases[] = {{"   ", "The Player ID field cannot be empty."},
                {"Smith", "The Player ID field must be unique for each player."},
                {" SMITH ", "The Player ID field must be unique for each player."}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.typed);
    answerer().Clear();
    // A new window for each case, since the refused one stays open with the bad name still in its
    // cell.
    auto w = Open(false);
    ASSERT_TRUE(Type(w.get(), 2, 0, QLatin1String(c.typed)));
    Click(w.get(), QStringLiteral("BUT_Ok"));
    EXPECT_EQ(answerer().Prompts(), QStringList{QLatin1String(c.message)});
    EXPECT_TRUE(w->isVisible());
    // After a refusal the cursor stands in the cell at fault: player row 2 is grid row 1, and the
    // Player ID is column 0.
    EXPECT_EQ(Grid(w.get())->currentRow(), 1);
    EXPECT_EQ(Grid(w.get())->currentColumn(), 0);
    // The name is checked before anything is stored, so the table keeps Jones and the pool is not
    // marked as changed.
    EXPECT_EQ(P().Players.PlayersID[2].trimmed(), "Jones");
    EXPECT_EQ(P().PoolChanged, "N");
  }
}

TEST_F(MassPlayerTest, RenamesReachTheTreeAndReSortIt) {
  AddPlayer("smith, john");
  AddPlayer("Adams");
  AddPlayer("Brown");
  auto w = Open(false);
  // No flag was ever set for this player, so this is the empty value; it shows as unticked like an
  // N.
  EXPECT_FALSE(Grid(w.get())->Checked(1, 4)) << "a flag other than Y is unticked";
  ASSERT_TRUE(Type(w.get(), 1, 0, QStringLiteral("Smith, John")));
  ASSERT_TRUE(Type(w.get(), 2, 0, QStringLiteral("Zed")));
  Click(w.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(P().Players.PlayersID[1].trimmed(), "Smith, John");
  // Adams was second and as Zed moves to the end, while Brown comes first, so the whole list is
  // sorted and not just the renamed node. The table did take the new capitals of the first player.
  EXPECT_EQ(Tree(), (QStringList{"Brown", "smith, john", "Zed"})) << "a case-only rename keeps the node text";
}

TEST_F(MassPlayerTest, LettersThePoolFileCannotHoldAreWrittenInLatinLettersAndNamedOnce) {
  AddPlayer("Ann");
  AddPlayer("Bob");
  auto w = Open(false);
  ASSERT_TRUE(Type(w.get(), 1, 0, QString::fromUtf8("Ćwik Ann")));
  ASSERT_TRUE(Type(w.get(), 2, 1, QString::fromUtf8("Nguyễn Văn")));
  // The pool file can hold the letter in Zoë, so this name is stored as typed and is missing from
  // the notice.
  ASSERT_TRUE(Type(w.get(), 2, 2, QString::fromUtf8("Zoë")));
  Click(w.get(), QStringLiteral("BUT_Ok"));
  // Both changes come in one message, gathered over all the edited cells and in row order, and OK
  // still closes the window.
  EXPECT_EQ(answerer().Prompts(),
            QStringList{core::StoredChangesMessage({QString::fromUtf8("\"Ćwik Ann\" becomes \"Cwik Ann\""),
                                                    QString::fromUtf8("\"Nguyễn Văn\" becomes \"Nguyen Van\"")})});
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(P().Players.PlayersID[1].trimmed(), "Cwik Ann");
  EXPECT_EQ(P().Players.PlayersInfo2[2].trimmed(), QString::fromUtf8("Zoë"));
  // The tree gets the name as it was stored, not as it was typed, and is sorted by it: Bob comes
  // before Cwik Ann.
  EXPECT_EQ(Tree(), (QStringList{"Bob", "Cwik Ann"}));
}

// Addresses typed into the routed column: a name with the address keeps the address; one
// the mailing would leave out is named once, for the rows stored, and stored as typed.
TEST_F(MassPlayerTest, AddressesTheMailingCannotUseAreNamedWhenStored) {
  // RouteUsing is the number of the information field that holds the mail address; 3 means
  // PlayersInfo3, which is grid column 3.
  S().SetInt(u"RouteUsing", 3);
  AddPlayer("Carla Lee");
  AddPlayer("Bob Jones");
  AddPlayer("Ann", "ann@@old");  // not edited: not named
  // All three players are marked for the mailing, so Ann's bad address is left out of the notice
  // for one reason alone: her row was not edited.
  for (int row = 1; row <= 3; ++row) P().Players.PlayersRoute.Set(row, QStringLiteral("Y"));
  auto w = Open(false);
  // The first address comes with a name and angle brackets and is cut down to the bare address.
  // The second has two at signs and cannot be repaired, so it is named in the notice and kept as
  // it is.
  ASSERT_TRUE(Type(w.get(), 1, 3, QStringLiteral("Carla Lee <carla.lee@example.com>")));
  ASSERT_TRUE(Type(w.get(), 2, 3, QStringLiteral("bob.jones@@example")));
  Click(w.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("These e-mail addresses cannot be used: their players are left out of every "
                                       "mailing until the addresses are corrected.\r\n\r\nBob Jones: bob.jones@@example")});
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(P().Players.PlayersInfo3[1].trimmed(), "carla.lee@example.com");
  EXPECT_EQ(P().Players.PlayersInfo3[2].trimmed(), "bob.jones@@example");
  EXPECT_EQ(P().Players.PlayersInfo3[3].trimmed(), "ann@@old");
}

TEST_F(MassPlayerTest, AMaximisedWindowStoresItsStateAndTheLastNormalSize) {
  AddPlayer("Ann");
  auto w = Open(false);
  // This is the size that has to be remembered. The events are processed before maximising, so
  // that the window has seen its normal size before the larger one replaces it.
  w->resize(700, 400);
  QApplication::processEvents();
  w->showMaximized();
  QApplication::processEvents();
  Grid(w.get())->setColumnWidth(0, 200);
  Click(w.get(), QStringLiteral("BUT_Ok"));
  // Maximised is stored as 2, and next to it the size from before, not that of the full screen. At
  // 96 dots per inch 700 pixels give 700 * 1440 / 96 = 10500 and 400 pixels give 6000.
  EXPECT_EQ(S().Int(u"MassPlayerWindowState"), 2);
  EXPECT_EQ(S().Int(u"MassPlayerWidth"), 700 * 1440 / w->logicalDpiX());
  EXPECT_EQ(S().Int(u"MassPlayerHeight"), 400 * 1440 / w->logicalDpiX());
  // Multiplying before dividing keeps the integer result exact where it can be: 200 pixels give
  // 3000 at 96 dots per inch.
  EXPECT_EQ(S().Int(u"MainWID"), 200 * 1440 / w->logicalDpiX());
}

TEST_F(MassPlayerTest, TheEmailCheckListsOnlyRejectedAddresses) {
  AddPlayer("Ann", "ann@example.com");
  AddPlayer("Bob", "bob at example");
  AddPlayer("Cy");
  const struct Case {
    const char* name;
    int routeUsing;
    bool missing;
    std::vector<bool> listed;  // rows 1..3
  } kCases[] = {
      {"name column, full width", 0, false, {true, true, true}},
      {"e-mail column", 3, false, {false, true, false}},
      {"with missing addresses", 3, true, {false, true, true}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    S().SetInt(u"RouteUsing", c.routeUsing);
    S().SetText(u"MassPlayerMissingEmails", c.missing ? QStringLiteral("Y") : QStringLiteral("N"));
    // The two settings are read from the pool when the window opens, so they are written first and
    // each case opens its own window.
    auto w = Open(true);
    FlexGrid* grid = Grid(w.get());
    EXPECT_EQ(w->windowTitle(), "Validate Emails");
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(!grid->RowHidden(row), c.listed[static_cast<size_t>(row - 1)]) << row;
    // Of columns 1 to 7 the address column alone stays visible next to the name. For RouteUsing 0
    // no column matches, so all seven are hidden and the name column takes the whole width.
    for (int col = 1; col <= 7; ++col) EXPECT_EQ(grid->isColumnHidden(col), col != c.routeUsing) << col;
    const int width = grid->columnWidth(0);
    if (c.routeUsing == 0) {
      EXPECT_GT(width, 500) << "the whole grid";
    } else {
      // Two visible columns share the grid; two pixels of tolerance allow for rounding when the
      // width is odd.
      EXPECT_NEAR(width, grid->columnWidth(3), 2) << "half the grid";
    }
    if (c.missing) testsupport::Screenshot(w.get(), QStringLiteral("validate_emails"));
  }
}

TEST_F(MassPlayerTest, AllValidGivesOneReadOnlyRowAndTheBoxRefills) {
  AddPlayer("Ann", "ann@example.com");
  AddPlayer("Cy");
  S().SetInt(u"RouteUsing", 3);
  S().SetText(u"MassPlayerMissingEmails", QStringLiteral("N"));
  auto w = Open(true);
  FlexGrid* grid = Grid(w.get());
  // Four rows are the heading, the two players, both hidden, and an added row for the message.
  // Cy's missing address does not count as invalid while the box is unticked.
  ASSERT_EQ(grid->Rows(), 4);
  EXPECT_EQ(grid->TextMatrix(3, 0), "No invalid emails were found.");
  // The item is addressed without the heading row, so item row 2 is the same row as TextMatrix row
  // 3. It must not be editable, because no player stands behind it.
  EXPECT_FALSE(grid->item(2, 0)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(grid->RowHidden(1) && grid->RowHidden(2));
  testsupport::Screenshot(w.get(), QStringLiteral("validate_emails_all_valid"));
  // Ticking the box fills the grid again at once. The message row has to go, which brings the
  // count back to three, and Cy's row becomes visible and can be typed into.
  ControlAs<QCheckBox>(w.get(), QStringLiteral("cbMissingEmails"))->setChecked(true);
  ASSERT_EQ(grid->Rows(), 3);
  EXPECT_FALSE(grid->RowHidden(2)) << "Cy has no address";
  ASSERT_TRUE(Type(w.get(), 2, 3, QStringLiteral("cy@example.com")));
  Click(w.get(), QStringLiteral("BUT_Ok"));
  EXPECT_EQ(P().Players.PlayersInfo3[2].trimmed(), "cy@example.com");
  // The state of the box is kept with the pool on OK, so the next check opens the same way.
  EXPECT_EQ(S().Text(u"MassPlayerMissingEmails"), "Y");
}

TEST_F(MassPlayerTest, ThePasswordColumnIsMasked) {
  AddPlayer("Ann");
  P().Players.PlayersInfo2.Set(1, QStringLiteral("hunter2"));
  S().SetInt(u"PlayerPasswordField", 2);
  auto w = Open(false);
  // The masked column is the one whose number is in PlayerPasswordField; its neighbour is checked
  // so that a mask over the whole grid would fail.
  EXPECT_TRUE(Grid(w.get())->ColMasked(2));
  EXPECT_FALSE(Grid(w.get())->ColMasked(1));
  // Grabbing the window paints it, masked cells included, so the drawing of the mask is run as
  // well.
  EXPECT_FALSE(w->grab().isNull());
}

TEST_F(MassPlayerTest, ValidateEmailsNeedsAnAddressField) {
  // Field 4 is a Y or N flag, as the first test of this class shows, so it cannot hold an address.
  // The call goes through ShowPlayerMaintenance and not Open, because the refusal belongs to that
  // function and is given instead of the window.
  S().SetInt(u"RouteUsing", 4);
  ui_entry::ShowPlayerMaintenance(true);
  EXPECT_EQ(answerer().Prompts(),
            QStringList{"You have not defined a player information field that corresponds to an e-mail address."});
}

// ---- the duplicate incoming player dialog ----

class DuplicateTest : public EntryWindowTest {
 protected:
  // Puts two players on file: Smith in row 1 without picks and Jones in row 2 with a full set. The
  // difference matters to the actions that warn only if picks exist.
  void SetUp() override {
    EntryWindowTest::SetUp();
    ui_entry::InstallDuplicateDialog();
    for (const char* name : {"Smith", "Jones"}) {
      pool::AddPlayerRow(P());
      P().Players.PlayersID.Set(P().PlayerCount, QLatin1String(name));
    }
    // A bracket of 64 teams has 32 + 16 + 8 + 4 + 2 + 1 = 63 games. The code for an unplayed game
    // depends on the game, so it is asked for one by one instead of being a constant.
    for (int game = 1; game <= 63; ++game) {
      P().Players.PlayersPicks(1, game) = static_cast<qint16>(bracket::NotPlayedCode(game));
      P().Players.PlayersPicks(2, game) = static_cast<qint16>(testsupport::ChalkCode(game));  // Jones has picked
    }
    poolops::incoming() = poolops::Incoming{};
    // The sorted list is built from the table, so it has to follow the rows added above or the two
    // names would not be in it.
    poolops::RebuildSortedPlayerList();
    // Both actions are numbers of entries in the dialog's own list. 2 is Always Warn when the name
    // is on file and 0 is Always Warn when it is not, so by default the dialog appears in both
    // cases.
    S().SetInt(u"DuplicateAction", 2);
    S().SetInt(u"NoDuplicateAction", 0);
  }
  void TearDown() override {
    // The dialog function installed by Match holds a pointer to this fixture, so it is removed
    // before the fixture goes away.
    poolops::SetDuplicateDialog({});
    poolops::incoming() = poolops::Incoming{};
    EntryWindowTest::TearDown();
  }
  // Matches an incoming player while the dialog's acts run in turn, one per showing.
  void Match(const char* name, std::vector<std::function<void(ui_entry::frmDuplicate*)>> acts) {
    P().Player.SetText(u"PlayerID", QLatin1String(name));
    // The count starts again for each match, while the captions run on through the whole test, so
    // a test with two matches can compare both in one list.
    shown = 0;
    // Replaces the installed dialog by one that is shown without waiting for the user. The act
    // clicks its buttons directly, the answer goes back through the Incoming record, and the match
    // continues when this function returns. Try Again leads to another showing and so to the next
    // act.
    poolops::SetDuplicateDialog([this, acts](poolops::Incoming& in) {
      ui_entry::frmDuplicate dialog(in, pool::state());
      dialog.show();
      captions << dialog.windowTitle();
      // Guards the index below and catches a showing too many. With an empty list of acts a match
      // must therefore be decided without the dialog.
      ASSERT_LT(static_cast<size_t>(shown), acts.size()) << "an unexpected showing";
      acts[static_cast<size_t>(shown++)](&dialog);
    });
    poolops::MatchIncomingPlayer(QStringLiteral("TEST"));
  }
  static void Choose(ui_entry::frmDuplicate* d, const char* name) {
    // Writes into the edit field of the list as typing does, so the name need not be one of its
    // entries.
    ControlAs<QComboBox>(d, QStringLiteral("txt_NewPlayerID"))->setEditText(QLatin1String(name));
  }
  // The order matters as much as the texts, because the position in this list is the number stored
  // in the setup.
  static QStringList Actions(ui_entry::frmDuplicate* d) {
    auto* list = ControlAs<QComboBox>(d, QStringLiteral("lstAction"));
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
    return out;
  }

  int shown = 0;
  QStringList captions;
};

TEST_F(DuplicateTest, BothModesTellTheirCaseAndOfferTheirActions) {
  Match("Smith", {[](ui_entry::frmDuplicate* d) {
          // The name proposed is the present one with a number added, Smith (2), but the edit box
          // starts with the plain name.
          EXPECT_EQ(ControlAs<QLabel>(d, QStringLiteral("LAB_Message"))->text(),
                    "There is already a player on file with the Player ID of: \n\nSmith\n\nPlease enter a different Player ID "
                    "such as: \n\nSmith (2)\n\nand select Try Again.  You may also select Skip to skip this player entirely "
                    "or Update to update the existing player.");
          EXPECT_EQ(ControlAs<QLabel>(d, QStringLiteral("LAB_Action"))->text(), "Duplicate Action:");
          EXPECT_EQ(Actions(d), (QStringList{"Only Warn If Picks Exist/If Not, Update", "Only Warn If Picks Exist/If Not, Skip",
                                             "Always Warn", "Always Skip", "Always Update"}));
          // Position 2 is the DuplicateAction that SetUp stored, so the list opens on the action
          // in force.
          EXPECT_EQ(ControlAs<QComboBox>(d, QStringLiteral("lstAction"))->currentIndex(), 2);
          EXPECT_EQ(ControlAs<QComboBox>(d, QStringLiteral("txt_NewPlayerID"))->currentText(), "Smith");
          EXPECT_EQ(ControlAs<QPushButton>(d, QStringLiteral("BUT_AddUpdate"))->text(), "&Update");
          testsupport::Screenshot(d, QStringLiteral("duplicate_found"));
          Click(d, QStringLiteral("BUT_AddUpdate"));
        }});
  // Update names the player to overwrite by his table row, and Smith is in row 1.
  EXPECT_EQ(poolops::incoming().IncomingUpdate, "Y");
  EXPECT_EQ(poolops::incoming().IncomingRow, 1);

  Match("Newman", {[](ui_entry::frmDuplicate* d) {
          EXPECT_EQ(ControlAs<QLabel>(d, QStringLiteral("LAB_Message"))->text(),
                    "There is not a player on file with the Player ID of: \n\nNewman\n\nPlease enter a different Player ID "
                    "to try and match with and then select Try Again.  You may also select Skip to skip this player "
                    "entirely or Add New to add a brand new player.");
          EXPECT_EQ(ControlAs<QLabel>(d, QStringLiteral("LAB_Action"))->text(), "No Duplicate Action:");
          EXPECT_EQ(Actions(d), (QStringList{"Always Warn", "Always Skip", "Always Add New"}));
          // There is no likely name to offer when nothing matched, so the box starts empty instead
          // of repeating Newman.
          EXPECT_EQ(ControlAs<QComboBox>(d, QStringLiteral("txt_NewPlayerID"))->currentText(), "");
          EXPECT_EQ(ControlAs<QPushButton>(d, QStringLiteral("BUT_AddUpdate"))->text(), "&Add New");
          testsupport::Screenshot(d, QStringLiteral("duplicate_not_found"));
          Click(d, QStringLiteral("BUT_AddUpdate"));
        }});
  EXPECT_EQ(captions, (QStringList{"Duplicate Found", "Duplicate Not Found"}));
  // Adding a new player is neither a skip nor an update; both flags are N, and the Y left by the
  // first match has been cleared.
  EXPECT_EQ(poolops::incoming().IncomingSkip, "N");
  EXPECT_EQ(poolops::incoming().IncomingUpdate, "N");
}

TEST_F(DuplicateTest, StoredActionsDecideWithoutTheDialog) {
  // Position 2 in the list for names not on file is Always Add New.
  S().SetInt(u"NoDuplicateAction", 2);
  Match("Newman", {});
  EXPECT_EQ(poolops::incoming().IncomingSkip, "N") << "added silently";
  // Position 0 warns if picks exist and updates otherwise. Smith has none and goes through
  // silently, while Jones has a full set, so the same setting brings up the dialog for him.
  S().SetInt(u"DuplicateAction", 0);
  Match("Smith", {});
  EXPECT_EQ(poolops::incoming().IncomingUpdate, "Y") << "no picks: updated silently";
  Match("Jones", {[](ui_entry::frmDuplicate* d) { Click(d, QStringLiteral("BUT_AddUpdate")); }});
  EXPECT_EQ(shown, 1) << "with picks the dialog asks";
  EXPECT_EQ(poolops::incoming().IncomingRow, 2);
}

TEST_F(DuplicateTest, TryAgainMatchesTheNameChosen) {
  // First the name is left as it is, which finds Smith again and must not end the match. Then
  // Jones is chosen, who is also on file, so the dialog appears a third time and the update goes
  // to his row.
  Match("Smith", {[](ui_entry::frmDuplicate* d) { Click(d, QStringLiteral("BUT_TryAgain")); },
                  [](ui_entry::frmDuplicate* d) {
                    Choose(d, "Jones");
                    Click(d, QStringLiteral("BUT_TryAgain"));
                  },
                  [](ui_entry::frmDuplicate* d) {
                    EXPECT_EQ(d->windowTitle(), "Duplicate Found");
                    Click(d, QStringLiteral("BUT_AddUpdate"));
                  }});
  EXPECT_EQ(shown, 3) << "the unchanged name is found again";
  EXPECT_EQ(poolops::incoming().IncomingRow, 2);
  // The name tried replaces the one in the incoming record, so the entry goes on under the name
  // Jones.
  EXPECT_EQ(P().Player.PlayerID().trimmed(), "Jones");
}

TEST_F(DuplicateTest, AChangedActionIsRememberedButNotFromTheCloseBox) {
  // The answer is prepared before the match, because Skip asks for confirmation while the act is
  // still running.
  answerer().ExpectQuestion(core::IDYES);
  Match("Smith", {[](ui_entry::frmDuplicate* d) {
          ControlAs<QComboBox>(d, QStringLiteral("lstAction"))->setCurrentIndex(3);
          Click(d, QStringLiteral("BUT_Skip"));
        }});
  // Position 3, Always Skip, was chosen and is kept in the pool, which is marked as changed for
  // it.
  EXPECT_EQ(S().Int(u"DuplicateAction"), 3);
  EXPECT_EQ(P().PoolChanged, "Y");
  EXPECT_EQ(poolops::incoming().IncomingSkip, "Y");
  EXPECT_EQ(answerer().Prompts(), QStringList{"Are you sure you want to skip Smith?"});

  // Set back so that the second half can show that the close box leaves the pool unchanged.
  P().PoolChanged = QStringLiteral("N");
  answerer().Clear();
  answerer().ExpectQuestion(core::IDYES);
  Match("Newman", {[](ui_entry::frmDuplicate* d) {
          ControlAs<QComboBox>(d, QStringLiteral("lstAction"))->setCurrentIndex(1);
          d->close();
        }});
  // Position 1 was chosen but the stored 0 stays. Closing still skips the player, after the same
  // question as the Skip button.
  EXPECT_EQ(S().Int(u"NoDuplicateAction"), 0);
  EXPECT_EQ(P().PoolChanged, "N");
  EXPECT_EQ(poolops::incoming().IncomingSkip, "Y");
  EXPECT_EQ(answerer().Prompts(), QStringList{"Are you sure you want to skip Newman?"});
}

// An incoming name that storing changed (letters written in Latin letters) may meet a player
// it is not: the dialog shows the name as posted and both e-mail addresses.
TEST_F(DuplicateTest, AChangedNameShowsAsPostedWithBothAddresses) {
  // The address field is number 2 here, so the address on file and that of the entry are both read
  // from PlayerInfo2.
  S().SetInt(u"RouteUsing", 2);
  P().Players.PlayersInfo2.Set(1, QStringLiteral("smith@example.com"));
  P().Player.SetText(u"PlayerInfo2", QStringLiteral("smith@example.gr"));
  // The posted name is set apart from the Player ID, which Match fills with the stored form. It
  // has to survive Try Again, since the second showing still quotes it.
  poolops::incoming().PostedPlayerID = QString::fromUtf8("\u03a3\u03bc\u03b9\u03b8");
  Match("Smith", {[](ui_entry::frmDuplicate* d) {
          auto* posted = ControlAs<QLabel>(d, QStringLiteral("LAB_Posted"));
          EXPECT_TRUE(posted->isVisible());
          EXPECT_EQ(posted->text(), QString::fromUtf8("This entry's Player ID was posted as: \u03a3\u03bc\u03b9\u03b8\n"
                                                       "E-mail address on file: smith@example.com\n"
                                                       "E-mail address of this entry: smith@example.gr"));
          EXPECT_TRUE(ControlAs<QLabel>(d, QStringLiteral("LAB_Message"))->text().startsWith(
              "There is already a player on file with the Player ID of: \n\nSmith\n\n"));
          testsupport::Screenshot(d, QStringLiteral("duplicate_found_posted"));
          Choose(d, "Smith, Greece");
          Click(d, QStringLiteral("BUT_TryAgain"));
        },
                  [](ui_entry::frmDuplicate* d) {
                    // Not on file under the name tried: the entry's own address only.
                    EXPECT_EQ(ControlAs<QLabel>(d, QStringLiteral("LAB_Posted"))->text(),
                              QString::fromUtf8("This entry's Player ID was posted as: \u03a3\u03bc\u03b9\u03b8\n"
                                                "E-mail address of this entry: smith@example.gr"));
                    Click(d, QStringLiteral("BUT_AddUpdate"));
                  }});
  EXPECT_EQ(shown, 2);
  // The label goes on showing the posted name, but the player is stored under the name tried last.
  EXPECT_EQ(P().Player.PlayerID().trimmed(), "Smith, Greece");

  // A name stored as it came shows nothing more.
  poolops::incoming().PostedPlayerID.clear();
  Match("Smith", {[](ui_entry::frmDuplicate* d) {
          EXPECT_FALSE(ControlAs<QLabel>(d, QStringLiteral("LAB_Posted"))->isVisible());
          Click(d, QStringLiteral("BUT_AddUpdate"));
        }});
}

// A name tried again is stored as any typed name is: in the letters the pool file holds.
TEST_F(DuplicateTest, ANameTriedAgainIsWrittenInLatinLetters) {
  Match("Newman", {[](ui_entry::frmDuplicate* d) {
                     // The Greek letters become Smith before the search, so the second showing
                     // finds the player in row 1 and does not offer a new one.
                     ControlAs<QComboBox>(d, QStringLiteral("txt_NewPlayerID"))->setEditText(QString::fromUtf8("\u03a3\u03bc\u03b9\u03b8"));
                     Click(d, QStringLiteral("BUT_TryAgain"));
                   },
                   [](ui_entry::frmDuplicate* d) {
                     EXPECT_EQ(d->windowTitle(), "Duplicate Found");
                     Click(d, QStringLiteral("BUT_AddUpdate"));
                   }});
  EXPECT_EQ(P().Player.PlayerID().trimmed(), "Smith");
  EXPECT_EQ(poolops::incoming().IncomingRow, 1);
}

TEST_F(DuplicateTest, ANameStopsAtFiftyCharacters) {
  Match("Smith", {[](ui_entry::frmDuplicate* d) {
          auto* box = ControlAs<QComboBox>(d, QStringLiteral("txt_NewPlayerID"));
          // Sixty characters are cut to fifty by the box itself, before any button is pressed. The
          // shortened name is not on file, so the second showing adds it as a new player.
          box->setEditText(QString(60, QLatin1Char('x')));
          EXPECT_EQ(box->currentText().size(), 50);
          Click(d, QStringLiteral("BUT_TryAgain"));
        },
                  [](ui_entry::frmDuplicate* d) { Click(d, QStringLiteral("BUT_AddUpdate")); }});
  EXPECT_EQ(P().Player.PlayerID().trimmed(), QString(50, QLatin1Char('x')));
}

}  // namespace
}  // namespace entrytest
