/*
 * Runs the standings calculation behind a modal window with four progress bars. The constructor
 * builds the bars, installs two callbacks that set their ranges and values, and starts a timer.
 * The timer can fire only once exec runs the event loop, so the window is shown before the work
 * begins. Its handler makes the whole calculation in one call, removes the callbacks and closes
 * the window. StandingsProgressShown is "Y" from construction until Unload.
 */
#include "core/forms/Progress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/forms/PBcolor.h"
#include "core/forms/formhelpers.h"
#include "core/services.h"
#include "core/state.h"
#include "core/working.h"

namespace core_forms {
namespace {

// Gives back the pointer with its own type, so a widget can be created, named and stored in its
// member in one expression.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

}  // namespace

Progress::Progress(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("Progress"));
  setWindowTitle(QStringLiteral("Please wait..."));
  QFont bold = font();
  bold.setPointSize(8);
  bold.setBold(true);
  setFont(bold);

  Process_ = Named(new QLabel(this), "Process");
  Progress_Points_ = Named(new QProgressBar(this), "Progress_Points");
  Process_Sort_ = Named(new QLabel(this), "Process_Sort");
  Progress_Sort_ = Named(new QProgressBar(this), "Progress_Sort");
  Label2_ = Named(new QLabel(QStringLiteral("Calculating Tie Breakers..."), this), "Label2");
  Progress_TieBreakCalc_ = Named(new QProgressBar(this), "Progress_TieBreakCalc");
  Label1_ = Named(new QLabel(QStringLiteral("Sorting by Tie Breakers..."), this), "Label1");
  Progress_TieBreakSort_ = Named(new QProgressBar(this), "Progress_TieBreakSort");
  ProgressTimer_ = new QTimer(this);
  ProgressTimer_->setObjectName(QStringLiteral("ProgressTimer"));
  ProgressTimer_->setInterval(1);
  connect(ProgressTimer_, &QTimer::timeout, this, &Progress::ProgressTimer_Timer);

  auto* layout = new QVBoxLayout(this);
  for (QWidget* w : {static_cast<QWidget*>(Process_), static_cast<QWidget*>(Progress_Points_),
                     static_cast<QWidget*>(Process_Sort_), static_cast<QWidget*>(Progress_Sort_),
                     static_cast<QWidget*>(Label2_), static_cast<QWidget*>(Progress_TieBreakCalc_),
                     static_cast<QWidget*>(Label1_), static_cast<QWidget*>(Progress_TieBreakSort_)}) {
    layout->addWidget(w);
  }
  // Bar's result is used without a null test, so the BAR_ constants from first to last must be
  // consecutive and each must have a case in Bar.
  for (int bar = core::BAR_POINTS; bar <= core::BAR_TIEBREAK_SORT; ++bar) {
    Bar(bar)->setFixedSize(320, 16);
    Bar(bar)->setRange(0, 100);
    Bar(bar)->setValue(0);
  }
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The load.
  ApplyFormFontDefaults(this);
  core::state().StandingsProgressShown = QStringLiteral("Y");
  loaded_ = true;
  // The size has to be settled before the window is centred from width() and height(): at 340 wide
  // on a 1920 wide screen, x is (1920 - 340) / 2 = 790.
  adjustSize();
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    move((area.width() - width()) / 2, (area.height() - height()) / 2);
  }
  const bool current = core::PoolValue(QStringLiteral("StandingsKind")) == QLatin1String("C");
  Process_->setText(current ? QStringLiteral("Calculating Player Points...") : QStringLiteral("Projecting Player Points..."));
  Process_Sort_->setText(current ? QStringLiteral("Sorting by Total Points...")
                                 : QStringLiteral("Sorting by Projected Points..."));
  for (int bar = core::BAR_POINTS; bar <= core::BAR_TIEBREAK_SORT; ++bar) ApplyProgressBarColours(Bar(bar));
  // Both callbacks hold this window's address, so they must be removed before it is destroyed;
  // Unload does that. A bar number Bar does not know is ignored.
  core::InstallStandingsBars({
      [this](int bar, int minimum, int maximum) {
        if (QProgressBar* b = Bar(bar)) b->setRange(minimum, maximum);
      },
      [this](int bar, int value) {
        // The calculation does not yield to the interface: the bar paints at once.
        if (QProgressBar* b = Bar(bar)) {
          b->setValue(value);
          if (b->isVisible()) b->repaint();
        }
      },
  });
  ProgressTimer_->start();
}

Progress::~Progress() {
  // Covers a window destroyed before its timer has fired. After a normal run loaded_ is already
  // false and Unload is not repeated.
  if (loaded_) Unload();
}

QProgressBar* Progress::Bar(int bar) const {
  switch (bar) {
    case core::BAR_POINTS: return Progress_Points_;
    case core::BAR_SORT: return Progress_Sort_;
    case core::BAR_TIEBREAK_CALC: return Progress_TieBreakCalc_;
    case core::BAR_TIEBREAK_SORT: return Progress_TieBreakSort_;
    default: return nullptr;
  }
}

void Progress::ProgressTimer_Timer() {
  // Stopped first, because a QTimer repeats: an event loop run inside the calculation could
  // otherwise start a second one.
  ProgressTimer_->stop();
  // Without this service the window simply closes again.
  if (core::services().CalculateStandings) core::services().CalculateStandings();
  Unload();
  accept();
}

void Progress::Unload() {
  loaded_ = false;
  core::state().StandingsProgressShown = QStringLiteral("N");
  core::InstallStandingsBars({});
}

void ShowProgressWindow() {
  Progress window(QApplication::activeWindow());
  window.exec();
}

}  // namespace core_forms
