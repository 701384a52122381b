#pragma once
// pooltool's pick-entry page command.
#include <QStringList>

#include "tools/reporttool.h"

namespace pooltool {

// entrypage POOL -o DIR [--style D|P] [--method S|B|A] [--teams-from-db] [--preregister]:
// the page as the Deploy via Web wizard generates it from the pool's stored choices (the
// options override them); prints the page's path.
int EntryPage(const QStringList& args, const ToolSteps& steps);

extern const char* const kEntryPageArguments;

// pickscript POOL --perl|--asp [--db] [--unix] [--deadline TEXT] -o FILE: the Advanced
// method's pick script from the pool's stored choices, with its entry page and the style
// sheets and images the page uses written beside it; prints the page's and the script's
// paths. A pool the Deploy via Web wizard would refuse is refused with the wizard's
// messages, and nothing is written.
int PickScript(const QStringList& args, const ToolSteps& steps);
extern const char* const kPickScriptArguments;

}  // namespace pooltool
