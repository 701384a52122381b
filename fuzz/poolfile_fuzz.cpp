// The pool file: the three records and every player record, opened as the manager opens
// a pool, saved, and opened again. The second open must find what the first one did, and
// saving again must give the same bytes.
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "fuzz/poolinput.h"
#include "pool/bounds.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"

namespace {

bool Open(const QString& path) {
  fuzzing::ResetPool();
  core::state().StepFailed = QStringLiteral("N");
  poolops::OpenPool(path);
  return core::state().StepFailed != QLatin1String("Y");
}

bool SaveAs(const QString& path) {
  pool::state().PoolFilePath = path;
  poolops::SavePool(QStringLiteral("TEMP"));
  return core::state().StepFailed != QLatin1String("Y");
}

struct Reading {
  QByteArray Setup, Pairings, Report;
  int Players = 0;
};

Reading Take(const pool::State& p) { return {p.Setup.Image(), p.Pairings.Image(), p.Report.Image(), p.PlayerCount}; }

}  // namespace

const fuzzing::Reader kOpen("poolops::OpenPool");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (fuzzing::TooManyPlayers(size)) return 0;
  const fuzzing::Input scope(fuzzing::ResetPool);
  const QString folder = core::state().MyDocumentsFolder;
  const QString input = folder + QStringLiteral("/input.bk");
  const QString first = folder + QStringLiteral("/first.bk");
  const QString second = folder + QStringLiteral("/second.bk");
  fuzzing::PutFile(input, fuzzing::Bytes(data, size));
  kOpen.Reached();
  if (!Open(input)) return 0;
  fuzzing::Expect(pool::CheckPoolSizes(pool::state().Setup).ok(), "a pool with team counts no pool can have was opened");
  Reading read = Take(pool::state());
  // Every save marks the setup record as this system's (version type "F"): the one value a
  // save may change of what was read.
  auto marked = pool::state().Setup;
  marked.SetText(u"Version_Type", QStringLiteral("F"));
  read.Setup = marked.Image();
  fuzzing::Expect(SaveAs(first), "a pool that was read could not be saved");
  fuzzing::Expect(Open(first), "a saved pool could not be opened");
  const Reading again = Take(pool::state());
  fuzzing::Expect(again.Setup == read.Setup, "the setup record changed on its way through a save");
  fuzzing::Expect(again.Pairings == read.Pairings, "the pairings record changed on its way through a save");
  fuzzing::Expect(again.Report == read.Report, "the report record changed on its way through a save");
  fuzzing::Expect(again.Players == read.Players, "players were lost on their way through a save");
  fuzzing::Expect(SaveAs(second), "a reopened pool could not be saved");
  fuzzing::Expect(fuzzing::FileBytes(first) == fuzzing::FileBytes(second), "saving a reopened pool changed its bytes");
  return 0;
}
