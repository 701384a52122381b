#include "web/scripts/entryfile.h"

#include <QLocale>

#include "core/codec.h"

namespace webscripts {

QString QuadrantKey(int region) { return QStringLiteral("QUADRANT%1").arg(region); }
QString InfoLabelKey(int n) { return QStringLiteral("PLAYERINFO%1LAB").arg(n); }
QString InfoIncludedKey(int n) { return QStringLiteral("PLAYERINFO%1INC").arg(n); }
QString InfoRequiredKey(int n) { return QStringLiteral("PLAYERINFO%1REQ").arg(n); }
QString InfoKey(int n) { return QStringLiteral("PLAYERINFO%1").arg(n); }
QString GameKey(int m) { return QStringLiteral("G%1").arg(m); }
QString ConfidenceKey(int n) { return QStringLiteral("C%1").arg(n); }

int GameOfKey(int m, int poolSize) { return 64 - poolSize + m; }
int KeyOfGame(int game, int poolSize) { return game - (64 - poolSize); }

QStringList HeaderKeys() {
  QStringList keys = {kTitle, kVersion, kPoolSize, kPoolType, kTeamSize};
  for (int r = 1; r <= 4; ++r) keys << QuadrantKey(r);
  keys << kIncludeTies << kPlayerIdLabel;
  for (int n = 1; n <= 5; ++n) keys << InfoLabelKey(n) << InfoIncludedKey(n) << InfoRequiredKey(n);
  return keys;
}

QStringList HeaderLines(const EntryHeader& h) {
  QStringList values = {h.Title, h.Version, h.PoolSize, h.PoolType, h.TeamSize};
  for (const QString& q : h.Quadrant) values << q;
  values << h.IncludeTies << h.PlayerIdLabel;
  for (int n = 0; n < 5; ++n) values << h.InfoLabel[n] << h.InfoIncluded[n] << h.InfoRequired[n];
  const QStringList keys = HeaderKeys();
  QStringList lines = {kSectionHeader};
  for (qsizetype i = 0; i < keys.size(); ++i) lines << keys[i] + QLatin1Char('=') + values[i];
  lines << kSectionData;
  return lines;
}

QStringList EntryKeys(int poolSize, bool confidence) {
  QStringList keys = {kPlayerId};
  for (int n = 1; n <= 5; ++n) keys << InfoKey(n);
  for (int m = 1; m < poolSize; ++m) keys << GameKey(m);
  keys << kTieBreaker;
  if (confidence) {
    for (int n = 1; n <= kConfidenceFields; ++n) keys << ConfidenceKey(n);
  }
  keys << kPlayerComment << kSubmitted << kTimestamp;
  return keys;
}

QString EntryLine(const Entry& e) {
  QStringList values = {e.PlayerId};
  for (const QString& info : e.Info) values << info;
  for (const QString& g : e.Games) values << g;
  values << e.TieBreaker;
  if (e.Confidence) {
    for (const QString& c : *e.Confidence) values << c;
  }
  values << e.Comment << e.Submitted << e.Timestamp;
  const QStringList keys = EntryKeys(static_cast<int>(e.Games.size()) + 1, e.Confidence.has_value());
  QStringList fields;
  for (qsizetype i = 0; i < keys.size(); ++i) fields << keys[i] + QLatin1Char('=') + values[i];
  return fields.join(QLatin1Char(','));
}

QString SubmittedText(const QDateTime& when) {
  return QLocale::c().toString(when, QStringLiteral("M/d/yyyy H:mm:ss"));
}

QByteArray FileBytes(const QStringList& lines) {
  QByteArray bytes;
  for (const QString& line : lines) bytes += core::ToAnsi(line) + "\r\n";
  return bytes;
}

}  // namespace webscripts
