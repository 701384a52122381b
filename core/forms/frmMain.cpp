/*
 * Runs the main window and the last stage of the start-up. The constructor records the window as
 * the active one and routes status texts to its panels; the destructor undoes both. LoadMainWindow
 * creates the window and calls Form_Load, which branches on the run mode.
 */
#include "core/forms/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "core/feedback.h"
#include "core/forms/Splash.h"
#include "core/forms/qtfeedback.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"

namespace core_forms {
namespace {
// Returns a reference so that the constructor and destructor can assign the pointer; it is null
// while there is no window.
frmMain*& Active() {
  static frmMain* window = nullptr;
  return window;
}
}  // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(core::kProgramTitle);
  resize(1000, 700);
  for (int i = 1; i <= 2; ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    // The first panel stretches over the free width; the second takes what its text needs.
    statusBar()->addWidget(label, i == 1 ? 1 : 0);
    panels_.append(label);
  }
  statusBar()->setObjectName(QStringLiteral("StatusBar"));
  Active() = this;
  // The sink captures this window, so it must be cleared before the window goes.
  InstallQtFeedback().StatusPanelSink = [this](int panel, const QString& text) { SetStatusPanelText(panel, text); };
}

frmMain::~frmMain() {
  // A window that is no longer the active one must not clear its successor's entries.
  if (Active() == this) {
    Active() = nullptr;
    InstallQtFeedback().StatusPanelSink = nullptr;
  }
}

// Panels count from 1, so panel 2 is panels_[1]; other numbers are ignored.
void frmMain::SetStatusPanelText(int panel, const QString& text) {
  if (panel >= 1 && panel <= panels_.size()) panels_[panel - 1]->setText(text);
}

QString frmMain::StatusPanelText(int panel) const {
  return panel >= 1 && panel <= panels_.size() ? panels_[panel - 1]->text() : QString();
}

void frmMain::closeEvent(QCloseEvent* event) {
  core::WriteSettings();
  QMainWindow::closeEvent(event);
}

void frmMain::Form_Load() {
  const core::Services& sv = core::services();
  if (core::state().RunMode != core::RUN_SCHEDULE_SILENT) show();
  UnloadSplash();
  core::SetStatusReady();
  // The start-up services are optional: one that is not set is passed over.
  if (sv.OpenStartupPool) sv.OpenStartupPool();
  if (core::state().RunMode != core::RUN_NORMAL) {
    if (sv.RunScheduledJobs) {
      sv.RunScheduledJobs();
    } else {
      // Nothing is scheduled in this build: the unattended run ends by itself.
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
  } else if (sv.NormalStartTail) {
    sv.NormalStartTail();
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void LoadMainWindow() {
  auto* window = new frmMain;
  // The window has no owner to delete it; closing it does.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->Form_Load();
}

frmMain* MainWindow() { return Active(); }

}  // namespace core_forms
