#pragma once
// Walking the Pick Sheet Wizard as a player would: each page filled so that its checks
// pass, then Next.
#include <vector>

#include "remote/wizard.h"

namespace remotetest {

// Fills the page shown: a name, the upper team of every game not yet picked (the lower
// where the upper cannot be chosen), points equal to each box's slot, a guess.
inline void Fill(remote::PickWizard& wizard) {
  remote::WizardView& v = wizard.View();
  const int page = wizard.WizardPage();
  if (page == 2 && v.PlayerID.trimmed().isEmpty()) v.PlayerID = QStringLiteral("Doe, Jane");
  if (page >= 3 && page <= 14) {
    const remote::PickPage& p = remote::PickPageOf(page);
    for (int k = 0; k < p.Games; ++k) {
      remote::GameFrameView& frame = v.Frames[static_cast<size_t>(k)];
      if (!frame.Team[0].Checked && !frame.Team[1].Checked) frame.Team[frame.Team[0].Enabled ? 0 : 1].Checked = true;
      if (v.ConfidenceLayout && frame.Visible && frame.Confidence == 0) {
        frame.Confidence = p.FirstConfidenceSlot > 0 ? p.FirstConfidenceSlot + k : 1;
      }
    }
  }
  if (page == 15 && v.TotalPoints.trimmed().isEmpty()) v.TotalPoints = QStringLiteral("150");
}

// Next from page to page until the end page (or a page that stays); the pages shown after
// the player page.
inline std::vector<int> WalkToEnd(remote::PickWizard& wizard) {
  std::vector<int> pages;
  while (wizard.WizardPage() != 16 && !wizard.View().Closed) {
    const int before = wizard.WizardPage();
    Fill(wizard);
    wizard.Next();
    if (wizard.WizardPage() == before) break;
    if (wizard.WizardPage() > 2) pages.push_back(wizard.WizardPage());
  }
  return pages;
}

}  // namespace remotetest
