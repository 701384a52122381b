// The Preferences dialog: its pages, the opening, and storing the pages into AppSettings.
// The page checks, pickers and click handling are in PrefsChecks.cpp.
#include "core/forms/Prefs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/account.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/forms/UpDown.h"
#include "core/forms/pointers.h"
#include "core/forms/prefsparts.h"
#include "core/help.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"

namespace core_forms {

using namespace prefs_parts;

// The widgets must exist before LoadPrefs can fill them, and the values must be in place before
// the first page is shown. The dialog opens on the mail page when MailSettingsRequested is set,
// otherwise on the display page.
Prefs::Prefs(QWidget* parent, Pickers pickers)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      pickers_(std::move(pickers)) {
  setObjectName(QStringLiteral("Prefs"));
  setWindowTitle(QStringLiteral("Preferences"));
  BuildPages();

  // The opening.
  ApplyFormFontDefaults(this);
  // loading_ stays "Y" until the opening page is up, so a handler that runs meanwhile, such as
  // PrefStrip_Change when the tab is set below, can tell that the change did not come from the
  // user.
  loading_ = QStringLiteral("Y");
  LoadPrefs();
  const bool mail = core::state().MailSettingsRequested;
  const int first = mail ? PAGE_MAIL : PAGE_DISPLAY;
  PrefStrip_->setCurrentIndex(first);
  // QTabBar signals a change of index, not a repeat of the same one. The first tab became current
  // when it was added, so choosing it again emits nothing and the page has to be shown by this
  // direct call.
  ShowPage(first);
  pageCode_ = QString::fromLatin1(kPages[first].code);
  core::HelpContextId() = kPages[first].topic;
  SetWindowHelpTopic(this, kPages[first].topic);
  loading_ = QStringLiteral("N");
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Creates the widgets; the stored values come later, in LoadPrefs. The order matters: the flag
// boxes first, because the page builders fetch them, then the pages, then the tabs and the stack,
// and the focus handling last, because it searches the finished dialog for text boxes.
void Prefs::BuildPages() {
  PrefStrip_ = new QTabBar(this);
  PrefStrip_->setObjectName(QStringLiteral("PrefStrip"));
  PrefStrip_->setExpanding(false);
  PrefStrip_->setDrawBase(false);
  frames_ = new QStackedWidget(this);
  frames_->setObjectName(QStringLiteral("PrefFrames"));
  frames_->setFrameShape(QFrame::StyledPanel);
  // The check boxes come from the kFlagBoxes table and start as children of the dialog. When a
  // page builder puts one into a layout, Qt moves it under that page's widget. Lookups by object
  // name go on working after that, since findChild searches the whole tree below the dialog.
  for (const FlagBox& flag : kFlagBoxes) {
    auto* box = new QCheckBox(QString::fromLatin1(flag.caption), this);
    box->setObjectName(QString::fromLatin1(flag.name));
  }
  // The position in this array is the page number: tab i, stack page i and kPages[i] must mean the
  // same page. A new page therefore needs its row in kPages and its builder here at the same
  // position, and the array must hold kPageCount entries.
  QWidget* pages[] = {BuildDisplayPage(), BuildConfirmationPage(), BuildToolsPage(),
                      BuildConnectionPage(), BuildMailPage(), BuildControlsPage()};
  for (int i = 0; i < kPageCount; ++i) {
    PrefStrip_->addTab(QString::fromLatin1(kPages[i].caption));
    pages[i]->setObjectName(QStringLiteral("PrefFrame(%1)").arg(i));
    frames_->addWidget(pages[i]);
  }
  // Connected after the tabs are added, because adding the first tab to an empty bar makes it
  // current and emits currentChanged, which would run the handler in a half-built dialog.
  connect(PrefStrip_, &QTabBar::currentChanged, this, &Prefs::PrefStrip_Change);

  const DialogButtons buttons = AddDialogButtons(this);
  connect(buttons.Ok, &QPushButton::clicked, this, &Prefs::BUT_Ok_Click);
  // Cancel goes straight to reject and does not pass through SavePrefs, so edits held in the
  // widgets and in members such as bracketFont_ are not stored.
  connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(buttons.Help, &QPushButton::clicked, this, &Prefs::BUT_Help_Click);

  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(0);
  layout->addWidget(PrefStrip_);
  layout->addWidget(frames_);
  layout->addSpacing(8);
  layout->addLayout(buttons.Row);
  // Keeps the dialog at the size its layout asks for; the user cannot resize it, and it follows
  // when the layout's size hint changes.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Every text box selects its text when it gets the focus.
  for (QLineEdit* box : findChildren<QLineEdit*>()) SelectAllTextOnFocus(box);
}

// Builds the background, preferences and pointer groups. The widgets that LoadDisplayPage and
// SaveDisplayPage need later are kept in members; plain flag boxes are not, as the loops over
// kFlagBoxes reach them by name.
QWidget* Prefs::BuildDisplayPage() {
  auto* page = new QWidget(this);

  auto* background = new QGroupBox(QStringLiteral("Bracket Background"), page);
  // Qt makes radio buttons with the same parent exclusive, so the three styles need no button
  // group as long as they share this group box.
  RB_GridDefault_ = MakeRadio(background, "RB_GridDefault", "Default Grid");
  RB_GridColor_ = MakeRadio(background, "RB_GridColor", "Custom Grid");
  RB_GridImage_ = MakeRadio(background, "RB_GridImage", "Custom Image");
  // The order top left, top right, bottom left, bottom right is fixed by the index: gridColors_[i]
  // is loaded from and saved to kGridSettings[i].
  for (const char* name : {"BUT_GridTLColor", "BUT_GridTRColor", "BUT_GridBLColor", "BUT_GridBRColor"}) {
    QPushButton* button = MakeColorButton(background, name);
    // The lambda takes the pointer by value, because the loop variable is gone by the time of a
    // click.
    connect(button, &QPushButton::clicked, this, [this, button] { ColorButton_Click(button); });
    gridColors_ << button;
  }
  TXT_BackgroundImage_ = MakeBox(background, "TXT_BackgroundImage", 255);
  auto* browseImage = MakeButton(background, "BUT_BrowseForImage", "Browse...");
  connect(browseImage, &QPushButton::clicked, this, &Prefs::BUT_BrowseForImage_Click);
  auto* quarters = new QGridLayout;
  quarters->setSpacing(2);
  // Index i goes to row i / 2 and column i % 2, so button 2, the bottom left one, lands in row 1,
  // column 0, and the buttons lie as the corners they colour.
  for (int i = 0; i < 4; ++i) quarters->addWidget(gridColors_[i], i / 2, i % 2);
  auto* styles = new QVBoxLayout;
  styles->addWidget(RB_GridDefault_);
  styles->addWidget(RB_GridColor_);
  styles->addWidget(RB_GridImage_);
  auto* imageRow = new QHBoxLayout;
  imageRow->addWidget(new QLabel(QStringLiteral("Image:"), background));
  imageRow->addWidget(TXT_BackgroundImage_, 1);
  imageRow->addWidget(browseImage);
  auto* backgroundLayout = new QGridLayout(background);
  backgroundLayout->addLayout(styles, 0, 0);
  backgroundLayout->addLayout(quarters, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
  backgroundLayout->addLayout(imageRow, 1, 0, 1, 2);

  auto* preferences = new QGroupBox(QStringLiteral("Preferences"), page);
  auto* bracketFont = MakeButton(preferences, "BUT_Font", "Bracket Font...");
  auto* seedFont = MakeButton(preferences, "But_SeedFont", "Seed Font...");
  // The picker works on the member, not on the settings. LoadDisplayPage fills bracketFont_ and
  // seedFont_ and SaveDisplayPage stores them, so a picked font waits in the member until the
  // dialog is saved.
  connect(bracketFont, &QPushButton::clicked, this, [this] { PickFont(&bracketFont_); });
  connect(seedFont, &QPushButton::clicked, this, [this] { PickFont(&seedFont_); });
  // Flag hands back a box that BuildPages has already made from the table; its caption comes from
  // there too.
  c_Sizer_ = Flag(this, "c_Sizer");
  CB_Pick_Style_ = MakeList(preferences, "CB_Pick_Style", {"Point/Click", "Drag/Drop"});
  Favorite_Team_ = MakeBox(preferences, "Favorite_Team", 20);
  Status_Bar_ = Flag(this, "Status_Bar");
  Tool_Bar_ = Flag(this, "Tool_Bar");
  ToolBar_Style_ = MakeList(preferences, "ToolBar_Style", {"Raised", "Flat"});
  auto* prefsLayout = new QGridLayout(preferences);
  auto* fonts = new QHBoxLayout;
  fonts->addWidget(bracketFont);
  fonts->addWidget(seedFont);
  fonts->addStretch();
  prefsLayout->addLayout(fonts, 0, 0, 1, 2);
  prefsLayout->addWidget(c_Sizer_, 1, 0);
  prefsLayout->addWidget(Flag(this, "C_OpenLastFile"), 1, 1);
  prefsLayout->addWidget(Flag(this, "C_CarryForwardWrong"), 2, 0);
  prefsLayout->addWidget(Flag(this, "C_StandingsStatus"), 2, 1);
  prefsLayout->addWidget(Status_Bar_, 3, 0);
  prefsLayout->addWidget(Tool_Bar_, 3, 1);
  prefsLayout->addWidget(Flag(this, "Display_Favorite"), 4, 0);
  prefsLayout->addLayout(Labelled(preferences, "Pick Style:", CB_Pick_Style_), 5, 0);
  prefsLayout->addLayout(Labelled(preferences, "Tool Bar &Style:", ToolBar_Style_), 5, 1);
  prefsLayout->addLayout(Labelled(preferences, "Fa&vorite Team:", Favorite_Team_), 6, 0, 1, 2);

  auto* pointer = new QGroupBox(QStringLiteral("Pointer"), page);
  CB_Pointer_ = MakeList(pointer, "CB_Pointer", {"Arrow", "Cross", "I-Beam", "Size", "Up Arrow", "Custom"});
  // Connected after the list has its items: the first item put into an empty combo box becomes
  // current and emits a signal, and the browse button and the test label below do not exist yet at
  // this point.
  connect(CB_Pointer_, &QComboBox::currentIndexChanged, this, &Prefs::CB_Pointer_Click);
  BUT_IconBrowse_ = MakeButton(pointer, "BUT_IconBrowse", "B&rowse...");
  BUT_IconBrowse_->setEnabled(false);  // only the custom pointer has a file
  connect(BUT_IconBrowse_, &QPushButton::clicked, this, &Prefs::BUT_IconBrowse_Click);
  MouseIconPix_ = new QLabel(pointer);
  MouseIconPix_->setObjectName(QStringLiteral("MouseIconPix"));
  MouseIconPix_->setFixedSize(38, 38);
  MouseIconPix_->setFrameShape(QFrame::Panel);
  MouseIconPix_->setFrameShadow(QFrame::Sunken);
  MouseIconPix_->setAlignment(Qt::AlignCenter);
  MouseTest_ = new QLabel(QStringLiteral("Move mouse over here to test the pointer"), pointer);
  MouseTest_->setObjectName(QStringLiteral("MouseTest"));
  MouseTest_->setFrameShape(QFrame::Panel);
  MouseTest_->setFrameShadow(QFrame::Sunken);
  MouseTest_->setAlignment(Qt::AlignCenter);
  MouseTest_->setWordWrap(true);
  MouseTest_->setMinimumHeight(38);
  // Without tracking, a widget gets mouse moves only while a button is held down. The event filter
  // on the next line lets the dialog see the label's events before the label does.
  MouseTest_->setMouseTracking(true);
  MouseTest_->installEventFilter(this);
  auto* pointerLayout = new QGridLayout(pointer);
  pointerLayout->addLayout(Labelled(pointer, "&Pointer Style:", CB_Pointer_), 0, 0);
  // Labelled returns the row's layout, so further widgets can be appended to it, here the preview
  // of the custom pointer after the browse button.
  auto* custom = Labelled(pointer, "Custom Po&inter:", BUT_IconBrowse_);
  custom->addWidget(MouseIconPix_);
  pointerLayout->addLayout(custom, 0, 1);
  pointerLayout->addWidget(MouseTest_, 1, 0, 1, 2);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(background);
  layout->addWidget(preferences);
  layout->addWidget(pointer);
  return page;
}

// The boxes are not named here: a row in kFlagBoxes with this page number is enough to make one
// appear. Its "shown" rule picks the group, IfY for the warnings and the other rule for the
// deletes, and the same rule decides in LoadPrefs how a blank setting is read.
QWidget* Prefs::BuildConfirmationPage() {
  auto* page = new QWidget(this);
  auto* warnings = new QGroupBox(QStringLiteral("Warning Confirmation"), page);
  auto* deletes = new QGroupBox(QStringLiteral("Delete Confirmation"), page);
  auto* warningLayout = new QVBoxLayout(warnings);
  auto* deleteLayout = new QVBoxLayout(deletes);
  for (const FlagBox& flag : kFlagBoxes) {
    if (flag.page != PAGE_CONFIRMATION) continue;
    QCheckBox* box = Flag(this, flag.name);
    (flag.shown == Shown::IfY ? warningLayout : deleteLayout)->addWidget(box);
  }
  warningLayout->addStretch();
  deleteLayout->addStretch();
  auto* layout = new QHBoxLayout(page);
  layout->addWidget(warnings, 3);
  layout->addWidget(deletes, 2);
  return page;
}

// Builds the editor, autosave and report groups. The editor and browser choices follow one
// pattern: a default and a custom radio button, and a path box with a browse button for the custom
// program.
QWidget* Prefs::BuildToolsPage() {
  auto* page = new QWidget(this);

  auto* editor = new QGroupBox(QStringLiteral("Text Editor"), page);
  // The editor pair and the browser pair further down sit in different group boxes, so choosing in
  // one pair does not clear the other.
  RB_DefaultTextEditor_ = MakeRadio(editor, "RB_DefaultTextEditor", "Use Default Te&xt Editor");
  RB_CustomTextEditor_ = MakeRadio(editor, "RB_CustomTextEditor", "Use Custom Text Ed&itor");
  TXT_TextEditor_ = MakeBox(editor, "TXT_TextEditor", 255);
  auto* editorBrowse = MakeButton(editor, "BUT_TextEditorBrowse", "Browse...");
  connect(editorBrowse, &QPushButton::clicked, this, &Prefs::BUT_TextEditorBrowse_Click);
  auto* editorLayout = new QVBoxLayout(editor);
  editorLayout->addWidget(RB_DefaultTextEditor_);
  editorLayout->addWidget(RB_CustomTextEditor_);
  auto* editorRow = Labelled(editor, "Custom:", TXT_TextEditor_);
  editorRow->addWidget(editorBrowse);
  editorLayout->addLayout(editorRow);

  auto* autosave = new QGroupBox(QStringLiteral("Autosave"), page);
  Autosave_ = Flag(this, "Autosave");
  // This handler runs on a user's click. LoadPrefs sets the box with its signals blocked, so
  // LoadToolsPage calls Autosave_Click itself.
  connect(Autosave_, &QCheckBox::toggled, this, &Prefs::Autosave_Click);
  AutoSavePlayers_ = MakeBox(autosave, "AutoSavePlayers", 2);
  AutoSavePlayers_->setFixedWidth(36);
  auto* autosaveLayout = new QHBoxLayout(autosave);
  autosaveLayout->addWidget(Autosave_);
  autosaveLayout->addSpacing(12);
  autosaveLayout->addWidget(new QLabel(QStringLiteral("After ever&y"), autosave));
  autosaveLayout->addWidget(AutoSavePlayers_);
  autosaveLayout->addWidget(new QLabel(QStringLiteral("players"), autosave));
  autosaveLayout->addStretch();
  // Item 0 of the row is the check box, item 1 the spacing and item 2 the "After every" label. The
  // cast is unchecked, so anything inserted before the label must change this index. The buddy
  // makes the label's Alt+Y move the focus to the number box.
  static_cast<QLabel*>(autosaveLayout->itemAt(2)->widget())->setBuddy(AutoSavePlayers_);

  auto* reports = new QGroupBox(QStringLiteral("Reports"), page);
  CB_ReportDefault_ = MakeList(reports, "CB_ReportDefault", {"Web", "Export", "Mail", "Print", "Preview", "PDF"});
  auto* reportFont = MakeButton(reports, "cmdReportFont", "Font...");
  connect(reportFont, &QPushButton::clicked, this, &Prefs::cmdReportFont_Click);
  labReportFont_ = new QLabel(reports);
  labReportFont_->setObjectName(QStringLiteral("labReportFont"));
  labReportFont_->setFrameShape(QFrame::Panel);
  labReportFont_->setFrameShadow(QFrame::Sunken);
  labReportFont_->setMinimumWidth(160);
  // On this desktop the second way shows the folder of the written pages in the file manager.
  CB_WebDisplay_ = MakeList(reports, "CB_WebDisplay", {"Browser", "File Manager"});
  RB_DefaultBrowser_ = MakeRadio(reports, "RB_DefaultBrowser", "Use Def&ault HTML Browser");
  RB_CustomBrowser_ = MakeRadio(reports, "RB_CustomBrowser", "Use C&ustom HTML Browser");
  TXT_Browser_ = MakeBox(reports, "TXT_Browser", 255);
  auto* webBrowse = MakeButton(reports, "BUT_WebBrowse", "Browse...");
  connect(webBrowse, &QPushButton::clicked, this, &Prefs::BUT_WebBrowse_Click);
  auto* reportsLayout = new QGridLayout(reports);
  reportsLayout->addLayout(Labelled(reports, "D&efault:", CB_ReportDefault_), 0, 0);
  reportsLayout->addLayout(Labelled(reports, "Web Display:", CB_WebDisplay_), 0, 1);
  reportsLayout->addWidget(Flag(this, "C_DisplayPrintit"), 1, 0);
  reportsLayout->addWidget(Flag(this, "C_DisplayPrinter"), 1, 1);
  auto* fontRow = Labelled(reports, "Default Font:", labReportFont_);
  fontRow->addWidget(reportFont);
  reportsLayout->addLayout(fontRow, 2, 0, 1, 2);
  reportsLayout->addWidget(RB_DefaultBrowser_, 3, 0);
  reportsLayout->addWidget(RB_CustomBrowser_, 3, 1);
  auto* browserRow = Labelled(reports, "Custom:", TXT_Browser_);
  browserRow->addWidget(webBrowse);
  reportsLayout->addLayout(browserRow, 4, 0, 1, 2);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(editor);
  layout->addWidget(autosave);
  layout->addWidget(reports);
  layout->addStretch();
  return page;
}

// Builds the startup and internet groups. The timeout row is put together by hand, since it needs
// the arrows and the word "seconds" after its box.
QWidget* Prefs::BuildConnectionPage() {
  auto* page = new QWidget(this);
  auto* startup = new QGroupBox(QStringLiteral("Startup Settings"), page);
  auto* startupLayout = new QVBoxLayout(startup);
  for (const char* name : {"c_Startup_Update", "c_Startup_Template", "c_Startup_Announcements"}) {
    startupLayout->addWidget(Flag(this, name));
  }

  auto* internet = new QGroupBox(QStringLiteral("Internet Settings"), page);
  // The lists made with {} are empty until LoadPrefs fills them through FillList, so they have no
  // choice to read before that.
  CB_AccessType_ = MakeList(internet, "CB_AccessType", {});
  TXT_Proxy_ = MakeBox(internet, "TXT_Proxy", 0);
  TXT_ProxyUserName_ = MakeBox(internet, "TXT_ProxyUserName", 50);
  TXT_ProxyPassword_ = MakeBox(internet, "TXT_ProxyPassword", 50);
  TXT_ProxyPassword_->setEchoMode(QLineEdit::Password);
  TXT_Timeout_ = MakeBox(internet, "TXT_Timeout", 3);
  TXT_Timeout_->setFixedWidth(44);
  // The arrows work on the text box beside them, and their range of 1 to 999 fits its limit of
  // three characters.
  auto* upDown = new UpDown(TXT_Timeout_, 1, 999, internet);
  upDown->setObjectName(QStringLiteral("UD_TimeOut"));
  CB_PostOrGet_ = MakeList(internet, "CB_PostOrGet", {});
  cbFTPSession_ = MakeList(internet, "cbFTPSession", {});
  auto* timeout = Labelled(internet, "Time Out:", TXT_Timeout_);
  timeout->addWidget(upDown);
  timeout->addWidget(new QLabel(QStringLiteral("seconds"), internet));
  timeout->addStretch();
  auto* internetLayout = new QGridLayout(internet);
  internetLayout->addLayout(Labelled(internet, "Access Type:", CB_AccessType_), 0, 0);
  internetLayout->addLayout(Labelled(internet, "Proxy:", TXT_Proxy_), 1, 0, 1, 2);
  internetLayout->addLayout(Labelled(internet, "User Name:", TXT_ProxyUserName_), 2, 0);
  internetLayout->addLayout(Labelled(internet, "Password:", TXT_ProxyPassword_), 2, 1);
  internetLayout->addLayout(timeout, 3, 0);
  internetLayout->addLayout(Labelled(internet, "Call Action:", CB_PostOrGet_), 3, 1);
  internetLayout->addWidget(Flag(this, "c_CheckConnection"), 4, 0);
  internetLayout->addWidget(Flag(this, "c_AutoHangup"), 4, 1);
  internetLayout->addLayout(Labelled(internet, "FTP Session:", cbFTPSession_), 5, 0);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(startup);
  layout->addWidget(internet);
  layout->addStretch();
  return page;
}

// Builds the mail type row and the SMTP groups. The options, login and encoding groups are
// children of the SMTP group, so disabling that group would disable them with it.
QWidget* Prefs::BuildMailPage() {
  auto* page = new QWidget(this);
  auto* mail = new QGroupBox(QStringLiteral("Mail"), page);
  MailType_ = MakeList(mail, "MailType", {});
  // LoadMailPage sets this list with its signals blocked and then calls the handler itself, so a
  // change to the handler affects the opening of the dialog as well as a user's choice.
  connect(MailType_, &QComboBox::currentIndexChanged, this, &Prefs::MailType_Click);
  cbTO_ = MakeList(mail, "cbTO", {});
  CB_AttachType_ = MakeList(mail, "CB_AttachType", {"HTML", "PDF"});
  txtMailChar_ = MakeBox(mail, "txtMailChar", 1);
  txtMailChar_->setFixedWidth(28);
  auto* mailLayout = new QGridLayout(mail);
  mailLayout->addLayout(Labelled(mail, "Type:", MailType_), 0, 0);
  mailLayout->addLayout(Labelled(mail, "Send:", cbTO_), 0, 1);
  mailLayout->addLayout(Labelled(mail, "Attach:", CB_AttachType_), 0, 2);
  mailLayout->addLayout(Labelled(mail, "Sep Char:", txtMailChar_), 1, 0);
  mailLayout->addWidget(Flag(this, "cb_SMTPLog"), 1, 1);

  auto* smtp = new QGroupBox(QStringLiteral("SMTP Settings"), page);
  txtServer_ = MakeBox(smtp, "txtServer", 0);
  txtPopServer_ = MakeBox(smtp, "txtPopServer", 0);
  // Ports run to 65535: five digits.
  txtPort_ = MakeBox(smtp, "txtPort", 5);
  txtConnectTimeout_ = MakeBox(smtp, "txtConnectTimeout", 4);
  txtConnectRetries_ = MakeBox(smtp, "txtConnectRetries", 4);
  txtMsgTimeoutNoAttachments_ = MakeBox(smtp, "txtMsgTimeoutNoAttachments", 6);
  txtMsgTimeoutWithAttachments_ = MakeBox(smtp, "txtMsgTimeoutWithAttachments", 6);
  // The number boxes differ in how much text they accept, from four to six characters, but get one
  // width so that their columns line up.
  for (QLineEdit* number : {txtPort_, txtConnectTimeout_, txtConnectRetries_, txtMsgTimeoutNoAttachments_,
                            txtMsgTimeoutWithAttachments_}) {
    number->setFixedWidth(56);
  }
  auto* numbers = new QGridLayout;
  numbers->addWidget(new QLabel(QStringLiteral("SMTP Server:"), smtp), 0, 0);
  numbers->addWidget(txtServer_, 0, 1, 1, 3);
  numbers->addWidget(new QLabel(QStringLiteral("POP Server:"), smtp), 1, 0);
  numbers->addWidget(txtPopServer_, 1, 1, 1, 3);
  numbers->addWidget(new QLabel(QStringLiteral("SMTP Port:"), smtp), 2, 0);
  numbers->addWidget(txtPort_, 2, 1);
  numbers->addWidget(new QLabel(QStringLiteral("Connection Timeout:"), smtp), 2, 2);
  numbers->addWidget(txtConnectTimeout_, 2, 3);
  numbers->addWidget(new QLabel(QStringLiteral("Connect Retries:"), smtp), 3, 2);
  numbers->addWidget(txtConnectRetries_, 3, 3);
  numbers->addWidget(new QLabel(QStringLiteral("Msg Timeout:"), smtp), 4, 0);
  numbers->addWidget(txtMsgTimeoutNoAttachments_, 4, 1);
  numbers->addWidget(new QLabel(QStringLiteral("- No Attachments"), smtp), 4, 2);
  numbers->addWidget(txtMsgTimeoutWithAttachments_, 5, 1);
  numbers->addWidget(new QLabel(QStringLiteral("- With Attachments"), smtp), 5, 2);

  auto* options = new QGroupBox(QStringLiteral("Options"), smtp);
  cb_HostValidation_ = MakeList(options, "cb_HostValidation", {});
  auto* optionsLayout = new QVBoxLayout(options);
  optionsLayout->addWidget(Flag(this, "cbSplitSend"));
  optionsLayout->addLayout(Labelled(options, "Host Validation:", cb_HostValidation_));
  optionsLayout->addWidget(Flag(this, "cbEmailValidation"));

  auto* login = new QGroupBox(QStringLiteral("Authentication"), smtp);
  // Both boxes are kept in members because LoadMailPage reads them together: either login switches
  // on the user name and password they share.
  ckLogin_ = Flag(this, "ckLogin");
  ckPopLogin_ = Flag(this, "ckPopLogin");
  for (QCheckBox* box : {ckLogin_, ckPopLogin_}) {
    box->setToolTip(QStringLiteral("Use Login Authorization When Connecting to a Host"));
  }
  connect(ckLogin_, &QCheckBox::toggled, this, &Prefs::ckLogin_Click);
  connect(ckPopLogin_, &QCheckBox::toggled, this, &Prefs::ckPopLogin_Click);
  txtUserName_ = MakeBox(login, "txtUserName", 0);
  txtPassword_ = MakeBox(login, "txtPassword", 0);
  txtPassword_->setEchoMode(QLineEdit::Password);
  auto* loginLayout = new QGridLayout(login);
  loginLayout->addWidget(ckLogin_, 0, 0);
  loginLayout->addWidget(ckPopLogin_, 0, 1);
  loginLayout->addWidget(new QLabel(QStringLiteral("Username:"), login), 1, 0);
  loginLayout->addWidget(txtUserName_, 1, 1);
  loginLayout->addWidget(new QLabel(QStringLiteral("Password:"), login), 2, 0);
  loginLayout->addWidget(txtPassword_, 2, 1);

  auto* encoding = new QGroupBox(QStringLiteral("Attachment Encoding"), smtp);
  // This pair has a group box of its own, so it is exclusive by itself. LoadMailPage ticks MIME
  // for a stored 0 and UUEncoded for other numbers.
  optMime_ = MakeRadio(encoding, "optMime", "MIME Encoded (Recommended)");
  optMime_->setToolTip(QStringLiteral("Use MIME encoding for Mail & Attachments."));
  optUUEncode_ = MakeRadio(encoding, "optUUEncode", "UUEncoded");
  optUUEncode_->setToolTip(QStringLiteral("Use UU Encoding for Attachments."));
  auto* encodingLayout = new QVBoxLayout(encoding);
  encodingLayout->addWidget(optMime_);
  encodingLayout->addWidget(optUUEncode_);

  auto* smtpLayout = new QGridLayout(smtp);
  smtpLayout->addLayout(numbers, 0, 0, 1, 2);
  smtpLayout->addWidget(options, 1, 0);
  smtpLayout->addWidget(login, 1, 1);
  smtpLayout->addWidget(encoding, 2, 0);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(mail);
  layout->addWidget(smtp);
  layout->addStretch();
  return page;
}

// Builds the base font, shutdown and progress bar controls. The base font button is kept in a
// member because LoadControlsPage may hide it.
QWidget* Prefs::BuildControlsPage() {
  auto* page = new QWidget(this);
  auto* application = new QGroupBox(QStringLiteral("Application Settings"), page);
  cmdBaseFont_ = MakeButton(application, "cmdBaseFont", "Base Font...");
  connect(cmdBaseFont_, &QPushButton::clicked, this, &Prefs::cmdBaseFont_Click);
  cbShutdown_ = MakeList(application, "cbShutdown", {});
  auto* applicationLayout = new QHBoxLayout(application);
  applicationLayout->addWidget(cmdBaseFont_);
  applicationLayout->addSpacing(16);
  applicationLayout->addLayout(Labelled(application, "Shutdown:", cbShutdown_));
  applicationLayout->addStretch();

  auto* bars = new QGroupBox(QStringLiteral("Progress Bars"), page);
  cmdPBForeColor_ = MakeColorButton(bars, "cmdPBForeColor");
  cmdPBBackColor_ = MakeColorButton(bars, "cmdPBBackColor");
  // Both colour buttons use the same handler as the grid corners; the captured pointer tells it
  // which button to recolour.
  for (QPushButton* button : {cmdPBForeColor_, cmdPBBackColor_}) {
    connect(button, &QPushButton::clicked, this, [this, button] { ColorButton_Click(button); });
  }
  cbPBScrolling_ = MakeList(bars, "cbPBScrolling", {});
  auto* barsLayout = new QGridLayout(bars);
  barsLayout->addLayout(Labelled(bars, "Fore Color:", cmdPBForeColor_), 0, 0);
  barsLayout->addLayout(Labelled(bars, "Back Color:", cmdPBBackColor_), 0, 1);
  barsLayout->addLayout(Labelled(bars, "Scrolling:", cbPBScrolling_), 1, 0);
  barsLayout->addWidget(Flag(this, "rbPB3D"), 1, 1);
  barsLayout->addWidget(Flag(this, "rbPBBorder"), 2, 1);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(application);
  layout->addWidget(bars);
  layout->addStretch();
  return page;
}

// ---- LoadPrefs ----

void Prefs::LoadPrefs() {
  // Fills the widgets from AppSettings in three steps: the flag boxes, the lists, then the pages.
  // The page loaders come last because they call handlers and read boxes that the first two steps
  // have set; LoadMailPage, for instance, tests the login boxes.
  const core::Settings& s = core::AppSettings();
  for (const FlagBox& flag : kFlagBoxes) {
    QCheckBox* box = Flag(this, flag.name);
    // With signals blocked, handlers such as Autosave_Click do not run while the other widgets
    // still lack their values. The page loaders call the needed ones afterwards.
    const QSignalBlocker quiet(box);
    const QString value = s.Value(QString::fromLatin1(flag.setting));
    // The two rules differ for a value that is neither "Y" nor "N": with IfY a blank setting
    // leaves the box clear, with the other rule it ticks the box.
    box->setChecked(flag.shown == Shown::IfY ? value == QLatin1String("Y") : value != QLatin1String("N"));
  }
  // These lists must have their items before the loop below, which passes the item count to ItemOf
  // and can only choose an item that exists. For the lists in kLists the position of an item is
  // what gets stored, so reordering the texts would change the meaning of saved settings.
  FillList(CB_AccessType_, {"Default", "Direct", "Named Proxy"});
  FillList(CB_PostOrGet_, {"GET", "POST"});
  FillList(cbFTPSession_, {"Active", "Passive"});
  FillList(cb_HostValidation_, {"None", "Syntax", "Ping", "DNS"});
  FillList(cbTO_, {"To", "Cc", "Bcc"});
  FillList(MailType_, {"None", "MAPI", "SMTP", "BK"});
  FillList(cbPBScrolling_, {"Standard", "Smooth"});
  FillList(cbShutdown_, {"Standard End", "Forced End"});
  for (const ListBox& list : kLists) {
    // The name in the table must be the object name of a combo box that BuildPages has made,
    // because the result is used directly.
    auto* combo = findChild<QComboBox*>(QString::fromLatin1(list.name));
    const QSignalBlocker quiet(combo);
    combo->setCurrentIndex(ItemOf(s.Value(QString::fromLatin1(list.setting)), combo->count()));
  }
  LoadDisplayPage();
  LoadToolsPage();
  LoadConnectionPage();
  LoadControlsPage();
  LoadMailPage();
}

// Shows the stored look of the bracket and the pointer. A style of "C" or "I" picks the custom
// grid or the image; anything else, blank included, picks the default grid.
void Prefs::LoadDisplayPage() {
  const core::Settings& s = core::AppSettings();
  const QString style = s.Value(QStringLiteral("Background Style"));
  (style == QLatin1String("C") ? RB_GridColor_ : style == QLatin1String("I") ? RB_GridImage_ : RB_GridDefault_)
      ->setChecked(true);
  // The four settings go to the buttons by position, in the order in which BuildDisplayPage added
  // them.
  for (int i = 0; i < 4; ++i) SetButtonColor(gridColors_[i], ColorNumber(s.Value(QString::fromLatin1(kGridSettings[i]))));
  TXT_BackgroundImage_->setText(s.Value(QStringLiteral("Background Image")).trimmed());
  bracketFont_ = FontSetting(s, "Bracket Font");
  seedFont_ = FontSetting(s, "Seed Font");
  Favorite_Team_->setText(core::TrimRight(s.Value(QStringLiteral("Favorite Team"))));

  // Choosing the stored pointer runs the list's click handling; a code outside the list
  // chooses nothing.
  const int code = s.Value(QStringLiteral("Pointer")).trimmed().toInt();
  // The setting holds a pointer code, not a list position, so PointerItem translates it. Blank or
  // non-numeric text becomes code 0 through toInt.
  CB_Pointer_->setCurrentIndex(PointerItem(code));
  // Setting the index signals only when it changes, so the handler is also called directly;
  // otherwise it would not run when the stored pointer is the item already chosen.
  CB_Pointer_Click();
  // Taken after the click handling, so the stored file name is the one ShowPointerFile works with,
  // whatever the handler did before.
  pointerFile_ = s.Value(QStringLiteral("Mouse Icon"));
  ShowPointerFile();
}

// A type of "D" picks the default editor or browser; other values, a blank one included, pick the
// custom one. The custom paths are filled in either way, so an unused path is not lost at the next
// save.
void Prefs::LoadToolsPage() {
  const core::Settings& s = core::AppSettings();
  (s.Value(QStringLiteral("Text Editor Type")) == QLatin1String("D") ? RB_DefaultTextEditor_ : RB_CustomTextEditor_)
      ->setChecked(true);
  TXT_TextEditor_->setText(s.Value(QStringLiteral("Custom Text Editor")).trimmed());
  AutoSavePlayers_->setText(s.Value(QStringLiteral("Autosave Players")).trimmed());
  // Called by hand because LoadPrefs ticked the box without a signal; it needs the box already
  // set.
  Autosave_Click();
  // The report font's name is the one part that comes from the settings here, and SaveOtherPages
  // likewise stores just the name.
  reportFont_.Name = core::TrimRight(s.Value(QStringLiteral("Report Font Name")));
  ShowReportFont();
  (s.Value(QStringLiteral("Browser Type")) == QLatin1String("D") ? RB_DefaultBrowser_ : RB_CustomBrowser_)
      ->setChecked(true);
  TXT_Browser_->setText(s.Value(QStringLiteral("Custom Browser")).trimmed());
}

// Fills the internet settings, including two lists whose stored codes are not list positions and
// so are translated by hand.
void Prefs::LoadConnectionPage() {
  const core::Settings& s = core::AppSettings();
  Flag(this, "c_Startup_Template")->setVisible(true);
  TXT_Proxy_->setText(s.Value(QStringLiteral("Proxy")).trimmed());
  TXT_ProxyUserName_->setText(s.Value(QStringLiteral("ProxyUserName")).trimmed());
  TXT_ProxyPassword_->setText(s.Value(QStringLiteral("ProxyPassword")).trimmed());
  TXT_Timeout_->setText(s.Value(QStringLiteral("Timeout")));
  // "1" is POST, item 1; other values show GET. SaveOtherPages writes "1" for POST and "3" for
  // GET, so both choices survive a round trip.
  CB_PostOrGet_->setCurrentIndex(s.Value(QStringLiteral("Post or Get")) == QLatin1String("1") ? 1 : 0);
  // "A" is Active, item 0; other values, a blank one included, show Passive.
  cbFTPSession_->setCurrentIndex(s.Value(QStringLiteral("FTP Session")) == QLatin1String("A") ? 0 : 1);
}

// Loads the base font into baseFont_ and the bar colours onto their buttons.
void Prefs::LoadControlsPage() {
  const core::Settings& s = core::AppSettings();
  baseFont_.Name = s.Value(QStringLiteral("App Font Name")).trimmed();
  baseFont_.Size = s.Number(QStringLiteral("App Font Size"));
  baseFont_.Bold = s.Truth(QStringLiteral("App Font Bold"));
  baseFont_.Italic = s.Truth(QStringLiteral("App Font Italic"));
  // Hiding the button only takes away the way to pick a font. baseFont_ is loaded regardless,
  // since SaveOtherPages writes it back even when the button was hidden.
  cmdBaseFont_->setVisible(s.Truth(QStringLiteral("App Font Active")));
  SetButtonColor(cmdPBForeColor_, ColorNumber(s.Value(QStringLiteral("PB ForeColor"))));
  SetButtonColor(cmdPBBackColor_, ColorNumber(s.Value(QStringLiteral("PB BackColor"))));
}

// Fills the texts first and leaves the enabled states to the end, because they depend on the login
// boxes and the mail type together.
void Prefs::LoadMailPage() {
  const core::Settings& s = core::AppSettings();
  txtMailChar_->setText(s.Value(QStringLiteral("Mail Char")).trimmed());
  txtServer_->setText(s.Value(QStringLiteral("SMTP Server")));
  txtPopServer_->setText(s.Value(QStringLiteral("SMTP POP Server")));
  txtUserName_->setText(s.Value(QStringLiteral("SMTP Username")));
  txtPassword_->setText(s.Value(QStringLiteral("SMTP Password")));
  for (const NumberBox& number : kMailNumbers) {
    // toLongLong gives 0 for text that is not a whole number, so a blank setting shows as "0" and
    // " 25 " as "25".
    findChild<QLineEdit*>(QString::fromLatin1(number.name))
        ->setText(QString::number(s.Value(QString::fromLatin1(number.setting)).trimmed().toLongLong()));
  }
  (s.Number(QStringLiteral("SMTP Encode Type")) == 0 ? optMime_ : optUUEncode_)->setChecked(true);

  // The login boxes, then the mail type, whose rules decide the final enabled states.
  ckPopLogin_Click();
  // The incoming and the outgoing login use the same name and password, so either box is enough to
  // open the two fields.
  SetOn(txtUserName_, ckLogin_->isChecked() || ckPopLogin_->isChecked());
  SetOn(txtPassword_, ckLogin_->isChecked() || ckPopLogin_->isChecked());
  // Blank text gives 0 and so shows "None".
  const int type = s.Value(QStringLiteral("Mail Type")).trimmed().toInt();
  {
    // Blocked so that the handler does not run from the index change as well; the call after this
    // block then runs it once, even if the index stays the same. As an example, a stored 3 selects
    // item 2, "SMTP", and a stored 5 leaves the list without a choice.
    const QSignalBlocker quiet(MailType_);
    // 0 is "None"; any other value v is item v - 1 (a stored 1 shows "None" too).
    MailType_->setCurrentIndex(type == 0 ? 0 : (type >= 1 && type <= 4 ? type - 1 : -1));
  }
  MailType_Click();
}

// ---- SavePrefs ----

void Prefs::SavePrefs() {
  // The counterpart of LoadPrefs: it writes the widgets and the font, colour and pointer members
  // back to AppSettings. A setting added to a page needs both directions, unless its row in one of
  // the tables already brings it into the loops.
  core::Settings& s = core::AppSettings();
  for (const FlagBox& flag : kFlagBoxes) {
    // An explicit answer is written for a clear box as well, so the blank values that LoadPrefs
    // reads by each box's rule do not remain after a save.
    s.SetValue(QString::fromLatin1(flag.setting), YN(Flag(this, flag.name)->isChecked()));
  }
  for (const ListBox& list : kLists) {
    // The position itself is stored, with the first item as 0.
    const int item = findChild<QComboBox*>(QString::fromLatin1(list.name))->currentIndex();
    // A list with no choice leaves its value as it was.
    if (item >= 0) s.SetValue(QString::fromLatin1(list.setting), QString::number(item));
  }
  SaveDisplayPage();
  SaveOtherPages();
  SaveMailPage();
}

// Stores the display page and then passes the bar settings on to the main window. The style
// letters "I", "C" and "D" are those LoadDisplayPage understands.
void Prefs::SaveDisplayPage() {
  core::Settings& s = core::AppSettings();
  s.SetValue(QStringLiteral("Background Style"), RB_GridImage_->isChecked()   ? QStringLiteral("I")
                                                 : RB_GridColor_->isChecked() ? QStringLiteral("C")
                                                                              : QStringLiteral("D"));
  // Position i must mean the same corner here as in LoadDisplayPage, or the colours would move
  // around at each save.
  for (int i = 0; i < 4; ++i) s.SetValue(QString::fromLatin1(kGridSettings[i]), QString::number(ButtonColor(gridColors_[i])));
  s.SetValue(QStringLiteral("Background Image"), TXT_BackgroundImage_->text());
  StoreFont(s, "Bracket Font", bracketFont_);
  StoreFont(s, "Seed Font", seedFont_);
  s.SetValue(QStringLiteral("Favorite Team"), Favorite_Team_->text());
  // Stores the pointer's code from chosenPointer_ rather than the list position, the form
  // PointerItem expects at the next load. Without a choice, as after an unknown code, the stored
  // code stays.
  if (CB_Pointer_->currentIndex() >= 0) s.SetValue(QStringLiteral("Pointer"), QString::number(chosenPointer_));
  // On this desktop file names differ by their capitals, so only the same spelling is the same file.
  pointerFileChanged_ = pointerFile_.trimmed() != s.Value(QStringLiteral("Mouse Icon")).trimmed();
  // Must stay after the comparison above, which needs the old name; with the order reversed the
  // two would match and a new file would go unnoticed.
  s.SetValue(QStringLiteral("Mouse Icon"), pointerFile_);

  // The main window follows at once.
  core::Services& main = core::services();
  // The functions in Services are optional, so each is tested before its call; an unset one is
  // skipped and the settings are still stored.
  if (main.ShowToolBar) main.ShowToolBar(Tool_Bar_->isChecked());
  // Item 0, "Raised", passes 0; "Flat" passes 1, and so does a list without a choice.
  if (main.SetToolBarStyle) main.SetToolBarStyle(ToolBar_Style_->currentIndex() == 0 ? 0 : 1);
  if (main.ShowStatusBar) main.ShowStatusBar(Status_Bar_->isChecked());
}

// Stores the tools, connection and controls pages in the codes their loaders read.
void Prefs::SaveOtherPages() {
  core::Settings& s = core::AppSettings();
  s.SetValue(QStringLiteral("Text Editor Type"), RB_DefaultTextEditor_->isChecked() ? QStringLiteral("D") : QStringLiteral("C"));
  s.SetValue(QStringLiteral("Custom Text Editor"), TXT_TextEditor_->text());
  // Trimmed like the text LoadToolsPage shows, so spaces typed around the number are not kept.
  s.SetValue(QStringLiteral("Autosave Players"), AutoSavePlayers_->text().trimmed());
  s.SetValue(QStringLiteral("Report Font Name"), reportFont_.Name);
  s.SetValue(QStringLiteral("Browser Type"), RB_DefaultBrowser_->isChecked() ? QStringLiteral("D") : QStringLiteral("C"));
  s.SetValue(QStringLiteral("Custom Browser"), TXT_Browser_->text());

  s.SetValue(QStringLiteral("Proxy"), TXT_Proxy_->text());
  s.SetValue(QStringLiteral("ProxyUserName"), TXT_ProxyUserName_->text());
  s.SetValue(QStringLiteral("ProxyPassword"), TXT_ProxyPassword_->text());
  s.SetValue(QStringLiteral("Timeout"), TXT_Timeout_->text());
  // GET is stored as "3", not as its position 0; LoadConnectionPage accepts anything but "1" as
  // GET.
  s.SetValue(QStringLiteral("Post or Get"), CB_PostOrGet_->currentIndex() == 1 ? QStringLiteral("1") : QStringLiteral("3"));
  s.SetValue(QStringLiteral("FTP Session"), cbFTPSession_->currentIndex() == 0 ? QStringLiteral("A") : QStringLiteral("P"));

  s.SetValue(QStringLiteral("App Font Name"), baseFont_.Name);
  s.SetValue(QStringLiteral("App Font Size"), QString::number(baseFont_.Size));
  s.SetValue(QStringLiteral("App Font Bold"), TrueFalse(baseFont_.Bold));
  s.SetValue(QStringLiteral("App Font Italic"), TrueFalse(baseFont_.Italic));
  // Called after the four font settings are stored, so a main window that reads its font from the
  // settings gets the new one.
  if (core::services().RefontMainWindow) core::services().RefontMainWindow();
  // The colours are stored as decimal text, the form ColourOfValue reads when a progress bar is
  // styled.
  s.SetValue(QStringLiteral("PB ForeColor"), QString::number(ButtonColor(cmdPBForeColor_)));
  s.SetValue(QStringLiteral("PB BackColor"), QString::number(ButtonColor(cmdPBBackColor_)));
}

// Stores the mail page. The mail type goes first, because the account reminder and the scheduled
// mail of the open pool depend on it; neither of them stops the rest from being saved.
void Prefs::SaveMailPage() {
  core::Settings& s = core::AppSettings();
  s.SetValue(QStringLiteral("Mail Char"), txtMailChar_->text().trimmed());
  const int type = MailType_->currentIndex();
  // Reverses the shift in LoadMailPage: item 0 is stored as 0, item 2 as 3 and item 3 as 4, so a 1
  // is not written here. Without a choice the stored type stays.
  if (type >= 0) s.SetValue(QStringLiteral("Mail Type"), QString::number(type == 0 ? 0 : type + 1));
  // Read back from the settings instead of worked out from the list, so the checks below also
  // cover a type that was left as it was.
  const QString mailType = s.Value(QStringLiteral("Mail Type"));
  // A stored 4 is item 3 of the mail types. The message is a reminder only: the type stays chosen
  // even when the account has no user name.
  if (mailType == QLatin1String("4") && core::GetAccountUserName().trimmed().isEmpty()) {
    core::ShowMessage(HostedMailReminder(), core::MB_ICONINFORMATION, core::kMessageTitle);
  }
  // Without a mail type the open pool cannot mail on schedule; it is not marked as changed.
  if ((mailType == QLatin1String("0") || mailType == QLatin1String("1")) &&
      core::PoolValue(QStringLiteral("ScheduleMail")) == QLatin1String("Y")) {
    // Both 0 and 1 lead here, since LoadMailPage shows either of them as "None".
    core::SetPoolValue(QStringLiteral("ScheduleMail"), QStringLiteral("N"));
  }
  s.SetValue(QStringLiteral("SMTP Server"), txtServer_->text());
  s.SetValue(QStringLiteral("SMTP POP Server"), txtPopServer_->text());
  s.SetValue(QStringLiteral("SMTP Username"), txtUserName_->text());
  s.SetValue(QStringLiteral("SMTP Password"), txtPassword_->text());
  // Runs over the same table as the loading loop, so a number box added there is loaded and saved
  // alike. Its name must match a text box built on the page.
  for (const NumberBox& number : kMailNumbers) {
    s.SetValue(QString::fromLatin1(number.setting),
               WholeNumberText(findChild<QLineEdit*>(QString::fromLatin1(number.name))->text()));
  }
  // The reverse of LoadMailPage, where 0 ticks MIME and other numbers tick UUEncoded.
  s.SetValue(QStringLiteral("SMTP Encode Type"), optMime_->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
}

}  // namespace core_forms
