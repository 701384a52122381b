// The pooltool front. The commands that only read and score a pool run here, in a program
// that links Qt Core alone: it starts in a few milliseconds where loading the windows' and
// the Internet's libraries takes about twenty. Every other command is handed on to
// pooltool-all beside it, which holds them all.
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/enginetool.h"
#include "tools/toolstreams.h"

namespace {

char** g_argv = nullptr;

// Replaces this process by pooltool-all with the same arguments. argv[0] stays as it was:
// the program folder is found from it (a link to the tool makes an installation of its own).
int RunFullTool(char** argv) {
  pooltool::Out().flush();
  pooltool::Err().flush();
  const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  const QByteArray path = QFile::encodeName(QFileInfo(self).absolutePath() + QStringLiteral("/pooltool-all"));
  execv(path.constData(), argv);
  pooltool::Err() << "pooltool: cannot start " << path << ": " << std::strerror(errno) << "\n";
  return 1;
}

#if defined(__SANITIZE_ADDRESS__)
#define POOLTOOL_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOLTOOL_LEAK_CHECK 1
#endif
#endif

// Ends the process once a command is done. These commands only read: nothing is left to
// write, so the pool, the standings and the scenario list (tens of thousands of strings)
// are not taken apart one by one. A sanitizer build ends normally, for its leak check.
int Finish(int code) {
  code = pooltool::EndOutput(code);
#ifdef POOLTOOL_LEAK_CHECK
  return code;
#else
  std::fflush(nullptr);
  std::_Exit(code);
#endif
}

const struct Command {
  const char* Name;
  int (*Run)(const QStringList& args);
} kCommands[] = {
    {"dump", &pooltool::Dump},
    {"standings", &pooltool::Standings},
    {"scenarios", &pooltool::Scenarios},
};

}  // namespace

// The full tool lists every command.
int pooltool::Usage() {
  char* alone[] = {g_argv[0], nullptr};
  return RunFullTool(alone);
}

int main(int argc, char** argv) {
  g_argv = argv;
  pooltool::g_argv0 = argv[0];
  if (argc >= 2) {
    for (const Command& c : kCommands) {
      if (std::strcmp(argv[1], c.Name) != 0) continue;
      QStringList args;
      for (int i = 2; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
      const int rc = c.Run(args);
      return Finish(rc);
    }
  }
  return RunFullTool(argv);
}
