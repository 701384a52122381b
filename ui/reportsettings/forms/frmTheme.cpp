/*
 * Edits the web theme settings of the report record in a modal window and stores them together at
 * Ok. ShowThemedStyleDialog creates the form; its constructor builds and connects the controls,
 * then Form_Load fills them from Rec(). While the window is open the three colours live in working
 * members, which the colour buttons change and show as swatches, and the other settings live in
 * the controls themselves. BUT_Ok_Click converts the four paddings before it writes anything, so a
 * refused padding leaves the record as it was.
 */
#include "ui/reportsettings/forms/frmTheme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/numbers.h"
#include "core/state.h"
#include "platform/forms/dialogs.h"
#include "pool/state.h"
#include "ui/reportsettings/forms/reportdialogs.h"
#include "ui/reportsettings/forms/reportrecord.h"
#include "ui/reportsettings/validation.h"

namespace reportsettings_forms {
namespace {


// The order is part of the stored data: WebThemeNamingStyle holds the position plus one, so
// "Bracket" is 1 and "Tourney" is 7. Inserting or sorting words would change what existing records
// select.
constexpr const char* kStyleWords[7] = {"Bracket", "Challenge", "Championship", "Pick'Em", "Pool", "Tournament", "Tourney"};
// This array, kPaddingBoxes, kPaddingLabels and the Padding member run in parallel: index i means
// the same side in all four, so a change of order must be made in each of them.
constexpr const char16_t* kPaddingMembers[4] = {u"WebFillerPaddingLeft", u"WebFillerPaddingTop", u"WebFillerPaddingRight",
                                                u"WebFillerPaddingBottom"};
constexpr const char* kPaddingBoxes[4] = {"txtFillerPaddingLeft", "txtFillerPaddingTop", "txtFillerPaddingRight",
                                          "txtFillerPaddingBottom"};
constexpr const char* kPaddingLabels[4] = {"Left:", "Top:", "Right:", "Bottom:"};

// The colour button's picture: a swatch of its working colour (a Windows colour number).
QIcon Swatch(qint64 value) {
  // The lowest byte of the number is red, the next green, the third blue. For example 255 gives
  // pure red and 16711680 (255 * 65536) pure blue; reading it as a usual RGB hex value would swap
  // the two.
  QPixmap picture(20, 14);
  picture.fill(QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                      static_cast<int>((value >> 16) & 0xFF)));
  QPainter frame(&picture);
  frame.setPen(Qt::black);
  // A one pixel pen makes drawRect cover one column and one row more than the size given, so 19 by
  // 13 outlines the 20 by 14 picture exactly; the full size would push the right and bottom edges
  // outside it.
  frame.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
  return QIcon(picture);
}

QPushButton* ColorButton(const char* name, QWidget* parent) {
  auto* b = new QPushButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(QStringLiteral("Custom Color"));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then open
  // the colour chooser when one of these has the focus instead of pressing Ok.
  b->setAutoDefault(false);
  b->setIconSize(QSize(20, 14));
  return b;
}

// The entry the stored value selects (value - 1), none when it has no entry.
void SelectStored(QComboBox* list, int value) {
  // With the seven style words, 3 selects index 2, while 0 or 8 gives index -1, which leaves the
  // list blank rather than showing a wrong entry.
  list->setCurrentIndex(value >= 1 && value <= list->count() ? value - 1 : -1);
}

// The inverse of SelectStored: index 2 gives back 3. With nothing selected it returns the number
// that was loaded, so a style of 9, which the list cannot show, is still 9 after Ok.
int StoredFrom(const QComboBox* list, int stored) {
  return list->currentIndex() < 0 ? stored : list->currentIndex() + 1;
}

}  // namespace

frmTheme::frmTheme(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmTheme"));
  setWindowTitle(QStringLiteral("Themed Style"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  auto* frame1 = new QGroupBox(QStringLiteral("Style Settings"), this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  auto* styleGrid = new QGridLayout(frame1);
  // Both radio buttons have frame1 as parent, which is what makes them exclude each other; moving
  // one to another parent would let both be checked.
  optHeaderOnly = new QRadioButton(QStringLiteral("Header Only"), frame1);
  optHeaderOnly->setObjectName(QStringLiteral("optHeaderOnly"));
  optFillPage = new QRadioButton(QStringLiteral("Fill Entire Page"), frame1);
  optFillPage->setObjectName(QStringLiteral("optFillPage"));
  BUT_PageFillerColor = ColorButton("BUT_PageFillerColor", frame1);
  cbStyleImage = new QComboBox(frame1);
  cbStyleImage->setObjectName(QStringLiteral("cbStyleImage"));
  cbUseBGImage = new QCheckBox(QStringLiteral("Use Header Images"), frame1);
  cbUseBGImage->setObjectName(QStringLiteral("cbUseBGImage"));
  styleGrid->addWidget(optHeaderOnly, 0, 0, 1, 2);
  styleGrid->addWidget(optFillPage, 1, 0, 1, 2);
  styleGrid->addWidget(BUT_PageFillerColor, 1, 2);
  styleGrid->addWidget(new QLabel(QStringLiteral("Style:"), frame1), 2, 0);
  styleGrid->addWidget(cbStyleImage, 2, 1, 1, 2);
  styleGrid->addWidget(cbUseBGImage, 3, 0, 1, 3);

  auto* frame3 = new QGroupBox(QStringLiteral("Content Frame:"), this);
  frame3->setObjectName(QStringLiteral("Frame3"));
  auto* contentGrid = new QGridLayout(frame3);
  BUT_FillerColor = ColorButton("BUT_FillerColor", frame3);
  BUT_FillerBorderColor = ColorButton("BUT_FillerBorderColor", frame3);
  cbHeaderPixels = new QComboBox(frame3);
  cbHeaderPixels->setObjectName(QStringLiteral("cbHeaderPixels"));
  contentGrid->addWidget(new QLabel(QStringLiteral("Filler Color:"), frame3), 0, 0);
  contentGrid->addWidget(BUT_FillerColor, 0, 1, Qt::AlignLeft);
  contentGrid->addWidget(new QLabel(QStringLiteral("Border Color:"), frame3), 1, 0);
  contentGrid->addWidget(BUT_FillerBorderColor, 1, 1, Qt::AlignLeft);
  contentGrid->addWidget(new QLabel(QStringLiteral("Border Width:"), frame3), 2, 0);
  contentGrid->addWidget(cbHeaderPixels, 2, 1, Qt::AlignLeft);
  auto* frame2 = new QGroupBox(QStringLiteral("Padding"), frame3);
  frame2->setObjectName(QStringLiteral("Frame2"));
  auto* paddingGrid = new QGridLayout(frame2);
  // Lays the boxes out two to a row, each label directly left of its box. For i = 3 the row is 1,
  // the label column 2 and the box column 3, so Bottom stands under Right.
  for (int i = 0; i < 4; ++i) {
    Padding[i] = new QLineEdit(frame2);
    Padding[i]->setObjectName(QString::fromLatin1(kPaddingBoxes[i]));
    Padding[i]->setMaxLength(4);
    Padding[i]->setFixedWidth(Padding[i]->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 10);
    core_forms::SelectAllTextOnFocus(Padding[i]);
    paddingGrid->addWidget(new QLabel(QString::fromLatin1(kPaddingLabels[i]), frame2), i / 2, (i % 2) * 2);
    paddingGrid->addWidget(Padding[i], i / 2, (i % 2) * 2 + 1);
  }
  contentGrid->addWidget(frame2, 3, 0, 1, 2);

  auto* frames = new QVBoxLayout;
  frames->addWidget(frame1);
  frames->addWidget(frame3);
  auto* buttons = new QVBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
  ok->setObjectName(QStringLiteral("BUT_Ok"));
  ok->setDefault(true);
  auto* cancel = core_forms::NamedButton(QStringLiteral("BUT_Cancel"), QStringLiteral("&Cancel"), this);
  auto* help = core_forms::NamedButton(QStringLiteral("BUT_Help"), QStringLiteral("&Help"), this);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  buttons->addStretch();
  auto* whole = new QHBoxLayout(this);
  whole->addLayout(frames);
  whole->addLayout(buttons);
  // Keeps the window at the layout's own size hint, so it follows the font and cannot be resized.
  whole->setSizeConstraint(QLayout::SetFixedSize);

  // Each colour button passes its own working member by address, so one handler serves all three.
  // Button and member must be paired here as they are in ShowWorkingColors, or a choice would show
  // on one button and be stored for another.
  connect(BUT_PageFillerColor, &QPushButton::clicked, this, [this] { ColorButton_Click(BUT_PageFillerColor, &PageFillerColorWork); });
  connect(BUT_FillerColor, &QPushButton::clicked, this, [this] { ColorButton_Click(BUT_FillerColor, &FillerColorWork); });
  connect(BUT_FillerBorderColor, &QPushButton::clicked, this,
          [this] { ColorButton_Click(BUT_FillerBorderColor, &FillerBorderColorWork); });
  connect(ok, &QPushButton::clicked, this, &frmTheme::BUT_Ok_Click);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });

  // Has to come after all the controls are created, since it writes to them through the member
  // pointers, which are null until then.
  Form_Load();
}

// Copies the record into the controls and working members; nothing is written back here. Any
// WebUseBGImage text other than "Y" leaves the box unchecked.
void frmTheme::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  const pool::ReportRecord& rec = Rec();
  (rec.Int(u"WebThemedStyle") == 1 ? optFillPage : optHeaderOnly)->setChecked(true);
  cbUseBGImage->setChecked(rec.Text(u"WebUseBGImage") == QLatin1String("Y"));
  FillerColorWork = rec.Int(u"WebFillerColor");
  PageFillerColorWork = rec.Int(u"WebFillerPageColor");
  FillerBorderColorWork = rec.Int(u"WebFillerBorderColor");
  ShowWorkingColors();
  for (int i = 0; i < 4; ++i) Padding[i]->setText(QString::number(rec.Int(kPaddingMembers[i])));
  for (const char* word : kStyleWords) cbStyleImage->addItem(QString::fromLatin1(word));
  // The raw number is kept beside the list because the list alone cannot represent a value outside
  // its entries. The list must be filled before SelectStored, which tests against its count.
  StoredNamingStyle = rec.Int(u"WebThemeNamingStyle");
  SelectStored(cbStyleImage, StoredNamingStyle);
  for (int px = 1; px <= 5; ++px) cbHeaderPixels->addItem(QStringLiteral("%1px").arg(px));
  StoredBorderWidth = rec.Int(u"WebFillerBorderWidth");
  SelectStored(cbHeaderPixels, StoredBorderWidth);
}

void frmTheme::ShowWorkingColors() {
  BUT_PageFillerColor->setIcon(Swatch(PageFillerColorWork));
  BUT_FillerColor->setIcon(Swatch(FillerColorWork));
  BUT_FillerBorderColor->setIcon(Swatch(FillerBorderColorWork));
}

// Works on a local copy, so a cancelled chooser changes neither the working colour nor the swatch.
// A chosen colour reaches the record only at Ok.
void frmTheme::ColorButton_Click(QPushButton* button, qint64* working) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  core::SetMousePointer(core::POINTER_DEFAULT);
  qint64 colour = *working;
  if (!platform_forms::ChooseColor(this, &colour)) return;
  *working = colour;
  button->setIcon(Swatch(colour));
}

// Runs in two passes: first all four paddings are converted into a local array, then the members
// are written. A bad third box therefore discards the two values already converted, selects its
// own text for retyping and keeps the dialog open.
void frmTheme::BUT_Ok_Click() {
  qint64 paddings[4] = {};
  for (int i = 0; i < 4; ++i) {
    const std::optional<double> value = reportsettings::NumericValue(Padding[i]->text());
    if (!value) {
      core::ShowMessage(QStringLiteral("Filler padding must be numeric."), core::MB_OK | core::MB_ICONINFORMATION,
                        core::kMessageTitle);
      core_forms::SelectAllText(Padding[i]);
      return;
    }
    // Four characters hold no number outside an Integer; fractions round as everywhere.
    paddings[i] = core::RoundHalfEven(*value);
  }
  pool::ReportRecord& rec = Rec();
  // Form_Load shows every value except 1 as Header Only, so a stored 0 becomes 2 at Ok even when
  // the choice was not touched.
  rec.SetInt(u"WebThemedStyle", optFillPage->isChecked() ? 1 : 2);
  rec.SetText(u"WebUseBGImage", cbUseBGImage->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
  rec.SetInt(u"WebFillerColor", FillerColorWork);
  rec.SetInt(u"WebFillerPageColor", PageFillerColorWork);
  rec.SetInt(u"WebFillerBorderWidth", StoredFrom(cbHeaderPixels, StoredBorderWidth));
  rec.SetInt(u"WebFillerBorderColor", FillerBorderColorWork);
  for (int i = 0; i < 4; ++i) rec.SetInt(kPaddingMembers[i], paddings[i]);
  rec.SetInt(u"WebThemeNamingStyle", StoredFrom(cbStyleImage, StoredNamingStyle));
  pool::state().PoolChanged = QStringLiteral("Y");
  accept();
}

// The form lives on the stack and exec blocks until it closes. The result is not needed, because
// BUT_Ok_Click has already stored everything before it accepts.
void ShowThemedStyleDialog(QWidget* parent) {
  frmTheme form(parent);
  form.exec();
}

}  // namespace reportsettings_forms
