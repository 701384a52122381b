#include "pool/fingerprint.h"

#include <QCryptographicHash>
#include <memory>

namespace pool {

QByteArray PoolFingerprint(const State& pool) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(pool.Setup.Image());
  hash.addData(pool.Pairings.Image());
  hash.addData(pool.Report.Image());
  hash.addData(QByteArray::number(pool.PlayerCount));
  // The rows go out through the exchange record, as a save writes them.
  auto copy = std::make_unique<State>(pool);
  for (int row = 1; row <= pool.PlayerCount; ++row) {
    copy->CurrentPlayer = row;
    LoadPlayerRecordFromRow(*copy, QStringLiteral("FULL"));
    hash.addData(copy->Player.Image());
  }
  return hash.result().toHex();
}

}  // namespace pool
