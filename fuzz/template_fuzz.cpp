// template.dat: every line through the line parser the loader and the chooser share, and
// each template id the file names, and template 1, through the loader itself (the file read
// once by it, the further ids loaded from the same lines): whatever it loads or falls back
// to must be a pool a template can make.
#include "core/paths.h"
#include "fuzz/fuzzing.h"
#include "pool/bounds.h"
#include "setup/templates.h"

const fuzzing::Reader kLoad("setup::LoadTemplateDefinition");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzing::Input scope;
  const QString path = core::AppFilePath(core::FILE_TEMPLATES);
  fuzzing::PutFile(path, fuzzing::Bytes(data, size));
  QStringList lines;
  if (!setup::ReadTemplateFileLines(path, lines).ok()) return 0;
  setup::TemplateFileVersion version;
  (void)setup::ParseTemplateVersion(lines.value(0), version);
  QList<qint16> ids;
  for (const QString& text : lines) {
    setup::TemplateLine line;
    if (!setup::ParseTemplateLine(text, line).ok() || line.Kind != setup::TemplateLineKind::Template) continue;
    setup::TemplateRecord record;
    (void)setup::TemplateRecordFromFields(line.Fields, record);
    // Each id once: a second load of the same id goes the same way as the first.
    if (line.HasId && ids.size() < 4 && !ids.contains(line.Id)) ids << line.Id;
  }
  // Template 1 is what every new pool takes, whether the file names it or not.
  if (!ids.contains(1)) ids << 1;
  for (qsizetype i = 0; i < ids.size(); ++i) {
    setup::TemplatePoolKind kind;
    setup::TemplateRecord record;
    qint16 loaded = ids[i];
    // The first load reads the file as the program does; the others take the lines read above.
    if (i == 0) {
      kLoad.Reached();
      setup::LoadTemplateDefinition(loaded, kind, record);
    } else {
      setup::LoadTemplateFromLines(lines, loaded, kind, record);
    }
    fuzzing::Expect(pool::CheckTeamCounts(record.BracketSize, record.TeamsPlaying, record.PoolFormat).ok(),
                    "a template with team counts no pool can have was loaded");
    if (loaded == setup::CUSTOM_TEMPLATE_TYPE) {
      fuzzing::Expect(record.PoolFormat == QLatin1String("B") && record.BracketSize == 64,
                      "a new pool's fall-back is not the 64-team bracket");
    }
  }
  return 0;
}
