/*
 * Lets the manager choose between one page setup for all reports and an orientation for each
 * report. The table gives each row its label, its member in the report record and its default; the
 * radio buttons hold the choice until Ok writes it back. Changed records whether the user touched
 * something, and Loading keeps the filling of the form from counting as such. Only Ok writes to
 * the record and, if Changed is set, marks the pool as changed.
 */
#include "ui/reportsettings/forms/frmPage.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/state.h"
#include "pool/state.h"
#include "ui/reportsettings/forms/reportdialogs.h"
#include "ui/reportsettings/forms/reportrecord.h"

namespace reportsettings_forms {
namespace {

// One report's line: its label, the record member that holds "L" or "P", and the orientation that
// the Defaults button selects.
struct PageRow {
  const char* Label;
  const char16_t* Member;
  bool Landscape;  // the default
};

// The index here is shared by ReportName, Portrait and Landscape, so the order of the entries is
// the order on screen. Members are looked up by name, which means that moving an entry does not
// disturb stored values.
constexpr PageRow kPageRowTable[frmPage::kRows] = {
    {"Dual Sided Brackets:", u"DualSidedBracketsOrientation", true},
    {"Single Sided Brackets:", u"SingleSidedBracketsOrientation", false},
    {"Current Standings:", u"Report2Orientation", true},
    {"Projected Standings:", u"Report3Orientation", true},
    {"Configurable Standings:", u"Report4Orientation", true},
    {"Player Listing:", u"Report5Orientation", true},
    {"Champions Summary:", u"Report8Orientation", false},
    {"Tournament Scenarios:", u"Report9Orientation", true},
    {"Tournament History:", u"Report10Orientation", false},
    {"Tournament Summary:", u"Report11Orientation", false},
    {"Player Summary:", u"Report12Orientation", false},
    {"Player Scenarios:", u"Report13Orientation", true},
    {"Tournament Rules:", u"Report14Orientation", false},
    {"Tournament Prizes:", u"Report15Orientation", false},
    {"Tournament News:", u"Report16Orientation", false},
    {"Season Standings:", u"Report17Orientation", false},
    {"Report Package:", u"Report99Orientation", false},
};



}  // namespace

// Builds the controls and connects them before Form_Load sets any button. The toggled handlers
// therefore already run during loading, which is why the Loading flag is needed.
frmPage::frmPage(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPage"));
  setWindowTitle(QStringLiteral("Page Orientation"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  auto* choice = new QWidget(this);
  auto* choiceRow = new QHBoxLayout(choice);
  choiceRow->setContentsMargins(0, 0, 0, 0);
  // The two choices share a parent widget of their own, which makes them exclude each other
  // without affecting the buttons of the rows.
  RB_UseReport = new QRadioButton(QStringLiteral("Use Report Specific"), choice);
  RB_UseReport->setObjectName(QStringLiteral("RB_UseReport"));
  RB_UseCurrent = new QRadioButton(QStringLiteral("Use Current Page Setup"), choice);
  RB_UseCurrent->setObjectName(QStringLiteral("RB_UseCurrent"));
  choiceRow->addWidget(RB_UseReport);
  choiceRow->addWidget(RB_UseCurrent);
  choiceRow->addStretch();

  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  auto* grid = new QGridLayout(frame1);
  grid->setVerticalSpacing(2);
  auto* label1 = new QLabel(QStringLiteral("Portrait"), frame1);
  label1->setObjectName(QStringLiteral("Label1"));
  auto* label2 = new QLabel(QStringLiteral("Landscape"), frame1);
  label2->setObjectName(QStringLiteral("Label2"));
  grid->addWidget(label1, 0, 1, Qt::AlignHCenter);
  grid->addWidget(label2, 0, 2, Qt::AlignHCenter);
  for (int i = 0; i < kRows; ++i) {
    ReportName[i] = new QLabel(QStringLiteral("ReportName"), frame1);
    ReportName[i]->setObjectName(QStringLiteral("ReportName(%1)").arg(i));
    // Each row's pair sits in a frame of its own, so each row chooses on its own.
    auto* pair = new QWidget(frame1);
    pair->setObjectName(QStringLiteral("PageFrame(%1)").arg(i));
    auto* pairRow = new QHBoxLayout(pair);
    pairRow->setContentsMargins(0, 0, 0, 0);
    Portrait[i] = new QRadioButton(pair);
    Portrait[i]->setObjectName(QStringLiteral("Portrait(%1)").arg(i));
    Landscape[i] = new QRadioButton(pair);
    Landscape[i]->setObjectName(QStringLiteral("Landscape(%1)").arg(i));
    Portrait[i]->setAccessibleName(QStringLiteral("Portrait"));
    Landscape[i]->setAccessibleName(QStringLiteral("Landscape"));
    pairRow->addWidget(Portrait[i], 1, Qt::AlignHCenter);
    pairRow->addWidget(Landscape[i], 1, Qt::AlignHCenter);
    grid->addWidget(ReportName[i], i + 1, 0);
    // Row 0 holds the headings, so report i goes to grid row i + 1. The pair spans columns 1 and
    // 2, and its equal stretches put each button under its heading.
    grid->addWidget(pair, i + 1, 1, 1, 2);
    for (QRadioButton* b : {Portrait[i], Landscape[i]}) {
      connect(b, &QRadioButton::toggled, this, [this](bool on) {
        // A change in a pair fires toggled twice, once for the button going off and once for the
        // one going on; only the latter is taken.
        if (on) MarkChanged();
      });
    }
  }
  // Both columns get the width of the wider heading, "Landscape", plus 10 pixels. Equal columns
  // keep the headings centred over the two halves of each pair.
  grid->setColumnMinimumWidth(1, label2->sizeHint().width() + 10);
  grid->setColumnMinimumWidth(2, label2->sizeHint().width() + 10);

  auto* buttons = new QHBoxLayout;
  QPushButton* reset = core_forms::NamedButton("BUT_Reset", "&Defaults", this);
  QPushButton* help = core_forms::NamedButton("BUT_Help", "&Help", this);
  QPushButton* ok = core_forms::NamedButton("BUT_Ok", "&Ok", this);
  ok->setDefault(true);
  QPushButton* cancel = core_forms::NamedButton("BUT_Cancel", "&Cancel", this);
  buttons->addWidget(reset);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);

  auto* whole = new QVBoxLayout(this);
  whole->addWidget(choice);
  whole->addWidget(frame1);
  whole->addLayout(buttons);
  whole->setSizeConstraint(QLayout::SetFixedSize);

  // Reacts only to being switched on, since the other button's handler covers the opposite case.
  connect(RB_UseReport, &QRadioButton::toggled, this, [this](bool on) {
    if (!on) return;
    MarkChanged();
    EnableRows(true);
  });
  connect(RB_UseCurrent, &QRadioButton::toggled, this, [this](bool on) {
    if (!on) return;
    MarkChanged();
    EnableRows(false);
  });
  connect(reset, &QPushButton::clicked, this, &frmPage::BUT_Reset_Click);
  connect(ok, &QPushButton::clicked, this, &frmPage::BUT_Ok_Click);
  connect(cancel, &QPushButton::clicked, this, &frmPage::BUT_Cancel_Click);
  connect(help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });

  Form_Load();
}

// Loading is raised before the first button is set and lowered after the last, so MarkChanged
// ignores the signals in between and the form opens with Changed false.
void frmPage::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  Loading = true;
  Changed = false;
  SetPageOrientationLabels();
  LoadPageOrientations();
  Loading = false;
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmPage::SetPageOrientationLabels() {
  for (int i = 0; i < kRows; ++i) ReportName[i]->setText(QString::fromLatin1(kPageRowTable[i].Label));
}

// Only "R" selects the report-specific choice and only "L" selects landscape; other stored text,
// including an empty one, falls back to the current page setup and to portrait.
void frmPage::LoadPageOrientations() {
  const pool::ReportRecord& rec = Rec();
  const bool useReport = rec.Text(u"OrientationType") == QLatin1String("R");
  (useReport ? RB_UseReport : RB_UseCurrent)->setChecked(true);
  // The buttons follow the choice even when it was selected already.
  EnableRows(useReport);
  for (int i = 0; i < kRows; ++i) {
    (rec.Text(kPageRowTable[i].Member) == QLatin1String("L") ? Landscape[i] : Portrait[i])->setChecked(true);
  }
}

// Stores the rows even when they are disabled, so the individual choices are still there when the
// manager returns to the report-specific setting.
void frmPage::SavePageOrientations() {
  pool::ReportRecord& rec = Rec();
  rec.SetText(u"OrientationType", RB_UseReport->isChecked() ? QStringLiteral("R") : QStringLiteral("P"));
  for (int i = 0; i < kRows; ++i) {
    rec.SetText(kPageRowTable[i].Member, Landscape[i]->isChecked() ? QStringLiteral("L") : QStringLiteral("P"));
  }
}

// Changed is never taken back by a later click: switching a row to landscape and back to portrait
// still counts as a change.
void frmPage::MarkChanged() {
  if (!Loading) Changed = true;
}

// Disabled buttons keep their checked state, so switching between the two choices loses nothing.
void frmPage::EnableRows(bool enabled) {
  for (int i = 0; i < kRows; ++i) {
    Landscape[i]->setEnabled(enabled);
    Portrait[i]->setEnabled(enabled);
  }
}

// Puts the defaults into the buttons and turns on the report-specific choice, without which the
// rows would not be used. Nothing is stored until Ok.
void frmPage::BUT_Reset_Click() {
  RB_UseReport->setChecked(true);
  EnableRows(true);
  for (int i = 0; i < kRows; ++i) (kPageRowTable[i].Landscape ? Landscape[i] : Portrait[i])->setChecked(true);
  // Set directly because buttons that already stand at their defaults send no toggled signal.
  // Defaults followed by Ok thus always marks the pool as changed.
  Changed = true;
}

// The record is written in either case, but without a change the pool is not marked, so merely
// looking at the dialog and pressing Ok does not count as an edit.
void frmPage::BUT_Ok_Click() {
  SavePageOrientations();
  if (Changed) pool::state().PoolChanged = QStringLiteral("Y");
  accept();
}

// Nothing has to be undone, because the choices live only in the buttons until Ok.
void frmPage::BUT_Cancel_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reject();
}

// The hourglass shows while the form is built, and Form_Load removes it. The last line is needed
// for Cancel, which turns it on again.
void ShowPageOrientationDialog(QWidget* parent) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmPage form(parent);
  form.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace reportsettings_forms
