#pragma once
// A mark that a window has a pool file open, so that a second window opening it can say so.
// The mark is a shared lock on the file itself (an open-file-description lock): it leaves
// nothing on the disk and goes with the process, however that ends. A save renames a new
// file over the old one, so the saver marks the new file again.
#include <QString>

namespace core {

// Marks path as open here, giving up the mark on the file marked before ("" marks none).
// True when another process had path marked open.
bool MarkFileOpen(const QString& path);

}  // namespace core
