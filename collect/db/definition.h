#pragma once
// The database definition file ("database.txt": the tables a pool is written to, their
// owners and typed columns) and the per-type replacement files whose rules every statement
// passes through before it runs. Both are read anew for every use.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace collect {

// Whether find occurs in within at or after position start (from 1), without regard to case.
bool ItExists(const QString& find, const QString& within, qint32 start);

// The text of line after the first opening (without regard to case; empty: the start) up
// to the first closing after it (empty: the end); empty when either is not found.
QString GetValueBetween(const QString& line, const QString& opening, const QString& closing);

// One column line: "Name [TYPE]" and, for a list column, "<n>".
struct DbColumn {
  QString Name;
  QString Type;       // CHAR, VARCHAR, SMALLINT, INT, FLOAT or DOUBLE, in capitals
  int ListCount = 0;  // n of "<n>"; 0 for a plain column
  bool IsText() const { return Type == QLatin1String("CHAR") || Type == QLatin1String("VARCHAR"); }
  bool IsChildId() const { return Name.contains(QLatin1String("ChildID")); }
  bool IsPoolId() const { return Name == QLatin1String("PoolID"); }
};

struct DbTable {
  QString Name;
  QString Owner;
  QString CountText;  // the owner line's "[n]" content
  bool Child = false;
  bool PlayerSide = false;
  std::vector<DbColumn> Columns;
  // The child count as a number; nullopt when it is not one.
  std::optional<int> ChildCount() const;
  // The owner with every "Child" removed: what the content switches compare with.
  QString SwitchOwner() const;
};

// Why reading stopped before the end of the file.
enum class DefinitionFault {
  None,
  NoTableName,    // "Could not find the table name in the definition file [line]."
  NoOwner,        // "Could not find the table owner in the definition file [line]."
  BadName,        // a table or column name that is not a plain SQL name
  Malformed,      // the database-error message with Number / Description
};

struct DefinitionRead {
  std::vector<DbTable> Tables;  // the blocks read before any fault, in file order
  DefinitionFault Fault = DefinitionFault::None;
  QString FaultLine;   // the line the fault names
  QString FaultTable;  // the table whose block failed
  int Number = 0;      // Malformed: the error number and text of the message
  QString Description;
};

// Reads the definition file's text block by block.
DefinitionRead ReadDefinitionText(const QString& text);

// The item keys whose values a column of the table is written from, as the updates take
// them: "Name-k" for each child row k, "Name-1" to "Name-n" for a list column of a player
// table (without children, or the PlayerID column), else "Name". None for PoolID and the
// ChildID columns, nor for a child table whose count the updates refuse (not a number from
// 0 to 99).
QStringList ColumnKeysOf(const DbTable& table, const DbColumn& column);

// The items one of the pool's records is mapped into, in the mapping's order.
struct RecordKeys {
  QString Named;  // "the setup record", ...
  bool PlayerSide = false;
  QStringList Keys;
};

// What the pool's data needs of the tables read and they lack, each named ("table
// playerInfo", "column Team of table PAIRBRACKET", "a table of the report record",
// "column Tie_Breaker of the player record", "3 columns of the setup record (A, B and C)"):
// the tables the link and the entry page name with the columns they use, a table for each
// of the pool's records, in every table the columns its rows are keyed by (PoolID; ChildID
// in a child table; PlayerID in a player's table), and a column of a table of the record's
// side for every item of the records, so that a save leaves none of the pool's data out.
// Empty when nothing is missing.
QStringList MissingDefinitionParts(const std::vector<DbTable>& tables, const std::vector<RecordKeys>& records = {});

// A table or column name may only be a plain SQL name, [A-Za-z_][A-Za-z0-9_]*.
bool IsPlainSqlName(const QString& name);

// The replacement file of a database type ("" for a type without one).
QString ReplaceCharsFileName(int databaseType);

struct ReplaceRule {
  QString Search;
  QString Replacement;
};

// One line of a replacement file: nullopt for a comment; an empty search for a rule that
// does nothing. error is set for a "CHR(" code that is no character.
std::optional<ReplaceRule> ParseReplaceRule(const QString& line, QString* error);
// The rules applied in order, each without regard to case.
QString ApplyReplaceRules(const QString& statement, const std::vector<ReplaceRule>& rules);

// The rules of a replacement file in order; a missing file has none. False, with the
// message's "number/text" in error, when the file cannot be read or holds a bad code.
bool ReadReplaceRules(const QString& rulesPath, std::vector<ReplaceRule>& rules, QString* error);
void ShowReplaceCharsError(const QString& detail);
// The replacement file of a type in the database folder ("" for a type without one).
QString ReplaceCharsPath(int databaseType);

// The statement, trimmed, after the rules of the open pool's database type. A file that
// cannot be read or a bad code shows "An error has occurred in the replacechars function."
// and gives an empty text; a missing file is no error.
QString replacechars(const QString& statement);
// The same for a type, the file's rules read through the given path.
QString ReplaceChars(const QString& statement, const QString& rulesPath, bool* failed);

}  // namespace collect
