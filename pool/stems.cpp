/*
 * Turns a game number (1..63) or a slot number (1..64) into its member-name stem by integer
 * division. Game stems come from a table filled at the first call; slot stems are built on each
 * call.
 */
#include "pool/stems.h"

#include <array>

namespace pool {

namespace {

QString MakeGameStem(int game) {
  if (game == 61) return QStringLiteral("Final4_Game1");
  if (game == 62) return QStringLiteral("Final4_Game2");
  if (game == 63) return QStringLiteral("Championship");
  // Rounds 1..4: games per region, and games before the round.
  static constexpr struct { int last, perRegion, before; } kRounds[] = {
      {32, 8, 0}, {48, 4, 32}, {56, 2, 48}, {60, 1, 56}};
  for (int k = 0; k < 4; ++k) {
    if (game >= 1 && game <= kRounds[k].last) {
      // Game 35 falls in round 2: i = 35 - 32 - 1 = 2, so region 2 / 4 + 1 = 1 and game 3, giving
      // Region1_Round2_Game3.
      const int i = game - kRounds[k].before - 1;
      return QStringLiteral("Region%1_Round%2_Game%3")
          .arg(i / kRounds[k].perRegion + 1)
          .arg(k + 1)
          .arg(i % kRounds[k].perRegion + 1);
    }
  }
  return {};
}

}  // namespace

// Made once: member names are built from the stems by the thousand.
QString GameStem(int game) {
  static const std::array<QString, 64> kStems = [] {
    std::array<QString, 64> stems;
    for (int g = 1; g <= 63; ++g) stems[static_cast<size_t>(g)] = MakeGameStem(g);
    return stems;
  }();
  return game >= 1 && game <= 63 ? kStems[static_cast<size_t>(game)] : QString();
}

QString SlotStem(int slot) {
  if (slot < 1 || slot > kSlots) return {};
  const int i = slot - 1;
  // Slot 20 gives i = 19: region 2, game 19 % 16 / 2 + 1 = 2, team 2.
  return QStringLiteral("Region%1_Round1_Game%2_Team%3").arg(i / 16 + 1).arg(i % 16 / 2 + 1).arg(i % 2 + 1);
}

}  // namespace pool
