/*
 * Lets the user edit the mail text, which is loaded from the mail message file and saved there on
 * Ok. The file functions convert between the box's line feeds and the file's CR LF. Text changes
 * pass through txtText_Change, which holds the limit. Every way of giving up ends in reject, which
 * sets AbortRequested; Ok saves and accepts without touching it.
 */
#include "core/forms/frmMessage.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/linefile.h"
#include "core/paths.h"
#include "core/safefile.h"
#include "core/state.h"

namespace core_forms {

// The text is cleared first, so a failed read leaves it empty. Trimming also drops blank lines at
// either end.
core::Status ReadMailMessage(const QString& path, QString* text) {
  text->clear();
  QStringList lines;
  const core::Status read = core::ReadAnsiLines(path, &lines);
  if (read.ok()) *text = lines.join(QLatin1Char('\n')).trimmed();
  return read;
}

// Expects bare line feeds, as the box supplies: "a\nb" is stored as "a\r\nb\r\n". A text that
// already had CR LF would get a second CR.
core::Status WriteMailMessage(const QString& path, const QString& text) {
  QByteArray bytes = core::ToAnsi(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
  bytes += "\r\n";
  return core::WriteFileSafely(path, [&bytes](QIODevice& out) { return core::WriteAll(out, bytes); });
}

frmMessage::frmMessage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmMessage"));
  setWindowTitle(QStringLiteral("Message"));

  // Each player gets a message of his own: say that this one text goes into all of them.
  auto* label = new QLabel(
      QStringLiteral("This text goes into every player's message, together with the player's own picks."), this);
  label->setObjectName(QStringLiteral("LAB_Message"));
  label->setWordWrap(true);

  txtText_ = new QPlainTextEdit(this);
  txtText_->setObjectName(QStringLiteral("txtText"));
  txtText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  txtText_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  txtText_->setMinimumSize(420, 220);
  SelectAllTextOnFocus(txtText_);
  // Connected before the load, so a stored text over the limit is cut as well.
  connect(txtText_, &QPlainTextEdit::textChanged, this, &frmMessage::txtText_Change);

  const DialogButtons buttons = AddDialogButtons(this);
  connect(buttons.Ok, &QPushButton::clicked, this, &frmMessage::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &frmMessage::BUT_Cancel_Click);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(txtText_);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The load.
  ApplyFormFontDefaults(this);
  const QString path = core::AppFilePath(core::FILE_MAIL_MESSAGE);
  // A missing file is no error: the box just starts empty.
  if (QFileInfo::exists(path)) {
    QString message;
    const core::Status read = ReadMailMessage(path, &message);
    if (read.ok()) {
      core::MarkFileRead(path);
      txtText_->setPlainText(message);
    } else {
      const QString text = QStringLiteral("Error trying to read mail message file.\n\n") + core::ErrorTail(read);
      core::ShowError(text);
      core::MarkUnreadFile(path, text);
    }
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Runs after Ok or Cancel has set the default pointer, so the hourglass is what remains.
frmMessage::~frmMessage() { core::SetMousePointer(core::POINTER_HOURGLASS); }

QString frmMessage::Text() const { return txtText_->toPlainText().trimmed(); }

void frmMessage::txtText_Change() {
  // The box holds at most kMaxLength characters, however they arrive (typing or a paste).
  if (txtText_->toPlainText().size() <= kMaxLength) return;
  // The replacement below changes the text again; blocking the signal keeps this handler from
  // being entered a second time.
  const QSignalBlocker quiet(txtText_);
  QTextCursor cursor = txtText_->textCursor();
  // Setting the text moves the cursor to the start, so its place is kept, at most at the new end.
  // Pasting 30 characters at the end of 990 gives 1020; the text is cut to 1000 and the cursor
  // goes to 1000.
  const int position = std::min<int>(cursor.position(), kMaxLength);
  txtText_->setPlainText(txtText_->toPlainText().left(kMaxLength));
  cursor = txtText_->textCursor();
  cursor.setPosition(position);
  txtText_->setTextCursor(cursor);
}

void frmMessage::BUT_Ok_Click() {
  const QString text = Text();
  // A text of blanks counts as empty, since Text trims it. The window stays open and the mailing
  // is not given up.
  if (text.isEmpty()) {
    core::ShowMessage(QStringLiteral("You must enter a message."), core::MB_ICONINFORMATION);
    txtText_->setFocus();
    return;
  }
  const core::Status saved = WriteMailMessage(core::AppFilePath(core::FILE_MAIL_MESSAGE), text);
  // A failed save is reported but does not stop the Ok: the text is still in the box for Text().
  if (!saved.ok()) core::ShowError(QStringLiteral("Error trying to save mail message file.\n\n") + core::ErrorTail(saved));
  hide();
  core::SetMousePointer(core::POINTER_DEFAULT);
  accept();
}

void frmMessage::BUT_Cancel_Click() { reject(); }

void frmMessage::reject() {
  // Escape and the close box give up the mailing as Cancel does.
  core::state().AbortRequested = QStringLiteral("Y");
  hide();
  core::SetMousePointer(core::POINTER_DEFAULT);
  QDialog::reject();
}

}  // namespace core_forms
