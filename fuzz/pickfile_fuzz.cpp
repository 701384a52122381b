// A pick file, loaded as Load Remote Picks loads it and listed as the Network window lists
// it, into an empty pool whose bracket the first byte chooses (64 or 16 teams). A file that
// loads is changed in one byte only, its status at byte 56, now "C"; a refused file is left
// as it was; a listed row names the file it was read from.
#include "collect/network.h"
#include "collect/pickfiles.h"
#include "bracket/bracketsize.h"
#include "bracket/geometry.h"
#include "core/settings.h"
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "fuzz/repairs.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "poolops/incoming.h"

namespace {

void ShapePool(uint8_t shape) {
  pool::State& p = pool::state();
  p = pool::State{};
  const int size = (shape & 1) ? 16 : 64;
  p.Setup.SetNumberOfTeams(size);
  p.Setup.SetInt(u"NumberOfTeamsPlaying", size);
  p.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
  p.Setup.SetText(u"Contact_Name", QStringLiteral("Pat Admin"));
  for (int game = 1; game <= 63; ++game) p.Pairings.SetWinner(game, bracket::NotPlayedCode(game));
  if (size != 64) bracket::ApplyBracketSize(size, 64, -1, size, size, p);
  p.Setup.SetInt(u"NoDuplicateAction", 2);
  p.Setup.SetInt(u"DuplicateAction", 4);
  pool::EmptyPlayerTables(p);
  poolops::incoming() = poolops::Incoming{};
  core::AppSettings().SetValue(QStringLiteral("Remote Pick Already Processed Warn"),
                               QLatin1String(shape & 2 ? "Y" : "N"));
}

}  // namespace

const fuzzing::Reader kLoad("collect::LoadRemotePickFiles");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  collect::network() = collect::NetworkState{};  // what the listing told of lives with the program
  if (size < 1) return 0;
  ShapePool(data[0]);
  const QString folder = core::state().MyDocumentsFolder + QStringLiteral("/net/");
  const QString path = folder + QStringLiteral("PICK0001.BKP");
  const QByteArray input = fuzzing::Bytes(data + 1, size - 1);
  fuzzing::PutFile(path, input);

  const std::vector<collect::NetworkRow> rows = collect::ListNetworkPickFiles(folder, false);
  fuzzing::Expect(rows.size() <= 1, "one file gave more than one row");
  for (const collect::NetworkRow& row : rows) fuzzing::Expect(row.Path == path, "a row lost its file");

  kLoad.Reached();
  const int loaded = collect::LoadRemotePickFiles(QStringList{path});
  const QByteArray after = fuzzing::FileBytes(path);
  fuzzing::ExpectNothingToRepair();
  if (loaded == 0) {
    fuzzing::Expect(after == input, "a refused file was changed");
    fuzzing::Expect(pool::state().PlayerCount == 0, "a refused file added a player");
    return 0;
  }
  fuzzing::Expect(pool::state().PlayerCount == 1, "a loaded file did not add one player");
  fuzzing::Expect(after.size() == input.size() && after.at(55) == 'C', "the loaded file was not marked processed");
  QByteArray expected = input;
  expected[55] = 'C';
  fuzzing::Expect(after == expected, "the loaded file changed beyond its status");
  return 0;
}
