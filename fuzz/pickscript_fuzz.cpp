// The generated Perl pick script (file mode), run by perl as the web server runs it for a
// post. The input's first line is a team name and its second a label, both written into
// the script as pool values; the rest is the posted body. The script must compile and
// either refuse (exit status 1, nothing stored) or store the header block and one entry
// line, which the entry file reader takes as exactly one entry.
#include <QDir>
#include <QFile>
#include <QProcess>

#include "bracket/bracketsize.h"
#include "bracket/geometry.h"
#include "collect/webin.h"
#include "core/codec.h"
#include "core/settings.h"
#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "poolops/incoming.h"
#include "web/scripts/entryfile.h"
#include "web/scripts/pickscript.h"

namespace {

// Both ShapePool and Settings read these names at r - 1, so the pool and the script's QUADRANT
// constants agree on the four regions.
const char* const kRegions[4] = {"East", "West", "South", "Midwest"};

// A 4-team bracket pool whose header the script writes.
void ShapePool() {
  pool::State& p = pool::state();
  p = pool::State{};
  p.Setup.SetNumberOfTeams(4);
  p.Setup.SetInt(u"NumberOfTeamsPlaying", 4);
  p.Setup.SetInt(u"TemplateType", 1);
  p.Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
  for (int r = 1; r <= 4; ++r) p.Setup.SetText(QStringLiteral("Region%1").arg(r), QString::fromLatin1(kRegions[r - 1]));
  // All 63 games of the full bracket get their not-played code first; only then does
  // ApplyBracketSize cut the pool from 64 teams to 4.
  for (int game = 1; game <= 63; ++game) p.Pairings.SetWinner(game, bracket::NotPlayedCode(game));
  bracket::ApplyBracketSize(4, 64, -1, 4, 4, p);
  p.Setup.SetInt(u"NoDuplicateAction", 2);
  p.Setup.SetText(u"WebDeployDeadlineOnImport", QStringLiteral("N"));
  p.Setup.SetText(u"WebInComments", QStringLiteral("N"));
  p.Setup.SetText(u"WebDeployViewListOnImport", QStringLiteral("N"));
  pool::EmptyPlayerTables(p);
  core::AppSettings().SetValue(QStringLiteral("Import Stats Warning"), QStringLiteral("N"));
}

// Builds what WritePerlPickScript turns into Perl source. The input's team and label go in as they
// come, the label in many constants, so quotes or other Perl syntax in them must not break the
// script. The sizes and the bracket type are fixed to match ShapePool, since the stored header is
// later read against that pool.
webscripts::PickScriptSettings Settings(const QString& team, const QString& label, const QString& data) {
  webscripts::PickScriptSettings s;
  s.PoolSize = 4;
  s.DataFile = data;
  auto& v = s.Constants;
  v = {{"VALID", webscripts::kValidNumber}, {"VERSION", webscripts::kFormatVersion}, {"POOLSIZE", "4"}, {"POOLTYPE", "1"},
       {"HEADTOHEAD", "B"}, {"TEAMSIZE", "4"}, {"INCLUDETIES", "N"}, {"PLAYERIDLAB", label}, {"CONFIDENCE", "Y"},
       {"BRACKETSTYLE", "D"}, {"PRINTREGIONS", "Y"}, {"WEBSTYLE", "2"}, {"TOURNEYNAME", label}, {"REDIRECTTYPE", "H"},
       {"REDIRECTURL", label}, {"COMMENTS", "Y"}, {"COMMENTS1", label}, {"TEAM1", team}, {"TEAM61", team},
       {"VERSUS1", label}, {"TITLESTYLE", label}};
  for (int r = 1; r <= 4; ++r) {
    v.emplace_back(QStringLiteral("QUADRANT%1").arg(r), QString::fromLatin1(kRegions[r - 1]));
    // Only the first region's center takes the input's label: QUADRANT1CENTER is the label,
    // QUADRANT2CENTER is West.
    v.emplace_back(QStringLiteral("QUADRANT%1CENTER").arg(r), r == 1 ? label : QString::fromLatin1(kRegions[r - 1]));
  }
  for (int n = 1; n <= 5; ++n) {
    v.emplace_back(QStringLiteral("PLAYERINFO%1LAB").arg(n), label);
    v.emplace_back(QStringLiteral("PLAYERINFO%1INC").arg(n), QStringLiteral("N"));
    v.emplace_back(QStringLiteral("PLAYERINFO%1REQ").arg(n), QStringLiteral("N"));
  }
  return s;
}

// Cuts the first line off rest and returns it without its newline. From "A\nB\nx=1" it returns "A"
// and leaves "B\nx=1"; with no newline left it returns everything and leaves rest empty.
QByteArray Line(QByteArray& rest) {
  const qsizetype end = rest.indexOf('\n');
  const QByteArray line = end < 0 ? rest : rest.left(end);
  rest = end < 0 ? QByteArray() : rest.mid(end + 1);
  return line;
}

}  // namespace

const fuzzing::Reader kPost("the generated Perl pick script");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  QByteArray rest = fuzzing::Bytes(data, size);
  // The order of these two calls matters, as each shortens rest; what remains after them is the
  // posted body, which may be empty.
  const QString team = core::FromAnsi(Line(rest));
  const QString label = core::FromAnsi(Line(rest));
  const QString folder = fuzzing::Root() + QStringLiteral("/www");
  // An entry file left by the input before would make a refusal look like a stored post, or add
  // its entry to this one's.
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  const QString entries = folder + QStringLiteral("/playerpicks.bkw");
  const QString script = folder + QStringLiteral("/pickentry.pl");
  fuzzing::Expect(webscripts::WritePerlPickScript(script, Settings(team, label, entries)).ok(), "the script was not written");

  QProcess perl;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("REQUEST_METHOD"), QStringLiteral("POST"));
  env.insert(QStringLiteral("CONTENT_TYPE"), QStringLiteral("application/x-www-form-urlencoded"));
  // Must count the same bytes that are written to the script's standard input below, as a CGI
  // script learns the body's length from here.
  env.insert(QStringLiteral("CONTENT_LENGTH"), QString::number(rest.size()));
  perl.setProcessEnvironment(env);
  perl.setWorkingDirectory(folder);
  kPost.Reached();
  perl.start(QStringLiteral("perl"), {script});
  fuzzing::Expect(perl.waitForStarted(), "perl did not start");
  perl.write(rest);
  // Gives the script an end of file after the body, so a read for more cannot wait forever.
  perl.closeWriteChannel();
  fuzzing::Expect(perl.waitForFinished(30000), "the script did not finish");
  const int status = perl.exitCode();
  // Perl ends a script that does not compile with 255, and a death by signal is no NormalExit, so
  // both fail here.
  fuzzing::Expect(perl.exitStatus() == QProcess::NormalExit && (status == 0 || status == 1),
                  "the script did not compile or died");
  if (status == 1) {
    // A refusal or the pool's immediate redirect: a refusal stores nothing.
    const QByteArray out = perl.readAllStandardOutput();
    if (!out.startsWith("Location: ")) fuzzing::Expect(!QFile::exists(entries), "a refused post stored something");
    // A redirect that did store an entry goes on to the same reading as a post that ended with 0.
    if (!QFile::exists(entries)) return 0;
  }
  ShapePool();
  poolops::incoming() = poolops::Incoming{};
  // Set after the reset above, which would wipe it; the session is given no path of its own.
  poolops::incoming().ImportFilePath = entries;
  poolops::incoming().PickSourceMode = QStringLiteral("W");
  collect::WebInSession session;
  session.Load();
  fuzzing::Expect(session.Analyze(), "the stored header did not pass the reader");
  // Posted text that broke the entry line in two could show up here as a second entry.
  fuzzing::Expect(session.EntryCount == 1, "the stored post is not exactly one entry");
  return 0;
}
