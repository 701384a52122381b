/*
 * Checks the text of an edit box word by word and lets the user settle each misspelling in a small
 * dialog. SpellCheckText takes the list of misspellings once, then walks it, asking through
 * frmSpellWord unless an earlier "all" answer or the dictionary already decides the word.
 * Replacements are collected in a copy of the text, which goes back to the box once at the end.
 * Words the user adds go to the running checker and to the custom dictionary file.
 */
#include "core/forms/SpellCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/codec.h"
#include "core/forms/formhelpers.h"
#include "core/forms/frmSpell.h"
#include "core/feedback.h"
#include "core/linefile.h"
#include "core/paths.h"
#include "core/state.h"

namespace core_forms {
namespace {

// Goes by the single character, so the point in "3.5" or in an abbreviation ends a sentence as
// well.
bool EndsSentence(QChar c) {
  return c == QLatin1Char('.') || c == QLatin1Char('!') || c == QLatin1Char('?') || c == QLatin1Char('\n');
}

// The sentence around the word, the word in bold.
QString SentenceHtml(const QString& text, qsizetype start, qsizetype length) {
  // Walks back to just after the previous sentence end, then on to the next one. In "Hi. My catt
  // ran! Ok" the word starts at 7: from stops at 3 and skips the space to 4, to stops at the "!"
  // at 15 and takes it in, which gives "My <b>catt</b> ran!".
  qsizetype from = start;
  while (from > 0 && !EndsSentence(text[from - 1])) --from;
  qsizetype to = start + length;
  while (to < text.size() && !EndsSentence(text[to])) ++to;
  // The closing mark is shown with its sentence, but a line break is left out.
  if (to < text.size() && text[to] != QLatin1Char('\n')) ++to;
  while (from < start && text[from].isSpace()) ++from;
  // The three parts are escaped separately, so "<" or "&" in the user's text shows as typed and
  // the bold tags are the only markup.
  return text.mid(from, start - from).toHtmlEscaped() + QStringLiteral("<b>") +
         text.mid(start, length).toHtmlEscaped() + QStringLiteral("</b>") +
         text.mid(start + length, to - start - length).toHtmlEscaped();
}

// QPlainTextEdit does not derive from QTextEdit, so each needs its own cast. Any other widget
// gives an empty text, and with it nothing to check.
QString BoxText(QWidget* box) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->toPlainText();
  if (auto* rich = qobject_cast<QTextEdit*>(box)) return rich->toPlainText();
  if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
  return {};
}

void SetBoxText(QWidget* box, const QString& text) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
    plain->setPlainText(text);
  } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
    rich->setPlainText(text);
  } else if (auto* line = qobject_cast<QLineEdit*>(box)) {
    line->setText(text);
  }
}

}  // namespace

void SpellCheckText(QWidget* box) {
  if (!box) return;
  platform::SpellChecker& checker = SpellHolder().VSSpell();
  QString text = BoxText(box);
  // Positions after a change move by the difference in length.
  qsizetype shift = 0;
  int changed = 0;
  // Both collections last for this one call and compare exactly, so "Teh" and "teh" are answered
  // separately.
  QHash<QString, QString> changeAll;
  QSet<QString> ignoreAll;
  // The list is made once from the unchanged text, so every Start in it counts from the original
  // and needs the shift below.
  for (const platform::Misspelling& word : checker.CheckText(text)) {
    const qsizetype start = word.Start + shift;
    // A word added during this check passes from then on.
    if (ignoreAll.contains(word.Word) || checker.Check(word.Word)) continue;
    QString replacement;
    if (const auto it = changeAll.constFind(word.Word); it != changeAll.cend()) {
      replacement = *it;
    } else {
      // The dialog gets the text with the earlier replacements in it, and start is already shifted
      // to match.
      frmSpellWord ask(text, start, word.Length, checker.Suggest(word.Word), box->window());
      core::SetMousePointer(core::POINTER_DEFAULT);
      ask.exec();
      const frmSpellWord::Choice choice = ask.Chosen();
      // Cancel ends the walk but keeps the replacements made so far; they are still written back
      // below.
      if (choice == frmSpellWord::Cancel) break;
      if (choice == frmSpellWord::IgnoreAll) ignoreAll.insert(word.Word);
      if (choice == frmSpellWord::Add) AddToCustomDictionary(word.Word);
      // Ignore, Ignore All and Add leave the text as it is; only the two change answers go on to
      // the replacement.
      if (choice != frmSpellWord::Change && choice != frmSpellWord::ChangeAll) continue;
      replacement = ask.Replacement();
      if (choice == frmSpellWord::ChangeAll) changeAll.insert(word.Word, replacement);
    }
    // In "catt adn dog", changing "catt" to "cat" makes shift 3 - 4 = -1, so "adn", listed at 5,
    // is replaced at 4. This relies on the words coming in text order, as shift covers only what
    // lies before them.
    text.replace(start, word.Length, replacement);
    shift += replacement.size() - word.Length;
    ++changed;
  }
  // An unchanged text is not written back, since setPlainText replaces the whole document and
  // clears its undo history.
  if (changed > 0) SetBoxText(box, text);
}

// The checker learns the word first, so it counts as known in this run even if the file cannot be
// written.
void AddToCustomDictionary(const QString& word) {
  SpellHolder().VSSpell().AddWord(word);
  const QString path = core::AppFilePath(core::FILE_CUSTOM_DICTIONARY);
  QStringList words;
  core::Status status = core::Status::Ok();
  // A missing file is no error: status stays Ok and the list starts empty. After a failed read the
  // write is skipped, so a dictionary that could not be read is not replaced by one holding just
  // the new word.
  if (QFileInfo::exists(path)) status = core::ReadAnsiLines(path, &words);
  if (status.ok()) {
    words << word;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The whole list is written again with the new word last, each line closed by CR LF, the last
    // one included.
    status = core::WriteFileSafely(path, [&words](QIODevice& out) {
      return core::WriteAll(out, core::ToAnsi(words.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    });
  }
  if (!status.ok()) {
    core::ShowError(QStringLiteral("An error occurred trying to spell check.\n\n") + core::ErrorTail(status));
  }
}

frmSpellWord::frmSpellWord(const QString& text, qsizetype start, qsizetype length, const QStringList& suggestions,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmSpellWord"));
  setWindowTitle(QStringLiteral("Spell Check"));

  auto* notFound = new QLabel(QStringLiteral("Not in dictionary:"), this);
  LAB_Sentence_ = new QLabel(SentenceHtml(text, start, length), this);
  LAB_Sentence_->setObjectName(QStringLiteral("LAB_Sentence"));
  LAB_Sentence_->setTextFormat(Qt::RichText);
  LAB_Sentence_->setWordWrap(true);
  LAB_Sentence_->setFrameShape(QFrame::StyledPanel);
  LAB_Sentence_->setMinimumWidth(300);
  // Falls back to the misspelled word itself when there are no suggestions, so the user can edit
  // it by hand.
  txtChangeTo_ = new QLineEdit(suggestions.value(0, text.mid(start, length)), this);
  txtChangeTo_->setObjectName(QStringLiteral("txtChangeTo"));
  lstSuggestions_ = new QListWidget(this);
  lstSuggestions_->setObjectName(QStringLiteral("lstSuggestions"));
  lstSuggestions_->addItems(suggestions);
  // The list's signals are connected further down, so this selection calls no handler; the edit
  // box already holds the first suggestion.
  if (!suggestions.isEmpty()) lstSuggestions_->setCurrentRow(0);
  lstSuggestions_->setMaximumHeight(110);

  auto* change = new QPushButton(QStringLiteral("&Change"), this);
  change->setObjectName(QStringLiteral("BUT_Change"));
  // Enter means Change. The other buttons have autoDefault off, as one with it on would become the
  // default while it has the focus.
  change->setDefault(true);
  auto* changeAll = new QPushButton(QStringLiteral("Change A&ll"), this);
  changeAll->setObjectName(QStringLiteral("BUT_ChangeAll"));
  changeAll->setAutoDefault(false);
  auto* ignore = new QPushButton(QStringLiteral("&Ignore"), this);
  ignore->setObjectName(QStringLiteral("BUT_Ignore"));
  ignore->setAutoDefault(false);
  auto* ignoreAll = new QPushButton(QStringLiteral("I&gnore All"), this);
  ignoreAll->setObjectName(QStringLiteral("BUT_IgnoreAll"));
  ignoreAll->setAutoDefault(false);
  auto* add = new QPushButton(QStringLiteral("&Add"), this);
  add->setObjectName(QStringLiteral("BUT_Add"));
  add->setAutoDefault(false);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("BUT_Cancel"));
  cancel->setAutoDefault(false);

  auto* left = new QVBoxLayout;
  left->addWidget(notFound);
  left->addWidget(LAB_Sentence_);
  left->addWidget(new QLabel(QStringLiteral("Change to:"), this));
  left->addWidget(txtChangeTo_);
  left->addWidget(new QLabel(QStringLiteral("Suggestions:"), this));
  left->addWidget(lstSuggestions_);
  auto* buttons = new QVBoxLayout;
  buttons->addSpacing(notFound->sizeHint().height());
  buttons->addWidget(change);
  buttons->addWidget(changeAll);
  buttons->addWidget(ignore);
  buttons->addWidget(ignoreAll);
  buttons->addWidget(add);
  buttons->addSpacing(8);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* top = new QHBoxLayout(this);
  top->addLayout(left);
  top->addLayout(buttons);
  top->setSizeConstraint(QLayout::SetFixedSize);

  // Both signals are needed: currentItemChanged follows the arrow keys, while itemClicked also
  // fires for the row already current, which brings its word back after the user has typed over
  // it.
  connect(lstSuggestions_, &QListWidget::itemClicked, this, &frmSpellWord::lstSuggestions_Click);
  connect(lstSuggestions_, &QListWidget::currentItemChanged, this,
          [this](QListWidgetItem* item) { lstSuggestions_Click(item); });
  connect(lstSuggestions_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    lstSuggestions_Click(item);
    BUT_Change_Click();
  });
  connect(change, &QPushButton::clicked, this, &frmSpellWord::BUT_Change_Click);
  connect(changeAll, &QPushButton::clicked, this, &frmSpellWord::BUT_ChangeAll_Click);
  connect(ignore, &QPushButton::clicked, this, &frmSpellWord::BUT_Ignore_Click);
  connect(ignoreAll, &QPushButton::clicked, this, &frmSpellWord::BUT_IgnoreAll_Click);
  connect(add, &QPushButton::clicked, this, &frmSpellWord::BUT_Add_Click);
  connect(cancel, &QPushButton::clicked, this, &frmSpellWord::BUT_Cancel_Click);
  ApplyFormFontDefaults(this);
}

QString frmSpellWord::Replacement() const { return txtChangeTo_->text(); }

void frmSpellWord::lstSuggestions_Click(QListWidgetItem* item) {
  // The item is null when the list has no current row; the typed text then stays.
  if (item) txtChangeTo_->setText(item->text());
}

// The button handlers store their choice before closing, because SpellCheckText reads Chosen()
// after exec returns and ignores the result of exec itself.
void frmSpellWord::BUT_Change_Click() {
  chosen_ = Change;
  accept();
}

void frmSpellWord::BUT_Ignore_Click() {
  chosen_ = Ignore;
  accept();
}

void frmSpellWord::BUT_ChangeAll_Click() {
  chosen_ = ChangeAll;
  accept();
}

void frmSpellWord::BUT_IgnoreAll_Click() {
  chosen_ = IgnoreAll;
  accept();
}

void frmSpellWord::BUT_Add_Click() {
  chosen_ = Add;
  accept();
}

void frmSpellWord::BUT_Cancel_Click() {
  chosen_ = Cancel;
  reject();
}

}  // namespace core_forms
