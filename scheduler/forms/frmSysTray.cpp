/*
 * Keeps a tray icon and its pop-up menu together and translates between them and the owner.
 * Desktop callbacks enter through TrayCallback and leave as signals; a chosen menu entry leaves as
 * MenuClick with its index and key. The entries live in a list whose order is the index callers
 * use, and each action carries its key and caption as properties. Item 0 is created hidden with
 * the menu, and the first AddMenuItem fills it instead of appending.
 */
#include "scheduler/forms/frmSysTray.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "platform/forms/tray.h"
#include "scheduler/state.h"

namespace scheduler_forms {
namespace {
const char kKeyProperty[] = "Key";
// A separator draws no text, so the caption is kept beside it.
const char kCaptionProperty[] = "Caption";
}  // namespace

frmSysTray::frmSysTray(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("frmSysTray"));
  setWindowTitle(QStringLiteral("Sys Tray Interface"));
  // Must precede the Add call below, which hands the window's icon to the tray.
  if (owner) setWindowIcon(owner->windowIcon());
  mnuPopup_ = new QMenu(QStringLiteral("&Popup"), this);
  mnuPopup_->setObjectName(QStringLiteral("mnuPopup"));
  // The permanent item 0, out of sight until the first AddMenuItem.
  NewItem()->setVisible(false);

  tray_ = new platform_forms::TrayIcon(this);
  connect(tray_, &platform_forms::TrayIcon::Notify, this, &frmSysTray::TrayCallback);
  toolTip_ = scheduler::kSchedulerTitle;
  iconShown_ = tray_->Add(windowIcon(), toolTip_);
}

frmSysTray::~frmSysTray() { Unload(); }

// Also run by the destructor, so Remove is called a second time when the owner has already
// unloaded the component.
void frmSysTray::Unload() {
  tray_->Remove();
  iconShown_ = false;
}

bool frmSysTray::IconShown() const { return iconShown_; }

void frmSysTray::ToolTip(const QString& sTip) {
  toolTip_ = sTip;
  tray_->SetToolTip(sTip);
}

void frmSysTray::IconHandle(const QIcon& hIcon) {
  // Copies of one QIcon share a cache key, so setting the same icon again leaves the tray alone.
  if (hIcon.cacheKey() == windowIcon().cacheKey()) return;
  setWindowIcon(hIcon);
  tray_->SetIcon(hIcon);
}

void frmSysTray::SetDefaultMenuIndex(int lIndex) { defaultMenuIndex_ = ValidIndex(lIndex) ? lIndex : 0; }

QAction* frmSysTray::NewItem() {
  auto* item = new QAction(mnuPopup_);
  item->setObjectName(QStringLiteral("mnuSysTray(%1)").arg(mnuSysTray_.size()));
  // Captures the action and not its index, because removals change the list; mnuSysTray_Click
  // looks the index up at the click.
  connect(item, &QAction::triggered, this, [this, item] { mnuSysTray_Click(item); });
  mnuPopup_->addAction(item);
  mnuSysTray_ << item;
  return item;
}

// The caption "-" turns the item into a separator. The flag is set both ways, so an item that
// receives another caption during a removal becomes an ordinary entry again.
void frmSysTray::SetCaption(QAction* item, const QString& caption) {
  const bool separator = caption == QLatin1String("-");
  item->setProperty(kCaptionProperty, caption);
  item->setText(separator ? QString() : caption);
  item->setSeparator(separator);
}

int frmSysTray::AddMenuItem(const QString& sCaption, bool bChecked, const QString& sKey, bool bDefault) {
  QAction* item;
  if (!firstItemUsed_) {
    firstItemUsed_ = true;
    // The first entry drops the initial default of 0, so the menu has no default until an entry
    // asks for it.
    defaultMenuIndex_ = -1;
    item = mnuSysTray_.first();
  } else {
    item = NewItem();
  }
  item->setVisible(true);
  item->setProperty(kKeyProperty, sKey);
  SetCaption(item, sCaption);
  // An entry added without a check mark is not checkable, so clicking it does not toggle one.
  item->setCheckable(bChecked);
  item->setChecked(bChecked);
  const int index = static_cast<int>(mnuSysTray_.indexOf(item));
  if (bDefault) defaultMenuIndex_ = index;
  return index;
}

// An index out of range is ignored. Item 0 is never deleted: removing it only blanks its caption,
// and its key stays. For any other index, each later item hands its caption and key to the one
// before, and the last action is deleted.
void frmSysTray::RemoveMenuItem(int iIndex) {
  if (!ValidIndex(iIndex)) return;
  if (iIndex == 0) {
    SetCaption(mnuSysTray_.first(), QString());
    return;
  }
  // Captions and keys move up; check marks, enabled states and the default stay in place.
  for (int i = iIndex; i + 1 < mnuSysTray_.size(); ++i) {
    SetCaption(mnuSysTray_[i], MenuCaption(i + 1));
    mnuSysTray_[i]->setProperty(kKeyProperty, mnuSysTray_[i + 1]->property(kKeyProperty));
  }
  delete mnuSysTray_.takeLast();
}

void frmSysTray::EnableMenuItem(int lIndex, bool bState) {
  if (ValidIndex(lIndex)) mnuSysTray_[lIndex]->setEnabled(bState);
}

void frmSysTray::ShowMenu() {
  activateWindow();
  // A default of -1, or one past the end after removals, gives a null action and so no highlighted
  // entry.
  mnuPopup_->setDefaultAction(defaultMenuIndex_ >= 0 ? MenuItem(defaultMenuIndex_) : nullptr);
  mnuPopup_->popup(QCursor::pos());
}

void frmSysTray::ShowBalloonTip(const QString& sMessage, const QString& sTitle, int eIcon, int lTimeOutMs) {
  tray_->ShowBalloon(sMessage, sTitle, eIcon, lTimeOutMs);
}

QAction* frmSysTray::MenuItem(int index) const { return ValidIndex(index) ? mnuSysTray_[index] : nullptr; }

QString frmSysTray::MenuCaption(int index) const {
  return ValidIndex(index) ? mnuSysTray_[index]->property(kCaptionProperty).toString() : QString();
}

QString frmSysTray::MenuKey(int index) const {
  return ValidIndex(index) ? mnuSysTray_[index]->property(kKeyProperty).toString() : QString();
}

void frmSysTray::mnuSysTray_Click(QAction* item) {
  const int index = static_cast<int>(mnuSysTray_.indexOf(item));
  if (index >= 0) emit MenuClick(index, MenuKey(index));
}

// The two buttons differ: the left one reports SysTrayMouseDown when it is released, the right one
// as soon as it is pressed.
void frmSysTray::TrayCallback(int message) {
  switch (message) {
    case platform_forms::TRAY_MOUSE_MOVE: emit SysTrayMouseMove(); break;
    case platform_forms::TRAY_LEFT_UP: emit SysTrayMouseDown(1); break;
    case platform_forms::TRAY_LEFT_DOUBLE_CLICK: emit SysTrayDoubleClick(1); break;
    case platform_forms::TRAY_RIGHT_DOWN: emit SysTrayMouseDown(2); break;
    case platform_forms::TRAY_RIGHT_UP: emit SysTrayMouseUp(2); break;
    case platform_forms::TRAY_RIGHT_DOUBLE_CLICK: emit SysTrayDoubleClick(2); break;
    case platform_forms::TRAY_BALLOON_SHOW: emit BalloonShow(); break;
    case platform_forms::TRAY_BALLOON_HIDE: emit BalloonHide(); break;
    case platform_forms::TRAY_BALLOON_TIMEOUT: emit BalloonTimeOut(); break;
    case platform_forms::TRAY_BALLOON_CLICK: emit BalloonClicked(); break;
    default: break;  // the left press among them raises nothing
  }
}

}  // namespace scheduler_forms
