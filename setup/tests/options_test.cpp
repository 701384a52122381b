// The rules behind the pool options pages: the round rows of a smaller bracket, the names
// and multipliers written back, the route check and the removal of a player field.
#include <gtest/gtest.h>

#include "bracket/bracketsize.h"
#include "pool/records.h"
#include "setup/options.h"
#include "tests/support/support.h"

namespace {

TEST(MatchupRowsTest, RowsCountThePlayedRoundsFromOneAndTheChampionFollows) {
  // Row r stands for round offset + r. With offset 2 the rows cover rounds 3 to 6, the champion
  // takes row 5 and row 6 is hidden. With offset 0 the rounds fill the six rows, so the champion
  // needs its separate box. The head-to-head case shows two rows but just one multiplier, and no
  // champion.
  const struct {
    int offset;
    bool headToHead;
    QStringList labels;  // rows 1..6 shown ("-" hidden)
    int firstRound;
    int multipliers;
    bool championBox;
  } kCases[] = {
      {0, false, {"Round 1:", "Round 2:", "Round 3:", "Round 4:", "Round 5:", "Round 6:"}, 1, 6, true},
      {2, false, {"Round 1:", "Round 2:", "Round 3:", "Round 4:", "Champion:", "-"}, 3, 4, false},
      {5, false, {"Round 1:", "Champion:", "-", "-", "-", "-"}, 6, 1, false},
      {1, true, {"Round 1:", "Round 2:", "-", "-", "-", "-"}, 2, 1, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.offset);
    const setup::RoundRows rows = setup::MatchupRows(c.offset, c.headToHead);
    QStringList labels;
    int multipliers = 0;
    for (const setup::RoundRow& r : rows.Rows) {
      // A hidden row counts as "-" whatever label it still carries, so only what the user would
      // see is compared.
      labels << (r.Shown ? r.Label : QStringLiteral("-"));
      multipliers += r.MultiplierShown ? 1 : 0;
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(rows.Rows[0].Round, c.firstRound);
    EXPECT_EQ(multipliers, c.multipliers);
    EXPECT_EQ(rows.ChampionBoxShown, c.championBox);
  }
}

TEST(MatchupTextsTest, ABlankRegionTakesTheRegionWordOfItsTemplate) {
  // The word for an unnamed region depends on the template: the second region becomes "Region2"
  // for template 1 and "Quadrant2" for template 120.
  const struct {
    int templateId;
    const char* name;
  } kCases[] = {{1, "Region2"}, {120, "Quadrant2"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.templateId);
    pool::SetupRecord s;
    // Loading from the empty record first fills the other texts, so the save below writes a
    // complete set and only the regions differ.
    setup::MatchupTexts t = setup::LoadMatchupTexts(s, 0);
    // The second name is three blanks, not an empty string: blanks alone count as no name.
    t.Regions = {QStringLiteral("North"), QStringLiteral("   "), QStringLiteral("Bay"), QStringLiteral("Hills")};
    setup::SaveMatchupTexts(t, 0, c.templateId, s);
    EXPECT_EQ(s.Text(u"Region1").trimmed(), "North");
    EXPECT_EQ(s.Text(u"Region2").trimmed(), QLatin1String(c.name));
  }
}

TEST(MatchupTextsTest, RegionNamesChangeOnlyBeyondLetterCaseAndTrailingBlanks) {
  pool::SetupRecord s;
  // Serves both as the record's content and as the boxes of the first case, which therefore has to
  // report no change.
  const std::array<QString, 4> stored{QStringLiteral("East"), QStringLiteral("West"), QStringLiteral("South"),
                                      QStringLiteral("Midwest")};
  // Region members count from 1 and the array from 0.
  for (int n = 1; n <= 4; ++n) s.SetText(QStringLiteral("Region%1").arg(n), stored[static_cast<size_t>(n - 1)]);
  // Names are compared place by place. "EAST  " equals "East", but " East" does not, since a
  // leading blank counts. Swapping East and West is a change although the set of names stays the
  // same.
  const struct {
    std::array<QString, 4> boxes;
    bool changed;
  } kCases[] = {
      {stored, false},
      {{QStringLiteral("EAST  "), QStringLiteral("west"), QStringLiteral("South"), QStringLiteral("MidWest")}, false},
      {{QStringLiteral(" East"), QStringLiteral("West"), QStringLiteral("South"), QStringLiteral("Midwest")}, true},
      {{QStringLiteral("West"), QStringLiteral("East"), QStringLiteral("South"), QStringLiteral("Midwest")}, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.boxes[0].toStdString());
    EXPECT_EQ(setup::RegionNamesChanged(c.boxes, s), c.changed);
  }
}

TEST(SeedMultiplierTest, OnlyAWholeNumberOfSixteenBitsPasses) {
  // The value matters, not the spelling: "2.0" is whole and passes, "1.5" does not, and blanks
  // around the number or a thousands comma are accepted. The limits are -32768 and 32767, so
  // -32769 fails by one. Empty text gives no value, which is not the same as 0.
  const struct {
    const char* text;
    std::optional<qint16> value;
  } kCases[] = {{"abc", std::nullopt}, {"1.5", std::nullopt},  {"40000", std::nullopt}, {"-32769", std::nullopt},
                {"", std::nullopt},    {"32767", 32767},       {"-32768", -32768},      {" 12 ", 12},
                {"2.0", 2},            {"1,000", 1000},        {"0", 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(setup::SeedMultiplierValue(QLatin1String(c.text)), c.value);
  }
}

TEST(RouteCheckTest, OnlyARouteFieldWithoutMailAsks) {
  // Captions are addressed by index 0 to 3, so the e-mail field is route 3. Route 4 lies past the
  // end and means that no field is chosen.
  const std::array<QString, 4> defaults{QStringLiteral("Name Last,First"), QStringLiteral("Phone Number"),
                                        QStringLiteral("Fax Number"), QStringLiteral("E-Mail Address")};
  const std::array<QString, 4> noMail{QStringLiteral("Name"), QStringLiteral("Phone"), QStringLiteral(""),
                                      QStringLiteral("Office")};
  // A route passes when it is unset, its caption is blank, or the caption contains "mail" in any
  // letter case. Otherwise the other captions are searched: phone, route 1, leads to the
  // suggestion of field 3, and if none mentions mail the user is asked whether to go on.
  const struct {
    const char* name;
    std::array<QString, 4> captions;
    int route;
    setup::RouteAdvice::Kind outcome;
    int suggested;
  } kCases[] = {
      {"the e-mail field", defaults, 3, setup::RouteAdvice::Pass, -1},
      {"no routing", defaults, 4, setup::RouteAdvice::Pass, -1},
      {"a blank route field", noMail, 2, setup::RouteAdvice::Pass, -1},
      {"MAIL in capitals", {QStringLiteral("EMAIL"), {}, {}, {}}, 0, setup::RouteAdvice::Pass, -1},
      {"the phone beside an e-mail field", defaults, 1, setup::RouteAdvice::SuggestField, 3},
      {"no field names mail", noMail, 0, setup::RouteAdvice::AskContinue, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const setup::RouteAdvice advice = setup::CheckRouteField(c.captions, c.route);
    EXPECT_EQ(advice.Outcome, c.outcome);
    EXPECT_EQ(advice.SuggestedField, c.suggested);
    // A question text must exist exactly when the user has to be asked something.
    EXPECT_EQ(advice.Question.isEmpty(), c.outcome == setup::RouteAdvice::Pass);
  }
}

TEST(PlayerFieldTest, EachFieldLeavesItsOwnColumns) {
  // Field n: entry n + 1 of layouts 1 and 6, column 17 + n of layouts 2, 3, 4, 9 and 17,
  // column n + 1 of layout 5 and column 8 + n of layout 13.
  for (int field = 1; field <= 5; ++field) {
    SCOPED_TRACE(field);
    // A fresh record for each field, so one removal does not shift the columns that the next one
    // looks for.
    pool::ReportRecord r;
    for (int layout : {1, 2, 3, 4, 5, 6, 9, 13, 17}) {
      // Column c is stored at position c, so a later shift can be read straight from the value.
      for (int column = 1; column <= 40; ++column) r.SetInt(QStringLiteral("Report%1Fields").arg(layout), column, column);
    }
    setup::RemovePlayerFieldColumns(field, r, &bracket::RemoveReportColumn);
    // For field 1 this means entry 2 of layouts 1 and 6, column 18 of layout 2 and column 9 of
    // layout 13.
    const struct {
      int layout;
      int column;
    } kGone[] = {{1, field + 1},  {6, field + 1},  {2, 17 + field},  {3, 17 + field}, {4, 17 + field},
                 {9, 17 + field}, {17, 17 + field}, {5, field + 1}, {13, 8 + field}};
    for (const auto& g : kGone) {
      const QString fields = QStringLiteral("Report%1Fields").arg(g.layout);
      EXPECT_EQ(r.Int(fields, g.column), 0) << g.layout;
      // Layouts 1 and 6 only clear the entry. In the others the later columns move up, so column
      // 40, which lies behind any removed one, goes from position 40 to 39.
      const bool closesGap = g.layout != 1 && g.layout != 6;
      EXPECT_EQ(r.Int(fields, 40), closesGap ? 39 : 40) << g.layout;
    }
  }
}

TEST(PoolTextModeTest, SixLettersNameTheTexts) {
  for (const char* letter : {"R", "P", "N", "1", "2", "3"}) {
    SCOPED_TRACE(letter);
    const auto mode = setup::PoolTextModeOf(QLatin1String(letter));
    // The mode is dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(mode.has_value());
    pool::SetupRecord s;
    // Texts come back at their full fixed width even from an empty record, so the size shows
    // whether the mode names a member of the right kind.
    EXPECT_EQ(s.Text(mode->TextMember).size(), setup::kPoolTextWidth);
    EXPECT_EQ(s.Text(mode->SourceMember).size(), 1);
    EXPECT_EQ(s.Text(mode->FileMember).size(), setup::kPoolTextFileWidth);
  }
  EXPECT_FALSE(setup::PoolTextModeOf(QStringLiteral("X")).has_value());
}

}  // namespace
