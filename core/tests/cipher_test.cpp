/*
 * Checks a symmetric text cipher against byte values worked by hand, random round trips and the
 * settings that change its key or switch it off. The expected values show a keystream XORed onto
 * the text, so the same call with the same key turns enciphered text back into plain text.
 * CipherText works on strings and drops a trailing blank, while CipherBytes keeps every byte.
 * Results are compared as code page bytes, since they may hold NUL.
 */
#include "core/cipher.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cstdlib>

#include "core/codec.h"
#include "core/services.h"
#include "tests/support/support.h"

namespace {

// Takes values from 0 to 255. Appending one char at a time keeps a 0 as a real byte instead of
// ending the text there.
QByteArray Codes(std::initializer_list<int> codes) {
  QByteArray bytes;
  for (int c : codes) bytes += static_cast<char>(c);
  return bytes;
}

TEST(Cipher, JoinIndexOfTheWorkedExamples) {
  const struct {
    int first, second, expected;
  } kCases[] = {
      {5, 17, 5},       // "517" mod 256
      {0, 17, 17},      // "017"
      {200, 3, 211},    // "2003" mod 256
      {12, 100, 68},    // "12100" mod 256: three digits of the second entry
      {255, 255, 23},   // "255255" mod 256
      {0, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.first << "," << c.second);
    EXPECT_EQ(core::CipherJoinIndex(c.first, c.second), c.expected);
  }
}

// Enciphered by hand from the key schedule and the joined-digits keystream, with the
// built-in keys.
TEST(Cipher, KnownTexts) {
  // The first letter by hand: 's' is 115, the keystream entry is 164, and 115 XOR 164 is 215. The
  // second: 'e' is 101, and 101 XOR 132 is 225.
  EXPECT_EQ(core::ToAnsi(core::CipherText(QStringLiteral("secret"), core::CIPHER_KEY_SETTINGS)),
            Codes({215, 225, 28, 98, 166, 73}));
  EXPECT_EQ(core::ToAnsi(core::CipherText(QStringLiteral("secret"), core::CIPHER_KEY_DATABASE)),
            Codes({91, 78, 210, 67, 194, 21}));
  // The first keystream entry of the settings key is 164: that character enciphers to NUL.
  EXPECT_EQ(core::ToAnsi(core::CipherText(core::FromAnsi(Codes({164, 'b'})), core::CIPHER_KEY_SETTINGS)),
            Codes({0, 132 ^ 'b'}));
}

TEST(Cipher, EmptyTextAndSameResultEachTime) {
  EXPECT_EQ(core::CipherText(QString(), core::CIPHER_KEY_SETTINGS), QString());
  const QString once = core::CipherText(QStringLiteral("hunter2"), core::CIPHER_KEY_SETTINGS);
  EXPECT_EQ(core::CipherText(QStringLiteral("hunter2"), core::CIPHER_KEY_SETTINGS), once);
  EXPECT_NE(once, QStringLiteral("hunter2"));
}

TEST(Cipher, RandomPasswordsComeBack) {
  // The fixed seed repeats the same texts in every run, so a failure can be reproduced.
  QRandomGenerator random(2013);
  int checked = 0;
  for (int n = 0; n < 500; ++n) {
    QByteArray plain;
    const int length = 1 + random.bounded(40);
    for (int i = 0; i < length; ++i) plain += static_cast<char>(random.bounded(33, 256));  // ends in no blank
    for (const int key : {core::CIPHER_KEY_SETTINGS, core::CIPHER_KEY_DATABASE}) {
      const QString text = core::FromAnsi(plain);
      const QByteArray keyText = core::ToAnsi(core::CipherKeyText(key));
      // The texts whose enciphered form ends in a blank lose it by design; the raw
      // transformation keeps them and must come back whole too.
      EXPECT_EQ(core::CipherBytes(core::CipherBytes(plain, keyText), keyText), plain);
      if (core::CipherBytes(plain, keyText).endsWith(' ')) continue;
      EXPECT_EQ(core::CipherText(core::CipherText(text, key), key), text);
      ++checked;
    }
  }
  // 500 texts under two keys make 1000 tries. The floor of 900 keeps the skip above from quietly
  // emptying the test.
  EXPECT_GT(checked, 900);
}

TEST(Cipher, DatabaseSwitchOfTheOpenPool) {
  QString dbEncrypt = QStringLiteral("N");
  // The lambda reads dbEncrypt by reference, so changing the variable below switches the next call
  // without setting the service again.
  core::services().PoolValue = [&](const QString& name) {
    return name == QLatin1String("DBEncrypt") ? dbEncrypt : QString();
  };
  // With "N" the database key leaves the text plain, while the settings key enciphers regardless
  // of the switch.
  EXPECT_EQ(core::CipherText(QStringLiteral("secret"), core::CIPHER_KEY_DATABASE), QStringLiteral("secret"));
  EXPECT_NE(core::CipherText(QStringLiteral("secret"), core::CIPHER_KEY_SETTINGS), QStringLiteral("secret"));
  dbEncrypt = QStringLiteral("Y");
  EXPECT_NE(core::CipherText(QStringLiteral("secret"), core::CIPHER_KEY_DATABASE), QStringLiteral("secret"));
}

TEST(Cipher, KeysAreTwentyCharactersAndMayBeSetOutside) {
  EXPECT_EQ(core::CipherKeyText(core::CIPHER_KEY_SETTINGS).size(), 20);
  EXPECT_EQ(core::CipherKeyText(core::CIPHER_KEY_DATABASE).size(), 20);
  EXPECT_NE(core::CipherKeyText(core::CIPHER_KEY_SETTINGS), core::CipherKeyText(core::CIPHER_KEY_DATABASE));
  const QString before = core::CipherText(QStringLiteral("secret"), core::CIPHER_KEY_SETTINGS);
  // The key was already read above, so this also shows that the environment is looked up again at
  // each call.
  setenv("BRACKORA_CIPHER_KEY_SETTINGS", "another-key-of-20-ch", 1);
  EXPECT_EQ(core::CipherKeyText(core::CIPHER_KEY_SETTINGS), QStringLiteral("another-key-of-20-ch"));
  EXPECT_NE(core::CipherText(QStringLiteral("secret"), core::CIPHER_KEY_SETTINGS), before);
  unsetenv("BRACKORA_CIPHER_KEY_SETTINGS");
}

}  // namespace
