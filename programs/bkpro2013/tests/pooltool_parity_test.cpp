// pooltool is the pool manager without its windows: each of its commands that the program
// also runs writes what the program writes through its own wiring, on the shipped samples,
// and sends what the program sends.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include "core/clock.h"
#include "core/codec.h"
#include "core/text.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "reports/picksheet/pickreport.h"
#include "reports/run/reportcommands.h"
#include "web/forms/Web.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/desktop.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;
using bkpro2013test::Wiring;

const char* const kSamples[] = {"college_bb_mens16.bk", "college_bb_mens.bk", "college_bb_lakeshore.bk"};
const char* const kNow = "3/20/2013 9:30:00 PM";

struct ToolRun {
  int ExitCode = -1;
  QString Out, Err;
};

ToolRun RunPooltool(const QStringList& args) {
  QProcess process;
  process.start(testsupport::PoolToolPath(), args);
  EXPECT_TRUE(process.waitForFinished(60000)) << args.join(' ').toStdString();
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// Every file under a folder by its path inside it, with its bytes.
QMap<QString, QByteArray> FolderBytes(const QString& folder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files.insert(QDir(folder).relativeFilePath(path), testsupport::ReadBytes(path));
  }
  return files;
}

// The names of the files that differ between two folders, or that only one holds; the first
// differing line of a text file with it.
QStringList ParityDifferences(const QMap<QString, QByteArray>& program, const QMap<QString, QByteArray>& tool) {
  QStringList out;
  for (auto it = program.cbegin(); it != program.cend(); ++it) {
    if (!tool.contains(it.key())) {
      out << QStringLiteral("only the program wrote ") + it.key();
    } else if (tool.value(it.key()) != it.value()) {
      const QList<QByteArray> a = it.value().split('\n');
      const QList<QByteArray> b = tool.value(it.key()).split('\n');
      qsizetype line = 0;
      while (line < a.size() && line < b.size() && a[line] == b[line]) ++line;
      out << it.key() + QStringLiteral(" differs at line %1: program ").arg(line + 1) +
                 QString::fromLatin1(a.value(line).left(160)) + QStringLiteral(" | tool ") +
                 QString::fromLatin1(b.value(line).left(160));
    }
  }
  for (auto it = tool.cbegin(); it != tool.cend(); ++it) {
    if (!program.contains(it.key())) out << QStringLiteral("only the tool wrote ") + it.key();
  }
  return out;
}

// The manager who takes each question's suggested answer, as pooltool's runs do.
class SuggestedAnswers : public testsupport::ScriptedAnswerer {
 public:
  int MessageBox(const QString& prompt, int buttons, const QString& title) override {
    const int suggested = core::state().QuestionAutomaticAnswer;
    if (suggested != 0 && (buttons & 7) != core::MB_OK) return suggested;
    return ScriptedAnswerer::MessageBox(prompt, buttons, title);
  }
};

class ToolParity : public Wiring {
 protected:
  void SetUp() override {
    Wiring::SetUp();
    core::InstallFeedbackUi(&answers_);
    // The templates' history files, where the setup package puts them beside the tool too.
    const QDir history(testsupport::SourceDir() + QStringLiteral("/data/history"));
    QDir().mkpath(core::state().SharedDataFolder + QStringLiteral("/history"));
    for (const QString& name : history.entryList(QDir::Files)) {
      QFile::copy(history.filePath(name), core::state().SharedDataFolder + QStringLiteral("/history/") + name);
    }
    core::SetClock([] { return core::ReadDateTimeText(QString::fromLatin1(kNow)); });
    core::AppSettings().SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
    core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("0"));
  }
  void TearDown() override {
    core::SetClock({});
    Wiring::TearDown();
    core::InstallFeedbackUi(&answerer());
  }
  SuggestedAnswers answers_;

  // A copy of the shipped sample, opened as the manager opens it.
  QString OpenSample(const char* name) {
    const QString file = dir_.file(QString::fromLatin1(name));
    QFile::remove(file);
    EXPECT_TRUE(QFile::copy(testsupport::SourceDir() + QStringLiteral("/data/samples/") + QLatin1String(name), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    answers_.Clear();
    poolops::OpenPool(file);
    EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
    return file;
  }
};

// Build Web Site and pooltool site: the same files, byte for byte.
TEST_F(ToolParity, TheSiteIsTheProgramsSite) {
  for (const char* sample : kSamples) {
    SCOPED_TRACE(sample);
    const QString file = OpenSample(sample);
    const QString programSite = dir_.file(QStringLiteral("program-site-") + QLatin1String(sample));
    pool::state().Setup.SetText(u"ReportWebDefaultDir", programSite);
    testsupport::DesktopRecorder desktop;
    QTimer::singleShot(0, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      testsupport::Click(dialog, QStringLiteral("BUT_Ok"));
    });
    Trigger("MNU_Tools_WebSite");
    const QString toolSite = dir_.file(QStringLiteral("tool-site-") + QLatin1String(sample));
    const ToolRun run = RunPooltool({"site", file, "-o", toolSite, "--now", kNow});
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const QMap<QString, QByteArray> program = FolderBytes(programSite);
    ASSERT_FALSE(program.isEmpty());
    EXPECT_EQ(ParityDifferences(program, FolderBytes(toolSite)), QStringList());
  }
}

// The texts and short names the samples leave empty, which their reports need; false when the
// report needs nothing.
bool GiveWhatTheReportNeeds(const QString& code) {
  pool::State& p = pool::state();
  const struct {
    const char* Code;
    const char16_t* Type;
    const char16_t* Stored;
  } kTexts[] = {{"RU", u"RulesType", u"Rules"}, {"PZ", u"PrizesType", u"Prizes"}, {"NW", u"NewsType", u"News"}};
  for (const auto& t : kTexts) {
    if (code != QLatin1String(t.Code)) continue;
    p.Setup.SetText(t.Type, QStringLiteral("T"));
    p.Setup.SetText(t.Stored, QStringLiteral("Picks close at tip-off of the first game.\r\nOne entry per player & no \"late\" picks."));
    return true;
  }
  if (code == QLatin1String("PX")) {
    for (int slot = 1; slot <= pool::kSlots; ++slot) p.Pairings.SetShortName(slot, QStringLiteral("T%1").arg(slot));
    return true;
  }
  return false;
}

// A report's pages from each Reports menu item and from pooltool report with the item's code:
// the same files. Where the menu refuses a report, the tool's menu run refuses it alike.
TEST_F(ToolParity, EachReportIsTheProgramsReport) {
  for (const char* sample : kSamples) {
    for (const reports::ReportMenuItem& item : reports::ReportMenuItems()) {
      SCOPED_TRACE(std::string(sample) + " " + item.Control);
      // Each run starts from the pool as opened, as each of the tool's runs does, with what the
      // shipped samples lack for the report saved into it.
      const QString file = OpenSample(sample);
      const bool given = GiveWhatTheReportNeeds(QLatin1String(item.Code));
      if (given) poolops::SavePool(QStringLiteral("NORMAL"));
      const QString programFolder = dir_.file(QStringLiteral("program-%1-%2").arg(QLatin1String(sample), QLatin1String(item.Control)));
      pool::state().Setup.SetText(u"ReportDefaultDir", programFolder);
      testsupport::DesktopRecorder desktop;
      answers_.Clear();
      // Select Players To Print: every player, as the tool's --select all.
      QTimer select;
      QObject::connect(&select, &QTimer::timeout, [] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != QLatin1String("PrtPicks")) return;
        testsupport::Click(w, QStringLiteral("BUT_All"));
        testsupport::Click(w, QStringLiteral("BUT_Ok"));
      });
      select.start(5);
      // A report the menu hides for this pool is not run by the program.
      const bool hidden = !Window().Action(QString::fromLatin1(item.Control))->isVisible();
      if (!hidden) Trigger(item.Control);
      select.stop();
      const QStringList refusals = answers_.Prompts();
      const QMap<QString, QByteArray> program = FolderBytes(programFolder);
      if (program.isEmpty()) {
        EXPECT_FALSE(given) << refusals.join('\n').toStdString();
        // pooltool report runs the report by its code, as the program's own runs by code do,
        // without the menu's checks; pooltool print runs the menu item, and refuses as it does.
        const QString pdf = dir_.file(QStringLiteral("refused.pdf"));
        QStringList printArgs = {"print", file, item.Code, "--pdf", pdf};
        if (*item.Kind) printArgs << "--kind" << item.Kind;
        const ToolRun print = RunPooltool(printArgs);
        EXPECT_EQ(print.ExitCode, 1) << print.Err.toStdString();
        if (!hidden) {
          EXPECT_EQ(print.Err.trimmed(), refusals.join(QStringLiteral("\n")).trimmed());
        }
        EXPECT_FALSE(QFile::exists(pdf));
        continue;
      }
      const QString toolFolder = dir_.file(QStringLiteral("tool-%1-%2").arg(QLatin1String(sample), QLatin1String(item.Control)));
      QStringList args = {"report", file, item.Code, "-o", toolFolder, "--mode", "web", "--now", kNow};
      if (*item.Kind) args << "--kind" << item.Kind;
      if (QLatin1String(item.Code) == QLatin1String("PP")) args << "--select" << "all";
      const ToolRun run = RunPooltool(args);
      EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
      EXPECT_EQ(ParityDifferences(program, FolderBytes(toolFolder)), QStringList());
    }
  }
}

// A report mailed from the program and from pooltool report --mode mail reaches the same
// players over SMTP with the same subject and attachments.
TEST_F(ToolParity, AMailedReportGoesOutAsTheProgramSendsIt) {
  testsupport::SmtpPeer smtp;
  ASSERT_TRUE(smtp.Started());
  const QStringList mailSettings = {"Mail Type=3", "SMTP Server=127.0.0.1", "SMTP Port=" + QString::number(smtp.Port()),
                                    "Attach Type=0"};
  for (const QString& setting : mailSettings) {
    core::AppSettings().SetValue(setting.section('=', 0, 0), setting.section('=', 1));
  }
  core::AppSettings().SetValue(QStringLiteral("Report Default"), QStringLiteral("2"));
  const QString file = OpenSample(kSamples[0]);
  pool::State& p = pool::state();
  p.Setup.SetText(u"Contact_EMail", QStringLiteral("boss@pool.example"));
  for (int n = 1; n <= 2; ++n) {
    p.Players.PlayersInfo3.Set(n, QStringLiteral("player%1@pool.example").arg(n));
    p.Players.PlayersRoute.Set(n, QStringLiteral("Y"));
  }
  poolops::SavePool(QStringLiteral("NORMAL"));
  p.Setup.SetText(u"ReportDefaultDir", dir_.file(QStringLiteral("program-mail")));
  // The compose window sends the message as the program composed it.
  QTimer send;
  QPointer<QWidget> sent;
  QObject::connect(&send, &QTimer::timeout, [&sent] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w->objectName() != QLatin1String("frmSMTP")) return;
    // A message the window refuses is closed unsent.
    testsupport::Click(w, w == sent ? QStringLiteral("cmdExit") : QStringLiteral("cmdSend"));
    sent = w;
  });
  send.start(5);
  answers_.Clear();
  Trigger("MNU_Print_Current_Standings");
  send.stop();
  ASSERT_EQ(smtp.Mails().size(), 1u) << answers_.Prompts().join('\n').toStdString();

  QStringList args = {"report", file, "ST", "-o", dir_.file(QStringLiteral("tool-mail")), "--mode", "mail", "--now", kNow};
  for (const QString& setting : mailSettings) args << "--setting" << setting;
  const ToolRun run = RunPooltool(args);
  EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  EXPECT_FALSE(run.Err.contains(QStringLiteral("cannot be sent by e-mail"))) << run.Err.toStdString();
  ASSERT_EQ(smtp.Mails().size(), 2u) << run.Err.toStdString();
  const std::vector<testsupport::SmtpPeer::Mail> mails = smtp.Mails();
  const testsupport::SmtpPeer::Mail& program = mails[0];
  const testsupport::SmtpPeer::Mail& tool = mails[1];
  EXPECT_EQ(tool.From, program.From);
  EXPECT_EQ(tool.To, program.To);
  EXPECT_EQ(program.To, (QStringList{"player1@pool.example", "player2@pool.example"}));
  // The headers that name the message and its parts; dates and boundaries differ by nature.
  const auto named = [](const QString& data) {
    QStringList lines;
    for (const QString& line : data.split(QStringLiteral("\r\n"))) {
      if (line.startsWith(QStringLiteral("Subject:")) || line.startsWith(QStringLiteral("To:")) ||
          line.startsWith(QStringLiteral("Content-Disposition:"))) {
        lines << line;
      }
    }
    return lines;
  };
  EXPECT_FALSE(named(program.Data).filter(QStringLiteral("attachment")).isEmpty()) << program.Data.toStdString();
  EXPECT_EQ(named(tool.Data), named(program.Data));
}

// The pages the tool writes name the fonts the program's open chose for them.
TEST_F(ToolParity, TheToolsPagesNameTheProgramsFonts) {
  const QString file = OpenSample(kSamples[0]);
  const QString folder = dir_.file(QStringLiteral("entry"));
  const ToolRun run = RunPooltool({"entrypage", file, "-o", folder});
  ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
  const QString css = core::FromAnsi(testsupport::ReadBytes(QDir(folder).filePath(QStringLiteral("brackora.css"))));
  ASSERT_FALSE(css.isEmpty()) << run.Out.toStdString();
  EXPECT_FALSE(css.contains(QStringLiteral("FONT-FAMILY: ,"), Qt::CaseInsensitive)) << css.left(400).toStdString();
  EXPECT_TRUE(css.contains(QStringLiteral("arial, verdana, helvetica, sans-serif"), Qt::CaseInsensitive));
}

// Deploy via Web's components, run through the wizard on each sample, and pooltool entrypage
// and pickscript on the pool as the wizard left it: the same page, the same script.
TEST_F(ToolParity, TheEntryPageIsTheWizardsPage) {
  const struct {
    const char* Name;
    const char* Method;  // the wizard's method button and the tool's --method
    const char* MethodLetter;
    const char* Script;  // the wizard's script button and pickscript's language
    const char* Language;
    const char* ScriptFile;
  } kCases[] = {
      // The Basic method posts to the hosting service, whose account the wizard asks for first.
      {"advanced perl", "RB_WebAdvanced", "A", "RB_ScriptPerl", "--perl", "pickentry.pl"},
      {"advanced asp", "RB_WebAdvanced", "A", "RB_ScriptASP", "--asp", "pickentry.asp"},
  };
  for (const char* sample : kSamples) {
    for (const auto& c : kCases) {
      SCOPED_TRACE(std::string(sample) + " " + c.Name);
      const QString file = OpenSample(sample);
      const QString run = QLatin1String(sample) + QLatin1Char('-') + QString::fromLatin1(c.Name).replace(' ', '-');
      const QString programFolder = dir_.file(QStringLiteral("program-entry-") + run);
      QDir().mkpath(programFolder);
      testsupport::DesktopRecorder desktop;
      int finished = -1;
      QTimer::singleShot(0, [&] {
        auto* wizard = qobject_cast<web_forms::Web*>(QApplication::activeModalWidget());
        ASSERT_NE(wizard, nullptr);
        const auto check = [wizard](const char* button) {
          testsupport::ControlAs<QRadioButton>(wizard, QString::fromLatin1(button))->setChecked(true);
        };
        const auto type = [wizard](const char* box, const char* text) {
          testsupport::ControlAs<QLineEdit>(wizard, QString::fromLatin1(box))->setText(QString::fromLatin1(text));
        };
        check(c.Method);
        check(c.Script);
        type("TXT_PerlBase", "#!/usr/bin/perl");
        type("TXT_ScriptFile", c.ScriptFile);
        type("TXT_DataFile", "playerpicks.bkw");
        while (wizard->CurrentStep() < 10) {
          const int before = wizard->CurrentStep();
          testsupport::Click(wizard, QStringLiteral("BUT_Next"));
          if (wizard->CurrentStep() == before) {
            wizard->reject();
            FAIL() << "the wizard stayed on step " << before << ": " << answers_.Prompts().join(" | ").toStdString();
          }
        }
        testsupport::ControlAs<QLineEdit>(wizard, QStringLiteral("TXT_WebFolderDir"))->setText(programFolder);
        testsupport::Click(wizard, QStringLiteral("BUT_Next"));
        finished = wizard->isVisible() ? 0 : wizard->result();
        if (wizard->isVisible()) wizard->reject();
      });
      answers_.Clear();
      Trigger("MNU_DeployWeb");
      ASSERT_EQ(finished, QDialog::Accepted) << answers_.Prompts().join(" | ").toStdString();
      // The tool reads the wizard's choices from the pool file.
      poolops::SavePool(QStringLiteral("NORMAL"));
      const QString toolFolder = dir_.file(QStringLiteral("tool-entry-") + run);
      const ToolRun page = RunPooltool({"entrypage", file, "-o", toolFolder, "--method", c.MethodLetter});
      ASSERT_EQ(page.ExitCode, 0) << page.Err.toStdString();
      QMap<QString, QByteArray> program = FolderBytes(programFolder);
      // The mail script has no command of its own.
      program.remove(QStringLiteral("bksendmail.pl"));
      ASSERT_TRUE(program.contains(reports::EntryPageFile())) << program.keys().join(' ').toStdString();
      QMap<QString, QByteArray> tool = FolderBytes(toolFolder);
      // pickscript writes its own page beside the script: the script alone is compared.
      const QString scriptFile = dir_.file(QStringLiteral("tool-script-") + run) + QLatin1Char('/') + QLatin1String(c.ScriptFile);
      QDir().mkpath(QFileInfo(scriptFile).absolutePath());
      const ToolRun script = RunPooltool({"pickscript", file, c.Language, "-o", scriptFile});
      ASSERT_EQ(script.ExitCode, 0) << script.Err.toStdString();
      tool.insert(QString::fromLatin1(c.ScriptFile), testsupport::ReadBytes(scriptFile));
      EXPECT_EQ(ParityDifferences(program, tool), QStringList());
    }
  }
}

}  // namespace
