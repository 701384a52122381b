/*
 * Shows the web site options of the open pool, lets the manager edit them, and writes them back to
 * the pool's Setup and Report records. The constructor builds the controls, connects their signals
 * and then fills them from the records, so loading_ has to mask the edits that filling causes.
 * Edits stay in the controls, the colour and font copies and changed_ until one of the closing
 * buttons runs validation, saving and the setting of the core state flags, in that order. The home
 * page blocks are tied together by position in one letter string, and by their captions in the
 * order list.
 */
#include "web/forms/frmWebSite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/forms/frmCustomMenus.h"
#include "core/help.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/text.h"
#include "online/request.h"
#include "platform/forms/dialogs.h"
#include "pool/state.h"
#include "reports/picksheet/pickreport.h"
#include "reports/services.h"
#include "web/site/sitemenu.h"

namespace web_forms {
namespace {

// Index of the last entry of SiteColorNames, and so also the upper bound for a stored colour
// index. It has to move with the list when colours are added.
constexpr int kCustomColor = 20;
// Position i here, in the two arrays below and in content_ means the same block: 'R' is at 2, as
// are WebSiteIncludeRules and CB_IncludeRules. The letters themselves are what HomePageOrder
// stores, so a new block needs an entry in each of them and a caption.
const QString kLetters = QStringLiteral("NTRPLC");
const char16_t* const kContentMembers[] = {u"WebSiteIncludeNews",   u"WebSiteIncludeTopPlayers", u"WebSiteIncludeRules",
                                           u"WebSiteIncludePrizes", u"WebSiteIncludeReportLinks", u"WebSiteIncludeCustomSites"};
const char* const kContentBoxes[] = {"CB_IncludeNews",   "CB_IncludeTopPlayers", "CB_IncludeRules",
                                     "CB_IncludePrizes", "CB_IncludeReports",    "CB_CustomSites"};

QString YN(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }
// Only a capital "Y" alone counts as yes; a blank or any other text reads as no.
bool IsYes(const QString& flag) { return flag == QLatin1String("Y"); }

QLabel* Label(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

QCheckBox* Check(const char* name, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QComboBox* List(const char* name, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  return list;
}

// The width is a limit in characters, not pixels; 0 leaves the length at Qt's own limit.
QLineEdit* Box(const char* name, int width, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  if (width > 0) box->setMaxLength(width);
  core_forms::SelectAllTextOnFocus(box);
  return box;
}

// A whole number of the text within the range, or nothing for a text that is not numeric.
std::optional<qint64> WholeNumber(const QString& text, qint64 low, qint64 high, bool* outOfRange) {
  *outOfRange = false;
  if (!core::IsNumberText(text)) return std::nullopt;
  QString digits = text.trimmed();
  digits.remove(QLatin1Char(','));
  digits.remove(QLatin1Char(' '));
  const double value = digits.toDouble();
  // Digits too many for a double convert to infinity. They give nothing with outOfRange still
  // false, so the caller reports them as not numeric.
  if (!std::isfinite(value)) return std::nullopt;
  // The range is tested before rounding: with 1 to 100, 100.4 is refused although it would round
  // to 100, while 99.6 passes and gives 100. As both bounds are whole numbers, rounding cannot
  // leave the range.
  if (value < static_cast<double>(low) || value > static_cast<double>(high)) {
    *outOfRange = true;
    return std::nullopt;
  }
  return core::RoundHalfEven(value);
}

// Refuses the box's text: the message, then the box's text selected.
bool Refuse(const QString& message, QLineEdit* box) {
  // The return value is false in every case, so a validation step can show its message and fail in
  // one statement.
  core::SetMousePointer(core::POINTER_DEFAULT);
  core::ShowMessage(message, core::kInfo);
  core_forms::SelectAllText(box);
  return false;
}

}  // namespace

// The pool stores a colour as its index in this list, so the order is part of the stored data: a
// name inserted in the middle would change the colour of pools already saved. The list is built
// once and the reference stays valid.
const QStringList& SiteColorNames() {
  static const QStringList names = {"Aqua",  "Black", "Blue",  "Burgundy", "Fuschia", "Green",    "Grey",
                                    "Lime",  "Maroon", "Navy", "Olive",    "Purple",  "Red",      "Silver",
                                    "Teal",  "White", "Yellow", "Dark Tan", "Light Tan", "Default", "Custom"};
  return names;
}

// The captions also serve as keys: the order list holds only captions, unticking a block finds its
// row by caption, and saving turns captions back into letters. They must therefore differ from one
// another. An unknown letter gives an empty text.
QString HomePageBlockCaption(QChar letter) {
  switch (letter.unicode()) {
    case 'N': return QStringLiteral("Tournament News");
    case 'T': return QStringLiteral("Top Players");
    case 'R': return QStringLiteral("Tournament Rules");
    case 'P': return QStringLiteral("Tournament Prizes");
    case 'L': return QStringLiteral("Report Links");
    case 'C': return QStringLiteral("Custom Site Links");
    default: return {};
  }
}

// Returns a reference to a single value shared by all the dialogs, so assigning to the result
// changes the step. The timer handler reads it again at each counting tick.
int& frmWebSite::CountdownIntervalMs() {
  static int interval = 1000;
  return interval;
}

frmWebSite::frmWebSite(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmWebSite"));
  setWindowTitle(QStringLiteral("Build Web Site"));

  // Home Page Options.
  frameBuild_ = new QGroupBox(QStringLiteral("Home Page Options"), this);
  frameBuild_->setObjectName(QStringLiteral("frameBuild"));
  lstWebSiteHome_ = List("lstWebSiteHome", frameBuild_);
  txt_HomeLink_ = Box("txt_HomeLink", 20, frameBuild_);
  TXT_WebSiteUsage_ = Box("TXT_WebSiteUsage", 3, frameBuild_);
  // The box takes three characters, enough for "100"; the field is drawn a little wider, at five
  // digits plus a margin.
  TXT_WebSiteUsage_->setFixedWidth(TXT_WebSiteUsage_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  CB_IncludeMenu_ = Check("CB_IncludeMenu", QStringLiteral("Include Menu:"), frameBuild_);
  CB_TimeStamp_ = Check("CB_TimeStamp", QStringLiteral("Time Stamp:"), frameBuild_);
  cbUpperCase_ = Check("cbUpperCase", QStringLiteral("Upper Case:"), frameBuild_);
  HyperlinkForeColor_ = List("HyperlinkForeColor", frameBuild_);
  HoverlinkForeColor_ = List("HoverlinkForeColor", frameBuild_);
  auto* linkCustom = core_forms::NamedButton(QStringLiteral("BUT_HyperlinkForeColorCustom"), QStringLiteral("Custom..."), frameBuild_);
  auto* linkFont = core_forms::NamedButton(QStringLiteral("BUT_HyperlinkFont"), QStringLiteral("Font..."), frameBuild_);
  auto* hoverCustom = core_forms::NamedButton(QStringLiteral("BUT_HoverlinkForeColorCustom"), QStringLiteral("Custom..."), frameBuild_);
  auto* hoverFont = core_forms::NamedButton(QStringLiteral("BUT_HoverlinkFont"), QStringLiteral("Font..."), frameBuild_);
  cbUnderline_ = Check("cbUnderline", QStringLiteral("Underline"), frameBuild_);
  cbIncludeEntryPage_ = Check("cbIncludeEntryPage", QStringLiteral("Entry Page:"), frameBuild_);
  auto* customMenus = core_forms::NamedButton(QStringLiteral("cmdCustomMenus"), QStringLiteral("Define Custom Menus..."), frameBuild_);
  {
    auto* grid = new QGridLayout(frameBuild_);
    int row = 0;
    // Adds one grid row: the caption, if there is one, in column 0 and the widgets side by side in
    // column 1, pushed left by the stretch. It advances row itself, so the order of the calls is
    // the order on screen.
    const auto line = [&](const QString& caption, std::initializer_list<QWidget*> widgets) {
      if (!caption.isEmpty()) grid->addWidget(Label(caption, frameBuild_), row, 0);
      auto* cells = new QHBoxLayout;
      for (QWidget* w : widgets) cells->addWidget(w);
      cells->addStretch();
      grid->addLayout(cells, row++, 1);
    };
    line(QStringLiteral("Home Page:"), {lstWebSiteHome_});
    line(QStringLiteral("Home Link:"), {txt_HomeLink_});
    line(QStringLiteral("Page Usage:"), {TXT_WebSiteUsage_, Label(QStringLiteral("%"), frameBuild_)});
    line(QString(), {CB_IncludeMenu_, CB_TimeStamp_, cbUpperCase_});
    line(QStringLiteral("Link Setting:"), {HyperlinkForeColor_, linkCustom, linkFont});
    line(QStringLiteral("Hover Setting:"), {HoverlinkForeColor_, hoverCustom, hoverFont, cbUnderline_});
    line(QString(), {cbIncludeEntryPage_, customMenus});
    // Starts hidden and spans both columns; ShowEntryPageNote gives it its text once the options
    // are loaded.
    lblEntryPageNote_ = Label(QString(), frameBuild_);
    lblEntryPageNote_->setObjectName(QStringLiteral("lblEntryPageNote"));
    lblEntryPageNote_->setWordWrap(true);
    lblEntryPageNote_->hide();
    grid->addWidget(lblEntryPageNote_, row++, 0, 1, 2);
  }

  // Home Page Content, its order and the top players' options.
  auto* frameContent = new QGroupBox(QStringLiteral("Home Page Content"), this);
  frameContent->setObjectName(QStringLiteral("frameContent"));
  auto* boxes = new QVBoxLayout;
  for (int i = 0; i < 6; ++i) {
    // Appending in letter order is what lets content_[i] be used with kContentMembers[i] when
    // loading and saving.
    content_ << Check(kContentBoxes[i], HomePageBlockCaption(kLetters[i]), frameContent);
    boxes->addWidget(content_.last());
  }
  boxes->addStretch();
  auto* frameOrder = new QGroupBox(QStringLiteral("Content Order"), frameContent);
  frameOrder->setObjectName(QStringLiteral("frameOrder"));
  lstHomePageOrder_ = new QListWidget(frameOrder);
  lstHomePageOrder_->setObjectName(QStringLiteral("lstHomePageOrder"));
  // Tall enough for six lines, one for each content block, so the full list shows without
  // scrolling.
  lstHomePageOrder_->setFixedHeight(lstHomePageOrder_->fontMetrics().lineSpacing() * 6 + 8);
  cmdUp_ = core_forms::NamedButton(QStringLiteral("cmdUp"), QStringLiteral("Up"), frameOrder);
  cmdDown_ = core_forms::NamedButton(QStringLiteral("cmdDown"), QStringLiteral("Down"), frameOrder);
  {
    auto* moves = new QVBoxLayout;
    moves->addWidget(cmdUp_);
    moves->addWidget(cmdDown_);
    moves->addStretch();
    auto* order = new QHBoxLayout(frameOrder);
    order->addWidget(lstHomePageOrder_);
    order->addLayout(moves);
  }
  auto* frameTop = new QGroupBox(QStringLiteral("Top Player Options"), frameContent);
  frameTop->setObjectName(QStringLiteral("frameTopPlayers"));
  cbHomePageStandings_ = List("cbHomePageStandings", frameTop);
  // No length limit here; the range test in validation catches a number that is too large.
  txtTopPlayerCount_ = Box("txtTopPlayerCount", 0, frameTop);
  txtTopPlayerCount_->setFixedWidth(txtTopPlayerCount_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
  cbTopPlayerField_ = List("cbTopPlayerField", frameTop);
  {
    auto* grid = new QGridLayout(frameTop);
    grid->addWidget(Label(QStringLiteral("Standings Type:"), frameTop), 0, 0);
    grid->addWidget(cbHomePageStandings_, 0, 1);
    grid->addWidget(Label(QStringLiteral("# Players:"), frameTop), 1, 0);
    grid->addWidget(txtTopPlayerCount_, 1, 1, Qt::AlignLeft);
    grid->addWidget(Label(QStringLiteral("Standings Field:"), frameTop), 2, 0);
    grid->addWidget(cbTopPlayerField_, 2, 1);
  }
  {
    auto* right = new QVBoxLayout;
    right->addWidget(frameOrder);
    right->addWidget(frameTop);
    auto* inner = new QHBoxLayout(frameContent);
    inner->addLayout(boxes);
    inner->addLayout(right);
  }

  // The buttons.
  BUT_Ok_ = core_forms::NamedButton(QStringLiteral("BUT_Ok"), QStringLiteral("Build Site..."), this);
  BUT_Ok_->setDefault(true);
  BUT_FTP_ = core_forms::NamedButton(QStringLiteral("BUT_FTP"), QStringLiteral("FTP Files Only..."), this);
  auto* close = core_forms::NamedButton(QStringLiteral("cmdClose"), QStringLiteral("Clo&se"), this);
  BUT_Cancel_ = core_forms::NamedButton(QStringLiteral("BUT_Cancel"), QStringLiteral("&Cancel"), this);
  BUT_Help_ = core_forms::NamedButton(QStringLiteral("BUT_Help"), QStringLiteral("&Help"), this);
  auto* bypass = core_forms::NamedButton(QStringLiteral("cmdFTPBypass"), QStringLiteral("FTP Bypass..."), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(bypass);
  buttons->addStretch();
  for (QPushButton* b : {BUT_Ok_, BUT_FTP_, close, BUT_Cancel_, BUT_Help_}) buttons->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frameBuild_);
  layout->addWidget(frameContent);
  layout->addLayout(buttons);
  // The dialog keeps to its layout's size, so it grows and shrinks when the entry page note
  // appears or goes, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  ScheduleTimer_ = new QTimer(this);
  ScheduleTimer_->setObjectName(QStringLiteral("ScheduleTimer"));
  // The first tick comes almost as soon as events are processed; the handler switches to the
  // longer count-down step after that.
  ScheduleTimer_->setInterval(1);
  // The count-down's remaining count, kept as text on the timer itself and lowered by
  // ScheduleTimer_Timer.
  ScheduleTimer_->setProperty("Tag", QStringLiteral("5"));

  // Only these text boxes report edits as they happen. The lists and the remaining check boxes are
  // compared with the stored values when saving.
  connect(txt_HomeLink_, &QLineEdit::textChanged, this, &frmWebSite::Changed);
  connect(TXT_WebSiteUsage_, &QLineEdit::textChanged, this, &frmWebSite::Changed);
  connect(txtTopPlayerCount_, &QLineEdit::textChanged, this, &frmWebSite::Changed);
  for (QCheckBox* box : content_) {
    // clicked is sent for a user's press but not for setChecked, so ticking the boxes while
    // loading adds no rows to the order list; loading fills that list itself in the stored order.
    connect(box, &QCheckBox::clicked, this, [this, box](bool checked) {
      Changed();
      UpdateHomePageOrderList(checked, box->text());
    });
  }
  connect(cbIncludeEntryPage_, &QCheckBox::clicked, this, &frmWebSite::cbIncludeEntryPage_Click);
  connect(linkCustom, &QPushButton::clicked, this, [this] { ShowSiteFontColorDialog(false, false); });
  connect(linkFont, &QPushButton::clicked, this, [this] { ShowSiteFontColorDialog(false, true); });
  connect(hoverCustom, &QPushButton::clicked, this, [this] { ShowSiteFontColorDialog(true, false); });
  connect(hoverFont, &QPushButton::clicked, this, [this] { ShowSiteFontColorDialog(true, true); });
  connect(customMenus, &QPushButton::clicked, this, &frmWebSite::cmdCustomMenus_Click);
  connect(cmdUp_, &QPushButton::clicked, this, &frmWebSite::cmdUp_Click);
  connect(cmdDown_, &QPushButton::clicked, this, &frmWebSite::cmdDown_Click);
  connect(BUT_Ok_, &QPushButton::clicked, this, &frmWebSite::BUT_Ok_Click);
  connect(BUT_FTP_, &QPushButton::clicked, this, &frmWebSite::BUT_FTP_Click);
  connect(close, &QPushButton::clicked, this, &frmWebSite::cmdClose_Click);
  connect(BUT_Cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(BUT_Help_, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  connect(ScheduleTimer_, &QTimer::timeout, this, &frmWebSite::ScheduleTimer_Timer);

  core_forms::ApplyFormFontDefaults(this);
  // Comes after the connections, which is why loading_ starts as true: filling the text boxes
  // already sends textChanged.
  LoadWebSiteOptions();
  // The upload and its bypass belong to the FTP service, which offers them once it is there.
  BUT_FTP_->setEnabled(static_cast<bool>(reports::runHooks().OfferFtpUpload));
  // The press handler calls the hook without testing it, so the button must stay disabled while no
  // hook is set. Calling an empty std::function would throw.
  bypass->setEnabled(static_cast<bool>(online::windows().ShowFtpBypass));
  connect(bypass, &QPushButton::clicked, this, [] { online::windows().ShowFtpBypass(); });
  // In a scheduled run the home page options, the upload, Cancel and Help are locked and the timer
  // is started. It cannot fire inside the constructor, only once the event loop runs.
  if (core::state().RunMode != core::RUN_NORMAL) {
    BUT_FTP_->setEnabled(false);
    BUT_Cancel_->setEnabled(false);
    BUT_Help_->setEnabled(false);
    frameBuild_->setEnabled(false);
    ScheduleTimer_->start();
  }
}

// Appends to the lists without clearing them, so it is meant to run once for each dialog; a second
// call would double their entries.
void frmWebSite::LoadWebSiteOptions() {
  loading_ = true;
  const pool::State& pool = pool::state();
  const pool::SetupRecord& setup = pool.Setup;
  const pool::ReportRecord& report = pool.Report;
  lstWebSiteHome_->addItems({QStringLiteral("Default"), QStringLiteral("Index"), QStringLiteral("Home")});
  // A stored number outside the list shows the nearest entry, for example 7 shows "Home" at index
  // 2. Saving then writes 2 and marks the pool changed, since it differs from the stored 7.
  lstWebSiteHome_->setCurrentIndex(std::clamp(setup.Int(u"WebSiteHome"), 0, 2));
  TXT_WebSiteUsage_->setText(QString::number(setup.Int(u"WebSitePageUsage")));
  txtTopPlayerCount_->setText(QString::number(setup.Int(u"TopPlayerCount")));
  txt_HomeLink_->setText(setup.Text(u"HomePageTitle").trimmed());
  CB_IncludeMenu_->setChecked(IsYes(setup.Text(u"WebSiteIncludeMenu")));
  CB_TimeStamp_->setChecked(IsYes(setup.Text(u"WebSiteTimeStamp")));
  cbUpperCase_->setChecked(IsYes(setup.Text(u"WebSiteUpper")));
  for (int i = 0; i < 6; ++i) content_[i]->setChecked(IsYes(setup.Text(kContentMembers[i])));

  HyperlinkForeColor_->addItems(SiteColorNames());
  HoverlinkForeColor_->addItems(SiteColorNames());
  HyperlinkForeColor_->setCurrentIndex(std::clamp(report.Int(u"MenuHyperlinkForeColor"), 0, kCustomColor));
  HoverlinkForeColor_->setCurrentIndex(std::clamp(report.Int(u"MenuHoverlinkForeColor"), 0, kCustomColor));
  // The custom colours and the fonts have no control of their own. They are held in these members,
  // edited by ShowSiteFontColorDialog, and written back by saving.
  linkColor_ = report.Int(u"MenuHyperlinkForeColorCustom");
  hoverColor_ = report.Int(u"MenuHoverlinkForeColorCustom");
  linkFont_ = {report.Text(u"MenuHyperlinkFontName").trimmed(), IsYes(report.Text(u"MenuHyperlinkFontBold")),
               IsYes(report.Text(u"MenuHyperlinkFontItalic")), report.Int(u"MenuHyperlinkFontSize")};
  hoverFont_ = {report.Text(u"MenuHoverlinkFontName").trimmed(), IsYes(report.Text(u"MenuHoverlinkFontBold")),
                IsYes(report.Text(u"MenuHoverlinkFontItalic")), report.Int(u"MenuHoverlinkFontSize")};
  cbUnderline_->setChecked(IsYes(report.Text(u"MenuHoverLinkUnderline")));

  // Each letter adds its block's caption in the stored order, unless the letter is unknown or the
  // block is switched off. With "PNT" and the top players off, the list shows Tournament Prizes
  // and then Tournament News.
  for (const QChar letter : core::TrimRight(setup.Text(u"HomePageOrder"))) {
    const int i = kLetters.indexOf(letter);
    if (i >= 0 && IsYes(setup.Text(kContentMembers[i]))) lstHomePageOrder_->addItem(HomePageBlockCaption(letter));
  }
  const bool listed = lstHomePageOrder_->count() > 0;
  if (listed) lstHomePageOrder_->setCurrentRow(0);
  cmdUp_->setEnabled(listed);
  cmdDown_->setEnabled(listed);

  cbHomePageStandings_->addItems({QStringLiteral("Current Standings"), QStringLiteral("Configurable Standings")});
  // The season entry takes index 2 only for such pools. A stored 2 in another pool is out of the
  // list's count and falls back to index 0 below.
  if (setup.BracketOrHeadToHead().trimmed() == QLatin1String("H") && setup.Int(u"SeasonTimes") > 1) {
    cbHomePageStandings_->addItem(QStringLiteral("Season Standings"));
  }
  // A stored choice that is not offered shows the current standings.
  const int standings = setup.Int(u"HomePageStandings");
  cbHomePageStandings_->setCurrentIndex(standings >= 0 && standings < cbHomePageStandings_->count() ? standings : 0);
  // The choices are named by the pool's own labels, but the stored value is the position, 0 to 3,
  // so the order of the labels must not change.
  for (const char16_t* label : {u"PlayerIDLAB", u"PlayerInfo1LAB", u"PlayerInfo2LAB", u"PlayerInfo3LAB"}) {
    cbTopPlayerField_->addItem(core::TrimRight(setup.Text(label)));
  }
  cbTopPlayerField_->setCurrentIndex(std::clamp(setup.Int(u"TopPlayerField"), 0, 3));

  EntryPageAvailable_ = true;
  if (!IsYes(setup.Text(u"WebDeployIncludeOnPackageReady"))) {
    // The box stays enabled here, so that a click on it can reach the message explaining why the
    // page is not available.
    EntryPageAvailable_ = false;
    cbIncludeEntryPage_->setChecked(false);
  } else {
    cbIncludeEntryPage_->setChecked(IsYes(setup.Text(u"WebDeployIncludeOnPackage")));
    const QString type = setup.Text(u"WebDeployType").trimmed();
    const QString folder = setup.Text(u"WebFolderDir").trimmed();
    // For these two types the entry page must also exist as a file. A folder that is not absolute
    // fails at once, without a look at the disk; other types are accepted on the flag alone.
    if ((type == QLatin1String("A") || type == QLatin1String("B")) &&
        (!QDir::isAbsolutePath(folder) || !QFileInfo(core::JoinPath(folder, reports::EntryPageFile())).isFile())) {
      cbIncludeEntryPage_->setEnabled(false);
      // The flag is lowered in the open pool during loading, not on saving, so the next opening of
      // the dialog takes the branch above.
      pool::state().Setup.SetText(u"WebDeployIncludeOnPackageReady", QStringLiteral("N"));
      EntryPageAvailable_ = false;
    }
  }
  // Needs both EntryPageAvailable_ and the box's state settled, so it comes after the whole entry
  // page section.
  ShowEntryPageNote();
  loading_ = false;
  changed_ = false;
}

// The reason is asked for only when the page is available and ticked. An empty reason hides the
// label, so it takes no room.
void frmWebSite::ShowEntryPageNote() {
  const QString why = EntryPageAvailable_ && cbIncludeEntryPage_->isChecked() ? website::SiteEntryFormAddress().LeftOut : QString();
  lblEntryPageNote_->setText(why);
  lblEntryPageNote_->setVisible(!why.isEmpty());
}

// Records an edit by the user. The signals sent while the controls are being filled are ignored,
// otherwise opening the dialog would already count as a change.
void frmWebSite::Changed() {
  if (!loading_) changed_ = true;
}

// Keeps the order list equal to the ticked blocks. A newly ticked block goes to the end and is
// selected, ready to be moved up; an unticked one is removed and the selection returns to the top.
void frmWebSite::UpdateHomePageOrderList(bool checked, const QString& caption) {
  if (checked) {
    lstHomePageOrder_->addItem(caption);
    lstHomePageOrder_->setCurrentRow(lstHomePageOrder_->count() - 1);
    cmdUp_->setEnabled(true);
    cmdDown_->setEnabled(true);
    return;
  }
  const QList<QListWidgetItem*> found = lstHomePageOrder_->findItems(caption, Qt::MatchExactly);
  // takeItem hands the item over to the caller, so it has to be deleted here.
  if (!found.isEmpty()) delete lstHomePageOrder_->takeItem(lstHomePageOrder_->row(found.first()));
  const bool listed = lstHomePageOrder_->count() > 0;
  if (listed) lstHomePageOrder_->setCurrentRow(0);
  cmdUp_->setEnabled(listed);
  cmdDown_->setEnabled(listed);
}

void frmWebSite::cmdUp_Click() {
  const int row = lstHomePageOrder_->currentRow();
  // Covers both the top row and an empty selection, for which currentRow is -1.
  if (row <= 0) return;
  // The item is taken out before it is inserted, as arguments are evaluated before the call.
  // Taking it also moves the selection, which is why the row is set again afterwards.
  lstHomePageOrder_->insertItem(row - 1, lstHomePageOrder_->takeItem(row));
  lstHomePageOrder_->setCurrentRow(row - 1);
}

void frmWebSite::cmdDown_Click() {
  const int row = lstHomePageOrder_->currentRow();
  if (row < 0 || row >= lstHomePageOrder_->count() - 1) return;
  // Once the item is out, its lower neighbour has moved up to this row, so row + 1 is the place
  // below it: in A, B, C with A selected, taking A leaves B, C and inserting at 1 gives B, A, C.
  lstHomePageOrder_->insertItem(row + 1, lstHomePageOrder_->takeItem(row));
  lstHomePageOrder_->setCurrentRow(row + 1);
}

// A tick is undone after the message when there is no entry page. Unticking from code sends no
// clicked signal, so this does not run again.
void frmWebSite::cbIncludeEntryPage_Click() {
  ShowEntryPageNote();
  if (EntryPageAvailable_ || !cbIncludeEntryPage_->isChecked()) return;
  core::ShowMessage(QStringLiteral("You cannot include the Tournament Entry page on the web site because either the "
                                   "Tournament Entry file was not found or you have not yet used the Deploy via Web "
                                   "process to create the entry page.\r\n\r\nUse the Deploy via Web option (under the "
                                   "Remote menu) to create this page and then build the web site again."),
                    core::kInfo);
  cbIncludeEntryPage_->setChecked(false);
}

// Edits the link or the hover setting, and of that either the font or the custom colour. The
// result goes to the dialog's copies only and reaches the pool when the options are saved.
void frmWebSite::ShowSiteFontColorDialog(bool hover, bool font) {
  if (font) {
    SiteFont& copy = hover ? hoverFont_ : linkFont_;
    // A QFont needs a point size above 0, so a stored size of 0 opens the font dialog at 1.
    QFont chosen(copy.Name, std::clamp(copy.Size, 1, 127));
    chosen.setBold(copy.Bold);
    chosen.setItalic(copy.Italic);
    if (!platform_forms::ChooseFont(this, &chosen)) return;
    // pointSize is -1 for a font sized in pixels; the clamp turns that into 1.
    copy = {chosen.family(), chosen.bold(), chosen.italic(), std::clamp(chosen.pointSize(), 1, 127)};
  } else {
    qint64& colour = hover ? hoverColor_ : linkColor_;
    // A chosen custom colour also switches the list to "Custom", so that the stored index points
    // to it; a dialog left without a choice leaves the list alone.
    if (!platform_forms::ChooseColor(this, &colour)) return;
    (hover ? HoverlinkForeColor_ : HyperlinkForeColor_)->setCurrentIndex(kCustomColor);
  }
  Changed();
}

// Stops at the first box that fails, with its message and its text selected, so the user sees one
// problem at a time.
bool frmWebSite::ValidateWebSiteOptions() {
  if (txt_HomeLink_->text().trimmed().isEmpty()) return Refuse(QStringLiteral("Home link is required."), txt_HomeLink_);
  bool outOfRange = false;
  if (!WholeNumber(TXT_WebSiteUsage_->text(), 1, 100, &outOfRange)) {
    return Refuse(outOfRange ? QStringLiteral("Page usage % must be between 1 and 100.")
                             : QStringLiteral("Page usage % must be numeric."),
                  TXT_WebSiteUsage_);
  }
  if (!WholeNumber(txtTopPlayerCount_->text(), 1, std::numeric_limits<qint32>::max(), &outOfRange)) {
    // A number beyond what the pool stores is not a number of players either.
    const bool belowOne = outOfRange && txtTopPlayerCount_->text().trimmed().remove(QLatin1Char(',')).toDouble() < 1;
    // "0" is out of range and below 1, so it gets the first message. "9,999,999,999" is out of
    // range but not below 1, and gets the second.
    return Refuse(belowOne ? QStringLiteral("Number of players to include must be greater than 0.")
                           : QStringLiteral("Number of players to include must be numeric."),
                  txtTopPlayerCount_);
  }
  return true;
}

// Expects the text boxes to have passed validation; the fallbacks of 100 and 10 only apply to text
// that did not. The values go to the open pool's records, and PoolChanged is raised but never
// cleared here.
void frmWebSite::SaveWebSiteOptions() {
  pool::State& pool = pool::state();
  pool::SetupRecord& setup = pool.Setup;
  pool::ReportRecord& report = pool.Report;
  // Starts from the edits already recorded, which cover the text boxes, the content boxes, and the
  // custom colours and fonts. Those are therefore stored below without a comparison.
  bool changed = changed_;
  // A stored value that differs from the control's marks the pool changed.
  const auto storeText = [&](pool::Record& record, const char16_t* member, const QString& value) {
    // Spaces at either end do not count as a difference, so a padded stored value does not mark
    // the pool changed by itself; the new text is written in any case.
    if (record.Text(member).trimmed() != value.trimmed()) changed = true;
    record.SetText(member, value);
  };
  const auto storeInt = [&](pool::Record& record, const char16_t* member, qint64 value) {
    if (record.Int(member) != value) changed = true;
    record.SetInt(member, value);
  };
  bool ignored = false;
  storeInt(setup, u"WebSiteHome", lstWebSiteHome_->currentIndex());
  setup.SetText(u"HomePageTitle", txt_HomeLink_->text().left(20));
  setup.SetInt(u"WebSitePageUsage", WholeNumber(TXT_WebSiteUsage_->text(), 1, 100, &ignored).value_or(100));
  setup.SetInt(u"TopPlayerCount", WholeNumber(txtTopPlayerCount_->text(), 1, std::numeric_limits<qint32>::max(), &ignored).value_or(10));
  storeText(setup, u"WebSiteIncludeMenu", YN(CB_IncludeMenu_->isChecked()));
  storeText(setup, u"WebSiteTimeStamp", YN(CB_TimeStamp_->isChecked()));
  storeText(setup, u"WebSiteUpper", YN(cbUpperCase_->isChecked()));
  // Without an entry page the box was unchecked by the loading, not by the manager.
  if (EntryPageAvailable_) {
    storeText(setup, u"WebDeployIncludeOnPackage", YN(cbIncludeEntryPage_->isChecked()));
  } else {
    setup.SetText(u"WebDeployIncludeOnPackage", YN(cbIncludeEntryPage_->isChecked()));
  }
  for (int i = 0; i < 6; ++i) setup.SetText(kContentMembers[i], YN(content_[i]->isChecked()));
  // Turns the listed captions back into letters from top to bottom: Top Players followed by
  // Tournament News gives "TN".
  QString order;
  for (int i = 0; i < lstHomePageOrder_->count(); ++i) {
    for (const QChar letter : kLetters) {
      if (HomePageBlockCaption(letter) == lstHomePageOrder_->item(i)->text()) order += letter;
    }
  }
  setup.SetText(u"HomePageOrder", order);
  storeInt(setup, u"HomePageStandings", cbHomePageStandings_->currentIndex());
  storeInt(setup, u"TopPlayerField", cbTopPlayerField_->currentIndex());

  storeInt(report, u"MenuHyperlinkForeColor", HyperlinkForeColor_->currentIndex());
  storeInt(report, u"MenuHoverlinkForeColor", HoverlinkForeColor_->currentIndex());
  report.SetInt(u"MenuHyperlinkForeColorCustom", linkColor_);
  report.SetInt(u"MenuHoverlinkForeColorCustom", hoverColor_);
  report.SetText(u"MenuHyperlinkFontName", linkFont_.Name);
  report.SetText(u"MenuHyperlinkFontBold", YN(linkFont_.Bold));
  report.SetText(u"MenuHyperlinkFontItalic", YN(linkFont_.Italic));
  report.SetInt(u"MenuHyperlinkFontSize", linkFont_.Size);
  report.SetText(u"MenuHoverlinkFontName", hoverFont_.Name);
  report.SetText(u"MenuHoverlinkFontBold", YN(hoverFont_.Bold));
  report.SetText(u"MenuHoverlinkFontItalic", YN(hoverFont_.Italic));
  report.SetInt(u"MenuHoverlinkFontSize", hoverFont_.Size);
  storeText(report, u"MenuHoverLinkUnderline", YN(cbUnderline_->isChecked()));
  if (changed) pool.PoolChanged = QStringLiteral("Y");
}

// The common end of the three buttons that store. A refused value leaves the dialog open with
// nothing saved and the flags untouched, even for plain closing; Cancel is the way out without
// validation. The flags are set before accept so that the caller finds them ready when exec
// returns.
void frmWebSite::Close(bool build, bool uploadOnly) {
  if (!ValidateWebSiteOptions()) return;
  SaveWebSiteOptions();
  core::State& c = core::state();
  c.BuildingWebSite = build;
  c.SiteUploadOnly = uploadOnly;
  accept();
}

void frmWebSite::BUT_Ok_Click() {
  // Also ends a running count-down when the user presses the button early. If validation then
  // keeps the dialog open, the timer does not press it again.
  ScheduleTimer_->stop();
  Close(true, false);
}

// An upload sets BuildingWebSite as well; SiteUploadOnly is what tells it from a full build.
void frmWebSite::BUT_FTP_Click() { Close(true, true); }

void frmWebSite::cmdClose_Click() { Close(false, false); }

void frmWebSite::cmdCustomMenus_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // Lives on the stack and is destroyed on return, before its parent, so Qt does not delete it a
  // second time.
  core_forms::frmCustomMenus menus(this);
  menus.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Presses the button through click, so a scheduled build goes through the same validation and
// saving as one started by hand.
void frmWebSite::ScheduleTimer_Timer() {
  if (core::state().RunMode != core::RUN_SCHEDULE_TEST) {
    ScheduleTimer_->stop();
    BUT_Ok_->click();
    return;
  }
  // Starting from "5", the ticks show 4, 3, 2 and 1, and the fifth finds 1 and presses the button.
  // With a step of 1000 ms that is about four seconds after the first tick.
  const int tag = ScheduleTimer_->property("Tag").toString().toInt();
  if (tag == 1) {
    ScheduleTimer_->stop();
    BUT_Ok_->click();
    return;
  }
  // Replaces the short first interval. Setting it on a running timer restarts the wait with the
  // new length.
  ScheduleTimer_->setInterval(CountdownIntervalMs());
  ScheduleTimer_->setProperty("Tag", QString::number(tag - 1));
  BUT_Ok_->setText(QStringLiteral("Building In ") + QString::number(tag - 1));
  QFont bold = BUT_Ok_->font();
  bold.setBold(true);
  BUT_Ok_->setFont(bold);
}

}  // namespace web_forms
