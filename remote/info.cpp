/*
 * Turns the loaded pool's setup record into the plain sentences of the information window, and
 * reads and shows the administrator's message. The line builders take the pool as a parameter and
 * change nothing in it; a survivor pool gets four lines of its own in place of the scoring
 * options. The message side works on shared state: ReadAdminMessage fills AdminMessage and
 * AdminMessagePresent, and ShowAdminMessage then tests the flag and loads the pool again before
 * calling the window hook.
 */
#include "remote/info.h"

#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/networkmessage.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "remote/commands.h"
#include "remote/feedback.h"
#include "remote/poolload.h"
#include "remote/state.h"

namespace remote {
namespace {

// Indexed from 0 by the stored SeedScoringType, so the order is part of the data: type 3 reads
// "Seed (Seed# x Pts/Round)". A new text belongs at the end.
const char* const kSeedScoringTexts[] = {
    "Seed (Seed#)",
    "Seed (Seed# x Round#)",
    "Seed (Seed# + Round#)",
    "Seed (Seed# x Pts/Round)",
    "Seed (Seed# + Pts/Round)",
    "Seed (Seed Factor)",
    "Seed (Seed Factor x Round#)",
    "Seed (Seed Factor + Round#)",
    "Seed (Seed Factor x Pts/Round)",
    "Seed (Seed Factor + Pts/Round)",
    "Seed (Seed# x Seed Factor)",
    "Seed (Seed# + Seed Factor)",
};

// An exact "Y" counts as on; a blank or a small "y" is off.
bool On(const pool::SetupRecord& s, const char16_t* member) { return s.Text(member) == QLatin1String("Y"); }
QString Name(const pool::SetupRecord& s, const char16_t* member) { return core::TrimRight(s.Text(member)); }

std::array<QString, 4> SurvivorLines(const pool::SetupRecord& s) {
  return {Name(s, u"SurvivorName") +
              (s.Text(u"SurvivorWinnerOrLoser") == QLatin1String("W") ? QStringLiteral(" Winner Pool")
                                                                     : QStringLiteral(" Loser Pool")),
          On(s, u"SurvivorDuplicatesAllowed") ? QStringLiteral("You MAY pick the same team more than once")
                                              : QStringLiteral("You MAY NOT pick the same team more than once"),
          QStringLiteral("You are eliminated after ") + QString::number(s.Int(u"SurvivorEliminationAfter")) +
              QStringLiteral(" misses"),
          On(s, u"SurvivorMissedCountAsLoss") ? QStringLiteral("Missed entries WILL count a loss")
                                              : QStringLiteral("Missed entries WILL NOT count a loss")};
}

// Codes 3 to 7 run backwards through the rounds, the round being 9 minus the code: code 5 uses
// Round4_Name. Code 0 and unknown codes give an empty line.
QString TieBreakerText(const pool::SetupRecord& s, int code) {
  switch (code) {
    case 1: return QStringLiteral("Total pts in ") + Name(s, u"TieBreakerLabel");
    case 2: return QStringLiteral("Picked ") + Name(s, u"Champion_Name");
    case 3: return QStringLiteral("Most Teams in ") + Name(s, u"Round6_Name");
    case 4: return QStringLiteral("Most Teams in ") + Name(s, u"Round5_Name");
    case 5: return QStringLiteral("Most Teams in ") + Name(s, u"Round4_Name");
    case 6: return QStringLiteral("Most Teams in ") + Name(s, u"Round3_Name");
    case 7: return QStringLiteral("Most Teams in ") + Name(s, u"Round2_Name");
    case 8: return QStringLiteral("Pick Percentage");
    default: return {};
  }
}

}  // namespace

bool ReadAdminMessage() {
  State& rs = state();
  const QString path = FolderWithSlash(rs.ProgramFolder) + core::kNetworkMessageFileName;
  QString text;
  if (const core::Status read = core::ReadNetworkMessage(path, &text); !read.ok()) {
    core::ShowError(QStringLiteral("Error trying to read ") + path + QStringLiteral(".\n\n") + core::ErrorTail(read));
    return false;
  }
  rs.AdminMessage = text.trimmed();
  // Taken from the trimmed text, so a file of blanks and line breaks counts as no message.
  rs.AdminMessagePresent = rs.AdminMessage.isEmpty() ? QStringLiteral("N") : QStringLiteral("Y");
  return true;
}

void ShowAdminMessage() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (ReadAdminMessage()) {
    if (state().AdminMessagePresent != QLatin1String("N")) {
      // Loading replaces the pool in memory and comes first, so the window hook runs with a
      // freshly read pool or not at all.
      if (LoadRemotePool() && remoteHooks().ShowAdminMessageWindow) remoteHooks().ShowAdminMessageWindow();
    } else {
      RemoteShowMessage(QStringLiteral("There are no messages from the administrator."));
    }
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

std::array<QString, 4> ScoringRulesLines(const pool::State& pool) {
  const pool::SetupRecord& s = pool.Setup;
  if (pool::IsSurvivorPool(pool)) return SurvivorLines(s);
  std::array<QString, 4> lines;
  size_t next = 0;
  if (On(s, u"StandardScoring")) lines[next++] = bracket::RoundPointsText(QStringLiteral("S"), s);
  if (On(s, u"SeedScoring")) {
    const int type = s.Int(u"SeedScoringType");
    // A type outside the table leaves its line empty.
    if (type >= 0 && type < static_cast<int>(std::size(kSeedScoringTexts))) {
      lines[next] = QString::fromLatin1(kSeedScoringTexts[type]);
    }
    ++next;
  }
  if (On(s, u"UnderdogScoring")) {
    lines[next++] = s.Text(u"UnderdogScoringType") == QLatin1String("S") ? QStringLiteral("Underdog using Seed Difference")
                                                                         : bracket::RoundPointsText(QStringLiteral("U"), s);
  }
  // next stays 0 here, so that confidence scoring, when it is the one option on, writes over this
  // line instead of adding a second.
  if (next == 0) lines[0] = QStringLiteral("No scoring options set");
  if (On(s, u"ConfidenceScoring")) {
    if (next == 0) {
      lines[0] = QStringLiteral("Confidence Points");
    } else {
      for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) {
          lines[i] = QStringLiteral("Confidence Points");
          break;
        }
      }
    }
  }
  return lines;
}

std::array<QString, 3> TieBreakerLines(const pool::State& pool) {
  const pool::SetupRecord& s = pool.Setup;
  std::array<QString, 3> lines;
  if (s.Int(u"BreakTies") == 1 || s.Int(u"TieBreak1") == 0) {
    lines[0] = QStringLiteral("None selected.");
    return lines;
  }
  lines[0] = TieBreakerText(s, s.Int(u"TieBreak1"));
  // A 0 in the second place ends the list even when a third is set: codes 1, 0, 8 show one line.
  if (s.Int(u"TieBreak2") == 0) return lines;
  lines[1] = TieBreakerText(s, s.Int(u"TieBreak2"));
  lines[2] = TieBreakerText(s, s.Int(u"TieBreak3"));
  return lines;
}

}  // namespace remote
