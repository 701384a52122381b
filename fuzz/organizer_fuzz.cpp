// folders.dat: the Pool Organizer's catalogue read with a start-up entry; a catalogue
// read whole is written and read again, and must come back the same.
#include "core/paths.h"
#include "core/settings.h"
#include "fuzz/fuzzing.h"
#include "poolops/organizer.h"

namespace {

// A catalogue makes a round trip through its file: it is read, written and read again, then both
// the catalogues and the bytes are compared. The comparison goes by position, so folders or
// entries that merely changed places count as a difference. The reader and writer are given no
// path and share one file, so the first write replaces the input.
bool Same(const poolops::OrganizerCatalogue& a, const poolops::OrganizerCatalogue& b) {
  if (a.Folders.size() != b.Folders.size() || a.LineCount != b.LineCount) return false;
  for (size_t f = 0; f < a.Folders.size(); ++f) {
    const poolops::OrganizerFolder& x = a.Folders[f];
    const poolops::OrganizerFolder& y = b.Folders[f];
    // Equal entry counts are settled here, before the inner loop uses one index for both lists.
    if (x.Name != y.Name || x.Expanded != y.Expanded || x.Entries.size() != y.Entries.size()) return false;
    for (size_t e = 0; e < x.Entries.size(); ++e) {
      if (x.Entries[e].Key != y.Entries[e].Key || x.Entries[e].Startup != y.Entries[e].Startup) return false;
    }
  }
  return true;
}

}  // namespace

const fuzzing::Reader kRead("poolops::ReadOrganizerFile");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  if (size < 1) return 0;
  // The first byte chooses the start-up entry's line number.
  core::AppSettings().SetValue(QStringLiteral("Startup File Index"), QString::number(data[0] % 8));
  const QString path = core::AppFilePath(core::FILE_POOL_ORGANIZER);
  fuzzing::PutFile(path, fuzzing::Bytes(data + 1, size - 1));
  poolops::OrganizerCatalogue read;
  kRead.Reached();
  // Refusing the input is a valid outcome; only after a successful first read does a later failure
  // count.
  if (!poolops::ReadOrganizerFile(read).ok()) return 0;
  fuzzing::Expect(poolops::WriteOrganizerFile(read).ok(), "a catalogue that was read could not be written");
  const QByteArray written = fuzzing::FileBytes(path);
  poolops::OrganizerCatalogue again;
  fuzzing::Expect(poolops::ReadOrganizerFile(again).ok(), "a written catalogue could not be read");
  fuzzing::Expect(Same(read, again), "the catalogue changed on its way through the file");
  // The second image is held against the first writing, not the input, which may be laid out in a
  // way the writer would not produce.
  fuzzing::Expect(poolops::OrganizerFileImage(again).Bytes == written, "writing a catalogue read back changed its bytes");
  return 0;
}
