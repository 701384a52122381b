// An old pool file as the upgrade wizard takes it: its input check, then the conversion
// with one of the upgrade kinds. A conversion either fails and leaves no output, or writes a
// whole current pool file that the pool reader takes.
#include <QFileInfo>

#include "core/services.h"
#include "fuzz/fuzzing.h"
#include "pool/poolfile.h"
#include "reports/html/colors.h"
#include "upgrade/convertfile.h"
#include "upgrade/layouts.h"
#include "upgrade/reportrecord.h"
#include "upgrade/state.h"
#include "upgrade/wizard.h"

namespace {

// The converter's state as a new one, copied from one made once: its records share their
// images until a conversion writes them.
void ResetUpgrade() {
  static const upgrade::State fresh;
  upgrade::state() = fresh;
}

// True when the file holds more than kMostPlayers whole player records of the version its
// version text names (what the conversion would convert).
bool TooManyOldPlayers(const QByteArray& input) {
  int version = 0;
  QByteArray text = input.mid(pool::kVersionNumberPosition, 3);
  text.append(QByteArray(3 - text.size(), '\0'));
  if (!upgrade::ParseVersion(text, version).ok()) return false;
  const upgrade::OldPoolFileRow* row = upgrade::OldPoolFileLayout(version);
  if (!row) return false;
  const qint64 area = input.size() - (row->FirstPlayerOffset - 1);
  return area > 0 && area / row->OldPlayerStride > fuzzing::kMostPlayers;
}

}  // namespace

const fuzzing::Reader kValidate("upgrade::ValidateInput");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = fuzzing::Bytes(data, size);
  if (TooManyOldPlayers(bytes)) return 0;
  const fuzzing::Input scope(ResetUpgrade);
  core::services().ThemeColorValue = &reports::ThemeColorValue;
  // Installed once, as the wizard does at its start: the theme colours never change.
  static const bool installed = (upgrade::InstallReportConversion(), true);
  (void)installed;
  const QString input = fuzzing::Root() + QStringLiteral("/old.bk");
  const QString output = fuzzing::Root() + QStringLiteral("/new.bk");
  fuzzing::PutFile(input, bytes);
  upgrade::State& s = upgrade::state();
  kValidate.Reached();
  if (!upgrade::ValidateInput(input, s)) return 0;
  // One upgrade kind per input, chosen by its length: the input check and the reading are
  // the same for each, and every kind converts mutations of another length.
  for (const int kind : {static_cast<int>(size % 5)}) {
    QFile::remove(output);
    s.OutputPath = output;
    upgrade::SetUpgradeKind(kind, s);
    upgrade::ConvertFile(s);
    if (s.ConversionFailed) {
      fuzzing::Expect(!QFileInfo::exists(output), "a failed conversion left an output");
      continue;
    }
    const QByteArray out = fuzzing::FileBytes(output);
    fuzzing::Expect(out.size() == 45000 + 3000 * s.PlayersConverted, "the output is not a whole pool file");
    fuzzing::Expect(out.mid(75, 3) == "18 ", "the output is not of the current version");
    // An upgrade may fail, but never succeed into a file the pool reader refuses.
    QFile written(output);
    pool::PoolImage image;
    fuzzing::Expect(written.open(QIODevice::ReadOnly) && pool::ReadPoolImage(written, image).ok(),
                    "the pool reader refuses the upgraded file");
  }
  return 0;
}
