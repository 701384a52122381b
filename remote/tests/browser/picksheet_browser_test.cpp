// The pick sheet a saved entry shows, as Chromium lays it out: the player's name and his
// picks, the pool's other players set aside.
#include <gtest/gtest.h>

#include <memory>

#include "pool/state.h"
#include "remote/tests/wizardfill.h"
#include "remote/wizard.h"
#include "tests/support/htmlcheck.h"
#include "tests/support/remotepools.h"

namespace {

class PickSheetBrowser : public testsupport::RemoteFixture {};

TEST_F(PickSheetBrowser, TheSavedEntryAloneWithItsPicks) {
  if (testsupport::ChromiumPath().isEmpty()) GTEST_SKIP() << "Chromium is not installed: the page is not rendered";
  const QString path = MakePool(Temp(QStringLiteral("Office.bkr")), {QStringLiteral("--name"), QStringLiteral("Office Pool")});
  AddPlayers(path, 3);
  EditPool(path, [](pool::PoolImage& i) {
    i.Setup.SetInt(u"BreakTies", 1);
    for (int slot = 1; slot <= 64; ++slot) i.Pairings.SetSlotName(slot, QStringLiteral("Squad%1").arg(slot, 2, 10, QLatin1Char('0')));
  });
  ASSERT_TRUE(Start({path}));
  remote::PickWizard wizard(pool::state());
  wizard.Open();
  wizard.Next();
  wizard.View().PlayerID = QStringLiteral("Doe, Jane");
  remotetest::WalkToEnd(wizard);
  wizard.View().SaveFile = Temp(QStringLiteral("entry.bkp"));
  wizard.Next();
  ASSERT_TRUE(wizard.View().Closed);
  wizard.ShowPickSheetIfSaved();
  ASSERT_EQ(desktop_.Opened.size(), 1);
  const QString dom = testsupport::ChromiumDom(desktop_.Opened.first().toLocalFile());
  ASSERT_FALSE(dom.isEmpty());
  EXPECT_TRUE(dom.contains(QStringLiteral("Doe, Jane")));
  // Every game's upper team was picked: the final's upper team, Squad01, is the champion.
  EXPECT_TRUE(dom.contains(QStringLiteral("Squad01")));
  EXPECT_FALSE(dom.contains(QStringLiteral("Player 0001")));
}

}  // namespace
