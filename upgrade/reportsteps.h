#pragma once
// The blocks of the report record's conversion, one per version that changed the record;
// each runs for inputs below its version, in version order.
#include <QString>
#include <QStringView>
#include <optional>

#include "core/status.h"
#include "pool/record.h"
#include "upgrade/state.h"

namespace upgrade::report {

// The report record with the converted setup record beside it. A member name the record
// does not have, or a colour index outside the table, fails the conversion.
struct ReportEditor {
  pool::Record& r;
  const pool::Record& setup;
  State& s;
  core::Status status;

  void SetText(QStringView name, const QString& value, std::optional<int> index = {});
  void SetInt(QStringView name, qint64 value, std::optional<int> index = {});
  // One value at the indices first..last of a member.
  void SetInts(QStringView name, qint64 value, int first, int last);
  void SetTexts(QStringView name, const QString& value, int first, int last);
  QString Text(QStringView name, std::optional<int> index = {}) const;
  qint64 Int(QStringView name, std::optional<int> index = {}) const;
  void Fail(const core::Status& st);
  // The colour value of table entry 0..19 (19 by the background flag).
  qint32 EntryValue(int index, bool background = false);
  // The web theme's colour through the theme colour service, without a background image.
  qint32 ThemeColor(int theme, qint32 current, int webStyle);
  // Position and width of a field of a report's column tables, and its alignment.
  void SetColumn(int report, int field, int position, int width);
  void SetAlign(int report, int field, const QString& align);

 private:
  void Missing(QStringView name);
};

void Below3(ReportEditor& e);
void Below4(ReportEditor& e);
void Below5(ReportEditor& e);
void Below6(ReportEditor& e);
void Below7(ReportEditor& e);
void Below8(ReportEditor& e);
void Below9(ReportEditor& e);
void Below10(ReportEditor& e);
void Below12(ReportEditor& e);
void Below13(ReportEditor& e);

// The conversion names members by the thousand: each is put together on the stack.
using pool::MemberName;

// The name of a report setting: "Report" + the report number + the member ("Report3Title").
inline MemberName N(int report, const char* member) { return MemberName("Report", report, member); }

// The season standings settings from the title on, shared by the blocks below 7 and 8.
void SeasonStandings(ReportEditor& e);

}  // namespace upgrade::report
