#pragma once
// What nearly every window does: the preferred font when it loads, the whole text of a
// box selected when it gets the focus, controls disabled or enabled with their
// background, a window centred over the main window, its help topic, combo boxes
// filled from the "^"-separated lists of the pool, and the dialogs' Ok, Cancel and Help row.
#include <QString>

class QAbstractButton;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace core_forms {

// ApplyFormFont with the preferred font of the settings ("App Font Name", "App Font
// Size", "App Font Bold", "App Font Italic").
void ApplyFormFontDefaults(QWidget* form);

// Gives every control of the window the font (an empty name: the settings' font),
// unless "App Font Active" is "False". A control in a Courier font keeps its font; a
// control whose "Tag" property reads "Font;size;bold;italic" takes that size, bold and
// italic with the font's name.
void ApplyFormFont(QWidget* form, const QString& name, int size, bool bold, bool italic);

// Selects the box's text up to its last non-blank character and gives it the focus.
void SelectAllText(QWidget* box);
// Makes the box run SelectAllText whenever it gets the focus.
void SelectAllTextOnFocus(QWidget* box);

// A box that holds width characters refuses every further typed character (Backspace and
// the editing keys still work) with a beep; a paste is cut at the width.
void RefuseTypingWhenFull(QLineEdit* box, int width);

// Keeps a multi-line box within the width of the member it is stored in, where a line
// break takes two characters (CR LF): what does not fit is refused, whether typed or
// pasted (the characters just entered, before the cursor, are cut back) or set by program
// (the end is cut). Run it from the box's textChanged.
void LimitStoredLength(QPlainTextEdit* box, int width);

// Disables the control; with grey, its background becomes the inactive-border colour.
void DisableControl(QWidget* control, bool grey);
// Enables the control; with restore, its background becomes the window colour.
void EnableControl(QWidget* control, bool restore);

// Moves the window to the centre of the main window (frmMain, or the main window
// given), kept inside the screen's right and bottom edges.
void CentreOverMain(QWidget* window, QWidget* mainWindow = nullptr);

// The help topic that the window's (or a control's) F1 key and ShowHelp("Context") open.
void SetWindowHelpTopic(QWidget* widget, int topic);
int WindowHelpTopic(const QWidget* widget);

// Fills the combo box from a "^"-separated list; style 1 puts an empty entry first.
// The entry equal (trimmed, without regard to case) to the selected text is chosen;
// otherwise the first entry. The field number is not used.
void FillComboFromList(int fieldNumber, const QString& list, QComboBox* combo, const QString& selected, int style);

// A push button with its control name that Return does not press unless it is the
// dialog's default.
QPushButton* NamedButton(const QString& name, const QString& caption, QWidget* parent);

// Escape presses the window's Cancel button while the button can be pressed (shown and
// enabled), as the keyboard's way to cancel a window that runs a job; the window itself
// stays until its job ends.
void CancelOnEscape(QWidget* window, QAbstractButton* cancel);

// The buttons of a dialog's bottom row and the row that holds them.
struct DialogButtons {
  QPushButton* Ok;
  QPushButton* Cancel;
  QPushButton* Help;
  QHBoxLayout* Row;
};

// Makes the dialog's "&Ok" (BUT_Ok, the default button), "&Cancel" (BUT_Cancel) and
// "&Help" (BUT_Help) buttons, in a row that keeps them at its right. Return presses Ok
// unless Cancel or Help has the focus. Nothing is connected: each dialog connects its own
// handlers.
DialogButtons AddDialogButtons(QDialog* dialog);

}  // namespace core_forms
