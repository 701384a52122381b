#pragma once
// The two read-only windows' logic: the administrator's message that network players find
// beside the program (NETWORK.MSG), and the tournament information in plain words.
#include <QString>
#include <array>

namespace pool {
struct State;
}

namespace remote {

// Reads NETWORK.MSG of the program's folder into AdminMessage and AdminMessagePresent; a
// missing file is no message. False after a read error was shown (the two keep their values).
bool ReadAdminMessage();
// The administrator button: the message window when there is a message and the pool copy
// still loads, else "There are no messages from the administrator.".
void ShowAdminMessage();

// The four Point Scoring lines and the three Tie Breakers lines of the information window.
std::array<QString, 4> ScoringRulesLines(const pool::State& pool);
std::array<QString, 3> TieBreakerLines(const pool::State& pool);

}  // namespace remote
