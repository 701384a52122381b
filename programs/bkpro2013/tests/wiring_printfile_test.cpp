// Printing into a file from the printer window, through the program's own wiring: the file
// the window names is replaced only by a whole new one, and one that cannot be written is told.
#include <gtest/gtest.h>

#include <optional>

#include "core/settings.h"
#include "pool/state.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "tests/support/printerwindow.h"
#include "tests/support/support.h"

namespace {

using bkpro2013test::Wiring;
using testsupport::answerer;

// Runs the same print twice over an existing file, first with file growth capped and then without,
// and compares what is left on disk and what the user was told.
TEST_F(Wiring, ThePrinterWindowsFileIsReplacedOnlyWhenWrittenWholeAndAFailureIsTold) {
  OpenNewPool(QStringLiteral("office.bk"));
  pool::state().Setup.SetText(u"Rules", QStringLiteral("Rule one\r\nRule two"));
  core::Settings& settings = core::AppSettings();
  // With the report selection off and the printer window on, the menu item leads to the window
  // that PrinterWindowAnswer fills in.
  settings.SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  settings.SetValue(QStringLiteral("Report Default"), QStringLiteral("3"));
  settings.SetValue(QStringLiteral("Display Printer Setup"), QStringLiteral("Y"));
  const QString file = dir_.file(QStringLiteral("rules.pdf"));
  // Starts like a PDF but has no %%EOF, so the end check below tells a new file from this one.
  const QByteArray old = "%PDF-1.4 the rules printed last week";

  const struct {
    const char* Name;
    qint64 Room;  // bytes a file may grow to while it prints (-1: no limit)
  } kCases[] = {{"a full disk", 4096}, {"room enough", -1}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    // Put back for each case, so neither depends on what the other left.
    testsupport::WriteBytes(file, old);
    answerer().Clear();
    // Declared outside the block because BeforePrint fills it by reference; it stays empty when
    // Room is -1.
    std::optional<testsupport::FileSizeLimit> full;
    {
      testsupport::PrinterWindowChoices choices;
      choices.File = file;
      choices.Shot = QStringLiteral("print_window_into_a_file");
      choices.BeforePrint = [&] {
        // The cap starts only as printing begins, so opening the window is not held to 4096 bytes.
        if (c.Room >= 0) full.emplace(c.Room);
      };
      testsupport::PrinterWindowAnswer answer(choices);
      Trigger("MNU_Print_Tournament_Rules");
      // Lifted before the checks, so their own file writes are not capped.
      full.reset();
      // Expected in both cases: a failed write shows in the prompts and the file's bytes, not
      // here.
      EXPECT_TRUE(answer.Printed()) << answer.Problem().toStdString() << answerer().Prompts().join(QLatin1Char('\n')).toStdString();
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
    // The wildcard and the Hidden filter also catch a partial file left beside the target under a
    // similar name.
    EXPECT_EQ(QDir(dir_.path()).entryList({"*rules*"}, QDir::Files | QDir::Hidden), QStringList({"rules.pdf"}));
  }
}

}  // namespace
