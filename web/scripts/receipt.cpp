// The receipt page that both pick scripts answer with: the frame around the player's
// entry and the table of picks, drawn as a bracket grid or as head-to-head rows.
#include "web/scripts/receipt.h"

#include "core/shell.h"
#include "core/text.h"

namespace webscripts {

namespace {

// The folder and the file name are joined as they stand, with no slash put in between, so
// ImagePath has to end in its own separator: "img/" and "spacer.gif" give "img/spacer.gif". The
// joined text is escaped here, so callers pass raw names.
QString Img(const PickScriptSettings& s, const QString& file) { return core::HtmlEscape(s.ImagePath.trimmed() + file); }

// Writes the page around the picks. A C++ "if" in these methods decides while the script is being
// generated, whereas IfField, Else and End put a condition into the script that decides when a
// player posts. Each opened block has to be ended before its method returns. The struct holds
// references, so the PageCode and the settings must outlive it.
struct Frame {
  PageCode& code;
  const PickScriptSettings& s;
  // Within this struct it changes nothing but a leading blank before a few tags; the script
  // statements themselves come from the PageCode object.
  bool asp;

  QString C(const char* name) const { return EscapedConstant(s, QLatin1String(name)); }
  // Wraps the text as one fixed piece without escaping it, so pool values must already have gone
  // through C, Img or PageHtml when they get here.
  void Out(const QString& html, bool lineEnd = true) { code.Out({H(html)}, lineEnd); }
  void Out(const Line& line) { code.Out(line); }

  void Spacer() {
    Out(QStringLiteral("<table width=\"100%\" border=0 cellpadding=0 cellspacing=0><tr><td><img src=\"") +
        Img(s, QStringLiteral("spacer.gif")) + QStringLiteral("\" width=10 height=2></td></tr></table>"));
  }
  // A bar of the link images with the text in a cell of the class.
  void Bar(const QString& cellClass, const QString& text) {
    // The text goes into the cell as markup. TitleBar passes an escaped title and Closing passes
    // the footer, which is markup already, so escaping it here would spoil both.
    Out(QStringLiteral("<table width=\"100%\" border=0 cellpadding=0 cellspacing=0 background=\"") +
        Img(s, QStringLiteral("lk_tile.gif")) + QStringLiteral("\"><tr><td><img src=\"") + Img(s, QStringLiteral("lk_leftpic.gif")) +
        QStringLiteral("\" width=2 height=26></td><td class=\"") + cellClass + QStringLiteral("\" width=\"100%\">") + text +
        QStringLiteral("</td><td><img src=\"") + Img(s, QStringLiteral("lk_rightpic.gif")) +
        QStringLiteral("\" width=1 height=26></td></tr></table>"));
  }
  // Returns the linked logo, or an empty string when there is no product site to link to. Banner
  // tests for the empty result, so that it doesn't write a SHOWLOGO block with nothing inside.
  QString Logo(const QString& image, const QString& size, bool newWindow) const {
    if (core::kProductWebSite.isEmpty()) return {};
    return QStringLiteral("<a href=\"") + core::HtmlEscape(core::kProductWebSite) + QLatin1Char('"') +
           (newWindow ? QStringLiteral(" target=\"_blank\"") : QString()) + QStringLiteral("><img src=\"") + Img(s, image) +
           QStringLiteral("\" ") + size + QStringLiteral(" border=0 alt=\"Powered by Brackora Pro 2013\"></a>");
  }

  void Head() {
    Out(QStringLiteral(" <head>"));
    Out(QStringLiteral(" <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"));
    Out(QStringLiteral(" <title>") + C("TOURNEYNAME") + QStringLiteral("</title>"));
    // The hosted variant takes the inline style block whatever CssStyle says. A CssStyle outside 1
    // to 4 writes no style at all.
    switch (s.HostedVariant ? 1 : s.CssStyle) {
      case 1: {
        Out(asp ? QStringLiteral(" <style type=text/css>") : QStringLiteral("<style type=text/css>"));
        Out(QStringLiteral(" <!--"));
        // Rule texts are the pool's own; a "<" could end the style element.
        for (const char* name :
             {"TITLESTYLE", "SUBTITLESTYLE", "HEADINGSTYLE", "DATAODDSTYLE", "DATAEVENSTYLE", "DATATABLESTYLE",
              "INSTRUCTIONSSTYLE", "ASOFTITLESTYLE", "HYPERLINKSTYLE", "HOVERLINKSTYLE", "VISITEDSTYLE", "MENUHYPERLINKSTYLE",
              "MENUHOVERLINKSTYLE", "LINKLINKSTYLE", "TIEBREAKSTYLE", "SCORINGSTYLE", "COMMENTSSTYLE", "PLAYERHEADINGSTYLE",
              "PLAYERDATASTYLE", "PLAYERDATAINPUTSTYLE", "FOOTERSTYLE", "BODYSTYLE", "FILLERSTYLE", "FILLERPADDINGSTYLE",
              "FLEXSTYLE", "FLEXRIGHTSTYLE", "FLEXTOPSTYLE", "HEADERSTYLE", "BUTTONSTYLE"}) {
          // The form fields carry the same names as the pool constants, so one list serves both
          // branches. Here the text is fetched at run time by an expression of the script; below
          // it is copied in while the script is generated.
          if (s.HostedVariant) {
            // The hosted service's pages send their own style texts.
            code.Out({Expr(QStringLiteral("Replace(Request.Form(\"%1\"), \"<\", \"\")").arg(QLatin1String(name)))});
            continue;
          }
          // Dropping CR and turning LF into a blank keeps each rule text on one output line:
          // "color:red;", CR LF, "margin:0" becomes "color:red; margin:0". A bare line break would
          // otherwise land inside the script statement that prints the line.
          Out(FieldValue(s.Constants, QLatin1String(name)).remove(QLatin1Char('<')).remove(QLatin1Char('\r')).replace(
              QLatin1Char('\n'), QLatin1Char(' ')));
        }
        Out(QStringLiteral(" -->"));
        Out(QStringLiteral(" </style>"));
        break;
      }
      case 2:
        for (const char* sheet : {"brackora.css", "tournamententry.css"}) {
          Out(QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"") + Img(s, QLatin1String(sheet)) +
              QStringLiteral("\">"));
        }
        break;
      case 3: {
        // CssFile holds a Windows path here, and the page needs just the file name, looked up in
        // the image folder: "C:\pool\my.css" gives "my.css" after the ImagePath.
        const qsizetype slash = s.CssFile.lastIndexOf(QLatin1Char('\\'));
        const QString file = slash < 0 ? QString() : s.CssFile.mid(slash + 1).trimmed();
        Out(QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"") + Img(s, file) + QStringLiteral("\">"));
        break;
      }
      case 4:
        // The manager's own link element, as typed.
        Out(s.CssFile.trimmed());
        break;
      default: break;
    }
    Out(QStringLiteral(" </head>"));
    Out(asp ? QStringLiteral(" <body>") : QStringLiteral("<body>"));
  }

  // Writes the banners for WEBSTYLE 1 and 2 as two separate run-time blocks. With WEBSTYLE 0
  // neither prints, and PlayerBlock shows the tournament name and title in its own cells instead.
  void Banner() {
    code.IfField(QStringLiteral("WEBSTYLE"), QStringLiteral("1"));
    Out(QStringLiteral("<table width=\"100%\" border=0 cellpadding=0 cellspacing=0><tr><td class=\"asoftitle\">&nbsp;</td>"
                       "<td class=\"subtitle\" align=right>") +
        C("TOURNEYNAME") + QStringLiteral("</td></tr></table>"));
    Out(QStringLiteral("<table width=\"100%\" border=0 cellpadding=0 cellspacing=0>"));
    Out(QStringLiteral("<tr><td valign=bottom width=215><img src=\"") + Img(s, QStringLiteral("hd_0101.gif")) +
        QStringLiteral("\" width=215 height=19></td><td width=\"100%\"><table width=\"100%\" cellpadding=4><tr>"
                       "<td class=\"asoftitle\" align=right>") +
        C("TEMPLATENAME") + QStringLiteral("</td></tr></table></td></tr>"));
    Out(QStringLiteral("<tr><td><img src=\"") + Img(s, QStringLiteral("hd_0201.gif")) +
        QStringLiteral("\" width=215 height=85></td><td width=\"100%\"><table width=\"100%\" border=0 cellpadding=0 "
                       "cellspacing=0 background=\"") +
        Img(s, QStringLiteral("hd_02tile.gif")) + QStringLiteral("\"><tr><td><img src=\"") + Img(s, QStringLiteral("hd_0202.gif")) +
        QStringLiteral("\" width=375 height=85></td><td align=right width=\"100%\" background=\"") +
        Img(s, QStringLiteral("hd_02tile.gif")) + QStringLiteral("\">"));
    const QString logo = Logo(QStringLiteral("logo_bk.gif"), QStringLiteral("width=160 height=85"), false);
    // Whether a logo exists is known at generation time, while SHOWLOGO is tested when the page
    // runs, so both checks are needed.
    if (!logo.isEmpty()) {
      code.IfField(QStringLiteral("SHOWLOGO"), QStringLiteral("Y"));
      Out(logo);
      code.End();
    }
    Out(QStringLiteral("</td><td><img src=\"") + Img(s, QStringLiteral("hd_0204.gif")) +
        QStringLiteral("\" width=10 height=85></td></tr></table></td></tr>"));
    Out(QStringLiteral("</table>"));
    code.End();

    code.IfField(QStringLiteral("WEBSTYLE"), QStringLiteral("2"));
    Out(QStringLiteral("<table width=\"100%\" class=\"flextop\" align=center border=0 cellpadding=0 cellspacing=0><tr>"));
    // MAINIMAGE and STYLEIMAGE are read raw with FieldValue because Img escapes the whole path.
    // Using C here would escape them twice, and an "&" in a file name would come out as
    // "&amp;amp;".
    Out(QStringLiteral("<td class=\"flex\"><table width=590 height=151 border=0 cellpadding=0 cellspacing=0 background=\"") +
        Img(s, FieldValue(s.Constants, QStringLiteral("MAINIMAGE"))) + QStringLiteral("\"><tr><td align=right width=\"") +
        C("LEFTSTYLE") + QStringLiteral("\"><img src=\"") + Img(s, FieldValue(s.Constants, QStringLiteral("STYLEIMAGE"))) +
        QStringLiteral("\" height=151 border=0></td><td width=\"") + C("RIGHTSTYLE") + QStringLiteral("\"></td></tr></table></td>"));
    Out(QStringLiteral("<td class=\"flex\"><div align=right><br>"));
    Out(QStringLiteral("<span class=\"subtitle\">") + C("TOURNEYNAME") + QStringLiteral("&nbsp;&nbsp;</span>"), false);
    Out(QStringLiteral("<br><span class=\"asoftitle\">&nbsp;</span><br>"));
    const QString flexLogo =
        Logo(QStringLiteral("logo_bk.png"), QStringLiteral("width=112 height=67 vspace=10 align=bottom"), true);
    if (!flexLogo.isEmpty()) {
      code.IfField(QStringLiteral("SHOWLOGO"), QStringLiteral("Y"));
      Out(flexLogo);
      code.End();
    }
    Out(QStringLiteral("</div></td>"));
    Out(QStringLiteral("<td class=\"flexright\" width=99></td>"));
    Out(QStringLiteral("</tr></table>"));
    // This table, row and cell stay open on purpose: the rest of the page sits inside them.
    // Closing writes the matching end tags under the same WEBSTYLE 2 test, so the two must change
    // together.
    Out(QStringLiteral("<table width=\"100%\" class=\"filler\" cellpadding=2><tr><td class=\"fillerpaddingstyle\">"));
    code.End();
  }

  // Shown for the banner styles alone, since the first test is "not equal to 0". Inside it THEME
  // chooses the form: 0 gives the image bar from Bar, another value gives a plain table whose
  // class depends on USEBGIMAGE.
  void TitleBar() {
    code.IfField(QStringLiteral("WEBSTYLE"), QStringLiteral("0"), false);
    Spacer();
    code.IfField(QStringLiteral("THEME"), QStringLiteral("0"), false);
    code.IfField(QStringLiteral("USEBGIMAGE"), QStringLiteral("Y"));
    // Both USEBGIMAGE branches open a table and nothing more; the shared row after their End fills
    // and closes it. A branch that opened none would leave that row without a table.
    Out(QStringLiteral("<table width=\"100%\" cellpadding=5 class=\"header\">"), false);
    code.Else();
    Out(QStringLiteral("<table width=\"100%\" cellpadding=5 class=\"title\">"), false);
    code.End();
    Out(QStringLiteral("<tr><td align=center><span class=\"title\">") + C("TITLE") + QStringLiteral("</span></td></tr></table>"));
    // The USEBGIMAGE block has ended by now, so this Else belongs to the THEME test.
    code.Else();
    Bar(QStringLiteral("title"), C("TITLE"));
    code.End();
    Spacer();
    code.End();
  }

  void ReturnLink() {
    // An empty address is settled at generation time and leaves no trace in the script. With an
    // address present, REDIRECTTYPE still decides at run time whether the link shows.
    if (FieldValue(s.Constants, QStringLiteral("REDIRECTURL")).isEmpty()) return;
    code.IfField(QStringLiteral("REDIRECTTYPE"), QStringLiteral("H"));
    Out(QStringLiteral("<table width=\"100%\"><tr><td align=center><a class=\"links\" href=\"") + C("REDIRECTURL") +
        QStringLiteral("\">Return To Pool Page</a></td></tr></table>"));
    code.End();
  }

  QString Comments() const { return C("COMMENTS1") + QStringLiteral("<br>") + C("COMMENTS2") + QStringLiteral("<br>") + C("COMMENTS3"); }

  // The label and value cells of player information k, blank while not shown.
  void InfoPair(int k) {
    // For these three pairs the hosted script gets both versions and picks one per request: its
    // own fields when WEBMETHOD is "S", the ordinary pair otherwise. The Raw lines and expressions
    // are VBScript, so this path needs a PageCode that writes that language.
    if (s.HostedVariant && k <= 3) {
      // The hosted service's own page shows its e-mail and pool fields here.
      static const char* const kLabels[] = {"", "BkSafe(qs(\"PLAYERINFO3LAB\")) & \"&nbsp;\"", "\"Sent Picks To:&nbsp;\"",
                                            "BkSafe(PoolIDLab) & \"&nbsp;\""};
      // Matches kLabels index by index, with entry 0 as filler so that k can be used directly.
      // Raising the limit of 3 above means extending both arrays.
      static const char* const kValues[] = {"", "BkSafe(qs(\"PLAYERINFO3\"))", "BkSafe(SendToMail)", "BkSafe(PoolIDShow)"};
      code.Raw(QStringLiteral("If Request.Form(\"WEBMETHOD\") = \"S\" Then"));
      Out({H(QStringLiteral("<td class=\"playerheading\" width=\"10%\">")), Expr(QLatin1String(kLabels[k])),
           H(QStringLiteral("</td><td class=\"playerdata\" width=\"20%\">")), Expr(QLatin1String(kValues[k])),
           H(QStringLiteral("</td>"))});
      code.Raw(QStringLiteral("Else"));
      PlainInfoPair(k);
      code.Raw(QStringLiteral("End If"));
      return;
    }
    PlainInfoPair(k);
  }

  // The pair is blank when its INC constant is "N", and also when the player posted USEEXISTING as
  // "Y". Every branch writes exactly two cells, so the columns of the row in PlayerBlock keep
  // their places.
  void PlainInfoPair(int k) {
    const QString inc = QStringLiteral("PLAYERINFO%1INC").arg(k);
    const QString blank = QStringLiteral("<td class=\"playerheading\">&nbsp;</td><td width=\"20%\"></td>");
    code.IfField(inc, QStringLiteral("N"));
    Out(blank);
    code.Else();
    code.IfPlayerYes(QStringLiteral("USEEXISTING"));
    Out(blank);
    code.Else();
    Out({H(QStringLiteral("<td class=\"playerheading\" width=\"10%\">") +
           EscapedConstant(s, QStringLiteral("PLAYERINFO%1LAB").arg(k)) +
           QStringLiteral("&nbsp;</td><td class=\"playerdata\" width=\"20%\">")),
         PlayerValue(QStringLiteral("PLAYERINFO%1").arg(k)), H(QStringLiteral("</td>"))});
    code.End();
    code.End();
  }

  // A cell 40 wide over three rows and two columns: the text in its class on the plain
  // style, a blank under a banner.
  void BigCell(const char* cls, const char* field) {
    // Both branches take up the same three rows and two columns. The two rows that follow in
    // PlayerBlock leave those columns out, so a branch with another span would shift their cells
    // sideways.
    code.IfField(QStringLiteral("WEBSTYLE"), QStringLiteral("0"));
    Out(QStringLiteral("<td class=\"") + QLatin1String(cls) + QStringLiteral("\" width=\"40%\" rowspan=3 colspan=2>") + C(field) +
        QStringLiteral("</td>"));
    code.Else();
    Out(QStringLiteral("<td width=\"40%\" rowspan=3 colspan=2>&nbsp;</td>"));
    code.End();
  }

  // Prints the pool's line only with WEBSTYLE 0 and HORIZLINE "Y"; the other cases get a line
  // break. The first Else answers the HORIZLINE test, the second the WEBSTYLE test.
  void Rule() {
    code.IfField(QStringLiteral("WEBSTYLE"), QStringLiteral("0"));
    code.IfField(QStringLiteral("HORIZLINE"), QStringLiteral("Y"));
    Out(QStringLiteral("<hr noshade size=\"") + C("HORIZLINESIZE") + QStringLiteral("\" color=\"") + C("HORIZLINECOLOR") +
        QStringLiteral("\">"));
    code.Else();
    Out(QStringLiteral("<br>"));
    code.End();
    code.Else();
    Out(QStringLiteral("<br>"));
    code.End();
  }

  // Lays out a table of six columns: two for instructions, tie breaks and scoring, two for the
  // large cells, two for player information. The large cells start in rows 1 and 4 and reach down
  // three rows each, so the rows between them write just the outer columns.
  void PlayerBlock() {
    Out(QStringLiteral("<table width=\"100%\" border=0>"));
    Out(QStringLiteral("<tr><td class=\"instructions\" width=\"30%\" colspan=2>") + C("INSTRUCTIONS1") + QStringLiteral("</td>"));
    BigCell("subtitle", "TOURNEYNAME");
    Out({H(QStringLiteral("<td class=\"playerheading\" width=\"10%\">") + C("PLAYERIDLAB") +
           QStringLiteral("&nbsp;</td><td class=\"playerdata\" width=\"20%\">")),
         PlayerValue(QStringLiteral("PLAYERID")), H(QStringLiteral("</td></tr>"))});
    Out(QStringLiteral("<tr><td class=\"instructions\" width=\"30%\" colspan=2>") + C("INSTRUCTIONS2") + QStringLiteral("</td>"));
    InfoPair(1);
    Out(QStringLiteral("</tr>"));
    Out(QStringLiteral("<tr><td width=\"10%\"></td><td width=\"20%\"></td>"));
    InfoPair(2);
    Out(QStringLiteral("</tr>"));
    Out(QStringLiteral("<tr><td class=\"tiebreak\" width=\"10%\">") + C("TIEBREAKSFLAG") +
        QStringLiteral("</td><td class=\"tiebreak\" width=\"20%\">") + C("TIEBREAK1") + QStringLiteral("</td>"));
    BigCell("title", "TITLE");
    InfoPair(3);
    Out(QStringLiteral("</tr>"));
    // Rows 5 and 6 pair player information 4 with TIEBREAK2 and 5 with TIEBREAK3, hence k - 2. The
    // TITLE cell begun in the row above still covers the middle.
    for (int k = 4; k <= 5; ++k) {
      Out(QStringLiteral("<tr><td width=\"10%\"></td><td class=\"tiebreak\" width=\"20%\">") +
          EscapedConstant(s, QStringLiteral("TIEBREAK%1").arg(k - 2)) + QStringLiteral("</td>"));
      InfoPair(k);
      Out(QStringLiteral("</tr>"));
    }
    Out(QStringLiteral("<tr><td class=\"scoring\" width=\"10%\">") + C("SCORINGFLAG") +
        QStringLiteral("</td><td class=\"scoring\" width=\"40%\" colspan=2>") + C("SCORINGTYPE1") + QStringLiteral("</td>"));
    code.IfField(QStringLiteral("COMMENTS"), QStringLiteral("Y"));
    Out(QStringLiteral("<td class=\"comments\" width=\"50%\" colspan=3 rowspan=3>") + Comments() + QStringLiteral("</td>"));
    code.End();
    Out(QStringLiteral("</tr>"));
    for (int k = 2; k <= 4; ++k) {
      Out(QStringLiteral("<tr><td width=\"10%\"></td><td class=\"scoring\" width=\"40%\" colspan=2>") +
          EscapedConstant(s, QStringLiteral("SCORINGTYPE%1").arg(k)) + QStringLiteral("</td></tr>"));
    }
    Out(QStringLiteral("</table>"));
    // The name shows as typed; one that holds letters the pool file cannot hold says how it
    // will be stored.
    code.IfBeyondCodePage(QStringLiteral("PLAYERID"));
    Out(QStringLiteral("<p class=\"instructions\">The pool stores names in Western European letters: this name will "
                       "be stored with its other letters written in Latin letters (&quot;?&quot; for a sign that has "
                       "none).</p>"));
    code.End();
    Rule();
  }

  // Stands in for both the player block and the pick table when the pool is in pre-registration,
  // so it repeats the comments that PlayerBlock would have shown.
  void Registered() {
    Out(QStringLiteral("<table width=\"100%\">"));
    Out(QStringLiteral("<tr><td class=\"asoftitle\" align=center><b>You have successfully registered.</b></td></tr>"));
    Out(QStringLiteral("<tr><td class=\"asoftitle\" align=center>&nbsp;</td></tr>"));
    Out(QStringLiteral("<tr><td class=\"asoftitle\" align=center>") + Comments() + QStringLiteral("</td></tr>"));
    Out(QStringLiteral("</table>"));
  }

  void Closing() {
    Rule();
    code.IfField(QStringLiteral("PRINTBUTTON"), QStringLiteral("Y"));
    Out(QStringLiteral("<br><input type=\"button\" class=\"btn\" name=\"Print\" value=\"Print Picks\" onClick=\"window.print()\">"));
    code.End();
    // The rule and the print button still belong to the part before; the footer and the closing
    // tags go to part 2. A PageCode that doesn't override Part sees no difference.
    code.Part(2);
    code.IfField(QStringLiteral("WEBSTYLE"), QStringLiteral("0"), false);
    Spacer();
    Bar(QStringLiteral("footer"), PageHtml(s, QStringLiteral("FOOTER")));
    Spacer();
    code.Else();
    Out(QStringLiteral("<span class=\"footer\">") + PageHtml(s, QStringLiteral("FOOTER")) + QStringLiteral("</span>"));
    code.End();
    // Closes the cell, row and table that Banner left open for this style.
    code.IfField(QStringLiteral("WEBSTYLE"), QStringLiteral("2"));
    Out(QStringLiteral("</td></tr></table>"), false);
    code.End();
    Out(asp ? QStringLiteral("</body>") : QStringLiteral(" </body>"));
    Out(asp ? QStringLiteral("</html>") : QStringLiteral(" </html>"));
  }
};

// ---- the pick table ----

// The first game of round r (1..6).
int StartGame(int round) {
  // Game numbers run on through the rounds: 32 games in round 1 make round 2 start at 33, its 16
  // games make round 3 start at 49, and so on to the final, game 63. Entry 0 is filler. The index
  // isn't checked, so the round must stay within the table.
  static const int kStart[] = {0, 1, 33, 49, 57, 61, 63};
  return kStart[round];
}

// Geometry of the bracket for one pool size. Columns are numbered by round, so a smaller pool
// starts further right: a pool of 16 has its labels in column 3 and its first picks in column 4.
// TwoSided uses the same row numbers and cuts them into two halves.
struct Grid {
  int n = 64;
  int r0 = 1;  // the first column: the labels
  int rows = 32;  // rows of the one-sided grid

  explicit Grid(int size) : n(size) {
    switch (size) {
      // Sizes 64 and 32 both have 32 rows. At 64 each label row has one first-round pick beside
      // it; at 32 two label rows share one pick. Span allows for this difference.
      case 64: r0 = 1; rows = 32; break;
      case 32: r0 = 2; rows = 32; break;
      case 16: r0 = 3; rows = 16; break;
      case 8: r0 = 4; rows = 8; break;
      case 4: r0 = 5; rows = 4; break;
      default: r0 = 6; rows = 2; break;
    }
  }
  // Rows a cell of column r spans.
  int Span(int r) const {
    if (r == r0) return 1;
    // At size 64 column 2 spans one row, column 3 two and column 6 sixteen. In smaller pools the
    // first pick column already spans two: at size 16, column 4 gives 1 << 1 = 2.
    return n == 64 ? 1 << (r - 2) : 1 << (r - r0);
  }
  // A quarter of the rows for each region, 8 of 32 for example. A pool of 2 has two rows, where
  // the division would give 0, so it takes 1.
  int RegionSpan() const { return rows >= 4 ? rows / 4 : 1; }
  // Gives the opposite shade to the label column beside it: at size 32 the labels are in column 2,
  // which ColumnClass makes "oddrow", so the region is "evenrow".
  QString RegionClass() const {
    return n == 32 || n == 8 || n == 2 ? QStringLiteral("evenrow") : QStringLiteral("oddrow");
  }
  // The region starting at one-sided row j, 0 for none.
  int RegionAt(int j) const {
    // A pool of 2 has one team on each side, so its two rows belong to regions 1 and 3. Larger
    // pools start a region each quarter: 32 rows give rows 1, 9, 17 and 25.
    if (n == 2) return j == 1 ? 1 : j == 2 ? 3 : 0;
    for (int k = 0; k < 4; ++k) {
      if (j == 1 + k * rows / 4) return k + 1;
    }
    return 0;
  }
};

QString ColumnClass(int r) { return r % 2 == 1 ? QStringLiteral("evenrow") : QStringLiteral("oddrow"); }

struct Table {
  PageCode& code;
  const PickScriptSettings& s;
  bool asp;
  Grid g;

  QString C(const QString& name) const { return EscapedConstant(s, name); }
  QString Html(const QString& name) const { return PageHtml(s, name); }
  void Out(const QString& html) { code.Out({H(html)}); }

  // The region's name, one upper-case letter a line.
  void RegionCell(int region) {
    Out(QStringLiteral("<td class=\"") + g.RegionClass() + QStringLiteral("\" align=center rowspan=") +
        QString::number(g.RegionSpan()) + QLatin1Char('>'));
    const QString name = FieldValue(s.Constants, QStringLiteral("QUADRANT%1CENTER").arg(region)).toUpper();
    // The name is cut up before escaping, so that an "&" becomes one whole entity on its line.
    // Escaping first would spread the entity over several lines.
    for (const QChar c : name) Out(core::HtmlEscape(QString(c)) + QStringLiteral("<br>"));
    Out(QStringLiteral("</td>"));
  }

  QString CellOpen(int r, int span) const {
    QString open = QStringLiteral("<td class=\"") + ColumnClass(r) + QLatin1Char('"');
    // Columns 1 and 2 never span more than one row, so they need no rowspan.
    if (r >= 3) open += QStringLiteral(" rowspan=") + QString::number(span);
    return open + QLatin1Char('>');
  }

  // The cell of column r that starts at one-sided row j, if one does.
  void Cell(int r, int j) {
    // The first column holds the pairing labels, one per row, and no pick.
    if (r == g.r0) {
      Out(CellOpen(r, 1) + Html(QStringLiteral("VERSUS%1").arg(j)) + QStringLiteral("</td>"));
      return;
    }
    const int span = g.Span(r);
    // Rows inside a span are already covered by the cell that started above, so writing another
    // there would push the row out of line.
    if ((j - 1) % span != 0) return;
    // Column r shows the winners of round r - 1. Size 64, column 3, row 5: the span is 2, so the
    // game is 33 + 4 / 2 = 35, and its pick index is 34 because picks count from 0.
    const int game = StartGame(r - 1) + (j - 1) / span;
    code.Out({H(CellOpen(r, span)), TeamAt(game - 1), H(QStringLiteral("</td>"))});
  }

  void TieBreakerParagraph() {
    const QString label = C(QStringLiteral("TIEBREAKERLABEL"));
    if (asp) {
      code.Out({H(QStringLiteral("<p>Tie Breaker: ")), PlayerValue(QStringLiteral("TIEBREAKER")), H(QStringLiteral("</p>"))});
    } else {
      code.Out({H(QStringLiteral("<p>Tie Breaker: ")), PlayerValue(QStringLiteral("TIEBREAKER")),
                H(QStringLiteral("&nbsp;&nbsp;(Total points<br>in ") + label + QStringLiteral(")</p>"))});
    }
  }

  // The champion part: with tie breakers three blank paragraphs, the champion, a blank
  // and the tie breaker (centred for a pool of 2).
  void Champion(bool centre) {
    // Pick index 62 is game 63, the final. The centre argument matters only without tie breakers,
    // where it adds the blank paragraphs that the other branch always has.
    code.IfField(QStringLiteral("INCLUDETIES"), QStringLiteral("Y"));
    Out(QStringLiteral("<p>&nbsp;</p><p>&nbsp;</p><p>&nbsp;</p>"));
    if (g.n == 2) Out(QStringLiteral("<center>"));
    code.Out({H(QStringLiteral("<p>")), TeamAt(62), H(QStringLiteral("</p>"))});
    Out(QStringLiteral("<p>&nbsp;</p>"));
    TieBreakerParagraph();
    if (g.n == 2) Out(QStringLiteral("</center>"));
    code.Else();
    if (centre) Out(QStringLiteral("<p>&nbsp;</p><p>&nbsp;</p><p>&nbsp;</p>"));
    code.Out({TeamAt(62)});
    code.End();
  }

  void BracketHeader(bool dual) {
    // One list per starting column, with 8 - r0 widths: the rounds from r0 to 6 and the champion.
    // The names built below must match in number, since widths is indexed without a check.
    static const std::vector<int> kOne[] = {{20, 13, 13, 13, 13, 13, 13}, {23, 15, 15, 15, 15, 15}, {28, 18, 18, 18, 18},
                                            {31, 23, 23, 23},             {40, 30, 30},             {60, 40}};
    // Each list has 2 * (6 - r0) + 1 widths, mirrored around the final. They add up to 96, which
    // leaves 2 percent for the region column on either side.
    static const std::vector<int> kTwo[] = {{12, 8, 8, 8, 8, 8, 8, 8, 8, 8, 12}, {13, 10, 10, 10, 10, 10, 10, 10, 13},
                                            {18, 12, 12, 12, 12, 12, 18},       {24, 16, 16, 16, 24},
                                            {33, 30, 33},                       {96}};
    const int row = g.r0 - 1;
    const std::vector<int>& widths = dual ? kTwo[row] : kOne[row];
    QStringList names;
    if (dual) {
      // The names run inward to round 6 and back out again. For a pool of 2 both loops are empty
      // and ROUND6NAME stands alone, matching the single width 96.
      for (int r = g.r0; r <= 5; ++r) names << QStringLiteral("ROUND%1NAME").arg(r);
      names << QStringLiteral("ROUND6NAME");
      for (int r = 5; r >= g.r0; --r) names << QStringLiteral("ROUND%1NAME").arg(r);
    } else {
      for (int r = g.r0; r <= 6; ++r) names << QStringLiteral("ROUND%1NAME").arg(r);
      names << QStringLiteral("CHAMPIONNAME");
    }
    const QString regionHead = QStringLiteral("<th width=\"2%\">&nbsp;</th>");
    code.IfField(QStringLiteral("PRINTREGIONS"), QStringLiteral("Y"));
    Out(regionHead);
    code.End();
    for (qsizetype i = 0; i < names.size(); ++i) {
      // The name is added after arg has run, so a "%" in it can't be taken for a place marker.
      Out(QStringLiteral("<th width=\"%1%\">").arg(widths[static_cast<size_t>(i)]) + C(names[i]) + QStringLiteral("</th>"));
    }
    if (dual) {
      code.IfField(QStringLiteral("PRINTREGIONS"), QStringLiteral("Y"));
      Out(regionHead);
      code.End();
    }
  }

  void Region(int region) {
    if (region == 0) return;
    // The header cells for regions use the same PRINTREGIONS test; if the two differed, headings
    // and columns would no longer line up.
    code.IfField(QStringLiteral("PRINTREGIONS"), QStringLiteral("Y"));
    RegionCell(region);
    code.End();
  }

  void OneSided() {
    for (int j = 1; j <= g.rows; ++j) {
      Out(QStringLiteral("<tr>"));
      Region(g.RegionAt(j));
      for (int r = g.r0; r <= 6; ++r) Cell(r, j);
      // The champion cell is written once, in the first row, and reaches down over all the others.
      if (j == 1) {
        Out(QStringLiteral("<td class=\"evenrow\" rowspan=") + QString::number(g.rows) + QLatin1Char('>'));
        Champion(false);
        Out(QStringLiteral("</td>"));
      }
      Out(QStringLiteral("</tr>"));
    }
  }

  // Rows 1 to half of the one-sided grid form the left side and the remaining rows the right. Each
  // table row takes row j for the left and row half + j for the right, with the finalists and the
  // champion in one tall cell between them.
  void TwoSided() {
    const int half = g.rows / 2;
    for (int j = 1; j <= half; ++j) {
      Out(QStringLiteral("<tr>"));
      const int left = g.RegionAt(j);
      Region(left == 1 || left == 2 ? left : 0);
      for (int r = g.r0; r <= 5; ++r) Cell(r, j);
      if (j == 1) {
        Out(QStringLiteral("<td class=\"oddrow\" rowspan=") + QString::number(half) + QStringLiteral(" align=center>"));
        if (asp) Out(QStringLiteral("<br>"));
        // A pool of 2 has no round before the final, and its side loops draw nothing, so the two
        // labels go here. Otherwise the finalists are the winners of games 61 and 62, pick indexes
        // 60 and 61.
        if (g.n == 2) {
          Out(Html(QStringLiteral("VERSUS1")) + QStringLiteral("<br><br>") + Html(QStringLiteral("VERSUS2")));
        } else {
          code.Out({TeamAt(60), H(QStringLiteral("<br><br>")), TeamAt(61)});
        }
        Champion(true);
        Out(QStringLiteral("</td>"));
      }
      // Columns run outward from the middle on this side. The largest span up to column 5 divides
      // half (8 into 16 at size 64), so row half + 1 always starts a new cell in each column.
      for (int r = 5; r >= g.r0; --r) Cell(r, half + j);
      const int right = g.n == 2 ? (j == 1 ? 3 : 0) : g.RegionAt(half + j);
      Region(right == 3 || right == 4 ? right : 0);
      Out(QStringLiteral("</tr>"));
    }
  }

  void HeadToHead() {
    code.IfField(QStringLiteral("CONFIDENCE"), QStringLiteral("Y"));
    // Two teams at 30, the pick at 25 and confidence at 15 make 100 percent. Without confidence
    // the split is 33, 33 and 34, and the final 0 suppresses that heading.
    HeadToHeadHeader(30, 60, 25, 15);
    code.Else();
    HeadToHeadHeader(33, 66, 34, 0);
    code.End();
    // Pick index of the pool's opening round: 0 for 64 teams, 32 for 32, 48 for 16, up to 62 for
    // 2. It agrees with StartGame(r) - 1 for the round in question.
    const int first = 64 - g.n;
    for (int k = 1; k <= g.n / 2; ++k) {
      const int i = first + k - 1;
      // Rows are generated for PoolSize, and the run-time TEAMSIZE hides the surplus. With
      // PoolSize 16 the indexes are 48 to 55; a TEAMSIZE of 10 shows 48 to 52.
      code.IfInTeams(i, first);
      Out(QStringLiteral("<tr class=\"") + (k % 2 == 1 ? QStringLiteral("oddrow") : QStringLiteral("evenrow")) +
          QStringLiteral("\"><td align=left>") + Html(QStringLiteral("VERSUS%1").arg(2 * k - 1)) + QStringLiteral("</td><td align=left>") +
          Html(QStringLiteral("VERSUS%1").arg(2 * k)) + QStringLiteral("</td>"));
      code.Out({H(QStringLiteral("<td align=left>")), TeamAt(i), H(QStringLiteral("</td>"))});
      code.IfField(QStringLiteral("CONFIDENCE"), QStringLiteral("Y"));
      // Confidence values count from 0 down this table, not by pick index: in a pool of 16 the
      // first row joins pick 48 with confidence 0.
      code.Out({H(QStringLiteral("<td align=center>")), ConfidenceAt(k - 1), H(QStringLiteral("</td>"))});
      code.End();
      Out(QStringLiteral("</tr>"));
      code.End();
    }
    code.IfField(QStringLiteral("INCLUDETIES"), QStringLiteral("Y"));
    code.Out({H(QStringLiteral("<tr><td class=\"tiebreak\" colspan=3>Tie Breaker: ")), PlayerValue(QStringLiteral("TIEBREAKER")),
              H(QStringLiteral("<br>(Total points in ") + C(QStringLiteral("TIEBREAKERLABEL")) + QStringLiteral(")</td></tr>"))});
    code.End();
  }

  // Three independent tests choose the team headings: "T" puts Home first, "B" puts Away first,
  // and "N" uses one heading across both columns, which is the case that needs the width in both.
  void HeadToHeadHeader(int team, int both, int pick, int confidence) {
    Out(QStringLiteral("<tr valign=middle>"));
    const QString th = QStringLiteral("<th width=\"%1%\">");
    code.IfField(QStringLiteral("USEHOMEAWAY"), QStringLiteral("T"));
    Out(th.arg(team) + QStringLiteral("Home</th>") + th.arg(team) + QStringLiteral("Away</th>"));
    code.End();
    code.IfField(QStringLiteral("USEHOMEAWAY"), QStringLiteral("B"));
    Out(th.arg(team) + QStringLiteral("Away</th>") + th.arg(team) + QStringLiteral("Home</th>"));
    code.End();
    code.IfField(QStringLiteral("USEHOMEAWAY"), QStringLiteral("N"));
    Out(QStringLiteral("<th width=\"%1%\" colspan=2>").arg(both) + C(QStringLiteral("ROUND%1NAME").arg(g.r0)) + QStringLiteral("</th>"));
    code.End();
    Out(th.arg(pick) + QStringLiteral("Your Pick</th>"));
    if (confidence > 0) Out(th.arg(confidence) + QStringLiteral("Confidence<br>Points</th>"));
    Out(QStringLiteral("</tr>"));
  }

  // Puts all three layouts into the script and lets the pool's constants choose one at run time:
  // head-to-head rows, a one-sided bracket for BRACKETSTYLE "S", or a two-sided one. The two End
  // calls close the inner test first.
  void Write() {
    Out(QStringLiteral("<table class=\"datatable\" cellpadding=\"") + C(QStringLiteral("CELLPADDING")) +
        QStringLiteral("\" cellspacing=\"") + C(QStringLiteral("CELLSPACING")) + QStringLiteral("\" width=\"100%\">"));
    code.IfField(QStringLiteral("HEADTOHEAD"), QStringLiteral("H"));
    HeadToHead();
    code.Else();
    code.IfField(QStringLiteral("BRACKETSTYLE"), QStringLiteral("S"));
    Out(QStringLiteral("<tr valign=middle>"));
    BracketHeader(false);
    Out(QStringLiteral("</tr>"));
    OneSided();
    code.Else();
    Out(QStringLiteral("<tr valign=middle>"));
    BracketHeader(true);
    Out(QStringLiteral("</tr>"));
    TwoSided();
    code.End();
    code.End();
    Out(QStringLiteral("</table>"));
  }
};

}  // namespace

QString EscapedConstant(const PickScriptSettings& s, const QString& name) {
  return core::HtmlEscape(FieldValue(s.Constants, name));
}

QString PageHtml(const PickScriptSettings& s, const QString& name) { return FieldValue(s.Constants, name); }

void WritePickTable(PageCode& code, const PickScriptSettings& s, bool asp) {
  // The grid is fixed from PoolSize at generation time, so a change of pool size needs the script
  // written again.
  Table t{code, s, asp, Grid(s.PoolSize)};
  t.Write();
}

void WriteReceiptBody(PageCode& code, const PickScriptSettings& s, bool asp) {
  Frame f{code, s, asp};
  f.Head();
  f.Banner();
  f.TitleBar();
  f.ReturnLink();
  // The frame above goes to the part that is current at the start. The registration message or the
  // entry with its picks goes to part 1, and Closing moves on to part 2 itself.
  code.Part(1);
  code.IfField(QStringLiteral("PREREGISTER"), QStringLiteral("Y"));
  f.Registered();
  code.Else();
  f.PlayerBlock();
  WritePickTable(code, s, asp);
  code.End();
  f.Closing();
}

}  // namespace webscripts
