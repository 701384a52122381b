#pragma once
// The result of a step that can fail: ok, or an error number and its text. Steps below
// a window return it; only the procedure that names the operation turns it into feedback.
#include <QString>

namespace core {

struct Status {
  int Number = 0;
  QString Text;

  bool ok() const { return Number == 0; }
  static Status Ok() { return {}; }
  static Status Error(int number, const QString& text) { return {number == 0 ? -1 : number, text}; }
};

// The run-time error numbers that several steps report, as logs and messages show them.
constexpr int kErrInvalidCall = 5;
constexpr int kErrOverflow = 6;
constexpr int kErrTypeMismatch = 13;
constexpr int kErrDeviceIo = 57;

// Error 13: a text that does not read as the value asked for.
inline Status TypeMismatch() { return Status::Error(kErrTypeMismatch, QStringLiteral("Type mismatch")); }

// "Error: " + number + "/" + text, the tail of every error message.
QString ErrorTail(const Status& status);

}  // namespace core
