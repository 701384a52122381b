/*
 * Builds the common dialogs in Qt's own form and runs them modally. The file dialogs share
 * Prepare, which sizes the dialog, turns the "|" separated filter into Qt's name filters and sets
 * the start folder; the open and save builders then add their modes. Run shows a built file or
 * folder dialog, reads the path through ChosenPath and deletes it, while the colour, font and
 * printer choosers do the same steps themselves. A caller of a Build function has to delete the
 * dialog or leave it to its owner.
 */
#include "platform/forms/dialogs.h"

#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTreeView>

#include "platform/fonts.h"
#include "platform/forms/colors.h"

namespace platform_forms {
namespace {

// Splits at semicolons and blanks alike, so "*.htm; *.html" gives two patterns and a list of
// separators alone gives none.
QStringList PatternsOf(const QString& list) {
  QStringList patterns;
  for (const QString& piece : list.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)) {
    // "*.*" is every file on the desktop these filters were written for.
    patterns << (piece == QLatin1String("*.*") ? QStringLiteral("*") : piece);
  }
  return patterns;
}

// Qt reads a filter's patterns from the description's last parenthesised group, so a
// description that already shows its patterns loses that group before the converted
// patterns are put back in.
QString DescriptionWithout(const QString& description, const QStringList& patterns) {
  // The first group is greedy, so the second one takes the last parentheses, and only when nothing
  // but blanks follows them.
  static const QRegularExpression kTail(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
  const QRegularExpressionMatch m = kTail.match(description);
  // The group goes only when it holds the same patterns in the same order: "HTML Files
  // (*.htm;*.html)" with *.htm and *.html becomes "HTML Files", while "Reports (old)" with *.rep
  // stays whole.
  if (m.hasMatch() && PatternsOf(m.captured(2)) == patterns) return m.captured(1).trimmed();
  return description.trimmed();
}

// Wide enough for a file name beside its size, type and date, which are never cut.
void SizeForDetails(QFileDialog* dialog) {
  const QFontMetrics metrics(dialog->font());
  // Grows the dialog's own size hint where it is smaller, never shrinks it.
  dialog->resize(dialog->sizeHint().expandedTo(QSize(metrics.averageCharWidth() * 110, metrics.height() * 28)));
  // Qt's own dialog names its detail list "treeView"; without such a child the columns are left
  // alone.
  if (auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* header = view->header();
    // The last column must give up the spare width so that the name column can take it. The mode
    // for all columns has to come before the one for column 0, which it would overwrite.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
  }
}

void Prepare(QFileDialog* dialog, const QString& filter, const QString& title, const QString& folder) {
  // Qt's own dialog on every desktop, so the program's prompts behave the same everywhere.
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  // Comes after the option above, since the detail list it looks for belongs to Qt's own dialog.
  SizeForDetails(dialog);
  dialog->setWindowTitle(title);
  const QString start = folder.trimmed();
  // A blank or missing folder leaves the dialog at the directory it starts with by itself.
  if (!start.isEmpty() && QFileInfo(start).isDir()) dialog->setDirectory(start);
  const QStringList filters = NameFiltersOf(filter);
  if (!filters.isEmpty()) {
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.first());
  }
}

}  // namespace

QStringList NameFiltersOf(const QString& filter) {
  QStringList parts = filter.split(QLatin1Char('|'));
  // A closing "|" leaves an empty last part, which is no description: "Text|*.txt|" splits into
  // three parts and keeps two.
  if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
  QStringList out;
  // Steps by pairs, so a description left without a pattern list at the end is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QStringList patterns = PatternsOf(parts[i + 1]);
    if (patterns.isEmpty()) continue;
    const QString description = DescriptionWithout(parts[i], patterns);
    out << (description.isEmpty() ? QString() : description + QLatin1Char(' ')) + QLatin1Char('(') +
               patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return out;
}

QString FileDialog::CreatePromptText(const QString& path) {
  return QFileInfo(path).fileName() + QStringLiteral("\nThis file does not exist.\nCreate the file?");
}

// Returning without the base call keeps the dialog open, so a "No" lets the user pick another
// name. The base class does the closing and, unless DontConfirmOverwrite is set, asks about
// replacing an existing file; the two questions therefore never meet for one file.
void FileDialog::accept() {
  if (createPrompt_ && acceptMode() == QFileDialog::AcceptSave) {
    const QStringList files = selectedFiles();
    if (!files.isEmpty() && !files.first().isEmpty() && !QFileInfo::exists(files.first())) {
      const auto answer = QMessageBox::question(this, windowTitle(), CreatePromptText(files.first()),
                                                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
      if (answer != QMessageBox::Yes) return;
    }
  }
  QFileDialog::accept();
}

FileDialog* BuildOpenFileDialog(QWidget* owner, const QString& filter, const QString& title, const QString& folder) {
  auto* dialog = new FileDialog(owner);
  Prepare(dialog, filter, title, folder);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  // Files come from Windows machines too: "PICK0001.BKP" is a pick file under "*.bkp".
  dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
  return dialog;
}

FileDialog* BuildSaveFileDialog(QWidget* owner, const QString& filter, const QString& title, const QString& folder,
                                bool overwritePrompt) {
  auto* dialog = new FileDialog(owner);
  Prepare(dialog, filter, title, folder);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  // Qt's option is the negative one, hence the inversion.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !overwritePrompt);
  dialog->SetCreatePrompt(true);
  return dialog;
}

FileDialog* BuildFolderDialog(QWidget* owner, const QString& prompt) {
  auto* dialog = new FileDialog(owner);
  dialog->setOption(QFileDialog::DontUseNativeDialog, true);
  dialog->setWindowTitle(prompt);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly, true);
  dialog->setDirectory(QDir::homePath());
  SizeForDetails(dialog);
  return dialog;
}

QString ChosenPath(const QFileDialog& dialog, int result) {
  if (result != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : QDir::cleanPath(files.first()).trimmed();
}

QString ChosenFiles(const QFileDialog& dialog, int result) {
  if (result != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  if (files.size() < 2) return ChosenPath(dialog, result);
  // The folder is taken from the first file and stands for all of them: /a/x.txt and /a/y.txt give
  // "/a", NUL, "x.txt", NUL, "y.txt".
  QString answer = QFileInfo(QDir::cleanPath(files.first())).path();
  for (const QString& file : files) answer += QChar(0) + QFileInfo(file).fileName();
  return answer;
}

namespace {
// Takes over the dialog. The path is read before the delete, and without the delete each call
// would leave a hidden dialog with the owner until that goes.
QString Run(QFileDialog* dialog) {
  const int result = dialog->exec();
  const QString path = ChosenPath(*dialog, result);
  delete dialog;
  return path;
}
}  // namespace

QString ShowOpenFileDialog(QWidget* owner, const QString& filter, const QString& title, const QString& folder) {
  return Run(BuildOpenFileDialog(owner, filter, title, folder));
}

QString ShowSaveFileDialog(QWidget* owner, const QString& filter, const QString& title, const QString& folder,
                           bool overwritePrompt) {
  return Run(BuildSaveFileDialog(owner, filter, title, folder, overwritePrompt));
}

QString BrowseForFolder(QWidget* owner, const QString& prompt) { return Run(BuildFolderDialog(owner, prompt)); }

QColorDialog* BuildColorDialog(QWidget* owner, qint64 value) {
  auto* dialog = new QColorDialog(QColorFromValue(value), owner);
  dialog->setOption(QColorDialog::DontUseNativeDialog, true);
  return dialog;
}

// The value is both input and output and stays untouched on cancel. A system colour accepted
// unchanged still comes back as a plain colour number.
bool ChooseColor(QWidget* owner, qint64* value) {
  QColorDialog* dialog = BuildColorDialog(owner, *value);
  const bool chosen = dialog->exec() == QDialog::Accepted;
  if (chosen) *value = ValueFromQColor(dialog->selectedColor());
  delete dialog;
  return chosen;
}

QFontDialog* BuildFontDialog(QWidget* owner, const QFont& font) {
  // The list holds the faces installed, so a family drawn by a stand-in opens on that face.
  QFont shown = font;
  shown.setFamily(platform::DrawnFamily(font.family()));
  auto* dialog = new QFontDialog(owner);
  dialog->setOption(QFontDialog::DontUseNativeDialog, true);
  dialog->setCurrentFont(shown);
  return dialog;
}

bool ChooseFont(QWidget* owner, QFont* font) {
  const QString stored = font->family();
  QFontDialog* dialog = BuildFontDialog(owner, *font);
  // Read back from the dialog before it is shown, as this is what the choice is compared with.
  // "Arial" may open as "Liberation Sans"; if only the size is changed, the family still equals
  // the opened one and "Arial" is put back with the new size.
  const QString opened = dialog->currentFont().family();
  const bool chosen = dialog->exec() == QDialog::Accepted;
  if (chosen) {
    *font = dialog->selectedFont();
    // Keeping the face it opened on keeps the family as stored ("Arial", not its stand-in).
    if (font->family() == opened) font->setFamily(stored);
  }
  delete dialog;
  return chosen;
}

// The dialog works on the caller's printer, which has to outlive it.
QPrintDialog* BuildPrintDialog(QWidget* owner, QPrinter* printer) { return new QPrintDialog(printer, owner); }

// The choice is left in the printer itself; the result only tells whether the dialog was accepted.
bool ChoosePrinter(QWidget* owner, QPrinter* printer) {
  QPrintDialog* dialog = BuildPrintDialog(owner, printer);
  const bool chosen = dialog->exec() == QDialog::Accepted;
  delete dialog;
  return chosen;
}

}  // namespace platform_forms
