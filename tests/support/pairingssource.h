#pragma once
// A bracket template for the pairings loader, shaped as the standard pool but with every
// source region recognisable: region m is named North, South, East or West, its slot k
// (1..16) holds "R<m> Team <kk>" with the short name "<m><kk>", the record m-k-0, and the
// region's location and date read "Site <m>" and "March <m>"; no default pick is made.
// Written by the pool writer.
#include <QFile>
#include <QString>

#include "bracket/geometry.h"
#include "pool/poolfile.h"
#include "tests/support/standardpool.h"

namespace testsupport {

inline const char* const kSourceRegions[4] = {"North", "South", "East", "West"};

// The team at a region's position (0..15) wins each of its games from the first round to
// the regional final, as in results that hold together.
inline void WinRegion(pool::PairingsRecord& p, int region, int position) {
  for (int round = 1; round <= 4; ++round) p.SetWinner(bracket::GameNumber(round, region, position / (1 << round) + 1), position);
}

inline void ShapeSourceBracket(pool::SetupRecord& s, pool::PairingsRecord& p, int size = 64) {
  ShapeStandardPool(s, p, size, "B");
  for (int game = 1; game <= 63; ++game) s.SetDefaultPick(game, bracket::NotPlayedCode(game));
  s.SetText(u"Version_Number", QStringLiteral("18"));
  s.SetText(u"Use_Team_Records", QStringLiteral("Y"));
  s.SetText(u"Use65Teams", QStringLiteral("0"));
  s.SetText(u"F4_Location", QStringLiteral("Final City"));
  s.SetText(u"F4_Date", QStringLiteral("April 8"));
  for (int m = 1; m <= 4; ++m) {
    s.SetText(QStringLiteral("Region%1").arg(m), QLatin1String(kSourceRegions[m - 1]));
    s.SetText(QStringLiteral("Region%1_Location").arg(m), QStringLiteral("Site %1").arg(m));
    s.SetText(QStringLiteral("Region%1_Date").arg(m), QStringLiteral("March %1").arg(m));
    for (int k = 1; k <= 16; ++k) {
      const int slot = 16 * (m - 1) + k;
      p.SetSlotName(slot, QStringLiteral("R%1 Team %2").arg(m).arg(k, 2, 10, QLatin1Char('0')));
      p.SetShortName(slot, QStringLiteral("%1%2").arg(m).arg(k, 2, 10, QLatin1Char('0')));
      const QString stem = pool::SlotStem(slot);
      p.SetInt(stem + QStringLiteral("_Wins"), m);
      p.SetInt(stem + QStringLiteral("_Losses"), k);
      p.SetInt(stem + QStringLiteral("_Ties"), 0);
    }
  }
}

// Writes the records as a pool file without players; false when it cannot.
inline bool WriteSourceFile(const QString& path, const pool::SetupRecord& s, const pool::PairingsRecord& p) {
  pool::PoolImage image;
  image.Setup = s;
  image.Pairings = p;
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && pool::WritePoolImage(file, image).ok();
}

}  // namespace testsupport
