/*
 * Builds the Report Options dialog as nine frames of named widgets, fills them from the pool's
 * report record and writes them back on Ok. LoadTab, SaveTab and ResetTab walk the same tables of
 * lists, colours, fonts, checks and boxes, and a switch handles the controls that fit no table.
 * Edits stay in the widgets, WorkingColors and WorkingFonts until Ok. Leaving a tab or pressing Ok
 * checks the tab on show, with ValidationFailed carrying the answer. OptionsLoading holds back the
 * tab handling while Form_Load runs, and OptionsChanged decides whether the pool is marked
 * changed.
 */
#include "ui/reportsettings/forms/frmReportOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <new>
#include <stdexcept>

#include "bracket/wording.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "platform/fonts.h"
#include "pool/colortables.h"
#include "pool/state.h"
#include "reports/html/colors.h"
#include "setup/templates.h"
#include "ui/reportsettings/forms/reportdialogs.h"
#include "ui/reportsettings/forms/reportoptionsdata.h"
#include "ui/reportsettings/forms/reportrecord.h"
#include "ui/reportsettings/forms/updown.h"
#include "ui/reportsettings/optionchecks.h"
#include "ui/reportsettings/validation.h"

namespace reportsettings_forms {

using namespace options;

// The tab strip over the frames: a click or arrow key that would change the tab asks
// BeforeClick first, which may refuse the change.
class ReportTabStrip : public QTabBar {
 public:
  using QTabBar::QTabBar;
  // Receives the zero-based index of the wanted tab; false keeps the present one. An empty
  // function vetoes nothing. QTabBar::setCurrentIndex does not ask it, so code that changes the
  // tab has to make the call itself, as SelectTab does.
  std::function<bool(int index)> BeforeClick;

 protected:
  // Only a left press on a different tab is put to BeforeClick; tabAt gives -1 beside the tabs. A
  // refused press returns before QTabBar sees it, so the index stays, currentChanged is not sent
  // and the frame below does not move. A press on the current tab goes through without a check.
  void mousePressEvent(QMouseEvent* event) override {
    const int index = tabAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0 && index != currentIndex() && BeforeClick &&
        !BeforeClick(index)) {
      return;
    }
    QTabBar::mousePressEvent(event);
  }
  // Left and Right are handled here in full, so QTabBar cannot move the tab without the question.
  // The range test comes before BeforeClick: Left on tab 0 gives -1 and Right on the last of nine
  // gives 9, and both end without running a check. Other keys go to the base class.
  void keyPressEvent(QKeyEvent* event) override {
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0) {
      QTabBar::keyPressEvent(event);
      return;
    }
    const int target = currentIndex() + step;
    if (target < 0 || target >= count()) return;
    if (BeforeClick && !BeforeClick(target)) return;
    setCurrentIndex(target);
  }
  // QTabBar changes the current tab on the wheel by itself, which would go round BeforeClick.
  // Ignoring the event prevents that and offers it to the parent widget.
  void wheelEvent(QWheelEvent* event) override { event->ignore(); }
};

namespace {

// Hands out the live setup record of the pool, so a SetText through it takes effect at once and is
// not undone by Cancel. Within this dialog the record is written only from SaveTab.
pool::SetupRecord& Setup() { return pool::state().Setup; }

QString ReportFontName() { return core::AppSettings().Value(QStringLiteral("Report Font Name")).trimmed(); }

// The default face of a font setting: the report font, or the preferred family the
// program chose at start-up (the report font while none is chosen).
QString DefaultFaceName(DefaultFace face) {
  if (face == DefaultFace::Report) return ReportFontName();
  const QString chosen = face == DefaultFace::Impact ? platform::ImpactFontName() : platform::VerdanaFontName();
  // A family name made only of spaces counts as not chosen. A real one is returned as it stands,
  // without trimming.
  return chosen.trimmed().isEmpty() ? ReportFontName() : chosen;
}


QLabel* Caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// Only a capital Y, with or without spaces around it, means on; blank, N or a small y reads as
// off.
bool IsY(const QString& text) { return text.trimmed() == QLatin1String("Y"); }

}  // namespace

// The hooks are built on the first call and live until the program ends. The reference is to that
// single instance, so replacing a hook through it changes what each later caller gets.
ReportOptionsHooks& reportOptionsHooks() {
  static ReportOptionsHooks hooks = [] {
    ReportOptionsHooks h;
    h.ShowThemedStyle = [](QWidget* parent) { ShowThemedStyleDialog(parent); };
    h.ShowPageOrientation = [](QWidget* parent) { ShowPageOrientationDialog(parent); };
    return h;
  }();
  return hooks;
}

QLabel* frmReportOptions::Sample(const QString& name) const { return Control<QLabel>(name); }

// The order of the steps matters. The strip gets its tabs before currentChanged is connected,
// because adding the first tab already makes it current and would run ReportStrip_Click on a
// half-built dialog. Form_Load comes last: it looks up controls by name, so all nine frames have
// to exist, and the handlers are connected by then.
frmReportOptions::frmReportOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmReportOptions"));
  setWindowTitle(QStringLiteral("Report Options"));

  ReportStrip = new ReportTabStrip(this);
  ReportStrip->setObjectName(QStringLiteral("ReportStrip"));
  ReportStrip->setExpanding(false);
  ReportStrip->setDrawBase(false);
  for (const TabInfo& tab : kTabs) ReportStrip->addTab(QString::fromLatin1(tab.Caption));
  ReportStrip->BeforeClick = [this](int index) { return ReportStrip_BeforeClick(index); };

  auto* frameBox = new QWidget(this);
  stack_ = new QStackedWidget(frameBox);
  auto* frameLayout = new QVBoxLayout(frameBox);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  frameLayout->addWidget(stack_);
  // Frames are added in tab order, so tab index, frame number and stack page are the same number.
  // ReportStrip_Click depends on this when it shows page n - 1 for tab n.
  for (int frame = 0; frame < 9; ++frame) stack_->addWidget(BuildFrame(frame));

  auto* tstForeColor = new QLabel(this);
  tstForeColor->setObjectName(QStringLiteral("tstForeColor"));
  tstForeColor->setVisible(false);

  auto* outer = new QVBoxLayout(this);
  outer->setSpacing(0);
  outer->addWidget(ReportStrip);
  outer->addWidget(frameBox, 1);
  // The dialog takes its layout's size hint and cannot be resized. The stack's hint covers its
  // largest page, so the window keeps its size from tab to tab.
  outer->setSizeConstraint(QLayout::SetFixedSize);

  ConnectHandlers();
  connect(ReportStrip, &QTabBar::currentChanged, this, [this](int index) { ReportStrip_Click(index + 1); });
  Form_Load();
}

// The result is one-based to suit SelectTab, and 0 means no such caption, which SelectTab turns
// down. Upper and lower case are treated alike.
int frmReportOptions::TabOfCaption(const QString& caption) {
  for (int i = 0; i < 9; ++i) {
    if (caption.compare(QLatin1String(kTabs[i].Caption), Qt::CaseInsensitive) == 0) return i + 1;
  }
  return 0;
}

// Does in code what a click does: n runs from 1 to 9 and the tab being left is checked first.
// setCurrentIndex runs ReportStrip_Click before it returns, so the last line compares with the
// frame really shown. SelectTab(4) from the first tab asks BeforeClick(3), moves the strip to 3,
// finds VisibleFrame at 3 and returns true.
bool frmReportOptions::SelectTab(int n) {
  if (n < 1 || n > 9) return false;
  if (n - 1 != ReportStrip->currentIndex()) {
    if (!ReportStrip_BeforeClick(n - 1)) return false;
    ReportStrip->setCurrentIndex(n - 1);
  }
  return VisibleFrame == n - 1;
}

// ---- building ----

QComboBox* frmReportOptions::ColorList(const QString& list, QWidget* parent) {
  // The list starts empty; FillOptionColorLists finds it by this object name and adds the colours.
  // The same text is also the record member and the key in WorkingColors, so renaming a list
  // breaks all three uses.
  auto* c = new QComboBox(parent);
  c->setObjectName(list);
  c->setMinimumWidth(110);
  return c;
}

QPushButton* frmReportOptions::FontButton(const QString& element, QWidget* parent) {
  // The name is put together from the element, so Footer gives BUT_FooterFont. The element is also
  // the key in WorkingFonts and the stem of the record members, such as FooterFontName.
  return core_forms::NamedButton(QStringLiteral("BUT_") + element + QStringLiteral("Font"), QStringLiteral("Font..."), parent);
}

// The second argument is the object name of the sample label, not text to show; Sample() finds the
// label by it. The group itself gets a name only when frameName is not empty.
QGroupBox* frmReportOptions::SampleFrame(const QString& caption, const QString& label, QWidget* parent,
                                         const QString& frameName) {
  auto* frame = new QGroupBox(caption, parent);
  if (!frameName.isEmpty()) frame->setObjectName(frameName);
  auto* sample = new QLabel(QString::fromLatin1(kSampleText), frame);
  sample->setObjectName(label);
  // A label does not paint its own background by default; without this the Window colour set in
  // the palette below, and later background colours, would not show.
  sample->setAutoFillBackground(true);
  sample->setAlignment(Qt::AlignCenter);
  sample->setMinimumSize(150, 40);
  sample->setMargin(2);
  // Samples start on white paper; the web backgrounds follow the page settings.
  QPalette palette = sample->palette();
  palette.setColor(QPalette::Window, Qt::white);
  sample->setPalette(palette);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(4, 2, 4, 4);
  layout->addWidget(sample);
  frame->setMinimumWidth(190);
  return frame;
}

QWidget* frmReportOptions::BuildFrame(int frame) {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("ReportFrame(%1)").arg(frame));
  // The builders add their groups through w->layout(), so this layout has to be in place before
  // the switch. BuildWeb also relies on it being a box layout.
  auto* column = new QVBoxLayout(w);
  switch (frame) {
    case kGeneral: BuildGeneral(w); break;
    case kHeader1: BuildHeader1(w); break;
    case kHeader2: BuildHeader2(w); break;
    case kBody: BuildBody(w); break;
    case kFooter: BuildFooter(w); break;
    case kWeb: BuildWeb(w); break;
    case kWebFolders: BuildWebFolders(w); break;
    case kPaper: BuildPaper(w); break;
    case kNotReady: BuildNotReady(w); break;
    default: break;
  }
  // Takes up the spare height, which keeps the button row at the bottom edge on frames with little
  // in them.
  column->addStretch(1);
  auto* buttons = new QHBoxLayout;
  // Each frame has its own four buttons, told apart by the frame number in the name: frame 3 has
  // BUT_Ok(3). MakeDefaultButtons builds the same names to find them.
  buttons->addWidget(core_forms::NamedButton(QStringLiteral("BU_Help(%1)").arg(frame), QStringLiteral("&Help"), w));
  buttons->addWidget(core_forms::NamedButton(QStringLiteral("BUT_Reset(%1)").arg(frame), QStringLiteral("&Defaults"), w));
  buttons->addStretch(1);
  buttons->addWidget(core_forms::NamedButton(QStringLiteral("BUT_Ok(%1)").arg(frame), QStringLiteral("&Ok"), w));
  buttons->addWidget(core_forms::NamedButton(QStringLiteral("BUT_Cancel(%1)").arg(frame), QStringLiteral("&Cancel"), w));
  column->addLayout(buttons);
  return w;
}

namespace {

// A group of one report element: its colour lists with their Custom buttons, its font
// button and, on the right, its web and paper samples.
struct ElementRows {
  QGroupBox* Group;
  QGridLayout* Controls;
  QHBoxLayout* Samples;
};

// Appends the group to the parent's layout, so the parent must already have one. The returned
// pointers own nothing: the group belongs to the parent and both inner layouts belong to the
// group. Samples stay on the right because of the stretch between the two layouts.
ElementRows ElementGroup(const QString& caption, QWidget* parent) {
  auto* group = new QGroupBox(caption, parent);
  auto* row = new QHBoxLayout(group);
  auto* controls = new QGridLayout;
  row->addLayout(controls);
  row->addStretch(1);
  auto* samples = new QHBoxLayout;
  row->addLayout(samples);
  parent->layout()->addWidget(group);
  return {group, controls, samples};
}

}  // namespace

void frmReportOptions::BuildGeneral(QWidget* w) {
  auto* bracket = new QGroupBox(QStringLiteral("Bracket Style"), w);
  auto* bracketRow = new QHBoxLayout(bracket);
  for (const char* name : {"lstPaperBracket", "lstWebBracket"}) {
    auto* list = new QComboBox(bracket);
    list->setObjectName(QString::fromLatin1(name));
    // Position carries the meaning here: SaveTab stores entry 0 as S and the other entry as D, and
    // LoadTab maps back the same way. Reordering kBracketEntries would swap the stored styles.
    list->addItems(kBracketEntries);
    bracketRow->addWidget(Caption(name == QLatin1String("lstPaperBracket") ? QStringLiteral("Paper:") : QStringLiteral("Web:"), bracket));
    bracketRow->addWidget(list);
  }
  // Made without a text because its wording depends on the template type; Form_Load fills it in.
  auto* regions = new QCheckBox(bracket);
  regions->setObjectName(QStringLiteral("CB_IncludeRegions"));
  bracketRow->addSpacing(12);
  bracketRow->addWidget(regions);
  bracketRow->addStretch(1);
  w->layout()->addWidget(bracket);

  const struct {
    const char* Caption;
    const char* Element;
    const char* WebFrame;
    const char* PaperFrame;
  } kTitles[] = {{"Title Format", "SubTitle", "", "frmSubTitlePaper"}, {"Sub-Title Format", "Title", "frmTitleWeb", "frmTitlePaper"}};
  // The group captioned Title Format carries the SubTitle element and the one captioned Sub-Title
  // Format carries Title, so record members cannot be guessed from the caption. All control names
  // come from the element: SubTitle gives SubTitleForeColor, BUT_SubTitleForeColorCustom,
  // BUT_SubTitleFont, LAB_SubTitleFontWeb and LAB_SubTitleFontPaper.
  for (const auto& t : kTitles) {
    const QString element = QString::fromLatin1(t.Element);
    ElementRows rows = ElementGroup(QString::fromLatin1(t.Caption), w);
    const QString list = element + QStringLiteral("ForeColor");
    rows.Controls->addWidget(Caption(QStringLiteral("Color:"), rows.Group), 0, 0);
    rows.Controls->addWidget(ColorList(list, rows.Group), 0, 1);
    rows.Controls->addWidget(core_forms::NamedButton(QStringLiteral("BUT_") + list + QStringLiteral("Custom"), QStringLiteral("Custom..."), rows.Group), 0, 2);
    rows.Controls->addWidget(FontButton(element, rows.Group), 1, 1);
    rows.Samples->addWidget(SampleFrame(QStringLiteral("Web Preview"), QStringLiteral("LAB_") + element + QStringLiteral("FontWeb"),
                                        rows.Group, QString::fromLatin1(t.WebFrame)));
    rows.Samples->addWidget(SampleFrame(QStringLiteral("Paper Preview"),
                                        QStringLiteral("LAB_") + element + QStringLiteral("FontPaper"), rows.Group,
                                        QString::fromLatin1(t.PaperFrame)));
  }

  auto* line = new QGroupBox(QStringLiteral("Horizontal Line"), w);
  auto* lineRow = new QHBoxLayout(line);
  auto* size = new QLineEdit(line);
  size->setObjectName(QStringLiteral("TXT_LineSize"));
  size->setFixedWidth(50);
  auto* onOff = new QCheckBox(QStringLiteral("Include on reports?"), line);
  onOff->setObjectName(QStringLiteral("CB_LineOnOff"));
  lineRow->addWidget(Caption(QStringLiteral("Size:"), line));
  lineRow->addWidget(size);
  lineRow->addWidget(new UpDown(QStringLiteral("UpDownLineSize"), size, line, 0, 100));
  lineRow->addSpacing(12);
  lineRow->addWidget(onOff);
  lineRow->addSpacing(12);
  lineRow->addWidget(Caption(QStringLiteral("Color:"), line));
  lineRow->addWidget(ColorList(QStringLiteral("LineColor"), line));
  lineRow->addWidget(core_forms::NamedButton(QStringLiteral("BUT_LineColorCustom"), QStringLiteral("Custom..."), line));
  lineRow->addStretch(1);
  w->layout()->addWidget(line);
}

namespace {

// The rows of a single-list element: "Color:" list, Custom button, font button.
void SingleElementRows(const ElementRows& rows, const QString& element, QComboBox* list, QPushButton* font) {
  // Fills grid rows 0 and 1, so a caller's extra controls start at row 2, as CB_IncludeTime does.
  // The Custom button's name assumes that the list passed in is called element plus ForeColor,
  // which is how the callers name it.
  rows.Controls->addWidget(Caption(QStringLiteral("Color:"), rows.Group), 0, 0);
  rows.Controls->addWidget(list, 0, 1);
  auto* custom = new QPushButton(QStringLiteral("Custom..."), rows.Group);
  custom->setObjectName(QStringLiteral("BUT_") + element + QStringLiteral("ForeColorCustom"));
  // Push buttons in a dialog are auto-default, so one with the focus would take Enter away from
  // the tab's Ok button.
  custom->setAutoDefault(false);
  rows.Controls->addWidget(custom, 0, 2);
  rows.Controls->addWidget(font, 1, 1);
}

}  // namespace

void frmReportOptions::BuildHeader1(QWidget* w) {
  const struct {
    const char* Caption;
    const char* Element;
  } kGroups[] = {{"As Of / Scenario Format", "AsOfTitle"},
                 {"Player Info Heading", "PlayerHeading"},
                 {"Player Info Data", "PlayerData"}};
  for (const auto& g : kGroups) {
    const QString element = QString::fromLatin1(g.Element);
    ElementRows rows = ElementGroup(QString::fromLatin1(g.Caption), w);
    SingleElementRows(rows, element, ColorList(element + QStringLiteral("ForeColor"), rows.Group), FontButton(element, rows.Group));
    // Only this element has a third row; row 2 is the first one that SingleElementRows leaves
    // free.
    if (element == QLatin1String("AsOfTitle")) {
      auto* time = new QCheckBox(QStringLiteral("Include Time"), rows.Group);
      time->setObjectName(QStringLiteral("CB_IncludeTime"));
      rows.Controls->addWidget(time, 2, 1);
    }
    rows.Samples->addWidget(SampleFrame(QStringLiteral("Web Preview"), QStringLiteral("LAB_") + element + QStringLiteral("FontWeb"), rows.Group));
    rows.Samples->addWidget(SampleFrame(QStringLiteral("Paper Preview"), QStringLiteral("LAB_") + element + QStringLiteral("FontPaper"), rows.Group));
  }
}

void frmReportOptions::BuildHeader2(QWidget* w) {
  const struct {
    const char* Caption;
    const char* Element;
  } kGroups[] = {{"Tie Breakers Format", "TieBreak"}, {"Scoring Format", "Scoring"}, {"Comments Format", "Comments"}};
  for (const auto& g : kGroups) {
    const QString element = QString::fromLatin1(g.Element);
    ElementRows rows = ElementGroup(QString::fromLatin1(g.Caption), w);
    SingleElementRows(rows, element, ColorList(element + QStringLiteral("ForeColor"), rows.Group), FontButton(element, rows.Group));
    rows.Samples->addWidget(SampleFrame(QStringLiteral("Web Preview"), QStringLiteral("LAB_") + element + QStringLiteral("FontWeb"), rows.Group));
    rows.Samples->addWidget(SampleFrame(QStringLiteral("Paper Preview"), QStringLiteral("LAB_") + element + QStringLiteral("FontPaper"), rows.Group));
  }
}

void frmReportOptions::BuildBody(QWidget* w) {
  // Uses columns 0 to 2 of the given row. The Custom button is named after the whole list name, so
  // HeadingBackColor gives BUT_HeadingBackColorCustom, which keeps the text and back colours of
  // one element apart.
  const auto colorRow = [this](QGridLayout* grid, int row, const QString& caption, const QString& list, QWidget* parent) {
    grid->addWidget(Caption(caption, parent), row, 0);
    grid->addWidget(ColorList(list, parent), row, 1);
    grid->addWidget(core_forms::NamedButton(QStringLiteral("BUT_") + list + QStringLiteral("Custom"), QStringLiteral("Custom..."), parent), row, 2);
  };

  auto* table = new QGroupBox(QStringLiteral("Table Format"), w);
  auto* tableRow = new QHBoxLayout(table);
  for (const char* name : {"CellPadding", "CellSpacing"}) {
    auto* box = new QLineEdit(table);
    box->setObjectName(QStringLiteral("TXT_") + QString::fromLatin1(name));
    box->setFixedWidth(50);
    const bool padding = name == QLatin1String("CellPadding");
    tableRow->addWidget(Caption(padding ? QStringLiteral("Cell Padding:") : QStringLiteral("Cell Spacing:"), table));
    tableRow->addWidget(box);
    tableRow->addWidget(new UpDown(QStringLiteral("UpDown") + QString::fromLatin1(name), box, table, 0, padding ? 9 : 100));
    tableRow->addSpacing(12);
  }
  auto* borderGrid = new QGridLayout;
  colorRow(borderGrid, 0, QStringLiteral("Border:"), QStringLiteral("BorderBackgroundColor"), table);
  tableRow->addLayout(borderGrid);
  tableRow->addStretch(1);
  w->layout()->addWidget(table);

  ElementRows heading = ElementGroup(QStringLiteral("Heading Format"), w);
  colorRow(heading.Controls, 0, QStringLiteral("Text Color:"), QStringLiteral("HeadingForeColor"), heading.Group);
  colorRow(heading.Controls, 1, QStringLiteral("Back Color:"), QStringLiteral("HeadingBackColor"), heading.Group);
  // Left empty on purpose: LoadTab clears this list and adds its entries each time the body tab is
  // loaded.
  auto* align = new QComboBox(heading.Group);
  align->setObjectName(QStringLiteral("HeadingAlign"));
  heading.Controls->addWidget(Caption(QStringLiteral("Align:"), heading.Group), 2, 0);
  heading.Controls->addWidget(align, 2, 1);
  heading.Controls->addWidget(FontButton(QStringLiteral("Heading"), heading.Group), 2, 2);
  heading.Samples->addWidget(SampleFrame(QStringLiteral("Web Preview"), QStringLiteral("LAB_HeadingFontWeb"), heading.Group));
  heading.Samples->addWidget(SampleFrame(QStringLiteral("Paper Preview"), QStringLiteral("LAB_HeadingFontPaper"), heading.Group));

  ElementRows data = ElementGroup(QStringLiteral("Data Format"), w);
  const struct {
    const char* Caption;
    const char* Rows;
  } kRowGroups[] = {{"Odd Rows/Default", "Odd"}, {"Even Rows", "Even"}};
  // The two row groups take grid rows 0 and 1 and span two columns, which leaves row 2 for the one
  // font button that odd and even rows share. Their lists are named from the row kind, for example
  // DataOddForeColor and DataEvenBackColor.
  for (int g = 0; g < 2; ++g) {
    auto* rowGroup = new QGroupBox(QString::fromLatin1(kRowGroups[g].Caption), data.Group);
    auto* grid = new QGridLayout(rowGroup);
    const QString rows = QString::fromLatin1(kRowGroups[g].Rows);
    colorRow(grid, 0, QStringLiteral("Text:"), QStringLiteral("Data") + rows + QStringLiteral("ForeColor"), rowGroup);
    colorRow(grid, 1, QStringLiteral("Back:"), QStringLiteral("Data") + rows + QStringLiteral("BackColor"), rowGroup);
    data.Controls->addWidget(rowGroup, g, 0, 1, 2);
  }
  data.Controls->addWidget(FontButton(QStringLiteral("Data"), data.Group), 2, 0);
  // The border label shows the border colour around the two row samples.
  for (const QString& kind : {QStringLiteral("Web"), QStringLiteral("Paper")}) {
    auto* frame = new QGroupBox(kind + QStringLiteral(" Preview"), data.Group);
    auto* border = new QLabel(frame);
    border->setObjectName(QStringLiteral("LAB_DataFont") + kind);
    border->setAutoFillBackground(true);
    auto* cells = new QVBoxLayout(border);
    // The border label's own background shows only in these two pixels around and between the
    // samples. With no margin and spacing the samples would cover it and a border colour could not
    // be seen.
    cells->setContentsMargins(2, 2, 2, 2);
    cells->setSpacing(2);
    for (const QString& rows : {QStringLiteral("Odd"), QStringLiteral("Even")}) {
      auto* sample = new QLabel(QString::fromLatin1(kSampleText), border);
      sample->setObjectName(QStringLiteral("LAB_Data") + rows + QStringLiteral("Font") + kind);
      sample->setAutoFillBackground(true);
      sample->setAlignment(Qt::AlignCenter);
      sample->setMinimumSize(150, 30);
      QPalette palette = sample->palette();
      palette.setColor(QPalette::Window, Qt::white);
      sample->setPalette(palette);
      cells->addWidget(sample);
    }
    // A label lays out no children of its own size: the rows give it its size.
    border->setMinimumSize(cells->totalMinimumSize());
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(border);
    frameLayout->addStretch(1);
    frame->setMinimumWidth(190);
    data.Samples->addWidget(frame);
  }
}

void frmReportOptions::BuildFooter(QWidget* w) {
  auto* style = new QGroupBox(QStringLiteral("Footer Style"), w);
  auto* grid = new QGridLayout(style);
  const struct {
    const char* Name;
    const char* Caption;
  } kOptions[] = {{"FooterDefault", "Default"}, {"FooterNone", "None"}, {"FooterCustom", "Custom"}};
  // The three buttons share one parent, so Qt treats them as one exclusive set. Custom has to stay
  // in row 2, because its text box is placed there beside it.
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(QString::fromLatin1(kOptions[i].Caption), style);
    option->setObjectName(QString::fromLatin1(kOptions[i].Name));
    grid->addWidget(option, i, 0);
  }
  auto* custom = new QLineEdit(style);
  custom->setObjectName(QStringLiteral("TXT_CustomFooter"));
  // QLineEdit applies this limit to setText as well as to typing, so a longer stored footer is cut
  // to 200 characters when it is shown.
  custom->setMaxLength(200);
  custom->setMinimumWidth(380);
  grid->addWidget(custom, 2, 1);
  grid->setColumnStretch(1, 1);
  w->layout()->addWidget(style);

  ElementRows rows = ElementGroup(QStringLiteral("Footer Format"), w);
  SingleElementRows(rows, QStringLiteral("Footer"), ColorList(QStringLiteral("FooterForeColor"), rows.Group),
                    FontButton(QStringLiteral("Footer"), rows.Group));
  rows.Samples->addWidget(SampleFrame(QStringLiteral("Web Preview"), QStringLiteral("LAB_FooterFontWeb"), rows.Group));
  rows.Samples->addWidget(SampleFrame(QStringLiteral("Paper Preview"), QStringLiteral("LAB_FooterFontPaper"), rows.Group));
}

void frmReportOptions::BuildWeb(QWidget* w) {
  // Lists made here start empty. LoadTab clears each of them by name and then adds the entries, so
  // a new list needs its name there as well; otherwise a second load would append the entries
  // again.
  const auto list = [](const QString& name, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
  };
  // Fills columns 0 to 3 of one row. Hyperlink gives HyperlinkForeColor,
  // BUT_HyperlinkForeColorCustom and BUT_HyperlinkFont, the same pattern as on the other tabs, so
  // the shared tables can find these controls too.
  const auto colorAndFont = [this](QGridLayout* grid, int row, const QString& caption, const QString& element,
                                   QWidget* parent) {
    const QString listName = element + QStringLiteral("ForeColor");
    grid->addWidget(Caption(caption, parent), row, 0);
    grid->addWidget(ColorList(listName, parent), row, 1);
    grid->addWidget(core_forms::NamedButton(QStringLiteral("BUT_") + listName + QStringLiteral("Custom"), QStringLiteral("Custom..."), parent), row, 2);
    grid->addWidget(FontButton(element, parent), row, 3);
  };

  auto* top = new QHBoxLayout;
  auto* web = new QGroupBox(QStringLiteral("Web"), w);
  auto* webGrid = new QGridLayout(web);
  webGrid->addWidget(Caption(QStringLiteral("Style:"), web), 0, 0);
  webGrid->addWidget(list(QStringLiteral("WebStyle"), web), 0, 1);
  QPushButton* themed = core_forms::NamedButton(QStringLiteral("cmdThemed"), QStringLiteral("..."), web);
  // A push button is normally much wider than three dots, so the width is taken from the text plus
  // 24 pixels for the frame.
  themed->setFixedWidth(themed->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
  webGrid->addWidget(themed, 0, 2, Qt::AlignLeft);
  webGrid->addWidget(Caption(QStringLiteral("Theme:"), web), 1, 0);
  webGrid->addWidget(list(QStringLiteral("ThemeColor"), web), 1, 1);
  webGrid->addWidget(core_forms::NamedButton(QStringLiteral("BUT_ThemeColorCustom"), QStringLiteral("Custom..."), web), 1, 2);
  auto* logo = new QCheckBox(QStringLiteral("Logo"), web);
  logo->setObjectName(QStringLiteral("cbShowLogo"));
  webGrid->addWidget(logo, 2, 1);
  top->addWidget(web);

  auto* right = new QVBoxLayout;
  auto* secondary = new QGroupBox(QStringLiteral("Secondary Font Family"), w);
  auto* secondaryBox = new QLineEdit(secondary);
  secondaryBox->setObjectName(QStringLiteral("TXT_SecondaryFont"));
  secondaryBox->setMaxLength(100);
  secondaryBox->setMinimumWidth(300);
  (new QVBoxLayout(secondary))->addWidget(secondaryBox);
  right->addWidget(secondary);
  auto* back = new QGroupBox(QStringLiteral("Background Image URL"), w);
  auto* backBox = new QLineEdit(back);
  backBox->setObjectName(QStringLiteral("TXT_BackImage"));
  backBox->setMaxLength(100);
  (new QVBoxLayout(back))->addWidget(backBox);
  right->addWidget(back);
  top->addLayout(right, 1);
  // QLayout offers no addLayout, hence the cast. It holds only as long as BuildFrame gives the
  // frame a box layout; a grid there would make this call invalid.
  static_cast<QBoxLayout*>(w->layout())->addLayout(top);

  auto* page = new QGroupBox(QStringLiteral("Page Options"), w);
  auto* pageRow = new QHBoxLayout(page);
  auto* pageGrid = new QGridLayout;
  pageGrid->addWidget(Caption(QStringLiteral("Link Location:"), page), 0, 0);
  pageGrid->addWidget(list(QStringLiteral("HyperlinkLocation"), page), 0, 1);
  pageGrid->addWidget(Caption(QStringLiteral("Style:"), page), 1, 0);
  pageGrid->addWidget(list(QStringLiteral("HyperlinkStyle"), page), 1, 1);
  colorAndFont(pageGrid, 2, QStringLiteral("Links:"), QStringLiteral("Hyperlink"), page);
  colorAndFont(pageGrid, 3, QStringLiteral("Hover:"), QStringLiteral("Hoverlink"), page);
  colorAndFont(pageGrid, 4, QStringLiteral("Visited:"), QStringLiteral("Visitedlink"), page);
  pageGrid->addWidget(Caption(QStringLiteral("Page # Top:"), page), 5, 0);
  pageGrid->addWidget(list(QStringLiteral("PageNumbersTop"), page), 5, 1);
  pageGrid->addWidget(Caption(QStringLiteral("Bottom:"), page), 6, 0);
  pageGrid->addWidget(list(QStringLiteral("PageNumbersBottom"), page), 6, 1);
  pageRow->addLayout(pageGrid);
  auto* rowOptions = new QGroupBox(QStringLiteral("Row Options"), page);
  auto* rowGrid = new QGridLayout(rowOptions);
  auto* hover = new QCheckBox(QStringLiteral("Enable Row Hover"), rowOptions);
  hover->setObjectName(QStringLiteral("cbUseHover"));
  rowGrid->addWidget(hover, 0, 0, 1, 3);
  rowGrid->addWidget(Caption(QStringLiteral("Class:"), rowOptions), 1, 0);
  rowGrid->addWidget(list(QStringLiteral("cb_Class"), rowOptions), 1, 1);
  rowGrid->addWidget(Caption(QStringLiteral("Color:"), rowOptions), 2, 0);
  rowGrid->addWidget(ColorList(QStringLiteral("HoverForeColor"), rowOptions), 2, 1);
  rowGrid->addWidget(core_forms::NamedButton(QStringLiteral("BUT_HoverForeColorCustom"), QStringLiteral("Custom..."), rowOptions), 2, 2);
  rowGrid->setRowStretch(3, 1);
  pageRow->addWidget(rowOptions, 0, Qt::AlignTop);
  pageRow->addStretch(1);
  w->layout()->addWidget(page);

  auto* formatting = new QGroupBox(QStringLiteral("Page Formatting"), w);
  auto* formatGrid = new QGridLayout(formatting);
  formatGrid->addWidget(Caption(QStringLiteral("CSS Style:"), formatting), 0, 0);
  formatGrid->addWidget(list(QStringLiteral("CSSStyle"), formatting), 0, 1);
  formatGrid->addWidget(Caption(QStringLiteral("Body Background:"), formatting), 1, 0);
  formatGrid->addWidget(ColorList(QStringLiteral("BodyBackgroundColor"), formatting), 1, 1);
  formatGrid->addWidget(core_forms::NamedButton(QStringLiteral("BUT_BodyBackgroundColorCustom"), QStringLiteral("Custom..."), formatting), 1, 2);
  auto* oneRow = new QCheckBox(QStringLiteral("Condense Teams Into 1 Row (Bracket Style Reports Only)"), formatting);
  oneRow->setObjectName(QStringLiteral("PickSheet1Row"));
  formatGrid->addWidget(oneRow, 2, 0, 1, 4);
  formatGrid->setColumnStretch(3, 1);
  w->layout()->addWidget(formatting);
}

void frmReportOptions::BuildWebFolders(QWidget* w) {
  const struct {
    const char* Caption;
    const char* Box;
    const char* Browse;
    const char* Frame;
  } kRows[] = {{"Single Report Destination Folder", "TXT_ReportDir", "CB_ReportDir", ""},
               {"Web Site Destination Folder", "TXT_WebReportDir", "CB_WebReportDir", ""},
               {"Report Package Destination Folder", "TXT_PackageReportDir", "CB_PackageReportDir", ""},
               {"Custom HTML Header", "TXT_HeaderHTMLFile", "BUT_HeaderHTMLFile", ""},
               {"Custom HTML Footer", "TXT_FooterHTMLFile", "BUT_FooterHTMLFile", ""},
               {"Custom META Tags", "TXT_MetaHTMLFile", "BUT_MetaHTMLFile", ""},
               {"Custom Generic Entry", "TXT_GenericEntry", "BUT_GenericEntryFile", ""},
               {"Custom CSS File", "TXT_CSSFile", "BUT_CSSFile", "CSSFrame"}};
  // Each row gives a text box and its browse button their own names, since the pairs do not follow
  // one pattern: TXT_ReportDir goes with CB_ReportDir, but TXT_CSSFile with BUT_CSSFile.
  for (const auto& r : kRows) {
    auto* group = new QGroupBox(QString::fromLatin1(r.Caption), w);
    // An empty Frame leaves the group unnamed. Only the CSS row has a name, so that its group as a
    // whole can be found.
    if (*r.Frame) group->setObjectName(QString::fromLatin1(r.Frame));
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(6, 2, 6, 4);
    auto* box = new QLineEdit(group);
    box->setObjectName(QString::fromLatin1(r.Box));
    box->setMaxLength(255);
    box->setMinimumWidth(480);
    row->addWidget(box, 1);
    QPushButton* browse = core_forms::NamedButton(QString::fromLatin1(r.Browse), QStringLiteral("..."), group);
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    row->addWidget(browse);
    w->layout()->addWidget(group);
  }
}

void frmReportOptions::BuildPaper(QWidget* w) {
  const auto box = [](const QString& name, QWidget* parent) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setFixedWidth(70);
    return b;
  };

  auto* printer = new QGroupBox(QStringLiteral("Printer Options"), w);
  auto* printerGrid = new QGridLayout(printer);
  const struct {
    const char* Caption;
    const char* Box;
  } kOffsets[] = {{"Title Area Top:", "TXT_HeadingTop"},
                  {"Title Area Left:", "TXT_HeadingLeft"},
                  {"Body Area Top:", "TXT_BodyTop"},
                  {"Body Area Left:", "TXT_BodyLeft"}};
  for (int i = 0; i < 4; ++i) {
    printerGrid->addWidget(Caption(QString::fromLatin1(kOffsets[i].Caption), printer), i, 0);
    printerGrid->addWidget(box(QString::fromLatin1(kOffsets[i].Box), printer), i, 1);
  }
  const struct {
    const char* Name;
    const char* Caption;
  } kChecks[] = {{"CB_PhysicalPage", "Use Physical Page"},
                 {"CB_ShowGuides", "Show Guides on Preview"},
                 {"CB_CustomBracket", "Use Custom Bracket Settings"}};
  // The checks go into column 3 of rows 0 to 2 and the orientation button follows in row 3, beside
  // the four offsets in columns 0 and 1. Column 2 is only a gap.
  for (int i = 0; i < 3; ++i) {
    auto* check = new QCheckBox(QString::fromLatin1(kChecks[i].Caption), printer);
    check->setObjectName(QString::fromLatin1(kChecks[i].Name));
    printerGrid->addWidget(check, i, 3);
  }
  printerGrid->addWidget(core_forms::NamedButton(QStringLiteral("BUT_Orientation"), QStringLiteral("Page Orientation..."), printer), 3, 3,
                         Qt::AlignLeft);
  printerGrid->setColumnMinimumWidth(2, 30);
  printerGrid->setColumnStretch(4, 1);
  w->layout()->addWidget(printer);

  auto* custom = new QGroupBox(QStringLiteral("Custom Bracket Report Settings"), w);
  auto* grid = new QGridLayout(custom);
  grid->addWidget(Caption(QStringLiteral("Single"), custom), 0, 1, Qt::AlignCenter);
  grid->addWidget(Caption(QStringLiteral("Dual"), custom), 0, 2, Qt::AlignCenter);
  const struct {
    const char* Caption;
    const char* Stem;
  } kMeasures[] = {{"Game Height:", "TXT_GameHeight"},
                   {"Game Spacing:", "TXT_GameSpacing"},
                   {"", "TXT_RegionSpacing"},
                   {"Player Info Left:", "TXT_PlayerInfoPos"}};
  // Row 0 holds the column headings, so measure i sits in row i + 1. Each stem makes two boxes, S
  // in the Single column and D in the Dual column: TXT_GameHeight gives TXT_GameHeightS and
  // TXT_GameHeightD.
  for (int i = 0; i < 4; ++i) {
    QLabel* label = Caption(QString::fromLatin1(kMeasures[i].Caption), custom);
    // This caption is empty in the table because it contains the region word; Form_Load finds the
    // label by this name and writes it.
    if (i == 2) label->setObjectName(QStringLiteral("LAB_AssignmentSpacing"));
    grid->addWidget(label, i + 1, 0);
    grid->addWidget(box(QString::fromLatin1(kMeasures[i].Stem) + QStringLiteral("S"), custom), i + 1, 1);
    grid->addWidget(box(QString::fromLatin1(kMeasures[i].Stem) + QStringLiteral("D"), custom), i + 1, 2);
  }
  grid->addWidget(Caption(QStringLiteral("Width Of Round:"), custom), 0, 4);
  grid->setColumnMinimumWidth(3, 30);
  // All seven rows are made hidden and set to 0, and LoadRoundWidths later shows those that the
  // bracket uses. Row 6 is the champion's, which has a single width but no dual one, hence the k <
  // 6 tests here and in the load, save and reset of the widths.
  for (int k = 0; k < 7; ++k) {
    auto* label = new QLabel(custom);
    label->setObjectName(k < 6 ? QStringLiteral("R%1_Width").arg(k + 1) : QStringLiteral("Champion_Width"));
    label->setMinimumWidth(120);
    label->setVisible(false);
    grid->addWidget(label, k + 1, 4);
    QLineEdit* single = box(reportsettings::SingleWidthBoxes()[static_cast<size_t>(k)], custom);
    single->setText(QStringLiteral("0"));
    single->setVisible(false);
    grid->addWidget(single, k + 1, 5);
    if (k < 6) {
      QLineEdit* dual = box(reportsettings::DualWidthBoxes()[static_cast<size_t>(k)], custom);
      dual->setText(QStringLiteral("0"));
      dual->setVisible(false);
      grid->addWidget(dual, k + 1, 6);
    }
  }
  grid->addWidget(Caption(QStringLiteral("Single"), custom), 0, 5, Qt::AlignCenter);
  grid->addWidget(Caption(QStringLiteral("Dual"), custom), 0, 6, Qt::AlignCenter);
  grid->setColumnStretch(7, 1);
  grid->setRowStretch(8, 1);
  w->layout()->addWidget(custom);
}

void frmReportOptions::BuildNotReady(QWidget* w) {
  auto* group = new QGroupBox(QStringLiteral("If Report Is Not Ready"), w);
  auto* column = new QVBoxLayout(group);
  const struct {
    const char* Name;
    const char* Caption;
  } kOptions[] = {{"RB_DisplayNotReady", "Display Not Ready Information:"},
                  {"RB_LeaveNotify", "Leave Report Out (Notify Me)"},
                  {"RB_LeaveNoNotify", "Leave Report Out (Do Not Notify Me)"}};
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(QString::fromLatin1(kOptions[i].Caption), group);
    option->setObjectName(QString::fromLatin1(kOptions[i].Name));
    column->addWidget(option);
    if (i == 0) {
      auto* text = new QPlainTextEdit(group);
      text->setObjectName(QStringLiteral("txtNotReady"));
      // Without this the Tab key would put a tab character into the text and keyboard users could
      // not leave the box.
      text->setTabChangesFocus(true);
      text->setFixedHeight(text->fontMetrics().lineSpacing() * 5 + 12);
      // Routes the box's events through eventFilter, which takes the default mark off the Ok
      // button while the text has the focus.
      text->installEventFilter(this);
      column->addWidget(text);
    }
  }
  w->layout()->addWidget(group);
}

// ---- opening ----

void frmReportOptions::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  // While this is Y, BeforeClick lets a tab change pass unchecked and ReportStrip_Click stops
  // before it touches CurrentTab and the help topic. It returns to N only after the first tab has
  // been set up below.
  OptionsLoading = QStringLiteral("Y");
  OptionsChanged = QStringLiteral("N");
  // Has to run before LoadReportOptions: a combo box ignores an index for which it has no entry,
  // so the stored colours could not be selected in empty lists.
  FillOptionColorLists();
  ThemeAtLoad = Rec().Int(u"ThemeColor");
  // The word depends on the template type. If it is Region, the check box reads "Include regions"
  // and the label "Region Spacing:".
  const QString region = bracket::RegionWord(Setup().Int(u"TemplateType"));
  Control<QCheckBox>(QStringLiteral("CB_IncludeRegions"))->setText(QStringLiteral("Include ") + region.toLower() + QStringLiteral("s"));
  Control<QLabel>(QStringLiteral("LAB_AssignmentSpacing"))->setText(region + QStringLiteral(" Spacing:"));
  LoadReportOptions();
  CurrentTab = QStringLiteral("G");
  // The strip already stands on its first tab after building, so this may send no currentChanged.
  // Stack page, VisibleFrame, CurrentTab and help topic are therefore set by hand and do not wait
  // for ReportStrip_Click.
  ReportStrip->setCurrentIndex(0);
  stack_->setCurrentIndex(0);
  VisibleFrame = 0;
  core_forms::SetWindowHelpTopic(this, kTabs[0].Help);
  core::HelpContextId() = kTabs[0].Help;
  OptionsLoading = QStringLiteral("N");
  MakeDefaultButtons(0);
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmReportOptions::FillOptionColorLists() {
  // Entries are appended without a clear, so this runs once per dialog. LoadTab only selects in
  // the colour lists and leaves their entries alone.
  for (const ColorListInfo& c : ColorLists()) {
    auto* list = Control<QComboBox>(QString::fromLatin1(c.List));
    for (const QString& name : pool::ColorChoiceNames()) list->addItem(name);
  }
}

// The dialog holds nine Ok buttons, but Enter should press only the one on show, so the other
// eight lose the default mark each time. With okDefault false all nine lose it and Enter presses
// none of them.
void frmReportOptions::MakeDefaultButtons(int frame, bool okDefault) {
  for (int i = 0; i < 9; ++i) {
    Control<QPushButton>(QStringLiteral("BUT_Ok(%1)").arg(i))->setDefault(okDefault && i == frame);
  }
}

// Fills all tabs in kLoadOrder up front, not when they are first shown. That way SaveReportOptions
// can store a tab the user never opened without blanking its members.
void frmReportOptions::LoadReportOptions() {
  for (int tab : kLoadOrder) LoadTab(tab);
}

// Stores all tabs, though Ok checks only the one on show. The others were checked when they were
// left or still hold what LoadTab put there, which is why a refused check must keep the user on
// the tab.
void frmReportOptions::SaveReportOptions() {
  for (int tab : kLoadOrder) SaveTab(tab);
}

// Works through the tables first, then the controls that need a mapping of their own, and
// refreshes the samples last, once lists, colours and fonts hold the stored values. A table row
// belongs to this call only if its Tab matches, so a new option mostly needs a table row and a
// widget of that name.
void frmReportOptions::LoadTab(int tab) {
  pool::ReportRecord& rec = Rec();
  const auto listIndex = [](int value, int count, int fallback) {
    // A value outside the list shows the Defaults entry; Ok then stores that, as a change.
    return value >= 0 && value < count ? value : fallback;
  };

  // The pass over Lists() below appends entries, so these lists are emptied first; otherwise
  // loading the tab again would show each entry twice.
  if (tab == kWeb) {
    for (const char* name : {"WebStyle", "HyperlinkLocation", "HyperlinkStyle", "PageNumbersTop", "PageNumbersBottom",
                             "cb_Class", "CSSStyle"}) {
      Control<QComboBox>(QString::fromLatin1(name))->clear();
    }
    auto* theme = Control<QComboBox>(QStringLiteral("ThemeColor"));
    theme->clear();
    theme->addItems(kThemeEntries);
    // The record itself is changed here, before the list is read. The list then selects entry 1,
    // and SaveTab later compares with 1 and not with 99, so this replacement does not count as a
    // change.
    if (rec.Int(u"HyperlinkStyle") == 99) rec.SetInt(u"HyperlinkStyle", 1);
  }
  if (tab == kBody) Control<QComboBox>(QStringLiteral("HeadingAlign"))->clear();

  for (const ListInfo& l : Lists()) {
    if (l.Tab != tab) continue;
    auto* list = Control<QComboBox>(QString::fromLatin1(l.Control));
    // Entries have to be added before the index is set, as an index beyond the present entries
    // would leave nothing selected.
    list->addItems(l.Entries);
    list->setCurrentIndex(listIndex(rec.Int(QString::fromLatin1(l.Member)), static_cast<int>(l.Entries.size()), l.Default));
  }
  for (const ColorListInfo& c : ColorLists()) {
    if (c.Tab != tab) continue;
    const QString name = QString::fromLatin1(c.List);
    // Valid colour indexes run from 0 to 20: a stored 20 is selected as it is, while 21 or -1
    // falls back to c.Default.
    Control<QComboBox>(name)->setCurrentIndex(listIndex(rec.Int(name), 21, c.Default));
    // Set after the selection, so the custom colour from the record is what remains, whatever a
    // handler of the index change does to the working colour.
    WorkingColors[name] = rec.Int(name + QStringLiteral("Custom"));
  }
  for (const FontInfo& f : Fonts()) {
    if (f.Tab != tab) continue;
    const QString e = QString::fromLatin1(f.Element);
    WorkingFont& font = WorkingFonts[e];
    font.Name = rec.Text(e + QStringLiteral("FontName")).trimmed();
    font.Size = rec.Int(e + QStringLiteral("FontSize"));
    font.Bold = core::YNToBool(rec.Text(e + QStringLiteral("FontBold")));
    font.Italic = core::YNToBool(rec.Text(e + QStringLiteral("FontItalic")));
  }
  for (const CheckInfo& c : Checks()) {
    if (c.Tab == tab) Control<QCheckBox>(QString::fromLatin1(c.Control))->setChecked(IsY(rec.Text(QString::fromLatin1(c.Member))));
  }
  for (const BoxInfo& b : Boxes()) {
    if (b.Tab != tab) continue;
    const QString member = QString::fromLatin1(b.Member);
    // Number boxes show the whole number from the record. For text, SetupMember tells which record
    // owns it, the pool's setup or the report options, and SaveTab makes the same split.
    const QString value = b.Number ? QString::number(rec.Int(member))
                          : b.SetupMember ? Setup().Text(member).trimmed()
                                          : rec.Text(member).trimmed();
    Control<QLineEdit>(QString::fromLatin1(b.Control))->setText(value);
  }

  switch (tab) {
    case kGeneral: {
      const auto style = [&](const char* list, const char16_t* member) {
        // Only S selects entry 0; D, blank or anything else selects entry 1.
        Control<QComboBox>(QString::fromLatin1(list))->setCurrentIndex(rec.Text(member).trimmed() == QLatin1String("S") ? 0 : 1);
      };
      style("lstPaperBracket", u"PaperBracketStyle");
      style("lstWebBracket", u"WebBracketStyle");
      break;
    }
    case kFooter: {
      const QString footer = rec.Text(u"Footer").trimmed();
      // D and N have buttons of their own, and any other value, blank included, selects Custom.
      // SaveTab then writes C for it.
      Control<QRadioButton>(footer == QLatin1String("D")   ? QStringLiteral("FooterDefault")
                            : footer == QLatin1String("N") ? QStringLiteral("FooterNone")
                                                           : QStringLiteral("FooterCustom"))
          ->setChecked(true);
      break;
    }
    case kWeb: {
      // The theme list's own handling recomputes the working colour; the stored one wins.
      auto* theme = Control<QComboBox>(QStringLiteral("ThemeColor"));
      // Two fallbacks, each limited to 0 to 6: a stored theme out of range gives way to the
      // template's, and a template theme out of range to 0. A stored 9 with template theme 3
      // selects 3; with template theme 12 it selects 0.
      const int fallback = listIndex(setup::templateRecord().ThemeColor, 7, 0);
      theme->setCurrentIndex(listIndex(rec.Int(u"ThemeColor"), 7, fallback));
      WorkingColors[QStringLiteral("ThemeColor")] = rec.Int(u"ThemeColorCustom");
      break;
    }
    case kPaper: {
      // Relies on the Checks pass above having already put the stored choice into the check box.
      EnableCustomBracketFields(Control<QCheckBox>(QStringLiteral("CB_CustomBracket"))->isChecked());
      LoadRoundWidths();
      break;
    }
    case kNotReady: {
      const QString notReady = rec.Text(u"NotReady").trimmed();
      // 3 and 2 have buttons of their own; any other value, blank included, selects
      // RB_LeaveNotify, which SaveTab stores as 1.
      Control<QRadioButton>(notReady == QLatin1String("3")   ? QStringLiteral("RB_DisplayNotReady")
                            : notReady == QLatin1String("2") ? QStringLiteral("RB_LeaveNoNotify")
                                                             : QStringLiteral("RB_LeaveNotify"))
          ->setChecked(true);
      Control<QPlainTextEdit>(QStringLiteral("txtNotReady"))->setPlainText(rec.Text(u"NotReadyText").trimmed());
      break;
    }
    default:
      break;
  }
  RefreshTabSamples(tab);
  if (tab == kWeb) ShowWebBackgroundSamples();
}

void frmReportOptions::SaveTab(int tab) {
  pool::ReportRecord& rec = Rec();
  // Compares before it stores, since afterwards the old value is gone. It can raise OptionsChanged
  // but never lowers it, so an earlier edit stays counted. Custom colours, fonts, checks and boxes
  // are stored in this method without a comparison. A stored index that was out of range at load
  // also counts as a change, because the list shows the default in its place.
  const auto compareStore = [&](const QString& member, int value) {
    if (rec.Int(member) != value) OptionsChanged = QStringLiteral("Y");
    rec.SetInt(member, value);
  };

  for (const ListInfo& l : Lists()) {
    if (l.Tab == tab) compareStore(QString::fromLatin1(l.Member), Control<QComboBox>(QString::fromLatin1(l.Control))->currentIndex());
  }
  for (const ColorListInfo& c : ColorLists()) {
    if (c.Tab != tab) continue;
    const QString name = QString::fromLatin1(c.List);
    compareStore(name, Control<QComboBox>(name)->currentIndex());
    rec.SetInt(name + QStringLiteral("Custom"), WorkingColors.value(name));
  }
  for (const FontInfo& f : Fonts()) {
    if (f.Tab != tab) continue;
    const QString e = QString::fromLatin1(f.Element);
    // LoadTab must have filled this entry. The lookup creates a missing one with default values,
    // and those would then overwrite the stored font.
    const WorkingFont& font = WorkingFonts[e];
    rec.SetText(e + QStringLiteral("FontName"), font.Name);
    rec.SetInt(e + QStringLiteral("FontSize"), font.Size);
    rec.SetText(e + QStringLiteral("FontBold"), core::BoolToYN(font.Bold ? -1 : 0));
    rec.SetText(e + QStringLiteral("FontItalic"), core::BoolToYN(font.Italic ? -1 : 0));
  }
  for (const CheckInfo& c : Checks()) {
    if (c.Tab != tab) continue;
    rec.SetText(QString::fromLatin1(c.Member),
                Control<QCheckBox>(QString::fromLatin1(c.Control))->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
  }
  for (const BoxInfo& b : Boxes()) {
    if (b.Tab != tab) continue;
    const QString member = QString::fromLatin1(b.Member);
    const QString text = Control<QLineEdit>(QString::fromLatin1(b.Control))->text();
    if (b.Number) {
      // The tab's check let only numbers through; anything else keeps the stored value.
      if (const std::optional<double> value = reportsettings::NumericValue(text)) {
        // The record holds whole numbers, so a typed fraction is rounded, with halves going to the
        // even neighbour: 12.5 is stored as 12 and 13.5 as 14.
        rec.SetInt(member, core::RoundHalfEven(*value));
      }
    } else if (b.SetupMember) {
      Setup().SetText(member, text.trimmed());
    } else {
      // AsTyped keeps spaces at either end, where they are part of the value; other texts lose
      // them.
      rec.SetText(member, b.AsTyped ? text : text.trimmed());
    }
  }

  switch (tab) {
    case kGeneral: {
      const auto style = [&](const char* list, const char16_t* member) {
        const int shown = Control<QComboBox>(QString::fromLatin1(list))->currentIndex();
        const QString stored = rec.Text(member).trimmed();
        // Counts as a change only if a known letter is replaced by the other one: S stored with
        // entry 1 on show does, a blank value does not. The line after it writes S or D in either
        // case, so a blank is filled in without marking the pool changed.
        if ((stored == QLatin1String("S") && shown == 1) || (stored == QLatin1String("D") && shown == 0)) {
          OptionsChanged = QStringLiteral("Y");
        }
        rec.SetText(member, shown == 0 ? QStringLiteral("S") : QStringLiteral("D"));
      };
      style("lstPaperBracket", u"PaperBracketStyle");
      style("lstWebBracket", u"WebBracketStyle");
      break;
    }
    case kFooter:
      // C is what remains when neither Default nor None is checked, matching the way LoadTab
      // selects Custom.
      rec.SetText(u"Footer", Control<QRadioButton>(QStringLiteral("FooterDefault"))->isChecked() ? QStringLiteral("D")
                             : Control<QRadioButton>(QStringLiteral("FooterNone"))->isChecked()  ? QStringLiteral("N")
                                                                                                 : QStringLiteral("C"));
      break;
    case kWeb:
      compareStore(QStringLiteral("ThemeColor"), Control<QComboBox>(QStringLiteral("ThemeColor"))->currentIndex());
      rec.SetInt(u"ThemeColorCustom", WorkingColors.value(QStringLiteral("ThemeColor")));
      break;
    case kPaper:
      SaveRoundWidths();
      break;
    case kNotReady:
      // Writes the numbers LoadTab reads: 3 to display the text, 2 to leave the report out without
      // notice, and 1 in the remaining case.
      rec.SetText(u"NotReady", Control<QRadioButton>(QStringLiteral("RB_DisplayNotReady"))->isChecked() ? QStringLiteral("3")
                               : Control<QRadioButton>(QStringLiteral("RB_LeaveNoNotify"))->isChecked() ? QStringLiteral("2")
                                                                                                         : QStringLiteral("1"));
      rec.SetText(u"NotReadyText", Control<QPlainTextEdit>(QStringLiteral("txtNotReady"))->toPlainText().trimmed());
      break;
    default:
      break;
  }
}

// Puts defaults into the controls and the working colours and fonts only. The report record is
// untouched until Ok, so Cancel after Defaults keeps the stored options. Some defaults come from
// the tables and some from the template record.
void frmReportOptions::ResetTab(int tab) {
  const setup::TemplateRecord& tmpl = setup::templateRecord();
  for (const ListInfo& l : Lists()) {
    if (l.Tab == tab) Control<QComboBox>(QString::fromLatin1(l.Control))->setCurrentIndex(l.Default);
  }
  for (const ColorListInfo& c : ColorLists()) {
    if (c.Tab != tab) continue;
    // The custom colour goes in before the selection changes, so a handler run by the new index
    // already finds the default there.
    WorkingColors[QString::fromLatin1(c.List)] = c.DefaultCustom;
    Control<QComboBox>(QString::fromLatin1(c.List))->setCurrentIndex(c.Default);
  }
  for (const FontInfo& f : Fonts()) {
    // The braces follow the member order of WorkingFont: name, bold, italic, size. The face is
    // looked up at reset time, so it follows the report font setting as it is now.
    if (f.Tab == tab) WorkingFonts[QString::fromLatin1(f.Element)] = {DefaultFaceName(f.Face), f.Bold, f.Italic, f.Size};
  }
  for (const CheckInfo& c : Checks()) {
    if (c.Tab != tab) continue;
    // A default of T takes the answer from the template's PrintRegions; any other default is a
    // plain Y or not.
    const bool on = QLatin1String(c.Default) == QLatin1String("T") ? tmpl.PrintRegions.trimmed() == QLatin1String("Y")
                                                                    : QLatin1String(c.Default) == QLatin1String("Y");
    Control<QCheckBox>(QString::fromLatin1(c.Control))->setChecked(on);
  }
  for (const BoxInfo& b : Boxes()) {
    // A null Default means that the box has none, and a reset leaves its text alone. That is
    // different from an empty string, which clears the box.
    if (b.Tab == tab && b.Default) Control<QLineEdit>(QString::fromLatin1(b.Control))->setText(QString::fromLatin1(b.Default));
  }
  switch (tab) {
    case kGeneral:
      Control<QComboBox>(QStringLiteral("lstPaperBracket"))->setCurrentIndex(tmpl.PaperBracketStyle.trimmed() == QLatin1String("S") ? 0 : 1);
      Control<QComboBox>(QStringLiteral("lstWebBracket"))->setCurrentIndex(tmpl.WebBracketStyle.trimmed() == QLatin1String("S") ? 0 : 1);
      break;
    case kFooter:
      Control<QRadioButton>(QStringLiteral("FooterDefault"))->setChecked(true);
      break;
    case kWeb: {
      // Entries 0 to 6 are valid; a template theme outside them resets to 0, as LoadTab does with
      // its second fallback.
      const int theme = tmpl.ThemeColor >= 0 && tmpl.ThemeColor <= 6 ? tmpl.ThemeColor : 0;
      auto* list = Control<QComboBox>(QStringLiteral("ThemeColor"));
      // Selecting the index that is already current sends no signal, so the handler is called
      // directly. Without this branch a custom colour chosen under the same theme would survive
      // the reset.
      if (list->currentIndex() == theme) {
        ThemeColor_Click();
      } else {
        list->setCurrentIndex(theme);
      }
      break;
    }
    case kPaper:
      // Disabling the boxes blocks typing but not setText, so ResetRoundWidths can still fill
      // them.
      EnableCustomBracketFields(false);
      ResetRoundWidths();
      break;
    case kNotReady:
      Control<QRadioButton>(QStringLiteral("RB_LeaveNotify"))->setChecked(true);
      Control<QPlainTextEdit>(QStringLiteral("txtNotReady"))
          ->setPlainText(QStringLiteral("This report is not yet available.  Check back later in the tournament."));
      break;
    default:
      break;
  }
  RefreshTabSamples(tab);
  if (tab == kWeb) ShowWebBackgroundSamples();
}

void frmReportOptions::RefreshTabSamples(int tab) {
  // The web, folder, paper and not-ready tabs hold no text samples, so nothing is done for them.
  // Backgrounds that follow the web page settings are a separate step, ShowWebBackgroundSamples,
  // which callers run after the web tab.
  switch (tab) {
    case kGeneral:
      ShowTitleSample();
      ShowSubTitleSample();
      break;
    case kHeader1:
      ShowAsOfTitleSample();
      ShowPlayerHeadingSample();
      ShowPlayerDataSample();
      break;
    case kHeader2:
      ShowTieBreakSample();
      ShowScoringSample();
      ShowCommentsSample();
      break;
    case kBody:
      ShowHeadingSample();
      ShowDataSample();
      break;
    case kFooter:
      ShowFooterSample();
      break;
    default:
      break;
  }
}

// ---- the round widths of the printed bracket ----

void frmReportOptions::LoadRoundWidths() {
  // The boxes are tied to positions, not to fixed rounds: box k stands for round first + k. With
  // first at 3, box 0 is round 3 and box 3 is round 6. A result of 0 means that the team count
  // gives no first round, and the boxes keep the hidden state they were built in.
  const int first = reportsettings::FirstRoundOfTeams(Setup().Int(u"NumberOfTeams"));
  if (first == 0) return;
  for (int k = 0; k < 7; ++k) {
    const QString member = reportsettings::SingleWidthMember(first, k);
    auto* box = Control<QLineEdit>(reportsettings::SingleWidthBoxes()[static_cast<size_t>(k)]);
    auto* label = Control<QLabel>(k < 6 ? QStringLiteral("R%1_Width").arg(k + 1) : QStringLiteral("Champion_Width"));
    // An empty member name means that this bracket has no such round. Its box and label are hidden
    // and the box is set to 0, so no width from another bracket stays behind in it.
    box->setVisible(!member.isEmpty());
    label->setVisible(!member.isEmpty());
    box->setText(member.isEmpty() ? QStringLiteral("0") : QString::number(Rec().Int(member)));
    const int round = first + k;
    // Only rounds 1 to 6 have a name member; round 7 is the champion. With first at 3 that is box
    // 4. For later boxes the name is dropped again below, provided their member is empty.
    const QString name = round <= 6 ? Setup().Text(QStringLiteral("Round%1_Name").arg(round)) : Setup().Text(u"Champion_Name");
    label->setText(member.isEmpty() ? QString() : core::TrimRight(name) + QStringLiteral(":"));
    if (k < 6) {
      const QString dualMember = reportsettings::DualWidthMember(first, k);
      auto* dual = Control<QLineEdit>(reportsettings::DualWidthBoxes()[static_cast<size_t>(k)]);
      dual->setVisible(!dualMember.isEmpty());
      dual->setText(dualMember.isEmpty() ? QStringLiteral("0") : QString::number(Rec().Int(dualMember)));
    }
  }
}

void frmReportOptions::SaveRoundWidths() {
  const int first = reportsettings::FirstRoundOfTeams(Setup().Int(u"NumberOfTeams"));
  if (first == 0) return;
  // Skips positions without a member, and a text that is not a number leaves the stored width as
  // it was. Fractions are rounded as in SaveTab.
  const auto store = [](const QString& member, const QString& text) {
    if (member.isEmpty()) return;
    if (const std::optional<double> value = reportsettings::NumericValue(text)) Rec().SetInt(member, core::RoundHalfEven(*value));
  };
  for (int k = 0; k < 7; ++k) {
    store(reportsettings::SingleWidthMember(first, k), Control<QLineEdit>(reportsettings::SingleWidthBoxes()[static_cast<size_t>(k)])->text());
    if (k < 6) store(reportsettings::DualWidthMember(first, k), Control<QLineEdit>(reportsettings::DualWidthBoxes()[static_cast<size_t>(k)])->text());
  }
  // Rounds before the first one are not played in this bracket, so their widths are cleared. With
  // first at 3, Round1 and Round2 get 0 for both S and D; with first at 1 the loop does nothing.
  for (int round = 1; round < first; ++round) {
    Rec().SetInt(QStringLiteral("Round%1WidthS").arg(round), 0);
    Rec().SetInt(QStringLiteral("Round%1WidthD").arg(round), 0);
  }
}

void frmReportOptions::ResetRoundWidths() {
  // The first box in use gets 1500 and later ones 1000; positions without a member get 0. Only the
  // texts change here, and SaveRoundWidths stores them on Ok.
  const int first = reportsettings::FirstRoundOfTeams(Setup().Int(u"NumberOfTeams"));
  if (first == 0) return;
  for (int k = 0; k < 7; ++k) {
    const bool used = !reportsettings::SingleWidthMember(first, k).isEmpty();
    Control<QLineEdit>(reportsettings::SingleWidthBoxes()[static_cast<size_t>(k)])
        ->setText(!used ? QStringLiteral("0") : k == 0 ? QStringLiteral("1500") : QStringLiteral("1000"));
    if (k < 6) {
      const bool dualUsed = !reportsettings::DualWidthMember(first, k).isEmpty();
      Control<QLineEdit>(reportsettings::DualWidthBoxes()[static_cast<size_t>(k)])
          ->setText(!dualUsed ? QStringLiteral("0") : k == 0 ? QStringLiteral("1500") : QStringLiteral("1000"));
    }
  }
}

void frmReportOptions::EnableCustomBracketFields(bool enabled) {
  // Collects every measure box by name, the S and D forms included. A new measure in BuildPaper
  // needs its stem here too, or it stays open for typing while the custom settings are off. Hidden
  // width boxes are switched along with the rest, which does not show them.
  QStringList boxes;
  for (const QString& b : reportsettings::SingleWidthBoxes()) boxes << b;
  for (const QString& b : reportsettings::DualWidthBoxes()) boxes << b;
  for (const char* stem : {"TXT_PlayerInfoPos", "TXT_GameHeight", "TXT_GameSpacing", "TXT_RegionSpacing"}) {
    boxes << QString::fromLatin1(stem) + QStringLiteral("S") << QString::fromLatin1(stem) + QStringLiteral("D");
  }
  for (const QString& b : boxes) Control<QLineEdit>(b)->setEnabled(enabled);
}

// ---- tabs, Ok, Defaults, Cancel, Help ----

bool frmReportOptions::ReportStrip_BeforeClick(int) {
  // The index of the wanted tab is not used: the tab being left is the one checked, found through
  // CurrentTab. While the dialog loads nothing is checked, since the controls may be only partly
  // filled.
  if (OptionsLoading == QLatin1String("Y")) return true;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // ValidateTab only ever sets this to Y, so a refusal left from the last attempt would block each
  // later change if it were not cleared first.
  ValidationFailed = QStringLiteral("N");
  ValidateTab();
  if (ValidationFailed == QLatin1String("Y")) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return false;
  }
  // The hourglass stays on at this point; ReportStrip_Click puts the normal pointer back once the
  // new frame is up.
  return true;
}

void frmReportOptions::ReportStrip_Click(int n) {
  // n is one-based and VisibleFrame zero-based, so this catches a signal for the frame already on
  // show. Tab 4 shows stack page 3 and uses kTabs[3].
  if (n == VisibleFrame + 1) return;
  stack_->setCurrentIndex(n - 1);
  VisibleFrame = n - 1;
  if (OptionsLoading == QLatin1String("Y")) return;
  const TabInfo& tab = kTabs[n - 1];
  // The letter decides which checks ValidateTab runs and which tab BUT_Reset_Click resets, so it
  // must change together with the frame.
  CurrentTab = QString::fromLatin1(tab.Letter);
  core_forms::SetWindowHelpTopic(this, tab.Help);
  core::HelpContextId() = tab.Help;
  MakeDefaultButtons(n - 1);
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmReportOptions::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  ValidationFailed = QStringLiteral("N");
  ValidateTab();
  if (ValidationFailed == QLatin1String("Y")) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return;
  }
  SaveReportOptions();
  // Set before accept(), so the flag is already right when exec() returns to the caller.
  OptionsAccepted = true;
  accept();
  // Tested only after SaveReportOptions, because comparing the lists there may be what raises the
  // flag. accept() closes the dialog but returns here, so the members can still be read.
  if (OptionsChanged == QLatin1String("Y")) pool::state().PoolChanged = QStringLiteral("Y");
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmReportOptions::BUT_Reset_Click() {
  for (int i = 0; i < 9; ++i) {
    // The tab is found by its letter and reset by its position in kTabs, so the letters must
    // differ from each other. The change flag is set even if the values already were the defaults,
    // but it counts only when Ok follows.
    if (CurrentTab == QLatin1String(kTabs[i].Letter)) ResetTab(i);
  }
  OptionsChanged = QStringLiteral("Y");
}

void frmReportOptions::BU_Help_Click() { core::ShowHelp(QStringLiteral("Sensative")); }

void frmReportOptions::reject() {
  // QDialog sends Escape and the window's close button through reject() as well, so those ways out
  // also leave OptionsAccepted false.
  OptionsAccepted = false;
  QDialog::reject();
}

bool frmReportOptions::eventFilter(QObject* watched, QEvent* event) {
  // Enter in the not-ready text starts a new line instead of pressing Ok.
  if (watched->objectName() == QLatin1String("txtNotReady")) {
    if (event->type() == QEvent::FocusIn) {
      core_forms::SelectAllText(static_cast<QWidget*>(watched));
      MakeDefaultButtons(VisibleFrame, false);
    } else if (event->type() == QEvent::FocusOut) {
      MakeDefaultButtons(VisibleFrame, true);
    }
  }
  // The focus events are only watched. Passing them on, and not returning true, lets the text box
  // handle them as usual.
  return QDialog::eventFilter(watched, event);
}

// ---- the checks ----

void frmReportOptions::Refuse(const QString& message, const QString& box) {
  // The caller has set the hourglass, so the pointer goes back to normal before the message waits
  // for an answer. An empty box name means that no single field is at fault, and only the message
  // appears. The callers learn of the refusal through ValidationFailed alone.
  core::SetMousePointer(core::POINTER_DEFAULT);
  core::ShowMessage(message, core::MB_ICONINFORMATION, core::kMessageTitle);
  if (!box.isEmpty()) core_forms::SelectAllText(Control<QWidget>(box));
  ValidationFailed = QStringLiteral("Y");
}

void frmReportOptions::ValidateTab() {
  const auto text = [this](const QString& box) { return Control<QLineEdit>(box)->text(); };
  // The checks return an empty optional when all is well, so this does nothing in that case and
  // reports the refusal otherwise.
  const auto refuse = [this](const std::optional<reportsettings::OptionRefusal>& r) {
    if (r) Refuse(r->Message, r->Box);
  };
  // An unexpected failure inside a check keeps the tab shown, with its own sentence.
  const auto trapped = [this](const char* what, const std::function<void()>& check) {
    try {
      check();
    } catch (const std::exception& e) {
      // One handler serves all standard exceptions, so running out of memory is told apart by its
      // type: it is reported as 7 with a fixed text, and anything else as 5 with the exception's
      // own text. An exception not derived from std::exception is not caught here.
      const bool memory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
      core::SetMousePointer(core::POINTER_DEFAULT);
      core::ShowMessage(QStringLiteral("An error has been encountered trying to validate the %1 report information.\n\n"
                                       "Error number: %2 - %3")
                            .arg(QString::fromLatin1(what))
                            .arg(memory ? 7 : 5)
                            .arg(memory ? QStringLiteral("Out of memory") : QString::fromLocal8Bit(e.what())),
                        core::MB_ICONINFORMATION, core::kMessageTitle);
      ValidationFailed = QStringLiteral("Y");
    }
  };
  // An empty CurrentTab becomes a null character, which matches no case, so nothing is checked and
  // the tab passes.
  const QChar tab = CurrentTab.isEmpty() ? QChar() : CurrentTab[0];
  switch (tab.toLatin1()) {
    case 'G':
      trapped("general", [&] { refuse(reportsettings::CheckGeneralOptions(text(QStringLiteral("TXT_LineSize")))); });
      break;
    case 'H':
      trapped("header", [] {});
      break;
    case 'D':
      break;
    case 'B':
      trapped("body", [&] {
        refuse(reportsettings::CheckBodyOptions(text(QStringLiteral("TXT_CellPadding")), text(QStringLiteral("TXT_CellSpacing"))));
      });
      break;
    case 'F':
      trapped("footer", [] {});
      break;
    case 'W':
      trapped("HTML", [&] {
        // The choices are read from the lists and not from the record, which still holds the old
        // values until Ok.
        refuse(reportsettings::CheckThemeChoice(Control<QComboBox>(QStringLiteral("WebStyle"))->currentIndex(),
                                                Control<QComboBox>(QStringLiteral("ThemeColor"))->currentIndex(),
                                                setup::templateRecord().ThemeColor, Setup().Int(u"TemplateType")));
      });
      break;
    case 'X': {
      // The check works on copies and may alter them, so the boxes are brought into line
      // afterwards. The names in boxes must stand in the same order as dirs.
      QString dirs[3] = {text(QStringLiteral("TXT_ReportDir")), text(QStringLiteral("TXT_WebReportDir")),
                         text(QStringLiteral("TXT_PackageReportDir"))};
      const std::optional<reportsettings::OptionRefusal> refusal =
          reportsettings::CheckDestinationFolders(dirs[0], dirs[1], dirs[2]);
      const char* const boxes[3] = {"TXT_ReportDir", "TXT_WebReportDir", "TXT_PackageReportDir"};
      for (int i = 0; i < 3; ++i) {
        auto* box = Control<QLineEdit>(QString::fromLatin1(boxes[i]));
        // Done before refuse(), because setText drops a selection and would undo the marking of
        // the faulty box. A box whose text did not change is left alone and sends no change
        // signal.
        if (box->text() != dirs[i]) box->setText(dirs[i]);
      }
      refuse(refusal);
      break;
    }
    case 'P':
      trapped("paper", [&] {
        // The check gets the text function itself and fetches the boxes it wants by name. The
        // region word goes along because the spacing box is labelled with it.
        refuse(reportsettings::CheckBracketGeometry(text, bracket::RegionWord(Setup().Int(u"TemplateType"))));
      });
      break;
    case 'N':
      refuse(reportsettings::CheckNotReadyText(Control<QRadioButton>(QStringLiteral("RB_DisplayNotReady"))->isChecked(),
                                               Control<QPlainTextEdit>(QStringLiteral("txtNotReady"))->toPlainText()));
      break;
    default:
      break;
  }
}

// ---- the command ----

void ShowReportOptions(QWidget* parent) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  QString failure;
  try {
    // The constructor already builds and loads the whole dialog, so failures while opening are
    // caught as well as those while it runs. The result of exec() is not needed: BUT_Ok_Click has
    // stored everything by then.
    frmReportOptions form(parent);
    form.exec();
  } catch (const std::bad_alloc&) {
    // This handler must stand before the one for std::exception, from which bad_alloc derives, or
    // it would never be reached.
    failure = QStringLiteral(
        "Your computer is currently too low on system resources to open the Report Options window.\r\n\r\n"
        "Please close any applications, documents, or other files that you have open and try again.");
  } catch (const std::exception& e) {
    failure = QStringLiteral("An error occurred trying to load the Report Options window.\n\nError: 5/") +
              QString::fromLocal8Bit(e.what());
  }
  // The message waits until after the try block, when the dialog and its widgets have been
  // destroyed. This matters most when memory has run out.
  if (!failure.isEmpty()) {
    core::ShowMessage(failure, core::MB_ICONINFORMATION, core::kMessageTitle);
  }
  // Reached after a normal close and after a caught failure alike, so the hourglass set at the
  // start does not stay on.
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace reportsettings_forms
