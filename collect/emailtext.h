#pragma once
// Entry text pasted from an e-mail (source "E"): mail programs break and re-wrap long
// lines, so the text is rebuilt from its keys into an entry file ("email.dat") that the
// Load Web/Text Picks window then reads.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace collect {

class WebInSession;

// The entries of a pasted text: the file to load (the header lines, "SECTION=DATA" and the
// entry lines, CR LF between lines) and the entries it cannot carry.
struct PastedEntries {
  QString Text;
  // An entry under a header other than the one the file keeps: the first header's checks
  // cannot judge it, so it is not loaded with it.
  struct Aside {
    QString Name;       // its PLAYERID value
    QStringList Lines;  // its header lines, then its entry line
  };
  std::vector<Aside> SetAside;
};

// Rebuilds the trimmed pasted text from `from` (where "SECTION=HEADER" begins) into header
// lines and entry lines whose fields end with "," (an entry pasted with its fields joined by
// "," keeps that one: one key a line or joined, wrapped or not, rebuild alike). The keys are
// looked for in a fixed order; a header key the text lacks is passed over. TIMESTAMP's value
// ends at "---" or where another entry ("PLAYERID=") or another header block
// ("SECTION=HEADER") begins; after "---" the walk looks for another entry or block. A text
// that ends inside an entry loses the piece being collected, but never the entry. The file
// keeps the header of the first entry with the entries under it and under every header equal
// to it; numberOfTeams gives the last game key.
PastedEntries ReadPastedEntries(const QString& pasted, qsizetype from, int numberOfTeams);
// The file's text alone.
QString NormalizePastedEntryText(const QString& pasted, qsizetype from, int numberOfTeams);

// The paste: the clipboard's text (nullopt or empty: none) rebuilt and written to
// "email.dat", which becomes ImportFilePath, the entries set aside handed to the session;
// PasteFailed after saying why not.
void PasteEntryText(WebInSession& session, const std::optional<QString>& clipboard);

}  // namespace collect
