// The files a built program writes on its own, with no window to drive (a scheduled run), or
// from a window the tool cannot open (driven by the window driver), made to fail at each of
// their steps in turn (the file-steps library): the old file stays as it was, the failure is
// said (in the run's logs, or in a box of the window), a run without a window exits non-zero,
// and nothing is left that the next run trips over. The files pooltool reaches are failed in
// tools/tests/failedwrites_tool_test.cpp; the settings written at the close in
// built_settings_test.cpp; the pool and its side files saved from the window in
// stoppedsaves_test.cpp and built_saveas_test.cpp; the players' copies of Deploy via E-Mail
// in built_deploymail_test.cpp.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <functional>
#include <optional>

#include "core/codec.h"
#include "core/networkmessage.h"
#include "core/settings.h"
#include "core/schedule.h"
#include "platform/registry.h"
#include "pool/poolfile.h"
#include "programs/bkpro2013/tests/builtmanager.h"
#include "tests/support/support.h"

namespace builtfailedwrites {

using testsupport::FileStepAction;

const QString kSchedulerFolder = QStringLiteral("/.local/share/Quillmark/Brackora Scheduler/2013");
const QString kPoolManagerFolder = QStringLiteral("/.local/share/Quillmark/Brackora Pro/2013");

struct Row {
  const char* name;
  QString program;  // in the program folder, started in the home folder
  QStringList args;
  QString target;    // in the home folder
  QStringList logs;  // where the run says what failed, in the home folder
  std::function<void(const QString& home)> setup;
  // A window's command: the steps of the window driver in a whole run and in a failed one,
  // whose failure is said in a box of that first line (the driver's log is then the log);
  // the program ends as the organiser closes it.
  QStringList script = {};
  QStringList failedScript = {};
  QString box = {};
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const QString kDriverLog = QStringLiteral("/driver.log");

// pool.bk of the home, made by the tool's steps, then its setup changed as a row needs it.
void ToolPool(const QString& home, const QList<QStringList>& steps,
              const std::function<void(pool::SetupRecord&)>& change) {
  QProcess tool;
  tool.setWorkingDirectory(home);
  for (const QStringList& args : steps) {
    tool.start(testsupport::PoolToolPath(), args);
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  }
  const QString path = home + QStringLiteral("/pool.bk");
  pool::PoolImage image;
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(pool::ReadPoolImage(file, image).ok());
  }
  change(image.Setup);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_TRUE(pool::WritePoolImage(file, image).ok());
}

// A pool of the home that keeps its players' network folder in share/, and the message an
// earlier Deploy via Network left there for the players.
void NetworkPool(const QString& home) {
  ASSERT_NO_FATAL_FAILURE(ToolPool(home, {{QStringLiteral("new"), QStringLiteral("pool.bk")}},
                                   [&home](pool::SetupRecord& s) {
                                     s.SetText(u"UseNetworker", QStringLiteral("Y"));
                                     s.SetText(u"NetworkerPath", home + QStringLiteral("/share/"));
                                   }));
  ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/share")));
  ASSERT_TRUE(core::WriteNetworkMessage(core::NetworkMessagePath(home + QStringLiteral("/share/")),
                                        QStringLiteral("An earlier message"))
                  .ok());
  // The organiser's settings, past the first start.
  const QString settings = platform::KeyStoreFile(platform::HKEY_CURRENT_USER);
  testsupport::WriteBytes(home + QDir(qEnvironmentVariable("HOME")).relativeFilePath(settings).prepend(u'/'),
                          testsupport::ReadBytes(settings));
}

// A pool of three players in the home, whose scheduled job makes the Report Package as a PDF,
// and a daily schedule of that pool.
void ScheduleReportPackage(const QString& home) {
  const QString path = home + QStringLiteral("/pool.bk");
  ASSERT_NO_FATAL_FAILURE(ToolPool(home,
                                   {{QStringLiteral("new"), QStringLiteral("pool.bk")},
                                    {QStringLiteral("add-players"), QStringLiteral("pool.bk"), QStringLiteral("3")}},
                                   [](pool::SetupRecord& s) {
                                     s.SetText(u"ScheduleWhatToDo", QStringLiteral("R"));
                                     s.SetInt(u"ScheduleReportAs", 1);
                                   }));
  core::ScheduleSettingsRecord settings;
  settings.Enabled = true;
  settings.ScheduleTime = QStringLiteral("2:30 PM");
  settings.RunVisible = false;
  QBuffer bytes;
  bytes.open(QIODevice::WriteOnly);
  ASSERT_TRUE(core::WriteSchedule(bytes, settings, {path}).ok());
  testsupport::WriteBytes(home + kSchedulerFolder + QStringLiteral("/schedule.dat"), bytes.data());
}

const Row kRows[] = {
    // A recurring schedule of no pools: the run moves the next trigger on.
    {"schedule moved on by a scheduled run",
     QStringLiteral("bkpro2013"),
     {QStringLiteral("-S*"), QStringLiteral("-SS*")},
     kSchedulerFolder + QStringLiteral("/schedule.dat"),
     {kSchedulerFolder + QStringLiteral("/scheduleerr.txt")},
     [](const QString& home) {
       testsupport::WriteBytes(home + kSchedulerFolder + QStringLiteral("/schedule.dat"),
                               "True,2:30 PM,False,R,2,12:00 AM,12:00 PM,False,YYYYYYY,/opt/bk/bkpro2013 -S* -SS*\r\n");
     }},
    {"Report Package PDF made by a scheduled run",
     QStringLiteral("bkpro2013"),
     {QStringLiteral("-S*"), QStringLiteral("-SS*")},
     kPoolManagerFolder + QStringLiteral("/reportpackage.pdf"),
     {kSchedulerFolder + QStringLiteral("/scheduleerr.txt")},
     [](const QString& home) {
       ScheduleReportPackage(home);
       testsupport::WriteBytes(home + kPoolManagerFolder + QStringLiteral("/reportpackage.pdf"),
                               "an earlier package\n");
     }},
    // The message to the players, saved from its window over the earlier one.
    {"network message saved from its window",
     QStringLiteral("bkpro2013"),
     {QStringLiteral("pool.bk")},
     QStringLiteral("/share/") + core::kNetworkMessageFileName,
     {kDriverLog},
     NetworkPool,
     {"menu MNU_DeployNetworker", "click BUT_Message", "text MsgText A new message", "click BUT_Ok", "click BUT_Close",
      "close frmMain", "closes No"},
     {"menu MNU_DeployNetworker", "click BUT_Message", "text MsgText A new message", "click BUT_Ok", "box OK",
      "click BUT_Cancel", "click BUT_Close", "close frmMain", "closes No"},
     QStringLiteral("box Brackora Pro Error|Error trying to save ")},
};

struct Ended {
  int ExitCode = -1;
  bool Crashed = true;
};

class BuiltFailedWrites : public ::testing::TestWithParam<Row> {
 protected:
  // The organiser's settings in the test's key store, for the homes of the window's rows.
  void SetUp() override {
    core::AppSettings().SetDefaults();
    bkpro2013test::StoreSettingsForBuiltManager();
  }
  // A home of its own, as the row's setup leaves it.
  QString Prepare(const QString& name) {
    const QString home = dir_.file(name);
    EXPECT_TRUE(QDir().mkpath(home));
    // The runtime folder of a driven program, too: its owner's alone.
    QFile::setPermissions(home, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The splash passed over, as after the first start.
    testsupport::WriteBytes(home + kPoolManagerFolder + QStringLiteral("/splash.fast"), "");
    GetParam().setup(home);
    return home;
  }
  // The row's program in the home, its window driven by the script when the row has one, with
  // the file steps when given.
  static Ended Run(const QString& home, const std::optional<testsupport::FileStepAction>& action = std::nullopt,
                   const QString& match = {}, int stop = 0, const QString& stepsLog = {}, bool failed = false) {
    const Row& row = GetParam();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!row.script.isEmpty()) {
      const QString script = home + QStringLiteral("/driver.txt");
      testsupport::WriteDriverSteps(script, failed ? row.failedScript : row.script);
      QFile::remove(home + kDriverLog);
      env = testsupport::DrivenProgramEnvironment(home, script, home + kDriverLog);
    }
    if (action) env = testsupport::WithFileSteps(env, match, stop, *action, stepsLog);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("BRACKORA_TEST_NOW"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setWorkingDirectory(home);
    process.start(testsupport::BinDir() + QLatin1Char('/') + row.program, row.args);
    EXPECT_TRUE(process.waitForFinished(30000)) << "the program did not end";
    return {process.exitCode(), process.exitStatus() != QProcess::NormalExit};
  }
  // Every file under the home, by its path there.
  static QStringList Files(const QString& home) {
    QStringList files;
    QDir folder(home);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) files << name;
    for (const QString& sub : folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
      for (const QString& name : Files(folder.filePath(sub))) files << sub + QLatin1Char('/') + name;
    }
    return files;
  }

  testsupport::TempDir dir_;
};

TEST_P(BuiltFailedWrites, EachFailedStepLeavesTheOldFileAndIsSaid) {
  const Row& row = GetParam();
  static const QRegularExpression temporary(QStringLiteral("\\.~[0-9]+-[0-9]+\\.tmp$"));
  const QString targetName = QFileInfo(row.target).fileName();

  const QString whole = Prepare(QStringLiteral("whole"));
  const QByteArray old = testsupport::ReadBytes(whole + row.target);
  const QString log = dir_.file(QStringLiteral("steps.log"));
  const QString folder = QFileInfo(whole + row.target).path() + QLatin1Char('/');
  const Ended clean = Run(whole, FileStepAction::Fail, folder, 0, log);
  ASSERT_FALSE(clean.Crashed);
  ASSERT_EQ(clean.ExitCode, 0) << qPrintable(testsupport::LogLines(whole + kDriverLog).join('\n'));
  ASSERT_NE(testsupport::ReadBytes(whole + row.target), old)
      << "the whole run did not write " << qPrintable(row.target);
  // The steps of the target: those on it or on a file of the program's temporary naming for it.
  const QStringList steps = testsupport::FileStepsLogged(log);
  QList<int> stops;
  for (int i = 0; i < steps.size(); ++i) {
    const QString name =
        QFileInfo(steps[i].section(QLatin1Char(' '), 1).section(QStringLiteral(" -> "), 0, 0)).fileName();
    if (name == targetName || name.startsWith(QLatin1Char('.') + targetName + QStringLiteral(".~"))) stops << i + 1;
  }
  ASSERT_FALSE(stops.isEmpty()) << qPrintable(steps.join('\n'));

  for (const int stop : stops) {
    SCOPED_TRACE(QStringLiteral("step %1: %2").arg(stop).arg(steps[stop - 1]).toStdString());
    const QString home = Prepare(QStringLiteral("step %1").arg(stop));
    const QString stepFolder = QFileInfo(home + row.target).path() + QLatin1Char('/');
    const Ended failed = Run(home, FileStepAction::Fail, stepFolder, stop, QString(), true);
    EXPECT_FALSE(failed.Crashed);
    // A window says it and stays for the organiser; a run without one ends failed.
    if (row.script.isEmpty()) {
      EXPECT_NE(failed.ExitCode, 0);
    } else {
      EXPECT_EQ(failed.ExitCode, 0) << qPrintable(testsupport::LogLines(home + kDriverLog).join('\n'));
    }
    EXPECT_EQ(testsupport::ReadBytes(home + row.target), old) << qPrintable(row.target) << " changed";
    QString said;
    for (const QString& where : row.logs) said += core::FromAnsi(testsupport::ReadBytes(home + where));
    const bool why = row.box.isEmpty() ? said.contains(QLatin1String("Input/output error")) ||
                                             said.contains(QLatin1String("No space left on device"))
                                       : said.contains(row.box);
    EXPECT_TRUE(why) << "the failure was not said: " << qPrintable(said);
    EXPECT_TRUE(Files(home).filter(temporary).isEmpty()) << qPrintable(Files(home).join(' '));
    // The next run is whole.
    const Ended again = Run(home);
    EXPECT_EQ(again.ExitCode, 0);
    EXPECT_NE(testsupport::ReadBytes(home + row.target), old)
        << "the next run did not write " << qPrintable(row.target);
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, BuiltFailedWrites, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           QString name = QString::fromLatin1(info.param.name);
                           name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
                           return name.toStdString();
                         });

}  // namespace builtfailedwrites
