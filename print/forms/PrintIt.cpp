/*
 * Shows the window that comes before a report: its title, the extras that this kind of report
 * needs, and one button for each way of output. Form_Load looks up the entry of the report code,
 * and the Extras flags of that entry decide which parts are shown and, later, which are stored. An
 * output button records its mode, stores the choices in the pool and the reports state, and
 * accepts. Cancel stores no choices and sets AbortRequested to "Y". Much of the work is in the
 * three sort fields, whose changes SortClick checks at once. Two flags keep changes made by code
 * apart from those of the user: loading_ for the text boxes and sortBusy_ for the sort boxes.
 */
#include "print/forms/PrintIt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "print/reportselection.h"
#include "print/sortlists.h"
#include "reports/services.h"
#include "reports/state.h"

namespace print_forms {
namespace {

pool::State& P() { return pool::state(); }
reports::State& R() { return reports::state(); }
QString PrintSetting(const char* name) { return core::AppSettings().Value(QString::fromLatin1(name)); }
// A report without an entry has no extras, so callers need no null check of their own.
bool Has(const print::ReportSelectionEntry* e, unsigned extra) { return e && (e->Extras & extra) != 0; }

// The comments box holds CR LF between lines in the pool, bare line feeds on screen.
QString StoredComments(const QString& boxText) {
  // Existing CR LF pairs are reduced to line feeds first, otherwise their line feed would gain a
  // second CR. So "a", CR LF, "b", LF, "c" ends with CR LF in both places. The limit of 200 counts
  // each line end as two characters.
  QString text = boxText;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return text.trimmed().left(200);
}


}  // namespace

// One set of hooks for the whole program, returned by reference so that it can be filled in from
// outside. ShowReportSetup may be empty, and ReportOptions_Click allows for that.
PrintItHooks& printItHooks() {
  static PrintItHooks hooks;
  return hooks;
}

// The signals are connected before Form_Load fills the window, so the handlers already run during
// loading. That is why EditChange needs loading_ and SortClick needs sortBusy_.
PrintIt::PrintIt(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("PrintIt"));
  setWindowTitle(QStringLiteral("Report Selection"));

  auto* titleLabel = new QLabel(QStringLiteral("Report Title:"), this);
  TXT_ReportTitle = new QLineEdit(this);
  TXT_ReportTitle->setObjectName(QStringLiteral("TXT_ReportTitle"));
  titleLabel->setBuddy(TXT_ReportTitle);
  Print_Purpose = new QLabel(this);
  Print_Purpose->setObjectName(QStringLiteral("Print_Purpose"));
  Print_Purpose->setWordWrap(true);
  Print_Purpose->setMinimumWidth(420);
  Print_Purpose->setMinimumHeight(Print_Purpose->fontMetrics().lineSpacing() * 3);
  Print_Purpose->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Comments_Frame = new QGroupBox(QStringLiteral("Comments"), this);
  Comments_Frame->setObjectName(QStringLiteral("Comments_Frame"));
  TXT_Comments = new QPlainTextEdit(Comments_Frame);
  TXT_Comments->setObjectName(QStringLiteral("TXT_Comments"));
  // Tab moves on to the next control and does not enter a tab character in the comments.
  TXT_Comments->setTabChangesFocus(true);
  TXT_Comments->setFixedHeight(TXT_Comments->fontMetrics().lineSpacing() * 4);
  // Sends the focus and key events of the box through eventFilter first.
  TXT_Comments->installEventFilter(this);
  (new QVBoxLayout(Comments_Frame))->addWidget(TXT_Comments);

  PlayerList = new QListWidget(this);
  PlayerList->setObjectName(QStringLiteral("PlayerList"));
  // The list is there to be read, so nothing in it can be selected.
  PlayerList->setSelectionMode(QAbstractItemView::NoSelection);
  PlayerList->setFixedHeight(PlayerList->fontMetrics().lineSpacing() * 6);

  LAB_Scenarios = new QLabel(this);
  LAB_Scenarios->setObjectName(QStringLiteral("LAB_Scenarios"));

  Sort_Frame = new QGroupBox(QStringLiteral("Sort Options"), this);
  Sort_Frame->setObjectName(QStringLiteral("Sort_Frame"));
  auto* sortGrid = new QGridLayout(Sort_Frame);
  // k counts from 0, while the captions, the object names and the stored ReportSort members count
  // from 1.
  for (int k = 0; k < 3; ++k) {
    const QString n = QString::number(k + 1);
    auto* label = new QLabel(QStringLiteral("Sort field #") + n + QLatin1Char(':'), Sort_Frame);
    Sort[k] = new QComboBox(Sort_Frame);
    Sort[k]->setObjectName(QStringLiteral("Sort") + n);
    Sort[k]->setMinimumWidth(220);
    SortAsc[k] = new QRadioButton(QStringLiteral("Ascending"), Sort_Frame);
    SortAsc[k]->setObjectName(QStringLiteral("Sort") + n + QStringLiteral("Asc"));
    SortDesc[k] = new QRadioButton(QStringLiteral("Descending"), Sort_Frame);
    SortDesc[k]->setObjectName(QStringLiteral("Sort") + n + QStringLiteral("Desc"));
    // Each field's two options are one group of their own.
    auto* options = new QWidget(Sort_Frame);
    auto* row = new QHBoxLayout(options);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(SortAsc[k]);
    row->addWidget(SortDesc[k]);
    sortGrid->addWidget(label, k, 0);
    sortGrid->addWidget(Sort[k], k, 1);
    sortGrid->addWidget(options, k, 2);
    // This signal also fires when code changes the position, not only when the user does. k is
    // captured by value, so each box reports its own number.
    connect(Sort[k], &QComboBox::currentIndexChanged, this, [this, k] { SortClick(k); });
  }

  C_DontShow = new QCheckBox(QStringLiteral("Don't show this window again "), this);
  C_DontShow->setObjectName(QStringLiteral("C_DontShow"));

  BUT_Web = core_forms::NamedButton(QStringLiteral("BUT_Web"), QStringLiteral("&Web"), this);
  BUT_Export = core_forms::NamedButton(QStringLiteral("BUT_Export"), QStringLiteral("&Export"), this);
  BUT_Mail = core_forms::NamedButton(QStringLiteral("BUT_Mail"), QStringLiteral("&Mail"), this);
  BUT_Print = core_forms::NamedButton(QStringLiteral("BUT_Print"), QStringLiteral("&Print"), this);
  BUT_Preview = core_forms::NamedButton(QStringLiteral("BUT_Preview"), QStringLiteral("Pre&view"), this);
  BUT_PDF = core_forms::NamedButton(QStringLiteral("BUT_PDF"), QStringLiteral("P&DF"), this);
  Can_But = core_forms::NamedButton(QStringLiteral("Can_But"), QStringLiteral("&Cancel"), this);
  ReportOptions = core_forms::NamedButton(QStringLiteral("ReportOptions"), QStringLiteral("&Options..."), this);
  Help_But = core_forms::NamedButton(QStringLiteral("Help_But"), QStringLiteral("&Help"), this);
  connect(BUT_Web, &QPushButton::clicked, this, &PrintIt::BUT_Web_Click);
  connect(BUT_Export, &QPushButton::clicked, this, [this] { OutputButton_Click(reports::OUTPUT_EXPORT); });
  connect(BUT_Mail, &QPushButton::clicked, this, [this] { OutputButton_Click(reports::OUTPUT_MAIL); });
  connect(BUT_Print, &QPushButton::clicked, this, [this] { OutputButton_Click(reports::OUTPUT_PRINT); });
  connect(BUT_Preview, &QPushButton::clicked, this, [this] { OutputButton_Click(reports::OUTPUT_PREVIEW); });
  connect(BUT_PDF, &QPushButton::clicked, this, [this] { OutputButton_Click(reports::OUTPUT_PDF); });
  connect(Can_But, &QPushButton::clicked, this, &PrintIt::Can_But_Click);
  connect(ReportOptions, &QPushButton::clicked, this, &PrintIt::ReportOptions_Click);
  connect(Help_But, &QPushButton::clicked, this, &PrintIt::Help_But_Click);
  connect(TXT_ReportTitle, &QLineEdit::textChanged, this, &PrintIt::EditChange);
  connect(TXT_Comments, &QPlainTextEdit::textChanged, this, &PrintIt::EditChange);
  core_forms::SelectAllTextOnFocus(TXT_ReportTitle);

  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(titleLabel);
  titleRow->addWidget(TXT_ReportTitle, 1);
  auto* outputs = new QGridLayout;
  outputs->addWidget(BUT_Web, 0, 0);
  outputs->addWidget(BUT_Export, 0, 1);
  outputs->addWidget(BUT_Mail, 0, 2);
  outputs->addWidget(BUT_Print, 1, 0);
  outputs->addWidget(BUT_Preview, 1, 1);
  outputs->addWidget(BUT_PDF, 1, 2);
  auto* others = new QHBoxLayout;
  others->addWidget(ReportOptions);
  others->addWidget(Help_But);
  others->addStretch();
  others->addWidget(Can_But);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(titleRow);
  layout->addWidget(Print_Purpose);
  layout->addWidget(Comments_Frame);
  layout->addWidget(PlayerList);
  layout->addWidget(LAB_Scenarios);
  layout->addWidget(Sort_Frame);
  layout->addWidget(C_DontShow);
  layout->addLayout(outputs);
  layout->addLayout(others);
  // The window takes the height of what it shows: hidden extras leave no gap.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  Form_Load();
}

// Starts with all extras hidden and shows those that the entry asks for. Without an entry, title
// and purpose stay blank and no extra appears.
void PrintIt::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  // Filling the title and comments fires their change signals. While this is true, EditChange does
  // not count them as edits by the user.
  loading_ = true;
  const reports::State& r = R();
  entry_ = print::FindReportSelection(r.ReportCode, r.StandingsKind());
  // The report "RP" cannot be exported, and SetDefaultOutputButton falls back to Web for it.
  BUT_Export->setEnabled(!(entry_ && r.ReportCode == QLatin1String("RP")));
  SetDefaultOutputButton(true);
  Comments_Frame->hide();
  PlayerList->hide();
  LAB_Scenarios->hide();
  Sort_Frame->hide();
  if (entry_) {
    TXT_ReportTitle->setText(P().Report.Text(entry_->TitleMember()).trimmed());
    Print_Purpose->setText(entry_->PurposeText());
  }
  if (Has(entry_, print::EXTRA_COMMENTS)) ShowComments();
  if (Has(entry_, print::EXTRA_CHOSEN_PLAYERS)) ShowChosenPlayers();
  if (Has(entry_, print::EXTRA_PACKAGE_REPORTS)) ShowPackageReports();
  if (Has(entry_, print::EXTRA_FILTER_CAPTION)) {
    LAB_Scenarios->setText(print::PlayerListingFilterCaption(P()));
    LAB_Scenarios->show();
  }
  if (Has(entry_, print::EXTRA_FINALS_COUNT)) {
    // Runs before the caption is made, so the caption shows the count as it stands after this
    // call.
    pool::SetFinalRoundsLayout(P());
    LAB_Scenarios->setText(print::ScenarioCountCaption(P().FinalsScenarioCount, false));
    LAB_Scenarios->show();
  }
  if (Has(entry_, print::EXTRA_SCENARIO_COUNT)) {
    LAB_Scenarios->setText(print::ScenarioCountCaption(R().RemainingScenarioCount(), true));
    LAB_Scenarios->show();
  }
  if (Has(entry_, print::EXTRA_SORT_CAPTION)) {
    LAB_Scenarios->show();
    // Runs after the other captions because it builds on the text that LAB_Scenarios already
    // holds.
    ShowSummarySortCaption();
  }
  if (Has(entry_, print::EXTRA_SORT_FIELDS)) ShowSortFields();
  // Without a mail service a report cannot go by mail.
  if (!reports::runHooks().SendPlayerMail) BUT_Mail->setEnabled(false);
  // Clears an abort left from earlier. From here on, only reject sets it to "Y" in this window.
  core::state().AbortRequested = QStringLiteral("N");
  loading_ = false;
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Gives the default mark to the button named by the setting, or takes it away. "0" to "5" stand
// for Web, Export, Mail, Print, Preview and PDF. With any other value no button is touched.
void PrintIt::SetDefaultOutputButton(bool on) {
  const QString def = PrintSetting("Report Default");
  QPushButton* button = nullptr;
  if (def == QLatin1String("0")) button = BUT_Web;
  else if (def == QLatin1String("1")) button = R().ReportCode == QLatin1String("RP") ? BUT_Web : BUT_Export;
  else if (def == QLatin1String("2")) button = BUT_Mail;
  else if (def == QLatin1String("3")) button = BUT_Print;
  else if (def == QLatin1String("4")) button = BUT_Preview;
  else if (def == QLatin1String("5")) button = BUT_PDF;
  if (button) button->setDefault(on);
}

// Turns the stored CR LF into bare line feeds, which StoredComments reverses when the choices are
// stored.
void PrintIt::ShowComments() {
  Comments_Frame->show();
  QString comments = P().Setup.Text(u"Print_Comments").trimmed();
  comments.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  TXT_Comments->setPlainText(comments);
}

void PrintIt::ShowChosenPlayers() {
  PlayerList->setEnabled(true);
  PlayerList->show();
  const pool::State& p = P();
  // Player rows count from 1, so PlayerCount itself is the last valid row.
  for (int row = 1; row <= p.PlayerCount; ++row) {
    if (p.Players.PlayerSelected[row]) PlayerList->addItem(core::TrimRight(p.Players.PlayersID[row]));
  }
}

// Lists the titles of the reports in the package. It is used at loading and again after Report
// Setup, so it clears the list first.
void PrintIt::ShowPackageReports() {
  PlayerList->setEnabled(true);
  PlayerList->show();
  PlayerList->clear();
  const pool::ReportRecord& report = P().Report;
  const QString package = report.Text(u"PackageList");
  for (int n = 1; n <= 17; ++n) {
    // Each position of the text stands for one report, counted from 1, while mid counts from 0.
    // With "NYN" only Report2Title is added. Positions past the end of a short text give an empty
    // string and count as not chosen.
    if (package.mid(n - 1, 1) == QLatin1String("Y")) {
      PlayerList->addItem(report.Text(QStringLiteral("Report%1Title").arg(n)).trimmed());
    }
  }
  // Tested before the placeholder goes in, since after that the list is never empty.
  const bool none = PlayerList->count() == 0;
  if (none) PlayerList->addItem(QStringLiteral("(None Selected)"));
  for (QPushButton* b : {BUT_Web, BUT_Mail, BUT_PDF, BUT_Preview, BUT_Print}) b->setEnabled(!none);
}

void PrintIt::ShowSummarySortCaption() {
  // The present text of the label is passed in too, so the result depends on what was written
  // there before.
  LAB_Scenarios->setText(print::SummarySortCaption(P(), P().Report.Int(u"SummarySort"), LAB_Scenarios->text()));
}

void PrintIt::ShowSortFields() {
  LoadSortLists();
  Sort_Frame->show();
}

// Fills the three boxes alike, then selects the stored fields. Filling is silent, but selecting
// runs SortClick on purpose: it records each accepted position and sets the order options.
void PrintIt::LoadSortLists() {
  const pool::State& p = P();
  const std::vector<print::SortEntry> entries = print::OfferedSortEntries(p);
  sortBusy_ = true;
  for (QComboBox* box : Sort) {
    box->clear();
    for (const print::SortEntry& e : entries) box->addItem(e.Text, e.Index);
    // With no position chosen, currentText is empty, which SortClick tells apart from "None". It
    // also makes a later move to position 0 a real change that fires the signal.
    box->setCurrentIndex(-1);
  }
  sortBusy_ = false;
  // Field #3 first, so that a stored field never finds an earlier field "None".
  for (int k = 2; k >= 0; --k) {
    const int stored = p.Report.Text(QStringLiteral("ReportSort%1Listindex").arg(k + 1)).trimmed().toInt();
    // An entry this pool no longer offers shows "None"; the member keeps its value unless
    // the field is changed.
    const bool offered = print::SortEntryOffered(p, stored);
    // "I" turns the stored number into a position in the list, and "O" in StorePrintItChoices
    // turns it back. The two differ because the list holds only the entries this pool offers.
    Sort[k]->setCurrentIndex(offered ? print::ConvertSortListIndex(p, stored, QStringLiteral("I")) : 0);
    // Must follow setCurrentIndex, since the SortClick it triggers sets keepMember_ to false.
    keepMember_[k] = !offered;
  }
  for (int k = 0; k < 3; ++k) {
    // Anything but "Y", an empty member included, means descending.
    const bool ascending = p.Report.Text(QStringLiteral("ReportSort%1Asc").arg(k + 1)) == QLatin1String("Y");
    (ascending ? SortAsc[k] : SortDesc[k])->setChecked(true);
  }
}

// Moves a box without running the checks of SortClick, then sets the order options that SortClick
// would otherwise have set.
void PrintIt::SetSortPosition(int field, int position) {
  sortBusy_ = true;
  Sort[field]->setCurrentIndex(position);
  sortBusy_ = false;
  SetOrderOptions(field);
}

void PrintIt::SetOrderOptions(int field) {
  // Position 0 is "None" and -1 is no choice. Neither has an order to choose.
  const bool on = Sort[field]->currentIndex() > 0;
  SortAsc[field]->setEnabled(on);
  SortDesc[field]->setEnabled(on);
}

// Checks a change after the box has already taken it, and puts the box back if it is refused. Two
// rules hold: chosen fields differ, and they leave no gap, so #2 needs #1 and #3 needs both. The
// texts are compared, not the stored numbers.
void PrintIt::SortClick(int field) {
  if (sortBusy_) return;
  static const QString kNone = QStringLiteral("None");
  const QString choice = Sort[field]->currentText();
  const QString t1 = Sort[0]->currentText();
  const QString t2 = Sort[1]->currentText();
  const QString t3 = Sort[2]->currentText();
  const bool isNone = choice == kNone;
  // Holds the first reason found. Later checks run only while it is empty, so the user sees one
  // message.
  QString refusal;
  // Set when an earlier field is missing. The box then goes to "None" instead of its last accepted
  // choice.
  bool toNone = false;
  // "None" in two fields is no repeat: only chosen fields must differ.
  const auto same = [&](int other, const QString& otherText) {
    if (!isNone && refusal.isEmpty() && choice == otherText) {
      refusal = QStringLiteral("Sort field #%1 cannot be the same as Sort field #%2.").arg(field + 1).arg(other);
    }
  };
  if (field == 0) {
    same(2, t2);
    same(3, t3);
    // Removing #1 is refused while #2 is set. There is no test for #3, because #3 is not accepted
    // while #2 is "None". An empty text means that a box is not loaded yet and does not count as a
    // field.
    if (refusal.isEmpty() && isNone && t2 != kNone && !t2.isEmpty()) {
      refusal = QStringLiteral("Sort #1 cannot be removed because a Sort #2 is specified.");
    }
  } else if (field == 1) {
    same(1, t1);
    same(3, t3);
    // With #1 at "None", picking A in #2 is refused and #2 goes back to "None".
    if (refusal.isEmpty() && !isNone && t1 == kNone) {
      refusal = QStringLiteral("You must specify a Sort field #1 before adding a Sort field #2.");
      toNone = true;
    }
    if (refusal.isEmpty() && isNone && t3 != kNone && !t3.isEmpty()) {
      refusal = QStringLiteral("Sort field #2 cannot be removed because a Sort field #3 is specified.");
    }
  } else {
    same(1, t1);
    same(2, t2);
    if (refusal.isEmpty() && !isNone && t1 == kNone) {
      refusal = QStringLiteral("You must specify a Sort field #1 before adding a Sort field #3.");
      toNone = true;
    }
    // With A in #1 and "None" in #2, picking B in #3 gets as far as this test, is refused, and #3
    // returns to "None".
    if (refusal.isEmpty() && !isNone && t2 == kNone) {
      refusal = QStringLiteral("You must specify a Sort field #2 before adding a Sort field #3.");
      toNone = true;
    }
  }
  if (refusal.isEmpty()) {
    // Remembered as the position to return to if the next change of this field is refused.
    lastAccepted_[field] = Sort[field]->currentIndex();
    // The field now shows a choice that was accepted, so the stored member may be overwritten.
    keepMember_[field] = false;
    SetOrderOptions(field);
    return;
  }
  core::ShowMessage(refusal, core::MB_ICONINFORMATION, core::kMessageTitle);
  if (toNone) {
    lastAccepted_[field] = 0;
    keepMember_[field] = false;
  }
  // With A in #1 and B in #2, choosing B in #1 brings A back here. SetSortPosition is used so that
  // the return is not checked again.
  SetSortPosition(field, lastAccepted_[field]);
}

// Writes the choices to the pool, the reports state and the settings. It runs only from
// ClosePrintit, so a cancelled window leaves them unwritten.
void PrintIt::StorePrintItChoices() {
  pool::State& p = P();
  reports::State& r = R();
  if (changed_) p.PoolChanged = QStringLiteral("Y");
  const QString title = TXT_ReportTitle->text().trimmed();
  // The run and the pool have different limits. A title of 28 characters is used whole for this
  // run, but only its first 25 are kept in the pool.
  r.ReportTitle = title.left(30);
  if (Has(entry_, print::EXTRA_SORT_FIELDS)) {
    for (int k = 0; k < 3; ++k) {
      const QString n = QString::number(k + 1);
      // A stored field that this pool does not offer is shown as "None" but not overwritten,
      // unless the user changed the box.
      if (!keepMember_[k]) {
        // No choice, position -1, is stored in the same way as "None" at position 0.
        const int stored = print::ConvertSortListIndex(p, std::max(Sort[k]->currentIndex(), 0), QStringLiteral("O"));
        p.Report.SetText(QStringLiteral("ReportSort") + n + QStringLiteral("Listindex"), QString::number(stored));
      }
      p.Report.SetText(QStringLiteral("ReportSort") + n + QStringLiteral("Asc"),
                       SortAsc[k]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    }
  }
  if (Has(entry_, print::EXTRA_COMMENTS)) p.Setup.SetText(u"Print_Comments", StoredComments(TXT_Comments->toPlainText()));
  if (entry_) p.Report.SetText(entry_->TitleMember(), title.left(25));
  // Only a ticked box writes the setting. An unticked one leaves it as it was.
  if (C_DontShow->isChecked()) core::AppSettings().SetValue(QStringLiteral("Display Report Selection"), QStringLiteral("N"));
}

void PrintIt::ClosePrintit() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  StorePrintItChoices();
  accept();
}

// The way out for all output buttons, Web included. The mode is set before the window closes, so
// it is in place when exec returns.
void PrintIt::OutputButton_Click(int mode) {
  R().ReportOutputMode = mode;
  ClosePrintit();
}

void PrintIt::BUT_Web_Click() {
  // "0" selects the browser, and any other value, an empty one included, selects the other mode.
  OutputButton_Click(PrintSetting("Web Display") == QLatin1String("0") ? reports::OUTPUT_BROWSER : reports::OUTPUT_EXPLORER);
}

void PrintIt::Can_But_Click() { reject(); }

// Cancel, Escape and the close box all end here, because QDialog calls this virtual method for the
// last two. The abort mark is therefore set in one place.
void PrintIt::reject() {
  core::state().AbortRequested = QStringLiteral("Y");
  QDialog::reject();
}

// Opens Report Setup for this report and then refreshes the parts of this window that may have
// changed there.
void PrintIt::ReportOptions_Click() {
  reports::State& r = R();
  if (entry_) r.ReportSetupIndex = entry_->SetupIndex;
  core::SetMousePointer(core::POINTER_HOURGLASS);
  r.ReportSetupCaller = QStringLiteral("R");
  // Without a hook the status is Ok, so no error is shown, and the test further down returns
  // quietly.
  const core::Status shown =
      printItHooks().ShowReportSetup ? printItHooks().ShowReportSetup(TXT_ReportTitle->text()) : core::Status::Ok();
  if (!shown.ok()) {
    if (shown.Number == 7) {
      core::ShowMessage(QStringLiteral("Your computer is currently too low on system resources to open the Report Setup "
                                       "window.\r\n\r\nPlease close any applications, documents, or other files that "
                                       "you have open and try again."),
                        core::MB_ICONINFORMATION, core::kMessageTitle);
    } else {
      core::ShowMessage(QStringLiteral("An error occurred trying to load the Report Setup window.\n\n") + core::ErrorTail(shown),
                        core::MB_ICONINFORMATION, core::kMessageTitle);
    }
    core::SetMousePointer(core::POINTER_DEFAULT);
    return;
  }
  // An index of 99 after the call means that there is nothing to refresh, so the window keeps its
  // title and captions.
  if (r.ReportSetupIndex == 99 || !printItHooks().ShowReportSetup) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return;
  }
  // The typed title was passed to Report Setup, and the box now takes the title that the pool
  // holds. As loading_ is false here, a different title also sets changed_.
  if (entry_) TXT_ReportTitle->setText(P().Report.Text(entry_->TitleMember()).trimmed());
  if (Has(entry_, print::EXTRA_FILTER_CAPTION)) LAB_Scenarios->setText(print::PlayerListingFilterCaption(P()));
  // Comes after the filter caption for the same reason as in Form_Load: it starts from the text in
  // the label.
  if (Has(entry_, print::EXTRA_SORT_CAPTION)) ShowSummarySortCaption();
  if (Has(entry_, print::EXTRA_PACKAGE_REPORTS)) ShowPackageReports();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void PrintIt::Help_But_Click() { core::ShowHelp(QStringLiteral("Context")); }

// changed_ leads StorePrintItChoices to mark the pool as changed, so text put in during loading
// must not set it.
void PrintIt::EditChange() {
  if (!loading_) changed_ = true;
}

// Watches the comments box. While it has the focus, the chosen output button is not the default,
// and it becomes the default again when the focus leaves.
bool PrintIt::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TXT_Comments) {
    if (event->type() == QEvent::FocusIn) {
      SetDefaultOutputButton(false);
      core_forms::SelectAllText(TXT_Comments);
    } else if (event->type() == QEvent::FocusOut) {
      SetDefaultOutputButton(true);
    } else if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      // Two line feeds mean three lines, which is the most that Enter may make. With "a", "b" and
      // "c" on lines of their own, another Enter only beeps.
      if (enter && TXT_Comments->toPlainText().count(QLatin1Char('\n')) >= 2) {
        core::feedbackUi().Beep();
        // True stops the key here, so the box never gets it. Other events go on to QDialog and
        // then to the box as usual.
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Blocks until the window closes and drops the result of exec. AbortRequested tells whether the
// user went on, and ReportOutputMode holds the chosen output.
void ShowReportSelection() {
  PrintIt dialog(QApplication::activeWindow());
  dialog.exec();
}

}  // namespace print_forms
