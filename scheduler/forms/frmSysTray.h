#pragma once
// The tray-icon component: one icon in the notification area with its tool tip, balloon
// tips and pop-up menu, turning the desktop's callbacks into events for its owner. The
// menu is an item array whose item 0 always exists.
#include <QIcon>
#include <QList>
#include <QWidget>

class QAction;
class QMenu;

namespace platform_forms {
class TrayIcon;
}

namespace scheduler_forms {

class frmSysTray : public QWidget {
  Q_OBJECT
 public:
  // The load: the icon is added with the window's icon and the program's description.
  explicit frmSysTray(QWidget* owner = nullptr);
  ~frmSysTray() override;
  // The unload: the icon is deleted.
  void Unload();

  // False when the desktop has no notification area (the menu exists all the same).
  bool IconShown() const;
  QString CurrentToolTip() const { return toolTip_; }

  void ToolTip(const QString& sTip);
  void IconHandle(const QIcon& hIcon);
  int DefaultMenuIndex() const { return defaultMenuIndex_; }
  // A valid index is taken; any other sets 0.
  void SetDefaultMenuIndex(int lIndex);

  int AddMenuItem(const QString& sCaption, bool bChecked, const QString& sKey, bool bDefault);
  void RemoveMenuItem(int iIndex);
  void EnableMenuItem(int lIndex, bool bState);
  void ShowMenu();
  void ShowBalloonTip(const QString& sMessage, const QString& sTitle, int eIcon, int lTimeOutMs);

  // The item array, for the owner and tests.
  QMenu* mnuPopup() const { return mnuPopup_; }
  int MenuItemCount() const { return static_cast<int>(mnuSysTray_.size()); }
  QAction* MenuItem(int index) const;
  QString MenuCaption(int index) const;
  QString MenuKey(int index) const;

  // A callback of the desktop by its number (mouse actions and balloon events).
  void TrayCallback(int message);

 signals:
  void SysTrayMouseDown(int eButton);
  void SysTrayMouseUp(int eButton);
  void SysTrayMouseMove();
  void SysTrayDoubleClick(int eButton);
  void MenuClick(int lIndex, const QString& sKey);
  void BalloonShow();
  void BalloonHide();
  void BalloonTimeOut();
  void BalloonClicked();

 private:
  bool ValidIndex(int lIndex) const { return lIndex >= 0 && lIndex < mnuSysTray_.size(); }
  void SetCaption(QAction* item, const QString& caption);
  QAction* NewItem();
  void mnuSysTray_Click(QAction* item);

  platform_forms::TrayIcon* tray_;
  bool iconShown_ = false;
  QString toolTip_;
  QMenu* mnuPopup_;
  QList<QAction*> mnuSysTray_;
  int defaultMenuIndex_ = 0;
  bool firstItemUsed_ = false;
};

}  // namespace scheduler_forms
