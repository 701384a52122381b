#pragma once
// Where the records of every older pool-file version lie and the layouts they were stored
// with. Each old layout is declared from the current field tables: a leading run of the
// current members with the few differences of its version, packed member after member.
#include <QtGlobal>

#include "pool/fieldtable.h"

namespace upgrade {

inline constexpr int kOldestVersion = 2;
inline constexpr int kCurrentVersion = 18;

enum class PairingsLayoutKind { Old, Current };
enum class PlayerLayoutKind { V2To6, V7To8, V9, V10To11, Current };

// One row of the old pool-file layout: record positions are file bytes counted from 1.
struct OldPoolFileRow {
  int Version;
  qint32 PairingsOffset;
  qint32 ReportOffset;
  qint32 FirstPlayerOffset;
  qint32 OldPlayerStride;
  PairingsLayoutKind Pairings;
  PlayerLayoutKind Player;
};

// The row of a version 2..18; nullptr for any other version.
const OldPoolFileRow* OldPoolFileLayout(int version);

// The setup layout of a version 2..18 (18 is the current SetupRecord). The layouts of
// versions 9 and 10 are those of an empty ScheduleOnlyIfNewer: that member is their
// Integer length L, and the L characters behind it are held apart (VariableTextVersion).
const pool::RecordLayout& SetupLayoutOfVersion(int version);
inline bool IsVariableTextVersion(int version) { return version == 9 || version == 10; }
// Offset of the variable text's length within a version 9 or 10 setup record.
inline constexpr int kVariableTextOffset = 7833;

// Versions 2 to 7: the counts are 2-character texts and the spreads are one filler.
const pool::RecordLayout& OldPairingsLayout();

const pool::RecordLayout& PlayerLayoutOf(PlayerLayoutKind kind);
// The player layouts in the order a player record is carried through them.
inline constexpr PlayerLayoutKind kPlayerLayoutChain[] = {PlayerLayoutKind::V2To6, PlayerLayoutKind::V7To8,
                                                          PlayerLayoutKind::V9, PlayerLayoutKind::V10To11,
                                                          PlayerLayoutKind::Current};

}  // namespace upgrade
