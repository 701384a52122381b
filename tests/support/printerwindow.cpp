/*
 * Fills in a print dialog from a timer while the dialog runs its own modal event loop. Each tick
 * looks at the active modal window and does what the current step allows, or waits when another
 * window is in front. The steps run from the printer, through Properties if paper or orientation
 * was chosen, to the options and Print. A failure at any point leads to a state that cancels
 * whatever windows remain, so the caller's modal call can return.
 */
#include "tests/support/printerwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRadioButton>
#include <QSpinBox>

#include "tests/support/support.h"

namespace testsupport {
namespace {

// Captions are compared without their shortcut marks, so "&Print" matches "Print"; text() returns
// a copy, so the label keeps its mark. Hidden buttons are skipped, and null means no match.
QAbstractButton* ButtonCaptioned(QWidget* window, const QString& caption) {
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (button->isVisible() && button->text().remove(QLatin1Char('&')) == caption) return button;
  }
  return nullptr;
}

// Posted: a window the button opens runs its own loop, which the timer goes on answering.
void PostClick(QAbstractButton* button) { QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection); }

// A missing box and a missing entry both give -1, so the caller handles one failure; the current
// entry is then left as it was.
bool Pick(QComboBox* box, const QString& text) {
  const int at = box ? box->findText(text) : -1;
  if (at < 0) return false;
  box->setCurrentIndex(at);
  return true;
}

}  // namespace

PrinterWindowAnswer::PrinterWindowAnswer(PrinterWindowChoices choices) : choices_(std::move(choices)) {
  // The timer is a member, so it stops with this object and the captured pointer never outlives
  // it.
  QObject::connect(&timer_, &QTimer::timeout, [this] { Act(); });
  timer_.start(5);
}

// Every window still open is closed with Cancel, down to the printer window.
void PrinterWindowAnswer::Fail(const QString& problem) {
  // The first problem is kept; the later calls made on each tick only close further windows.
  if (problem_.isEmpty()) problem_ = problem;
  step_ = Step::Failed;
  if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
}

void PrinterWindowAnswer::Act() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  auto* window = qobject_cast<QPrintDialog*>(modal);
  switch (step_) {
    case Step::Printer:
      if (window) ChoosePrinter(window);
      return;
    case Step::Properties:
      // The print dialog is still in front until the posted click opens Properties, so those ticks
      // do nothing.
      if (!window) SetProperties(qobject_cast<QDialog*>(modal));
      return;
    case Step::Options:
      if (window) SetOptions(window);
      return;
    case Step::Failed:
      Fail(QString());
      return;
    case Step::Printed:
      if (auto* question = qobject_cast<QMessageBox*>(modal)) question->button(QMessageBox::Yes)->click();
      return;
  }
}

void PrinterWindowAnswer::ChoosePrinter(QPrintDialog* window) {
  auto* printers = window->findChild<QComboBox*>(QStringLiteral("printers"));
  // A file name takes precedence over a printer name.
  const QString printer = choices_.File.isEmpty() ? choices_.Printer : QStringLiteral("Print to File (PDF)");
  if (!printer.isEmpty() && !Pick(printers, printer)) return Fail(QStringLiteral("the printer window offers no ") + printer);
  if (!choices_.File.isEmpty()) {
    auto* name = window->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!name) return Fail(QStringLiteral("the printer window has no file name"));
    name->setText(choices_.File);
  }
  // Tests that a choice was given, not its value: Portrait is zero in its enum and still opens
  // Properties.
  if (choices_.Paper || choices_.Orientation) {
    step_ = Step::Properties;
    QAbstractButton* properties = window->findChild<QAbstractButton*>(QStringLiteral("properties"));
    if (!properties || !properties->isEnabled()) return Fail(QStringLiteral("the printer window's Properties cannot be opened"));
    PostClick(properties);
    return;
  }
  step_ = Step::Options;
  SetOptions(window);
}

void PrinterWindowAnswer::SetProperties(QDialog* properties) {
  if (!properties) return;
  if (choices_.Paper) {
    // The list names the printer's own papers; each item holds its size.
    auto* papers = properties->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    int at = -1;
    for (int i = 0; papers && i < papers->count() && at < 0; ++i) {
      // Compared by size id, since the names shown vary by printer; the loop ends at the first
      // match.
      if (papers->itemData(i).value<QPageSize>().id() == *choices_.Paper) at = i;
    }
    if (at < 0) return Fail(QStringLiteral("the printer offers no ") + QPageSize::name(*choices_.Paper));
    papers->setCurrentIndex(at);
  }
  if (choices_.Orientation) {
    const QString name = *choices_.Orientation == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
    auto* button = properties->findChild<QRadioButton*>(name);
    if (!button) return Fail(QStringLiteral("the Properties window has no ") + name);
    button->click();
  }
  if (!choices_.Shot.isEmpty()) Screenshot(properties, choices_.Shot + QStringLiteral("_properties"));
  QAbstractButton* ok = ButtonCaptioned(properties, QStringLiteral("OK"));
  if (!ok) return Fail(QStringLiteral("the Properties window has no OK"));
  // Until Properties has closed, ticks in this step find no print dialog and wait.
  step_ = Step::Options;
  PostClick(ok);
}

void PrinterWindowAnswer::SetOptions(QPrintDialog* window) {
  if (choices_.Copies > 0 || choices_.FromPage > 0) {
    // Shown as a person sees them once Options is pressed.
    if (QAbstractButton* more = ButtonCaptioned(window, QStringLiteral("Options >>"))) more->click();
  }
  if (choices_.Copies > 0) {
    auto* copies = window->findChild<QSpinBox*>(QStringLiteral("copies"));
    if (!copies || !copies->isEnabled()) return Fail(QStringLiteral("the printer window takes no copies"));
    copies->setValue(choices_.Copies);
  }
  if (choices_.FromPage > 0) {
    auto* range = window->findChild<QRadioButton*>(QStringLiteral("printRange"));
    auto* from = window->findChild<QSpinBox*>(QStringLiteral("from"));
    auto* to = window->findChild<QSpinBox*>(QStringLiteral("to"));
    if (!range || !from || !to || !range->isEnabled()) return Fail(QStringLiteral("the printer window takes no page range"));
    // The range is selected before its bounds are entered, so the dialog prints those pages
    // instead of all.
    range->click();
    from->setValue(choices_.FromPage);
    to->setValue(choices_.ToPage);
  }
  if (!choices_.Shot.isEmpty()) Screenshot(window, choices_.Shot);
  if (choices_.BeforePrint) choices_.BeforePrint();
  QAbstractButton* print = ButtonCaptioned(window, QStringLiteral("Print"));
  if (!print) return Fail(QStringLiteral("the printer window has no Print"));
  // Set before the posted click runs, so later ticks answer a question instead of pressing Print
  // again.
  step_ = Step::Printed;
  PostClick(print);
}

}  // namespace testsupport
