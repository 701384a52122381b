/*
 * Gathers the web site's menu from the open pool's settings, renders it as HTML and edits entry
 * page files on disk. BuildSiteMenu fills the shared SiteMenu list, and WriteNavigationBar reads
 * that list, so the menu has to be built before a bar is written or inserted. Apart from the menu,
 * SiteEntryFormAddress works out from the upload settings where the entry form can post, or why
 * the page must be left out, and PointEntryFormAt writes such an address into a page. A failed
 * entry link is signalled through AbortRequested, while the file edits return a Status.
 */
#include "web/site/sitemenu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <functional>

#include "core/codec.h"
#include "core/safefile.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/html/banners.h"
#include "reports/picksheet/pickreport.h"
#include "reports/run/folders.h"
#include "reports/run/rows.h"
#include "reports/services.h"
#include "reports/state.h"
#include "reports/writers/textreport.h"
#include "web/scripts/pagetext.h"
#include "web/scripts/pickscript.h"
#include "web/site/setupflags.h"

namespace website {
namespace {

const pool::SetupRecord& Setup() { return pool::state().Setup; }
// Settings are compared without outer spaces, so a member holding only spaces counts as blank.
QString Trimmed(const char16_t* member) { return Setup().Text(member).trimmed(); }

void Add(const QString& caption, const QString& url) {
  std::vector<MenuEntry>& menu = state().SiteMenu;
  // A full menu drops the entry silently; the caller is not told.
  if (static_cast<int>(menu.size()) < kMaxMenuEntries) menu.push_back({caption, url});
}

// A page of the pool's text reports, listed when its text is not blank.
void AddTextPage(int report, const char* code, const char* caption, const char16_t* fileMember) {
  // Report numbers count from 1, so report 14 reads the character at index 13. A list too short
  // for the report gives an empty string, and the page is not listed, just as with "N" or "*".
  const QString list = pool::state().Report.Text(u"PackageList");
  if (list.mid(report - 1, 1) != QLatin1String("Y")) return;
  // TournamentTextContent takes no argument, so the report is chosen through the shared ReportCode
  // first. The code is not put back afterwards.
  reports::state().ReportCode = QString::fromLatin1(code);
  if (core::TrimRight(reports::TournamentTextContent()).isEmpty()) return;
  Add(QString::fromLatin1(caption), reports::PageFileName(Setup().Text(fileMember), reports::kSinglePage));
}

QString Link(const MenuEntry& entry, const char* before, const char* middle, const char* after) {
  // The caption is put in capitals before it is escaped; the other way round, an entity such as
  // &amp; would itself be capitalised. The address keeps its case.
  return QLatin1String(before) + core::HtmlEscape(entry.Url) + QLatin1String(middle) +
         core::HtmlEscape(SiteMenuCaption(entry.Caption)) + QLatin1String(after);
}

}  // namespace

State& state() {
  static State s;
  return s;
}

QString HomePageNameOf(int webSiteHome) {
  switch (webSiteHome) {
    case 1: return QStringLiteral("index");
    case 2: return QStringLiteral("home");
    default: return QStringLiteral("default");
  }
}

QString SiteMenuCaption(const QString& text) { return IsYes(u"WebSiteUpper") ? text.toUpper() : text; }

QString EntryPageLink() {
  // Types "A" and "B" link to a local page file. Any other type, blank included, takes the hosted
  // path, where the account check must succeed before the address is asked for; a hook that is not
  // set aborts just like a failed check.
  const QString type = Trimmed(u"WebDeployType");
  if (type == QLatin1String("A") || type == QLatin1String("B")) return reports::EntryPageFile();
  const reports::RunHooks& hooks = reports::runHooks();
  if (!hooks.RequireAccount || !hooks.RequireAccount() || !hooks.HostedEntryUrl) {
    core::state().AbortRequested = QStringLiteral("Y");
    return {};
  }
  return hooks.HostedEntryUrl(QString::number(Setup().Int(u"WebPoolID")));
}

namespace {

bool IsWebAddress(const QString& address) {
  const QUrl url(address);
  return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
         !url.host().isEmpty();
}

// Whether the kind of files goes up by FTP to the pool's server.
bool Uploaded(const char16_t* appliesTo) {
  return IsYes(appliesTo) && !Trimmed(u"FTPHostName").isEmpty() && !IsYes(u"FTPBKHoster");
}

// The text opens with two spaces because it follows a finished sentence, and has no full stop
// because a remedy always continues it. A remedy therefore starts with a comma and ends the
// sentence itself.
const QString kEnterScriptAddress = QStringLiteral(
    "  In Deploy via Web, enter the pick script's full address (http://...) or its path from the server's root "
    "(/cgi-bin/) as the script path");

QString LeftOutBecause(const QString& why, const QString& remedy) {
  return QStringLiteral("The entry page is left out of the web site: ") + why + kEnterScriptAddress + remedy;
}
QString LeftOutBecause(const QString& why) {
  return LeftOutBecause(why, QStringLiteral(", or upload both the site and the Deploy via Web files by FTP."));
}

// A remote folder as typed, the same folder however its separators are written.
QString ComparableRemoteFolder(const QString& folder) {
  // Backslashes are turned first so that cleanPath sees every separator: "pool\cgi\" and
  // "pool/cgi" both become "pool/cgi". Letter case is kept, so folders that differ only in case
  // count as different.
  QString path = QDir::cleanPath(folder.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/')));
  // "." and "./" name the login folder, as a blank setting does, so they are made equal to it.
  if (path == QLatin1String(".")) path.clear();
  return path;
}

}  // namespace

std::optional<DeployFolders> DeployFoldersApart() {
  if (!Uploaded(u"FTPWebDeploy")) return std::nullopt;
  const QString page = Trimmed(u"FTPRemoteDir");
  const QString script = Trimmed(u"FTPRemoteScriptDir");
  // Only the comparison uses the normalised form; the folders are returned as typed, so that
  // messages show the manager's own spelling.
  if (ComparableRemoteFolder(page) == ComparableRemoteFolder(script)) return std::nullopt;
  return DeployFolders{page, script};
}

QString RemoteFolderName(const QString& folder) {
  return folder.trimmed().isEmpty() ? QStringLiteral("the FTP login folder") : folder.trimmed();
}

SiteEntryForm SiteEntryFormAddress() {
  if (Trimmed(u"WebDeployType") != QLatin1String("A")) return {};
  // Where the deployed page posts, from its own folder.
  const QString action = webscripts::JoinServerPath(Setup().Text(u"WebScriptPath"), Setup().Text(u"WebScriptFile"));
  if (IsWebAddress(action)) return {action, {}};
  // This test must come before the web address of the page's folder is used below. With a blank
  // script path, that step would yield a full address in the page's folder, although the script
  // was uploaded to another one.
  if (const std::optional<DeployFolders> apart = DeployFoldersApart(); apart && Trimmed(u"WebScriptPath").isEmpty()) {
    return {{},
            LeftOutBecause(QStringLiteral("the Deploy via Web files are uploaded by FTP with the page in ") +
                               RemoteFolderName(apart->Page) + QStringLiteral(" and the pick script in ") +
                               RemoteFolderName(apart->Script) +
                               QStringLiteral(", but the script path is blank, so the page would post to a script "
                                              "that is not in its folder."),
                           QStringLiteral(", or give the FTP Manager's Report and Script Directories the one folder."))};
  }
  const bool deployUploaded = Uploaded(u"FTPWebDeploy");
  const bool siteUploaded = Uploaded(u"FTPWebSite");
  const QString related = Trimmed(u"FTPRelatedURL");
  if (deployUploaded && IsWebAddress(related)) {
    return {QUrl(related + QLatin1Char('/')).resolved(QUrl(action)).toString(QUrl::FullyEncoded), {}};
  }
  // A path from the server's root does not depend on the folder the page lies in, so it needs no
  // knowledge of the uploads.
  if (action.startsWith(QLatin1Char('/'))) return {action, {}};
  if (deployUploaded && siteUploaded) return {action, {}};  // both into the one remote folder
  // From here the action depends on the page's own folder, so one upload by FTP and one placing by
  // hand leave no known relation between the copy and the script.
  if (deployUploaded != siteUploaded) {
    return {{}, LeftOutBecause(siteUploaded ? QStringLiteral("the site is uploaded by FTP, but the Deploy via Web files "
                                                              "were placed by hand, so the site cannot know where its pick "
                                                              "script is.")
                                            : QStringLiteral("the Deploy via Web files are uploaded by FTP without the web "
                                                             "address of their folder, and the site is placed by hand."))};
  }
  // Both placed by hand: the site's copy is the deployed page itself when built in its folder.
  const QString site = QDir::cleanPath(QFileInfo(Trimmed(u"ReportWebDefaultDir")).absoluteFilePath());
  // Both folders are made absolute and cleaned first, so a relative path or a trailing slash does
  // not make one folder look like two.
  const QString deployed = QDir::cleanPath(QFileInfo(Trimmed(u"WebFolderDir")).absoluteFilePath());
  if (site.compare(deployed, Qt::CaseInsensitive) == 0) return {action, {}};
  // Where the folders lie on this disk says nothing of where the server puts them.
  return {{}, LeftOutBecause(QStringLiteral("the site and the Deploy via Web files are placed by hand, so the site cannot "
                                            "know the pick script's web address."))};
}

void BuildSiteMenu() {
  State& s = state();
  const pool::State& pool = pool::state();
  const pool::SetupRecord& setup = pool.Setup;
  s.SiteMenu.clear();
  s.HomePageName = HomePageNameOf(setup.Int(u"WebSiteHome"));
  const QString extension = reports::HtmlExtension(pool);
  Add(Trimmed(u"HomePageTitle"), s.HomePageName + extension);

  const auto addPair = [](const QString& label, const QString& link) {
    // A label without a link, or a link without a label, adds nothing.
    if (!label.trimmed().isEmpty() && !link.trimmed().isEmpty()) Add(label.trimmed(), link.trimmed());
  };
  addPair(setup.Text(u"LinkedPoolLabel"), setup.Text(u"LinkedPoolLink"));
  for (int i = 1; i <= 5; ++i) addPair(setup.Text(u"CustomMenuLabel", i), setup.Text(u"CustomMenuLink", i));

  // EntryPageLeftOut is read here, so it must be settled before the menu is built; otherwise the
  // menu could link to a page the site does not carry.
  if (IsYes(u"WebDeployIncludeOnPackage") && IsYes(u"WebDeployIncludeOnPackageReady") && !pool.ContestServerMode &&
      !reports::state().EntryPageLeftOut) {
    const QString link = EntryPageLink();
    // The return leaves a partial menu holding only the entries added so far. An AbortRequested
    // that was already "Y" before this call ends the build here too.
    if (core::state().AbortRequested == QLatin1String("Y")) return;
    Add(Trimmed(u"WebDeployTitle"), link);
  }

  AddTextPage(14, "RU", "Rules", u"TournamentRulesFile");
  AddTextPage(15, "PZ", "Prizes", u"TournamentPrizesFile");
  AddTextPage(16, "NW", "News", u"TournamentNewsFile");
  Add(QStringLiteral("Reports"), reports::PageFileName(setup.Text(u"ReportPackageFile"), reports::kSinglePage));
  const QString mail = Trimmed(u"Contact_EMail");
  if (!mail.isEmpty()) Add(QStringLiteral("Contact Us"), QStringLiteral("mailto:") + mail);
}

QString WriteNavigationBar() {
  // The data-row class starts again at its first state; the bar is no table row, so the
  // row count (which gives the first data row its widths) stays as it was.
  reports::State& r = reports::state();
  const int rows = r.RowCount;
  r.OddRow = false;
  reports::NextRowClass();
  r.RowCount = rows;

  const std::vector<MenuEntry>& menu = state().SiteMenu;
  QString bar;
  if (pool::state().Report.Int(u"WebStyle") != 0) {
    const QString divider = QStringLiteral("               <TD><IMG height=26 src=\"lk_divider.gif\" width=24></TD>");
    bar = QStringLiteral("<TABLE cellSpacing=0 cellPadding=0 width=\"100%\" background=lk_tile.gif border=0>"
                         "<TR vAlign=top align=left>"
                         "    <TD width=2><IMG height=26 src=\"lk_leftpic.gif\" width=2></TD>"
                         "    <TD align=middle width=\"100%\">"
                         "        <TABLE cellSpacing=0 cellPadding=0 border=0>"
                         "           <TR vAlign=center align=middle>") +
          divider;
    for (const MenuEntry& entry : menu) {
      bar += Link(entry, "               <TD><A class=topnav href=\"", "\">", "</A></TD>") + divider;
    }
    bar += QStringLiteral("           </TR>"
                          "        </TABLE>"
                          "    </TD>"
                          "    <TD align=right width=1><IMG height=25 src=\"lk_rightpic.gif\" width=1></TD>"
                          "</TR>"
                          "</TABLE>") +
           reports::SpacerTableHtml();
    return bar;
  }
  bar = QStringLiteral("<table border=\"0\" align=\"center\" width=\"100%\"><tr><td class=\"links\"><div align=\"center\">");
  for (size_t i = 0; i < menu.size(); ++i) {
    // Here separators stand only between entries, so three entries get two.
    if (i > 0) bar += QStringLiteral("&nbsp;&nbsp;|&nbsp;&nbsp;");
    bar += Link(menu[i], "<a href=\"", "\">", "</a>");
  }
  bar += QStringLiteral("</div></td></tr></table><p>");
  return bar;
}

QByteArray WithSiteMenu(const QByteArray& page, const QByteArray& bar) {
  QByteArray text = page;
  // A page without the marker gains only the line end.
  text.replace(kMenuMarker, bar);
  text += "\r\n";
  return text;
}

namespace {

// Rewrites the page file through the change.
core::Status RewritePage(const QString& path, const std::function<QByteArray(const QByteArray&)>& change) {
  QFile file(core::ContentPath(path));  // a copy the build made waits for the build's end
  if (!file.open(QIODevice::ReadOnly)) return core::FileErrorStatus(file);
  const QByteArray page = file.readAll();
  // readAll returns whatever it got before an error, so without this check a partly read page
  // would be written back as the whole page.
  if (file.error() != QFileDevice::NoError) return core::FileErrorStatus(file);
  // The file is closed before the same path is written, since an open handle can block replacing
  // it on Windows.
  file.close();
  const QByteArray text = change(page);
  return core::WriteFileSafely(path, [&text](QIODevice& out) { return core::WriteAll(out, text); });
}

}  // namespace

core::Status InsertSiteMenu(const QString& path) {
  return RewritePage(path, [](const QByteArray& page) {
    // The bar is made anew for each page and turned into bytes by itself, so the page's own bytes
    // are never decoded.
    return WithSiteMenu(page, core::ToAnsi(webscripts::AsciiPageText(WriteNavigationBar(), webscripts::PageKind::Html)));
  });
}

core::Status PointEntryFormAt(const QString& path, const QString& action) {
  return RewritePage(path, [&action](QByteArray page) {
    static const QByteArray kFormHead = QByteArrayLiteral("<form Name=PickEntry method=POST action=\"");
    const qsizetype start = page.indexOf(kFormHead);
    // The form head must match exactly, letter case included, and only the first match is changed.
    // When it or the closing quote is missing, the page is written back unchanged and the status
    // does not show it.
    if (start < 0) return page;
    const qsizetype from = start + kFormHead.size();
    const qsizetype end = page.indexOf('"', from);
    if (end < 0) return page;
    // Only the bytes between the two quotes are exchanged: action="old.pl" becomes
    // action="new.pl", whatever the two lengths. Escaping comes first, because a bare quote in the
    // address would end the attribute early.
    return page.replace(from, end - from, core::ToAnsi(webscripts::AsciiPageText(core::HtmlEscape(action), webscripts::PageKind::Html)));
  });
}

}  // namespace website
