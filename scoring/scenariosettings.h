#pragma once
// The report settings that the scenario reports read, as the report settings dialogs keep
// them in the pool's report record.
#include <QString>
#include <array>

#include "pool/records.h"

namespace scoring {

struct ScenarioReportSettings {
  std::array<int, 14> Report13Fields{};      // [1..13]: display position of each field, 0 not shown
  std::array<int, 14> Report13FieldWidth{};  // [1..13]
  qint32 MaxScenarios = 128;                 // the largest scenario count the reports run for
  int ScenarioSort = 0;                      // 1: the player scenarios report by best finish
  QString Report5PrintType = QStringLiteral("A");  // "A" all, "4" / "5" by the info-4 / info-5 flag
  int Report5Info4YN = 0;                    // 0 Yes, 1 No
  int Report5Info5YN = 0;
  QString PackageList;                       // character 6 "Y": the package has the pick sheets
  QString HTMLExtension;

  static ScenarioReportSettings Of(const pool::ReportRecord& report);
};

}  // namespace scoring
