// The pick-script settings from the pool's stored Deploy via Web choices.
#include <QRegularExpression>
#include <algorithm>

#include "core/account.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/html/webhooks.h"
#include "web/scripts/pickscript.h"

namespace webscripts {

// Helpers here join and split server paths and write the web server rules that deny requests for
// the data file, and PickScriptSettingsOf gathers the setup and report records into one settings
// object, using JoinServerPath for the data file's location. JoinServerPath adds a separator only
// where the folder lacks one, in the folder's own style: "c:\data" gets a backslash, while "data"
// or a folder mixing both signs gets a slash. An empty folder leaves the bare name. Nothing is
// kept between calls except the send-mail script name, which is also written to the shared web
// entry.
QString JoinServerPath(const QString& path, const QString& fileName) {
  const QString folder = path.trimmed();
  const QString name = fileName.trimmed();
  if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) return folder + name;
  const bool backslashes = folder.contains(QLatin1Char('\\')) && !folder.contains(QLatin1Char('/'));
  return folder + (backslashes ? QLatin1Char('\\') : QLatin1Char('/')) + name;
}

QString ServerFileName(const QString& location) {
  // lastIndexOf gives -1 for a missing sign, so a bare name starts at 0 and comes back whole. For
  // "c:\web/pick.asp" the later separator is at 6, and the name starts at 7.
  return location.mid(std::max(location.lastIndexOf(QLatin1Char('/')), location.lastIndexOf(QLatin1Char('\\'))) + 1);
}

QString ApacheDenyRule(const QString& dataFileName) {
  QString name = dataFileName.trimmed();
  // Backslashes are doubled first; the other way round, the backslash put before a quote would be
  // doubled too.
  name.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
  return QStringLiteral("<Files \"") + name + QStringLiteral("\">\n"
                                                           "  <IfModule mod_authz_core.c>\n"
                                                           "    Require all denied\n"
                                                           "  </IfModule>\n"
                                                           "  <IfModule !mod_authz_core.c>\n"
                                                           "    Order allow,deny\n"
                                                           "    Deny from all\n"
                                                           "  </IfModule>\n"
                                                           "</Files>\n");
}

QString LighttpdDenyRule(const QString& dataFileName) {
  // The name stands inside a regular expression, so "picks.bkw" becomes "picks\.bkw" and its dot
  // matches only a dot. The "$" ties it to the end of the URL path.
  return QStringLiteral("$HTTP[\"url\"] =~ \"/") + QRegularExpression::escape(dataFileName.trimmed()) +
         QStringLiteral("$\" { url.access-deny = (\"\") }");
}

QString NginxDenyRule(const QString& dataFileName) {
  return QStringLiteral("location ~ /") + QRegularExpression::escape(dataFileName.trimmed()) + QStringLiteral("$ { deny all; }");
}

PickScriptSettings PickScriptSettingsOf(const pool::State& p, const QStringList& pageLines) {
  const pool::SetupRecord& s = p.Setup;
  const pool::ReportRecord& r = p.Report;
  // Only a capital "Y" counts as on, blanks aside; any other text is off.
  const auto on = [&](const char16_t* member) { return s.Text(member).trimmed() == QLatin1String("Y"); };
  PickScriptSettings o;
  o.PoolSize = s.NumberOfTeams();
  o.Constants = PageFieldValues(pageLines);
  o.PerlBin = s.Text(u"WebPerlBin").trimmed();
  o.UnixLineEnds = s.Text(u"UnixOrDos").trimmed() == QLatin1String("U");
  if (on(u"WebDeployDeadline")) {
    const QDateTime at = core::ReadDateTimeText(s.Text(u"WebDeployDeadlineDate").trimmed() + QLatin1Char(' ') +
                                                s.Text(u"WebDeployDeadlineTime").trimmed());
    // A date and time that cannot be read leaves the deadline as it is when the choice is off.
    if (at.isValid()) o.Deadline = at;
  }
  o.Database = on(u"WebDeployDB");
  o.DataFile = JoinServerPath(s.Text(u"WebDataPath"), s.Text(u"WebDataFile"));
  o.DataSource = s.Text(u"WebDeployDSN").trimmed();
  if (o.Database) o.DbiDriver = PerlDbiDriver();
  o.PoolId = core::ContestId();
  if (on(u"WebSendMail")) {
    o.SendMailScript = SendMailScriptName(s.Text(u"WebMailFileName"), s.Text(u"WebScriptFile"));
    // The wizard writes the send-mail script under the same name.
    reports::webEntry().SendMailScriptName = o.SendMailScript;
  }
  o.CustomInclude = s.Text(u"WebCustomInclude").trimmed();
  o.ImagePath = s.Text(u"WebImagePath").trimmed();
  o.CssStyle = r.Int(u"CSSStyle");
  o.CssFile = core::TrimRight(r.Text(u"CSSFile"));
  o.Password = s.Text(u"EntryPassword").trimmed();
  o.TeamsFromDatabase = on(u"WebTeamsFromDB");
  o.ContestServer = p.ContestServerMode;
  o.HostedVariant = core::IsHostedVariantAccount();
  // No dot is put between the two, so the stored extension has to bring its own.
  o.EntryPageName = s.Text(u"TourneyEntryFile").trimmed() + r.Text(u"HTMLExtension").trimmed();
  o.MetaHtml = r.Text(u"MetaHTMLFile").trimmed();
  o.HeaderHtml = r.Text(u"HeaderHTMLFile").trimmed();
  return o;
}

}  // namespace webscripts
