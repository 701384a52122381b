#pragma once
// pooltool's window into a tournament history file: the editor's Add and Delete with their
// checks, the file written back as the history command writes it.
#include <QStringList>

namespace pooltool {

// history FILE [--add "YEAR|CHAMPION|COACH|RUNNER-UP|MOP|MOP TEAM|W|L"] [--delete YEAR]
int History(const QStringList& args);

extern const char* const kHistoryArguments;

}  // namespace pooltool
