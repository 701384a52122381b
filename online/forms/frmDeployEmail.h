#pragma once
// Deploy via E-mail: the dialog that chooses how players get the remote program (the
// installer attached, a download link, or the web deployment's entry page), and the
// command that checks the choice and mails the players.
#include <QDialog>

class QPushButton;
class QRadioButton;

namespace online_forms {

class frmDeployEmail : public QDialog {
  Q_OBJECT
 public:
  explicit frmDeployEmail(QWidget* parent = nullptr);

  // OK was pressed: the chosen method is stored in the pool's DeployEmailType.
  bool DeployEmailConfirmed() const { return confirmed_; }

 protected:
  // Esc presses Details..., the dialog's cancel button.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BUT_Ok_Click();
  void BUT_Details_Click();

  QRadioButton* RB_AttachRemote_;
  QRadioButton* RB_AttachLink_;
  QRadioButton* RB_UseWebDeploy_;
  QPushButton* BUT_Details_;
  bool confirmed_ = false;
};

// The command: the pairings question, the dialog, the checks of the chosen method, then
// the "WIZARD" mailing to every routed player.
void DeployViaEmail();

}  // namespace online_forms
