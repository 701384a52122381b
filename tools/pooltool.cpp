// pooltool: the developers' command-line window into pool files and the engine. Each
// command is one entry of the table below.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <array>
#include <memory>
#include <optional>
#include <cstdio>
#include <ctime>

#include "bracket/byes.h"
#include "bracket/geometry.h"
#include "collect/db/definition.h"
#include "collect/db/mapping.h"
#include "collect/deploy.h"
#include "collect/forms/Install.h"
#include "collect/webin.h"
#include "core/feedback.h"
#include "core/codec.h"
#include "core/linefile.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "online/formbody.h"
#include "online/forms/frmInet.h"
#include "online/ftp.h"
#include "online/replies.h"
#include "online/request.h"
#include "poolops/gamesummary.h"
#include "poolops/lifecycle.h"
#include "poolops/incoming.h"
#include "poolops/pickverify.h"
#include "poolops/pairingsload.h"
#include "poolops/pairingsources.h"
#include "programs/bkpro2013/wiring.h"
#include "pool/playertable.h"
#include "pool/poolfile.h"
#include "platform/fonts.h"
#include "ui/main/bracketshot.h"
#include "ui/main/fontcheck.h"
#include "ui/main/frmMain.h"
#include "ui/main/previewpane.h"
#include "mainglue/mainglue.h"
#include "print/paperpage.h"
#include "reports/run/reportcommands.h"
#include "reports/services.h"
#include "scoring/services.h"
#include "setup/pooltype.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "scoring/bestfinish.h"
#include "scoring/pickstats.h"
#include "scoring/scenariosettings.h"
#include "scoring/standings.h"
#include "scoring/standingssteps.h"
#include "setup/forms/Wizard.h"
#include "setup/forms/optionsscript.h"
#include "setup/minipool.h"
#include "setup/templates.h"
#include "setup/tournamenttype.h"
#include "tools/batchtool.h"
#include "tools/dialogtool.h"
#include "tools/enginetool.h"
#include "tools/historytool.h"
#include "tools/printtool.h"
#include "tools/entrypagetool.h"
#include "tools/sitetool.h"
#include "tools/reporttool.h"
#include "tools/toolstreams.h"
#include "reports/html/colors.h"
#include "upgrade/convertfile.h"
#include "upgrade/reportrecord.h"
#include "upgrade/templates.h"
#include "upgrade/wizard.h"

namespace {

using pooltool::Err;
using pooltool::g_argv0;
using pooltool::Joined;
using pooltool::OpenPoolFile;
using pooltool::OpenStartedPool;
using pooltool::Out;
using pooltool::SaveAs;
using pooltool::StartEngine;
using pooltool::StepFailed;
using pooltool::Usage;



// The tournament of template id, as the Tournament Setup window's OK chooses it: the
// window shows a fixed template with its own format, size and season, and a custom one in
// the pool's format; teams playing (0: the template's own) sizes a custom tournament.
bool ChooseTournament(int id, int teams) {
  pool::State& p = pool::state();
  const setup::TemplateTree tree = setup::ReadTemplateDefinitions();
  const int n = setup::TemplateEntryNumber(tree, static_cast<qint16>(id));
  if (n == 0 || tree.Entries[n - 1].Id != id) {
    Err() << "pooltool: there is no tournament template " << id << "\n";
    return false;
  }
  const setup::TemplateListEntry& entry = tree.Entries[n - 1];
  const bool custom = entry.Id == setup::CUSTOM_TEMPLATE_TYPE;
  const bool headToHead = custom ? p.Setup.BracketOrHeadToHead() != QLatin1String("B")
                                 : entry.PoolFormat != QLatin1String("B");
  int size = 0;
  setup::TypeRefusal refusal =
      setup::CheckTourneySize(QString::number(teams > 0 ? teams : entry.TeamsPlaying), headToHead, &size);
  int periods = 0;
  if (!refusal.refused() && headToHead) {
    refusal = setup::CheckSeasonTimes(entry.SeasonTimes > 0 ? QString::number(entry.SeasonTimes) : QString(),
                                      entry.SeasonLabel, false, p.Setup, &periods);
  }
  if (refusal.refused()) {
    Err() << "pooltool: " << refusal.Message << "\n";
    return false;
  }
  setup::TournamentTypeChoice choice;
  choice.Entry = entry;
  choice.TeamsPlaying = size;
  choice.HeadToHead = headToHead;
  choice.SeasonTimes = periods;
  choice.SeasonLabel = entry.SeasonLabel;
  choice.Switch = setup::FormatSwitchFor(entry, headToHead, p.Setup);
  choice.ResetNeeded = setup::TournamentResetReason(entry.Id, size, p.Setup) != setup::ResetReason::None;
  setup::ApplyTournamentType(choice, p);
  return true;
}

// Names the bracket's slots that hold no bye, in slot order, from the lines of a list file.
bool NameTeams(const QString& listPath) {
  QFile list(listPath);
  if (!list.open(QIODevice::ReadOnly)) {
    Err() << "pooltool: cannot open " << listPath << ": " << list.errorString() << "\n";
    return false;
  }
  QStringList names;
  for (const QByteArray& line : list.readAll().split('\n')) {
    const QString name = core::FromAnsi(line).trimmed();
    if (!name.isEmpty()) names << name;
  }
  pool::State& p = pool::state();
  const int size = p.Setup.NumberOfTeams();
  qsizetype next = 0;
  for (int slot = 1; slot <= 64; ++slot) {
    if (!bracket::SlotInBracket(slot, size) || bracket::IsByeName(p.Pairings.SlotName(slot))) continue;
    if (next == names.size()) {
      Err() << "pooltool: " << listPath << " holds fewer names than the bracket has teams\n";
      return false;
    }
    p.Pairings.SetSlotName(slot, names[next++]);
  }
  return true;
}

// new FILE [--template ID] [--teams N] [--name TEXT] [--contact TEXT] [--team-names LIST]:
// a new pool as the pool manager makes it, saved to FILE; the options choose its tournament,
// name its pool and contact, and name its teams from a list file (one name a line).
int New(const QStringList& args) {
  if (args.isEmpty() || args.size() % 2 != 1) return Usage();
  int id = 0;
  int teams = 0;
  QString name, contact, teamNames;
  for (int i = 1; i < args.size(); i += 2) {
    bool ok = true;
    const QString& option = args[i];
    if (option == QLatin1String("--template")) {
      id = args[i + 1].toInt(&ok);
    } else if (option == QLatin1String("--teams")) {
      teams = args[i + 1].toInt(&ok);
    } else if (option == QLatin1String("--name")) {
      name = args[i + 1];
    } else if (option == QLatin1String("--contact")) {
      contact = args[i + 1];
    } else if (option == QLatin1String("--team-names")) {
      teamNames = args[i + 1];
    } else {
      ok = false;
    }
    if (!ok) return Usage();
  }
  if (teams != 0 && id == 0) return Usage();
  StartEngine(g_argv0);
  // The theme's page colour, as the pool manager sets it when a tournament is applied.
  core::services().ThemeColorValue = &reports::ThemeColorValue;
  poolops::NewPool();
  pool::State& p = pool::state();
  if (id != 0 && !ChooseTournament(id, teams)) return 1;
  if (!name.isEmpty()) p.Setup.SetText(u"Tourney_Name", name);
  if (!contact.isEmpty()) p.Setup.SetText(u"Contact_Name", contact);
  if (!teamNames.isEmpty() && !NameTeams(teamNames)) return 1;
  if (!SaveAs(args[0])) return 1;
  Out() << args[0] << ": new pool, " << QFileInfo(args[0]).size() << " bytes\n";
  return 0;
}

// Random picks that make one consistent bracket: each game's pick is one of the teams the
// player moved on from the games feeding it; games a smaller bracket does not play, and
// bye games, take their preset result. A head-to-head pool is picked in its one round of
// games only; its other games keep the pool's default picks, as a player entered in the
// program starts with.
void RandomPicks(int row, QRandomGenerator& random) {
  pool::State& p = pool::state();
  pool::PlayerTable& t = p.Players;
  const int size = p.Setup.NumberOfTeams();
  const bool headToHead = p.Setup.BracketOrHeadToHead().trimmed() != QLatin1String("B");
  const auto [weekFirst, weekLast] = bracket::HeadToHeadSummaryGames(size, p.Setup.NumberOfTeamsPlaying());
  QSet<int> byeGames;
  for (const bracket::FirstRoundGame& g : bracket::ByeRoundGames(size)) {
    if (bracket::IsByeSlot(g.UpperSlot, p)) byeGames.insert(g.Game);
  }
  for (int game = 1; game <= 63; ++game) {
    int pick = 0;
    if (headToHead && (game < weekFirst || game > weekLast)) {
      pick = p.Setup.DefaultPick(game);
    } else if (game < bracket::FirstGameOfSize(size) || byeGames.contains(game)) {
      pick = p.Pairings.Winner(game);
    } else if (game <= 32) {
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
// gives the same players. More than the pool has room for adds none.
int AddPlayers(const QStringList& args) {
  if (args.size() != 2 && !(args.size() == 4 && args[2] == QLatin1String("--seed"))) return Usage();
  bool countOk = false, seedOk = true;
  const int count = args[1].toInt(&countOk);
  const quint32 seed = args.size() == 4 ? args[3].toUInt(&seedOk) : 1;
  if (!countOk || count < 0 || !seedOk) return Usage();
  if (!OpenPoolFile(args[0])) return 1;
  pool::State& p = pool::state();
  // All of them or none: a pool filled up to its limit is not what was asked for.
  if (count > pool::PlayerLimit - p.PlayerCount) {
    Err() << "pooltool: " << args[0] << " holds " << p.PlayerCount << " player(s) and a pool holds at most "
          << pool::PlayerLimit << ": " << count << " more were not added\n";
    return 1;
  }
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

// Windows are drawn offscreen unless the caller chose a platform.
std::unique_ptr<QApplication> OffscreenApplication() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "pooltool";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QApplication>(argc, argv);
}

// shot FILE --view results|default|picks [--player N] [--size WxH] -o OUT.png
int Shot(const QStringList& args) {
  QString path;
  QString view;
  QString out;
  int player = 0;
  QSize size;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--view") && hasValue) {
      view = args[++i];
    } else if (a == QLatin1String("--player") && hasValue) {
      bool ok = false;
      player = args[++i].toInt(&ok);
      if (!ok || player < 1) return Usage();
    } else if (a == QLatin1String("--size") && hasValue) {
      const QStringList wh = args[++i].split(QLatin1Char('x'));
      bool okW = false;
      bool okH = false;
      if (wh.size() == 2) size = QSize(wh[0].toInt(&okW), wh[1].toInt(&okH));
      if (!okW || !okH || size.width() < 1 || size.height() < 1) return Usage();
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

  const auto app = OffscreenApplication();
  platform::InstallCompatibleFonts();
  if (const core::Status s = ui_main::RenderBracketShot(path, view, player, out, size); !s.ok()) {
    Err() << "pooltool: " << path << ": " << core::ErrorTail(s) << "\n";
    return 1;
  }
  Out() << out << "\n";
  return 0;
}

// preview FILE (CODE [--kind K] | --bkd DOC.bkd) -o OUT.png [--zoom-in N]: the main window
// opened offscreen on the pool as the pool manager opens a pool named on its command
// line, the report previewed from its Reports menu item (or DOC opened with Open Report
// File), zoom in pressed N times, and the window's picture saved.
int Preview(const QStringList& args) {
  QString path;
  QString code;
  QString kind;
  QString bkd;
  QString out;
  QString closed;
  int zoomIn = 0;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    bool ok = true;
    if (a == QLatin1String("--close") && hasValue) {
      closed = args[++i];
    } else if (a == QLatin1String("--kind") && hasValue) {
      kind = args[++i];
    } else if (a == QLatin1String("--bkd") && hasValue) {
      bkd = QFileInfo(args[++i]).absoluteFilePath();
    } else if (a == QLatin1String("-o") && hasValue) {
      out = args[++i];
    } else if (a == QLatin1String("--zoom-in") && hasValue) {
      zoomIn = args[++i].toInt(&ok);
      ok = ok && zoomIn >= 0;
    } else if (path.isEmpty() && !a.startsWith(QLatin1Char('-'))) {
      path = QFileInfo(a).absoluteFilePath();
    } else if (code.isEmpty() && !a.startsWith(QLatin1Char('-'))) {
      code = a;
    } else {
      ok = false;
    }
    if (!ok) return Usage();
  }
  if (path.isEmpty() || out.isEmpty() || code.isEmpty() == bkd.isEmpty()) return Usage();
  const reports::ReportMenuItem* item = nullptr;
  if (!code.isEmpty()) {
    item = reports::FindReportMenuItem(code, code == QLatin1String("ST") && kind.isEmpty() ? QStringLiteral("C") : kind);
    if (!item) {
      Err() << "pooltool: the Reports menu has no item for " << code << "\n";
      return 2;
    }
  }

  const auto app = OffscreenApplication();
  platform::InstallCompatibleFonts();
  static setup_forms::PrintedFeedback feedback(Err());
  core::InstallFeedbackUi(&feedback);
  StartEngine(g_argv0);
  bkpro2013::InstallPoolManagerEngine();
  core::Settings& settings = core::AppSettings();
  for (const auto& [name, value] : {std::pair{"First Time", "N"}, {"Open Last File", "N"}, {"Startup Update", "N"},
                                    {"Startup Template", "N"}, {"Startup Announcements", "N"}, {"MDI State", "0"},
                                    {"MDI Left", "0"}, {"MDI Top", "0"}, {"MDI Width", "15000"}, {"MDI Height", "11250"},
                                    {"Display Report Selection", "N"}, {"Report Default", "4"}}) {
    settings.SetValue(QString::fromLatin1(name), QString::fromLatin1(value));
  }
  core::services().RunFileDialog = [bkd](const core::FileDialogRequest&) { return std::optional<QString>(bkd); };
  core::state().StartupCommandLine = path;
  auto* window = new ui_main::frmMain;
  window->Form_Load();
  if (pool::state().StartupPoolStatus != QLatin1String("N")) {
    Err() << "pooltool: " << path << " could not be opened\n";
    return 1;
  }
  core::state().AbortRequested = QStringLiteral("N");
  if (item) {
    window->Action(QString::fromLatin1(item->Control))->trigger();
  } else {
    window->Action(QStringLiteral("MNU_Report_Open_File"))->trigger();
  }
  if (!window->PreviewPaneShown()) {
    Err() << "pooltool: nothing was previewed\n";
    return 1;
  }
  // The zoom button pressed and released over it, as the mouse does.
  QWidget* zoom = window->PictureButton(0);
  const QPointF at(10, 7);
  for (int i = 0; i < zoomIn; ++i) {
    QMouseEvent press(QEvent::MouseButtonPress, at, zoom->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(zoom, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, zoom->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(zoom, &release);
  }
  const auto save = [window](const QString& file) {
    QApplication::processEvents();
    if (window->grab().save(file)) {
      Out() << file << "\n";
      return true;
    }
    Err() << "pooltool: cannot write " << file << "\n";
    return false;
  };
  if (!save(out)) return 1;
  if (closed.isEmpty()) return 0;
  window->PreviewCloseButton()->click();
  return save(closed) ? 0 : 1;
}


// picks FILE --by-round|--champions: how many players picked each team to win a game of
// each round, or the champion counts, most picked first. With --sheet: a pick sheet's tables.
int PickSheet(const QStringList& args);

int Picks(const QStringList& args) {
  if (args.contains(QStringLiteral("--sheet"))) return PickSheet(args);
  if (args.size() != 2) return Usage();
  const bool byRound = args[1] == QLatin1String("--by-round");
  if (!byRound && args[1] != QLatin1String("--champions")) return Usage();
  if (!OpenPoolFile(args[0])) return 1;
  scoring::State& s = scoring::state();
  if (byRound) {
    scoring::CountTeamPicksByRound(pool::state(), s);
    Out() << Joined({QStringLiteral("slot"), QStringLiteral("team"), QStringLiteral("round 1"), QStringLiteral("round 2"),
                     QStringLiteral("round 3"), QStringLiteral("round 4"), QStringLiteral("round 5"),
                     QStringLiteral("round 6")})
          << "\n";
    for (int slot = 1; slot <= 64; ++slot) {
      const scoring::TeamPickCountRow& row = s.TeamPickCounts[static_cast<size_t>(slot)];
      QStringList fields = {QString::number(slot), row.TeamPickName};
      bool any = !row.TeamPickName.isEmpty();
      for (int round = 1; round <= 6; ++round) {
        fields << QString::number(row.TeamRoundPicks[static_cast<size_t>(round)]);
        any = any || row.TeamRoundPicks[static_cast<size_t>(round)] != 0;
      }
      if (any) Out() << Joined(fields) << "\n";
    }
    return 0;
  }
  scoring::CountChampionPicks(pool::state(), s);
  Out() << Joined({QStringLiteral("count"), QStringLiteral("champion")}) << "\n";
  for (int row = 0; row < s.ChampionPickRows; ++row) {
    const scoring::ChampionPickRow& c = s.ChampionPickList[static_cast<size_t>(row)];
    Out() << Joined({c.ChampionPickCounts, c.ChampionPickTeams}) << "\n";
  }
  return 0;
}

// game FILE N: the texts of game N's summary as the web site reads them, one NAME<TAB>TEXT
// line each, the picker lists one line per item.
int Game(const QStringList& args) {
  bool ok = false;
  const int game = args.size() == 2 ? args[1].toInt(&ok) : 0;
  if (!ok || game < 1 || game > 63) return Usage();
  if (!OpenPoolFile(args[0])) return 1;
  const poolops::GameSummaryTexts s = poolops::GameSummary(game);
  const auto line = [](const char* name, const QString& text) { Out() << name << "\t" << text << "\n"; };
  line("GameInfo", s.Caption);
  line("Team1_Name", s.Team1Name);
  line("Team2_Name", s.Team2Name);
  line("Team1_Seed", s.Team1Seed);
  line("Team2_Seed", s.Team2Seed);
  line("Winner", s.Winner);
  line("Team1_Picked", s.Team1Picked);
  line("Team2_Picked", s.Team2Picked);
  for (const QString& item : s.Team1List) line("Team1_List", item);
  for (const QString& item : s.Team2List) line("Team2_List", item);
  return 0;
}

// verify FILE [--only1]: the pick verification's lines, each with a tab and its cell code;
// --only1 lists one missing pick per player, as the pool option does.
int Verify(const QStringList& args) {
  if (args.isEmpty() || args.size() > 2 || (args.size() == 2 && args[1] != QLatin1String("--only1"))) return Usage();
  if (!OpenPoolFile(args[0])) return 1;
  pool::State& p = pool::state();
  if (args.size() == 2) p.Setup.SetText(u"PickVerifyOnly1", QStringLiteral("Y"));
  const poolops::VerifyRun run = poolops::VerifyPicks(p);
  for (const poolops::VerifyLine& l : run.Lines) Out() << l.Text << "\t" << l.CellCode << "\n";
  if (run.Lines.empty()) Out() << poolops::kNoErrorsFound << "\n";
  if (run.ListFull) Err() << poolops::VerifyListFullMessage(static_cast<int>(run.Lines.size())) << "\n";
  return 0;
}

// internet OP [--pool FILE] [--path P] [--field NAME=VALUE]... [--local PATTERNS] [--remote NAME]
// [--folder F] [--mode C] [--chunk N] [--host H]: one Internet request as the program runs
// it, its status window offscreen; the login comes from POOLTOOL_USER / POOLTOOL_PASSWORD,
// never from the command line. Prints the return code, then the reply.
int Internet(const QStringList& args) {
  if (args.isEmpty()) return Usage();
  bool ok = false;
  const int op = args[0].toInt(&ok);
  if (!ok) return Usage();
  QString poolFile, path, folder, local, remote, mode, host, body;
  int chunk = 2048;
  online::ResetFormBody(body);
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (i + 1 >= args.size()) return Usage();
    const QString v = args[++i];
    if (a == QLatin1String("--pool")) {
      poolFile = v;
    } else if (a == QLatin1String("--path")) {
      path = v;
    } else if (a == QLatin1String("--folder")) {
      folder = v;
    } else if (a == QLatin1String("--field") && v.contains(QLatin1Char('='))) {
      online::AddFormField(body, v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    } else if (a == QLatin1String("--local")) {
      local = v;
    } else if (a == QLatin1String("--remote")) {
      remote = v;
    } else if (a == QLatin1String("--mode")) {
      mode = v;
    } else if (a == QLatin1String("--chunk")) {
      chunk = v.toInt(&ok);
      if (!ok) return Usage();
    } else if (a == QLatin1String("--host")) {
      host = v;
    } else {
      return Usage();
    }
  }
  const auto app = OffscreenApplication();
  if (poolFile.isEmpty()) {
    StartEngine(g_argv0);
  } else if (!OpenPoolFile(poolFile)) {
    return 1;
  }
  // "--host name:port" names the FTP port the pool would hold.
  if (const qsizetype colon = host.lastIndexOf(QLatin1Char(':')); colon > 0 && !host.contains(QLatin1Char(']'))) {
    pool::state().Setup.SetInt(u"FTPPort", qint16(quint16(host.mid(colon + 1).toUShort())));
    host.truncate(colon);
  }
  online::LoadFtpTransferTypes();
  online_forms::InstallOnlineWindows();
  // No one is there to close the server's own text: it goes to standard error.
  online::Windows w = online::windows();
  w.ShowInetError = [](const QString& text) { Err() << text << "\n"; };
  online::SetWindows(w);
  const bool ftp = op == online::OP_FTP_UPLOAD || op == online::OP_FTP_UPLOAD_MANY || op == online::OP_FTP_GET ||
                   op == online::OP_FTP_DELETE;
  const QString reply = online::InternetRequest(
      op, false, QStringLiteral("pooltool"), ftp ? folder : path, body, mode, local, remote, chunk,
      pool::state().Setup.Int(u"WebPoolID"), qEnvironmentVariable("POOLTOOL_USER"),
      qEnvironmentVariable("POOLTOOL_PASSWORD"), host);
  const int code = online::ReadReturnCode(reply, false);
  Out() << code << "\n" << reply << "\n";
  return code == 0 ? 0 : 1;
}


void StandardPointsOnly(pool::SetupRecord& s, bool headToHead) {
  s.SetNumberOfTeams(64);
  s.SetInt(u"NumberOfTeamsPlaying", 64);
  s.SetText(u"BracketOrHeadToHead", headToHead ? QStringLiteral("H") : QStringLiteral("B"));
  s.SetText(u"StandardScoring", QStringLiteral("Y"));
  for (const char16_t* off : {u"SeedScoring", u"UnderdogScoring", u"ConfidenceScoring", u"UsePointSpreads", u"SurvivorPool"}) {
    s.SetText(off, QStringLiteral("N"));
  }
  s.SetText(u"UseTopPicks", QStringLiteral("N"));
  s.SetInt(u"BreakTies", 1);
  for (const char16_t* breaker : {u"TieBreak1", u"TieBreak2", u"TieBreak3"}) s.SetInt(breaker, 0);
}

// A pool for the scenario benchmark: a new pool with `players` random brackets and the
// results of `decided` games (random winners, consistent with the bracket). A pool `asNew`
// keeps every setting a new pool has but the round points; the others score standard
// points only and break no ties.
void BenchPool(bool headToHead, int decided, int players, quint32 seed, bool asNew) {
  poolops::NewPool();
  pool::State& p = pool::state();
  pool::SetupRecord& s = p.Setup;
  const char16_t* const rounds[] = {u"First_Round_Points", u"Second_Round_Points", u"Third_Round_Points",
                                    u"Fourth_Round_Points", u"Fifth_Round_Points", u"Sixth_Round_Points"};
  for (int k = 0; k < 6; ++k) s.SetInt(rounds[k], 1 << k);
  if (!asNew) StandardPointsOnly(s, headToHead);
  QRandomGenerator random(seed);
  for (int game = 1; game <= 63; ++game) {
    int code = bracket::NotPlayedCode(game);
    if (game <= decided) {
      if (game <= 32) {
        const auto [upper, lower] = bracket::PositionsCovered(game);
        code = random.bounded(2) == 0 ? upper : lower;
      } else if (game <= 60) {
        const auto [upper, lower] = bracket::FeedingGames(game);
        code = p.Pairings.Winner(random.bounded(2) == 0 ? upper : lower);
      } else {
        code = random.bounded(2);
      }
    }
    p.Pairings.SetWinner(game, code);
    p.Pairings.SetWinnerSpread(game, code);
  }
  for (int i = 0; i < players; ++i) {
    if (pool::CheckPlayerLimit(p) || !pool::AddPlayerRow(p)) break;
    const int row = p.CurrentPlayer;
    p.Players.PlayersID.Set(row, QStringLiteral("Player %1").arg(row, 4, 10, QLatin1Char('0')));
    p.Players.PlayersSurvivorOutAt[row] = 100;
    RandomPicks(row, random);
    for (int slot = 1; slot <= pool::kConfidenceSlots; ++slot) {
      p.Players.PlayersConfidence(row, slot) = static_cast<qint16>(random.bounded(33));
    }
  }
}

// Every point scheme on and the tie-breaker total not yet entered.
void EveryScheme(pool::State& p) {
  pool::SetupRecord& s = p.Setup;
  s.SetText(u"SeedScoring", QStringLiteral("Y"));
  s.SetInt(u"SeedScoringType", 1);
  s.SetText(u"UnderdogScoring", QStringLiteral("Y"));
  s.SetText(u"UnderdogScoringType", QStringLiteral("S"));
  s.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  s.SetInt(u"BreakTies", 0);
  s.SetInt(u"BreakTiesType", 1);
  s.SetInt(u"TieBreak1", 1);
  s.SetInt(u"TieBreak2", 8);
  p.Pairings.SetInt(u"Championship_Points", 0);
}

// Processor time of every thread of this process.
double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// bench-scenarios: times the best-finish calculation on pools made in memory.
int BenchScenarios(const QStringList& args) {
  if (!args.isEmpty()) return Usage();
  StartEngine(g_argv0);
  scoring::InstallStandingsSteps();
  const struct {
    const char* name;
    bool headToHead;
    int decided;
    int players;
    bool everyScheme;
    bool spreadsAndConfidence;
    bool asNew;
  } kCases[] = {
      {"round of 16, standard points", false, 48, 1000, false, false, false},
      {"round of 16, standard points", false, 48, 9999, false, false, false},
      {"round of 16, every scheme, total pending", false, 48, 1000, true, false, false},
      {"head-to-head round of 15 open games, spreads and confidence", true, 17, 1000, false, true, false},
      {"round of 16, a new pool's settings, total pending", false, 48, 1000, false, false, true},
      {"round of 16, a new pool's settings, total pending", false, 48, 9999, false, false, true},
  };
  Out() << Joined({QStringLiteral("pool"), QStringLiteral("players"), QStringLiteral("scenarios"),
                   QStringLiteral("list s"), QStringLiteral("seconds"), QStringLiteral("cpu s"),
                   QStringLiteral("cpu ns/player-scenario"), QStringLiteral("player-scenarios/s"),
                   QStringLiteral("engine")})
        << "\n";
  int index = 0;
  for (const auto& c : kCases) {
    if (qEnvironmentVariableIsSet("BENCH_ONLY") && qEnvironmentVariableIntValue("BENCH_ONLY") != index++) continue;
    if (qEnvironmentVariableIsSet("BENCH_THREADS")) scoring::scenarioOptions().Threads = qEnvironmentVariableIntValue("BENCH_THREADS");
    BenchPool(c.headToHead, c.decided, c.players, 2013, c.asNew);
    pool::State& p = pool::state();
    if (c.everyScheme) EveryScheme(p);
    if (c.spreadsAndConfidence) {
      p.Setup.SetText(u"UsePointSpreads", QStringLiteral("Y"));
      p.Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
    }
    scoring::State s;
    core::state().AbortRequested = QStringLiteral("N");
    QElapsedTimer timer;
    timer.start();
    if (scoring::PrepareScenarios(p, s, 32768) != scoring::ScenarioAvailability::Available) {
      Err() << "pooltool: no scenarios for " << c.name << "\n";
      return 1;
    }
    const double list = timer.nsecsElapsed() / 1e9;
    timer.restart();
    const double cpuBefore = ProcessCpuSeconds();
    scoring::CalculateBestFinish(p, s);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const scoring::ScenarioRunInfo& run = scoring::lastScenarioRun();
    const double playerScenarios = double(p.PlayerCount) * s.ScenarioCount;
    const double rate = seconds > 0 ? playerScenarios / seconds : 0;
    Out() << Joined({QLatin1String(c.name), QString::number(p.PlayerCount), QString::number(s.ScenarioCount),
                     QString::number(list, 'f', 3), QString::number(seconds, 'f', 3), QString::number(cpu, 'f', 3),
                     QString::number(playerScenarios > 0 ? cpu * 1e9 / playerScenarios : 0, 'f', 1),
                     QString::number(rate, 'e', 2),
                     run.Fast ? QStringLiteral("fast, %1 threads").arg(run.Threads) : QStringLiteral("reference")})
          << "\n";
    Out().flush();
  }
  return 0;
}

// The lines a silent run wrote into a log, without their time stamps.
void PrintLog(const QString& path) {
  QStringList lines;
  if (!core::ReadAnsiLines(path, &lines).ok()) return;
  for (const QString& line : lines) {
    const qsizetype cut = line.indexOf(QLatin1String(" - "));
    Out() << (cut < 0 ? line : line.mid(cut + 3)) << "\n";
  }
}

// load-pairings POOL SOURCE [--results] [--map A,B,C,D]: the load of a silent scheduled
// run, with every piece ticked and the questions answered automatically.
int LoadPairings(const QStringList& args) {
  if (args.size() < 2) return Usage();
  bool results = false;
  std::optional<std::array<int, 4>> map;
  for (int i = 2; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--results")) {
      results = true;
    } else if (args[i] == QLatin1String("--map") && i + 1 < args.size()) {
      const QStringList parts = args[++i].split(QLatin1Char(','));
      if (parts.size() != 4) return Usage();
      std::array<int, 4> m{};
      for (int r = 0; r < 4; ++r) {
        bool ok = false;
        m[r] = parts[r].toInt(&ok);
        if (!ok || m[r] < 1 || m[r] > 4) return Usage();
      }
      map = m;
    } else {
      return Usage();
    }
  }
  StartEngine(g_argv0);
  // Messages and answers go to the run's logs, kept apart and printed here.
  QTemporaryDir logs;
  core::state().ScheduleDataFolder = logs.path();
  core::state().RunMode = core::RUN_SCHEDULE_SILENT;
  const auto finish = [&](int code) {
    PrintLog(core::ScheduleLogPath());
    PrintLog(core::AppFilePath(core::FILE_SCHEDULE_ERRORS));
    return code;
  };
  poolops::OpenPool(args[0]);
  if (StepFailed()) {
    Err() << "pooltool: " << args[0] << " could not be opened\n";
    return finish(1);
  }
  poolops::PairingsSourceState& sources = poolops::pairingsSources();
  sources.PairingsSourceKind = QStringLiteral("L");
  sources.PairingsSourcePath = args[1];
  poolops::OpenPairingsSource();
  if (StepFailed()) return finish(1);
  const poolops::PairingsSourceRecords source = poolops::ReadPairingsSourceRecords(*poolops::PairingsSourceFile());
  poolops::PairingsLoadOffer offer =
      poolops::OfferPairingsLoad(pool::state(), source.Setup, sources.PairingsSourceKind, setup::templateRecord());
  poolops::PairingsLoadRequest& request = offer.Request;
  request.Results = results;
  request.Pieces.fill(true);
  if (map) request.Map = *map;
  const bool loaded = poolops::StartPairingsLoad(request, source, {});
  poolops::ClosePairingsSourceFile();
  if (!loaded) return finish(1);
  pool::state().PoolFilePath = args[0];
  poolops::SavePool(QStringLiteral("NORMAL"));
  if (StepFailed()) return finish(1);
  Out() << args[0] << ": " << (results ? "results" : "pairings") << " loaded from " << args[1] << "\n";
  return finish(0);
}

const pooltool::ToolSteps kToolSteps{&OpenPoolFile, &SaveAs};

// The pool opened as the pool manager opens it: the organiser's settings read from the key
// store as its start-up reads them, the fonts chosen as its main window chooses them and the
// engine's services installed first, so that the read checks the report fonts. The font
// database needs an application: a command that runs without one gets it here.
bool OpenPoolAsProgram(const QString& path) {
  // Kept to the process's end: the fonts it found serve every later step.
  static QApplication* const app = QCoreApplication::instance() ? nullptr : OffscreenApplication().release();
  (void)app;
  StartEngine(g_argv0);
  core::SetSettingsKeyPaths();
  core::ReadSettingsAtStartup();
  platform::InstallCompatibleFonts();
  ui_main::ChooseProgramFonts();
  bkpro2013::InstallPoolManagerEngine();
  return OpenStartedPool(path);
}
// The commands that write what the program's own commands write.
const pooltool::ToolSteps kProgramSteps{&OpenPoolAsProgram, &SaveAs};

int Report(const QStringList& args) { return pooltool::Report(args, kProgramSteps); }
int Play(const QStringList& args) { return pooltool::Play(args, kToolSteps); }
int PickSheet(const QStringList& args) { return pooltool::PickSheet(args, kProgramSteps); }
// The converter as the wizard program installs it: the report record and its theme colours.
void StartUpgrade() {
  StartEngine(g_argv0);
  core::services().ThemeColorValue = &reports::ThemeColorValue;
  upgrade::InstallReportConversion();
}

// upgrade-templates REQUEST: the template batch "TEMPLATES;folder;old year;new year" as the
// wizard runs it after its question is answered Yes; the messages go to standard error. Exit 1
// when the batch or any template failed.
int UpgradeTemplates(const QStringList& args) {
  if (args.size() != 1) return Usage();
  StartUpgrade();
  upgrade::State& s = upgrade::state();
  upgrade::ConvertTemplates(args[0], s);
  // Each template's failure has shown its message, and the batch's word names them.
  if (!s.TemplatesFailed.isEmpty()) {
    Err() << "pooltool: " << s.TemplatesFailed.size() << " of " << s.TemplatesTried
          << " template files were not converted\n";
    return 1;
  }
  return s.ConversionFailed ? 1 : 0;
}

// upgrade IN -o OUT [--kind 0..4] [--batch-date TEXT]: converts a pool file of an older
// version as the upgrade wizard's Finish does with the kind of its list (0, "New
// Tournament", unless given); a batch date converts as the template batch does. The
// converter's messages go to standard error.
int Upgrade(const QStringList& args) {
  if (args.isEmpty() || args.size() % 2 != 1) return Usage();
  QString output;
  int kind = 0;
  bool batch = false;
  QString date;
  for (int i = 1; i < args.size(); i += 2) {
    bool ok = true;
    if (args[i] == QLatin1String("-o")) {
      output = args[i + 1];
    } else if (args[i] == QLatin1String("--kind")) {
      kind = args[i + 1].toInt(&ok);
      ok = ok && kind >= 0 && kind < static_cast<int>(std::size(upgrade::kUpgradeKinds));
    } else if (args[i] == QLatin1String("--batch-date")) {
      batch = true;
      date = args[i + 1];
    } else {
      ok = false;
    }
    if (!ok) return Usage();
  }
  if (output.isEmpty()) return Usage();
  StartUpgrade();
  upgrade::State& s = upgrade::state();
  // The wizard's first page checks the input before anything is converted.
  if (!upgrade::ValidateInput(args[0], s)) {
    Err() << "pooltool: " << args[0] << " was not converted\n";
    return 1;
  }
  s.OutputPath = output;
  upgrade::SetUpgradeKind(kind, s);
  upgrade::ConvertFile(s, batch, date);
  if (s.ConversionFailed) {
    Err() << "pooltool: " << args[0] << " was not converted\n";
    return 1;
  }
  Out() << output << ": converted from version " << s.InputVersion << ", " << s.PlayersConverted
        << " player(s) converted";
  if (s.PlayersLeftOut > 0) {
    Out() << ", " << s.PlayersLeftOut << " left out (a pool holds at most " << pool::PlayerLimit << ")";
  }
  Out() << "\n";
  // The players before the cut were converted; what lay past it is lost.
  if (!s.InputCutShort.isEmpty()) {
    Err() << "pooltool: " << args[0] << " was cut short: " << s.InputCutShort << "\n";
    return 1;
  }
  return 0;
}
int Print(const QStringList& args) { return pooltool::Print(args, kProgramSteps); }
int EntryPage(const QStringList& args) { return pooltool::EntryPage(args, kProgramSteps); }
int Site(const QStringList& args) { return pooltool::Site(args, kProgramSteps); }
int PickScript(const QStringList& args) { return pooltool::PickScript(args, kProgramSteps); }
int Dialog(const QStringList& args) { return pooltool::Dialog(args, kToolSteps); }

// options POOL [--start-tab L] [--tab L | --set NAME=VALUE | --defaults]... --ok|--cancel [-o PNG]:
// the pool options dialog opened offscreen on the pool and driven in that order; every box is
// printed, a question takes its automatic answer, else No. An accepted OK that changed the
// pool saves it. Exit 1 when OK was refused, a control was missing or disabled, or the
// screenshot could not be written.
int Options(const QStringList& args) {
  using Step = setup_forms::OptionsStep;
  setup_forms::OptionsScript script;
  QString path;
  int closings = 0;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == QLatin1String("--start-tab") && hasValue) {
      script.StartTab = args[++i];
    } else if (a == QLatin1String("--tab") && hasValue) {
      script.Steps.push_back({Step::Tab, args[++i], QString()});
    } else if (a == QLatin1String("--set") && hasValue) {
      const QString& assignment = args[++i];
      const qsizetype equals = assignment.indexOf(QLatin1Char('='));
      if (equals < 1) return Usage();
      script.Steps.push_back({Step::Set, assignment.left(equals), assignment.mid(equals + 1)});
    } else if (a == QLatin1String("--defaults")) {
      script.Steps.push_back({Step::Defaults, QString(), QString()});
    } else if (a == QLatin1String("--ok") || a == QLatin1String("--cancel")) {
      script.Ok = a == QLatin1String("--ok");
      ++closings;
    } else if (a == QLatin1String("-o") && hasValue) {
      script.ScreenshotPath = args[++i];
    } else if (path.isEmpty() && !a.startsWith(QLatin1Char('-'))) {
      path = a;
    } else {
      return Usage();
    }
  }
  if (path.isEmpty() || closings != 1) return Usage();
  const auto app = OffscreenApplication();
  static setup_forms::PrintedFeedback feedback(Out());
  core::InstallFeedbackUi(&feedback);
  if (!OpenPoolFile(path)) return 1;
  const setup_forms::OptionsScriptResult result = setup_forms::RunOptionsScript(script, Err());
  if (result.Accepted && pool::state().PoolChanged == QLatin1String("Y") && !SaveAs(path)) return 1;
  return result.ClosedAsAsked && !result.ScreenshotFailed ? 0 : 1;
}

// minipool POOL OUT [--repick] [--carry]: the wizard offscreen in mini mode as the Tools
// menu opens it (a 2nd Chance pool, or with --repick a Repick or next-period pool), every
// page as it opens, OUT as the file and Finish; --carry carries the players over. Messages
// are printed, questions take their automatic answer, else No. POOL is never written.
int MiniPool(const QStringList& args) {
  QString path;
  QString out;
  bool repick = false;
  bool carry = false;
  for (const QString& a : args) {
    if (a == QLatin1String("--repick")) {
      repick = true;
    } else if (a == QLatin1String("--carry")) {
      carry = true;
    } else if (a.startsWith(QLatin1Char('-'))) {
      return Usage();
    } else if (path.isEmpty()) {
      path = a;
    } else if (out.isEmpty()) {
      out = a;
    } else {
      return Usage();
    }
  }
  if (out.isEmpty()) return Usage();
  const auto app = OffscreenApplication();
  static setup_forms::PrintedFeedback feedback(Out());
  core::InstallFeedbackUi(&feedback);
  if (!OpenPoolFile(path)) return 1;
  pool::State& p = pool::state();
  p.RepickMode = repick;
  const std::optional<int> offset = setup::WizardRoundOffset(true, repick, p);
  if (!offset) return 1;
  setup_forms::Wizard wizard(QStringLiteral("M"), repick, *offset);
  wizard.findChild<QLineEdit*>(QStringLiteral("TXT_MiniPoolFile"))->setText(out);
  if (auto* box = wizard.findChild<QCheckBox*>(QStringLiteral("CB_CarryOverPlayers")); box && carry) box->setChecked(true);
  feedback.ForgetPrompts();
  for (int step = 0; step <= 6; ++step) {
    if (!wizard.BUT_Next_Click()) {
      // The boxes that stopped it say why.
      Err() << "pooltool: " << out << " was not written: the wizard stayed on page " << wizard.WizardStep();
      for (QString prompt : feedback.Prompts()) Err() << "\n  " << prompt.replace(QLatin1Char('\n'), QLatin1Char(' '));
      Err() << "\n";
      return 1;
    }
  }
  Out() << out << ": " << wizard.MiniPoolKind() << " pool written\n";
  return 0;
}

// The boxes of a web import printed, its questions answered from a list; without a list
// every question is answered No. A list that runs out is an error of the run (RanOut), and
// the question takes No.
class ToolFeedback : public core::WindowlessFeedbackUi {
 public:
  explicit ToolFeedback(QStringList answers, bool scripted = false)
      : answers_(std::move(answers)), scripted_(scripted) {}
  int MessageBox(const QString& prompt, int buttons, const QString& title) override {
    Out() << "box: " << title << ": " << prompt << "\n";
    shown_ << prompt;
    if ((buttons & 7) == core::MB_OK) return core::IDOK;
    if (answers_.isEmpty() && scripted_ && !ranOut_) {
      ranOut_ = true;
      Err() << "pooltool: the --answers list ran out at the question \"" << prompt << "\"\n";
    }
    const QString answer = answers_.isEmpty() ? QStringLiteral("no") : answers_.takeFirst();
    Out() << "answer: " << answer << "\n";
    return answer.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 ? core::IDYES : core::IDNO;
  }
  bool RanOut() const { return ranOut_; }
  // Every box shown, in order.
  const QStringList& Shown() const { return shown_; }
  void ShowWarningWindow() override {
    Out() << "warning: " << core::WarningMessageText(core::state().WarningKey) << "\n";
  }

 private:
  QStringList answers_;
  QStringList shown_;
  bool scripted_ = false;
  bool ranOut_ = false;
};

// The Load Web/Text Picks window's counts and list, printed.
class ToolWebInView : public collect::WebInView {
 public:
  void SetText(const QString& name, const QString& text) override { texts[name] = text; }
  void SetRed(const QString&, bool) override {}
  void SetEnabled(const QString&, bool) override {}
  void ClearList() override {}
  void AddListItem(const QString& text) override { Out() << "listed: " << text << "\n"; }
  void SetProgressRange(qint64) override {}
  void SetProgress(qint64) override {}
  QMap<QString, QString> texts;
};

// webimport POOL FILE [--answers yes,no,...]: Analyze Header and, when it passes, Start
// Import of a web entry file as the Load Web Picks window runs them; the pool is saved as
// Save saves it, with the files kept beside it. An import that could not start or stopped
// short exits 1, and so does a save that failed, of the pool or of a file beside it.
int WebImport(const QStringList& args) {
  if (args.size() != 2 && !(args.size() == 4 && args[2] == QLatin1String("--answers"))) return Usage();
  const QStringList answers = args.size() == 4 ? args[3].split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();
  if (!OpenPoolFile(args[0])) return 1;
  pool::State& p = pool::state();
  // As the window's load: the deadline is checked only when the pool has a deadline date.
  if (p.Setup.Text(u"WebDeployDeadlineDate").trimmed().isEmpty()) {
    p.Setup.SetText(u"WebDeployDeadlineOnImport", QStringLiteral("N"));
  }
  poolops::Incoming& in = poolops::incoming();
  in.ImportFilePath = QFileInfo(args[1]).absoluteFilePath();
  in.PickSourceMode = QStringLiteral("W");
  ToolFeedback feedback(answers, args.size() == 4);
  core::InstallFeedbackUi(&feedback);
  ToolWebInView view;
  collect::WebInSession session(&view);
  session.OpenAddedList = false;
  session.Load();
  const bool passed = session.Analyze();
  // An import that could not start or read its file has said why in an error box; one that
  // reached the pool's player limit stopped short.
  core::state().LastErrorText.clear();
  if (passed) session.StartImport();
  const bool imported = passed && !session.StoppedAtLimit && core::state().LastErrorText.isEmpty();
  Out() << "total " << session.EntryCount << ", good " << session.GoodEntryCount << ", errors " << session.BadEntryCount;
  if (session.SkippedCount > 0) Out() << ", skipped " << session.SkippedCount;
  Out() << ", processed " << session.GoodEntryCount + session.BadEntryCount + session.SkippedCount << "\n";
  if (passed && session.ErrorFileFailure.isEmpty() && QFileInfo::exists(session.ErrorFilePath())) {
    Out() << "error file: " << session.ErrorFilePath() << "\n";
  }
  if (!passed) {
    core::InstallFeedbackUi(nullptr);
    Out() << "the header did not pass\n";
    return 1;
  }
  // A run whose script ran short took answers nobody gave: its pool is not saved.
  if (feedback.RanOut()) {
    core::InstallFeedbackUi(nullptr);
    return 1;
  }
  // What an import that stopped short took in stays, as the window keeps it. The pool is
  // saved as the program's Save saves it, with the files kept beside it: the memory of the
  // entries processed, so that the next run passes over what this one answered.
  bkpro2013::InstallPoolManagerEngine();
  pool::state().PoolFilePath = args[0];
  core::state().LastErrorText.clear();
  poolops::SavePool(QStringLiteral("NORMAL"));
  core::InstallFeedbackUi(nullptr);
  if (StepFailed()) {
    Err() << "pooltool: " << args[0] << " could not be saved\n";
    return 1;
  }
  // The pool was saved, but a file kept beside it was not (its error box is printed above):
  // a later run would not know what this one processed.
  if (!core::state().LastErrorText.isEmpty()) {
    Err() << "pooltool: " << args[0] << " was saved, but a file kept beside it could not be\n";
    return 1;
  }
  if (imported) return 0;
  // The import's own files that could not be written were said in their boxes above.
  if (!session.ErrorFileFailure.isEmpty()) {
    Err() << "pooltool: the rejected entries were not written to " << session.ErrorFilePath() << "\n";
  }
  if (!session.MarkFailure.isEmpty()) Err() << "pooltool: " << args[1] << " was not marked as processed\n";
  if (session.ErrorFileFailure.isEmpty() && session.MarkFailure.isEmpty()) {
    Err() << "pooltool: the picks of " << args[1] << " were not all imported\n";
  }
  return 1;
}

// backup POOL FOLDER: File > Backup Tourney File as the program runs it, FOLDER chosen for
// the backup: the pool and the files kept beside it copied through the Install window. Exits
// 1, naming each, when any of those files was not backed up.
int Backup(const QStringList& args) {
  if (args.size() != 2) return Usage();
  const auto app = OffscreenApplication();
  if (!OpenPoolFile(args[0])) return 1;
  bkpro2013::InstallPoolManagerEngine();
  ToolFeedback feedback({});
  core::InstallFeedbackUi(&feedback);
  core::services().BrowseForFolder = [&args](const QString&) { return QFileInfo(args[1]).absoluteFilePath(); };
  core::services().ShowInstallWindow = &collect_forms::ShowInstallWindow;
  collect::deploy().NotBackedUp = QStringList{QFileInfo(args[0]).fileName()};
  poolops::BackupPool();
  core::InstallFeedbackUi(nullptr);
  const QStringList& missed = collect::deploy().NotBackedUp;
  for (const QString& name : missed) Err() << "pooltool: " << name << " was not backed up\n";
  return missed.isEmpty() ? 0 : 1;
}

// dbsave POOL --type N --dsn TEXT: the pool saved as the manager's Save saves it with the
// Database Connector on (the pool file keeps the settings and the pool's database id), then
// the rows the database holds for the pool in each table of the definition file.
int DbSave(const QStringList& args) {
  if (args.size() != 5 || args[1] != QLatin1String("--type") || args[3] != QLatin1String("--dsn")) return Usage();
  if (!OpenPoolFile(args[0])) return 1;
  pool::State& p = pool::state();
  p.Setup.SetText(u"DatabaseConnector", QStringLiteral("Y"));
  p.Setup.SetInt(u"DatabaseType", args[2].toInt());
  p.Setup.SetText(u"DatabaseDSN", args[4]);
  p.Setup.SetInt(u"DBPrompt", 0);
  bkpro2013::InstallPoolManagerEngine();
  ToolFeedback feedback({});
  core::InstallFeedbackUi(&feedback);
  p.PoolFilePath = QFileInfo(args[0]).absoluteFilePath();
  poolops::SavePool(QStringLiteral("NORMAL"));
  const bool failed = p.DatabaseFailed || StepFailed();
  collect::OpenDatabase(QString(), 0, 0, false);
  QFile definition(core::AppFilePath(core::FILE_DATABASE_DEFINITION));
  if (!failed && collect::databaseLink().DatabaseConnection && definition.open(QIODevice::ReadOnly)) {
    const qint32 id = p.ContestServerMode ? p.Setup.Int(u"ContestID") : p.Setup.Int(u"DBPoolID");
    Out() << "pool id " << id << "\n";
    for (const collect::DbTable& t : collect::ReadDefinitionText(core::FromAnsi(definition.readAll())).Tables) {
      const platform::DbResult r = collect::RunLinkStatement(
          QStringLiteral("SELECT COUNT(*) FROM ") + t.Name + QStringLiteral(" WHERE PoolID = ?"), {id}, true);
      Out() << t.Name << " " << (r.ok() && !r.Rows.empty() ? r.Rows.front().front().toString() : QStringLiteral("?"))
            << "\n";
    }
  }
  collect::CloseDatabase();
  core::InstallFeedbackUi(nullptr);
  if (failed) Err() << "pooltool: the database was not updated\n";
  return failed ? 1 : 0;
}

int RunCommandLine(const QStringList& line);
int BatchRuns(const QStringList& args) { return pooltool::Batch(args, &RunCommandLine); }

const struct Command {
  const char* Name;
  const char* Arguments;
  int (*Run)(const QStringList& args);
} kCommands[] = {
    {"dump", "FILE [--record setup|pairings|report|player N]", &pooltool::Dump},
    {"shot", "FILE --view results|default|picks [--player N] [--size WxH] -o OUT.png", &Shot},
    {"new", "FILE [--template ID] [--teams N] [--name TEXT] [--contact TEXT] [--team-names LIST]", &New},
    {"add-players", "FILE N [--seed S]", &AddPlayers},
    {"standings", "FILE [--kind C|P|S|A] [--player N]", &pooltool::Standings},
    {"picks", "FILE --by-round|--champions | FILE --sheet N|results|blank [--html] [--set ...] [--setting ...]", &Picks},
    {"scenarios", "FILE [--max N]", &pooltool::Scenarios},
    {"game", "FILE N", &Game},
    {"verify", "FILE [--only1]", &Verify},
    {"bench-scenarios", "", &BenchScenarios},
    {"load-pairings", "POOL SOURCE [--results] [--map A,B,C,D]", &LoadPairings},
    {"report", pooltool::kReportArguments, &Report},
    {"entrypage", pooltool::kEntryPageArguments, &EntryPage},
    {"site", pooltool::kSiteArguments, &Site},
    {"pickscript", pooltool::kPickScriptArguments, &PickScript},
    {"play", pooltool::kPlayArguments, &Play},
    {"print", pooltool::kPrintArguments, &Print},
    {"preview", "FILE (CODE [--kind C|P|A|S] | --bkd DOC.bkd) -o OUT.png [--zoom-in N] [--close OUT2.png]", &Preview},
    {"dialog", pooltool::kDialogArguments, &Dialog},
    {"bkd", pooltool::kBkdArguments, &pooltool::Bkd},
    {"paper-sample", pooltool::kPaperSampleArguments, &pooltool::PaperSample},
    {"internet", "OP [--pool FILE] [--path P] [--field NAME=VALUE]... [--local PATTERNS] [--remote NAME] [--folder F] "
                 "[--mode C] [--chunk N] [--host H]", &Internet},
    {"webimport", "POOL FILE [--answers yes,no,...]", &WebImport},
    {"dbsave", "POOL --type N --dsn TEXT", &DbSave},
    {"backup", "POOL FOLDER", &Backup},
    {"upgrade", "IN -o OUT [--kind 0..4] [--batch-date TEXT]", &Upgrade},
    {"options", "POOL [--start-tab L] [--tab L | --set NAME=VALUE | --defaults]... --ok|--cancel [-o PNG]", &Options},
    {"minipool", "POOL OUT [--repick] [--carry]", &MiniPool},
    {"upgrade-templates", "\"TEMPLATES;FOLDER;OLD YEAR;NEW YEAR\"", &UpgradeTemplates},
    {"history", pooltool::kHistoryArguments, &pooltool::History},
    {"batch", pooltool::kBatchArguments, &BatchRuns},
};

// The command the line names, run with its arguments.
int RunCommandLine(const QStringList& line) {
  QStringList args = line;
  const QString name = args.takeFirst();
  for (const Command& c : kCommands) {
    if (name == QLatin1String(c.Name)) return c.Run(args);
  }
  return Usage();
}

}  // namespace

int pooltool::Usage() {
  Err() << "usage:\n";
  for (const Command& c : kCommands) Err() << "  pooltool " << c.Name << " " << c.Arguments << "\n";
  return 2;
}

int main(int argc, char** argv) {
  g_argv0 = argv[0];
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  if (args.isEmpty()) return Usage();
  return pooltool::EndOutput(RunCommandLine(args));
}
