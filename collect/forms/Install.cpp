/*
 * Runs a copy of files behind a small modal window, and lets the user choose the folder a network
 * deployment goes to. The mode and folders live in the shared collect::deploy() state, which
 * callers fill in before the Install window is built, because its title and its work both depend
 * on InstallMode. The window starts its own work from a timer, hands itself to the collect copying
 * functions as their view, and closes when they return. Success or failure comes back through
 * InstallFailed, not through the dialog result. Browser likewise reports only by writing
 * NetworkerPath into the pool's Setup.
 */
#include "collect/forms/Install.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStorageInfo>
#include <QTimer>
#include <QVBoxLayout>

#include "bracket/byes.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/services.h"
#include "core/state.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"

namespace collect_forms {

namespace {

bool IsRoot(const QString& path) { return path == QLatin1String("/"); }

// Gives a folder exactly the ending that lets a file name be appended directly: "/srv/pool"
// becomes "/srv/pool/", while "/" and "/srv/pool/" come back unchanged. Empty text would turn into
// "/", so callers taking user input test for empty first.
QString WithSeparator(const QString& path) {
  return IsRoot(path) || path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

}  // namespace

Install::Install(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("Install"));
  setModal(true);
  FileName_ = new QLabel(this);
  FileName_->setObjectName(QStringLiteral("FileName"));
  FileName_->setMinimumWidth(300);
  ToName_ = new QLabel(this);
  ToName_->setObjectName(QStringLiteral("ToName"));
  // A busy indicator stands in for the copying animation.
  auto* anim = new QProgressBar(this);
  anim->setObjectName(QStringLiteral("Anim"));
  anim->setRange(0, 0);
  anim->setTextVisible(false);
  auto* grid = new QGridLayout(this);
  grid->addWidget(anim, 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Copying:"), this), 1, 0);
  grid->addWidget(FileName_, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("To:"), this), 2, 0);
  grid->addWidget(ToName_, 2, 1);
  grid->setColumnStretch(1, 1);

  core_forms::ApplyFormFontDefaults(this);
  // Read once here, so InstallMode must be set before the window is constructed; a later change
  // would not alter the title.
  setWindowTitle(collect::deploy().InstallMode == QLatin1String("B") ? QStringLiteral("Backing Up File")
                                                                     : QStringLiteral("Installing Brackora Pro Remote"));
  InstallTimer_ = new QTimer(this);
  InstallTimer_->setObjectName(QStringLiteral("InstallTimer"));
  InstallTimer_->setSingleShot(true);
  // The timer starts in the constructor but can fire only when exec() runs the event loop, so the
  // copying begins with the window already open instead of holding up its construction.
  InstallTimer_->setInterval(1);
  connect(InstallTimer_, &QTimer::timeout, this, &Install::InstallTimer_Timer);
  InstallTimer_->start();
}

// Called while InstallTimer_Timer is still inside the copying. setText() alone only schedules a
// paint for the event loop; repaint() draws the new name at once.
void Install::SetFileName(const QString& text) {
  FileName_->setText(text);
  repaint();
}

// Forces no paint itself; a destination set before the next SetFileName is drawn by the repaint
// there.
void Install::SetToName(const QString& text) { ToName_->setText(text); }

void Install::SetShown(bool shown) { setVisible(shown); }

// QDialog answers Esc with reject(), which does not go through closeEvent, so the running_ test
// there would not stop it. The key is therefore swallowed here.
void Install::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

// running_ is true from construction until the copying returns, so a close request is refused even
// before the timer has fired.
void Install::closeEvent(QCloseEvent* event) {
  if (running_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// The whole job runs inside this one slot. Mode "B" makes a backup; every other mode, such as "N"
// or "P", installs the remote files. running_ must be cleared before accept(), so that the window
// no longer refuses to close.
void Install::InstallTimer_Timer() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (collect::deploy().InstallMode == QLatin1String("B")) {
    collect::BackupPoolFile(this);
  } else {
    collect::InstallRemoteFiles(this);
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
  running_ = false;
  accept();
}

void ShowInstall() {
  Install window(QApplication::activeWindow());
  window.exec();
}

// Clears InstallFailed before the run, so a "Y" left by an earlier copy cannot be taken for this
// one's result. The destination is used for "B" and "P" only; with "N" it is ignored. Anything but
// "Y" afterwards counts as success.
bool ShowInstallWindow(const QString& mode, const QString& destination) {
  collect::DeployState& d = collect::deploy();
  d.InstallMode = mode;
  if (mode == QLatin1String("B")) d.BackupFolder = destination;
  if (mode == QLatin1String("P")) d.PickDiskFolder = destination;
  d.InstallFailed = QStringLiteral("N");
  ShowInstall();
  return d.InstallFailed != QLatin1String("Y");
}

Browser::Browser(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Browser"));
  setWindowTitle(QStringLiteral("Select Folder"));
  setModal(true);
  PathName_ = new QLineEdit(this);
  PathName_->setObjectName(QStringLiteral("PathName"));
  PathName_->setMaxLength(100);
  Paths_ = new QListWidget(this);
  Paths_->setObjectName(QStringLiteral("Paths"));
  Paths_->setMinimumSize(360, 220);
  Drives_ = new QComboBox(this);
  Drives_->setObjectName(QStringLiteral("Drives"));
  // Mounted file systems stand in for drives.
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    // Volumes that are not ready are left out, and a root path mounted more than once is listed
    // once, which keeps the findText() lookups by root path unambiguous.
    if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath())) roots << volume.rootPath();
  }
  roots.sort();
  Drives_->addItems(roots);
  auto* ok = core_forms::NamedButton(QStringLiteral("BUT_Ok"), QStringLiteral("&Ok"), this);
  ok->setDefault(true);
  auto* cancel = core_forms::NamedButton(QStringLiteral("BUT_Cancel"), QStringLiteral("&Cancel"), this);
  connect(ok, &QPushButton::clicked, this, &Browser::BUT_Ok_Click);
  connect(cancel, &QPushButton::clicked, this, [this] {
    core::SetMousePointer(core::POINTER_HOURGLASS);
    reject();
  });
  connect(Paths_, &QListWidget::itemClicked, this, &Browser::Paths_Click);
  // Connected after addItems(), which selects the first entry by itself; connected earlier, that
  // would run Drives_Change while the window is still being built.
  connect(Drives_, &QComboBox::currentIndexChanged, this, &Browser::Drives_Change);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Please select the folder where you would like to install the files."), this));
  layout->addWidget(PathName_);
  layout->addWidget(Paths_);
  layout->addWidget(Drives_);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);

  core_forms::ApplyFormFontDefaults(this);
  ShowFolder(QDir::homePath());
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Replaces whatever was typed in the path box: "/home/ann" proposes "/home/ann/bkremote", and "/"
// proposes "/bkremote".
void Browser::Propose(const QString& folder) { PathName_->setText(WithSeparator(folder) + QStringLiteral("bkremote")); }

// Central step of the window: the constructor, a click on a folder and a change of drive all end
// here, so current_, the list, the proposed path and the drive box stay in step. Each item keeps
// its full path in UserRole, which lets ".." and real folders be opened the same way.
void Browser::ShowFolder(const QString& folder) {
  current_ = QDir::cleanPath(folder);
  Paths_->clear();
  QDir dir(current_);
  if (!IsRoot(current_)) {
    auto* up = new QListWidgetItem(QStringLiteral(".."), Paths_);
    // cleanPath() resolves the step up, so "/home/ann/.." is stored as "/home".
    up->setData(Qt::UserRole, QDir::cleanPath(dir.absoluteFilePath(QStringLiteral(".."))));
  }
  for (const QFileInfo& info : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* item = new QListWidgetItem(info.fileName(), Paths_);
    item->setData(Qt::UserRole, info.absoluteFilePath());
  }
  Propose(current_);
  const QString root = QStorageInfo(current_).rootPath();
  const int drive = Drives_->findText(root);
  if (drive >= 0 && drive != Drives_->currentIndex()) {
    // The drive box only follows the folder here. Without the blocker, Drives_Change would run and
    // jump from the chosen folder to the root of its volume.
    const QSignalBlocker block(Drives_);
    Drives_->setCurrentIndex(drive);
  }
}

void Browser::Paths_Click() {
  // toString() makes a copy of the path, which matters because ShowFolder clears the list and
  // deletes this item.
  if (QListWidgetItem* item = Paths_->currentItem()) ShowFolder(item->data(Qt::UserRole).toString());
}

void Browser::Drives_Change() {
  const QString drive = Drives_->currentText();
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // Repeats until the drive can be read or the user gives up. On anything but Retry the box goes
  // back to the drive of current_, with signals blocked so that this does not start another
  // change; the folder list was not touched.
  while (!QDir(drive).isReadable()) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    const int answer = core::AskQuestion(
        QStringLiteral("Cannot read drive ") + drive + QStringLiteral(".\n\nPlease verify the drive door is closed and "
                                                                      "that the disk is formatted and free of errors."),
        core::MB_RETRYCANCEL | core::MB_ICONEXCLAMATION, QStringLiteral("Select Network Directory"), core::IDCANCEL);
    if (answer != core::IDRETRY) {
      const QSignalBlocker block(Drives_);
      Drives_->setCurrentIndex(Drives_->findText(QStorageInfo(current_).rootPath()));
      return;
    }
  }
  ShowFolder(drive);
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Browser::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  const QString path = PathName_->text().trimmed();
  // Blank input leaves NetworkerPath as it was, though the window still closes as accepted. The
  // stored path ends in a separator, which Network::ShowPath relies on when it appends the
  // program's file name.
  if (!path.isEmpty()) pool::state().Setup.SetText(u"NetworkerPath", WithSeparator(path));
  accept();
}

// The checks run in order, and each can end the deployment before anything is copied: all pairings
// entered, the pool saved to a real file, the remote tools present. Only then is a folder asked
// for.
void DeployPickDisk() {
  pool::State& p = pool::state();
  if (bracket::TeamEntryStatus(p) != QLatin1String("ALL")) {
    core::ShowMessage(QStringLiteral("Not all of the pairings have been entered yet.\n\nYou must have the pairings "
                                     "entered before you can deploy Brackora Pro Remote."),
                      core::MB_ICONINFORMATION);
    return;
  }
  if (pool::IsUntitled(p.PoolFilePath)) {
    core::ShowMessage(QStringLiteral("You must first save your pool to a file before you can deploy Brackora Pro Remote."),
                      core::MB_ICONINFORMATION);
    poolops::SavePoolAs();
    if (p.SaveCancelled == QLatin1String("Y")) return;
  }
  if (collect::CheckRemoteTools() != QLatin1String("Y")) return;
  const auto& browse = core::services().BrowseForFolder;
  // The folder service may be unset; that gives the same empty result as choosing nothing, and
  // ShowInstall is then skipped.
  QString folder = browse ? browse(QStringLiteral("Select the destination for the Pick Disk files:")).trimmed() : QString();
  collect::DeployState& d = collect::deploy();
  d.PickDiskFolder = folder.isEmpty() ? QString() : WithSeparator(folder);
  d.InstallFailed = QStringLiteral("N");
  if (!d.PickDiskFolder.isEmpty()) {
    d.InstallMode = QStringLiteral("P");
    ShowInstall();
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace collect_forms
