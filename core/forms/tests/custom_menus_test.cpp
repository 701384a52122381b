// "Custom Menus": the web site's custom links of the open pool, through a fake pool.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMap>

#include "core/forms/frmCustomMenus.h"
#include "core/services.h"
#include "core/state.h"
#include "tests/support/support.h"

using testsupport::ControlAs;

namespace {

// Stands in for the open pool with a map, and notes the name of every value written so tests can
// tell a rewrite from no write.
class CustomMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Values are padded with blanks to fixed widths, as 20 for labels and 200 for links. Pool
    // members count from 1 but the boxes from 0, so txtMenuLabel(1) belongs to CustomMenuLabel(2).
    for (int i = 1; i <= 5; ++i) {
      pool[QString("CustomMenuLabel(%1)").arg(i)] = QString("Label %1").arg(i).leftJustified(20);
      pool[QString("CustomMenuLink(%1)").arg(i)] = QString("http://menu%1.example/").arg(i).leftJustified(200);
    }
    pool["LinkedPoolLabel"] = QString("Last year").leftJustified(20);
    pool["LinkedPoolLink"] = QString("http://last.example/").leftJustified(100);
    pool["PoolChanged"] = "N";
    // Both callbacks capture this fixture, so SetUp must replace them for every test before a
    // dialog is made.
    core::services().PoolValue = [this](const QString& name) { return pool.value(name); };
    core::services().SetPoolValue = [this](const QString& name, const QString& value) {
      pool[name] = value;
      stored << name;
    };
  }
  QLineEdit* Box(QWidget* dialog, const char* name) { return ControlAs<QLineEdit>(dialog, name); }
  QMap<QString, QString> pool;
  QStringList stored;
};

TEST_F(CustomMenusTest, BoxesShowTheMembersTrimmed) {
  // The leading blanks show that the box text is trimmed on both sides, not only of its padding.
  pool["CustomMenuLabel(3)"] = QString("  Rules").leftJustified(20);
  core_forms::frmCustomMenus dialog;
  dialog.show();
  testsupport::Screenshot(&dialog, "frmCustomMenus");
  EXPECT_EQ(dialog.windowTitle(), "Custom Menus");
  EXPECT_EQ(Box(&dialog, "txtMenuLabel(0)")->text(), "Label 1");
  EXPECT_EQ(Box(&dialog, "txtMenuLabel(2)")->text(), "Rules");
  EXPECT_EQ(Box(&dialog, "txtMenuLink(4)")->text(), "http://menu5.example/");
  EXPECT_EQ(Box(&dialog, "txtLinkedLabel")->text(), "Last year");
  EXPECT_EQ(Box(&dialog, "txtLinkedLink")->text(), "http://last.example/");
  EXPECT_EQ(Box(&dialog, "txtMenuLabel(4)")->maxLength(), 20);
  EXPECT_EQ(Box(&dialog, "txtMenuLink(0)")->maxLength(), 200);
  // The box accepts 200 characters although the pool keeps 100; the cut happens on storing.
  EXPECT_EQ(Box(&dialog, "txtLinkedLink")->maxLength(), 200);
}

TEST_F(CustomMenusTest, OkStoresTheBoxesAndMarksAChangedPool) {
  core_forms::frmCustomMenus dialog;
  Box(&dialog, "txtMenuLabel(1)")->setText("  Prizes ");
  Box(&dialog, "txtLinkedLabel")->setText("  Old pool  ");
  // The address is 19 characters and 150 more follow. Trimming comes before the cut to 100, which
  // leaves 81 of the x's; cutting first would leave 79.
  Box(&dialog, "txtLinkedLink")->setText("  http://old.example/" + QString(150, 'x'));
  testsupport::DriveModal(&dialog, [&] { testsupport::Click(&dialog, "BUT_Ok"); });
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(pool["CustomMenuLabel(2)"], "  Prizes ") << "menu boxes go in as typed";
  EXPECT_EQ(pool["CustomMenuLink(1)"], "http://menu1.example/");
  EXPECT_EQ(pool["LinkedPoolLabel"], "Old pool");
  EXPECT_EQ(pool["LinkedPoolLink"], "http://old.example/" + QString(81, 'x')) << "cut to its 100 characters";
  EXPECT_EQ(pool["PoolChanged"], "Y");
}

TEST_F(CustomMenusTest, OkWithoutAChangeLeavesTheChangedFlag) {
  core_forms::frmCustomMenus dialog;
  testsupport::DriveModal(&dialog, [&] { testsupport::Click(&dialog, "BUT_Ok"); });
  // Five labels, five links and the two linked-pool values make 12.
  EXPECT_EQ(stored.size(), 12) << "the boxes are stored again";
  EXPECT_FALSE(stored.contains("PoolChanged"));
  // The stored text has lost its padding, yet the pool was not marked: a difference in trailing
  // blanks alone is no change.
  EXPECT_EQ(pool["CustomMenuLabel(1)"], "Label 1");
}

TEST_F(CustomMenusTest, CancelStoresNothing) {
  core_forms::frmCustomMenus dialog;
  // An edit is made first, so that Cancel has something to discard.
  Box(&dialog, "txtMenuLabel(0)")->setText("Changed");
  testsupport::DriveModal(&dialog, [&] { testsupport::Click(&dialog, "BUT_Cancel"); });
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(stored.isEmpty());
}

}  // namespace
