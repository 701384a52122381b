/*
 * Fills the per-game tables and header fields of the shared reports state, from which a pick sheet
 * is then printed. StartPickSheetRun has to come first, because the fillers turn result codes into
 * names through the tables it builds. The results filler works upwards through the rounds, since
 * the semifinals and the final copy the text of the games that feed them. Team text is held ready
 * to print, already escaped on a web page, so markup may be joined to it but it must not be
 * escaped again. Cell classes are derived from the colours and so come after them.
 */
#include "reports/picksheet/sheetrows.h"

#include <QDir>
#include <QFileInfo>
#include <array>
#include <optional>

#include "bracket/geometry.h"
#include "core/safefile.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/html/colors.h"
#include "reports/picksheet/teamnames.h"
#include "reports/run/folders.h"
#include "reports/state.h"

namespace reports {

namespace {

// 32 + 16 + 8 + 4 + 2 + 1 games. The tables are indexed by game number, so they need 64 entries
// and entry 0 belongs to no game.
constexpr int kSheetGames = 63;
const QString kUnderline20 = QString(20, QLatin1Char('_'));
const QString kUnderline10 = QString(10, QLatin1Char('_'));

bool Option(const char16_t* fields, int element) { return pool::state().Report.Int(fields, element) != 0; }

// Colours and cell classes are left alone, so what InitPickSheetColors set survives a filler.
void EmptyGameTables(State& r) {
  for (int g = 0; g <= kSheetGames; ++g) {
    r.PickSheetTeams[g].clear();
    r.PickSheetConfidence[g].clear();
    r.PickSheetCellPrefix[g].clear();
    r.PickSheetCellSuffix[g].clear();
    r.PickSheetGamePoints[g].clear();
  }
}

// Has to follow FillPresetWinnerNames, which can write empty names over blanks set earlier. Text
// of spaces alone counts as empty.
void BlankEmptyTeams(State& r) {
  for (int g = 1; g <= kSheetGames; ++g) {
    if (r.PickSheetTeams[g].trimmed().isEmpty()) r.PickSheetTeams[g] = SheetBlank();
  }
}

QString SetupLabel(const QString& member) { return pool::state().Setup.Text(member); }

// The name comes from the sheet tables and is already escaped, so the score alone goes through
// SheetName. "Team A " with "71" gives "Team A (71)".
QString WithScore(const QString& name, const QString& score) {
  return name.trimmed() + QStringLiteral(" (") + SheetName(score) + QLatin1Char(')');
}

}  // namespace

// Depends on PaperMode alone, unlike SheetWritesHtml, which also looks at the output mode.
QString SheetBlank() { return state().PaperMode ? QString() : QStringLiteral("&nbsp;"); }

// The text differs by run: a decimal number on paper, an HTML colour on a page. Colours are later
// compared as text, so both sides of a comparison must be made in the same mode.
QString SheetColor(int choice, qint32 custom) {
  const pool::State& pool = pool::state();
  if (state().PaperMode) return QString::number(PaperColorValue(pool, choice, custom));
  return HtmlColorValue(pool, choice, custom);
}

QString SheetColorOf(const QString& member) {
  const pool::ReportRecord& report = pool::state().Report;
  return SheetColor(report.Int(member), report.Int(QString(member + QStringLiteral("Custom"))));
}

bool UsesTotalPointsTieBreaker() {
  const pool::SetupRecord& setup = pool::state().Setup;
  return setup.Int(u"TieBreak1") == 1 || setup.Int(u"TieBreak2") == 1 || setup.Int(u"TieBreak3") == 1;
}

QString RegionCodeName(int game, int code) {
  const int region = bracket::GameRegion(game);
  if (code < 0 || code > 17 || region < 1) return {};
  // Every player's sheet names the same few teams: a name is made again only when its
  // team's name or the sheet's kind changed.
  struct Made {
    QString From;
    bool Html = false;
    QString Name;
  };
  // Outlives the run, so an entry from an earlier pool or paper run may still be here. That is why
  // the source name and the escaping mode are kept beside the result and compared before it is
  // reused.
  static std::array<std::array<std::optional<Made>, 18>, 5> made;
  const QString& from = state().TeamNameByCode[region][code];
  const bool html = SheetWritesHtml();
  std::optional<Made>& known = made[static_cast<size_t>(region)][static_cast<size_t>(code)];
  if (!known || known->Html != html || known->From != from) known = Made{from, html, SheetName(core::TrimRight(from))};
  return known->Name;
}

// Reads the names already placed for the two feeding games, so those must be filled first. They
// are returned as they stand, with no second escaping.
QString FinalRoundName(int game, int code, bool tieReadsTie) {
  const State& r = state();
  // Game 61 gives 57 (and 58), game 62 gives 59 (and 60), game 63 gives 61 (and 62).
  const int first = 2 * (game - 32) - 1;
  if (code == 0) return r.PickSheetTeams[first];
  if (code == 1) return r.PickSheetTeams[first + 1];
  if (tieReadsTie && bracket::IsTie(game, code)) return QStringLiteral("Tie");
  return {};
}

// Placeholder names and the database flag must be set before this call to reach the names built
// here. The four steps do not read each other's results.
void StartPickSheetRun() {
  BuildRegionTeamLists();
  BuildTeamDisplayNames();
  InitPickSheetColors();
  SetBracketRowSpans();
}

void InitPickSheetColors() {
  State& r = state();
  const QString colour = SheetColorOf(QStringLiteral("DataOddForeColor"));
  for (int g = 0; g <= kSheetGames; ++g) {
    r.PickSheetColors[g] = g == 0 ? QString() : colour;
    r.PickSheetCellPrefix[g].clear();
    r.PickSheetCellSuffix[g].clear();
    r.PickSheetGamePoints[g].clear();
  }
}

void ClearPickSheetHeader() {
  State& r = state();
  for (QString& line : r.SheetInstructions) line.clear();
  r.SheetIdLabel.clear();
  r.SheetIdValue.clear();
  r.SheetIdLinkOpen.clear();
  r.SheetIdLinkClose.clear();
  for (QString& label : r.SheetInfoLabels) label.clear();
  for (QString& value : r.SheetInfoValues) value.clear();
}

// The report's field switches decide what is shown: element 1 the ID, 2 to 6 the five info fields,
// 7 the instructions, 10 the comments. A switched-off field gets an empty label and value, which
// also removes what an earlier sheet left there.
void BuildBlankPickSheet() {
  State& r = state();
  const pool::State& pool = pool::state();
  EmptyGameTables(r);
  const bool id = Option(u"Report1Fields", 1);
  r.SheetIdLabel = id ? SetupLabel(QStringLiteral("PlayerIDLAB")) : QString();
  r.SheetIdValue = id ? kUnderline20 : QString();
  for (int k = 1; k <= 5; ++k) {
    const bool on = Option(u"Report1Fields", k + 1);
    r.SheetInfoLabels[k] = on ? SetupLabel(QStringLiteral("PlayerInfo%1LAB").arg(k)) : QString();
    r.SheetInfoValues[k] = on ? kUnderline20 : QString();
  }
  const bool instructions = Option(u"Report1Fields", 7);
  r.SheetInstructions[1] = instructions ? pool.Report.Text(u"Instructions1") : QString();
  r.SheetInstructions[2] = instructions ? pool.Report.Text(u"Instructions2") : QString();
  r.SheetShowComments = Option(u"Report1Fields", 10);

  const int size = pool.Setup.NumberOfTeams();
  for (int g = 1; g <= kSheetGames; ++g) r.PickSheetTeams[g] = SheetBlank();
  // Byes fill the first round the field plays and presets the rounds before it, so the two do not
  // overwrite each other. With 32 teams, byes go to games 33 to 48 and presets to games 1 to 32.
  if (size > 4) MarkByeWinners();
  FillPresetWinnerNames();
  if (pool.Report.Text(u"WebBracketStyle") == QLatin1String("D") && !r.PaperMode) {
    for (int g = 61; g <= 63; ++g) {
      r.PickSheetCellPrefix[g] = QStringLiteral("<center>");
      r.PickSheetCellSuffix[g] = QStringLiteral("</center>");
    }
    // With two teams the presets have already put both finalists in 61 and 62, and those names
    // must stay. Larger fields get lines to write on, with "vs." between them.
    if (size > 2) {
      r.PickSheetTeams[61] = kUnderline10 + QStringLiteral("<br>vs.<br>");
      r.PickSheetTeams[62] = kUnderline10;
    }
    r.PickSheetTeams[63] = kUnderline10 + QStringLiteral("<br>") + SheetName(core::TrimRight(pool.Setup.Text(u"Champion_Name")));
  }
  r.SheetTieBreakerText = QStringLiteral("_____");
  BlankEmptyTeams(r);
}

// Names go in first, scores second, preset winners third and links last; each later step works on
// the text left by the one before.
void BuildResultsPickSheet(bool withSummaryLinks) {
  State& r = state();
  const pool::State& pool = pool::state();
  EmptyGameTables(r);
  r.SheetIdLabel.clear();
  r.SheetIdValue.clear();
  for (int k = 1; k <= 5; ++k) {
    r.SheetInfoLabels[k].clear();
    r.SheetInfoValues[k] = SheetBlank();
  }
  const bool instructions = Option(u"Report7Fields", 1);
  r.SheetInstructions[1] = instructions ? pool.Report.Text(u"Instructions1") : QString();
  r.SheetInstructions[2] = instructions ? pool.Report.Text(u"Instructions2") : QString();
  r.SheetShowComments = Option(u"Report7Fields", 4);

  for (int g = 1; g <= 60; ++g) r.PickSheetTeams[g] = RegionCodeName(g, pool.Pairings.Winner(g));
  // Ascending order matters: 63 copies what this loop has just put in 61 and 62.
  for (int g = 61; g <= kSheetGames; ++g) r.PickSheetTeams[g] = FinalRoundName(g, pool.Pairings.Winner(g), true);
  // No championship points entered yet (0) is no result: the results say nothing rather than 0.
  const int championshipPoints = pool.Pairings.Int(u"Championship_Points");
  r.SheetTieBreakerText =
      UsesTotalPointsTieBreaker() ? (championshipPoints == 0 ? QString() : QString::number(championshipPoints))
                                  : QStringLiteral("0");
  // Scores wait until the names have moved up; added earlier, a score would be copied into the
  // next round with the name.
  if (r.ReportOutputMode != OUTPUT_EXPORT && Option(u"Report7Fields", 5)) {
    for (int g = 33; g <= kSheetGames; ++g) {
      // A game's two teams are the winners shown in its feeding games, so that is where its scores
      // go. Game 33 has k = 1 and marks entries 1 and 2; game 63 has k = 31 and marks 61 and 62.
      // Entry 63, the champion, gets no score.
      const int k = g - 32;
      const QString score1 = pool.Pairings.GameScoreTeam1(g).trimmed();
      const QString score2 = pool.Pairings.GameScoreTeam2(g).trimmed();
      if (!score1.isEmpty()) r.PickSheetTeams[2 * k - 1] = WithScore(r.PickSheetTeams[2 * k - 1], score1);
      if (!score2.isEmpty()) r.PickSheetTeams[2 * k] = WithScore(r.PickSheetTeams[2 * k], score2);
    }
  }
  // Rewrites the preset entries from the recorded results, which drops the scores just added
  // there; it then adds those of the first played round itself, so none appears twice.
  FillPresetWinnerNames();
  BlankEmptyTeams(r);
  if (!withSummaryLinks) return;
  const QDir folder(ReportFolder());
  const QString base = ReportFileName(pool.Setup.Text(u"TourneyResultsFile"));
  const QString extension = HtmlExtension(pool);
  for (int g = 1; g <= kSheetGames; ++g) {
    // With base "results" and extension ".htm", game 7 would look for "results7.htm".
    const QString page = base + QString::number(g) + extension;
    // This run may have written the page: it waits for the run's end under another name.
    if (!core::IsFileOrWaiting(folder.filePath(page))) continue;
    r.PickSheetTeams[g] = QStringLiteral("<a href=\"javascript:popUp('") + core::HtmlEscape(page) +
                          QStringLiteral("')\"><img src=\"summary.gif\" border=\"0\" alt=\"Game Summary\"></a>&nbsp;") +
                          r.PickSheetTeams[g].trimmed();
  }
}

// Needs the final colours of the sheet, because a pick's outcome is read back from its colour.
// Reports other than "PP" and "PX" get "row" for each game.
void SetPickCellClasses() {
  State& r = state();
  const bool marked = r.ReportCode == QLatin1String("PP") || r.ReportCode == QLatin1String("PX");
  const QString correct = r.PickColorCorrect.trimmed();
  const QString wrong = r.PickColorWrong.trimmed();
  const QString notPlayed = r.PickColorNotPlayed.trimmed();
  const QString tie = r.PickColorTie.trimmed();
  for (int g = 0; g <= kSheetGames; ++g) {
    QString& cls = r.PickSheetCellClass[g];
    if (g == 0) {
      cls.clear();
      continue;
    }
    if (!marked) {
      cls = QStringLiteral("row");
      continue;
    }
    const QString colour = r.PickSheetColors[g].trimmed();
    // The first match wins: if the correct and wrong colours are set alike, such a pick is classed
    // as correct. A colour matching none of the four leaves the class empty.
    if (colour == correct) {
      cls = QStringLiteral("correctpick");
    } else if (colour == wrong) {
      cls = QStringLiteral("wrongpick");
    } else if (colour == notPlayed) {
      cls = QStringLiteral("notplayed");
    } else if (colour == tie) {
      cls = QStringLiteral("tie");
    } else {
      cls.clear();
    }
    if (r.ReportCode == QLatin1String("PP")) {
      r.PickSheetCellPrefix[g].clear();
      r.PickSheetCellSuffix[g].clear();
    }
  }
}

}  // namespace reports
