#pragma once
// The pool text editor: one of the six texts the pool keeps (rules, prizes, news and the
// value lists of the three player fields), typed into the editor or taken from a text file.
// OK writes the text, its source and the file name into the open pool at once and marks
// the pool changed, whatever the window that opened the editor does afterwards.
#include <QDialog>
#include <QString>

#include "setup/options.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace setup_forms {

class frmText : public QDialog {
  Q_OBJECT
 public:
  // textEditorMode: "R", "P", "N", "1", "2" or "3" (TextEditorMode).
  explicit frmText(const QString& textEditorMode, QWidget* parent = nullptr);

  QString EditorTitle() const { return mode_.Title; }
  // "T" typed text, "F" the file.
  QString TextSource() const { return TextSource_; }

 private:
  void ShowTextSource();
  void RB_Use_Text_Click();
  void RB_Use_File_Click();
  void txtText_Change();
  void txtTextFile_Change();
  void BUT_FindFile_Click();
  void BUT_EditFile_Click();
  void cmdSpell_Click();
  void BUT_Ok_Click();
  void BUT_Cancel_Click();
  void BUT_Help_Click();

  setup::PoolTextMode mode_;
  QString TextSource_;
  QRadioButton* RB_Use_Text_;
  QPlainTextEdit* txtText_;
  QPushButton* cmdSpell_;
  QRadioButton* RB_Use_File_;
  QLineEdit* txtTextFile_;
  QPushButton* BUT_FindFile_;
  QPushButton* BUT_EditFile_;
};

// The editor on a text of the open pool, modally (ShowRulesEditor and its siblings set the
// busy pointer first).
void ShowPoolTextEditor(const QString& textEditorMode, QWidget* parent = nullptr);

}  // namespace setup_forms
