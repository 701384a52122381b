#pragma once
// The common file dialogs behind the core's RunFileDialog service: open or save, over the
// active window, with the request's title, filter, folder and proposed name.
#include <QString>
#include <optional>

#include "core/services.h"

namespace core_forms {

// The chosen path, or nothing when the dialog was cancelled.
std::optional<QString> RunFileDialog(const core::FileDialogRequest& request);

}  // namespace core_forms
