#pragma once
// The Preferences dialog's tables and small control helpers, shared by its two sources.
#include <QList>
#include <QString>
#include <QWidget>
#include <initializer_list>

#include "core/forms/Prefs.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace core {
class Settings;
}

namespace core_forms::prefs_parts {

struct PageInfo {
  const char* caption;
  const char* code;
  int topic;
};
inline constexpr int kPageCount = 6;
inline constexpr PageInfo kPages[kPageCount] = {
    {"Display", "D", 131},    {"Confirmation", "C", 135}, {"Tools", "T", 138},
    {"Connection", "X", 267}, {"Mail", "M", 331},         {"Controls", "C", 329},
};

// How a flag shows: checked for anything but "N", or checked only for "Y".
enum class Shown { UnlessN, IfY };
struct FlagBox {
  int page;
  const char* name;
  const char* caption;
  const char* setting;
  Shown shown;
};
extern const std::initializer_list<FlagBox> kFlagBoxes;

// A list whose chosen position is the setting's number.
struct ListBox {
  const char* name;
  const char* setting;
};
extern const std::initializer_list<ListBox> kLists;

// A box of the Mail page holding a whole number.
struct NumberBox {
  const char* name;
  const char* setting;
  const char* blankMessage;
  const char* numericMessage;
};
extern const std::initializer_list<NumberBox> kMailNumbers;

// TL, TR, BL, BR.
inline constexpr const char* kGridSettings[4] = {"Grid TL Color", "Grid TR Color", "Grid BL Color", "Grid BR Color"};

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption);
QRadioButton* MakeRadio(QWidget* parent, const char* name, const char* caption);
QLineEdit* MakeBox(QWidget* parent, const char* name, int maxLength);  // 0: no limit
QComboBox* MakeList(QWidget* parent, const char* name, std::initializer_list<const char*> items);
// A button without caption whose face is a colour.
QPushButton* MakeColorButton(QWidget* parent, const char* name);
// A label (its access key going to the control) followed by the control.
QHBoxLayout* Labelled(QWidget* parent, const char* caption, QWidget* control);
QCheckBox* Flag(QWidget* dialog, const char* name);
void FillList(QComboBox* list, std::initializer_list<const char*> items);

// The item a stored number chooses; -1 (none) for anything outside the list.
int ItemOf(const QString& value, int count);
// The pointer list's item of a pointer code, -1 for none; and the code of an item.
int PointerItem(int code);
int PointerCodeOf(int item);

void SetButtonColor(QPushButton* button, qint64 color);
qint64 ButtonColor(const QPushButton* button);
qint64 ColorNumber(const QString& text);

Prefs::FontCopy FontSetting(const core::Settings& settings, const char* prefix);
void StoreFont(core::Settings& settings, const char* prefix, const Prefs::FontCopy& font);
QFont FontOf(const Prefs::FontCopy& copy);

QString YN(bool on);
QString TrueFalse(bool on);
// A number text of the checks as a whole number ("" when it is not a number).
QString WholeNumberText(const QString& text);
// The number a text of the checks holds; only called once IsNumberText has passed.
double NumberOf(const QString& text);

// A text box on: enabled on the window colour; off: disabled on the grey of inactive borders.
void SetOn(QWidget* box, bool on);

QString HostedMailReminder();

}  // namespace core_forms::prefs_parts
