// The main window's side of the windows that look at the pool: their commands, and the
// pick verification's window and the blink that shows the manager a missing pick.
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/settings.h"
#include "core/state.h"
#include "mainglue/mainglue.h"
#include "platform/forms/colors.h"
#include "pool/state.h"
#include "scoring/state.h"
#include "ui/entry/Verify.h"
#include "ui/entry/poolviews.h"
#include "ui/entry/state.h"
#include "ui/main/bracketpane.h"
#include "ui/main/frmMain.h"
#include "ui/main/gridstate.h"
#include "ui/main/mainhooks.h"

namespace ui_main {
namespace {

const QString kNoStoredPosition = QStringLiteral("99999");
constexpr int kBlinkSteps = 6;

bool SurvivorPool() { return pool::state().Setup.Text(u"SurvivorPool") == QLatin1String("Y"); }

// The available area of the window's screen (all of the plane without one).
QRect ScreenArea(const QWidget* window) {
  return window->screen() ? window->screen()->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
}

// The top left corner that keeps a frame at (x, y) wholly inside the area where it can be.
QPoint InsideArea(int x, int y, const QRect& frame, const QRect& area) {
  return {std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - frame.width())),
          std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()))};
}

}  // namespace

void frmMain::ConnectPoolViewCommands() {
  AutoFix_ = new QTimer(this);
  AutoFix_->setObjectName(QStringLiteral("AutoFix"));
  AutoFix_->setInterval(300);
  connect(AutoFix_, &QTimer::timeout, this, &frmMain::AutoFix_Timer);
  mainHooks().StartVerifyBlink = [] {
    if (frmMain* window = MainWindow()) window->AutoFix()->start();
  };

  const struct {
    const char* menu;
    const char* tool;
    const char* kind;
  } kStandings[] = {
      {"MNU_Calculate_Standings", "CurrentStandings", "C"},
      {"MNU_Calculate_Projected_Standings", "ProjectedStandings", "P"},
      {"MNU_Calculate_Season_Standings", nullptr, "S"},
  };
  for (const auto& s : kStandings) {
    const auto run = [kind = QString::fromLatin1(s.kind)] {
      scoring::state().StandingsKind = kind;
      glue::CalculateStandingsCommand();
    };
    SetCommand(QString::fromLatin1(s.menu), run);
    if (s.tool) SetCommand(QString::fromLatin1(s.tool), run);
  }
  for (const char* name : {"MNU_Tools_Pick_Verify", "PickVerification"}) {
    SetCommand(QString::fromLatin1(name), [this] { Selected_Verify(); });
  }
  for (const char* name : {"MNU_Tournament_Summary", "ChampionsSummary"}) {
    SetCommand(QString::fromLatin1(name), &ui_entry::ChampionsSummaryCommand);
  }
}

void frmMain::Selected_Verify() {
  if (pool::state().PlayerCount == 0) {
    core::ShowMessage(QStringLiteral("There are no players."), core::MB_ICONINFORMATION, core::kMessageTitle);
    return;
  }
  if (ui_entry::state().VerifyWindowOpen == QLatin1String("Y")) return;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  auto* window = new ui_entry::Verify(this);
  window->setAttribute(Qt::WA_DeleteOnClose);
  verify_ = window;
  window->adjustSize();
  const core::Settings& settings = core::AppSettings();
  const QString left = settings.Value(QStringLiteral("Verify Left"));
  const QString top = settings.Value(QStringLiteral("Verify Top"));
  const bool stored = left != kNoStoredPosition || top != kNoStoredPosition;
  if (stored) {
    window->move(left.toInt() / kTwipsPerPixel, top.toInt() / kTwipsPerPixel);
  } else {
    core_forms::CentreOverMain(window, this);
  }
  window->show();
  if (stored) {
    // A place off the screen (another screen's, an older size) is pulled in once the
    // window's frame is known.
    const QRect frame = window->frameGeometry();
    const QPoint inside = InsideArea(frame.x(), frame.y(), frame, ScreenArea(window));
    if (inside != frame.topLeft()) window->move(inside);
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmMain::AutoFix_Timer() {
  glue::State& g = glue::state();
  const bool survivor = SurvivorPool();
  if (survivor || g.AutoFixTicks >= kBlinkSteps) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    SetVerifyFixMode(QStringLiteral("NV"));
    AutoFix_->stop();
    if (verify_) verify_->setEnabled(true);
    if (!survivor && g.FixCellCode == QLatin1String("62")) {
      platform_forms::SetBackColor(pane_->TieBreaker(), platform_forms::SystemColor(platform_forms::COLOR_WINDOW));
      core_forms::SelectAllText(pane_->TieBreaker());
    }
    return;
  }
  BlinkFixCell(g.AutoFixTicks);
  ++g.AutoFixTicks;
}

QWidget* frmMain::FixCell() const {
  const QString code = glue::state().FixCellCode;
  if (code == QLatin1String("62")) return pane_->TieBreaker();
  // The cell of a pick is the one the game's winner moves into: round r's game n sits in
  // column r + 1 at index n - 1.
  bool numeric = false;
  const int number = code.mid(1).toInt(&numeric);
  const int round = code.isEmpty() ? 0 : code.front().digitValue();
  if (!numeric || round < 1 || round > 6) return nullptr;
  return pane_->Panel(round + 1, number - 1);
}

void frmMain::BlinkFixCell(int step) {
  QWidget* cell = FixCell();
  if (!cell) return;
  if (step == 0 && verify_) KeepVerifyBeside(cell);
  const bool red = step % 2 == 0;
  const QColor blink(255, 0, 0);
  if (cell == pane_->TieBreaker()) {
    platform_forms::SetBackColor(pane_->TieBreaker(),
                                 red ? blink : platform_forms::SystemColor(platform_forms::COLOR_WINDOW));
  } else if (auto* panel = qobject_cast<TeamPanel*>(cell)) {
    panel->SetBackColor(red ? blink : platform_forms::SystemColor(platform_forms::COLOR_BTNFACE));
  }
}

void frmMain::KeepVerifyBeside(const QWidget* cell) {
  const QRect target(cell->mapToGlobal(QPoint(0, 0)), cell->size());
  const QRect frame = verify_->frameGeometry();
  if (!frame.intersects(target)) return;
  // The window that sent the manager to the cell must not hide it: it moves beside the cell,
  // to the right where the screen has room, else to the left, level with the cell.
  const QRect area = ScreenArea(verify_);
  constexpr int kGap = 8;
  int x = target.right() + 1 + kGap;
  if (x + frame.width() > area.right() + 1) x = target.left() - kGap - frame.width();
  verify_->move(verify_->pos() + InsideArea(x, target.top(), frame, area) - frame.topLeft());
}

}  // namespace ui_main
