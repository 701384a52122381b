// The pick-entry form's head: the form element and every hidden field before the player
// table, in the order the pick scripts and the hosted service read them.
#include <QLocale>

#include "core/feedback.h"
#include "reports/html/banners.h"
#include "reports/html/colors.h"
#include "reports/html/stylerules.h"
#include "reports/picksheet/regionnames.h"
#include "reports/state.h"
#include "setup/templates.h"
#include "web/entrypage/entrypage.h"
#include "web/entrypage/pagecommon.h"
#include "web/scripts/entryfile.h"
#include "web/scripts/pickscript.h"

namespace entrypage {

using reports::pagelines::Write;

namespace {

// Writes the opening form tag and then a long run of hidden fields that carry the pool's layout,
// labels, styles, sheet texts and team names to the receiving script. WriteEntryFormHead() drives
// the group writers one after another, and their sequence is the field order in the page. The
// writers read the shared setup, report and run records and change none of them. Part of what they
// read, the instruction texts, is put there by the form body step, so that step has to come first.
// Unlike the body, nothing is kept for later: each line is written at once.
QString Flag(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }
// QString::number() ignores the system's locale, so a value such as 1000 is posted without a group
// separator.
QString Number(int value) { return QString::number(value); }
QString Rule(const char* selector) { return core::TrimRight(reports::styleRules().Rule(QLatin1String(selector))); }

void WriteRuleField(const char* name, const char* selector) { WriteHidden(QLatin1String(name), Rule(selector)); }

void WriteLayoutFields() {
  const pool::SetupRecord& s = Setup();
  const pool::ReportRecord& r = Report();
  WriteHidden(QStringLiteral("VALID"), webscripts::kValidNumber);
  WriteHidden(QStringLiteral("VERSION"), webscripts::kFormatVersion);
  // POOLSIZE is the number of slots in the bracket, while TEAMSIZE further down is the number of
  // teams really playing; a pool with empty slots posts two different numbers.
  WriteHidden(QStringLiteral("POOLSIZE"), Number(s.NumberOfTeams()));
  WriteHidden(QStringLiteral("POOLTYPE"), Number(s.Int(u"TemplateType")));
  WriteHidden(QStringLiteral("HEADTOHEAD"), s.Text(u"BracketOrHeadToHead").trimmed());
  WriteHidden(QStringLiteral("USEHOMEAWAY"), s.Text(u"UseHomeAway").trimmed());
  WriteHidden(QStringLiteral("TEAMSIZE"), Number(s.NumberOfTeamsPlaying()));
  for (int k = 1; k <= 4; ++k) {
    WriteHidden(QStringLiteral("QUADRANT%1").arg(k), s.Text(QStringLiteral("Region%1").arg(k)).trimmed());
  }
  // A second loop, so that all four plain region names come before the four centre names; merging
  // the loops would change the field order.
  for (int k = 1; k <= 4; ++k) {
    WriteHidden(QStringLiteral("QUADRANT%1CENTER").arg(k), reports::CenterRegionName(s.Text(QStringLiteral("Region%1").arg(k))));
  }
  WriteHidden(QStringLiteral("WEBSTYLE"), Number(r.Int(u"WebStyle")));
  WriteHidden(QStringLiteral("MAINIMAGE"), reports::ThemeMainImageName());
  // Despite their names these two fields carry plain widths, unlike the STYLE fields written
  // later, which carry rule texts.
  WriteHidden(QStringLiteral("LEFTSTYLE"), Number(reports::ThemeHeaderWidth()));
  WriteHidden(QStringLiteral("RIGHTSTYLE"), Number(reports::BannerFillWidth()));
  WriteHidden(QStringLiteral("STYLEIMAGE"), reports::ThemeStyleImageName());
  WriteHidden(QStringLiteral("SHOWLOGO"), r.Text(u"ShowLogo").trimmed());
  WriteHidden(QStringLiteral("THEME"), Number(r.Int(u"ThemeColor")));
  WriteHidden(QStringLiteral("TEMPLATENAME"), setup::templateRecord().TemplateName);
}

// The labels in the form's order: each info label followed by its REQ and then its INC
// field (the entry file's header has INC before REQ).
void WriteLabelFields() {
  const reports::WebEntryState& e = Entry();
  WriteHidden(QStringLiteral("PLAYERIDLAB"), Setup().Text(u"PlayerIDLAB").trimmed());
  for (int n = 1; n <= 5; ++n) {
    WriteHidden(QStringLiteral("PLAYERINFO%1LAB").arg(n), Setup().Text(QStringLiteral("PlayerInfo%1LAB").arg(n)).trimmed());
    // The required and included flags are posted independently, so a field can be marked required
    // here while it is not included.
    WriteHidden(QStringLiteral("PLAYERINFO%1REQ").arg(n), Flag(e.RequirePlayerInfo[n]));
    WriteHidden(QStringLiteral("PLAYERINFO%1INC").arg(n), Flag(e.IncludePlayerInfo[n]));
  }
  // The field is posted empty when comments are allowed and is missing altogether when they are
  // not.
  if (e.AllowComments) WriteHidden(QStringLiteral("PLAYERCOMMENT"), QString());
}

// The hosted methods' deadline, in the wizard pickers' Eastern Time, without leading zeros.
void WriteDeadlineFields() {
  const reports::WebEntryState& e = Entry();
  // The Advanced method posts no deadline fields, nor does a page without a deadline; the
  // receiving side sees them missing, not empty.
  if (e.Advanced || !e.DeadlineUsed) return;
  const QDate d = e.DeadlinePickerDate;
  const QTime t = e.DeadlinePickerTime;
  // Date and time are checked separately, and an invalid one leaves its three fields present but
  // empty. Without the check Qt's 0 for an invalid date and -1 for an invalid time would be posted
  // as if real. A time of 09:05 goes out as 9 and 5.
  WriteHidden(QStringLiteral("DEADYEAR"), d.isValid() ? Number(d.year()) : QString());
  WriteHidden(QStringLiteral("DEADMON"), d.isValid() ? Number(d.month()) : QString());
  WriteHidden(QStringLiteral("DEADDAY"), d.isValid() ? Number(d.day()) : QString());
  WriteHidden(QStringLiteral("DEADHOUR"), t.isValid() ? Number(t.hour()) : QString());
  WriteHidden(QStringLiteral("DEADMIN"), t.isValid() ? Number(t.minute()) : QString());
  WriteHidden(QStringLiteral("DEADSEC"), t.isValid() ? Number(t.second()) : QString());
}

void WriteStyleFields() {
  const pool::ReportRecord& r = Report();
  WriteHidden(QStringLiteral("TITLE"), reports::state().ReportTitle.trimmed());
  WriteHidden(QStringLiteral("TOURNEYNAME"), core::TrimRight(Setup().Text(u"Tourney_Name")));
  WriteRuleField("TITLESTYLE", ".title");
  WriteRuleField("SUBTITLESTYLE", ".subtitle");
  WriteRuleField("HEADINGSTYLE", "TH");
  WriteRuleField("DATAODDSTYLE", ".oddrow");
  WriteRuleField("DATAEVENSTYLE", ".evenrow");
  WriteRuleField("DATATABLESTYLE", ".datatable");
  WriteRuleField("INSTRUCTIONSSTYLE", ".instructions");
  WriteRuleField("HYPERLINKSTYLE", ".links");
  WriteRuleField("VISITEDSTYLE", "A:visited");
  WriteRuleField("HOVERLINKSTYLE", "A:hover");
  WriteRuleField("LINKLINKSTYLE", "A:link");
  // Both menu fields carry the menu's hover rule, as the hosted service has always read them.
  WriteRuleField("MENUHYPERLINKSTYLE", "A.topnav:hover");
  WriteRuleField("MENUHOVERLINKSTYLE", "A.topnav:hover");
  WriteHidden(QStringLiteral("USEBGIMAGE"), r.Text(u"WebUseBGImage").trimmed());
  WriteRuleField("BUTTONSTYLE", ".btn");
  WriteRuleField("BODYSTYLE", "body");
  const int style = r.Int(u"WebStyle");
  // The flex and filler rules are posted for page style 2 alone; other styles leave these five
  // fields out.
  if (style == 2) {
    WriteRuleField("FLEXSTYLE", ".flex");
    WriteRuleField("FLEXRIGHTSTYLE", ".flexright");
    WriteRuleField("FLEXTOPSTYLE", ".flextop");
    WriteRuleField("FILLERSTYLE", ".filler");
    WriteRuleField("FILLERPADDINGSTYLE", ".fillerpaddingstyle");
  }
  // The header rule needs both a page style other than 0 and the background image switched on.
  if (style != 0 && r.Text(u"WebUseBGImage") == QLatin1String("Y")) WriteRuleField("HEADERSTYLE", ".header");
}

void WriteMethodFields() {
  const reports::WebEntryState& e = Entry();
  // The three branches exclude each other and Advanced is tested first. It posts no WEBMETHOD
  // field, while the other two mark themselves with S and B.
  if (e.Advanced) {
    WriteHidden(QStringLiteral("MANAGEREMAIL"), Setup().Text(u"Contact_EMail").trimmed());
  } else if (SpecialAccount()) {
    // These two values are ASP expressions that the web server fills in at request time, so the
    // whole line is written out as it stands.
    Write(QStringLiteral("   <input type=hidden name=RECEIPTMODE value=\"<%=ReceiptMode%>\">"));
    Write(QStringLiteral("   <input type=hidden name=PLAYERCOPY value=\"<%=PlayerCopy%>\">"));
    WriteHidden(QStringLiteral("WEBMETHOD"), QStringLiteral("S"));
  } else {
    WriteHidden(QStringLiteral("CUSTOMERID"), Number(e.HostedCustomerID));
    WriteHidden(QStringLiteral("ADMINEMAIL"), core::GetAccountUserName().trimmed());
    WriteHidden(QStringLiteral("POOLID"), Number(e.PagePoolID));
    WriteHidden(QStringLiteral("RECEIPTMODE"), e.ReceiptMode.trimmed());
    WriteHidden(QStringLiteral("WEBMETHOD"), QStringLiteral("B"));
  }
}

void WriteSheetFields() {
  const pool::SetupRecord& s = Setup();
  const pool::ReportRecord& r = Report();
  const reports::State& run = reports::state();
  WriteHidden(QStringLiteral("ROUTEUSING"), Number(s.Int(u"RouteUsing")));
  // These strings were filled by the body's SheetFields(), and they are empty when the report has
  // its instructions switched off.
  WriteHidden(QStringLiteral("INSTRUCTIONS1"), core::TrimRight(run.SheetInstructions[1]));
  WriteHidden(QStringLiteral("INSTRUCTIONS2"), core::TrimRight(run.SheetInstructions[2]));
  WriteRuleField("INSTRUCTIONSSTYLE", ".instructions");
  WriteRuleField("PLAYERHEADINGSTYLE", ".playerheading");
  WriteRuleField("PLAYERDATASTYLE", ".playerdata");
  WriteRuleField("PLAYERDATAINPUTSTYLE", ".playerdatainput");
  WriteRuleField("ASOFTITLESTYLE", ".asoftitle");
  WriteHidden(QStringLiteral("HORIZLINE"), r.Text(u"LineOnOff").trimmed());
  WriteHidden(QStringLiteral("HORIZLINESIZE"), Number(r.Int(u"LineSize")));
  WriteHidden(QStringLiteral("HORIZLINECOLOR"),
              reports::HtmlColorValue(pool::state(), r.Int(u"LineColor"), r.Int(u"LineColorCustom")).trimmed());
  WriteHidden(QStringLiteral("BRACKETSTYLE"), r.Text(u"WebBracketStyle").trimmed());
  WriteHidden(QStringLiteral("CONFIDENCE"), s.Text(u"ConfidenceScoring").trimmed());
  WriteHidden(QStringLiteral("PRINTREGIONS"), r.Text(u"PrintRegions").trimmed());
  for (int k = 1; k <= 6; ++k) {
    WriteHidden(QStringLiteral("ROUND%1NAME").arg(k), core::TrimRight(s.Text(QStringLiteral("Round%1_Name").arg(k))));
  }
  WriteHidden(QStringLiteral("CHAMPIONNAME"), core::TrimRight(s.Text(u"Champion_Name")));
  WriteHidden(QStringLiteral("CELLSPACING"), Number(r.Int(u"CellSpacing")));
  WriteHidden(QStringLiteral("CELLPADDING"), Number(r.Int(u"CellPadding")));
  WriteHidden(QStringLiteral("PRINTBUTTON"), Flag(Entry().IncludePrintButton));
  // All 64 names are posted whatever the pool size. Field numbers run one ahead of team numbers:
  // TEAM18 is team 17, found in region 2 at index 1, as each region holds 16.
  for (int k = 1; k <= 64; ++k) {
    const int team = k - 1;
    WriteHidden(QStringLiteral("TEAM%1").arg(k), run.TeamNameByCode[team / 16 + 1][team % 16].trimmed());
  }
}

// The pick fields the game cells do not post: the rounds not yet open in drop-down style;
// every game of the bracket in point-and-click style and on the pre-registration page.
void WriteHiddenPicks(int lastGame) {
  const reports::State& run = reports::state();
  // The game cells post the picks up to lastGame as drop-downs or hidden fields, so this loop
  // starts right after it; starting earlier would post a PICK name twice.
  if (DropDownStyle() && !PreRegistration()) {
    for (int g = lastGame + 1; g <= 63; ++g) WriteHidden(QStringLiteral("PICK%1").arg(g), Number(kNoPick));
    return;
  }
  // Links do not post anything, so in this style the hidden fields carry the picks for the whole
  // bracket.
  const int first = BracketFirstGame(Setup().NumberOfTeams());
  // A size without a bracket has no games to post, and counting from 0 would produce a PICK0
  // field.
  if (first == 0) return;
  for (int g = first; g <= 63; ++g) {
    int value = kNoPick;
    const int order = g - first + 1;
    // A game already decided starts with its winner's team number. With the bracket starting at
    // 49, game 51 has order 3 and takes the third stored winner; orders above 32 keep kNoPick.
    if (!run.PickSheetTeams[g].trimmed().isEmpty() && order >= 1 && order <= 32) value = run.EntryRoundWinners[order];
    WriteHidden(QStringLiteral("PICK%1").arg(g), Number(value));
  }
}

}  // namespace

QString FormAction() {
  const reports::WebEntryState& e = Entry();
  if (e.Advanced) {
    // The manager's own script serves any pool size, so the size is not looked at in this branch.
    return webscripts::JoinServerPath(e.ScriptPath, e.ScriptFile);
  }
  QString file;
  switch (Setup().NumberOfTeams()) {
    case 2: file = QStringLiteral("pickentry2013_2.asp"); break;
    case 4: file = QStringLiteral("pickentry2013_4.asp"); break;
    case 8: file = QStringLiteral("pickentry2013_8.asp"); break;
    case 16: file = QStringLiteral("pickentry2013_16.asp"); break;
    case 32: file = QStringLiteral("pickentry2013_32.asp"); break;
    case 64: file = QStringLiteral("pickentry2013.asp"); break;
    // An unsupported size gives an empty address, which leaves here before a host is put in front
    // of it.
    default: return {};
  }
  // The bare file name is relative, so the browser looks for the script beside the page itself.
  if (core::IsHostedVariantAccount()) return file;
  return core::ProductWebHost() + QStringLiteral("/v2013/") + file;
}

void WriteEntryFormHead(int entryRound, int firstGame, int lastGame) {
  (void)firstGame;
  // Written ahead of the form and before the test below, so the server-side include is also there
  // on a page with the bare form.
  if (ContestServer()) Write(QStringLiteral("<!--#include VIRTUAL=\"/ContestIncludes/contestserver_entrycheckstop.asp\" -->"));
  // The bare form has no action and no hidden fields, matching the body, which leaves its cells
  // empty under the same condition.
  if (!FullForm()) {
    Write(QStringLiteral("<form Name=PickEntry>"));
    return;
  }
  // The form posts in the entry files' code page whatever character set the server names
  // for the page; a letter beyond it goes as a numeric reference.
  Write(QStringLiteral("<form Name=PickEntry method=POST action=\"") + Esc(FormAction()) +
        QStringLiteral("\" accept-charset=\"windows-1252\" onsubmit=\"return VerifyPage()\">"));
  // The team list and the update flag exist just on server-driven pages. The first is an ASP
  // expression filled in when the page is requested.
  if (ServerDriven()) {
    Write(QStringLiteral("   <input type=hidden name=strTeams value=\"<%=strTeams%>\">"));
    WriteHidden(QStringLiteral("PICKUPDATE"), QStringLiteral("N"));
  }
  WriteLayoutFields();
  WriteLabelFields();
  WriteDeadlineFields();
  WriteHidden(QStringLiteral("INCLUDETIES"), Flag(IncludeTies(entryRound)));
  WriteStyleFields();
  WriteMethodFields();
  WriteSheetFields();
  // lastGame decides where the drop-down style's hidden picks begin, so it has to agree with the
  // last game the body built a cell for.
  WriteHiddenPicks(lastGame);
}

}  // namespace entrypage
