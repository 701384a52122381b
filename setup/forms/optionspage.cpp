/*
 * Connects the controls of the pages to their host, so that an edit in a box or list ends in
 * MarkOptionsChanged.
 */
#include "setup/forms/optionspage.h"

#include <QComboBox>
#include <algorithm>
#include <QLineEdit>

#include "core/forms/formhelpers.h"

namespace setup_forms {

OptionsPage::OptionsPage(OptionsHost& host, QWidget* parent) : QWidget(parent), host_(host) {}

QLineEdit* OptionsPage::AddTextBox(const QString& name) {
  auto* box = new QLineEdit(this);
  box->setObjectName(name);
  core_forms::SelectAllTextOnFocus(box);
  MarksChanges(box);
  return box;
}

// With five entries, position 9 selects 4 and -1 selects 0. Fill the list first: std::clamp is
// undefined for the bounds 0 and -1 of an empty one.
void OptionsPage::SelectStoredPosition(QComboBox* list, int position) {
  list->setCurrentIndex(std::clamp(position, 0, list->count() - 1));
}

void OptionsPage::MarksChanges(QWidget* control) {
  if (auto* box = qobject_cast<QLineEdit*>(control)) {
    connect(box, &QLineEdit::textChanged, this, [this] { MarkChanged(); });
  } else if (auto* list = qobject_cast<QComboBox*>(control)) {
    // Typing in an editable list need not change its index, so its text is watched instead.
    if (list->isEditable()) {
      connect(list, &QComboBox::editTextChanged, this, [this] { MarkChanged(); });
    } else {
      connect(list, &QComboBox::currentIndexChanged, this, [this] { MarkChanged(); });
    }
  }
}

}  // namespace setup_forms
