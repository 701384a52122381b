// websites.dat: loaded as the main window loads it; a list loaded without complaint is
// written and loaded again, and must come back the same.
#include "core/paths.h"
#include "core/websites.h"
#include "fuzz/fuzzing.h"

const fuzzing::Reader kLoad("core::LoadCustomWebSites");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  const QString path = core::AppFilePath(core::FILE_CUSTOM_WEB_SITES);
  fuzzing::PutFile(path, fuzzing::Bytes(data, size));
  kLoad.Reached();
  core::LoadCustomWebSites();
  if (fuzzing::Complaints() > 0) return 0;
  // This must be a copy, not a reference: the reload below refills the shared record, and a
  // reference would end up comparing the list with itself.
  const core::CustomWebSitesRecord read = core::customWebSites();
  core::SaveCustomWebSites();
  // The input's own bytes are no baseline, since a list may be readable without being laid out as
  // the save lays it out. The first save sets the baseline, and the second save must repeat it
  // byte for byte.
  const QByteArray written = fuzzing::FileBytes(path);
  core::LoadCustomWebSites();
  fuzzing::Expect(fuzzing::Complaints() == 0, "a written list of web sites could not be loaded");
  const core::CustomWebSitesRecord& again = core::customWebSites();
  fuzzing::Expect(again.CustomWebSiteCount == read.CustomWebSiteCount, "web sites were lost in the file");
  fuzzing::Expect(again.CustomWebSiteName == read.CustomWebSiteName && again.CustomWebSiteURL == read.CustomWebSiteURL,
                  "a web site changed on its way through the file");
  core::SaveCustomWebSites();
  fuzzing::Expect(fuzzing::FileBytes(path) == written, "writing a list read back changed its bytes");
  return 0;
}
