#pragma once
// The program's reversible string cipher for passwords kept outside the pool file (the
// settings' passwords, the database link's password columns). Applied twice with the
// same key it gives back the text. It hides a password from a casual look only: it is no
// protection, and a deciphered value is never logged or shown.
#include <QByteArray>
#include <QString>

namespace core {

enum CipherKeyId : int { CIPHER_KEY_DATABASE = 1, CIPHER_KEY_SETTINGS = 2 };

// The key's text: the built-in one, unless the environment variable
// BRACKORA_CIPHER_KEY_DATABASE / BRACKORA_CIPHER_KEY_SETTINGS names another. Stored
// values only decipher with the key they were written with.
QString CipherKeyText(int key);

// Enciphers or deciphers text (characters by their Windows-1252 codes) and drops the
// result's trailing blanks. With CIPHER_KEY_DATABASE and an open pool whose DBEncrypt is
// "N" the text comes back unchanged.
QString CipherText(const QString& text, int key);

// The same transformation on codes, keeping every output character (trailing blanks
// included); for stores that keep such blanks themselves.
QByteArray CipherBytes(const QByteArray& text, const QByteArray& key);

// The keystream's index of one step: the two state entries written one after the other
// as decimal digits, read as a number, mod 256 ("5","17" -> 517 -> 5).
int CipherJoinIndex(int first, int second);

}  // namespace core
