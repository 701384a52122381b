#include "platform/forms/fixedwindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QGridLayout>
#include <QLayout>
#include <QScreen>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStyle>
#include <QWidget>

namespace platform_forms {
namespace {

void TitleAndCloseOnly(QWidget* window) {
  const Qt::WindowFlags type = window->windowFlags() & Qt::WindowType_Mask;
  window->setWindowFlags(type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint);
}

}  // namespace

void MakeFixedWindow(QWidget* window) {
  TitleAndCloseOnly(window);
  if (QLayout* layout = window->layout()) {
    layout->setSizeConstraint(QLayout::SetFixedSize);
  } else {
    window->setFixedSize(window->sizeHint());
  }
}

void CentreOnScreen(QWidget* window) {
  window->adjustSize();
  const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window->move(frame.topLeft());
}

int TitleBarWidth(const QWidget* window, const QString& title) {
  // The desktop draws the title in its own face; the application's bold face is a fair
  // measure, with room for the window's icon, the close box and the frame.
  QFont font = QApplication::font("QWorkspaceTitleBar");
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(title) + 2 * window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 48;
}

void FitMessageBoxToTitle(QMessageBox* box) {
  // A message box fixes its own size from its layout, which a spacer across its grid holds
  // as wide as the title needs.
  TitleAndCloseOnly(box);
  auto* grid = qobject_cast<QGridLayout*>(box->layout());
  if (!grid) return;
  const int width = TitleBarWidth(box, box->windowTitle());
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

}  // namespace platform_forms
