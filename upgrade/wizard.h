#pragma once
// The wizard's logic: the checks of its input, tournament and output pages (each shows its
// one message or question through the feedback service and returns true when the page's
// entries are acceptable) and the summary of a finished conversion.
#include <QString>

#include "upgrade/state.h"

namespace upgrade {

// Sets s.InputPath to the trimmed text; the file must be one of ours of version 18 or older.
bool ValidateInput(const QString& text, State& s);
// With "Use New Information": a name and a 4-digit numeric year.
bool ValidateTourneyInfo(bool useNew, const QString& name, const QString& year);
// Sets s.OutputPath (".bk" added to a path without any "."); an existing file may be
// replaced when it is writable and the manager says so; a new one must be creatable.
bool ValidateOutput(const QString& text, State& s);

// The results window's text after ConvertFile: lines ended by CR LF, or the failure.
QString ResultsText(const State& s);

}  // namespace upgrade
