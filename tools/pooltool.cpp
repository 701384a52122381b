// pooltool: the developers' command-line window into pool files and the engine. Each
// command is one entry of the table below.
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

#include "core/text.h"
#include "pool/poolfile.h"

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

const struct Command {
  const char* Name;
  const char* Arguments;
  int (*Run)(const QStringList& args);
} kCommands[] = {
    {"dump", "FILE [--record setup|pairings|report|player N]", &Dump},
};

int Usage() {
  Err() << "usage:\n";
  for (const Command& c : kCommands) Err() << "  pooltool " << c.Name << " " << c.Arguments << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  if (args.isEmpty()) return Usage();
  const QString name = args.takeFirst();
  for (const Command& c : kCommands) {
    if (name == QLatin1String(c.Name)) return c.Run(args);
  }
  return Usage();
}
