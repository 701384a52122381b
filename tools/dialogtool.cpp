/*
 * Opens one of a fixed set of windows offscreen over a pool file, works its controls as the
 * command line says and prints the values the window left behind. The options become a list of
 * steps and a queue of yes/no answers. The pool is read and the report state set before the window
 * is built, since both are shared state. The steps run from a timer inside the window's own event
 * loop, and questions raised on the way are answered from the queue. When the window has closed,
 * the values are printed and the pool is saved if asked.
 */
#include "tools/dialogtool.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "core/feedback.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/fonts.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "print/forms/Export.h"
#include "print/forms/PrintIt.h"
#include "print/forms/PrtPicks.h"
#include "print/reportselection.h"
#include "reports/state.h"
#include "tools/toolstreams.h"
#include "ui/main/fontcheck.h"
#include "ui/reportsettings/forms/frmFileNames.h"
#include "ui/reportsettings/forms/frmPage.h"
#include "ui/reportsettings/forms/frmReportOptions.h"
#include "ui/reportsettings/forms/frmReportSetup.h"
#include "ui/reportsettings/forms/frmTheme.h"

namespace pooltool {

const char* const kDialogArguments =
    "WINDOW FILE [--report CODE [--kind K]] [--page N] [--tab NAME] [--type CONTROL=TEXT]... [--press CONTROL]... "
    "[--answer yes|no]... "
    "[--shot OUT.png] [--save]";

namespace {

// Report Setup as the menu opens it, or with a report as Report Selection's Options does
// (its title handed over as saved).
std::unique_ptr<QDialog> MakeReportSetup() {
  // RunDialog stores the report code and kind in this state before it makes the window, so the
  // lookup depends on that order. With no code, or one the lookup does not find, entry is null and
  // the window opens as from the menu.
  reports::State& r = reports::state();
  const print::ReportSelectionEntry* entry = r.ReportCode.isEmpty() ? nullptr
                                             : print::FindReportSelection(r.ReportCode, r.StandingsKind());
  QString title;
  if (entry) {
    r.ReportSetupCaller = QStringLiteral("R");
    r.ReportSetupIndex = entry->SetupIndex;
    title = pool::state().Report.Text(entry->TitleMember()).trimmed();
  } else {
    r.ReportSetupCaller = QStringLiteral("A");
  }
  return std::unique_ptr<QDialog>(new reportsettings_forms::frmReportSetup(nullptr, title));
}

// The windows the command opens, by their names.
const struct {
  const char* Name;
  // A function rather than a ready window: RunDialog calls it only once the pool is open and the
  // report state is set.
  std::unique_ptr<QDialog> (*Make)();
} kWindows[] = {
    {"PrintIt", [] { return std::unique_ptr<QDialog>(new print_forms::PrintIt); }},
    {"PrtPicks", [] { return std::unique_ptr<QDialog>(new print_forms::PrtPicks); }},
    {"Export", [] { return std::unique_ptr<QDialog>(new print_forms::Export); }},
    {"frmReportSetup", [] { return MakeReportSetup(); }},
    {"frmTheme", [] { return std::unique_ptr<QDialog>(new reportsettings_forms::frmTheme); }},
    {"frmPage", [] { return std::unique_ptr<QDialog>(new reportsettings_forms::frmPage); }},
    {"frmFileNames", [] { return std::unique_ptr<QDialog>(new reportsettings_forms::frmFileNames); }},
    {"frmReportOptions", [] { return std::unique_ptr<QDialog>(new reportsettings_forms::frmReportOptions); }},
};

int DialogUsageError(const QString& why) {
  Err() << "pooltool: " << why << "\nusage: pooltool dialog " << kDialogArguments << "\n";
  return 2;
}

// Finds a control by its exact object name, the window itself included, and otherwise the first
// visible element of a button array: "BUT_Ok" matches "BUT_Ok(3)" but not "BUT_OkAll". Returns
// null with the reason in error when there is none or it is disabled; error is left alone on
// success.
QWidget* Find(QWidget* window, const QString& control, QString* error) {
  QWidget* found = window->objectName() == control ? window : window->findChild<QWidget*>(control);
  // A button array ("BUT_Ok(3)") is named by its element on the page shown.
  for (QWidget* element : window->findChildren<QWidget*>()) {
    if (found) break;
    if (element->objectName().startsWith(control + QLatin1Char('(')) && element->isVisible()) found = element;
  }
  if (!found) {
    *error = QStringLiteral("no such control ") + control;
    return nullptr;
  }
  // click() on a disabled button does nothing, so without this test such a step would count as
  // done.
  if (!found->isEnabled()) {
    *error = control + QStringLiteral(" is disabled");
    return nullptr;
  }
  return found;
}

// Sends a press and a release straight to target. sendEvent returns only when the event has been
// handled, so what one key sets off has happened before the next is sent. An ordinary character
// goes with key code 0, because text boxes insert the event's text; Enter goes as Key_Return with
// no text.
void SendKey(QWidget* target, QChar c) {
  const bool enter = c == QLatin1Char('\n');
  QKeyEvent press(QEvent::KeyPress, enter ? Qt::Key_Return : 0, Qt::NoModifier, enter ? QString() : QString(c));
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, enter ? Qt::Key_Return : 0, Qt::NoModifier, enter ? QString() : QString(c));
  QCoreApplication::sendEvent(target, &release);
}

// The text as typed, with "\n" the Enter key.
QString Keys(const QString& text) {
  QString keys = text;
  return keys.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

// Replaces the whole content of a line or plain text box, one key at a time, so that the box's own
// key handling and change signals run as they do for a user.
void TypeKeys(QWidget* box, const QString& text) {
  box->setFocus();
  if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->selectAll();
  // Replacing the selection with nothing first, so an empty text clears the box.
  QKeyEvent erase(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &erase);
  for (const QChar c : Keys(text)) SendKey(box, c);
}

// Values printed so that blanks and control characters can be seen.
QString ShownValue(const QString& value) {
  QString shown;
  for (const QChar c : value) {
    if (c == QLatin1Char('\t')) shown += QStringLiteral("\\t");
    else if (c == QLatin1Char('\r')) shown += QStringLiteral("\\r");
    else if (c == QLatin1Char('\n')) shown += QStringLiteral("\\n");
    else shown += c;
  }
  return shown;
}

// Messages and questions to standard error; questions answered from the queue, then with
// their automatic answers.
class QueueFeedback : public core::WindowlessFeedbackUi {
 public:
  explicit QueueFeedback(std::deque<int> answers) : answers_(std::move(answers)) {}
  int MessageBox(const QString& prompt, int buttons, const QString& title) override {
    Err() << title << ": " << prompt << "\n";
    Err().flush();
    // The low three bits hold the button set and the higher ones other flags: 36 is compared as 4.
    // A plain OK message returns at once and takes no answer from the queue, so answers need to be
    // given for real questions only.
    const int set = buttons & 7;
    if (set == core::MB_OK) return core::IDOK;
    int answer = 0;
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
      // The queue holds only yes and no, which an OK/Cancel box does not know: yes becomes OK and
      // no becomes Cancel.
      if (set == core::MB_OKCANCEL) answer = answer == core::IDYES ? core::IDOK : core::IDCANCEL;
    } else {
      answer = core::state().QuestionAutomaticAnswer;
      // An automatic answer of 0 counts as none set. The refusing answer is taken then: No where
      // the box has that button, otherwise Cancel.
      if (answer == 0) answer = set == core::MB_YESNO || set == core::MB_YESNOCANCEL ? core::IDNO : core::IDCANCEL;
    }
    Err() << "  -> " << core::MessageResultName(answer) << "\n";
    return answer;
  }
  void ShowWarningWindow() override {
    Err() << core::WarningMessageText(core::state().WarningKey.trimmed()) << "\n";
  }
  void Beep() override { Err() << "beep\n"; }

 private:
  std::deque<int> answers_;
};

// One action on the window. RunDialog looks at Tab first, then for a Page above 0, then at Press;
// with none of them set the step types Text into Control. In tab and page steps Control serves
// only the message about a window that closed too early.
struct Step {
  bool Press = false;
  int Page = 0;  // --page: the Report Setup list item to click
  QString Control;
  QString Text;
  QString Tab;  // --tab: the Report Options tab to click
};

struct DialogOptions {
  QString Window;
  QString Path;
  QString Code;
  QString Kind;
  std::vector<Step> Steps;
  std::deque<int> Answers;
  QString Shot;
  bool Save = false;
};

// Fills o and returns nullopt, or returns why the arguments are wrong. Steps and answers go into
// separate lists, each in the order given, so it makes no difference where an --answer stands
// among the steps.
std::optional<QString> ParseDialogOptions(const QStringList& args, DialogOptions& o) {
  QStringList positional;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--save")) {
      o.Save = true;
      continue;
    }
    if (!a.startsWith(QLatin1String("--"))) {
      positional << a;
      continue;
    }
    // Every option but --save takes the next argument as its value, even one that starts with
    // "--".
    if (i + 1 >= args.size()) return a + QStringLiteral(" needs a value");
    const QString value = args[++i];
    if (a == QLatin1String("--report")) {
      o.Code = value;
    } else if (a == QLatin1String("--kind")) {
      o.Kind = value;
    } else if (a == QLatin1String("--type")) {
      const qsizetype equals = value.indexOf(QLatin1Char('='));
      // The first equals sign divides the two, so "Box=a=b" types "a=b" into Box. "Box=" is
      // accepted and clears the box, while "=a" has its sign at 0 and is refused for want of a
      // control.
      if (equals < 1) return QStringLiteral("--type takes CONTROL=TEXT");
      o.Steps.push_back({false, 0, value.left(equals), value.mid(equals + 1), QString()});
    } else if (a == QLatin1String("--page")) {
      bool ok = false;
      const int page = value.toInt(&ok);
      if (!ok || page < 1 || page > 18) return QStringLiteral("--page takes 1 to 18");
      o.Steps.push_back({false, 0, QStringLiteral("ReportList"), QString(), QString()});
      o.Steps.back().Page = page;
    } else if (a == QLatin1String("--tab")) {
      if (reportsettings_forms::frmReportOptions::TabOfCaption(value) == 0) return QStringLiteral("no tab is called ") + value;
      o.Steps.push_back({false, 0, QStringLiteral("ReportStrip"), QString(), QString()});
      o.Steps.back().Tab = value;
    } else if (a == QLatin1String("--press")) {
      o.Steps.push_back({true, 0, value, QString(), QString()});
    } else if (a == QLatin1String("--answer")) {
      if (value != QLatin1String("yes") && value != QLatin1String("no")) return QStringLiteral("--answer is yes or no");
      o.Answers.push_back(value == QLatin1String("yes") ? core::IDYES : core::IDNO);
    } else if (a == QLatin1String("--shot")) {
      o.Shot = value;
    } else {
      return QStringLiteral("unknown option ") + a;
    }
  }
  if (positional.size() != 2) return QStringLiteral("dialog takes a window and a pool file");
  o.Window = positional[0];
  o.Path = positional[1];
  return std::nullopt;
}

void PrintValues() {
  const reports::State& r = reports::state();
  const pool::State& p = pool::state();
  const core::Settings& settings = core::AppSettings();
  QStringList fields;
  // Slot 0 is passed over and blank slots are dropped: slots 1 to 3 holding "Name", " " and "City"
  // print as "Name;City".
  for (size_t i = 1; i < r.ExportFields.size(); ++i) {
    if (!r.ExportFields[i].trimmed().isEmpty()) fields << r.ExportFields[i];
  }
  const QList<QPair<QString, QString>> values = {
      {"ReportOutputMode", QString::number(r.ReportOutputMode)},
      {"ReportTitle", r.ReportTitle},
      {"AbortRequested", core::state().AbortRequested},
      {"PoolChanged", p.PoolChanged},
      {"PlayersChosen", p.PlayersChosen},
      {"SelectedPlayerCount", QString::number(p.SelectedPlayerCount)},
      {"ExportAborted", r.ExportAborted},
      {"ExportObjectName", r.ExportObjectName},
      {"ExportFields", fields.join(QLatin1Char(';'))},
      {"ExportFormat", settings.Value(QStringLiteral("Export Type"))},
      {"ExportDelimiter", settings.Value(QStringLiteral("Export Field Delimiter"))},
      {"ExportQualifier", settings.Value(QStringLiteral("Export Text Separator"))},
      {"DisplayReportSelection", settings.Value(QStringLiteral("Display Report Selection"))},
  };
  for (const auto& [name, value] : values) Out() << name << "=" << ShownValue(value) << "\n";
}

// Returns 0 when the steps closed the window, 2 when it was still open after the last of them, and
// 1 when the pool could not be opened or saved or a step failed. An unknown window name is refused
// before anything is loaded.
int RunDialog(const DialogOptions& o, const ToolSteps& steps) {
  std::unique_ptr<QDialog> (*make)() = nullptr;
  for (const auto& w : kWindows) {
    if (o.Window == QLatin1String(w.Name)) make = w.Make;
  }
  if (!make) return DialogUsageError(QStringLiteral("no window is called ") + o.Window);
  // The pool is read as the program reads it: its fonts chosen first, the report fonts
  // checked after the read.
  platform::InstallCompatibleFonts();
  platform::ChooseDefaultFonts();
  ui_main::InstallReportFontCheck();
  if (!steps.OpenPoolFile(o.Path)) return 1;
  reports::State& r = reports::state();
  r.ReportCode = o.Code;
  r.ExportReportCode = o.Code;
  // Without --kind the state keeps the kind it already holds.
  if (!o.Kind.isEmpty()) r.StandingsKind() = o.Kind;
  // Reset here so that the PlayersChosen printed at the end reflects this window.
  pool::state().PlayersChosen = QStringLiteral("N");

  const std::unique_ptr<QDialog> window = make();
  int result = 0;
  bool shot = false;
  // Takes at most one picture: before the first press, since a press may close the window, or
  // after the last step when nothing was pressed.
  const auto takeShot = [&] {
    if (shot || o.Shot.isEmpty()) return;
    shot = true;
    if (!window->grab().save(o.Shot)) {
      Err() << "pooltool: cannot write " << o.Shot << "\n";
      result = 1;
    }
  };
  // exec() below blocks until the window closes, so the steps are queued first and run once its
  // event loop has started. They may hold the locals by reference because exec() returns before
  // those go out of scope.
  QTimer::singleShot(0, window.get(), [&] {
    for (const Step& step : o.Steps) {
      if (!window->isVisible()) {
        Err() << "pooltool: the window closed before " << step.Control << "\n";
        result = 1;
        return;
      }
      if (step.Press) takeShot();
      QString error;
      bool done = false;
      if (!step.Tab.isEmpty()) {
        auto* options = qobject_cast<reportsettings_forms::frmReportOptions*>(window.get());
        // A tab refused by the check of the tab being left is no failure of the tool.
        if (options) options->SelectTab(reportsettings_forms::frmReportOptions::TabOfCaption(step.Tab));
        done = options != nullptr;
        if (!done) error = QStringLiteral("--tab is for frmReportOptions");
      } else if (step.Page > 0) {
        auto* setup = qobject_cast<reportsettings_forms::frmReportSetup*>(window.get());
        // Pages count from 1 on the command line and rows from 0 in the list, so --page 18 selects
        // row 17.
        if (setup) setup->SelectReportInList(step.Page - 1);
        done = setup != nullptr;
        if (!done) error = QStringLiteral("--page is for frmReportSetup");
      } else {
        done = step.Press ? Press(window.get(), step.Control, &error)
                          : TypeInto(window.get(), step.Control, step.Text, &error);
      }
      if (!done) {
        Err() << "pooltool: " << error << "\n";
        result = 1;
        // Nobody is there to close the window, so exec() would never return without this.
        window->reject();
        return;
      }
    }
    takeShot();
    if (window->isVisible()) {
      result = 2;
      window->reject();
    }
  });
  window->exec();
  PrintValues();
  // A window left open by the steps (2) does not prevent the save; only a result of 1 does.
  if (o.Save && result != 1) {
    pool::state().PoolFilePath = o.Path;
    poolops::SavePool(QStringLiteral("NORMAL"));
    // SavePool's outcome is read from this shared flag, not from a return value.
    if (core::state().StepFailed == QLatin1String("Y")) {
      Err() << "pooltool: " << o.Path << " could not be saved\n";
      return 1;
    }
  }
  return result;
}

}  // namespace

// Enters text the way the kind of control calls for. Lists and fixed combo boxes must already have
// an entry of exactly that text, and the first one is taken; editable combos and text boxes are
// typed into key by key. Returns false with the reason in error when the control cannot be used or
// has no such entry.
bool TypeInto(QWidget* window, const QString& control, const QString& text, QString* error) {
  QWidget* target = Find(window, control, error);
  if (!target) return false;
  if (auto* list = qobject_cast<QListWidget*>(target)) {
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    if (items.isEmpty()) {
      *error = control + QStringLiteral(" has no entry ") + text;
      return false;
    }
    // In a multiple selection list each step toggles its entry and leaves the others, so naming
    // one twice deselects it again. In other lists the entry becomes the only one selected.
    if (list->selectionMode() == QAbstractItemView::MultiSelection) {
      items.first()->setSelected(!items.first()->isSelected());
    } else {
      list->setCurrentItem(items.first(), QItemSelectionModel::ClearAndSelect);
    }
    return true;
  }
  if (auto* combo = qobject_cast<QComboBox*>(target)) {
    if (combo->isEditable()) {
      TypeKeys(combo->lineEdit(), text);
      return true;
    }
    const int index = combo->findText(text);
    if (index < 0) {
      *error = control + QStringLiteral(" has no entry ") + text;
      return false;
    }
    combo->setCurrentIndex(index);
    return true;
  }
  if (qobject_cast<QLineEdit*>(target) || qobject_cast<QPlainTextEdit*>(target)) {
    TypeKeys(target, text);
    return true;
  }
  *error = control + QStringLiteral(" takes no typing");
  return false;
}

bool Press(QWidget* window, const QString& control, QString* error) {
  QWidget* target = Find(window, control, error);
  if (!target) return false;
  auto* button = qobject_cast<QAbstractButton*>(target);
  if (!button) {
    *error = control + QStringLiteral(" is no button");
    return false;
  }
  // The click's handlers run before this returns and may close the window, which is why RunDialog
  // checks that it is visible before each step.
  button->click();
  return true;
}

int Dialog(const QStringList& args, const ToolSteps& steps) {
  DialogOptions options;
  if (const std::optional<QString> error = ParseDialogOptions(args, options)) return DialogUsageError(*error);
  // The feedback gets its own copy of the answers and uses that up. It is declared here so that it
  // outlives the whole offscreen run, and bad options return before that run starts.
  QueueFeedback feedback(options.Answers);
  return RunOffscreen(feedback, [&] { return RunDialog(options, steps); });
}

}  // namespace pooltool
