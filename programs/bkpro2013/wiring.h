#pragma once
// The pool manager's wiring: every seam the program calls, installed in one place. main()
// calls InstallPoolManagerServices() before anything else runs; pooltool runs the engine's
// part of it, so the tool and the program cannot drift apart.
#include "core/seams.h"

namespace bkpro2013 {

// The seams that the logic floors serve one another: no window among them. pooltool runs
// these, and answers for the windows itself.
void InstallPoolManagerEngine();
// The engine, then the windows: everything the program calls.
void InstallPoolManagerServices();

// Every slot of the hook structs the pool manager calls, and whether it is installed. The
// main window installs its own slots while it lives, so the census is taken with it loaded.
core::SeamCensus PoolManagerSeams();

}  // namespace bkpro2013
