// Entry text pasted from an e-mail: rebuilt from its keys, written as "email.dat" and read by
// the Load Web/Text Picks steps into an empty pool whose bracket the first byte chooses, its
// regions named as the seeds' headers name theirs. The rebuilt text and the entries set aside
// hold no line break inside a line, and every entry of the text (each "PLAYERID=" after its
// first "SECTION=HEADER", counted in the text itself) is imported, rejected, skipped, passed
// over as already loaded or set aside, whenever the header passed.
#include "bracket/bracketsize.h"
#include "bracket/geometry.h"
#include "collect/emailtext.h"
#include "collect/webin.h"
#include "core/codec.h"
#include "core/settings.h"
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "fuzz/repairs.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "poolops/incoming.h"

const fuzzing::Reader kPaste("collect::PasteEntryText");
const fuzzing::Reader kImport("collect::WebInSession::StartImport of a pasted text whose header passed");

namespace {

// The entries of the pasted text as its sender wrote them: one for each "PLAYERID=" from the
// first "SECTION=HEADER" on, wherever the mail program broke the lines.
int EntriesSent(const QString& trimmed, qsizetype at) {
  QString text = trimmed.mid(at);
  text.remove(QLatin1Char('\r'));
  text.remove(QLatin1Char('\n'));
  return static_cast<int>(text.count(QLatin1String("PLAYERID=")));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  if (size < 1) return 0;
  pool::State& p = pool::state();
  p = pool::State{};
  const int sizes[4] = {64, 16, 4, 2};
  const int teams = sizes[data[0] & 3];
  p.Setup.SetNumberOfTeams(teams);
  p.Setup.SetInt(u"NumberOfTeamsPlaying", teams);
  p.Setup.SetInt(u"TemplateType", 1);
  p.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
  const char* const regions[] = {"East", "West", "South", "Midwest"};
  for (int r = 1; r <= 4; ++r) p.Setup.SetText(QStringLiteral("Region%1").arg(r), QLatin1String(regions[r - 1]));
  for (int game = 1; game <= 63; ++game) p.Pairings.SetWinner(game, bracket::NotPlayedCode(game));
  if (teams != 64) bracket::ApplyBracketSize(teams, 64, -1, teams, teams, p);
  p.Setup.SetInt(u"NoDuplicateAction", 2);
  p.Setup.SetText(u"WebInComments", QStringLiteral("N"));
  p.Setup.SetText(u"WebDeployViewListOnImport", QStringLiteral("N"));
  p.Setup.SetText(u"WebDeployDeadlineOnImport", QStringLiteral("N"));
  pool::EmptyPlayerTables(p);
  core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("N"));
  poolops::incoming() = poolops::Incoming{};
  poolops::incoming().PickSourceMode = QStringLiteral("E");

  const QString text = core::FromAnsi(fuzzing::Bytes(data + 1, size - 1));
  const QString trimmed = text.trimmed();
  const qsizetype at = trimmed.indexOf(QLatin1String("SECTION=HEADER"));
  if (at >= 0) {
    const collect::PastedEntries rebuilt = collect::ReadPastedEntries(text, at, teams);
    QStringList lines = rebuilt.Text.split(QStringLiteral("\r\n"));
    for (const collect::PastedEntries::Aside& aside : rebuilt.SetAside) {
      fuzzing::Expect(!aside.Lines.isEmpty() && aside.Lines.last().startsWith(QLatin1String("PLAYERID=")),
                      "an entry set aside is not an entry line");
      lines += aside.Lines;
    }
    for (const QString& line : lines) {
      fuzzing::Expect(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')),
                      "a line break was left inside a rebuilt line");
    }
  }
  collect::entrySourceHooks().PasteEntryText = [&text](collect::WebInSession& s) { collect::PasteEntryText(s, text); };
  collect::WebInSession session;
  kPaste.Reached();
  session.Load();
  const bool analyzed = session.Analyze();
  fuzzing::Expect(!analyzed || at >= 0, "a text without SECTION=HEADER was analysed");
  if (analyzed) {
    kImport.Reached();
    session.StartImport();
    const int done = session.GoodEntryCount + session.BadEntryCount + session.SkippedCount + session.AlreadyLoadedCount +
                     static_cast<int>(session.SetAside.size());
    fuzzing::Expect(done == session.EntryCount,
                    "an entry the analysis counted was neither imported, rejected, skipped, passed over nor set aside");
    fuzzing::Expect(session.StoppedAtLimit || done == EntriesSent(trimmed, at),
                    "an entry of the text was neither imported, rejected, skipped, passed over nor set aside");
    fuzzing::ExpectNothingToRepair();
  }
  collect::entrySourceHooks() = {};
  return 0;
}
