#pragma once
// The pictures of the main window's tiles (0..9), of the administrator's button (10) and of
// the wizard's left side, drawn rather than shipped.
#include <QPixmap>

namespace remote_forms {

QPixmap TilePicture(int index);
// The wizard's picture column, width by height in pixels.
QPixmap WizardPicture(int width, int height);
// The program's window icon.
QPixmap ProgramIcon();

}  // namespace remote_forms
