#pragma once
// The common dialogs: open, save, folder, colour, font and printer. Each Build*
// function makes the dialog without showing it (tests drive it); the other functions
// show it modally and return what was chosen, or nothing when it was cancelled.
#include <QFileDialog>
#include <QString>
#include <QStringList>

class QColorDialog;
class QFont;
class QFontDialog;
class QPrintDialog;
class QPrinter;
class QWidget;

namespace platform_forms {

// The program's filters are pairs of a description and a pattern list, all separated
// by "|" ("HTML Files (*.htm;*.html)|*.htm;*.html"). Gives Qt's name filters, one per
// pair ("HTML Files (*.htm *.html)"); "*.*" means every file.
QStringList NameFiltersOf(const QString& filter);

// A file dialog that can ask before a file that does not exist yet is chosen.
class FileDialog : public QFileDialog {
  Q_OBJECT
 public:
  using QFileDialog::QFileDialog;
  void SetCreatePrompt(bool on) { createPrompt_ = on; }
  bool CreatePrompt() const { return createPrompt_; }

  // The question asked before a new file is chosen.
  static QString CreatePromptText(const QString& path);

 public slots:
  void accept() override;

 private:
  bool createPrompt_ = false;
};

// Open: only an existing file can be chosen.
FileDialog* BuildOpenFileDialog(QWidget* owner, const QString& filter, const QString& title, const QString& folder);
// Save: asks before creating a file that does not exist; with overwritePrompt, asks
// before replacing one that does.
FileDialog* BuildSaveFileDialog(QWidget* owner, const QString& filter, const QString& title, const QString& folder,
                                bool overwritePrompt);
// Folder picker: file-system folders only, the prompt as its title.
FileDialog* BuildFolderDialog(QWidget* owner, const QString& prompt);

// The chosen path after exec() returned result; "" when cancelled.
QString ChosenPath(const QFileDialog& dialog, int result);
// The same for a dialog that takes several files: one path, or, for several, their folder
// and then each file name, separated by NUL characters.
QString ChosenFiles(const QFileDialog& dialog, int result);

QString ShowOpenFileDialog(QWidget* owner, const QString& filter, const QString& title, const QString& folder);
QString ShowSaveFileDialog(QWidget* owner, const QString& filter, const QString& title, const QString& folder,
                           bool overwritePrompt);
QString BrowseForFolder(QWidget* owner, const QString& prompt);

// Colour: the colour value (Windows colour number) to start from and, when chosen, the new one.
QColorDialog* BuildColorDialog(QWidget* owner, qint64 value);
bool ChooseColor(QWidget* owner, qint64* value);

QFontDialog* BuildFontDialog(QWidget* owner, const QFont& font);
bool ChooseFont(QWidget* owner, QFont* font);

QPrintDialog* BuildPrintDialog(QWidget* owner, QPrinter* printer);
bool ChoosePrinter(QWidget* owner, QPrinter* printer);

}  // namespace platform_forms
