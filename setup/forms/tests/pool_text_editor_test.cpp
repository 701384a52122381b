// The pool text editor: its six texts, the typed or file source, the file's program and the
// spell check, and OK storing into the open pool at once.
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/forms/formhelpers.h"
#include "core/text.h"
#include "platform/spell.h"
#include "setup/forms/frmText.h"
#include "setup/forms/tests/optionsfixture.h"

namespace optionstest {
namespace {

// Drives the pool text editor window through its controls, on the fresh pool the base fixture
// makes for each test. A test stores texts, sources or preferences first and then calls Edit,
// which builds a new window from them. It then types and clicks, and reads the result back from
// the pool's setup record, the answerer's prompts or the window itself. The window lives in the
// fixture until the next Edit or the fixture's destruction, so it can still be examined after OK
// or Cancel has hidden it.
class TextEditorTest : public OptionsTest {
 protected:
  // Each call replaces the previous window. The new one is shown and made active because
  // QApplication::focusWidget gives nothing without an active window, and the file name test
  // checks the focus.
  setup_forms::frmText& Edit(const char* mode) {
    editor = std::make_unique<setup_forms::frmText>(QLatin1String(mode));
    editor->show();
    QApplication::setActiveWindow(editor.get());
    return *editor;
  }
  QPlainTextEdit* Text() { return ControlAs<QPlainTextEdit>(editor.get(), "txtText"); }
  QLineEdit* File() { return ControlAs<QLineEdit>(editor.get(), "txtTextFile"); }
  bool Enabled(const char* name) { return testsupport::Control(editor.get(), QLatin1String(name))->isEnabled(); }
  // Writes an application preference, not a pool value, so OK and Cancel in the editor play no
  // part in it.
  static void Set(const char* name, const QString& value) { core::AppSettings().SetValue(QLatin1String(name), value); }

  std::unique_ptr<setup_forms::frmText> editor;
};

TEST_F(TextEditorTest, EachModeHasItsTitleMembersAndHelpTopic) {
  const struct {
    const char* mode;
    const char* title;
    const char16_t* text;
    int help;
  } kModes[] = {{"R", "Tournament Rules", u"Rules", 302},     {"P", "Tournament Prizes", u"Prizes", 300},
                {"N", "Tournament News", u"News", 301},       {"1", "PlayerInfo1 List", u"Info1List", 337},
                {"2", "PlayerInfo2 List", u"Info2List", 333}, {"3", "PlayerInfo3 List", u"Info3List", 336}};
  for (const auto& m : kModes) {
    SCOPED_TRACE(m.mode);
    // The two leading blanks are there to be lost: the box must show the text without them.
    S().SetText(m.text, QStringLiteral("  Text of ") + QLatin1String(m.mode));
    Edit(m.mode);
    EXPECT_EQ(editor->windowTitle(), QLatin1String(m.title));
    EXPECT_EQ(ControlAs<QRadioButton>(editor.get(), "RB_Use_Text")->text(),
              QLatin1String(m.title) + " Text (1000 characters max)");
    EXPECT_EQ(ControlAs<QRadioButton>(editor.get(), "RB_Use_File")->text(), QLatin1String(m.title) + " From Text File");
    EXPECT_EQ(core_forms::WindowHelpTopic(editor.get()), m.help);
    EXPECT_EQ(Text()->toPlainText(), QStringLiteral("Text of ") + QLatin1String(m.mode));
  }
}

TEST_F(TextEditorTest, TheBoxRefusesThe1001stCharacterAndOkStripsLeadingBlanks) {
  Edit("R");
  testsupport::Screenshot(editor.get(), "frmText_Text");
  // A line break is stored as two characters: the box is full at 999.
  Text()->setPlainText(QStringLiteral("  ") + QString(996, QLatin1Char('x')) + QLatin1Char('\n'));
  // Two blanks, 996 letters and one break make 999 characters in the box, but 1000 as counted for
  // storage, so the next key must be refused.
  ASSERT_EQ(Text()->toPlainText().size(), 999);
  Text()->moveCursor(QTextCursor::End);
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, "y");
  QApplication::sendEvent(Text(), &typed);
  EXPECT_FALSE(Text()->toPlainText().contains(QLatin1Char('y')));
  Click(editor.get(), "BUT_Ok");
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  // Stripping the leading blanks leaves 996 letters, and the break becomes two characters, which
  // makes 998. The stored text is filled up with two blanks to 1000.
  EXPECT_EQ(S().Text(u"Rules"), QString(996, QLatin1Char('x')) + QStringLiteral("\r\n  "));
  EXPECT_EQ(S().Text(u"RulesType"), "T");
}

TEST_F(TextEditorTest, AFileSourceNeedsAFileNameAndKeepsTheTypedTextToo) {
  S().SetText(u"PrizesType", "T");
  Edit("P");
  EXPECT_FALSE(Enabled("txtTextFile"));
  EXPECT_FALSE(Enabled("BUT_FindFile"));
  Text()->setPlainText("First place takes the pot.");
  Click(editor.get(), "RB_Use_File");
  EXPECT_EQ(editor->TextSource(), "F");
  EXPECT_FALSE(Enabled("txtText"));
  EXPECT_FALSE(Enabled("cmdSpell"));
  EXPECT_TRUE(Enabled("BUT_FindFile"));
  EXPECT_FALSE(Enabled("BUT_EditFile")) << "no file named yet";
  // Blanks alone count as no name: OK is refused, the window stays open and the focus goes to the
  // file box.
  File()->setText("   ");
  Click(editor.get(), "BUT_Ok");
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(answerer().Prompts(), QStringList{"You must enter a file name."});
  EXPECT_EQ(QApplication::focusWidget(), File());
  File()->setText(" /home/pool/prizes.txt ");
  EXPECT_TRUE(Enabled("BUT_EditFile"));
  testsupport::Screenshot(editor.get(), "frmText_File");
  Click(editor.get(), "BUT_Ok");
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(S().Text(u"PrizesType"), "F");
  EXPECT_EQ(S().Text(u"PrizesFile").trimmed(), "/home/pool/prizes.txt");
  // Choosing a file does not drop the typed text. Only the right side is trimmed here, so an
  // unwanted leading blank would still fail the test.
  EXPECT_EQ(core::TrimRight(S().Text(u"Prizes")), "First place takes the pot.");
  EXPECT_EQ(P().PoolChanged, "Y");
}

TEST_F(TextEditorTest, ASourceOtherThanTOpensOnTheFile) {
  // A blank and an unknown letter behave like F, so the typed text is chosen by T alone.
  for (const char* source : {" ", "F", "X"}) {
    SCOPED_TRACE(source);
    S().SetText(u"NewsType", QLatin1String(source));
    Edit("N");
    EXPECT_TRUE(ControlAs<QRadioButton>(editor.get(), "RB_Use_File")->isChecked());
    EXPECT_FALSE(Enabled("txtText"));
  }
}

TEST_F(TextEditorTest, OkAlwaysMarksThePoolChangedAndCancelStoresNothing) {
  Edit("1");
  Text()->setPlainText("East^West");
  Click(editor.get(), "BUT_Cancel");
  EXPECT_EQ(core::TrimRight(S().Text(u"Info1List")), "");
  EXPECT_EQ(P().PoolChanged, "N");
  // Nothing is edited this time, so the Y below comes from OK itself and not from a difference in
  // the text.
  Edit("1");
  Click(editor.get(), "BUT_Ok");
  EXPECT_EQ(P().PoolChanged, "Y");
}

TEST_F(TextEditorTest, TheFileOpensInTheEditorOfThePreferences) {
  // A stand-in editor that writes down the arguments it was given.
  const QString editorPath = dir.file("editor.sh");
  const QString argsPath = dir.file("args.txt");
  // The script writes its argument count and its first argument on separate lines.
  testsupport::WriteBytes(editorPath, ("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" + argsPath + "'\n").toUtf8());
  // Without the execute permission the script could not be started as a program.
  QFile::setPermissions(editorPath, QFile::permissions(editorPath) | QFileDevice::ExeOwner);
  // The blank in the name matters: a path split there would reach the script as two arguments, and
  // the count would be 2 instead of 1.
  const QString rules = dir.file("my rules.txt");
  S().SetText(u"RulesType", "F");
  S().SetText(u"RulesFile", rules);
  Set("Text Editor Type", "C");

  Set("Custom Text Editor", editorPath);
  Edit("R");
  Click(editor.get(), "BUT_EditFile");
  // The editor runs as its own process, so the test has to wait for it. The shell creates the
  // output file before printf fills it, which is why the size is polled and not the file's
  // existence.
  ASSERT_TRUE(testsupport::WaitFor([&] { return QFileInfo(argsPath).size() > 0; }, 5000));
  EXPECT_EQ(testsupport::ReadBytes(argsPath), ("1\n" + rules + "\n").toUtf8()) << "one argument, blanks and all";

  const struct {
    const char* name;
    QString editorSetting;
    const char* warn;
    QStringList prompts;
    std::vector<QString> warnings;
  } kCases[] = {
      {"a missing editor", dir.file("gone"), "Y",
       {"The following file, specified in the preferences as your text editor, could not be found.\n\n" +
        dir.file("gone")},
       {}},
      {"no editor, warned", "", "Y", {}, {"NOTEXTEDIT"}},
      {"no editor, not warned", "", "N", {}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Drops the prompts and warnings of the previous case, which would otherwise be counted in
    // this one.
    answerer().Clear();
    Set("Custom Text Editor", c.editorSetting);
    Set("No Text Editor Warning", QLatin1String(c.warn));
    Edit("R");
    Click(editor.get(), "BUT_EditFile");
    EXPECT_EQ(answerer().Prompts(), c.prompts);
    EXPECT_EQ(answerer().Warnings(), c.warnings);
  }
}

TEST_F(TextEditorTest, SpellCheckQuestionsAWordAndChangePutsTheSuggestionIn) {
  if (!platform::SystemDictionary().found()) GTEST_SKIP() << "the en_US hunspell dictionary is not installed";
  Edit("R");
  // OnNextModal acts on one window only, so the sentence holds a single misspelled word.
  Text()->setPlainText("Bring teh snacks.");
  QStringList offered;
  OnNextModal(
      [&](QWidget* ask) {
        EXPECT_EQ(ask->objectName(), "frmSpellWord");
        EXPECT_EQ(ControlAs<QLabel>(ask, "LAB_Sentence")->text(), "Bring <b>teh</b> snacks.");
        auto* suggestions = ControlAs<QListWidget>(ask, "lstSuggestions");
        for (int i = 0; i < suggestions->count(); ++i) offered << suggestions->item(i)->text();
        const QList<QListWidgetItem*> the = suggestions->findItems("the", Qt::MatchExactly);
        // A failed ASSERT leaves only this lambda. OnNextModal then rejects the word window if it
        // is still open, so the click on cmdSpell can return.
        ASSERT_EQ(the.size(), 1);
        suggestions->setCurrentItem(the.first());
        testsupport::Screenshot(ask, "frmSpellWord");
        Click(ask, "BUT_Change");
      },
      [&] { Click(editor.get(), "cmdSpell"); });
  // Checked out here because the list belongs to the word window, so its entries were copied while
  // that was open.
  EXPECT_TRUE(offered.contains("the"));
  EXPECT_EQ(Text()->toPlainText(), "Bring the snacks.");
}

}  // namespace
}  // namespace optionstest
