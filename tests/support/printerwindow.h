#pragma once
// Answers the printer window (the desktop's print dialog) as a person fills it in: the printer
// picked, the paper and orientation set in its Properties window, the copies and the page range
// on its Options, then Print pressed; a question it asks after (replacing a file) is answered Yes.
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class QDialog;
class QPrintDialog;

namespace testsupport {

struct PrinterWindowChoices {
  QString Printer;  // the printer picked by its name; "" keeps the one shown
  QString File;     // printing into this file instead (the window's own file printer)
  std::optional<QPageSize::PageSizeId> Paper;
  std::optional<QPageLayout::Orientation> Orientation;
  int Copies = 0;              // 0 keeps the window's
  int FromPage = 0;            // "Pages from ... to ...", when not 0
  int ToPage = 0;
  QString Shot;                // a picture of the window (and of its Properties) by this name
  std::function<void()> BeforePrint;  // run just before Print is pressed
};

class PrinterWindowAnswer {
 public:
  explicit PrinterWindowAnswer(PrinterWindowChoices choices);
  // Print was pressed.
  bool Printed() const { return step_ == Step::Printed; }
  // What could not be done in the window ("" when all was).
  const QString& Problem() const { return problem_; }

 private:
  enum class Step { Printer, Properties, Options, Printed, Failed };
  void Act();
  void ChoosePrinter(QPrintDialog* window);
  void SetProperties(QDialog* properties);
  void SetOptions(QPrintDialog* window);
  void Fail(const QString& problem);

  PrinterWindowChoices choices_;
  QTimer timer_;
  Step step_ = Step::Printer;
  QString problem_;
};

}  // namespace testsupport
