#pragma once
// The spell check of a text box: each word the spell-check holder questions is shown in its
// sentence with the holder's suggestions, and the manager changes it, leaves it or stops.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace core_forms {

// Checks the text of the box (a QPlainTextEdit, QTextEdit or QLineEdit) word by word. The box
// takes the corrected text when at least one word was changed, also when the manager stopped
// after changing it; otherwise it keeps its text. Change All and Ignore All answer the same
// word's later occurrences too; Add keeps the word in the user's dictionary (custom.dct).
void SpellCheckText(QWidget* box);

// Appends the word to the user's dictionary file, written whole through a SafeFile; the
// checker of the holder knows it at once. A failure is reported and leaves the file as it was.
void AddToCustomDictionary(const QString& word);

// The question about one word.
class frmSpellWord : public QDialog {
  Q_OBJECT
 public:
  enum Choice { Change, ChangeAll, Ignore, IgnoreAll, Add, Cancel };

  // The word stands at start (length characters) in text.
  frmSpellWord(const QString& text, qsizetype start, qsizetype length, const QStringList& suggestions,
               QWidget* parent = nullptr);

  Choice Chosen() const { return chosen_; }
  // What Change puts in the word's place.
  QString Replacement() const;

 private:
  void lstSuggestions_Click(QListWidgetItem* item);
  void BUT_Change_Click();
  void BUT_ChangeAll_Click();
  void BUT_Ignore_Click();
  void BUT_IgnoreAll_Click();
  void BUT_Add_Click();
  void BUT_Cancel_Click();

  QLabel* LAB_Sentence_;
  QLineEdit* txtChangeTo_;
  QListWidget* lstSuggestions_;
  Choice chosen_ = Cancel;
};

}  // namespace core_forms
