#pragma once
// "From the Administrator...": the message the pool administrator left for network players,
// read only.
#include <QDialog>

class QPlainTextEdit;

namespace remote_forms {

class Message : public QDialog {
  Q_OBJECT
 public:
  // The load: the message, trimmed.
  explicit Message(const QString& message, QWidget* parent = nullptr);

 private:
  void BUT_Close_Click();

  QPlainTextEdit* MsgText_;
};

}  // namespace remote_forms
