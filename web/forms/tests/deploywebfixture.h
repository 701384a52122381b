/*
 * Puts the process-wide settings, pool, web-entry and online state back to known values before
 * each test, so that nothing carries over from the last one. A test then adjusts that state, opens
 * a wizard, which reads it, and works the controls through the static helpers. The reading helpers
 * turn labels, step names and summary rows into plain strings to compare. The account window is
 * replaced by a counter in the fixture.
 */
#pragma once
// A fresh 64-team pool with a new pool's web settings, the hosted-service account and its
// stand-in on loopback when a test needs them, and helpers that read and drive the Deploy
// via Web wizard by its control names.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <memory>

#include "bracket/defaults.h"
#include "core/settings.h"
#include "core/state.h"
#include "online/request.h"
#include "online/state.h"
#include "pool/state.h"
#include "reports/html/webhooks.h"
#include "tests/support/peers.h"
#include "tests/support/standardpool.h"
#include "tests/support/support.h"
#include "web/forms/Web.h"

namespace deployweb_test {

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

class DeployWebTest : public ::testing::Test {
 protected:
  // The order matters: the pool is emptied, given a new pool's defaults and then shaped to 64
  // teams. PoolChanged is reset last, so a test starts with an unchanged pool.
  void SetUp() override {
    testsupport::UseProgramFolder(dir_.file(QStringLiteral("program")));
    core::AppSettings().SetDefaults();
    pool::state() = pool::State{};
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, pool::state());
    testsupport::ShapeStandardPool(pool::state().Setup, pool::state().Pairings, 64, "B");
    pool::state().PoolChanged = "N";
    reports::webEntry() = reports::WebEntryState{};
    online::state() = online::State{};
    online::Windows windows;
    // Counts calls and returns without entering an account. The callback holds this fixture's
    // address, which is why TearDown has to remove it.
    windows.ShowAccountSettings = [this] { ++accountDialogs_; };
    online::SetWindows(windows);
    // A fixed clock keeps dates the same on every run.
    testsupport::SetNow(testsupport::At("2013-03-14T12:34:56"));
  }
  void TearDown() override { online::SetWindows({}); }

  // The account of the hosted methods, verified by the stand-in.
  void UseHostedService() {
    peer_ = std::make_unique<testsupport::HostedPeer>(false);
    // A failed ASSERT leaves this function only, so the account below stays unset while the test
    // itself goes on.
    ASSERT_TRUE(peer_->Started());
    core::AppSettings().SetValue(QStringLiteral("Account EMail"), QStringLiteral("pat@pool.example"));
    core::AppSettings().SetValue(QStringLiteral("Account Password"), QStringLiteral("pw1"));
  }

  // Refers to the live pool record, so a change made after Open reaches the running wizard's
  // checks too.
  pool::SetupRecord& SetupRec() { return pool::state().Setup; }
  // The FTP Manager's server, whether it uploads what Deploy via Web makes, and its Report and
  // Script Directories.
  void SetFtpFolders(const char* host, const char* deployUploaded, const char* pageFolder, const char* scriptFolder) {
    pool::SetupRecord& s = SetupRec();
    s.SetText(u"FTPHostName", QString::fromLatin1(host));
    s.SetText(u"FTPWebDeploy", QString::fromLatin1(deployUploaded));
    s.SetText(u"FTPRemoteDir", QString::fromLatin1(pageFolder));
    s.SetText(u"FTPRemoteScriptDir", QString::fromLatin1(scriptFolder));
  }
  std::unique_ptr<web_forms::Web> Open() {
    auto wizard = std::make_unique<web_forms::Web>();
    // Without show every isVisible would be false, whatever the wizard had set.
    wizard->show();
    return wizard;
  }

  static void Next(web_forms::Web& w) { Click(&w, QStringLiteral("BUT_Next")); }
  static void Back(web_forms::Web& w) { Click(&w, QStringLiteral("BUT_Back")); }
  // Sets the state directly, which works on pages not shown and sends toggled but not clicked.
  static void Choose(web_forms::Web& w, const char* option) { ControlAs<QRadioButton>(&w, QString::fromLatin1(option))->setChecked(true); }
  static void Check(web_forms::Web& w, const char* box, bool on) { ControlAs<QCheckBox>(&w, QString::fromLatin1(box))->setChecked(on); }
  static void Type(web_forms::Web& w, const char* box, const QString& text) {
    ControlAs<QLineEdit>(&w, QString::fromLatin1(box))->setText(text);
  }
  static QString Text(web_forms::Web& w, const char* name) {
    // The control's type decides what is read; any other type gives an empty string.
    QWidget* c = testsupport::Control(&w, QString::fromLatin1(name));
    if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
    if (auto* b = qobject_cast<QAbstractButton*>(c)) return b->text();
    return QString();
  }
  // The step names the list shows, in order.
  static QStringList StepNames(web_forms::Web& w) {
    QStringList names;
    // Goes through the rungs of the longest method and skips hidden ones, so Basic gives eight
    // names.
    for (int k = 0; k < web_forms::kWebSteps; ++k) {
      auto* rung = ControlAs<QLabel>(&w, QStringLiteral("Rung(%1)").arg(k));
      if (rung->isVisibleTo(&w)) names << rung->text();
    }
    return names;
  }
  static bool Struck(web_forms::Web& w, int step) {
    return ControlAs<QLabel>(&w, QStringLiteral("Rung(%1)").arg(step))->font().strikeOut();
  }
  static QStringList SummaryRows(web_forms::Web& w) {
    auto* list = ControlAs<QTreeWidget>(&w, QStringLiteral("LB_Summary"));
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) rows << list->topLevelItem(i)->text(0);
    return rows;
  }

  testsupport::TempDir dir_;
  std::unique_ptr<testsupport::HostedPeer> peer_;
  // googletest builds a new fixture for each test, so the count starts at 0.
  int accountDialogs_ = 0;
};

}  // namespace deployweb_test
