/*
 * Turns report rows into records of an export file, whose format is read from the application
 * settings. StartExportFile must run first: it takes the user through the dialogs, opens the
 * shared export file and, for XML, writes the head. An ExportLayout is then built from the
 * captions a writer knows, and WriteRow is called per record, appending field by field through
 * ExportField. Success or failure of the start travels through the shared flags ExportAborted and
 * FileDialogFailed, not through a return value.
 */
#include "reports/run/export.h"

#include <algorithm>

#include "core/feedback.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "reports/run/linefile.h"
#include "reports/services.h"
#include "reports/state.h"

namespace reports {
namespace {

bool Delimited(const QString& format) { return format == QLatin1String("D") || format == QLatin1String("E"); }

// Also used when the file choice or the opening fails, so ExportAborted alone tells whether the
// export goes ahead.
void EndWithoutExport() {
  state().ExportAborted = QStringLiteral("Y");
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace

// QString::trimmed() would also strip tabs and so lose a tab delimiter; only the plain blank is
// cut here.
QString TrimBlanks(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == QLatin1Char(' ')) ++begin;
  while (end > begin && text[end - 1] == QLatin1Char(' ')) --end;
  return text.mid(begin, end - begin);
}

ExportSettings ExportSettings::Current() {
  const core::Settings& settings = core::AppSettings();
  ExportSettings s;
  s.Format = settings.Value(QStringLiteral("Export Type")).trimmed();
  s.Delimiter = TrimBlanks(settings.Value(QStringLiteral("Export Field Delimiter")));
  if (s.Delimiter.isEmpty()) s.Delimiter = QStringLiteral(" ");
  s.Qualifier = TrimBlanks(settings.Value(QStringLiteral("Export Text Separator")));
  return s;
}

QString ExportElementName(const QString& text) {
  QString name;
  for (const QChar c : core::MakeKeyName(text)) {
    const bool kept = c.isLetter() || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
    name += kept ? c : QLatin1Char('_');
  }
  // XML names may not be empty or begin with a digit: "1ST" becomes "_1ST", and an empty text
  // becomes "_".
  if (name.isEmpty() || (name[0] >= QLatin1Char('0') && name[0] <= QLatin1Char('9'))) name.prepend(QLatin1Char('_'));
  return name;
}

void StartExportFile(const QString& reportCode) {
  State& r = state();
  RunHooks& hooks = runHooks();
  r.ExportReportCode = reportCode;
  r.ExportAborted = QStringLiteral("N");
  if (hooks.ShowExportProperties) {
    hooks.ShowExportProperties();
  } else {
    r.ExportAborted = QStringLiteral("Y");
  }
  if (r.ExportAborted == QLatin1String("Y")) return EndWithoutExport();
  r.FileDialogFailed = QStringLiteral("N");
  // Read only after the properties dialog has returned, because the dialog may have changed the
  // settings.
  const QString format = ExportSettings::Current().Format;
  const bool xml = format == QLatin1String("X");
  const QString extension = xml ? QStringLiteral("xml") : format == QLatin1String("E") ? QStringLiteral("xls") : QStringLiteral("txt");
  if (hooks.ChooseExportFile) {
    hooks.ChooseExportFile(extension);
  } else {
    r.FileDialogFailed = QStringLiteral("Y");
  }
  if (hooks.RepaintMainWindow) hooks.RepaintMainWindow();
  if (r.FileDialogFailed == QLatin1String("Y")) return EndWithoutExport();
  OpenExportFile(xml);
  if (r.FileDialogFailed == QLatin1String("Y")) return EndWithoutExport();
  if (xml) {
    exportFile().WriteLine(QStringLiteral("<?xml version=\"1.0\"?>"));
    // The root element is only opened here, as the rows have to follow inside it.
    exportFile().WriteLine(QLatin1Char('<') + ExportElementName(r.ExportObjectName) + QLatin1Char('>'));
  }
}

QString ExportField(const ExportSettings& settings, const QString& rowSoFar, const QString& value, bool isText,
                    int width, const QString& tagName) {
  // The blanks keep a fixed-width column aligned; the XML and delimited branches trim them away to
  // an empty value. A negative width counts as 0.
  const QString text = TrimBlanks(value) == QLatin1String("&nbsp;") ? QString(std::max(width, 0), QLatin1Char(' ')) : value;
  const bool qualified = isText && Delimited(settings.Format);
  QString field;
  if (settings.Format == QLatin1String("X")) {
    const QString tag = ExportElementName(tagName);
    field = QLatin1Char('<') + tag + QLatin1Char('>') + core::XmlEscape(TrimBlanks(text)) + QStringLiteral("</") + tag +
            QLatin1Char('>');
  } else if (Delimited(settings.Format)) {
    field = TrimBlanks(text);
    // Doubling comes before the wrapping below, or the outer qualifiers would be doubled too: with
    // ' as qualifier, O'Neil becomes 'O''Neil'.
    if (qualified && !settings.Qualifier.isEmpty()) field.replace(settings.Qualifier, settings.Qualifier + settings.Qualifier);
  } else if (settings.Format == QLatin1String("F")) {
    // With width 3 "Smith" is cut to "Smi", with width 8 it gets three blanks; a width of 0 or
    // less leaves it whole.
    field = width > 0 ? text.leftJustified(width, QLatin1Char(' '), true) : text;
  }
  if (qualified) field = settings.Qualifier + field + settings.Qualifier;
  return rowSoFar + field;
}

QString ExportField(const QString& rowSoFar, const QString& value, bool isText, int width, const QString& tagName) {
  return ExportField(ExportSettings::Current(), rowSoFar, value, isText, width, tagName);
}

ExportLayout::ExportLayout(const QStringList& captions) : settings_(ExportSettings::Current()) {
  const State& r = state();
  // Captions can repeat (every unused player information field is "(Not used)"): the n-th
  // choice of a caption takes its n-th field, so no field is written twice and none is lost.
  for (size_t i = 1; i < r.ExportFields.size(); ++i) {
    const QString& entry = r.ExportFields[i];
    if (entry.trimmed().isEmpty()) continue;
    qsizetype index = captions.indexOf(entry);
    // With "(Not used)" at captions 4 and 7, the first choice takes 4 and the second finds 4 taken
    // and moves on to 7.
    while (index >= 0 && std::find(chosen_.begin(), chosen_.end(), index) != chosen_.end()) {
      const qsizetype next = captions.indexOf(entry, index + 1);
      if (next < 0) break;
      index = next;
    }
    // An unknown caption is stored as -1 instead of dropped, so the choices after it keep their
    // positions.
    chosen_.push_back(static_cast<int>(index));
  }
}

core::Status ExportLayout::WriteRow(const QString& rowElement,
                                    const std::function<ExportValue(int caption)>& valueOf) const {
  LineFile& file = exportFile();
  const bool xml = settings_.Format == QLatin1String("X");
  if (xml) file.WriteLine(QLatin1Char('<') + rowElement + QLatin1Char('>'));
  QString row;
  for (size_t i = 0; i < chosen_.size(); ++i) {
    // The delimiter precedes the check for an unknown caption, so such a field leaves an empty
    // column and later values stay in theirs: A, unknown, C with ";" gives A;;C.
    if (i > 0 && Delimited(settings_.Format)) row += settings_.Delimiter;
    if (chosen_[i] < 0) continue;
    const ExportValue v = valueOf(chosen_[i]);
    row = ExportField(settings_, row, v.Value, v.IsText, v.Width, v.TagName);
  }
  file.WriteLine(row);
  if (xml) file.WriteLine(QStringLiteral("</") + rowElement + QLatin1Char('>'));
  return file.WriteStatus();
}

}  // namespace reports
