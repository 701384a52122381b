#pragma once
// pooltool's paper commands: a report document listed and converted, and the page
// engine's built-in samples drawn to PDF.
#include <QStringList>

namespace pooltool {

// bkd DOC.bkd [--pdf OUT.pdf]
int Bkd(const QStringList& args);
// paper-sample primitives|rows|mixed -o OUT.pdf [--bkd OUT.bkd]
int PaperSample(const QStringList& args);

extern const char* const kBkdArguments;
extern const char* const kPaperSampleArguments;

}  // namespace pooltool
