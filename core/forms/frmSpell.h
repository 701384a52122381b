#pragma once
// The spell-check holder: never shown, loaded on first use, it holds the spell checker
// that the mail and pool-text editors use, with the main dictionary and the words of the
// user's own dictionary file.
#include <QObject>
#include <QStringList>

#include "core/status.h"
#include "platform/spell.h"

namespace core_forms {

class frmSpell : public QObject {
  Q_OBJECT
 public:
  // The load: SetSpellDictionary.
  explicit frmSpell(QObject* parent = nullptr);

  // Gives the checker its dictionaries; a failure is reported and leaves every word passing.
  void SetSpellDictionary();

  platform::SpellChecker& VSSpell() { return VSSpell_; }

 private:
  platform::SpellChecker VSSpell_;
};

// Adds the words of the user's own dictionary ("custom.dct", one a line) to the checker;
// no file adds nothing. The error of a file that cannot be read.
core::Status AddCustomDictionary(platform::SpellChecker& checker);

// The holder, loaded on first use.
frmSpell& SpellHolder();
// Unloads the holder; the next use loads it again (and reads the dictionaries again).
void UnloadSpellHolder();

}  // namespace core_forms
