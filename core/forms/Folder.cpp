/*
 * Asks for a folder name and, on Ok, adds a top-level node to the caller's tree or renames its
 * current node. The choice rests on a mode string in the shared program state, which must be set
 * before the dialog is constructed: the constructor reads it for the caption and first text, and
 * the Ok handler reads it again. The dialog changes nothing but the tree, the mode and, through
 * the callback, the caller's buttons.
 */
#include "core/forms/Folder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"

namespace core_forms {
namespace {
const char kFolderBoldTag[] = "Font;8;True;False";
}  // namespace

// Hands out a reference into the shared state, so assigning to the result changes the mode for
// everyone who reads it.
QString& FolderDialogMode() { return core::state().FolderDialogMode; }

Folder::Folder(const FolderTarget& target, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      target_(target) {
  setObjectName(QStringLiteral("Folder"));

  auto* label = new QLabel(QStringLiteral("&Folder Name:"), this);
  label->setObjectName(QStringLiteral("Label1"));
  TXT_FolderName_ = new QLineEdit(this);
  TXT_FolderName_->setObjectName(QStringLiteral("TXT_FolderName"));
  TXT_FolderName_->setMaxLength(kMaxLength);
  TXT_FolderName_->setMinimumWidth(260);
  label->setBuddy(TXT_FolderName_);
  SelectAllTextOnFocus(TXT_FolderName_);

  const DialogButtons buttons = AddDialogButtons(this);
  BUT_Ok_ = buttons.Ok;
  connect(TXT_FolderName_, &QLineEdit::textChanged, this, &Folder::TXT_FolderName_Change);
  connect(BUT_Ok_, &QPushButton::clicked, this, &Folder::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, &Folder::BUT_Help_Click);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(TXT_FolderName_);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  for (QWidget* control : findChildren<QWidget*>()) control->setProperty("Tag", QString::fromLatin1(kFolderBoldTag));
  ApplyFormFontDefaults(this);

  // The load.
  const QString mode = FolderDialogMode();
  if (mode == QLatin1String("A")) {
    setWindowTitle(QStringLiteral("Create Folder"));
    TXT_FolderName_->clear();
  } else if (mode == QLatin1String("E")) {
    setWindowTitle(QStringLiteral("Rename Folder"));
    // The tree may be missing or have no current item; the box then starts empty.
    QTreeWidgetItem* node = target_.PoolTree ? target_.PoolTree->currentItem() : nullptr;
    TXT_FolderName_->setText(node ? node->text(0) : QString());
  }
  // Called directly because textChanged is not emitted when the text stays the same: clearing an
  // already empty box would leave Ok enabled.
  TXT_FolderName_Change();
}

void Folder::TXT_FolderName_Change() {
  // A folder needs a name that is more than blanks.
  BUT_Ok_->setEnabled(!TXT_FolderName_->text().trimmed().isEmpty());
}

void Folder::BUT_Ok_Click() {
  // The name is stored without its outer blanks, so "  Spring " becomes "Spring".
  const QString name = TXT_FolderName_->text().trimmed();
  if (name.isEmpty()) return;
  if (FolderDialogMode() == QLatin1String("A")) {
    if (target_.PoolTree) {
      // The node is made without a parent and belongs to nobody until addTopLevelItem hands it to
      // the tree, so it is created only when there is a tree.
      auto* node = new QTreeWidgetItem(QStringList{name});
      node->setIcon(0, target_.FolderImage);
      target_.PoolTree->addTopLevelItem(node);
    }
    // Overwrites "A", so the mode must be set again before the next folder is created. Cancelling
    // leaves "A" in place, which lets the caller tell the two outcomes apart.
    FolderDialogMode() = QStringLiteral("Y");
    if (target_.EnableFolderButtons) target_.EnableFolderButtons();
  } else if (QTreeWidgetItem* node = target_.PoolTree ? target_.PoolTree->currentItem() : nullptr) {
    // Only the text of the first column changes; the node keeps its place, icon and children.
    node->setText(0, name);
  }
  accept();
}

void Folder::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

}  // namespace core_forms
