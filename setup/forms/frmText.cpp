/*
 * Edits one pool text, which comes either from typing or from a named file. The mode picks the
 * setup members for text, source and file name, and the constructor loads all three from the open
 * pool. TextSource_ holds the choice between the two sources, and ShowTextSource derives the state
 * of the controls from it after the load and after each click on a radio button. OK checks the
 * file name, converts line breaks back to the stored form and writes the three members together.
 */
#include "setup/forms/frmText.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/SpellCheck.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "platform/forms/colors.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"

namespace setup_forms {
namespace {

constexpr int kTextFileKind = 5;  // the remembered folder "Default Text File Folder"

// The text without the blanks at either end; line breaks stay.
QString TrimBlanks(const QString& text) {
  // The kept part is the range from "from" up to but not including "to". For "  a b " the size is
  // 6, from stops at 2 and to at 5, giving "a b". Text made only of blanks lets from reach the
  // end, and the result is empty. Tabs are kept too, unlike with trimmed().
  qsizetype from = 0;
  qsizetype to = text.size();
  while (from < to && text[from] == QLatin1Char(' ')) ++from;
  while (to > from && text[to - 1] == QLatin1Char(' ')) --to;
  return text.mid(from, to - from);
}

// Sets the background along with the enabled state, so the field of the source not in use takes
// the button-face colour rather than the window colour.
void ShowEnabled(QWidget* control, bool enabled) {
  control->setEnabled(enabled);
  platform_forms::SetBackColor(
      control, platform_forms::SystemColor(enabled ? platform_forms::COLOR_WINDOW : platform_forms::COLOR_BTNFACE));
}

QString Setting(const char* name) { return core::AppSettings().Value(QLatin1String(name)); }

}  // namespace

frmText::frmText(const QString& textEditorMode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmText"));
  // An unknown mode falls back to "R". The fallback is evaluated on every call, even for a known
  // mode, so "R" must stay a mode that PoolTextModeOf recognises; otherwise an empty result would
  // be dereferenced.
  mode_ = setup::PoolTextModeOf(textEditorMode).value_or(*setup::PoolTextModeOf(QStringLiteral("R")));

  RB_Use_Text_ = new QRadioButton(this);
  RB_Use_Text_->setObjectName(QStringLiteral("RB_Use_Text"));
  txtText_ = new QPlainTextEdit(this);
  txtText_->setObjectName(QStringLiteral("txtText"));
  txtText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the next control instead of putting a tab character into the text.
  txtText_->setTabChangesFocus(true);
  cmdSpell_ = new QPushButton(QStringLiteral("Spell Check"), this);
  cmdSpell_->setObjectName(QStringLiteral("cmdSpell"));
  cmdSpell_->setAutoDefault(false);
  RB_Use_File_ = new QRadioButton(this);
  RB_Use_File_->setObjectName(QStringLiteral("RB_Use_File"));
  auto* fileFrame = new QGroupBox(this);
  txtTextFile_ = new QLineEdit(fileFrame);
  txtTextFile_->setObjectName(QStringLiteral("txtTextFile"));
  // The limit also cuts text set by code, so a name picked with the browse button cannot exceed
  // the width either.
  txtTextFile_->setMaxLength(setup::kPoolTextFileWidth);
  core_forms::SelectAllTextOnFocus(txtTextFile_);
  BUT_FindFile_ = new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QString(), fileFrame);
  BUT_FindFile_->setObjectName(QStringLiteral("BUT_FindFile"));
  BUT_FindFile_->setAccessibleName(QStringLiteral("Browse"));
  BUT_FindFile_->setAutoDefault(false);
  BUT_EditFile_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), fileFrame);
  BUT_EditFile_->setObjectName(QStringLiteral("BUT_EditFile"));
  BUT_EditFile_->setAccessibleName(QStringLiteral("Edit"));
  BUT_EditFile_->setAutoDefault(false);
  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);

  auto* spellRow = new QHBoxLayout;
  spellRow->addStretch();
  spellRow->addWidget(cmdSpell_);
  auto* fileRow = new QHBoxLayout(fileFrame);
  fileRow->addWidget(txtTextFile_, 1);
  fileRow->addWidget(BUT_FindFile_);
  fileRow->addWidget(BUT_EditFile_);
  auto* top = new QVBoxLayout(this);
  top->addWidget(RB_Use_Text_);
  top->addWidget(txtText_, 1);
  top->addLayout(spellRow);
  top->addWidget(RB_Use_File_);
  top->addWidget(fileFrame);
  top->addLayout(buttons.Row);
  const int em = fontMetrics().horizontalAdvance(QLatin1Char('M'));
  txtText_->setMinimumSize(em * 34, fontMetrics().lineSpacing() * 12);

  // The radio buttons use clicked, not toggled, because ShowTextSource calls setChecked on both;
  // with toggled, those calls would run the click handlers again.
  connect(RB_Use_Text_, &QRadioButton::clicked, this, &frmText::RB_Use_Text_Click);
  connect(RB_Use_File_, &QRadioButton::clicked, this, &frmText::RB_Use_File_Click);
  connect(txtText_, &QPlainTextEdit::textChanged, this, &frmText::txtText_Change);
  connect(txtTextFile_, &QLineEdit::textChanged, this, &frmText::txtTextFile_Change);
  connect(BUT_FindFile_, &QPushButton::clicked, this, &frmText::BUT_FindFile_Click);
  connect(BUT_EditFile_, &QPushButton::clicked, this, &frmText::BUT_EditFile_Click);
  connect(cmdSpell_, &QPushButton::clicked, this, &frmText::cmdSpell_Click);
  connect(buttons.Ok, &QPushButton::clicked, this, &frmText::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &frmText::BUT_Cancel_Click);
  connect(buttons.Help, &QPushButton::clicked, this, &frmText::BUT_Help_Click);

  // Form_Load.
  core_forms::ApplyFormFontDefaults(this);
  const pool::SetupRecord& s = pool::state().Setup;
  TextSource_ = s.Text(mode_.SourceMember);
  QString text = TrimBlanks(s.Text(mode_.TextMember));
  // The pool keeps line breaks as CR LF while the editor works with a bare LF; OK makes the
  // opposite replacement. The change handler is already connected, so it runs for this load as
  // well.
  txtText_->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  txtTextFile_->setText(s.Text(mode_.FileMember).trimmed());
  core_forms::SetWindowHelpTopic(this, mode_.HelpTopic);
  setWindowTitle(mode_.Title);
  RB_Use_Text_->setText(mode_.Title + QStringLiteral(" Text (1000 characters max)"));
  RB_Use_File_->setText(mode_.Title + QStringLiteral(" From Text File"));
  // Has to come after TextSource_ and the file name are loaded, because the Edit button depends on
  // both.
  ShowTextSource();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmText::ShowTextSource() {
  // Anything other than "T", an empty source included, is shown as the file choice.
  const bool typed = TextSource_ == QLatin1String("T");
  RB_Use_Text_->setChecked(typed);
  // The two buttons exclude each other as children of one parent. The checked one ignores
  // setChecked(false) and is cleared only when the other is checked, so both calls are needed.
  RB_Use_File_->setChecked(!typed);
  ShowEnabled(txtText_, typed);
  ShowEnabled(txtTextFile_, !typed);
  BUT_FindFile_->setEnabled(!typed);
  BUT_EditFile_->setEnabled(!typed && !txtTextFile_->text().trimmed().isEmpty());
  cmdSpell_->setEnabled(typed);
}

void frmText::RB_Use_Text_Click() {
  TextSource_ = QStringLiteral("T");
  ShowTextSource();
}

void frmText::RB_Use_File_Click() {
  TextSource_ = QStringLiteral("F");
  ShowTextSource();
}

void frmText::txtText_Change() { core_forms::LimitStoredLength(txtText_, setup::kPoolTextWidth); }

void frmText::txtTextFile_Change() {
  // The enabled state of the box stands for the file source, since ShowTextSource enables it just
  // for that choice. A name of blanks alone counts as none.
  BUT_EditFile_->setEnabled(txtTextFile_->isEnabled() && !txtTextFile_->text().trimmed().isEmpty());
}

void frmText::BUT_FindFile_Click() {
  core::FileDialogRequest request;
  request.Title = QStringLiteral("Browse for ") + mode_.Title + QStringLiteral(" file...");
  request.Filter = QStringLiteral("Text Files|*.txt;*.txt|All Files (*.*)|*.*");
  request.FilterIndex = 1;
  // A cancelled dialog returns no value and leaves the name as it was. A chosen name goes through
  // the change handler, which then enables the Edit button.
  if (const std::optional<QString> chosen = poolops::ShowFileDialog(request, kTextFileKind, 1)) {
    txtTextFile_->setText(chosen->trimmed());
  }
}

void frmText::BUT_EditFile_Click() {
  const QString file = txtTextFile_->text().trimmed();
  // Only "C" selects the custom editor; any other setting, or none, opens the file with its
  // associated program.
  if (Setting("Text Editor Type") != QLatin1String("C")) {
    core::OpenWithAssociatedProgram(file, 1, core::kKindText);
    return;
  }
  const QString editor = Setting("Custom Text Editor").trimmed();
  if (editor.isEmpty()) {
    // The warning appears only when this setting is "Y"; otherwise a click without a configured
    // editor does nothing.
    if (Setting("No Text Editor Warning") == QLatin1String("Y")) core::ShowWarning(QStringLiteral("NOTEXTEDIT"));
    return;
  }
  // The path is taken as written, relative to the current folder if it is not absolute. A bare
  // program name is not searched for on PATH, so the preference needs a path.
  if (!QFileInfo::exists(editor)) {
    core::ShowError(
        QStringLiteral("The following file, specified in the preferences as your text editor, could not be found.\n\n") +
        editor);
    return;
  }
  // The file goes to the editor as one argument, never through a command interpreter.
  const core::Status started = core::RunProgram(editor, {file}, false, 1);
  if (!started.ok()) {
    core::ShowError(QStringLiteral("An error occurred trying to start the text editor.\n\n") + core::ErrorTail(started));
  }
}

void frmText::cmdSpell_Click() { core_forms::SpellCheckText(txtText_); }

void frmText::BUT_Ok_Click() {
  // Checked before anything is written, so a refused OK leaves the pool untouched and the dialog
  // open. Only a missing name is refused; whether the file exists is not tested.
  if (RB_Use_File_->isChecked() && core::TrimRight(txtTextFile_->text()).isEmpty()) {
    core::ShowMessage(QStringLiteral("You must enter a file name."), core::MB_ICONINFORMATION, core::kMessageTitle);
    txtTextFile_->setFocus(Qt::OtherFocusReason);
    return;
  }
  core::SetMousePointer(core::POINTER_HOURGLASS);
  pool::State& p = pool::state();
  QString text = txtText_->toPlainText();
  // Text and file name are both stored whichever source is chosen, so switching the source later
  // finds the other one still there. Each line break grows by one character: "a" and "b" on two
  // lines are 3 characters in the editor and 4 in the pool.
  p.Setup.SetText(mode_.TextMember, TrimBlanks(text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
  p.Setup.SetText(mode_.SourceMember, TextSource_);
  p.Setup.SetText(mode_.FileMember, txtTextFile_->text().trimmed());
  // Set on each accepted OK, even when nothing was edited.
  p.PoolChanged = QStringLiteral("Y");
  accept();
}

void frmText::BUT_Cancel_Click() { reject(); }

void frmText::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

void ShowPoolTextEditor(const QString& textEditorMode, QWidget* parent) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmText editor(textEditorMode, parent);
  editor.exec();
  // Needed after an accepted OK, which leaves the hourglass on. The hourglass set above covers
  // only the building of the window, as the constructor ends by restoring the pointer.
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace setup_forms
