/*
 * Describes how the records of older pool file versions are laid out, mostly by deriving them from
 * the current layouts. A builder copies runs of current members, adjusts those that differed and
 * hands them to OwnedLayout, which assigns the byte positions and fills the rest of the record.
 * The changes must be made before that packing, since it is what moves the later members. The
 * public functions build their layouts once, on first use, and hand out references that stay valid
 * until the program ends; a version or kind without an old layout gets the current one.
 */
#include "upgrade/layouts.h"

#include <QByteArray>
#include <memory>
#include <vector>

namespace upgrade {
namespace {

using pool::Field;
using pool::FieldKind;

// One row per version, ascending and without gaps, because OldPoolFileLayout finds a row by its
// index. The fourth number is the first byte of the players and the fifth the size of one player:
// in version 9, player 2 starts at 35,001 + 1,000 = 36,001.
constexpr OldPoolFileRow kRows[] = {
    {2, 1001, 3000, 3501, 500, PairingsLayoutKind::Old, PlayerLayoutKind::V2To6},
    {3, 1001, 3000, 3501, 500, PairingsLayoutKind::Old, PlayerLayoutKind::V2To6},
    {4, 2001, 5001, 6001, 500, PairingsLayoutKind::Old, PlayerLayoutKind::V2To6},
    {5, 5001, 8001, 9001, 500, PairingsLayoutKind::Old, PlayerLayoutKind::V2To6},
    {6, 10001, 20001, 35001, 500, PairingsLayoutKind::Old, PlayerLayoutKind::V2To6},
    {7, 10001, 20001, 35001, 500, PairingsLayoutKind::Old, PlayerLayoutKind::V7To8},
    {8, 10001, 20001, 35001, 500, PairingsLayoutKind::Current, PlayerLayoutKind::V7To8},
    {9, 10001, 20001, 35001, 1000, PairingsLayoutKind::Current, PlayerLayoutKind::V9},
    {10, 20001, 30001, 45001, 3000, PairingsLayoutKind::Current, PlayerLayoutKind::V10To11},
    {11, 20001, 30001, 45001, 3000, PairingsLayoutKind::Current, PlayerLayoutKind::V10To11},
    {12, 20001, 30001, 45001, 3000, PairingsLayoutKind::Current, PlayerLayoutKind::Current},
    {13, 20001, 30001, 45001, 3000, PairingsLayoutKind::Current, PlayerLayoutKind::Current},
    {14, 20001, 30001, 45001, 3000, PairingsLayoutKind::Current, PlayerLayoutKind::Current},
    {15, 20001, 30001, 45001, 3000, PairingsLayoutKind::Current, PlayerLayoutKind::Current},
    {16, 20001, 30001, 45001, 3000, PairingsLayoutKind::Current, PlayerLayoutKind::Current},
    {17, 20001, 30001, 45001, 3000, PairingsLayoutKind::Current, PlayerLayoutKind::Current},
    {18, 20001, 30001, 45001, 3000, PairingsLayoutKind::Current, PlayerLayoutKind::Current},
};

// The position 0 is only a placeholder that Pack replaces.
Field Text(const char* name, int width) { return {name, 0, FieldKind::Text, width, 1, 0, {}}; }

// A current member as an old layout holds it: no new-pool default, its place set by Pack.
Field Plain(const Field& field) {
  Field f = field;
  f.Default = {};
  f.Byte = 0;
  return f;
}

// The members of a layout from first through last, in their order.
std::vector<Field> Run(const pool::RecordLayout& from, const char* first, const char* last) {
  // Both ends are included. Members are skipped until the first name is met and copied from there
  // on, so the current layout stays unchanged. A name that is missing, or a last that stands
  // before first, ends the program instead of giving a wrong layout.
  std::vector<Field> run;
  for (const Field& f : from.Fields()) {
    if (run.empty() && qstrcmp(f.Name, first) != 0) continue;
    run.push_back(Plain(f));
    if (qstrcmp(f.Name, last) == 0) return run;
  }
  qFatal("%s has no run %s .. %s", from.Name(), first, last);
}

// The reference points into the vector, so use it before anything is added or removed. An unknown
// name ends the program, so renaming a current member shows up as soon as the layouts are built.
Field& Member(std::vector<Field>& fields, const char* name) {
  for (Field& f : fields) {
    if (qstrcmp(f.Name, name) == 0) return f;
  }
  qFatal("no member %s", name);
}

// Unlike Member, this does nothing when the name is not there.
void Remove(std::vector<Field>& fields, const char* name) {
  std::erase_if(fields, [&](const Field& f) { return qstrcmp(f.Name, name) == 0; });
}

// A layout that owns its rows: the members packed one after the other from the first
// byte, then a filler of the given name up to the record's size.
class OwnedLayout {
 public:
  OwnedLayout(const char* name, int firstByte, int size, std::vector<Field> fields, const char* filler)
      : fields_(Pack(firstByte, size, std::move(fields), filler)), layout_(name, firstByte, size, fields_) {}
  const pool::RecordLayout& layout() const { return layout_; }

 private:
  // Each member starts where the one before it ends. In the oldest player layout PlayerID takes
  // bytes 1 to 30, PlayerInfo1 starts at 31, PlayerInfo2 at 46 and the first pick at 61.
  static std::vector<Field> Pack(int firstByte, int size, std::vector<Field> fields, const char* filler) {
    int byte = firstByte;
    for (Field& f : fields) {
      f.Byte = byte;
      byte += f.Size();
    }
    // The first byte plus the size is the position just past the record. Members that fill it
    // exactly get no filler, and members that run past it end the program.
    const int left = firstByte + size - byte;
    if (left < 0) qFatal("the members of a layout exceed its %d bytes", size);
    if (left > 0) {
      fields.push_back(Text(filler, left));
      fields.back().Byte = byte;
    }
    return fields;
  }

  // Must stay declared before layout_, which the constructor builds from it: members are
  // initialized in the order of declaration.
  std::vector<Field> fields_;
  pool::RecordLayout layout_;
};

// Old setup records are the beginning of the current one, cut off after the given member. A member
// inserted into the current layout ahead of that point would therefore shift the old layouts too.
std::vector<Field> SetupRun(const char* last) { return Run(pool::SetupLayout(), "Version_Type", last); }

// Versions 2 and 3 have one 2-character Future_Use2 where later versions have
// WebDeployPickStyle and a 1-character Future_Use2.
void OldFutureUse2(std::vector<Field>& fields) {
  Remove(fields, "WebDeployPickStyle");
  Member(fields, "Future_Use2").Length = 2;
}

// Versions 9 and 10 store an Integer length where ScheduleOnlyIfNewer stands.
void VariableText(std::vector<Field>& fields) {
  // The member keeps its place in the order; only its kind and length change, and packing moves
  // the members after it accordingly.
  Field& f = Member(fields, "ScheduleOnlyIfNewer");
  f.Kind = FieldKind::Integer;
  f.Length = 2;
}

// Valid for versions 2 to 17, one for each of the 16 names; version 2 takes the first. A further
// old version needs a name here as well as a row in kRows.
std::unique_ptr<OwnedLayout> MakeSetupLayout(int version) {
  static const char* const kNames[] = {
      "modSetupRecord20",   "modSetupRecord30",   "modSetupRecord40",   "modSetupRecord50",
      "modSetupRecord60",   "modSetupRecord70",   "modSetupRecord80",   "modSetupRecord90",
      "modSetupRecord2005", "modSetupRecord2006", "modSetupRecord2007", "modSetupRecord2008",
      "modSetupRecord2009", "modSetupRecord2010", "modSetupRecord2011", "modSetupRecord2012"};
  std::vector<Field> fields;
  // Stands for version 11 and later. It reaches up to byte 20,000, right before the pairings,
  // which start at 20,001 in those versions.
  int size = 20000;
  switch (version) {
    case 2:
      fields = SetupRun("Tourney_Name");
      OldFutureUse2(fields);
      // Four texts no later version reads, where version 3 has FutureUse5.
      fields.push_back(Text("OlderText1", 30));
      fields.push_back(Text("OlderText2", 20));
      fields.push_back(Text("OlderText3", 10));
      fields.push_back(Text("OlderText4", 10));
      size = 1000;
      break;
    case 3:
      fields = SetupRun("NetworkPending");
      OldFutureUse2(fields);
      size = 1000;
      break;
    case 4:
      fields = SetupRun("CompanyPromo");
      Member(fields, "Contact_EMail").Length = 30;
      size = 2000;
      break;
    case 5:
      fields = SetupRun("PlayerIDLAB"), size = 5000;
      break;
    case 6:
      fields = SetupRun("LoadRegion4"), size = 10000;
      break;
    case 7:
      fields = SetupRun("TieGameAction"), size = 10000;
      break;
    case 8:
      fields = SetupRun("ReportPackageDefaultDir"), size = 10000;
      break;
    case 9:
      fields = SetupRun("WebImagePath");
      VariableText(fields);
      // Two bytes less than the 10,000 that lie before the pairings of this version; version 10 is
      // likewise 19,998 instead of 20,000.
      size = 9998;
      break;
    case 10:
      fields = SetupRun("UnixOrDos");
      VariableText(fields);
      Member(fields, "CustomMenuLink").Length = 100;
      size = 19998;
      break;
    case 11:
      fields = SetupRun("WebDeployDeadlineORTimeZone");
      break;
    case 12:
      fields = SetupRun("EmailImageFormat");
      break;
    case 13:
    case 14:
      fields = SetupRun("AccountFlagReserved");
      break;
    default:
      fields = SetupRun("MassPlayerMissingEmails");
      break;
  }
  return std::make_unique<OwnedLayout>(kNames[version - 2], 1, size, std::move(fields), "SetupFiller");
}

bool IsCount(const char* name) {
  const QByteArray n(name);
  return n.endsWith("Wins") || n.endsWith("Losses") || n.endsWith("Ties");
}

std::unique_ptr<OwnedLayout> MakeOldPairingsLayout() {
  std::vector<Field> fields;
  // Takes the current pairings members up to, but not including, Spreads. The win, loss and tie
  // counts, known by the ending of their names, become texts of 2 characters, which also changes
  // where the members after them stand.
  for (const Field& f : pool::PairingsLayout().Fields()) {
    if (qstrcmp(f.Name, "Spreads") == 0) break;
    fields.push_back(Plain(f));
    if (IsCount(f.Name)) {
      fields.back().Kind = FieldKind::Text;
      fields.back().Length = 2;
    }
  }
  return std::make_unique<OwnedLayout>("modPairingsRecordOld", pool::PairingsLayout().FirstByte(), 10000,
                                       std::move(fields), "PairingsFiller");
}

// The record sizes here must agree with the player sizes in kRows: 500, 500, 1,000 and 3,000
// bytes. The current kind gives null, which PlayerLayoutOf turns into the pool's own layout.
std::unique_ptr<OwnedLayout> MakePlayerLayout(PlayerLayoutKind kind) {
  const pool::RecordLayout& current = pool::PlayerLayout();
  switch (kind) {
    case PlayerLayoutKind::V2To6: {
      std::vector<Field> fields = {Text("PlayerID", 30), Text("PlayerInfo1", 15), Text("PlayerInfo2", 15)};
      // Only these two runs of the current record are taken, and the order in which they are
      // appended is their order in the file, between PlayerInfo2 and PlayerInfo3.
      for (const auto& run :
           {Run(current, "Region1_Round1_Game1_Pick", "Championship_Pick"), Run(current, "Tie_Breaker", "Route")}) {
        fields.insert(fields.end(), run.begin(), run.end());
      }
      fields.push_back(Text("PlayerInfo3", 50));
      return std::make_unique<OwnedLayout>("modPlayerRecord60", 1, 500, std::move(fields), "PlayerFiller");
    }
    case PlayerLayoutKind::V7To8:
      return std::make_unique<OwnedLayout>("modPlayerRecord2003", 1, 500,
                                           Run(current, "PlayerID", "ConfidencePointAdjust"), "PlayerFiller");
    case PlayerLayoutKind::V9:
      return std::make_unique<OwnedLayout>("modPlayerRecord2004", 1, 1000, Run(current, "PlayerID", "SurvivorWinLoss"),
                                           "PlayerFiller");
    case PlayerLayoutKind::V10To11:
      return std::make_unique<OwnedLayout>("modPlayerRecord2005", 1, 3000, Run(current, "PlayerID", "SurvivorOutAt"),
                                           "PlayerFiller");
    case PlayerLayoutKind::Current:
      break;
  }
  return nullptr;
}

}  // namespace

// Gives null for a version outside the table, so the caller has to check before using the row.
// Version 9 leads to index 7, as the table starts with version 2.
const OldPoolFileRow* OldPoolFileLayout(int version) {
  if (version < kOldestVersion || version > kCurrentVersion) return nullptr;
  return &kRows[version - kOldestVersion];
}

const pool::RecordLayout& SetupLayoutOfVersion(int version) {
  // Each layout sits behind its own pointer, so its address does not change while the vector
  // grows.
  static const auto layouts = [] {
    std::vector<std::unique_ptr<OwnedLayout>> all;
    for (int v = kOldestVersion; v < kCurrentVersion; ++v) all.push_back(MakeSetupLayout(v));
    return all;
  }();
  // The current version and any unknown one get the current layout here, where OldPoolFileLayout
  // answers an unknown version with null. This call alone does not tell whether a version is
  // supported.
  if (version < kOldestVersion || version >= kCurrentVersion) return pool::SetupLayout();
  return layouts[static_cast<size_t>(version - kOldestVersion)]->layout();
}

const pool::RecordLayout& OldPairingsLayout() {
  static const auto layout = MakeOldPairingsLayout();
  return layout->layout();
}

const pool::RecordLayout& PlayerLayoutOf(PlayerLayoutKind kind) {
  static const auto layouts = [] {
    std::vector<std::unique_ptr<OwnedLayout>> all;
    for (PlayerLayoutKind k : kPlayerLayoutChain) all.push_back(MakePlayerLayout(k));
    return all;
  }();
  // The kind's numeric value is the index, while the vector is filled in the order of
  // kPlayerLayoutChain, so that chain has to list the kinds in the order of their values.
  const auto& owned = layouts[static_cast<size_t>(kind)];
  return owned ? owned->layout() : pool::PlayerLayout();
}

}  // namespace upgrade
