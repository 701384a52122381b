#pragma once
// The conversion driver: one pool file of any version 2 to 18 into a pool file of the
// current version, its records read where and as its version stored them, each handed to
// its converter, and the four records written in the current layout and slots.
#include <QString>
#include <functional>

#include "core/status.h"
#include "upgrade/state.h"

namespace upgrade {

inline const QString kSameFileMessage = QStringLiteral("The input file and output file are the same.");
QString BadVersionMessage();
// The stored version text (trimmed, rounded to the nearest whole number) as a number.
core::Status ParseVersion(const QByteArray& stored, int& version);

// Converts s.InputPath into s.OutputPath as the request in s asks (batch: the template
// batch, with the input file's date text). On return ConversionFailed tells failure (its
// message shown) and PlayersConverted the players written. The input is only read; the
// output is written beside its place and put there only when the whole conversion
// succeeded, so a failure leaves an existing output as it was.
void ConvertFile(State& s, bool batch = false, const QString& fileDate = QString());

// A new tournament in the converted records: the new-pool defaults of the reset, the
// results of the rounds the bracket plays cleared (byes advanced in its first round), the
// teams cleared and the default picks set to the results.
void ClearTournament(State& s);

// The report record's conversion, called with the record as read from the input; until
// one is set the record stays as read. It sets ConversionFailed after showing its message
// when it fails.
using ReportRecordConverter = std::function<void(State&)>;
void SetReportRecordConverter(ReportRecordConverter converter);
bool HasReportRecordConverter();

}  // namespace upgrade
