#pragma once
// PrintIt: the Report Selection dialog shown before a report run. It shows the report's
// title (editable) and purpose, and by report the comments, the chosen players, the
// package's reports, a caption, or the configurable standings' three sort fields. An
// output button stores the choices and sets ReportOutputMode; Cancel and the close box set
// AbortRequested "Y" and store nothing.
#include <QDialog>
#include <array>
#include <functional>

#include "core/status.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace print {
struct ReportSelectionEntry;
}

namespace print_forms {

struct PrintItHooks {
  // The Report Setup dialog, modal, on report ReportSetupIndex (ReportSetupCaller "R"),
  // taking the title text given into that report's title box; it leaves ReportSetupIndex
  // 99 when closed without OK. A failure to open it comes back as an error.
  std::function<core::Status(const QString& currentTitle)> ShowReportSetup;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const PrintItHooks& h, Visit&& visit) {
  visit("ShowReportSetup", h.ShowReportSetup);
}
PrintItHooks& printItHooks();

class PrintIt : public QDialog {
  Q_OBJECT
 public:
  explicit PrintIt(QWidget* parent = nullptr);

  // Stores the choices and closes the dialog; the output buttons call it.
  void ClosePrintit();

  // Cancel, Escape and the close box.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  void SetDefaultOutputButton(bool on);
  void ShowComments();
  void ShowChosenPlayers();
  void ShowPackageReports();
  void ShowSummarySortCaption();
  void ShowSortFields();
  void LoadSortLists();
  void SortClick(int field);
  void SetOrderOptions(int field);
  void StorePrintItChoices();
  void OutputButton_Click(int mode);
  void BUT_Web_Click();
  void Can_But_Click();
  void ReportOptions_Click();
  void Help_But_Click();
  void EditChange();
  // Selects a position in a sort field without running its click rule.
  void SetSortPosition(int field, int position);

  const print::ReportSelectionEntry* entry_ = nullptr;
  bool loading_ = false;
  bool changed_ = false;
  bool sortBusy_ = false;
  std::array<int, 3> lastAccepted_{-1, -1, -1};
  // A field that shows "None" for a stored entry this pool does not offer keeps its member
  // until the manager changes the field.
  std::array<bool, 3> keepMember_{false, false, false};

  QLineEdit* TXT_ReportTitle;
  QLabel* Print_Purpose;
  QGroupBox* Comments_Frame;
  QPlainTextEdit* TXT_Comments;
  QListWidget* PlayerList;
  QLabel* LAB_Scenarios;
  QGroupBox* Sort_Frame;
  std::array<QComboBox*, 3> Sort;
  std::array<QRadioButton*, 3> SortAsc;
  std::array<QRadioButton*, 3> SortDesc;
  QCheckBox* C_DontShow;
  QPushButton* BUT_Web;
  QPushButton* BUT_Export;
  QPushButton* BUT_Mail;
  QPushButton* BUT_Print;
  QPushButton* BUT_Preview;
  QPushButton* BUT_PDF;
  QPushButton* Can_But;
  QPushButton* ReportOptions;
  QPushButton* Help_But;
};

// The Report Selection dialog, modal, for ReportCode and the standings kind.
void ShowReportSelection();

}  // namespace print_forms
