#pragma once
// Files of the pool-file layout other than the open pool: a pool file the Pool Organizer
// lists (tested for its kind only) and a pairings source (a bracket template or another
// pool) whose teams and results the load window copies into the open pool; the Load
// Pairings/Results command, the notice after results were loaded into a round-by-round
// pool, and the start of the upgrade wizard for old files.
//
// The open, check and close steps set core StepFailed "Y" on failure after reporting it.
#include <QIODevice>
#include <QString>
#include <functional>

#include "core/status.h"

namespace pool {
struct State;
}

namespace poolops {

struct PairingsSourceState {
  QString OtherPoolPath;       // the pool file the Pool Organizer tests
  QString PairingsSourcePath;  // set by LoadPairingsResults
  // "L" a file the manager chooses; any other letter the downloaded template file ("R"
  // the Update command, "P" the pairings window's Download button).
  QString PairingsSourceKind = QStringLiteral("L");
  // Set by the load window: "R" results were loaded, "P" only pairings.
  QString PairingsLoadChoice;
  // True after a completed load; callers that need to know reset it first.
  bool PairingsLoadDone = false;
};
PairingsSourceState& pairingsSources();

// Steps of the windows that the Load Pairings/Results command runs.
struct PairingsSourceSteps {
  // The load window over the open pairings source; shown false in a silent scheduled run,
  // where it is loaded and unloaded without being shown.
  std::function<void(bool shown)> RunLoadPairings;
  // Redraws the bracket from the pairings.
  std::function<void()> MovePairingsToScreen;
  // The main window's copied picks no longer apply (after a load or new pairings).
  std::function<void()> PicksCopyUnavailable;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const PairingsSourceSteps& h, Visit&& visit) {
  visit("RunLoadPairings", h.RunLoadPairings);
  visit("MovePairingsToScreen", h.MovePairingsToScreen);
  visit("PicksCopyUnavailable", h.PicksCopyUnavailable);
}
PairingsSourceSteps& pairingsSourceSteps();

// Tests OtherPoolPath: exists and is a pool file. On success it is left open for the
// caller, who closes it with CloseOtherPoolFile.
void CheckPoolFileFormat();
void OpenOtherPoolFile();
void CheckOtherPoolFileKind();
void CloseOtherPoolFile();
// The open other pool file, or nullptr.
QIODevice* OtherPoolFile();

// Opens PairingsSourcePath and checks it against the open pool; on success it stays open
// for the load window, on failure it is closed.
void OpenPairingsSource();
void OpenPairingsSourceFile();
void ClosePairingsSourceFile();
// The open pairings source, or nullptr.
QIODevice* PairingsSourceFile();

// Tests the open pairings source against the pool: kind mark (or a "<MESSAGE>" file whose
// text is shown), version, bracket size and, with a question, the teams playing.
void CheckPairingsFile(const pool::State& pool);
void CheckPairingsFile();

// The text of a message file: the part between byte 10 and "<END>" of at most 1,000
// characters, trimmed; an error when "<END>" is missing.
core::Status PairingsMessageText(const QByteArray& head, QString& text);

// The Load Pairings/Results command.
void LoadPairingsResults();

// After results were loaded: tells the manager when a round-by-round pool's rounds, or a
// season pool's period, are complete, or when results go beyond them. Reads the
// tournament's progress as the status text leaves it.
void RoundAdvanceNotice(const pool::State& pool, double roundsCompleted);
void RoundAdvanceNotice();

// Starts the upgrade wizard program of the program folder without waiting, naming the
// trimmed file as its one argument when file is not empty.
void StartUpgradeWizard(const QString& file);

}  // namespace poolops
