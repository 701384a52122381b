#pragma once
// The pool manager's main window as the core knows it: caption, status bar and the
// load order (show unless silent, unload the splash, start-up pool, then the scheduled
// jobs or the normal start tail).
#include <QMainWindow>

class QLabel;

namespace core_forms {

class frmMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // The load sequence; call once after construction.
  void Form_Load();
  void SetStatusPanelText(int panel, const QString& text);
  QString StatusPanelText(int panel) const;

 protected:
  // Closing stores the settings.
  void closeEvent(QCloseEvent* event) override;

 private:
  QList<QLabel*> panels_;
};

// Loads the main window (the LoadMainWindow service of the start-up).
void LoadMainWindow();
frmMain* MainWindow();

}  // namespace core_forms
