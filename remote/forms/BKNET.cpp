/*
 * Builds the main window and turns clicks into commands. A tile click arrives through eventFilter
 * and a menu click through MNU_Tools_Click; both end in GoName_Click, which runs the command and
 * then calls Refresh. The window keeps no pool data: Refresh copies title, hint, caption and
 * button visibility from remote::state(). Form_Load has to follow the constructor, as it runs the
 * start-up that fills this state and then fixes the window's size and position.
 */
#include "remote/forms/BKNET.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/forms/About.h"
#include "core/forms/formhelpers.h"
#include "core/state.h"
#include "remote/commands.h"
#include "remote/forms/pictures.h"
#include "remote/info.h"
#include "remote/state.h"

namespace remote_forms {
namespace {

// Returns a reference to the pointer, so the constructor and destructor can set it through the
// same function that reads it.
BKNET*& Current() {
  static BKNET* window = nullptr;
  return window;
}

// Ordered by command index. The text of entry 7 is only a start value, since Refresh replaces it
// with Tile7Caption.
const char* const kTileCaptions[] = {
    "Tournament Information", "Blank Pick Sheet",    "Enter Your Picks", "View Your Pick Sheet", "Current Standings",
    "Projected Standings",    "Player Summary",      "Player Scenarios", "Open Pool File...",    "Exit",
};

// Each "-" becomes a separator but keeps its place in the count, so the position here is the index
// ToolItemOfMenu expects. Adding or moving an entry means changing that function too.
const char* const kMenuCaptions[] = {
    "Tournament &Information", "Tournament Pick &Sheet", "Pick Sheet &Wizard", "&View Your Pick Sheet",
    "&Current Standings",      "&Projected Standings",   "Player Su&mmary",    "Player Sce&narios",
    "-",                       "&Open Pool File...",     "-",                  "E&xit",
};

QString Indexed(const char* name, int index) { return QLatin1String(name) + QStringLiteral("(%1)").arg(index); }

// The index of a tile's frame, picture or name; -1 for any other object.
int TileIndexOf(const QObject* object) {
  const QString name = object->objectName();
  for (const char* stem : {"GoFrame(", "GoPic(", "GoName("}) {
    if (name.startsWith(QLatin1String(stem)) && name.endsWith(QLatin1Char(')'))) {
      bool ok = false;
      // For "GoPic(10)" the six characters of the stem go, then the closing bracket, which leaves
      // "10". Text that is not a number gives -1.
      const int index = name.mid(static_cast<qsizetype>(qstrlen(stem))).chopped(1).toInt(&ok);
      return ok ? index : -1;
    }
  }
  return -1;
}

}  // namespace

BKNET* MainWindow() { return Current(); }

BKNET::BKNET(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
  setObjectName(QStringLiteral("BKNET"));
  setWindowIcon(QIcon(ProgramIcon()));
  // Registered before the rest is built, so MainWindow() already answers during construction.
  Current() = this;

  auto* central = new QWidget(this);
  auto* titleFrame = new QFrame(central);
  titleFrame->setObjectName(QStringLiteral("PoolTitleFrame"));
  titleFrame->setFrameShape(QFrame::Panel);
  titleFrame->setFrameShadow(QFrame::Sunken);
  LAB_PoolTitle_ = new QLabel(titleFrame);
  LAB_PoolTitle_->setObjectName(QStringLiteral("LAB_PoolTitle"));
  LAB_PoolTitle_->setAlignment(Qt::AlignCenter);
  LAB_PoolTitle_->setTextFormat(Qt::PlainText);
  LAB_PoolTitle_->setMinimumWidth(380);
  LAB_OpenPoolHint_ = new QLabel(titleFrame);
  LAB_OpenPoolHint_->setObjectName(QStringLiteral("LAB_OpenPoolHint"));
  LAB_OpenPoolHint_->setAlignment(Qt::AlignCenter);
  LAB_OpenPoolHint_->setTextFormat(Qt::PlainText);
  LAB_OpenPoolHint_->setWordWrap(true);
  auto* titleLayout = new QVBoxLayout(titleFrame);
  titleLayout->addWidget(LAB_PoolTitle_);
  titleLayout->addWidget(LAB_OpenPoolHint_);

  auto* tiles = new QFrame(central);
  tiles->setObjectName(QStringLiteral("Frame1"));
  tiles->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(tiles);
  grid->setHorizontalSpacing(24);
  // Two columns of five: 0-3 and 8 on the left, 4-7 and 9 on the right, an etched line
  // above the last row.
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(Tile(i), i, 0);
    grid->addWidget(Tile(i + 4), i, 1);
  }
  auto* line = new QFrame(tiles);
  line->setObjectName(QStringLiteral("Line1"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  grid->addWidget(line, 4, 0, 1, 2);
  grid->addWidget(Tile(8), 5, 0);
  grid->addWidget(Tile(9), 5, 1);

  GoPic10_ = new QLabel(central);
  GoPic10_->setObjectName(QStringLiteral("GoPic(10)"));
  GoPic10_->setPixmap(TilePicture(10));
  GoPic10_->installEventFilter(this);
  BUT_Admin_ = new QPushButton(QStringLiteral("From the &Administrator..."), central);
  BUT_Admin_->setObjectName(QStringLiteral("BUT_Admin"));
  connect(BUT_Admin_, &QPushButton::clicked, this, &BKNET::BUT_Admin_Click);
  auto* admin = new QHBoxLayout;
  admin->addWidget(GoPic10_);
  admin->addWidget(BUT_Admin_);
  admin->addStretch();

  auto* layout = new QVBoxLayout(central);
  layout->addWidget(titleFrame);
  layout->addWidget(tiles);
  layout->addLayout(admin);
  setCentralWidget(central);

  QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
  tools->setObjectName(QStringLiteral("MNU_ToolsHead"));
  for (int i = 0; i < static_cast<int>(std::size(kMenuCaptions)); ++i) {
    QAction* item = QString::fromLatin1(kMenuCaptions[i]) == QLatin1String("-") ? tools->addSeparator()
                                                                                 : tools->addAction(QString::fromLatin1(kMenuCaptions[i]));
    item->setObjectName(Indexed("MNU_Tools", i));
    // The window takes over ownership from the menu, which goes on listing the action.
    item->setParent(this);
    connect(item, &QAction::triggered, this, [this, i] { MNU_Tools_Click(i); });
  }
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("MNU_Help"));
  MNU_About_ = help->addAction(QStringLiteral("&About"));
  MNU_About_->setObjectName(QStringLiteral("MNU_About"));
  MNU_About_->setParent(this);
  connect(MNU_About_, &QAction::triggered, this, &BKNET::MNU_About_Click);

  // Applied before the title's font is set, so that the form's defaults cannot replace the
  // 14-point bold.
  core_forms::ApplyFormFontDefaults(this);
  QFont title = LAB_PoolTitle_->font();
  title.setPointSize(14);
  title.setBold(true);
  LAB_PoolTitle_->setFont(title);
}

BKNET::~BKNET() {
  // The test keeps an older window that is destroyed late from clearing the entry of a newer one.
  if (Current() == this) Current() = nullptr;
}

QFrame* BKNET::Tile(int index) {
  auto* frame = new QFrame(this);
  frame->setObjectName(Indexed("GoFrame", index));
  frame->setCursor(Qt::PointingHandCursor);
  auto* picture = new QLabel(frame);
  picture->setObjectName(Indexed("GoPic", index));
  picture->setPixmap(TilePicture(index));
  auto* name = new QLabel(QString::fromLatin1(kTileCaptions[index]), frame);
  name->setObjectName(Indexed("GoName", index));
  // The index must be 0 to 9: both the caption table and this array have ten entries. The label is
  // kept so that Refresh can change its text.
  GoName_[static_cast<size_t>(index)] = name;
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(4, 2, 4, 2);
  row->addWidget(picture);
  row->addWidget(name, 1);
  // A click may land on the picture, the name or the frame around them, so all three are watched
  // and lead to the same index.
  for (QObject* part : {static_cast<QObject*>(frame), static_cast<QObject*>(picture), static_cast<QObject*>(name)}) {
    part->installEventFilter(this);
  }
  return frame;
}

bool BKNET::Form_Load(const QStringList& arguments) {
  const bool started = remote::StartRemoteProgram(arguments);
  MNU_About_->setText(QStringLiteral("About ") + remote::kRemoteTitle + QStringLiteral("..."));
  setWindowTitle(remote::kRemoteTitle);
  // The texts and the hint's visibility must be in place before the size is taken from them and
  // fixed.
  Refresh();
  adjustSize();
  setFixedSize(sizeHint());
  if (QScreen* screen = QApplication::primaryScreen()) {
    // Centres on the whole screen, task bar included. On a screen 1920 wide starting at 0, a
    // window 420 wide goes to x = (1920 - 420) / 2 = 750.
    const QRect area = screen->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  return started;
}

void BKNET::Refresh() {
  const remote::State& rs = remote::state();
  LAB_PoolTitle_->setText(rs.PoolTitle);
  LAB_OpenPoolHint_->setText(rs.OpenPoolHint);
  const bool hint = !rs.OpenPoolHint.isEmpty();
  // isVisibleTo asks whether the label would show if the window did. Plain isVisible is false for
  // every child until the window is shown, and Form_Load calls this earlier than that.
  if (LAB_OpenPoolHint_->isVisibleTo(this) != hint) {
    LAB_OpenPoolHint_->setVisible(hint);
    // A window already fixed (Open Pool File) takes the size its contents now need.
    if (minimumSize() == maximumSize()) {
      // Both layouts are recalculated, the inner one first, so that sizeHint counts the label just
      // shown or hidden and not its former state.
      centralWidget()->layout()->activate();
      layout()->activate();
      setFixedSize(sizeHint());
    }
  }
  GoName_[remote::TOOL_SCENARIOS]->setText(rs.Tile7Caption);
  BUT_Admin_->setVisible(rs.AdminButtonShown);
  GoPic10_->setVisible(rs.AdminButtonShown);
}

void BKNET::GoName_Click(int index) {
  remote::RunToolItem(index);
  // The command may have closed and destroyed this window. Current() no longer points to it then,
  // and no member may be touched.
  if (Current() == this) Refresh();
}

void BKNET::MNU_Tools_Click(int index) {
  const int item = remote::ToolItemOfMenu(index);
  // Separators map to -1 and are dropped here.
  if (item >= 0) GoName_Click(item);
}

void BKNET::MNU_About_Click() {
  core_forms::About about(this, remote::kRemoteTitle, QStringLiteral("Version  ") + core::kVersionYear);
  about.adjustSize();
  core_forms::CentreOverMain(&about, this);
  about.exec();
}

void BKNET::BUT_Admin_Click() { remote::ShowAdminMessage(); }

bool BKNET::eventFilter(QObject* watched, QEvent* event) {
  // Acts when the left button is released; presses and other buttons take the normal route.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    const int index = TileIndexOf(watched);
    if (index >= 0) {
      // GoPic(10) beside the administrator's button reaches no command.
      if (index <= remote::TOOL_EXIT) GoName_Click(index);
      // Marks the release as handled, so a click on a picture or name does not reach the frame
      // behind it and run the command twice.
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace remote_forms
