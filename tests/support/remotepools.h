#pragma once
// The players' program under test: a temporary program folder with the program's images,
// the program's state fresh, its common services installed over the scripted answerer, and
// pool copies made by pooltool and edited through their records.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <functional>

#include "core/state.h"
#include "pool/poolfile.h"
#include "pool/state.h"
#include "remote/commands.h"
#include "remote/feedback.h"
#include "remote/pickfile.h"
#include "remote/state.h"
#include "reports/services.h"
#include "reports/state.h"
#include "scoring/standingssteps.h"
#include "setup/pooltype.h"
#include "tests/support/desktop.h"
#include "tests/support/support.h"

namespace testsupport {

class RemoteFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    program_ = dir_.file(QStringLiteral("program"));
    CopyShippedImages(program_ + QStringLiteral("/images"));
    core::state().ProgramFolder = program_;
    pool::state() = pool::State{};
    remote::state() = remote::State{};
    remote::remoteHooks() = remote::RemoteHooks{};
    remote::pickSave() = remote::PickSaveState{};
    reports::state() = reports::State{};
    remote::InstallRemoteFeedback();
    pool::InstallPoolServices();
    scoring::InstallStandingsSteps();
    reports::InstallReportServices();
  }

  // The program folder, without a trailing "/".
  QString Program() const { return program_; }
  QString ProgramFile(const QString& name) const { return program_ + QLatin1Char('/') + name; }
  QString Documents() const { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }
  QString Temp(const QString& name) const { return dir_.file(name); }

  // "pooltool new PATH OPTIONS..." (its folder made first); the path back.
  QString MakePool(const QString& path, const QStringList& options = {}) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    RunPooltool(QStringList{QStringLiteral("new"), path} + options);
    return path;
  }
  void AddPlayers(const QString& path, int count) {
    RunPooltool({QStringLiteral("add-players"), path, QString::number(count)});
  }
  // The pool's records and players, changed and written back.
  void EditPool(const QString& path, const std::function<void(pool::PoolImage&)>& edit) {
    pool::PoolImage image;
    {
      QFile in(path);
      ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
      const core::Status read = pool::ReadPoolImage(in, image);
      ASSERT_TRUE(read.ok()) << read.Text.toStdString();
    }
    edit(image);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(pool::WritePoolImage(out, image).ok());
  }
  // A head-to-head round-by-round pool of that many slots and teams playing, the byes laid
  // out as the set-up lays them out.
  QString MakeHeadToHeadPool(const QString& path, int bracketSize, int playing) {
    return MakeByePool(path, bracketSize, playing, /*headToHead=*/true);
  }
  // A pool of that many slots and teams playing, a bracket or head-to-head round by round.
  QString MakeByePool(const QString& path, int bracketSize, int playing, bool headToHead) {
    MakePool(path, {QStringLiteral("--name"), QStringLiteral("Weekly Picks")});
    EditPool(path, [&](pool::PoolImage& image) {
      pool::State shaped;
      shaped.Setup = image.Setup;
      shaped.Pairings = image.Pairings;
      shaped.Setup.SetText(u"BracketOrHeadToHead", headToHead ? QStringLiteral("H") : QStringLiteral("B"));
      shaped.Setup.SetText(u"RoundByRound", headToHead ? QStringLiteral("Y") : QStringLiteral("N"));
      shaped.Setup.SetNumberOfTeams(bracketSize);
      shaped.Setup.SetInt(u"NumberOfTeamsPlaying", playing);
      for (int slot = 1; slot <= 64; ++slot) shaped.Pairings.SetSlotName(slot, QStringLiteral("Team%1").arg(slot));
      setup::FillByeSlots(shaped);
      image.Setup = shaped.Setup;
      image.Pairings = shaped.Pairings;
    });
    return path;
  }

  // The program's start-up with the command line's one argument (none: empty).
  bool Start(const QStringList& arguments = {}) { return remote::StartRemoteProgram(arguments); }

  TempDir dir_;
  DesktopRecorder desktop_;

 private:
  void RunPooltool(const QStringList& arguments) {
    QProcess tool;
    tool.start(PoolToolPath(), arguments);
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  }

  QString program_;
};

}  // namespace testsupport
