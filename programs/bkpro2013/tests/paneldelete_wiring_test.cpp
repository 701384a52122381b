// The Control Panel's Delete as the pool manager wires it, against the hosted-service
// stand-in: it checks the status again just before it asks, so the question counts the
// entries the service holds now; a check that fails deletes nothing.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <memory>

#include "core/forms/qtfeedback.h"
#include "core/settings.h"
#include "online/replies.h"
#include "pool/state.h"
#include "programs/bkpro2013/tests/modalacts.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace paneldelete_wiring {
namespace {

using bkpro2013test::ModalActs;
using bkpro2013test::Press;
using bkpro2013test::Wiring;
using testsupport::answerer;

int DeleteRequests(const testsupport::HostedPeer& site) {
  int n = 0;
  for (const auto& r : site.Requests()) n += r.Body.contains(QStringLiteral("Action=DeleteEntries"));
  return n;
}

// Builds the box anew from its recorded prompt, buttons and title, since only that record is left
// once the prompt has been answered. The pointer owns the box and frees it after the picture is
// taken.
void Shot(const testsupport::ShownBox& shown, const char* name) {
  std::unique_ptr<QMessageBox> box(core_forms::BuildMessageBox(shown.prompt, shown.buttons, shown.title));
  box->show();  // laid out as the manager sees it
  QCoreApplication::processEvents();
  testsupport::Screenshot(box.get(), QString::fromLatin1(name));
}

// One visit to the panel goes through three rounds: a check that fails, pending entries that are
// gone, and an entry that has just arrived. In each, the store or the reply changes between Check
// Status and the delete button, so the window's own numbers are stale when the button is pressed.
TEST_F(Wiring, ThePanelsDeleteCountsTheEntriesAsTheyAreWhenItAsks) {
  core::AppSettings().SetValue(QStringLiteral("Check Connection"), QStringLiteral("N"));
  core::AppSettings().SetValue(QStringLiteral("Account EMail"), QStringLiteral("pat@pool.example"));
  core::AppSettings().SetValue(QStringLiteral("Account Password"), QStringLiteral("pw"));
  testsupport::HostedPeer site;
  ASSERT_TRUE(site.Started());
  OpenNewPool(QStringLiteral("office.bk"));
  pool::state().Setup.SetInt(u"WebPoolID", 42);
  const QJsonArray retrieved{"r1", "r2", "r3", "r4", "r5"};
  site.PutEntries({{"pending", QJsonArray{"p1", "p2"}}, {"retrieved", retrieved}, {"last_date", "3/14/2013 9:15 PM"}});

  const QString failed = QStringLiteral("The entry status could not be checked again, so no entries were deleted.");
  QStringList afterFailedCheck;
  // The starting values here and below are ones the checks reject, so a step that never ran cannot
  // pass as "no deletes" or "button disabled".
  int deletesAfterFailedCheck = -1;
  QStringList afterVanished;
  int deletesAfterVanished = -1;
  bool pendingEnabled = true;
  QString countAfterArrival;
  answerer().Clear();
  // Both answers are meant for the third round. The first two rounds should end in a message
  // without asking, so the queue must still be full when the third begins.
  answerer().ExpectQuestion(core::IDYES);  // the delete, counted anew
  answerer().ExpectQuestion(core::IDNO);   // no copy
  // The steps run while Trigger is inside the modal window, so this must exist before Trigger is
  // called, and the results go out through locals captured by reference.
  ModalActs acts({{QStringLiteral("frmMyQuillmark"), [&](QDialog* d) {
                     Press(d, "cmdCheckStatus");
                     // The service answers the check just before the delete with an error.
                     site.Script({QJsonObject{{"kind", "error"}, {"code", 17}, {"text", "busy"}}});
                     Press(d, "cmdDeleteRetrieved");
                     // The prompts pile up over the whole visit, so a copy is taken after each
                     // round, and its last line is that round's message.
                     afterFailedCheck = answerer().Prompts();
                     deletesAfterFailedCheck = DeleteRequests(site);
                     // The pending entries were deleted on the web site after the status was shown.
                     Press(d, "cmdCheckStatus");
                     // With no "pending" key the store holds only the five retrieved entries,
                     // while the window still shows the two pending ones from its last check.
                     site.PutEntries({{"retrieved", retrieved}});
                     Press(d, "cmdDeletePending");
                     afterVanished = answerer().Prompts();
                     deletesAfterVanished = DeleteRequests(site);
                     pendingEnabled = testsupport::Control(d, QStringLiteral("cmdDeletePending"))->isEnabled();
                     // A player enters after the status was shown.
                     Press(d, "cmdCheckStatus");
                     // The window last saw 5 retrieved and none pending. The store now holds 3 + 5
                     // = 8, so a question built from the old status would not match the text
                     // expected below.
                     site.PutEntries({{"pending", QJsonArray{"p1", "p2", "p3"}},
                                      {"retrieved", retrieved},
                                      {"last_date", "3/14/2013 9:40 PM"}});
                     Press(d, "cmdDeleteRetrieved");
                     countAfterArrival = testsupport::ControlAs<QLabel>(d, QStringLiteral("LAB_Count"))->text();
                     if (d->isVisible()) d->reject();  // a delete that did not go through leaves it open
                   }}});
  Trigger("MNU_Web_Site_Panel");
  EXPECT_EQ(acts.Opened, QStringList{QStringLiteral("frmMyQuillmark")});
  EXPECT_EQ(answerer().PendingAnswers(), 0u);

  // back() on an empty list is undefined, so the test stops here if no prompt was recorded.
  ASSERT_FALSE(afterFailedCheck.isEmpty());
  EXPECT_EQ(afterFailedCheck.back(), failed) << afterFailedCheck.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(deletesAfterFailedCheck, 0);

  ASSERT_FALSE(afterVanished.isEmpty());
  EXPECT_EQ(afterVanished.back(), QStringLiteral("No pending entries were found, so none were deleted."));
  EXPECT_EQ(deletesAfterVanished, 0);
  EXPECT_FALSE(pendingEnabled);

  const QStringList prompts = answerer().Prompts();
  // The whole text has to match one prompt; indexOf gives -1 when none does.
  const qsizetype asked = prompts.indexOf(QStringLiteral(
      "Are you sure you want to delete these entries from Netvora?\n\nThis deletes all 8 entries, 3 of them pending, "
      "not yet loaded.\n\nNOTE: If the entries are deleted, they can no longer be retrieved from Netvora.\n"));
  EXPECT_GE(asked, 0) << prompts.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(countAfterArrival, QStringLiteral("3"));
  EXPECT_EQ(prompts.back(), QStringLiteral("Your entries have been deleted."));
  // One request over all three rounds: the third round's delete was sent once, and the first two
  // sent none.
  EXPECT_EQ(DeleteRequests(site), 1);
  for (const auto& box : answerer().Boxes()) {
    if (box.prompt == failed) Shot(box, "PanelDelete_status_not_checked");
    if (box.prompt.startsWith(QStringLiteral("No pending entries"))) Shot(box, "PanelDelete_nothing_pending");
    if (box.prompt.startsWith(QStringLiteral("Are you sure"))) Shot(box, "PanelDelete_question_counted_anew");
  }
  const QJsonObject store = site.Entries();
  // The retrieved button was pressed, yet the pending entries must be gone too, as the question
  // said all 8 would be. A missing key also reads as an empty array.
  EXPECT_TRUE(store.value("pending").toArray().isEmpty());
  EXPECT_TRUE(store.value("retrieved").toArray().isEmpty());
}

}  // namespace
}  // namespace paneldelete_wiring
