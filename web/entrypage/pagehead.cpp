// The head of every report page: the server code of a database-driven or contest-server
// entry page, the document head with its banner and title, and the style rules, inline
// or in style-sheet files beside the page.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <exception>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/status.h"
#include "reports/html/colors.h"
#include "reports/html/footer.h"
#include "reports/html/stylerules.h"
#include "reports/run/folders.h"
#include "reports/state.h"
#include "web/entrypage/entrypage.h"
#include "web/entrypage/pagecommon.h"
#include "web/scripts/pagetext.h"

namespace entrypage {

using reports::pagelines::Write;

namespace {

const QString kCommonSheet = QStringLiteral("brackora.css");
const QString kEntrySheet = QStringLiteral("tournamententry.css");

// A sheet being written: its lines are kept until it is closed, and the file is written
// only when its text differs from what the folder holds (a site of many pages writes its
// one common sheet once).
struct CssSheet {
  bool Open = false;
  QString Path;
  QStringList Lines;
};

CssSheet& Sheet(bool entry) {
  static CssSheet common;
  static CssSheet entrySheet;
  return entry ? entrySheet : common;
}

void ShowFailure(const QString& sentence, const core::Status& error) {
  core::ShowMessage(sentence + QStringLiteral("\n\n") + core::ErrorTail(error), core::MB_ICONINFORMATION);
  core::state().AbortRequested = QStringLiteral("Y");
}

bool IsEntryPage() { return reports::state().ReportCode == QLatin1String("TE"); }

// The style mode of this page: the Simple entry page is one file, so its sheets go inline.
int StyleMode() {
  const int mode = Report().Int(u"CSSStyle");
  if (IsEntryPage() && Entry().SimplePage && mode == 2) return 1;
  return mode;
}

QString CssFile() { return Report().Text(u"CSSFile").trimmed(); }

// The manager's sheet as a browser read it beside a page in the code page: by its byte-order
// mark, and otherwise as a file from outside is read (UTF-8 where its bytes are that, as a
// sheet that names UTF-8 is, else the code page).
QString ManagerSheetText(const QByteArray& bytes) {
  if (bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE")) {
    QStringDecoder utf16(bytes.startsWith("\xFE\xFF") ? QStringDecoder::Utf16BE : QStringDecoder::Utf16LE,
                         QStringDecoder::Flag::Stateless);
    return utf16(bytes.mid(2));
  }
  bool utf8 = false;
  return core::FromAnsiOrUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes, &utf8);
}

// A VBScript string literal of the text.
QString VbString(const QString& text) {
  QString doubled = text;
  doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  doubled.replace(QLatin1Char('\r'), QLatin1Char(' '));
  doubled.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// ---- the server code of a database-driven or contest page ----

void WriteServerPreamble(bool contest) {
  if (contest) {
    const QString hashes = QStringLiteral("'######################################################");
    Write(QStringLiteral("<%"));
    Write(hashes);
    Write(QStringLiteral("'# You can include your custom ASP code here to set"));
    Write(QStringLiteral("'# the PlayerID value to be used to lookup entries"));
    Write(QStringLiteral("'# or any other ASP processing you would like to do"));
    Write(hashes);
  } else {
    Write({"<%@ LANGUAGE = \"VBScript\" %>", "<%", "Option Explicit"});
  }
  Write(QStringLiteral("Dim PlayerID, PostMessage"));
  if (contest) {
    Write(QStringLiteral("PlayerID = Session(\"UserName\")"));
  } else {
    Write({"%>", "<!--#include file=\"clientcode.asp\" -->", "<%"});
  }
}

void WriteDeadlineAndTeams(const QString& poolId) {
  Write(QStringLiteral("strSQL = \"SELECT WEBDEPLOYDEADLINE, WEBDEPLOYDEADLINEDATE, WEBDEPLOYDEADLINETIME FROM "
                       "OPTWEBDEPLOY WHERE POOLID = ") +
        poolId + QLatin1Char('"'));
  Write({"Set dbRs = dbConn.Execute(strSQL)",
         "If Not dbRs.EOF Then",
         "  If Trim(dbRs(\"WEBDEPLOYDEADLINE\")) = \"Y\" Then",
         "    If Now() > CDate(Trim(dbRs(\"WEBDEPLOYDEADLINEDATE\")) & \" \" & Trim(dbRs(\"WEBDEPLOYDEADLINETIME\"))) Then",
         "      dbRs.Close",
         "      dbConn.Close",
         "      Response.Redirect \"closed.asp\"",
         "    End If",
         "  End If",
         "End If",
         "dbRs.Close"});
  Write(QStringLiteral("strSQL = \"SELECT Team, TeamFull FROM PAIRBRACKET WHERE POOLID = ") + poolId +
        QStringLiteral(" ORDER BY CHILDID\""));
  Write({"Set dbRs = dbConn.Execute(strSQL)",
         "arrIndex = 0",
         "bReady = False",
         "Do While Not dbRs.EOF And arrIndex <= 63",
         "  arrBracketTeams(arrIndex) = Trim(dbRs(\"Team\") & \"\")",
         "  arrVersus(arrIndex) = Trim(dbRs(\"TeamFull\") & \"\")",
         "  If arrBracketTeams(arrIndex) <> \"\" Then bReady = True",
         "  arrIndex = arrIndex + 1",
         "  dbRs.MoveNext",
         "Loop",
         "dbRs.Close"});
}

// The player's stored entry: the player id goes in as a parameter of the command, never
// into the statement's text.
void WriteStoredPicks(bool contest, const QString& poolId) {
  const int teams = Setup().NumberOfTeamsPlaying();
  Write(QStringLiteral("Dim strPicks, strIndex, strHold, arrTeams, strTeams, strTieBreaker, iArr, dbCmd"));
  if (contest) {
    Write(QStringLiteral("strSQL = \"SELECT PICKDATA FROM CONTESTPLAYERPICKS WITH(NOLOCK) WHERE CONTESTPLAYERID = "
                         "(SELECT CONTESTPLAYERID FROM CONTESTPLAYER WITH(NOLOCK) WHERE CONTESTID = ") +
          poolId + QStringLiteral(" AND USERNAME = ?)\""));
  } else {
    Write(QStringLiteral("strSQL = \"SELECT * FROM WEBDEPLOYDATA WHERE POOLID = ") + poolId +
          QStringLiteral(" AND PLAYERID = ?\""));
  }
  Write({"Set dbCmd = Server.CreateObject(\"ADODB.Command\")",
         "Set dbCmd.ActiveConnection = dbConn",
         "dbCmd.CommandText = strSQL",
         "dbCmd.Parameters.Append dbCmd.CreateParameter(\"PLAYERID\", 200, 1, 255, Trim(PlayerID & \"\"))",
         "Set dbRs = dbCmd.Execute",
         "If Not dbRs.EOF Then",
         "  strPicks = dbRs(\"PICKDATA\") & \"\"",
         "  strIndex = InStr(strPicks, \"G1=\")",
         "  If strIndex > 0 Then strPicks = Mid(strPicks, strIndex)"});
  Write(QStringLiteral("  arrTeams = Split(strPicks, \",\", ") + QString::number(teams + 1) + QStringLiteral(")"));
  Write(QStringLiteral("  ReDim Preserve arrTeams(") + QString::number(teams - 1) + QStringLiteral(")"));
  Write(QStringLiteral("  For iArr = 0 To ") + QString::number(teams - 2));
  Write({"    strHold = arrTeams(iArr)",
         "    strIndex = InStr(strHold, \"=\")",
         "    If strIndex > 0 Then arrTeams(iArr) = CStr(CInt(Mid(strHold, strIndex + 1)) + 1)",
         "  Next"});
  Write(QStringLiteral("  strHold = arrTeams(") + QString::number(teams - 1) + QStringLiteral(")"));
  Write({"  strTieBreaker = Mid(strHold, InStr(strHold, \"=\") + 1)", "  strTeams = Join(arrTeams, \",\")", "Else"});
  // No stored entry: every game holds the marker T + 1.
  QStringList none;
  for (int k = 0; k < teams - 1; ++k) none << QString::number(teams + 1);
  Write(QStringLiteral("  strTeams = \"") + none.join(QLatin1Char(',')) + QStringLiteral("\""));
  Write({"  strTieBreaker = \"\"", "End If", "dbRs.Close", "Set dbRs = Nothing", "Set dbCmd = Nothing"});
}

void WriteServerCode() {
  const bool contest = ContestServer();
  WriteServerPreamble(contest);
  if (IsEntryPage()) {
    const QString poolId = QString::number(core::ContestId());
    Write(QStringLiteral("Dim dbConn, dbRs, arrBracketTeams(63), arrVersus(63), arrIndex, bReady, strSQL"));
    Write(QStringLiteral("Set dbConn = Server.CreateObject(\"ADODB.Connection\")"));
    Write(QStringLiteral("dbConn.Open ") + VbString(core::ContestPath().trimmed()));
    if (!contest) WriteDeadlineAndTeams(poolId);
    WriteStoredPicks(contest, poolId);
    Write({"dbConn.Close", "Set dbConn = Nothing"});
  }
  Write({"PostMessage = \"\"", "If LCase(Request.QueryString(\"post\")) = \"y\" Then PostMessage = \"Picks saved.\"", "%>"});
}

// ---- the document head ----

void WriteBanner() {
  const QString stars(81, QLatin1Char('*'));
  Write(QStringLiteral("<!--"));
  Write(stars);
  Write(QStringLiteral("** This page was generated using Brackora Pro 2013 (") + core::kProductWebSite + QLatin1Char(')'));
  Write(stars);
  Write(QStringLiteral("-->"));
}

// The entry page's own rules: the drop-down's small selects and red "no pick" options, or
// the point-and-click links in the data font.
QStringList EntryRules() {
  QStringList rules;
  if (DropDownStyle()) {
    rules << QStringLiteral("   SELECT {FONT-SIZE: xx-small}") << QStringLiteral("   OPTION.NoPickMade {COLOR: red}");
  } else {
    const pool::ReportRecord& r = Report();
    const pool::State& pool = pool::state();
    const reports::WebEntryState& e = Entry();
    const QString size = reports::FontSizeToPixels(r.Int(u"DataFontSize"));
    const QString family = core::CssFontFamily(core::QuoteIfSpaced(core::TrimRight(r.Text(u"DataFontName"))));
    const QString weight = core::CssBoldWord(r.Text(u"DataFontBold"));
    const QString style = core::CssItalicWord(r.Text(u"DataFontItalic"));
    const QString colour = reports::HtmlColorValue(pool, r.Int(u"DataOddForeColor"), r.Int(u"DataOddForeColorCustom")).trimmed();
    const QString font = QStringLiteral("{FONT-SIZE: ") + size + QStringLiteral(";FONT-FAMILY: ") + family;
    const QString link = font + QStringLiteral(";FONT-WEIGHT: ") + weight + QStringLiteral(";FONT-STYLE: ") + style +
                         QStringLiteral(";color: ") + colour + QStringLiteral("; text-decoration: none;}");
    rules << QStringLiteral("A.pick:visited ") + link << QStringLiteral("A.pick:link ") + link;
    if (e.UseHoverColor) {
      rules << QStringLiteral("A.pick:hover ") + font + QStringLiteral(";COLOR: ") +
                   reports::HtmlColorValue(pool, e.HoverColorIndex, e.HoverColorCustom).trimmed() +
                   QStringLiteral("; text-decoration: none;FONT-WEIGHT: ") + core::CssBoldWord(e.HoverBold) +
                   QStringLiteral(";FONT-STYLE: ") + core::CssItalicWord(e.HoverItalic) + QLatin1Char('}');
    } else {
      rules << QStringLiteral("A.pick:hover ") + link;
    }
    rules << QStringLiteral("A.pick:active ") + link << QStringLiteral("A.pick {position:relative;}");
    if (e.UseMissingPicks) {
      rules << QStringLiteral(".missingpick ") + font + QStringLiteral(";FONT-WEIGHT: ") + weight +
                   QStringLiteral(";FONT-STYLE: ") + style + QStringLiteral(";color: ") + colour +
                   QStringLiteral("; text-decoration: none; BACKGROUND-COLOR: ") +
                   reports::HtmlColorValue(pool, e.MissingPicksColorIndex, e.MissingPicksColorCustom).trimmed() +
                   QLatin1Char('}');
    }
  }
  if (Entry().EntryMailListMode) rules << QStringLiteral(".invisible {display:none;}");
  return rules;
}

void WriteInlineRules(const QStringList& rules) {
  Write(QString());
  Write(QStringLiteral("<style type=text/css>"));
  Write(QStringLiteral("<!--"));
  for (const QString& rule : rules) Write(rule);
  Write(QStringLiteral("-->"));
  Write(QStringLiteral("</style>"));
  Write(QString());
}

void WriteLinkLine(const QString& sheet) {
  Write(QStringLiteral("<link href=\"") + Esc(sheet) + QStringLiteral("\" rel=\"stylesheet\" type=\"text/css\">"));
}

void WriteSheet(bool entry, const QStringList& rules, const QString& name) {
  if (!WriteCssFiles(entry)) return;
  for (const QString& rule : rules) WriteCssLine(entry, rule);
  if (!CloseCssFile(entry)) return;
  WriteLinkLine(name);
}

void WriteRules() {
  const bool entryPage = IsEntryPage();
  const QStringList common = reports::StyleSheet(ContestServer());
  const QStringList own = entryPage ? EntryRules() : QStringList();
  switch (StyleMode()) {
    case 1:
      WriteInlineRules(common + own);
      break;
    case 2:
      WriteSheet(false, common, kCommonSheet);
      if (entryPage && core::state().AbortRequested != QLatin1String("Y")) WriteSheet(true, own, kEntrySheet);
      break;
    case 3: {
      if (!WriteCssFiles(false)) return;
      if (entryPage && Entry().SimplePage) {
        QStringList lines;
        const QString path = CssFile();
        QFile file(path);
        if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly)) {
          // The sheet as it is written beside a page: its own line ends (the line written
          // last brings the one that ends the sheet), in plain ASCII, so that no character
          // is lost to the page's code page. It stays one style element: "</" could end it.
          QString sheet = webscripts::AsciiStyleText(ManagerSheetText(file.readAll()));
          if (sheet.endsWith(QLatin1Char('\n'))) sheet.chop(1);
          if (sheet.endsWith(QLatin1Char('\r'))) sheet.chop(1);
          if (!sheet.isEmpty()) lines << sheet.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
        }
        WriteInlineRules(lines);
      } else {
        WriteLinkLine(CssFileName());
      }
      break;
    }
    case 4:
      Write(CssFile());
      break;
    default:
      break;
  }
}

}  // namespace

QString CssFileName() { return core::SplitPathAtLastSlash(CssFile(), true); }

bool WriteCssFiles(bool entrySheet) {
  QString path;
  try {
    const QString folder = reports::ReportFolder();
    CssSheet& sheet = Sheet(entrySheet);
    sheet = CssSheet{};
    if (entrySheet || StyleMode() == 2) {
      path = core::JoinPath(folder, entrySheet ? kEntrySheet : kCommonSheet);
      sheet.Open = true;
      sheet.Path = path;
      return true;
    }
    path = core::JoinPath(folder, kCommonSheet);
    if (core::IsFileOrWaiting(path) && !core::RemoveFile(path).ok()) {
      ShowFailure(QStringLiteral("An error occurred opening the CSS file at ") + path + QLatin1Char('.'),
                  core::Status::Error(75, QStringLiteral("Path/File access error")));
      return false;
    }
    // The manager's own sheet, copied beside the page unless it is that file already.
    const QString custom = CssFile();
    if (custom.isEmpty() || !QFileInfo(custom).isFile()) {
      core::ShowMessage(QStringLiteral("Warning:  Your css file (") + custom + QStringLiteral(") was not be found."),
                        core::MB_ICONINFORMATION);
      return true;
    }
    path = core::JoinPath(folder, core::SafeFileComponent(CssFileName()));
    const QFileInfo target(path);
    const bool same = QString::compare(path, QDir::cleanPath(custom), Qt::CaseInsensitive) == 0 ||
                      (target.exists() && target.canonicalFilePath() == QFileInfo(custom).canonicalFilePath());
    if (same) return true;
    // In plain ASCII, as the page: a server may name any character set for a sheet.
    QFile in(custom);
    if (!in.open(QIODevice::ReadOnly)) {
      ShowFailure(QStringLiteral("An error occurred opening the CSS file at ") + path + QLatin1Char('.'), core::FileErrorStatus(in));
      return false;
    }
    const QByteArray bytes = in.readAll();
    const core::Status copied =
        in.error() != QFileDevice::NoError
            ? core::FileErrorStatus(in)
            : core::WriteFileSafely(path, [&bytes](QIODevice& out) {
                return core::WriteAll(out, core::ToAnsi(webscripts::AsciiStyleText(ManagerSheetText(bytes))));
              });
    if (!copied.ok()) {
      ShowFailure(QStringLiteral("An error occurred opening the CSS file at ") + path + QLatin1Char('.'), copied);
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    const QString where = path.isEmpty() ? QStringLiteral("An error occurred opening the CSS file.")
                                         : QStringLiteral("An error occurred opening the CSS file at ") + path + QLatin1Char('.');
    ShowFailure(where, core::Status::Error(-1, QString::fromLocal8Bit(e.what())));
    return false;
  }
}

void WriteCssLine(bool entrySheet, const QString& line) {
  CssSheet& sheet = Sheet(entrySheet);
  if (sheet.Open) sheet.Lines << line;
}

bool CloseCssFile(bool entrySheet) {
  CssSheet& sheet = Sheet(entrySheet);
  if (!sheet.Open) return true;
  // Each page of a report run writes the same lines: their bytes are made once.
  static QStringList lastLines;
  static QByteArray lastBytes;
  if (sheet.Lines != lastLines || lastLines.isEmpty()) {
    lastBytes.clear();
    // Plain ASCII, as the pages: a server may name any character set for a sheet.
    for (const QString& line : sheet.Lines) lastBytes += core::ToAnsi(webscripts::AsciiStyleText(line)) + "\r\n";
    lastLines = sheet.Lines;
  }
  const QByteArray bytes = lastBytes;
  const QString path = sheet.Path;
  sheet = CssSheet{};
  // A report run writes the same sheet with each page: once it is there, the run's record
  // says so.
  reports::State::RunFiles& run = reports::state().FilesInPlace;
  if (const auto known = run.Sheets.constFind(path); known != run.Sheets.cend() && *known == bytes) return true;
  QFile current(path);
  const bool same = current.open(QIODevice::ReadOnly) && current.size() == bytes.size() && current.readAll() == bytes;
  current.close();
  if (!same) {
    const core::Status written =
        core::WriteFileSafely(path, [&](QIODevice& out) { return core::WriteAll(out, bytes); });
    if (!written.ok()) {
      ShowFailure(QStringLiteral("An error occurred closing the CSS file."), written);
      return false;
    }
  }
  if (run.Open) run.Sheets.insert(path, bytes);
  return true;
}

void WriteEntryPageAspHead() {
  try {
    if (ServerDriven()) WriteServerCode();
    Write(QStringLiteral("<html>"));
    Write(QStringLiteral("<head>"));
    // The page file is written in Windows-1252, as the entry files are: browsers then post
    // the players' names in it.
    Write(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"));
    if (!Report().Text(u"MetaHTMLFile").trimmed().isEmpty()) reports::IncludeCustomHtml(QStringLiteral("meta"), false);
    WriteBanner();
    if (ContestServer()) {
      Write(QStringLiteral("<title><%=ContestName%></title>"));
    } else {
      Write(QStringLiteral("<title>") + Esc(reports::state().ReportTitle.trimmed()) + QStringLiteral("</title>"));
    }
    WriteRules();
  } catch (const std::exception& e) {
    ShowFailure(QStringLiteral("An error occurred writing the HTML common header."),
                core::Status::Error(-1, QString::fromLocal8Bit(e.what())));
  }
}

}  // namespace entrypage
