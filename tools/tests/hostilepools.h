#pragma once
// Two pools whose players, teams, regions and texts hold markup, quotes, ampersands, a
// leading "=" and a letter outside ASCII, and every report of the series run over them
// through pooltool: the fixture of the checks that no page lets such text become markup,
// that every export gives it back and that no run changes the pool.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <vector>

#include "core/codec.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace tooltest {

// Which of the hostile texts a report shows (on its page or in its export).
// kNoText: a report that shows none of them (its export runs, but gives none back).
enum Shows : unsigned {
  kIds = 1, kInfos = 2, kTeams = 4, kFirstTeam = 8, kRegions = 16, kPoolName = 32,
  kRules = 64, kPrizes = 128, kNews = 256, kHistory = 512, kShortName = 1024, kNoText = 2048,
};

struct HostileText {
  const char* Member;  // a player's member, or for player 0 a member of the pool's records
  int Player;
  const char* Text;  // UTF-8
  unsigned Kind;
};

// Markup that would run, attributes that would break out of their quotes, text that is
// already an entity, a spreadsheet formula, and "é".
inline const HostileText kHostileTexts[] = {
    {"PlayerID", 1, "<script>alert(1)</script>", kIds},
    {"PlayerInfo1", 1, "x\" data-inj=\"1", kInfos},
    {"PlayerID", 2, "=cmd|' \xC3\xA9 & Co", kIds},
    {"PlayerInfo1", 2, "y' data-inj='2 \xC3\xA9", kInfos},
    {"PlayerID", 3, "\"Q\" &amp; <xq>", kIds},
    {"PlayerInfo1", 3, "=1+2 <xq> \xC3\xA9", kInfos},
    {"Region1", 0, "R&D <xr>", kRegions},
    {"Region2", 0, "N & S <xs", kRegions},
    {"PairingsShortName(1)", 0, "<&\"", kShortName},
    // The manager's own texts may hold his markup, so these carry none.
    {"Rules", 0, "Rule & \"q\" 'a' \xC3\xA9", kRules},
    {"Prizes", 0, "Prize & \"q\" 'a' \xC3\xA9", kPrizes},
    {"News", 0, "News & \"q\" 'a' \xC3\xA9", kNews},
};
// The texts of the tournament history's one final: year, champion, coach, runner-up, most
// outstanding player, his team, the score (Windows-1252, fixed widths).
inline const char* const kHostileHistory[] = {"2011", "A&M <xq>", "Coach \"Q\" & 'R'", "N & S <xs",
                                              "=Mop \xC3\xA9 <xq>", "R&D <xr>", "72", "65"};
// The first two teams of each pool; the pool's name.
inline const char* const kHostileTeams[] = {"A&M <xq>", "\"Q\" & 'R' <xs"};
inline const char* const kHostilePoolName = "Pool \"A\" & 'B' <xq> \xC3\xA9";

// The hostile texts of a kind.
inline QStringList HostileTextsOf(unsigned kinds) {
  QStringList texts;
  for (const HostileText& h : kHostileTexts) {
    if (h.Kind & kinds) texts << QString::fromUtf8(h.Text);
  }
  if (kinds & (kTeams | kFirstTeam)) texts << QString::fromUtf8(kHostileTeams[0]);
  if (kinds & kTeams) texts << QString::fromUtf8(kHostileTeams[1]);
  if (kinds & kPoolName) texts << QString::fromUtf8(kHostilePoolName);
  if (kinds & kHistory) {
    for (int field = 1; field <= 5; ++field) texts << QString::fromUtf8(kHostileHistory[field]);
  }
  return texts;
}

struct SeriesReport {
  const char* Code;
  const char* Kind;  // the standings kind; "" for the other reports
  bool Seasonal;     // run on the seasonal head-to-head pool
  unsigned Page;     // what its pages show
  unsigned Export;   // what its export gives back; 0 for a report that is never exported

  std::string Name() const { return std::string(Code) + Kind; }
};

inline void PrintTo(const SeriesReport& report, std::ostream* os) { *os << report.Name(); }

// Every report of the series.
inline const SeriesReport kSeriesReports[] = {
    {"ST", "C", false, kIds | kPoolName, kIds},
    {"ST", "P", false, kIds | kPoolName, kIds},
    {"ST", "A", false, kIds | kPoolName, kIds},
    {"ST", "S", true, kIds | kPoolName, kIds},
    {"F4", "", false, kIds | kPoolName, kIds},
    {"PS", "", false, kTeams | kRegions | kPoolName, kTeams},
    {"PP", "", false, kIds | kTeams | kRegions | kPoolName, kIds | kTeams},
    {"TR", "", false, kTeams | kRegions | kPoolName, kFirstTeam},  // the winners only
    {"PL", "", false, kIds | kInfos | kPoolName, kIds | kInfos},
    {"SU", "", false, kPoolName, kNoText},  // the champions picked
    {"TS", "", false, kTeams | kPoolName, kTeams},
    {"PX", "", false, kIds | kShortName | kPoolName, kIds | kShortName},
    {"BF", "", false, kIds | kPoolName, kIds},
    {"RU", "", false, kRules | kPoolName, kRules},
    {"PZ", "", false, kPrizes | kPoolName, kPrizes},
    {"NW", "", false, kNews | kPoolName, kNews},
    {"TH", "", false, kHistory | kPoolName, kHistory},
    {"RP", "", false, kPoolName, 0},
};

// "" when the run printed its pool fingerprints (--pool-hash) and they are equal.
inline QString PoolChange(const ToolRun& run) {
  for (const QString& line : run.lines) {
    if (!line.startsWith(QLatin1String("pool hash "))) continue;
    const QStringList hashes = line.mid(10).split(QLatin1Char(' '));
    if (hashes.size() == 2 && hashes[0] == hashes[1] && !hashes[0].isEmpty()) return {};
    return QStringLiteral("the pool changed: ") + line;
  }
  return QStringLiteral("no pool hash printed; ") + run.err;
}

// The bracket pool (64 teams, the regional finals decided) and the seasonal head-to-head
// pool, four players each; the hostile texts come with every run's arguments. The reports
// run from an installation of their own, whose history file holds a hostile final.
class HostilePools {
 public:
  // False after a failed assertion.
  bool Make() {
    Bracket = dir_.file("bracket.bk");
    Seasonal = dir_.file("season.bk");
    const PoolRecipe recipes[] = {Recipe("bracket.bk", {}, 64, 4), Recipe("season.bk", {"--template", "401"}, 32, 1)};
    QString recipe;
    for (const PoolRecipe& r : recipes) {
      recipe += QString::fromLatin1(r.Names);
      for (const QStringList& step : r.Steps) recipe += step.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return Install() && SharedPools(recipe, {"bracket.bk", "season.bk"}, dir_.path(), [&](const QString& folder) {
             for (const PoolRecipe& r : recipes) {
               if (!MakePool(folder, r)) return false;
             }
             return true;
           });
  }

  // The runs of the argument lists by the installation's pooltool.
  std::vector<ToolRun> Run(const QList<QStringList>& runs) const { return PooltoolAll(Tool, runs); }

  // The arguments of a run of the report into the folder, its fingerprints printed.
  QStringList ReportArgs(const SeriesReport& r, const QString& folder) const {
    QStringList args = {QStringLiteral("report"), r.Seasonal ? Seasonal : Bracket, QString::fromLatin1(r.Code),
                        QStringLiteral("-o"), folder, QStringLiteral("--pool-hash"), QStringLiteral("--select"),
                        QStringLiteral("all")};
    // The standings were calculated since the last result, as the manager's window does
    // after each: a standings report then has no baseline to record in the pool. The
    // bracket pool has played four rounds (60 games), the seasonal pool its first week (16).
    args << QStringLiteral("--set") << QStringLiteral("GamesPlayedAtLastCalc=%1").arg(r.Seasonal ? 16 : 60);
    // The bracket pages name the regions.
    args << QStringLiteral("--set") << QStringLiteral("PrintRegions=Y");
    // The pages' printable copies are drawn too: a hostile title too wide for the heading
    // would ask to shrink the pool's title font, which these runs decline in advance.
    args << QStringLiteral("--setting") << QStringLiteral("Bracket Does Not Fit=N");
    if (*r.Kind) args << QStringLiteral("--kind") << QString::fromLatin1(r.Kind);
    for (const HostileText& h : kHostileTexts) {
      const QString assignment = QString::fromLatin1(h.Member) + QLatin1Char('=') + QString::fromUtf8(h.Text);
      if (h.Player > 0) {
        args << QStringLiteral("--set-player") << QString::number(h.Player) << assignment;
      } else {
        args << QStringLiteral("--set") << assignment;
      }
    }
    return args;
  }

  QString Folder(const QString& name) const { return dir_.file(name); }

  QString Bracket;
  QString Seasonal;
  QString Tool;  // the installation's pooltool

 private:
  // pooltool beside the build's shared data folder, but for the history folder, whose
  // history file is the test's.
  bool Install() {
    const QString share = QStringLiteral("share/Quillmark/Brackora Pro/2013");
    const QDir root(dir_.file("install"));
    EXPECT_TRUE(root.mkpath(QStringLiteral("bin")) && root.mkpath(share + QStringLiteral("/history")));
    Tool = root.filePath(QStringLiteral("bin/pooltool"));
    EXPECT_TRUE(QFile::link(testsupport::PoolToolPath(), Tool));
    const QDir built(QFileInfo(testsupport::PoolToolPath()).absolutePath() + QStringLiteral("/../") + share);
    for (const QFileInfo& entry : built.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
      if (entry.fileName() == QLatin1String("history")) continue;
      EXPECT_TRUE(QFile::link(entry.absoluteFilePath(), root.filePath(share + QLatin1Char('/') + entry.fileName())));
    }
    static const int kWidths[] = {4, 20, 30, 20, 25, 20, 3, 3};
    QByteArray line;
    for (int field = 0; field < 8; ++field) {
      line += core::ToAnsi(QString::fromUtf8(kHostileHistory[field])).leftJustified(kWidths[field], ' ');
    }
    testsupport::WriteBytes(root.filePath(share + QStringLiteral("/history/meridianhistory.dat")), line + "\r\n");
    return !::testing::Test::HasFailure();
  }

  // A pool made by pooltool's steps in the folder, from its list of team names.
  struct PoolRecipe {
    QString List;  // the team names' file
    QByteArray Names;
    QList<QStringList> Steps;  // the paths relative to the folder
  };

  static PoolRecipe Recipe(const QString& file, QStringList options, int teams, int throughRound) {
    PoolRecipe recipe;
    for (const char* team : kHostileTeams) recipe.Names += QByteArray(team) + "\n";
    for (int n = 3; n <= teams; ++n) recipe.Names += "Team " + QByteArray::number(n) + "\n";
    // The list file is read as Windows-1252, as the program's own files are.
    recipe.List = file + QStringLiteral(".teams");
    recipe.Steps = {
        QStringList{"new", file, "--name", QString::fromUtf8(kHostilePoolName), "--team-names", recipe.List} + options,
        {"add-players", file, "4", "--seed", "1"},
        {"play", file, "--through-round", QString::number(throughRound), "--seed", "1"},
    };
    return recipe;
  }

  static bool MakePool(const QString& folder, const PoolRecipe& recipe) {
    testsupport::WriteBytes(QDir(folder).filePath(recipe.List), recipe.Names);
    for (const QStringList& step : recipe.Steps) {
      const ToolRun run = Pooltool(step, folder);
      EXPECT_EQ(run.exitCode, 0) << qPrintable(step.join(' ')) << ": " << qPrintable(run.err);
      if (run.exitCode != 0) return false;
    }
    return true;
  }

  testsupport::TempDir dir_;
};

}  // namespace tooltest
