#pragma once
// Loading a pairings source (a bracket template or another pool file) into the open pool:
// the pairings pieces (seeds, long and short names, records, locations and dates, the
// play-in game, the region names) or the results and scores. Pool region r takes source
// region m_r of the region map; within a region the slots and games keep their order.
//
// A load is all or nothing: its copy steps write into a copy of the pool, taken over only
// when every step passed. A failing step shows its message and leaves the pool as it was,
// nothing remembered and PairingsLoadDone unchanged. The Load Pairings/Results window and
// the Verify Matchups window are views over these steps; a silent run needs neither.
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "core/status.h"
#include "pool/records.h"

namespace pool {
struct State;
}
namespace setup {
struct TemplateRecord;
}

namespace poolops {

// The source's two records, read whole through the record reader. A source too short for
// them leaves Read failed; every copy step then fails with its own message.
struct PairingsSourceRecords {
  pool::SetupRecord Setup;
  pool::PairingsRecord Pairings;
  core::Status Read;
  bool SetupRead = false;  // the setup record at least could be read
};
PairingsSourceRecords ReadPairingsSourceRecords(QIODevice& device);

// The pairings pieces, in the order a load copies them.
enum PairingsPiece : int {
  PIECE_SEEDS,
  PIECE_TEAMS,        // long names, the teams playing and (most templates) the bye advance
  PIECE_SHORT_NAMES,
  PIECE_RECORDS,
  PIECE_LOCATIONS,    // locations and dates, the final four's as they stand
  PIECE_PLAY_IN,      // the 64/65 game, its region following the map
  PIECE_REGIONS,      // region names (the matchups)
  kPairingsPieces
};

struct PairingsLoadRequest {
  bool Results = false;  // Load Results; else Load Pairings
  std::array<bool, kPairingsPieces> Pieces{};
  std::array<int, 4> Map{1, 2, 3, 4};  // source region (1..4) of pool region 1..4
};

// What the load window offers when it opens: the source's region names, which kinds and
// pieces can be chosen, and the choices the pool remembers.
struct PairingsLoadOffer {
  std::array<QString, 4> SourceRegions;  // 15 characters each, as stored
  bool PairingsEnabled = true;
  bool ResultsEnabled = true;
  bool RecordsAvailable = true;  // the source keeps team records
  bool PlayInOffered = false;    // the template has the play-in game
  PairingsLoadRequest Request;   // kind by the mode, ticks and map as remembered
};
// kind: the load's starter, "L" (a file the manager chose), "R" (Update) or "P" (the
// Pairings window's download).
PairingsLoadOffer OfferPairingsLoad(const pool::State& pool, const pool::SetupRecord& source, const QString& kind,
                                    const setup::TemplateRecord& tournament);

// The region word in lower case ("region" or "quadrant") of the open pool's template.
QString RegionWordLower();

// The map keeps the semifinal pairs (pool regions 1 and 2 meet, so do 3 and 4).
bool MapKeepsFinalFour(const std::array<int, 4>& map);

// One line of the Verify Matchups list: "(seed) " in five columns (blank for seed 0) and
// the name in twenty, pool side, "<--->", file side.
QString MatchupLine(int localSeed, const QString& localTeam, int fileSeed, const QString& fileTeam);
// The two heading lines that stand above the first mismatch.
QStringList MatchupHeading();
// Compares the pool's slots with the source's through the map: the list lines (headings
// included), none when every slot matches.
QStringList CompareSourceTeams(const pool::State& pool, const PairingsSourceRecords& source,
                               const std::array<int, 4>& map, const setup::TemplateRecord& tournament);

// A copy step of a load: it reads the source and writes the pool copy; its message names
// it when it fails.
struct PairingsCopyStep {
  QString Message;
  std::function<core::Status(const PairingsSourceRecords&, const std::array<int, 4>&, pool::State&)> Run;
};
// The seven pairings steps in piece order, then the results step (index kPairingsPieces).
std::vector<PairingsCopyStep> StandardCopySteps();

// What the load needs of its window.
struct PairingsLoadViews {
  // Shows the mismatch lines in the Verify Matchups window; true: load anyway. Empty: the
  // mismatches stop the load.
  std::function<bool(const QStringList& lines)> VerifyMatchups;
};

// Start Loading: the checks and questions, then the copy steps on a copy of the pool and,
// when all passed, the pool taken over with the choices remembered. True when it loaded;
// false leaves the pool untouched (the window stays open).
bool StartPairingsLoad(const PairingsLoadRequest& request, const PairingsSourceRecords& source,
                       const PairingsLoadViews& views,
                       const std::vector<PairingsCopyStep>& steps = StandardCopySteps());

// The load of a silent run over the open pairings source: the remembered choices, the
// automatic answers, no window. True when it loaded.
bool LoadPairingsWithoutWindow();

}  // namespace poolops
