#pragma once
// Mouse pointers: the standard pointers of the "Pointer" setting and custom pointers
// read from cursor files (".cur" with its hot spot, ".ico", or any picture Qt reads); and
// the other picture the bracket display reads from outside, its background.
#include <QCursor>
#include <QPixmap>
#include <optional>

class QString;

namespace core_forms {

// Pointer codes of the "Pointer" setting.
enum PointerCode : int {
  POINTER_CODE_ARROW = 1,
  POINTER_CODE_CROSS = 2,
  POINTER_CODE_IBEAM = 3,
  POINTER_CODE_SIZE = 5,
  POINTER_CODE_UPARROW = 10,
  POINTER_CODE_CUSTOM = 99,
};

// The standard pointer of a code; any other code (the custom one too) gives the arrow.
QCursor StandardPointer(int code);

// The picture of a cursor or icon file; nothing when the file is missing or not a picture.
std::optional<QPixmap> LoadPointerPicture(const QString& path);
// The pointer of a cursor or icon file, with the hot spot a ".cur" file names (an icon's
// is its centre); nothing when the file is missing or not a picture.
std::optional<QCursor> LoadPointerFile(const QString& path);

// The bracket's background picture ("Background Image"): any picture Qt reads; nothing when
// the file is missing or not a picture.
std::optional<QPixmap> LoadBackgroundPicture(const QString& path);

}  // namespace core_forms
