// The stored mail filters: their fifteen fields, the slots they fill, and which players a
// filter picks (player fields compared right-trimmed and upper-cased, picks by existence).
#include <gtest/gtest.h>

#include "bracket/clearing.h"
#include "online/mailfilter.h"
#include "tests/support/reportfixture.h"

namespace online_test {
namespace {

// Builds on the report fixture for its pool and players. The selected filter slot is global state,
// so it is reset for each test.
class MailFilterTest : public reporttest::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    online::mailFilterState() = online::MailFilterState{};
  }
  // A player with field values and, when `picks`, a first-round pick.
  int Player(const QString& id, const QString& info1, const QString& info4, bool picks) {
    const int row = AddPlayer(id);
    pool().Players.PlayersInfo1.Set(row, info1);
    pool().Players.PlayersInfo4.Set(row, info4);
    // A value of 0 counts as a pick: PlayerHasAnyPick is true for a player who has only this one.
    if (picks) pool().Players.PlayersPicks(row, 1) = 0;
    return row;
  }
  // A filter text from (field, value) pairs over a new filter's fields.
  static QString Filter(std::initializer_list<std::pair<int, const char*>> set) {
    // Starting from a new filter's fields leaves every criterion the caller does not name switched
    // off.
    QStringList f = online::NewMailFilterFields();
    f[online::kFilterName] = QStringLiteral("F");
    for (const auto& [field, value] : set) f[field] = QString::fromLatin1(value);
    return online::JoinMailFilter(f);
  }
};

TEST_F(MailFilterTest, AFilterPicksPlayersByTrimmedUpperCasedValuesAndPicks) {
  using namespace online;
  // The three values test the trimming: "EAST   " matches "east " once trailing blanks go and case
  // is levelled, but " east" does not, because leading blanks count.
  const int east = Player(QStringLiteral("Pat"), QStringLiteral("EAST   "), QStringLiteral("Y"), true);
  const int leading = Player(QStringLiteral("Lee"), QStringLiteral(" east"), QStringLiteral("N"), false);
  const int west = Player(QStringLiteral("Kim"), QStringLiteral("West"), QStringLiteral("Y"), false);
  ASSERT_TRUE(bracket::PlayerHasAnyPick(east, pool()));
  ASSERT_FALSE(bracket::PlayerHasAnyPick(west, pool()));

  struct Case {
    const char* name;
    QString text;
    bool east, leading, west;
  };
  // All criteria in use must hold. For "two criteria", the yes/no field keeps Pat and Kim, the
  // missing picks keep Lee and Kim, so only Kim remains. A filter with no criterion in use picks
  // everyone, a blank text nobody.
  const Case kCases[] = {
      {"lower-case value, trailing blanks", Filter({{kFilterUseInfo1, "Y"}, {kFilterInfo1, "east "}}), true, false, false},
      {"unused criterion ignored", Filter({{kFilterUseInfo1, "N"}, {kFilterInfo1, "nobody"}}), true, true, true},
      {"picks exist", Filter({{kFilterUsePicks, "Y"}, {kFilterPicks, "Y"}}), true, false, false},
      {"picks do not exist", Filter({{kFilterUsePicks, "Y"}, {kFilterPicks, "N"}}), false, true, true},
      {"yes/no field", Filter({{kFilterUseInfo4, "Y"}, {kFilterInfo4, "Y"}}), true, false, true},
      {"two criteria", Filter({{kFilterUseInfo4, "Y"}, {kFilterInfo4, "Y"}, {kFilterUsePicks, "Y"}, {kFilterPicks, "N"}}),
       false, false, true},
      {"player ID", Filter({{kFilterUseID, "Y"}, {kFilterID, "KIM"}}), false, false, true},
      {"blank text", QString(), false, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MailFilterMatches(c.text, east, pool()), c.east);
    EXPECT_EQ(MailFilterMatches(c.text, leading, pool()), c.leading);
    EXPECT_EQ(MailFilterMatches(c.text, west, pool()), c.west);
  }
  // This filter has no criterion in use and would pick any real player, so the refusal comes from
  // the row number alone: rows run from 1 to PlayerCount.
  EXPECT_FALSE(MailFilterMatches(Filter({}), 0, pool()));
  EXPECT_FALSE(MailFilterMatches(Filter({}), pool().PlayerCount + 1, pool()));
}

TEST_F(MailFilterTest, ApplyMailFilterReadsTheSelectedStoredSlot) {
  using namespace online;
  const int east = Player(QStringLiteral("Pat"), QStringLiteral("East"), QStringLiteral("Y"), true);
  const int west = Player(QStringLiteral("Kim"), QStringLiteral("West"), QStringLiteral("N"), false);
  QStringList working(kMailFilterSlots);
  // List index 0 is slot 1 in SelectedMailFilter, and index 1 is slot 2.
  working[0] = Filter({{kFilterUseInfo1, "Y"}, {kFilterInfo1, "west"}});
  working[1] = Filter({{kFilterUseInfo1, "Y"}, {kFilterInfo1, "east"}});
  EXPECT_TRUE(StoreMailFilters(pool(), working));
  EXPECT_FALSE(StoreMailFilters(pool(), working)) << "the same filters again change nothing";
  // A filter is stored at a fixed length, yet reading it back gives the shorter text that was put
  // in.
  EXPECT_EQ(pool().Setup.Text(u"MailFilter", 1).size(), kMailFilterLength);
  EXPECT_EQ(StoredMailFilters(pool()), working);

  mailFilterState().SelectedMailFilter = 1;
  EXPECT_FALSE(ApplyMailFilter(east));
  EXPECT_TRUE(ApplyMailFilter(west));
  mailFilterState().SelectedMailFilter = 2;
  EXPECT_TRUE(ApplyMailFilter(east));
  EXPECT_FALSE(ApplyMailFilter(west));
  // A blank or impossible slot picks nobody: a filtered mailing never widens to everyone.
  for (qint16 slot : {0, 3, 11}) {
    mailFilterState().SelectedMailFilter = slot;
    EXPECT_FALSE(ApplyMailFilter(east)) << slot;
  }
}

TEST_F(MailFilterTest, FieldsSplitAndJoinAsFifteenCaretEndedTexts) {
  using namespace online;
  const QStringList fresh = NewMailFilterFields();
  // Fifteen fields give fifteen carets: an empty name, then seven pairs of a use flag and a value,
  // with "0" as the value in the last three.
  EXPECT_EQ(JoinMailFilter(fresh), QStringLiteral("^N^^N^^N^^N^^N^0^N^0^N^0^"));
  const QStringList fields = SplitMailFilter(QStringLiteral("Name^Y^Pat^"));
  // Three fields went in; the missing twelve are filled with empty texts, so every index up to 14
  // can be read.
  ASSERT_EQ(fields.size(), kMailFilterFields);
  EXPECT_EQ(fields[2], QStringLiteral("Pat"));
  EXPECT_EQ(fields[14], QString());
  EXPECT_EQ(MailFilterName(QStringLiteral("Office   ^Y^")), QStringLiteral("Office"));
  // The closing caret must end the last field and not begin a sixteenth, or the round trip would
  // fail.
  EXPECT_EQ(SplitMailFilter(JoinMailFilter(fresh)), fresh);
}

}  // namespace
}  // namespace online_test
