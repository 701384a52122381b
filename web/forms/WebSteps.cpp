// The wizard's navigation: the step list and its marker, which panel a step shows, the
// checks made when a page is left with Next, and what entering a page does.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimeEdit>
#include <exception>

#include "core/account.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "core/text.h"
#include "online/account.h"
#include "online/request.h"
#include "pool/state.h"
#include "reports/html/webhooks.h"
#include "setup/pooltype.h"
#include "web/forms/Web.h"
#include "web/forms/webwizardtexts.h"

namespace web_forms {
namespace {

const QString kTwoBreaks = QStringLiteral("\n\n");

// Read from the pool on each call. It bars the Advanced method and hides the Pool ID controls.
bool HostedOnHostingService() { return pool::state().Setup.Text(u"FTPBKHoster") == QLatin1String("Y"); }

// What the Pool ID check calls numeric: a number, as typed, with an optional leading "$".
bool PoolIdNumeric(const QString& text, double* value) {
  // More generous than the whole check: "$12" gives 12 and "1e3" gives 1000. CheckLeavingOverview
  // later refuses both for their characters, with the message about zeroes and $ signs. Text that
  // is no number leaves 0 in value.
  QString t = text.trimmed();
  if (t.startsWith(QLatin1Char('$'))) t = t.mid(1).trimmed();
  bool ok = false;
  *value = t.toDouble(&ok);
  return ok;
}

}  // namespace

// Covers Simple both before and after CheckLeavingMethod switches its button to Basic.
bool Web::BasicChosen() const { return RB_WebBasic_->isChecked() || RB_WebSimple_->isChecked(); }

// The label is the one place the name is read from, so SetStepNames must have run; after
// ClearStepList the name is empty.
QString Web::StepName(int step) const { return Rung_[static_cast<size_t>(step)]->text(); }

// The method is the row of kWebStepNames to use. Names depend on the pairings as well, so the two
// alternative frames of the style page are switched here too.
void Web::SetStepNames(int method) {
  // While leaving page 0 turns Simple into Basic, the Simple names stay.
  const int names = method == kWebBasic && MethodSwitching_ && IsSimple_ ? kWebSimple : method;
  const bool preRegistration = reports::webEntry().PairingsIncomplete;
  for (int k = 0; k < kWebSteps; ++k) {
    QString name = QString::fromLatin1(kWebStepNames[names][k]);
    // Found by name and not by number, because the page is step 5 in Basic and Simple but step 8
    // in Advanced.
    if (preRegistration && name == QLatin1String(kEntrySheetStyle)) name = QString::fromLatin1(kPreRegistration);
    QLabel* rung = Rung_[static_cast<size_t>(k)];
    rung->setText(name);
    // Basic and Simple have eight steps, 0 to 7; the later labels get a text but stay hidden.
    rung->setVisible(method == kWebAdvanced || k < 8);
  }
  frmEntryStyle_->setVisible(!preRegistration);
  frmPreRegister_->setVisible(preRegistration);
}

// Clears the display only: CurrentStep_ and the shown panel are not touched.
void Web::ClearStepList() {
  for (int k = 0; k < kWebSteps; ++k) {
    Rung_[static_cast<size_t>(k)]->setText(QString());
    SetStrikeOut(k, false);
  }
  MoveStepper(0);
}

void Web::SetStrikeOut(int step, bool struck) {
  QLabel* rung = Rung_[static_cast<size_t>(step)];
  // The change is made on a copy of the font and has to be set on the label again to take effect.
  QFont font = rung->font();
  font.setStrikeOut(struck);
  rung->setFont(font);
}

void Web::MoveStepper(int step) {
  // The position is worked out anew from the step number and divided by 15 just for the move, so
  // rounding does not add up from step to step.
  StepperTop_ = kWebStepperStart + kWebStepperMove * step;
  Stepper_->move(2, StepperTop_ / 15);
}

void Web::ShowPanel() {
  // At 99 there is no earlier panel to hide; any other value is an index into F_Pub_.
  if (ShownPanel_ != 99) F_Pub_[static_cast<size_t>(ShownPanel_)]->hide();
  // Steps and panels differ in Basic and Simple: steps 5, 6 and 7 show panels 8, 9 and 10, which
  // skips the script and data pages. In Advanced the numbers are the same.
  const int panel = RB_WebBasic_->isChecked() && CurrentStep_ >= 5 && CurrentStep_ <= 7 ? CurrentStep_ + 3 : CurrentStep_;
  QWidget* shown = F_Pub_[static_cast<size_t>(panel)];
  Pages_->setCurrentWidget(shown);
  shown->show();
  // Texts set while the panel was hidden wrap to their full height now.
  shown->layout()->activate();
  for (QLabel* label : shown->findChildren<QLabel*>()) {
    // The needed height depends on the width, which is known only after the layout has run.
    // heightForWidth can give -1, which the max turns into 0.
    if (label->wordWrap() && label->width() > 0) label->setMinimumHeight(std::max(0, label->heightForWidth(label->width())));
  }
  // The new minimum heights were not part of the first layout, so it is discarded and done once
  // more.
  shown->layout()->invalidate();
  shown->layout()->activate();
  ShownPanel_ = panel;
}

// The topic is kept in the wizard, in the program's shared help setting and on the window, so the
// three must change together.
void Web::SetHelpTopic(int topic) {
  HelpTopic_ = topic;
  core::HelpContextId() = topic;
  core_forms::SetWindowHelpTopic(this, topic);
}

// Does not end the caller: it only records the refusal. Code that runs checks in a row has to look
// at StayOnPage_ before the next one. A null focus widget shows the message and leaves the focus
// alone.
void Web::Refuse(const QString& message, QWidget* focus) {
  core::ShowMessage(message, core::kInfo);
  if (focus) core_forms::SelectAllText(focus);
  StayOnPage_ = QStringLiteral("Y");
}

// Makes no checks of its own; the caller must have passed them and generated, because accept
// closes the wizard.
void Web::Finish() {
  SaveSettings();
  accept();
}

// ---- Next ----

void Web::BUT_Next_Click() {
  // The page being left is checked first, and a refusal ends the click with CurrentStep_
  // unchanged. If the page may be left, the step number, heading, list and panel move on together.
  // The last pages return early, since there is no further step.
  try {
    // Reset on each click; otherwise one refusal would block all later ones.
    StayOnPage_ = QStringLiteral("N");
    const bool advanced = RB_WebAdvanced_->isChecked();
    // This is the step and not the panel, so from 5 on the same number means different pages, and
    // those cases ask for the method.
    switch (CurrentStep_) {
      case 0: CheckLeavingMethod(); break;
      case 1:
        if (!advanced) CheckLeavingOverview();
        break;
      case 2: ValidateEntryStyle(); break;
      case 3: CheckLeavingPlayers(); break;
      case 5:
        if (advanced) ValidateWebComponents();
        break;
      case 6:
        if (IsSimple_) {
          // The page must exist before it can be posted. If either call sets StayOnPage_, the
          // wizard stays on the summary and the button can be pressed again.
          GenerateWebComponents();
          if (StayOnPage_ == QLatin1String("N")) PostEntryPage();
        } else if (advanced) {
          // The result can be ignored, because a refusal has already set StayOnPage_.
          validatedataoutput();
        }
        break;
      case 7:
        // The Simple page was generated and posted on leaving step 6, so only saving and closing
        // are left.
        if (IsSimple_) {
          Finish();
          return;
        }
        if (!advanced) {
          // The last page of Basic: a refused folder leaves the window open, and in both cases
          // there is no step to move to.
          if (validatewebfolderdir()) {
            GenerateWebComponents();
            Finish();
          }
          return;
        }
        // In Advanced, step 7 is the page with the script and data paths.
        Refused(webdeploy::ScriptPathRefusal(TXT_ScriptPath_->text()));
        break;
      case 8:
        if (advanced) ValidateEntryStyle();
        break;
      case 10:
        if (validatewebfolderdir()) {
          GenerateWebComponents();
          Finish();
        }
        return;
      default: break;
    }
    if (StayOnPage_ != QLatin1String("N")) return;
    // Must come first: StepName, MoveStepper and, through EnterStep, ShowPanel all work with the
    // new number.
    ++CurrentStep_;
    Heading_->setText(StepName(CurrentStep_));
    SetStrikeOut(CurrentStep_ - 1, true);
    MoveStepper(CurrentStep_);
    EnterStep(CurrentStep_);
    BUT_Back_->setEnabled(CurrentStep_ >= 1);
  } catch (const std::exception& e) {
    core::ShowError(QStringLiteral("Error trying to go to next screen.") + kTwoBreaks + QStringLiteral("Error: 0/") +
                    QString::fromLocal8Bit(e.what()));
  }
}

// From here on Simple runs as Basic with IsSimple_ set, so that code testing the Basic button
// serves both. Basic and Simple also need a verified account, while Advanced leaves without one.
void Web::CheckLeavingMethod() {
  if (RB_WebSimple_->isChecked()) {
    IsSimple_ = true;
    // Raised only around the switch, so that a renaming of the steps set off by the button keeps
    // the Simple names.
    MethodSwitching_ = true;
    RB_WebBasic_->setChecked(true);
    MethodSwitching_ = false;
  } else {
    IsSimple_ = false;
  }
  if (RB_WebAdvanced_->isChecked()) {
    if (HostedOnHostingService()) {
      Refuse(QStringLiteral("You cannot use the Advanced method of web deployment when you are hosting your pool on ") +
             core::kHostedSiteName + QStringLiteral(".") + kTwoBreaks +
             QStringLiteral("You must use either Simple or Basic web deployment."));
    }
    return;
  }
  const auto showAccount = [] {
    // The account window is a hook that may not be set; then nothing opens and the tests below see
    // the account unchanged.
    if (online::windows().ShowAccountSettings) online::windows().ShowAccountSettings();
  };
  if (core::GetAccountUserName().trimmed().isEmpty()) {
    core::ShowMessage(QStringLiteral("You must first setup your ") + core::kHostedSiteName +
                          QStringLiteral(" account information before you can use this feature."),
                      core::kInfo);
    core::SetMousePointer(core::POINTER_HOURGLASS);
    showAccount();
    // Read again after the account window, since the user may have filled it in there; if it is
    // still empty the page stays.
    const QString user = core::GetAccountUserName().trimmed();
    if (user.isEmpty()) {
      StayOnPage_ = QStringLiteral("Y");
    } else {
      // CheckLeavingOverview tests this label and not the account, so the label has to follow the
      // account.
      LAB_AccountEmail_->setText(user);
    }
  }
  // A successful verification is remembered, so going Back and Next does not repeat it. After a
  // failure the page stays even if the account was corrected in the window; the next click
  // verifies it again.
  if (StayOnPage_ == QLatin1String("N") && !AccountChecked_) {
    if (!online::VerifyStoredAccount()) {
      showAccount();
      LAB_AccountEmail_->setText(core::GetAccountUserName().trimmed());
      StayOnPage_ = QStringLiteral("Y");
    } else {
      AccountChecked_ = true;
    }
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
  if (StayOnPage_ != QLatin1String("N")) {
    // Staying on the first page undoes the switch, so the next Next is Simple again.
    if (IsSimple_) {
      RB_WebSimple_->setChecked(true);
      IsSimple_ = false;
    }
    return;
  }
  // A hosted page shows the pairings the pool has: say so when they are not the template's.
  if (IsSimple_) setup::WarnPairingsNotFromTemplate(pool::state());
}

// Runs its checks in order and stops asking after the first refusal, so one click gives one
// refusal message. An empty Pool ID is allowed.
void Web::CheckLeavingOverview() {
  const auto refused = [this] { return StayOnPage_ != QLatin1String("N"); };
  if (LAB_AccountEmail_->text().trimmed().isEmpty()) {
    Refuse(QStringLiteral("E-mail address for picks to be sent to is required."));
  }
  const QString id = core::TrimRight(TXT_PoolID_->text());
  // "12a" fails as not numeric and "0" as not greater than 0. "1.5" and "$12" are numbers but fail
  // on a character, and "007" passes as 7 until the test for leading zeroes.
  if (!id.isEmpty()) {
    double value = 0;
    const QString leadingZeroes =
        QStringLiteral("The PoolID must be a numeric and may not contain leading zeroes or $ characters.");
    if (!refused() && !PoolIdNumeric(id, &value)) Refuse(QStringLiteral("The PoolID must be a numeric."), TXT_PoolID_);
    if (!refused() && value < 1) Refuse(QStringLiteral("The PoolID must be greater than 0."), TXT_PoolID_);
    const QString trimmed = id.trimmed();
    if (!refused()) {
      for (QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
          Refuse(leadingZeroes, TXT_PoolID_);
          break;
        }
      }
    }
    if (!refused() && trimmed.startsWith(QLatin1Char('0')) && trimmed.size() > 1) Refuse(leadingZeroes, TXT_PoolID_);
  }
  // CheckLeavingPlayers takes 1 to 3 as the number of the info field with the address; 4 is the
  // value refused here when players are to get a copy.
  const int routeUsing = pool::state().Setup.Int(u"RouteUsing");
  if (CB_PlayerCopy_->isChecked() && routeUsing == 4 && !refused()) {
    Refuse(QStringLiteral("You have not defined a player information field that corresponds to an e-mail address.") +
           kTwoBreaks +
           QStringLiteral("If you want your players to receive a copy of their picks you must also collect their e-mail "
                          "address.  You define a player information field as an e-mail address by making it the Route "
                          "Using field from the Player information on the Tournament Options.") +
           kTwoBreaks +
           QStringLiteral("Either go back and select a Route Using field or unselect the option to e-mail the players a "
                          "copy of their picks."));
  }
  if (RB_ReceiptModeMail_->isChecked() && !refused()) {
    // "No" is the default button, so pressing Enter keeps the user on the page. The question comes
    // back each time the page is left in mail mode.
    const int answer = core::AskQuestion(
        QStringLiteral("We strongly recommend that you use the 'All Entries In One File' receipt mode instead of the "
                       "'Each Entry By Email' mode.") +
            kTwoBreaks + QStringLiteral("The advantages to the file mode are:") + kTwoBreaks +
            QStringLiteral("** You can load all the entries at one time instead of one by one") + QStringLiteral("\n") +
            QStringLiteral("** You don't have to worry about possibly losing emails from your players in case of delivery "
                           "problems") +
            kTwoBreaks + QStringLiteral("For more information, you can select the More Details button.") + kTwoBreaks +
            QStringLiteral("Continue Anyway?"),
        core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2, QStringLiteral("Receipt Mode"), 0);
    core::state().LastMessageAnswer = answer;
    if (answer == core::IDNO) StayOnPage_ = QStringLiteral("Y");
  }
}

void Web::CheckLeavingPlayers() {
  const auto refused = [this] { return StayOnPage_ != QLatin1String("N"); };
  const int routeUsing = pool::state().Setup.Int(u"RouteUsing");
  // The copy box may be ticked from the stored settings although Advanced hides it, hence
  // BasicChosen. With RouteUsing 2, for example, Info2 must be included, or the page is refused.
  if (BasicChosen() && CB_PlayerCopy_->isChecked() && !refused() && routeUsing >= 1 && routeUsing <= 3 &&
      !Include_[static_cast<size_t>(routeUsing)]->isChecked()) {
    Refuse(QStringLiteral("You have selected to have your players receive a copy of their picks, however, you are not "
                          "including the e-mail address field on the entry page."));
  }
  if (!refused()) Refused(webdeploy::EntryPasswordRefusal(TXTEntryPassword_->text()));
  // A warning only: it does not set StayOnPage_, so the wizard moves on if nothing else was
  // refused.
  if (PlayerList_->isChecked() && !AllowNewPlayers_->isChecked() && pool::state().PlayerCount == 0) {
    core::ShowMessage(QStringLiteral("WARNING:  There are currently no players in your pool so the drop down list will be "
                                     "empty.  Unless you select the option to allow new players to enter, noone will be "
                                     "able to submit an entry."),
                      core::kInfo);
  }
}

// Turns the result of a webdeploy check into a message on the page; true means refused. The
// control is looked up by its object name, and a name that is not found gives null, for which
// Refuse sets no focus.
bool Web::Refused(const std::optional<webdeploy::Refusal>& refusal) {
  if (!refusal) return false;
  Refuse(refusal->Message, findChild<QWidget*>(refusal->Control));
  return true;
}

// Despite its name it checks the page title, which is entered at step 2. In Advanced it runs again
// when the style page is left.
bool Web::ValidateEntryStyle() { return !Refused(webdeploy::EntryStyleRefusal(TXT_EntryTitle_->text())); }

bool Web::ValidateWebComponents() {
  return !Refused(webdeploy::WebComponentsRefusal(RB_ScriptPerl_->isChecked(), TXT_PerlBase_->text(), TXT_ScriptFile_->text()));
}

bool Web::validatedataoutput() {
  // Neither option chosen asks for neither.
  if (!rbFile_->isChecked() && !rbDB_->isChecked()) return true;
  // Both texts are passed along with the choice, and the check is told by the first argument which
  // of them applies.
  return !Refused(webdeploy::DataOutputRefusal(rbDB_->isChecked(), TXT_DataFile_->text(), txt_DSN_->text()));
}

// ---- entering a page ----

void Web::EnterStep(int step) {
  // Also true for Simple. Steps 1 to 4 are common to all methods; 5, 6 and 7 lead to different
  // pages.
  const bool basic = RB_WebBasic_->isChecked();
  switch (step) {
    case 1:
      // The texts are set before ShowPanel because it measures the wrapped labels; text set later
      // would keep the old minimum height.
      ShowOverviewTexts();
      ShowPanel();
      SetHelpTopic(275);
      break;
    case 2: {
      const bool advanced = !basic;
      LAB_DeadlineNote_->setVisible(!advanced);
      if (!advanced) {
        LAB_DeadlineNote_->setText(QStringLiteral("NOTE: The deadline date/time is based on Eastern Time (ET) so please "
                                                  "set your deadline time accordingly."));
      }
      LAB_TimeZone_->setText(advanced ? QStringLiteral("Server Time") : QStringLiteral("ET"));
      // The separate entry page deadline with its zone exists for Advanced alone; the other
      // methods state the deadline in Eastern Time.
      for (QWidget* w : std::initializer_list<QWidget*>{labORHelp_, dtORDate_, labORat_, dtORTime_, cbORTimeZone_}) {
        w->setVisible(advanced);
      }
      if (advanced) FillTimeZones();
      ShowPanel();
      SetHelpTopic(314);
      break;
    }
    case 3:
      ShowPanel();
      SetHelpTopic(276);
      break;
    case 4:
      ShowPanel();
      core_forms::SelectAllText(TXT_CommentsBefore_);
      SetHelpTopic(277);
      break;
    case 5:
      ShowPanel();
      // Step 5 of Basic is the style page, hence the same topic as step 8 of Advanced.
      SetHelpTopic(basic ? 257 : 278);
      break;
    case 6:
      if (basic) {
        SetSummary();
        ShowPanel();
        SetHelpTopic(IsSimple_ ? 320 : 283);
        // On this page Next posts for Simple, and the button says so. BUT_Back_Click has to
        // restore the text when the page is left backwards.
        BUT_Next_->setText(IsSimple_ ? QStringLiteral("Post Page >") : QStringLiteral("Next >"));
      } else {
        ShowPanel();
        SetHelpTopic(279);
      }
      break;
    case 7:
      if (basic) {
        // For Simple this comes after the post, because a failed post does not let the wizard
        // reach step 7.
        SetGenerate();
        ShowPanel();
        SetHelpTopic(284);
        BUT_Next_->setText(QStringLiteral("Finish"));
      } else {
        // The data path concerns a data file, so these controls are hidden when the database is
        // used.
        for (QWidget* w : std::initializer_list<QWidget*>{lblFile_, lblFile2_, LAB_ActualData_, TXT_DataPath_}) {
          w->setVisible(rbFile_->isChecked());
        }
        SetActualLabels();
        ShowPanel();
        SetHelpTopic(280);
      }
      break;
    case 8:
      ShowPanel();
      SetHelpTopic(257);
      break;
    case 9:
      SetSummary();
      ShowPanel();
      SetHelpTopic(283);
      break;
    case 10:
      SetGenerate();
      ShowPanel();
      SetHelpTopic(284);
      BUT_Next_->setText(QStringLiteral("Finish"));
      break;
    default: break;
  }
}

// The same labels serve all methods, and the user can go back and choose another one. Each branch
// therefore sets every text and visibility it depends on, including those the other branch
// changed.
void Web::ShowOverviewTexts() {
  const QString info1 =
      QStringLiteral("The Deploy via Web tool provides you with the necessary web components to implement your own "
                     "web-based entry system.");
  QWidget* const hosted[] = {LAB_EmailTo_, LAB_AccountEmail_, lbImageOpt_, LAB_ReceiptMode_, FRA_ReceiptMode_,
                             CB_PlayerCopy_};
  // Kept apart from the list above because Basic and Simple hide these for a hosted pool, while
  // the receipt controls stay.
  QWidget* const poolId[] = {LAB_PoolID_, TXT_PoolID_, LAB_Optional_};
  if (RB_WebBasic_->isChecked()) {
    LAB_Info_[1]->setText(info1);
    LAB_Info_[2]->setText(
        IsSimple_ ? QStringLiteral("A web page entry sheet will be generated by the program automatically using all of the "
                                   "pool options you have chosen.  This page will be automatically posted to the ") +
                        QStringLiteral("Brackora Pro") +
                        QStringLiteral(" web site and you will be provided the URL for your custom entry page.  Your "
                                       "players will make their picks and the entries can then be collected by using the "
                                       "Remote... Load Web Picks menu.")
                  : QStringLiteral("A web page entry sheet will be generated by the program automatically using all of the "
                                   "pool options you have chosen.  You will post this page to your web site and direct your "
                                   "players to the appropriate URL where you place the page.  Your players will make their "
                                   "picks and the entries can then be collected by using the Remote... Load Web Picks menu."));
    LAB_Info_[3]->hide();
    for (QWidget* w : hosted) w->show();
    for (QWidget* w : poolId) w->setVisible(!HostedOnHostingService());
    return;
  }
  for (QWidget* w : hosted) w->hide();
  for (QWidget* w : poolId) w->hide();
  LAB_Info_[1]->setText(info1 + QStringLiteral("  There are 2 components:"));
  LAB_Info_[2]->setText(QStringLiteral(
      "Web Page Entry Sheet - This HTML page is generated by the program automatically using all of the pool options you "
      "have chosen.  You will post this page to your web site and direct your players to the appropriate URL where you "
      "place the page.  However, this page alone is not enough.  It must also interact with a web script to process the "
      "player picks and write them to a file."));
  LAB_Info_[3]->setText(QStringLiteral(
      "Web Script - This file is also generated by the program automatically and is called by the HTML page referenced "
      "above.  This script will process the player picks and write them to a file that you will later download and import "
      "directly into your pool file.  The web script can either be created as an Active Server Page (ASP) or a Perl 5 "
      "script depending on what works best for your web server environment.  This script must be placed in a location on "
      "your web server that allows files to be executed and it also must be able to write data to a file on the web "
      "server."));
  LAB_Info_[3]->show();
}

// ---- Back ----

void Web::BUT_Back_Click() {
  // Going back checks and stores nothing, and the controls keep their contents. The pages are
  // shown as they were last prepared; summary and reminders are rebuilt only when Next enters
  // them.
  try {
    if (CurrentStep_ == 0) return;
    --CurrentStep_;
    Heading_->setText(StepName(CurrentStep_));
    const bool basic = RB_WebBasic_->isChecked();
    switch (CurrentStep_) {
      case 0:
        // Undoes the switch made by CheckLeavingMethod. The heading is read again because changing
        // the button can rename the steps.
        if (IsSimple_) {
          RB_WebSimple_->setChecked(true);
          IsSimple_ = false;
          Heading_->setText(StepName(0));
        }
        ShowPanel();
        SetHelpTopic(274);
        break;
      case 1: ShowPanel(); SetHelpTopic(275); break;
      case 2: ShowPanel(); SetHelpTopic(314); break;
      case 3: ShowPanel(); SetHelpTopic(276); break;
      case 4:
        ShowPanel();
        core_forms::SelectAllText(TXT_CommentsBefore_);
        SetHelpTopic(277);
        break;
      case 5:
        ShowPanel();
        SetHelpTopic(basic ? 257 : 278);
        // Step 6 of Simple had changed the button to "Post Page >"; in Basic it already reads
        // "Next >" there.
        if (IsSimple_) BUT_Next_->setText(QStringLiteral("Next >"));
        break;
      case 6:
        ShowPanel();
        if (basic) {
          SetHelpTopic(IsSimple_ ? 320 : 283);
          // The button still says "Finish" from step 7 and needs the text that fits this page.
          BUT_Next_->setText(IsSimple_ ? QStringLiteral("Post Page >") : QStringLiteral("Next >"));
        } else {
          SetHelpTopic(279);
        }
        break;
      // Reached from step 8, which only Advanced has, so the topic needs no choice of method.
      case 7: ShowPanel(); SetHelpTopic(280); break;
      case 8: ShowPanel(); BUT_Next_->setText(QStringLiteral("Next >")); SetHelpTopic(257); break;
      case 9: ShowPanel(); BUT_Next_->setText(QStringLiteral("Next >")); SetHelpTopic(283); break;
      default: break;
    }
    // The step returned to is current again, so the line through its name, drawn when Next left
    // it, is removed.
    SetStrikeOut(CurrentStep_, false);
    MoveStepper(CurrentStep_);
    BUT_Back_->setEnabled(CurrentStep_ != 0);
  } catch (const std::exception& e) {
    core::ShowError(QStringLiteral("Error trying to go to next screen.") + kTwoBreaks + QStringLiteral("Error: 0/") +
                    QString::fromLocal8Bit(e.what()));
  }
}

}  // namespace web_forms
