// The results download of a scheduled run with the entry windows installed: a download
// double copies a template into the download file, and the run loads it silently, in its
// window with the count-down, or refuses teams that do not match.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include "core/codec.h"
#include "core/log.h"
#include "core/schedule.h"
#include "core/settings.h"
#include "poolops/lifecycle.h"
#include "poolops/templatesync.h"
#include "schedrun/scheduledrun.h"
#include "tests/support/bytes.h"
#include "ui/entry/LoadPair.h"
#include "ui/entry/Pairings.h"
#include "ui/entry/tests/pairingsfixture.h"
#include "tests/support/support.h"

namespace entrytest {
namespace {

// Drives the scheduled job against a pool, a schedule file and a download written to disk, then
// judges it by the saved pairings, the log, the run flags and the windows shown. Prepare writes
// those files and afterwards empties the pool and schedule in memory, so what a test sees later
// has been read back from disk. RunMode is set after Prepare. DriveCountDown comes before the call
// that opens the load window, since it only arms a timer that acts once an event loop runs.
const QString kMismatch =
    QStringLiteral("Teams do not appear to match up between your file and the template file you are trying to load.");

// Notes every window shown.
class ShowRecorder : public QObject {
 public:
  // Installed on the application, so it sees the events of all objects; the isWindow test leaves
  // out child controls that are shown along with their parent.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
      shown << watched->objectName();
    }
    // False passes the event on to its receiver; true would swallow it and the window would not
    // work.
    return false;
  }
  // Object names in the order shown, repeats included. A window without a name adds an empty
  // string, so isEmpty still notices it.
  QStringList shown;
};

class ScheduledLoadTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    // The same hour as the ScheduleTime of 11:00 PM and the same day as the ResultsLastUpdateDate
    // that Prepare writes.
    testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-24T23:00:00")));
    QDir().mkpath(core::state().SharedDataFolder);
    QDir().mkpath(core::state().UserDataFolder);
    QFile::copy(testsupport::SourceDir() + "/data/template.dat", core::AppFilePath(core::FILE_TEMPLATES));
    // A scheduled run downloads only the results a template offers.
    testsupport::OfferTemplateOneResults("Y", "meridian");
    core::AppSettings().SetDefaults();
    ui_entry::InstallEntryServices();
    poolops::InstallTemplateSyncServices();
    // Empty callbacks, so a run that reaches either step does nothing there. They are assigned
    // after the installs, so these are the ones in force.
    core::services().BuildWebSite = [] {};
    core::services().UnloadMainWindow = [] {};
    qApp->installEventFilter(&recorder);
  }
  void TearDown() override {
    qApp->removeEventFilter(&recorder);
    EntryTest::TearDown();
  }

  // A scheduled pool whose template is this season's, and the template the download brings
  // with the first game decided.
  void Prepare(bool mismatch) {
    poolops::NewPool();
    Shape(64);
    p.Setup.SetInt(u"TemplateType", 1);
    p.Setup.SetText(u"Year_Of_Tourney", QStringLiteral("2013"));
    p.Setup.SetText(u"PairingsFromTemplate", QStringLiteral("Y"));
    p.Setup.SetText(u"ScheduleGetResults", QStringLiteral("Y"));
    p.Setup.SetText(u"ScheduleOnlyIfNewer", QStringLiteral("N"));
    p.Setup.SetText(u"ScheduleWhatToDo", QStringLiteral("W"));
    p.Setup.SetText(u"ScheduleMail", QStringLiteral("N"));
    // Copies: the edits below go only into the download fixture, while the pool saved further down
    // keeps its own slot names and first game.
    pool::SetupRecord s = p.Setup;
    pool::PairingsRecord q = p.Pairings;
    q.SetWinner(1, 1);
    s.SetText(u"ResultsLastUpdateDate", QStringLiteral("3/24/2013"));
    if (mismatch) q.SetSlotName(9, QStringLiteral("Somebody Else"));
    const QString fixture = dir.file(QStringLiteral("fixture.bkb"));
    ASSERT_TRUE(testsupport::WriteSourceFile(fixture, s, q));
    // The path is captured by value because the callback runs long after Prepare has returned.
    core::services().DownloadFromSite = [fixture](const QString&) {
      // QFile::copy refuses to overwrite, so a file left by an earlier pass would make the
      // download report failure.
      QFile::remove(core::AppFilePath(core::FILE_TEMP_FTP));
      return QFile::copy(fixture, core::AppFilePath(core::FILE_TEMP_FTP));
    };
    poolPath = dir.file(QStringLiteral("office.bk"));
    p.PoolFilePath = poolPath;
    poolops::SavePool(QStringLiteral("NORMAL"));
    core::ScheduleSettingsRecord& settings = core::schedule().ScheduleSettings;
    settings = core::ScheduleSettingsRecord{};
    settings.Enabled = true;
    settings.ScheduleTime = QStringLiteral("11:00 PM");
    core::schedule().ScheduledPools = QStringList{poolPath};
    core::WriteScheduleFile();
    // Emptied after writing, so the run has to take its settings and pool list from the schedule
    // file.
    core::schedule() = core::ScheduleState{};
    p = pool::State{};
    // A fresh log for each call; the mismatch test calls Prepare three times and expects exactly
    // one message per pass.
    QFile::remove(core::ScheduleLogPath());
  }

  // Ticks the load window's timer as a test run's clock would, until the window closes.
  void DriveCountDown() {
    // Owned by the application so that it outlives this call; it polls every millisecond until a
    // visible load window turns up.
    auto* driver = new QTimer(qApp);
    driver->setInterval(1);
    QObject::connect(driver, &QTimer::timeout, driver, [this, driver] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<ui_entry::LoadPair*>(top);
        if (!window || !window->isVisible()) continue;
        driver->stop();
        // Deferred deletion, because the driver's own timeout handler is still running here.
        driver->deleteLater();
        // The window's own timer is stopped so that only the calls below tick; an extra tick would
        // lose a caption.
        window->findChild<QTimer*>(QStringLiteral("ScheduleTimer"))->stop();
        auto* ok = ControlAs<QPushButton>(window, "BUT_Ok");
        if (ok->text().startsWith(QLatin1String("Loading In"))) captions << ok->text();
        for (int tick = 0; tick < 5 && window->isVisible(); ++tick) {
          window->ScheduleTimer_Timer();
          // Read only while the window is still open, so the tick that closes it adds no caption.
          if (window->isVisible()) captions << ok->text();
        }
        return;
      }
    });
    driver->start();
  }

  // Drops what stands before the first " - " of each line and keeps later separators: "a - b - c"
  // gives "b - c".
  QStringList LogTexts() const {
    QStringList texts;
    for (const QString& line :
         core::FromAnsi(testsupport::ReadBytes(core::ScheduleLogPath())).split(QStringLiteral("\r\n"))) {
      if (!line.isEmpty()) texts << line.section(QStringLiteral(" - "), 1);
    }
    return texts;
  }
  // The pairings image inside the pool file: 10000 bytes from offset 20000, in the form SetImage
  // takes.
  QByteArray SavedPairings() const { return testsupport::ReadBytes(poolPath).mid(20000, 10000); }

  ShowRecorder recorder;
  QString poolPath;
  QStringList captions;
};

TEST_F(ScheduledLoadTest, ASilentRunLoadsTheResultsWithoutAWindow) {
  Prepare(false);
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  schedrun::RunScheduledJobs();
  EXPECT_TRUE(schedrun::runState().ResultsLoaded);
  EXPECT_TRUE(poolops::pairingsSources().PairingsLoadDone);
  EXPECT_TRUE(recorder.shown.isEmpty()) << recorder.shown.join(", ").toStdString();
  // Decoded from the file rather than from memory, which shows that the loaded results were also
  // saved.
  pool::PairingsRecord saved;
  ASSERT_TRUE(saved.SetImage(SavedPairings()).ok());
  EXPECT_EQ(saved.Winner(1), 1);
  EXPECT_FALSE(LogTexts().join(" ").contains(QLatin1String("failed")));
}

TEST_F(ScheduledLoadTest, MismatchedTeamsFailTheJobInEveryRunMode) {
  for (const int mode : {core::RUN_SCHEDULE_SILENT, core::RUN_SCHEDULE_WATCH, core::RUN_SCHEDULE_TEST}) {
    SCOPED_TRACE(mode);
    Prepare(true);
    const QByteArray before = SavedPairings();
    core::state().RunMode = mode;
    // Application state outlives a pass, so the flag is cleared before each mode.
    core::state().ScheduledJobFailed = false;
    if (mode == core::RUN_SCHEDULE_TEST) DriveCountDown();
    schedrun::RunScheduledJobs();
    EXPECT_FALSE(schedrun::runState().ResultsLoaded);
    EXPECT_FALSE(poolops::pairingsSources().PairingsLoadDone);
    const QStringList log = LogTexts();
    // Counts whole entries equal to the message, not entries that merely contain it.
    EXPECT_EQ(log.count(kMismatch), 1) << log.join("\n").toStdString();
    // The download has 1 as the winner of this game; 16 shows that nothing of it was taken over.
    EXPECT_EQ(p.Pairings.Winner(1), 16);
    EXPECT_EQ(SavedPairings(), before);
    const QString errors = core::FromAnsi(testsupport::ReadBytes(core::AppFilePath(core::FILE_SCHEDULE_ERRORS)));
    EXPECT_TRUE(errors.contains(QStringLiteral("The schedule job failed in loading the results from the web for ") +
                                poolPath));
    // Otherwise the text of this pass would satisfy the check in the next one.
    QFile::remove(core::AppFilePath(core::FILE_SCHEDULE_ERRORS));
    EXPECT_FALSE(recorder.shown.contains(QStringLiteral("frmMatchups")));
  }
}

TEST_F(ScheduledLoadTest, ATestRunCountsDownThenLoads) {
  Prepare(false);
  // Prepare left the pool in memory empty, and UpdateBracket is called directly here instead of
  // through the job run.
  poolops::OpenPool(poolPath);
  core::state().RunMode = core::RUN_SCHEDULE_TEST;
  DriveCountDown();
  EXPECT_TRUE(poolops::UpdateBracket());
  EXPECT_EQ(captions, (QStringList{"Loading In 4", "Loading In 3", "Loading In 2", "Loading In 1"}));
  EXPECT_TRUE(recorder.shown.contains(QStringLiteral("LoadPair")));
}

}  // namespace
}  // namespace entrytest
