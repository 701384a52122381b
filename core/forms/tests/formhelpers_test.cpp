/*
 * Exercises the shared form helpers on real widgets: fonts taken from the settings or from a Tag,
 * text selection, enabling and greying, centring over the main window, filling a combo box and
 * help topics. Most tests build a SampleWindow, call one helper on the form or on one of its
 * controls, and then read the result back from the widget. The font tests go through the
 * application settings as well, so SetFontSettings has to run before ApplyFormFontDefaults. The
 * centring and combo tests need no sample window and run through tables of cases.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/settings.h"
#include "platform/forms/colors.h"
#include "tests/support/support.h"

namespace {

// A small window of the usual kinds of controls.
struct SampleWindow {
  SampleWindow() {
    form.setObjectName(QStringLiteral("Sample"));
    form.setWindowTitle(QStringLiteral("Sample Window"));
    auto* layout = new QVBoxLayout(&form);
    auto* frame = new QGroupBox(QStringLiteral("Player"), &form);
    auto* inner = new QVBoxLayout(frame);
    label = new QLabel(QStringLiteral("Name:"), frame);
    label->setObjectName(QStringLiteral("LAB_Name"));
    // The blanks at the end matter: the selection tests expect them to stay outside the selection.
    name = new QLineEdit(QStringLiteral("Pat Smith     "), frame);
    name->setObjectName(QStringLiteral("TXT_Name"));
    fixed = new QLabel(QStringLiteral("01234"), frame);
    fixed->setObjectName(QStringLiteral("LAB_Fixed"));
    // A Courier font of its own, which the preferred font must not replace.
    fixed->setFont(QFont(QStringLiteral("Courier New"), 10));
    tagged = new QLineEdit(QStringLiteral("Big"), frame);
    tagged->setObjectName(QStringLiteral("TXT_Tagged"));
    // The parts after the word Font are size, bold and italic, so this asks for 12 points, bold
    // and upright.
    tagged->setProperty("Tag", QStringLiteral("Font;12;True;False"));
    list = new QComboBox(frame);
    list->setObjectName(QStringLiteral("CB_List"));
    ok = new QPushButton(QStringLiteral("&Ok"), &form);
    ok->setObjectName(QStringLiteral("BUT_Ok"));
    inner->addWidget(label);
    inner->addWidget(name);
    inner->addWidget(fixed);
    inner->addWidget(tagged);
    inner->addWidget(list);
    layout->addWidget(frame);
    layout->addWidget(ok);
  }
  QDialog form;
  QLabel* label;
  QLineEdit* name;
  QLabel* fixed;
  QLineEdit* tagged;
  QComboBox* list;
  QPushButton* ok;
};

// Writes the five font settings as text, the form in which the settings hold them; the flags are
// the words True and False. Call it before the helper under test, since the helpers read the
// settings when they run.
void SetFontSettings(const char* active, const char* name, const char* size, const char* bold, const char* italic) {
  core::Settings& s = core::AppSettings();
  s.SetValue(QStringLiteral("App Font Active"), QString::fromLatin1(active));
  s.SetValue(QStringLiteral("App Font Name"), QString::fromLatin1(name));
  s.SetValue(QStringLiteral("App Font Size"), QString::fromLatin1(size));
  s.SetValue(QStringLiteral("App Font Bold"), QString::fromLatin1(bold));
  s.SetValue(QStringLiteral("App Font Italic"), QString::fromLatin1(italic));
}

TEST(FormFont, PreferredFontReachesEveryControlButCourier) {
  SetFontSettings("True", "DejaVu Serif", "11", "False", "True");
  SampleWindow w;
  core_forms::ApplyFormFontDefaults(&w.form);
  // The casts give the braced list one element type; without them the loop could not deduce one
  // from labels, edits, combo boxes and buttons.
  for (QWidget* control : {static_cast<QWidget*>(w.label), static_cast<QWidget*>(w.name),
                           static_cast<QWidget*>(w.list), static_cast<QWidget*>(w.ok)}) {
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_EQ(control->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(control->font().pointSize(), 11);
    EXPECT_FALSE(control->font().bold());
    EXPECT_TRUE(control->font().italic());
  }
  EXPECT_EQ(w.fixed->font().family(), QStringLiteral("Courier New"));
  EXPECT_EQ(w.fixed->font().pointSize(), 10);
  EXPECT_FALSE(w.fixed->font().italic());
  // The Tag keeps the font's name and sets its size, bold and italic.
  EXPECT_EQ(w.tagged->font().family(), QStringLiteral("DejaVu Serif"));
  // All three Tag parts differ from the settings, so each is seen to win: 12 over 11, bold over
  // not bold, upright over italic.
  EXPECT_EQ(w.tagged->font().pointSize(), 12);
  EXPECT_TRUE(w.tagged->font().bold());
  EXPECT_FALSE(w.tagged->font().italic());
  w.form.show();
  testsupport::Screenshot(&w.form, QStringLiteral("formhelpers_font"));
}

TEST(FormFont, InactiveSettingChangesNothing) {
  SetFontSettings("False", "DejaVu Serif", "14", "True", "True");
  SampleWindow w;
  const QFont before = w.name->font();
  core_forms::ApplyFormFontDefaults(&w.form);
  // The inactive setting also stops a font that is passed in by name, not just the one from the
  // settings.
  core_forms::ApplyFormFont(&w.form, QStringLiteral("DejaVu Sans Mono"), 20, true, false);
  EXPECT_EQ(w.name->font(), before);
  // The Tag is ignored as well, or the size here would be 12.
  EXPECT_EQ(w.tagged->font().pointSize(), before.pointSize());
}

TEST(FormFont, DefaultsWhenTheSettingsAreEmptyAndAFontGivenByName) {
  SampleWindow w;
  core_forms::ApplyFormFontDefaults(&w.form);
  // family() gives back the family that was asked for, not the one found on the machine, so Tahoma
  // need not be installed.
  EXPECT_EQ(w.name->font().family(), QStringLiteral("Tahoma"));
  EXPECT_EQ(w.name->font().pointSize(), 8);
  // The preview of a font just chosen.
  core_forms::ApplyFormFont(&w.form, QStringLiteral("DejaVu Sans"), 9, true, false);
  EXPECT_EQ(w.name->font().family(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(w.name->font().pointSize(), 9);
  EXPECT_TRUE(w.name->font().bold());
  // The Tag outranks the font passed in too: 12 stays although 9 was asked for.
  EXPECT_EQ(w.tagged->font().pointSize(), 12);
}

TEST(FormFont, BadTagPartsAndControlsWithoutText) {
  SetFontSettings("True", "DejaVu Sans", "9", "False", "False");
  SampleWindow w;
  w.tagged->setProperty("Tag", QStringLiteral("Font;big;True"));  // size unreadable, no italic part
  w.name->setProperty("Tag", QStringLiteral("Fonts;14;True;True"));  // not a font Tag
  new QTimer(&w.form);                                               // no font at all: passed over
  core_forms::ApplyFormFontDefaults(&w.form);
  // Each Tag part stands on its own: the size "big" cannot be read and leaves the 9 of the
  // settings, while the True after it still makes the font bold.
  EXPECT_EQ(w.tagged->font().pointSize(), 9);
  EXPECT_TRUE(w.tagged->font().bold());
  // The first part has to be exactly Font, so "Fonts;14;True;True" changes neither size nor
  // weight.
  EXPECT_EQ(w.name->font().pointSize(), 9);
  EXPECT_FALSE(w.name->font().bold());
}

TEST(SelectAllText, SelectsOnlyTheVisibleCharacters) {
  SampleWindow w;
  w.form.show();
  // Blanks at the end are left out and blanks at the front are kept: "  padded  " has ten
  // characters, of which the first eight are selected. A text of blanks alone counts as empty.
  const struct {
    const char* text;
    QString selected;
  } kCases[] = {{"Pat Smith     ", QStringLiteral("Pat Smith")}, {"  padded  ", QStringLiteral("  padded")},
                {"     ", QString()}, {"", QString()}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    w.name->setText(QString::fromLatin1(c.text));
    core_forms::SelectAllText(w.name);
    // A line edit answers -1 for the start when nothing is selected; otherwise the selection has
    // to begin at the very first character.
    EXPECT_EQ(w.name->selectionStart(), c.selected.isEmpty() ? -1 : 0);
    EXPECT_EQ(w.name->selectedText(), c.selected);
  }
  auto* notes = new QPlainTextEdit(QStringLiteral("Rules here   "), &w.form);
  core_forms::SelectAllText(notes);
  EXPECT_EQ(notes->textCursor().selectedText(), QStringLiteral("Rules here"));
  // A hidden box is passed over without complaint.
  w.tagged->hide();
  core_forms::SelectAllText(w.tagged);
  // The text of the hidden box is still selected, all three letters of it.
  EXPECT_EQ(w.tagged->selectedText(), QStringLiteral("Big"));
}

TEST(SelectAllText, OnFocus) {
  SampleWindow w;
  core_forms::SelectAllTextOnFocus(w.name);
  w.form.show();
  w.form.activateWindow();
  // Focus is put on another box first, so that the later setFocus is a real change and raises a
  // focus event. The deselect that follows makes sure that a selection seen at the end came from
  // that event.
  w.tagged->setFocus();
  w.name->deselect();
  w.name->setFocus();
  // Activation and focus can arrive through the event loop, hence a wait of up to two seconds
  // instead of a direct check.
  EXPECT_TRUE(testsupport::WaitFor([&] { return w.name->selectedText() == QStringLiteral("Pat Smith"); }, 2000));
}

TEST(EnableControls, DisableGreysAndEnableRestores) {
  SampleWindow w;
  core_forms::DisableControl(w.name, true);
  EXPECT_FALSE(w.name->isEnabled());
  // The colour is read from the Disabled group, the one a disabled box is painted with; after
  // enabling, the Active group is read instead.
  EXPECT_EQ(w.name->palette().color(QPalette::Disabled, QPalette::Base),
            platform_forms::SystemColor(platform_forms::COLOR_INACTIVEBORDER));
  core_forms::EnableControl(w.name, true);
  EXPECT_TRUE(w.name->isEnabled());
  EXPECT_EQ(w.name->palette().color(QPalette::Active, QPalette::Base),
            platform_forms::SystemColor(platform_forms::COLOR_WINDOW));
  const QPalette before = w.tagged->palette();
  core_forms::DisableControl(w.tagged, false);
  EXPECT_FALSE(w.tagged->isEnabled());
  // With false as the second argument only the enabled state changes and the colours are left
  // alone.
  EXPECT_EQ(w.tagged->palette(), before);
}

TEST(CentreOverMain, CentresAndKeepsInsideTheRightAndBottomEdges) {
  const QRect screen = QApplication::primaryScreen()->geometry();
  QMainWindow main;
  main.setObjectName(QStringLiteral("frmMain"));
  // The wanted corner is the main window's corner plus half the difference in size. For the first
  // case x is 100 + (600 - 200) / 2 = 300 and y is 100 + (400 - 100) / 2 = 250. A window that
  // would pass the right or bottom edge is pulled back until it just fits, while on the left -500
  // + (400 - 600) / 2 = -600 stands as computed.
  const struct {
    const char* name;
    QRect main;
    QSize window;
    QPoint want;
  } kCases[] = {
      {"centred", QRect(100, 100, 600, 400), QSize(200, 100), QPoint(300, 250)},
      {"past the right edge", QRect(screen.right() - 300, 100, 400, 400), QSize(300, 100),
       QPoint(screen.width() - 300, 250)},
      {"past the bottom edge", QRect(100, screen.bottom() - 100, 400, 300), QSize(200, 300),
       QPoint(200, screen.height() - 300)},
      {"left edge not checked", QRect(-500, 100, 400, 400), QSize(600, 100), QPoint(-600, 250)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    main.setGeometry(c.main);
    QWidget window;
    window.setGeometry(QRect(QPoint(0, 0), c.window));
    core_forms::CentreOverMain(&window, &main);
    // Neither window is ever shown, so there is no title bar or border for pos() to take into
    // account.
    EXPECT_EQ(window.pos(), c.want);
    EXPECT_EQ(window.size(), c.window);
  }
}

TEST(FillComboFromList, SplitsAtCaretsAndSelects) {
  // Empty parts between carets are dropped, so "Alpha^^Beta Team^" gives two entries. Style 1 puts
  // an empty entry in front, which moves every index up by one and is what gets selected when
  // nothing matches. The match ignores case and outer blanks: "EAST" fits both " East " at 0 and
  // "east" at 2, and the later one is selected. An empty list leaves no selection, -1.
  const struct {
    const char* name;
    QString list;
    QString selected;
    int style;
    QStringList entries;
    int current;
  } kCases[] = {
      {"two names, style 0", QStringLiteral("Alpha^^Beta Team^"), QStringLiteral("beta team "), 0,
       {QStringLiteral("Alpha"), QStringLiteral("Beta Team")}, 1},
      {"two names, style 1", QStringLiteral("Alpha^^Beta Team^"), QStringLiteral("beta team "), 1,
       {QString(), QStringLiteral("Alpha"), QStringLiteral("Beta Team")}, 2},
      {"no match selects the first", QStringLiteral("Alpha^Beta"), QStringLiteral("Gamma"), 0,
       {QStringLiteral("Alpha"), QStringLiteral("Beta")}, 0},
      {"no match with style 1 selects the empty entry", QStringLiteral("Alpha^Beta"), QStringLiteral("Gamma"), 1,
       {QString(), QStringLiteral("Alpha"), QStringLiteral("Beta")}, 0},
      {"blanks kept, later match wins", QStringLiteral(" East ^West^east"), QStringLiteral("EAST"), 0,
       {QStringLiteral(" East "), QStringLiteral("West"), QStringLiteral("east")}, 2},
      {"empty list", QString(), QStringLiteral("x"), 0, {}, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    QComboBox combo;
    core_forms::FillComboFromList(2, c.list, &combo, c.selected, c.style);
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i) entries << combo.itemText(i);
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(combo.currentIndex(), c.current);
  }
}

TEST(HelpTopics, TheActiveWindowsTopic) {
  SampleWindow w;
  core_forms::SetWindowHelpTopic(&w.form, 131);
  // A second call replaces the topic; 135 and not 131 is read back.
  core_forms::SetWindowHelpTopic(&w.form, 135);  // a page change
  EXPECT_EQ(core_forms::WindowHelpTopic(&w.form), 135);
  core_forms::SetWindowHelpTopic(w.tagged, 36);
  // A control without a topic of its own answers 0 and does not take over the topic of its form.
  EXPECT_EQ(core_forms::WindowHelpTopic(w.name), 0);
  // findChildren searches the whole tree below the form, so the count covers all three calls:
  // neither the page change nor the topic on the inner box adds another shortcut there.
  EXPECT_EQ(w.form.findChildren<QShortcut*>().size(), 1);
}

}  // namespace
