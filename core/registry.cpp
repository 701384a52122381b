/*
 * Reads and writes text settings in the platform key store, whose bytes are Windows-1252. The
 * QString overloads convert the key path and value name and hand over to the QByteArray ones,
 * which do the work. Failures are kept as flags in the shared state: a missing value sets
 * RegistryReadFailed, and the first refused write sets RegistryWriteFailed and shows a message.
 */
#include "core/registry.h"

#include "core/codec.h"
#include "core/feedback.h"
#include "core/safefile.h"
#include "core/sidefile.h"
#include "core/state.h"
#include "core/text.h"

namespace core {
namespace {

// Values already stored contain this mark; with another one, theirs would read back as plain text.
const QString kNulMark = QStringLiteral("~^|");
const QString kNul = QString(QChar(u'\0'));

}  // namespace

QString ThisVersionProductKey() {
  return QStringLiteral("Software\\Quillmark\\") + kProgramTitle + QLatin1Char(' ') + kVersionYear;
}

QString ThisVersionSettingsKey() { return ThisVersionProductKey() + QStringLiteral("\\Settings"); }

void SetSettingsKeyPaths() {
  state().SettingsKey = ThisVersionSettingsKey();
  state().ProductKey = ThisVersionProductKey();
}

QString RegReadString(int root, const QString& keyPath, const QString& valueName, const QString& defaultText) {
  return RegReadString(root, ToAnsi(keyPath), ToAnsi(valueName), defaultText);
}

QString RegReadString(int root, const QByteArray& keyPath, const QByteArray& valueName, const QString& defaultText) {
  const std::optional<platform::RegistryValue> value = platform::QueryValue(root, keyPath, valueName);
  if (!value) {
    // Nothing here clears the flag, so a caller testing a group of reads must reset it beforehand.
    state().RegistryReadFailed = true;
    return defaultText;
  }
  if (value->Type != platform::REG_SZ) return defaultText;
  // A raw NUL ends the text, as a terminator does.
  const qsizetype nul = value->Data.indexOf('\0');
  QString text = FromAnsi(nul < 0 ? value->Data : value->Data.left(nul));
  // Done after the cut, so that a restored NUL does not end the text: "a~^|b" comes back whole, as
  // "a", NUL, "b".
  return text.replace(kNulMark, kNul);
}

void RegWriteString(int root, const QString& keyPath, const QString& valueName, const QString& text) {
  RegWriteString(root, ToAnsi(keyPath), ToAnsi(valueName), text);
}

void RegWriteString(int root, const QByteArray& keyPath, const QByteArray& valueName, const QString& text) {
  // Trimming comes before marking, so blanks in front of a final NUL are kept.
  QString stored = TrimRight(text);
  stored.replace(QChar(u'\0'), kNulMark);
  const platform::RegistryValue value{platform::REG_SZ, ToAnsi(stored)};
  if (!platform::SetValue(root, keyPath, valueName, value)) ReportRegistryWriteFailure();
}

void RegCreateKey(int root, const QString& keyPath) { platform::CreateKey(root, ToAnsi(keyPath)); }

void RegDeleteValue(int root, const QString& keyPath, const QString& valueName) {
  platform::DeleteValue(root, ToAnsi(keyPath), ToAnsi(valueName));
}

void RegDeleteKey(int root, const QString& keyPath) { platform::DeleteKey(root, ToAnsi(keyPath)); }

QString RegistryWriteFailureText() {
  return QStringLiteral("The program is unable to write values in your computer registry.\r\n\r\n"
                        "This may cause the program to not function properly.  Please verify that you have the "
                        "appropriate permissions on your computer.");
}

void SetAsideDamagedSettings() {
  const platform::DamagedKeyStore damaged = platform::SetAsideDamagedKeyStore(HKEY_CURRENT_USER);
  if (!damaged.Damaged) return;
  const QString path = platform::KeyStoreFile(HKEY_CURRENT_USER);
  // An empty path means the damaged file is still in place, so this becomes an error with the
  // system's reason.
  if (!damaged.SetAsidePath.isEmpty()) {
    ShowMessage(SetAsideNotice(path, damaged.SetAsidePath,
                               QStringLiteral("The settings start again from their defaults.")),
                kInfo, kMessageTitle);
    return;
  }
  ShowError(SetAsideNotice(path, QString(),
                           QStringLiteral("It could not be set aside, so no setting can be kept until it is moved "
                                          "away.\n\n") +
                               ErrorTail(SystemErrorStatus(damaged.Error, path))));
}

void ReportRegistryWriteFailure() {
  if (state().RegistryWriteFailed) return;
  // Set before the message is shown, so a write refused meanwhile opens no second one.
  state().RegistryWriteFailed = true;
  ShowError(RegistryWriteFailureText());
}

}  // namespace core
