// A file from the product's web host: the download lands byte for byte, then the version
// file's tags, the template definitions file's version line and the announcement are read
// from it as the checks read them. Every question is answered No, so nothing is installed.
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

}  // namespace

const fuzzing::Reader kDownload("online::DownloadFromSite");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  core::AppSettings().SetDefaults();
  pool::state() = pool::State{};
  pool::InstallPoolServices();
  online::state() = online::State{};
  setup::templateRecord() = setup::TemplateRecord{};
  setup::templateRecord().FileYear = 2013;
  const QByteArray bytes = fuzzing::Bytes(data, size);
  const QString templates = core::AppFilePath(core::FILE_TEMPLATES);
  const QByteArray installed = "2013.00.01\r\n";
  fuzzing::PutFile(templates, installed);

  // The status window hands the input back as the server's reply.
  online::Windows w;
  w.ShowInet = [&bytes] { online::state().StoredReply = core::FromAnsi(bytes); };
  online::SetWindows(w);
  const QString temp = core::AppFilePath(core::FILE_TEMP_FTP);
  kDownload.Reached();
  if (online::DownloadFromSite(QStringLiteral("UPDATE"))) {
    fuzzing::Expect(fuzzing::FileBytes(temp) == bytes, "the download is not the reply byte for byte");
    QString line;
    fuzzing::Expect(online::ReadDownloadFile(&line), "the download cannot be read back");
    fuzzing::Expect(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')), "a first line with a line end");
    ReadTags(line);
    ReadVersion(line);
  }
  online::CheckForUpdates(false);
  online::CheckTemplateConfig(false);
  online::CheckAnnouncements(false);
  fuzzing::Expect(fuzzing::FileBytes(templates) == installed, "the template definitions changed on No");
  online::SetWindows({});
  return 0;
}
