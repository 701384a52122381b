// A face's font file as the PDF writer reads its tables, cut down to the glyphs a report
// drew: whatever the tables hold, the result is nothing or a font whose tables read back.
#include <cstdlib>

#include "fuzz/fuzzing.h"
#include "platform/truetype.h"

const fuzzing::Reader kTables("platform::SfntTables");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kTables.Reached();
  const QHash<QByteArray, QByteArray> tables = platform::SfntTables(fuzzing::Bytes(data, size));
  std::vector<quint16> glyphs;
  for (quint16 g = 0; g < 48; ++g) glyphs.push_back(g);
  glyphs.push_back(0xffff);  // past any glyph count
  const QByteArray subset =
      platform::TrueTypeSubset([&tables](const char* tag) { return tables.value(QByteArray(tag, 4)); }, glyphs);
  if (!subset.isEmpty() && platform::SfntTables(subset).isEmpty()) std::abort();
  return 0;
}
