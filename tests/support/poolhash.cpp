/*
 * Passes the pool to pool::PoolFingerprint and returns its result unchanged.
 */
#include "tests/support/poolhash.h"

#include "pool/fingerprint.h"

namespace testsupport {

QByteArray PoolHash(const pool::State& pool) { return pool::PoolFingerprint(pool); }

}  // namespace testsupport
