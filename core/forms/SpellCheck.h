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
// after changing it; otherwise it keeps its text.
void SpellCheckText(QWidget* box);

// The question about one word.
class frmSpellWord : public QDialog {
  Q_OBJECT
 public:
  enum Choice { Change, Ignore, Cancel };

  // The word stands at start (length characters) in text.
  frmSpellWord(const QString& text, qsizetype start, qsizetype length, const QStringList& suggestions,
               QWidget* parent = nullptr);

  Choice Chosen() const { return chosen_; }
  // What Change puts in the word's place.
  QString Replacement() const;

 private:
  void lstSuggestions_Click(QListWidgetItem* item);
  void BUT_Change_Click();
  void BUT_Ignore_Click();
  void BUT_Cancel_Click();

  QLabel* LAB_Sentence_;
  QLineEdit* txtChangeTo_;
  QListWidget* lstSuggestions_;
  Choice chosen_ = Cancel;
};

}  // namespace core_forms
