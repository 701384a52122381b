/*
 * Checks the name stems that stand for games 1 to 63 and slots 1 to 64, at the edges of rounds and
 * regions, and the empty stem just outside each range.
 */
#include <gtest/gtest.h>

#include "pool/stems.h"
#include "tests/support/support.h"

namespace {

TEST(Stems, GamesAndSlotsHaveTheirNames) {
  const struct {
    int game;
    const char* stem;
  } kGames[] = {
      {1, "Region1_Round1_Game1"}, {8, "Region1_Round1_Game8"},  {9, "Region2_Round1_Game1"},
      {32, "Region4_Round1_Game8"}, {33, "Region1_Round2_Game1"}, {48, "Region4_Round2_Game4"},
      {49, "Region1_Round3_Game1"}, {56, "Region4_Round3_Game2"}, {57, "Region1_Round4_Game1"},
      {60, "Region4_Round4_Game1"}, {61, "Final4_Game1"},         {62, "Final4_Game2"},
      {63, "Championship"},         {0, ""},                      {64, ""},
  };
  for (const auto& c : kGames) {
    SCOPED_TRACE(c.game);
    EXPECT_EQ(pool::GameStem(c.game), QLatin1String(c.stem));
  }
  // Each region has 16 slots, two to a game. Slot 38 has 37 before it: two full regions and 5
  // more, so it is in region 3, game 3, as the second team.
  const struct {
    int slot;
    const char* stem;
  } kSlots[] = {
      {1, "Region1_Round1_Game1_Team1"}, {2, "Region1_Round1_Game1_Team2"},
      {16, "Region1_Round1_Game8_Team2"}, {17, "Region2_Round1_Game1_Team1"},
      {38, "Region3_Round1_Game3_Team2"}, {64, "Region4_Round1_Game8_Team2"},
      {0, ""},                            {65, ""},
  };
  for (const auto& c : kSlots) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(pool::SlotStem(c.slot), QLatin1String(c.stem));
  }
}

}  // namespace
