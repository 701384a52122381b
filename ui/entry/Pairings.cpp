/*
 * Lets the user edit the pool's team pairings one region at a time in a modal dialog. FillFromPool
 * copies the pairings into copy_, 16 slots to a region; ShowRegion puts one region into rows 0 to
 * 15, StoreRegion takes it back before another is shown, and OK checks the byes and saves copy_ to
 * the pool. Rows 16 and 17 hold the play-in pair, whose outcome fills row 1 of the region that has
 * the game. The flags loading_, switching_ and refreshing_ mark text put in by code, while
 * PairingsEdited in the shared state records unsaved edits.
 */
#include "ui/entry/Pairings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "bracket/byes.h"
#include "bracket/clearing.h"
#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "poolops/pairingsources.h"
#include "poolops/templatesync.h"
#include "pool/state.h"
#include "setup/pooltype.h"
#include "setup/templates.h"
#include "ui/entry/LoadPair.h"
#include "ui/entry/state.h"

namespace ui_entry {
namespace {

const QString kLf = QStringLiteral("\n");
const QString kCrLf = QStringLiteral("\r\n");
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");
constexpr int kHelpTopic = 94;
// The position of a code is the index of its entry in ddHomeAway_: Top, Bottom, Neutral. The
// constructor finds the entry by it, and OK and the download write the code by it, so both orders
// must change together.
const char* const kHomeAwayCodes[] = {"T", "B", "N"};

pool::State& P() { return pool::state(); }
// The flag is text, and BUT_Ok_Click compares it with kTrue exactly, so set it through here and
// not with another spelling.
void SetEdited(bool on) { state().PairingsEdited = on ? kTrue : kFalse; }
// Names the Setup field that holds a region's name. Regions count from 1, so region 3 gives
// Region3, while But_Region_ counts from 0.
QString RegionKey(int region) { return QStringLiteral("Region%1").arg(region); }

// A box enabled on the window's background, or disabled on the button face.
void SetBoxEnabled(QWidget* box, bool enabled) {
  box->setEnabled(enabled);
  QPalette palette = box->palette();
  // The colour is taken from the application's palette because the box's own Base is overwritten
  // here; read from the box, the normal background could not be found again when it is enabled.
  palette.setColor(QPalette::Base, QApplication::palette().color(enabled ? QPalette::Base : QPalette::Button));
  box->setPalette(palette);
}

// QLineEdit applies the maximum length to setText as well as to typing, so text shown from code is
// cut to the same length.
QLineEdit* NewBox(const QString& name, int maxLength, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setMaxLength(maxLength);
  core_forms::SelectAllTextOnFocus(box);
  return box;
}

// The vertical layout made here is the one AddToColumn relies on. Its spacing of 3 is counted
// again in the height of playInSeeds_ in SizeCells, so the two must agree or the play-in rows slip
// out of line.
QWidget* NewColumn(const char* name, QWidget* parent) {
  auto* column = new QWidget(parent);
  if (name) column->setObjectName(QLatin1String(name));
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(3);
  return column;
}

// Takes only a widget from NewColumn: the cast is unchecked, and another layout type would be
// undefined behaviour.
void AddToColumn(QWidget* column, QWidget* item) { static_cast<QVBoxLayout*>(column->layout())->addWidget(item); }

}  // namespace

// Builds the controls, then fills them with loading_ on, so that nothing done here counts as an
// edit or is stored back into copy_. The order matters: LayoutForSize and ShowRegion read
// expectedByes_, copy_ must be filled before the first region is shown, and LoadPlayInPair must
// set playInRegion_ before ShowRegion tests it.
Pairings::Pairings(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Pairings"));
  setWindowTitle(QStringLiteral("Tournament Pairings"));
  BuildControls();

  // Form_Load.
  core_forms::ApplyFormFontDefaults(this);
  loading_ = true;
  SetEdited(false);
  currentTeamBox_ = -1;
  const pool::SetupRecord& s = P().Setup;
  // The byes are the places in the bracket that no team fills: 64 places with 60 teams playing
  // give 4.
  expectedByes_ = s.NumberOfTeams() - s.NumberOfTeamsPlaying();
  RegionFrame_->setTitle(bracket::RegionWord(setup::templateRecord().TemplateID) + QLatin1Char(':'));

  const bool custom = s.Int(u"TemplateType") == setup::CUSTOM_TEMPLATE_TYPE;
  const QString listName =
      (custom ? s.Text(u"CustomTeams") : setup::templateRecord().TeamListFile).trimmed();
  // The file is read only when there is a name for it. Without a name, or when reading fails, the
  // choice is hidden and teamListMode_ stays off, so the list is never opened empty.
  if (listName.isEmpty() || !LoadTeamList(listName)) {
    SelectTeamsFromList_->hide();
    teamListMode_ = false;
  } else {
    teamListMode_ = s.Text(u"TeamList") == QLatin1String("Y");
    SelectTeamsFromList_->setChecked(teamListMode_);
  }
  BUT_Download_->setVisible(setup::templateRecord().PairingsDownload == QLatin1String("Y"));

  LayoutForSize();
  FillFromPool();
  // Anything but N counts as on, so a field that is still empty switches records on, and the same
  // holds for ties below.
  Use_Team_Records_->setChecked(s.Text(u"Use_Team_Records") != QLatin1String("N"));
  Use_Ties_->setChecked(s.Text(u"Use_Ties") != QLatin1String("N"));
  ApplyRecordSwitches();
  const QString homeAway = s.Text(u"UseHomeAway");
  // X means that the pool offers no home side. The combo box then stays empty and hidden, and OK
  // leaves the X in place.
  const bool offered = homeAway != QLatin1String("X");
  lblHomeOn_->setVisible(offered);
  ddHomeAway_->setVisible(offered);
  if (offered) {
    ddHomeAway_->addItems({QStringLiteral("Top"), QStringLiteral("Bottom"), QStringLiteral("Neutral")});
    // A code outside the three leaves the combo box on Top, since Qt selects the first entry when
    // items are added to an empty one.
    for (int i = 0; i < 3; ++i) {
      if (homeAway == QLatin1String(kHomeAwayCodes[i])) ddHomeAway_->setCurrentIndex(i);
    }
  }
  LoadPlayInPair();
  // setChecked does not emit clicked, so the handler has to be called here. While loading_ is on
  // it skips the storing step; the rows do not hold a region yet, and storing them would overwrite
  // copy_ with blanks.
  But_Region_[0]->setChecked(true);
  But_Region_Click(1);
  loading_ = false;
  // Filling the team boxes has set nameChanged_ through their change handler. Left on, it could
  // bring up the favorite team message on leaving a box nobody has typed in.
  nameChanged_ = false;

  // Besides deciding on the notice, freeEdit_ is handed to CheckByeRules and SavePairings when OK
  // is pressed, so it keeps the state the pool had when the window opened.
  freeEdit_ = !bracket::AnyResultsOrPicksEntered(P());
  if (!freeEdit_) {
    core::ShowMessage(QStringLiteral("You are about to edit the pairings information although you already have recorded "
                                     "game results and/or have player/default picks entered into the pool.") +
                          kCrLf + kCrLf +
                          QStringLiteral("You can modify the team information, however, you should not switch any of "
                                         "the teams/byes that are playing or this will cause your pool file to be "
                                         "corrupt."),
                      core::kInfo, core::kMessageTitle);
  }
  // ShowPairingsEditor puts up the hourglass before it constructs the window; the user needs the
  // normal pointer from here on.
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// ---- controls ------------------------------------------------------------------------------

void Pairings::BuildControls() {
  // BuildSideControls also creates BUT_Download_, which is placed under the rows further down, so
  // it has to run before that layout is put together.
  QLayout* side = BuildSideControls();
  QWidget* rowsArea = BuildRows();
  TeamList_ = new QListWidget(this);
  TeamList_->setObjectName(QStringLiteral("TeamList"));
  // The list belongs to no layout. It floats over the rows, and ShowTeamListAt gives it its place
  // and height each time it opens.
  TeamList_->hide();
  TeamList_->installEventFilter(this);

  auto* right = new QVBoxLayout;
  right->addWidget(rowsArea);
  auto* download = new QHBoxLayout;
  download->addStretch();
  download->addWidget(BUT_Download_);
  right->addLayout(download);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(side);
  layout->addLayout(right);
  // The window always takes the size its contents ask for, so it shrinks or grows by itself when
  // rows, records or bye boxes are hidden or shown.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ConnectControls();
}

QLayout* Pairings::BuildSideControls() {
  RegionFrame_ = new QGroupBox(this);
  RegionFrame_->setObjectName(QStringLiteral("RegionFrame"));
  auto* regions = new QVBoxLayout(RegionFrame_);
  for (int r = 0; r < 4; ++r) {
    But_Region_[r] = new QRadioButton(RegionFrame_);
    But_Region_[r]->setObjectName(QStringLiteral("But_Region%1").arg(r + 1));
    regions->addWidget(But_Region_[r]);
  }
  Use_Team_Records_ = new QCheckBox(QStringLiteral("&Use Team Records"), this);
  Use_Team_Records_->setObjectName(QStringLiteral("Use_Team_Records"));
  Use_Ties_ = new QCheckBox(QStringLiteral("Include &Ties"), this);
  Use_Ties_->setObjectName(QStringLiteral("Use_Ties"));
  SelectTeamsFromList_ = new QCheckBox(QStringLiteral("&Select from Team List"), this);
  SelectTeamsFromList_->setObjectName(QStringLiteral("SelectTeamsFromList"));
  lblHomeOn_ = new QLabel(QStringLiteral("Home As:"), this);
  lblHomeOn_->setObjectName(QStringLiteral("lblHomeOn"));
  ddHomeAway_ = new QComboBox(this);
  ddHomeAway_->setObjectName(QStringLiteral("ddHomeAway"));
  BUT_Ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  BUT_Ok_->setObjectName(QStringLiteral("BUT_Ok"));
  But_Cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  But_Cancel_->setObjectName(QStringLiteral("But_Cancel"));
  Help_ = new QPushButton(QStringLiteral("&Help"), this);
  Help_->setObjectName(QStringLiteral("Help"));
  BUT_Download_ = new QPushButton(QStringLiteral("&Download from the Web..."), this);
  BUT_Download_->setObjectName(QStringLiteral("BUT_Download"));
  // Return in a team box takes a list entry; no button may take it first.
  for (QPushButton* b : {BUT_Ok_, But_Cancel_, Help_, BUT_Download_}) b->setAutoDefault(false);

  auto* side = new QVBoxLayout;
  side->addWidget(RegionFrame_);
  side->addWidget(Use_Team_Records_);
  side->addWidget(Use_Ties_);
  side->addWidget(SelectTeamsFromList_);
  auto* home = new QHBoxLayout;
  home->addWidget(lblHomeOn_);
  home->addWidget(ddHomeAway_);
  side->addLayout(home);
  side->addStretch();
  for (QPushButton* b : {BUT_Ok_, But_Cancel_, Help_}) side->addWidget(b);
  return side;
}

// The rows: one column per kind of box, every cell of a row the same height, so a row
// hidden in each column leaves the columns in line. The play-in rows stand below a gap.
QWidget* Pairings::BuildRows() {
  auto* rowsArea = new QWidget(this);
  const Columns c{NewColumn(nullptr, rowsArea), NewColumn(nullptr, rowsArea), NewColumn(nullptr, rowsArea),
                  NewColumn(nullptr, rowsArea), NewColumn(nullptr, rowsArea)};
  // These frames are columns inside a column. One call on a frame hides or shows its whole group
  // of rows, without touching the heading or the play-in rows that share the outer column.
  RecordsFrame_ = NewColumn("RecordsFrame", c.records);
  RecordsFrame6465_ = NewColumn("RecordsFrame6465", c.records);
  ByeFrame_ = NewColumn("ByeFrame", c.byes);
  LAB_Records_ = new QLabel(QStringLiteral("Records (W-L-T)"), c.records);
  LAB_Records_->setObjectName(QStringLiteral("LAB_Records"));
  LabelFor6465andByes_ = new QLabel(QStringLiteral("Bye"), c.byes);
  LabelFor6465andByes_->setObjectName(QStringLiteral("LabelFor6465andByes"));
  // The headings stand in the order of c.all(): seeds, teams, short names, records, byes. The loop
  // below pairs them by index, so a new column needs a heading at the same position.
  std::vector<QWidget*> fixedRows{new QLabel(QStringLiteral("Seed"), c.seeds),
                                  new QLabel(QStringLiteral("Team Names (Long)"), c.teams),
                                  new QLabel(QStringLiteral("(Short)"), c.shorts), LAB_Records_, LabelFor6465andByes_};
  for (int i = 0; i < 5; ++i) AddToColumn(c.all()[i], fixedRows[i]);
  for (int k = 0; k < 16; ++k) BuildRow(k, c.seeds, c.teams, c.shorts, RecordsFrame_, ByeFrame_);
  AddToColumn(c.records, RecordsFrame_);
  AddToColumn(c.byes, ByeFrame_);

  Line6465H_ = new QFrame(c.teams);
  Line6465H_->setObjectName(QStringLiteral("Line6465H"));
  Line6465H_->setFrameShape(QFrame::HLine);
  Line6465H_->setFrameShadow(QFrame::Sunken);
  // The team column gets the line and the other four get an empty widget. All five are given the
  // same height in SizeCells, which keeps the play-in rows level across the columns.
  std::vector<QWidget*> gaps{Line6465H_};
  AddToColumn(c.teams, Line6465H_);
  for (QWidget* column : {c.seeds, c.shorts, c.records, c.byes}) {
    gaps.push_back(new QWidget(column));
    AddToColumn(column, gaps.back());
  }
  BuildPlayInRows(c);
  // The switch and the result box stand where rows 16 and 17 would have their bye boxes, so they
  // take the row height too. SizeCells must come after this, because it also reads the play-in
  // widgets.
  fixedRows.push_back(Use65Teams_);
  fixedRows.push_back(Game6465Results_->parentWidget());
  for (QWidget* column : c.all()) static_cast<QVBoxLayout*>(column->layout())->addStretch();
  SizeCells(fixedRows, gaps);

  auto* rowsLayout = new QHBoxLayout(rowsArea);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* column : c.all()) rowsLayout->addWidget(column, 0, Qt::AlignTop);
  rowsLayout->addStretch();
  return rowsArea;
}

// Adds rows 16 and 17, the two teams of the play-in game. They differ from the region rows in
// having a fixed seed label in place of a seed box and no bye box, so Seed and Bye stay null there
// and loops over a row's cells must test for it.
void Pairings::BuildPlayInRows(const Columns& c) {
  playInSeeds_ = new QWidget(c.seeds);
  auto* seedsLayout = new QHBoxLayout(playInSeeds_);
  seedsLayout->setContentsMargins(0, 0, 0, 0);
  auto* seedLabels = new QVBoxLayout;
  seedLabels->setSpacing(3);
  seedsLayout->addLayout(seedLabels);
  Line6465V_ = new QFrame(playInSeeds_);
  Line6465V_->setObjectName(QStringLiteral("Line6465V"));
  Line6465V_->setFrameShape(QFrame::VLine);
  seedsLayout->addWidget(Line6465V_);
  for (int k = 16; k < 18; ++k) {
    Row& row = rows_[k];
    // The seed number is the row index plus 48: row 16 is seed 64 and row 17 is seed 65. The same
    // sum forms the pool's field names, Team64 and Team65.
    row.SeedLabel = new QLabel(QString::number(k + 48), playInSeeds_);
    row.SeedLabel->setObjectName(QStringLiteral("Round1_Seed%1").arg(k + 48));
    row.SeedLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    seedLabels->addWidget(row.SeedLabel);
    BuildRow(k, nullptr, c.teams, c.shorts, RecordsFrame6465_, nullptr);
  }
  AddToColumn(c.seeds, playInSeeds_);
  AddToColumn(c.records, RecordsFrame6465_);

  Use65Teams_ = new QCheckBox(QStringLiteral("Play-In Game"), c.byes);
  Use65Teams_->setObjectName(QStringLiteral("Use65Teams"));
  AddToColumn(c.byes, Use65Teams_);
  auto* result = new QWidget(c.byes);
  auto* resultLayout = new QHBoxLayout(result);
  resultLayout->setContentsMargins(0, 0, 0, 0);
  GameResultLabel_ = new QLabel(QStringLiteral("Game Result:"), result);
  Game6465Results_ = new QComboBox(result);
  Game6465Results_->setObjectName(QStringLiteral("Game6465Results"));
  // The index carries the meaning: 0 is no result, 1 is a win for row 16 and 2 a win for row 17.
  // LoadPlayInPair, ShowPlayInSlot and SavePlayInPair all depend on this order.
  Game6465Results_->addItems({QStringLiteral("Not Played Yet"), QStringLiteral("#64 Seed Won"), QStringLiteral("#65 Seed Won")});
  resultLayout->addWidget(GameResultLabel_);
  resultLayout->addWidget(Game6465Results_);
  AddToColumn(c.byes, result);
}

// Every cell of a row takes the height of a text box; the widths follow the font.
void Pairings::SizeCells(const std::vector<QWidget*>& fixedRows, const std::vector<QWidget*>& gaps) {
  const int rowHeight = rows_[0].Team->sizeHint().height();
  for (Row& row : rows_) {
    for (QWidget* cell : std::initializer_list<QWidget*>{row.Seed, row.SeedLabel, row.Team, row.Short, row.Record, row.Bye}) {
      if (cell) cell->setFixedHeight(rowHeight);
    }
  }
  for (QWidget* cell : fixedRows) cell->setFixedHeight(rowHeight);
  for (QWidget* gap : gaps) gap->setFixedHeight(rowHeight / 2);
  // Two rows and the column spacing of 3 between them: with a row height of 20 the block is 43
  // high, just like two rows in the neighbouring columns.
  playInSeeds_->setFixedHeight(2 * rowHeight + 3);
  // The play-in switch keeps its row beside the play-in teams when the byes are not shown.
  for (QWidget* w : std::initializer_list<QWidget*>{ByeFrame_, LabelFor6465andByes_}) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
  }

  const int character = QFontMetrics(rows_[0].Team->font()).averageCharWidth();
  narrowTeamWidth_ = character * 20 + 12;
  // Without records the team boxes grow into the space set free, in the ratio 1725 to 1215. With
  // an average character width of 6 the narrow box is 6 * 20 + 12 = 132 and the wide one 187 after
  // integer division.
  wideTeamWidth_ = narrowTeamWidth_ * 1725 / 1215;
  for (Row& row : rows_) {
    if (row.Seed) row.Seed->setFixedWidth(character * 3 + 12);
    for (QLineEdit* box : {row.Short, row.Wins, row.Losses, row.Ties}) box->setFixedWidth(character * 4 + 12);
  }
}

// Buttons are connected by clicked and combo boxes by activated, which Qt emits for the user's
// actions and not for setChecked or setCurrentIndex. Code can therefore set these controls without
// running the handlers; text boxes differ, since textChanged fires for setText as well.
void Pairings::ConnectControls() {
  for (int r = 0; r < 4; ++r) {
    connect(But_Region_[r], &QRadioButton::clicked, this, [this, r] { But_Region_Click(r + 1); });
  }
  connect(BUT_Ok_, &QPushButton::clicked, this, &Pairings::BUT_Ok_Click);
  connect(But_Cancel_, &QPushButton::clicked, this, &Pairings::But_Cancel_Click);
  connect(Help_, &QPushButton::clicked, this, &Pairings::Help_Click);
  connect(BUT_Download_, &QPushButton::clicked, this, &Pairings::BUT_Download_Click);
  connect(Use_Team_Records_, &QCheckBox::clicked, this, &Pairings::Use_Team_Records_Click);
  connect(Use_Ties_, &QCheckBox::clicked, this, &Pairings::Use_Ties_Click);
  connect(SelectTeamsFromList_, &QCheckBox::clicked, this, &Pairings::SelectTeamsFromList_Click);
  connect(Use65Teams_, &QCheckBox::clicked, this, &Pairings::Use65Teams_Click);
  connect(Game6465Results_, &QComboBox::activated, this, &Pairings::Game6465Results_Click);
  connect(TeamList_, &QListWidget::itemDoubleClicked, this, [this] { TakeListEntry(); });
  // A changed home side is a change of the pairings to be saved.
  connect(ddHomeAway_, &QComboBox::activated, this, [this] {
    if (!loading_) SetEdited(true);
  });
  // The filter closes an open team list when the focus reaches this check box, as it does for the
  // boxes of the rows.
  Use65Teams_->installEventFilter(this);
  for (int k = 0; k < 18; ++k) ConnectRow(k);
}

// Creates the boxes of one row and adds each to its column. A null seeds or byes leaves out that
// box, as for the play-in rows. Object names carry the row index, for example Round1_Team(3).
void Pairings::BuildRow(int k, QWidget* seeds, QWidget* teams, QWidget* shorts, QWidget* records, QWidget* byes) {
  Row& row = rows_[k];
  const auto name = [k](const char* base) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(k); };
  if (seeds) {
    row.Seed = NewBox(name("Round1_Seed"), 2, seeds);
    AddToColumn(seeds, row.Seed);
  }
  row.Team = NewBox(name("Round1_Team"), 19, teams);
  AddToColumn(teams, row.Team);
  row.Short = NewBox(name("TXT_ShortName"), 3, shorts);
  AddToColumn(shorts, row.Short);
  row.Record = new QWidget(records);
  auto* record = new QHBoxLayout(row.Record);
  record->setContentsMargins(0, 0, 0, 0);
  record->setSpacing(2);
  row.Wins = NewBox(name("Round1_Wins"), 3, row.Record);
  row.Dash = new QLabel(QStringLiteral("-"), row.Record);
  row.Dash->setObjectName(name("RecDash"));
  row.Losses = NewBox(name("Round1_Losses"), 3, row.Record);
  row.Dash2 = new QLabel(QStringLiteral("-"), row.Record);
  row.Dash2->setObjectName(name("RecDash2"));
  row.Ties = NewBox(name("Round1_Ties"), 3, row.Record);
  for (QWidget* w : std::initializer_list<QWidget*>{row.Wins, row.Dash, row.Losses, row.Dash2, row.Ties}) record->addWidget(w);
  record->addStretch();
  AddToColumn(records, row.Record);
  if (byes) {
    row.Bye = new QCheckBox(byes);
    row.Bye->setObjectName(name("ByeBox"));
    AddToColumn(byes, row.Bye);
  }
}

void Pairings::ConnectRow(int k) {
  Row& row = rows_[k];
  // The filter is what opens and closes the team list, handles the keys in team boxes and keeps
  // letters out of the number boxes; a box without it would lose all of that.
  for (QLineEdit* box : {row.Seed, row.Team, row.Short, row.Wins, row.Losses, row.Ties}) {
    if (box) box->installEventFilter(this);
  }
  connect(row.Team, &QLineEdit::textChanged, this, [this, k] { Round1_Team_Change(k); });
  connect(row.Short, &QLineEdit::textChanged, this, [this, k] { BoxChanged(k, Box::Short); });
  connect(row.Wins, &QLineEdit::textChanged, this, [this, k] { BoxChanged(k, Box::Wins); });
  connect(row.Losses, &QLineEdit::textChanged, this, [this, k] { BoxChanged(k, Box::Losses); });
  connect(row.Ties, &QLineEdit::textChanged, this, [this, k] { BoxChanged(k, Box::Ties); });
  if (row.Seed) connect(row.Seed, &QLineEdit::textChanged, this, [this, k] { BoxChanged(k, Box::Seed); });
  if (row.Bye) connect(row.Bye, &QCheckBox::clicked, this, [this, k] { ByeBox_Click(k); });
}

// ---- the layout for the bracket size --------------------------------------------------------

bool Pairings::RowUsed(int k) const {
  const int size = P().Setup.NumberOfTeams();
  // A smaller bracket spreads its teams evenly over the 16 rows of a region. With 32 teams the
  // step is 2 and rows 0, 2 up to 14 are used; with 8 teams only rows 0 and 8; with 4 or 2 only
  // row 0. Row 0 is used at every size.
  const int step = size >= 64 ? 1 : size == 32 ? 2 : size == 16 ? 4 : size == 8 ? 8 : 16;
  return k % step == 0;
}

// Works on the cells one by one because a row is no widget of its own. The seed label of a play-in
// row is not among them.
void Pairings::SetRowVisible(int k, bool visible) {
  Row& row = rows_[k];
  for (QWidget* cell : std::initializer_list<QWidget*>{row.Seed, row.Team, row.Short, row.Record, row.Bye}) {
    if (cell) cell->setVisible(visible);
  }
}

void Pairings::LayoutForSize() {
  const pool::SetupRecord& s = P().Setup;
  const int size = s.NumberOfTeams();
  for (int k = 0; k < 16; ++k) SetRowVisible(k, RowUsed(k));
  // Two teams need two regions only, and those are regions 1 and 3: the buttons at index 1 and 3,
  // which are hidden, belong to regions 2 and 4.
  const bool two = size == 2;
  But_Region_[1]->setVisible(!two);
  But_Region_[3]->setVisible(!two);
  // Bye boxes exist only for bracket pools with byes to place. Head-to-head pools have no such
  // boxes; ShowRegion hides their bye rows instead.
  byeBoxesActive_ = s.BracketOrHeadToHead() == QLatin1String("B") && expectedByes_ > 0;
  ByeFrame_->setVisible(byeBoxesActive_);
  LabelFor6465andByes_->setText(QStringLiteral("Bye"));
  LabelFor6465andByes_->setVisible(byeBoxesActive_);
  // A head-to-head pool whose byes fill all of region 4 has no region 4.
  const int perRegion = size >= 8 ? size / 4 : 0;
  // With 32 places a region has 8 rows, so 8 byes or more leave nothing to edit in region 4, while
  // 7 still leave one team there.
  if (s.BracketOrHeadToHead() == QLatin1String("H") && perRegion > 0 && expectedByes_ > perRegion - 1) {
    But_Region_[3]->hide();
  }
}

// Replaces the whole working copy, so whatever was typed and not saved is gone. Region names have
// their ampersands escaped because a button would otherwise take one as the mark of a shortcut
// key.
void Pairings::FillFromPool() {
  copy_ = poolops::FillWorkingCopy(P().Pairings);
  for (int r = 0; r < 4; ++r) {
    But_Region_[r]->setText(core::EscapeAmpersands(P().Setup.Text(RegionKey(r + 1))));
  }
}

// ---- regions ---------------------------------------------------------------------------------

void Pairings::But_Region_Click(int region) {
  // Held until the new region is on screen, so that the texts set along the way are not taken for
  // typing.
  switching_ = true;
  const int leaving = currentRegion_;
  if (!loading_) {
    // The region being left must reach copy_ before ShowRegion overwrites its boxes, or its edits
    // would be lost.
    StoreRegion(leaving);
    if (P().Setup.BracketOrHeadToHead() == QLatin1String("B") && P().Setup.NumberOfTeams() > 4) {
      std::array<QString, 16> names;
      for (int k = 0; k < 16; ++k) names[k] = rows_[k].Team->text();
      poolops::CheckRegionByes(names, P().Setup.NumberOfTeams());
    }
    // Has to run while the boxes still show the region being left, since it reads that region from
    // the screen and the others from copy_.
    CheckShortNames(leaving);
  }
  ShowRegion(region);
  if (!loading_) core_forms::SelectAllText(rows_[0].Seed);
  SyncTeamList(rows_[0].Team->text());
  switching_ = false;
}

// Fills all but the seed, so that the play-in slot can be refreshed without touching the seed the
// user gave it. Also serves rows 16 and 17, which have no seed box.
void Pairings::ShowRowRecord(int k, const poolops::WorkingSlot& slot) {
  Row& row = rows_[k];
  row.Team->setText(core::TrimRight(slot.Name));
  row.Short->setText(slot.ShortName);
  row.Wins->setText(slot.Wins);
  row.Losses->setText(slot.Losses);
  row.Ties->setText(slot.Ties);
}

void Pairings::ShowRegion(int region) {
  const pool::SetupRecord& s = P().Setup;
  const int size = s.NumberOfTeams();
  if (s.BracketOrHeadToHead() == QLatin1String("H") && expectedByes_ > 0 && size >= 8) {
    // The byes of a head-to-head pool take the last rows of region 4, then of region 3.
    std::vector<int> used;
    // Every used row is shown again first, because the region shown before may have had some of
    // them hidden.
    for (int k = 0; k < 16; ++k) {
      SetRowVisible(k, RowUsed(k));
      if (RowUsed(k)) used.push_back(k);
    }
    const int perRegion = static_cast<int>(used.size());
    // With 32 places and 10 byes a region has 8 rows: region 4 hides min(10, 8) = 8 and region 3
    // hides 10 - 8 = 2, rows 14 and 12. With fewer byes than rows the figure for region 3 is
    // negative and the loop does not run.
    const int hidden = region == 4 ? std::min(expectedByes_, perRegion) : region == 3 ? expectedByes_ - perRegion : 0;
    for (int i = 0; i < hidden && i < perRegion; ++i) SetRowVisible(used[perRegion - 1 - i], false);
  }
  currentRegion_ = region;
  for (int k = 0; k < 16; ++k) {
    // Region 2, row 3 is slot 16 * 1 + 3 = 19. Every region has 16 slots in copy_ whatever the
    // bracket size, so the index does not depend on the number of teams.
    const poolops::WorkingSlot& slot = copy_[16 * (region - 1) + k];
    rows_[k].Seed->setText(slot.Seed);
    ShowRowRecord(k, slot);
  }
  if (byeBoxesActive_) {
    for (int k = 0; k < 16; ++k) {
      // A bye is kept as nothing but the team name BYE. The tick is worked out from it here and is
      // not stored anywhere, so the two cannot drift apart between regions.
      const bool bye = core::TrimRight(rows_[k].Team->text()) == QLatin1String("BYE");
      rows_[k].Bye->setChecked(bye);
      SetBoxEnabled(rows_[k].Team, !bye);
    }
  }
  // Comes after the rows are filled and enabled, because it may lock row 1 and replace its text
  // with the play-in game. There are three cases: no game anywhere, so it can be switched on here;
  // a game in this region; or a game in another region, where the switch is locked, so only one
  // region can have it.
  if (playInRegion_ == QLatin1String("0")) {
    Use65Teams_->setEnabled(true);
    Use65Teams_->setChecked(false);
    EnablePlayInBoxes(false);
  } else if (PlayInShown()) {
    Use65Teams_->setEnabled(true);
    EnablePlayInBoxes(true);
    ShowPlayInSlot();
  } else {
    Use65Teams_->setEnabled(false);
    EnablePlayInBoxes(false);
  }
}

void Pairings::StoreRegion(int region) {
  if (loading_) return;
  // playInRegion_ is text, with 0 for no play-in game, so the region number is turned into text
  // for the comparison.
  const bool playIn = playInRegion_ == QString::number(region);
  for (int k = 0; k < 16; ++k) {
    poolops::WorkingSlot& slot = copy_[16 * (region - 1) + k];
    slot.Seed = rows_[k].Seed->text().left(2);
    // The play-in slot shows the play-in game; what it holds waits for OK.
    if (playIn && k == 1) continue;
    const Row& row = rows_[k];
    slot.Name = row.Team->text();
    slot.ShortName = row.Short->text();
    slot.Wins = row.Wins->text();
    slot.Losses = row.Losses->text();
    slot.Ties = row.Ties->text();
  }
}

// ---- editing ---------------------------------------------------------------------------------

void Pairings::Round1_Team_Change(int row) {
  // setText fires this handler just like typing does, so the Quiet() test has to come before
  // anything that should follow only from the user's typing.
  if (!Quiet()) SetEdited(true);
  // Set for texts put in by code as well, so that a name taken from the list or typed by hand is
  // looked at by FavoriteTeamAlert when the box is left.
  nameChanged_ = true;
  if (Quiet()) return;
  SyncTeamList(rows_[row].Team->text());
  // The play-in teams also appear in row 1 of the region, as a joint name or as the winner, so
  // that row is rebuilt with each change.
  if (row >= 16) ShowPlayInSlot();
}

void Pairings::BoxChanged(int row, Box box) {
  if (Quiet()) return;
  SetEdited(true);
  // Seeds count as an edit but never move the focus on, so the box to test is picked only from the
  // other four kinds.
  if (box == Box::Seed) return;
  QLineEdit* edit = box == Box::Short ? rows_[row].Short : box == Box::Wins ? rows_[row].Wins
                    : box == Box::Losses                   ? rows_[row].Losses
                                                           : rows_[row].Ties;
  if (box == Box::Short && row >= 16) ShowPlayInSlot();
  // Three characters fill a box. A shorter entry, such as a record of 9 wins, leaves the focus
  // where it is and the user moves on by hand.
  if (edit->text().size() >= 3) MoveFocusOn(row, box);
}

// Walks short name, wins, losses, ties and then the next row, leaving out boxes that are switched
// off: with records off a full short name goes straight to the next row, and with ties off the
// losses do.
void Pairings::MoveFocusOn(int row, Box from) {
  const Row& r = rows_[row];
  if (from == Box::Wins) {
    core_forms::SelectAllText(r.Losses);
    return;
  }
  if (from == Box::Losses && Use_Ties_->isChecked()) {
    core_forms::SelectAllText(r.Ties);
    return;
  }
  if (from == Box::Short && Use_Team_Records_->isChecked()) {
    core_forms::SelectAllText(r.Wins);
    return;
  }
  const int size = P().Setup.NumberOfTeams();
  // Up to 4 places there is only one row in a region, so there is nowhere to go. This also keeps a
  // size of zero away from the division below.
  if (size <= 4) return;
  if (row == 15 && size == 64 && PlayInShown()) {
    core_forms::SelectAllText(rows_[16].Team);
    return;
  }
  if (row == 16) {
    core_forms::SelectAllText(rows_[17].Team);
    return;
  }
  if (row >= 15) return;
  // The distance between used rows is 64 / size: with 32 teams row 4 leads to row 6, and row 14
  // would give 16, past the last row 14, so the focus stays. Rows hidden for byes are not entered
  // either.
  const int next = row + 64 / size;
  const int last = size == 8 ? 8 : size == 16 ? 12 : size == 32 ? 14 : 15;
  if (next <= last && !rows_[next].Seed->isHidden()) core_forms::SelectAllText(rows_[next].Seed);
}

void Pairings::ByeBox_Click(int row) {
  if (loading_ || switching_) return;
  QLineEdit* team = rows_[row].Team;
  if (rows_[row].Bye->isChecked()) {
    // The name is the bye, so this text is what StoreRegion keeps. Setting it runs the team box's
    // change handler, which marks the edit; nothing more is needed for that here.
    team->setText(QStringLiteral("BYE"));
    SetBoxEnabled(team, false);
  } else {
    team->clear();
    SetBoxEnabled(team, true);
  }
}

// Brings everything that depends on the two switches into line: frames, heading, widths and the
// ties boxes. It can be run again at any time, as it works from the check boxes alone and keeps no
// state of its own.
void Pairings::ApplyRecordSwitches() {
  const bool records = Use_Team_Records_->isChecked();
  const bool ties = Use_Ties_->isChecked();
  RecordsFrame_->setVisible(records);
  RecordsFrame6465_->setVisible(records && setup::templateRecord().HasPlayInGame == QLatin1String("Y"));
  LAB_Records_->setVisible(records);
  Use_Ties_->setEnabled(records);
  for (Row& row : rows_) row.Team->setFixedWidth(records ? narrowTeamWidth_ : wideTeamWidth_);
  // The list is wider than the box it opens over, by 1485 to 1215: a box of 132 gives a list of
  // 161.
  TeamList_->setFixedWidth((records ? narrowTeamWidth_ : wideTeamWidth_) * 1485 / 1215);
  LAB_Records_->setText(ties ? QStringLiteral("Records (W-L-T)") : QStringLiteral("Records (W-L)"));
  for (int k = 0; k < 18; ++k) {
    Row& row = rows_[k];
    // The frame narrows past the ties boxes when ties are not kept.
    row.Ties->setVisible(ties);
    row.Dash2->setVisible(ties);
    bool enabled = ties;
    // The ties boxes of the play-in teams can be used only while their region is on screen, and
    // row 1 is locked in that region because the play-in game fills it. The boxes must follow the
    // same rule as in EnablePlayInBoxes.
    if (k >= 16) enabled = ties ? PlayInShown() : row.Losses->isEnabled();
    if (k == 1 && PlayInShown()) enabled = false;
    SetBoxEnabled(row.Ties, enabled);
  }
}

void Pairings::Use_Team_Records_Click() {
  if (!loading_) SetEdited(true);
  ApplyRecordSwitches();
}

void Pairings::Use_Ties_Click() {
  if (!loading_) SetEdited(true);
  ApplyRecordSwitches();
}

// ---- the team list ---------------------------------------------------------------------------

bool Pairings::LoadTeamList(const QString& fileName) {
  QStringList teams;
  if (!setup::ReadTeamList(fileName, &teams)) return false;
  TeamList_->addItems(teams);
  return true;
}

// Moves the list to the first entry that is not before the text, ignoring case, which works as a
// search only when the entries are sorted. With Alpha, Delta and Kappa, typing C selects Delta; a
// text past every entry, such as Z, falls back on the last one.
void Pairings::SyncTeamList(const QString& text) {
  if (!teamListMode_ || TeamList_->count() == 0) return;
  const QString wanted = core::TrimRight(text).toUpper();
  int found = TeamList_->count() - 1;
  for (int i = 0; i < TeamList_->count(); ++i) {
    if (core::TrimRight(TeamList_->item(i)->text()).toUpper() >= wanted) {
      found = i;
      break;
    }
  }
  TeamList_->setCurrentRow(found);
  TeamList_->scrollToItem(TeamList_->item(found), QAbstractItemView::PositionAtTop);
}

void Pairings::SelectTeamsFromList_Click() {
  if (!loading_) SetEdited(true);
  teamListMode_ = SelectTeamsFromList_->isChecked();
  // Switching the mode on does not open the list at once; it appears when a team box next gets the
  // focus.
  if (!teamListMode_) TeamList_->hide();
}

void Pairings::ShowTeamListAt(int row) {
  QLineEdit* box = rows_[row].Team;
  // The list is a child of the dialog, so the place of the box is translated into dialog
  // coordinates, through the columns that contain it.
  const QPoint at = box->mapTo(this, QPoint(0, 0));
  const int height = box->height() * 8;
  TeamList_->setFixedHeight(height);
  // The list opens below the upper rows and above the lower ones, so it stays inside.
  const int top = row <= 10 ? at.y() + 18 : at.y() - height;
  TeamList_->move(at.x(), top);
  TeamList_->raise();
  if (teamListMode_) TeamList_->show();
}

void Pairings::Round1_Team_GotFocus(int row) {
  // If the focus comes back to the same box while its list is open, the list is left alone, so an
  // entry chosen there is not replaced by a fresh search.
  if (row == currentTeamBox_ && TeamList_->isVisible()) return;
  ShowTeamListAt(row);
  currentTeamBox_ = row;
  SyncTeamList(rows_[row].Team->text());
}

// Puts the chosen entry into the box that last opened the list. currentTeamBox_ is remembered for
// this because the focus may be in the list itself by then, after a double click or Return. It is
// -1 until a team box has been used.
void Pairings::TakeListEntry() {
  if (currentTeamBox_ < 0 || !TeamList_->currentItem()) return;
  rows_[currentTeamBox_].Team->setText(core::TrimRight(TeamList_->currentItem()->text()));
  FavoriteTeamAlert();
  core_forms::SelectAllText(rows_[currentTeamBox_].Short);
  TeamList_->hide();
}

// Returns true when the key is used up and must not reach the box. The ampersand only brings a
// notice, once while its flag in the shared state stays set, and is then typed like any other
// character.
bool Pairings::Round1_Team_KeyPress(int row, int key, const QString& text) {
  if (text == QLatin1String("&") && !state().AmpersandNoticeShown) {
    state().AmpersandNoticeShown = true;
    core::ShowMessage(core::kProgramTitle +
                          QStringLiteral(" does not recommend using ampersands(&) in team names because they may not "
                                         "work correctly in certain web browsers if you use the Deploy via Web "
                                         "feature.") +
                          kLf + kLf +
                          QStringLiteral("The ampersand you just entered should be replaced with the word 'and' and "
                                         "removed entirely."),
                      core::kInfo, core::kMessageTitle);
    return false;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (teamListMode_) {
      // Return can also arrive after the list was closed, so the target row is set again before
      // the entry is taken.
      currentTeamBox_ = row;
      TakeListEntry();
    }
    return true;
  }
  // The arrows move the selection in the list while the focus stays in the text box, so the user
  // can go on typing. At either end the key does nothing, but is still used up.
  if (teamListMode_ && (key == Qt::Key_Down || key == Qt::Key_Up)) {
    const int next = TeamList_->currentRow() + (key == Qt::Key_Down ? 1 : -1);
    if (next >= 0 && next < TeamList_->count()) TeamList_->setCurrentRow(next);
    return true;
  }
  return false;
}

void Pairings::FavoriteTeamAlert() {
  if (!nameChanged_) return;
  // Cleared before the message is shown: the message takes the focus from the team box, and that
  // FocusOut calls this method again. The flag also prevents a second message when TakeListEntry
  // moves the focus on.
  nameChanged_ = false;
  const QString favorite = core::TrimRight(core::AppSettings().Value(QStringLiteral("Favorite Team")));
  if (favorite.isEmpty() || currentTeamBox_ < 0) return;
  if (core::AppSettings().Value(QStringLiteral("Favorite Team Messages")) == QLatin1String("N")) return;
  if (P().Setup.BracketOrHeadToHead() != QLatin1String("B")) return;
  if (rows_[currentTeamBox_].Team->text() != favorite) return;
  core::ShowMessage(favorite + QStringLiteral(" made the tournament!!"), core::MB_OK | core::MB_ICONEXCLAMATION,
                    QStringLiteral("Hooray!!"));
}

// Handles focus and keys for the list, the play-in switch and the boxes of all 18 rows. Focus
// events are passed on after the extra work, since the box itself still needs them; only a key
// that has been dealt with returns true.
bool Pairings::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == TeamList_) {
    if (type == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        TakeListEntry();
        return true;
      }
    }
    return QDialog::eventFilter(watched, event);
  }
  if (watched == Use65Teams_) {
    if (type == QEvent::FocusIn) TeamList_->hide();
    return QDialog::eventFilter(watched, event);
  }
  for (int k = 0; k < 18; ++k) {
    Row& row = rows_[k];
    if (watched == row.Team) {
      if (type == QEvent::FocusIn) Round1_Team_GotFocus(k);
      if (type == QEvent::FocusOut) FavoriteTeamAlert();
      if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return Round1_Team_KeyPress(k, key->key(), key->text());
      }
      return QDialog::eventFilter(watched, event);
    }
    // Every box but the team box closes the list when it gets the focus. The seed is null in the
    // play-in rows and is passed over.
    for (QLineEdit* box : {row.Seed, row.Short, row.Wins, row.Losses, row.Ties}) {
      if (!box || watched != box) continue;
      if (type == QEvent::FocusIn) TeamList_->hide();
      // Seeds and records take digits and Backspace only.
      if (type == QEvent::KeyPress && box != row.Short) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Keys without printable text, such as the arrows, Tab and Backspace, pass through, so
        // editing and moving still work; a letter or a sign gets a beep and is dropped.
        if (!text.isEmpty() && text[0].isPrint() && !text[0].isDigit()) {
          core::feedbackUi().Beep();
          return true;
        }
      }
      return QDialog::eventFilter(watched, event);
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- short names -----------------------------------------------------------------------------

void Pairings::CheckShortNames(int region) {
  // Reads the given region from the screen and the other three from copy_. It therefore makes no
  // difference whether StoreRegion has run for that region, but the region must still be the one
  // shown. A region without a name is called by the template's word for it and its number.
  const auto regionName = [this](int r) {
    const QString name = P().Setup.Text(RegionKey(r)).trimmed();
    return name.isEmpty() ? bracket::RegionWord(setup::templateRecord().TemplateID) + QLatin1Char(' ') + QString::number(r)
                          : name;
  };
  // Describes a team for the notice: Lakeside (East, seed 5). Without a team name only East, seed
  // 5 remains, and without a seed only the region.
  const auto team = [](const QString& name, const QString& where, const QString& seed) {
    const QString place = seed.isEmpty() ? where : where + QStringLiteral(", seed ") + seed;
    return name.isEmpty() ? place : name + QStringLiteral(" (") + place + QLatin1Char(')');
  };
  // The enabled short-name boxes on screen (hidden rows count) and the teams that carry them.
  struct Carrier {
    QString Short;
    QString Team;
  };
  std::vector<Carrier> shown;
  for (size_t k = 0; k < rows_.size(); ++k) {
    const Row& row = rows_[k];
    // Being enabled decides which rows take part. Row 1 is locked while the play-in game fills it,
    // so its borrowed short name does not clash with that of the winner; the play-in teams count
    // only while their region is shown.
    if (!row.Short->isEnabled() || row.Short->text().trimmed().isEmpty()) continue;
    const QString seed = row.Seed ? row.Seed->text().trimmed() : row.SeedLabel->text().trimmed();
    shown.push_back({row.Short->text().trimmed(), team(row.Team->text().trimmed(), regionName(region), seed)});
  }
  std::vector<Carrier> elsewhere;  // the other regions' slots in the working copy
  for (int other = 1; other <= 4; ++other) {
    if (other == region) continue;
    for (int k = 0; k < 16; ++k) {
      const poolops::WorkingSlot& slot = copy_[static_cast<size_t>(16 * (other - 1) + k)];
      if (slot.ShortName.trimmed().isEmpty()) continue;
      elsewhere.push_back({slot.ShortName.trimmed(), team(core::TrimRight(slot.Name).trimmed(), regionName(other),
                                                          slot.Seed.trimmed())});
    }
  }
  // One notice for each short name on screen that another team carries too, naming them all:
  // a box for every pair would bury the window under dozens of boxes.
  QStringList told;
  for (const Carrier& first : shown) {
    // A short name is dealt with once, whatever its case. If ABC stands in two rows here and in
    // one of region 3, a single notice lists all three teams; names shared only among the other
    // regions are not reported.
    if (told.contains(first.Short, Qt::CaseInsensitive)) continue;
    told << first.Short;
    QStringList teams;
    for (const std::vector<Carrier>* list : {&shown, &elsewhere}) {
      for (const Carrier& c : *list) {
        if (c.Short.compare(first.Short, Qt::CaseInsensitive) == 0) teams << c.Team;
      }
    }
    // The team on screen is always found itself, so one hit means the short name is unique.
    if (teams.size() < 2) continue;
    core::ShowMessage(QStringLiteral("A team with the same short name as ") + first.Short + QStringLiteral(" was found.") +
                          kLf + kLf + teams.join(kLf) + kLf + kLf +
                          QStringLiteral("You should probably change this short name to avoid confusion."),
                      core::kInfo, core::kMessageTitle);
  }
}

// ---- the play-in game ------------------------------------------------------------------------

bool Pairings::PlayInShown() const { return playInRegion_ == QString::number(currentRegion_); }

// Switches the play-in teams and row 1 in opposite directions: either the pair is edited and row 1
// shows its outcome, or row 1 is an ordinary team. The ties boxes also need ties to be in use.
void Pairings::EnablePlayInBoxes(bool on) {
  const bool ties = Use_Ties_->isChecked();
  for (int k = 16; k < 18; ++k) {
    const Row& row = rows_[k];
    for (QLineEdit* box : {row.Team, row.Short, row.Wins, row.Losses}) SetBoxEnabled(box, on);
    SetBoxEnabled(row.Ties, on && ties);
  }
  SetBoxEnabled(Game6465Results_, on);
  const Row& slot = rows_[1];
  for (QLineEdit* box : {slot.Team, slot.Short, slot.Wins, slot.Losses}) SetBoxEnabled(box, !on);
  SetBoxEnabled(slot.Ties, !on && ties);
}

// Fills rows 16 and 17 and the result from the pool and sets playInRegion_. ShowRegion has to
// follow, since it settles which boxes are enabled for the region on screen and fills row 1.
void Pairings::LoadPlayInPair() {
  const pool::State& p = P();
  playInRegion_ = p.Setup.Use65Teams();
  const bool on = playInRegion_ != QLatin1String("0");
  Use65Teams_->setChecked(on);
  EnablePlayInBoxes(on && playInRegion_ == QLatin1String("1"));
  const int winner = p.Pairings.Team6465Winner();
  // A stored winner other than 0, 64 or 65 leaves the combo box without a selection, and
  // SavePlayInPair then does not touch the stored value.
  Game6465Results_->setCurrentIndex(winner == 0 ? 0 : winner == 64 ? 1 : winner == 65 ? 2 : -1);
  for (int k = 16; k < 18; ++k) {
    const QString team = QStringLiteral("Team%1").arg(k + 48);
    poolops::WorkingSlot slot;
    slot.Name = p.Pairings.Text(team);
    slot.ShortName = core::TrimRight(p.Pairings.Text(team + QStringLiteral("ShortName")));
    slot.Wins = core::IntToTextOrBlank(p.Pairings.Int(team + QStringLiteral("Wins")));
    slot.Losses = core::IntToTextOrBlank(p.Pairings.Int(team + QStringLiteral("Losses")));
    slot.Ties = core::IntToTextOrBlank(p.Pairings.Int(team + QStringLiteral("Ties")));
    ShowRowRecord(k, slot);
  }
  const bool offered = setup::templateRecord().HasPlayInGame == QLatin1String("Y");
  if (!offered) {
    EnablePlayInBoxes(false);
    // The play-in rows stand outside a window without the play-in game.
    for (int k = 16; k < 18; ++k) {
      for (QWidget* cell : std::initializer_list<QWidget*>{rows_[k].Team, rows_[k].Short, rows_[k].Record}) cell->hide();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{playInSeeds_, Use65Teams_, Game6465Results_, GameResultLabel_,
                                                      Line6465H_, Line6465V_, RecordsFrame6465_}) {
      w->hide();
    }
  } else {
    // Takes the place of the heading Bye set by LayoutForSize, and is shown even when there are no
    // bye boxes, because the play-in switch stands in the same column.
    LabelFor6465andByes_->setText(QStringLiteral("64/65"));
    LabelFor6465andByes_->show();
  }
}

// Rewrites row 1 from the play-in rows and the result. The row is only a display here: StoreRegion
// skips it, so the team that copy_ holds for that slot survives until the game is switched off.
void Pairings::ShowPlayInSlot() {
  refreshing_ = true;
  const int result = Game6465Results_->currentIndex();
  if (result == 1 || result == 2) {
    // Result 1 reads row 16 and result 2 reads row 17.
    const Row& from = rows_[15 + result];
    poolops::WorkingSlot slot{core::TrimRight(from.Team->text()), core::TrimRight(from.Short->text()),
                              core::TrimRight(from.Wins->text()), core::TrimRight(from.Losses->text()),
                              core::TrimRight(from.Ties->text()), QString()};
    ShowRowRecord(1, slot);
  } else {
    const QString short64 = core::TrimRight(rows_[16].Short->text());
    const QString short65 = core::TrimRight(rows_[17].Short->text());
    const QString long64 = rows_[16].Team->text();
    const QString long65 = rows_[17].Team->text();
    QString name = QStringLiteral("64/65 Winner");
    // Until there is a result, the two short names make the title, such as ABC/XYZ. If either is
    // missing, the first four letters of both long names are used, Northside and Lakeside giving
    // Nort/Lake; failing that, the general text stays.
    if (!short64.isEmpty() && !short65.isEmpty()) {
      name = short64 + QLatin1Char('/') + short65;
    } else if (!core::TrimRight(long64).isEmpty() && !core::TrimRight(long65).isEmpty()) {
      name = long64.left(4) + QLatin1Char('/') + long65.left(4);
    }
    const QString unknown = QStringLiteral("???");
    ShowRowRecord(1, {name, QStringLiteral("16?"), unknown, unknown, unknown, QString()});
  }
  refreshing_ = false;
}

// Gives the play-in game to the region on screen or takes it away again. When it belongs to
// another region neither branch applies, in keeping with the switch being locked there.
void Pairings::Use65Teams_Click() {
  if (loading_ || switching_) return;
  SetEdited(true);
  if (playInRegion_ == QLatin1String("0")) {
    playInRegion_ = QString::number(currentRegion_);
    Use65Teams_->setChecked(true);
    EnablePlayInBoxes(true);
    ShowPlayInSlot();
  } else if (PlayInShown()) {
    playInRegion_ = QStringLiteral("0");
    Use65Teams_->setChecked(false);
    EnablePlayInBoxes(false);
    // The team that stood in the slot before comes back from copy_. Putting it into the boxes is
    // not typing: a short name of three letters would otherwise send the focus to another box.
    switching_ = true;
    ShowRowRecord(1, copy_[16 * (currentRegion_ - 1) + 1]);
    switching_ = false;
  }
}

void Pairings::Game6465Results_Click() {
  // A new result of the play-in game is an edit to be saved like any other.
  if (!loading_) SetEdited(true);
  ShowPlayInSlot();
}

// Writes the play-in region, the result and both teams into the pool. The two teams are stored
// even when the game is switched off, so they are there again if it is switched on later.
void Pairings::SavePlayInPair() {
  pool::State& p = P();
  p.Setup.SetText(u"Use65Teams", playInRegion_);
  const int result = Game6465Results_->currentIndex();
  if (result >= 0) p.Pairings.SetInt(u"Team6465Winner", result == 0 ? 0 : result == 1 ? 64 : 65);
  for (int k = 16; k < 18; ++k) {
    const Row& row = rows_[k];
    const QString team = QStringLiteral("Team%1").arg(k + 48);
    p.Pairings.SetText(team, core::TrimRight(row.Team->text()));
    p.Pairings.SetText(team + QStringLiteral("ShortName"), core::TrimRight(row.Short->text()));
    p.Pairings.SetInt(team + QStringLiteral("Wins"), core::ParseIntOrMinusOne(row.Wins->text()));
    p.Pairings.SetInt(team + QStringLiteral("Losses"), core::ParseIntOrMinusOne(row.Losses->text()));
    p.Pairings.SetInt(team + QStringLiteral("Ties"), core::ParseIntOrMinusOne(row.Ties->text()));
  }
  // Runs last, because the winner and both teams must already be in the pool. With no play-in game
  // there is no slot to fill.
  if (playInRegion_ != QLatin1String("0")) setup::ApplyPlayInWinner(p);
}

// ---- OK, Cancel, Help ------------------------------------------------------------------------

void Pairings::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  pool::State& p = P();
  CheckShortNames(currentRegion_);
  // The region on screen is not in copy_ yet. Without this the bye checks and the save would work
  // with what it held when it was last shown.
  StoreRegion(currentRegion_);
  byeCheck_ = poolops::ByeCheck::GoOn;
  // Bracket pools of 4 teams or fewer get no bye check and go straight on to saving.
  if (p.Setup.BracketOrHeadToHead() == QLatin1String("B") && p.Setup.NumberOfTeams() > 4) {
    byeCheck_ = poolops::CheckByeRules(copy_, expectedByes_, freeEdit_, p);
  } else if (p.Setup.BracketOrHeadToHead() == QLatin1String("H")) {
    byeCheck_ = poolops::CheckHeadToHeadByes(copy_, p);
  }
  if (byeCheck_ == poolops::ByeCheck::Cancel) {
    // Leaves like Cancel, but the edits stay marked as unsaved.
    QDialog::reject();
    return;
  }
  if (byeCheck_ == poolops::ByeCheck::Stay) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    // The window stays open with all edits in place and nothing written, so the user can correct
    // the byes and press OK again.
    return;
  }
  // The pool is marked as changed only after a real edit, so OK on an untouched window does not
  // ask for saving. The test must come before SetEdited(false) below.
  if (state().PairingsEdited == kTrue) {
    if (poolops::pairingsSourceSteps().PicksCopyUnavailable) poolops::pairingsSourceSteps().PicksCopyUnavailable();
    p.PoolChanged = QStringLiteral("Y");
  }
  poolops::SavePairings(copy_, freeEdit_, p);
  SetEdited(false);
  p.Setup.SetText(u"Use_Team_Records", Use_Team_Records_->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
  p.Setup.SetText(u"Use_Ties", Use_Ties_->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
  // A hidden combo box means that the pool offers no home side, and its X must not be overwritten.
  // isVisibleTo asks about the box within this window and not whether the window itself is on
  // screen.
  if (ddHomeAway_->isVisibleTo(this) && ddHomeAway_->currentIndex() >= 0) {
    p.Setup.SetText(u"UseHomeAway", QLatin1String(kHomeAwayCodes[ddHomeAway_->currentIndex()]));
  }
  p.Setup.SetText(u"TeamList", SelectTeamsFromList_->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
  // After SavePairings, because copy_ does not hold what row 1 shows for the play-in game; the
  // winner goes into the pool as a separate step once the slots are written.
  SavePlayInPair();
  if (poolops::pairingsSourceSteps().MovePairingsToScreen) poolops::pairingsSourceSteps().MovePairingsToScreen();
  accept();
}

// The hourglass is taken down by ShowPairingsEditor once exec returns, as it is after OK.
void Pairings::But_Cancel_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reject();
}

// Escape and the close box leave as Cancel does: nothing written, nothing left to save.
void Pairings::reject() {
  SetEdited(false);
  QDialog::reject();
}

void Pairings::Help_Click() {
  core::HelpContextId() = kHelpTopic;
  core::ShowHelp(QStringLiteral("Sensative"));
}

// ---- the download ----------------------------------------------------------------------------

QString Pairings::StoredHomeAway() const { return P().Setup.Text(u"UseHomeAway"); }

void Pairings::BUT_Download_Click() {
  if (!core::services().DownloadFromSite) {
    core::ShowNotYetAvailable(poolops::kNoDownloadYet);
    return;
  }
  pool::State& p = P();
  const setup::TemplateRecord& t = setup::templateRecord();
  // A template that is not final stops the download only for a pool of the year kVersionYear.
  // Pools of another year go on to the year check below.
  if (t.Finalized.trimmed() == QLatin1String("N") &&
      p.Setup.Text(u"Year_Of_Tourney").trimmed() == core::kVersionYear) {
    core::ShowMessage(QStringLiteral("You cannot download Pairings from the web until this template has been "
                                     "finalized.") +
                          kCrLf + kCrLf +
                          QStringLiteral("To see if this template has now been finalized, select the About menu then "
                                         "Check For Template Setup Changes."),
                      core::kInfo, core::kMessageTitle);
    return;
  }
  if (!poolops::CheckDownloadYear(t.TemplateName.trimmed() + QStringLiteral(" templates"))) return;

  core::SetMousePointer(core::POINTER_HOURGLASS);
  bool downloaded = false;
  {
    // The download picks the home-on-bottom file by UseHomeAway: it sees the choice shown,
    // and the pool gets its own value back whatever happens.
    const QString stored = StoredHomeAway();
    // The destructor puts the value back on every way out of the block, an exception included. It
    // calls P() because a local struct cannot use the local variable p. The block ends before the
    // pairings are loaded, so loading already sees the pool's own value.
    struct Restore {
      QString value;
      ~Restore() { P().Setup.SetText(u"UseHomeAway", value); }
    } restore{stored};
    if (stored != QLatin1String("X") && ddHomeAway_->currentIndex() >= 0) {
      p.Setup.SetText(u"UseHomeAway", QLatin1String(kHomeAwayCodes[ddHomeAway_->currentIndex()]));
    }
    const auto& download = core::services().DownloadFromSite;
    downloaded = download && download(QStringLiteral("TEMPLATE"));
  }
  core::SetStatusReady();
  if (downloaded) {
    poolops::PairingsSourceState& sources = poolops::pairingsSources();
    // Cleared first, so that a true value left from an earlier load cannot pass for success when
    // this one stops half way.
    sources.PairingsLoadDone = false;
    sources.PairingsSourceKind = QStringLiteral("P");
    poolops::LoadPairingsResults();
    // The window is refilled only after a complete load. Otherwise it keeps what the user had on
    // screen.
    if (core::state().StepFailed != QLatin1String("Y") && sources.PairingsLoadDone) ReloadAfterDownload();
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Replaces the contents of the window with the pool's new pairings; edits made before the download
// are dropped, so the edited flag is cleared too. loading_ keeps the refill from being stored or
// counted as typing, and expectedByes_ is worked out anew before ShowRegion uses it.
void Pairings::ReloadAfterDownload() {
  SetEdited(false);
  loading_ = true;
  currentTeamBox_ = -1;
  const pool::SetupRecord& s = P().Setup;
  expectedByes_ = s.NumberOfTeams() - s.NumberOfTeamsPlaying();
  FillFromPool();
  LoadPlayInPair();
  // Stays in the region the user was in. It also puts right the enabled boxes, which
  // LoadPlayInPair sets as if region 1 were shown.
  ShowRegion(currentRegion_);
  core_forms::SelectAllText(rows_[0].Seed);
  loading_ = false;
}

// ---- commands --------------------------------------------------------------------------------

void ShowPairingsEditor(QWidget* mainWindow) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // Without a main window the active window becomes the parent, so the dialog still has an owner
  // to stand in front of. It lives on the stack and is gone when this function returns.
  Pairings window(mainWindow ? mainWindow : QApplication::activeWindow());
  window.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Hands poolops a pointer to the dialog function, so that code there can start it without
// including the user interface. It has to run before anything uses that step.
void InstallEntryServices() {
  poolops::pairingsSourceSteps().RunLoadPairings = &RunLoadPairings;
}

}  // namespace ui_entry
