/*
 * Moves bracket templates between the open pool and the outside: UpdateBracket fetches one and
 * loads its results, PostTemplate stamps, saves and uploads the one that is open. Both work on the
 * process-wide pool state and reach the network through hooks in core::services(), which they test
 * for first. PostTemplate runs PostPass for the open file and, for a season template, once more
 * for its twin, then opens the first file again. Within a pass the save comes before the
 * administrator's login enters Setup, and FtpLoginGuard blanks the login when the pass ends.
 */
#include "poolops/templatesync.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/clock.h"
#include "core/feedback.h"
#include "core/linefile.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "poolops/lifecycle.h"
#include "poolops/pairingsources.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "scoring/games.h"
#include "setup/pooltype.h"
#include "setup/templates.h"

namespace poolops {
namespace {

const QString kWindowsRoot = QStringLiteral("c:\\");


// No save may write the administrator's login: it is blanked, with the usual port, when an
// upload ends and whenever Post ends, however it ends.
void BlankFtpLogin() {
  pool::SetupRecord& setup = pool::state().Setup;
  for (const char16_t* member : {u"FTPHostName", u"FTPUserName", u"FTPPassword", u"FTPRemoteDir"}) {
    setup.SetText(member, QString());
  }
  setup.SetInt(u"FTPPort", 21);
}

// A posted template names no folder of the administrator's machine.
void PointFoldersAtRoot() {
  pool::SetupRecord& setup = pool::state().Setup;
  for (const char16_t* folder : {u"ReportDefaultDir", u"ReportPackageDefaultDir", u"ReportWebDefaultDir", u"WebFolderDir"}) {
    setup.SetText(folder, kWindowsRoot);
  }
}

// Blanks the login in its destructor, so early returns are covered too. Copying is deleted because
// a copy going out of scope would blank the login while it is still needed.
struct FtpLoginGuard {
  FtpLoginGuard() = default;
  FtpLoginGuard(const FtpLoginGuard&) = delete;
  FtpLoginGuard& operator=(const FtpLoginGuard&) = delete;
  ~FtpLoginGuard() { BlankFtpLogin(); }
};

// The posted file goes up as players' copies do: without the pool's secrets.
void UploadPublicCopy(const QString& path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    core::ShowMessage(QStringLiteral("Error trying to open ") + path + QLatin1Char('.') + core::kLf + core::kLf +
                          core::ErrorTail(core::FileErrorStatus(in)),
                      core::kInfo, core::kMessageTitle);
    return;
  }
  // Works on the bytes of the saved file, not on the pool in memory, so the login PostPass has
  // just put into Setup does not come in through here.
  QByteArray image = in.readAll();
  in.close();
  pool::BlankSecretsForPlayers(image);
  // The copy keeps the file's own name inside a temporary folder. QTemporaryDir deletes that
  // folder when this function returns, so the upload hook must be done with the copy by then.
  QTemporaryDir folder;
  const QString copy = core::JoinPath(folder.path(), core::FileNameOf(path));
  const core::Status s = folder.isValid()
                             ? core::WriteFileSafely(copy, [&](QIODevice& out) { return core::WriteAll(out, image); })
                             : core::Status::Error(75, QStringLiteral("Path/File access error"));
  if (!s.ok()) {
    core::ShowMessage(QStringLiteral("Error trying to save ") + copy + QLatin1Char('.') + core::kLf + core::kLf + core::ErrorTail(s),
                      core::kInfo, core::kMessageTitle);
    return;
  }
  if (const auto& upload = core::services().OfferFtpUpload) upload(QStringLiteral("Template File"), copy, true);
}

// One pass of Post over the open file: the stamp saved (answer Yes), then the upload with
// the administrator's login. False when the pass could not get as far as the upload; an
// upload that fails has said so itself, and the twin still goes up.
bool PostPass(bool stamp, const QString& today, int completedGames) {
  pool::State& p = pool::state();
  if (stamp) {
    p.Setup.SetText(u"ResultsLastUpdateDate", today);
    p.Setup.SetInt(u"ResultsLastGamesPlayed", completedGames);
    p.TemplatePosting = true;
    SavePool(QStringLiteral("NORMAL"));
    // Lowered before the failure check, so that a failed save does not leave the flag up.
    p.TemplatePosting = false;
    // A template that could not be saved is not sent out as it stood before.
    if (core::Failed()) return false;
  }
  AdminLogin login;
  if (!ReadAdminLogin(login)) return false;
  FtpLoginGuard guard;
  p.Setup.SetText(u"FTPHostName", login.Host);
  p.Setup.SetText(u"FTPUserName", login.User);
  p.Setup.SetText(u"FTPPassword", login.Password);
  p.Setup.SetText(u"FTPRemoteDir", login.RemoteDir);
  // A port above 32767 keeps its 16 bits; the member is a 16-bit Integer.
  p.Setup.SetInt(u"FTPPort", static_cast<qint16>(login.Port));
  p.Setup.SetInt(u"FTPPrompt", 2);
  UploadPublicCopy(p.PoolFilePath);
  return true;
}

// Reads the current date and count from Setup, so it has to be built before PostPass overwrites
// them.
QString PostQuestion(const pool::SetupRecord& setup, const QString& today, int completedGames) {
  return QStringLiteral("Do you want this to update the Last Date and Games Played?") + core::kCrLf + core::kCrLf +
         QStringLiteral("Last Update Date") + core::kCrLf + QStringLiteral("Currently: ") +
         setup.Text(u"ResultsLastUpdateDate") + core::kCrLf + QStringLiteral("Will Be: ") + today + core::kCrLf + core::kCrLf +
         QStringLiteral("Games Played") + core::kCrLf + QStringLiteral("Currently: ") +
         QString::number(setup.Int(u"ResultsLastGamesPlayed")) + core::kCrLf + QStringLiteral("Will Be: ") +
         QString::number(completedGames) + core::kCrLf + core::kCrLf + QStringLiteral("This will also save the template file.");
}

}  // namespace

bool ReadAdminLogin(AdminLogin& login) {
  const QString path = core::AppFilePath(core::FILE_ADMIN_FTP);
  QStringList lines;
  if (const core::Status s = core::ReadAnsiLines(path, &lines); !s.ok()) {
    core::ShowMessage(QStringLiteral("Error trying to read ") + path + QLatin1Char('.') + core::kLf + core::kLf + core::ErrorTail(s),
                      core::kInfo, core::kMessageTitle);
    return false;
  }
  bool portOk = false;
  // With fewer than five lines portOk stays false, so the test below catches a short file and a
  // non-numeric port alike; lines after the fifth are ignored. A port of 40000 passes, and
  // PostPass stores it as 40000 - 65536 = -25536.
  const int port = lines.size() >= 5 ? lines[4].trimmed().toInt(&portOk) : 0;
  if (!portOk || port < 1 || port > 65535) {
    core::ShowMessage(path + QStringLiteral(" must hold five lines: the FTP host name, the user name, the password, "
                                            "the remote folder and the port (1 to 65535)."),
                      core::kInfo, core::kMessageTitle);
    return false;
  }
  // Assigned only after the checks, so a false return leaves login as it was. The trimming
  // includes the password, which therefore cannot begin or end with a space.
  login = {lines[0].trimmed(), lines[1].trimmed(), lines[2].trimmed(), lines[3].trimmed(), port};
  return true;
}

bool CheckDownloadYear(const QString& templates) {
  const QString year = pool::state().Setup.Text(u"Year_Of_Tourney").trimmed();
  static const QRegularExpression kFourDigits(QStringLiteral("^[0-9]{4}$"));
  if (!kFourDigits.match(year).hasMatch()) {
    core::ShowMessage(QStringLiteral("You must enter a valid year before you can download the template information.") +
                          core::kLf + core::kLf + QStringLiteral("You can do this from the Tournament Options window."),
                      core::kInfo, core::kMessageTitle);
    return false;
  }
  const QString first = setup::templateRecord().FirstTemplateYear.trimmed();
  // A first year that is blank or not a number converts to 0, and then no pool year is refused as
  // too early.
  if (year.toInt() < first.toInt()) {
    core::ShowMessage(QStringLiteral("The year of your tournament is ") + year +
                          QStringLiteral(", which is earlier than when the first template was made available for this "
                                         "version of ") +
                          core::kProgramTitle + QLatin1Char('.') + core::kLf + core::kLf + templates +
                          QStringLiteral(" for this version are available starting with the year ") + first +
                          QLatin1Char('.'),
                      core::kInfo, core::kMessageTitle);
    return false;
  }
  return true;
}

bool UpdateBracket() {
  PairingsSourceState& sources = pairingsSources();
  // Cleared first because it is also the return value: leaving early or failing to download must
  // not report a load from an earlier call.
  sources.PairingsLoadDone = false;
  if (!core::services().DownloadFromSite) {
    core::ShowNotYetAvailable(kNoDownloadYet);
    return false;
  }
  if (!CheckDownloadYear(QStringLiteral("Templates"))) return false;
  setup::WarnPairingsNotFromTemplate(pool::state());
  core::SetMousePointer(core::POINTER_HOURGLASS);
  const auto& download = core::services().DownloadFromSite;
  const bool downloaded = download && download(QStringLiteral("TEMPLATE"));
  core::SetStatusReady();
  if (downloaded) {
    sources.PairingsSourceKind = QStringLiteral("R");
    LoadPairingsResults();
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
  return sources.PairingsLoadDone;
}

void PostTemplate() {
  pool::State& p = pool::state();
  p.PostingSecondFile = false;
  if (!core::TrimRight(p.PoolFilePath).contains(QLatin1String(".bkb"))) {
    core::ShowMessage(QStringLiteral("This is not a template file."), core::kInfo, core::kMessageTitle);
    return;
  }
  // Nothing is stamped or saved when the file cannot go up afterwards.
  if (!core::services().OfferFtpUpload) {
    core::ShowNotYetAvailable(QStringLiteral("The template file cannot be posted yet."));
    return;
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // Covers what the guard in PostPass does not: a pass that ends before its own guard exists, and
  // a login that a file opened below brings along.
  FtpLoginGuard guard;
  // Counted once, from the first file; the twin is stamped with the same count and date.
  const int completed = scoring::CountCompletedGames(p, scoring::DecodeRules(p), QStringLiteral("C")).CompletedGames;
  PointFoldersAtRoot();
  const QString today = QLocale::c().toString(core::Now().date(), QStringLiteral("M/d/yyyy"));
  const bool stamp = core::AskQuestion(PostQuestion(p.Setup, today, completed), core::MB_YESNO | core::MB_ICONQUESTION,
                                       QStringLiteral("Update Template"), 0) == core::IDYES;

  // Path, type and year are taken now because OpenPool replaces the pool they come from.
  const QString first = p.PoolFilePath;
  const int type = p.Setup.Int(u"TemplateType");
  const QString tail = QStringLiteral("_") + p.Setup.Text(u"Year_Of_Tourney").trimmed() + QStringLiteral(".bkb");
  // The season templates come in two files; a name without the year's tail has no twin.
  const bool twin = type >= 401 && type <= 417 && first.endsWith(tail);
  if (PostPass(stamp, today, completed) && twin) {
    p.PostingSecondFile = true;
    // For "X_2013.bkb" the tail "_2013.bkb" has 9 characters; cutting it leaves "X", and the twin
    // is "Xh_2013.bkb".
    OpenPool(first.left(first.size() - tail.size()) + QStringLiteral("h") + tail);
    if (!core::Failed()) PostPass(stamp, today, completed);
  }
  // Needed only if the twin took the place of the first file; while the path still names the first
  // there is nothing to reopen.
  if (twin && p.PoolFilePath != first) {
    OpenPool(first);
    // The first file comes back as Post left it, also when No saved nothing into it.
    PointFoldersAtRoot();
  }
  // Lowered only now, so the flag is still up while the first file is reopened.
  p.PostingSecondFile = false;
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void InstallTemplateSyncServices() { core::services().UpdateBracket = &UpdateBracket; }

}  // namespace poolops
