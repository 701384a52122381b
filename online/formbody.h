#pragma once
// Form bodies of the hosted service's requests: "&name=value" fields, every value
// URL-encoded (a raw blank or "&" would break a GET and could smuggle a field in).
#include <QString>

namespace online {

// Starts a body.
void ResetFormBody(QString& body);
// Appends "&", name, "=" and the encoded value. force is kept for the callers that ask for
// encoding; every value is encoded either way.
void AddFormField(QString& body, const QString& name, const QString& value, bool force = false);
void AppendToBody(QString& body, const QString& text);

// Digits, letters and . $ - _ @ ! * ( ) , stay; every other byte of the Windows-1252 text
// becomes "%XX" in upper-case hexadecimal. The result is trimmed.
QString UrlEncode(const QString& value);

// True when the body holds a Password field with a value: such a body never goes in an address.
bool BodyHasPassword(const QString& body);

}  // namespace online
