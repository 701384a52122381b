#pragma once
// pooltool's web site command.
#include <QStringList>

#include "tools/reporttool.h"

namespace pooltool {

// site POOL -o DIR [--now "M/D/YYYY h:mm:ss AM"] [--fail-writes-after BYTES]: the pool's web
// site built into DIR as a silent scheduled run builds it, through the pool manager's wiring,
// at the given moment (the deadline hold-back reads it), no file of the run growing past
// BYTES; prints each file in the order written. The pool file is not written.
int Site(const QStringList& args, const ToolSteps& steps);

extern const char* const kSiteArguments;

}  // namespace pooltool
