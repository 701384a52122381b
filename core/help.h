#pragma once
// The help: HTML pages in the shared data folder's help folder, one page per topic
// ("topic<number>.html") and the contents page (FILE_HELP), shown in the browser.
#include <QString>
#include <functional>

namespace core {

// The topic that ShowHelp("Sensative") opens; a window sets it before asking.
int& HelpContextId();

// The windows' side of "Context": the help topic of the active window (its focused
// control's first), 0 when it has none. Installed by the forms library.
void SetActiveWindowHelpTopic(std::function<int()> source);

// The page of a topic, or the contents page when the topic has no page.
QString HelpTopicPath(int topic);

// "Index" the contents, "Sensative" the topic HelpContextId, "Context" the active
// window's topic, "Quit" nothing (pages shown in a browser are the browser's to close).
// Without the help files, every command but "Quit" says the installation is incomplete.
void ShowHelp(const QString& command);
void ShowHelpIndex();

}  // namespace core
