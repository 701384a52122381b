/*
 * Builds three modal dialogs and the functions that run them. The zip window does its work from a
 * timer, so that it starts inside exec() and the window can be painted; the work then pumps events
 * itself, which is how a Cancel click gets through. Cancel and the zipping communicate through a
 * flag in online::state(). The bypass dialog copies the pool's marks into a check list and writes
 * them back on OK, and the UnZip Mode dialog displays a text file.
 */
#include "online/forms/publishwindows.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/forms/frmWorking.h"
#include "core/help.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/state.h"
#include "online/forms/dialogflags.h"
#include "online/publish.h"
#include "online/state.h"
#include "pool/state.h"

namespace online_forms {
namespace {


// The result goes straight into the text box, so a missing or unreadable file is explained there
// instead of in a separate message.
QString UnzipModeText() {
  const QString path = core::AppFilePath(core::FILE_UNZIP_MODE);
  if (!QFile::exists(path)) {
    return QStringLiteral("The unzipmode.txt file was not found.  Please re-install ") + core::kProgramTitle +
           QLatin1Char('.');
  }
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) {
    return QStringLiteral("An error has occurred trying to read the unzipmode.txt file.\n\n") +
           core::ErrorTail(core::FileErrorStatus(in));
  }
  return core::FromAnsi(in.readAll());
}

}  // namespace

// Nothing is zipped here: the constructor builds the window and starts the timer, whose first tick
// arrives once events are processed.
frmZip::frmZip(QWidget* parent) : QDialog(parent, kDialogNoBox) {
  setObjectName(QStringLiteral("frmZip"));
  setWindowTitle(QStringLiteral("Zipping Files"));
  Anim_ = new core_forms::AnimationControl(this);
  Anim_->setObjectName(QStringLiteral("Anim"));
  WorkingStatus_ = new QLabel(online::kZipStatusText, this);
  WorkingStatus_->setObjectName(QStringLiteral("WorkingStatus"));
  WorkingStatus_->setAlignment(Qt::AlignCenter);
  WorkingStatus_->setMinimumWidth(320);
  butCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  butCancel_->setObjectName(QStringLiteral("butCancel"));
  butCancel_->setDefault(true);
  connect(butCancel_, &QPushButton::clicked, this, &frmZip::butCancel_Click);
  // QDialog would answer Escape with reject(), which this class leaves empty, so the key is tied
  // to the Cancel button here.
  core_forms::CancelOnEscape(this, butCancel_);
  TimerZip_ = new QTimer(this);
  TimerZip_->setObjectName(QStringLiteral("TimerZip"));
  TimerZip_->setInterval(1);
  connect(TimerZip_, &QTimer::timeout, this, &frmZip::TimerZip_Timer);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(butCancel_);
  row->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Anim_, 0, Qt::AlignHCenter);
  layout->addWidget(WorkingStatus_);
  layout->addLayout(row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The load.
  core_forms::ApplyFormFontDefaults(this);
  const int mode = core::state().RunMode;
  // In the two schedule run modes the zipping cannot be cancelled from this window.
  if (mode == core::RUN_SCHEDULE_WATCH || mode == core::RUN_SCHEDULE_TEST) butCancel_->setEnabled(false);
  TimerZip_->start();
}

void frmZip::TimerZip_Timer() {
  // Must come first. The handler processes events several times below, and a timer still running
  // at 1 ms would fire again and start a second zipping inside the first.
  TimerZip_->stop();
  Anim_->Open(core::AppFilePath(core::FILE_COPY_ANIMATION));
  Anim_->Play();
  QApplication::processEvents();
  core::SetMousePointer(core::POINTER_ARROW_HOURGLASS);
  // Zipping runs on this thread, so the callback is what keeps the window painted and lets
  // butCancel_Click() run in the middle of it.
  online::ZipUploadFiles([] { QApplication::processEvents(); });
  Anim_->Stop();
  // Reached after a cancelled zipping as well as a finished one, so the dialog result does not
  // tell them apart; the flag in online::state() is what records the request.
  accept();
}

// Asks for a stop and leaves the window open; it closes when ZipUploadFiles() returns. Disabling
// the button shows that the request was taken and prevents a second one.
void frmZip::butCancel_Click() {
  online::state().ZipCancelRequested = true;
  butCancel_->setEnabled(false);
}

frmUnzipMode::frmUnzipMode(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmUnzipMode"));
  setWindowTitle(QStringLiteral("Server UnZip Mode"));
  lblInfo_ = new QPlainTextEdit(this);
  lblInfo_->setObjectName(QStringLiteral("lblInfo"));
  lblInfo_->setReadOnly(true);
  lblInfo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  lblInfo_->setMinimumSize(520, 300);
  auto* ok = core_forms::NamedButton(QStringLiteral("BUT_Ok"), QStringLiteral("&Ok"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblInfo_);
  layout->addLayout(row);

  // The load.
  core_forms::ApplyFormFontDefaults(this);
  lblInfo_->setPlainText(UnzipModeText());
}

frmFTPBypass::frmFTPBypass(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFTPBypass"));
  setWindowTitle(QStringLiteral("FTP Report Bypass"));
  auto* caption = new QLabel(QStringLiteral("Bypass FTP For These Reports:"), this);
  PackageList_ = new QListWidget(this);
  PackageList_->setObjectName(QStringLiteral("PackageList"));
  PackageList_->setMinimumSize(260, 320);
  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  connect(buttons.Ok, &QPushButton::clicked, this, &frmFTPBypass::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption);
  layout->addWidget(PackageList_);
  layout->addLayout(buttons.Row);

  // The load.
  core_forms::ApplyFormFontDefaults(this);
  const pool::State& p = pool::state();
  const std::array<QString, 17> titles = online::FtpBypassTitles(p);
  const std::array<bool, 17> marks = online::FtpBypassMarks(p);
  // Row i holds title i and mark i, and OK reads the marks back by row number, so the list must
  // keep this order and must not be sorted.
  for (size_t i = 0; i < titles.size(); ++i) {
    auto* item = new QListWidgetItem(titles[i], PackageList_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(marks[i] ? Qt::Checked : Qt::Unchecked);
  }
  PackageList_->setCurrentRow(0);
}

void frmFTPBypass::BUT_Ok_Click() {
  // Starts all false, so an entry without a row would be stored as not bypassed. The limit of 17
  // keeps the index inside the array whatever the list holds.
  std::array<bool, 17> marks{};
  for (int i = 0; i < PackageList_->count() && i < 17; ++i) {
    marks[size_t(i)] = PackageList_->item(i)->checkState() == Qt::Checked;
  }
  // The pool is changed here and not while boxes are ticked, which is why Cancel needs no undo.
  online::StoreFtpBypass(marks, pool::state());
  accept();
}

void ShowZip() {
  // The window lives on the stack and exec() blocks, so the caller goes on after the zipping has
  // ended.
  frmZip window(QApplication::activeWindow());
  window.exec();
}

void ShowUnzipMode(QWidget* parent) {
  // Without a parent the active window is used, so the dialog still opens over the window the user
  // is working in.
  frmUnzipMode window(parent ? parent : QApplication::activeWindow());
  window.exec();
}

void ShowFtpBypass(QWidget* parent) {
  frmFTPBypass window(parent ? parent : QApplication::activeWindow());
  window.exec();
}

}  // namespace online_forms
