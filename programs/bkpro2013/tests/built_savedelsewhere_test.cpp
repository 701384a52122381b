// Two built pool manager windows on one pool, each clicking a result of its own and saving,
// in both orders: the second window to open says the pool is open in the other, and the
// window that saves last is told of the other's save and does what the organiser chose.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <memory>

#include "core/state.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/builtmanager.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/support.h"

namespace {

// A built pool manager started on a pool, driven by its own script, not waited for.
struct DrivenWindow {
  std::unique_ptr<QProcess> Process;
  QString Log;
};

class TwoWindows : public bkpro2013test::Wiring {
 protected:
  void SetUp() override {
    Wiring::SetUp();
    bkpro2013test::StoreSettingsForBuiltManager();
    pool_ = dir_.file(QStringLiteral("a.bk"));
    // The semifinals of four teams: each window sets the winner of one.
    const QString teams = dir_.file(QStringLiteral("teams.txt"));
    testsupport::WriteBytes(teams, "Nettleby\nHarlow\nAmberlyn\nFenwick\n");
    QProcess make;
    make.start(testsupport::PoolToolPath(), {QStringLiteral("new"), pool_, QStringLiteral("--template"), QStringLiteral("5"),
                                             QStringLiteral("--team-names"), teams});
    ASSERT_TRUE(make.waitForFinished(60000) && make.exitCode() == 0) << make.readAllStandardError().toStdString();
  }

  DrivenWindow Start(const QString& name, const QStringList& steps) {
    const QString work = dir_.file(name);
    QDir().mkpath(work);
    const QString script = work + QStringLiteral("/steps.txt");
    DrivenWindow w{std::make_unique<QProcess>(), work + QStringLiteral("/steps.log")};
    testsupport::WriteDriverSteps(script, steps);
    w.Process->setProcessEnvironment(testsupport::DrivenProgramEnvironment(qEnvironmentVariable("HOME"), script, w.Log));
    w.Process->setWorkingDirectory(work);
    w.Process->start(testsupport::BinDir() + QStringLiteral("/bkpro2013"), {pool_});
    return w;
  }

  // Whether the file came before the window ended.
  static bool WaitFor(const QString& file, DrivenWindow& w) {
    for (int waited = 0; waited < 60000; waited += 20) {
      if (QFile::exists(file)) return true;
      if (w.Process->waitForFinished(20)) return QFile::exists(file);
    }
    return false;
  }

  // The window's driver lines once it ended, with a failure where it did not end well.
  static QStringList Finish(DrivenWindow& w, const char* which) {
    const bool ended = w.Process->waitForFinished(60000);
    const QStringList log = testsupport::LogLines(w.Log);
    EXPECT_TRUE(ended && w.Process->exitCode() == 0) << which << ":\n" << log.join('\n').toStdString();
    if (!ended) w.Process->kill();
    w.Process->waitForFinished(10000);
    return log;
  }

  // The winners of the two semifinals in the file.
  std::pair<int, int> Winners(const QString& file) {
    poolops::OpenPool(file);
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
    const pool::PairingsRecord& p = pool::state().Pairings;
    return {p.Winner(61), p.Winner(62)};
  }

  QString pool_;
};

TEST_F(TwoWindows, TheLaterSaveIsToldOfTheEarlierAndTheOrganisersChoiceStands) {
  const QString notice = pool_ + QStringLiteral(" is already open in another window.");
  const QString asked = QStringLiteral("box Save Pool|") + pool_ + QStringLiteral(" was changed by another program");
  const struct Case {
    const char* Name;
    bool FirstSavesFirst;  // the window opened first saves before the other
    const char* Answer;    // the later saver's answer
  } kCases[] = {
      {"opened first, saved last, saves his own", false, "Yes"},
      {"opened first, saved last, keeps the other's", false, "No"},
      {"opened first, saved last, saves as", false, "Cancel"},
      {"opened last, saved last, saves his own", true, "Yes"},
      {"opened last, saved last, keeps the other's", true, "No"},
      {"opened last, saved last, saves as", true, "Cancel"},
  };
  int n = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    ++n;
    // Both semifinals not played, as the pool was made.
    {
      poolops::OpenPool(pool_);
      pool::state().Pairings.SetWinner(61, 0);
      pool::state().Pairings.SetWinner(62, 0);
      poolops::SavePool(QStringLiteral("TEMP"));
      poolops::NewPool();  // nothing of the test holds the pool while the windows run
    }
    const QString mark = dir_.file(QStringLiteral("case%1-").arg(n));
    const QString firstOpen = mark + QStringLiteral("first.open");
    const QString secondOpen = mark + QStringLiteral("second.open");
    const QString earlierSaved = mark + QStringLiteral("earlier.saved");
    const QString savedAs = dir_.file(QStringLiteral("case%1-saved-as.bk").arg(n));
    // The earlier saver sets Nettleby through, the later one Amberlyn.
    const QStringList earlierSave = {QStringLiteral("menu MNU_Game_Save"), QStringLiteral("wait frmMain"),
                                     QStringLiteral("touch ") + earlierSaved, QStringLiteral("close frmMain"),
                                     QStringLiteral("closed")};
    QStringList laterSave = {QStringLiteral("until ") + earlierSaved, QStringLiteral("menu MNU_Game_Save")};
    if (n == 1) {
      const QString shots = testsupport::BuildDir() + QStringLiteral("/screenshots");
      QDir().mkpath(shots);
      laterSave << QStringLiteral("shot qt_msgbox_label ") + shots + QStringLiteral("/saved_elsewhere_question_built.png");
    }
    laterSave << QStringLiteral("box ") + QLatin1String(c.Answer);
    if (QLatin1String(c.Answer) == QLatin1String("Cancel")) {
      laterSave << QStringLiteral("filled treeView") << QStringLiteral("text fileNameEdit ") + savedAs
                << QStringLiteral("key fileNameEdit Return");
    }
    laterSave << QStringLiteral("wait frmMain") << QStringLiteral("close frmMain") << QStringLiteral("closed");
    const QString earlierClick = QStringLiteral("mouse Round5_Team(0) left");
    const QString laterClick = QStringLiteral("mouse Round5_Team(2) left");

    const QString results = QStringLiteral("node tvPlayerView Results");
    QStringList first = {QStringLiteral("wait frmMain"), results, c.FirstSavesFirst ? earlierClick : laterClick,
                         QStringLiteral("touch ") + firstOpen};
    if (c.FirstSavesFirst) first << QStringLiteral("until ") + secondOpen;
    first << (c.FirstSavesFirst ? earlierSave : laterSave);
    QStringList second;
    if (n == 1) {
      second << QStringLiteral("shot qt_msgbox_label ") + testsupport::BuildDir() +
                    QStringLiteral("/screenshots/open_elsewhere_notice_built.png");
    }
    second << QStringLiteral("box OK") << QStringLiteral("wait frmMain") << results
           << (c.FirstSavesFirst ? laterClick : earlierClick) << QStringLiteral("touch ") + secondOpen;
    second << (c.FirstSavesFirst ? laterSave : earlierSave);

    DrivenWindow one = Start(QStringLiteral("case%1-first").arg(n), first);
    ASSERT_TRUE(WaitFor(firstOpen, one)) << testsupport::LogLines(one.Log).join('\n').toStdString();
    DrivenWindow two = Start(QStringLiteral("case%1-second").arg(n), second);
    const QStringList secondLog = Finish(two, "the window opened second");
    const QStringList firstLog = Finish(one, "the window opened first");
    const QStringList& laterLog = c.FirstSavesFirst ? secondLog : firstLog;
    const QStringList& earlierLog = c.FirstSavesFirst ? firstLog : secondLog;

    EXPECT_EQ(secondLog.filter(notice).size(), 1) << secondLog.join('\n').toStdString();
    EXPECT_TRUE(firstLog.filter(notice).isEmpty()) << firstLog.join('\n').toStdString();
    EXPECT_EQ(laterLog.filter(asked).size(), 1) << laterLog.join('\n').toStdString();
    EXPECT_TRUE(earlierLog.filter(QStringLiteral("box Save Pool")).isEmpty()) << earlierLog.join('\n').toStdString();

    const auto [game1, game2] = Winners(pool_);
    if (QLatin1String(c.Answer) == QLatin1String("Yes")) {
      EXPECT_EQ(game1, 0) << "the organiser chose his own save over the other's";
      EXPECT_NE(game2, 0);
    } else {
      EXPECT_NE(game1, 0) << "the other window's save was lost";
      EXPECT_EQ(game2, 0);
    }
    if (QLatin1String(c.Answer) == QLatin1String("Cancel")) {
      const auto [asGame1, asGame2] = Winners(savedAs);
      EXPECT_EQ(asGame1, 0);
      EXPECT_NE(asGame2, 0) << "the later window's result is not in the file it saved as";
    }
    poolops::NewPool();
  }
}

}  // namespace
