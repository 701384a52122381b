#pragma once
// The setup record's conversion: the record of the input's version raised one version at
// a time to the current one. Every record above the input version starts zero-filled, so
// a member no step sets reaches the output as zero bytes.
#include <QString>

#include "core/status.h"
#include "upgrade/state.h"

namespace upgrade {

// Raises the setup record of s.InputVersion (already read into SetupRecordOf) to the
// current SetupRecord and stores the input version in its ConvertedFrom. In a template
// batch (batch true) the step to version 9 takes the input file's date text. On a failure
// it shows its message, sets ConversionFailed and leaves ConvertedFrom unwritten.
void ConvertSetupRecord(State& s, bool batch, const QString& fileDate);

// The last five steps, each building the record of its version from the one below it.
void UpgradeSetupTo14(State& s);
void UpgradeSetupTo15(State& s);
void UpgradeSetupTo16(State& s);
void UpgradeSetupTo17(State& s);
void UpgradeSetupTo18(State& s);

}  // namespace upgrade
