// The settings of the built pool manager, written to its settings file as it closes: a write
// made to fail, or the program killed, at any step of it leaves a whole settings file, and a
// write that failed is said; a settings file an earlier write left emptied or cut short is set
// aside with a word as the program starts, and the settings are kept again from then on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <memory>

#include "core/forms/qtfeedback.h"
#include "core/registry.h"
#include "core/settings.h"
#include "platform/registry.h"
#include "programs/bkpro2013/tests/builtmanager.h"
#include "tests/support/support.h"

namespace {

using bkpro2013test::FileSteps;
using bkpro2013test::ManagerRun;
using bkpro2013test::RunBuiltManager;
using testsupport::FileStepAction;

class BuiltSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    core::AppSettings().SetDefaults();
    // A value the closing program writes anew, so that a settings file it replaced shows.
    core::AppSettings().SetValue(QStringLiteral("Recent File1"), QStringLiteral("/pools/before.bk"));
    bkpro2013test::StoreSettingsForBuiltManager();
    stored_ = testsupport::ReadBytes(SettingsFile());
    ASSERT_FALSE(stored_.isEmpty());
  }

  static QString SettingsFile() { return platform::KeyStoreFile(platform::HKEY_CURRENT_USER); }
  static QString Folder() { return QFileInfo(SettingsFile()).path(); }
  static QStringList Names() { return QDir(Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
  // Whether the settings file is one the program wrote whole, past the first start.
  static bool Whole() {
    platform::KeyStore store;
    const QByteArray bytes = testsupport::ReadBytes(SettingsFile());
    const platform::RegistryValue* first =
        !bytes.isEmpty() && store.Parse(bytes) ? store.Value("Software\\Quillmark\\Brackora Pro 2013\\Settings", "First Time")
                                                : nullptr;
    return first && first->Data == "N";
  }
  // The program started without a pool and closed; boxes answered OK.
  ManagerRun OpenAndClose(const std::optional<FileSteps>& steps = std::nullopt, const QStringList& first = {}) {
    return RunBuiltManager(dir_.path(), QString(),
                           first + QStringList{QStringLiteral("title frmMain"), QStringLiteral("close frmMain"),
                                               QStringLiteral("closes OK")},
                           steps);
  }
  // The first line of each box the run showed.
  static QStringList Boxes(const ManagerRun& run) {
    QStringList boxes;
    for (const QString& line : run.Log.filter(QRegularExpression(QStringLiteral("^box ")))) boxes << line.trimmed();
    return boxes;
  }

  QByteArray stored_;
  testsupport::TempDir dir_;
};

TEST_F(BuiltSettings, StoppedAtAnyStepOfTheWriteAtCloseTheSettingsFileStaysWholeAndAFailureIsSaid) {
  const QString log = dir_.file(QStringLiteral("filesteps.log"));
  const ManagerRun whole = OpenAndClose(FileSteps{Folder(), 0, FileStepAction::Kill, log});
  ASSERT_EQ(whole.ExitCode, 0) << qPrintable(whole.Log.join('\n'));
  const QStringList steps = testsupport::FileStepsLogged(log);
  ASSERT_FALSE(steps.filter(QStringLiteral("write ")).isEmpty()) << qPrintable(steps.join('\n'));
  ASSERT_TRUE(Whole());
  ASSERT_NE(testsupport::ReadBytes(SettingsFile()), stored_) << "the closing program wrote nothing new";
  // The driver logs a box's first line.
  const QString refused = QStringLiteral("box Brackora Pro Error|") + core::RegistryWriteFailureText().section(QLatin1Char('\r'), 0, 0);
  for (int stop = 1; stop <= steps.size(); ++stop) {
    for (const FileStepAction action : {FileStepAction::Kill, FileStepAction::Fail}) {
      const bool kill = action == FileStepAction::Kill;
      SCOPED_TRACE(QStringLiteral("%1 at step %2: %3").arg(kill ? "killed" : "failed").arg(stop).arg(steps[stop - 1]).toStdString());
      testsupport::WriteBytes(SettingsFile(), stored_);
      const QStringList before = Names();
      const ManagerRun run = OpenAndClose(FileSteps{Folder(), stop, action, QString()});
      ASSERT_EQ(run.Killed, kill) << qPrintable(run.Log.join('\n'));
      EXPECT_TRUE(Whole()) << testsupport::ReadBytes(SettingsFile()).left(200).toStdString();
      if (kill) continue;
      const bool replaced = testsupport::ReadBytes(SettingsFile()) != stored_;
      EXPECT_EQ(Boxes(run), replaced ? QStringList() : QStringList({refused})) << qPrintable(run.Log.join('\n'));
      for (const QString& name : Names()) EXPECT_TRUE(before.contains(name)) << "a failed write left " << qPrintable(name);
    }
  }
  // What the killed writes left under their temporary names goes with the next whole write.
  EXPECT_EQ(OpenAndClose().ExitCode, 0);
  EXPECT_TRUE(Whole());
  EXPECT_EQ(Names(), QStringList({QFileInfo(SettingsFile()).fileName()}));
}

TEST_F(BuiltSettings, ADamagedSettingsFileIsSetAsideWithAWordAndTheSettingsAreKeptAgain) {
  const struct {
    const char* name;
    QByteArray bytes;
  } kCases[] = {{"emptied by a full disk", ""}, {"cut short by a file-size limit", stored_.left(stored_.size() / 2)}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    QDir(Folder()).removeRecursively();
    testsupport::WriteBytes(SettingsFile(), c.bytes);
    const QString aside = SettingsFile() + QStringLiteral(".damaged");
    const QString word = SettingsFile() + QStringLiteral(" is not as the program wrote it, so it was set aside as ") + aside +
                         QStringLiteral(" and not used.  The settings start again from their defaults.");
    // The word, then the first start's welcome: the settings are the defaults.
    const ManagerRun damaged = OpenAndClose(std::nullopt, {QStringLiteral("box OK"), QStringLiteral("click BUT_Continue")});
    ASSERT_EQ(damaged.ExitCode, 0) << qPrintable(damaged.Log.join('\n'));
    EXPECT_EQ(Boxes(damaged), QStringList({QStringLiteral("box Brackora Pro Message|") + word}));
    EXPECT_EQ(testsupport::ReadBytes(aside), c.bytes) << "the damaged file is kept for a look";
    EXPECT_TRUE(Whole()) << "the settings were not written at the close";

    // The next start finds its settings: no word, no welcome, nothing refused at the close.
    const ManagerRun next = OpenAndClose();
    ASSERT_EQ(next.ExitCode, 0) << qPrintable(next.Log.join('\n'));
    EXPECT_TRUE(Boxes(next).isEmpty()) << qPrintable(next.Log.join('\n'));
    EXPECT_TRUE(Whole());
    if (c.bytes.isEmpty()) {
      std::unique_ptr<QMessageBox> box(core_forms::BuildMessageBox(word, core::kInfo, core::kMessageTitle));
      box->show();
      testsupport::Screenshot(box.get(), QStringLiteral("box-settings-set-aside"));
    }
  }
}

}  // namespace
