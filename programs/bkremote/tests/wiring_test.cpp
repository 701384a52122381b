// The players' program as its own wiring leaves it: every slot its commands call is
// installed, and its windows open from the main window through that wiring.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <functional>

#include "core/feedback.h"
#include "core/services.h"
#include "pool/state.h"
#include "programs/bkremote/wiring.h"
#include "remote/commands.h"
#include "remote/feedback.h"
#include "remote/forms/BKNET.h"
#include "remote/state.h"
#include "reports/services.h"
#include "tests/support/remotepools.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;

struct Slot {
  const char* name;
  std::function<bool()> installed;
};

// Every slot the players' program reaches: its own windows, and the common code's seams on
// the way of its commands (loading, reports, the file boxes).
std::vector<Slot> CalledSlots() {
  const auto& h = remote::remoteHooks();
  const auto& s = core::services();
  const auto& r = reports::runHooks();
  return {
      {"remote::remoteHooks().ShowTournamentInfo", [&] { return bool(h.ShowTournamentInfo); }},
      {"remote::remoteHooks().ShowPickWizard", [&] { return bool(h.ShowPickWizard); }},
      {"remote::remoteHooks().ShowAdminMessageWindow", [&] { return bool(h.ShowAdminMessageWindow); }},
      {"remote::remoteHooks().CloseMainWindow", [&] { return bool(h.CloseMainWindow); }},
      {"core::services().RunFileDialog", [&] { return bool(s.RunFileDialog); }},
      {"core::services().PoolValue", [&] { return bool(s.PoolValue); }},
      {"core::services().ReportFileName", [&] { return bool(s.ReportFileName); }},
      {"reports::runHooks().RepaintMainWindow", [&] { return bool(r.RepaintMainWindow); }},
      {"reports::runHooks().OfferFtpUpload", [&] { return bool(r.OfferFtpUpload); }},
      {"reports::runHooks().RefreshReportWindows", [&] { return bool(r.RefreshReportWindows); }},
  };
}

// Slots the program calls and leaves empty on purpose, each with its reason.
const struct {
  const char* name;
  const char* reason;
} kLeftEmpty[] = {
    {"reports::runHooks().OfferFtpUpload", "the players' program uploads nothing: a page goes to the browser"},
    {"reports::runHooks().RefreshReportWindows", "the players' program has no report windows to refresh"},
};

bool LeftEmpty(const QString& name) {
  for (const auto& e : kLeftEmpty) {
    if (name == QLatin1String(e.name)) return true;
  }
  return false;
}

class Wiring : public testsupport::RemoteFixture {
 protected:
  // The program's wiring, its real boxes giving way to the scripted answerer, still under the
  // program's titles.
  void InstallWiringWithScriptedBoxes() {
    bkremote::InstallRemoteProgramServices();
    core::InstallFeedbackUi(&answerer());
    remote::InstallRemoteFeedback();
  }

  void SetUp() override {
    RemoteFixture::SetUp();
    remote::remoteHooks() = remote::RemoteHooks{};
    core::services() = core::Services{};
    reports::runHooks() = reports::RunHooks{};
  }
};

TEST_F(Wiring, EverySlotTheRemoteProgramCallsIsInstalled) {
  bkremote::InstallRemoteProgramServices();
  for (const Slot& slot : CalledSlots()) {
    const QString name = QLatin1String(slot.name);
    if (LeftEmpty(name)) {
      EXPECT_FALSE(slot.installed()) << slot.name << " is installed: take it off the list of slots left empty";
    } else {
      EXPECT_TRUE(slot.installed()) << slot.name << " is called but not installed";
    }
  }
  // The boxes carry the program's own titles.
  EXPECT_NE(dynamic_cast<remote::RemoteFeedbackUi*>(&core::feedbackUi()), nullptr);
}

// The next modal window that opens: act on it, then close it if it is still open.
void OnNextModal(const std::function<void(QWidget*)>& act) {
  QTimer::singleShot(0, [act] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr) << "no window opened";
    act(modal);
    if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) dialog->reject();
  });
}

void ClickTile(QWidget* root, const QString& name) {
  QWidget* tile = testsupport::Control(root, name);
  ASSERT_NE(tile, nullptr);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 4), QPointF(4, 4), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(tile, &release);
}

TEST_F(Wiring, TheMainWindowsTilesOpenTheProgramsWindows) {
  const QString path = MakePool(ProgramFile(QStringLiteral("network.dat")),
                                {QStringLiteral("--name"), QStringLiteral("Wired Pool")});
  AddPlayers(path, 2);
  InstallWiringWithScriptedBoxes();

  remote_forms::BKNET window;
  ASSERT_TRUE(window.Form_Load({}));
  window.show();

  struct Case {
    const char* tile;
    const char* window;  // the modal window's object name
  };
  const Case kCases[] = {{"GoName(0)", "INFO"}, {"GoName(2)", "PickWiz"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.tile);
    QString opened;
    OnNextModal([&](QWidget* modal) { opened = modal->objectName(); });
    ClickTile(&window, QLatin1String(c.tile));
    EXPECT_EQ(opened, QLatin1String(c.window));
  }
  // A report goes to the browser.
  ClickTile(&window, QStringLiteral("GoName(4)"));
  EXPECT_EQ(desktop_.Opened.size(), 1);
  // The administrator's message: none written, so the box says so.
  testsupport::Click(&window, QStringLiteral("BUT_Admin"));
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("There are no messages from the administrator.")});
  EXPECT_EQ(answerer().Boxes().front().title, QStringLiteral("Brackora Remote Message"));
  // Exit closes the main window.
  ClickTile(&window, QStringLiteral("GoName(9)"));
  EXPECT_FALSE(window.isVisible());
}

// Started without an argument, as the players start it once they have unpacked the mailed
// zip beside their pool copy: the network copy, else the pick disk copy, else the one
// ".bkr" copy beside the program is opened. With none or several, the empty window says
// how to open the pool file, and nothing is asked or told.
TEST_F(Wiring, StartedWithoutAnArgumentItOpensTheOneCopyBesideIt) {
  const QString made = MakePool(Temp(QStringLiteral("made/office.bk")), {QStringLiteral("--name"), QStringLiteral("Office Pool")});
  const struct {
    const char* name;
    QStringList files;
    const char* opened;  // nullptr: none
  } kCases[] = {
      {"one mailed copy", {"tourney.bkr"}, "tourney.bkr"},
      {"the network copy first", {"network.dat", "tourney.bkr"}, "network.dat"},
      {"the pick disk copy next", {"tourney.dat", "tourney.bkr"}, "tourney.dat"},
      {"two mailed copies", {"office.bkr", "tourney.bkr"}, nullptr},
      {"nothing beside it", {}, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    remote::state() = remote::State{};
    pool::state() = pool::State{};
    for (const QString& file : c.files) ASSERT_TRUE(QFile::copy(made, ProgramFile(file)));
    answerer().Clear();
    InstallWiringWithScriptedBoxes();
    {
      remote_forms::BKNET window;
      ASSERT_TRUE(window.Form_Load({}));
      window.show();
      const auto* title = testsupport::ControlAs<QLabel>(&window, QStringLiteral("LAB_PoolTitle"));
      const auto* hint = testsupport::ControlAs<QLabel>(&window, QStringLiteral("LAB_OpenPoolHint"));
      if (c.opened) {
        EXPECT_EQ(pool::state().PoolFilePath, ProgramFile(QLatin1String(c.opened)));
        EXPECT_EQ(title->text(), QStringLiteral("Office Pool"));
        ASSERT_NE(hint, nullptr);
        EXPECT_FALSE(hint->isVisible());
      } else {
        EXPECT_EQ(title->text(), QStringLiteral("NO POOL LOADED"));
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->isVisible());
        EXPECT_TRUE(hint->text().contains(QStringLiteral("Open Pool File..."))) << hint->text().toStdString();
      }
      EXPECT_TRUE(answerer().Prompts().isEmpty()) << answerer().Prompts().join('\n').toStdString();
      if (c.files.size() < 2) testsupport::Screenshot(&window, QStringLiteral("bkremote_start_") + QString::number(c.files.size()));
      if (c.files.size() == 2 && !c.opened) testsupport::Screenshot(&window, QStringLiteral("bkremote_start_several"));
    }
    for (const QString& file : c.files) QFile::remove(ProgramFile(file));
  }
}

}  // namespace
