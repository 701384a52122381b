// The web entry file: analysed and, when its header passes, imported into an empty pool as
// the Load Web Picks window does. The first byte shapes the pool (bracket size, confidence
// points, the deadline check, the processed-marker question). Every entry the analysis
// counted is imported, rejected, skipped or passed over as already loaded, and a kept error
// file loads again as an entry file holding just the rejected and skipped entries.
#include <QFile>
#include <map>

#include "bracket/bracketsize.h"
#include "bracket/geometry.h"
#include "collect/webin.h"
#include "core/settings.h"
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "fuzz/repairs.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "poolops/incoming.h"

namespace {

// The empty pool of a shape: the same for every input of that shape, so made once and
// copied (the copy shares its records' bytes until they are written).
pool::State MakeShapedPool(uint8_t shape) {
  pool::State p;
  const int sizes[6] = {64, 32, 16, 8, 4, 2};
  const int size = sizes[(shape & 7) % 6];
  p.Setup.SetNumberOfTeams(size);
  p.Setup.SetInt(u"NumberOfTeamsPlaying", size);
  p.Setup.SetInt(u"TemplateType", 1);
  p.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
  const char* const regions[4] = {"East", "West", "South", "Midwest"};
  for (int r = 1; r <= 4; ++r) p.Setup.SetText(QStringLiteral("Region%1").arg(r), QString::fromLatin1(regions[r - 1]));
  for (int game = 1; game <= 63; ++game) p.Pairings.SetWinner(game, bracket::NotPlayedCode(game));
  if (size != 64) bracket::ApplyBracketSize(size, 64, -1, size, size, p);
  p.Setup.SetInt(u"NoDuplicateAction", 2);
  p.Setup.SetText(u"ConfidenceScoring", QLatin1String(shape & 8 ? "Y" : "N"));
  p.Setup.SetText(u"WebDeployDeadlineOnImport", QLatin1String(shape & 16 ? "Y" : "N"));
  p.Setup.SetText(u"WebDeployDeadlineDate", QStringLiteral("3/15/2013"));
  p.Setup.SetText(u"WebDeployDeadlineTime", QStringLiteral("12:00:00 PM"));
  p.Setup.SetText(u"WebInComments", QStringLiteral("N"));
  p.Setup.SetText(u"WebDeployViewListOnImport", QStringLiteral("N"));
  pool::EmptyPlayerTables(p);
  return p;
}

void ShapePool(uint8_t shape) {
  // Bits 0-2 choose the size (six of them), bits 3 and 4 the pool's two flags.
  static std::map<int, pool::State> shaped;
  const int key = shape & 0x1F;
  auto it = shaped.find(key);
  if (it == shaped.end()) it = shaped.emplace(key, MakeShapedPool(shape)).first;
  pool::state() = it->second;
  // A player met twice is updated, as the duplicate dialog's Update would, once it has asked
  // where the player on file stands in the file, as the dialog does.
  poolops::SetDuplicateDialog([](poolops::Incoming& in) {
    if (in.EntryPlace > 0 && in.PlaceOnFile) {
      const int place = in.PlaceOnFile(in.DuplicateRow);
      fuzzing::Expect(place >= 0 && place != in.EntryPlace, "the player on file stands at the entry's own place");
    }
    in.NewPlayerID = poolops::kAddOrUpdate;
  });
  core::AppSettings().SetValue(QStringLiteral("Web Pick Already Processed Warn"),
                               QLatin1String(shape & 32 ? "Y" : "N"));
  core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("N"));
}

bool Analyzed(collect::WebInSession& session, const QString& path) {
  poolops::incoming() = poolops::Incoming{};
  poolops::incoming().ImportFilePath = path;
  poolops::incoming().PickSourceMode = QStringLiteral("W");
  session.Load();
  return session.Analyze();
}

}  // namespace

const fuzzing::Reader kAnalyze("collect::WebInSession::Analyze");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  if (size < 1) return 0;
  ShapePool(data[0]);
  const QString path = core::state().MyDocumentsFolder + QStringLiteral("/input.bkw");
  fuzzing::PutFile(path, fuzzing::Bytes(data + 1, size - 1));

  collect::WebInSession session;
  kAnalyze.Reached();
  if (!Analyzed(session, path)) return 0;
  session.StartImport();
  fuzzing::Expect(session.GoodEntryCount + session.BadEntryCount + session.SkippedCount + session.AlreadyLoadedCount ==
                      session.EntryCount,
                  "an entry the analysis counted was neither imported, rejected, skipped nor already loaded");
  fuzzing::Expect(pool::state().PlayerCount <= session.GoodEntryCount, "more players than imported entries");
  fuzzing::ExpectNothingToRepair();
  const QString errors = session.ErrorFilePath();
  const int rejected = session.BadEntryCount + session.SkippedCount;
  fuzzing::Expect(QFile::exists(errors) == (rejected > 0), "the error file was kept without errors");
  if (rejected == 0) return 0;

  collect::WebInSession again;
  fuzzing::Expect(Analyzed(again, errors), "the error file does not load as an entry file");
  fuzzing::Expect(again.EntryCount == rejected, "the error file does not hold just the rejected and skipped entries");
  return 0;
}
