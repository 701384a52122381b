// The wizard's Finish: the pages written into the open pool, or into a mini pool file
// while the open pool is held in memory and put back on every way out.
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <exception>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/paths.h"
#include "core/schedule.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "scoring/standings.h"
#include "scoring/state.h"
#include "setup/flags.h"
#include "setup/forms/Wizard.h"
#include "setup/forms/formtools.h"
#include "setup/forms/generalpage.h"
#include "setup/forms/locationspage.h"
#include "setup/forms/matchupspage.h"
#include "setup/forms/playerspage.h"
#include "setup/forms/scoringpage.h"
#include "setup/forms/tiebreakerpage.h"
#include "setup/minipool.h"

namespace setup_forms {
namespace {


// Holds the open pool and its template while a mini pool is made from them, and puts both
// back when it goes out of scope, whatever happened in between.
class OpenPoolHold {
 public:
  OpenPoolHold() : pool_(pool::state()), template_(setup::templateRecord()) {}
  ~OpenPoolHold() {
    pool::state() = std::move(pool_);
    setup::templateRecord() = std::move(template_);
  }
  OpenPoolHold(const OpenPoolHold&) = delete;
  OpenPoolHold& operator=(const OpenPoolHold&) = delete;

 private:
  pool::State pool_;
  setup::TemplateRecord template_;
};

// The standings of the open pool, so that a repick carries each player's points so far.
// False when a run was refused or stopped (it has said why): the points and the games
// played that the repick carries are then not known.
bool CalculateBaselines(bool seasonToo) {
  scoring::State& sc = scoring::state();
  const auto run = [&sc](const char* kind, const char* status) {
    core::SetStatusPanel(1, QLatin1String(status));
    sc.StandingsKind = QLatin1String(kind);
    sc.CalcScope = QStringLiteral("G");
    core::state().AbortRequested = setup::kNo;
    scoring::CalculateStandings();
    return core::state().AbortRequested != setup::kYes;
  };
  const bool calculated = (!seasonToo || run("S", "Calculating season standings baseline")) &&
                          run("C", "Calculating current standings baseline");
  core::SetStatusPanel(1, QStringLiteral("Ready"));
  return calculated;
}

}  // namespace

void Wizard::SaveAllInfo() {
  pool::State& p = pool::state();
  general_->Save();
  scoring_->Save();
  matchups_->Save();
  tieBreaker_->Save();
  locations_->Save();
  players_->Save();
  if (MiniMode()) {
    if (MiniTemplateType_ == setup::CUSTOM_TEMPLATE_TYPE) p.Setup.SetInt(u"TemplateType", MiniTemplateType_);
    setup::MiniPoolInputs in;
    in.RoundOffset = RoundOffset_;
    in.Repick = RepickMode_;
    in.Kind = MiniPoolKind_;
    in.StartTeams = StartTeams_;
    in.NextTemplateTeams = NextTemplateTeams_;
    in.NextTemplateTeamsPlaying = NextTemplateTeamsPlaying_;
    in.CompletedGamesCount = scoring::state().CompletedGames;
    in.PeriodGamesCount = scoring::state().CurrentPeriodGames;
    in.CarryOverPlayers = CB_CarryOverPlayers_->isChecked();
    in.LinkPools = CB_LinkPools_->isChecked();
    LinkedPoolTarget_ = setup::ApplyMiniPoolRules(in, p);
    return;
  }
  p.PoolChanged = setup::kYes;
}

bool Wizard::MiniPoolFinish(bool carryOverPlayers) {
  const QString& kind = MiniPoolKind_;
  const QString path = core::TrimRight(TXT_MiniPoolFile_->text());
  const QString openPool = pool::state().PoolFilePath.trimmed();
  bool written = false;
  LinkedPoolTarget_.clear();
  try {
    if (path.isEmpty()) {
      ShowInfo(QStringLiteral("A file name is required."));
      return false;
    }
    if (QFileInfo::exists(path)) {
      // By whatever name, the open pool's own file would be replaced by the pool made from it.
      if (core::IsSameFile(openPool, path)) {
        ShowInfo(path + QStringLiteral(" is the open pool's own file, so the ") + kind +
                 QStringLiteral(" Pool was not saved.\n\nChoose another file name for the ") + kind +
                 QStringLiteral(" Pool."));
        return false;
      }
      if (!core::IsPlainFile(path)) {
        ShowInfo(path + QStringLiteral(" is marked as read-only, hidden, or system and cannot be saved."));
        return false;
      }
      core::SetMousePointer(core::POINTER_DEFAULT);
      const int answer = core::AskQuestion(path + QStringLiteral(" already exists.  Do you want to replace it?"),
                                           core::MB_YESNO | core::MB_DEFBUTTON2 | core::MB_ICONQUESTION,
                                           QStringLiteral("Save ") + kind + QStringLiteral(" Pool"), 0);
      core::SetMousePointer(core::POINTER_HOURGLASS);
      // Yes lets the save replace the file in one step, so that a failed save keeps it.
      if (answer != core::IDYES) return false;
    }
    {
      const OpenPoolHold hold;
      pool::State& p = pool::state();
      p.RepickMode = RepickMode_;
      p.PoolFilePath = path;
      if (RepickMode_ && !CalculateBaselines(HeadToHead() && p.Setup.Int(u"SeasonTimes") > 1)) {
        ShowInfo(QStringLiteral("Your ") + kind +
                 QStringLiteral(" Pool was not created because the standings could not be calculated.\n\n"
                                "The points and the games played that it carries forward come from the standings."));
        return false;
      }
      SaveAllInfo();
      poolops::SavePool(carryOverPlayers ? QStringLiteral("MINIWITHPLAYERS") : QStringLiteral("MINIWITHOUTPLAYERS"));
      written = core::state().StepFailed != setup::kYes;
    }
    if (written && !RepickMode_ && CB_LinkPools_->isChecked()) {
      pool::State& p = pool::state();
      p.Setup.SetText(u"LinkedPoolLabel", txtLinkPoolName_->text().trimmed());
      p.Setup.SetText(u"LinkedPoolLink", LinkedPoolTarget_);
      p.PoolChanged = setup::kYes;
    }
  } catch (const std::exception& e) {
    ShowInfo(QStringLiteral("An error has occurred trying to save your ") + kind + QStringLiteral(" Pool.\n\nError: 0/") +
             QString::fromLocal8Bit(e.what()));
    return false;
  }
  if (written) MiniPoolLaunchPath_ = path;
  return written;
}

void Wizard::FailMiniPool() {
  core_forms::SelectAllText(TXT_MiniPoolFile_);
  MiniPoolLaunchPath_.clear();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Wizard::Finish() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  core::Settings& settings = core::AppSettings();
  if (!MiniMode()) {
    SaveAllInfo();
    DisplayPairings_ = DisplayNext_->isChecked();
    settings.SetValue(QStringLiteral("Display Pairings"), DisplayPairings_ ? setup::kYes : setup::kNo);
    core::SetMousePointer(core::POINTER_DEFAULT);
    accept();
    return;
  }
  if (!MiniPoolFinish(CB_CarryOverPlayers_->isChecked())) {
    FailMiniPool();
    return;
  }
  pool::State& p = pool::state();
  if (p.Setup.Text(u"ScheduleInclude") == setup::kYes) {
    const int answer = core::AskQuestion(
        QStringLiteral("The pool that you have been working with is scheduled, do you want to remove it from the schedule now?"),
        core::MB_YESNO | core::MB_ICONQUESTION, QStringLiteral("Remove From Schedule"), core::IDYES);
    if (answer == core::IDYES) {
      p.Setup.SetText(u"ScheduleInclude", setup::kNo);
      core::UpdateScheduleList(QStringLiteral("DELETE"), p.PoolFilePath);
      p.PoolChanged = setup::kYes;
    }
  }
  settings.SetValue(QStringLiteral("Carry Over Players"), CB_CarryOverPlayers_->isChecked() ? setup::kYes : setup::kNo);
  settings.SetValue(QStringLiteral("Launch MiniPool"), DisplayNext_->isChecked() ? setup::kYes : setup::kNo);
  if (!DisplayNext_->isChecked()) MiniPoolLaunchPath_ = QStringLiteral("NOLAUNCH");
  core::SetMousePointer(core::POINTER_DEFAULT);
  accept();
}

}  // namespace setup_forms
