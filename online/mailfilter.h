#pragma once
// The pool's named mail filters: up to ten texts in the setup record's MailFilter slots, each
// picking players by exact values of their player fields and by whether they have a pick.
// The Mail Filters dialog edits a working copy; the filtered mailing reads the stored ones.
#include <QString>
#include <QStringList>

namespace pool {
struct State;
}

namespace online {

inline constexpr int kMailFilterSlots = 10;
inline constexpr int kMailFilterLength = 250;
inline constexpr int kMailFilterNameLength = 20;
inline constexpr int kMailFilterFields = 15;

// Fields of one filter text; each is followed by "^".
enum MailFilterField {
  kFilterName = 0,
  kFilterUseID = 1, kFilterID = 2,
  kFilterUseInfo1 = 3, kFilterInfo1 = 4,
  kFilterUseInfo2 = 5, kFilterInfo2 = 6,
  kFilterUseInfo3 = 7, kFilterInfo3 = 8,
  kFilterUseInfo4 = 9, kFilterInfo4 = 10,
  kFilterUseInfo5 = 11, kFilterInfo5 = 12,
  kFilterUsePicks = 13, kFilterPicks = 14,
};

struct MailFilterState {
  // 1..10 the filter mailed or edited; 0 while the detail dialog creates a new one.
  qint16 SelectedMailFilter = 0;
  // Set by Send Mail... of the Mail Filters dialog: the caller then mails the selected filter.
  bool MailFilterSendRequested = false;
  // The dialog's copy of the ten slots (index 0 is slot 1), blanks trimmed away.
  QStringList WorkingMailFilters;
};
MailFilterState& mailFilterState();

// Exactly fifteen fields of a filter text (missing ones empty, extra ones dropped).
QStringList SplitMailFilter(const QString& text);
// The fields as a stored text: each followed by "^".
QString JoinMailFilter(const QStringList& fields);
// A new filter's fields: no name, no criterion, "0" in the Yes/No and picks values.
QStringList NewMailFilterFields();

// The stored text of slot 1..10, right-trimmed; "" for a blank slot or one out of range.
QString StoredMailFilter(const pool::State& pool, int slot);
// The ten stored slots (index 0 is slot 1), right-trimmed.
QStringList StoredMailFilters(const pool::State& pool);
// Stores the working texts in slots 1..10 (each blank-padded or cut to 250 characters).
// True when a stored slot changed.
bool StoreMailFilters(pool::State& pool, const QStringList& working);
// The filter name of a text (field 0, right-trimmed).
QString MailFilterName(const QString& text);

// The working copy: the ten stored slots into WorkingMailFilters.
void LoadWorkingMailFilters(const pool::State& pool);
// Removes working slot 1..10: the later filters move one slot up, slot 10 becomes blank.
void RemoveWorkingMailFilter(int slot);
// The working slot 1..10 in use (not blank).
bool WorkingSlotUsed(int slot);

// Why the detail dialog's filter fields cannot be stored, and the field whose control takes
// the focus (-1 for none); an empty Message when they pass. `fields` are the dialog's, built
// as they would be stored. On a pass, a new filter (SelectedMailFilter 0) takes the first
// blank working slot.
struct MailFilterRefusal {
  QString Message;
  int Field = -1;
};
MailFilterRefusal ValidateMailFilter(const QStringList& fields, const pool::State& pool);

// One item MNU_Mail_Filter(k) of the "Filtered E-Mail Message" submenu.
struct MailFilterMenuItem {
  QString Caption;
  bool Visible = false;
  bool Enabled = false;
};
// The ten items from the stored filters: a filter's name (ampersands doubled, so the menu
// shows them), shown and enabled; a blank slot hidden. With no filter at all, item 0 is the
// one disabled "(No Filters)".
QList<MailFilterMenuItem> MailFilterMenuItems(const pool::State& pool);

// Does player row `player` (1..PlayerCount) match the filter text? Every criterion in use
// must hold: the player's value and the filter's, right-trimmed and upper-cased, are equal;
// "Exist" picks needs a pick, "Do Not Exist" none. A blank text matches nobody.
bool MailFilterMatches(const QString& text, int player, const pool::State& pool);
// The same for the stored filter SelectedMailFilter of the open pool.
bool ApplyMailFilter(int player);

}  // namespace online
