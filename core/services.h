#pragma once
// Services that libraries above the core provide to it. The core calls them through
// these hooks, so dependencies keep pointing one way; the program (or a test) installs
// each hook when the library that owns it is linked. An empty hook does nothing.
#include <QString>
#include <functional>

namespace core {

struct Services {
  // Start-up steps run by ContinueStartup, in this order.
  std::function<void()> MigrateSettings;
  std::function<void()> ReadSettingsAtStartup;
  std::function<void()> LoadCustomWebSites;
  std::function<void()> LoadFtpTransferTypes;
  std::function<void()> InitColorTables;
  std::function<void()> LoadMainWindow;

  // The main window's load, after it is shown: the start-up pool, then either the
  // scheduled jobs (a scheduled run) or the normal start tail.
  std::function<void()> OpenStartupPool;
  std::function<void()> RunScheduledJobs;
  std::function<void()> NormalStartTail;

  // A value of the open pool (a record member by its name) or of the report being
  // produced ("ReportCode", "StandingsKind", "ReportPackageMode"); "" when none.
  std::function<QString(const QString& name)> PoolValue;
  // The report page file name of a base name (prefix + base + postfix of the pool).
  std::function<QString(const QString& base)> ReportFileName;
  // The history file name of the current tournament template.
  std::function<QString()> TemplateHistoryFileName;
};

Services& services();

// Convenience readers over the hooks.
QString PoolValue(const QString& name);

}  // namespace core
