/*
 * Lists the last calculated standings in a modal window and leads from there to a player's summary
 * or the printed report. The kind of standings picks the title, help topic and columns; each
 * column carries a function that reads its text from the shared scoring table when the view asks,
 * so the model holds no copy of the entries. View rows count from 0 and entries from 1, and the
 * conversion is made in the model and when the summary opens. A print request is only noted by the
 * window and carried out after it has closed.
 */
#include "ui/entry/Standings.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/feedback.h"
#include "core/state.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/services.h"
#include "core/text.h"
#include "pool/state.h"
#include "scoring/state.h"
#include "ui/entry/PlyrSumm.h"
#include "ui/entry/poolviews.h"
#include "ui/entry/state.h"

namespace ui_entry {
namespace {

// Column widths are written in twips; a width of 600 becomes 40 pixels.
constexpr int kTwipsPerPixel = 15;

// Pads on the left to five characters, so 42 becomes three spaces and "42". Longer numbers are not
// cut.
QString Points(qint32 points) { return QStringLiteral("%1").arg(points, 5); }

// Takes the entry number from 1 and does no range check; the row count given to the model keeps it
// within the table.
const scoring::StandingsRow& Entry(int entry) { return scoring::state().StandingsTable[static_cast<size_t>(entry)]; }

struct KindLook {
  const char* Caption;
  int HelpTopic;
};

// Any kind other than "C" and "S" is treated as projected.
KindLook LookOf(const QString& kind) {
  if (kind == QLatin1String("C")) return {"Current Standings", 122};
  if (kind == QLatin1String("S")) return {"Season Standings", 309};
  return {"Projected Standings", 127};
}

// Builds the columns from left to right. The text functions capture nothing and take an entry
// number, so they stay valid after this function returns and read whatever the table holds at that
// moment. Place, player, points and pick percentage are common to every kind; the last column is
// the predicted champion for a bracket pool and the win-loss record otherwise.
std::vector<StandingsModel::Column> ColumnsOf(const QString& kind, const pool::SetupRecord& setup) {
  const bool bracketPool = setup.BracketOrHeadToHead() == QLatin1String("B");
  const bool projected = kind == QLatin1String("P");
  const auto total = [](int e) { return Points(Entry(e).StandingsTotalPoints); };
  const auto possible = [](int e) { return Points(Entry(e).StandingsPossiblePoints[scoring::POSSIBLE_TOTAL]); };
  std::vector<StandingsModel::Column> columns = {
      {QStringLiteral("Place"), 600, [](int e) { return Entry(e).StandingsPlace; }, false},
      {setup.Text(u"PlayerIDLAB").trimmed(), bracketPool ? 2400 : 3000,
       [](int e) { return core::TrimRight(Entry(e).StandingsPlayerID); }, false},
      // Projected entries hold the possible points where the total stands: they are ordered by them.
      {projected ? QStringLiteral("Possible Pts") : QStringLiteral("Total Pts"), 1100, total, true},
  };
  // Season standings have no second points column, so they show five columns where the other kinds
  // show six.
  if (kind == QLatin1String("C") || projected) {
    columns.push_back({projected ? QStringLiteral("Total Pts") : QStringLiteral("Possible Pts"), 1100, possible, true});
  }
  columns.push_back({QStringLiteral("Pick Pct."), 850,
                     [](int e) { return StandingsPickPercentText(Entry(e).StandingsPickPercentage); }, true});
  if (bracketPool) {
    columns.push_back({QStringLiteral("Predicted ") + core::TrimRight(setup.Text(u"Champion_Name")), 1600,
                       [](int e) { return core::TrimRight(Entry(e).StandingsChampion); }, false});
  } else {
    columns.push_back({QStringLiteral("W-L"), 1000, [](int e) { return core::TrimRight(Entry(e).StandingsWinLoss); }, false});
  }
  return columns;
}

}  // namespace

QString StandingsPickPercentText(float fraction) {
  const long percent = std::lround(static_cast<double>(fraction) * 100);
  QString text = QStringLiteral("%1%").arg(percent, 3, 10, QLatin1Char('0'));
  if (text.startsWith(QLatin1Char('0'))) {
    text[0] = QLatin1Char(' ');
    // The second digit is looked at only when the first was zero, and the last digit is never
    // blanked, so zero still shows as "0%".
    if (text.size() > 1 && text[1] == QLatin1Char('0')) text[1] = QLatin1Char(' ');
  }
  return QStringLiteral("%1").arg(text, 4);
}

StandingsModel::StandingsModel(std::vector<Column> columns, int rows, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), rows_(rows) {}

// A valid parent is a cell, and cells of a table have no children; the tree view would otherwise
// ask for rows beneath each entry.
int StandingsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int StandingsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant StandingsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Column& c = columns_[static_cast<size_t>(index.column())];
  // View row 0 is entry 1.
  if (role == Qt::DisplayRole) return c.Text(index.row() + 1);
  if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignVCenter | (c.Numeric ? Qt::AlignRight : Qt::AlignLeft));
  return {};
}

QVariant StandingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return columns_[static_cast<size_t>(section)].Header;
  if (role == Qt::TextAlignmentRole) {
    return static_cast<int>(Qt::AlignVCenter | (columns_[static_cast<size_t>(section)].Numeric ? Qt::AlignRight : Qt::AlignLeft));
  }
  return {};
}

Standings::Standings(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Standings"));
  setModal(true);
  Standings_List = new QTreeView(this);
  Standings_List->setObjectName(QStringLiteral("Standings_List"));
  // This and the settings below make the tree view behave as a flat list: no branch column,
  // whole-row selection of one entry, nothing to edit or expand.
  Standings_List->setRootIsDecorated(false);
  Standings_List->setUniformRowHeights(true);
  Standings_List->setAllColumnsShowFocus(true);
  Standings_List->setSelectionBehavior(QAbstractItemView::SelectRows);
  Standings_List->setSelectionMode(QAbstractItemView::SingleSelection);
  Standings_List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Standings_List->setItemsExpandable(false);
  Standings_List->setExpandsOnDoubleClick(false);

  BUT_Summary = new QPushButton(QStringLiteral("&Summary..."), this);
  BUT_Summary->setObjectName(QStringLiteral("BUT_Summary"));
  // Stays off until a row is clicked, even though Form_Load already makes the first row current.
  BUT_Summary->setEnabled(false);
  BUT_Summary->setAutoDefault(false);
  auto* print = new QPushButton(QStringLiteral("&Print..."), this);
  print->setObjectName(QStringLiteral("Print_Standings"));
  print->setAutoDefault(false);
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("BUT_Ok"));
  ok->setDefault(true);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  help->setObjectName(QStringLiteral("BUT_Help"));
  help->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BUT_Summary);
  buttons->addWidget(print);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(help);
  auto* top = new QVBoxLayout(this);
  top->addWidget(Standings_List, 1);
  top->addLayout(buttons);

  connect(Standings_List, &QTreeView::clicked, this, &Standings::Standings_List_Click);
  connect(Standings_List, &QTreeView::doubleClicked, this, &Standings::Standings_List_DblClick);
  connect(BUT_Summary, &QPushButton::clicked, this, &Standings::BUT_Summary_Click);
  connect(print, &QPushButton::clicked, this, &Standings::Print_Standings_Click);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  // Runs last because it needs the list and the Summary button in place.
  Form_Load();
}

void Standings::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  // The kind is kept for the window's lifetime, so the later checks agree with the columns built
  // here.
  kind_ = scoring::state().StandingsKind;
  const KindLook look = LookOf(kind_);
  setWindowTitle(QString::fromLatin1(look.Caption));
  core_forms::SetWindowHelpTopic(this, look.HelpTopic);
  // Season standings offer no summary; Standings_List_DblClick makes the same test, since a double
  // click does not go through the button.
  BUT_Summary->setVisible(kind_ != QLatin1String("S"));

  // The table's size counts the unused index 0. With 20 players and a table of size 18, 17 rows
  // are shown; an empty table gives -1, which the max below turns into 0.
  const int entries = std::min(pool::state().PlayerCount, static_cast<int>(scoring::state().StandingsTable.size()) - 1);
  model_ = new StandingsModel(ColumnsOf(kind_, pool::state().Setup), std::max(entries, 0), this);
  Standings_List->setModel(model_);
  int width = 0;
  for (int c = 0; c < model_->columnCount(); ++c) {
    const int pixels = model_->WidthTwips(c) / kTwipsPerPixel;
    // The header's text must show whole, whatever the font.
    const int header = Standings_List->header()->fontMetrics().horizontalAdvance(model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 16;
    Standings_List->setColumnWidth(c, std::max(pixels, header));
    // Adds the width the view really gave the column, which may differ from the one asked for.
    width += Standings_List->columnWidth(c);
  }
  Standings_List->setMinimumWidth(width + 24);
  Standings_List->setMinimumHeight(320);
  if (entries > 0) Standings_List->setCurrentIndex(model_->index(0, 0));
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Standings::Standings_List_Click() { BUT_Summary->setEnabled(true); }

void Standings::Standings_List_DblClick() {
  if (kind_ != QLatin1String("S")) BUT_Summary_Click();
}

// Opens the summary of the current row and waits for it. The pointer is reset after exec as well
// as by the summary itself, because its Ok button sets the hourglass again.
void Standings::BUT_Summary_Click() {
  const QModelIndex current = Standings_List->currentIndex();
  if (!current.isValid()) return;
  state().PlayerSummaryRow = current.row() + 1;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  PlyrSumm summary(state().PlayerSummaryRow, this);
  summary.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Standings::Print_Standings_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // Only the wish is recorded. ShowStandingsWindow reads it after exec, runs the report and ends
  // the hourglass set above.
  printRequested_ = true;
  accept();
}

void ShowStandingsWindow() {
  bool print = false;
  {
    // The inner block destroys the window before the report starts, so the flag has to be copied
    // out first.
    Standings window(MainWindowWidget());
    window.exec();
    print = window.PrintRequested();
  }
  if (!print) return;
  const core::Services& sv = core::services();
  // Without an installed report service nothing is printed, but the pointer is still restored.
  if (sv.RunReport) sv.RunReport(QStringLiteral("ST"));
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace ui_entry
