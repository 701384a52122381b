// The pool copy the players' program is handed: loaded as the program loads it, then the
// Pick Sheet Wizard walked over it to its end page. A copy that loads holds a pool's team
// counts, every whole player record and nothing more, and report settings of this machine.
#include <QDir>
#include <QFileInfo>

#include "core/state.h"
#include "fuzz/fuzzing.h"
#include "pool/bounds.h"
#include "pool/poolfile.h"
#include "pool/state.h"
#include "remote/poolload.h"
#include "remote/state.h"
#include "remote/wizard.h"

namespace {

// The player's answers on each page: a name, the upper team of every game, a guess.
void Answer(remote::PickWizard& wizard) {
  remote::WizardView& v = wizard.View();
  v.PlayerID = QStringLiteral("Fuzz");
  v.TotalPoints = QStringLiteral("99");
  int points = 1;
  for (remote::GameFrameView& frame : v.Frames) {
    if (!frame.Team[0].Checked && !frame.Team[1].Checked) frame.Team[frame.Team[0].Enabled ? 0 : 1].Checked = true;
    frame.Confidence = std::min<int>(points++, static_cast<int>(v.ConfidenceItems.size()) - 1);
  }
}

}  // namespace

const fuzzing::Reader kLoad("remote::LoadRemotePool");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (fuzzing::TooManyPlayers(size)) return 0;
  fuzzing::FreshState();
  const QString folder = core::state().ProgramFolder;
  const QString input = folder + QStringLiteral("/input.bkr");
  const QByteArray bytes = fuzzing::Bytes(data, size);
  fuzzing::PutFile(input, bytes);
  pool::state() = pool::State{};
  remote::state() = remote::State{};
  remote::state().ProgramFolder = remote::FolderWithSlash(folder);
  remote::state().ReportBaseFolder = remote::FolderWithSlash(core::state().MyDocumentsFolder);
  pool::state().PoolFilePath = input;
  kLoad.Reached();
  if (!remote::LoadRemotePool()) return 0;
  const pool::State& p = pool::state();
  fuzzing::Expect(pool::CheckPoolSizes(p.Setup).ok(), "a copy with team counts no pool can have was loaded");
  fuzzing::Expect(p.PlayerCount == pool::PlayersInFileSize(bytes.size()), "a player record was lost or made up");
  fuzzing::Expect(p.PlayerCount <= remote::kRemotePlayerLimit, "more players than the program holds were loaded");
  const QString extension = p.Report.Text(u"HTMLExtension").trimmed();
  fuzzing::Expect(extension == QLatin1String(".htm") || extension == QLatin1String(".html"),
                  "a page extension of the copy was kept");
  // One folder under the report base (the program's folder for a copy opened by name),
  // whatever the pool's name says.
  const QString base = QDir(remote::state().ReportBaseFolder).absolutePath();
  const QString reports = QDir::cleanPath(p.Setup.Text(u"ReportDefaultDir").trimmed());
  fuzzing::Expect(reports == base || QFileInfo(reports).absolutePath() == base, "the report folder left the report base");

  remote::PickWizard wizard(pool::state());
  wizard.Open();
  for (int step = 0; step < 20 && wizard.WizardPage() != 16; ++step) {
    Answer(wizard);
    wizard.Next();
  }
  return 0;
}
