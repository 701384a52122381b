/*
 * Opens help pages in the browser through OpenInBrowser. ShowHelp picks the page by its command:
 * the contents, the topic kept in the shared state, or the topic that the installed source
 * reports. HelpTopicPath turns a topic number into a file and falls back on the contents page.
 */
#include "core/help.h"

#include <QFileInfo>

#include "core/feedback.h"
#include "core/paths.h"
#include "core/shell.h"
#include "core/state.h"

namespace core {
namespace {

std::function<int()>& TopicSource() {
  // Built at the first call, so a source can be installed at any time; it is empty until then.
  static std::function<int()> source;
  return source;
}

void OpenHelpPage(const QString& path) { OpenInBrowser(path, kKindHelp); }

}  // namespace

int& HelpContextId() { return state().HelpContextId; }

void SetActiveWindowHelpTopic(std::function<int()> source) { TopicSource() = std::move(source); }

QString HelpTopicPath(int topic) {
  const QString contents = AppFilePath(FILE_HELP);
  if (topic <= 0) return contents;
  // Topic 12 is looked for as "topic12.html" in the folder of the contents page.
  const QString page = JoinPath(QFileInfo(contents).path(), QStringLiteral("topic%1.html").arg(topic));
  return QFileInfo::exists(page) ? page : contents;
}

void ShowHelp(const QString& command) {
  SetMousePointer(POINTER_HOURGLASS);
  const QString helpFile = AppFilePath(FILE_HELP);
  if (QFileInfo::exists(helpFile)) {
    if (command == QLatin1String("Index")) {
      OpenHelpPage(helpFile);
    } else if (command == QLatin1String("Sensative")) {
      OpenHelpPage(HelpTopicPath(HelpContextId()));
    } else if (command == QLatin1String("Context")) {
      // Calling an empty std::function throws, so without a source topic 0 is taken, which gives
      // the contents page.
      OpenHelpPage(HelpTopicPath(TopicSource() ? TopicSource()() : 0));
    }
  } else if (command != QLatin1String("Quit")) {
    const QString lf = QStringLiteral("\n");
    ShowMessage(QStringLiteral("It appears that you have installed the minimum version of ") + kProgramTitle +
                    QStringLiteral(" because the the file:") + lf + lf + helpFile + lf + lf +
                    QStringLiteral("was not found.  The help functionality requires the full installation of ") +
                    kProgramTitle + QStringLiteral("."),
                MB_ICONINFORMATION, kMessageTitle);
  }
  SetMousePointer(POINTER_DEFAULT);
}

void ShowHelpIndex() { ShowHelp(QStringLiteral("Index")); }

}  // namespace core
