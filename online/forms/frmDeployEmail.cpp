/*
 * Chooses how the players get the program and then mails them. The dialog turns its three options
 * into one letter, "A", "L" or "W", and stores it in the pool's DeployEmailType. DeployViaEmail
 * runs the whole command: it opens the dialog, reads the letter back from the pool instead of from
 * the dialog, and makes the checks that letter calls for before it starts the mailing. confirmed_
 * is the link between the two, as it tells OK from every other way of closing.
 */
#include "online/forms/frmDeployEmail.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "bracket/byes.h"
#include "collect/deploy.h"
#include "core/account.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "core/text.h"
#include "online/forms/dialogflags.h"
#include "online/forms/launchers.h"
#include "online/maildriver.h"
#include "pool/state.h"
#include "reports/services.h"

namespace online_forms {
namespace {

// An option of the method frame with its notes beneath it.
QRadioButton* DeployMethod(const QString& name, const QString& caption, const QStringList& notes, QVBoxLayout* into,
                     QWidget* parent) {
  // The options share one parent, and Qt makes radio buttons with the same parent exclusive. A
  // different parent for one of them would let two methods be chosen at once.
  auto* option = new QRadioButton(caption, parent);
  option->setObjectName(name);
  into->addWidget(option);
  for (const QString& note : notes) {
    auto* label = new QLabel(note, parent);
    label->setWordWrap(true);
    // The left margin sets a note in from its option, so it reads as belonging to the caption
    // above.
    label->setContentsMargins(24, 0, 0, 0);
    into->addWidget(label);
  }
  into->addSpacing(6);
  return option;
}

}  // namespace

frmDeployEmail::frmDeployEmail(QWidget* parent) : QDialog(parent, kFixedDialog) {
  setObjectName(QStringLiteral("frmDeployEmail"));
  setWindowTitle(QStringLiteral("Deploy via Email"));
  auto* frame = new QGroupBox(QStringLiteral("Deployment Method"), this);
  auto* methods = new QVBoxLayout(frame);
  RB_AttachRemote_ = DeployMethod(
      QStringLiteral("RB_AttachRemote"),
      QStringLiteral("Use the remote software and attach the installation program to the message"),
      // The installer is already a zip: no advice on ".exe" attachments.
      {QStringLiteral("* Players do not need Internet access.")},
      methods, frame);
  RB_AttachLink_ = DeployMethod(
      QStringLiteral("RB_AttachLink"),
      QStringLiteral("Use the remote software and attach a link to download the installation program"),
      {QStringLiteral("* Players do need Internet access.")},
      methods, frame);
  RB_UseWebDeploy_ = DeployMethod(QStringLiteral("RB_UseWebDeploy"), QStringLiteral("Integrated with the Deploy via Web"),
                            {QStringLiteral("* Players do need Internet access."),
                             QStringLiteral("* Players do not need to install any software.")},
                            methods, frame);
  // The notes wrap, so the frame needs a set width to wrap them at; the dialog then takes its size
  // from the layout.
  frame->setFixedWidth(460);

  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  BUT_Details_ = core_forms::NamedButton(QStringLiteral("BUT_Details"), QStringLiteral("Details..."), this);
  // Index 0 puts Details... at the left end of the row, before the shared buttons.
  buttons.Row->insertWidget(0, BUT_Details_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(buttons.Ok, &QPushButton::clicked, this, &frmDeployEmail::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  connect(BUT_Details_, &QPushButton::clicked, this, &frmDeployEmail::BUT_Details_Click);

  core_forms::ApplyFormFontDefaults(this);
  // "W" and "L" select their options and anything else selects the attachment, so a pool with no
  // method stored yet starts there.
  const QString type = pool::state().Setup.Text(u"DeployEmailType");
  if (type == QLatin1String("W")) {
    RB_UseWebDeploy_->setChecked(true);
  } else if (type == QLatin1String("L")) {
    RB_AttachLink_->setChecked(true);
  } else {
    RB_AttachRemote_->setChecked(true);
  }
}

void frmDeployEmail::keyPressEvent(QKeyEvent* event) {
  // QDialog would close on Esc. Returning without calling the base class keeps the dialog open
  // while the help is shown; other keys, and Esc with a modifier, take the normal way.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    BUT_Details_->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmDeployEmail::BUT_Ok_Click() {
  pool::State& p = pool::state();
  const QString type = RB_UseWebDeploy_->isChecked() ? QStringLiteral("W")
                       : RB_AttachLink_->isChecked() ? QStringLiteral("L")
                                                     : QStringLiteral("A");
  // The letter goes into the pool at once, so it stays stored even if DeployViaEmail then stops at
  // one of its checks.
  p.Setup.SetText(u"DeployEmailType", type);
  p.PoolChanged = QStringLiteral("Y");
  // Set here and nowhere else, so Cancel and the close box leave it false and the command ends
  // without mailing.
  confirmed_ = true;
  accept();
}

void frmDeployEmail::BUT_Details_Click() {
  // ShowHelp is given just a keyword, so the context number has to be in place before the call.
  core::HelpContextId() = 186;
  core::ShowHelp(QStringLiteral("Sensative"));
}

void DeployViaEmail() {
  // A stop left by an earlier job must not end this mailing without a word.
  core::state().AbortRequested = QStringLiteral("N");
  pool::State& p = pool::state();
  // Any status but "ALL" asks first. An answer other than Yes ends the command before the dialog
  // opens, with the stored method unchanged.
  if (bracket::TeamEntryStatus(p) != QLatin1String("ALL")) {
    const int answer = core::AskQuestion(
        QStringLiteral("Not all of the pairings have been entered yet.  You should go back and enter these first so "
                       "your players can enter their picks.") +
            core::kTwoBreaks + QStringLiteral("Continue anyway?"),
        core::MB_YESNO | core::MB_ICONQUESTION, core::kMessageTitle, 0);
    if (answer != core::IDYES) return;
  }
  frmDeployEmail dialog;
  dialog.exec();
  if (!dialog.DeployEmailConfirmed()) return;
  const QString type = p.Setup.Text(u"DeployEmailType");
  const QString web = p.Setup.Text(u"WebDeployType");
  // An account name is required for the web method when WebDeployType is "S" or "B". With "W" and
  // "S" and a blank name the command stops with the message; with "W" and another web type it goes
  // on to the mailing.
  if (type == QLatin1String("W") && (web == QLatin1String("S") || web == QLatin1String("B")) &&
      core::GetAccountUserName().trimmed().isEmpty()) {
    core::ShowMessage(WebDeployNotSetUpText(), core::MB_ICONINFORMATION);
    return;
  }
  // Only the attached installer depends on this check; a link or the web method skips it.
  if (type == QLatin1String("A") && collect::CheckRemoteTools() == QLatin1String("N")) return;
  // The hook may be unset, so it is tested before it is called.
  if (reports::runHooks().SendPlayerMail) reports::runHooks().SendPlayerMail(QStringLiteral("WIZARD"), QString());
  core::SetStatusPanel(1, online::MailingWord(QStringLiteral("Deploy via E-Mail message")));
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace online_forms
