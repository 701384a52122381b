#pragma once
// pooltool's window driver: a program window opened offscreen on a pool read into memory,
// typed into and clicked by the names of its controls as a user would, its questions
// answered from a queue, and what it left printed.
#include <QString>
#include <QStringList>

#include "tools/reporttool.h"

class QWidget;

namespace pooltool {

// Types the text into the named control: a text box (its text replaced, key by key; "\n"
// is the Enter key), a list box entry of that text (chosen, or in a list of several
// choices clicked on or off), a combo box's entry or its edit box. False with the reason
// when the control is missing, disabled or has no such entry.
bool TypeInto(QWidget* window, const QString& control, const QString& text, QString* error);
// Clicks the named button, option or check box; false with the reason.
bool Press(QWidget* window, const QString& control, QString* error);

// dialog WINDOW FILE [--report CODE [--kind K]] [--type CONTROL=TEXT]... [--press CONTROL]...
// [--answer yes|no]... [--shot OUT.png] [--save]
int Dialog(const QStringList& args, const ToolSteps& steps);

extern const char* const kDialogArguments;

}  // namespace pooltool
