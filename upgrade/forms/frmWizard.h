#pragma once
// The file upgrade wizard: seven pages gather the input file, the upgrade kind, new
// tournament and contact information and the output file; Finish runs the one conversion
// and hands over to the results window.
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace upgrade_forms {

class frmResults;

inline const QString kUpgradeVersion = QStringLiteral("1.0.0");

class frmWizard : public QWidget {
  Q_OBJECT
 public:
  explicit frmWizard(QWidget* parent = nullptr);

  // The load: prepares every page from the command line, then runs the template batch
  // (and ends the run) or shows the first page.
  void Form_Load(const QString& commandLine);

  int CurrentStep() const { return CurrentStep_; }
  frmResults* Results() const { return results_; }

  void InitUpgradeWizard(const QString& commandLine);
  void ShowUpgradeStep();

 signals:
  // The run is over: cancelled, the batch done, or the results window closed.
  void Unloaded();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The window has no close box; a close from outside asks as Cancel does.
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* MakePage(int step, QWidget* controls);
  // "Select file:", the box and its browse button.
  QWidget* FilePage(QLineEdit* box, const char* browseName, void (frmWizard::*browse)());
  QWidget* TypesPage();
  QWidget* TourneyPage();
  QWidget* ContactPage();
  void LeavePage();
  bool ValidateStep();
  void BrowseFile(QLineEdit* box, bool open);
  void End();

  void cmdNext_Click();
  void cmdBack_Click();
  void cmdCancel_Click();
  void cmdFinish_Click();
  void cmdInput_Click();
  void cmdOutput_Click();
  void lstTypes_Click();
  void rbTourneyInfo_Click();
  void rbContactInfo_Click();

  int CurrentStep_ = 0;
  bool StepValid_ = false;
  std::array<QWidget*, 7> pages_{};
  std::array<QLabel*, 7> prompts_{};
  QLineEdit* txtInput_;
  QLineEdit* txtOutput_;
  QListWidget* lstTypes_;
  QPlainTextEdit* txtDescription_;
  QRadioButton* rbTourneyInfoOld_;
  QRadioButton* rbTourneyInfoNew_;
  QLineEdit* txtTourneyName_;
  QLineEdit* txtTourneyYear_;
  QRadioButton* rbContactInfoOld_;
  QRadioButton* rbContactInfoNew_;
  QLineEdit* txtContactName_;
  QLineEdit* txtContactEmail_;
  QLabel* LABVersion_;
  QPushButton* cmdCancel_;
  QPushButton* cmdBack_;
  QPushButton* cmdNext_;
  QPushButton* cmdFinish_;
  frmResults* results_ = nullptr;
  bool ended_ = false;
};

// Selects the right-trimmed text of the box, as when it gets the focus.
void SelectAllOnFocus(QLineEdit* box);

}  // namespace upgrade_forms
