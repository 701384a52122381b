// The mail filters as a pool file stores them: the input is the setup record's ten
// 250-byte MailFilter slots. Every filter is applied to a few players, the Remote menu is
// built from them, the Mail Filters dialog's working copy is loaded, stored back unchanged
// and has a filter removed, and each filter goes through the detail dialog's checks.
#include <cstring>

#include "bracket/defaults.h"
#include "fuzz/fuzzing.h"
#include "online/mailfilter.h"
#include "pool/state.h"

namespace {

constexpr int kPlayers = 4;

// Players whose fields repeat words a filter is likely to hold, half of them with a pick.
void AddPlayers(pool::State& p) {
  const char* const kValues[] = {"Y", "n", " east", "EAST  "};
  for (int i = 0; i < kPlayers; ++i) {
    pool::AddPlayerRow(p);
    const QString value = QString::fromLatin1(kValues[i]);
    for (pool::TextColumn* c : {&p.Players.PlayersID, &p.Players.PlayersInfo1, &p.Players.PlayersInfo2,
                                &p.Players.PlayersInfo3, &p.Players.PlayersInfo4, &p.Players.PlayersInfo5}) {
      c->Set(p.PlayerCount, value);
    }
    for (int game = 1; game <= 63; ++game) p.Players.PlayersPicks(p.PlayerCount, game) = (i % 2) ? 0 : -1;
  }
}

void CheckMenu(const pool::State& p) {
  const QList<online::MailFilterMenuItem> items = online::MailFilterMenuItems(p);
  fuzzing::Expect(items.size() == online::kMailFilterSlots, "the menu has not ten items");
  fuzzing::Expect(items[0].Visible, "the first filter item is hidden");
  for (int k = 0; k < items.size(); ++k) {
    const bool used = !online::StoredMailFilter(p, k + 1).trimmed().isEmpty();
    if (k > 0) fuzzing::Expect(items[k].Visible == used, "a filter item shown for a blank slot, or hidden for a filter");
    fuzzing::Expect(!items[k].Enabled || used, "an item enabled for no filter");
  }
}

void CheckFilters(const pool::State& p) {
  online::MailFilterState& s = online::mailFilterState();
  for (int slot = 0; slot <= online::kMailFilterSlots + 1; ++slot) {
    s.SelectedMailFilter = static_cast<qint16>(slot);
    const bool blank = online::StoredMailFilter(p, slot).trimmed().isEmpty();
    for (int player = 0; player <= kPlayers + 1; ++player) {
      const bool match = online::ApplyMailFilter(player);
      fuzzing::Expect(!match || (!blank && player >= 1 && player <= kPlayers), "a filter picked a player it cannot");
    }
  }
}

void CheckWorkingCopy(pool::State& p) {
  online::MailFilterState& s = online::mailFilterState();
  online::LoadWorkingMailFilters(p);
  fuzzing::Expect(!online::StoreMailFilters(p, s.WorkingMailFilters), "storing the filters as read changed them");
  for (int slot = 1; slot <= online::kMailFilterSlots; ++slot) {
    const QStringList fields = online::SplitMailFilter(s.WorkingMailFilters.value(slot - 1));
    fuzzing::Expect(fields.size() == online::kMailFilterFields, "a filter split into other than fifteen fields");
    s.SelectedMailFilter = static_cast<qint16>(slot);
    const online::MailFilterRefusal refusal = online::ValidateMailFilter(fields, p);
    fuzzing::Expect(s.SelectedMailFilter == slot, "checking an edited filter moved it");
    fuzzing::Expect(refusal.Message.isEmpty() || refusal.Field >= -1, "a refusal names no field");
  }
  const QString last = s.WorkingMailFilters.value(online::kMailFilterSlots - 1);
  online::RemoveWorkingMailFilter(1);
  fuzzing::Expect(s.WorkingMailFilters.size() == online::kMailFilterSlots, "a removal changed the slot count");
  fuzzing::Expect(s.WorkingMailFilters.value(online::kMailFilterSlots - 2) == last, "the last filter did not move up");
  fuzzing::Expect(s.WorkingMailFilters.last().isEmpty(), "a removal left slot 10 in use");
}

// A new pool with its defaults and the players, made once: every input starts from the
// same pool (the defaults depend only on the settings FreshState puts back each time), and
// a copy shares the records' bytes until the input writes them.
const pool::State& StartingPool() {
  static const pool::State start = [] {
    pool::State p;
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, p);
    pool::DimPlayerTables(p);
    AddPlayers(p);
    return p;
  }();
  return start;
}

}  // namespace

const fuzzing::Reader kMenu("online::MailFilterMenuItems");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  pool::state() = StartingPool();
  online::mailFilterState() = online::MailFilterState{};
  pool::State& p = pool::state();
  const pool::Field* field = p.Setup.Find(u"MailFilter");
  QByteArray image(online::kMailFilterSlots * online::kMailFilterLength, ' ');
  std::memcpy(image.data(), data, std::min(size, static_cast<size_t>(image.size())));
  p.Setup.SetStoredOf(*field, image.constData(), online::kMailFilterSlots);
  kMenu.Reached();
  CheckMenu(p);
  CheckFilters(p);
  CheckWorkingCopy(p);
  return 0;
}
