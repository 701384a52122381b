/*
 * Writes the block of table rows at the top of a pick sheet page and then opens the table that the
 * sheet's body goes into, leaving it open. WritePickSheetHeader first collects in a Block what the
 * rows share; the row writers read it together with the report, pool and web entry state. The rows
 * fit together by position: a cell written in one row may span the next two, so their order and
 * cell counts depend on each other. On the entry page ("TE") input fields stand in place of a
 * player's values, and hidden form fields may follow. Lines with "<%" are script that the web
 * server runs when the page is requested.
 */
#include "reports/picksheet/sheetheader.h"

#include "bracket/geometry.h"
#include "bracket/wording.h"
#include "core/account.h"
#include "core/text.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "reports/html/colors.h"
#include "reports/html/pagelines.h"
#include "reports/html/stylerules.h"
#include "reports/html/webhooks.h"
#include "reports/run/linefile.h"
#include "reports/state.h"

#include <optional>
#include <vector>

namespace reports {

namespace {

using pagelines::Write;

constexpr int kCommentLineWidth = 200;

QString Esc(const QString& text) { return core::HtmlEscape(text); }
// The literals are read as Latin-1, so they should stay plain ASCII: a character stored as several
// bytes would come out as several characters.
QString L(const char* text) { return QString::fromLatin1(text); }

// The cell builders do not escape, so callers pass escaped text or finished markup such as an
// input field. The widths belong to a grid of six columns: 10% and 20% on the left, 40% over two
// columns in the middle, 10% and 20% on the right.
QString LabelCell(const QString& text) {
  return L("    <td class=\"playerheading\" width=\"10%\" nowrap>") + text.trimmed() + L("&nbsp;</td>");
}
QString DataCell(const QString& text) {
  return L("    <td class=\"playerdata\" width=\"20%\" nowrap>") + text.trimmed() + L("</td>");
}
QString InstructionCell(const QString& text) {
  return L("    <td class=\"instructions\" width=\"30%\" nowrap colspan=\"2\">") + core::TrimRight(text) + L("</td>");
}
QString TieBreakCell(const QString& text) {
  return L("    <td class=\"tiebreak\" width=\"20%\" nowrap>") + text.trimmed() + L("</td>");
}

// What every row of the block reads, worked out once per page.
struct Block {
  QString Code;
  bool Entry = false;            // "TE"
  bool PreRegistration = false;  // pairings incomplete and players may pre-register
  bool Generic = false;          // "TE" without complete pairings
  bool Hosted = false;
  bool ContestServer = false;
  int WebStyle = 0;
  QString Width;                 // "90%" or "100%"
  // Element 0 stays unused in both arrays, so that k is the number of the line as the row writers
  // count it.
  QString TieBreakLines[4];      // [1..3], escaped
  QString ScoringLines[5];       // [1..4], escaped
  QString TieBreakLabel;
  QString ScoringLabel;

  // On the entry page the web entry settings decide; elsewhere a field counts as blank when its
  // label is. A field with a label but no value is therefore still shown.
  bool InfoBlank(int k) const {
    if (Entry) return !webEntry().IncludePlayerInfo[k];
    return state().SheetInfoLabels[k].trimmed().isEmpty();
  }
  // A sheet label is plain text and is escaped here, while the entry page's labels go in as they
  // are stored.
  QString InfoLabel(int k) const {
    return LabelCell(Entry ? webEntry().EntryInfoLabels[k] : Esc(state().SheetInfoLabels[k]));
  }
  // Nothing is escaped here, because a value may already be markup: a mailto link on a sheet, an
  // input field on the entry page.
  QString InfoData(int k) const {
    return DataCell(Entry ? webEntry().EntryPlayerInfoInputs[k] : state().SheetInfoValues[k]);
  }
};

Block MakeBlock(const QString& code) {
  const pool::State& pool = pool::state();
  const WebEntryState& entry = webEntry();
  const bracket::Wording& w = bracket::wording();
  Block b;
  b.Code = code;
  b.Entry = code == QLatin1String("TE");
  b.PreRegistration = entry.PairingsIncomplete && entry.PreRegistrationPage;
  // Both flags need incomplete pairings but differ in the second condition: this one asks for the
  // entry page, PreRegistration for the pre-registration page. An entry page can thus be Generic
  // and still have its left and middle columns.
  b.Generic = b.Entry && entry.PairingsIncomplete;
  const core::PoolAccount account = core::OpenPoolAccount();
  b.Hosted = core::IsHostedVariantAccount(account);
  b.ContestServer = pool.ContestServerMode;
  b.WebStyle = pool.Report.Int(u"WebStyle");
  b.Width = core::IsWideLayoutContest(account) ? L("90%") : L("100%");
  const QString tieBreaks[] = {w.TieBreakCaption1, w.TieBreakCaption2, w.TieBreakCaption3};
  for (int k = 1; k <= 3; ++k) b.TieBreakLines[k] = Esc(tieBreaks[k - 1]);
  const QString scoring[] = {w.RulesLine1, w.RulesLine2, w.RulesLine3, w.RulesLine4};
  for (int k = 1; k <= 4; ++k) b.ScoringLines[k] = Esc(scoring[k - 1]);
  // A caption is left empty when its first line is blank, whatever the later lines hold. The
  // hidden TIEBREAKSFLAG and SCORINGFLAG fields pass the same captions on.
  b.TieBreakLabel = b.TieBreakLines[1].trimmed().isEmpty() ? QString() : L("Tie Breaks:");
  b.ScoringLabel = b.ScoringLines[1].trimmed().isEmpty() ? QString() : L("Scoring:");
  return b;
}

void WriteRow1(const Block& b) {
  const State& r = state();
  const pool::State& pool = pool::state();
  Write(L("  <tr>"));
  // Pre-registration drops the left and middle columns. Every row writer makes this same test,
  // since a row that kept them would push the player's cells out of line.
  if (!b.PreRegistration) {
    if (webEntry().TeamsFromDatabase || b.ContestServer) {
      // The message is filled in by the server at each request, so the first instruction line is
      // not written on such pages.
      Write(L("    <td class=\"instructions\" width=\"30%\" nowrap colspan=\"2\"><%=PostMessage%></td>"));
    } else {
      Write(InstructionCell(Esc(r.SheetInstructions[1])));
    }
    // This middle cell reaches down over rows 2 and 3, which is why those rows write no middle
    // cell of their own. With a WebStyle other than 0 it stays empty but is still needed to hold
    // the columns apart.
    if (b.WebStyle != 0) {
      Write(L("    <td width=\"40%\" rowspan=\"3\" nowrap colspan=\"2\">&nbsp;</td>"));
    } else {
      Write(L("    <td class=\"subtitle\" width=\"40%\" rowspan=\"3\" nowrap colspan=\"2\">") +
            Esc(core::TrimRight(pool.Setup.Text(u"Tourney_Name"))) + L("</td>"));
    }
  }
  Write(LabelCell(Esc(r.SheetIdLabel)));
  if (b.Entry) {
    Write(DataCell(webEntry().EntryPlayerIdInput));
    Write(webEntry().EntryRepickList.trimmed());
  } else {
    // The opening and closing tags are either both filled or both empty, as FillHeader sets them
    // together, so the ID shows with or without its link.
    Write(L("    <td class=\"playerdata\" width=\"20%\" nowrap>") + core::TrimRight(r.SheetIdLinkOpen) +
          r.SheetIdValue.trimmed() + core::TrimRight(r.SheetIdLinkClose) + L("</td>"));
  }
  Write(L("  </tr>"));
}

void WriteRow2(const Block& b) {
  const bool placeLine = b.Code == QLatin1String("PP") && b.ContestServer;
  Write(L("  <tr>"));
  if (!b.PreRegistration) Write(InstructionCell(Esc(state().SheetInstructions[2])));
  // Info field 1 shares its two cells with the place line: a player's place can appear only where
  // the field is blank.
  if (!b.InfoBlank(1)) {
    Write(b.InfoLabel(1));
    Write(b.InfoData(1));
  } else {
    if (b.Hosted) {
      Write(L("    <td class=\"playerheading\" width=\"10%\" nowrap>E-Mail Address&nbsp;</td>"));
    } else if (placeLine) {
      Write(L("    <td class=\"playerheading\" width=\"10%\" nowrap>Place:&nbsp;</td>"));
    } else {
      Write(LabelCell(QString()));
    }
    if (placeLine) {
      Write(L("    <td class=\"playerdata\" width=\"20%\" nowrap><%=GetThisPlace%></td>"));
    } else {
      // The entry page writes its stored input even for a field that is not included, so whatever
      // markup is kept there still reaches the form.
      Write(b.Entry ? b.InfoData(1) : DataCell(QString()));
    }
  }
  Write(L("  </tr>"));
}

void WriteRow3(const Block& b) {
  Write(L("  <tr>"));
  if (!b.PreRegistration) {
    // Two empty cells hold the places of the left columns; without them the player's cells would
    // slide to the left.
    Write(L("    <td width=\"10%\" nowrap></td>"));
    Write(L("    <td width=\"20%\" nowrap></td>"));
  }
  if (!b.InfoBlank(2)) {
    Write(b.InfoLabel(2));
    Write(b.InfoData(2));
  } else {
    Write(b.Hosted ? L("    <td class=\"playerheading\" width=\"10%\" nowrap>Send Picks To:&nbsp;</td>") : LabelCell(QString()));
    if (b.Entry && b.Hosted) {
      // The script asks for the address in a text box when none is known; otherwise it shows the
      // address and sends it along as a hidden field. The cell opened here is closed after the
      // stored input of field 2.
      Write({"    <td class=\"playerdata\" width=\"20%\" nowrap>", "<% If AdminEmail = \"\" Then %>",
             "    <input type=TEXT name=ADMINEMAIL size=30 maxlength=50 tabindex=3 value=\"\">", "<% Else %>",
             "    <%=AdminEmail%><input type=HIDDEN name=ADMINEMAIL value=\"<%=AdminEmail%>\">", "<% End If %>"});
      Write(L("    ") + webEntry().EntryPlayerInfoInputs[2].trimmed() + L("</td>"));
    } else {
      Write(b.Entry ? b.InfoData(2) : DataCell(QString()));
    }
  }
  Write(L("  </tr>"));
}

void WriteRow4(const Block& b, const QString& titleSuffix) {
  const pool::State& pool = pool::state();
  const WebEntryState& entry = webEntry();
  Write(L("  <tr>"));
  if (!b.PreRegistration) {
    Write(L("    <td class=\"tiebreak\" width=\"10%\" nowrap>") + b.TieBreakLabel + L("</td>"));
    Write(TieBreakCell(b.TieBreakLines[1]));
    // The second middle cell covers this row and the two that WriteInfoRow writes, so exactly two
    // such rows have to follow.
    if (b.WebStyle != 0) {
      Write(L("    <td width=\"40%\" nowrap rowspan=\"3\" colspan=\"2\">&nbsp;</td>"));
    } else {
      // The title is escaped, but titleSuffix is added as it comes and may carry markup. The cell
      // stays open so that the deadline can go under the title.
      Write(L("    <td class=\"title\" width=\"40%\" nowrap rowspan=\"3\" colspan=\"2\">") +
            Esc(state().ReportTitle.trimmed()) + titleSuffix);
      // The deadline needs three things: the entry page, element 12 of Report1Fields at 1, and a
      // deadline in use.
      if (b.Entry && pool.Report.Int(u"Report1Fields", 12) == 1 && entry.DeadlineUsed) {
        Write(L("<br><span class=\"asoftitle\">Entry Deadline: ") + Esc(entry.DeadlineDate) + L("&nbsp;at&nbsp;") +
              Esc(entry.DeadlineTime) + L("</span>"));
      }
      Write(L("</td>"));
    }
  }
  if (b.InfoBlank(3)) {
    Write(LabelCell(QString()));
    Write(b.Entry ? b.InfoData(3) : DataCell(QString()));
  } else {
    Write(b.Hosted ? L("    <td class=\"playerheading\" width=\"10%\" nowrap><%=PoolIDLab%>&nbsp;</td>") : b.InfoLabel(3));
    if (b.Entry && b.Hosted) {
      // As with the address in row 3, a known pool ID is shown and sent hidden, and an unknown one
      // may be typed in, up to 4 characters. The cell is closed after the stored input of field 3.
      Write({"    <td class=\"playerdata\" width=\"20%\" nowrap>", "<% If PoolID = \"\" Then %>",
             "    <input type=TEXT name=POOLID size=4 maxlength=4 tabindex=4 value=\"\">", "    (Optional)", "<% Else %>",
             "    <%=PoolIDShow%><input type=HIDDEN name=POOLID value=\"<%=PoolID%>\">", "<% End If %>"});
      Write(L("    ") + entry.EntryPlayerInfoInputs[3].trimmed() + L("</td>"));
    } else {
      Write(b.InfoData(3));
    }
  }
  Write(L("  </tr>"));
}

void WriteInfoRow(const Block& b, int k) {
  Write(L("  <tr>"));
  if (!b.PreRegistration) {
    Write(L("    <td width=\"10%\" nowrap></td>"));
    Write(TieBreakCell(b.TieBreakLines[k]));
  }
  const int info = k + 2;
  if (b.InfoBlank(info)) {
    Write(LabelCell(QString()));
    Write(b.Entry ? b.InfoData(info) : DataCell(QString()));
  } else {
    Write(b.InfoLabel(info));
    Write(b.InfoData(info));
  }
  Write(L("  </tr>"));
}

void WriteScoringAndComments(const Block& b) {
  const WebEntryState& entry = webEntry();
  Write(L("  <tr>"));
  if (!b.PreRegistration) {
    Write(L("    <td class=\"scoring\" width=\"10%\" nowrap>") + b.ScoringLabel + L("</td>"));
    Write(L("    <td class=\"scoring\" width=\"40%\" nowrap colspan=\"2\">") + b.ScoringLines[1].trimmed() + L("</td>"));
  }
  if (state().SheetShowComments) {
    Write(entry.PreRegistrationPage ? L("    <td class=\"asoftitle\" width=\"50%\" nowrap colspan=\"2\" rowspan=\"3\"><br>")
                                    : L("    <td class=\"comments\" width=\"50%\" nowrap colspan=\"3\" rowspan=\"3\">"));
    // The entry page shows the comments meant for before the picks are sent; those for afterwards
    // travel in the hidden fields.
    const QString text = b.Entry ? entry.EntryCommentsBefore : pool::state().Setup.Text(u"Print_Comments");
    const CommentLines lines = SplitCommentLines(text.trimmed());
    // The lines are escaped one by one, so the breaks between them remain markup. Three lines are
    // written even when the text has fewer, and the last one closes the cell.
    Write(Esc(lines.Line[0].trimmed()) + L("<br>"));
    Write(L("    ") + Esc(lines.Line[1].trimmed()) + L("<br>"));
    Write(L("    ") + Esc(lines.Line[2].trimmed()) + L("</td>"));
  }
  Write(L("  </tr>"));
  if (b.PreRegistration) return;
  // A blank scoring line still gets its row, which keeps the rows that the comments cell reaches
  // over.
  for (int k = 2; k <= 4; ++k) {
    Write(L("  <tr>"));
    Write(L("    <td width=\"10%\" nowrap></td>"));
    Write(L("    <td class=\"scoring\" width=\"40%\" nowrap colspan=\"2\">") + b.ScoringLines[k].trimmed() + L("</td>"));
    Write(L("  </tr>"));
  }
}

// Round 7 stands for the champion, whose name is stored apart from those of the six rounds.
QString RoundName(int round) {
  return pool::state().Setup.Text(round == 7 ? QStringLiteral("Champion_Name") : QStringLiteral("Round%1_Name").arg(round));
}

// The round of the pairings of a head-to-head pool by bracket size; 0 for 2 teams.
int PairingsRound(int size) { return size > 2 && bracket::IsBracketSize(size) ? bracket::FirstRoundOfSize(size) : 0; }

void WriteHeadToHeadHeadings(const Block& b) {
  const pool::State& pool = pool::state();
  const State& r = state();
  const QString home = pool.Setup.Text(u"UseHomeAway");
  const int size = pool.Setup.NumberOfTeams();
  const QString t = QString::number(r.TeamColumnWidth);
  const auto team = [&](const char* word) { Write(L("    <th width=\"") + t + L("%\" nowrap>") + L(word) + L("</th>")); };
  Write(L("  <tr valign=\"middle\">"));
  // "T" puts the home team first and "B" the away team. "N" gives one heading over both columns,
  // twice as wide and with the name of the round being paired. Another value writes no team
  // heading.
  if (home == QLatin1String("T")) {
    team("Home");
    team("Away");
  } else if (home == QLatin1String("B")) {
    team("Away");
    team("Home");
  } else if (home == QLatin1String("N")) {
    const int round = PairingsRound(size);
    Write(L("    <th colspan=\"2\" width=\"") + QString::number(2 * r.TeamColumnWidth) + L("%\" nowrap>") +
          (round ? Esc(core::TrimRight(RoundName(round))) : QString()) + L("</th>"));
  }
  Write(L("    <th width=\"") + QString::number(r.PickColumnWidth) + L("%\" nowrap>"));
  // The results sheet names the round the winners move on to: 8 teams are paired in round 4, so
  // the heading is that of round 5. With 2 teams there is no such round and the cell stays empty.
  if (b.Code == QLatin1String("TR")) {
    const int round = PairingsRound(size);
    if (round) Write(Esc(RoundName(round + 1)));
  } else {
    Write(pool::IsSurvivorPool(pool) ? L("Your Pick (Make Only 1 Pick)") : L("Your Pick"));
  }
  Write(L("</th>"));
  // The confidence column depends on both the pool's scoring and the report; the results sheet
  // goes without it.
  if (pool.Setup.Text(u"ConfidenceScoring") == QLatin1String("Y") && pagelines::Is(b.Code, {"PP", "PS", "TE"})) {
    Write(L("    <th width=\"") + QString::number(r.ConfidenceColumnWidth) + L("%\" nowrap>Confidence<br>Points</th>"));
  }
  Write(L("  </tr>"));
}

struct Column {
  int Round;  // 1..6, 7 the champion
  int Width;
};

// The dual layout runs from both sides towards round 6 in the middle, so the earlier rounds appear
// twice and the champion has no column. Its widths add up to 96 for every size, as in 33 + 30 + 33
// for 4 teams, leaving 2% on each side for region names. The single layout runs from left to right
// and ends with the champion. The default covers 2 teams.
std::vector<Column> BracketColumns(int size, bool dual) {
  if (dual) {
    switch (size) {
      case 64: return {{1, 12}, {2, 8}, {3, 8}, {4, 8}, {5, 8}, {6, 8}, {5, 8}, {4, 8}, {3, 8}, {2, 8}, {1, 12}};
      case 32: return {{2, 13}, {3, 10}, {4, 10}, {5, 10}, {6, 10}, {5, 10}, {4, 10}, {3, 10}, {2, 13}};
      case 16: return {{3, 18}, {4, 12}, {5, 12}, {6, 12}, {5, 12}, {4, 12}, {3, 18}};
      case 8: return {{4, 24}, {5, 16}, {6, 16}, {5, 16}, {4, 24}};
      case 4: return {{5, 33}, {6, 30}, {5, 33}};
      default: return {{6, 96}};
    }
  }
  switch (size) {
    case 64: return {{1, 20}, {2, 13}, {3, 13}, {4, 13}, {5, 13}, {6, 13}, {7, 13}};
    case 32: return {{2, 23}, {3, 15}, {4, 15}, {5, 15}, {6, 15}, {7, 15}};
    case 16: return {{3, 28}, {4, 18}, {5, 18}, {6, 18}, {7, 18}};
    case 8: return {{4, 31}, {5, 23}, {6, 23}, {7, 23}};
    case 4: return {{5, 40}, {6, 30}, {7, 30}};
    default: return {{6, 60}, {7, 40}};
  }
}

void WriteBracketHeadings() {
  const pool::State& pool = pool::state();
  // Any style other than "S" counts as dual.
  const bool dual = pool.Report.Text(u"WebBracketStyle") != QLatin1String("S");
  const bool regions = pool.Report.Text(u"PrintRegions") == QLatin1String("Y");
  const int size = pool.Setup.NumberOfTeams();
  LineFile& file = pageFile();
  // The same row on every page of a run: its lines are made again only when the bracket's
  // layout or a round's name changed.
  struct Made {
    bool Dual, Regions;
    int Size;
    QStringList Names;
    LineFile::Encoding Encoding;
    QByteArray Lines;
  };
  static std::optional<Made> made;
  const std::vector<Column> columns = BracketColumns(size, dual);
  QStringList names;
  for (const Column& c : columns) names << RoundName(c.Round);
  // The encoding is compared too, because the lines are kept as finished bytes: a page in another
  // encoding cannot use them.
  if (!made || made->Dual != dual || made->Regions != regions || made->Size != size || made->Names != names ||
      made->Encoding != file.encoding()) {
    const QString regionCell = L("    <th width=\"2%\" nowrap>&nbsp;</th>");
    QByteArray lines = file.Encode(L("  <tr valign=\"middle\">"));
    if (regions) lines += file.Encode(regionCell);
    for (qsizetype k = 0; k < names.size(); ++k) {
      lines += file.Encode(L("    <th width=\"") + QString::number(columns[static_cast<size_t>(k)].Width) + L("%\" nowrap>") +
                           Esc(core::TrimRight(names[k])) + L("</th>"));
    }
    // The dual layout has regions on both sides and needs a second narrow cell; the single one has
    // them on the left alone.
    if (regions && dual) lines += file.Encode(regionCell);
    lines += file.Encode(L("  </tr>"));
    made = Made{dual, regions, size, names, file.encoding(), lines};
  }
  file.WriteEncoded(made->Lines);
}

// The name is written without quotes and must be a single word; the value is escaped here, so
// callers pass plain text.
void WriteHidden(const char* name, const QString& value) {
  Write(L("   <input type=hidden name=") + L(name) + L(" value=\"") + Esc(value) + L("\">"));
}

void WriteHiddenFields(const Block& b) {
  const pool::State& pool = pool::state();
  const WebEntryState& entry = webEntry();
  const bracket::Wording& w = bracket::wording();
  const StyleRules& rules = styleRules();
  // The pick script receives the rules as the browser decodes them: plain text, escaped once.
  WriteHidden("TIEBREAKSFLAG", b.TieBreakLabel.trimmed());
  WriteHidden("TIEBREAKSTYLE", rules.Rule(L(".tiebreak")));
  // The captions are taken from the wording and not from the Block, whose lines are already
  // escaped and would be escaped a second time.
  WriteHidden("TIEBREAK1", w.TieBreakCaption1.trimmed());
  WriteHidden("TIEBREAK2", w.TieBreakCaption2.trimmed());
  WriteHidden("TIEBREAK3", w.TieBreakCaption3.trimmed());
  WriteHidden("TIEBREAKERLABEL", pool.Setup.Text(u"TieBreakerLabel").trimmed());
  WriteHidden("SCORINGFLAG", b.ScoringLabel.trimmed());
  WriteHidden("SCORINGTYPE1", w.RulesLine1.trimmed());
  WriteHidden("SCORINGTYPE2", w.RulesLine2.trimmed());
  WriteHidden("SCORINGTYPE3", w.RulesLine3.trimmed());
  WriteHidden("SCORINGTYPE4", w.RulesLine4.trimmed());
  WriteHidden("SCORINGSTYLE", rules.Rule(L(".scoring")));
  const bool comments = state().SheetShowComments;
  Write(comments ? L("   <input type=hidden name=COMMENTS value=\"Y\">") : L("   <input type=hidden name=COMMENTS value=\"N\">"));
  const CommentLines after = SplitCommentLines(entry.EntryCommentsAfter);
  // With comments off the three fields are still written, but empty, so the form has the same set
  // of fields either way.
  WriteHidden("COMMENTS1", comments ? after.Line[0].trimmed() : QString());
  WriteHidden("COMMENTS2", comments ? after.Line[1].trimmed() : QString());
  WriteHidden("COMMENTS3", comments ? after.Line[2].trimmed() : QString());
  WriteHidden("COMMENTSSTYLE", rules.Rule(L(".comments")));
  WriteHidden("BACKGROUNDIMAGE", pool.Report.Text(u"BackImage").trimmed());
  const int background = pool.Report.Int(u"BodyBackgroundColor");
  // Colour number 19 is sent as an empty value; other numbers are turned into an HTML colour, with
  // the custom colour handed along.
  WriteHidden("BACKGROUNDCOLOR",
              background == 19 ? QString()
                               : HtmlColorValue(pool, background, pool.Report.Int(u"BodyBackgroundColorCustom"), 0).trimmed());
  WriteHidden("REDIRECTTYPE", entry.EntryRedirectType.trimmed());
  WriteHidden("REDIRECTURL", entry.EntryRedirectUrl.trimmed());
}

}  // namespace

// Splits at the first two "\r\n" pairs, so "a\r\nb\r\nc\r\nd" gives "a", "b" and "c\r\nd". Text
// without a break goes whole into the first line, and a lone "\n" does not split.
CommentLines SplitCommentLines(const QString& text) {
  CommentLines lines;
  const QString br = QStringLiteral("\r\n");
  const qsizetype first = text.indexOf(br);
  if (first < 0) {
    lines.Line[0] = text;
  } else {
    lines.Line[0] = text.left(first);
    const qsizetype second = text.indexOf(br, first + 2);
    if (second < 0) {
      lines.Line[1] = text.mid(first + 2);
    } else {
      lines.Line[1] = text.mid(first + 2, second - first - 2);
      lines.Line[2] = text.mid(second + 2);
    }
  }
  // The cut comes after the split, so an overlong line loses its own end and does not spill into
  // the next.
  for (QString& line : lines.Line) line.truncate(kCommentLineWidth);
  return lines;
}

void WritePickSheetHeader(const QString& reportCode, const QString& titleSuffix, int round, int firstGame, int lastGame) {
  const pool::State& pool = pool::state();
  const State& r = state();
  const WebEntryState& entry = webEntry();
  const Block b = MakeBlock(reportCode);
  // The form's head has to come before the first table, as the rows below already hold its input
  // fields. A hook that is not set is passed over.
  if (b.Entry && webHooks().WriteEntryFormHead) webHooks().WriteEntryFormHead(round, firstGame, lastGame);
  Write(L("    <table border=\"0\" width=\"") + b.Width + L("\" cellspacing=\"0\" cellpadding=\"0\">"));
  WriteRow1(b);
  WriteRow2(b);
  WriteRow3(b);
  WriteRow4(b, titleSuffix);
  // These two calls complete the three rows that the title cell of WriteRow4 spans; moving or
  // dropping one would shift the columns.
  WriteInfoRow(b, 2);
  WriteInfoRow(b, 3);
  WriteScoringAndComments(b);
  Write(L("</table>"));
  // The ruled line needs WebStyle 0 and LineOnOff "Y"; otherwise a plain break separates the block
  // from the table.
  if (b.WebStyle != 0 || pool.Report.Text(u"LineOnOff") != QLatin1String("Y")) {
    Write(L("<br>"));
  } else {
    Write(L("<hr noshade size=\"") + QString::number(pool.Report.Int(u"LineSize")) + L("\" color=\"") +
          HtmlColorValue(pool, pool.Report.Int(u"LineColor"), pool.Report.Int(u"LineColorCustom"), 0) + L("\">"));
  }
  const QString spacing = QString::number(pool.Report.Int(u"CellSpacing"));
  const QString padding = QString::number(pool.Report.Int(u"CellPadding"));
  if (entry.TeamsFromDatabase) {
    // Both outcomes are written into the page and the server picks one at each request. The first
    // branch closes its table and the form by itself. The second is still open when this function
    // ends, so an "End If" has to come later in the page.
    Write(L("<% If bReady = False Then %>"));
    Write(L("       <table cellspacing=\"") + spacing + L("\" cellpadding=\"") + padding + L("\" width=\"") + b.Width +
          L("\" align=\"center\">"));
    if (webHooks().WriteEntryNotReadyRow) webHooks().WriteEntryNotReadyRow();
    Write(L("       </table></form>"));
    Write(L("<% Else %>"));
  }
  // Without complete pairings there are no games to head, so the table gets neither the data table
  // style nor column headings.
  if (b.Generic) {
    Write(L("  <table cellspacing=\"") + spacing + L("\" cellpadding=\"") + padding + L("\" width=\"100%\" align=\"center\">"));
  } else {
    Write(L("  <table class=\"datatable\" cellspacing=\"") + spacing + L("\" cellpadding=\"") + padding + L("\" width=\"") +
          b.Width + L("\" align=\"center\">"));
    // A report that is not ready still gets its table opened, just without headings, so what
    // follows is inside a table in either case.
    if (!r.ReportNotReady) {
      if (pool.Setup.Text(u"BracketOrHeadToHead") != QLatin1String("B")) {
        WriteHeadToHeadHeadings(b);
      } else {
        WriteBracketHeadings();
      }
    }
  }
  // Hidden fields belong to the entry page. With incomplete pairings they are written only if it
  // is a pre-registration page.
  if (b.Entry && !(b.Generic && !entry.PreRegistrationPage)) WriteHiddenFields(b);
}

}  // namespace reports
