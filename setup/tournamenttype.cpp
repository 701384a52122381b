/*
 * Turns the template definitions file into a tree of folders and templates, checks what was typed
 * for a tournament, and writes an accepted choice into the pool. The checks change nothing in the
 * pool: they return a refusal, a reset reason or a format switch, which travel on in
 * TournamentTypeChoice. TournamentResetReason and FormatSwitchFor compare the choice with the
 * stored setup, so they must be asked before ApplyTournamentType overwrites it. That function
 * removes reports of the old format, writes the new kind, resets pairings if needed, and applies
 * the survivor rules last.
 */
#include "setup/tournamenttype.h"

#include <QFileInfo>
#include <algorithm>

#include "bracket/bracketsize.h"
#include "bracket/byes.h"
#include "bracket/clearing.h"
#include "bracket/defaults.h"
#include "core/clock.h"
#include "core/feedback.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/state.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "setup/applytemplate.h"
#include "setup/flags.h"
#include "setup/pooltype.h"

namespace setup {
namespace {


void ShowInfo(const QString& text) { core::ShowMessage(text, core::MB_ICONINFORMATION, core::kMessageTitle); }

QString ErrorWithLine(int lineNumber, const core::Status& status) {
  return QStringLiteral("Line %1: ").arg(lineNumber) + status.Text;
}

// The fallback tree for a template file that cannot be used. Its single entry points at folder 0,
// the one pushed just above it, and a list of one makes TemplateEntryNumber answer 1 whatever id
// the pool holds.
TemplateTree CustomOnly() {
  TemplateTree tree;
  tree.Folders.push_back({QStringLiteral("Custom"), 1});
  TemplateListEntry e;
  e.Id = CUSTOM_TEMPLATE_TYPE;
  e.Name = QStringLiteral("Custom Tournament");
  e.TeamsPlaying = 64;
  e.BracketSize = 64;
  e.PoolFormat = QStringLiteral("B");
  e.Description = QStringLiteral("Used to run your own custom pool based on whatever size tournament you are running.");
  e.RoundByRound = kNo;
  e.Finalized = kYes;
  e.PlayoffRequired = kNo;
  e.Folder = 0;
  tree.Entries.push_back(e);
  return tree;
}

// Mixes raw texts from the split line with numbers already parsed into the record. The highest
// index read is 109, so fields needs at least 110 elements; the caller comes here only after
// TemplateRecordFromFields has succeeded on the same fields.
TemplateListEntry EntryFrom(const QStringList& fields, const TemplateRecord& record, int folder) {
  TemplateListEntry e;
  e.Id = record.TemplateID;
  e.Name = fields[1];
  e.TeamsPlaying = record.TeamsPlaying;
  e.BracketSize = record.BracketSize;
  e.Description = fields[4];
  e.RoundByRound = fields[90];
  e.PoolFormat = fields[99].left(1);
  e.SeasonTimes = record.SeasonTimes;
  e.SeasonLabel = fields[104];
  e.Finalized = fields[105];
  e.PlayoffSeasonTimes = record.PlayoffSeasonTimes;
  e.PlayoffRequired = fields[109].left(1);
  e.Folder = folder;
  return e;
}

// The number a typed box holds, as the program reads numbers: blanks and "," ignored.
bool TypedNumber(const QString& text, int* value) {
  // On a refusal value is left untouched, so callers must test the result before using it.
  if (!core::IsNumberText(text)) return false;
  QString digits = text;
  digits.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
  // The clamp comes before the cast so that a huge entry still fits an int; the callers' range
  // checks then refuse it. Halves go to the even neighbour: 4.5 becomes 4 and 5.5 becomes 6.
  const double number = std::clamp(digits.toDouble(), -1.0e6, 1.0e6);
  *value = static_cast<int>(core::RoundHalfEven(number));
  return true;
}

// Character n (from 1) of a flag string member.
void SeasonReportInPackage(pool::ReportRecord& report, bool inPackage) {
  SetFlag(report, QStringLiteral("PackageList"), 17, inPackage ? u'Y' : u'N');
  SetFlag(report, QStringLiteral("PlayerPackageList"), 11, u'Y');
}

// Writes the kind into the setup record only; pairings are left to ResetForNewKind. Several
// branches depend on the old SeasonTimes, so it is read before being overwritten.
void WriteKind(const TournamentTypeChoice& choice, pool::State& pool) {
  pool::SetupRecord& s = pool.Setup;
  s.SetInt(u"NumberOfTeamsPlaying", choice.TeamsPlaying);
  s.SetInt(u"TemplateType", choice.Entry.Id);
  if (!choice.HeadToHead) {
    s.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
    // Only a pool that had more than one period has season settings to undo, which is why this
    // test stands before SeasonTimes is set to 0.
    if (s.Int(u"SeasonTimes") > 1) {
      SeasonReportInPackage(pool.Report, false);
      if (s.Int(u"HomePageStandings") == 2) s.SetInt(u"HomePageStandings", 0);
    }
    s.SetInt(u"SeasonTimes", 0);
    s.SetText(u"SeasonLabel", QString());
  } else {
    s.SetText(u"BracketOrHeadToHead", QStringLiteral("H"));
    const int before = s.Int(u"SeasonTimes");
    // The flag changes only when the count crosses between one period and several: going from 1 to
    // 8 turns it on, 8 to 1 turns it off, and 8 to 10 leaves it as it was.
    if (before < 2 && choice.SeasonTimes > 1) SeasonReportInPackage(pool.Report, true);
    if (before > 1 && choice.SeasonTimes < 2) SeasonReportInPackage(pool.Report, false);
    s.SetInt(u"SeasonTimes", choice.SeasonTimes);
    s.SetText(u"SeasonLabel", choice.SeasonLabel.trimmed());
  }
  if (choice.Entry.Id == CUSTOM_TEMPLATE_TYPE) {
    s.SetText(u"ScheduleGetResults", kNo);
    s.SetText(u"ScheduleOnlyIfNewer", kNo);
    // A custom pool has no template bracket to follow, so its bracket is derived from the typed
    // size: 20 teams get a bracket of 32.
    s.SetNumberOfTeams(BracketSizeFor(choice.TeamsPlaying));
  } else {
    s.SetNumberOfTeams(choice.Entry.BracketSize);
  }
  // Reads back the bracket size just set, so it must follow the branch above. When the kind is
  // locked the earlier initial size stays, and a reset passes that one to ApplyBracketSize.
  if (choice.Unlocked) s.SetInt(u"InitialNumberOfTeams", s.NumberOfTeams());
  const int id = choice.Entry.Id;
  if (id >= 400 && id <= 449) {
    // Within this id range the counter follows from the id, so 405 gives 4. For other templates it
    // returns to 0 only while no games have been played, which keeps the count of a pool under
    // way.
    s.SetInt(u"SeasonCounter", id - 401);
  } else if (s.Int(u"GamesPlayedSoFar") == 0) {
    s.SetInt(u"SeasonCounter", 0);
  }
}

// Expects WriteKind to have run, because the new size, format and team count are read from the
// setup. The old bracket size is no longer there by then and has to be passed in. The view may be
// null, in which case only the pool is reset.
void ResetForNewKind(int previousSize, pool::State& pool) {
  pool::SetupRecord& s = pool.Setup;
  PoolTypeView* view = poolTypeView();
  bracket::ClearPairings(0, pool);
  LoadPoolTemplate(pool);
  ApplyTemplateSettings(pool);
  if (view) view->UpdateHistoryMenus();
  ApplyTemplateScoringDefaults(pool);
  bracket::ApplyBracketSize(s.NumberOfTeams(), previousSize, 0, s.Int(u"InitialNumberOfTeams"),
                            s.NumberOfTeamsPlaying(), pool);
  FillByeSlots(pool);
  bracket::AdvanceByeTeams(1, 0, pool);
  if (view) {
    view->SetupGrid(s.NumberOfTeams(), s.BracketOrHeadToHead(), s.NumberOfTeamsPlaying());
    view->ClearPicksView();
    view->ClickTopTreeNode();
  }
  // Set here directly because the comparison at the end of ApplyTournamentType covers only the
  // setup and report records, not the pairings.
  pool.PoolChanged = kYes;
}

// Turning survivor off clears just its own flag; scoring and tie-break settings forced while it
// was on are not restored. Turning it on leaves standard scoring as the only one of these four
// scoring flags set.
void ApplySurvivor(bool survivor, pool::SetupRecord& s) {
  if (!survivor) {
    s.SetText(u"SurvivorPool", kNo);
    return;
  }
  s.SetText(u"SurvivorPool", kYes);
  if (s.TieGameAction() == QLatin1String("P")) s.SetText(u"TieGameAction", QStringLiteral("W"));
  s.SetText(u"StandardScoring", kYes);
  s.SetText(u"SeedScoring", kNo);
  s.SetText(u"ConfidenceScoring", kNo);
  s.SetText(u"UnderdogScoring", kNo);
  s.SetInt(u"BreakTies", 1);
  s.SetInt(u"TieBreak1", 0);
  s.SetInt(u"TieBreak2", 0);
  s.SetInt(u"TieBreak3", 0);
  PoolTypeView* view = poolTypeView();
  if (view && view->ControlVisible(QStringLiteral("TieBreaker"))) {
    for (const char* name : {"TieBreaker", "LAB_TieBreak1", "LAB_TieBreak2", "LAB_TieBreak3"}) {
      view->SetControlVisible(QString::fromLatin1(name), false);
    }
  }
}

}  // namespace

TemplateTree ReadTemplateDefinitions() {
  const QString path = core::AppFilePath(core::FILE_TEMPLATES);
  if (!QFileInfo::exists(path)) {
    ShowInfo(QStringLiteral("The templates definition file (") + kTemplateFileName +
             QStringLiteral(") was not found so only the Custom template will be available.\r\n\r\nPlease re-install ") +
             core::kProgramTitle + QStringLiteral(" to make use of this feature."));
    return CustomOnly();
  }
  QStringList lines;
  const core::Status read = ReadTemplateFileLines(path, lines);
  if (!read.ok()) {
    ReportTemplateReadError(read);
    return CustomOnly();
  }
  TemplateFileVersion version;
  ParseTemplateVersion(lines.first(), version);
  if (version.YearText != kTemplateFileYear) {
    ReportTemplateVersionMismatch();
    return CustomOnly();
  }

  // Only the first error of each sort is kept, one for folder headers and one for templates, so a
  // badly damaged file shows at most two messages after the loop.
  TemplateTree tree;
  core::Status damage;
  core::Status headers;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i + 1);
    TemplateLine line;
    core::Status status = ParseTemplateLine(lines[i], line);
    if (line.Kind == TemplateLineKind::Folder) {
      TemplateFolder folder;
      if (status.ok()) {
        folder.Caption = line.FolderCaption;
        qint16 picture = 0;
        if (ParseTemplateInteger(line.FolderPicture, &picture)) folder.Picture = picture;
      } else {
        // Without its picture number the folder still holds the templates below it.
        folder.Caption = lines[i].mid(1).trimmed();
        if (headers.ok()) headers = core::Status::Error(status.Number, ErrorWithLine(lineNumber, status));
      }
      // Pushed even when the header was damaged, since templates take the last folder's index.
      // Skipping it would hang the following templates under the folder before.
      tree.Folders.push_back(folder);
      continue;
    }
    if (line.Kind != TemplateLineKind::Template) continue;
    TemplateRecord record;
    if (status.ok()) status = TemplateRecordFromFields(line.Fields, record);
    if (!status.ok()) {
      if (damage.ok()) damage = core::Status::Error(status.Number, ErrorWithLine(lineNumber, status));
      continue;
    }
    tree.Entries.push_back(EntryFrom(line.Fields, record, static_cast<int>(tree.Folders.size()) - 1));
  }
  if (!headers.ok()) {
    ShowInfo(QStringLiteral("An error occurred trying to setup the tourney headers.\n\n") + core::ErrorTail(headers));
  }
  if (!damage.ok()) ReportTemplateReadError(damage);
  return tree;
}

int TemplateEntryNumber(const TemplateTree& tree, qint16 id) {
  if (tree.Entries.size() == 1) return 1;
  int found = 0;
  for (size_t n = 1; n <= tree.Entries.size(); ++n) {
    if (tree.Entries[n - 1].Id == id) found = static_cast<int>(n);
  }
  return found;
}

int BracketSizeFor(int teamsPlaying) {
  // The first size that is large enough wins, so 8 stays 8 and 9 becomes 16. Anything above 32
  // gets 64, without a check for more than 64; CheckTourneySize refuses such sizes.
  for (int size : {2, 4, 8, 16, 32}) {
    if (teamsPlaying <= size) return size;
  }
  return 64;
}

TypeRefusal CheckTourneySize(const QString& text, bool headToHead, int* size) {
  const auto refuse = [](const char* why) {
    return TypeRefusal{QStringLiteral("The tourney size is invalid.  ") + QString::fromLatin1(why), TypeRefusal::Size};
  };
  int n = 0;
  if (!TypedNumber(text.trimmed(), &n)) return refuse("It must be numeric.");
  if (headToHead && n < 4) return refuse("It must be at least 4 teams/players.");
  if (!headToHead && n < 2) return refuse("It must be at least 2 teams/players.");
  if (n > 64) return refuse("It must be no more than 64 teams/players.");
  // Reached only by bracket pools, as head-to-head has already refused anything below 4. Three
  // teams would need a bracket of 4 with one bye, while 5 passes and gets a bracket of 8.
  if (n == 3) return refuse("Byes are not allowed on 4 team tournaments.");
  if (headToHead && n % 2 != 0) return refuse("It must be an even number of teams for head-to-head play.");
  *size = n;
  return {};
}

TypeRefusal CheckSeasonTimes(const QString& periodsText, const QString& label, bool survivor,
                             const pool::SetupRecord& setup, int* periods) {
  const QString lead = QStringLiteral("The number of times the head-to-head matchups occur must be ");
  const auto refuse = [&](const QString& why) { return TypeRefusal{lead + why, TypeRefusal::Periods}; };
  int n = 0;
  if (!TypedNumber(periodsText, &n)) return refuse(QStringLiteral("numeric."));
  if (n < 1 || n > 99) return refuse(QStringLiteral("between 1 and 99."));
  const int counter = setup.Int(u"SeasonCounter");
  if (n < counter - 1) {
    return refuse(QStringLiteral("more than the times it has already occurrred, which is %1.").arg(counter));
  }
  if (label.trimmed().isEmpty()) {
    return {QStringLiteral("The label that describes the number of times the head-to-head matchup occurs is required."),
            TypeRefusal::Label};
  }
  if (survivor && n < 2) return refuse(QStringLiteral("more than 1 for Survivor Pools."));
  // With elimination after 3 misses, a survivor pool of 2 periods is refused because nobody could
  // collect enough misses to go out.
  const int misses = setup.Int(u"SurvivorEliminationAfter");
  if (survivor && n < misses) {
    return refuse(QStringLiteral("at least the number of misses after which a player is eliminated from the "
                                 "Survivor Pool, which is %1.")
                      .arg(misses));
  }
  *periods = n;
  return {};
}

ResetReason TournamentResetReason(qint16 entryId, int typedSize, const pool::SetupRecord& setup) {
  const int current = setup.Int(u"TemplateType");
  if (entryId != current) return ResetReason::Template;
  // The size counts only for a custom pool, whose bracket is derived from it; other templates
  // bring their own BracketSize.
  if (current == CUSTOM_TEMPLATE_TYPE && typedSize != setup.NumberOfTeamsPlaying()) return ResetReason::Size;
  return ResetReason::None;
}

FormatSwitch FormatSwitchFor(const TemplateListEntry& entry, bool headToHead, const pool::SetupRecord& setup) {
  const bool bracketPool = setup.BracketOrHeadToHead() == QLatin1String("B");
  if (bracketPool && headToHead) return FormatSwitch::ToHeadToHead;
  if (!bracketPool && !headToHead) return FormatSwitch::ToBracket;
  // Reached only when the pool keeps its format. Just the change from No to Yes is reported; the
  // opposite change gives None. The entry's text is raw from the file, hence the trim.
  if (setup.RoundByRound() == kNo && entry.RoundByRound.trimmed() == kYes) return FormatSwitch::ToRoundByRound;
  return FormatSwitch::None;
}

void ApplyTournamentType(const TournamentTypeChoice& choice, pool::State& pool) {
  pool::SetupRecord& s = pool.Setup;
  // These images are compared with the final state at the end, so they must be taken before the
  // first change.
  const QByteArray setupBefore = s.Image();
  const QByteArray reportBefore = pool.Report.Image();

  bool reset = choice.ResetNeeded;
  switch (choice.Switch) {
    case FormatSwitch::ToHeadToHead:
      RemoveBracketOnlyColumns(choice.SeasonTimes, pool);
      RemoveScenarioReports(QStringLiteral("H"), pool);
      reset = true;
      break;
    case FormatSwitch::ToBracket:
      RemoveHeadToHeadColumns(pool);
      reset = true;
      break;
    case FormatSwitch::ToRoundByRound:
      RemoveScenarioReports(s.BracketOrHeadToHead(), pool);
      break;
    case FormatSwitch::None:
      break;
  }

  // Both values are overwritten by WriteKind, so they are saved first: the size for the reset, the
  // template id for the year rule below.
  const int previousSize = s.NumberOfTeams();
  const int previousTemplate = s.Int(u"TemplateType");
  WriteKind(choice, pool);
  if (reset) ResetForNewKind(previousSize, pool);
  // A pool not yet stored takes the paper bracket style a new pool of its new kind ships.
  if (reset && pool.PoolFilePath == pool::kUntitledName) bracket::ApplyNewPoolBracketStyle(pool);

  // A spring playoff belongs to the season that began the year before.
  const int id = s.Int(u"TemplateType");
  // Requiring a changed template keeps the year from dropping again each time the same choice is
  // confirmed. Choosing 510 in March turns 2024 into 2023 once; a year that is not a number is
  // left alone.
  if (id != previousTemplate && id >= 500 && id <= 550 && core::Now().date().month() <= 5) {
    bool numeric = false;
    const int year = s.Text(u"Year_Of_Tourney").trimmed().toInt(&numeric);
    if (numeric) s.SetText(u"Year_Of_Tourney", QString::number(year - 1));
  }

  UpdatePoolTypeMenus(pool);

  // Tested after the reset, so it judges the settings the pool ends up with, not those it had
  // before.
  if (s.UsePointSpreads() == kYes && s.BracketOrHeadToHead() == QLatin1String("B") &&
      (s.RoundByRound() == kNo || s.RoundsAtATime() > 1)) {
    ShowInfo(QStringLiteral("You have selected a tournament setup that does not allow for using point spreads so "
                            "this option will be turned off."));
    s.SetText(u"UsePointSpreads", kNo);
  }

  // Runs after the reset so that the scoring a survivor pool requires has the last word over the
  // template's scoring defaults.
  ApplySurvivor(choice.Survivor, s);
  s.SetText(u"PlayoffExtension", choice.PlayoffExtension ? kYes : kNo);

  // A change that needed no reset (survivor rules, season label, periods) must still be saved.
  if (s.Image() != setupBefore || pool.Report.Image() != reportBefore) pool.PoolChanged = kYes;
}

// One shared instance, created on the first call and returned by reference, so a hook assigned
// through it is seen by every caller. The hook starts out empty, and calling an empty
// std::function throws.
TournamentTypeServices& tournamentTypeServices() {
  static TournamentTypeServices services;
  return services;
}

}  // namespace setup
