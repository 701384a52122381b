// Runs every file of the given files and folders through the target once, in name order:
// the corpus as a regression test in the normal build, without the fuzzing engine. Every
// seed must reach one of the readers the target names, and every reader a seed: a target
// whose inputs stop short of its reader tests nothing, however long it runs. A seed kept
// for a refusal on the way (the pool open of a target over a pool's reports) says so by
// its name, "refused-...", and need not reach it.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cstdio>

#include "fuzz/fuzzing.h"

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  QStringList files;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (QFileInfo(arg).isDir()) {
      QDirIterator it(arg, QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) files << it.next();
    } else {
      files << arg;
    }
  }
  std::sort(files.begin(), files.end());
  if (files.isEmpty()) {
    std::fprintf(stderr, "replay: no input files\n");
    return 1;
  }
  const std::vector<const fuzzing::Reader*>& readers = fuzzing::Readers();
  QStringList names;
  for (const fuzzing::Reader* reader : readers) names << QString::fromLatin1(reader->Name());
  if (readers.empty()) {
    std::fprintf(stderr, "replay: the target names no reader\n");
    return 1;
  }
  int stopped = 0;
  for (const QString& path : files) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "replay: cannot read %s\n", qPrintable(path));
      return 1;
    }
    const QByteArray bytes = file.readAll();
    const QString name = QFileInfo(path).fileName();
    std::fprintf(stderr, "replay: %s\n", qPrintable(name));
    const long before = fuzzing::InputsPastReader();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    if (fuzzing::InputsPastReader() == before && !name.startsWith(QLatin1String("refused-"))) {
      std::fprintf(stderr, "replay: %s did not reach %s\n", qPrintable(name), qPrintable(names.join(QStringLiteral(" or "))));
      ++stopped;
    }
  }
  for (const fuzzing::Reader* reader : readers) {
    if (reader->Count() > 0) continue;
    std::fprintf(stderr, "replay: no seed reached %s\n", reader->Name());
    ++stopped;
  }
  if (stopped > 0) return 1;
  std::printf("replayed %lld inputs, each past its reader\n", static_cast<long long>(files.size()));
  return 0;
}
