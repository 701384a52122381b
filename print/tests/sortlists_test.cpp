// The sort lists of the report choices: which entries a pool offers, and the conversions
// between stored indexes and list positions.
#include <gtest/gtest.h>

#include "core/settings.h"
#include "pool/state.h"
#include "print/sortlists.h"
#include "tests/support/lookpool.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;

// Each test has its own pool in p, which starts as a 64-team bracket without confidence scoring.
// Shape can be called again to turn it into another kind of pool, after which the lists and
// conversions are worked out from p alone.
class SortListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::AppSettings().SetDefaults();
    Shape(64, "B", false);
  }
  // Sets the five information labels again each time, so tests can look an entry up by its text
  // whatever the shape.
  void Shape(int size, const char* format, bool confidence) {
    testsupport::ShapeLookPool(p, size, format);
    p.Setup.SetText(u"ConfidenceScoring", confidence ? QStringLiteral("Y") : QStringLiteral("N"));
    for (int i = 1; i <= 5; ++i) p.Setup.SetText(QStringLiteral("PlayerInfo%1LAB").arg(i), QStringLiteral("Info %1").arg(i));
  }
  // The stored indexes in list order: the place in this vector is the list position, the value is
  // what gets saved.
  std::vector<int> Indexes() const {
    std::vector<int> out;
    for (const print::SortEntry& e : print::OfferedSortEntries(p)) out.push_back(e.Index);
    return out;
  }
  pool::State p;
};

// Both ends are included, so Range(7, 12) has six values; a start above the end gives an empty
// vector.
std::vector<int> Range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}
std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> v;
  for (const auto& part : parts) v.insert(v.end(), part.begin(), part.end());
  return v;
}

// A stored index keeps its meaning in every pool, while a position depends on which entries are
// offered. With 2 teams the round entries shrink to 12 alone, so position 7 converts to 12 and
// back.
TEST_F(SortListsTest, EveryPoolShapeOffersItsEntriesAndEveryPositionConvertsBothWays) {
  const std::vector<int> head = Range(0, 6);
  // Without confidence scoring the indexes 16 and 20 are not offered, which leaves gaps here. Head
  // to head also drops 4 and the round entries 7 to 12.
  const std::vector<int> tail = {13, 14, 15, 17, 18, 19, 21, 22, 23, 24, 25, 26};
  const std::vector<int> tailConfidence = Range(13, 26);
  const struct Case {
    const char* name;
    int size;
    const char* format;
    bool confidence;
    std::vector<int> indexes;
  } kCases[] = {
      {"64 teams", 64, "B", false, Join({head, Range(7, 12), tail})},
      {"64 teams, confidence", 64, "B", true, Join({head, Range(7, 12), tailConfidence})},
      {"32 teams", 32, "B", false, Join({head, Range(8, 12), tail})},
      {"16 teams", 16, "B", false, Join({head, Range(9, 12), tail})},
      {"16 teams, confidence", 16, "B", true, Join({head, Range(9, 12), tailConfidence})},
      {"8 teams", 8, "B", false, Join({head, Range(10, 12), tail})},
      {"4 teams", 4, "B", true, Join({head, Range(11, 12), tailConfidence})},
      {"2 teams", 2, "B", false, Join({head, {12}, tail})},
      {"12 teams: no round entries", 12, "B", false, Join({head, tail})},
      {"12 teams, confidence", 12, "B", true, Join({head, tailConfidence})},
      {"head to head", 64, "H", false, Join({{0, 1, 2, 3, 5, 6}, tail})},
      {"head to head, confidence", 32, "H", true, Join({{0, 1, 2, 3, 5, 6}, tailConfidence})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Shape(c.size, c.format, c.confidence);
    // Stops on a mismatch, because the conversions below are checked against this same list.
    ASSERT_EQ(Indexes(), c.indexes);
    for (int position = 0; position < static_cast<int>(c.indexes.size()); ++position) {
      SCOPED_TRACE(position);
      EXPECT_EQ(print::ConvertSortListIndex(p, position, "O"), c.indexes[static_cast<size_t>(position)]);
      EXPECT_EQ(print::ConvertSortListIndex(p, c.indexes[static_cast<size_t>(position)], "I"), position);
    }
  }
  // None of the offered positions or indexes may bring up the message about an invalid conversion.
  EXPECT_TRUE(answerer().Prompts().isEmpty());
}

TEST_F(SortListsTest, EntriesCarryThePoolsNamesAndLabels) {
  Shape(16, "B", false);
  // A round's entry has the stored index 6 plus its number, so round 3 is index 9. With 16 teams
  // it is the first round offered and comes right after the seven fixed entries, at position 7.
  p.Setup.SetText(u"Round3_Name", QStringLiteral("Sweet 16"));
  p.Setup.SetText(u"PlayerIDLAB", QStringLiteral("  Nickname "));
  const std::vector<print::SortEntry> list = print::OfferedSortEntries(p);
  EXPECT_EQ(list[1].Text, "Nickname");
  EXPECT_EQ(list[4].Text, "Predicted Champion");
  EXPECT_EQ(list[7].Text, "Sweet 16 picks");
  EXPECT_EQ(list[10].Text, "Picked Champion?");
  EXPECT_EQ(list[10].Index, 12);
  EXPECT_EQ(print::ConvertSortListIndex(p, 10, "O"), 12);
  EXPECT_EQ(list.back().Text, "Mover/Loser");
}

// Six entries come first, then 13, 14, 15, 17, 18 and 19, so the label stands at position 12 but
// is stored as 21.
TEST_F(SortListsTest, HeadToHeadWithoutConfidenceStoresTheFirstInformationLabelAs21) {
  Shape(64, "H", false);
  const std::vector<print::SortEntry> list = print::OfferedSortEntries(p);
  const auto info1 = std::find_if(list.begin(), list.end(), [](const auto& e) { return e.Text == "Info 1"; });
  ASSERT_NE(info1, list.end());
  const int position = static_cast<int>(info1 - list.begin());
  EXPECT_EQ(print::ConvertSortListIndex(p, position, "O"), 21);
  EXPECT_EQ(print::ConvertSortListIndex(p, 21, "I"), position);
}

// Several season times take away the last entry, index 26, so the list ends with 25.
TEST_F(SortListsTest, SeasonalHeadToHeadHasNoMoverLoserEntry) {
  Shape(64, "H", true);
  p.Setup.SetInt(u"SeasonTimes", 3);
  EXPECT_EQ(Indexes().back(), 25);
}

// A stored value is refused with a message only outside 0 to 26; one inside that range that head
// to head does not offer, such as 4 or 9, quietly becomes 0. Positions are limited by the list: 20
// entries with confidence make 19 the last, and 18 without make 17 the last. An unknown direction
// also gives 0 without a message.
TEST_F(SortListsTest, HeadToHeadValuesOutsideTheRangesAreRefused) {
  const struct Case {
    const char* name;
    bool confidence;
    int value;
    const char* direction;
    int expected;
    bool refused;
  } kCases[] = {
      {"stored 27", true, 27, "I", 0, true},
      {"stored -1", false, -1, "I", 0, true},
      {"stored round entry", false, 9, "I", 0, false},
      {"stored 4", true, 4, "I", 0, false},
      {"position 20 with confidence", true, 20, "O", 0, true},
      {"position -2", false, -2, "O", 0, true},
      {"position 17 without confidence", false, 17, "O", 26, false},
      {"other direction", true, 5, "X", 0, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Removes the messages of the case before, as the prompts are compared as a whole list.
    answerer().Clear();
    Shape(64, "H", c.confidence);
    EXPECT_EQ(print::ConvertSortListIndex(p, c.value, c.direction), c.expected);
    EXPECT_EQ(answerer().Prompts(),
              c.refused ? QStringList{"An invalid sort list conversion has occurred."} : QStringList{});
  }
}

// The list has three fixed entries and two for each round played, so 64 teams with six rounds give
// 3 + 12 = 15. Stored values count from the first round of a 64-team bracket: round r is 2r + 1
// ascending and 2r + 2 descending, whatever the pool's size.
TEST_F(SortListsTest, SummarySortListsAndMapping) {
  const struct Case {
    const char* name;
    int size;
    const char* format;
    int entries;
    int firstRound;
  } kCases[] = {
      {"64", 64, "B", 15, 1}, {"32", 32, "B", 13, 2}, {"16", 16, "B", 11, 3}, {"8", 8, "B", 9, 4},
      {"4", 4, "B", 7, 5},    {"2", 2, "B", 5, 6},    {"head to head", 16, "H", 3, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Shape(c.size, c.format, false);
    const QStringList list = print::SummarySortEntries(p);
    ASSERT_EQ(list.size(), c.entries);
    EXPECT_EQ(list[2], "Team Name (Descending)");
    for (int position = 0; position < list.size(); ++position) {
      const int stored = print::MapSortFieldIndex(p, position, "O");
      // The way back has to give the same position, so no two positions may share a stored value.
      EXPECT_EQ(print::MapSortFieldIndex(p, stored, "I"), position);
      // The stored value names the same sort the list shows.
      if (position >= 3) {
        EXPECT_EQ(print::SummarySortCaption(p, stored, QString()), "Sorted by " + list[position]);
      }
    }
    // Head to head has no rounds and is marked with 0, since its list ends after the three fixed
    // entries.
    if (c.firstRound > 0) {
      EXPECT_EQ(list[3], p.Setup.Text(QStringLiteral("Round%1_Name").arg(c.firstRound)).trimmed() + " (Ascending)");
    }
  }
  Shape(2, "B", false);
  // A 2-team pool has only round 6, stored as 2 * 6 + 1 = 13 and shown right after the fixed
  // entries at position 3.
  EXPECT_EQ(print::MapSortFieldIndex(p, 13, "I"), 3);
  EXPECT_EQ(print::MapSortFieldIndex(p, 3, "O"), 13);
  EXPECT_EQ(print::MapSortFieldIndex(p, 3, "?"), 0);
}

// Values 0 to 14 have a caption of their own. Outside them, as with 15 and -1, the text passed in
// comes back unchanged.
TEST_F(SortListsTest, SummarySortCaptions) {
  const struct Case {
    int sort;
    const char* caption;
  } kCases[] = {
      {0, "Unsorted"},
      {1, "Sorted by Team Name (Ascending)"},
      {2, "Sorted by Team Name (Descending)"},
      {3, "Sorted by First Round (Ascending)"},
      {6, "Sorted by Second Round (Descending)"},
      {14, "Sorted by Championship (Descending)"},
      {15, "as it was"},
      {-1, "as it was"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.sort);
    EXPECT_EQ(print::SummarySortCaption(p, c.sort, "as it was"), c.caption);
  }
}

}  // namespace
