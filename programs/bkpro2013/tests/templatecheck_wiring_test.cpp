// Help > Check for Template Setup Changes as the pool manager wires it, against the
// hosted-service stand-in: a download cut at a line end, which reads whole but lacks templates
// the installed file holds, is refused; and an installed file that does not read is no reason
// to keep it, whatever the revision numbers say.
#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <memory>

#include "core/forms/qtfeedback.h"
#include "core/paths.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "setup/templates.h"
#include "tests/support/answerer.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace templatecheck_wiring {
namespace {

using bkpro2013test::Wiring;
using testsupport::answerer;

const QString kSiteTemplateFile = QStringLiteral("/download/bk2013/template.dat");

QString ShownBoxes() { return answerer().Prompts().join(QStringLiteral("\n----\n")); }

void Shot(const testsupport::ShownBox& shown, const char* name) {
  std::unique_ptr<QMessageBox> box(core_forms::BuildMessageBox(shown.prompt, shown.buttons, shown.title));
  box->show();  // laid out as the manager sees it
  QCoreApplication::processEvents();
  testsupport::Screenshot(box.get(), QString::fromLatin1(name));
}

// The shipped file's first lines under a newer version line: the Meridian Cup's six brackets
// and nothing after them, each line whole.
QByteArray CutAtALineEnd(const QByteArray& shipped, int lines) {
  QList<QByteArray> kept = shipped.split('\n').mid(0, lines);
  kept[0] = "2013.00.02\r";
  return kept.join('\n') + '\n';
}

TEST_F(Wiring, TheTemplateCheckRefusesADownloadThatLacksInstalledTemplates) {
  OpenNewPool(QStringLiteral("office.bk"));
  const QString templates = core::AppFilePath(core::FILE_TEMPLATES);
  const QByteArray shipped = testsupport::ReadBytes(templates);
  ASSERT_EQ(shipped.count('\n'), 33);
  testsupport::HostedPeer site;
  ASSERT_TRUE(site.Started());
  site.PutSiteFile(kSiteTemplateFile, CutAtALineEnd(shipped, 12));

  answerer().Clear();
  Trigger("MNU_Help_Template");
  QString missing;
  for (int week = 1; week <= 17; ++week) {
    missing += QStringLiteral("\n%1: Pro Gridiron League - Week %2").arg(400 + week).arg(week);
  }
  missing += QStringLiteral("\n1000: Custom Tournament");
  ASSERT_EQ(answerer().Prompts().size(), 1) << ShownBoxes().toStdString();
  EXPECT_EQ(answerer().Prompts()[0],
            QStringLiteral("The template configuration file that was just downloaded lacks 18 of the templates in your "
                           "template file (template.dat), so it was not installed and your template file is "
                           "unchanged.\n\nMissing templates:") +
                missing);
  EXPECT_EQ(testsupport::ReadBytes(templates), shipped);
  EXPECT_TRUE(setup::TemplateBackupFiles().isEmpty());
  Shot(answerer().Boxes()[0], "TemplateCheck_download_lacks_templates");

  // The pools on the templates the download lacked still find them.
  answerer().Clear();
  qint16 week = 401;
  setup::TemplatePoolKind kind;
  setup::TemplateRecord record;
  setup::LoadTemplateDefinition(week, kind, record);
  EXPECT_EQ(week, 401);
  EXPECT_EQ(record.TemplateName, QStringLiteral("Pro Gridiron League - Week 1"));
  EXPECT_TRUE(answerer().Prompts().isEmpty()) << ShownBoxes().toStdString();
}

// A template.dat an earlier update left unreadable: the good file on the site is offered,
// whether its revision is the same, older, or nothing can be compared, and installed; a copy
// that update kept under the backup name stays as it was.
TEST_F(Wiring, TheTemplateCheckOffersAWholeDownloadForAnInstalledFileThatDoesNotRead) {
  const QString file = OpenNewPool(QStringLiteral("office.bk"));
  const QString templates = core::AppFilePath(core::FILE_TEMPLATES);
  const QString backups = core::AppFilePath(core::FILE_TEMPLATES_BACKUP);
  const QByteArray shipped = testsupport::ReadBytes(templates);
  testsupport::HostedPeer site;
  ASSERT_TRUE(site.Started());
  site.PutSiteFile(kSiteTemplateFile, shipped);
  const QString maintenance = QStringLiteral(
      "Error: 13/Line 2: the template id \"The template service is down for maintenance.\" is not a number");
  const struct {
    const char* Name;
    QByteArray Installed;
    QString Error;
    QString Backup;        // the backup name of the revision the pool loaded
    QByteArray KeptBefore; // what an earlier update kept under that name
  } kCases[] = {
      {"the same revision", "2013.00.01\r\nThe template service is down for maintenance.\r\n", maintenance, "0.1", {}},
      {"a newer revision", "2013.00.02\r\nThe template service is down for maintenance.\r\n", maintenance, "0.2", {}},
      {"no version line", "Down for maintenance.\r\n",
       "Error: 13/Line 1: the version \"Down for maintenance.\" is not YYYY.RR.FF", "0.1", shipped},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    for (const QString& kept : setup::TemplateBackupFiles()) QFile::remove(kept);
    testsupport::WriteBytes(templates, shipped);
    poolops::OpenPool(file);
    testsupport::WriteBytes(templates, c.Installed);
    if (!c.KeptBefore.isEmpty()) testsupport::WriteBytes(backups + c.Backup, c.KeptBefore);
    // The pool opened on the unreadable file loads its revision numbers where it can.
    poolops::OpenPool(file);

    answerer().Clear();
    answerer().ExpectQuestion(core::IDYES);
    Trigger("MNU_Help_Template");
    EXPECT_EQ(answerer().PendingAnswers(), 0u) << ShownBoxes().toStdString();
    ASSERT_FALSE(answerer().Prompts().isEmpty());
    EXPECT_EQ(answerer().Prompts()[0],
              QStringLiteral("Your template file (template.dat) could not be read.\n\n") + c.Error +
                  QStringLiteral("\n\nA template configuration file that reads correctly is available for your "
                                 "version of Brackora Pro 2013.\n\nWould you like to install it now?"));
    EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Update Available"));
    if (c.KeptBefore.isEmpty()) Shot(answerer().Boxes()[0], "TemplateCheck_installed_file_does_not_read");
    EXPECT_EQ(testsupport::ReadBytes(templates), shipped);
    EXPECT_EQ(testsupport::ReadBytes(backups + c.Backup), c.KeptBefore.isEmpty() ? c.Installed : c.KeptBefore);
  }
}

}  // namespace
}  // namespace templatecheck_wiring
