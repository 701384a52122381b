#pragma once
// frmReportSetup: the Report Setup dialog. It copies the report record into its controls
// when it opens (handlers then mark nothing), marks every later edit, and writes the
// controls back only on Ok; Cancel and the close box write nothing. It opens on the first
// report from the menu (ReportSetupCaller "A") or, from Report Selection ("R"), on the
// report at ReportSetupIndex with the title typed there.
#include <QDialog>
#include <QFont>
#include <functional>

#include "core/status.h"

class QComboBox;
class QListWidget;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace platform_forms {
class FlexGrid;
}

namespace reportsettings_forms {

class frmReportSetup;

// What other windows add to this one; unset hooks do nothing (the checks then pass).
struct ReportSetupHooks {
  // The checks of Ok: they refuse by setting ReportSetupInvalid "Y".
  std::function<void(frmReportSetup& form)> Checks;
  // Defaults: resets every control to its default.
  std::function<void(frmReportSetup& form)> Defaults;
  // The notice for list item k (1..18) when it is selected.
  std::function<void(frmReportSetup& form, int item)> AvailabilityNotice;
  // The package check list's refusal rule for item i, run before the change is marked.
  std::function<void(frmReportSetup& form, int item)> PackageItemCheck;
  // The Package Deadline dialog, modal, storing its own values at its own Ok.
  std::function<void(frmReportSetup& form)> ShowPackageDeadline;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const ReportSetupHooks& h, Visit&& visit) {
  visit("Checks", h.Checks);
  visit("Defaults", h.Defaults);
  visit("AvailabilityNotice", h.AvailabilityNotice);
  visit("PackageItemCheck", h.PackageItemCheck);
  visit("ShowPackageDeadline", h.ShowPackageDeadline);
}
ReportSetupHooks& reportSetupHooks();

class frmReportSetup : public QDialog {
  Q_OBJECT
 public:
  // currentTitle: the Report Selection dialog's title, used when ReportSetupCaller is "R".
  explicit frmReportSetup(QWidget* parent = nullptr, const QString& currentTitle = QString());

  // Dialog state, kept while it is open.
  QString ReportSetupLoading = QStringLiteral("N");
  QString ReportSetupChanged = QStringLiteral("N");
  QString ReportSetupInvalid = QStringLiteral("N");
  QString PackageListRebuilding = QStringLiteral("N");
  bool ReportSetupAccepted = false;
  // Working copies of the five custom colours and the instruction font.
  qint64 InstructionsRGB = 0;
  qint64 CorrectPickRGB = 0;
  qint64 WrongPickRGB = 0;
  qint64 NotPlayedRGB = 0;
  qint64 TieRGB = 0;
  struct FontSetting {
    QString Name;
    int Size = 0;
    bool Bold = false;
    bool Italic = false;
  } InstructionsFont;

  // Makes list item index + 1 the selected item and shows its page.
  void SelectReportInList(int index);
  // The list item (1..18) whose page is shown.
  int SelectedItem() const;
  // Sets ReportSetupChanged "Y" unless the dialog is filling itself.
  void MarkChanged();
  // Fills the package check list from the title boxes and PackageList.
  void RebuildPackageList();
  // The same with the choices of reports 1..17 given as "Y"/"N" characters.
  void RebuildPackageList(const QString& choices);
  // The grid of ReportFields(index).
  platform_forms::FlexGrid* ReportFields(int index) const;

  void reject() override;

 private:
  void BuildPages();
  QWidget* BuildPage(int frame);
  void Form_Load(const QString& currentTitle);
  void FillPickColorLists();
  void LoadReportSetup(const QString& currentTitle);
  void SaveReportSetup();
  void BuildFieldGrid();
  void ShowSelectedFrame();
  void BUT_Ok_Click();
  void CustomColor_Click(QComboBox* list, qint64* working);
  void BUT_InstructionsFont_Click();
  void PackageList_ItemCheck(int item);
  void BreakClick(int report);
  void AllPlayersClick(int report);
  void AllPlacesClick(int report);
  void PrintWhereClick(int info);
  bool GridBeforeEdit(int grid, int row, int col);
  void GridAfterEdit(int grid, int row, int col);

  template <typename T>
  T* Control(const QString& name) const;

  QTreeWidget* ReportList = nullptr;
  QListWidget* PackageList = nullptr;
  QStackedWidget* stack_ = nullptr;
  QTreeWidgetItem* shownByChange_ = nullptr;
  QList<QWidget*> frames_;
  QList<platform_forms::FlexGrid*> grids_;
};

// The menu's Report Setup command: the dialog for all reports, modal.
void ShowReportSetup(QWidget* parent = nullptr);
// Report Selection's Options: the dialog on report ReportSetupIndex with that title; closed
// without Ok it leaves ReportSetupIndex 99.
core::Status ShowReportSetupFor(const QString& currentTitle, QWidget* parent = nullptr);
// Puts ShowReportSetupFor into Report Selection's Options hook.
void InstallReportSetup();

}  // namespace reportsettings_forms
