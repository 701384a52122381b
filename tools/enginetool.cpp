/*
 * Reads a pool file and prints it, its standings or its remaining scenarios as plain lines. The
 * dump reads the file into an image of its own and starts no engine, while the two scoring
 * commands start the engine, open the pool into the shared pool state, set the scoring state,
 * calculate and then print from those same states. Steps report trouble through text flags in the
 * core state, so a flag has to be read before a later step changes it. Commands return 0 for
 * success and 1 for a failed step, or what the usage text's function returns for bad arguments.
 */
#include "tools/enginetool.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/feedback.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "core/threads.h"
#include "pool/poolfile.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "scoring/bestfinish.h"
#include "scoring/rootfor.h"
#include "scoring/scenarios.h"
#include "scoring/scenariosettings.h"
#include "scoring/standings.h"
#include "scoring/standingssteps.h"
#include "scoring/state.h"
#include "tools/toolstreams.h"

namespace pooltool {
namespace {

// The switch has no default; a value outside the four kinds falls through to the empty name after
// it.
const char* KindName(pool::FieldKind kind) {
  switch (kind) {
    case pool::FieldKind::Text: return "Text";
    case pool::FieldKind::Integer: return "Integer";
    case pool::FieldKind::Long: return "Long";
    case pool::FieldKind::Double: return "Double";
  }
  return "";
}

// A stored text, blank padding removed, quoted, with control characters shown as \xNN.
QString Shown(const QString& text) {
  QString shown = QStringLiteral("\"");
  for (const QChar c : core::TrimRight(text)) {
    // Covers the control ranges 0x00 to 0x1F, 0x7F and 0x80 to 0x9F. The code is padded to two hex
    // digits, so a tab prints as \x09 and a dump line is never broken by a stored line feed.
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0)) {
      shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
      // The quote and the backslash are escaped too, so a stored backslash cannot be mistaken for
      // the start of a \xNN escape.
      shown += QLatin1Char('\\') + c;
    } else {
      shown += c;
    }
  }
  return shown + QLatin1Char('"');
}

// One line per member, one per element of an array: file byte, name, kind, value.
void DumpRecord(const pool::Record& record, qint64 firstFileByte, const QString& title) {
  const pool::RecordLayout& layout = record.Layout();
  // The range includes both ends, hence the minus one: a record of 100 bytes at 20001 is shown as
  // 20001..20100.
  Out() << "[" << title << "] bytes " << firstFileByte << ".." << firstFileByte + layout.Size() - 1 << "\n";
  for (const pool::Field& f : layout.Fields()) {
    for (int e = 0; e < f.Count; ++e) {
      // Elements lie one after another, Length bytes apart. With the record at 20001, a field at
      // offset 10 and a length of 4, element 2 starts at 20001 + 10 + 8 = 20019.
      const qint64 byte = firstFileByte + layout.OffsetOf(f) + static_cast<qint64>(e) * f.Length;
      QString name = QString::fromLatin1(f.Name);
      // The index shown is the array's own, which need not start at 0: with a base of 1, the first
      // element prints as (1).
      if (f.IsArray()) name += QStringLiteral("(%1)").arg(f.ArrayBase + e);
      QString kind = QString::fromLatin1(KindName(f.Kind));
      if (f.Kind == pool::FieldKind::Text) kind += QStringLiteral(" %1").arg(f.Length);
      const QString value = f.Kind == pool::FieldKind::Text ? Shown(record.TextOf(f, e)) : record.ValueOf(f, e);
      Out() << QStringLiteral("%1  %2  %3  ").arg(byte, 6).arg(name, -40).arg(kind, -9) << value << "\n";
    }
  }
}

// Takes a fraction and gives a percentage with one decimal: 0.625 becomes "62.5".
QString PickPercentText(float percent) { return QString::number(static_cast<double>(percent) * 100, 'f', 1); }

// Why no scenarios can be played, in a few words.
const char* UnavailableReason(scoring::ScenarioAvailability a) {
  switch (a) {
    case scoring::ScenarioAvailability::TooManyGamesLeft: return "more than 15 games left in the round, or none";
    case scoring::ScenarioAvailability::NotYetRound3: return "round 2 is not complete";
    case scoring::ScenarioAvailability::ChampionDecided: return "the champion is decided";
    case scoring::ScenarioAvailability::AboveMaxScenarios: return "more scenarios than allowed";
    default: return "";
  }
}

}  // namespace

// OpenPoolFile hands this to StartEngine to find the program folder, so it must be set before a
// command that opens a pool that way.
const char* g_argv0 = "";

// dump FILE [--record setup|pairings|report|player N]
int Dump(const QStringList& args) {
  if (args.isEmpty()) return Usage();
  const QString path = args[0];
  QString which;
  // Zero means that no single player was asked for. It passes the range check further down and
  // matches no player in the printing loop, which counts from 1.
  int player = 0;
  if (args.size() >= 3 && args[1] == QLatin1String("--record")) {
    which = args[2];
    if (which == QLatin1String("player")) {
      bool ok = false;
      player = args.value(3).toInt(&ok);
      // Player numbers start at 1, and zero or text that is not a number is a usage error, found
      // before the file is touched.
      if (!ok || player < 1) return Usage();
    }
  } else if (args.size() != 1) {
    return Usage();
  }
  const QStringList known = {QString(), QStringLiteral("setup"), QStringLiteral("pairings"), QStringLiteral("report"),
                             QStringLiteral("player")};
  if (!known.contains(which)) return Usage();

  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Err() << "pooltool: cannot open " << path << ": " << file.errorString() << "\n";
    return 1;
  }
  pool::PoolImage image;
  if (const core::Status s = pool::ReadPoolImage(file, image); !s.ok()) {
    Err() << "pooltool: " << path << ": " << core::ErrorTail(s) << "\n";
    return 1;
  }
  // The upper limit is known only once the file has been read, so this is a failed run and not a
  // usage error.
  if (player > image.Players.size()) {
    Err() << "pooltool: " << path << " holds " << image.Players.size() << " player(s)\n";
    return 1;
  }

  Out() << path << ": " << file.size() << " bytes, " << image.Players.size() << " player(s), Integrity_Stamp "
        << image.Setup.Integrity_Stamp() << ", Version_Number " << Shown(image.Setup.Version_Number()) << "\n";
  // An empty choice means the whole file; otherwise each test lets through only the record that
  // was named.
  if (which.isEmpty() || which == QLatin1String("setup")) DumpRecord(image.Setup, 1, QStringLiteral("SetupRecord"));
  if (which.isEmpty() || which == QLatin1String("pairings")) {
    DumpRecord(image.Pairings, 20001, QStringLiteral("PairingsRecord"));
  }
  if (which.isEmpty() || which == QLatin1String("report")) DumpRecord(image.Report, 30001, QStringLiteral("ReportRecord"));
  for (int i = 1; i <= image.Players.size(); ++i) {
    if (which.isEmpty() || i == player) {
      // The list counts from 0 and players from 1. PlayerPosition is an offset from 0, so one is
      // added to match the byte numbers of the other records.
      DumpRecord(image.Players[i - 1], pool::PlayerPosition(i) + 1, QStringLiteral("PlayerRecord %1").arg(i));
    }
  }
  return 0;
}

// The program's folders as an installed program has them beside this tool (the build lays
// out share/ next to tools/), and the settings' defaults.
void StartEngine(const char* argv0) {
  core::state().ProgramFolder = QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
  core::InitAppFolders();
  core::AppSettings().SetDefaults();
  pool::InstallPoolServices();
}

// Holds the outcome of the latest step that sets the flag, so ask right after the step in
// question.
bool StepFailed() { return core::state().StepFailed == QLatin1String("Y"); }

// Flushes first, because a full disk may show only when the buffered text really goes out. A code
// that is already nonzero is returned as it is, so the earlier failure keeps its own exit code.
int EndOutput(int code) {
  Out().flush();
  Err().flush();
  // Checks both layers: the text stream's own status, and the C stream underneath, which
  // PrintLines also writes to directly.
  const bool written = Out().status() == QTextStream::Ok && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (written || code != 0) return code;
  std::fputs("pooltool: the output could not be written\n", stderr);
  return 1;
}

// Makes path the open pool's file from here on, even when the save fails, since the old path is
// not put back.
bool SaveAs(const QString& path) {
  pool::state().PoolFilePath = path;
  poolops::SavePool(QStringLiteral("TEMP"));
  if (StepFailed()) Err() << "pooltool: " << path << " could not be saved\n";
  return !StepFailed();
}

// Starts the engine and opens the pool file; false, having said so, when it cannot be opened.
bool OpenPoolFile(const QString& path) {
  StartEngine(g_argv0);
  return OpenStartedPool(path);
}

// Needs StartEngine to have run. Kept apart from OpenPoolFile so that a caller with a running
// engine can open a pool without setting the folders and settings back to their defaults.
bool OpenStartedPool(const QString& path) {
  poolops::OpenPool(path);
  if (StepFailed()) Err() << "pooltool: " << path << " could not be opened\n";
  return !StepFailed();
}

// The standings columns of one row, separated by " | ".
QString Joined(const QStringList& fields) { return fields.join(QStringLiteral(" | ")); }

// Lines 1..count, each a few dozen string steps: they are made in parallel and printed in
// order, after whatever was printed before them.
void PrintLines(int count, const std::function<QString(int)>& line) {
  // Line n is kept at index n and slot 0 stays unused. A count below zero, as an empty standings
  // table gives, is raised to zero and prints nothing.
  std::vector<QByteArray> lines(static_cast<size_t>(std::max(count, 0)) + 1);
  constexpr int kLines = 16;  // a block of lines a step
  // Rounds up so that a last, partly filled block is run too: 33 lines make (33 + 15) / 16 = 3
  // blocks. The loop that prints relies on all blocks being done when this call returns.
  core::RunShared(core::StepThreads(), (count + kLines - 1) / kLines, [&](int block) {
    // Block 2 of those 33 lines would run from 33 to 48 and is cut off at 33.
    for (int n = 1 + block * kLines; n <= std::min(count, (block + 1) * kLines); ++n) {
      // A line belongs to exactly one block and the vector is not resized meanwhile, so the
      // threads never write to the same element and need no lock.
      QByteArray& bytes = lines[static_cast<size_t>(n)];
      bytes = line(n).toUtf8();
      bytes += '\n';
    }
  });
  // The lines below go straight to stdout, past the text stream's buffer. Without this flush the
  // heading could come out after them.
  Out().flush();
  for (int n = 1; n <= count; ++n) std::fwrite(lines[static_cast<size_t>(n)].constData(), 1, lines[static_cast<size_t>(n)].size(), stdout);
}

// standings FILE [--kind C|P|S|A] [--player N]: one line per standings row; with --player,
// that player's one-player run and the points of each game he scored.
int Standings(const QStringList& args) {
  QString path;
  QString kind = QStringLiteral("C");
  int player = 0;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    // An option given last, without its value, matches no branch that takes options and ends as a
    // usage error, as does a second file name.
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--kind") && hasValue) {
      kind = args[++i];
      if (!QStringList({QStringLiteral("C"), QStringLiteral("P"), QStringLiteral("S"), QStringLiteral("A")}).contains(kind)) {
        return Usage();
      }
    } else if (a == QLatin1String("--player") && hasValue) {
      bool ok = false;
      player = args[++i].toInt(&ok);
      if (!ok || player < 1) return Usage();
    } else if (path.isEmpty() && !a.startsWith(QLatin1Char('-'))) {
      path = a;
    } else {
      return Usage();
    }
  }
  if (path.isEmpty()) return Usage();
  if (!OpenPoolFile(path)) return 1;
  pool::State& p = pool::state();
  // Must come before the calculation and the printing, which use the number as an index into the
  // player tables.
  if (player > p.PlayerCount) {
    Err() << "pooltool: " << path << " holds " << p.PlayerCount << " player(s)\n";
    return 1;
  }
  scoring::State& s = scoring::state();
  s.StandingsKind = kind;
  // One player's run has scope "I" with his number, the whole pool "G" with player 0.
  s.CalcScope = player ? QStringLiteral("I") : QStringLiteral("G");
  s.CalcPlayer = player;
  // Cleared first, because a "Y" left by an earlier step would look like a calculation that was
  // given up.
  core::state().AbortRequested = QStringLiteral("N");
  scoring::CalculateStandings();
  if (core::state().AbortRequested == QLatin1String("Y")) {
    Err() << "pooltool: the standings of " << path << " were not calculated\n";
    return 1;
  }

  const auto number = [](qint64 n) { return QString::number(n); };
  // This branch prints from the player score table and the per-game summaries, not from the
  // standings table that the full listing uses.
  if (player) {
    const pool::PlayerScoreTable& t = p.PlayerScores;
    Out() << Joined({QStringLiteral("player"), QStringLiteral("id"), QStringLiteral("seed"), QStringLiteral("underdog"),
                     QStringLiteral("standard"), QStringLiteral("confidence"), QStringLiteral("total"),
                     QStringLiteral("possible"), QStringLiteral("pick %"), QStringLiteral("W-L")})
          << "\n";
    Out() << Joined({number(player), core::TrimRight(p.Players.PlayersID[player]), number(t.SeedPoints[player]),
                     number(t.UnderdogPoints[player]), number(t.StandardPoints[player]),
                     number(t.ConfidencePoints[player]), number(t.TotalPoints[player]),
                     number(t.PossiblePoints(player, scoring::POSSIBLE_TOTAL)),
                     PickPercentText(t.PickPercentage[player]), t.WonLost[player].trimmed()})
          << "\n";
    for (int game = 1; game <= 63; ++game) {
      const qint32 points[] = {s.SummaryStandardPoints[game], s.SummarySeedPoints[game],
                               s.SummaryUnderdogPoints[game], s.SummaryConfidencePoints[game]};
      // A game that brought no points of any of the four sorts gets no line.
      if (!points[0] && !points[1] && !points[2] && !points[3]) continue;
      Out() << Joined({QStringLiteral("game %1").arg(game), QStringLiteral("standard %1").arg(points[0]),
                       QStringLiteral("seed %1").arg(points[1]), QStringLiteral("underdog %1").arg(points[2]),
                       QStringLiteral("confidence %1").arg(points[3])})
            << "\n";
    }
    return 0;
  }

  Out() << Joined({QStringLiteral("place "), QStringLiteral("id"), QStringLiteral("seed"), QStringLiteral("underdog"),
                   QStringLiteral("standard"), QStringLiteral("confidence"), QStringLiteral("total"),
                   QStringLiteral("possible"), QStringLiteral("pick %"), QStringLiteral("W-L"),
                   QStringLiteral("champion"), QStringLiteral("finalists"), QStringLiteral("tie 1"),
                   QStringLiteral("tie 2"), QStringLiteral("tie 3")})
        << "\n";
  // Row 0 of the table is not a standings row, so the count is one less than the size and r is
  // used as the index directly.
  PrintLines(static_cast<int>(s.StandingsTable.size()) - 1, [&](int r) {
    const scoring::StandingsRow& row = s.StandingsTable[static_cast<size_t>(r)];
    const auto& tie = row.StandingsTieBreakValues;
    return Joined({row.StandingsPlace, core::TrimRight(row.StandingsPlayerID), number(row.StandingsPointsByKind[scoring::BY_SEED]),
                   number(row.StandingsPointsByKind[scoring::BY_UNDERDOG]),
                   number(row.StandingsPointsByKind[scoring::BY_STANDARD]),
                   number(row.StandingsPointsByKind[scoring::BY_CONFIDENCE]), number(row.StandingsTotalPoints),
                   number(row.StandingsPossiblePoints[scoring::POSSIBLE_TOTAL]),
                   PickPercentText(row.StandingsPickPercentage), row.StandingsWinLoss.trimmed(), row.StandingsChampion,
                   row.StandingsChampionshipTeams, QString::number(tie[1]), QString::number(tie[2]),
                   QString::number(tie[3])});
  });
  return 0;
}

// scenarios FILE [--max N]: the scenarios left, then each player's current, best and worst
// place and points and the teams to root for.
int Scenarios(const QStringList& args) {
  QString path;
  // Minus one means that --max was not given. It cannot clash with a typed value, since those
  // below 1 are refused.
  qint32 max = -1;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == QLatin1String("--max") && i + 1 < args.size()) {
      bool ok = false;
      max = args[++i].toInt(&ok);
      if (!ok || max < 1) return Usage();
    } else if (path.isEmpty() && !a.startsWith(QLatin1Char('-'))) {
      path = a;
    } else {
      return Usage();
    }
  }
  if (path.isEmpty()) return Usage();
  scoring::InstallStandingsSteps();
  if (!OpenPoolFile(path)) return 1;
  pool::State& p = pool::state();
  scoring::State& s = scoring::state();
  // The limit stored with the pool's report settings can be read only now that the pool is open; a
  // typed --max takes its place.
  if (max < 0) max = scoring::ScenarioReportSettings::Of(p.Report).MaxScenarios;
  core::state().AbortRequested = QStringLiteral("N");
  const scoring::ScenarioAvailability availability = scoring::PrepareScenarios(p, s, max);
  // Having no scenarios to play is an answer and not a failure, so the reason goes to the normal
  // output and the exit code is 0.
  if (availability != scoring::ScenarioAvailability::Available) {
    Out() << "scenarios: unavailable (" << UnavailableReason(availability);
    // Only here do the numbers help, as the user can try again with a higher --max.
    if (availability == scoring::ScenarioAvailability::AboveMaxScenarios) Out() << ": " << s.ScenarioCount << " > " << max;
    Out() << ")\n";
    return 0;
  }
  QElapsedTimer timer;
  // The time covers the calculation alone, without opening the pool, preparing the scenarios or
  // printing.
  timer.start();
  scoring::CalculateBestFinish(p, s);
  const double seconds = timer.nsecsElapsed() / 1e9;
  // Describes the run just made, so it is read after CalculateBestFinish.
  const scoring::ScenarioRunInfo& run = scoring::lastScenarioRun();
  Out() << "scenarios: " << s.ScenarioCount << "\n";
  Out() << "engine: " << (run.Fast ? QStringLiteral("fast, %1 thread(s)").arg(run.Threads)
                                   : QStringLiteral("reference") + (run.Declined.isEmpty() ? QString() : QStringLiteral(" (") + run.Declined + QLatin1Char(')')))
        << ", " << QString::number(seconds, 'f', 3) << " s\n";
  // Any stored value other than "B" counts as head to head, a blank one included.
  const bool headToHead = p.Setup.BracketOrHeadToHead().trimmed() != QLatin1String("B");
  Out() << Joined({QStringLiteral("player"), QStringLiteral("id"), QStringLiteral("current"), QStringLiteral("points"),
                   QStringLiteral("best"), QStringLiteral("points"), QStringLiteral("worst"), QStringLiteral("points"),
                   QStringLiteral("root for")})
        << "\n";
  // Fetched once here, and then only read by the threads that make the lines.
  const QString label = p.Setup.Text(u"TieBreakerLabel");
  PrintLines(p.PlayerCount, [&](int player) {
    const scoring::BestFinishRow& row = s.BestFinishTable[static_cast<size_t>(player)];
    QString rootFor = scoring::RootForText(row, headToHead, s.ScenarioCount, true, label);
    // The text to root for can span several lines; joining them keeps the output at one line per
    // player.
    rootFor.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    return Joined({QString::number(player), core::TrimRight(p.Players.PlayersID[player]), row.CurrentPlace.trimmed(),
                   QString::number(row.CurrentPoints), row.BestPlace.trimmed(), QString::number(row.BestPoints),
                   row.WorstPlace.trimmed(), QString::number(row.WorstPoints), rootFor.trimmed()});
  });
  return 0;
}

}  // namespace pooltool
