#pragma once
// What the Report Selection dialog knows of each report: its title member, its page in the
// Report Setup dialog, the extra content it shows and the sentence on its purpose; and
// the texts of that extra content. Also the report package command and the export file's
// save dialog, which the report run reaches through its hooks.
#include <QString>

#include "pool/state.h"

namespace print {

enum ReportSelectionExtra : unsigned {
  EXTRA_NONE = 0,
  EXTRA_COMMENTS = 1,
  EXTRA_CHOSEN_PLAYERS = 2,
  EXTRA_PACKAGE_REPORTS = 4,
  EXTRA_FILTER_CAPTION = 8,
  EXTRA_FINALS_COUNT = 16,
  EXTRA_SCENARIO_COUNT = 32,
  EXTRA_SORT_CAPTION = 64,
  EXTRA_SORT_FIELDS = 128,
};

struct ReportSelectionEntry {
  const char* Code;
  const char* Kind;     // the standings kind of "ST", else ""
  int TitleNumber;      // Report<n>Title
  int SetupIndex;       // the report's position in the Report Setup dialog's list
  unsigned Extras;      // ReportSelectionExtra flags
  const char* Purpose;

  QString TitleMember() const { return QStringLiteral("Report%1Title").arg(TitleNumber); }
  QString PurposeText() const { return QString::fromLatin1(Purpose); }
};

// The entry of a report code (and, for "ST", its kind); nullptr for a code outside the table.
const ReportSelectionEntry* FindReportSelection(const QString& code, const QString& kind);

// The Player Listing's filter caption: "with no filter", or "where <label> = YES" / " = NO".
QString PlayerListingFilterCaption(const pool::State& pool);
// "(n scenarios exist)"; the count with thousands separators when grouped.
QString ScenarioCountCaption(qint64 count, bool grouped);

// Runs the report package (ReportPackageMode "Y" while it runs). A scheduled run passes the
// PDF file to write, which becomes ChosenFilePath and ReportOutputPath of the run.
void RunReportPackage(const QString& outputFilePath = QString());

// The "Save Export File As" dialog for "txt", "xml" or "xls": ChosenFilePath and
// ReportOutputPath, or FileDialogFailed "Y" (a cancel says nothing). The folder is the
// remembered export folder.
void ChooseExportFile(const QString& extension);

// Installs RunReportPackage as the core's scheduled package run and ChooseExportFile as
// the report runs' export file choice.
void InstallReportChoiceServices();

}  // namespace print
