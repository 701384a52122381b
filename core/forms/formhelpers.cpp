#include "core/forms/formhelpers.h"

#include <QApplication>
#include <QWidget>

namespace core_forms {

void ApplyFormFontDefaults(QWidget* form) { form->setFont(QApplication::font()); }

}  // namespace core_forms
