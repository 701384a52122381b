// A bracket template (or another pool file) read as the Load Pairings/Results command
// reads its source: opened and checked against the open pool, then loaded as pairings and
// as results through a map that turns the final four. A load takes every piece or leaves
// the pool as it was, and what it takes stays within the bracket's codes.
#include <QIODevice>
#include <array>

#include "bracket/geometry.h"
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "pool/state.h"
#include "poolops/pairingsload.h"
#include "poolops/pairingsources.h"
#include "setup/templates.h"

namespace {

constexpr std::array<int, 4> kMap{4, 3, 1, 2};

// An empty 64-team bracket pool: no teams, nothing played or picked, so no question stands
// between the source and the copy steps.
void EmptyBracketPool() {
  pool::State& p = pool::state();
  p = pool::State{};
  p.Setup.SetNumberOfTeams(64);
  p.Setup.SetInt(u"NumberOfTeamsPlaying", 64);
  p.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
  p.Setup.SetText(u"Use65Teams", QStringLiteral("0"));
  p.Setup.SetInt(u"TemplateType", 2);
  for (int game = 1; game <= pool::kGames; ++game) {
    p.Pairings.SetWinner(game, bracket::NotPlayedCode(game));
    p.Setup.SetDefaultPick(game, bracket::NotPlayedCode(game));
  }
  setup::templateRecord() = setup::TemplateRecord{};
  setup::templateRecord().HasPlayInGame = QStringLiteral("Y");
  poolops::pairingsSources() = poolops::PairingsSourceState{};
  poolops::pairingsSourceSteps() = poolops::PairingsSourceSteps{};
}

QByteArray Records() { return pool::state().Setup.Image() + pool::state().Pairings.Image(); }

void ExpectPairingsInRange() {
  const pool::State& p = pool::state();
  const int playing = p.Setup.NumberOfTeamsPlaying();
  fuzzing::Expect(playing >= 2 && playing <= 64, "a load took a number of teams playing outside the bracket");
  const QString region = p.Setup.Use65Teams();
  fuzzing::Expect(region.size() == 1 && region[0] >= u'0' && region[0] <= u'4', "a load took a play-in region other than 0..4");
  const int winner = p.Pairings.Team6465Winner();
  fuzzing::Expect(winner == 0 || winner == 64 || winner == 65, "a load took a play-in result that is no code");
  for (int slot = 1; slot <= pool::kSlots; ++slot) {
    fuzzing::Expect(p.Pairings.TeamSeed(slot) >= 0 && p.Pairings.TeamSeed(slot) <= 99, "a load took a seed outside 0..99");
  }
}

void ExpectResultsInRange() {
  const pool::PairingsRecord& q = pool::state().Pairings;
  for (int game = 1; game <= 60; ++game) {
    fuzzing::Expect(q.Winner(game) >= 0 && q.Winner(game) <= 17, "a load took a regional result that is no code");
  }
  for (int game = 61; game <= 63; ++game) {
    const int code = q.Winner(game);
    fuzzing::Expect((code >= 0 && code <= 3) || code == bracket::GAME_TIE, "a load took a final-four result that is no code");
  }
}

// One load; a refused or failed one must leave the records byte for byte.
bool Load(const poolops::PairingsLoadRequest& request, const poolops::PairingsSourceRecords& source) {
  const QByteArray before = Records();
  poolops::PairingsLoadViews views;
  views.VerifyMatchups = [](const QStringList&) { return true; };  // the manager loads anyway
  const bool loaded = poolops::StartPairingsLoad(request, source, views);
  if (!loaded) fuzzing::Expect(Records() == before, "a load that did not complete changed the pool");
  return loaded;
}

}  // namespace

const fuzzing::Reader kOpen("poolops::OpenPairingsSource");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  EmptyBracketPool();
  const QString path = core::state().MyDocumentsFolder + QStringLiteral("/source.bkb");
  fuzzing::PutFile(path, fuzzing::Bytes(data, size));
  poolops::pairingsSources().PairingsSourcePath = path;
  kOpen.Reached();
  poolops::OpenPairingsSource();
  if (core::state().StepFailed == QLatin1String("Y")) return 0;
  const poolops::PairingsSourceRecords source = poolops::ReadPairingsSourceRecords(*poolops::PairingsSourceFile());

  poolops::PairingsLoadRequest pairings;
  pairings.Pieces.fill(true);
  pairings.Map = kMap;
  if (Load(pairings, source)) ExpectPairingsInRange();

  // The teams and regions now match the source's through the same map, so the results
  // reach their copy.
  poolops::PairingsLoadRequest results;
  results.Results = true;
  results.Map = kMap;
  if (Load(results, source)) ExpectResultsInRange();
  poolops::ClosePairingsSourceFile();
  return 0;
}
