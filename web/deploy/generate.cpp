/*
 * Generates a pool's web entry page and, for an advanced run, the pick script and send-mail script
 * that serve it. GenerateWebComponents drives the work: Generate copies the run into the shared
 * report state, runs the report, then finishes a simple page or lets PlaceComponents write the
 * scripts and offer uploads. The state must be filled before the report runs, and the page must
 * exist before the pick script, whose settings draw on the page's lines. Failures travel back as a
 * core::Status whose empty text means the user already knows. Further functions check the wizard's
 * entries and word its reminders.
 */
#include "web/deploy/generate.h"

#include <QDir>
#include <QFile>
#include <cerrno>

#include "core/account.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "reports/html/banners.h"
#include "reports/html/webhooks.h"
#include "reports/picksheet/pickreport.h"
#include "reports/run/generation.h"
#include "reports/run/linefile.h"
#include "reports/services.h"
#include "reports/state.h"
#include "web/scripts/pickscript.h"
#include "web/site/sitemenu.h"

namespace webdeploy {
namespace {

// ReportOutputMode of the upload offer: the entry page, then a script (asked no question).
constexpr int kEntryPageUpload = 99;
constexpr int kScriptUpload = 100;

// A failure whose step said so itself.
core::Status AlreadySaid() { return core::Status::Error(-1, QString()); }

const pool::SetupRecord& Setup() { return pool::state().Setup; }
QString SetupText(const char16_t* member) { return Setup().Text(member).trimmed(); }

// Only the folder is trimmed here; a name that may carry blanks has to be trimmed by the caller.
QString Joined(const QString& folder, const QString& name) { return core::JoinPath(folder.trimmed(), name); }

// The bytes of a file whole.
core::Status ReadWhole(const QString& path, QByteArray* bytes) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return core::FileErrorStatus(f);
  *bytes = f.readAll();
  // readAll() has no failure result of its own and just returns what it got, so the error state is
  // what tells a broken read from a complete one.
  if (f.error() != QFileDevice::NoError) return core::FileErrorStatus(f);
  return core::Status::Ok();
}

core::Status WriteWhole(const QString& path, const QByteArray& bytes) {
  return core::WriteFileSafely(path, [&](QIODevice& out) { return core::WriteAll(out, bytes); });
}

// Accepts ASCII digits with at most one leading minus: "25" and "-1" pass, while "", "-", "+5" and
// "2.5" do not. The size of the number is not limited, as the text is copied into a script and not
// converted.
bool IsWholeNumber(const QString& text) {
  if (text.isEmpty()) return false;
  const qsizetype first = text.front() == QLatin1Char('-') ? 1 : 0;
  if (first == text.size()) return false;
  for (qsizetype k = first; k < text.size(); ++k) {
    if (text[k] < QLatin1Char('0') || text[k] > QLatin1Char('9')) return false;
  }
  return true;
}

// The value as a literal of the script's language.
QString Literal(const QString& value, bool asp) {
  // VBScript writes a quote inside a string as two, so a"b becomes "a""b".
  if (asp) return QLatin1Char('"') + QString(value).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
  QString escaped = value;
  // Backslashes are doubled first. The other way round, the backslash put before an apostrophe
  // would be doubled too, and the apostrophe would end the string. Perl does not expand $ or @
  // between single quotes, so an @ in a value needs no escape.
  escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
  return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// One setting to fill in a send-mail template. Name must match the variable as the template spells
// it, and Quoted decides between a string literal and a bare value that must be a whole number or,
// in ASP, True or False.
struct MailValue {
  const char* Name;
  const char16_t* Member;  // nullptr: bSMTPRemote, True or False by WebMailCDORemote
  bool Quoted;
};

const MailValue kAspMailValues[] = {
    {"strCC", u"WebMailCC", true},
    {"strBCC", u"WebMailBCC", true},
    {"bSMTPRemote", nullptr, false},
    {"intSendUsing", u"WebMailCDOSendUsing", false},
    {"strSMTPServer", u"WebMailCDOSMTPServer", true},
    {"intSMTPPort", u"WebMailCDOSMTPPort", false},
};
const MailValue kPerlMailValues[] = {
    {"$mailprog", u"WebMailSendMailPath", true},
    {"$mailopts", u"WebMailSendMailOptions", true},
    {"$bkCc", u"WebMailCC", true},
    {"$bkBcc", u"WebMailBCC", true},
};

// The pick-script settings of the run: the pool's page values and stored choices, with the
// wizard's values in place of the stored ones (a page generated without saving the
// settings still gets the script the wizard shows).
webscripts::PickScriptSettings ScriptSettings(const DeployRun& run, const QStringList& pageLines) {
  // Relies on webEntry() being filled for this run, so it is called after FillFromRun and while
  // TeamsFromDatabase is still set.
  const reports::WebEntryState& e = reports::webEntry();
  webscripts::PickScriptSettings s = webscripts::PickScriptSettingsOf(pool::state(), pageLines);
  s.PerlBin = run.PerlBin.trimmed();
  s.UnixLineEnds = run.UnixFormat;
  // The pool's stored deadline must not survive when the wizard has none, so it is dropped first
  // and set again only if it is in use and the pickers give a valid date and time.
  s.Deadline.reset();
  const QDateTime deadline(e.DeadlinePickerDate, e.DeadlinePickerTime);
  if (run.DeadlineUsed && deadline.isValid()) s.Deadline = deadline;
  s.Database = run.DataInDatabase;
  s.DataFile = webscripts::JoinServerPath(run.DataPath, run.DataFile);
  s.DataSource = e.ConnectionString.trimmed();
  // Reads the Database value set three lines above, so that order matters.
  s.DbiDriver = s.Database ? webscripts::PerlDbiDriver() : QStringLiteral("ODBC");
  // Empty when no mail is to be sent. PlaceComponents hands this same name to BuildSendMail, which
  // keeps the file written and the name the pick script knows in step.
  s.SendMailScript = run.SendMail ? webscripts::SendMailScriptName(Setup().Text(u"WebMailFileName"), run.ScriptFile) : QString();
  s.CustomInclude = run.CustomInclude.trimmed();
  s.ImagePath = e.ImagePath.trimmed();
  s.Password = e.EntryPassword.trimmed();
  s.TeamsFromDatabase = e.TeamsFromDatabase;
  return s;
}

// The run's values in the entry page settings; the wizard filled the rest.
void FillFromRun(const DeployRun& run, const QString& outputFolder) {
  reports::WebEntryState& e = reports::webEntry();
  e.OutputFolder = outputFolder;
  e.SimplePage = run.Simple();
  e.Advanced = run.Advanced();
  e.ScriptPath = run.ScriptPath;
  e.ScriptFile = run.ScriptFile;
  e.UseDatabase = run.DataInDatabase;
  // Text that is not a number gives 0.
  e.PagePoolID = run.PoolIdText.trimmed().toInt();
  e.DeadlineUsed = run.DeadlineUsed;
  e.HostedCustomerID = run.HostedCustomerID;
  // Clears the name of an earlier run; PlaceComponents sets it again once the pick script's
  // settings are known.
  e.SendMailScriptName.clear();
}

// A page whose pairings come from the database needs the pool's id there: the pool is
// saved first when it has none.
void SaveForDatabasePairings() {
  // A pool that already has an id is not saved again.
  if (core::ContestId() != 0) return;
  if (pool::IsUntitled(pool::state().PoolFilePath)) {
    // The ordinary pointer is shown while the message and the saving wait for the user, and the
    // hourglass comes back afterwards because the run goes on.
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::ShowMessage(QStringLiteral("Your pool must be saved before you can create an entry page using pairings from "
                                     "the database.  Your pool will now be saved."),
                      core::kInfo);
    poolops::SavePoolAs();
    core::SetMousePointer(core::POINTER_HOURGLASS);
  } else {
    poolops::SavePool(QStringLiteral("NORMAL"));
  }
}

// Offers one file for upload in the mode; true only when an upload completed.
bool Offer(int mode, const QString& title, const QString& path) {
  // The upload hook gets its input through the shared report state, so every field is set anew for
  // each offer. ReportTitle is overwritten as well and keeps the last file's title.
  reports::State& r = reports::state();
  r.ReportOutputMode = mode;
  r.ReportTitle = title;
  r.UploadFileSpec = path;
  r.WebSiteBuild = false;
  r.FtpFilesOnly = false;
  const auto& offer = reports::runHooks().OfferFtpUpload;
  // With no hook installed nothing was uploaded, and the answer is false.
  return offer && offer(0);
}

// Basic and Advanced after the page: the images, the scripts and the uploads, then the
// uploaded page or the folder opened. Stops at the first failure.
core::Status PlaceComponents(const DeployRun& run) {
  reports::State& r = reports::state();
  const pool::State& p = pool::state();
  const QString folder = run.DestinationFolder.trimmed();
  if (p.Report.Int(u"WebStyle") != 0) {
    reports::CopyReportImages(true, false, false, false, false, reports::webEntry().OutputFolder);
  }
  const QString pageName = reports::EntryPageFile();
  // Cleared before the first offer and again after the last, so the mark covers the offers of this
  // run and is not carried into the next.
  r.ImagesUploadedThisRun = false;
  // From here on "uploaded" means that every offer so far was completed. Once one is not, later
  // scripts are still written but no longer offered.
  bool uploaded = Offer(kEntryPageUpload, r.ReportTitle, Joined(folder, pageName));
  if (run.Advanced()) {
    const QString scriptPath = Joined(folder, run.ScriptFile.trimmed());
    QStringList pageLines;
    reports::LineFile page;
    // Reads back the page that the report has just written; the script settings are built from its
    // lines.
    if (core::Status read = page.OpenForInput(EntryPagePath(reports::webEntry().OutputFolder), &pageLines); !read.ok()) {
      return read;
    }
    const webscripts::PickScriptSettings settings = ScriptSettings(run, pageLines);
    reports::webEntry().SendMailScriptName = settings.SendMailScript;
    // The two writers report differently. An ASP failure goes up with its own status for
    // GenerateWebComponents to show, while a Perl failure becomes AlreadySaid() so that no second
    // box appears.
    if (run.AspScript) {
      if (core::Status written = webscripts::WriteAspPickScript(scriptPath, settings); !written.ok()) return written;
    } else if (!webscripts::WritePerlPickScript(scriptPath, settings).ok()) {
      return AlreadySaid();
    }
    if (uploaded) uploaded = Offer(kScriptUpload, QStringLiteral("Pick Sheet Script"), scriptPath);
    if (run.SendMail) {
      if (core::Status built = BuildSendMail(folder, settings.SendMailScript, run.AspScript); !built.ok()) return built;
      if (uploaded) uploaded = Offer(kScriptUpload, QStringLiteral("Send Mail Script"), Joined(folder, settings.SendMailScript));
    }
  }
  r.ImagesUploadedThisRun = false;
  // The browser opens only if all offers were completed and the setup asks for it. Otherwise the
  // local folder is shown, and the run still counts as a success.
  if (uploaded && SetupText(u"FTPLaunchIt") == QLatin1String("Y")) {
    core::OpenInBrowser(SetupText(u"FTPRelatedURL") + QLatin1Char('/') + pageName);
  } else {
    core::OpenWithAssociatedProgram(folder, 1, core::kKindExplore);
  }
  return core::Status::Ok();
}

core::Status Generate(const DeployRun& run) {
  QString outputFolder = run.DestinationFolder.trimmed();
  // A simple page is built in the application's temporary folder, whatever destination the run
  // names.
  if (run.Simple()) {
    outputFolder = SimpleDir();
    if (!QDir().mkpath(outputFolder)) return core::SystemErrorStatus(errno, outputFolder);
  }
  FillFromRun(run, outputFolder);
  reports::WebEntryState& e = reports::webEntry();
  // The flag stays off while the pool is being saved and goes on only for the report and the
  // scripts. GenerateWebComponents turns it off again at the end.
  e.TeamsFromDatabase = false;
  if (run.TeamsFromDatabase) {
    SaveForDatabasePairings();
    e.TeamsFromDatabase = true;
    e.PairingsIncomplete = false;
  }
  reports::State& r = reports::state();
  r.ReportCode = QStringLiteral("TE");
  r.ReportOutputMode = reports::OUTPUT_BROWSER;
  r.PaperMode = false;
  // Trimmed before it is cut, so leading blanks do not use up any of the 30 characters.
  r.ReportTitle = run.PageTitle.trimmed().left(30);
  reports::GenerateReports();
  // A page that was not written was reported by the run ("The report was not printed.").
  if (core::state().AbortRequested != QLatin1String("W")) return AlreadySaid();
  if (run.Simple()) {
    return pool::state().Report.Int(u"WebStyle") != 0 ? InjectServerImages(EntryPagePath(outputFolder)) : core::Status::Ok();
  }
  return PlaceComponents(run);
}

}  // namespace

// Like the other refusal checks, this returns nothing for an acceptable entry, or else a message
// with the name of the field concerned. Those names follow no single pattern (TXT_EntryTitle,
// TXTEntryPassword, txt_DSN), so they have to be kept exactly as spelt.
std::optional<Refusal> EntryStyleRefusal(const QString& pageTitle) {
  if (!pageTitle.trimmed().isEmpty()) return std::nullopt;
  return Refusal{QStringLiteral("The page title is required."), QStringLiteral("TXT_EntryTitle")};
}

// An empty password passes, because the loop then has nothing to look at. Blanks at the ends are
// ignored, but one in the middle is tested like any other character.
std::optional<Refusal> EntryPasswordRefusal(const QString& password) {
  for (const QChar c : password.trimmed()) {
    if (!core::IsLetterOrDigit(QString(c))) {
      return Refusal{QStringLiteral("The password can only contain letters and numbers."), QStringLiteral("TXTEntryPassword")};
    }
  }
  return std::nullopt;
}

// The Perl path is asked for only with a Perl script, and it comes first: when both entries are
// blank, that is the refusal returned.
std::optional<Refusal> WebComponentsRefusal(bool perl, const QString& perlBin, const QString& scriptFile) {
  if (perl && perlBin.trimmed().isEmpty()) return Refusal{QStringLiteral("The Perl bin path is required."), QStringLiteral("TXT_PerlBase")};
  if (scriptFile.trimmed().isEmpty()) return Refusal{QStringLiteral("The script file name is required."), QStringLiteral("TXT_ScriptFile")};
  return std::nullopt;
}

// Only the chosen kind of storage is checked, so a blank connection string does no harm when the
// picks go to a file.
std::optional<Refusal> DataOutputRefusal(bool database, const QString& dataFile, const QString& connection) {
  if (!database && dataFile.trimmed().isEmpty()) return Refusal{QStringLiteral("The data file name is required."), QStringLiteral("TXT_DataFile")};
  if (database && connection.trimmed().isEmpty()) return Refusal{QStringLiteral("The connection string is required."), QStringLiteral("txt_DSN")};
  return std::nullopt;
}

// A blank script path is refused only if page and script are uploaded to different folders. When
// they share one, the page can reach the script without a path.
std::optional<Refusal> ScriptPathRefusal(const QString& scriptPath) {
  if (!scriptPath.trimmed().isEmpty()) return std::nullopt;
  const std::optional<website::DeployFolders> apart = website::DeployFoldersApart();
  if (!apart) return std::nullopt;
  return Refusal{QStringLiteral("The script path is required.  The FTP Manager uploads the entry page to ") +
                     website::RemoteFolderName(apart->Page) + QStringLiteral(" and the script to ") +
                     website::RemoteFolderName(apart->Script) +
                     QStringLiteral(", so the page can only reach the script by its web path (eg. /cgi-bin)."),
                 QStringLiteral("TXT_ScriptPath")};
}

QString SimpleDir() { return core::AppFolderPath(core::FOLDER_TEMP); }

QString EntryPagePath(const QString& folder) { return core::JoinPath(folder, reports::EntryPageFile()); }

// Returns true only when the whole run succeeded. The flag and the pointer are put back before the
// result is looked at, so both are restored after a failure too, and the message box does not
// appear under an hourglass.
bool GenerateWebComponents(const DeployRun& run) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  const core::Status status = Generate(run);
  reports::webEntry().TeamsFromDatabase = false;
  core::SetMousePointer(core::POINTER_DEFAULT);
  if (status.ok()) return true;
  // An empty text comes from AlreadySaid(), and a box here would tell the user twice.
  if (!status.Text.isEmpty()) {
    core::ShowMessage(QStringLiteral("An error occurred trying to generate the web components.") + core::kTwoBreaks +
                          core::ErrorTail(status),
                      core::kInfo);
  }
  return false;
}

// Puts a value in place of the <VALUE> mark: with 25 for intSMTPPort, "intSMTPPort = <VALUE>"
// becomes "intSMTPPort = 25". All tests come before the replacement, so the script is unchanged
// after an error. Every occurrence is replaced, and a name that the script does not contain is no
// error.
core::Status ScriptReplace(QString& script, const QString& name, const QString& value, bool asp, bool quoted) {
  // A number goes bare, so blanks around it go too.
  const QString text = quoted ? core::TrimRight(value) : value.trimmed();
  // The assignment stands on one line; a VBScript string cannot run over a line end, and in a bare
  // value the rest would be read as further code.
  if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
    return core::Status::Error(core::kErrInvalidCall, QStringLiteral("The value of ") + name + QStringLiteral(" holds a line break."));
  }
  // A page's server script ends at the first "%>", even inside a VBScript string.
  if (asp && text.contains(QStringLiteral("%>"))) {
    return core::Status::Error(core::kErrInvalidCall, QStringLiteral("The value of ") + name + QStringLiteral(" holds \"%>\"."));
  }
  const bool literal = asp && (text == QLatin1String("True") || text == QLatin1String("False"));
  // A bare value becomes code, so nothing but a whole number gets through, or exactly True or
  // False in ASP. A blank value is refused too, since it would leave an assignment with no
  // right-hand side.
  if (!quoted && !literal && !IsWholeNumber(text)) {
    return core::Status::Error(core::kErrTypeMismatch, QStringLiteral("The value of ") + name + QStringLiteral(" is not a whole number: ") + text);
  }
  script.replace(name + QStringLiteral(" = <VALUE>"), name + QStringLiteral(" = ") + (quoted ? Literal(text, asp) : text));
  return core::Status::Ok();
}

// Fills the template in memory and writes it only when every value was accepted, so a refused
// value leaves no half-filled script behind.
core::Status BuildSendMail(const QString& folder, const QString& scriptName, bool asp) {
  const QString templatePath =
      core::AppFolderPath(core::FOLDER_SCRIPTS) + QStringLiteral("bksendmail") + (asp ? QStringLiteral(".asp") : QStringLiteral(".pl"));
  QByteArray bytes;
  if (core::Status read = ReadWhole(templatePath, &bytes); !read.ok()) return read;
  QString script = core::FromAnsi(bytes);
  const pool::SetupRecord& s = Setup();
  // Takes the table as auto because the two arrays differ in length and are therefore different
  // types.
  const auto fill = [&](const auto& table) {
    for (const MailValue& v : table) {
      // An entry without a member is the remote flag: "Y" in the setup gives True, and anything
      // else, blank included, gives False.
      const QString value = v.Member ? s.Text(v.Member)
                            : s.Text(u"WebMailCDORemote").trimmed() == QLatin1String("Y") ? QStringLiteral("True")
                                                                                          : QStringLiteral("False");
      if (core::Status replaced = ScriptReplace(script, QString::fromLatin1(v.Name), value, asp, v.Quoted); !replaced.ok()) {
        return replaced;
      }
    }
    return core::Status::Ok();
  };
  if (core::Status filled = asp ? fill(kAspMailValues) : fill(kPerlMailValues); !filled.ok()) return filled;
  // The added last line end follows the template's own style, so a template with bare LF does not
  // get a stray CR.
  const QString lineEnd = script.contains(core::kCrLf) ? core::kCrLf : core::kLf;
  return WriteWhole(Joined(folder, scriptName), core::ToAnsi(script + lineEnd));
}

// Lists the image names that InjectServerImages looks for in a page. Five are common to all
// styles, style 1 adds a fixed set, and the others add names made from the theme colour: colour 3
// gives bg3.gif, flex3.gif and right3.gif, plus header3.gif when the background image is on.
QStringList ServerImageNames() {
  const pool::ReportRecord& r = pool::state().Report;
  QStringList names = {"lk_divider.gif", "lk_leftpic.gif", "lk_rightpic.gif", "lk_tile.gif", "spacer.gif"};
  if (r.Int(u"WebStyle") == 1) return names << "hd_02tile.gif" << "hd_0101.gif" << "hd_0201.gif" << "hd_0202.gif" << "hd_0204.gif" << "logo_bk.gif";
  const QString colour = QString::number(r.Int(u"ThemeColor"));
  names << QStringLiteral("bg") + colour + QStringLiteral(".gif") << QStringLiteral("flex") + colour + QStringLiteral(".gif")
        << reports::ThemeMainImageName() << reports::ThemeStyleImageName() << QStringLiteral("right") + colour + QStringLiteral(".gif")
        << QStringLiteral("logo_bk.png");
  if (r.Text(u"WebUseBGImage").trimmed() == QLatin1String("Y")) names << QStringLiteral("header") + colour + QStringLiteral(".gif");
  return names;
}

// Points the page's images at the server's folder, so spacer.gif becomes /v2013/spacer.gif. It
// must run once on a freshly written page, because a second pass would find the names again and
// add the prefix twice.
core::Status InjectServerImages(const QString& pageFile) {
  if (pool::state().Report.Int(u"WebStyle") == 0) return core::Status::Ok();
  QByteArray page;
  if (core::Status read = ReadWhole(pageFile, &page); !read.ok()) return read;
  for (const QString& name : ServerImageNames()) {
    const QByteArray bare = core::ToAnsi(name);
    // This is a plain text replacement throughout the page. A name that is listed twice, or that
    // forms part of another listed name, would therefore get the prefix more than once.
    page.replace(bare, "/v2013/" + bare);
  }
  return WriteWhole(pageFile, page + "\r\n");
}

namespace {

// Covers a leading slash or backslash, a drive such as C: and a full URL. An empty path counts as
// relative, meaning the script's own folder.
bool IsAbsoluteLocation(const QString& path) {
  return path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1Char('\\')) ||
         (path.size() >= 2 && path[1] == QLatin1Char(':')) || path.contains(QStringLiteral("://"));
}

// A relative location from the script's folder, as a path under a stand-in for that folder
// deep enough that ".." never climbs past the top.
QString FromScriptFolder(const QString& path) {
  // An empty path gives /1/2/ and so on down to 12, and "../data/" gives the same path down to 11
  // followed by /data. cleanPath also drops the trailing slash, which the comparison in
  // DataPathIsPublic depends on.
  return QDir::cleanPath(QStringLiteral("/1/2/3/4/5/6/7/8/9/10/11/12/") + QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

}  // namespace

bool DataPathIsPublic(const QString& pagePath, const QString& dataPath) {
  const QString data = dataPath.trimmed();
  static const QStringList kWebRoots = {"htdocs", "wwwroot", "public_html", "httpdocs", "www", "html"};
  // Whole folder names are compared, in any case, and this is done for absolute paths as well:
  // /var/www/data is public, but a folder called www2 is no match.
  for (const QString& folder : QString(data).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'))) {
    if (kWebRoots.contains(folder.trimmed(), Qt::CaseInsensitive)) return true;
  }
  const QString page = pagePath.trimmed();
  // An absolute place and a relative one have no common starting point to compare, so the folder
  // names tested above are all there is to go by.
  if (IsAbsoluteLocation(data) || IsAbsoluteLocation(page)) return false;
  const QString pageFolder = FromScriptFolder(page);
  const QString dataFolder = FromScriptFolder(data);
  // The added slash keeps a neighbour such as pages2 from passing as a subfolder of pages. With a
  // blank page path, "data" lies inside the page's folder and is public, while "../data/" lies
  // beside it and is not.
  return dataFolder == pageFolder || dataFolder.startsWith(pageFolder + QLatin1Char('/'));
}

QString PublicDataPathWarning() {
  return QStringLiteral("WARNING:  This data file would lie in the entry page's web folder, where any browser can fetch every "
                        "player's picks and e-mail address.  Keep it outside the web root (eg. ../data/).");
}

// Builds the closing instructions for the three kinds of run: a simple one gets a single
// paragraph, a basic one two steps, and an advanced one three, or four when the picks go to a
// file.
QString ReminderText(const DeployRun& run) {
  const QString collectHosted = QStringLiteral("To collect your entries, use the Load Web Picks From ") + core::kHostedSiteName +
                                QStringLiteral(" feature to import them all directly into your pool at once.");
  const QString collectMail = QStringLiteral("When your players send you their pick sheet email, use the Load Web Picks From an "
                                             "E-mail feature to import them directly into your pool.");
  QString text;
  if (run.Simple()) {
    text = QStringLiteral("Now all you have to do is tell your players to go to the following URL to make their picks.  (You "
                          "should copy and paste it to make sure it is provided correctly!)") +
           core::kCrLf + core::kCrLf + (run.ReceiptByMail ? collectMail : collectHosted);
  } else {
    // Every item ends with two line breaks; the trim at the end removes those after the last one.
    const auto line = [&](const QString& item) { text += item + core::kTwoBreaks; };
    line(QStringLiteral("After the components are created, don't forget to do the following:"));
    line(QStringLiteral("  1) Place the ") + reports::EntryPageFile() +
         QStringLiteral(" file on your web server and inform your players of the page location."));
    if (run.Advanced()) {
      const QString script = QStringLiteral("  2) Place the ") + run.ScriptFile.trimmed() + QLatin1Char(' ') +
                             (run.AspScript ? QStringLiteral("ASP") : QStringLiteral("Perl")) + QStringLiteral(" script file in the ");
      const QString scriptPath = run.ScriptPath.trimmed();
      // A blank script path means that the script lies beside the page, the same reading that the
      // data path gets below.
      line(script + (scriptPath.isEmpty() ? QStringLiteral("same location as the HTML page above.")
                                          : scriptPath + QStringLiteral(" folder on your web server.")) +
           QStringLiteral("  Make sure this file has execute permissions on the server."));
      const QString import = QStringLiteral("  3) When you are ready to import the player picks, ");
      if (run.DataInDatabase) {
        line(import + QStringLiteral("use the Load Web Picks From A Database feature to import them directly into your pool."));
      } else {
        const QString dataPath = run.DataPath.trimmed();
        line(import + QStringLiteral("retrieve the ") + run.DataFile.trimmed() + QStringLiteral(" file from the web server ") +
             (dataPath.isEmpty() ? QStringLiteral("at the same location as the HTML page above.")
                                 : QStringLiteral("in the ") + dataPath + QStringLiteral(" folder.")) +
             QStringLiteral("  Then use the Load Web Picks From A File feature to import them directly into your pool."));
        // Only a data file needs this step, since with a database there is no file on the web
        // server to keep from browsers.
        const QString file = run.DataFile.trimmed();
        line(QStringLiteral("  4) Keep the ") + file +
             QStringLiteral(" file outside the web root: it holds every player's picks and e-mail address.  Where it stays "
                            "under the web root, the script writes a .htaccess file beside it that Apache honours; for "
                            "lighttpd add ") +
             webscripts::LighttpdDenyRule(file) + QStringLiteral(" and for nginx ") + webscripts::NginxDenyRule(file) +
             QStringLiteral(" to the server's settings."));
      }
    } else {
      line(QStringLiteral("  2) ") + (run.ReceiptByMail ? collectMail : collectHosted));
    }
  }
  // Without a deadline the page has no closing time from this run, so the user is told to disable
  // it by hand.
  if (!run.DeadlineUsed) text += QStringLiteral("  Don't forget to disable your entry page when the games start.");
  return text.trimmed();
}

// The address is trimmed and stands on a line of its own between blank lines, so that no
// neighbouring text is copied with it.
QString CopyUrlText(const QString& address) {
  return QStringLiteral("To enter your picks, click on the following link or copy and paste the entire link into your browser:") +
         core::kCrLf + core::kCrLf + address.trimmed() + core::kCrLf + core::kCrLf + QStringLiteral("*** IMPORTANT NOTE ***") +
         core::kCrLf +
         QStringLiteral("If your email program has wrapped the link to multiple lines, make absolutely sure that you enter the "
                        "entire link EXACTLY as shown above or your picks may not be registered correctly.") +
         core::kCrLf;
}

QString CopyUrlMessage() {
  return QStringLiteral("The URL has been copied to your clipboard so you can now paste it into an email message.");
}

}  // namespace webdeploy
