/*
 * Wraps Qt's tray icon and turns its signals into the numbers of the classic tray callbacks. The
 * constructor connects the icon's signals once, and from then on clicks reach listeners through
 * Notify. Add has to succeed before ShowBalloon can, since a balloon needs a visible icon; Remove
 * hides the icon but keeps it for another Add.
 */
#include "platform/forms/tray.h"

#include <QSystemTrayIcon>

namespace platform_forms {
namespace {

// A number outside the three cases, TRAY_BALLOON_NONE included, gives a balloon without an icon.
QSystemTrayIcon::MessageIcon MessageIconOf(int icon) {
  switch (icon) {
    case TRAY_BALLOON_INFO: return QSystemTrayIcon::Information;
    case TRAY_BALLOON_WARNING: return QSystemTrayIcon::Warning;
    case TRAY_BALLOON_ERROR: return QSystemTrayIcon::Critical;
    default: return QSystemTrayIcon::NoIcon;
  }
}

}  // namespace

// The icon is a child of this object, so Qt's parent ownership deletes it.
TrayIcon::TrayIcon(QObject* parent) : QObject(parent), icon_(new QSystemTrayIcon(this)) {
  // The desktop reports clicks as finished actions; each becomes the press and release
  // (or double-click) the callbacks above expect.
  connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
      case QSystemTrayIcon::Trigger:
        emit Notify(TRAY_LEFT_DOWN);
        emit Notify(TRAY_LEFT_UP);
        break;
      case QSystemTrayIcon::DoubleClick: emit Notify(TRAY_LEFT_DOUBLE_CLICK); break;
      case QSystemTrayIcon::Context:
        emit Notify(TRAY_RIGHT_DOWN);
        emit Notify(TRAY_RIGHT_UP);
        break;
      default: break;
    }
  });
  connect(icon_, &QSystemTrayIcon::messageClicked, this, [this] { emit Notify(TRAY_BALLOON_CLICK); });
}

TrayIcon::~TrayIcon() { Remove(); }

bool TrayIcon::Available() { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool TrayIcon::Add(const QIcon& icon, const QString& tip) {
  // Set before the check, so after a false return the icon and tip are still stored, though
  // hidden.
  icon_->setIcon(icon);
  icon_->setToolTip(tip);
  if (!Available()) return false;
  icon_->show();
  return true;
}

void TrayIcon::SetToolTip(const QString& tip) { icon_->setToolTip(tip); }

void TrayIcon::SetIcon(const QIcon& icon) { icon_->setIcon(icon); }

void TrayIcon::Remove() { icon_->hide(); }

bool TrayIcon::Shown() const { return icon_->isVisible(); }

bool TrayIcon::ShowBalloon(const QString& text, const QString& title, int icon, int timeOutMs) {
  if (!Shown() || !QSystemTrayIcon::supportsMessages()) return false;
  icon_->showMessage(title, text, MessageIconOf(icon), timeOutMs);
  // Sent as soon as the message is handed over; it does not wait for the desktop to show it.
  emit Notify(TRAY_BALLOON_SHOW);
  return true;
}

}  // namespace platform_forms
