#pragma once
// Where the hosted service serves a pool's common pick-entry page.
#include <QString>

namespace online {

// The address of the pool's entry page on the hosted service: "/2013.html" on the maker's
// web host with the pool's template type, the pool id (0 when blank) and the customer
// number the service last gave (0 before any reply).
QString HostedEntryUrl(const QString& poolId);

}  // namespace online
