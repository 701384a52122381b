// The players' passwords, held in a player-information field, through the program's own
// wiring: the web site, the report package, every report's export and every mailing that
// goes to players hold none of them, while the manager's pool file keeps them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTimer>

#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "reports/run/reportcommands.h"
#include "tests/support/answerer.h"
#include "tests/support/desktop.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;
using bkpro2013test::Wiring;

const QStringList kPasswords = {QStringLiteral("Tulip7Quartz"), QStringLiteral("Walrus3Zinc")};

// Goes through the windows a command opens as a manager would: every field exported, every
// player chosen, each player mailed his own picks with a short note, the mail sent.
class WindowWalker {
 public:
  WindowWalker() {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
    timer_.start(5);
  }
  QStringList Unknown;

 private:
  void Answer() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    const QString name = w->objectName();
    const auto click = [w](const char* button) { testsupport::Click(w, QString::fromLatin1(button)); };
    if (name == QLatin1String("frmWebSite")) {
      click("BUT_Ok");
    } else if (name == QLatin1String("Export")) {
      click("BUT_All");
      click("CB_Delimited");
      click("BUT_Ok");
    } else if (name == QLatin1String("PrtPicks")) {
      click("BUT_All");
      click("BUT_Ok");
    } else if (name == QLatin1String("frmMailPicks")) {
      click("optOwnPicks");
      click("BUT_Ok");
    } else if (name == QLatin1String("frmMessage")) {
      testsupport::ControlAs<QPlainTextEdit>(w, QStringLiteral("txtText"))->setPlainText(QStringLiteral("Your picks"));
      click("BUT_Ok");
    } else if (name == QLatin1String("frmSMTP")) {
      // The placeholder body is refused: the players' instructions stand in its place.
      auto* body = testsupport::ControlAs<QPlainTextEdit>(w, QStringLiteral("txtMsg"));
      body->setPlainText(body->toPlainText().replace(QStringLiteral("Enter your message here."),
                                                      QStringLiteral("Unpack the program and start bkremote.")));
      // A message with nobody to send to is refused: it is closed unsent.
      click(w == sent_ ? "cmdExit" : "cmdSend");
      sent_ = w;
    } else if (name == QLatin1String("frmDeployEmail")) {
      testsupport::ControlAs<QAbstractButton>(w, QStringLiteral("RB_AttachLink"))->click();
      click("BUT_Ok");
    } else if (name != QLatin1String("frmSMTPSend") && name != QLatin1String("frmWorking")) {
      Unknown << name;
      if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
    }
  }
  QTimer timer_;
  QPointer<QWidget> sent_;
};

// The text of a received mail with every base64 part decoded, as its reader sees it; a PDF
// part as its text.
QString MailText(const QString& data) {
  QString text = data;
  static const QRegularExpression kBlock(QStringLiteral("(?:^[A-Za-z0-9+/=]{16,}\\r?\\n)+"),
                                         QRegularExpression::MultilineOption);
  for (auto it = kBlock.globalMatch(data); it.hasNext();) {
    const QByteArray part = QByteArray::fromBase64(it.next().captured(0).toLatin1());
    if (!part.startsWith("%PDF")) {
      text += QString::fromLatin1(part);
      continue;
    }
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("part.pdf"));
    testsupport::WriteBytes(pdf, part);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(pdftotext.waitForFinished(10000));
    text += QString::fromUtf8(pdftotext.readAllStandardOutput());
  }
  return text;
}

class PasswordWiring : public Wiring {
 protected:
  // Two players whose third field is their password; mail goes to the first field's address.
  QString OpenPoolWithPasswords() {
    const QString file = OpenNewPool(QStringLiteral("office.bk"));
    pool::State& p = pool::state();
    p.Setup.SetText(u"Tourney_Name", QStringLiteral("Office"));
    p.Setup.SetText(u"PlayerInfo1LAB", QStringLiteral("E-Mail Address"));
    p.Setup.SetText(u"PlayerInfo3LAB", QStringLiteral("Password"));
    p.Setup.SetInt(u"PlayerPasswordField", 3);
    p.Setup.SetInt(u"RouteUsing", 1);
    p.Setup.SetText(u"Contact_EMail", QStringLiteral("boss@pool.example"));
    for (int n = 1; n <= p.PlayerCount; ++n) {
      p.Players.PlayersInfo1.Set(n, p.Players.PlayersID[n].trimmed().toLower() + QStringLiteral("@pool.example"));
      p.Players.PlayersInfo3.Set(n, kPasswords[n - 1]);
      p.Players.PlayersRoute.Set(n, QStringLiteral("Y"));
    }
    // Every report of the package, and every option of the pick sheets and the lists shown.
    p.Report.SetText(u"PackageList", QStringLiteral("YYYYYYYYYYYYYYYYY"));
    for (int k = 1; k <= 10; ++k) p.Report.SetInt(u"Report1Fields", 1, k);
    poolops::SavePool(QStringLiteral("NORMAL"));
    return file;
  }

  // The files under a folder that hold a password, with the password found.
  static QStringList Leaks(const QString& folder) {
    QStringList leaks;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      const QByteArray bytes = testsupport::ReadBytes(path);
      for (const QString& word : kPasswords) {
        if (bytes.contains(word.toLatin1())) leaks << path + QStringLiteral(": ") + word;
      }
    }
    return leaks;
  }
};

TEST_F(PasswordWiring, TheSiteThePackageAndEveryExportHoldNoPassword) {
  const QString file = OpenPoolWithPasswords();
  pool::State& p = pool::state();
  const struct {
    const char* Name;
    const char16_t* Folder;
    const char* Command;
  } kRuns[] = {{"web site", u"ReportWebDefaultDir", "MNU_Tools_WebSite"},
               {"report package", u"ReportPackageDefaultDir", "MNU_ReportPackage"}};
  testsupport::DesktopRecorder desktop;
  WindowWalker walker;
  core::AppSettings().SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("0"));
  for (const auto& run : kRuns) {
    SCOPED_TRACE(run.Name);
    const QString folder = dir_.file(QString::fromLatin1(run.Name));
    p.Setup.SetText(run.Folder, folder);
    answerer().Clear();
    Trigger(run.Command);
    EXPECT_FALSE(QDir(folder).entryList(QDir::Files).isEmpty()) << answerer().Prompts().join('\n').toStdString();
    EXPECT_EQ(Leaks(folder), QStringList());
  }

  // Every report's export, every field chosen.
  const QString exports = dir_.file(QStringLiteral("exports"));
  QDir().mkpath(exports);
  core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("1"));
  core::AppSettings().SetValue(QStringLiteral("Text Editor Type"), QStringLiteral("D"));
  core::services().RunFileDialog = [&exports](const core::FileDialogRequest& r) -> std::optional<QString> {
    static int n = 0;
    return QDir(exports).filePath(QStringLiteral("export%1").arg(++n) + r.DefaultExtension);
  };
  int exported = 0;
  for (const reports::ReportMenuItem& item : reports::ReportMenuItems()) {
    SCOPED_TRACE(item.Control);
    // Season Standings is offered only in a pool of seasons.
    if (!Window().Action(QString::fromLatin1(item.Control))->isVisible()) continue;
    const int before = static_cast<int>(QDir(exports).entryList(QDir::Files).size());
    answerer().Clear();
    Trigger(item.Control);
    exported += static_cast<int>(QDir(exports).entryList(QDir::Files).size()) - before;
  }
  EXPECT_GE(exported, 4);
  EXPECT_EQ(Leaks(exports), QStringList());
  EXPECT_EQ(walker.Unknown, QStringList());

  // The manager's own file keeps them.
  const QByteArray pool = testsupport::ReadBytes(file);
  for (const QString& word : kPasswords) EXPECT_TRUE(pool.contains(word.toLatin1())) << word.toStdString();
}

TEST_F(PasswordWiring, EveryMailingToThePlayersHoldsNoPassword) {
  OpenPoolWithPasswords();
  testsupport::SmtpPeer smtp;
  ASSERT_TRUE(smtp.Started());
  core::AppSettings().SetValue(QStringLiteral("Mail Type"), QStringLiteral("3"));
  core::AppSettings().SetValue(QStringLiteral("SMTP Server"), QStringLiteral("127.0.0.1"));
  core::AppSettings().SetValue(QStringLiteral("SMTP Port"), QString::number(smtp.Port()));
  core::AppSettings().SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
  core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("2"));
  testsupport::DesktopRecorder desktop;
  WindowWalker walker;
  // Each kind of mailing; the reports attached as their pages and as one PDF.
  const struct {
    const char* Command;
    const char* AttachType;
    bool Mails;
  } kRuns[] = {
      {"MNU_Mail_General", "0", true},
      {"MNU_Mail_Reminder", "0", false},  // every player has picks: nobody to remind
      {"MNU_Mail_Confirmation", "0", true},
      {"MNU_DeployEmail", "0", true},
      {"MNU_Print_Players", "0", true},
      {"MNU_Print_Players", "1", true},
      {"MNU_Print_Player_Picks", "0", true},
      {"MNU_Print_Player_Picks", "1", true},
      {"MNU_Print_Current_Standings", "0", true},
      {"MNU_Print_Current_Standings", "1", true},
  };
  for (const auto& run : kRuns) {
    SCOPED_TRACE(std::string(run.Command) + " attach type " + run.AttachType);
    core::AppSettings().SetValue(QStringLiteral("Attach Type"), QString::fromLatin1(run.AttachType));
    const size_t before = smtp.Mails().size();
    answerer().Clear();
    // The new pool's pairings are not entered: Deploy via E-Mail asks to go on.
    if (qstrcmp(run.Command, "MNU_DeployEmail") == 0) answerer().ExpectQuestion(core::IDYES);
    Trigger(run.Command);
    EXPECT_EQ(smtp.Mails().size() > before, run.Mails) << answerer().Prompts().join('\n').toStdString();
  }
  bool picksSeen = false;
  for (const testsupport::SmtpPeer::Mail& mail : smtp.Mails()) {
    const QString text = MailText(mail.Data);
    picksSeen = picksSeen || text.contains(QStringLiteral("E-Mail Address"), Qt::CaseInsensitive);
    for (const QString& word : kPasswords) {
      EXPECT_FALSE(text.contains(word)) << mail.To.join(',').toStdString() << " got " << word.toStdString();
    }
  }
  EXPECT_TRUE(picksSeen) << "no mailed report shows the players' fields";
  EXPECT_EQ(walker.Unknown, QStringList());
}

}  // namespace
