// pooltool dbsave: a pool saved with the Database Connector on into a copy of the template
// SQLite database that the build makes, and the rows the database then holds.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <memory>
#include <vector>

#include "pool/poolfile.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ToolRun;

// Runs pooltool dbsave against copies of the template database, which is located relative to the
// tool's own path. One test saves the same pool twice and reads the tool's report and the pool
// file; the other builds an installation per table line of the definition file, each lacking that
// line, and expects the save to be refused. The template itself is never the target of a save,
// since its bytes also serve as the reference for an untouched database.
QString TemplateDatabase() {
  return QFileInfo(testsupport::PoolToolPath()).dir().absoluteFilePath(
      QStringLiteral("../share/Quillmark/Brackora Pro/2013/db/Brackora.db"));
}

TEST(DbSaveTool, SavesThePoolIntoTheTemplateDatabase) {
  testsupport::TempDir dir;
  const QString poolPath = dir.file(QStringLiteral("pool.bk"));
  const QString database = dir.file(QStringLiteral("pool.db"));
  ASSERT_TRUE(QFile::copy(TemplateDatabase(), database)) << TemplateDatabase().toStdString();
  ASSERT_TRUE(tooltest::SharedPoolsFrom(
      QStringLiteral("database save"),
      {{QStringLiteral("new"), QStringLiteral("pool.bk")}, {QStringLiteral("add-players"), QStringLiteral("pool.bk"), QStringLiteral("5")}},
      {QStringLiteral("pool.bk")}, dir.path()));
  // Both rounds use the same pool and database, so the second one meets a database that the first
  // has already initialized.
  for (int save = 1; save <= 2; ++save) {
    SCOPED_TRACE(save);
    const ToolRun run = Pooltool({QStringLiteral("dbsave"), poolPath, QStringLiteral("--type"), QStringLiteral("1"),
                                  QStringLiteral("--dsn"), database});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    // Compares two booleans: the message must be there in round 1 and must be absent in round 2.
    EXPECT_EQ(run.lines.contains(QStringLiteral(
                  "box: Brackora Pro Message: This appears to be the first time that you have saved this pool to the "
                  "database.  The database will now be initialized for use with this pool.")),
              save == 1)
        << run.out.toStdString();
    // The same figures are expected after both saves: the 5 players stay 5 and the pool keeps its
    // id.
    for (const char* line : {"pool id 1", "optPool 1", "PAIRBRACKET 64", "rptColumns 75", "playerInfo 5",
                             "playerStandings 5", "playerSeasonDetails 0"}) {
      EXPECT_TRUE(run.lines.contains(QLatin1String(line))) << line << "\n" << run.out.toStdString();
    }
  }
  const pool::PoolImage image = tooltest::ReadPoolFile(poolPath);
  EXPECT_EQ(image.Setup.Int(u"DBPoolID"), 1);
  EXPECT_EQ(image.Setup.Text(u"DBUpdateFailed"), QStringLiteral("N"));
}

// A definition file without one table line, in a pooltool installation of its own: the
// build's shared data folder but for the database folder, whose definition is the test's.
struct Installation {
  QString Tool;
  QString Pool;
  QString Database;
};

// The checks in here are EXPECTs because gtest's ASSERTs need a function that returns void. A
// failed step therefore doesn't stop the set-up, and the caller has to look for failures before it
// uses the result.
Installation Install(const QString& root, const QString& pool, const QByteArray& definition) {
  const QString share = QStringLiteral("share/Quillmark/Brackora Pro/2013");
  const QDir dir(root);
  EXPECT_TRUE(dir.mkpath(QStringLiteral("bin")) && dir.mkpath(share + QStringLiteral("/db")));
  Installation i{dir.filePath(QStringLiteral("bin/pooltool")), dir.filePath(QStringLiteral("pool.bk")),
                 dir.filePath(QStringLiteral("pool.db"))};
  // The tool is a link, and the test relies on it using the share folder beside this link rather
  // than the one beside its target.
  EXPECT_TRUE(QFile::link(testsupport::PoolToolPath(), i.Tool));
  const QDir built(QFileInfo(testsupport::PoolToolPath()).absolutePath() + QStringLiteral("/../") + share);
  for (const QFileInfo& entry : built.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    // The db folder was made above as a real folder; linking it would make the definition written
    // below land in the build's own data.
    if (entry.fileName() == QLatin1String("db")) continue;
    EXPECT_TRUE(QFile::link(entry.absoluteFilePath(), dir.filePath(share + QLatin1Char('/') + entry.fileName())));
  }
  for (const QFileInfo& entry : QDir(built.filePath(QStringLiteral("db"))).entryInfoList(QDir::Files)) {
    if (entry.fileName() == QLatin1String("database.txt")) continue;
    EXPECT_TRUE(QFile::copy(entry.absoluteFilePath(), dir.filePath(share + QStringLiteral("/db/") + entry.fileName())));
  }
  testsupport::WriteBytes(dir.filePath(share + QStringLiteral("/db/database.txt")), definition);
  // Pool and database are copies of their own, so saves running side by side can't touch each
  // other's files.
  EXPECT_TRUE(QFile::copy(pool, i.Pool));
  EXPECT_TRUE(QFile::copy(TemplateDatabase(), i.Database));
  return i;
}

TEST(DbSaveTool, ADefinitionWithoutAnyOneTableIsRefusedAndTheDatabaseIsLeftAsItWas) {
  testsupport::TempDir dir;
  ASSERT_TRUE(tooltest::SharedPoolsFrom(
      QStringLiteral("database save"),
      {{QStringLiteral("new"), QStringLiteral("pool.bk")}, {QStringLiteral("add-players"), QStringLiteral("pool.bk"), QStringLiteral("5")}},
      {QStringLiteral("pool.bk")}, dir.path()));
  const QByteArray shipped = testsupport::ReadBytes(testsupport::SourceDir() + QStringLiteral("/data/db/database.txt"));
  const QByteArray empty = testsupport::ReadBytes(TemplateDatabase());
  QList<QByteArray> tableLines;
  for (const QByteArray& line : shipped.split('\n')) {
    // split drops the line break; it is put back so that the later replace removes the whole line
    // and leaves no blank one.
    if (line.startsWith("TABLE: ")) tableLines << line + '\n';
  }
  // Tied to the shipped definition: a table added there or taken away needs a new count here.
  ASSERT_EQ(tableLines.size(), 25);
  std::vector<Installation> installs;
  for (qsizetype t = 0; t < tableLines.size(); ++t) {
    // replace changes the array in place, so it works on a copy and the next round starts from the
    // full definition again.
    installs.push_back(Install(dir.file(QStringLiteral("install%1").arg(t)), dir.file(QStringLiteral("pool.bk")),
                               QByteArray(shipped).replace(tableLines[t], "")));
  }
  // Stops here if any Install call recorded a failure, before a tool is started in a half-built
  // folder.
  ASSERT_FALSE(::testing::Test::HasFailure());
  // A few saves at a time.
  constexpr qsizetype kAtOnce = 4;
  // With 25 tables the batches start at 0, 4, 8 and so on to 24; the last holds a single run,
  // which the min below keeps from reading past the end.
  for (qsizetype first = 0; first < tableLines.size(); first += kAtOnce) {
    // Held by pointer because a QProcess can be neither copied nor moved.
    std::vector<std::unique_ptr<QProcess>> runs;
    for (qsizetype t = first; t < std::min(first + kAtOnce, tableLines.size()); ++t) {
      const Installation& i = installs[static_cast<size_t>(t)];
      runs.push_back(std::make_unique<QProcess>());
      runs.back()->start(i.Tool, {QStringLiteral("dbsave"), i.Pool, QStringLiteral("--type"), QStringLiteral("1"),
                                  QStringLiteral("--dsn"), i.Database});
    }
    // Waiting begins once the whole batch has been started, which is what lets the runs overlap.
    // Run k belongs to installation first + k: in the batch from 8, run 2 is installation 10.
    for (qsizetype k = 0; k < static_cast<qsizetype>(runs.size()); ++k) {
      QProcess& run = *runs[static_cast<size_t>(k)];
      const Installation& i = installs[static_cast<size_t>(first + k)];
      SCOPED_TRACE(tableLines[first + k].trimmed().toStdString());
      ASSERT_TRUE(run.waitForFinished(30000));
      const QString out = QString::fromUtf8(run.readAllStandardOutput());
      EXPECT_EQ(run.exitCode(), 1) << out.toStdString();
      EXPECT_TRUE(out.contains(QStringLiteral("The database definition file lacks what the pool's data needs: "))) << out.toStdString();
      EXPECT_TRUE(QString::fromUtf8(run.readAllStandardError()).contains(QStringLiteral("the database was not updated")));
      EXPECT_EQ(testsupport::ReadBytes(i.Database), empty) << "the database was written";
      // The refusal still writes to the pool file: the flag reads Y here, against N after the
      // successful saves.
      EXPECT_EQ(tooltest::ReadPoolFile(i.Pool).Setup.Text(u"DBUpdateFailed"), QStringLiteral("Y"));
    }
  }
}

}  // namespace
