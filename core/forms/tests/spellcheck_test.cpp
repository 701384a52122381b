// The spell check of a text box: one question per word the dictionary does not know, and
// the box changed only when a word was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <functional>

#include "core/forms/SpellCheck.h"
#include "core/forms/frmSpell.h"
#include "core/paths.h"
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

// Change All and Ignore All answer every later occurrence of the word; Change and Ignore only
// the one asked about.
TEST_F(SpellCheckTest, ChangeAllAndIgnoreAllActOnEveryOccurrence) {
  const struct {
    const char* name;
    QStringList buttons;
    int asked;
    const char* result;
  } kCases[] = {
      {"change all", {"BUT_ChangeAll"}, 1, "the game, the rules and the prizes"},
      {"ignore all", {"BUT_IgnoreAll"}, 1, "teh game, teh rules and teh prizes"},
      {"change, then ignore all", {"BUT_Change", "BUT_IgnoreAll"}, 2, "the game, teh rules and teh prizes"},
      {"ignore, then change all", {"BUT_Ignore", "BUT_ChangeAll"}, 2, "teh game, the rules and the prizes"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    QPlainTextEdit box;
    box.setPlainText("teh game, teh rules and teh prizes");
    EXPECT_EQ(Check(&box, c.buttons).size(), c.asked);
    EXPECT_EQ(box.toPlainText(), QLatin1String(c.result));
  }
}

// The dialog offers the dictionary's suggestions; Add keeps the word in custom.dct, so this
// check and every later one (the dictionaries read again) pass it.
TEST_F(SpellCheckTest, SuggestionsChangeAWordAndAddKeepsOneForGood) {
  QStringList suggestions;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal->property("answered").toBool()) return;
    modal->setProperty("answered", true);
    auto* list = testsupport::ControlAs<QListWidget>(modal, "lstSuggestions");
    for (int i = 0; i < list->count(); ++i) suggestions << list->item(i)->text();
    const auto found = list->findItems("The", Qt::MatchExactly);
    if (!found.isEmpty()) list->setCurrentItem(found.first());
    testsupport::Screenshot(modal, "frmSpellWord-buttons");
    testsupport::Click(modal, "BUT_Change");
  });
  poll.start(5);
  QLineEdit typo("Teh quick");
  core_forms::SpellCheckText(&typo);
  poll.stop();
  EXPECT_TRUE(suggestions.contains("The")) << suggestions.join(", ").toStdString();
  EXPECT_EQ(typo.text(), "The quick");

  const QString custom = core::AppFilePath(core::FILE_CUSTOM_DICTIONARY);
  testsupport::WriteBytes(custom, "Brackora\r\n");
  core_forms::UnloadSpellHolder();
  QPlainTextEdit box;
  box.setPlainText("Brackora says zorbly twice: zorbly.");
  EXPECT_EQ(Check(&box, {"BUT_Add"}), QStringList{"zorbly"});
  EXPECT_EQ(box.toPlainText(), "Brackora says zorbly twice: zorbly.");
  EXPECT_EQ(testsupport::ReadBytes(custom), QByteArray("Brackora\r\nzorbly\r\n"));
  core_forms::UnloadSpellHolder();
  EXPECT_TRUE(Check(&box, {"BUT_Change"}).isEmpty()) << "the added word passes after the dictionaries are read again";
}

TEST_F(SpellCheckTest, AWellSpeltTextAsksNothing) {
  QLineEdit box("The rules are simple.");
  EXPECT_TRUE(Check(&box, {"BUT_Change"}).isEmpty());
  EXPECT_EQ(box.text(), "The rules are simple.");
}

}  // namespace
