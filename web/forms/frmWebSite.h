#pragma once
// "Build Web Site": the home page and menu options of the open pool, and by the button that
// closes it whether the site is built ("Build Site..."), only uploaded ("FTP Files
// Only..."), or neither ("Close" stores the options, "Cancel" stores nothing). It tells its
// caller through BuildingWebSite and SiteUploadOnly (core state). In a scheduled run its
// timer presses "Build Site..." by itself: at once when unattended, after a count-down in
// the schedule's test mode.
#include <QDialog>
#include <QFont>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace web_forms {

// The colour lists' entries, index 0 to 20 (20 Custom).
const QStringList& SiteColorNames();
// The content blocks' captions in the order of their letters "NTRPLC".
QString HomePageBlockCaption(QChar letter);

class frmWebSite : public QDialog {
  Q_OBJECT
 public:
  explicit frmWebSite(QWidget* parent = nullptr);

  // The count-down's step in the schedule's test mode (a second; tests shorten it).
  static int& CountdownIntervalMs();

 private:
  struct SiteFont {
    QString Name;
    bool Bold = false;
    bool Italic = false;
    int Size = 0;
  };

  void LoadWebSiteOptions();
  bool ValidateWebSiteOptions();
  void SaveWebSiteOptions();
  void UpdateHomePageOrderList(bool checked, const QString& caption);
  void ShowSiteFontColorDialog(bool hover, bool font);
  void Changed();

  void BUT_Ok_Click();
  void BUT_FTP_Click();
  void cmdClose_Click();
  void cmdCustomMenus_Click();
  void cmdUp_Click();
  void cmdDown_Click();
  void cbIncludeEntryPage_Click();
  // Why the site leaves the entry page out, under its box; hidden when it goes on the site.
  void ShowEntryPageNote();
  void ScheduleTimer_Timer();
  void Close(bool build, bool uploadOnly);

  QComboBox* lstWebSiteHome_;
  QLineEdit* txt_HomeLink_;
  QLineEdit* TXT_WebSiteUsage_;
  QCheckBox* CB_IncludeMenu_;
  QCheckBox* CB_TimeStamp_;
  QCheckBox* cbUpperCase_;
  QComboBox* HyperlinkForeColor_;
  QComboBox* HoverlinkForeColor_;
  QCheckBox* cbUnderline_;
  QCheckBox* cbIncludeEntryPage_;
  QLabel* lblEntryPageNote_ = nullptr;
  QGroupBox* frameBuild_;
  QList<QCheckBox*> content_;  // in the order of the letters "NTRPLC"
  QListWidget* lstHomePageOrder_;
  QPushButton* cmdUp_;
  QPushButton* cmdDown_;
  QComboBox* cbHomePageStandings_;
  QLineEdit* txtTopPlayerCount_;
  QComboBox* cbTopPlayerField_;
  QPushButton* BUT_Ok_;
  QPushButton* BUT_FTP_;
  QPushButton* BUT_Cancel_;
  QPushButton* BUT_Help_;
  QTimer* ScheduleTimer_;

  bool loading_ = true;
  bool changed_ = false;
  bool EntryPageAvailable_ = true;
  qint64 linkColor_ = 0;
  qint64 hoverColor_ = 0;
  SiteFont linkFont_;
  SiteFont hoverFont_;
};

}  // namespace web_forms
