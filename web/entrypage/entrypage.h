#pragma once
// The pick-entry page (report "TE") and the head of every report page. The page frame of
// the report writers calls these through reports::webHooks(), which the program's wiring
// fills with InstallEntryPageHooks(); the settings of one generation are
// reports::webEntry(). The form's fields, names and values are a contract with the pick
// scripts and the hosted service's scripts.
#include <QString>

namespace entrypage {

// Installs the nine page hooks of reports::webHooks() this library writes.
void InstallEntryPageHooks();

// ---- the form ----

// The form element and its hidden fields, before the player table. entryRound is the round
// open for entry, firstGame..lastGame its games.
void WriteEntryFormHead(int entryRound, int firstGame, int lastGame);
// The form's address: the Advanced method's script, the hosted service's pick script.
QString FormAction();
// Fills the page's inputs before the page is written: the player and info cells, the game
// cells and tails, the fixed games, the slot links, the tie-breaker input.
void WriteEntryFormBody();
// The two options of a later round's drop-down from its feeding games' fixed winners.
QString LaterGameOptions(int game, int choiceIndex);
// One option per non-blank item of a "^"-separated list, each trimmed and escaped.
QString InfoListOptions(const QString& items);
// The confidence drop-down of the head-to-head row n.
QString WriteConfidenceSelect(int n);
// The hidden pairing texts VERSUS<n> (complete pairings only).
void WriteVersusFields();
// The row shown instead of the bracket while the pairings are not ready.
void WriteEntryNotReadyRow();
// Rewrites the written page of a database-driven entry page: every team placeholder becomes
// a server-side reference (arrVersus for full names, arrBracketTeams for names).
void WriteBracketTeamRef();
// The same on a text.
QString ReplaceTeamPlaceholders(const QString& page);
// Rewrites the written entry page in plain ASCII (webscripts::AsciiPageText), so that a
// browser reads it alike whatever character set the web server names for it.
void WriteEntryPageAscii();

// ---- the head ----

// Server includes, the common head, the page's client script, "</head>" and "<body>".
void WriteEntryPageScript(int entryRound, int firstGame, int lastGame);
// The document head: server code of a database-driven or contest page, banner, title and
// style rules, inline or in sheets beside the page by the report settings' CSSStyle.
void WriteEntryPageAspHead();
// Opens the entry sheet ("tournamententry.css", entrySheet set) or the common sheet
// ("brackora.css"); with the manager's own sheet (CSSStyle 3) copies it beside the page.
// False after a failure, which is shown and stops the run.
bool WriteCssFiles(bool entrySheet);
void WriteCssLine(bool entrySheet, const QString& line);
// Writes the open sheet, when its text differs from the file in the folder.
bool CloseCssFile(bool entrySheet);
// The file name of the manager's sheet: the part of CSSFile after its last separator.
QString CssFileName();

// The hex SHA-256 digest of salt + word (UTF-8), as the page's script computes it.
QString PasswordDigest(const QString& salt, const QString& word);

}  // namespace entrypage
