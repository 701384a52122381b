// The generated Active Server Page pick script (VBScript): the same checks and storing as
// the Perl script, for the entry file, the web-deploy tables through ADO, the contest
// server's includes and the hosted service's variant, with the receipt built in three
// texts.
#include <QDate>
#include <QTime>

#include "core/codec.h"
#include "core/safefile.h"
#include "core/text.h"
#include "web/scripts/entryfile.h"
#include "web/scripts/pickscript.h"
#include "web/scripts/receipt.h"

namespace webscripts {

namespace {

// A VBScript string literal: quotes doubled, control characters joined in by Chr().
QString VbString(const QString& text) {
  // The function tracks whether a quoted run is open. The text a, line feed, b becomes "a" &
  // Chr(10) & "b": the line feed closes the run and adds Chr(10), and the b opens a new one. A
  // break can't stay inside the quotes, because a VBScript literal has to end on the line where it
  // starts. Empty text gives a pair of quotes, so the result is a complete expression in that case
  // too.
  QString out = QStringLiteral("\"");
  bool open = true;
  for (const QChar c : text) {
    if (c.unicode() < 0x20) {
      // A second control character in a row finds the run already closed and needs only the
      // joining ampersand, so CR LF after an a gives "a" & Chr(13) & Chr(10).
      out += (open ? QStringLiteral("\" & ") : QStringLiteral(" & ")) + QStringLiteral("Chr(%1)").arg(c.unicode());
      open = false;
      continue;
    }
    if (!open) {
      out += QStringLiteral(" & \"");
      open = true;
    }
    out += c == QLatin1Char('"') ? QStringLiteral("\"\"") : QString(c);
  }
  // Text that ends in a control character has left its run closed, and another quote here would
  // start a literal that nothing ends.
  return open ? out + QLatin1Char('"') : out;
}

// The script variables that hold the receipt, indexed by AspPage's part_: 0 to 2 are the only
// valid values.
const char* const kParts[] = {"strHeader", "strPage", "strFooter"};

// The code page's letters beyond U+00FF, as ",8364,8218,...," for an InStr.
QString AspCodePageLetters() {
  // The list starts with a comma and each number is followed by one, so BkBeyond can search for
  // ",8364," and can't match a few digits inside a longer number.
  QString list = QStringLiteral(",");
  // In Windows-1252 only the bytes 0x80 to 0x9F can stand for letters above U+00FF; from 0xA0 on,
  // byte and code point are equal. The test on letter drops those in the range that stay at or
  // below 0xFF.
  for (int byte = 0x80; byte < 0xA0; ++byte) {
    const char b = static_cast<char>(byte);
    const char16_t letter = core::FromAnsi(&b, 1).at(0).unicode();
    if (letter > 0xFF) list += QString::number(letter) + QLatin1Char(',');
  }
  return list;
}

// Turns the receipt's pieces and conditions into VBScript statements. It appends to the caller's
// own list, so lines that AspReceipt adds directly to that list fall in order between those
// written here. Each If method raises the indent and must be paired with an End, with at most one
// Else between them.
class AspPage : public PageCode {
 public:
  AspPage(QStringList& lines, int depth) : lines_(lines), depth_(depth) {}
  // Builds one statement that appends to the current part, for example strPage = strPage & "<b>" &
  // BkTyped(qs("PLAYERID")) & vbCrLf. Html and Expr pieces go in as they are, so their text must
  // already be finished markup or a valid expression. Player, team and confidence values go
  // through a helper that the script runs when it is posted to.
  void Out(const Line& line, bool lineEnd) override {
    QStringList args;
    for (const Piece& p : line) {
      switch (p.kind) {
        case Piece::Html:
          if (!p.text.isEmpty()) args << VbString(p.text);
          break;
        case Piece::Player: args << QStringLiteral("BkTyped(qs(") + VbString(p.text) + QStringLiteral("))"); break;
        case Piece::Team: args << QStringLiteral("BkTeam(%1)").arg(p.n); break;
        case Piece::Confidence: args << QStringLiteral("BkSafe(confidence(%1))").arg(p.n); break;
        case Piece::Expr: args << p.text; break;
      }
    }
    if (lineEnd) args << QStringLiteral("vbCrLf");
    // With no pieces and no line end the statement would finish in a dangling ampersand, which is
    // a syntax error. A blank line that has a line end still yields vbCrLf.
    if (args.isEmpty()) return;
    const QString target = QLatin1String(kParts[part_]);
    Add(target + QStringLiteral(" = ") + target + QStringLiteral(" & ") + args.join(QStringLiteral(" & ")));
  }
  // The comparison runs on the server against the qs dictionary, not while the script is
  // generated. It is case-sensitive, so a field holding "y" does not equal "Y".
  void IfField(const QString& field, const QString& value, bool equal) override {
    Add(QStringLiteral("If qs(") + VbString(field) + (equal ? QStringLiteral(") = ") : QStringLiteral(") <> ")) +
        VbString(value) + QStringLiteral(" Then"));
    ++depth_;
  }
  void IfPlayerYes(const QString& field) override { IfField(field, QStringLiteral("Y"), true); }
  void IfBeyondCodePage(const QString& field) override {
    Add(QStringLiteral("If BkBeyond(qs(") + VbString(field) + QStringLiteral(")) Then"));
    ++depth_;
  }
  // Only TEAMSIZE is read at run time; index and first are fixed numbers in the script. With first
  // 0 and TEAMSIZE 64 the test passes for indexes 0 to 31. Int drops the half of an odd size, so
  // 17 gives 8.
  void IfInTeams(int index, int first) override {
    Add(QStringLiteral("If %1 < %2 + Int(qs(\"TEAMSIZE\") / 2) Then").arg(index).arg(first));
    ++depth_;
  }
  // The indent steps back for the Else line, so that it stands under its If, and forward again for
  // the branch that follows.
  void Else() override {
    --depth_;
    Add(QStringLiteral("Else"));
    ++depth_;
  }
  void End() override {
    --depth_;
    Add(QStringLiteral("End If"));
  }
  // Writes no line of its own: it only chooses which of the three variables later Out calls append
  // to. Text already appended to another part stays there.
  void Part(int part) override { part_ = part; }
  void Raw(const QString& code) override { Add(code); }

 private:
  void Add(const QString& line) { lines_ << QString(2 * depth_, QLatin1Char(' ')) + line; }
  QStringList& lines_;
  int depth_;
  int part_ = 0;
};

// The returned text ends in Exit Function, so it is valid only inside ProcessPick, and nothing
// after a refusal runs. BkRefuse writes both texts as markup without escaping them, so a caller
// must pass labels that are escaped already, as AspChecks does through EscapedConstant.
QString AspRefuse(const QString& heading, const QString& line = QString()) {
  QString call = QStringLiteral("BkRefuse ") + VbString(heading) + QStringLiteral(", ") + VbString(line);
  return call + QStringLiteral(" : Exit Function");
}

// Writes the top of the page and opens ProcessPick, which stays open across AspChecks, the storing
// code and AspReceipt until AspPickScriptLines adds its End Function. Code added between those
// steps therefore runs inside the function and may use its variables.
void AspHead(QStringList& o, const PickScriptSettings& s) {
  if (s.ContestServer) {
    o << QStringLiteral("<!--#include VIRTUAL=\"/SysIncludes/pagetop.asp\" -->")
      << QStringLiteral("<!--#include file=\"key.asp\" -->")
      << QStringLiteral("<!--#include VIRTUAL=\"/ContestIncludes/contestserver_common.asp\" -->")
      << QStringLiteral("<%SecurePage(\"pickentry.asp\")%>");
  } else if (s.HostedVariant) {
    o << QStringLiteral("<!--#include VIRTUAL=\"/SysIncludes/pagetop.asp\" -->");
  } else {
    // An ASP page directive has to come before any other script, so this line must remain the
    // first one of this variant.
    o << QStringLiteral("<%@ LANGUAGE = \"VBScript\" CODEPAGE = 1252 %>");
  }
  // The script's texts and the posted values are in the entry files' code page: the post is
  // read in it and the reply is written in it and names it.
  o << QStringLiteral("<%") << QStringLiteral("Response.CodePage = 1252") << QStringLiteral("Response.Charset = \"windows-1252\"")
    << QStringLiteral("' The pool's values, as its entry page carries them; a post sets only the player's own.")
    << QStringLiteral("Dim qs, teampicked(63), teams(64), confidence(32)")
    << QStringLiteral("Set qs = Server.CreateObject(\"Scripting.Dictionary\")");
  // The pool's values become fixed assignments in the script. AspChecks later copies only a named
  // list of posted fields into qs, so a posted TEAM1 or REDIRECTURL does not replace the value set
  // here.
  for (const auto& [name, value] : s.Constants) {
    QString v = value;
    // This value ends up in Response.Redirect, which sends it as an HTTP header, and a header
    // value can't contain a line break.
    if (name == QLatin1String("REDIRECTURL")) v.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    o << QStringLiteral("qs(") + VbString(name) + QStringLiteral(") = ") + VbString(v);
  }
  // The call stands before the function it names, which VBScript allows because it reads a script
  // block's procedures before running it. The result in ret is not used; the call is made for what
  // ProcessPick writes and stores.
  o << QStringLiteral("Dim ret") << QStringLiteral("ret = ProcessPick()") << QString() << QStringLiteral("Function ProcessPick()")
    << QStringLiteral("  Dim i, RightNow, NowYear, NowMon, NowDay, NowHour, NowMin, NowSec, MetDeadline")
    << QStringLiteral("  Dim POOLFILE, fs, ts, f, FILE_EXISTS, headerArea, sPickData, dbConn, strSQL, dbRS")
    << QStringLiteral("  Dim strHeader, strPage, strFooter, strTitle");
}

// Writes the checks in the order in which they run: first that the posted page fits this script,
// then the deadline, the required fields, unfit characters and the password. All of them come
// before the code that opens or stores anything, so a refused post leaves no trace in the entry
// file or the tables. The same lines also fill teampicked, teams and confidence, which
// AspEntryLine and the receipt read later.
void AspChecks(QStringList& o, const PickScriptSettings& s) {
  o << QStringLiteral("  If Request.Form(\"VALID\") <> ") + VbString(kValidNumber) + QStringLiteral(" Then")
    << QStringLiteral("    ") + AspRefuse(QStringLiteral("You can only execute this script from a web page generated by Brackora Pro"))
    << QStringLiteral("  End If") << QStringLiteral("  If Request.Form(\"VERSION\") <> ") + VbString(kFormatVersion) + QStringLiteral(" Then")
    << QStringLiteral("    ") + AspRefuse(QStringLiteral("The version of the pick sheet page does not match the program version."))
    << QStringLiteral("  End If") << QStringLiteral("  If Request.Form(\"POOLSIZE\") <> \"%1\" Then").arg(s.PoolSize)
    << QStringLiteral("    ") + AspRefuse(QStringLiteral("The pool size of the pick sheet page does not match the pool size of this script."),
                                       QStringLiteral("Please contact your pool manager."))
    << QStringLiteral("  End If");
  // The player's own fields.
  o << QStringLiteral("  qs(\"PLAYERID\") = \"\" & Request.Form(\"PLAYERID\")");
  // arg(n) replaces both %1 marks, so the key in qs and the form field always carry the same
  // number. The leading "" & turns what Request.Form returns into a plain string; without it the
  // dictionary would hold an object.
  for (int n = 1; n <= 5; ++n) o << QStringLiteral("  qs(\"PLAYERINFO%1\") = \"\" & Request.Form(\"PLAYERINFO%1\")").arg(n);
  o << QStringLiteral("  qs(\"USEEXISTING\") = \"\" & Request.Form(\"USEEXISTING\")")
    << QStringLiteral("  qs(\"TIEBREAKER\") = \"\" & Request.Form(\"TIEBREAKER\")")
    << QStringLiteral("  qs(\"PLAYERCOMMENT\") = \"\" & Request.Form(\"PLAYERCOMMENT\")")
    << QStringLiteral("  qs(\"PLAYERPASSWORD\") = \"\" & Request.Form(\"PLAYERPASSWORD\")")
    << QStringLiteral("  For i = 1 To 63") << QStringLiteral("    qs(\"PICK\" & i) = \"\" & Request.Form(\"PICK\" & i)")
    << QStringLiteral("  Next") << QStringLiteral("  For i = 1 To 32")
    << QStringLiteral("    qs(\"CONFIDENCE\" & i) = \"\" & Request.Form(\"CONFIDENCE\" & i)") << QStringLiteral("  Next");
  // VBScript counts dates in days, so 1 / 24 moves the hosted variant's clock on by one hour. The
  // shifted time is used for the deadline test and also for the SUBMITTED and TIMESTAMP values of
  // the entry line.
  o << QStringLiteral("  RightNow = Now") + (s.HostedVariant ? QStringLiteral(" + (1 / 24)") : QString())
    << QStringLiteral("  NowYear = Year(RightNow)") << QStringLiteral("  NowMon = Month(RightNow)")
    << QStringLiteral("  NowDay = Day(RightNow)") << QStringLiteral("  NowHour = Hour(RightNow)")
    << QStringLiteral("  NowMin = Minute(RightNow)") << QStringLiteral("  NowSec = Second(RightNow)");
  const QString missed = QStringLiteral("The entry deadline has passed and the pool manager is no longer accepting entries.");
  const QString contact = QStringLiteral("Please contact your pool manager for more information.");
  if (s.HostedVariant || s.Deadline) {
    QStringList dead;
    if (s.HostedVariant) {
      for (const char* f : {"DEADYEAR", "DEADMON", "DEADDAY", "DEADHOUR", "DEADMIN", "DEADSEC"}) {
        dead << QStringLiteral("CLng(\"0\" & Request.Form(\"%1\"))").arg(QLatin1String(f));
      }
      o << QStringLiteral("  If Trim(Request.Form(\"DEADYEAR\")) <> \"\" Then");
    } else {
      // Deadline must hold a value here, and it does: the outer condition lets a script that is
      // not the hosted variant in only when it is set. Its six numbers are fixed in the script, so
      // a changed deadline needs a newly generated script.
      const QDate d = s.Deadline->date();
      const QTime t = s.Deadline->time();
      for (int v : {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()}) dead << QString::number(v);
      // The condition is a constant so that this branch opens a block too, and the End If written
      // below closes either one.
      o << QStringLiteral("  If True Then");
    }
    // With a deadline of 2024-03-21 12:00:00, a post at 11:59:59 agrees in year, month and day,
    // then differs in the hour; 11 is less than 12, so it is accepted. A post at exactly 12:00:00
    // finds no field that differs, MetDeadline stays False and the entry is refused. Both arrays
    // must list their fields from year down to second, or a smaller unit would decide first.
    o << QStringLiteral("    Dim DeadYear, DeadMon, DeadDay, DeadHour, DeadMin, DeadSec, bkNow, bkDead")
      << QStringLiteral("    DeadYear = %1 : DeadMon = %2 : DeadDay = %3").arg(dead[0], dead[1], dead[2])
      << QStringLiteral("    DeadHour = %1 : DeadMin = %2 : DeadSec = %3").arg(dead[3], dead[4], dead[5])
      << QStringLiteral("    bkNow = Array(NowYear, NowMon, NowDay, NowHour, NowMin, NowSec)")
      << QStringLiteral("    bkDead = Array(DeadYear, DeadMon, DeadDay, DeadHour, DeadMin, DeadSec)")
      << QStringLiteral("    ' Met only when strictly earlier: the first field that differs decides.")
      << QStringLiteral("    MetDeadline = False") << QStringLiteral("    For i = 0 To 5")
      << QStringLiteral("      If bkNow(i) <> bkDead(i) Then") << QStringLiteral("        MetDeadline = (bkNow(i) < bkDead(i))")
      << QStringLiteral("        Exit For") << QStringLiteral("      End If") << QStringLiteral("    Next")
      << QStringLiteral("    If Not MetDeadline Then") << QStringLiteral("      ") + AspRefuse(missed, contact)
      << QStringLiteral("    End If") << QStringLiteral("  End If");
  }
  // Form fields count from 1 and the arrays from 0, so PICK1 is teampicked(0) and PICK63 is
  // teampicked(62). A pick left at its placeholder becomes 64, one past the last real team, and
  // teams(64) holds a blank cell for it.
  o << QStringLiteral("  For i = 0 To 62") << QStringLiteral("    teampicked(i) = qs(\"PICK\" & (i + 1))")
    << QStringLiteral("    If teampicked(i) = \"---- No Pick ----\" Then teampicked(i) = 64") << QStringLiteral("  Next")
    << QStringLiteral("  For i = 0 To 63") << QStringLiteral("    teams(i) = qs(\"TEAM\" & (i + 1))") << QStringLiteral("  Next")
    << QStringLiteral("  teams(64) = \"&nbsp;\"") << QStringLiteral("  For i = 0 To 31")
    << QStringLiteral("    confidence(i) = qs(\"CONFIDENCE\" & (i + 1))") << QStringLiteral("  Next");
  // The contest server's variant accepts an empty PLAYERID; the other variants refuse it.
  if (!s.ContestServer) {
    o << QStringLiteral("  If qs(\"PLAYERID\") = \"\" Then")
      << QStringLiteral("    ") + AspRefuse(EscapedConstant(s, kPlayerIdLabel) + QStringLiteral(" is required."),
                                         QStringLiteral("Please go back to the previous page and enter this information."))
      << QStringLiteral("  End If");
  }
  // A player who uses existing details posts none of the required ones, so the three checks below
  // are skipped. AspEntryLine branches on the same field.
  o << QStringLiteral("  If qs(\"USEEXISTING\") <> \"Y\" Then");
  // Only the first three information fields can be required. Whether one is depends on its
  // PLAYERINFOnREQ value in qs, which the script tests at run time, so all three checks are
  // written for every pool.
  for (int k = 1; k <= 3; ++k) {
    const QString label = EscapedConstant(s, InfoLabelKey(k));
    o << QStringLiteral("    If qs(\"PLAYERINFO%1REQ\") = \"Y\" And qs(\"PLAYERINFO%1\") = \"\" Then").arg(k)
      << QStringLiteral("      ") +
             AspRefuse(label + QStringLiteral(" is required."),
                    QStringLiteral("The pool manager has specified that this field is required.  Please go back to the previous "
                                   "page and enter your ") +
                        label)
      << QStringLiteral("    End If");
  }
  // BkUnfit has to run before the entry line is built, because that line joins its key=value
  // fields with bare commas and has no escape for the values. A comment such as "hi,G1=5" would
  // otherwise read back as a pick for game 1.
  o << QStringLiteral("  End If") << QStringLiteral("  If qs(\"INCLUDETIES\") = \"Y\" And qs(\"TIEBREAKER\") = \"\" Then")
    << QStringLiteral("    ") + AspRefuse(QStringLiteral("Tie Breaker entry is required."),
                                       QStringLiteral("You did not enter your tie breaker points for the championship game.  "
                                                      "Please go back to the previous page and enter this information."))
    << QStringLiteral("  End If")
    << QStringLiteral("  ' A line break, a NUL, the end of the receipt's comment or an entry key with its \"=\" in")
    << QStringLiteral("  ' a value would add or change lines and fields of the entry file.")
    << QStringLiteral("  If BkUnfit() Then")
    << QStringLiteral("    ") + AspRefuse(QStringLiteral("Your entry contains characters that cannot be accepted."),
                                       QStringLiteral("Please go back to the previous page and correct your entry."))
    << QStringLiteral("  End If");
  // Without a pool password no test is written at all. Otherwise both sides are in lower case, so
  // a password set as "Final4" also accepts "FINAL4".
  if (!s.Password.isEmpty()) {
    o << QStringLiteral("  If LCase(qs(\"PLAYERPASSWORD\")) <> ") + VbString(s.Password.trimmed().toLower()) +
             QStringLiteral(" Then")
      << QStringLiteral("    ") + AspRefuse(QStringLiteral("The pool password that you have entered is not correct.  If you continue "
                                                        "to have problems, please contact your pool manager."))
      << QStringLiteral("  End If");
  }
}

// Opens the entry file and leaves it open in ts for the header and entry lines that
// AspPickScriptLines writes next. FILE_EXISTS reads the other way round from its name: "Y" means
// that the file was just created and still needs its header, "N" that it was there and is opened
// for appending. Err.Clear drops any error from making the folder, so that only a failure to open
// or create the file leads to the error page.
void AspFileOpen(QStringList& o, const PickScriptSettings& s) {
  o << QStringLiteral("  POOLFILE = ") + VbString(s.DataFile)
    << QStringLiteral("  Set fs = Server.CreateObject(\"Scripting.FileSystemObject\")") << QStringLiteral("  On Error Resume Next")
    << QStringLiteral("  ' A missing folder is made, so that the first entry is not lost to a folder nobody made.")
    << QStringLiteral("  BkMakeFolder fs, fs.GetParentFolderName(POOLFILE)") << QStringLiteral("  Err.Clear")
    << QStringLiteral("  If fs.FileExists(POOLFILE) Then") << QStringLiteral("    Set ts = fs.OpenTextFile(POOLFILE, 8)")
    << QStringLiteral("    FILE_EXISTS = \"N\"") << QStringLiteral("  Else") << QStringLiteral("    Set ts = fs.CreateTextFile(POOLFILE, True)")
    << QStringLiteral("    FILE_EXISTS = \"Y\"") << QStringLiteral("  End If") << QStringLiteral("  If Err.Number <> 0 Then")
    << QStringLiteral("    Response.Write \"<HTML>\" & vbCrLf")
    << QStringLiteral("    Response.Write \"<H4>The following error has occurred trying to open the output file at \" & ") +
           VbString(core::HtmlEscape(s.DataFile)) + QStringLiteral(" & \"</H4>\" & vbCrLf")
    << QStringLiteral("    Response.Write ") + VbString(kEntryNotStored) + QStringLiteral(" & vbCrLf")
    << QStringLiteral("    Response.Write \"Error Number: \" & Err.Number & \"<br>\" & vbCrLf")
    << QStringLiteral("    Response.Write \"Error Description: \" & BkSafe(Err.Description) & \"<p>\" & vbCrLf");
  // These lines belong to the branch for a failed open, which ends in Response.End, so the code
  // after it may rely on ts being an open file. Error trapping stays on until the On Error GoTo 0
  // that follows the branch.
  for (const char* line :
       {"This probably means that you do not have appropriate access to write files to the location specified. This is more "
        "than likely caused by not entering a valid output location to the file or your do not have appropriate permissions "
        "on the web server to write files.<p>",
        "This is <b><i>not</i></b> a problem with Brackora Pro but rather a problem related to the information that you "
        "supplied during the Deploy via Web process.<p>",
        "Make sure the output path specified in the Deploy via Web settings is a FULL PHYSICAL PATH to the outputfile (eg. "
        "c:\\inetpub\\data\\playerpicks.bkw).<P>",
        "Also make sure that this folder has appropriate web and operating system permissions to write files.<p>",
        "Please go back through the Deploy via Web process and review the settings again.  Pay special attention to the Path "
        "Location settings.",
        "</HTML>"}) {
    o << QStringLiteral("    Response.Write ") + VbString(QLatin1String(line)) + QStringLiteral(" & vbCrLf");
  }
  o << QStringLiteral("    Response.End") << QStringLiteral("  End If") << QStringLiteral("  On Error GoTo 0");
}

// Makes a folder and every missing folder above it; the caller traps the errors.
void AspFolderHelper(QStringList& o) {
  // The parent is made first because CreateFolder adds just one level. For c:\a\b\c with only c:\a
  // present, the calls climb to c:\a, find it and return; then b is made, then c. The parent of a
  // drive's root is an empty string, which ends the climb when nothing on the path exists.
  o << QString() << QStringLiteral("Sub BkMakeFolder(fs, folder)") << QStringLiteral("  If folder = \"\" Then Exit Sub")
    << QStringLiteral("  If fs.FolderExists(folder) Then Exit Sub")
    << QStringLiteral("  BkMakeFolder fs, fs.GetParentFolderName(folder)") << QStringLiteral("  fs.CreateFolder folder")
    << QStringLiteral("End Sub");
}

// Builds one VBScript statement spread over several lines by the " & _" continuation. VbString
// turns a line break inside a header line into Chr(), so the only line feeds in the result are the
// joins, and the caller can split on them. The value ends in a line break, which AspDatabase cuts
// off before it splits the header.
QString HeaderAreaCode(const QStringList& header) {
  QStringList parts;
  for (const QString& line : header) parts << VbString(line) + QStringLiteral(" & vbCrLf");
  return QStringLiteral("  headerArea = ") + parts.join(QStringLiteral(" & _\n    "));
}

// A pool of n teams has n - 1 games, and smaller pools use the last places of the 63 picks. For 64
// teams the offset is 0 and G1 to G63 come from teampicked(0) to teampicked(62). For 16 teams the
// offset is 48, so G1 to G15 come from teampicked(48) to teampicked(62), which are the posted
// PICK49 to PICK63. A key added to this line also belongs in BkUnfit's pattern, or a player's text
// could imitate it.
void AspEntryLine(QStringList& o, const PickScriptSettings& s) {
  const int n = s.PoolSize;
  o << QStringLiteral("  sPickData = \"PLAYERID=\" & qs(\"PLAYERID\") & \",PLAYERINFO1=\" & qs(\"PLAYERINFO1\") & _")
    << QStringLiteral("    \",PLAYERINFO2=\" & qs(\"PLAYERINFO2\") & \",PLAYERINFO3=\" & qs(\"PLAYERINFO3\")")
    << QStringLiteral("  If qs(\"USEEXISTING\") = \"Y\" Then") << QStringLiteral("    sPickData = sPickData & \",PLAYERINFO4=X,PLAYERINFO5=X\"")
    << QStringLiteral("  Else")
    << QStringLiteral("    sPickData = sPickData & \",PLAYERINFO4=\" & qs(\"PLAYERINFO4\") & \",PLAYERINFO5=\" & qs(\"PLAYERINFO5\")")
    << QStringLiteral("  End If") << QStringLiteral("  For i = 0 To %1").arg(n - 2)
    << QStringLiteral("    sPickData = sPickData & \",G\" & (i + 1) & \"=\" & teampicked(i + %1)").arg(64 - n)
    << QStringLiteral("  Next") << QStringLiteral("  sPickData = sPickData & \",TIEBREAKER=\" & qs(\"TIEBREAKER\")")
    << QStringLiteral("  If qs(\"CONFIDENCE\") = \"Y\" Then") << QStringLiteral("    For i = 0 To 31")
    << QStringLiteral("      sPickData = sPickData & \",C\" & (i + 1) & \"=\" & confidence(i)") << QStringLiteral("    Next")
    << QStringLiteral("  End If") << QStringLiteral("  sPickData = sPickData & \",PLAYERCOMMENT=\" & qs(\"PLAYERCOMMENT\")")
    << QStringLiteral("  sPickData = sPickData & \",SUBMITTED=\" & NowMon & \"/\" & NowDay & \"/\" & NowYear & \" \" & NowHour & \":\" & "
                      "NowMin & \":\" & NowSec")
    << QStringLiteral("  sPickData = sPickData & \",TIMESTAMP=\" & RightNow");
}

// Stores the entry, and the pool's header if it has none, in one transaction, so a failure in any
// header row also undoes the entry. The values are bound to the question marks by position, so the
// order of the BkNumber and BkText calls must follow each statement's own order. The date is
// padded with zeros, for example 2024/03/07 09:05:02, which makes its text order the same as its
// time order.
void AspDatabase(QStringList& o, const PickScriptSettings& s) {
  const QString pool = QString::number(s.PoolId);
  o << QStringLiteral("  ' A failed connection or statement stores nothing; the driver's words go to the server's log.")
    << QStringLiteral("  Dim dbCmd, dbDate")
    << QStringLiteral("  dbDate = NowYear & \"/\" & Right(\"0\" & NowMon, 2) & \"/\" & Right(\"0\" & NowDay, 2) & \" \" & _")
    << QStringLiteral("    Right(\"0\" & NowHour, 2) & \":\" & Right(\"0\" & NowMin, 2) & \":\" & Right(\"0\" & NowSec, 2)")
    << QStringLiteral("  Set dbConn = Server.CreateObject(\"ADODB.Connection\")") << QStringLiteral("  On Error Resume Next")
    << QStringLiteral("  dbConn.Open ") + VbString(s.DataSource) << QStringLiteral("  If Err.Number = 0 Then dbConn.BeginTrans");
  // In a one-line If both statements after Then depend on the condition, so Exit Function runs
  // only after a failure. While On Error Resume Next is active a failed statement simply passes on
  // to the next, so this line has to follow each step whose failure must stop the work.
  const QString fail = QStringLiteral("  If Err.Number <> 0 Then BkDbFail dbConn : Exit Function");
  o << fail;
  // The update lists its columns in a different order from the insert: data, date and flag first,
  // then pool and player for the WHERE clause. It also sets PROCESSED back to "N", the value a new
  // row gets.
  if (s.TeamsFromDatabase) {
    o << QStringLiteral("  If Request.Form(\"PICKUPDATE\") = \"N\" Then")
      << QStringLiteral("    Set dbCmd = BkCommand(dbConn, \"INSERT INTO WEBDEPLOYDATA (POOLID, PLAYERID, PICKDATA, PROCESSED, "
                        "ENTRYDATE) VALUES (?, ?, ?, ?, ?)\")")
      << QStringLiteral("    BkNumber dbCmd, ") + pool << QStringLiteral("    BkText dbCmd, qs(\"PLAYERID\")")
      << QStringLiteral("    BkText dbCmd, sPickData") << QStringLiteral("    BkText dbCmd, \"N\"") << QStringLiteral("    BkText dbCmd, dbDate")
      << QStringLiteral("  Else")
      << QStringLiteral("    Set dbCmd = BkCommand(dbConn, \"UPDATE WEBDEPLOYDATA SET PICKDATA = ?, ENTRYDATE = ?, PROCESSED = ? WHERE "
                        "POOLID = ? AND PLAYERID = ?\")")
      << QStringLiteral("    BkText dbCmd, sPickData") << QStringLiteral("    BkText dbCmd, dbDate") << QStringLiteral("    BkText dbCmd, \"N\"")
      << QStringLiteral("    BkNumber dbCmd, ") + pool << QStringLiteral("    BkText dbCmd, qs(\"PLAYERID\")") << QStringLiteral("  End If");
  } else {
    o << QStringLiteral("  Set dbCmd = BkCommand(dbConn, \"INSERT INTO WEBDEPLOYDATA (POOLID, PLAYERID, PICKDATA, PROCESSED, ENTRYDATE) "
                        "VALUES (?, ?, ?, ?, ?)\")")
      << QStringLiteral("  BkNumber dbCmd, ") + pool << QStringLiteral("  BkText dbCmd, qs(\"PLAYERID\")")
      << QStringLiteral("  BkText dbCmd, sPickData") << QStringLiteral("  BkText dbCmd, \"N\"") << QStringLiteral("  BkText dbCmd, dbDate");
  }
  // The header is written only when the pool has no row in WEBDEPLOYHEADER yet. Cutting the last
  // two characters removes the final line break, which would otherwise give Split an empty last
  // element. bkLines(1), the second line, is replaced by the database's own title. The loop runs
  // from 0 to 27 and numbers the rows 1 to 28, so ScriptHeaderLines has to supply at least 28
  // lines, and the bound must change along with that number.
  o << QStringLiteral("  dbCmd.Execute , , 128") << fail
    << QStringLiteral("  Set dbCmd = BkCommand(dbConn, \"SELECT POOLID FROM WEBDEPLOYHEADER WHERE POOLID = ?\")")
    << QStringLiteral("  BkNumber dbCmd, ") + pool << QStringLiteral("  Set dbRS = dbCmd.Execute") << fail
    << QStringLiteral("  If dbRS.EOF Then") << QStringLiteral("    dbRS.Close") << QStringLiteral("    Dim bkLines")
    << QStringLiteral("    bkLines = Split(Left(headerArea, Len(headerArea) - 2), vbCrLf)")
    << QStringLiteral("    bkLines(1) = ") + VbString(QStringLiteral("TITLE=") + kDatabaseWizardTitle)
    << QStringLiteral("    For i = 0 To 27")
    << QStringLiteral("      Set dbCmd = BkCommand(dbConn, \"INSERT INTO WEBDEPLOYHEADER (POOLID, SEQUENCENO, HEADERLINE) VALUES (?, "
                      "?, ?)\")")
    << QStringLiteral("      BkNumber dbCmd, ") + pool << QStringLiteral("      BkNumber dbCmd, i + 1")
    << QStringLiteral("      BkText dbCmd, bkLines(i)") << QStringLiteral("      dbCmd.Execute , , 128")
    << QStringLiteral("    ") + fail.trimmed() << QStringLiteral("    Next") << QStringLiteral("  Else") << QStringLiteral("    dbRS.Close")
    << QStringLiteral("  End If") << QStringLiteral("  dbConn.CommitTrans") << fail << QStringLiteral("  dbConn.Close")
    << QStringLiteral("  On Error GoTo 0");
}

// The functions the page and the checks call, outside ProcessPick.
void AspHelpers(QStringList& o) {
  // BkSafe replaces the ampersand first, or it would escape its own entities again. BkCode turns
  // x3A8 into 3, then 58, then 936. In BkTyped, FirstIndex counts from 0 but Mid from 1: in
  // "a&#936;b" the match has FirstIndex 1 and length 6, so the text before it is one character and
  // reading goes on at 8, the b. BkTeam checks the number before using it as an index, so "99"
  // gives a blank cell. BkUnfit tests only names that BkPlayerField accepts, so a new player field
  // must be added there.
  o << QString() << QStringLiteral("' A refusal: the heading, an optional line, nothing stored.")
    << QStringLiteral("Sub BkRefuse(heading, line)") << QStringLiteral("  Response.Write \"<HTML>\" & vbCrLf")
    << QStringLiteral("  Response.Write \"<H4>\" & heading & \"</H4>\" & vbCrLf")
    << QStringLiteral("  If line <> \"\" Then Response.Write line & vbCrLf") << QStringLiteral("  Response.Write \"</HTML>\" & vbCrLf")
    << QStringLiteral("End Sub") << QString() << QStringLiteral("' A player's value as page text.")
    << QStringLiteral("Function BkSafe(text)") << QStringLiteral("  Dim t")
    << QStringLiteral("  t = Replace(CStr(\"\" & text), \"&\", \"&amp;\")") << QStringLiteral("  t = Replace(t, \"<\", \"&lt;\")")
    << QStringLiteral("  t = Replace(t, \">\", \"&gt;\")") << QStringLiteral("  t = Replace(t, \"\"\"\", \"&quot;\")")
    << QStringLiteral("  BkSafe = Replace(t, \"'\", \"&#39;\")") << QStringLiteral("End Function") << QString()
    << QStringLiteral("' A reference's digits (\"936\" or \"x3A8\") as its number.")
    << QStringLiteral("Function BkCode(digits)") << QStringLiteral("  Dim i, v") << QStringLiteral("  v = 0")
    << QStringLiteral("  If LCase(Left(digits, 1)) = \"x\" Then")
    << QStringLiteral("    For i = 2 To Len(digits)")
    << QStringLiteral("      v = v * 16 + InStr(\"0123456789abcdef\", LCase(Mid(digits, i, 1))) - 1")
    << QStringLiteral("    Next") << QStringLiteral("  Else") << QStringLiteral("    v = CLng(digits)")
    << QStringLiteral("  End If") << QStringLiteral("  BkCode = v") << QStringLiteral("End Function") << QString()
    << QStringLiteral("' Whether a reference's number is a letter: no control character, surrogate or number")
    << QStringLiteral("' beyond the last character.") << QStringLiteral("Function BkLetter(c)")
    << QStringLiteral("  BkLetter = c >= 32 And Not (c >= 127 And c <= 159) And Not (c >= 55296 And c <= 57343) And "
                      "c <= 1114111")
    << QStringLiteral("End Function") << QString()
    << QStringLiteral("' A player's text as he typed it, for the page: a letter the browser sent as a numeric")
    << QStringLiteral("' reference stays a reference, so the page shows the letter; all else is escaped.")
    << QStringLiteral("Function BkTyped(text)") << QStringLiteral("  Dim t, re, m, at, c, out")
    << QStringLiteral("  t = CStr(\"\" & text)") << QStringLiteral("  Set re = New RegExp")
    << QStringLiteral("  re.Global = True") << QStringLiteral("  re.Pattern = \"&#([0-9]{1,7}|[xX][0-9A-Fa-f]{1,6});\"")
    << QStringLiteral("  at = 1") << QStringLiteral("  out = \"\"") << QStringLiteral("  For Each m In re.Execute(t)")
    << QStringLiteral("    out = out & BkSafe(Mid(t, at, m.FirstIndex + 1 - at))")
    << QStringLiteral("    c = BkCode(m.SubMatches(0))") << QStringLiteral("    If BkLetter(c) Then")
    << QStringLiteral("      out = out & \"&#\" & c & \";\"") << QStringLiteral("    Else")
    << QStringLiteral("      out = out & BkSafe(m.Value)") << QStringLiteral("    End If")
    << QStringLiteral("    at = m.FirstIndex + 1 + m.Length") << QStringLiteral("  Next")
    << QStringLiteral("  BkTyped = out & BkSafe(Mid(t, at))") << QStringLiteral("End Function") << QString()
    << QStringLiteral("' Whether a player's text holds a letter the code page lacks (sent as a reference).")
    << QStringLiteral("Function BkBeyond(text)") << QStringLiteral("  Dim re, m, c") << QStringLiteral("  Set re = New RegExp")
    << QStringLiteral("  re.Global = True") << QStringLiteral("  re.Pattern = \"&#([0-9]{1,7}|[xX][0-9A-Fa-f]{1,6});\"")
    << QStringLiteral("  BkBeyond = False") << QStringLiteral("  For Each m In re.Execute(CStr(\"\" & text))")
    << QStringLiteral("    c = BkCode(m.SubMatches(0))")
    << QStringLiteral("    If BkLetter(c) And c > 255 And InStr(\"") + AspCodePageLetters() +
           QStringLiteral("\", \",\" & c & \",\") = 0 Then BkBeyond = True")
    << QStringLiteral("  Next") << QStringLiteral("End Function") << QString()
    << QStringLiteral("' The team picked at a pick index; a blank for no pick or a pick that is no team.")
    << QStringLiteral("Function BkTeam(index)") << QStringLiteral("  Dim v")
    << QStringLiteral("  v = CStr(\"\" & teampicked(index))") << QStringLiteral("  BkTeam = \"&nbsp;\"")
    << QStringLiteral("  If Len(v) >= 1 And Len(v) <= 2 And IsNumeric(v) And InStr(v, \".\") = 0 And InStr(v, \"-\") = 0 Then")
    << QStringLiteral("    If CInt(v) < 64 Then BkTeam = BkSafe(teams(CInt(v)))") << QStringLiteral("  End If")
    << QStringLiteral("End Function") << QString() << QStringLiteral("' Whether a player's value holds what an entry line cannot.")
    << QStringLiteral("Function BkUnfit()") << QStringLiteral("  Dim name, v, re")
    << QStringLiteral("  Set re = New RegExp")
    << QStringLiteral("  re.Pattern = \"[\\r\\n\\x00]|-->|(PLAYERID|PLAYERINFO[1-5]|G[0-9]+|TIEBREAKER|C[0-9]+|PLAYERCOMMENT|SUBMITTED|"
                      "TIMESTAMP)=\"")
    << QStringLiteral("  BkUnfit = False") << QStringLiteral("  For Each name In qs.Keys")
    << QStringLiteral("    If BkPlayerField(name) Then") << QStringLiteral("      If re.Test(CStr(\"\" & qs(name))) Then BkUnfit = True")
    << QStringLiteral("    End If") << QStringLiteral("  Next") << QStringLiteral("End Function") << QString()
    << QStringLiteral("Function BkPlayerField(name)") << QStringLiteral("  Dim re") << QStringLiteral("  Set re = New RegExp")
    << QStringLiteral("  re.Pattern = \"^(PLAYERID|PLAYERINFO[1-5]|USEEXISTING|PICK[0-9]+|CONFIDENCE[0-9]+|TIEBREAKER|PLAYERCOMMENT|"
                      "PLAYERPASSWORD)$\"")
    << QStringLiteral("  BkPlayerField = re.Test(name)") << QStringLiteral("End Function") << QString()
    << QStringLiteral("' A statement whose values are bound, never written into its text.")
    << QStringLiteral("Function BkCommand(conn, sql)") << QStringLiteral("  Set BkCommand = Server.CreateObject(\"ADODB.Command\")")
    << QStringLiteral("  Set BkCommand.ActiveConnection = conn") << QStringLiteral("  BkCommand.CommandText = sql")
    << QStringLiteral("End Function") << QStringLiteral("Sub BkText(cmd, value)")
    << QStringLiteral("  cmd.Parameters.Append cmd.CreateParameter(, 203, 1, Len(\"\" & value) + 1, \"\" & value)")
    << QStringLiteral("End Sub") << QStringLiteral("Sub BkNumber(cmd, value)")
    << QStringLiteral("  cmd.Parameters.Append cmd.CreateParameter(, 3, 1, , value)") << QStringLiteral("End Sub")
    << QStringLiteral("Sub BkDbFail(conn)") << QStringLiteral("  Response.AppendToLog Replace(Err.Description, \",\", \" \")")
    << QStringLiteral("  Err.Clear") << QStringLiteral("  If conn.State <> 0 Then") << QStringLiteral("    conn.RollbackTrans")
    << QStringLiteral("    conn.Close") << QStringLiteral("  End If") << QStringLiteral("  Err.Clear")
    << QStringLiteral("  BkRefuse \"Failed to write entry to database.\", \"\"") << QStringLiteral("End Sub");
}

// Builds the receipt in the script's variables rather than sending it piece by piece, so a
// redirect at the end is still possible. It starts in strHeader with the data block, which repeats
// the header lines and the entry line, and then either hands over to the contest server's includes
// or writes the visible page. It needs sPickData, so it must come after AspEntryLine.
void AspReceipt(QStringList& o, const PickScriptSettings& s) {
  AspPage page(o, 1);
  const QStringList header = ScriptHeaderLines(s, kWizardTitle);
  page.Out({H(kReceiptFirstLine)}, true);
  page.Out({H(kReceiptDataStart)}, true);
  for (const QString& line : header) page.Out({H(line)}, true);
  // Added to the list directly, at the indent that AspPage uses at depth 1. The line names
  // strHeader itself, so it is right only while page is still in part 0.
  o << QStringLiteral("  strHeader = strHeader & sPickData & vbCrLf");
  page.Out({H(kReceiptDataEnd)}, true);
  if (s.ContestServer) {
    page.Out({H(QStringLiteral(" <head>"))}, true);
    if (!s.MetaHtml.isEmpty()) page.Out({H(s.MetaHtml)}, true);
    // An include directive is read as page text, so the script block has to be closed before it
    // and reopened after it. ContestName is a variable of the running script and is not set by the
    // lines generated here.
    o << QStringLiteral("  strHeader = strHeader & \" <title>\" & ContestName & \"</title>\" & vbCrLf")
      << QStringLiteral("%><!-- #include file=\"style.asp\" --><%");
    page.Out({H(QStringLiteral(" </head>"))}, true);
    if (!s.HeaderHtml.isEmpty()) page.Out({H(s.HeaderHtml)}, true);
    page.Out({H(QStringLiteral(" <body>"))}, true);
    o << QStringLiteral("%>") << QStringLiteral("<!--#include VIRTUAL=\"/ContestIncludes/contestserver_menu.asp\" -->")
      << QStringLiteral("<!--#include VIRTUAL=\"/ContestIncludes/contestserver_entrycheckstop.asp\" -->")
      << QStringLiteral("<!--#include VIRTUAL=\"/ContestIncludes/contestserver_submitpicks.asp\" -->") << QStringLiteral("<%")
      << QStringLiteral("  Response.Redirect ") + VbString(s.EntryPageName + QStringLiteral("?post=y"))
      << QStringLiteral("  Response.End");
    // Every If that this generator writes before this point is already closed, so these four close
    // blocks that the included pages leave open. The number must stay in step with those pages, or
    // the script will not compile.
    for (int i = 0; i < 4; ++i) o << QStringLiteral("End If");
    return;
  }
  // WriteReceiptBody decides what the page contains and calls page for each piece; AspPage only
  // supplies the VBScript form.
  WriteReceiptBody(page, s, true);
  if (s.HostedVariant) o << QStringLiteral("%><!-- #include file=\"pickentry2013_mail.asp\" --><%");
  // The redirect is taken only when an address is set and the type is "I"; in every other case the
  // three parts are sent in the order header, page, footer. Nothing of the receipt has been sent
  // before this test, which matters because a redirect is a header and has to precede the page's
  // content.
  o << QStringLiteral("  If Trim(qs(\"REDIRECTURL\")) <> \"\" And qs(\"REDIRECTTYPE\") = \"I\" Then")
    << QStringLiteral("    Response.Redirect Trim(qs(\"REDIRECTURL\"))") << QStringLiteral("  Else")
    << QStringLiteral("    Response.Write strHeader & strPage & strFooter") << QStringLiteral("  End If");
}

}  // namespace

// Puts the script together in the order in which it runs: checks, opening the store, header, entry
// line, storing, mail include, receipt, and after ProcessPick the helpers. The variants differ
// mainly in the storing. The hosted one leaves it to its include pages, a file pool appends to the
// entry file, and a database pool uses AspDatabase unless it belongs to the contest server.
// HostedVariant is tested first, so it takes precedence over the file and database choices.
QStringList AspPickScriptLines(const PickScriptSettings& s) {
  QStringList o;
  AspHead(o, s);
  AspChecks(o, s);
  const bool file = !s.Database;
  if (s.HostedVariant) {
    o << QStringLiteral("%><!-- #include file=\"pickentry2013_common.asp\" --><%");
  } else if (file) {
    AspFileOpen(o, s);
  }
  // Every element of the list is one line of the script, so the continued statement is split at
  // its line feeds.
  o << HeaderAreaCode(ScriptHeaderLines(s, kWizardTitle)).split(QLatin1Char('\n'));
  if (file && !s.HostedVariant) {
    // Only a file created by this same request gets the header, so it stands once, above the first
    // entry.
    o << QStringLiteral("  If FILE_EXISTS = \"Y\" Then") << QStringLiteral("    ts.WriteLine (headerArea)") << QStringLiteral("  End If");
  }
  AspEntryLine(o, s);
  if (s.HostedVariant) {
    o << QStringLiteral("%><!-- #include file=\"pickentry2013_picks.asp\" --><%");
  } else if (file) {
    // Closing the file here, before the mail include and the receipt, keeps it open only for the
    // time that storing takes.
    o << QStringLiteral("  ts.WriteLine (sPickData)") << QStringLiteral("  ts.Close");
  } else if (!s.ContestServer) {
    AspDatabase(o, s);
    // When the teams come from the database, the player goes back to the entry page with ?post=y
    // instead of seeing a receipt. The receipt code is still written below, but this variant
    // leaves the function before reaching it.
    if (s.TeamsFromDatabase) {
      o << QStringLiteral("  Response.Redirect ") + VbString(s.EntryPageName + QStringLiteral("?post=y"))
        << QStringLiteral("  Exit Function");
    }
  }
  o << InsertSendMailInclude(true, s.SendMailScript, s.CustomInclude);
  AspReceipt(o, s);
  // Closes the function that AspHead opened. The helpers must come after it, because VBScript does
  // not allow one procedure inside another.
  o << QStringLiteral("End Function");
  AspHelpers(o);
  // BkMakeFolder is called only from the lines of AspFileOpen, so it is written under the same
  // condition.
  if (file && !s.HostedVariant) AspFolderHelper(o);
  o << QStringLiteral("%>");
  return o;
}

// Builds the whole file in memory before writing, converted to the ANSI code page to match the
// 1252 that the script declares. Any failure to write comes back in the returned status.
core::Status WriteAspPickScript(const QString& path, const PickScriptSettings& s) {
  QByteArray bytes;
  for (const QString& line : AspPickScriptLines(s)) {
    QString text = line;
    // Line ends are first reduced to a single line feed, so that the later step makes exactly one
    // CR LF of each. Without this, a CR LF already in the text would come out as CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    bytes += core::ToAnsi(text).replace("\n", "\r\n") + "\r\n";
  }
  return core::WriteFileSafely(path, [&](QIODevice& out) { return core::WriteAll(out, bytes); });
}

}  // namespace webscripts
