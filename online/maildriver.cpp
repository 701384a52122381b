#include "online/maildriver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <stdexcept>

#include "bracket/clearing.h"
#include "core/feedback.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "online/entrypage.h"
#include "online/mail.h"
#include "online/mailfilter.h"
#include "online/request.h"
#include "platform/mailaddress.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "reports/paper.h"
#include "reports/run/catalogue.h"
#include "reports/run/folders.h"
#include "reports/run/reportrun.h"
#include "reports/state.h"

namespace online {

namespace {

QString DriverSetting(const char* name) { return core::AppSettings().Value(QString::fromLatin1(name)).trimmed(); }
QString MailSetupText(const char16_t* member) { return pool::state().Setup.Text(member); }
// "Mail Char" as the text that joins lists.
QString ListSeparator() { return QString(MailSeparator()); }
bool IsMailKind(const QString& kind, const char* name) { return kind == QLatin1String(name); }
bool MailUnattended() { return core::state().RunMode != core::RUN_NORMAL; }
reports::State& MailRun() { return reports::state(); }

// The address of player n by RouteUsing (0 PlayerID, 1..3 PlayerInfo1..3), trimmed.
QString PlayerAddress(const pool::State& p, int route, int n) {
  const pool::PlayerTable& t = p.Players;
  switch (route) {
    case 0: return t.PlayersID[n].trimmed();
    case 1: return t.PlayersInfo1[n].trimmed();
    case 2: return t.PlayersInfo2[n].trimmed();
    case 3: return t.PlayersInfo3[n].trimmed();
    default: return {};
  }
}

// The player is left out of a list-based mailing of the kind (the address aside).
bool SkipPlayer(const QString& kind, int n, const pool::State& p) {
  const reports::State& r = MailRun();
  if (p.Players.PlayersRoute[n] != QLatin1String("Y")) return true;
  const bool playerPicks = IsMailKind(kind, "REPORT") && r.ReportCode == QLatin1String("PP");
  if (playerPicks && p.Players.PlayerSelected[n] != 1) return true;
  if (IsMailKind(kind, "FILTER")) {
    if (!MailFilterMatches(StoredMailFilter(p, mailFilterState().SelectedMailFilter), n, p)) return true;
  }
  if (IsMailKind(kind, "REMINDER") && bracket::PlayerHasAnyPick(n, p)) return true;
  if (IsMailKind(kind, "CONFIRM") && !bracket::PlayerHasAnyPick(n, p)) return true;
  if (playerPicks && r.MailEachPlayer && p.Setup.Text(u"MailPicksOnlyWhenPicksExist") == QLatin1String("Y") &&
      !bracket::PlayerHasAnyPick(n, p)) {
    return true;
  }
  return false;
}

// Notes an address that cannot be used, once.
void LeaveOut(const QString& address) {
  QStringList& left = mailDriver().LeftOut;
  if (!left.contains(address, Qt::CaseInsensitive)) left << address;
}

// The mail-program recipient type of the players' addresses by "Mail Send".
int PlayerRecipientType() {
  const QString send = DriverSetting("Mail Send");
  if (send == QLatin1String("1")) return 2;
  if (send == QLatin1String("2")) return 3;
  return 1;
}

// The mailing went (or went to the mail program) to that many players.
void Reached(MailOutcome how, int players) {
  MailDriverState& d = mailDriver();
  d.LastOutcome = how;
  d.LastPlayers = players;
  d.PlayersMailed += players;
}

// The players' addresses a sent mail went to: every plain address of To, Cc and Bcc once,
// the sender's own not counted.
int PlayersAddressed(const OutgoingMail& o) {
  const QChar separator = MailSeparator();
  QStringList addresses;
  for (const QString* list : {&o.To, &o.Cc, &o.Bcc}) {
    for (const QString& part : list->split(separator)) {
      const QString address = part.trimmed();
      if (!IsPlainMailAddress(address, ListSeparator()) || addresses.contains(address, Qt::CaseInsensitive) ||
          address.compare(o.From.trimmed(), Qt::CaseInsensitive) == 0) {
        continue;
      }
      addresses << address;
    }
  }
  return static_cast<int>(addresses.size());
}

// Names the addresses left out of this mailing, once (a scheduled run logs the message).
void NameLeftOut() {
  QStringList& left = mailDriver().LeftOut;
  if (left.isEmpty()) return;
  core::ShowMessage(QStringLiteral("These player e-mail addresses were left out of the message because they are not "
                                   "plain e-mail addresses:") +
                        core::kCrLf + core::kCrLf + left.join(core::kCrLf),
                    core::kInfo, core::kMessageTitle);
  left.clear();
}

// A copy the message needs could not be written: the mailing stops, and nothing older is
// sent in its place.
void CopyNotWritten(const QString& copy, const core::Status* why) {
  core::ShowMessage(QStringLiteral("An error occurred loading the mail message.") +
                        (why ? core::kCrLf + core::kCrLf + core::ErrorTail(*why) : QString()) + core::kCrLf +
                        core::kCrLf + QStringLiteral("The copy ") + copy +
                        QStringLiteral(" could not be written, so nothing was sent."),
                    core::kInfo, core::kMessageTitle);
}

// Saves the open pool as a copy at target without touching the open pool's file name or
// changed flag; with forPlayers the copy has none of the manager's secrets. False, after
// saying why, when the copy could not be written whole: the copy of an earlier mailing stays.
bool SavePoolCopy(const QString& target, bool forPlayers) {
  pool::State& p = pool::state();
  QDir().mkpath(QFileInfo(target).absolutePath());
  const QString kept = p.PoolFilePath;
  QTemporaryDir scratch;
  const QString whole = forPlayers ? scratch.filePath(QStringLiteral("whole.bk")) : target;
  if (forPlayers && !scratch.isValid()) {
    const core::Status why = core::Status::Error(75, scratch.errorString());
    CopyNotWritten(target, &why);
    return false;
  }
  p.PoolFilePath = whole;
  poolops::SavePool(QStringLiteral("TEMP"));
  p.PoolFilePath = kept;
  // The save said why it failed.
  if (core::Failed()) {
    CopyNotWritten(target, nullptr);
    return false;
  }
  if (!forPlayers) return true;
  const core::Status s = poolops::WritePlayersPoolCopy(whole, target);
  if (s.ok()) return true;
  CopyNotWritten(target, &s);
  return false;
}

// Copies source over target; the old target stays until the copy is whole. False, after
// saying why, when the copy could not be made.
bool ReplaceCopy(const QString& source, const QString& target) {
  QDir().mkpath(QFileInfo(target).absolutePath());
  const core::Status s = core::SafeCopy(source, target);
  if (s.ok()) return true;
  CopyNotWritten(target, &s);
  return false;
}

// The entry page of the web deployment, in WebFolderDir.
QString EntryPagePath() {
  return core::JoinPath(MailSetupText(u"WebFolderDir").trimmed(),
                        core::TrimRight(MailSetupText(u"TourneyEntryFile")) + pool::state().Report.Text(u"HTMLExtension").trimmed());
}

// The mailing ends failed on the leg "Mail Type" chooses; false, for Prepare to return.
bool MailingFailed() {
  (DriverSetting("Mail Type") == QLatin1String("2") ? MailRun().MailMapiFailed : MailRun().MailSmtpFailed) =
      QStringLiteral("Y");
  return false;
}

// What steps 3 to 8 leave for the legs.
struct Prepared {
  QString SourceFile;      // the pool copy or the entry page
  QString DeploymentText;  // the body of a "WIZARD" mailing
};

// Steps 3 to 8: false when the mailing ends here.
bool Prepare(const QString& kind, Prepared& out) {
  const QString deploy = MailSetupText(u"DeployEmailType").trimmed();
  const QString webType = MailSetupText(u"WebDeployType").trimmed();
  const bool wizard = IsMailKind(kind, "WIZARD");
  if (wizard && deploy == QLatin1String("W") && (webType == QLatin1String("B") || webType == QLatin1String("A"))) {
    out.SourceFile = EntryPagePath();
    if (!QFileInfo(out.SourceFile).isFile()) {
      core::ShowMessage(QStringLiteral("The Tournament Entry file was not found.  Use the Deploy via Web option to "
                                       "create this page and try again."),
                        core::kInfo, core::kMessageTitle);
      return false;
    }
  }
  if (wizard && (deploy == QLatin1String("A") || deploy == QLatin1String("L"))) {
    out.SourceFile = core::AppFilePath(core::FILE_MAIL_REMOTE_POOL);
    if (!SavePoolCopy(out.SourceFile, true)) return MailingFailed();
  }
  if (IsMailKind(kind, "NORMAL")) {
    out.SourceFile = core::AppFilePath(core::FILE_MAIL_POOL);
    if (!SavePoolCopy(out.SourceFile, false)) return MailingFailed();
  }
  if (wizard && deploy == QLatin1String("A") && !QFileInfo(core::AppFilePath(core::FILE_REMOTE_SETUP)).isFile()) {
    core::ShowMessage(QStringLiteral("The ") + core::kProgramTitle +
                          QStringLiteral(" Remote setup file could not be found.  Please re-install ") +
                          core::kProgramTitle + QStringLiteral(" and try again."),
                      core::kInfo, core::kMessageTitle);
    MailRun().MailMapiFailed = QStringLiteral("Y");
    return false;
  }
  QString text = kMessagePlaceholder + core::kCrLf + core::kCrLf;
  if (deploy == QLatin1String("L")) {
    text += QStringLiteral("Click on the link below to download the remote software:") + core::kCrLf + core::kCrLf +
            core::ProductWebHost() + core::kRemoteSetupDownloadPath + core::kCrLf + core::kCrLf;
  } else if (deploy == QLatin1String("W") && webType == QLatin1String("S")) {
    if (core::state().AbortRequested == QLatin1String("Y")) return false;
    text += QStringLiteral("Click on the link below to make your picks:") + core::kCrLf + core::kCrLf +
            HostedEntryUrl(QString::number(pool::state().Setup.Int(u"WebPoolID"))) + core::kCrLf + core::kCrLf;
  }
  out.DeploymentText = text;
  return true;
}

// The subject of a kind ("" for "NORMAL" and "PLAYER").
QString SubjectOf(const QString& kind) {
  const QString name = MailSetupText(u"Tourney_Name").trimmed();
  if (IsMailKind(kind, "GENERAL") || IsMailKind(kind, "FILTER")) return name;
  if (IsMailKind(kind, "REMINDER")) return name + QStringLiteral(" Reminder");
  if (IsMailKind(kind, "CONFIRM")) return name + QStringLiteral(" Confirmation");
  if (IsMailKind(kind, "WIZARD")) return core::kProgramTitle + QStringLiteral(" Remote");
  if (IsMailKind(kind, "REPORT")) return MailRun().ReportTitle.trimmed();
  return {};
}

// The attachments of a "WIZARD" mailing as (name, path): the installer, the pool copy for
// players, or the entry page, each copied where the remote program expects it; false when a
// copy could not be made (it said why).
bool WizardAttachments(const Prepared& prepared, std::vector<MapiAttachment>& list) {
  const QString deploy = MailSetupText(u"DeployEmailType").trimmed();
  const QString webType = MailSetupText(u"WebDeployType").trimmed();
  if (deploy == QLatin1String("A") || deploy == QLatin1String("L")) {
    const QString copy = core::AppFilePath(core::FILE_REMOTE_POOL);
    if (!ReplaceCopy(prepared.SourceFile, copy)) return false;
    if (deploy == QLatin1String("A")) {
      list.push_back({kRemoteSetupAttachName, core::AppFilePath(core::FILE_REMOTE_SETUP)});
    }
    list.push_back({kRemotePoolAttachName, copy});
  } else if (deploy == QLatin1String("W") && (webType == QLatin1String("B") || webType == QLatin1String("A"))) {
    const QString copy = core::AppFilePath(core::FILE_REMOTE_ENTRY_PAGE);
    if (!ReplaceCopy(prepared.SourceFile, copy)) return false;
    list.push_back({core::FileNameOf(copy), copy});
  }
  return true;
}

QString JoinPaths(const std::vector<MapiAttachment>& list) {
  QStringList paths;
  for (const MapiAttachment& a : list) paths << a.Path;
  return paths.join(ListSeparator());
}

// ---- the default mail program --------------------------------------------------------

// The folder of the attachment copies named as players should see them; the mail program
// may read them after it returns, so each stays until a later mailing's copy replaces it.
QString AttachmentFolder() { return core::JoinPath(core::state().UserDataFolder, QStringLiteral("mailattach")); }

// Gives every attachment whose file is named otherwise a copy under its name; the earlier
// mailing's copy of that name stays until the new one is whole.
bool NameAttachments(std::vector<MapiAttachment>& attachments) {
  for (MapiAttachment& a : attachments) {
    if (core::FileNameOf(a.Path) == a.Name) continue;
    const QString copy = core::JoinPath(AttachmentFolder(), a.Name);
    if (!ReplaceCopy(a.Path, copy)) return false;
    a.Path = copy;
  }
  return true;
}

const QString kNoMailClient = QStringLiteral(
    "It appears that you do not have a MAPI compliant client on your computer or it is not configured properly.");

void NoMailClient() {
  MailRun().MailMapiFailed = QStringLiteral("Y");
  core::ShowMessage(kNoMailClient, core::kInfo, core::kMessageTitle);
}

// Hands the message to the mail program, which shows it to the manager for sending.
void RunMailProgram(MapiMessage& m) {
  if (!NameAttachments(m.Attachments)) {
    MailRun().MailMapiFailed = QStringLiteral("Y");
    return;
  }
  int exitCode = 0;
  const core::Status s = core::RunProgram(kMailProgram, MailProgramArguments(m), true, 1, nullptr, &exitCode);
  if (!s.ok()) {
    NoMailClient();
    return;
  }
  switch (exitCode) {
    case 0: return;
    case 2: MapiErrorText(32011); return;
    case 3: NoMailClient(); return;
    case 5: MapiErrorText(32012); return;
    default: MapiErrorText(32002); return;
  }
}

// Step 4 of the mail-program leg: subject, body and attachments by kind; false when an
// attachment could not be made.
bool ComposeMapi(const QString& kind, const Prepared& prepared) {
  MapiMessage& m = mailDriver().Mapi;
  m.Subject = SubjectOf(kind);
  if (IsMailKind(kind, "NORMAL")) {
    m.Attachments.push_back({pool::PoolFileTitle(pool::state().PoolFilePath), prepared.SourceFile});
  } else if (IsMailKind(kind, "WIZARD")) {
    m.NoteText = prepared.DeploymentText + core::kLf;
    if (!WizardAttachments(prepared, m.Attachments)) return false;
  } else if (IsMailKind(kind, "REPORT")) {
    if (MailRun().MailEachPlayer) m.NoteText = MailRun().MailMessageText.trimmed();
    if (DriverSetting("Attach Type") != QLatin1String("0")) {
      AttachPdfReport(QStringLiteral("MAPI"));
    } else {
      AttachReportFiles(QStringLiteral("MAPI"));
    }
  }
  return true;
}

void MapiLeg(const QString& kind, const QString& playerAddress, const Prepared& prepared) {
  if (QStandardPaths::findExecutable(kMailProgram).isEmpty()) {
    NoMailClient();
    return;
  }
  core::SetStatusPanel(1, QStringLiteral("Composing mail message..."));
  MapiMessage& m = mailDriver().Mapi;
  m = MapiMessage{};
  if (!ComposeMapi(kind, prepared)) {
    MailRun().MailMapiFailed = QStringLiteral("Y");
    core::SetStatusReady();
    return;
  }
  if (IsMailKind(kind, "PLAYER")) {
    const QString address = playerAddress.trimmed();
    if (IsPlainMailAddress(address, ListSeparator())) {
      m.Recipients.push_back({address, PlayerRecipientType()});
    } else if (!address.isEmpty()) {
      LeaveOut(address);
    }
    const QString contact = MailSetupText(u"Contact_EMail").trimmed();
    if (PlayerRecipientType() != 1 && !contact.isEmpty()) m.Recipients.push_back({contact, 1});
  } else if (!IsMailKind(kind, "NORMAL")) {
    LoadMapiRecipients(kind, QStringLiteral("MAPI"));
  }
  NameLeftOut();
  if (MailRun().MailEachPlayer) {
    // One message per player with an address; the manager's own copy alone is none.
    const int playerType = PlayerRecipientType();
    const bool anyPlayer = std::any_of(m.Recipients.begin(), m.Recipients.end(),
                                       [playerType](const MapiRecipient& r) { return r.Type == playerType; });
    if (anyPlayer) {
      RunMailProgram(m);
      if (MailRun().MailMapiFailed != QLatin1String("Y")) {
        ++MailRun().MailSentCount;
        Reached(MailOutcome::HandedOver, 1);
      }
    }
  } else if (MailUnattended()) {
    // The mail program always shows its window: an unattended run cannot send through it.
    core::SetMousePointer(core::POINTER_DEFAULT);
    MapiErrorText(32026);
  } else {
    core::SetMousePointer(core::POINTER_DEFAULT);
    QStringList addresses;
    for (const MapiRecipient& r : m.Recipients) addresses << r.Address;
    reports::MailMessageGoingOut(addresses);
    RunMailProgram(m);
    const bool handedOver = MailRun().MailMapiFailed != QLatin1String("Y");
    reports::MailMessageEnded(handedOver ? addresses : QStringList());
    if (handedOver) {
      const int playerType = PlayerRecipientType();
      Reached(MailOutcome::HandedOver,
              static_cast<int>(std::count_if(m.Recipients.begin(), m.Recipients.end(),
                                             [playerType](const MapiRecipient& r) { return r.Type == playerType; })));
    }
  }
  core::SetStatusPanel(1, QStringLiteral("Logging off of mail..."));
  core::SetStatusReady();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// ---- SMTP and the hosted service -------------------------------------------------------

// Step 14: an unattended or per-player send of the outgoing mail; true when it went.
bool SendDirect() {
  OutgoingMail& o = mail().Outgoing;
  if (o.To.trimmed().isEmpty()) return false;
  if (o.From.trimmed().isEmpty()) {
    core::ShowMessage(QStringLiteral("You must first enter your Email Address in the tournament options before you can "
                                     "use this feature."),
                      core::kInfo, core::kMessageTitle);
    MailRun().MailSmtpFailed = QStringLiteral("Y");
    return false;
  }
  QString attachments = o.Attachments;
  attachments.replace(core::kCrLf, ListSeparator()).replace(core::kLf, ListSeparator());
  if (!SendSmtpMail(o.To, o.From, o.FromName, o.Subject, o.Message, o.Cc, o.Bcc, attachments.trimmed())) {
    MailRun().MailSmtpFailed = QStringLiteral("Y");
    return false;
  }
  Reached(MailOutcome::Sent, PlayersAddressed(mail().Outgoing));
  return true;
}

// The player a message of a mailing one player at a time is for, as "name (address)".
QString MailedPlayer(int row) {
  const pool::State& p = pool::state();
  const QString address = PlayerAddress(p, p.Setup.Int(u"RouteUsing"), row);
  return p.Players.PlayersID[row].trimmed() + (address.isEmpty() ? QString() : QStringLiteral(" (") + address + u')');
}

// Step 14 one player at a time: the message names its player and how far the mailing has
// come; a failure or Cancel says who has not been mailed and how to reach only them.
void SendToOnePlayer() {
  OutgoingMail& o = mail().Outgoing;
  const reports::PerPlayerMailing m = reports::CurrentPerPlayerMailing();
  QString rest;  // how far the mailing came and who is still to be mailed
  if (m.Row > 0) {
    o.SendingNote = QStringLiteral("Sending to %1, player %2 of %3 (%4 of %3 players mailed so far).")
                        .arg(MailedPlayer(m.Row))
                        .arg(m.Place)
                        .arg(m.Total)
                        .arg(m.Sent);
    // Only the players the mailing can reach are counted and named, one a line; those it
    // leaves out are named apart.
    QStringList names;
    for (const int row : m.NotYetMailed) names << pool::state().Players.PlayersID[row].trimmed();
    const QString waiting = m.NotYetMailed.size() == 1
                                ? QStringLiteral("The player not yet mailed is chosen")
                                : QStringLiteral("The %1 players not yet mailed are chosen").arg(m.NotYetMailed.size());
    rest = QStringLiteral("; %1 of %2 players had been mailed.  ").arg(m.Sent).arg(m.Total) + waiting +
           QStringLiteral(" when the Player Picks list opens next: mail the Player Picks again to reach only them:") +
           core::kCrLf + names.join(core::kCrLf);
    if (!m.LeftOut.isEmpty()) {
      rest += core::kCrLf + core::kCrLf + QStringLiteral("Left out of this mailing:") + core::kCrLf +
              m.LeftOut.join(core::kCrLf);
    }
    o.FailureNote = QStringLiteral("The message to %1 was not sent").arg(MailedPlayer(m.Row)) + rest;
  }
  mail().SmtpSendCancelled = false;
  if (SendDirect()) {
    ++MailRun().MailSentCount;
  } else if (mail().SmtpSendCancelled && !rest.isEmpty()) {
    core::ShowMessage(
        QStringLiteral("The Player Picks mailing was cancelled at the message to %1").arg(MailedPlayer(m.Row)) + rest,
        core::kInfo, core::kMessageTitle);
  }
  o.SendingNote.clear();
  o.FailureNote.clear();
}

// Whether some player marked for mail has no pick yet: one a Reminder is for.
bool AnyPlayerToRemind(const pool::State& p) {
  for (int n = 1; n <= p.PlayerCount; ++n) {
    if (p.Players.PlayersRoute[n] == QLatin1String("Y") && !bracket::PlayerHasAnyPick(n, p)) return true;
  }
  return false;
}

// Steps 10 to 16; true when the compose window asked for the Preferences and a restart.
bool SmtpLeg(const QString& kind, const QString& playerAddress, const Prepared& prepared) {
  MailState& state = mail();
  OutgoingMail& o = state.Outgoing;
  if (!state.KeepOutgoingMail && IsMailKind(kind, "REMINDER") && !AnyPlayerToRemind(pool::state())) {
    // An empty message would only be refused for want of an address.
    core::ShowMessage(QStringLiteral("No player needs a reminder: every player marked for mail already has picks."),
                      core::kInfo, core::kMessageTitle);
    return false;
  }
  if (!state.KeepOutgoingMail) {
    const pool::State& p = pool::state();
    o = OutgoingMail{};
    o.From = p.Setup.Text(u"SMTPFromEmail").trimmed();
    if (o.From.isEmpty()) o.From = p.Setup.Text(u"Contact_EMail").trimmed();
    o.FromName = p.Setup.Text(u"SMTPFromDisplay").trimmed();
    if (o.FromName.isEmpty()) o.FromName = p.Setup.Text(u"Contact_Name").trimmed();
    o.Subject = SubjectOf(kind);
    if (IsMailKind(kind, "WIZARD")) o.Message = prepared.DeploymentText + core::kCrLf;
    if (IsMailKind(kind, "REPORT") && MailRun().MailEachPlayer) o.Message = MailRun().MailMessageText;
    if (IsMailKind(kind, "NORMAL")) {
      o.Attachments = prepared.SourceFile;
    } else if (IsMailKind(kind, "WIZARD")) {
      std::vector<MapiAttachment> list;
      if (!WizardAttachments(prepared, list) || !NameAttachments(list)) {
        MailRun().MailSmtpFailed = QStringLiteral("Y");
        return false;
      }
      o.Attachments = JoinPaths(list);
    } else if (IsMailKind(kind, "REPORT")) {
      o.Attachments = DriverSetting("Attach Type") != QLatin1String("0") ? AttachPdfReport(QStringLiteral("SMTP"))
                                                                       : AttachReportFiles(QStringLiteral("SMTP"));
    }
    if (IsMailKind(kind, "PLAYER")) {
      const QString address = playerAddress.trimmed();
      if (IsPlainMailAddress(address, ListSeparator())) {
        o.To = address;
      } else if (!address.isEmpty()) {
        LeaveOut(address);
      }
    } else if (!IsMailKind(kind, "NORMAL")) {
      o.To = LoadMapiRecipients(kind, QStringLiteral("SMTP"));
    }
    const QString send = DriverSetting("Mail Send");
    if (send == QLatin1String("1") || send == QLatin1String("2")) {
      (send == QLatin1String("1") ? o.Cc : o.Bcc) = o.To;
      o.To = o.From;
    }
    o.LeftOut = mailDriver().LeftOut;
    NameLeftOut();
  }
  if (MailRun().MailEachPlayer) {
    SendToOnePlayer();
    return false;
  }
  if (core::state().RunMode != core::RUN_NORMAL) {
    o.Subject = MailSetupText(u"Tourney_Name").trimmed();
    o.Message = MailSetupText(u"ScheduleMailMessage").trimmed();
    // The players' addresses stand where "Mail Send" put them; without any, nothing is sent.
    const QString send = DriverSetting("Mail Send");
    const QString& players = send == QLatin1String("1") ? o.Cc : send == QLatin1String("2") ? o.Bcc : o.To;
    if (players.trimmed().isEmpty()) {
      core::WriteLog(core::LOG_SCHEDULE,
                     QStringLiteral("No player is marked for mail with an e-mail address, so nobody was mailed."));
      return false;
    }
    SendDirect();
    return false;
  }
  if (!windows().ShowSmtpCompose) {
    core::ShowNotYetAvailable(QStringLiteral("SMTP mail cannot be composed in this program."));
    MailRun().MailSmtpFailed = QStringLiteral("Y");
    return false;
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
  state.SmtpSendSucceeded = false;
  state.AskWhenMessageEmpty = IsMailKind(kind, "REMINDER");
  windows().ShowSmtpCompose();
  state.AskWhenMessageEmpty = false;
  if (state.SmtpSendSucceeded) Reached(MailOutcome::Sent, PlayersAddressed(state.Outgoing));
  if (!state.KeepOutgoingMail) return false;
  core::state().MailSettingsRequested = true;
  if (mailWindows().ShowPreferences) mailWindows().ShowPreferences();
  core::state().MailSettingsRequested = false;
  return true;
}

// One pass of SendPlayerMail; true when it is to start again (the compose window's Settings...).
bool SendOnce(const QString& kind, const QString& playerAddress) {
  mailDriver().LastOutcome = MailOutcome::NotSent;
  mailDriver().LastPlayers = 0;
  const QString type = DriverSetting("Mail Type");
  if (type != QLatin1String("2") && type != QLatin1String("3") && type != QLatin1String("4")) {
    if (DriverSetting("Mail Warning") == QLatin1String("Y")) core::ShowWarning(QStringLiteral("NOMAIL"));
    return false;
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  MailRun().MailMapiFailed = QStringLiteral("N");
  MailRun().MailSmtpFailed = QStringLiteral("N");
  mailDriver().LeftOut.clear();
  Prepared prepared;
  try {
    if (!Prepare(kind, prepared)) {
      core::SetMousePointer(core::POINTER_DEFAULT);
      return false;
    }
  } catch (const std::exception&) {
    core::ShowError(QStringLiteral("An error occurred loading the mail message."));
    return false;
  }
  if (type == QLatin1String("2")) {
    core::SetStatusPanel(1, QStringLiteral("Logging on to mail..."));
    MapiLeg(kind, playerAddress, prepared);
    return false;
  }
  const bool again = SmtpLeg(kind, playerAddress, prepared);
  if (!again) core::SetMousePointer(core::POINTER_DEFAULT);
  return again;
}

}  // namespace

MailDriverState& mailDriver() {
  static MailDriverState state;
  return state;
}

MailWindows& mailWindows() {
  static MailWindows windows;
  return windows;
}

bool IsPlainMailAddress(const QString& address, const QString& separator) {
  return platform::IsValidEmailAddress(address) && (separator.isEmpty() || !address.contains(separator));
}

void SendPlayerMail(const QString& kind, const QString& playerAddress) {
  while (SendOnce(kind, playerAddress)) {
  }
}

QString MailingWord(const QString& what) {
  const MailDriverState& d = mailDriver();
  const QString players = d.LastPlayers == 1 ? QStringLiteral("1 player") : QStringLiteral("%1 players").arg(d.LastPlayers);
  switch (d.LastOutcome) {
    case MailOutcome::Sent: return what + QStringLiteral(" sent to ") + players + QLatin1Char('.');
    case MailOutcome::HandedOver: return what + QStringLiteral(" handed to the mail program for ") + players + QLatin1Char('.');
    case MailOutcome::NotSent: break;
  }
  return what + QStringLiteral(" not sent.");
}

namespace {

// A menu's mailing, ended with its word in the status bar.
void MailFromMenu(const char* kind, const char* what) {
  SendPlayerMail(QString::fromLatin1(kind), QString());
  core::SetStatusPanel(1, MailingWord(QString::fromLatin1(what)));
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace

void MailGeneral() { MailFromMenu("GENERAL", "General E-Mail Message"); }
void MailReminder() { MailFromMenu("REMINDER", "Reminder E-Mail Message"); }
void MailConfirmation() { MailFromMenu("CONFIRM", "Confirmation E-Mail Message"); }

QString LoadMapiRecipients(const QString& kind, const QString& leg) {
  const pool::State& p = pool::state();
  const int route = p.Setup.Int(u"RouteUsing");
  const bool mapi = leg == QLatin1String("MAPI");
  MapiMessage& m = mailDriver().Mapi;
  const QString separator = ListSeparator();
  if (route < 0 || route > 3) return {};
  QStringList list;
  for (int n = 1; n <= p.PlayerCount; ++n) {
    if (SkipPlayer(kind, n, p)) continue;
    const QString address = PlayerAddress(p, route, n);
    if (address.isEmpty() || list.contains(address, Qt::CaseInsensitive)) continue;
    if (!IsPlainMailAddress(address, separator)) {
      LeaveOut(address);
      continue;
    }
    list << address;
    if (mapi) m.Recipients.push_back({address, PlayerRecipientType()});
  }
  if (!mapi) return list.join(separator);
  const QString contact = p.Setup.Text(u"Contact_EMail").trimmed();
  if (PlayerRecipientType() != 1 && !contact.isEmpty()) m.Recipients.push_back({contact, 1});
  return {};
}

QString AttachReportFiles(const QString& leg) {
  const pool::State& p = pool::state();
  const reports::State& r = MailRun();
  const bool package = r.PackageMode();
  const QString folder = p.Setup.Text(package ? u"ReportPackageDefaultDir" : u"ReportDefaultDir").trimmed();
  QString stem;
  if (const reports::CatalogueEntry* entry = reports::FindReport(r.ReportCode, r.StandingsKind())) {
    stem = reports::ReportFileName(p, reports::PageBaseName(p, *entry));
  }
  const QString extension = reports::HtmlExtension(p);
  const QDir dir(folder);
  QStringList found;
  const QStringList files = dir.entryList(QDir::Files, QDir::Name);
  const auto pass = [&](const QString& prefix, const QString& ending) {
    for (const QString& name : files) {
      if (name.startsWith(prefix, Qt::CaseInsensitive) && name.endsWith(ending, Qt::CaseInsensitive)) {
        found << dir.filePath(name);
      }
    }
  };
  if (!stem.isEmpty() || package) pass(package ? QString() : stem, extension);
  pass(QString(), QStringLiteral(".gif"));
  // The Player Picks pages' printable copies, written beside them for a mailing.
  if (r.ReportCode == QLatin1String("PP") && p.Report.Text(u"WebPrintable") == QLatin1String("Y")) {
    pass(package ? QString() : stem, QStringLiteral(".pdf"));
  }
  if (leg != QLatin1String("MAPI")) return found.join(ListSeparator());
  for (const QString& path : found) mailDriver().Mapi.Attachments.push_back({core::FileNameOf(path), path});
  return {};
}

QString AttachPdfReport(const QString& leg) {
  const QString path = core::AppFilePath(core::FILE_REPORT_PDF);
  reports::paper().SaveReportPdf(path, false);
  if (core::state().AbortRequested == QLatin1String("Y")) return {};
  if (leg != QLatin1String("MAPI")) return path;
  mailDriver().Mapi.Attachments.insert(mailDriver().Mapi.Attachments.begin(), {QStringLiteral("report.pdf"), path});
  return {};
}

QString MapiErrorMessage(int number) {
  if (number < 32002 || number == 32050 || number == 32003) return {};
  if (number == 32014) {
    return QStringLiteral("Some names could not be matched to names in the address list.  Try correcting the names or "
                          "choose Address to select names from the address list.");
  }
  if (number == 32021) {
    return QStringLiteral("Some names could not be matched to names in the address list because they were too "
                          "ambiguous.  Try making the names more specific or choose Address to select names from the "
                          "address list.");
  }
  static const struct {
    int Number;
    const char* Text;
  } kTexts[] = {
      {32004, "An insufficient disk space error has occurred in MAPI"},
      {32005, "An insufficient memory error has occurred in MAPI"},
      {32006, "An access denied error has occurred in MAPI"},
      {32008, "A too many sessions active error has occurred in MAPI"},
      {32009, "A too many files error has occurred in MAPI"},
      {32010, "A too many recipients error has occurred in MAPI"},
      {32011, "An attachment could not be found error has occurred in MAPI"},
      {32012, "An opening an attachment error has occurred in MAPI"},
      {32013, "An writing to an attachment error has occurred in MAPI"},
      {32015, "A bad recipient type error has occurred in MAPI"},
      {32016, "A no messages error has occurred in MAPI"},
      {32017, "An invalid message error has occurred in MAPI"},
      {32018, "A text was too large error has occurred in MAPI"},
      {32019, "An invalid MAPI session error has occurred in MAPI"},
      {32020, "A MAPI type not supported error has occurred in MAPI"},
      {32022, "A message is in use error has occurred in MAPI"},
      {32023, "A network failure error has occurred in MAPI"},
      {32024, "An invalid edit field error has occurred in MAPI"},
      {32025, "An invalid recipients error has occuured in MAPI"},
      {32026, "A general not supported error has occurred in MAPI"},
      {32051, "An invalid buffer error has occurred in MAPI"},
      {32052, "An invalid read buffer action error has occurred in MAPI"},
      {32053, "A no session error has occurred in MAPI"},
      {32054, "An invalid recipient error has occurred in MAPI"},
      {32055, "An invalid comose buffer action error has occurred in MAPI"},
      {32056, "A general failure error has occurred in MAPI"},
      {32057, "A no recipients error has occurred in MAPI"},
      {32058, "A no attachments error has occurred in MAPI"},
  };
  QString text = QStringLiteral("It appears that you do not have a MAPI client installed on your computer.");
  if (number == 32002) {
    // The advice names no particular mail program.
    text = QStringLiteral("A general failure has occurred in MAPI.") + core::kCrLf + core::kCrLf +
           QStringLiteral("The following are some suggestions on what might be causing this:") + core::kCrLf +
           core::kCrLf + QStringLiteral("1) Try opening your email program first and then return to ") +
           core::kProgramTitle + QStringLiteral(" and try again.  Try this suggestion first.") + core::kCrLf +
           QStringLiteral("2)  You do not have a MAPI compliant e-mail program set as your default mail client.  "
                          "Verify what you have set as your default email program.") +
           core::kCrLf + QStringLiteral("3)  You have anti-virus software that is not allowing ") +
           core::kProgramTitle +
           QStringLiteral(" to access your email client.  Try disabling your antivirus software, namely the script "
                          "blocking feature.") +
           core::kCrLf +
           QStringLiteral("4)  Try opening your e-mail program first so it's up and running and then retry sending "
                          "the message again.");
  }
  for (const auto& entry : kTexts) {
    if (entry.Number == number) text = QString::fromLatin1(entry.Text);
  }
  return QStringLiteral("MAPI Error: ") + QString::number(number) + core::kLf + core::kLf + core::TrimRight(text);
}

void MapiErrorText(int number) {
  if (number < 32002 || number == 32050) return;
  core::SetMousePointer(core::POINTER_DEFAULT);
  MailRun().MailMapiFailed = QStringLiteral("Y");
  const QString text = MapiErrorMessage(number);
  if (!text.isEmpty()) core::ShowMessage(text, core::kInfo, core::kMessageTitle);
}

QStringList MailProgramArguments(const MapiMessage& message) {
  QStringList args{QStringLiteral("--utf8")};
  if (!message.Subject.isEmpty()) args << QStringLiteral("--subject") << message.Subject;
  if (!message.NoteText.isEmpty()) args << QStringLiteral("--body") << message.NoteText;
  for (const MapiAttachment& a : message.Attachments) args << QStringLiteral("--attach") << a.Path;
  QStringList to;
  for (const MapiRecipient& r : message.Recipients) {
    if (r.Type == 2) {
      args << QStringLiteral("--cc") << r.Address;
    } else if (r.Type == 3) {
      args << QStringLiteral("--bcc") << r.Address;
    } else {
      to << r.Address;
    }
  }
  return args + to;
}

}  // namespace online
