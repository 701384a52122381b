#pragma once
// The web site's navigation menu: the entries a site build lists (home, the linked pool,
// the custom links, the pick-entry page, rules, prizes, news, the reports, contact), the
// bar built from them that stands at the top of every page of the build, and the bar put
// in place of the marker that the copied pick-entry page carries.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "core/status.h"

namespace website {

struct MenuEntry {
  QString Caption;
  QString Url;
};

// The menu's room; its sources give at most 13 entries.
inline constexpr int kMaxMenuEntries = 15;
// The pick-entry page's place for the menu.
inline const QByteArray kMenuMarker = QByteArrayLiteral("<!-- BKMENU -->");

// What a site build keeps from one build to the next.
struct State {
  std::vector<MenuEntry> SiteMenu;
  QString HomePageName = QStringLiteral("default");
};
State& state();

// The home page's base name for WebSiteHome: 0 "default", 1 "index", 2 "home".
QString HomePageNameOf(int webSiteHome);
// The text in capitals when the pool's WebSiteUpper is "Y", else as it is.
QString SiteMenuCaption(const QString& text);

// The address of the pick-entry page: the page beside the site (Advanced, Basic), or the
// hosted page (Simple) once the hosted-service account verifies. An account that does not
// verify gives "" and AbortRequested "Y" (the account check said why).
QString EntryPageLink();

// The form address of the site's copy of an Advanced deployment's entry page, from the
// deployment's settings: the script's own address where they give it (a full address; a
// path from the server's root; the page's uploaded folder at its web address), else the
// page's own address where the copy lands beside the script (both uploaded into the one
// folder; the site built in the Deploy via Web folder). Never a path between two local
// folders: otherwise LeftOut says why and the site leaves the page and its links out. Both
// "" for a deployment that is not Advanced: its page posts to the hosted service from
// anywhere.
struct SiteEntryForm {
  QString Action;
  QString LeftOut;
};
SiteEntryForm SiteEntryFormAddress();

// The two remote folders of Deploy via Web's uploads, as the FTP Manager's Report and Script
// Directories name them ("" the login folder), where they differ: there a page whose script
// path is blank posts beside itself, where no script was put. Nothing where the Deploy via
// Web files are not uploaded by FTP or go into the one folder.
struct DeployFolders {
  QString Page;
  QString Script;
};
std::optional<DeployFolders> DeployFoldersApart();
// A remote folder as the messages name it.
QString RemoteFolderName(const QString& folder);

// Rebuilds SiteMenu and HomePageName from the open pool for a site build. Ends early with
// AbortRequested "Y" when the entry page's address cannot be had.
void BuildSiteMenu();

// The navigation bar of SiteMenu as one line of HTML: the image bar, or in the Basic web
// style a row of text links. Resets the data-row class first.
QString WriteNavigationBar();

// The page with every exact "<!-- BKMENU -->" replaced by the bar, and CR LF after it;
// every other byte stays as it was.
QByteArray WithSiteMenu(const QByteArray& page, const QByteArray& bar);
// Puts the navigation bar into the page file in place of its marker, in plain ASCII (the
// entry page's own text).
core::Status InsertSiteMenu(const QString& path);
// Points the entry page file's form at the address, escaped in plain ASCII.
core::Status PointEntryFormAt(const QString& path, const QString& action);

}  // namespace website
