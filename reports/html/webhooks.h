#pragma once
// What the page frame needs of the web-site and pick-entry floor, which stands above this
// library: the document head and page scripts of every page, the site's navigation bar,
// the pick-entry form's head and not-ready row, and the state of the Deploy via Web
// wizard and of the pick-entry page being written. That floor installs the hooks; without
// them the page frame writes the least a report page needs itself.
#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <functional>

namespace reports {

struct WebHooks {
  // The start of every report page but the game page: server includes, the common head,
  // the page scripts, "</head>", "<body>" and the custom header file.
  std::function<void(int round, int firstGame, int lastGame)> WriteEntryPageScript;
  // The common document head alone (html, head, title, style rules).
  std::function<void()> WriteEntryPageAspHead;
  // The web site's navigation bar as one text.
  std::function<QString()> WriteNavigationBar;
  // The pick-entry page's form element with its hidden fields, before the header table.
  std::function<void(int round, int firstGame, int lastGame)> WriteEntryFormHead;
  // The pick-entry page's one-row notice that the page is not available yet.
  std::function<void()> WriteEntryNotReadyRow;
  // The pick-entry page's form cells, filled into the pick-sheet tables before the page.
  std::function<void()> WriteEntryFormBody;
  // The entry page's hidden pairing fields (written only with complete pairings).
  std::function<void()> WriteVersusFields;
  // Rewrites the written entry page: server-side references in place of the marked names.
  std::function<void()> WriteBracketTeamRef;
  // Rewrites the written entry page in plain ASCII, its other characters as references.
  std::function<void()> WriteEntryPageAscii;
  // The confidence drop-down of a head-to-head entry row.
  std::function<QString(int row)> WriteConfidenceSelect;
  // The results sheet's game summary pages.
  std::function<void()> WriteGameInfoPage;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const WebHooks& h, Visit&& visit) {
  visit("WriteEntryPageScript", h.WriteEntryPageScript);
  visit("WriteEntryPageAspHead", h.WriteEntryPageAspHead);
  visit("WriteNavigationBar", h.WriteNavigationBar);
  visit("WriteEntryFormHead", h.WriteEntryFormHead);
  visit("WriteEntryNotReadyRow", h.WriteEntryNotReadyRow);
  visit("WriteEntryFormBody", h.WriteEntryFormBody);
  visit("WriteVersusFields", h.WriteVersusFields);
  visit("WriteBracketTeamRef", h.WriteBracketTeamRef);
  visit("WriteEntryPageAscii", h.WriteEntryPageAscii);
  visit("WriteConfidenceSelect", h.WriteConfidenceSelect);
  visit("WriteGameInfoPage", h.WriteGameInfoPage);
}

WebHooks& webHooks();

// The entry page settings: the Deploy via Web wizard's choices for one generation of the
// pick-entry page (kept until the wizard sets them again; the wizard fills them from its
// controls, pooltool from its options), and what the form writer builds for the page
// frame. Check values are bools (1 / -1 checked or chosen, 0 clear). Names the page Parts
// use differently: TeamsFromDatabase is TeamsFromDB, PreRegistrationPage PreRegister,
// ShadedInputs UseShadedInput, Advanced IsAdvanced, EntryPassword PagePassword, EmailCopy
// PlayerCopy, EmailImageOption ImageOption, ResetButton IncludeResetButton, DeadlineUsed
// UseDeadline, IncludePlayerInfo IncludeInfo<n>, EntryCommentsBefore / After
// CommentsBefore / After, EntryRedirectType / Url RedirectMode / RedirectURL; DeadlineDate
// and DeadlineTime are the deadline as the page shows it (DeadlineTime is DeadlineTimeText),
// DeadlinePickerDate / Time the wizard's deadline pickers (the Parts' DeadlineDate and
// DeadlineTime, which the hosted methods state in Eastern Time).
struct WebEntryState {
  bool TeamsFromDatabase = false;    // the entry page takes its team names from the database
  QString EntryStyle = QStringLiteral("P");  // "D" drop-down, "P" point-and-click
  bool PairingsIncomplete = false;
  // The send-mail script's file name, set by the pick-script writers.
  QString SendMailScriptName;
  bool PreRegistrationPage = false;

  QString OutputFolder;       // the folder the entry page is written to
  bool SimplePage = false;    // the Simple method's self-contained page
  bool Advanced = false;      // the wizard's "Advanced" method
  QString ScriptPath;         // Advanced: the form posts to ScriptPath and ScriptFile joined (JoinServerPath)
  QString ScriptFile;
  QString ImagePath;          // the web image path of the Advanced method
  int PagePoolID = 0;         // the hosted Pool ID, 0 when none
  QString ReceiptMode = QStringLiteral("F");  // "F" all entries in one file, "M" each by e-mail
  // The hosted service's customer number when the page was generated (online's
  // HostedCustomerID, copied by the generation: this floor cannot reach it).
  qint32 HostedCustomerID = 0;
  bool UseDatabase = false;   // the Advanced scripts store entries in a database
  QString ConnectionString;

  bool DeadlineUsed = false;  // the web entry deadline
  QString DeadlineDate;
  QString DeadlineTime;       // with its time zone
  QDate DeadlinePickerDate;
  QTime DeadlinePickerTime;
  QString ShownDeadlineDate;
  QString ShownDeadlineTime;
  bool ShadedInputs = false;  // "Use Shaded Background On Input Fields"
  QString EntryPassword;      // "Entry Password:"
  bool EmailCopy = false;     // "E-Mail Copy Option"
  int EmailImageOption = 0;
  bool AllowComments = false;  // "Allow Players To Attach Comments To Their Entry"
  bool ResetButton = false;    // "Include Reset Picks Button"
  bool IncludePrintButton = false;
  bool UsePlayerList = false;   // players pick their ID from the pool's players
  bool AllowNewPlayers = false;
  bool AllowResubmit = false;
  std::array<bool, 6> IncludePlayerInfo{};       // [1..5] the wizard's Include choices
  std::array<bool, 6> RequirePlayerInfo{};       // [1..5] the wizard's Required choices
  bool UseHoverColor = false;
  QString HoverBold = QStringLiteral("N");
  QString HoverItalic = QStringLiteral("N");
  int HoverColorIndex = 0;     // a colour choice 0..20 (20 custom)
  qint32 HoverColorCustom = 0;
  bool UseMissingPicks = false;
  int MissingPicksColorIndex = 0;
  qint32 MissingPicksColorCustom = 0;
  QString EntryCommentsBefore;
  QString EntryCommentsAfter;
  QString EntryRedirectType = QStringLiteral("N");  // "I" immediate, "H" hyperlink, "N" none
  QString EntryRedirectUrl;

  // Built by the form writer for the page frame: the player-ID cell, the hidden e-mail list
  // after it, the information cells and their label cells' HTML (the label escaped, wrapped
  // in the span the client script hides), the tie-breaker input written where the sheet
  // shows the tie breaker, the games whose pick is fixed (a hidden input) and whether the
  // e-mail list runs beside the player list.
  QString EntryPlayerIdInput;
  QString EntryRepickList;
  std::array<QString, 6> EntryPlayerInfoInputs;  // [1..5]
  std::array<QString, 6> EntryInfoLabels;        // [1..5]
  QString EntryTieBreakerInput;
  std::array<bool, 64> EntryFixedGame{};         // [1..63]
  bool EntryMailListMode = false;
};

WebEntryState& webEntry();

}  // namespace reports
