#pragma once
// Fixed windows: a dialog the user cannot resize shows a title and a close box only (no
// minimise or maximise box) and keeps the size its layout gives it; and window placing.
#include <QString>

class QMessageBox;
class QWidget;

namespace platform_forms {

// Keeps the window's type, gives it only the title and close box, and fixes its size to its
// layout's (or, without a layout, to its size hint).
void MakeFixedWindow(QWidget* window);

// A message box as wide as its title needs at least, so the title bar shows it whole; fixed.
void FitMessageBoxToTitle(QMessageBox* box);

// Centres the window on the available area of its screen (the primary screen when it has
// none), at the size its layout gives it.
void CentreOnScreen(QWidget* window);

// The width in pixels a title bar needs for the title, its icon and its close box.
int TitleBarWidth(const QWidget* window, const QString& title);

}  // namespace platform_forms
