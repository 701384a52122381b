#pragma once
// Writing the player's entry: the working record finished, the pick file named and written
// whole or not at all, the saved message and the entry's pick sheet.
//
// A network pool copy's entries lie beside the program as "PICK" + four digits + ".BKP",
// the first free number from 1 to 9999. The file is written under a temporary name and then
// given the free name without ever replacing a file: a name taken meanwhile moves it on to
// the next. Any other copy's entry goes to the file the player chose, replaced whole.
#include <QString>
#include <array>

namespace pool {
struct State;
}

namespace remote {

struct PickSaveState {
  QString PickFilePath;
  QString PickSaveFailed = QStringLiteral("N");
};
PickSaveState& pickSave();

inline constexpr int kPickFileLimit = 9999;

// The network name of number n (1..9999): "PICK0001.BKP".
QString PickFileName(int number);
// The first free network name in the program folder: PickFilePath, and its number; 0 after
// the limit message (PickSaveFailed "Y").
int NextPickFileName();

// Finishes the working record (confidence slots, cleared members, SurvivorOutAt 100), names
// the file (saveFileText in a copy that is not the network's) and writes it. False after the
// failing step said why.
bool SavePickFile(const std::array<int, 33>& savedConfidence, const QString& saveFileText);

// Writes the file of the working record under a temporary name in the program folder and
// gives it the first free network name from `from` on; PickFilePath is the name it got.
bool WriteNetworkPickFile(int from);

// "Your pick sheet has been saved as: ..." or "Your entry has been submitted. ...".
void ShowPickFileSaved();
// The Player Picks report of the entry alone: the loaded players give way to it in memory.
void ShowPickSheet();

}  // namespace remote
