#pragma once
// The fields a report offers for export, by the names the report writers match, and the
// name of the exported object (the XML root). The list depends on the pool: its format,
// bracket size, scoring, labels, team names and results.
#include <QString>
#include <QStringList>

#include "pool/state.h"

namespace print {

struct ExportFieldList {
  QStringList Fields;
  QString ObjectName = QStringLiteral("Export Object");  // kept for a report that exports nothing
  bool InvalidKind = false;  // standings of a kind other than C, P, A or S
};

// The fields of a report code; "ST" and "F4" by the standings kind.
ExportFieldList ExportFieldsOf(const pool::State& pool, const QString& reportCode, const QString& standingsKind);

}  // namespace print
