// The bracket's texts in their cells: every name and seed of every size of bracket, at the
// design size and sized to panes of the usual windows, fits whole (set a little smaller when
// that is enough) or ends in "…", and a seed never touches its name.
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <utility>
#include <vector>

#include "ui/main/tests/gridfixture.h"
#include "tests/support/support.h"

namespace gridtest {
namespace {

// The longest names of the team lists the program ships, longest first.
QStringList LongestShippedNames() {
  QStringList names;
  for (const char* list : {"gridiron.dat", "meridian.dat"}) {
    QFile file(testsupport::SourceDir() + "/data/teams/" + QString::fromLatin1(list));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << list;
    for (const QByteArray& line : file.readAll().split('\n')) {
      if (!line.trimmed().isEmpty()) names << QString::fromLatin1(line.trimmed());
    }
  }
  std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  return names;
}

// A pool of the size whose every slot holds one of the longest names and whose every game
// is decided, so each column shows names.
void MakeLongNamesPool(int size) {
  pool::State& pool = pool::state();
  MakePool(pool, size, QStringLiteral("B"));
  const QStringList names = LongestShippedNames();
  for (int slot = 1; slot <= 64; ++slot) {
    if (bracket::SlotInBracket(slot, size)) pool.Pairings.SetSlotName(slot, names[(slot - 1) % names.size()]);
  }
  for (int game = bracket::FirstGameOfSize(size); game <= 63; ++game) {
    pool.Pairings.SetWinner(game, game <= 60 ? bracket::PositionsCovered(game).first : 0);
  }
}

struct Pane {
  const char* name;
  QSize size;  // empty: the design size, Auto Size Bracket off
};

// The panes of a 1600x1000 and a 1000x700 window, and of the window's first normal size.
const Pane kPanes[] = {
    {"design", QSize()},
    {"auto_1600x1000", QSize(1380, 880)},
    {"auto_1000x700", QSize(800, 580)},
    {"auto_652x470", QSize(520, 400)},
};

class TextFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_main::state() = ui_main::GridState{};
    ui_main::hooks() = ui_main::GridHooks{};
  }

  void Lay(int size, const Pane& at) {
    core::AppSettings().SizerAtStart = at.size.isValid() ? QStringLiteral("Y") : QStringLiteral("N");
    MakeLongNamesPool(size);
    pane_ = std::make_unique<ui_main::BracketPane>();
    pane_->resize(at.size.isValid() ? at.size : pane_->Container()->size());
    pane_->show();
    pane_->SetupGrid(size, size, QStringLiteral("B"));
    pane_->ClearBracketLabels(QStringLiteral("PICKS"));
    ui_main::state().GridMode = QStringLiteral("Results");
    pane_->MovePairingsToScreen();
    QApplication::processEvents();
  }

  // Names of the cells shown whole (for comparing sizes).
  QSet<QString> CheckEveryCell() {
    QSet<QString> whole;
    for (int k = 1; k <= 7; ++k) {
      for (int i = 0; i < pane_->CellCount(k); ++i) {
        if (!pane_->Panel(k, i)->isVisibleTo(pane_.get())) continue;
        SCOPED_TRACE(QStringLiteral("cell %1/%2").arg(k).arg(i).toStdString());
        if (CheckCell(k, i)) whole << QStringLiteral("%1/%2").arg(k).arg(i);
      }
    }
    return whole;
  }

  bool CheckCell(int k, int i) {
    const QWidget* panel = pane_->Panel(k, i);
    const ui_main::BracketLabel* name = pane_->Team(k, i);
    const QFontMetricsF metrics(name->DisplayedFont());
    const QString shown = name->Displayed();
    EXPECT_FALSE(name->text().isEmpty());
    const bool whole = shown == name->text();
    const double size = name->font().pointSizeF();
    EXPECT_GE(name->DisplayedFont().pointSizeF(), size * ui_main::BracketLabel::kSmallestShare - 0.5);
    if (!whole && !shown.endsWith(QChar(0x2026))) {
      // The team's short name in place of a name too long.
      EXPECT_EQ(name->toolTip(), name->text());
    } else if (!whole) {
      // Cut only once set as small as a name may be.
      EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
      EXPECT_EQ(name->toolTip(), name->text());
      EXPECT_LT(name->DisplayedFont().pointSizeF(), size * ui_main::BracketLabel::kSmallestShare + 0.5);
    } else if (name->DisplayedFont().pointSizeF() < size) {
      // Set smaller only because the name would not fit at its own size.
      EXPECT_GT(QFontMetricsF(name->font()).horizontalAdvance(shown), name->width());
    }
    EXPECT_LE(metrics.horizontalAdvance(shown), name->width() + 0.01) << shown.toStdString();
    EXPECT_GE(name->x(), 1);
    EXPECT_LE(name->geometry().right(), panel->width() - 2);
    EXPECT_LE(metrics.ascent() + metrics.descent(), name->height() + 0.01);
    const ui_main::BracketLabel* seed = k <= 6 ? pane_->Seed(k, i) : nullptr;
    if (seed && seed->isVisibleTo(panel) && !seed->text().isEmpty()) {
      const QFontMetricsF seedMetrics(seed->font());
      EXPECT_EQ(seed->Displayed(), seed->text());
      EXPECT_LE(seedMetrics.horizontalAdvance(seed->text()), seed->width() + 0.01);
      // A gap of at least two pixels between the seed and the name, on either side.
      const bool apart = seed->geometry().right() + 2 < name->x() || name->geometry().right() + 2 < seed->x();
      EXPECT_TRUE(apart) << "seed " << seed->geometry().x() << "+" << seed->width() << ", name " << name->x() << "+"
                         << name->width();
      EXPECT_GE(seed->x(), 1);
      EXPECT_LE(seed->geometry().right(), panel->width() - 2);
    }
    return whole;
  }

  void CheckLooseLabels() {
    for (const char* labelName : {"LAB_Tourney_Champ", "LAB_TieBreak1", "LAB_TieBreak2", "LAB_TieBreak3"}) {
      SCOPED_TRACE(labelName);
      auto* label = pane_->findChild<QLabel*>(QString::fromLatin1(labelName));
      ASSERT_NE(label, nullptr);
      EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), label->width());
    }
    auto* tie = pane_->findChild<QLabel*>(QStringLiteral("LAB_TieBreak1"));
    auto* box = pane_->findChild<QLineEdit*>(QStringLiteral("TieBreaker"));
    EXPECT_LT(tie->geometry().right(), box->x());
  }

  std::unique_ptr<ui_main::BracketPane> pane_;
};

TEST_F(TextFitTest, EveryTextOfEverySizeFitsOrEndsInAnEllipsis) {
  for (int size : {64, 32, 16, 8, 4, 2}) {
    QSet<QString> wholeAtDesign;
    for (const Pane& at : kPanes) {
      SCOPED_TRACE(QStringLiteral("%1 teams, %2").arg(size).arg(QString::fromLatin1(at.name)).toStdString());
      Lay(size, at);
      const QSet<QString> whole = CheckEveryCell();
      CheckLooseLabels();
      if (!at.size.isValid()) {
        wholeAtDesign = whole;
      } else if (at.size.width() >= pane_->Container()->kDesignWidth / 15 &&
                 at.size.height() >= pane_->Container()->kDesignHeight / 15) {
        // What fits at the design size fits at any larger size.
        EXPECT_TRUE(whole.contains(wholeAtDesign));
      }
      if (size == 64 || size == 16 || size == 2) {
        testsupport::Screenshot(pane_.get(), QStringLiteral("bracket_fit_%1_%2").arg(size).arg(QString::fromLatin1(at.name)));
      }
    }
  }
}

// A name too long for its cell even set smaller gives way to its team's short name, in its
// first-round cell and wherever the team moves on, with the whole name in the tool tip;
// without a short name the name is cut.
TEST_F(TextFitTest, ANameTooLongShowsTheTeamsShortName) {
  // Names as long as a team's name may be (20 characters), in wide letters; short names
  // are at most 3.
  const struct {
    int slot;
    QString name;
    QString shortName;
    QString shown;  // empty: cut with "…"
  } kCases[] = {
      {1, QStringLiteral("MASSACHUSETTS-LOWELL"), QStringLiteral("UML"), QStringLiteral("UML")},
      {3, QStringLiteral("MASSACHUSETTS-BOSTON"), QString(), QString()},
      {5, QStringLiteral("Duke"), QStringLiteral("DUK"), QStringLiteral("Duke")},
  };
  core::AppSettings().SizerAtStart = QStringLiteral("N");
  pool::State& pool = pool::state();
  MakePool(pool, 64, QStringLiteral("B"));
  for (const auto& c : kCases) {
    pool.Pairings.SetSlotName(c.slot, c.name);
    pool.Pairings.SetShortName(c.slot, c.shortName);
  }
  // Every first-round game decided, so some names stand in round 2 as well.
  for (int game = 1; game <= 32; ++game) pool.Pairings.SetWinner(game, bracket::PositionsCovered(game).first);
  pane_ = std::make_unique<ui_main::BracketPane>();
  pane_->resize(pane_->Container()->size());
  pane_->show();
  pane_->SetupGrid(64, 64, QStringLiteral("B"));
  pane_->ClearBracketLabels(QStringLiteral("PICKS"));
  ui_main::state().GridMode = QStringLiteral("Results");
  pane_->MovePairingsToScreen();
  QApplication::processEvents();
  int movedOn = 0;
  for (const auto& c : kCases) {
    std::vector<std::pair<int, int>> cells{{1, c.slot - 1}};
    for (int i = 0; i < pane_->CellCount(2); ++i) {
      if (pane_->Team(2, i)->text() == c.name) cells.emplace_back(2, i);
    }
    movedOn += static_cast<int>(cells.size()) - 1;
    for (const auto& [column, index] : cells) {
      SCOPED_TRACE(QStringLiteral("slot %1, column %2").arg(c.slot).arg(column).toStdString());
      const ui_main::BracketLabel* label = pane_->Team(column, index);
      ASSERT_EQ(label->text(), c.name);
      if (c.shown.isEmpty()) {
        EXPECT_TRUE(label->Displayed().endsWith(QChar(0x2026))) << label->Displayed().toStdString();
      } else {
        EXPECT_EQ(label->Displayed(), c.shown);
      }
      EXPECT_EQ(label->toolTip(), label->Displayed() == c.name ? QString() : c.name);
      CheckCell(column, index);
    }
  }
  EXPECT_GT(movedOn, 0);
  testsupport::Screenshot(pane_.get(), QStringLiteral("bracket_short_names"));
}

TEST_F(TextFitTest, FontsFollowTheDesignDpiAndOneScaleForTheWholeBracket) {
  Lay(64, kPanes[0]);
  ui_main::BracketLabel* name = pane_->Team(1, 0);
  // Eight points at the design's 96 DPI, whatever the screen's.
  EXPECT_NEAR(QFontInfo(name->font()).pixelSize(), 8 * 96.0 / 72.0, 0.6);
  const double designPixels = QFontMetricsF(name->font()).height();
  Lay(64, kPanes[1]);
  const double scale = pane_->Container()->TextScale();
  EXPECT_GT(scale, 1.5);
  for (const QWidget* text : std::initializer_list<const QWidget*>{
           pane_->Team(1, 0), pane_->Seed(1, 0), pane_->Team(7, 0),
           pane_->findChild<QLabel*>(QStringLiteral("LAB_Tourney_Champ"))}) {
    SCOPED_TRACE(text->objectName().toStdString());
    const QFont design = pane_->Container()->DesignFont(text);
    EXPECT_NEAR(text->font().pointSizeF(), design.pointSizeF() * scale * 96.0 / text->logicalDpiY(), 0.01);
  }
  EXPECT_NEAR(QFontMetricsF(pane_->Team(1, 0)->font()).height(), designPixels * scale, designPixels * 0.25);
}

TEST_F(TextFitTest, TheDesignAreaStandsInTheMiddleOfALargerPane) {
  core::AppSettings().SizerAtStart = QStringLiteral("N");
  MakeLongNamesPool(64);
  pane_ = std::make_unique<ui_main::BracketPane>();
  pane_->resize(1000, 700);
  pane_->show();
  QApplication::processEvents();
  const QRect area = pane_->Container()->geometry();
  EXPECT_EQ(area.size(), QSize(671, 447));
  EXPECT_EQ(area.center(), pane_->rect().center());
}

}  // namespace
}  // namespace gridtest
