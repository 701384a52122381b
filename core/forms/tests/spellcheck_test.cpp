// The spell check of a text box: one question per word the dictionary does not know, and
// the box changed only when a word was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>

#include "core/forms/SpellCheck.h"
#include "core/forms/frmSpell.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/spell.h"
#include "tests/support/support.h"

namespace {

class SpellCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!platform::SystemDictionary().found()) GTEST_SKIP() << "the en_US hunspell dictionary is not installed";
    core::AppSettings().SetDefaults();
    core::state().UserDataFolder = dir.file("user");
    core::state().SharedDataFolder = dir.file("shared");
    QDir().mkpath(core::state().UserDataFolder);
    core_forms::UnloadSpellHolder();
  }
  void TearDown() override { core_forms::UnloadSpellHolder(); }

  // Checks the box, answering each question with the next button (a change to "the"); the
  // words asked about.
  QStringList Check(QWidget* box, const QStringList& buttons) {
    QStringList asked;
    qsizetype next = 0;
    QTimer poll;  // each question is answered once it is up
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      // One window after the other may stand at the same address: each is marked.
      if (!modal || modal->property("answered").toBool()) return;
      modal->setProperty("answered", true);
      const QString sentence = testsupport::ControlAs<QLabel>(modal, "LAB_Sentence")->text();
      asked << sentence.section(QStringLiteral("<b>"), 1).section(QStringLiteral("</b>"), 0, 0);
      testsupport::ControlAs<QLineEdit>(modal, "txtChangeTo")->setText("the");
      testsupport::Click(modal, next < buttons.size() ? buttons[next++] : QStringLiteral("BUT_Cancel"));
    });
    poll.start(5);
    core_forms::SpellCheckText(box);
    return asked;
  }

  testsupport::TempDir dir;
};

TEST_F(SpellCheckTest, OnlyAChangedWordChangesTheBox) {
  const struct {
    const char* name;
    QStringList buttons;
    const char* result;
  } kCases[] = {
      {"both changed", {"BUT_Change", "BUT_Change"}, "the game and the rules"},
      {"the first ignored", {"BUT_Ignore", "BUT_Change"}, "teh game and the rules"},
      {"stopped after a change", {"BUT_Change", "BUT_Cancel"}, "the game and teh rules"},
      {"stopped at once", {"BUT_Cancel"}, "teh game and teh rules"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    QPlainTextEdit box;
    box.setPlainText("teh game and teh rules");
    const QStringList asked = Check(&box, c.buttons);
    EXPECT_EQ(asked.size(), c.buttons.size());
    EXPECT_EQ(box.toPlainText(), QLatin1String(c.result));
  }
}

TEST_F(SpellCheckTest, AWellSpeltTextAsksNothing) {
  QLineEdit box("The rules are simple.");
  EXPECT_TRUE(Check(&box, {"BUT_Change"}).isEmpty());
  EXPECT_EQ(box.text(), "The rules are simple.");
}

}  // namespace
