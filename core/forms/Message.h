#pragma once
// "From the Administrator...": edits the message the players find in the pool's network
// folder ("NETWORK.MSG"). "&Ok" writes it and closes; a failed write is reported and the
// window stays open with the text, so the manager can try again or cancel.
#include <QDialog>

class QPlainTextEdit;

namespace core_forms {

class Message : public QDialog {
  Q_OBJECT
 public:
  // The load: the message (AdminMessage) trimmed of its blanks. networkerPath is the
  // pool's network folder.
  Message(const QString& networkerPath, const QString& message, QWidget* parent = nullptr);

  // The text as the box holds it, line breaks as "\n".
  QString Text() const;

 private:
  void BUT_Ok_Click();
  void BUT_Help_Click();
  void MsgText_Change();

  QString networkerPath_;
  QPlainTextEdit* MsgText_;
};

// What the network-collection window's "&Message..." button does: reads the folder's
// message and shows the window modally. A file that cannot be read is reported and the
// window is not shown, so the unread message is never overwritten.
void ShowNetworkMessage(const QString& networkerPath, QWidget* parent);

}  // namespace core_forms
