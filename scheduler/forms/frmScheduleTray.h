#pragma once
// The Monitor window: the scheduler's clock, its processing state and the "Show In
// System Tray" box. Hidden unless "-V"; its minute timer runs the watch; closing it ends
// the program, except that its close box only hides it.
#include <QWidget>

class QCheckBox;
class QLabel;
class QTimer;

namespace scheduler_forms {

class frmSysTray;

// The scheduler's picture: the Monitor window's icon, the tray icon and the About picture.
QIcon SchedulerIcon();

class frmScheduleTray : public QWidget {
  Q_OBJECT
 public:
  explicit frmScheduleTray(QWidget* parent = nullptr);
  ~frmScheduleTray() override;

  // The start-up after the running check: log lines, visibility, the tray icon, the timer.
  void Form_Load();

  void tmrClock_Timer();
  void chkSysTray_Click();
  void m_frmSysTray_SysTrayMouseDown(int eButton);
  void m_frmSysTray_SysTrayDoubleClick(int eButton);
  void m_frmSysTray_MenuClick(int lIndex, const QString& sKey);

  // Closes the window as the program does (Exit, the scheduler shutting itself down),
  // not as its close box does.
  void Unload();

  frmSysTray* SysTray() const { return m_frmSysTray_; }
  bool TrayIconLoaded() const { return m_frmSysTray_ != nullptr; }
  QTimer* tmrClock() const { return tmrClock_; }

 signals:
  // The window has unloaded: the program ends.
  void Unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // False when the close is refused or only hides the window.
  bool Form_QueryUnload(bool closeBox);
  void Form_Unload();
  void UnloadSysTray();
  void ShowMonitor();

  QLabel* lblClock_;
  QCheckBox* chkSysTray_;
  QLabel* lblProcessing_;
  QTimer* tmrClock_;
  frmSysTray* m_frmSysTray_ = nullptr;
  bool programClose_ = false;
};

}  // namespace scheduler_forms
