// pooltool entrypage: the pick-entry page of a pool, with the entry page settings the
// Deploy via Web wizard would load from the pool's own choices, written into a folder.
#include "tools/entrypagetool.h"

#include <QDir>
#include <QFileInfo>

#include "bracket/byes.h"
#include "core/feedback.h"
#include "core/state.h"
#include "core/text.h"
#include "online/state.h"
#include "pool/state.h"
#include "programs/bkpro2013/wiring.h"
#include "reports/html/webhooks.h"
#include "reports/picksheet/pickreport.h"
#include "reports/run/generation.h"
#include "reports/services.h"
#include "reports/state.h"
#include "tools/toolstreams.h"
#include "web/deploy/generate.h"
#include "web/scripts/pickscript.h"
#include "reports/run/linefile.h"

namespace pooltool {

const char* const kEntryPageArguments =
    "POOL -o DIR [--style D|P] [--method S|B|A] [--teams-from-db] [--preregister]";
// The script takes its constants from the page, so the page, with its style sheets and
// images, lands beside the script as Deploy via Web places them: the help says so.
const char* const kPickScriptArguments =
    "POOL --perl|--asp [--db] [--unix] [--deadline TEXT] -o FILE "
    "(also writes beside FILE the entry page and the style sheets and images it uses)";

namespace {

// Returns 2, so that a wrong command line can be told from a run that failed, which gives 1. The
// defaults serve entrypage; pickscript passes its own name and arguments.
int EntryPageUsageError(const QString& why, const char* command = "entrypage", const char* arguments = kEntryPageArguments) {
  Err() << "pooltool: " << why << "\nusage: pooltool " << command << " " << arguments << "\n";
  return 2;
}

// What one writing of the page needs. EntryPage fills it from the command line and PickScript sets
// it by hand. Pool only serves to open the file: the settings are read from the pool that is
// already open.
struct EntryOptions {
  QString Pool;
  QString Folder;
  QString Style;   // "" the pool's choice
  QString Method;  // "" the pool's choice
  bool TeamsFromDatabase = false;
  bool PreRegister = false;
};

// Only a "Y" counts as on, after trimming; a blank field or any other letter is off.
bool On(const pool::SetupRecord& s, const QString& member) { return s.Text(member).trimmed() == QLatin1String("Y"); }

// The settings of one generation from the pool's stored wizard choices.
void LoadSettings(const EntryOptions& o) {
  const pool::State& p = pool::state();
  const pool::SetupRecord& s = p.Setup;
  reports::WebEntryState& e = reports::webEntry();
  // Starts from the defaults, so nothing from an earlier generation is carried into this one.
  e = reports::WebEntryState{};
  const QString method = o.Method.isEmpty() ? s.Text(u"WebDeployType").trimmed() : o.Method;
  // Anything except "S" and "B" is advanced, so a pool with a blank method is too. "B" sets
  // neither of the two flags.
  e.Advanced = method != QLatin1String("S") && method != QLatin1String("B");
  e.SimplePage = method == QLatin1String("S");
  // Made absolute here, which also makes the path that WritePage returns absolute.
  e.OutputFolder = QDir(o.Folder).absolutePath();
  // A style from the command line wins, then a stored "P"; everything else gives "D".
  e.EntryStyle = !o.Style.isEmpty() ? o.Style
                 : s.Text(u"WebDeployPickStyle").trimmed() == QLatin1String("P") ? QStringLiteral("P")
                                                                                : QStringLiteral("D");
  // The member names and the arrays both count from 1, so slot 0 keeps its default value.
  for (int n = 1; n <= 5; ++n) {
    e.IncludePlayerInfo[static_cast<size_t>(n)] = On(s, QStringLiteral("WebIncludeInfo%1").arg(n));
    e.RequirePlayerInfo[static_cast<size_t>(n)] = On(s, QStringLiteral("WebRequireInfo%1").arg(n));
  }
  e.AllowComments = On(s, QStringLiteral("WebDeployPlayerNotes"));
  e.UsePlayerList = On(s, QStringLiteral("WebDeployPlayerList"));
  // New players and resubmitting have a meaning only with a player list, so without one both are
  // off whatever the pool has stored.
  e.AllowNewPlayers = e.UsePlayerList && On(s, QStringLiteral("WebDeployAllowNewPlayers"));
  e.AllowResubmit = e.UsePlayerList && On(s, QStringLiteral("WebDeployAllowResubmit"));
  e.ShadedInputs = On(s, QStringLiteral("WebDeployInputBackground"));
  e.EntryCommentsBefore = s.Text(u"WebEntryCommentsBefore").trimmed();
  e.EntryCommentsAfter = s.Text(u"WebEntryCommentsAfter").trimmed();
  e.EntryRedirectUrl = s.Text(u"WebDeployRedirectURL").trimmed();
  const QString redirect = s.Text(u"WebDeployRedirect").trimmed();
  // Only "H" and "I" are kept; a blank or other value becomes "N".
  e.EntryRedirectType = redirect == QLatin1String("H") || redirect == QLatin1String("I") ? redirect : QStringLiteral("N");
  e.EntryPassword = s.Text(u"EntryPassword").trimmed();
  e.EmailImageOption = s.Int(u"EmailImageFormat");
  e.PagePoolID = s.Int(u"WebPoolID");
  e.ReceiptMode = s.Text(u"WebReceiptMode").trimmed() == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("M");
  e.EmailCopy = On(s, QStringLiteral("WebPlayerCopy"));
  e.HostedCustomerID = online::state().HostedCustomerID;
  e.ScriptPath = s.Text(u"WebScriptPath").trimmed();
  e.ScriptFile = s.Text(u"WebScriptFile").trimmed();
  e.ImagePath = s.Text(u"WebImagePath").trimmed();
  e.ResetButton = On(s, QStringLiteral("WebIncludeResetButton"));
  e.IncludePrintButton = On(s, QStringLiteral("WebIncludePrintButton"));
  e.DeadlineUsed = On(s, QStringLiteral("WebDeployDeadline"));
  // Date and time are stored as two texts and joined by a blank for reading, as in "3/20/2025
  // 11:00:00".
  const QDateTime deadline = core::ReadDateTimeText(s.Text(u"WebDeployDeadlineDate").trimmed() + QLatin1Char(' ') +
                                                    s.Text(u"WebDeployDeadlineTime").trimmed());
  e.DeadlinePickerDate = deadline.date();
  e.DeadlinePickerTime = deadline.time();
  e.ShownDeadlineDate = s.Text(u"WebDeployDeadlineORDate").trimmed();
  e.ShownDeadlineTime = s.Text(u"WebDeployDeadlineORTime").trimmed();
  // The advanced method takes the separately stored texts with their own time zone. The others
  // take the date and time of the deadline itself and add a fixed zone, so "11:00 AM" becomes
  // "11:00 AM ET".
  e.DeadlineDate = e.Advanced ? e.ShownDeadlineDate : s.Text(u"WebDeployDeadlineDate").trimmed();
  e.DeadlineTime = e.Advanced ? e.ShownDeadlineTime + QLatin1Char(' ') + core::TrimRight(s.Text(u"WebDeployDeadlineORTimeZone"))
                              : s.Text(u"WebDeployDeadlineTime").trimmed() + QStringLiteral(" ET");
  e.UseHoverColor = On(s, QStringLiteral("WebDeployUserHover"));
  // These two are kept as "Y" or "N" texts, unlike the flags around them.
  e.HoverBold = On(s, QStringLiteral("WebDeployHoverFontBold")) ? QStringLiteral("Y") : QStringLiteral("N");
  e.HoverItalic = On(s, QStringLiteral("WebDeployHoverFontItalic")) ? QStringLiteral("Y") : QStringLiteral("N");
  e.HoverColorIndex = s.Int(u"WebDeployHoverColor");
  e.HoverColorCustom = s.Int(u"WebDeployHoverColorCustom");
  e.UseMissingPicks = On(s, QStringLiteral("WebUseMissingPicks"));
  e.MissingPicksColorIndex = s.Int(u"WebMissingPicksColor");
  e.MissingPicksColorCustom = s.Int(u"WebMissingPicksColorCustom");
  // Only an "N" turns the database off; a blank choice leaves it on.
  e.UseDatabase = s.Text(u"WebDeployDB").trimmed() != QLatin1String("N");
  e.ConnectionString = s.Text(u"WebDeployDSN").trimmed();
  e.TeamsFromDatabase = o.TeamsFromDatabase;
  // As the wizard opens: the pairings are incomplete until every slot is named, unless
  // the page reads its teams from the database.
  e.PairingsIncomplete = !o.TeamsFromDatabase && bracket::TeamEntryStatus(p) != QLatin1String("ALL");
  // --preregister has an effect only while teams are still missing. With --teams-from-db the
  // pairings never count as incomplete, so the switch is then ignored.
  e.PreRegistrationPage = e.PairingsIncomplete && o.PreRegister;
}

}  // namespace

// Writes the page into o.Folder; its path, "" after a failure (said on the error stream).
QString WritePage(const EntryOptions& o);

// The whole command line is checked before the pool is opened, so a typing error leaves neither a
// folder nor a page behind. When an option is repeated, the last one counts.
int EntryPage(const QStringList& args, const ToolSteps& steps) {
  EntryOptions o;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // Without a following value, -o, --style or --method drops through to the last branch and is
    // reported as an unknown argument.
    const bool value = i + 1 < args.size();
    if (a == QLatin1String("-o") && value) {
      o.Folder = args[++i];
    } else if (a == QLatin1String("--style") && value) {
      o.Style = args[++i];
      if (o.Style != QLatin1String("D") && o.Style != QLatin1String("P")) return EntryPageUsageError(QStringLiteral("--style takes D or P"));
    } else if (a == QLatin1String("--method") && value) {
      o.Method = args[++i];
      if (o.Method != QLatin1String("S") && o.Method != QLatin1String("B") && o.Method != QLatin1String("A")) {
        return EntryPageUsageError(QStringLiteral("--method takes S, B or A"));
      }
    } else if (a == QLatin1String("--teams-from-db")) {
      o.TeamsFromDatabase = true;
    } else if (a == QLatin1String("--preregister")) {
      o.PreRegister = true;
    } else if (o.Pool.isEmpty() && !a.startsWith(QLatin1Char('-'))) {
      o.Pool = a;
    } else {
      return EntryPageUsageError(QStringLiteral("unknown argument ") + a);
    }
  }
  if (o.Pool.isEmpty() || o.Folder.isEmpty()) return EntryPageUsageError(QStringLiteral("entrypage needs a pool and -o DIR"));
  if (!steps.OpenPoolFile(o.Pool)) return 1;
  const QString page = WritePage(o);
  if (page.isEmpty()) return 1;
  // The path is the only normal output, so a script can pick it up.
  Out() << page << "\n";
  return 0;
}

// Writes the entry page first and then reads it back, because the script's settings come from the
// page's lines as well as from the pool. The steps must stay in this order: check the arguments,
// open the pool, ask for refusals, write the page, write the script.
int PickScript(const QStringList& args, const ToolSteps& steps) {
  const auto usage = [](const QString& why) { return EntryPageUsageError(why, "pickscript", kPickScriptArguments); };
  QString poolPath, file, deadline, language;
  bool database = false, unix = false;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool value = i + 1 < args.size();
    if (a == QLatin1String("-o") && value) {
      file = args[++i];
    } else if (a == QLatin1String("--deadline") && value) {
      deadline = args[++i];
    } else if (a == QLatin1String("--perl") || a == QLatin1String("--asp")) {
      // Keeps the switch itself as the language. If both are given, the later one wins.
      language = a;
    } else if (a == QLatin1String("--db")) {
      database = true;
    } else if (a == QLatin1String("--unix")) {
      unix = true;
    } else if (poolPath.isEmpty() && !a.startsWith(QLatin1Char('-'))) {
      poolPath = a;
    } else {
      return usage(QStringLiteral("unknown argument ") + a);
    }
  }
  if (poolPath.isEmpty() || file.isEmpty() || language.isEmpty()) {
    return usage(QStringLiteral("pickscript needs a pool, --perl or --asp and -o FILE"));
  }
  // Stays invalid when no --deadline is given, which is how the settings step further down knows
  // to leave the deadline alone.
  QDateTime at;
  if (!deadline.isEmpty()) {
    at = core::ReadDateTimeText(deadline);
    if (!at.isValid()) return usage(QStringLiteral("--deadline takes M/D/YYYY H:MM:SS"));
  }
  if (!steps.OpenPoolFile(poolPath)) return 1;
  // A pool the wizard would not let through gives no script: one that would refuse every post.
  const pool::SetupRecord& setup = pool::state().Setup;
  // The --db switch counts as a database even when the pool has not chosen one; the pool's own
  // choice counts only as "Y".
  const bool inDatabase = database || setup.Text(u"WebDeployDB").trimmed() == QLatin1String("Y");
  // All the checks are made up front and each gives a message or nothing. The loop below does not
  // stop at the first, so the user sees everything there is to mend in one run.
  const std::optional<webdeploy::Refusal> refusals[] = {
      webdeploy::EntryStyleRefusal(setup.Text(u"WebDeployTitle")),
      webdeploy::EntryPasswordRefusal(setup.Text(u"EntryPassword")),
      webdeploy::WebComponentsRefusal(language == QLatin1String("--perl"), setup.Text(u"WebPerlBin"), setup.Text(u"WebScriptFile")),
      webdeploy::DataOutputRefusal(inDatabase, setup.Text(u"WebDataFile"), setup.Text(u"WebDeployDSN")),
      webdeploy::ScriptPathRefusal(setup.Text(u"WebScriptPath")),
  };
  bool refused = false;
  for (const std::optional<webdeploy::Refusal>& refusal : refusals) {
    if (!refusal) continue;
    Err() << "pooltool: " << refusal->Message << "\n";
    refused = true;
  }
  // Leaves before WritePage, so a refused pool puts no files in the folder.
  if (refused) return 1;
  // The page first, beside the script, as the wizard writes its components.
  EntryOptions o;
  o.Pool = poolPath;
  // The folder of the script file: "out/pick.pl" puts the page into the absolute path of "out",
  // which WritePage makes if it is not there.
  o.Folder = QFileInfo(file).absolutePath();
  // The page for a script is made with the advanced method, whatever the pool has stored. The
  // style is left empty, so that remains the pool's choice.
  o.Method = QStringLiteral("A");
  const QString page = WritePage(o);
  if (page.isEmpty()) return 1;
  QStringList lines;
  if (!reports::pageFile().OpenForInput(page, &lines).ok()) {
    Err() << "pooltool: cannot read " << page << "\n";
    return 1;
  }
  // The switches are applied after this call, since they must override what the pool and the page
  // give.
  webscripts::PickScriptSettings settings = webscripts::PickScriptSettingsOf(pool::state(), lines);
  // Tests the switch and not inDatabase: without --db, the settings just read stand as they are.
  if (database) {
    settings.Database = true;
    settings.DbiDriver = webscripts::PerlDbiDriver();
  }
  // Only ever turns the setting on; without the switch the value already in the settings remains.
  if (unix) settings.UnixLineEnds = true;
  if (at.isValid()) settings.Deadline = at;
  // The language was checked to be present and can only be one of two switches, so the second
  // choice is always --asp.
  const core::Status written = language == QLatin1String("--perl") ? webscripts::WritePerlPickScript(file, settings)
                                                                    : webscripts::WriteAspPickScript(file, settings);
  if (!written.ok()) {
    Err() << "pooltool: cannot write " << file << ": " << written.Text << "\n";
    return 1;
  }
  Out() << page << "\n" << file << "\n";
  return 0;
}

// Works on the pool already open and passes its choices to the report generator through shared
// state, so the settings, the engine and the report fields must all be in place before
// GenerateReports is called.
QString WritePage(const EntryOptions& o) {
  // An existing folder is no error here; mkpath then succeeds as well.
  if (!QDir().mkpath(o.Folder)) {
    Err() << "pooltool: cannot make " << o.Folder << "\n";
    return {};
  }
  LoadSettings(o);
  bkpro2013::InstallPoolManagerEngine();
  reports::State& r = reports::state();
  r.ReportCode = QStringLiteral("TE");
  r.ReportOutputMode = reports::OUTPUT_BROWSER;
  r.PaperMode = false;
  const QString title = pool::state().Setup.Text(u"WebDeployTitle").trimmed();
  // A pool without a title of its own still gets a page with a heading.
  r.ReportTitle = title.isEmpty() ? QStringLiteral("Tournament Entry") : title;
  reports::GenerateReports();
  // The generator's result is read from the abort flag: "W" means that the page was written, and
  // any other value is treated as a failure.
  const bool written = core::state().AbortRequested == QLatin1String("W");
  // The placeholders of a database-driven page are gone whatever happened.
  reports::webEntry().TeamsFromDatabase = false;
  if (!written) {
    Err() << "pooltool: the entry page was not written\n";
    return {};
  }
  // Built from the output folder that LoadSettings stored, so it is asked for only after the
  // generation has succeeded.
  return QDir(reports::webEntry().OutputFolder).filePath(reports::EntryPageFile());
}

}  // namespace pooltool
