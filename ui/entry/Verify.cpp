/*
 * Runs the pool's pick check on demand, lists its findings and leads the user from a finding to
 * the player and cell concerned. BUT_Verify_Click fills three lists in step: the visible text, the
 * player number and the cell code. BUT_Fix_Click uses the selected row as index into the hidden
 * two and hands the result to the main window. While the main window shows the pick, this window
 * is disabled.
 */
#include "ui/entry/Verify.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/state.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/settings.h"
#include "mainglue/mainglue.h"
#include "pool/state.h"
#include "poolops/pickverify.h"
#include "ui/entry/state.h"

namespace ui_entry {
namespace {

// There are 1440 twips to an inch, which at 96 pixels per inch makes 15 twips a pixel.
constexpr int kVerifyTwipsPerPixel = 15;

// Turns auto-default off, so that no button of this window becomes the one Enter presses merely by
// being in a dialog.
QPushButton* Button(const char* name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

}  // namespace

Verify::Verify(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Verify"));
  setWindowTitle(QStringLiteral("Pick Verification"));
  setModal(false);

  auto* frame = new QGroupBox(QStringLiteral("Validation Errors:"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  Errors = new QListWidget(frame);
  Errors->setObjectName(QStringLiteral("Errors"));
  QPalette blue = Errors->palette();
  blue.setColor(QPalette::Text, QColor(0, 0, 128));
  Errors->setPalette(blue);
  Errors->setMinimumSize(320, 110);
  (new QVBoxLayout(frame))->addWidget(Errors);
  // The player and the cell of each line, at the line's index.
  Pointer = new QListWidget(this);
  Pointer->setObjectName(QStringLiteral("Pointer"));
  Pointer->hide();
  // Filled together with Pointer; the two must keep the same row order as Errors, as the row
  // number is the only link between them.
  ErrNum = new QListWidget(this);
  ErrNum->setObjectName(QStringLiteral("ErrNum"));
  ErrNum->hide();

  BUT_Verify = Button("BUT_Verify", QStringLiteral("Verify..."), this);
  BUT_Verify->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  BUT_Fix = Button("BUT_Fix", QStringLiteral("Fix Errors..."), this);
  BUT_Fix->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
  QPushButton* close = Button("BUT_Cancel", QStringLiteral("&Close"), this);
  QPushButton* help = Button("BUT_Help", QStringLiteral("&Help"), this);
  cbOnly1 = new QCheckBox(QStringLiteral("Only Display One Missing Pick Error Per Player"), this);
  cbOnly1->setObjectName(QStringLiteral("cbOnly1"));

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BUT_Verify, BUT_Fix, close, help}) buttons->addWidget(b);
  buttons->addStretch();
  auto* row = new QHBoxLayout;
  row->addWidget(frame, 1);
  row->addLayout(buttons);
  auto* top = new QVBoxLayout(this);
  top->addLayout(row, 1);
  top->addWidget(cbOnly1);
  // The window keeps to the size its contents ask for, so hiding the option box in Form_Load also
  // makes it shorter.
  top->setSizeConstraint(QLayout::SetFixedSize);

  connect(BUT_Verify, &QPushButton::clicked, this, &Verify::BUT_Verify_Click);
  connect(BUT_Fix, &QPushButton::clicked, this, &Verify::BUT_Fix_Click);
  // A double-click takes the same path as the button but works even when the button is disabled,
  // which is why BUT_Fix_Click checks the button's state itself.
  connect(Errors, &QListWidget::itemDoubleClicked, this, &Verify::BUT_Fix_Click);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  // Uses clicked, so ticking the box from code in Form_Load does not mark the pool as changed.
  connect(cbOnly1, &QCheckBox::clicked, this, &Verify::cbOnly1_Click);
  Form_Load();
}

void Verify::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  const pool::SetupRecord& setup = pool::state().Setup;
  state().VerifyWindowOpen = QStringLiteral("Y");
  // Nothing is listed until Verify is pressed, so there is nothing to fix yet.
  BUT_Fix->setEnabled(false);
  cbOnly1->setChecked(setup.Text(u"PickVerifyOnly1") == QLatin1String("Y"));
  // A survivor pool has no missing-pick lines to thin out: the option row is cut off.
  survivor_ = setup.Text(u"SurvivorPool") == QLatin1String("Y");
  cbOnly1->setEnabled(!survivor_);
  cbOnly1->setVisible(!survivor_);
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// The choice belongs to the pool's setup, not to the application settings, hence the changed mark.
// Lines already listed stay as they are until the next run.
void Verify::cbOnly1_Click() {
  pool::State& p = pool::state();
  p.Setup.SetText(u"PickVerifyOnly1", cbOnly1->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
  p.PoolChanged = QStringLiteral("Y");
}

void Verify::BUT_Verify_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // All three lists are emptied together; old rows left in one would shift its index against the
  // others.
  Errors->clear();
  Pointer->clear();
  ErrNum->clear();
  const poolops::VerifyRun run = poolops::VerifyPicks(pool::state());
  for (const poolops::VerifyLine& line : run.Lines) {
    Errors->addItem(line.Text);
    Pointer->addItem(QString::number(line.Player));
    ErrNum->addItem(line.CellCode);
  }
  // The pointer is set back to normal while the message is up, then to the hourglass again for the
  // rest of the run.
  if (run.ListFull) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::ShowMessage(poolops::VerifyListFullMessage(static_cast<int>(run.Lines.size())), core::MB_ICONINFORMATION,
                      core::kMessageTitle);
    core::SetMousePointer(core::POINTER_HOURGLASS);
  }
  const bool any = !run.Lines.empty();
  // Without findings the list is disabled and gets a single notice line. That line has no partner
  // in Pointer, so the index test in BUT_Fix_Click would refuse it as well.
  Errors->setEnabled(any);
  BUT_Fix->setEnabled(any);
  if (any) {
    // Selecting the first line lets Fix Errors work at once, without a click in the list.
    Errors->setCurrentRow(0);
  } else {
    Errors->addItem(poolops::kNoErrorsFound);
  }
  BUT_Verify->setText(QStringLiteral("&Refresh"));
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Verify::BUT_Fix_Click() {
  const int index = Errors->currentRow();
  glue::MainWindowView* view = glue::mainWindowView();
  // Leaves quietly if no run has produced findings, no row is selected, the row has no player
  // behind it or there is no main window to show the pick.
  if (!BUT_Fix->isEnabled() || index < 0 || index >= Pointer->count() || !view) return;
  const int player = Pointer->item(index)->text().toInt();
  // The list is not refreshed when players go: a line of a player no longer in the tree
  // would leave this window disabled with no blink to enable it again.
  if (view->FindTreeNode(QStringLiteral("P%1").arg(player)) == 0) return;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  setEnabled(false);
  glue::State& g = glue::state();
  Pointer->setCurrentRow(index);
  // In a survivor pool only the player is passed on, and FixCellCode keeps whatever it held.
  if (!survivor_) {
    ErrNum->setCurrentRow(index);
    g.FixCellCode = ErrNum->item(index)->text().trimmed();
  }
  // Grid mode, fix mode and cell code must all be in place before the node is selected, since that
  // selection starts the blink.
  view->SetGridMode(QStringLiteral("Picks"));
  view->SetVerifyFixMode(QStringLiteral("VP"));
  // The node click shows the player even when he is shown already, and starts the blink,
  // whose last step enables this window again.
  glue::SelectPlayerNode(player);
}

// The position is read while the window is still open and stored in twips: x() of 200 is saved as
// "3000". The open mark is cleared to an empty string, the counterpart of the "Y" set in
// Form_Load.
void Verify::done(int result) {
  state().VerifyWindowOpen.clear();
  core::Settings& settings = core::AppSettings();
  settings.SetValue(QStringLiteral("Verify Left"), QString::number(x() * kVerifyTwipsPerPixel));
  settings.SetValue(QStringLiteral("Verify Top"), QString::number(y() * kVerifyTwipsPerPixel));
  QDialog::done(result);
}

}  // namespace ui_entry
