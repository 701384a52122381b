/*
 * Describes the Preferences controls as table rows and supplies the helpers that build them and
 * convert between setting texts and control states. Each row ties an object name to a setting
 * name, so a control made under that name can be found again and matched with its stored value.
 * Reading goes from a setting text through a converter such as ItemOf or FontSetting to the
 * control; storing goes back through YN, PointerCodeOf, ButtonColor or StoreFont. No state is kept
 * here: the tables are constant, and a colour button carries its own number.
 */
#include "core/forms/prefsparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <climits>

#include "core/forms/formhelpers.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/shell.h"
#include "core/text.h"
#include "platform/forms/colors.h"

namespace core_forms::prefs_parts {

using P = Prefs;

// Each row gives the page, object name, caption, setting and show rule. The rule also decides how
// a blank setting looks: UnlessN shows it checked, IfY unchecked, so changing a row's rule changes
// the default a user sees. An ampersand in a caption marks the access key. Object names must stay
// unique among the dialog's check boxes, because Flag returns a single match.
const std::initializer_list<FlagBox> kFlagBoxes = {
    {P::PAGE_DISPLAY, "c_Sizer", "Auto Size Bracket", "Sizer", Shown::UnlessN},
    {P::PAGE_DISPLAY, "C_OpenLastFile", "Auto Open Last Pool", "Open Last File", Shown::UnlessN},
    {P::PAGE_DISPLAY, "C_CarryForwardWrong", "Carry Forward &Wrong Picks", "Carry Forward Wrong Picks", Shown::UnlessN},
    {P::PAGE_DISPLAY, "Display_Favorite", "Favorite Team &Message", "Favorite Team Messages", Shown::UnlessN},
    {P::PAGE_DISPLAY, "Status_Bar", "St&atus Bar", "Status Bar", Shown::UnlessN},
    {P::PAGE_DISPLAY, "Tool_Bar", "Tool &Bar", "Tool Bar", Shown::UnlessN},
    {P::PAGE_DISPLAY, "C_StandingsStatus", "Standings Calcu&lation Status", "Standings Calculation Status",
     Shown::UnlessN},
    {P::PAGE_CONFIRMATION, "CB_Warn_PlayerScenarios", "Player Scenario Validation Warnings", "Player Scenario Warning",
     Shown::IfY},
    {P::PAGE_CONFIRMATION, "CB_Warn_DeadlineMet", "Entry Deadline Has Passed Warning", "Deadline Met", Shown::IfY},
    {P::PAGE_CONFIRMATION, "C_WarnBracketFit", "Warn If Bracket Won't Fit On One Page", "Bracket Does Not Fit",
     Shown::IfY},
    {P::PAGE_CONFIRMATION, "C_WarnNotFromPairingsTemplate", "Warn If Not Using Pairings From Template",
     "Pairings Not From Template", Shown::IfY},
    {P::PAGE_CONFIRMATION, "C_ImportStatsWarning", "Display Web Import Statistics", "Import Stats Warning", Shown::IfY},
    {P::PAGE_CONFIRMATION, "C_WarnWebProcessTwice", "Warn If Web Pick Already Processed",
     "Web Pick Already Processed Warn", Shown::IfY},
    {P::PAGE_CONFIRMATION, "C_WarnRemoteProcessTwice", "Warn If Remote Pick Already Processed",
     "Remote Pick Already Processed Warn", Shown::IfY},
    {P::PAGE_CONFIRMATION, "C_WarnTurnOnAutosave", "Warn For AutoSave After First Player", "AutoSave Warn", Shown::IfY},
    {P::PAGE_CONFIRMATION, "C_WarnNetworkerProcessTwice", "Warn If Network Pick Already Processed",
     "Networker Pick Already Processed Warn", Shown::IfY},
    {P::PAGE_CONFIRMATION, "C_NoBrowser", "Warn If No Browser Assigned", "No Browser Warning", Shown::IfY},
    {P::PAGE_CONFIRMATION, "C_NoTextEditor", "Warn If No Text Editor Assigned", "No Text Editor Warning", Shown::IfY},
    {P::PAGE_CONFIRMATION, "C_MailWarning", "Warn If No Mail Type Has Been Selected", "Mail Warning", Shown::IfY},
    {P::PAGE_CONFIRMATION, "C_WarnAttach", "Warn The MailTo: Files That Need Attaching", "Attach Warning", Shown::IfY},
    {P::PAGE_CONFIRMATION, "C_DeleteSiteConfirmation", "Custom Web Sites", "Delete Site Confirmation", Shown::UnlessN},
    {P::PAGE_CONFIRMATION, "C_NetworkEntry", "Network Entries", "Delete Network Entry Confirmation", Shown::UnlessN},
    {P::PAGE_CONFIRMATION, "C_DeletePlayerConfirmation", "Players", "Delete Player Confirmation", Shown::UnlessN},
    {P::PAGE_CONFIRMATION, "C_OrgFolder", "Organizer Folders", "Delete Organizer Folder Confirmation", Shown::UnlessN},
    {P::PAGE_CONFIRMATION, "C_OrgEntry", "Organizer Entries", "Delete Organizer Entry Confirmation", Shown::UnlessN},
    {P::PAGE_TOOLS, "Autosave", "Enable Auto&save", "Autosave", Shown::UnlessN},
    {P::PAGE_TOOLS, "C_DisplayPrintit", "Display &Report Selection", "Display Report Selection", Shown::IfY},
    {P::PAGE_TOOLS, "C_DisplayPrinter", "Display Printer Setup", "Display Printer Setup", Shown::IfY},
    {P::PAGE_CONNECTION, "c_Startup_Update", "Check For Product Updates", "Startup Update", Shown::UnlessN},
    {P::PAGE_CONNECTION, "c_Startup_Template", "Check For Template Setup Changes", "Startup Template", Shown::UnlessN},
    {P::PAGE_CONNECTION, "c_Startup_Announcements", "Check For Announcements", "Startup Announcements",
     Shown::UnlessN},
    {P::PAGE_CONNECTION, "c_CheckConnection", "Check For Connection", "Check Connection", Shown::UnlessN},
    {P::PAGE_CONNECTION, "c_AutoHangup", "Auto Hangup On Scheduler", "Auto Hangup", Shown::UnlessN},
    {P::PAGE_MAIL, "cb_SMTPLog", "Log", "Mail Log", Shown::IfY},
    {P::PAGE_MAIL, "cbSplitSend", "Split Send", "Split SMTP", Shown::IfY},
    {P::PAGE_MAIL, "cbEmailValidation", "Validate Addresses", "SMTP Email Validation", Shown::IfY},
    {P::PAGE_MAIL, "ckLogin", "Login", "SMTP Login", Shown::IfY},
    {P::PAGE_MAIL, "ckPopLogin", "POP Login", "SMTP POP Login", Shown::IfY},
    {P::PAGE_CONTROLS, "rbPB3D", "3D", "PB 3D", Shown::IfY},
    {P::PAGE_CONTROLS, "rbPBBorder", "Border", "PB Border", Shown::IfY},
};

// These settings store a position, not a text. Inserting or reordering items in one of these lists
// therefore changes what an already stored number means; a new item belongs at the end.
const std::initializer_list<ListBox> kLists = {
    {"CB_Pick_Style", "Pick Style"},     {"ToolBar_Style", "Tool Bar Style"},
    {"CB_ReportDefault", "Report Default"}, {"CB_WebDisplay", "Web Display"},
    {"CB_AccessType", "Access Type"},    {"cbTO", "Mail Send"},
    {"CB_AttachType", "Attach Type"},    {"cb_HostValidation", "SMTP Host Validation"},
    {"cbShutdown", "Shutdown"},          {"cbPBScrolling", "PB Scrolling"},
};

// The two messages keep a blank box apart from one whose text is not a number, so each row needs
// both.
const std::initializer_list<NumberBox> kMailNumbers = {
    {"txtPort", "SMTP Port", "SMTP Port is required.", "SMTP Port must be numeric."},
    {"txtConnectTimeout", "SMTP Connect Timeout", "Connection timeout is required.",
     "Connection timeout must be numeric."},
    {"txtConnectRetries", "SMTP Connect Retries", "Connection retries is required.",
     "Connection retries must be numeric."},
    {"txtMsgTimeoutNoAttachments", "SMTP Message Timeout No Attachments",
     "Message timeout without attachments is required.", "Message timeout without attachments must be numeric."},
    {"txtMsgTimeoutWithAttachments", "SMTP Message Timeout With Attachments",
     "Message timeout with attachments is required.", "Message timeout with attachments must be numeric."},
};

// The parent owns the button. Auto-default is turned off because Qt turns it on for push buttons
// inside a dialog, and Enter could then press whichever of them has the focus.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// Radio buttons with the same parent exclude each other by default in Qt, so the parent passed
// here also decides which group the option joins.
QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* caption) {
  auto* option = new QRadioButton(QString::fromLatin1(caption), parent);
  option->setObjectName(QString::fromLatin1(name));
  return option;
}

QLineEdit* MakeBox(QWidget* parent, const char* name, int maxLength) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  // Zero must not reach setMaxLength, where it would let no character in; skipping the call keeps
  // Qt's own limit.
  if (maxLength > 0) box->setMaxLength(maxLength);
  return box;
}

// Filling an empty combo box makes Qt select its first item, so a new list shows item 0 until the
// caller sets another position, or -1 for none.
QComboBox* MakeList(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setEditable(false);
  FillList(list, items);
  return list;
}

// The face stays plain until SetButtonColor gives it a colour; the fixed size is needed because an
// empty caption gives the button no useful width.
QPushButton* MakeColorButton(QWidget* parent, const char* name) {
  QPushButton* button = MakeButton(parent, name, "");
  button->setFixedSize(44, 22);
  return button;
}

// The returned row has no parent yet, so the caller must add it to a layout, which then owns it.
// The stretch of 1 gives spare width to the control and none to the label.
QHBoxLayout* Labelled(QWidget* parent, const char* caption, QWidget* control) {
  auto* row = new QHBoxLayout;
  auto* label = new QLabel(QString::fromLatin1(caption), parent);
  label->setBuddy(control);
  row->addWidget(label);
  row->addWidget(control, 1);
  return row;
}

// Searches all levels below the dialog and returns null when no check box has that name.
QCheckBox* Flag(QWidget* dialog, const char* name) { return dialog->findChild<QCheckBox*>(QString::fromLatin1(name)); }

void FillList(QComboBox* list, std::initializer_list<const char*> items) {
  // Clearing and adding the first item both change the current index. Without the blocker,
  // handlers of the list would run while it is empty or half filled.
  const QSignalBlocker quiet(list);
  list->clear();
  for (const char* item : items) list->addItem(QString::fromLatin1(item));
}

// The result suits setCurrentIndex, where -1 selects nothing. With a count of 3, " 2 " gives 2,
// while "3", "-1", "" and "abc" all give -1.
int ItemOf(const QString& value, int count) {
  bool ok = false;
  const int item = value.trimmed().toInt(&ok);
  return ok && item >= 0 && item < count ? item : -1;
}

namespace {
// The position in this array is the item's position in the pointer list, and the values are those
// of PointerCode. The codes have gaps, hence the lookup; the list's items must keep this order,
// and the 6 in both functions below must follow the array's size.
constexpr int kPointerCodes[] = {1, 2, 3, 5, 10, 99};
}  // namespace

// Code 10 gives item 4; code 4, which is not in the table, gives -1.
int PointerItem(int code) {
  for (int i = 0; i < 6; ++i) {
    if (kPointerCodes[i] == code) return i;
  }
  return -1;
}

// Undoes PointerItem: item 3 gives code 5. An item of -1, the empty choice, gives 0, which is no
// pointer code and which StandardPointer turns into the arrow.
int PointerCodeOf(int item) { return item >= 0 && item < 6 ? kPointerCodes[item] : 0; }

// The number itself is kept as a property on the button, since the style sheet holds only the
// resulting face colour. ButtonColor reads that property, so a colour set through the style sheet
// alone would not be stored. The pressed border is spelled out because a styled button loses its
// native pressed look.
void SetButtonColor(QPushButton* button, qint64 color) {
  button->setProperty("BackColor", color);
  const QColor face = platform_forms::QColorFromValue(color);
  button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #404040; }"
                                       " QPushButton:pressed { border: 2px inset #404040; }")
                            .arg(face.name()));
}

// A button that never went through SetButtonColor has no such property and gives 0.
qint64 ButtonColor(const QPushButton* button) { return button->property("BackColor").toLongLong(); }

// Going through a double accepts a text such as "255.0", which an integer parse would refuse. A
// text that is not a number gives 0.
qint64 ColorNumber(const QString& text) { return core::RoundHalfEven(text.trimmed().toDouble()); }

// Reads four settings whose names are the prefix plus a suffix, a blank included. StoreFont must
// use the same suffixes, or a saved font would not be found again.
Prefs::FontCopy FontSetting(const core::Settings& settings, const char* prefix) {
  const QString p = QString::fromLatin1(prefix);
  Prefs::FontCopy font;
  font.Name = core::TrimRight(settings.Value(p + QStringLiteral(" Name")));
  font.Size = settings.Number(p + QStringLiteral(" Size"));
  font.Bold = core::YNToBool(settings.Value(p + QStringLiteral(" Bold")));
  font.Italic = core::YNToBool(settings.Value(p + QStringLiteral(" Italic")));
  return font;
}

void StoreFont(core::Settings& settings, const char* prefix, const Prefs::FontCopy& font) {
  const QString p = QString::fromLatin1(prefix);
  settings.SetValue(p + QStringLiteral(" Name"), font.Name);
  settings.SetValue(p + QStringLiteral(" Size"), QString::number(font.Size));
  settings.SetValue(p + QStringLiteral(" Bold"), YN(font.Bold));
  settings.SetValue(p + QStringLiteral(" Italic"), YN(font.Italic));
}

QFont FontOf(const Prefs::FontCopy& copy) {
  QFont font(copy.Name.trimmed());
  // Qt rejects point sizes of zero or less, so a missing size leaves the default one.
  if (copy.Size > 0) font.setPointSize(copy.Size);
  font.setBold(copy.Bold);
  font.setItalic(copy.Italic);
  return font;
}

QString YN(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }
QString TrueFalse(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// Commas and blanks are taken out as group separators, so "1,234" gives 1234. A comma is thus
// never a decimal sign, and text that still does not parse gives 0.
double NumberOf(const QString& text) {
  QString t = text.trimmed();
  t.remove(QLatin1Char(','));
  t.remove(QLatin1Char(' '));
  return t.toDouble();
}

// The range limit comes before the rounding, so the result fits an int: if "1e12" passes the
// number check, it becomes 2147483647.
QString WholeNumberText(const QString& text) {
  if (!core::IsNumberText(text)) return {};
  // A long: an exponent typed into a short box must not wrap around.
  const double value = std::clamp(NumberOf(text), double(INT_MIN), double(INT_MAX));
  return QString::number(core::RoundHalfEven(value));
}

void SetOn(QWidget* box, bool on) {
  if (on) {
    EnableControl(box, true);
  } else {
    DisableControl(box, true);
  }
}

QString HostedMailReminder() {
  // Only the host part of the product's address goes into the sentence, without scheme or path.
  return QStringLiteral("Before you can use the ") + QUrl(core::kProductWebSite).host() +
         QStringLiteral(" integrated mail feature you must first enter your account information for the Netvora.  "
                        "You can do this by selecting Netvora from the Web menu and entering your account "
                        "information.");
}

}  // namespace core_forms::prefs_parts
