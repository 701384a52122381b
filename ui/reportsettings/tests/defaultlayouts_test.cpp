// The default column layouts seen through the dialog's grids: every default of every pool
// kind and size lands on catalogue rows and passes Ok's checks without a question.
#include <gtest/gtest.h>

#include <vector>

#include "bracket/defaults.h"
#include "ui/reportsettings/layouts.h"
#include "ui/reportsettings/validation.h"

namespace {

// Builds every combination of 2 formats, 6 sizes, 2 season counts, 2 initial-team settings and 3
// info patterns, 144 kinds in all. The number of teams playing equals the bracket size throughout.
std::vector<bracket::LayoutPool> Kinds() {
  std::vector<bracket::LayoutPool> kinds;
  for (bool headToHead : {false, true}) {
    for (int teams : {64, 32, 16, 8, 4, 2}) {
      for (int seasons : {1, 3}) {
        for (bool twoInitially : {false, true}) {
          for (int info = 0; info < 3; ++info) {
            bracket::LayoutPool kind;
            kind.HeadToHead = headToHead;
            kind.NumberOfTeams = teams;
            kind.NumberOfTeamsPlaying = teams;
            kind.SeasonTimes = seasons;
            kind.TwoTeamsInitially = twoInitially;
            // Pattern 0 has all five info fields in use, pattern 1 none (the empty braces set
            // every flag to false), and pattern 2 leaves out the third and the fifth.
            kind.InfoInUse = info == 0   ? std::array<bool, 5>{true, true, true, true, true}
                             : info == 1 ? std::array<bool, 5>{}
                                         : std::array<bool, 5>{true, true, false, true, false};
            kinds.push_back(kind);
          }
        }
      }
    }
  }
  return kinds;
}

TEST(DefaultLayoutsInTheGridTest, EveryDefaultPassesTheChecksUnasked) {
  for (const bracket::LayoutPool& kind : Kinds()) {
    for (const reportsettings::ReportLayout& layout : reportsettings::ReportLayouts()) {
      // Flag layouts keep no position or width, so they have no default columns to place.
      if (!layout.Positions) continue;
      SCOPED_TRACE(testing::Message() << "report " << layout.Report << (kind.HeadToHead ? " head-to-head " : " bracket ")
                                      << kind.NumberOfTeams << " teams, seasons " << kind.SeasonTimes
                                      << (kind.TwoTeamsInitially ? ", two initially" : ""));
      const bracket::DefaultPositionLayout defaults = bracket::DefaultPositions(layout.Report, kind);
      // One element more than there are fields, because grid rows count from 1 and index 0 is
      // unused.
      std::vector<reportsettings::GridRow> rows(static_cast<size_t>(layout.Fields + 1));
      size_t placed = 0;
      for (int row = 1; row <= layout.Fields; ++row) {
        const int field = reportsettings::FieldOfRow(layout.Report, row);
        reportsettings::GridRow& cells = rows[static_cast<size_t>(row)];
        // Marks the row as not shown until a default column claims its field below.
        cells.Include = QStringLiteral("0");
        for (const bracket::DefaultColumn& c : defaults.Columns) {
          if (c.Field != field) continue;
          EXPECT_FALSE(bracket::IsWinLossField(layout.Report, field));
          // The cells are Include, Align, Pos and Width in that order. Include takes the position
          // number, just as LoadGridRows fills it for a shown field.
          cells = {QString::number(c.Position), QStringLiteral("Left"), QString::number(c.Position), QString::number(c.Width)};
          ++placed;
        }
      }
      // A default whose field no grid row maps to is never placed and leaves the count short,
      // which the row loop alone would not reveal.
      EXPECT_EQ(placed, defaults.Columns.size()) << "a default field outside the catalogue";
      const reportsettings::GridOutcome outcome =
          reportsettings::CheckLayoutGrid(rows, true, [](const QString& prompt, const QString&) {
            // Runs only if the check wants to ask the user something. A default layout must not
            // raise a question, so being asked is itself a failure.
            ADD_FAILURE() << "asked " << prompt.toStdString();
            return false;
          });
      EXPECT_TRUE(outcome.Accepted) << outcome.Message.toStdString();
    }
  }
}

}  // namespace
