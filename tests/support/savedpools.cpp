#include "tests/support/savedpools.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <unistd.h>

#include "pool/bounds.h"
#include "pool/poolfile.h"
#include "tests/support/storedresults.h"

namespace testsupport {
namespace {

// Tests whose saved pools disagree for a reason of their own, each with why: "Suite.*" names
// every test of a suite, and a file part (when not "") only the saved paths that hold it.
struct OptOut {
  const char* Test;
  const char* File;
  const char* Why;
};
// Old files laid out byte by byte, zero-filled where a test does not care: the conversion
// carries an old version's results as the file holds them (every game "won" by position 0;
// before version 9 the straight result as the result against the spread, as the conversion
// rules give), so what it writes shows the input, not a road that stores results.
constexpr const char* kZeroFilledOldFiles = "converts zero-filled old files";
constexpr OptOut kOptOuts[] = {
    {"PooltoolUpgrade.*", "", kZeroFilledOldFiles},
    {"UpgradedPool.*", "", kZeroFilledOldFiles},
    {"WizardTest.FinishConvertsAndTheResultsSayWhatWasKept", "", kZeroFilledOldFiles},
    {"WizardTest.AnInputCutShortIsSaidInTheResults", "", kZeroFilledOldFiles},
    {"BuiltPrograms.EscapeOnTheUpgradeResultsEndsTheWizard", "", kZeroFilledOldFiles},
    {"BuiltPrograms.TheTemplateBatchCountsOnlyTheTemplatesItConverted", "/templates/", kZeroFilledOldFiles},
    {"FailedWorkToolTest.EveryCommandWhoseWorkFailedExitsNonZeroAndSaysWhy", "/templates/", kZeroFilledOldFiles},
    {"Writers/FailedWrites.EachFailedStepLeavesTheOldFileSaysSoAndExitsNonZero/upgraded_pool", "", kZeroFilledOldFiles},
    {"Writers/FailedWrites.EachFailedStepLeavesTheOldFileSaysSoAndExitsNonZero/upgraded_template", "",
     kZeroFilledOldFiles},
};

bool OptedOut(const QString& test, const QString& path) {
  for (const OptOut& o : kOptOuts) {
    const QString pattern = QString::fromLatin1(o.Test);
    const bool named = pattern.endsWith(QLatin1String(".*")) ? test.startsWith(pattern.chopped(1)) : test == pattern;
    if (named && path.contains(QLatin1String(o.File))) return true;
  }
  return false;
}

struct Keeping {
  std::unique_ptr<QTemporaryDir> Folder;
  qint64 TestStart = 0;    // the journal's length when the test started
  bool OwnSaves = false;   // this test program's own saves are checked too
};

// The saves through the windows or the tool are the ones checked: every save of a program a
// test starts (the built programs, the tool), and the test program's own where it tests
// windows in process (the forms of a folder, ui/). Elsewhere a test's own saves are the
// pools its fixture made, records set by hand to test what moves them (the programs' tests
// make the pools their built programs open so).
bool TestsWindows(const QString& program) {
  return program.endsWith(QLatin1String("_forms_tests")) || program.startsWith(QLatin1String("ui_"));
}

Keeping& keeping() {
  static Keeping k;
  return k;
}

QString JournalPath() { return keeping().Folder->path() + QStringLiteral("/journal"); }

// The records of a kept file when it is a pool file of the current layout.
bool ReadPool(const QString& path, pool::SetupRecord& setup, pool::PairingsRecord& pairings) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() < pool::kReportPosition) return false;
  if (!pool::HasPoolFileKind(file)) return false;
  if (!pool::ReadRecordAt(file, pool::kSetupPosition, setup).ok()) return false;
  // An old version's records have other layouts (a pool a test made without a version has
  // this one).
  const QString version = setup.Version_Number().trimmed();
  if (!version.isEmpty() && version != pool::kDataFileVersion) return false;
  // Nor is a file of team counts no pool can have (one a test of the records made) a pool:
  // the program refuses to open it.
  if (!pool::CheckPoolSizes(setup).ok()) return false;
  return pool::ReadRecordAt(file, pool::kPairingsPosition, pairings).ok();
}

}  // namespace

void StartKeepingSavedFiles(const QString& program) {
  keeping().OwnSaves = TestsWindows(QFileInfo(program).fileName());
  keeping().Folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/saved-XXXXXX"));
  if (!keeping().Folder->isValid()) {
    keeping().Folder.reset();
    return;
  }
  setenv("BRACKORA_WRITTEN_FILES", QFile::encodeName(keeping().Folder->path()).constData(), 1);
}

void CheckOwnSaves(bool checked) { keeping().OwnSaves = checked; }

void StartTestSaves() {
  if (!keeping().Folder) return;
  keeping().TestStart = QFileInfo(JournalPath()).size();
}

QStringList EndTestSaves(const QString& suite, const QString& test) {
  if (!keeping().Folder) return {};
  QFile journal(JournalPath());
  if (!journal.open(QIODevice::ReadOnly) || !journal.seek(keeping().TestStart)) return {};
  QList<QByteArray> lines = journal.readAll().split('\n');
  keeping().TestStart = journal.pos();
  // Each saved path with its kept files, in the order they were saved.
  QStringList paths;
  QHash<QString, QStringList> saves;
  for (const QByteArray& line : lines) {
    const qsizetype tab = line.indexOf('\t');
    if (tab < 0) continue;
    const QString kept = QFile::decodeName(line.left(tab));
    const QString path = QFile::decodeName(line.mid(tab + 1));
    if (!keeping().OwnSaves && QFileInfo(kept).fileName().section(QLatin1Char('-'), 0, 0).toLongLong() == ::getpid()) {
      QFile::remove(kept);
      continue;
    }
    if (!saves.contains(path)) paths << path;
    saves[path] << kept;
  }
  QStringList faults;
  const QString name = suite + QLatin1Char('.') + test;
  for (const QString& path : paths) {
    const QStringList& kept = saves[path];
    const bool checked = !OptedOut(name, path);
    QStringList before;  // a fault a save repeats from the one before is told once
    for (qsizetype i = 0; i < kept.size(); ++i) {
      pool::SetupRecord setup;
      pool::PairingsRecord pairings;
      if (checked && ReadPool(kept[i], setup, pairings)) {
        const QStringList found = CheckStoredResults(setup, pairings);
        for (const QString& fault : found) {
          if (!before.contains(fault)) {
            faults << QStringLiteral("%1, save %2 of %3: %4").arg(path).arg(i + 1).arg(kept.size()).arg(fault);
          }
        }
        before = found;
      }
      QFile::remove(kept[i]);
    }
  }
  return faults;
}

}  // namespace testsupport
