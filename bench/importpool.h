#pragma once
// The pool the import benchmarks load into.
#include <QString>

#include "bracket/geometry.h"
#include "pool/playertable.h"
#include "pool/state.h"

namespace bench {

// An empty 64-team bracket pool with nothing played, which an import fills without questions
// about comments, the entry list or the deadline.
inline void ShapeEmptyImportPool(pool::State& p) {
  p = pool::State{};
  p.Setup.SetNumberOfTeams(64);
  p.Setup.SetInt(u"NumberOfTeamsPlaying", 64);
  p.Setup.SetInt(u"TemplateType", 1);
  p.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
  const char* const regions[4] = {"East", "West", "South", "Midwest"};
  for (int r = 1; r <= 4; ++r) p.Setup.SetText(QStringLiteral("Region%1").arg(r), QString::fromLatin1(regions[r - 1]));
  p.Setup.SetInt(u"NoDuplicateAction", 2);
  for (const char16_t* off : {u"WebInComments", u"WebDeployViewListOnImport", u"WebDeployDeadlineOnImport"}) {
    p.Setup.SetText(off, QStringLiteral("N"));
  }
  for (int game = 1; game <= 63; ++game) p.Pairings.SetWinner(game, bracket::NotPlayedCode(game));
  pool::EmptyPlayerTables(p);
}

}  // namespace bench
