// The pick-entry page over texts from outside: the input is the manager's own style sheet
// that the Simple page holds inline (the one file the page writer reads), and its first
// lines are a player's ID, the ID label and a team name. Each text comes back unchanged
// from its field, the page holds nothing beyond ASCII, and it has the same elements as a
// page of plain texts (but where the team is named "BYE", which makes its game a fixed
// pick).
#include <QDir>
#include <QRegularExpression>
#include <algorithm>

#include "bracket/byes.h"
#include "bracket/defaults.h"
#include "core/codec.h"
#include "core/state.h"
#include "core/text.h"
#include "fuzz/fuzzing.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "reports/html/webhooks.h"
#include "reports/picksheet/pickreport.h"
#include "reports/services.h"
#include "reports/state.h"
#include "web/entrypage/entrypage.h"
#include "web/scripts/pagetext.h"

namespace {

struct Texts {
  QString PlayerId;
  QString Label;
  QString Team;
};

QString PageOf(const Texts& texts, const QString& sheet) {
  const QString folder = QDir(fuzzing::Root()).filePath(QStringLiteral("entry"));
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  pool::state() = pool::State{};
  pool::State& pool = pool::state();
  bracket::NewPoolDefaults(bracket::kPoolManagerCaller, pool);
  pool::DimPlayerTables(pool);
  for (int slot = 1; slot <= 64; ++slot) pool.Pairings.SetSlotName(slot, QStringLiteral("T%1").arg(slot));
  pool.Pairings.SetSlotName(1, texts.Team);
  pool.Setup.SetText(u"PlayerIDLAB", texts.Label);
  pool.Setup.SetText(u"TourneyEntryFile", QStringLiteral("entry"));
  pool.Report.SetInt(u"CSSStyle", 3);
  pool.Report.SetText(u"CSSFile", sheet);
  // The plain style: the banner's images are not there to copy.
  pool.Report.SetInt(u"WebStyle", 0);
  pool::AddPlayerRow(pool);
  pool.Players.PlayersID.Set(pool.PlayerCount, texts.PlayerId);
  reports::webEntry() = reports::WebEntryState{};
  reports::WebEntryState& entry = reports::webEntry();
  entry.OutputFolder = folder;
  entry.SimplePage = true;
  entry.UsePlayerList = true;
  entry.EntryStyle = QStringLiteral("D");
  reports::state() = reports::State{};
  reports::state().ReportCode = QStringLiteral("TE");
  reports::state().ReportTitle = QStringLiteral("Tournament Entry");
  core::state().AbortRequested = QStringLiteral("N");
  reports::WritePickSheetReport();
  if (core::state().AbortRequested == QLatin1String("Y")) return {};
  return core::FromAnsi(fuzzing::FileBytes(QDir(folder).filePath(QStringLiteral("entry.html"))));
}

// The page's elements in order, the inline sheet's text left out.
QStringList Elements(const QString& page) {
  QString text = page;
  const qsizetype start = text.indexOf(QStringLiteral("<style type=text/css>"));
  const qsizetype end = text.indexOf(QStringLiteral("</style>"), start);
  if (start >= 0 && end > start) text.remove(start, end - start);
  static const QRegularExpression tag(QStringLiteral("<(/?[A-Za-z][A-Za-z0-9]*)"));
  QStringList names;
  for (auto it = tag.globalMatch(text); it.hasNext();) names << it.next().captured(1).toLower();
  return names;
}

// The value of the hidden field of that name.
QString HiddenValue(const QString& page, const QString& name) {
  const QRegularExpression field(QStringLiteral("<input type=hidden name=") + name + QStringLiteral(" value=\"([^\"]*)\">"));
  return webscripts::UnescapedPageText(field.match(page).captured(1));
}

}  // namespace

const fuzzing::Reader kWrite("reports::WritePickSheetReport");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  reports::InstallReportServices();
  entrypage::InstallEntryPageHooks();
  const QByteArray bytes = fuzzing::Bytes(data, size);
  const QString sheet = QDir(fuzzing::Root()).filePath(QStringLiteral("input/mine.css"));
  fuzzing::PutFile(sheet, bytes);
  const QStringList lines = core::FromAnsi(bytes).split(QLatin1Char('\n'));
  // Each text as its field keeps it: the record's width, trimmed.
  Texts texts{lines.value(0), lines.value(1), lines.value(2)};
  kWrite.Reached();
  const QString page = PageOf(texts, sheet);
  if (page.isEmpty() || fuzzing::Complaints() > 0) return 0;
  const pool::State& pool = pool::state();
  const QString team = core::FromAnsi(core::ToAnsi(pool.Pairings.SlotName(1))).left(20).trimmed();
  const QString label = core::FromAnsi(core::ToAnsi(pool.Setup.Text(u"PlayerIDLAB"))).trimmed();
  const QString id = core::FromAnsi(core::ToAnsi(pool.Players.PlayersID[1])).trimmed();
  fuzzing::Expect(HiddenValue(page, QStringLiteral("TEAM1")) == team, "the team name comes back from TEAM1");
  fuzzing::Expect(HiddenValue(page, QStringLiteral("PLAYERIDLAB")) == label, "the label comes back from PLAYERIDLAB");
  const QString option = QStringLiteral("<option value=\"") + webscripts::AsciiPageText(core::HtmlEscape(id)) + QStringLiteral("\">");
  fuzzing::Expect(id.isEmpty() || page.contains(option), "the player's ID comes back as his option");
  fuzzing::Expect(page.count(QStringLiteral("</style")) == 1, "the inline sheet ends only where the page ends it");
  fuzzing::Expect(std::all_of(page.cbegin(), page.cend(), [](QChar c) { return c.unicode() < 0x80; }),
                  "a character beyond ASCII in the page");
  // A team named "BYE" makes its game a fixed pick: another page, rightly.
  if (bracket::IsByeName(texts.Team)) return 0;

  const QString plain = PageOf(Texts{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")},
                               QDir(fuzzing::Root()).filePath(QStringLiteral("input/none.css")));
  fuzzing::Expect(Elements(page) == Elements(plain), "no other element appears");
  return 0;
}
