/*
 * Puts a script named xdg-email in a temporary folder at the front of PATH, then reads back the
 * numbered files it writes, one for each start.
 */
#include "tests/support/mailprogram.h"

#include <QDir>
#include <QFile>

namespace testsupport {

namespace {

// Writes its arguments NUL-separated to calls/N, then exits with the code in exitcode.
const char kRecorderScript[] =
    "#!/bin/sh\n"
    "d=$(dirname \"$0\")\n"
    "n=$(ls \"$d/calls\" | wc -l)\n"
    "f=\"$d/calls/$((n + 1))\"\n"
    "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$f.part\"\n"
    "mv \"$f.part\" \"$f\"\n"
    "exit $(cat \"$d/exitcode\")\n";

}  // namespace

MailProgramRecorder::MailProgramRecorder() : oldPath_(qgetenv("PATH")) {
  QDir().mkpath(dir_.file(QStringLiteral("bin/calls")));
  QFile script(dir_.file(QStringLiteral("bin/xdg-email")));
  if (script.open(QIODevice::WriteOnly)) script.write(kRecorderScript);
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The script reads this file at its end, so it must exist before the first start.
  SetExitCode(0);
  // The old PATH stays behind the folder because the script itself needs dirname, ls and cat.
  qputenv("PATH", dir_.file(QStringLiteral("bin")).toLocal8Bit() + ':' + oldPath_);
}

MailProgramRecorder::~MailProgramRecorder() { qputenv("PATH", oldPath_); }

void MailProgramRecorder::SetExitCode(int code) {
  QFile file(dir_.file(QStringLiteral("bin/exitcode")));
  if (file.open(QIODevice::WriteOnly)) file.write(QByteArray::number(code));
}

void MailProgramRecorder::Remove() {
  QDir().mkpath(dir_.file(QStringLiteral("empty")));
  qputenv("PATH", dir_.file(QStringLiteral("empty")).toLocal8Bit());
}

std::vector<QStringList> MailProgramRecorder::Calls() const {
  std::vector<QStringList> calls;
  for (int n = 1;; ++n) {
    QFile file(dir_.file(QStringLiteral("bin/calls/") + QString::number(n)));
    // Files are numbered from 1, so the first missing number ends the list.
    if (!file.open(QIODevice::ReadOnly)) break;
    QStringList args;
    const QList<QByteArray> parts = file.readAll().split('\0');
    // A NUL follows each argument, so the split leaves an empty last piece, skipped here; empty
    // arguments are kept.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) args << QString::fromUtf8(parts[i]);
    calls.push_back(args);
  }
  return calls;
}

}  // namespace testsupport
