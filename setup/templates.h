#pragma once
// Tournament templates: the lines of "template.dat", the open pool's TemplateRecord and
// its loader, which falls back to the built-in custom template on any failure. The
// loader and the tournament type chooser's tree read the file through the same line
// parser, so both agree on what a line holds.
#include <QString>
#include <QStringList>
#include <array>

#include "core/status.h"

namespace setup {

inline constexpr qint16 CUSTOM_TEMPLATE_TYPE = 1000;
inline constexpr int kTemplateFieldCount = 115;
inline const QString kTemplateFileName = QStringLiteral("template.dat");
inline const QString kTemplateFileYear = QStringLiteral("2013");
inline const QString kTemplateEndMark = QStringLiteral("<EOL>");

// One template line in memory, plus the three version numbers of the file's first line.
// Integers are 16-bit; texts are trimmed except SeasonLabel, Finalized, BaselineGames,
// PlayoffRequired and HomeOnBottomVariant, which keep their blanks as the file has them.
struct TemplateRecord {
  qint16 FileYear = 0;
  qint16 RequiredRevision = 0;
  qint16 FileRevision = 0;

  qint16 TemplateID = 0;                  // field 1
  QString TemplateName;                   // 2
  qint16 TeamsPlaying = 0;                // 3
  qint16 BracketSize = 0;                 // 4
  QString Description;                    // 5
  QString PairingsDownload;               // 6
  QString ResultsDownload;                // 7
  QString DownloadFileBase;               // 8
  std::array<qint16, 64> SlotSeeds{};     // 9..72: seed of slot n at [n - 1]
  QString TeamListFile;                   // 73
  QString HasPlayInGame;                  // 74
  QString FirstTemplateYear;              // 75
  std::array<QString, 4> RegionNames;     // 76..79
  std::array<QString, 7> RoundNames;      // 80..86: rounds 1..6 at [0..5], the champion at [6]
  QString PrintRegions;                   // 87
  QString HistoryFile;                    // 88
  QString ReservedText1;                  // 89
  QString ReservedText2;                  // 90
  QString RoundByRound;                   // 91
  QString ReSeedPairings;                 // 92
  QString UseTies;                        // 93
  QString PaperBracketStyle;              // 94
  QString WebBracketStyle;                // 95
  QString WebDeployPickStyle;             // 96
  QString ScoreLabel;                     // 97
  QString UseTeamRecords;                 // 98
  qint16 DefaultTieBreak1 = 0;            // 99
  QString PoolFormat;                     // 100
  QString UseHomeAway;                    // 101
  QString TieBreakerLabel;                // 102
  qint16 DefaultBreakTiesType = 0;        // 103
  qint16 SeasonTimes = 0;                 // 104
  QString SeasonLabel;                    // 105
  QString Finalized;                      // 106
  QString BaselineGames;                  // 107
  qint16 ThemeColor = 0;                  // 108
  qint16 PlayoffSeasonTimes = 0;          // 109
  QString PlayoffRequired;                // 110
  QString HomeOnBottomVariant;            // 111
  qint16 WebThemeMainImage = 0;           // 112
  qint16 WebThemeNamingStyle = 0;         // 113
  qint16 WebThemeStyleImage = 0;          // 114
  qint16 WebThemeImageWidth = 0;          // 115
};

// The open pool's template, refilled whenever a pool is opened, created or re-typed.
TemplateRecord& templateRecord();

// What the loader reads of the open pool to build the custom template, and what it
// sets when it falls back to it (the caller copies these to and from the pool records).
// Copying a loaded template into a pool (ApplyTemplateSettings,
// ApplyTemplateScoringDefaults, ApplyDefaultTemplate) writes the pool records and so
// sits beside them, reading templateRecord().
struct TemplatePoolKind {
  qint16 NumberOfTeams = 0;
  qint16 NumberOfTeamsPlaying = 0;
  QString BracketOrHeadToHead;
  qint16 SeasonTimes = 0;
  QString SeasonLabel;
};

// ---- the file, line by line (shared by the loader and the chooser's tree) ----

enum class TemplateLineKind { Blank, Comment, Folder, Template };

struct TemplateLine {
  TemplateLineKind Kind = TemplateLineKind::Blank;
  QString FolderCaption;  // folder line: between "#" and the first ";"
  QString FolderPicture;  // folder line: after that ";", to the end of the right-trimmed line
  bool HasId = false;     // template line: field 1 is a number
  qint16 Id = 0;
  QStringList Fields;     // template line: fields 1..115 exactly as they stand
};

// The file's lines (Windows-1252, any line end), the version line first. An unreadable
// or empty file is an error.
core::Status ReadTemplateFileLines(const QString& path, QStringList& lines);

struct TemplateFileVersion {
  QString YearText;  // everything before the first point
  qint16 FileYear = 0;
  qint16 RequiredRevision = 0;  // the two characters after the first point
  qint16 FileRevision = 0;      // the two characters starting four after it
};
// Splits the version line; YearText is set even when the numbers cannot be read.
core::Status ParseTemplateVersion(const QString& line, TemplateFileVersion& version);

// Classifies one line (without its line end) and, for a template line, splits its
// fields. A template line is damaged when field 1 is not a number (HasId false) or
// when it does not hold exactly 115 fields followed by "<EOL>;".
core::Status ParseTemplateLine(const QString& text, TemplateLine& line);

// Reads a whole definitions file as the loader reads any template of it: a version line of
// this year, every line sound (the first damaged one named by its number), and at least one
// template. A file that fails here would leave every pool on the custom template.
core::Status CheckTemplateFileLines(const QStringList& lines);

// A template of a definitions file, by its id and its name (field 2, trimmed; "" where the
// line is damaged before it).
struct TemplateIdName {
  qint16 Id = 0;
  QString Name;
};
// The templates of `kept` (in its order, each id once) for which `replacement` holds no
// line: the pools on them would fall back to the custom template once it replaced `kept`.
QList<TemplateIdName> TemplatesMissingFrom(const QStringList& kept, const QStringList& replacement);

// The copies of template.dat that updates kept beside it ("template.dat_backup.*") and that
// read whole, newest first; and the sentence that names them for a manager whose
// template.dat does not read ("" when there is none).
QStringList TemplateBackupFiles();
QString TemplateBackupNote();

// Converts the 115 fields of a sound template line into the record's template members
// (the version numbers are left alone). Fails on an integer field that is not a 16-bit
// number and on team counts no pool can have.
core::Status TemplateRecordFromFields(const QStringList& fields, TemplateRecord& record);

// A 16-bit whole number with optional blanks and sign; false for anything else.
bool ParseTemplateInteger(QStringView text, qint16* value);

// ---- the loader ----

// Fills the record with the template's line (a later line with the same id wins).
// Every failure shows its message once and leaves the custom template, with templateId
// set to 1000; id 1000 itself never opens the file.
void LoadTemplateDefinition(qint16& templateId, TemplatePoolKind& pool,
                            TemplateRecord& record = templateRecord());
// The same over the file's lines as ReadTemplateFileLines gave them, read once for
// several loads.
void LoadTemplateFromLines(const QStringList& lines, qint16& templateId, TemplatePoolKind& pool,
                           TemplateRecord& record);

// The built-in custom template for the pool's size and format (a size of 0 becomes a
// 64-team pool first, a bracket when it has no format). The version numbers are left alone.
void UseCustomTemplate(TemplatePoolKind& pool, TemplateRecord& record);

// The template offers its season's results for download: field 7 "Y" and a download name
// (field 8) to ask for; never the custom template.
bool OffersResultsDownload(const TemplateRecord& record);

// 1..26 give "a".."z"; any other number gives "".
QString TemplateRevisionLetter(int revision);

// The loader's messages that the chooser's tree shows too: a version line of another
// year, and a file that cannot be read (with the error).
void ReportTemplateVersionMismatch();
void ReportTemplateReadError(const core::Status& status);

// True for an empty name or a file name without folder parts (no "/", "\", ":" or "..").
bool IsPlainFileName(const QString& name);

// The team names of a team list file (one a line, in the teams folder) for the Pairings
// window's list: blank lines left out, each name trimmed. A name that is not a plain file
// name, a missing file or one that cannot be read shows its message and gives false.
bool ReadTeamList(const QString& fileName, QStringList* teams);

// Lets the core's file-path table find the template's history file, and the baseline step
// the template's default baseline intervals.
void InstallTemplateServices();

}  // namespace setup
