#pragma once
// The web entry file: the text in which players' web entries travel from the web server
// to the pool manager, as a ".bkw" file, inside an HTML receipt or as database rows. One
// header block of 28 lines, then one entry line per submission; every line ends in CR LF.
// This module is the single statement of the format's keys, their order, the game and
// team numbering of the G values and the processed markers; writers and readers take
// them from here.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace webscripts {

// The whole first and last lines of the header block.
inline const QString kSectionHeader = QStringLiteral("SECTION=HEADER");
inline const QString kSectionData = QStringLiteral("SECTION=DATA");
// TITLE as the scripts write it in a file and a receipt, and in the database's header rows.
inline const QString kWizardTitle = QStringLiteral("BRACKORA PRO WEB WIZARD");
inline const QString kDatabaseWizardTitle = QStringLiteral("BRACKORA WEB WIZARD");
inline const QString kFormatVersion = QStringLiteral("2013");
// The pick-entry page's hidden VALID field, which both generated pick scripts compare: a
// check that the post comes from a page of this format and version. It is public in every
// page, so it proves nothing about who sent the post.
inline const QString kValidNumber = QStringLiteral("52013");

// Header keys (lines 2 to 27).
inline const QString kTitle = QStringLiteral("TITLE");
inline const QString kVersion = QStringLiteral("VERSION");
inline const QString kPoolSize = QStringLiteral("POOLSIZE");
inline const QString kPoolType = QStringLiteral("POOLTYPE");
inline const QString kTeamSize = QStringLiteral("TEAMSIZE");
inline const QString kIncludeTies = QStringLiteral("INCLUDETIES");
inline const QString kPlayerIdLabel = QStringLiteral("PLAYERIDLAB");
QString QuadrantKey(int region);   // "QUADRANT1".."QUADRANT4"
QString InfoLabelKey(int n);       // "PLAYERINFO1LAB"..
QString InfoIncludedKey(int n);    // "PLAYERINFO1INC"..
QString InfoRequiredKey(int n);    // "PLAYERINFO1REQ"..

// Entry keys, in the order a line holds them.
inline const QString kPlayerId = QStringLiteral("PLAYERID");
inline const QString kTieBreaker = QStringLiteral("TIEBREAKER");
inline const QString kPlayerComment = QStringLiteral("PLAYERCOMMENT");
inline const QString kSubmitted = QStringLiteral("SUBMITTED");
inline const QString kTimestamp = QStringLiteral("TIMESTAMP");
QString InfoKey(int n);        // "PLAYERINFO1".."PLAYERINFO5"
QString GameKey(int m);        // "G1".. for the m-th game the pool plays
QString ConfidenceKey(int n);  // "C1".."C32"
inline constexpr int kConfidenceFields = 32;

// The processed markers the reader appends after an import; a line beginning with one is
// a marker.
inline const QString kProcessedMarker = QStringLiteral("PROCESSED=Y");
inline const QString kProcessedMarkerHtml = QStringLiteral("<!-- PROCESSED=Y -->");

// The receipt page's carrier lines around the header block and the entry line.
inline const QString kReceiptFirstLine = QStringLiteral("<HTML>");
inline const QString kReceiptDataStart = QStringLiteral("<!-- WEB PICK DATA");
inline const QString kReceiptDataEnd = QStringLiteral("END OF PICK DATA -->");

// G m of a pool of poolSize teams is game 64 - poolSize + m of the 63-game numbering.
int GameOfKey(int m, int poolSize);
int KeyOfGame(int game, int poolSize);

// Team numbers: slot - 1 of the 64-slot bracket (16 x (region - 1) + position); 64 is
// "no pick". A pick of games 1-60 is stored as the team's position in its region.
inline constexpr int kNoPickTeam = 64;
inline int TeamRegion(int team) { return team / 16 + 1; }
inline int TeamPosition(int team) { return team % 16; }
inline int TeamNumber(int region, int position) { return 16 * (region - 1) + position; }

// The values of the header block, as the pick-entry form posts them.
struct EntryHeader {
  QString Title = kWizardTitle;
  QString Version = kFormatVersion;
  QString PoolSize;
  QString PoolType;
  QString TeamSize;
  std::array<QString, 4> Quadrant;
  QString IncludeTies;
  QString PlayerIdLabel;
  std::array<QString, 5> InfoLabel, InfoIncluded, InfoRequired;
};

// The 28 header lines in their order, without line ends.
QStringList HeaderLines(const EntryHeader& header);
// The header keys of lines 2 to 27 in their order.
QStringList HeaderKeys();

// One submission. Games holds the G values in key order (N - 1 of them for a pool of N);
// Confidence is present when the form asked for confidence points.
struct Entry {
  QString PlayerId;
  std::array<QString, 5> Info;
  std::vector<QString> Games;
  QString TieBreaker;
  std::optional<std::array<QString, kConfidenceFields>> Confidence;
  QString Comment;
  QString Submitted;
  QString Timestamp;
};

// The entry keys of a pool of poolSize teams, in line order.
QStringList EntryKeys(int poolSize, bool confidence);
// The entry line: each key, "=" and its value, joined by "," with no blanks.
QString EntryLine(const Entry& entry);

// SUBMITTED as the scripts write it: "M/D/YYYY H:MM:SS" on the 24-hour clock.
QString SubmittedText(const QDateTime& when);

// Lines as stored: each followed by CR LF, in the single-byte code page.
QByteArray FileBytes(const QStringList& lines);

// A browser posts a letter its page's code page lacks as a numeric character reference
// ("&#936;", or "&#x3A8;"). The posted text with each such reference read back as its
// letter; a reference to a control character, a surrogate or no character stays as text.
QString ReadLetterReferences(const QString& value);
// The first width characters of a value, one fewer where the cut would split a letter held
// as two UTF-16 units.
QString EntryValueLeft(const QString& value, int width);
// Text as an entry file carries it: the code page's bytes, and each letter beyond it as the
// reference a browser would have posted.
QByteArray EntryTextBytes(const QString& text);

}  // namespace webscripts
