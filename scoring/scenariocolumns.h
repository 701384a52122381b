#pragma once
// The columns of the player scenarios report: a display position turned into the field
// shown there, its width and its heading or cell text.
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "pool/state.h"
#include "scoring/scenariosettings.h"
#include "scoring/state.h"

namespace scoring {

// What the report writer tells about the page being written.
struct ScenarioColumnContext {
  bool PaperMode = true;
  bool PackageBuilding = false;
  std::array<QString, 14> Headings;  // [1..13], prepared by the writer
  // The page file name of a base name; empty: the program's report file names.
  std::function<QString(const QString& base)> ReportFileName;
  // The report's settings, read once by a writer of many cells; empty: read for each cell.
  std::optional<ScenarioReportSettings> Settings;
};

struct ScenarioColumn {
  int Index = 0;  // ScenarioColumnIndex: the field at the position, 0 for none
  QString Width;  // ScenarioColumnWidth
  QString Value;  // ScenarioColumnValue
};

// Mode "H" fills the heading of the position, any other mode the cell of list row `row`
// (PlayerReportList and, moved with it, BestFinishTable). A position no field occupies
// sets Index to 0 and leaves Width and Value as they were.
void ScenarioColumnText(int position, const QString& mode, int row, const pool::State& pool, const State& out,
                        const ScenarioColumnContext& context, ScenarioColumn& column);

}  // namespace scoring
