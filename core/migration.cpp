/*
 * Carries the settings of an earlier installation over to this version's registry key, unless that
 * key already has its "First Time" value. MigrationSteps tries the earlier registry keys, newest
 * first, and then the INI file. The key in use is shared state: it is pointed at an old key for
 * reading and must be set back with SetSettingsKeyPaths before WriteSettings. Errors come back to
 * MigrateSettings, which shows them and sets StepFailed.
 */
#include "core/migration.h"

#include <QDir>
#include <QFileInfo>
#include <exception>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/registry.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/ini.h"

namespace core {
namespace {

// The default handed to the registry reads, so getting it back means the value is absent; a stored
// "NONE" counts as absent too.
const QString kMissing = QStringLiteral("NONE");
const QByteArray kIniSection = "Brackora Pro";

// Empty until SetMigrationProbe; when set, it is called with each old settings key before that key
// is tested, and an error from it ends the search.
std::function<Status(const QString&)>& Probe() {
  static std::function<Status(const QString&)> probe;
  return probe;
}

struct EarlierVersion {
  QString ProductKey;
  int TestRoot;
  bool TestOnProductKey;  // the machine-wide "VersionLetter" mark; else the user's "First Time"
};

// The order decides: MigrationSteps takes the first row whose mark is found, so with both 2010 and
// 2006 present the settings of 2010 are carried over.
QList<EarlierVersion> EarlierVersions() {
  QList<EarlierVersion> rows;
  for (int year = 2012; year >= 2008; --year) {
    rows.append({QStringLiteral("Software\\Quillmark\\Brackora Pro %1").arg(year), HKEY_CURRENT_USER, false});
  }
  for (int year = 2007; year >= 2002; --year) {
    rows.append({QStringLiteral("Software\\Quillmark\\Brackora Pro %1").arg(year), HKEY_LOCAL_MACHINE, true});
  }
  rows.append({QStringLiteral("Software\\Quillmark Software\\Brackora 6.0"), HKEY_LOCAL_MACHINE, true});
  return rows;
}

// The keys of the INI file, in the order they are read.
const char* const kIniKeys[] = {
    "First Time", "Graph 3D", "Graph Type", "Import IDs Only", "Recent File1", "Recent File2", "Recent File3",
    "Recent File4", "Tip Of The Day", "Status Bar", "Tool Bar", "Favorite Team", "Favorite Team Messages",
    "Autosave", "Autosave Players", "Verify Left", "Verify Top", "MDI Width", "MDI Left", "MDI Top", "MDI Height",
    "MDI State", "Player Tree Expanded", "Splitter Left", "Background Image", "Background Style", "Access Type",
    "Proxy", "Timeout", "Tool Bar Style", "Report Default", "Mail Type", "Export Type", "Export Field Delimiter",
    "Export Text Separator", "Display Pairings", "Pointer", "Mouse Icon", "Custom Browser", "Browser Type",
    "Text Editor Type", "Custom Text Editor", "Delete Player Confirmation", "Delete Site Confirmation",
    "Delete Network Entry Confirmation", "Delete Organizer Folder Confirmation",
    "Delete Organizer Entry Confirmation", "AutoSave Warn", "Networker Pick Already Processed Warn",
    "Remote Pick Already Processed Warn", "Web Pick Already Processed Warn", "Mail Warning", "Attach Warning",
    "No Browser Warning", "No Text Editor Warning", "Display Report Selection", "Display Printer Setup",
    "Standings Calculation Status", "Carry Forward Wrong Picks", "PlayerMax"};

// The row as the INI import checks it, where the old file's rules differ.
SettingDef IniRow(const SettingDef& def) {
  // A copy is changed, so the setting's own row keeps its rules for registry use.
  SettingDef row = def;
  const QLatin1String name(def.Name);
  if (name == QLatin1String("Tip Of The Day")) {
    row.Default = "Y";
    row.Otherwise = "Y";
  } else if (name == QLatin1String("Mail Type")) {
    row.Rule = SettingRule::Codes;
    row.Codes = "012";
  } else if (name == QLatin1String("Export Type")) {
    row.Codes = "DF";
  }
  return row;
}

// The buffer the old program read each key with: the field's width and its NUL, 255 for
// texts of any length, 10 for the player maximum.
int IniBufferSize(const SettingDef& def) {
  // Asked before the width, so a Width in a PlayerMax row has no effect. Otherwise a width of 1
  // gives 2, and a width of 0 gives 255.
  if (def.Rule == SettingRule::PlayerMax) return 10;
  return def.Width > 0 ? def.Width + 1 : 255;
}

Status MigrationSteps() {
  State& s = state();
  // Settings already under this version's key are never replaced by older ones.
  if (RegReadString(HKEY_CURRENT_USER, s.SettingsKey, QStringLiteral("First Time"), kMissing) != kMissing) {
    return Status::Ok();
  }
  for (const EarlierVersion& row : EarlierVersions()) {
    // ReadSettings is not told a key, so the old one is put into the shared state. It stays there
    // when the row does not match or the probe fails; a later SetSettingsKeyPaths undoes it.
    s.ProductKey = row.ProductKey;
    s.SettingsKey = row.ProductKey + QStringLiteral("\\Settings");
    if (Probe()) {
      const Status status = Probe()(s.SettingsKey);
      if (!status.ok()) return status;
    }
    const QString found =
        row.TestOnProductKey
            ? RegReadString(row.TestRoot, s.ProductKey, QStringLiteral("VersionLetter"), kMissing)
            : RegReadString(row.TestRoot, s.SettingsKey, QStringLiteral("First Time"), kMissing);
    if (found == kMissing) continue;
    ReadSettings(false);
    // Must come between reading and writing: without it the settings would be written back under
    // the old version's key.
    SetSettingsKeyPaths();
    WriteSettings();
    return Status::Ok();
  }
  if (ImportIniSettings()) {
    // After the loop the state still names the last row tried, so the keys are set back here as
    // well before the write.
    SetSettingsKeyPaths();
    WriteSettings();
  }
  return Status::Ok();
}

}  // namespace

void SetMigrationProbe(std::function<Status(const QString&)> probe) { Probe() = std::move(probe); }

void MigrateSettings() {
  SetSettingsKeyPaths();
  SetAsideDamagedSettings();
  Status status;
  try {
    // An exception is turned into a Status below, so both kinds of failure reach the same message
    // and the keys are set back either way.
    status = MigrationSteps();
  } catch (const std::exception& e) {
    status = Status::Error(-1, QString::fromLocal8Bit(e.what()));
  }
  // Whatever happened, later reads and writes go to this version's key.
  SetSettingsKeyPaths();
  if (!status.ok()) {
    ShowError(QStringLiteral("An error occurred trying to setup the registry.\n\n") + ErrorTail(status));
    state().StepFailed = QStringLiteral("Y");
  }
}

QString FindIniSettingsFile() {
  const QDir folder(state().WindowsFolder);
  // An empty path makes QDir stand for the current folder, so it is ruled out before the folder is
  // searched.
  if (state().WindowsFolder.isEmpty() || !folder.exists()) return {};
  const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
  // The names form the outer loop, so BK50.INI wins over BK.INI whatever order the folder lists
  // them in. Comparing without regard to case also finds "bk50.ini" where the file system tells
  // cases apart.
  for (const QString& name : {QStringLiteral("BK50.INI"), QStringLiteral("BK.INI")}) {
    for (const QString& entry : entries) {
      if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(entry);
    }
  }
  return {};
}

// True means that a file was found, not that it was read: after a read error the settings are at
// their defaults, and MigrationSteps writes those.
bool ImportIniSettings() {
  const QString path = FindIniSettingsFile();
  if (path.isEmpty()) return false;
  Settings& settings = AppSettings();
  settings.SetDefaults();
  platform::IniFile ini;
  if (!ini.Read(path)) {
    ShowError(QStringLiteral("An error occurred trying to read the INI file.\n\n") +
              ErrorTail(Status::Error(75, QStringLiteral("Path/File access error"))));
    state().StepFailed = QStringLiteral("Y");
    return true;
  }
  for (const char* key : kIniKeys) {
    const SettingDef* def = FindSetting(QString::fromLatin1(key));
    if (!def) continue;
    const SettingDef row = IniRow(*def);
    // A key the file lacks gets the default of the adjusted row, not of the setting's own; it is
    // passed in Windows-1252 because the INI reader works on bytes.
    const QByteArray text = ini.Value(kIniSection, key, ToAnsi(SettingDefault(row)), IniBufferSize(row));
    PutSetting(row, FromAnsi(text));
    const QLatin1String name(key);
    // A report default of "3" is not carried over: it becomes "0" after PutSetting has stored it.
    if (name == QLatin1String("Report Default") && settings.Value(row.name()) == QLatin1String("3")) {
      settings.SetValue(row.name(), QStringLiteral("0"));
    }
    // The startup file settings are not among kIniKeys; they are reset here, once the last of the
    // recent files is stored.
    if (name == QLatin1String("Recent File4")) {
      settings.SetValue(QStringLiteral("Startup File Index"), QStringLiteral("0"));
      settings.SetValue(QStringLiteral("Startup File"), QString());
    }
  }
  return true;
}

}  // namespace core
