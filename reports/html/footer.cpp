/*
 * Ends an HTML page and closes its file. WritePageFooter works out the credit text first, because
 * the pick-entry form carries it in a hidden field and the page shows it again below. It then
 * closes the tables WritePageHeader left open and lets the helpers add legends, rule line, form
 * controls, navigation and time stamp, in that order down the page. The helpers take their choices
 * from the report settings and the shared state and write straight to the current page file.
 * IncludeCustomHtml also serves the page header.
 */
#include "reports/html/footer.h"

#include <QFileInfo>
#include <QLocale>

#include "core/clock.h"
#include "core/feedback.h"
#include "core/linefile.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/html/banners.h"
#include "reports/html/colors.h"
#include "reports/html/navigation.h"
#include "reports/html/reportrecord.h"
#include "reports/html/stylerules.h"
#include "reports/html/webhooks.h"
#include "reports/html/pagelines.h"
#include "reports/run/linefile.h"
#include "reports/state.h"
#include "scoring/state.h"

namespace reports {
namespace {

using pagelines::Write;

// The comparison is exact: an empty or lower-case setting counts as off.
bool ReportFlag(const char16_t* member) { return Report().Text(member) == QLatin1String("Y"); }

// The scenario legend goes by the report code of the run, the elimination legend by the page's
// code as well, so an empty code switches off the second but not the first.
void WriteLegends(const QString& code) {
  const State& r = state();
  const scoring::State& s = scoring::state();
  if (r.ReportCode == QLatin1String("BF")) {
    Write(QStringLiteral("<span class=\"scoring\">* - ") + core::FormatThousands(r.RemainingScenarioCount()) +
          QStringLiteral(" Possible Scenarios Exist</span>"));
  }
  const QString kind = r.StandingsKind();
  if (ReportFlag(u"Report2ShowEliminated") && !s.ScenariosUnavailable && code == QLatin1String("ST") &&
      (kind == QLatin1String("C") || kind == QLatin1String("A"))) {
    Write(QStringLiteral("<span class=\"scoring\">* - Mathematically Eliminated From Finishing In The Top ") +
          QString::number(Report().Int(u"Report2ShowEliminatedPlaces")) + QStringLiteral(" Places</span>"));
  }
}

// The other web styles get no line at all. Basic with the line switched off still gets a break, so
// the credit does not run on from the text above.
void WriteRuleLine() {
  if (Report().Int(u"WebStyle") != 0) return;
  if (!ReportFlag(u"LineOnOff")) {
    Write(QStringLiteral("<br>"));
    return;
  }
  Write(QStringLiteral("<hr noshade size=\"") + QString::number(Report().Int(u"LineSize")) + QStringLiteral("\" color=\"") +
        HtmlColorValue(Report().Int(u"LineColor"), Report().Int(u"LineColorCustom")).trimmed() + QStringLiteral("\">"));
}

// Writes the hidden fields and buttons, then ends the form. WriteEntryControls calls it when the
// pairings are complete or the page is a pre-registration page, so the else branch below means
// complete pairings, even on a pre-registration page.
void WriteEntrySubmit(const QString& credit) {
  const WebEntryState& entry = webEntry();
  // The credit may hold links with quotes of their own; without the escape the first quote would
  // end the attribute.
  Write(QStringLiteral("   <input type=hidden name=FOOTER value=\"") + core::HtmlEscape(credit.trimmed()) +
        QStringLiteral("\">"));
  Write(QStringLiteral("   <input type=hidden name=FOOTERSTYLE value=\"") +
        core::HtmlEscape(styleRules().Rule(QStringLiteral(".footer")).trimmed()) + QStringLiteral("\">"));
  if (entry.PairingsIncomplete && entry.PreRegistrationPage) {
    Write({"   <input type=hidden name=PREREGISTER value=\"Y\">", "   <input type=hidden name=TIEBREAKER value=\"0\">",
           "   <input class=\"btn\" type=\"Submit\" value=\"Register\" name=\"Submit\"></CENTER>"});
  } else {
    Write({"   <input type=hidden name=PREREGISTER value=\"N\">",
           "   <br><input class=\"btn\" type=\"Submit\" value=\"Submit Picks\" name=\"Submit\">"});
    if (entry.ResetButton) {
      // A reset button puts the form controls back to their initial values; the reload used for
      // the other entry styles also runs the page's scripts again.
      Write(entry.EntryStyle == QLatin1String("D")
                ? QStringLiteral("<input class=\"btn\" type=\"reset\" value=\"Reset Picks\" name=\"Reset\">")
                : QStringLiteral("<input class=\"btn\" type=\"button\" value=\"Reset Picks\" name=\"Reset\" "
                                 "onClick=\"window.location.reload()\" >"));
    }
  }
  Write({"</form>", "<script language=\"javascript\">", "<!--", "   window.onload = InitWindow;", "// -->", "</script>"});
}

// The pick-entry form's controls and its end.
void WriteEntryControls(const QString& credit) {
  const WebEntryState& entry = webEntry();
  // The field appears when a pool password is set. Its value is left empty, so the page does not
  // carry the password.
  if (!entry.EntryPassword.trimmed().isEmpty()) {
    Write(QStringLiteral("<br><span class=\"playerheading\">Pool Password: </span><input class=playerdatainput type=text "
                         "size=15 name=PLAYERPASSWORD value=\"\"><br>"));
  }
  if (entry.EmailCopy && !entry.Advanced) {
    Write({"<br><span class=\"playerheading\">Email Me a Copy</span>&nbsp;&nbsp;",
           "<input class=playerdatainput type=checkbox name=PLAYERCOPY value=\"Y\">&nbsp;&nbsp;",
           "<span class=\"playerheading\">Format:</span>&nbsp;&nbsp;", "<select class=playerdatainput name=EMAILFORMAT>",
           "<option value=\"HTML\">HTML</option>", "<option value=\"TEXT\">Text</option>", "</select><br>"});
    Write(QStringLiteral("<input type=hidden name=EMAILIMAGEFORMAT value=\"") + QString::number(entry.EmailImageOption) +
          QStringLiteral("\">"));
  }
  if (entry.AllowComments) {
    Write(QStringLiteral("<br><span class=\"playerheading\">Comment: </span><br><textarea class=playerdatainput cols=50 "
                         "rows=3 name=PLAYERCOMMENTINPUT value=\"\" onkeypress=\"return imposeMaxLength(this, 90);\" "
                         "></textarea><br>"));
  }
  // Both branches end the form exactly once. With incomplete pairings outside pre-registration
  // there is no submit button and no InitWindow call.
  if (!entry.PairingsIncomplete || entry.PreRegistrationPage) {
    WriteEntrySubmit(credit);
  } else {
    Write(QStringLiteral("</form>"));
  }
  if (pool::state().ContestServerMode) {
    Write(QStringLiteral("<!--#include VIRTUAL=\"/ContestIncludes/contestserver_entrychecksbottom.asp\" -->"));
  }
}

// Hyperlink locations 0 to 2 belong to the page top and 3 to 5 to the bottom; WritePageNavigation
// takes the remainder by 3 as the alignment, so 4 is bottom centre.
void WriteBottomNavigation(const QString& code) {
  const State& r = state();
  const int location = Report().Int(u"HyperlinkLocation");
  const int style = Report().Int(u"HyperlinkStyle");
  if (!code.isEmpty() && location > 2 && r.ReportPageNumber < kSinglePage && style != 4) {
    WritePageNavigation(style, location);
  }
  const int numbers = Report().Int(u"PageNumbersBottom");
  // The setting 1 to 3 becomes location 3 to 5, which gives left, centre and right. The page top
  // passes the setting less 1 and gets the same alignments.
  if (numbers != 0 && !code.isEmpty()) WritePageNavigation(kPageNumberStyle, 2 + numbers);
}

void WriteTimeStamp() {
  if (!core::state().BuildingWebSite || pool::state().Setup.Text(u"WebSiteTimeStamp") != QLatin1String("Y")) return;
  // Date and time come from one reading of the clock, so they cannot fall on different sides of
  // midnight. The C locale keeps the AM/PM form the same whatever the machine's language.
  const QDateTime now = core::Now();
  const QLocale c = QLocale::c();
  Write(QStringLiteral("<span class=\"asoftitle\"><center>Last Updated On: ") + c.toString(now.date(), QStringLiteral("M/d/yyyy")) +
        QStringLiteral(" at ") + c.toString(now.time(), QStringLiteral("h:mm AP")) + QStringLiteral("</center></span>"));
}

void ReportFooterFailure(const core::Status& failed) {
  core::ShowMessage(QStringLiteral("An error occurred writing the HTML file footer.\n\n") + core::ErrorTail(failed),
                    core::MB_ICONINFORMATION);
  // WritePageHeader tests this flag after the document head and goes no further when it is set.
  core::state().AbortRequested = QStringLiteral("Y");
}

// The kind is also the word shown in the messages of IncludeCustomHtml. An unknown kind gives an
// empty member name.
QString CustomHtmlMember(const QString& kind) {
  if (kind == QLatin1String("header")) return QStringLiteral("HeaderHTMLFile");
  if (kind == QLatin1String("footer")) return QStringLiteral("FooterHTMLFile");
  if (kind == QLatin1String("meta")) return QStringLiteral("MetaHTMLFile");
  if (kind == QLatin1String("genericentry")) return QStringLiteral("GenericEntry");
  return {};
}

}  // namespace

// On a page the result is HTML ready to write, so callers escape it just where it goes into an
// attribute. A setting other than C or D gives an empty credit.
QString FooterCreditText() {
  if (pool::state().ContestServerMode) return QStringLiteral("<%=ContestFooter%>");
  const QString footer = Report().Text(u"Footer").trimmed();
  // The custom text is returned as typed, so markup in it takes effect on a page.
  if (footer == QLatin1String("C")) return Report().Text(u"CustomFooter").trimmed();
  if (footer != QLatin1String("D")) return {};
  const bool page = !state().PaperMode;
  const pool::SetupRecord& setup = pool::state().Setup;
  QString product = QStringLiteral("Brackora Pro") + QLatin1Char(' ') + QStringLiteral("2013");
  if (page) product = QStringLiteral("<a href=\"") + core::kProductWebSite + QStringLiteral("\">") + product + QStringLiteral("</a>");
  const QString name = core::TrimRight(setup.Text(u"Contact_Name"));
  // Without a contact name the e-mail setting is not used either.
  if (name.isEmpty()) return QStringLiteral("Powered by ") + product;
  QString who = page ? core::HtmlEscape(name) : name;
  const QString email = setup.Text(u"Contact_EMail").trimmed();
  if (page && !email.isEmpty()) {
    who = QStringLiteral("<a href=\"mailto:") + core::HtmlEscape(email) + QStringLiteral("\">") + who + QStringLiteral("</a>");
  }
  return QStringLiteral("Powered by ") + who + QStringLiteral(" using ") + product;
}

QString IncludeCustomHtml(const QString& kind, bool asText) {
  const QString path = Report().Text(CustomHtmlMember(kind)).trimmed();
  // The contest server keeps the fragment itself where the pool keeps a path.
  if (pool::state().ContestServerMode) {
    if (asText) return core::TrimRight(path);
    pageFile().WriteLine(path);
    return {};
  }
  // A blank path does not exist either and would raise this message, so the page writers test the
  // setting before they call.
  if (!QFileInfo::exists(path)) {
    core::ShowMessage(QStringLiteral("Your custom HTML ") + kind + QStringLiteral(" file could not be found.\n\n") + path +
                          QStringLiteral("\n\nThe report will not include your custom HTML ") + kind + QLatin1Char('.'),
                      core::MB_ICONINFORMATION);
    return {};
  }
  QStringList lines;
  // The whole file is read before a line of it is written, so a failed read leaves no half
  // fragment in the page.
  const core::Status read = core::ReadAnsiLines(path, &lines);
  if (!read.ok()) {
    core::ShowMessage(QStringLiteral("An error occurred trying to include your custom HTML ") + kind +
                          QStringLiteral(" file and will not be included in the report.\n\n") + core::ErrorTail(read),
                      core::MB_ICONINFORMATION);
    return {};
  }
  QString text;
  for (const QString& line : lines) {
    if (asText) {
      core::AppendLine(text, core::TrimRight(line));
    } else {
      pageFile().WriteLine(core::TrimRight(line));
    }
  }
  return text;
}

void WritePageFooter(const QString& code) {
  const QString credit = FooterCreditText();
  const bool webSite = code == QLatin1String("WS");
  // Closes the data table that the column headings opened and the report's rows filled.
  if (!webSite) Write(QStringLiteral("</table>"));
  // The codes for which WritePageHeader opens no outer frame table. The two lists must stay
  // complementary: a framed code added there must stay out of this one, or the tables no longer
  // balance.
  static const char* const kNoFrame[] = {"XX", "PS", "TR", "PP", "TE", "WS"};
  if (std::none_of(std::begin(kNoFrame), std::end(kNoFrame), [&](const char* c) { return code == QLatin1String(c); })) {
    Write(QStringLiteral("</td></tr></table>"));
  }
  // The empty code keeps the elimination legend and the bottom navigation off a game page.
  const QString pageCode = code == QLatin1String("XX") ? QString() : code;
  WriteLegends(pageCode);
  WriteRuleLine();
  if (pageCode == QLatin1String("TE")) WriteEntryControls(credit);
  if (webEntry().TeamsFromDatabase) Write(QStringLiteral("<% End If%>"));
  const int style = Report().Int(u"WebStyle");
  if (style != 0) {
    Write(TitleTableHtml(credit, QStringLiteral("footer"), true, 100, QStringLiteral("align=center"), true, true));
  } else {
    Write(QStringLiteral("<span class=\"footer\">") + core::TrimRight(credit) + QStringLiteral("</span>"));
  }
  WriteBottomNavigation(pageCode);
  // The Themed style has one more table around the page; it ends after the navigation so that the
  // links stay inside it.
  if (style == 2) Write(QStringLiteral("</td></tr></table>"));
  WriteTimeStamp();
  Write({"<table><tr><td>&nbsp;</td></tr></table>", "</body>"});
  if (!Report().Text(u"FooterHTMLFile").trimmed().isEmpty()) IncludeCustomHtml(QStringLiteral("footer"), false);
  Write(QStringLiteral("</html>"));
  // The write status is taken before the close, and the close happens whatever that status is. A
  // write failure takes precedence, so at most one message appears.
  const core::Status written = pageFile().WriteStatus();
  const core::Status closed = pageFile().Close();
  if (!written.ok()) {
    ReportFooterFailure(written);
  } else if (!closed.ok()) {
    ReportFooterFailure(closed);
  }
}

}  // namespace reports
