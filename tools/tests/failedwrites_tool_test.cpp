// Every file the programs write, as a user's command writes it, made to fail at each of its
// write steps in turn (the file-steps library): the old file stays byte for byte as it was,
// the failure is said, the command exits non-zero, and nothing is left in the folder that a
// later run trips over (a later run of the same command is whole again).
//
// A row is a command, the file it writes and a folder that holds an old copy of that file.
// The steps are those of a whole run on that file (its creation beside the target, each
// write, the sync, the rename); a file written in many writes has its first, middle and last
// write failed, and every other step.
//
// The files a built program writes with no window (a scheduled run's schedule) are failed the
// same way in programs/bkpro2013/tests/built_failedwrites_test.cpp; the settings written at
// the close in built_settings_test.cpp; the pool and its side files saved or backed up from
// the window in stoppedsaves_test.cpp and built_saveas_test.cpp; the players' copies of Deploy
// via E-Mail and their attachment in built_deploymail_test.cpp; the scheduler's running
// check in scheduler/tests/process_test.cpp; the print control's own writers in
// platform/tests/ownwriter_test.cpp.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <functional>

#include "pool/poolfile.h"
#include "pool/state.h"
#include "tests/support/bytes.h"
#include "tests/support/entryfiles.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace failedwrites {

using testsupport::FileStepAction;
using tooltest::ToolRun;
using tooltest::VersionTwoFile;


QString TemplateDatabase() {
  return QFileInfo(testsupport::PoolToolPath())
      .dir()
      .absoluteFilePath(QStringLiteral("../share/Quillmark/Brackora Pro/2013/db/Brackora.db"));
}

// A web entry file of the named players' entries and, with rejected, Bea's, which is
// refused (a pick of a team not in the game).
void WriteEntryFile(const QString& folder, const QStringList& names, bool rejected) {
  pool::State shape;
  const pool::PoolImage image = tooltest::ReadPoolFile(folder + QStringLiteral("/pool.bk"));
  shape.Setup = image.Setup;
  shape.Pairings = image.Pairings;
  QStringList lines;
  for (const QString& name : names) lines << webscripts::EntryLine(testsupport::UpperTeamEntry(shape, name));
  webscripts::Entry bad = testsupport::UpperTeamEntry(shape, QStringLiteral("Bea"));
  bad.Games[0] = QStringLiteral("77");
  if (rejected) lines << webscripts::EntryLine(bad);
  testsupport::WriteEntryLines(folder + QStringLiteral("/entries.bkw"),
                               testsupport::EntryFileLines(testsupport::EntryHeaderOf(shape), lines));
}

void WriteEntries(const QString& folder) { WriteEntryFile(folder, {QStringLiteral("Ann")}, true); }

// A tournament history file of two years.
void WriteHistory(const QString& folder) {
  QByteArray bytes;
  for (const char* winner : {"Kentucky", "Duke"}) {
    bytes += QByteArray(winner == QByteArray("Duke") ? "2001" : "1998") + QByteArray(winner).leftJustified(20, ' ') +
             QByteArray("Coach ").append(winner).leftJustified(30, ' ') + QByteArray("Runners").leftJustified(20, ' ') +
             QByteArray("Star").leftJustified(25, ' ') + QByteArray(winner).leftJustified(20, ' ') + "80 72 \r\n";
  }
  testsupport::WriteBytes(folder + QStringLiteral("/ncaa.his"), bytes);
}

const QByteArray kOldBytes = "an earlier copy of this file, that a failed write must leave as it is\n";

const QStringList kImportAgain = {"webimport", "pool.bk", "entries.bkw", "--answers", "yes"};

struct Row {
  const char* name;
  QStringList args;    // run in the row's folder, which holds pool.bk (3 players)
  const char* target;  // the file the command writes, in that folder
  // Makes the rest of what the command reads; the target, when this leaves none, is an old
  // copy that stands for what an earlier run wrote.
  std::function<void(const QString& folder)> setup = {};
  bool fresh = false;  // the command writes only a new file: no old copy stands there
  // The later run's arguments, where they differ: an entry file that an import marked as
  // processed before its pool could not be saved is processed again only when the
  // organiser says so.
  QStringList again = {};
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

const Row kRows[] = {
    {"pool", {"add-players", "pool.bk", "1", "--seed", "7"}, "pool.bk"},
    {"tournament history",
     {"history", "ncaa.his", "--add", "2005|UNC|Roy|Illinois|May|UNC|75|70"},
     "ncaa.his",
     WriteHistory},
    {"web import: the pool", {"webimport", "pool.bk", "entries.bkw"}, "pool.bk", WriteEntries, false, kImportAgain},
    {"web import: its memory of entries",
     {"webimport", "pool.bk", "entries.bkw"},
     "pool.bk.entries",
     [](const QString& folder) {
       // The memory of an earlier import (Cal's entry alone).
       WriteEntryFile(folder, {QStringLiteral("Cal")}, false);
       ASSERT_EQ(tooltest::Pooltool({"webimport", "pool.bk", "entries.bkw"}, folder).exitCode, 0);
       ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/entries.bkw")));
       WriteEntries(folder);
     },
     false,
     kImportAgain},
    {"web import: the error file",
     {"webimport", "pool.bk", "entries.bkw"},
     "entries.bkw.errors",
     WriteEntries,
     false,
     kImportAgain},
    {"web import: the processed mark",
     {"webimport", "pool.bk", "entries.bkw"},
     "entries.bkw",
     WriteEntries,
     false,
     kImportAgain},
    {"report page", {"report", "pool.bk", "PL", "-o", "out", "--mode", "web"}, "out/playerlisting.html"},
    {"report PDF", {"report", "pool.bk", "PL", "-o", "out", "--mode", "pdf"}, "out/playerlisting.pdf"},
    {"export",
     {"report", "pool.bk", "RU", "-o", "out", "--mode", "export", "--export", "D", "--fields", "Rules"},
     "out/tournamentrules.txt"},
    {"report package",
     {"report", "pool.bk", "RP", "-o", "out", "--now", "3/21/2013 9:00:00 AM"},
     "out/reportpackage.html"},
    {"site", {"site", "pool.bk", "-o", "out", "--now", "3/21/2013 9:00:00 AM"}, "out/currentstandings.html"},
    {"printed PDF", {"print", "pool.bk", "PL", "--pdf", "printed.pdf"}, "printed.pdf"},
    {"printer file", {"print", "pool.bk", "PL", "--printer-file", "printer.pdf"}, "printer.pdf"},
    {"report document", {"print", "pool.bk", "PL", "--pdf", "printed.pdf", "--bkd", "report.bkd"}, "report.bkd"},
    {"database file",
     {"dbsave", "pool.bk", "--type", "1", "--dsn", "pool.db"},
     "pool.db",
     [](const QString& folder) { QFile::copy(TemplateDatabase(), folder + QStringLiteral("/pool.db")); }},
    {"entry page", {"entrypage", "pool.bk", "-o", "out"}, "out/tournamententry.html"},
    {"pick script", {"pickscript", "pool.bk", "--perl", "-o", "out/picks.cgi"}, "out/picks.cgi"},
    {"upgraded pool",
     {"upgrade", "old.bk", "-o", "new.bk"},
     "new.bk",
     [](const QString& folder) { testsupport::WriteBytes(folder + QStringLiteral("/old.bk"), VersionTwoFile()); }},
    {"upgraded template",
     {"upgrade-templates", "TEMPLATES;templates;2012;2013"},
     "templates/bk2013b.bkb",
     [](const QString& folder) {
       testsupport::WriteBytes(folder + QStringLiteral("/templates/bk2012b.bkb"), VersionTwoFile());
     }},
    {"mini pool", {"minipool", "pool.bk", "week2.bk"}, "week2.bk", {}, true},
    {"backup", {"backup", "pool.bk", "saved"}, "saved/pool.bk"},
    {"backup, new",
     {"backup", "pool.bk", "saved"},
     "saved/pool.bk",
     [](const QString& folder) { QDir().mkpath(folder + QStringLiteral("/saved")); },
     true},
};

class FailedWrites : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tooltest::SharedPoolsFrom(
        QStringLiteral("failed writes"),
        {{QStringLiteral("new"), QStringLiteral("pool.bk")},
         {QStringLiteral("add-players"), QStringLiteral("pool.bk"), QStringLiteral("3"), QStringLiteral("--seed"),
          QStringLiteral("3")},
         {QStringLiteral("play"), QStringLiteral("pool.bk"), QStringLiteral("--through-round"), QStringLiteral("1"),
          QStringLiteral("--seed"), QStringLiteral("3")}},
        {QStringLiteral("pool.bk")}, dir_.path()));
    // The pick script's places, as Deploy via Web keeps them.
    pool::PoolImage image = tooltest::ReadPoolFile(dir_.file(QStringLiteral("pool.bk")));
    image.Setup.SetText(u"WebPerlBin", QStringLiteral("#!/usr/bin/perl"));
    image.Setup.SetText(u"WebScriptPath", QStringLiteral("/cgi-bin/"));
    image.Setup.SetText(u"WebScriptFile", QStringLiteral("picks.cgi"));
    image.Setup.SetText(u"WebDataPath", QStringLiteral("../data/"));
    image.Setup.SetText(u"WebDataFile", QStringLiteral("playerpicks.bkw"));
    tooltest::WritePoolFile(dir_.file(QStringLiteral("pool.bk")), image);
    pool_ = testsupport::ReadBytes(dir_.file(QStringLiteral("pool.bk")));
  }

  // A folder of its own, as the row's setup leaves it, with an old target.
  QString Prepare(const QString& name) {
    const QString folder = dir_.file(name);
    EXPECT_TRUE(QDir().mkpath(folder));
    testsupport::WriteBytes(folder + QStringLiteral("/pool.bk"), pool_);
    const Row& row = GetParam();
    if (row.setup) row.setup(folder);
    const QString target = folder + QLatin1Char('/') + QLatin1String(row.target);
    if (!row.fresh && !QFileInfo::exists(target)) testsupport::WriteBytes(target, kOldBytes);
    return folder;
  }

  static ToolRun Run(const QString& folder, const QProcessEnvironment& env, bool later = false) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessEnvironment(env);
    const Row& row = GetParam();
    return tooltest::RunPooltoolIn(process, later && !row.again.isEmpty() ? row.again : row.args);
  }

  // Every file under the folder, by its path there.
  static QStringList Files(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
  }

  testsupport::TempDir dir_;
  QByteArray pool_;
  QProcessEnvironment env_ = QProcessEnvironment::systemEnvironment();
};

// Whether a step of the file-steps log is one of the target's: on a file beside it under the
// program's temporary naming, on the target itself (its creation only where no old copy
// stands: a database is opened to be read with a flag that may create it), or on the
// journal of a database.
bool OfTarget(const QString& step, const QString& target, bool fresh) {
  const QString kind = step.section(QLatin1Char(' '), 0, 0);
  const QString name = QFileInfo(step.section(QLatin1Char(' '), 1).section(QStringLiteral(" -> "), 0, 0)).fileName();
  const QString targetName = QFileInfo(target).fileName();
  static const QRegularExpression temporary(QStringLiteral("^\\.(.+)\\.~[0-9]+-[0-9]+\\.tmp$"));
  const QRegularExpressionMatch m = temporary.match(name);
  if (kind == QLatin1String("create") && name == targetName) return fresh;
  return (kind == QLatin1String("create") || kind == QLatin1String("write") || kind == QLatin1String("sync") ||
          kind == QLatin1String("rename")) &&
         (name == targetName || (m.hasMatch() && m.captured(1) == targetName) ||
          name == targetName + QStringLiteral("-journal"));
}

// The steps to fail, by their number in the log (1 the first): every step of the target, but
// of a file written in more writes than kEveryWriteUpTo only the first, middle and last one.
constexpr qsizetype kEveryWriteUpTo = 8;
QList<int> StepsToFail(const QStringList& steps, const QString& target, bool fresh) {
  QList<int> writes;
  QList<int> chosen;
  for (int i = 0; i < steps.size(); ++i) {
    if (!OfTarget(steps[i], target, fresh)) continue;
    if (steps[i].startsWith(QLatin1String("write "))) {
      writes << i + 1;
    } else {
      chosen << i + 1;
    }
  }
  if (writes.size() <= kEveryWriteUpTo) {
    chosen << writes;
  } else {
    chosen << writes.first() << writes[writes.size() / 2] << writes.last();
  }
  std::sort(chosen.begin(), chosen.end());
  chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
  return chosen;
}

// Whether the output says why: the system's text of the error the library made (a failed
// write: no space; any other step: an input/output error), or the database's own words for
// them.
bool Said(const QString& output) {
  for (const char* why : {"No space left on device", "Input/output error", "database or disk is full", "disk I/O error",
                          "unable to open database file"}) {
    if (output.contains(QLatin1String(why))) return true;
  }
  return false;
}

TEST_P(FailedWrites, EachFailedStepLeavesTheOldFileSaysSoAndExitsNonZero) {
  const Row& row = GetParam();
  static const QRegularExpression temporary(QStringLiteral("\\.~[0-9]+-[0-9]+\\.tmp$"));

  // A whole run: the steps of its file work, and the files it leaves.
  const QString whole = Prepare(QStringLiteral("whole"));
  const QString log = dir_.file(QStringLiteral("steps.log"));
  const ToolRun clean = Run(whole, testsupport::WithFileSteps(env_, whole, 0, FileStepAction::Fail, log));
  ASSERT_EQ(clean.exitCode, 0) << clean.out.toStdString() << clean.err.toStdString();
  const QString target = whole + QLatin1Char('/') + QLatin1String(row.target);
  ASSERT_NE(testsupport::ReadBytes(target),
            testsupport::ReadBytes(Prepare(QStringLiteral("old")) + QLatin1Char('/') + QLatin1String(row.target)))
      << "the whole run did not write " << row.target;
  const QStringList steps = testsupport::FileStepsLogged(log);
  const QList<int> stops = StepsToFail(steps, target, row.fresh);
  ASSERT_FALSE(stops.isEmpty()) << steps.join('\n').toStdString();
  const QStringList written = Files(whole);

  for (const int stop : stops) {
    SCOPED_TRACE(QStringLiteral("step %1: %2").arg(stop).arg(steps[stop - 1]).toStdString());
    const QString folder = Prepare(QStringLiteral("step %1").arg(stop));
    const QString file = folder + QLatin1Char('/') + QLatin1String(row.target);
    const bool stood = QFileInfo::exists(file);
    const QByteArray old = testsupport::ReadBytes(file);
    const QStringList before = Files(folder);
    const ToolRun failed = Run(folder, testsupport::WithFileSteps(env_, folder, stop, FileStepAction::Fail));
    EXPECT_NE(failed.exitCode, 0) << failed.out.toStdString() << failed.err.toStdString();
    // The system's word for the failed step, in the tool's error output or a box it printed.
    EXPECT_TRUE(Said(failed.out + failed.err))
        << "the failure was not said: " << failed.out.toStdString() << failed.err.toStdString();
    EXPECT_EQ(QFileInfo::exists(file), stood) << row.target;
    EXPECT_TRUE(testsupport::ReadBytes(file) == old) << row.target << " changed";
    for (const QString& name : Files(folder)) {
      EXPECT_TRUE(before.contains(name) || (written.contains(name) && !temporary.match(name).hasMatch()))
          << "the failed run left " << name.toStdString();
    }
    // Nothing left trips the next run.
    const ToolRun again = Run(folder, env_, true);
    EXPECT_EQ(again.exitCode, 0) << again.out.toStdString() << again.err.toStdString();
    EXPECT_TRUE(Files(folder).filter(temporary).isEmpty()) << Files(folder).join(' ').toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, FailedWrites, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           QString name = QString::fromLatin1(info.param.name);
                           name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
                           return name.toStdString();
                         });

}  // namespace failedwrites
