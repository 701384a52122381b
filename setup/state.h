#pragma once
// Program-wide state of pool set-up: the working copies of the underdog criteria and the
// seed factors, live from the filling of the scoring controls (the options dialog or the
// set-up wizard, only one of them open at a time) to their save or cancel.
#include <QString>
#include <array>

namespace setup {

struct State {
  QString WorkUnderdogSeedCriteria = QStringLiteral("A");  // "A" all seeds, "M" MinSeed or higher
  int WorkMinSeed = 1;
  std::array<QString, 6> WorkUnderdogR;                     // rounds 1..6: "Y" / "N"
  std::array<int, 99> WorkSeedFactor{};                     // seeds 1..99
};

State& state();

}  // namespace setup
