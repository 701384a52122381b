#include "tools/reporttool.h"
#include "tools/dialogtool.h"
#include "tools/toolstreams.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <QUrl>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/resource.h>

#include "bracket/byes.h"
#include "bracket/geometry.h"
#include "bracket/results.h"
#include "bracket/scores.h"
#include "core/clock.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "core/working.h"
#include "platform/fonts.h"
#include "platform/forms/pagepreview.h"
#include "platform/printcontrol.h"
#include "pool/fingerprint.h"
#include "pool/state.h"
#include "print/forms/Export.h"
#include "print/paperpage.h"
#include "print/reportselection.h"
#include "online/mail.h"
#include "online/maildriver.h"
#include "online/request.h"
#include "programs/bkpro2013/wiring.h"
#include "reports/history.h"
#include "reports/picksheet/playersheet.h"
#include "reports/picksheet/sheetrows.h"
#include "reports/run/catalogue.h"
#include "reports/run/paperrecorder.h"
#include "reports/run/reportcommands.h"
#include "reports/run/reportrun.h"
#include "reports/services.h"
#include "reports/state.h"
#include "ui/entry/History.h"

namespace pooltool {

const char* const kReportArguments =
    "FILE CODE [--kind C|P|A|S] -o DIR [--mode web|export|mail|print|preview|pdf] [--title TEXT] "
    "[--export X|D|E|F --fields \"A;B\" [--delimiter C] [--qualifier C]] [--select all|N,N,...] "
    "[--set MEMBER=VALUE] [--set MEMBER(i)=VALUE] [--set-player N MEMBER=VALUE] [--setting NAME=VALUE] "
    "[--paper-log FILE] [--pool-hash] [--cancel-at-yield N] [--fail-writes-after BYTES] [--now \"M/D/YYYY h:mm:ss AM\"]";
const char* const kPickSheetArguments =
    "FILE --sheet N|results|blank [--html] [--set MEMBER=VALUE] [--set MEMBER(i)=VALUE] [--setting NAME=VALUE]";
const char* const kPlayArguments = "FILE --through-round R [--seed S]";
const char* const kPrintArguments =
    "FILE CODE [--kind C|P|A|S] [--title TEXT] [--select all|N,N,...] [--set MEMBER=VALUE] [--set MEMBER(i)=VALUE] "
    "[--set-player N MEMBER=VALUE] [--setting NAME=VALUE] (--pdf OUT.pdf | --printer-file OUT.pdf) [--bkd OUT.bkd]";

namespace {


int UsageError(const QString& why) {
  Err() << "pooltool: " << why << "\nusage: pooltool report " << kReportArguments << "\n";
  return 2;
}

// Messages to standard error; questions take their automatic answers. With CancelAtYield
// set, the working window's Cancel is pressed at that yield of the job.
class ReportToolFeedback : public core::FeedbackUi {
 public:
  int CancelAtYield = 0;
  int MessageBox(const QString& prompt, int buttons, const QString&) override {
    std::fprintf(stderr, "%s\n", qPrintable(prompt));
    const int automatic = core::state().QuestionAutomaticAnswer;
    if (automatic) return automatic;
    return (buttons & 7) == core::MB_OK ? core::IDOK : core::IDCANCEL;
  }
  void ShowWarningWindow() override {
    std::fprintf(stderr, "%s\n", qPrintable(core::WarningMessageText(core::state().WarningKey.trimmed())));
  }
  void ApplyPointer(int) override {}
  void Beep() override {}
  void SetStatusPanel(int, const QString&) override {}
  QString WorkingLabel() const override { return label_; }
  void SetWorkingLabel(const QString& text) override { label_ = text; }
  void ProcessEvents() override {
    if (CancelAtYield > 0 && ++yields_ == CancelAtYield) core::CancelWorkingJob();
  }

 private:
  QString label_;
  int yields_ = 0;
};

// The desktop is never started: a run's page, folder or file is printed instead, and a
// PDF the run opens with its program is printed as "open PDF <path>".
class QuietDesktop : public QObject {
  Q_OBJECT
 public:
  QuietDesktop() {
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
  }
  ~QuietDesktop() override {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
  }
 public slots:
  void Open(const QUrl& url) {
    const QString path = url.toLocalFile();
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) Out() << "open PDF " << path << "\n";
  }

 private:
  static constexpr const char* kSchemes[] = {"file", "http", "https", "mailto"};
};

struct Assignment {
  QString Member;
  std::optional<int> Index;
  QString Value;
};

std::optional<Assignment> ParseAssignment(const QString& text) {
  static const QRegularExpression form(QStringLiteral(R"(^(\w+)(?:\((\d+)\))?=(.*)$)"),
                                       QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch m = form.match(text);
  if (!m.hasMatch()) return std::nullopt;
  Assignment a{m.captured(1), std::nullopt, m.captured(3)};
  if (!m.captured(2).isEmpty()) a.Index = m.captured(2).toInt();
  return a;
}

bool SetPoolMember(const Assignment& a) {
  pool::State& p = pool::state();
  for (pool::Record* record : {static_cast<pool::Record*>(&p.Setup), static_cast<pool::Record*>(&p.Report),
                               static_cast<pool::Record*>(&p.Pairings)}) {
    if (record->Find(a.Member)) return record->SetValue(a.Member, a.Value, a.Index);
  }
  return false;
}

bool SetPlayerMember(int row, const Assignment& a) {
  pool::State& p = pool::state();
  if (row < 1 || row > p.PlayerCount || !p.Player.Find(a.Member)) return false;
  p.CurrentPlayer = row;
  pool::LoadPlayerRecordFromRow(p, QStringLiteral("FULL"));
  if (!p.Player.SetValue(a.Member, a.Value, a.Index)) return false;
  pool::StorePlayerRow(p);
  return true;
}

bool Select(const QString& which) {
  pool::State& p = pool::state();
  for (int row = 1; row <= p.PlayerCount; ++row) p.Players.PlayerSelected[row] = which == QLatin1String("all");
  p.SelectedPlayerCount = which == QLatin1String("all") ? p.PlayerCount : 0;
  if (which == QLatin1String("all")) return true;
  for (const QString& part : which.split(QLatin1Char(','))) {
    bool ok = false;
    const int row = part.trimmed().toInt(&ok);
    if (!ok || row < 1 || row > p.PlayerCount) return false;
    if (!p.Players.PlayerSelected[row]) ++p.SelectedPlayerCount;
    p.Players.PlayerSelected[row] = 1;
  }
  return true;
}

// "Report Default" of each --mode.
const struct {
  const char* Mode;
  const char* ReportDefault;
  int OutputMode;
} kModes[] = {
    {"web", "0", reports::OUTPUT_BROWSER}, {"export", "1", reports::OUTPUT_EXPORT}, {"mail", "2", reports::OUTPUT_MAIL},
    {"print", "3", reports::OUTPUT_PRINT}, {"preview", "4", reports::OUTPUT_PREVIEW}, {"pdf", "5", reports::OUTPUT_PDF},
};

struct ReportOptions {
  QString Path;
  QString Code;
  QString Kind;
  QString Folder;
  QString Mode = QStringLiteral("web");
  std::optional<QString> Title;
  QString ExportFormat;
  QString Fields;
  std::optional<QString> Delimiter;
  std::optional<QString> Qualifier;
  std::optional<QString> Selection;
  QList<Assignment> Members;
  QList<QPair<int, Assignment>> PlayerMembers;
  QStringList Settings;
  QString PaperLog;
  // The pool's fingerprint before and after the run is printed ("pool hash BEFORE AFTER").
  bool PoolHash = false;
  // The job runs as in the working window, whose Cancel is pressed at this yield (0 never).
  int CancelAtYield = 0;
  // Files of the process cannot grow past this many bytes (-1 no limit): writes then fail.
  qint64 FailWritesAfter = -1;
  // The clock stands at this time for the run (invalid: the system clock).
  QDateTime Now;
  // print: the run starts from the Reports menu and draws through the page engine into
  // these files: the PDF output's, or the printer's when it writes to a file.
  QString Pdf;
  QString PrinterFile;
  QString Bkd;
  bool ThroughMenu = false;
};

// The options, or the text of the usage error.
std::optional<QString> ParseReportOptions(const QStringList& args, ReportOptions& o) {
  QStringList positional;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    const auto value = [&] { return args[++i]; };
    if (!a.startsWith(QLatin1String("--")) && a != QLatin1String("-o")) {
      positional << a;
    } else if (a == QLatin1String("--pool-hash")) {
      o.PoolHash = true;
    } else if (!hasValue) {
      return a + QStringLiteral(" needs a value");
    } else if (a == QLatin1String("-o")) {
      o.Folder = value();
    } else if (a == QLatin1String("--kind")) {
      o.Kind = value();
      if (!QStringList({"C", "P", "A", "S"}).contains(o.Kind)) return QStringLiteral("--kind is C, P, A or S");
    } else if (a == QLatin1String("--mode")) {
      o.Mode = value();
    } else if (a == QLatin1String("--title")) {
      o.Title = value();
    } else if (a == QLatin1String("--export")) {
      o.ExportFormat = value();
      if (!QStringList({"X", "D", "E", "F"}).contains(o.ExportFormat)) return QStringLiteral("--export is X, D, E or F");
    } else if (a == QLatin1String("--fields")) {
      o.Fields = value();
    } else if (a == QLatin1String("--delimiter")) {
      o.Delimiter = value();
    } else if (a == QLatin1String("--qualifier")) {
      o.Qualifier = value();
    } else if (a == QLatin1String("--select")) {
      o.Selection = value();
    } else if (a == QLatin1String("--set")) {
      const std::optional<Assignment> set = ParseAssignment(value());
      if (!set) return QStringLiteral("--set takes MEMBER=VALUE or MEMBER(i)=VALUE");
      o.Members << *set;
    } else if (a == QLatin1String("--set-player")) {
      bool ok = false;
      const int row = value().toInt(&ok);
      if (!ok || i + 1 >= args.size()) return QStringLiteral("--set-player takes N MEMBER=VALUE");
      const std::optional<Assignment> set = ParseAssignment(value());
      if (!set) return QStringLiteral("--set-player takes N MEMBER=VALUE");
      o.PlayerMembers << qMakePair(row, *set);
    } else if (a == QLatin1String("--setting")) {
      const QString setting = value();
      if (!setting.contains(QLatin1Char('='))) return QStringLiteral("--setting takes NAME=VALUE");
      o.Settings << setting;
    } else if (a == QLatin1String("--paper-log")) {
      o.PaperLog = value();
    } else if (a == QLatin1String("--cancel-at-yield")) {
      bool ok = false;
      o.CancelAtYield = value().toInt(&ok);
      if (!ok || o.CancelAtYield < 1) return QStringLiteral("--cancel-at-yield takes a yield number from 1");
    } else if (a == QLatin1String("--fail-writes-after")) {
      bool ok = false;
      o.FailWritesAfter = value().toLongLong(&ok);
      if (!ok || o.FailWritesAfter < 0) return QStringLiteral("--fail-writes-after takes a byte count");
    } else if (a == QLatin1String("--now")) {
      o.Now = core::ReadDateTimeText(value());
      if (!o.Now.isValid()) return QStringLiteral("--now takes \"M/D/YYYY h:mm:ss AM\", not ") + args[i];
    } else {
      return QStringLiteral("unknown option ") + a;
    }
  }
  if (positional.size() != 2) return QStringLiteral("report takes a pool file and a report code");
  if (o.Folder.isEmpty()) return QStringLiteral("report needs -o DIR");
  o.Path = positional[0];
  o.Code = positional[1];
  bool knownMode = false;
  for (const auto& m : kModes) knownMode = knownMode || o.Mode == QLatin1String(m.Mode);
  if (!knownMode) return QStringLiteral("unknown --mode ") + o.Mode;
  if (o.Mode == QLatin1String("export") && (o.ExportFormat.isEmpty() || o.Fields.isEmpty())) {
    return QStringLiteral("--mode export needs --export and --fields");
  }
  return std::nullopt;
}

// A report code as a command sets it, or a catalogue report's default title.
std::optional<QPair<QString, QString>> ResolveCode(const QString& text, const QString& kind) {
  if (text.size() == 2 && text == text.toUpper()) return qMakePair(text, kind.isEmpty() ? QStringLiteral("C") : kind);
  const reports::CatalogueEntry* e = reports::FindReportByTitle(text);
  if (!e) return std::nullopt;
  return qMakePair(e->code(), kind.isEmpty() ? (e->kind().isEmpty() ? QStringLiteral("C") : e->kind()) : kind);
}

// The format option of each --export letter.
QString FormatOption(const QString& format) {
  if (format == QLatin1String("X")) return QStringLiteral("CB_XML");
  if (format == QLatin1String("E")) return QStringLiteral("CB_Excel");
  if (format == QLatin1String("F")) return QStringLiteral("CB_Fixed");
  return QStringLiteral("CB_Delimited");
}

// Fills the Export window as the manager would: each field of --fields chosen and added in
// order, the format option, the delimiter and qualifier typed, then Ok. A refused Ok has
// printed its message; the window is then cancelled, so nothing is exported.
void FillExportWindow(const ReportOptions& o) {
  print_forms::Export window;
  window.show();
  QString error;
  bool done = true;
  // "*" takes every field the report offers, as the All button does.
  if (o.Fields == QLatin1String("*")) done = Press(&window, QStringLiteral("BUT_All"), &error);
  for (const QString& name : o.Fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    if (name == QLatin1String("*")) continue;
    done = TypeInto(&window, QStringLiteral("SelectFrom"), name, &error) && Press(&window, QStringLiteral("BUT_Add"), &error);
    if (!done) break;
  }
  if (done) done = Press(&window, FormatOption(o.ExportFormat), &error);
  // The boxes take typing only for delimited text.
  const auto typed = [&](const char* box, const std::optional<QString>& text) {
    QWidget* control = window.findChild<QWidget*>(QString::fromLatin1(box));
    return !text || !control || !control->isEnabled() || TypeInto(&window, QString::fromLatin1(box), *text, &error);
  };
  if (done) done = typed("TXT_DelimChar", o.Delimiter) && typed("TXT_TextSep", o.Qualifier);
  if (done) done = Press(&window, QStringLiteral("BUT_Ok"), &error);
  if (!error.isEmpty()) Err() << "pooltool: " << error << "\n";
  if (window.isVisible()) Press(&window, QStringLiteral("BUT_Cancel"), &error);
}

// The dialogs of an export: the Export window filled from the options, the file in DIR.
void AnswerExportDialogs(const ReportOptions& o) {
  reports::RunHooks& h = reports::runHooks();
  h.ShowExportProperties = [&o] { FillExportWindow(o); };
  h.ChooseExportFile = [folder = o.Folder](const QString& extension) {
    reports::State& r = reports::state();
    const reports::CatalogueEntry* e = reports::FindReport(r.ReportCode, r.StandingsKind());
    const QString base = e ? reports::PageBaseName(pool::state(), *e) : QStringLiteral("export");
    // The dialog only offers folders that exist.
    QDir().mkpath(folder);
    r.ChosenFilePath = QDir(folder).filePath(core::SafeFileComponent(base) + QLatin1Char('.') + extension);
    r.ReportOutputPath = r.ChosenFilePath;
  };
}

QString DeliveryLine(const ReportOptions& o) {
  const reports::State& r = reports::state();
  switch (r.ReportOutputMode) {
    case reports::OUTPUT_BROWSER: return QStringLiteral("browser ") + r.PagePath;
    case reports::OUTPUT_EXPLORER: return QStringLiteral("folder ") + r.ReportFolderPath;
    case reports::OUTPUT_EXPORT: return QStringLiteral("export ") + r.ChosenFilePath;
    case reports::OUTPUT_MAIL: return QStringLiteral("mail");
    case reports::OUTPUT_PRINT: return QStringLiteral("print");
    case reports::OUTPUT_PREVIEW: return QStringLiteral("preview");
    case reports::OUTPUT_PDF:
      return QFileInfo::exists(r.ChosenFilePath) ? QStringLiteral("pdf ") + r.ChosenFilePath
                                                 : QStringLiteral("pdf recorded, not written: ") + r.ChosenFilePath;
    default: return QStringLiteral("written");
  }
}

// The run draws through the page engine as the program's does: the PDF file dialog
// answers OUT.pdf, and the printer writes its pages into the printer file.
void UsePageEngine(const ReportOptions& o) {
  print::InstallPaperPage();
  // The main window chooses the report font when it starts; a run without the window
  // chooses the same face, so its pages measure as the window's do.
  if (core::AppSettings().Value(QStringLiteral("Report Font Name")).trimmed().isEmpty()) {
    platform::ChooseDefaultFonts();
    core::AppSettings().SetValue(QStringLiteral("Report Font Name"), platform::FallbackFontName());
  }
  const QString pdf = QFileInfo(o.Pdf).absoluteFilePath();
  core::services().RunFileDialog = [pdf](const core::FileDialogRequest&) { return std::optional<QString>(pdf); };
  // A report document saved after the run needs its pages held beside the PDF.
  print::control().SetStreamedPdf(false, !o.Bkd.isEmpty());
  if (o.PrinterFile.isEmpty()) return;
  const QString file = QFileInfo(o.PrinterFile).absoluteFilePath();
  platform::printSupport().Print = [file](platform::PageSource& pages, bool, QString* error) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return platform_forms::PrintDocument(pages, printer, error);
  };
}

// The mail windows, answered as the manager who sends what the program composed: the compose
// window's Send, and a sending window whose status lines go to standard error.
void AnswerMailWindows() {
  online::Windows w = online::windows();
  w.ShowSmtpSend = [](bool silent) {
    online::UnseenSendView view([](const QString& line) { Err() << line << "\n"; });
    online::SmtpSend send(&view, silent);
    send.SendSmtpMessage();
  };
  w.ShowSmtpCompose = [] {
    const online::OutgoingMail o = online::mail().Outgoing;
    online::mail().KeepOutgoingMail = false;
    online::SendSmtpMail(o.To, o.From, o.FromName, o.Subject, o.Message, o.Cc, o.Bcc, o.Attachments);
  };
  online::SetWindows(std::move(w));
}

// The Reports menu's item of the report, with its checks; false when the menu has none.
bool RunMenuItem(const QPair<QString, QString>& code) {
  core::state().AbortRequested = QStringLiteral("N");
  // The menu's Tournament History item belongs to the history window's commands.
  if (code.first == QLatin1String("TH")) {
    ui_entry::PrintTournamentHistory();
    return true;
  }
  const reports::ReportMenuItem* item = reports::FindReportMenuItem(code.first, code.second);
  if (!item) {
    Err() << "pooltool: the Reports menu has no item for " << code.first << "\n";
    return false;
  }
  // The players --select marked stand for the Select Players To Print dialog's choice.
  reports::reportCommandHooks().ShowPrintSelection = [] { pool::state().PlayersChosen = QStringLiteral("Y"); };
  item->Run();
  return true;
}

int PrintResult(const ReportOptions& o, bool ran) {
  const bool written = ran && core::state().AbortRequested == QLatin1String("W");
  if (!written && ran && !o.PrinterFile.isEmpty() && print::control().LastFailure() != 0) {
    Err() << "pooltool: " << print::control().LastFailureDescription() << "\n";
  }
  if (written && !o.PrinterFile.isEmpty()) Out() << "printed " << o.PrinterFile << "\n";
  if (written && !o.Bkd.isEmpty()) {
    print::control().SaveDoc(o.Bkd);
    if (print::control().Error() != 0) {
      Err() << "pooltool: " << print::control().ErrorDescription() << "\n";
      return 1;
    }
  }
  return written ? 0 : 1;
}

// The job runs as in the working window, so that its yields let the feedback press Cancel.
void RunJobsAsInWorkingWindow() {
  core::services().ShowWorkingWindow = [] {
    core::State& c = core::state();
    c.WorkingWindowActive = true;
    core::RunQueuedJob();
    c.WorkingWindowActive = false;
  };
}

// A mailed report's end: a mailing that failed, stopped short or reached nobody is a failed
// run; one that went says to how many players.
int MailResult(int mailed) {
  const reports::State& r = reports::state();
  const bool failed = r.MailSmtpFailed == QLatin1String("Y") || r.MailMapiFailed == QLatin1String("Y");
  if (failed && mailed > 0) {
    Err() << "pooltool: the mailing stopped after " << mailed << " player(s)\n";
    return 1;
  }
  if (failed || mailed == 0) {
    Err() << "pooltool: nothing was mailed\n";
    return 1;
  }
  Out() << "mail sent to " << mailed << (mailed == 1 ? " player" : " players") << "\n";
  return 0;
}

// Tournament Scenarios run between the regional finals and the final, as their command checks.
bool ScenariosCanRun(pool::State& p) {
  pool::SetFinalRoundsLayout(p);
  for (int game = 57; game <= 60; ++game) {
    if (p.Pairings.Winner(game) == bracket::NotPlayedCode(game)) return false;
  }
  return p.Pairings.Winner(63) == bracket::NotPlayedCode(63);
}

int RunReportOf(const ReportOptions& o, const ToolSteps& steps) {
  if (!steps.OpenPoolFile(o.Path)) return 1;
  bkpro2013::InstallPoolManagerEngine();
  if (o.Now.isValid()) core::SetClock([now = o.Now] { return now; });
  pool::State& p = pool::state();
  // The run writes into DIR; the pool file itself is never written. A file named through the
  // menu (print --pdf) is a save dialog's answer: its folder must already exist.
  if (!o.ThroughMenu) QDir().mkpath(o.Folder);
  for (const char16_t* folder : {u"ReportDefaultDir", u"ReportPackageDefaultDir", u"ReportWebDefaultDir"}) {
    p.Setup.SetText(folder, QDir(o.Folder).absolutePath());
  }
  for (const Assignment& a : o.Members) {
    if (!SetPoolMember(a)) return UsageError(QStringLiteral("cannot set ") + a.Member + QStringLiteral(" to ") + a.Value);
  }
  for (const auto& [row, a] : o.PlayerMembers) {
    if (!SetPlayerMember(row, a)) {
      return UsageError(QStringLiteral("cannot set player %1's ").arg(row) + a.Member + QStringLiteral(" to ") + a.Value);
    }
  }
  core::Settings& settings = core::AppSettings();
  settings.SetValue(QStringLiteral("Display Report Selection"), o.Title ? QStringLiteral("Y") : QStringLiteral("N"));
  settings.SetValue(QStringLiteral("Web Display"), QStringLiteral("0"));
  settings.SetValue(QStringLiteral("Text Editor Type"), QStringLiteral("D"));
  int outputMode = reports::OUTPUT_BROWSER;
  for (const auto& m : kModes) {
    if (o.Mode == QLatin1String(m.Mode)) {
      settings.SetValue(QStringLiteral("Report Default"), QString::fromLatin1(m.ReportDefault));
      outputMode = m.OutputMode;
    }
  }
  for (const QString& setting : o.Settings) {
    settings.SetValue(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
  }
  if (o.Selection && !Select(*o.Selection)) return UsageError(QStringLiteral("--select takes all or player numbers"));
  const std::optional<QPair<QString, QString>> code = ResolveCode(o.Code, o.Kind);
  if (!code) return UsageError(QStringLiteral("no report is called ") + o.Code);
  // The entry page is the Deploy via Web wizard's, from the pool's entry settings; the
  // report run has neither its folder nor its settings.
  if (code->first == QLatin1String("TE") && !o.ThroughMenu) {
    return UsageError(QStringLiteral("the entry page is written by pooltool entrypage"));
  }
  // The Report Package, from the report command and from its Reports menu item alike, is
  // the package run: the index and every report it names, as web pages.
  const bool package = code->first == QLatin1String("RP");
  if (package) {
    settings.SetValue(QStringLiteral("Report Default"), QStringLiteral("0"));
    outputMode = reports::OUTPUT_BROWSER;
  }
  // The history is read from the template's history file first, as the History command does.
  if (code->first == QLatin1String("TH")) reports::ReadHistoryFile();

  if (o.Title) {
    reports::runHooks().ShowReportSelection = [title = *o.Title, outputMode] {
      reports::state().ReportOutputMode = outputMode;
      reports::state().ReportTitle = title;
    };
  }
  if (!o.ThroughMenu && code->first == QLatin1String("F4") && !ScenariosCanRun(p)) {
    Err() << "pooltool: Tournament Scenarios need the four regional finals decided and no champion\n";
    return 1;
  }
  if (o.Mode == QLatin1String("export")) AnswerExportDialogs(o);
  AnswerMailWindows();
  reports::PaperRecorder paper;
  const reports::CatalogueEntry* entry = reports::FindReport(code->first, code->second);
  const QString base = entry ? reports::PageBaseName(p, *entry) : QStringLiteral("report");
  paper.PdfChoice = QDir(o.Folder).filePath(core::SafeFileComponent(base) + QStringLiteral(".pdf"));
  reports::InstallPaperEngine(&paper);
  if (o.ThroughMenu && !package) {
    UsePageEngine(o);
  } else if (o.PaperLog.isEmpty() && (package || o.Mode == QLatin1String("web") || o.Mode == QLatin1String("pdf") ||
                                      o.Mode == QLatin1String("mail"))) {
    // The files a page links, a PDF output names or a mail attaches are written as the
    // program writes them: by its page engine. A paper log records the calls instead and
    // draws nothing.
    ReportOptions drawn = o;
    drawn.Pdf = paper.PdfChoice;
    UsePageEngine(drawn);
  }
  if (o.CancelAtYield > 0) RunJobsAsInWorkingWindow();

  const QByteArray before = o.PoolHash ? pool::PoolFingerprint(p) : QByteArray();
  const int mailedBefore = online::mailDriver().PlayersMailed;
  if (o.FailWritesAfter >= 0) LimitFileSizes(o.FailWritesAfter);
  bool ran = true;
  if (package) {
    core::state().AbortRequested = QStringLiteral("N");
    print::RunReportPackage();
  } else {
    ran = o.ThroughMenu ? RunMenuItem(*code) : reports::RunReportCommand(code->first, code->second);
  }
  reports::InstallPaperEngine(nullptr);
  if (o.PoolHash) Out() << "pool hash " << before << " " << pool::PoolFingerprint(p) << "\n";
  if (o.ThroughMenu && !package) return PrintResult(o, ran);
  if (!o.PaperLog.isEmpty()) {
    QFile log(o.PaperLog);
    const QByteArray calls = paper.Calls().join(QLatin1Char('\n')).toUtf8() + '\n';
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate) || log.write(calls) != calls.size() || !log.flush()) {
      Err() << "pooltool: cannot write " << o.PaperLog << ": " << log.errorString() << "\n";
      return 1;
    }
  }
  if (!ran || core::state().AbortRequested != QLatin1String("W")) return 1;
  if (reports::state().ReportOutputMode == reports::OUTPUT_MAIL) return MailResult(online::mailDriver().PlayersMailed - mailedBefore);
  Out() << DeliveryLine(o) << "\n";
  return 0;
}

// The run in an application of its own: messages to standard error, the desktop quiet.
int RunAnswered(const ReportOptions& options, const ToolSteps& steps) {
  ReportToolFeedback feedback;
  feedback.CancelAtYield = options.CancelAtYield;
  return RunOffscreen(feedback, [&] { return RunReportOf(options, steps); });
}

int PickSheetError(const QString& why) {
  Err() << "pooltool: " << why << "\nusage: pooltool picks " << kPickSheetArguments << "\n";
  return 2;
}

// The sheet's tables as a report run fills them before it writes the page.
int PrintPickSheet(const QStringList& args, const ToolSteps& steps) {
  QString path;
  QString sheet;
  bool html = false;
  QList<Assignment> members;
  QStringList settings;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--html")) {
      html = true;
    } else if (!a.startsWith(QLatin1String("--"))) {
      if (!path.isEmpty()) return PickSheetError(QStringLiteral("picks takes one pool file"));
      path = a;
    } else if (i + 1 >= args.size()) {
      return PickSheetError(a + QStringLiteral(" needs a value"));
    } else if (a == QLatin1String("--sheet")) {
      sheet = args[++i];
    } else if (a == QLatin1String("--set")) {
      const std::optional<Assignment> set = ParseAssignment(args[++i]);
      if (!set) return PickSheetError(QStringLiteral("--set takes MEMBER=VALUE or MEMBER(i)=VALUE"));
      members << *set;
    } else if (a == QLatin1String("--setting")) {
      settings << args[++i];
      if (!settings.last().contains(QLatin1Char('='))) return PickSheetError(QStringLiteral("--setting takes NAME=VALUE"));
    } else {
      return PickSheetError(QStringLiteral("unknown option ") + a);
    }
  }
  if (path.isEmpty()) return PickSheetError(QStringLiteral("picks needs a pool file"));
  bool isPlayer = false;
  const int player = sheet.toInt(&isPlayer);
  if (!isPlayer && sheet != QLatin1String("results") && sheet != QLatin1String("blank")) {
    return PickSheetError(QStringLiteral("--sheet takes a player number, results or blank"));
  }
  if (!steps.OpenPoolFile(path)) return 1;
  bkpro2013::InstallPoolManagerEngine();
  pool::State& p = pool::state();
  if (isPlayer && (player < 1 || player > p.PlayerCount)) {
    Err() << "pooltool: the pool has no player " << player << "\n";
    return 1;
  }
  for (const Assignment& a : members) {
    if (!SetPoolMember(a)) return PickSheetError(QStringLiteral("cannot set ") + a.Member + QStringLiteral(" to ") + a.Value);
  }
  for (const QString& setting : settings) {
    core::AppSettings().SetValue(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
  }

  reports::State& r = reports::state();
  r.ReportCode = isPlayer ? QStringLiteral("PP") : sheet == QLatin1String("results") ? QStringLiteral("TR") : QStringLiteral("PS");
  r.ReportOutputMode = html ? reports::OUTPUT_BROWSER : reports::OUTPUT_PRINT;
  r.PaperMode = !html;
  core::state().AbortRequested = QStringLiteral("N");
  reports::StartPickSheetRun();
  if (isPlayer) {
    reports::BuildPlayerPickSheet(player - 1);
  } else if (r.ReportCode == QLatin1String("TR")) {
    reports::BuildResultsPickSheet(html && p.Report.Text(u"GameSummary") == QLatin1String("Y"));
  } else {
    reports::BuildBlankPickSheet();
  }
  if (core::state().AbortRequested == QLatin1String("Y")) return 1;
  if (html) reports::SetPickCellClasses();
  for (int g = 1; g <= 63; ++g) {
    Out() << g << "\t" << r.PickSheetTeams[g] << "\t" << r.PickSheetColors[g] << "\t" << r.PickSheetCellClass[g] << "\t"
          << r.PickSheetCellPrefix[g] << "\t" << r.PickSheetCellSuffix[g] << "\t" << r.PickSheetGamePoints[g] << "\t"
          << r.PickSheetConfidence[g] << "\n";
  }
  const auto field = [](const QString& name, const QString& value) { Out() << name << "\t" << value << "\n"; };
  field(QStringLiteral("SheetIdLabel"), r.SheetIdLabel);
  field(QStringLiteral("SheetIdValue"), r.SheetIdValue);
  field(QStringLiteral("SheetIdLinkOpen"), r.SheetIdLinkOpen);
  for (int k = 1; k <= 5; ++k) {
    field(QStringLiteral("SheetInfoLabels%1").arg(k), r.SheetInfoLabels[k]);
    field(QStringLiteral("SheetInfoValues%1").arg(k), r.SheetInfoValues[k]);
  }
  field(QStringLiteral("SheetTieBreakerText"), r.SheetTieBreakerText);
  return 0;
}

}  // namespace

void LimitFileSizes(qint64 bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(bytes);
  setrlimit(RLIMIT_FSIZE, &limit);
}

int RunOffscreen(core::FeedbackUi& feedback, const std::function<int()>& body) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "pooltool";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  const QuietDesktop desktop;
  core::InstallFeedbackUi(&feedback);
  const int result = body();
  core::InstallFeedbackUi(nullptr);
  return result;
}

int RunWithToolFeedback(const std::function<int()>& body) {
  ReportToolFeedback feedback;
  return RunOffscreen(feedback, body);
}

int PickSheet(const QStringList& args, const ToolSteps& steps) {
  ReportToolFeedback feedback;
  core::InstallFeedbackUi(&feedback);
  const int result = PrintPickSheet(args, steps);
  core::InstallFeedbackUi(nullptr);
  return result;
}

int Report(const QStringList& args, const ToolSteps& steps) {
  ReportOptions options;
  if (const std::optional<QString> error = ParseReportOptions(args, options)) return UsageError(*error);
  return RunAnswered(options, steps);
}

int Print(const QStringList& args, const ToolSteps& steps) {
  QStringList rest;
  QString pdf;
  QString printerFile;
  QString bkd;
  for (int i = 0; i < args.size(); ++i) {
    const bool file = args[i] == QLatin1String("--pdf") || args[i] == QLatin1String("--bkd") ||
                      args[i] == QLatin1String("--printer-file");
    if (file && i + 1 < args.size()) {
      QString& target = args[i] == QLatin1String("--pdf") ? pdf : args[i] == QLatin1String("--bkd") ? bkd : printerFile;
      target = args[++i];
    } else if (args[i] == QLatin1String("-o") || args[i] == QLatin1String("--mode") ||
               args[i] == QLatin1String("--paper-log") || args[i] == QLatin1String("--export")) {
      Err() << "pooltool: print does not take " << args[i] << "\nusage: pooltool print " << kPrintArguments << "\n";
      return 2;
    } else {
      rest << args[i];
    }
  }
  if (pdf.isEmpty() == printerFile.isEmpty()) {
    Err() << "pooltool: print needs --pdf OUT.pdf or --printer-file OUT.pdf\nusage: pooltool print " << kPrintArguments
          << "\n";
    return 2;
  }
  const QString out = pdf.isEmpty() ? printerFile : pdf;
  rest << QStringLiteral("-o") << QFileInfo(out).absolutePath() << QStringLiteral("--mode")
       << (pdf.isEmpty() ? QStringLiteral("print") : QStringLiteral("pdf"));
  if (!printerFile.isEmpty()) rest << QStringLiteral("--setting") << QStringLiteral("Display Printer Setup=N");
  ReportOptions options;
  if (const std::optional<QString> error = ParseReportOptions(rest, options)) return UsageError(*error);
  options.Pdf = pdf;
  options.PrinterFile = printerFile;
  options.Bkd = bkd;
  options.ThroughMenu = true;
  return RunAnswered(options, steps);
}

int Play(const QStringList& args, const ToolSteps& steps) {
  QString path;
  int through = 0;
  quint32 seed = 1;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    bool ok = true;
    if (a == QLatin1String("--through-round") && i + 1 < args.size()) {
      through = args[++i].toInt(&ok);
      ok = ok && through >= 0 && through <= 6;
    } else if (a == QLatin1String("--seed") && i + 1 < args.size()) {
      seed = args[++i].toUInt(&ok);
    } else if (path.isEmpty() && !a.startsWith(QLatin1Char('-'))) {
      path = a;
    } else {
      ok = false;
    }
    if (!ok) {
      Err() << "usage: pooltool play " << kPlayArguments << "\n";
      return 2;
    }
  }
  if (path.isEmpty()) {
    Err() << "usage: pooltool play " << kPlayArguments << "\n";
    return 2;
  }
  if (!steps.OpenPoolFile(path)) return 1;
  pool::State& p = pool::state();
  pool::PairingsRecord& pairings = p.Pairings;
  for (int slot = 1; slot <= 64; ++slot) {
    if (pairings.SlotName(slot).trimmed().isEmpty()) pairings.SetSlotName(slot, QStringLiteral("Team %1").arg(slot));
  }
  const int size = p.Setup.NumberOfTeams();
  const bool headToHead = p.Setup.BracketOrHeadToHead().trimmed() != QLatin1String("B");
  QSet<int> byeGames;
  for (const bracket::FirstRoundGame& g : bracket::ByeRoundGames(size)) {
    if (bracket::IsByeSlot(g.UpperSlot, p)) byeGames.insert(g.Game);
  }
  const int first = bracket::FirstGameOfSize(size);
  const int lastRound = bracket::GameRound(first) + through - 1;
  // A head-to-head pool plays one round: the games of its first round that its teams fill.
  const auto [weekFirst, weekLast] = bracket::HeadToHeadSummaryGames(size, p.Setup.NumberOfTeamsPlaying());
  // A pool judged against the spread needs scores to judge by: each game played gets the
  // winner's score and a lower one. Other pools get winners alone, as a click sets them.
  const bool scored = bracket::JudgedAgainstSpread(p.Setup);
  QRandomGenerator random(seed);
  for (int game = 1; game <= 63; ++game) {
    const bool played = headToHead ? through >= 1 && game >= weekFirst && game <= weekLast
                                   : game >= first && !byeGames.contains(game) && bracket::GameRound(game) <= lastRound;
    if (!played) continue;
    // Round 1 pairs positions; later rounds the winners of the games feeding them.
    const bracket::GameCodes codes = bracket::CodesOfGame(game, pairings);
    const bool upperWins = random.bounded(2) == 0;
    if (scored) {
      const int winner = 10 + static_cast<int>(random.bounded(40));
      const QString high = QString::number(winner);
      const QString low = QString::number(random.bounded(winner));
      pairings.SetGameScores(game, upperWins ? high : low, upperWins ? low : high);
    }
    bracket::SetStraightResult(game, upperWins ? codes.Upper : codes.Lower, p);
  }
  if (!steps.SaveAs(path)) return 1;
  Out() << path << ": results through round " << through << "\n";
  return 0;
}

}  // namespace pooltool

#include "reporttool.moc"
