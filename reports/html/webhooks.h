#pragma once
// What the page frame needs of the web-site and pick-entry floor, which stands above this
// library: the document head and page scripts of every page, the site's navigation bar,
// the pick-entry form's head and not-ready row, and the state of the Deploy via Web
// wizard and of the pick-entry page being written. That floor installs the hooks; without
// them the page frame writes the least a report page needs itself.
#include <QString>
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
  visit("WriteConfidenceSelect", h.WriteConfidenceSelect);
  visit("WriteGameInfoPage", h.WriteGameInfoPage);
}

WebHooks& webHooks();

// The Deploy via Web wizard's choices that the page frame reads (kept until the wizard
// sets them again) and the flags of the pick-entry page being written.
struct WebEntryState {
  bool TeamsFromDatabase = false;    // the entry page takes its team names from the database
  QString EntryStyle = QStringLiteral("P");  // "D" drop-down, "P" point-and-click
  bool PairingsIncomplete = false;
  bool PreRegistrationPage = false;

  bool DeadlineUsed = false;  // the web entry deadline
  QString DeadlineDate;
  QString DeadlineTime;       // with its time zone
  bool ShadedInputs = false;  // "Use Shaded Background On Input Fields"
  bool Advanced = false;      // the wizard's "Advanced" method
  QString ImagePath;          // the web image path of the Advanced method
  QString EntryPassword;      // "Entry Password:"
  bool EmailCopy = false;     // "E-Mail Copy Option"
  int EmailImageOption = 0;
  bool AllowComments = false;  // "Allow Players To Attach Comments To Their Entry"
  bool ResetButton = false;    // "Include Reset Picks Button"

  // The pick-entry form's inputs (HTML the form writer builds) and the wizard's texts.
  QString EntryPlayerIdInput;
  QString EntryRepickList;                // a hidden list after the player-ID cell
  std::array<QString, 6> EntryPlayerInfoInputs;  // [1..5]
  std::array<bool, 6> IncludePlayerInfo{};       // [1..5] the wizard's Include choices
  QString EntryCommentsBefore;
  QString EntryCommentsAfter;
  QString EntryRedirectType = QStringLiteral("N");  // "I" immediate, "H" hyperlink, "N" none
  QString EntryRedirectUrl;
  // The tie-breaker input of the entry form, written where the sheet shows the tie breaker.
  QString EntryTieBreakerInput;
};

WebEntryState& webEntry();

}  // namespace reports
