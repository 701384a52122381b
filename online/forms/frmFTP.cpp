/*
 * Edits the pool's FTP settings, either for the user's own server or for the hosted service.
 * LoadFtpSettings copies the Setup record into the widgets, and OK validates them before SaveFTP
 * writes them back. Hosted mode shows the account's login in place of the pool's FTP login, which
 * is kept aside and returns when the mode is switched off. loading_ silences the handlers while
 * code fills the widgets. changed_ collects the user's edits and decides whether the pool is
 * marked as changed.
 */
#include "online/forms/frmFTP.h"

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
#include <QVBoxLayout>

#include "core/account.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/shell.h"
#include "core/state.h"
#include "mainglue/mainglue.h"
#include "online/forms/dialogflags.h"
#include "online/forms/frmAccountSettings.h"
#include "online/transport.h"
#include "pool/state.h"

namespace online_forms {
namespace {

const QString kHostingProduct = QStringLiteral("MyQuillmark");


// A whole number typed in a box: digits only, blanks around allowed; nothing otherwise.
std::optional<qint64> WholeNumber(const QString& text) {
  // Eighteen digits always fit in 64 bits, so the conversion cannot overflow. " 2048 " gives 2048,
  // while "", "-5" and "1.5" give nothing, as a sign or a point is not a digit.
  const QString t = text.trimmed();
  if (t.isEmpty() || t.size() > 18) return std::nullopt;
  for (const QChar c : t) {
    if (!c.isDigit()) return std::nullopt;
  }
  return t.toLongLong();
}

// Joins the two helpers into one switch, so callers can pass a condition such as the state of a
// check box.
void Enable(QWidget* control, bool on) {
  if (on) {
    core_forms::EnableControl(control, true);
  } else {
    core_forms::DisableControl(control, true);
  }
}

}  // namespace

// Builds and connects the widgets first and loads the settings last, with loading_ set, because
// filling the boxes fires the signals connected here.
frmFTP::frmFTP(QWidget* parent) : QDialog(parent, kFixedDialog) {
  setObjectName(QStringLiteral("frmFTP"));
  setWindowTitle(QStringLiteral("FTP Manager"));
  // width is the limit in characters. Each box made here reports its edits to MarkChanged, so a
  // new setting that uses this helper is tracked without further work.
  const auto box = [this](const QString& name, int width) {
    auto* b = new QLineEdit(this);
    b->setObjectName(name);
    b->setMaxLength(width);
    core_forms::SelectAllTextOnFocus(b);
    connect(b, &QLineEdit::textChanged, this, &frmFTP::MarkChanged);
    return b;
  };
  // Unlike box, this connects nothing: a check box made here needs its own connection, or its
  // clicks do not count as a change.
  const auto check = [this](const QString& name, const QString& caption) {
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(name);
    return c;
  };

  auto* connection = new QGroupBox(QStringLiteral("Connection Settings"), this);
  txtHostName_ = box(QStringLiteral("txtHostName"), 100);
  txtUserName_ = box(QStringLiteral("txtUserName"), 50);
  txtPassword_ = box(QStringLiteral("txtPassword"), 50);
  txtPassword_->setEchoMode(QLineEdit::Password);
  txtPort_ = box(QStringLiteral("txtPort"), 5);
  txtRemoteDirectory_ = box(QStringLiteral("txtRemoteDirectory"), 100);
  txtRemoteScriptDirectory_ = box(QStringLiteral("txtRemoteScriptDirectory"), 100);
  txtRemoteDataDirectory_ = box(QStringLiteral("txtRemoteDataDirectory"), 100);
  txtRelatedURL_ = box(QStringLiteral("txtRelatedURL"), 100);
  cbLaunchIt_ = check(QStringLiteral("cbLaunchIt"), QStringLiteral("Launch After Uploading"));
  lbFTPAction_ = new QComboBox(this);
  lbFTPAction_->setObjectName(QStringLiteral("lbFTPAction"));
  lbUploadImages_ = new QComboBox(this);
  lbUploadImages_->setObjectName(QStringLiteral("lbUploadImages"));
  lblUserName_ = new QLabel(QStringLiteral("User Name:"), this);
  lblUserName_->setObjectName(QStringLiteral("lblUserName"));
  auto* grid = new QGridLayout(connection);
  int row = 0;
  // Captures row by reference and raises it after placing the control, so a caption and its
  // control share a row: the first call fills row 0 and leaves row at 1. The order of the calls is
  // the order on screen.
  const auto line = [&](QWidget* caption, QWidget* control) {
    grid->addWidget(caption, row, 0);
    grid->addWidget(control, row++, 1);
  };
  line(new QLabel(QStringLiteral("Host Name:"), this), txtHostName_);
  line(lblUserName_, txtUserName_);
  line(new QLabel(QStringLiteral("Password:"), this), txtPassword_);
  line(new QLabel(QStringLiteral("Connection Port:"), this), txtPort_);
  line(new QLabel(QStringLiteral("Report Directory:"), this), txtRemoteDirectory_);
  line(new QLabel(QStringLiteral("Script Directory:"), this), txtRemoteScriptDirectory_);
  line(new QLabel(QStringLiteral("Data Directory:"), this), txtRemoteDataDirectory_);
  line(new QLabel(QStringLiteral("Report URL:"), this), txtRelatedURL_);
  // Has no caption of its own, so it is placed directly and has to raise row itself; otherwise the
  // next line would land on the same row.
  grid->addWidget(cbLaunchIt_, row++, 1);
  line(new QLabel(QStringLiteral("Prompt:"), this), lbFTPAction_);
  line(new QLabel(QStringLiteral("Upload Images:"), this), lbUploadImages_);
  txtHostName_->setMinimumWidth(300);
  txtPort_->setMaximumWidth(70);

  auto* transfer = new QGroupBox(QStringLiteral("Transfer Mode"), this);
  rbAllAtOnce_ = new QRadioButton(QStringLiteral("Upload Files All At Once"), transfer);
  rbAllAtOnce_->setObjectName(QStringLiteral("rbAllAtOnce"));
  rbInChunks_ = new QRadioButton(QStringLiteral("Upload Files In Chunks"), transfer);
  rbInChunks_->setObjectName(QStringLiteral("rbInChunks"));
  // Ten characters are enough for 2147483647, the largest size that ValidateFtpSettings accepts.
  txtChunkSize_ = box(QStringLiteral("txtChunkSize"), 10);
  txtChunkSize_->setMaximumWidth(100);
  auto* transferLayout = new QGridLayout(transfer);
  transferLayout->addWidget(rbAllAtOnce_, 0, 0, 1, 2);
  transferLayout->addWidget(rbInChunks_, 1, 0, 1, 2);
  transferLayout->addWidget(new QLabel(QStringLiteral("Chunk Size:"), transfer), 2, 0);
  transferLayout->addWidget(txtChunkSize_, 2, 1);

  auto* applies = new QGroupBox(QStringLiteral("Applies To"), this);
  AppliesWebSite_ = check(QStringLiteral("AppliesWebSite"), QStringLiteral("Web Site Files"));
  AppliesWebDeploy_ = check(QStringLiteral("AppliesWebDeploy"), QStringLiteral("Deploy via Web Files"));
  AppliesExport_ = check(QStringLiteral("AppliesExport"), QStringLiteral("Export Files"));
  AppliesPDF_ = check(QStringLiteral("AppliesPDF"), QStringLiteral("PDF Report Files"));
  AppliesWeb_ = check(QStringLiteral("AppliesWeb"), QStringLiteral("Web Report Files"));
  auto* appliesLayout = new QVBoxLayout(applies);
  for (QCheckBox* c : {AppliesWebSite_, AppliesWebDeploy_, AppliesExport_, AppliesPDF_, AppliesWeb_}) {
    // The helper made these as children of the dialog; here they move into the group box that
    // shows them.
    c->setParent(applies);
    appliesLayout->addWidget(c);
    connect(c, &QCheckBox::clicked, this, &frmFTP::MarkChanged);
  }
  connect(rbAllAtOnce_, &QRadioButton::clicked, this, &frmFTP::MarkChanged);
  connect(rbInChunks_, &QRadioButton::clicked, this, &frmFTP::MarkChanged);

  cbHosted_ = check(QStringLiteral("cbHosted"), QString());
  cmdAddOn_ = core_forms::NamedButton(QStringLiteral("cmdAddOn"), QStringLiteral("&Add-On..."), this);
  auto* moreInfo = core_forms::NamedButton(QStringLiteral("Label2"), QStringLiteral("[More Info]"), this);
  moreInfo->setFlat(true);
  moreInfo->setCursor(Qt::WhatsThisCursor);
  moreInfo->setStyleSheet(QStringLiteral("QPushButton { color: blue; border: none; }"));
  // Without a caption or an action on the desktop it was made for: kept out of sight.
  auto* video = core_forms::NamedButton(QStringLiteral("cmdVideo"), QString(), this);
  video->setVisible(false);
  auto* hostedRow = new QHBoxLayout;
  hostedRow->addWidget(cbHosted_);
  hostedRow->addWidget(moreInfo);
  hostedRow->addStretch();
  hostedRow->addWidget(cmdAddOn_);

  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  buttons.Help->setObjectName(QStringLiteral("BU_Help"));
  auto* side = new QVBoxLayout;
  side->addWidget(transfer);
  side->addWidget(applies);
  side->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(connection);
  top->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(hostedRow);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // clicked is raised by the user and not by setChecked, so LoadFtpSettings calls cbHosted_Click
  // itself for a hosted pool.
  connect(cbHosted_, &QCheckBox::clicked, this, &frmFTP::cbHosted_Click);
  connect(cbLaunchIt_, &QCheckBox::clicked, this, &frmFTP::cbLaunchIt_Click);
  connect(cmdAddOn_, &QPushButton::clicked, this, &frmFTP::cmdAddOn_Click);
  connect(moreInfo, &QPushButton::clicked, this, [] { core::OpenSiteLink(QStringLiteral("HOSTED")); });
  connect(buttons.Ok, &QPushButton::clicked, this, &frmFTP::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });

  // The load.
  core_forms::ApplyFormFontDefaults(this);
  // Without the flag, filling the boxes would count as edits, and OK would mark an untouched pool
  // as changed.
  loading_ = true;
  changed_ = false;
  LoadFtpSettings();
  loading_ = false;
  core::SetMousePointer(core::POINTER_DEFAULT);
}

bool frmFTP::Hosted() const { return cbHosted_->isChecked(); }

void frmFTP::MarkChanged() {
  // Nothing is compared: typing a character and removing it again still counts as a change.
  if (!loading_) changed_ = true;
}

// Copies the Setup record into the widgets. The order matters near the end, where hosted mode
// builds on values that were filled in before it.
void frmFTP::LoadFtpSettings() {
  const pool::State& p = pool::state();
  const pool::SetupRecord& s = p.Setup;
  const auto text = [&s](const char16_t* member) { return s.Text(member).trimmed(); };
  const auto yes = [&](const char16_t* member) { return text(member) == QLatin1String("Y"); };
  cbHosted_->setText(QStringLiteral("Host My Pool On ") + kHostingProduct);
  const bool hosted = yes(u"FTPBKHoster");
  txtHostName_->setText(text(u"FTPHostName"));
  txtUserName_->setText(text(u"FTPUserName"));
  txtPassword_->setText(text(u"FTPPassword"));
  // The member holds the port's 16 bits.
  txtPort_->setText(hosted ? QStringLiteral("21") : QString::number(quint16(s.Int(u"FTPPort"))));
  txtRemoteDirectory_->setText(text(u"FTPRemoteDir"));
  txtRemoteScriptDirectory_->setText(text(u"FTPRemoteScriptDir"));
  txtRemoteDataDirectory_->setText(text(u"FTPRemoteDataDir"));
  txtRelatedURL_->setText(text(u"FTPRelatedURL"));
  cbLaunchIt_->setChecked(yes(u"FTPLaunchIt"));
  lbFTPAction_->clear();
  // The pool stores the position in the list, so the order of the entries must not change: 0 is
  // never, 1 is prompt, 2 is always. The same holds for the image list below.
  lbFTPAction_->addItems({QStringLiteral("Never Use FTP"), QStringLiteral("Always Prompt FTP"),
                          QStringLiteral("Always Use FTP")});
  lbUploadImages_->clear();
  lbUploadImages_->addItems({QStringLiteral("Upload First Time Only"), QStringLiteral("Upload Every Time"),
                             QStringLiteral("Never Upload"), QStringLiteral("Always Prompt Me")});
  // A stored number outside the list, such as -1 or 9, selects the first entry instead of leaving
  // the list without a selection.
  const auto select = [](QComboBox* list, int index) {
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : 0);
  };
  select(lbFTPAction_, s.Int(u"FTPPrompt"));
  select(lbUploadImages_, s.Int(u"FTPUploadImages"));
  (text(u"FTPUploadType") == QLatin1String("C") ? rbInChunks_ : rbAllAtOnce_)->setChecked(true);
  txtChunkSize_->setText(QString::number(s.Int(u"FTPChunkSize")));
  AppliesWebSite_->setChecked(yes(u"FTPWebSite"));
  AppliesWebDeploy_->setChecked(yes(u"FTPWebDeploy"));
  AppliesExport_->setChecked(yes(u"FTPExportFiles"));
  AppliesPDF_->setChecked(yes(u"FTPPDFReports"));
  AppliesWeb_->setChecked(yes(u"FTPWebReports"));
  // The address is needed only to open the report after an upload. This comes before the hosted
  // step, which disables the box whatever this line decided.
  Enable(txtRelatedURL_, cbLaunchIt_->isChecked());
  cbHosted_->setChecked(hosted);
  // Called after the login boxes are filled, since it keeps their text as the pool's own login. It
  // is not called for other pools: its second branch would replace the login with kept texts that
  // are not filled yet.
  if (hosted) cbHosted_Click();
  cmdAddOn_->setVisible(hosted);
}

// Switches the widgets between the two modes. It serves both the user's click and the load, and
// loading_ separates them: presets, the account message and the change mark belong to a click
// alone.
void frmFTP::cbHosted_Click() {
  QWidget* const connection[] = {txtHostName_, txtPort_, txtRemoteDirectory_, txtRemoteScriptDirectory_,
                                 txtRemoteDataDirectory_, txtRelatedURL_};
  if (Hosted()) {
    lblUserName_->setText(QStringLiteral("EMail Address:"));
    // Has to come before the boxes are overwritten below, because switching hosted mode off puts
    // these texts back.
    keptUser_ = txtUserName_->text();
    keptPassword_ = txtPassword_->text();
    // The account's login is not an edit by the user, so MarkChanged stays quiet. The old value
    // returns afterwards, since this can run inside the load.
    const bool wasLoading = loading_;
    loading_ = true;
    txtUserName_->setText(core::GetAccountUserName().trimmed());
    txtPassword_->setText(core::GetAccountPassword().trimmed());
    loading_ = wasLoading;
    Enable(txtUserName_, false);
    Enable(txtPassword_, false);
    for (QWidget* control : connection) Enable(control, false);
    cbLaunchIt_->setChecked(true);
    AppliesPDF_->setChecked(false);
    AppliesExport_->setChecked(false);
    AppliesPDF_->setEnabled(false);
    AppliesExport_->setEnabled(false);
    // A click proposes the web site and web deployment files. The load leaves these three as the
    // pool stored them.
    if (!loading_) {
      AppliesWeb_->setChecked(false);
      AppliesWebDeploy_->setChecked(true);
      AppliesWebSite_->setChecked(true);
    }
    // Selects "Always Prompt FTP", also during the load, so this replaces the entry chosen from
    // the stored FTPPrompt.
    lbFTPAction_->setCurrentIndex(1);
    cmdAddOn_->setVisible(true);
    // The mode stays on without an account name; this is a reminder, and ValidateFtpSettings
    // refuses OK while the name is still missing.
    if (!loading_ && core::GetAccountUserName().trimmed().isEmpty()) {
      online::Tell(QStringLiteral("Before you can use the ") + kHostingProduct +
           QStringLiteral(" hosting option you must first enter your account information for the ") +
           core::kHostedSiteName +
           QStringLiteral(".  You can do this by selecting the Add-On button and entering your account information."));
    }
  } else {
    lblUserName_->setText(QStringLiteral("User Name:"));
    Enable(txtUserName_, true);
    Enable(txtPassword_, true);
    // Brings back the login kept when hosted mode went on, so trying that mode does not lose what
    // was typed.
    txtUserName_->setText(keptUser_.trimmed());
    txtPassword_->setText(keptPassword_.trimmed());
    for (QWidget* control : connection) Enable(control, true);
    AppliesPDF_->setEnabled(true);
    AppliesExport_->setEnabled(true);
    cmdAddOn_->setVisible(false);
  }
  // A click in either direction resets the port to 21, so a port typed for the user's own server
  // has to be entered again.
  if (!loading_) {
    changed_ = true;
    txtPort_->setText(QStringLiteral("21"));
  }
}

void frmFTP::cbLaunchIt_Click() {
  if (loading_) return;
  changed_ = true;
  // In hosted mode the address box stays disabled, whatever the state of this check box.
  if (!Hosted()) Enable(txtRelatedURL_, cbLaunchIt_->isChecked());
}

// The account dialog saves for itself, so the boxes are read again after it closes; after a Cancel
// they get the same account as before. With loading_ set this is not an edit of the FTP settings.
void frmFTP::cmdAddOn_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  ShowAccountSettings(this);
  const bool wasLoading = loading_;
  loading_ = true;
  txtUserName_->setText(core::GetAccountUserName().trimmed());
  txtPassword_->setText(core::GetAccountPassword().trimmed());
  loading_ = wasLoading;
}

bool frmFTP::ValidateFtpSettings() {
  // Returns false so that a check can report the error, select the box and leave in one statement.
  const auto refuse = [](const QString& message, QLineEdit* box) {
    online::Tell(message);
    core_forms::SelectAllText(box);
    return false;
  };
  // The chunk size is checked in both transfer modes and for hosted pools too, because SaveFTP
  // stores it each time. "abc" and "3000000000" are refused as not numeric and "1000" as too
  // small; 1024 is the smallest size accepted.
  const std::optional<qint64> chunk = WholeNumber(txtChunkSize_->text());
  // A chunk size the 32-bit member cannot hold is no number it can store.
  if (!chunk || *chunk > 2147483647) return refuse(QStringLiteral("Chunk Size must be numeric"), txtChunkSize_);
  if (*chunk < 1024) return refuse(QStringLiteral("Chunk Size must be at least 1024 bytes."), txtChunkSize_);
  // Hosted mode needs just the account name. The connection boxes are disabled there and the port
  // is 21, so the port check is skipped.
  if (Hosted()) {
    if (txtUserName_->text().trimmed().isEmpty()) {
      online::Tell(QStringLiteral("You must supply your ") + core::kHostedSiteName +
           QStringLiteral(" account information to use the ") + kHostingProduct + QStringLiteral(" hosting option."));
      return false;
    }
    return true;
  }
  const std::optional<qint64> port = WholeNumber(txtPort_->text());
  // Ports run from 1 to 65535: "0", "70000" and an empty box are all refused with the same
  // message.
  if (!port || *port < 1 || *port > 65535) return refuse(QStringLiteral("Connection port must be numeric"), txtPort_);
  return true;
}

// Writes the widgets into the pool's records. It expects ValidateFtpSettings to have passed and
// does not check ranges itself.
void frmFTP::SaveFTP() {
  pool::State& p = pool::state();
  pool::SetupRecord& s = p.Setup;
  const auto yesNo = [](bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); };
  s.SetText(u"FTPHostName", txtHostName_->text().trimmed());
  // In hosted mode the boxes show the account's login. Writing them would overwrite the pool's own
  // FTP login, which has to survive until the mode is switched off.
  if (!Hosted()) {
    s.SetText(u"FTPUserName", txtUserName_->text().trimmed());
    s.SetText(u"FTPPassword", txtPassword_->text().trimmed());
  }
  // Ports above 32767 are stored as negative numbers: 40000 becomes -25536, and the quint16 in
  // LoadFtpSettings turns it back into 40000. Both casts are needed for that round trip.
  s.SetInt(u"FTPPort", qint16(quint16(WholeNumber(txtPort_->text()).value_or(21))));
  s.SetText(u"FTPRemoteDir", txtRemoteDirectory_->text().trimmed());
  s.SetText(u"FTPRemoteScriptDir", txtRemoteScriptDirectory_->text().trimmed());
  s.SetText(u"FTPRemoteDataDir", txtRemoteDataDirectory_->text().trimmed());
  s.SetText(u"FTPRelatedURL", txtRelatedURL_->text().trimmed());
  s.SetText(u"FTPLaunchIt", yesNo(cbLaunchIt_->isChecked()));
  // The two lists have no change handler, so their changes are found here. The comparison has to
  // come before the stored values are overwritten just below.
  if (lbFTPAction_->currentIndex() != s.Int(u"FTPPrompt") ||
      lbUploadImages_->currentIndex() != s.Int(u"FTPUploadImages")) {
    changed_ = true;
  }
  s.SetInt(u"FTPPrompt", lbFTPAction_->currentIndex());
  s.SetInt(u"FTPUploadImages", lbUploadImages_->currentIndex());
  s.SetText(u"FTPUploadType", rbInChunks_->isChecked() ? QStringLiteral("C") : QStringLiteral("A"));
  s.SetInt(u"FTPChunkSize", WholeNumber(txtChunkSize_->text()).value_or(2048));
  s.SetText(u"FTPWebSite", yesNo(AppliesWebSite_->isChecked()));
  s.SetText(u"FTPWebDeploy", yesNo(AppliesWebDeploy_->isChecked()));
  s.SetText(u"FTPExportFiles", yesNo(AppliesExport_->isChecked()));
  s.SetText(u"FTPPDFReports", yesNo(AppliesPDF_->isChecked()));
  s.SetText(u"FTPWebReports", yesNo(AppliesWeb_->isChecked()));
  s.SetText(u"FTPBKHoster", yesNo(Hosted()));
  // Hosted pools get this extension for their reports. Switching hosted mode off later does not
  // restore the earlier one.
  if (Hosted()) p.Report.SetText(u"HTMLExtension", QStringLiteral(".htm"));
}

void frmFTP::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // A refusal keeps the dialog open with nothing written, and the pointer has to be reset on this
  // path too.
  if (!ValidateFtpSettings()) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return;
  }
  SaveFTP();
  // Tested after SaveFTP, which can still set changed_ when it finds a different list entry.
  if (changed_) pool::state().PoolChanged = QStringLiteral("Y");
  // Runs after the save, when the pool already holds the new settings.
  glue::UpdateLoadWebPicksMenu();
  core::SetMousePointer(core::POINTER_DEFAULT);
  accept();
}

void ShowFtpManager(QWidget* parent) {
  // The hourglass covers the building of the window; the constructor sets the pointer back when
  // its load is done.
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmFTP window(parent ? parent : QApplication::activeWindow());
  window.exec();
}

}  // namespace online_forms
