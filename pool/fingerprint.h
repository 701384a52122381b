#pragma once
// A fingerprint of what the pool file would hold: the setup, pairings and report records
// and every player's record as a save writes it. Two equal fingerprints mean the pool's
// data stayed byte for byte as it was, which is what a report run must leave behind.
#include <QByteArray>

#include "pool/state.h"

namespace pool {

// The SHA-256 of the records, in hex.
QByteArray PoolFingerprint(const State& pool);

}  // namespace pool
