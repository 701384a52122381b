// A file from the product's web host: the download lands byte for byte, then the version
// file's tags, the template definitions file's version line and the announcement are read
// from it as the checks read them. Every question is answered No, so nothing is installed.
// The installed template.dat reads whole, with one template, so that a download that reads
// whole under a newer revision is held against it: the check then either refuses it for the
// template it lacks or offers it, and says which in a box no other path shows.
#include <QFile>

#include "core/codec.h"
#include "core/paths.h"
#include "core/settings.h"
#include "fuzz/fuzzing.h"
#include "online/downloads.h"
#include "online/request.h"
#include "online/state.h"
#include "pool/state.h"
#include "setup/templates.h"

namespace {

void ReadTags(const QString& line) {
  for (const auto& [open, close] : {std::pair{"<VERSION>", "</VERSION>"}, {"<LATESTVERSION>", "</LATESTVERSION>"}}) {
    const QString value = online::TagValue(line, QLatin1String(open), QLatin1String(close));
    if (value == QLatin1String("ERROR")) {
      fuzzing::Expect(!line.contains(QLatin1String(close)), "ERROR for a line that holds its close tag");
    } else {
      fuzzing::Expect(line.contains(value), "a tag value that is not in the line");
      fuzzing::Expect(!value.contains(QLatin1String(close)), "a tag value that runs past its close tag");
    }
  }
}

void ReadVersion(const QString& line) {
  const online::DownloadedTemplateVersion v = online::ReadTemplateVersionLine(line);
  if (v.Readable) {
    fuzzing::Expect(line.contains(QLatin1Char('.')), "a version read from a line without a point");
    fuzzing::Expect(v.Major >= -32768 && v.Major <= 32767 && v.Minor >= -32768 && v.Minor <= 32767,
                    "a revision outside 16 bits");
  }
}

// The installed definitions file: revision 01 with one template, a 16-team bracket.
constexpr qint16 kInstalledId = 3;
const QString kInstalledName = QStringLiteral("Meridian Cup - Round of 16");
QByteArray InstalledTemplates() {
  QStringList fields(setup::kTemplateFieldCount, QStringLiteral("0"));
  fields[0] = QString::number(kInstalledId);
  fields[1] = kInstalledName;
  fields[2] = fields[3] = QStringLiteral("16");  // teams playing, bracket size
  fields[99] = QStringLiteral("B");              // a bracket
  return "2013.00.01\r\n" + core::ToAnsi(fields.join(QLatin1Char(';'))) + ";<EOL>;\r\n";
}

// The download as the template reader reads a definitions file: whole, and holding a line of
// the installed template.
struct WholeDownload {
  bool Whole = false;
  bool HoldsInstalled = false;
};
WholeDownload ReadWhole(const QString& path) {
  WholeDownload read;
  QStringList lines;
  read.Whole = setup::ReadTemplateFileLines(path, lines).ok() && setup::CheckTemplateFileLines(lines).ok();
  for (qsizetype i = 1; read.Whole && i < lines.size(); ++i) {
    setup::TemplateLine line;
    (void)setup::ParseTemplateLine(lines[i], line);
    if (line.Kind == setup::TemplateLineKind::Template && line.Id == kInstalledId) read.HoldsInstalled = true;
  }
  return read;
}

}  // namespace

// Each input is marked once, by the furthest of them it reached: every one is handed to the
// download, and one the check held against the installed templates is marked for that.
const fuzzing::Reader kDownload("online::DownloadFromSite");
const fuzzing::Reader kCompare("online::CheckTemplateConfig, a download held against the installed templates");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  core::AppSettings().SetDefaults();
  pool::state() = pool::State{};
  pool::InstallPoolServices();
  online::state() = online::State{};
  // The revision numbers as the pool manager loaded them from the installed file.
  setup::templateRecord() = setup::TemplateRecord{};
  setup::templateRecord().FileYear = 2013;
  setup::templateRecord().FileRevision = 1;
  const QByteArray bytes = fuzzing::Bytes(data, size);
  const QString templates = core::AppFilePath(core::FILE_TEMPLATES);
  static const QByteArray installed = InstalledTemplates();
  fuzzing::PutFile(templates, installed);

  // The status window hands the input back as the server's reply.
  online::Windows w;
  w.ShowInet = [&bytes] { online::state().StoredReply = core::FromAnsi(bytes); };
  online::SetWindows(w);
  const QString temp = core::AppFilePath(core::FILE_TEMP_FTP);
  const bool downloaded = online::DownloadFromSite(QStringLiteral("UPDATE"));
  if (downloaded) {
    fuzzing::Expect(fuzzing::FileBytes(temp) == bytes, "the download is not the reply byte for byte");
    QString line;
    fuzzing::Expect(online::ReadDownloadFile(&line), "the download cannot be read back");
    fuzzing::Expect(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')), "a first line with a line end");
    ReadTags(line);
    ReadVersion(line);
  }
  online::CheckForUpdates(false);

  // A download of a newer revision that reads whole must be held against the installed file.
  const WholeDownload whole = downloaded ? ReadWhole(temp) : WholeDownload{};
  // Its version as the check reads it, from the first line.
  QByteArray first = bytes;
  for (const char stop : {'\r', '\n'}) {
    if (const qsizetype at = first.indexOf(stop); at >= 0) first.truncate(at);
  }
  const online::DownloadedTemplateVersion v = online::ReadTemplateVersionLine(core::FromAnsi(first));
  const bool newer = v.Readable && v.Major <= 0 && v.Minor > 1;
  const int before = fuzzing::Complaints();
  online::CheckTemplateConfig(false);
  const QString last = fuzzing::Complaints() > before ? fuzzing::LastComplaint() : QString();
  const bool refused = last.startsWith(QLatin1String("The template configuration file that was just downloaded lacks"));
  const bool offered = last.startsWith(QLatin1String("There is an updated template configuration file available")) &&
                       last.endsWith(QLatin1String("Would you like to install it now?"));
  (refused || offered ? kCompare : kDownload).Reached();
  fuzzing::Expect((refused || offered) == (whole.Whole && newer),
                  "a newer download that reads whole was not held against the installed templates, or another was");
  if (refused) {
    fuzzing::Expect(!whole.HoldsInstalled, "a download holding the installed template was refused for lacking it");
    fuzzing::Expect(last.contains(QStringLiteral("\n%1: ").arg(kInstalledId) + kInstalledName),
                    "the refusal does not name the template the download lacks");
  }
  if (offered) fuzzing::Expect(whole.HoldsInstalled, "a download lacking the installed template was offered");

  online::CheckAnnouncements(false);
  fuzzing::Expect(fuzzing::FileBytes(templates) == installed, "the template definitions changed on No");
  fuzzing::Expect(setup::TemplateBackupFiles().isEmpty(), "a copy of the template definitions was kept on No");
  online::SetWindows({});
  return 0;
}
