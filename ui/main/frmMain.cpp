/*
 * Builds the program's main window, connects its commands and keeps its layout. The constructor
 * makes the client area, fills menus and tool bar from tables, registers the window with the
 * services and the glue, then attaches the commands; a command shows once it is both wanted and
 * connected. Form_Load runs after construction: it restores the geometry, opens the start-up pool,
 * fills the tree and ends in the scheduled jobs or the normal start. Positions are held in twips
 * and become pixels when applied. closeEvent writes them to the settings, and the destructor
 * withdraws registrations made with the services and the glue.
 */
#include "ui/main/frmMain.h"
#include "ui/main/fontcheck.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>

#include "collect/forms/frmDatabase.h"
#include "bracket/defaults.h"
#include "core/bracketlook.h"
#include "core/feedback.h"
#include "core/forms/About.h"
#include "core/forms/Prefs.h"
#include "core/forms/Splash.h"
#include "core/forms/Welcome.h"
#include "core/forms/formhelpers.h"
#include "core/forms/frmAppFolders.h"
#include "core/forms/pointers.h"
#include "core/forms/qtfeedback.h"
#include "core/help.h"
#include "core/paths.h"
#include "print/reportselection.h"
#include "schedrun/forms/schedulecommands.h"
#include "setup/forms/setupcommands.h"
#include "core/schedule.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "core/websites.h"
#include "poolops/lifecycle.h"
#include "ui/main/pickloads.h"
#include "ui/main/remotecommands.h"
#include "poolops/pairingsources.h"
#include "pool/state.h"
#include "ui/main/PoolOrg.h"
#include "ui/main/bracketpane.h"
#include "ui/main/clipboard.h"
#include "ui/main/dragentry.h"
#include "ui/main/filecommands.h"
#include "ui/main/gridstate.h"
#include "ui/reportsettings/forms/frmReportOptions.h"
#include "ui/reportsettings/forms/frmReportSetup.h"
#include "ui/reportsettings/forms/reportdialogs.h"
#include "platform/fonts.h"
#include "ui/main/mainhooks.h"
#include "ui/main/editorcommands.h"
#include "online/forms/frmAccountSettings.h"
#include "online/forms/frmFTP.h"
#include "online/maildriver.h"
#include "web/forms/Web.h"
#include "ui/main/pairingscommands.h"
#include "ui/main/menus.h"
#include "ui/main/playercommands.h"
#include "ui/main/playertree.h"
#include "ui/main/previewmode.h"
#include "print/paperpage.h"
#include "ui/main/sitecommands.h"
#include "ui/main/ties.h"
#include "ui/main/websitecommands.h"
#include "ui/main/wizardlauncher.h"

namespace ui_main {

// imgSplitter: the handle between tree and pane; it keeps the mouse while it is dragged.
class SplitterHandle : public QWidget {
 public:
  explicit SplitterHandle(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("imgSplitter"));
    setCursor(Qt::SplitHCursor);
  }
  std::function<void()> MouseDown;
  // The distance is measured from the handle's own left edge, so it is negative to the left of it.
  // The handle stays in place during a drag, which lets imgSplitter_MouseMove add this to the
  // handle's position.
  std::function<void(int xTwips)> MouseMove;
  std::function<void()> MouseUp;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // A callback that was never set is an empty function, and calling one would throw, so each is
    // tested first.
    if (event->button() == Qt::LeftButton && MouseDown) MouseDown();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (MouseMove) MouseMove(qRound(event->position().x() * frmMain::kTwipsPerPixel));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && MouseUp) MouseUp();
  }
};

namespace {

// Returned by reference so that the constructor and the destructor can set it. The window
// constructed last is the active one.
frmMain*& Active() {
  static frmMain* window = nullptr;
  return window;
}

constexpr int kToolBarTwips = 360;
constexpr int kStatusBarTwips = 300;
constexpr int kMinimumWidthTwips = 3000;
// The least width wanted for the tree and also for the part right of the splitter. When a window
// is too narrow for both, the right part wins; see SizeControls.
constexpr int kSplitterMinimum = 1750;
// How near the drag bar may come to either edge of the window while it is moved. It is smaller
// than kSplitterMinimum, so the bar can be dropped where the splitter itself will not stay.
constexpr int kDragMargin = 500;
constexpr int kSplitterTwips = 60;
constexpr int kRemoteOverviewHelpTopic = 185;

// The client area reports every change of its size to the window.
class ClientArea : public QWidget {
 public:
  explicit ClientArea(QWidget* parent) : QWidget(parent) {}
  std::function<void()> Resized;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    // The base class handles the event first, so the callback sees a widget that has finished its
    // own part of the resize.
    QWidget::resizeEvent(event);
    if (Resized) Resized();
  }
};

core::Settings& S() { return core::AppSettings(); }
QString Setting(const char* name) { return S().Value(QString::fromLatin1(name)); }

// A setting of 5 characters holds -9999..32767; a position beyond keeps the nearest value
// instead of losing its last digit.
QString FiveCharacters(int twips) { return QString::number(std::clamp(twips, -9999, 32767)); }

// Rounds to the nearest pixel, so a value converted to pixels and back can differ slightly; the
// twips rectangles are the ones to calculate with.
int Px(int twips) { return qRound(static_cast<double>(twips) / frmMain::kTwipsPerPixel); }

QStyle::StandardPixmap ToolPicture(const QString& key) {
  static const QHash<QString, QStyle::StandardPixmap> kPictures = {
      {QStringLiteral("New"), QStyle::SP_FileIcon},
      {QStringLiteral("Open"), QStyle::SP_DialogOpenButton},
      {QStringLiteral("Save"), QStyle::SP_DialogSaveButton},
      {QStringLiteral("Preferences"), QStyle::SP_FileDialogDetailedView},
      {QStringLiteral("Setup"), QStyle::SP_FileDialogInfoView},
      {QStringLiteral("EntryStyle"), QStyle::SP_FileDialogListView},
      {QStringLiteral("Options"), QStyle::SP_FileDialogContentsView},
      {QStringLiteral("Pairings"), QStyle::SP_FileDialogNewFolder},
      {QStringLiteral("Results"), QStyle::SP_DialogApplyButton},
      {QStringLiteral("NewPlayer"), QStyle::SP_FileDialogNewFolder},
      {QStringLiteral("DeletePlayer"), QStyle::SP_TrashIcon},
      {QStringLiteral("UpdatePlayer"), QStyle::SP_FileDialogDetailedView},
      {QStringLiteral("CurrentStandings"), QStyle::SP_ArrowUp},
      {QStringLiteral("ProjectedStandings"), QStyle::SP_ArrowForward},
      {QStringLiteral("ChampionsSummary"), QStyle::SP_DialogYesButton},
      {QStringLiteral("ReportOptions"), QStyle::SP_FileDialogDetailedView},
      {QStringLiteral("ReportPackage"), QStyle::SP_DirIcon},
      {QStringLiteral("PoolOrganizer"), QStyle::SP_DirHomeIcon},
      {QStringLiteral("ScheduleOrganizer"), QStyle::SP_BrowserReload},
      {QStringLiteral("Import"), QStyle::SP_ArrowDown},
      {QStringLiteral("LoadPairingsResults"), QStyle::SP_ArrowDown},
      {QStringLiteral("SetupWizard"), QStyle::SP_CommandLink},
      {QStringLiteral("PickVerification"), QStyle::SP_DialogApplyButton},
      {QStringLiteral("FTPManager"), QStyle::SP_DriveNetIcon},
      {QStringLiteral("BuildWebSite"), QStyle::SP_DriveNetIcon},
      {QStringLiteral("Schedule"), QStyle::SP_BrowserReload},
      {QStringLiteral("Email"), QStyle::SP_MessageBoxInformation},
      {QStringLiteral("Network"), QStyle::SP_DriveNetIcon},
      {QStringLiteral("PickDisk"), QStyle::SP_DriveFDIcon},
      {QStringLiteral("DeployWeb"), QStyle::SP_DriveNetIcon},
      {QStringLiteral("VideoTutorials"), QStyle::SP_MediaPlay},
      {QStringLiteral("Help"), QStyle::SP_DialogHelpButton},
  };
  // A key missing from the table gets SP_CustomBase, which stands for no standard picture of its
  // own. A new tool button therefore needs an entry here as well as in the tool bar table.
  return kPictures.value(key, QStyle::SP_CustomBase);
}

// Controls hidden until the program shows them: the recent files, the custom web sites,
// the mail filters, and the items that depend on the open pool.
bool StartsHidden(const QString& name) {
  static const QStringList kHidden = {
      QStringLiteral("mnuSelect_Dash"),          QStringLiteral("MNU_Web_Custom_Dash"),
      QStringLiteral("MNU_Tournament_Setup"),    QStringLiteral("Setup"),
      QStringLiteral("MNU_Help_Template"),       QStringLiteral("MNU_Load_Your_Web_Site"),
      QStringLiteral("MNU_Tournament_ContestServer"), QStringLiteral("MNU_Print_Tournament_History"),
      QStringLiteral("MNU_Tools_Dash2"),         QStringLiteral("MNU_Tools_History"),
  };
  // The indexed items are matched by the start of their names, so a further index is hidden
  // without a new entry. Of the mail filters, index 0 is the one that starts shown.
  return kHidden.contains(name) || name.startsWith(QLatin1String("mnuSelect(")) ||
         name.startsWith(QLatin1String("MNU_Web_Custom(")) ||
         (name.startsWith(QLatin1String("MNU_Mail_Filter(")) && name != QLatin1String("MNU_Mail_Filter(0)"));
}

}  // namespace

// ---- construction --------------------------------------------------------------------------

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(core::kProgramTitle);
  // Set before the parts are built, so MainWindow() already answers while they are being made and
  // connected.
  Active() = this;
  BuildMenus();
  BuildClientArea();
  BuildPreviewPane();
  BuildToolBar();
  NewUser_ = new QTimer(this);
  NewUser_->setObjectName(QStringLiteral("NewUser"));
  // One millisecond, fired once: the wizard starts from the event loop after the code that started
  // the timer has returned, not inside that code.
  NewUser_->setInterval(1);
  NewUser_->setSingleShot(true);
  connect(NewUser_, &QTimer::timeout, this, &frmMain::NewUser_Timer);
  InstallWindowServices();
  ConnectCommands();
  // Must come before ConnectEntryCommands, which looks at the confidence hook filled here to
  // decide whether BUT_Confidence gets its click.
  ConnectEditorCommands(*this);
  ConnectEntryCommands();
  ConnectPoolViewCommands();
  ConnectPairingsCommands(*this);
  ConnectReportCommands();
  InstallPreviewMode();
}

frmMain::~frmMain() {
  // When another window has become the active one, the registrations belong to it, and clearing
  // them here would cut it off.
  if (Active() != this) return;
  Active() = nullptr;
  // The two views are withdrawn only while they still point to this window, since something else
  // may have been installed in the meantime.
  if (glue::mainWindowView() == this) glue::InstallMainWindowView(nullptr);
  if (setup::poolTypeView() == this) setup::InstallPoolTypeView(nullptr);
  if (auto* qt = dynamic_cast<core_forms::QtFeedbackUi*>(&core::feedbackUi())) qt->StatusPanelSink = nullptr;
  core::Services& sv = core::services();
  // These services hold lambdas with a pointer to this window or work on its contents. Emptied,
  // they can be tested for and skipped once the window is gone.
  sv.ShowToolBar = nullptr;
  sv.SetToolBarStyle = nullptr;
  sv.ShowStatusBar = nullptr;
  sv.RefontMainWindow = nullptr;
  sv.BracketDisplay = nullptr;
  sv.GridMode = nullptr;
  sv.RedrawCurrentPlayerPicks = nullptr;
  sv.StartNewUserTimer = nullptr;
  sv.ShowPostButton = nullptr;
  // The refresh service was wrapped and not simply set, so the one found at installation is put
  // back.
  sv.RefreshMainWindow = previousRefresh_;
  mainHooks().PreviewShown = nullptr;
  mainHooks().SetPreviewMode = nullptr;
  print::paperHooks().EnterPreviewMode = nullptr;
}

void frmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MenuBar"));
  const auto build = [this](const std::vector<MenuDef>& table, QMenuBar* into) {
    for (const MenuDef& d : table) {
      const QString name = QString::fromLatin1(d.Name);
      // Rows are taken in table order and the parent is looked up among the menus made so far, so
      // a menu's row must stand before the rows of its contents. An item or separator without a
      // known parent would be added through a null pointer.
      QMenu* parent = menus_.value(QString::fromLatin1(d.Parent));
      switch (d.Kind) {
        case MenuKind::Menu:
        case MenuKind::Submenu: {
          auto* menu = new QMenu(QString::fromLatin1(d.Caption), parent ? static_cast<QWidget*>(parent) : this);
          menu->setObjectName(name);
          menu->menuAction()->setObjectName(name);
          if (parent) {
            parent->addMenu(menu);
          } else if (into) {
            // The tree's table is built without a bar, so its top menu is attached to nothing; it
            // is kept in menus_ and picked up below as treeMenu_.
            into->addMenu(menu);
          }
          menus_.insert(name, menu);
          break;
        }
        case MenuKind::Item: {
          QAction* action = parent->addAction(QString::fromLatin1(d.Caption));
          action->setObjectName(name);
          if (d.Shortcut[0] != '\0') action->setShortcut(QKeySequence(QString::fromLatin1(d.Shortcut)));
          // The entry starts as not connected, and wanted unless StartsHidden names it. The
          // visibility update that follows therefore hides the item until SetCommand gives it
          // something to run.
          commands_.insert(name, {action, false, !StartsHidden(name), false});
          UpdateControlVisibility(name);
          break;
        }
        case MenuKind::Separator: {
          QAction* action = parent->addSeparator();
          action->setObjectName(name);
          // A separator has no command to wait for, so its last flag lets UpdateControlVisibility
          // go by the wanted flag alone.
          commands_.insert(name, {action, false, !StartsHidden(name), true});
          UpdateControlVisibility(name);
          break;
        }
      }
    }
  };
  build(MenuBarTable(), bar);
  build(TreeMenuTable(), nullptr);
  treeMenu_ = menus_.value(QStringLiteral("MNU_Treeview"));
  for (const char* name : {"MNU_View_Toolbar", "MNU_View_StatusBar", "MNU_Tournament_Lock_Players",
                           "MNU_Tournament_Lock_Default_Picks", "MNU_Tournament_Lock_Results"}) {
    // The five names must exist in the menu table: the index operator would otherwise add an entry
    // with a null action and the call would go through it. The View commands depend on the check
    // mark, because they read it to learn the new state.
    commands_[QString::fromLatin1(name)].action->setCheckable(true);
  }
  UpdateMenuTitles();
}

void frmMain::BuildClientArea() {
  auto* client = new ClientArea(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  // Resizes arrive already while the children below are missing. Form_Resize returns until loaded_
  // is set, which keeps those early calls away from null pointers.
  client->Resized = [this] { Form_Resize(); };
  client_ = client;
  setCentralWidget(client_);

  // The tool bar and the status bar are plain children of the client area, not docked in the main
  // window, so nothing places them except PlaceBars.
  toolBar_ = new QToolBar(client_);
  toolBar_->setObjectName(QStringLiteral("Toolbar"));
  toolBar_->setMovable(false);
  toolBar_->setFloatable(false);
  toolBar_->setIconSize(QSize(16, 16));

  statusBar_ = new QStatusBar(client_);
  statusBar_->setObjectName(QStringLiteral("StatusBar"));
  statusBar_->setSizeGripEnabled(false);
  for (int i = 1; i <= 2; ++i) {
    auto* label = new QLabel(statusBar_);
    label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    // Panel 1 may shrink to nothing and takes the spare width; panel 2 keeps at least 160 pixels.
    label->setMinimumWidth(i == 1 ? 0 : 160);
    statusBar_->addWidget(label, i == 1 ? 1 : 0);
    panels_.append(label);
  }

  tree_ = new PlayerTree(client_);
  // A node's picture number is its place in this list, counted from 1, so an icon may be exchanged
  // but the order has to stay.
  tree_->SetPictures({
      style()->standardIcon(QStyle::SP_DirHomeIcon),         // 1 Tournament
      style()->standardIcon(QStyle::SP_FileIcon),            // 2
      style()->standardIcon(QStyle::SP_FileIcon),            // 3
      style()->standardIcon(QStyle::SP_DirIcon),             // 4 Players
      style()->standardIcon(QStyle::SP_FileDialogInfoView),  // 5 a player
      style()->standardIcon(QStyle::SP_DialogApplyButton),   // 6 Results
      style()->standardIcon(QStyle::SP_FileDialogListView),  // 7 Default Picks
      style()->standardIcon(QStyle::SP_DriveNetIcon),        // 8 a web site
  });
  tree_->NodeClick = [this](QTreeWidgetItem* node) { tvPlayerView_NodeClick(tree_->IdOf(node)); };
  tree_->Click = [this] { tvPlayerView_Click(); };
  tree_->DblClick = [this] { tvPlayerView_DblClick(); };
  tree_->KeyPress = [this](QChar key) { tvPlayerView_KeyPress(key); };
  tree_->BeforeLabelEdit = [this](QTreeWidgetItem* node) { return tvPlayerView_BeforeLabelEdit(node); };
  tree_->AfterLabelEdit = [this](QTreeWidgetItem* node, const QString& text) {
    return tvPlayerView_AfterLabelEdit(node, text);
  };

  pane_ = new BracketPane(client_);
  core_forms::SelectAllTextOnFocus(pane_->TieBreaker());

  imgSplitter_ = new SplitterHandle(client_);
  imgSplitter_->MouseDown = [this] { imgSplitter_MouseDown(); };
  imgSplitter_->MouseMove = [this](int x) { imgSplitter_MouseMove(x); };
  imgSplitter_->MouseUp = [this] { imgSplitter_MouseUp(); };

  auto* bar = new QFrame(client_);
  bar->setObjectName(QStringLiteral("picSplitter"));
  bar->setAutoFillBackground(true);
  // The bar is painted with the palette's dark shade as its background, which needs the automatic
  // fill set above.
  QPalette palette = bar->palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Dark));
  bar->setPalette(palette);
  // Hidden except during a drag; DragBarShown reads this state.
  bar->hide();
  picSplitter_ = bar;

  // Until the stored position is read, the splitter stands at its minimum, so a layout made early
  // starts from a usable value.
  splitterTwips_ = QRect(kSplitterMinimum, 0, kSplitterTwips, 0);
}

void frmMain::BuildToolBar() {
  // Buttons of one picture share its icon: every icon the style makes decodes its images at
  // each size. Only the buttons share: an icon's images settle at the size it is first drawn
  // at, so the tree's pictures, drawn by another view, stay icons of their own.
  QHash<int, QIcon> icons;
  // Zero means no button yet, so no separator is put in front of the first group. Group numbers in
  // the table therefore start above zero.
  int group = 0;
  for (const ToolDef& d : ToolBarTable()) {
    if (group != 0 && d.Group != group) {
      QAction* separator = toolBar_->addSeparator();
      separator->setObjectName(QStringLiteral("Toolbar_Separator%1").arg(d.Group));
      // The separator carries the number of the group after it. With groups 1, 1, 2 it is made
      // before the third button and holds 2, which UpdateToolSeparators compares with the buttons'
      // groups.
      separator->setProperty("Group", d.Group);
      toolSeparators_.append(separator);
    }
    group = d.Group;
    const QString key = QString::fromLatin1(d.Key);
    const QStyle::StandardPixmap picture = ToolPicture(key);
    auto icon = icons.constFind(picture);
    if (icon == icons.constEnd()) icon = icons.insert(picture, style()->standardIcon(picture));
    QAction* button = toolBar_->addAction(*icon, QString::fromLatin1(d.ToolTip));
    button->setObjectName(key);
    button->setToolTip(QString::fromLatin1(d.ToolTip));
    button->setWhatsThis(QString::fromLatin1(d.Description));
    // The property does two jobs: it tells the separators which group a button is in, and it tells
    // SetControlVisible that a command sits on the tool bar.
    button->setProperty("Group", d.Group);
    commands_.insert(key, {button, false, !StartsHidden(key), false});
    UpdateControlVisibility(key);
  }
  UpdateToolSeparators();
}

void frmMain::InstallWindowServices() {
  // The status panels are a feature of the Qt feedback class; with another feedback implementation
  // installed the cast gives null and the panels are not connected.
  if (auto* qt = dynamic_cast<core_forms::QtFeedbackUi*>(&core::feedbackUi())) {
    qt->StatusPanelSink = [this](int panel, const QString& text) { SetStatusPanelText(panel, text); };
  }
  glue::InstallMainWindowView(this);
  setup::InstallPoolTypeView(this);
  bracket::SetFontInstalledCheck([](const QString& family) { return !platform::CompatibleFace(family).isEmpty(); });

  core::Services& sv = core::services();
  sv.ShowToolBar = [this](bool shown) { ShowToolBar(shown); };
  sv.SetToolBarStyle = [this](int style) { SetToolBarStyle(style); };
  sv.ShowStatusBar = [this](bool shown) { ShowStatusBar(shown); };
  sv.RefontMainWindow = [this] {
    core_forms::ApplyFormFontDefaults(this);
    core::ApplyBracketFonts();
  };
  // The cast names the base class explicitly because the service's result type is deduced from
  // this lambda, and the look object is handed out through that interface.
  sv.BracketDisplay = [this] { return static_cast<core::BracketLookTarget*>(&pane_->Look()); };
  sv.GridMode = [] { return state().GridMode; };
  sv.RedrawCurrentPlayerPicks = [] {
    glue::state().ForceGridRefresh = true;
    glue::SelectPlayerNode(state().GridPlayer);
  };
  sv.StartNewUserTimer = [this] { NewUser_->start(); };
  sv.ShowPostButton = [this](bool shown) { SetControlVisible(QStringLiteral("BUT_Post"), shown); };
  // The earlier function is kept twice: in the lambda, which passes on whatever is not "RECENT",
  // and in the member, from which the destructor restores it.
  previousRefresh_ = sv.RefreshMainWindow;
  sv.RefreshMainWindow = [this, previous = previousRefresh_](const QString& what) {
    if (what == QLatin1String("RECENT")) {
      RefreshRecentFiles();
    } else if (previous) {
      previous(what);
    }
  };
}

// ---- commands ------------------------------------------------------------------------------

bool frmMain::SetCommand(const QString& name, std::function<void()> run) {
  auto it = commands_.find(name);
  // Unknown names and separators are refused with false. A caller that ignores the result gets no
  // other sign that a name is misspelt.
  if (it == commands_.end() || it->separator) return false;
  QAction* action = it->action;
  // Earlier connections of the signal are dropped first, so setting a command again replaces it;
  // otherwise one click would run both the old and the new one.
  disconnect(action, &QAction::triggered, nullptr, nullptr);
  // With the window as context, the connection ends when the window does.
  connect(action, &QAction::triggered, this, [run = std::move(run)] {
    if (run) run();
  });
  // The flag is set even for an empty function, so the item appears and a click does nothing.
  it->connected = true;
  // The item itself, then the titles of the menus and then the tool bar's separators are brought
  // up to date, since the last two depend on which commands are connected and shown.
  UpdateControlVisibility(name);
  UpdateMenuTitles();
  UpdateToolSeparators();
  return true;
}

QAction* frmMain::Action(const QString& name) const {
  const auto it = commands_.constFind(name);
  // Null for an unknown name. Several callers use the result without a test, so the names they
  // pass must stay in the tables.
  return it == commands_.cend() ? nullptr : it->action;
}

void frmMain::UpdateControlVisibility(const QString& name) {
  const auto it = commands_.constFind(name);
  if (it == commands_.cend()) return;
  // Two independent conditions: the program wants the control, and a command is attached to it. A
  // wanted item that is not connected stays hidden, and connecting one that is not wanted does not
  // show it.
  it->action->setVisible(it->wanted && (it->separator || it->connected));
}

// A menu is offered when it holds at least one command.
void frmMain::UpdateMenuTitles() {
  std::function<bool(QMenu*)> holdsCommand = [&](QMenu* menu) {
    bool any = false;
    for (QAction* action : menu->actions()) {
      if (QMenu* sub = action->menu()) {
        // The submenu is asked before the result is joined, so each submenu gets its own
        // visibility even when an earlier entry has already answered yes.
        const bool subAny = holdsCommand(sub);
        action->setVisible(subAny);
        any = any || subAny;
      } else {
        // What counts is the connection, not whether the item is shown now. A menu whose connected
        // items are all hidden by the program is still offered.
        any = any || commands_.value(action->objectName()).connected;
      }
    }
    return any;
  };
  bool anyShown = false;
  for (QAction* top : menuBar()->actions()) {
    if (QMenu* menu = top->menu()) {
      // A menu named in hiddenMenus_ stays hidden whatever it holds, which keeps the preview's
      // choice intact when a command is connected meanwhile.
      top->setVisible(!hiddenMenus_.contains(menu->objectName()) && holdsCommand(menu));
      anyShown = anyShown || top->isVisible();
    }
  }
  // With every menu hidden for the preview the empty bar gives its room to the pages.
  if (!hiddenMenus_.isEmpty()) {
    menuBar()->setVisible(anyShown);
  } else if (menuBar()->isHidden()) {
    menuBar()->show();
  }
}

// A separator stands between two groups that both show a button.
void frmMain::UpdateToolSeparators() {
  for (QAction* separator : toolSeparators_) {
    const int group = separator->property("Group").toInt();
    bool before = false;
    bool after = false;
    for (QAction* action : toolBar_->actions()) {
      // Hidden buttons do not count, so the buttons' visibility has to be settled before this
      // runs.
      if (action->isSeparator() || !action->isVisible()) continue;
      const int g = action->property("Group").toInt();
      // Any earlier group will do, not just the one directly before. With groups 1, 2 and 3 and
      // all of group 2 hidden, separator 2 finds nothing after it and goes, while separator 3
      // still finds group 1 before it and stays.
      before = before || g < group;
      after = after || g == group;
    }
    separator->setVisible(before && after);
  }
}

void frmMain::ConnectCommands() {
  const auto withHourglass = [](std::function<void()> step) {
    return [step = std::move(step)] {
      // The step runs between the two pointer changes, so a dialog it opens and waits for is
      // covered by the same pair.
      core::SetMousePointer(core::POINTER_HOURGLASS);
      step();
      core::SetMousePointer(core::POINTER_DEFAULT);
    };
  };

  // The pool file.
  for (const char* name : {"MNU_Game_New", "New"}) SetCommand(QString::fromLatin1(name), &NewPoolCommand);
  for (const char* name : {"MNU_Game_Open", "Open"}) SetCommand(QString::fromLatin1(name), &OpenPoolCommand);
  for (const char* name : {"MNU_Game_Save", "Save"}) SetCommand(QString::fromLatin1(name), &SavePoolCommand);
  SetCommand(QStringLiteral("MNU_Game_Close"), &ClosePoolCommand);
  SetCommand(QStringLiteral("MNU_Game_SaveAs"), &SaveAsCommand);
  SetCommand(QStringLiteral("MNU_File_Backup"), &BackupCommand);
  SetCommand(QStringLiteral("MNU_File_Database"), [this] { collect_forms::ShowDatabaseConnector(this); });
  SetCommand(QStringLiteral("MNU_File_Upgrade_Wizard"),
             withHourglass([] { poolops::StartUpgradeWizard(QString()); }));
  SetCommand(QStringLiteral("MNU_Game_AppFolders"), withHourglass([this] {
               core_forms::frmAppFolders folders(this);
               folders.exec();
             }));
  for (int i = 0; i < 4; ++i) {
    const QString name = QStringLiteral("mnuSelect(%1)").arg(i);
    QAction* item = Action(name);
    // The caption is read at the click, not now: RefreshRecentFiles writes the paths into these
    // items later and changes them as pools are opened.
    SetCommand(name, [item] { OpenRecentFile(item->text()); });
  }
  // Goes through closeEvent, so leaving by the menu asks about changes and stores the layout just
  // as closing the window does.
  SetCommand(QStringLiteral("MNU_Exit"), [this] { close(); });
  ConnectPickLoadCommands(*this);
  ConnectRemoteCommands(*this);

  // The window.
  SetCommand(QStringLiteral("MNU_View_Toolbar"), [this] { MNU_View_Toolbar_Click(); });
  SetCommand(QStringLiteral("MNU_View_StatusBar"), [this] { MNU_View_StatusBar_Click(); });
  for (const char* name : {"MNU_View_Preferences", "Preferences"}) {
    SetCommand(QString::fromLatin1(name), [this] {
      core_forms::ShowPreferences(this);
      // The layout is made again when the dialog returns, because SizeControls takes the
      // visibility of the two bars from the settings.
      SizeControls(static_cast<double>(splitterTwips_.left()));
    });
  }
  for (const char* name : {"MNU_Game_Results", "Results"}) SetCommand(QString::fromLatin1(name), &glue::ShowGameResults);
  SetCommand(QStringLiteral("MNU_Report_Setup"), [this] { reportsettings_forms::ShowReportSetup(this); });
  SetCommand(QStringLiteral("MNU_Report_Filenames"), [this] { reportsettings_forms::ShowReportFileNames(this); });
  SetCommand(QStringLiteral("MNU_Game_Page_Orientation"), [this] { reportsettings_forms::ShowPageOrientationDialog(this); });
  for (const char* name : {"MNU_Report_Options", "ReportOptions"}) {
    SetCommand(QString::fromLatin1(name), [this] { reportsettings_forms::ShowReportOptions(this); });
  }
  for (const char* name : {"MNU_ReportPackage", "ReportPackage"}) {
    SetCommand(QString::fromLatin1(name), [] { print::RunReportPackage(); });
  }
  for (const char* name : {"MNU_Tools_WebSite", "BuildWebSite"}) SetCommand(QString::fromLatin1(name), &BuildWebSite);
  for (const char* name : {"MNU_DeployWeb", "DeployWeb"}) {
    SetCommand(QString::fromLatin1(name), [this] { web_forms::ShowDeployViaWeb(this); });
  }
  SetCommand(QStringLiteral("MNU_Export_Email"), &ExportEmailAddresses);

  for (const char* name : {"MNU_Tools_Pool_Organizer", "PoolOrganizer"}) {
    SetCommand(QString::fromLatin1(name), &Selected_Pool_Organizer);
  }

  // The schedule.
  for (const char* name : {"MNU_Tools_Scheduler", "ScheduleOrganizer"}) {
    SetCommand(QString::fromLatin1(name), &schedforms::ShowScheduleOrganizer);
  }
  for (const char* name : {"MNU_Tools_Schedule", "Schedule"}) SetCommand(QString::fromLatin1(name), &schedforms::ShowScheduleDialog);
  mainHooks().ShowScheduleErrors = &schedforms::ShowScheduleErrorNotice;

  // The web and the help.
  const auto siteLink = [](const char* keyword) {
    // The lambda keeps the pointer and not the text, so the keyword must be a string literal or
    // something else that lives as long as the command.
    return [keyword] { core::OpenSiteLink(QString::fromLatin1(keyword)); };
  };
  SetCommand(QStringLiteral("MNU_Help_Web"), siteLink("HOME"));
  for (const char* name : {"MNU_Tools_FTP_Manager", "FTPManager"}) {
    SetCommand(QString::fromLatin1(name), [this] { online_forms::ShowFtpManager(this); });
  }
  SetCommand(QStringLiteral("MNU_Web_AccountInfo"),
             withHourglass([this] { online_forms::ShowAccountSettings(this); }));
  SetCommand(QStringLiteral("MNU_Tournament_ContestServer"), [this] { online_forms::ShowContestServer(this); });
  // The online checks asked for from the menu always answer, even when there is nothing new.
  const auto check = [](std::function<void(bool)> MainHooks::*hook) {
    // A pointer to the member is kept, not the hook itself, so a hook filled after the window was
    // built is still found at the click. The false passed on marks a check from the menu; the
    // start-up checks pass true.
    return [hook] {
      if (mainHooks().*hook) (mainHooks().*hook)(false);
    };
  };
  SetCommand(QStringLiteral("MNU_Help_Updates"), check(&MainHooks::CheckForUpdates));
  SetCommand(QStringLiteral("MNU_Help_Template"), check(&MainHooks::CheckTemplateConfig));
  SetCommand(QStringLiteral("MNU_Help_Announcements"), check(&MainHooks::CheckAnnouncements));
  SetCommand(QStringLiteral("MNU_Tournament_Teamplates"), siteLink("TEMPLATES"));
  for (const char* name : {"MNU_Tech_Support", "MNU_Help_Support"}) SetCommand(QString::fromLatin1(name), siteLink("SUPPORT"));
  for (const char* name : {"MNU_Video_Tutorials", "VideoTutorials"}) {
    SetCommand(QString::fromLatin1(name), siteLink("TUTORIALS"));
  }
  const struct {
    const char* menu;
    const char* popup;
    void (*run)();
  } kSiteCommands[] = {
      {"MNU_Web_Site_New", "TreeMenu_Site_New", &NewWebSite},
      {"MNU_Web_Site_Update", "TreeMenu_Site_Update", &UpdateWebSite},
      {"MNU_Web_Site_Delete", "TreeMenu_Site_Delete", &DeleteWebSite},
      {"MNU_Web_Site_GoTo", "TreeMenu_Site_GoTo", &GoToWebSite},
  };
  // The same function goes to the main menu's item and to its twin in the tree's pop-up, so the
  // two cannot drift apart.
  for (const auto& c : kSiteCommands) {
    SetCommand(QString::fromLatin1(c.menu), c.run);
    SetCommand(QString::fromLatin1(c.popup), c.run);
  }
  // Item, menu name and URL share one index that starts at 1. The URL is fetched at the click, so
  // a changed site needs no new connection.
  for (int k = 1; k <= core::kMaxCustomWebSites; ++k) {
    SetCommand(QStringLiteral("MNU_Web_Custom(%1)").arg(k), [k] {
      core::OpenInBrowser(core::TrimRight(core::customWebSites().CustomWebSiteURL[k]));
    });
  }
  // Pool set-up: the tournament type, the entry style, the options and the pool texts.
  for (const char* name : {"MNU_Tournament_Setup", "Setup"}) {
    SetCommand(QString::fromLatin1(name), [this] { setup_forms::ShowTournamentSetup(this); });
  }
  for (const char* name : {"MNU_Tools_Setup_Wizard", "SetupWizard"}) {
    SetCommand(QString::fromLatin1(name), [this] { SetupWizardCommand(this); });
  }
  SetCommand(QStringLiteral("MNU_Tools_2nd_Chance_Pool"), [this] { SecondChancePoolCommand(this); });
  SetCommand(QStringLiteral("MNU_Tools_Repick_Pool"), [this] { RepickPoolCommand(this); });
  // A launcher set before the window came up (a stand-in) is kept.
  if (!mainHooks().LaunchPoolWizard) mainHooks().LaunchPoolWizard = [this] { LaunchPoolWizard(this); };
  for (const char* name : {"MNU_Tournament_Entry", "EntryStyle"}) {
    SetCommand(QString::fromLatin1(name), [this] { setup_forms::ShowEntryStyle(this); });
  }
  for (const char* name : {"MNU_Tournament_Options", "Options"}) {
    SetCommand(QString::fromLatin1(name), [this] { setup_forms::ShowPoolOptions(QStringLiteral("A"), this); });
  }
  playerHooks().ShowPoolOptions = [this](const QString& startTab) { setup_forms::ShowPoolOptions(startTab, this); };
  SetCommand(QStringLiteral("MNU_Tournament_Rules"), [this] { setup_forms::ShowRulesEditor(this); });
  SetCommand(QStringLiteral("MNU_Tournament_Prizes"), [this] { setup_forms::ShowPrizesEditor(this); });
  SetCommand(QStringLiteral("MNU_Tournament_News"), [this] { setup_forms::ShowNewsEditor(this); });
  for (const char* name : {"MNU_Contents", "Help"}) SetCommand(QString::fromLatin1(name), &core::ShowHelpIndex);
  SetCommand(QStringLiteral("MNU_RemoteOverview"), [] {
    // The topic has to be set before the call, as ShowHelp is given only a command word.
    core::HelpContextId() = kRemoteOverviewHelpTopic;
    core::ShowHelp(QStringLiteral("Sensative"));
  });
  SetCommand(QStringLiteral("MNU_Product_Info"), [this] {
    core_forms::About about(this);
    about.exec();
  });
}

// ---- Player, tie-game and lock commands -----------------------------------------------------
// The commands of the player dialog, the tie pop-up and the locks are connected here, with
// SetCommand on their menu items, tree-menu items and tool-bar buttons.
void frmMain::ConnectEntryCommands() {
  // The bracket's mouse: presses, drags, the game summary and the tie pop-up.
  new MouseEntry(pane_);

  const auto connectAll = [this](std::initializer_list<const char*> names, void (*command)()) {
    for (const char* name : names) SetCommand(QString::fromLatin1(name), command);
  };
  connectAll({"MNU_Players_New", "TreeMenu_Players_New", "NewPlayer"}, &NewPlayer);
  connectAll({"MNU_Players_Update", "TreeMenu_Players_Update", "UpdatePlayer"}, &UpdatePlayer);
  connectAll({"MNU_Players_Delete", "TreeMenu_Players_Delete", "DeletePlayer"}, &DeleteSelectedPlayer);
  connectAll({"MNU_Players_DeleteAll", "TreeMenu_Players_DeleteAll"}, &DeleteAllPlayers);
  // Mail, printing and the confidence points end in windows of their own; without them
  // the commands would do nothing.
  const PlayerHooks& h = playerHooks();
  // The hooks are tested once, while the window is built. One filled later does not connect these
  // items, which then stay hidden.
  if (h.SendPlayerMail) connectAll({"MNU_Players_EMail", "TreeMenu_Players_EMail"}, &EmailSelectedPlayer);
  // The mailings of the File and Remote menus.
  SetCommand(QStringLiteral("MN_File_Send"), [] {
    core::SetMousePointer(core::POINTER_HOURGLASS);
    online::SendPlayerMail(QStringLiteral("NORMAL"), QString());
    core::SetStatusReady();
  });
  SetCommand(QStringLiteral("MNU_Mail_General"), &online::MailGeneral);
  SetCommand(QStringLiteral("MNU_Mail_Reminder"), &online::MailReminder);
  SetCommand(QStringLiteral("MNU_Mail_Confirmation"), &online::MailConfirmation);
  if (h.RunReport) connectAll({"MNU_Players_Print", "TreeMenu_Players_Print"}, &PrintPlayers);
  // Remembers whether the window behind the button existed at connection time, apart from whether
  // the button itself is found below.
  confidenceConnected_ = static_cast<bool>(h.ShowConfidenceWindow);
  if (auto* confidence = pane_->findChild<QAbstractButton*>(QStringLiteral("BUT_Confidence")); confidence && confidenceConnected_) {
    connect(confidence, &QAbstractButton::clicked, this, [] { EditConfidencePoints(); });
  }

  for (const char* name : {"MNU_Tournament_Lock_Players", "MNU_Tournament_Lock_Default_Picks", "MNU_Tournament_Lock_Results"}) {
    QAction* item = Action(QString::fromLatin1(name));
    SetCommand(QString::fromLatin1(name), [item] { LockItemClick(item); });
  }

  // The bracket clipboard of the tree's pop-up.
  SetCommand(QStringLiteral("TreeMenu_Clear"), &ClearBracket);
  SetCommand(QStringLiteral("TreeMenu_Copy"), &CopyBracket);
  SetCommand(QStringLiteral("TreeMenu_Paste"), &PasteBracket);
  mainHooks().ClipboardSourceLabel = &ClipboardSourceLabel;
}

// ---- start-up ------------------------------------------------------------------------------

void frmMain::Form_Load() {
  core::State& c = core::state();
  pool::State& p = pool::state();
  // The font settings are checked and filled before the fonts are applied to the form.
  CheckAppFont();
  ChooseDefaultFonts();
  core_forms::ApplyFormFontDefaults(this);
  LoadRecentFilesMenu();
  SetStartupCaptions();
  SetBars();
  setWindowTitle(core::kProgramTitle);
  glue::state().ProgramTitle = windowTitle();
  RestoreGeometry();
  LoadWindowImages();
  pane_->PlaceGridCells();
  // The pane's record of its last layout is emptied before the start-up grid of 64 teams, all 64
  // playing, is set up.
  pane_->LaidOutSize = 0;
  pane_->LaidOutFormat.clear();
  pane_->LaidOutTeamsPlaying = 0;
  pane_->SetupGrid(64, 64, QStringLiteral("B"));
  glue::BuildTreeRoots();
  // A silent scheduled run goes through the same loading without a window on the screen.
  if (c.RunMode != core::RUN_SCHEDULE_SILENT) show();
  // From here on resizes and state changes are acted upon. The ones that came earlier were
  // ignored, so the first layout is asked for explicitly.
  loaded_ = true;
  Form_Resize();
  core::ApplyBracketPointer();
  p.StartupPhase = QStringLiteral("S");
  core_forms::UnloadSplash();

  // The pool comes before the menus, player count and tree, which are filled from what it loaded.
  poolops::OpenStartupPool();
  glue::UpdateHistoryMenus();
  glue::RefreshMainWindow();
  glue::ShowPlayerCount();
  glue::LoadPlayerTree();
  glue::ClearPicksView();
  // Needs the finished tree, because it measures the laid-out nodes.
  FitTreeToPlayers();

  // The pointer goes back to normal for the message that may follow and returns to the hourglass
  // for the rest of the start.
  core::SetMousePointer(core::POINTER_DEFAULT);
  if (p.StartupPoolStatus == QLatin1String("Y")) {
    core::ShowMessage(p.StartupPoolName + QStringLiteral(" was not found."), core::kInfo, core::kMessageTitle);
  } else if (p.StartupPoolStatus == QLatin1String("X")) {
    core::ShowMessage(p.StartupPoolName + QStringLiteral(" is not valid."), core::kInfo, core::kMessageTitle);
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  p.StartupPhase = QStringLiteral("A");
  core::SetStatusReady();

  // The welcome window and the online checks belong to a normal start; a scheduled one has nobody
  // to answer them.
  if (c.RunMode == core::RUN_NORMAL) {
    if (Setting("First Time") == QLatin1String("Y")) {
      core_forms::Welcome welcome(core_forms::SplashPicture(), this);
      welcome.exec();
    }
    const MainHooks& h = mainHooks();
    // True marks a check the program started by itself, in contrast to the false sent from the
    // Help menu.
    if (Setting("Startup Update") == QLatin1String("Y") && h.CheckForUpdates) h.CheckForUpdates(true);
    if (Setting("Startup Template") == QLatin1String("Y") && h.CheckTemplateConfig) h.CheckTemplateConfig(true);
    if (Setting("Startup Announcements") == QLatin1String("Y") && h.CheckAnnouncements) h.CheckAnnouncements(true);
  }
  core::SetMousePointer(core::POINTER_DEFAULT);

  if (c.RunMode != core::RUN_NORMAL) {
    // The other branch ends the program through a zero timer, because quit has no effect before
    // the event loop is running.
    if (core::services().RunScheduledJobs) {
      core::services().RunScheduledJobs();
    } else {
      // Without the scheduled run nothing is to be done: the unattended start ends.
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
  } else {
    RunNormalStart();
  }
}

void frmMain::RunNormalStart() {
  // A notice needs both the error file on disk and a hook to show it; lacking either, the start
  // goes on silently.
  if (QFileInfo(core::AppFilePath(core::FILE_SCHEDULE_ERRORS)).isFile() && mainHooks().ShowScheduleErrors) {
    mainHooks().ShowScheduleErrors();
  }
  // The schedule must be read before the state tested below says anything about it.
  core::ReadScheduleFile();
  // Only a schedule in use needs the scheduler; without one there is nothing to warn of.
  const core::ScheduleState& schedule = core::schedule();
  if (schedule.ScheduleSettings.Enabled || !schedule.ScheduledPools.isEmpty()) core::CheckSchedulerRunning(true);
}

void frmMain::SetStartupCaptions() {
  SetControlText(QStringLiteral("MNU_Product_Info"), QStringLiteral("&About ") + core::kProgramTitle + QStringLiteral("..."));
  SetControlText(QStringLiteral("MNU_Help_Web"), core::kProgramTitle + QStringLiteral(" on the &Web"));
  SetControlText(QStringLiteral("MNU_Load_Web_Site"), QStringLiteral("Load Web Picks From ") + core::kHostedSiteName + QStringLiteral("..."));
  SetControlText(QStringLiteral("MNU_Web_Site_Panel"), core::kHostedSiteName + QStringLiteral(" Control Panel..."));
  SetControlText(QStringLiteral("MNU_Web_AccountInfo"), core::kHostedSiteName + QStringLiteral(" Account Settings..."));
}

void frmMain::RestoreGeometry() {
  // A blank or unreadable setting becomes 0; the sizes are raised to their minimum below, and the
  // splitter is corrected in SizeControls.
  const int height = Setting("MDI Height").trimmed().toInt();
  const int width = Setting("MDI Width").trimmed().toInt();
  const int top = Setting("MDI Top").trimmed().toInt();
  const int left = Setting("MDI Left").trimmed().toInt();
  move(Px(left), Px(top));
  QSize normal(std::max(Px(width), Px(kMinimumWidthTwips)), std::max(Px(height), 1));
  const QString windowState = Setting("MDI State");
  // Un-maximising gives this size: never one that cuts the bracket, never more than the screen.
  if (windowState == QLatin1String("2")) {
    normal = normal.expandedTo(DesignWindowSize(Setting("Splitter Left").trimmed().toInt()));
  }
  // The normal size is set before the maximised state, so that it is the size the window returns
  // to.
  resize(normal);
  setWindowState(windowState == QLatin1String("2") ? Qt::WindowMaximized : Qt::WindowNoState);
  splitterTwips_.moveLeft(Setting("Splitter Left").trimmed().toInt());
}

QSize frmMain::DesignWindowSize(int treeTwips) const {
  // The 140 twips are what SizeControls takes from the pane beside the tree, and the two must
  // agree. A stored tree width of 1000 counts as 1750, which adds 1890 twips to the bracket's own
  // width.
  const int width = BracketContainer::kDesignWidth / BracketContainer::kTwipsPerPixel +
                    Px(std::max(kSplitterMinimum, treeTwips) + 140);
  const int height = BracketContainer::kDesignHeight / BracketContainer::kTwipsPerPixel +
                     Px(kToolBarTwips + 10 + kStatusBarTwips) + menuBar()->sizeHint().height();
  const QSize size(width, height);
  // Without a screen the size is returned uncut; otherwise neither side exceeds the area the
  // desktop leaves free.
  return screen() ? size.boundedTo(screen()->availableGeometry().size()) : size;
}

// Un-maximised, the window keeps the whole bracket beside the tree it has now.
void frmMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange || !loaded_) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  // Only a change from maximised to normal goes on. Minimising a maximised window also leaves a
  // state behind, but must not resize it.
  if (!(change->oldState() & Qt::WindowMaximized) || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
    return;
  }
  // The new size is not yet settled while the event is handled, so the check waits for the event
  // loop. The state is tested again there because it may have changed once more.
  QTimer::singleShot(0, this, [this] {
    if (windowState() != Qt::WindowNoState) return;
    const QSize needed = size().expandedTo(DesignWindowSize(treeTwips_.width()));
    if (needed != size()) resize(needed);
  });
}

// A tree still at the stored default (never placed by the user) opens wide enough for its
// nodes and the first players' names, up to a third of the window.
void frmMain::FitTreeToPlayers() {
  // A stored position at or above the minimum is taken as the user's choice and left alone.
  if (Setting("Splitter Left").trimmed().toInt() >= kSplitterMinimum) return;
  // The widest node the tree lays out for its first rows, indentation and picture included.
  const int needed = static_cast<QAbstractItemView*>(tree_)->sizeHintForColumn(0) + 2 * tree_->frameWidth() +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
  // The upper bound is lifted to the minimum because clamp needs its bounds in order: a width of
  // 4500 gives a third of 1500, below 1750, so the tree gets 1750. At a width of 12000 the tree
  // may grow to 4000.
  double splitter = std::clamp(needed * kTwipsPerPixel, kSplitterMinimum, std::max(kSplitterMinimum, WidthTwips() / 3));
  SizeControls(splitter);
}

void frmMain::LoadWindowImages() {
  setWindowIcon(style()->standardIcon(QStyle::SP_DesktopIcon));
  if (auto* banner = pane_->findChild<QLabel*>(QStringLiteral("imgBanner"))) banner->setPixmap(core_forms::SplashPicture());
  // These are in the StartsHidden list and become wanted here. Each still needs its command before
  // it appears.
  for (const char* name : {"MNU_Tournament_Setup", "Setup", "MNU_Help_Template"}) {
    SetControlVisible(QString::fromLatin1(name), true);
  }
}

// ---- fonts ---------------------------------------------------------------------------------

bool frmMain::IsValidFont(QString& FontName, bool announce) { return ui_main::IsValidFont(FontName, announce); }

void frmMain::CheckAppFont() {
  QString name = Setting("App Font Name");
  // On a miss IsValidFont has already changed the name to the substitute, so the setting now holds
  // a font that is present and the same notice does not return at the next start.
  if (!IsValidFont(name)) S().SetValue(QStringLiteral("App Font Name"), name);
}

void frmMain::ChooseDefaultFonts() { ChooseProgramFonts(); }

// ---- layout --------------------------------------------------------------------------------

int frmMain::WidthTwips() const { return width() * kTwipsPerPixel; }
// Heights are measured on the client area, without the menu bar, while WidthTwips measures the
// window.
int frmMain::ScaleHeightTwips() const { return client_->height() * kTwipsPerPixel; }
// Asks for the bar's own hidden flag, so the answer does not depend on whether the window itself
// is on the screen.
bool frmMain::DragBarShown() const { return !picSplitter_->isHidden(); }

void frmMain::ApplyTwips(QWidget* widget, const QRect& twips) {
  // Position and size are rounded separately. A negative width or height, which a very small
  // window can produce, becomes 0.
  widget->setGeometry(Px(twips.left()), Px(twips.top()), std::max(0, Px(twips.width())), std::max(0, Px(twips.height())));
}

void frmMain::PlaceBars() {
  const int w = client_->width();
  toolBar_->setGeometry(0, 0, w, Px(kToolBarTwips));
  statusBar_->setGeometry(0, client_->height() - Px(kStatusBarTwips), w, Px(kStatusBarTwips));
}

void frmMain::SizeControls(double& SplitterPos) {
  PlaceBars();
  const int width = WidthTwips();
  // The position is corrected in the caller's variable too. The order matters in a narrow window:
  // at a width of 3000 a position of 1000 is first raised to 1750 and then lowered to 1250, so the
  // right part keeps its 1750.
  if (SplitterPos < kSplitterMinimum) SplitterPos = kSplitterMinimum;
  if (SplitterPos > width - kSplitterMinimum) SplitterPos = width - kSplitterMinimum;
  const int split = static_cast<int>(SplitterPos);

  // The settings decide, not the widgets, so whoever switches a bar must store the setting before
  // asking for a new layout.
  const bool toolBar = Setting("Tool Bar") == QLatin1String("Y");
  const bool statusBar = Setting("Status Bar") == QLatin1String("Y");
  const int treeTop = toolBar ? kToolBarTwips : 0;
  const int paneTop = toolBar ? kToolBarTwips + 10 : 10;
  // With a client height of 9000 and both bars shown, the tree gets 9000 - (360 + 300) = 8340
  // twips; without the status bar it gets 8640.
  const int treeHeight = statusBar ? ScaleHeightTwips() - (treeTop + kStatusBarTwips) : ScaleHeightTwips() - treeTop;

  treeTwips_ = QRect(0, treeTop, split, treeHeight);
  splitterTwips_ = QRect(split, treeTop, kSplitterTwips, treeHeight);
  // The pane shows its own scroll bars inside these bounds when the bracket does not fit.
  paneTwips_ = QRect(split + 40, paneTop, width - (split + 140), treeHeight);
  ApplyTwips(tree_, treeTwips_);
  ApplyTwips(pane_, paneTwips_);
  ApplyTwips(imgSplitter_, splitterTwips_);
  // The handle is 60 twips wide but the pane begins 40 after its left edge. Raised, the handle
  // keeps the mouse in the 20 twips where they overlap.
  imgSplitter_->raise();
  pane_->SizeLabels();
}

void frmMain::Form_Resize() {
  // A minimised window has no useful size, and laying out for it would push the splitter away from
  // its position.
  if (!loaded_ || isMinimized()) return;
  if (WidthTwips() < kMinimumWidthTwips) {
    resize(Px(kMinimumWidthTwips), height());
    return;  // the new size comes back here
  }
  // In the preview the pages have the client area, so tree, splitter and bracket are not sized
  // until it ends.
  if (PreviewPaneShown()) {
    PlaceBars();
    ShowPreviewPane(true);
    ConfigureButtons(true);
    return;
  }
  SizeControls(static_cast<double>(splitterTwips_.left()));
}

void frmMain::imgSplitter_MouseDown() {
  // The bar that follows the mouse is half as wide as the handle, 30 twips, and 20 shorter. It
  // starts exactly at the handle's left edge, so a press without a move leaves the layout as it
  // was.
  dragBarTwips_ = QRect(splitterTwips_.left(), splitterTwips_.top(), splitterTwips_.width() / 2,
                        splitterTwips_.height() - 20);
  ApplyTwips(picSplitter_, dragBarTwips_);
  picSplitter_->show();
  picSplitter_->raise();
  SplitterMoving = true;
}

void frmMain::imgSplitter_MouseMove(int x) {
  // Moves also arrive when no drag was begun on the handle; they are ignored.
  if (!SplitterMoving) return;
  // The handle has not moved, so its position plus the mouse offset is the place wanted. From
  // 3000, an offset of -2700 gives 300, which is raised to 500.
  int position = splitterTwips_.left() + x;
  if (position < kDragMargin) position = kDragMargin;
  if (position > WidthTwips() - kDragMargin) position = WidthTwips() - kDragMargin;
  dragBarTwips_.moveLeft(position);
  ApplyTwips(picSplitter_, dragBarTwips_);
}

void frmMain::imgSplitter_MouseUp() {
  if (!SplitterMoving) return;
  // Tree and pane are laid out once, at the release, and not during the drag. A bar dropped at 500
  // ends with the splitter at 1750, since SizeControls applies its own limits.
  SizeControls(static_cast<double>(dragBarTwips_.left()));
  picSplitter_->hide();
  SplitterMoving = false;
}

// ---- tool bar and status bar ---------------------------------------------------------------

void frmMain::SetBars() {
  // Any value but "N" shows the bar, so an empty setting does too.
  const bool status = Setting("Status Bar") != QLatin1String("N");
  // Setting the check mark does not emit triggered, so the menu's own command is not run and the
  // setting is not written back.
  Action(QStringLiteral("MNU_View_StatusBar"))->setChecked(status);
  statusBar_->setVisible(status);
  SetToolBarStyle(Setting("Tool Bar Style").trimmed().toInt());
  const bool tools = Setting("Tool Bar") != QLatin1String("N");
  Action(QStringLiteral("MNU_View_Toolbar"))->setChecked(tools);
  toolBar_->setVisible(tools);
}

void frmMain::SetToolBarStyle(int style) {
  for (QAction* action : toolBar_->actions()) {
    // The tool bar also holds separators, whose widgets are not tool buttons; the cast skips them.
    // Style 1 gives flat buttons, any other value raised ones.
    if (auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(action))) button->setAutoRaise(style == 1);
  }
}

void frmMain::ShowToolBar(bool shown) {
  Action(QStringLiteral("MNU_View_Toolbar"))->setChecked(shown);
  toolBar_->setVisible(shown);
}

void frmMain::ShowStatusBar(bool shown) {
  Action(QStringLiteral("MNU_View_StatusBar"))->setChecked(shown);
  statusBar_->setVisible(shown);
}

void frmMain::MNU_View_StatusBar_Click() {
  // Qt has switched the check mark before the command runs, so this is already the new state.
  const bool shown = Action(QStringLiteral("MNU_View_StatusBar"))->isChecked();
  // Stored before SizeControls is called, because the layout reads the setting.
  S().SetValue(QStringLiteral("Status Bar"), shown ? QStringLiteral("Y") : QStringLiteral("N"));
  statusBar_->setVisible(shown);
  SizeControls(static_cast<double>(splitterTwips_.left()));
}

void frmMain::MNU_View_Toolbar_Click() {
  const bool shown = Action(QStringLiteral("MNU_View_Toolbar"))->isChecked();
  toolBar_->setVisible(shown);
  // The setting has to be written before the layout below, which takes the room for the tool bar
  // from it.
  S().SetValue(QStringLiteral("Tool Bar"), shown ? QStringLiteral("Y") : QStringLiteral("N"));
  SizeControls(static_cast<double>(splitterTwips_.left()));
}

void frmMain::SetStatusPanelText(int panel, const QString& text) {
  // Panels are counted from 1, so panel 1 is entry 0. A number outside the range is ignored here
  // and reads as an empty text below.
  if (panel >= 1 && panel <= panels_.size()) panels_[panel - 1]->setText(text);
}

QString frmMain::StatusPanelText(int panel) const {
  return panel >= 1 && panel <= panels_.size() ? panels_[panel - 1]->text() : QString();
}

void frmMain::RefreshRecentFiles() {
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    const QString name = QStringLiteral("mnuSelect(%1)").arg(i);
    const QString path = core::TrimRight(S().Value(QStringLiteral("Recent File%1").arg(i + 1)));
    if (path.isEmpty()) continue;
    any = true;
    // Item 0 shows setting 1, for example "&1 C:\Pools\a.bk". OpenRecentFile cuts the first three
    // characters off again, so the form of this prefix must not change on one side alone.
    SetControlText(name, QStringLiteral("&%1 ").arg(i + 1) + path);
    SetControlVisible(name, true);
  }
  if (any) SetControlVisible(QStringLiteral("mnuSelect_Dash"), true);
}

void frmMain::NewUser_Timer() {
  NewUser_->stop();
  MainState& m = mainState();
  // Both values are set afresh, so the wizard does not start in a mode left over from an earlier
  // launch.
  pool::state().RepickMode = false;
  m.WizardMode = QStringLiteral("S");
  if (mainHooks().LaunchPoolWizard) mainHooks().LaunchPoolWizard();
}

// ---- shutdown ------------------------------------------------------------------------------

std::function<void()>& frmMain::EndProcess() {
  // _Exit ends the process at once, without destructors or exit handlers, so everything to be kept
  // must be written before. The function is handed out by reference and can be replaced, or
  // emptied to let the close go on normally.
  static std::function<void()> end = [] { std::_Exit(core::ProgramExitStatus()); };
  return end;
}

void frmMain::closeEvent(QCloseEvent* event) {
  MainState& m = mainState();
  // Taken out and cleared at once: if this close is refused below, the installer does not start at
  // some later close.
  const QString installer = m.PendingInstaller.trimmed();
  m.PendingInstaller.clear();
  const MainHooks& h = mainHooks();
  // Closing during the preview means leaving the preview; the window stays open and nothing is
  // saved or asked.
  if (h.PreviewShown && h.PreviewShown()) {
    if (h.SetPreviewMode) h.SetPreviewMode(false);
    event->ignore();
    return;
  }
  // An unattended run saves only where its job decided to: a failed job's pool stays as it was.
  if (!core::IsUnattended() && PoolIsChanged()) {
    PromptSaveChanges();
    if (pool::state().SaveCancelled == QLatin1String("Y")) {
      event->ignore();
      return;
    }
  }
  core::Settings& s = S();
  // The window of a silent run was never shown, so its state says nothing and the stored one is
  // kept.
  if (core::state().RunMode != core::RUN_SCHEDULE_SILENT) {
    s.SetValue(QStringLiteral("MDI State"), isMinimized()   ? QStringLiteral("1")
                                            : isMaximized() ? QStringLiteral("2")
                                                            : QStringLiteral("0"));
  }
  // Size and place are stored for a normal window only. Maximised or minimised, the earlier values
  // stay, so the normal size is not lost. A width of 40000 twips is stored as 32767.
  if (s.Value(QStringLiteral("MDI State")) == QLatin1String("0")) {
    s.SetValue(QStringLiteral("MDI Height"), FiveCharacters(height() * kTwipsPerPixel));
    s.SetValue(QStringLiteral("MDI Width"), FiveCharacters(width() * kTwipsPerPixel));
    s.SetValue(QStringLiteral("MDI Top"), FiveCharacters(y() * kTwipsPerPixel));
    s.SetValue(QStringLiteral("MDI Left"), FiveCharacters(x() * kTwipsPerPixel));
  }
  s.SetValue(QStringLiteral("Splitter Left"), FiveCharacters(splitterTwips_.left()));
  // The "1" of a minimised window was needed above to skip the geometry. It is stored as "0", so
  // the next start does not begin from a minimised state.
  if (s.Value(QStringLiteral("MDI State")) == QLatin1String("1")) s.SetValue(QStringLiteral("MDI State"), QStringLiteral("0"));
  core::ShowHelp(QStringLiteral("Quit"));
  // Comes after the last change to the settings, and before the installer or the process end
  // below.
  core::WriteSettings();
  core::SaveCustomWebSites();
  if (!installer.isEmpty()) core::RunProgram(installer, {}, false, 1);
  // With Shutdown at 1 the process normally ends in this call and the event is never accepted;
  // with an empty function the close goes on as usual.
  if (s.Number(QStringLiteral("Shutdown")) == 1 && EndProcess()) EndProcess()();
  event->accept();
}

// ---- the glue's view -----------------------------------------------------------------------

QTreeWidgetItem* frmMain::Node(glue::TreeNodeId id) const { return tree_->Item(id); }

core::Status frmMain::AddTreeNode(glue::TreeNodeId parent, const QString& key, const QString& text, int picture,
                                  glue::TreeNodeId* node) {
  int id = 0;
  if (!tree_->AddNode(parent, key, text, picture, &id)) {
    // A refused node is reported as a key already in use. The caller's node id is written on
    // success alone and keeps its old value here.
    return core::Status::Error(35602, QStringLiteral("Key is not unique in collection"));
  }
  *node = id;
  return core::Status::Ok();
}

void frmMain::RemoveAllTreeNodes() { tree_->RemoveAll(); }

glue::TreeNodeId frmMain::FindTreeNode(const QString& key) const { return tree_->Find(key); }

void frmMain::SetTreeNodeText(glue::TreeNodeId node, const QString& text) {
  // An id without a node gives null and the call does nothing; the other node calls rely on the
  // same test.
  if (QTreeWidgetItem* item = Node(node)) tree_->SetText(item, text);
}

void frmMain::SetTreeNodeExpanded(glue::TreeNodeId node, bool expanded) {
  if (QTreeWidgetItem* item = Node(node)) item->setExpanded(expanded);
}

void frmMain::SortTreeChildren(glue::TreeNodeId node) { tree_->KeepSorted(node); }

bool frmMain::TreeVisible() const { return tree_->isVisible(); }

void frmMain::FocusTree() { tree_->setFocus(); }

QObject* frmMain::NamedControl(const QString& name) const {
  // Commands are looked up first, so a command's name hides a widget of the same name. The bracket
  // container is asked from the pane, and anything else is searched among the window's children.
  if (QAction* action = Action(name)) return action;
  if (name == QLatin1String("frmMainPicTop")) return pane_->Container();
  return findChild<QWidget*>(name);
}

void frmMain::SetControlEnabled(const QString& name, bool enabled) {
  if (QObject* control = NamedControl(name)) {
    if (auto* action = qobject_cast<QAction*>(control)) {
      action->setEnabled(enabled);
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
      widget->setEnabled(enabled);
    }
  }
}

void frmMain::SetControlVisible(const QString& name, bool visible) {
  if (auto it = commands_.find(name); it != commands_.end()) {
    // Records the wish; whether the control appears now also depends on its connection. SetCommand
    // shows it later if a command arrives.
    it->wanted = visible;
    UpdateControlVisibility(name);
    // Only tool bar buttons carry this property, so the separators are not worked out again for a
    // menu item.
    if (it->action->property("Group").isValid()) UpdateToolSeparators();
    return;
  }
  if (auto* widget = qobject_cast<QWidget*>(NamedControl(name))) widget->setVisible(visible);
}

// A command control counts as shown when the program wants it, whether or not a command
// is connected yet; other controls by their own visibility within the window.
bool frmMain::ControlVisible(const QString& name) const {
  if (const auto it = commands_.constFind(name); it != commands_.cend()) return it->wanted;
  const auto* widget = qobject_cast<const QWidget*>(NamedControl(name));
  return widget && !widget->isHidden();
}

void frmMain::UpdateBracketButtons() {
  SetControlVisible(QStringLiteral("BUT_Confidence"),
                    state().GridMode == QLatin1String("Picks") && ConfidenceButtonWanted());
}

void frmMain::ClickTopTreeNode() {
  // No mouse button belongs to a selection made by the program, so a value left by an earlier real
  // click is cleared before the handler runs.
  glue::state().TreeMouseButton = 0;
  tvPlayerView_NodeClick(glue::state().TournamentNode);
}

void frmMain::SetControlChecked(const QString& name, bool checked) {
  if (QAction* action = Action(name)) {
    // Only a checkable action shows a check mark, so this comes before the state is set.
    action->setCheckable(true);
    action->setChecked(checked);
  } else if (auto* button = qobject_cast<QAbstractButton*>(NamedControl(name))) {
    button->setChecked(checked);
  }
}

void frmMain::SetControlText(const QString& name, const QString& text) {
  QObject* control = NamedControl(name);
  if (auto* action = qobject_cast<QAction*>(control)) {
    action->setText(text);
  } else if (auto* label = qobject_cast<BracketLabel*>(control)) {
    label->SetCaption(text);
  } else if (auto* box = qobject_cast<TieBreakerBox*>(control)) {
    box->SetText(text);
  } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
    line->setText(text);
  } else if (auto* plain = qobject_cast<QLabel*>(control)) {
    plain->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    button->setText(text);
  }
}

void frmMain::SetWindowCaption(const QString& caption) { setWindowTitle(caption); }

QString frmMain::GridMode() const { return state().GridMode; }
void frmMain::SetGridMode(const QString& mode) { state().GridMode = mode; }
// The glue's names differ from the grid's: this mode is kept in ViewCode, and the screen filling
// flag in GridFilling.
void frmMain::SetVerifyFixMode(const QString& mode) { state().ViewCode = mode; }
void frmMain::SetScreenFilling(const QString& flag) { state().GridFilling = flag; }
void frmMain::MovePairingsToScreen() { pane_->MovePairingsToScreen(); }

void frmMain::ClearBracketLabels(const QString& scope) { pane_->ClearBracketLabels(scope); }

void frmMain::SetupGrid(int numberOfTeams, const QString& poolFormat, int teamsPlaying) {
  // The pane takes the number of teams playing second and the format last, the reverse of this
  // function's order.
  pane_->SetupGrid(numberOfTeams, teamsPlaying, poolFormat);
}

void frmMain::AddWebSiteNode(const QString& key, const QString& text) {
  glue::TreeNodeId id = 0;
  // The newest node is remembered only when the key was accepted, so a repeated key leaves the
  // earlier one in place.
  if (AddTreeNode(glue::state().TournamentNode, key, text, glue::PIC_WEB_SITE, &id).ok()) {
    glue::state().NewestWebSiteNode = id;
  }
}

QString frmMain::SelectedNodeKey() const { return PlayerTree::KeyOf(tree_->currentItem()); }

bool frmMain::SetNodeText(const QString& key, const QString& text) {
  // An unknown key ends in a null node and a false answer, and the tree stays as it is.
  QTreeWidgetItem* node = Node(tree_->Find(key));
  if (!node) return false;
  tree_->SetText(node, text);
  return true;
}

bool frmMain::RemoveNode(const QString& key) { return tree_->Remove(tree_->Find(key)); }

bool frmMain::RenameNodeKey(const QString& key, const QString& newKey) {
  QTreeWidgetItem* node = Node(tree_->Find(key));
  if (!node) return false;
  tree_->SetKey(node, newKey);
  return true;
}

void frmMain::SetWebMenuItem(int index, const QString& caption, bool visible) {
  const QString name = QStringLiteral("MNU_Web_Custom(%1)").arg(index);
  SetControlText(name, caption);
  SetControlVisible(name, visible);
}

bool frmMain::WebMenuDashVisible() const { return commands_.value(QStringLiteral("MNU_Web_Custom_Dash")).wanted; }

void frmMain::SetWebMenuDashVisible(bool visible) { SetControlVisible(QStringLiteral("MNU_Web_Custom_Dash"), visible); }

// ---- the program's window ------------------------------------------------------------------

void LoadMainWindow() {
  auto* window = new frmMain;
  // Nobody keeps the pointer returned by new: closing the window deletes it, and its destructor
  // makes MainWindow() answer null again.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->Form_Load();
}

// Null before the window is made and after it is destroyed, so callers have to test it.
frmMain* MainWindow() { return Active(); }

}  // namespace ui_main
