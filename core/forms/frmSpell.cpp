/*
 * Keeps one spell checker, created on first use and shared until it is unloaded. Creating the
 * holder loads the system dictionary and then adds the user's own words; errors are shown, and the
 * holder exists even so.
 */
#include "core/forms/frmSpell.h"

#include <QFileInfo>
#include <memory>

#include "core/feedback.h"
#include "core/linefile.h"
#include "core/paths.h"

namespace core_forms {
namespace {

std::unique_ptr<frmSpell>& Holder() {
  static std::unique_ptr<frmSpell> holder;
  return holder;
}

void ReportDictionaryError(const core::Status& status) {
  core::ShowError(QStringLiteral("An error occurred trying to set the spell check dictionary.\n\n") +
                  core::ErrorTail(status));
}

}  // namespace

frmSpell::frmSpell(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("frmSpell"));
  SetSpellDictionary();
}

void frmSpell::SetSpellDictionary() {
  // The main dictionary is the desktop's own en_US hunspell dictionary.
  const platform::DictionaryFiles files = platform::SystemDictionary(QStringLiteral("en_US"));
  QString why;
  if (!files.found()) {
    return ReportDictionaryError(core::Status::Error(53, QStringLiteral("File not found: en_US dictionary")));
  }
  if (!VSSpell_.Open(files, &why)) return ReportDictionaryError(core::Status::Error(75, why));
  // Reached once the main dictionary is open; a failure here leaves that dictionary in use.
  if (const core::Status read = AddCustomDictionary(VSSpell_); !read.ok()) ReportDictionaryError(read);
}

core::Status AddCustomDictionary(platform::SpellChecker& checker) {
  const QString custom = core::AppFilePath(core::FILE_CUSTOM_DICTIONARY);
  // Having no file of one's own is normal and counts as success.
  if (!QFileInfo::exists(custom)) return core::Status::Ok();
  QStringList words;
  const core::Status read = core::ReadAnsiLines(custom, &words);
  if (read.ok()) checker.AddWords(words);
  return read;
}

// A failed dictionary load is not tried again on the next call, because the holder already exists.
frmSpell& SpellHolder() {
  if (!Holder()) Holder() = std::make_unique<frmSpell>();
  return *Holder();
}

// References taken from SpellHolder are invalid after this.
void UnloadSpellHolder() { Holder().reset(); }

}  // namespace core_forms
