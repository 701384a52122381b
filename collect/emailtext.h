#pragma once
// Entry text pasted from an e-mail (source "E"): mail programs break and re-wrap long
// lines, so the text is rebuilt from its keys into an entry file ("email.dat") that the
// Load Web/Text Picks window then reads.
#include <QString>
#include <optional>

namespace collect {

class WebInSession;

// Rebuilds the trimmed pasted text from `from` (where "SECTION=HEADER" begins) into the
// header lines, "SECTION=DATA" and one entry line whose fields end with "," (an entry pasted
// with its fields joined by "," keeps that one: one key a line or joined, wrapped or not,
// rebuild alike). The keys are
// looked for in a fixed order; the walk stops at the "---" after TIMESTAMP, and a text that
// ends before it loses the piece being collected. numberOfTeams gives the last game key.
QString NormalizePastedEntryText(const QString& pasted, qsizetype from, int numberOfTeams);

// The paste: the clipboard's text (nullopt or empty: none) rebuilt and written to
// "email.dat", which becomes ImportFilePath; PasteFailed after saying why not.
void PasteEntryText(WebInSession& session, const std::optional<QString>& clipboard);

}  // namespace collect
