// Reports printed through the program's own wiring onto the queues of a real CUPS scheduler
// the test starts: a job the print system does not take is told (and logged by a scheduled
// run), never left as "Ready"; the printer window's choices reach the job; a landscape report
// reaches a queue with a border whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QTimer>
#include <memory>

#include "core/forms/qtfeedback.h"
#include "core/schedule.h"
#include "core/settings.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/pagecheck.h"
#include "tests/support/peers.h"
#include "tests/support/printerwindow.h"

namespace {

using testsupport::answerer;
using testsupport::PrintServerPeer;

class PrintQueueWiring : public bkpro2013test::Wiring {
 protected:
  void SetUp() override {
    if (!peer().Started()) GTEST_SKIP() << "no CUPS scheduler: " << peer().Why().toStdString();
    Wiring::SetUp();
  }
  static PrintServerPeer& peer() { return PrintServerPeer::Shared(); }

  // A queue of the Generic PDF driver, the default printer.
  static void DefaultQueue(const QString& name) {
    ASSERT_EQ(peer().AddDefaultQueue(name), QString());
    ASSERT_EQ(QPrinterInfo::defaultPrinterName(), name);
  }

  // The report's menu item printing at once, with the printer window or without.
  static void PrintStraightAway(bool printerWindow) {
    core::Settings& settings = core::AppSettings();
    settings.SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
    settings.SetValue(QStringLiteral("Report Default"), QStringLiteral("3"));
    settings.SetValue(QStringLiteral("Display Printer Setup"), printerWindow ? QStringLiteral("Y") : QStringLiteral("N"));
  }

  // The pages the queue printed from its one job, once it ended whole.
  static QVector<testsupport::PdfPage> PrintedPages(const QString& queue) {
    EXPECT_EQ(peer().OnlyJob(queue).value(QStringLiteral("job-state")), QStringLiteral("completed"))
        << peer().Log().right(2000).toStdString();
    return testsupport::PdfPages(peer().OutputFile(queue));
  }

  // The box shown, as the manager sees it.
  static void PictureLastBox(const QString& name) {
    ASSERT_FALSE(answerer().Boxes().empty());
    const auto& shown = answerer().Boxes().back();
    std::unique_ptr<QMessageBox> window(core_forms::BuildMessageBox(shown.prompt, shown.buttons, shown.title));
    window->show();
    testsupport::Screenshot(window.get(), name);
  }
};

TEST_F(PrintQueueWiring, APrintThePrintSystemDoesNotTakeIsToldNeverReady) {
  struct Case {
    const char* name;
    bool printerWindow;
    const char* queue;
    QString (PrintServerPeer::*before)(const QString& queue);  // done before Print is pressed
    const char* why;
  };
  const Case kCases[] = {
      {"a queue that refuses jobs, with the printer window", true, "Refusing",
       &PrintServerPeer::Reject, "is not accepting jobs"},
      {"a queue that refuses jobs, without the printer window", false, "RefusingQuietly",
       &PrintServerPeer::Reject, "is not accepting jobs"},
      {"a queue deleted while the printer window is open", true, "Gone",
       &PrintServerPeer::Delete, "there is no such printer"},
  };
  OpenNewPool(QStringLiteral("office.bk"));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString queue = QString::fromLatin1(c.queue);
    DefaultQueue(queue);
    PrintStraightAway(c.printerWindow);
    answerer().Clear();
    if (c.printerWindow) {
      testsupport::PrinterWindowChoices choices;
      choices.Printer = queue;
      choices.Shot = QStringLiteral("standings_printer_window");
      choices.BeforePrint = [&] { EXPECT_EQ((peer().*c.before)(queue), QString()); };
      testsupport::PrinterWindowAnswer answer(choices);
      Trigger("MNU_Print_Current_Standings");
      EXPECT_TRUE(answer.Printed()) << answer.Problem().toStdString();
    } else {
      ASSERT_EQ((peer().*c.before)(queue), QString());
      Trigger("MNU_Print_Current_Standings");
    }
    ASSERT_EQ(answerer().Prompts().size(), 1) << answerer().Prompts().join('\n').toStdString();
    const QString told = answerer().Prompts().front();
    EXPECT_TRUE(told.startsWith(QStringLiteral("An error occurred with the printer control.\n\nError: The printer \"%1\" "
                                               "did not take the job: ").arg(queue)))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QLatin1String(c.why))) << told.toStdString();
    EXPECT_EQ(answerer().StatusPanel(1).trimmed(), QStringLiteral("The report was not printed."));
    PictureLastBox(QStringLiteral("print_refused_") + queue);
    EXPECT_TRUE(peer().Jobs(queue).isEmpty());
  }
}

// Player Picks of three players on the window's choices: two copies of page 1 (the first
// player's sheet alone) on US Letter, landscape.
TEST_F(PrintQueueWiring, ThePrinterWindowsCopiesPagesAndPaperReachTheQueue) {
  OpenNewPool(QStringLiteral("office.bk"));
  pool::State& p = pool::state();
  ASSERT_TRUE(pool::AddPlayerRow(p));
  p.Players.PlayersID.Set(p.PlayerCount, QStringLiteral("Charlie"));
  const QString queue = QStringLiteral("Office");
  DefaultQueue(queue);
  PrintStraightAway(true);
  answerer().Clear();
  testsupport::PrinterWindowChoices choices;
  choices.Printer = queue;
  choices.Paper = QPageSize::Letter;
  choices.Orientation = QPageLayout::Landscape;
  choices.Copies = 2;
  choices.FromPage = 1;
  choices.ToPage = 1;
  choices.Shot = QStringLiteral("picks_printer_window");
  {
    // Every player chosen in Select Players To Print, which opens first.
    QTimer players;
    QObject::connect(&players, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal->objectName() != QLatin1String("PrtPicks")) return;
      players.stop();
      testsupport::Click(modal, QStringLiteral("BUT_All"));
      QMetaObject::invokeMethod(testsupport::ControlAs<QAbstractButton>(modal, QStringLiteral("BUT_Ok")),
                                &QAbstractButton::click, Qt::QueuedConnection);
    });
    players.start(5);
    testsupport::PrinterWindowAnswer answer(choices);
    Trigger("MNU_Print_Player_Picks");
    ASSERT_TRUE(answer.Printed()) << answer.Problem().toStdString();
  }
  EXPECT_TRUE(answerer().Prompts().isEmpty()) << answerer().Prompts().join('\n').toStdString();
  const QVector<testsupport::PdfPage> pages = PrintedPages(queue);
  ASSERT_EQ(pages.size(), 2);
  testsupport::SavePdfPagePicture(peer().OutputFile(queue), 2, QStringLiteral("picks_printed_second_copy"));
  for (const testsupport::PdfPage& page : pages) {
    EXPECT_EQ(page.Size, QSizeF(792, 612));
    const QString text = testsupport::PageText(page);
    EXPECT_TRUE(text.contains(QLatin1String("Able"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Baker")) || text.contains(QLatin1String("Charlie"))) << text.toStdString();
  }
}

// Current Standings is a landscape report: on the Generic PDF driver's queue, whose printable
// area leaves a border, it is printed landscape with its rightmost columns.
TEST_F(PrintQueueWiring, ALandscapeReportReachesAQueueWithABorderWhole) {
  OpenNewPool(QStringLiteral("office.bk"));
  const QString queue = QStringLiteral("Border");
  DefaultQueue(queue);
  PrintStraightAway(false);
  answerer().Clear();
  Trigger("MNU_Print_Current_Standings");
  EXPECT_TRUE(answerer().Prompts().isEmpty()) << answerer().Prompts().join('\n').toStdString();
  const QVector<testsupport::PdfPage> pages = PrintedPages(queue);
  ASSERT_EQ(pages.size(), 1);
  EXPECT_EQ(pages[0].Size, QSizeF(792, 612));
  const QString text = testsupport::PageText(pages[0]);
  testsupport::SavePdfPagePicture(peer().OutputFile(queue), 1, QStringLiteral("standings_printed_on_a_border_queue"));
  // The headings of the rightmost columns ("Tie Break", "Final", "Picked Champion"), word by word.
  for (const char* shown : {"Able", "Baker", "Tie", "Break", "Final", "Picked", "Champion"}) {
    EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << " is not on " << text.toStdString();
  }
}

// A scheduled run prints its report package without the printer window: a queue that refuses
// the job fails the run, and its logs say why.
TEST_F(PrintQueueWiring, AScheduledRunLogsAPrintThePrintSystemDidNotTake) {
  const QString queue = QStringLiteral("RefusingAtNight");
  DefaultQueue(queue);
  ASSERT_EQ(peer().Reject(queue), QString());
  const QString pool = OpenNewPool(QStringLiteral("nightly.bk"));
  ASSERT_TRUE(pool::state().Setup.SetInt(u"ScheduleReportAs", 2));
  ScheduleJob("R", false);
  ScheduleEveryDay({pool});
  QFile::remove(core::ScheduleLogPath());
  const QStringList log = RunSilently();
  const QStringList errors = log.filter(QStringLiteral("ERROR: "));
  EXPECT_FALSE(errors.filter(QStringLiteral("The printer \"%1\" did not take the job: ").arg(queue)).isEmpty())
      << log.join('\n').toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("ERROR: The schedule job failed in building the Report Package of ") + pool))
      << log.join('\n').toStdString();
  EXPECT_EQ(core::ProgramExitStatus(), 1);
  EXPECT_TRUE(peer().Jobs(queue).isEmpty());
}

}  // namespace
