// The scheduled run in the program itself: pools opened, jobs run through their hooks,
// the log of every step, the report settings borrowed and given back, the schedule moved
// on, and only pools whose job did not fail saved.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>

#include "core/codec.h"
#include "core/log.h"
#include "core/paths.h"
#include "schedrun/scheduledrun.h"
#include "core/schedule.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "poolops/lifecycle.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "tests/support/support.h"
#include "setup/templates.h"

namespace {

using testsupport::At;
// Tests read shipped data from the source tree but write into the fixture's temporary folder, so a
// run can't alter the files it was built from.
const QString kData = testsupport::SourceDir() + "/data";
const QString kChanged = QStringLiteral("Changed by the job");

class ScheduledRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pool, template and run state are process-wide objects, so what an earlier test left in them
    // would otherwise leak into this one.
    pool::state() = pool::State{};
    setup::templateRecord() = setup::TemplateRecord{};
    schedrun::runState() = schedrun::RunState{};
    testsupport::SetNow(At(QStringLiteral("2013-03-10T23:00:00")));  // a Sunday
    core::state().LocalMode = true;
    // The order matters from here: the folders below are taken from core::state(), and QFile::copy
    // creates no directories, so they are made before the template file is copied.
    testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
    QDir().mkpath(core::state().SharedDataFolder);
    QDir().mkpath(core::state().UserDataFolder);
    QFile::copy(kData + QStringLiteral("/template.dat"), core::AppFilePath(core::FILE_TEMPLATES));
    // With the shipped templates a pool that asks for results is logged as having no download to
    // offer. Template one is made to offer one, because several tests replace UpdateBracket and
    // need the run to reach it.
    testsupport::OfferTemplateOneResults("Y", "meridian");
    core::AppSettings().SetDefaults();
    // The silent mode is the default here because it covers the whole end of a run: schedule moved
    // on, connections hung up, main window unloaded. Tests that need the program to stay open
    // switch to RUN_SCHEDULE_TEST.
    core::state().RunMode = core::RUN_SCHEDULE_SILENT;

    core::Services& sv = core::services();
    // These lambdas capture the fixture, so they are valid just as long as this test object lives;
    // SetUp installs new ones for the next test.
    sv.UnloadMainWindow = [this] { ++unloads; };
    sv.HangUpConnections = [this] { ++hangUps; };
    sv.BuildWebSite = [this] {
      ++webSites;
      Job();
    };
    sv.RunReportPackage = [this](const QString& output) {
      // The setting is read while the package runs, because the run puts the old value back
      // afterwards and a later read would miss what was borrowed.
      const QString reportDefault = core::AppSettings().Value(QStringLiteral("Report Default"));
      packages.push_back({reportDefault, output});
      Job();
      // Failing by output rather than by pool lets one of two package runs for the same pool fail:
      // with "2", the web pages run ("0") succeeds and the mail run that follows fails.
      if (reportDefault == failingOutput) core::ShowError(QStringLiteral("The output went wrong."));
    };
  }
  // gtest calls this before the fixture's members are destroyed, so the pool file is given up
  // while the temporary folder still exists.
  void TearDown() override {
    pool::AbandonPoolFile();
    pool::state() = pool::State{};
  }

  // What every job does: it changes the pool (so a save shows in the file), notes the
  // borrowed dialog settings, and fails for the pools named to fail.
  void Job() {
    // Both settings are joined into one string, so a single comparison with "NN" shows that both
    // dialogs were off during the job.
    dialogSettingsDuringJob = core::AppSettings().Value(QStringLiteral("Display Report Selection")) +
                              core::AppSettings().Value(QStringLiteral("Display Printer Setup"));
    // The change comes before the failure on purpose: if a failed job's pool were saved after all,
    // the new name would show up in its file.
    pool::state().Setup.SetText(u"Tourney_Name", kChanged);
    // The build hooks return nothing, so showing an error is how a job tells the run that it
    // failed.
    if (failing.contains(pool::state().PoolFilePath)) core::ShowError(QStringLiteral("The job went wrong."));
  }

  // A pool file in the test folder; configure sets its schedule members.
  QString MakePool(const QString& name, const std::function<void(pool::SetupRecord&)>& configure) {
    // Builds the pool in the program's global state, saves it and clears the state again. A test
    // can call it several times, and using the same name again replaces the earlier file.
    poolops::NewPool();
    pool::SetupRecord& setup = pool::state().Setup;
    setup.SetText(u"ScheduleGetResults", QStringLiteral("N"));
    setup.SetText(u"ScheduleWhatToDo", QStringLiteral("W"));
    setup.SetText(u"ScheduleMail", QStringLiteral("N"));
    setup.SetText(u"DBUpdateFailed", QStringLiteral("Y"));
    // Called after the defaults above, so a test can override them. Left alone, the pool downloads
    // nothing, builds the web site and sends no mail.
    configure(setup);
    pool::state().PoolFilePath = dir.file(name);
    poolops::SavePool(QStringLiteral("NORMAL"));
    // SavePool reports through StepFailed instead of a return value, so without this check a
    // failed save would surface later as a puzzling run result.
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
    // Cleared so that the run has to load the pool from its file and can't find it already open in
    // memory.
    pool::state() = pool::State{};
    return dir.file(name);
  }

  // Writes a schedule file for 11:00 PM with the given pools. The record starts from its defaults
  // on each call, so options set by one case don't carry over to the next.
  void Schedule(const QStringList& pools, const std::function<void(core::ScheduleSettingsRecord&)>& configure = {}) {
    core::ScheduleSettingsRecord& s = core::schedule().ScheduleSettings;
    s = core::ScheduleSettingsRecord{};
    s.Enabled = true;
    s.ScheduleTime = QStringLiteral("11:00 PM");
    if (configure) configure(s);
    core::schedule().ScheduledPools = pools;
    core::WriteScheduleFile();
    // The state in memory is dropped after writing, so the run works from what it reads back from
    // the file.
    core::schedule() = core::ScheduleState{};
  }

  // The schedule log's texts without their time stamps.
  static QStringList LogLines() {
    static const QRegularExpression stamp(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d (AM|PM) - "));
    QStringList lines = core::FromAnsi(testsupport::ReadBytes(core::ScheduleLogPath())).split(QStringLiteral("\r\n"));
    // Log lines end with CR LF, so the split leaves an empty string after the last one. An empty
    // log also splits into one empty string and so gives an empty list.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
      // The stamp is checked before it is removed; a line without one would otherwise pass
      // unnoticed, since remove does nothing when there is no match.
      EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
      line.remove(stamp);
    }
    return lines;
  }
  // Field n of the schedule file's first line, counted from 1, while section counts from 0.
  // HeaderField(2) is the schedule time.
  static QString HeaderField(int n) {
    const QString text = core::FromAnsi(testsupport::ReadBytes(core::AppFilePath(core::FILE_SCHEDULE)));
    return text.section(QStringLiteral("\r\n"), 0, 0).section(QLatin1Char(','), n - 1, n - 1);
  }

  // One call of the report package hook: the "Report Default" in force at that moment and the
  // output path it was given.
  struct Package {
    QString reportDefault;
    QString output;
  };
  testsupport::TempDir dir;
  // Paths of the pools whose job fails. Job compares them with the open pool's path, so they must
  // be written just as MakePool returned them.
  QStringList failing;
  QString failingOutput;  // the "Report Default" whose package run fails
  QString dialogSettingsDuringJob;
  std::vector<Package> packages;
  int webSites = 0;
  int unloads = 0;
  int hangUps = 0;
};

// The failing pool is listed first, so the good one after it also proves that a failed job doesn't
// stop the run.
TEST_F(ScheduledRunTest, EachPoolIsOpenedRunAndSavedOnlyWhenItsJobDidNotFail) {
  const QString good = MakePool(QStringLiteral("good.bk"), [](pool::SetupRecord&) {});
  const QString bad = MakePool(QStringLiteral("bad.bk"), [](pool::SetupRecord&) {});
  const QByteArray badBefore = testsupport::ReadBytes(bad);
  const QByteArray goodBefore = testsupport::ReadBytes(good);
  failing << bad;
  Schedule({bad, good}, [](core::ScheduleSettingsRecord& s) {
    s.Recurrence = QStringLiteral("R");
    s.Hours = 2;
  });

  schedrun::RunScheduledJobs();

  // A failure gives two lines, the job's own error and then the run's line naming the step and the
  // pool. The recurrence lines come last: 11:00 PM plus 2 hours wraps past midnight to 1:00 AM.
  EXPECT_EQ(LogLines(), (QStringList{
                            "Schedule Job Initiated On: " + bad,
                            "ERROR: The job went wrong.",
                            "ERROR: The schedule job failed in building the web site of " + bad,
                            "Schedule Job Initiated On: " + good,
                            "Scheduled Jobs Complete",
                            "Found recurring option of every 2 hours.",
                            "Schedule time has been reset for 1:00 AM.",
                        }));
  EXPECT_EQ(webSites, 2);
  EXPECT_EQ(testsupport::ReadBytes(bad), badBefore) << "a failed job's pool keeps its last good file";
  EXPECT_NE(testsupport::ReadBytes(good), goodBefore);
  // The pool is opened again from its file, so the changed name is known to be on disk and not
  // just left in memory.
  poolops::OpenPool(good);
  EXPECT_EQ(pool::state().Setup.Text(u"Tourney_Name").trimmed(), kChanged);
  // The new time must reach the schedule file as well as the log, or the next start would still
  // read 11:00 PM.
  EXPECT_EQ(HeaderField(2), QStringLiteral("1:00 AM"));
  EXPECT_EQ(hangUps, 1);
  EXPECT_EQ(unloads, 1);
}

TEST_F(ScheduledRunTest, APoolThatCannotBeLoadedIsLoggedAndTheRestStillRun) {
  const QString vanishing = MakePool(QStringLiteral("vanishing.bk"), [](pool::SetupRecord&) {});
  const QString corrupt = dir.file(QStringLiteral("corrupt.bk"));
  testsupport::WriteBytes(corrupt, QByteArray(100, 'x'));
  // The first pool's results download takes the next pool away after the schedule was read.
  const QString first = MakePool(QStringLiteral("first.bk"), [](pool::SetupRecord& setup) {
    setup.SetText(u"ScheduleGetResults", QStringLiteral("Y"));
    // With "Y" this download, which brings no newer date, would add a line about a skipped pool
    // and shift the log lines compared below.
    setup.SetText(u"ScheduleOnlyIfNewer", QStringLiteral("N"));
  });
  // The file has to disappear during the run. One already missing when the schedule is read is
  // dropped from the schedule with a different log line, and its job is not started.
  core::services().UpdateBracket = [&] {
    QFile::remove(vanishing);
    return true;
  };
  Schedule({first, vanishing, corrupt});

  schedrun::RunScheduledJobs();

  const QStringList lines = LogLines();
  const QStringList expectedTail = {
      "Schedule Job Initiated On: " + vanishing,
      "ERROR: The following scheduled file was not found: " + vanishing,
      "ERROR: The schedule job failed in loading the pool file of " + vanishing,
      "Schedule Job Initiated On: " + corrupt,
  };
  ASSERT_GE(lines.size(), 6);
  EXPECT_EQ(lines.mid(0, 1), QStringList{"Schedule Job Initiated On: " + first});
  EXPECT_EQ(lines.mid(1, 4), expectedTail);
  // Opening a corrupt file may log a message of its own before the failure line, so the end of the
  // log is compared from the back and the lines between are left open.
  EXPECT_EQ(lines.mid(lines.size() - 2),
            (QStringList{"ERROR: The schedule job failed in loading the pool file of " + corrupt,
                         "Scheduled Jobs Complete"}));
  EXPECT_EQ(testsupport::ReadBytes(corrupt), QByteArray(100, 'x'));
  EXPECT_FALSE(QFile::exists(vanishing)) << "a pool that was not found is not written";
}

TEST_F(ScheduledRunTest, AFailedOpenLeavesTheLastGoodPoolsPath) {
  const QString good = MakePool(QStringLiteral("good.bk"), [](pool::SetupRecord&) {});
  const QString gone = MakePool(QStringLiteral("gone.bk"), [](pool::SetupRecord&) {});
  // This replaces the counting hook, so Job doesn't run here. The second pool still exists when
  // the schedule is read and is gone when its turn comes.
  core::services().BuildWebSite = [&] { QFile::remove(gone); };
  core::state().RunMode = core::RUN_SCHEDULE_TEST;  // the program stays open afterwards
  Schedule({good, gone});

  schedrun::RunScheduledJobs();

  // Saving the pool in memory must not land in the vanished pool's name.
  EXPECT_EQ(pool::state().PoolFilePath, good);
  EXPECT_FALSE(QFile::exists(gone));
}

TEST_F(ScheduledRunTest, ADayOrTimeOutsideTheScheduleSkipsEveryPool) {
  const struct {
    const char* name;
    const char* now;
    // One letter per weekday, Sunday first. 2013-03-10 is a Sunday and meets the leading N of
    // NYYYYYY; 2013-03-16 is a Saturday and meets the closing N of YYYYYYN.
    const char* runDays;
    bool onlyBetween;
    bool withPools;
    const char* line;
  } kCases[] = {
      {"Sunday not a run day", "2013-03-10T23:00:00", "NYYYYYY", false, true,
       "Today is Sunday which is not a run day so will skip processing."},
      {"Saturday not a run day", "2013-03-16T10:00:00", "YYYYYYN", false, true,
       "Today is Saturday which is not a run day so will skip processing."},
      {"outside 10 PM to 2 AM", "2013-03-12T15:00:00", "YYYYYYY", true, true,
       "Schedule is not within the necessary time range of 10:00 PM and 2:00 AM so will skip processing."},
      {"no pools", "2013-03-10T23:00:00", "YYYYYYY", false, false, "No schedule files were found."},
  };
  const QString pool = MakePool(QStringLiteral("pool.bk"), [](pool::SetupRecord&) {});
  const QByteArray before = testsupport::ReadBytes(pool);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The log of the case before is removed, so the comparison below sees the lines of this run
    // alone.
    QFile::remove(core::ScheduleLogPath());
    testsupport::SetNow(At(QString::fromLatin1(c.now)));
    // The schedule is written anew for each case because the run before it moved the time from
    // 11:00 PM to 2:00 AM.
    Schedule(c.withPools ? QStringList{pool} : QStringList{}, [&](core::ScheduleSettingsRecord& s) {
      s.RunDays = QString::fromLatin1(c.runDays);
      s.OnlyRunBetween = c.onlyBetween;
      s.FromTime = QStringLiteral("10:00 PM");
      s.ToTime = QStringLiteral("2:00 AM");
      s.Recurrence = QStringLiteral("R");
      s.Hours = 3;
    });
    core::AppSettings().SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("Y"));

    schedrun::RunScheduledJobs();

    // A run that skips its pools still completes and moves the schedule on, 11:00 PM plus 3 hours
    // giving 2:00 AM; otherwise one day off would stall a recurring schedule.
    EXPECT_EQ(LogLines(), (QStringList{QString::fromLatin1(c.line), "Scheduled Jobs Complete",
                                       "Found recurring option of every 3 hours.",
                                       "Schedule time has been reset for 2:00 AM."}));
    EXPECT_EQ(HeaderField(2), QStringLiteral("2:00 AM"));
    EXPECT_EQ(core::AppSettings().Value(QStringLiteral("Display Report Selection")), QStringLiteral("Y"));
  }
  EXPECT_EQ(webSites, 0);
  EXPECT_EQ(hangUps, 0) << "no pool was processed, so nothing is hung up";
  EXPECT_EQ(testsupport::ReadBytes(pool), before);
}

TEST_F(ScheduledRunTest, InsideTheTimeWindowThePoolsRun) {
  const QString pool = MakePool(QStringLiteral("pool.bk"), [](pool::SetupRecord&) {});
  testsupport::SetNow(At(QStringLiteral("2013-03-12T01:00:00")));
  // The window crosses midnight: 1:00 AM is earlier on the clock than the start at 10:00 PM, yet
  // lies inside it. A plain from-to comparison would reject it.
  Schedule({pool}, [](core::ScheduleSettingsRecord& s) {
    s.OnlyRunBetween = true;
    s.FromTime = QStringLiteral("10:00 PM");
    s.ToTime = QStringLiteral("2:00 AM");
  });
  schedrun::RunScheduledJobs();
  EXPECT_EQ(LogLines(), (QStringList{"Schedule Job Initiated On: " + pool, "Scheduled Jobs Complete"}));
  EXPECT_EQ(webSites, 1);
}

TEST_F(ScheduledRunTest, DownloadedResultsDecideWhetherThePoolIsProcessed) {
  const struct {
    const char* name;
    // "Y" processes the pool just when the downloaded date is later than the one it held; "N"
    // processes it whatever the date, even one that went back from 3/9 to 3/1.
    const char* onlyIfNewer;
    // The dates must be compared as dates. As text "1/2/2013" sorts before "12/31/2012", so the
    // case across a year would wrongly count as older.
    const char* oldDate;
    const char* newDate;
    bool loaded;
    const char* skipReason;  // "" when processed; "ERROR" for a failed download
  } kCases[] = {
      {"first download", "Y", "", "3/9/2013", true, ""},
      {"newer day", "Y", "3/8/2013", "3/9/2013", true, ""},
      {"newer across a year", "Y", "12/31/2012", "1/2/2013", true, ""},
      {"same date", "Y", "3/9/2013", "3/9/2013", true, " because it does not contain any new game results."},
      {"earlier date", "Y", "3/9/2013", "3/1/2013", true,
       " because it found results updated earlier than your pool was expecting."},
      {"no date after the download", "Y", "3/9/2013", "", true, " because no results were found."},
      {"any date when not only if newer", "N", "3/9/2013", "3/1/2013", true, ""},
      {"download failed", "Y", "", "3/9/2013", false, "ERROR"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    webSites = 0;
    QFile::remove(core::ScheduleLogPath());
    const QString pool = MakePool(QStringLiteral("pool.bk"), [&](pool::SetupRecord& setup) {
      setup.SetText(u"ScheduleGetResults", QStringLiteral("Y"));
      setup.SetText(u"ScheduleOnlyIfNewer", QString::fromLatin1(c.onlyIfNewer));
      setup.SetText(u"ResultsLastUpdateDate", QString::fromLatin1(c.oldDate));
    });
    core::services().UpdateBracket = [&] {
      pool::state().Setup.SetText(u"ResultsLastUpdateDate", QString::fromLatin1(c.newDate));
      return c.loaded;
    };
    Schedule({pool});

    schedrun::RunScheduledJobs();

    const QString reason = QString::fromLatin1(c.skipReason);
    QStringList expected = {"Schedule Job Initiated On: " + pool};
    if (reason == QLatin1String("ERROR")) {
      expected << "ERROR: The schedule job failed in loading the results from the web for " + pool;
    } else if (!reason.isEmpty()) {
      expected << "The scheduled job has skipped the pool file of " + pool + reason;
    }
    // A download that brought nothing new leaves the pool as it was: there is nothing to save.
    if (reason != QLatin1String("ERROR") && QLatin1String(c.oldDate) == QLatin1String(c.newDate)) {
      expected << "The pool file of " + pool + " was not saved because the job changed nothing in it.";
    }
    expected << "Scheduled Jobs Complete";
    EXPECT_EQ(LogLines(), expected);
    EXPECT_EQ(webSites, reason.isEmpty() ? 1 : 0);
    // Processed or skipped, the pool keeps what the download brought.
    poolops::OpenPool(pool);
    // This includes the failed download: its hook returned false but showed no error, so the pool
    // is still saved with 3/9/2013. A shown error is what prevents the save, as the next test
    // checks.
    EXPECT_EQ(pool::state().Setup.Text(u"ResultsLastUpdateDate").trimmed(), QString::fromLatin1(c.newDate));
  }
}

TEST_F(ScheduledRunTest, AJobThatFailsInItsDownloadIsNotSaved) {
  const QString pool = MakePool(QStringLiteral("pool.bk"), [](pool::SetupRecord& setup) {
    setup.SetText(u"ScheduleGetResults", QStringLiteral("Y"));
  });
  const QByteArray before = testsupport::ReadBytes(pool);
  // The opposite mix: the hook returns true but shows an error. The run must take that as a failed
  // download and leave the file alone, although the date in memory has changed.
  core::services().UpdateBracket = [] {
    pool::state().Setup.SetText(u"ResultsLastUpdateDate", QStringLiteral("3/9/2013"));
    core::ShowError(QStringLiteral("The download went wrong."));
    return true;
  };
  Schedule({pool});
  schedrun::RunScheduledJobs();
  EXPECT_TRUE(LogLines().contains("ERROR: The schedule job failed in loading the results from the web for " + pool));
  EXPECT_EQ(testsupport::ReadBytes(pool), before);
}

TEST_F(ScheduledRunTest, TheReportPackageTakesItsOutputFromThePoolAndMailFollowsOnlyASuccess) {
  const struct {
    const char* name;
    int reportAs;
    const char* mail;
    const char* failingOutput;
    // Mailing is a second run of the package with "2", after the pool's own output. So PDF with
    // mail gives {"5", "2"}, and a failed PDF gives {"5"} because the mail run is not started.
    std::vector<const char*> outputs;  // "Report Default" at each package run
    const char* extraLine;             // followed by the pool's path for a failure
  } kCases[] = {
      {"web pages", 0, "N", "", {"0"}, nullptr},
      {"PDF", 1, "N", "", {"5"}, nullptr},
      {"printer", 2, "N", "", {"3"}, nullptr},
      {"unknown output keeps the setting", 7, "N", "", {"4"}, nullptr},
      {"PDF then mail", 1, "Y", "", {"5", "2"}, "Initiating email to players..."},
      {"failed package is not mailed", 1, "Y", "5", {"5"}, "ERROR: The schedule job failed in building the Report Package of "},
      {"failed mail", 0, "Y", "2", {"0", "2"}, "ERROR: The schedule job failed in emailing the Report Package of "},
  };
  // The added prefix and suffix show that the file name went through this hook: "package" becomes
  // "pre_package_post", and the run adds the user data folder and ".pdf".
  core::services().ReportFileName = [](const QString& base) { return "pre_" + base.trimmed() + "_post"; };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    packages.clear();
    failingOutput = QString::fromLatin1(c.failingOutput);
    QFile::remove(core::ScheduleLogPath());
    // "4" is a value that none of the known outputs sets, so it shows both that an unknown
    // ScheduleReportAs leaves the setting alone and that the run restores it afterwards.
    core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("4"));
    core::AppSettings().SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("Y"));
    core::AppSettings().SetValue(QStringLiteral("Display Printer Setup"), QStringLiteral("Y"));
    const QString pool = MakePool(QStringLiteral("pool.bk"), [&](pool::SetupRecord& setup) {
      setup.SetText(u"ScheduleWhatToDo", QStringLiteral("R"));
      setup.SetInt(u"ScheduleReportAs", c.reportAs);
      setup.SetText(u"ScheduleMail", QString::fromLatin1(c.mail));
      setup.SetText(u"ReportPackageFile", QStringLiteral("package"));
    });
    const QByteArray before = testsupport::ReadBytes(pool);
    Schedule({pool});

    schedrun::RunScheduledJobs();

    // An ASSERT, because the loop below indexes c.outputs by the number of packages and would read
    // past its end if there were more runs than expected.
    ASSERT_EQ(packages.size(), c.outputs.size());
    for (size_t i = 0; i < packages.size(); ++i) {
      EXPECT_EQ(packages[i].reportDefault, QString::fromLatin1(c.outputs[i]));
      EXPECT_EQ(packages[i].output, core::state().UserDataFolder + "/pre_package_post.pdf");
    }
    EXPECT_EQ(schedrun::runState().GeneratedFilePath, core::state().UserDataFolder + "/pre_package_post.pdf");
    EXPECT_EQ(dialogSettingsDuringJob, QStringLiteral("NN"));
    const bool fails = !failingOutput.isEmpty();
    if (c.extraLine) {
      // The failure texts end in "of " and need the pool's path added; the line that announces the
      // mail is complete as it stands.
      const QString line = QString::fromLatin1(c.extraLine) + (fails ? pool : QString());
      EXPECT_TRUE(LogLines().contains(line)) << LogLines().join('\n').toStdString();
    }
    // The equality itself is compared with fails, so both directions are tested. A failed mail
    // also keeps the pool from being saved, even though the package before it succeeded.
    EXPECT_EQ(testsupport::ReadBytes(pool) == before, fails) << "saved exactly when nothing failed";
    // The run gives the borrowed settings back.
    EXPECT_EQ(core::AppSettings().Value(QStringLiteral("Report Default")), QStringLiteral("4"));
    EXPECT_EQ(core::AppSettings().Value(QStringLiteral("Display Report Selection")), QStringLiteral("Y"));
    EXPECT_EQ(core::AppSettings().Value(QStringLiteral("Display Printer Setup")), QStringLiteral("Y"));
  }
}

TEST_F(ScheduledRunTest, AJobWhoseBuilderIsMissingFailsInsteadOfPassingForDone) {
  core::services().BuildWebSite = nullptr;
  core::services().RunReportPackage = nullptr;
  const QString web = MakePool(QStringLiteral("web.bk"), [](pool::SetupRecord&) {});
  const QString package = MakePool(QStringLiteral("package.bk"), [](pool::SetupRecord& setup) {
    setup.SetText(u"ScheduleWhatToDo", QStringLiteral("R"));
  });
  Schedule({web, package});
  schedrun::RunScheduledJobs();
  // The missing web site builder logs a reason of its own first, while the missing report package
  // gives just the run's failure line. In both cases the run carries on to its end.
  EXPECT_EQ(LogLines(), (QStringList{
                            "Schedule Job Initiated On: " + web,
                            "ERROR: The web site cannot be built yet.",
                            "ERROR: The schedule job failed in building the web site of " + web,
                            "Schedule Job Initiated On: " + package,
                            "ERROR: The schedule job failed in building the Report Package of " + package,
                            "Scheduled Jobs Complete",
                        }));
}

TEST_F(ScheduledRunTest, ATestRunLeavesTheScheduleTimeTheConnectionsAndTheProgramAlone) {
  const QString pool = MakePool(QStringLiteral("pool.bk"), [](pool::SetupRecord&) {});
  core::state().RunMode = core::RUN_SCHEDULE_TEST;
  // The schedule is made recurring on purpose: without that, an unchanged time would prove nothing
  // about the test mode.
  Schedule({pool}, [](core::ScheduleSettingsRecord& s) {
    s.Recurrence = QStringLiteral("R");
    s.Hours = 2;
  });
  schedrun::RunScheduledJobs();
  EXPECT_EQ(LogLines(), (QStringList{"Schedule Job Initiated On: " + pool, "Scheduled Jobs Complete"}));
  EXPECT_EQ(HeaderField(2), QStringLiteral("11:00 PM"));
  EXPECT_EQ(hangUps, 0);
  EXPECT_EQ(unloads, 0);
}

TEST_F(ScheduledRunTest, AutoHangupDecidesWhetherConnectionsAreHungUp) {
  const QString pool = MakePool(QStringLiteral("pool.bk"), [](pool::SetupRecord&) {});
  Schedule({pool});
  core::AppSettings().SetValue(QStringLiteral("Auto Hangup"), QStringLiteral("N"));
  schedrun::RunScheduledJobs();
  EXPECT_EQ(hangUps, 0);
  core::AppSettings().SetValue(QStringLiteral("Auto Hangup"), QStringLiteral("Y"));
  // The second run reads the same schedule file again. It is not recurring, so the first run left
  // its time alone, and the count of 1 comes from this run.
  schedrun::RunScheduledJobs();
  EXPECT_EQ(hangUps, 1);
}

// Hours wrap around the clock: 10:05 PM plus 50 hours is two full days and 2 hours, so 12:05 AM.
// Times with seconds or in 24-hour form are read too, but the result comes back as "h:mm AM/PM".
TEST(ScheduleTimeTest, TheNextTimeIsWrittenWithoutALeadingZero) {
  const struct {
    const char* time;
    int hours;
    const char* next;
  } kCases[] = {
      {"11:00 PM", 2, "1:00 AM"},   {"3:00 AM", 24, "3:00 AM"},   {"11:45 AM", 1, "12:45 PM"},
      {"12:30 AM", 12, "12:30 PM"}, {"10:05 PM", 50, "12:05 AM"}, {"9:00:00 PM", 4, "1:00 AM"},
      {"21:15", 3, "12:15 AM"},     {"later", 2, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(schedrun::NextScheduleTime(QString::fromLatin1(c.time), c.hours), QString::fromLatin1(c.next));
  }
}

// Slashed dates are read month first, so "13/1/2013" is rejected rather than turned into 13
// January. A two-digit year such as 13 means 2013, and a date without a time is midnight.
TEST(ResultsDateTest, DatesAreReadInTheirWrittenForms) {
  const struct {
    const char* text;
    const char* iso;  // "" when not a date
  } kCases[] = {
      {"3/9/2013", "2013-03-09T00:00:00"},
      {"03/09/2013", "2013-03-09T00:00:00"},
      {"3/9/2013 4:05 PM", "2013-03-09T16:05:00"},
      {"3/9/13", "2013-03-09T00:00:00"},
      {"2013-03-09", "2013-03-09T00:00:00"},
      {"March 9, 2013", "2013-03-09T00:00:00"},
      {"13/1/2013", ""},
      {"soon", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const QDateTime when = schedrun::ResultsDateOf(QString::fromLatin1(c.text));
    // An empty iso string marks a text that is not a date, for which the result must be invalid
    // rather than some default moment.
    if (*c.iso) {
      EXPECT_EQ(when, At(QString::fromLatin1(c.iso)));
    } else {
      EXPECT_FALSE(when.isValid());
    }
  }
}

}  // namespace
