// Deploy via E-Mail in the built pool manager, handing its message to the mail program, with
// one step of writing the players' pool copy failed in turn: the pool saved aside, the copy
// for players, and the attachments the mail program is given (the pool copy, the installer
// under the name players see). A copy that could not be written stops the mailing with a
// word; nothing older is handed over in its place, and the copies of the mailing before stay
// as they were.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "core/settings.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/builtmanager.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/mailprogram.h"
#include "tests/support/support.h"

namespace {

using bkpro2013test::FileSteps;
using bkpro2013test::ManagerRun;
using bkpro2013test::RunBuiltManager;
using testsupport::FileStepAction;

class BuiltDeployMail : public bkpro2013test::Wiring {
 protected:
  // A pool whose teams are entered, its two players with addresses, deployed with a download
  // link through the mail program; the copies an earlier mailing left in the user's folder.
  void SetUp() override {
    Wiring::SetUp();
    pool_ = OpenNewPool(QStringLiteral("office.bk"));
    pool::State& p = pool::state();
    for (int slot = 1; slot <= p.Setup.NumberOfTeams(); ++slot) p.Pairings.SetSlotName(slot, QStringLiteral("Team%1").arg(slot));
    GiveAddresses();
    p.Setup.SetText(u"DeployEmailType", QStringLiteral("L"));
    poolops::SavePool(QStringLiteral("NORMAL"));
    ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));
    core::AppSettings().SetValue(QStringLiteral("Mail Type"), QStringLiteral("2"));
    bkpro2013test::StoreSettingsForBuiltManager();
    const QString data = qEnvironmentVariable("HOME") + QStringLiteral("/.local/share/Quillmark/Brackora Pro/2013");
    players_ = data + QStringLiteral("/mypool.bkr");
    attached_ = data + QStringLiteral("/remote/tourney.bkr");
    installer_ = data + QStringLiteral("/mailattach/BKRSETUP.ZIP");
  }

  // The copies of the mailing before, laid out again.
  void LayOutEarlierCopies() {
    testsupport::WriteBytes(players_, kEarlierPlayersCopy);
    testsupport::WriteBytes(attached_, kEarlierAttachment);
    testsupport::WriteBytes(installer_, kEarlierInstaller);
  }

  // Deploy via E-Mail with the method chosen; the boxes that come answered OK, the word in the
  // status bar awaited, and the program closed without saving the pool the mailing marked changed.
  ManagerRun Deploy(const QString& method, const QString& word, int boxes, const std::optional<FileSteps>& steps) {
    QStringList script = {QStringLiteral("menu MNU_DeployEmail"), QStringLiteral("click ") + method,
                          QStringLiteral("click BUT_Ok")};
    for (int n = 0; n < boxes; ++n) script << QStringLiteral("box OK");
    script << QStringLiteral("shows StatusPanel1 ") + word << QStringLiteral("close frmMain") << QStringLiteral("box No")
           << QStringLiteral("closed");
    return RunBuiltManager(dir_.path(), pool_, script, steps);
  }

  inline static const QByteArray kEarlierPlayersCopy = "the players' copy of an earlier mailing";
  inline static const QByteArray kEarlierAttachment = "the attachment of an earlier mailing";
  inline static const QByteArray kEarlierInstaller = "the installer attached to an earlier mailing";
  QString pool_;
  QString players_;
  QString attached_;
  QString installer_;
};

TEST_F(BuiltDeployMail, ACopyThatCannotBeWrittenStopsTheMailingAndKeepsTheEarlierOnes) {
  testsupport::MailProgramRecorder program;
  const QString handed = QStringLiteral("Deploy via E-Mail message handed to the mail program for 2 players.");
  const QString notSent = QStringLiteral("Deploy via E-Mail message not sent.");
  // The writers of the copies, each named by what its paths hold: the pool saved aside, the
  // copy for players, the attachment, the installer attached under its players' name.
  const struct {
    const char* writer;
    const char* method;
    QString copy;  // the copy the word names
    int boxes;     // the boxes a failure brings: the pool saved aside says its own failure first
  } kCases[] = {
      {"whole.bk", "RB_AttachLink", players_, 2},
      {"mypool.bkr", "RB_AttachLink", players_, 1},
      {"tourney.bkr", "RB_AttachLink", attached_, 1},
      {"BKRSETUP.ZIP", "RB_AttachRemote", installer_, 1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.writer);
    const QString match = QString::fromLatin1(c.writer);
    const QString method = QString::fromLatin1(c.method);
    const QString log = dir_.file(match + QStringLiteral(".steps"));
    LayOutEarlierCopies();
    const size_t before = program.Calls().size();
    const ManagerRun whole = Deploy(method, handed, 0, FileSteps{match, 0, FileStepAction::Fail, log});
    ASSERT_EQ(whole.ExitCode, 0) << qPrintable(whole.Log.join('\n'));
    ASSERT_EQ(program.Calls().size(), before + 1);
    // The clean run replaced the earlier copies.
    ASSERT_TRUE(testsupport::ReadBytes(attached_) != kEarlierAttachment);
    if (c.copy == installer_) {
      ASSERT_TRUE(testsupport::ReadBytes(installer_) != kEarlierInstaller);
    }
    const QStringList steps = testsupport::FileStepsLogged(log);
    // Each sync and rename, and each write (the first, middle and last where there are more
    // than 8: the installer's).
    std::vector<int> writes;
    for (int stop = 1; stop <= steps.size(); ++stop) {
      if (steps[stop - 1].startsWith(QLatin1String("write "))) writes.push_back(stop);
    }
    int failed = 0;
    for (int stop = 1; stop <= steps.size(); ++stop) {
      const QString& step = steps[stop - 1];
      if (step.startsWith(QLatin1String("write "))) {
        if (writes.size() > 8 && stop != writes.front() && stop != writes[writes.size() / 2] && stop != writes.back()) {
          continue;
        }
      } else if (!step.startsWith(QLatin1String("sync ")) && !step.startsWith(QLatin1String("rename "))) {
        continue;
      }
      ++failed;
      SCOPED_TRACE(step.toStdString());
      LayOutEarlierCopies();
      const size_t calls = program.Calls().size();
      const ManagerRun run = Deploy(method, notSent, c.boxes, FileSteps{match, stop, FileStepAction::Fail, {}});
      const QString said = run.Log.join('\n');
      EXPECT_EQ(run.ExitCode, 0) << qPrintable(said);
      EXPECT_EQ(program.Calls().size(), calls) << "the mail program was handed a message";
      EXPECT_TRUE(said.contains(QStringLiteral("box Brackora Pro Message|An error occurred loading the mail message.")))
          << qPrintable(said);
      EXPECT_TRUE(said.contains(QStringLiteral("The copy ") + c.copy + QStringLiteral(" could not be written, so nothing was sent.")))
          << qPrintable(said);
      EXPECT_TRUE(testsupport::ReadBytes(installer_) == kEarlierInstaller) << "the earlier installer copy was replaced";
      if (match != QLatin1String("BKRSETUP.ZIP")) {
        EXPECT_TRUE(testsupport::ReadBytes(attached_) == kEarlierAttachment) << "the earlier attachment was replaced";
      }
      if (match != QLatin1String("tourney.bkr") && match != QLatin1String("BKRSETUP.ZIP")) {
        EXPECT_TRUE(testsupport::ReadBytes(players_) == kEarlierPlayersCopy) << "the earlier players' copy was replaced";
      }
      for (const QString& copy : {players_, attached_, installer_}) {
        EXPECT_EQ(QDir(QFileInfo(copy).path()).entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden),
                  QStringList())
            << "a part of a copy was left beside " << qPrintable(copy);
      }
    }
    EXPECT_GT(failed, 0) << qPrintable(steps.join('\n'));
  }
}

}  // namespace
