/*
 * Prints the player list in seven columns: the id, three info texts and three yes/no flags. The
 * writer fills the headings, has the list built in the shared scoring state, prepares the pages
 * and then gives RunPageLoop a callback that writes row k. PlayerListingColumnText reads the same
 * headings and list, so it depends on both having been filled. Page cells are escaped or made into
 * links as they are formed, while export values come straight from the list row.
 */
#include "bracket/survivor.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/run/catalogue.h"
#include "reports/run/export.h"
#include "reports/run/folders.h"
#include "reports/state.h"
#include "reports/writers/listreports.h"
#include "reports/writers/tablereport.h"
#include "scoring/playerlist.h"
#include "scoring/state.h"

#include <optional>

namespace reports {
namespace {

const QString kListingFailure = QStringLiteral("An error occurred trying to print the Player Listing.");

// A trimmed "Y" is the one value that counts as yes; an empty field or a small "y" gives "NO".
QString Flag(const QString& value) { return value.trimmed() == QLatin1String("Y") ? QStringLiteral("YES") : QStringLiteral("NO"); }

// Rows are used from index 1, so a list of size 4 has rows 1 to 3, and both 0 and 4 give null.
const scoring::PlayerReportRow* ListRow(int k) {
  const scoring::State& s = scoring::state();
  return k >= 1 && static_cast<size_t>(k) < s.PlayerReportList.size() ? &s.PlayerReportList[static_cast<size_t>(k)]
                                                                       : nullptr;
}

// The first case that fits decides: plain text on paper, a link to the player's pick sheet in a
// package that includes it, then the choice made by RouteUsing.
QString IdCell(const scoring::PlayerReportRow& row) {
  const State& r = state();
  const pool::State& pool = pool::state();
  const QString id = row.Name.trimmed();
  if (r.PaperMode) return id;
  // mid counts from 0, so this reads the mark of report 6, and it has to be "Y"; a "*" gives no
  // link. Player 1 links to the bare file name, while player 12 gets "12" between the name and the
  // extension.
  if (r.PackageMode() && pool.Report.Text(u"PackageList").mid(5, 1) == QLatin1String("Y")) {
    const QString number = row.PlayerNumber > 1 ? QString::number(row.PlayerNumber) : QString();
    return QStringLiteral("<a href=\"") + ReportFileName(pool, pool.Setup.Text(u"PlayerPickSheetFile").trimmed()) +
           number + HtmlExtension(pool) + QStringLiteral("\">") + core::HtmlEscape(id) + QStringLiteral("</a>");
  }
  // A RouteUsing other than 0 means that the id is not the mail address; InfoCell makes the mail
  // link in the info column of that number. At 0 the id itself is the address and gets the link
  // below.
  if (pool.Setup.Int(u"RouteUsing") != 0) {
    if (!pool.ContestServerMode) return core::HtmlEscape(id);
    // The id is escaped twice in different ways: for a query inside the address and for HTML in
    // the visible text.
    return QStringLiteral("<a href=\"player.asp?UserName=") + core::UrlQueryEscape(id) + QStringLiteral("\">") +
           core::HtmlEscape(id) + QStringLiteral("</a>");
  }
  return MailtoLink(id);
}

QString InfoCell(const scoring::PlayerReportRow& row, int info) {
  const QString value = row.Info[static_cast<size_t>(info)].trimmed();
  if (state().PaperMode) return value;
  // With RouteUsing 2 the second info cell becomes a mail link and the others are escaped text. An
  // empty value gets no link.
  return pool::state().Setup.Int(u"RouteUsing") == info && !value.isEmpty() ? MailtoLink(value) : core::HtmlEscape(value);
}

QString CellOf(int column, int k) {
  const scoring::PlayerReportRow* row = ListRow(k);
  if (!row) return {};
  switch (column) {
    case 1: return IdCell(*row);
    // Column 1 is the id, so columns 2 to 4 show info 1 to 3.
    case 2: case 3: case 4: return InfoCell(*row, column - 1);
    case 5: return Flag(row->Info[4]);
    case 6: return Flag(row->Info[5]);
    case 7: return Flag(row->Route);
    default: return {};
  }
}

// The order must match the field numbers of ExportValueOf, since caption n names field n. A label
// "Phone" for info 2 gives "Info2: Phone".
QStringList ListingExportCaptions() {
  const pool::SetupRecord& setup = pool::state().Setup;
  QStringList captions = {setup.Text(u"PlayerIDLAB").trimmed()};
  for (int info = 1; info <= 5; ++info) {
    captions << QStringLiteral("Info%1: ").arg(info) + setup.Text(QStringLiteral("PlayerInfo%1LAB").arg(info)).trimmed();
  }
  captions << QStringLiteral("Route Mail?");
  return captions;
}

// Field 0 is the name, so fields 1 to 5 carry the number of their info text. The flags here are
// padded to "NO " to fill the width of 3, which is why Flag is not used.
ExportValue ExportValueOf(int field, const scoring::PlayerReportRow& row) {
  const auto flag = [](const QString& value) {
    return value.trimmed() == QLatin1String("Y") ? QStringLiteral("YES") : QStringLiteral("NO ");
  };
  switch (field) {
    case 0: return {row.Name, true, 50, QStringLiteral("PLAYERID")};
    case 1: case 2: case 3: return {row.Info[static_cast<size_t>(field)], true, 50, QStringLiteral("PLAYERINFO%1").arg(field)};
    case 4: case 5: return {flag(row.Info[static_cast<size_t>(field)]), true, 3, QStringLiteral("PLAYERINFO%1").arg(field)};
    default: return {flag(row.Route), true, 3, QStringLiteral("ROUTE_MAIL")};
  }
}

}  // namespace

ColumnCell PlayerListingColumnText(int position, const QString& mode, int k) {
  // The same two numbers as in WritePlayerListingReport; they must stay alike for headings and
  // rows to follow one layout.
  const ColumnLayout layout(pool::state().Report, 5, 7);
  ColumnCell cell = layout.At(position);
  if (cell.Column == 0) return cell;
  // Every mode other than "H" is taken as a request for the cell. An unknown k gives an empty
  // text.
  cell.Text = mode == QLatin1String("H") ? state().ReportHeadings[static_cast<size_t>(cell.Column)] : CellOf(cell.Column, k);
  return cell;
}

void WritePlayerListingReport() {
  State& r = state();
  pool::State& pool = pool::state();
  scoring::State& s = scoring::state();
  // A survivor pool needs its pick table before the list is built; other pools skip the call.
  if (pool::IsSurvivorPool(pool) && !bracket::BuildSurvivorPickTable(false, pool)) {
    core::state().AbortRequested = QStringLiteral("Y");
    return;
  }
  const pool::ReportRecord& report = pool.Report;
  const QStringList headings = {pool.Setup.Text(u"PlayerIDLAB").trimmed(),    pool.Setup.Text(u"PlayerInfo1LAB").trimmed(),
                                pool.Setup.Text(u"PlayerInfo2LAB").trimmed(), pool.Setup.Text(u"PlayerInfo3LAB").trimmed(),
                                pool.Setup.Text(u"PlayerInfo4LAB").trimmed(), pool.Setup.Text(u"PlayerInfo5LAB").trimmed(),
                                QStringLiteral("Route Mail?")};
  // The labels are pool texts, so they pass through PageText here, and the functions that read the
  // headings later use them as stored.
  for (int c = 1; c <= 7; ++c) r.ReportHeadings[static_cast<size_t>(c)] = PageText(headings[c - 1]);
  scoring::BuildPlayerReportList(pool, s, false, false, false, r.ReportCode, report.Text(u"Report5PrintType").trimmed());
  // Tested before the player count is used, so a stopped build leads to no pages.
  if (RunStopped()) return;
  r.ReportRowCount = s.PlayerReportCount;
  r.ReportPageNumber = FirstPageNumber(report.Text(u"Report5Break"), QStringLiteral("C"), report.Int(u"Report5BreakCount"),
                                       r.ReportRowCount);
  const QString base = PrepareReportPages(QStringLiteral("PL"));
  if (RunStopped()) return;

  const ColumnLayout layout(report, 5, 7);
  std::optional<ExportLayout> exportLayout;
  if (r.ReportOutputMode == OUTPUT_EXPORT) exportLayout.emplace(ListingExportCaptions());
  PageLoop loop;
  loop.Base = base;
  loop.Rows = r.ReportRowCount;
  loop.FailureMessage = kListingFailure;
  // The callback refers to the layout and the export layout of this function, which live until
  // RunPageLoop returns.
  loop.WriteRow = [&layout, &exportLayout](int k) {
    const RowWriteCheck check;
    // CellOf has already escaped the text or built the link, so another pass through PageText
    // would show the markup as text.
    WritePlainRow(layout, [k](int column) { return CellOf(column, k); }, PlainRowStyle{"<tr ", true, 0});
    core::Status exported;
    // Without a list row there is nothing to export, and the status keeps its default value.
    if (exportLayout && ListRow(k)) {
      const scoring::PlayerReportRow& row = *ListRow(k);
      exported = exportLayout->WriteRow(QStringLiteral("PLAYER"), [&row](int field) { return ExportValueOf(field, row); });
    }
    check.Passed(QStringLiteral("An error occurred printing the player data."), exported);
  };
  RunPageLoop(loop);
}

}  // namespace reports
