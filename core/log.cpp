#include "core/log.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cstdio>

#include "core/clock.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/linefile.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/text.h"

namespace core {
namespace {

// Replaces every non-overlapping occurrence from the left, once.
QString ReplaceOnce(QString text, const QString& from, const QString& to) {
  return text.replace(from, to);
}

void ReportLogFailure() {
  // Unattended runs must not stop for a box: the failure goes to standard error and the
  // run goes on. Interactively the box is shown once per run.
  if (IsUnattended()) {
    std::fprintf(stderr, "The application is unable to log messages.\n");
    return;
  }
  if (state().LogFailureShown) return;
  state().LogFailureShown = true;
  feedbackUi().MessageBox(QStringLiteral("The application is unable to log messages."), MB_OK, kApplicationTitle);
}

void AppendLine(const QString& path, const QString& line) {
  if (!AppendLogLine(path, line).ok()) ReportLogFailure();
}

}  // namespace

Status AppendLogLine(const QString& path, const QString& line) {
  QFile file(path);
  const auto failure = [&file] {
    const Status status = FileErrorStatus(file);
    return status.ok() ? Status::Error(57, QStringLiteral("Device I/O error")) : status;
  };
  // Made by this line, the log goes again when the line cannot be written: an empty error log
  // would still tell every later start that a scheduled run failed.
  const bool made = file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::NewOnly);
  if (!made && !file.open(QIODevice::WriteOnly | QIODevice::Append)) return failure();
  const QByteArray bytes = ToAnsi(line) + "\r\n";
  const bool written = file.write(bytes) == bytes.size();
  file.close();
  if (written && file.error() == QFileDevice::NoError) return Status::Ok();
  const Status failed = failure();
  if (made && QFileInfo(path).size() == 0) QFile::remove(path);
  return failed;
}

QString FoldLogText(const QString& text) {
  QString folded = ReplaceOnce(text, QStringLiteral("\r\n"), QStringLiteral("  "));
  folded = ReplaceOnce(folded, QStringLiteral("\n"), QStringLiteral("  "));
  folded = ReplaceOnce(folded, QStringLiteral("\r"), QStringLiteral("  "));
  folded = ReplaceOnce(folded, QStringLiteral("    "), QStringLiteral("  "));
  folded = ReplaceOnce(folded, QStringLiteral("   "), QStringLiteral("  "));
  return TrimRight(folded);
}

QString LogTimeStamp(const QDateTime& when) {
  return QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
}

bool DailyLogSwitch() { return state().OriginalCommandLine.contains(QStringLiteral("-LD*")); }

QString ScheduleLogPath() {
  const QString name = DailyLogSwitch() ? Now().date().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt")
                                        : QStringLiteral("schedulelog.txt");
  return JoinPath(state().ScheduleDataFolder, name);
}

void WriteLog(int kind, const QString& text) {
  const QString stamp = LogTimeStamp(Now());
  const QString folded = FoldLogText(text);
  const QString line = stamp + QStringLiteral(" - ") + folded;
  switch (kind) {
    case LOG_ERROR:
      AppendLine(AppFilePath(FILE_SCHEDULE_ERRORS), line);
      WriteLog(LOG_SCHEDULE, QStringLiteral("ERROR: ") + folded);
      break;
    case LOG_SCHEDULE: AppendLine(ScheduleLogPath(), line); break;
    case LOG_DEBUG: AppendLine(AppFilePath(FILE_DEBUG_LOG), line); break;
    case LOG_SMTP: AppendLine(AppFilePath(FILE_SMTP_LOG), line); break;
    default: break;
  }
}

}  // namespace core
