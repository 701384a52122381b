// The hosted entries panel against the stand-in: Check Status fills the counts and enables
// the buttons that apply, a download closes it with its result, and a changed "Mark As
// Retrieved" choice is stored when it closes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

#include "core/services.h"
#include "online/forms/frmMyQuillmark.h"
#include "online/state.h"
#include "setup/templates.h"
#include "tests/support/answerer.h"
#include "tests/support/desktop.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

// The order of these names, pending before retrieved, is the order of the six flags that Enabled
// returns and the cases expect.
const char* const kPendingButtons[] = {"cmdDownloadPending", "cmdMailPending", "cmdDeletePending"};
const char* const kRetrievedButtons[] = {"cmdDownloadRetrieved", "cmdMailRetrieved", "cmdDeleteRetrieved"};

class PanelTest : public online_test::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // If the peer did not start, this fatal failure keeps the test body from running against
    // nothing.
    ASSERT_TRUE(peer_.Started());
    Set("Account EMail", QStringLiteral("pat@pool.example"));
    Set("Account Password", QStringLiteral("pw"));
    SetPool(u"WebPoolID", QStringLiteral("42"));
    SetPool(u"WebDeployRetrieved", QStringLiteral("0"));
    setup::templateRecord().TemplateName = QStringLiteral("Meridian Cup - 65 Teams");
    pool::state().PoolChanged = QStringLiteral("N");
  }
  void TearDown() override {
    // The template record and the file dialog hook outlive the test, so they are put back here;
    // otherwise a later test would get this one's chosen file.
    setup::templateRecord() = setup::TemplateRecord{};
    core::services().RunFileDialog = nullptr;
  }
  QString Label(QWidget* w, const char* name) { return ControlAs<QLabel>(w, QString::fromLatin1(name))->text(); }
  std::vector<bool> Enabled(QWidget* w) {
    std::vector<bool> on;
    for (const auto* names : {kPendingButtons, kRetrievedButtons}) {
      // In this loop the arrays are plain pointers without a length, so the 3 has to match the
      // number of names in each of them.
      for (int i = 0; i < 3; ++i) on.push_back(testsupport::Control(w, QString::fromLatin1(names[i]))->isEnabled());
    }
    return on;
  }

  testsupport::HostedPeer peer_{false};
};

TEST_F(PanelTest, CheckStatusShowsTheCountsAndEnablesWhatApplies) {
  online_forms::frmMyQuillmark panel;
  panel.show();
  EXPECT_EQ(panel.windowTitle(), QStringLiteral("Netvora Control Panel"));
  EXPECT_EQ(Label(&panel, "LAB_SendTo"), QStringLiteral("pat@pool.example"));
  EXPECT_EQ(Label(&panel, "LAB_TourneyType"), QStringLiteral("Meridian Cup - 65 Teams"));
  EXPECT_EQ(Label(&panel, "LAB_PoolID"), QStringLiteral("42"));
  // Before the first check nothing is known about the entries, so all six buttons start disabled.
  EXPECT_EQ(Enabled(&panel), std::vector<bool>(6, false));

  struct Case {
    const char* name;
    // Pending entries arrive in two lists and are shown as one sum: 2 and 1 give "3".
    int pending1, pending2, retrieved;
    // The date belongs to the pending entries: with none of them it is empty, although the peer
    // sends last_date in every case.
    QString count, date, retrievedText;
    std::vector<bool> enabled;
  } const kCases[] = {
      {"both kinds", 2, 1, 4, "3", "3/14/2013 9:15 PM", "4", {true, true, true, true, true, true}},
      {"only retrieved", 0, 0, 1, "No entries were found.", "", "1", {false, false, false, true, true, true}},
      {"only pending", 0, 2, 0, "2", "3/14/2013 9:15 PM", "No entries were found.",
       {true, true, true, false, false, false}},
  };
  // One panel serves all the cases, so each check must also undo the one before. The second case
  // has to disable the pending buttons that the first enabled.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QJsonArray p1, p2, r;
    // Only the number of entries matters here, so their content is a filler.
    for (int i = 0; i < c.pending1; ++i) p1.append("a");
    for (int i = 0; i < c.pending2; ++i) p2.append("b");
    for (int i = 0; i < c.retrieved; ++i) r.append("c");
    peer_.PutEntries({{"pending", p1}, {"pending2", p2}, {"retrieved", r}, {"last_date", "3/14/2013 9:15 PM"}});
    Click(&panel, QStringLiteral("cmdCheckStatus"));
    EXPECT_EQ(Label(&panel, "LAB_Count"), c.count);
    EXPECT_EQ(Label(&panel, "LAB_LastEntryDate"), c.date);
    EXPECT_EQ(Label(&panel, "LAB_EntriesRetrieved"), c.retrievedText);
    EXPECT_EQ(Enabled(&panel), c.enabled);
    EXPECT_EQ(ControlAs<QPushButton>(&panel, QStringLiteral("cmdCheckStatus"))->text(), QStringLiteral("Check Again"));
  }
  testsupport::Screenshot(&panel, QStringLiteral("frmMyQuillmark"));
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(PanelTest, NoRecordOrNoServiceFindsNothingAndDisablesEveryButton) {
  online_forms::frmMyQuillmark panel;
  panel.show();
  // The peer was given no entries for this test. That counts as finding nothing and not as a
  // failure, so no message box appears.
  Click(&panel, QStringLiteral("cmdCheckStatus"));
  EXPECT_EQ(Label(&panel, "LAB_Count"), QStringLiteral("No entries were found."));
  EXPECT_EQ(Label(&panel, "LAB_EntriesRetrieved"), QStringLiteral("No entries were found."));
  EXPECT_EQ(Enabled(&panel), std::vector<bool>(6, false));
  EXPECT_TRUE(answerer().Boxes().empty());

  // A service that cannot be reached: 9998, and the offer of the web site.
  const QByteArray host = qgetenv("BRACKORA_TEST_WEB_HOST");
  // Port 1 of the local machine stands for a service that refuses the connection. The old value is
  // kept above and put back right after the click, so that later tests reach their peer again.
  qputenv("BRACKORA_TEST_WEB_HOST", "http://127.0.0.1:1");
  online_forms::frmMyQuillmark unreachable;
  unreachable.show();
  testsupport::DesktopRecorder desktop;
  // The answer must be queued before the click, because the question comes up while the click is
  // being handled.
  answerer().ExpectQuestion(core::IDNO);
  Click(&unreachable, QStringLiteral("cmdCheckStatus"));
  qputenv("BRACKORA_TEST_WEB_HOST", host);
  EXPECT_EQ(ControlAs<QPushButton>(&unreachable, QStringLiteral("cmdCheckStatus"))->text(), QStringLiteral("Check Again"));
  EXPECT_EQ(Enabled(&unreachable), std::vector<bool>(6, false));
  // ASSERT and not EXPECT, since back() on an empty list is undefined.
  ASSERT_FALSE(answerer().Boxes().empty());
  EXPECT_EQ(answerer().Boxes().back().prompt,
            QStringLiteral("Would you like to visit the Netvora to check your pool status?"));
  // The question was answered No, so no page may have been opened.
  EXPECT_TRUE(desktop.Opened.isEmpty());
}

TEST_F(PanelTest, ADownloadClosesThePanelWithItsResult) {
  peer_.PutEntries({{"pending", QJsonArray{"PlayerID=Pat\r\n"}}, {"retrieved", QJsonArray{"PlayerID=Kim\r\n"}}});
  const QString chosen = File(QStringLiteral("entries.bkw"));
  // Takes the place of the file dialog and returns the path at once, so the download does not wait
  // for a user.
  core::services().RunFileDialog = [chosen](const core::FileDialogRequest&) -> std::optional<QString> {
    return chosen;
  };
  online_forms::frmMyQuillmark panel;
  panel.show();
  // The download buttons are disabled until a check has found entries, so this click has to come
  // first.
  Click(&panel, QStringLiteral("cmdCheckStatus"));
  answerer().ExpectQuestion(core::IDYES);
  Click(&panel, QStringLiteral("cmdDownloadRetrieved"));
  EXPECT_EQ(panel.result(), QDialog::Accepted);
  EXPECT_FALSE(panel.isVisible());
  // The panel hands its result to the caller through the shared state: the action and the path of
  // the file it wrote.
  EXPECT_EQ(online::state().HostedPanelAction, QStringLiteral("L"));
  EXPECT_EQ(online::state().EntryFilePath, chosen);
  // With the question answered Yes, the file holds the pending entry of Pat followed by the
  // retrieved one of Kim, with nothing added between them.
  EXPECT_EQ(testsupport::ReadBytes(chosen), QByteArray("PlayerID=Pat\r\nPlayerID=Kim\r\n"));
}

TEST_F(PanelTest, MarkAsRetrievedIsStoredWhenItChanged) {
  struct Case {
    const char* name;
    int chosen;
    const char* changed;
  } const kCases[] = {{"changed", 2, "Y"}, {"unchanged", 2, "N"}};
  // The order of the cases matters. The first moves the stored 0 to 2 and marks the pool; the
  // second chooses 2 again, which is already stored, and must leave the pool unmarked.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    pool::state().PoolChanged = QStringLiteral("N");
    online_forms::frmMyQuillmark panel;
    panel.show();
    auto* list = ControlAs<QComboBox>(&panel, QStringLiteral("cbAutoRetrieved"));
    EXPECT_EQ(list->itemText(1), QStringLiteral("Never Mark As Retrieved"));
    // The index in the list is itself the number that is stored.
    list->setCurrentIndex(c.chosen);
    Click(&panel, QStringLiteral("cmdClose"));
    EXPECT_EQ(pool::state().Setup.Int(u"WebDeployRetrieved"), c.chosen);
    EXPECT_EQ(pool::state().PoolChanged, QString::fromLatin1(c.changed));
  }
}

}  // namespace
