#pragma once
// The receipt page as code: the page frame and the pick table are laid out once, as lines
// of fixed HTML and run-time values under run-time conditions, and each script language
// turns them into its own statements.
#include <QString>
#include <QStringList>
#include <vector>

#include "web/scripts/pickscript.h"

namespace webscripts {

// A piece of a receipt line.
struct Piece {
  enum Kind {
    Html,        // fixed markup; pool texts in it are escaped already
    Player,      // the player's posted field Text as typed, HTML-escaped at run time
    Team,        // the name of the team picked at pick index N (0 = game 1), escaped
    Confidence,  // confidence value N (0-based), escaped
    Expr,        // an expression of the script's language, as it stands
  };
  Kind kind = Html;
  QString text;
  int n = 0;
};
using Line = std::vector<Piece>;

inline Piece H(const QString& html) { return {Piece::Html, html, 0}; }
inline Piece PlayerValue(const QString& field) { return {Piece::Player, field, 0}; }
inline Piece TeamAt(int pickIndex) { return {Piece::Team, QString(), pickIndex}; }
inline Piece ConfidenceAt(int index) { return {Piece::Confidence, QString(), index}; }
inline Piece Expr(const QString& code) { return {Piece::Expr, code, 0}; }

// What a language writes for the receipt.
class PageCode {
 public:
  virtual ~PageCode() = default;
  // One line of the page, with its CR LF unless lineEnd is false.
  virtual void Out(const Line& line, bool lineEnd = true) = 0;
  // Blocks on a pool value (a constant of the script): equal or not equal to the value.
  virtual void IfField(const QString& field, const QString& value, bool equal = true) = 0;
  // On a player's field being "Y".
  virtual void IfPlayerYes(const QString& field) = 0;
  // On a player's field holding a letter the pool's code page lacks (sent as a reference).
  virtual void IfBeyondCodePage(const QString& field) = 0;
  // Pick index i shown in a head-to-head table of TEAMSIZE teams: i < first + TEAMSIZE / 2.
  virtual void IfInTeams(int index, int first) = 0;
  virtual void Else() = 0;
  virtual void End() = 0;
  // Which part of the page the lines go to (the ASP script builds three texts).
  virtual void Part(int part) { (void)part; }
  // A line of the script's own code.
  virtual void Raw(const QString& code) = 0;
};

// The receipt from the hidden block's end to the end of the page: the head, banner, title
// bar, return link, player block or registration message, pick table and closing. asp
// selects the ASP page's small markup differences.
void WriteReceiptBody(PageCode& code, const PickScriptSettings& s, bool asp);
// The pick table alone.
void WritePickTable(PageCode& code, const PickScriptSettings& s, bool asp);

// The 28 header lines of the entry file from the page's values, under the title of the
// file or of the database. A line break in a pool value would split its line: it becomes a
// blank.
QStringList ScriptHeaderLines(const PickScriptSettings& s, const QString& title);

// A pool value escaped for the page.
QString EscapedConstant(const PickScriptSettings& s, const QString& name);
// A pool value that is itself a piece of the entry page's markup, made by its writer from
// escaped names (the pairing labels, the footer credit): shown as the page shows it.
QString PageHtml(const PickScriptSettings& s, const QString& name);

}  // namespace webscripts
