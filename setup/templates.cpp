/*
 * Turns the semicolon-separated text of the template file into the TemplateRecord of one chosen
 * template, and builds a custom record when that cannot be done. Data goes from bytes to lines,
 * from a line to 115 raw fields, and from the fields through a slot table into the record. The
 * parsing steps open no message box of their own but return a core::Status, so a whole file can be
 * checked quietly; the loader turns their errors into messages. The loader judges the version line
 * first, then fills a scratch record, so a damaged line cannot leave the caller's record half
 * filled.
 */
#include "setup/templates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/linefile.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/bounds.h"
#include "scoring/baseline.h"

namespace setup {

namespace {

// Error numbers as the rest of the program reports them.
constexpr int kErrInvalidCall = 5;
// Given for a whole number that fits 64 bits but not 16, such as 40000; text that is no number
// gets kErrTypeMismatch.
constexpr int kErrOverflow = 6;
constexpr int kErrTypeMismatch = 13;
// Used both for a file of no bytes and for a file whose lines hold no template.
constexpr int kErrPastEnd = 62;
constexpr int kErrFileAccess = 75;

// The web site named in the "more recent update" warning.
const QString kProductSiteName = QStringLiteral("Quillmark");

// Where field k of a template line goes.
struct FieldSlot {
  // A slot for a known field has exactly one of number and text set; TemplateRecordFromFields
  // tests text first and otherwise writes through number.
  qint16* number = nullptr;
  QString* text = nullptr;
  // Looked at for text slots only: true stores the field as it stands, false trims it.
  bool keepBlanks = false;
};

// The pointers lead into r, so a slot may be used only while r lives. Field numbers count from 1,
// and 1 to 115 each have a slot. Raising kTemplateFieldCount needs a new case here, because the
// default slot holds two null pointers and ParseTemplateInteger writes through its pointer
// untested.
FieldSlot SlotOf(TemplateRecord& r, int k) {
  // The three runs of fields land in arrays: field 9 goes to SlotSeeds[0] and field 72 to
  // SlotSeeds[63].
  if (k >= 9 && k <= 72) return {&r.SlotSeeds[k - 9]};
  if (k >= 76 && k <= 79) return {nullptr, &r.RegionNames[k - 76]};
  if (k >= 80 && k <= 86) return {nullptr, &r.RoundNames[k - 80]};
  switch (k) {
    case 1: return {&r.TemplateID};
    case 2: return {nullptr, &r.TemplateName};
    case 3: return {&r.TeamsPlaying};
    case 4: return {&r.BracketSize};
    case 5: return {nullptr, &r.Description};
    case 6: return {nullptr, &r.PairingsDownload};
    case 7: return {nullptr, &r.ResultsDownload};
    case 8: return {nullptr, &r.DownloadFileBase};
    case 73: return {nullptr, &r.TeamListFile};
    case 74: return {nullptr, &r.HasPlayInGame};
    case 75: return {nullptr, &r.FirstTemplateYear};
    case 87: return {nullptr, &r.PrintRegions};
    case 88: return {nullptr, &r.HistoryFile};
    case 89: return {nullptr, &r.ReservedText1};
    case 90: return {nullptr, &r.ReservedText2};
    case 91: return {nullptr, &r.RoundByRound};
    case 92: return {nullptr, &r.ReSeedPairings};
    case 93: return {nullptr, &r.UseTies};
    case 94: return {nullptr, &r.PaperBracketStyle};
    case 95: return {nullptr, &r.WebBracketStyle};
    case 96: return {nullptr, &r.WebDeployPickStyle};
    case 97: return {nullptr, &r.ScoreLabel};
    case 98: return {nullptr, &r.UseTeamRecords};
    case 99: return {&r.DefaultTieBreak1};
    case 100: return {nullptr, &r.PoolFormat};
    case 101: return {nullptr, &r.UseHomeAway};
    case 102: return {nullptr, &r.TieBreakerLabel};
    case 103: return {&r.DefaultBreakTiesType};
    case 104: return {&r.SeasonTimes};
    case 105: return {nullptr, &r.SeasonLabel, true};
    case 106: return {nullptr, &r.Finalized, true};
    case 107: return {nullptr, &r.BaselineGames, true};
    case 108: return {&r.ThemeColor};
    case 109: return {&r.PlayoffSeasonTimes};
    case 110: return {nullptr, &r.PlayoffRequired, true};
    case 111: return {nullptr, &r.HomeOnBottomVariant, true};
    case 112: return {&r.WebThemeMainImage};
    case 113: return {&r.WebThemeNamingStyle};
    case 114: return {&r.WebThemeStyleImage};
    case 115: return {&r.WebThemeImageWidth};
    default: return {};
  }
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// A part of a bad line fit for a box, quoted: its first characters, each one that does not
// print shown as "?", and "..." where the line goes on (a damaged file may hold a whole web
// page, or no line ends at all).
QString QuotedPart(QStringView text) {
  constexpr qsizetype kShown = 60;
  QString part;
  // The replacement is made for each UTF-16 unit, so the part keeps its length and has at most 60
  // characters before the dots.
  for (const QChar c : text.left(kShown)) part += c.isPrint() ? c : QLatin1Char('?');
  if (text.size() > kShown) part += QStringLiteral("...");
  return Quoted(part);
}

// The rounds a bracket of this size lacks (64 teams 0 .. 2 teams 5); -1 for any other size.
int MissingRounds(int bracketSize) {
  for (int offset = 0, size = 64; offset <= 5; ++offset, size /= 2) {
    if (bracketSize == size) return offset;
  }
  return -1;
}

void ShowTemplateMessage(const QString& text) { core::ShowMessage(text, core::MB_ICONINFORMATION, core::kMessageTitle); }

// TemplateBackupNote reads and checks the backup files while this message is built. That check
// must go on returning its errors instead of reporting them here, or the two would call each
// other.
void ReportReadError(const core::Status& status) {
  const QString backups = TemplateBackupNote();
  ShowTemplateMessage(QStringLiteral("The template definition file (") + kTemplateFileName +
                      QStringLiteral(") could not be read or you do not have appropriate permissions to access this "
                                     "file.\n\n") +
                      core::ErrorTail(status) + (backups.isEmpty() ? QString() : QStringLiteral("\n\n") + backups));
}

// Only shows the text; putting the custom template in place is left to the caller.
void ReportVersionMismatch() {
  ShowTemplateMessage(QStringLiteral(
      "The template definition file version information does not match the version number of the program so the "
      "Custom Template will be used instead.  Either the file has become corrupted or it is not intended for use by "
      "this version of the program.\r\n\r\nPlease re-install the program and try again."));
}

// The letter is joined to the file's year, so revision 3 is shown as the year followed by "c".
// Loading goes on after the box.
void WarnRequiredRevision(const QString& letter) {
  ShowTemplateMessage(QStringLiteral("The template definition file requires a more recent update (") + kTemplateFileYear +
                      letter + QStringLiteral(") of the software then you are currently running which is ") +
                      kTemplateFileYear +
                      QStringLiteral(".\r\n\r\nIf you continue, you may experience unexpected results.  You should "
                                     "visit the ") +
                      kProductSiteName +
                      QStringLiteral(" web site and update your software immediately with the latest version of ") +
                      core::kProgramTitle + QLatin1Char('.'));
}

// A template's team-list and history names are joined to a shared folder; one that
// could reach outside it is dropped, and the template runs without that file.
void DropUnsafeFileName(QString& name) {
  if (IsPlainFileName(name)) return;
  ShowTemplateMessage(QStringLiteral("The template definition file (") + kTemplateFileName +
                      QStringLiteral(") names the file ") + Quoted(name) +
                      QStringLiteral(" for this template, which is not a plain file name, so it will not be used."));
  name.clear();
}

// Keeps the error number and puts the line's number, counted from 1, before the text.
core::Status LineError(int lineNumber, const core::Status& status) {
  return core::Status::Error(status.Number, QStringLiteral("Line %1: ").arg(lineNumber) + status.Text);
}

}  // namespace

// Callers get a reference to the same record each time, so a load into it is seen at once by the
// functions that InstallTemplateServices hands out.
TemplateRecord& templateRecord() {
  static TemplateRecord record;
  return record;
}

// The text is converted as an int first and then held to -32768..32767, so 40000 is refused
// instead of wrapping round to a negative number. Blank text fails too. On failure *value keeps
// what it had.
bool ParseTemplateInteger(QStringView text, qint16* value) {
  const QStringView t = text.trimmed();
  bool ok = false;
  const int number = t.toInt(&ok, 10);
  if (!ok || number < -32768 || number > 32767) return false;
  *value = static_cast<qint16>(number);
  return true;
}

// Works on raw bytes because the file is opened without text translation, so both "\r\n" and "\n"
// ends are handled here. On any error lines is left empty.
core::Status ReadTemplateFileLines(const QString& path, QStringList& lines) {
  lines.clear();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return core::Status::Error(kErrFileAccess, file.errorString());
  const QByteArray bytes = file.readAll();
  // readAll gives back what it got even when reading broke off, so the error has to be asked for
  // separately; otherwise a cut-off file would pass as a short one.
  if (file.error() != QFileDevice::NoError) return core::Status::Error(kErrFileAccess, file.errorString());
  if (bytes.isEmpty()) return core::Status::Error(kErrPastEnd, QStringLiteral("Input past end of file"));
  // Each line is taken from the file's bytes in place; a final line end does not start
  // another line.
  qsizetype start = 0;
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    // A last line without a line end runs to the end of the bytes.
    if (end < 0) end = bytes.size();
    // For "a\r\nb\n" the first line has end 2 and length 1, and the next starts at 3. The end >
    // start test keeps an empty line from looking at the byte before its own start, which for the
    // first line would be index -1.
    const qsizetype length = end - start - (end > start && bytes[end - 1] == '\r' ? 1 : 0);
    lines << core::FromAnsi(bytes.constData() + start, length);
    start = end + 1;
  }
  return core::Status::Ok();
}

// The numbers are taken by position, not by looking for the second point: in "2013.03.12" the
// first point is at 4, so the revisions are the two characters from 5 and from 8, giving 3 and 12.
// What stands between them or after them is not looked at.
core::Status ParseTemplateVersion(const QString& line, TemplateFileVersion& version) {
  const int point = line.indexOf(QLatin1Char('.'));
  // Set before the first return, since the callers compare the year even when this fails.
  version.YearText = point < 0 ? line : line.left(point);
  if (point < 0) return core::Status::Error(kErrTypeMismatch, QStringLiteral("Line 1: no revision numbers"));
  const QString required = line.mid(point + 1, 2);
  const QString revision = line.mid(point + 4, 2);
  if (!ParseTemplateInteger(version.YearText, &version.FileYear) ||
      !ParseTemplateInteger(required, &version.RequiredRevision) ||
      !ParseTemplateInteger(revision, &version.FileRevision)) {
    return core::Status::Error(kErrTypeMismatch, QStringLiteral("Line 1: the version ") + QuotedPart(line) +
                                                     QStringLiteral(" is not YYYY.RR.FF"));
  }
  return core::Status::Ok();
}

namespace {

// A template line with a readable id other than the one sought, told from its first field
// alone: the loader passes over such a line, whole or damaged, without taking its fields.
bool OtherTemplatesLine(const QString& text, qint16 templateId) {
  if (text.startsWith(QLatin1Char('\'')) || text.startsWith(QLatin1Char('#')) || text.trimmed().isEmpty()) return false;
  qint16 id = 0;
  return ParseTemplateInteger(QStringView(text).left(text.indexOf(QLatin1Char(';'))), &id) && id != templateId;
}

}  // namespace

// The kind is settled before anything can fail, and Kind, HasId and Id stay set on an error, so
// callers can still tell whose line is damaged. Fields is filled only for a sound line. The marks
// "'" and "#" count only as the very first character; with a blank before them the line is taken
// as a template line.
core::Status ParseTemplateLine(const QString& text, TemplateLine& line) {
  // Clears what an earlier line may have left, as a caller may use the same object again.
  line = TemplateLine{};
  if (text.trimmed().isEmpty()) return core::Status::Ok();
  if (text.startsWith(QLatin1Char('\''))) {
    line.Kind = TemplateLineKind::Comment;
    return core::Status::Ok();
  }
  const int separator = text.indexOf(QLatin1Char(';'));
  if (text.startsWith(QLatin1Char('#'))) {
    line.Kind = TemplateLineKind::Folder;
    if (separator < 0) {
      return core::Status::Error(kErrInvalidCall, QStringLiteral("the folder line has no picture number"));
    }
    // In "#College;3" the separator is at 8, so the caption is the 7 characters from 1 and the
    // picture is "3".
    line.FolderCaption = text.mid(1, separator - 1);
    line.FolderPicture = core::TrimRight(text).mid(separator + 1);
    return core::Status::Ok();
  }

  // From here on each remaining line is held to be a template, so stray text is reported as a
  // damaged template with an unreadable id.
  line.Kind = TemplateLineKind::Template;
  // The fields are looked at in place; only a sound line's are copied out.
  const QStringView first = separator < 0 ? QStringView(text) : QStringView(text).first(separator);
  line.HasId = ParseTemplateInteger(first, &line.Id);
  if (!line.HasId) {
    return core::Status::Error(kErrTypeMismatch, QStringLiteral("the template id ") +
                                                     QuotedPart(QStringView(text).left(separator)) +
                                                     QStringLiteral(" is not a number"));
  }
  // The closing mark is the first field reading "<EOL>" that a ";" follows.
  qsizetype end = -1;
  qsizetype start = 0;
  // n counts the fields already passed. A piece is compared only when a ";" closes it, so text
  // after the last ";" never counts as a field.
  for (qsizetype n = 0, semicolon; (semicolon = text.indexOf(QLatin1Char(';'), start)) >= 0; ++n) {
    if (QStringView(text).sliced(start, semicolon - start).trimmed() == kTemplateEndMark) {
      end = n;
      break;
    }
    start = semicolon + 1;
  }
  if (end < 0) {
    // When no mark was found, start is just after the last ";", so this looks at the unclosed rest
    // of the line to choose the clearer of two messages.
    const bool unclosed = QStringView(text).sliced(start).trimmed() == kTemplateEndMark;
    return core::Status::Error(kErrInvalidCall, unclosed ? QStringLiteral("\"<EOL>\" is not followed by \";\"")
                                                         : QStringLiteral("the line does not end with \"<EOL>;\""));
  }
  // Too few or too many fields would shift values into the wrong members, so the count must match
  // exactly.
  if (end != kTemplateFieldCount) {
    return core::Status::Error(kErrInvalidCall, QStringLiteral("%1 fields stand before \"<EOL>\" instead of %2")
                                                    .arg(end)
                                                    .arg(kTemplateFieldCount));
  }
  // Cuts off the mark and whatever follows it; the fields keep their blanks because some members
  // need them.
  line.Fields = text.split(QLatin1Char(';')).mid(0, kTemplateFieldCount);
  return core::Status::Ok();
}

// Goes through the fields in order and stops at the first bad one.
core::Status TemplateRecordFromFields(const QStringList& fields, TemplateRecord& record) {
  if (fields.size() != kTemplateFieldCount) {
    return core::Status::Error(kErrInvalidCall, QStringLiteral("%1 fields instead of %2").arg(fields.size()).arg(kTemplateFieldCount));
  }
  // Works on a copy, so a failure leaves the caller's record as it was. Starting from the record
  // instead of an empty one carries the three version numbers over, which no field sets.
  TemplateRecord out = record;
  for (int k = 1; k <= kTemplateFieldCount; ++k) {
    // k counts from 1 as in the file's layout, while the list counts from 0.
    const QString& field = fields[k - 1];
    const FieldSlot slot = SlotOf(out, k);
    if (slot.text) {
      *slot.text = slot.keepBlanks ? field : field.trimmed();
    } else if (!ParseTemplateInteger(field, slot.number)) {
      // Only tells a number that is too big from text that is no number: "40000" gives the
      // overflow error, "abc" or an empty field the type error.
      bool digits = false;
      field.trimmed().toLongLong(&digits);
      return core::Status::Error(digits ? kErrOverflow : kErrTypeMismatch,
                                 QStringLiteral("field %1 (%2) is not a 16-bit whole number").arg(k).arg(QuotedPart(field)));
    }
  }
  // Every pool made from the line takes its sizes, so a line with sizes no pool can have is damaged.
  if (core::Status s = pool::CheckTeamCounts(out.BracketSize, out.TeamsPlaying, out.PoolFormat); !s.ok()) return s;
  record = out;
  return core::Status::Ok();
}

// Stricter than the loader, which passes over damaged lines of other templates: here the first
// damaged line of whatever kind fails the file, folder lines included. Nothing is kept from the
// parsing, only the verdict.
core::Status CheckTemplateFileLines(const QStringList& lines) {
  // value(0) gives an empty string for an empty list, which then fails for want of a point.
  TemplateFileVersion version;
  if (const core::Status s = ParseTemplateVersion(lines.value(0), version); !s.ok()) return s;
  if (version.YearText != kTemplateFileYear) {
    return core::Status::Error(kErrTypeMismatch, QStringLiteral("Line 1: the file is for ") + version.YearText +
                                                     QStringLiteral(", not ") + kTemplateFileYear);
  }
  bool anyTemplate = false;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    TemplateLine line;
    core::Status s = ParseTemplateLine(lines[i], line);
    if (s.ok() && line.Kind == TemplateLineKind::Template) {
      // A fresh record for each line, since only the result of the conversion matters.
      TemplateRecord scratch;
      s = TemplateRecordFromFields(line.Fields, scratch);
      anyTemplate = true;
    }
    if (!s.ok()) return LineError(static_cast<int>(i + 1), s);
  }
  if (!anyTemplate) return core::Status::Error(kErrPastEnd, QStringLiteral("the file holds no template"));
  return core::Status::Ok();
}

// Collects the ids of the replacement first, then walks the kept lines and lists each id not among
// them.
QList<TemplateIdName> TemplatesMissingFrom(const QStringList& kept, const QStringList& replacement) {
  // Only a line's first field is needed to know its id; a damaged line still has one.
  const auto ids = [](const QStringList& lines, const auto& each) {
    // Starts at 1 to pass over the version line, which would otherwise read as a template line.
    for (qsizetype i = 1; i < lines.size(); ++i) {
      TemplateLine line;
      // The status is dropped on purpose: a damaged line whose id can be read still counts as
      // holding that template.
      ParseTemplateLine(lines[i], line);
      if (line.Kind == TemplateLineKind::Template && line.HasId) each(line);
    }
  };
  QSet<qint16> present;
  ids(replacement, [&](const TemplateLine& line) { present.insert(line.Id); });
  QList<TemplateIdName> missing;
  ids(kept, [&](const TemplateLine& line) {
    if (present.contains(line.Id)) return;
    // Adding the id to the set makes a second kept line with the same id be skipped.
    present.insert(line.Id);
    // A damaged line has no fields, and value(1) then gives an empty name instead of failing.
    missing.append({line.Id, line.Fields.value(1).trimmed()});
  });
  return missing;
}

// Looks in the template file's folder for names that begin with the backup name. QDir::Time sorts
// the newest first, and the filter below keeps that order.
QStringList TemplateBackupFiles() {
  const QFileInfo first(core::AppFilePath(core::FILE_TEMPLATES_BACKUP));
  const QFileInfoList found = QDir(first.path()).entryInfoList({first.fileName() + QLatin1Char('*')}, QDir::Files,
                                                              QDir::Time);
  QStringList paths;
  for (const QFileInfo& f : found) {
    // A copy that does not read (an earlier version kept unreadable files too) restores nothing.
    QStringList lines;
    // The whole-file check also refuses copies made for another year, as they would send the
    // loader to the custom template again.
    if (ReadTemplateFileLines(f.filePath(), lines).ok() && CheckTemplateFileLines(lines).ok()) paths << f.filePath();
  }
  return paths;
}

// Reads every backup file anew on each call, so it is meant for error messages and not for
// frequent use.
QString TemplateBackupNote() {
  const QStringList backups = TemplateBackupFiles();
  if (backups.isEmpty()) return {};
  return QStringLiteral("The file as it was before an update replaced it is kept in:\n\n") +
         backups.join(QLatin1Char('\n')) +
         QStringLiteral("\n\nCopy it over ") + kTemplateFileName + QStringLiteral(" to use it again.");
}

void ReportTemplateVersionMismatch() { ReportVersionMismatch(); }
void ReportTemplateReadError(const core::Status& status) { ReportReadError(status); }

// The "Y" must be a capital. The template's id is tested as well, so a custom record gives false
// whatever its other members hold.
bool OffersResultsDownload(const TemplateRecord& record) {
  return record.TemplateID != CUSTOM_TEMPLATE_TYPE && record.ResultsDownload.trimmed() == QLatin1String("Y") &&
         !record.DownloadFileBase.trimmed().isEmpty();
}

QString TemplateRevisionLetter(int revision) {
  if (revision < 1 || revision > 26) return {};
  // Revision 1 adds 0 and gives "a"; 26 adds 25 and gives "z".
  return QString(QChar(u'a' + (revision - 1)));
}

// ".." is refused anywhere in the name, so "a..b.txt" is turned down too. The single "." is tested
// apart, because a point inside a name is allowed.
bool IsPlainFileName(const QString& name) {
  for (const char* part : {"/", "\\", ":", ".."}) {
    if (name.contains(QLatin1String(part))) return false;
  }
  return name != QLatin1String(".");
}

// The list is emptied first, so it is empty after every failure.
bool ReadTeamList(const QString& fileName, QStringList* teams) {
  teams->clear();
  const QString path = core::AppFolderPath(core::FOLDER_TEAMS) + fileName;
  // A list name that reaches out of the teams folder counts as not there.
  if (!IsPlainFileName(fileName) || !QFileInfo(path).isFile()) {
    core::ShowMessage(QStringLiteral("The file of teams could not be found.") + core::kLf + core::kLf + fileName +
                          core::kLf + core::kLf +
                          QStringLiteral("A listing of team names will not be available but this is not required to "
                                         "enter the pairings."),
                      core::kInfo, core::kMessageTitle);
    return false;
  }
  QStringList lines;
  if (const core::Status s = core::ReadAnsiLines(path, &lines); !s.ok()) {
    core::ShowMessage(QStringLiteral("The team list file (") + path + QStringLiteral(") could not be read.") +
                          core::kLf + core::kLf + core::ErrorTail(s),
                      core::kInfo, core::kMessageTitle);
    return false;
  }
  // A line of blanks and tabs alone is no name either.
  for (const QString& line : lines) {
    if (const QString name = line.trimmed(); !name.isEmpty()) teams->append(name);
  }
  return true;
}

// Builds the whole record afresh, so nothing of an earlier template stays behind: members not set
// below are empty or 0, among them the seeds, region names and file names. A pool with a size
// keeps its size and format.
void UseCustomTemplate(TemplatePoolKind& pool, TemplateRecord& record) {
  if (pool.NumberOfTeams == 0) {
    // A pool without a size is a new one, and has no format yet either: a 64-team bracket.
    pool.NumberOfTeams = 64;
    pool.NumberOfTeamsPlaying = 64;
    if (pool.BracketOrHeadToHead.trimmed().isEmpty()) pool.BracketOrHeadToHead = QStringLiteral("B");
  }
  // Any format other than exactly "B" is treated as head to head in all the choices below.
  const bool bracket = pool.BracketOrHeadToHead == QLatin1String("B");
  TemplateRecord r;
  // The version numbers must be taken over before record is overwritten at the end.
  r.FileYear = record.FileYear;
  r.RequiredRevision = record.RequiredRevision;
  r.FileRevision = record.FileRevision;

  r.TemplateID = CUSTOM_TEMPLATE_TYPE;
  r.TemplateName = QStringLiteral("Custom Tournament");
  r.TeamsPlaying = pool.NumberOfTeams;
  r.BracketSize = pool.NumberOfTeams;
  r.Description =
      QStringLiteral("Used to run your own custom pool based on whatever size tournament you are running.");
  r.PairingsDownload = r.ResultsDownload = QStringLiteral("N");
  r.HasPlayInGame = QStringLiteral("N");

  const int offset = MissingRounds(pool.NumberOfTeams);
  if (offset >= 0 && bracket) {
    // A smaller bracket uses the last rounds of the six, but its names count from 1. With 16 teams
    // the offset is 2, so rounds 3 to 6 are named "Round 1" to "Round 4" at [2] to [5].
    for (int round = offset + 1; round <= 6; ++round) r.RoundNames[round - 1] = QStringLiteral("Round %1").arg(round - offset);
    r.RoundNames[6] = QStringLiteral("Champion");
  } else if (offset >= 0) {
    // Head to head needs just two names. The offset is at most 5, so the second one goes no
    // further than [6], the last place in the array.
    r.RoundNames[offset] = QStringLiteral("Matchup");
    r.RoundNames[offset + 1] = QStringLiteral("Winner");
  }

  r.PrintRegions = bracket ? QStringLiteral("Y") : QStringLiteral("N");
  r.RoundByRound = bracket ? QStringLiteral("N") : QStringLiteral("Y");
  r.ReSeedPairings = QStringLiteral("N");
  r.UseTies = QStringLiteral("Y");
  r.PaperBracketStyle = r.WebBracketStyle = QStringLiteral("S");
  r.WebDeployPickStyle = QStringLiteral("P");
  r.ScoreLabel = QStringLiteral("Result");
  r.UseTeamRecords = QStringLiteral("Y");
  r.DefaultTieBreak1 = 1;
  r.PoolFormat = pool.BracketOrHeadToHead;
  r.UseHomeAway = bracket ? QStringLiteral("N") : QStringLiteral("Y");
  r.TieBreakerLabel = QStringLiteral("Final Game");
  r.DefaultBreakTiesType = bracket ? 0 : 1;
  // The season's length and label come from the pool for head to head only; a bracket gets 0 and
  // an empty label.
  r.SeasonTimes = bracket ? 0 : pool.SeasonTimes;
  r.SeasonLabel = bracket ? QString() : pool.SeasonLabel;
  r.Finalized = QStringLiteral("Y");
  r.ThemeColor = 2;
  r.PlayoffSeasonTimes = 0;
  r.PlayoffRequired = r.HomeOnBottomVariant = QStringLiteral("N");
  r.WebThemeMainImage = 1000;
  r.WebThemeNamingStyle = 4;
  r.WebThemeStyleImage = 2;
  r.WebThemeImageWidth = 402;
  record = r;
}

// Does only the file part, then hands the lines on. Each way out through fallBack sets templateId
// as well, so the caller's id and record agree.
void LoadTemplateDefinition(qint16& templateId, TemplatePoolKind& pool, TemplateRecord& record) {
  const auto fallBack = [&] {
    UseCustomTemplate(pool, record);
    templateId = CUSTOM_TEMPLATE_TYPE;
  };
  if (templateId == CUSTOM_TEMPLATE_TYPE) {
    fallBack();
    return;
  }

  const QString path = core::AppFilePath(core::FILE_TEMPLATES);
  // A missing file is told apart from an unreadable one, because its message asks for a re-install
  // and does not list backups.
  if (!QFileInfo::exists(path)) {
    ShowTemplateMessage(QStringLiteral("The templates definition file (") + kTemplateFileName +
                        QStringLiteral(") was not found so the Custom template will be used instead.\r\n\r\nPlease "
                                       "re-install ") +
                        core::kProgramTitle + QLatin1Char('.'));
    fallBack();
    return;
  }
  QStringList lines;
  const core::Status read = ReadTemplateFileLines(path, lines);
  if (!read.ok()) {
    ReportReadError(read);
    fallBack();
    return;
  }
  LoadTemplateFromLines(lines, templateId, pool, record);
}

void LoadTemplateFromLines(const QStringList& lines, qint16& templateId, TemplatePoolKind& pool,
                           TemplateRecord& record) {
  const auto fallBack = [&] {
    UseCustomTemplate(pool, record);
    templateId = CUSTOM_TEMPLATE_TYPE;
  };
  // Tested here too, since callers with the lines already read come straight to this function.
  if (templateId == CUSTOM_TEMPLATE_TYPE) {
    fallBack();
    return;
  }

  TemplateFileVersion version;
  core::Status status = ParseTemplateVersion(lines.value(0), version);
  // The year goes before the status: a line of another year gets the version message even if its
  // numbers are unreadable, while this year's line with bad numbers gets the read error.
  if (version.YearText != kTemplateFileYear) {
    ReportVersionMismatch();
    fallBack();
    return;
  }
  if (!status.ok()) {
    ReportReadError(status);
    fallBack();
    return;
  }
  // Stored before the template is looked for. Both the scratch record and the custom template copy
  // them from here, so they describe the file whichever one is used.
  record.FileYear = version.FileYear;
  record.RequiredRevision = version.RequiredRevision;
  record.FileRevision = version.FileRevision;
  const QString letter = TemplateRevisionLetter(version.RequiredRevision);
  // A required revision of 0 gives no letter and so no warning.
  if (!letter.isEmpty()) WarnRequiredRevision(letter);

  // A damaged line is reported once; the rest of the file still counts.
  core::Status damage;
  bool found = false;
  // Each sound line with the id overwrites this one, so the last wins. A damaged line after a
  // sound one changes nothing here.
  TemplateRecord candidate = record;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    if (OtherTemplatesLine(lines[i], templateId)) continue;
    TemplateLine line;
    status = ParseTemplateLine(lines[i], line);
    // Comes before the status is looked at, so a damaged folder line does not disturb loading a
    // template.
    if (line.Kind != TemplateLineKind::Template) continue;
    if (line.HasId && line.Id != templateId) continue;
    if (status.ok()) status = TemplateRecordFromFields(line.Fields, candidate);
    if (!status.ok()) {
      if (damage.ok()) damage = LineError(static_cast<int>(i + 1), status);
      continue;
    }
    found = true;
  }
  // Shown even when a sound line was found as well; the template is then still used.
  if (!damage.ok()) ReportReadError(damage);

  if (found) {
    // Done once on the winning line, so names on lines that were overridden cause no message.
    DropUnsafeFileName(candidate.TeamListFile);
    DropUnsafeFileName(candidate.HistoryFile);
    record = candidate;
    return;
  }
  // With damage already reported, a second box saying that the template was not found is left out.
  if (damage.ok()) {
    ShowTemplateMessage(QStringLiteral("The template definition could not be found so a Custom template will be used."));
  }
  fallBack();
}

// The functions read templateRecord() at each call, not now, so this can run before a template is
// loaded and need not be repeated after a new load. A load into another record is not seen by
// them.
void InstallTemplateServices() {
  core::services().TemplateHistoryFileName = [] { return templateRecord().HistoryFile; };
  // A pool in baseline mode "T" records its baselines at the template's game counts.
  scoring::baselineSeams().TemplateBaselineIntervals = [] { return templateRecord().BaselineGames; };
}

}  // namespace setup
