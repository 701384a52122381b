/*
 * Works out which text a player's mail goes to and says when that text cannot be used. The pool's
 * RouteUsing setting picks the column, and IsMailableAddress judges the result by the separator
 * set at that moment. Entry code goes through CheckPlayerAddress, which may also rewrite the
 * stored field. WhyNotMailable only reads, and gives a reason for leaving a player out. An import
 * collects its findings in Incoming and shows them together at its end.
 */
#include "poolops/mailaddress.h"

#include "bracket/clearing.h"
#include "core/feedback.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/mail.h"

namespace poolops {

QChar MailListSeparator() {
  const QString c = core::AppSettings().Value(QStringLiteral("Mail Char"));
  return c.isEmpty() ? QLatin1Char(';') : c.at(0);
}

bool IsMailableAddress(const QString& address) { return platform::IsPlainMailAddress(address, MailListSeparator()); }

QString PlainMailAddress(const QString& text) {
  const QString trimmed = text.trimmed();
  // The last "<" is taken, so a name may hold one itself. For "Ann <a>" the size is 7 and open is
  // 4, so mid(5, 1) gives "a".
  const qsizetype open = trimmed.lastIndexOf(QLatin1Char('<'));
  if (open < 0 || !trimmed.endsWith(QLatin1Char('>'))) return trimmed;
  const QString address = trimmed.mid(open + 1, trimmed.size() - open - 2).trimmed();
  return IsMailableAddress(address) ? address : trimmed;
}

QString RoutedAddress(const pool::State& pool, int row) {
  // The row is not checked here; the caller must pass one that is in the table.
  const pool::PlayerTable& t = pool.Players;
  switch (pool.Setup.Int(u"RouteUsing")) {
    case 0: return t.PlayersID[row].trimmed();
    case 1: return t.PlayersInfo1[row].trimmed();
    case 2: return t.PlayersInfo2[row].trimmed();
    case 3: return t.PlayersInfo3[row].trimmed();
    default: return {};
  }
}

QString CheckPlayerAddress(pool::State& pool, int row) {
  const int route = pool.Setup.Int(u"RouteUsing");
  if (row < 1 || row > pool.PlayerCount || route < 0 || route > 3) return {};
  pool::PlayerTable& t = pool.Players;
  if (t.PlayersRoute[row] != QLatin1String("Y")) return {};
  // Route 0 leaves this null: the ID also names the player, so it is checked but never rewritten.
  pool::TextColumn* field = route == 1 ? &t.PlayersInfo1 : route == 2 ? &t.PlayersInfo2 : route == 3 ? &t.PlayersInfo3 : nullptr;
  QString address = field ? (*field)[row].trimmed() : t.PlayersID[row].trimmed();
  if (field) {
    const QString plain = PlainMailAddress(address);
    // Both texts are trimmed, so spaces around an address alone cause no write.
    if (plain != address) field->Set(row, plain);
    address = plain;
  }
  if (address.isEmpty() || IsMailableAddress(address)) return {};
  return t.PlayersID[row].trimmed() + QStringLiteral(": ") + address;
}

QString WhyNotMailable(const pool::State& pool, int row, bool picksNeeded) {
  if (row < 1 || row > pool.PlayerCount) return QStringLiteral("not in the pool");
  const pool::PlayerTable& t = pool.Players;
  // The first reason that applies is the one returned, so the later tests can rely on a valid row
  // and a non-empty address.
  if (t.PlayersRoute[row] != QLatin1String("Y")) return QStringLiteral("not marked for mail");
  const QString address = RoutedAddress(pool, row);
  if (address.isEmpty()) return QStringLiteral("no e-mail address");
  if (!IsMailableAddress(address)) return QStringLiteral("an e-mail address the mailing cannot use: ") + address;
  if (picksNeeded && !bracket::PlayerHasAnyPick(row, pool)) return QStringLiteral("no picks");
  return {};
}

void WarnUnmailableAddresses(const QStringList& named) {
  if (named.isEmpty()) return;
  core::ShowMessage(QStringLiteral("These e-mail addresses cannot be used: their players are left out of every mailing "
                                   "until the addresses are corrected.") +
                        core::kCrLf + core::kCrLf + named.join(core::kCrLf),
                    core::MB_ICONINFORMATION, core::kMessageTitle);
}

void NoteIncomingAddress(pool::State& pool, Incoming& in, int row) {
  if (const QString named = CheckPlayerAddress(pool, row); !named.isEmpty()) in.UnmailableAddresses << named;
}

void WarnIncomingAddresses(Incoming& in) {
  WarnUnmailableAddresses(in.UnmailableAddresses);
  in.UnmailableAddresses.clear();
}

}  // namespace poolops
