/*
 * Builds and runs the Report Setup dialog: a list of eighteen reports beside a stack of pages, one
 * page per row of kPages. The constructor makes the pages, then Form_Load copies the report record
 * into the controls while ReportSetupLoading is "Y", so that the signals this sets off do not
 * count as edits. Controls are found again by object name, composed from a pattern and a report
 * number, so building, loading and saving must agree on the names. Ok runs the Checks hook and,
 * unless that sets ReportSetupInvalid, SaveReportSetup writes the pages back to the record. The
 * two Show functions at the end run the dialog and signal a cancelled one through
 * ReportSetupIndex.
 */
#include "ui/reportsettings/forms/frmReportSetup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/numbers.h"
#include "core/state.h"
#include "core/text.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flexgrid.h"
#include "pool/colortables.h"
#include "pool/playertable.h"
#include "pool/state.h"
#include "print/forms/PrintIt.h"
#include "print/sortlists.h"
#include "reports/state.h"
#include "ui/reportsettings/forms/reportrecord.h"
#include "ui/reportsettings/forms/setupdefaults.h"
#include "ui/reportsettings/forms/updown.h"
#include "ui/reportsettings/forms/validatesetup.h"
#include "ui/reportsettings/layouts.h"

namespace reportsettings_forms {
namespace {

pool::State& P() { return pool::state(); }

// One page of the dialog: its list text, its report number and the shared controls it has.
struct Page {
  // Shown in ReportList; LoadReportSetup also measures these texts to find the list's width.
  const char* Text;
  // Goes into the names of controls and record members: 17 gives TXT_Report17Title and
  // Report17Title. It is not the row's index: Season Standings is row 16, and the Report Package
  // page has number 99 in row 17.
  int Report;
  // Gives the page the percentage box, loaded from and saved to Report<n>PageUsage.
  bool PageUsage;
  bool BreakType;  // "Show All Players" / "Show Only The First" and the place count
  bool Break;      // "Page Break Every" and the break count
  int Grid;        // ReportFields index, -1 for none
};

// The row order fixes the list position, the place in frames_ and the case number in BuildPage's
// switch, so a row put in the middle moves all three. Row 12, for example, is report 13, and case
// 12 builds its scenario controls. ReportSetupIndex counts these rows too. The Grid numbers must
// follow the order of ReportLayouts(), because BuildFieldGrid pairs layout i with grid i.
constexpr Page kPages[18] = {
    {"Tournament Pick Sheet", 1, false, false, false, 0},
    {"Current Standings", 2, true, true, true, 1},
    {"Projected Standings", 3, true, true, true, 2},
    {"Configurable Standings", 4, true, false, true, 3},
    {"Player Listing", 5, true, false, true, 4},
    {"Player Picks", 6, false, false, false, 5},
    {"Tournament Results", 7, false, false, false, 6},
    {"Champions Summary", 8, true, false, false, 7},
    {"Tournament Scenarios", 9, true, true, false, 8},
    {"Tournament History", 10, true, false, false, 9},
    {"Tournament Summary", 11, true, false, false, 10},
    {"Player Summary", 12, false, false, true, 11},
    {"Player Scenarios", 13, true, true, true, 12},
    {"Tournament Rules", 14, true, false, false, -1},
    {"Tournament Prizes", 15, true, false, false, -1},
    {"Tournament News", 16, true, false, false, -1},
    {"Season Standings", 17, true, true, true, 13},
    {"Report Package", 99, true, false, false, -1},
};

// Puts the report number in place of %1: Member("Report%1Break", 12) gives "Report12Break". That
// one text names both a check box and a record member, so the two stay in step.
QString Member(const char* pattern, int report) { return QString::fromLatin1(pattern).arg(report); }


}  // namespace

// One set of hooks shared by all dialogs, filled with its defaults at the first call. It comes
// back by reference, so a caller can put another function in place. ShowPackageDeadline is not
// assigned here; BuildPage looks at it while the dialog is being built, so it has to be installed
// before the dialog opens.
ReportSetupHooks& reportSetupHooks() {
  static ReportSetupHooks hooks = [] {
    ReportSetupHooks h;
    h.Checks = ValidateReportSetup;
    h.PackageItemCheck = RefuseUnavailablePackageItem;
    h.AvailabilityNotice = ShowAvailabilityNotice;
    h.Defaults = ReportSetupDefaults;
    return h;
  }();
  return hooks;
}

// Searches all descendants of the dialog by type and object name. findChild gives null when
// nothing matches and the callers here use the result at once, so the name and type must be those
// BuildPage used. A page is found only after the constructor has added it to the stack.
template <typename T>
T* frmReportSetup::Control(const QString& name) const {
  return findChild<T*>(name);
}

// Builds the list, the pages and the buttons, and loads last. currentTitle matters only when
// ReportSetupCaller is "R"; otherwise LoadReportSetup leaves it unused.
frmReportSetup::frmReportSetup(QWidget* parent, const QString& currentTitle)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmReportSetup"));
  setWindowTitle(QStringLiteral("Report Setup"));

  ReportList = new QTreeWidget(this);
  ReportList->setObjectName(QStringLiteral("ReportList"));
  ReportList->setRootIsDecorated(false);
  ReportList->setColumnCount(1);
  ReportList->header()->setSectionsClickable(false);
  // Twips turned into pixels, 1440 twips to the inch: at 96 dpi, 1850 * 96 / 1440 is 123 in whole
  // numbers, and 8 more make 131. LoadReportSetup widens the list if a report's text needs more
  // room.
  ReportList->setFixedWidth(1850 * logicalDpiX() / 1440 + 8);
  // A change of the current item shows its page; a click on the item already shown shows
  // it again (its notice included), while the click that made it current adds nothing.
  connect(ReportList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // Set before the page is shown, so that the itemClicked that follows from the same mouse click
    // can be told from a fresh one.
    shownByChange_ = item;
    ShowSelectedFrame();
  });
  connect(ReportList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    // The mouse press has already made the item current and shown its page, and this signal
    // follows on release. Clearing the pointer uses that click up, so the next click on the same
    // item shows the page and its notice again.
    if (item == shownByChange_) {
      shownByChange_ = nullptr;
      return;
    }
    ShowSelectedFrame();
  });

  auto* reportFrame = new QGroupBox(this);
  reportFrame->setObjectName(QStringLiteral("ReportFrame"));
  // The pages share one place; the stack keeps the frame as large as the largest page.
  stack_ = new QStackedWidget(reportFrame);
  (new QVBoxLayout(reportFrame))->addWidget(stack_);
  // Pages go into frames_ and the stack in table order, which lets ShowSelectedFrame turn a list
  // position straight into a page. Adding a page to the stack also makes it a descendant of the
  // dialog, as Control needs.
  for (int frame = 0; frame < 18; ++frame) {
    QWidget* page = BuildPage(frame);
    frames_ << page;
    stack_->addWidget(page);
  }

  auto* BUT_Reset = core_forms::NamedButton(QStringLiteral("BUT_Reset"), QStringLiteral("&Defaults"), this);
  auto* BU_Help = core_forms::NamedButton(QStringLiteral("BU_Help"), QStringLiteral("&Help"), this);
  auto* BUT_Ok = core_forms::NamedButton(QStringLiteral("BUT_Ok"), QStringLiteral("&Ok"), this);
  BUT_Ok->setDefault(true);
  auto* BUT_Cancel = core_forms::NamedButton(QStringLiteral("BUT_Cancel"), QStringLiteral("&Cancel"), this);
  // The hook is read at the click, not when the dialog is built, so a replacement installed
  // meanwhile takes effect. Without a hook the button does nothing.
  connect(BUT_Reset, &QPushButton::clicked, this, [this] {
    if (reportSetupHooks().Defaults) reportSetupHooks().Defaults(*this);
  });
  connect(BU_Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  connect(BUT_Ok, &QPushButton::clicked, this, &frmReportSetup::BUT_Ok_Click);
  connect(BUT_Cancel, &QPushButton::clicked, this, &frmReportSetup::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BUT_Reset);
  buttons->addWidget(BU_Help);
  buttons->addStretch(1);
  buttons->addWidget(BUT_Ok);
  buttons->addWidget(BUT_Cancel);
  auto* body = new QHBoxLayout;
  body->addWidget(ReportList);
  body->addWidget(reportFrame, 1);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(body, 1);
  outer->addLayout(buttons);
  // Holds the dialog at the size its layout asks for, so it follows when loading widens the list
  // or the grids.
  outer->setSizeConstraint(QLayout::SetFixedSize);

  // Must come after the pages are in the stack, because loading finds their controls by name.
  Form_Load(currentTitle);
}

// Makes the page for one kPages row: first the shared controls its flags ask for, then those of
// the switch, then the field grid. The page has no parent until the constructor stacks it, so a
// lookup made during building goes through w; the handlers may use Control because they run later.
QWidget* frmReportSetup::BuildPage(int frame) {
  const Page& page = kPages[frame];
  const int n = page.Report;
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("ReportsFrame(%1)").arg(frame));
  auto* column = new QVBoxLayout(w);
  column->setContentsMargins(0, 0, 0, 0);

  // Makes a text box whose edits reach MarkChanged. The width is a number of characters, not
  // pixels, and it also cuts a longer text put in by setText: a stored title of 30 characters
  // shows its first 25.
  const auto box = [&](const QString& name, int width, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setMaxLength(width);
    connect(b, &QLineEdit::textChanged, this, &frmReportSetup::MarkChanged);
    return b;
  };
  // Sizes a box for its digits plus two spare ones and 8 pixels. With digits 7 pixels wide, 4
  // characters give 7 * 6 + 8 = 50 pixels.
  const auto narrow = [](QLineEdit* b, int chars) {
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 2) + 8);
    return b;
  };
  // Puts the items side by side on a new line at the bottom of the page, so the order of the calls
  // is the order on screen. The stretch at the end keeps them to the left.
  const auto row = [&](std::initializer_list<QWidget*> items) {
    auto* line = new QHBoxLayout;
    for (QWidget* item : items) line->addWidget(item);
    line->addStretch(1);
    column->addLayout(line);
  };
  const auto label = [w](const QString& text) { return new QLabel(text, w); };
  const auto check = [&](const QString& name, const QString& caption) {
    auto* c = new QCheckBox(caption, w);
    c->setObjectName(name);
    return c;
  };
  const auto option = [&](const QString& name, const QString& caption, QWidget* parent) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
  };
  // Makes caption, colour list and button. The button's name, BUT_<list>Custom, is what case 5
  // searches for when it connects the clicks. The list is not connected to MarkChanged:
  // SaveReportSetup notices a new choice by comparing it with the record.
  const auto colorRow = [&](const QString& list, const QString& caption, QLabel** captionLabel = nullptr) {
    auto* c = new QComboBox(w);
    c->setObjectName(list);
    c->setMinimumWidth(130);
    auto* custom = core_forms::NamedButton(QStringLiteral("BUT_") + list + QStringLiteral("Custom"), QStringLiteral("Custom..."), w);
    QLabel* l = label(caption);
    l->setMinimumWidth(90);
    if (captionLabel) *captionLabel = l;
    row({l, c, custom});
  };

  QLineEdit* title = box(QStringLiteral("TXT_Report%1Title").arg(n), 25, w);
  title->setFixedWidth(title->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 18);
  core_forms::SelectAllTextOnFocus(title);
  row({label(QStringLiteral("Report Title:")), title});

  if (page.PageUsage) {
    QLineEdit* usage = narrow(box(QStringLiteral("TXT_Report%1PageUsage").arg(n), 3, w), 3);
    core_forms::SelectAllTextOnFocus(usage);
    row({label(QStringLiteral("Page Usage:")), usage, label(QStringLiteral("%"))});
  }

  if (page.BreakType) {
    // The two options get a parent of their own because radio buttons exclude one another within
    // one parent.
    auto* group = new QWidget(w);
    auto* lines = new QVBoxLayout(group);
    lines->setContentsMargins(0, 0, 0, 0);
    QRadioButton* all = option(Member("Report%1AllPlayers", n), QStringLiteral("Show All Players"), group);
    QRadioButton* places = option(Member("Report%1AllPlaces", n), QStringLiteral("Show Only The First"), group);
    QLineEdit* count = narrow(box(Member("TXT_Report%1PlaceCount", n), 4, group), 4);
    // 9999 is the largest number that fits the four characters of the box.
    auto* upDown = new UpDown(Member("Report%1PlaceCountUpDown", n), count, group, 1, 9999);
    const QString unit = n == 9 ? QStringLiteral("Places per Scenario")
                         : n == 13 ? QStringLiteral("Potential Places")
                                   : QStringLiteral("Places");
    lines->addWidget(all);
    auto* placeLine = new QHBoxLayout;
    placeLine->addWidget(places);
    placeLine->addWidget(count);
    placeLine->addWidget(upDown);
    placeLine->addWidget(new QLabel(unit, group));
    placeLine->addStretch(1);
    lines->addLayout(placeLine);
    column->addWidget(group);
    // Report 9 has a place count but no page break controls. AllPlayersClick and AllPlacesClick
    // look for Report9Break, which no page makes, so this report gets handlers that switch the
    // place count alone.
    if (n == 9) {
      connect(all, &QRadioButton::toggled, this, [this](bool on) {
        MarkChanged();
        if (on) {
          Control<QLineEdit>(QStringLiteral("TXT_Report9PlaceCount"))->setEnabled(false);
          Control<QWidget>(QStringLiteral("Report9PlaceCountUpDown"))->setEnabled(false);
        }
      });
      connect(places, &QRadioButton::toggled, this, [this](bool on) {
        MarkChanged();
        if (on) {
          Control<QLineEdit>(QStringLiteral("TXT_Report9PlaceCount"))->setEnabled(true);
          Control<QWidget>(QStringLiteral("Report9PlaceCountUpDown"))->setEnabled(true);
        }
      });
    } else {
      // A change of choice fires toggled on both buttons of the pair, once for the one going off
      // and once for the one going on. Acting on the latter alone lets the new choice decide what
      // is enabled.
      connect(all, &QRadioButton::toggled, this, [this, n](bool on) {
        MarkChanged();
        if (on) AllPlayersClick(n);
      });
      connect(places, &QRadioButton::toggled, this, [this, n](bool on) {
        MarkChanged();
        if (on) AllPlacesClick(n);
      });
    }
  }

  if (page.Break) {
    QCheckBox* breakBox = check(Member("Report%1Break", n), QStringLiteral("Page Break Every"));
    QLineEdit* count = narrow(box(Member("TXT_Report%1BreakCount", n), 4, w), 4);
    core_forms::SelectAllTextOnFocus(count);
    auto* upDown = new UpDown(Member("Report%1BreakCountUpDown", n), count, w, 1, 9999);
    row({breakBox, count, upDown, label(QStringLiteral("Players"))});
    connect(breakBox, &QCheckBox::toggled, this, [this, n] { BreakClick(n); });
  }

  // The cases are row indexes of kPages, not report numbers: case 10 is report 11.
  switch (frame) {
    case 0: {
      auto* group = new QGroupBox(QStringLiteral("Instructions"), w);
      group->setObjectName(QStringLiteral("InstructionsFrame"));
      auto* grid = new QGridLayout(group);
      for (int k = 0; k < 2; ++k) {
        QLineEdit* line = box(QStringLiteral("Instructions(%1)").arg(k), 50, group);
        line->setMinimumWidth(line->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 50);
        core_forms::SelectAllTextOnFocus(line);
        grid->addWidget(new QLabel(QStringLiteral("Line %1:").arg(k + 1), group), k, 0);
        grid->addWidget(line, k, 1, 1, 3);
      }
      auto* colour = new QComboBox(group);
      colour->setObjectName(QStringLiteral("InstructionsForeColor"));
      auto* custom = core_forms::NamedButton(QStringLiteral("BUT_InstructionsForeColorCustom"), QStringLiteral("Custom..."), group);
      auto* font = core_forms::NamedButton(QStringLiteral("BUT_InstructionsFont"), QStringLiteral("Choose Font..."), group);
      grid->addWidget(new QLabel(QStringLiteral("Text Color:"), group), 2, 0);
      grid->addWidget(colour, 2, 1);
      grid->addWidget(custom, 2, 2);
      grid->addWidget(font, 2, 3, Qt::AlignRight);
      column->addWidget(group);
      // Hands over the address of the working colour, so one handler serves all five colour lists
      // and changes the right member.
      connect(custom, &QPushButton::clicked, this, [this, colour] { CustomColor_Click(colour, &InstructionsRGB); });
      connect(font, &QPushButton::clicked, this, &frmReportSetup::BUT_InstructionsFont_Click);
      break;
    }
    case 1: {
      QCheckBox* mark = check(QStringLiteral("Report2ShowEliminated"), QStringLiteral("Mark Those Mathematically Eliminated From"));
      QLineEdit* places = narrow(box(QStringLiteral("TXT_ShowEliminatedPlaces"), 4, w), 4);
      core_forms::SelectAllTextOnFocus(places);
      auto* upDown = new UpDown(QStringLiteral("EliminatedUpDown"), places, w, 1, 9999);
      row({mark, places, upDown, label(QStringLiteral("Places"))});
      // Keeps the place count in step with the tick. LoadReportSetup has to set the same state
      // itself, because toggled is not sent when the tick does not change.
      connect(mark, &QCheckBox::toggled, this, [this, places, upDown](bool on) {
        MarkChanged();
        places->setEnabled(on);
        upDown->setEnabled(on);
      });
      break;
    }
    case 4: {
      auto* group = new QWidget(w);
      auto* grid = new QGridLayout(group);
      grid->setContentsMargins(0, 0, 0, 0);
      QRadioButton* all = option(QStringLiteral("PrintAll"), QStringLiteral("Print All Players"), group);
      grid->addWidget(all, 0, 0);
      // Info 4 and 5 go to grid rows 1 and 2 (info - 3), under "Print All Players" in row 0. All
      // three options share one parent, so choosing one clears the others. The Yes/No lists stay
      // empty until LoadReportSetup fills them.
      for (int info : {4, 5}) {
        QRadioButton* where = option(QStringLiteral("PrintWhereInfo%1").arg(info), QStringLiteral("Print Players Where:"), group);
        auto* yesNo = new QComboBox(group);
        yesNo->setObjectName(QStringLiteral("YesNoInfo%1").arg(info));
        grid->addWidget(where, info - 3, 0);
        grid->addWidget(yesNo, info - 3, 1);
        connect(where, &QRadioButton::toggled, this, [this, info](bool on) {
          if (on) PrintWhereClick(info);
        });
      }
      grid->setColumnStretch(2, 1);
      column->addWidget(group);
      connect(all, &QRadioButton::toggled, this, [this](bool on) {
        // The option going on does the work; when this one goes off, PrintWhereClick of the newly
        // chosen option sets the lists.
        if (!on) return;
        MarkChanged();
        Control<QComboBox>(QStringLiteral("YesNoInfo4"))->setEnabled(false);
        Control<QComboBox>(QStringLiteral("YesNoInfo5"))->setEnabled(false);
      });
      break;
    }
    case 5: {
      QCheckBox* printable = check(QStringLiteral("CB_WebPrintable"), QStringLiteral("Add Printer Friendly"));
      row({printable});
      connect(printable, &QCheckBox::toggled, this, &frmReportSetup::MarkChanged);
      colorRow(QStringLiteral("CorrectPickForeColor"), QStringLiteral("Correct Pick:"));
      colorRow(QStringLiteral("WrongPickForeColor"), QStringLiteral("Wrong Pick:"));
      colorRow(QStringLiteral("NotPlayedForeColor"), QStringLiteral("Not Played:"));
      // The label is fetched back so that it can have a name: LoadReportSetup hides it together
      // with its list and button in pools of kind "B".
      QLabel* push = nullptr;
      colorRow(QStringLiteral("TieForeColor"), QStringLiteral("Push Pick:"), &push);
      push->setObjectName(QStringLiteral("LAB_PushPick"));
      QCheckBox* strike = check(QStringLiteral("CB_StrikeOut"), QStringLiteral("Strikethrough"));
      row({strike});
      connect(strike, &QCheckBox::toggled, this, &frmReportSetup::MarkChanged);
      const struct {
        const char* List;
        qint64* Working;
      } kCustom[] = {{"CorrectPickForeColor", &CorrectPickRGB},
                     {"WrongPickForeColor", &WrongPickRGB},
                     {"NotPlayedForeColor", &NotPlayedRGB},
                     {"TieForeColor", &TieRGB}};
      // Joins the custom buttons to their working colours. The lookups go through w because the
      // page is not yet part of the dialog.
      for (const auto& c : kCustom) {
        auto* list = w->findChild<QComboBox*>(QString::fromLatin1(c.List));
        // Copied out because the table ends with this case while the lambda runs at a later click.
        // The pointer leads to a member of the dialog, so it stays valid as long as the button
        // does.
        qint64* working = c.Working;
        connect(w->findChild<QPushButton*>(QStringLiteral("BUT_") + QString::fromLatin1(c.List) + QStringLiteral("Custom")),
                &QPushButton::clicked, this, [this, list, working] { CustomColor_Click(list, working); });
      }
      break;
    }
    case 6: {
      QCheckBox* summary = check(QStringLiteral("cbGameSummary"), QStringLiteral("Include Game Summary (Web Only)"));
      row({summary});
      connect(summary, &QCheckBox::toggled, this, &frmReportSetup::MarkChanged);
      break;
    }
    case 10: {
      auto* sort = new QComboBox(w);
      sort->setObjectName(QStringLiteral("SummarySort"));
      sort->setMinimumWidth(220);
      row({label(QStringLiteral("Sort by:")), sort});
      break;
    }
    case 12: {
      QLineEdit* most = narrow(box(QStringLiteral("TXT_MaxScenarios"), 6, w), 6);
      core_forms::SelectAllTextOnFocus(most);
      row({label(QStringLiteral("Only Calculate Scenarios If")), most, label(QStringLiteral("Scenarios Or Less Exist"))});
      auto* sort = new QComboBox(w);
      sort->setObjectName(QStringLiteral("ddScenarioSort"));
      sort->setMinimumWidth(180);
      row({label(QStringLiteral("Sort On:")), sort});
      break;
    }
    case 17: {
      PackageList = new QListWidget(w);
      PackageList->setObjectName(QStringLiteral("PackageList"));
      PackageList->setMinimumHeight(PackageList->fontMetrics().lineSpacing() * 18);
      PackageList->setMinimumWidth(260);
      auto* deadline = core_forms::NamedButton(QStringLiteral("cmdDeadline"), QStringLiteral("Package Deadline..."), w);
      // Offered once the deadline window is installed.
      deadline->setEnabled(static_cast<bool>(reportSetupHooks().ShowPackageDeadline));
      column->addWidget(label(QStringLiteral("Package Includes:")));
      row({PackageList});
      row({deadline});
      // itemChanged also fires while code fills or ticks the list; PackageList_ItemCheck sorts
      // those calls out by its two flags.
      connect(PackageList, &QListWidget::itemChanged, this,
              [this](QListWidgetItem* item) { PackageList_ItemCheck(PackageList->row(item)); });
      connect(deadline, &QPushButton::clicked, this, [this] {
        core::SetMousePointer(core::POINTER_HOURGLASS);
        if (reportSetupHooks().ShowPackageDeadline) reportSetupHooks().ShowPackageDeadline(*this);
        core::SetMousePointer(core::POINTER_DEFAULT);
      });
      break;
    }
    default:
      break;
  }

  if (page.Grid >= 0) {
    auto* grid = new platform_forms::FlexGrid(w);
    grid->setObjectName(QStringLiteral("ReportFields(%1)").arg(page.Grid));
    // A copy for the callbacks, which outlive this call. It tells them which grid is being edited.
    const int index = page.Grid;
    grid->BeforeEdit = [this, index](int r, int c) { return GridBeforeEdit(index, r, c); };
    grid->AfterEdit = [this, index](int r, int c) { GridAfterEdit(index, r, c); };
    grid->CellChanged = [this] { MarkChanged(); };
    grid->setMinimumHeight(grid->fontMetrics().height() * 12);
    // Grown as needed, so that grids_[i] is ReportFields(i) in whatever order the pages are built.
    // With all pages made there are fourteen, 0 to 13.
    if (grids_.size() <= index) grids_.resize(index + 1);
    grids_[index] = grid;
    column->addWidget(grid);
  }
  column->addStretch(1);
  return w;
}

// Gives null for an index outside the grids instead of reading past the list.
platform_forms::FlexGrid* frmReportSetup::ReportFields(int index) const {
  return index >= 0 && index < grids_.size() ? grids_[index] : nullptr;
}

// Raises the changed flag, except while the controls are being loaded. Nothing in this class
// lowers it again apart from Form_Load, so an edit that is typed back still counts as a change.
void frmReportSetup::MarkChanged() {
  if (ReportSetupLoading != QString::fromLatin1("Y")) ReportSetupChanged = QStringLiteral("Y");
}

// The loading flag goes up before the first control is filled and down after the last, or opening
// the dialog would already mark the pool as changed. The colour lists are filled first because an
// index cannot be selected in an empty list.
void frmReportSetup::Form_Load(const QString& currentTitle) {
  core_forms::ApplyFormFontDefaults(this);
  ReportSetupLoading = QStringLiteral("Y");
  ReportSetupChanged = QStringLiteral("N");
  ReportSetupAccepted = false;
  FillPickColorLists();
  LoadReportSetup(currentTitle);
  ReportSetupLoading = QStringLiteral("N");
  // Ends the hourglass that ShowReportSetup puts up before it builds the dialog.
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Gives all five lists the same names in the same order. The record stores positions, not names,
// so the order must stay as it is for saved choices to keep their meaning.
void frmReportSetup::FillPickColorLists() {
  static const char* const kLists[] = {"CorrectPickForeColor", "WrongPickForeColor", "NotPlayedForeColor",
                                       "TieForeColor", "InstructionsForeColor"};
  for (const QString& name : pool::ColorChoiceNames()) {
    for (const char* list : kLists) Control<QComboBox>(QString::fromLatin1(list))->addItem(name);
  }
}

// Copies the record into the controls, in an order that later steps rely on: the list has its rows
// before one is selected, and the title boxes are filled before the package list reads them. The
// combo boxes and the report list are filled without being cleared, so this runs once per dialog.
void frmReportSetup::LoadReportSetup(const QString& currentTitle) {
  pool::ReportRecord& rec = Rec();
  const pool::SetupRecord& setup = P().Setup;
  const auto text = [&](const QString& member) { return rec.Text(member).trimmed(); };
  const auto number = [&](const QString& member) { return QString::number(rec.Int(member)); };
  // Anything other than "Y" after trimming counts as off: an empty member and a small "y" as well.
  const auto isY = [&](const QString& member) { return text(member) == QString::fromLatin1("Y"); };
  const auto setBox = [&](const QString& name, const QString& value) { Control<QLineEdit>(name)->setText(value); };
  const auto setCheck = [&](const QString& name, bool on) { Control<QCheckBox>(name)->setChecked(on); };
  const auto setOption = [&](const QString& name) { Control<QRadioButton>(name)->setChecked(true); };
  const auto setList = [&](const QString& name, int index) { Control<QComboBox>(name)->setCurrentIndex(index); };

  // 1, 2: check boxes and the pick colours.
  setCheck(QStringLiteral("cbGameSummary"), isY(QStringLiteral("GameSummary")));
  setCheck(QStringLiteral("CB_WebPrintable"), isY(QStringLiteral("WebPrintable")));
  setCheck(QStringLiteral("CB_StrikeOut"), isY(QStringLiteral("Strikeout")));
  // The list names are also the names of the record members, so one text serves both sides.
  for (const char* list : {"CorrectPickForeColor", "WrongPickForeColor", "NotPlayedForeColor", "TieForeColor"}) {
    setList(QString::fromLatin1(list), rec.Int(QString::fromLatin1(list)));
  }
  // The custom colours have no control that holds them. They wait in these members until
  // CustomColor_Click changes them or Ok writes them back.
  CorrectPickRGB = rec.Int(QStringLiteral("CorrectPickForeColorCustom"));
  WrongPickRGB = rec.Int(QStringLiteral("WrongPickForeColorCustom"));
  NotPlayedRGB = rec.Int(QStringLiteral("NotPlayedForeColorCustom"));
  TieRGB = rec.Int(QStringLiteral("TieForeColorCustom"));
  // 3: push colours exist only in head-to-head pools.
  if (setup.Text(QStringLiteral("BracketOrHeadToHead")).trimmed() == QString::fromLatin1("B")) {
    // The controls are hidden but stay loaded, so SaveReportSetup still reads them and writes the
    // stored tie colour back unchanged.
    for (const char* name : {"TieForeColor", "BUT_TieForeColorCustom", "LAB_PushPick"}) {
      Control<QWidget>(QString::fromLatin1(name))->setVisible(false);
    }
  }
  // 4: the instructions.
  setBox(QStringLiteral("Instructions(0)"), text(QStringLiteral("Instructions1")));
  setBox(QStringLiteral("Instructions(1)"), text(QStringLiteral("Instructions2")));
  setList(QStringLiteral("InstructionsForeColor"), rec.Int(QStringLiteral("InstructionsForeColor")));
  InstructionsRGB = rec.Int(QStringLiteral("InstructionsForeColorCustom"));
  InstructionsFont.Name = text(QStringLiteral("InstructionsFontName"));
  InstructionsFont.Size = rec.Int(QStringLiteral("InstructionsFontSize"));
  InstructionsFont.Bold = core::YNToBool(rec.Text(QStringLiteral("InstructionsFontBold")));
  InstructionsFont.Italic = core::YNToBool(rec.Text(QStringLiteral("InstructionsFontItalic")));
  // 5, 6: the Player Listing's filter.
  for (int info : {4, 5}) {
    auto* yesNo = Control<QComboBox>(QStringLiteral("YesNoInfo%1").arg(info));
    // Filled before the index is set. The record keeps the position, so 0 is Yes and 1 is No.
    yesNo->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    yesNo->setCurrentIndex(rec.Int(QStringLiteral("Report5Info%1YN").arg(info)));
  }
  const QString printType = text(QStringLiteral("Report5PrintType"));
  // "5" and "4" choose a filter; any other value, such as the "A" that saving writes or an empty
  // text, chooses all players. Setting the option also runs its handler, which enables the right
  // Yes/No list.
  setOption(printType == QString::fromLatin1("5")   ? QStringLiteral("PrintWhereInfo5")
            : printType == QString::fromLatin1("4") ? QStringLiteral("PrintWhereInfo4")
                                              : QStringLiteral("PrintAll"));
  // The captions follow the choice of the option on purpose of order: PrintWhereClick compares the
  // caption with "Print where: (Not used)" and, during the step above, still finds "Print Players
  // Where:", so opening the dialog shows no message.
  for (int info : {4, 5}) {
    QString label = setup.Text(QStringLiteral("PlayerInfo%1LAB").arg(info)).trimmed();
    Control<QRadioButton>(QStringLiteral("PrintWhereInfo%1").arg(info))->setText(QStringLiteral("Print where: ") + label);
  }
  // 7, 8, 9: the break settings of reports 2, 3, 4, 5 and 13.
  const auto breakType = [&](int n) {
    // "C" means all players; any other text, an empty one too, means the first places. Both
    // options start unchecked, so this sends toggled, and AllPlayersClick or AllPlacesClick sets
    // which boxes are enabled.
    setOption(text(Member("Report%1BreakType", n)) == QString::fromLatin1("C") ? Member("Report%1AllPlayers", n)
                                                                          : Member("Report%1AllPlaces", n));
  };
  const auto breaks = [&](int n) {
    setCheck(Member("Report%1Break", n), isY(Member("Report%1Break", n)));
    setBox(Member("TXT_Report%1BreakCount", n), number(Member("Report%1BreakCount", n)));
  };
  for (int n : {2, 3}) {
    breakType(n);
    breaks(n);
    setBox(Member("TXT_Report%1PlaceCount", n), number(Member("Report%1PlaceCount", n)));
  }
  setCheck(QStringLiteral("Report2ShowEliminated"), isY(QStringLiteral("Report2ShowEliminated")));
  // Set here as well as in the toggled handler: the check box starts unchecked, so loading an "N"
  // sends no signal and would leave these two enabled.
  Control<QLineEdit>(QStringLiteral("TXT_ShowEliminatedPlaces"))->setEnabled(isY(QStringLiteral("Report2ShowEliminated")));
  Control<QWidget>(QStringLiteral("EliminatedUpDown"))->setEnabled(isY(QStringLiteral("Report2ShowEliminated")));
  setBox(QStringLiteral("TXT_ShowEliminatedPlaces"), number(QStringLiteral("Report2ShowEliminatedPlaces")));
  for (int n : {4, 5}) breaks(n);
  breakType(13);
  breaks(13);
  setBox(QStringLiteral("TXT_Report13PlaceCount"), number(QStringLiteral("Report13PlaceCount")));
  setBox(QStringLiteral("TXT_MaxScenarios"), number(QStringLiteral("MaxScenarios")));
  auto* scenarioSort = Control<QComboBox>(QStringLiteral("ddScenarioSort"));
  // The record stores the position: 0 sorts on the player label of this pool, 1 on the best
  // possible finish.
  scenarioSort->addItems({setup.Text(QStringLiteral("PlayerIDLAB")).trimmed(), QStringLiteral("Best Possible Finish")});
  scenarioSort->setCurrentIndex(rec.Int(QStringLiteral("ScenarioSort")));
  // 10: page usage.
  for (const Page& page : kPages) {
    // Pages without the flag have no such box. The package page is included under its number 99,
    // as TXT_Report99PageUsage.
    if (page.PageUsage) setBox(Member("TXT_Report%1PageUsage", page.Report), number(Member("Report%1PageUsage", page.Report)));
  }
  // 11: report 9's places.
  const bool allPlayers9 = text(QStringLiteral("Report9BreakType")) == QString::fromLatin1("C");
  setOption(allPlayers9 ? QStringLiteral("Report9AllPlayers") : QStringLiteral("Report9AllPlaces"));
  Control<QLineEdit>(QStringLiteral("TXT_Report9PlaceCount"))->setEnabled(!allPlayers9);
  Control<QWidget>(QStringLiteral("Report9PlaceCountUpDown"))->setEnabled(!allPlayers9);
  setBox(QStringLiteral("TXT_Report9PlaceCount"), number(QStringLiteral("Report9PlaceCount")));
  // 12: the Player Summary, which a survivor pool cannot configure.
  breaks(12);
  // Comes after the break settings of report 12, because ticking Report12Break runs BreakClick,
  // which enables the count again. The disabled controls keep their values and are saved with the
  // others.
  const bool survivor = pool::IsSurvivorPool(P());
  for (const char* name : {"Report12Break", "TXT_Report12BreakCount", "Report12BreakCountUpDown", "ReportFields(11)"}) {
    Control<QWidget>(QString::fromLatin1(name))->setEnabled(!survivor);
  }
  // 13: report 17.
  breakType(17);
  breaks(17);
  setBox(QStringLiteral("TXT_Report17PlaceCount"), number(QStringLiteral("Report17PlaceCount")));
  // 14, 15: the grids and the summary sort.
  BuildFieldGrid();
  auto* summarySort = Control<QComboBox>(QStringLiteral("SummarySort"));
  summarySort->addItems(print::SummarySortEntries(P()));
  // The stored number passes through MapSortFieldIndex with "I" to become a list position, and
  // SaveReportSetup sends it back with "O". The two calls must stay a pair.
  summarySort->setCurrentIndex(print::MapSortFieldIndex(P(), rec.Int(QStringLiteral("SummarySort")), QStringLiteral("I")));
  // 16: the list.
  ReportList->setHeaderLabels({QStringLiteral("Reports")});
  // The rows must stand in table order, since SelectedItem derives the page from the row's
  // position.
  for (const Page& page : kPages) new QTreeWidgetItem(ReportList, {QString::fromLatin1(page.Text)});
  int widest = 0;
  for (const Page& page : kPages) widest = std::max(widest, ReportList->fontMetrics().horizontalAdvance(QString::fromLatin1(page.Text)));
  // Takes the larger of the width set in the constructor and what the longest text needs. With 131
  // pixels set, a text of 150 and a frame of 1, the list becomes 150 + 2 + 12 = 164 wide.
  ReportList->setFixedWidth(std::max(ReportList->width(), widest + 2 * ReportList->frameWidth() + 12));
  // Shows the first page, so there is a current page even if no other report is chosen below. The
  // notice hook runs for it too.
  SelectReportInList(0);
  // 17, 18: the titles; from Report Selection its own title stands in its report's box.
  for (const Page& page : kPages) setBox(Member("TXT_Report%1Title", page.Report), text(Member("Report%1Title", page.Report)));
  reports::State& r = reports::state();
  // The handed title and the row count only when the caller is "R" and the index lies in the
  // table. An index of 99, left behind by a cancelled dialog, keeps the first page.
  if (r.ReportSetupCaller == QString::fromLatin1("R") && ReportSetupLoading == QString::fromLatin1("Y") && r.ReportSetupIndex >= 0 &&
      r.ReportSetupIndex < 18) {
    // The index is a row, so it is turned into a report number first: row 16 fills
    // TXT_Report17Title. The title replaces the stored one in the box alone and reaches the record
    // at Ok.
    setBox(Member("TXT_Report%1Title", kPages[r.ReportSetupIndex].Report), currentTitle.trimmed());
    SelectReportInList(r.ReportSetupIndex);
  }
  // 19.
  RebuildPackageList();
}

// Makes the break count follow its tick. It serves all pages with a break row, reports 2, 3, 4, 5,
// 12, 13 and 17, by composing the names from the number.
void frmReportSetup::BreakClick(int report) {
  MarkChanged();
  const bool on = Control<QCheckBox>(Member("Report%1Break", report))->isChecked();
  Control<QLineEdit>(Member("TXT_Report%1BreakCount", report))->setEnabled(on);
  Control<QWidget>(Member("Report%1BreakCountUpDown", report))->setEnabled(on);
}

// With all players shown a page break makes sense, so its check box is freed and the break count
// follows the tick, while the place count is locked. The report must have both groups of controls,
// as 2, 3, 13 and 17 do.
void frmReportSetup::AllPlayersClick(int report) {
  auto* breakBox = Control<QCheckBox>(Member("Report%1Break", report));
  breakBox->setEnabled(true);
  Control<QLineEdit>(Member("TXT_Report%1PlaceCount", report))->setEnabled(false);
  Control<QWidget>(Member("Report%1PlaceCountUpDown", report))->setEnabled(false);
  const bool on = breakBox->isChecked();
  Control<QLineEdit>(Member("TXT_Report%1BreakCount", report))->setEnabled(on);
  Control<QWidget>(Member("Report%1BreakCountUpDown", report))->setEnabled(on);
}

// The reverse of AllPlayersClick: the place count opens and the page break controls are locked.
// The tick itself is left alone, so going back to all players brings the earlier break setting
// back.
void frmReportSetup::AllPlacesClick(int report) {
  Control<QCheckBox>(Member("Report%1Break", report))->setEnabled(false);
  Control<QLineEdit>(Member("TXT_Report%1BreakCount", report))->setEnabled(false);
  Control<QWidget>(Member("Report%1BreakCountUpDown", report))->setEnabled(false);
  Control<QLineEdit>(Member("TXT_Report%1PlaceCount", report))->setEnabled(true);
  Control<QWidget>(Member("Report%1PlaceCountUpDown", report))->setEnabled(true);
}

// Opens the Yes/No list of the chosen filter and locks the other one. It warns about a field
// without a definition but lets the choice stand.
void frmReportSetup::PrintWhereClick(int info) {
  MarkChanged();
  const int other = info == 4 ? 5 : 4;
  Control<QComboBox>(QStringLiteral("YesNoInfo%1").arg(info))->setEnabled(true);
  Control<QComboBox>(QStringLiteral("YesNoInfo%1").arg(other))->setEnabled(false);
  // Compares the whole caption, which LoadReportSetup puts together from "Print where: " and the
  // field's label. If either text changes, this one must change with it or the notice stays away.
  if (Control<QRadioButton>(QStringLiteral("PrintWhereInfo%1").arg(info))->text() ==
      QString::fromLatin1("Print where: (Not used)")) {
    core::ShowMessage(QStringLiteral("This field currently has no defintion.  You can select this as your criteria but "
                                     "this data will not be printed on the report as it has not been defined.  To do "
                                     "so, go to the Players tab in the options dialog."),
                      core::MB_ICONINFORMATION, core::kMessageTitle);
  }
}

// Sets up and fills the field grids, one per layout. Row 0 holds the headings and the fields take
// rows 1 to layout.Fields. Grid i must already exist for each layout i, which BuildPage sees to.
void frmReportSetup::BuildFieldGrid() {
  const auto& layouts = reportsettings::ReportLayouts();
  // The twips widths are kept as proportions, widened as a whole when the font would cut
  // the narrowest heading.
  const double includePixels = 600.0 * logicalDpiX() / 1440;
  // Never less than 1, so the columns grow but do not shrink. At 96 dpi 600 twips are 40 pixels; a
  // heading 46 pixels wide plus 14 needs 60, which gives 1.5, and the Include column becomes 900
  // twips.
  const double scale =
      std::max(1.0, (fontMetrics().horizontalAdvance(QStringLiteral("Include")) + 14) / includePixels);
  const auto twips = [scale](int width) { return static_cast<int>(width * scale); };
  for (int index = 0; index < static_cast<int>(layouts.size()); ++index) {
    const reportsettings::ReportLayout& layout = layouts[static_cast<size_t>(index)];
    platform_forms::FlexGrid* grid = grids_[index];
    // Layouts with positions have Field, Include, Align, Pos and Width; the others stop after
    // Include. GridAfterEdit tells the two kinds apart by this count.
    grid->SetCols(layout.Positions ? 5 : 2);
    grid->SetFixedCols(0);
    grid->SetRows(layout.Fields + 1);
    grid->SetTextMatrix(0, 0, QStringLiteral("Field"));
    grid->SetTextMatrix(0, 1, QStringLiteral("Include"));
    grid->SetColWidth(0, twips(2000));
    grid->SetColAlignment(0, platform_forms::FlexGrid::AlignLeft);
    grid->SetFixedAlignment(0, platform_forms::FlexGrid::AlignLeft);
    grid->SetColWidth(1, twips(600));
    grid->SetColAlignment(1, platform_forms::FlexGrid::AlignCenter);
    grid->SetFixedAlignment(1, platform_forms::FlexGrid::AlignCenter);
    grid->SetColIsNumberCheck(1, true);
    if (layout.Positions) {
      grid->SetColWidth(2, twips(900));
      grid->SetTextMatrix(0, 2, QStringLiteral("     Align"));
      grid->SetFixedAlignment(2, platform_forms::FlexGrid::AlignLeft);
      grid->SetColComboList(2, QStringLiteral("Left|Center|Right"));
      grid->SetColWidth(3, twips(500));
      grid->SetTextMatrix(0, 3, QStringLiteral("Pos"));
      grid->SetColAlignment(3, platform_forms::FlexGrid::AlignCenter);
      grid->SetFixedAlignment(3, platform_forms::FlexGrid::AlignCenter);
      grid->SetColWidth(4, twips(1000));
      grid->SetTextMatrix(0, 4, QStringLiteral("Width"));
      grid->SetColAlignment(4, platform_forms::FlexGrid::AlignCenter);
      grid->SetFixedAlignment(4, platform_forms::FlexGrid::AlignCenter);
    }
    // 5000 is the sum of the five columns, 2000 + 600 + 900 + 500 + 1000, and must change with
    // them. The two-column grid fills 2600 of its 3000.
    const int width = twips(layout.Positions ? 5000 : 3000);
    // Twips to pixels, plus room for the vertical scroll bar, so that it does not cover the last
    // column when it appears.
    grid->setFixedWidth(width * logicalDpiX() / 1440 + grid->verticalScrollBar()->sizeHint().width() + 4);
    const QStringList labels = reportsettings::FieldLabels(P(), layout.Report);
    const std::vector<reportsettings::GridRow> rows = reportsettings::LoadGridRows(Rec(), layout);
    const std::vector<bool> hidden = reportsettings::HiddenRows(P(), layout.Report);
    for (int row = 1; row <= layout.Fields; ++row) {
      // rows and hidden are indexed by grid row, so their element 0 belongs to the heading. labels
      // starts at 0, hence row - 1 below, and value() gives an empty text if a label is missing.
      const reportsettings::GridRow& cells = rows[static_cast<size_t>(row)];
      grid->SetTextMatrix(row, 0, labels.value(row - 1));
      grid->SetTextMatrix(row, 1, cells.Include);
      if (layout.Positions) {
        grid->SetTextMatrix(row, 2, cells.Align);
        grid->SetTextMatrix(row, 3, cells.Pos);
        grid->SetTextMatrix(row, 4, cells.Width);
      }
      // A hidden row still has its cells filled, because SaveReportSetup reads all rows back,
      // hidden or not.
      grid->SetRowHidden(row, hidden[static_cast<size_t>(row)]);
    }
  }
}

// Answers whether a cell may be edited: field names may not, and an undefined field cannot be
// included. Align may be edited even when the field is left out.
bool frmReportSetup::GridBeforeEdit(int index, int row, int col) {
  platform_forms::FlexGrid* grid = grids_[index];
  if (col == 0) return false;
  if (col == 1 && grid->TextMatrix(row, 0) == QString::fromLatin1("(Not used)")) {
    core::ShowMessage(QStringLiteral("You cannot include a field that has not been defined."), core::MB_ICONINFORMATION,
                      core::kMessageTitle);
    return false;
  }
  // Position and width mean something for an included field only, so both stay closed while
  // Include is 0.
  if ((col == 3 || col == 4) && reportsettings::CellNumber(grid->TextMatrix(row, 1)) == 0) return false;
  return true;
}

// When a field is taken out, its position and width are emptied, while its alignment stays for the
// next time. Edits in other columns, or an Include that is not 0, change nothing here.
void frmReportSetup::GridAfterEdit(int index, int row, int col) {
  platform_forms::FlexGrid* grid = grids_[index];
  if (col != 1 || reportsettings::CellNumber(grid->TextMatrix(row, 1)) != 0) return;
  // A grid with two columns has neither cell, so the column count is tested before each is
  // written.
  if (grid->Cols() > 3) grid->SetTextMatrix(row, 3, QString());
  if (grid->Cols() > 4) grid->SetTextMatrix(row, 4, QString());
}

// Shows the page of a row, whether or not the row is already current. An index without a row is
// ignored.
void frmReportSetup::SelectReportInList(int index) {
  QTreeWidgetItem* item = ReportList->topLevelItem(index);
  if (!item) return;
  // Setting the current item again sends no currentItemChanged, so the page is shown directly. In
  // the other branch the handler connected in the constructor shows it.
  if (ReportList->currentItem() == item) {
    ShowSelectedFrame();
  } else {
    ReportList->setCurrentItem(item);
  }
}

// Counts from 1, with 0 for no selection. It is the list position and not the report number: the
// package page gives 18, not 99.
int frmReportSetup::SelectedItem() const {
  QTreeWidgetItem* item = ReportList->currentItem();
  return item ? ReportList->indexOfTopLevelItem(item) + 1 : 0;
}

void frmReportSetup::ShowSelectedFrame() {
  const int item = SelectedItem();
  if (item < 1) return;
  // The page comes up before the hook runs, so a notice appears over the page it concerns.
  stack_->setCurrentWidget(frames_[item - 1]);
  if (reportSetupHooks().AvailabilityNotice) reportSetupHooks().AvailabilityNotice(*this, item);
}

// Starts from the choices stored in the record; the other overload takes them from its caller, so
// ticks not yet saved can be kept.
void frmReportSetup::RebuildPackageList() { RebuildPackageList(Rec().Text(QStringLiteral("PackageList"))); }

// Fills the list from a text with one letter per report: "YNY" ticks reports 1 and 3 and leaves 2
// and 4 to 17 clear, since a position past the end gives an empty text. Names come from the title
// boxes, so titles edited but not saved are shown.
void frmReportSetup::RebuildPackageList(const QString& choices) {
  // Ticking the new items sends itemChanged. This flag makes PackageList_ItemCheck ignore it, so
  // the rebuild neither runs the hook nor marks a change.
  PackageListRebuilding = QStringLiteral("Y");
  PackageList->clear();
  // Reports 1 to 17 have no gap in their numbers; the package itself, number 99, cannot be part of
  // the package.
  for (int n = 1; n <= 17; ++n) {
    auto* item = new QListWidgetItem(Control<QLineEdit>(Member("TXT_Report%1Title", n))->text(), PackageList);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(choices.mid(n - 1, 1) == QString::fromLatin1("Y") ? Qt::Checked : Qt::Unchecked);
  }
  PackageList->setCurrentRow(0);
  PackageListRebuilding = QStringLiteral("N");
}

// Handles a tick made by the user; item is the row from 0, so report n is row n - 1. If the hook
// changes the tick, itemChanged fires again and this runs a second time, unless the hook raises
// PackageListRebuilding first.
void frmReportSetup::PackageList_ItemCheck(int item) {
  if (ReportSetupLoading == QString::fromLatin1("Y") || PackageListRebuilding == QString::fromLatin1("Y")) return;
  if (reportSetupHooks().PackageItemCheck) reportSetupHooks().PackageItemCheck(*this, item);
  ReportSetupChanged = QStringLiteral("Y");
}

void frmReportSetup::CustomColor_Click(QComboBox* list, qint64* working) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  core::SetMousePointer(core::POINTER_DEFAULT);
  // The chooser works on a copy, so cancelling it leaves the working colour, the list and the
  // changed flag as they were.
  qint64 colour = *working;
  if (!platform_forms::ChooseColor(this, &colour)) return;
  ReportSetupChanged = QStringLiteral("Y");
  *working = colour;
  // Selects entry 20, so that saving stores that index along with the custom colour. The lists
  // filled by FillPickColorLists must have an entry at that position.
  list->setCurrentIndex(20);
}

// Opens the font dialog on the working font and takes the result over only when it is confirmed.
// The record is not touched until Ok.
void frmReportSetup::BUT_InstructionsFont_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  QFont font(InstructionsFont.Name.trimmed());
  // Qt accepts only point sizes above zero. A stored size of 0 leaves the default size of the
  // font.
  if (InstructionsFont.Size > 0) font.setPointSize(InstructionsFont.Size);
  font.setBold(InstructionsFont.Bold);
  font.setItalic(InstructionsFont.Italic);
  core::SetMousePointer(core::POINTER_DEFAULT);
  if (!platform_forms::ChooseFont(this, &font)) return;
  ReportSetupChanged = QStringLiteral("Y");
  InstructionsFont.Name = font.family();
  // pointSizeF can give a fraction such as 10.5, but the size is saved through SetInt, so it goes
  // through WholePointSize first.
  InstructionsFont.Size = reportsettings::WholePointSize(font.pointSizeF());
  InstructionsFont.Bold = font.bold();
  InstructionsFont.Italic = font.italic();
}

void frmReportSetup::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // Cleared at each attempt, because an earlier refused Ok leaves it at "Y" and the dialog could
  // then never be accepted.
  ReportSetupInvalid = QStringLiteral("N");
  if (reportSetupHooks().Checks) reportSetupHooks().Checks(*this);
  // The dialog stays open with the user's entries, and nothing has been written yet.
  if (ReportSetupInvalid == QString::fromLatin1("Y")) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return;
  }
  SaveReportSetup();
  ReportSetupAccepted = true;
  accept();
  // Tested after the save, because SaveReportSetup itself can raise the flag when it finds a
  // changed list choice or grid.
  if (ReportSetupChanged == QString::fromLatin1("Y")) P().PoolChanged = QStringLiteral("Y");
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Cancel, Esc and the close box all end here. The record is left alone, and the callers see the
// cleared flag after exec().
void frmReportSetup::reject() {
  ReportSetupAccepted = false;
  QDialog::reject();
}

// Writes all pages back, shown or not. Text boxes and check boxes have marked their edits already
// and are simply stored; the combo boxes are not connected to MarkChanged, so their values go
// through compareStore.
void frmReportSetup::SaveReportSetup() {
  pool::ReportRecord& rec = Rec();
  const auto yn = [&](const QString& check) {
    return Control<QCheckBox>(check)->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
  };
  const auto boxText = [&](const QString& name) { return Control<QLineEdit>(name)->text(); };
  const auto boxNumber = [&](const QString& name) { return Val(boxText(name)); };
  const auto selected = [&](const QString& option) { return Control<QRadioButton>(option)->isChecked(); };
  // Compares before it stores, since afterwards the old value is gone. A list put back to its
  // first choice therefore counts as no change.
  const auto compareStore = [&](const QString& member, qint64 value) {
    if (rec.Int(member) != value) ReportSetupChanged = QStringLiteral("Y");
    rec.SetInt(member, value);
  };
  const auto listIndex = [&](const QString& name) { return Control<QComboBox>(name)->currentIndex(); };

  rec.SetText(QStringLiteral("WebPrintable"), yn(QStringLiteral("CB_WebPrintable")));
  rec.SetText(QStringLiteral("GameSummary"), yn(QStringLiteral("cbGameSummary")));
  rec.SetText(QStringLiteral("Strikeout"), yn(QStringLiteral("CB_StrikeOut")));
  for (const char* list : {"CorrectPickForeColor", "WrongPickForeColor", "NotPlayedForeColor", "TieForeColor"}) {
    compareStore(QString::fromLatin1(list), listIndex(QString::fromLatin1(list)));
  }
  rec.SetInt(QStringLiteral("CorrectPickForeColorCustom"), CorrectPickRGB);
  rec.SetInt(QStringLiteral("WrongPickForeColorCustom"), WrongPickRGB);
  rec.SetInt(QStringLiteral("NotPlayedForeColorCustom"), NotPlayedRGB);
  rec.SetInt(QStringLiteral("TieForeColorCustom"), TieRGB);

  rec.SetText(QStringLiteral("Instructions1"), boxText(QStringLiteral("Instructions(0)")));
  rec.SetText(QStringLiteral("Instructions2"), boxText(QStringLiteral("Instructions(1)")));
  compareStore(QStringLiteral("InstructionsForeColor"), listIndex(QStringLiteral("InstructionsForeColor")));
  rec.SetInt(QStringLiteral("InstructionsForeColorCustom"), InstructionsRGB);
  rec.SetText(QStringLiteral("InstructionsFontName"), InstructionsFont.Name);
  rec.SetInt(QStringLiteral("InstructionsFontSize"), InstructionsFont.Size);
  rec.SetText(QStringLiteral("InstructionsFontBold"), core::BoolToYN(InstructionsFont.Bold ? -1 : 0));
  rec.SetText(QStringLiteral("InstructionsFontItalic"), core::BoolToYN(InstructionsFont.Italic ? -1 : 0));

  // "A" stands for all players; loading treats any text but "4" and "5" in the same way.
  rec.SetText(QStringLiteral("Report5PrintType"), selected(QStringLiteral("PrintWhereInfo5"))   ? QStringLiteral("5")
                                                  : selected(QStringLiteral("PrintWhereInfo4")) ? QStringLiteral("4")
                                                                                                : QStringLiteral("A"));
  compareStore(QStringLiteral("Report5Info4YN"), listIndex(QStringLiteral("YesNoInfo4")));
  compareStore(QStringLiteral("Report5Info5YN"), listIndex(QStringLiteral("YesNoInfo5")));
  compareStore(QStringLiteral("SummarySort"),
               print::MapSortFieldIndex(P(), listIndex(QStringLiteral("SummarySort")), QStringLiteral("O")));

  // The reports with a place choice, a page break or both: 9 has the first alone, 4, 5 and 12 the
  // second alone. A number listed here must have a row in kPages, because the result of the search
  // is used without a test.
  for (int n : {2, 3, 4, 5, 9, 12, 13, 17}) {
    const Page& page = *std::find_if(std::begin(kPages), std::end(kPages), [n](const Page& p) { return p.Report == n; });
    if (page.BreakType) {
      rec.SetText(Member("Report%1BreakType", n), selected(Member("Report%1AllPlayers", n)) ? QStringLiteral("C")
                                                                                            : QStringLiteral("P"));
    }
    if (page.Break) {
      rec.SetText(Member("Report%1Break", n), yn(Member("Report%1Break", n)));
      // The count is stored even when the break is off, so it is there when the break is turned on
      // again.
      rec.SetInt(Member("Report%1BreakCount", n), boxNumber(Member("TXT_Report%1BreakCount", n)));
    }
    if (page.BreakType) rec.SetInt(Member("Report%1PlaceCount", n), boxNumber(Member("TXT_Report%1PlaceCount", n)));
    if (n == 2) {
      rec.SetText(QStringLiteral("Report2ShowEliminated"), yn(QStringLiteral("Report2ShowEliminated")));
      rec.SetInt(QStringLiteral("Report2ShowEliminatedPlaces"), boxNumber(QStringLiteral("TXT_ShowEliminatedPlaces")));
    }
    if (n == 13) {
      // The box takes six characters, so 999999 is the largest number, well within 32 bits.
      rec.SetInt(QStringLiteral("MaxScenarios"), static_cast<qint32>(boxNumber(QStringLiteral("TXT_MaxScenarios"))));
      compareStore(QStringLiteral("ScenarioSort"), listIndex(QStringLiteral("ddScenarioSort")));
    }
  }

  for (const Page& page : kPages) {
    if (page.PageUsage) rec.SetInt(Member("Report%1PageUsage", page.Report), boxNumber(Member("TXT_Report%1PageUsage", page.Report)));
  }

  // Shared by all the grids: one change in any of them is enough to mark the setup as changed.
  bool gridChanged = false;
  const auto& layouts = reportsettings::ReportLayouts();
  for (int index = 0; index < static_cast<int>(layouts.size()); ++index) {
    const reportsettings::ReportLayout& layout = layouts[static_cast<size_t>(index)];
    platform_forms::FlexGrid* grid = grids_[index];
    // One element more than there are fields, so that a row has the same index here as in the
    // grid. Element 0, the heading's, stays empty.
    std::vector<reportsettings::GridRow> rows(static_cast<size_t>(layout.Fields + 1));
    for (int row = 1; row <= layout.Fields; ++row) {
      rows[static_cast<size_t>(row)] = {grid->TextMatrix(row, 1), grid->TextMatrix(row, 2), grid->TextMatrix(row, 3),
                                        grid->TextMatrix(row, 4)};
    }
    reportsettings::SaveGridRows(rec, layout, rows, &gridChanged);
  }
  if (gridChanged) ReportSetupChanged = QStringLiteral("Y");

  // Includes the package page's title under number 99 and a title handed in by Report Selection.
  for (const Page& page : kPages) rec.SetText(Member("Report%1Title", page.Report), boxText(Member("TXT_Report%1Title", page.Report)));

  QString list;
  // One letter per report in the order of the list, as RebuildPackageList reads it: with 1 and 3
  // ticked the text is "YNY" followed by fourteen "N". The list must hold its 17 entries.
  for (int n = 0; n < 17; ++n) list += PackageList->item(n)->checkState() == Qt::Checked ? QLatin1Char('Y') : QLatin1Char('N');
  rec.SetText(QStringLiteral("PackageList"), list);
}

// Opens the dialog from the menu side. The caller is set to "A" before the form is made, because
// the constructor already loads; any value but "R" makes it start on the first page and ignore
// ReportSetupIndex.
void ShowReportSetup(QWidget* parent) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reports::state().ReportSetupCaller = QStringLiteral("A");
  frmReportSetup form(parent);
  form.exec();
  // 99 lies outside the rows 0 to 17, so a later load does not take it for a report.
  if (!form.ReportSetupAccepted) reports::state().ReportSetupIndex = 99;
}

// Opens the dialog for a report chosen elsewhere. It sets neither ReportSetupCaller nor
// ReportSetupIndex, so the caller must have put "R" and the row there first, or the title is not
// used. The status is Ok even after Cancel; the index of 99 is what tells the caller.
core::Status ShowReportSetupFor(const QString& currentTitle, QWidget* parent) {
  // Without a parent it takes the modal window now active, so that the dialog stands above that
  // window and not behind it.
  frmReportSetup form(parent ? parent : QApplication::activeModalWidget(), currentTitle);
  form.exec();
  if (!form.ReportSetupAccepted) reports::state().ReportSetupIndex = 99;
  return core::Status::Ok();
}

// Gives the print window its way to open this dialog, in place of the hook it had before. It must
// run before that command is used.
void InstallReportSetup() {
  print_forms::printItHooks().ShowReportSetup = [](const QString& currentTitle) {
    return ShowReportSetupFor(currentTitle);
  };
}

}  // namespace reportsettings_forms
