#pragma once
// The players' program's one wiring function: installs every service and window the
// program's code calls.
namespace bkremote {

void InstallRemoteProgramServices();

}  // namespace bkremote
