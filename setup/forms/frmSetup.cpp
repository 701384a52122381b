/*
 * Shows the open pool's setup beside a tree of templates and turns the manager's settings into one
 * TournamentTypeChoice. The constructor fills the tree, then sends the pool's own template through
 * the same node handler a click uses, with SetupLoading_ marking that phase. Each template node
 * holds a key made of "I" and its entry number, and SelectedEntry turns that key back into the
 * template's data. A one-shot timer started when the window is shown then decides whether the pool
 * is too far along to change, and locks controls if so. OK runs its checks and questions first and
 * calls ApplyTournamentType last, so a refusal or a No leaves before that call.
 */
#include "setup/forms/frmSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "bracket/byes.h"
#include "bracket/clearing.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/paths.h"
#include "core/state.h"
#include "pool/state.h"
#include "setup/flags.h"
#include "setup/forms/frmSurvivor.h"
#include "setup/pooltype.h"

namespace setup_forms {
namespace {

// Template nodes keep their key here, such as "I3" for the third entry. Folder nodes get no value,
// so their key reads as an empty string, and that is how the two are told apart.
constexpr int kKeyRole = Qt::UserRole;

void Info(const QString& text) { core::ShowMessage(text, core::MB_ICONINFORMATION, core::kMessageTitle); }

// The extra flags are added to the Yes/No and question icon flags; passing MB_DEFBUTTON2 makes No
// the default button.
int Ask(const QString& text, const QString& title, int extra = 0) {
  return core::AskQuestion(text, core::MB_YESNO + core::MB_ICONQUESTION + extra, title, 0);
}

// A stored count of 0 means no periods, so the box is left empty instead of showing "0"; 17 gives
// "17".
QString NumberOrBlank(int value) { return value == 0 ? QString() : QString::number(value); }

// The up-down beside the period box: only its arrows are shown; the box holds the number.
class UpDown : public QSpinBox {
 public:
  // lineEdit() is protected in QAbstractSpinBox, so hiding the inner edit box takes a subclass.
  explicit UpDown(QWidget* parent) : QSpinBox(parent) {
    lineEdit()->setVisible(false);
    setFixedWidth(18);
  }
};

}  // namespace

// Works in a fixed order: widgets, layout, signal connections, then the pool's values. The
// connections must stand before the values go in, because the handlers keep dependent controls in
// step, such as the arrows that follow the period box.
frmSetup::frmSetup(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmSetup"));
  setWindowTitle(QStringLiteral("Tournament Setup"));

  TourneyTree_ = new QTreeWidget(this);
  TourneyTree_->setObjectName(QStringLiteral("TourneyTree"));
  TourneyTree_->setHeaderHidden(true);
  TourneyTree_->setColumnCount(1);
  TourneyTree_->setMinimumSize(300, 230);
  TXT_Description_ = new QPlainTextEdit(this);
  TXT_Description_->setObjectName(QStringLiteral("TXT_Description"));
  TXT_Description_->setReadOnly(true);
  TXT_Description_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TXT_Description_->setFixedHeight(70);

  TXT_TourneySize_ = new QLineEdit(this);
  TXT_TourneySize_->setObjectName(QStringLiteral("TXT_TourneySize"));
  TXT_TourneySize_->setMaxLength(2);
  TXT_TourneySize_->setFixedWidth(36);
  core_forms::SelectAllTextOnFocus(TXT_TourneySize_);
  rbBracket_ = new QRadioButton(QStringLiteral("Bracket Format"), this);
  rbBracket_->setObjectName(QStringLiteral("rbBracket"));
  rbHeadToHead_ = new QRadioButton(QStringLiteral("Head-to-Head Format"), this);
  rbHeadToHead_->setObjectName(QStringLiteral("rbHeadToHead"));
  TXTSeasonTimes_ = new QLineEdit(this);
  TXTSeasonTimes_->setObjectName(QStringLiteral("TXTSeasonTimes"));
  TXTSeasonTimes_->setMaxLength(2);
  TXTSeasonTimes_->setFixedWidth(30);
  udSeasonTimes_ = new UpDown(this);
  udSeasonTimes_->setObjectName(QStringLiteral("udSeasonTimes"));
  // The top of 99 matches the two characters the period box accepts.
  udSeasonTimes_->setRange(1, 99);
  cboSeasonLabel_ = new QComboBox(this);
  cboSeasonLabel_->setObjectName(QStringLiteral("cboSeasonLabel"));
  cboSeasonLabel_->setEditable(true);
  // The manager may type a word of his own for the periods; it is used as typed but not added to
  // the list.
  cboSeasonLabel_->setInsertPolicy(QComboBox::NoInsert);
  cbSurvivor_ = new QCheckBox(QStringLiteral("Run As Survivor Pool"), this);
  cbSurvivor_->setObjectName(QStringLiteral("cbSurvivor"));
  btnSurvivor_ = new QPushButton(QStringLiteral("Survivor Options..."), this);
  btnSurvivor_->setObjectName(QStringLiteral("btnSurvivor"));
  // Buttons in a QDialog are auto-default, so without this Enter would press this button whenever
  // it has the focus, instead of Ok.
  btnSurvivor_->setAutoDefault(false);
  cbPlayoffExtension_ = new QCheckBox(QStringLiteral("Extend Pool Into Playoffs"), this);
  cbPlayoffExtension_->setObjectName(QStringLiteral("cbPlayoffExtension"));
  // Hidden but still in use: its state is loaded from the pool, steers which period count is shown
  // and goes into the choice made by OK.
  cbPlayoffExtension_->setVisible(false);

  BUT_Ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  BUT_Ok_->setObjectName(QStringLiteral("BUT_Ok"));
  BUT_Ok_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("BUT_Cancel"));
  cancel->setAutoDefault(false);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("BU_Help"));
  help->setAutoDefault(false);
  AfterLoad_ = new QTimer(this);
  AfterLoad_->setObjectName(QStringLiteral("AfterLoad"));
  // One millisecond is enough to let the show event finish, so the message boxes of
  // AfterLoad_Timer come from the event loop and not from inside showEvent.
  AfterLoad_->setInterval(1);
  AfterLoad_->setSingleShot(true);

  // Layout: the tree and its description on the left, the settings frame on the right.
  auto* left = new QVBoxLayout;
  left->addWidget(new QLabel(QStringLiteral("Tournament Template:"), this));
  left->addWidget(TourneyTree_, 1);
  left->addWidget(new QLabel(QStringLiteral("Description:"), this));
  left->addWidget(TXT_Description_);

  auto* frame = new QGroupBox(QStringLiteral("Tournament Settings"), this);
  auto* settings = new QVBoxLayout(frame);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(new QLabel(QStringLiteral("Tournament Size:"), frame));
  sizeRow->addWidget(TXT_TourneySize_);
  sizeRow->addStretch();
  settings->addLayout(sizeRow);
  settings->addWidget(new QLabel(QStringLiteral("(between 2 and 64)"), frame));
  settings->addSpacing(8);
  settings->addWidget(rbBracket_);
  settings->addWidget(rbHeadToHead_);
  auto* seasonRow = new QHBoxLayout;
  seasonRow->setSpacing(2);
  seasonRow->addSpacing(18);
  seasonRow->addWidget(new QLabel(QStringLiteral("Involves"), frame));
  seasonRow->addSpacing(4);
  seasonRow->addWidget(TXTSeasonTimes_);
  seasonRow->addWidget(udSeasonTimes_);
  seasonRow->addSpacing(4);
  seasonRow->addWidget(cboSeasonLabel_, 1);
  settings->addLayout(seasonRow);
  settings->addSpacing(8);
  settings->addWidget(cbSurvivor_);
  auto* survivorRow = new QHBoxLayout;
  survivorRow->addSpacing(18);
  survivorRow->addWidget(btnSurvivor_);
  survivorRow->addStretch();
  settings->addLayout(survivorRow);
  settings->addWidget(cbPlayoffExtension_);
  settings->addStretch();

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(BUT_Ok_);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  buttons->addStretch();

  auto* right = new QVBoxLayout;
  right->addWidget(frame, 1);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(right);
  top->addLayout(buttons);
  // The window keeps to the size its layout asks for and cannot be resized by hand.
  top->setSizeConstraint(QLayout::SetFixedSize);

  connect(TourneyTree_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* node) { TourneyTree_DblClick(node); });
  // This signal also comes with a null node when the selection goes away, hence the test.
  // TourneyTree_NodeClick blocks it while setting the current item itself, so one selection is not
  // handled twice.
  connect(TourneyTree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
    // A click, or a move with the keyboard.
    if (node && SetupLoading_ != setup::kYes) TourneyTree_NodeClick(node);
  });
  // clicked is sent for the user's clicks but not for setChecked, so code that changes the format
  // has to go through Choose to get the same effects.
  connect(rbBracket_, &QRadioButton::clicked, this, &frmSetup::rbBracket_Click);
  connect(rbHeadToHead_, &QRadioButton::clicked, this, &frmSetup::rbHeadToHead_Click);
  // A check box runs its Click whenever its value changes, also from code.
  connect(cbPlayoffExtension_, &QCheckBox::toggled, this, &frmSetup::cbPlayoffExtension_Click);
  connect(btnSurvivor_, &QPushButton::clicked, this, &frmSetup::btnSurvivor_Click);
  connect(BUT_Ok_, &QPushButton::clicked, this, &frmSetup::BUT_Ok_Click);
  connect(cancel, &QPushButton::clicked, this, &frmSetup::BUT_Cancel_Click);
  connect(help, &QPushButton::clicked, this, &frmSetup::BU_Help_Click);
  // The period box and its arrows update each other. Only the way from box to arrows blocks
  // signals, which is enough to stop a loop.
  connect(TXTSeasonTimes_, &QLineEdit::textChanged, this, &frmSetup::TXTSeasonTimes_Change);
  connect(udSeasonTimes_, &QSpinBox::valueChanged, this, &frmSetup::udSeasonTimes_Change);
  connect(AfterLoad_, &QTimer::timeout, this, &frmSetup::AfterLoad_Timer);

  // Form_Load.
  const pool::SetupRecord& s = pool::state().Setup;
  core_forms::ApplyFormFontDefaults(this);
  // While this is kYes the tree's selection signal is ignored and ShowTemplateSeason takes the
  // stored period count without looking at the playoff box, which is set only further down.
  SetupLoading_ = setup::kYes;
  cboSeasonLabel_->addItems({QStringLiteral("Weeks"), QStringLiteral("Tournaments"), QStringLiteral("Events"),
                             QStringLiteral("Races")});
  ReadTemplateDefinitions();
  // Needs the tree and TemplateList_ filled by the call before it. If the pool's template is not
  // in the list, no node is selected here, and the size and format are still set by the next two
  // lines.
  SelectTemplateNode(static_cast<qint16>(s.Int(u"TemplateType")));
  TXT_TourneySize_->setText(QString::number(s.NumberOfTeamsPlaying()));
  // Must follow the node selection: rbHeadToHead_Click opens the season boxes only when the
  // selected entry is the custom template.
  Choose(s.BracketOrHeadToHead() != QLatin1String("B") ? rbHeadToHead_ : rbBracket_);
  cbSurvivor_->setChecked(s.Text(u"SurvivorPool") == setup::kYes);
  cbPlayoffExtension_->setChecked(s.Text(u"PlayoffExtension") == setup::kYes);
  SetupLoading_ = QStringLiteral("N");
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmSetup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The flag is set when the timer has run, so showing the window again does not repeat the check
  // and its messages.
  if (!afterLoadDone_) AfterLoad_->start();
}

// ---- the tree ----

void frmSetup::ReadTemplateDefinitions() {
  // Clearing the tree moves the current item, and without the blocker that would run the selection
  // handler in the middle of a rebuild. This matters when the list is read again from
  // ConfirmUnfinalizedTemplate, after loading is over.
  const QSignalBlocker blocker(TourneyTree_);
  TourneyTree_->clear();
  // Replaces the list SelectedEntry points into. A pointer taken before this call must not be used
  // after it, so code that needs the entry across a reread keeps a copy.
  TemplateList_ = setup::ReadTemplateDefinitions();
  std::vector<QTreeWidgetItem*> folders;
  // Nodes are collected in the order of TemplateList_.Folders, so an entry's Folder number,
  // counted from 0, can index this vector directly. A negative Folder puts the entry at the top
  // level, below the folders.
  for (const setup::TemplateFolder& folder : TemplateList_.Folders) folders.push_back(AddTemplateFolder(folder));
  // Counts from 1 because 0 is kept for "no template" in SelectedTemplateIndex; entry n therefore
  // sits at Entries[n - 1].
  for (size_t n = 1; n <= TemplateList_.Entries.size(); ++n) {
    const setup::TemplateListEntry& entry = TemplateList_.Entries[n - 1];
    auto* node = new QTreeWidgetItem({entry.Name});
    node->setData(0, kKeyRole, QStringLiteral("I%1").arg(n));
    if (entry.Folder >= 0) {
      folders[static_cast<size_t>(entry.Folder)]->addChild(node);
    } else {
      TourneyTree_->addTopLevelItem(node);
    }
  }
  for (QTreeWidgetItem* folder : folders) folder->setExpanded(true);
}

QTreeWidgetItem* frmSetup::AddTemplateFolder(const setup::TemplateFolder& folder) {
  auto* node = new QTreeWidgetItem({folder.Caption});
  // Picture 3 loads tree/tourney3.png from the images folder; 0 or less leaves the folder without
  // an icon.
  if (folder.Picture > 0) {
    const QString picture = core::JoinPath(core::AppFolderPath(core::FOLDER_IMAGES),
                                           QStringLiteral("tree/tourney%1.png").arg(folder.Picture));
    node->setIcon(0, QIcon(picture));
  }
  TourneyTree_->addTopLevelItem(node);
  return node;
}

int frmSetup::SelectedTemplateIndex() const {
  const QTreeWidgetItem* node = TourneyTree_->currentItem();
  if (!node) return 0;
  const QString key = node->data(0, kKeyRole).toString();
  if (!key.startsWith(QLatin1Char('I'))) return 0;
  // "I12" gives 12. Text that is not a number gives 0, the same answer as for a folder.
  return key.mid(1).toInt();
}

// Returns a pointer into TemplateList_, good until the list is read again, or null when a folder
// or nothing is selected. The range test also covers a key beyond the end of the list.
const setup::TemplateListEntry* frmSetup::SelectedEntry() const {
  const int n = SelectedTemplateIndex();
  if (n < 1 || n > static_cast<int>(TemplateList_.Entries.size())) return nullptr;
  return &TemplateList_.Entries[static_cast<size_t>(n - 1)];
}

void frmSetup::SelectTemplateNode(qint16 templateId) {
  const int n = setup::TemplateEntryNumber(TemplateList_, templateId);
  // An unknown template leaves the current selection and all the boxes as they are.
  if (n == 0) return;
  const QString key = QStringLiteral("I%1").arg(n);
  // The iterator walks nested nodes as well as top-level ones, so templates inside folders are
  // found. The handler is called directly and does not depend on the tree's signal, which is
  // ignored during loading.
  for (QTreeWidgetItemIterator it(TourneyTree_); *it; ++it) {
    if ((*it)->data(0, kKeyRole).toString() == key) {
      TourneyTree_NodeClick(*it);
      return;
    }
  }
}

// ---- events ----

void frmSetup::TourneyTree_NodeClick(QTreeWidgetItem* node) {
  if (!node) return;
  {
    // Setting the current item would send currentItemChanged and run this method a second time;
    // the inner scope lifts the block again right after.
    const QSignalBlocker blocker(TourneyTree_);
    TourneyTree_->setCurrentItem(node);
  }
  TourneyTree_->scrollToItem(node);
  const setup::TemplateListEntry* selected = SelectedEntry();
  if (!selected) {
    TXT_Description_->setPlainText(node->text(0) + QStringLiteral(" Folder"));
    // A folder has no settings to edit and cannot be accepted, so the settings controls and Ok are
    // switched off until a template is selected.
    for (QWidget* control : std::initializer_list<QWidget*>{TXT_TourneySize_, BUT_Ok_, rbBracket_, rbHeadToHead_,
                                                            TXTSeasonTimes_, udSeasonTimes_, cboSeasonLabel_,
                                                            btnSurvivor_, cbSurvivor_, cbPlayoffExtension_}) {
      control->setEnabled(false);
    }
    return;
  }
  // Undoes what an earlier folder selection switched off; the branches below decide about the
  // other controls.
  BUT_Ok_->setEnabled(true);
  const setup::TemplateListEntry entry = *selected;
  const pool::SetupRecord& s = pool::state().Setup;

  // The custom template leaves size and format to the manager and starts from the pool's own
  // values. The other templates fix them, so there the boxes only display.
  if (entry.Id == setup::CUSTOM_TEMPLATE_TYPE) {
    TXT_TourneySize_->setEnabled(true);
    TXT_TourneySize_->setText(QString::number(s.NumberOfTeamsPlaying()));
    rbBracket_->setEnabled(true);
    rbHeadToHead_->setEnabled(true);
    // Has to come before the period box is filled: clearing the tick can run
    // cbPlayoffExtension_Click, which writes a count of its own into that box.
    cbPlayoffExtension_->setChecked(false);
    cbPlayoffExtension_->setEnabled(false);
    if (s.BracketOrHeadToHead() != QLatin1String("B")) {
      Choose(rbHeadToHead_);
      EnableSeasonControls(true);
      EnableSurvivorControls(true);
      // Follows Choose on purpose. rbHeadToHead_Click puts "1" and "Weeks" into empty boxes, and
      // these two lines then replace them with the stored values, so a stored 0 ends as an empty
      // box.
      TXTSeasonTimes_->setText(NumberOrBlank(s.Int(u"SeasonTimes")));
      cboSeasonLabel_->setEditText(s.Text(u"SeasonLabel").trimmed());
    } else {
      Choose(rbBracket_);
      EnableSeasonControls(false);
      EnableSurvivorControls(false);
      TXTSeasonTimes_->clear();
      cboSeasonLabel_->setEditText(QString());
    }
  } else {
    TXT_TourneySize_->setEnabled(false);
    rbBracket_->setEnabled(false);
    rbHeadToHead_->setEnabled(false);
    EnableSeasonControls(false);
    // For the template the pool already follows, the pool's own size and format are shown, as they
    // may differ from the template's defaults. Another template shows its own.
    const bool current = entry.Id == s.Int(u"TemplateType");
    const bool headToHead =
        current ? s.BracketOrHeadToHead() != QLatin1String("B") : entry.PoolFormat != QLatin1String("B");
    TXT_TourneySize_->setText(QString::number(current ? s.NumberOfTeamsPlaying() : entry.TeamsPlaying));
    Choose(headToHead ? rbHeadToHead_ : rbBracket_);
    EnableSurvivorControls(headToHead);
    // Runs after Choose so that the periods and their word are the last thing written to the
    // season boxes.
    ShowTemplateSeason(entry, current);
    if (!current && entry.PlayoffRequired == setup::kYes && !cbPlayoffExtension_->isChecked()) {
      Info(QStringLiteral("You must turn on the Playoff Extension in order to use this template."));
    }
  }
  TXT_Description_->setPlainText(entry.Description);
}

// The periods and their word shown for a fixed template: the pool's own for its current
// template, else the template's, the playoff count when the extension is on.
void frmSetup::ShowTemplateSeason(const setup::TemplateListEntry& entry, bool currentTemplate) {
  const pool::SetupRecord& s = pool::state().Setup;
  const bool extended = cbPlayoffExtension_->isChecked();
  if (currentTemplate) {
    const int periods = s.Int(u"SeasonTimes");
    QString shown;
    // A pool without periods shows an empty box, whatever the playoff setting is.
    if (periods != 0) {
      // During loading the playoff box does not yet reflect the pool, so comparing it would
      // mislead and the stored count is taken. Later the stored count holds only while the box
      // agrees with the stored setting.
      if (SetupLoading_ == setup::kYes || extended == (s.Text(u"PlayoffExtension") == setup::kYes)) {
        shown = QString::number(periods);
      } else {
        // The box no longer matches the pool, so the stored count belongs to the other setting.
        // With SeasonTimes 17 and PlayoffSeasonTimes 21, ticking shows 21 and unticking shows 17.
        shown = QString::number(extended ? entry.PlayoffSeasonTimes : entry.SeasonTimes);
      }
    }
    TXTSeasonTimes_->setText(shown);
    cboSeasonLabel_->setEditText(s.Text(u"SeasonLabel").trimmed());
    return;
  }
  QString shown;
  if (entry.SeasonTimes != 0) {
    // A template without a playoff count keeps its normal one: 17 and 21 give 21 with the
    // extension on, while 17 and 0 still give 17.
    shown = QString::number(extended && entry.PlayoffSeasonTimes > 0 ? entry.PlayoffSeasonTimes : entry.SeasonTimes);
  }
  TXTSeasonTimes_->setText(shown);
  cboSeasonLabel_->setEditText(entry.SeasonLabel);
}

void frmSetup::EnableSeasonControls(bool enabled) {
  TXTSeasonTimes_->setEnabled(enabled);
  udSeasonTimes_->setEnabled(enabled);
  cboSeasonLabel_->setEnabled(enabled);
}

void frmSetup::EnableSurvivorControls(bool enabled) {
  btnSurvivor_->setEnabled(enabled);
  cbSurvivor_->setEnabled(enabled);
}

void frmSetup::Choose(QRadioButton* button) {
  // The button is checked before its handler runs because both handlers test isChecked. A button
  // other than rbBracket_ is treated as head-to-head.
  button->setChecked(true);
  if (button == rbBracket_) {
    rbBracket_Click();
  } else {
    rbHeadToHead_Click();
  }
}

void frmSetup::TourneyTree_DblClick(QTreeWidgetItem* node) {
  // The first press of the double click has already made the node current, so OK finds the right
  // entry. A folder has no key, and there the double click only opens or closes it.
  if (node && node->data(0, kKeyRole).toString().startsWith(QLatin1Char('I'))) BUT_Ok_Click();
}

void frmSetup::rbBracket_Click() {
  // Season periods, survivor play and the playoff extension apply to head-to-head pools only, so
  // all of them are switched off for a bracket.
  if (!rbBracket_->isChecked()) return;
  EnableSeasonControls(false);
  EnableSurvivorControls(false);
  cbPlayoffExtension_->setEnabled(false);
}

void frmSetup::rbHeadToHead_Click() {
  const setup::TemplateListEntry* entry = SelectedEntry();
  // The season boxes open only for the custom template; a fixed template dictates its periods, so
  // they stay closed even though its format is head-to-head.
  if (rbHeadToHead_->isChecked() && entry && entry->Id == setup::CUSTOM_TEMPLATE_TYPE) {
    EnableSeasonControls(true);
    // Only empty boxes get a default, so a count and word already typed survive a switch to
    // bracket and back.
    if (TXTSeasonTimes_->text().isEmpty()) TXTSeasonTimes_->setText(QStringLiteral("1"));
    if (cboSeasonLabel_->currentText().isEmpty()) cboSeasonLabel_->setEditText(QStringLiteral("Weeks"));
  } else {
    EnableSeasonControls(false);
  }
  EnableSurvivorControls(true);
}

void frmSetup::cbPlayoffExtension_Click() {
  const setup::TemplateListEntry* entry = SelectedEntry();
  if (!entry) return;
  // The new text runs TXTSeasonTimes_Change in turn, which moves the arrows to the same count.
  TXTSeasonTimes_->setText(
      QString::number(cbPlayoffExtension_->isChecked() ? entry->PlayoffSeasonTimes : entry->SeasonTimes));
}

void frmSetup::TXTSeasonTimes_Change() {
  bool ok = false;
  const int value = TXTSeasonTimes_->text().trimmed().toInt(&ok);
  // An empty box or text that is no number leaves the arrows at their last value; refusing such
  // text is left to OK.
  if (!ok) return;
  // Without the blocker the arrows would write back into the box while the manager types: "05"
  // would turn into "5", and "0", which the range raises to 1, could turn into "1".
  const QSignalBlocker blocker(udSeasonTimes_);
  udSeasonTimes_->setValue(value);
}

void frmSetup::udSeasonTimes_Change(int value) { TXTSeasonTimes_->setText(QString::number(value)); }

void frmSetup::btnSurvivor_Click() {
  // A notice only: the options window opens in either case.
  if (pool::state().Setup.Int(u"GamesPlayedSoFar") > 0) {
    Info(QStringLiteral("Be advised that any changes to your Survivor Pool settings will not impact rounds already "
                        "played."));
  }
  // Gets the period text as it stands in the box, not the stored count, so a change not yet
  // confirmed with OK counts there too.
  frmSurvivor survivor(TXTSeasonTimes_->text(), cbSurvivor_->isEnabled(), this);
  survivor.exec();
}

void frmSetup::AfterLoad_Timer() {
  // Starts from "changeable"; the branches below take it back through Lock or directly.
  setupUnlocked_ = true;
  AfterLoad_->stop();
  afterLoadDone_ = true;
  const pool::State& p = pool::state();
  // Kept for BUT_Ok_Click, which asks before resetting pairings only when some or all teams are
  // entered.
  teamEntryStatus_ = bracket::TeamEntryStatus(p);
  // Recorded results or picks are the strictest case and are tested first, whatever the format.
  // The survivor controls and Ok are left out of Lock.
  if (bracket::AnyResultsOrPicksEntered(p)) {
    Info(QStringLiteral("You have already recorded game results and/or have player/default picks into the pool so "
                        "you will not be able to modify the base tournament setup."));
    Lock();
    return;
  }
  // With no games played so far the pool is still new, and nothing is locked.
  if (p.Setup.Int(u"GamesPlayedSoFar") <= 0) return;
  const QString kind = setup::PoolKindName(p.Setup);
  if (p.Setup.BracketOrHeadToHead() != QLatin1String("B")) {
    Info(QStringLiteral("This is part of a ") + kind +
         QStringLiteral(" already in progress so you will not be able to modify the tournament type."));
    // A head-to-head pool in progress loses only its format and template choice here; the season
    // boxes keep the state the selected template gave them. A bracket pool falls through to the
    // full Lock.
    rbBracket_->setEnabled(false);
    rbHeadToHead_->setEnabled(false);
    TourneyTree_->setEnabled(false);
    setupUnlocked_ = false;
    return;
  }
  Info(QStringLiteral("This is part of a ") + kind +
       QStringLiteral(" already in progress so you will not be able to modify the tournament setup."));
  Lock();
}

void frmSetup::Lock() {
  for (QWidget* control : std::initializer_list<QWidget*>{TXT_TourneySize_, rbBracket_, rbHeadToHead_, TourneyTree_,
                                                          TXTSeasonTimes_, udSeasonTimes_, cboSeasonLabel_}) {
    control->setEnabled(false);
  }
  setupUnlocked_ = false;
}

void frmSetup::Refuse(const setup::TypeRefusal& refusal) {
  // OK has set the hourglass, which must go before the message waits for an answer. Afterwards the
  // focus returns to the box at fault, if there is one.
  core::SetMousePointer(core::POINTER_DEFAULT);
  Info(refusal.Message);
  switch (refusal.Focus) {
    case setup::TypeRefusal::Size: core_forms::SelectAllText(TXT_TourneySize_); break;
    case setup::TypeRefusal::Periods: core_forms::SelectAllText(TXTSeasonTimes_); break;
    case setup::TypeRefusal::Label: cboSeasonLabel_->setFocus(); break;
    case setup::TypeRefusal::None: break;
  }
}

// A template whose schedule is not final: offers to look for a newer template file, then
// asks whether to go on with the last known schedule. False stops OK.
bool frmSetup::ConfirmUnfinalizedTemplate(setup::TemplateListEntry& entry) {
  const QString title = QStringLiteral("Template Not Finalized");
  // Reads entry through a reference, so the same test gives a fresh answer after a reread below.
  // Only "N" counts as not final; a blank value passes.
  const auto isFinal = [&] { return entry.Finalized.trimmed() != QLatin1String("N"); };
  // The question arises only for a pool of the program's own year; any other year goes on without
  // asking.
  if (isFinal() || pool::state().Setup.Text(u"Year_Of_Tourney").trimmed() != core::kVersionYear) return true;
  const int look = Ask(QStringLiteral("This template has not yet been finalized because the schedule either has not "
                                      "been announced yet or was not available when this version was released.\r\n\r\n"
                                      "Would you like to see if the template has now been finalized?"),
                       title, core::MB_DEFBUTTON2);
  if (look == core::IDYES) {
    const auto& check = setup::tournamentTypeServices().CheckTemplateConfig;
    // With no checking service set, the manager is told so and still gets the final question
    // below.
    if (!check) core::ShowNotYetAvailable(QStringLiteral("Template setup changes cannot be checked for yet."));
    if (check && check()) {
      const qint16 id = entry.Id;
      ReadTemplateDefinitions();
      SelectTemplateNode(id);
      // entry is the caller's copy, so the reread data also reaches the later steps of OK. If the
      // template is gone from the new list, the old data stays.
      if (const setup::TemplateListEntry* reread = SelectedEntry()) entry = *reread;
    }
  }
  // Can be true here only after a reread, because a template that was final at the start has
  // already returned.
  if (isFinal()) {
    Info(QStringLiteral("The new template has been finalized."));
    return true;
  }
  return Ask(QStringLiteral("This template has not yet been finalized because the schedule has not been announced "
                            "yet.  Once the schedule is announced, we will update the template configuration "
                            "appropriately based on the schedule.\r\n\r\nUntil then, the template is using the last "
                            "known schedule which may or may not be the same as the new schedule so any files you "
                            "create now may not be compatible with the schedule once it is finalized.  You should "
                            "proceed only if you want to try out this feature but when the template is finalized you "
                            "will need to create a new a pool file using the actual schedule.\r\n\r\nProceed anyway?"),
             title, core::MB_DEFBUTTON2) == core::IDYES;
}

void frmSetup::BUT_Ok_Click() {
  // Every early exit below has to restore the pointer, either through Refuse or by itself.
  core::SetMousePointer(core::POINTER_HOURGLASS);
  const setup::TemplateListEntry* selected = SelectedEntry();
  if (!selected) {
    Refuse({QStringLiteral("You must select a tournament not a folder."), setup::TypeRefusal::None});
    return;
  }
  // Copied because ConfirmUnfinalizedTemplate can rebuild the list, which would leave the selected
  // pointer dangling.
  setup::TemplateListEntry entry = *selected;
  pool::State& p = pool::state();
  const bool headToHead = rbHeadToHead_->isChecked();

  int size = 0;
  setup::TypeRefusal refusal = setup::CheckTourneySize(TXT_TourneySize_->text(), headToHead, &size);
  if (refusal.refused()) return Refuse(refusal);
  int periods = 0;
  // A bracket has no periods: the check is skipped and 0 goes into the choice.
  if (headToHead) {
    refusal = setup::CheckSeasonTimes(TXTSeasonTimes_->text(), cboSeasonLabel_->currentText(),
                                      cbSurvivor_->isChecked(), p.Setup, &periods);
    if (refusal.refused()) return Refuse(refusal);
  }
  if (!ConfirmUnfinalizedTemplate(entry)) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return;
  }

  // Worked out after the template question, since that step may have replaced entry with newer
  // data.
  const setup::ResetReason reason = setup::TournamentResetReason(entry.Id, size, p.Setup);
  // The question is asked only when there are pairings to lose. With no teams entered the reset
  // goes ahead unasked, and ResetNeeded below is still true.
  if (reason != setup::ResetReason::None &&
      (teamEntryStatus_ == QLatin1String("ALL") || teamEntryStatus_ == QLatin1String("SOME"))) {
    const QString why = reason == setup::ResetReason::Size
                            ? QStringLiteral("You have modified the tournament size so the existing pairings "
                                             "information will be reset to accomodate the new format.")
                            : QStringLiteral("You have selected a new template type so the existing pairings "
                                             "information will be reset to accomodate the new format.");
    if (Ask(why + QStringLiteral("\n\nDo you wish to continue and reset the pairings?"),
            QStringLiteral("Reset Pairings")) == core::IDNO) {
      core::SetMousePointer(core::POINTER_DEFAULT);
      return;
    }
  }

  const setup::FormatSwitch formatSwitch = setup::FormatSwitchFor(entry, headToHead, p.Setup);
  QString question;
  switch (formatSwitch) {
    case setup::FormatSwitch::ToHeadToHead:
      question = QStringLiteral(
          "You have selected to switch your tournament to a Head-to-Head Pool.\r\n\r\nThis type of tournament is used "
          "when teams play in a NON-BRACKETED way such as weekly professional football games or college football "
          "bowl games.\r\n\r\nBy doing this, certain features will not be available such as:\r\n\r\nChampions "
          "Summary\r\nTournament Scenarios\r\n\r\nContinue and switch the tournament type anyway?");
      break;
    case setup::FormatSwitch::ToBracket:
      question = QStringLiteral(
          "You have selected to switch your tournament to a Bracket Pool.\r\n\r\nThis type of tournament is used when "
          "teams play in a BRACKETED way such as the college basketball tournament or NBA playoffs.\r\n\r\nContinue "
          "and switch the tournament type anyway?");
      break;
    case setup::FormatSwitch::ToRoundByRound:
      question = QStringLiteral(
          "You have selected to switch your tournament to a Round-By-Round Repick Pool.  By doing this, certain "
          "features will not be available such as:\r\n\r\nChampions Summary\r\nTournament Scenarios\r\nPlayer "
          "Scenarios\r\n\r\nContinue and switch the entry method anyway?");
      break;
    case setup::FormatSwitch::None:
      break;
  }
  // FormatSwitch::None leaves the text empty, so OK goes on without a beep or a question.
  if (!question.isEmpty()) {
    core::feedbackUi().Beep();
    if (Ask(question, QStringLiteral("Entry Settings")) == core::IDNO) {
      core::SetMousePointer(core::POINTER_DEFAULT);
      return;
    }
  }

  setup::TournamentTypeChoice choice;
  choice.Entry = entry;
  choice.TeamsPlaying = size;
  choice.HeadToHead = headToHead;
  choice.SeasonTimes = periods;
  choice.SeasonLabel = cboSeasonLabel_->currentText();
  choice.Switch = formatSwitch;
  choice.ResetNeeded = reason != setup::ResetReason::None;
  choice.Unlocked = setupUnlocked_;
  choice.Survivor = cbSurvivor_->isChecked();
  choice.PlayoffExtension = cbPlayoffExtension_->isChecked();
  // The pool is rewritten before accept, so a caller that sees the window accepted finds the new
  // setup in place.
  setup::ApplyTournamentType(choice, p);
  accept();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmSetup::BUT_Cancel_Click() { reject(); }

void frmSetup::BU_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

}  // namespace setup_forms
