// The Preferences dialog's page changes and checks, OK and Help, the pickers and the
// click handling of its controls; and ShowPreferences.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>

#include "core/bracketlook.h"
#include "core/feedback.h"
#include "core/forms/Prefs.h"
#include "core/forms/formhelpers.h"
#include "core/forms/pointers.h"
#include "core/forms/prefsparts.h"
#include "core/help.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/forms/dialogs.h"

namespace core_forms {

using namespace prefs_parts;

// ---- changing the page ----

void Prefs::PrefStrip_Change(int index) {
  // shownIndex_ is the page in view, so a change to that same page has nothing to check or switch.
  if (index == shownIndex_) return;
  // While loading_ is "Y" the switch goes through unchecked, so filling the pages cannot bring up
  // a fault message.
  if (loading_ != QLatin1String("Y")) {
    // The tab strip stays on the page on show while that page is checked.
    {
      // The blocker keeps the strip's own move from emitting currentChanged, which could enter
      // this handler again. With page 0 on show and tab 3 clicked, the strip goes back to 0 and
      // page 0 is checked; on a pass the strip moves to 3 and PrefStrip_Click(3) switches the
      // page, on a fault everything stays at 0.
      const QSignalBlocker quiet(PrefStrip_);
      PrefStrip_->setCurrentIndex(shownIndex_);
    }
    if (!PrefStrip_BeforeClick()) return;
    const QSignalBlocker quiet(PrefStrip_);
    PrefStrip_->setCurrentIndex(index);
  }
  PrefStrip_Click(index);
}

// True when the page on show may be left. The checks return nothing and report through
// checkFailed_, so it has to be reset first, or an earlier fault would block the change. The
// hourglass set here is taken down by Fault after a failed check and by PrefStrip_Click after a
// passed one.
bool Prefs::PrefStrip_BeforeClick() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  checkFailed_ = QStringLiteral("N");
  RunPageCheck();
  return checkFailed_ != QLatin1String("Y");
}

void Prefs::PrefStrip_Click(int index) {
  if (index == shownIndex_) return;
  ShowPage(index);
  // During loading only the page and shownIndex_ change. pageCode_ and the help topic keep their
  // values, so whoever switches pages then has to set them separately.
  if (loading_ == QLatin1String("Y")) return;
  // pageCode_ must follow shownIndex_, because RunPageCheck picks its check by the code: a stale
  // one would check the page that was left. kPages is indexed by tab position, so its rows must
  // keep the order of the Page enum.
  pageCode_ = QString::fromLatin1(kPages[index].code);
  core::HelpContextId() = kPages[index].topic;
  SetWindowHelpTopic(this, kPages[index].topic);
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Prefs::ShowPage(int index) {
  frames_->setCurrentIndex(index);
  shownIndex_ = index;
}

// The code "C", and any other without a branch, ends in ValidateTheControls, whose body is empty,
// so such a page can be left at once.
void Prefs::RunPageCheck() {
  if (pageCode_ == QLatin1String("D")) {
    ValidatePrefs();
  } else if (pageCode_ == QLatin1String("T")) {
    ValidateTools();
  } else if (pageCode_ == QLatin1String("X")) {
    ValidateConnection();
  } else if (pageCode_ == QLatin1String("M")) {
    ValidateMail();
  } else {
    ValidateTheControls();
  }
}

// The shared end of a failed check. The pointer is reset first so that the message does not appear
// under the hourglass the caller set, and the text is selected afterwards so that typing replaces
// the refused entry. Checks write "return Fault(...)" to stop at their first fault.
void Prefs::Fault(QWidget* field, const QString& text) {
  core::SetMousePointer(core::POINTER_DEFAULT);
  core::ShowMessage(text, core::MB_ICONINFORMATION, core::kMessageTitle);
  SelectAllText(field);
  checkFailed_ = QStringLiteral("Y");
}

// ---- the page checks ----

void Prefs::ValidatePrefs() { ValidateBackgroundImage(); }

// A path is required only for the image choice, but one that is filled in must name an existing
// file even while another grid choice is selected. isFile is false for a folder, so a folder is
// refused too.
void Prefs::ValidateBackgroundImage() {
  const QString image = TXT_BackgroundImage_->text().trimmed();
  if (RB_GridImage_->isChecked() && image.isEmpty()) {
    return Fault(TXT_BackgroundImage_, QStringLiteral("Background image file must be entered."));
  }
  if (!image.isEmpty() && !QFileInfo(image).isFile()) {
    return Fault(TXT_BackgroundImage_, QStringLiteral("Background image file not found."));
  }
}

void Prefs::ValidateTools() { ValidateAutoSave(); }

// The number test comes first, so NumberOf only sees numeric text. "0" passes that test and fails
// the next one; "1" is accepted.
void Prefs::ValidateAutoSave() {
  const QString players = AutoSavePlayers_->text();
  if (!core::IsNumberText(players)) {
    return Fault(AutoSavePlayers_, QStringLiteral("Number of players must be numeric."));
  }
  if (NumberOf(players) < 1) return Fault(AutoSavePlayers_, QStringLiteral("Number of players must be greater than 0."));
}

// Entry 2 of the access list is the proxy, the only one for which a blank proxy box is a fault.
void Prefs::ValidateConnection() {
  if (CB_AccessType_->currentIndex() == 2 && TXT_Proxy_->text().trimmed().isEmpty()) {
    return Fault(TXT_Proxy_, QStringLiteral("A proxy must be entered if the Access Type selected is Proxy."));
  }
  // The time-out is checked whatever the access type. "1" and "999" pass, "0" and "1000" are
  // refused, and text that is no number gets its own message before the limits are tried.
  const QString timeout = TXT_Timeout_->text();
  if (!core::IsNumberText(timeout)) return Fault(TXT_Timeout_, QStringLiteral("Timeout property must be numeric."));
  if (NumberOf(timeout) > 999) return Fault(TXT_Timeout_, QStringLiteral("Timeout property must be less than 1000."));
  if (NumberOf(timeout) < 1) return Fault(TXT_Timeout_, QStringLiteral("Timeout property must be greater than 1."));
}

void Prefs::ValidateMail() {
  // Both checks run, so that each fault of the page is shown in turn.
  ValidateMailChar();
  // Neither check lowers checkFailed_, so a pass here does not clear a fault from
  // ValidateMailChar. If both fail, two messages appear and the field of this one is selected
  // last.
  ValidateSmtp();
}

void Prefs::ValidateMailChar() {
  if (txtMailChar_->text().trimmed().isEmpty()) Fault(txtMailChar_, QStringLiteral("A character is required."));
}

// Entry 2 of the mail type list is SMTP. Blank fields are looked for under SMTP only, while the
// number tests below run for every mail type. The first fault ends the check.
void Prefs::ValidateSmtp() {
  const bool smtp = MailType_->currentIndex() == 2;
  const auto blank = [](const QLineEdit* box) { return box->text().trimmed().isEmpty(); };
  if (smtp) {
    if (blank(txtServer_)) return Fault(txtServer_, QStringLiteral("SMTP server is required."));
    if (ckPopLogin_->isChecked() && blank(txtPopServer_)) {
      return Fault(txtPopServer_, QStringLiteral("POP server is required when using POP Login."));
    }
    // The first row of kMailNumbers has to be the port's: its messages are read through begin(),
    // and the loops further down skip that row.
    if (blank(txtPort_)) return Fault(txtPort_, QString::fromLatin1(kMailNumbers.begin()->blankMessage));
  }
  if (!core::IsNumberText(txtPort_->text())) {
    return Fault(txtPort_, QString::fromLatin1(kMailNumbers.begin()->numericMessage));
  }
  // 65535 is the highest port number TCP has, as ports are 16 bits wide.
  if (NumberOf(txtPort_->text()) > 65535) return Fault(txtPort_, QStringLiteral("SMTP Port must be 65535 or less."));
  // The time-outs and retries after the port: first any blank one (SMTP only), then any
  // that is not a number.
  const NumberBox* rest = kMailNumbers.begin() + 1;
  // For other mail types the loop condition is false at once. The boxes are found by object name
  // and used without a null test, so each name in kMailNumbers must belong to a QLineEdit of this
  // dialog.
  for (const NumberBox* n = rest; smtp && n != kMailNumbers.end(); ++n) {
    auto* box = findChild<QLineEdit*>(QString::fromLatin1(n->name));
    if (blank(box)) return Fault(box, QString::fromLatin1(n->blankMessage));
  }
  // A second pass, not a second test in the first: under SMTP, with "abc" in one box and a later
  // box blank, the blank one is reported first.
  for (const NumberBox* n = rest; n != kMailNumbers.end(); ++n) {
    auto* box = findChild<QLineEdit*>(QString::fromLatin1(n->name));
    if (!core::IsNumberText(box->text())) return Fault(box, QString::fromLatin1(n->numericMessage));
  }
  // The two logins share one user name and password, so either of them makes both fields required.
  if (smtp && (ckLogin_->isChecked() || ckPopLogin_->isChecked())) {
    if (blank(txtUserName_)) return Fault(txtUserName_, QStringLiteral("Username is required when using login."));
    if (blank(txtPassword_)) return Fault(txtPassword_, QStringLiteral("Password is required when using login."));
  }
}

void Prefs::ValidateTheControls() {}

// ---- OK and Help ----

void Prefs::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  checkFailed_ = QStringLiteral("N");
  // Only the page on show: the others were checked when they were left, or still hold
  // what the opening put there.
  RunPageCheck();
  // No pointer reset is needed here, as Fault has already done it.
  if (checkFailed_ == QLatin1String("Y")) return;
  // Saving comes before the Apply calls below: they take no arguments, so the new values can reach
  // them only through what is stored here.
  SavePrefs();
  // accept() hides the dialog and ends its exec loop but does not delete it here, so
  // pointerFileChanged_ can still be read on the next line.
  accept();
  if (pointerFileChanged_) core::ApplyBracketPointer();
  core::ApplyGridBackground();
  core::ApplyBracketFonts();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Prefs::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Sensative")); }

// ---- click handling ----

void Prefs::CB_Pointer_Click() {
  // The index is -1 when no entry is selected; the last code is then kept. chosenPointer_ holds
  // the pointer code and not the list row, and eventFilter reads it for the test area.
  const int item = CB_Pointer_->currentIndex();
  if (item < 0) return;
  chosenPointer_ = PointerCodeOf(item);
  BUT_IconBrowse_->setEnabled(chosenPointer_ == POINTER_CODE_CUSTOM);
}

void Prefs::Autosave_Click() {
  if (Autosave_->isChecked()) {
    AutoSavePlayers_->setEnabled(true);
    return;
  }
  if (!core::IsNumberText(AutoSavePlayers_->text())) AutoSavePlayers_->setText(QStringLiteral("0"));
  AutoSavePlayers_->setEnabled(false);
}

// Works out every enabled state afresh from the type and the two login boxes, so it can run at any
// time. Entry 2 is SMTP; entry 3 shares only the time-outs, retries and the controls in the last
// loop. Example: SMTP with just ckLogin_ checked enables server, port, user name and password but
// not the POP server.
void Prefs::MailType_Click() {
  const int type = MailType_->currentIndex();
  const bool smtp = type == 2;
  const bool hosted = type == 3;
  const bool login = ckLogin_->isChecked() || ckPopLogin_->isChecked();
  SetOn(txtServer_, smtp);
  SetOn(txtPopServer_, smtp && ckPopLogin_->isChecked());
  SetOn(txtUserName_, smtp && login);
  SetOn(txtPassword_, smtp && login);
  ckLogin_->setEnabled(smtp);
  ckPopLogin_->setEnabled(smtp);
  SetOn(txtPort_, smtp);
  for (QLineEdit* box : {txtConnectTimeout_, txtConnectRetries_, txtMsgTimeoutNoAttachments_,
                         txtMsgTimeoutWithAttachments_}) {
    SetOn(box, smtp || hosted);
  }
  for (QWidget* control : QList<QWidget*>{optMime_, optUUEncode_, Flag(this, "cbEmailValidation"), cb_HostValidation_,
                                          Flag(this, "cbSplitSend")}) {
    control->setEnabled(smtp || hosted);
  }
}

// User name and password serve both logins, so clearing this box turns them off only when
// ckPopLogin_ is clear too. The mail type is not tested: MailType_Click disables both login boxes
// outside SMTP, so the user cannot click them there.
void Prefs::ckLogin_Click() {
  if (ckLogin_->isChecked()) {
    SetOn(txtUserName_, true);
    SetOn(txtPassword_, true);
  } else if (!ckPopLogin_->isChecked()) {
    SetOn(txtUserName_, false);
    SetOn(txtPassword_, false);
  }
}

void Prefs::ckPopLogin_Click() {
  if (ckPopLogin_->isChecked()) {
    SetOn(txtPopServer_, true);
    SetOn(txtUserName_, true);
    SetOn(txtPassword_, true);
    return;
  }
  // The POP server belongs to this login alone and goes off with it; the shared name and password
  // stay on while ckLogin_ needs them.
  SetOn(txtPopServer_, false);
  if (!ckLogin_->isChecked()) {
    SetOn(txtUserName_, false);
    SetOn(txtPassword_, false);
  }
}

bool Prefs::eventFilter(QObject* watched, QEvent* event) {
  // The pointer is worked out anew at each move or entry, so a new choice in the list or a newly
  // browsed file shows at the next movement over the test area. A custom file that cannot be
  // loaded gives the arrow.
  if (watched == MouseTest_ && (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)) {
    if (chosenPointer_ == POINTER_CODE_CUSTOM) {
      const std::optional<QCursor> custom = LoadPointerFile(pointerFile_.trimmed());
      MouseTest_->setCursor(custom ? *custom : QCursor(Qt::ArrowCursor));
    } else {
      MouseTest_->setCursor(StandardPointer(chosenPointer_));
    }
  }
  // The event is passed on in every case; the filter only adds the pointer change.
  return QDialog::eventFilter(watched, event);
}

// ---- pickers ----

std::optional<QString> Prefs::ChooseFile(const QString& title, const QString& filter, const QString& folder) {
  core::FileDialogRequest request;
  request.Action = 1;
  request.Title = title;
  request.Filter = filter;
  request.FilterIndex = 1;
  request.Folder = folder;
  // An installed RunFileDialog service takes the place of the platform dialog. The platform
  // dialog's empty string becomes nullopt below, so callers have a single test for "nothing
  // chosen".
  if (core::services().RunFileDialog) return core::services().RunFileDialog(request);
  const QString chosen = platform_forms::ShowOpenFileDialog(this, filter, title, folder);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

namespace {
// Programs here are files with the right to run them, not files of one extension.
const QString kProgramFilter = QStringLiteral("Programs (*)|*|All Files (*.*)|*.*");
}  // namespace

void Prefs::BUT_TextEditorBrowse_Click() {
  // Only the text box changes here; the path reaches the settings when OK saves the pages, so
  // Cancel still drops it.
  if (const auto chosen = ChooseFile(QStringLiteral("Select Text Editor..."), kProgramFilter, QString())) {
    TXT_TextEditor_->setText(chosen->trimmed());
  }
}

void Prefs::BUT_WebBrowse_Click() {
  if (const auto chosen = ChooseFile(QStringLiteral("Select Web Browser..."), kProgramFilter, QString())) {
    TXT_Browser_->setText(chosen->trimmed());
  }
}

void Prefs::BUT_BrowseForImage_Click() {
  if (const auto chosen = ChooseFile(QStringLiteral("Browse for Image..."), QStringLiteral("All Files (*.*)|*.*"),
                                     core::state().MyPicturesFolder)) {
    // The path goes in untrimmed, since ValidateBackgroundImage trims its own copy before testing
    // it.
    TXT_BackgroundImage_->setText(*chosen);
  }
}

void Prefs::BUT_IconBrowse_Click() {
  const auto chosen = ChooseFile(QStringLiteral("Browse for Cursors..."),
                                 QStringLiteral("Cursor Files (*.ICO;*.CUR)|*.ICO;*.CUR|All Files (*.*)|*.*"),
                                 core::AppFolderPath(core::FOLDER_CURSORS));
  if (!chosen) return;
  pointerFile_ = *chosen;
  const QString path = pointerFile_.trimmed();
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  // This load only decides between the message and the preview. ShowPointerFile loads the file
  // again and stays silent when it is not a picture, so the message has to come from here.
  if (!LoadPointerPicture(path)) {
    core::ShowMessage(QStringLiteral("An error has been encountered with the browse dialog.\n\nError: 481/Invalid picture"),
                      core::MB_ICONINFORMATION, core::kMessageTitle);
    return;
  }
  ShowPointerFile();
}

void Prefs::ShowPointerFile() {
  const QString path = pointerFile_.trimmed();
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  // A file that is not a picture leaves the pointer boxes as they were.
  if (const std::optional<QPixmap> picture = LoadPointerPicture(path)) MouseIconPix_->setPixmap(*picture);
}

void Prefs::ColorButton_Click(QPushButton* button) {
  // The button itself holds the working colour: it is read as the dialog's starting value and
  // written back only after a choice, so cancelling leaves it alone.
  qint64 color = ButtonColor(button);
  core::SetMousePointer(core::POINTER_DEFAULT);
  const bool chosen = pickers_.ChooseColor ? pickers_.ChooseColor(this, &color)
                                           : platform_forms::ChooseColor(this, &color);
  if (chosen) SetButtonColor(button, color);
  core::SetMousePointer(core::POINTER_DEFAULT);
}

bool Prefs::ShowFontColorDialog(QFont* font) {
  core::SetMousePointer(core::POINTER_DEFAULT);
  const bool chosen = pickers_.ChooseFont ? pickers_.ChooseFont(this, font) : platform_forms::ChooseFont(this, font);
  if (!chosen) return false;
  // The sizes the font dialog offers are 1 to 127 points.
  const qint64 points = core::RoundHalfEven(font->pointSizeF() > 0 ? font->pointSizeF() : 8.0);
  font->setPointSize(int(std::clamp<qint64>(points, 1, 127)));
  return true;
}

void Prefs::PickFont(FontCopy* copy) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // The dialog works on a local font, so the working copy is untouched when nothing is chosen.
  // ShowFontColorDialog has taken the hourglass down by then.
  QFont font = FontOf(*copy);
  if (!ShowFontColorDialog(&font)) return;
  copy->Name = font.family();
  copy->Size = font.pointSize();
  copy->Bold = font.bold();
  copy->Italic = font.italic();
}

void Prefs::cmdReportFont_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  QFont font(reportFont_.Name.trimmed());
  if (!ShowFontColorDialog(&font)) return;
  // Only the family is kept; a size or style picked in the dialog is dropped.
  reportFont_.Name = font.family();
  ShowReportFont();
}

void Prefs::ShowReportFont() {
  const QString name = reportFont_.Name.trimmed();
  labReportFont_->setText(name);
  // Starting from the label's present font keeps its size and style; an empty name keeps its
  // family as well.
  QFont sample = labReportFont_->font();
  if (!name.isEmpty()) sample.setFamily(name);
  labReportFont_->setFont(sample);
}

void Prefs::cmdBaseFont_Click() {
  PickFont(&baseFont_);
  // A preview on the dialog itself; it goes with the dialog unless OK keeps it.
  ApplyFormFont(this, baseFont_.Name, baseFont_.Size, baseFont_.Bold, baseFont_.Italic);
  // Runs after the form font is applied, so the sample label ends up in the report family even if
  // the form font has reached it.
  ShowReportFont();
}

// ---- ShowPreferences ----

void ShowPreferences(QWidget* owner) {
  // s refers to the live settings while the two strings are copies from before the dialog, so the
  // same lookups afterwards show what OK changed. After Cancel they are equal and neither
  // follow-up runs.
  const core::Settings& s = core::AppSettings();
  const QString carryForward = s.Value(QStringLiteral("Carry Forward Wrong Picks"));
  const QString sizer = s.Value(QStringLiteral("Sizer"));
  core::SetMousePointer(core::POINTER_HOURGLASS);
  {
    // The inner block destroys the dialog before the redraw and the message below.
    Prefs dialog(owner ? owner : QApplication::activeWindow());
    dialog.exec();
  }
  core::Services& main = core::services();
  // GridMode and RedrawCurrentPlayerPicks are optional services, so each is tested before it is
  // called.
  if (s.Value(QStringLiteral("Carry Forward Wrong Picks")) != carryForward && main.GridMode &&
      main.GridMode() == QLatin1String("Picks") && main.RedrawCurrentPlayerPicks) {
    main.RedrawCurrentPlayerPicks();
  }
  if (s.Value(QStringLiteral("Sizer")) != sizer) {
    core::ShowMessage(QStringLiteral("The Auto Size Bracket change will take effect the next time you start ") +
                          core::kProgramTitle,
                      core::MB_ICONINFORMATION, core::kMessageTitle);
  }
}

}  // namespace core_forms
