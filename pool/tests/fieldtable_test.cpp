// The field tables against the record layouts: every member in place, nothing between
// members, each record filling its slot, and the new-pool default column kept as data.
#include <gtest/gtest.h>

#include <QSet>

#include "pool/fieldtable.h"
#include "pool/stems.h"
#include "tests/support/support.h"

namespace {

using pool::DefaultKind;
using pool::FieldKind;
using pool::RecordLayout;

// Walks each record's fields in table order with a running byte position, so a gap, an overlap or
// a member listed out of order fails at the first field that does not start where the one before
// it ended.
TEST(FieldTable, MembersAreContiguousAndFillTheirSlot) {
  // The setup, pairings and report records share one count of bytes through the pool file, so each
  // starts where the one before it stops: 1 + 20000 = 20001 and 20001 + 10000 = 30001. Resizing
  // one of them would move all that follow. The player record has a count of its own that starts
  // again at 1.
  const struct {
    const char* name;
    const RecordLayout& layout;
    int firstByte;
    int size;
  } kCases[] = {
      {"setup", pool::SetupLayout(), 1, 20000},
      {"pairings", pool::PairingsLayout(), 20001, 10000},
      {"report", pool::ReportLayout(), 30001, 15000},
      {"player", pool::PlayerLayout(), 1, 3000},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.layout.FirstByte(), c.firstByte);
    EXPECT_EQ(c.layout.Size(), c.size);
    // Positions count from 1, not 0; next is the byte at which the coming field has to start.
    int next = c.firstByte;
    QSet<QString> names;
    for (const pool::Field& f : c.layout.Fields()) {
      EXPECT_EQ(f.Byte, next) << f.Name;
      EXPECT_GT(f.Count, 0) << f.Name;
      // Width in bytes of a single element for the three numeric kinds. Any other kind gets 0 and
      // skips the check below, because its length is set field by field in the table.
      const int unit = f.Kind == FieldKind::Integer ? 2 : f.Kind == FieldKind::Long ? 4 : f.Kind == FieldKind::Double ? 8 : 0;
      if (unit) {
        EXPECT_EQ(f.Length, unit) << f.Name;
      }
      // Members are looked up by name, so a name used twice in one record would be ambiguous. The
      // set is made anew for each record, which leaves two records free to use the same name.
      EXPECT_FALSE(names.contains(QString::fromLatin1(f.Name))) << "twice: " << f.Name;
      names.insert(QString::fromLatin1(f.Name));
      // Goes on from the field's own byte, not from the expected one, so one misplaced member is
      // reported at itself and at its neighbour instead of failing every field after it.
      next = f.Byte + f.Size();
    }
    // next now stands one past the last member. For setup, SetupFiller starts at 18397 and takes
    // 1604 bytes, so next is 20001 and the difference is 20000. A member added or widened
    // therefore has to be paid for by the filler.
    EXPECT_EQ(next - c.firstByte, c.size);
  }
}

// Pins chosen members to literal bytes. The walk over contiguous fields would still pass if two
// members of equal width changed places; for the members listed here this test would not.
TEST(FieldTable, MembersStandWhereTheFileLayoutPutsThem) {
  // Byte as the layout counts it (pool file position; player record: within the record),
  // and the member's width in bytes.
  const struct {
    // Positions cannot be worked out from the numbers in the names: Region3_Location stands at
    // 106, before Region2_Location at 156, and Report11Title starts 42 bytes after Report10Title
    // although the titles are 25 wide.
    const RecordLayout& layout;
    const char* member;
    int byte;
    int size;
  } kCases[] = {
      {pool::SetupLayout(), "Version_Type", 1, 1},
      {pool::SetupLayout(), "Year_Of_Tourney", 14, 4},
      {pool::SetupLayout(), "Integrity_Stamp", 72, 2},
      {pool::SetupLayout(), "Version_Number", 76, 3},
      {pool::SetupLayout(), "NumberOfTeams", 79, 2},
      {pool::SetupLayout(), "Region3_Location", 106, 25},
      {pool::SetupLayout(), "Region2_Location", 156, 25},
      {pool::SetupLayout(), "Region4_Date", 266, 20},
      {pool::SetupLayout(), "Tourney_Name", 368, 30},
      {pool::SetupLayout(), "PlayerInfo3LAB", 504, 15},
      {pool::SetupLayout(), "Region1_Round1_Game1_Default", 1699, 2},
      {pool::SetupLayout(), "Championship_Default", 1823, 2},
      {pool::SetupLayout(), "Championship_Points_Default", 1825, 2},
      {pool::SetupLayout(), "NumberOfTeamsPlaying", 2477, 2},
      {pool::SetupLayout(), "FTPChunkSize", 2796, 4},
      {pool::SetupLayout(), "InitialNumberOfTeams", 3011, 2},
      {pool::SetupLayout(), "SeedFactor", 6929, 198},
      {pool::SetupLayout(), "WebDeployHoverColorCustom", 7225, 4},
      {pool::SetupLayout(), "SeasonGamesPlayedSoFar", 12082, 198},
      {pool::SetupLayout(), "MailFilter", 14498, 2500},
      {pool::SetupLayout(), "EntryPassword", 18362, 10},
      {pool::SetupLayout(), "WebMissingPicksColorCustom", 18392, 4},
      {pool::SetupLayout(), "SetupFiller", 18397, 1604},
      {pool::PairingsLayout(), "Region1_Round1_Game1_Team1", 20001, 20},
      {pool::PairingsLayout(), "Region4_Round1_Game8_Team2", 21261, 20},
      {pool::PairingsLayout(), "Region1_Round1_Game1_Winner", 21281, 2},
      {pool::PairingsLayout(), "Championship_Winner", 21405, 2},
      {pool::PairingsLayout(), "Championship_Points", 21407, 2},
      {pool::PairingsLayout(), "Region1_Round1_Game1_Team1_Wins", 21409, 2},
      {pool::PairingsLayout(), "PairingsShortName", 21665, 192},
      {pool::PairingsLayout(), "GameScoreTeam2", 22046, 189},
      {pool::PairingsLayout(), "Team64", 22235, 20},
      {pool::PairingsLayout(), "Team6465Winner", 22289, 2},
      {pool::PairingsLayout(), "TeamSeed", 22291, 128},
      {pool::PairingsLayout(), "Region1_Round1_Game1_Team1_Ties", 22419, 2},
      {pool::PairingsLayout(), "Spreads", 22551, 512},
      {pool::PairingsLayout(), "Region1_Round1_Game1_WinnerSpread", 23063, 2},
      {pool::PairingsLayout(), "PairingsFiller", 23189, 6812},
      {pool::ReportLayout(), "Report1Title", 30072, 25},
      {pool::ReportLayout(), "Report10Title", 30297, 25},
      {pool::ReportLayout(), "Report11Title", 30339, 25},
      {pool::ReportLayout(), "ReportSort1Listindex", 30391, 2},
      {pool::ReportLayout(), "Report1Fields", 30591, 80},
      {pool::ReportLayout(), "Report7Fields", 32359, 80},
      {pool::ReportLayout(), "Report2Align", 30831, 240},
      {pool::ReportLayout(), "Report99Columns", 34047, 150},
      {pool::ReportLayout(), "HeadingBackColorCustom", 36336, 4},
      {pool::ReportLayout(), "MaxScenarios", 37510, 4},
      {pool::ReportLayout(), "ReportFiller", 38615, 6386},
      {pool::PlayerLayout(), "PlayerID", 1, 50},
      {pool::PlayerLayout(), "Region1_Round1_Game1_Pick", 151, 2},
      {pool::PlayerLayout(), "Championship_Pick", 275, 2},
      {pool::PlayerLayout(), "Tie_Breaker", 277, 2},
      {pool::PlayerLayout(), "PlayerInfo3", 313, 50},
      {pool::PlayerLayout(), "Confidence32", 459, 2},
      {pool::PlayerLayout(), "SurvivorPicks", 475, 297},
      {pool::PlayerLayout(), "SeasonCorrect", 2455, 198},
      {pool::PlayerLayout(), "EntryStamp", 2755, 30},
      {pool::PlayerLayout(), "PlayerFiller", 2785, 216},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.member);
    const pool::Field* f = c.layout.Find(QString::fromLatin1(c.member));
    // The lines below read through the pointer, so a name the layout lacks ends the whole test
    // here, and the cases after it are not run. The byte and size checks only report and let the
    // loop go on.
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Byte, c.byte);
    // Size() covers the whole array, not one element: TeamSeed has 64 elements in 128 bytes, so 2
    // bytes each, and Spreads has 64 in 512, so 8 each.
    EXPECT_EQ(f->Size(), c.size);
  }
}

// The base is the index of an array's first element, and the last is base + count - 1:
// PairingsShortName runs 0..63 but TeamSeed 1..64. Names of the form "Member(i)" count from this
// base, so a changed base would make the same name reach a neighbouring element while the bytes in
// the file stayed where they were.
TEST(FieldTable, ArraysKeepTheirIndexBase) {
  const struct {
    const RecordLayout& layout;
    const char* member;
    int count;
    int base;
  } kCases[] = {
      {pool::PairingsLayout(), "PairingsShortName", 64, 0},
      {pool::PairingsLayout(), "GameScoreTeam1", 63, 0},
      {pool::PairingsLayout(), "TeamSeed", 64, 1},
      {pool::PairingsLayout(), "Spreads", 64, 1},
      {pool::SetupLayout(), "CustomMenuLink", 5, 1},
      {pool::ReportLayout(), "Report99Columns", 75, 1},
      {pool::PlayerLayout(), "SurvivorWinLoss", 99, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.member);
    const pool::Field& f = c.layout.Get(c.member);
    EXPECT_EQ(f.Count, c.count);
    EXPECT_EQ(f.ArrayBase, c.base);
  }
}

// Ties the stem functions to the tables: every game and slot name they build must exist with each
// suffix, and each family must lie in game or slot order without gaps, so that a member's byte
// follows from its number.
TEST(FieldTable, PerGameAndPerSlotFamiliesFollowTheStems) {
  // Each family holds 63 members of 2 bytes, 126 in all. The defaults thus fill 1699..1824, and
  // Championship_Points_Default follows at 1825.
  const struct {
    const RecordLayout& layout;
    const char* suffix;
    int firstByte;
  } kGameFamilies[] = {
      {pool::SetupLayout(), "_Default", 1699},
      {pool::PairingsLayout(), "_Winner", 21281},
      {pool::PairingsLayout(), "_WinnerSpread", 23063},
      {pool::PlayerLayout(), "_Pick", 151},
  };
  for (const auto& c : kGameFamilies) {
    SCOPED_TRACE(c.suffix);
    for (int m = 1; m <= 63; ++m) {
      const pool::Field* f = c.layout.Find(pool::GameStem(m) + QLatin1String(c.suffix));
      ASSERT_NE(f, nullptr) << "game " << m;
      // Game 63 of the picks comes to 151 + 2 * 62 = 275, the byte the position test gives for
      // Championship_Pick.
      EXPECT_EQ(f->Byte, c.firstByte + 2 * (m - 1)) << "game " << m;
    }
  }
  // The widths differ, so the step between slots is part of the case. The 64 wins take 128 bytes
  // from 21409, which puts the losses at 21537; the ties stand apart at 22419, so their first byte
  // cannot be derived from the other two.
  const struct {
    const char* suffix;
    int firstByte;
    int width;
  } kSlotFamilies[] = {{"", 20001, 20}, {"_Wins", 21409, 2}, {"_Losses", 21537, 2}, {"_Ties", 22419, 2}};
  for (const auto& c : kSlotFamilies) {
    SCOPED_TRACE(c.suffix);
    for (int s = 1; s <= 64; ++s) {
      const pool::Field* f = pool::PairingsLayout().Find(pool::SlotStem(s) + QLatin1String(c.suffix));
      ASSERT_NE(f, nullptr) << "slot " << s;
      // With the width of 20, slot 64 starts at 20001 + 20 * 63 = 21261, and its last byte is
      // 21280, just before the first _Winner member.
      EXPECT_EQ(f->Byte, c.firstByte + c.width * (s - 1)) << "slot " << s;
    }
  }
}

// Checks the rule by which a new pool gets a value, as the table stores it; no pool is created
// here and no rule is carried out.
TEST(FieldTable, NewPoolDefaultsAreData) {
  // What the text holds depends on the kind. For Value it is the value itself, with numbers
  // written as text, such as "1500" for Round1WidthS. For MemberValue, DocumentsFolder and
  // SubfolderOf the cases carry the name of another setup member, so renaming that member means
  // changing the text as well.
  const struct {
    const RecordLayout& layout;
    const char* member;
    DefaultKind kind;
    const char* text;
    int number;
    bool everyCaller;
  } kCases[] = {
      {pool::SetupLayout(), "Integrity_Stamp", DefaultKind::Value, "17174", 0, false},
      {pool::SetupLayout(), "Version_Number", DefaultKind::Value, "18", 0, false},
      {pool::SetupLayout(), "Contact_Name", DefaultKind::Value, "", 0, false},
      {pool::SetupLayout(), "Region3", DefaultKind::Value, "Region3", 0, false},
      {pool::SetupLayout(), "PlayerInfo2LAB", DefaultKind::Value, "Fax Number", 0, false},
      {pool::SetupLayout(), "Tourney_Name", DefaultKind::CurrentYear, " Tournament", 0, false},
      {pool::SetupLayout(), "Year_Of_Tourney", DefaultKind::CurrentYear, "", 0, false},
      {pool::SetupLayout(), "Region4_Round4_Game1_Default", DefaultKind::Value, "16", 0, false},
      {pool::SetupLayout(), "Final4_Game1_Default", DefaultKind::Value, "2", 0, false},
      {pool::SetupLayout(), "LoadRegion3", DefaultKind::Value, "3", 0, false},
      {pool::SetupLayout(), "SeedFactor", DefaultKind::Value, "0", 0, false},
      {pool::SetupLayout(), "InitialNumberOfTeams", DefaultKind::MemberValue, "NumberOfTeams", 0, false},
      {pool::SetupLayout(), "WebPerlBin", DefaultKind::Setting, "Web Perl Bin", 0, false},
      {pool::SetupLayout(), "WebCustomInclude", DefaultKind::Setting, "Web Custom Include", 50, false},
      {pool::SetupLayout(), "WebMissingPicksColorCustom", DefaultKind::PaperColour, "", 12, false},
      {pool::SetupLayout(), "ReportDefaultDir", DefaultKind::DocumentsFolder, "Tourney_Name", 0, true},
      {pool::SetupLayout(), "ReportWebDefaultDir", DefaultKind::SubfolderOf, "ReportDefaultDir", 0, true},
      {pool::SetupLayout(), "BreakTies", DefaultKind::None, "", 0, false},
      {pool::SetupLayout(), "Future_Use1", DefaultKind::None, "", 0, false},
      {pool::ReportLayout(), "Report3Title", DefaultKind::Value, "PROJECTED STANDINGS", 0, false},
      {pool::ReportLayout(), "Report99Title", DefaultKind::Value, "REPORT PACKAGE", 0, false},
      {pool::ReportLayout(), "Round1WidthS", DefaultKind::Value, "1500", 0, false},
      {pool::ReportLayout(), "Round2WidthD", DefaultKind::Value, "1000", 0, false},
      {pool::ReportLayout(), "HeadingBackColorCustom", DefaultKind::Value, "14811135", 0, false},
      {pool::ReportLayout(), "WrongPickForeColorCustom", DefaultKind::PaperColour, "", 12, false},
      {pool::ReportLayout(), "SubTitleFontName", DefaultKind::FontIfInstalled, "Impact", 0, false},
      {pool::ReportLayout(), "Report2FieldWidth", DefaultKind::ColumnLayout, "", 0, false},
      {pool::ReportLayout(), "NotReadyText", DefaultKind::Value,
       "This report is not yet available.  Check back later in the tournament.", 0, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.member);
    const pool::NewPoolDefault& d = c.layout.Get(c.member).Default;
    EXPECT_EQ(d.Kind, c.kind);
    // Compares the characters; a plain equality check on two C strings would compare their
    // addresses. A null Text fails too, since every case gives a literal.
    EXPECT_STREQ(d.Text, c.text);
    EXPECT_EQ(d.Number, c.number);
    // Checked in every case, so the flag set by mistake on a listed member fails as well; only the
    // two report folders expect it to be true.
    EXPECT_EQ(d.EveryCaller, c.everyCaller);
  }
  // Trimmed and Extra are not columns of the case table, so one member that uses each is checked
  // on its own.
  EXPECT_TRUE(pool::ReportLayout().Get("TitleFontName").Default.Trimmed);
  EXPECT_STREQ(pool::SetupLayout().Get("ReportPackageDefaultDir").Default.Extra, "reportpackage");
  // Covers the whole player layout and not a sample: giving any player field a default, even a
  // newly added one, fails here under that field's name.
  for (const pool::Field& f : pool::PlayerLayout().Fields()) EXPECT_EQ(f.Default.Kind, DefaultKind::None) << f.Name;
}

}  // namespace
