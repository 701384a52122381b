/*
 * Edits five label and link pairs and one linked pair of the open pool. The constructor builds the
 * boxes, connects each to BoxChanged and then fills them from the pool, with loading_ keeping that
 * filling from counting as an edit. Ok writes the values back and marks the pool as changed if
 * changed_ was set; Cancel leaves the pool as it was. Boxes are counted from 0 and the pool's
 * members from 1, so box i belongs to member i + 1.
 */
#include "core/forms/frmCustomMenus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/services.h"
#include "core/state.h"

namespace core_forms {
namespace {

constexpr int kMenus = 5;
constexpr int kLabelWidth = 20;
constexpr int kLinkWidth = 200;
constexpr int kLinkedLinkWidth = 100;

// Builds the name of one element of a pool member: "CustomMenuLabel" and 3 give
// "CustomMenuLabel(3)".
QString Member(const char* name, int element) {
  return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(element) + QLatin1Char(')');
}

void Underline(QWidget* label) {
  QFont underlined = label->font();
  underlined.setUnderline(true);
  label->setFont(underlined);
}

}  // namespace

frmCustomMenus::frmCustomMenus(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmCustomMenus"));
  setWindowTitle(QStringLiteral("Custom Menus"));

  auto* grid = new QGridLayout;
  auto* labelHeading = new QLabel(QStringLiteral("Menu Label"), this);
  auto* linkHeading = new QLabel(QStringLiteral("Menu Link"), this);
  grid->addWidget(labelHeading, 0, 1);
  grid->addWidget(linkHeading, 0, 2);
  // Makes a box with its length limit and its change signal. The signal is connected before the
  // box has its text, which is why the load needs loading_.
  const auto addBox = [this](const QString& name, int maxLength, int width) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setMinimumWidth(width);
    SelectAllTextOnFocus(box);
    connect(box, &QLineEdit::textChanged, this, &frmCustomMenus::BoxChanged);
    return box;
  };
  // Row 0 holds the headings, so box i sits in grid row i + 1: rows 1 to 5 are the menus and row 6
  // is the linked pair.
  for (int i = 0; i < kMenus; ++i) {
    grid->addWidget(new QLabel(QStringLiteral("Menu %1:").arg(i + 1), this), i + 1, 0);
    txtMenuLabel_ << addBox(QStringLiteral("txtMenuLabel(%1)").arg(i), kLabelWidth, 140);
    txtMenuLink_ << addBox(QStringLiteral("txtMenuLink(%1)").arg(i), kLinkWidth, 320);
    grid->addWidget(txtMenuLabel_[i], i + 1, 1);
    grid->addWidget(txtMenuLink_[i], i + 1, 2);
  }
  grid->addWidget(new QLabel(QStringLiteral("Linked:"), this), kMenus + 1, 0);
  txtLinkedLabel_ = addBox(QStringLiteral("txtLinkedLabel"), kLabelWidth, 140);
  txtLinkedLink_ = addBox(QStringLiteral("txtLinkedLink"), kLinkWidth, 320);
  grid->addWidget(txtLinkedLabel_, kMenus + 1, 1);
  grid->addWidget(txtLinkedLink_, kMenus + 1, 2);

  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("BUT_Ok"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("BUT_Cancel"));
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("BU_Help"));
  // Without this, Help would become the default button while it has the focus, and Return would
  // press it instead of Ok.
  help->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &frmCustomMenus::BUT_Ok_Click);
  connect(cancel, &QPushButton::clicked, this, &frmCustomMenus::BUT_Cancel_Click);
  connect(help, &QPushButton::clicked, this, &frmCustomMenus::BU_Help_Click);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // The window takes the size its contents ask for and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The load.
  ApplyFormFontDefaults(this);
  // The headings are underlined after the form's font is applied, because applying it later could
  // replace the underlined font.
  Underline(labelHeading);
  Underline(linkHeading);
  // setText emits textChanged just as typing does, so the flag must stay set until the last box is
  // filled.
  loading_ = true;
  changed_ = false;
  for (int i = 0; i < kMenus; ++i) {
    txtMenuLabel_[i]->setText(core::PoolValue(Member("CustomMenuLabel", i + 1)).trimmed());
    txtMenuLink_[i]->setText(core::PoolValue(Member("CustomMenuLink", i + 1)).trimmed());
  }
  txtLinkedLabel_->setText(core::PoolValue(QStringLiteral("LinkedPoolLabel")).trimmed());
  txtLinkedLink_->setText(core::PoolValue(QStringLiteral("LinkedPoolLink")).trimmed());
  loading_ = false;
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// An edit counts even if the user then types the old text back, as the values are not compared.
void frmCustomMenus::BoxChanged() {
  if (!loading_) changed_ = true;
}

// Writes the values whether or not they were edited. The menu texts go in as typed and the linked
// pair trimmed; the load trims them all.
void frmCustomMenus::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  for (int i = 0; i < kMenus; ++i) {
    core::SetPoolValue(Member("CustomMenuLabel", i + 1), txtMenuLabel_[i]->text().left(kLabelWidth));
    core::SetPoolValue(Member("CustomMenuLink", i + 1), txtMenuLink_[i]->text().left(kLinkWidth));
  }
  core::SetPoolValue(QStringLiteral("LinkedPoolLabel"), txtLinkedLabel_->text().trimmed().left(kLabelWidth));
  core::SetPoolValue(QStringLiteral("LinkedPoolLink"), txtLinkedLink_->text().trimmed().left(kLinkedLinkWidth));
  // With no edit the member is left alone, so a "Y" set earlier stays.
  if (changed_) core::SetPoolValue(QStringLiteral("PoolChanged"), QStringLiteral("Y"));
  accept();
}

void frmCustomMenus::BUT_Cancel_Click() { reject(); }

void frmCustomMenus::BU_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

}  // namespace core_forms
