/*
 * Turns one display position of the scenarios report into a field number from 1 to 13, then into
 * that field's width and its heading or cell text. The field decides the source: a row of
 * PlayerReportList, the same row of BestFinishTable, or the root-for text built from the latter.
 * Paper mode leaves names and info fields plain, while page mode escapes them and may wrap them in
 * a link.
 */
#include "scoring/scenariocolumns.h"

#include <optional>

#include "core/services.h"
#include "core/text.h"
#include "scoring/rootfor.h"
#include "scoring/scenariosettings.h"

namespace scoring {
namespace {

// Names and addresses are escaped in the page's cells and links.
QString MailLink(const QString& address) {
  const QString escaped = core::HtmlEscape(address);
  return QStringLiteral("<a href=\"mailto:") + escaped + QStringLiteral("\">") + escaped + QStringLiteral("</a>");
}

// The context's own naming comes first, then the program-wide one; only without both is the name
// put together from the pool's prefix and postfix. The caller adds the player number and the
// extension after it.
QString PageFileName(const pool::State& pool, const ScenarioColumnContext& context, const QString& base) {
  if (context.ReportFileName) return context.ReportFileName(base);
  if (core::services().ReportFileName) return core::services().ReportFileName(base);
  return pool.Setup.Text(u"FilePrefix").trimmed() + base + pool.Setup.Text(u"FilePostfix").trimmed();
}

QString NameCell(const pool::State& pool, const ScenarioColumnContext& context, const ScenarioReportSettings& settings,
                 const PlayerReportRow& row) {
  const QString name = row.Name.trimmed();
  if (context.PaperMode) return name;
  // The sixth character of PackageList switches the page links on; a shorter text gives an empty
  // piece and falls through to the mail link or plain name.
  if (context.PackageBuilding && settings.PackageList.mid(5, 1) == QLatin1String("Y")) {
    // Player 7 gets the base page name, then 7, then the extension; number 1 or lower adds no
    // digits.
    const QString number = row.PlayerNumber > 1 ? QString::number(row.PlayerNumber) : QString();
    const QString page = PageFileName(pool, context, pool.Setup.Text(u"PlayerPickSheetFile").trimmed()) + number +
                         settings.HTMLExtension.trimmed();
    return QStringLiteral("<a href=\"") + core::HtmlEscape(page) + QStringLiteral("\">") + core::HtmlEscape(name) +
           QStringLiteral("</a>");
  }
  // RouteUsing tells which field holds the mail address: 0 is the name itself, 1 to 3 the info
  // fields of columns 9 to 11.
  if (pool.Setup.Int(u"RouteUsing") == 0) return MailLink(name);
  return core::HtmlEscape(name);
}

}  // namespace

void ScenarioColumnText(int position, const QString& mode, int row, const pool::State& pool, const State& out,
                        const ScenarioColumnContext& context, ScenarioColumn& column) {
  column.Index = 0;
  // Filled only when the context brings no settings; declared at this level so that the reference
  // below stays valid until the function returns.
  std::optional<ScenarioReportSettings> read;
  const ScenarioReportSettings& settings =
      context.Settings ? *context.Settings : read.emplace(ScenarioReportSettings::Of(pool.Report));
  int field = 0;
  // The lowest field number wins when two fields claim the same position.
  for (int f = 1; f <= 13 && field == 0; ++f) {
    if (settings.Report13Fields[static_cast<size_t>(f)] == position) field = f;
  }
  if (field == 0) return;
  column.Index = field;
  column.Width = QString::number(settings.Report13FieldWidth[static_cast<size_t>(field)]);
  if (mode == QLatin1String("H")) {
    column.Value = context.Headings[static_cast<size_t>(field)];
    return;
  }
  // Each list is checked on its own: a negative row, or one past that list's end, reads as a
  // default entry.
  const PlayerReportRow listRow =
      row >= 0 && static_cast<size_t>(row) < out.PlayerReportList.size() ? out.PlayerReportList[static_cast<size_t>(row)]
                                                                          : PlayerReportRow{};
  const BestFinishRow best = row >= 0 && static_cast<size_t>(row) < out.BestFinishTable.size()
                                 ? out.BestFinishTable[static_cast<size_t>(row)]
                                 : BestFinishRow{};
  switch (field) {
    case 1: column.Value = NameCell(pool, context, settings, listRow); break;
    case 2: column.Value = core::TrimRight(best.BestPlace); break;
    case 3: column.Value = QString::number(best.BestPoints); break;
    case 4: column.Value = core::TrimRight(best.WorstPlace); break;
    case 5: column.Value = QString::number(best.WorstPoints); break;
    case 6: column.Value = core::TrimRight(best.CurrentPlace); break;
    case 7: column.Value = QString::number(best.CurrentPoints); break;
    case 8: {
      const bool headToHead = pool.Setup.BracketOrHeadToHead().trimmed() != QLatin1String("B");
      column.Value = RootForText(best, headToHead, out.ScenarioCount, context.PaperMode,
                                 pool.Setup.Text(u"TieBreakerLabel"))
                         .trimmed();
      break;
    }
    case 9:
    case 10:
    case 11: {
      // Columns 9, 10 and 11 read Info[1], Info[2] and Info[3]; with RouteUsing 2, column 10
      // becomes the mail link unless it is blank.
      const int info = field - 8;
      const QString value = listRow.Info[static_cast<size_t>(info)].trimmed();
      const bool mail = !context.PaperMode && pool.Setup.Int(u"RouteUsing") == info && !value.isEmpty();
      column.Value = mail ? MailLink(value) : context.PaperMode ? value : core::HtmlEscape(value);
      break;
    }
    case 12: column.Value = listRow.Info[4].trimmed() == QLatin1String("Y") ? QStringLiteral("YES") : QStringLiteral("NO"); break;
    case 13: column.Value = listRow.Info[5].trimmed() == QLatin1String("Y") ? QStringLiteral("YES") : QStringLiteral("NO"); break;
    default: break;
  }
}

}  // namespace scoring
