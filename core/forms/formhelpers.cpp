/*
 * Gives the windows their common behaviour: fonts from the settings, text selection, length
 * limits, enabling, placement, help topics, combo filling and standard buttons. Per-control
 * choices travel as dynamic properties (Tag, AutoSize, HelpContextID), which have to be set before
 * the helper that reads them runs. Behaviour that reacts to events sits in small event filters
 * owned by the widget they watch, so they go away with it. Most helpers accept a null widget and
 * then do nothing.
 */
#include "core/forms/formhelpers.h"

#include <algorithm>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QShortcut>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

#include "core/feedback.h"
#include "core/help.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/forms/colors.h"

namespace core_forms {
namespace {

const char kTagProperty[] = "Tag";
const char kAutoSizeProperty[] = "AutoSize";
const char kHelpTopicProperty[] = "HelpContextID";

// A truth value of the settings: "True" or "False"; anything else is the default.
bool SettingTruth(const QString& name, bool byDefault) {
  // The numbers -1 and 0 count as True and False too; a missing, empty or other text gives the
  // default.
  const QString text = core::AppSettings().Value(name).trimmed();
  if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || text == QLatin1String("-1")) return true;
  if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0")) return false;
  return byDefault;
}

// Returns whether the text could be read; value is written only then. "True" and "2" give true,
// "0" gives false, and "yes" or an empty text returns false with value untouched.
bool ParseTruth(const QString& text, bool* value) {
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return *value = true, true;
  if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return *value = false, true;
  bool ok = false;
  const int number = t.toInt(&ok);
  if (ok) *value = number != 0;
  return ok;
}

// The Tag's "Font;size;bold;italic": each part that reads well is taken; one that does
// not leaves that property of the font as it was.
void ApplyTagFont(const QString& tag, QFont& font) {
  // The prefix is case-sensitive, and a control without a Tag ends here with the base font.
  // "Font;12;;True" sets 12 points and italic, and leaves bold as it was because the empty part
  // does not read as a truth value.
  if (tag.left(5).trimmed() != QLatin1String("Font;")) return;
  const QStringList parts = tag.split(QLatin1Char(';'));
  bool ok = false;
  if (parts.size() > 1) {
    const int size = parts[1].trimmed().toInt(&ok);
    if (ok && size > 0) font.setPointSize(size);
  }
  bool flag = false;
  if (parts.size() > 2 && ParseTruth(parts[2], &flag)) font.setBold(flag);
  if (parts.size() > 3 && ParseTruth(parts[3], &flag)) font.setItalic(flag);
}

// The font with every property its own, none inherited.
QFont Pinned(const QFont& font) {
  // A font remembers which properties were set explicitly, and a widget takes the others from its
  // parent. Setting each to the value it already has marks it as the font's own.
  QFont pinned = font;
  pinned.setFamilies(font.families().isEmpty() ? QStringList{font.family()} : font.families());
  // A font is sized either in points or in pixels; the point size is -1 when pixels were used, so
  // the pixel size is kept instead.
  if (font.pointSizeF() > 0) {
    pinned.setPointSizeF(font.pointSizeF());
  } else {
    pinned.setPixelSize(font.pixelSize());
  }
  pinned.setWeight(font.weight());
  pinned.setItalic(font.italic());
  pinned.setUnderline(font.underline());
  pinned.setStrikeOut(font.strikeOut());
  return pinned;
}

// Selects the box's text when it gets the focus. It only watches: the event goes on to the box in
// every case.
class SelectOnFocus : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      // After the click that gave the focus has placed the cursor.
      QPointer<QWidget> box = qobject_cast<QWidget*>(watched);
      // Runs on the next turn of the event loop. By then the box may be gone or the focus
      // elsewhere, hence the guarded pointer and the second check; without that check
      // SelectAllText would pull the focus back.
      QTimer::singleShot(0, this, [box] {
        if (box && box->hasFocus()) SelectAllText(box);
      });
    }
    return false;
  }
};

// Swallows a printable key with a beep once the box holds width_ characters.
class RefuseWhenFull : public QObject {
 public:
  RefuseWhenFull(QLineEdit* box, int width) : QObject(box), width_(width) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString typed = key->text();
    // Backspace, the arrows, Delete and control codes carry no printable text and must pass, or a
    // full box could not be edited any more.
    if (key->key() == Qt::Key_Backspace || typed.isEmpty() || !typed.at(0).isPrint()) return false;
    if (static_cast<QLineEdit*>(watched)->text().size() < width_) return false;
    core::feedbackUi().Beep();
    return true;
  }

 private:
  int width_;
};

// The topic of the focused control, else of its nearest parent that has one.
int ActiveWindowTopic() {
  // The walk goes from the focused control up through its parents, past a dialog to its owner, and
  // the first topic above 0 wins. Without a focused control it starts at the active window; 0
  // means that none was found.
  QWidget* widget = QApplication::focusWidget();
  if (!widget) widget = QApplication::activeWindow();
  for (; widget; widget = widget->parentWidget()) {
    const int topic = WindowHelpTopic(widget);
    if (topic > 0) return topic;
  }
  return 0;
}

}  // namespace

// The empty name makes ApplyFormFont take everything from the settings; the other arguments have
// no effect then.
void ApplyFormFontDefaults(QWidget* form) { ApplyFormFont(form, QString(), 8, false, false); }

// With a name the font comes from the arguments, without one from the settings, falling back to
// Tahoma at 8 points. The controls below the form are changed, not the form's own font. Nothing
// happens when the setting "App Font Active" is off.
void ApplyFormFont(QWidget* form, const QString& name, int size, bool bold, bool italic) {
  if (!form || !SettingTruth(QStringLiteral("App Font Active"), true)) return;
  QFont base;
  if (!name.isEmpty()) {
    base.setFamily(name);
    if (size > 0) base.setPointSize(size);
    base.setBold(bold);
    base.setItalic(italic);
  } else {
    const core::Settings& s = core::AppSettings();
    const QString family = s.Value(QStringLiteral("App Font Name")).trimmed();
    base.setFamily(family.isEmpty() ? QStringLiteral("Tahoma") : family);
    bool ok = false;
    const int points = s.Value(QStringLiteral("App Font Size")).trimmed().toInt(&ok);
    base.setPointSize(ok && points > 0 ? points : 8);
    base.setBold(SettingTruth(QStringLiteral("App Font Bold"), false));
    base.setItalic(SettingTruth(QStringLiteral("App Font Italic"), false));
  }
  const QList<QWidget*> controls = form->findChildren<QWidget*>();
  // Fixed-pitch fields keep their font, and so do the parts they are made of. Their
  // fonts are pinned first, so that nothing they would inherit from a changed parent
  // (bold, italic) reaches them.
  QSet<QWidget*> fixedPitch;
  // A pass of its own: all fixed-pitch controls must be found and pinned before the first font
  // changes, as a change to a parent could alter what a child reports as its family.
  for (QWidget* control : controls) {
    if (!control->font().family().contains(QLatin1String("courier"), Qt::CaseInsensitive)) continue;
    fixedPitch.insert(control);
    control->setFont(Pinned(control->font()));
  }
  for (QWidget* control : controls) {
    if (fixedPitch.contains(control)) continue;
    QFont font = base;
    // The control's own Tag goes over the base font, so it wins over the settings and the
    // arguments.
    ApplyTagFont(control->property(kTagProperty).toString(), font);
    control->setFont(font);
    // The new font changes the space the text needs, so the size is worked out after the font is
    // set.
    if (control->property(kAutoSizeProperty).toBool()) control->adjustSize();
    control->updateGeometry();
    control->update();
  }
}

// Selects from the start to the last character that is not trailing space: "abc  " gets three
// characters selected. Then it gives the box the focus if it can take it.
void SelectAllText(QWidget* box) {
  if (!box) return;
  if (auto* edit = qobject_cast<QLineEdit*>(box)) {
    edit->setSelection(0, static_cast<int>(core::TrimRight(edit->text()).size()));
  } else if (auto* combo = qobject_cast<QComboBox*>(box)) {
    // A combo box that is not editable has no line edit and so nothing to select.
    if (QLineEdit* line = combo->lineEdit()) line->setSelection(0, static_cast<int>(core::TrimRight(line->text()).size()));
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
    QTextCursor cursor = plain->textCursor();
    // Sets anchor and cursor to 0; the next call moves the cursor alone, which makes the
    // selection.
    cursor.setPosition(0);
    cursor.setPosition(static_cast<int>(core::TrimRight(plain->toPlainText()).size()), QTextCursor::KeepAnchor);
    plain->setTextCursor(cursor);
  } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
    QTextCursor cursor = rich->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(static_cast<int>(core::TrimRight(rich->toPlainText()).size()), QTextCursor::KeepAnchor);
    rich->setTextCursor(cursor);
  } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) {
    spin->selectAll();
  }
  // A hidden or disabled box cannot take the focus; that is no error here.
  if (box->isVisible() && box->isEnabled()) box->setFocus(Qt::OtherFocusReason);
}

void SelectAllTextOnFocus(QWidget* box) {
  if (!box) return;
  box->installEventFilter(new SelectOnFocus(box));
}

// The two measures complement each other: the maximum length also cuts pasted text, while the
// filter adds the beep for a typed key.
void RefuseTypingWhenFull(QLineEdit* box, int width) {
  box->setMaxLength(width);
  box->installEventFilter(new RefuseWhenFull(box, width));
}

// Cuts the text so that it fits width when each line break counts as two characters. What stands
// just before the cursor goes first, since that is where text was last entered; only if that is
// not enough is the end cut too. With width 5 and "ab\ncd", the count is 6: with the cursor at the
// end, "d" goes and "ab\nc" remains.
void LimitStoredLength(QPlainTextEdit* box, int width) {
  QString text = box->toPlainText();
  // Reads text by reference, so it stays right while the text shrinks. A removed line break can
  // take the count one below the limit.
  const auto weight = [&text](qsizetype i) { return text[i] == QLatin1Char('\n') ? 2 : 1; };
  qsizetype over = text.size() + text.count(QLatin1Char('\n')) - width;
  if (over <= 0) return;
  qsizetype position = box->textCursor().position();
  qsizetype start = position;
  while (over > 0 && start > 0) over -= weight(--start);
  text.remove(start, position - start);
  position = start;
  // Reached with something left to cut only when everything before the cursor is gone, so position
  // is 0 here.
  while (over > 0 && !text.isEmpty()) {
    over -= weight(text.size() - 1);
    text.chop(1);
  }
  // Replacing the text would signal a change, and a handler that calls this function would be
  // entered again.
  const QSignalBlocker quiet(box);
  box->setPlainText(text);
  // setPlainText puts the cursor at the start, so it is set back to where the cut left it.
  QTextCursor cursor = box->textCursor();
  cursor.setPosition(static_cast<int>(std::min(position, text.size())));
  box->setTextCursor(cursor);
}

void DisableControl(QWidget* control, bool grey) {
  if (!control) return;
  control->setEnabled(false);
  if (grey) platform_forms::SetBackColor(control, platform_forms::SystemColor(platform_forms::COLOR_INACTIVEBORDER));
}

// Restores the standard window colour, not the colour the control had before; a control with a
// colour of its own should be called with restore false.
void EnableControl(QWidget* control, bool restore) {
  if (!control) return;
  control->setEnabled(true);
  if (restore) platform_forms::SetBackColor(control, platform_forms::SystemColor(platform_forms::COLOR_WINDOW));
}

// Without a given main window, the top-level widget named frmMain is used; if there is none, the
// window stays where it is. The window should have its final size before the call, as its frame
// size is used.
void CentreOverMain(QWidget* window, QWidget* mainWindow) {
  if (!window) return;
  if (!mainWindow) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == QLatin1String("frmMain")) mainWindow = top;
    }
  }
  if (!mainWindow) return;
  const QRect main = mainWindow->frameGeometry();
  const QSize size = window->frameGeometry().size();
  QScreen* screen = mainWindow->screen() ? mainWindow->screen() : QApplication::primaryScreen();
  // Without a screen the area is made so large that the edge checks below do not take effect.
  const QRect area = screen ? screen->geometry() : QRect(0, 0, 1 << 20, 1 << 20);
  const int screenRight = area.x() + area.width();
  const int screenBottom = area.y() + area.height();
  int left = main.x() + (main.width() - size.width()) / 2;
  // Keeps the right edge on the screen. With the main window at x 1500 and 400 wide, a window 600
  // wide would start at 1400 and end at 2000; on a screen 1920 wide it moves to 1320.
  if (left + size.width() > screenRight) left = screenRight - size.width();
  int top = main.y() + (main.height() - size.height()) / 2;
  if (top + size.height() > screenBottom) top = screenBottom - size.height();
  window->move(left, top);
}

void SetWindowHelpTopic(QWidget* widget, int topic) {
  if (!widget) return;
  // The initialiser of a static runs once, so the core gets the topic lookup with the first topic
  // set and not again.
  static const bool installed = [] {
    core::SetActiveWindowHelpTopic(&ActiveWindowTopic);
    return true;
  }();
  (void)installed;
  // Has to be read before the property is written. It keeps later calls from adding a second F1
  // shortcut, which would make the key ambiguous; they only change the topic.
  const bool first = !widget->property(kHelpTopicProperty).isValid();
  widget->setProperty(kHelpTopicProperty, topic);
  if (first && widget->isWindow()) {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), widget);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, widget, [] { core::ShowHelp(QStringLiteral("Context")); });
  }
}

// A widget without the property gives 0 as well, which ActiveWindowTopic takes as "look further
// up".
int WindowHelpTopic(const QWidget* widget) {
  return widget ? widget->property(kHelpTopicProperty).toInt() : 0;
}

// Adds the pieces between "^" signs to what the combo already holds; style 1 puts an empty entry
// before them. Blank pieces are skipped, and the selection ignores case and outer spaces. For
// "A^^B ^C" with "b" selected and style 1, an empty combo gets "", "A", "B " and "C", and index 2
// is chosen.
void FillComboFromList(int fieldNumber, const QString& list, QComboBox* combo, const QString& selected, int style) {
  if (!combo) return;
  if (style == 1) combo->addItem(QString());
  const QString wanted = selected.trimmed();
  int chosen = -1;
  for (const QString& piece : list.split(QLatin1Char('^'))) {
    if (piece.trimmed().isEmpty()) continue;
    combo->addItem(piece);
    // There is no early exit, so of several equal pieces the last one is selected.
    if (piece.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) chosen = combo->count() - 1;
  }
  // Nothing matched: the first entry is taken, which is the empty one if style 1 filled an empty
  // combo.
  if (chosen < 0 && combo->count() > 0) chosen = 0;
  if (chosen >= 0) combo->setCurrentIndex(chosen);
}

// The buttons belong to the dialog, but the caller has to put Row into the dialog's layout and
// connect the clicks; neither is done here.
DialogButtons AddDialogButtons(QDialog* dialog) {
  DialogButtons buttons{};
  buttons.Ok = new QPushButton(QStringLiteral("&Ok"), dialog);
  buttons.Ok->setObjectName(QStringLiteral("BUT_Ok"));
  buttons.Ok->setDefault(true);
  buttons.Cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
  buttons.Cancel->setObjectName(QStringLiteral("BUT_Cancel"));
  buttons.Help = new QPushButton(QStringLiteral("&Help"), dialog);
  buttons.Help->setObjectName(QStringLiteral("BUT_Help"));
  buttons.Row = new QHBoxLayout;
  buttons.Row->addStretch();
  buttons.Row->addWidget(buttons.Ok);
  buttons.Row->addWidget(buttons.Cancel);
  buttons.Row->addWidget(buttons.Help);
  return buttons;
}

namespace {

// Sees the Escape key that reaches the window (no control of it took the key) and presses
// the button instead of letting the window close.
class EscapeCancels : public QObject {
 public:
  EscapeCancels(QWidget* window, QAbstractButton* cancel) : QObject(window), cancel_(cancel) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
    // The click goes through the button's own handler, so Escape and Cancel do the same. The key
    // is swallowed even when the button is gone, hidden or disabled, so the window then stays
    // open.
    if (cancel_ && cancel_->isEnabled() && cancel_->isVisibleTo(static_cast<QWidget*>(watched))) cancel_->click();
    return true;
  }

 private:
  // Turns null when the button is deleted before the window.
  QPointer<QAbstractButton> cancel_;
};

}  // namespace

void CancelOnEscape(QWidget* window, QAbstractButton* cancel) {
  window->installEventFilter(new EscapeCancels(window, cancel));
}

QPushButton* NamedButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // In a dialog, push buttons are auto-default from the start; switching it off keeps Enter from
  // pressing this one just because it has the focus.
  b->setAutoDefault(false);
  return b;
}

}  // namespace core_forms
