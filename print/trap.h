#pragma once
// How the paper routines report their own failures: the routine's sentence, two line
// feeds and the error, then (for most) AbortRequested "Y". A failure is either thrown by a
// step or left on the print control, which counts its failures.
#include <QString>
#include <exception>
#include <stdexcept>

#include "core/feedback.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/status.h"
#include "print/paperpage.h"

namespace print {

// Long values of the page state: whole twips, halves to even.
inline qint64 Long(double value) { return core::RoundHalfEven(value); }

inline void Abort() { core::state().AbortRequested = QStringLiteral("Y"); }

// A failure a step raises with its own number.
class PaperError : public std::runtime_error {
 public:
  PaperError(int number, const char* text) : std::runtime_error(text), Number(number) {}
  int Number;
};

inline void ShowTrapped(const QString& sentence, int number, const QString& text) {
  core::ShowMessage(sentence + QStringLiteral("\n\n") + core::ErrorTail(core::Status::Error(number, text)),
                    core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
}

// Runs a routine's steps; what they throw is reported with the routine's sentence.
template <class Steps>
bool Trapped(const QString& sentence, bool abort, Steps&& steps) {
  try {
    steps();
    return true;
  } catch (const PaperError& e) {
    ShowTrapped(sentence, e.Number, QString::fromLocal8Bit(e.what()));
  } catch (const std::exception& e) {
    ShowTrapped(sentence, -1, QString::fromLocal8Bit(e.what()));
  }
  if (abort) Abort();
  return false;
}

// The control's failures since a routine began.
class Watch {
 public:
  Watch() : count_(control().ErrorCount()) {}
  bool Failed() const { return control().ErrorCount() != count_; }

 private:
  quint64 count_;
};

// Trapped, and a failure the control recorded meanwhile reported the same way; true when
// the steps ran clean.
template <class Steps>
bool Guarded(const QString& sentence, bool abort, Steps&& steps) {
  const OwnErrorReport own;
  const Watch watch;
  if (!Trapped(sentence, abort, steps)) return false;
  if (!watch.Failed()) return true;
  ShowTrapped(sentence, control().LastFailure(), control().LastFailureDescription());
  if (abort) Abort();
  return false;
}

}  // namespace print
