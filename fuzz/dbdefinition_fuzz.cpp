// The database definition file and the replacement rules: the input is read as a definition
// file (every table and column name it yields must be a plain SQL name) and, line by line,
// as replacement rules applied to a statement.
#include <QRegularExpression>

#include "collect/db/definition.h"
#include "core/codec.h"
#include "fuzz/fuzzing.h"

const fuzzing::Reader kRead("collect::ReadDefinitionText");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  const QString text = core::FromAnsi(fuzzing::Bytes(data, size));
  kRead.Reached();
  const collect::DefinitionRead read = collect::ReadDefinitionText(text);
  for (const collect::DbTable& table : read.Tables) {
    fuzzing::Expect(collect::IsPlainSqlName(table.Name), "a table name that is no plain SQL name");
    fuzzing::Expect(!table.Owner.isEmpty(), "a table without an owner");
    for (const collect::DbColumn& column : table.Columns) {
      fuzzing::Expect(collect::IsPlainSqlName(column.Name), "a column name that is no plain SQL name");
      fuzzing::Expect(column.ListCount >= 0, "a negative list count");
    }
    (void)table.ChildCount();
  }
  std::vector<collect::ReplaceRule> rules;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    QString error;
    if (auto rule = collect::ParseReplaceRule(line, &error)) rules.push_back(*rule);
  }
  (void)collect::ApplyReplaceRules(QStringLiteral("UPDATE optPool SET Tourney_Name = ? WHERE PoolID = ?"), rules);
  return 0;
}
