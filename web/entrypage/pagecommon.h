#pragma once
// What the pick-entry page's writers share: the bracket's game ranges, the page's kind
// (full or bare form, pre-registration, method), hidden fields, and texts made safe for
// an attribute or a script literal.
#include <QString>

#include "core/account.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/html/pagelines.h"
#include "reports/html/webhooks.h"

namespace entrypage {

inline constexpr int kNoPick = 64;

// The first game of a bracket of the size (64: 1, 32: 33, 16: 49, 8: 57, 4: 61, 2: 63) and
// the last game of its first round (32, 48, 56, 60, 62, 63); 0 for any other size.
int BracketFirstGame(int size);
int FirstRoundLastGame(int size);
// The game the winner of game g (1..62) moves to: games 2k - 1 and 2k feed game 32 + k.
inline int NextGame(int game) { return game >= 63 ? kNoPick : (game + 1) / 2 + 32; }

inline const pool::SetupRecord& Setup() { return pool::state().Setup; }
inline const pool::ReportRecord& Report() { return pool::state().Report; }
inline const reports::WebEntryState& Entry() { return reports::webEntry(); }

bool IsHeadToHead();
bool ConfidencePoints();
// Pre-registration: the pairings are incomplete and players may register.
bool PreRegistration();
// The full form (fields, action, script) rather than the bare form tag.
bool FullForm();
bool PairingsComplete();
// The page reads its pairings or its player from the server (database-driven or contest).
bool ServerDriven();
// The page holds server code ("<% ... %>") and is served as an ASP page: a server-driven
// page, or one written for the hosted service's own account.
bool ServerCodePage();
bool ContestServer();
bool DropDownStyle();
// The Simple and Basic methods, whose form posts to the hosted service (not the Advanced
// method, not the special account's own page).
bool HostedMethod();
bool SpecialAccount();
// INCLUDETIES: a total-points tie breaker, and a head-to-head pool or entry round 6.
bool IncludeTies(int entryRound);
// The e-mail list beside the player list.
bool MailListMode();
// The player list with the info fields that hide while an existing player is chosen.
bool HidingPlayerFields();

// A hidden field, its value escaped once.
QString HiddenField(const QString& name, const QString& value);
inline void WriteHidden(const QString& name, const QString& value) { reports::pagelines::Write(HiddenField(name, value)); }
inline QString Esc(const QString& text) { return core::HtmlEscape(text); }
inline QString N(int value) { return QString::number(value); }
// A JavaScript string literal (double quotes) that holds the text whatever it is: no
// character of it can end the literal or the script element.
QString JsString(const QString& text);

}  // namespace entrypage
