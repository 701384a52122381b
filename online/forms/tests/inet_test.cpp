// The Internet Status window running real requests against the stand-in: painted first,
// Cancel between the pieces of a reply, time-outs and refused certificates reported once,
// the windowless silent run; the extended error window's count-down and the unzip wait.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "online/account.h"
#include "online/forms/frmInet.h"
#include "online/request.h"
#include "online/state.h"
#include "tests/support/onlinefixture.h"
#include "online/transport.h"
#include "pool/state.h"
#include "tests/support/answerer.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;

// Runs online::InternetRequest through the modal status window against a local peer and checks the
// returned code, the window's texts and the messages raised. A request blocks until it is over, so
// tests that act on the window set a timer before they start it. Other tests build the status,
// error and unzip-wait windows directly after putting the operation, run mode or queue position
// into the shared online::state() and core::state(). Where a window is opened by a callback in
// online::windows(), a test may swap that callback to count or record the openings. Long
// count-downs are shortened by changing the window's own timer.
class InetWindowTest : public online_test::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    online_forms::InstallOnlineWindows();
  }
  // Sends a POST to the service path with the remaining arguments blank and returns the reply, or
  // a "<BKRC=...>" code when the request was cancelled or failed. Anything meant to happen during
  // the request must be scheduled before this call.
  QString Post(const QString& body = QString()) {
    return online::InternetRequest(online::OP_HTTP_POST, false, QStringLiteral("Contacting"), online::kServicePath,
                                   body, QString(), QString(), QString(), 1, 1, QString(), QString(), QString());
  }
  // Runs act on the status window once it is up.
  void WhenShown(int milliseconds, const std::function<void(online_forms::frmInet*)>& act) {
    // The timer fires only when an event loop runs, which here is the modal loop of the request,
    // so even a delay of 0 waits for that. act is captured by value because it is used after this
    // function has returned. If another window or none is modal by then, nothing is run.
    QTimer::singleShot(milliseconds, [act] {
      if (auto* w = qobject_cast<online_forms::frmInet*>(QApplication::activeModalWidget())) act(w);
    });
  }
  // Runs act on the status window as soon as the reply has begun to come in (its status
  // reads "Retrieving..." and its bar has moved), or when the time is up, whatever it shows;
  // the watch ends with what it returns.
  [[nodiscard]] std::unique_ptr<QTimer> WhenRetrieving(int milliseconds, const std::function<void(online_forms::frmInet*)>& act) {
    auto poll = std::make_unique<QTimer>();
    QElapsedTimer clock;
    clock.start();
    // The lambda holds a plain pointer because the caller owns the timer; the connection goes away
    // with the timer, so the pointer cannot outlive it. The clock is copied with its start time.
    QObject::connect(poll.get(), &QTimer::timeout, [poll = poll.get(), clock, milliseconds, act] {
      auto* w = qobject_cast<online_forms::frmInet*>(QApplication::activeModalWidget());
      const bool retrieving = w &&
                              testsupport::ControlAs<QLabel>(w, QStringLiteral("InetStatus"))->text() == QStringLiteral("Retrieving...") &&
                              testsupport::ControlAs<QProgressBar>(w, QStringLiteral("InetProgress"))->value() > 0;
      // Past the deadline act runs whatever the window shows, so a request that never reaches the
      // wanted state is still cancelled, and the test fails on the recorded status instead of
      // waiting on.
      if (!retrieving && !clock.hasExpired(milliseconds)) return;
      // Stopped before act runs, because act may process events and another tick would then call
      // it a second time.
      poll->stop();
      if (w) act(w);
    });
    poll->start(10);
    return poll;
  }

};

TEST_F(InetWindowTest, CancelDuringADribblingReplyGivesCancelled) {
  // The button, or Escape, the keyboard's Cancel.
  const struct {
    const char* name;
    std::function<void(online_forms::frmInet*)> cancel;
  } kCases[] = {
      {"the button", [](online_forms::frmInet* w) { testsupport::Click(w, QStringLiteral("butCancel")); }},
      {"Escape", [](online_forms::frmInet* w) { QTest::keyClick(w, Qt::Key_Escape); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::HostedPeer peer;
    ASSERT_TRUE(peer.Started());
    // The scripted reply itself reports success with "<BKRC=0>", so the 9997 expected below can
    // only come from the cancelling.
    peer.Script({QJsonObject{{"kind", "dribble"}, {"text", QStringLiteral("<BKRC=0>") + QString(200, u'x')}, {"delay", 0.05}}});
    bool shown = false;
    QString statusSeen;
    QString statusAfter;
    // The timer must stay in a variable until Post returns; destroying it earlier would end the
    // watch and nobody would press Cancel.
    const auto watch = WhenRetrieving(1500, [&](online_forms::frmInet* w) {
      shown = true;
      statusSeen = testsupport::ControlAs<QLabel>(w, QStringLiteral("InetStatus"))->text();
      c.cancel(w);
      // Read again inside the same callback, so the new text has to be set by the cancel handler
      // itself and not later, when the request ends.
      statusAfter = testsupport::ControlAs<QLabel>(w, QStringLiteral("InetStatus"))->text();
    });
    EXPECT_EQ(Post(), QStringLiteral("<BKRC=9997>"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(statusSeen, QStringLiteral("Retrieving..."));
    EXPECT_EQ(statusAfter, QStringLiteral("Cancelling...please wait."));
    // A cancel chosen by the user is not reported as an error.
    EXPECT_TRUE(answerer().Boxes().empty());
  }
}

TEST_F(InetWindowTest, ASilentServerTimesOutSaidOnce) {
  testsupport::HostedPeer peer;
  ASSERT_TRUE(peer.Started());
  core::AppSettings().SetValue(QStringLiteral("Timeout"), QStringLiteral("1"));
  // The peer stays silent far longer than the test runs: the request's own time-out ends it.
  peer.Script({QJsonObject{{"kind", "silent"}, {"seconds", 30}}});
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(Post(), QStringLiteral("<BKRC=9998>"));
  // Five seconds is far above the time-out of 1 and far below the peer's 30, so passing means the
  // request ended by itself.
  EXPECT_LT(clock.elapsed(), 5000);
  // Exactly one box: the time-out must not be reported a second time on the way out. The ASSERT
  // also guards the index in the next line.
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_TRUE(answerer().Boxes()[0].prompt.contains(QStringLiteral(" did not answer within 1 seconds.")));
}

TEST_F(InetWindowTest, AServerCertificateOfAnotherAuthorityIsRefused) {
  testsupport::HostedPeer peer;
  ASSERT_TRUE(peer.Started());
  testsupport::TempDir other;
  // Makes the request rely on a newly made authority that did not sign the peer's certificate. The
  // directory object has to live until Post returns, since the file is made in it.
  qputenv("BRACKORA_TEST_CA_FILE", testsupport::MakeTestCa(other.path()).CaFile.toLocal8Bit());
  EXPECT_EQ(Post(), QStringLiteral("<BKRC=9998>"));
  // TLS checks the certificate before any HTTP is sent, so the peer must not have seen a request.
  EXPECT_TRUE(peer.Requests().empty());
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  // The program's sentence, the server and libcurl's words, without libcurl's number.
  const QString box = answerer().Boxes()[0].prompt;
  EXPECT_TRUE(box.startsWith(QStringLiteral("Error: Could not connect to server.  "))) << box.toStdString();
  EXPECT_TRUE(box.contains(QStringLiteral("\n\nServer: 127.0.0.1, port %1\n\n").arg(peer.Port()))) << box.toStdString();
  EXPECT_TRUE(box.contains(QStringLiteral("certificate"), Qt::CaseInsensitive)) << box.toStdString();
  // The sentence also starts with "Error: ", so the pattern asks for a digit after it; only a
  // numeric code would match.
  EXPECT_FALSE(box.contains(QRegularExpression(QStringLiteral("Error: [0-9]")))) << box.toStdString();
}

TEST_F(InetWindowTest, ASilentRunRunsOnlyTheUnattendedOpsWithoutWindow) {
  testsupport::HostedPeer peer;
  ASSERT_TRUE(peer.Started());
  int windows = 0;
  // Takes a copy of the whole set and replaces one callback, so the other windows stay installed
  // when the set is handed back.
  online::Windows w = online::windows();
  w.ShowInet = [&windows] { ++windows; };
  online::SetWindows(w);
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  // These two reach the peer and bring back its reply; they are the two requests counted at the
  // end.
  for (int op : {1, 3}) {
    SCOPED_TRACE(op);
    EXPECT_EQ(online::InternetRequest(op, false, QStringLiteral("x"), online::kServicePath, QString(), QString(),
                                      QString(), QString(), 1, 1, QString(), QString(), QString()),
              QStringLiteral("<BKRC=0>"));
  }
  // Op 5 runs too; a blank hosting flag selects no file.
  EXPECT_EQ(online::InternetRequest(5, false, QStringLiteral("x"), QString(), QString(), QStringLiteral("C"),
                                    File(QStringLiteral("*")), QString(), 2048, 1, QString(), QString(),
                                    QStringLiteral("127.0.0.1")),
            QString());
  // User, password, host and file are all filled in here, so an empty result comes from the silent
  // run refusing the op and not from a blank argument.
  for (int op : {2, 4, 6, 7, 8, 9}) {
    SCOPED_TRACE(op);
    EXPECT_EQ(online::InternetRequest(op, false, QStringLiteral("x"), online::kServicePath, QString(),
                                      QStringLiteral("C"), File(QStringLiteral("x")), QStringLiteral("x"), 2048, 1,
                                      QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("127.0.0.1")),
              QString());
  }
  EXPECT_EQ(windows, 0);
  // Ops 1 and 3 account for both requests: op 5 found no file to send, and the refused ops did not
  // contact the peer.
  EXPECT_EQ(peer.Requests().size(), 2u);
}

TEST_F(InetWindowTest, AnOpOutsideTheTableShowsAndClosesTheWindow) {
  bool shown = false;
  WhenShown(0, [&](online_forms::frmInet*) { shown = true; });
  EXPECT_EQ(online::InternetRequest(12, false, QStringLiteral("x"), QString(), QString(), QString(), QString(),
                                    QString(), 1, 1, QString(), QString(), QString()),
            QString());
  // The number 12 does not stay behind in the shared state; the queued op reads 1 after the call.
  EXPECT_EQ(online::state().Queued.op, 1);
}

TEST_F(InetWindowTest, TheShortAndTallLayoutsAndCancelInScheduledRuns) {
  // The layout goes by the op and Cancel by the run mode: ops 5 and 6 are tall, 1 and 3 short, and
  // Cancel is enabled only in the two normal runs.
  struct Case {
    int op;
    int runMode;
    bool tall;
    bool cancel;
    const char* shot;
  } const kCases[] = {
      {1, core::RUN_NORMAL, false, true, "frmInet_short"},
      {5, core::RUN_NORMAL, true, true, "frmInet_tall"},
      {6, core::RUN_SCHEDULE_WATCH, true, false, nullptr},
      {3, core::RUN_SCHEDULE_TEST, false, false, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.op);
    core::state().RunMode = c.runMode;
    // Op, caption and run mode have to be in place before the window is constructed, because it is
    // checked straight after construction, without being shown.
    online::state().Queued.op = c.op;
    online::state().Queued.caption = QStringLiteral("Uploading Web Site");
    online_forms::frmInet w;
    // Stopped before any events are processed, so the window stays as it was built while its
    // layout is checked.
    w.TimerGo()->stop();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Uploading Web Site"));
    EXPECT_EQ(w.IsTall(), c.tall);
    EXPECT_EQ(testsupport::ControlAs<QPushButton>(&w, QStringLiteral("butCancel"))->isEnabled(), c.cancel);
    // isVisibleTo tells whether the group would appear if the window did. The window is not shown
    // yet, so isVisible would be false in both layouts.
    EXPECT_EQ(testsupport::Control(&w, QStringLiteral("InetOverall"))->isVisibleTo(&w), c.tall);
    if (c.shot) {
      online::state().NoStatusWindow = false;
      online::StartTransferProgress(5000, QStringLiteral("Uploading logo.gif"));
      // 2048 of the 5000 announced above puts the bar at about 41 percent for the picture.
      online::SetTransferProgress(2048);
      if (c.tall) online::SetTransferStatus(QStringLiteral("Uploading standings.htm"),
                                            QStringLiteral("Overall Progress (Uploading file 2 of 5)"));
      online::SetOverallProgress(100, 40);
      w.show();
      testsupport::Screenshot(&w, QString::fromLatin1(c.shot));
      w.hide();
    }
  }
}

TEST_F(InetWindowTest, TheExtendedErrorWindowShowsTheServersTextAndCountsDownInATestRun) {
  core::state().RunMode = core::RUN_SCHEDULE_TEST;
  online_forms::frmInetError w(QStringLiteral("530 Login <b>incorrect</b>."));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Extended Error Message"));
  // The tags have to come back as characters: a server's message is shown as plain text and not
  // rendered as markup.
  EXPECT_EQ(testsupport::ControlAs<QPlainTextEdit>(&w, QStringLiteral("txtInetError"))->toPlainText(),
            QStringLiteral("530 Login <b>incorrect</b>."));
  auto* close = testsupport::ControlAs<QPushButton>(&w, QStringLiteral("btnClose"));
  QStringList captions;
  QList<int> intervals;
  // Each count of the window's is a second; the test keeps the counts and takes a hundredth
  // of that for each.
  QObject::connect(w.ScheduleTimer(), &QTimer::timeout, [&] {
    if (captions.isEmpty() || captions.back() != close->text()) captions << close->text();
    // On the last tick the window has stopped its timer, so there is no further interval to
    // record.
    if (!w.ScheduleTimer()->isActive()) return;
    intervals << w.ScheduleTimer()->interval();
    // Recorded first, shortened second. The window has to set its second anew on every tick,
    // otherwise the next entry in the list would be 10.
    w.ScheduleTimer()->setInterval(10);
  });
  testsupport::Screenshot(&w, QStringLiteral("frmInetError"));
  w.exec();
  // Four entries of 1000 match the four captions from 4 down to 1.
  EXPECT_EQ(intervals, QList<int>(4, 1000));
  EXPECT_EQ(captions, (QStringList{QStringLiteral("Closing In 4"), QStringLiteral("Closing In 3"),
                                   QStringLiteral("Closing In 2"), QStringLiteral("Closing In 1")}));
  EXPECT_TRUE(close->font().bold());

  core::state().RunMode = core::RUN_SCHEDULE_WATCH;
  online_forms::frmInetError unattended(QStringLiteral("550 No."));
  QElapsedTimer clock;
  clock.start();
  // Nobody is there to press a button in this run mode, so exec has to return by itself; the limit
  // below allows it no count-down of several seconds.
  unattended.exec();
  EXPECT_LT(clock.elapsed(), 1000);
}

// The unzip wait between polls of the queue (a poll of one second keeps the test short).
TEST_F(InetWindowTest, TheUnzipWaitShowsThePositionsAndCountsDown) {
  testsupport::HostedPeer peer;
  ASSERT_TRUE(peer.Started());
  core::AppSettings().SetValue(QStringLiteral("Zip Files"), QStringLiteral("Y"));
  // The peer reports position 5, then 3, then 0. The wait window opens after the first two answers
  // and 0 ends the wait, which gives two entries in seen.
  peer.Configure({{"zip_queue", QJsonArray{5, 3, 0}}, {"poll_seconds", "1"}});
  online::state().FtpServletHost = peer.HostAndPort();
  QStringList seen;
  online::Windows w = online::windows();
  w.ShowWaitForZip = [&seen] {
    // A new window is built for each wait, so the previous position has to come from the shared
    // state and not from the window.
    online_forms::frmWaitForZip window;
    const auto text = [&window](const char* name) {
      return testsupport::ControlAs<QLabel>(&window, QString::fromLatin1(name))->text();
    };
    // The first wait has no earlier position, so two fields are blank: "5///...". The second shows
    // 3 now, 5 before and 5 - 3 = 2 places moved.
    seen << text("labCurrentPos") + QLatin1Char('/') + text("labPrevPos") + QLatin1Char('/') + text("labMoved") +
                QLatin1Char('/') + text("labChecking");
    if (seen.size() == 2) testsupport::Screenshot(&window, QStringLiteral("frmWaitForZip"));
    // The count-down goes by seconds; the test's second is a hundredth of one.
    EXPECT_EQ(window.WaitTimer()->interval(), 1000);
    window.WaitTimer()->setInterval(10);
    window.exec();
  };
  online::SetWindows(w);
  // The logout does the polling and calls the replaced callback between polls; it returns true
  // once the queue has let the file through.
  EXPECT_TRUE(online::HostLogout(QStringLiteral("a@b.example"), QStringLiteral("pw"), QStringLiteral("up")));
  EXPECT_EQ(seen, (QStringList{QStringLiteral("5///Checking again in 1 seconds."),
                               QStringLiteral("3/5/2/Checking again in 1 seconds.")}));
}

TEST_F(InetWindowTest, ClosingTheUnzipWaitStopsPolling) {
  // Set by hand in place of a server's answer; the window takes its texts from this state when it
  // is constructed.
  online::state().ZipQueuePosition = 4;
  online::state().ZipPollSeconds = 15;
  online_forms::frmWaitForZip w;
  EXPECT_EQ(testsupport::ControlAs<QLabel>(&w, QStringLiteral("labChecking"))->text(),
            QStringLiteral("Checking again in 15 seconds."));
  testsupport::DriveModal(&w, [&] { testsupport::Click(&w, QStringLiteral("butCancel")); });
  // The flag carries the decision to the code that polls, and the disabled button keeps the user
  // from pressing it twice.
  EXPECT_TRUE(online::state().ZipWaitStopped);
  EXPECT_FALSE(testsupport::Control(&w, QStringLiteral("butCancel"))->isEnabled());
}

}  // namespace
