#pragma once
// The desktop's notification area: one icon with its tool tip and balloon messages, and
// the mouse actions on it reported as the numbers of the classic tray callbacks, so the
// component above keeps one table of what each means.
#include <QIcon>
#include <QObject>
#include <QString>

class QSystemTrayIcon;

namespace platform_forms {

enum TrayMessage : int {
  TRAY_MOUSE_MOVE = 512,
  TRAY_LEFT_DOWN = 513,
  TRAY_LEFT_UP = 514,
  TRAY_LEFT_DOUBLE_CLICK = 515,
  TRAY_RIGHT_DOWN = 516,
  TRAY_RIGHT_UP = 517,
  TRAY_RIGHT_DOUBLE_CLICK = 518,
  TRAY_BALLOON_SHOW = 1026,
  TRAY_BALLOON_HIDE = 1027,
  TRAY_BALLOON_TIMEOUT = 1028,
  TRAY_BALLOON_CLICK = 1029,
};

// Balloon icon flags.
enum TrayBalloonIcon : int { TRAY_BALLOON_NONE = 0, TRAY_BALLOON_INFO = 1, TRAY_BALLOON_WARNING = 2, TRAY_BALLOON_ERROR = 3 };

class TrayIcon : public QObject {
  Q_OBJECT
 public:
  explicit TrayIcon(QObject* parent = nullptr);
  ~TrayIcon() override;

  // True when the desktop has a notification area.
  static bool Available();

  // Shows the icon; false when there is no notification area (nothing is shown then).
  bool Add(const QIcon& icon, const QString& tip);
  void SetToolTip(const QString& tip);
  void SetIcon(const QIcon& icon);
  void Remove();
  bool Shown() const;
  // A balloon message, where the notification area shows them; false otherwise.
  bool ShowBalloon(const QString& text, const QString& title, int icon, int timeOutMs);

 signals:
  // A mouse action or balloon event, as a TrayMessage number.
  void Notify(int message);

 private:
  QSystemTrayIcon* icon_;
};

}  // namespace platform_forms
