/*
 * Turns text into cipher bytes and back with an RC4 key schedule and a keystream that picks its
 * entries by joined decimal digits. CipherText converts text and key to Windows-1252 bytes,
 * CipherBytes builds fresh tables for each call and XORs each byte with the keystream. Nothing
 * carries over between calls, so the same key yields the same stream each time.
 */
#include "core/cipher.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "core/codec.h"
#include "core/services.h"
#include "core/text.h"

namespace core {
namespace {

// Stored values depend on these texts: changing one makes every value stored with it
// unreadable.
constexpr char kDatabaseKey[] = "db$link*77quill.mark";
constexpr char kSettingsKey[] = "qm#2013;brk!pro&cfg7";

struct CipherStateTables {
  std::array<int, 256> CipherState{};
  std::array<int, 256> CipherKeyBytes{};
};

// The key schedule of the RC4 stream cipher over the key's codes.
CipherStateTables CipherKeySchedule(const QByteArray& key) {
  // The key must not be empty, since its length is the divisor below; CipherBytes returns early
  // for an empty one. A short key repeats until 256 entries are filled.
  CipherStateTables t;
  const qsizetype length = key.size();
  for (int n = 0; n < 256; ++n) {
    t.CipherKeyBytes[n] = static_cast<unsigned char>(key[n % length]);
    t.CipherState[n] = n;
  }
  int j = 0;
  for (int n = 0; n < 256; ++n) {
    j = (j + t.CipherState[n] + t.CipherKeyBytes[n]) % 256;
    std::swap(t.CipherState[n], t.CipherState[j]);
  }
  return t;
}

}  // namespace

// Any id other than CIPHER_KEY_DATABASE selects the settings key. An environment variable set to
// nothing counts as unset.
QString CipherKeyText(int key) {
  const bool database = key == CIPHER_KEY_DATABASE;
  const char* over = std::getenv(database ? "BRACKORA_CIPHER_KEY_DATABASE" : "BRACKORA_CIPHER_KEY_SETTINGS");
  if (over && *over) return QString::fromLocal8Bit(over);
  return QString::fromLatin1(database ? kDatabaseKey : kSettingsKey);
}

// Zero counts as one digit. 255 and 7 give 2557, mod 256 = 253.
int CipherJoinIndex(int first, int second) {
  const int scale = second < 10 ? 10 : second < 100 ? 100 : 1000;
  return (first * scale + second) % 256;
}

QByteArray CipherBytes(const QByteArray& text, const QByteArray& key) {
  if (key.isEmpty()) return text;
  CipherStateTables t = CipherKeySchedule(key);
  std::array<int, 256>& s = t.CipherState;
  QByteArray out(text.size(), Qt::Uninitialized);
  int i = 0;
  int j = 0;
  for (qsizetype n = 0; n < text.size(); ++n) {
    i = (i + 1) % 256;
    j = (j + s[i]) % 256;
    std::swap(s[i], s[j]);
    // The index is taken after the swap; stored values depend on this order.
    const int k = CipherJoinIndex(s[i], s[j]);
    out[n] = static_cast<char>(s[k] ^ static_cast<unsigned char>(text[n]));
  }
  return out;
}

QString CipherText(const QString& text, int key) {
  if (key == CIPHER_KEY_DATABASE && TrimRight(PoolValue(QStringLiteral("DBEncrypt"))) == QLatin1String("N")) {
    return text;
  }
  return TrimRight(FromAnsi(CipherBytes(ToAnsi(text), ToAnsi(CipherKeyText(key)))));
}

}  // namespace core
