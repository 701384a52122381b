#pragma once
// A fingerprint of what a pool file would hold: the setup, pairings and report records
// and every player's record as it would be written. Two equal fingerprints mean a run
// left the pool's data byte for byte as it was.
#include <QByteArray>

#include "pool/state.h"

namespace testsupport {

QByteArray PoolHash(const pool::State& pool);

}  // namespace testsupport
