#pragma once
// First start of this version for a user: the settings are carried over from the newest
// earlier version that left a key, or imported from the oldest versions' INI file.
#include <QString>
#include <functional>

#include "core/status.h"

namespace core {

// Runs at every start before the settings are read; does nothing once this version's key
// holds "First Time". On every way out the key paths are this version's again.
void MigrateSettings();

// Reads "BK50.INI", else "BK.INI", in the Windows folder into AppSettings; every value the
// file does not hold gets its default. False when neither file exists.
bool ImportIniSettings();

// The INI file the import would read ("" when none): the name matched without regard to
// letter case, as the old systems' file names were.
QString FindIniSettingsFile();

// For tests: called with the settings key of each earlier version as the walk points at
// it; an error it returns stops the migration the way any error of it does.
void SetMigrationProbe(std::function<Status(const QString& settingsKey)> probe);

}  // namespace core
