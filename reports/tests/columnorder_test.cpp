// Taking a field out of a report's column layout: the gap closes, the width goes to the
// lowest-numbered shown field of the report's range, and fields outside it stay.
#include "reports/run/columnorder.h"

#include <gtest/gtest.h>

#include <vector>

#include "pool/records.h"

namespace {

// Position 0 with width 0 stands for a field that is not shown; shown fields count from 1.
struct Column {
  int Field;
  int Position;
  int Width;
};

// Each case loads a layout, removes one field and compares every listed field. Taking out field 18
// at position 2 with width 20 moves field 25 from 3 to 2 and raises field 2 from 10 to 30. The
// width goes by field number and not by neighbourhood: removing field 25 widens field 2 and leaves
// field 18 alone.
TEST(UpdateColumnOrder, ClosesTheGapAndHandsOnTheWidth) {
  const struct Case {
    const char* name;
    int report;
    int field;
    std::vector<Column> before;
    std::vector<Column> after;
  } kCases[] = {
      {"the middle field", 2, 18, {{2, 1, 10}, {18, 2, 20}, {25, 3, 70}}, {{2, 1, 30}, {18, 0, 0}, {25, 2, 70}}},
      {"the last position", 2, 25, {{2, 1, 10}, {18, 2, 20}, {25, 3, 70}}, {{2, 1, 80}, {18, 2, 20}, {25, 0, 0}}},
      {"the listing's field 1 takes part", 5, 3, {{1, 1, 50}, {2, 2, 20}, {3, 3, 30}},
       {{1, 1, 80}, {2, 2, 20}, {3, 0, 0}}},
      {"the lowest field removed gives to the next", 5, 1, {{1, 1, 50}, {2, 2, 20}, {3, 3, 30}},
       {{1, 0, 0}, {2, 1, 70}, {3, 2, 30}}},
      {"standings field 1 never changes", 2, 18, {{1, 4, 5}, {2, 1, 10}, {18, 2, 20}, {25, 3, 65}},
       {{1, 4, 5}, {2, 1, 30}, {18, 0, 0}, {25, 2, 65}}},
      {"the width skips hidden fields", 13, 10, {{1, 0, 0}, {2, 0, 0}, {3, 2, 40}, {10, 1, 60}},
       {{1, 0, 0}, {2, 0, 0}, {3, 1, 100}, {10, 0, 0}}},
      {"a field past the report's range", 9, 25, {{2, 1, 50}, {25, 2, 50}}, {{2, 1, 50}, {25, 2, 50}}},
      {"fields past the range keep their place", 3, 2, {{2, 1, 40}, {5, 2, 40}, {32, 3, 20}},
       {{2, 0, 0}, {5, 1, 80}, {32, 3, 20}}},
      {"a report without such a layout", 8, 2, {{2, 1, 50}, {3, 2, 50}}, {{2, 1, 50}, {3, 2, 50}}},
      {"a field not shown", 11, 3, {{1, 1, 50}, {2, 2, 50}, {3, 0, 0}}, {{1, 1, 50}, {2, 2, 50}, {3, 0, 0}}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString fields = QStringLiteral("Report%1Fields").arg(c.report);
    const QString widths = QStringLiteral("Report%1FieldWidth").arg(c.report);
    // A new record for each case, since the cases use different reports and fields and must not
    // see each other's values.
    pool::ReportRecord record;
    for (const Column& col : c.before) {
      // The value comes before the element index: the field number picks the element, and its
      // position or width is what is stored there.
      record.SetInt(fields, col.Position, col.Field);
      record.SetInt(widths, col.Width, col.Field);
    }
    reports::UpdateColumnOrder(c.report, c.field, record);
    // Fields that should not change are listed in the expected layout too, so a change outside the
    // report's range fails the case.
    for (const Column& col : c.after) {
      EXPECT_EQ(record.Int(fields, col.Field), col.Position) << "field " << col.Field;
      EXPECT_EQ(record.Int(widths, col.Field), col.Width) << "field " << col.Field;
    }
  }
}

}  // namespace
