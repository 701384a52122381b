#pragma once
// The pick file: one player's entry carried from the players' program to the pool manager.
// Exactly 3,200 bytes: the 200-byte header below at byte 1, then one player record at byte
// 201. The players' program writes it with the status "I" (pending); the pool manager
// writes the header back with "C" once it has loaded the player.
#include <QByteArray>
#include <QString>

#include "pool/record.h"
#include "pool/records.h"

namespace pool {

inline constexpr qint64 kPickFileSize = 3200;
inline constexpr qint64 kPickHeaderSize = 200;
// Device offset of the player record.
inline constexpr qint64 kPickRecordPosition = kPickHeaderSize;

inline const QString kPickStatusPending = QStringLiteral("I");
inline const QString kPickStatusComplete = QStringLiteral("C");

// PlayerID (1-50), Integrity_Stamp (51), Version_Number (53-55), PickStatus (56), PickDate
// (57-66, "MM-DD-YYYY"), PickTime (67-74, "HH:MM:SS"), Contact_Name (75-104), NumberOfTeams
// (105), NumberOfTeamsPlaying (107), PickHeaderFiller (109-200, zero bytes).
const RecordLayout& PickHeaderLayout();

class PickFileHeader : public Record {
 public:
  PickFileHeader() : Record(PickHeaderLayout()) {}
  // Blank texts, zero numbers and a filler of zero bytes.
  void Clear();
};

// The whole file: the header's 200 bytes followed by the record's 3,000.
QByteArray PickFileImage(const PickFileHeader& header, const PlayerRecord& player);

}  // namespace pool
