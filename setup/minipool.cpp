/*
 * Decides when a follow-up pool may be made from the open one, proposes its captions, file name
 * and template id, then rewrites the open pool's records in place. WizardRoundOffset is the gate:
 * it refreshes the tournament stage in the shared bracket wording, shows a refusal if there is
 * one, and otherwise yields the round offset that sizes a bracket pool as 64 >> offset.
 * ApplyMiniPoolRules does the rewriting through helpers that read each other's results out of the
 * same setup record. The order of its calls therefore matters: the new size comes first and the
 * bracket last.
 */
#include "setup/minipool.h"

#include <algorithm>
#include <cmath>

#include "bracket/bracketsize.h"
#include "bracket/byes.h"
#include "bracket/clearing.h"
#include "bracket/collapse.h"
#include "bracket/reseed.h"
#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "setup/applytemplate.h"
#include "setup/flags.h"
#include "setup/pooltype.h"

namespace setup {
namespace {


// Only an exact "H" selects the season rules; another value, blank included, is handled as a
// bracket pool.
bool HeadToHead(const pool::SetupRecord& s) { return s.BracketOrHeadToHead() == QLatin1String("H"); }

// The round (1..6) a bracket of that size opens with; 7 stands for the champion.
int OpeningRound(int numberOfTeams) { return BracketRoundOffset(numberOfTeams) + 1; }

// Round 7 maps to the champion's field, so a caller may ask for the round after the opening one
// even in a 2-team bracket, which opens with round 6.
QString RoundNameMember(int round) {
  return round >= 7 ? QStringLiteral("Champion_Name") : QStringLiteral("Round%1_Name").arg(round);
}

}  // namespace

// The result is spliced into messages and into the proposed file name, so a change of wording here
// shows up in both.
QString MiniPoolKind(bool repick, const pool::SetupRecord& setup) {
  if (!repick) return QStringLiteral("2nd Chance");
  return HeadToHead(setup) ? bracket::NextPeriodLabel(setup) : QStringLiteral("Repick");
}

// Stages are counted on the 64-team scale whatever the size of the open bracket. Whole numbers
// mean a finished round and halves a round under way; both are exact in a double, so comparing
// with == works.
std::optional<QString> MiniPoolRefusal(double stage, bool headToHead, int numberOfTeams, const QString& kind,
                                       const QString& currentPeriod, const std::array<QString, 5>& roundNames) {
  // round must be 1..5, because it indexes the five names directly.
  const auto inProgress = [&](int round) {
    return QStringLiteral("A ") + kind + QStringLiteral(" Pool is only available after the completion of a full round.") +
           QStringLiteral("\n\nCurrently, ") + core::TrimRight(roundNames[static_cast<size_t>(round - 1)]) +
           QStringLiteral(" is in-progress.");
  };
  const QString periodInProgress = QStringLiteral("The ") + kind + QStringLiteral(" Pool is only available after the completion of ") +
                                   currentPeriod + QStringLiteral(".\n\nCurrently, ") + currentPeriod +
                                   QStringLiteral(" is in-progress.");
  const QString afterPeriod =
      QStringLiteral("You can create the ") + kind + QStringLiteral(" Pool after the completion of ") + currentPeriod + QLatin1Char('.');
  const QString afterRound = QStringLiteral("You can create another ") + kind + QStringLiteral(" Pool after the completion of the next round.");

  // Not started and first round under way get the same refusal, since neither leaves a finished
  // round to build on.
  if (stage == 0 || stage == 0.5) return headToHead ? periodInProgress : inProgress(1);
  if (stage == 6) {
    if (headToHead) return afterPeriod;
    return QStringLiteral("A ") + kind + QStringLiteral(" Pool is no longer available because a champion has already been selected.");
  }
  for (int k = 1; k <= 5; ++k) {
    if (stage == k) {
      // A bracket must have completed at least one round of its own. Stage 3 needs 1 << 4 = 16
      // teams: a 16-team bracket has just played its opening round and passes, while an 8-team
      // bracket only starts there and is refused.
      if (numberOfTeams >= (1 << (7 - k))) return std::nullopt;
      return headToHead ? afterPeriod : afterRound;
    }
    // k stops at 4 here because the message names round k + 1 and roundNames ends with round 5. At
    // stage 2.5 a bracket pool is told that round 3 is in progress.
    if (k <= 4 && stage == k + 0.5) {
      if (!headToHead) return inProgress(k + 1);
      return k == 1 ? periodInProgress : inProgress(1);
    }
  }
  return std::nullopt;
}

std::optional<int> WizardRoundOffset(bool miniMode, bool repick, const pool::State& p) {
  const pool::SetupRecord& s = p.Setup;
  const bool headToHead = HeadToHead(s);
  const int teams = s.Int(u"NumberOfTeams");
  // A reference into the shared wording, not a local copy: each assignment to stage below stays
  // visible to other users of the wording after this function returns.
  double& stage = bracket::wording().RoundsCompleted;
  if (!miniMode) {
    stage = BracketRoundOffset(teams);
  } else {
    // Must run before the refusal check, which reads the stage from this same wording object
    // through the reference.
    bracket::TournamentStatusText(p, bracket::wording());
    std::array<QString, 5> rounds;
    for (int r = 1; r <= 5; ++r) rounds[static_cast<size_t>(r - 1)] = s.Text(QStringLiteral("Round%1_Name").arg(r));
    const QString kind = MiniPoolKind(repick, s);
    // The refusal has to see the real stage. Only after it passes may a head-to-head pool's stage
    // be replaced by its bracket offset further down.
    if (const auto refusal = MiniPoolRefusal(stage, headToHead, teams, kind, bracket::CurrentPeriodLabel(s), rounds)) {
      // Games decided without their scores keep their round in progress: the refusal says so.
      const QString awaiting = bracket::AwaitingScoresText(p);
      core::SetMousePointer(core::POINTER_DEFAULT);
      core::ShowMessage(awaiting.isEmpty() ? *refusal : *refusal + QStringLiteral("\n\n") + awaiting,
                        core::MB_ICONINFORMATION, core::kMessageTitle);
      return std::nullopt;
    }
    // A season's next period is not a smaller cut of the current bracket, so the offset comes from
    // the bracket size and not from the rounds played.
    if (headToHead) stage = BracketRoundOffset(teams);
  }
  // The cast drops a half round, and the upper bound of 5 keeps 64 >> offset at 2 teams or more.
  return std::clamp(static_cast<int>(stage), 0, 5);
}

// Each decided round halves the field of 64, so offset 2 gives "16 Team Pool". Offset 0 gets no
// caption because nothing has been cut yet.
QString MiniPoolTeamsCaption(int roundOffset) {
  if (roundOffset < 1 || roundOffset > 5) return QString();
  return QStringLiteral("%1 Team Pool").arg(64 >> roundOffset);
}

// The tests run in ascending order, so the first one also takes zero and negative ids. Ids in the
// gaps between families, such as 150 or 380, reach the end and set custom; 1000 and above have
// captions of their own and leave it false.
QString MiniPoolTypeCaption(int t, const QString& nextPeriodLabel, bool* custom) {
  *custom = false;
  if (t <= 49) return QStringLiteral("Men's College Basketball Championship");
  if (t <= 99) return QStringLiteral("Women's College Basketball Championship");
  if (t == 200) return QStringLiteral("College Bowl Games");
  if (t >= 250 && t <= 299) return QStringLiteral("College Hockey Championship");
  if (t >= 300 && t <= 350) return QStringLiteral("Invitational Men's Basketball Tournament");
  if (t == 351) return QStringLiteral("Bracket Buster Tournament");
  if (t >= 400 && t <= 450) return QStringLiteral("Pro Gridiron League ") + nextPeriodLabel;
  if (t >= 500 && t <= 550) return QStringLiteral("Pro Gridiron League Playoffs");
  if (t >= 600 && t <= 650) return QStringLiteral("Pro Hockey League Playoffs");
  if (t >= 700 && t <= 750) return QStringLiteral("Pro Basketball League Playoffs");
  if (t >= 800 && t <= 850) return QStringLiteral("Pro Baseball League Playoffs");
  if (t >= 900 && t <= 950) return QStringLiteral("Match Play Golf Championship");
  if (t == 1000) return QStringLiteral("Custom Bracket Tournament");
  if (t > 1000) return QStringLiteral("Custom Head-to-Head Tournament");
  *custom = true;
  return QStringLiteral("Custom Tournament");
}

QString CustomTournamentMessage(const QString& kind) {
  return QStringLiteral("The ") + kind +
         QStringLiteral(" Pool you are about to create will be generated as a Custom Tournament and some of the automated "
                        "features (downloading results, Rivuri Dev Oderav, etc.) will not be available.  Everything else "
                        "will operate as usual.") +
         QStringLiteral("\r\n\r\n") +
         QStringLiteral("This is because we only provide these automated features on the full bracket, not on 2nd Chance "
                        "or Repick Pools.");
}

// With offset 2, a saved "office" pool file becomes "office_16" with the pool extension, next to
// the original. A head-to-head pool gets the period tag in place of the team count and leaves Link
// empty.
MiniPoolNames DefaultMiniPoolNames(const QString& poolFilePath, const QString& documentsFolder, const QString& kind,
                                   bool headToHead, int roundOffset, const QString& nextPeriodTag) {
  MiniPoolNames names;
  const QString ext = QStringLiteral(".") + pool::kPoolExtension;
  const QString path = poolFilePath.trimmed();
  const int dot = path.lastIndexOf(QLatin1Char('.'));
  // An untitled pool, or a path without a dot, offers no base name to extend, so the proposal
  // falls back to the documents folder and is named after the kind.
  if (pool::IsUntitled(path) || dot < 0) {
    names.File = core::JoinPath(documentsFolder, kind + QStringLiteral("pool") + ext);
  } else if (headToHead) {
    names.File = path.left(dot) + QLatin1Char('_') + nextPeriodTag + ext;
  } else {
    names.File = path.left(dot) + QStringLiteral("_%1").arg(64 >> roundOffset) + ext;
  }
  if (!headToHead) names.Link = MiniPoolTeamsCaption(roundOffset);
  return names;
}

// numberOfTeams is the size of the new pool, so ApplySize has to run before this is called. Id 1
// with 16 teams becomes 3; id 500 with 8 teams becomes 501, but with 32 teams the table holds 0
// and the id stays 500. The 400 family ignores size and moves on by one, and ids from 1000 up are
// returned unchanged.
int MiniTemplateId(int t, int numberOfTeams) {
  // Index by size 32, 16, 8, 4, 2; 0 keeps the id.
  const auto bySize = [numberOfTeams](std::array<int, 5> ids) {
    // A size outside the five listed, 64 for instance, falls out of the loop and yields 0, which
    // keeps the template id.
    for (int i = 0, size = 32; i < 5; ++i, size /= 2) {
      if (numberOfTeams == size) return ids[static_cast<size_t>(i)];
    }
    return 0;
  };
  int id = 0;
  if (t >= 1000) return t;
  if (t < 50) id = bySize({2, 3, 4, 5, 6});
  else if (t <= 99) id = bySize({52, 53, 54, 55, 56});
  else if (t == 200) id = 200;
  else if (t >= 250 && t <= 299) id = bySize({0, 0, 251, 252, 253});
  else if (t >= 300 && t <= 350) id = bySize({302, 303, 304, 305, 306});
  else if (t >= 400 && t <= 450) id = t + 1;
  else if (t >= 500 && t <= 550) id = bySize({0, 0, 501, 502, 503});
  else if (t >= 600 && t <= 650) id = bySize({0, 0, 601, 602, 603});
  else if (t >= 700 && t <= 750) id = bySize({0, 0, 701, 702, 703});
  else if (t >= 800 && t <= 850) id = bySize({0, 0, 0, 801, 802});
  else if (t >= 900 && t <= 950) id = bySize({901, 902, 903, 904, 905});
  else return CUSTOM_TEMPLATE_TYPE;
  return id == 0 ? t : id;
}

namespace {

// Rule 1: the mini pool's size, and the round names of a season whose next template has
// another size.
void ApplySize(const MiniPoolInputs& in, pool::State& p) {
  pool::SetupRecord& s = p.Setup;
  if (!HeadToHead(s)) {
    s.SetNumberOfTeams(64 >> in.RoundOffset);
    return;
  }
  // Saved now because ApplyMiniPoolRules may overwrite NumberOfTeamsPlaying with the next
  // template's count later on.
  p.PriorTeamsPlaying = s.Int(u"NumberOfTeamsPlaying");
  const int teams = s.Int(u"NumberOfTeams");
  // TemplateType still holds the open pool's id at this point. The season's layout is kept for
  // custom pools, for an unchanged size and when the next size is not known (zero or less).
  if (s.Int(u"TemplateType") == CUSTOM_TEMPLATE_TYPE || in.NextTemplateTeams == teams || in.NextTemplateTeams <= 0) return;
  // The one shown row (round k + 1) stands for every round.
  const int shown = OpeningRound(teams);
  // The shown row's values must be read before the loops below, which overwrite that row along
  // with the others.
  const int points = s.Int(RoundPointsMember(shown));
  const int underdog = s.Int(UnderdogPointsMember(shown));
  const int plier = s.Int(QStringLiteral("Round%1_Seedplier").arg(shown));
  for (int r = 1; r <= 6; ++r) {
    s.SetInt(RoundPointsMember(r), points);
    s.SetInt(UnderdogPointsMember(r), underdog);
  }
  for (int r = 1; r <= 6; ++r) s.SetInt(QStringLiteral("Round%1_Seedplier").arg(r), plier);
  // Both names are taken before the size changes and the seven name fields are blanked. Going from
  // 32 to 16 teams, the opening round moves from 2 to 3, so the matchup name lands in round 3 and
  // the following name in round 4.
  const QString matchup = s.Text(RoundNameMember(shown));
  const QString after = s.Text(RoundNameMember(shown + 1));
  s.SetNumberOfTeams(in.NextTemplateTeams);
  for (int r = 1; r <= 7; ++r) s.SetText(RoundNameMember(r), QString());
  const int opening = OpeningRound(in.NextTemplateTeams);
  s.SetText(RoundNameMember(opening), matchup);
  s.SetText(RoundNameMember(opening + 1), after);
}

void ClearDeadlines(pool::SetupRecord& s) {
  for (const char* flag : {"WebDeployDeadline", "ScheduleInclude", "EntryDeadline", "FTPImagesUploaded"}) {
    s.SetText(QString::fromLatin1(flag), kNo);
  }
  for (const char* text : {"WebDeployDeadlineDate", "WebDeployDeadlineTime", "WebDeployDeadlineORDate",
                           "WebDeployDeadlineORTime", "EntryDeadlineDate", "EntryDeadlineTime"}) {
    s.SetText(QString::fromLatin1(text), QString());
  }
}

// A repick carries its history forward, while a 2nd Chance pool starts again from zero with its
// own initial size. That size is read from NumberOfTeams, so ApplySize must already have run.
void ApplyCounters(const MiniPoolInputs& in, pool::SetupRecord& s) {
  if (in.Repick) {
    // The slot is worked out before SeasonCounter is raised. With the counter at 3, the period's
    // games go into slot 4 and the counter then becomes 4. A slot outside 1..99 is not written.
    const int period = s.Int(u"SeasonCounter") + 1;
    if (period >= 1 && period <= 99) s.SetInt(u"SeasonGamesPlayedSoFar", in.PeriodGamesCount, period);
    if (HeadToHead(s)) {
      // A season adds the games to its running total; a bracket repick replaces the total instead.
      s.SetInt(u"GamesPlayedSoFar", s.Int(u"GamesPlayedSoFar") + in.CompletedGamesCount);
      s.SetInt(u"SeasonCounter", s.Int(u"SeasonCounter") + 1);
    } else {
      s.SetInt(u"GamesPlayedSoFar", in.CompletedGamesCount);
    }
    return;
  }
  s.SetInt(u"InitialNumberOfTeams", s.Int(u"NumberOfTeams"));
  s.SetInt(u"GamesPlayedAtLastCalc", 0);
  s.SetInt(u"GamesPlayedAtLastBaseline", 0);
  for (const char* text : {"LastBaselineDate", "LastBaselineTime", "ResultsLastUpdateDate"}) {
    s.SetText(QString::fromLatin1(text), QString());
  }
  s.SetInt(u"ResultsLastGamesPlayed", 0);
}

// A 2nd Chance pool gives up the stored id without asking, so it does not go on using the main
// pool's. For a repick only a No resets the id; otherwise the pool keeps it and shares the space.
void AskDatabaseSpace(const MiniPoolInputs& in, pool::SetupRecord& s) {
  if (s.Text(u"DatabaseConnector") != kYes) return;
  if (!in.Repick) {
    s.SetInt(u"DBPoolID", 0);
    return;
  }
  const QString& kind = in.Kind;
  const QString question = QStringLiteral("Would you like your ") + kind +
                           QStringLiteral(" pool to reuse the same space in the database?\n\n") +
                           QStringLiteral("If you choose Yes, the pool information stored right now will be overlayed with "
                                          "the pool information from the ") +
                           kind + QStringLiteral(" Pool.\nIf you choose No, your ") + kind +
                           QStringLiteral(" pool will be stored separately.");
  if (core::AskQuestion(question, core::MB_YESNO | core::MB_DEFBUTTON2, QStringLiteral("Database Connector"), core::IDNO) ==
      core::IDNO) {
    s.SetInt(u"DBPoolID", 0);
  }
}

// Rule 8: a 2nd Chance pool's own folders and its links to and from the main pool.
QString ApplySecondChanceSite(const MiniPoolInputs& in, pool::State& p) {
  pool::SetupRecord& s = p.Setup;
  if (s.Text(u"FTPBKHoster") == kYes) {
    // Tests SecondChance before the next line sets it. A pool that already was a 2nd Chance pool
    // loses its hosting here, which makes hosted false below and its suffix the team count instead
    // of "2".
    if (s.Text(u"SecondChance") == kYes) s.SetText(u"FTPBKHoster", kNo);
    s.SetText(u"SecondChance", kYes);
    s.SetInt(u"WebPoolID", 2);
  }
  const bool hosted = s.Text(u"FTPBKHoster") == kYes && s.Text(u"SecondChance") == kYes;
  const QString suffix = hosted ? QStringLiteral("2") : QString::number(s.Int(u"NumberOfTeams"));
  for (const char* folder : {"ReportDefaultDir", "ReportPackageDefaultDir", "ReportWebDefaultDir", "WebFolderDir"}) {
    const QString name = QLatin1String(folder);
    s.SetText(name, core::JoinPath(s.Text(name).trimmed(), suffix));
  }
  s.SetText(u"WebDeployIncludeOnPackageReady", kNo);
  for (const char* remote : {"FTPRemoteDir", "FTPRelatedURL"}) {
    const QString name = QLatin1String(remote);
    // Blank remote entries stay blank; appending to them would turn "not set" into a path made
    // only of the suffix.
    if (!s.Text(name).trimmed().isEmpty()) s.SetText(name, s.Text(name).trimmed() + QLatin1Char('/') + suffix);
  }
  if (!in.LinkPools) return QString();
  static const char* const kHomes[] = {"default", "index", "home"};
  const int home = s.Int(u"WebSiteHome");
  s.SetText(u"LinkedPoolLabel", QStringLiteral("Main Pool"));
  if (home < 0 || home > 2) return QString();
  const QString ext = p.Report.Text(u"HTMLExtension").trimmed();
  s.SetText(u"LinkedPoolLink", QStringLiteral("../") + QLatin1String(kHomes[home]) + ext);
  // Built from FTPRelatedURL after the suffix was added, so it points at the mini pool's own
  // folder. LinkedPoolLink goes the other way, one level up to the main pool.
  return s.Text(u"FTPRelatedURL").trimmed() + QLatin1Char('/') + QLatin1String(kHomes[home]) + ext;
}

// Expects the new size, initial size and playing count to be in the setup record. Pairings are
// collapsed and sized before any reseeding, and byes are filled in before their teams are advanced
// through rounds 2 and 3.
void ApplyBracket(const MiniPoolInputs& in, pool::State& p) {
  pool::SetupRecord& s = p.Setup;
  const bool headToHead = HeadToHead(s);
  const int teams = s.Int(u"NumberOfTeams");
  if (headToHead) bracket::ClearPairings(0, p);
  bracket::CollapseBracket(teams, p.Pairings);
  bracket::ApplyBracketSize(teams, in.StartTeams, -1, s.Int(u"InitialNumberOfTeams"), s.Int(u"NumberOfTeamsPlaying"), p);
  if (s.Text(u"ReSeedPairings") == kYes) bracket::ReseedBracket(teams, p.Pairings);
  if (!headToHead) return;
  FillByeSlots(p);
  bracket::AdvanceByeTeams(2, 0, p);
  bracket::AdvanceByeTeams(3, 0, p);
}

}  // namespace

QString ApplyMiniPoolRules(const MiniPoolInputs& in, pool::State& p) {
  pool::SetupRecord& s = p.Setup;
  const bool headToHead = HeadToHead(s);
  // Goes first because the template id, the counters, the site suffix and the bracket below all
  // read the new NumberOfTeams.
  ApplySize(in, p);
  s.SetInt(u"TemplateType", MiniTemplateId(s.Int(u"TemplateType"), s.Int(u"NumberOfTeams")));
  ClearDeadlines(s);
  ApplyCounters(in, s);
  if (in.CarryOverPlayers) s.SetInt(u"NoDuplicateAction", 0);
  if (!headToHead) {
    // A bracket pool has no byes after the cut, so the playing count equals the size. A season
    // takes its count from the next template, unless it is custom or the count is missing.
    s.SetInt(u"NumberOfTeamsPlaying", s.Int(u"NumberOfTeams"));
  } else if (s.Int(u"TemplateType") != CUSTOM_TEMPLATE_TYPE && in.NextTemplateTeamsPlaying > 0) {
    s.SetInt(u"NumberOfTeamsPlaying", in.NextTemplateTeamsPlaying);
  }
  AskDatabaseSpace(in, s);
  const QString target = in.Repick ? QString() : ApplySecondChanceSite(in, p);
  ApplyBracket(in, p);
  return target;
}

}  // namespace setup
