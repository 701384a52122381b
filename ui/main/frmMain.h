#pragma once
// frmMain: the pool manager's main window. The player tree on the left, a draggable
// splitter, the bracket pane on the right, the tool bar and the status bar; the start-up
// that opens the start-up pool and then runs the normal start or the scheduled jobs; the
// close that offers to save and writes the settings. Positions are kept in twips (15 to a
// pixel) as the settings store them. The window is the glue's view: the tree, the named
// controls and the bracket are reached through it.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <array>
#include <functional>

#include "mainglue/mainglue.h"
#include "setup/pooltype.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolBar;
class QTreeWidgetItem;

namespace platform {
struct PageMargins;
}
namespace platform_forms {
class PagePreview;
}

namespace ui_main {

class BracketPane;
class PreviewButton;
class PlayerTree;
class SplitterHandle;

class frmMain : public QMainWindow, public glue::MainWindowView, public setup::PoolTypeView {
  Q_OBJECT
 public:
  static constexpr int kTwipsPerPixel = 15;

  explicit frmMain(QWidget* parent = nullptr);
  ~frmMain() override;

  // The start-up; call once after construction.
  void Form_Load();

  // Lays out tree, splitter and pane for a splitter position in twips, which it corrects
  // to the position used.
  void SizeControls(double& SplitterPos);
  void SizeControls(double&& SplitterPos) { SizeControls(SplitterPos); }
  // Tool bar and status bar from the settings, with the View menu's check marks.
  void SetBars();
  // False (with FontName replaced by DefaultFontName) when the font is missing; the
  // not-found message only when announce is set.
  bool IsValidFont(QString& FontName, bool announce = true);

  // Connects a command to the menu item, tree-menu item or tool-bar button of that object
  // name; the control is shown from then on. False for an unknown name.
  bool SetCommand(const QString& name, std::function<void()> run);
  // The command control of that object name (menu item, tree-menu item, tool-bar button,
  // named separator); nullptr for none.
  QAction* Action(const QString& name) const;
  QMenu* TreeMenu() const { return treeMenu_; }
  PlayerTree* Tree() const { return tree_; }
  BracketPane* Bracket() const { return pane_; }
  QToolBar* ToolBar() const { return toolBar_; }
  QStatusBar* StatusBar() const { return statusBar_; }
  void SetStatusPanelText(int panel, const QString& text);
  QString StatusPanelText(int panel) const;

  // Where controls stand, in twips of the client area.
  QRect TreeTwips() const { return treeTwips_; }
  QRect PaneTwips() const { return paneTwips_; }
  QRect SplitterTwips() const { return splitterTwips_; }
  QRect DragBarTwips() const { return dragBarTwips_; }
  bool DragBarShown() const;
  int WidthTwips() const;
  int ScaleHeightTwips() const;

  // The splitter handle's mouse, x in twips from the handle's left edge.
  void imgSplitter_MouseDown();
  void imgSplitter_MouseMove(int x);
  void imgSplitter_MouseUp();

  void MNU_View_Toolbar_Click();
  void MNU_View_StatusBar_Click();
  void NewUser_Timer();
  QTimer* NewUserTimer() const { return NewUser_; }

  // ---- Pick verification ----
  // Opens the Pick Verification window where it stood last (one at a time).
  void Selected_Verify();
  QWidget* VerifyWindow() const { return verify_; }
  // One step of the blink that shows a verification error (every 300 ms while it runs).
  void AutoFix_Timer();
  QTimer* AutoFix() const { return AutoFix_; }
  // Paints the cell of the glue's FixCellCode red on steps 0, 2 and 4, normal otherwise; on
  // the first step a Pick Verification window over the cell moves beside it.
  void BlinkFixCell(int step);
  // The bracket cell or tie-breaker box of the glue's FixCellCode; nullptr for none.
  QWidget* FixCell() const;

  // ---- The player tree ----
  // The node click, also for every window that selects a node by program (TreeMouseButton
  // 0 first; glue ForceGridRefresh to redraw the player already shown).
  void tvPlayerView_NodeClick(glue::TreeNodeId node);
  void RefreshBracketView();
  void EnableClipboardMenus(const QString& mode);
  void tvPlayerView_Click();
  void tvPlayerView_DblClick();
  void tvPlayerView_KeyPress(QChar key);
  bool tvPlayerView_BeforeLabelEdit(QTreeWidgetItem* node);
  // True when the new name was taken.
  bool tvPlayerView_AfterLabelEdit(QTreeWidgetItem* node, const QString& text);

  // ---- glue::MainWindowView ----
  core::Status AddTreeNode(glue::TreeNodeId parent, const QString& key, const QString& text, int picture,
                           glue::TreeNodeId* node) override;
  void RemoveAllTreeNodes() override;
  glue::TreeNodeId FindTreeNode(const QString& key) const override;
  void SetTreeNodeText(glue::TreeNodeId node, const QString& text) override;
  void SetTreeNodeExpanded(glue::TreeNodeId node, bool expanded) override;
  void SortTreeChildren(glue::TreeNodeId node) override;
  bool TreeVisible() const override;
  void FocusTree() override;
  void NodeClick(glue::TreeNodeId node) override { tvPlayerView_NodeClick(node); }
  void SetControlEnabled(const QString& name, bool enabled) override;
  void SetControlVisible(const QString& name, bool visible) override;
  void SetControlChecked(const QString& name, bool checked) override;
  void SetControlText(const QString& name, const QString& text) override;
  void SetWindowCaption(const QString& caption) override;
  QString GridMode() const override;
  void SetGridMode(const QString& mode) override;
  void SetVerifyFixMode(const QString& mode) override;
  void SetScreenFilling(const QString& flag) override;
  void MovePairingsToScreen() override;
  void ClearBracketLabels(const QString& scope) override;
  void SetupGrid(int numberOfTeams, const QString& poolFormat, int teamsPlaying) override;

  // ---- setup::PoolTypeView ----
  bool ControlVisible(const QString& name) const override;
  void UpdateHistoryMenus() override { glue::UpdateHistoryMenus(); }
  void ClearPicksView() override { glue::ClearPicksView(); }
  void ClickTopTreeNode() override;
  void UpdateBracketButtons() override;

  // ---- core::WebSiteView ----
  void AddWebSiteNode(const QString& key, const QString& text) override;
  QString SelectedNodeKey() const override;
  bool SetNodeText(const QString& key, const QString& text) override;
  bool RemoveNode(const QString& key) override;
  bool RenameNodeKey(const QString& key, const QString& newKey) override;
  void SetWebMenuItem(int index, const QString& caption, bool visible) override;
  bool WebMenuDashVisible() const override;
  void SetWebMenuDashVisible(bool visible) override;

  // ---- The report preview pane ----
  platform_forms::PagePreview* Preview() const { return vp_; }
  PreviewButton* PictureButton(int index) const { return picBtn_.at(index); }
  QPushButton* PreviewCloseButton() const { return BUT_Close_; }
  // Shows the preview over the whole client area in front of all else, or hides it.
  void ShowPreviewPane(bool shown);
  bool PreviewPaneShown() const;
  // Shows and places the five picture buttons and Close over the preview, or hides them.
  void ConfigureButtons(bool show);
  // The picture buttons' commands: zoom in, zoom out, open, save, help.
  void picBtn_DblClick(int index);
  void BUT_Close_Click();
  // Open Report File: loads a saved report document and shows it in the preview.
  void OpenReportDocument();
  // Save Report: writes the shown document as a report document.
  void SaveReportDocument();
  // Page Setup: the pool's margins and orientation through the page setup dialog.
  void MNU_Game_Page_Setup_Click();
  // The print control's error: codes 5 and 7 say nothing.
  void vp_Error(int code, const QString& description);
  // The page setup dialog (replaced in tests); false when it was cancelled.
  static std::function<bool(QWidget* owner, platform::PageMargins* margins, int* orientation)>& PageSetupDialog();

  // A menu of the menu bar shown or hidden as a whole; hidden, it stays hidden whatever it holds.
  void SetMainMenuVisible(const QString& name, bool visible);
  bool MainMenuShown(const QString& name) const;

  // Ends the process at once when the "Shutdown" setting asks for it (replaced in tests).
  static std::function<void()>& EndProcess();

 protected:
  // The close: leaves the preview, offers to save, keeps the geometry, writes the settings.
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Moves the Pick Verification window off the cell it would hide.
  void KeepVerifyBeside(const QWidget* cell);
  struct CommandControl {
    QAction* action = nullptr;
    bool connected = false;  // a command runs from it
    bool wanted = true;      // shown as far as the program is concerned
    bool separator = false;
  };

  void BuildMenus();
  void BuildToolBar();
  void BuildClientArea();
  void ConnectCommands();
  void ConnectEntryCommands();
  void ConnectPoolViewCommands();
  void ConnectReportCommands();
  void BuildPreviewPane();
  void InstallWindowServices();
  void UpdateControlVisibility(const QString& name);
  void UpdateMenuTitles();
  void UpdateToolSeparators();
  void SetToolBarStyle(int style);
  void ShowToolBar(bool shown);
  void ShowStatusBar(bool shown);
  void RefreshRecentFiles();
  void SetStartupCaptions();
  void RestoreGeometry();
  // The window's size that shows the whole bracket at its design size beside a tree of
  // that width (twips), no larger than the screen.
  QSize DesignWindowSize(int treeTwips) const;
  void FitTreeToPlayers();
  void LoadWindowImages();
  void CheckAppFont();
  void ChooseDefaultFonts();
  void RunNormalStart();
  void Form_Resize();
  void PlaceBars();
  void ApplyTwips(QWidget* widget, const QRect& twips);
  QObject* NamedControl(const QString& name) const;
  QTreeWidgetItem* Node(glue::TreeNodeId id) const;
  void ShowTreePopup(QTreeWidgetItem* node);
  bool IsPlayerNode(const QTreeWidgetItem* node) const;
  bool ConfidenceButtonWanted() const;

  QHash<QString, CommandControl> commands_;
  QHash<QString, QMenu*> menus_;
  QList<QAction*> toolSeparators_;  // before groups 2..10
  QMenu* treeMenu_ = nullptr;
  QWidget* client_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QStatusBar* statusBar_ = nullptr;
  QList<QLabel*> panels_;
  PlayerTree* tree_ = nullptr;
  SplitterHandle* imgSplitter_ = nullptr;
  QWidget* picSplitter_ = nullptr;
  BracketPane* pane_ = nullptr;
  QTimer* NewUser_ = nullptr;
  QTimer* AutoFix_ = nullptr;
  QPointer<QWidget> verify_;
  platform_forms::PagePreview* vp_ = nullptr;
  std::array<PreviewButton*, 5> picBtn_{};
  QPushButton* BUT_Close_ = nullptr;
  QSet<QString> hiddenMenus_;  // menu-bar menus hidden by preview mode

  QRect treeTwips_;
  QRect paneTwips_;
  QRect splitterTwips_;
  QRect dragBarTwips_;
  std::function<void(const QString&)> previousRefresh_;
  bool confidenceConnected_ = false;  // BUT_Confidence runs the confidence points window
  bool SplitterMoving = false;
  bool loaded_ = false;
};

// The start-up's LoadMainWindow service: the window, loaded and started.
void LoadMainWindow();
// The main window while it exists; nullptr otherwise.
frmMain* MainWindow();

}  // namespace ui_main
