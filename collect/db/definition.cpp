/*
 * Turns two kinds of text into data for the database code: a definition text into tables with
 * typed columns, and a replacement file into search-and-replace rules for statements.
 * ReadDefinitionText goes through the lines once, cutting out fields with GetValueBetween;
 * ColumnKeysOf then names the items that fill a column, and MissingDefinitionParts uses those keys
 * to compare tables with records. ReadReplaceRules parses a file through ParseReplaceRule, and
 * ApplyReplaceRules runs the result over a statement. Nothing read is kept between calls, so a
 * caller that wants to reuse tables or rules must hold them itself.
 */
#include "collect/db/definition.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/status.h"

namespace collect {
namespace {

const QStringList kColumnTypes = {QStringLiteral("CHAR"), QStringLiteral("VARCHAR"), QStringLiteral("SMALLINT"),
                                  QStringLiteral("INT"),  QStringLiteral("FLOAT"),   QStringLiteral("DOUBLE")};

// VB's run-time errors that the Part's messages carry.
constexpr int kErrPastEnd = 62;

bool IsWholeNumber(const QString& text) {
  // A sign, a blank, a decimal point or an empty text fails the match, so callers only have to
  // bound the length before they convert.
  static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
  return digits.match(text).hasMatch();
}

}  // namespace

bool ItExists(const QString& find, const QString& within, qint32 start) {
  // Positions count from 1 here but from 0 in indexOf, where a negative start would count from the
  // end of the text.
  if (start < 1) start = 1;
  return within.indexOf(find, start - 1, Qt::CaseInsensitive) >= 0;
}

QString GetValueBetween(const QString& line, const QString& opening, const QString& closing) {
  qsizetype from = 0;
  if (!opening.isEmpty()) {
    const qsizetype at = line.indexOf(opening, 0, Qt::CaseInsensitive);
    if (at < 0) return {};
    from = at + opening.size();
  }
  if (closing.isEmpty()) return line.mid(from);
  // The closing mark is searched from behind the opening one, so an earlier occurrence does not
  // count: "OWNER: Setup [3]" with "OWNER: " and " [" gives "Setup".
  const qsizetype to = line.indexOf(closing, from, Qt::CaseInsensitive);
  if (to < 0) return {};
  return line.mid(from, to - from);
}

std::optional<int> DbTable::ChildCount() const {
  const QString text = CountText.trimmed();
  // Nine digits always fit an int (999999999 is below 2147483647); ten might not, and toInt would
  // then give 0, which reads as a valid count.
  if (!IsWholeNumber(text) || text.size() > 9) return std::nullopt;
  return text.toInt();
}

QString DbTable::SwitchOwner() const {
  QString owner = Owner;
  // A child table's owner thus compares equal to its parent's: "PairingsRecordChild" becomes
  // "PairingsRecord".
  return owner.remove(QStringLiteral("Child"));
}

bool IsPlainSqlName(const QString& name) {
  if (name.isEmpty()) return false;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t c = name[i].unicode();
    // The ranges are spelled out because QChar's letter test would also accept accented and
    // non-Latin letters. Digits pass from the second character on: "T1" is a name, "1T" is not.
    // Names go into statements as text, not as bound values, so this test decides what can appear
    // there.
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    if (!letter && !(i > 0 && c >= u'0' && c <= u'9')) return false;
  }
  return true;
}

DefinitionRead ReadDefinitionText(const QString& text) {
  DefinitionRead read;
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  }
  // A text ending in a line break splits into one empty piece too many. Without dropping it, a
  // table line at the very end would be followed by an empty owner line and be reported as NoOwner
  // instead of as the end of the file.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  // Returns the result with the tables finished so far; the table being read when the fault occurs
  // is not among them.
  const auto fail = [&read](DefinitionFault fault, const QString& line, const QString& table, int number = 0,
                            const QString& description = {}) {
    read.Fault = fault;
    read.FaultLine = line;
    read.FaultTable = table;
    read.Number = number;
    read.Description = description;
    return read;
  };
  qsizetype i = 0;
  const qsizetype n = lines.size();
  while (i < n) {
    const QString& tableLine = lines[i++];
    // Lines between blocks are passed over. The test needs only "TABLE:", but the name is cut out
    // after "TABLE: " with its blank, so "TABLE:x" counts as a table line without a name.
    if (!ItExists(QStringLiteral("TABLE:"), tableLine, 1)) continue;
    DbTable table;
    table.Name = GetValueBetween(tableLine, QStringLiteral("TABLE: "), QString()).trimmed();
    if (table.Name.isEmpty()) return fail(DefinitionFault::NoTableName, tableLine, QString());
    if (!IsPlainSqlName(table.Name)) return fail(DefinitionFault::BadName, tableLine, table.Name);
    if (i >= n) return fail(DefinitionFault::Malformed, QString(), table.Name, kErrPastEnd, QStringLiteral("Input past end of file"));
    const QString& ownerLine = lines[i++];
    table.Owner = GetValueBetween(ownerLine, QStringLiteral("OWNER: "), QStringLiteral(" [")).trimmed();
    if (table.Owner.isEmpty()) return fail(DefinitionFault::NoOwner, ownerLine, table.Name);
    table.Child = ItExists(QStringLiteral("Child"), ownerLine, 1);
    // The count stays text here. ChildCount judges it when the table is used, so a bad count does
    // not stop the reading.
    table.CountText = GetValueBetween(ownerLine, QStringLiteral("["), QStringLiteral("]"));
    table.PlayerSide = ItExists(QStringLiteral("PlayerRecord"), table.Owner, 1) ||
                       ItExists(QStringLiteral("StandingsRecord"), table.Owner, 1);
    while (i < n) {
      const QString& columnLine = lines[i++];
      // Blocks need a line between them: the line that ends one is used up here and is not
      // examined as the next table line.
      if (columnLine.trimmed().isEmpty()) break;
      const QString type = GetValueBetween(columnLine, QStringLiteral("["), QStringLiteral("]")).trimmed().toUpper();
      if (!kColumnTypes.contains(type)) break;  // this line ends the block and is consumed
      DbColumn column;
      // The type was found between brackets, so "[" exists and left() gets a real length. Tabs are
      // removed wherever they stand, other blanks only at the ends.
      column.Name = columnLine.left(columnLine.indexOf(QLatin1Char('['))).remove(QLatin1Char('\t')).trimmed();
      column.Type = type;
      if (!IsPlainSqlName(column.Name)) return fail(DefinitionFault::BadName, columnLine, table.Name);
      const QString rest = columnLine.mid(columnLine.indexOf(QLatin1Char(']')) + 1);
      // "Pick [VARCHAR] <63>" gives a ListCount of 63. A "<" without its ">" yields an empty count
      // and is refused like any other text that is not a number.
      if (rest.contains(QLatin1Char('<'))) {
        const QString count = GetValueBetween(rest, QStringLiteral("<"), QStringLiteral(">")).trimmed();
        if (!IsWholeNumber(count) || count.size() > 9) {
          return fail(DefinitionFault::Malformed, columnLine, table.Name, core::kErrTypeMismatch, QStringLiteral("Type mismatch"));
        }
        column.ListCount = count.toInt();
      }
      table.Columns.push_back(std::move(column));
    }
    read.Tables.push_back(std::move(table));
  }
  return read;
}

// Follows the same choices as UpdateMainTable and PlanPlayerTable make when they look items up. A
// change there must be made here too, or MissingDefinitionParts will judge columns by keys that a
// save does not use.
QStringList ColumnKeysOf(const DbTable& table, const DbColumn& column) {
  if (column.IsPoolId() || column.IsChildId()) return {};
  int rows = 1;
  if (table.Child) {
    const std::optional<int> count = table.ChildCount();
    if (!count || *count > 99) return {};
    rows = *count;
  }
  const auto numbered = [&column](int n) {
    QStringList keys;
    for (int k = 1; k <= n; ++k) keys << column.Name + QLatin1Char('-') + QString::number(k);
    return keys;
  };
  if (!table.PlayerSide) return table.Child ? numbered(rows) : QStringList{column.Name};
  const bool playerId = column.Name.contains(QLatin1String("PlayerID"));
  // A list column takes its numbers from the list, not from child rows; in a child table that
  // holds for a PlayerID column alone.
  if (column.ListCount > 0 && (!table.Child || playerId)) return numbered(column.ListCount);
  if (table.Child && !playerId) return numbered(rows);
  return {column.Name};
}

namespace {

// A column key's column: the key without its "-n".
QString ColumnOfKey(const QString& key) {
  static const QRegularExpression numbered(QStringLiteral("-[0-9]+$"));
  // Only a number at the end is cut: "Team-12" gives "Team", and a dash elsewhere stays.
  return QString(key).remove(numbered);
}

// The record's items that no column of its side takes, named by their columns.
QStringList UnwrittenColumns(const std::vector<DbTable>& tables, const RecordKeys& record) {
  QSet<QString> written;
  for (const DbTable& t : tables) {
    if (t.PlayerSide != record.PlayerSide) continue;
    for (const DbColumn& c : t.Columns) {
      // Keys are folded on both sides of the comparison, so a definition that spells a column in
      // other capitals still counts as writing it.
      for (const QString& key : ColumnKeysOf(t, c)) written.insert(key.toCaseFolded());
    }
  }
  QStringList columns;
  for (const QString& key : record.Keys) {
    if (written.contains(key.toCaseFolded())) continue;
    const QString column = ColumnOfKey(key);
    // A child column can lack many items, Team-1, Team-2 and so on, but is named once, at the
    // place of its first missing item.
    if (!columns.contains(column)) columns << column;
  }
  return columns;
}

// "column A of the player record", "columns A, B and C of ...", "9 columns of ... (A, B, C,
// D, E, F and 3 more)".
QString ColumnsOfRecord(const QStringList& columns, const QString& record) {
  // The list must not be empty, since the short forms read its last or only entry;
  // MissingDefinitionParts checks that first. Nine columns name six and count 9 - 6 = 3 more.
  constexpr int kNamed = 6;
  if (columns.size() == 1) return QStringLiteral("column ") + columns.front() + QStringLiteral(" of ") + record;
  if (columns.size() <= kNamed) {
    return QStringLiteral("columns ") + columns.mid(0, columns.size() - 1).join(QStringLiteral(", ")) +
           QStringLiteral(" and ") + columns.back() + QStringLiteral(" of ") + record;
  }
  return QStringLiteral("%1 columns of %2 (%3 and %4 more)")
      .arg(columns.size())
      .arg(record, columns.mid(0, kNamed).join(QStringLiteral(", ")))
      .arg(columns.size() - kNamed);
}

}  // namespace

QStringList MissingDefinitionParts(const std::vector<DbTable>& tables, const std::vector<RecordKeys>& records) {
  const auto same = [](const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; };
  const auto hasColumn = [&](const DbTable& t, const char* name) {
    return std::any_of(t.Columns.begin(), t.Columns.end(), [&](const DbColumn& c) { return same(c.Name, name); });
  };
  QStringList missing;
  const struct {
    const char* Table;
    std::initializer_list<const char*> Columns;
  } kNamed[] = {
      {"optPool", {"PoolID"}},
      {"OPTWEBDEPLOY", {"WebDeployDeadline", "WebDeployDeadlineDate", "WebDeployDeadlineTime"}},
      {"PAIRBRACKET", {"ChildID", "Team", "TeamFull"}},
      {"playerInfo", {"PlayerID"}},
      {"playerSeasonDetails", {"ChildID", "PlayerID"}},
  };
  for (const auto& named : kNamed) {
    const auto t = std::find_if(tables.begin(), tables.end(), [&](const DbTable& t) { return same(t.Name, named.Table); });
    if (t == tables.end()) {
      missing << QStringLiteral("table ") + QLatin1String(named.Table);
      // A missing table is reported alone; listing its columns as well would only repeat the same
      // lack.
      continue;
    }
    for (const char* column : named.Columns) {
      if (!hasColumn(*t, column)) {
        missing << QStringLiteral("column %1 of table %2").arg(QLatin1String(column), QLatin1String(named.Table));
      }
    }
  }
  const struct {
    const char* Owner;
    const char* Named;
  } kRecords[] = {{"SetupRecord", "the setup record"},     {"PairingsRecord", "the pairings record"},
                  {"ReportRecord", "the report record"},   {"PlayerRecord", "the player record"},
                  {"StandingsRecord", "the standings"}};
  for (const auto& record : kRecords) {
    const bool found = std::any_of(tables.begin(), tables.end(), [&](const DbTable& t) {
      // The owner is searched, not compared, so a child table of a record also counts as a table
      // of that record.
      return ItExists(QLatin1String(record.Owner), t.Owner, 1);
    });
    if (!found) missing << QStringLiteral("a table of ") + QLatin1String(record.Named);
  }
  for (const DbTable& t : tables) {
    // PoolID is needed in every table, the other two by the table's kind. A column of the fixed
    // list above can turn up here again, which is why the text is looked for before it is added.
    for (const auto& [needed, column] : {std::pair{true, "PoolID"}, {t.Child, "ChildID"}, {t.PlayerSide, "PlayerID"}}) {
      if (!needed || hasColumn(t, column)) continue;
      const QString text = QStringLiteral("column %1 of table %2").arg(QLatin1String(column), t.Name);
      if (!missing.contains(text)) missing << text;
    }
  }
  for (const RecordKeys& record : records) {
    const QStringList columns = UnwrittenColumns(tables, record);
    if (!columns.isEmpty()) missing << ColumnsOfRecord(columns, record.Named);
  }
  return missing;
}

QString ReplaceCharsFileName(int databaseType) {
  switch (databaseType) {
    case 1: return QStringLiteral("SQLiteReplaceChars.txt");
    case 2: return QStringLiteral("mySqlReplaceChars.txt");
    case 3: return QStringLiteral("SqlServer2000ReplaceChars.txt");
    case 4: return QStringLiteral("SqlServer2005ReplaceChars.txt");
    case 5: return QStringLiteral("SqlServer2008ReplaceChars.txt");
    default: return {};
  }
}

std::optional<ReplaceRule> ParseReplaceRule(const QString& line, QString* error) {
  // Returns without setting error, and that is how ReadReplaceRules tells a skipped line from a
  // bad one.
  if (line.trimmed().isEmpty() || line.startsWith(QLatin1String("##"))) return std::nullopt;
  ReplaceRule rule;
  bool replacing = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    // Every colon is dropped, not just the first, so a literal one has to be written CHR(58). A
    // line without a colon has an empty replacement and deletes its search text from statements.
    if (c == QLatin1Char(':')) {
      replacing = true;
      continue;
    }
    QString piece = c;
    if (line.mid(i, 4).compare(QLatin1String("CHR("), Qt::CaseInsensitive) == 0) {
      const qsizetype close = line.indexOf(QLatin1Char(')'), i + 4);
      const QString code = close < 0 ? QString() : line.mid(i + 4, close - i - 4);
      // "CHR(" without a whole number and a closing bracket is no code; its characters are then
      // taken one by one as ordinary text.
      if (IsWholeNumber(code)) {
        // A code of more than four digits is set to 256, just past the limit, so it is refused
        // without a conversion that might overflow.
        const int value = code.size() > 4 ? 256 : code.toInt();
        if (value > 255) {
          if (error) *error = QString::number(core::kErrInvalidCall) + QStringLiteral("/Invalid procedure call or argument");
          return std::nullopt;
        }
        piece = core::FromAnsi(QByteArray(1, static_cast<char>(value)));
        // Leaves i on the closing bracket; the loop's own step moves past it. "x:CHR(65)y" thus
        // gives the search "x" and the replacement "Ay".
        i = close;
      }
    }
    (replacing ? rule.Replacement : rule.Search) += piece;
  }
  return rule;
}

QString ApplyReplaceRules(const QString& statement, const std::vector<ReplaceRule>& rules) {
  QString out = statement;
  for (const ReplaceRule& rule : rules) {
    // Each rule works on the result of the ones before: with a to b and then b to c, "a" ends as
    // "c", so the file's order matters. An empty search is skipped because replace would find it
    // between all characters.
    if (!rule.Search.isEmpty()) out.replace(rule.Search, rule.Replacement, Qt::CaseInsensitive);
  }
  return out;
}

bool ReadReplaceRules(const QString& rulesPath, std::vector<ReplaceRule>& rules, QString* error) {
  // On a bad line the rules read before it stay in the list, so callers must go by the return
  // value and not by what the list holds.
  rules.clear();
  if (rulesPath.isEmpty() || !QFileInfo::exists(rulesPath)) return true;
  QFile file(rulesPath);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QString::number(static_cast<int>(file.error())) + QLatin1Char('/') + file.errorString();
    return false;
  }
  const QStringList lines = core::FromAnsi(file.readAll()).split(QLatin1Char('\n'));
  for (QString line : lines) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    QString bad;
    std::optional<ReplaceRule> rule = ParseReplaceRule(line, &bad);
    if (!bad.isEmpty()) {
      if (error) *error = bad;
      return false;
    }
    if (rule) rules.push_back(std::move(*rule));
  }
  return true;
}

void ShowReplaceCharsError(const QString& detail) {
  core::ShowMessage(QStringLiteral("An error has occurred in the replacechars function.\n\nError: ") + detail,
                    core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
}

QString ReplaceChars(const QString& statement, const QString& rulesPath, bool* failed) {
  // The flag separates a failure from a statement that was empty to begin with, as both return an
  // empty text.
  if (failed) *failed = false;
  std::vector<ReplaceRule> rules;
  QString error;
  if (!ReadReplaceRules(rulesPath, rules, &error)) {
    ShowReplaceCharsError(error);
    if (failed) *failed = true;
    return {};
  }
  // Trimming comes before the rules, so blanks that a rule puts at either end remain.
  return ApplyReplaceRules(statement.trimmed(), rules);
}

QString ReplaceCharsPath(int databaseType) {
  const QString name = ReplaceCharsFileName(databaseType);
  // An empty name must stay empty, which ReadReplaceRules takes as no rules; joined to the folder
  // it would name the folder itself.
  return name.isEmpty() ? QString() : core::JoinPath(core::AppFolderPath(core::FOLDER_DB), name);
}

QString replacechars(const QString& statement) {
  // A type that is not a number reads as 0, which has no replacement file, so the statement is
  // then only trimmed.
  return ReplaceChars(statement, ReplaceCharsPath(core::PoolValue(QStringLiteral("DatabaseType")).trimmed().toInt()),
                      nullptr);
}

}  // namespace collect
