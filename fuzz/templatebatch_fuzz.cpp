// An old template as the template batch takes it ("TEMPLATES;folder;2012;2013"): the input
// is the folder's one template of 2012. The batch never loses a template: the old one stays
// byte for byte, and the new year's file is either a pool file the pool reader takes, or
// the message that the new template is not out yet.
#include <QDir>
#include <QFile>

#include "fuzz/fuzzing.h"
#include "fuzz/templateinput.h"
#include "pool/poolfile.h"
#include "upgrade/templates.h"

const fuzzing::Reader kConvert("upgrade::ConvertTemplates");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzing::Input scope(fuzzing::ResetUpgrade);
  fuzzing::StartTemplateBatch();
  const QString folder = fuzzing::Root() + QStringLiteral("/templates");
  QDir(folder).removeRecursively();
  const QByteArray input = fuzzing::Bytes(data, size);
  const QString old = folder + QStringLiteral("/bk2012a.bkb");
  fuzzing::PutFile(old, input);
  upgrade::State& s = upgrade::state();
  kConvert.Reached();
  upgrade::ConvertTemplates(QStringLiteral("TEMPLATES;") + folder + QStringLiteral(";2012;2013"), s);
  fuzzing::Expect(fuzzing::FileBytes(old) == input, "the batch changed an old template");
  const QString converted = folder + QStringLiteral("/bk2013a.bkb");
  fuzzing::Expect(!s.ConversionFailed || !QFile::exists(converted), "a failed batch left a new template");
  if (!QFile::exists(converted)) return 0;
  const QByteArray out = fuzzing::FileBytes(converted);
  if (out == upgrade::TemplateMessageLine(QStringLiteral("2013"))) return 0;
  QFile file(converted);
  pool::PoolImage image;
  fuzzing::Expect(file.open(QIODevice::ReadOnly) && pool::ReadPoolImage(file, image).ok(),
                  "the pool reader refuses a converted template");
  return 0;
}
