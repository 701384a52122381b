#pragma once
// AppSettings: the program's settings record, one text per registry value, known by the
// value's name. Names match without regard to letter case, as registry value names do.
// One table row per value (its name, form, default and check, in read order) is the single
// source of truth for reading, writing, the migration and the Preferences dialog.
#include <QHash>
#include <QMap>
#include <QString>
#include <vector>

#include "core/status.h"

namespace core {

// How a value is held: flags "Y"/"N", one-character codes, texts, 16- and 32-bit numbers
// as decimal text, truth values as "True"/"False".
enum class SettingForm { Flag, Code, Text, Integer, Long, Truth };

// What a stored text that is present goes through (after being cut to the field's width).
enum class SettingRule {
  Taken,           // as it stands (numbers and truth values converted)
  Flag,            // "Y" or "N", else Otherwise
  Codes,           // one of Codes, else Otherwise
  Bounded,         // a number within Low..High, else Otherwise
  NumberOrElse,    // colours and the pointer: not a number gives Otherwise
  SmallNumber,     // a number; outside Low..High gives 0
  LongOrDefault,   // not a number gives the default
  MailType,        // codes, then a "1" becomes "0"
  StartupIndex,    // not a number: "0", and "Startup File" is emptied
  FieldDelimiter,  // "{space}" and "{tab}" stand for a blank and a tab
  TextSeparator,   // "{none}" stands for no separator
  MailChar,        // blank becomes ";"
  PlayerMax,       // 250 -> 1000, above 9999 -> 9999, not a number -> a message and 1000
};

enum SettingFlag : unsigned {
  kPassword = 1,         // stored enciphered, held deciphered
  kFullReadOnly = 2,     // recent files and start-up pool: the migration read leaves them empty
  kMigrationOnly = 4,    // the older account values: read by the migration read only, never written
  kNeverWritten = 8,     // read only: the default folders and the database values
  kNormalRunOnly = 16,   // "Last File": written only in a normal run, from the open pool's path
  kDocumentsDefault = 32,  // the default is the user's documents folder
};

struct SettingDef {
  int Read;              // position in the read order, 1..160
  const char* Name;      // the value's name as it is read
  SettingForm Form;
  int Width;             // fixed width of a text field; 0 for any length
  const char* Default;
  SettingRule Rule;
  const char* Codes;     // accepted codes of a code field
  int Low;
  int High;
  const char* Otherwise;  // what a value that is present but not accepted becomes
  unsigned Flags;
  const char* WriteName;  // the spelling it is written under, when it differs

  QString name() const { return QString::fromLatin1(Name); }
  QString writeName() const { return QString::fromLatin1(WriteName ? WriteName : Name); }
  bool has(unsigned flag) const { return (Flags & flag) != 0; }
};

// Every value, in read order.
const std::vector<SettingDef>& SettingsTable();
// The row of a value by its name (either spelling, any letter case); nullptr when none.
const SettingDef* FindSetting(const QString& name);
// The default of a row (the default folders: the user's documents folder, created when missing).
QString SettingDefault(const SettingDef& def);

class Settings {
 public:
  // The field's text; "" for a name that was never set.
  QString Value(const QString& name) const;
  QString Value(const SettingDef& def) const;  // the same as Value(def.name())
  // Sets a field; a fixed-width field keeps at most its width.
  void SetValue(const QString& name, const QString& value);
  void SetValue(const SettingDef& def, const QString& value);
  bool Contains(const QString& name) const;
  void Clear();
  // Every field of the table gets its default.
  void SetDefaults();

  // Typed views for callers: a flag field is "Y"; a number field as a number (0 when empty).
  bool IsYes(const QString& name) const;
  int Number(const QString& name) const;
  bool Truth(const QString& name) const;

  // "Sizer" as read at start-up: the bracket display uses it for the whole run, while the
  // field "Sizer" takes changes that apply at the next start.
  QString SizerAtStart = QStringLiteral("N");

 private:
  QHash<QString, QString> values_;  // key: lower-case name
};

Settings& AppSettings();

// Puts a stored text into the field of a row by the row's rule. An error is a text that
// the field's number or truth form cannot take; the field then holds its default.
Status PutSetting(const SettingDef& def, const QString& stored);

// Fills AppSettings from the settings key. fullRead (start-up) reads the recent files and
// the start-up pool; the migration read reads the older account values instead.
void ReadSettings(bool fullRead);
// The start-up step: the full read.
void ReadSettingsAtStartup();
// Stores AppSettings under the settings key, "First Time" = "N" first.
void WriteSettings();

// The stored form of a password and back: enciphered with the settings key; trailing
// blanks of the enciphered text kept as "~^_" so they survive the store.
QString EncipherSetting(const SettingDef& def, const QString& plain);
QString DecipherSetting(const QString& stored);

}  // namespace core
