// Entry text from an e-mail, rebuilt from its keys and written as the entry file to load.
#include "collect/emailtext.h"

#include <QFile>
#include <QStringList>

#include "collect/webin.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/text.h"
#include "pool/state.h"
#include "poolops/incoming.h"
#include "web/scripts/entryfile.h"

namespace collect {

namespace {

using core::kCrLf;
const QString kHowTo = QStringLiteral(
    "Before you can load remote picks from an e-mail you must first copy the text in the e-mail message to the "
    "clipboard.  The e-mail message should contain instructions on how to do this.");

// The keys in the order the walk expects them; "SECTION=" is where the separator turns
// from a line break into ",".
QStringList KeyOrder(int numberOfTeams, bool hasConfidence) {
  QStringList keys = {QStringLiteral("TITLE="), QStringLiteral("VERSION=")};
  for (int q = 1; q <= 4; ++q) keys << QStringLiteral("QUADRANT%1=").arg(q);
  keys << QStringLiteral("INCLUDETIES=") << QStringLiteral("PLAYERIDLAB=");
  for (int n = 1; n <= 5; ++n) {
    keys << QStringLiteral("PLAYERINFO%1LAB=").arg(n) << QStringLiteral("PLAYERINFO%1INC=").arg(n)
         << QStringLiteral("PLAYERINFO%1REQ=").arg(n);
  }
  keys << QStringLiteral("POOLSIZE=") << QStringLiteral("POOLTYPE=") << QStringLiteral("TEAMSIZE=")
       << QStringLiteral("SECTION=") << QStringLiteral("PLAYERID=");
  for (int n = 1; n <= 5; ++n) keys << QStringLiteral("PLAYERINFO%1=").arg(n);
  for (int m = 1; m < numberOfTeams; ++m) keys << QStringLiteral("G%1=").arg(m);
  keys << QStringLiteral("TIEBREAKER=");
  if (hasConfidence) {
    for (int n = 1; n <= 32; ++n) keys << QStringLiteral("C%1=").arg(n);
  }
  keys << QStringLiteral("PLAYERCOMMENT=") << QStringLiteral("SUBMITTED=") << QStringLiteral("TIMESTAMP=")
       << QStringLiteral("---");
  return keys;
}

QString TrimRight(QString text) {
  while (!text.isEmpty() && text.back() == QLatin1Char(' ')) text.chop(1);
  return text;
}

using core::Inform;

}  // namespace

QString NormalizePastedEntryText(const QString& pasted, qsizetype from, int numberOfTeams) {
  const QString text = pasted.trimmed();
  const bool hasC = pasted.contains(QLatin1String("C1=")) && pasted.contains(QLatin1String("C32="));
  const QStringList keys = KeyOrder(numberOfTeams, hasC);
  QString out;
  QString piece;
  QString separator = kCrLf;
  qsizetype next = 0;
  for (qsizetype i = std::max<qsizetype>(from, 0); i < text.size() && next < keys.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) continue;
    piece += c;
    const QString& key = keys[next];
    if (!piece.endsWith(key)) continue;
    QString value = TrimRight(piece.left(piece.size() - key.size()));
    // An entry copied with its keys joined already carries the separator before the next
    // key; a key a line does not. Either way the field ends in one.
    if (separator == QLatin1String(",") && value.endsWith(QLatin1Char(','))) value = TrimRight(value.chopped(1));
    out += value + separator;
    piece = key;
    if (key == QLatin1String("PLAYERID=")) separator = QStringLiteral(",");
    ++next;
  }
  return out;
}

void PasteEntryText(WebInSession& session, const std::optional<QString>& clipboard) {
  if (!clipboard || clipboard->isEmpty()) {
    Inform(QStringLiteral("The clipboard does not contain valid pick data.\n\n") + kHowTo);
    session.PasteFailed = true;
    return;
  }
  const qsizetype at = clipboard->trimmed().indexOf(QLatin1String("SECTION=HEADER"));
  if (at < 0) {
    Inform(QStringLiteral("The clipboard does not contain valid pick data.  Did not find SECTION=HEADER line.\n\n") +
           kHowTo);
    session.PasteFailed = true;
    return;
  }
  const QString text = NormalizePastedEntryText(*clipboard, at, pool::state().Setup.NumberOfTeams());
  const QString path = core::AppFilePath(core::FILE_EMAIL_LIST);
  poolops::incoming().ImportFilePath = path;
  // A letter the mail held as itself travels as the reference the page would have posted,
  // so the reader stores it as the pool can and says so.
  const QByteArray bytes = webscripts::EntryTextBytes(text + kCrLf);
  const core::Status written =
      core::WriteFileSafely(path, [&bytes](QIODevice& out) { return core::WriteAll(out, bytes); });
  if (!written.ok()) {
    core::ShowError(QStringLiteral("Error trying to paste pick data from clipboard.\n\n") + core::ErrorTail(written));
    session.PasteFailed = true;
  }
}

}  // namespace collect
