/*
 * Writes the links between the pages of one report, as hyperlinks, a drop-down or a row of page
 * numbers. WritePageNavigation rules out reports without navigation, opens the paragraph and hands
 * over to one of two writers. Player Picks uses entries encoded once and cached in the report
 * state, because each of its pages lists the same players. The other reports work out page count,
 * file names and range labels anew on each call. The report code, page number and row counts in
 * the state must be set beforehand.
 */
#include "reports/html/navigation.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/run/catalogue.h"
#include "reports/run/folders.h"
#include "reports/html/pagelines.h"
#include "reports/run/linefile.h"
#include "reports/state.h"
#include "scoring/state.h"

namespace reports {
namespace {

using pagelines::Write;
using pagelines::Is;

// A link in quotes: page names may hold blanks.
QString Link(const QString& url, const QString& text) {
  // Only the URL is escaped; the text must be HTML already, since callers pass escaped names and
  // arrow entities.
  return QStringLiteral("<a href=\"") + core::HtmlEscape(url) + QStringLiteral("\">") + text + QStringLiteral("</a>");
}
QString Option(bool selected, const QString& url, const QString& text) {
  return (selected ? QStringLiteral("<option selected Value=\"") : QStringLiteral("<option Value=\"")) +
         core::HtmlEscape(url) + QStringLiteral("\">") + text + QStringLiteral("</option>");
}

// The script finds the list by the names "dropdown" and "PageID", which WriteDropDownHead gives to
// the form and the select; change them in both places.
void WriteDropDownScript() {
  for (const char* line :
       {"<script language=JavaScript>", "<!--", "", "function gotodropdownURL(){",
        "    var URL = document.dropdown.PageID.options[document.dropdown.PageID.selectedIndex].value;",
        "  if (URL != '') {", "    window.location.href = URL;", "     }", "   return;", "}", "", "// -->",
        "</script>", "", "<style type=text/css>", "<!--", "SELECT {FONT-SIZE: xx-small}", "-->", "</style>"}) {
    Write(QString::fromLatin1(line));
  }
}
void WriteDropDownHead() {
  Write(QStringLiteral("<form name=\"dropdown\">"));
  Write(QStringLiteral("Jump To:"));
  Write(QStringLiteral("<select NAME=\"PageID\" ONCHANGE=\"gotodropdownURL();\">"));
}

// Pages of a report split by a count of rows; a count below 1 means no split.
int PageCount() {
  const State& r = state();
  if (r.ReportCode == QLatin1String("F4")) return pool::state().FinalsScenarioCount;
  // This comes before the test of the code, so an unsplit report counts as one page even if its
  // code is not in the list below.
  if (r.ReportPageBreak != QLatin1String("Y") || r.ReportBreakKind == QLatin1String("P") || r.ReportRowsPerPage < 1) {
    return 1;
  }
  if (!Is(r.ReportCode, {"PL", "ST", "PX", "BF"})) return 0;
  // Rounds up: 45 rows at 20 per page give 64 / 20 = 3 pages. No rows give 0.
  return (r.ReportRowCount + r.ReportRowsPerPage - 1) / r.ReportRowsPerPage;
}

// The page URLs of the report being written, its page names worked out once; "" for a
// report without pages.
class ReportPageUrls {
 public:
  // Looking up the catalogue and the base name happens here, once per object, so a loop over pages
  // should keep one object.
  ReportPageUrls() {
    const State& r = state();
    if (!Is(r.ReportCode, {"PL", "PX", "BF", "ST", "F4", "PP"})) return;
    const pool::State& pool = pool::state();
    if (const CatalogueEntry* entry = FindReport(r.ReportCode, r.StandingsKind())) {
      namer_.emplace(pool, PageBaseName(pool, *entry));
    }
  }
  QString operator()(int page) const { return namer_ ? (*namer_)(page) : QString(); }

 private:
  std::optional<PageFileNamer> namer_;
};

// Shows pages within five of the current one; one "..." stands for the pages further away
// on each side.
QString PageNumberLink(const QString& url, int number) {
  return QStringLiteral("&nbsp;") + Link(url, QString::number(number)) + QStringLiteral("&nbsp;");
}

// Writes one row of numbers and remembers on which side the dots were written. Pages must be
// visited in rising order and a new row needs a new object.
class PageNumberRow {
 public:
  explicit PageNumberRow(int current) : current_(current) {}
  // url is asked for only when the page gets a link.
  void Page(int number, const std::function<QString()>& url) {
    Visit(number, [&] { Write(PageNumberLink(url(), number)); });
  }
  // The same with the page's link line written by writeLink.
  template <typename WriteLink>
  void Visit(int number, const WriteLink& writeLink) {
    // With current page 12 the pages 7 to 17 are written, 12 in brackets; page 6 and page 18 each
    // bring the dots, and pages beyond them add nothing.
    if (number == current_) {
      Write(QStringLiteral("<b>[") + QString::number(number) + QStringLiteral("]</b>"));
    } else if (number > current_ + 5) {
      if (!after_) Write(QStringLiteral("&nbsp;...&nbsp;"));
      after_ = true;
    } else if (number < current_ - 5) {
      if (!before_) Write(QStringLiteral("&nbsp;...&nbsp;"));
      before_ = true;
    } else {
      writeLink();
    }
  }

 private:
  int current_;
  bool before_ = false;
  bool after_ = false;
};

QString PageCountLine(int page, int count) {
  return QStringLiteral("Page:&nbsp;") + QString::number(page) + QStringLiteral("&nbsp;of&nbsp;") + QString::number(count) +
         QStringLiteral(":&nbsp;&nbsp;&nbsp;");
}
// The arrow is written as it stands, so it has to be an HTML entity.
QString EndLink(const QString& url, const char* arrow) {
  return QStringLiteral("&nbsp;") + Link(url, QLatin1String(arrow)) + QStringLiteral("&nbsp;");
}

// Styles 0 and 2 give hyperlinks, 1 and 3 a drop-down, kPageNumberStyle the numbers. The current
// page appears as plain text, as the selected option or in brackets.
void WriteReportPages(int style) {
  const State& r = state();
  const bool numbers = style == kPageNumberStyle;
  const bool links = style == 0 || style == 2;
  const bool dropDown = style == 1 || style == 3;
  const bool f4 = r.ReportCode == QLatin1String("F4");
  const bool paged = Is(r.ReportCode, {"F4", "PL", "ST", "PX", "BF"});
  const int m = PageCount();
  // A report written as a single page carries a marker instead of a number and counts as page 1.
  const int p = r.ReportPageNumber == kSinglePage ? 1 : r.ReportPageNumber;
  const ReportPageUrls urls;
  if (numbers && m > 0) {
    Write(PageCountLine(p, m));
    if (p > 1) Write(EndLink(urls(1), "&lt;"));
  }
  PageNumberRow row(p);
  for (int j = 1; j <= m; ++j) {
    if (j > 1 && links) Write(QStringLiteral("&nbsp;|&nbsp;"));
    // An unsplit report of another code has a page count of 1 and would otherwise get an entry
    // without a file name.
    if (!paged) continue;
    if (numbers) {
      // The name is worked out when the row really writes a link, which spares the many pages
      // behind the dots.
      row.Page(j, [&] { return urls(j).trimmed(); });
      continue;
    }
    const QString url = urls(j).trimmed();
    const QString from = core::HtmlEscape(PageRangeLabel(QStringLiteral("FROM"), j).trimmed());
    // A finals page stands for one scenario and has a single label; the others show the range from
    // the first to the last row of the page.
    const QString label =
        f4 ? from
           : from + QStringLiteral(" - ") + core::HtmlEscape(PageRangeLabel(QStringLiteral("TO"), j).trimmed());
    if (dropDown) {
      Write(Option(j == p, url, label));
    } else if (links) {
      Write(j == p ? label : Link(url, label));
    }
  }
  if (numbers && m > 0 && p != m) Write(EndLink(urls(m), "&gt;"));
}

}  // namespace

// The selected players of Player Picks in list order, with what each page's navigation
// says of them: the same on every page of a run but for the page's own player, so it is
// worked out once and a page writes it whole, marking its own entry.
struct PlayerNavigation {
  // The tables it was worked out from; other tables work it out anew.
  struct Source {
    // All these values are compared before the cache is used again. A new input of the navigation
    // needs a field here, or a change in it would go unnoticed.
    int PlayerCount, SelectedPlayerCount, FirstSelected, LastSelected;
    size_t ListSize, PageTableSize, RankTableSize;
    // The cached lines are bytes in the page file's encoding, so another encoding needs new ones.
    LineFile::Encoding Encoding;
    bool operator==(const Source&) const = default;
  };
  Source From;
  // Slot 0 of these lists is a filler, so n counts from 1 in each of them and the number of
  // players is the size less 1.
  std::vector<int> Positions{0};   // [n]: the list position of the n-th selected player
  std::vector<int> Pages{0};       // [n]: that player's page
  std::vector<QString> Urls{{}};   // [n]: that page's file name
  std::vector<QString> Ids{{}};    // [n]: the player's ID as the page shows it
  // [n]: where entry n's line starts and ends in the joined lines of each style, and the
  // pages that name their own player (as pairs of page, n, in page order).
  QByteArray Links, Options;
  // In the hyperlink style the separator lies between the end of one entry and the start of the
  // next, so replacing an entry leaves it in place.
  std::vector<qsizetype> LinkStart{0}, LinkEnd{0}, OptionStart{0}, OptionEnd{0};
  std::vector<std::pair<int, int>> OwnEntry;
  // Page-number style: [n] entry n's link line, made when a page first names it; the
  // links to the first and the last player's pages.
  std::vector<QByteArray> NumberLinks{{}};
  QByteArray FirstLink, LastLink;
};

namespace {

PlayerNavigation::Source PlayerNavigationSource() {
  const State& r = state();
  const pool::State& pool = pool::state();
  return {pool.PlayerCount, pool.SelectedPlayerCount, r.FirstSelectedPosition, r.LastSelectedPosition,
          scoring::state().PlayerReportList.size(), r.PlayerPageNumber.size(), r.SelectedRankAtPosition.size(),
          pageFile().encoding()};
}

template <typename Table>
int NavigationAt(const Table& table, int i) {
  // Outside the table the answer is 0, so chained lookups can pass a missing value on without a
  // test at each step.
  return i >= 0 && static_cast<size_t>(i) < table.size() ? table[static_cast<size_t>(i)] : 0;
}

int NavigationPlayerAt(int position) {
  const std::vector<scoring::PlayerReportRow>& list = scoring::state().PlayerReportList;
  // Positions count from 1; 0 means that no player stands there.
  return position >= 1 && static_cast<size_t>(position) < list.size() ? list[static_cast<size_t>(position)].PlayerNumber
                                                                       : 0;
}

// Goes through the list once to collect the selected players, then encodes their entries into one
// block per style and notes where each starts and ends.
std::shared_ptr<PlayerNavigation> MakePlayerNavigation(const PlayerNavigation::Source& from) {
  const State& r = state();
  const pool::State& pool = pool::state();
  auto nav = std::make_shared<PlayerNavigation>();
  nav->From = from;
  const ReportPageUrls urls;
  for (int k = 1; k <= pool.PlayerCount; ++k) {
    const int player = NavigationPlayerAt(k);
    // k counts list positions and n the selected players among them: if the second of three is not
    // selected, positions 1 and 3 become entries 1 and 2.
    if (player < 1 || player > pool.PlayerCount || !pool.Players.PlayerSelected[player]) continue;
    const int page = NavigationAt(r.PlayerPageNumber, player);
    const int n = static_cast<int>(nav->Positions.size());
    nav->Positions.push_back(k);
    nav->Pages.push_back(page);
    nav->Urls.push_back(urls(page).trimmed());
    nav->Ids.push_back(core::HtmlEscape(core::TrimRight(pool.Players.PlayersID[player])));
    nav->OwnEntry.emplace_back(page, n);
  }
  // Orders by page, then by entry. WritePlayerPages searches by page and copies forward from entry
  // to entry, so it needs both.
  std::stable_sort(nav->OwnEntry.begin(), nav->OwnEntry.end());
  const LineFile& file = pageFile();
  for (size_t n = 1; n < nav->Positions.size(); ++n) {
    if (n > 1) nav->Links += file.Encode(QStringLiteral("&nbsp;|&nbsp;"));
    nav->LinkStart.push_back(nav->Links.size());
    nav->Links += file.Encode(Link(nav->Urls[n], nav->Ids[n]));
    nav->LinkEnd.push_back(nav->Links.size());
    nav->OptionStart.push_back(nav->Options.size());
    nav->Options += file.Encode(Option(false, nav->Urls[n], nav->Ids[n]));
    nav->OptionEnd.push_back(nav->Options.size());
  }
  // Just the slots are made here; WritePlayerPages fills each when a page first needs it.
  nav->NumberLinks.resize(nav->Positions.size());
  // Goes from list position to player, then to that player's page and its file name.
  const auto pageUrl = [&](int position) { return urls(NavigationAt(r.PlayerPageNumber, NavigationPlayerAt(position))).trimmed(); };
  nav->FirstLink = file.Encode(EndLink(pageUrl(r.FirstSelectedPosition), "&lt;"));
  nav->LastLink = file.Encode(EndLink(pageUrl(r.LastSelectedPosition), "&gt;"));
  return nav;
}

PlayerNavigation& PlayerNavigationOfRun() {
  State& r = state();
  const PlayerNavigation::Source from = PlayerNavigationSource();
  // Builds the navigation on the first page and again when a source value differs. The reference
  // returned is good until the next rebuild.
  if (!r.PlayerNavigationCache || !(r.PlayerNavigationCache->From == from)) {
    r.PlayerNavigationCache = MakePlayerNavigation(from);
  }
  return *r.PlayerNavigationCache;
}

// Player Picks: one page per selected player, in list order.
void WritePlayerPages(int style) {
  const State& r = state();
  const pool::State& pool = pool::state();
  PlayerNavigation& nav = PlayerNavigationOfRun();
  const int selected = pool.SelectedPlayerCount;
  // Goes from the page being written to its player's list position, and from there to the rank
  // among the selected players. A gap in either table gives rank 0.
  const int rank = NavigationAt(r.SelectedRankAtPosition, NavigationAt(r.PagePlayerPosition, r.PassNumber));
  const int count = static_cast<int>(nav.Positions.size()) - 1;
  LineFile& file = pageFile();
  if (style == kPageNumberStyle) {
    if (selected == 0) {
      Write(QStringLiteral("Page:&nbsp;1&nbsp;of&nbsp;1&nbsp;&nbsp;&nbsp;"));
    } else {
      Write(PageCountLine(rank, selected));
      if (rank > 1) file.WriteEncoded(nav.FirstLink);
    }
    // Only the pages near this one are named; one page on each side stands for the rest.
    PageNumberRow row(rank);
    const auto page = [&](int n) {
      row.Visit(n, [&] {
        // The reference is to the cache itself, so a link encoded for this page is ready for the
        // next page that names it.
        QByteArray& link = nav.NumberLinks[static_cast<size_t>(n)];
        if (link.isEmpty()) link = file.Encode(PageNumberLink(nav.Urls[static_cast<size_t>(n)], n));
        file.WriteEncoded(link);
      });
    };
    // With rank 12 of 30 the row visits 1, then 7 to 17, then 30. Pages 1 and 30 lie more than
    // five away and bring out the dots, so the work does not grow with the number of players.
    const int first = std::max(1, rank - 5);
    const int last = std::min(count, rank + 5);
    if (count >= 1 && first > 1) page(1);
    for (int n = first; n <= last; ++n) page(n);
    if (count > rank + 5) page(count);
    if (selected > 0 && rank != selected) file.WriteEncoded(nav.LastLink);
    return;
  }
  // Every player's entry as the run wrote it, the entries of this page's own player as
  // plain text (hyperlinks) or the selected option (drop-down).
  const bool dropDown = style == 1;
  const QByteArray& lines = dropDown ? nav.Options : nav.Links;
  const std::vector<qsizetype>& start = dropDown ? nav.OptionStart : nav.LinkStart;
  const std::vector<qsizetype>& end = dropDown ? nav.OptionEnd : nav.LinkEnd;
  qsizetype from = 0;
  // Finds the entries of this page. The comparison looks at the page alone, so the 0 beside it has
  // no effect.
  const auto own = std::equal_range(nav.OwnEntry.begin(), nav.OwnEntry.end(), std::make_pair(r.PassNumber, 0),
                                    [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto it = own.first; it != own.second; ++it) {
    const size_t n = static_cast<size_t>(it->second);
    // Copies the bytes from the last stop up to this page's own entry. If that is entry 3, entries
    // 1 and 2 go out unchanged, entry 3 is written anew, and copying goes on from its end. The
    // view does not copy the cached bytes, so the cache must stay unchanged meanwhile.
    file.WriteEncoded(QByteArray::fromRawData(lines.constData() + from, start[n] - from));
    file.WriteLine(dropDown ? Option(true, nav.Urls[n], nav.Ids[n]) : nav.Ids[n]);
    from = end[n];
  }
  // Writes what follows the last own entry, or the whole block when the page has none.
  file.WriteEncoded(QByteArray::fromRawData(lines.constData() + from, lines.size() - from));
}

// A standings row's value of the configurable standings' first sort key.
QString SortKeyText(const scoring::StandingsRow& row, int key) {
  const auto n = [](qint64 v) { return QString::number(v); };
  // The key is the list index of the sort setting, so the case numbers must follow the order of
  // that list. An unknown key gives an empty label.
  switch (key) {
    case 0: return row.StandingsPlace;
    case 1: return row.StandingsPlayerID;
    case 2: return n(row.StandingsTotalPoints);
    case 3: return n(row.StandingsPossiblePoints[scoring::POSSIBLE_TOTAL]);
    case 4: return row.StandingsChampion;
    // The fraction becomes a whole percentage: 0.75 is shown as 75%.
    case 5: return n(core::RoundHalfEven(row.StandingsPickPercentage * 100.0)) + QLatin1Char('%');
    case 6: return n(row.StandingsTieBreakerGuess);
    // Keys 7 to 11 map to rounds 1 to 5.
    case 7: case 8: case 9: case 10: case 11: return n(row.StandingsRoundPicks[static_cast<size_t>(key - 6)]);
    case 12:
      return row.StandingsChampionStatus == 1   ? QStringLiteral("YES!")
             : row.StandingsChampionStatus == 2 ? QStringLiteral("??")
                                                : QStringLiteral("NO");
    case 13: return n(row.StandingsPointsByKind[scoring::BY_STANDARD]);
    case 14: return n(row.StandingsPointsByKind[scoring::BY_SEED]);
    case 15: return n(row.StandingsPointsByKind[scoring::BY_UNDERDOG]);
    case 16: return n(row.StandingsPointsByKind[scoring::BY_CONFIDENCE]);
    case 17: return n(row.StandingsPossiblePoints[scoring::POSSIBLE_STANDARD]);
    case 18: return n(row.StandingsPossiblePoints[scoring::POSSIBLE_SEED]);
    case 19: return n(row.StandingsPossiblePoints[scoring::POSSIBLE_UNDERDOG]);
    case 20: return n(row.StandingsPossiblePoints[scoring::POSSIBLE_CONFIDENCE]);
    // Keys 21 to 25 map to player information 1 to 5.
    case 21: case 22: case 23: case 24: case 25: return row.StandingsPlayerInfo[static_cast<size_t>(key - 20)];
    default: return {};
  }
}

}  // namespace

void WritePageNavigation(int hyperlinkStyle, int hyperlinkLocation) {
  const State& r = state();
  const QString& code = r.ReportCode;
  if (code == QLatin1String("PP") && (hyperlinkStyle == 2 || hyperlinkStyle == 3)) return;
  if (Is(code, {"TE", "RP", "WS", "RU", "PZ", "NW"})) return;
  if (code == QLatin1String("F4") && r.ReportNotReady) return;
  // Top locations 0 to 2 and bottom locations 3 to 5 share the three alignments: 1 and 4 are both
  // centred.
  const int column = hyperlinkLocation % 3;
  const QString align = column == 0 ? QStringLiteral("Left") : column == 1 ? QStringLiteral("Center") : QStringLiteral("Right");
  const bool dropDown = hyperlinkStyle == 1 || hyperlinkStyle == 3;
  if (dropDown) WriteDropDownScript();
  Write(QStringLiteral("<p align=\"") + align + QStringLiteral("\"><span class=\"links\">"));
  if (dropDown) WriteDropDownHead();
  if (code == QLatin1String("PP")) {
    WritePlayerPages(hyperlinkStyle);
  } else {
    WriteReportPages(hyperlinkStyle);
  }
  // Closes in the reverse order of opening: the list and form first, then the span and paragraph
  // around them.
  if (dropDown) Write(QStringLiteral("</select></form>"));
  Write(QStringLiteral("</span></p>"));
}

// Each call looks up the report's base name again; it suits a single URL rather than a loop.
QString ReportPageUrl(int page) { return ReportPageUrls()(page); }

QString PageRangeLabel(const QString& end, int page) {
  const State& r = state();
  const scoring::State& s = scoring::state();
  const QString& code = r.ReportCode;
  if (code == QLatin1String("F4")) {
    // A scenario has no end label, so anything but FROM gives an empty text, as does a page
    // outside the scenario list.
    if (end != QLatin1String("FROM") || page < 1 || page >= static_cast<int>(s.FinalsScenarioText.size())) return {};
    return s.FinalsScenarioText[static_cast<size_t>(page)].trimmed();
  }
  // Page 2 at 20 rows per page with 35 rows runs from row 21 to min(40, 35) = 35.
  const int row = end == QLatin1String("FROM") ? (page - 1) * r.ReportRowsPerPage + 1
                                               : std::min(page * r.ReportRowsPerPage, r.ReportRowCount);
  // Page 0, or the end of a report without rows, leads to a row below 1 and has no label.
  if (row < 1) return {};
  if (Is(code, {"PL", "PX", "BF"})) {
    return static_cast<size_t>(row) < s.PlayerReportList.size() ? s.PlayerReportList[static_cast<size_t>(row)].Name
                                                                  : QString();
  }
  if (code != QLatin1String("ST") || static_cast<size_t>(row) >= s.StandingsTable.size()) return {};
  const scoring::StandingsRow& standing = s.StandingsTable[static_cast<size_t>(row)];
  const QString kind = r.StandingsKind();
  if (kind == QLatin1String("C") || kind == QLatin1String("P")) return standing.StandingsPlace;
  if (kind == QLatin1String("S")) return {};
  // The remaining kinds are labelled by their first sort key. Text that is not a number converts
  // to 0, which gives the place.
  return SortKeyText(standing, pool::state().Report.Text(u"ReportSort1Listindex").trimmed().toInt());
}

}  // namespace reports
