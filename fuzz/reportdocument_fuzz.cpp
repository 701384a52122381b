// A report document (".bkd") as the Open Report File command reads it: what it accepts
// must write and read back to the same document.
#include "fuzz/fuzzing.h"
#include "platform/pagefile.h"

const fuzzing::Reader kDecode("platform::DecodePageFile");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QString error;
  kDecode.Reached();
  const std::optional<platform::PageDocument> read = platform::DecodePageFile(fuzzing::Bytes(data, size), &error);
  fuzzing::Expect(read || !error.isEmpty(), "a refused document gave no reason");
  if (!read) return 0;
  const QByteArray written = platform::EncodePageFile(*read);
  const std::optional<platform::PageDocument> again = platform::DecodePageFile(written, &error);
  fuzzing::Expect(again && again->Pages == read->Pages, "the document did not read back after its write");
  fuzzing::Expect(platform::EncodePageFile(*again) == written, "the document did not write the same bytes twice");
  return 0;
}
