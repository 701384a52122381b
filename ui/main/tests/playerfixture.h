#pragma once
// A pool of named players shown in a main window reduced to its tree and controls: every
// test starts with the tree loaded from the pool and the player commands' state fresh.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>

#include "mainglue/mainglue.h"
#include "tests/support/fakemainwindow.h"
#include "core/services.h"
#include "pool/state.h"
#include "tests/support/support.h"
#include "ui/main/PlayerA.h"
#include "ui/main/gridstate.h"
#include "ui/main/playercommands.h"
#include "ui/main/tests/gridfixture.h"

namespace playertest {

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui_main::state() = ui_main::GridState{};
    ui_main::playerCommands() = ui_main::PlayerCommandState{};
    ui_main::playerHooks() = ui_main::PlayerHooks{};
    glue::state() = glue::State{};
    glue::InstallMainWindowView(&view_);
    UsePlayers({});
  }
  void TearDown() override {
    glue::InstallMainWindowView(nullptr);
    core::services() = core::Services{};
    ui_main::playerHooks() = ui_main::PlayerHooks{};
  }

  // A 64-team pool whose players have these IDs (rows in this order), its tree loaded.
  void UsePlayers(const QStringList& ids) {
    gridtest::MakePool(pool::state(), 64, QStringLiteral("B"), static_cast<int>(ids.size()));
    pool::State& p = pool::state();
    p.Setup.SetText(u"PlayerIDLAB", QStringLiteral("Name"));
    for (int n = 1; n <= 3; ++n) p.Setup.SetText(QStringLiteral("Info%1ListType").arg(n), QStringLiteral("T"));
    p.PoolFilePath = QStringLiteral("Untitled.bk");
    for (int row = 1; row <= ids.size(); ++row) p.Players.PlayersID.Set(row, ids[row - 1]);
    glue::LoadPlayerTree();
    view_.journal.clear();
  }
  // The players' nodes as "key|text", in tree order.
  QStringList PlayerNodes() const {
    QStringList out;
    for (const QString& child : view_.Children(glue::state().PlayersNode)) out << child.section(QLatin1Char('|'), 0, 1);
    return out;
  }
  void Select(const QString& key) { view_.selectedKey = key; }
  pool::State& Pool() { return pool::state(); }

  // The Add / Update Player dialog as the manager fills it: act runs while it is open.
  static void DriveDialog(const std::function<void(ui_main::PlayerA&)>& act) {
    ui_main::PlayerA dialog;
    testsupport::DriveModal(&dialog, [&] { act(dialog); });
  }
  static void Type(QWidget* root, const char* name, const QString& text) {
    auto* box = testsupport::ControlAs<QLineEdit>(root, QString::fromLatin1(name));
    ASSERT_NE(box, nullptr);
    box->setText(text);
  }

  testsupport::FakeMainWindow view_;
};

}  // namespace playertest
