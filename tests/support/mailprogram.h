#pragma once
// A recording stand-in for the desktop's default mail program (xdg-email), first on PATH
// while it lives: each start's arguments are kept, and it exits with the test's code.
#include <QString>
#include <QStringList>
#include <vector>

#include "tests/support/support.h"

namespace testsupport {

class MailProgramRecorder {
 public:
  MailProgramRecorder();
  ~MailProgramRecorder();
  MailProgramRecorder(const MailProgramRecorder&) = delete;
  MailProgramRecorder& operator=(const MailProgramRecorder&) = delete;

  // The exit code of the next starts (xdg-email's: 0 done, 1 syntax, 2 a file missing,
  // 3 no tool, 4 failed, 5 a file not readable).
  void SetExitCode(int code);
  // Takes the program away: PATH holds only an empty folder until the recorder ends.
  void Remove();
  // Each start's arguments, in order.
  std::vector<QStringList> Calls() const;

 private:
  TempDir dir_;
  QByteArray oldPath_;
};

}  // namespace testsupport
