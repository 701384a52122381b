#include "core/startup.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "core/feedback.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/state.h"

namespace core {

bool HasCommandLineSwitch(const QString& switchText) {
  return state().StartupCommandLine.trimmed().contains(switchText, Qt::CaseSensitive);
}

QString CommandLineFromArguments(const QStringList& arguments) { return arguments.join(QLatin1Char(' ')); }

QString PathFromCaller(const QString& path) {
  if (path.trimmed().isEmpty() || !QFileInfo(path).isRelative()) return path;
  const QString joined = QDir::current().absoluteFilePath(path);
  // ".." after a linked folder is the parent of the link's target, as the kernel reads it,
  // so the part up to the last ".." is resolved on disk, not cleaned as text; the rest holds
  // no "..", and cleaning it changes nothing the kernel would read otherwise.
  const QStringList parts = joined.split(QLatin1Char('/'));
  const qsizetype up = parts.lastIndexOf(QStringLiteral(".."));
  if (up < 0) return QDir::cleanPath(joined);
  const QString resolved = QFileInfo(parts.mid(0, up + 1).join(QLatin1Char('/'))).canonicalFilePath();
  // A folder on the way that is not there: the path is left for the open to refuse.
  if (resolved.isEmpty()) return joined;
  return QDir::cleanPath(resolved + QLatin1Char('/') + parts.mid(up + 1).join(QLatin1Char('/')));
}

QString CommandLineFromCaller(const QStringList& arguments) {
  const QString line = CommandLineFromArguments(arguments);
  for (const QString& word : arguments) {
    if (word == QLatin1String("LOCAL") || word.startsWith(QLatin1Char('-'))) return line;
  }
  QString path = line.trimmed();
  if (path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"'))) {
    path = path.mid(1, path.size() - 2).trimmed();
  }
  return path.isEmpty() ? line : PathFromCaller(path);
}

void ReadCommandLine(const QString& commandLine) {
  State& s = state();
  s.RunMode = RUN_NORMAL;
  s.WorkingWindowActive = false;
  s.BuildingWebSite = false;

  s.OriginalCommandLine = commandLine;
  s.StartupCommandLine = commandLine;
  s.LocalMode = commandLine.trimmed() == QLatin1String("LOCAL");
  if (s.LocalMode) s.StartupCommandLine.clear();
  // A portable installation's scheduler starts a scheduled run with "LOCAL" as its last word.
  const QStringList words = commandLine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (!s.LocalMode && words.size() > 1 && words.last() == QLatin1String("LOCAL")) {
    const QString rest = words.mid(0, words.size() - 1).join(QLatin1Char(' '));
    if (rest.contains(QStringLiteral("-S*"))) {
      s.LocalMode = true;
      s.StartupCommandLine = rest;
    }
  }

  // The scheduled switches come first: from here on an unattended run never waits on a
  // box, whatever the folders below may have to report.
  QString startLine;
  if (HasCommandLineSwitch(QStringLiteral("-S*"))) {
    s.RunMode = RUN_SCHEDULE_WATCH;
    if (HasCommandLineSwitch(QStringLiteral("-ST*"))) {
      startLine = kProgramTitle + QStringLiteral(" has been triggered in Schedule Test mode.");
    } else if (HasCommandLineSwitch(QStringLiteral("-SS*"))) {
      s.RunMode = RUN_SCHEDULE_SILENT;
      startLine = kProgramTitle + QStringLiteral(" has been triggered in Schedule Silent mode.");
    } else {
      startLine = kProgramTitle + QStringLiteral(" has been triggered in Schedule Watch mode.");
    }
  }
  SetMousePointer(POINTER_HOURGLASS);

  InitAppFolders();

  if (s.StartupCommandLine.startsWith(QLatin1Char('"'))) {
    s.StartupCommandLine = s.StartupCommandLine.mid(1).trimmed();
    s.StartupCommandLine.chop(1);
  }

  const QString trimmed = s.StartupCommandLine.trimmed();
  if (trimmed.size() > 3 && trimmed.right(3).compare(QLatin1String("bkp"), Qt::CaseInsensitive) == 0) {
    ShowStartupError(QStringLiteral("You cannot directly load ") + kApplicationTitle +
                     QStringLiteral(" Remote picks files through the command line.\n\nPlease use the Load Player "
                                    "Picks option under the Remote menu item."));
    s.StartupCommandLine.clear();
  }

  if (!startLine.isEmpty()) {
    WriteLog(LOG_SCHEDULE, startLine);
    s.StartupCommandLine.clear();
  }
}

bool CheckTemplateFile() {
  if (QFileInfo::exists(AppFilePath(FILE_TEMPLATES))) return true;
  ShowStartupError(QStringLiteral("The templates definition file was not found so the program cannot continue.") +
                   QStringLiteral("\r\n\r\nPlease re-install ") + kProgramTitle + QLatin1Char('.'));
  return false;
}

void ContinueStartup() {
  QDir::setCurrent(state().ProgramFolder);
  const Services& sv = services();
  for (const auto* step : {&sv.MigrateSettings, &sv.ReadSettingsAtStartup, &sv.LoadCustomWebSites,
                           &sv.LoadFtpTransferTypes, &sv.InitColorTables, &sv.LoadMainWindow}) {
    if (*step) (*step)();
  }
}

}  // namespace core
