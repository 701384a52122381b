// Another pool file to import from: its header checked, its players listed and every
// listed player imported into an empty 64- or 16-team pool (the first byte chooses, and one
// of the eight accepted pairings). A refused file lists nobody; an import adds at most the
// players listed and counts each as imported or an error.
#include <QFile>

#include "bracket/bracketsize.h"
#include "bracket/geometry.h"
#include "collect/poolimport.h"
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "fuzz/repairs.h"
#include "fuzz/poolinput.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "poolops/incoming.h"

const fuzzing::Reader kImport("collect::StartPoolImport");

// The first byte holds three choices: bit 0 the pool size, bits 1 to 3 the pairing, bit 4 player
// info only. For 0x15 that is 16 teams, pairing 2 ({1, 2, 4, 3}) and info only.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The import works through these program-wide states, so all three are put back, or one input's
  // list and flags would reach the next.
  const fuzzing::Input scope([] {
    fuzzing::ResetPool();
    poolops::incoming() = poolops::Incoming{};
    collect::poolImport() = collect::PoolImportState{};
  });
  pool::State& p = pool::state();
  const int teams = (data[0] & 1) ? 16 : 64;
  p.Setup.SetNumberOfTeams(teams);
  p.Setup.SetInt(u"NumberOfTeamsPlaying", teams);
  p.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
  for (int game = 1; game <= 63; ++game) p.Pairings.SetWinner(game, bracket::NotPlayedCode(game));
  // A 64-team pool already has the full bracket and needs no cut.
  if (teams != 64) bracket::ApplyBracketSize(teams, 64, -1, teams, teams, p);
  p.Setup.SetInt(u"NoDuplicateAction", 2);
  p.Setup.SetInt(u"DuplicateAction", 4);
  pool::EmptyPlayerTables(p);
  const QString path = core::state().MyDocumentsFolder + QStringLiteral("/other.bk");
  fuzzing::PutFile(path, fuzzing::Bytes(data + 1, size - 1));
  poolops::incoming().ImportFilePath = path;

  kImport.Reached();
  // Takes no arguments and returns nothing: the path comes from incoming(), a refusal shows in
  // StepFailed, and the listed players are in ImportCount and ImportPlayerPositions.
  collect::StartPoolImport();
  if (core::state().StepFailed == QLatin1String("Y")) return 0;
  const poolops::Incoming& in = poolops::incoming();
  std::vector<qint32> positions;
  // The listed positions count from 1, while the vector handed to the run starts at 0.
  for (int i = 1; i <= in.ImportCount; ++i) positions.push_back(in.ImportPlayerPositions[static_cast<size_t>(i)]);
  // Regions 1 and 2 stay together in one half and 3 and 4 in the other; swapping within each half
  // and swapping the halves gives 2 * 2 * 2 = 8 orders.
  static constexpr std::array<std::array<int, 4>, 8> kPairings = {{{1, 2, 3, 4}, {2, 1, 3, 4}, {1, 2, 4, 3},
                                                                   {2, 1, 4, 3}, {3, 4, 1, 2}, {4, 3, 1, 2},
                                                                   {3, 4, 2, 1}, {4, 3, 2, 1}}};
  const auto& pairing = kPairings[(data[0] >> 1) & 7];
  fuzzing::Expect(collect::PairingRefusal(pairing).isEmpty(), "an accepted pairing was refused");
  // The input can turn info only on, but not off once the state's own flag asks for it.
  const bool infoOnly = collect::poolImport().ImportPlayerInfoOnly || (data[0] & 16);
  const collect::ImportRun run = collect::RunPoolImport(positions, pairing, infoOnly);
  // The pool started empty, so its count is what this run added.
  fuzzing::Expect(pool::state().PlayerCount <= in.ImportCount, "more players than the file listed");
  fuzzing::Expect(run.Imported <= run.Selected, "more imported than selected");
  fuzzing::ExpectNothingToRepair();
  for (int row = 1; row <= pool::state().PlayerCount; ++row) {
    for (int game = 61; game <= 63; ++game) {
      const int pick = pool::state().Players.PlayersPicks(row, game);
      // Picks are held to 0, 1 or 2 only when they were imported; an info-only run passes whatever
      // the cells hold.
      fuzzing::Expect(infoOnly || (pick >= 0 && pick <= 2), "a final-four pick is no side");
    }
  }
  return 0;
}
