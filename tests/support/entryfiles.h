#pragma once
// Web entry files and receipts for tests, written by the format's own keys: a pool's header
// block, entries whose picks follow the upper team through the bracket, and the file in
// either carrier with a choice of line ends.
#include <QString>
#include <QStringList>

#include "bracket/geometry.h"
#include "core/codec.h"
#include "pool/state.h"
#include "tests/support/support.h"
#include "web/scripts/entryfile.h"

namespace testsupport {

// The header block a pick script of this pool writes.
inline webscripts::EntryHeader EntryHeaderOf(const pool::State& p) {
  webscripts::EntryHeader h;
  h.PoolSize = QString::number(p.Setup.NumberOfTeams());
  h.PoolType = QString::number(p.Setup.Int(u"TemplateType"));
  h.TeamSize = QString::number(p.Setup.NumberOfTeamsPlaying());
  for (int r = 0; r < 4; ++r) h.Quadrant[r] = p.Setup.Text(QStringLiteral("Region%1").arg(r + 1)).trimmed();
  h.IncludeTies = QStringLiteral("Y");
  h.PlayerIdLabel = QStringLiteral("Name");
  for (int n = 0; n < 5; ++n) {
    h.InfoLabel[n] = QStringLiteral("Info %1").arg(n + 1);
    h.InfoIncluded[n] = QStringLiteral("N");
    h.InfoRequired[n] = QStringLiteral("N");
  }
  return h;
}

// The header block as an e-mail carries it: one key a line, the three sizes after the
// player-information labels, through "SECTION=DATA".
inline QStringList MailedHeaderLines(const webscripts::EntryHeader& h) {
  QStringList lines = {webscripts::kSectionHeader, "TITLE=" + h.Title, "VERSION=" + h.Version};
  for (int q = 0; q < 4; ++q) lines << QStringLiteral("QUADRANT%1=").arg(q + 1) + h.Quadrant[q];
  lines << "INCLUDETIES=" + h.IncludeTies << "PLAYERIDLAB=" + h.PlayerIdLabel;
  for (int n = 0; n < 5; ++n) {
    lines << QStringLiteral("PLAYERINFO%1LAB=").arg(n + 1) + h.InfoLabel[n]
          << QStringLiteral("PLAYERINFO%1INC=").arg(n + 1) + h.InfoIncluded[n]
          << QStringLiteral("PLAYERINFO%1REQ=").arg(n + 1) + h.InfoRequired[n];
  }
  lines << "POOLSIZE=" + h.PoolSize << "POOLTYPE=" + h.PoolType << "TEAMSIZE=" + h.TeamSize << webscripts::kSectionData;
  return lines;
}

// The team number that wins a game when the upper team wins every game the pool plays;
// the games of a smaller bracket's byes are the pool's results.
inline int UpperTeamOf(const pool::State& p, int game) {
  if (game < bracket::FirstGameOfSize(p.Setup.NumberOfTeams())) {
    const int code = p.Pairings.Winner(game);
    if (game <= 60) return webscripts::TeamNumber(bracket::GameRegion(game), code);
    const auto [upper, lower] = bracket::FeedingGames(game);
    return UpperTeamOf(p, code == 0 ? upper : lower);
  }
  if (game <= 32) return 2 * game - 2;
  return UpperTeamOf(p, bracket::FeedingGames(game).first);
}

// An entry whose every pick is the upper team, submitted on 7 March 2013 at 9:05:07.
inline webscripts::Entry UpperTeamEntry(const pool::State& p, const QString& id) {
  webscripts::Entry e;
  e.PlayerId = id;
  e.Info = {QString(), QString(), QString(), QStringLiteral("N"), QStringLiteral("N")};
  const int size = p.Setup.NumberOfTeams();
  for (int m = 1; m < size; ++m) e.Games.push_back(QString::number(UpperTeamOf(p, webscripts::GameOfKey(m, size))));
  e.TieBreaker = QStringLiteral("140");
  e.Submitted = QStringLiteral("3/7/2013 9:05:07");
  e.Timestamp = QStringLiteral("3/7/2013 9:05:07 AM");
  return e;
}

// The lines of a receipt page around one entry line.
inline QStringList ReceiptLines(const webscripts::EntryHeader& h, const QString& entryLine) {
  QStringList lines = {webscripts::kReceiptFirstLine, webscripts::kReceiptDataStart};
  lines << webscripts::HeaderLines(h) << entryLine << webscripts::kReceiptDataEnd << QStringLiteral(" <head>")
        << QStringLiteral("<title>Your Picks</title>") << QStringLiteral("</head>")
        << QStringLiteral("<body>VERSION=1999 PLAYERID=Nobody</body>") << QStringLiteral("</HTML>");
  return lines;
}

// Writes the lines with the line end after each (none after the last without finalBreak).
inline void WriteEntryLines(const QString& path, const QStringList& lines, const QByteArray& lineEnd = "\r\n",
                            bool finalBreak = true) {
  QByteArray bytes;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    bytes += core::ToAnsi(lines[i]);
    if (finalBreak || i + 1 < lines.size()) bytes += lineEnd;
  }
  WriteBytes(path, bytes);
}

// A ".bkw" file: the header block, then the entry lines.
inline QStringList EntryFileLines(const webscripts::EntryHeader& h, const QStringList& entryLines) {
  return webscripts::HeaderLines(h) + entryLines;
}

}  // namespace testsupport
