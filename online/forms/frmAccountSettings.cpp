/*
 * Edits the hosting account with its upload options, and in a second dialog the contest id and
 * key. The account can be kept in the program settings or in the open pool's Setup record; the
 * check box decides which of the two the boxes show and which one OK writes. Edits stay in the
 * widgets until OK, so Cancel drops them. verified_ goes with the account text: a load brings it
 * in, typing resets it to "N" and a check against the service sets it anew. loading_ tells text
 * set by code from text typed by the user.
 */
#include "online/forms/frmAccountSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/account.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "online/account.h"
#include "online/forms/dialogflags.h"
#include "online/forms/publishwindows.h"
#include "online/state.h"
#include "online/transport.h"
#include "pool/state.h"

namespace online_forms {
namespace {

// Both refusals of EmailRefusal start with this sentence and add their own reason after a blank
// line.
const QString kInvalid = QStringLiteral("E-mail address for picks to be sent to is invalid.");

// Settings travel as text here: flags are compared with "Y" or "N", and numbers are converted by
// the caller.
QString Setting(const char* name) { return core::AppSettings().Value(QString::fromLatin1(name)); }
void SetSetting(const char* name, const QString& value) {
  core::AppSettings().SetValue(QString::fromLatin1(name), value);
}

// width counts characters, not pixels. Longer text is cut at that length, also when code sets it.
// The parent owns the box and deletes it.
QLineEdit* Box(const QString& name, int width, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setMaxLength(width);
  box->setMinimumWidth(220);
  core_forms::SelectAllTextOnFocus(box);
  return box;
}

}  // namespace

// Builds the widgets, connects them and loads the stored values last, since the load fills widgets
// and calls handlers that need them to exist.
frmAccountSettings::frmAccountSettings(QWidget* parent) : QDialog(parent, kFixedDialog) {
  setObjectName(QStringLiteral("frmAccountSettings"));
  frmLogin_ = new QGroupBox(core::kHostedSiteName + QStringLiteral(" Login Information"), this);
  txtUserName_ = Box(QStringLiteral("txtUserName"), 50, frmLogin_);
  txtPassword_ = Box(QStringLiteral("txtPassword"), 50, frmLogin_);
  txtPassword_->setEchoMode(QLineEdit::Password);
  BUT_Verify_ = core_forms::NamedButton(QStringLiteral("BUT_Verify"), QStringLiteral(" Verify Info"), frmLogin_);
  BUT_Verify_->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  cbGlobally_ = new QCheckBox(QStringLiteral("Use As Global Setting For All Pools"), frmLogin_);
  cbGlobally_->setObjectName(QStringLiteral("cbGlobally"));
  auto* login = new QGridLayout(frmLogin_);
  login->addWidget(new QLabel(QStringLiteral("EMail Address:"), frmLogin_), 0, 0);
  login->addWidget(txtUserName_, 0, 1);
  login->addWidget(new QLabel(QStringLiteral("Password:"), frmLogin_), 1, 0);
  login->addWidget(txtPassword_, 1, 1);
  login->addWidget(BUT_Verify_, 0, 2, 2, 1);
  login->addWidget(cbGlobally_, 2, 1, 1, 2);

  labAccountInfo_ = new QLabel(this);
  labAccountInfo_->setObjectName(QStringLiteral("labAccountInfo"));
  labAccountInfo_->setWordWrap(true);
  labAccountInfo_->setTextFormat(Qt::PlainText);
  LabRegister_ = new QPushButton(QStringLiteral("Not Registered Yet?  Click here..."), this);
  LabRegister_->setObjectName(QStringLiteral("LabRegister"));
  LabRegister_->setFlat(true);
  // Push buttons in a dialog are auto-default; without this, Enter could open the registration
  // link.
  LabRegister_->setAutoDefault(false);
  LabRegister_->setCursor(Qt::WhatsThisCursor);
  LabRegister_->setStyleSheet(QStringLiteral("QPushButton { color: blue; text-decoration: underline; border: none; }"));

  frmAddon_ = new QGroupBox(core::kHostedSiteName + QStringLiteral(" Options"), this);
  frmAddon_->setObjectName(QStringLiteral("frmAddon"));
  cbZipFiles_ = new QCheckBox(QStringLiteral("Zip Files Before Uploading"), frmAddon_);
  cbZipFiles_->setObjectName(QStringLiteral("cbZipFiles"));
  pnlMode_ = new QGroupBox(QStringLiteral("Server UnZip Mode"), frmAddon_);
  pnlMode_->setObjectName(QStringLiteral("pnlMode"));
  optNoWait_ = new QRadioButton(QStringLiteral("Do Not Wait For UnZip To Finish"), pnlMode_);
  optNoWait_->setObjectName(QStringLiteral("optNoWait"));
  optNoWait_->setChecked(true);
  optWait_ = new QRadioButton(QStringLiteral("Wait For UnZip To Finish"), pnlMode_);
  optWait_->setObjectName(QStringLiteral("optWait"));
  cbZipNotify_ = new QComboBox(pnlMode_);
  cbZipNotify_->setObjectName(QStringLiteral("cbZipNotify"));
  auto* mode = new QGridLayout(pnlMode_);
  mode->addWidget(optNoWait_, 0, 0, 1, 2);
  mode->addWidget(optWait_, 1, 0, 1, 2);
  mode->addWidget(new QLabel(QStringLiteral("Alert me:"), pnlMode_), 2, 0);
  mode->addWidget(cbZipNotify_, 2, 1);
  btnWhat_ = core_forms::NamedButton(QStringLiteral("btnWhat"), QStringLiteral("What Is This?"), frmAddon_);
  btnWhat_->setVisible(false);
  auto* addon = new QVBoxLayout(frmAddon_);
  addon->addWidget(cbZipFiles_);
  addon->addWidget(pnlMode_);
  addon->addWidget(btnWhat_, 0, Qt::AlignRight);

  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  buttons.Help->setObjectName(QStringLiteral("BU_Help"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frmLogin_);
  layout->addWidget(labAccountInfo_);
  layout->addWidget(LabRegister_, 0, Qt::AlignHCenter);
  layout->addWidget(frmAddon_);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // textChanged fires for setText as well as for typing, which is why the load below runs with
  // loading_ set.
  connect(txtUserName_, &QLineEdit::textChanged, this, &frmAccountSettings::AccountEdited);
  connect(txtPassword_, &QLineEdit::textChanged, this, &frmAccountSettings::AccountEdited);
  // clicked comes from a click and not from setChecked, so the load has to call ShowAccount and
  // cbZipFiles_Click itself.
  connect(cbGlobally_, &QCheckBox::clicked, this, &frmAccountSettings::ShowAccount);
  connect(cbZipFiles_, &QCheckBox::clicked, this, &frmAccountSettings::cbZipFiles_Click);
  connect(BUT_Verify_, &QPushButton::clicked, this, &frmAccountSettings::BUT_Verify_Click);
  connect(LabRegister_, &QPushButton::clicked, this, [] { core::OpenSiteLink(QStringLiteral("REGISTER")); });
  connect(btnWhat_, &QPushButton::clicked, this, [this] { ShowUnzipMode(this); });
  connect(buttons.Ok, &QPushButton::clicked, this, &frmAccountSettings::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });

  // The load.
  core_forms::ApplyFormFontDefaults(this);
  loading_ = true;
  setWindowTitle(core::kHostedSiteName + QStringLiteral(" Account Settings"));
  // Anything but "Y" means the program-wide account, so an empty AccountOverride starts with the
  // box checked. This has to come before ShowAccount, which reads the box.
  cbGlobally_->setChecked(pool::state().Setup.Text(u"AccountOverride").trimmed() != QLatin1String("Y"));
  ShowAccount();
  // Remembers the address the dialog opened with; BUT_Ok_Click compares it with the final one to
  // see whether the account changed.
  shownEmail_ = txtUserName_->text();
  labAccountInfo_->setText(QStringLiteral("Some of the web features of ") + core::kProgramTitle +
                           QStringLiteral(" integrate with your ") + core::kHostedSiteName +
                           QStringLiteral(" website account in order to provide a seamless experience.\n\nIf you have "
                                          "not registered on the ") +
                           core::kHostedSiteName +
                           QStringLiteral(" website yet, clink the link below to create your account."));
  // Zipping is on unless "N" is stored, so a setting that was never written counts as on.
  cbZipFiles_->setChecked(Setting("Zip Files") != QLatin1String("N"));
  cbZipFiles_Click();
  (Setting("Zip Wait") == QLatin1String("Y") ? optWait_ : optNoWait_)->setChecked(true);
  cbZipNotify_->addItems({QStringLiteral("Only if there is a wait"), QStringLiteral("Only if there is not a wait"),
                          QStringLiteral("Always"), QStringLiteral("Never")});
  // The stored number is the entry's position, so the order of the entries above is part of the
  // setting. Text that is no number becomes 0, and the clamp holds the rest in range: "7" selects
  // 3, "Never", and "-1" selects 0.
  cbZipNotify_->setCurrentIndex(std::clamp(Setting("Zip Notify").toInt(), 0, 3));
  core::SetMousePointer(core::POINTER_DEFAULT);
  loading_ = false;
}

// The account the check box selects: program-wide when checked, the pool's own when not.
void frmAccountSettings::ShowAccount() {
  // The old value is put back at the end rather than false: the constructor calls this in the
  // middle of its own load, which must go on with loading_ set.
  const bool wasLoading = loading_;
  loading_ = true;
  const pool::SetupRecord& s = pool::state().Setup;
  if (cbGlobally_->isChecked()) {
    txtUserName_->setText(Setting("Account EMail").trimmed());
    txtPassword_->setText(Setting("Account Password").trimmed());
    verified_ = Setting("Account Verified");
  } else {
    txtUserName_->setText(s.Text(u"AccountEmail").trimmed());
    txtPassword_->setText(s.Text(u"AccountPassword").trimmed());
    // The flag is read after both texts are set, so it belongs to the account now shown. Changing
    // the check box replaces unsaved typing with the stored account and its flag.
    verified_ = s.Text(u"AccountVerified").trimmed();
  }
  loading_ = wasLoading;
}

void frmAccountSettings::AccountEdited() {
  // An earlier check says nothing about a changed address or password. Typing the old text back
  // does not restore "Y"; the account has to be verified again or reloaded by ShowAccount.
  if (!loading_) verified_ = QStringLiteral("N");
}

void frmAccountSettings::cbZipFiles_Click() {
  // The unzip choices matter only for zipped uploads. Disabling the group also disables the "Alert
  // me" list inside it. The choices keep their values while disabled, and OK still saves them.
  const bool on = cbZipFiles_->isChecked();
  pnlMode_->setEnabled(on);
  optNoWait_->setEnabled(on);
  optWait_->setEnabled(on);
}

// Sends the typed account to the service and keeps the answer in verified_; nothing is stored
// until OK. An empty box ends the check early and leaves verified_ as it was.
void frmAccountSettings::BUT_Verify_Click() {
  const QString site = core::kHostedSiteName + QStringLiteral(" web site.");
  if (txtUserName_->text().trimmed().isEmpty()) {
    online::Tell(QStringLiteral("You must enter the Email Address that you use to login to the ") + site);
    txtUserName_->setFocus();
    return;
  }
  if (txtPassword_->text().trimmed().isEmpty()) {
    online::Tell(QStringLiteral("You must enter the Password that you use to login to the ") + site);
    txtPassword_->setFocus();
    return;
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // The values are trimmed as BUT_Ok_Click trims them, so the account that is checked is the one
  // that gets saved.
  const bool ok = online::VerifyAccount(txtUserName_->text().trimmed(), txtPassword_->text().trimmed());
  if (ok) LabRegister_->setVisible(false);
  verified_ = ok ? QStringLiteral("Y") : QStringLiteral("N");
  core::SetMousePointer(core::POINTER_DEFAULT);
  if (ok) online::Tell(QStringLiteral("Your account information has been verified."));
}

QString frmAccountSettings::EmailRefusal(const QString& email) {
  // A rough check of form, made without the service. An address needs both "@" and ".", in
  // whatever order, so "ann@home" is refused for the missing ".".
  const QString address = email.trimmed();
  if (address.isEmpty() || address == core::kHostedVariantAccount) return QString();
  if (!address.contains(QLatin1Char('@')) || !address.contains(QLatin1Char('.'))) {
    return kInvalid + QStringLiteral("\n\nAn address has the form 'yourname@example.com'.");
  }
  // The characters are tried in the order of this list, not of the address: with both "?" and ":"
  // present, the message names ":" because it is tried first.
  for (const QChar c : QStringLiteral("/\\:*?\"<>|")) {
    if (address.contains(c)) {
      return kInvalid + QStringLiteral("\n\nAn invalid character of '") + c + QStringLiteral("' was found.");
    }
  }
  return QString();
}

void frmAccountSettings::BUT_Ok_Click() {
  const QString email = txtUserName_->text().trimmed();
  const QString password = txtPassword_->text().trimmed();
  // The refusal comes before the first write, so a refused OK leaves the settings and the pool
  // untouched and the dialog open.
  if (const QString refusal = EmailRefusal(email); !refusal.isEmpty()) {
    online::Tell(refusal);
    core_forms::SelectAllText(txtUserName_);
    return;
  }
  pool::State& p = pool::state();
  // One account is written and the other keeps its stored values, so a pool's own account is still
  // there when the box is unchecked later. AccountOverride records the choice that the constructor
  // reads back.
  if (cbGlobally_->isChecked()) {
    SetSetting("Account EMail", email);
    SetSetting("Account Password", password);
    // OK does not contact the service: an account that was edited and not checked is saved with
    // "N".
    SetSetting("Account Verified", verified_);
    p.Setup.SetText(u"AccountOverride", QStringLiteral("N"));
  } else {
    p.Setup.SetText(u"AccountEmail", email);
    p.Setup.SetText(u"AccountPassword", password);
    p.Setup.SetText(u"AccountVerified", verified_);
    p.Setup.SetText(u"AccountOverride", QStringLiteral("Y"));
  }
  // Another account: the next hosted request logs in again.
  const auto key = [](QString text) {
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    return text.toLower();
  };
  // Trailing blanks and case do not count: "Ann " and "ann" give the same key and keep the
  // customer id. Moving between the program-wide and the pool's account counts as a change when
  // their addresses differ.
  if (key(txtUserName_->text()) != key(shownEmail_)) online::state().HostedCustomerID = 0;
  SetSetting("Zip Files", cbZipFiles_->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
  SetSetting("Zip Wait", optWait_->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
  SetSetting("Zip Notify", QString::number(cbZipNotify_->currentIndex()));
  p.PoolChanged = QStringLiteral("Y");
  accept();
}

// Loads the pool's contest id and key into two boxes; BUT_Ok_Click writes them back, and Cancel
// leaves the pool as it was.
frmContestServer::frmContestServer(QWidget* parent) : QDialog(parent, kFixedDialog) {
  setObjectName(QStringLiteral("frmContestServer"));
  setWindowTitle(QStringLiteral("Contest Server"));
  txtContestID_ = Box(QStringLiteral("txtContestID"), 6, this);
  // Replaces the minimum width of 220 that Box sets, as the id has at most six digits.
  txtContestID_->setMinimumWidth(80);
  // Digits only: the member is a whole number.
  txtContestID_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), this));
  txtContestKey_ = Box(QStringLiteral("txtContestKey"), 25, this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("ContestID:"), this), 0, 0);
  grid->addWidget(txtContestID_, 0, 1, Qt::AlignLeft);
  grid->addWidget(new QLabel(QStringLiteral("Contest Key:"), this), 1, 0);
  grid->addWidget(txtContestKey_, 1, 1);
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("BUT_Ok"));
  ok->setDefault(true);
  auto* cancel = core_forms::NamedButton(QStringLiteral("BUT_Cancel"), QStringLiteral("&Cancel"), this);
  connect(ok, &QPushButton::clicked, this, &frmContestServer::BUT_Ok_Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The load.
  core_forms::ApplyFormFontDefaults(this);
  const pool::SetupRecord& s = pool::state().Setup;
  txtContestID_->setText(QString::number(s.Int(u"ContestID")));
  txtContestKey_->setText(s.Text(u"ContestKey").trimmed());
}

void frmContestServer::BUT_Ok_Click() {
  pool::State& p = pool::state();
  // An empty box gives 0 and leading zeros are lost: "0042" is stored as 42. Six digits reach
  // 999999 at most, which an int holds.
  p.Setup.SetInt(u"ContestID", txtContestID_->text().trimmed().toInt());
  p.Setup.SetText(u"ContestKey", txtContestKey_->text().trimmed());
  p.PoolChanged = QStringLiteral("Y");
  accept();
}

// Blocks until the dialog closes. No result is returned, so a caller that shows account data has
// to read it again afterwards, as frmFTP::cmdAddOn_Click does.
void ShowAccountSettings(QWidget* parent) {
  frmAccountSettings window(parent ? parent : QApplication::activeWindow());
  window.exec();
}

void ShowContestServer(QWidget* parent) {
  frmContestServer window(parent ? parent : QApplication::activeWindow());
  window.exec();
}

}  // namespace online_forms
