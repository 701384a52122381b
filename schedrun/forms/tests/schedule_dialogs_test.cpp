// The schedule dialogs: the Schedule Organizer with its test run and "Load This Pool...",
// the open pool's Schedule dialog, the notice of failed scheduled runs and the log buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>

#include "core/codec.h"
#include "core/forms/UpDown.h"
#include "core/log.h"
#include "core/paths.h"
#include "schedrun/forms/frmSchedule.h"
#include "schedrun/forms/frmScheduleError.h"
#include "schedrun/forms/frmScheduler.h"
#include "schedrun/forms/schedulecommands.h"
#include "core/schedule.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "poolops/lifecycle.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "tests/support/support.h"

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

namespace {

// Root of the fixture files in the source tree; SetUp copies template.dat from here into the
// temporary program folder, so a test works on a copy.
const QString kData = testsupport::SourceDir() + "/data";
// Follows the refusal text when "Run Schedule" (btnTest) is pressed with bad hours, after a blank
// line made of two CR LF pairs. A refusal from a plain OK comes without it, as the exact
// comparison in the hours test shows.
const QString kTestNote = QStringLiteral("This message is displayed only during the Test schedule run.");

// Stands in for the desktop's programs: records every file handed to it.
class DesktopRecorder : public QObject {
  Q_OBJECT
 public:
  // Filled in call order, so a test can compare the whole list. A test that looks more than once
  // clears it between cases.
  QList<QUrl> opened;
 public slots:
  // Found by its name through Qt's meta-object system: SetUp registers the text "Open" with
  // QDesktopServices. Renaming it, or changing its single QUrl parameter, breaks that registration
  // without a compile error.
  void Open(const QUrl& url) { opened << url; }
};

// Acts on each modal window a command opens, in order, found by its object name. A window
// still open after its act is cancelled, so no test can hang on it.
class ModalScript {
 public:
  // Polls every 5 ms. The command under test blocks inside exec(), but exec() runs its own event
  // loop, and the timer keeps firing there; that is how a step gets to act on a window while the
  // test's own code is still waiting. The script must therefore exist before the command is
  // called.
  ModalScript() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }
  // A window that did not appear is reported here, when the script goes out of scope. Tests that
  // loop over cases declare the script inside the loop, so the leftovers of one pass are charged
  // to that pass.
  ~ModalScript() { EXPECT_TRUE(steps_.empty()) << steps_.size() << " window(s) never opened, first " << Pending(); }
  // Queues one expected window. The order of the calls is the order in which the windows must
  // open, and returning the script lets calls be chained.
  ModalScript& Then(const QString& name, std::function<void(QDialog*)> act) {
    steps_.push_back({name, std::move(act)});
    return *this;
  }

 private:
  // One expected window: the object name it must carry and what to do once it is up.
  struct Step {
    QString name;
    std::function<void(QDialog*)> act;
  };
  // Name of the next expected window for failure texts; the empty check is needed because front()
  // on an empty deque is undefined.
  std::string Pending() const { return steps_.empty() ? std::string() : steps_.front().name.toStdString(); }
  // One tick: takes the active modal window and, if it is new, matches it with the front step and
  // runs that step's act. A window with another name, or one that comes when no step is left,
  // fails the test and is rejected, so the blocked exec() returns instead of hanging.
  void Poll() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Three reasons to wait: no modal dialog is up, this one has already been handled, or an act
    // is still running. The last matters because an act can start a nested event loop, in which
    // the timer would otherwise enter here again.
    if (!dialog || dialog == last_ || busy_) return;
    last_ = dialog;
    if (steps_.empty() || dialog->objectName() != steps_.front().name) {
      ADD_FAILURE() << "unexpected window " << dialog->objectName().toStdString() << ", wanted " << Pending();
      dialog->reject();
      return;
    }
    // Taken out of the queue before it runs, so the step is used up whatever its act does, and the
    // next window is matched with the following step.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    busy_ = true;
    step.act(dialog);
    busy_ = false;
    // Covers acts that do not close their window, such as the empty ones given for frmSchedule:
    // the dialog ends as if cancelled and the command goes on.
    if (dialog->isVisible()) dialog->reject();
  }

  QTimer timer_;
  std::deque<Step> steps_;
  // The commands build their dialogs on the stack, so the second window of a run may get the
  // address of the first. QPointer turns null when the first is destroyed, which keeps the second
  // from being taken for one already handled.
  QPointer<QDialog> last_;  // a window closed since reads as none
  bool busy_ = false;
};

// Gives each test its own program folder, clock, services and an empty pool state. Tests set the
// scene with files: MakePool and WriteSchedule save and then forget what they held in memory, and
// Open makes one pool the open one. From there a test either builds a dialog itself, after
// core::ReadScheduleFile() when the listed schedule matters, or calls a command with a ModalScript
// running. Results are read back from the schedule file, the pool's Setup record and the lists
// filled by the service hooks.
class ScheduleDialogsTest : public ::testing::Test {
 protected:
  // The order counts: the program folder is set before the data folders are made, the template is
  // copied and the scheduler script is written, because those steps ask for their paths after it.
  void SetUp() override {
    pool::state() = pool::State{};
    schedforms::SelectedScheduledPool().clear();
    testsupport::SetNow(testsupport::At(QStringLiteral("2013-03-10T23:00:00")));  // a Sunday
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
    QDir().mkpath(core::state().SharedDataFolder);
    QDir().mkpath(core::state().UserDataFolder);
    QFile::copy(kData + QStringLiteral("/template.dat"), core::AppFilePath(core::FILE_TEMPLATES));
    // Template 1 is the one that lets the results boxes be ticked; the download test relies on
    // template 2 still refusing them.
    testsupport::OfferTemplateOneResults("Y", "meridian");
    core::AppSettings().SetDefaults();
    // By default the scheduler reports that it is running, so an OK in the Organizer closes
    // without the question whether to start it.
    SchedulerAnswers("Y");

    core::Services& sv = core::services();
    // Stands in for building the web site and notes the run mode and the open pool at that moment.
    // MakePool gives its pools this job, so one entry in each list means one scheduled pool that
    // was run.
    sv.BuildWebSite = [this] {
      webSiteModes << core::state().RunMode;
      webSitePools << pool::state().PoolFilePath;
    };
    // Keeps the reason given with each refresh. Opening a pool sends "OPEN", so an empty list
    // shows that no pool was opened again.
    sv.RefreshMainWindow = [this](const QString& what) { refreshes << what; };
    sv.PoolIsChanged = [] { return pool::state().PoolChanged == QLatin1String("Y"); };
    // Answers the save question without saving anything. MayReplacePool looks at SaveCancelled
    // right after this call: "Y" makes it refuse to replace the open pool, "N" lets it go on.
    sv.PromptSaveChanges = [this] {
      ++prompts;
      pool::state().SaveCancelled = cancelSave ? QStringLiteral("Y") : QStringLiteral("N");
    };
    // An empty saveAsPath plays a cancelled file dialog, and a filled one is returned as the
    // chosen name. The count shows whether the dialog was asked for at all.
    sv.RunFileDialog = [this](const core::FileDialogRequest&) -> std::optional<QString> {
      ++fileDialogs;
      return saveAsPath.isEmpty() ? std::nullopt : std::optional<QString>(saveAsPath);
    };
    // With these handlers QDesktopServices::openUrl calls the recorder, and no real viewer or
    // browser starts during a test.
    for (const char* scheme : {"file", "http", "https"}) {
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &desktop, "Open");
    }
  }
  // The URL handlers point at the desktop member, which dies with the fixture, so they are
  // unregistered before that. The pool state is program-wide and is emptied for whatever runs
  // next.
  void TearDown() override {
    for (const char* scheme : {"file", "http", "https"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    pool::AbandonPoolFile();
    pool::state() = pool::State{};
  }

  // The scheduler program of this installation: it answers the running check with "Y" or "N".
  void SchedulerAnswers(const char* answer) {
    const QString program = core::AppFilePath(core::FILE_SCHEDULER_PROGRAM);
    // Writes a small shell script in place of the scheduler. For "Y" its command is printf 'Y\r\n'
    // > '<check file>'. The doubled backslashes leave the \r\n escapes for printf to turn into a
    // line end, and the single quotes keep a path with spaces in one piece.
    testsupport::WriteBytes(program, QByteArray("#!/bin/sh\nprintf '") + answer + "\\r\\n' > '" +
                                         core::AppFilePath(core::FILE_SCHEDULER_CHECK).toLocal8Bit() + "'\n");
    // The script has to be executable by its owner, or it could not be started as a program.
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
  }

  // A pool file in the test folder whose scheduled job builds the web site.
  QString MakePool(const QString& name, const std::function<void(pool::SetupRecord&)>& configure = {}) {
    // Builds the pool in the program-wide pool state, so whatever pool was open is lost. Tests
    // therefore make their pools first and call Open last, as in Open(MakePool(...)).
    poolops::NewPool();
    pool::SetupRecord& setup = pool::state().Setup;
    setup.SetText(u"Tourney_Name", name);
    // No results download, so the job of a test pool comes down to the web site step, which the
    // BuildWebSite hook records.
    setup.SetText(u"ScheduleGetResults", QStringLiteral("N"));
    setup.SetText(u"ScheduleWhatToDo", QStringLiteral("W"));
    // Runs after the defaults above, so a test can override any of them, and before the save, so
    // its values reach the file.
    if (configure) configure(setup);
    pool::state().PoolFilePath = dir.file(name);
    poolops::SavePool(QStringLiteral("NORMAL"));
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
    // Forgets the pool once it is on disk: a later test step sees it only by opening the file. The
    // setup reference taken above must not be used to look at the saved pool after this.
    pool::state() = pool::State{};
    return dir.file(name);
  }
  // Opens a pool as the open pool, without a trace in the recorded refreshes.
  void Open(const QString& path) {
    poolops::OpenPool(path);
    // An ASSERT inside a helper returns from the helper alone; the test that called it goes on,
    // marked as failed.
    ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));
    // Drops the refresh caused by this opening, so what a test finds later comes from the command
    // it tried.
    refreshes.clear();
  }

  // The schedule as a file, with nothing of it in memory (the dialogs' commands read it).
  void WriteSchedule(const QStringList& pools, const std::function<void(core::ScheduleSettingsRecord&)>& configure = {}) {
    // Starts from default settings, so configure need only set what its test cares about and
    // nothing remains from an earlier call.
    core::schedule() = core::ScheduleState{};
    if (configure) configure(core::schedule().ScheduleSettings);
    core::schedule().ScheduledPools = pools;
    core::WriteScheduleFile();
    // Empties the schedule in memory again. A dialog that then shows these pools must have got
    // them from the file, which is what the command tests want to prove.
    core::schedule() = core::ScheduleState{};
  }
  // The whole schedule file as text: a first line of comma-separated settings, then one pool path
  // per line, with CR LF line ends.
  static QString ScheduleText() {
    return core::FromAnsi(testsupport::ReadBytes(core::AppFilePath(core::FILE_SCHEDULE)));
  }
  // The settings line. As the tests use it, field 0 is enabled, 1 the time, 2 run visible, 3 the
  // recurrence (D or R), 4 the hours, 5 and 6 the from and to times, 7 only between them and 8 the
  // days.
  static QString Header() { return ScheduleText().section(QStringLiteral("\r\n"), 0, 0); }
  // The pool paths in file order. The settings line is dropped; a missing or empty file gives an
  // empty list, hence the check before removeFirst.
  static QStringList ScheduledInFile() {
    QStringList lines = ScheduleText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (!lines.isEmpty()) lines.removeFirst();
    return lines;
  }
  // A text of the open pool's Setup record, trimmed so that blanks around the value do not decide
  // a comparison.
  static QString Member(const char16_t* name) { return pool::state().Setup.Text(name).trimmed(); }
  static QStringList Prompts() { return answerer().Prompts(); }

  testsupport::TempDir dir;
  DesktopRecorder desktop;
  // Grows in step with webSitePools: entry i is the run mode in which pool i was built. Both stay
  // empty in a test that installs its own BuildWebSite.
  QList<int> webSiteModes;
  QStringList webSitePools;
  QStringList refreshes;
  int prompts = 0;
  // What the save question answers: false lets the open pool be replaced, true cancels. SetUp's
  // hook reads it at the time of the call, so a test may change it between passes.
  bool cancelSave = false;
  int fileDialogs = 0;
  // Name returned by the file dialog; empty, the default, means that the user cancelled.
  QString saveAsPath;
};

// ---- Schedule Organizer ----

TEST_F(ScheduleDialogsTest, OrganizerShowsTheScheduleAndOkWritesItBack) {
  const QString first = MakePool(QStringLiteral("first.bk"));
  const QString second = MakePool(QStringLiteral("second.bk"));
  WriteSchedule({first, second}, [](core::ScheduleSettingsRecord& s) {
    s.Enabled = true;
    s.ScheduleTime = QStringLiteral("11:30 PM");
    s.RunVisible = false;
    s.Recurrence = QStringLiteral("R");
    s.Hours = 5;
    s.FromTime = QStringLiteral("1:05 AM");
    s.ToTime = QStringLiteral("18:15");
    s.OnlyRunBetween = true;
    s.RunDays = QStringLiteral("NYNYNYY");
  });
  // The dialog fills its controls from the schedule in memory and is built here without
  // ShowScheduleOrganizer, which would have read the file first.
  core::ReadScheduleFile();
  schedforms::frmScheduler dialog;
  EXPECT_EQ(dialog.windowTitle(), "Schedule Organizer");
  EXPECT_TRUE(ControlAs<QCheckBox>(&dialog, "cbEnabled")->isChecked());
  EXPECT_EQ(ControlAs<QTimeEdit>(&dialog, "dtScheduleTime")->time(), QTime(23, 30));
  EXPECT_EQ(ControlAs<QTimeEdit>(&dialog, "dtScheduleTime")->text(), "11:30 PM");
  EXPECT_EQ(ControlAs<QTimeEdit>(&dialog, "dtScheduleFrom")->time(), QTime(1, 5));
  // The schedule was given "18:15" while the other times use AM and PM, so both forms must be
  // understood. It is written back as "6:15 PM".
  EXPECT_EQ(ControlAs<QTimeEdit>(&dialog, "dtScheduleTo")->time(), QTime(18, 15));
  EXPECT_TRUE(ControlAs<QTimeEdit>(&dialog, "dtScheduleFrom")->isEnabled());
  EXPECT_TRUE(ControlAs<QRadioButton>(&dialog, "rbRecurring")->isChecked());
  EXPECT_EQ(ControlAs<QLineEdit>(&dialog, "txtHours")->text(), "5");
  // The box is the opposite of the stored setting: RunVisible false shows as ticked, and unticking
  // it below writes True.
  EXPECT_TRUE(ControlAs<QCheckBox>(&dialog, "cbHidden")->isChecked());
  // Gathers the seven boxes in the stored order, Sunday first. "NYNYNYY" means Monday, Wednesday,
  // Friday and Saturday.
  QString days;
  for (const char* day : {"runSun", "runMon", "runTue", "runWed", "runThu", "runFri", "runSat"}) {
    days += ControlAs<QCheckBox>(&dialog, day)->isChecked() ? 'Y' : 'N';
  }
  EXPECT_EQ(days, "NYNYNYY");
  auto* list = ControlAs<QTreeWidget>(&dialog, "lstPools");
  ASSERT_EQ(list->topLevelItemCount(), 2);
  EXPECT_EQ(list->headerItem()->text(0), "Pools Included In The Schedule");
  EXPECT_EQ(list->topLevelItem(1)->text(0), second);
  EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
  EXPECT_TRUE(ControlAs<QPushButton>(&dialog, "btnTest")->isEnabled());
  EXPECT_TRUE(ControlAs<QPushButton>(&dialog, "BUT_UpdateFile")->isEnabled());
  dialog.show();
  testsupport::Screenshot(&dialog, "frmScheduler");

  ControlAs<QCheckBox>(&dialog, "cbEnabled")->setChecked(false);
  ControlAs<QTimeEdit>(&dialog, "dtScheduleTime")->setTime(QTime(6, 45));
  Click(&dialog, "cbOnlyRunBetween");
  Click(&dialog, "rbOnceADay");
  // The leading blank takes one of the box's two characters, and the file must still hold a plain
  // 7.
  ControlAs<QLineEdit>(&dialog, "txtHours")->setText(" 7");
  Click(&dialog, "cbHidden");
  Click(&dialog, "runSun");
  // Run through DriveModal because result() is checked afterwards; the click on OK is what must
  // end the dialog.
  testsupport::DriveModal(&dialog, [&] { Click(&dialog, "BUT_Ok"); });
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(Prompts().isEmpty()) << Prompts().join('|').toStdString();
  // Each change shows in one field: disabled, 6:45 AM, visible, once a day, 7 hours, and Sunday
  // ticked, so NYNYNYY becomes YYNYNYY. The from and to times are kept although "only between" is
  // now off.
  EXPECT_EQ(Header().section(',', 0, 8), "False,6:45 AM,True,D,7,1:05 AM,6:15 PM,False,YYNYNYY");
  EXPECT_EQ(ScheduledInFile(), (QStringList{first, second}));
  EXPECT_EQ(core::state().RunMode, core::RUN_NORMAL);
}

// The hours are checked whatever the recurrence is, so bad text is refused for a once-a-day
// schedule too. "-1" counts as a number and is refused for being below 1, while a blank box is
// refused as not numeric.
TEST_F(ScheduleDialogsTest, OrganizerRefusesHoursThatAreNotANumberOfAtLeastOne) {
  const struct {
    const char* name;
    QString hours;
    bool onceADay;
    QString message;
  } kCases[] = {
      {"zero", "0", false, "Hours must be at least 1."},
      {"letter", "x", false, "Hours must be numeric."},
      {"blank", "  ", false, "Hours must be numeric."},
      {"negative", "-1", false, "Hours must be at least 1."},
      {"once a day still checks them", "x", true, "Hours must be numeric."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // Removed before each case, so finding no file after the click proves that the refusal came
    // before anything was written.
    QFile::remove(core::AppFilePath(core::FILE_SCHEDULE));
    schedforms::frmScheduler dialog;
    dialog.show();
    if (c.onceADay) Click(&dialog, "rbOnceADay");
    auto* hours = ControlAs<QLineEdit>(&dialog, "txtHours");
    hours->setText(c.hours);
    Click(&dialog, "BUT_Ok");
    EXPECT_EQ(Prompts(), QStringList{c.message});
    EXPECT_EQ(answerer().Boxes().back().buttons, 64);
    EXPECT_EQ(answerer().Boxes().back().title, "Brackora Pro Message");
    EXPECT_TRUE(dialog.isVisible());
    // The refused text is left selected, ready to be typed over. In the blank case the trimmed
    // text is empty, and so the selection must be empty too.
    EXPECT_EQ(hours->selectedText(), hours->text().trimmed());
    EXPECT_FALSE(QFile::exists(core::AppFilePath(core::FILE_SCHEDULE))) << "nothing is written";
  }
}

// A schedule file that cannot be written is said, and the window stays open with what the
// organiser set, so a second OK keeps it; "Run Schedule" runs nothing meanwhile. The file is
// made unwritable by a folder standing in its place, which holds for root too.
TEST_F(ScheduleDialogsTest, AScheduleThatCannotBeWrittenKeepsTheWindowAndItsSettings) {
  const QString first = MakePool(QStringLiteral("first.bk"));
  WriteSchedule({first}, [](core::ScheduleSettingsRecord& s) { s.Hours = 5; });
  core::ReadScheduleFile();
  const QString path = core::AppFilePath(core::FILE_SCHEDULE);
  // Both buttons go through the same saving steps, so an unwritable file must hold back the test
  // run just as it holds back OK.
  for (const char* button : {"BUT_Ok", "btnTest"}) {
    SCOPED_TRACE(button);
    // Kept to put the file back after the folder has stood in its place.
    const QByteArray before = testsupport::ReadBytes(path);
    answerer().Clear();
    schedforms::frmScheduler dialog;
    dialog.show();
    ControlAs<QLineEdit>(&dialog, "txtHours")->setText(QStringLiteral("9"));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    Click(&dialog, button);
    ASSERT_EQ(Prompts().size(), 1) << Prompts().join('|').toStdString();
    EXPECT_TRUE(Prompts().front().startsWith(QStringLiteral("The schedule file (schedule.dat) could not be written")))
        << Prompts().front().toStdString();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ControlAs<QLineEdit>(&dialog, "txtHours")->text(), "9");

    ASSERT_TRUE(QDir().rmdir(path));
    testsupport::WriteBytes(path, before);
    answerer().Clear();
    // Second OK on the same dialog, now that the path is free again. In the first pass the
    // restored file still held 5 hours, so the 9 found below can come only from what stayed in the
    // window.
    testsupport::DriveModal(&dialog, [&] { Click(&dialog, "BUT_Ok"); });
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Header().section(',', 4, 4), "9");
    EXPECT_EQ(ScheduledInFile(), QStringList{first});
    // A press of "Run Schedule" leaves the test mode set even when saving failed.
    // ShowScheduleOrganizer normally restores it, but this test drives the dialog directly and has
    // to do so itself.
    core::state().RunMode = core::RUN_NORMAL;
  }
}

TEST_F(ScheduleDialogsTest, OrganizerControlsEnableEachOther) {
  schedforms::frmScheduler empty;
  EXPECT_FALSE(ControlAs<QPushButton>(&empty, "btnTest")->isEnabled()) << "no test run without pools";
  EXPECT_FALSE(ControlAs<QPushButton>(&empty, "BUT_UpdateFile")->isEnabled());
  EXPECT_FALSE(ControlAs<QTimeEdit>(&empty, "dtScheduleFrom")->isEnabled());
  EXPECT_FALSE(ControlAs<QTimeEdit>(&empty, "dtScheduleTo")->isEnabled());
  EXPECT_TRUE(ControlAs<QRadioButton>(&empty, "rbOnceADay")->isChecked());
  EXPECT_EQ(ControlAs<QTimeEdit>(&empty, "dtScheduleTime")->text(), "3:00 AM");
  Click(&empty, "cbOnlyRunBetween");
  EXPECT_TRUE(ControlAs<QTimeEdit>(&empty, "dtScheduleFrom")->isEnabled());
  EXPECT_TRUE(ControlAs<QTimeEdit>(&empty, "dtScheduleTo")->isEnabled());
  Click(&empty, "cbOnlyRunBetween");
  EXPECT_FALSE(ControlAs<QTimeEdit>(&empty, "dtScheduleFrom")->isEnabled());

  // The up-down keeps the hours within 1..99 and starts a box without a number at 1.
  auto* hours = ControlAs<QLineEdit>(&empty, "txtHours");
  auto* upDown = ControlAs<core_forms::UpDown>(&empty, "UpDown1");
  // The first button found counts up and the second counts down.
  const auto arrows = upDown->findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  arrows[0]->click();
  // One step up from the default gives 3, so a new schedule starts with 2 hours.
  EXPECT_EQ(hours->text(), "3");
  hours->setText("99");
  arrows[0]->click();
  EXPECT_EQ(hours->text(), "99");
  hours->setText("1");
  arrows[1]->click();
  EXPECT_EQ(hours->text(), "1");
  // Text that is no number has nothing to count from: the first click sets 1, the lowest value,
  // and does not add to it.
  hours->setText("x");
  arrows[0]->click();
  EXPECT_EQ(hours->text(), "1");
  hours->setText("123");
  EXPECT_EQ(hours->text(), "12") << "two digits at most";

  // With pools, a click on the list gives "Load This Pool..." back.
  WriteSchedule({MakePool(QStringLiteral("a.bk"))});
  core::ReadScheduleFile();
  schedforms::frmScheduler withPool;
  auto* load = ControlAs<QPushButton>(&withPool, "BUT_UpdateFile");
  // Greyed by hand, since a dialog with pools starts with the button enabled; otherwise the check
  // after the click would prove nothing.
  load->setEnabled(false);
  auto* list = ControlAs<QTreeWidget>(&withPool, "lstPools");
  // Sends the list's own signal, which reaches the click handler without the need for a mouse
  // event at a position on screen.
  emit list->itemClicked(list->topLevelItem(0), 0);
  EXPECT_TRUE(load->isEnabled());
}

TEST_F(ScheduleDialogsTest, OkOffersToStartTheSchedulerWhenItIsNotRunning) {
  // Replaces the script written by SetUp, so the running check now answers "N".
  SchedulerAnswers("N");
  schedforms::frmScheduler dialog;
  dialog.show();
  ControlAs<QCheckBox>(&dialog, "cbEnabled")->setChecked(true);
  // The answer must be queued before the click, because the question is asked and answered while
  // the click is still being handled. "No" declines the start, yet the schedule is saved as
  // enabled and the dialog closes.
  answerer().ExpectQuestion(core::IDNO);
  Click(&dialog, "BUT_Ok");
  ASSERT_EQ(Prompts().size(), 1);
  EXPECT_TRUE(Prompts()[0].endsWith("Start the scheduler now?"));
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(Header().startsWith("True,"));
}

// ---- the test run ----

TEST_F(ScheduleDialogsTest, RunScheduleRunsTheTestAndRestoresTheRunMode) {
  const QString first = MakePool(QStringLiteral("first.bk"));
  const QString second = MakePool(QStringLiteral("second.bk"));
  // The time equals the clock fixed in SetUp, 11:00 PM, and the schedule recurs. The unchanged
  // time in the file at the end therefore shows that a test run leaves it alone even when it is
  // due at that moment.
  WriteSchedule({first, second}, [](core::ScheduleSettingsRecord& s) {
    s.Recurrence = QStringLiteral("R");
    s.ScheduleTime = QStringLiteral("11:00 PM");
  });
  int modeInDialog = -1;
  ModalScript script;
  script.Then("frmScheduler", [&](QDialog* dialog) {
    Click(dialog, "btnTest");
    // Read straight after the click: the dialog itself sets the test mode, and
    // ShowScheduleOrganizer puts the earlier mode back once the dialog has returned.
    modeInDialog = core::state().RunMode;
  });
  // Returns after the window has closed and the test run with its closing message is done, so the
  // checks below see the final state.
  schedforms::ShowScheduleOrganizer();
  EXPECT_EQ(modeInDialog, core::RUN_SCHEDULE_TEST);
  EXPECT_EQ(webSitePools, (QStringList{first, second}));
  EXPECT_EQ(webSiteModes, (QList<int>{core::RUN_SCHEDULE_TEST, core::RUN_SCHEDULE_TEST}));
  EXPECT_EQ(core::state().RunMode, core::RUN_NORMAL);
  EXPECT_EQ(Prompts(), QStringList{"Schedule complete."});
  EXPECT_EQ(pool::state().PoolFilePath, second) << "the last scheduled pool is the open pool";
  EXPECT_EQ(prompts, 0);
  EXPECT_TRUE(Header().startsWith("False,11:00 PM,")) << "a test run does not move the time on";
  EXPECT_TRUE(core::FromAnsi(testsupport::ReadBytes(core::ScheduleLogPath())).contains("Scheduled Jobs Complete"));
}

// A test run whose jobs failed ends by naming each failed pool, its failed step and the
// error the step reported.
TEST_F(ScheduleDialogsTest, ATestRunEndsByNamingThePoolsThatFailedAndWhy) {
  const QString first = MakePool(QStringLiteral("first.bk"));
  const QString second = MakePool(QStringLiteral("second.bk"));
  // The same two pools run twice with different reasons. If failures piled up between runs, the
  // second message would count more than 1 and still carry the first reason.
  WriteSchedule({first, second});
  // Each run says only its own failures.
  for (const char* reason : {"The web site cannot be built yet.", "Still not."}) {
    SCOPED_TRACE(reason);
    answerer().Clear();
    // Takes the place of the fixture's recorder: the first pool succeeds without a word and the
    // second reports an error, which the run must count as a failed job.
    core::services().BuildWebSite = [&] {
      if (pool::state().PoolFilePath == second) core::ShowNotYetAvailable(QString::fromLatin1(reason));
    };
    ModalScript script;
    script.Then("frmScheduler", [](QDialog* dialog) { Click(dialog, "btnTest"); });
    schedforms::ShowScheduleOrganizer();
    ASSERT_FALSE(Prompts().isEmpty());
    // The closing box is the last one shown. One entry in FailedJobs and two in PoolsRun give "1
    // of 2 pools", followed by the failed step, the pool's path and the reported reason.
    EXPECT_EQ(Prompts().back(), "Schedule complete.\n\nThe schedule job failed for 1 of 2 pools:\n\nThe schedule "
                                "job failed in building the web site of " + second + "\n" + reason);
  }
}

// The refused "Run Schedule" has already set the test mode when the window is left another way.
// ShowScheduleOrganizer also asks for an accepted dialog before it runs the test, so each of these
// three ways must build no web site and end in the normal mode.
TEST_F(ScheduleDialogsTest, AClosedOrganizerAfterARefusedRunScheduleRunsNothing) {
  WriteSchedule({MakePool(QStringLiteral("first.bk"))});
  for (const char* way : {"BUT_Cancel", "close box", "BUT_UpdateFile"}) {
    SCOPED_TRACE(way);
    answerer().Clear();
    webSitePools.clear();
    // Opened afresh in each pass, since the "Load This Pool..." pass replaces the open pool.
    Open(MakePool(QStringLiteral("open.bk")));
    bool stayedOpen = false;
    ModalScript script;
    script.Then("frmScheduler", [&](QDialog* dialog) {
      ControlAs<QLineEdit>(dialog, "txtHours")->setText("0");
      Click(dialog, "btnTest");
      stayedOpen = dialog->isVisible();
      if (QLatin1String(way) == QLatin1String("close box")) {
        dialog->close();
      } else {
        Click(dialog, way);
      }
    });
    // Only this way leads to a second window, the Schedule dialog of the loaded pool. Its act is
    // empty, so the script cancels it.
    if (QLatin1String(way) == QLatin1String("BUT_UpdateFile")) script.Then("frmSchedule", [](QDialog*) {});
    schedforms::ShowScheduleOrganizer();
    EXPECT_TRUE(stayedOpen);
    ASSERT_FALSE(Prompts().isEmpty());
    EXPECT_TRUE(Prompts()[0].startsWith("Hours must be at least 1.\r\n\r\n" + kTestNote)) << Prompts()[0].toStdString();
    EXPECT_FALSE(Prompts().contains("Schedule complete."));
    EXPECT_TRUE(webSitePools.isEmpty());
    EXPECT_EQ(core::state().RunMode, core::RUN_NORMAL);
  }
}

// The counterpart of the test above: the mode set by the refused "Run Schedule" is still on, so
// correcting the hours and pressing plain OK gives an accepted dialog in test mode, and the run
// takes place. The two messages are the refusal and the completion.
TEST_F(ScheduleDialogsTest, OkAfterARefusedRunScheduleStillRunsTheTest) {
  WriteSchedule({MakePool(QStringLiteral("first.bk"))});
  ModalScript script;
  script.Then("frmScheduler", [](QDialog* dialog) {
    ControlAs<QLineEdit>(dialog, "txtHours")->setText("x");
    Click(dialog, "btnTest");
    ControlAs<QLineEdit>(dialog, "txtHours")->setText("3");
    Click(dialog, "BUT_Ok");
  });
  schedforms::ShowScheduleOrganizer();
  EXPECT_EQ(webSiteModes, QList<int>{core::RUN_SCHEDULE_TEST});
  EXPECT_EQ(Prompts().size(), 2);
  EXPECT_EQ(Prompts().back(), "Schedule complete.");
  EXPECT_TRUE(Header().startsWith("False,3:00 AM,True,D,3,"));
  EXPECT_EQ(core::state().RunMode, core::RUN_NORMAL);
}

// A test run opens the scheduled pools in place of the open one, so a changed pool has to be
// offered for saving first. Cancelling there gives up the run but not the schedule dialog, which
// has already closed.
TEST_F(ScheduleDialogsTest, RunScheduleAsksToSaveAChangedPoolAndCancelRunsNothing) {
  WriteSchedule({MakePool(QStringLiteral("first.bk"))});
  const QString open = MakePool(QStringLiteral("open.bk"));
  for (bool cancel : {true, false}) {
    SCOPED_TRACE(cancel);
    answerer().Clear();
    webSitePools.clear();
    prompts = 0;
    // Loads the pool again in each pass and clears its changed mark, so the "Y" set next is the
    // sole reason for the question.
    Open(open);
    pool::state().PoolChanged = QStringLiteral("Y");
    cancelSave = cancel;
    ModalScript script;
    script.Then("frmScheduler", [](QDialog* dialog) { Click(dialog, "btnTest"); });
    schedforms::ShowScheduleOrganizer();
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(webSitePools.size(), cancel ? 0 : 1);
    EXPECT_EQ(Prompts().contains("Schedule complete."), !cancel);
    // After a cancel the open pool stays. Otherwise the scheduled pool, the last one run, is open.
    EXPECT_EQ(pool::state().PoolFilePath, cancel ? open : dir.file("first.bk"));
    EXPECT_EQ(core::state().RunMode, core::RUN_NORMAL);
  }
}

// ---- Load This Pool ----

TEST_F(ScheduleDialogsTest, LoadThisPoolOpensThePoolAndShowsItsScheduleDialog) {
  // The pool's own note agrees with the schedule list here. Without it the Schedule dialog would
  // show its message about the two disagreeing, and the check for no prompts would fail.
  const QString first = MakePool(QStringLiteral("first.bk"), [](pool::SetupRecord& s) {
    s.SetText(u"ScheduleInclude", QStringLiteral("Y"));
  });
  const QString second = MakePool(QStringLiteral("second.bk"), [](pool::SetupRecord& s) {
    s.SetText(u"ScheduleInclude", QStringLiteral("Y"));
  });
  WriteSchedule({first, second});
  Open(MakePool(QStringLiteral("open.bk")));
  pool::state().PoolChanged = QStringLiteral("Y");
  QString poolInDialog;
  ModalScript script;
  script
      .Then("frmScheduler",
            [](QDialog* dialog) {
              auto* list = ControlAs<QTreeWidget>(dialog, "lstPools");
              // Picks the second pool, because the first is current when the dialog opens; a
              // command that ignored the choice would load the wrong one.
              list->setCurrentItem(list->topLevelItem(1));
              Click(dialog, "BUT_UpdateFile");
            })
      .Then("frmSchedule", [&](QDialog*) { poolInDialog = pool::state().PoolFilePath; });
  schedforms::ShowScheduleOrganizer();
  EXPECT_EQ(prompts, 1) << "the changed pool is offered for saving first";
  EXPECT_EQ(poolInDialog, second);
  // The choice outlives the command; it is cleared when the Organizer is opened the next time.
  EXPECT_EQ(schedforms::SelectedScheduledPool(), second);
  EXPECT_TRUE(refreshes.contains("OPEN"));
  // OpenScheduledPool hands over the path with three blanks in front, and the setting holds it
  // without them.
  EXPECT_EQ(core::AppSettings().Value("Recent File1"), second);
  EXPECT_TRUE(Prompts().isEmpty()) << Prompts().join('|').toStdString();
  EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
}

// When the chosen path is that of the open pool, OpenScheduledPool skips both the save question
// and the reading of the file. Reading it again would lose the edits in memory, so the edited name
// must survive although the pool is marked as changed.
TEST_F(ScheduleDialogsTest, LoadThisPoolOnTheOpenPoolShowsItsScheduleDialogWithoutReopening) {
  const QString first = MakePool(QStringLiteral("first.bk"), [](pool::SetupRecord& s) {
    s.SetText(u"ScheduleInclude", QStringLiteral("Y"));
  });
  WriteSchedule({first});
  Open(first);
  pool::state().Setup.SetText(u"Tourney_Name", QStringLiteral("Edited in memory"));
  pool::state().PoolChanged = QStringLiteral("Y");
  bool shown = false;
  ModalScript script;
  script.Then("frmScheduler", [](QDialog* dialog) { Click(dialog, "BUT_UpdateFile"); })
      .Then("frmSchedule", [&](QDialog*) { shown = true; });
  schedforms::ShowScheduleOrganizer();
  EXPECT_TRUE(shown);
  EXPECT_EQ(prompts, 0);
  EXPECT_TRUE(refreshes.isEmpty());
  EXPECT_EQ(Member(u"Tourney_Name"), "Edited in memory");
}

TEST_F(ScheduleDialogsTest, AScheduledPoolThatIsGoneIsReportedAndTheOpenPoolKeepsItsPath) {
  const QString open = MakePool(QStringLiteral("open.bk"));
  Open(open);
  const QString gone = dir.file(QStringLiteral("gone.bk"));
  // The blanks at the end must not matter: the path is trimmed before the file is looked for, and
  // the message shows it trimmed.
  schedforms::SelectedScheduledPool() = gone + "  ";
  schedforms::OpenScheduledPool();
  EXPECT_EQ(Prompts(), QStringList{"Pool file: \n\n" + gone + "\n\nnot found."});
  // The existence check comes before the opening, so a missing file leaves the open pool and its
  // path as they were.
  EXPECT_EQ(pool::state().PoolFilePath, open);
  EXPECT_TRUE(refreshes.isEmpty());
}

// ---- the Schedule dialog ----

TEST_F(ScheduleDialogsTest, ScheduleDialogShowsThePoolsChoicesAndOkKeepsThem) {
  const QString path = MakePool(QStringLiteral("pool.bk"), [](pool::SetupRecord& s) {
    s.SetText(u"ScheduleGetResults", QStringLiteral("Y"));
    s.SetText(u"ScheduleOnlyIfNewer", QStringLiteral("N"));
    s.SetText(u"ScheduleFTP", QStringLiteral("Y"));
    s.SetText(u"ScheduleWhatToDo", QStringLiteral("R"));
    s.SetInt(u"ScheduleReportAs", 1);
    s.SetText(u"ScheduleMailMessage", QStringLiteral("  Standings attached.\r\nGood luck!  "));
    s.SetInt(u"ResultsLastGamesPlayed", 32);
    s.SetText(u"ResultsLastUpdateDate", QStringLiteral("3/22/2013 11:15:00 PM"));
  });
  // Makes the mail box usable; with type 0 or 1 it would be greyed and could not be ticked below.
  core::AppSettings().SetValue("Mail Type", "3");
  Open(path);
  schedforms::frmSchedule dialog;
  EXPECT_TRUE(Prompts().isEmpty());
  EXPECT_FALSE(ControlAs<QCheckBox>(&dialog, "cbIncludeInSchedule")->isChecked());
  EXPECT_TRUE(ControlAs<QCheckBox>(&dialog, "cbResults")->isChecked());
  EXPECT_FALSE(ControlAs<QCheckBox>(&dialog, "cbRunIfNewer")->isChecked());
  EXPECT_TRUE(ControlAs<QCheckBox>(&dialog, "cbFTP")->isChecked());
  EXPECT_FALSE(ControlAs<QCheckBox>(&dialog, "cbMail")->isChecked());
  EXPECT_TRUE(ControlAs<QCheckBox>(&dialog, "cbMail")->isEnabled());
  EXPECT_TRUE(ControlAs<QRadioButton>(&dialog, "rbRunRP")->isChecked());
  auto* reportAs = ControlAs<QComboBox>(&dialog, "lstReportAs");
  ASSERT_EQ(reportAs->count(), 3);
  EXPECT_EQ(reportAs->itemText(2), "Printer");
  EXPECT_EQ(reportAs->currentText(), "PDF");
  // The stored text loses its outer blanks, and its CR LF becomes the single line feed used by the
  // text control. On OK the way back is the reverse: "  Round two.\nSee the site. " is stored as
  // "Round two.\r\nSee the site."
  EXPECT_EQ(ControlAs<QPlainTextEdit>(&dialog, "txtMessage")->toPlainText(), "Standings attached.\nGood luck!");
  EXPECT_EQ(ControlAs<QLabel>(&dialog, "LAB_SoFar")->text(), "32");
  dialog.show();
  testsupport::Screenshot(&dialog, "frmSchedule");

  Click(&dialog, "cbIncludeInSchedule");
  Click(&dialog, "cbRunIfNewer");
  Click(&dialog, "cbMail");
  Click(&dialog, "rbBuildWebSite");
  reportAs->setCurrentIndex(2);
  ControlAs<QPlainTextEdit>(&dialog, "txtMessage")->setPlainText("  Round two.\nSee the site. ");
  // Reset shows 0 at once, but the stored count and date change with OK; the cancel test presses
  // Reset too and finds the record untouched.
  Click(&dialog, "BUT_Reset");
  EXPECT_EQ(ControlAs<QLabel>(&dialog, "LAB_SoFar")->text(), "0");
  testsupport::DriveModal(&dialog, [&] { Click(&dialog, "BUT_Ok"); });
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Member(u"ScheduleInclude"), "Y");
  EXPECT_EQ(Member(u"ScheduleGetResults"), "Y");
  EXPECT_EQ(Member(u"ScheduleOnlyIfNewer"), "Y");
  EXPECT_EQ(Member(u"ScheduleFTP"), "Y");
  EXPECT_EQ(Member(u"ScheduleMail"), "Y");
  EXPECT_EQ(Member(u"ScheduleWhatToDo"), "W");
  EXPECT_EQ(pool::state().Setup.Int(u"ScheduleReportAs"), 2);
  EXPECT_EQ(Member(u"ScheduleMailMessage"), "Round two.\r\nSee the site.");
  EXPECT_EQ(Member(u"ResultsLastUpdateDate"), "");
  EXPECT_EQ(pool::state().Setup.Int(u"ResultsLastGamesPlayed"), 0);
  // The choices are now in the pool's memory and not in its file, so the pool counts as changed.
  // The schedule file, in contrast, is written by OK itself.
  EXPECT_EQ(pool::state().PoolChanged, "Y");
  EXPECT_EQ(ScheduledInFile(), QStringList{path});
  EXPECT_TRUE(Prompts().isEmpty());
}

TEST_F(ScheduleDialogsTest, ScheduleDialogCancelChangesNothing) {
  const QString path = MakePool(QStringLiteral("pool.bk"));
  Open(path);
  // A copy of the whole Setup record, so a change to any of its members would be noticed, not just
  // to those the dialog shows.
  const QByteArray before = pool::state().Setup.Image();
  schedforms::frmSchedule dialog;
  Click(&dialog, "cbIncludeInSchedule");
  Click(&dialog, "BUT_Reset");
  testsupport::DriveModal(&dialog, [&] { Click(&dialog, "BUT_Cancel"); });
  EXPECT_EQ(pool::state().Setup.Image(), before);
  EXPECT_EQ(pool::state().PoolChanged, "N");
  EXPECT_FALSE(QFile::exists(core::AppFilePath(core::FILE_SCHEDULE)));
}

// A pool notes for itself that it is scheduled, and the schedule file lists the pools; the two can
// drift apart, for instance when a file is moved or copied. The dialog tells of a mismatch in
// either direction and keeps quiet when they agree.
TEST_F(ScheduleDialogsTest, ThePoolsNoteAndTheScheduleListDisagreeing) {
  const QString other = MakePool(QStringLiteral("other.bk"));
  const struct {
    const char* name;
    QString include;
    bool listed;
    QString message;  // "" for none
  } kCases[] = {
      {"not scheduled but listed", "N", true,
       "Your pool file indicates that it is not scheduled, however, it was found in the schedule file."},
      {"scheduled but not listed", "Y", false,
       "Your pool file indicates that it is already scheduled, however, it was not found in the schedule file."},
      {"scheduled and listed", "Y", true, ""},
      {"neither", "N", false, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    const QString path = MakePool(QStringLiteral("pool.bk"), [&](pool::SetupRecord& s) {
      s.SetText(u"ScheduleInclude", c.include);
    });
    // The other pool is listed in every case, so the dialog has to look for this pool's path and
    // cannot go by whether the list is empty.
    WriteSchedule(c.listed ? QStringList{other, path} : QStringList{other});
    Open(path);
    core::ReadScheduleFile();
    schedforms::frmSchedule dialog;
    EXPECT_EQ(Prompts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    // The box follows the pool's own note even when the list says otherwise.
    EXPECT_EQ(ControlAs<QCheckBox>(&dialog, "cbIncludeInSchedule")->isChecked(), c.include == "Y");
  }
}

// Unticking has to leave other pools alone. A listed pool is taken out and the file rewritten; for
// a pool that is not listed there is nothing to take out, so no file may be written, though the
// pool's own note still turns to "N".
TEST_F(ScheduleDialogsTest, UntickingIncludeRemovesOnlyAPoolThatWasListed) {
  const QString other = MakePool(QStringLiteral("other.bk"));
  const QString path = MakePool(QStringLiteral("pool.bk"), [](pool::SetupRecord& s) {
    s.SetText(u"ScheduleInclude", QStringLiteral("Y"));
  });
  // Listed: OK takes the pool out of the list and the file.
  WriteSchedule({path, other});
  Open(path);
  core::ReadScheduleFile();
  {
    schedforms::frmSchedule dialog;
    Click(&dialog, "cbIncludeInSchedule");
    testsupport::DriveModal(&dialog, [&] { Click(&dialog, "BUT_Ok"); });
  }
  EXPECT_EQ(ScheduledInFile(), QStringList{other});
  EXPECT_EQ(Member(u"ScheduleInclude"), "N");

  // Not listed (the pool only claims to be): the list and its file are left alone.
  answerer().Clear();
  // With the file gone, a needless write would show as a new file.
  QFile::remove(core::AppFilePath(core::FILE_SCHEDULE));
  pool::state().Setup.SetText(u"ScheduleInclude", QStringLiteral("Y"));
  core::schedule().ScheduledPools = QStringList{other};
  {
    schedforms::frmSchedule dialog;
    // The message about the pool not being found in the schedule proves that the dialog saw the
    // mismatch set up here.
    EXPECT_EQ(Prompts().size(), 1);
    Click(&dialog, "cbIncludeInSchedule");
    testsupport::DriveModal(&dialog, [&] { Click(&dialog, "BUT_Ok"); });
  }
  EXPECT_FALSE(QFile::exists(core::AppFilePath(core::FILE_SCHEDULE))) << "the schedule was not written";
  EXPECT_EQ(core::schedule().ScheduledPools, QStringList{other});
  EXPECT_EQ(Member(u"ScheduleInclude"), "N");
}

// The pool asks for mail, but the program's setting decides whether it can be used. The stored "Y"
// is shown as unticked while mail is unavailable, and an OK in that state stores "N".
TEST_F(ScheduleDialogsTest, WithoutAMailTypeTheMailBoxIsUntickedAndGreyed) {
  const QString path = MakePool(QStringLiteral("pool.bk"), [](pool::SetupRecord& s) {
    s.SetText(u"ScheduleMail", QStringLiteral("Y"));
  });
  Open(path);
  const struct {
    const char* mailType;
    bool usable;
  } kCases[] = {{"0", false}, {"1", false}, {"2", true}, {"4", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mailType);
    core::AppSettings().SetValue("Mail Type", c.mailType);
    schedforms::frmSchedule dialog;
    auto* mail = ControlAs<QCheckBox>(&dialog, "cbMail");
    EXPECT_EQ(mail->isChecked(), c.usable);
    EXPECT_EQ(mail->isEnabled(), c.usable);
  }
  core::AppSettings().SetValue("Mail Type", "0");
  schedforms::frmSchedule dialog;
  testsupport::DriveModal(&dialog, [&] { Click(&dialog, "BUT_Ok"); });
  EXPECT_EQ(Member(u"ScheduleMail"), "N");
}

// Only a template that offers a results download under a name lets the boxes be ticked; a
// pool that kept them from before shows them unticked and OK stores them so.
TEST_F(ScheduleDialogsTest, ATemplateWithoutAResultsDownloadRefusesTheDownloadBoxes) {
  const QString custom = "Game results cannot be downloaded when using a Custom Template.";
  const QString none = "Game results cannot be downloaded for this pool: its template (Meridian Cup - Round of 32) "
                       "offers no results download.";
  // The third case has the boxes stored as "Y" from before; they must still come up unticked. The
  // last case is the control: its template offers a download, so the same clicks tick the boxes
  // without a message.
  const struct {
    int templateType;
    const char* stored;
    QString refusal;  // empty: the boxes tick
  } kCases[] = {
      {1000, "N", custom},
      {2, "N", none},
      {2, "Y", none},
      {1, "N", QString()},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::to_string(c.templateType) + c.stored);
    answerer().Clear();
    Open(MakePool(QStringLiteral("pool.bk"), [&](pool::SetupRecord& s) {
      s.SetInt(u"TemplateType", c.templateType);
      s.SetText(u"ScheduleGetResults", QLatin1String(c.stored));
      s.SetText(u"ScheduleOnlyIfNewer", QLatin1String(c.stored));
    }));
    schedforms::frmSchedule dialog;
    // One picture is enough, taken in the case where the stored choice and the shown boxes differ.
    if (c.templateType == 2 && *c.stored == 'Y') {
      dialog.show();
      testsupport::Screenshot(&dialog, "frmSchedule_noresults");
    }
    for (const char* box : {"cbResults", "cbRunIfNewer"}) {
      SCOPED_TRACE(box);
      EXPECT_FALSE(ControlAs<QCheckBox>(&dialog, box)->isChecked());
      Click(&dialog, box);
      EXPECT_EQ(ControlAs<QCheckBox>(&dialog, box)->isChecked(), c.refusal.isEmpty());
    }
    // Two refused clicks, one for each box, give the same message twice.
    EXPECT_EQ(Prompts(), c.refusal.isEmpty() ? QStringList() : (QStringList{c.refusal, c.refusal}));
    // The boxes are ticked in this case, so the checks for a stored "N" do not apply.
    if (c.refusal.isEmpty()) continue;
    testsupport::DriveModal(&dialog, [&] { Click(&dialog, "BUT_Ok"); });
    EXPECT_EQ(Member(u"ScheduleGetResults"), "N");
    EXPECT_EQ(Member(u"ScheduleOnlyIfNewer"), "N");
  }
}

// The schedule lists pools by path, so a pool without a file has to be saved first. If that is
// cancelled, nothing may be stored in the pool or in the schedule, and the ticks must stay in the
// open dialog for another try.
TEST_F(ScheduleDialogsTest, AnUntitledPoolIsSavedBeforeItIsScheduledAndCancellingKeepsTheDialogOpen) {
  poolops::NewPool();
  ASSERT_TRUE(pool::IsUntitled(pool::state().PoolFilePath));
  schedforms::frmSchedule dialog;
  dialog.show();
  Click(&dialog, "cbIncludeInSchedule");
  Click(&dialog, "rbRunRP");
  const QString message = "You must first save your pool to a file before you can schedule it.";

  // saveAsPath is still empty, which the file dialog hook reports as cancelled.
  Click(&dialog, "BUT_Ok");  // Save As cancelled
  EXPECT_EQ(Prompts(), QStringList{message});
  EXPECT_EQ(fileDialogs, 1);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(core::schedule().ScheduledPools.isEmpty());
  EXPECT_FALSE(QFile::exists(core::AppFilePath(core::FILE_SCHEDULE)));
  EXPECT_EQ(Member(u"ScheduleInclude"), "N");
  EXPECT_EQ(pool::state().PoolChanged, "N");

  saveAsPath = dir.file(QStringLiteral("saved.bk"));
  // Same dialog and same ticks; this time the file dialog returns a name, so the pool is saved
  // under it and that new path goes into the schedule.
  testsupport::DriveModal(&dialog, [&] { Click(&dialog, "BUT_Ok"); });
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(pool::state().PoolFilePath, saveAsPath);
  EXPECT_TRUE(QFile::exists(saveAsPath));
  EXPECT_EQ(ScheduledInFile(), QStringList{saveAsPath});
  EXPECT_EQ(Member(u"ScheduleInclude"), "Y");
  EXPECT_EQ(Member(u"ScheduleWhatToDo"), "R");
  // The file was written before these choices were stored, so the pool is still to be saved.
  EXPECT_EQ(pool::state().PoolChanged, "Y");
}

TEST_F(ScheduleDialogsTest, TheMailMessageHoldsFiveHundredCharactersAsStored) {
  Open(MakePool(QStringLiteral("pool.bk")));
  schedforms::frmSchedule dialog;
  auto* text = ControlAs<QPlainTextEdit>(&dialog, "txtMessage");
  text->setPlainText(QString(600, 'a'));
  EXPECT_EQ(text->toPlainText().size(), 500);
  // A line break is stored as CR LF, two of the member's characters.
  text->setPlainText(QString(10, '\n') + QString(490, 'b'));
  // Ten line breaks take 20 of the 500 characters, which leaves 480 for the letters; the last 10
  // of the 490 are cut.
  EXPECT_EQ(text->toPlainText(), QString(10, '\n') + QString(480, 'b'));
}

// WriteSchedule leaves the schedule in memory empty. Had the command not read the file, the pool
// would seem unlisted and the mismatch message would appear.
TEST_F(ScheduleDialogsTest, ShowScheduleDialogReadsTheScheduleFirst) {
  const QString path = MakePool(QStringLiteral("pool.bk"), [](pool::SetupRecord& s) {
    s.SetText(u"ScheduleInclude", QStringLiteral("Y"));
  });
  WriteSchedule({path});
  Open(path);
  bool checked = false;
  ModalScript script;
  script.Then("frmSchedule", [&](QDialog* dialog) {
    checked = ControlAs<QCheckBox>(dialog, "cbIncludeInSchedule")->isChecked();
    Click(dialog, "BUT_Ok");
  });
  schedforms::ShowScheduleDialog();
  EXPECT_TRUE(checked);
  EXPECT_TRUE(Prompts().isEmpty()) << "the pool was found in the schedule read from the file";
  // OK on a pool that is already listed keeps it there once and adds no second entry.
  EXPECT_EQ(ScheduledInFile(), QStringList{path});
  EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
}

// ---- the logs ----

TEST_F(ScheduleDialogsTest, TheLogButtonsOfBothDialogs) {
  // Both dialogs offer the same pair of buttons over different files, so one set of steps serves
  // for both; only the log's path, its name in the messages and the closing button differ.
  const struct {
    const char* name;
    QString log;
    QString view;
    QString clear;
    QString button;  // the button that closes the window
  } kCases[] = {
      {"frmScheduler", core::ScheduleLogPath(), "cmdViewLog", "cmdClearLog", "BUT_Cancel"},
      {"frmScheduleError", core::AppFilePath(core::FILE_SCHEDULE_ERRORS), "cmdViewLog", "cmdClearLog", "Command1"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString noun = QLatin1String(c.name) == QLatin1String("frmScheduler") ? "log file" : "error log file";
    answerer().Clear();
    desktop.opened.clear();
    std::unique_ptr<QDialog> dialog;
    if (QLatin1String(c.name) == QLatin1String("frmScheduler")) {
      dialog = std::make_unique<schedforms::frmScheduler>();
    } else {
      dialog = std::make_unique<schedforms::frmScheduleError>();
    }
    dialog->show();
    Click(dialog.get(), c.view);
    Click(dialog.get(), c.clear);
    // Viewing and clearing a missing log give the same message, and clearing it is not treated as
    // an error.
    EXPECT_EQ(Prompts(), (QStringList{"The " + noun + " does not exist.", "The " + noun + " does not exist."}));

    answerer().Clear();
    testsupport::WriteBytes(c.log, "03/10/2013 11:00:00 PM - a line\r\n");
    Click(dialog.get(), c.view);
    // The viewer gets the log as a local file URL. The recorder's list was cleared for this case,
    // so the missing log above must not have been handed over either.
    EXPECT_EQ(desktop.opened, (QList<QUrl>{QUrl::fromLocalFile(c.log)}));
    Click(dialog.get(), c.clear);
    EXPECT_EQ(Prompts(), QStringList{"The " + noun + " has been cleared."});
    EXPECT_FALSE(QFile::exists(c.log));
    EXPECT_EQ(answerer().Boxes()[0].buttons, 64);

    // A log that cannot be deleted (here a folder in its place) says why.
    answerer().Clear();
    // The subfolder makes the folder at the log's path non-empty, so even a plain directory
    // removal would fail on it.
    QDir().mkpath(c.log + "/held");
    Click(dialog.get(), c.clear);
    ASSERT_EQ(Prompts().size(), 1);
    EXPECT_TRUE(Prompts()[0].startsWith("An error has been encountered trying to clear the " + noun + ".\n\nError: "))
        << Prompts()[0].toStdString();
    QDir(c.log).removeRecursively();
    // Viewing and clearing both set the hourglass first, so each outcome, the failed one included,
    // has to put the normal pointer back.
    EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
    Click(dialog.get(), c.button);
    EXPECT_FALSE(dialog->isVisible());
  }
}

TEST_F(ScheduleDialogsTest, ErrorNoticeIsShownModallyAndClosed) {
  bool shown = false;
  ModalScript script;
  script.Then("frmScheduleError", [&](QDialog* dialog) {
    shown = true;
    auto* notice = ControlAs<QLabel>(dialog, "Label1");
    EXPECT_EQ(notice->text(), "An error occurred while trying to process one or more of your scheduled pool files.");
    EXPECT_TRUE(notice->font().bold());
    EXPECT_EQ(ControlAs<QLabel>(dialog, "Label2")->text(),
              "(You will continue to receive this notice each time the program starts until you clear the error "
              "log.)");
    EXPECT_EQ(ControlAs<QPushButton>(dialog, "cmdViewLog")->text(), "View Error Log...");
    EXPECT_EQ(ControlAs<QPushButton>(dialog, "cmdClearLog")->text(), "Clear Error Log");
    testsupport::Screenshot(dialog, "frmScheduleError");
    // Closes the notice from within the step, so the check after it is about this button and not
    // about the script's own cancelling.
    Click(dialog, "Command1");
    EXPECT_FALSE(dialog->isVisible());
  });
  schedforms::ShowScheduleErrorNotice();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Prompts().isEmpty());
}

}  // namespace

#include "schedule_dialogs_test.moc"
