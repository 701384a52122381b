#pragma once
// The main window as the program starts it: folders in a temporary program folder, the
// settings at their defaults (no welcome window), the lifecycle and glue hooks installed,
// and pool files written as fixtures.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <functional>
#include <memory>

#include "platform/fonts.h"
#include "mainglue/mainglue.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "poolops/lifecycle.h"
#include "pool/playertable.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "tests/support/support.h"
#include "ui/main/frmMain.h"
#include "ui/main/gridstate.h"
#include "ui/main/mainhooks.h"
#include "ui/main/playercommands.h"
#include "ui/main/playertree.h"
#include "setup/templates.h"

namespace maintest {

using testsupport::answerer;

inline const QString kData = testsupport::SourceDir() + "/data";

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStates();
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
    QDir().mkpath(core::state().SharedDataFolder);
    QDir().mkpath(core::state().UserDataFolder);
    QFile::copy(kData + QStringLiteral("/template.dat"), core::AppFilePath(core::FILE_TEMPLATES));
    core::AppSettings().SetDefaults();
    core::AppSettings().SetValue(QStringLiteral("First Time"), QStringLiteral("N"));
    core::AppSettings().SetValue(QStringLiteral("Open Last File"), QStringLiteral("N"));
    core::AppSettings().SetValue(QStringLiteral("App Font Name"), QStringLiteral("Arial"));
    // A restored window that fits the offscreen screen, in the normal state.
    Set("MDI State", "0");
    Set("MDI Left", "150");
    Set("MDI Top", "150");
    Set("MDI Width", "9000");
    Set("MDI Height", "6750");
    Set("Splitter Left", "2250");
    pool::InstallPoolServices();
    poolops::InstallPoolOpsServices();
    setup::InstallTemplateServices();
    glue::InstallMainGlueServices();
    ui_main::frmMain::EndProcess() = [this] { ++endedProcess; };
  }

  void TearDown() override {
    window.reset();
    pool::AbandonPoolFile();
    ResetStates();
  }

  static void ResetStates() {
    pool::state() = pool::State{};
    glue::state() = glue::State{};
    ui_main::state() = ui_main::GridState{};
    ui_main::hooks() = ui_main::GridHooks{};
    ui_main::mainState() = ui_main::MainState{};
    platform::fontNames() = platform::FontNames{};
    ui_main::mainHooks() = ui_main::MainHooks{};
    setup::templateRecord() = setup::TemplateRecord{};
    ui_main::playerHooks() = ui_main::PlayerHooks{};
    ui_main::playerCommands() = ui_main::PlayerCommandState{};
  }

  static void Set(const char* name, const QString& value) {
    core::AppSettings().SetValue(QString::fromLatin1(name), value);
  }
  static QString Get(const char* name) { return core::AppSettings().Value(QString::fromLatin1(name)); }

  // A pool file with the tournament name and the players in this order; shape changes the
  // new pool before it is saved.
  QString WritePool(const QString& fileName, const QString& tourney, const QStringList& players,
                    const std::function<void(pool::State&)>& shape = {}) {
    pool::State& p = pool::state();
    p.StartupPhase = QStringLiteral("S");  // no window to refresh yet
    poolops::NewPool();
    if (shape) shape(p);
    p.Setup.SetText(u"Tourney_Name", tourney);
    for (const QString& name : players) {
      EXPECT_TRUE(pool::AddPlayerRow(p));
      p.Players.PlayersID.Set(p.PlayerCount, name);
    }
    p.PoolFilePath = dir.file(fileName);
    poolops::SavePool(QStringLiteral("NORMAL"));
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
    const QString path = p.PoolFilePath;
    p = pool::State{};
    return path;
  }

  // The window constructed and loaded as the start-up loads it, with the command line.
  ui_main::frmMain& Load(const QString& commandLine = QString()) {
    core::state().StartupCommandLine = commandLine;
    window = std::make_unique<ui_main::frmMain>();
    window->Form_Load();
    return *window;
  }

  // The answerer's record of boxes from here on.
  static void ForgetBoxes() { answerer().Clear(); }

  // The texts of the children of a node ("" the roots), in order.
  QStringList Children(glue::TreeNodeId parent) const {
    QStringList out;
    ui_main::PlayerTree* tree = window->Tree();
    if (parent == 0) {
      for (int i = 0; i < tree->topLevelItemCount(); ++i) out << tree->topLevelItem(i)->text(0);
      return out;
    }
    QTreeWidgetItem* node = tree->Item(parent);
    for (int i = 0; node && i < node->childCount(); ++i) out << node->child(i)->text(0);
    return out;
  }

  // The node click as the manager makes it with the button (1 left, 2 right).
  void ClickNode(const QString& key, int button = 1) {
    glue::state().TreeMouseButton = button;
    window->tvPlayerView_NodeClick(window->FindTreeNode(key));
  }
  void ClickRoot(glue::TreeNodeId root, int button = 1) {
    glue::state().TreeMouseButton = button;
    window->tvPlayerView_NodeClick(root);
  }

  testsupport::TempDir dir;
  std::unique_ptr<ui_main::frmMain> window;
  int endedProcess = 0;
};

}  // namespace maintest
