// The wizard's window: the step list, the heading, the eleven page panels in one page area
// and the four buttons, with the behaviour of each page's controls.
#include "web/forms/Web.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/services.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "platform/forms/dialogs.h"
#include "pool/state.h"
#include "web/forms/frmPackageDeadline.h"
#include "web/forms/frmWebMail.h"
#include "web/forms/webwizardtexts.h"
#include "web/scripts/pickscript.h"
#include "web/site/sitemenu.h"

namespace web_forms {
namespace {

// Twips are 1/1440 inch, so at 96 pixels to the inch one pixel is 1440 / 96 = 15 twips. The
// division drops the remainder: 5355 gives 357 and 4500 gives 300.
int WebTwips(int twips) { return twips / 15; }

// Builds a label that wraps within its page's fixed width. The name may be left out for text that
// no code has to find or change later.
QLabel* WebText(QWidget* parent, const QString& text, const QString& name = QString()) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setWordWrap(true);
  // Without plain text Qt would guess the format, and text that looks like markup, such as the ASP
  // include example on the data page, could be taken as HTML and vanish from the label.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Builds a line edit that selects its text when it gets the focus. A limit of 0 leaves Qt's own
// maximum length in force, which is how the Perl path and the read-only page address are built.
QLineEdit* WebBox(QWidget* parent, const char* name, int limit) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  if (limit > 0) box->setMaxLength(limit);
  core_forms::SelectAllTextOnFocus(box);
  return box;
}

// Works for control types whose constructor takes a caption and then a parent; the pages use it
// for QRadioButton and QCheckBox. The parent passed in matters for radio buttons, because Qt makes
// those with the same parent exclude one another.
template <typename T>
T* WebNamed(QWidget* parent, const char* name, const QString& caption) {
  auto* control = new T(caption, parent);
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

// The C locale keeps any month or day names in English whatever language the machine runs in, so
// the display does not change from one computer to another.
QDateEdit* WebDatePicker(QWidget* parent, const char* name) {
  auto* picker = new QDateEdit(parent);
  picker->setObjectName(QString::fromLatin1(name));
  picker->setLocale(QLocale::c());
  picker->setDisplayFormat(kDeadlineDateFormat);
  picker->setCalendarPopup(true);
  return picker;
}

// With the C locale the AP in the format comes out as AM or PM, so half past one in the afternoon
// reads 1:30 PM on any machine.
QTimeEdit* WebTimePicker(QWidget* parent, const char* name) {
  auto* picker = new QTimeEdit(parent);
  picker->setObjectName(QString::fromLatin1(name));
  picker->setLocale(QLocale::c());
  picker->setDisplayFormat(QStringLiteral("h:mm AP"));
  return picker;
}

// Entries go in the order of kWebColourNames, so a list index is also a position in that array.
// ChooseCustomColour selects kWebCustomColour by index and relies on this, so the names and that
// constant have to change together.
QComboBox* WebColourList(QWidget* parent, const char* name) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  for (const char* colour : kWebColourNames) list->addItem(QString::fromLatin1(colour));
  return list;
}

// Where the FTP Manager puts the script apart from the page, a blank path cannot do: the
// script's receipt finds the page's images by this path, and the page finds the script only
// by its web path, which Path Locations will not go on without.
QString EntryPagePathQuestion() {
  const QString question = QStringLiteral("What is the path to where the entry page will be located?  ");
  // An empty result means the page and the script share one folder, and the question then offers
  // to leave the path blank. Otherwise the text names both remote folders and asks for the path
  // outright.
  const std::optional<website::DeployFolders> apart = website::DeployFoldersApart();
  if (!apart) return question + QStringLiteral("(Leave blank if the script is in the same folder as the entry page)");
  return question + QStringLiteral("(The FTP Manager uploads the entry page to ") + website::RemoteFolderName(apart->Page) +
         QStringLiteral(" and the script to ") + website::RemoteFolderName(apart->Script) +
         QStringLiteral(": the script needs this path, and the entry page needs the script's web path on the Path "
                        "Locations page)");
}

}  // namespace

// The order here matters: the controls are built first, then connected, then loaded. Because the
// connections exist before LoadData runs, a value it changes in a control reaches the same slots
// as a click would, and dependent controls follow.
Web::Web(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Web"));
  setWindowTitle(QStringLiteral("Deploy via Web"));
  BuildWindow();
  ConnectControls();

  // The window's load.
  core_forms::ApplyFormFontDefaults(this);
  // The heading is scaled from the font it has after the form defaults are applied, so this has to
  // follow that call. A 10 point font becomes 14 point bold.
  QFont big = Heading_->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  big.setBold(true);
  Heading_->setFont(big);
  // The pages are numbered 0 to 10, so 99 matches none of them and no page counts as shown yet.
  ShownPanel_ = 99;
  // While this is set, done() writes the mail settings snapshot back into the setup record when
  // the window closes.
  SettingsPending_ = true;
  ClearStepList();
  LoadData();
  // The wizard opens on step 0, which has nothing before it to go back to.
  BUT_Back_->setEnabled(false);
  BUT_Next_->setEnabled(true);
  CurrentStep_ = 0;
  ShowPanel();
  Heading_->setText(StepName(0));
  SetHelpTopic(274);
  const pool::SetupRecord& setup = pool::state().Setup;
  // Keeps the mail settings as they stand once loading is over, one value for each entry of
  // kMailMembers. done() walks the same array with the same index, so position k must mean the
  // same member in both loops.
  for (size_t k = 0; k < kMailMembers.size(); ++k) MailSettingsSnapshot_.Values[k] = setup.Text(kMailMembers[k]);
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// The controls are children of the window or of its pages, so Qt deletes them with it and nothing
// is freed by hand here.
Web::~Web() = default;

// Creates the controls and lays them out, leaving their values to the load. Qt's default tab order
// follows creation order, so making the pages before the four buttons lets Tab go through the
// page's controls first and then reach Back, Next, Cancel and Help.
void Web::BuildWindow() {
  Heading_ = new QLabel(this);
  Heading_->setObjectName(QStringLiteral("Heading"));
  Heading_->setTextFormat(Qt::PlainText);

  Pages_ = new QStackedWidget(this);
  Pages_->setObjectName(QStringLiteral("PageArea"));
  // The position in this table is the page number: it sets the index in F_Pub_, the index in the
  // stacked widget and the number in the object name. Moving an entry therefore renumbers the page
  // everywhere. With fewer entries than kWebSteps the rest would be null pointers, which the loop
  // below would call.
  QWidget* (Web::*const kBuilders[kWebSteps])() = {
      &Web::BuildMethodPanel, &Web::BuildOverviewPanel, &Web::BuildEntryOptionsPanel, &Web::BuildPlayerPanel,
      &Web::BuildCommentsPanel, &Web::BuildScriptPanel, &Web::BuildDataPanel, &Web::BuildPathPanel,
      &Web::BuildEntryStylePanel, &Web::BuildSummaryPanel, &Web::BuildGeneratePanel};
  for (int k = 0; k < kWebSteps; ++k) {
    // The builders make their panel without a parent; addWidget below hands it to the stacked
    // widget, which then owns it. This also makes the page's controls descendants of the window,
    // which findChild in ConnectControls depends on.
    QWidget* panel = (this->*kBuilders[k])();
    panel->setObjectName(QStringLiteral("F_Pub(%1)").arg(k));
    F_Pub_[static_cast<size_t>(k)] = panel;
    Pages_->addWidget(panel);
  }
  // One size for every page, so the window keeps its size from page to page.
  Pages_->setFixedWidth(WebTwips(5355) + 220);
  // In pixels the width above is 357 + 220 = 577 and this height is 300 + 120 = 420. The height is
  // a minimum, so a page that needs more room can still make the area taller.
  Pages_->setMinimumHeight(WebTwips(4500) + 120);

  BUT_Back_ = core_forms::NamedButton(QStringLiteral("BUT_Back"), QStringLiteral("< Back"), this);
  BUT_Next_ = core_forms::NamedButton(QStringLiteral("BUT_Next"), QStringLiteral("Next >"), this);
  // Pressing Enter in a line edit clicks the default button, so it moves the wizard forward.
  BUT_Next_->setDefault(true);
  BUT_Cancel_ = core_forms::NamedButton(QStringLiteral("BUT_Cancel"), QStringLiteral("&Cancel"), this);
  BUT_Help_ = core_forms::NamedButton(QStringLiteral("BUT_Help"), QStringLiteral("&Help"), this);
  auto* buttons = new QHBoxLayout;
  // The stretch comes before the buttons and takes up the spare width, which pushes them to the
  // right edge.
  buttons->addStretch();
  for (QPushButton* b : {BUT_Back_, BUT_Next_, BUT_Cancel_, BUT_Help_}) buttons->addWidget(b);

  auto* page = new QVBoxLayout;
  page->addWidget(Heading_);
  page->addWidget(Pages_, 1);
  auto* body = new QHBoxLayout;
  body->addWidget(BuildStepList());
  body->addLayout(page, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);
  layout->addLayout(buttons);
  // The layout holds the window at exactly its preferred size, so the user cannot resize it, and
  // the window follows by itself if the contents come to need a different size.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The rungs are placed with move() instead of a layout, so the marker and the captions can share
// one vertical pitch. With no layout to work out a size, the frame has to be given its width and
// height by hand.
QWidget* Web::BuildStepList() {
  auto* list = new QFrame(this);
  list->setObjectName(QStringLiteral("StepList"));
  list->setFrameShape(QFrame::StyledPanel);
  list->setAutoFillBackground(true);
  list->setBackgroundRole(QPalette::Base);
  // The marker is created at the frame's default position. Its width is needed here because it
  // decides where the column of captions starts.
  Stepper_ = new QLabel(QStringLiteral("\u25B6"), list);
  Stepper_->setObjectName(QStringLiteral("Stepper"));
  // The captions begin 8 pixels to the right of the marker, so the two never overlap on a row.
  const int left = Stepper_->sizeHint().width() + 8;
  for (int i = 0; i < kWebSteps; ++i) {
    QLabel* rung = Rung_[static_cast<size_t>(i)] = new QLabel(list);
    rung->setObjectName(QStringLiteral("Rung(%1)").arg(i));
    rung->setTextFormat(Qt::PlainText);
    // Row i sits i pitches below the start. The sum is done in twips and converted once, so
    // rounding loses less than a pixel on a row and does not build up down the list.
    rung->move(left, WebTwips(kWebStepperStart + kWebStepperMove * i));
    // One caption with two spare blanks sets the width of the whole column. These labels do not
    // wrap, so a step name wider than this would be cut off.
    rung->setFixedWidth(rung->fontMetrics().horizontalAdvance(QStringLiteral("Data & Script Options  ")));
  }
  // The rungs share one width, so the first stands for the column; the frame adds the marker's
  // space on the left and 8 pixels on the right.
  list->setFixedWidth(left + Rung_[0]->width() + 8);
  // The last rung starts one pitch above this height, which leaves it a full row of its own.
  list->setMinimumHeight(WebTwips(kWebStepperStart + kWebStepperMove * kWebSteps));
  return list;
}

// Builds the three choices from one table, so that each option button, its recommendation and its
// notes stay together. No option is checked here.
QWidget* Web::BuildMethodPanel() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(WebText(panel, kIntroductionText, QStringLiteral("LAB_Intro")));
  layout->addSpacing(6);
  layout->addWidget(WebText(panel, QStringLiteral("Which method of Web deployment would you like to use?"),
                            QStringLiteral("LAB_Question")));
  // The first field is the address of the window's member pointer, so the loop can store the new
  // button in the right member. The note lists live as long as the table itself, which makes it
  // valid to read them in the loop.
  const struct {
    QRadioButton** option;
    const char* name;
    const char* caption;
    const char* recommendation;
    std::initializer_list<const char*> notes;
  } kMethods[] = {
      {&RB_WebSimple_, "RB_WebSimple", "Simple", "(Recommended for anyone with no web page experience)",
       {"* Requires only an e-mail address."}},
      {&RB_WebBasic_, "RB_WebBasic", "Basic", "(Recommended for casual internet users with home pages)",
       {"* Requires a basic understanding of web pages (HTML) and how they work as well as an e-mail address.",
        "* Access to a web site/home page where you can place web pages for people to access through their browser."}},
      {&RB_WebAdvanced_, "RB_WebAdvanced", "Advanced", "(Recommended for web site administrators)",
       {"* Requires a good understanding of how web components work and are configured (HTML, ASP or Perl 5)",
        "* Access to a web server or hosting service where you have rights to post HTML pages and executable script "
        "files (Perl or ASP) that can write data to a file on the web server."}},
  };
  // The three buttons get the panel as parent, although each sits in its own row layout. Sharing a
  // parent is what makes them one exclusive group.
  for (const auto& m : kMethods) {
    *m.option = WebNamed<QRadioButton>(panel, m.name, QString::fromLatin1(m.caption));
    auto* row = new QHBoxLayout;
    row->addWidget(*m.option);
    row->addWidget(WebText(panel, QString::fromLatin1(m.recommendation)), 1);
    layout->addLayout(row);
    for (const char* note : m.notes) {
      auto* line = new QHBoxLayout;
      // The indent places the notes beneath the option they describe.
      line->addSpacing(24);
      line->addWidget(WebText(panel, QString::fromLatin1(note)), 1);
      layout->addLayout(line);
    }
  }
  layout->addStretch();
  return panel;
}

// Starts with three empty information labels, followed by a grid with the account address, pool
// ID, receipt mode and copy option. The controls are kept in members so that the page's contents
// can be adjusted after it is built.
QWidget* Web::BuildOverviewPanel() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  // The labels are numbered from 1, in the array as well as in their object names, so slot 0 of
  // LAB_Info_ is not filled here.
  for (int k = 1; k <= 3; ++k) {
    LAB_Info_[static_cast<size_t>(k)] = WebText(panel, QString(), QStringLiteral("LAB_Info%1").arg(k));
    layout->addWidget(LAB_Info_[static_cast<size_t>(k)]);
  }
  auto* grid = new QGridLayout;
  LAB_EmailTo_ = WebText(panel, QStringLiteral("Account EMail:"), QStringLiteral("LAB_EmailTo"));
  LAB_AccountEmail_ = WebText(panel, QString(), QStringLiteral("LAB_AccountEmail"));
  grid->addWidget(LAB_EmailTo_, 0, 0);
  grid->addWidget(LAB_AccountEmail_, 0, 1, 1, 2);
  LAB_PoolID_ = WebText(panel, QStringLiteral("Pool ID:"), QStringLiteral("LAB_PoolID"));
  TXT_PoolID_ = WebBox(panel, "TXT_PoolID", 4);
  // The box takes four characters but is measured for five digits, with 12 pixels more for the
  // frame, so a full ID is not squeezed.
  TXT_PoolID_->setFixedWidth(TXT_PoolID_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  LAB_Optional_ = WebText(panel, QStringLiteral("(optional)"), QStringLiteral("LAB_Optional"));
  grid->addWidget(LAB_PoolID_, 1, 0);
  grid->addWidget(TXT_PoolID_, 1, 1);
  grid->addWidget(LAB_Optional_, 1, 2);
  LAB_ReceiptMode_ = WebText(panel, QStringLiteral("Receipt Mode:"), QStringLiteral("LAB_ReceiptMode"));
  // The group box is the parent of both receipt options, which makes them exclusive with each
  // other and independent of any radio button placed directly on the panel.
  FRA_ReceiptMode_ = new QGroupBox(panel);
  FRA_ReceiptMode_->setObjectName(QStringLiteral("FRA_ReceiptMode"));
  RB_ReceiptModeFile_ = WebNamed<QRadioButton>(FRA_ReceiptMode_, "RB_ReceiptModeFile", QStringLiteral("All Entries In One File"));
  RB_ReceiptModeMail_ = WebNamed<QRadioButton>(FRA_ReceiptMode_, "RB_ReceiptModeMail", QStringLiteral("Each Entry By E-Mail"));
  auto* modes = new QVBoxLayout(FRA_ReceiptMode_);
  modes->addWidget(RB_ReceiptModeFile_);
  modes->addWidget(RB_ReceiptModeMail_);
  grid->addWidget(LAB_ReceiptMode_, 2, 0, Qt::AlignTop);
  grid->addWidget(FRA_ReceiptMode_, 2, 1, 1, 2);
  CB_PlayerCopy_ = WebNamed<QCheckBox>(panel, "CB_PlayerCopy", QStringLiteral("E-Mail Copy Option"));
  lbImageOpt_ = new QListWidget(panel);
  lbImageOpt_->setObjectName(QStringLiteral("lbImageOpt"));
  lbImageOpt_->addItems({QStringLiteral("Use Embedded Images"), QStringLiteral("Use Remote Images")});
  // Makes the list exactly two rows high. It has to follow addItems, because an empty list has no
  // row 0 to measure. With rows of 16 pixels and a frame of 1 the height is 32 + 2 + 2 = 36.
  lbImageOpt_->setFixedHeight(lbImageOpt_->sizeHintForRow(0) * 2 + 2 * lbImageOpt_->frameWidth() + 2);
  grid->addWidget(CB_PlayerCopy_, 3, 0, 1, 2, Qt::AlignTop);
  grid->addWidget(lbImageOpt_, 3, 2);
  grid->setColumnStretch(2, 1);
  layout->addLayout(grid);
  auto* details = new QHBoxLayout;
  details->addStretch();
  details->addWidget(core_forms::NamedButton(QStringLiteral("BUT_Details"), QStringLiteral("More Details..."), panel));
  layout->addLayout(details);
  layout->addStretch();
  return panel;
}

// Two groups of radio buttons share this page. Each has its own group box as parent, so choosing a
// redirect does not clear the deadline choice.
QWidget* Web::BuildEntryOptionsPanel() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  auto* title = new QHBoxLayout;
  title->addWidget(WebText(panel, QStringLiteral("Page Title:")));
  TXT_EntryTitle_ = WebBox(panel, "TXT_EntryTitle", 25);
  title->addWidget(TXT_EntryTitle_, 1);
  layout->addLayout(title);
  layout->addWidget(WebText(panel, QStringLiteral("Select what the deadline is for your players to submit their picks.  "
                                                  "Once the deadline has passed, your players will no longer be able to enter.")));
  auto* deadline = new QGroupBox(QStringLiteral("Web Entry Deadline Options"), panel);
  deadline->setObjectName(QStringLiteral("FRA_Deadline"));
  RBNoDeadline_ = WebNamed<QRadioButton>(deadline, "RBNoDeadline", QStringLiteral("Do Not Use A Web Entry Deadline"));
  RBDeadline_ = WebNamed<QRadioButton>(deadline, "RBDeadline", QStringLiteral("Use A Web Entry Deadline Of:"));
  // This date and the time beside it are the server's deadline. The pair further down is what
  // players see on the entry page, and ServerDeadline_Change keeps the two in step until the
  // manager sets them apart.
  DeadlineDate_ = WebDatePicker(deadline, "DeadlineDate");
  DeadlineTime_ = WebTimePicker(deadline, "DeadlineTime");
  LAB_TimeZone_ = WebText(deadline, QString(), QStringLiteral("LAB_TimeZone"));
  LAB_DeadlineNote_ = WebText(deadline, QString(), QStringLiteral("LAB_DeadlineNote"));
  labORHelp_ = WebText(deadline, QStringLiteral("Date/Time To Show On Entry Page:"), QStringLiteral("labORHelp"));
  dtORDate_ = WebDatePicker(deadline, "dtORDate");
  labORat_ = WebText(deadline, QStringLiteral("at"), QStringLiteral("labORat"));
  dtORTime_ = WebTimePicker(deadline, "dtORTime");
  cbORTimeZone_ = new QComboBox(deadline);
  cbORTimeZone_->setObjectName(QStringLiteral("cbORTimeZone"));
  // The zone can be typed as well as picked, so a zone outside the four that FillTimeZones offers
  // can be entered. This must come before the next line, because lineEdit() returns null on a
  // combo box that is not editable.
  cbORTimeZone_->setEditable(true);
  cbORTimeZone_->lineEdit()->setMaxLength(5);
  core_forms::SelectAllTextOnFocus(cbORTimeZone_);
  // Five wide letters match the five-character limit, and the 36 pixels leave space for the frame
  // and the drop-down arrow.
  cbORTimeZone_->setFixedWidth(cbORTimeZone_->fontMetrics().horizontalAdvance(QStringLiteral("MMMMM")) + 36);
  auto* grid = new QGridLayout(deadline);
  // Each row spans the full five columns, and rows with several controls bring their own
  // horizontal layout, so the widths in one row do not push the others about.
  grid->addWidget(RBNoDeadline_, 0, 0, 1, 5);
  grid->addWidget(RBDeadline_, 1, 0, 1, 5);
  auto* when = new QHBoxLayout;
  when->addSpacing(20);
  when->addWidget(DeadlineDate_);
  when->addWidget(DeadlineTime_);
  when->addWidget(LAB_TimeZone_);
  when->addStretch();
  grid->addLayout(when, 2, 0, 1, 5);
  grid->addWidget(LAB_DeadlineNote_, 3, 0, 1, 5);
  auto* shown = new QHBoxLayout;
  shown->addSpacing(20);
  shown->addWidget(labORHelp_);
  shown->addWidget(dtORDate_);
  shown->addWidget(labORat_);
  shown->addWidget(dtORTime_);
  shown->addWidget(cbORTimeZone_);
  shown->addStretch();
  grid->addLayout(shown, 4, 0, 1, 5);
  layout->addWidget(deadline);

  auto* redirect = new QGroupBox(QStringLiteral("Redirect Options"), panel);
  redirect->setObjectName(QStringLiteral("FRA_Redirect"));
  rbNoRedirect_ = WebNamed<QRadioButton>(redirect, "rbNoRedirect", QStringLiteral("None"));
  rbImmediateRedirect_ = WebNamed<QRadioButton>(redirect, "rbImmediateRedirect", QStringLiteral("Immediate Redirect"));
  rbHyperlinkRedirect_ = WebNamed<QRadioButton>(redirect, "rbHyperlinkRedirect", QStringLiteral("Redirect Hyperlink"));
  txtRedirect_ = WebBox(redirect, "txtRedirect", 100);
  // The three choices share the top row, while the question and the address box span the columns
  // under them.
  auto* redirects = new QGridLayout(redirect);
  redirects->addWidget(rbNoRedirect_, 0, 0);
  redirects->addWidget(rbImmediateRedirect_, 0, 1);
  redirects->addWidget(rbHyperlinkRedirect_, 0, 2);
  redirects->addWidget(WebText(redirect, QStringLiteral("Redirect URL: (be sure to include the http://)")), 1, 0, 1, 3);
  redirects->addWidget(txtRedirect_, 2, 0, 1, 3);
  layout->addWidget(redirect);
  layout->addStretch();
  return panel;
}

// The upper part asks what to collect from players and the lower part sets the rules for an entry.
// Two dependencies are wired up in ConnectControls: Required follows Include, and the two indented
// options follow PlayerList_.
QWidget* Web::BuildPlayerPanel() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(WebText(panel, QStringLiteral("Select the player information that you would like to obtain from the "
                                                  "people who submit their picks over the Web.")));
  auto* grid = new QGridLayout;
  PlayerIDLAB_ = WebText(panel, QString(), QStringLiteral("PlayerIDLAB"));
  grid->addWidget(PlayerIDLAB_, 0, 0, 1, 3);
  // The number k serves as array index, grid row and name suffix at once: k = 3 puts PlayerInfo3,
  // Include3 and Required3 on grid row 3. Row 0 belongs to the player ID label, and slot 0 of the
  // arrays is not filled here.
  for (int k = 1; k <= 5; ++k) {
    const auto i = static_cast<size_t>(k);
    PlayerInfo_[i] = WebText(panel, QString(), QStringLiteral("PlayerInfo%1").arg(k));
    Include_[i] = new QCheckBox(QStringLiteral("Include?"), panel);
    Include_[i]->setObjectName(QStringLiteral("Include%1").arg(k));
    Required_[i] = new QCheckBox(QStringLiteral("Required?"), panel);
    Required_[i]->setObjectName(QStringLiteral("Required%1").arg(k));
    grid->addWidget(PlayerInfo_[i], k, 0);
    grid->addWidget(Include_[i], k, 1);
    grid->addWidget(Required_[i], k, 2);
  }
  grid->setColumnStretch(0, 1);
  layout->addLayout(grid);
  auto* options = new QGroupBox(QStringLiteral("Entry Options"), panel);
  options->setObjectName(QStringLiteral("FRA_EntryOptions"));
  auto* entry = new QVBoxLayout(options);
  auto* password = new QHBoxLayout;
  password->addWidget(WebText(options, QStringLiteral("Entry Password:")));
  TXTEntryPassword_ = WebBox(options, "TXTEntryPassword", 10);
  // Ten wide letters match the limit of ten characters, so the longest password fits without
  // scrolling.
  TXTEntryPassword_->setFixedWidth(TXTEntryPassword_->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMMMMMM")) + 12);
  password->addWidget(TXTEntryPassword_);
  password->addWidget(WebText(options, QStringLiteral("(optional)")));
  password->addStretch();
  entry->addLayout(password);
  AllowComments_ = WebNamed<QCheckBox>(options, "AllowComments", QStringLiteral("Allow Players To Attach Comments To Their Entry"));
  PlayerList_ = WebNamed<QCheckBox>(options, "PlayerList", QString());
  AllowNewPlayers_ = WebNamed<QCheckBox>(options, "AllowNewPlayers", QStringLiteral("Allow New Players To Enter"));
  AllowResubmit_ = WebNamed<QCheckBox>(options, "AllowResubmit", QStringLiteral("Allow Players To Resubmit Their Picks"));
  UseShaded_ = WebNamed<QCheckBox>(options, "UseShaded", QStringLiteral("Use Shaded Background On Input Fields"));
  entry->addWidget(AllowComments_);
  entry->addWidget(PlayerList_);
  // These two are indented under PlayerList_ because they are available only while it is ticked;
  // PlayerList_Click enforces that.
  for (QCheckBox* sub : {AllowNewPlayers_, AllowResubmit_}) {
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    row->addWidget(sub);
    entry->addLayout(row);
  }
  entry->addWidget(UseShaded_);
  layout->addWidget(options);
  layout->addStretch();
  return panel;
}

QWidget* Web::BuildCommentsPanel() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  // Builds one complete comment block, from the question to the Sample button, and returns the
  // edit box for the caller to keep. Capturing by reference is sound because the lambda is called
  // only inside this method, while panel and layout still exist.
  const auto comment = [&](const QString& question, const char* name, const char* sample) {
    layout->addWidget(WebText(panel, question));
    auto* box = new QPlainTextEdit(panel);
    box->setObjectName(QString::fromLatin1(name));
    // Tab moves on to the next control instead of putting a tab character into the comment.
    box->setTabChangesFocus(true);
    // Shows four lines of text: with a line spacing of 15 pixels the box is 60 + 12 = 72 high.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 4 + 12);
    // The filter gives the box its limit on lines. It compares against the two comment members,
    // which are assigned below before the window can receive a key press.
    box->installEventFilter(this);
    core_forms::SelectAllTextOnFocus(box);
    // A plain text edit has no maximum length of its own, so the limit of 200 is applied after
    // each change. Unlike a check on key presses, this also covers pasted text and the sample
    // texts. The lambda copies the pointer, since the local variable is gone by the time it runs.
    connect(box, &QPlainTextEdit::textChanged, this, [box] { core_forms::LimitStoredLength(box, 200); });
    auto* row = new QHBoxLayout;
    row->addWidget(WebText(panel, QStringLiteral("(Up to 200 characters)")), 1);
    row->addWidget(core_forms::NamedButton(QString::fromLatin1(sample), QStringLiteral("Sample"), panel));
    layout->addWidget(box);
    layout->addLayout(row);
    return box;
  };
  TXT_CommentsBefore_ = comment(QStringLiteral("What additional comments would you like to give your players BEFORE they "
                                               "begin entering their picks?"),
                                "TXT_CommentsBefore", "BUT_SampleBefore");
  TXT_CommentsAfter_ = comment(QStringLiteral("What additional comments would you like to give your players AFTER they "
                                              "have entered their picks?"),
                               "TXT_CommentsAfter", "BUT_SampleAfter");
  layout->addStretch();
  return panel;
}

// The Bin path and the Unix format option belong to the Perl choice; ScriptType_Click switches
// them on and off as the script type changes.
QWidget* Web::BuildScriptPanel() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(WebText(panel, QStringLiteral("What type of web script do you want to use?")));
  RB_ScriptASP_ = WebNamed<QRadioButton>(panel, "RB_ScriptASP", QStringLiteral("Active Server Page (ASP/VB Script)"));
  RB_ScriptPerl_ = WebNamed<QRadioButton>(panel, "RB_ScriptPerl", QStringLiteral("Perl 5"));
  layout->addWidget(RB_ScriptASP_);
  layout->addWidget(RB_ScriptPerl_);
  auto* perl = new QGridLayout;
  perl->setColumnMinimumWidth(0, 20);
  perl->addWidget(WebText(panel, QStringLiteral("Bin path:")), 0, 1);
  // The limit of 0 leaves the length of the interpreter line to Qt's default.
  TXT_PerlBase_ = WebBox(panel, "TXT_PerlBase", 0);
  perl->addWidget(TXT_PerlBase_, 0, 2);
  perl->addWidget(WebText(panel, QStringLiteral("(eg. #!/usr/local/bin/perl)")), 1, 2);
  cbUnix_ = WebNamed<QCheckBox>(panel, "cbUnix", QStringLiteral("Use Unix File Format"));
  perl->addWidget(cbUnix_, 2, 1, 1, 2);
  layout->addLayout(perl);
  layout->addWidget(WebText(panel, QStringLiteral("What file name should be used for this script?")));
  TXT_ScriptFile_ = WebBox(panel, "TXT_ScriptFile", 25);
  auto* file = new QHBoxLayout;
  file->addWidget(TXT_ScriptFile_);
  file->addWidget(WebText(panel, QStringLiteral("(eg. pickentry.pl or pickentry.asp)")), 1);
  layout->addLayout(file);
  layout->addWidget(WebText(panel, QStringLiteral("NOTE:  For Active Server Pages the file above will normally have an "
                                                  "extension of .asp and for Perl scripts normally .cgi or .pl extensions.")));
  // The wording depends on whether the FTP Manager keeps the page and script in separate folders.
  // It is worked out once, while the window is being built, so a change to those folders shows the
  // next time the wizard is opened.
  layout->addWidget(WebText(panel, EntryPagePathQuestion(), QStringLiteral("LAB_WebImagePath")));
  TXT_WebImagePath_ = WebBox(panel, "TXT_WebImagePath", 100);
  layout->addWidget(TXT_WebImagePath_);
  layout->addStretch();
  return panel;
}

// Entries go either to a file or to a database, and the two buttons exclude each other through
// their shared parent. The choice also matters on the path page, where the warning about a public
// data path appears only for file storage.
QWidget* Web::BuildDataPanel() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(WebText(panel, QStringLiteral("How would you like the entries stored?")));
  auto* grid = new QGridLayout;
  rbFile_ = WebNamed<QRadioButton>(panel, "rbFile", QStringLiteral("File"));
  rbDB_ = WebNamed<QRadioButton>(panel, "rbDB", QStringLiteral("Database "));
  TXT_DataFile_ = WebBox(panel, "TXT_DataFile", 25);
  txt_DSN_ = WebBox(panel, "txt_DSN", 250);
  grid->addWidget(rbFile_, 0, 0);
  grid->addWidget(WebText(panel, QStringLiteral("Filename:")), 0, 1);
  grid->addWidget(TXT_DataFile_, 0, 2);
  // This hint takes grid row 1, under the file name it explains, which is why the database choice
  // starts on row 2.
  grid->addWidget(WebText(panel, QStringLiteral("(No path information and use a .bkw extension.)")), 1, 2);
  grid->addWidget(rbDB_, 2, 0);
  grid->addWidget(WebText(panel, QStringLiteral("Connection String:")), 2, 1);
  grid->addWidget(txt_DSN_, 2, 2);
  grid->setColumnStretch(2, 1);
  layout->addLayout(grid);
  cbTeamsFromDB_ = WebNamed<QCheckBox>(panel, "cbTeamsFromDB", QStringLiteral("Load Pairings Dynamically From Database"));
  layout->addWidget(cbTeamsFromDB_);
  auto* mail = new QHBoxLayout;
  cbSendMail_ = WebNamed<QCheckBox>(panel, "cbSendMail", QStringLiteral("Include Script To Send Player Confirmation"));
  mail->addWidget(cbSendMail_);
  mail->addWidget(core_forms::NamedButton(QStringLiteral("CmdAdvanced"), QStringLiteral("Settings..."), panel));
  mail->addStretch();
  layout->addLayout(mail);
  layout->addWidget(WebText(panel, QStringLiteral("If you would like the entry page to include a reference to a custom "
                                                  "script file on your server, enter the include statement below:")));
  txtCustomInclude_ = WebBox(panel, "txtCustomInclude", 100);
  layout->addWidget(txtCustomInclude_);
  // The example shows its angle brackets as typed because WebText sets plain text.
  layout->addWidget(WebText(panel, QStringLiteral("ASP Example: <!--#include file=\"yourpage.asp\"-->")));
  layout->addWidget(WebText(panel, QStringLiteral("Perl Example: require \"yourpage.pl\";")));
  layout->addStretch();
  return panel;
}

QWidget* Web::BuildPathPanel() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(WebText(panel, QStringLiteral("What will the path location be of the web script file?  In other words, "
                                                  "when the POST method is invoked from the HTML page, what URL should it be "
                                                  "pointing to?  (eg. /cgi-bin)")));
  TXT_ScriptPath_ = WebBox(panel, "TXT_ScriptPath", 100);
  layout->addWidget(TXT_ScriptPath_);
  layout->addWidget(WebText(panel, QStringLiteral("NOTE: This location will need to be capable of executing programs.")));
  // Both Actual labels start as bare captions; SetActualLabels rewrites them in full whenever one
  // of the connected paths changes.
  LAB_ActualScript_ = WebText(panel, QStringLiteral("Actual:"), QStringLiteral("LAB_ActualScript"));
  layout->addWidget(LAB_ActualScript_);
  layout->addSpacing(8);
  lblFile_ = WebText(panel, QStringLiteral("What will be the path location of the data file where the pick information "
                                           "should be written to?  (eg. /data, c:\\inetpub\\wwwroot\\data)"),
                     QStringLiteral("lblFile"));
  layout->addWidget(lblFile_);
  TXT_DataPath_ = WebBox(panel, "TXT_DataPath", 100);
  layout->addWidget(TXT_DataPath_);
  lblFile2_ = WebText(panel, QStringLiteral("NOTE: This location will need to be capable of having information written to "
                                            "it by the web script."),
                      QStringLiteral("lblFile2"));
  layout->addWidget(lblFile2_);
  LAB_ActualData_ = WebText(panel, QStringLiteral("Actual:"), QStringLiteral("LAB_ActualData"));
  layout->addWidget(LAB_ActualData_);
  // The wording is fixed when the page is built. Afterwards only the label's visibility changes.
  LAB_DataWarning_ = WebText(panel, webdeploy::PublicDataPathWarning(), QStringLiteral("LAB_DataWarning"));
  LAB_DataWarning_->setStyleSheet(QStringLiteral("color: #a00000"));
  // Starts hidden so that no warning appears before the paths have been checked; SetActualLabels
  // then decides.
  LAB_DataWarning_->hide();
  layout->addWidget(LAB_DataWarning_);
  layout->addStretch();
  return panel;
}

// The page holds two blocks beneath its shared headings, one for how picks are entered and one for
// pre-registration. Each block is a widget of its own, so it can be handled as a whole, and its
// pair of radio buttons excludes only each other.
QWidget* Web::BuildEntryStylePanel() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  lblEntry_ = WebText(panel, QString(), QStringLiteral("lblEntry"));
  lblEntrySub_ = WebText(panel, QString(), QStringLiteral("lblEntrySub"));
  layout->addWidget(lblEntry_);
  layout->addWidget(lblEntrySub_);

  frmEntryStyle_ = new QWidget(panel);
  frmEntryStyle_->setObjectName(QStringLiteral("frmEntryStyle"));
  auto* style = new QGridLayout(frmEntryStyle_);
  // The nested widget would otherwise add its own margins to those of the page and sit further in
  // than the headings.
  style->setContentsMargins(0, 0, 0, 0);
  RB_DropDown_ = WebNamed<QRadioButton>(frmEntryStyle_, "RB_DropDown", QStringLiteral("Drop-Down Team Selections"));
  RB_PointClick_ = WebNamed<QRadioButton>(frmEntryStyle_, "RB_PointClick", QStringLiteral("Point-Click Team Selections"));
  style->addWidget(RB_DropDown_, 0, 0);
  style->addWidget(RB_PointClick_, 0, 1);
  auto* notes = new QVBoxLayout;
  for (const char* note : {"+ Easier for players to understand", "+ Requires less system resources than Drop-Down method",
                           "+ Similar to how the main entry interface works", "- Takes longer to make picks",
                           "- Player's may  need more instructions on how to enter picks"}) {
    notes->addWidget(WebText(frmEntryStyle_, QString::fromLatin1(note)));
  }
  // The notes go in column 1 only, beneath the point-and-click option they describe.
  style->addLayout(notes, 1, 1);
  cbIncludeReset_ = WebNamed<QCheckBox>(frmEntryStyle_, "cbIncludeReset", QStringLiteral("Include Reset Picks Button"));
  cbIncludePrint_ = WebNamed<QCheckBox>(frmEntryStyle_, "cbIncludePrint", QStringLiteral("Include Print Picks Button"));
  style->addWidget(cbIncludeReset_, 2, 0);
  style->addWidget(cbIncludePrint_, 2, 1);
  CB_UseHover_ = WebNamed<QCheckBox>(frmEntryStyle_, "CB_UseHover", QStringLiteral("Use Hover Color:"));
  // The custom colour is not held in the list. The list says which entry is chosen, while the
  // colour picked through Custom... is kept in HoverCustomColor_.
  HoverColor_ = WebColourList(frmEntryStyle_, "HoverColor");
  CB_HoverBold_ = WebNamed<QCheckBox>(frmEntryStyle_, "CB_HoverBold", QStringLiteral("Bold"));
  CB_HoverItalic_ = WebNamed<QCheckBox>(frmEntryStyle_, "CB_HoverItalic", QStringLiteral("Italic"));
  auto* hover = new QHBoxLayout;
  hover->addWidget(HoverColor_);
  hover->addWidget(core_forms::NamedButton(QStringLiteral("BUT_HoverColorCustom"), QStringLiteral("Custom..."), frmEntryStyle_));
  hover->addWidget(CB_HoverBold_);
  hover->addWidget(CB_HoverItalic_);
  hover->addStretch();
  style->addWidget(CB_UseHover_, 3, 0);
  style->addLayout(hover, 3, 1);
  CB_UseMissingPicks_ = WebNamed<QCheckBox>(frmEntryStyle_, "CB_UseMissingPicks", QStringLiteral("Highlight Missing Picks:"));
  // Works like the hover list, with its custom colour kept in MissingPicksCustomColor_.
  MissingPicksColor_ = WebColourList(frmEntryStyle_, "MissingPicksColor");
  auto* missing = new QHBoxLayout;
  missing->addWidget(MissingPicksColor_);
  missing->addWidget(core_forms::NamedButton(QStringLiteral("BUT_MissingPicksColorCustom"), QStringLiteral("Custom..."),
                                             frmEntryStyle_));
  missing->addStretch();
  style->addWidget(CB_UseMissingPicks_, 4, 0);
  style->addLayout(missing, 4, 1);
  layout->addWidget(frmEntryStyle_);

  frmPreRegister_ = new QWidget(panel);
  frmPreRegister_->setObjectName(QStringLiteral("frmPreRegister"));
  auto* pre = new QVBoxLayout(frmPreRegister_);
  // The left margin of 20 indents the two answers under the question in the headings.
  pre->setContentsMargins(20, 0, 0, 0);
  rbPreRegister_ = WebNamed<QRadioButton>(frmPreRegister_, "rbPreRegister", QStringLiteral("Yes, Allow Players To Pre-Register"));
  rbNoPreRegister_ = WebNamed<QRadioButton>(frmPreRegister_, "rbNoPreRegister",
                                            QStringLiteral("No, Just Display The Generic Entry Page"));
  pre->addWidget(rbPreRegister_);
  pre->addWidget(rbNoPreRegister_);
  layout->addWidget(frmPreRegister_);
  layout->addStretch();
  return panel;
}

QWidget* Web::BuildSummaryPanel() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->addWidget(WebText(panel, QStringLiteral("The following is a summary of what will be built based on the "
                                                  "information you provided:")));
  LB_Summary_ = new QTreeWidget(panel);
  LB_Summary_->setObjectName(QStringLiteral("LB_Summary"));
  // Without the root decoration there are no expand arrows, so the tree widget looks like a plain
  // list with columns.
  LB_Summary_->setRootIsDecorated(false);
  LB_Summary_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tells the view that the rows are equally high, so it can measure one row instead of all of
  // them. Rows of differing height must not be added while this is on.
  LB_Summary_->setUniformRowHeights(true);
  layout->addWidget(LB_Summary_, 1);
  return panel;
}

// The last page holds both a destination folder and a page address with its Copy and View buttons.
// SimpleUrl reads the address back from the box, so the text in TXT_SimpleURL_ is what those two
// buttons act on.
QWidget* Web::BuildGeneratePanel() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  FRA_WebFolderDir_ = new QGroupBox(QStringLiteral("Destination Folder"), panel);
  FRA_WebFolderDir_->setObjectName(QStringLiteral("FRA_WebFolderDir"));
  auto* folder = new QGridLayout(FRA_WebFolderDir_);
  folder->addWidget(WebText(FRA_WebFolderDir_, QStringLiteral("Where should the web components be created?")), 0, 0, 1, 2);
  TXT_WebFolderDir_ = WebBox(FRA_WebFolderDir_, "TXT_WebFolderDir", 255);
  folder->addWidget(TXT_WebFolderDir_, 1, 0);
  QPushButton* browse = core_forms::NamedButton(QStringLiteral("CB_WebFolderDir"), QStringLiteral("..."), FRA_WebFolderDir_);
  // The width of four dots plus 16 pixels keeps the button small beside the folder box.
  browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
  folder->addWidget(browse, 1, 1);
  layout->addWidget(FRA_WebFolderDir_);
  TXT_SimpleURL_ = WebBox(panel, "TXT_SimpleURL", 0);
  // Read-only still allows the text to be selected. ConnectControls also installs the event filter
  // on this box, which decides the keys that get through.
  TXT_SimpleURL_->setReadOnly(true);
  layout->addWidget(TXT_SimpleURL_);
  auto* url = new QHBoxLayout;
  BUT_Copy_ = core_forms::NamedButton(QStringLiteral("BUT_Copy"), QStringLiteral("Copy URL"), panel);
  BUT_ViewPage_ = core_forms::NamedButton(QStringLiteral("BUT_ViewPage"), QStringLiteral("View Page..."), panel);
  url->addWidget(BUT_Copy_);
  url->addWidget(BUT_ViewPage_);
  url->addStretch();
  layout->addLayout(url);
  LAB_Reminder_ = WebText(panel, QString(), QStringLiteral("LAB_Reminder"));
  // The label takes the page's spare height, and a label centres its text vertically by default,
  // so a short reminder would otherwise float in the middle.
  LAB_Reminder_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  layout->addWidget(LAB_Reminder_, 1);
  CB_SaveSettings_ = WebNamed<QCheckBox>(panel, "CB_SaveSettings", QStringLiteral("Save Settings?"));
  CB_IncludeOnPackage_ = WebNamed<QCheckBox>(panel, "CB_IncludeOnPackage", QStringLiteral("Include Entry Page in Web Report Package"));
  layout->addWidget(CB_SaveSettings_);
  layout->addWidget(CB_IncludeOnPackage_);
  return panel;
}

// Has to run after BuildWindow, since it uses the member pointers and looks up buttons by name.
// Qt's toggled and textChanged signals also fire when code changes a value, so these slots run for
// loaded values as well as for the user's own.
void Web::ConnectControls() {
  connect(BUT_Next_, &QPushButton::clicked, this, &Web::BUT_Next_Click);
  connect(BUT_Back_, &QPushButton::clicked, this, &Web::BUT_Back_Click);
  // reject() ends in done(), so Cancel also puts the mail settings back. Qt's handling of the
  // window's close button takes the same route.
  connect(BUT_Cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(BUT_Help_, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });
  // Finds buttons that have no member of their own by the object name given when they were built.
  // A name changed in one place only would make this return null, and the connection would then
  // fail at run time, not when compiling.
  const auto button = [this](const char* name) { return findChild<QPushButton*>(QLatin1String(name)); };
  connect(button("BUT_Details"), &QPushButton::clicked, this, &Web::BUT_Details_Click);
  // The sample replaces whatever the box holds. It passes through textChanged, so the length limit
  // applies to it too.
  connect(button("BUT_SampleBefore"), &QPushButton::clicked, this,
          [this] { TXT_CommentsBefore_->setPlainText(kSampleBefore); });
  connect(button("BUT_SampleAfter"), &QPushButton::clicked, this, [this] { TXT_CommentsAfter_->setPlainText(kSampleAfter); });
  connect(button("CmdAdvanced"), &QPushButton::clicked, this, &Web::CmdAdvanced_Click);
  connect(button("BUT_HoverColorCustom"), &QPushButton::clicked, this, [this] { ChooseCustomColour(true); });
  connect(button("BUT_MissingPicksColorCustom"), &QPushButton::clicked, this, [this] { ChooseCustomColour(false); });
  connect(button("CB_WebFolderDir"), &QPushButton::clicked, this, &Web::CB_WebFolderDir_Click);
  connect(BUT_Copy_, &QPushButton::clicked, this, &Web::BUT_Copy_Click);
  connect(BUT_ViewPage_, &QPushButton::clicked, this, &Web::BUT_ViewPage_Click);

  // Changing the method toggles two buttons, one going off and one coming on. Testing for on makes
  // SetStepNames run once per change, with 0 for Simple, 1 for Basic and 2 for Advanced.
  connect(RB_WebSimple_, &QRadioButton::toggled, this, [this](bool on) { if (on) SetStepNames(0); });
  connect(RB_WebBasic_, &QRadioButton::toggled, this, [this](bool on) { if (on) SetStepNames(1); });
  connect(RB_WebAdvanced_, &QRadioButton::toggled, this, [this](bool on) { if (on) SetStepNames(2); });
  for (int k = 1; k <= 5; ++k) {
    // The row number is captured by value, because k has moved on and gone by the time a box is
    // clicked.
    connect(Include_[static_cast<size_t>(k)], &QCheckBox::toggled, this, [this, k] { Include_Click(k); });
  }
  connect(PlayerList_, &QCheckBox::toggled, this, &Web::PlayerList_Click);
  connect(CB_PlayerCopy_, &QCheckBox::toggled, this, &Web::CB_PlayerCopy_Click);
  // Connecting one button of the pair is enough: choosing Perl turns ASP off, which fires this
  // signal as well. The deadline choice below works the same way.
  connect(RB_ScriptASP_, &QRadioButton::toggled, this, &Web::ScriptType_Click);
  connect(RBDeadline_, &QRadioButton::toggled, this, &Web::Deadline_Click);
  // Date and time share one slot, which compares each part separately with the previous deadline.
  connect(DeadlineDate_, &QDateEdit::dateChanged, this, &Web::ServerDeadline_Change);
  connect(DeadlineTime_, &QTimeEdit::timeChanged, this, &Web::ServerDeadline_Change);
  connect(TXT_ScriptPath_, &QLineEdit::textChanged, this, &Web::SetActualLabels);
  connect(TXT_DataPath_, &QLineEdit::textChanged, this, &Web::SetActualLabels);
  connect(TXT_WebImagePath_, &QLineEdit::textChanged, this, &Web::SetActualLabels);
  // Every key typed into the page address is ignored; it can still be selected and copied.
  TXT_SimpleURL_->installEventFilter(this);
}

// Returning true swallows the event, so the control never sees it. Only key presses are examined,
// and whatever is not refused goes on to QDialog.
bool Web::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (watched == TXT_SimpleURL_) {
      // Copy, Select All, Tab and Shift+Tab are let through, so the address can be copied and the
      // focus can leave the box. Other keys stop here, the arrow keys included.
      return !key->matches(QKeySequence::Copy) && !key->matches(QKeySequence::SelectAll) && key->key() != Qt::Key_Tab &&
             key->key() != Qt::Key_Backtab;
    }
    // A comment holds three lines at most: Enter is refused once it holds two line feeds.
    if ((watched == TXT_CommentsBefore_ || watched == TXT_CommentsAfter_) &&
        (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
      const auto* box = static_cast<QPlainTextEdit*>(watched);
      // Counts the breaks already in the text: "a\nb" has one, so Enter may still add a third
      // line, while "a\nb\nc" has two and Enter is refused. The return key and the one on the
      // number pad are treated alike.
      if (box->toPlainText().count(QLatin1Char('\n')) >= 2) {
        core::feedbackUi().Beep();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- the controls' behaviour ----

void Web::Include_Click(int row) {
  const auto i = static_cast<size_t>(row);
  // Required makes sense only for a field that is asked for, so the box is shown only while
  // Include is ticked.
  Required_[i]->setVisible(Include_[i]->isChecked());
  // The tick is cleared whenever Include changes, in either direction, so a hidden box cannot stay
  // ticked. Code that sets both must set Include first, or the Required tick is lost.
  Required_[i]->setChecked(false);
}

// Disabling the two dependent options leaves their ticks as they are, so they come back unchanged
// when PlayerList_ is ticked again.
void Web::PlayerList_Click() {
  AllowNewPlayers_->setEnabled(PlayerList_->isChecked());
  AllowResubmit_->setEnabled(PlayerList_->isChecked());
}

// The image choice applies to the e-mailed copy, so it is open only while that copy is offered.
// The selected entry is kept while the list is disabled.
void Web::CB_PlayerCopy_Click() { lbImageOpt_->setEnabled(CB_PlayerCopy_->isChecked()); }

// Reads the ASP button alone, so anything other than ASP counts as Perl and opens the two Perl
// settings.
void Web::ScriptType_Click() {
  if (RB_ScriptASP_->isChecked()) {
    core_forms::DisableControl(TXT_PerlBase_, true);
    cbUnix_->setEnabled(false);
  } else {
    core_forms::EnableControl(TXT_PerlBase_, true);
    cbUnix_->setEnabled(true);
  }
}

// ServerDeadlineBefore_ holds the server's deadline from before this change. Say it was March 5,
// 1:00 PM, and players are shown March 5, 12:30 PM. Moving the server's date to March 6 moves the
// shown date too, because the dates were equal; moving the server's time to 2:00 PM leaves 12:30
// PM alone, because the times were not.
void Web::ServerDeadline_Change() {
  // A shown date or time the manager set apart from the server's stays where he put it.
  if (dtORDate_->date() == ServerDeadlineBefore_.date()) dtORDate_->setDate(DeadlineDate_->date());
  if (dtORTime_->time() == ServerDeadlineBefore_.time()) dtORTime_->setTime(DeadlineTime_->time());
  // Must come last: updated any earlier, it would already hold the new deadline, and the
  // comparisons above would no longer tell whether the shown values had been following the old
  // one.
  ServerDeadlineBefore_ = QDateTime(DeadlineDate_->date(), DeadlineTime_->time());
}

// Opens or closes both the server's deadline and the one shown to players. The values stay in the
// controls while they are disabled.
void Web::Deadline_Click() {
  const bool on = RBDeadline_->isChecked();
  // The list names its element type because the controls are of different classes, from which the
  // compiler could not deduce a common one.
  for (QWidget* w : std::initializer_list<QWidget*>{DeadlineDate_, DeadlineTime_, dtORDate_, dtORTime_, cbORTimeZone_}) {
    w->setEnabled(on);
  }
}

// Serves both Custom... buttons; the flag picks the stored colour and the list that belongs to it.
void Web::ChooseCustomColour(bool hover) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // A reference, so the assignment below changes the window's own member and not a copy.
  qint32& colour = hover ? HoverCustomColor_ : MissingPicksCustomColor_;
  // The colour window takes a 64-bit value, so it works on a copy that starts at the present
  // colour. If the user cancels, the copy is dropped, and both the stored colour and the list's
  // selection stay as they were.
  qint64 value = colour;
  if (platform_forms::ChooseColor(this, &value)) {
    colour = static_cast<qint32>(value);
    (hover ? HoverColor_ : MissingPicksColor_)->setCurrentIndex(kWebCustomColour);
  }
  // Stands outside the test so that the hourglass also goes away after a cancel.
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// The hourglass covers the time it takes to build the mail settings window and is taken off before
// the window opens for input. The window lives on the stack, so it is gone when this method
// returns.
void Web::CmdAdvanced_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmWebMail mail(this);
  core::SetMousePointer(core::POINTER_DEFAULT);
  mail.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void Web::BUT_Details_Click() {
  // Help topic 290 covers the simple method, 272 basic and 273 advanced. IsSimple_ is tested
  // first, so when it is set the answer is 290 whatever the option buttons say.
  core::HelpContextId() = IsSimple_ || RB_WebSimple_->isChecked() ? 290 : RB_WebBasic_->isChecked() ? 272 : 273;
  core::ShowHelp(QStringLiteral("Sensative"));
  // The topic was changed above just for this one call, so the page's own topic is set again for
  // the Help button.
  SetHelpTopic(HelpTopic_);
}

// Joins each path with the file name from the earlier page, so the user sees the full location the
// settings add up to. The path boxes call this on every change, so it runs with half-typed text as
// well.
void Web::SetActualLabels() {
  LAB_ActualScript_->setText(QStringLiteral("Actual: ") + webscripts::JoinServerPath(TXT_ScriptPath_->text(), TXT_ScriptFile_->text()));
  LAB_ActualData_->setText(QStringLiteral("Actual: ") + webscripts::JoinServerPath(TXT_DataPath_->text(), TXT_DataFile_->text()));
  // The warning needs two things at once: entries stored in a file, and a data path that counts as
  // public beside the entry page's path. With database storage it stays hidden whatever the paths
  // are.
  LAB_DataWarning_->setVisible(rbFile_->isChecked() &&
                               webdeploy::DataPathIsPublic(TXT_WebImagePath_->text(), TXT_DataPath_->text()));
}

void Web::FillTimeZones() {
  // The text is read before clear(), which would wipe it. Afterwards it is put back even if it is
  // not among the four zones, because the box is editable; an empty zone becomes ET.
  const QString zone = core::TrimRight(cbORTimeZone_->currentText());
  cbORTimeZone_->clear();
  cbORTimeZone_->addItems({QStringLiteral("ET"), QStringLiteral("CT"), QStringLiteral("MT"), QStringLiteral("PT")});
  cbORTimeZone_->setCurrentText(zone.isEmpty() ? QStringLiteral("ET") : zone);
}

// ---- the last page's buttons ----

QString Web::SimpleUrl() const { return TXT_SimpleURL_->text().trimmed(); }

// The clipboard receives what CopyUrlText makes of the trimmed address, and the message confirms
// it only after the text has been placed there.
void Web::BUT_Copy_Click() {
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->clear();
  clipboard->setText(webdeploy::CopyUrlText(SimpleUrl()));
  core::ShowMessage(webdeploy::CopyUrlMessage(), core::kInfo);
}

// Opens the address as SimpleUrl returns it, with blanks at either end removed.
void Web::BUT_ViewPage_Click() { core::OpenInBrowser(SimpleUrl()); }

void Web::CB_WebFolderDir_Click() {
  const auto& browse = core::services().BrowseForFolder;
  // The folder chooser is a service that may not be set. Without this test, calling an empty one
  // would fail; with it, the button does nothing.
  if (!browse) return;
  QString chosen = browse(QStringLiteral("Choose the folder where your web components will be created:"));
  // An empty answer means no folder was chosen, so the folder already in the box is kept.
  if (chosen.isEmpty()) return;
  if (chosen.endsWith(QLatin1Char('/')) || chosen.endsWith(QLatin1Char('\\'))) chosen.chop(1);
  TXT_WebFolderDir_->setText(chosen.trimmed());
}

// Accepting, cancelling and closing the window all pass through here in Qt, so this one place
// covers every way out. As long as SettingsPending_ is still set, mail settings changed while the
// wizard was open are undone.
void Web::done(int result) {
  if (SettingsPending_) {
    pool::SetupRecord& setup = pool::state().Setup;
    // Writes back the snapshot the constructor took, in the same order of kMailMembers. This
    // overwrites whatever those members hold now, so settings meant to last need SettingsPending_
    // cleared before the window closes.
    for (size_t k = 0; k < kMailMembers.size(); ++k) setup.SetText(kMailMembers[k], MailSettingsSnapshot_.Values[k]);
  }
  // The base class closes the window and reports the result, so the setup record is already
  // restored when the caller carries on.
  QDialog::done(result);
}

}  // namespace web_forms
