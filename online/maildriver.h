#pragma once
// The player mail driver: every mailing to players (a kind such as "REMINDER") is built
// here from the open pool (subject, body, attachments, recipients) and handed to the leg
// that "Mail Type" chooses: the default mail program (xdg-email), SMTP, or the hosted
// service's SMTP. Failure reaches the caller through reports::state()'s MailMapiFailed and
// MailSmtpFailed.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace online {

// The name players see on the attached installer.
inline const QString kRemoteSetupAttachName = QStringLiteral("BKRSETUP.ZIP");
inline const QString kRemotePoolAttachName = QStringLiteral("tourney.bkr");
// The line a deployment mailing's body starts with, for the manager to replace with the
// players' instructions; a message still holding it is not sent.
inline const QString kMessagePlaceholder = QStringLiteral("Enter your message here.");

// One message for the default mail program, as the mail program's message holds it.
struct MapiAttachment {
  QString Name;  // the name the recipient sees
  QString Path;  // the file's full path
};
struct MapiRecipient {
  QString Address;
  int Type = 1;  // 1 To, 2 Cc, 3 Bcc
};
struct MapiMessage {
  QString Subject;
  QString NoteText;
  std::vector<MapiAttachment> Attachments;
  std::vector<MapiRecipient> Recipients;
};

// What a mailing came to: sent over SMTP, handed to the mail program (which sends it), or
// not sent.
enum class MailOutcome { NotSent, Sent, HandedOver };

struct MailDriverState {
  // The message the default-mail-program leg is composing.
  MapiMessage Mapi;
  // The player addresses the last recipient list left out because they are not plain
  // addresses (each once, as the player typed it).
  QStringList LeftOut;
  // The last mailing's outcome and the players' addresses it went to (the manager's own
  // copy not counted); PlayersMailed adds up the players of every mailing that went.
  MailOutcome LastOutcome = MailOutcome::NotSent;
  int LastPlayers = 0;
  int PlayersMailed = 0;
};
MailDriverState& mailDriver();

// The status bar's word after the last mailing, named what: how many players it reached, or
// that it was not sent.
QString MailingWord(const QString& what);

// The windows a mailing opens, installed by the program.
struct MailWindows {
  // The Preferences dialog, modal (on its mail page while MailSettingsRequested is set).
  std::function<void()> ShowPreferences;
};
template <class Visit>
void ForEachSlot(const MailWindows& h, Visit&& visit) {
  visit("ShowPreferences", h.ShowPreferences);
}
MailWindows& mailWindows();

// True for an address that may go into a header, an envelope or a command line: a
// well-formed address holding none of "<", ">", ",", the separator, not starting with "-".
bool IsPlainMailAddress(const QString& address, const QString& separator);

// Builds and hands over one mailing of the kind; playerAddress for "PLAYER".
void SendPlayerMail(const QString& kind, const QString& playerAddress);
void MailGeneral();
void MailReminder();
void MailConfirmation();

// The recipients of a list-based kind: for "SMTP" their addresses joined by the
// separator; for "MAPI" they go into mailDriver().Mapi and the result is empty.
QString LoadMapiRecipients(const QString& kind, const QString& leg);
// The report just generated: its pages and their pictures, or its one PDF.
QString AttachReportFiles(const QString& leg);
QString AttachPdfReport(const QString& leg);

// The message of a mail program error number ("" for the ignored and silent ones).
QString MapiErrorMessage(int number);
// Shows the message of the number and flags the mailing failed, as the number asks.
void MapiErrorText(int number);

// The default mail program's command and the arguments that hand it the message.
inline const QString kMailProgram = QStringLiteral("xdg-email");
QStringList MailProgramArguments(const MapiMessage& message);

}  // namespace online
