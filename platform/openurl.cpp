// The one stand-in that needs Qt Gui, in a file of its own: a program that never opens a
// document (the command-line tools) links without the Gui libraries and starts faster.
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include "platform/shell.h"

namespace platform {

OpenOutcome OpenUrl(const QUrl& url) {
  if (url.isLocalFile()) {
    const QFileInfo info(url.toLocalFile());
    if (!info.exists()) {
      return info.absoluteDir().exists() ? OpenOutcome::FileNotFound : OpenOutcome::PathNotFound;
    }
  }
  return QDesktopServices::openUrl(url) ? OpenOutcome::Opened : OpenOutcome::NoProgram;
}

}  // namespace platform
