#pragma once
// The pick-entry page tests' pool and page: the page-frame pool shaped to a bracket or a
// head-to-head pool of a size, the entry page hooks installed, the entry page settings of
// one generation, the page written through the report run and read back, and its form's
// fields parsed in order.
#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

#include "bracket/bracketsize.h"
#include "bracket/byes.h"
#include "core/codec.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "reports/html/webhooks.h"
#include "reports/picksheet/pickreport.h"
#include "reports/services.h"
#include "tests/support/framefixture.h"
#include "setup/templates.h"
#include "tests/support/answerer.h"
#include "tests/support/support.h"
#include "web/entrypage/entrypage.h"
#include "web/scripts/pagetext.h"

namespace entrytest {

// One field of the form as the page writes it.
struct FormField {
  QString Tag;   // input, select, textarea
  QString Type;  // the input's type, lower case ("hidden", "text", "checkbox", "button", "submit")
  QString Name;
  QString Value;
  int Tab = -1;
  QStringList OptionValues;  // a select's options ("" when an option has no value)
  QStringList OptionTexts;
  QString Attributes;        // the opening tag's text
};

inline QString Attribute(const QString& tag, const QString& name) {
  const QRegularExpression re(QStringLiteral("\\b") + name +
                                  QStringLiteral(R"re(\s*=\s*(?:"([^"]*)"|([^\s>]*)))re"),
                              QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(tag);
  if (!m.hasMatch()) return {};
  return m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2);
}

inline bool HasAttribute(const QString& tag, const QString& name) {
  return tag.contains(QRegularExpression(QStringLiteral("\\s") + name + QStringLiteral("[\\s=>]"),
                                         QRegularExpression::CaseInsensitiveOption));
}

// "&amp;" and friends, and numeric references, back to text, as a browser reads an attribute.
inline QString Unescape(const QString& text) { return webscripts::UnescapedPageText(text); }

// The fields of the page's form in document order (scripts and comments skipped).
inline std::vector<FormField> ParseFields(const QString& page) {
  static const QRegularExpression skip(QStringLiteral(R"(<script\b.*?</script\s*>|<!--.*?-->)"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
  QString text = page;
  text.remove(skip);
  static const QRegularExpression element(QStringLiteral(R"re(<(input|select|textarea)\b((?:"[^"]*"|[^">])*)>)re"),
                                          QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression option(QStringLiteral(R"(<option\b([^>]*)>([^<]*))"),
                                         QRegularExpression::CaseInsensitiveOption);
  std::vector<FormField> fields;
  for (auto it = element.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    FormField f;
    f.Tag = m.captured(1).toLower();
    f.Attributes = m.captured(2);
    f.Name = Attribute(f.Attributes, QStringLiteral("name"));
    f.Type = f.Tag == QLatin1String("input") ? Attribute(f.Attributes, QStringLiteral("type")).toLower() : f.Tag;
    f.Value = Unescape(Attribute(f.Attributes, QStringLiteral("value")));
    const QString tab = Attribute(f.Attributes, QStringLiteral("tabindex"));
    if (!tab.isEmpty()) f.Tab = tab.toInt();
    if (f.Tag == QLatin1String("select")) {
      const qsizetype end = text.indexOf(QStringLiteral("</select>"), m.capturedEnd(), Qt::CaseInsensitive);
      const QString body = text.mid(m.capturedEnd(), end - m.capturedEnd());
      for (auto o = option.globalMatch(body); o.hasNext();) {
        const QRegularExpressionMatch om = o.next();
        f.OptionValues << (HasAttribute(om.captured(1), QStringLiteral("value")) ? Unescape(Attribute(om.captured(1), QStringLiteral("value")))
                                                                                : QString());
        f.OptionTexts << Unescape(om.captured(2)).trimmed();
      }
    }
    fields.push_back(f);
  }
  return fields;
}

inline QStringList Names(const std::vector<FormField>& fields) {
  QStringList names;
  for (const FormField& f : fields) names << f.Name;
  return names;
}

inline const FormField* Find(const std::vector<FormField>& fields, const QString& name) {
  for (const FormField& f : fields) {
    if (f.Name == name) return &f;
  }
  return nullptr;
}

// ---- the form protocol's tables ----

// What a page variant changes in the tables.
struct Expect {
  bool Server = false;         // strTeams, PICKUPDATE
  bool Comments = false;       // PLAYERCOMMENT, PLAYERCOMMENTINPUT
  bool Deadline = false;       // the six DEAD* fields
  char Method = 'B';           // 'A' Advanced, 'B' Simple / Basic, 'S' special account
  QMap<int, int> HiddenPicks;  // game -> value of the form head's hidden PICK fields
  QStringList Player;          // the player cells' fields
  int Versus = 0;              // VERSUS1..n
  bool PreRegister = false;
  bool Reset = false;
};

inline QStringList Range(const QString& stem, int first, int last, const QString& tail = QString()) {
  QStringList names;
  for (int k = first; k <= last; ++k) names << stem + QString::number(k) + tail;
  return names;
}

inline QStringList HeadNames(const Expect& x) {
  QStringList n;
  if (x.Server) n << "strTeams" << "PICKUPDATE";
  n << "VALID" << "VERSION" << "POOLSIZE" << "POOLTYPE" << "HEADTOHEAD" << "USEHOMEAWAY" << "TEAMSIZE";
  n << Range("QUADRANT", 1, 4) << Range("QUADRANT", 1, 4, "CENTER");
  n << "WEBSTYLE" << "MAINIMAGE" << "LEFTSTYLE" << "RIGHTSTYLE" << "STYLEIMAGE" << "SHOWLOGO" << "THEME" << "TEMPLATENAME"
    << "PLAYERIDLAB";
  for (int k = 1; k <= 5; ++k) n << QString("PLAYERINFO%1LAB").arg(k) << QString("PLAYERINFO%1REQ").arg(k) << QString("PLAYERINFO%1INC").arg(k);
  if (x.Comments) n << "PLAYERCOMMENT";
  if (x.Deadline) n << "DEADYEAR" << "DEADMON" << "DEADDAY" << "DEADHOUR" << "DEADMIN" << "DEADSEC";
  n << "INCLUDETIES" << "TITLE" << "TOURNEYNAME" << "TITLESTYLE" << "SUBTITLESTYLE" << "HEADINGSTYLE" << "DATAODDSTYLE"
    << "DATAEVENSTYLE" << "DATATABLESTYLE" << "INSTRUCTIONSSTYLE" << "HYPERLINKSTYLE" << "VISITEDSTYLE" << "HOVERLINKSTYLE"
    << "LINKLINKSTYLE" << "MENUHYPERLINKSTYLE" << "MENUHOVERLINKSTYLE" << "USEBGIMAGE" << "BUTTONSTYLE" << "BODYSTYLE";
  if (x.Method == 'A') n << "MANAGEREMAIL";
  if (x.Method == 'S') n << "RECEIPTMODE" << "PLAYERCOPY" << "WEBMETHOD";
  if (x.Method == 'B') n << "CUSTOMERID" << "ADMINEMAIL" << "POOLID" << "RECEIPTMODE" << "WEBMETHOD";
  n << "ROUTEUSING" << "INSTRUCTIONS1" << "INSTRUCTIONS2" << "INSTRUCTIONSSTYLE" << "PLAYERHEADINGSTYLE" << "PLAYERDATASTYLE"
    << "PLAYERDATAINPUTSTYLE" << "ASOFTITLESTYLE" << "HORIZLINE" << "HORIZLINESIZE" << "HORIZLINECOLOR" << "BRACKETSTYLE"
    << "CONFIDENCE" << "PRINTREGIONS" << Range("ROUND", 1, 6, "NAME") << "CHAMPIONNAME" << "CELLSPACING" << "CELLPADDING"
    << "PRINTBUTTON" << Range("TEAM", 1, 64);
  for (auto it = x.HiddenPicks.cbegin(); it != x.HiddenPicks.cend(); ++it) n << QString("PICK%1").arg(it.key());
  return n;
}

inline const QStringList kRuleNames = {"TIEBREAKSFLAG", "TIEBREAKSTYLE", "TIEBREAK1",    "TIEBREAK2",     "TIEBREAK3",
                                "TIEBREAKERLABEL", "SCORINGFLAG", "SCORINGTYPE1", "SCORINGTYPE2",  "SCORINGTYPE3",
                                "SCORINGTYPE4",  "SCORINGSTYLE",  "COMMENTS",     "COMMENTS1",     "COMMENTS2",
                                "COMMENTS3",     "COMMENTSSTYLE", "BACKGROUNDIMAGE", "BACKGROUNDCOLOR", "REDIRECTTYPE",
                                "REDIRECTURL"};

inline QStringList FooterNames(const Expect& x) {
  QStringList n;
  if (x.Comments) n << "PLAYERCOMMENTINPUT";
  n << "FOOTER" << "FOOTERSTYLE" << "PREREGISTER";
  if (x.PreRegister) n << "TIEBREAKER";
  n << "Submit";
  if (x.Reset) n << "Reset";
  return n;
}

class EntryPageTest : public reporttest::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    // The pool's members by name (the account and contest rules read them so).
    pool::InstallPoolServices();
    reports::InstallReportServices();
    entrypage::InstallEntryPageHooks();
    reports::webEntry() = reports::WebEntryState{};
    reports::WebEntryState& e = entry();
    e.OutputFolder = QDir(Dir()).filePath(QStringLiteral("entry"));
    e.EntryStyle = QStringLiteral("D");
    pool().Setup.SetText(u"PlayerIDLAB", QStringLiteral("Player"));
    pool().Setup.SetText(u"Use_Team_Records", QStringLiteral("N"));
    pool().Setup.SetText(u"TourneyEntryFile", QStringLiteral("tournamententry"));
    pool().Setup.SetText(u"Contact_EMail", QStringLiteral("boss@example.com"));
    for (int element = 1; element <= 40; ++element) pool().Report.SetInt(u"Report1Fields", 0, element);
    setup::templateRecord().TemplateName = QStringLiteral("College Basketball");
    // The Basic page style: its head has no theme fields and no theme images.
    pool().Report.SetInt(u"WebStyle", 0);
  }
  void TearDown() override {
    reports::webHooks() = reports::WebHooks{};
    reports::webEntry() = reports::WebEntryState{};
    FrameTest::TearDown();
  }

  reports::WebEntryState& entry() { return reports::webEntry(); }

  // A bracket ("B") or head-to-head ("H") pool of the size; a head-to-head pool is picked
  // one round at a time, its first round open.
  void Shape(int size, const char* format = "B", int playing = 0) {
    testsupport::ShapeStandardPool(pool().Setup, pool().Pairings, size, format);
    bracket::ApplyBracketSize(size, 64, 0, 64, size, pool());
    // Unseeded, so that a team's name reads the same in every cell.
    for (int slot = 1; slot <= 64; ++slot) pool().Pairings.SetTeamSeed(slot, 0);
    pool().Setup.SetInt(u"NumberOfTeamsPlaying", playing > 0 ? playing : size);
    if (QLatin1String(format) == QLatin1String("H")) {
      pool().Setup.SetText(u"RoundByRound", QStringLiteral("Y"));
      pool().Setup.SetInt(u"RoundsAtATime", 0);
    }
  }
  void TotalPointsTieBreaker() { pool().Setup.SetInt(u"TieBreak1", 1); }

  QString PageFile() const { return QDir(reports::webEntry().OutputFolder).filePath(QStringLiteral("tournamententry.html")); }

  // Writes the page as the report run does and returns its text ("" when none was written).
  QString WritePage(const QString& title = QStringLiteral("Tournament Entry"), bool expectWritten = true) {
    QDir().mkpath(entry().OutputFolder);
    reports::State& r = run();
    r.ReportCode = QStringLiteral("TE");
    r.ReportOutputMode = reports::OUTPUT_BROWSER;
    r.PaperMode = false;
    r.ReportTitle = title;
    core::state().AbortRequested = QStringLiteral("N");
    reports::WritePickSheetReport();
    const QString page = core::FromAnsi(testsupport::ReadBytes(PageFile()));
    if (expectWritten && page.isEmpty()) ADD_FAILURE() << "no page written; shown: " << qPrintable(testsupport::answerer().Prompts().join(" | "));
    return page;
  }

  std::vector<FormField> Fields(const QString& page) { return ParseFields(page); }
};

}  // namespace entrytest
