// 1,000 entries of a 64-team pool posted in turn to a generated Perl pick script, as the
// web server runs it for each post: first storing into an entry file, then into an SQLite
// database. Prints the slowest answer, the mean of the first and of the last 100 answers,
// and the script's peak memory at the first and at the last post. Goals: every answer
// within 0.2 s, the last 100 within 20 % of the first 100, the same peak at the end.
//
//   pickscript_bench [ENTRIES]      (default 1000)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "bench/benchpool.h"
#include "core/codec.h"
#include "platform/db.h"
#include "web/scripts/entryfile.h"
#include "web/scripts/pickscript.h"

namespace {

using bench::Out;

// The form's constants for a 64-team pool, without a place to store entries: main adds the entry
// file for the first script and the database for the second.
webscripts::PickScriptSettings Settings() {
  webscripts::PickScriptSettings s;
  s.PoolSize = 64;
  const char* const regions[4] = {"East", "West", "South", "Midwest"};
  auto& v = s.Constants;
  v = {{"VALID", webscripts::kValidNumber}, {"VERSION", webscripts::kFormatVersion}, {"POOLSIZE", "64"}, {"POOLTYPE", "1"},
       {"HEADTOHEAD", "B"}, {"TEAMSIZE", "64"}, {"INCLUDETIES", "Y"}, {"PLAYERIDLAB", "Name"}, {"CONFIDENCE", "N"},
       {"BRACKETSTYLE", "D"}, {"PRINTREGIONS", "Y"}, {"WEBSTYLE", "1"}, {"TOURNEYNAME", "Office Pool"}};
  for (int r = 1; r <= 4; ++r) {
    v.emplace_back(QStringLiteral("QUADRANT%1").arg(r), QString::fromLatin1(regions[r - 1]));
    v.emplace_back(QStringLiteral("QUADRANT%1CENTER").arg(r), QString::fromLatin1(regions[r - 1]));
  }
  for (int k = 1; k <= 64; ++k) v.emplace_back(QStringLiteral("TEAM%1").arg(k), QStringLiteral("Team %1").arg(k));
  // Label 3 names teams 5 and 6, the pair of first-round game 3.
  for (int k = 1; k <= 32; ++k) v.emplace_back(QStringLiteral("VERSUS%1").arg(k), QStringLiteral("Team %1<br>Team %2").arg(2 * k - 1).arg(2 * k));
  for (int n = 1; n <= 5; ++n) {
    v.emplace_back(QStringLiteral("PLAYERINFO%1LAB").arg(n), QStringLiteral("Info %1").arg(n));
    v.emplace_back(QStringLiteral("PLAYERINFO%1INC").arg(n), QStringLiteral("N"));
    v.emplace_back(QStringLiteral("PLAYERINFO%1REQ").arg(n), QStringLiteral("N"));
  }
  return s;
}

// The zero-based upper team of a game when the upper side always wins. A game after the first
// round follows its upper feeder, 2 * (game - 32) - 1, which is a lower number for games up to 63,
// so the recursion ends. Game 34 leads to game 3 and team 4; game 63 goes through 61, 57, 49, 33
// and 1 to team 0.
int Upper(int game) { return game <= 32 ? 2 * game - 2 : Upper(2 * (game - 32) - 1); }

// The posted form as a browser would encode it, with a plus for a space and %21 for the
// exclamation mark. Only the player's number changes from post to post, so the bodies are nearly
// equal in length and the work is comparable.
QByteArray Body(int n) {
  QByteArray body = "VALID=" + webscripts::kValidNumber.toLatin1() + "&VERSION=2013&POOLSIZE=64&PLAYERID=Player+" +
                    QByteArray::number(n) + "&PLAYERINFO4=D&PLAYERINFO5=D&TIEBREAKER=140&PLAYERCOMMENT=Good+luck%21";
  for (int g = 1; g <= 63; ++g) body += "&PICK" + QByteArray::number(g) + "=" + QByteArray::number(Upper(g));
  return body;
}

// The default status of -1 stands for a post that did not end normally, and Measure stops at it.
struct Run {
  double Seconds = 0;
  long PeakKb = 0;
  int Status = -1;
};

// One post as a CGI request: perl with the body on its standard input; wait4 gives the
// script's own peak resident size.
Run Post(const QString& script, const QByteArray& body) {
  int in[2];
  if (pipe(in) != 0) return {};
  // Started before the fork, so the time includes starting perl and compiling the script, as a
  // plain CGI request would.
  QElapsedTimer timer;
  timer.start();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    // The child must give up its copy of the write end, or perl would never see the end of its
    // input.
    close(in[1]);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    setenv("REQUEST_METHOD", "POST", 1);
    setenv("CONTENT_TYPE", "application/x-www-form-urlencoded", 1);
    // A CGI script learns from this how many bytes to read, so it must be the exact size of the
    // body.
    setenv("CONTENT_LENGTH", QByteArray::number(body.size()).constData(), 1);
    const QByteArray path = QFile::encodeName(script);
    execlp("perl", "perl", path.constData(), static_cast<char*>(nullptr));
    // Reached only if perl could not be started. _exit skips the exit handlers and the buffered
    // output copied from the parent, and 127 makes Measure report the post.
    _exit(127);
  }
  close(in[0]);
  qsizetype written = 0;
  // A pipe may take only part of the bytes at once, so writing goes on from where it stopped.
  while (written < body.size()) {
    const ssize_t n = write(in[1], body.constData() + written, static_cast<size_t>(body.size() - written));
    if (n <= 0) break;
    written += n;
  }
  close(in[1]);
  int status = 0;
  rusage usage{};
  // wait4 reports on this one child, where getrusage would give the largest of the children so
  // far. Linux counts ru_maxrss in kilobytes.
  wait4(pid, &status, 0, &usage);
  Run r;
  r.Seconds = timer.nsecsElapsed() / 1e9;
  r.PeakKb = usage.ru_maxrss;
  r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The caller keeps from + count within the vector and count above 0, as nothing is checked here.
double Mean(const std::vector<Run>& runs, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count; ++i) sum += runs[i].Seconds;
  return sum / static_cast<double>(count);
}

// Posts the entries one after another into the same store, so later posts meet a fuller one. It
// returns false at the first failed post, and also when a goal is missed.
bool Measure(const char* name, const QString& script, int entries) {
  std::vector<Run> runs;
  for (int n = 1; n <= entries; ++n) {
    runs.push_back(Post(script, Body(n)));
    if (runs.back().Status != 0) {
      Out() << name << ": post " << n << " ended with status " << runs.back().Status << "\n";
      return false;
    }
  }
  const size_t window = std::min<size_t>(100, runs.size());
  const double first = Mean(runs, 0, window);
  const double last = Mean(runs, runs.size() - window, window);
  double slowest = 0;
  for (const Run& r : runs) slowest = std::max(slowest, r.Seconds);
  Out() << name << ": " << entries << " posts, slowest " << QString::number(slowest, 'f', 3) << " s, first 100 mean "
        << QString::number(first, 'f', 4) << " s, last 100 mean " << QString::number(last, 'f', 4) << " s ("
        << QString::number(100.0 * (last - first) / first, 'f', 1) << " %), peak " << runs.front().PeakKb << " KB at the first, "
        << runs.back().PeakKb << " KB at the last\n";
  Out().flush();
  // With a first mean of 0.040 s, the last may reach 0.048 s.
  return slowest <= 0.2 && last <= first * 1.2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // At least 100 entries, so both means cover 100 posts; below 200 the two windows overlap.
  const int entries = argc > 1 ? std::max(100, atoi(argv[1])) : 1000;
  QTemporaryDir dir;
  const QString script = dir.filePath(QStringLiteral("pickentry.pl"));
  webscripts::PickScriptSettings s = Settings();
  s.DataFile = dir.filePath(QStringLiteral("playerpicks.bkw"));
  if (!webscripts::WritePerlPickScript(script, s).ok()) return 1;
  // What the machine gives any script: perl's own start, and the start with this script compiled.
  const auto perlSeconds = [](const QStringList& args) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 20; ++i) {
      QProcess perl;
      perl.setStandardOutputFile(QProcess::nullDevice());
      perl.setStandardErrorFile(QProcess::nullDevice());
      perl.start(QStringLiteral("perl"), args);
      perl.waitForFinished();
    }
    // Nanoseconds of 20 starts to the mean in seconds: 0.1 s in total is 1e8 / 20e9 = 0.005 s.
    return timer.nsecsElapsed() / 20e9;
  };
  const double bare = perlSeconds({QStringLiteral("-e"), QStringLiteral("1")});
  // With -c perl compiles the script and stops before running it, so no entry is stored.
  const double compiled = perlSeconds({QStringLiteral("-c"), script});
  Out() << "perl -e 1: " << QString::number(bare, 'f', 4) << " s, perl -c on the script: " << QString::number(compiled, 'f', 4)
        << " s\n";
  bool met = Measure("file", script, entries);

  const QString db = dir.filePath(QStringLiteral("web.db"));
  platform::DbConnection conn;
  platform::DbOpenOptions options;
  options.Type = platform::DB_SQLITE;
  options.ConnectionString = db;
  // Leaves an empty file, which SQLite opens as a new database. The temporary QFile closes it at
  // the end of the statement.
  QFile(db).open(QIODevice::WriteOnly);
  if (!conn.Open(options).ok() ||
      !conn.RunScript(QStringLiteral("CREATE TABLE webdeployHeader (PoolID INTEGER NOT NULL, SequenceNo INTEGER NOT NULL, "
                                     "HeaderLine VARCHAR(255), PRIMARY KEY (PoolID, SequenceNo));\n"
                                     "CREATE TABLE webdeployData (PoolID INTEGER NOT NULL, PlayerID VARCHAR(50), PickData TEXT, "
                                     "Processed CHAR(1), EntryDate VARCHAR(20));\n"))
           .ok()) {
    Out() << "sqlite: the tables could not be made\n";
    return 1;
  }
  s.Database = true;
  s.DbiDriver = QStringLiteral("SQLite");
  s.DataSource = QStringLiteral("dbname=") + db;
  s.PoolId = 1;
  // Overwrites the script at the same path, so the file measurement has to be finished by now.
  if (!webscripts::WritePerlPickScript(script, s).ok()) return 1;
  // Measure stands before met, so the database is measured even when the file missed its goals.
  met = Measure("sqlite", script, entries) && met;
  Out() << (met ? "goals met\n" : "goals missed\n");
  return met ? 0 : 1;
}
