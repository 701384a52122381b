/*
 * Gives the window tests a common starting point and shortcuts to the global state they share.
 * SetUp resets settings, report state, scoring state and window hooks, then calls Shape for the
 * pool; a test can call Shape again for another size or format. The states outlive a single test,
 * so what one leaves behind in them is cleared by the next SetUp.
 */
#pragma once
// A 64-team pool with players, the settings at their defaults, no report running, and the
// controls of the report-choice windows found by name.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "print/forms/PrintIt.h"
#include "reports/services.h"
#include "reports/state.h"
#include "scoring/state.h"
#include "tests/support/lookpool.h"
#include "tests/support/support.h"

namespace printforms_test {

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

class ReportWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::AppSettings().SetDefaults();
    core::state().AbortRequested = QStringLiteral("N");
    reports::state() = reports::State{};
    scoring::state() = scoring::State{};
    print_forms::printItHooks() = {};
    Shape(64, "B");
  }
  void Shape(int size, const char* format) {
    testsupport::ShapeLookPool(pool(), size, format);
    pool::State& p = pool();
    p.Setup.SetText(u"ConfidenceScoring", QStringLiteral("N"));
    for (int i = 1; i <= 5; ++i) p.Setup.SetText(QStringLiteral("PlayerInfo%1LAB").arg(i), QStringLiteral("Info %1").arg(i));
  }
  void AddPlayers(const QStringList& names) {
    for (const QString& name : names) testsupport::AddLookPlayer(pool(), name, testsupport::NoPick);
  }
  // Sets ReportCode and ExportReportCode together so that the two agree; the standings kind is
  // overwritten on each call too, even when kind is left out.
  void Report(const char* code, const char* kind = "") {
    run().ReportCode = QString::fromLatin1(code);
    run().StandingsKind() = QString::fromLatin1(kind);
    run().ExportReportCode = run().ReportCode;
  }
  // Sends the key presses straight to box, so it need not have the focus. A line feed becomes
  // Return with no text; other characters go as text with key code 0, so a handler that looks only
  // at key codes will not recognise them.
  static void Type(QWidget* box, const QString& text) {
    for (const QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, c == QLatin1Char('\n') ? Qt::Key_Return : 0, Qt::NoModifier,
                      c == QLatin1Char('\n') ? QString() : QString(c));
      QCoreApplication::sendEvent(box, &press);
    }
  }
  QString Setting(const char* name) { return core::AppSettings().Value(QString::fromLatin1(name)); }
  void SetSetting(const char* name, const QString& value) { core::AppSettings().SetValue(QString::fromLatin1(name), value); }

  pool::State& pool() { return pool::state(); }
  reports::State& run() { return reports::state(); }
};

}  // namespace printforms_test
