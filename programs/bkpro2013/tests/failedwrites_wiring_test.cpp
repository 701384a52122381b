// Files of the program's commands that could not be written, through the program's wiring:
// each failure is said, nothing is reported as written that was not, and the file of an
// earlier run stays until a new one is whole.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFile>

#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "programs/bkpro2013/tests/modalacts.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "tests/support/entryfiles.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"
#include "web/scripts/entryfile.h"

namespace {

using bkpro2013test::ModalActs;
using bkpro2013test::Press;
using bkpro2013test::Wiring;
using testsupport::answerer;

// Load Web Picks From A File with a disk that takes no file past a size: the rejected entries
// cannot be written, nor the processed mark. The window says both, its statistics do not
// say the entries were written, and the earlier error file and the entry file stay as they were.
TEST_F(Wiring, AWebImportWhoseErrorFileOrMarkCannotBeWrittenSaysSoAndKeepsTheFiles) {
  OpenNewPool(QStringLiteral("office.bk"));
  pool::State& p = pool::state();
  for (int slot = 1; slot <= p.Setup.NumberOfTeams(); ++slot) p.Pairings.SetSlotName(slot, QStringLiteral("Team%1").arg(slot));
  p.Setup.SetText(u"WebDeployViewListOnImport", QStringLiteral("N"));
  core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("Y"));
  QStringList rejected;
  for (const char* name : {"Cy", "Dee", "Eve"}) {
    QString line = webscripts::EntryLine(testsupport::UpperTeamEntry(p, QString::fromLatin1(name)));
    rejected << line.replace(QStringLiteral("G1=0,"), QStringLiteral("G1=5,"));
  }
  const QString entries = dir_.file(QStringLiteral("entries.bkw"));
  testsupport::WriteEntryLines(
      entries, testsupport::EntryFileLines(testsupport::EntryHeaderOf(p),
                                           QStringList{webscripts::EntryLine(testsupport::UpperTeamEntry(p, QStringLiteral("Ann")))} +
                                               rejected));
  const QByteArray unmarked = testsupport::ReadBytes(entries);
  const QString errors = entries + QStringLiteral(".errors");
  const QByteArray earlier = "the rejected entries of an earlier import\r\n";
  testsupport::WriteBytes(errors, earlier);
  core::services().RunFileDialog = [entries](const core::FileDialogRequest&) -> std::optional<QString> {
    return entries;
  };

  answerer().Clear();
  ModalActs acts({{QStringLiteral("WebIn"), [&](QDialog* d) {
                     Press(d, "BUT_Analyze");
                     {
                       // Smaller than the three rejected lines, and than the entry file.
                       const testsupport::FileSizeLimit limit(rejected.join(QString()).size() / 2);
                       Press(d, "BUT_Import");
                     }
                     d->reject();
                   }}});
  Trigger("MNU_Load_Web_File");
  core::services().RunFileDialog = {};
  ASSERT_EQ(acts.Opened, QStringList{QStringLiteral("WebIn")});
  EXPECT_EQ(p.PlayerCount, 3) << "Ann was not imported";
  const QString said = answerer().Prompts().join(QStringLiteral("\n----\n"));
  EXPECT_TRUE(said.contains(QStringLiteral("Error trying to write ") + errors +
                            QStringLiteral(".\n\nError: 61/Disk full (File too large)\n\nThe records that were errors "
                                           "are not in that file; it still holds those of an earlier import.")))
      << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("Error trying to append processed flag to  ") + entries +
                            QStringLiteral(".\n\nError: 61/Disk full (File too large)")))
      << said.toStdString();
  EXPECT_TRUE(core::state().ImportStatsText.contains(
      QStringLiteral("The records that were errors could not be written to the following file: \n\n") + errors))
      << core::state().ImportStatsText.toStdString();
  EXPECT_FALSE(said.contains(QStringLiteral("were written to the following file"))) << said.toStdString();
  ShootBox(QStringLiteral("Error trying to write "), QStringLiteral("box-webin-error-file-failed"));
  EXPECT_TRUE(testsupport::ReadBytes(errors) == earlier) << "the earlier error file was not kept";
  EXPECT_TRUE(testsupport::ReadBytes(entries) == unmarked) << "the entry file holds part of a mark";
  EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("*entries.bkw*")}, QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("entries.bkw"), QStringLiteral("entries.bkw.errors")}));
}

// Deploy via E-Mail over SMTP on a disk that takes no file as large as a pool: the players'
// copy cannot be written, so the compose window never opens, nothing reaches the server, and
// the attachment of the mailing before stays as it was.
TEST_F(Wiring, ADeployMailingWhosePoolCopyCannotBeWrittenSendsNothing) {
  testsupport::SmtpPeer peer;
  ASSERT_TRUE(peer.Started());
  OpenNewPool(QStringLiteral("office.bk"));
  pool::State& p = pool::state();
  for (int slot = 1; slot <= p.Setup.NumberOfTeams(); ++slot) p.Pairings.SetSlotName(slot, QStringLiteral("Team%1").arg(slot));
  GiveAddresses();
  p.Setup.SetText(u"Contact_EMail", QStringLiteral("boss@pool.example"));
  p.Setup.SetText(u"DeployEmailType", QStringLiteral("L"));
  MailBySmtp(peer.Port());
  const QString players = core::AppFilePath(core::FILE_MAIL_REMOTE_POOL);
  const QString attached = core::AppFilePath(core::FILE_REMOTE_POOL);
  const QByteArray earlier = "the attachment of an earlier mailing";
  testsupport::WriteBytes(attached, earlier);
  answerer().Clear();
  ModalActs acts({{QStringLiteral("frmDeployEmail"), [](QDialog* d) { Press(d, "BUT_Ok"); }}});
  {
    const testsupport::FileSizeLimit limit(20000);
    Trigger("MNU_DeployEmail");
  }
  EXPECT_EQ(acts.Opened, QStringList{QStringLiteral("frmDeployEmail")});
  const QString said = answerer().Prompts().join(QStringLiteral("\n----\n"));
  EXPECT_TRUE(said.contains(QStringLiteral("An error occurred loading the mail message.\r\n\r\nThe copy ") + players +
                            QStringLiteral(" could not be written, so nothing was sent.")))
      << said.toStdString();
  ShootBox(QStringLiteral("so nothing was sent"), QStringLiteral("box-deploy-email-copy-failed"));
  EXPECT_TRUE(peer.Mails().empty());
  EXPECT_TRUE(testsupport::ReadBytes(attached) == earlier) << "the earlier attachment was replaced";
  EXPECT_FALSE(QFile::exists(players));
  EXPECT_EQ(answerer().StatusPanel(1).trimmed(), QStringLiteral("Deploy via E-Mail message not sent."));
}

}  // namespace
