// Drives a built program's windows from a script, as a person would: loaded into the program
// with LD_PRELOAD, it starts with the program's QApplication and works through the lines of
// the file named by BRACKORA_UI_SCRIPT, one step at a time, each waiting (up to ten seconds)
// until its control is there. What it saw goes to the file named by BRACKORA_UI_LOG, one
// line a step; a step that cannot be done ends the program with exit status 3 after
// logging "fail" and the visible windows.
//
// Steps, one a line ("name" is a control's objectName, found in any visible window):
//   wait NAME           a visible control of that name
//   shows NAME TEXT     the label, button or text box shows TEXT (a button's without "&"; blanks
//                       after the text, as a status panel pads it, left out)
//   text NAME VALUE     types VALUE into the text box (one line, or a box of lines)
//   click NAME          clicks the button (posted: a window it opens does not stop the script)
//   release NAME        a mouse button released over the control (the tiles of a main window)
//   mouse NAME BUTTON   the mouse button (left, right or middle) pressed and released over the
//                       control (posted: a window or menu it opens does not stop the script)
//   node NAME TEXT      clicks the item showing TEXT in the tree or list (posted), opening the
//                       branches above it first
//   title NAME          logs "title <window title>" of the window that holds the control
//   shot NAME FILE      saves a picture of the window that holds the control as FILE (PNG)
//   label NAME          logs "label NAME <text>" of the label, button or text box
//   picks               on a new pick page: in every shown game frame, the upper team in one
//                       frame and the lower in the next (the other where one is disabled);
//                       logs "pick <page title>|<frame>|<team>" for each
//   box BUTTON          a message box: logs "box <title>|<text>" and presses the button with
//                       that caption (without "&")
//   boxes BUTTON...     every message box that comes is logged and answered as "box" does, with
//                       the first of the buttons it has, until the program waits for input with
//                       no modal window up (settled, below)
//   key NAME KEY        presses the key (as QKeySequence names it: Escape, Return) in the control
//   cell NAME ROW COL   clicks the cell of the table (rows and columns from 0, as its model counts
//                       them), the table taking the focus first as a hand on the mouse gives it
//                       (posted)
//   type NAME TEXT      types the characters, each pressed and released, into the control or, where
//                       the focus is inside it (a table's cell editor), into the focused part (posted)
//   press NAME KEY      presses the key as "key" does, into the focused part as "type" does (posted)
//   cells NAME COL      logs "cells NAME a|b|..." of the table's column, row by row
//   close NAME          closes the window that holds the control (posted), as its close box does,
//                       once that window is the modal one up or the program is settled
//   filled NAME         the list or table shows rows (a file dialog's, once its folder is read:
//                       only then does it stop filling its name box by itself)
//   menu NAME           triggers the menu item of that name (posted), once the program is settled;
//                       a pop-up menu that shows the item closes, as a click on the item closes it
//   selected NAME       logs "selected NAME a|b|..." of the list's selected items, in list order
//   closed              the program ends (the last step: the driver waits for nothing else)
//   closes BUTTON...    every message box that comes is answered as "boxes" does, until the
//                       program ends (the last step)
//   touch FILE          makes the empty file (another program driven alongside waits for it)
//   until FILE          the file exists (made by a program driven alongside, or the test), up to a
//                       minute
//
// A moment when no window or no modal window is up says nothing on its own: between two boxes
// of one command, work goes on, and the loop of the box that was answered may still run a
// tick as it ends. A step that waits for the program to have nothing up so waits until it is
// settled: the tick comes from the program's outermost event loop, in a pass that would wait
// for events (not from a processEvents amid a command's work, nor from a box's ending loop),
// with no modal window up. Every other step waits for what it names to be there.
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace {

struct Driver {
  QStringList Steps;
  int Next = 0;
  int Waited = 0;  // ticks spent on the current step
  QString LastPage;
  int PickPages = 0;
  QFile Log;
  bool Watching = false;  // the event dispatcher's passes are followed
  bool MayBlock = false;  // the pass of the event loop under way would wait for events
  QPointer<QMessageBox> Answered;  // the box last answered: once is enough, while its loop ends
};

constexpr int kTickMs = 25;
constexpr int kMaxTicks = 10000 / kTickMs;
// Another program driven alongside may take longer to start on a busy machine.
constexpr int kMaxUntilTicks = 60000 / kTickMs;

Driver& driver() {
  static Driver d;
  return d;
}

void Write(const QString& line) {
  driver().Log.write(line.toUtf8() + '\n');
  driver().Log.flush();
}

QWidget* Find(const QString& name) {
  // A modal window first: the main window may hold a control of the same name beneath it.
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
    if (modal->objectName() == name) return modal;
    for (QWidget* child : modal->findChildren<QWidget*>(name)) {
      if (child->isVisibleTo(modal)) return child;
    }
  }
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (top->objectName() == name) return top;
    for (QWidget* child : top->findChildren<QWidget*>(name)) {
      if (child->isVisibleTo(top)) return child;
    }
  }
  return nullptr;
}

QString Plain(QString caption) { return caption.remove(QLatin1Char('&')); }

QString TextOf(QWidget* control) {
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return Plain(button->text());
  return {};
}

[[noreturn]] void Fail(const QString& step) {
  Write(QStringLiteral("fail ") + step);
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    QString text;
    if (auto* box = qobject_cast<QMessageBox*>(top)) text = box->text();
    Write(QStringLiteral("shown ") + top->metaObject()->className() + QLatin1Char(' ') + top->objectName() +
          QLatin1Char(' ') + top->windowTitle() + QLatin1Char(' ') + text);
  }
  std::_Exit(3);
}

// Chooses a team in every shown game frame of the pick page; false while the page is not
// yet a new one.
bool Picks() {
  auto* title = qobject_cast<QLabel*>(Find(QStringLiteral("RegionRound")));
  if (!title || title->text() == driver().LastPage) return false;
  QWidget* page = title->parentWidget();
  driver().LastPage = title->text();
  for (int frame = 1; frame <= 8; ++frame) {
    QWidget* box = page->findChild<QWidget*>(QStringLiteral("Game%1Frame").arg(frame));
    if (!box || !box->isVisibleTo(page->window())) continue;
    const int side = (frame + driver().PickPages) % 2 == 1 ? 1 : 2;
    auto* chosen = box->findChild<QRadioButton*>(QStringLiteral("Game%1Team%2").arg(frame).arg(side));
    if (!chosen || !chosen->isEnabled()) {
      chosen = box->findChild<QRadioButton*>(QStringLiteral("Game%1Team%2").arg(frame).arg(3 - side));
    }
    if (!chosen || !chosen->isEnabled()) Fail(QStringLiteral("picks: no team to choose in frame %1").arg(frame));
    chosen->setChecked(true);
    Write(QStringLiteral("pick ") + driver().LastPage + QLatin1Char('|') + QString::number(frame) + QLatin1Char('|') +
          chosen->text());
  }
  ++driver().PickPages;
  return true;
}

// The button going down (press) or up at the point of the widget.
void SendMouse(QWidget* widget, bool press, const QPointF& at, Qt::MouseButton button) {
  QMouseEvent event(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), button,
                    press ? button : Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// A press and a release of the button at the point of the widget, as a hand on the mouse makes them.
void MouseClick(QWidget* widget, const QPointF& at, Qt::MouseButton button) {
  SendMouse(widget, true, at, button);
  SendMouse(widget, false, at, button);
}

// The control, or the part of it that holds the focus (a table's open cell editor).
QWidget* Focused(QWidget* control) {
  QWidget* focus = QApplication::focusWidget();
  return focus && (focus == control || control->isAncestorOf(focus)) ? focus : control;
}

// The key pressed and released in the focused part of the control, as a keyboard sends it.
void SendKey(QWidget* control, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QPointer<QWidget> target = Focused(control);
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  // The press may have moved the focus (a cell editor opened) or closed the control.
  target = Focused(control);
  if (!target) return;
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

// Whether the program waits for input with nothing of a command under way: see the steps' notes.
bool Settled() {
  return driver().MayBlock && QThread::currentThread()->loopLevel() == 1 && !QApplication::activeModalWidget();
}

// Presses the first of the buttons that the message box up has; false when none is up but the
// one already answered.
bool AnswerBox(const QStringList& buttons) {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box || box == driver().Answered) return false;
  for (const QString& button : buttons) {
    for (QAbstractButton* b : box->buttons()) {
      if (Plain(b->text()) != button) continue;
      Write(QStringLiteral("box ") + box->windowTitle() + QLatin1Char('|') + box->text());
      driver().Answered = box;
      QTimer::singleShot(0, b, &QAbstractButton::click);
      return true;
    }
  }
  Fail(QStringLiteral("box ") + buttons.join(QLatin1Char(' ')) + QStringLiteral(": no such button in \"") + box->text() +
       QLatin1Char('"'));
}

// One try at the step; false to try again at the next tick.
bool Try(const QString& step) {
  const QString verb = step.section(QLatin1Char(' '), 0, 0);
  const QString name = step.section(QLatin1Char(' '), 1, 1);
  const QString value = step.section(QLatin1Char(' '), 2);
  if (verb == QLatin1String("picks")) return Picks();
  // The buttons of "boxes" and "closes", in the order they are tried.
  const QStringList buttons = step.section(QLatin1Char(' '), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (verb == QLatin1String("box")) return AnswerBox({step.section(QLatin1Char(' '), 1)});
  if (verb == QLatin1String("boxes")) {
    if (AnswerBox(buttons)) driver().Waited = 0;
    return Settled();
  }
  if (verb == QLatin1String("menu")) {
    if (QApplication::activeModalWidget()) return false;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible()) continue;
      for (QAction* action : top->findChildren<QAction*>(name)) {
        if (!action->isVisible() || !action->isEnabled()) continue;
        // A pop-up menu's own loop runs while it shows; anywhere else, the program is settled.
        auto* popup = qobject_cast<QMenu*>(action->parent());
        if (popup && popup->isVisible()) {
          popup->hide();
        } else if (!Settled()) {
          return false;
        }
        QTimer::singleShot(0, action, &QAction::trigger);
        return true;
      }
    }
    return false;
  }
  if (verb == QLatin1String("touch")) {
    QFile file(step.section(QLatin1Char(' '), 1));
    if (!file.open(QIODevice::WriteOnly)) Fail(step + QStringLiteral(": cannot be made"));
    return true;
  }
  if (verb == QLatin1String("until")) return QFile::exists(step.section(QLatin1Char(' '), 1));
  if (verb == QLatin1String("closed") || verb == QLatin1String("closes")) {
    // Never done: the program's end ends the script. A box answered is a sign of life.
    if (verb == QLatin1String("closes") && AnswerBox(buttons)) driver().Waited = 0;
    return false;
  }
  QWidget* control = Find(name);
  if (!control || !control->isEnabled()) return false;
  if (QApplication::activeModalWidget() && control->window() != QApplication::activeModalWidget()) return false;
  if (verb == QLatin1String("wait")) return true;
  if (verb == QLatin1String("filled")) {
    auto* view = qobject_cast<QAbstractItemView*>(control);
    if (!view) Fail(step + QStringLiteral(": not a list"));
    return view->model() && view->model()->rowCount(view->rootIndex()) > 0;
  }
  if (verb == QLatin1String("shows")) {
    QString shown = TextOf(control);
    while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
    return shown == value;
  }
  if (verb == QLatin1String("text")) {
    if (auto* lines = qobject_cast<QPlainTextEdit*>(control)) {
      lines->setPlainText(value);
      return true;
    }
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (!edit) Fail(step + QStringLiteral(": not a text box"));
    edit->setText(value);
    return true;
  }
  if (verb == QLatin1String("click")) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!button) Fail(step + QStringLiteral(": not a button"));
    QTimer::singleShot(0, button, &QAbstractButton::click);
    return true;
  }
  if (verb == QLatin1String("key")) {
    const QKeySequence key(value);
    if (key.isEmpty()) Fail(step + QStringLiteral(": no such key"));
    QTimer::singleShot(0, control, [control, key] {
      QKeyEvent press(QEvent::KeyPress, key[0].key(), key[0].keyboardModifiers());
      QApplication::sendEvent(control, &press);
    });
    return true;
  }
  // Keys and clicks reach the active window, the focus within it: one left inactive (offscreen,
  // nothing activates a window again once a message box over it has gone) is first made
  // active, as a window manager makes it.
  if ((verb == QLatin1String("press") || verb == QLatin1String("type") || verb == QLatin1String("cell")) &&
      !control->window()->isActiveWindow()) {
    control->window()->activateWindow();
    return false;
  }
  if (verb == QLatin1String("press")) {
    const QKeySequence key(value);
    if (key.isEmpty()) Fail(step + QStringLiteral(": no such key"));
    QPointer<QWidget> guarded = control;
    QTimer::singleShot(0, control, [guarded, key] {
      if (guarded) SendKey(guarded, key[0].key(), key[0].keyboardModifiers(), QString());
    });
    return true;
  }
  if (verb == QLatin1String("type")) {
    QPointer<QWidget> guarded = control;
    QTimer::singleShot(0, control, [guarded, value] {
      for (const QChar c : value) {
        if (!guarded) return;
        // Qt's key codes of the printable ASCII characters are their upper-case codes.
        SendKey(guarded, c.toUpper().unicode(), Qt::NoModifier, QString(c));
      }
    });
    return true;
  }
  if (verb == QLatin1String("cell") || verb == QLatin1String("cells")) {
    auto* view = qobject_cast<QAbstractItemView*>(control);
    if (!view || !view->model()) Fail(step + QStringLiteral(": not a table"));
    const QStringList numbers = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool rowOk = false, colOk = false;
    const int row = verb == QLatin1String("cell") && numbers.size() == 2 ? numbers[0].toInt(&rowOk) : 0;
    const int col = numbers.value(numbers.size() - 1).toInt(&colOk);
    if (!colOk || (verb == QLatin1String("cell") && !rowOk)) Fail(step + QStringLiteral(": no row and column"));
    if (verb == QLatin1String("cells")) {
      QStringList texts;
      for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
        texts << view->model()->index(r, col, view->rootIndex()).data().toString();
      }
      Write(QStringLiteral("cells ") + name + QLatin1Char(' ') + texts.join(QLatin1Char('|')));
      return true;
    }
    const QModelIndex index = view->model()->index(row, col, view->rootIndex());
    if (!index.isValid()) Fail(step + QStringLiteral(": no such cell"));
    view->scrollTo(index);
    const QPointF at = view->visualRect(index).center();
    QPointer<QAbstractItemView> guarded = view;
    QTimer::singleShot(0, view, [guarded, at] {
      if (!guarded) return;
      // The widget that takes a click's focus, as the platform finds it.
      for (QWidget* w = guarded->viewport(); w; w = w->parentWidget()) {
        if (w->focusPolicy() & Qt::ClickFocus) {
          w->setFocus(Qt::MouseFocusReason);
          break;
        }
      }
      if (guarded) MouseClick(guarded->viewport(), at, Qt::LeftButton);
    });
    return true;
  }
  if (verb == QLatin1String("close")) {
    if (control->window() != QApplication::activeModalWidget() && !Settled()) return false;
    QTimer::singleShot(0, control->window(), &QWidget::close);
    return true;
  }
  if (verb == QLatin1String("release")) {
    QTimer::singleShot(0, control, [control] { SendMouse(control, false, QPointF(4, 4), Qt::LeftButton); });
    return true;
  }
  if (verb == QLatin1String("mouse")) {
    static const QMap<QString, Qt::MouseButton> kButtons = {
        {QStringLiteral("left"), Qt::LeftButton}, {QStringLiteral("right"), Qt::RightButton},
        {QStringLiteral("middle"), Qt::MiddleButton}};
    if (!kButtons.contains(value)) Fail(step + QStringLiteral(": no such mouse button"));
    const Qt::MouseButton button = kButtons.value(value);
    QTimer::singleShot(0, control, [control, button] { MouseClick(control, QPointF(4, 4), button); });
    return true;
  }
  if (verb == QLatin1String("node")) {
    auto* view = qobject_cast<QAbstractItemView*>(control);
    if (!view) Fail(step + QStringLiteral(": not a tree or list"));
    if (!view->model()) return false;
    const QModelIndex first = view->model()->index(0, 0, view->rootIndex());
    const QModelIndexList found =
        view->model()->match(first, Qt::DisplayRole, value, 1, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty()) return false;
    view->scrollTo(found.front());
    const QPointF at = view->visualRect(found.front()).center();
    QWidget* viewport = view->viewport();
    QTimer::singleShot(0, viewport, [viewport, at] { MouseClick(viewport, at, Qt::LeftButton); });
    return true;
  }
  if (verb == QLatin1String("shot")) {
    if (!control->window()->grab().save(value, "PNG")) Fail(step + QStringLiteral(": the picture was not saved"));
    return true;
  }
  if (verb == QLatin1String("title")) {
    Write(QStringLiteral("title ") + control->window()->windowTitle());
    return true;
  }
  if (verb == QLatin1String("selected")) {
    auto* list = qobject_cast<QListWidget*>(control);
    if (!list) Fail(step + QStringLiteral(": not a list"));
    QStringList chosen;
    for (int i = 0; i < list->count(); ++i) {
      if (list->item(i)->isSelected()) chosen << list->item(i)->text();
    }
    Write(QStringLiteral("selected ") + name + QLatin1Char(' ') + chosen.join(QLatin1Char('|')));
    return true;
  }
  if (verb == QLatin1String("label")) {
    Write(QStringLiteral("label ") + name + QLatin1Char(' ') + TextOf(control));
    return true;
  }
  Fail(step + QStringLiteral(": no such step"));
}

// Follows whether each pass of the event loop may wait for events: a pass that may emits
// aboutToBlock before it dispatches what is due; a processEvents amid work emits awake only.
void WatchPasses() {
  Driver& d = driver();
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (d.Watching || !dispatcher) return;
  d.Watching = true;
  QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] { driver().MayBlock = true; });
  QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, [] { driver().MayBlock = false; });
}

void Tick() {
  Driver& d = driver();
  WatchPasses();
  if (d.Next >= d.Steps.size()) return;
  const QString step = d.Steps[d.Next];
  if (Try(step)) {
    ++d.Next;
    d.Waited = 0;
  } else if (++d.Waited > (step.startsWith(QLatin1String("until ")) ? kMaxUntilTicks : kMaxTicks)) {
    Fail(step);
  }
}

void Start() {
  const QByteArray script = qgetenv("BRACKORA_UI_SCRIPT");
  if (script.isEmpty()) return;
  Driver& d = driver();
  QFile file(QString::fromLocal8Bit(script));
  if (file.open(QIODevice::ReadOnly)) {
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
      if (!line.trimmed().isEmpty()) d.Steps << line.trimmed();
    }
  }
  d.Log.setFileName(QString::fromLocal8Bit(qgetenv("BRACKORA_UI_LOG")));
  if (!d.Log.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::_Exit(4);
  // The timer lives as long as the application and runs in every modal loop too.
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(timer, &QTimer::timeout, &Tick);
  timer->start(kTickMs);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
