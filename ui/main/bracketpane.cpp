/*
 * Builds the bracket display and keeps it laid out: seven columns of cells on a container that
 * stores places and fonts at design size and derives the real ones from them. SetupGrid chooses a
 * layout by pool size, LayoutGridColumns shows and shifts the columns, and FitTexts then places
 * names and seeds inside their cells. When the container rescales, its Rearranged callback runs
 * FitTexts again. Label signals lead back into the pane's click, lock and grading code. The
 * controls have to be built before a layout runs, because the layouts index the label lists
 * directly.
 */
#include "ui/main/bracketpane.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

#include "bracket/byes.h"
#include "core/forms/pointers.h"
#include "core/settings.h"
#include "core/text.h"
#include "pool/state.h"
#include "ui/main/gridstate.h"

namespace ui_main {
namespace {

// Entry 0 is a filler, so that columns count from 1.
constexpr int kCells[8] = {0, 64, 32, 16, 8, 4, 2, 1};

// Tops of the left half of columns 1..6; the right half repeats them.
const std::vector<int> kTops[7] = {
    {},
    {20,   220,  430,  635,  850,  1050, 1260, 1450, 1660, 1860, 2070, 2270, 2490, 2680, 2900, 3100,
     3400, 3600, 3810, 4000, 4220, 4420, 4640, 4840, 5050, 5250, 5460, 5650, 5875, 6075, 6280, 6475},
    {110, 540, 940, 1370, 1750, 2175, 2590, 3010, 3505, 3930, 4330, 4750, 5140, 5560, 5980, 6400},
    {320, 1145, 1950, 2785, 3700, 4525, 5340, 6175},
    {750, 2375, 4125, 5760},
    {1560, 4920},
    {3240},
};

// Lefts of the left half of columns 2..5.
constexpr int kLeftHalfLeft[6] = {0, 0, 1320, 1800, 2760, 3360};

// Sizes in twips: at 15 to a pixel the wide cell is 83 pixels and the narrow one 67. The extra
// width makes room for a seed beside the name.
constexpr int kWideCell = 1245;
constexpr int kNarrowCell = 1005;
constexpr int kCellHeight = 200;

// A colour stored as a Windows colour number (red in the lowest byte).
QColor WindowsColor(qint64 value) {
  // The reverse of the usual RRGGBB order: 0x0000FF is pure red and 0xFF0000 pure blue.
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

QString SeedName(int column, int index) {
  if (column == 1) return QStringLiteral("LAB_Seed(%1)").arg(index);
  return QStringLiteral("LAB_R%1_Seed(%2)").arg(column).arg(index);
}

}  // namespace

// ---- container -------------------------------------------------------------------------

BracketContainer::BracketContainer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmMainPicTop"));
  SetDesignSize();
}

void BracketContainer::SetDesignSize() {
  resize(kDesignWidth / kTwipsPerPixel, kDesignHeight / kTwipsPerPixel);
}

void BracketContainer::Place(QWidget* item, int left, int top, int width, int height) {
  // The design rectangle is the lasting record and the widget's geometry is derived from it, so
  // repeated resizing does not pile up rounding errors.
  design_[item] = QRect(left, top, width, height);
  Apply(item);
}

void BracketContainer::SetLeft(QWidget* item, int left) {
  QRect r = design_.value(item);
  // moveLeft shifts the whole rectangle; setLeft would hold the right edge still and change the
  // width.
  r.moveLeft(left);
  design_[item] = r;
  Apply(item);
}

void BracketContainer::SetWidth(QWidget* item, int width) {
  QRect r = design_.value(item);
  r.setWidth(width);
  design_[item] = r;
  Apply(item);
}

// Gives the present pixel geometry back in twips, not the design rectangle. The result is a whole
// number of pixels, so at 15 twips to a pixel a width of 1000 comes back as 990.
QRect BracketContainer::Actual(const QWidget* item) const {
  const QRect g = item->geometry();
  return QRect(g.x() * kTwipsPerPixel, g.y() * kTwipsPerPixel, g.width() * kTwipsPerPixel,
               g.height() * kTwipsPerPixel);
}

// Also serves as the way to apply everything again, so it does its work even when the flag does
// not change. Geometry and fonts come before Rearranged, because that callback measures texts in
// the new fonts and cells.
void BracketContainer::SetElastic(bool elastic) {
  elastic_ = elastic;
  for (auto it = design_.cbegin(); it != design_.cend(); ++it) Apply(const_cast<QWidget*>(it.key()));
  for (auto it = designFonts_.cbegin(); it != designFonts_.cend(); ++it) ApplyFont(const_cast<QWidget*>(it.key()));
  if (Rearranged) Rearranged();
}

double BracketContainer::ScaleX() const {
  return elastic_ ? static_cast<double>(width()) * kTwipsPerPixel / kDesignWidth : 1.0;
}

double BracketContainer::ScaleY() const {
  return elastic_ ? static_cast<double>(height()) * kTwipsPerPixel / kDesignHeight : 1.0;
}

QRect BracketContainer::Scaled(const QRect& r) const {
  if (!elastic_) {
    return QRect(r.x() / kTwipsPerPixel, r.y() / kTwipsPerPixel, r.width() / kTwipsPerPixel,
                 r.height() / kTwipsPerPixel);
  }
  // These factors are pixels per twip, unlike ScaleX and ScaleY, which are 1.0 at the design size.
  // The elastic case rounds to the nearest pixel, while the fixed case above cuts off the
  // fraction.
  const double sx = static_cast<double>(width()) / kDesignWidth;
  const double sy = static_cast<double>(height()) / kDesignHeight;
  return QRect(qRound(r.x() * sx), qRound(r.y() * sy), qRound(r.width() * sx), qRound(r.height() * sy));
}

QFont BracketContainer::ScaledFont(const QFont& design, double scale, const QWidget* widget) {
  QFont font = design;
  const double designPixels = design.pixelSize() > 0 ? design.pixelSize() : design.pointSizeF() * 96.0 / 72.0;
  // Below the design size texts shrink only to a readable size; the labels then shorten them.
  const double pixels = std::max(designPixels * scale, std::min(designPixels, kMinimumTextPixels));
  // Converts back with the screen's real resolution, so the text keeps its pixel height: 8 points
  // at scale 1 stay 8 at 96 dpi and become 6.4 at 120 dpi. Cells are laid out in pixels and would
  // otherwise be outgrown by their texts.
  font.setPointSizeF(pixels * 72.0 / widget->logicalDpiY());
  return font;
}

// From here on the widget's present font is its design font, and what it shows is a scaled copy.
// Calling this after scaling by other means would record the wrong size.
void BracketContainer::TrackFont(QWidget* widget) {
  designFonts_[widget] = widget->font();
  widget->installEventFilter(this);
  ApplyFont(widget);
}

void BracketContainer::ApplyFont(QWidget* widget) {
  // setFont delivers its FontChange event before it returns. Without the flag, eventFilter would
  // record the scaled font as the design font and scale it again.
  applyingFont_ = true;
  widget->setFont(ScaledFont(designFonts_.value(widget), TextScale(), widget));
  applyingFont_ = false;
}

// A font set from elsewhere on a tracked widget becomes its new design font and is scaled at once.
// The event is then passed on, so the label still refits its own text.
bool BracketContainer::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FontChange && !applyingFont_) {
    auto* widget = static_cast<QWidget*>(watched);
    if (designFonts_.contains(widget)) {
      designFonts_[widget] = widget->font();
      ApplyFont(widget);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void BracketContainer::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void BracketContainer::Apply(QWidget* item) { item->setGeometry(Scaled(design_.value(item))); }

void BracketContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (elastic_) SetElastic(true);
}

void BracketContainer::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

// ---- the look ---------------------------------------------------------------------------

int BracketPaneLook::TeamLabelCount(int round) const { return pane_.CellCount(round); }
int BracketPaneLook::SeedLabelCount(int round) const { return round <= 6 ? pane_.CellCount(round) : 0; }

core::Status BracketPaneLook::SetTeamLabelFont(int round, int index, const core::LabelFont& font) {
  return SetFont(pane_.Team(round, index), font);
}

core::Status BracketPaneLook::SetSeedLabelFont(int round, int index, const core::LabelFont& font) {
  return SetFont(pane_.Seed(round, index), font);
}

core::Status BracketPaneLook::SetQuartersTransparent(bool transparent) {
  for (int q = 0; q < 4; ++q) pane_.Shape(q)->SetTransparent(transparent);
  return core::Status::Ok();
}

core::Status BracketPaneLook::SetQuarterColor(int quarter, qint32 color) {
  pane_.Shape(quarter)->SetFillColor(WindowsColor(color));
  return core::Status::Ok();
}

core::Status BracketPaneLook::RemoveBackgroundPicture() {
  pane_.Container()->SetPicture({});
  return core::Status::Ok();
}

core::Status BracketPaneLook::LoadBackgroundPicture(const QString& path) {
  const std::optional<QPixmap> picture = core_forms::LoadBackgroundPicture(path);
  if (!picture) return core::Status::Error(481, QStringLiteral("Invalid picture"));
  pane_.Container()->SetPicture(*picture);
  return core::Status::Ok();
}

core::Status BracketPaneLook::LoadCustomPointer(const QString& path) {
  // A failed load also drops the pointer loaded before, and SetTeamLabelPointer then answers with
  // error 9 until another load succeeds.
  pointer_ = core_forms::LoadPointerFile(path);
  return pointer_ ? core::Status::Ok() : core::Status::Error(481, QStringLiteral("Invalid picture"));
}

core::Status BracketPaneLook::SetTeamLabelPointer(int round, int index) {
  BracketLabel* label = pane_.Team(round, index);
  if (!label || !pointer_) return core::Status::Error(9, QStringLiteral("Subscript out of range"));
  label->setCursor(*pointer_);
  return core::Status::Ok();
}

// A family the desktop lacks is drawn in its stand-in; the label still shows its team. A
// setting left empty keeps what the label had.
core::Status BracketPaneLook::SetFont(QWidget* label, const core::LabelFont& font) {
  if (!label) return core::Status::Error(9, QStringLiteral("Subscript out of range"));
  // Starts from the design font, because the label's own font is already scaled and would be
  // scaled a second time. The setFont below reaches the container's eventFilter, which records the
  // result as the new design font.
  QFont f = pane_.Container()->DesignFont(label);
  if (!font.Name.isEmpty()) f.setFamily(font.Name);
  if (font.Size > 0) f.setPointSize(font.Size);
  f.setBold(font.Bold);
  f.setItalic(font.Italic);
  label->setFont(f);
  return core::Status::Ok();
}

// ---- the pane --------------------------------------------------------------------------

BracketPane::BracketPane(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmMainPicBottom"));
  BuildControls();
  // The main window's load: placement, then the first layout, always a full one.
  PlaceGridCells();
  // With the sizer on, these cleared values make SetupGrid see a difference and run the full
  // layout. With it off, SetupGrid works on the places PlaceGridCells has just set.
  LaidOutSize = 0;
  LaidOutFormat.clear();
  LaidOutTeamsPlaying = 0;
  SetupGrid(64, 64, QStringLiteral("B"));
  resize(container_->size());
}

void BracketPane::BuildControls() {
  container_ = new BracketContainer(this);
  // The form's own font, which the labels and buttons of the bracket area take.
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(8);
  // Set before the children are created, so that they inherit it and TrackFont records it as their
  // design font.
  container_->setFont(font);
  vScroll_ = new QScrollBar(Qt::Vertical, this);
  vScroll_->setObjectName(QStringLiteral("VScroll1"));
  hScroll_ = new QScrollBar(Qt::Horizontal, this);
  hScroll_->setObjectName(QStringLiteral("HScroll1"));
  vScroll_->hide();
  hScroll_->hide();
  connect(vScroll_, &QScrollBar::valueChanged, this, [this](int v) { container_->move(container_->x(), -v); });
  connect(hScroll_, &QScrollBar::valueChanged, this, [this](int v) { container_->move(-v, container_->y()); });

  static const char* kShapeNames[4] = {"GridTL", "GridTR", "GridBL", "GridBR"};
  for (int q = 0; q < 4; ++q) {
    shapes_[q] = new GridShape(container_);
    shapes_[q]->setObjectName(QString::fromLatin1(kShapeNames[q]));
  }
  banner_ = new QLabel(container_);
  banner_->setObjectName(QStringLiteral("imgBanner"));
  banner_->setScaledContents(true);

  for (int k = 1; k <= 7; ++k) {
    const int half = kCells[k] / 2;
    for (int i = 0; i < kCells[k]; ++i) {
      auto* panel = new TeamPanel(container_);
      panel->setObjectName(QStringLiteral("Round%1_Teampnl(%2)").arg(k).arg(i));
      auto* name = new BracketLabel(panel);
      name->setObjectName(QStringLiteral("Round%1_Team(%2)").arg(k).arg(i));
      const bool right = k < 7 && i >= half;
      if (k == 7) {
        name->Left = 30;
        name->Width = 1000;
      } else {
        // In the left half the name starts right of the seed at 30; in the right half the seed
        // stands at 1050, after the name. FitCell reads the side from this order of the two Left
        // values.
        name->Left = right ? (k == 1 ? 15 : 30) : (k == 1 ? 225 : 245);
        name->Width = kNarrowCell;
      }
      name->Height = kCellHeight;
      name->Place();
      container_->TrackFont(name);
      panels_[k].push_back(panel);
      teams_[k].push_back(name);
      if (k <= 6) {
        auto* seed = new BracketLabel(panel);
        seed->setObjectName(SeedName(k, i));
        seed->Left = right ? 1050 : 30;
        seed->Width = k == 1 ? 255 : 180;
        seed->Height = k == 1 ? 225 : 195;
        seed->Place();
        seed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        container_->TrackFont(seed);
        seeds_[k].push_back(seed);
        if (k > 1) seed->hide();
      }
      const int column = k;
      // Assigned once the panel, name and seed are in their lists, which FitCell indexes. Font
      // changes earlier in this loop find Fit empty and do nothing.
      panel->Fit = [this, column, i] { FitCell(column, i); };
      // Column 1 has no change handling and the champion cell no click handling. The column and
      // index are copied into the handlers, since the loop variables are gone when a signal
      // arrives.
      if (k >= 2) connect(name, &BracketLabel::Change, this, [this, column, i] { RoundTeamChange(column, i); });
      if (k <= 6) connect(name, &BracketLabel::Click, this, [this, column, i] { RoundTeamClick(column, i); });
      name->setMouseTracking(true);
      connect(name, &BracketLabel::MouseUp, this, [this, column, i](Qt::MouseButton button) {
        if (CellMouseUp) CellMouseUp(column, i, button);
      });
      connect(name, &BracketLabel::MouseMove, this, [this, column, i] {
        if (CellMouseMove) CellMouseMove(column, i);
      });
      // Without a mouse entry the lock check still runs on the press, before the click.
      connect(name, &BracketLabel::MouseDown, this, [this, column, i](Qt::MouseButton button) {
        if (CellMouseDown) {
          CellMouseDown(column, i, button);
          return;
        }
        // The lock is checked for a left press on a named cell where neither the team nor its
        // opponent is a BYE.
        if (button != Qt::LeftButton || column == 7) return;
        const QString caption = core::TrimRight(Caption(column, i));
        if (caption.isEmpty() || caption == QLatin1String("BYE") ||
            core::TrimRight(Caption(column, OpponentSlot(i))) == QLatin1String("BYE")) {
          return;
        }
        CheckGridLock();
      });
    }
    // Members 64 and 65 stand outside the cells: the texts for no team and for a tie.
    for (int m = 64; m <= 65; ++m) {
      auto* hidden = new BracketLabel(container_);
      hidden->setObjectName(QStringLiteral("Round%1_Team(%2)").arg(k).arg(m));
      hidden->SetCaption(m == 64 ? QString() : QStringLiteral("Tie"));
      hidden->hide();
      // Pushed after the cells, at kCells[k] and the place behind it, where Team looks for 64 and
      // 65: in column 5 they are entries 4 and 5. They have no Change handler, so their captions
      // start no grading.
      teams_[k].push_back(hidden);
    }
  }

  champLabel_ = new QLabel(QStringLiteral("Champion"), container_);
  champLabel_->setObjectName(QStringLiteral("LAB_Tourney_Champ"));
  champLabel_->setAlignment(Qt::AlignCenter);
  static const char* kTieLabelNames[3] = {"LAB_TieBreak1", "LAB_TieBreak2", "LAB_TieBreak3"};
  static const char* kTieLabelTexts[3] = {"Tie Breaker:", "(Total Points in", "Final Game)"};
  for (int j = 0; j < 3; ++j) {
    tieLabels_[j] = new QLabel(QString::fromLatin1(kTieLabelTexts[j]), container_);
    tieLabels_[j]->setObjectName(QString::fromLatin1(kTieLabelNames[j]));
  }
  tieBreaker_ = new TieBreakerBox(container_);
  tieBreaker_->setObjectName(QStringLiteral("TieBreaker"));
  // The box sets its first 0 while it is being constructed, before this is assigned, so building
  // the pane stores nothing in the pool.
  tieBreaker_->Change = [this] { TieBreaker_Change(); };
  tieBreaker_->KeyPress = [this](int key) { return TieBreaker_KeyPress(key); };
  tieBreaker_->KeyDown = [this](int key) { return TieBreaker_KeyDown(key); };
  tieBreaker_->EditFilter = [this](const QString&) { return TieBreakerEditAllowed(); };

  updateButton_ = new QPushButton(QStringLiteral("Update..."), container_);
  updateButton_->setObjectName(QStringLiteral("BUT_UpdateBracket"));
  postButton_ = new QPushButton(QStringLiteral("Post..."), container_);
  postButton_->setObjectName(QStringLiteral("BUT_Post"));
  confidenceButton_ = new QPushButton(QStringLiteral("Confidence..."), container_);
  confidenceButton_->setObjectName(QStringLiteral("BUT_Confidence"));
  // The player tree and the opening of a pool file decide when these show.
  updateButton_->hide();
  postButton_->hide();
  confidenceButton_->hide();
  for (QWidget* item : std::initializer_list<QWidget*>{champLabel_, tieLabels_[0], tieLabels_[1], tieLabels_[2],
                                                       tieBreaker_, updateButton_, postButton_, confidenceButton_}) {
    container_->TrackFont(item);
  }
  // Connected last, because FitTexts touches the labels of all seven columns as well as the loose
  // ones.
  container_->Rearranged = [this] { FitTexts(); };
}

int BracketPane::CellCount(int column) const { return column >= 1 && column <= 7 ? kCells[column] : 0; }

BracketLabel* BracketPane::Team(int column, int index) const {
  if (column < 1 || column > 7) return nullptr;
  if (index >= 0 && index < kCells[column]) return teams_[column][index];
  if (index == 64 || index == 65) return teams_[column][kCells[column] + index - 64];
  return nullptr;
}

BracketLabel* BracketPane::Seed(int column, int index) const {
  if (column < 1 || column > 6 || index < 0 || index >= kCells[column]) return nullptr;
  return seeds_[column][index];
}

TeamPanel* BracketPane::Panel(int column, int index) const {
  if (column < 1 || column > 7 || index < 0 || index >= kCells[column]) return nullptr;
  return panels_[column][index];
}

QString BracketPane::Caption(int column, int index) const {
  const BracketLabel* label = Team(column, index);
  return label ? label->Caption() : QString();
}

void BracketPane::SetCaption(int column, int index, const QString& caption) {
  BracketLabel* label = Team(column, index);
  if (!label) return;
  // The short name of the slot whose team the caption names, for a name too long to show.
  QString shortName;
  // The caption is reduced to its shown form first, so that a caption with "&&" matches a slot
  // name with a single "&".
  if (const QString name = BracketLabel::Shown(caption).trimmed(); !name.isEmpty()) {
    const pool::PairingsRecord& pairings = pool::state().Pairings;
    for (int slot = 1; slot <= 64 && shortName.isEmpty(); ++slot) {
      if (pairings.SlotName(slot).trimmed() == name) shortName = pairings.ShortName(slot);
    }
  }
  // The short name goes first: the label's SetCaption fits the text and raises Change at once, and
  // would otherwise use the previous team's short name.
  label->SetShortName(shortName);
  label->SetCaption(caption);
}

bool BracketPane::SizerOn() const { return core::AppSettings().SizerAtStart == QLatin1String("Y"); }

// ---- layout ----------------------------------------------------------------------------

void BracketPane::SetupGrid(int PoolSize, int TeamsPlaying, const QString& PoolFormat) {
  // Compared before the three values are overwritten below. Without the sizer this is false and
  // the cells stay at their design places, with just the columns for the size rearranged.
  const bool relayout = SizerOn() && (PoolSize != LaidOutSize || PoolFormat != LaidOutFormat ||
                                      TeamsPlaying != LaidOutTeamsPlaying);
  LaidOutSize = PoolSize;
  LaidOutFormat = PoolFormat.left(1);
  LaidOutTeamsPlaying = TeamsPlaying;
  if (relayout) {
    // Cells are placed in design units while the container stands still at its design size.
    container_->SetElastic(false);
    container_->SetDesignSize();
    PlaceGridCells();
  }
  state().ClipboardFull = false;
  switch (PoolSize) {
    case 2: LayoutGrid2(PoolFormat); break;
    case 4: LayoutGrid4(PoolFormat); break;
    case 8: LayoutGrid8(PoolFormat); break;
    case 16: LayoutGrid16(PoolFormat); break;
    case 32: LayoutGrid32(PoolFormat); break;
    case 64: LayoutGrid64(PoolFormat); break;
    default: break;
  }
  if (relayout) {
    // The cells now stand in design units. Scaling comes back on, LayoutPane stretches the
    // container to the pane, and SizeLabels goes last because it reads the resulting sizes.
    container_->SetElastic(true);
    LayoutPane();
    SizeLabels();
  }
}

void BracketPane::PlaceGridCells() {
  core::ApplyGridBackground(look_);
  core::ApplyBracketFonts(look_);

  for (int k = 1; k <= 6; ++k) {
    const int half = kCells[k] / 2;
    for (int i = 0; i < kCells[k]; ++i) {
      TeamPanel* panel = panels_[k][i];
      // Tops are listed for one half: cell 20 of column 2 is entry 20 % 16 = 4 and stands at 1750,
      // level with cell 4. The left edge is kept here and set by LayoutGridColumns.
      container_->Place(panel, container_->Design(panel).x(), kTops[k][i % half], kWideCell, kCellHeight);
    }
  }
  panels_[7][0]->setVisible(true);
  container_->Place(panels_[7][0], 4440, 3720, kNarrowCell, kCellHeight);

  container_->Place(shapes_[0], 0, 0, 5000, 3375);
  container_->Place(shapes_[1], 4935, 0, 5200, 3375);
  container_->Place(shapes_[2], 0, 3350, 4935, 3375);
  container_->Place(shapes_[3], 4920, 3350, 5200, 3375);
  container_->Place(banner_, 3930, 100, 2250, 1125);
  container_->Place(champLabel_, 4335, 3940, 1245, 225);
  container_->Place(tieLabels_[0], 4050, 5680, 1005, 225);
  container_->Place(tieLabels_[1], 4290, 5980, 1785, 225);
  container_->Place(tieLabels_[2], 4350, 6205, 1785, 225);
  container_->Place(tieBreaker_, 5010, 5620, 495, 285);
  container_->Place(updateButton_, 4512, 2140, 800, 615);
  container_->Place(postButton_, 4560, 4200, 800, 615);
  container_->Place(confidenceButton_, 4400, 2140, 1035, 615);
  for (GridShape* shape : shapes_) shape->lower();
  FitTexts();
}

// The common part of the six layouts. show covers columns 1 to 7, while widths and rightLefts
// cover columns 2 to 6, hence the k - 2. Names go back to black, and the grading colours return
// when captions are assigned again.
void BracketPane::LayoutGridColumns(const std::array<bool, 7>& show, const std::array<int, 5>& widths,
                                    const std::array<int, 5>& rightLefts, const QString& PoolFormat) {
  for (int i = 0; i < 64; ++i) {
    teams_[1][i]->SetForeColor(Qt::black);
    panels_[1][i]->setVisible(show[0]);
    container_->SetLeft(panels_[1][i], i < 32 ? 30 : 8760);
  }
  for (int k = 2; k <= 6; ++k) {
    const int width = widths[k - 2];
    const int half = kCells[k] / 2;
    for (int i = 0; i < kCells[k]; ++i) {
      BracketLabel* name = teams_[k][i];
      name->SetForeColor(Qt::black);
      panels_[k][i]->setVisible(show[k - 1]);
      container_->SetWidth(panels_[k][i], width);
      // A seed shows just in a wide cell, which the layouts give to the pool's first column when
      // that is not column 1.
      seeds_[k][i]->setVisible(width != kNarrowCell);
      if (i >= half) {
        container_->SetLeft(panels_[k][i], rightLefts[k - 2]);
        name->Left = 30;
      } else if (k < 6) {
        container_->SetLeft(panels_[k][i], kLeftHalfLeft[k]);
        name->Left = width == kWideCell ? 245 : 30;
      } else {
        // The left finalist grows to the left when it is the wide first column.
        container_->SetLeft(panels_[k][i], width == kNarrowCell ? 3837 : 3600);
        name->Left = width == kNarrowCell ? 30 : 245;
      }
      name->Place();
    }
  }
  if (PoolFormat == QLatin1String("H")) {
    // A game against a "BYE" shows neither its teams nor its winner.
    for (int k = 1; k <= 5; ++k) {
      for (int i = 0; i < kCells[k]; ++i) {
        // The argument is the first of the column-1 slots that lead to this cell, counted from 1:
        // cell 2 of column 3 starts at slot 2 * 4 + 1 = 9. This runs after the columns are shown,
        // so it has the last word.
        if (bracket::IsByeSlot(i * (1 << (k - 1)) + 1, pool::state())) panels_[k][i]->setVisible(false);
      }
    }
  }
  panels_[7][0]->setVisible(show[6]);
  champLabel_->setVisible(show[6]);
  SizeLabels();
  FitTexts();
}

namespace {
// These have to equal kNarrowCell and kWideCell, because LayoutGridColumns compares the widths
// passed to it with those two.
constexpr int N = 1005;
constexpr int W = 1245;
}  // namespace

void BracketPane::LayoutGrid64(const QString& f) {
  const bool b = f == QLatin1String("B");
  // Format B shows the bracket through to the champion; another format shows the first column and
  // the winners of its games.
  LayoutGridColumns({true, true, b, b, b, b, b}, {N, N, N, N, N}, {7700, 7080, 6120, 5520, 5042}, f);
}

void BracketPane::LayoutGrid32(const QString& f) {
  const bool b = f == QLatin1String("B");
  // The wide right-hand column starts further left so that its outer edge hardly moves: 7455 +
  // 1245 is 8700, against 7700 + 1005 = 8705 for a narrow one.
  LayoutGridColumns({false, true, true, b, b, b, b}, {W, N, N, N, N}, {7455, 7080, 6120, 5520, 5042}, f);
  ShowSeeds32();
}

void BracketPane::LayoutGrid16(const QString& f) {
  const bool b = f == QLatin1String("B");
  LayoutGridColumns({false, false, true, true, b, b, b}, {N, W, N, N, N}, {7700, 6835, 6120, 5520, 5042}, f);
  ShowSeeds16();
}

void BracketPane::LayoutGrid8(const QString& f) {
  const bool b = f == QLatin1String("B");
  LayoutGridColumns({false, false, false, true, true, b, b}, {N, N, W, N, N}, {7700, 7080, 5875, 5520, 5042}, f);
  ShowSeeds8();
}

void BracketPane::LayoutGrid4(const QString& f) {
  const bool b = f == QLatin1String("B");
  LayoutGridColumns({false, false, false, false, true, true, b}, {N, N, N, W, N}, {7700, 7080, 6120, 5275, 5042},
                    f);
  ShowSeeds4();
}

void BracketPane::LayoutGrid2(const QString& f) {
  // The two finalists and the champion are shown whatever the format, since this size has a single
  // game.
  LayoutGridColumns({false, false, false, false, false, true, true}, {N, N, N, N, W}, {7700, 7080, 6120, 5520, 5042},
                    f);
  ShowSeeds2();
}

// The seed a first-column cell copies from column 1: the seed of the team that won its bye
// game. A game without a position result (16, 17) names no team, so it shows no seed.
namespace {
QString CopiedSeed(const BracketPane& pane, int regionBase, int result) {
  if (result < 0 || result > 15) return {};
  return pane.Seed(1, regionBase + result)->Caption();
}
}  // namespace

void BracketPane::ShowSeeds32() {
  const auto& p = pool::state().Pairings;
  // Eight cells make a region here. Cell 10 takes the winner of game 11 and looks in the region
  // starting at 16, so result 5 copies the seed of cell 21.
  for (int k = 0; k < 32; ++k) seeds_[2][k]->SetCaption(CopiedSeed(*this, 16 * (k / 8), p.Winner(k + 1)));
}

void BracketPane::ShowSeeds16() {
  const auto& p = pool::state().Pairings;
  for (int k = 0; k < 16; ++k) seeds_[3][k]->SetCaption(CopiedSeed(*this, 16 * (k / 4), p.Winner(33 + k)));
}

void BracketPane::ShowSeeds8() {
  const auto& p = pool::state().Pairings;
  for (int k = 0; k < 8; ++k) seeds_[4][k]->SetCaption(CopiedSeed(*this, 16 * (k / 2), p.Winner(49 + k)));
}

void BracketPane::ShowSeeds4() {
  const auto& p = pool::state().Pairings;
  for (int k = 0; k < 4; ++k) seeds_[5][k]->SetCaption(CopiedSeed(*this, 16 * k, p.Winner(57 + k)));
}

void BracketPane::ShowSeeds2() {
  const auto& p = pool::state().Pairings;
  // The finalists come from the first and third regions, so the winners of games 57 and 59 are
  // used with bases 0 and 32; 58 and 60 play no part.
  seeds_[6][0]->SetCaption(CopiedSeed(*this, 0, p.Winner(57)));
  seeds_[6][1]->SetCaption(CopiedSeed(*this, 32, p.Winner(59)));
}

// Records label sizes from the cells as they now stand, in twips because Place divides them back
// into pixels. FitTexts at the end sets the final geometry, so it has to follow these changes.
void BracketPane::SizeLabels() {
  if (!SizerOn()) return;
  const int size = pool::state().Setup.NumberOfTeams();
  int first = 0;
  switch (size) {
    case 64: first = 1; break;
    case 32: first = 2; break;
    case 16: first = 3; break;
    case 8: first = 4; break;
    case 4: first = 5; break;
    case 2: first = 6; break;
    default: return;
  }
  for (int k = 1; k <= 6; ++k) {
    const int half = kCells[k] / 2;
    for (int i = 0; i < kCells[k]; ++i) {
      const QRect cell = container_->Actual(panels_[k][i]);
      BracketLabel* name = teams_[k][i];
      name->Height = cell.height();
      if (k == first && i >= half) {
        // The seed keeps to the right edge of a wide right-half cell.
        seeds_[k][i]->Left = cell.width() - 200;
        seeds_[k][i]->Place();
        // Ends 50 twips short of the seed's left edge: in a cell 1245 wide the name gets 995 and
        // the seed starts at 1045.
        name->Width = cell.width() - 250;
      } else {
        name->Width = cell.width();
      }
      name->Place();
    }
  }
  const QRect champion = container_->Actual(panels_[7][0]);
  teams_[7][0]->Width = champion.width();
  teams_[7][0]->Height = champion.height();
  teams_[7][0]->Place();
  FitTexts();
}

// ---- the texts in their places ---------------------------------------------------------
// The labels' Left and Width stay as the layout sets them (in twips); what they show is
// placed from them and from the texts themselves, so nothing is cut mid-letter.

void BracketPane::FitTexts() {
  for (int k = 1; k <= 7; ++k) {
    for (int i = 0; i < kCells[k]; ++i) FitCell(k, i);
  }
  FitLooseLabels();
}

// Works in pixels within the panel: the seed takes a fixed strip on its side and the name gets the
// rest, less a gap. With width 83, pad 2, slot 12 and gap 3, a right-hand seed starts at 69 and
// the name ends at 66. Resizing a label makes it elide its text but does not call Fit again, so
// this does not loop.
void BracketPane::FitCell(int column, int index) {
  TeamPanel* panel = panels_[column][index];
  BracketLabel* name = teams_[column][index];
  BracketLabel* seed = column <= 6 ? seeds_[column][index] : nullptr;
  const int width = panel->width();
  const int height = panel->height();
  const double kx = container_->ScaleX();
  // The panel's raised edge is a pixel wide; texts keep clear of it.
  const int pad = std::max(2, qRound(30.0 / BracketContainer::kTwipsPerPixel * kx));
  const QFontMetricsF nameMetrics(name->font());
  const int gap = std::max(2, qCeil(nameMetrics.horizontalAdvance(QLatin1Char(' '))));
  int nameLeft = std::max(pad, qRound(name->Left * kx / BracketContainer::kTwipsPerPixel));
  int nameRight = width - pad;
  // isHidden reports whether the seed itself was hidden; isVisible would also be false while the
  // window has not been shown, and the first layout runs then.
  if (seed && !seed->isHidden()) {
    // Room for two digits whatever the seed, so the names of a column line up.
    const QFontMetricsF seedMetrics(seed->font());
    const int slot = qCeil(std::max(seedMetrics.horizontalAdvance(QStringLiteral("00")),
                                    seedMetrics.horizontalAdvance(seed->text())));
    if (seed->Left > name->Left) {
      const int seedLeft = width - pad - slot;
      seed->setGeometry(seedLeft, 0, slot, height);
      nameRight = seedLeft - gap;
    } else {
      seed->setGeometry(pad, 0, slot, height);
      nameLeft = std::max(nameLeft, pad + slot + gap);
    }
    // A label whose size stays the same gets no resize event, yet its text or font may have
    // changed, so the fitting is asked for directly.
    seed->Elide();
  }
  name->setGeometry(nameLeft, 0, std::max(0, nameRight - nameLeft), height);
  name->Elide();
}

void BracketPane::FitLooseLabels() {
  const auto textWidth = [](const QLabel* label) {
    return qCeil(QFontMetricsF(label->font()).horizontalAdvance(label->text())) + 2;
  };
  const auto textHeight = [](const QLabel* label) { return qCeil(QFontMetricsF(label->font()).height()); };
  // The champion's caption stays centred under the champion.
  QRect champ = container_->Scaled(container_->Design(champLabel_));
  if (textWidth(champLabel_) > champ.width()) {
    const int center = champ.center().x();
    // Widens the rectangle evenly about its centre: with the centre at 100 and a text 40 wide it
    // starts at 80. setLeft alone would keep the old right edge, so the width is set afterwards.
    champ.setLeft(center - textWidth(champLabel_) / 2);
    champ.setWidth(textWidth(champLabel_));
  }
  champ.setHeight(std::max(champ.height(), textHeight(champLabel_)));
  champLabel_->setGeometry(champ);
  // "Tie Breaker:" ends before the box; the other two lines run to the right.
  const QRect box = container_->Scaled(container_->Design(tieBreaker_));
  for (int j = 0; j < 3; ++j) {
    QLabel* label = tieLabels_[j];
    QRect r = container_->Scaled(container_->Design(label));
    if (j == 0) {
      const int right = box.left() - 3;
      r.setRight(std::min(r.right(), right));
      // The + 1 is there because a QRect's right edge is left + width - 1. With the box at 334 the
      // label ends at 331, and a text 70 wide starts at 262.
      if (r.width() < textWidth(label)) r.setLeft(right - textWidth(label) + 1);
    } else if (r.width() < textWidth(label)) {
      r.setWidth(textWidth(label));
    }
    r.setHeight(std::max(r.height(), textHeight(label)));
    label->setGeometry(r);
  }
}

// ---- the pane's scrolling --------------------------------------------------------------

void BracketPane::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutPane();
  SizeLabels();
}

// An elastic container fills the pane and needs no bars. A fixed one keeps its design size, and
// the pane either scrolls it or centres it, separately in the two directions.
void BracketPane::LayoutPane() {
  if (container_->Elastic()) {
    vScroll_->hide();
    hScroll_->hide();
    container_->setGeometry(0, 0, width(), height());
    container_->SetElastic(true);  // a hidden container gets no resize event of its own
    return;
  }
  container_->SetDesignSize();
  // The vertical decision comes first and counts the horizontal bar only when it already shows.
  int paneWidth = width();
  int paneHeight = height();
  const int barH = hScroll_->sizeHint().height();
  const int barW = vScroll_->sizeHint().width();
  // One bar can bring on the other. A container exactly as high as the pane needs the vertical bar
  // if the horizontal one is already showing, and that bar's width can then make the container too
  // wide and call for the horizontal one.
  const bool showV = container_->height() > paneHeight - (hScroll_->isHidden() ? 0 : barH);
  const bool showH = container_->width() > paneWidth - (showV ? barW : 0);
  if (showH) paneHeight -= barH;
  if (showV) paneWidth -= barW;
  hScroll_->setVisible(showH);
  vScroll_->setVisible(showV);
  if (showH) hScroll_->setGeometry(0, paneHeight, paneWidth, barH);
  if (showV) vScroll_->setGeometry(paneWidth, 0, barW, paneHeight);
  // A smaller range can change the bar's value, which moves the container through valueChanged, so
  // the move below has to come last.
  hScroll_->setRange(0, showH ? container_->width() - paneWidth : 0);
  vScroll_->setRange(0, showV ? container_->height() - paneHeight : 0);
  hScroll_->setPageStep(paneWidth);
  vScroll_->setPageStep(paneHeight);
  // A design area smaller than the pane stands in its middle.
  container_->move(showH ? -hScroll_->value() : (paneWidth - container_->width()) / 2,
                   showV ? -vScroll_->value() : (paneHeight - container_->height()) / 2);
}

}  // namespace ui_main
