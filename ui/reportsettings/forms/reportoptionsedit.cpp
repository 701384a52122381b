// The controls of Report Options that act while the manager edits: the font and colour
// buttons, the samples, the lists and boxes that enable others or change a caption, the
// browse and folder buttons, and the change handlers of the boxes.
#include <QCheckBox>
#include <algorithm>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/services.h"
#include "core/shell.h"
#include "core/state.h"
#include "platform/forms/dialogs.h"
#include "pool/colortables.h"
#include "pool/state.h"
#include "poolops/lifecycle.h"
#include "reports/html/colors.h"
#include "ui/reportsettings/forms/frmReportOptions.h"
#include "ui/reportsettings/forms/reportoptionsdata.h"
#include "ui/reportsettings/layouts.h"
#include "ui/reportsettings/optionchecks.h"

namespace reportsettings_forms {

using namespace options;

namespace {

// Colours travel as one number with red in the low byte, then green, then blue, so 255 is pure red
// and 16711680 pure blue. Bits above the third byte are masked off here.
QColor ColorOf(qint64 rgb) { return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)); }
// The inverse of ColorOf. Alpha is dropped, so a colour survives the round trip through a label's
// palette and can be compared as a plain number.
qint64 RgbOf(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

void SetTextColor(QLabel* label, qint64 rgb) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, ColorOf(rgb));
  label->setPalette(palette);
}
void SetBackColor(QLabel* label, qint64 rgb) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, ColorOf(rgb));
  label->setPalette(palette);
}
// The sample labels double as storage: the colour painted last is read back from the palette, and
// ApplyTitleSafetyColors and the heading and data samples depend on that.
qint64 TextColor(const QLabel* label) { return RgbOf(label->palette().color(QPalette::WindowText)); }
qint64 BackColor(const QLabel* label) { return RgbOf(label->palette().color(QPalette::Window)); }

qint64 TableColor(int index) { return pool::PaperColorOfIndex(index); }
const qint64 kWhiteColor = 255 + 256 * 255 + 65536 * 255;

bool IsYes(const QString& text) { return text.trimmed() == QLatin1String("Y"); }

}  // namespace

// Loading fills the same controls the user edits and so fires the same signals. Without the
// OptionsLoading test, a dialog that had just opened would already count as changed.
void frmReportOptions::MarkChanged() {
  if (OptionsLoading != QLatin1String("Y")) OptionsChanged = QStringLiteral("Y");
}

// Binds handlers to controls found by name, mostly names built from the option tables: list
// TitleForeColor gives button BUT_TitleForeColorCustom. A new table row therefore needs controls
// named to match. Run it once per dialog, because a second run would connect the lambdas again and
// each click would act twice.
void frmReportOptions::ConnectHandlers() {
  for (const ColorListInfo& c : ColorLists()) {
    const QString list = QString::fromLatin1(c.List);
    // The name is captured by value because it is local to the loop pass and the handler runs long
    // after it has gone.
    connect(Control<QComboBox>(list), &QComboBox::currentIndexChanged, this, [this, list] { ColorList_Click(list); });
    connect(Control<QPushButton>(QStringLiteral("BUT_") + list + QStringLiteral("Custom")), &QPushButton::clicked, this,
            [this, list] { CustomColor_Click(list); });
  }
  // The theme list is wired apart from the other colour lists: its Custom entry has another index,
  // and its choice recomputes a working colour instead of only repainting one element.
  connect(Control<QComboBox>(QStringLiteral("ThemeColor")), &QComboBox::currentIndexChanged, this,
          &frmReportOptions::ThemeColor_Click);
  connect(Control<QPushButton>(QStringLiteral("BUT_ThemeColorCustom")), &QPushButton::clicked, this,
          [this] { CustomColor_Click(QStringLiteral("ThemeColor")); });
  connect(Control<QComboBox>(QStringLiteral("HeadingAlign")), &QComboBox::currentIndexChanged, this, [this] {
    if (OptionsLoading != QLatin1String("Y")) ShowHeadingSample();
  });
  for (const FontInfo& f : Fonts()) {
    const QString element = QString::fromLatin1(f.Element);
    connect(Control<QPushButton>(QStringLiteral("BUT_") + element + QStringLiteral("Font")), &QPushButton::clicked, this,
            [this, element] { FontButton_Click(element); });
  }
  connect(Control<QComboBox>(QStringLiteral("WebStyle")), &QComboBox::currentIndexChanged, this, &frmReportOptions::WebStyle_Click);
  connect(Control<QPushButton>(QStringLiteral("cmdThemed")), &QPushButton::clicked, this, &frmReportOptions::cmdThemed_Click);
  connect(Control<QComboBox>(QStringLiteral("CSSStyle")), &QComboBox::currentIndexChanged, this, &frmReportOptions::CSSStyle_Click);
  connect(Control<QComboBox>(QStringLiteral("cb_Class")), &QComboBox::currentIndexChanged, this, &frmReportOptions::cb_Class_Click);
  // toggled also fires when code sets the box, so the bracket fields are enabled or disabled
  // during loading too, while MarkChanged ignores that phase.
  connect(Control<QCheckBox>(QStringLiteral("CB_CustomBracket")), &QCheckBox::toggled, this,
          &frmReportOptions::CB_CustomBracket_Click);
  connect(Control<QPushButton>(QStringLiteral("BUT_Orientation")), &QPushButton::clicked, this,
          &frmReportOptions::BUT_Orientation_Click);
  for (const char* button : {"BUT_HeaderHTMLFile", "BUT_FooterHTMLFile", "BUT_MetaHTMLFile", "BUT_GenericEntryFile", "BUT_CSSFile"}) {
    const QString name = QString::fromLatin1(button);
    connect(Control<QPushButton>(name), &QPushButton::clicked, this, [this, name] { BrowseFile_Click(name); });
  }
  for (const char* button : {"CB_ReportDir", "CB_WebReportDir", "CB_PackageReportDir"}) {
    const QString name = QString::fromLatin1(button);
    connect(Control<QPushButton>(name), &QPushButton::clicked, this, [this, name] { BrowseFolder_Click(name); });
  }

  // The boxes: a change marks the dialog changed; the focus selects the whole text.
  QStringList boxes;
  for (const BoxInfo& b : Boxes()) boxes << QString::fromLatin1(b.Control);
  for (const QString& b : reportsettings::SingleWidthBoxes()) boxes << b;
  for (const QString& b : reportsettings::DualWidthBoxes()) boxes << b;
  for (const QString& name : boxes) {
    auto* box = Control<QLineEdit>(name);
    // textChanged reports setText as well as typing, so text that code puts into one of these
    // boxes counts as a change too, except while loading.
    connect(box, &QLineEdit::textChanged, this, &frmReportOptions::MarkChanged);
    core_forms::SelectAllTextOnFocus(box);
  }
  auto* notReady = Control<QPlainTextEdit>(QStringLiteral("txtNotReady"));
  // QPlainTextEdit has no maximum length of its own, so the limit of 500 is applied again at each
  // change, before the change is marked.
  connect(notReady, &QPlainTextEdit::textChanged, this, [this, notReady] {
    core_forms::LimitStoredLength(notReady, 500);
    MarkChanged();
  });
  for (const char* name : {"CB_IncludeRegions", "CB_LineOnOff", "CB_IncludeTime", "cbShowLogo", "cbUseHover",
                           "PickSheet1Row", "CB_PhysicalPage", "CB_ShowGuides"}) {
    connect(Control<QCheckBox>(QString::fromLatin1(name)), &QCheckBox::toggled, this, &frmReportOptions::MarkChanged);
  }
  // The not-ready options mark a change too: otherwise a choice made there alone is lost.
  for (const char* name : {"FooterDefault", "FooterNone", "FooterCustom", "RB_DisplayNotReady", "RB_LeaveNotify",
                           "RB_LeaveNoNotify"}) {
    // Switching between two radio buttons toggles both, one off and one on. Reacting only to the
    // one going on counts the switch once.
    connect(Control<QRadioButton>(QString::fromLatin1(name)), &QRadioButton::toggled, this, [this](bool on) {
      if (on) MarkChanged();
    });
  }
  // The nine tabs have their own set of buttons, indexed 0 to 8 as in BUT_Ok(0). The loop bound
  // has to follow the size of kTabs if a tab is added.
  for (int i = 0; i < 9; ++i) {
    connect(Control<QPushButton>(QStringLiteral("BUT_Ok(%1)").arg(i)), &QPushButton::clicked, this, &frmReportOptions::BUT_Ok_Click);
    connect(Control<QPushButton>(QStringLiteral("BUT_Cancel(%1)").arg(i)), &QPushButton::clicked, this, &frmReportOptions::reject);
    connect(Control<QPushButton>(QStringLiteral("BUT_Reset(%1)").arg(i)), &QPushButton::clicked, this,
            &frmReportOptions::BUT_Reset_Click);
    connect(Control<QPushButton>(QStringLiteral("BU_Help(%1)").arg(i)), &QPushButton::clicked, this, &frmReportOptions::BU_Help_Click);
  }
}

// ---- fonts and colours ----

void frmReportOptions::FontButton_Click(const QString& element) {
  // The chooser edits a local QFont built from the working font, and the working font is written
  // only after the user accepts. Cancelling, or having no chooser hook, leaves both the font and
  // the changed flag as they were.
  core::SetMousePointer(core::POINTER_HOURGLASS);
  WorkingFont& working = WorkingFonts[element];
  QFont font(working.Name.trimmed());
  // Qt rejects a point size of zero or less, so an unset size keeps the default size of QFont.
  if (working.Size > 0) font.setPointSize(working.Size);
  font.setBold(working.Bold);
  font.setItalic(working.Italic);
  core::SetMousePointer(core::POINTER_DEFAULT);
  const auto& choose = reportOptionsHooks().ChooseFont;
  if (!choose || !choose(this, &font)) return;
  OptionsChanged = QStringLiteral("Y");
  // The family name is cut to 50 characters, and the size goes through WholePointSize because a
  // chooser may return a fraction such as 10.5 while the working size is a whole number.
  working.Name = font.family().left(50);
  working.Size = reportsettings::WholePointSize(font.pointSizeF());
  working.Bold = font.bold();
  working.Italic = font.italic();
  RefreshElement(element);
}

// Stores the picked colour and then makes the list show Custom. The list name must be ThemeColor
// or a name from ColorLists, as bound in ConnectHandlers, since the closing lookup of its element
// relies on finding an entry.
void frmReportOptions::CustomColor_Click(const QString& list) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  qint64 colour = WorkingColors.value(list);
  core::SetMousePointer(core::POINTER_DEFAULT);
  if (!platform_forms::ChooseColor(this, &colour)) return;
  OptionsChanged = QStringLiteral("Y");
  // The colour has to be stored before the list moves to Custom: the move runs the list's handler
  // at once, and that reads WorkingColors to paint the samples.
  WorkingColors[list] = colour;
  const bool theme = list == QLatin1String("ThemeColor");
  auto* combo = Control<QComboBox>(list);
  // The theme list keeps Custom at entry 6, the other colour lists at kColorCustom. Using the
  // wrong one would select an ordinary colour.
  const int custom = theme ? 6 : pool::kColorCustom;
  // Choosing "Custom" runs the list's own handling, also when it showed "Custom" already.
  if (combo->currentIndex() != custom) {
    // setCurrentIndex emits its signal only when the index really changes. A second custom colour
    // picked in a row would otherwise go unnoticed, which is why the branches below call the
    // handler directly.
    combo->setCurrentIndex(custom);
  } else if (theme) {
    ThemeColor_Click();
  } else {
    ColorList_Click(list);
  }
  RefreshElement(theme ? QStringLiteral("Web") : QString::fromLatin1(FindColorList(list)->Element));
}

// Lists with an empty element have no sample, so for them nothing is repainted. Ordinary elements
// wait until loading is over, because their samples combine several controls that may not be
// filled yet.
void frmReportOptions::ColorList_Click(const QString& list) {
  const ColorListInfo* info = FindColorList(list);
  if (!info) return;
  const QString element = QString::fromLatin1(info->Element);
  if (element == QLatin1String("Web")) {
    ShowWebBackgroundSamples();  // the page background, also while loading
    return;
  }
  if (OptionsLoading != QLatin1String("Y")) RefreshElement(element);
}

// Turns an element name, as used by both the font and the colour tables, into the method that
// repaints its samples. A name without a row, such as the empty one, does nothing, so a new
// element with samples needs a row here.
void frmReportOptions::RefreshElement(const QString& element) {
  const struct {
    const char* Element;
    void (frmReportOptions::*Refresh)();
  } kRefresh[] = {{"Title", &frmReportOptions::ShowTitleSample},
                  {"SubTitle", &frmReportOptions::ShowSubTitleSample},
                  {"AsOfTitle", &frmReportOptions::ShowAsOfTitleSample},
                  {"PlayerHeading", &frmReportOptions::ShowPlayerHeadingSample},
                  {"PlayerData", &frmReportOptions::ShowPlayerDataSample},
                  {"TieBreak", &frmReportOptions::ShowTieBreakSample},
                  {"Scoring", &frmReportOptions::ShowScoringSample},
                  {"Comments", &frmReportOptions::ShowCommentsSample},
                  {"Footer", &frmReportOptions::ShowFooterSample},
                  {"Heading", &frmReportOptions::ShowHeadingSample},
                  {"Data", &frmReportOptions::ShowDataSample},
                  {"Web", &frmReportOptions::ShowWebBackgroundSamples}};
  for (const auto& r : kRefresh) {
    // Calls through a pointer to member, which needs the object on the left and the parentheses
    // around the whole expression.
    if (element == QLatin1String(r.Element)) (this->*r.Refresh)();
  }
}

// Custom takes the stored working colour, any other index goes to the colour table. The Default
// entry gets no special meaning here, so lists where it stands for the surrounding background are
// resolved by ShowHeadingSample, ShowDataSample and ShowWebBackgroundSamples themselves.
qint64 frmReportOptions::ShownColor(const QString& list) const {
  const int index = Control<QComboBox>(list)->currentIndex();
  return index == pool::kColorCustom ? WorkingColors.value(list) : TableColor(index);
}

// ---- samples ----

namespace {

// Builds the font just as FontButton_Click does before opening the chooser, so the sample and the
// chooser's starting font agree.
QFont SampleFont(const frmReportOptions::WorkingFont& working) {
  QFont font(working.Name.trimmed());
  if (working.Size > 0) font.setPointSize(working.Size);
  font.setBold(working.Bold);
  font.setItalic(working.Italic);
  return font;
}

}  // namespace

// Gives the web and paper samples of one element the same font and text colour. Label names are
// assembled, so Title leads to LAB_TitleFontWeb and LAB_TitleFontPaper. Backgrounds are not
// touched here. An element missing from WorkingFonts yields a default entry rather than an error.
void frmReportOptions::ShowElementSample(const QString& element, const QString& list) {
  const QFont font = SampleFont(WorkingFonts.value(element));
  const qint64 colour = ShownColor(list);
  for (const QString& kind : {QStringLiteral("Web"), QStringLiteral("Paper")}) {
    QLabel* sample = Sample(QStringLiteral("LAB_") + element + QStringLiteral("Font") + kind);
    sample->setFont(font);
    SetTextColor(sample, colour);
  }
}

void frmReportOptions::ShowSubTitleSample() {
  ShowElementSample(QStringLiteral("SubTitle"), QStringLiteral("SubTitleForeColor"));
  // The step above has just painted the raw chosen colour on the paper sample, so the replacement
  // for white has to be applied again.
  ApplyTitleSafetyColors();
}
void frmReportOptions::ShowAsOfTitleSample() { ShowElementSample(QStringLiteral("AsOfTitle"), QStringLiteral("AsOfTitleForeColor")); }
void frmReportOptions::ShowPlayerHeadingSample() {
  ShowElementSample(QStringLiteral("PlayerHeading"), QStringLiteral("PlayerHeadingForeColor"));
}
void frmReportOptions::ShowPlayerDataSample() { ShowElementSample(QStringLiteral("PlayerData"), QStringLiteral("PlayerDataForeColor")); }
void frmReportOptions::ShowTieBreakSample() { ShowElementSample(QStringLiteral("TieBreak"), QStringLiteral("TieBreakForeColor")); }
void frmReportOptions::ShowScoringSample() { ShowElementSample(QStringLiteral("Scoring"), QStringLiteral("ScoringForeColor")); }
void frmReportOptions::ShowCommentsSample() { ShowElementSample(QStringLiteral("Comments"), QStringLiteral("CommentsForeColor")); }
void frmReportOptions::ShowFooterSample() { ShowElementSample(QStringLiteral("Footer"), QStringLiteral("FooterForeColor")); }

void frmReportOptions::ShowTitleSample() {
  ShowElementSample(QStringLiteral("Title"), QStringLiteral("TitleForeColor"));
  // tstForeColor keeps the title colour as chosen. The copy must come after the sample is painted
  // and before the safety rule: that rule may turn the sample black, and a later pass reading the
  // sample would take black for the user's choice.
  SetTextColor(Sample(QStringLiteral("tstForeColor")), TextColor(Sample(QStringLiteral("LAB_TitleFontPaper"))));
  ApplyTitleSafetyColors();
}

// Decides for each preview whether the chosen colour can stay, and names the outcome in the
// frame's caption. It starts from the chosen colours, not from the ones shown, so it can run
// repeatedly and undo an earlier replacement once the background or colour changes.
void frmReportOptions::ApplyTitleSafetyColors() {
  const qint64 c = TextColor(Sample(QStringLiteral("tstForeColor")));
  const qint64 white = TableColor(15);
  const qint64 black = TableColor(1);
  // Index 0 means no theme, and -1, nothing selected, is treated the same way.
  const bool themed = Control<QComboBox>(QStringLiteral("ThemeColor"))->currentIndex() > 0;
  const qint64 themeColour = WorkingColors.value(QStringLiteral("ThemeColor"));
  // A white title would vanish on a white page: it takes the theme's colour, or black.
  const auto apply = [&](const QString& frameName, const QString& sampleName, const QString& kind, qint64 colour,
                         bool keep) {
    auto* frame = Control<QGroupBox>(frameName);
    QLabel* sample = Sample(sampleName);
    // A white title without a theme gives "Paper Preview (Safety Black)" in black. With theme
    // entry 3 the same title is drawn in the theme colour under "(Using Theme)". Any other title
    // colour stays as chosen.
    if (keep) {
      frame->setTitle(kind + QStringLiteral(" Preview"));
      SetTextColor(sample, colour);
    } else if (themed) {
      frame->setTitle(kind + QStringLiteral(" Preview (Using Theme)"));
      SetTextColor(sample, themeColour);
    } else {
      frame->setTitle(kind + QStringLiteral(" Preview (Safety Black)"));
      SetTextColor(sample, black);
    }
  };
  apply(QStringLiteral("frmTitlePaper"), QStringLiteral("LAB_TitleFontPaper"), QStringLiteral("Paper"), c, c != white);
  // On the web a white title is kept when its bar is not white, for example silver. The background
  // is read from the label, so it must be painted before this runs.
  apply(QStringLiteral("frmTitleWeb"), QStringLiteral("LAB_TitleFontWeb"), QStringLiteral("Web"), c,
        c != white || BackColor(Sample(QStringLiteral("LAB_TitleFontWeb"))) != white);
  // Paper prints the tournament name by the same rule: its sample shows what paper prints.
  const qint64 name = ShownColor(QStringLiteral("SubTitleForeColor"));
  apply(QStringLiteral("frmSubTitlePaper"), QStringLiteral("LAB_SubTitleFontPaper"), QStringLiteral("Paper"), name,
        name != white);
}

void frmReportOptions::ShowHeadingSample() {
  const QFont font = SampleFont(WorkingFonts.value(QStringLiteral("Heading")));
  const qint64 fore = ShownColor(QStringLiteral("HeadingForeColor"));
  // The raw index is kept instead of a colour because Default resolves differently for the two
  // samples. On paper it means white.
  const int back = Control<QComboBox>(QStringLiteral("HeadingBackColor"))->currentIndex();
  const qint64 custom = WorkingColors.value(QStringLiteral("HeadingBackColor"));
  const int align = Control<QComboBox>(QStringLiteral("HeadingAlign"))->currentIndex();
  // Entry 0 aligns left and 1 right; anything else, including no selection, is centred.
  const Qt::Alignment alignment = (align == 0 ? Qt::AlignLeft : align == 1 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter;
  const qint64 titleBack = BackColor(Sample(QStringLiteral("LAB_TitleFontWeb")));
  const struct {
    const char* Label;
    qint64 DefaultBack;
  } kSamples[] = {{"LAB_HeadingFontWeb", titleBack}, {"LAB_HeadingFontPaper", kWhiteColor}};
  for (const auto& s : kSamples) {
    QLabel* sample = Sample(QString::fromLatin1(s.Label));
    sample->setFont(font);
    SetTextColor(sample, fore);
    // Custom and Default are tested before the table lookup because neither of them stands for a
    // table colour here.
    SetBackColor(sample, back == pool::kColorCustom ? custom : back == pool::kColorDefault ? s.DefaultBack : TableColor(back));
    sample->setAlignment(alignment);
  }
}

void frmReportOptions::ShowDataSample() {
  const qint64 border = ShownColor(QStringLiteral("BorderBackgroundColor"));
  // These two labels stand for the border around the data cells, so only their background is set,
  // and that to the border colour.
  SetBackColor(Sample(QStringLiteral("LAB_DataFontWeb")), border);
  SetBackColor(Sample(QStringLiteral("LAB_DataFontPaper")), border);
  const QFont font = SampleFont(WorkingFonts.value(QStringLiteral("Data")));
  const qint64 titleBack = BackColor(Sample(QStringLiteral("LAB_TitleFontWeb")));
  // Paints four samples, odd and even rows for web and paper, which share one font but have their
  // own colours per row kind. The names are assembled: Odd and Web give LAB_DataOddFontWeb,
  // coloured from DataOddForeColor and DataOddBackColor.
  for (const QString& kind : {QStringLiteral("Web"), QStringLiteral("Paper")}) {
    for (const QString& rows : {QStringLiteral("Odd"), QStringLiteral("Even")}) {
      QLabel* sample = Sample(QStringLiteral("LAB_Data") + rows + QStringLiteral("Font") + kind);
      const QString backList = QStringLiteral("Data") + rows + QStringLiteral("BackColor");
      const int back = Control<QComboBox>(backList)->currentIndex();
      const qint64 defaultBack = kind == QLatin1String("Web") ? titleBack : kWhiteColor;
      sample->setFont(font);
      SetTextColor(sample, ShownColor(QStringLiteral("Data") + rows + QStringLiteral("ForeColor")));
      SetBackColor(sample, back == pool::kColorCustom  ? WorkingColors.value(backList)
                           : back == pool::kColorDefault ? defaultBack
                                                         : TableColor(back));
    }
  }
}

// Works out the web page's backgrounds from the theme, web style, page colour and header image
// setting, and paints them on the web samples. It reads the working theme colour, so whoever
// changes the theme must update that first.
void frmReportOptions::ShowWebBackgroundSamples() {
  const int theme = std::max(0, Control<QComboBox>(QStringLiteral("ThemeColor"))->currentIndex());
  const int style = Control<QComboBox>(QStringLiteral("WebStyle"))->currentIndex();
  const qint64 themeColour = WorkingColors.value(QStringLiteral("ThemeColor"));
  const int body = Control<QComboBox>(QStringLiteral("BodyBackgroundColor"))->currentIndex();
  const qint64 silver = TableColor(13);
  const qint64 page = body == pool::kColorCustom    ? WorkingColors.value(QStringLiteral("BodyBackgroundColor"))
                      : body == pool::kColorDefault ? kWhiteColor
                                                    : TableColor(body);
  // This setting has no control here. It is read from the report record, so a change made there by
  // the themed style window shows at the next repaint.
  const bool headerImages = IsYes(pool::state().Report.Text(u"WebUseBGImage"));
  // No theme gives a silver bar. A theme gives its own colour, unless the style is not 0 and
  // header images are on, when table colour 1 is used. Theme 2 with style 1 and header images thus
  // gets colour 1, and without the images the theme colour.
  const qint64 titleBar = theme == 0 ? silver : (style == 0 || !headerImages) ? themeColour : TableColor(1);
  const qint64 band = style == 2 ? reports::ThemeColorValue(theme, static_cast<qint32>(themeColour), 2, QStringLiteral("N")) : page;

  // Style 0 has no title bar, so the title sits directly on the page colour and the bar colour
  // worked out above is not used.
  SetBackColor(Sample(QStringLiteral("LAB_TitleFontWeb")), style == 0 ? page : titleBar);
  SetBackColor(Sample(QStringLiteral("LAB_SubTitleFontWeb")), band);
  SetBackColor(Sample(QStringLiteral("LAB_AsOfTitleFontWeb")), band);
  SetBackColor(Sample(QStringLiteral("LAB_FooterFontWeb")), silver);
  for (const char* name : {"LAB_TieBreakFontWeb", "LAB_ScoringFontWeb", "LAB_CommentsFontWeb", "LAB_PlayerHeadingFontWeb",
                           "LAB_PlayerDataFontWeb"}) {
    SetBackColor(Sample(QString::fromLatin1(name)), page);
  }
  const struct {
    const char* List;
    const char* Label;
  } kDefaults[] = {{"HeadingBackColor", "LAB_HeadingFontWeb"},
                   {"DataOddBackColor", "LAB_DataOddFontWeb"},
                   {"DataEvenBackColor", "LAB_DataEvenFontWeb"}};
  for (const auto& d : kDefaults) {
    // Only lists left on Default follow the page. A colour chosen explicitly must survive a change
    // of page background.
    if (Control<QComboBox>(QString::fromLatin1(d.List))->currentIndex() == pool::kColorDefault) {
      SetBackColor(Sample(QString::fromLatin1(d.Label)), page);
    }
  }
  // Must come last, since it reads the title background set above. A white title kept on a silver
  // bar has to be replaced once style 0 puts it on a white page.
  ApplyTitleSafetyColors();
}

// ---- the controls that act on others ----

void frmReportOptions::ThemeColor_Click() {
  // Clearing a combo box reports index -1, which is no theme and is ignored.
  const int entry = Control<QComboBox>(QStringLiteral("ThemeColor"))->currentIndex();
  if (entry < 0) return;
  pool::ReportRecord& rec = pool::state().Report;
  const bool loading = OptionsLoading == QLatin1String("Y");
  // The filler colour follows a new theme at once; Cancel keeps it.
  if (!loading && entry != ThemeAtLoad) {
    rec.SetInt(u"WebFillerPageColor",
               reports::ThemeColorValue(entry, rec.Int(u"WebFillerPageColor"), 2, QStringLiteral("N")));
  }
  const QString headerImages = rec.Text(u"WebUseBGImage").trimmed();
  // The working colour is updated during loading too, because later sample painting reads it. Only
  // the repaint is held back.
  WorkingColors[QStringLiteral("ThemeColor")] =
      reports::ThemeColorValue(entry, static_cast<qint32>(WorkingColors.value(QStringLiteral("ThemeColor"))), 1, headerImages);
  if (!loading) ShowWebBackgroundSamples();
}

void frmReportOptions::WebStyle_Click() {
  // Loading sets this list as well. Returning here keeps the flag below, which is set without
  // MarkChanged's own test, from being raised by it.
  if (OptionsLoading == QLatin1String("Y")) return;
  ShowWebBackgroundSamples();
  OptionsChanged = QStringLiteral("Y");
}

void frmReportOptions::cmdThemed_Click() {
  // The theme colour is recomputed as soon as the hook returns, so the hook has to finish its
  // edits to the report record before it does. The setting is read afresh afterwards, not
  // remembered from before the call.
  if (reportOptionsHooks().ShowThemedStyle) reportOptionsHooks().ShowThemedStyle(this);
  // The themed style may have turned the header images on or off.
  const int entry = std::max(0, Control<QComboBox>(QStringLiteral("ThemeColor"))->currentIndex());
  WorkingColors[QStringLiteral("ThemeColor")] =
      reports::ThemeColorValue(entry, static_cast<qint32>(WorkingColors.value(QStringLiteral("ThemeColor"))), 1,
                               pool::state().Report.Text(u"WebUseBGImage").trimmed());
  ShowWebBackgroundSamples();
}

void frmReportOptions::CSSStyle_Click() {
  // Only the caption changes: with entry 4 the box holds a link, otherwise a file. There is no
  // loading test, so the caption also fits the loaded style.
  Control<QGroupBox>(QStringLiteral("CSSFrame"))
      ->setTitle(Control<QComboBox>(QStringLiteral("CSSStyle"))->currentIndex() == 4 ? QStringLiteral("Custom CSS Link")
                                                                                     : QStringLiteral("Custom CSS File"));
}

void frmReportOptions::cb_Class_Click() {
  const int entry = Control<QComboBox>(QStringLiteral("cb_Class"))->currentIndex();
  if (entry < 0) return;
  // Hover options apply to entry 1 only.
  const bool rows = entry == 1;
  auto* hover = Control<QCheckBox>(QStringLiteral("cbUseHover"));
  // Unticked before it is disabled, since a disabled box keeps its tick and could still be stored
  // as on. If it was ticked, this also marks the dialog changed.
  if (!rows) hover->setChecked(false);
  hover->setEnabled(rows);
  Control<QComboBox>(QStringLiteral("HoverForeColor"))->setEnabled(rows);
  Control<QPushButton>(QStringLiteral("BUT_HoverForeColorCustom"))->setEnabled(rows);
}

void frmReportOptions::CB_CustomBracket_Click() {
  EnableCustomBracketFields(Control<QCheckBox>(QStringLiteral("CB_CustomBracket"))->isChecked());
  MarkChanged();
}

void frmReportOptions::BUT_Orientation_Click() {
  if (reportOptionsHooks().ShowPageOrientation) reportOptionsHooks().ShowPageOrientation(this);
}

void frmReportOptions::BrowseFile_Click(const QString& button) {
  const struct {
    const char* Button;
    const char* Title;
    bool Css;
    int Kind;  // the remembered folder: 7 HTML files, 9 CSS files, 1 pool files
    const char* Box;
  } kBrowse[] = {{"BUT_HeaderHTMLFile", "Browse for HTML file...", false, 7, "TXT_HeaderHTMLFile"},
                 {"BUT_FooterHTMLFile", "Browse for HTML file...", false, 7, "TXT_FooterHTMLFile"},
                 {"BUT_MetaHTMLFile", "Browse for META tag file...", false, 7, "TXT_MetaHTMLFile"},
                 {"BUT_GenericEntryFile", "Browse for generic entry file...", false, 1, "TXT_GenericEntry"},
                 {"BUT_CSSFile", "Browse for CSS file...", true, 9, "TXT_CSSFile"}};
  // One row per button supplies the dialog title, filter, remembered folder and target box.
  // BUT_CSSFile, for instance, uses the CSS filter and folder 9 and fills TXT_CSSFile. Another
  // browse button needs a row here and its name in ConnectHandlers.
  for (const auto& b : kBrowse) {
    if (button != QLatin1String(b.Button)) continue;
    core::FileDialogRequest request;
    request.Title = QString::fromLatin1(b.Title);
    // The filter is a list of label and pattern pairs split by bars, so the addition must begin
    // with a bar to stay a separate pair.
    request.Filter = (b.Css ? core::CssFileFilter() : core::HtmlFileFilter()) + QStringLiteral("|All Files (*.*)|*.*");
    const std::optional<QString> chosen = poolops::ShowFileDialog(request, b.Kind, 1);
    // A cancelled dialog returns no value, and the box then keeps its text.
    if (chosen) Control<QLineEdit>(QString::fromLatin1(b.Box))->setText(chosen->trimmed());
  }
}

void frmReportOptions::BrowseFolder_Click(const QString& button) {
  const struct {
    const char* Button;
    const char* Prompt;
    const char* Box;
  } kFolders[] = {
      {"CB_ReportDir", "Select the folder where you would like single reports to be saved:", "TXT_ReportDir"},
      {"CB_WebReportDir", "Select the folder where you would like the web site to be saved:", "TXT_WebReportDir"},
      {"CB_PackageReportDir", "Select the folder where you would like the report package to be saved:",
       "TXT_PackageReportDir"}};
  for (const auto& f : kFolders) {
    // Without a folder browsing service the button does nothing.
    if (button != QLatin1String(f.Button) || !core::services().BrowseForFolder) continue;
    QString folder = core::services().BrowseForFolder(QString::fromLatin1(f.Prompt));
    // An empty result means nothing was chosen, so the folder already in the box is kept.
    if (folder.trimmed().isEmpty()) return;
    // One closing separator is removed, so "/home/reports/" is stored as "/home/reports". A lone
    // "/" is exempt because chopping it would leave an empty path.
    if ((folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))) && folder != QLatin1String("/")) folder.chop(1);
    Control<QLineEdit>(QString::fromLatin1(f.Box))->setText(folder.trimmed());
  }
}

}  // namespace reportsettings_forms
