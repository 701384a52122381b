/*
 * Runs the tie command for one game of the bracket, decides a game's state from its two captions,
 * and switches the three setup locks. Open works out the chosen game and leaves its round, slot
 * and code in public fields; the click handler later acts on those fields alone, so Open has to
 * come first.
 */
#include "ui/main/ties.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "core/text.h"
#include "pool/state.h"
#include "ui/main/bracketpane.h"

namespace ui_main {
namespace {

constexpr int kRecordTie = 17;
constexpr int kClearTie = 16;

}  // namespace

GameResultPopup::GameResultPopup(BracketPane* pane)
    : QObject(pane), pane_(pane), menu_(new QMenu(pane)), tieItem_(new QAction(menu_)) {
  setObjectName(QStringLiteral("GameResultPopup"));
  menu_->setObjectName(QStringLiteral("MNU_GameResult"));
  tieItem_->setObjectName(QStringLiteral("MNU_GameResult_Tie"));
  tieItem_->setText(QStringLiteral("Record Game As Tie"));
  menu_->addAction(tieItem_);
  connect(tieItem_, &QAction::triggered, this, [this] { MNU_GameResult_Tie_Click(); });
  // popup() returns at once instead of waiting for a choice, so the click arrives after Open has
  // ended and finds its game in the Tie fields.
  ShowMenu = [](QMenu* menu, const QPoint& at) { menu->popup(at); };
}

GameResultPopup::~GameResultPopup() = default;

void GameResultPopup::Open(int column, int slot) {
  const int t = BracketPane::NextRoundSlot(column, slot);
  // The winner of a game in one column is shown in the next column, so that cell tells whether a
  // tie is already recorded.
  if (core::TrimRight(pane_->Caption(column + 1, t)) == QLatin1String("Tie")) {
    tieItem_->setText(QStringLiteral("Clear Tie Game"));
    TieCode = kClearTie;
  } else {
    tieItem_->setText(QStringLiteral("Record Game As Tie"));
    TieCode = kRecordTie;
  }
  TieRound = column;
  TieSlot = slot;
  if (ShowMenu) ShowMenu(menu_, QCursor::pos());
}

void GameResultPopup::MNU_GameResult_Tie_Click() {
  // TieRound is 0 until the first Open, so an earlier trigger does nothing. The range also keeps
  // TieRound + 1 within 2..7.
  if (TieRound < 1 || TieRound > 6) return;
  const int t = BracketPane::NextRoundSlot(TieRound, TieSlot);
  const QString caption = TieCode == kClearTie ? QString() : QStringLiteral("Tie");
  // The store maps 16 and 17 to 2 and 3 for the semifinals and the final.
  pane_->SetRoundWinner(TieRound, t, TieCode, TieSlot);
  pane_->SetCaption(TieRound + 1, t, caption);
}

// Slot 3, for example, reads cells 6 and 7. "BYE" is tested last, so an empty cell facing a "BYE"
// gives "B", not "N".
QString GameSetStateOf(const BracketPane& pane, int column, int slot, const QString& preset) {
  const QString a = core::TrimRight(pane.Caption(column, 2 * slot));
  const QString b = core::TrimRight(pane.Caption(column, 2 * slot + 1));
  QString state = preset;
  if (a.isEmpty() || b.isEmpty()) state = QStringLiteral("N");
  if (a == QLatin1String("BYE") || b == QLatin1String("BYE")) state = QStringLiteral("B");
  return state;
}

QString LockMember(const QString& itemName) {
  if (itemName == QLatin1String("MNU_Tournament_Lock_Results")) return QStringLiteral("LockResults");
  if (itemName == QLatin1String("MNU_Tournament_Lock_Default_Picks")) return QStringLiteral("LockDefaultPicks");
  if (itemName == QLatin1String("MNU_Tournament_Lock_Players")) return QStringLiteral("LockPlayers");
  return QString();
}

void LockItemClick(QAction* item) {
  if (!item) return;
  const QString member = LockMember(item->objectName());
  if (member.isEmpty()) return;
  if (!item->isCheckable()) {
    // The mark is read before the item becomes checkable, then set. Later clicks skip this block,
    // because Qt then toggles the item itself.
    const bool checked = !item->isChecked();
    item->setCheckable(true);
    item->setChecked(checked);
  }
  pool::State& pool = pool::state();
  pool.Setup.SetText(member, item->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
  pool.PoolChanged = QStringLiteral("Y");
}

}  // namespace ui_main
