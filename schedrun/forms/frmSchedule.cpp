/*
 * Lets the user edit how the open pool takes part in scheduled runs. The constructor builds the
 * controls, connects them and then fills them from the pool's setup record, comparing the pool's
 * own note with the schedule list. The click and change handlers work on the controls and on
 * resetResults_ alone, so nothing reaches the record before OK. BUT_Ok_Click first settles the
 * file name and the list entry, then copies the controls into the record and marks the pool as
 * changed. Cancel can therefore simply close.
 */
#include "schedrun/forms/frmSchedule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/schedule.h"
#include "core/settings.h"
#include "core/state.h"
#include "poolops/lifecycle.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "setup/templates.h"

namespace schedforms {
namespace {

const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");
const QString kCrLf = QStringLiteral("\r\n");

pool::SetupRecord& Setup() { return pool::state().Setup; }
// Only an exact "Y" counts as yes, so an empty or unknown value shows as an unticked box.
bool IsYes(const char16_t* member) { return Setup().Text(member) == kYes; }
QString YesNo(const QCheckBox* box) { return box->isChecked() ? kYes : kNo; }

QCheckBox* CheckBox(const QString& name, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

// The box's characters that fit the member, where a line break is stored as CR LF.
int StoredLength(const QString& text) { return static_cast<int>(text.size() + text.count(QLatin1Char('\n'))); }

}  // namespace

// The order matters: the controls must exist before they are connected, and the handlers are
// connected before the load. The child widgets belong to their Qt parents, so there is no
// destructor to keep in step.
frmSchedule::frmSchedule(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmSchedule"));
  setWindowTitle(QStringLiteral("Schedule"));

  cbIncludeInSchedule_ = CheckBox(QStringLiteral("cbIncludeInSchedule"), QStringLiteral("Include In Schedule"), this);

  auto* download = new QGroupBox(QStringLiteral("Auto Results Download"), this);
  cbResults_ = CheckBox(QStringLiteral("cbResults"), QStringLiteral("Download Results First"), download);
  cbRunIfNewer_ =
      CheckBox(QStringLiteral("cbRunIfNewer"), QStringLiteral("Continue Only If New Game Results Exist"), download);
  auto* details = new QGroupBox(QStringLiteral("Last Download Details:"), download);
  auto* label2 = new QLabel(QStringLiteral("# Games Played:"), details);
  label2->setObjectName(QStringLiteral("Label2"));
  LAB_SoFar_ = new QLabel(details);
  LAB_SoFar_->setObjectName(QStringLiteral("LAB_SoFar"));
  // Reserves room for five digits, so the label starts wide enough for the usual counts although
  // it is still empty when the layout is made.
  LAB_SoFar_->setMinimumWidth(LAB_SoFar_->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
  auto* reset = new QPushButton(QStringLiteral("Reset"), details);
  reset->setObjectName(QStringLiteral("BUT_Reset"));
  // Push buttons in a dialog react to Enter by default when they have the focus. Turning this off
  // keeps Enter from resetting the count.
  reset->setAutoDefault(false);
  auto* detailsLayout = new QHBoxLayout(details);
  detailsLayout->addWidget(label2);
  detailsLayout->addWidget(LAB_SoFar_);
  detailsLayout->addStretch();
  detailsLayout->addWidget(reset);
  auto* downloadLayout = new QVBoxLayout(download);
  downloadLayout->addWidget(cbResults_);
  downloadLayout->addWidget(cbRunIfNewer_);
  downloadLayout->addWidget(details);

  auto* whatToDo = new QGroupBox(QStringLiteral("What To Do"), this);
  // The two radio buttons exclude each other because they share the group box as parent. Moving
  // one to another parent would let both be on.
  rbBuildWebSite_ = new QRadioButton(QStringLiteral("Build Web Site"), whatToDo);
  rbBuildWebSite_->setObjectName(QStringLiteral("rbBuildWebSite"));
  rbRunRP_ = new QRadioButton(QStringLiteral("Run Report Package To"), whatToDo);
  rbRunRP_->setObjectName(QStringLiteral("rbRunRP"));
  lstReportAs_ = new QComboBox(whatToDo);
  lstReportAs_->setObjectName(QStringLiteral("lstReportAs"));
  auto* reportPackage = new QHBoxLayout;
  reportPackage->addWidget(rbRunRP_);
  reportPackage->addWidget(lstReportAs_);
  reportPackage->addStretch();
  auto* whatToDoLayout = new QVBoxLayout(whatToDo);
  whatToDoLayout->addWidget(rbBuildWebSite_);
  whatToDoLayout->addLayout(reportPackage);

  auto* whenDone = new QGroupBox(QStringLiteral("When Done"), this);
  cbFTP_ = CheckBox(QStringLiteral("cbFTP"), QStringLiteral("FTP The Files To My Web Server"), whenDone);
  cbMail_ = CheckBox(QStringLiteral("cbMail"), QStringLiteral("Send Email To The Players"), whenDone);
  txtMessage_ = new QPlainTextEdit(whenDone);
  txtMessage_->setObjectName(QStringLiteral("txtMessage"));
  txtMessage_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtMessage_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtMessage_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // Tab leaves the box for the next control, so no tab characters are typed into the message.
  txtMessage_->setTabChangesFocus(true);
  txtMessage_->setMinimumWidth(380);
  // Height for six lines of text, plus the frame on both sides and a small margin.
  txtMessage_->setFixedHeight(txtMessage_->fontMetrics().lineSpacing() * 6 + 2 * txtMessage_->frameWidth() + 8);
  core_forms::SelectAllTextOnFocus(txtMessage_);
  auto* whenDoneLayout = new QVBoxLayout(whenDone);
  whenDoneLayout->addWidget(cbFTP_);
  whenDoneLayout->addWidget(cbMail_);
  whenDoneLayout->addWidget(txtMessage_);

  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(cbIncludeInSchedule_);
  layout->addWidget(download);
  layout->addWidget(whatToDo);
  layout->addWidget(whenDone);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // These use clicked, which setChecked does not emit. The load below can therefore tick the boxes
  // without raising the messages of DownloadBox_Click.
  connect(cbResults_, &QCheckBox::clicked, this, [this] { DownloadBox_Click(cbResults_); });
  connect(cbRunIfNewer_, &QCheckBox::clicked, this, [this] { DownloadBox_Click(cbRunIfNewer_); });
  connect(reset, &QPushButton::clicked, this, &frmSchedule::BUT_Reset_Click);
  // Connected before the load sets the text, so a stored message that is too long is cut to the
  // limit as well.
  connect(txtMessage_, &QPlainTextEdit::textChanged, this, &frmSchedule::txtMessage_Change);
  connect(buttons.Ok, &QPushButton::clicked, this, &frmSchedule::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &frmSchedule::BUT_Cancel_Click);
  connect(buttons.Help, &QPushButton::clicked, this, &frmSchedule::BUT_Help_Click);

  // The load.
  core_forms::ApplyFormFontDefaults(this);
  // Kept for BUT_Ok_Click, which removes the pool from the list only if it was there at this
  // moment.
  wasScheduled_ = core::IsScheduledPool(pool::state().PoolFilePath);
  // When the pool's note and the list disagree, the box follows the note and the user is told. The
  // list is not corrected here, that waits for OK.
  if (!IsYes(u"ScheduleInclude")) {
    cbIncludeInSchedule_->setChecked(false);
    if (wasScheduled_) {
      core::ShowMessage(QStringLiteral("Your pool file indicates that it is not scheduled, however, it was found in "
                                       "the schedule file."),
                        core::kInfo);
    }
  } else {
    cbIncludeInSchedule_->setChecked(true);
    if (!wasScheduled_) {
      core::ShowMessage(QStringLiteral("Your pool file indicates that it is already scheduled, however, it was not "
                                       "found in the schedule file."),
                        core::kInfo);
    }
  }
  // A template that offers no results download leaves both boxes unticked, whatever the pool kept.
  const bool offered = setup::OffersResultsDownload(setup::templateRecord());
  cbResults_->setChecked(offered && IsYes(u"ScheduleGetResults"));
  cbRunIfNewer_->setChecked(offered && IsYes(u"ScheduleOnlyIfNewer"));
  cbFTP_->setChecked(IsYes(u"ScheduleFTP"));
  cbMail_->setChecked(IsYes(u"ScheduleMail"));
  const QString mailType = core::AppSettings().Value(QStringLiteral("Mail Type")).trimmed();
  if (mailType == QLatin1String("0") || mailType == QLatin1String("1")) {
    // Without a way to send mail the run could not mail the players.
    cbMail_->setChecked(false);
    // Disabled as well, so the box cannot be ticked again. OK then stores "N" for the mail choice.
    cbMail_->setEnabled(false);
  }
  (Setup().Text(u"ScheduleWhatToDo") == QLatin1String("R") ? rbRunRP_ : rbBuildWebSite_)->setChecked(true);
  // The order is part of the stored data, because OK saves the index: Web is 0, PDF is 1 and
  // Printer is 2. New entries belong at the end.
  lstReportAs_->addItems({QStringLiteral("Web"), QStringLiteral("PDF"), QStringLiteral("Printer")});
  const int reportAs = Setup().Int(u"ScheduleReportAs");
  // A stored position the list does not have shows no entry, and OK keeps it.
  lstReportAs_->setCurrentIndex(reportAs >= 0 && reportAs < lstReportAs_->count() ? reportAs : -1);
  // The editor works with single line feeds, while the pool stores CR LF. The replacement is made
  // on a copy, so the record keeps its text until OK.
  txtMessage_->setPlainText(QString(Setup().Text(u"ScheduleMailMessage")).replace(kCrLf, QStringLiteral("\n")).trimmed());
  LAB_SoFar_->setText(QString::number(Setup().Int(u"ResultsLastGamesPlayed")));
  resetResults_ = false;
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Runs after the click has changed the box, so isChecked is already the new state. Unticking needs
// no permission. Ticking is undone with a message when the template is a custom one or offers no
// download.
void frmSchedule::DownloadBox_Click(QCheckBox* box) {
  if (!box->isChecked()) return;
  const setup::TemplateRecord& t = setup::templateRecord();
  // Tested before the general case so that a custom template gets its own message instead of one
  // that quotes a template name.
  if (Setup().Int(u"TemplateType") == kCustomTemplate) {
    core::ShowMessage(QStringLiteral("Game results cannot be downloaded when using a Custom Template."), core::kInfo);
  } else if (!setup::OffersResultsDownload(t)) {
    core::ShowMessage(QStringLiteral("Game results cannot be downloaded for this pool: its template (") +
                          t.TemplateName.trimmed() + QStringLiteral(") offers no results download."),
                      core::kInfo);
  } else {
    return;
  }
  // Reached only after one of the two messages. setChecked emits no clicked signal, so the handler
  // does not call itself.
  box->setChecked(false);
}

// Changes the label and a flag, not the record. The stored count and date are cleared by OK, and
// Cancel leaves them as they were.
void frmSchedule::BUT_Reset_Click() {
  LAB_SoFar_->setText(QStringLiteral("0"));
  resetResults_ = true;
}

// Cuts the text to the longest beginning that fits kMaxMessageLength as stored. With 499 letters
// followed by a line break the stored length is 499 + 2 = 501, so the break is dropped and 499
// characters stay. With 501 letters the first 500 stay.
void frmSchedule::txtMessage_Change() {
  const QString text = txtMessage_->toPlainText();
  if (StoredLength(text) <= kMaxMessageLength) return;
  int keep = 0;
  for (int stored = 0; keep < text.size(); ++keep) {
    stored += text[keep] == QLatin1Char('\n') ? 2 : 1;
    // Leaves before keep is raised, so keep is the number of characters that still fit and the one
    // that went over is excluded. A line break is thus kept whole or not at all.
    if (stored > kMaxMessageLength) break;
  }
  // setPlainText emits textChanged, which would enter this handler again while the cursor is still
  // to be restored.
  const QSignalBlocker quiet(txtMessage_);
  // Read before setPlainText, which moves the cursor to the start. The limit matters when the
  // cursor stood in the part that is cut off, since a position past the end is not valid.
  const int position = std::min(txtMessage_->textCursor().position(), keep);
  txtMessage_->setPlainText(text.left(keep));
  QTextCursor cursor = txtMessage_->textCursor();
  cursor.setPosition(position);
  txtMessage_->setTextCursor(cursor);
}

// Saving an untitled pool comes first because the schedule list refers to pools by file path. If
// that save is cancelled the dialog stays open and nothing has been stored.
void frmSchedule::BUT_Ok_Click() {
  pool::State& p = pool::state();
  pool::SetupRecord& setup = p.Setup;
  if (cbIncludeInSchedule_->isChecked()) {
    if (pool::IsUntitled(p.PoolFilePath)) {
      core::ShowMessage(QStringLiteral("You must first save your pool to a file before you can schedule it."), core::kInfo);
      poolops::SavePoolAs();
      if (p.SaveCancelled == kYes) return;
    }
    setup.SetText(u"ScheduleInclude", kYes);
    // The list is asked again instead of using wasScheduled_, because a Save As just above may
    // have given the pool another path. The test also avoids adding a path twice.
    if (!core::IsScheduledPool(p.PoolFilePath)) core::UpdateScheduleList(QStringLiteral("ADD"), p.PoolFilePath);
  } else {
    setup.SetText(u"ScheduleInclude", kNo);
    if (wasScheduled_) core::UpdateScheduleList(QStringLiteral("DELETE"), p.PoolFilePath);
  }
  setup.SetText(u"ScheduleGetResults", YesNo(cbResults_));
  setup.SetText(u"ScheduleOnlyIfNewer", YesNo(cbRunIfNewer_));
  setup.SetText(u"ScheduleFTP", YesNo(cbFTP_));
  setup.SetText(u"ScheduleMail", YesNo(cbMail_));
  // The reverse of the load. Trimming can only shorten the text, so what txtMessage_Change let
  // through still fits once the breaks are CR LF.
  setup.SetText(u"ScheduleMailMessage", txtMessage_->toPlainText().trimmed().replace(QLatin1Char('\n'), kCrLf));
  setup.SetText(u"ScheduleWhatToDo", rbRunRP_->isChecked() ? QStringLiteral("R") : QStringLiteral("W"));
  if (lstReportAs_->currentIndex() >= 0) setup.SetInt(u"ScheduleReportAs", lstReportAs_->currentIndex());
  // The date and the count are cleared together, and only after Reset was pressed. Otherwise the
  // details of the last download stay untouched.
  if (resetResults_) {
    // The next scheduled download then counts as new.
    setup.SetText(u"ResultsLastUpdateDate", QString());
    setup.SetInt(u"ResultsLastGamesPlayed", 0);
  }
  // Marked last: a Save As above has cleared the mark, and these members are not in that file yet.
  p.PoolChanged = kYes;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  accept();
}

void frmSchedule::BUT_Cancel_Click() { reject(); }

void frmSchedule::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

}  // namespace schedforms
