#pragma once
// Loading the pool copy the manager handed out (network.dat, tourney.dat or a ".bkr" file)
// into the common records and the player table. Each command that shows pool data loads
// it again, so the player always sees the copy on disk. The copy is never written.
//
// What a copy says about the player's machine is not taken: its report folders become one
// folder under the report base named after the pool, its page extension ".htm" or
// ".html", and its player-information list files are looked for only beside the copy.
#include <QString>

namespace remote {

inline constexpr int kRemotePlayerLimit = 9999;

// Loads pool::state().PoolFilePath; false (core StepFailed "Y") after the failing step
// said why. On success sets RemotePoolMode and, for a named copy, the report base.
bool LoadRemotePool();

// The mode of a pool path: "N" for network.dat, "P" for tourney.dat (any letter case),
// else "W".
QString PoolModeOf(const QString& path);

// The report folder of the loaded pool: the report base and the pool's name made one safe
// folder name.
QString RemoteReportFolder();

}  // namespace remote
