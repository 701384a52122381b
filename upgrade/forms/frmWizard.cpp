/*
 * Leads the user through seven pages that gather a conversion request, then runs the conversion
 * and shows its result. The constructor builds the widgets, and Form_Load fills in their texts and
 * defaults and shows the first page, so it has to run before the window is of use. Next checks the
 * current page before moving on, and the request is gathered in the shared upgrade::state(),
 * partly by those checks and partly by Finish. Finish calls ConvertFile and opens the results
 * window. Cancelling, closing the results or finishing a template batch all lead to End, which
 * emits Unloaded.
 */
#include "upgrade/forms/frmWizard.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/text.h"
#include "upgrade/convertfile.h"
#include "upgrade/messages.h"
#include "upgrade/reportrecord.h"
#include "upgrade/state.h"
#include "upgrade/templates.h"
#include "upgrade/forms/frmResults.h"
#include "upgrade/wizard.h"

namespace upgrade_forms {
namespace {

// Steps count from 0, so there are seven pages. The title suffixes, Prompt, the controls table in
// the constructor and the cases of ValidateStep go by the same numbers; adding or moving a page
// means changing them together.
constexpr int kLastStep = 6;

const char* const kTitleSuffixes[] = {" - Welcome",       " - Input File",          " - Upgrade Options",
                                      " - Tournament Information", " - Contact Information", " - Output File",
                                      " - Ready For Upgrade"};

QString Prompt(int step) {
  switch (step) {
    case 0:
      return QStringLiteral("Welcome to the ") + upgrade::kWizardTitle +
             QStringLiteral("!\n\nUse this wizard to upgrade your existing pool files for use with the ") +
             core::kVersionYear + QStringLiteral(" version.");
    case 1: return QStringLiteral("Please select the file that you would like to upgrade.");
    case 2: return QStringLiteral("Choose the type of upgrade file you want to create.");
    case 3: return QStringLiteral("Enter the tournament information for the upgrade file.");
    case 4: return QStringLiteral("Enter the contact information for the upgrade file.");
    case 5: return QStringLiteral("Please specify an output file where you want the upgraded file saved to.");
    default: return QStringLiteral("Ready to upgrade your file.\n\nSelect Finish below to complete the upgrade process.");
  }
}

// The order carries meaning: the row chosen in the list goes to SetUpgradeKind as a bare number,
// and the same number picks the entry in kKindDescriptions. Both tables must stay in step, and
// lstTypes_Click holds their last index, 4.
const char* const kKindNames[] = {"New Tournament", "New Tournament (Convert Players)", "Same Tournament",
                                  "Same Tournament (Convert Players)", "Same Tournament (Convert Players & Picks)"};
const char* const kKindDescriptions[] = {
    "Use to create a new tournament file.  The tournament related information (pairings, results, players, etc.) "
    "will be cleared out but your custom settings (scoring, tie breakers, report options, etc.) will remain.",
    "Use to create a new tournament file and include the players from the input file.  The tournament related "
    "information (pairings, results, etc.) will be cleared out but your custom settings (scoring, tie breakers, "
    "report options, etc.) will remain.",
    "Use to create a duplicate tournament file.  The tournament related information (pairings, results, etc.) and "
    "your custom settings (scoring, tie breakers, report options, etc.) will remain.",
    "Use to create a duplicate tournament file and include the players from the input file.  The tournament related "
    "information (pairings, results, etc.) and your custom settings (scoring, tie breakers, report options, etc.) "
    "will remain.",
    "Use to create a duplicate tournament file and include the players and player picks from the input file.  The "
    "tournament related information (pairings, results, etc.) and your custom settings (scoring, tie breakers, "
    "report options, etc.) will remain.",
};

// The page picture: an old file rising into a new one.
QPixmap PagePicture() {
  QPixmap picture(120, 230);
  QPainter p(&picture);
  QLinearGradient fill(0, 0, 0, 230);
  fill.setColorAt(0, QColor(0, 0, 128));
  fill.setColorAt(1, QColor(64, 128, 192));
  p.fillRect(picture.rect(), fill);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 2));
  // The lower left sheet is faint (alpha 60) and the upper right one nearly solid (alpha 200). The
  // three lines drawn last form an arrow between them with its tip at (72, 108).
  p.setBrush(QColor(255, 255, 255, 60));
  p.drawRect(22, 130, 40, 52);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawRect(58, 48, 40, 52);
  p.drawLine(42, 124, 72, 108);
  p.drawLine(72, 108, 62, 108);
  p.drawLine(72, 108, 68, 117);
  return picture;
}

// The length limit holds for text set by code as well as for typing: QLineEdit cuts a longer text
// to maxLength.
QLineEdit* TextBox(QWidget* parent, const char* name, int maxLength) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QLatin1String(name));
  box->setMaxLength(maxLength);
  return box;
}

QPushButton* Button(QWidget* parent, const QString& caption, const char* name) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

}  // namespace

// Selects from the start up to the last character that is not a trailing blank, so "Pool  " gets
// four characters selected. A null box is passed over, which covers a failed cast in eventFilter.
void SelectAllOnFocus(QLineEdit* box) {
  if (box) box->setSelection(0, static_cast<int>(core::TrimRight(box->text()).size()));
}

// The text boxes come first because the page builders below receive them as ready pointers and put
// them into their layouts, which moves them from this window to their page.
frmWizard::frmWizard(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmWizard"));
  txtInput_ = TextBox(this, "txtInput", 255);
  txtOutput_ = TextBox(this, "txtOutput", 255);
  txtTourneyName_ = TextBox(this, "txtTourneyName", 30);
  txtTourneyYear_ = TextBox(this, "txtTourneyYear", 4);
  txtContactName_ = TextBox(this, "txtContactName", 30);
  txtContactEmail_ = TextBox(this, "txtContactEmail", 50);
  for (QLineEdit* box : {txtInput_, txtOutput_, txtTourneyName_, txtTourneyYear_, txtContactName_, txtContactEmail_}) {
    // Lets eventFilter see the focus changes of these boxes; a box left out of the list would not
    // get its text selected on entry.
    box->installEventFilter(this);
  }

  auto* stack = new QStackedWidget(this);
  stack->setObjectName(QStringLiteral("Steps"));
  // Indexed by step. The first and last pages have a prompt but no controls, hence the null
  // entries, which MakePage accepts. The builders also set members such as lstTypes_ and the radio
  // buttons, which InitUpgradeWizard relies on.
  QWidget* controls[] = {nullptr,
                         FilePage(txtInput_, "cmdInput", &frmWizard::cmdInput_Click),
                         TypesPage(),
                         TourneyPage(),
                         ContactPage(),
                         FilePage(txtOutput_, "cmdOutput", &frmWizard::cmdOutput_Click),
                         nullptr};
  // Adding a page makes the stack its parent, and ShowUpgradeStep later finds the stack through
  // that parent.
  for (int step = 0; step <= kLastStep; ++step) stack->addWidget(MakePage(step, controls[step]));
  // One size for every page, so the window keeps its size from page to page.
  QSize pageSize(560, 240);
  // Takes the largest width and the largest height separately, starting from 560 by 240. The
  // prompts are still empty here, as InitUpgradeWizard sets their texts later, so their wording
  // does not enter the measurement.
  for (QWidget* page : pages_) pageSize = pageSize.expandedTo(page->sizeHint());
  stack->setFixedSize(pageSize);

  LABVersion_ = new QLabel(this);
  LABVersion_->setObjectName(QStringLiteral("LABVersion"));
  LABVersion_->setEnabled(false);
  cmdCancel_ = Button(this, QStringLiteral("Cancel"), "cmdCancel");
  cmdBack_ = Button(this, QStringLiteral("< &Back"), "cmdBack");
  cmdNext_ = Button(this, QStringLiteral("&Next >"), "cmdNext");
  cmdFinish_ = Button(this, QStringLiteral("&Finish"), "cmdFinish");
  connect(cmdCancel_, &QPushButton::clicked, this, &frmWizard::cmdCancel_Click);
  connect(cmdBack_, &QPushButton::clicked, this, &frmWizard::cmdBack_Click);
  connect(cmdNext_, &QPushButton::clicked, this, &frmWizard::cmdNext_Click);
  connect(cmdFinish_, &QPushButton::clicked, this, &frmWizard::cmdFinish_Click);

  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  auto* bar = new QHBoxLayout;
  bar->addWidget(LABVersion_);
  bar->addStretch();
  bar->addWidget(cmdCancel_);
  bar->addSpacing(12);
  bar->addWidget(cmdBack_);
  bar->addWidget(cmdNext_);
  bar->addSpacing(12);
  bar->addWidget(cmdFinish_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(stack);
  layout->addWidget(line);
  layout->addLayout(bar);
  // Ties the window to the size its layout asks for, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Builds the frame shared by the steps: picture on the left, prompt and optional controls on the
// right. The page and its empty prompt label are stored under the step number for
// InitUpgradeWizard and ShowUpgradeStep; the stretch at the end keeps the controls at the top.
QWidget* frmWizard::MakePage(int step, QWidget* controls) {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("Step%1").arg(step));
  auto* picture = new QLabel(page);
  picture->setPixmap(PagePicture());
  picture->setAlignment(Qt::AlignTop);
  prompts_[static_cast<size_t>(step)] = new QLabel(page);
  QLabel* prompt = prompts_[static_cast<size_t>(step)];
  prompt->setObjectName(QStringLiteral("lblPrompt%1").arg(step));
  prompt->setWordWrap(true);
  auto* right = new QVBoxLayout;
  right->addWidget(prompt);
  right->addSpacing(10);
  if (controls) right->addWidget(controls);
  right->addStretch();
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(picture, 0, Qt::AlignTop);
  layout->addSpacing(12);
  layout->addLayout(right, 1);
  pages_[static_cast<size_t>(step)] = page;
  return page;
}

// Serves both the input and the output step. The box and the slot for the Browse button are passed
// in, so the two pages differ in nothing but the target they fill.
QWidget* frmWizard::FilePage(QLineEdit* box, const char* browseName, void (frmWizard::*browse)()) {
  auto* page = new QWidget(this);
  auto* button = Button(page, QStringLiteral("Bro&wse..."), browseName);
  connect(button, &QPushButton::clicked, this, browse);
  auto* layout = new QGridLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Select file:"), page), 0, 0, 1, 2);
  layout->addWidget(box, 1, 0);
  layout->addWidget(button, 1, 1);
  return page;
}

QWidget* frmWizard::TypesPage() {
  auto* box = new QWidget(this);
  lstTypes_ = new QListWidget(box);
  lstTypes_->setObjectName(QStringLiteral("lstTypes"));
  lstTypes_->setFixedHeight(lstTypes_->fontMetrics().height() * 6);
  // The slot writes to txtDescription_, which is created just below. That works because the list
  // stays empty until InitUpgradeWizard fills it, so no row can change before the description box
  // exists.
  connect(lstTypes_, &QListWidget::currentRowChanged, this, &frmWizard::lstTypes_Click);
  txtDescription_ = new QPlainTextEdit(box);
  txtDescription_->setObjectName(QStringLiteral("txtDescription"));
  txtDescription_->setReadOnly(true);
  txtDescription_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtDescription_->setFixedHeight(txtDescription_->fontMetrics().height() * 5 + 10);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Upgrade Type:"), box));
  layout->addWidget(lstTypes_);
  layout->addWidget(new QLabel(QStringLiteral("Description:"), box));
  layout->addWidget(txtDescription_);
  return box;
}

namespace {

// A group of the two choices and two labelled boxes of the tournament and contact pages.
QGroupBox* InformationGroup(QWidget* parent, const QString& title, QRadioButton*& old, QRadioButton*& fresh,
                            const char* oldName, const char* newName, const QString& firstLabel, QLineEdit* first,
                            const QString& secondLabel, QLineEdit* second) {
  // Hands the two new radio buttons back through the reference parameters. Sharing one group box
  // as parent makes them exclude each other, so checking one clears the other without further
  // code.
  auto* group = new QGroupBox(title, parent);
  old = new QRadioButton(QStringLiteral("Use Converted Information"), group);
  old->setObjectName(QLatin1String(oldName));
  fresh = new QRadioButton(QStringLiteral("Use New Information"), group);
  fresh->setObjectName(QLatin1String(newName));
  auto* layout = new QGridLayout(group);
  layout->addWidget(old, 0, 0, 1, 2);
  layout->addWidget(fresh, 1, 0, 1, 2);
  layout->addWidget(new QLabel(firstLabel, group), 2, 0);
  layout->addWidget(first, 2, 1);
  layout->addWidget(new QLabel(secondLabel, group), 3, 0);
  layout->addWidget(second, 3, 1);
  return group;
}

}  // namespace

QWidget* frmWizard::TourneyPage() {
  QGroupBox* group = InformationGroup(this, QStringLiteral("Tournament Information"), rbTourneyInfoOld_,
                                      rbTourneyInfoNew_, "rbTourneyInfoOld", "rbTourneyInfoNew",
                                      QStringLiteral("Tournament Name:"), txtTourneyName_,
                                      QStringLiteral("Tournament Year:"), txtTourneyYear_);
  // Wide enough for five digits plus 12 pixels of margin, while the box accepts four characters.
  txtTourneyYear_->setFixedWidth(txtTourneyYear_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
  // The clicked signal comes from the user's action and not from setChecked, so code that checks a
  // button must also set the enabled state of the boxes, as InitUpgradeWizard does.
  connect(rbTourneyInfoOld_, &QRadioButton::clicked, this, &frmWizard::rbTourneyInfo_Click);
  connect(rbTourneyInfoNew_, &QRadioButton::clicked, this, &frmWizard::rbTourneyInfo_Click);
  return group;
}

QWidget* frmWizard::ContactPage() {
  QGroupBox* group = InformationGroup(this, QStringLiteral("Contact Information"), rbContactInfoOld_,
                                      rbContactInfoNew_, "rbContactInfoOld", "rbContactInfoNew",
                                      QStringLiteral("Contact Name:"), txtContactName_,
                                      QStringLiteral("Contact Email:"), txtContactEmail_);
  connect(rbContactInfoOld_, &QRadioButton::clicked, this, &frmWizard::rbContactInfo_Click);
  connect(rbContactInfoNew_, &QRadioButton::clicked, this, &frmWizard::rbContactInfo_Click);
  return group;
}

// The caller should connect to Unloaded before this call: a template batch runs inside it and ends
// the wizard before it returns.
void frmWizard::Form_Load(const QString& commandLine) {
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The size must be settled by adjustSize first, since half of it is subtracted. With the
    // screen's centre at (960, 520) and a window of 600 by 340, whose own centre is (299, 169),
    // the corner goes to (661, 351).
    move(screen->availableGeometry().center() - rect().center());
  }
  InitUpgradeWizard(commandLine);
}

// Puts the fields back to their defaults and then either runs the template batch or shows step 0.
// The trimmed command line is taken as the input file's name, so a file passed at start is already
// filled in on step 1.
void frmWizard::InitUpgradeWizard(const QString& commandLine) {
  txtInput_->setText(commandLine.trimmed());
  txtOutput_->clear();
  LABVersion_->setText(QStringLiteral("Version ") + kUpgradeVersion);
  upgrade::LoadThemeColorTable();
  core::state().LocalMode = false;
  core::InitAppFolders();
  for (int step = 0; step <= kLastStep; ++step) prompts_[static_cast<size_t>(step)]->setText(Prompt(step));
  // Emptied first, so a second call does not double the entries.
  lstTypes_->clear();
  for (const char* kind : kKindNames) lstTypes_->addItem(QLatin1String(kind));
  // Selecting the row also fires lstTypes_Click, which fills in the first description.
  lstTypes_->setCurrentRow(0);
  rbTourneyInfoOld_->setChecked(true);
  rbContactInfoOld_->setChecked(true);
  const QString year = QString::number(QDate::currentDate().year());
  txtTourneyName_->setText(year + QStringLiteral(" Tournament"));
  txtTourneyYear_->setText(year);
  txtContactName_->clear();
  txtContactEmail_->clear();
  // Matches the "Use Converted Information" buttons checked above, as setChecked does not run the
  // slots that would disable these boxes.
  for (QLineEdit* box : {txtTourneyName_, txtTourneyYear_, txtContactName_, txtContactEmail_}) box->setEnabled(false);
  // Pages start disabled, and ShowUpgradeStep enables the one it shows, so controls on the other
  // pages cannot be operated.
  for (QWidget* page : pages_) page->setEnabled(false);

  // The match is case-sensitive and may lie anywhere in the command line: "TEMPLATES" starts the
  // batch question, "templates" does not.
  if (commandLine.contains(QLatin1String("TEMPLATES"))) {
    const int answer = core::feedbackUi().MessageBox(QStringLiteral("Are you sure you want to convert the old templates?"),
                                                     core::MB_YESNO | core::MB_ICONQUESTION,
                                                     QStringLiteral("Convert Templates"));
    // On No the normal wizard opens. Otherwise the batch gets the whole command line, and End
    // follows without a page having been shown.
    if (answer != core::IDNO) {
      upgrade::ConvertTemplates(commandLine, upgrade::state());
      End();
      return;
    }
  }
  CurrentStep_ = 0;
  ShowUpgradeStep();
}

// Brings buttons, title and page in line with CurrentStep_. It changes no step itself, so callers
// set CurrentStep_ first and call this last.
void frmWizard::ShowUpgradeStep() {
  const bool last = CurrentStep_ == kLastStep;
  cmdBack_->setEnabled(CurrentStep_ != 0);
  cmdNext_->setEnabled(!last);
  cmdFinish_->setEnabled(last);
  setWindowTitle(upgrade::kWizardTitle + QLatin1String(kTitleSuffixes[CurrentStep_]));
  QWidget* page = pages_[static_cast<size_t>(CurrentStep_)];
  // Relies on the page's parent being the stack, which holds since the constructor added the page
  // to it; under another parent the cast would give null.
  qobject_cast<QStackedWidget*>(page->parentWidget())->setCurrentWidget(page);
  page->setEnabled(true);
  (last ? cmdFinish_ : cmdNext_)->setDefault(true);
}

// Works on CurrentStep_, so it has to be called before the step number changes; otherwise the page
// about to be shown would be disabled and the old one left enabled.
void frmWizard::LeavePage() { pages_[static_cast<size_t>(CurrentStep_)]->setEnabled(false); }

// Returns whether Next may leave the page. Steps 1, 2 and 5 also pass the shared state along, and
// Finish does not copy the two paths or the upgrade kind, so ConvertFile depends on these calls
// for them. Step 3 just checks its texts, which Finish copies later; the remaining steps pass
// without a check.
bool frmWizard::ValidateStep() {
  upgrade::State& s = upgrade::state();
  switch (CurrentStep_) {
    case 1: return upgrade::ValidateInput(txtInput_->text(), s);
    case 2: upgrade::SetUpgradeKind(lstTypes_->currentRow(), s); return true;
    case 3:
      return upgrade::ValidateTourneyInfo(rbTourneyInfoNew_->isChecked(), txtTourneyName_->text(),
                                          txtTourneyYear_->text());
    case 5: return upgrade::ValidateOutput(txtOutput_->text(), s);
    default: return true;
  }
}

void frmWizard::cmdNext_Click() {
  // Cleared before anything else, so StepValid_ is true only after a Next that moved on; a refused
  // page or a call on the last step leaves it false.
  StepValid_ = false;
  if (CurrentStep_ >= kLastStep) return;
  StepValid_ = ValidateStep();
  if (!StepValid_) return;
  LeavePage();
  ++CurrentStep_;
  ShowUpgradeStep();
}

// Goes back without checking the page or undoing what earlier checks stored. Going forward again
// runs ValidateStep for each page passed, which renews those values.
void frmWizard::cmdBack_Click() {
  if (CurrentStep_ <= 0) return;
  LeavePage();
  --CurrentStep_;
  ShowUpgradeStep();
}

void frmWizard::cmdCancel_Click() {
  // MB_DEFBUTTON2 makes No the preset answer, so pressing Enter by reflex keeps the wizard open.
  const int answer = core::feedbackUi().MessageBox(QStringLiteral("Are you sure you want to exit?"),
                                                   core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2,
                                                   upgrade::kWizardTitle);
  if (answer != core::IDNO) End();
}

// Completes the request, converts, and swaps the wizard for the results window. The conversion
// runs within this call, so the window does not react until it is done. The outcome is not tested
// here: after a failure, too, the results window opens with whatever ResultsText makes of the
// state.
void frmWizard::cmdFinish_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  upgrade::State& s = upgrade::state();
  // The texts are copied whichever button is checked; the conversion writes them into the setup
  // record only when the matching UseNew flag is true.
  s.UseNewTourneyInfo = rbTourneyInfoNew_->isChecked();
  s.TourneyName = txtTourneyName_->text();
  s.TourneyYear = txtTourneyYear_->text();
  s.UseNewContactInfo = rbContactInfoNew_->isChecked();
  s.ContactName = txtContactName_->text();
  s.ContactEmail = txtContactEmail_->text();
  upgrade::ConvertFile(s, false, QString());
  hide();
  // The wizard is the parent and so owns the window, which is destroyed with it. The wizard must
  // therefore outlive the results, although it is hidden by now.
  results_ = new frmResults(this);
  results_->SetResults(upgrade::ResultsText(s));
  // Connected before the window is shown, so its closing cannot be missed; without this link the
  // hidden wizard would never reach End.
  connect(results_, &frmResults::Unloaded, this, &frmWizard::End);
  results_->adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    results_->move(screen->availableGeometry().center() - results_->rect().center());
  }
  results_->show();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Lets the user pick a path for the given box, with open choosing between an existing input file
// and an output name that may be new. The path is merely put into the box; it is checked when Next
// leaves the page.
void frmWizard::BrowseFile(QLineEdit* box, bool open) {
  QFileDialog dialog(this, open ? QStringLiteral("Input File") : QStringLiteral("Output File"));
  dialog.setObjectName(open ? QStringLiteral("dlgInput") : QStringLiteral("dlgOutput"));
  dialog.setNameFilters({QStringLiteral("Pool Files (*.bk)"), QStringLiteral("All Files (*.*)")});
  // Added to a name without an extension: "pool" becomes "pool.bk", while "pool.old" stays as it
  // is.
  dialog.setDefaultSuffix(QStringLiteral("bk"));
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // The output page asks about an existing file itself.
  if (!open) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // Cancelling leaves the box with the text it had.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  box->setText(dialog.selectedFiles().constFirst());
}

void frmWizard::cmdInput_Click() { BrowseFile(txtInput_, true); }

void frmWizard::cmdOutput_Click() { BrowseFile(txtOutput_, false); }

void frmWizard::lstTypes_Click() {
  const int index = lstTypes_->currentRow();
  // Emptying the list reports row -1, which must not reach the table; valid rows are 0 to 4.
  if (index < 0 || index > 4) return;
  txtDescription_->setPlainText(QLatin1String(kKindDescriptions[index]));
}

// The boxes can be edited just while "Use New Information" is checked. Their texts survive being
// disabled, so switching back and forth loses nothing typed.
void frmWizard::rbTourneyInfo_Click() {
  const bool fresh = rbTourneyInfoNew_->isChecked();
  txtTourneyName_->setEnabled(fresh);
  txtTourneyYear_->setEnabled(fresh);
}

void frmWizard::rbContactInfo_Click() {
  const bool fresh = rbContactInfoNew_->isChecked();
  txtContactName_->setEnabled(fresh);
  txtContactEmail_->setEnabled(fresh);
}

// Watches without consuming: the event goes on to the box as usual. The timer is bound to this
// window, and the boxes belong to it, so the delayed call cannot run on a box destroyed along with
// the wizard.
bool frmWizard::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // After the focus change has placed the cursor, so the selection stays.
    QTimer::singleShot(0, this, [box = qobject_cast<QLineEdit*>(watched)] { SelectAllOnFocus(box); });
  }
  return QWidget::eventFilter(watched, event);
}

// Key presses that the focused control does not take arrive here, so Escape asks the same question
// as the Cancel button.
void frmWizard::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    cmdCancel_Click();
    return;
  }
  QWidget::keyPressEvent(event);
}

void frmWizard::closeEvent(QCloseEvent* event) {
  // After End, or while the wizard is hidden behind the results, a close goes through without a
  // question.
  if (ended_ || !isVisible()) {
    event->accept();
    return;
  }
  // A visible wizard refuses the close and asks first. If the user agrees, End hides the window,
  // so the refused event does not keep it on screen.
  event->ignore();
  cmdCancel_Click();
}

// Sets ended_ before hiding and signalling, so a close that a slot on Unloaded triggers is
// accepted by closeEvent instead of asking again. It hides the window but does not delete it; that
// is left to its owner.
void frmWizard::End() {
  ended_ = true;
  hide();
  emit Unloaded();
}

}  // namespace upgrade_forms
