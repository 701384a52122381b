// Connection strings of the SQLite and MySQL / MariaDB types: any text is parsed without
// harm, and a port is either absent or a real port.
#include "core/codec.h"
#include "fuzz/fuzzing.h"
#include "platform/db.h"

const fuzzing::Reader kParse("platform::ParseConnectionString");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FreshState();
  const QString text = core::FromAnsi(fuzzing::Bytes(data, size));
  kParse.Reached();
  for (int type : {platform::DB_SQLITE, platform::DB_MYSQL}) {
    const platform::DbConnectionParts parts = platform::ParseConnectionString(type, text);
    fuzzing::Expect(parts.Port >= 0 && parts.Port < 65536, "a port out of range");
    fuzzing::Expect(type != platform::DB_SQLITE || !parts.Database.isEmpty() || !parts.Error.isEmpty(),
                    "an SQLite string without a file and without an error");
  }
  return 0;
}
