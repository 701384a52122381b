// The Pick Verification window on its own: its load and a run that fills the list.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "poolops/pickverify.h"
#include "ui/entry/Verify.h"
#include "ui/entry/tests/entryfixture.h"

namespace entrytest {
namespace {

using testsupport::ControlAs;

TEST_F(EntryWindowTest, VerifyLoadsTheOptionAndSaysWhenTheListIsFull) {
  P().Setup.SetText(u"PickVerifyOnly1", QStringLiteral("N"));
  // 530 players without a single pick: 63 lines each, more than the list holds.
  for (int i = 0; i < 530; ++i) testsupport::AddLookPlayer(P(), QStringLiteral("P%1").arg(i), testsupport::NoPick);
  ui_entry::Verify window;
  EXPECT_EQ(ui_entry::state().VerifyWindowOpen, QStringLiteral("Y"));
  EXPECT_FALSE(ControlAs<QCheckBox>(&window, QStringLiteral("cbOnly1"))->isChecked());
  EXPECT_FALSE(ControlAs<QPushButton>(&window, QStringLiteral("BUT_Fix"))->isEnabled());
  EXPECT_EQ(ControlAs<QPushButton>(&window, QStringLiteral("BUT_Verify"))->text(), QStringLiteral("Verify..."));

  window.BUT_Verify_Click();
  EXPECT_EQ(answerer().Prompts(), QStringList{poolops::VerifyListFullMessage(poolops::kVerifyListCapacity)});
  auto* errors = ControlAs<QListWidget>(&window, QStringLiteral("Errors"));
  EXPECT_EQ(errors->count(), poolops::kVerifyListCapacity);
  EXPECT_EQ(ControlAs<QListWidget>(&window, QStringLiteral("Pointer"))->item(errors->count() - 1)->text(),
            QString::number(poolops::kVerifyListCapacity / 63 + 1));
  EXPECT_EQ(errors->currentRow(), 0);
  EXPECT_TRUE(ControlAs<QPushButton>(&window, QStringLiteral("BUT_Fix"))->isEnabled());
}

}  // namespace
}  // namespace entrytest
