// Carrying members between two small layouts: members that lie end to end are copied
// together, yet a left-out member keeps its own bytes even between carried ones, a text
// is cut or blank-filled to its new width, and a member carried within one record moves
// only its own bytes.
#include "upgrade/carry.h"

#include <gtest/gtest.h>

#include "pool/fieldtable.h"
#include "pool/record.h"

namespace {

using namespace pool::fields;

// The older layout: A, B, C and D end to end, then a narrower text E and a number F.
constexpr pool::Field kOlder[] = {
    Int("A", 1), Txt("B", 3, 3), Lng("C", 6), Arr("D", 10, kInteger, 2, 3, 1), Txt("E", 16, 2), Int("F", 18),
};
// The newer one keeps A..D end to end at another place, widens E, narrows F's neighbour G.
constexpr pool::Field kNewer[] = {
    Txt("G", 1, 4), Int("A", 5), Txt("B", 7, 3), Lng("C", 10), Arr("D", 14, kInteger, 2, 3, 1), Txt("E", 20, 4),
    Int("F", 24),
};

const pool::RecordLayout& Older() {
  static const pool::RecordLayout layout("Older", 1, 20, kOlder);
  return layout;
}
const pool::RecordLayout& Newer() {
  static const pool::RecordLayout layout("Newer", 1, 26, kNewer);
  return layout;
}

pool::Record Filled() {
  pool::Record r(Older());
  r.SetInt(u"A", 7);
  r.SetText(u"B", QStringLiteral("abc"));
  r.SetInt(u"C", 70000);
  for (int i = 1; i <= 3; ++i) r.SetInt(u"D", 10 * i, i);
  r.SetText(u"E", QStringLiteral("xy"));
  r.SetInt(u"F", -3);
  return r;
}

TEST(CarryTest, MembersAreCarriedByNameAndLeftOutOnesKeepTheirBytes) {
  const pool::Record from = Filled();
  // The members left out ("" names none), and the one that must keep what it held.
  static const struct {
    const char* Except[2];
    const char* Kept;
  } kCases[] = {{{"", ""}, ""}, {{"B", ""}, "B"}, {{"A", ""}, "A"}, {{"D", ""}, "D"}, {{"E", "Nothing"}, "E"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Kept);
    pool::Record to(Newer());
    to.SetText(u"G", QStringLiteral("gggg"));
    to.SetInt(u"A", 1);
    to.SetText(u"B", QStringLiteral("old"));
    for (int i = 1; i <= 3; ++i) to.SetInt(u"D", -i, i);
    to.SetText(u"E", QStringLiteral("OLD!"));
    const pool::Record before = to;
    upgrade::CarryByName(from, to, {c.Except[0], c.Except[1]});
    const auto kept = [&](const char* name) { return qstrcmp(c.Kept, name) == 0; };
    EXPECT_EQ(to.Text(u"G"), QStringLiteral("gggg"));
    EXPECT_EQ(to.Int(u"A"), kept("A") ? 1 : 7);
    EXPECT_EQ(to.Text(u"B"), kept("B") ? QStringLiteral("old") : QStringLiteral("abc"));
    EXPECT_EQ(to.Int(u"C"), 70000);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(to.Int(u"D", i), kept("D") ? -i : 10 * i);
    EXPECT_EQ(to.Text(u"E"), kept("E") ? QStringLiteral("OLD!") : QStringLiteral("xy  "));
    EXPECT_EQ(to.Int(u"F"), -3);
    EXPECT_EQ(before.Text(u"B"), QStringLiteral("old")) << "the carry wrote into a record that shared the image";
  }
}

TEST(CarryTest, AMemberCarriedWithinOneRecordMovesOnlyItsOwnBytes) {
  pool::Record r = Filled();
  upgrade::CarryMember(r, "B", r, "E");
  EXPECT_EQ(r.Text(u"E"), QStringLiteral("ab"));
  EXPECT_EQ(r.Text(u"B"), QStringLiteral("abc"));
  EXPECT_EQ(r.Int(u"C"), 70000);
  EXPECT_EQ(r.Int(u"F"), -3);
}

}  // namespace
