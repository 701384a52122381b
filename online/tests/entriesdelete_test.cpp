// The panel's Delete on the status checked just before it, against the stand-in on loopback:
// a check that did not count, or counts nothing to delete, deletes nothing and says so.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "online/entries.h"
#include "online/state.h"
#include "tests/support/answerer.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/peers.h"

namespace online_test {
namespace entriesdelete {
namespace {

using testsupport::answerer;

class FreshDeleteTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    ASSERT_TRUE(peer_.Started());
    Set("Account EMail", QStringLiteral("pat@pool.example"));
    Set("Account Password", QStringLiteral("pw"));
    SetPool(u"WebPoolID", QStringLiteral("42"));
  }
  int DeleteRequests() const {
    int n = 0;
    for (const auto& r : peer_.Requests()) n += r.Body.contains(QStringLiteral("Action=DeleteEntries"));
    return n;
  }

  testsupport::HostedPeer peer_{false};
};

TEST_F(FreshDeleteTest, AStatusThatDidNotCountOrFindsNothingDeletesNothing) {
  const QString notChecked = QStringLiteral("The entry status could not be checked again, so no entries were deleted.");
  struct Case {
    const char* name;
    QJsonArray script;  // the status reply, when not the store's
    QJsonObject store;
    bool pendingOnly;
    QString last;  // the last box
  } const kCases[] = {
      {"a record that is no status",
       {QJsonObject{{"kind", "raw"}, {"text", "<BKRC=0>^^^^many^{^{0^{^{0^{^{^{^{555^{^{^^^^"}}},
       {{"pending", QJsonArray{"a"}}},
       false,
       notChecked},
      {"nothing left at all", {}, {{"pending", QJsonArray{}}}, false,
       QStringLiteral("No entries were found, so none were deleted.")},
      {"only retrieved entries left", {}, {{"retrieved", QJsonArray{"r"}}}, true,
       QStringLiteral("No pending entries were found, so none were deleted.")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    online::state().HostedPanelAction.clear();
    peer_.PutEntries(c.store);
    peer_.Script(c.script);
    const online::EntriesStatus fresh = online::CheckEntriesStatus();
    EXPECT_EQ(online::DeleteEntriesOnFreshStatus(c.pendingOnly, fresh), online::EntriesOutcome::NotDone);
    ASSERT_FALSE(answerer().Prompts().isEmpty());
    EXPECT_EQ(answerer().Prompts().back(), c.last);
    EXPECT_EQ(DeleteRequests(), 0);
    EXPECT_TRUE(online::state().HostedPanelAction.isEmpty());
  }
}

}  // namespace
}  // namespace entriesdelete
}  // namespace online_test
