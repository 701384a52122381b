/*
 * Moves the program's settings between the registry and one shared set of texts, driven by a table
 * in which each row gives a setting's name, form, width, default and rule. ReadSettings walks the
 * rows in order, deciphers passwords and hands each text to PutSetting, which judges it by the row
 * and stores either it or a replacement in AppSettings(). WriteSettings goes the other way, with
 * StoredForm turning held values into their stored spelling. Values are kept by lower-case name,
 * so the rest of the program can ask in any case. ReadSettings takes state().SettingsKey as it
 * finds it, while WriteSettings works it out first when it is empty.
 */
#include "core/settings.h"

#include <QDir>
#include <QHash>
#include <climits>
#include <cmath>
#include <exception>
#include <utility>

#include "core/cipher.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/state.h"
#include "core/text.h"

namespace core {
namespace {

// Means "no lower bound". PutSetting compares Low with exactly this value before testing it, so
// window positions such as -200 pass.
constexpr int kNoLow = INT_MIN;
constexpr int kPlayerLimit = 9999;
constexpr int kPlayerMaxDefault = 1000;
// Stands for one trailing blank of an enciphered text. EncipherSetting writes it and
// DecipherSetting counts it, so changing it makes passwords already stored unreadable.
const QString kBlankMark = QStringLiteral("~^_");

// The basis of all the row helpers. A null otherwise takes the default, so a refused value
// normally ends up as the default.
SettingDef Row(int read, const char* name, SettingForm form, int width, const char* def, SettingRule rule,
               const char* otherwise = nullptr, unsigned flags = 0) {
  // Filled by position, so this list must follow the order of SettingDef's members. The two nulls
  // are Codes and WriteName, which CodeRow and BuildTable set afterwards.
  return SettingDef{read, name, form, width, def, rule, nullptr, kNoLow, INT_MAX, otherwise ? otherwise : def,
                    flags, nullptr};
}
SettingDef FlagRow(int read, const char* name, const char* def) {
  return Row(read, name, SettingForm::Flag, 1, def, SettingRule::Flag);
}
// Each character of codes is one allowed value. The default answers a missing value and otherwise
// a refused one, and they can differ: "Attach Type" is "1" when nothing is stored, but a stored
// "7" becomes "0".
SettingDef CodeRow(int read, const char* name, const char* def, const char* codes, const char* otherwise) {
  SettingDef d = Row(read, name, SettingForm::Code, 1, def, SettingRule::Codes, otherwise);
  d.Codes = codes;
  return d;
}
// Width 0 leaves the text uncut; "Favorite Team", with 20, keeps the first 20 characters.
SettingDef TextRow(int read, const char* name, int width, const char* def, unsigned flags = 0) {
  return Row(read, name, SettingForm::Text, width, def, SettingRule::Taken, nullptr, flags);
}
// A default may lie outside the bounds: "Verify Left" has 99999 against a high of 32767. It is
// refused like any such number, but the replacement is the same default, so 99999 still arrives.
SettingDef BoundedRow(int read, const char* name, int width, const char* def, int low, int high) {
  SettingDef d = Row(read, name, SettingForm::Text, width, def, SettingRule::Bounded);
  d.Low = low;
  d.High = high;
  return d;
}
// Low and high count only under the SmallNumber rule; the other rules used with this helper never
// look at them.
SettingDef NumberRow(int read, const char* name, SettingForm form, const char* def, SettingRule rule, int low = kNoLow,
                     int high = INT_MAX, unsigned flags = 0) {
  SettingDef d = Row(read, name, form, 0, def, rule, nullptr, flags);
  d.Low = low;
  d.High = high;
  return d;
}

// The rows are read in the order they stand here, and that order matters: "Startup File" must come
// before "Startup File Index", because a bad index empties the file just read. The first number of
// a row must be its own, since ByReadOrder keeps one cached entry for each number.
std::vector<SettingDef> BuildTable() {
  using F = SettingForm;
  using R = SettingRule;
  // The flags steer the two kinds of read and the write: kFullReadOnly rows are blanked by a
  // migration read, kMigrationOnly rows take their default in a full read and are not written, and
  // kNeverWritten rows are read but not written back.
  std::vector<SettingDef> t = {
      FlagRow(1, "First Time", "Y"),
      FlagRow(2, "Graph 3D", "Y"),
      CodeRow(3, "Graph Type", "B", "BP", "B"),
      FlagRow(4, "Import IDs Only", "N"),
      TextRow(5, "Recent File1", 0, "", kFullReadOnly),
      TextRow(6, "Recent File2", 0, "", kFullReadOnly),
      TextRow(7, "Recent File3", 0, "", kFullReadOnly),
      TextRow(8, "Recent File4", 0, "", kFullReadOnly),
      TextRow(9, "Startup File", 0, "", kFullReadOnly),
      Row(10, "Startup File Index", F::Text, 3, "0", R::StartupIndex, "0", kFullReadOnly),
      FlagRow(11, "Tip Of The Day", "N"),
      FlagRow(12, "Status Bar", "Y"),
      FlagRow(13, "Tool Bar", "Y"),
      TextRow(14, "Favorite Team", 20, "My Team"),
      FlagRow(15, "Favorite Team Messages", "Y"),
      FlagRow(16, "Autosave", "N"),
      BoundedRow(17, "Autosave Players", 2, "10", kNoLow, 99),
      BoundedRow(18, "Verify Left", 5, "99999", kNoLow, 32767),
      BoundedRow(19, "Verify Top", 5, "99999", kNoLow, 32767),
      BoundedRow(20, "MDI Width", 5, "9780", kNoLow, 32767),
      BoundedRow(21, "MDI Left", 5, "990", kNoLow, 32767),
      BoundedRow(22, "MDI Top", 5, "1110", kNoLow, 32767),
      BoundedRow(23, "MDI Height", 5, "7050", kNoLow, 32767),
      CodeRow(24, "MDI State", "2", "012", "2"),
      FlagRow(25, "Player Tree Expanded", "Y"),
      BoundedRow(26, "Splitter Left", 5, "500", kNoLow, 32767),
      Row(27, "Grid TR Color", F::Text, 50, "13801824", R::NumberOrElse),
      Row(28, "Grid TL Color", F::Text, 50, "6930940", R::NumberOrElse),
      Row(29, "Grid BR Color", F::Text, 50, "6930940", R::NumberOrElse),
      Row(30, "Grid BL Color", F::Text, 50, "13801824", R::NumberOrElse),
      TextRow(31, "Background Image", 0, ""),
      CodeRow(32, "Background Style", "D", "DCI", "D"),
      CodeRow(33, "Access Type", "0", "012", "0"),
      TextRow(34, "Proxy", 0, ""),
      TextRow(35, "ProxyUserName", 50, ""),
      TextRow(36, "ProxyPassword", 50, "", kPassword),
      BoundedRow(37, "Timeout", 3, "60", 1, 999),
      BoundedRow(38, "Rotate", 3, "5", 1, 999),
      CodeRow(39, "Tool Bar Style", "1", "01", "1"),
      CodeRow(40, "Pick Style", "0", "01", "0"),
      CodeRow(41, "Report Default", "0", "012345", "0"),
      CodeRow(42, "Web Display", "0", "01", "0"),
      CodeRow(43, "Attach Type", "1", "01", "0"),
      CodeRow(44, "Mail Type", "0", "01234", "0"),
      CodeRow(45, "Mail Send", "0", "012", "0"),
      FlagRow(46, "Mail Log", "N"),
      CodeRow(47, "Export Type", "D", "DFXE", "D"),
      Row(48, "Export Field Delimiter", F::Text, 10, ",", R::FieldDelimiter),
      Row(49, "Export Text Separator", F::Text, 10, "\"", R::TextSeparator),
      FlagRow(50, "Launch MiniPool", "Y"),
      FlagRow(51, "Carry Over Players", "N"),
      FlagRow(52, "Display Pairings", "Y"),
      Row(53, "Pointer", F::Text, 2, "1", R::NumberOrElse, "1"),
      TextRow(54, "Mouse Icon", 0, ""),
      TextRow(55, "Custom Browser", 0, ""),
      CodeRow(56, "Browser Type", "D", "DC", "D"),
      CodeRow(57, "Text Editor Type", "D", "DC", "D"),
      TextRow(58, "Custom Text Editor", 0, ""),
      FlagRow(59, "Delete Player Confirmation", "Y"),
      FlagRow(60, "Delete Site Confirmation", "Y"),
      FlagRow(61, "Delete Network Entry Confirmation", "Y"),
      FlagRow(62, "Delete Organizer Folder Confirmation", "Y"),
      FlagRow(63, "Delete Organizer Entry Confirmation", "Y"),
      FlagRow(64, "AutoSave Warn", "Y"),
      FlagRow(65, "Networker Pick Already Processed Warn", "Y"),
      FlagRow(66, "Pairings Not From Template", "Y"),
      FlagRow(67, "Bracket Does Not Fit", "Y"),
      FlagRow(68, "Deadline Met", "Y"),
      FlagRow(69, "Player Scenario Warning", "Y"),
      FlagRow(70, "Remote Pick Already Processed Warn", "Y"),
      FlagRow(71, "Web Pick Already Processed Warn", "Y"),
      FlagRow(72, "Import Stats Warning", "Y"),
      FlagRow(73, "Mail Warning", "Y"),
      FlagRow(74, "Attach Warning", "Y"),
      FlagRow(75, "No Browser Warning", "Y"),
      FlagRow(76, "No Text Editor Warning", "Y"),
      FlagRow(77, "Display Report Selection", "Y"),
      FlagRow(78, "Display Printer Setup", "Y"),
      FlagRow(79, "Standings Calculation Status", "Y"),
      FlagRow(80, "Carry Forward Wrong Picks", "Y"),
      FlagRow(81, "Open Last File", "Y"),
      TextRow(82, "Last File", 0, "", kNormalRunOnly),
      Row(83, "Mail Char", F::Text, 1, ";", R::MailChar),
      FlagRow(84, "Startup Update", "N"),
      FlagRow(85, "Startup Template", "N"),
      FlagRow(86, "Startup Announcements", "N"),
      FlagRow(87, "Sizer", "N"),
      CodeRow(88, "Post or Get", "3", "13", "3"),
      TextRow(89, "Bracket Font Name", 50, "Arial"),
      TextRow(90, "Bracket Font Bold", 1, "N"),
      TextRow(91, "Bracket Font Italic", 1, "N"),
      NumberRow(92, "Bracket Font Size", F::Integer, "8", R::Taken),
      TextRow(93, "Seed Font Name", 50, "Arial"),
      TextRow(94, "Seed Font Bold", 1, "N"),
      TextRow(95, "Seed Font Italic", 1, "N"),
      NumberRow(96, "Seed Font Size", F::Integer, "8", R::Taken),
      TextRow(97, "Report Font Name", 50, ""),
      FlagRow(98, "Check Connection", "N"),
      FlagRow(99, "Auto Hangup", "Y"),
      CodeRow(100, "FTP Session", "P", "AP", "P"),
      TextRow(101, "SMTP Server", 0, ""),
      TextRow(102, "SMTP POP Server", 0, ""),
      TextRow(103, "SMTP Username", 0, ""),
      TextRow(104, "SMTP Password", 0, "", kPassword),
      NumberRow(105, "SMTP Port", F::Long, "25", R::LongOrDefault),
      FlagRow(106, "SMTP Email Validation", "N"),
      NumberRow(107, "SMTP Host Validation", F::Integer, "0", R::SmallNumber, 0, 3),
      NumberRow(108, "SMTP Connect Timeout", F::Long, "30", R::LongOrDefault),
      NumberRow(109, "SMTP Connect Retries", F::Long, "3", R::LongOrDefault),
      NumberRow(110, "SMTP Message Timeout No Attachments", F::Long, "60", R::LongOrDefault),
      NumberRow(111, "SMTP Message Timeout With Attachments", F::Long, "600", R::LongOrDefault),
      NumberRow(112, "SMTP Encode Type", F::Long, "0", R::SmallNumber, 0, 1),
      FlagRow(113, "SMTP Login", "N"),
      FlagRow(114, "SMTP POP Login", "N"),
      Row(115, "PB ForeColor", F::Text, 50, "11753728", R::NumberOrElse),
      Row(116, "PB BackColor", F::Text, 50, "14215660", R::NumberOrElse),
      FlagRow(117, "PB 3D", "Y"),
      FlagRow(118, "PB Border", "Y"),
      // Only 0 and 1 mean something; any other stored number falls back to the default 0.
      NumberRow(119, "PB Scrolling", F::Integer, "0", R::SmallNumber, 0, 1),
      NumberRow(120, "Shutdown", F::Integer, "0", R::SmallNumber, 0, 1),
      CodeRow(121, "Web Script Type", "P", "PA", "P"),
      TextRow(122, "Account EMail", 0, ""),
      TextRow(123, "Account Password", 0, "", kPassword),
      FlagRow(124, "Account Verified", "N"),
      TextRow(125, "Addon EMail", 0, "", kMigrationOnly),
      TextRow(126, "Addon Password", 0, "", kMigrationOnly | kPassword),
      TextRow(127, "Addon Verified", 1, "N", kMigrationOnly),
      FlagRow(128, "Save Message", "N"),
      NumberRow(129, "App Font Active", F::Truth, "True", R::Taken),
      TextRow(130, "App Font Name", 0, "Tahoma"),
      NumberRow(131, "App Font Size", F::Integer, "8", R::Taken),
      NumberRow(132, "App Font Bold", F::Truth, "False", R::Taken),
      NumberRow(133, "App Font Italic", F::Truth, "False", R::Taken),
      FlagRow(134, "Zip Files", "Y"),
      TextRow(135, "Default Pool File Folder", 0, "", kNeverWritten | kDocumentsDefault),
      TextRow(136, "Default Template File Folder", 0, "", kNeverWritten | kDocumentsDefault),
      TextRow(137, "Default Report File Folder", 0, "", kNeverWritten | kDocumentsDefault),
      TextRow(138, "Default Export File Folder", 0, "", kNeverWritten | kDocumentsDefault),
      TextRow(139, "Default Text File Folder", 0, "", kNeverWritten | kDocumentsDefault),
      TextRow(140, "Default Entry File Folder", 0, "", kNeverWritten | kDocumentsDefault),
      TextRow(141, "Default HTML File Folder", 0, "", kNeverWritten | kDocumentsDefault),
      TextRow(142, "Default Picture File Folder", 0, "", kNeverWritten | kDocumentsDefault),
      TextRow(143, "Default CSS File Folder", 0, "", kNeverWritten | kDocumentsDefault),
      FlagRow(144, "Zip Wait", "Y"),
      NumberRow(145, "Zip Notify", F::Integer, "0", R::SmallNumber, 0, 3),
      FlagRow(146, "Split SMTP", "N"),
      TextRow(147, "Web Perl Bin", 50, ""),
      TextRow(148, "Web Script Path", 0, ""),
      TextRow(149, "Web Data Path", 0, ""),
      TextRow(150, "Web Data File", 25, ""),
      TextRow(151, "Web Script File", 25, ""),
      TextRow(152, "Web Image Path", 0, ""),
      TextRow(153, "Web Custom Include", 50, ""),
      TextRow(154, "Web Send Mail", 1, "N"),
      NumberRow(155, "DB Cursor Location", F::Integer, "2", R::Taken, kNoLow, INT_MAX, kNeverWritten),
      NumberRow(156, "DB Mode", F::Integer, "3", R::Taken, kNoLow, INT_MAX, kNeverWritten),
      NumberRow(157, "DB Isolation Level", F::Integer, "4096", R::Taken, kNoLow, INT_MAX, kNeverWritten),
      NumberRow(158, "PlayerMax", F::Integer, "1000", R::PlayerMax),
      // The login of the service's file posting (no password is built in).
      TextRow(159, "PostFile User", 50, "ftp_bk"),
      TextRow(160, "PostFile Password", 50, "", kPassword),
  };
  for (SettingDef& d : t) {
    // CodeRow gives every code row the same rule; this one needs its own, because a listed "1" is
    // still changed to "0".
    if (d.Rule == R::Codes && QLatin1String(d.Name) == QLatin1String("Mail Type")) d.Rule = R::MailType;
    // Read under one spelling and written under another that differs only in case. FindSetting
    // knows both, and both lead to the same lower-case key.
    if (QLatin1String(d.Name) == QLatin1String("AutoSave Warn")) d.WriteName = "Autosave Warn";
  }
  return t;
}

// VB's IsNumeric for the texts the settings hold: blanks around, a sign, digits with at
// most one decimal point, an exponent.
bool IsNumber(const QString& text) {
  // "-1.5", ".5" and "1e3" are numbers; "", "+", "1e" and "1.2.3" are not. The scan stops at the
  // first character that does not fit, and the last line then finds text left over.
  const QString t = text.trimmed();
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
  bool digits = false;
  bool point = false;
  for (; i < t.size(); ++i) {
    // isDigit also accepts the digits of other scripts, so the second test keeps the scan to
    // ASCII.
    if (t[i].isDigit() && t[i].unicode() < 128) {
      digits = true;
    } else if (t[i] == u'.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
    ++i;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) ++i;
    bool exp = false;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
      exp = true;
      ++i;
    }
    if (!exp) return false;
  }
  return i == t.size();
}

// A text that cannot be parsed gives 0, the same as a real zero, so callers ask IsNumber first.
double NumberOf(const QString& text) { return text.trimmed().toDouble(); }

Status Overflow() { return Status::Error(6, QStringLiteral("Overflow")); }

// The conversions of a text into a 16- or 32-bit number (rounding half to even) and into
// a truth value, as the field forms need them.
Status ToWhole(const QString& text, SettingForm form, qint64* out) {
  // On failure *out stays as it was, so the status must be looked at before the number is used.
  if (!IsNumber(text)) return TypeMismatch();
  // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  const double rounded = std::nearbyint(NumberOf(text));
  // The range is tested after rounding: for an Integer 32767.4 passes as 32767, while 32767.5
  // rounds to 32768 and overflows. Any form other than Integer gets the 32-bit range.
  const double low = form == SettingForm::Integer ? -32768.0 : -2147483648.0;
  const double high = form == SettingForm::Integer ? 32767.0 : 2147483647.0;
  // Compared as doubles before the cast, so a huge or infinite number never reaches the integer
  // conversion.
  if (!(rounded >= low && rounded <= high)) return Overflow();
  *out = static_cast<qint64>(rounded);
  return Status::Ok();
}

// Accepts the two words in any case and otherwise any number, where only zero is false: "-1" gives
// "True". The result has one fixed spelling, which Settings::Truth relies on.
Status ToTruth(const QString& text, QString* out) {
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
    *out = QStringLiteral("True");
  } else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
    *out = QStringLiteral("False");
  } else if (IsNumber(t)) {
    *out = NumberOf(t) != 0 ? QStringLiteral("True") : QStringLiteral("False");
  } else {
    return TypeMismatch();
  }
  return Status::Ok();
}

// Cuts but never pads; a width of 0 means no limit.
QString Fit(const SettingDef& def, const QString& text) { return def.Width > 0 ? text.left(def.Width) : text; }

void Put(const SettingDef& def, const QString& value) { AppSettings().SetValue(def, value); }

QString ErrorMessage(const QString& lead, const Status& status) {
  return lead + QStringLiteral("\n\n") + ErrorTail(status);
}

// The 1000 is written out in the text, so it has to change together with kPlayerMaxDefault.
QString PlayerMaxMessage() {
  return QStringLiteral("The PLAYERMAX value is not a valid number.\n\n") + kProgramTitle +
         QStringLiteral(" is defaulting to 1000 players as the maximum.");
}

// Blanks (not tabs) cut from both ends, as the settings' trimming does it.
// The value written for a row: texts as held, with the conversions some rows make.
QString StoredForm(const SettingDef& def, const QString& value) {
  const QString trimmed = TrimBlanks(value);
  // Blanks are trimmed but a tab is not, so a lone tab is still there to be recognised. Tab and
  // blank are stored as words, which PutSetting turns back; "," is stored as it is.
  if (def.Rule == SettingRule::FieldDelimiter) {
    if (trimmed == QLatin1String("\t")) return QStringLiteral("{tab}");
    return trimmed.isEmpty() ? QStringLiteral("{space}") : trimmed;
  }
  if (def.Rule == SettingRule::TextSeparator) return trimmed.isEmpty() ? QStringLiteral("{none}") : trimmed;
  // The untrimmed value is enciphered, so blanks at the ends of a password count.
  if (def.has(kPassword)) return EncipherSetting(def, value);
  return value;
}

}  // namespace

// Built once and never changed afterwards, so the row pointers FindSetting gives out stay good
// until the program ends.
const std::vector<SettingDef>& SettingsTable() {
  static const std::vector<SettingDef> table = BuildTable();
  return table;
}

namespace {

// What is made once for every row of the table, found by the row's place in the read order
// (a row may be a copy of the table's); a later row of the same place wins.
template <typename Make>
auto ByReadOrder(Make make) {
  // The make call inside decltype is not run; it only supplies the element type.
  std::vector<decltype(make(SettingsTable().front()))> made;
  for (const SettingDef& d : SettingsTable()) {
    // A row without a place gets no entry, and its callers then build the text afresh.
    if (d.Read < 0) continue;
    // Grows to the highest place seen. Place 0 and other unused places hold empty entries, whose
    // null pointer matches no real row.
    if (static_cast<size_t>(d.Read) >= made.size()) made.resize(static_cast<size_t>(d.Read) + 1);
    made[static_cast<size_t>(d.Read)] = make(d);
  }
  return made;
}

// The entry found belongs to the place, not surely to this row, so callers compare the pointer
// kept in it before using the text.
template <typename T>
const T* InReadOrder(const std::vector<T>& made, const SettingDef& def) {
  return def.Read >= 0 && static_cast<size_t>(def.Read) < made.size() ? &made[static_cast<size_t>(def.Read)] : nullptr;
}

}  // namespace

const SettingDef* FindSetting(const QString& name) {
  // Callers nearly always spell a name as the table does: that spelling is found as it
  // stands, any other one in lower case.
  static const QHash<QString, const SettingDef*> bySpelling = [] {
    QHash<QString, const SettingDef*> h;
    // Both spellings of a row are entered, so a setting is found by the name it is read under and
    // the name it is written under.
    for (const SettingDef& d : SettingsTable()) {
      h.insert(d.name(), &d);
      h.insert(d.writeName(), &d);
    }
    return h;
  }();
  static const QHash<QString, const SettingDef*> byName = [] {
    QHash<QString, const SettingDef*> h;
    for (const SettingDef& d : SettingsTable()) {
      h.insert(d.name().toLower(), &d);
      h.insert(d.writeName().toLower(), &d);
    }
    return h;
  }();
  // The exact spelling is tried first because it saves making a lower-case copy. An unknown name
  // ends as nullptr, which callers that dereference the result must rule out.
  if (const auto spelt = bySpelling.constFind(name); spelt != bySpelling.cend()) return *spelt;
  return byName.value(name.toLower(), nullptr);
}

QString SettingDefault(const SettingDef& def) {
  // Worked out at each call and not cached, because it follows the documents folder held in
  // state(). Asking for this default can also create the folder.
  if (def.has(kDocumentsDefault)) {
    const QString folder = state().MyDocumentsFolder;
    // A local installation makes its documents folder only once a file is saved there.
    if (!state().LocalMode && !folder.isEmpty() && !QDir(folder).exists()) MakeFolder(folder);
    return folder;
  }
  // Each read sets every default: the table's texts are made once.
  static const std::vector<std::pair<const char*, QString>> texts = ByReadOrder([](const SettingDef& d) {
    return std::pair<const char*, QString>(d.Default, QString::fromLatin1(d.Default));
  });
  const auto* known = InReadOrder(texts, def);
  // Comparing the pointers, not the texts, is enough: a copied row still points at the table's
  // literal. A row given another Default misses the cache and is converted here.
  return known && known->first == def.Default ? known->second : QString::fromLatin1(def.Default);
}

// ---- Settings ----

namespace {

// The key a value is kept under: a known setting's own name in lower case, made once per
// setting (start-up and every save set each of them) and found by its place in the read
// order (a row may be a copy of the table's), any other name in lower case.
QString ValueKey(const SettingDef& def) {
  static const std::vector<std::pair<const char*, QString>> keys = ByReadOrder([](const SettingDef& d) {
    return std::pair<const char*, QString>(d.Name, d.name().toLower());
  });
  const auto* known = InReadOrder(keys, def);
  // As with the defaults, a copy of a row shares the Name pointer and gets the ready-made key,
  // while a renamed one gets its own.
  return known && known->first == def.Name ? known->second : def.name().toLower();
}

// A name outside the table is still usable: it is kept under its lower-case form.
QString ValueKey(const SettingDef* def, const QString& name) { return def ? ValueKey(*def) : name.toLower(); }

}  // namespace

// A setting that was never set gives an empty string, not its default; SetDefaults or a read has
// to come first.
QString Settings::Value(const QString& name) const { return values_.value(ValueKey(FindSetting(name), name)); }

QString Settings::Value(const SettingDef& def) const { return values_.value(ValueKey(def)); }

// Only the width is applied here, and only to known settings. No rule is checked, so a value from
// outside should go through PutSetting instead.
void Settings::SetValue(const QString& name, const QString& value) {
  const SettingDef* def = FindSetting(name);
  values_[ValueKey(def, name)] = def ? Fit(*def, value) : value;
}

void Settings::SetValue(const SettingDef& def, const QString& value) { values_[ValueKey(def)] = Fit(def, value); }

bool Settings::Contains(const QString& name) const { return values_.contains(ValueKey(FindSetting(name), name)); }

void Settings::Clear() {
  values_.clear();
  // This is a member beside the map, so clearing the values alone would leave the last read's
  // answer in it.
  SizerAtStart = QStringLiteral("N");
}

// Values kept under names outside the table stay, and SizerAtStart is not touched.
void Settings::SetDefaults() {
  for (const SettingDef& d : SettingsTable()) SetValue(d, SettingDefault(d));
}

// The match is exact: "y" or "Yes" counts as no.
bool Settings::IsYes(const QString& name) const { return Value(name) == QLatin1String("Y"); }

// Rounds half to even, so "2.5" gives 2. Text that is no number gives 0, and so does a setting
// that was never set.
int Settings::Number(const QString& name) const {
  const QString v = Value(name);
  return IsNumber(v) ? static_cast<int>(std::nearbyint(NumberOf(v))) : 0;
}

// Fits only the Truth form, whose texts are "True" and "False". A flag setting holding "Y" gives
// false here and needs IsYes.
bool Settings::Truth(const QString& name) const { return Value(name) == QLatin1String("True"); }

Settings& AppSettings() {
  static Settings settings;
  return settings;
}

// ---- one value ----

Status PutSetting(const SettingDef& def, const QString& stored) {
  // Most rules judge this cut text; Bounded goes back to the whole stored one.
  const QString field = Fit(def, stored);
  // Made only where a value is refused.
  const auto otherwise = [&def] { return QString::fromLatin1(def.Otherwise ? def.Otherwise : ""); };
  // Each path stores something, so a setting is never left unset by a bad value. Rules that return
  // here replace it quietly with an Ok status; the ones that break go on to the conversion by
  // form, which can report an error.
  switch (def.Rule) {
    case SettingRule::Flag:
      Put(def, field == QLatin1String("Y") || field == QLatin1String("N") ? field : otherwise());
      return Status::Ok();
    case SettingRule::Codes:
    case SettingRule::MailType: {
      // The length test is needed because contains looks for a substring: without it "01" would
      // pass for the codes "012", and so would an empty text.
      const bool listed = field.size() == 1 && QLatin1StringView(def.Codes).contains(field);
      QString value = listed ? field : otherwise();
      // Tested after the choice above, so a listed "1" is caught as well.
      if (def.Rule == SettingRule::MailType && value == QLatin1String("1")) value = QStringLiteral("0");
      Put(def, value);
      return Status::Ok();
    }
    case SettingRule::Bounded: {
      // The number is judged whole: a stored 1000 for a field of three characters is out
      // of range, not the 100 its first three characters would make.
      const bool ok = IsNumber(stored) && NumberOf(stored) <= def.High &&
                      (def.Low == kNoLow || NumberOf(stored) >= def.Low);
      // For "Timeout", with bounds 1 to 999, "45" is kept as text, while "0", "1000" and "abc" all
      // become "60".
      Put(def, ok ? field : otherwise());
      return Status::Ok();
    }
    case SettingRule::NumberOrElse:
      // Only the kind of text is checked, with no range: a grid colour stored as "blue" falls back
      // to the row's default number.
      Put(def, IsNumber(field) ? field : otherwise());
      return Status::Ok();
    case SettingRule::StartupIndex:
      if (IsNumber(field)) {
        Put(def, field);
      } else {
        Put(def, QStringLiteral("0"));
        // Index and file belong together, so a file whose index is unusable is dropped. This works
        // because the file's row has been read by now.
        AppSettings().SetValue(QStringLiteral("Startup File"), QString());
      }
      return Status::Ok();
    case SettingRule::FieldDelimiter: {
      const QString t = TrimBlanks(field);
      // Undoes StoredForm. The longest word, "{space}", has 7 characters and fits the row's width
      // of 10, so it arrives uncut. Anything else is kept untrimmed.
      Put(def, t == QLatin1String("{space}") ? QStringLiteral(" ") : t == QLatin1String("{tab}") ? QStringLiteral("\t")
                                                                                                : field);
      return Status::Ok();
    }
    case SettingRule::TextSeparator:
      // An empty text means no separator and is stored as "{none}"; here the word becomes empty
      // again.
      Put(def, TrimBlanks(field) == QLatin1String("{none}") ? QString() : field);
      return Status::Ok();
    case SettingRule::MailChar:
      Put(def, TrimBlanks(field).isEmpty() ? QStringLiteral(";") : field);
      return Status::Ok();
    case SettingRule::PlayerMax: {
      // The user is told at once and the status stays Ok, so ReadSettings does not report the same
      // value a second time.
      if (!IsNumber(field)) {
        ShowMessage(PlayerMaxMessage(), MB_OK | MB_ICONINFORMATION, kMessageTitle);
        Put(def, QString::number(kPlayerMaxDefault));
        return Status::Ok();
      }
      // Any number: 250 (the old default) and capacities below one become 1000, and
      // the table never grows past its limit.
      const double n = std::nearbyint(NumberOf(field));
      // The limit is applied while the number is still a double, so a stored 1e12 becomes 9999
      // without passing through an int it would not fit.
      int value = n > kPlayerLimit ? kPlayerLimit : static_cast<int>(n);
      // So 0 and 250 give 1000, 251 stays 251, and 12000 has already become 9999.
      if (value == 250 || value < 1) value = kPlayerMaxDefault;
      Put(def, QString::number(value));
      return Status::Ok();
    }
    case SettingRule::LongOrDefault:
    case SettingRule::SmallNumber:
    case SettingRule::Taken:
      break;
  }

  switch (def.Form) {
    case SettingForm::Integer:
    case SettingForm::Long: {
      // For "SMTP Port" the text "abc" quietly gives 25. A number too large for 32 bits, such as
      // 3000000000, also gives 25 but goes on to return the overflow.
      if (def.Rule == SettingRule::LongOrDefault && !IsNumber(field)) {
        Put(def, SettingDefault(def));
        return Status::Ok();
      }
      qint64 n = 0;
      const Status status = ToWhole(field, def.Form, &n);
      if (!status.ok()) {
        Put(def, SettingDefault(def));
        return status;
      }
      // Out of range gives 0, whatever the row's default: a "Zip Notify" of 5 becomes 0. A new row
      // under this rule should therefore allow 0.
      if (def.Rule == SettingRule::SmallNumber && (n < def.Low || n > def.High)) n = 0;
      // Written back from the number, so "8.0" and " 8 " are both held as "8".
      Put(def, QString::number(n));
      return Status::Ok();
    }
    case SettingForm::Truth: {
      QString truth;
      const Status status = ToTruth(field, &truth);
      // The default is stored even when the error is returned, so the caller may go on after
      // reporting it.
      Put(def, status.ok() ? truth : SettingDefault(def));
      return status;
    }
    default:
      Put(def, field);
      return Status::Ok();
  }
}

QString EncipherSetting(const SettingDef& def, const QString& plain) {
  // The proxy password is enciphered as its whole fixed-width field, padding included.
  const QByteArray text = def.Width > 0 ? ToAnsiFixed(plain, def.Width) : ToAnsi(plain);
  QString stored = FromAnsi(CipherBytes(text, ToAnsi(CipherKeyText(CIPHER_KEY_SETTINGS))));
  // Only blanks at the end are replaced, each by one mark: a result of "ab" and two blanks is
  // stored as "ab~^_~^_". Blanks further in stay as they are.
  qsizetype end = stored.size();
  while (end > 0 && stored[end - 1] == u' ') --end;
  const qsizetype blanks = stored.size() - end;
  stored.truncate(end);
  for (qsizetype i = 0; i < blanks; ++i) stored += kBlankMark;
  return stored;
}

QString DecipherSetting(const QString& stored) {
  QString text = stored;
  qsizetype blanks = 0;
  // Counts the marks from the end backwards and puts the same number of blanks in their place, so
  // the cipher gets the text EncipherSetting produced.
  while (text.endsWith(kBlankMark)) {
    text.chop(kBlankMark.size());
    ++blanks;
  }
  text += QString(blanks, u' ');
  return CipherText(text, CIPHER_KEY_SETTINGS);
}

// ---- the record ----

void ReadSettings(bool fullRead) {
  Settings& s = AppSettings();
  // Every row of the table is set below, each once: a row this read skips takes its default.
  const platform::KeyStoreSnapshot snapshot(HKEY_CURRENT_USER);
  // Only the first failure is kept. The loop goes on, so one bad value does not stop the others
  // from loading and the user sees one message.
  Status firstError;
  const QByteArray key = ToAnsi(state().SettingsKey);
  for (const SettingDef& d : SettingsTable()) {
    // A migration read does not carry over recent and start-up files. The index is set to "0"
    // directly, because an empty one would go through the rule for a bad index.
    if (d.has(kFullReadOnly) && !fullRead) {
      s.SetValue(d, d.Rule == SettingRule::StartupIndex ? QStringLiteral("0") : QString());
      continue;
    }
    if (d.has(kMigrationOnly) && fullRead) {
      s.SetValue(d, SettingDefault(d));
      continue;
    }
    // A missing start-up index is no number: it empties the start-up pool too.
    const QString fallback = d.Rule == SettingRule::StartupIndex ? QString() : SettingDefault(d);
    // fromRawData does not copy the name, which is fine because the table's names are literals
    // that outlive the call.
    QString stored = RegReadString(HKEY_CURRENT_USER, key, QByteArray::fromRawData(d.Name, qstrlen(d.Name)), fallback);
    // Deciphered before PutSetting, since the row's width applies to the plain text and would cut
    // the longer stored form.
    if (d.has(kPassword)) stored = DecipherSetting(stored);
    // The migration read completes the account from its older names before checking it.
    SettingDef row = d;
    // Under the Flag rule a stored blank would turn into "N" here. The step below would then find
    // it filled and never take a "Y" from "Addon Verified".
    if (!fullRead && QLatin1String(d.Name) == QLatin1String("Account Verified")) row.Rule = SettingRule::Taken;
    const Status status = PutSetting(row, stored);
    if (!status.ok() && firstError.ok()) firstError = status;
  }
  if (!fullRead) {
    const QString pairs[][2] = {{QStringLiteral("Account EMail"), QStringLiteral("Addon EMail")},
                                {QStringLiteral("Account Password"), QStringLiteral("Addon Password")},
                                {QStringLiteral("Account Verified"), QStringLiteral("Addon Verified")}};
    for (const auto& pair : pairs) {
      // Only a blank value is filled, so an account that already has its newer names keeps them.
      if (TrimBlanks(s.Value(pair[0])).isEmpty()) s.SetValue(pair[0], s.Value(pair[1]));
    }
    // Applies the Flag rule put off in the loop, now that the older value had its chance.
    PutSetting(*FindSetting(QStringLiteral("Account Verified")), s.Value(QStringLiteral("Account Verified")));
  }
  // Keeps the value as it was read; a later change to "Sizer" leaves this copy alone until the
  // next read.
  s.SizerAtStart = s.Value(QStringLiteral("Sizer"));
  if (!firstError.ok()) {
    ShowError(ErrorMessage(QStringLiteral("An error occurred trying to read the registry."), firstError));
    // Set after every row has its value, so the caller can see the failure and still has a
    // complete set of settings.
    state().StepFailed = QStringLiteral("Y");
  }
}

// The order matters: damaged settings are dealt with before the full read looks at them.
void ReadSettingsAtStartup() {
  SetAsideDamagedSettings();
  ReadSettings(true);
}

void WriteSettings() {
  if (state().SettingsKey.isEmpty()) SetSettingsKeyPaths();
  const QByteArray key = ToAnsi(state().SettingsKey);
  const Settings& s = AppSettings();
  try {
    platform::KeyStoreBatch batch(HKEY_CURRENT_USER);
    // Written as "N" whatever the settings hold, so the next start no longer counts as the first.
    // The loop leaves out row 1 for this reason.
    RegWriteString(HKEY_CURRENT_USER, key, QByteArrayLiteral("First Time"), QStringLiteral("N"));
    for (const SettingDef& d : SettingsTable()) {
      if (d.Read == 1 || d.has(kMigrationOnly) || d.has(kNeverWritten)) continue;
      QString value = s.Value(d);
      if (d.has(kNormalRunOnly)) {
        // In any other kind of run "Last File" is not written, so the entry left by the last
        // normal run stays.
        if (state().RunMode != RUN_NORMAL) continue;
        // Taken from the open pool, not from the settings, and "" when no PoolValue hook is
        // installed. The value in AppSettings() is not updated.
        value = PoolValue(QStringLiteral("PoolFilePath"));
      }
      const char* name = d.WriteName ? d.WriteName : d.Name;
      RegWriteString(HKEY_CURRENT_USER, key, QByteArray::fromRawData(name, qstrlen(name)), StoredForm(d, value));
    }
    // A failed commit is told by the return value and has its own message; the handler below deals
    // with exceptions, after which Commit is not reached.
    if (!batch.Commit()) ReportRegistryWriteFailure();
  } catch (const std::exception& e) {
    ShowError(ErrorMessage(QStringLiteral("An error occurred trying to write to the registry."),
                           Status::Error(-1, QString::fromLocal8Bit(e.what()))));
    state().StepFailed = QStringLiteral("Y");
  }
}

}  // namespace core
