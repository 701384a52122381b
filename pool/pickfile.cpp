/*
 * Describes the header of a pick file as a field table and joins it with a player record into the
 * file's bytes.
 */
#include "pool/pickfile.h"

namespace pool {
namespace {

using namespace fields;

// The last field ends at byte 109 + 92 - 1 = 200, the header's size.
constexpr Field kPickHeaderFields[] = {
    Txt("PlayerID", 1, 50),
    Int("Integrity_Stamp", 51),
    Txt("Version_Number", 53, 3),
    Txt("PickStatus", 56, 1),
    Txt("PickDate", 57, 10),
    Txt("PickTime", 67, 8),
    Txt("Contact_Name", 75, 30),
    Int("NumberOfTeams", 105),
    Int("NumberOfTeamsPlaying", 107),
    Txt("PickHeaderFiller", 109, 92),
};

}  // namespace

const RecordLayout& PickHeaderLayout() {
  static const RecordLayout layout("PickFileHeader", 1, static_cast<int>(kPickHeaderSize), kPickHeaderFields);
  return layout;
}

void PickFileHeader::Clear() {
  Record::Clear();
  // The filler is declared as text, which clearing fills with blanks, so its zero bytes are
  // written raw afterwards.
  static const Field& filler = PickHeaderLayout().Get("PickHeaderFiller");
  const QByteArray zeros(filler.Length, '\0');
  SetStoredOf(filler, zeros.constData(), 1);
}

QByteArray PickFileImage(const PickFileHeader& header, const PlayerRecord& player) {
  return header.Image() + player.Image();
}

}  // namespace pool
