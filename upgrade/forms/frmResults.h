#pragma once
// "Results": what the conversion did, the last window of a wizard run.
#include <QDialog>

class QPlainTextEdit;

namespace upgrade_forms {

class frmResults : public QDialog {
  Q_OBJECT
 public:
  explicit frmResults(QWidget* owner = nullptr);
  // The lines end with CR LF, as they are kept; the box shows them as lines.
  void SetResults(const QString& text);
  QString Results() const;

 signals:
  // The window closed: the run is over.
  void Unloaded();

 public slots:
  // Close, the close box and Escape all end here: the window goes and the run is over.
  void reject() override;

 private:
  void cmdClose_Click();

  QPlainTextEdit* txtResults_;
  QString text_;
};

}  // namespace upgrade_forms
