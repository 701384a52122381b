// frmMain's report preview pane: the preview control `vp`, its picture buttons and Close,
// the report documents it opens and saves, Page Setup and the print control's errors; and
// the Reports menu's commands.
#include <QAction>
#include <QPushButton>

#include "core/feedback.h"
#include "core/help.h"
#include "core/state.h"
#include "core/status.h"
#include "platform/forms/pagepreview.h"
#include "platform/printcontrol.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "print/paperpage.h"
#include "reports/run/reportcommands.h"
#include "reports/state.h"
#include "ui/main/frmMain.h"
#include "ui/main/previewmode.h"
#include "ui/main/previewpane.h"

namespace ui_main {
namespace {

constexpr int kPreviewHelpTopic = 216;
constexpr int kFirstButtonLeft = 210;  // pixels from the preview's left edge
constexpr int kButtonSpacing = 24;
constexpr int kButtonTop = 2;
// 4300 twips is 286.67 pixels, rounded to 287; with the added 50 Close starts at 337, while the
// fifth picture button starts at 210 + 4 * 24 = 306. The top of 30 twips comes to 2 pixels, level
// with the picture buttons.
constexpr int kCloseLeftTwips = 4300;  // and 50 pixels more
constexpr int kCloseTopTwips = 30;
constexpr int kCloseWidth = 50;

// The one shared print control: vp_ is the widget that shows it, and loading, saving and page
// setup act on the control itself.
platform::PrintControl& vp() { return print::control(); }

QString Details(int number, const QString& text) {
  return QStringLiteral("\n\n") + core::ErrorTail(core::Status::Error(number, text));
}

}  // namespace

// Builds everything hidden, as children of the same client area, so that their positions share one
// coordinate system. Run it before the other preview methods, which use these pointers;
// PreviewPaneShown alone checks for a missing preview.
void frmMain::BuildPreviewPane() {
  vp_ = new platform_forms::PagePreview(&vp(), client_);
  vp_->hide();
  for (int i = 0; i < 5; ++i) {
    auto* button = new PreviewButton(i, client_);
    // Each button passes its own index back, so a single handler serves all five.
    button->DblClick = [this](int index) { picBtn_DblClick(index); };
    button->hide();
    picBtn_[i] = button;
  }
  BUT_Close_ = new QPushButton(QStringLiteral("Close"), client_);
  BUT_Close_->setObjectName(QStringLiteral("BUT_Close"));
  BUT_Close_->hide();
  connect(BUT_Close_, &QPushButton::clicked, this, &frmMain::BUT_Close_Click);
  connect(&vp(), &platform::PrintControl::ErrorRaised, this, &frmMain::vp_Error);
}

void frmMain::ShowPreviewPane(bool shown) {
  if (!shown) {
    vp_->hide();
    return;
  }
  // The size is taken afresh at each showing. Since raise() also lifts the preview above the
  // picture buttons and Close, ConfigureButtons(true) has to come after this call to bring them
  // back on top.
  vp_->setGeometry(client_->rect());
  vp_->show();
  vp_->raise();
}

// isHidden() tells whether the pane itself was hidden; isVisible() would also turn false whenever
// the main window is not on screen.
bool frmMain::PreviewPaneShown() const { return vp_ && !vp_->isHidden(); }

void frmMain::ConfigureButtons(bool show) {
  for (PreviewButton* button : picBtn_) button->setVisible(show);
  BUT_Close_->setVisible(show);
  if (!show) return;
  // The buttons are siblings of the preview, not its children, so its corner has to be added to
  // each position. With the corner at 0,0 button 2 stands at 210 + 24 * 2 = 258.
  const QPoint origin = vp_->geometry().topLeft();
  for (int i = 0; i < 5; ++i) {
    PreviewButton* button = picBtn_[i];
    button->SetPicture(PreviewButtonPicture(i));
    button->setGeometry(origin.x() + kFirstButtonLeft + kButtonSpacing * i, origin.y() + kButtonTop,
                        PreviewButton::kWidth, PreviewButton::kHeight);
    button->raise();
    button->DrawPreviewButton(false);
  }
  BUT_Close_->setGeometry(origin.x() + qRound(static_cast<double>(kCloseLeftTwips) / kTwipsPerPixel) + kCloseWidth,
                          origin.y() + qRound(static_cast<double>(kCloseTopTwips) / kTwipsPerPixel), kCloseWidth,
                          PreviewButton::kHeight);
  BUT_Close_->raise();
}

void frmMain::picBtn_DblClick(int index) {
  switch (index) {
    case 0: vp_->ZoomIn(); break;
    case 1: vp_->ZoomOut(); break;
    case 2: OpenReportDocument(); break;
    case 3: SaveReportDocument(); break;
    case 4:
      core::HelpContextId() = kPreviewHelpTopic;
      core::ShowHelp(QStringLiteral("Sensative"));
      break;
    default: break;
  }
}

void frmMain::BUT_Close_Click() { SetPreviewMode(false); }

void frmMain::OpenReportDocument() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  core::FileDialogRequest request;
  request.Title = QStringLiteral("Open Report File");
  request.Filter = QStringLiteral("Report Files (*.bkd)|*.bkd|All Files (*.*)|*.*");
  request.FilterIndex = 1;
  request.FileName = QStringLiteral("*.bkd");
  // The pointer is normal while the user works in the file dialog, and the hourglass returns for
  // the load.
  core::SetMousePointer(core::POINTER_DEFAULT);
  const std::optional<QString> chosen = poolops::ShowFileDialog(request, 3, 1);
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (!chosen) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return;
  }
  // Draws the window at once, so that the area the dialog covered is not left blank while the load
  // keeps the event loop waiting.
  repaint();
  {
    // The guard covers only the load; the result is read from the control afterwards and reported
    // with this method's own text.
    const print::OwnErrorReport own;
    vp().LoadDoc(chosen->trimmed());
  }
  if (vp().Error() != 0) {
    core::ShowError(QStringLiteral("An error has occurred trying to open the report file.") +
                    Details(vp().Error(), vp().ErrorDescription()));
  } else if (MainMenuShown(QStringLiteral("mnu_game"))) {
    // Preview mode is entered only while the game menu is not in hiddenMenus_. A report opened
    // from within the preview finds that menu hidden and simply replaces the document shown.
    EnterPreviewMode();
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmMain::SaveReportDocument() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reports::State& r = reports::state();
  // The chooser answers through shared state: "Y" here means no file, otherwise ChosenFilePath
  // holds the path. The flag is reset first so that a "Y" from an earlier dialog cannot skip this
  // save.
  r.FileDialogFailed = QStringLiteral("N");
  print::paperPage().ChooseReportDocumentFile();
  if (r.FileDialogFailed != QLatin1String("Y")) {
    repaint();
    const print::OwnErrorReport own;
    vp().SaveDoc(r.ChosenFilePath.trimmed());
    if (vp().Error() != 0) {
      core::SetMousePointer(core::POINTER_DEFAULT);
      core::ShowError(QStringLiteral("An error occurred trying to save the report.") +
                      Details(vp().Error(), vp().ErrorDescription()));
    }
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

std::function<bool(QWidget*, platform::PageMargins*, int*)>& frmMain::PageSetupDialog() {
  // Handed out by reference, so an assigned replacement stays in force for later calls.
  static std::function<bool(QWidget*, platform::PageMargins*, int*)> dialog = &platform_forms::ShowPageSetup;
  return dialog;
}

// A confirmed change marks the pool changed, so that closing offers to keep it.
void frmMain::MNU_Game_Page_Setup_Click() {
  // The pool's values go into the control, the dialog edits local copies, and only a confirmed
  // result goes back to the control and from there to the pool.
  pool::State& p = pool::state();
  pool::SetupRecord& setup = p.Setup;
  const print::OwnErrorReport own;
  // Comparing this count at the end catches a failure in any call in between, even when a later
  // call succeeds.
  const quint64 failures = vp().ErrorCount();
  vp().SetMarginLeft(setup.Int(u"MarginLeft"));
  vp().SetMarginRight(setup.Int(u"MarginRight"));
  vp().SetMarginTop(setup.Int(u"MarginTop"));
  vp().SetMarginBottom(setup.Int(u"MarginBottom"));
  vp().SetOrientation(setup.Int(u"Orientation"));
  // The order is left, top, right, bottom, unlike the setter calls above; swapping two would
  // compile and exchange the margins.
  platform::PageMargins margins{vp().MarginLeft(), vp().MarginTop(), vp().MarginRight(), vp().MarginBottom()};
  int orientation = vp().Orientation();
  // An empty dialog function counts as cancelled.
  const bool confirmed = PageSetupDialog() && PageSetupDialog()(this, &margins, &orientation);
  if (confirmed) {
    vp().SetMarginLeft(margins.Left);
    vp().SetMarginBottom(margins.Bottom);
    vp().SetMarginRight(margins.Right);
    vp().SetMarginTop(margins.Top);
    vp().SetOrientation(orientation);
    // The values are read back from the control, not from the dialog, so the pool records what the
    // control holds.
    const struct {
      const char16_t* member;
      double value;
    } kCopies[] = {
        {u"MarginLeft", vp().MarginLeft()},   {u"MarginBottom", vp().MarginBottom()},
        {u"MarginRight", vp().MarginRight()}, {u"MarginTop", vp().MarginTop()},
        {u"Orientation", static_cast<double>(vp().Orientation())},
    };
    bool changed = false;
    for (const auto& c : kCopies) {
      // The pool keeps whole numbers. A margin of 1439.6 rounds to 1440, and if 1440 is already
      // stored nothing is written and the pool is not marked changed.
      const qint64 value = qRound64(c.value);
      if (setup.Int(c.member) == value) continue;
      setup.SetInt(c.member, value);
      changed = true;
    }
    if (changed) p.PoolChanged = QStringLiteral("Y");
  }
  if (vp().ErrorCount() != failures) {
    core::ShowMessage(QStringLiteral("An error has been encountered with the Page Setup dialog.") +
                          Details(vp().LastFailure(), vp().LastFailureDescription()),
                      core::MB_ICONINFORMATION, core::kMessageTitle);
  }
}

void frmMain::vp_Error(int code, const QString& description) {
  if (code == platform::PRINT_CANCELLED || code == platform::PRINT_NO_DOCUMENT) return;
  // A caller that reports print errors itself shows its own message; without this test the same
  // failure would bring up two boxes.
  if (print::ErrorsReportedByCaller()) return;
  core::ShowError(QStringLiteral("An error occurred with the printer control.\n\nError: ") + description);
}

// Only hidden names are kept, so a name never passed here counts as shown, and hiding a menu twice
// needs only one call to show it again.
void frmMain::SetMainMenuVisible(const QString& name, bool visible) {
  if (visible) {
    hiddenMenus_.remove(name);
  } else {
    hiddenMenus_.insert(name);
  }
  UpdateMenuTitles();
}

bool frmMain::MainMenuShown(const QString& name) const { return !hiddenMenus_.contains(name); }

void frmMain::ConnectReportCommands() {
  for (const reports::ReportMenuItem& item : reports::ReportMenuItems()) SetCommand(QString::fromLatin1(item.Control), item.Run);
  SetCommand(QStringLiteral("TreeMenu_Results_Print"), &reports::PrintTournamentResults);
  SetCommand(QStringLiteral("MNU_Report_Open_File"), [this] { OpenReportDocument(); });
  SetCommand(QStringLiteral("MNU_Game_Page_Setup"), [this] { MNU_Game_Page_Setup_Click(); });
}

}  // namespace ui_main
