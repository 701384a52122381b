#pragma once
// "Message": the text mailed to the players with their pick sheets. The text is kept
// between uses in the mail message file; Cancel gives up the mailing (AbortRequested "Y").
// After the window has closed, the caller reads Text() as the mail body.
#include <QDialog>

#include "core/status.h"

class QPlainTextEdit;

namespace core_forms {

// The mail message file's text as the window shows it: its lines joined, trimmed.
core::Status ReadMailMessage(const QString& path, QString* text);
// Keeps a text in the mail message file: a line break as CR LF, and one after the text.
core::Status WriteMailMessage(const QString& path, const QString& text);

class frmMessage : public QDialog {
  Q_OBJECT
 public:
  // The load: the text of the mail message file, trimmed, when the file exists.
  explicit frmMessage(QWidget* parent = nullptr);
  // The unload: the hourglass, for the mailing that follows.
  ~frmMessage() override;

  // The trimmed text of the box.
  QString Text() const;

  static constexpr int kMaxLength = 1000;

 public slots:
  void reject() override;

 private:
  void BUT_Ok_Click();
  void BUT_Cancel_Click();
  void txtText_Change();

  QPlainTextEdit* txtText_;
};

}  // namespace core_forms
