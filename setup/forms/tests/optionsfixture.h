#pragma once
// A new pool of the shipped default template in a temporary program folder, the clock on
// 1 March 2013, and the pool options dialog opened and driven through its controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/help.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "setup/forms/Setup.h"
#include "setup/templates.h"
#include "tests/support/support.h"

namespace optionstest {

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.path());
    QDir().mkpath(core::state().SharedDataFolder);
    QFile::copy(testsupport::SourceDir() + "/data/template.dat", core::AppFilePath(core::FILE_TEMPLATES));
    core::AppSettings().SetDefaults();
    testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-01T10:00:00")));
    pool::state() = pool::State{};
    poolops::NewPool();
    answerer().Clear();
  }
  void TearDown() override {
    dialog.reset();
    pool::state() = pool::State{};
    setup::templateRecord() = setup::TemplateRecord{};
  }

  pool::State& P() { return pool::state(); }
  pool::SetupRecord& S() { return pool::state().Setup; }

  // The dialog as its command opens it, shown and active.
  setup_forms::Setup& Open(const QString& startTab = QStringLiteral("A")) {
    dialog = std::make_unique<setup_forms::Setup>(startTab);
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    return *dialog;
  }
  // Opens the dialog and goes to a tab; the tabs left on the way pass their checks.
  setup_forms::Setup& OpenOn(QChar letter) {
    Open();
    EXPECT_TRUE(dialog->SelectTab(letter));
    return *dialog;
  }
  QWidget* W(const QString& name) { return testsupport::Control(dialog.get(), name); }
  QLineEdit* Box(const QString& name) { return ControlAs<QLineEdit>(dialog.get(), name); }
  QComboBox* List(const QString& name) { return ControlAs<QComboBox>(dialog.get(), name); }
  // A region box's text, typed.
  void TypeRegion(int n, const QString& text) { List(QStringLiteral("TXT_Region%1").arg(n))->setEditText(text); }
  bool Closed() const { return !dialog->isVisible(); }

  // A left click on a tab of the strip, as the mouse gives it.
  void ClickTab(int index) {
    QTabBar* strip = dialog->SetupStrip();
    const QPoint at = strip->tabRect(index).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, strip->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(strip, &event);
    }
  }
  // An arrow key on the strip.
  void ArrowOnStrip(Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(dialog->SetupStrip(), &event);
  }
  // Runs act on the next modal window while trigger runs; the window is closed afterwards
  // when act left it open.
  static void OnNextModal(const std::function<void(QWidget*)>& act, const std::function<void()>& trigger) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      ASSERT_NE(modal, nullptr);
      act(modal);
      ran = true;
      if (auto* d = qobject_cast<QDialog*>(modal); d && d->isVisible()) d->reject();
    });
    trigger();
    EXPECT_TRUE(ran);
  }

  testsupport::TempDir dir;
  std::unique_ptr<setup_forms::Setup> dialog;
};

}  // namespace optionstest
