/*
 * Edits the survivor settings of the open pool in a fixed-size dialog. The constructor builds the
 * controls, connects them and only then fills them from the setup record, so a loading flag keeps
 * the filling from counting as an edit. After that, Changed notes edits, and OK copies the
 * controls back into the record. OK marks the pool changed when an edit was noted or the miss
 * count differs from the stored one.
 */
#include "setup/forms/frmSurvivor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "setup/flags.h"

namespace setup_forms {
namespace {

// Shared by the typing limit on the name box and the cut made on OK, so both stop at the same
// length. The longest built-in name, "Last Man Standing", has 17 characters and fits.
constexpr int kNameWidth = 20;

}  // namespace

frmSurvivor::frmSurvivor(const QString& periodsText, bool survivorEnabled, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmSurvivor"));
  setWindowTitle(QStringLiteral("Survivor Options"));

  rbWinner_ = new QRadioButton(QStringLiteral("Winner Pool"), this);
  rbWinner_->setObjectName(QStringLiteral("rbWinner"));
  rbLoser_ = new QRadioButton(QStringLiteral("Loser Pool"), this);
  rbLoser_->setObjectName(QStringLiteral("rbLoser"));
  txtSurvivorName_ = new QComboBox(this);
  txtSurvivorName_->setObjectName(QStringLiteral("txtSurvivorName"));
  txtSurvivorName_->setEditable(true);
  // A style name typed by the manager is used as it stands but is not added to the drop-down list.
  txtSurvivorName_->setInsertPolicy(QComboBox::NoInsert);
  core_forms::RefuseTypingWhenFull(txtSurvivorName_->lineEdit(), kNameWidth);
  txtSurvivorName_->setMinimumWidth(160);
  lstEliminatedAfter_ = new QComboBox(this);
  lstEliminatedAfter_->setObjectName(QStringLiteral("lstEliminatedAfter"));
  cbDuplicatesAllowed_ = new QCheckBox(QStringLiteral("Duplicate Picks Are Allowed"), this);
  cbDuplicatesAllowed_->setObjectName(QStringLiteral("cbDuplicatesAllowed"));
  cbMissIsLoss_ = new QCheckBox(QStringLiteral("Missed Weeks Count As A Miss"), this);
  cbMissIsLoss_->setObjectName(QStringLiteral("cbMissIsLoss"));
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("BUT_Ok"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("BUT_Cancel"));
  // Without auto-default, Cancel and Help do not take over the Enter key when they have the focus;
  // Enter keeps going to Ok.
  cancel->setAutoDefault(false);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("BU_Help"));
  help->setAutoDefault(false);

  auto* settings = new QGroupBox(QStringLiteral("Survivor Settings"), this);
  auto* type = new QGroupBox(QStringLiteral("Survivor Type"), settings);
  auto* typeLayout = new QHBoxLayout(type);
  typeLayout->addWidget(rbWinner_);
  typeLayout->addWidget(rbLoser_);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel(QStringLiteral("Style Name:"), settings));
  nameRow->addWidget(txtSurvivorName_, 1);
  auto* missRow = new QHBoxLayout;
  missRow->addWidget(new QLabel(QStringLiteral("Player Is Eliminated After "), settings));
  missRow->addWidget(lstEliminatedAfter_);
  missRow->addWidget(new QLabel(QStringLiteral("Misses"), settings));
  missRow->addStretch();
  auto* inner = new QVBoxLayout(settings);
  inner->addWidget(type);
  inner->addLayout(nameRow);
  inner->addLayout(missRow);
  inner->addWidget(cbDuplicatesAllowed_);
  inner->addWidget(cbMissIsLoss_);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  buttons->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addWidget(settings);
  top->addLayout(buttons);
  // The dialog takes the size its layout asks for and cannot be resized by hand.
  top->setSizeConstraint(QLayout::SetFixedSize);

  // Connected before the controls are filled, so the setChecked and setEditText calls below
  // already reach Changed, which ignores them while loading_ is true. The list of misses has no
  // connection here; OK compares its value with the stored one instead.
  connect(rbWinner_, &QRadioButton::toggled, this, &frmSurvivor::Changed);
  connect(rbLoser_, &QRadioButton::toggled, this, &frmSurvivor::Changed);
  connect(cbDuplicatesAllowed_, &QCheckBox::toggled, this, &frmSurvivor::Changed);
  connect(cbMissIsLoss_, &QCheckBox::toggled, this, &frmSurvivor::Changed);
  connect(txtSurvivorName_, &QComboBox::editTextChanged, this, &frmSurvivor::Changed);
  connect(ok, &QPushButton::clicked, this, &frmSurvivor::BUT_Ok_Click);
  connect(cancel, &QPushButton::clicked, this, &frmSurvivor::BUT_Cancel_Click);
  connect(help, &QPushButton::clicked, this, &frmSurvivor::BU_Help_Click);

  // Form_Load.
  pool::SetupRecord& s = pool::state().Setup;
  core_forms::ApplyFormFontDefaults(this);
  (s.Text(u"SurvivorWinnerOrLoser") == QLatin1String("W") ? rbWinner_ : rbLoser_)->setChecked(true);

  // The misses cannot outnumber the periods; the pool takes the lower count at once. Without
  // a period count the list offers the stored count.
  int stored = s.Int(u"SurvivorEliminationAfter");
  bool numeric = false;
  // Empty or non-numeric text leaves numeric false and takes the fallback below. With "5" and a
  // stored count of 7, the stored count becomes 5 and the list runs from 1 to 5. With no number
  // and a stored count of 0, the list holds just "1".
  int periods = periodsText.trimmed().toInt(&numeric);
  if (numeric && periods >= 1) {
    if (stored > periods) {
      stored = periods;
      s.SetInt(u"SurvivorEliminationAfter", stored);
    }
  } else {
    periods = std::max(stored, 1);
  }
  for (int n = 1; n <= periods; ++n) lstEliminatedAfter_->addItem(QString::number(n));
  // List position is the count less one, so a stored 5 selects position 4. Both branches above
  // leave periods at 1 or more, which keeps the upper bound of the clamp from falling below its
  // lower bound. A stored 0 selects position 0.
  lstEliminatedAfter_->setCurrentIndex(std::clamp(stored - 1, 0, periods - 1));

  txtSurvivorName_->addItems({QStringLiteral("Survivor"), QStringLiteral("King of the Hill"),
                              QStringLiteral("Last Man Standing"), QStringLiteral("Suicide")});
  // Has to follow addItems: filling an empty combo box selects its first entry, which would
  // otherwise replace the stored name with "Survivor".
  txtSurvivorName_->setEditText(core::TrimRight(s.Text(u"SurvivorName")));
  cbDuplicatesAllowed_->setChecked(s.Text(u"SurvivorDuplicatesAllowed") == setup::kYes);
  cbMissIsLoss_->setChecked(s.Text(u"SurvivorMissedCountAsLoss") == setup::kYes);
  if (!survivorEnabled) {
    // The element type is spelled out because the controls are pointers to different classes, from
    // which a plain braced list could not deduce one type.
    for (QWidget* control : std::initializer_list<QWidget*>{rbWinner_, rbLoser_, lstEliminatedAfter_,
                                                            cbDuplicatesAllowed_, cbMissIsLoss_, txtSurvivorName_}) {
      control->setEnabled(false);
    }
  }
  // Last step of the load. Any control filled after loading_ turns false would count as an edit by
  // the manager.
  SurvivorChanged_ = false;
  loading_ = false;
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmSurvivor::Changed() {
  if (!loading_) SurvivorChanged_ = true;
}

void frmSurvivor::BUT_Ok_Click() {
  pool::State& p = pool::state();
  pool::SetupRecord& s = p.Setup;
  // Loading shows anything but "W" as a loser pool, so OK turns any other stored text into "L".
  s.SetText(u"SurvivorWinnerOrLoser", rbWinner_->isChecked() ? QStringLiteral("W") : QStringLiteral("L"));
  const int misses = lstEliminatedAfter_->currentIndex() + 1;
  // Must compare before the next line overwrites the stored count. A stored 0 was shown as 1, so
  // OK then stores 1 and marks the pool changed even if nothing was touched.
  if (misses != s.Int(u"SurvivorEliminationAfter")) SurvivorChanged_ = true;
  s.SetInt(u"SurvivorEliminationAfter", misses);
  s.SetText(u"SurvivorDuplicatesAllowed", cbDuplicatesAllowed_->isChecked() ? setup::kYes : setup::kNo);
  s.SetText(u"SurvivorMissedCountAsLoss", cbMissIsLoss_->isChecked() ? setup::kYes : setup::kNo);
  s.SetText(u"SurvivorName", txtSurvivorName_->currentText().left(kNameWidth));
  // The mark is only ever set here, never cleared, so changes noted elsewhere in the pool survive
  // an OK without edits.
  if (SurvivorChanged_) p.PoolChanged = setup::kYes;
  accept();
}

void frmSurvivor::BUT_Cancel_Click() { reject(); }

void frmSurvivor::BU_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

}  // namespace setup_forms
