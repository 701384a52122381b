// Help > Check for Template Setup Changes as the pool manager wires it, against the
// hosted-service stand-in: a download cut at a line end, which reads whole but lacks templates
// the installed file holds, is refused; and an installed file that does not read is no reason
// to keep it, whatever the revision numbers say.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// The copies kept beside template.dat, whether they read or not.
QStringList KeptCopies() {
  const QFileInfo first(core::AppFilePath(core::FILE_TEMPLATES_BACKUP));
  QStringList kept;
  for (const QFileInfo& f : QDir(first.path()).entryInfoList({first.fileName() + QLatin1Char('*')}, QDir::Files)) {
    kept << f.filePath();
  }
  return kept;
}

// A template.dat an earlier update left unreadable, as the program starts with it: the good
// file on the site is offered, whether its revision is the same, older, or nothing can be
// compared, and installed. Nothing is said of years the unreadable file does not hold, its
// error quotes a short part of the bad line, and it is not kept as a copy to restore: when
// template.dat breaks again later, only a copy that reads is offered.
TEST_F(Wiring, TheTemplateCheckOffersAWholeDownloadForAnInstalledFileThatDoesNotRead) {
  const QString file = OpenNewPool(QStringLiteral("office.bk"));
  const QString templates = core::AppFilePath(core::FILE_TEMPLATES);
  const QString backups = core::AppFilePath(core::FILE_TEMPLATES_BACKUP);
  const QByteArray shipped = testsupport::ReadBytes(templates);
  testsupport::HostedPeer site;
  ASSERT_TRUE(site.Started());
  site.PutSiteFile(kSiteTemplateFile, shipped);
  const QByteArray maintenanceFile = "2013.00.01\r\nThe template service is down for maintenance.\r\n";
  const QString maintenance = QStringLiteral(
      "Error: 13/Line 2: the template id \"The template service is down for maintenance.\" is not a number");
  // A server's error page, one long line with a tab in it.
  const QByteArray page = "<html><head><title>503</title></head><body>\tThe service is down. " + QByteArray(400, 'x') +
                          "</body></html>\r\n";
  const struct {
    const char* Name;
    QByteArray Installed;
    QString Error;
    QByteArray KeptBefore;  // what an earlier update kept as template.dat_backup.0.0
  } kCases[] = {
      {"the same revision", maintenanceFile, maintenance, {}},
      {"a newer revision", "2013.00.02\r\nThe template service is down for maintenance.\r\n", maintenance, {}},
      {"no version line", "Down for maintenance.\r\n",
       "Error: 13/Line 1: the version \"Down for maintenance.\" is not YYYY.RR.FF", shipped},
      {"an empty file", "", "Error: 62/Input past end of file", {}},
      {"an error page", page,
       "Error: 13/Line 1: the version \"<html><head><title>503</title></head><body>?The service is d...\" is not "
       "YYYY.RR.FF",
       {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    for (const QString& kept : KeptCopies()) QFile::remove(kept);
    if (!c.KeptBefore.isEmpty()) testsupport::WriteBytes(backups + QStringLiteral("0.0"), c.KeptBefore);
    // The program starts with the unreadable file: the pool loads what revision numbers it can.
    testsupport::WriteBytes(templates, c.Installed);
    setup::templateRecord() = setup::TemplateRecord{};
    answerer().Clear();
    poolops::OpenPool(file);

    answerer().Clear();
    answerer().ExpectQuestion(core::IDYES);
    Trigger("MNU_Help_Template");
    EXPECT_EQ(answerer().PendingAnswers(), 0u) << ShownBoxes().toStdString();
    ASSERT_FALSE(answerer().Prompts().isEmpty());
    EXPECT_EQ(answerer().Prompts()[0],
              QStringLiteral("Your template file (template.dat) could not be read.\n\n") + c.Error +
                  QStringLiteral("\n\nA template configuration file that reads correctly is available for your "
                                 "version of Brackora Pro 2013.\n\nWould you like to install it now?"))
        << ShownBoxes().toStdString();
    EXPECT_FALSE(answerer().Showed(QStringLiteral("does not match"))) << ShownBoxes().toStdString();
    EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Update Available"));
    if (c.Installed == page) Shot(answerer().Boxes()[0], "TemplateCheck_installed_file_does_not_read");
    EXPECT_EQ(testsupport::ReadBytes(templates), shipped);
    // Only what was kept before is kept.
    EXPECT_EQ(KeptCopies(), c.KeptBefore.isEmpty() ? QStringList() : QStringList{backups + QStringLiteral("0.0")});
    EXPECT_EQ(testsupport::ReadBytes(backups + QStringLiteral("0.0")), c.KeptBefore);

    // template.dat breaks again: the loader's box offers only a copy that reads.
    testsupport::WriteBytes(templates, maintenanceFile);
    answerer().Clear();
    poolops::OpenPool(file);
    const QString readError =
        QStringLiteral("The template definition file (template.dat) could not be read or you do not have appropriate "
                       "permissions to access this file.\n\n") +
        maintenance;
    EXPECT_EQ(answerer().Prompts().value(0),
              c.KeptBefore.isEmpty()
                  ? readError
                  : readError + QStringLiteral("\n\nThe file as it was before an update replaced it is kept in:\n\n") +
                        backups + QStringLiteral("0.0\n\nCopy it over template.dat to use it again."))
        << ShownBoxes().toStdString();
    if (!c.KeptBefore.isEmpty()) Shot(answerer().Boxes()[0], "TemplateCheck_read_error_offers_a_copy_that_reads");
  }
  testsupport::WriteBytes(templates, shipped);
}

}  // namespace
}  // namespace templatecheck_wiring
