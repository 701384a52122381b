// A pool saved by another program (the tool, another window, a scheduled run) while the
// pool manager's window had it open: the window's save says so and does what the organiser
// chooses; the tool refuses to save over the window's save; the files kept beside the pool
// are written only where the window changed them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstdio>

#include "core/forms/filedialog.h"
#include "core/settings.h"
#include "core/sidefile.h"
#include "core/state.h"
#include "pool/entrymemory.h"
#include "pool/poolfile.h"
#include "pool/records.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "poolops/mailresume.h"
#include "programs/bkpro2013/tests/permailing.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;

struct PoolToolRun {
  int Exit = -1;
  QString Output;
};

PoolToolRun RunPoolTool(const QStringList& args) {
  QProcess tool;
  tool.start(testsupport::PoolToolPath(), args);
  PoolToolRun run;
  if (!tool.waitForFinished(60000)) return run;
  run.Exit = tool.exitCode();
  run.Output = QString::fromLocal8Bit(tool.readAllStandardOutput() + tool.readAllStandardError());
  return run;
}

// The pool in the file, as another look at it sees it: its name and its players.
struct InFile {
  QString Name;
  int Players = 0;
};
InFile ReadBack(const QString& file) {
  const QByteArray bytes = testsupport::ReadBytes(file);
  pool::SetupRecord setup;
  EXPECT_TRUE(setup.SetImage(bytes.mid(pool::kSetupPosition, static_cast<qsizetype>(setup.Size()))).ok()) << qPrintable(file);
  return {setup.Text(u"Tourney_Name").trimmed(), static_cast<int>(pool::PlayersInFileSize(bytes.size()))};
}

const QString kAsked = QStringLiteral(" was changed by another program since this pool was read.");

class SavedElsewhere : public bkpro2013test::PerPlayerMailing {
 protected:
  // The window's own change to the open pool: its name.
  static void RenamePool() {
    pool::State& p = pool::state();
    p.Setup.SetText(u"Tourney_Name", QStringLiteral("Window Pool"));
    p.PoolChanged = QStringLiteral("Y");
  }
  static void Save() { Trigger("MNU_Game_Save"); }
};

// pooltool add-players saves three players into the pool while the window has it open; the
// window's save then asks, and each answer keeps what it says.
TEST_F(SavedElsewhere, AWindowsSaveOverTheToolsSaveAsksAndDoesWhatTheOrganiserChose) {
  const struct Case {
    const char* Name;
    int Answer;
    const char* PoolName;  // in the pool's file after the save ("" as it was made)
    int PoolPlayers;
    const char* OpenName;  // of the window's pool after it
    int OpenPlayers;
    bool SavedAs;  // the window's pool went to another file
  } kCases[] = {
      {"Yes: his own over it", core::IDYES, "Window Pool", 2, "Window Pool", 2, false},
      {"No: the tool's kept and opened", core::IDNO, "", 5, "", 5, false},
      {"Cancel: his own under another name", core::IDCANCEL, "", 5, "Window Pool", 2, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    const QString name = QString::fromLatin1(c.Name).section(QLatin1Char(':'), 0, 0);
    const QString file = OpenNewPool(name + QStringLiteral(".bk"));
    const QString other = dir_.file(name + QStringLiteral("-b.bk"));
    const QString before = pool::state().Setup.Text(u"Tourney_Name").trimmed();
    RenamePool();
    const PoolToolRun tool = RunPoolTool({QStringLiteral("add-players"), file, QStringLiteral("3")});
    ASSERT_EQ(tool.Exit, 0) << qPrintable(tool.Output);

    answerer().Clear();
    answerer().ExpectQuestion(c.Answer);
    core::services().RunFileDialog = [other](const core::FileDialogRequest&) -> std::optional<QString> { return other; };
    Save();
    core::services().RunFileDialog = {};
    EXPECT_EQ(answerer().PendingAnswers(), 0u) << "the save asked nothing";
    ASSERT_FALSE(answerer().Boxes().empty());
    const testsupport::ShownBox& asked = answerer().Boxes().front();
    EXPECT_EQ(asked.title, QStringLiteral("Save Pool"));
    EXPECT_TRUE(asked.prompt.startsWith(file + kAsked)) << qPrintable(asked.prompt);
    if (c.Answer == core::IDYES) ShootBox(kAsked, QStringLiteral("saved_elsewhere_question"));

    const InFile inFile = ReadBack(file);
    EXPECT_EQ(inFile.Name, *c.PoolName ? QString::fromLatin1(c.PoolName) : before);
    EXPECT_EQ(inFile.Players, c.PoolPlayers);
    const pool::State& p = pool::state();
    EXPECT_EQ(p.Setup.Text(u"Tourney_Name").trimmed(), *c.OpenName ? QString::fromLatin1(c.OpenName) : before);
    EXPECT_EQ(p.PlayerCount, c.OpenPlayers);
    EXPECT_EQ(p.PoolChanged, QStringLiteral("N"));
    EXPECT_EQ(p.PoolFilePath, c.SavedAs ? other : file);
    if (c.SavedAs) {
      EXPECT_EQ(ReadBack(other).Name, QStringLiteral("Window Pool"));
      EXPECT_EQ(ReadBack(other).Players, 2);
    }
    // Saved again with nothing changed elsewhere since: nothing is asked.
    answerer().Clear();
    RenamePool();
    Save();
    EXPECT_TRUE(answerer().Boxes().empty()) << qPrintable(answerer().Prompts().join('\n'));
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
  }
}

// The tool held just before its new file takes the old one's place while the window saves:
// it refuses, says why and exits non-zero, and the window's save stands.
TEST_F(SavedElsewhere, TheToolRefusesToSaveOverAWindowsSaveMadeWhileItWorked) {
  const QString file = OpenNewPool(QStringLiteral("a.bk"));
  const QString release = dir_.file(QStringLiteral("release"));
  const QString steps = dir_.file(QStringLiteral("steps.log"));
  QProcessEnvironment env = testsupport::WithFileSteps(QProcessEnvironment::systemEnvironment(),
                                                       QStringLiteral("/.a.bk.~"), 1, testsupport::FileStepAction::Hold, steps);
  env.insert(QStringLiteral("BRACKORA_FILESTEPS_RELEASE"), release);
  QProcess tool;
  tool.setProcessEnvironment(env);
  tool.start(testsupport::PoolToolPath(), {QStringLiteral("add-players"), file, QStringLiteral("3")});
  // Held at its new file's creation: it has read the pool.
  for (int waited = 0; waited < 30000 && testsupport::FileStepsLogged(steps).isEmpty(); waited += 10) {
    tool.waitForFinished(10);
  }
  ASSERT_FALSE(testsupport::FileStepsLogged(steps).isEmpty()) << tool.readAllStandardError().toStdString();

  RenamePool();
  answerer().Clear();
  Save();
  EXPECT_TRUE(answerer().Boxes().empty()) << qPrintable(answerer().Prompts().join('\n'));
  const QByteArray saved = testsupport::ReadBytes(file);

  testsupport::WriteBytes(release, "");
  ASSERT_TRUE(tool.waitForFinished(60000));
  const QString said = QString::fromLocal8Bit(tool.readAllStandardOutput() + tool.readAllStandardError());
  EXPECT_NE(tool.exitCode(), 0) << qPrintable(said);
  EXPECT_TRUE(said.contains(file + QStringLiteral(" was saved by another program since it was read"))) << qPrintable(said);
  EXPECT_EQ(testsupport::ReadBytes(file), saved) << "the window's save was replaced";
  EXPECT_EQ(ReadBack(file).Players, 2);
  // Nothing of the tool's new file is left beside the pool.
  EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral(".a.bk.*")}, QDir::Files | QDir::Hidden), QStringList());
}

// A Player Picks mailing stopped by the tool after the window opened the pool: the window's
// save leaves its file, and the list chooses the player still to be mailed.
TEST_F(SavedElsewhere, AMailingStoppedElsewhereAfterTheWindowOpenedIsKeptAtItsSave) {
  testsupport::SmtpPeer::Options options;
  options.Refuse = QStringLiteral("cole@pool.example");
  testsupport::SmtpPeer refusing(options);
  ASSERT_TRUE(refusing.Started());
  const QString file = OpenThreePlayerPool(QStringLiteral("m.bk"), refusing.Port());
  Save();
  core::WriteSettings();  // the tool starts from the organiser's settings
  const QString mailing = poolops::StoppedMailingPath(file);
  ASSERT_FALSE(QFile::exists(mailing));

  const PoolToolRun tool = RunPoolTool({QStringLiteral("report"), file, QStringLiteral("PP"), QStringLiteral("-o"),
                                    dir_.file(QStringLiteral("out")), QStringLiteral("--mode"), QStringLiteral("mail"),
                                    QStringLiteral("--select"), QStringLiteral("all"), QStringLiteral("--set"),
                                    QStringLiteral("MailPicks=S")});
  EXPECT_NE(tool.Exit, 0) << qPrintable(tool.Output);
  EXPECT_EQ(refusing.Mails().size(), 2u);
  ASSERT_TRUE(QFile::exists(mailing)) << qPrintable(tool.Output);
  const QByteArray stopped = testsupport::ReadBytes(mailing);

  RenamePool();
  answerer().Clear();
  Save();
  EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
  EXPECT_EQ(testsupport::ReadBytes(mailing), stopped) << "the window's save changed the stopped mailing";
  Open(file);
  EXPECT_EQ(bkpro2013test::ChosenWhenTheListOpens(ListCommand), QStringList{QStringLiteral("Cole")});
}

// A Player Picks mailing the window read as stopped, finished by the tool: the window's save
// does not write the old record back, and nobody is chosen again.
TEST_F(SavedElsewhere, AMailingFinishedElsewhereIsNotWrittenBackByTheWindowsSave) {
  const QString file = StopAtRefusedCole(QStringLiteral("m.bk"));
  const QString mailing = poolops::StoppedMailingPath(file);
  ASSERT_TRUE(QFile::exists(mailing));
  // The window as opened while the mailing was stopped.
  Open(file);
  ASSERT_EQ(poolops::stoppedMailing().NotYetMailed, QStringList{QStringLiteral("Cole")});

  testsupport::SmtpPeer taking;
  ASSERT_TRUE(taking.Started());
  MailBySmtp(static_cast<quint16>(taking.Port()));
  core::WriteSettings();
  const PoolToolRun tool = RunPoolTool({QStringLiteral("report"), file, QStringLiteral("PP"), QStringLiteral("-o"),
                                    dir_.file(QStringLiteral("out")), QStringLiteral("--mode"), QStringLiteral("mail"),
                                    QStringLiteral("--select"), QStringLiteral("3"), QStringLiteral("--set"),
                                    QStringLiteral("MailPicks=S")});
  EXPECT_EQ(tool.Exit, 0) << qPrintable(tool.Output);
  ASSERT_EQ(taking.Mails().size(), 1u);
  ASSERT_FALSE(QFile::exists(mailing)) << qPrintable(tool.Output);

  RenamePool();
  answerer().Clear();
  Save();
  EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
  EXPECT_FALSE(QFile::exists(mailing)) << "the window's save wrote the finished mailing back";
  Open(file);
  EXPECT_EQ(bkpro2013test::ChosenWhenTheListOpens(ListCommand), QStringList());
}

// The window's own change to a side file that another program changed too is asked about
// with the pool's; one only the other program changed is left as it is.
TEST_F(SavedElsewhere, ASideFileTheWindowChangedTooIsAskedAbout) {
  const QString file = StopAtRefusedCole(QStringLiteral("m.bk"));
  Open(file);
  const QString mailing = poolops::StoppedMailingPath(file);
  // Another program's change to the mailing: Cole taken off with one more mailed.
  poolops::StoppedMailing theirs = poolops::stoppedMailing();
  theirs.LeftOut << QStringLiteral("Baker (refused)");
  const QByteArray stopped = testsupport::ReadBytes(mailing);
  testsupport::WriteBytes(mailing + QStringLiteral(".new"), core::SealSideFile(poolops::StoppedMailingBytes(theirs)));
  ASSERT_EQ(std::rename(QFile::encodeName(mailing + QStringLiteral(".new")).constData(), QFile::encodeName(mailing).constData()), 0);
  const QByteArray other = testsupport::ReadBytes(mailing);
  ASSERT_NE(other, stopped);
  // The window renames Cole: its mailing waits for him under his new name.
  pool::State& p = pool::state();
  poolops::RenamePlayer(p, 3, QStringLiteral("Coleman"));
  p.PoolChanged = QStringLiteral("Y");

  answerer().Clear();
  answerer().ExpectQuestion(core::IDNO);
  core::services().RunFileDialog = &core_forms::RunFileDialog;  // as the window's wiring has it
  Save();
  core::services().RunFileDialog = {};
  ASSERT_FALSE(answerer().Boxes().empty());
  EXPECT_TRUE(answerer().Boxes().front().prompt.startsWith(mailing + kAsked)) << qPrintable(answerer().Boxes().front().prompt);
  EXPECT_EQ(testsupport::ReadBytes(mailing), other);
  EXPECT_EQ(p.Players.PlayersID[3].trimmed(), QStringLiteral("Cole")) << "the pool was not opened again";
}

// A schedule's test run has nobody to choose for: like the unattended run it refuses, and
// the box says why.
TEST_F(SavedElsewhere, AScheduleTestRunRefusesToSaveOverTheToolsSave) {
  const QString file = OpenNewPool(QStringLiteral("t.bk"));
  RenamePool();
  const PoolToolRun tool = RunPoolTool({QStringLiteral("add-players"), file, QStringLiteral("3")});
  ASSERT_EQ(tool.Exit, 0) << qPrintable(tool.Output);
  const QByteArray theirs = testsupport::ReadBytes(file);
  answerer().Clear();
  core::state().RunMode = core::RUN_SCHEDULE_TEST;
  poolops::SavePool(QStringLiteral("NORMAL"));
  core::state().RunMode = core::RUN_NORMAL;
  EXPECT_EQ(core::state().StepFailed, QStringLiteral("Y"));
  EXPECT_TRUE(answerer().Showed(file + kAsked + QStringLiteral("\n\nThe pool was not saved, so the other program's changes stay.")))
      << qPrintable(answerer().Prompts().join('\n'));
  EXPECT_EQ(testsupport::ReadBytes(file), theirs);
}

}  // namespace
