/*
 * Builds and runs the dialog in which the manager names the report pages. One table drives the
 * rows: the constructor makes a box for each entry, Form_Load fills the boxes from the pool, and
 * DefaultReportFileNames fills them from the table. Ok runs ValidateReportFileNames, which checks
 * everything before it writes anything, so a refused entry leaves the pool untouched. The pointer
 * is set to an hourglass on the way in and out, and Form_Load, Refuse and ShowReportFileNames set
 * it back.
 */
#include "ui/reportsettings/forms/frmFileNames.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/shell.h"
#include "core/state.h"
#include "pool/state.h"
#include "ui/reportsettings/forms/reportdialogs.h"

namespace reportsettings_forms {
namespace {

// One report's line in the dialog: the label shown, the setup member that stores the name, and the
// name the Defaults button puts in.
struct Row {
  const char* Label;
  const char16_t* Member;
  const char* Default;
};

// The index in this table is also the index in txtRpt, and the rows appear and are checked in this
// order. A new report needs an entry here and a higher kRows, or the two no longer match.
constexpr Row kRowTable[frmFileNames::kRows] = {
    {"Tournament Pick Sheet:", u"TourneyPickSheetFile", "tournamentpicksheet"},
    {"Tournament Rules:", u"TournamentRulesFile", "tournamentrules"},
    {"Tournament Prizes:", u"TournamentPrizesFile", "tournamentprizes"},
    {"Tournament News:", u"TournamentNewsFile", "tournamentnews"},
    {"Tournament Results:", u"TourneyResultsFile", "tournamentresults"},
    {"Tournament Scenarios:", u"ScenariosFile", "tournamentscenarios"},
    {"Tournament Summary:", u"TournamentSummaryFile", "tournamentsummary"},
    {"Tournament History:", u"TournamentHistoryFile", "tournamenthistory"},
    {"Current Standings:", u"CurrentStandingsFile", "currentstandings"},
    {"Projected Standings:", u"ProjectedStandingsFile", "projectedstandings"},
    {"Configurable Standings:", u"ConfigurableStandingsFile", "configurablestandings"},
    {"Season Standings:", u"SeasonStandingsFile", "seasonstandings"},
    {"Player Listing:", u"PlayerListFile", "playerlisting"},
    {"Player Picks:", u"PlayerPickSheetFile", "playerpicks"},
    {"Player Summary:", u"PlayerSummaryFile", "playersummary"},
    {"Player Scenarios:", u"PlayerScenariosFile", "playerscenarios"},
    {"Champions Summary:", u"ChampionsSummaryFile", "championssummary"},
    {"Report Package:", u"ReportPackageFile", "reportpackage"},
    {"Tournament Entry Page:", u"TourneyEntryFile", "tournamententry"},
};

// The boxes hold no more than their members, so the checks see what is stored.
constexpr int kNameWidth = 30;
constexpr int kFixWidth = 10;
// Five characters leave room for the period and four letters, as in ".html".
constexpr int kExtensionWidth = 5;

// The refused characters, each separated from the next by one blank.
QString InvalidCharacterList() {
  QStringList characters;
  for (const QChar c : core::kInvalidFileNameCharacters) characters << QString(c);
  return characters.join(QLatin1Char(' '));
}

// Hosted pools have a fixed extension: Form_Load disables its box, and the defaults use ".htm"
// instead of ".html".
bool HostedPages() { return pool::state().Setup.Text(u"FTPBKHoster") == QLatin1String("Y"); }

// Makes a text box that refuses typing beyond the given width and selects its text on focus. The
// parent owns the box.
QLineEdit* Box(const QString& name, int width, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  core_forms::RefuseTypingWhenFull(box, width);
  core_forms::SelectAllTextOnFocus(box);
  return box;
}


}  // namespace

frmFileNames::frmFileNames(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFileNames"));
  setWindowTitle(QStringLiteral("Report File Names"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  auto* frame2 = new QGroupBox(QStringLiteral("Global Settings"), this);
  frame2->setObjectName(QStringLiteral("Frame2"));
  auto* global = new QGridLayout(frame2);
  txtFilePrefix = Box(QStringLiteral("txtFilePrefix"), kFixWidth, frame2);
  txtFilePostfix = Box(QStringLiteral("txtFilePostfix"), kFixWidth, frame2);
  TXT_HTMLExtension = Box(QStringLiteral("TXT_HTMLExtension"), kExtensionWidth, frame2);
  // Measured as 12 letters W, two more than the box accepts, so that even the widest text fits.
  // The extension box gets half of that.
  const int fixWidth = txtFilePrefix->fontMetrics().horizontalAdvance(QString(kFixWidth + 2, QLatin1Char('W')));
  txtFilePrefix->setFixedWidth(fixWidth);
  txtFilePostfix->setFixedWidth(fixWidth);
  TXT_HTMLExtension->setFixedWidth(fixWidth / 2);
  global->addWidget(new QLabel(QStringLiteral("Prefix:"), frame2), 0, 0);
  global->addWidget(txtFilePrefix, 0, 1);
  global->addWidget(new QLabel(QStringLiteral("Postfix:"), frame2), 0, 2);
  global->addWidget(txtFilePostfix, 0, 3);
  global->addWidget(new QLabel(QStringLiteral("Extension:"), frame2), 0, 4);
  global->addWidget(TXT_HTMLExtension, 0, 5);
  global->setColumnStretch(6, 1);

  auto* frame1 = new QGroupBox(QStringLiteral("Individual Reports:"), this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  auto* rows = new QGridLayout(frame1);
  rows->setVerticalSpacing(3);
  for (int i = 0; i < kRows; ++i) {
    auto* label = new QLabel(QString::fromLatin1(kRowTable[i].Label), frame1);
    label->setObjectName(QStringLiteral("lblRpt(%1)").arg(i));
    txtRpt[i] = Box(QStringLiteral("txtRpt(%1)").arg(i), kNameWidth, frame1);
    // Based on the longest default name, 21 letters, plus half as much again for longer names of
    // the manager's own.
    txtRpt[i]->setMinimumWidth(txtRpt[i]->fontMetrics().horizontalAdvance(QStringLiteral("configurablestandings")) * 3 / 2);
    rows->addWidget(label, i, 0);
    rows->addWidget(txtRpt[i], i, 1);
  }

  auto* buttons = new QHBoxLayout;
  QPushButton* defaults = core_forms::NamedButton("btnDefault", "&Defaults", this);
  QPushButton* ok = core_forms::NamedButton("BUT_Ok", "&Ok", this);
  // Makes Enter press Ok, so the checks run from the keyboard too.
  ok->setDefault(true);
  QPushButton* cancel = core_forms::NamedButton("BUT_Cancel", "&Cancel", this);
  QPushButton* help = core_forms::NamedButton("BUT_Help", "&Help", this);
  buttons->addWidget(defaults);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);

  auto* whole = new QVBoxLayout(this);
  whole->addWidget(frame2);
  whole->addWidget(frame1);
  whole->addLayout(buttons);
  // Ties the dialog to the size its layout asks for, so the user cannot resize it.
  whole->setSizeConstraint(QLayout::SetFixedSize);

  connect(defaults, &QPushButton::clicked, this, &frmFileNames::DefaultReportFileNames);
  // The dialog closes only when the checks pass. After a refusal it stays open with the entries as
  // typed, and Refuse has already removed the hourglass.
  connect(ok, &QPushButton::clicked, this, [this] {
    core::SetMousePointer(core::POINTER_HOURGLASS);
    if (ValidateReportFileNames()) accept();
  });
  connect(cancel, &QPushButton::clicked, this, [this] {
    core::SetMousePointer(core::POINTER_HOURGLASS);
    reject();
  });
  connect(help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });

  // Comes last because it writes into the boxes created above.
  Form_Load();
}

// Fills the boxes from the pool. The extension comes from the report record, while the prefix, the
// postfix and the names come from the setup record. Stored blanks at either end are trimmed, so
// they take up none of a box's limited width.
void frmFileNames::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  const pool::State& p = pool::state();
  txtFilePrefix->setText(p.Setup.Text(u"FilePrefix").trimmed());
  txtFilePostfix->setText(p.Setup.Text(u"FilePostfix").trimmed());
  TXT_HTMLExtension->setText(p.Report.Text(u"HTMLExtension").trimmed());
  TXT_HTMLExtension->setEnabled(!HostedPages());
  for (int i = 0; i < kRows; ++i) txtRpt[i]->setText(p.Setup.Text(kRowTable[i].Member).trimmed());
  core::SetMousePointer(core::POINTER_DEFAULT);
}

// Changes the boxes only, so Cancel still drops the defaults and Ok still has to check them. The
// extension is set even while its box is disabled, since that stops typing but not setText.
void frmFileNames::DefaultReportFileNames() {
  TXT_HTMLExtension->setText(HostedPages() ? QStringLiteral(".htm") : QStringLiteral(".html"));
  txtFilePrefix->clear();
  txtFilePostfix->clear();
  for (int i = 0; i < kRows; ++i) txtRpt[i]->setText(QString::fromLatin1(kRowTable[i].Default));
}

// The pointer is reset before the message, because Ok turned it into an hourglass. Selecting the
// box's text afterwards lets the user type over the refused entry.
void frmFileNames::Refuse(const QString& message, QLineEdit* box) {
  core::SetMousePointer(core::POINTER_DEFAULT);
  core::ShowMessage(message, core::MB_OK | core::MB_ICONINFORMATION, core::kMessageTitle);
  core_forms::SelectAllText(box);
}

// Stops at the first refusal, in the order prefix, postfix, extension, then the reports from top
// to bottom. Storing starts only after the last check.
bool frmFileNames::ValidateReportFileNames() {
  const QString list = InvalidCharacterList();
  if (!core::IsValidFileName(txtFilePrefix->text())) {
    Refuse(QStringLiteral("This filename prefix contains one of the following invalid characters: ") + list, txtFilePrefix);
    return false;
  }
  if (!core::IsValidFileName(txtFilePostfix->text())) {
    Refuse(QStringLiteral("This filename postfix contains one of the following invalid characters: ") + list,
           txtFilePostfix);
    return false;
  }
  // The extension is trimmed once, and this trimmed text is what gets checked and stored: " .htm "
  // is kept as ".htm".
  const QString extension = TXT_HTMLExtension->text().trimmed();
  // Tested before the period, so an empty box is told that an extension is required and not that
  // its first position is wrong.
  if (extension.isEmpty()) {
    Refuse(QStringLiteral("A default extension is required."), TXT_HTMLExtension);
    return false;
  }
  if (!extension.startsWith(QLatin1Char('.'))) {
    Refuse(QStringLiteral("The first position of the default extension should be a period."), TXT_HTMLExtension);
    return false;
  }
  if (!core::IsValidFileName(extension)) {
    Refuse(QStringLiteral("This default extension contains one of the following invalid characters: ") + list,
           TXT_HTMLExtension);
    return false;
  }
  // Each row passes all its checks before the next row is looked at. If rows 0 and 5 share a name
  // and row 2 is blank, the duplicate is reported first, at row 0.
  for (int i = 0; i < kRows; ++i) {
    const QString name = txtRpt[i]->text().trimmed();
    if (name.isEmpty()) {
      Refuse(QStringLiteral("The filename cannot be blank."), txtRpt[i]);
      return false;
    }
    if (!core::IsValidFileName(txtRpt[i]->text())) {
      Refuse(QStringLiteral("This filename contains one of the following invalid characters: ") + list, txtRpt[i]);
      return false;
    }
    for (int j = 0; j < kRows; ++j) {
      // Names that differ only in case count as equal, since Windows would treat them as one file:
      // "Picks" clashes with "picks". Skipping j == i keeps a row from clashing with itself.
      if (j != i && txtRpt[j]->text().trimmed().compare(name, Qt::CaseInsensitive) == 0) {
        Refuse(QStringLiteral("You have entered a duplicate filename of ") + name + QStringLiteral("."), txtRpt[i]);
        return false;
      }
    }
  }

  pool::State& p = pool::state();
  // Members hold their widths: SetText cuts a longer text.
  p.Report.SetText(u"HTMLExtension", extension);
  p.Setup.SetText(u"FilePrefix", txtFilePrefix->text());
  p.Setup.SetText(u"FilePostfix", txtFilePostfix->text());
  for (int i = 0; i < kRows; ++i) p.Setup.SetText(kRowTable[i].Member, txtRpt[i]->text());
  // Set on each successful Ok, even when no text differs from what was stored.
  p.PoolChanged = QStringLiteral("Y");
  return true;
}

// Shows the dialog modally. The final pointer reset covers both ways out, because Ok and Cancel
// leave the hourglass on.
void ShowReportFileNames(QWidget* parent) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmFileNames form(parent);
  form.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace reportsettings_forms
