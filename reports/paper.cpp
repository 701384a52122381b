/*
 * Keeps one engine pointer, null until an engine is installed, and answers with a do-nothing
 * engine while it is null.
 */
#include "reports/paper.h"

namespace reports {
namespace {

PaperEngine*& Installed() {
  static PaperEngine* engine = nullptr;
  return engine;
}

}  // namespace

PaperEngine& paper() {
  static PaperEngine none;
  return Installed() ? *Installed() : none;
}

void InstallPaperEngine(PaperEngine* engine) { Installed() = engine; }

}  // namespace reports
