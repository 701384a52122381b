/*
 * Lets the manager write a mail, and shows a mail being sent. frmSMTP fills its boxes from the
 * shared Outgoing mail, checks them on Send and passes them to online::SendSmtpMail, closing only
 * on success. Its Settings button writes the boxes back to the shared mail state and closes,
 * leaving flags for the code that opened it. frmSMTPSend displays status lines and progress while
 * its send_ member does the work, started by a timer that fires once, or directly from the
 * constructor when silent.
 */
#include "online/forms/frmSMTP.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/PBcolor.h"
#include "core/forms/SpellCheck.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/settings.h"
#include "core/state.h"
#include "online/forms/dialogflags.h"
#include "online/maildriver.h"
#include "platform/forms/dialogs.h"

namespace online_forms {

// ---- frmSMTPSend ----

frmSMTPSend::frmSMTPSend(bool silent, QWidget* parent)
    : QDialog(parent, kDialogNoBox), silent_(silent), send_(this, silent) {
  setObjectName(QStringLiteral("frmSMTPSend"));
  setWindowTitle(QStringLiteral("Sending Message"));
  auto* status = new QLabel(QStringLiteral("Status:"), this);
  lstStatus_ = new QListWidget(this);
  lstStatus_->setObjectName(QStringLiteral("lstStatus"));
  lstStatus_->setMinimumSize(420, 150);
  // Long lines (the server's reasons, a failed mailing's players) wrap, so the whole reads.
  lstStatus_->setWordWrap(true);
  lstStatus_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lstStatus_->setResizeMode(QListView::Adjust);
  SendProgress_ = new QProgressBar(this);
  SendProgress_->setObjectName(QStringLiteral("SendProgress"));
  SendProgress_->setRange(0, 100);
  SendProgress_->setTextVisible(false);
  lblProgress_ = new QLabel(this);
  lblProgress_->setObjectName(QStringLiteral("lblProgress"));
  lblProgress_->setMinimumWidth(40);
  lblProgress_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  butCancel_ = core_forms::NamedButton(QStringLiteral("butCancel"), QStringLiteral("Cancel"), this);
  connect(butCancel_, &QPushButton::clicked, this, &frmSMTPSend::butCancel_Click);
  core_forms::CancelOnEscape(this, butCancel_);
  TimerSend_ = new QTimer(this);
  TimerSend_->setObjectName(QStringLiteral("TimerSend"));
  // The timer is started in the constructor but can fire only when events are processed, so
  // sending begins after exec() has put the window up.
  TimerSend_->setInterval(1);
  connect(TimerSend_, &QTimer::timeout, this, &frmSMTPSend::TimerSend_Timer);

  auto* progress = new QHBoxLayout;
  progress->addWidget(SendProgress_, 1);
  progress->addWidget(lblProgress_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(butCancel_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status);
  layout->addWidget(lstStatus_, 1);
  layout->addLayout(progress);
  layout->addLayout(buttons);

  // The load.
  core_forms::ApplyFormFontDefaults(this);
  core_forms::ApplyProgressBarColours(SendProgress_);
  // Cleared before sending starts, so the success of an earlier mail cannot be taken for this
  // one's.
  online::mail().SmtpSendSucceeded = false;
  const int mode = core::state().RunMode;
  // In both scheduled run modes the button is hidden but still exists, so the methods that enable,
  // disable or rename it keep working.
  if (mode == core::RUN_SCHEDULE_SILENT || mode == core::RUN_SCHEDULE_WATCH) butCancel_->hide();
  // A silent send starts here, without timer or exec(). It has to come after the controls are
  // built, because send_ was given this window before any of them existed.
  if (silent_) {
    send_.SendSmtpMessage();
    return;
  }
  lblProgress_->clear();
  SendProgress_->setValue(0);
  TimerSend_->start();
}

// Runs when the window object goes out of scope, after silent and visible sends alike, and leaves
// the hourglass on for the caller.
frmSMTPSend::~frmSMTPSend() { core::SetMousePointer(core::POINTER_HOURGLASS); }

// The timer is stopped first: its interval is 1 ms, and events processed during the send would
// otherwise fire it again and start a second one. Processing events before sending gives the
// window a chance to paint.
void frmSMTPSend::TimerSend_Timer() {
  TimerSend_->stop();
  QApplication::processEvents();
  send_.SendSmtpMessage();
}

void frmSMTPSend::AddStatus(const QString& line) {
  lstStatus_->addItem(line);
  lstStatus_->scrollToBottom();
}

// A percent outside 0 to 100 leaves the bar where it was but still appears in the label: 104 shows
// as "104%" beside an unmoved bar.
void frmSMTPSend::ShowProgress(int percent) {
  if (percent >= 0 && percent <= 100) SendProgress_->setValue(percent);
  lblProgress_->setText(QString::number(percent) + QLatin1Char('%'));
}

bool frmSMTPSend::CancelEnabled() const { return butCancel_->isEnabled(); }

// Not final: ShowFailed enables the button again, then as "Close".
void frmSMTPSend::DisableCancel() { butCancel_->setEnabled(false); }

// Leaves the window open so the status lines can be read. The new caption is more than text, since
// butCancel_Click compares it to decide between closing and cancelling; change the word in both
// places.
void frmSMTPSend::ShowFailed() {
  SendProgress_->hide();
  lblProgress_->hide();
  butCancel_->setEnabled(true);
  butCancel_->setText(QStringLiteral("Close"));
}

// A silent window was never run with exec(), so there is nothing to close. The Accepted result
// says only that the window has ended: the Close button after a failure comes through here too.
void frmSMTPSend::CloseWindow() {
  if (silent_) return;
  closeAsked_ = true;
  done(QDialog::Accepted);
}

// A silent send leaves the event queue alone, so no clicks or timers are handled in the middle of
// it.
void frmSMTPSend::ProcessEvents() {
  if (!silent_) QApplication::processEvents();
}

void frmSMTPSend::butCancel_Click() {
  if (butCancel_->text() == QLatin1String("Close")) {
    CloseWindow();
    return;
  }
  send_.CancelClicked();
}

// ---- frmSMTP ----

namespace {

// A width of 0 means no limit of its own. A limit also cuts text set by code: a 60-character From
// address loaded into the 50-character box keeps its first 50.
QLineEdit* ComposeBox(QWidget* parent, const char* name, int width = 0) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  if (width > 0) box->setMaxLength(width);
  core_forms::SelectAllTextOnFocus(box);
  return box;
}

QPlainTextEdit* ComposeText(QWidget* parent, const char* name) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  // Tab moves on to the next control instead of putting a tab character in the text.
  box->setTabChangesFocus(true);
  core_forms::SelectAllTextOnFocus(box);
  return box;
}

void SmtpFormRow(QGridLayout* grid, int row, const QString& caption, QWidget* box) {
  auto* label = new QLabel(caption, box->parentWidget());
  label->setBuddy(box);
  // Captions sit at the top beside the tall multi-line boxes and are centred beside the
  // single-line ones.
  grid->addWidget(label, row, 0, Qt::AlignRight | (qobject_cast<QPlainTextEdit*>(box) ? Qt::AlignTop : Qt::AlignVCenter));
  grid->addWidget(box, row, 1);
}

// A blank box: the message, and the box again with its text selected.
bool RefusedWhenBlank(QLineEdit* box, const QString& message) {
  // Spaces alone count as blank. True means the caller must stop.
  if (!box->text().trimmed().isEmpty()) return false;
  core::ShowMessage(message, core::kInfo);
  core_forms::SelectAllText(box);
  return true;
}

}  // namespace

frmSMTP::frmSMTP(QWidget* parent) : QDialog(parent, kFixedDialog) {
  setObjectName(QStringLiteral("frmSMTP"));
  txtTo_ = ComposeBox(this, "txtTo");
  txtFrom_ = ComposeBox(this, "txtFrom", 50);
  txtFromName_ = ComposeBox(this, "txtFromName", 30);
  txtCc_ = ComposeBox(this, "txtCc");
  txtBcc_ = ComposeBox(this, "txtBcc");
  txtSubject_ = ComposeBox(this, "txtSubject");
  txtMsg_ = ComposeText(this, "txtMsg");
  txtMsg_->setMinimumSize(440, 200);
  txtAttach_ = ComposeText(this, "txtAttach");
  txtAttach_->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtAttach_->setFixedHeight(72);

  auto* grid = new QGridLayout;
  SmtpFormRow(grid, 0, QStringLiteral("To Email:"), txtTo_);
  SmtpFormRow(grid, 1, QStringLiteral("From Email:"), txtFrom_);
  SmtpFormRow(grid, 2, QStringLiteral("From Name:"), txtFromName_);
  SmtpFormRow(grid, 3, QStringLiteral("Cc Email:"), txtCc_);
  SmtpFormRow(grid, 4, QStringLiteral("Bcc Email:"), txtBcc_);
  SmtpFormRow(grid, 5, QStringLiteral("Subject:"), txtSubject_);
  SmtpFormRow(grid, 6, QStringLiteral("Message:"), txtMsg_);
  SmtpFormRow(grid, 7, QStringLiteral("Attachment(s):"), txtAttach_);
  grid->setRowStretch(6, 1);

  auto* cmdSend = core_forms::NamedButton(QStringLiteral("cmdSend"), QStringLiteral("&Send"), this);
  // Enter in a single-line box therefore sends the mail; in the two multi-line boxes it starts a
  // new line.
  cmdSend->setDefault(true);
  auto* cmdExit = core_forms::NamedButton(QStringLiteral("cmdExit"), QStringLiteral("&Close"), this);
  auto* cmdHelp = core_forms::NamedButton(QStringLiteral("cmdHelp"), QStringLiteral("&Help"), this);
  cmdSettings_ = core_forms::NamedButton(QStringLiteral("cmdSettings"), QStringLiteral("Settings..."), this);
  auto* cmdSpell = core_forms::NamedButton(QStringLiteral("cmdSpell"), QStringLiteral("Spell Check"), this);
  auto* cmdBrowse = core_forms::NamedButton(QStringLiteral("cmdBrowse"), QStringLiteral("Attach..."), this);
  connect(cmdSend, &QPushButton::clicked, this, &frmSMTP::cmdSend_Click);
  connect(cmdExit, &QPushButton::clicked, this, &frmSMTP::cmdExit_Click);
  connect(cmdHelp, &QPushButton::clicked, this, &frmSMTP::cmdHelp_Click);
  connect(cmdSettings_, &QPushButton::clicked, this, &frmSMTP::cmdSettings_Click);
  connect(cmdSpell, &QPushButton::clicked, this, &frmSMTP::cmdSpell_Click);
  connect(cmdBrowse, &QPushButton::clicked, this, &frmSMTP::cmdBrowse_Click);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdSend, cmdExit, cmdHelp}) buttons->addWidget(b);
  buttons->addSpacing(16);
  for (QPushButton* b : {cmdSettings_, cmdSpell, cmdBrowse}) buttons->addWidget(b);
  buttons->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(grid, 1);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The load.
  core_forms::ApplyFormFontDefaults(this);
  // With Mail Type 4 the Settings button is hidden, so the write-back in cmdSettings_Click cannot
  // be reached from this window.
  if (core::AppSettings().Number(QStringLiteral("Mail Type")) == 4) {
    setWindowTitle(QStringLiteral("Send ") + core::kHostedSiteName + QStringLiteral(" Mail"));
    cmdSettings_->hide();
  } else {
    setWindowTitle(QStringLiteral("Send SMTP Mail"));
  }
  const online::OutgoingMail& out = online::mail().Outgoing;
  txtTo_->setText(out.To);
  txtFrom_->setText(out.From);
  txtFromName_->setText(out.FromName);
  txtCc_->setText(out.Cc);
  txtBcc_->setText(out.Bcc);
  txtSubject_->setText(out.Subject);
  txtMsg_->setPlainText(out.Message);
  // The attachments are one string joined by MailSeparator(), shown here one per line;
  // AttachmentList turns them back. The copy is needed because replace() edits in place and out is
  // const.
  txtAttach_->setPlainText(QString(out.Attachments).replace(online::MailSeparator(), QLatin1Char('\n')));
  // The kept mail has now been taken into the boxes. Only the Settings button sets the flag again,
  // so after Send or Close it stays false.
  online::mail().KeepOutgoingMail = false;
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Turns the lines back into the joined form. "\r\n" is reduced to "\n" first, as otherwise a stray
// "\r" would stay at the end of a path. An empty box gives an empty string.
QString frmSMTP::AttachmentList() const {
  QString list = txtAttach_->toPlainText();
  list.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  list.replace(QLatin1Char('\n'), online::MailSeparator());
  return list.trimmed();
}

namespace {

// The placeholder still in the message: the manager is asked for the players'
// instructions, with the placeholder selected for typing over.
bool RefusedWithPlaceholder(QPlainTextEdit* box) {
  const qsizetype at = box->toPlainText().indexOf(online::kMessagePlaceholder);
  if (at < 0) return false;
  core::ShowMessage(QStringLiteral("Please replace \"") + online::kMessagePlaceholder +
                        QStringLiteral("\" with your instructions to the players: what to unpack and which program to "
                                       "start."),
                    core::kInfo);
  QTextCursor cursor = box->textCursor();
  // The first call sets the anchor and the second moves only the cursor, which selects the text
  // between. A placeholder of 12 characters found at 10 is selected from 10 to 22.
  cursor.setPosition(static_cast<int>(at));
  cursor.setPosition(static_cast<int>(at + online::kMessagePlaceholder.size()), QTextCursor::KeepAnchor);
  box->setTextCursor(cursor);
  box->setFocus();
  return true;
}

}  // namespace

// The checks run in order and the first refusal ends the click, so only one message appears at a
// time. The placeholder test comes before the empty-message question.
void frmSMTP::cmdSend_Click() {
  if (RefusedWhenBlank(txtTo_, QStringLiteral("You must enter a To Email address."))) return;
  if (RefusedWhenBlank(txtFrom_, QStringLiteral("You must enter a From Email address."))) return;
  if (RefusedWithPlaceholder(txtMsg_)) return;
  // An empty message is questioned only when AskWhenMessageEmpty is set; otherwise it goes out
  // without asking. The second button, No, is the default, and any answer but Yes returns to the
  // message box.
  if (online::mail().AskWhenMessageEmpty && txtMsg_->toPlainText().trimmed().isEmpty() &&
      core::AskQuestion(QStringLiteral("The message of this reminder is empty: the players would get only its subject.") +
                            QStringLiteral("\r\n\r\nSend the reminder anyway?"),
                        core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2, core::kMessageTitle,
                        core::IDNO) != core::IDYES) {
    txtMsg_->setFocus();
    return;
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  const bool sent = online::SendSmtpMail(txtTo_->text(), txtFrom_->text(), txtFromName_->text(), txtSubject_->text(),
                                         txtMsg_->toPlainText(), txtCc_->text(), txtBcc_->text(), AttachmentList());
  core::SetMousePointer(core::POINTER_DEFAULT);
  // After a failed send the dialog stays open with its boxes as they were, ready for another try.
  if (sent) accept();
}

void frmSMTP::cmdExit_Click() { reject(); }

void frmSMTP::cmdHelp_Click() { core::ShowHelp(QStringLiteral("Context")); }

// Saves all eight boxes to Outgoing, where the constructor of the next compose window reads them,
// so the text survives a visit to the settings. This must happen before reject(), which ends the
// dialog. To the opener the result looks like Close; the two flags tell them apart.
void frmSMTP::cmdSettings_Click() {
  online::OutgoingMail& out = online::mail().Outgoing;
  out.To = txtTo_->text();
  out.From = txtFrom_->text();
  out.FromName = txtFromName_->text();
  out.Cc = txtCc_->text();
  out.Bcc = txtBcc_->text();
  out.Subject = txtSubject_->text();
  out.Message = txtMsg_->toPlainText();
  out.Attachments = AttachmentList();
  online::mail().KeepOutgoingMail = true;
  // The Preferences dialog the mailing opens next starts on its mail page.
  core::state().MailSettingsRequested = true;
  reject();
}

void frmSMTP::cmdSpell_Click() { core_forms::SpellCheckText(txtMsg_); }

void frmSMTP::cmdBrowse_Click() {
  const QString filter = QStringLiteral(
      "All Files (*.*)|*.*|HTML Files (*.htm;*.html;*.shtml)|*.htm;*.html;*.shtml|Images (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;"
      "*.gif");
  // The smart pointer deletes the file dialog on every return, so repeated Attach clicks do not
  // pile up dialogs under this window.
  std::unique_ptr<platform_forms::FileDialog> dialog(
      platform_forms::BuildOpenFileDialog(this, filter, QStringLiteral("Select File Attachment(s)"), QString()));
  dialog->setObjectName(QStringLiteral("cmDialog"));
  dialog->setFileMode(QFileDialog::ExistingFiles);
  const QString chosen = platform_forms::ChosenFiles(*dialog, dialog->exec());
  if (chosen.isEmpty()) return;
  // One file is its path; several are the folder and then each name, NUL-separated.
  QStringList paths;
  // One part is a complete path. The parts "D:/x", "a.txt" and "b.txt" give "D:/x/a.txt" and
  // "D:/x/b.txt"; the loop starts at 1 because part 0 is the folder.
  const QStringList parts = chosen.split(QChar(0));
  if (parts.size() == 1) {
    paths << parts[0];
  } else {
    for (qsizetype i = 1; i < parts.size(); ++i) paths << QDir(parts[0]).filePath(parts[i]);
  }
  for (const QString& path : paths) {
    // New paths are added below those already listed. The line break is put in only when the box
    // has text, so the list does not begin with an empty line.
    QString text = txtAttach_->toPlainText();
    if (!text.isEmpty()) text += QLatin1Char('\n');
    txtAttach_->setPlainText(text + QDir::toNativeSeparators(path));
  }
}

// ---- the slots ----

void ShowSmtpCompose() {
  frmSMTP window(QApplication::activeWindow());
  window.exec();
}

void ShowSmtpSend(bool silent) {
  // For a silent send the constructor has already started the sending, so the window needs no
  // parent and is never shown; it is destroyed on return.
  frmSMTPSend window(silent, silent ? nullptr : QApplication::activeWindow());
  if (!silent) window.exec();
}

}  // namespace online_forms
