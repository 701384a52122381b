/*
 * Checks the pair of arrows that step the number in a text box and keep it within a range. Each
 * test builds a TimeOutBox, a small window joining a line edit to its UpDown. The first test sets
 * a text, clicks an arrow by name and reads the text back; the second checks the arrows' size,
 * focus and repeat settings.
 */
#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include "core/forms/UpDown.h"
#include "tests/support/support.h"

namespace {

using testsupport::Click;
using testsupport::ControlAs;

// A number box with its arrows, within 1..999.
struct TimeOutBox {
  // The window is the parent of both controls and deletes them with itself, so the plain pointers
  // need no delete.
  TimeOutBox() {
    box = new QLineEdit(&window);
    arrows = new core_forms::UpDown(box, 1, 999, &window);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(arrows);
  }
  QWidget window;
  QLineEdit* box;
  core_forms::UpDown* arrows;
};

TEST(UpDownTest, StepsTheBoxNumberWithinTheRange) {
  struct Case {
    const char* name;
    const char* text;
    const char* arrow;
    const char* expected;
  };
  // The range is applied after the step: -5 goes up to -4, then to 1. Blank is not read as 0,
  // since down would then give 1 and not 999. The text " 1,00 " loses its blanks and comma, giving
  // 100 and then 101. 2.5 rounds to 2 and steps to 3; rounding up first would give 4. 9e99 does
  // not fit an int, so it must be limited before it is converted.
  const Case kCases[] = {
      {"up by one", "60", "Up", "61"},
      {"down by one", "60", "Down", "59"},
      {"top stays", "999", "Up", "999"},
      {"bottom stays", "1", "Down", "1"},
      {"blank steps up to the bottom", "", "Up", "1"},
      {"blank steps down to the top", "", "Down", "999"},
      {"not a number steps up to the bottom", "ab", "Up", "1"},
      {"blanks and thousands marks read as the checks read them", " 1,00 ", "Up", "101"},
      {"a half goes to the even neighbour first", "2.5", "Up", "3"},
      {"below the range comes back to the bottom", "-5", "Up", "1"},
      {"above the range comes back to the top", "5000", "Down", "999"},
      {"a huge exponent does not overflow", "9e99", "Down", "999"},
      {"a huge exponent going up stays at the top", "9e99", "Up", "999"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TimeOutBox t;
    t.box->setText(QString::fromLatin1(c.text));
    Click(&t.window, QString::fromLatin1(c.arrow));
    EXPECT_EQ(t.box->text(), QString::fromLatin1(c.expected));
  }
}

TEST(UpDownTest, ArrowsStandBesideTheBoxWithoutTakingTheFocus) {
  TimeOutBox t;
  const int height = t.box->sizeHint().height();
  for (const char* name : {"Up", "Down"}) {
    SCOPED_TRACE(name);
    auto* arrow = ControlAs<QToolButton>(&t.window, QString::fromLatin1(name));
    // Both divisions drop the remainder: a box 22 high gives arrows 16 wide and 11 high, so two of
    // them stacked match the box.
    EXPECT_EQ(arrow->size(), QSize(height * 3 / 4, height / 2));
    EXPECT_EQ(arrow->focusPolicy(), Qt::NoFocus) << "the focus stays in the box";
    EXPECT_TRUE(arrow->autoRepeat());
  }
}

}  // namespace
