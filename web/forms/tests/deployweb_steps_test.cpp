// The Deploy via Web wizard's navigation: the steps, panels, headings and help topics of each
// method with Next and Back, Simple run as Basic, the hosted-pool and account rules of the
// first page, and every check a page makes when it is left.
#include <QApplication>
#include <QComboBox>
#include <QJsonObject>
#include <QKeyEvent>
#include <functional>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>

#include "core/help.h"
#include "tests/support/desktop.h"
#include "web/forms/tests/deploywebfixture.h"

namespace deployweb_test {
namespace {

// The page area's shown panel, by its number.
int PanelShown(web_forms::Web& w) {
  // The number is cut out of the panel's object name: six characters come off the front and one
  // off the end, so a nine-character name leaves two digits, enough for panel 10. Text that is not
  // a number would turn into 0 and read as the first panel.
  auto* pages = ControlAs<QStackedWidget>(&w, QStringLiteral("PageArea"));
  const QString name = pages->currentWidget()->objectName();
  return name.mid(6, name.size() - 7).toInt();
}

// What one step must show. The panel is kept apart from the step's place in the list because the
// two differ outside Advanced: Basic's step 5 shows panel 8.
struct StepCase {
  int panel;
  const char* heading;
  // Topics do not follow the step order (314 comes between 275 and 276), so each one is spelled
  // out and not computed.
  int topic;
};

// Walks a method's steps with Next from page 0 to its last page, checking each step's panel,
// heading, help topic, the struck names and the marker, with a screenshot of each panel.
void WalkForward(web_forms::Web& w, const std::vector<StepCase>& steps, const QString& shot) {
  // Needs the wizard on page 0 with every field the pages require already filled. A refused page
  // leaves CurrentStep behind k, and the ASSERT then ends this function only; the calling test
  // carries on with its own checks.
  for (size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE(steps[k].heading);
    // Page 0 is checked as it stands, so n steps take n - 1 clicks and the walk ends on the last
    // page without pressing Finish.
    if (k > 0) Click(&w, QStringLiteral("BUT_Next"));
    ASSERT_EQ(w.CurrentStep(), static_cast<int>(k));
    // The panel is read twice, from the widget the stack really shows and from the wizard's own
    // answer, so the two cannot drift apart unnoticed.
    EXPECT_EQ(PanelShown(w), steps[k].panel);
    EXPECT_EQ(w.ShownPanel(), steps[k].panel);
    EXPECT_EQ(ControlAs<QLabel>(&w, QStringLiteral("Heading"))->text(), QString::fromLatin1(steps[k].heading));
    EXPECT_EQ(w.HelpTopic(), steps[k].topic);
    // The topic is also held by the core's help state, outside the wizard, and has to change with
    // every step.
    EXPECT_EQ(core::HelpContextId(), steps[k].topic);
    // The marker moves by a fixed distance for each step: at step 3 it stands three moves below
    // the start, whichever panel is shown.
    EXPECT_EQ(w.StepperTop(), web_forms::kWebStepperStart + web_forms::kWebStepperMove * static_cast<int>(k));
    // Only names before the current step are struck: at k = 2 that is rungs 0 and 1, while rung 2
    // and those after it stay plain. The count covers the method's own steps, so rungs it does not
    // use are left out.
    for (size_t s = 0; s < steps.size(); ++s) {
      EXPECT_EQ(ControlAs<QLabel>(&w, QStringLiteral("Rung(%1)").arg(s))->font().strikeOut(), s < k) << s;
    }
    EXPECT_EQ(testsupport::Control(&w, QStringLiteral("BUT_Back"))->isEnabled(), k > 0);
    testsupport::Screenshot(&w, shot + QStringLiteral("_%1").arg(k));
  }
}

}  // namespace

// Advanced is the method where step and panel numbers agree, which is why the way back can compare
// both with k. It runs without an account, since leaving the first page in this method asks for
// none.
TEST_F(DeployWebTest, AdvancedWalksElevenPanelsWithTheirNamesTopicsAndCaptions) {
  auto w = Open();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Deploy via Web"));
  Choose(*w, "RB_WebAdvanced");
  EXPECT_EQ(StepNames(*w), (QStringList{"Introduction", "Overview", "Entry Options", "Player Information",
                                        "Additional Comments", "Web Script", "Data & Script Options", "Path Locations",
                                        "Entry Sheet Style", "Confirm Settings", "Generate Components"}));
  // The Web Script and Data & Script Options pages refuse blank fields, so these three are filled
  // before the walk; otherwise it would stop at step 5 or 6.
  Type(*w, "TXT_PerlBase", QStringLiteral("#!/usr/bin/perl"));
  Type(*w, "TXT_ScriptFile", QStringLiteral("pickentry.pl"));
  Type(*w, "TXT_DataFile", QStringLiteral("entries.bkw"));
  WalkForward(*w,
              {{0, "Introduction", 274}, {1, "Overview", 275}, {2, "Entry Options", 314}, {3, "Player Information", 276},
               {4, "Additional Comments", 277}, {5, "Web Script", 278}, {6, "Data & Script Options", 279},
               {7, "Path Locations", 280}, {8, "Entry Sheet Style", 257}, {9, "Confirm Settings", 283},
               {10, "Generate Components", 284}},
              QStringLiteral("Web_Advanced"));
  EXPECT_EQ(Text(*w, "BUT_Next"), QStringLiteral("Finish"));
  // No message may have appeared anywhere on the way. If one did, the prompts are joined into the
  // failure text to show which page spoke.
  EXPECT_TRUE(answerer().Boxes().empty()) << answerer().Prompts().join('|').toStdString();
  // Back undoes each step without checks: the captions, topics and strike-through return.
  const int topics[] = {274, 275, 314, 276, 277, 278, 279, 280, 257, 283};
  // The walk ended on step 10, so the first Back lands on 9, the last index of the topics above.
  // Each step returned to must lose its strike-through, because it is the current one again.
  for (int k = 9; k >= 0; --k) {
    Back(*w);
    EXPECT_EQ(w->CurrentStep(), k);
    EXPECT_EQ(w->HelpTopic(), topics[k]);
    EXPECT_EQ(PanelShown(*w), k);
    EXPECT_FALSE(Struck(*w, k));
    EXPECT_EQ(Text(*w, "BUT_Next"), QStringLiteral("Next >"));
  }
  EXPECT_FALSE(testsupport::Control(w.get(), QStringLiteral("BUT_Back"))->isEnabled());
}

// The method is not set here: a new pool's defaults already select Basic. Leaving the first page
// in this method verifies the account, so the hosted service has to be there.
TEST_F(DeployWebTest, BasicShowsEightStepsWithPanelsEightToTenAsStepsFiveToSeven) {
  UseHostedService();
  auto w = Open();
  ASSERT_TRUE(ControlAs<QRadioButton>(w.get(), QStringLiteral("RB_WebBasic"))->isChecked());
  EXPECT_EQ(StepNames(*w), (QStringList{"Introduction", "Overview", "Entry Options", "Player Information",
                                        "Additional Comments", "Entry Sheet Style", "Confirm Settings",
                                        "Generate Components"}));
  // After step 4 the panel number jumps from 4 to 8, because the script, data and path panels
  // belong to Advanced. From there on the panel is the step plus three.
  WalkForward(*w,
              {{0, "Introduction", 274}, {1, "Overview", 275}, {2, "Entry Options", 314}, {3, "Player Information", 276},
               {4, "Additional Comments", 277}, {8, "Entry Sheet Style", 257}, {9, "Confirm Settings", 283},
               {10, "Generate Components", 284}},
              QStringLiteral("Web_Basic"));
  EXPECT_EQ(Text(*w, "BUT_Next"), QStringLiteral("Finish"));
  EXPECT_FALSE(w->IsSimple());
  // Basic keeps the destination folder and shows no page address.
  EXPECT_TRUE(testsupport::Control(w.get(), QStringLiteral("TXT_WebFolderDir"))->isVisible());
  EXPECT_FALSE(testsupport::Control(w.get(), QStringLiteral("TXT_SimpleURL"))->isVisible());
  EXPECT_FALSE(testsupport::Control(w.get(), QStringLiteral("BUT_Copy"))->isVisible());
  // Finish checks the destination folder first and stays while it is refused.
  Type(*w, "TXT_WebFolderDir", QString());
  // The button keeps its object name when its caption turns to Finish, so the same helper presses
  // it.
  Next(*w);
  EXPECT_EQ(w->CurrentStep(), 7);
  // A result of 0 means the dialog was not accepted, so the refused folder kept the wizard open
  // and not just on the same step.
  EXPECT_EQ(w->result(), 0);
  EXPECT_TRUE(answerer().Showed(QStringLiteral("Folder name is required.")));
  Back(*w);
  EXPECT_EQ(Text(*w, "BUT_Next"), QStringLiteral("Next >"));
  EXPECT_EQ(w->HelpTopic(), 283);
}

// Simple is carried out as Basic once the first page is left: the Basic button becomes checked and
// IsSimple remembers the difference. The names must stay those of Simple throughout, and going
// back to page 0 must restore the button and clear the flag.
TEST_F(DeployWebTest, SimpleRunsAsBasicKeepsItsNamesAndBackUndoesTheSwitch) {
  UseHostedService();
  // The wizard picks its method from this record as it opens, so the value has to be set before
  // Open.
  SetupRec().SetText(u"WebDeployType", QStringLiteral("S"));
  auto w = Open();
  const QStringList simple = {"Introduction", "Overview", "Entry Options", "Player Information", "Additional Comments",
                              "Entry Sheet Style", "Post Entry Page", "Generate URL"};
  ASSERT_TRUE(ControlAs<QRadioButton>(w.get(), QStringLiteral("RB_WebSimple"))->isChecked());
  EXPECT_EQ(StepNames(*w), simple);
  // The second round shows that Back restored everything the switch needs. If it left Basic
  // checked, the next Next would run as plain Basic and IsSimple would stay false.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Next(*w);
    ASSERT_EQ(w->CurrentStep(), 1);
    EXPECT_TRUE(w->IsSimple());
    EXPECT_TRUE(ControlAs<QRadioButton>(w.get(), QStringLiteral("RB_WebBasic"))->isChecked());
    EXPECT_EQ(StepNames(*w), simple);
    Back(*w);
    EXPECT_FALSE(w->IsSimple());
    EXPECT_TRUE(ControlAs<QRadioButton>(w.get(), QStringLiteral("RB_WebSimple"))->isChecked());
    EXPECT_EQ(StepNames(*w), simple);
  }
  // The account is verified once per opening.
  Next(*w);
  // Counts the requests whose body asks for an account check; each match adds one, since true
  // converts to 1.
  const auto verified = [this] {
    int n = 0;
    for (const auto& r : peer_->Requests()) n += r.Body.contains(QStringLiteral("Action=VerifyAccount"));
    return n;
  };
  // The first page has been left three times by now, twice in the rounds and once after them, yet
  // one request was sent.
  EXPECT_EQ(verified(), 1);
  // Five more clicks lead from step 1 to step 6, the page that posts the entry page.
  for (int k = 1; k <= 5; ++k) Next(*w);
  ASSERT_EQ(w->CurrentStep(), 6);
  EXPECT_EQ(Text(*w, "Heading"), QStringLiteral("Post Entry Page"));
  // Same panel as Basic's Confirm Settings, but with its own heading, button caption and help
  // topic, 320 in place of 283.
  EXPECT_EQ(PanelShown(*w), 9);
  EXPECT_EQ(Text(*w, "BUT_Next"), QStringLiteral("Post Page >"));
  EXPECT_EQ(w->HelpTopic(), 320);
  // The summary names the method the user chose, although the Basic button is the one checked at
  // this point. The leading blanks are part of the row's text.
  EXPECT_EQ(SummaryRows(*w).value(1), QStringLiteral("  Simple"));
  testsupport::Screenshot(w.get(), QStringLiteral("Web_Simple_Post"));
  // The special caption belongs to this step alone: it has to go when the step is left backwards
  // and come back when it is entered again.
  Back(*w);
  EXPECT_EQ(Text(*w, "BUT_Next"), QStringLiteral("Next >"));
  EXPECT_EQ(w->HelpTopic(), 257);
  Next(*w);
  EXPECT_EQ(Text(*w, "BUT_Next"), QStringLiteral("Post Page >"));
}

TEST_F(DeployWebTest, IncompletePairingsNameTheStyleStepPreRegistrationAndShowItsChoice) {
  UseHostedService();
  // Set before Open, because the step names are read straight after opening and must already be
  // changed.
  reports::webEntry().PairingsIncomplete = true;
  auto w = Open();
  EXPECT_EQ(StepNames(*w).value(5), QStringLiteral("Pre-Registration"));
  // Five clicks reach the style step, which is number 5 in Basic.
  for (int k = 0; k < 5; ++k) Next(*w);
  ASSERT_EQ(w->CurrentStep(), 5);
  EXPECT_EQ(Text(*w, "Heading"), QStringLiteral("Pre-Registration"));
  EXPECT_TRUE(testsupport::Control(w.get(), QStringLiteral("rbPreRegister"))->isVisible());
  EXPECT_FALSE(testsupport::Control(w.get(), QStringLiteral("RB_DropDown"))->isVisible());
  EXPECT_TRUE(Text(*w, "lblEntrySub").contains(QStringLiteral("pre-register")));
  testsupport::Screenshot(w.get(), QStringLiteral("Web_PreRegistration"));
  Next(*w);
  EXPECT_TRUE(SummaryRows(*w).contains(QStringLiteral("  Pre-Registration Mode")));
  // Changing the method renumbers the names at once, without a click on Next. The style step moves
  // from 5 to 8, since Advanced puts three more steps before it, and must keep its other name
  // there.
  Choose(*w, "RB_WebAdvanced");
  EXPECT_EQ(StepNames(*w).value(8), QStringLiteral("Pre-Registration"));
}

// The warning needs both conditions, the Simple method and pairings not taken from the template,
// so each is switched off in turn. It informs and does not refuse: every case reaches step 1.
TEST_F(DeployWebTest, LeavingTheFirstPageWithSimpleWarnsOfPairingsNotFromTheTemplate) {
  UseHostedService();
  const struct {
    const char* type;
    const char* fromTemplate;
    size_t warnings;
  } kCases[] = {{"S", "N", 1}, {"S", "Y", 0}, {"B", "N", 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.type) + c.fromTemplate);
    SetupRec().SetText(u"WebDeployType", QString::fromLatin1(c.type));
    SetupRec().SetText(u"PairingsFromTemplate", QString::fromLatin1(c.fromTemplate));
    // The answerer keeps its messages from one case to the next, so without this the count would
    // include the earlier cases.
    answerer().Clear();
    auto w = Open();
    Next(*w);
    ASSERT_EQ(w->CurrentStep(), 1);
    EXPECT_EQ(answerer().Warnings().size(), c.warnings);
  }
}

TEST_F(DeployWebTest, AHostedPoolCannotGoAdvancedAndHidesItsPoolId) {
  UseHostedService();
  SetupRec().SetText(u"FTPBKHoster", QStringLiteral("Y"));
  SetupRec().SetText(u"SecondChance", QStringLiteral("Y"));
  auto w = Open();
  EXPECT_EQ(Text(*w, "TXT_PoolID"), QStringLiteral("2"));
  Choose(*w, "RB_WebAdvanced");
  // Choosing Advanced is allowed; the refusal comes when the page is left, with one message and
  // the wizard still on page 0.
  Next(*w);
  EXPECT_EQ(w->CurrentStep(), 0);
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("You cannot use the Advanced method of web deployment when you are hosting your "
                                       "pool on Netvora.\n\nYou must use either Simple or Basic web deployment.")});
  // The same wizard goes on after the refusal, which shows that it left nothing behind to block a
  // permitted method.
  Choose(*w, "RB_WebBasic");
  Next(*w);
  ASSERT_EQ(w->CurrentStep(), 1);
  // Checked on step 1, the page that holds these controls. On page 0 they would be invisible in
  // any case and the check would prove nothing.
  for (const char* name : {"LAB_PoolID", "TXT_PoolID", "LAB_Optional"}) {
    EXPECT_FALSE(testsupport::Control(w.get(), QString::fromLatin1(name))->isVisible()) << name;
  }
  EXPECT_TRUE(testsupport::Control(w.get(), QStringLiteral("RB_ReceiptModeFile"))->isVisible());
  EXPECT_EQ(Text(*w, "LAB_AccountEmail"), QStringLiteral("pat@pool.example"));
}

// UseHostedService is left out on purpose here: the settings hold no account, and that is the
// state under test.
TEST_F(DeployWebTest, AnEmptyAccountAsksForItOnceAndStays) {
  SetupRec().SetText(u"WebDeployType", QStringLiteral("S"));
  auto w = Open();
  Next(*w);
  EXPECT_EQ(w->CurrentStep(), 0);
  // Simple stays chosen, with its step names.
  EXPECT_TRUE(ControlAs<QRadioButton>(w.get(), QStringLiteral("RB_WebSimple"))->isChecked());
  // The switch to Basic must not be left half done when the page refuses: the flag is off and the
  // Simple button is still checked.
  EXPECT_FALSE(w->IsSimple());
  EXPECT_EQ(StepNames(*w).value(6), QStringLiteral("Post Entry Page"));
  EXPECT_EQ(accountDialogs_, 1);
  EXPECT_EQ(answerer().Prompts(), QStringList{QStringLiteral("You must first setup your Netvora account information "
                                                             "before you can use this feature.")});
  // The mouse pointer must be back to normal on this early way out too.
  EXPECT_EQ(answerer().Pointer(), core::POINTER_DEFAULT);
}

TEST_F(DeployWebTest, AFailedAccountCheckOpensTheDialogAndStays) {
  UseHostedService();
  peer_->Configure({{"replies", QJsonObject{{"VerifyAccount", QJsonObject{{"code", 1003}, {"text", "Bad login."}}}}}});
  auto w = Open();
  Next(*w);
  EXPECT_EQ(w->CurrentStep(), 0);
  EXPECT_EQ(accountDialogs_, 1);
  // With the scripted reply gone the check succeeds. The second Next gets through, so a failed
  // check is not remembered as the answer for this opening.
  peer_->Configure({});
  answerer().Clear();
  Next(*w);
  EXPECT_EQ(w->CurrentStep(), 1);
  // Still the one call from the failed attempt; a successful check opens no dialog.
  EXPECT_EQ(accountDialogs_, 1);
}

// ---- the checks of each page ----

struct CheckCase {
  const char* name;
  // Runs on page 0 straight after opening, so it sets controls of pages not yet shown, and pool
  // values as well. It must leave earlier pages acceptable, because the walk to the step repeats
  // Next until it gets there.
  std::function<void(web_forms::Web&)> arrange;
  int step;               // the step left
  QStringList messages;   // what it says
  const char* focus;      // the box it selects, "" none
  // Separate from the messages, because a message does not imply a refusal: the empty-list warning
  // is shown and the wizard still goes one step on.
  bool stays;
};

TEST_F(DeployWebTest, EachPageRefusesWhatItMustAndSaysWhy) {
  UseHostedService();
  pool::state().PlayerCount = 3;
  // Shared by three inputs: 012, 1.5 and $5 all count as badly written numbers. Letters get a
  // shorter message and a plain 0 another one, so the wording tells which rule refused the id.
  const QString leading = QStringLiteral("The PoolID must be a numeric and may not contain leading zeroes or $ characters.");
  const QString copyNoRoute = QStringLiteral(
      "You have not defined a player information field that corresponds to an e-mail address.\n\nIf you want your "
      "players to receive a copy of their picks you must also collect their e-mail address.  You define a player "
      "information field as an e-mail address by making it the Route Using field from the Player information on the "
      "Tournament Options.\n\nEither go back and select a Route Using field or unselect the option to e-mail the players "
      "a copy of their picks.");
  // Builds the arrange step for one pool id. The inner lambda keeps just the pointer, which is
  // enough because the ids are string literals and outlive the table.
  const auto poolId = [](const char* text) { return [text](web_forms::Web& w) { Type(w, "TXT_PoolID", QString::fromLatin1(text)); }; };
  const CheckCase kCases[] = {
      {"pool id empty", poolId(""), 1, {}, "", false},
      {"pool id 12", poolId("12"), 1, {}, "", false},
      {"pool id 0", poolId("0"), 1, {"The PoolID must be greater than 0."}, "TXT_PoolID", true},
      {"pool id 012", poolId("012"), 1, {leading}, "TXT_PoolID", true},
      {"pool id 1.5", poolId("1.5"), 1, {leading}, "TXT_PoolID", true},
      {"pool id $5", poolId("$5"), 1, {leading}, "TXT_PoolID", true},
      {"pool id letters", poolId("ab"), 1, {"The PoolID must be a numeric."}, "TXT_PoolID", true},
      {"e-mail copy without a route field",
       [](web_forms::Web& w) {
         // With 4 the pool has no route field, so the e-mail copy is refused on step 1, where it
         // is ticked, and not later on the player information page.
         pool::state().Setup.SetInt(u"RouteUsing", 4);
         Check(w, "CB_PlayerCopy", true);
       },
       1, {copyNoRoute}, "", true},
      {"e-mail copy with its route field left out",
       [](web_forms::Web& w) {
         // The value picks the information field, here the one behind Include2. The record is
         // changed after opening, so the check has to read the pool's present value when the page
         // is left.
         pool::state().Setup.SetInt(u"RouteUsing", 2);
         Check(w, "CB_PlayerCopy", true);
         Check(w, "Include2", false);
       },
       3,
       {"You have selected to have your players receive a copy of their picks, however, you are not including the "
        "e-mail address field on the entry page."},
       "", true},
      {"e-mail copy with its route field included",
       [](web_forms::Web& w) {
         // Differs from the case before in the Include2 box alone, so that box is what decides
         // between refusal and going on.
         pool::state().Setup.SetInt(u"RouteUsing", 2);
         Check(w, "CB_PlayerCopy", true);
         Check(w, "Include2", true);
       },
       3, {}, "", false},
      {"page title", [](web_forms::Web& w) { Type(w, "TXT_EntryTitle", QStringLiteral("  ")); }, 2,
       {"The page title is required."}, "TXT_EntryTitle", true},
      {"password with a hyphen", [](web_forms::Web& w) { Type(w, "TXTEntryPassword", QStringLiteral("ab-c-d")); }, 3,
       {"The password can only contain letters and numbers."}, "TXTEntryPassword", true},
      {"password with a blank", [](web_forms::Web& w) { Type(w, "TXTEntryPassword", QStringLiteral("ab cd")); }, 3,
       {"The password can only contain letters and numbers."}, "TXTEntryPassword", true},
      {"password of letters and digits", [](web_forms::Web& w) { Type(w, "TXTEntryPassword", QStringLiteral("Ab12")); },
       3, {}, "", false},
      {"an empty drop-down list warns and goes on",
       [](web_forms::Web& w) {
         // Replaces the loop's 3 players. The warning needs all three settings together: no
         // players, the drop-down list on, and new players not allowed.
         pool::state().PlayerCount = 0;
         Check(w, "PlayerList", true);
         Check(w, "AllowNewPlayers", false);
       },
       3,
       {"WARNING:  There are currently no players in your pool so the drop down list will be empty.  Unless you select "
        "the option to allow new players to enter, noone will be able to submit an entry."},
       "", false},
      {"empty list warning after a refused password",
       [](web_forms::Web& w) {
         // Both checks of the page speak, the password first. The page stays because of the
         // password, and the warning that follows must not take the focus away from its box.
         pool::state().PlayerCount = 0;
         Check(w, "PlayerList", true);
         Check(w, "AllowNewPlayers", false);
         Type(w, "TXTEntryPassword", QStringLiteral("a.b"));
       },
       3,
       {"The password can only contain letters and numbers.",
        "WARNING:  There are currently no players in your pool so the drop down list will be empty.  Unless you select "
        "the option to allow new players to enter, noone will be able to submit an entry."},
       "TXTEntryPassword", true},
  };
  for (const CheckCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The pool is shared by all cases and some of them change it, so both values are put back
    // before each wizard is opened.
    pool::state().PlayerCount = 3;
    SetupRec().SetInt(u"RouteUsing", 3);
    auto w = Open();
    c.arrange(*w);
    while (w->CurrentStep() < c.step) Next(*w);
    ASSERT_EQ(w->CurrentStep(), c.step);
    // Drops whatever was said on the way to the step, so the comparison below sees the messages of
    // one click.
    answerer().Clear();
    // A widget reports focus only inside the active window, so without this the focus check would
    // fail even when the right box is selected.
    QApplication::setActiveWindow(w.get());
    Next(*w);
    EXPECT_EQ(answerer().Prompts(), c.messages);
    EXPECT_EQ(w->CurrentStep(), c.stays ? c.step : c.step + 1);
    // The wizard's own flag must agree with the step: Y after a refusal, N after going on, also
    // when a warning was shown.
    EXPECT_EQ(w->StayOnPage(), c.stays ? QStringLiteral("Y") : QStringLiteral("N"));
    // An empty string ends at its first character, so cases without a box skip the focus check.
    if (*c.focus) { EXPECT_TRUE(testsupport::Control(w.get(), QString::fromLatin1(c.focus))->hasFocus()); }
  }
}

// The answer is not kept between clicks: No twice in a row asks twice and stays on step 1, then
// Yes moves to step 2.
TEST_F(DeployWebTest, TheReceiptModeQuestionComesOnEveryNextAndNoStays) {
  UseHostedService();
  auto w = Open();
  Next(*w);
  Choose(*w, "RB_ReceiptModeMail");
  for (int answer : {core::IDNO, core::IDNO, core::IDYES}) {
    answerer().Clear();
    // The reply has to be set before the click, because the question is answered while Next is
    // still running.
    answerer().ExpectQuestion(answer);
    Next(*w);
    ASSERT_EQ(answerer().Boxes().size(), 1u);
    EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("Receipt Mode"));
    // The second button is the default, so pressing Enter without reading means No and stays on
    // the page.
    EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2);
    EXPECT_TRUE(answerer().Boxes()[0].prompt.endsWith(QStringLiteral("Continue Anyway?")));
    EXPECT_EQ(w->CurrentStep(), answer == core::IDNO ? 1 : 2);
  }
}

TEST_F(DeployWebTest, TheAdvancedPagesRequireTheirScriptAndDataFields) {
  const struct {
    const char* name;
    std::function<void(web_forms::Web&)> arrange;
    int step;
    const char* message;
    const char* focus;
  } kCases[] = {
      {"perl bin path",
       [](web_forms::Web& w) {
         // The path is required for Perl scripts, so the script type is chosen along with the
         // blank. The next case uses ASP, where the file name is what gets refused.
         Choose(w, "RB_ScriptPerl");
         Type(w, "TXT_PerlBase", QString());
       },
       5, "The Perl bin path is required.", "TXT_PerlBase"},
      {"script file",
       [](web_forms::Web& w) {
         // A single blank counts as empty, so the text is judged without its surrounding blanks.
         Choose(w, "RB_ScriptASP");
         Type(w, "TXT_ScriptFile", QStringLiteral(" "));
       },
       5, "The script file name is required.", "TXT_ScriptFile"},
      {"data file",
       [](web_forms::Web& w) {
         // The storage choice decides which box the page insists on: the data file name here, the
         // connection string in the next case.
         Choose(w, "rbFile");
         Type(w, "TXT_DataFile", QString());
       },
       6, "The data file name is required.", "TXT_DataFile"},
      {"connection string",
       [](web_forms::Web& w) {
         Choose(w, "rbDB");
         Type(w, "txt_DSN", QString());
       },
       6, "The connection string is required.", "txt_DSN"},
      {"page title on the style page", [](web_forms::Web& w) { Type(w, "TXT_EntryTitle", QString()); }, 8,
       "The page title is required.", ""},  // the title's box is on another page
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    auto w = Open();
    Choose(*w, "RB_WebAdvanced");
    // Valid values for every required field, so that the walk can pass the pages before the one
    // under test.
    Type(*w, "TXT_PerlBase", QStringLiteral("#!/usr/bin/perl"));
    Type(*w, "TXT_ScriptFile", QStringLiteral("pick.pl"));
    Type(*w, "TXT_DataFile", QStringLiteral("entries.bkw"));
    while (w->CurrentStep() < c.step) {
      // The title is filled on its own page, since leaving step 2 without one is refused.
      if (w->CurrentStep() == 2) {
        Type(*w, "TXT_EntryTitle", QStringLiteral("PICKS"));
      }
      Next(*w);
    }
    // Runs after the walk, unlike in the test above. The last case empties the title, and doing
    // that any earlier would hold the wizard at step 2 and never reach step 8.
    c.arrange(*w);
    ASSERT_EQ(w->CurrentStep(), c.step);
    answerer().Clear();
    QApplication::setActiveWindow(w.get());
    Next(*w);
    EXPECT_EQ(answerer().Prompts(), QStringList{QString::fromLatin1(c.message)});
    EXPECT_EQ(w->CurrentStep(), c.step);
    if (*c.focus) { EXPECT_TRUE(testsupport::Control(w.get(), QString::fromLatin1(c.focus))->hasFocus()); }
  }
}

TEST_F(DeployWebTest, PathLocationsWarnsOfADataFileInsideThePagesFolder) {
  auto w = Open();
  Choose(*w, "RB_WebAdvanced");
  Type(*w, "TXT_PerlBase", QStringLiteral("#!/usr/bin/perl"));
  Type(*w, "TXT_ScriptFile", QStringLiteral("pick.pl"));
  Type(*w, "TXT_DataFile", QStringLiteral("playerpicks.bkw"));
  Type(*w, "TXT_EntryTitle", QStringLiteral("PICKS"));
  while (w->CurrentStep() < 7) Next(*w);
  ASSERT_EQ(w->CurrentStep(), 7);
  auto* warning = ControlAs<QLabel>(w.get(), QStringLiteral("LAB_DataWarning"));
  struct Case {
    const char* pagePath;  // where the page is, from the script; "" beside it
    const char* dataPath;
    bool warned;
  };
  // Both paths count from the script's folder. With the page beside the script, data/ lies inside
  // the page's folder and ../data/ does not. With the page in ../ even data/ lies within it, while
  // pages/ and data/ are neighbours. Blanks, a leading ./ and backslashes must not change the
  // outcome.
  const Case kCases[] = {
      {"", "", true},
      {"", "data/", true},
      {"", " ./data ", true},
      {"", "../data/", false},
      {"", "/srv/pool-data/", false},
      {"", "../htdocs/data/", true},  // a web root by its usual name
      {"", "c:\\inetpub\\wwwroot\\data", true},
      {"../", "data/", true},         // the script's folder lies in the page's
      {"../", "../../data/", false},
      {"pages/", "data/", false},     // the page in a folder of its own beside the data
      {"pages\\", "pages\\data", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.pagePath) + " | " + c.dataPath);
    // No click on Next comes between typing and checking, so the warning has to follow each change
    // of either box.
    Type(*w, "TXT_WebImagePath", QString::fromLatin1(c.pagePath));
    Type(*w, "TXT_DataPath", QString::fromLatin1(c.dataPath));
    // Asks whether the label would show within the wizard, which follows the label's own state and
    // its parents up to the wizard.
    EXPECT_EQ(warning->isVisibleTo(w.get()), c.warned);
  }
  // The last case used other paths, so a warned pair is typed again before the text is compared
  // and the picture taken.
  Type(*w, "TXT_WebImagePath", QString());
  Type(*w, "TXT_DataPath", QStringLiteral("data/"));
  EXPECT_EQ(warning->text(),
            QStringLiteral("WARNING:  This data file would lie in the entry page's web folder, where any browser can fetch "
                           "every player's picks and e-mail address.  Keep it outside the web root (eg. ../data/)."));
  testsupport::Screenshot(w.get(), QStringLiteral("deployweb_pathlocations"));
  // Stored in a database there is no file to warn of.
  Back(*w);
  // Both paths keep the values that caused the warning, so its disappearance can only come from
  // the change to a database.
  Choose(*w, "rbDB");
  Type(*w, "txt_DSN", QStringLiteral("DSN=pool"));
  Next(*w);
  EXPECT_FALSE(warning->isVisibleTo(w.get()));
}

TEST_F(DeployWebTest, TheDestinationFolderIsRequiredMustExistAndLosesTrailingSeparators) {
  const QString folder = dir_.file(QStringLiteral("site"));
  QDir().mkpath(folder);
  const QString aFile = dir_.file(QStringLiteral("site.txt"));
  testsupport::WriteBytes(aFile, "not a folder");
  const QString missing = dir_.file(QStringLiteral("missing"));
  // The table below stores a bare pointer into these bytes, so they need a variable that lives as
  // long as the table.
  const QByteArray missingSays = ("The folder " + missing + " does not exist.  Create it first, or choose a folder "
                                  "that exists.").toUtf8();
  // An empty message marks an accepted folder. The last column is the box's text afterwards:
  // refused input stays exactly as typed, blanks included, while accepted input loses its trailing
  // slashes or backslashes, however many there are.
  const struct {
    QString typed;
    const char* message;
    QString after;
  } kCases[] = {
      {QStringLiteral("  "), "Folder name is required.", QStringLiteral("  ")},
      {missing, missingSays.constData(), missing},
      {aFile, "Not a valid folder name.", aFile},
      {folder + QStringLiteral("//"), "", folder},
      {folder + QStringLiteral("\\\\"), "", folder},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed.toStdString());
    auto w = Open();
    Type(*w, "TXT_WebFolderDir", c.typed);
    answerer().Clear();
    // Calls the check directly, without walking to the last page. It must return true exactly when
    // no message is expected.
    EXPECT_EQ(w->validatewebfolderdir(), !*c.message);
    EXPECT_EQ(answerer().Prompts(), *c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList{});
    EXPECT_EQ(Text(*w, "TXT_WebFolderDir"), c.after);
  }
}

TEST_F(DeployWebTest, HelpOpensThePagesTopicAndMoreDetailsTheMethodsThenThePageIsBack) {
  // Help pages are looked for in the shared data folder, so it is pointed at the source tree's
  // own.
  core::state().SharedDataFolder = testsupport::SourceDir() + QStringLiteral("/data");
  testsupport::DesktopRecorder desktop;
  auto w = Open();
  QApplication::setActiveWindow(w.get());
  Click(w.get(), QStringLiteral("BUT_Help"));
  for (const char* method : {"RB_WebSimple", "RB_WebBasic", "RB_WebAdvanced"}) {
    Choose(*w, method);
    Click(w.get(), QStringLiteral("BUT_Details"));
    // The details button opens another topic for a moment. Both the wizard and the core state must
    // be back at 274 afterwards, or the next Help would open the wrong page.
    EXPECT_EQ(w->HelpTopic(), 274) << method;
    EXPECT_EQ(core::HelpContextId(), 274) << method;
  }
  // Four clicks give four pages in click order: 274 from Help, then 290, 272 and 273 for Simple,
  // Basic and Advanced. Names are compared without their folder, which depends on the machine.
  QStringList pages;
  for (const QUrl& url : desktop.Opened) pages << QFileInfo(url.toLocalFile()).fileName();
  EXPECT_EQ(pages, (QStringList{"topic274.html", "topic290.html", "topic272.html", "topic273.html"}));
}

// ---- the controls of the pages ----

TEST_F(DeployWebTest, ThePagesControlsEnableShowAndFillAsTheyAreClicked) {
  // The wizard stays on page 0 throughout; the controls are worked while their pages are hidden.
  auto w = Open();
  // Include shows its Required box and clears it on every change.
  Check(*w, "Include1", true);
  Check(*w, "Required1", true);
  Check(*w, "Include1", false);
  // Uses isHidden and not isVisible, because the box sits on a page that is not shown and
  // isVisible would be false whatever its own state.
  EXPECT_TRUE(testsupport::Control(w.get(), QStringLiteral("Required1"))->isHidden());
  Check(*w, "Include1", true);
  EXPECT_FALSE(testsupport::Control(w.get(), QStringLiteral("Required1"))->isHidden());
  // The tick given before Include1 was switched off must not return with the box, or a field would
  // become required unnoticed.
  EXPECT_FALSE(ControlAs<QCheckBox>(w.get(), QStringLiteral("Required1"))->isChecked());
  // The drop-down list enables its two options; the e-mail copy its image list.
  Check(*w, "PlayerList", false);
  // AllowNewPlayers and AllowResubmit have no meaning without the list, so they are disabled and
  // not hidden.
  EXPECT_FALSE(testsupport::Control(w.get(), QStringLiteral("AllowNewPlayers"))->isEnabled());
  EXPECT_FALSE(testsupport::Control(w.get(), QStringLiteral("AllowResubmit"))->isEnabled());
  Check(*w, "PlayerList", true);
  EXPECT_TRUE(testsupport::Control(w.get(), QStringLiteral("AllowResubmit"))->isEnabled());
  Check(*w, "CB_PlayerCopy", true);
  EXPECT_TRUE(testsupport::Control(w.get(), QStringLiteral("lbImageOpt"))->isEnabled());
  // ASP disables the Perl bin path and the Unix format.
  Choose(*w, "RB_ScriptASP");
  EXPECT_FALSE(testsupport::Control(w.get(), QStringLiteral("TXT_PerlBase"))->isEnabled());
  EXPECT_FALSE(testsupport::Control(w.get(), QStringLiteral("cbUnix"))->isEnabled());
  Choose(*w, "RB_ScriptPerl");
  EXPECT_TRUE(testsupport::Control(w.get(), QStringLiteral("cbUnix"))->isEnabled());
  // The deadline enables its pickers and zone.
  Choose(*w, "RBNoDeadline");
  // All five depend on the one choice, and the zone is the control read again after the deadline
  // is switched back on.
  for (const char* name : {"DeadlineDate", "DeadlineTime", "dtORDate", "dtORTime", "cbORTimeZone"}) {
    EXPECT_FALSE(testsupport::Control(w.get(), QString::fromLatin1(name))->isEnabled()) << name;
  }
  Choose(*w, "RBDeadline");
  EXPECT_TRUE(testsupport::Control(w.get(), QStringLiteral("cbORTimeZone"))->isEnabled());
  // The two samples.
  Click(w.get(), QStringLiteral("BUT_SampleBefore"));
  Click(w.get(), QStringLiteral("BUT_SampleAfter"));
  EXPECT_EQ(ControlAs<QPlainTextEdit>(w.get(), QStringLiteral("TXT_CommentsBefore"))->toPlainText(),
            QStringLiteral("Please fill out the pick sheet by making your selections below.\n\nWhen finished, press the "
                           "SUBMIT PICKS button at the bottom of this page."));
  EXPECT_EQ(ControlAs<QPlainTextEdit>(w.get(), QStringLiteral("TXT_CommentsAfter"))->toPlainText(),
            QStringLiteral("Your entry has been processed.\n\nDon't forget to save or print the page as a record of your picks."));
  // The "Actual:" labels join path and file by one separator, on every change.
  Type(*w, "TXT_ScriptFile", QStringLiteral("pick.pl"));
  Type(*w, "TXT_DataFile", QStringLiteral("e.bkw"));
  // The path is given without a separator at its end, so the slash in the expected text comes from
  // the joining.
  Type(*w, "TXT_ScriptPath", QStringLiteral("/cgi-bin"));
  EXPECT_EQ(Text(*w, "LAB_ActualScript"), QStringLiteral("Actual: /cgi-bin/pick.pl"));
  // A missing separator is added and an existing one not doubled, blanks around the path are
  // dropped, a path with backslashes is joined by a backslash, and an empty path gives the bare
  // file name without a separator.
  const std::pair<const char*, const char*> kDataPaths[] = {
      {"data", "data/e.bkw"},       {"data/", "data/e.bkw"}, {" /data ", "/data/e.bkw"},
      {"c:\\data", "c:\\data\\e.bkw"}, {"", "e.bkw"},
  };
  for (const auto& [path, actual] : kDataPaths) {
    Type(*w, "TXT_DataPath", QString::fromLatin1(path));
    EXPECT_EQ(Text(*w, "LAB_ActualData"), QStringLiteral("Actual: ") + QLatin1String(actual)) << path;
  }
  // The colour lists.
  auto* hover = ControlAs<QComboBox>(w.get(), QStringLiteral("HoverColor"));
  // Stops here if the count is off, since the indexes below would then point at other colours.
  // Custom is the last entry, 20 of 0 to 20, and the spelling of entry 4 is compared as it stands.
  ASSERT_EQ(hover->count(), 21);
  EXPECT_EQ(hover->itemText(4), QStringLiteral("Fuschia"));
  EXPECT_EQ(hover->itemText(20), QStringLiteral("Custom"));
}

TEST_F(DeployWebTest, ACommentTakesNoThirdLineFeed) {
  auto w = Open();
  auto* box = ControlAs<QPlainTextEdit>(w.get(), QStringLiteral("TXT_CommentsBefore"));
  box->setPlainText(QStringLiteral("one"));
  // Setting the text leaves the cursor at the start, and the line feeds have to follow the word.
  box->moveCursor(QTextCursor::End);
  QApplication::setActiveWindow(w.get());
  box->setFocus();
  for (int k = 0; k < 3; ++k) {
    // Sent straight to the box as a key press, so the wizard's key handling sees it as it would
    // real typing; setting the text would bypass that.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box, &press);
  }
  // Three presses leave two line feeds. The third is swallowed and answered with a single beep.
  EXPECT_EQ(box->toPlainText(), QStringLiteral("one\n\n"));
  EXPECT_EQ(answerer().Beeps(), 1);
}

TEST_F(DeployWebTest, EnteringEntryOptionsShowsTheZonesOnceForAdvancedAndEasternTimeOtherwise) {
  UseHostedService();
  auto w = Open();
  // Two clicks lead from the first page to Entry Options, step 2; two Backs return to where the
  // method can be changed.
  Next(*w);
  Next(*w);
  EXPECT_EQ(Text(*w, "LAB_TimeZone"), QStringLiteral("ET"));
  EXPECT_TRUE(testsupport::Control(w.get(), QStringLiteral("LAB_DeadlineNote"))->isVisible());
  // Basic shows a fixed zone and a note in place of the second date and time, which belong to
  // Advanced.
  EXPECT_FALSE(testsupport::Control(w.get(), QStringLiteral("dtORDate"))->isVisible());
  Back(*w);
  Back(*w);
  Choose(*w, "RB_WebAdvanced");
  // Two full visits and the one after the loop make three entries in Advanced. Filling the list on
  // each entry would leave twelve items in place of four.
  for (int visit = 0; visit < 2; ++visit) {
    Next(*w);
    Next(*w);
    Back(*w);
    Back(*w);
  }
  Next(*w);
  Next(*w);
  auto* zones = ControlAs<QComboBox>(w.get(), QStringLiteral("cbORTimeZone"));
  QStringList items;
  for (int i = 0; i < zones->count(); ++i) items << zones->itemText(i);
  EXPECT_EQ(items, (QStringList{"ET", "CT", "MT", "PT"}));
  EXPECT_EQ(zones->currentText(), QStringLiteral("ET"));
  // Advanced runs on the user's own server, so the label changes from ET to the server's time and
  // the note goes away.
  EXPECT_EQ(Text(*w, "LAB_TimeZone"), QStringLiteral("Server Time"));
  EXPECT_FALSE(testsupport::Control(w.get(), QStringLiteral("LAB_DeadlineNote"))->isVisible());
  EXPECT_TRUE(testsupport::Control(w.get(), QStringLiteral("dtORTime"))->isVisible());
}

}  // namespace deployweb_test
