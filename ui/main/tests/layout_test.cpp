// The bracket's places in the design space, per pool size and format, fixed or scaled.
#include <QScrollBar>
#include "core/settings.h"

#include "ui/main/tests/gridfixture.h"

namespace gridtest {
namespace {

using ui_main::BracketContainer;

// Checks where the bracket pane puts its cells, labels and fixed items, by comparing the
// rectangles its container keeps in design units with literal ones, and the widgets' pixel
// geometry with values derived from them. The fixture's SetUp gives each test a 64-team "B" pane.
// Use swaps in a new pool and pane, while a direct SetupGrid call lays out the existing pane
// again, which is how the tests check what a change of size or format resets. SizerTest runs the
// same helpers with scaling switched on.
class LayoutTest : public GridTest {
 protected:
  QRect Design(int column, int index) const { return pane_->Container()->Design(pane_->Panel(column, index)); }
  // Reads the panel's own hidden flag. The fixture never shows the pane, so isVisible would be
  // false for every panel.
  bool Shown(int column, int index) const { return !pane_->Panel(column, index)->isHidden(); }
  QWidget* Item(const char* name) const { return testsupport::Control(pane_.get(), QString::fromLatin1(name)); }
};

TEST_F(LayoutTest, CellsStandAtTheirDesignPlaces) {
  // Indexes run down the left half first and then down the right half, so cell 32 of column 1 is
  // back at the top height of 20. The champion is centred under the finalists: they span 3837 to
  // 6047, and 4440 plus half of 1005 gives the same middle.
  const struct {
    const char* name;
    int column, index;
    QRect design;
  } kCases[] = {
      {"column 1 cell 0", 1, 0, {30, 20, 1245, 200}},
      {"column 1 last of left half", 1, 31, {30, 6475, 1245, 200}},
      {"column 1 cell 32", 1, 32, {8760, 20, 1245, 200}},
      {"column 1 cell 16 (region 2)", 1, 16, {30, 3400, 1245, 200}},
      {"column 2 cell 0", 2, 0, {1320, 110, 1005, 200}},
      {"column 2 cell 16", 2, 16, {7700, 110, 1005, 200}},
      {"column 3 cell 9", 3, 9, {7080, 1145, 1005, 200}},
      {"column 4 cell 3", 4, 3, {2760, 5760, 1005, 200}},
      {"column 5 cell 2", 5, 2, {5520, 1560, 1005, 200}},
      {"left finalist", 6, 0, {3837, 3240, 1005, 200}},
      {"right finalist", 6, 1, {5042, 3240, 1005, 200}},
      {"champion", 7, 0, {4440, 3720, 1005, 200}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Design(c.column, c.index), c.design);
    // Without "Sizer" a pixel is 15 twips of the design.
    const QRect px = pane_->Panel(c.column, c.index)->geometry();
    // Each value is divided on its own and truncated: a width of 1245 gives 83 pixels exactly, but
    // a height of 200 gives 13.
    EXPECT_EQ(px, QRect(c.design.x() / 15, c.design.y() / 15, c.design.width() / 15, c.design.height() / 15));
  }
  EXPECT_EQ(pane_->Container()->size(), QSize(10065 / 15, 6705 / 15));
  EXPECT_EQ(pane_->Container()->Design(Item("GridBR")), QRect(4920, 3350, 5200, 3375));
  EXPECT_EQ(pane_->Container()->Design(Item("TieBreaker")), QRect(5010, 5620, 495, 285));
  EXPECT_EQ(pane_->Container()->Design(Item("LAB_Tourney_Champ")), QRect(4335, 3940, 1245, 225));
}

TEST_F(LayoutTest, LabelsSitInsideTheirCells) {
  // Offsets count from the cell's own left edge. In column 1 the halves mirror each other: seed
  // before name on the left, name before seed on the right.
  const struct {
    const char* name;
    int column, index;
    int nameLeft, seedLeft;
  } kCases[] = {
      {"column 1 left half", 1, 3, 225, 30},
      {"column 1 right half", 1, 40, 15, 1050},
      {"column 3 left half", 3, 2, 30, 30},
      {"column 3 right half", 3, 12, 30, 1050},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pane_->Team(c.column, c.index)->Left, c.nameLeft);
    EXPECT_EQ(pane_->Seed(c.column, c.index)->Left, c.seedLeft);
  }
  EXPECT_EQ(pane_->Seed(1, 0)->Width, 255);
  EXPECT_EQ(pane_->Seed(2, 0)->Width, 180);
  EXPECT_EQ(pane_->Team(7, 0)->Width, 1000);
  // The members outside the cells: no team and a tie.
  EXPECT_EQ(pane_->Team(4, 64)->Caption(), QString());
  EXPECT_EQ(pane_->Team(4, 65)->Caption(), QStringLiteral("Tie"));
  EXPECT_TRUE(pane_->Team(1, 65)->isHidden());
}

TEST_F(LayoutTest, EverySizeAndFormatShowsItsColumns) {
  const struct {
    const char* name;
    int size;
    const char* format;
    const char* columns;  // columns 1..7 shown
    int firstColumn;
    int rightLeft;  // right-half Left of the first column
  } kCases[] = {
      {"64 bracket", 64, "B", "1111111", 1, 8760},
      {"64 head-to-head", 64, "H", "1100000", 1, 8760},
      {"32 bracket", 32, "B", "0111111", 2, 7455},
      {"32 head-to-head", 32, "H", "0110000", 2, 7455},
      {"16 bracket", 16, "B", "0011111", 3, 6835},
      {"8 bracket", 8, "B", "0001111", 4, 5875},
      {"8 head-to-head", 8, "H", "0001100", 4, 5875},
      {"4 bracket", 4, "B", "0000111", 5, 5275},
      {"4 head-to-head", 4, "H", "0000110", 5, 5275},
      {"2 bracket", 2, "B", "0000011", 6, 5042},
      {"2 head-to-head", 2, "H", "0000011", 6, 5042},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Use(c.size, QString::fromLatin1(c.format));
    for (int k = 1; k <= 7; ++k) {
      EXPECT_EQ(Shown(k, 0), c.columns[k - 1] == '1') << "column " << k;
    }
    // Index of the first right-half cell: a 32-team pool starts at column 2, whose 32 cells put it
    // at 16.
    const int half = pane_->CellCount(c.firstColumn) / 2;
    EXPECT_EQ(Design(c.firstColumn, half).x(), c.rightLeft);
    EXPECT_EQ(Design(c.firstColumn, half).width(), 1245);
    EXPECT_FALSE(pane_->Seed(c.firstColumn, 0)->isHidden());
    // When the finalists are the first column, only the champion follows, so the check of the next
    // column's seeds is left out.
    if (c.firstColumn < 6) {
      EXPECT_TRUE(pane_->Seed(c.firstColumn + 1, 0)->isHidden());
    }
    EXPECT_EQ(!Item("LAB_Tourney_Champ")->isHidden(), c.columns[6] == '1');
  }
}

TEST_F(LayoutTest, TwoTeamPoolShowsWideLeftFinalist) {
  Use(2, QStringLiteral("B"));
  // The wide cell grows to the left: its right edge is 4845, against 4842 for the narrow one, so
  // it still ends before the right finalist at 5042.
  EXPECT_EQ(Design(6, 0), QRect(3600, 3240, 1245, 200));
  EXPECT_EQ(pane_->Team(6, 0)->Left, 245);
  EXPECT_FALSE(pane_->Seed(6, 0)->isHidden());
  EXPECT_EQ(Design(6, 1).x(), 5042);
  // Back to 64 teams: the finalists narrow again and the first column returns.
  pane_->SetupGrid(64, 64, QStringLiteral("B"));
  EXPECT_EQ(Design(6, 0), QRect(3837, 3240, 1005, 200));
  EXPECT_TRUE(pane_->Seed(6, 0)->isHidden());
  EXPECT_TRUE(Shown(1, 0));
}

TEST_F(LayoutTest, HeadToHeadHidesGamesAgainstABye) {
  Use(64, QStringLiteral("H"));
  pool::state().Pairings.SetSlotName(16, QStringLiteral("BYE"));  // region 1, game 8
  // The bye was entered after Use had laid out the pane, so the layout must run again to notice
  // it. Slots 15 and 16 are cells 14 and 15 of column 1, and their game's winner is cell 7 of
  // column 2.
  pane_->SetupGrid(64, 64, QStringLiteral("H"));
  EXPECT_FALSE(Shown(1, 14));
  EXPECT_FALSE(Shown(1, 15));
  EXPECT_FALSE(Shown(2, 7));
  EXPECT_TRUE(Shown(1, 13));
  EXPECT_TRUE(Shown(2, 6));
  // The bracket format shows them again.
  pane_->SetupGrid(64, 64, QStringLiteral("B"));
  EXPECT_TRUE(Shown(1, 15));
  EXPECT_TRUE(Shown(2, 7));
}

TEST_F(LayoutTest, DisplaySettingsColourTheQuarters) {
  // Without settings: orange top-left and bottom-right, blue elsewhere.
  EXPECT_EQ(pane_->Shape(0)->palette().color(QPalette::Window), QColor(252, 193, 105));
  EXPECT_EQ(pane_->Shape(1)->palette().color(QPalette::Window), QColor(96, 153, 210));
  EXPECT_EQ(pane_->Shape(3)->palette().color(QPalette::Window), QColor(252, 193, 105));
  // The manager's colours (BGR numbers) are drawn the next time the cells are placed.
  core::AppSettings().SetValue(QStringLiteral("Background Style"), QStringLiteral("C"));
  // In BGR order 255 fills only the low byte, which is red; read as RGB it would be blue.
  core::AppSettings().SetValue(QStringLiteral("Grid TL Color"), QStringLiteral("255"));
  pane_->PlaceGridCells();
  EXPECT_EQ(pane_->Shape(0)->palette().color(QPalette::Window), QColor(255, 0, 0));
}

TEST_F(LayoutTest, UnknownSizeLeavesTheColumns) {
  Use(32, QStringLiteral("B"));
  // 12 is not a bracket size, so the columns and places of the 32-team layout must stay as they
  // were.
  pane_->SetupGrid(12, 12, QStringLiteral("B"));
  EXPECT_FALSE(Shown(1, 0));
  EXPECT_TRUE(Shown(2, 0));
  EXPECT_EQ(Design(2, 16).x(), 7455);
}

TEST_F(LayoutTest, SmallerPoolShowsSeedsOfTheTeamsThatCameThroughByes) {
  Use(32, QStringLiteral("B"));
  Show(QStringLiteral("Clear"));
  // Game 1 went to slot 1 (seed 1), game 2 to slot 3 (seed 8).
  EXPECT_EQ(pane_->Seed(2, 0)->Caption(), QStringLiteral("1"));
  EXPECT_EQ(pane_->Seed(2, 1)->Caption(), QStringLiteral("8"));
  EXPECT_EQ(pane_->Seed(2, 8)->Caption(), QStringLiteral("1"));  // region 2
  // A bye game without a position result names no team and shows no seed.
  pool::state().Pairings.SetWinner(2, bracket::GAME_NOT_PLAYED);
  // Game 32 feeds the last cell of column 2, index 31, so both codes that name no winning slot are
  // covered.
  pool::state().Pairings.SetWinner(32, bracket::GAME_TIE);
  pane_->ShowSeeds32();
  EXPECT_EQ(pane_->Seed(2, 1)->Caption(), QString());
  EXPECT_EQ(pane_->Seed(2, 31)->Caption(), QString());
}

class SizerTest : public LayoutTest {
 protected:
  void SetUp() override {
    // Must be set before the base SetUp, because that already builds the pane and lays it out.
    core::AppSettings().SizerAtStart = QStringLiteral("Y");
    LayoutTest::SetUp();
  }
};

TEST_F(SizerTest, EveryPlaceScalesWithThePane) {
  Pool().Pairings.SetWinner(1, 1);
  Show(QStringLiteral("Results"));
  const QSize kPanes[] = {{1000, 700}, {1342, 894}};
  for (const QSize& paneSize : kPanes) {
    SCOPED_TRACE(paneSize.width());
    pane_->resize(paneSize);
    // Qt holds back the resize event of a widget that is not shown, so the test sends one itself
    // to make the pane lay out again.
    QResizeEvent resize(paneSize, QSize());
    QApplication::sendEvent(pane_.get(), &resize);
    ASSERT_EQ(pane_->Container()->size(), paneSize);
    const double sx = paneSize.width() / 10065.0;
    const double sy = paneSize.height() / 6705.0;
    auto scaled = [&](const QRect& r) {
      // Position and size are rounded separately, not truncated as in the fixed layout. At 1342 by
      // 894, twice the fixed size, a cell of 1245 by 200 becomes 166 by 27 pixels.
      return QRect(qRound(r.x() * sx), qRound(r.y() * sy), qRound(r.width() * sx), qRound(r.height() * sy));
    };
    for (int k = 1; k <= 7; ++k) {
      for (int i = 0; i < pane_->CellCount(k); ++i) {
        ASSERT_EQ(pane_->Panel(k, i)->geometry(), scaled(Design(k, i))) << k << "/" << i;
      }
    }
    for (const char* name : {"GridTL", "GridTR", "GridBL", "GridBR", "TieBreaker", "LAB_TieBreak2", "imgBanner"}) {
      EXPECT_EQ(Item(name)->geometry(), scaled(pane_->Container()->Design(Item(name)))) << name;
    }
    // Labels follow their cells (drawn inside them); a right-half seed of the first column
    // keeps to the edge.
    for (const auto& [k, i] : {std::pair{2, 3}, std::pair{7, 0}}) {
      EXPECT_EQ(pane_->Team(k, i)->Width, pane_->Panel(k, i)->width() * 15);
      EXPECT_LT(pane_->Team(k, i)->geometry().right(), pane_->Panel(k, i)->width());
    }
    // Label offsets stay in twips, 15 to a pixel, even when scaled. In the 1000-pixel pane this
    // cell is 124 pixels wide, so the seed starts at 1860 - 200 = 1660.
    EXPECT_EQ(pane_->Seed(1, 40)->Left, pane_->Panel(1, 40)->width() * 15 - 200);
    EXPECT_TRUE(pane_->findChild<QWidget*>(QStringLiteral("HScroll1"))->isHidden());
    testsupport::Screenshot(pane_.get(), QStringLiteral("bracket_sized_%1").arg(paneSize.width()));
  }
}

TEST_F(SizerTest, SameLayoutAgainPlacesNothingButEmptiesTheClipboard) {
  BracketContainer* box = pane_->Container();
  QWidget* shape = Item("GridTL");
  // Moves the shape off its place as a marker: if the next SetupGrid placed anything, the shape
  // would jump back. The change to 32 teams then does put it back.
  box->Place(shape, 100, 100, 50, 50);
  Grid().ClipboardFull = true;
  pane_->SetupGrid(64, 64, QStringLiteral("B"));
  EXPECT_EQ(box->Design(shape), QRect(100, 100, 50, 50));
  EXPECT_FALSE(Grid().ClipboardFull);
  pane_->SetupGrid(32, 32, QStringLiteral("B"));
  EXPECT_EQ(box->Design(shape), QRect(0, 0, 5000, 3375));
}

TEST_F(LayoutTest, FixedBracketScrollsInASmallPane) {
  pane_->resize(400, 300);
  QResizeEvent resize(QSize(400, 300), QSize());
  QApplication::sendEvent(pane_.get(), &resize);
  auto* v = pane_->findChild<QScrollBar*>(QStringLiteral("VScroll1"));
  auto* h = pane_->findChild<QScrollBar*>(QStringLiteral("HScroll1"));
  ASSERT_FALSE(v->isHidden());
  ASSERT_FALSE(h->isHidden());
  EXPECT_EQ(pane_->Container()->size(), QSize(671, 447));
  h->setValue(h->maximum());
  EXPECT_EQ(pane_->Container()->x(), -h->maximum());
  // The vertical bar takes its width from the visible area, so the horizontal range must grow by
  // that width for the right edge of the bracket to be reachable.
  EXPECT_EQ(h->maximum(), 671 - (400 - v->width()));
}

}  // namespace
}  // namespace gridtest
