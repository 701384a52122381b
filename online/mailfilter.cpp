/*
 * Keeps the pool's mail filters both as stored slots in the setup record and as a working copy for
 * editing, and decides which players a filter picks. LoadWorkingMailFilters fills the copy,
 * ValidateMailFilter and RemoveWorkingMailFilter work on it, and StoreMailFilters writes the list
 * it is given back to the slots. Matching and the menu read the stored slots, so an edit does not
 * reach them until it is stored. A filter travels as one caret-separated text and is split where
 * its fields are needed.
 */
#include "online/mailfilter.h"

#include <algorithm>

#include "bracket/clearing.h"
#include "core/text.h"
#include "pool/state.h"

namespace online {

MailFilterState& mailFilterState() {
  static MailFilterState s;
  return s;
}

QStringList SplitMailFilter(const QString& text) {
  // A text from JoinMailFilter ends in a caret, so the split gives sixteen pieces and the resize
  // drops the empty last one. A blank text gives one piece and grows to fifteen empty fields, so
  // callers may index by any MailFilterField without a check.
  QStringList fields = text.split(QLatin1Char('^'));
  fields.resize(kMailFilterFields);
  return fields;
}

QString JoinMailFilter(const QStringList& fields) {
  QString text;
  for (int i = 0; i < kMailFilterFields; ++i) text += fields.value(i) + QLatin1Char('^');
  return text;
}

QStringList NewMailFilterFields() {
  QStringList fields(kMailFilterFields);
  for (int f : {kFilterUseID, kFilterUseInfo1, kFilterUseInfo2, kFilterUseInfo3, kFilterUseInfo4, kFilterUseInfo5,
                kFilterUsePicks}) {
    fields[f] = QStringLiteral("N");
  }
  for (int f : {kFilterInfo4, kFilterInfo5, kFilterPicks}) fields[f] = QStringLiteral("0");
  return fields;
}

QString StoredMailFilter(const pool::State& pool, int slot) {
  if (slot < 1 || slot > kMailFilterSlots) return {};
  return core::TrimRight(pool.Setup.Text(u"MailFilter", slot));
}

QStringList StoredMailFilters(const pool::State& pool) {
  QStringList stored;
  for (int slot = 1; slot <= kMailFilterSlots; ++slot) stored << StoredMailFilter(pool, slot);
  return stored;
}

bool StoreMailFilters(pool::State& pool, const QStringList& working) {
  bool changed = false;
  for (int slot = 1; slot <= kMailFilterSlots; ++slot) {
    const QString text = working.value(slot - 1).left(kMailFilterLength);
    // Compare before SetText overwrites the slot. The text is already cut to its stored length and
    // both sides are right-trimmed, so neither the padding nor a lost tail counts as a change.
    if (core::TrimRight(text) != StoredMailFilter(pool, slot)) changed = true;
    pool.Setup.SetText(u"MailFilter", text.leftJustified(kMailFilterLength, QLatin1Char(' ')), slot);
  }
  return changed;
}

QString MailFilterName(const QString& text) { return core::TrimRight(SplitMailFilter(text).value(kFilterName)); }

void LoadWorkingMailFilters(const pool::State& pool) { mailFilterState().WorkingMailFilters = StoredMailFilters(pool); }

void RemoveWorkingMailFilter(int slot) {
  QStringList& working = mailFilterState().WorkingMailFilters;
  // The resize makes the index exist whatever the list held. Removing slot 3 moves slots 4 to 10
  // into 3 to 9, and the append brings the list back to ten.
  working.resize(kMailFilterSlots);
  if (slot < 1 || slot > kMailFilterSlots) return;
  working.removeAt(slot - 1);
  working.append(QString());
}

bool WorkingSlotUsed(int slot) {
  return !mailFilterState().WorkingMailFilters.value(slot - 1).trimmed().isEmpty();
}

MailFilterRefusal ValidateMailFilter(const QStringList& fields, const pool::State& pool) {
  MailFilterState& s = mailFilterState();
  const QString name = core::TrimRight(fields.value(kFilterName));
  if (name.trimmed().isEmpty()) return {QStringLiteral("Filter name is required."), kFilterName};
  int firstBlank = 0;
  for (int slot = 1; slot <= kMailFilterSlots; ++slot) {
    if (!WorkingSlotUsed(slot)) {
      if (firstBlank == 0) firstBlank = slot;
      continue;
    }
    // A filter being edited may keep its own name. For a new one the selection is 0, which equals
    // no slot, so every used slot is compared.
    if (slot == s.SelectedMailFilter) continue;
    if (MailFilterName(s.WorkingMailFilters.value(slot - 1)).compare(name, Qt::CaseInsensitive) == 0) {
      return {QStringLiteral("A filter with this name is already being used."), kFilterName};
    }
  }
  const int kUses[] = {kFilterUseID, kFilterUseInfo1, kFilterUseInfo2, kFilterUseInfo3,
                       kFilterUseInfo4, kFilterUseInfo5, kFilterUsePicks};
  if (std::none_of(std::begin(kUses), std::end(kUses), [&](int f) { return fields.value(f) == QLatin1String("Y"); })) {
    return {QStringLiteral("You must select at least one filtering option.")};
  }
  const struct {
    int use;
    const char16_t* label;
  } kTyped[] = {{kFilterUseID, u"PlayerIDLAB"},
                {kFilterUseInfo1, u"PlayerInfo1LAB"},
                {kFilterUseInfo2, u"PlayerInfo2LAB"},
                {kFilterUseInfo3, u"PlayerInfo3LAB"}};
  // Each value field follows its use flag, so t.use + 1 is both the text to check and the field to
  // focus: kFilterUseInfo2 is 5, its value 6.
  for (const auto& t : kTyped) {
    if (fields.value(t.use) == QLatin1String("Y") && fields.value(t.use + 1).trimmed().isEmpty()) {
      return {QStringLiteral("You must enter filter criteria for the ") + pool.Setup.Text(t.label).trimmed() +
                  QStringLiteral(" field since you have selected it as a filter."),
              t.use + 1};
    }
  }
  // Set only after all checks, so a refused new filter keeps selection 0 and still counts as new
  // on the next try.
  if (s.SelectedMailFilter == 0) s.SelectedMailFilter = static_cast<qint16>(firstBlank);
  return {};
}

QList<MailFilterMenuItem> MailFilterMenuItems(const pool::State& pool) {
  QList<MailFilterMenuItem> items;
  for (int slot = 1; slot <= kMailFilterSlots; ++slot) {
    const QString text = StoredMailFilter(pool, slot);
    if (text.trimmed().isEmpty()) {
      items.append(MailFilterMenuItem{});
    } else {
      items.append(MailFilterMenuItem{MailFilterName(text).replace(QLatin1Char('&'), QStringLiteral("&&")), true, true});
    }
  }
  // Testing slot 1 alone is enough while the filters fill the slots without gaps.
  // RemoveWorkingMailFilter closes a gap and a new filter takes the first blank slot.
  if (!items[0].Visible) items[0] = {QStringLiteral("(No Filters)"), true, false};
  return items;
}

namespace {

QString FilterValue(const QString& value) { return core::TrimRight(value).toUpper(); }

}  // namespace

bool MailFilterMatches(const QString& text, int player, const pool::State& pool) {
  if (text.trimmed().isEmpty() || player < 1 || player > pool.PlayerCount) return false;
  const QStringList f = SplitMailFilter(text);
  const pool::PlayerTable& t = pool.Players;
  const struct {
    int use;
    const pool::TextColumn& column;
  } kCriteria[] = {
      {kFilterUseID, t.PlayersID},       {kFilterUseInfo1, t.PlayersInfo1}, {kFilterUseInfo2, t.PlayersInfo2},
      {kFilterUseInfo3, t.PlayersInfo3}, {kFilterUseInfo4, t.PlayersInfo4}, {kFilterUseInfo5, t.PlayersInfo5},
  };
  for (const auto& c : kCriteria) {
    if (f[c.use] != QLatin1String("Y")) continue;
    // Player rows count from 1 and index the column directly, so a column with too few rows has no
    // value to compare and the player does not match.
    if (player >= c.column.Rows()) return false;
    if (FilterValue(c.column[player]) != FilterValue(f[c.use + 1])) return false;
  }
  if (f[kFilterUsePicks] == QLatin1String("Y")) {
    const bool hasPick = bracket::PlayerHasAnyPick(player, pool);
    // Only "N" and "Y" restrict by picks; another value, such as the "0" of a new filter, lets
    // both kinds of player through.
    if (f[kFilterPicks] == QLatin1String("N") && hasPick) return false;
    if (f[kFilterPicks] == QLatin1String("Y") && !hasPick) return false;
  }
  return true;
}

bool ApplyMailFilter(int player) {
  // With nothing selected (0) the stored text comes back empty, and an empty text matches no
  // player.
  const pool::State& pool = pool::state();
  return MailFilterMatches(StoredMailFilter(pool, mailFilterState().SelectedMailFilter), player, pool);
}

}  // namespace online
