/*
 * Takes a column out of a report's three sort keys, testing the third key first and the first key
 * last, so that a key moved up has already been checked against the column.
 */
#include "bracket/sortkeys.h"

#include "bracket/scores.h"

namespace bracket {

void RemoveStandingsSortColumn(int column, pool::ReportRecord& report) {
  const QString key1 = QStringLiteral("ReportSort1Listindex");
  const QString key2 = QStringLiteral("ReportSort2Listindex");
  const QString key3 = QStringLiteral("ReportSort3Listindex");
  const QString none = QStringLiteral("0");
  const auto is = [&](const QString& key) { return LeadingNumber(report.Text(key)) == column; };

  // Removing column 5 from the keys 5, 3, 5 gives 5, 3, 0 here and 3, 0, 0 after the last step.
  if (is(key3)) report.SetText(key3, none);
  if (is(key2)) {
    report.SetText(key2, report.Text(key3));
    report.SetText(key3, none);
  }
  if (is(key1)) {
    report.SetText(key1, report.Text(key2));
    report.SetText(key2, report.Text(key3));
    report.SetText(key3, none);
  }
}

}  // namespace bracket
