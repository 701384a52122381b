// File > Backup Tourney File through the program's wiring: the copy runs in the Install
// window captioned for a backup, and a copy that fails asks whether to go on and leaves the
// backup made before whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <optional>

#include "core/feedback.h"
#include "core/services.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;

// What the Install window showed when it was hidden: its caption and its two labels.
class InstallWindowWatch : public QObject {
 public:
  InstallWindowWatch() { qApp->installEventFilter(this); }
  ~InstallWindowWatch() override { qApp->removeEventFilter(this); }
  QStringList Seen;
  bool Shot = false;  // a picture of the window taken as it hides

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Hide && window && window->objectName() == QLatin1String("Install")) {
      if (Shot) testsupport::Screenshot(window, QStringLiteral("install_backup"));
      Seen << window->windowTitle() + QLatin1Char('|') +
                  testsupport::ControlAs<QLabel>(window, QStringLiteral("FileName"))->text() + QLatin1Char('|') +
                  testsupport::ControlAs<QLabel>(window, QStringLiteral("ToName"))->text();
    }
    return false;
  }
};

class BackupWiring : public bkpro2013test::Wiring {};

TEST_F(BackupWiring, TheBackupCopiesInTheInstallWindowAndAsksWhenTheCopyFails) {
  const QString pool = OpenNewPool(QStringLiteral("office.bk"));
  const QString folder = dir_.file(QStringLiteral("backups"));
  QDir().mkpath(folder);
  core::services().BrowseForFolder = [&](const QString& prompt) {
    EXPECT_EQ(prompt, QStringLiteral("Select the destination for the backup file:"));
    return folder;
  };
  const QString copy = folder + QStringLiteral("/office.bk");
  const QString seen = QStringLiteral("Backing Up File|office.bk|") + folder;
  const QString failed = QStringLiteral("An error has been encountered trying to copy\n\n") + pool +
                         QStringLiteral(" to ") + copy +
                         QStringLiteral(".\n\nError number: 61 - Disk full (File too large)\n\nContinue installation anyway?");
  const struct {
    const char* name;
    qint64 sizeLimit;  // 0: none
    int answer;        // to the failed copy's question; 0: none asked
    QStringList prompts;
  } kCases[] = {
      {"copied", 0, 0, {QStringLiteral("The following file was backed up:\r\n\r\noffice.bk")}},
      {"failed, stopped", 1000, core::IDNO, {failed}},
      // Going on leaves nothing more to copy, and nothing was backed up.
      {"failed, went on", 1000, core::IDYES, {failed}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    if (c.answer) answerer().ExpectQuestion(c.answer);
    InstallWindowWatch watch;
    watch.Shot = c.sizeLimit == 0;
    {
      std::optional<testsupport::FileSizeLimit> limit;
      if (c.sizeLimit) limit.emplace(c.sizeLimit);
      Trigger("MNU_File_Backup");
    }
    EXPECT_EQ(answerer().Prompts(), c.prompts);
    if (c.answer) { EXPECT_EQ(answerer().Boxes().front().title, QStringLiteral("File Copy Error")); }
    ASSERT_FALSE(watch.Seen.isEmpty()) << "no Install window";
    EXPECT_EQ(watch.Seen.front(), seen);
    // The first copy, whole, and no part of a later one.
    EXPECT_TRUE(testsupport::ReadBytes(copy) == testsupport::ReadBytes(pool));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("office.bk")});
  }
}

}  // namespace
