#pragma once
// The players' e-mail addresses as they are entered (the player dialog, the mass entry,
// an import): the address field the pool routes mail by is checked as the mailing will
// check it, so that an address it would leave out is named when it is typed, not
// silently skipped at every mailing.
#include <QString>
#include <QStringList>

#include "pool/state.h"
#include "poolops/incoming.h"

namespace poolops {

// "Mail Char" as a character: the separator of mail lists (";" when unset).
QChar MailListSeparator();

// True for an address the mailing can use: one plain address, plain ASCII, holding no
// list separator.
bool IsMailableAddress(const QString& address);

// A text typed as "Name <address>": the address alone when it is mailable; any other text
// trimmed.
QString PlainMailAddress(const QString& text);

// The player's address as the pool routes mail (RouteUsing 0 the ID, 1..3 an information
// field), trimmed; "" under any other route.
QString RoutedAddress(const pool::State& pool, int row);

// Player row's routed address (RouteUsing 0 the ID, 1..3 an information field): an
// information field holding "Name <address>" keeps the address alone (the player's name
// is the name already). Returns "name: address" when the field still holds a text the
// mailing cannot use, "" when it is mailable or blank, or the player gets no mail (not
// routed, or no field routed).
QString CheckPlayerAddress(pool::State& pool, int row);

// Why a mailing to each player alone leaves the player out ("" when it mails him): not
// marked for mail, no e-mail address, an address the mailing cannot use, or, when picks are
// needed, no picks.
QString WhyNotMailable(const pool::State& pool, int row, bool picksNeeded);

// The warning naming the addresses CheckPlayerAddress returned, once for a whole entry.
void WarnUnmailableAddresses(const QStringList& named);

// An import: the row it just stored is checked, and what the mailing cannot use is noted in
// in.UnmailableAddresses; at the import's end the noted addresses are named and forgotten.
void NoteIncomingAddress(pool::State& pool, Incoming& in, int row);
void WarnIncomingAddresses(Incoming& in);

}  // namespace poolops
