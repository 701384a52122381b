// Reading the two files kept beside a pool file at about the largest size their readers take
// (4 MB): the stopped Player Picks mailing ("<pool>.mailing", poolops::ReadStoppedMailing, as
// opening the pool reads it) and the memory of processed web entries ("<pool>.entries",
// pool::ReadEntryMemory). Each file is written once by its own module's writer, then read RUNS
// times; prints each file's size, what the read found and the fastest read's seconds. Both are
// to stay well under a second: a read linear in the file's size.
//
//   sidefile_bench [RUNS] [BYTES]      (default 5 runs of files of 4,000,000 bytes)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <limits>

#include "bench/benchpool.h"
#include "core/feedback.h"
#include "pool/entrymemory.h"
#include "pool/state.h"
#include "poolops/mailresume.h"

namespace {

using bench::Out;

// The fastest of runs reads, in seconds; false when a read found less than was written.
bool Fastest(int runs, const std::function<bool()>& read, double* seconds) {
  *seconds = std::numeric_limits<double>::max();
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer timer;
    timer.start();
    if (!read()) return false;
    *seconds = qMin(*seconds, static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
  return true;
}

void Report(const char* what, const QString& path, qsizetype items, double seconds) {
  Out() << what << ": " << QFileInfo(path).size() << " bytes, " << items << " read, fastest read "
        << QString::number(seconds, 'f', 3) << " s\n";
  Out().flush();
}

// A stopped mailing of distinct players, its file about bytes long.
bool MailingRead(const QString& poolFile, qint64 bytes, int runs) {
  poolops::StoppedMailing mailing;
  mailing.MailedBefore = 1;
  for (qint64 size = 64 + 80; size < bytes; size += 16) {
    mailing.NotYetMailed << QStringLiteral("Player %1").arg(mailing.NotYetMailed.size(), 7, 10, QLatin1Char('0'));
  }
  pool::state().PoolFilePath = poolFile;
  if (!poolops::KeepStoppedMailing(mailing).ok()) return false;
  const QString path = poolops::StoppedMailingPath(poolFile);
  double seconds = 0;
  const bool ok = Fastest(runs, [&] {
    poolops::ReadStoppedMailing();
    return QFile::exists(path) && poolops::stoppedMailing().NotYetMailed.size() == mailing.NotYetMailed.size();
  }, &seconds);
  if (ok) Report(".mailing", path, mailing.NotYetMailed.size(), seconds);
  return ok;
}

// A memory of distinct entries by a thousand names, its file about bytes long.
bool EntriesRead(const QString& poolFile, qint64 bytes, int runs) {
  pool::EntryMemory memory;
  const auto fill = [&](int entries) {
    for (int n = memory.Count(); n < entries; ++n) {
      memory.Remember(pool::EntryMemory::Digest(QStringLiteral("entry %1").arg(n)),
                      pool::EntryMemory::PlayerKey(QStringLiteral("Player %1").arg(n % 1000)));
    }
  };
  // The writer's own line length sets the count: a first file gives it.
  fill(1000);
  const QString path = pool::EntryMemoryPath(poolFile);
  if (!pool::WriteEntryMemory(poolFile, memory).ok()) return false;
  fill(static_cast<int>(bytes * 1000 / QFileInfo(path).size()));
  if (!pool::WriteEntryMemory(poolFile, memory).ok()) return false;
  double seconds = 0;
  const bool ok = Fastest(runs, [&] { return pool::ReadEntryMemory(poolFile).Count() == memory.Count(); }, &seconds);
  if (ok) Report(".entries", path, memory.Count(), seconds);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  bench::SayingFeedback quiet(core::IDOK);
  core::InstallFeedbackUi(&quiet);
  const int runs = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 5;
  const qint64 bytes = argc > 2 ? qMax<qint64>(1000, QByteArray(argv[2]).toLongLong()) : 4000000;
  QTemporaryDir dir;
  if (!dir.isValid()) return 1;
  const QString poolFile = dir.filePath(QStringLiteral("office.bk"));
  if (!MailingRead(poolFile, bytes, runs)) {
    Out() << "sidefile_bench: the stopped mailing was not read back whole\n";
    return 1;
  }
  if (!EntriesRead(poolFile, bytes, runs)) {
    Out() << "sidefile_bench: the entry memory was not read back whole\n";
    return 1;
  }
  return 0;
}
