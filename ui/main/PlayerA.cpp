/*
 * Runs the modal dialog that adds a player or updates one, as PlayerDialogMode in the shared
 * player command state says. The constructor builds the widgets and their connections first;
 * Form_Load then fills them from the pool while Loading is "Y", so that filling does not count as
 * an edit. OK checks the ID, its uniqueness and the five numbers in that order, and after that
 * writes the player table, the tree and the pool's changed flag. Players sit in rows 1 to
 * PlayerCount, and the tree knows the same player by a key made from his row. Setup fields decide
 * the captions, the kind of the information fields and a new player's defaults.
 */
#include "ui/main/PlayerA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

#include "core/clock.h"
#include "core/codec.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "mainglue/mainglue.h"
#include "core/help.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/text.h"
#include "poolops/mailaddress.h"
#include "poolops/mailresume.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "ui/main/playercommands.h"
#include "ui/main/poolstate.h"

namespace ui_main {
namespace {

constexpr int kIdWidth = 50;
// Upper bound of the four point adjustments. The refusal text in CheckEntries spells out 9999
// itself, so the two have to change together.
constexpr qint64 kAdjustmentHigh = 9999;
// The lowest 32-bit value, -2147483648. BUT_Ok_Click casts the adjustments to qint32, and this
// bound keeps that cast from overflowing.
constexpr qint64 kLongLow = std::numeric_limits<qint32>::min();
// 32767, the most the 16-bit survivor misses column can take; the message in CheckEntries repeats
// the number.
constexpr qint64 kMissesHigh = std::numeric_limits<qint16>::max();
constexpr int kPeriods = pool::kPeriods;
constexpr int kConfidenceSlots = pool::kConfidenceSlots;
constexpr int kStillIn = 100;

// Trailing blanks are ignored, so "Y  " counts as yes. An empty flag, "N" and a lower-case "y"
// count as no.
bool IsYes(const QString& flag) { return core::TrimRight(flag) == QLatin1String("Y"); }
QString YesNo(bool ticked) { return ticked ? QStringLiteral("Y") : QStringLiteral("N"); }
// Row 7 gives "P7". The key follows the row, not the ID, so a rename finds the same node.
QString PlayerKey(int row) { return QStringLiteral("P") + QString::number(row); }

// Trimmed because it is placed in the middle of message sentences; the caption in
// SetupPlayerFields takes the setup text untrimmed.
QString IdLabel() { return P().Setup.Text(u"PlayerIDLAB").trimmed(); }

// n runs from 1 to 3, while the widget arrays count from 0, hence the n - 1 beside its calls. A
// number other than 1 or 2 falls through to the third column. The result refers to the pool's live
// column, not a copy.
const pool::TextColumn& InfoColumn(int n) {
  const pool::PlayerTable& t = P().Players;
  return n == 1 ? t.PlayersInfo1 : n == 2 ? t.PlayersInfo2 : t.PlayersInfo3;
}

pool::TextColumn& InfoColumnForWrite(int n) {
  pool::PlayerTable& t = P().Players;
  return n == 1 ? t.PlayersInfo1 : n == 2 ? t.PlayersInfo2 : t.PlayersInfo3;
}

QLineEdit* NumberBox(const char* name, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  // Twelve characters leave room for the lowest adjustment, -2147483648, which takes eleven.
  box->setMaxLength(12);
  return box;
}

}  // namespace

QString GeneralDateText(const QDateTime& when) {
  // The C locale keeps the stamp's form the same whatever the user's regional settings are.
  const QLocale c = QLocale::c();
  // The comparison is exact to the millisecond: half a second past midnight is already written
  // with a time, as 12:00:00 AM.
  if (when.time() == QTime(0, 0)) return c.toString(when.date(), QStringLiteral("M/d/yyyy"));
  return c.toString(when, QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

PlayerA::PlayerA(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PlayerA"));
  setModal(true);
  BuildControls();
  Form_Load();
}

// Parents own the widgets, so nothing here is deleted by hand. In the information grid row 0 holds
// the ID, rows 1 to 3 the information fields, row 4 the two yes/no boxes, row 5 the routing and
// row 6 the nested adjustments frame. Signals are connected last, when the widgets their handlers
// reach exist.
void PlayerA::BuildControls() {
  Frame1_ = new QGroupBox(QStringLiteral("Player Information"), this);
  Frame1_->setObjectName(QStringLiteral("Frame1"));
  auto* info = new QGridLayout;
  LAB_PlayerID_ = new QLabel(Frame1_);
  LAB_PlayerID_->setObjectName(QStringLiteral("LAB_PlayerID"));
  PlayerID_ = new QLineEdit(Frame1_);
  PlayerID_->setObjectName(QStringLiteral("PlayerID"));
  PlayerID_->setMaxLength(kIdWidth);
  LAB_PlayerID_->setBuddy(PlayerID_);
  info->addWidget(LAB_PlayerID_, 0, 0);
  info->addWidget(PlayerID_, 0, 1, 1, 3);
  for (int n = 0; n < 3; ++n) {
    LAB_PlayerInfo_[n] = new QLabel(Frame1_);
    LAB_PlayerInfo_[n]->setObjectName(QStringLiteral("LAB_PlayerInfo%1").arg(n + 1));
    PlayerInfo_[n] = new QLineEdit(Frame1_);
    PlayerInfo_[n]->setObjectName(QStringLiteral("PlayerInfo%1").arg(n + 1));
    PlayerInfo_[n]->setMaxLength(kIdWidth);
    lstInfo_[n] = new QComboBox(Frame1_);
    lstInfo_[n]->setObjectName(QStringLiteral("lstInfo%1").arg(n + 1));
    LAB_PlayerInfo_[n]->setBuddy(PlayerInfo_[n]);
    info->addWidget(LAB_PlayerInfo_[n], n + 1, 0);
    info->addWidget(PlayerInfo_[n], n + 1, 1, 1, 3);
    // The list goes into the same cells as the edit box above. SetupPlayerFields shows one of the
    // two, so they are not seen on top of each other.
    info->addWidget(lstInfo_[n], n + 1, 1, 1, 3);
  }
  PlayerInfo4_ = new QCheckBox(Frame1_);
  PlayerInfo4_->setObjectName(QStringLiteral("PlayerInfo4"));
  PlayerInfo5_ = new QCheckBox(Frame1_);
  PlayerInfo5_->setObjectName(QStringLiteral("PlayerInfo5"));
  PlayerRoute_ = new QCheckBox(QStringLiteral("Route Mail?"), Frame1_);
  PlayerRoute_->setObjectName(QStringLiteral("PlayerRoute"));
  RouteUsing_ = new QLabel(Frame1_);
  RouteUsing_->setObjectName(QStringLiteral("RouteUsing"));
  info->addWidget(PlayerInfo4_, 4, 1);
  info->addWidget(PlayerInfo5_, 4, 2, 1, 2);
  info->addWidget(PlayerRoute_, 5, 1);
  info->addWidget(RouteUsing_, 5, 2, 1, 2);
  info->setColumnStretch(1, 1);
  info->setColumnStretch(2, 1);

  Frame2_ = new QGroupBox(QStringLiteral("Point Adjustments"), Frame1_);
  Frame2_->setObjectName(QStringLiteral("Frame2"));
  auto* points = new QGridLayout(Frame2_);
  txt_StandardPointAdjust_ = NumberBox("txt_StandardPointAdjust", Frame2_);
  txt_SeedPointAdjust_ = NumberBox("txt_SeedPointAdjust", Frame2_);
  txt_UnderdogPointAdjust_ = NumberBox("txt_UnderdogPointAdjust", Frame2_);
  txt_ConfidencePointAdjust_ = NumberBox("txt_ConfidencePointAdjust", Frame2_);
  txtSurvivorMisses_ = NumberBox("txtSurvivorMisses", Frame2_);
  cmdSeasonal_ = new QPushButton(QStringLiteral("Seasonal..."), Frame2_);
  cmdSeasonal_->setObjectName(QStringLiteral("cmdSeasonal"));
  // Row and column place the caption; the box goes one column to its right. Columns 0 and 2
  // therefore make two caption and box pairs per row.
  const struct {
    const char* caption;
    QLineEdit* box;
    int row;
    int column;
  } kBoxes[] = {
      {"Standard Points:", txt_StandardPointAdjust_, 0, 0},     {"Seed Points:", txt_SeedPointAdjust_, 0, 2},
      {"Underdog Points:", txt_UnderdogPointAdjust_, 1, 0},     {"Confidence Points:", txt_ConfidencePointAdjust_, 1, 2},
      {"Survivor Misses:", txtSurvivorMisses_, 2, 0},
  };
  for (const auto& b : kBoxes) {
    auto* label = new QLabel(QString::fromLatin1(b.caption), Frame2_);
    label->setObjectName(QStringLiteral("LAB_") + b.box->objectName());
    label->setBuddy(b.box);
    points->addWidget(label, b.row, b.column);
    points->addWidget(b.box, b.row, b.column + 1);
  }
  points->addWidget(cmdSeasonal_, 2, 2, 1, 2);
  info->addWidget(Frame2_, 6, 0, 1, 4);
  // The grid was created without a parent and is installed here, once its rows are complete.
  Frame1_->setLayout(info);

  Frame3_ = new QGroupBox(QStringLiteral("Entry Details"), this);
  Frame3_->setObjectName(QStringLiteral("Frame3"));
  auto* entry = new QGridLayout(Frame3_);
  auto* commentLabel = new QLabel(QStringLiteral("Comment:"), Frame3_);
  TXT_PlayerComment_ = new QLineEdit(Frame3_);
  TXT_PlayerComment_->setObjectName(QStringLiteral("TXT_PlayerComment"));
  TXT_PlayerComment_->setReadOnly(true);
  auto* stampLabel = new QLabel(QStringLiteral("Submitted On:"), Frame3_);
  LAB_EntryStamp_ = new QLabel(Frame3_);
  LAB_EntryStamp_->setObjectName(QStringLiteral("LAB_EntryStamp"));
  entry->addWidget(commentLabel, 0, 0);
  entry->addWidget(TXT_PlayerComment_, 0, 1);
  entry->addWidget(stampLabel, 1, 0);
  entry->addWidget(LAB_EntryStamp_, 1, 1);
  entry->setColumnStretch(1, 1);

  BUT_Ok_ = new QPushButton(QStringLiteral("&Ok"), this);
  BUT_Ok_->setObjectName(QStringLiteral("BUT_Ok"));
  BUT_Ok_->setDefault(true);
  BUT_Cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  BUT_Cancel_->setObjectName(QStringLiteral("BUT_Cancel"));
  Help_ = new QPushButton(QStringLiteral("&Help"), this);
  Help_->setObjectName(QStringLiteral("Help"));
  BUT_Options_ = new QPushButton(QStringLiteral("&Options.."), this);
  BUT_Options_->setObjectName(QStringLiteral("BUT_Options"));
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {BUT_Ok_, BUT_Cancel_, Help_, BUT_Options_}) buttons->addWidget(b);
  buttons->addStretch(1);

  auto* left = new QVBoxLayout;
  left->addWidget(Frame1_);
  left->addWidget(Frame3_);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(buttons);
  // The dialog keeps to its size hint: it shrinks when the entry details or a field are hidden,
  // and the user cannot resize it.
  top->setSizeConstraint(QLayout::SetFixedSize);

  for (QLineEdit* box : {PlayerID_, PlayerInfo_[0], PlayerInfo_[1], PlayerInfo_[2], txt_StandardPointAdjust_,
                         txt_SeedPointAdjust_, txt_UnderdogPointAdjust_, txt_ConfidencePointAdjust_,
                         txtSurvivorMisses_}) {
    core_forms::SelectAllTextOnFocus(box);
  }
  // The ID has its own handler because it also switches OK. That part runs while loading too, so
  // an update opens with OK enabled by the ID put in the box. Blanks alone enable OK as well;
  // BUT_Ok_Click refuses them.
  connect(PlayerID_, &QLineEdit::textChanged, this, [this](const QString& text) {
    BUT_Ok_->setEnabled(!text.isEmpty());
    if (Loading != QLatin1String("Y")) Changed = QStringLiteral("Y");
  });
  // The three lists are not connected here. A changed choice is found in BUT_Ok_Click by comparing
  // it with the stored text.
  for (QLineEdit* box : {PlayerInfo_[0], PlayerInfo_[1], PlayerInfo_[2], txt_StandardPointAdjust_,
                         txt_SeedPointAdjust_, txt_UnderdogPointAdjust_, txt_ConfidencePointAdjust_,
                         txtSurvivorMisses_}) {
    connect(box, &QLineEdit::textChanged, this, [this] { MarkPlayerChanged(); });
  }
  for (QCheckBox* box : {PlayerRoute_, PlayerInfo4_, PlayerInfo5_}) {
    connect(box, &QCheckBox::toggled, this, [this] { MarkPlayerChanged(); });
  }
  connect(BUT_Ok_, &QPushButton::clicked, this, &PlayerA::BUT_Ok_Click);
  connect(BUT_Cancel_, &QPushButton::clicked, this, &PlayerA::BUT_Cancel_Click);
  connect(BUT_Options_, &QPushButton::clicked, this, &PlayerA::BUT_Options_Click);
  connect(cmdSeasonal_, &QPushButton::clicked, this, &PlayerA::cmdSeasonal_Click);
  connect(Help_, &QPushButton::clicked, this, &PlayerA::Help_Click);
}

void PlayerA::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  // The setText and setChecked calls below fire the change handlers. Without this mark, just
  // opening the dialog would set Changed and later flag the pool as changed.
  Loading = QStringLiteral("Y");
  // Has to come before PlayerToEdit is read below, since in add mode it sets that row to 0.
  SetupPlayerFields();
  const pool::State& pool = P();
  const pool::SetupRecord& setup = pool.Setup;
  const pool::PlayerTable& t = pool.Players;
  const PlayerCommandState& cmd = playerCommands();
  const bool update = cmd.PlayerDialogMode == QLatin1String("Update");
  const int p = cmd.PlayerToEdit;
  // The row must lie within the players and within the table. An update for a row outside 1 to
  // PlayerCount gets the empty form instead, and BUT_Ok_Click then returns without storing.
  if (update && p >= 1 && p <= pool.PlayerCount && p < t.Rows()) {
    PlayerID_->setText(core::TrimRight(t.PlayersID[p]));
    for (int n = 1; n <= 3; ++n) PlayerInfo_[n - 1]->setText(core::TrimRight(InfoColumn(n)[p]));
    PlayerRoute_->setChecked(IsYes(t.PlayersRoute[p]));
    PlayerInfo4_->setChecked(IsYes(t.PlayersInfo4[p]));
    PlayerInfo5_->setChecked(IsYes(t.PlayersInfo5[p]));
    setWindowTitle(QStringLiteral("Update Player"));
    // Kept so that CheckDuplicatePlayerID can tell the player's own ID from one that belongs to
    // somebody else.
    OriginalPlayerID = PlayerID_->text();
    txt_StandardPointAdjust_->setText(QString::number(t.PlayersPointAdjust(p, pool::kStandardPoints)));
    txt_SeedPointAdjust_->setText(QString::number(t.PlayersPointAdjust(p, pool::kSeedPoints)));
    txt_UnderdogPointAdjust_->setText(QString::number(t.PlayersPointAdjust(p, pool::kUnderdogPoints)));
    txt_ConfidencePointAdjust_->setText(QString::number(t.PlayersPointAdjust(p, pool::kConfidencePoints)));
    txtSurvivorMisses_->setText(QString::number(t.PlayersSurvivorMisses[p]));
    const QString stamp = t.PlayersEntryStamp[p].trimmed();
    extended_ = !stamp.isEmpty();
    if (extended_) {
      TXT_PlayerComment_->setText(t.PlayersComment[p].trimmed());
      LAB_EntryStamp_->setText(stamp);
    }
  } else {
    // Set directly, because clearing a box that is already empty sends no textChanged and the ID's
    // handler would not run.
    BUT_Ok_->setEnabled(false);
    PlayerID_->clear();
    setWindowTitle(QStringLiteral("New Player"));
    PlayerRoute_->setChecked(setup.Int(u"RouteEmailDefault") == 1);
    PlayerInfo4_->setChecked(setup.Int(u"PlayerInfo4Default") == 1);
    PlayerInfo5_->setChecked(setup.Int(u"PlayerInfo5Default") == 1);
    for (QLineEdit* box : {txt_StandardPointAdjust_, txt_SeedPointAdjust_, txt_UnderdogPointAdjust_,
                           txt_ConfidencePointAdjust_, txtSurvivorMisses_}) {
      // A zero in each box lets OK pass when the manager leaves the adjustments alone.
      box->setText(QStringLiteral("0"));
    }
    extended_ = false;
  }
  Frame3_->setVisible(extended_);

  // Disabling a box does not take it out of OK: the number it shows is still checked and written
  // back to the row.
  txt_ConfidencePointAdjust_->setEnabled(IsYes(setup.Text(u"ConfidenceScoring")));
  const bool survivor = pool::IsSurvivorPool(pool);
  txtSurvivorMisses_->setEnabled(survivor);
  // Five conditions must hold together: an update, a setup of kind "H", no survivor pool, more
  // than one season time and a counter above 0. With SeasonTimes 3 and SeasonCounter 0, for
  // example, the button stays hidden.
  cmdSeasonal_->setVisible(update && core::TrimRight(setup.BracketOrHeadToHead()) == QLatin1String("H") && !survivor &&
                           setup.Int(u"SeasonTimes") > 1 && setup.Int(u"SeasonCounter") > 0);
  // A SeasonLabel of "Week" gives "Prior Week...".
  cmdSeasonal_->setText(QStringLiteral("Prior ") + setup.Text(u"SeasonLabel").trimmed() + QStringLiteral("..."));
  Loading = QStringLiteral("N");
}

// Runs when the dialog loads and again after the pool options were shown, so it must work on a
// dialog that is already filled. It sets captions, the routing text and the kind of each
// information field, and leaves the texts of the edit boxes alone.
void PlayerA::SetupPlayerFields() {
  const pool::State& pool = P();
  const pool::SetupRecord& setup = pool.Setup;
  // A label with a buddy reads "&" as a shortcut mark. Escaping keeps a caption such as "R&D"
  // whole.
  LAB_PlayerID_->setText(core::EscapeAmpersands(setup.Text(u"PlayerIDLAB")) + QLatin1Char(':'));
  for (int n = 1; n <= 3; ++n) {
    LAB_PlayerInfo_[n - 1]->setText(core::EscapeAmpersands(setup.Text(QStringLiteral("PlayerInfo%1LAB").arg(n))) +
                                    QLatin1Char(':'));
  }
  PlayerInfo4_->setText(core::EscapeAmpersands(setup.Text(u"PlayerInfo4LAB")));
  PlayerInfo5_->setText(core::EscapeAmpersands(setup.Text(u"PlayerInfo5LAB")));
  static const char* const kRouteFields[4] = {"PlayerID", "PlayerInfo1", "PlayerInfo2", "PlayerInfo3"};
  const int route = setup.Int(u"RouteUsing");
  // RouteUsing values 0 to 3 pick a name from the table; a value outside that range shows "No
  // Routing" instead of reading past its end.
  RouteUsing_->setText(QStringLiteral("(Route Using:  ") +
                       (route >= 0 && route <= 3 ? QString::fromLatin1(kRouteFields[route]) : QStringLiteral("No Routing")) +
                       QLatin1Char(')'));

  PlayerCommandState& cmd = playerCommands();
  const bool add = cmd.PlayerDialogMode != QLatin1String("Update");
  // The row is cleared in the shared state itself, so a number left by an earlier update cannot be
  // taken for this player's.
  if (add) cmd.PlayerToEdit = 0;
  const int p = cmd.PlayerToEdit;
  for (int n = 1; n <= 3; ++n) {
    const int kind = setup.Int(QStringLiteral("Info%1Type").arg(n));
    QComboBox* list = lstInfo_[n - 1];
    // Empty for a new player or for a row the column does not have, which also keeps the index
    // below within range.
    const QString stored = !add && p >= 1 && p < InfoColumn(n).Rows() ? InfoColumn(n)[p] : QString();
    const bool text = kind == 0;
    list->clear();
    // A free-text field's list is never shown: its list file is not read (nor missed).
    if (!text) {
      core_forms::FillComboFromList(n, core::TrimRight(pool::PlayerInfoListItems(pool, n)), list, stored,
                                    kind == 1 ? 1 : 0);
    }
    PlayerInfo_[n - 1]->setVisible(text);
    // Enabling matters beyond looks: InfoText and BUT_Ok_Click ask the list's enabled state which
    // of the two widgets holds the value. It has to stay the opposite of this box's.
    PlayerInfo_[n - 1]->setEnabled(text);
    list->setVisible(!text);
    list->setEnabled(!text);
  }
}

// Changed stays set once an edit was made; typing the old text back does not clear it.
void PlayerA::MarkPlayerChanged() {
  if (Loading != QLatin1String("Y")) Changed = QStringLiteral("Y");
}

void PlayerA::BUT_Options_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (playerHooks().ShowPoolOptions) playerHooks().ShowPoolOptions(QStringLiteral("P"));
  // The options may have changed captions, field kinds or routing, so these are read again. The
  // hook may be unset, in which case this is a plain refresh.
  SetupPlayerFields();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// With the hook unset, or returning false, the button keeps its Cancel caption. Under the new
// caption it still runs BUT_Cancel_Click.
void PlayerA::cmdSeasonal_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // The stored figures cannot be taken back by this dialog's Cancel any more.
  if (playerHooks().ShowSeasonAdjust && playerHooks().ShowSeasonAdjust()) BUT_Cancel_->setText(QStringLiteral("Close"));
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void PlayerA::Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

void PlayerA::BUT_Cancel_Click() { reject(); }

// Leaves its answer in DuplicateCheckPassed as "True" or "False". Both sides are trimmed and
// upper-cased, so " smith" clashes with "Smith".
void PlayerA::CheckDuplicatePlayerID() {
  DuplicateCheckPassed = QStringLiteral("True");
  const QString wanted = PlayerID_->text().trimmed().toUpper();
  // An update may keep its own ID or change just the case of it; without this exit the search
  // below would find the player himself.
  if (playerCommands().PlayerDialogMode == QLatin1String("Update") && wanted == OriginalPlayerID.trimmed().toUpper()) {
    return;
  }
  const pool::State& pool = P();
  for (int row = 1; row <= pool.PlayerCount && row < pool.Players.Rows(); ++row) {
    if (pool.Players.PlayersID[row].trimmed().toUpper() != wanted) continue;
    core::ShowMessage(PlayerID_->text().trimmed() + QStringLiteral(" is already on file.\nPlease change the ") +
                          IdLabel() + QStringLiteral(" and try again."),
                      core::kInfo);
    DuplicateCheckPassed = QStringLiteral("False");
    return;
  }
}

void PlayerA::Refuse(QWidget* box, const QString& message) {
  core::ShowMessage(message, core::kInfo);
  core_forms::SelectAllText(box);
}

// Turns the box's text into a whole number from low to high. *value is written on success alone; a
// failure has already shown its message and selected the box, so callers simply stop.
bool PlayerA::CheckNumberBox(QLineEdit* box, const QString& name, qint64 low, qint64 high, const QString& highMessage,
                             const QString& lowMessage, qint64* value) {
  const QString text = box->text().trimmed();
  if (!core::IsNumberText(text)) {
    Refuse(box, name + QStringLiteral(" must be numeric."));
    return false;
  }
  QString digits = text;
  digits.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
  const double number = digits.toDouble();
  // Out of range before rounding, or rounded to a value outside it.
  const bool tooHigh = number > static_cast<double>(high);
  // Half a unit of slack is left below the bound. For misses, where low is 0, -0.5 goes on and
  // rounds to the even 0, while -0.6 is refused.
  const bool tooLow = !tooHigh && number < static_cast<double>(low) - 0.5;
  // A number far out of range, such as 1e300, is not handed to the rounding because it would not
  // fit 64 bits. The 0 in its place is not used: one of the two tests below refuses the entry.
  const qint64 rounded = tooHigh || tooLow ? 0 : core::RoundHalfEven(number);
  if (tooHigh || rounded > high) {
    Refuse(box, highMessage);
    return false;
  }
  if (tooLow || rounded < low) {
    Refuse(box, lowMessage);
    return false;
  }
  *value = rounded;
  return true;
}

// Stops at the first refusal, so one click gives one message. Positions 0 to 3 of the result are
// the point adjustments and position 4 is the survivor misses. BUT_Ok_Click uses the first four
// positions directly as column numbers, so the order of this table has to match the pool's kinds
// of points.
bool PlayerA::CheckEntries(std::array<qint64, 5>* numbers) {
  const struct {
    QLineEdit* box;
    const char* name;
  } kAdjustments[] = {
      {txt_StandardPointAdjust_, "Standard Point adjustment"},
      {txt_SeedPointAdjust_, "Seed Point adjustment"},
      {txt_UnderdogPointAdjust_, "Underdog Point adjustment"},
      {txt_ConfidencePointAdjust_, "Confidence Point adjustment"},
  };
  for (int k = 0; k < 4; ++k) {
    const QString name = QString::fromLatin1(kAdjustments[k].name);
    // The box is checked even while it is disabled.
    if (!CheckNumberBox(kAdjustments[k].box, name, kLongLow, kAdjustmentHigh,
                        name + QStringLiteral(" must no more than 9999."),
                        name + QStringLiteral(" must be no less than ") + QString::number(kLongLow) + QLatin1Char('.'),
                        &(*numbers)[k])) {
      return false;
    }
  }
  return CheckNumberBox(txtSurvivorMisses_, QStringLiteral("Survivor Misses"), 0, kMissesHigh,
                        QStringLiteral("Survivor Misses must be no more than 32767."),
                        QStringLiteral("Survivor Misses cannot be negative."), &(*numbers)[4]);
}

// Gives the text of whichever widget is in use for field n, counted from 1.
QString PlayerA::InfoText(int n) const {
  return lstInfo_[n - 1]->isEnabled() ? lstInfo_[n - 1]->currentText() : PlayerInfo_[n - 1]->text();
}

// Checks come first and leave the player table untouched. The tree and the table are changed after
// the last refusal, which for a new player is the player limit.
void PlayerA::BUT_Ok_Click() {
  pool::State& pool = P();
  PlayerCommandState& cmd = playerCommands();
  const bool update = cmd.PlayerDialogMode == QLatin1String("Update");
  // The row comes from shared state set outside this dialog; one that no longer names a player is
  // left alone without a message.
  if (update && (cmd.PlayerToEdit < 1 || cmd.PlayerToEdit > pool.PlayerCount)) return;

  // An ID of blanks would list a nameless player that no command can tell apart.
  if (PlayerID_->text().trimmed().isEmpty()) {
    Refuse(PlayerID_, QStringLiteral("The ") + IdLabel() + QStringLiteral(" cannot be blank.\nPlease enter the ") +
                          IdLabel() + QStringLiteral(" and try again."));
    return;
  }
  if (pool.PlayerCount > 0) {
    CheckDuplicatePlayerID();
    if (DuplicateCheckPassed == QLatin1String("False")) {
      core_forms::SelectAllText(PlayerID_);
      return;
    }
  }
  // Trailing blanks go, leading ones are stored, although the duplicate check ignores both.
  PlayerID_->setText(core::TrimRight(PlayerID_->text()));
  std::array<qint64, 5> numbers{};
  if (!CheckEntries(&numbers)) return;
  // The pool file stores "?" for a letter outside its code page: said once, then stored.
  QStringList texts = {PlayerID_->text()};
  for (int n = 1; n <= 3; ++n) texts << InfoText(n);
  if (const QStringList changes = core::StoredChanges(texts); !changes.isEmpty()) {
    core::ShowMessage(core::StoredChangesMessage(changes), core::MB_ICONINFORMATION, core::kMessageTitle);
    // The pool and its tree hold what the file will, so nothing changes again at the next open.
    PlayerID_->setText(core::AsStored(PlayerID_->text()));
    for (int n = 0; n < 3; ++n) PlayerInfo_[n]->setText(core::AsStored(PlayerInfo_[n]->text()));
  }

  // The view may be null, so its uses below are guarded; the table is stored with or without it.
  glue::MainWindowView* view = glue::mainWindowView();
  glue::State& tree = glue::state();
  const QString id = PlayerID_->text();
  int p = 0;
  if (update) {
    p = cmd.PlayerToEdit;
    if (view) view->SetNodeText(PlayerKey(p), id);
  } else {
    // The limit is tested before a row is added, so a refusal leaves no half-made player behind.
    if (pool::CheckPlayerLimit(pool)) {
      core_forms::SelectAllText(PlayerID_);
      return;
    }
    // Every check has passed: only now do the player menus come on for a first player.
    if (pool.PlayerCount == 0) glue::EnablePlayerMenus(QStringLiteral("ENABLE"));
    // AddPlayerRow is relied on to raise PlayerCount. The test for a first player therefore stands
    // before it, and the new row number is read after it.
    pool::AddPlayerRow(pool);
    ++pool.PlayersAddedSinceSave;
    p = pool.PlayerCount;
    glue::ShowPlayerCount();
    glue::AddPlayerNode(id, p);
  }
  // A new or renamed node may be out of order, so sorting follows both cases.
  if (view) view->SortTreeChildren(tree.PlayersNode);

  pool::PlayerTable& t = pool.Players;
  // A new player's row holds nobody a stopped mailing waits for.
  if (update) {
    poolops::RenamePlayer(pool, p, id);
  } else {
    t.PlayersID.Set(p, id);
  }
  for (int n = 1; n <= 3; ++n) {
    const QString text = InfoText(n);
    // Must stand before the Set below, which overwrites the old text this comparison needs. Edit
    // boxes need no such test, as their handlers have already set Changed.
    if (lstInfo_[n - 1]->isEnabled() && text != core::TrimRight(InfoColumn(n)[p])) Changed = QStringLiteral("Y");
    InfoColumnForWrite(n).Set(p, text);
  }
  t.PlayersRoute.Set(p, YesNo(PlayerRoute_->isChecked()));
  t.PlayersInfo4.Set(p, YesNo(PlayerInfo4_->isChecked()));
  t.PlayersInfo5.Set(p, YesNo(PlayerInfo5_->isChecked()));
  // The narrowing casts here and below lose nothing, because CheckEntries has held the numbers
  // within the column types.
  for (int k = 0; k < 4; ++k) t.PlayersPointAdjust(p, k) = static_cast<qint32>(numbers[k]);
  t.PlayersSurvivorMisses[p] = static_cast<qint16>(numbers[4]);

  if (!update) {
    // Comes after the boxes were stored, because it deliberately puts the misses just written back
    // to 0.
    StoreNewPlayerDefaults(p);
    // The click below is made by code, so the mouse button noted in the shared state is cleared
    // first.
    tree.TreeMouseButton = 0;
    if (view) view->NodeClick(tree.CurrentPlayerNode);
  }
  // For a new player this holds in any case: the ID had to be typed, and that set Changed. An
  // update closed with OK but without an edit does not mark the pool.
  if (Changed == QLatin1String("Y")) pool.PoolChanged = QStringLiteral("Y");
  // The player is stored either way; an address the mailing would leave out is named now.
  if (const QString named = poolops::CheckPlayerAddress(pool, p); !named.isEmpty()) {
    poolops::WarnUnmailableAddresses({named});
  }
  accept();
}

// Gives a fresh row its starting values for what the dialog has no box for: picks, scores,
// survivor and season records, places and the stamp. A column added to the table that needs a
// starting value gets it here.
void PlayerA::StoreNewPlayerDefaults(int row) {
  pool::State& pool = P();
  pool::PlayerTable& t = pool.Players;
  const pool::SetupRecord& setup = pool.Setup;
  for (int game = 1; game <= 63; ++game) t.PlayersPicks(row, game) = static_cast<qint16>(setup.DefaultPick(game));
  t.PlayersTieBreaker[row] = static_cast<qint16>(setup.Int(u"Championship_Points_Default"));
  t.PlayersComment.Set(row, QString());
  // The four kinds of points count from 0, whereas games, rounds, slots and periods count from 1.
  for (int k = 0; k < 4; ++k) t.PlayersRBRPoints(row, k) = 0;
  for (int round = 1; round <= 5; ++round) t.PlayersRBRCorrect(row, round) = 0;
  // A new player starts without misses; the box counts when a player is updated.
  t.PlayersSurvivorMisses[row] = 0;
  t.PlayersSurvivorOutAt[row] = kStillIn;
  for (int slot = 1; slot <= kConfidenceSlots; ++slot) pool::SetConfidencePoints(pool, QStringLiteral("ARRAY"), slot, 0, row);
  for (int period = 1; period <= kPeriods; ++period) {
    pool::SetSurvivorPick(pool, QStringLiteral("ARRAY"), period, QString(), row);
    pool::SetSurvivorWinLoss(pool, QStringLiteral("ARRAY"), period, QString(), row);
    for (int k = 0; k < 4; ++k) t.PlayersSeasonPoints[k](row, period) = 0;
    t.PlayersSeasonCorrect(row, period) = 0;
  }
  t.PlayersPriorPlace[row] = 0;
  t.PlayersPriorPlacePending[row] = 0;
  // With this stamp in place the new player is no longer blank here, so Form_Load shows the entry
  // details when he is next updated.
  t.PlayersEntryStamp.Set(row, GeneralDateText(core::Now()));
}

}  // namespace ui_main
