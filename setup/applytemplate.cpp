/*
 * Copies the loaded template's settings into a pool's setup, report and pairings.
 * ApplyDefaultTemplate shows the full order: choose the template, load it, set size and format,
 * then apply the settings and the scoring defaults. The scoring step comes after the size because
 * it picks the round points from NumberOfTeams. The functions that copy take their values from the
 * one record behind templateRecord(), not from an argument.
 */
#include "setup/applytemplate.h"

#include "core/services.h"
#include "pool/state.h"

namespace setup {
namespace {

const char* const kRoundPoints[] = {"First_Round_Points",  "Second_Round_Points", "Third_Round_Points",
                                    "Fourth_Round_Points", "Fifth_Round_Points",  "Sixth_Round_Points"};
const char* const kUnderdogPoints[] = {"Underdog_First_Round_Points",  "Underdog_Second_Round_Points",
                                       "Underdog_Third_Round_Points",  "Underdog_Fourth_Round_Points",
                                       "Underdog_Fifth_Round_Points",  "Underdog_Sixth_Round_Points"};

QString Name(const char* name) { return QString::fromLatin1(name); }

// The points of rounds 1..6 of a bracket of that size: the progression counted from the
// bracket's first round, 0 for the rounds it lacks. Nothing for a size that is not a power of two.
bool RoundValues(int teams, const int (&progression)[6], int (&values)[6]) {
  // Counts the rounds a smaller bracket lacks: 64 teams give 0, 32 give 1, 2 give 5. For 16 teams
  // it is 2, so rounds 1 and 2 get 0 and round 3 gets progression[0]. For any other size `values`
  // is left unwritten, so callers must check the result before reading it.
  int missing = -1;
  for (int size = 64, r = 0; size >= 2; size /= 2, ++r) {
    if (teams == size) missing = r;
  }
  if (missing < 0) return false;
  for (int r = 0; r < 6; ++r) values[r] = r < missing ? 0 : progression[r - missing];
  return true;
}

}  // namespace

// Rounds count from 1; a round outside 1 to 6 gives an empty name rather than reading past the
// table.
QString RoundPointsMember(int round) { return round >= 1 && round <= 6 ? Name(kRoundPoints[round - 1]) : QString(); }
QString UnderdogPointsMember(int round) {
  return round >= 1 && round <= 6 ? Name(kUnderdogPoints[round - 1]) : QString();
}

TemplatePoolKind PoolKindOf(const pool::State& pool) {
  TemplatePoolKind kind;
  kind.NumberOfTeams = static_cast<qint16>(pool.Setup.NumberOfTeams());
  kind.NumberOfTeamsPlaying = static_cast<qint16>(pool.Setup.NumberOfTeamsPlaying());
  kind.BracketOrHeadToHead = pool.Setup.BracketOrHeadToHead().trimmed();
  kind.SeasonTimes = static_cast<qint16>(pool.Setup.Int(u"SeasonTimes"));
  kind.SeasonLabel = pool.Setup.Text(u"SeasonLabel");
  return kind;
}

void SetPoolKind(pool::State& pool, const TemplatePoolKind& kind) {
  pool.Setup.SetNumberOfTeams(kind.NumberOfTeams);
  pool.Setup.SetInt(u"NumberOfTeamsPlaying", kind.NumberOfTeamsPlaying);
  pool.Setup.SetText(u"BracketOrHeadToHead", kind.BracketOrHeadToHead);
  pool.Setup.SetInt(u"SeasonTimes", kind.SeasonTimes);
  pool.Setup.SetText(u"SeasonLabel", kind.SeasonLabel);
}

// The template number and the pool kind go to LoadTemplateDefinition as local variables and are
// written back afterwards, so whatever it leaves in them is what the pool ends up with.
void LoadPoolTemplate(pool::State& pool) {
  qint16 id = static_cast<qint16>(pool.Setup.Int(u"TemplateType"));
  TemplatePoolKind kind = PoolKindOf(pool);
  LoadTemplateDefinition(id, kind);
  pool.Setup.SetInt(u"TemplateType", id);
  SetPoolKind(pool, kind);
}

void ApplyDefaultTemplate(pool::State& pool) {
  // Must be set before LoadPoolTemplate, which reads the number of the template to load from
  // Setup.
  pool.Setup.SetInt(u"TemplateType", 1);
  // A new pool takes no size or format from the pool before it (nor from a file refused as
  // damaged): without template 1 it becomes the custom 64-team bracket.
  SetPoolKind(pool, TemplatePoolKind{});
  LoadPoolTemplate(pool);
  const TemplateRecord& t = templateRecord();
  pool.Setup.SetNumberOfTeams(t.BracketSize);
  pool.Setup.SetInt(u"NumberOfTeamsPlaying", t.TeamsPlaying);
  pool.Setup.SetText(u"BracketOrHeadToHead", t.PoolFormat);
  ApplyTemplateSettings(pool);
  ApplyTemplateScoringDefaults(pool);
}

void ApplyTemplateSettings(pool::State& pool) {
  const TemplateRecord& t = templateRecord();
  pool::SetupRecord& s = pool.Setup;
  pool::ReportRecord& r = pool.Report;
  // Slots count from 1 but the seeds are stored from 0, so slot 64 takes entry 63.
  for (int slot = 1; slot <= 64; ++slot) pool.Pairings.SetTeamSeed(slot, t.SlotSeeds[static_cast<size_t>(slot - 1)]);
  for (int k = 1; k <= 6; ++k) s.SetText(QStringLiteral("Round%1_Name").arg(k), t.RoundNames[static_cast<size_t>(k - 1)]);
  // Entries 0 to 5 name the six rounds; the seventh names the champion.
  s.SetText(u"Champion_Name", t.RoundNames[6]);
  s.SetText(u"RoundByRound", t.RoundByRound);
  s.SetText(u"ReSeedPairings", t.ReSeedPairings);
  s.SetText(u"Use_Ties", t.UseTies);
  s.SetText(u"UseHomeAway", t.UseHomeAway);
  s.SetText(u"TieBreakerLabel", t.TieBreakerLabel);
  s.SetInt(u"SeasonTimes", t.SeasonTimes);
  s.SetText(u"SeasonLabel", t.SeasonLabel);
  r.SetText(u"PrintRegions", t.PrintRegions);
  r.SetText(u"PaperBracketStyle", t.PaperBracketStyle);
  r.SetText(u"WebBracketStyle", t.WebBracketStyle);
  s.SetText(u"WebDeployPickStyle", t.WebDeployPickStyle);
  s.SetText(u"Use_Team_Records", t.UseTeamRecords);
  r.SetInt(u"ThemeColor", t.ThemeColor);
  // Without this service both colours stay as they are. With it, each call receives the current
  // colour and its result replaces it; the filler page passes a fixed 2 where the custom colour
  // passes the pool's WebStyle.
  if (const auto& colour = core::services().ThemeColorValue) {
    r.SetInt(u"ThemeColorCustom", colour(t.ThemeColor, r.Int(u"ThemeColorCustom"), r.Int(u"WebStyle"), QStringLiteral("N")));
    r.SetInt(u"WebFillerPageColor", colour(t.ThemeColor, r.Int(u"WebFillerPageColor"), 2, QStringLiteral("N")));
  }
  r.SetInt(u"WebThemeNamingStyle", t.WebThemeNamingStyle);
  r.SetInt(u"WebThemeStyleImage", t.WebThemeStyleImage);
  r.SetInt(u"WebThemeImageWidth", t.WebThemeImageWidth);
  r.SetInt(u"WebThemeMainImage", t.WebThemeMainImage);
  FitScheduledResultsToTemplate(pool);
}

// This can switch the two schedule options off but not on: a template that offers a results
// download leaves the pool's own choices alone.
void FitScheduledResultsToTemplate(pool::State& pool) {
  if (OffersResultsDownload(templateRecord())) return;
  pool.Setup.SetText(u"ScheduleGetResults", QStringLiteral("N"));
  pool.Setup.SetText(u"ScheduleOnlyIfNewer", QStringLiteral("N"));
}

void ApplyTemplateScoringDefaults(pool::State& pool) {
  const TemplateRecord& t = templateRecord();
  pool::SetupRecord& s = pool.Setup;
  s.SetInt(u"BreakTies", 0);
  s.SetInt(u"BreakTiesIfBreakerUnknown", 0);
  s.SetInt(u"BreakTiesType", t.DefaultBreakTiesType);
  s.SetInt(u"TieBreak1", t.DefaultTieBreak1);
  s.SetInt(u"TieBreak2", 0);
  s.SetInt(u"TieBreak3", 0);
  // Set before the bracket size is checked, so these flags apply to pools of every size.
  for (int k = 1; k <= 6; ++k) s.SetText(QStringLiteral("UnderdogR%1").arg(k), QStringLiteral("Y"));

  int standard[6];
  int counted[6];
  // For a size that is not a power of two up to 64, the points already in the pool stay.
  if (!RoundValues(s.NumberOfTeams(), kStandardRoundPoints, standard)) return;
  // The result needs no check, as the same size was accepted just above.
  RoundValues(s.NumberOfTeams(), kCountedRoundPoints, counted);
  for (int k = 0; k < 6; ++k) {
    s.SetInt(Name(kRoundPoints[k]), standard[k]);
    s.SetInt(Name(kUnderdogPoints[k]), counted[k]);
    // The multipliers take the same numbers as the underdog points. In a 32-team bracket round 1
    // gets 0 and round 2 gets the first value of the counted progression.
    s.SetInt(QStringLiteral("Round%1_Seedplier").arg(k + 1), counted[k]);
  }
}

}  // namespace setup
