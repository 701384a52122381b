#include "reports/run/columnorder.h"

#include <QString>

namespace reports {
namespace {

struct FieldRange {
  int Report;
  int First;
  int Last;
};

// The fields of each report that take part in the update.
constexpr FieldRange kRanges[] = {
    {2, 2, 32}, {3, 2, 31}, {4, 2, 32}, {5, 1, 7}, {9, 2, 24}, {11, 1, 7}, {13, 1, 13}, {17, 2, 31},
};

}  // namespace

void UpdateColumnOrder(int report, int field, pool::ReportRecord& record) {
  const FieldRange* range = nullptr;
  for (const FieldRange& r : kRanges) {
    if (r.Report == report) range = &r;
  }
  if (!range || field < range->First || field > range->Last) return;
  const QString fields = QStringLiteral("Report%1Fields").arg(report);
  const QString widths = QStringLiteral("Report%1FieldWidth").arg(report);
  const int position = record.Int(fields, field);
  // A field not shown has no place to close; lowering every shown field would break the layout.
  if (position <= 0) return;
  const int width = record.Int(widths, field);
  bool widthGiven = false;
  for (int f = range->First; f <= range->Last; ++f) {
    const int p = record.Int(fields, f);
    if (p == 0) continue;
    if (f == field) {
      record.SetInt(fields, 0, f);
      record.SetInt(widths, 0, f);
      continue;
    }
    if (!widthGiven) {
      record.SetInt(widths, record.Int(widths, f) + width, f);
      widthGiven = true;
    }
    if (p > position) record.SetInt(fields, p - 1, f);
  }
}

}  // namespace reports
