#pragma once
// The export file of a report run: the rows a report would print become records of an
// XML, delimited, spreadsheet or fixed-width file holding the fields the manager chose.
// StartExportFile opens the file and writes its head; every writer turns its fields into
// export text with ExportField and writes its rows through one ExportLayout.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/status.h"

namespace reports {

// The run's export choices, as the Export Properties dialog left them in the settings:
// "Export Type" ("X", "D", "E", "F"), "Export Field Delimiter", "Export Text Separator".
struct ExportSettings {
  QString Format;
  QString Delimiter;  // without its padding blanks; one blank when that leaves nothing
  QString Qualifier;  // without its padding blanks; "" none

  static ExportSettings Current();
};

// The text without the blanks at both ends; a tab (a delimiter) stays.
QString TrimBlanks(const QString& text);

// An XML element name made from a caption or a field name: blanks become "_", letters
// capitals, and only letters, digits and "_" stay ("MOVER/LOSER" -> MOVER_LOSER); a
// leading digit gets a "_" in front.
QString ExportElementName(const QString& text);

// Sets the export of one report run up: the Export Properties dialog, the file choice and
// the file opened, with the XML head written. Leaves ExportAborted "N" and the export file
// open when the export can go ahead.
void StartExportFile(const QString& reportCode);

// rowSoFar followed by the export text of one field: an "&nbsp;" cell is width blanks; XML
// puts the escaped value, without its outer blanks, in the field's element; delimited
// formats put it in the qualifier (doubled inside) when it is text; fixed width pads or
// cuts the value to its width.
QString ExportField(const ExportSettings& settings, const QString& rowSoFar, const QString& value, bool isText,
                    int width, const QString& tagName);
QString ExportField(const QString& rowSoFar, const QString& value, bool isText, int width, const QString& tagName);

// One field of a writer's row.
struct ExportValue {
  QString Value;
  bool IsText = true;
  int Width = 0;
  QString TagName;
};

// The chosen fields of one run matched once to the captions a writer knows.
class ExportLayout {
 public:
  explicit ExportLayout(const QStringList& captions);

  // Writes one record: for XML the row element's lines around it; each chosen field after
  // the first is preceded by the delimiter (delimited formats); a chosen caption the writer
  // knows adds the field valueOf(caption index) gives, others add nothing.
  core::Status WriteRow(const QString& rowElement, const std::function<ExportValue(int caption)>& valueOf) const;

 private:
  ExportSettings settings_;
  std::vector<int> chosen_;  // the caption index of each chosen field in order, -1 unknown
};

}  // namespace reports
