/*
 * Presents what can be loaded from the open pairings source and turns the user's choices into one
 * load request. The constructor reads the source records, gets an offer for this pool and source,
 * and presets the boxes and the region map from it. That map has two separate views, four lists
 * and a drawing with flip buttons, and the chosen options decide which of them is shown and read.
 * BUT_Ok_Click passes the request to StartPairingsLoad and closes the window on success. In the
 * scheduled modes a timer makes that call instead of the user.
 */
#include "ui/entry/LoadPair.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "core/text.h"
#include "poolops/pairingsources.h"
#include "pool/state.h"
#include "setup/templates.h"
#include "ui/entry/frmMatchups.h"

namespace ui_entry {
namespace {

using poolops::PairingsPiece;


// The check box of each piece: its name and caption, in the order the frame lists them.
struct PieceBox {
  // Serves as the index into pieces_, so the order of the rows affects only the layout. In a
  // caption, & marks the Alt key and && shows a real ampersand.
  PairingsPiece Piece;
  const char* Name;
  const char* Caption;
};
// Each index below kPairingsPieces needs a row here. The constructor and Request use every element
// of pieces_ without a null check, and BuildControls sets only those listed.
constexpr PieceBox kPieceBoxes[] = {
    {poolops::PIECE_TEAMS, "LoadTeams", "Tournament &Teams (Long Name)"},
    {poolops::PIECE_SHORT_NAMES, "LoadShortTeams", "Tournament Te&ams (Short  Name)"},
    {poolops::PIECE_SEEDS, "LoadSeeds", "Team Seeds"},
    {poolops::PIECE_RECORDS, "LoadRecords", "Team R&ecords"},
    {poolops::PIECE_LOCATIONS, "LoadLocations", "Tournament &Locations && Dates"},
    {poolops::PIECE_REGIONS, "LoadRegions", "Regional &Matchups"},
    {poolops::PIECE_PLAY_IN, "LoadTeams6465", "Seed 64/65 &Information (If Applicable)"},
};

QString RegionWord() { return bracket::RegionWord(setup::templateRecord().TemplateID); }

// Both modes start the load by timer, but differ in pace: the watch mode loads on the first tick,
// the test mode after a visible countdown.
bool UnattendedStart() {
  const int mode = core::state().RunMode;
  return mode == core::RUN_SCHEDULE_WATCH || mode == core::RUN_SCHEDULE_TEST;
}

// The matchup drawing: regions 1 and 2 meet, so do 3 and 4, and the two winners meet in
// the final; the lines run from each label to its pair's join and on to the final's.
class MatchupDrawing : public QWidget {
 public:
  // Keeps references to the window's members instead of copying the pointers, because the labels
  // do not exist yet when the drawing is created. They must be in place before the first paint.
  MatchupDrawing(std::array<QLabel*, 4>& labels, QPushButton*& flop, QWidget* parent)
      : QWidget(parent), labels_(labels), flop_(flop) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    // The labels share one grid column, so the first one's right edge serves for both pairs. The
    // 12 pixels are half the grid's horizontal spacing of 24, which puts the join in the gap
    // before the Flip buttons: a right edge at 120 gives a join at 132.
    const int join = labels_[0]->geometry().right() + 12;
    const int final = flop_->geometry().center().x();
    int pairMiddle[2] = {0, 0};
    for (int pair = 0; pair < 2; ++pair) {
      const QRect upper = labels_[2 * pair]->geometry();
      const QRect lower = labels_[2 * pair + 1]->geometry();
      painter.drawLine(upper.right(), upper.center().y(), join, upper.center().y());
      painter.drawLine(lower.right(), lower.center().y(), join, lower.center().y());
      painter.drawLine(join, upper.center().y(), join, lower.center().y());
      pairMiddle[pair] = (upper.center().y() + lower.center().y()) / 2;
      // With label centres at 10 and 70 this line runs at 40, the height around which Flip stands.
      // The button is a child widget and is painted over the line.
      painter.drawLine(join, pairMiddle[pair], final, pairMiddle[pair]);
    }
    // The vertical line stops at the top of Flop and resumes at its bottom, so it joins the two
    // pairs through the button.
    painter.drawLine(final, pairMiddle[0], final, flop_->geometry().top());
    painter.drawLine(final, flop_->geometry().bottom(), final, pairMiddle[1]);
  }

 private:
  std::array<QLabel*, 4>& labels_;
  QPushButton*& flop_;
};

}  // namespace

// The order matters: the controls must exist before they are filled, and the offer needs the setup
// record read from the source. The presets use setChecked, which does not emit clicked, so the
// matching radio handler is called by hand to set the frames and enabled states.
LoadPair::LoadPair(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("LoadPair"));
  setWindowTitle(QStringLiteral("Load Pairings/Results"));
  BuildControls();

  // Form_Load.
  core_forms::ApplyFormFontDefaults(this);
  const QString rw = RegionWord();
  DisplayRegions_->setTitle(rw + QStringLiteral(" Assignments"));
  AssignRegions_->setTitle(rw + QStringLiteral(" Assignments"));
  // Replaces the caption given in kPieceBoxes, so that the box and both frame titles use the
  // region word of the current template.
  pieces_[poolops::PIECE_REGIONS]->setText(rw + QStringLiteral(" Matchups"));
  loaded_ = QStringLiteral("N");

  if (QIODevice* device = poolops::PairingsSourceFile()) source_ = poolops::ReadPairingsSourceRecords(*device);
  const QString kind = poolops::pairingsSources().PairingsSourceKind;
  offer_ = poolops::OfferPairingsLoad(pool::state(), source_.Setup, kind, setup::templateRecord());
  // CheckSourceRecords has to follow this loop, since it takes back the records tick when the
  // source has none to offer.
  for (int piece = 0; piece < poolops::kPairingsPieces; ++piece) {
    pieces_[piece]->setChecked(offer_.Request.Pieces[piece]);
  }
  FillRegionChoices();
  CheckSourceRecords();
  RB_Pairings_->setEnabled(offer_.PairingsEnabled);
  RB_Results_->setEnabled(offer_.ResultsEnabled);
  if (offer_.Request.Results) {
    RB_Results_->setChecked(true);
    RB_Results_Click();
  } else {
    RB_Pairings_->setChecked(true);
    RB_Pairings_Click();
  }
  // From here on, unticking the regions box brings up the warning in LoadRegions_Click.
  loaded_ = QStringLiteral("Y");
  poolops::pairingsSources().PairingsLoadChoice.clear();
  core::SetMousePointer(core::POINTER_DEFAULT);

  // Start stays enabled, so someone at the screen can begin early. The timer cannot fire inside
  // the constructor; its first tick comes once exec runs the event loop, which is when accept and
  // reject can end the dialog.
  if (UnattendedStart()) {
    BUT_Cancel_->setEnabled(false);
    BUT_Help_->setEnabled(false);
    LoadOptions_->setEnabled(false);
    scheduleRunning_ = true;
    ScheduleTimer_->start();
  }
}

void LoadPair::BuildControls() {
  auto* info = new QLabel(QStringLiteral("Select the information you want to load into your pool:"), this);
  info->setObjectName(QStringLiteral("LAB_Info"));

  LoadOptions_ = new QGroupBox(QStringLiteral("Load Options"), this);
  LoadOptions_->setObjectName(QStringLiteral("LoadOptions"));
  RB_Pairings_ = new QRadioButton(QStringLiteral("Load &Pairings"), LoadOptions_);
  RB_Pairings_->setObjectName(QStringLiteral("RB_Pairings"));
  RB_Results_ = new QRadioButton(QStringLiteral("Load &Results"), LoadOptions_);
  RB_Results_->setObjectName(QStringLiteral("RB_Results"));
  auto* options = new QVBoxLayout(LoadOptions_);
  options->addWidget(RB_Pairings_);
  for (const PieceBox& b : kPieceBoxes) {
    auto* box = new QCheckBox(QString::fromLatin1(b.Caption), LoadOptions_);
    box->setObjectName(QLatin1String(b.Name));
    pieces_[b.Piece] = box;
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    row->addWidget(box);
    options->addLayout(row);
  }
  options->addWidget(RB_Results_);

  AssignRegions_ = new QGroupBox(this);
  AssignRegions_->setObjectName(QStringLiteral("AssignRegions"));
  auto* assign = new QGridLayout(AssignRegions_);
  assign->addWidget(new QLabel(QStringLiteral("Current Pool:"), AssignRegions_), 0, 0);
  assign->addWidget(new QLabel(QStringLiteral("Bracket File:"), AssignRegions_), 0, 2);
  for (int r = 0; r < 4; ++r) {
    ExportRegion_[r] = new QLabel(AssignRegions_);
    ExportRegion_[r]->setObjectName(QStringLiteral("ExportRegion%1").arg(r + 1));
    PairingsRegion_[r] = new QComboBox(AssignRegions_);
    PairingsRegion_[r]->setObjectName(QStringLiteral("PairingsRegion%1").arg(r + 1));
    assign->addWidget(ExportRegion_[r], r + 1, 0);
    assign->addWidget(new QLabel(QStringLiteral("<==>"), AssignRegions_), r + 1, 1);
    assign->addWidget(PairingsRegion_[r], r + 1, 2);
  }
  assign->setColumnStretch(0, 1);
  assign->setColumnStretch(2, 1);
  // Rows 0 to 4 hold the headings and regions. The empty row 5 takes the spare height when the
  // other frame is the taller one.
  assign->setRowStretch(5, 1);

  DisplayRegions_ = new QGroupBox(this);
  DisplayRegions_->setObjectName(QStringLiteral("DisplayRegions"));
  Flip12_ = new QPushButton(QStringLiteral("Flip"), this);
  Flip12_->setObjectName(QStringLiteral("Flip12"));
  Flip34_ = new QPushButton(QStringLiteral("Flip"), this);
  Flip34_->setObjectName(QStringLiteral("Flip34"));
  Flop_ = new QPushButton(QStringLiteral("<- Flop ->"), this);
  Flop_->setObjectName(QStringLiteral("Flop"));
  auto* drawing = new MatchupDrawing(RegionTeam_, Flop_, DisplayRegions_);
  for (QPushButton* b : {Flip12_, Flip34_, Flop_}) {
    // Buttons and labels must be children of the drawing, because paintEvent uses their geometry
    // as its own coordinates.
    b->setParent(drawing);
    // Enter would press a focused auto-default button. With that off here and on Cancel and Help,
    // Enter starts the load.
    b->setAutoDefault(false);
  }
  auto* grid = new QGridLayout(drawing);
  grid->setHorizontalSpacing(24);
  for (int r = 0; r < 4; ++r) {
    RegionTeam_[r] = new QLabel(drawing);
    RegionTeam_[r]->setObjectName(QStringLiteral("Region%1Team").arg(r + 1));
    RegionTeam_[r]->setFrameShape(QFrame::Box);
    RegionTeam_[r]->setMinimumWidth(RegionTeam_[r]->fontMetrics().averageCharWidth() * 17);
    grid->addWidget(RegionTeam_[r], r * 2, 0);
  }
  // Rows 0 and 2 hold the upper pair, 4 and 6 the lower; each pair's Flip stands between its
  // labels and Flop between the pairs.
  grid->addWidget(Flip12_, 1, 1, Qt::AlignLeft);
  grid->addWidget(Flop_, 3, 2);
  grid->addWidget(Flip34_, 5, 1, Qt::AlignLeft);
  (new QVBoxLayout(DisplayRegions_))->addWidget(drawing);

  // Carries the answer of the matchup check: VerifyMatchups hands the box to frmMatchups and reads
  // its tick afterwards.
  CB_Matchups_ = new QCheckBox(QStringLiteral("Invisible for matchup check"), this);
  CB_Matchups_->setObjectName(QStringLiteral("CB_Matchups"));
  CB_Matchups_->hide();

  ScheduleTimer_ = new QTimer(this);
  ScheduleTimer_->setObjectName(QStringLiteral("ScheduleTimer"));
  ScheduleTimer_->setInterval(1);

  BUT_Ok_ = new QPushButton(QStringLiteral("&Start Loading"), this);
  BUT_Ok_->setObjectName(QStringLiteral("BUT_Ok"));
  BUT_Ok_->setDefault(true);
  BUT_Cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  BUT_Cancel_->setObjectName(QStringLiteral("BUT_Cancel"));
  BUT_Help_ = new QPushButton(QStringLiteral("&Help"), this);
  BUT_Help_->setObjectName(QStringLiteral("BUT_Help"));
  for (QPushButton* b : {BUT_Cancel_, BUT_Help_}) b->setAutoDefault(false);

  // Both region frames take the same place, the size of the larger; one of them shows.
  for (QWidget* frame : {static_cast<QWidget*>(AssignRegions_), static_cast<QWidget*>(DisplayRegions_)}) {
    QSizePolicy policy = frame->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    frame->setSizePolicy(policy);
  }
  auto* regions = new QGridLayout;
  regions->addWidget(AssignRegions_, 0, 0);
  regions->addWidget(DisplayRegions_, 0, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BUT_Ok_);
  buttons->addWidget(BUT_Cancel_);
  buttons->addWidget(BUT_Help_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(info);
  layout->addWidget(LoadOptions_);
  layout->addLayout(regions);
  layout->addLayout(buttons);
  // The window follows its size hint. As the hidden region frame keeps its space, switching frames
  // does not resize the window.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BUT_Ok_, &QPushButton::clicked, this, &LoadPair::BUT_Ok_Click);
  connect(BUT_Cancel_, &QPushButton::clicked, this, &LoadPair::BUT_Cancel_Click);
  connect(BUT_Help_, &QPushButton::clicked, this, &LoadPair::BUT_Help_Click);
  connect(RB_Pairings_, &QRadioButton::clicked, this, &LoadPair::RB_Pairings_Click);
  connect(RB_Results_, &QRadioButton::clicked, this, &LoadPair::RB_Results_Click);
  connect(pieces_[poolops::PIECE_REGIONS], &QCheckBox::clicked, this, &LoadPair::LoadRegions_Click);
  connect(Flip12_, &QPushButton::clicked, this, &LoadPair::Flip12_Click);
  connect(Flip34_, &QPushButton::clicked, this, &LoadPair::Flip34_Click);
  connect(Flop_, &QPushButton::clicked, this, &LoadPair::Flop_Click);
  connect(ScheduleTimer_, &QTimer::timeout, this, &LoadPair::ScheduleTimer_Timer);
}

void LoadPair::FillRegionChoices() {
  const pool::State& p = pool::state();
  for (int r = 0; r < 4; ++r) {
    ExportRegion_[r]->setText(core::TrimRight(p.Setup.Text(QStringLiteral("Region%1").arg(r + 1))));
    for (const QString& name : offer_.SourceRegions) PairingsRegion_[r]->addItem(core::TrimRight(name));
    // The map counts source regions from 1 and the list from 0: a value of 3 shows
    // SourceRegions[2] on the label and selects list index 2. Each value must lie within
    // SourceRegions, because ShowMatchup indexes it without a check.
    const int m = offer_.Request.Map[r];
    ShowMatchup(r, m);
    PairingsRegion_[r]->setCurrentIndex(m - 1);
  }
  // With two teams there are no pairs to flip, and the second and fourth lists are locked at the
  // offered map.
  const bool two = p.Setup.NumberOfTeams() == 2;
  for (QPushButton* flip : {Flip12_, Flip34_}) {
    flip->setVisible(!two);
    flip->setEnabled(!two);
  }
  PairingsRegion_[1]->setEnabled(!two);
  PairingsRegion_[3]->setEnabled(!two);
}

// A failed read is only reported; the window still opens. Unavailable records are unticked as well
// as disabled, because Request looks at the tick alone.
void LoadPair::CheckSourceRecords() {
  if (!source_.SetupRead) {
    core::ShowError(QStringLiteral("An error has occurred trying to check the records.") + QStringLiteral("\n\n") +
                    core::ErrorTail(source_.Read));
  }
  if (!offer_.RecordsAvailable) {
    pieces_[poolops::PIECE_RECORDS]->setEnabled(false);
    pieces_[poolops::PIECE_RECORDS]->setChecked(false);
  }
}

// region counts from 0 and sourceRegion from 1. Changing shown_ and the label together keeps the
// map that ReadRegionMap returns equal to what is on screen.
void LoadPair::ShowMatchup(int region, int sourceRegion) {
  shown_[region] = sourceRegion;
  RegionTeam_[region]->setText(offer_.SourceRegions[sourceRegion - 1]);
}

void LoadPair::ShowRegionFrame(bool matchups) {
  DisplayRegions_->setVisible(matchups);
  AssignRegions_->setVisible(!matchups);
}

// Ticks survive a visit to the results option, which only disables the boxes, so the frame is
// chosen from the regions tick as it stands. Records and play-in depend on the offer and must not
// be enabled with the rest.
void LoadPair::RB_Pairings_Click() {
  ShowRegionFrame(pieces_[poolops::PIECE_REGIONS]->isChecked());
  for (PairingsPiece piece : {poolops::PIECE_SEEDS, poolops::PIECE_TEAMS, poolops::PIECE_SHORT_NAMES,
                              poolops::PIECE_LOCATIONS, poolops::PIECE_REGIONS}) {
    pieces_[piece]->setEnabled(true);
  }
  pieces_[poolops::PIECE_RECORDS]->setEnabled(offer_.RecordsAvailable);
  pieces_[poolops::PIECE_PLAY_IN]->setEnabled(offer_.PlayInOffered);
  pieces_[poolops::PIECE_PLAY_IN]->setVisible(offer_.PlayInOffered);
}

// Results are assigned through the lists, even when the regions box is still ticked.
void LoadPair::RB_Results_Click() {
  ShowRegionFrame(false);
  for (QCheckBox* box : pieces_) box->setEnabled(false);
}

void LoadPair::LoadRegions_Click() {
  const bool ticked = pieces_[poolops::PIECE_REGIONS]->isChecked();
  if (loaded_ == QLatin1String("Y") && !ticked) {
    const QString rw = poolops::RegionWordLower();
    core::ShowMessage(QStringLiteral("If you choose not to load the ") + rw +
                          QStringLiteral(" matchups then you must match up the correct ") + rw + QStringLiteral("s to the ") +
                          rw +
                          QStringLiteral("s you have defined in your pool file in order for the pairings to be loaded "
                                         "correctly."),
                      core::kInfo, core::kMessageTitle);
    // Turns the warning off for the rest of this window's life, so it appears once at most.
    loaded_ = QStringLiteral("N");
  }
  ShowRegionFrame(ticked);
}

void LoadPair::Flip12_Click() {
  // ShowMatchup writes to shown_, so the swap reads from a copy; otherwise the second call would
  // see the new value. {1, 2, 3, 4} becomes {2, 1, 3, 4}.
  const std::array<int, 4> old = shown_;
  ShowMatchup(0, old[1]);
  ShowMatchup(1, old[0]);
}

void LoadPair::Flip34_Click() {
  const std::array<int, 4> old = shown_;
  ShowMatchup(2, old[3]);
  ShowMatchup(3, old[2]);
}

void LoadPair::Flop_Click() {
  const std::array<int, 4> old = shown_;
  // Moves each pair to the other half as a whole: {2, 1, 3, 4} becomes {3, 4, 2, 1}. Sources 1 and
  // 2 still meet first, as do 3 and 4, so no mix of flips and flops changes the semifinals.
  for (int r = 0; r < 4; ++r) ShowMatchup(r, old[(r + 2) % 4]);
}

// Element r is the source region, counted from 1, for pool region r + 1. The drawing counts only
// while it is the visible view; flips do not reach the lists, nor list choices the drawing. A list
// without a selection gives 0, and two lists naming the same region are returned as they are.
std::array<int, 4> LoadPair::ReadRegionMap() const {
  std::array<int, 4> map{};
  const bool drawing = RB_Pairings_->isChecked() && pieces_[poolops::PIECE_REGIONS]->isChecked();
  for (int r = 0; r < 4; ++r) map[r] = drawing ? shown_[r] : PairingsRegion_[r]->currentIndex() + 1;
  // A two-team bracket has no flips: its regions 2 and 4 keep what the lists hold.
  if (drawing && pool::state().Setup.NumberOfTeams() == 2) {
    // Flop still moves all four labels. From an offered {1, 2, 3, 4} it shows {3, 4, 1, 2}, and
    // the map becomes {3, 2, 1, 4}: just the two regions in use change places.
    map[1] = PairingsRegion_[1]->currentIndex() + 1;
    map[3] = PairingsRegion_[3]->currentIndex() + 1;
  }
  return map;
}

poolops::PairingsLoadRequest LoadPair::Request() const {
  poolops::PairingsLoadRequest request;
  request.Results = RB_Results_->isChecked();
  for (int piece = 0; piece < poolops::kPairingsPieces; ++piece) request.Pieces[piece] = pieces_[piece]->isChecked();
  request.Map = ReadRegionMap();
  return request;
}

bool LoadPair::VerifyMatchups(const QStringList& lines) {
  frmMatchups verify(lines, CB_Matchups_, this);
  verify.exec();
  return CB_Matchups_->isChecked();
}

// Reached by a click and by the timer. A failed load leaves an attended window open for another
// try, with the source records from construction used again.
void LoadPair::BUT_Ok_Click() {
  if (core::state().RunMode == core::RUN_SCHEDULE_TEST) {
    // A click during the countdown ends it, so a tick during the load cannot start a second one.
    ScheduleTimer_->stop();
    scheduleRunning_ = false;
  }
  poolops::PairingsLoadViews views;
  views.VerifyMatchups = [this](const QStringList& lines) { return VerifyMatchups(lines); };
  if (poolops::StartPairingsLoad(Request(), source_, views)) {
    accept();
  } else if (UnattendedStart()) {
    // Nobody may be there to try again: the run goes on without the load.
    reject();
  }
}

void LoadPair::BUT_Cancel_Click() { reject(); }

void LoadPair::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

// In test mode scheduleCount_ goes from 5 to 4 on the first tick, after about a millisecond, and
// then drops once a second. The button shows 4, 3, 2 and 1, and the next tick loads, about four
// seconds after the start.
void LoadPair::ScheduleTimer_Timer() {
  if (core::state().RunMode != core::RUN_SCHEDULE_TEST) {
    // The timer repeats, so it is stopped before the load, which may open the modal matchup check
    // and let further ticks through.
    ScheduleTimer_->stop();
    BUT_Ok_Click();
    return;
  }
  if (scheduleCount_ != 1) {
    ScheduleTimer_->setInterval(1000);
    --scheduleCount_;
    QFont bold = BUT_Ok_->font();
    bold.setBold(true);
    BUT_Ok_->setFont(bold);
    BUT_Ok_->setText(QStringLiteral("Loading In ") + QString::number(scheduleCount_));
    BUT_Ok_->repaint();
  } else if (scheduleRunning_) {
    ScheduleTimer_->stop();
    scheduleRunning_ = false;
    BUT_Ok_Click();
  }
}

// The silent path builds no dialog, so none of the presets, the countdown or the result handling
// above applies to it.
void RunLoadPairings(bool shown) {
  if (!shown) {
    poolops::LoadPairingsWithoutWindow();
    return;
  }
  LoadPair window(QApplication::activeWindow());
  window.exec();
}

}  // namespace ui_entry
