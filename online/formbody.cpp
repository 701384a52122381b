/*
 * Builds the body of a service form and tells whether it carries a password. AddFormField encodes
 * a value with UrlEncode and appends it through AppendToBody as "&name=value", the first field
 * included. BodyHasPassword relies on that form: an encoded value holds "%26" for "&", so it
 * cannot pass for the start of a field.
 */
#include "online/formbody.h"

#include "core/codec.h"

namespace online {
namespace {

constexpr qsizetype kGrowth = 10000;

bool KeptAsIs(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  switch (c) {
    case '.': case '$': case '-': case '_': case '@': case '!': case '*': case '(': case ')': case ',':
      return true;
    default:
      return false;
  }
}

}  // namespace

void ResetFormBody(QString& body) { body.clear(); }

void AppendToBody(QString& body, const QString& text) {
  // Grows in large steps, so a body of many fields rarely moves.
  if (body.size() + text.size() >= body.capacity()) body.reserve(body.size() + std::max(kGrowth, text.size()));
  body += text;
}

void AddFormField(QString& body, const QString& name, const QString& value, bool /*force*/) {
  AppendToBody(body, QLatin1Char('&') + name + QLatin1Char('=') + UrlEncode(value));
}

QString UrlEncode(const QString& value) {
  static const char kHex[] = "0123456789ABCDEF";
  const QByteArray bytes = core::ToAnsi(value);
  QString out;
  out.reserve(bytes.size() * 3);
  for (const char ch : bytes) {
    // Without the cast a byte above 127 could be negative and index outside kHex.
    const auto c = static_cast<unsigned char>(ch);
    if (KeptAsIs(c)) {
      out += QLatin1Char(char(c));
    } else {
      out += QLatin1Char('%');
      // High half first: a space, hex 20, becomes "%20".
      out += QLatin1Char(kHex[c >> 4]);
      out += QLatin1Char(kHex[c & 15]);
    }
  }
  return out.trimmed();
}

bool BodyHasPassword(const QString& body) {
  const QString key = QStringLiteral("Password=");
  for (qsizetype at = body.indexOf(key); at >= 0; at = body.indexOf(key, at + 1)) {
    const bool fieldStart = at == 0 || body[at - 1] == u'&';
    const qsizetype value = at + key.size();
    // "&Password=&PoolID=1" does not count, and neither does "&OldPassword=x".
    if (fieldStart && value < body.size() && body[value] != u'&') return true;
  }
  return false;
}

}  // namespace online
