/*
 * Raises a report settings record to the current version and holds the colour table its steps
 * read. InstallReportConversion fills the table and registers ConvertReportRecord, which wraps the
 * State's report and setup records in a ReportEditor and hands that to the version blocks in
 * order. The editor writes the record in place and keeps the first error in its status.
 * ConvertReportRecord tests that status between blocks and reports a failure at the end.
 */
#include "upgrade/reportrecord.h"

#include <algorithm>

#include "core/services.h"
#include "core/text.h"
#include "pool/colortables.h"
#include "upgrade/convertfile.h"
#include "upgrade/messages.h"
#include "upgrade/reportsteps.h"

namespace upgrade {
namespace {

ThemeColorTable& MutableTable() {
  static ThemeColorTable table;
  return table;
}

}  // namespace

const ThemeColorTable& themeColorTable() { return MutableTable(); }

void LoadThemeColorTable() {
  for (int i = 0; i < 20; ++i) {
    // Padding never cuts a longer text; 255 would become its three digits and seven spaces.
    MutableTable()[static_cast<size_t>(i)] = QString::number(pool::PaperColorOfIndex(i)).leftJustified(10, QLatin1Char(' '));
  }
}

QString ThemeColorTableEntry(int index, bool background) {
  if (index < 0 || index > pool::kColorDefault) return {};
  // A filled entry has at least ten characters, so an empty entry 0 means the table was not loaded
  // yet.
  if (themeColorTable()[0].isEmpty()) LoadThemeColorTable();
  // The default index is swapped for 15 or 1 before the lookup, so the table's own last entry is
  // never returned from here.
  if (index == pool::kColorDefault) index = background ? 15 : 1;
  return themeColorTable()[static_cast<size_t>(index)];
}

namespace report {

void ReportEditor::SetText(QStringView name, const QString& value, std::optional<int> index) {
  if (!r.SetText(name, value, index)) Missing(name);
}

void ReportEditor::SetInt(QStringView name, qint64 value, std::optional<int> index) {
  if (!r.SetInt(name, value, index)) Missing(name);
}

void ReportEditor::SetInts(QStringView name, qint64 value, int first, int last) {
  if (!r.SetInts(name, value, first, last)) Missing(name);
}

void ReportEditor::SetTexts(QStringView name, const QString& value, int first, int last) {
  if (!r.SetTexts(name, value, first, last)) Missing(name);
}

QString ReportEditor::Text(QStringView name, std::optional<int> index) const {
  // Reading a missing member counts as an error too, so this const method has to write the status.
  if (!r.Find(name)) const_cast<ReportEditor*>(this)->Missing(name);
  return r.Text(name, index);
}

qint64 ReportEditor::Int(QStringView name, std::optional<int> index) const {
  if (!r.Find(name)) const_cast<ReportEditor*>(this)->Missing(name);
  return r.Int(name, index);
}

void ReportEditor::Missing(QStringView name) {
  if (status.ok()) status = core::Status::Error(9, QStringLiteral("Subscript out of range: ") + name.toString());
}

void ReportEditor::Fail(const core::Status& st) {
  if (status.ok()) status = st;
}

qint32 ReportEditor::EntryValue(int index, bool background) {
  const QString entry = ThemeColorTableEntry(index, background);
  // An empty entry means an index outside the table. The 0 returned then is only a filler, as the
  // failed status ends the conversion.
  if (entry.isEmpty()) {
    Fail(core::Status::Error(9, QStringLiteral("Subscript out of range")));
    return 0;
  }
  return entry.trimmed().toInt();
}

qint32 ReportEditor::ThemeColor(int theme, qint32 current, int webStyle) {
  const auto& service = core::services().ThemeColorValue;
  if (!service) {
    Fail(core::Status::Error(-1, QStringLiteral("The theme colour service is not installed.")));
    return current;
  }
  return service(theme, current, webStyle, QStringLiteral("N"));
}

// The field number is the index and the position is the value: report 3, field 2, position 5 sets
// Report3Fields at index 2 to 5.
void ReportEditor::SetColumn(int report, int field, int position, int width) {
  SetInt(N(report, "Fields"), position, field);
  SetInt(N(report, "FieldWidth"), width, field);
}

void ReportEditor::SetAlign(int report, int field, const QString& align) {
  SetText(N(report, "Align"), align, field);
}

}  // namespace report

namespace report {

// The font names a record holds when it holds none (a file whose report settings were never
// written keeps NUL bytes there): those a file from before the fonts ends with, "Arial" for
// all but the subtitle, whose "Times New Roman" the block below 9 moved from the title.
void FillMissingFontNames(ReportEditor& e) {
  static const char* const kFontNames[] = {
      "TitleFontName",         "SubTitleFontName",   "AsOfTitleFontName",     "HeadingFontName",
      "DataFontName",          "FooterFontName",     "InstructionsFontName",  "TieBreakFontName",
      "ScoringFontName",       "CommentsFontName",   "PlayerHeadingFontName", "PlayerDataFontName",
      "HyperlinkFontName",     "HoverlinkFontName",  "VisitedlinkFontName",   "MenuHyperlinkFontName",
      "MenuHoverlinkFontName",
  };
  for (const char* member : kFontNames) {
    const QString name = QString::fromLatin1(member);
    const QString stored = e.Text(name);
    // One character that is neither NUL nor white space is enough to keep the stored name as it
    // is.
    if (std::any_of(stored.cbegin(), stored.cend(), [](QChar c) { return c != QChar(0) && !c.isSpace(); })) continue;
    e.SetText(name, name == QLatin1String("SubTitleFontName") ? QStringLiteral("Times New Roman")
                                                                : QStringLiteral("Arial"));
  }
}

}  // namespace report

void ConvertReportRecord(State& s) {
  report::ReportEditor e{s.Records.Report, s.Records.Setup, s, core::Status::Ok()};
  using Block = void (*)(report::ReportEditor&);
  static constexpr struct {
    int Below;
    Block Run;
  } kBlocks[] = {
      {3, &report::Below3},   {4, &report::Below4},   {5, &report::Below5},   {6, &report::Below6},
      {7, &report::Below7},   {8, &report::Below8},   {9, &report::Below9},   {10, &report::Below10},
      {12, &report::Below12}, {13, &report::Below13},
  };
  for (const auto& block : kBlocks) {
    // An input of version 8 skips the blocks up to 8 and runs 9, 10, 12 and 13. One of version 13
    // runs none but still has its font names filled.
    if (s.InputVersion >= block.Below) continue;
    block.Run(e);
    if (!e.status.ok()) break;
  }
  if (e.status.ok()) report::FillMissingFontNames(e);
  // Filling the names can fail as well, so the status is tested again. Changes already made to the
  // record are not undone.
  if (!e.status.ok()) {
    s.ConversionFailed = true;
    ShowConversionError(QStringLiteral("ConvertReportRecord"), e.status);
  }
}

void InstallReportConversion() {
  LoadThemeColorTable();
  SetReportRecordConverter(&ConvertReportRecord);
}

}  // namespace upgrade
