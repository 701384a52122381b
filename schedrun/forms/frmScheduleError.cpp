/*
 * Shows a notice about failed scheduled runs and offers to view or clear their error log. The
 * constructor builds the window and connects three buttons. Two of them pass the log's path and
 * display name to helpers shared with the schedule organizer, and the third closes the window. The
 * dialog keeps no state of its own, so each click works on the log file as it is at that moment.
 */
#include "schedrun/forms/frmScheduleError.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/formhelpers.h"
#include "core/paths.h"
#include "schedrun/forms/schedulecommands.h"

namespace schedforms {
namespace {

// The display name handed to both log helpers, so viewing and clearing speak of the log in the
// same words.
const QString kErrorLogName = QStringLiteral("error log file");
// Keeps the notice bold whatever font the settings give the window.
const char kBoldTag[] = "Font;;True;False";
// Both labels wrap at this width, which also sets the least width of the window.
constexpr int kTextWidth = 380;

// Viewing and clearing both take the path from here, so they cannot drift apart to different
// files.
QString ErrorLogPath() { return core::AppFilePath(core::FILE_SCHEDULE_ERRORS); }

}  // namespace

// The fonts are applied at the very end, when all children exist and the notice already carries
// its tag.
frmScheduleError::frmScheduleError(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmScheduleError"));
  setWindowTitle(QStringLiteral("Schedule Error"));

  auto* label1 = new QLabel(
      QStringLiteral("An error occurred while trying to process one or more of your scheduled pool files."), this);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setWordWrap(true);
  // A wrapped label has no natural width of its own. Fixing it gives the layout a definite line
  // length from which to work out the height.
  label1->setFixedWidth(kTextWidth);
  QFont bold = label1->font();
  bold.setBold(true);
  label1->setFont(bold);
  // Must be set before ApplyFormFontDefaults runs below, otherwise the bold set just above could
  // be lost to the window's font.
  label1->setProperty("Tag", QString::fromLatin1(kBoldTag));
  QPalette red = label1->palette();
  // A label draws its text in the WindowText colour, so changing that role alone turns the text
  // red and leaves the background as it is. The palette belongs to this label, the second one
  // keeps its normal colour.
  red.setColor(QPalette::WindowText, Qt::red);
  label1->setPalette(red);
  auto* label2 = new QLabel(QStringLiteral("(You will continue to receive this notice each time the program starts "
                                           "until you clear the error log.)"),
                            this);
  label2->setObjectName(QStringLiteral("Label2"));
  label2->setWordWrap(true);
  label2->setFixedWidth(kTextWidth);

  auto* viewLog = new QPushButton(QStringLiteral("View Error Log..."), this);
  viewLog->setObjectName(QStringLiteral("cmdViewLog"));
  viewLog->setAutoDefault(false);
  auto* clearLog = new QPushButton(QStringLiteral("Clear Error Log"), this);
  clearLog->setObjectName(QStringLiteral("cmdClearLog"));
  clearLog->setAutoDefault(false);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("Command1"));
  // The only default button. The other two have autoDefault off, so Enter closes the notice and
  // does not clear the log by accident.
  close->setDefault(true);
  connect(viewLog, &QPushButton::clicked, this, &frmScheduleError::cmdViewLog_Click);
  connect(clearLog, &QPushButton::clicked, this, &frmScheduleError::cmdClearLog_Click);
  connect(close, &QPushButton::clicked, this, &frmScheduleError::Command1_Click);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(viewLog);
  buttons->addWidget(clearLog);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label1);
  layout->addSpacing(6);
  layout->addWidget(label2);
  layout->addSpacing(10);
  layout->addLayout(buttons);
  // Ties the window to the size the layout asks for, so it follows the label heights and cannot be
  // resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  core_forms::ApplyFormFontDefaults(this);
}

// Does not close the notice, so the log can be read first and cleared afterwards.
void frmScheduleError::cmdViewLog_Click() { ViewLogFile(ErrorLogPath(), kErrorLogName); }

void frmScheduleError::cmdClearLog_Click() { ClearLogFile(ErrorLogPath(), kErrorLogName); }

void frmScheduleError::Command1_Click() { accept(); }

}  // namespace schedforms
