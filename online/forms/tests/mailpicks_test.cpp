// The Player Picks Mailing dialog, driven by its controls: it opens on the pool's choice,
// OK stores both choices and marks the pool changed, Cancel and the close box stop the run.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

#include "core/state.h"
#include "online/forms/frmMailPicks.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/support.h"

namespace {

using testsupport::Click;
using testsupport::ControlAs;

class MailPicksTest : public online_test::OnlineTest {
 protected:
  // The stored text is trimmed, so padding does not affect the comparison.
  QString Pool(const char16_t* member) { return pool::state().Setup.Text(member).trimmed(); }
};

TEST_F(MailPicksTest, OkStoresTheChoicesAndCancelStopsTheMailing) {
  struct Case {
    const char* Stored;
    // The stored value of MailPicksOnlyWhenPicksExist, "Y" or "N", that the check box has to show
    // when the dialog opens.
    const char* OnlyWith;
    const char* Click;  // the option clicked, "" none
    const char* Button;
    const char* ExpectedPicks;
    const char* ExpectedOnlyWith;
    // The expected AbortRequested. It also settles the expected PoolChanged, which is always the
    // opposite.
    const char* Abort;
  };
  // The check box is clicked in every case. In the first, "A" with "Y" becomes "S" with "N" on OK;
  // in the fourth the same clicks end in Cancel and "A" with "Y" stays.
  const Case kCases[] = {
      {"A", "Y", "optOwnPicks", "BUT_Ok", "S", "N", "N"},
      {"S", "N", "", "BUT_Ok", "S", "Y", "N"},
      {"X", "N", "optAllPicks", "BUT_Ok", "A", "Y", "N"},
      {"A", "Y", "optOwnPicks", "BUT_Cancel", "A", "Y", "Y"},
      {"S", "Y", "", "close", "S", "Y", "Y"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.Stored) + " " + c.Button);
    SetPool(u"MailPicks", QString::fromLatin1(c.Stored));
    SetPool(u"MailPicksOnlyWhenPicksExist", QString::fromLatin1(c.OnlyWith));
    // Both flags are shared by all cases, so they are cleared before each dialog opens.
    pool::state().PoolChanged = QStringLiteral("N");
    core::state().AbortRequested = QStringLiteral("N");
    online_forms::frmMailPicks dialog;
    dialog.show();
    // Only "A" opens on all picks. Any other value, such as the "X" of the third case, opens on
    // own picks.
    const bool all = QLatin1String(c.Stored) == QLatin1String("A");
    EXPECT_EQ(ControlAs<QRadioButton>(&dialog, QStringLiteral("optAllPicks"))->isChecked(), all);
    EXPECT_EQ(ControlAs<QRadioButton>(&dialog, QStringLiteral("optOwnPicks"))->isChecked(), !all);
    QCheckBox* only = ControlAs<QCheckBox>(&dialog, QStringLiteral("chkOnlyWithPicks"));
    EXPECT_EQ(only->isChecked(), QLatin1String(c.OnlyWith) == QLatin1String("Y"));
    if (*c.Click) Click(&dialog, QString::fromLatin1(c.Click));
    // This turns "Y" into "N" and back, so the cases that cancel also have a pending change that
    // must be dropped.
    only->click();
    if (QLatin1String(c.Button) == QLatin1String("close")) {
      // Closing the window presses no button, yet it must stop the run just as Cancel does.
      dialog.close();
    } else {
      Click(&dialog, QString::fromLatin1(c.Button));
    }
    EXPECT_EQ(Pool(u"MailPicks"), QString::fromLatin1(c.ExpectedPicks));
    EXPECT_EQ(Pool(u"MailPicksOnlyWhenPicksExist"), QString::fromLatin1(c.ExpectedOnlyWith));
    EXPECT_EQ(core::state().AbortRequested, QString::fromLatin1(c.Abort));
    EXPECT_EQ(pool::state().PoolChanged, QLatin1String(c.Abort) == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y"));
  }
}

TEST_F(MailPicksTest, TheDialogLooksRight) {
  SetPool(u"MailPicks", QStringLiteral("A"));
  online_forms::frmMailPicks dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Player Picks Mailing"));
  EXPECT_EQ(testsupport::FixedWindowFault(&dialog), QString());
  testsupport::Screenshot(&dialog, QStringLiteral("frmMailPicks"));
}

}  // namespace
