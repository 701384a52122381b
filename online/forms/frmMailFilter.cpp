/*
 * Lets the user keep a list of mail filters, edit them one at a time and ask for a mailing with
 * one of them. Opening the list loads the pool's filters into working slots in mailFilterState();
 * the detail dialog fills itself from one slot and writes it back, the slot being named by
 * SelectedMailFilter, which counts from 1 and is set to 0 for a new filter. OK and Send Mail in
 * the list store the slots in the pool and refill the main window's filter menu. The mailing
 * itself is left to the caller of ShowMailFilters, which learns of the request from the return
 * value.
 */
#include "online/forms/frmMailFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/state.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/text.h"
#include "mainglue/mainglue.h"
#include "online/forms/dialogflags.h"
#include "online/mailfilter.h"
#include "pool/playertable.h"
#include "pool/state.h"

namespace online_forms {
namespace {

using online::mailFilterState;

// The click handlers set the hourglass only after their early returns, so no path through them
// leaves it on.
void FilterHourglass() { core::SetMousePointer(core::POINTER_HOURGLASS); }
void FilterDefaultPointer() { core::SetMousePointer(core::POINTER_DEFAULT); }

// "^" ends a stored field, so no name or value may hold one.
QLineEdit* FilterBox(const QString& name, int width, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setMaxLength(width);
  // Inside the brackets the first caret negates and the second is the character itself, so text of
  // any length without a caret passes. An edit that would bring one in is refused, whether typed
  // or pasted.
  box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^^]*")), box));
  core_forms::SelectAllTextOnFocus(box);
  return box;
}

QComboBox* FilterChoice(const QString& name, const QStringList& items, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->addItems(items);
  return combo;
}

QCheckBox* FilterCriterion(const QString& name, QWidget* parent) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(name);
  return box;
}

// Load tests for exactly "Y", so a field holding anything else, even nothing, reads as no.
QString FilterYesNo(bool yes) { return yes ? QStringLiteral("Y") : QStringLiteral("N"); }

}  // namespace

// ---- the list ------------------------------------------------------------------------------

frmMailFilter::frmMailFilter(QWidget* parent) : QDialog(parent, kFixedDialog) {
  setObjectName(QStringLiteral("frmMailFilter"));
  setWindowTitle(QStringLiteral("Mail Filters"));
  lstFilters_ = new QListWidget(this);
  lstFilters_->setObjectName(QStringLiteral("lstFilters"));
  lstFilters_->setMinimumSize(220, 180);
  cmdEdit_ = core_forms::NamedButton(QStringLiteral("cmdEdit"), QStringLiteral("Edit..."), this);
  cmdRemove_ = core_forms::NamedButton(QStringLiteral("cmdRemove"), QStringLiteral("Remove"), this);
  cmdNew_ = core_forms::NamedButton(QStringLiteral("cmdNew"), QStringLiteral("New..."), this);
  cmdGo_ = core_forms::NamedButton(QStringLiteral("cmdGo"), QStringLiteral("Send Mail..."), this);
  auto* side = new QVBoxLayout;
  for (QPushButton* b : {cmdEdit_, cmdRemove_, cmdNew_}) side->addWidget(b);
  side->addSpacing(12);
  side->addWidget(cmdGo_);
  side->addStretch();
  auto* label = new QLabel(QStringLiteral("Mail Filter:"), this);
  label->setBuddy(lstFilters_);
  auto* grid = new QGridLayout;
  grid->addWidget(label, 0, 0);
  grid->addWidget(lstFilters_, 1, 0);
  grid->addLayout(side, 1, 1);
  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  buttons.Help->setObjectName(QStringLiteral("Help"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdNew_, &QPushButton::clicked, this, &frmMailFilter::cmdNew_Click);
  connect(cmdEdit_, &QPushButton::clicked, this, &frmMailFilter::cmdEdit_Click);
  connect(cmdRemove_, &QPushButton::clicked, this, &frmMailFilter::cmdRemove_Click);
  connect(cmdGo_, &QPushButton::clicked, this, &frmMailFilter::cmdGo_Click);
  connect(buttons.Ok, &QPushButton::clicked, this, &frmMailFilter::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });

  core_forms::ApplyFormFontDefaults(this);
  // Loaded afresh at each opening, which is why Cancel needs no undo: the working slots it leaves
  // behind are replaced next time. It must come before the list is filled from those slots.
  online::LoadWorkingMailFilters(pool::state());
  FillMailFilterList();
  FilterDefaultPointer();
}

// Rebuilds the list from the working slots and selects the first row, so an earlier selection is
// lost. With no filter in use a placeholder row is added, the list and the buttons that need a
// filter are disabled, and no row is current.
void frmMailFilter::FillMailFilterList() {
  lstFilters_->clear();
  for (int slot = 1; slot <= online::kMailFilterSlots; ++slot) {
    if (online::WorkingSlotUsed(slot)) {
      lstFilters_->addItem(online::MailFilterName(mailFilterState().WorkingMailFilters.value(slot - 1)));
    }
  }
  const bool any = lstFilters_->count() > 0;
  if (!any) lstFilters_->addItem(QStringLiteral("No filters"));
  for (QWidget* w : {static_cast<QWidget*>(cmdEdit_), static_cast<QWidget*>(cmdGo_), static_cast<QWidget*>(cmdRemove_),
                     static_cast<QWidget*>(lstFilters_)}) {
    w->setEnabled(any);
  }
  lstFilters_->setCurrentRow(any ? 0 : -1);
}

// Turns the current row into a slot number: row 2 is slot 3. This holds only while the used slots
// run from 1 without a gap, because FillMailFilterList skips unused ones. Returns false, leaving
// the selection as it was, when no row is current or the slot is unused, as with the placeholder.
bool frmMailFilter::SelectListedFilter() {
  const int row = lstFilters_->currentRow();
  if (row < 0 || !online::WorkingSlotUsed(row + 1)) return false;
  mailFilterState().SelectedMailFilter = static_cast<qint16>(row + 1);
  return true;
}

void frmMailFilter::cmdNew_Click() {
  // Testing the last slot alone is enough because the used slots are taken to be packed from 1.
  // The 10 in the message is fixed text and has to be kept in step with kMailFilterSlots.
  if (online::WorkingSlotUsed(online::kMailFilterSlots)) {
    core::ShowMessage(QStringLiteral("You are only able to create 10 mail filters and you have reached that limit."),
                      core::MB_ICONINFORMATION);
    return;
  }
  FilterHourglass();
  // Zero makes the detail dialog start from the fields of a new filter. The list is refilled
  // afterwards only if the number has risen above 0 by then.
  mailFilterState().SelectedMailFilter = 0;
  frmMailFilterDetail detail(this);
  detail.exec();
  if (mailFilterState().SelectedMailFilter > 0) FillMailFilterList();
  FilterDefaultPointer();
}

void frmMailFilter::cmdEdit_Click() {
  if (!SelectListedFilter()) return;
  FilterHourglass();
  frmMailFilterDetail detail(this);
  detail.exec();
  FillMailFilterList();
  FilterDefaultPointer();
}

void frmMailFilter::cmdRemove_Click() {
  if (!SelectListedFilter()) return;
  FilterHourglass();
  // The pool's stored filters are not written here; that waits for OK or Send Mail.
  online::RemoveWorkingMailFilter(mailFilterState().SelectedMailFilter);
  FillMailFilterList();
  FilterDefaultPointer();
}

void frmMailFilter::StoreWorkingMailFilters() {
  pool::State& p = pool::state();
  // The pool is marked as changed when the store returns true. The menu is built from the pool's
  // filters and not from the working slots, so it has to be refilled after the store.
  if (online::StoreMailFilters(p, mailFilterState().WorkingMailFilters)) p.PoolChanged = QStringLiteral("Y");
  FillMailFilterMenu();
}

void frmMailFilter::BUT_Ok_Click() {
  FilterHourglass();
  StoreWorkingMailFilters();
  FilterDefaultPointer();
  accept();
}

// The mailing reads the stored filters, so the working ones are stored first: otherwise an
// unsaved edit would be ignored, and a filter new since the last OK would be a blank slot.
void frmMailFilter::cmdGo_Click() {
  if (!SelectListedFilter()) return;
  FilterHourglass();
  StoreWorkingMailFilters();
  // ShowMailFilters returns this flag once the dialog has closed. SelectedMailFilter, set at the
  // top, still names the chosen slot for the mailing.
  mailFilterState().MailFilterSendRequested = true;
  FilterDefaultPointer();
  accept();
}

// ---- one filter ----------------------------------------------------------------------------

frmMailFilterDetail::frmMailFilterDetail(QWidget* parent) : QDialog(parent, kFixedDialog) {
  setObjectName(QStringLiteral("frmMailFilterDetail"));
  txtFilterName_ = FilterBox(QStringLiteral("txtFilterName"), online::kMailFilterNameLength, this);
  cbPlayerID_ = FilterCriterion(QStringLiteral("cbPlayerID"), this);
  PlayerID_ = FilterBox(QStringLiteral("PlayerID"), 50, this);
  // Controls are numbered from 1 in their object names and from 0 in the arrays. Fields 1 to 3
  // take a text or list value, while 4 and 5 take Yes or No and sit in YesNoInfo_ at n - 4.
  for (int n = 1; n <= 5; ++n) cbPlayerInfo_[n - 1] = FilterCriterion(QStringLiteral("cbPlayerInfo%1").arg(n), this);
  for (int n = 1; n <= 3; ++n) {
    PlayerInfo_[n - 1] = FilterBox(QStringLiteral("PlayerInfo%1").arg(n), 50, this);
    lstInfo_[n - 1] = FilterChoice(QStringLiteral("lstInfo%1").arg(n), {}, this);
  }
  for (int n = 4; n <= 5; ++n) {
    // The order of the items matters here and for the picks below: Load and Fields take index 0 as
    // "Y" and index 1 as "N".
    YesNoInfo_[n - 4] = FilterChoice(QStringLiteral("YesNoInfo%1").arg(n), {QStringLiteral("Yes"), QStringLiteral("No")}, this);
  }
  cbPicks_ = FilterCriterion(QStringLiteral("cbPicks"), this);
  cbPicks_->setText(QStringLiteral("Where Player Picks"));
  lstPicks_ = FilterChoice(QStringLiteral("lstPicks"), {QStringLiteral("Exist"), QStringLiteral("Do Not Exist")}, this);

  auto* grid = new QGridLayout;
  auto* nameLabel = new QLabel(QStringLiteral("Filter Name:"), this);
  nameLabel->setBuddy(txtFilterName_);
  grid->addWidget(nameLabel, 0, 0);
  grid->addWidget(txtFilterName_, 0, 1);
  grid->setRowMinimumHeight(1, 8);
  grid->addWidget(cbPlayerID_, 2, 0);
  grid->addWidget(PlayerID_, 2, 1);
  for (int n = 1; n <= 3; ++n) {
    auto* values = new QHBoxLayout;
    values->setContentsMargins(0, 0, 0, 0);
    values->addWidget(PlayerInfo_[n - 1]);
    // The text box and the list share one cell; Load shows one of them and hides the other.
    values->addWidget(lstInfo_[n - 1]);
    grid->addWidget(cbPlayerInfo_[n - 1], 2 + n, 0);
    grid->addLayout(values, 2 + n, 1);
  }
  for (int n = 4; n <= 5; ++n) {
    grid->addWidget(cbPlayerInfo_[n - 1], 2 + n, 0);
    grid->addWidget(YesNoInfo_[n - 4], 2 + n, 1, Qt::AlignLeft);
  }
  grid->addWidget(cbPicks_, 8, 0);
  grid->addWidget(lstPicks_, 8, 1, Qt::AlignLeft);
  grid->setColumnMinimumWidth(1, 240);
  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  buttons.Help->setObjectName(QStringLiteral("Help"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addSpacing(8);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(buttons.Ok, &QPushButton::clicked, this, &frmMailFilterDetail::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  core_forms::ApplyFormFontDefaults(this);
  // Last, because it fills the controls created above and decides which of them are shown.
  Load();
}

// Fills the controls from the selected working slot, or from the defaults when the slot is 0.
// Stored values are right-trimmed on the way in, and Fields trims again on the way out, so
// trailing blanks are never part of a name or value.
void frmMailFilterDetail::Load() {
  using namespace online;
  const pool::State& p = pool::state();
  const int slot = mailFilterState().SelectedMailFilter;
  const QStringList f = slot > 0 ? SplitMailFilter(mailFilterState().WorkingMailFilters.value(slot - 1))
                                 : NewMailFilterFields();
  setWindowTitle(slot > 0 ? QStringLiteral("Edit Mail Filter [") + core::TrimRight(f[kFilterName]) + QLatin1Char(']')
                          : QStringLiteral("Create New Mail Filter"));
  const auto where = [&](const char16_t* label, bool colon) {
    // A checkbox would take an ampersand in the pool's own label as a shortcut mark, so it is
    // escaped. The colon goes only on labels followed by a text or list value: a label
    // "Department" for field 1 reads "Where Department:", and for field 4 "Where Department".
    return core::EscapeAmpersands(QStringLiteral("Where ") + p.Setup.Text(label).trimmed() +
                                  (colon ? QStringLiteral(":") : QString()));
  };
  cbPlayerID_->setText(where(u"PlayerIDLAB", true));
  const char16_t* const kLabels[5] = {u"PlayerInfo1LAB", u"PlayerInfo2LAB", u"PlayerInfo3LAB", u"PlayerInfo4LAB",
                                      u"PlayerInfo5LAB"};
  for (int n = 1; n <= 5; ++n) cbPlayerInfo_[n - 1]->setText(where(kLabels[n - 1], n <= 3));

  txtFilterName_->setText(core::TrimRight(f[kFilterName]));
  cbPlayerID_->setChecked(f[kFilterUseID] == QLatin1String("Y"));
  PlayerID_->setText(core::TrimRight(f[kFilterID]));
  // Each use flag lies two places after the one before, with the values interleaved: field 3 has
  // its flag at kFilterUseInfo1 + 4 and its value at kFilterInfo1 + 4. The field order must keep
  // this spacing, which Fields and ValueControl rely on too.
  for (int n = 1; n <= 5; ++n) cbPlayerInfo_[n - 1]->setChecked(f[kFilterUseInfo1 + 2 * (n - 1)] == QLatin1String("Y"));
  for (int n = 1; n <= 3; ++n) {
    const QString value = core::TrimRight(f[kFilterInfo1 + 2 * (n - 1)]);
    // The pool's setup decides for each field: type 1 is chosen from a list, and any other type is
    // free text.
    const bool list = p.Setup.Int(QStringLiteral("Info%1Type").arg(n)) == 1;
    PlayerInfo_[n - 1]->setText(value);
    lstInfo_[n - 1]->clear();
    // Only a shown list is read: a free-text field's list file is neither read nor missed.
    if (list) core_forms::FillComboFromList(n, core::TrimRight(pool::PlayerInfoListItems(p, n)), lstInfo_[n - 1], value, 1);
    PlayerInfo_[n - 1]->setVisible(!list);
    lstInfo_[n - 1]->setVisible(list);
  }
  YesNoInfo_[0]->setCurrentIndex(f[kFilterInfo4] == QLatin1String("Y") ? 0 : 1);
  YesNoInfo_[1]->setCurrentIndex(f[kFilterInfo5] == QLatin1String("Y") ? 0 : 1);
  cbPicks_->setChecked(f[kFilterUsePicks] == QLatin1String("Y"));
  lstPicks_->setCurrentIndex(f[kFilterPicks] == QLatin1String("Y") ? 0 : 1);
  // The list sets the hourglass before building this dialog; it is cleared here so that the user
  // does not edit under it.
  FilterDefaultPointer();
}

// The reverse of Load: gathers the controls into one filter in the stored field order. Values are
// taken even when their checkbox is off, so switching a criterion off does not lose what was
// typed.
QStringList frmMailFilterDetail::Fields() const {
  using namespace online;
  QStringList f(kMailFilterFields);
  f[kFilterName] = core::TrimRight(txtFilterName_->text());
  f[kFilterUseID] = FilterYesNo(cbPlayerID_->isChecked());
  f[kFilterID] = core::TrimRight(PlayerID_->text());
  for (int n = 1; n <= 5; ++n) f[kFilterUseInfo1 + 2 * (n - 1)] = FilterYesNo(cbPlayerInfo_[n - 1]->isChecked());
  for (int n = 1; n <= 3; ++n) {
    // isHidden() reports the choice made in Load even before the dialog is on screen, whereas
    // isVisible() would be false for both controls until then.
    const bool list = !lstInfo_[n - 1]->isHidden();
    f[kFilterInfo1 + 2 * (n - 1)] = core::TrimRight(list ? lstInfo_[n - 1]->currentText() : PlayerInfo_[n - 1]->text());
  }
  f[kFilterInfo4] = FilterYesNo(YesNoInfo_[0]->currentIndex() == 0);
  f[kFilterInfo5] = FilterYesNo(YesNoInfo_[1]->currentIndex() == 0);
  f[kFilterUsePicks] = FilterYesNo(cbPicks_->isChecked());
  f[kFilterPicks] = FilterYesNo(lstPicks_->currentIndex() == 0);
  return f;
}

// Finds the control to focus for a refused field, choosing between text box and list as Fields
// does. The flags, the Yes or No fields and the picks have none and give null, which the caller
// checks.
QWidget* frmMailFilterDetail::ValueControl(int field) const {
  using namespace online;
  switch (field) {
    case kFilterName: return txtFilterName_;
    case kFilterID: return PlayerID_;
    case kFilterInfo1:
    case kFilterInfo2:
    case kFilterInfo3: {
      // The value fields are two apart, so kFilterInfo3 gives 4 / 2 = 2, the third control.
      const int n = (field - kFilterInfo1) / 2;
      return lstInfo_[n]->isHidden() ? static_cast<QWidget*>(PlayerInfo_[n]) : lstInfo_[n];
    }
    default: return nullptr;
  }
}

void frmMailFilterDetail::BUT_Ok_Click() {
  const QStringList fields = Fields();
  const online::MailFilterRefusal refusal = online::ValidateMailFilter(fields, pool::state());
  // An empty message means the filter is accepted. Otherwise the dialog stays open with everything
  // typed still in place.
  if (!refusal.Message.isEmpty()) {
    core::ShowMessage(refusal.Message, core::MB_ICONINFORMATION);
    if (QWidget* control = ValueControl(refusal.Field)) control->setFocus();
    return;
  }
  const int slot = mailFilterState().SelectedMailFilter;
  if (slot < 1 || slot > online::kMailFilterSlots) return;  // no free slot: New... refuses that first
  QStringList& working = mailFilterState().WorkingMailFilters;
  // Guarantees that index slot - 1 exists even if the working list is shorter than the full number
  // of slots.
  working.resize(online::kMailFilterSlots);
  working[slot - 1] = online::JoinMailFilter(fields);
  pool::state().PoolChanged = QStringLiteral("Y");
  accept();
}

// ---- the menu and the command --------------------------------------------------------------

void FillMailFilterMenu() {
  glue::MainWindowView* view = glue::mainWindowView();
  // There may be no main window to update, and the store that came before does not depend on one.
  if (!view) return;
  const QList<online::MailFilterMenuItem> items = online::MailFilterMenuItems(pool::state());
  for (int k = 0; k < items.size(); ++k) {
    // The menu controls are numbered from 0, so the first item goes to MNU_Mail_Filter(0).
    const QString name = QStringLiteral("MNU_Mail_Filter(%1)").arg(k);
    view->SetControlText(name, items[k].Caption);
    view->SetControlVisible(name, items[k].Visible);
    view->SetControlEnabled(name, items[k].Enabled);
  }
}

bool ShowMailFilters(QWidget* parent) {
  // Cleared before the dialog runs, so that a request from an earlier opening is not reported
  // again when this one ends with OK or Cancel.
  mailFilterState().MailFilterSendRequested = false;
  frmMailFilter dialog(parent);
  dialog.exec();
  return mailFilterState().MailFilterSendRequested;
}

}  // namespace online_forms
