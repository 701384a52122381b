/*
 * Draws the splash picture and shows it in a frameless window that holds the start-up for a
 * moment. The constructor builds the labels, registers the window as the active splash and starts
 * a single-shot timer; when that fires, ContinueStartup runs. One static pointer is the state
 * shared by the constructor, the destructor, ActiveSplash and UnloadSplash. The picture is built
 * independently of the window, so it can be asked for when no splash exists.
 */
#include "core/forms/Splash.h"

#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "core/forms/formhelpers.h"
#include "core/paths.h"
#include "core/startup.h"
#include "core/state.h"

namespace core_forms {
namespace {
// Returns a reference to the static pointer, so callers assign through it as well as read it.
Splash*& Active() {
  static Splash* splash = nullptr;
  return splash;
}
}  // namespace

Splash* ActiveSplash() { return Active(); }

// The pointer is cleared first, so ActiveSplash answers nullptr at once and a second call does
// nothing. deleteLater puts the destruction off to the event loop, so this may run while the
// splash's own timer handler is still on the stack.
void UnloadSplash() {
  if (Splash* splash = Active()) {
    Active() = nullptr;
    splash->hide();
    splash->deleteLater();
  }
}

// Drawn once: the splash and the main window's banner show the same picture.
QPixmap SplashPicture() {
  static const QString kKey = QStringLiteral("core_forms::SplashPicture");
  QPixmap picture;
  // The cache may drop an entry when it needs room; the picture is then simply drawn and stored
  // again.
  if (QPixmapCache::find(kKey, &picture)) return picture;
  picture = QPixmap(420, 180);
  QPainter p(&picture);
  QLinearGradient sky(0, 0, 0, 180);
  sky.setColorAt(0, QColor(0x1D, 0x3F, 0x7A));
  sky.setColorAt(1, QColor(0x3C, 0x7A, 0xC8));
  p.fillRect(picture.rect(), sky);
  // A bracket's right-hand half in outline: the product's mark.
  p.setPen(QPen(QColor(255, 255, 255, 90), 3));
  // The four pairs start at y = 30, 66, 102 and 138. Each is closed on the right and joined at its
  // middle, y + 9, which gives 39, 75, 111 and 147.
  for (int i = 0; i < 4; ++i) {
    const int y = 30 + i * 36;
    p.drawLine(300, y, 340, y);
    p.drawLine(300, y + 18, 340, y + 18);
    p.drawLine(340, y, 340, y + 18);
    p.drawLine(340, y + 9, 370, y + 9);
  }
  // The upright runs from the first pair's middle (39) to the last one's (147), and the final line
  // leaves it halfway, at 93. A change to the spacing in the loop must be carried over to these
  // numbers.
  p.drawLine(370, 39, 370, 147);
  p.drawLine(370, 93, 400, 93);
  QFont title(QStringLiteral("Liberation Sans"), 30, QFont::Bold);
  p.setFont(title);
  p.setPen(Qt::white);
  p.drawText(QRect(24, 40, 300, 60), Qt::AlignLeft | Qt::AlignVCenter, core::kProgramTitle);
  QFont sub(QStringLiteral("Liberation Sans"), 12);
  p.setFont(sub);
  p.drawText(QRect(26, 100, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Office pool manager"));
  // Painting has to be over before the pixmap is shared with the cache and the caller.
  p.end();
  QPixmapCache::insert(kKey, picture);
  return picture;
}

Splash::Splash(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("Splash"));
  Active() = this;
  // The selector matches the object name set above, so the border belongs to the window alone and
  // is not taken over by its labels.
  setStyleSheet(QStringLiteral("QDialog#Splash { background: white; border: 1px solid #808080; }"));
  ApplyFormFontDefaults(this);

  ProPicture_ = new QLabel(this);
  ProPicture_->setObjectName(QStringLiteral("ProPicture"));
  ProPicture_->setPixmap(SplashPicture());
  // Stays hidden: it only holds the picture that SplashPic_ takes from it.
  ProPicture_->hide();

  SplashPic_ = new QLabel(this);
  SplashPic_->setObjectName(QStringLiteral("SplashPic"));
  SplashPic_->setPixmap(ProPicture_->pixmap());

  LAB_Year_ = new QLabel(QStringLiteral("Version ") + core::kVersionYear, this);
  LAB_Year_->setObjectName(QStringLiteral("LAB_Year"));
  QFont yearFont = LAB_Year_->font();
  yearFont.setBold(true);
  yearFont.setPointSize(yearFont.pointSize() + 2);
  LAB_Year_->setFont(yearFont);

  LAB_SilentMode_ = new QLabel(this);
  LAB_SilentMode_->setObjectName(QStringLiteral("LAB_SilentMode"));
  LAB_SilentMode_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  const int mode = core::state().RunMode;
  // Only the test mode is told apart; every other mode that is not the normal one is shown as
  // Watch.
  if (mode != core::RUN_NORMAL) {
    LAB_SilentMode_->setText(mode == core::RUN_SCHEDULE_TEST ? QStringLiteral("Schedule Mode-Test")
                                                             : QStringLiteral("Schedule Mode-Watch"));
  } else {
    LAB_SilentMode_->hide();
  }

  LAB_Notice_ = new QLabel(QStringLiteral("Copyright \u00A9 Quillmark. All rights reserved."), this);
  LAB_Notice_->setObjectName(QStringLiteral("LAB_Notice"));
  LAB_Notice_->setStyleSheet(QStringLiteral("color: #505050;"));

  auto* layout = new QVBoxLayout(this);
  // The margin of one pixel keeps the picture from covering the window's border.
  layout->setContentsMargins(1, 1, 1, 8);
  layout->addWidget(SplashPic_);
  auto* info = new QVBoxLayout;
  info->setContentsMargins(12, 4, 12, 0);
  info->addWidget(LAB_Year_);
  info->addWidget(LAB_SilentMode_);
  info->addWidget(LAB_Notice_);
  layout->addLayout(info);

  Start_Timer_ = new QTimer(this);
  Start_Timer_->setObjectName(QStringLiteral("Start_Timer"));
  Start_Timer_->setSingleShot(true);
  Start_Timer_->setInterval(4000);  // normally 4000 interval
  // The file's presence is enough, its content is not read: the wait drops from 4000 ms to 1 ms,
  // but the start-up still continues from the event loop.
  if (QFileInfo::exists(core::AppFilePath(core::FILE_FAST_SPLASH))) Start_Timer_->setInterval(1);
  connect(Start_Timer_, &QTimer::timeout, this, &Splash::Start_Timer_Timer);
  Start_Timer_->start();

  // The size must be final before the centring, which uses half of it. On a 1920 by 1080 screen at
  // the origin the centre is (959, 539); a window of 422 by 260 has its own centre at (210, 129)
  // and moves to (749, 410).
  adjustSize();
  if (QScreen* screen = this->screen()) move(screen->geometry().center() - rect().center());
}

Splash::~Splash() {
  // The pointer may already be empty after UnloadSplash or belong to a later splash, so it is
  // cleared only when it is still this one.
  if (Active() == this) Active() = nullptr;
}

void Splash::Start_Timer_Timer() {
  Start_Timer_->stop();
  core::ContinueStartup();
}

}  // namespace core_forms
