#pragma once
// Where the hosted service serves a pool's pick-entry page, and the Simple method's post of
// the page to it.
#include <QString>

namespace online {

// The address of the pool's entry page on the hosted service: "/2013.html" on the maker's
// web host with the pool's template type, the pool id (0 when blank) and the customer
// number the service last gave (0 before any reply).
QString HostedEntryUrl(const QString& poolId);

// Posts the generated Simple page to the hosted service in slices of 10,000 characters,
// behind the status window ("Posting Entry Page"), for the Pool ID text ("" posts 0) and the
// stored account. True when the service took it: HostedCustomerID then holds the number it
// gave. Every failure is said here (reply 1003 also opens the account dialog) and leaves
// HostedCustomerID as it was; the wizard then stays on its page.
bool PostEntryPage(const QString& pageFile, const QString& poolIdText);
// Asks the hosted service for its current time and shows it.
void AskServerTime();

}  // namespace online
