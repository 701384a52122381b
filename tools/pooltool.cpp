// pooltool: the developers' command-line window into pool files and the engine. Each
// command is one entry of the table below.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

#include "bracket/geometry.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/ops/lifecycle.h"
#include "pool/poolfile.h"
#include "ui/main/bracketshot.h"
#include "pool/poolio.h"
#include "pool/state.h"

namespace {

QTextStream& Out() {
  static QTextStream out(stdout);
  return out;
}
QTextStream& Err() {
  static QTextStream err(stderr);
  return err;
}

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
    if (c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0)) {
      shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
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
  Out() << "[" << title << "] bytes " << firstFileByte << ".." << firstFileByte + layout.Size() - 1 << "\n";
  for (const pool::Field& f : layout.Fields()) {
    for (int e = 0; e < f.Count; ++e) {
      const qint64 byte = firstFileByte + layout.OffsetOf(f) + static_cast<qint64>(e) * f.Length;
      QString name = QString::fromLatin1(f.Name);
      if (f.IsArray()) name += QStringLiteral("(%1)").arg(f.ArrayBase + e);
      QString kind = QString::fromLatin1(KindName(f.Kind));
      if (f.Kind == pool::FieldKind::Text) kind += QStringLiteral(" %1").arg(f.Length);
      const QString value = f.Kind == pool::FieldKind::Text ? Shown(record.TextOf(f, e)) : record.ValueOf(f, e);
      Out() << QStringLiteral("%1  %2  %3  ").arg(byte, 6).arg(name, -40).arg(kind, -9) << value << "\n";
    }
  }
}

int Usage();

// dump FILE [--record setup|pairings|report|player N]
int Dump(const QStringList& args) {
  if (args.isEmpty()) return Usage();
  const QString path = args[0];
  QString which;
  int player = 0;
  if (args.size() >= 3 && args[1] == QLatin1String("--record")) {
    which = args[2];
    if (which == QLatin1String("player")) {
      bool ok = false;
      player = args.value(3).toInt(&ok);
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
  if (player > image.Players.size()) {
    Err() << "pooltool: " << path << " holds " << image.Players.size() << " player(s)\n";
    return 1;
  }

  Out() << path << ": " << file.size() << " bytes, " << image.Players.size() << " player(s), Integrity_Stamp "
        << image.Setup.Integrity_Stamp() << ", Version_Number " << Shown(image.Setup.Version_Number()) << "\n";
  if (which.isEmpty() || which == QLatin1String("setup")) DumpRecord(image.Setup, 1, QStringLiteral("SetupRecord"));
  if (which.isEmpty() || which == QLatin1String("pairings")) {
    DumpRecord(image.Pairings, 20001, QStringLiteral("PairingsRecord"));
  }
  if (which.isEmpty() || which == QLatin1String("report")) DumpRecord(image.Report, 30001, QStringLiteral("ReportRecord"));
  for (int i = 1; i <= image.Players.size(); ++i) {
    if (which.isEmpty() || i == player) {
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

bool StepFailed() { return core::state().StepFailed == QLatin1String("Y"); }

bool SaveAs(const QString& path) {
  pool::state().PoolFilePath = path;
  poolops::SavePool(QStringLiteral("TEMP"));
  if (StepFailed()) Err() << "pooltool: " << path << " could not be saved\n";
  return !StepFailed();
}

const char* g_argv0 = "";

// new FILE: a new pool as the pool manager makes it, saved to FILE.
int New(const QStringList& args) {
  if (args.size() != 1) return Usage();
  StartEngine(g_argv0);
  poolops::NewPool();
  if (!SaveAs(args[0])) return 1;
  Out() << args[0] << ": new pool, " << QFileInfo(args[0]).size() << " bytes\n";
  return 0;
}

// Random picks that make one consistent bracket: each game's pick is one of the teams the
// player moved on from the games feeding it.
void RandomPicks(int row, QRandomGenerator& random) {
  pool::PlayerTable& t = pool::state().Players;
  for (int game = 1; game <= 63; ++game) {
    int pick = 0;
    if (game <= 32) {
      const auto [first, last] = bracket::PositionsCovered(game);
      pick = random.bounded(2) == 0 ? first : last;
    } else if (game <= 60) {
      const auto [upper, lower] = bracket::FeedingGames(game);
      pick = t.PlayersPicks(row, random.bounded(2) == 0 ? upper : lower);
    } else {
      pick = random.bounded(2);
    }
    t.PlayersPicks(row, game) = static_cast<qint16>(pick);
  }
  t.PlayersTieBreaker[row] = static_cast<qint16>(100 + random.bounded(81));
}

// add-players FILE N [--seed S]: N players with random picks added to FILE; the same seed
// gives the same players.
int AddPlayers(const QStringList& args) {
  if (args.size() != 2 && !(args.size() == 4 && args[2] == QLatin1String("--seed"))) return Usage();
  bool countOk = false, seedOk = true;
  const int count = args[1].toInt(&countOk);
  const quint32 seed = args.size() == 4 ? args[3].toUInt(&seedOk) : 1;
  if (!countOk || count < 0 || !seedOk) return Usage();
  StartEngine(g_argv0);
  poolops::OpenPool(args[0]);
  if (StepFailed()) {
    Err() << "pooltool: " << args[0] << " could not be opened\n";
    return 1;
  }
  pool::State& p = pool::state();
  QRandomGenerator random(seed);
  for (int i = 0; i < count; ++i) {
    if (pool::CheckPlayerLimit(p) || !pool::AddPlayerRow(p)) break;
    const int row = p.CurrentPlayer;
    p.Players.PlayersID.Set(row, QStringLiteral("Player %1").arg(row, 4, 10, QLatin1Char('0')));
    p.Players.PlayersSurvivorOutAt[row] = 100;
    RandomPicks(row, random);
  }
  if (!SaveAs(args[0])) return 1;
  Out() << args[0] << ": " << p.PlayerCount << " player(s)\n";
  return 0;
}

// shot FILE --view results|default|picks [--player N] -o OUT.png
int Shot(const QStringList& args) {
  QString path;
  QString view;
  QString out;
  int player = 0;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--view") && hasValue) {
      view = args[++i];
    } else if (a == QLatin1String("--player") && hasValue) {
      bool ok = false;
      player = args[++i].toInt(&ok);
      if (!ok || player < 1) return Usage();
    } else if (a == QLatin1String("-o") && hasValue) {
      out = args[++i];
    } else if (path.isEmpty() && !a.startsWith(QLatin1Char('-'))) {
      path = a;
    } else {
      return Usage();
    }
  }
  if (path.isEmpty() || out.isEmpty() || view.isEmpty()) return Usage();
  if (view == QLatin1String("picks") && player == 0) return Usage();

  // The pane is drawn offscreen unless the caller chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "pooltool";
  static char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  if (const core::Status s = ui_main::RenderBracketShot(path, view, player, out); !s.ok()) {
    Err() << "pooltool: " << path << ": " << core::ErrorTail(s) << "\n";
    return 1;
  }
  Out() << out << "\n";
  return 0;
}

const struct Command {
  const char* Name;
  const char* Arguments;
  int (*Run)(const QStringList& args);
} kCommands[] = {
    {"dump", "FILE [--record setup|pairings|report|player N]", &Dump},
    {"shot", "FILE --view results|default|picks [--player N] -o OUT.png", &Shot},
    {"new", "FILE", &New},
    {"add-players", "FILE N [--seed S]", &AddPlayers},
};

int Usage() {
  Err() << "usage:\n";
  for (const Command& c : kCommands) Err() << "  pooltool " << c.Name << " " << c.Arguments << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  g_argv0 = argv[0];
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  if (args.isEmpty()) return Usage();
  const QString name = args.takeFirst();
  for (const Command& c : kCommands) {
    if (name == QLatin1String(c.Name)) return c.Run(args);
  }
  return Usage();
}
