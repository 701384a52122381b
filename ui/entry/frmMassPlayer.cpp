/*
 * Lists the pool's players in an editable grid and writes the edited rows back when OK is pressed.
 * ShowPlayerMaintenance puts the mode into the shared state; the constructor copies it, restores
 * the saved size and calls FillPlayerGrid. The fill numbers the rows in a hidden key column, which
 * ties a row to its player from then on. OK runs EditedRowsRefused, StorePlayerRows and
 * StoreLayout in that order, so a refused edit leaves the pool as it was. Cancel stores nothing,
 * the layout included.
 */
#include "ui/entry/frmMassPlayer.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "core/codec.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "core/text.h"
#include "mainglue/mainglue.h"
#include "platform/forms/flexgrid.h"
#include "poolops/mailaddress.h"
#include "poolops/mailresume.h"
#include "pool/state.h"
#include "ui/entry/state.h"

namespace ui_entry {
namespace {

using platform_forms::FlexGrid;

inline constexpr int kMassPlayerHelpTopic = 311;
inline constexpr int kCols = 8;
inline constexpr int kKeyCol = 7;
inline constexpr int kNameWidth = 50;
// Setup members for the widths of columns 0 to 6, in column order; the hidden key column has none.
const char16_t* const kWidthMembers[7] = {u"MainWID", u"MainW1", u"MainW2", u"MainW3", u"MainW4", u"MainW5", u"MainW6"};

// A twip is 1/1440 inch, so at 96 dots per inch 1500 twips give 1500 * 96 / 1440 = 100 pixels. The
// division drops the fraction: 1510 twips also give 100, which Twips turns back into 1500.
int Pixels(const QWidget* w, int twips) { return twips * w->logicalDpiX() / 1440; }
int Twips(const QWidget* w, int pixels) { return pixels * 1440 / w->logicalDpiX(); }

// Columns 1 to 6 map to the information and route columns; any other number, 0 included, gives the
// names.
const pool::TextColumn& TextColumnOf(const pool::PlayerTable& t, int col) {
  switch (col) {
    case 1: return t.PlayersInfo1;
    case 2: return t.PlayersInfo2;
    case 3: return t.PlayersInfo3;
    case 4: return t.PlayersInfo4;
    case 5: return t.PlayersInfo5;
    case 6: return t.PlayersRoute;
    default: return t.PlayersID;
  }
}
// The cast only removes the const this function added itself, as the table handed in is not const.
pool::TextColumn& TextColumnOf(pool::PlayerTable& t, int col) {
  return const_cast<pool::TextColumn&>(TextColumnOf(static_cast<const pool::PlayerTable&>(t), col));
}

// Names compare as incoming players are matched: trimmed, as stored (50 characters), in any
// letter case.
QString NameKey(const QString& name) { return name.trimmed().left(kNameWidth).trimmed().toUpper(); }

}  // namespace

frmMassPlayer::frmMassPlayer(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint) {
  setObjectName(QStringLiteral("frmMassPlayer"));
  core_forms::SetWindowHelpTopic(this, kMassPlayerHelpTopic);
  auto* C1Elastic1 = new QWidget(this);
  C1Elastic1->setObjectName(QStringLiteral("C1Elastic1"));
  FlexList_ = new FlexGrid(C1Elastic1);
  FlexList_->setObjectName(QStringLiteral("FlexList"));
  cbMissingEmails_ = new QCheckBox(QStringLiteral("Include Missing Emails"), C1Elastic1);
  cbMissingEmails_->setObjectName(QStringLiteral("cbMissingEmails"));
  auto* BUT_Ok = new QPushButton(QStringLiteral("&Ok"), C1Elastic1);
  BUT_Ok->setObjectName(QStringLiteral("BUT_Ok"));
  BUT_Ok->setDefault(true);
  auto* BUT_Cancel = new QPushButton(QStringLiteral("&Cancel"), C1Elastic1);
  BUT_Cancel->setObjectName(QStringLiteral("BUT_Cancel"));
  auto* BUT_Help = new QPushButton(QStringLiteral("&Help"), C1Elastic1);
  BUT_Help->setObjectName(QStringLiteral("BUT_Help"));
  auto* fitted = new QVBoxLayout(C1Elastic1);
  fitted->setContentsMargins(0, 0, 0, 0);
  fitted->addWidget(FlexList_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cbMissingEmails_);
  buttons->addStretch();
  for (QPushButton* b : {BUT_Ok, BUT_Cancel, BUT_Help}) buttons->addWidget(b);
  fitted->addLayout(buttons);
  auto* top = new QVBoxLayout(this);
  top->addWidget(C1Elastic1);
  connect(cbMissingEmails_, &QCheckBox::toggled, this, &frmMassPlayer::cbMissingEmails_Click);
  connect(BUT_Ok, &QPushButton::clicked, this, &frmMassPlayer::BUT_Ok_Click);
  connect(BUT_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BUT_Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });

  // Form_Load.
  filling_ = true;
  core_forms::ApplyFormFontDefaults(this);
  const pool::SetupRecord& s = pool::state().Setup;
  emailCheck_ = state().EmailCheckMode;
  normalWidth_ = s.Int(u"MassPlayerWidth");
  normalHeight_ = s.Int(u"MassPlayerHeight");
  resize(Pixels(this, normalWidth_), Pixels(this, normalHeight_));
  const int windowState = s.Int(u"MassPlayerWindowState");
  // 2 is maximized, 1 minimized and other values normal, the same numbers StoreLayout writes.
  if (windowState == 2) setWindowState(Qt::WindowMaximized);
  if (windowState == 1) setWindowState(Qt::WindowMinimized);
  cbMissingEmails_->setVisible(emailCheck_);
  if (emailCheck_) {
    // A change here emits toggled, and cbMissingEmails_Click then returns at once because filling_
    // is still set. Without that the grid would be filled here and again below.
    cbMissingEmails_->setChecked(s.Text(u"MassPlayerMissingEmails") == QLatin1String("Y"));
    setWindowTitle(QStringLiteral("Validate Emails"));
  } else {
    setWindowTitle(QStringLiteral("Player Maintenance"));
  }
  FillPlayerGrid();
  filling_ = false;
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmMassPlayer::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Only the normal window's size is kept, so that closing while maximized still saves the size to
  // go back to.
  if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
  normalWidth_ = Twips(this, event->size().width());
  normalHeight_ = Twips(this, event->size().height());
}

void frmMassPlayer::FillPlayerGrid() {
  const pool::State& p = pool::state();
  const pool::SetupRecord& s = p.Setup;
  const pool::PlayerTable& t = p.Players;
  FlexList_->clearContents();
  // The grid is cut to its heading row before it grows to one row per player. Row 0 holds the
  // headings, so player i goes into row i and 40 players need 41 rows.
  FlexList_->SetRows(1);
  FlexList_->SetCols(kCols);
  FlexList_->SetFixedCols(0);
  FlexList_->SetRows(p.PlayerCount + 1);
  const QString headings[kCols] = {s.Text(u"PlayerIDLAB").trimmed(),    s.Text(u"PlayerInfo1LAB").trimmed(),
                                   s.Text(u"PlayerInfo2LAB").trimmed(), s.Text(u"PlayerInfo3LAB").trimmed(),
                                   s.Text(u"PlayerInfo4LAB").trimmed(), s.Text(u"PlayerInfo5LAB").trimmed(),
                                   QStringLiteral("Route Mail?"),        QStringLiteral("Key")};
  for (int col = 0; col < kCols; ++col) {
    FlexList_->SetTextMatrix(0, col, headings[col]);
    FlexList_->SetColHidden(col, false);
  }
  FlexList_->SetColHidden(kKeyCol, true);
  const int routeUsing = s.Int(u"RouteUsing");
  if (!emailCheck_) {
    // SetColWidth gets the saved twips, while the setColumnWidth calls below take pixels.
    for (int col = 0; col < 7; ++col) FlexList_->SetColWidth(col, s.Int(kWidthMembers[col]));
  } else {
    // The e-mail check shows the name and, if RouteUsing is 1 to 3, the information column of that
    // number. With a grid width of 501 the name gets 250 and the address 251, so rounding loses no
    // pixel.
    for (int col = 1; col <= 6; ++col) FlexList_->SetColHidden(col, true);
    const int gridWidth = width() - 2 * layout()->contentsMargins().left() - 2 * FlexList_->frameWidth() - 20;
    if (routeUsing >= 1 && routeUsing <= 3) {
      FlexList_->setColumnWidth(0, gridWidth / 2);
      FlexList_->SetColHidden(routeUsing, false);
      FlexList_->setColumnWidth(routeUsing, gridWidth - gridWidth / 2);
    } else {
      FlexList_->setColumnWidth(0, gridWidth);
    }
  }
  FlexList_->setColumnWidth(kKeyCol, 0);
  for (int col = 0; col < kCols; ++col) {
    const bool check = col >= 4 && col <= 6;
    FlexList_->SetColIsCheck(col, check);
    FlexList_->SetColAlignment(col, check ? FlexGrid::AlignCenter : FlexGrid::AlignLeft);
    FlexList_->SetFixedAlignment(col, check ? FlexGrid::AlignCenter : FlexGrid::AlignLeft);
  }
  // The password field's column never shows the passwords.
  const int passwordField = s.Int(u"PlayerPasswordField");
  // A setting outside 1 to 3 masks no column.
  for (int col = 1; col <= 3; ++col) FlexList_->SetColMasked(col, col == passwordField);

  for (int i = 1; i <= p.PlayerCount; ++i) {
    FlexList_->SetTextMatrix(i, 0, core::TrimRight(t.PlayersID[i]));
    for (int col = 1; col <= 3; ++col) FlexList_->SetTextMatrix(i, col, core::TrimRight(TextColumnOf(t, col)[i]));
    for (int col = 4; col <= 6; ++col) {
      // Only an exact "Y" ticks the box; storing the row later writes "Y" or "N".
      FlexList_->SetChecked(i, col, TextColumnOf(t, col)[i] == QLatin1String("Y"));
    }
    // Checking and storing find the player by this number, not by the row's position.
    FlexList_->SetTextMatrix(i, kKeyCol, QString::number(i));
    FlexList_->SetRowHidden(i, false);
  }
  if (emailCheck_) {
    bool anyShown = false;
    for (int i = 1; i <= p.PlayerCount; ++i) {
      // Without an address field of 1 to 3 the player's name itself is judged as the address.
      const QString address = FlexList_->TextMatrix(i, routeUsing >= 1 && routeUsing <= 3 ? routeUsing : 0);
      // A blank address is considered only while Include Missing Emails is ticked. Blank or not,
      // it is listed only if IsMailableAddress also rejects it.
      const bool listed = (!address.isEmpty() || cbMissingEmails_->isChecked()) && !poolops::IsMailableAddress(address);
      // Unlisted players are hidden, not removed, so the check for unique names still compares
      // against them.
      FlexList_->SetRowHidden(i, !listed);
      anyShown = anyShown || listed;
    }
    if (!anyShown) {
      // Rows() counts the heading, so with 40 players it is 41 and the notice goes into row 41.
      // Its key cell gets no number and reads as 0, which the check and the store both pass over.
      const int row = FlexList_->Rows();
      FlexList_->SetRows(row + 1);
      FlexList_->SetTextMatrix(row, 0, QStringLiteral("No invalid emails were found."));
      // A notice, not a player: nothing in it can be edited or stored.
      for (int col = 0; col < kCols; ++col) {
        // item() does not count the heading row, hence row - 1.
        if (QTableWidgetItem* cell = FlexList_->item(row - 1, col)) cell->setFlags(Qt::ItemIsEnabled);
      }
    }
  }
  // Must come last: from here on a row status means an edit by the manager, not a write made by
  // the fill.
  FlexList_->ResetRowStatus();
}

void frmMassPlayer::cbMissingEmails_Click() {
  if (filling_) return;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  FillPlayerGrid();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Looks for empty names in all edited rows first, then for names used twice. Only edited rows can
// be refused, so two equal names already in the pool do not block OK while neither row is touched.
// An edited name is compared with all other players, edited or not.
bool frmMassPlayer::EditedRowsRefused() {
  const QString label = pool::state().Setup.Text(u"PlayerIDLAB").trimmed();
  // Brings the faulty row into view and takes back the hourglass that BUT_Ok_Click set. It returns
  // true so that the caller can return its result directly.
  const auto refuse = [&](int row, const QString& message) {
    FlexList_->ShowCell(row, 0);
    core::ShowMessage(message, core::MB_ICONINFORMATION, core::kMessageTitle);
    core::SetMousePointer(core::POINTER_DEFAULT);
    return true;
  };
  const int rows = FlexList_->Rows() - 1;
  const auto edited = [&](int row) { return FlexList_->RowStatus(row) && FlexList_->TextMatrix(row, kKeyCol).toInt() > 0; };
  for (int row = 1; row <= rows; ++row) {
    if (edited(row) && FlexList_->TextMatrix(row, 0).trimmed().isEmpty()) {
      return refuse(row, QStringLiteral("The ") + label + QStringLiteral(" field cannot be empty."));
    }
  }
  for (int row = 1; row <= rows; ++row) {
    if (!edited(row)) continue;
    // "  ann lee" and "ANN LEE" give the same key and clash, as do two names that differ only
    // after the 50th character.
    const QString name = NameKey(FlexList_->TextMatrix(row, 0));
    for (int other = 1; other <= rows; ++other) {
      if (other == row || FlexList_->TextMatrix(other, kKeyCol).toInt() <= 0) continue;
      if (NameKey(FlexList_->TextMatrix(other, 0)) == name) {
        return refuse(row, QStringLiteral("The ") + label + QStringLiteral(" field must be unique for each player."));
      }
    }
  }
  return false;
}

// Expects rows that EditedRowsRefused has passed, as it does not check the names again. It first
// tells the manager which texts will be stored differently, then writes row by row.
void frmMassPlayer::StorePlayerRows() {
  pool::State& p = pool::state();
  pool::PlayerTable& t = p.Players;
  glue::MainWindowView* view = glue::mainWindowView();
  bool renamed = false;
  bool stored = false;
  QStringList unmailable;  // "name: address" of the stored rows the mailing would leave out
  // The pool file stores "?" for a letter outside its code page: said once, and the pool
  // and its tree hold what the file will.
  QStringList typed;
  for (int row = 1; row < FlexList_->Rows(); ++row) {
    if (!FlexList_->RowStatus(row)) continue;
    // Only the name and the three information texts are typed freely; columns 4 to 6 can only
    // become "Y" or "N".
    for (int col = 0; col <= 3; ++col) typed << FlexList_->TextMatrix(row, col).trimmed();
  }
  if (const QStringList changes = core::StoredChanges(typed); !changes.isEmpty()) {
    core::ShowMessage(core::StoredChangesMessage(changes), core::MB_ICONINFORMATION, core::kMessageTitle);
  }
  for (int row = 1; row < FlexList_->Rows(); ++row) {
    const int n = FlexList_->TextMatrix(row, kKeyCol).toInt();
    // The key must name an existing player, as n indexes the pool's columns from here on.
    if (!FlexList_->RowStatus(row) || n < 1 || n > p.PlayerCount) continue;
    const QString name = core::AsStored(FlexList_->TextMatrix(row, 0).trimmed());
    // Compared before RenamePlayer runs, while the pool still holds the old name.
    if (name.toUpper() != t.PlayersID[n].trimmed().toUpper() && view) {
      // Tree nodes are found by "P" and the player number, such as "P12" for player 12.
      if (const glue::TreeNodeId node = view->FindTreeNode(QStringLiteral("P") + QString::number(n))) {
        view->SetTreeNodeText(node, name.left(kNameWidth));
        renamed = true;
      }
    }
    poolops::RenamePlayer(p, n, name);
    for (int col = 1; col <= 3; ++col) TextColumnOf(t, col).Set(n, core::AsStored(FlexList_->TextMatrix(row, col).trimmed()));
    for (int col = 4; col <= 6; ++col) {
      TextColumnOf(t, col).Set(n, FlexList_->Checked(row, col) ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    // Comes after the row's columns are set, since it gets only the pool and the player number and
    // must judge the new values.
    if (const QString named = poolops::CheckPlayerAddress(p, n); !named.isEmpty()) unmailable << named;
    stored = true;
  }
  // Sorted once after the loop instead of after each rename. No null check of view is needed, as
  // renamed becomes true only where view exists.
  if (renamed && glue::state().PlayersNode) view->SortTreeChildren(glue::state().PlayersNode);
  // OK without an edited row leaves the pool's changed mark alone.
  if (stored) p.PoolChanged = QStringLiteral("Y");
  poolops::WarnUnmailableAddresses(unmailable);
}

void frmMassPlayer::StoreLayout() {
  pool::SetupRecord& s = pool::state().Setup;
  // In the e-mail check the widths are worked out from the window and most columns are hidden, so
  // saving them would overwrite the widths of the maintenance grid.
  if (!emailCheck_) {
    for (int col = 0; col < 7; ++col) s.SetInt(kWidthMembers[col], Twips(this, FlexList_->columnWidth(col)));
  }
  s.SetInt(u"MassPlayerWidth", normalWidth_);
  s.SetInt(u"MassPlayerHeight", normalHeight_);
  s.SetInt(u"MassPlayerWindowState", (windowState() & Qt::WindowMaximized) ? 2 : (windowState() & Qt::WindowMinimized) ? 1 : 0);
  // The box is hidden in plain maintenance, and the saved choice then stays as it is. isVisibleTo
  // asks whether the box itself was hidden, whatever the state of the window.
  if (cbMissingEmails_->isVisibleTo(this)) {
    s.SetText(u"MassPlayerMissingEmails", cbMissingEmails_->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
  }
}

// On success the hourglass stays on until ShowPlayerMaintenance resets it after exec.
void frmMassPlayer::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (EditedRowsRefused()) return;
  StorePlayerRows();
  StoreLayout();
  accept();
}

void ShowPlayerMaintenance(bool emailCheck, QWidget* mainWindow) {
  // RouteUsing 4 means that no field holds an address, so there is nothing to check.
  if (emailCheck && pool::state().Setup.Int(u"RouteUsing") == 4) {
    core::ShowMessage(QStringLiteral("You have not defined a player information field that corresponds to an e-mail address."),
                      core::MB_ICONINFORMATION, core::kMessageTitle);
    return;
  }
  // Must be set before the window is built, because the constructor reads it to choose the columns
  // and the title.
  state().EmailCheckMode = emailCheck;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmMassPlayer window(mainWindow);
  // The result is not needed: OK has stored the edits by then and Cancel has left the pool alone.
  window.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace ui_entry
