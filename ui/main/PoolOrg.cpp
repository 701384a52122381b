/*
 * Keeps pool files in named folders of a two-level tree, shows the details of a selected one,
 * marks one for startup and picks one to run. The tree is filled from the organizer file when the
 * window is built and is the working copy from then on; WriteOrganizerFile turns it back into a
 * catalogue. Selection by code goes through ClickNode and on to PoolTree_NodeClick, while
 * Selecting_ keeps the tree's own signals from starting that work twice. The outcome leaves the
 * window through the shared OrganizerAction and OrganizerPoolPath, which Selected_Pool_Organizer
 * acts on once the window is gone.
 */
#include "ui/main/PoolOrg.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/forms/Folder.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "poolops/lifecycle.h"
#include "poolops/organizer.h"
#include "poolops/pairingsources.h"
#include "pool/poolio.h"
#include "ui/main/filecommands.h"
#include "ui/main/mainhooks.h"

namespace ui_main {
namespace {

constexpr int kYesNoQuestion = core::MB_YESNO | core::MB_ICONQUESTION;  // 36
constexpr int kHelpTopic = 144;
// Holds a pool entry's key for the organizer file. Folders carry none, so NodeKey gives an empty
// string for them.
constexpr int kKeyRole = Qt::UserRole;
// Holds whether a folder is expanded, as it will be saved.
constexpr int kExpandedRole = Qt::UserRole + 1;

// The mark in an entry's text is the startup state itself; no other field holds it. IsStartupEntry
// looks for it, WriteOrganizerFile saves what it finds, and BUT_Startup_Click cuts off exactly
// this length, so the spelling has to agree in these places.
const QString kStartupMark = QStringLiteral(" (startup)");
const QString kOpenAtStartup = QStringLiteral("Open at &Startup");
const QString kResetStartup = QStringLiteral("Reset &Startup");

// A node without a parent is a folder, one with a parent is a pool. A null node gives false, so
// callers that go on to use it as an entry have to test for null as well.
bool IsFolder(const QTreeWidgetItem* node) { return node && !node->parent(); }
bool IsStartupEntry(const QTreeWidgetItem* node) {
  return node->text(0).endsWith(QStringLiteral("(startup)"));
}
// The pool checks report through this shared flag instead of a return value, so it is read right
// after the call it belongs to.
bool Failed() { return core::state().StepFailed == QLatin1String("Y"); }

QString& OrganizerPoolPath() { return mainState().OrganizerPoolPath; }

QString OrganizerFileMessage(const core::Status& s) {
  return QStringLiteral("The organizer file (") + poolops::kOrganizerFileName + QStringLiteral(") could not be read.\n\n") +
         core::ErrorTail(s);
}

// The path goes into folders.dat in Windows-1252; a character it cannot hold would come
// back as "?" and the entry would no longer find its file.
bool PathFitsOrganizerFile(const QString& path) { return core::FromAnsi(core::ToAnsi(path)) == path; }

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  // Buttons in a dialog otherwise take over Enter when they have the focus. With this off, Enter
  // stays with the default button, Ok.
  button->setAutoDefault(false);
  return button;
}

// A folder picture, open (its front flap tilted) or closed; the theme's own is preferred.
QIcon FolderPicture(bool open) {
  QPixmap picture(32, 32);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor edge(0x9a, 0x6e, 0x12);
  p.setPen(QPen(edge, 1.5));
  p.setBrush(QColor(0xd9, 0xa4, 0x32));
  p.drawRoundedRect(QRectF(2.5, 5.5, 12, 6), 2, 2);  // the tab
  // Drawn after the tab, so that the body covers the tab's lower edge.
  p.drawRect(QRectF(2.5, 8.5, 27, 19));
  p.setBrush(QColor(0xf3, 0xcd, 0x6b));
  if (open) {
    p.drawPolygon(QPolygonF({QPointF(8.5, 14.5), QPointF(31, 14.5), QPointF(25.5, 27.5), QPointF(2.5, 27.5)}));
  } else {
    p.drawRect(QRectF(2.5, 12.5, 27, 15));
  }
  // The painter has to let go of the pixmap before the icon below copies it.
  p.end();
  return QIcon::fromTheme(open ? QStringLiteral("folder-open") : QStringLiteral("folder"), QIcon(picture));
}

// A path longer than its room is shortened in the middle (both its ends say most) and
// shown whole in the tool tip.
class PathLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // The text is shortened at painting time alone: text() still returns the whole path, and a
  // change of width shortens it afresh.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shown, foregroundRole());
  }
};

// The location label is picked out by its object name and gets the shortening kind; the others are
// plain labels.
QLabel* DetailLabel(const char* name, QWidget* parent) {
  auto* label = QLatin1String(name) == QLatin1String("LAB_Location") ? new PathLabel(parent) : new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Together with the ignored size policy this keeps a long text from widening the window.
  label->setMinimumWidth(1);
  label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  return label;
}

}  // namespace

// One shared string serves both the folder dialog and this window. "A" and "E" tell the dialog to
// add or edit, "Y" comes back when a folder was added, and "R" means that a pool is to be run.
QString& OrganizerAction() { return core_forms::FolderDialogMode(); }

void Selected_Pool_Organizer() {
  // The inner block destroys the window before the chosen pool is opened. The action and the path
  // live in shared state, so they outlast it.
  core::SetMousePointer(core::POINTER_HOURGLASS);
  {
    PoolOrg organizer(QApplication::activeWindow());
    organizer.exec();
  }
  if (OrganizerAction() == QLatin1String("R")) OpenOrganizerPool();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

QString PoolOrg::NodeKey(const QTreeWidgetItem* node) { return node ? node->data(0, kKeyRole).toString() : QString(); }

PoolOrg::PoolOrg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PoolOrg"));
  setWindowTitle(QStringLiteral("Pool Organizer"));
  setModal(true);
  BuildControls();
  Form_Load();
}

// The pictures are made first, as the tree nodes use them. Signals are connected before Form_Load
// fills the tree, which is why the filling runs under Selecting_.
void PoolOrg::BuildControls() {
  QStyle* style = this->style();
  PoolImage_ = style->standardIcon(QStyle::SP_FileIcon);
  CollapsedImage_ = FolderPicture(false);
  ExpandedImage_ = FolderPicture(true);

  PoolTree_ = new QTreeWidget(this);
  PoolTree_->setObjectName(QStringLiteral("PoolTree"));
  PoolTree_->setHeaderHidden(true);
  PoolTree_->setColumnCount(1);
  PoolTree_->setRootIsDecorated(true);
  PoolTree_->setMinimumSize(440, 240);

  BUT_AddFolder_ = Button("BUT_AddFolder", "&New Folder...", this);
  BUT_Edit_ = Button("BUT_Edit", "R&ename Folder...", this);
  BUT_AddPool_ = Button("BUT_AddPool", "Add &Pool...", this);
  BUT_Delete_ = Button("BUT_Delete", "&Delete", this);
  BUT_Startup_ = Button("BUT_Startup", "Open at &Startup", this);
  BUT_Run_ = Button("BUT_Run", "&Run", this);
  BUT_Ok_ = Button("BUT_Ok", "&Ok", this);
  BUT_Ok_->setDefault(true);
  BUT_Close_ = Button("BUT_Close", "&Cancel", this);
  BUT_Help_ = Button("BUT_Help", "&Help", this);

  auto* side = new QVBoxLayout;
  for (QPushButton* b : {BUT_AddFolder_, BUT_Edit_, BUT_AddPool_, BUT_Delete_}) side->addWidget(b);
  side->addSpacing(12);
  side->addWidget(BUT_Startup_);
  side->addWidget(BUT_Run_);
  side->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(PoolTree_, 1);
  top->addLayout(side);

  FRA_Details_ = new QGroupBox(QStringLiteral("Pool Details:"), this);
  FRA_Details_->setObjectName(QStringLiteral("FRA_Details"));
  LAB_Location_ = DetailLabel("LAB_Location", FRA_Details_);
  LAB_Contact_ = DetailLabel("LAB_Contact", FRA_Details_);
  LAB_Year_ = DetailLabel("LAB_Year", FRA_Details_);
  LAB_Date_ = DetailLabel("LAB_Date", FRA_Details_);
  LAB_Size_ = DetailLabel("LAB_Size", FRA_Details_);
  LAB_Players_ = DetailLabel("LAB_Players", FRA_Details_);
  auto* details = new QGridLayout(FRA_Details_);
  // Each caption takes one grid cell and its value starts in the next column. Location and date
  // span three columns to reach the right edge.
  const struct {
    const char* caption;
    QLabel* value;
    int row;
    int column;
    int span;
  } kDetails[] = {
      {"Location:", LAB_Location_, 0, 0, 3},     {"Contact Name:", LAB_Contact_, 1, 0, 1},
      {"Tournament Year:", LAB_Year_, 1, 2, 1},  {"Last Modfied on:", LAB_Date_, 2, 0, 3},
      {"File Size:", LAB_Size_, 3, 0, 1},        {"Number of Players:", LAB_Players_, 3, 2, 1},
  };
  for (const auto& d : kDetails) {
    auto* caption = new QLabel(QString::fromLatin1(d.caption), FRA_Details_);
    details->addWidget(caption, d.row, d.column);
    details->addWidget(d.value, d.row, d.column + 1, 1, d.span);
  }
  details->setColumnStretch(1, 1);
  details->setColumnStretch(3, 1);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(BUT_Ok_);
  bottom->addWidget(BUT_Close_);
  bottom->addWidget(BUT_Help_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(FRA_Details_);
  layout->addLayout(bottom);

  connect(BUT_AddFolder_, &QPushButton::clicked, this, &PoolOrg::BUT_AddFolder_Click);
  connect(BUT_Edit_, &QPushButton::clicked, this, &PoolOrg::BUT_Edit_Click);
  connect(BUT_AddPool_, &QPushButton::clicked, this, &PoolOrg::BUT_AddPool_Click);
  connect(BUT_Delete_, &QPushButton::clicked, this, &PoolOrg::BUT_Delete_Click);
  connect(BUT_Startup_, &QPushButton::clicked, this, &PoolOrg::BUT_Startup_Click);
  connect(BUT_Run_, &QPushButton::clicked, this, &PoolOrg::BUT_Run_Click);
  connect(BUT_Ok_, &QPushButton::clicked, this, &PoolOrg::BUT_Ok_Click);
  connect(BUT_Close_, &QPushButton::clicked, this, &PoolOrg::BUT_Close_Click);
  connect(BUT_Help_, &QPushButton::clicked, this, &PoolOrg::BUT_Help_Click);
  // This signal also comes when the selection moves by keyboard, so arrow keys show details just
  // as a click does.
  connect(PoolTree_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { CurrentNodeChanged(current); });
  connect(PoolTree_, &QTreeWidget::itemExpanded, this, &PoolOrg::PoolTree_Expand);
  connect(PoolTree_, &QTreeWidget::itemCollapsed, this, &PoolOrg::PoolTree_Collapse);
  connect(PoolTree_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* node) { PoolTree_DblClick(node); });
}

void PoolOrg::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  // An "R" left from an earlier run would make Selected_Pool_Organizer open a pool after a mere
  // Cancel.
  OrganizerAction().clear();
  OrganizerChanged_ = QStringLiteral("N");
  ReadOrganizerFile();
  ClearPoolDetails();
  // Run and start-up apply to a pool entry only; the first click decides.
  EnablePoolButtons(false);
  if (OrganizerEntryCount_ > 0) {
    // Selecting the first folder gives the buttons something to work on; a null item would be
    // ignored by ClickNode.
    ClickNode(PoolTree_->topLevelItem(0));
    EnableFolderButtons(true);
  } else {
    EnableFolderButtons(false);
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Builds one top-level node per folder and one child per entry. A fault in the file is reported
// after the tree has been filled.
void PoolOrg::ReadOrganizerFile() {
  OrganizerEntryCount_ = 0;
  poolops::OrganizerCatalogue catalogue;
  const core::Status status = poolops::ReadOrganizerFile(catalogue);
  // The lines before a fault still make their nodes; each pool file is checked as it is added.
  Selecting_ = true;
  for (const poolops::OrganizerFolder& folder : catalogue.Folders) {
    auto* node = new QTreeWidgetItem(QStringList{folder.Name});
    PoolTree_->addTopLevelItem(node);
    for (const poolops::OrganizerEntry& entry : folder.Entries) {
      // The full path serves to find the pool's name. The node keeps the key as it was read, so
      // saving puts the same key back.
      OrganizerPoolPath() = poolops::OrganizerFullPath(entry.Key);
      AddPoolNode(node, entry.Key, poolops::OrganizerPoolName(OrganizerPoolPath()), entry.Startup);
    }
    // Has to follow the adding of node and entries: the view can expand an item when it is in the
    // tree and has children.
    SetFolderExpanded(node, folder.Expanded);
  }
  Selecting_ = false;
  OrganizerEntryCount_ = catalogue.LineCount;
  if (!status.ok()) core::ShowMessage(OrganizerFileMessage(status), core::kInfo, core::kMessageTitle);
}

// Returns true when the file was written. In the other cases the user has already seen a message,
// so callers need not add one.
bool PoolOrg::WriteOrganizerFile() {
  // A read that stopped part-way: writing would drop the lines it never reached.
  if (core::IsUnreadFile(core::AppFilePath(core::FILE_POOL_ORGANIZER))) {
    core::ShowMessage(QStringLiteral("The organizer file (") + poolops::kOrganizerFileName +
                          QStringLiteral(") was not saved: it could not be read completely when the organizer "
                                         "opened, and saving it would lose the entries that were not read."),
                      core::kInfo, core::kMessageTitle);
    return false;
  }
  poolops::OrganizerCatalogue catalogue;
  // Folders and entries are taken from top to bottom, so the order on screen is the order handed
  // to the file.
  for (int i = 0; i < PoolTree_->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* node = PoolTree_->topLevelItem(i);
    poolops::OrganizerFolder folder;
    folder.Name = node->text(0);
    // Taken from the item data, since the view cannot report an empty folder as expanded.
    folder.Expanded = node->data(0, kExpandedRole).toBool();
    for (int k = 0; k < node->childCount(); ++k) {
      const QTreeWidgetItem* entry = node->child(k);
      folder.Entries.push_back({NodeKey(entry), IsStartupEntry(entry)});
    }
    catalogue.Folders.push_back(folder);
  }
  const core::Status status = poolops::WriteOrganizerFile(catalogue);
  if (!status.ok()) core::ShowMessage(OrganizerFileMessage(status), core::kInfo, core::kMessageTitle);
  return status.ok();
}

// The text is the pool's name, " - ", the file title and, for a startup pool, the mark. The mark
// has to stay last, because it is recognised by the end of the text. The folder owns the new node.
QTreeWidgetItem* PoolOrg::AddPoolNode(QTreeWidgetItem* folder, const QString& key, const QString& name,
                                      bool startup) {
  auto* node = new QTreeWidgetItem(
      QStringList{name + QStringLiteral(" - ") + pool::PoolFileTitle(key) + (startup ? kStartupMark : QString())});
  node->setData(0, kKeyRole, key);
  node->setIcon(0, PoolImage_);
  folder->addChild(node);
  return node;
}

void PoolOrg::SetFolderExpanded(QTreeWidgetItem* folder, bool expanded) {
  // The state is kept apart from the view's, which an empty folder cannot hold.
  folder->setData(0, kExpandedRole, expanded);
  folder->setIcon(0, expanded ? ExpandedImage_ : CollapsedImage_);
  // The old value is put back instead of false: ReadOrganizerFile calls this with the guard
  // already up and needs it up for the folders that follow.
  const bool selecting = Selecting_;
  Selecting_ = true;
  folder->setExpanded(expanded);
  Selecting_ = selecting;
}

// New Folder is left out on purpose of this group: it stays available when the organizer is empty,
// and adding a folder is what makes the other three usable.
void PoolOrg::EnableFolderButtons(bool enabled) {
  for (QPushButton* b : {BUT_Edit_, BUT_Delete_, BUT_AddPool_}) b->setEnabled(enabled);
}

void PoolOrg::EnablePoolButtons(bool enabled) {
  BUT_Run_->setEnabled(enabled);
  BUT_Startup_->setEnabled(enabled);
}

// Selects a node and runs its click once. Without the guard, setCurrentItem would run the click
// through its signal too. The direct call is needed because no signal comes when the node is
// already the current one.
void PoolOrg::ClickNode(QTreeWidgetItem* node) {
  if (!node) return;
  Selecting_ = true;
  PoolTree_->setCurrentItem(node);
  Selecting_ = false;
  PoolTree_NodeClick(node);
}

// Answers selections made by the user. The node is null when the tree has lost its last item.
void PoolOrg::CurrentNodeChanged(QTreeWidgetItem* node) {
  if (!Selecting_ && node) PoolTree_NodeClick(node);
}

// Sets buttons and labels for the node, makes it current and then, for a pool, reads its file. It
// may run for a node that is already selected, which refreshes the display.
void PoolOrg::PoolTree_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (IsFolder(node)) {
    EnablePoolButtons(false);
    ClearPoolDetails();
    LAB_Location_->setText(node->text(0) + QStringLiteral(" Folder"));
    node->setIcon(0, node->data(0, kExpandedRole).toBool() ? ExpandedImage_ : CollapsedImage_);
  } else {
    EnablePoolButtons(true);
    BUT_Startup_->setText(IsStartupEntry(node) ? kResetStartup : kOpenAtStartup);
  }
  // The entry must be current before ShowPoolDetails, which reads the tree's current item.
  // Scrolling to it may expand a closed folder; with the guard up, PoolTree_Expand then records
  // the state but does not click the folder.
  Selecting_ = true;
  PoolTree_->setCurrentItem(node);
  PoolTree_->scrollToItem(node);
  Selecting_ = false;
  if (!IsFolder(node)) ShowPoolDetails();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// A folder opened to show a node the window selects keeps that state, but only the
// manager's own expanding or collapsing makes it the clicked node.
void PoolOrg::PoolTree_Expand(QTreeWidgetItem* node) {
  if (!IsFolder(node)) return;
  node->setData(0, kExpandedRole, true);
  node->setIcon(0, ExpandedImage_);
  if (!Selecting_) ClickNode(node);
}

void PoolOrg::PoolTree_Collapse(QTreeWidgetItem* node) {
  if (!IsFolder(node)) return;
  node->setData(0, kExpandedRole, false);
  node->setIcon(0, CollapsedImage_);
  // Collapsing by hand selects the folder, so an entry that is now hidden does not remain the one
  // the buttons act on.
  if (!Selecting_) ClickNode(node);
}

// A double click on a folder is left to the tree, which expands or collapses it.
void PoolOrg::PoolTree_DblClick(QTreeWidgetItem* node) {
  if (node && !IsFolder(node)) BUT_Run_Click();
}

// Reads the current entry's file and shows what it says about itself. The path is passed to the
// format check through shared state, and the check answers through StepFailed, so these steps have
// to keep their order.
void PoolOrg::ShowPoolDetails() {
  const QTreeWidgetItem* node = PoolTree_->currentItem();
  if (!node || IsFolder(node)) return;
  const QString path = poolops::OrganizerFullPath(NodeKey(node));
  OrganizerPoolPath() = path;
  poolops::pairingsSources().OtherPoolPath = path;
  poolops::CheckPoolFileFormat();
  poolops::PoolDetails details;
  if (!Failed()) {
    const core::Status status =
        poolops::ReadPoolDetails(*poolops::OtherPoolFile(), QFileInfo(path).lastModified(), details);
    // Closed straight after reading, before a message can hold things up, and also when the
    // reading failed.
    poolops::CloseOtherPoolFile();
    if (!status.ok()) {
      core::ShowMessage(QStringLiteral("Error trying to obtain file details on ") + path + QStringLiteral(".\n\n") +
                            core::ErrorTail(status),
                        core::kInfo, core::kMessageTitle);
    }
  }
  // The labels are written after a failure too, so the details of the pool selected before do not
  // stay beside the new path.
  LAB_Contact_->setText(details.Contact);
  LAB_Players_->setText(details.Players);
  LAB_Year_->setText(details.Year);
  LAB_Date_->setText(details.Date);
  LAB_Size_->setText(details.Size);
  LAB_Location_->setText(path);
  LAB_Location_->setToolTip(path);
}

void PoolOrg::ClearPoolDetails() {
  for (QLabel* label : {LAB_Location_, LAB_Contact_, LAB_Year_, LAB_Date_, LAB_Size_, LAB_Players_}) label->clear();
  LAB_Location_->setToolTip(QString());
}

// Renaming and adding work on a folder, so a selected pool first hands the selection to the folder
// it lies in.
void PoolOrg::SelectFolderOfSelection() {
  QTreeWidgetItem* node = PoolTree_->currentItem();
  if (node && !IsFolder(node)) {
    ClickNode(node->parent());
    PoolTree_->setFocus();
  }
  ClearPoolDetails();
}

// The dialog is told to add by "A" and answers "Y" in the same string; with another answer the
// tree and the changed mark stay as they were.
void PoolOrg::BUT_AddFolder_Click() {
  OrganizerAction() = QStringLiteral("A");
  core_forms::FolderTarget target;
  target.PoolTree = PoolTree_;
  target.FolderImage = CollapsedImage_;
  target.EnableFolderButtons = [this] { EnableFolderButtons(true); };
  {
    // The dialog adds the node; it is taken over below.
    core_forms::Folder dialog(target, this);
    // The new node may become the current one while the dialog is still open. The guard keeps that
    // from running the click before the folder has been taken over.
    Selecting_ = true;
    dialog.exec();
    Selecting_ = false;
  }
  if (OrganizerAction() == QLatin1String("Y")) {
    ++OrganizerEntryCount_;
    // The new folder is expected as the last top-level item, so the dialog has to append it there.
    QTreeWidgetItem* folder = PoolTree_->topLevelItem(PoolTree_->topLevelItemCount() - 1);
    folder->setData(0, kExpandedRole, false);
    ClearPoolDetails();
    ClickNode(folder);
    OrganizerChanged_ = QStringLiteral("Y");
  }
  PoolTree_->setFocus();
}

void PoolOrg::BUT_Edit_Click() {
  SelectFolderOfSelection();
  OrganizerAction() = QStringLiteral("E");
  core_forms::FolderTarget target;
  target.PoolTree = PoolTree_;
  target.FolderImage = CollapsedImage_;
  target.EnableFolderButtons = [this] { EnableFolderButtons(true); };
  {
    core_forms::Folder dialog(target, this);
    dialog.exec();
  }
  // The location line shows the folder's name and was cleared above; clicking the folder again
  // writes it with the name it has now.
  ClickNode(PoolTree_->currentItem());
  PoolTree_->setFocus();
  OrganizerChanged_ = QStringLiteral("Y");
}

// Asks for a pool file and puts it into the selected folder. The file is checked, looked up in the
// tree and tested for a storable path before a node is made, so a refusal leaves the tree
// unchanged.
void PoolOrg::BUT_AddPool_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  SelectFolderOfSelection();
  core::FileDialogRequest request;
  request.Title = QStringLiteral("Add Pool to Folder");
  request.Filter = PoolFileFilter();
  request.FilterIndex = 1;
  request.FileName = QStringLiteral("*.") + pool::kPoolExtension;
  core::SetMousePointer(core::POINTER_DEFAULT);
  const std::optional<QString> chosen = poolops::ShowFileDialog(request, 1, 1);
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // Restores focus and pointer; the exits below go through it, so the hourglass does not stay on
  // after an early return.
  const auto done = [this] {
    PoolTree_->setFocus();
    core::SetMousePointer(core::POINTER_DEFAULT);
  };
  if (!chosen) return done();

  const QString path = *chosen;
  OrganizerPoolPath() = path;
  const QString name = poolops::OrganizerPoolName(path);
  // OrganizerPoolName leaves a failure in the shared flag; the file is then not added.
  if (Failed()) return done();

  QTreeWidgetItem* folder = PoolTree_->currentItem();
  // Falls back to the first folder, which is null in an empty tree. The test further down catches
  // that before a node is added.
  if (!IsFolder(folder)) folder = PoolTree_->topLevelItem(0);
  bool taken = false;
  // The search covers the other folders as well as the target one, and stops at the first match.
  for (int i = 0; i < PoolTree_->topLevelItemCount() && !taken; ++i) {
    const QTreeWidgetItem* f = PoolTree_->topLevelItem(i);
    for (int k = 0; k < f->childCount() && !taken; ++k) taken = NodeKey(f->child(k)) == path;
  }
  if (taken) {
    core::ShowMessage(QStringLiteral("The file ") + path + QStringLiteral(" is already in a folder."), core::kInfo,
                      core::kMessageTitle);
    return done();
  }
  if (!folder || !PathFitsOrganizerFile(path)) {
    // A status is built here just so that ErrorTail words these two reasons like other errors.
    const core::Status why =
        folder ? core::Status::Error(5, QStringLiteral("The path holds characters the organizer file cannot store"))
               : core::Status::Error(91, QStringLiteral("There is no folder to add the pool to"));
    core::ShowMessage(QStringLiteral("An error has been encountered trying to load the file into your folder.\n\n") +
                          core::ErrorTail(why),
                      core::kInfo, core::kMessageTitle);
    return done();
  }
  QTreeWidgetItem* entry = AddPoolNode(folder, path, name, false);
  // Opens the folder and records it as expanded, so the new entry is visible when it is clicked.
  SetFolderExpanded(folder, true);
  ++OrganizerEntryCount_;
  ClickNode(entry);
  OrganizerChanged_ = QStringLiteral("Y");
  done();
}

void PoolOrg::BUT_Delete_Click() {
  QTreeWidgetItem* node = PoolTree_->currentItem();
  if (!node) return;
  // Yes is the starting answer because the question is optional: with a confirmation setting other
  // than "Y", the deletion goes ahead unasked.
  int answer = core::IDYES;
  if (IsFolder(node)) {
    if (core::AppSettings().Value(QStringLiteral("Delete Organizer Folder Confirmation")) == QLatin1String("Y")) {
      answer = core::AskQuestion(QStringLiteral("Delete folder [") + node->text(0) +
                                     QStringLiteral("] and all of it's corresponding pool files?"),
                                 kYesNoQuestion, QStringLiteral("Delete Folder"), 0);
    }
  } else if (core::AppSettings().Value(QStringLiteral("Delete Organizer Entry Confirmation")) == QLatin1String("Y")) {
    answer = core::AskQuestion(QStringLiteral("Delete entry for ") + node->text(0) + QStringLiteral("?"),
                               kYesNoQuestion, QStringLiteral("Delete Entry"), 0);
  }
  if (answer != core::IDYES) {
    PoolTree_->setFocus();
    return;
  }
  // Only the catalogue's entries go; no pool file is touched.
  Selecting_ = true;
  // Deleting the item takes it out of the tree together with its children. The current item
  // changes on the way, and the guard keeps that signal from reading details in the middle of it.
  delete node;
  Selecting_ = false;
  if (PoolTree_->topLevelItemCount() > 0) {
    // The first folder becomes the selection, so the enabled buttons still have a node to act on.
    ClickNode(PoolTree_->topLevelItem(0));
  } else {
    EnableFolderButtons(false);
    EnablePoolButtons(false);
    ClearPoolDetails();
  }
  PoolTree_->setFocus();
  OrganizerChanged_ = QStringLiteral("Y");
}

// Works as a switch that leaves at most one entry marked. If A is marked and B is selected, A
// loses the mark and B gets it. Pressed again on B, the loop removes B's mark and unmarkedSelected
// keeps it from being put back.
void PoolOrg::BUT_Startup_Click() {
  QTreeWidgetItem* selected = PoolTree_->currentItem();
  if (!selected) return;
  if (IsFolder(selected)) {
    core::ShowMessage(QStringLiteral("Please click on a Pool File that you want to open at startup."), core::kInfo,
                      core::kMessageTitle);
    return;
  }
  OrganizerChanged_ = QStringLiteral("Y");
  bool unmarkedSelected = false;
  for (int i = 0; i < PoolTree_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* folder = PoolTree_->topLevelItem(i);
    for (int k = 0; k < folder->childCount(); ++k) {
      QTreeWidgetItem* entry = folder->child(k);
      if (!IsStartupEntry(entry)) continue;
      // Cuts off the ten characters of " (startup)", blank included.
      entry->setText(0, entry->text(0).chopped(kStartupMark.size()));
      unmarkedSelected = unmarkedSelected || entry == selected;
    }
  }
  if (unmarkedSelected) {
    BUT_Startup_->setText(kOpenAtStartup);
  } else {
    selected->setText(0, selected->text(0) + kStartupMark);
    BUT_Startup_->setText(kResetStartup);
  }
  PoolTree_->setFocus();
}

// Records the choice and closes; the pool itself is opened by Selected_Pool_Organizer. The
// question about saving comes up when something has changed, and an answer other than Yes leaves
// the organizer file as it was.
void PoolOrg::BUT_Run_Click() {
  const QTreeWidgetItem* selected = PoolTree_->currentItem();
  if (!selected) return;
  if (IsFolder(selected)) {
    core::ShowMessage(QStringLiteral("Please click on a Pool File that you want to run."), core::kInfo, core::kMessageTitle);
    return;
  }
  if (OrganizerChanged_ == QLatin1String("Y") &&
      core::AskQuestion(QStringLiteral("Save changes?"), kYesNoQuestion, QStringLiteral("Pool Organizer"), 0) ==
          core::IDYES) {
    WriteOrganizerFile();
  }
  OrganizerAction() = QStringLiteral("R");
  // The key is turned into a full path while the tree still exists, as the node goes away with the
  // window.
  OrganizerPoolPath() = poolops::OrganizerFullPath(NodeKey(selected));
  accept();
}

void PoolOrg::BUT_Ok_Click() {
  // A catalogue that was not written stays on screen, so nothing is lost unseen.
  if (WriteOrganizerFile()) accept();
}

void PoolOrg::BUT_Close_Click() { reject(); }

void PoolOrg::BUT_Help_Click() {
  // The topic travels through shared state, so it has to be set before the help is shown.
  core::HelpContextId() = kHelpTopic;
  core::ShowHelp(QStringLiteral("Sensative"));
}

}  // namespace ui_main
