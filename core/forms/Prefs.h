#pragma once
// "Preferences": the program-wide settings on six pages. The page on show is checked
// before the manager may leave it; OK copies every page into AppSettings (in memory: the
// key store is written when the main window closes) and applies the display settings to
// the main window at once. Cancel drops every change.
#include <QDialog>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <functional>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabBar;

namespace core_forms {

class Prefs : public QDialog {
  Q_OBJECT
 public:
  // The font and colour dialogs the pickers open; the common dialogs unless replaced.
  struct Pickers {
    std::function<bool(QWidget* owner, QFont* font)> ChooseFont;
    std::function<bool(QWidget* owner, qint64* color)> ChooseColor;
  };

  // The pages in tab order.
  enum Page : int { PAGE_DISPLAY, PAGE_CONFIRMATION, PAGE_TOOLS, PAGE_CONNECTION, PAGE_MAIL, PAGE_CONTROLS };

  // The opening: fills every page from AppSettings and shows the Display page, or the
  // Mail page while the mail settings are requested.
  explicit Prefs(QWidget* parent = nullptr, Pickers pickers = {});

  // The letter of the page on show for the checks: "D", "C", "T", "X" or "M".
  QString PageCode() const { return pageCode_; }
  int ShownPage() const { return shownIndex_; }
  bool PointerFileChanged() const { return pointerFileChanged_; }

  void LoadPrefs();
  void SavePrefs();

  // The page checks: each sets the check-failed flag at its first fault.
  void ValidatePrefs();
  void ValidateBackgroundImage();
  void ValidateTools();
  void ValidateAutoSave();
  void ValidateConnection();
  void ValidateMail();
  void ValidateMailChar();
  void ValidateSmtp();
  void ValidateTheControls();

  // A working copy of a font.
  struct FontCopy {
    QString Name;
    int Size = 8;
    bool Bold = false;
    bool Italic = false;
  };

 private:
  void BuildPages();
  QWidget* BuildDisplayPage();
  QWidget* BuildConfirmationPage();
  QWidget* BuildToolsPage();
  QWidget* BuildConnectionPage();
  QWidget* BuildMailPage();
  QWidget* BuildControlsPage();

  void LoadDisplayPage();
  void LoadToolsPage();
  void LoadConnectionPage();
  void LoadMailPage();
  void LoadControlsPage();
  void SaveDisplayPage();
  void SaveMailPage();
  void SaveOtherPages();

  // The tab strip: the before-click check, then the switch.
  void PrefStrip_Change(int index);
  bool PrefStrip_BeforeClick();
  void PrefStrip_Click(int index);
  void ShowPage(int index);
  void RunPageCheck();
  void Fault(QWidget* field, const QString& text);

  void BUT_Ok_Click();
  void BUT_Help_Click();
  void CB_Pointer_Click();
  void Autosave_Click();
  void MailType_Click();
  void ckLogin_Click();
  void ckPopLogin_Click();

  void BUT_BrowseForImage_Click();
  void BUT_TextEditorBrowse_Click();
  void BUT_WebBrowse_Click();
  void BUT_IconBrowse_Click();
  void ColorButton_Click(QPushButton* button);
  bool ShowFontColorDialog(QFont* font);
  void PickFont(FontCopy* copy);
  void cmdReportFont_Click();
  void cmdBaseFont_Click();
  void ShowPointerFile();
  void ShowReportFont();

  std::optional<QString> ChooseFile(const QString& title, const QString& filter, const QString& folder);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Pickers pickers_;

  // The working state while the dialog is open.
  QString loading_ = QStringLiteral("N");
  QString pageCode_;
  QString checkFailed_ = QStringLiteral("N");
  int shownIndex_ = 0;
  int chosenPointer_ = 0;
  QString pointerFile_;
  std::optional<QPixmap> pointerPicture_;
  bool pointerFileChanged_ = false;
  FontCopy bracketFont_;
  FontCopy seedFont_;
  FontCopy reportFont_;
  FontCopy baseFont_;

  QTabBar* PrefStrip_;
  QStackedWidget* frames_;

  // Display page.
  QRadioButton* RB_GridDefault_;
  QRadioButton* RB_GridColor_;
  QRadioButton* RB_GridImage_;
  QList<QPushButton*> gridColors_;  // TL, TR, BL, BR
  QLineEdit* TXT_BackgroundImage_;
  QCheckBox* c_Sizer_;
  QComboBox* CB_Pick_Style_;
  QLineEdit* Favorite_Team_;
  QCheckBox* Status_Bar_;
  QCheckBox* Tool_Bar_;
  QComboBox* ToolBar_Style_;
  QComboBox* CB_Pointer_;
  QPushButton* BUT_IconBrowse_;
  QLabel* MouseIconPix_;
  QLabel* MouseTest_;

  // Tools page.
  QRadioButton* RB_DefaultTextEditor_;
  QRadioButton* RB_CustomTextEditor_;
  QLineEdit* TXT_TextEditor_;
  QCheckBox* Autosave_;
  QLineEdit* AutoSavePlayers_;
  QComboBox* CB_ReportDefault_;
  QLabel* labReportFont_;
  QComboBox* CB_WebDisplay_;
  QRadioButton* RB_DefaultBrowser_;
  QRadioButton* RB_CustomBrowser_;
  QLineEdit* TXT_Browser_;

  // Connection page.
  QComboBox* CB_AccessType_;
  QLineEdit* TXT_Proxy_;
  QLineEdit* TXT_ProxyUserName_;
  QLineEdit* TXT_ProxyPassword_;
  QLineEdit* TXT_Timeout_;
  QComboBox* CB_PostOrGet_;
  QComboBox* cbFTPSession_;

  // Mail page.
  QComboBox* MailType_;
  QComboBox* cbTO_;
  QComboBox* CB_AttachType_;
  QLineEdit* txtMailChar_;
  QLineEdit* txtServer_;
  QLineEdit* txtPopServer_;
  QLineEdit* txtPort_;
  QLineEdit* txtConnectTimeout_;
  QLineEdit* txtConnectRetries_;
  QLineEdit* txtMsgTimeoutNoAttachments_;
  QLineEdit* txtMsgTimeoutWithAttachments_;
  QComboBox* cb_HostValidation_;
  QCheckBox* ckLogin_;
  QCheckBox* ckPopLogin_;
  QLineEdit* txtUserName_;
  QLineEdit* txtPassword_;
  QRadioButton* optMime_;
  QRadioButton* optUUEncode_;

  // Controls page.
  QPushButton* cmdBaseFont_;
  QComboBox* cbShutdown_;
  QPushButton* cmdPBForeColor_;
  QPushButton* cmdPBBackColor_;
  QComboBox* cbPBScrolling_;
};

// Opens the Preferences dialog modally; afterwards the current player's picks are drawn
// again when "Carry Forward Wrong Picks" changed in Picks mode, and a changed "Auto Size
// Bracket" is announced for the next start.
void ShowPreferences(QWidget* owner = nullptr);

}  // namespace core_forms
