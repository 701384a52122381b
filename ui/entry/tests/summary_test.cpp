// The Champions Summary window: the chart's points, the style kept in the settings, the
// state without champion picks and the bitmap.
#include <QCheckBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/paths.h"
#include "platform/forms/graph.h"
#include "ui/entry/Summary.h"
#include "ui/entry/poolviews.h"
#include "ui/entry/tests/entryfixture.h"

namespace entrytest {
namespace {

using testsupport::ControlAs;

// Gives players picks that lead to a chosen champion, opens the window over them and reads the
// chart back point by point. Picks are added before the window is built. The chart style travels
// through the application settings from one window to the next, while the open flag is kept in the
// shared entry state. The last tests follow the bitmap to disk, on success and on failure, and
// check the refusals of the command that opens the window.
class SummaryTest : public EntryWindowTest {
 protected:
  // Players whose champion is the team of a region's winner: (region, players).
  void PickChampions(std::initializer_list<std::pair<int, int>> picks) {
    for (const auto& [region, players] : picks) {
      for (int i = 0; i < players; ++i) {
        // Numbering from the player count keeps the IDs distinct over several regions. The region
        // is copied under its own name because a structured binding cannot be captured directly in
        // C++17.
        testsupport::AddLookPlayer(P(), QStringLiteral("P%1").arg(P().PlayerCount + 1), [region = region](int game) {
          // Regions 1 and 2 meet in game 61, regions 3 and 4 in game 62, and the winners in game
          // 63; code 0 takes the first side and 1 the second. Region 3 gives 0, 0, 1 for the three
          // games, region 2 gives 1, 0, 0.
          if (game == 61) return region <= 2 ? region - 1 : 0;
          if (game == 62) return region >= 3 ? region - 3 : 0;
          if (game == 63) return region <= 2 ? 0 : 1;
          return testsupport::ChalkCode(game);
        });
      }
    }
  }
  static QStringList Points(platform_forms::Graph* graph) {
    QStringList out;
    for (int n = 1; n <= graph->NumPoints(); ++n) {
      // Points count from 1, and reading one moves the chart's current point, so the chart is left
      // on its last point.
      graph->SetThisPoint(n);
      out << QString::number(graph->GraphData()) + QLatin1Char('|') + graph->LabelText();
    }
    return out;
  }
  static bool Enabled(QWidget* w, const char* name) { return ControlAs<QWidget>(w, QString::fromLatin1(name))->isEnabled(); }
};

TEST_F(SummaryTest, EachPickedChampionIsAPointMostPickedFirst) {
  // The slots are the first of each region of 16: region 3 starts at 33, region 2 at 17 and region
  // 1 at 1.
  P().Pairings.SetSlotName(33, QStringLiteral("Belmoor"));
  P().Pairings.SetSlotName(17, QStringLiteral("Caskett"));
  P().Pairings.SetSlotName(1, QStringLiteral("Dorwick"));
  PickChampions({{1, 2}, {3, 5}, {2, 5}});
  ui_entry::Summary window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("2013 Champions Summary"));
  // Caskett and Belmoor tie at 5; slot 17 comes before slot 33, although region 3's players were
  // added first. The count in the label is padded to five characters.
  EXPECT_EQ(Points(window.Chart()), (QStringList{"5|Caskett(    5)", "5|Belmoor(    5)", "2|Dorwick(    2)"}));
  // Bar with 3-D is the first use's style.
  EXPECT_EQ(window.Chart()->GraphType(), platform_forms::Graph::BAR_3D);
  window.resize(window.sizeHint());
  testsupport::Screenshot(&window, QStringLiteral("champions_bar_3d"));
}

TEST_F(SummaryTest, TheStyleIsKeptForTheNextOpening) {
  PickChampions({{1, 3}, {2, 1}, {3, 2}, {4, 1}});
  {
    ui_entry::Summary window;
    ControlAs<QRadioButton>(&window, QStringLiteral("Pie"))->click();
    // The box starts checked, as 3-D is the first style, so one click turns the effects off.
    ControlAs<QCheckBox>(&window, QStringLiteral("Effects"))->click();
    EXPECT_EQ(window.Chart()->GraphType(), platform_forms::Graph::PIE);
    window.resize(window.sizeHint());
    testsupport::Screenshot(&window, QStringLiteral("champions_pie_flat"));
    EXPECT_EQ(ui_entry::state().SummaryWindowOpen, QStringLiteral("True"));
    testsupport::Click(&window, QStringLiteral("BUT_Ok"));
  }
  EXPECT_EQ(ui_entry::state().SummaryWindowOpen, QStringLiteral("False"));
  EXPECT_EQ(core::AppSettings().Value(QStringLiteral("Graph Type")), QStringLiteral("P"));
  EXPECT_EQ(core::AppSettings().Value(QStringLiteral("Graph 3D")), QStringLiteral("N"));
  // A second window, built after the first is gone, can know the style only from what was kept.
  ui_entry::Summary again;
  EXPECT_TRUE(ControlAs<QRadioButton>(&again, QStringLiteral("Pie"))->isChecked());
  EXPECT_FALSE(ControlAs<QCheckBox>(&again, QStringLiteral("Effects"))->isChecked());
  EXPECT_EQ(again.Chart()->GraphType(), platform_forms::Graph::PIE);

  const struct {
    bool bar;
    bool threeD;
    int type;
    const char* shot;
  } kStyles[] = {{false, true, 2, "champions_pie_3d"}, {true, false, 3, "champions_bar_flat"}};
  for (const auto& s : kStyles) {
    ControlAs<QRadioButton>(&again, s.bar ? QStringLiteral("Bar") : QStringLiteral("Pie"))->click();
    auto* effects = ControlAs<QCheckBox>(&again, QStringLiteral("Effects"));
    // A click toggles the box, so it is clicked only when its state differs from the wanted one.
    // With the bar in 3-D and the flat pie above, all four styles are covered.
    if (effects->isChecked() != s.threeD) effects->click();
    EXPECT_EQ(again.Chart()->GraphType(), s.type);
    again.resize(again.sizeHint());
    testsupport::Screenshot(&again, QLatin1String(s.shot));
  }
}

TEST_F(SummaryTest, WithoutChampionPicksOnlyOkAndHelpAreUsable) {
  // The pool does have a player, so it is the lack of a champion pick that empties the chart.
  testsupport::AddLookPlayer(P(), QStringLiteral("Nobody"), testsupport::NoPick);
  ui_entry::Summary window;
  EXPECT_TRUE(ControlAs<QLabel>(&window, QStringLiteral("NoTeams"))->isVisibleTo(&window));
  EXPECT_FALSE(window.Chart()->isVisibleTo(&window));
  for (const char* name : {"MakeBMP", "Effects", "Bar", "Pie"}) EXPECT_FALSE(Enabled(&window, name)) << name;
  for (const char* name : {"BUT_Ok", "BUT_Help"}) EXPECT_TRUE(Enabled(&window, name)) << name;
  window.resize(window.sizeHint());
  testsupport::Screenshot(&window, QStringLiteral("champions_none"));
}

TEST_F(SummaryTest, MakeBmpWritesTheBitmapAndNamesIt) {
  PickChampions({{1, 3}, {4, 1}});
  ui_entry::Summary window;
  testsupport::Click(&window, QStringLiteral("MakeBMP"));
  const QString path = core::AppFilePath(core::FILE_SUMMARY_BITMAP);
  EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("summary.bmp"));
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("The graph has been saved as ") + path});
  QImage image;
  // Naming the format makes the load depend on real BMP content, not on the file's extension.
  EXPECT_TRUE(image.load(path, "BMP"));
  EXPECT_FALSE(image.isNull());

  // A folder in the way of the file: the picture cannot be written.
  answerer().Clear();
  // The bitmap of the first click must go first, as a folder cannot be made where a file has the
  // same name.
  QFile::remove(path);
  QDir().mkpath(path);
  testsupport::Click(&window, QStringLiteral("MakeBMP"));
  ASSERT_EQ(answerer().Prompts().size(), 1);
  // Only the start is compared, because the error text after it depends on the system.
  EXPECT_TRUE(answerer().Prompts()[0].startsWith(QStringLiteral("The graph could not not be saved as a BMP.\n\nError: ")));
}

TEST_F(SummaryTest, TheCommandRefusesRoundByRoundPoolsAndPoolsWithoutPlayers) {
  ui_entry::ChampionsSummaryCommand();
  P().Setup.SetText(u"RoundByRound", QStringLiteral("Y"));
  // There are still no players, yet the other message appears: the Round By Round check comes
  // before the player check.
  ui_entry::ChampionsSummaryCommand();
  EXPECT_EQ(answerer().Prompts(),
            (QStringList{"There are no players.",
                         "The Champions Summary report is not available on Round By Round RePick Pool tournaments."}));
}

}  // namespace
}  // namespace entrytest
