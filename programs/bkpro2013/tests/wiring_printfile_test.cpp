// Printing into a file from the printer window, through the program's own wiring: the file
// the window names is replaced only by a whole new one, and one that cannot be written is told.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QTimer>
#include <functional>
#include <optional>

#include "core/settings.h"
#include "pool/state.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace {

using bkpro2013test::Wiring;
using testsupport::answerer;

QAbstractButton* ButtonCaptioned(QWidget* window, const QString& caption) {
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (button->isVisible() && button->text().remove(QLatin1Char('&')) == caption) return button;
  }
  return nullptr;
}

// Answers the printer window as the manager who prints into a file: its output file typed,
// Print pressed (with beforePrint run just before), and its question about replacing the
// file there answered Yes.
class PrintWindowAnswer {
 public:
  PrintWindowAnswer(const QString& file, std::function<void()> beforePrint)
      : file_(file), beforePrint_(std::move(beforePrint)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Step(); });
    timer_.start(5);
  }
  bool Printed() const { return printed_; }

 private:
  void Step() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* question = qobject_cast<QMessageBox*>(modal); question && printed_) {
      question->button(QMessageBox::Yes)->click();
      return;
    }
    auto* window = qobject_cast<QPrintDialog*>(modal);
    if (!window || printed_) return;
    auto* name = window->findChild<QLineEdit*>(QStringLiteral("filename"));
    QAbstractButton* print = ButtonCaptioned(window, QStringLiteral("Print"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(print, nullptr);
    name->setText(file_);
    testsupport::Screenshot(window, QStringLiteral("print_window_into_a_file"));
    beforePrint_();
    printed_ = true;
    // Posted: the question it asks runs its own loop, which these steps answer.
    QMetaObject::invokeMethod(print, &QAbstractButton::click, Qt::QueuedConnection);
  }

  QString file_;
  std::function<void()> beforePrint_;
  QTimer timer_;
  bool printed_ = false;
};

TEST_F(Wiring, ThePrinterWindowsFileIsReplacedOnlyWhenWrittenWholeAndAFailureIsTold) {
  OpenNewPool(QStringLiteral("office.bk"));
  pool::state().Setup.SetText(u"Rules", QStringLiteral("Rule one\r\nRule two"));
  core::Settings& settings = core::AppSettings();
  settings.SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  settings.SetValue(QStringLiteral("Report Default"), QStringLiteral("3"));
  settings.SetValue(QStringLiteral("Display Printer Setup"), QStringLiteral("Y"));
  const QString file = dir_.file(QStringLiteral("rules.pdf"));
  const QByteArray old = "%PDF-1.4 the rules printed last week";

  const struct {
    const char* Name;
    qint64 Room;  // bytes a file may grow to while it prints (-1: no limit)
  } kCases[] = {{"a full disk", 4096}, {"room enough", -1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    testsupport::WriteBytes(file, old);
    answerer().Clear();
    std::optional<testsupport::FileSizeLimit> full;
    {
      PrintWindowAnswer answer(file, [&] {
        if (c.Room >= 0) full.emplace(c.Room);
      });
      Trigger("MNU_Print_Tournament_Rules");
      full.reset();
      EXPECT_TRUE(answer.Printed()) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
    }
    const QByteArray now = testsupport::ReadBytes(file);
    if (c.Room >= 0) {
      ASSERT_EQ(answerer().Prompts().size(), 1) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
      EXPECT_TRUE(answerer().Prompts().front().startsWith(
          QStringLiteral("An error occurred with the printer control.\n\nError: The file ") + file +
          QStringLiteral(" could not be written: Disk full")))
          << answerer().Prompts().front().toStdString();
      EXPECT_TRUE(now == old) << "the old file was replaced by " << now.size() << " bytes";
    } else {
      EXPECT_TRUE(answerer().Prompts().isEmpty()) << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
      EXPECT_TRUE(now.startsWith("%PDF-") && now.trimmed().endsWith("%%EOF")) << now.size() << " bytes";
    }
    EXPECT_EQ(QDir(dir_.path()).entryList({"*rules*"}, QDir::Files | QDir::Hidden), QStringList({"rules.pdf"}));
  }
}

}  // namespace
