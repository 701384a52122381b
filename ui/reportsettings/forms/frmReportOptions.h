#pragma once
// frmReportOptions: the Report Options dialog. Nine tabs over nine frames edit how reports
// look on paper and on the web. The dialog copies the records into its controls when it
// opens (handlers then mark nothing), checks the tab being left and, at Ok, the shown tab
// only, and writes every tab back only on Ok; Cancel, Esc and the close box write nothing.
#include <QDialog>
#include <QMap>
#include <functional>
#include <stdexcept>

#include "platform/forms/dialogs.h"

class QComboBox;
class QFont;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace reportsettings_forms {

class ReportTabStrip;

// The small windows this one opens (Themed Style and Page Orientation by default) and the
// font chooser (the desktop's unless another stands in); an unset hook does nothing.
struct ReportOptionsHooks {
  // The Themed Style window, modal; it stores its own values at its own Ok.
  std::function<void(QWidget* parent)> ShowThemedStyle;
  // The Page Orientation window, modal; it stores its own values at its own Ok.
  std::function<void(QWidget* parent)> ShowPageOrientation;
  // The font dialog: true with *font the choice.
  std::function<bool(QWidget* parent, QFont* font)> ChooseFont = &platform_forms::ChooseFont;
};

// The slots above by name, for the seam census (core/seams.h).
template <class Visit>
void ForEachSlot(const ReportOptionsHooks& h, Visit&& visit) {
  visit("ShowThemedStyle", h.ShowThemedStyle);
  visit("ShowPageOrientation", h.ShowPageOrientation);
  visit("ChooseFont", h.ChooseFont);
}
ReportOptionsHooks& reportOptionsHooks();

class frmReportOptions : public QDialog {
  Q_OBJECT
 public:
  explicit frmReportOptions(QWidget* parent = nullptr);

  // Dialog state, kept while it is open.
  QString OptionsChanged = QStringLiteral("N");
  QString OptionsLoading = QStringLiteral("N");
  QString ValidationFailed = QStringLiteral("N");
  QString CurrentTab = QStringLiteral("G");
  int VisibleFrame = 0;
  int ThemeAtLoad = 0;
  bool OptionsAccepted = false;

  struct WorkingFont {
    QString Name;
    bool Bold = false;
    bool Italic = false;
    int Size = 0;
  };
  // The working font of each element ("Title", "SubTitle", ... "Visitedlink").
  QMap<QString, WorkingFont> WorkingFonts;
  // The working custom colour of each colour list, and of the theme ("ThemeColor").
  QMap<QString, qint64> WorkingColors;

  // Clicks tab n (1..9) as the manager does: the check of the tab being left may refuse
  // the change. True when tab n is shown afterwards.
  bool SelectTab(int n);
  // The tab (1..9) with that caption, compared without regard to case; 0 for none.
  static int TabOfCaption(const QString& caption);

  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building.
  QWidget* BuildFrame(int frame);
  void BuildGeneral(QWidget* w);
  void BuildHeader1(QWidget* w);
  void BuildHeader2(QWidget* w);
  void BuildBody(QWidget* w);
  void BuildFooter(QWidget* w);
  void BuildWeb(QWidget* w);
  void BuildWebFolders(QWidget* w);
  void BuildPaper(QWidget* w);
  void BuildNotReady(QWidget* w);
  QComboBox* ColorList(const QString& list, QWidget* parent);
  QPushButton* FontButton(const QString& element, QWidget* parent);
  QGroupBox* SampleFrame(const QString& caption, const QString& label, QWidget* parent, const QString& frameName = {});
  void ConnectHandlers();

  // The frame: opening, tabs, Ok, Defaults.
  void Form_Load();
  void FillOptionColorLists();
  void LoadReportOptions();
  void SaveReportOptions();
  void LoadTab(int tab);
  void SaveTab(int tab);
  void ResetTab(int tab);
  void RefreshTabSamples(int tab);
  void LoadRoundWidths();
  void SaveRoundWidths();
  void ResetRoundWidths();
  void EnableCustomBracketFields(bool enabled);
  bool ReportStrip_BeforeClick(int index);
  void ReportStrip_Click(int n);
  void BUT_Ok_Click();
  void BUT_Reset_Click();
  void BU_Help_Click();
  void MakeDefaultButtons(int frame, bool okDefault = true);

  // The checks of the tabs.
  void ValidateTab();
  void Refuse(const QString& message, const QString& box);

  // Editing: fonts, colours, samples and the controls that act on others.
  void MarkChanged();
  void FontButton_Click(const QString& element);
  void CustomColor_Click(const QString& list);
  void ColorList_Click(const QString& list);
  qint64 ShownColor(const QString& list) const;
  void ShowElementSample(const QString& element, const QString& list);
  // The refresh routine of an element ("Title", "Heading", "Data", "Web" ...); none for "".
  void RefreshElement(const QString& element);
  void ShowTitleSample();
  void ShowSubTitleSample();
  void ShowAsOfTitleSample();
  void ShowPlayerHeadingSample();
  void ShowPlayerDataSample();
  void ShowTieBreakSample();
  void ShowScoringSample();
  void ShowCommentsSample();
  void ShowFooterSample();
  void ShowHeadingSample();
  void ShowDataSample();
  void ShowWebBackgroundSamples();
  void ApplyTitleSafetyColors();
  void ThemeColor_Click();
  void WebStyle_Click();
  void cmdThemed_Click();
  void CSSStyle_Click();
  void cb_Class_Click();
  void CB_CustomBracket_Click();
  void BUT_Orientation_Click();
  void BrowseFile_Click(const QString& button);
  void BrowseFolder_Click(const QString& button);

  // The control of that name; a missing one is a fault of this file.
  template <typename T>
  T* Control(const QString& name) const {
    T* found = findChild<T*>(name);
    if (!found) throw std::logic_error(("no control " + name).toStdString());
    return found;
  }
  QLabel* Sample(const QString& name) const;

  ReportTabStrip* ReportStrip = nullptr;
  QStackedWidget* stack_ = nullptr;
};

// The menu's Report Options command: the dialog, modal; a failure to open it is reported.
void ShowReportOptions(QWidget* parent = nullptr);

}  // namespace reportsettings_forms
