/*
 * Shows what the hosting service holds for the pool and offers to download, mail or delete it,
 * with pending and retrieved entries in separate groups. The entry buttons start disabled:
 * ShowStatus asks the service, fills in the counts and enables a group only when its count is not
 * zero, so a status check has to come first. A request that ends in Done closes the panel, while
 * other outcomes leave it open. Closing passes through done(), which saves a changed
 * retrieved-marking choice in the pool's setup.
 */
#include "online/forms/frmMyQuillmark.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/account.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "core/text.h"
#include "online/entries.h"
#include "online/forms/dialogflags.h"
#include "pool/state.h"
#include "setup/templates.h"

namespace online_forms {
namespace {

// Stands in for a count of zero in both groups.
const QString kNone = QStringLiteral("No entries were found.");

// Plain text keeps Qt from reading markup into names and dates that come from the account, the
// template or the service.
QLabel* Value(const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setMinimumWidth(200);
  return label;
}

// The button starts disabled because no count is known yet; ShowStatus enables it once its group
// has entries.
QPushButton* EntryButton(const QString& name, const QString& caption, QStyle::StandardPixmap picture,
                         QWidget* parent) {
  auto* button = core_forms::NamedButton(name, caption, parent);
  button->setIcon(parent->style()->standardIcon(picture));
  button->setEnabled(false);
  return button;
}

}  // namespace

frmMyQuillmark::frmMyQuillmark(QWidget* parent) : QDialog(parent, kFixedDialog) {
  setObjectName(QStringLiteral("frmMyQuillmark"));
  auto* settings = new QGroupBox(QStringLiteral("Deployment Settings:"), this);
  LAB_SendTo_ = Value(QStringLiteral("LAB_SendTo"), settings);
  LAB_TourneyType_ = Value(QStringLiteral("LAB_TourneyType"), settings);
  LAB_PoolID_ = Value(QStringLiteral("LAB_PoolID"), settings);
  cbAutoRetrieved_ = new QComboBox(settings);
  cbAutoRetrieved_->setObjectName(QStringLiteral("cbAutoRetrieved"));
  auto* settingsGrid = new QGridLayout(settings);
  const auto row = [](QGridLayout* grid, int at, const QString& caption, QWidget* value, QWidget* parent) {
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, at, 0);
    grid->addWidget(value, at, 1);
  };
  row(settingsGrid, 0, QStringLiteral("Picks For:"), LAB_SendTo_, settings);
  row(settingsGrid, 1, QStringLiteral("Tourney Type:"), LAB_TourneyType_, settings);
  row(settingsGrid, 2, QStringLiteral("Pool ID:"), LAB_PoolID_, settings);
  row(settingsGrid, 3, QStringLiteral("Mark As Retrieved:"), cbAutoRetrieved_, settings);

  // A frame of counts with its three buttons.
  const auto details = [&](const QString& title, std::initializer_list<std::pair<QString, QLabel*>> values,
                           std::initializer_list<QPushButton*> buttons) {
    auto* frame = new QGroupBox(title, this);
    auto* grid = new QGridLayout(frame);
    int at = 0;
    for (const auto& [caption, value] : values) {
      // The labels and buttons arrive as children of the dialog, so each is moved into the frame
      // whose grid lays it out.
      value->setParent(frame);
      row(grid, at++, caption, value, frame);
    }
    auto* buttonRow = new QHBoxLayout;
    for (QPushButton* b : buttons) {
      b->setParent(frame);
      buttonRow->addWidget(b);
    }
    // After the loop, at equals the number of value rows, which puts the buttons just below them:
    // row 2 for the pending group with its two values, row 1 for the retrieved group with one.
    // They span both columns.
    grid->addLayout(buttonRow, at, 0, 1, 2);
    return frame;
  };
  // These labels and the six buttons are made before their frames, because details() creates each
  // frame and takes them over.
  LAB_Count_ = Value(QStringLiteral("LAB_Count"), this);
  LAB_LastEntryDate_ = Value(QStringLiteral("LAB_LastEntryDate"), this);
  LAB_EntriesRetrieved_ = Value(QStringLiteral("LAB_EntriesRetrieved"), this);
  cmdDownloadPending_ = EntryButton(QStringLiteral("cmdDownloadPending"), QStringLiteral("Download"),
                                    QStyle::SP_ArrowDown, this);
  cmdMailPending_ = EntryButton(QStringLiteral("cmdMailPending"), QStringLiteral("Email"), QStyle::SP_MessageBoxInformation, this);
  cmdDeletePending_ = EntryButton(QStringLiteral("cmdDeletePending"), QStringLiteral("Delete"), QStyle::SP_TrashIcon, this);
  cmdDownloadRetrieved_ = EntryButton(QStringLiteral("cmdDownloadRetrieved"), QStringLiteral("Download"),
                                      QStyle::SP_ArrowDown, this);
  cmdMailRetrieved_ = EntryButton(QStringLiteral("cmdMailRetrieved"), QStringLiteral("Email"),
                                  QStyle::SP_MessageBoxInformation, this);
  cmdDeleteRetrieved_ = EntryButton(QStringLiteral("cmdDeleteRetrieved"), QStringLiteral("Delete"), QStyle::SP_TrashIcon,
                                    this);
  QGroupBox* pending = details(QStringLiteral("Pending Entry Details:"),
                               {{QStringLiteral("Pending Entries:"), LAB_Count_},
                                {QStringLiteral("Last Entry Date:"), LAB_LastEntryDate_}},
                               {cmdDownloadPending_, cmdMailPending_, cmdDeletePending_});
  QGroupBox* retrieved = details(QStringLiteral("Retrieved Entry Details:"),
                                 {{QStringLiteral("Retrieved Entries:"), LAB_EntriesRetrieved_}},
                                 {cmdDownloadRetrieved_, cmdMailRetrieved_, cmdDeleteRetrieved_});

  cmdCheckStatus_ = core_forms::NamedButton(QStringLiteral("cmdCheckStatus"), QStringLiteral("Check Status"), this);
  cmdCheckStatus_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  auto* close = core_forms::NamedButton(QStringLiteral("cmdClose"), QStringLiteral("Close"), this);
  auto* help = core_forms::NamedButton(QStringLiteral("cmdHelp"), QStringLiteral("&Help"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdCheckStatus_);
  buttons->addStretch();
  buttons->addWidget(close);
  buttons->addWidget(help);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(settings);
  layout->addWidget(pending);
  layout->addWidget(retrieved);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Each entry request: the panel closes once the request has done its part.
  const auto connectEntries = [this](QPushButton* button, online::EntriesOutcome (*request)(bool), bool pendingOnly) {
    // The request and its flag are captured by value, since the click comes long after the
    // constructor's locals are gone.
    connect(button, &QPushButton::clicked, this, [this, request, pendingOnly] {
      if (request(pendingOnly) == online::EntriesOutcome::Done) accept();
    });
  };
  connectEntries(cmdDownloadPending_, &online::DownloadEntries, true);
  connectEntries(cmdDownloadRetrieved_, &online::DownloadEntries, false);
  connectEntries(cmdMailPending_, &online::MailEntries, true);
  connectEntries(cmdMailRetrieved_, &online::MailEntries, false);
  // The init-capture below copies pendingOnly into each handler; a reference to the loop's binding
  // would dangle once the loop is over.
  for (const auto& [button, pendingOnly] : {std::pair{cmdDeletePending_, true}, std::pair{cmdDeleteRetrieved_, false}}) {
    // Entries may have come in since the last check: the question counts the service's now.
    connect(button, &QPushButton::clicked, this, [this, pendingOnly = pendingOnly] {
      // ShowStatus runs first, as an argument of the call, so the panel's counts and buttons are
      // refreshed even when the deletion then does not take place.
      if (online::DeleteEntriesOnFreshStatus(pendingOnly, ShowStatus()) == online::EntriesOutcome::Done) accept();
    });
  }
  connect(cmdCheckStatus_, &QPushButton::clicked, this, &frmMyQuillmark::cmdCheckStatus_Click);
  // Close rejects the dialog but still passes through done(), so it does not discard a changed
  // "Mark As Retrieved" choice.
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });

  // The load.
  core_forms::ApplyFormFontDefaults(this);
  setWindowTitle(core::kHostedSiteName + QStringLiteral(" Control Panel"));
  LoadControlPanel();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmMyQuillmark::LoadControlPanel() {
  const pool::SetupRecord& s = pool::state().Setup;
  LAB_TourneyType_->setText(setup::templateRecord().TemplateName);
  LAB_SendTo_->setText(core::TrimRight(core::GetAccountUserName()));
  // A pool ID of 0 is shown as an empty label, not as "0".
  const int poolId = s.Int(u"WebPoolID");
  LAB_PoolID_->setText(poolId == 0 ? QString() : QString::number(poolId));
  // The position in this list is the stored WebDeployRetrieved value: 0 asks, 1 never marks, 2
  // always marks. Reordering the items would change the meaning of pools already saved.
  cbAutoRetrieved_->addItems({QStringLiteral("Always Ask"), QStringLiteral("Never Mark As Retrieved"),
                              QStringLiteral("Always Mark As Retrieved")});
  // A value outside 0 to 2 falls back to "Always Ask". With 7 stored, index 0 is shown; done()
  // then finds 0 different from 7, stores 0 and marks the pool changed, even if the list was not
  // touched.
  const int retrieved = s.Int(u"WebDeployRetrieved");
  cbAutoRetrieved_->setCurrentIndex(retrieved >= 0 && retrieved <= 2 ? retrieved : 0);
}

// The returned status is needed only by the delete buttons; here refreshing the panel is enough.
void frmMyQuillmark::cmdCheckStatus_Click() { ShowStatus(); }

// The one place that fills the counts and switches the entry buttons, used by Check Status and by
// both delete buttons. It returns the same status it displayed, so a deletion works from the
// figures on the panel.
online::EntriesStatus frmMyQuillmark::ShowStatus() {
  LAB_Count_->clear();
  LAB_LastEntryDate_->clear();
  const online::EntriesStatus status = online::CheckEntriesStatus();
  const qint32 pending = status.Pending();
  LAB_Count_->setText(pending == 0 ? kNone : QString::number(pending));
  // Each group follows its own count. With 3 pending and 0 retrieved, the first label reads "3"
  // and its three buttons are enabled, while the other label shows the kNone text and its buttons
  // are disabled.
  for (QPushButton* b : {cmdDownloadPending_, cmdMailPending_, cmdDeletePending_}) b->setEnabled(pending != 0);
  LAB_LastEntryDate_->setText(core::TrimRight(status.LastEntryDate));
  LAB_EntriesRetrieved_->setText(status.Retrieved == 0 ? kNone : QString::number(status.Retrieved));
  for (QPushButton* b : {cmdDownloadRetrieved_, cmdMailRetrieved_, cmdDeleteRetrieved_}) {
    b->setEnabled(status.Retrieved != 0);
  }
  cmdCheckStatus_->setText(QStringLiteral("Check Again"));
  core::SetMousePointer(core::POINTER_DEFAULT);
  return status;
}

// accept(), reject(), Esc and the close box all end up here, which makes it the single place to
// save the choice. The comparison keeps an unchanged choice from marking the pool changed. The
// base call comes last because it ends the dialog.
void frmMyQuillmark::done(int result) {
  pool::State& p = pool::state();
  if (cbAutoRetrieved_->currentIndex() != p.Setup.Int(u"WebDeployRetrieved")) {
    p.Setup.SetInt(u"WebDeployRetrieved", cbAutoRetrieved_->currentIndex());
    p.PoolChanged = QStringLiteral("Y");
  }
  QDialog::done(result);
}

// Without a parent the panel opens over the active window. The exec() result is dropped, so the
// opener cannot tell from this call how the panel was closed.
void ShowHostedPanel(QWidget* parent) {
  frmMyQuillmark window(parent ? parent : QApplication::activeWindow());
  window.exec();
}

}  // namespace online_forms
