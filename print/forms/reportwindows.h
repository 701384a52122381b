#pragma once
// Installs the windows that choose a report's output in the report runs' hooks: the Report
// Selection dialog, the Export Properties dialog and the export file's save dialog, and the
// Player Picks command's Select Players To Print dialog; and the report package run as the
// core's scheduled package service.
namespace print_forms {

void InstallReportWindows();

}  // namespace print_forms
