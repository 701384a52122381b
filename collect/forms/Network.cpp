/*
 * Manages network deployment of the pool: switching it on or off, its options, and the list of
 * entries players have submitted to the network folder. Form_Load copies the pool's Setup into the
 * controls, then a one-shot timer checks the folder and fills the list. Each list item holds an
 * index into rows_, so the two are always refilled or cleared together, and Process and Delete
 * pass the selected rows on to collect. Options are written to Setup as soon as they are clicked;
 * there is no cancel. Changes to the deployment switch and path are compared with their opening
 * values when the window closes.
 */
#include "collect/forms/Network.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "bracket/byes.h"
#include "collect/deploy.h"
#include "collect/forms/Install.h"
#include "collect/forms/formtools.h"
#include "core/feedback.h"
#include "core/forms/Message.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/paths.h"
#include "core/state.h"
#include "mainglue/mainglue.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"

namespace collect_forms {

namespace {

// A reference into the shared pool state, so each SetText() in this window edits the open pool
// directly.
pool::SetupRecord& Setup() { return pool::state().Setup; }

// Marks the pool as having unsaved changes; setting a Setup field does not do this here by itself,
// so handlers call it separately.
void Changed() { pool::state().PoolChanged = QStringLiteral("Y"); }

// The Players node collapsed and unsorted while players come in, then sorted, expanded and
// shown again.
void RestorePlayersNode() {
  glue::MainWindowView* view = glue::mainWindowView();
  const glue::TreeNodeId players = glue::state().PlayersNode;
  if (view && players) {
    view->SortTreeChildren(players);
    view->SetTreeNodeExpanded(players, true);
    view->NodeClick(players);
  }
  // Stands outside the test, so the count is brought up to date even when there is no main window
  // view or Players node.
  glue::ShowPlayerCount();
}

void CollapsePlayersNode() {
  glue::MainWindowView* view = glue::mainWindowView();
  if (view && glue::state().PlayersNode) view->SetTreeNodeExpanded(glue::state().PlayersNode, false);
}

}  // namespace

// BuildControls must come first: Form_Load writes into the widgets it creates.
Network::Network(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Network"));
  setWindowTitle(QStringLiteral("Deploy via Network"));
  setModal(true);
  BuildControls();
  Form_Load();
}

void Network::BuildControls() {
  auto* settings = new QGroupBox(QStringLiteral("Settings"), this);
  settings->setObjectName(QStringLiteral("Frame_Settings"));
  UseNetworker_ = NewCheckBox("UseNetworker", QStringLiteral("&Deploy via Network"), settings);
  LAB_NetworkerPath_ = new QLabel(settings);
  LAB_NetworkerPath_->setObjectName(QStringLiteral("LAB_NetworkerPath"));
  LAB_NetworkerPath_->setMinimumWidth(360);
  BUT_Message_ = NewButton("BUT_Message", QStringLiteral("&Message..."), settings);
  AllowPicks_ = NewCheckBox("AllowPicks", QStringLiteral("&Allow players to submit entries"), settings);
  AllowView_ = NewCheckBox("AllowView", QStringLiteral("Allow players to &view reports"), settings);
  BUT_PendingOnly_ = NewCheckBox("BUT_PendingOnly", QStringLiteral("D&isplay Pending entries only"), settings);
  auto* grid = new QGridLayout(settings);
  grid->addWidget(UseNetworker_, 0, 0, 1, 2);
  grid->addWidget(BUT_Message_, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Network path:"), settings), 1, 0);
  grid->addWidget(LAB_NetworkerPath_, 1, 1, 1, 2);
  grid->addWidget(AllowPicks_, 2, 0, 1, 3);
  grid->addWidget(AllowView_, 3, 0, 1, 3);
  grid->addWidget(BUT_PendingOnly_, 4, 0, 1, 3);
  grid->setColumnStretch(1, 1);

  // The list's rows are fixed columns in a fixed-pitch font; the headings stand above them.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Tries the Courier families first and falls back to the system's own fixed-pitch font, so the
  // columns line up whichever is installed.
  fixed.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Courier"), fixed.family()});
  NetworkList_ = new QListWidget(this);
  NetworkList_->setObjectName(QStringLiteral("NetworkList"));
  NetworkList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The rows come in the order they are processed in (collect::NetworkRowBefore): the text's
  // minutes cannot tell two entries of one minute apart.
  NetworkList_->setSortingEnabled(false);
  NetworkList_->setFont(fixed);
  const int charWidth = QFontMetrics(fixed).horizontalAdvance(QLatin1Char('M'));
  NetworkList_->setMinimumSize(charWidth * 66, 220);
  LAB_PlayerID_ = new QLabel(this);
  LAB_PlayerID_->setObjectName(QStringLiteral("LAB_PlayerID"));
  auto* headings = new QHBoxLayout;
  headings->setSpacing(0);
  // Sizes a heading in characters of the list's font. With characters 8 pixels wide, the ID
  // heading takes 21 * 8 = 168 pixels and the status heading 80, so the date heading starts at
  // 248. These counts must match the column widths in the rows' text.
  const auto heading = [&](QLabel* label, int columns) {
    label->setFixedWidth(charWidth * columns);
    headings->addWidget(label);
  };
  heading(LAB_PlayerID_, 21);
  heading(new QLabel(QStringLiteral("Status"), this), 10);
  headings->addWidget(new QLabel(QStringLiteral("Date / Time Submitted"), this));
  headings->addStretch();
  // Shifts the headings right by the list's frame and a small inset, so that they start where the
  // row text does.
  headings->setContentsMargins(NetworkList_->frameWidth() + 6, 0, 0, 0);

  BUT_Process_ = NewButton("BUT_Process", QStringLiteral("&Process"), this);
  BUT_Delete_ = NewButton("BUT_Delete", QStringLiteral("&Delete"), this);
  BUT_Refresh_ = NewButton("BUT_Refresh", QStringLiteral("&Refresh"), this);
  BUT_SelectAll_ = NewButton("BUT_SelectAll", QStringLiteral("&Select All"), this);
  BUT_None_ = NewButton("BUT_None", QStringLiteral("&None"), this);
  auto* close = NewButton("BUT_Close", QStringLiteral("&Close"), this);
  auto* help = NewButton("BUT_Help", QStringLiteral("&Help"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BUT_Process_, BUT_Delete_, BUT_Refresh_, BUT_SelectAll_, BUT_None_}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(close);
  buttons->addWidget(help);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(settings);
  layout->addLayout(headings);
  layout->addWidget(NetworkList_, 1);
  layout->addLayout(buttons);

  StartNetwork_ = new QTimer(this);
  StartNetwork_->setObjectName(QStringLiteral("StartNetwork"));
  StartNetwork_->setSingleShot(true);
  StartNetwork_->setInterval(1);

  connect(StartNetwork_, &QTimer::timeout, this, &Network::StartNetwork_Timer);
  // clicked() is sent for the user's clicks but not for setChecked(), so filling the boxes from
  // Setup does not write back to it.
  connect(UseNetworker_, &QCheckBox::clicked, this, &Network::UseNetworker_Click);
  connect(AllowPicks_, &QCheckBox::clicked, this, &Network::AllowPicks_Click);
  connect(AllowView_, &QCheckBox::clicked, this, &Network::AllowView_Click);
  connect(BUT_PendingOnly_, &QCheckBox::clicked, this, &Network::BUT_PendingOnly_Click);
  connect(BUT_Message_, &QPushButton::clicked, this, &Network::BUT_Message_Click);
  connect(NetworkList_, &QListWidget::itemSelectionChanged, this, &Network::NetworkList_Click);
  connect(BUT_Process_, &QPushButton::clicked, this, &Network::BUT_Process_Click);
  connect(BUT_Delete_, &QPushButton::clicked, this, &Network::BUT_Delete_Click);
  connect(BUT_Refresh_, &QPushButton::clicked, this, &Network::BUT_Refresh_Click);
  connect(BUT_SelectAll_, &QPushButton::clicked, this, &Network::BUT_SelectAll_Click);
  connect(BUT_None_, &QPushButton::clicked, this, &Network::BUT_None_Click);
  // Goes through reject() and so through done(), where changes to the deployment are noticed.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, &Network::BUT_Help_Click);
}

void Network::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  NetworkList_->setFont(NetworkList_->font());
  // Holds off the option handlers until loading ends. When the network is in use, that is not at
  // the end of this method but at the end of StartNetwork_Timer.
  loading_ = true;
  // Kept for the comparison in done().
  openedUseNetworker_ = Setup().Text(u"UseNetworker");
  openedNetworkerPath_ = Setup().Text(u"NetworkerPath");
  LAB_PlayerID_->setText(Setup().Text(u"PlayerIDLAB").trimmed());
  ShowPath();
  UseNetworker_->setChecked(Setup().Text(u"UseNetworker") == QLatin1String("Y"));
  BUT_PendingOnly_->setChecked(Setup().Text(u"NetworkPending") == QLatin1String("Y"));
  // The two permissions count as on unless they are exactly "N", while the two boxes above need an
  // exact "Y". A blank field therefore shows as allowed here but as off there.
  AllowPicks_->setChecked(Setup().Text(u"NetworkPicks") != QLatin1String("N"));
  AllowView_->setChecked(Setup().Text(u"NetworkViewReports") != QLatin1String("N"));
  BUT_Process_->setEnabled(false);
  BUT_Delete_->setEnabled(false);
  if (Setup().Text(u"UseNetworker") != QLatin1String("Y")) {
    DisableNetworkControls();
    LAB_NetworkerPath_->setText(QStringLiteral("(N/A)"));
    loading_ = false;
    core::SetMousePointer(core::POINTER_DEFAULT);
  } else {
    // The folder check may have to wait for the network or show a message, so it is left to the
    // event loop instead of running inside the constructor. The timer's slot also clears loading_
    // and resets the pointer.
    StartNetwork_->start();
  }
}

// Shows where the remote program lies in the network folder. The two parts are joined without a
// separator because Browser stores the path with one at its end.
void Network::ShowPath() {
  const QString path = Setup().Text(u"NetworkerPath").trimmed();
  LAB_NetworkerPath_->setText(path.isEmpty() ? QStringLiteral("(N/A)")
                                             : path + QFileInfo(core::AppFilePath(core::FILE_REMOTE_PROGRAM)).fileName());
}

// Runs after opening with the network in use and again after a successful SwitchOn. If the folder
// is not found, the list controls go off but Setup and the UseNetworker box are left alone, so a
// network that is down for the moment does not undo the deployment.
void Network::StartNetwork_Timer() {
  StartNetwork_->stop();
  const QString path = Setup().Text(u"NetworkerPath");
  if (collect::NetworkFolderExists(path)) {
    EnableNetworkControls();
    RefreshNetworkList();
  } else {
    core::ShowMessage(QStringLiteral("The connection to network path could not be made.\n\n") + path.trimmed() +
                          QStringLiteral(" was not found."),
                      core::MB_ICONINFORMATION);
    DisableNetworkControls();
  }
  loading_ = false;
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Network::SetListControlsEnabled(bool enabled) {
  // The UseNetworker box, Close and Help are left out on purpose: they have to work while
  // everything else is off, or deployment could not be switched on again.
  for (QWidget* w : std::initializer_list<QWidget*>{NetworkList_, BUT_Process_, BUT_Delete_, BUT_Message_, BUT_SelectAll_,
                                                    BUT_None_, BUT_Refresh_, AllowPicks_, AllowView_, BUT_PendingOnly_}) {
    w->setEnabled(enabled);
  }
}

void Network::EnableNetworkControls() {
  // This also enables Process and Delete, although nothing is selected yet; the RefreshNetworkList
  // call that follows in StartNetwork_Timer turns them off again.
  SetListControlsEnabled(true);
  ShowPath();
}

void Network::DisableNetworkControls() {
  SetListControlsEnabled(false);
  NetworkList_->clear();
  // Emptied along with the list, because the items were indexes into it.
  rows_.clear();
}

// Process and Delete go off first, since the old selection disappears with the old items;
// NetworkList_Click turns them on again at the next selection. Both the path and the pending
// filter are read from Setup, so a handler must store its change before calling this.
void Network::RefreshNetworkList() {
  BUT_Process_->setEnabled(false);
  BUT_Delete_->setEnabled(false);
  NetworkList_->clear();
  rows_ = collect::ListNetworkPickFiles(Setup().Text(u"NetworkerPath"), Setup().Text(u"NetworkPending") == QLatin1String("Y"));
  for (size_t i = 0; i < rows_.size(); ++i) {
    auto* item = new QListWidgetItem(rows_[i].Text);
    // The third row, for example, stores 2, and SelectedRows uses that number to find its record
    // in rows_.
    item->setData(Qt::UserRole, static_cast<int>(i));
    NetworkList_->addItem(item);
  }
}

std::vector<collect::NetworkRow> Network::SelectedRows() const {
  std::vector<collect::NetworkRow> rows;
  // Walks the list from top to bottom instead of asking for the selected items, so the rows come
  // back in list order, which is the processing order, whatever order they were clicked in. The
  // result holds copies, which stay valid when rows_ is filled again.
  for (int i = 0; i < NetworkList_->count(); ++i) {
    const QListWidgetItem* item = NetworkList_->item(i);
    if (item->isSelected()) rows.push_back(rows_[static_cast<size_t>(item->data(Qt::UserRole).toInt())]);
  }
  return rows;
}

// Also runs when Select All or None changes the selection, so those handlers need not set the two
// buttons themselves.
void Network::NetworkList_Click() {
  const bool any = !NetworkList_->selectedItems().isEmpty();
  BUT_Process_->setEnabled(any);
  BUT_Delete_->setEnabled(any);
}

void Network::BUT_Process_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // Collapsed before any players are added and opened again by RestorePlayersNode, so the tree is
  // sorted once at the end and not for each player.
  CollapsePlayersNode();
  collect::ProcessNetworkPickFiles(SelectedRows());
  // A run that was stopped skips both steps, so the rows and the selection stay as they were.
  if (collect::network().NetworkRunStop != QLatin1String("Y")) {
    RestorePlayersNode();
    RefreshNetworkList();
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Network::BUT_Delete_Click() {
  const std::vector<collect::NetworkRow> rows = SelectedRows();
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // The list is read again only if the deletion reports true and the run was not stopped;
  // otherwise the rows and their selection remain.
  if (collect::DeleteNetworkPickFiles(rows) && collect::network().NetworkRunStop != QLatin1String("Y")) {
    RefreshNetworkList();
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Network::BUT_Refresh_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  RefreshNetworkList();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Network::BUT_SelectAll_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  NetworkList_->selectAll();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Network::BUT_None_Click() { NetworkList_->clearSelection(); }

void Network::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

void Network::BUT_Message_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  core_forms::ShowNetworkMessage(Setup().Text(u"NetworkerPath"), this);
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Network::BUT_PendingOnly_Click() {
  if (loading_) return;
  Setup().SetText(u"NetworkPending", YN(BUT_PendingOnly_->isChecked()));
  // Must follow SetText(), since the refresh takes the filter from Setup and not from the check
  // box.
  RefreshNetworkList();
  Changed();
}

void Network::AllowPicks_Click() {
  if (loading_) return;
  Setup().SetText(u"NetworkPicks", YN(AllowPicks_->isChecked()));
  Changed();
}

void Network::AllowView_Click() {
  if (loading_) return;
  Setup().SetText(u"NetworkViewReports", YN(AllowView_->isChecked()));
  Changed();
}

void Network::UseNetworker_Click() {
  // switching_ is set while refuse() in SwitchOn unticks the box, so that change is not handled as
  // a request from the user.
  if (loading_ || switching_) return;
  if (UseNetworker_->isChecked()) {
    core::SetMousePointer(core::POINTER_HOURGLASS);
    SwitchOn();
    core::SetMousePointer(core::POINTER_DEFAULT);
  } else {
    SwitchOff();
  }
}

// Forgets the path as well as the switch, so the next SwitchOn starts without a folder. Changed()
// is not called here, because done() compares both fields when the window closes.
void Network::SwitchOff() {
  DisableNetworkControls();
  Setup().SetText(u"UseNetworker", QStringLiteral("N"));
  Setup().SetText(u"NetworkerPath", QString());
  LAB_NetworkerPath_->setText(QStringLiteral("(N/A)"));
}

// Goes through the requirements one by one and stores "Y" only when all have been met. Any failure
// leaves through refuse(), which unticks the box and runs SwitchOff, so a half-finished attempt
// leaves neither the switch nor a path behind.
void Network::SwitchOn() {
  pool::State& p = pool::state();
  const auto refuse = [this] {
    switching_ = true;
    UseNetworker_->setChecked(false);
    switching_ = false;
    SwitchOff();
  };
  if (bracket::TeamEntryStatus(p) != QLatin1String("ALL")) {
    core::ShowMessage(QStringLiteral("Not all of the pairings have been entered yet.\n\nYou must have the pairings "
                                     "entered before you can deploy Brackora Pro Remote."),
                      core::MB_ICONINFORMATION);
    return refuse();
  }
  if (pool::IsUntitled(p.PoolFilePath)) {
    core::ShowMessage(QStringLiteral("You must first save your pool to a file before you can deploy Brackora Pro Remote."),
                      core::MB_ICONINFORMATION);
    poolops::SavePoolAs();
    // Saving may have been cancelled, and without a pool file there is nothing to deploy.
    if (p.SaveCancelled == QLatin1String("Y")) return refuse();
  }
  if (collect::CheckRemoteTools() != QLatin1String("Y")) return refuse();
  {
    // The inner block destroys the folder window before the copying starts. Its answer is read
    // from NetworkerPath below, not from exec().
    Browser browser(this);
    browser.exec();
  }
  // Reset before DeployNetworkFolder, so a "Y" from an earlier run cannot refuse this one.
  collect::deploy().InstallFailed = QStringLiteral("N");
  if (Setup().Text(u"NetworkerPath").trimmed().isEmpty()) return refuse();
  collect::DeployNetworkFolder();
  // The files are copied only if preparing the folder did not fail. The test after this block then
  // catches a failure of either step.
  if (collect::deploy().InstallFailed != QLatin1String("Y")) {
    collect::deploy().InstallMode = QStringLiteral("N");
    ShowInstall();
  }
  if (collect::deploy().InstallFailed == QLatin1String("Y")) return refuse();
  // The timer cannot fire until this handler has returned to the event loop, so UseNetworker is
  // already "Y" when the folder is checked and the list filled.
  StartNetwork_->start();
  Setup().SetText(u"UseNetworker", QStringLiteral("Y"));
}

// Close, Esc and the title bar's close button all end here. Only the opening and final values
// count: a pool opened with "N" and no path, switched on and then off again, ends with the same
// values and is not marked as changed by this test. The option boxes mark the pool themselves.
void Network::done(int result) {
  if (Setup().Text(u"UseNetworker") != openedUseNetworker_ || Setup().Text(u"NetworkerPath") != openedNetworkerPath_) {
    Changed();
  }
  QDialog::done(result);
}

// Blocks until the window is closed; the window lives on the stack and reads the pool's Setup
// afresh each time it is opened.
void ShowNetworkDeploy() {
  Network window(QApplication::activeWindow());
  window.exec();
}

}  // namespace collect_forms
