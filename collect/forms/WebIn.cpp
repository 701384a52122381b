/*
 * Builds the pick import window and carries out what the import session wants shown on it. The
 * constructor creates the controls first and then fills them from the pool's setup record and the
 * session. The two action buttons pass straight on to the session, which reaches labels, buttons
 * and the progress bar through the view methods at the end. Those methods find controls by object
 * name, so the names given in BuildControls must match the ones the session uses. The check boxes
 * write their own setting to the setup record and mark the pool as changed.
 */
#include "collect/forms/WebIn.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "bracket/wording.h"
#include "collect/forms/formtools.h"
#include "core/feedback.h"
#include "core/forms/PBcolor.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "poolops/incoming.h"

namespace collect_forms {

namespace {

}  // namespace

// The session receives this window before labels_ is constructed and before there are controls, so
// its constructor must not call back into the view. BuildControls has to run before Form_Load,
// which writes to the labels, the boxes and the bar.
WebIn::WebIn(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(std::make_unique<collect::WebInSession>(this)) {
  setObjectName(QStringLiteral("WebIn"));
  setWindowTitle(QStringLiteral("Load Web/Text Picks"));
  setModal(true);
  BuildControls();
  Form_Load();
}

WebIn::~WebIn() = default;

// Enters the label in labels_ under its name, which is how SetText and SetRed find it later. Names
// must be unique: a second label of the same name would take over the entry and leave the first
// one out of reach.
QLabel* WebIn::NewLabel(const QString& name, const QString& text) {
  auto* label = new QLabel(text, this);
  label->setObjectName(name);
  labels_.insert(name, label);
  return label;
}

// findChild looks at descendants and not at the window itself, so the window's own name is tested
// first; this lets a caller enable or disable the whole window. The search goes down into the
// group boxes, where the layouts move the controls. The result is null for an unknown name.
QWidget* WebIn::Named(const QString& name) const {
  if (name == objectName()) return const_cast<WebIn*>(this);
  return findChild<QWidget*>(name);
}

void WebIn::BuildControls() {
  auto* standard = new QGroupBox(this);
  standard->setObjectName(QStringLiteral("StandardFrame"));
  LAB_Filename_ = NewLabel(QStringLiteral("LAB_Filename"));
  LAB_Filename_->setWordWrap(true);
  LAB_Filename_->setMinimumWidth(520);
  (new QVBoxLayout(standard))->addWidget(LAB_Filename_);

  // The header: the pool's values on the left, the player fields on the right.
  auto* header = new QGroupBox(QStringLiteral("Header Information"), this);
  header->setObjectName(QStringLiteral("HeaderFrame"));
  auto* poolGrid = new QGridLayout;
  poolGrid->addWidget(NewLabel(QStringLiteral("Label_PoolSetup"), QStringLiteral("<b>Pool Setup</b>")), 0, 0, 1, 3);
  const struct {
    const char* caption;
    const char* value;
  } kPoolRows[] = {{"Source:", "LAB_DataSource"}, {"Version:", "LAB_Version"}, {"Pool Size:", "LAB_PoolSize"}};
  // Next free grid row, shared by both loops below: the pool values take rows 1 to 3, the regions
  // rows 4 to 7, and row 8 is left to take up the spare height.
  int row = 1;
  for (const auto& r : kPoolRows) {
    // The caption's name comes from the value's name: "LAB_DataSource" loses its first four
    // characters and becomes "Label_DataSource". A value name without a four-character prefix
    // would be cut wrongly.
    poolGrid->addWidget(NewLabel(QStringLiteral("Label_%1").arg(QString::fromLatin1(r.value).mid(4)),
                                 QString::fromLatin1(r.caption)),
                        row, 0);
    // The value spans columns 1 and 2, because the region rows below need both. The row advances
    // here, after the caption has used it.
    poolGrid->addWidget(NewLabel(QString::fromLatin1(r.value)), row++, 1, 1, 2);
  }
  for (int r = 1; r <= 4; ++r) {
    poolGrid->addWidget(NewLabel(QStringLiteral("LAB_Q%1").arg(r)), row, 0);
    poolGrid->addWidget(NewLabel(QStringLiteral("LAB_Region%1").arg(r)), row, 1);
    poolGrid->addWidget(NewLabel(QStringLiteral("LAB_YourRegion%1").arg(r)), row++, 2);
  }
  poolGrid->setColumnMinimumWidth(1, 110);
  poolGrid->setColumnMinimumWidth(2, 110);
  poolGrid->setRowStretch(row, 1);

  auto* playerGrid = new QGridLayout;
  playerGrid->addWidget(NewLabel(QStringLiteral("Label_PlayerSetup"), QStringLiteral("<b>Player Setup</b>")), 0, 0);
  playerGrid->addWidget(NewLabel(QStringLiteral("Label_Included"), QStringLiteral("Included")), 0, 1, Qt::AlignHCenter);
  playerGrid->addWidget(NewLabel(QStringLiteral("Label_Required"), QStringLiteral("Required")), 0, 2, Qt::AlignHCenter);
  playerGrid->addWidget(NewLabel(QStringLiteral("Label_IncTies"), QStringLiteral("Include Tie Points:")), 1, 0);
  playerGrid->addWidget(NewLabel(QStringLiteral("LAB_IncTies")), 1, 1, Qt::AlignHCenter);
  playerGrid->addWidget(NewLabel(QStringLiteral("LAB_ReqTies")), 1, 2, Qt::AlignHCenter);
  // Row 0 holds the headings and row 1 the tie points, so player field n sits in row n + 1: fields
  // 1 to 5 fill rows 2 to 6, and the empty row 7 gets the stretch.
  for (int n = 1; n <= 5; ++n) {
    playerGrid->addWidget(NewLabel(QStringLiteral("LAB_PlayerInfo%1").arg(n), QStringLiteral("Player Info%1:").arg(n)),
                          n + 1, 0);
    playerGrid->addWidget(NewLabel(QStringLiteral("LAB_Inc%1").arg(n)), n + 1, 1, Qt::AlignHCenter);
    playerGrid->addWidget(NewLabel(QStringLiteral("LAB_Req%1").arg(n)), n + 1, 2, Qt::AlignHCenter);
  }
  playerGrid->setColumnMinimumWidth(1, 70);
  playerGrid->setColumnMinimumWidth(2, 70);
  playerGrid->setRowStretch(7, 1);
  auto* headerLayout = new QHBoxLayout(header);
  headerLayout->addLayout(poolGrid, 3);
  headerLayout->addSpacing(16);
  headerLayout->addLayout(playerGrid, 2);

  auto* players = new QGroupBox(QStringLiteral("Player Information"), this);
  players->setObjectName(QStringLiteral("PlayerFrame"));
  auto* counts = new QGridLayout(players);
  const struct {
    const char* caption;
    const char* value;
  } kCounts[] = {{"Total Players:", "TotalCount"},
                 {"Good Players:", "GoodCount"},
                 {"Errors Found:", "BadCount"},
                 {"Players Processed:", "ProcessedCount"}};
  // The counter starts again for a separate grid; after the four counts it stands at 4, the empty
  // row that takes the stretch.
  row = 0;
  for (const auto& c : kCounts) {
    counts->addWidget(NewLabel(QStringLiteral("Label_") + QString::fromLatin1(c.value), QString::fromLatin1(c.caption)),
                      row, 0);
    QLabel* value = NewLabel(QString::fromLatin1(c.value));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(50);
    counts->addWidget(value, row++, 1);
  }
  counts->setRowStretch(row, 1);

  auto* errors = new QGroupBox(QStringLiteral("Error Picks Skipped"), this);
  errors->setObjectName(QStringLiteral("ErrorFrame"));
  BadPlayers_ = new QListWidget(errors);
  BadPlayers_->setObjectName(QStringLiteral("BadPlayers"));
  BadPlayers_->setMinimumHeight(110);
  (new QVBoxLayout(errors))->addWidget(BadPlayers_);

  auto* middle = new QHBoxLayout;
  middle->addWidget(players);
  middle->addWidget(errors, 1);

  PB_WebInProgress_ = new QProgressBar(this);
  PB_WebInProgress_->setObjectName(QStringLiteral("PB_WebInProgress"));
  PB_WebInProgress_->setTextVisible(false);
  // Empty until a file is read (a bar whose range is one point draws half full).
  PB_WebInProgress_->setRange(0, 1);
  PB_WebInProgress_->setValue(0);

  CB_ViewList_ = NewCheckBox("CB_ViewList", QStringLiteral("View Add List"), this);
  CB_DeadlineMet_ = NewCheckBox("CB_DeadlineMet", QStringLiteral("Deadline Met"), this);
  CB_Comments_ = NewCheckBox("CB_Comments", QStringLiteral("Comments"), this);
  BUT_Analyze_ = NewButton("BUT_Analyze", QStringLiteral("&Analyze Header"), this);
  BUT_Import_ = NewButton("BUT_Import", QStringLiteral("&Start Import"), this);
  BUT_Help_ = NewButton("BUT_Help", QStringLiteral("&Help"), this);
  But_Cancel_ = NewButton("But_Cancel", QStringLiteral("&Close"), this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(CB_ViewList_);
  bottom->addWidget(CB_DeadlineMet_);
  bottom->addWidget(CB_Comments_);
  bottom->addStretch(1);
  for (QPushButton* b : {BUT_Analyze_, BUT_Import_, BUT_Help_, But_Cancel_}) bottom->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(standard);
  layout->addWidget(header);
  layout->addLayout(middle, 1);
  layout->addWidget(PB_WebInProgress_);
  layout->addLayout(bottom);

  connect(BUT_Analyze_, &QPushButton::clicked, this, &WebIn::BUT_Analyze_Click);
  connect(BUT_Import_, &QPushButton::clicked, this, &WebIn::BUT_Import_Click);
  connect(BUT_Help_, &QPushButton::clicked, this, &WebIn::BUT_Help_Click);
  connect(But_Cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // clicked is sent for the user's clicks and not for setChecked, so filling the boxes in
  // Form_Load does not write settings back or mark the pool as changed.
  connect(CB_ViewList_, &QCheckBox::clicked, this, [this] { CheckBoxClick(CB_ViewList_, u"WebDeployViewListOnImport"); });
  connect(CB_DeadlineMet_, &QCheckBox::clicked, this,
          [this] { CheckBoxClick(CB_DeadlineMet_, u"WebDeployDeadlineOnImport"); });
  connect(CB_Comments_, &QCheckBox::clicked, this, [this] { CheckBoxClick(CB_Comments_, u"WebInComments"); });
}

// Fills the window in a fixed order: the session loads before its source text and window title are
// read, and the file's mode then decides the Analyze caption and the help topic. loading_ stays
// set throughout, so that CheckBoxClick does nothing meanwhile.
void WebIn::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  loading_ = true;
  pool::SetupRecord& setup = pool::state().Setup;
  const QString word = bracket::RegionWord(setup.Int(u"TemplateType"));
  // arg applies to the "%1:" part alone, before it is joined to the word, so a percent sign in the
  // word is left as it is. A word "Region" would give "Region1:" to "Region4:".
  for (int r = 1; r <= 4; ++r) SetText(QStringLiteral("LAB_Q%1").arg(r), word + QStringLiteral("%1:").arg(r));
  session_->Load();
  const QString mode = poolops::incoming().PickSourceMode;
  SetText(QStringLiteral("BUT_Analyze"), collect::AnalyzeCaptionFor(mode));
  core_forms::SetWindowHelpTopic(this, collect::HelpTopicFor(mode));
  LAB_Filename_->setText(session_->SourceText());

  CB_Comments_->setChecked(setup.Text(u"WebInComments") == QLatin1String("Y"));
  CB_ViewList_->setChecked(setup.Text(u"WebDeployViewListOnImport") == QLatin1String("Y"));
  // The deadline option makes sense only with a deadline date. With a blank date a stored "Y" is
  // turned into "N" in the setup record, the box is cleared and, further down, disabled. This
  // correction does not mark the pool as changed.
  const bool deadline = !setup.Text(u"WebDeployDeadlineDate").trimmed().isEmpty();
  if (setup.Text(u"WebDeployDeadlineOnImport") == QLatin1String("Y") && deadline) {
    CB_DeadlineMet_->setChecked(true);
  } else {
    CB_DeadlineMet_->setChecked(false);
    setup.SetText(u"WebDeployDeadlineOnImport", QStringLiteral("N"));
  }
  CB_DeadlineMet_->setEnabled(deadline);

  setWindowTitle(session_->WindowTitle);
  core_forms::ApplyProgressBarColours(PB_WebInProgress_);
  core::SetMousePointer(core::POINTER_DEFAULT);
  loading_ = false;
}

// member is the name of the setup field that belongs to the box. The value goes into the record at
// once, so closing the window does not undo it.
void WebIn::CheckBoxClick(QCheckBox* box, const char16_t* member) {
  if (loading_) return;
  pool::State& p = pool::state();
  p.Setup.SetText(member, YN(box->isChecked()));
  p.PoolChanged = QStringLiteral("Y");
}

void WebIn::BUT_Analyze_Click() { session_->Analyze(); }

void WebIn::BUT_Import_Click() { session_->StartImport(); }

void WebIn::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

// The Analyze caption belongs to a button, which labels_ does not hold, so it is handled first.
// The ampersand put in front makes the first letter the Alt shortcut: "Analyze Header" becomes
// "&Analyze Header". A name that is in neither place is ignored.
void WebIn::SetText(const QString& name, const QString& text) {
  if (name == QLatin1String("BUT_Analyze")) {
    BUT_Analyze_->setText(QLatin1Char('&') + text);
    return;
  }
  if (QLabel* label = labels_.value(name)) label->setText(text);
}

// An empty style sheet takes the red away again and gives the label its normal colour. Unknown
// names and controls that are not labels are ignored.
void WebIn::SetRed(const QString& name, bool red) {
  if (QLabel* label = labels_.value(name)) label->setStyleSheet(red ? QStringLiteral("color: red;") : QString());
}

// Goes through Named and not labels_, so it also works for buttons, check boxes and the window
// itself.
void WebIn::SetEnabled(const QString& name, bool enabled) {
  if (QWidget* widget = Named(name)) widget->setEnabled(enabled);
}

void WebIn::ClearList() { BadPlayers_->clear(); }

void WebIn::AddListItem(const QString& text) { BadPlayers_->addItem(text); }

// Picks a scale that keeps the bar at no more than a million steps. A maximum of 5,000,000 gives
// scale 6 and the range 1 to 833,333; a maximum of 500 gives scale 1 and the range 1 to 500. Zero
// still gives scale 1, so SetProgress cannot divide by zero.
void WebIn::SetProgressRange(qint64 maximum) {
  progressScale_ = std::max<qint64>(1, maximum / 1000000 + 1);
  PB_WebInProgress_->setRange(1, static_cast<int>(std::max<qint64>(1, maximum / progressScale_)));
}

// value is in the same unit as the maximum given to SetProgressRange, which must be called first
// to set the scale. With scale 6, a value of 2,500,000 shows as 416,666. QProgressBar ignores a
// value outside its range, so without the clamp a start value of 0 would leave the bar where it
// was.
void WebIn::SetProgress(qint64 value) {
  PB_WebInProgress_->setValue(static_cast<int>(std::clamp<qint64>(value / progressScale_, PB_WebInProgress_->minimum(),
                                                                   PB_WebInProgress_->maximum())));
}

}  // namespace collect_forms
