/*
 * Keeps the custom web sites in one process-wide list and mirrors changes to it into whatever view
 * is installed. Loading fills the list from fixed-width lines, building then replays the entries
 * as "A" actions to create nodes and menu items, and saving writes the counted entries back. A
 * site's number ties everything together: it is the list index, the menu item index and the digits
 * of the node key, so a delete has to shift all three. Without a view the list still works and the
 * view steps are skipped.
 */
#include "core/websites.h"

#include <QFile>
#include <QFileInfo>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/linefile.h"
#include "core/paths.h"
#include "core/text.h"

namespace core {
namespace {


// Returned by reference so that InstallWebSiteView can assign through it. It is null until a view
// is installed, so callers test it before use.
WebSiteView*& InstalledView() {
  static WebSiteView* view = nullptr;
  return view;
}

QString SiteKey(int index) { return QStringLiteral("W") + QString::number(index); }

void ReportSiteFailure(const QString& text, const Status& status) {
  ShowMessage(text + kLf + kLf + ErrorTail(status), MB_ICONINFORMATION, kMessageTitle);
}

const Status kSubscriptOutOfRange = Status::Error(9, QStringLiteral("Subscript out of range"));

Status MissingNode(const QString& key) {
  return Status::Error(35601, QStringLiteral("Element not found (") + key + QLatin1Char(')'));
}

// The sites' nodes are found by their keys, "W1" to "W20".
Status ApplyNodeUpdate(const QString& action, const QString& name, int index) {
  CustomWebSitesRecord& sites = customWebSites();
  WebSiteView* view = InstalledView();
  if (action == QLatin1String("A")) {
    // An add is checked against the capacity, not the count, because the new entry may not be
    // counted yet: with 3 sites, index 4 is valid here but would fail the "U" check.
    if (index < 1 || index > kMaxCustomWebSites) return kSubscriptOutOfRange;
    if (!view) return Status::Ok();
    view->AddWebSiteNode(SiteKey(index), TrimRight(name));
    if (!view->WebMenuDashVisible()) view->SetWebMenuDashVisible(true);
    view->SetWebMenuItem(index, TrimRight(name), true);
    return Status::Ok();
  }
  if (action == QLatin1String("U")) {
    if (index < 1 || index > sites.CustomWebSiteCount) return kSubscriptOutOfRange;
    if (!view) return Status::Ok();
    if (!view->SetNodeText(SiteKey(index), TrimRight(name))) return MissingNode(SiteKey(index));
    view->SetWebMenuItem(index, TrimRight(name), true);
    return Status::Ok();
  }
  if (action == QLatin1String("D")) {
    // An index outside the list would lower the count without removing a site.
    if (index < 1 || index > sites.CustomWebSiteCount) return kSubscriptOutOfRange;
    // The node goes first: if its key is missing, the list and the menu are still untouched when
    // the error returns. It also frees the key that the first rename below takes.
    if (view && !view->RemoveNode(SiteKey(index))) return MissingNode(SiteKey(index));
    const int count = sites.CustomWebSiteCount;
    // Moves each later site down one place, in ascending order so that every target key is already
    // free. Deleting 1 of 3: W1 is gone, W2 becomes W1, W3 becomes W2, then entry 3 is blanked and
    // its menu item hidden.
    for (int i = index; i <= count; ++i) {
      if (i < count) {
        sites.CustomWebSiteName[i] = sites.CustomWebSiteName[i + 1];
        sites.CustomWebSiteURL[i] = sites.CustomWebSiteURL[i + 1];
        if (view) {
          view->SetWebMenuItem(i, TrimRight(sites.CustomWebSiteName[i]), true);
          view->RenameNodeKey(SiteKey(i + 1), SiteKey(i));
        }
      } else {
        SetCustomWebSite(i, QString(), QString());
        if (view) view->SetWebMenuItem(i, QString(), false);
      }
    }
    sites.CustomWebSiteCount = count - 1;
    if (sites.CustomWebSiteCount == 0 && view) view->SetWebMenuDashVisible(false);
  }
  // An action other than the three letters also ends here, with nothing changed and no error.
  return Status::Ok();
}

}  // namespace

CustomWebSitesRecord& customWebSites() {
  static CustomWebSitesRecord sites;
  return sites;
}

// An index outside 1..20 is ignored. left() cuts long text and leftJustified() only pads, so both
// are needed for an exact width: a 6-character name gains 19 blanks. The count is left to the
// caller.
void SetCustomWebSite(int index, const QString& name, const QString& url) {
  if (index < 1 || index > kMaxCustomWebSites) return;
  CustomWebSitesRecord& sites = customWebSites();
  sites.CustomWebSiteName[index] = name.left(kWebSiteNameWidth).leftJustified(kWebSiteNameWidth, QLatin1Char(' '));
  sites.CustomWebSiteURL[index] = url.left(kWebSiteUrlWidth).leftJustified(kWebSiteUrlWidth, QLatin1Char(' '));
}

void InstallWebSiteView(WebSiteView* view) { InstalledView() = view; }

void LoadCustomWebSites() {
  const QString path = AppFilePath(FILE_CUSTOM_WEB_SITES);
  const QString unreadable = QStringLiteral("The custom web sites file (") + path +
                             QStringLiteral(") could not be read or you do not have appropriate permissions to "
                                            "access this file.");
  CustomWebSitesRecord& sites = customWebSites();
  // Reset before any file access, so a failed load leaves an empty list, not the previous one.
  sites = CustomWebSitesRecord{};
  // A missing file is created empty, so a first run reads zero lines instead of reporting an
  // error. The inner scope closes the new file before it is read.
  if (!QFileInfo::exists(path)) {
    QFile created(path);
    if (!created.open(QIODevice::WriteOnly)) {
      ReportSiteFailure(unreadable, FileErrorStatus(created));
      return;
    }
  }
  QStringList lines;
  const Status read = ReadAnsiLines(path, &lines);
  if (!read.ok()) {
    ReportSiteFailure(unreadable, read);
    // The close of the main window writes the list: it must not empty the file.
    MarkUnreadFile(path, unreadable + kLf + kLf + ErrorTail(read));
    return;
  }
  MarkFileRead(path);
  for (const QString& line : lines) {
    // Only the name and address are read: a line blank in both would load as a site of
    // nothing that the next save writes as a blank line.
    if (TrimRight(line.left(kWebSiteNameWidth + kWebSiteUrlWidth)).isEmpty()) continue;
    // Tested before the count goes up and after blank lines are skipped, so the message needs a
    // 21st real site; blank lines after the 20th do not trigger it.
    if (sites.CustomWebSiteCount == kMaxCustomWebSites) {
      ShowMessage(QStringLiteral("More than 20 custom web sites were found.  Only the first 20 will be loaded."),
                  MB_ICONINFORMATION, kMessageTitle);
      break;
    }
    ++sites.CustomWebSiteCount;
    SetCustomWebSite(sites.CustomWebSiteCount, line.left(kWebSiteNameWidth), line.mid(kWebSiteNameWidth, kWebSiteUrlWidth));
  }
}

void SaveCustomWebSites() {
  const CustomWebSitesRecord& sites = customWebSites();
  const Status status = WriteFileSafely(AppFilePath(FILE_CUSTOM_WEB_SITES), [&](QIODevice& out) {
    QByteArray bytes;
    for (int i = 1; i <= sites.CustomWebSiteCount; ++i) {
      bytes += ToAnsiFixed(sites.CustomWebSiteName[i], kWebSiteNameWidth) +
               ToAnsiFixed(sites.CustomWebSiteURL[i], kWebSiteUrlWidth) + "\r\n";
    }
    return WriteAll(out, bytes);
  });
  if (status.ok()) return;
  ReportSiteFailure(QStringLiteral("The custom web sites file (websites.dat) could not be written to or you do not "
                                   "have appropriate permissions to access this file."),
                    status);
}

// Hides the separator and all 20 items first, since the adds below show only items up to the count
// and would leave stale ones visible. The first add turns the separator back on.
void BuildWebSiteNodes() {
  if (WebSiteView* view = InstalledView()) {
    view->SetWebMenuDashVisible(false);
    for (int i = 1; i <= kMaxCustomWebSites; ++i) view->SetWebMenuItem(i, QString(), false);
  }
  const CustomWebSitesRecord& sites = customWebSites();
  for (int i = 1; i <= sites.CustomWebSiteCount; ++i) {
    UpdateWebSiteNode(QStringLiteral("A"), sites.CustomWebSiteName[i], sites.CustomWebSiteURL[i], i);
  }
}

void UpdateWebSiteNode(const QString& action, const QString& name, const QString& address, int index) {
  const Status status = ApplyNodeUpdate(TrimRight(action), name, index);
  if (!status.ok()) ReportSiteFailure(QStringLiteral("An error occurred trying to add/update/delete a custom web site."), status);
}

int SelectedWebSiteIndex() {
  WebSiteView* view = InstalledView();
  if (!view) return 0;
  const QString key = view->SelectedNodeKey();
  // Only a site's key counts: a player's key also ends in digits.
  if (!key.startsWith(QLatin1Char('W'))) return 0;
  int number = 0;
  // Reads at most two digits, enough for 20: "W7" gives 7, "W12" gives 1 and then 12. A key
  // without digits stays 0, and a number above the current count is also returned as 0.
  for (const QChar c : key.mid(1, 2)) {
    if (!c.isDigit()) break;
    number = number * 10 + c.digitValue();
  }
  return number >= 1 && number <= customWebSites().CustomWebSiteCount ? number : 0;
}

}  // namespace core
