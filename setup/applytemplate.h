#pragma once
// Copying the loaded tournament template (templateRecord()) into a pool's records: the
// template's settings, its scoring defaults, and the whole default template of a new pool.
#include "setup/templates.h"

namespace pool {
struct State;
}

namespace setup {

// The pool's size, format and season as the template loader reads them, and back.
TemplatePoolKind PoolKindOf(const pool::State& pool);
void SetPoolKind(pool::State& pool, const TemplatePoolKind& kind);

// Loads the definition of the pool's TemplateType; a template that cannot be loaded makes
// the pool a custom pool (TemplateType 1000).
void LoadPoolTemplate(pool::State& pool);

// TemplateType 1, its definition, its size, teams playing and format, then its settings
// and scoring defaults: the first values of a brand-new pool.
void ApplyDefaultTemplate(pool::State& pool);
// The template's seeds, round names, format flags, season and theme into the pool; the
// scheduled results download is turned off where the template offers none.
void ApplyTemplateSettings(pool::State& pool);
// A scheduled run can only download the results a template offers: "Download Results First"
// and "Continue Only If New Game Results Exist" are turned off where it offers none.
void FitScheduledResultsToTemplate(pool::State& pool);
// Tie breakers, underdog rounds and the per-round points by the pool's NumberOfTeams.
void ApplyTemplateScoringDefaults(pool::State& pool);

// The per-round progressions counted from a bracket's first round: standard points, and the
// underdog points and seed multipliers.
inline constexpr int kStandardRoundPoints[6] = {1, 2, 4, 8, 16, 32};
inline constexpr int kCountedRoundPoints[6] = {1, 2, 3, 4, 5, 6};
// The members of round 1..6's standard and underdog points.
QString RoundPointsMember(int round);
QString UnderdogPointsMember(int round);

}  // namespace setup
