/*
 * Walks the manager through seven pages, for a new pool or for a mini pool made from the open one.
 * The constructor builds the widgets, and Initialize fills them from the open pool and adapts them
 * to the mode. Next, and Back on some pages, runs CheckPage on the page being left, which may
 * refuse the move and hands matchup names on to later pages; ShowStep then moves stack, marker and
 * help topic together. The wizard reaches into the shared option pages by object name, so those
 * names must be kept in step. On the last page Next calls Finish.
 */
#include "setup/forms/Wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "bracket/wording.h"
#include "core/clock.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "setup/flags.h"
#include "setup/forms/formtools.h"
#include "setup/forms/generalpage.h"
#include "setup/forms/locationspage.h"
#include "setup/forms/matchupspage.h"
#include "setup/forms/playerspage.h"
#include "setup/forms/scoringpage.h"
#include "setup/forms/tiebreakerpage.h"
#include "setup/minipool.h"
#include "setup/options.h"
#include "setup/scoring.h"

namespace setup_forms {
namespace {


// Topic of page 0; each page adds its step number, so page 6 shows topic 90.
inline constexpr int kFirstHelpTopic = 84;
// The marker starts at 50 and drops 350 a page, so page 2 lies at 750 twips.
inline constexpr int kStepperStart = 50;   // twips
inline constexpr int kStepperMove = 350;   // twips per page

// One pixel is 15 twips at 96 dots per inch. The division drops the remainder, so 50 twips become
// 3 pixels.
int TwipsToPixels(int twips) { return twips / 15; }

QLabel* WrappedLabel(const QString& name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Null when the root has no descendant of that type and name. A caller that does not test the
// result relies on the name being there.
template <typename T>
T* Child(QWidget* root, const char* name) {
  return root->findChild<T*>(QLatin1String(name));
}

// The label of a page that carries a fixed caption but no name of its own.
QLabel* LabelWithText(QWidget* root, const QString& text) {
  // The text must match in full, and the first match wins.
  for (QLabel* label : root->findChildren<QLabel*>()) {
    if (label->text() == text) return label;
  }
  return nullptr;
}

}  // namespace

Wizard::Wizard(const QString& wizardMode, bool repickMode, int roundOffset, QWidget* parent)
    : QDialog(parent), WizardMode_(wizardMode), RepickMode_(repickMode), RoundOffset_(roundOffset) {
  setObjectName(QStringLiteral("Wizard"));
  setWindowTitle(QStringLiteral("Setup Wizard"));
  // The widgets must exist before the lines below, which write straight into labels made here.
  BuildFrames();
  WizardLoading_ = true;
  // The region word of the open pool's own template names the steps and notes.
  const QString word = bracket::RegionWord(setup::templateRecord().TemplateID);
  const QString lower = word.toLower();
  LAB_LocNotes_->setText(QStringLiteral("This is where you can enter the locations and dates for the ") + lower +
                         QStringLiteral(" finals.  This is for your information only."));
  // BuildStepList gave this step a fixed caption, which the template's own region word replaces.
  Step_[1]->setText(word + QStringLiteral(" Matchups"));
  LAB_Notes_->setText(QStringLiteral("The ") + lower + QStringLiteral(" matchups determine which ") + lower +
                      QStringLiteral("s will meet up in the finals."));
  WizardStep_ = 0;
  StartTeams_ = PoolSetup().Int(u"NumberOfTeams");
  Initialize();
  BUT_Back_->setEnabled(false);
  BUT_Next_->setEnabled(true);
  frames_->setCurrentIndex(0);
  core::HelpContextId() = kFirstHelpTopic;
  core::SetMousePointer(core::POINTER_DEFAULT);
  WizardLoading_ = false;
}

Wizard::~Wizard() = default;

OptionsPage* Wizard::Page(QChar letter) const {
  // A page can reach another one through this lookup; an unknown letter gives null.
  switch (letter.unicode()) {
    case 'G': return general_;
    case 'M': return matchups_;
    case 'L': return locations_;
    case 'P': return players_;
    case 'S': return scoring_;
    case 'T': return tieBreaker_;
    default: return nullptr;
  }
}

bool Wizard::HeadToHead() const { return PoolSetup().BracketOrHeadToHead() == QLatin1String("H"); }

// ---- the form ----

QWidget* Wizard::BuildStepList() {
  static const char* const kSteps[] = {"General Information", "Regional Matchups", "Locations & Dates",
                                       "Player Information", "Scoring Options", "Tie Breakers", "Finish!"};
  auto* list = new QFrame(this);
  list->setObjectName(QStringLiteral("StepList"));
  list->setFrameShape(QFrame::StyledPanel);
  list->setAutoFillBackground(true);
  list->setBackgroundRole(QPalette::Base);
  Stepper_ = new QLabel(QStringLiteral("\u25B6"), list);
  Stepper_->setObjectName(QStringLiteral("Stepper"));
  const int left = Stepper_->sizeHint().width() + 8;
  int widest = 0;
  for (int i = 0; i < 7; ++i) {
    QLabel* step = Step_[static_cast<size_t>(i)] = new QLabel(QLatin1String(kSteps[i]), list);
    step->setObjectName(QStringLiteral("Step%1").arg(i + 1));
    step->setTextFormat(Qt::PlainText);
    step->move(left, TwipsToPixels(kStepperStart + kStepperMove * i));
    // The width is measured on a run of 19 capital M's, not on the captions, so it does not depend
    // on the region word that is put in later.
    widest = std::max(widest, step->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMMMMMMMMMMM")));
  }
  list->setFixedWidth(left + widest + 8);
  // The steps are placed by hand, and a frame without a layout gets no size from its children, so
  // it is given one: (50 + 2450) / 15 is 166 pixels.
  list->setMinimumHeight(TwipsToPixels(kStepperStart + kStepperMove * 7));
  return list;
}

void Wizard::BuildFrames() {
  frames_ = new QStackedWidget(this);
  // addWidget appends to the stack, so the order of these calls is what makes index n the page of
  // step n; ShowStep relies on it.
  const auto frame = [this](int n) {
    auto* f = new QWidget(frames_);
    f->setObjectName(QStringLiteral("Frame%1").arg(n));
    frames_->addWidget(f);
    return f;
  };

  // Page 0: the general page with the intro and the mini pool's settings.
  QWidget* Frame0 = frame(0);
  LAB_Intro_ = WrappedLabel(QStringLiteral("LAB_Intro"), Frame0);
  general_ = new GeneralPage(*this, Frame0);
  // The label is found by its caption and named here. InitializeMiniPage0 and InitializeNewPage0
  // look for LAB_Entry and count on finding it, so this caption must stay the same as the one on
  // the general page.
  if (QLabel* entry = LabelWithText(general_, QStringLiteral("Entry Format:"))) entry->setObjectName(QStringLiteral("LAB_Entry"));
  RepickFrame_ = new QGroupBox(QStringLiteral("Mini Pool Settings"), Frame0);
  RepickFrame_->setObjectName(QStringLiteral("RepickFrame"));
  LAB_MiniPoolType_ = WrappedLabel(QStringLiteral("LAB_MiniPoolType"), RepickFrame_);
  LAB_MiniPoolTeams_ = WrappedLabel(QStringLiteral("LAB_MiniPoolTeams"), RepickFrame_);
  CB_CarryOverPlayers_ = new QCheckBox(QStringLiteral("Carry Over Player Information"), RepickFrame_);
  CB_CarryOverPlayers_->setObjectName(QStringLiteral("CB_CarryOverPlayers"));
  CB_LinkPools_ = new QCheckBox(QStringLiteral("Link To This Pool On Website As:"), RepickFrame_);
  CB_LinkPools_->setObjectName(QStringLiteral("CB_LinkPools"));
  txtLinkPoolName_ = new QLineEdit(RepickFrame_);
  txtLinkPoolName_->setObjectName(QStringLiteral("txtLinkPoolName"));
  core_forms::SelectAllTextOnFocus(txtLinkPoolName_);
  auto* repick = new QGridLayout(RepickFrame_);
  repick->addWidget(new QLabel(QStringLiteral("Pool Type:"), RepickFrame_), 0, 0);
  repick->addWidget(LAB_MiniPoolType_, 0, 1);
  repick->addWidget(new QLabel(QStringLiteral("Pool Size:"), RepickFrame_), 1, 0);
  repick->addWidget(LAB_MiniPoolTeams_, 1, 1);
  repick->addWidget(CB_CarryOverPlayers_, 2, 0, 1, 2);
  repick->addWidget(CB_LinkPools_, 3, 0, 1, 2);
  repick->addWidget(txtLinkPoolName_, 4, 0, 1, 2);
  repick->setColumnStretch(1, 1);
  auto* page0 = new QVBoxLayout(Frame0);
  page0->addWidget(LAB_Intro_);
  page0->addWidget(general_);
  page0->addWidget(RepickFrame_);
  page0->addStretch(1);

  // Page 1: the matchups with their warning and note.
  QWidget* Frame1 = frame(1);
  LAB_MatchupWarning_ = WrappedLabel(QStringLiteral("LAB_MatchupWarning"), Frame1);
  LAB_Notes_ = WrappedLabel(QStringLiteral("LAB_Notes"), Frame1);
  matchups_ = new MatchupsPage(*this, Frame1);
  auto* page1 = new QVBoxLayout(Frame1);
  page1->addWidget(LAB_MatchupWarning_);
  page1->addWidget(matchups_, 1);
  page1->addWidget(LAB_Notes_);

  // Page 2: locations and dates.
  QWidget* Frame2 = frame(2);
  locations_ = new LocationsPage(*this, Frame2);
  LAB_LocNotes_ = WrappedLabel(QStringLiteral("LAB_LocNotes"), Frame2);
  auto* page2 = new QVBoxLayout(Frame2);
  page2->addWidget(locations_, 1);
  page2->addWidget(LAB_LocNotes_);

  // Page 3: player information.
  QWidget* Frame3 = frame(3);
  players_ = new PlayersPage(*this, Frame3);
  (new QVBoxLayout(Frame3))->addWidget(players_);

  // Page 4: scoring, without the season's best periods.
  QWidget* Frame4 = frame(4);
  scoring_ = new ScoringPage(*this, Frame4);
  (new QVBoxLayout(Frame4))->addWidget(scoring_);

  // Page 5: tie breakers.
  QWidget* Frame5 = frame(5);
  tieBreaker_ = new TieBreakerPage(*this, Frame5);
  // Renamed before the loop below, which puts Page in front of Frame0 to Frame7. Frame8 escapes
  // it, and InitializeBreakers looks this frame up under that name.
  if (auto* breakers = Child<QWidget>(tieBreaker_, "Frame3")) breakers->setObjectName(QStringLiteral("Frame8"));
  // Object names are case sensitive, and the list check at the end of Initialize uses this
  // spelling.
  if (auto* unknown = Child<QWidget>(tieBreaker_, "IfBreakerUnknown")) unknown->setObjectName(QStringLiteral("ifBreakerUnknown"));
  if (QLabel* unknown = LabelWithText(tieBreaker_, QStringLiteral("If Unknown:"))) unknown->setText(QStringLiteral("If Unkown:"));
  (new QVBoxLayout(Frame5))->addWidget(tieBreaker_);
  // The pages' own frames keep their names apart from the wizard's seven.
  for (OptionsPage* page : std::initializer_list<OptionsPage*>{general_, matchups_, locations_, players_, scoring_, tieBreaker_}) {
    // Without the prefix, a search for Frame3 from the dialog could find a frame inside a page
    // instead of the wizard's own. The page's Frame3 becomes PageFrame3.
    for (QWidget* w : page->findChildren<QWidget*>()) {
      static const QRegularExpression kFrame(QStringLiteral("^Frame[0-7]$"));
      if (kFrame.match(w->objectName()).hasMatch()) w->setObjectName(QStringLiteral("Page") + w->objectName());
    }
  }

  // Page 6: finish.
  QWidget* Frame6 = frame(6);
  LAB_FinishMessage_ = WrappedLabel(QStringLiteral("LAB_FinishMessage"), Frame6);
  DisplayNext_ = new QCheckBox(Frame6);
  DisplayNext_->setObjectName(QStringLiteral("DisplayNext"));
  SaveMiniPoolFrame_ = new QGroupBox(QStringLiteral("Save Mini Pool As:"), Frame6);
  SaveMiniPoolFrame_->setObjectName(QStringLiteral("SaveMiniPoolFrame"));
  TXT_MiniPoolFile_ = new QLineEdit(SaveMiniPoolFrame_);
  TXT_MiniPoolFile_->setObjectName(QStringLiteral("TXT_MiniPoolFile"));
  core_forms::SelectAllTextOnFocus(TXT_MiniPoolFile_);
  auto* CB_MiniPoolIO = new QPushButton(QStringLiteral("..."), SaveMiniPoolFrame_);
  CB_MiniPoolIO->setObjectName(QStringLiteral("CB_MiniPoolIO"));
  CB_MiniPoolIO->setAutoDefault(false);
  CB_MiniPoolIO->setMaximumWidth(CB_MiniPoolIO->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
  auto* file = new QHBoxLayout(SaveMiniPoolFrame_);
  file->addWidget(TXT_MiniPoolFile_, 1);
  file->addWidget(CB_MiniPoolIO);
  auto* page6 = new QVBoxLayout(Frame6);
  page6->addWidget(LAB_FinishMessage_);
  page6->addSpacing(12);
  page6->addWidget(DisplayNext_);
  page6->addWidget(SaveMiniPoolFrame_);
  page6->addStretch(1);

  auto* BUT_Help = new QPushButton(QStringLiteral("&Help"), this);
  BUT_Help->setObjectName(QStringLiteral("BUT_Help"));
  BUT_Back_ = new QPushButton(QStringLiteral("< Back"), this);
  BUT_Back_->setObjectName(QStringLiteral("BUT_Back"));
  auto* BUT_Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  BUT_Cancel->setObjectName(QStringLiteral("BUT_Cancel"));
  BUT_Next_ = new QPushButton(QStringLiteral("Next >"), this);
  BUT_Next_->setObjectName(QStringLiteral("BUT_Next"));
  // An auto-default button takes over the Enter key when it gains focus. With that off, Enter in a
  // field stays with Next.
  for (QPushButton* b : {BUT_Help, BUT_Back_, BUT_Cancel, BUT_Next_}) b->setAutoDefault(false);
  BUT_Next_->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BUT_Help);
  buttons->addStretch(1);
  buttons->addWidget(BUT_Back_);
  buttons->addWidget(BUT_Cancel);
  buttons->addWidget(BUT_Next_);

  auto* body = new QHBoxLayout;
  body->addWidget(BuildStepList());
  body->addWidget(frames_, 1);
  auto* top = new QVBoxLayout(this);
  top->addLayout(body, 1);
  top->addLayout(buttons);

  connect(BUT_Help, &QPushButton::clicked, this, &Wizard::BUT_Help_Click);
  connect(BUT_Back_, &QPushButton::clicked, this, &Wizard::BUT_Back_Click);
  connect(BUT_Next_, &QPushButton::clicked, this, &Wizard::BUT_Next_Click);
  connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(CB_MiniPoolIO, &QPushButton::clicked, this, &Wizard::CB_MiniPoolIO_Click);
}

// ---- Initialize ----

void Wizard::Initialize() {
  pool::State& p = pool::state();
  const pool::SetupRecord& s = p.Setup;
  StepperTop_ = kStepperStart;
  Stepper_->move(2, TwipsToPixels(StepperTop_));
  // Kept in a member because the lines below may turn it into the custom type while the pool's own
  // TemplateType stays unchanged.
  MiniTemplateType_ = s.Int(u"TemplateType");

  // A head-to-head mini pool shows the next period's template; the open pool's stays loaded.
  setup::TemplateRecord next = setup::templateRecord();
  if (MiniMode() && HeadToHead() && MiniTemplateType_ != setup::CUSTOM_TEMPLATE_TYPE) {
    // The next period is taken to be the following template number, so type 3 asks for 4. The load
    // works on the locals id, kind and next, so the pool's own values are not written.
    qint16 id = static_cast<qint16>(MiniTemplateType_ + 1);
    setup::TemplatePoolKind kind{static_cast<qint16>(s.Int(u"NumberOfTeams")),
                                 static_cast<qint16>(s.Int(u"NumberOfTeamsPlaying")), s.BracketOrHeadToHead(),
                                 static_cast<qint16>(s.Int(u"SeasonTimes")), s.Text(u"SeasonLabel")};
    setup::LoadTemplateDefinition(id, kind, next);
    // MiniTemplateType_ keeps the open pool's type unless the id is the custom one after the load;
    // it is not raised to the next type.
    if (id == setup::CUSTOM_TEMPLATE_TYPE) MiniTemplateType_ = setup::CUSTOM_TEMPLATE_TYPE;
    NextTemplateTeams_ = next.BracketSize;
    NextTemplateTeamsPlaying_ = next.TeamsPlaying;
  }

  // All pages are filled first, since the code after this hides or overwrites controls that the
  // loads have set.
  general_->Load();
  matchups_->Load();
  locations_->Load();
  players_->Load();
  scoring_->Load();
  tieBreaker_->Load();

  if (MiniMode()) {
    InitializeMiniPage0(next);
  } else {
    InitializeNewPage0();
  }
  // Page 0 in both modes: the wizard has no team list, and a pool without a name gets one.
  for (const char* name : {"CBTeamList", "LABTeamList"}) {
    if (auto* w = Child<QWidget>(general_, name)) w->hide();
  }
  // A name made of blanks counts as empty. In contest server mode the field is left as loaded.
  if (core::TrimRight(s.Text(u"Tourney_Name")).isEmpty() && !p.ContestServerMode) {
    Child<QLineEdit>(general_, "TourneyName")->setText(setup::DefaultTourneyName(core::Now()));
  }
  // Unless a next period was loaded above, next is still a copy of the open pool's template, so
  // one line serves both modes.
  if (auto* type = Child<QLabel>(general_, "LAB_TourneyType")) type->setText(next.TemplateName);

  // Must follow InitializeMiniPage0, which sets the MiniPoolKind_ used in these texts.
  InitializeTexts();

  // Region lists of a head-to-head mini pool come from the next period's template.
  if (MiniMode()) {
    for (int n = 1; n <= 4; ++n) {
      auto* list = Child<QComboBox>(matchups_, QStringLiteral("TXT_Region%1").arg(n).toLatin1().constData());
      if (!list) continue;
      list->clear();
      // When the first name is empty the template is taken to have no region names, and the list
      // stays empty.
      if (!next.RegionNames[0].isEmpty()) list->addItems(QStringList(next.RegionNames.begin(), next.RegionNames.end()));
      // Clearing and refilling the list changes its edit text, so the pool's own region name is
      // put back afterwards.
      list->setEditText(core::TrimRight(s.Text(QStringLiteral("Region%1").arg(n))));
      list->setEnabled(false);
    }
  }

  // Scoring: the season's best periods are an option of the options dialog only.
  for (const char* name : {"CB_UseTopPicks", "lstTopPicks", "labTopPicks"}) {
    if (auto* w = Child<QWidget>(scoring_, name)) w->hide();
  }
  if (MiniMode()) Child<QWidget>(scoring_, "BUT_Scenarios")->hide();

  InitializeBreakers(next);

  // A stored position outside its list leaves the list without a choice.
  static const struct {
    const char* list;
    const char16_t* member;
  } kLists[] = {{"lstInfo1Type", u"Info1Type"},         {"lstInfo2Type", u"Info2Type"},
                {"lstInfo3Type", u"Info3Type"},         {"RouteUsing", u"RouteUsing"},
                {"PlayerPassword", u"PlayerPasswordField"}, {"RouteEmailDefault", u"RouteEmailDefault"},
                {"PlayerInfo4Default", u"PlayerInfo4Default"}, {"PlayerInfo5Default", u"PlayerInfo5Default"},
                {"SeedScoringType", u"SeedScoringType"},   {"BreakType", u"BreakTiesType"},
                {"ifBreakerUnknown", u"BreakTiesIfBreakerUnknown"}};
  for (const auto& l : kLists) {
    auto* list = findChild<QComboBox*>(QLatin1String(l.list));
    // The lists sit on different pages, so they are searched from the dialog. A list of four items
    // accepts 0 to 3; a stored 4 or -1 clears the choice.
    const int stored = s.Int(l.member);
    if (list && (stored < 0 || stored >= list->count())) list->setCurrentIndex(-1);
  }
}

// The kind is worked out first, because the titles, the launch caption and the default file names
// are built from it. Head-to-head pools hide the settings box and show only the number of teams
// playing as their size.
void Wizard::InitializeMiniPage0(const setup::TemplateRecord& shown) {
  pool::State& p = pool::state();
  const pool::SetupRecord& s = p.Setup;
  const bool headToHead = HeadToHead();
  MiniPoolLaunchPath_.clear();
  MiniPoolKind_ = setup::MiniPoolKind(RepickMode_, s);
  const QString& kind = MiniPoolKind_;
  setWindowTitle(QStringLiteral("Create ") + kind + QStringLiteral(" Pool"));
  LAB_Intro_->setText(QStringLiteral("The ") + kind +
                      QStringLiteral(" Pool wizard will walk you through the steps necessary to create a ") + kind +
                      QStringLiteral(" Pool from your current pool."));
  auto* size = Child<QLabel>(general_, "LAB_TourneySize");
  if (headToHead) {
    RepickFrame_->hide();
    // With a custom type no next template is used, so the number comes from the pool itself.
    const int teams = MiniTemplateType_ != setup::CUSTOM_TEMPLATE_TYPE ? shown.TeamsPlaying : s.Int(u"NumberOfTeamsPlaying");
    size->setText(QString::number(teams));
  } else {
    RepickFrame_->setTitle(kind + QStringLiteral(" Pool Settings"));
    RepickFrame_->show();
    LAB_MiniPoolTeams_->setText(setup::MiniPoolTeamsCaption(RoundOffset_));
    size->setText(setup::TourneySizeText(shown, s));
  }
  bool custom = false;
  // The call also reports through custom whether this is a custom tournament. The manager is then
  // told so while the wizard is still being constructed, before it is shown.
  LAB_MiniPoolType_->setText(setup::MiniPoolTypeCaption(MiniTemplateType_, bracket::NextPeriodLabel(s), &custom));
  if (custom) core::ShowMessage(setup::CustomTournamentMessage(kind), core::MB_ICONINFORMATION, core::kMessageTitle);

  for (const char* name : {"LAB_Entry", "LAB_EntryStyle"}) Child<QWidget>(general_, name)->hide();
  DisplayNext_->setText(QStringLiteral("Launch the ") + kind + QStringLiteral(" Pool when done"));
  SaveMiniPoolFrame_->show();

  const setup::MiniPoolNames names = setup::DefaultMiniPoolNames(
      p.PoolFilePath, core::state().MyDocumentsFolder, kind, headToHead, RoundOffset_, bracket::NextPeriodTag(s));
  TXT_MiniPoolFile_->setText(names.File);
  // The link name belongs to the settings box, which head-to-head pools do not show.
  if (!headToHead) txtLinkPoolName_->setText(names.Link);

  if (RepickMode_) {
    for (QWidget* w : {static_cast<QWidget*>(CB_CarryOverPlayers_), static_cast<QWidget*>(CB_LinkPools_),
                       static_cast<QWidget*>(txtLinkPoolName_)}) {
      w->setEnabled(false);
      w->hide();
    }
    // The box is hidden but still read: CheckPage disables the player fields when it is checked,
    // so a repick depends on this value.
    CB_CarryOverPlayers_->setChecked(true);
    CB_LinkPools_->setChecked(false);
    return;
  }
  CB_CarryOverPlayers_->setEnabled(true);
  CB_CarryOverPlayers_->show();
  CB_CarryOverPlayers_->setChecked(core::AppSettings().Value(QStringLiteral("Carry Over Players")) == setup::kYes);
  // A pool with a blank FTPRelatedURL has nothing to link to, so the box is cleared, disabled and
  // hidden together with the name field.
  const bool linked = !s.Text(u"FTPRelatedURL").trimmed().isEmpty();
  CB_LinkPools_->setChecked(linked);
  for (QWidget* w : {static_cast<QWidget*>(CB_LinkPools_), static_cast<QWidget*>(txtLinkPoolName_)}) {
    w->setEnabled(linked);
    w->setVisible(linked);
  }
}

// The counterpart of InitializeMiniPage0: the mini pool's settings and file box are hidden, and
// the entry format, which a mini pool hides, is shown.
void Wizard::InitializeNewPage0() {
  setWindowTitle(QStringLiteral("Setup Wizard"));
  LAB_Intro_->setText(QStringLiteral(
      "The Setup Wizard will walk you through the steps necessary to get your tournament pool up and running."));
  RepickFrame_->hide();
  for (const char* name : {"LAB_Entry", "LAB_EntryStyle"}) Child<QWidget>(general_, name)->show();
  DisplayNext_->setText(QStringLiteral("Display the pairings window when done"));
  SaveMiniPoolFrame_->hide();
}

void Wizard::InitializeTexts() {
  const QString lower = bracket::RegionWord(setup::templateRecord().TemplateID).toLower();
  if (MiniMode()) {
    const QString& kind = MiniPoolKind_;
    LAB_MatchupWarning_->setText(QStringLiteral("The matchups from your current pool will be copied into your ") + kind +
                                 QStringLiteral(" Pool as they are shown below."));
    LAB_FinishMessage_->setText(QStringLiteral("Your ") + kind + QStringLiteral(" Pool is ready to go!\n\n") +
                                QStringLiteral("Enter a file location below where you would like to save your new ") + kind +
                                QStringLiteral(" Pool and then select the Finish button to complete the process of creating your ") +
                                kind + QStringLiteral(" Pool."));
    return;
  }
  LAB_MatchupWarning_->setText(QStringLiteral("This is a VERY IMPORTANT step as it is crucial you have the correct ") +
                               lower + QStringLiteral("s meeting in the finals."));
  LAB_FinishMessage_->setText(QStringLiteral("Your pool is ready to go!\n\n") +
                              QStringLiteral("Select the Finish button below to complete the setup process.  The next step is "
                                             "to enter the Tournament pairings."));
}

void Wizard::InitializeBreakers(const setup::TemplateRecord& shown) {
  const pool::State& p = pool::state();
  const bool survivor = pool::IsSurvivorPool(p);
  // This applies in both modes, which is why it comes before the mini pool test.
  if (survivor) {
    for (const char* name : {"Frame8", "BreakTies"}) Child<QWidget>(tieBreaker_, name)->setEnabled(false);
  }
  if (!MiniMode()) return;
  // A mini pool starts from the template's default breaker and game label.
  Child<QLineEdit>(tieBreaker_, "TXT_TieBreakerLabel")->setText(core::TrimRight(shown.TieBreakerLabel));
  // The third and second breakers go to position 0, and only the first gets the template's choice.
  // BreakerPosition turns that choice into a place in the list from the head-to-head flag and the
  // round offset; a survivor pool takes 0 here too.
  tieBreaker_->ChooseBreaker(3, 0);
  tieBreaker_->ChooseBreaker(2, 0);
  const int first = survivor ? 0 : setup::BreakerPosition(shown.DefaultTieBreak1, HeadToHead(), RoundOffset_);
  tieBreaker_->ChooseBreaker(1, first);
}

// ---- turning pages ----

void Wizard::ShowStep(int step) {
  // Only the display moves here; checks and strikeouts are left to the callers. Step 3 sets topic
  // 87 and puts the marker at 50 + 1050 = 1100 twips, or 73 pixels.
  WizardStep_ = step;
  frames_->setCurrentIndex(step);
  core::HelpContextId() = kFirstHelpTopic + step;
  StepperTop_ = kStepperStart + kStepperMove * step;
  Stepper_->move(2, TwipsToPixels(StepperTop_));
  BUT_Back_->setEnabled(step > 0);
  BUT_Next_->setText(step == 6 ? QStringLiteral("Finish") : QStringLiteral("Next >"));
}

// A name that the page does not have is skipped. The call works both ways, so going back and
// clearing the carry-over box unlocks the fields on the next pass.
void Wizard::SetPlayerFieldsEnabled(bool enabled) {
  static const char* const kFields[] = {
      "TXT_PlayerID",   "TXT_PlayerInfo1",    "TXT_PlayerInfo2",    "TXT_PlayerInfo3",    "TXT_PlayerInfo4",
      "TXT_PlayerInfo5", "RouteUsing",        "PlayerPassword",     "RouteEmailDefault",  "PlayerInfo4Default",
      "PlayerInfo5Default", "lstInfo1Type",   "lstInfo2Type",       "lstInfo3Type",       "BUT_List1",
      "BUT_List2",      "BUT_List3"};
  for (const char* name : kFields) {
    if (auto* w = Child<QWidget>(players_, name)) w->setEnabled(enabled);
  }
}

bool Wizard::CheckTieBreakerGame() {
  auto* label = Child<QLineEdit>(tieBreaker_, "TXT_TieBreakerLabel");
  if (label->text().trimmed() != QLatin1String("??")) return true;
  for (int n = 1; n <= 3; ++n) {
    auto* list = Child<QComboBox>(tieBreaker_, QStringLiteral("TieBreak%1").arg(n).toLatin1().constData());
    if (list && list->currentIndex() == 1) {
      ShowInfo(QStringLiteral("You must choose a game to be used as the tie breaker."));
      core_forms::SelectAllText(label);
      return false;
    }
  }
  return true;
}

// Checks the page being left and prepares later ones, so it is more than a test. False keeps the
// manager on the page. Names and settings are handed on only when moving forward, because a page
// behind has no use for them.
bool Wizard::CheckPage(int page, bool forward) {
  switch (page) {
    case 0: {
      if (!general_->ValidateYear()) return false;
      if (MiniMode() && !RepickMode_) {
        const QString typed = core::TrimRight(Child<QLineEdit>(general_, "TourneyName")->text());
        // Only a notice: the same name is still accepted. Trailing blanks are ignored on both
        // sides.
        if (typed == core::TrimRight(PoolSetup().Text(u"Tourney_Name"))) {
          ShowInfo(QStringLiteral("You should use a different name than your current pool to avoid confusion."));
        }
      }
      return true;
    }
    case 1:
      if (!matchups_->ValidateSeedMultipliers()) return false;
      // Texts() is asked again on each pass forward, so a matchup changed after going back also
      // reaches the pages that come later.
      if (forward) locations_->MatchupNamesChanged(matchups_->Texts());
      return true;
    case 2:
      // Done on each pass forward, because the box is on page 0 and may have been changed since
      // the player page was last shown.
      if (forward && MiniMode()) SetPlayerFieldsEnabled(!CB_CarryOverPlayers_->isChecked());
      return true;
    case 3:
      if (forward && MiniMode()) scoring_->MatchupNamesChanged(matchups_->Texts());
      return forward ? players_->ValidatePlayerId() : true;
    case 4:
      if (!scoring_->Validate()) return false;
      if (forward) tieBreaker_->MatchupNamesChanged(matchups_->Texts());
      return true;
    case 5:
      if (!forward) return true;
      if (!tieBreaker_->Validate() || !CheckTieBreakerGame()) return false;
      // The two modes keep this choice under separate settings. The box is set on each forward
      // move to the last page, so going back and returning brings the stored setting up again.
      DisplayNext_->setChecked(core::AppSettings().Value(MiniMode() ? QStringLiteral("Launch MiniPool")
                                                                    : QStringLiteral("Display Pairings")) == setup::kYes);
      return true;
    default:
      return true;
  }
}

bool Wizard::BUT_Next_Click() {
  core::HelpContextId() = kFirstHelpTopic + WizardStep_;
  if (WizardStep_ == 6) {
    Finish();
    // Finish decides whether the dialog is accepted, so the return value is taken from the
    // dialog's result.
    return result() == QDialog::Accepted;
  }
  if (!CheckPage(WizardStep_, true)) return false;
  // The step is struck out before ShowStep changes WizardStep_; afterwards the same index would
  // mean the next page.
  QFont done = Step_[static_cast<size_t>(WizardStep_)]->font();
  done.setStrikeOut(true);
  Step_[static_cast<size_t>(WizardStep_)]->setFont(done);
  ShowStep(WizardStep_ + 1);
  return true;
}

bool Wizard::BUT_Back_Click() {
  if (WizardStep_ == 0) return false;
  // Going back is checked only on the matchups and scoring pages. The locations, player, tie
  // breaker and finish pages can be left backwards with unfinished entries.
  if ((WizardStep_ == 1 || WizardStep_ == 4) && !CheckPage(WizardStep_, false)) return false;
  // The strikeout is taken off the page being returned to, which got it when Next left that page.
  QLabel* step = Step_[static_cast<size_t>(WizardStep_ - 1)];
  QFont font = step->font();
  font.setStrikeOut(false);
  step->setFont(font);
  ShowStep(WizardStep_ - 1);
  return true;
}

void Wizard::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Sensative")); }

void Wizard::CB_MiniPoolIO_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  core::FileDialogRequest request;
  request.Action = 2;
  request.Title = QStringLiteral("Save ") + MiniPoolKind_ + QStringLiteral(" Pool As");
  request.Filter = QStringLiteral("Pool Files (*.bk)|*.bk|All Files (*.*)|*.*");
  request.FilterIndex = 1;
  request.DefaultExtension = QStringLiteral("bk");
  request.FileName = QStringLiteral("*.bk");
  core::SetMousePointer(core::POINTER_DEFAULT);
  // When no file is chosen, the name in the box stays as it was.
  if (const std::optional<QString> chosen = poolops::ShowFileDialog(request, 1, 2)) TXT_MiniPoolFile_->setText(*chosen);
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace setup_forms
