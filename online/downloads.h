#pragma once
// Files fetched from the product's web host with plain GETs: the version file of the
// update check, the newest template definitions file, the announcement and a prior-year
// bracket template of the open pool. Each lands in FILE_TEMP_FTP byte for byte; the checks
// read its first line and tell the manager what is new, or install it.
#include <QString>

namespace online {

// The download path of a kind ("UPDATE", "TEMPLATECONFIG", "ANNOUNCEMENTS", "TEMPLATE");
// "" for another kind. "TEMPLATE" is the open pool's bracket template, by its template's
// download name ("" when it has none); *noHomeVariant tells that the pool wants home teams
// on the bottom, which its year's template did not have.
QString DownloadPath(const QString& kind, bool* noHomeVariant = nullptr);

// Fetches the file of the kind into FILE_TEMP_FTP; false (and DownloadFailed) when the
// download failed, after saying why. A web page in its place is shown in the browser.
bool DownloadFromSite(const QString& kind);

// The first line of FILE_TEMP_FTP; false (StepFailed "Y") after the error when it cannot be read.
bool ReadDownloadFile(QString* firstLine);

// The text between the first open tag and the first close tag after it; "ERROR" when the
// close tag is missing; "" when the open tag is missing.
QString TagValue(const QString& line, const QString& openTag, const QString& closeTag);

// What the first line of a template definitions file says of its version.
struct DownloadedTemplateVersion {
  bool Readable = false;  // false: "The version information in the template file is corrupt."
  int Year = 0;
  int Major = 0;
  int Minor = 0;
};
DownloadedTemplateVersion ReadTemplateVersionLine(const QString& line);

void CheckForUpdates(bool quiet);
// True when it installed a new template definitions file.
bool CheckTemplateConfig(bool quiet);
void CheckAnnouncements(bool quiet);

}  // namespace online
