/*
 * Shows the teams that do not match and asks whether to load the results anyway. The constructor
 * builds the window and unticks the caller's check box; Continue ticks it and accepts, while
 * Cancel and the close box leave it unticked. The answer can therefore be read from the box after
 * the window is gone as well as from the dialog's result.
 */
#include "ui/entry/frmMatchups.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"

namespace ui_entry {
namespace {

QLabel* WrappedLabel(const char* name, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setWordWrap(true);
  return label;
}

}  // namespace

// answer may be null, and then only the dialog result tells the choice. The box is not owned here
// and must outlive the dialog.
frmMatchups::frmMatchups(const QStringList& lines, QCheckBox* answer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      answer_(answer) {
  setObjectName(QStringLiteral("frmMatchups"));
  setWindowTitle(QStringLiteral("Verify Matchups"));

  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* label3 = WrappedLabel(
      "Label3",
      QStringLiteral("IMPORTANT NOTE: Unless the team names are just spelled differently you should NOT continue and load "
                     "these results.  If you load results that do not match your pairings setup then your pool will "
                     "become corrupted and the results will not be correct!"),
      frame);
  // Changing a copy of the label's palette keeps its other colours; only the text turns dark red.
  QPalette warning = label3->palette();
  warning.setColor(QPalette::WindowText, QColor(128, 0, 0));
  label3->setPalette(warning);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addWidget(WrappedLabel(
      "Label1",
      QStringLiteral("The following teams do not appear to match up between your file and the template file you are "
                     "trying to load."),
      frame));
  frameLayout->addWidget(WrappedLabel(
      "Label2",
      QStringLiteral("Review the list and select \"Continue\" to load the results anyway or \"Cancel\" to go back to the "
                     "Load Pairings/Results screen."),
      frame));
  frameLayout->addWidget(label3);

  Matchups_ = new QListWidget(this);
  Matchups_->setObjectName(QStringLiteral("Matchups"));
  QFont fixed(QStringLiteral("Courier New"));
  // Where Courier New is missing, the hint asks for another typewriter face, so that the columns
  // of the lines stay aligned.
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setFixedPitch(true);
  fixed.setPointSizeF(8.25);
  Matchups_->setFont(fixed);
  Matchups_->addItems(lines);
  // Wide enough for the 55 columns of a line and a dozen lines.
  const QFontMetrics metrics(fixed);
  // 57 characters leave two spare beside the 55 of a line. At 7 pixels a character the width is 57
  // * 7 + 24 = 423.
  Matchups_->setMinimumSize(metrics.horizontalAdvance(QString(57, QLatin1Char('M'))) + 24,
                            metrics.lineSpacing() * 12 + 8);

  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  buttons.Ok->setText(QStringLiteral("Continue"));
  buttons.Cancel->setText(QStringLiteral("Cancel"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(Matchups_);
  layout->addLayout(buttons.Row);
  // The window keeps the size its layout asks for and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Makes the long texts wrap at the list's width instead of widening the window; it needs the
  // minimum size set above.
  frame->setFixedWidth(Matchups_->minimumWidth());

  connect(buttons.Ok, &QPushButton::clicked, this, &frmMatchups::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &frmMatchups::BUT_Cancel_Click);
  connect(buttons.Help, &QPushButton::clicked, this, &frmMatchups::BUT_Help_Click);

  // Form_Load.
  core_forms::ApplyFormFontDefaults(this);
  // Clears a tick left by an earlier Continue, so closing the window can never count as consent.
  if (answer_) answer_->setChecked(false);
  core::SetMousePointer(core::POINTER_DEFAULT);
  if (parent) core_forms::CentreOverMain(this, parent);
}

void frmMatchups::BUT_Ok_Click() {
  // The hourglass stays on after the window closes; this class does not set it back.
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (answer_) answer_->setChecked(true);
  accept();
}

void frmMatchups::BUT_Cancel_Click() { reject(); }

void frmMatchups::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

}  // namespace ui_entry
