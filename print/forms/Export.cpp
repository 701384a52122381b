/*
 * Lets the user choose which fields of a report to export, in what order and in which text, XML or
 * Excel format. The constructor builds the window, and Form_Load then fills it from the
 * application settings and the field list of the current report. Fields move between the two lists
 * as plain text, and the buttons are enabled by what the lists hold and what is selected. Ok
 * checks the choices, then writes the fields to the shared reports state and the format to the
 * settings. ExportAborted starts as "Y" and becomes "N" at the end of an accepted Ok, so the
 * outcome is left there and not in a return value.
 */
#include "print/forms/Export.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/forms/colors.h"
#include "pool/state.h"
#include "print/exportfields.h"
#include "reports/run/export.h"
#include "reports/state.h"

namespace print_forms {
namespace {

QString Setting(const char* name) { return core::AppSettings().Value(QString::fromLatin1(name)); }


// NoInsert keeps typed text out of the list, so the entries stay at the positions FormatClick
// relies on.
QComboBox* EditableList(const QString& name, const QStringList& entries, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->addItems(entries);
  box->setMinimumWidth(90);
  return box;
}

// The background is set by hand along with the state, so a box that is off looks like part of the
// window.
void SetBoxEnabled(QComboBox* box, bool on) {
  box->setEnabled(on);
  platform_forms::SetBackColor(box, platform_forms::SystemColor(on ? platform_forms::COLOR_WINDOW : platform_forms::COLOR_BTNFACE));
}

// Moves the selected items (all with every) to the end of the other list, in their order.
void MoveItems(QListWidget* from, QListWidget* to, bool every) {
  // The index advances only past an item that stays, because taking an item moves the next one
  // into its place. With A, B, C and A and C selected: A goes at 0, B is now at 0 and stays, C
  // goes at 1, and the other list gains A, C.
  for (int i = 0; i < from->count();) {
    QListWidgetItem* item = from->item(i);
    if (every || item->isSelected()) {
      to->addItem(item->text());
      // takeItem hands the item over to the caller, so it has to be deleted here. The other list
      // gets a new item made from the text.
      delete from->takeItem(i);
    } else {
      ++i;
    }
  }
}

}  // namespace

// The widgets belong to their Qt parents and are never deleted by hand. Form_Load comes last
// because it uses the lists, boxes and options built here.
Export::Export(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Export"));
  setWindowTitle(QStringLiteral("Export Properties"));

  auto* fromLabel = new QLabel(QStringLiteral("&Select from the following:"), this);
  SelectFrom = new QListWidget(this);
  SelectFrom->setObjectName(QStringLiteral("SelectFrom"));
  fromLabel->setBuddy(SelectFrom);
  auto* includeLabel = new QLabel(QStringLiteral("Fields to be &included:"), this);
  Include = new QListWidget(this);
  Include->setObjectName(QStringLiteral("Include"));
  includeLabel->setBuddy(Include);
  for (QListWidget* list : {SelectFrom, Include}) {
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumSize(220, list->fontMetrics().lineSpacing() * 14);
  }
  BUT_Add = core_forms::NamedButton(QStringLiteral("BUT_Add"), QStringLiteral("&Add >>"), this);
  BUT_Remove = core_forms::NamedButton(QStringLiteral("BUT_Remove"), QStringLiteral("<< &Remove"), this);
  BUT_All = core_forms::NamedButton(QStringLiteral("BUT_All"), QStringLiteral("A&ll"), this);
  BUT_None = core_forms::NamedButton(QStringLiteral("BUT_None"), QStringLiteral("&None"), this);
  // Nothing is selected and Include is empty at the start. BUT_All stays enabled even for a report
  // without fields, and BUT_All_Click then returns at once.
  for (QPushButton* b : {BUT_Add, BUT_Remove, BUT_None}) b->setEnabled(false);

  auto* formatFrame = new QGroupBox(QStringLiteral("Export Format"), this);
  CB_Delimited = new QRadioButton(QStringLiteral("Text (Field &Delimited)"), formatFrame);
  CB_Delimited->setObjectName(QStringLiteral("CB_Delimited"));
  CB_Fixed = new QRadioButton(QStringLiteral("Text (Fixed &Width)"), formatFrame);
  CB_Fixed->setObjectName(QStringLiteral("CB_Fixed"));
  CB_XML = new QRadioButton(QStringLiteral("&XML"), formatFrame);
  CB_XML->setObjectName(QStringLiteral("CB_XML"));
  CB_Excel = new QRadioButton(QStringLiteral("&Excel"), formatFrame);
  CB_Excel->setObjectName(QStringLiteral("CB_Excel"));
  // This happens before the toggled signals are connected, so FormatClick does not run yet.
  CB_Delimited->setChecked(true);
  auto* delimLabel = new QLabel(QStringLiteral("&Field Delimiter:"), formatFrame);
  TXT_DelimChar = EditableList(QStringLiteral("TXT_DelimChar"), {QStringLiteral(","), QStringLiteral(";"),
                                                                 QStringLiteral("{tab}"), QStringLiteral("{space}")},
                               formatFrame);
  delimLabel->setBuddy(TXT_DelimChar);
  auto* sepLabel = new QLabel(QStringLiteral("&Text Qualifier:"), formatFrame);
  TXT_TextSep = EditableList(QStringLiteral("TXT_TextSep"),
                             {QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("{none}")}, formatFrame);
  sepLabel->setBuddy(TXT_TextSep);
  auto* formatGrid = new QGridLayout(formatFrame);
  formatGrid->addWidget(CB_Delimited, 0, 0);
  formatGrid->addWidget(CB_Fixed, 1, 0);
  formatGrid->addWidget(CB_XML, 2, 0);
  formatGrid->addWidget(CB_Excel, 3, 0);
  formatGrid->addWidget(delimLabel, 0, 1);
  formatGrid->addWidget(TXT_DelimChar, 0, 2);
  formatGrid->addWidget(sepLabel, 1, 1);
  formatGrid->addWidget(TXT_TextSep, 1, 2);
  formatGrid->setColumnStretch(3, 1);

  auto* objectLabel = new QLabel(QStringLiteral("Export Object:"), this);
  LAB_ExportObject = new QLabel(QStringLiteral("Export Object"), this);
  LAB_ExportObject->setObjectName(QStringLiteral("LAB_ExportObject"));
  QFont bold = LAB_ExportObject->font();
  bold.setBold(true);
  LAB_ExportObject->setFont(bold);
  // Kept bold whatever font the settings give the window.
  LAB_ExportObject->setProperty("Tag", QStringLiteral("Font;;True;False"));

  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  connect(buttons.Ok, &QPushButton::clicked, this, &Export::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &Export::BUT_Cancel_Click);
  connect(buttons.Help, &QPushButton::clicked, this, &Export::BUT_Help_Click);
  connect(BUT_Add, &QPushButton::clicked, this, &Export::BUT_Add_Click);
  connect(BUT_Remove, &QPushButton::clicked, this, &Export::BUT_Remove_Click);
  connect(BUT_All, &QPushButton::clicked, this, &Export::BUT_All_Click);
  connect(BUT_None, &QPushButton::clicked, this, &Export::BUT_None_Click);
  connect(SelectFrom, &QListWidget::itemSelectionChanged, this, &Export::SelectFrom_Click);
  connect(Include, &QListWidget::itemSelectionChanged, this, &Export::Include_Click);
  // Choosing an option fires toggled twice, once for the option going off and once for the one
  // coming on. Acting only on the latter runs FormatClick once per change.
  for (QRadioButton* option : {CB_Delimited, CB_Fixed, CB_XML, CB_Excel}) {
    connect(option, &QRadioButton::toggled, this, [this](bool on) {
      if (on) FormatClick();
    });
  }

  auto* moves = new QVBoxLayout;
  moves->addStretch();
  for (QPushButton* b : {BUT_Add, BUT_Remove, BUT_All, BUT_None}) moves->addWidget(b);
  moves->addStretch();
  auto* fromColumn = new QVBoxLayout;
  fromColumn->addWidget(fromLabel);
  fromColumn->addWidget(SelectFrom);
  auto* includeColumn = new QVBoxLayout;
  includeColumn->addWidget(includeLabel);
  includeColumn->addWidget(Include);
  auto* lists = new QHBoxLayout;
  lists->addLayout(fromColumn);
  lists->addLayout(moves);
  lists->addLayout(includeColumn);
  auto* objectRow = new QHBoxLayout;
  objectRow->addWidget(objectLabel);
  objectRow->addWidget(LAB_ExportObject, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(objectRow);
  layout->addLayout(lists);
  layout->addWidget(formatFrame);
  layout->addLayout(buttons.Row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  Form_Load();
}

// Puts the stored choices on screen. The delimiter and qualifier go in before the format, because
// FormatClick replaces both when the format is Excel.
void Export::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  LoadFields();
  const QString delimiter = reports::TrimBlanks(Setting("Export Field Delimiter"));
  // A tab or blank would be invisible in the box, so each is shown as a word in braces. A stored
  // blank is empty after trimming and therefore appears as {space}, as does a setting with no
  // value.
  TXT_DelimChar->setEditText(delimiter == QLatin1String("\t") ? QStringLiteral("{tab}")
                             : delimiter.isEmpty()           ? QStringLiteral("{space}")
                                                             : delimiter);
  const QString qualifier = reports::TrimBlanks(Setting("Export Text Separator"));
  TXT_TextSep->setEditText(qualifier.isEmpty() ? QStringLiteral("{none}") : qualifier);
  const QString format = Setting("Export Type").trimmed();
  // Any value other than D, F or X, an empty one included, selects Excel.
  QRadioButton* option = format == QLatin1String("D")   ? CB_Delimited
                         : format == QLatin1String("F") ? CB_Fixed
                         : format == QLatin1String("X") ? CB_XML
                                                        : CB_Excel;
  option->setChecked(true);
  // Called directly because setChecked sends no signal when the option is already on, as
  // CB_Delimited is after the constructor.
  FormatClick();
  // Set before the user can act, so that leaving the window in any way other than an accepted Ok
  // counts as aborted.
  reports::state().ExportAborted = QStringLiteral("Y");
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Export::LoadFields() {
  const reports::State& r = reports::state();
  const print::ExportFieldList list = print::ExportFieldsOf(pool::state(), r.ExportReportCode, r.StandingsKind());
  // An invalid kind is only reported: the list and the caption are still filled with what
  // ExportFieldsOf returned.
  if (list.InvalidKind) {
    core::ShowMessage(QStringLiteral("Invalid type of standings found trying to load fields."), core::MB_ICONINFORMATION,
                      core::kMessageTitle);
  }
  // Include is left alone. Form_Load calls this while Include is still empty, so no field is in
  // both lists.
  SelectFrom->clear();
  SelectFrom->addItems(list.Fields);
  LAB_ExportObject->setText(list.ObjectName);
}

// The two boxes matter to the user only for delimited text and are off for the other formats.
// Their text stays readable to BUT_Ok_Click even when they are off.
void Export::FormatClick() {
  const bool delimited = CB_Delimited->isChecked();
  SetBoxEnabled(TXT_DelimChar, delimited);
  SetBoxEnabled(TXT_TextSep, delimited);
  if (CB_Excel->isChecked()) {
    // Position 2 is {tab} in the first box and {none} in the second. The edit text is set as well
    // as the index, so that typed text is replaced even if the index was already 2. Both stay in
    // place if the user then goes back to delimited text.
    TXT_DelimChar->setCurrentIndex(2);
    TXT_DelimChar->setEditText(TXT_DelimChar->itemText(2));
    TXT_TextSep->setCurrentIndex(2);
    TXT_TextSep->setEditText(TXT_TextSep->itemText(2));
  }
}

void Export::SelectFrom_Click() { BUT_Add->setEnabled(!SelectFrom->selectedItems().isEmpty()); }

void Export::Include_Click() { BUT_Remove->setEnabled(!Include->selectedItems().isEmpty()); }

// Moves the selected fields to the end of Include, so the order of adding decides the order of
// export.
void Export::BUT_Add_Click() {
  if (SelectFrom->selectedItems().isEmpty()) return;
  MoveItems(SelectFrom, Include, false);
  if (SelectFrom->count() == 0) {
    BUT_Add->setEnabled(false);
    BUT_All->setEnabled(false);
  } else {
    // Selecting the first remaining field keeps Add enabled, so repeated clicks move one field
    // after another. With A, B, C and B selected, Include gets B, and A is selected next.
    SelectFrom->clearSelection();
    SelectFrom->item(0)->setSelected(true);
  }
  BUT_None->setEnabled(true);
}

// The reverse of BUT_Add_Click. Removed fields go to the end of SelectFrom and not back to their
// earlier place.
void Export::BUT_Remove_Click() {
  if (Include->selectedItems().isEmpty()) return;
  MoveItems(Include, SelectFrom, false);
  if (Include->count() == 0) {
    BUT_Remove->setEnabled(false);
    BUT_None->setEnabled(false);
  } else {
    Include->clearSelection();
    Include->item(0)->setSelected(true);
  }
  BUT_All->setEnabled(true);
}

void Export::BUT_All_Click() {
  if (SelectFrom->count() == 0) return;
  MoveItems(SelectFrom, Include, true);
  BUT_Add->setEnabled(false);
  BUT_All->setEnabled(false);
  BUT_None->setEnabled(true);
}

void Export::BUT_None_Click() {
  if (Include->count() == 0) return;
  MoveItems(Include, SelectFrom, true);
  BUT_Remove->setEnabled(false);
  BUT_None->setEnabled(false);
  BUT_All->setEnabled(true);
}

// Ends a refused Ok with the window still open. It puts back the pointer that BUT_Ok_Click turned
// into an hourglass, and selects the text of the box so that typing replaces it. The focus
// argument may be null, since qobject_cast then gives null and the block is skipped.
void Export::Refuse(const QString& message, QWidget* focus) {
  core::ShowMessage(message, core::MB_ICONINFORMATION, core::kMessageTitle);
  core::SetMousePointer(core::POINTER_DEFAULT);
  if (auto* box = qobject_cast<QComboBox*>(focus)) {
    box->setFocus();
    if (box->lineEdit()) box->lineEdit()->selectAll();
  }
}

void Export::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reports::State& r = reports::state();
  if (Include->count() == 0) return Refuse(QStringLiteral("You have not selected any fields to be exported."), nullptr);

  // Everything is checked before anything is stored: a refused Ok leaves the settings as they were.
  const bool delimiterOn = TXT_DelimChar->isEnabled();
  // A box that is off may still hold unusable text from when delimited was chosen. The user cannot
  // correct it there, so a default takes its place instead of a refusal.
  if (reports::TrimBlanks(TXT_DelimChar->currentText()).isEmpty()) {
    if (delimiterOn) return Refuse(QStringLiteral("You have not selected a field delimeter."), TXT_DelimChar);
    TXT_DelimChar->setEditText(QStringLiteral(","));
  }
  const QString delimText = reports::TrimBlanks(TXT_DelimChar->currentText());
  QString delimiter;
  // The words in braces are tested before the length, since they are longer than one character. So
  // {tab} gives a tab and ";" gives itself, while ";;" is refused when the box is on and becomes a
  // comma when it is off.
  if (delimText == QLatin1String("{tab}")) {
    delimiter = QStringLiteral("\t");
  } else if (delimText == QLatin1String("{space}")) {
    delimiter = QStringLiteral(" ");
  } else if (delimText.size() > 1) {
    if (delimiterOn) return Refuse(QStringLiteral("Length of field delimiter must be 1 character."), TXT_DelimChar);
    delimiter = QStringLiteral(",");
  } else {
    delimiter = delimText;
  }
  // An empty qualifier is allowed, unlike an empty delimiter: it is stored like {none} and shown
  // as {none} the next time.
  const QString sepText = reports::TrimBlanks(TXT_TextSep->currentText());
  QString qualifier;
  if (sepText == QLatin1String("{none}")) {
    qualifier.clear();
  } else if (sepText.size() > 1) {
    if (TXT_TextSep->isEnabled()) return Refuse(QStringLiteral("Length of text separator must be 1 character."), TXT_TextSep);
    qualifier = QStringLiteral("\"");
  } else {
    qualifier = sepText;
  }

  // Index 0 is an unused slot, so the fields count from 1. Three chosen fields fill 1 to 3, each
  // cut to 50 characters.
  r.ExportFields.assign(1, QString());
  for (int i = 0; i < Include->count(); ++i) r.ExportFields.push_back(Include->item(i)->text().left(50));
  // Short lists are padded with empty names, so every index up to kExportFieldCount exists. A
  // longer list keeps its size.
  if (r.ExportFields.size() < static_cast<size_t>(reports::kExportFieldCount) + 1) {
    r.ExportFields.resize(static_cast<size_t>(reports::kExportFieldCount) + 1);
  }
  core::Settings& settings = core::AppSettings();
  settings.SetValue(QStringLiteral("Export Field Delimiter"), delimiter);
  settings.SetValue(QStringLiteral("Export Text Separator"), qualifier);
  // The same letters that Form_Load reads back.
  const QString format = CB_Delimited->isChecked() ? QStringLiteral("D")
                         : CB_Fixed->isChecked()   ? QStringLiteral("F")
                         : CB_XML->isChecked()     ? QStringLiteral("X")
                                                   : QStringLiteral("E");
  settings.SetValue(QStringLiteral("Export Type"), format);
  r.ExportObjectName = LAB_ExportObject->text();
  r.ExportAborted = QStringLiteral("N");
  accept();
}

// ExportAborted is not touched here, as Form_Load has already set it to "Y".
void Export::BUT_Cancel_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reject();
}

void Export::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

// exec blocks until the window closes. Its result is not used, because the choices and the outcome
// are in the reports state.
void ShowExportProperties() {
  Export dialog(QApplication::activeWindow());
  dialog.exec();
}

}  // namespace print_forms
