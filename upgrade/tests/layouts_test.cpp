// The declared layouts of the old records against the published offsets: every member a
// version added stays where the next versions' shifts put it, up to the current layout.
#include "upgrade/layouts.h"

#include <gtest/gtest.h>

#include "pool/fieldtable.h"
#include "tests/support/support.h"
#include "upgrade/tests/steptables.h"

namespace {

using upgrade::SetupLayoutOfVersion;

// The member's offset and width in a layout, or -1s when it has none.
struct Place {
  // The -1 defaults lie outside what a real member can have, so a missing member fails against any
  // real place, and a test can state absence by expecting an Offset of -1.
  int Offset = -1;
  int Width = -1;
  int Count = -1;
  // Text is the default, so a table row with three numbers, such as {0, 30, 1}, describes a text
  // member; rows for integers must name their kind.
  pool::FieldKind Kind = pool::FieldKind::Text;
};
Place PlaceIn(const pool::RecordLayout& layout, const char* name) {
  const pool::Field* f = layout.Find(QString::fromLatin1(name));
  if (!f) return {};
  return {layout.OffsetOf(*f), f->Length, f->Count, f->Kind};
}

// A Variable member counts as Integer here because its own version declares a length at that
// place. Expected replaces this with a one-character text from version 11 on.
pool::FieldKind KindOf(fixture::Kind kind) {
  switch (kind) {
    case fixture::Kind::Integer:
    case fixture::Kind::Variable:
      return pool::FieldKind::Integer;
    case fixture::Kind::Long:
      return pool::FieldKind::Long;
    case fixture::Kind::Text:
      break;
  }
  return pool::FieldKind::Text;
}

// The comparison is strict, so a member at 871 itself keeps its offset. Only version 4 entries
// qualify; members published for later versions get no such shift.
bool IsBehindContactEmailOf4(const fixture::NewMember& m) { return m.Version == 4 && m.Offset > 871; }

// Where a member published for its own version lies in a later version `in` (the current
// layout for 18), after the published shifts.
Place Expected(const fixture::NewMember& m, int in) {
  // Starts from the published place and applies each shift whose version `in` has reached. The
  // conditions test m.Offset, not p.Offset, so an earlier shift can't change which later ones
  // apply.
  Place p{m.Offset, m.Width, m.Count, KindOf(m.Type)};
  // A version 4 member published at 900, for example, is expected at 920 in version 5 and in every
  // layout after it.
  if (in >= 5 && IsBehindContactEmailOf4(m)) p.Offset += 20;
  if (in >= 5 && QLatin1String(m.Name) == QLatin1String("Contact_EMail")) p.Width = 50;
  if (in >= 11 && (m.Version == 9 || m.Version == 10)) {
    if (m.Offset > upgrade::kVariableTextOffset) p.Offset -= 1;  // the length became one character
    // Both shifts add up: for a version 10 member at 13487 that also lies behind the variable
    // text, version 11 expects 13487 - 1 + 500 = 13986.
    if (m.Version == 10 && m.Offset >= 13487) p.Offset += 500;   // behind the widened links
    if (QLatin1String(m.Name) == QLatin1String("CustomMenuLink")) p.Width = 200;
    // This must stay last: it replaces the whole place, so the member keeps its published offset
    // whatever the lines above did to p.
    if (m.Type == fixture::Kind::Variable) p = {m.Offset, 1, 1, pool::FieldKind::Text};
  }
  return p;
}

// EXPECT rather than ASSERT lets one run report all differences of a member, and the loops go on
// to the next one.
void ExpectPlace(const pool::RecordLayout& layout, const char* name, const Place& want) {
  const Place got = PlaceIn(layout, name);
  EXPECT_EQ(got.Offset, want.Offset) << name << " in " << layout.Name();
  EXPECT_EQ(got.Width, want.Width) << name << " in " << layout.Name();
  EXPECT_EQ(got.Count, want.Count) << name << " in " << layout.Name();
  EXPECT_EQ(got.Kind, want.Kind) << name << " in " << layout.Name();
}

// Version 18 is the current format, whose layout belongs to the pool code. Mapping it here lets
// the loops run through 18 without a special case.
const pool::RecordLayout& LayoutOf(int version) {
  return version == 18 ? pool::SetupLayout() : SetupLayoutOfVersion(version);
}

TEST(OldSetupLayouts, EveryPublishedMemberLiesWhereEachLaterVersionShiftedIt) {
  for (const fixture::NewMember& m : fixture::kNewMembers) {
    // The filler has no lasting place, as it gives up room to new members;
    // EachEndsWithItsFillerAtItsSize checks it per version.
    if (QLatin1String(m.Name) == QLatin1String("SetupFiller")) continue;
    for (int version = m.Version; version <= 18; ++version) {
      SCOPED_TRACE(version);
      ExpectPlace(LayoutOf(version), m.Name, Expected(m, version));
    }
  }
}

TEST(OldSetupLayouts, VersionTwoAndThreeHoldTheOldestMembers) {
  for (const fixture::NewMember& m : fixture::kVersion2Members) {
    if (QLatin1String(m.Name) == QLatin1String("SetupFiller")) continue;
    for (int version = 2; version <= 18; ++version) {
      SCOPED_TRACE(version);
      Place want = Expected(m, version);
      // From version 4 on, offset 73 belongs to WebDeployPickStyle, and Future_Use2 is the single
      // character behind it, at 73 + 1 = 74, instead of its published place.
      if (QLatin1String(m.Name) == QLatin1String("Future_Use2") && version >= 4) {
        ExpectPlace(LayoutOf(version), "WebDeployPickStyle", {73, 1, 1, pool::FieldKind::Text});
        want = {74, 1, 1, pool::FieldKind::Text};
      }
      ExpectPlace(LayoutOf(version), m.Name, want);
    }
  }
  EXPECT_EQ(PlaceIn(SetupLayoutOfVersion(3), "FutureUse5").Offset, 397);
  // Here -1 means that version 2 has no member of this name.
  EXPECT_EQ(PlaceIn(SetupLayoutOfVersion(2), "FutureUse5").Offset, -1);
}

TEST(OldSetupLayouts, EachEndsWithItsFillerAtItsSize) {
  // In each row filler offset plus width gives the record size, as in 2347 + 2653 = 5000. Versions
  // 9 and 10 are two bytes short of a round size, so their fillers end at 9998 and 19998.
  const struct {
    int version;
    int size;
    int fillerOffset;
    int fillerWidth;
  } kCases[] = {{2, 1000, 467, 533},      {3, 1000, 840, 160},      {4, 2000, 910, 1090},     {5, 5000, 2347, 2653},
                {6, 10000, 2476, 7524},   {7, 10000, 6842, 3158},   {8, 10000, 7738, 2262},   {9, 9998, 8240, 1758},
                {10, 19998, 13609, 6389}, {11, 20000, 17032, 2968}, {12, 20000, 18373, 1627}, {13, 20000, 18376, 1624},
                {14, 20000, 18376, 1624}, {15, 20000, 18396, 1604}, {16, 20000, 18396, 1604}, {17, 20000, 18396, 1604}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    const pool::RecordLayout& layout = SetupLayoutOfVersion(c.version);
    EXPECT_EQ(layout.Size(), c.size);
    ExpectPlace(layout, "SetupFiller", {c.fillerOffset, c.fillerWidth, 1, pool::FieldKind::Text});
    EXPECT_EQ(QLatin1String(layout.Fields().back().Name), QLatin1String("SetupFiller"));
  }
  for (const fixture::NewMember& m : fixture::kNewMembers) {
    // The fillers of versions 13 and 15 are checked by the table above alone.
    if (QLatin1String(m.Name) != QLatin1String("SetupFiller") || m.Version == 13 || m.Version == 15) continue;
    SCOPED_TRACE(m.Version);
    ExpectPlace(SetupLayoutOfVersion(m.Version), "SetupFiller", {m.Offset, m.Width, 1, pool::FieldKind::Text});
  }
}

TEST(OldSetupLayouts, LayoutAIsTheCurrentLayoutWithAFillerForItsLastTenMembers) {
  const auto current = pool::SetupLayout().Fields();
  ASSERT_EQ(current.size(), 435u);
  for (int version : {13, 14}) {
    SCOPED_TRACE(version);
    const auto old = SetupLayoutOfVersion(version).Fields();
    // Stops the test before the loop indexes a shorter list. The 426 fields are 425 shared ones
    // and the filler, which stands for the current layout's last 435 - 425 = 10.
    ASSERT_EQ(old.size(), 426u);
    for (size_t i = 0; i < 425; ++i) {
      EXPECT_EQ(QLatin1String(old[i].Name), QLatin1String(current[i].Name));
      EXPECT_EQ(old[i].Byte, current[i].Byte) << current[i].Name;
      EXPECT_EQ(old[i].Size(), current[i].Size()) << current[i].Name;
    }
    // Byte counts from 1 and offsets from 0, hence 18376 for offset 18375.
    EXPECT_EQ(old[424].Byte, 18376);  // the one-character account member at offset 18375
  }
  for (int version : {15, 16, 17}) {
    EXPECT_EQ(SetupLayoutOfVersion(version).Fields().size(), 435u);
  }
}

TEST(OldPairingsLayout, CountsAreTwoCharacterTextsAndTheSpreadsOneFiller) {
  const pool::RecordLayout& old = upgrade::OldPairingsLayout();
  const pool::RecordLayout& current = pool::PairingsLayout();
  EXPECT_EQ(old.Size(), 10000);
  // The first and last name of each run pin its length: wins go from 1408 to 1534 in steps of 2,
  // which makes 64 counts, and losses start right behind at 1536.
  const struct {
    const char* name;
    int offset;
  } kCounts[] = {{"Region1_Round1_Game1_Team1_Wins", 1408},
                 {"Region4_Round1_Game8_Team2_Wins", 1534},
                 {"Region1_Round1_Game1_Team1_Losses", 1536},
                 {"Region4_Round1_Game8_Team2_Losses", 1662},
                 {"Team64Losses", 2257},
                 {"Team64Wins", 2259},
                 {"Team65Losses", 2284},
                 {"Team65Wins", 2286},
                 {"Region1_Round1_Game1_Team1_Ties", 2418},
                 {"Region4_Round1_Game8_Team2_Ties", 2544},
                 {"Team64Ties", 2546},
                 {"Team65Ties", 2548}};
  for (const auto& c : kCounts) ExpectPlace(old, c.name, {c.offset, 2, 1, pool::FieldKind::Text});
  ExpectPlace(old, "PairingsFiller", {2550, 7450, 1, pool::FieldKind::Text});
  EXPECT_EQ(old.Find(u"Spreads"), nullptr);
  EXPECT_EQ(old.Find(u"Championship_WinnerSpread"), nullptr);
  for (const char* same :
       {"Region1_Round1_Game1_Team1", "Championship_Winner", "Championship_Points", "PairingsShortName",
        "GameScoreTeam1", "GameScoreTeam2", "Team64", "Team65ShortName", "Team6465Winner", "TeamSeed"}) {
    // The expected place comes from the current layout, so these members must have the same
    // position, width, count and kind in both.
    const Place c = PlaceIn(current, same);
    ExpectPlace(old, same, c);
  }
  // A fixed number anchors the comparison: the points lie two bytes before the first wins count at
  // 1408.
  EXPECT_EQ(PlaceIn(old, "Championship_Points").Offset, 1406);
}

TEST(OldPlayerLayouts, PublishedOffsetsOfEveryLayout) {
  using upgrade::PlayerLayoutKind;
  const pool::RecordLayout& v2 = upgrade::PlayerLayoutOf(PlayerLayoutKind::V2To6);
  // Picks run from 60 to 184 in two-byte integers, (184 - 60) / 2 + 1 = 63 games, and the tie
  // breaker follows at 186.
  const struct {
    const char* name;
    Place place;
  } kOldest[] = {{"PlayerID", {0, 30, 1}},
                 {"PlayerInfo1", {30, 15, 1}},
                 {"PlayerInfo2", {45, 15, 1}},
                 {"Region1_Round1_Game1_Pick", {60, 2, 1, pool::FieldKind::Integer}},
                 {"Championship_Pick", {184, 2, 1, pool::FieldKind::Integer}},
                 {"Tie_Breaker", {186, 2, 1, pool::FieldKind::Integer}},
                 {"FillerOldPaidYet", {188, 1, 1}},
                 {"FillerOldPlayerInfo3", {189, 30, 1}},
                 {"PlayerInfo4", {219, 1, 1}},
                 {"PlayerInfo5", {220, 1, 1}},
                 {"Route", {221, 1, 1}},
                 {"PlayerInfo3", {222, 50, 1}},
                 {"PlayerFiller", {272, 228, 1}}};
  EXPECT_EQ(v2.Size(), 500);
  for (const auto& c : kOldest) ExpectPlace(v2, c.name, c.place);

  const struct {
    PlayerLayoutKind kind;
    int size;
    const char* last;
    int lastOffset;
    int filler;
  } kLater[] = {{PlayerLayoutKind::V7To8, 500, "ConfidencePointAdjust", 464, 32},
                {PlayerLayoutKind::V9, 1000, "SurvivorWinLoss", 771, 130},
                {PlayerLayoutKind::V10To11, 3000, "SurvivorOutAt", 2652, 346}};
  for (const auto& c : kLater) {
    SCOPED_TRACE(c.last);
    const pool::RecordLayout& layout = upgrade::PlayerLayoutOf(c.kind);
    EXPECT_EQ(layout.Size(), c.size);
    EXPECT_EQ(PlaceIn(layout, c.last).Offset, c.lastOffset);
    // The table holds the filler's width, and its offset is counted back from the record's end:
    // 3000 - 346 = 2654 for V10To11.
    ExpectPlace(layout, "PlayerFiller", {c.size - c.filler, c.filler, 1, pool::FieldKind::Text});
    for (const pool::Field& f : layout.Fields()) {
      // Members must start at the same byte as in the current player layout; the filler can't,
      // since it begins wherever the layout's own members end.
      if (QLatin1String(f.Name) == QLatin1String("PlayerFiller")) continue;
      EXPECT_EQ(f.Byte, pool::PlayerLayout().Get(f.Name).Byte) << f.Name;
    }
  }
}

TEST(OldPoolFileLayout, RecordPositionsOfEveryVersion) {
  // Positions are file bytes from 1, and player n starts at firstPlayer + stride * (n - 1): in
  // version 9 the third is at 35001 + 2000 = 37001. Pairings can't be derived from the setup size,
  // as version 9 has 9998 bytes of setup but pairings at 10001.
  const struct {
    int version;
    int pairings, report, firstPlayer, stride;
  } kCases[] = {{2, 1001, 3000, 3501, 500},      {3, 1001, 3000, 3501, 500},      {4, 2001, 5001, 6001, 500},
                {5, 5001, 8001, 9001, 500},      {6, 10001, 20001, 35001, 500},   {7, 10001, 20001, 35001, 500},
                {8, 10001, 20001, 35001, 500},   {9, 10001, 20001, 35001, 1000},  {10, 20001, 30001, 45001, 3000},
                {11, 20001, 30001, 45001, 3000}, {12, 20001, 30001, 45001, 3000}, {18, 20001, 30001, 45001, 3000}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    const upgrade::OldPoolFileRow* row = upgrade::OldPoolFileLayout(c.version);
    // The row is dereferenced below, so a missing one has to end the test here.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->PairingsOffset, c.pairings);
    EXPECT_EQ(row->ReportOffset, c.report);
    EXPECT_EQ(row->FirstPlayerOffset, c.firstPlayer);
    EXPECT_EQ(row->OldPlayerStride, c.stride);
    // Ties the stride to the player layout the row names, so a change to one without the other
    // fails.
    EXPECT_EQ(upgrade::PlayerLayoutOf(row->Player).Size(), c.stride);
  }
  // Versions 1 and 19 lie just outside the known range and give nullptr, which a caller has to
  // check before using the row.
  EXPECT_EQ(upgrade::OldPoolFileLayout(1), nullptr);
  EXPECT_EQ(upgrade::OldPoolFileLayout(19), nullptr);
}

}  // namespace
