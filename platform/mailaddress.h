#pragma once
// The mail layer's check of one e-mail address, as the player maintenance window asks it:
// an address in, true when it is one well-formed address.
#include <QString>

namespace platform {

// Syntactic only: one address, no blank, CR or LF, ",", ";", "<" or ">", not starting with
// "-", a local part, "@", a domain with a dot that neither begins nor ends it. The empty
// text is not an address.
bool IsValidEmailAddress(const QString& address);

}  // namespace platform
