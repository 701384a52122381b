/*
 * Puts the controls and working fields of the open Report Setup dialog back to their defaults,
 * reading the pool's setup and template records to see which reports and fields apply.
 * ReportSetupDefaults builds a Defaulter for the dialog, and its Run goes through the dialog
 * section by section, with the report grids and the package list near the end. Real differences
 * mark the dialog changed, either through a control's own signal or by a direct call. A missing
 * control throws a Failure that ends the run and becomes a message; what was set before it stays
 * set.
 */
#include "ui/reportsettings/forms/setupdefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>

#include "bracket/defaults.h"
#include "core/feedback.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/forms/flexgrid.h"
#include "pool/colortables.h"
#include "pool/state.h"
#include "setup/templates.h"
#include "ui/reportsettings/forms/frmReportSetup.h"
#include "ui/reportsettings/layouts.h"

namespace reportsettings_forms {

namespace {

// A control the steps need is missing: the error the language gives for an unset object.
constexpr int kErrObjectNotSet = 91;

struct Failure {
  core::Status Status;
};

// Writes the defaults into one open dialog. Every write that changes a control marks the
// dialog changed, as the user's own edit would.
class Defaulter {
 public:
  // The pool's layout kind is worked out once here and then held constant, so the grids are all
  // defaulted for the same kind of pool.
  explicit Defaulter(frmReportSetup& form) : form_(form), kind_(bracket::LayoutPoolOf(pool::state().Setup)) {}

  // PlayerInfoIncludes must run before the grids: Grid leaves rows flagged Unchanged as it finds
  // them, and where it has a default of its own that one wins.
  void Run() {
    ChecksAndPickColors();
    Instructions();
    Titles();
    PlayerListingPrintOption();
    BreaksOfTheStandings();
    PageUsage();
    ScenarioPlaces();
    SummaryAndScenarioBreaks();
    ScenarioLimits();
    PlayerInfoIncludes();
    for (const reportsettings::ReportLayout& layout : reportsettings::ReportLayouts()) Grid(layout);
    Package();
    List(QStringLiteral("SummarySort"), 1);
  }

 private:
  // Looks a control up by type and name together, so a control of the right name but another type
  // counts as missing too. Callers can use the result without a null test.
  template <typename T>
  T* Need(const QString& name) {
    T* control = form_.findChild<T*>(name);
    if (!control) {
      throw Failure{core::Status::Error(kErrObjectNotSet,
                                        QStringLiteral("Object variable or With block variable not set (%1)").arg(name))};
    }
    return control;
  }

  // Equal text is skipped because setText would still move the cursor and clear the undo history.
  void Box(const QString& name, const QString& text) {
    auto* box = Need<QLineEdit>(name);
    if (box->text() != text) box->setText(text);
  }
  // This helper and the next two rely on Qt signalling only real changes, so setting a value that
  // is already there does not mark the dialog.
  void Tick(const QString& name, bool on) { Need<QCheckBox>(name)->setChecked(on); }
  void Option(const QString& name) { Need<QRadioButton>(name)->setChecked(true); }
  void List(const QString& name, int entry) { Need<QComboBox>(name)->setCurrentIndex(entry); }
  // Plain fields emit no signal, so this helper marks the change itself, and only when the value
  // differs. Cell does the same for the grids.
  template <typename T>
  void Working(T& value, const T& wanted) {
    if (value == wanted) return;
    value = wanted;
    form_.MarkChanged();
  }
  void Cell(platform_forms::FlexGrid* grid, int row, int col, const QString& text) {
    if (grid->TextMatrix(row, col) == text) return;
    grid->SetTextMatrix(row, col, text);
    form_.MarkChanged();
  }
  platform_forms::FlexGrid* GridOf(int index) {
    platform_forms::FlexGrid* grid = form_.ReportFields(index);
    if (!grid) throw Failure{core::Status::Error(kErrObjectNotSet, QStringLiteral("ReportFields(%1)").arg(index))};
    return grid;
  }
  static QString Report(const char* pattern, int n) { return QString::fromLatin1(pattern).arg(n); }

  void ChecksAndPickColors() {
    Tick(QStringLiteral("cbGameSummary"), true);
    Tick(QStringLiteral("CB_WebPrintable"), true);
    Tick(QStringLiteral("CB_StrikeOut"), false);
    // Each entry is both the position in the list and the index into the colour table. The list
    // and the stored colour are set from the same number so that they cannot disagree.
    const struct {
      const char* List;
      int Entry;
      qint64* Rgb;
    } kPicks[] = {{"CorrectPickForeColor", 1, &form_.CorrectPickRGB},
                  {"WrongPickForeColor", 12, &form_.WrongPickRGB},
                  {"NotPlayedForeColor", 2, &form_.NotPlayedRGB},
                  {"TieForeColor", 5, &form_.TieRGB}};
    for (const auto& pick : kPicks) {
      List(QString::fromLatin1(pick.List), pick.Entry);
      // Both arguments determine the template type, so the cast makes the table's colour match the
      // qint64 field.
      Working(*pick.Rgb, static_cast<qint64>(pool::PaperColorOfIndex(pick.Entry)));
    }
  }

  void Instructions() {
    Box(QStringLiteral("Instructions(0)"), QStringLiteral("Return to me when done"));
    Box(QStringLiteral("Instructions(1)"), QStringLiteral("before the tourney begins"));
    List(QStringLiteral("InstructionsForeColor"), 1);
    Working(form_.InstructionsRGB, static_cast<qint64>(pool::PaperColorOfIndex(1)));
    const QString font = core::AppSettings().Value(QStringLiteral("Report Font Name")).trimmed();
    Working(form_.InstructionsFont.Name, font);
    Working(form_.InstructionsFont.Size, 10);
    Working(form_.InstructionsFont.Bold, false);
    Working(form_.InstructionsFont.Italic, true);
  }

  // The report names in upper case; the list shows every report, the package last, under
  // its name.
  void Titles() {
    auto* list = Need<QTreeWidget>(QStringLiteral("ReportList"));
    for (int index = 0; index < list->topLevelItemCount(); ++index) {
      // List entries count from 0 and reports from 1, with the package numbered 99: entry 0 fills
      // TXT_Report1Title, entry 16 TXT_Report17Title and entry 17 TXT_Report99Title.
      const int n = index == 17 ? 99 : index + 1;
      Box(Report("TXT_Report%1Title", n), list->topLevelItem(index)->text(0).toUpper());
    }
  }

  void PlayerListingPrintOption() {
    Option(QStringLiteral("PrintAll"));
    for (const char* name : {"YesNoInfo4", "YesNoInfo5"}) {
      auto* yesNo = Need<QComboBox>(QString::fromLatin1(name));
      // A disabled list still accepts an index from code, so both lists show their first entry
      // although the user can't open them.
      yesNo->setEnabled(false);
      yesNo->setCurrentIndex(0);
    }
  }

  void BreaksOfTheStandings() {
    for (int n : {2, 3, 4, 5, 17}) {
      Tick(Report("Report%1Break", n), false);
      Box(Report("TXT_Report%1BreakCount", n), QStringLiteral("100"));
      // For reports 4 and 5 only the break itself is set. Asking for a control the dialog lacks
      // would end the whole run.
      if (n == 4 || n == 5) continue;
      Box(Report("TXT_Report%1PlaceCount", n), QStringLiteral("10"));
      Option(Report("Report%1AllPlayers", n));
    }
    Tick(QStringLiteral("Report2ShowEliminated"), false);
    Box(QStringLiteral("TXT_ShowEliminatedPlaces"), QStringLiteral("10"));
  }

  void PageUsage() {
    // Reports 1, 6, 7 and 12 are left out. A number added here needs a box of the matching name,
    // or Need throws.
    for (int n : {2, 3, 4, 5, 8, 9, 10, 11, 13, 14, 15, 16, 17, 99}) Box(Report("TXT_Report%1PageUsage", n), QStringLiteral("100"));
  }

  void ScenarioPlaces() {
    Option(QStringLiteral("Report9AllPlayers"));
    Box(QStringLiteral("TXT_Report9PlaceCount"), QStringLiteral("10"));
  }

  void SummaryAndScenarioBreaks() {
    Tick(QStringLiteral("Report12Break"), true);
    Box(QStringLiteral("TXT_Report12BreakCount"), QStringLiteral("20"));
    Tick(QStringLiteral("Report13Break"), false);
    Box(QStringLiteral("TXT_Report13BreakCount"), QStringLiteral("100"));
    Box(QStringLiteral("TXT_Report13PlaceCount"), QStringLiteral("10"));
    Option(QStringLiteral("Report13AllPlayers"));
  }

  void ScenarioLimits() {
    Box(QStringLiteral("TXT_MaxScenarios"), QStringLiteral("128"));
    List(QStringLiteral("ddScenarioSort"), 0);
  }

  // Rows 1 to 6 of the pick sheet, the Player Listing and Player Picks: the player and the
  // information fields the pool collects.
  void PlayerInfoIncludes() {
    for (int index : {0, 4, 5}) {
      platform_forms::FlexGrid* grid = GridOf(index);
      Cell(grid, 1, 1, QStringLiteral("1"));
      for (int info = 1; info <= 5; ++info) {
        // Row 1 is the player, so information field 1 goes to row 2 and field 5 to row 6, while
        // the array counts from 0.
        Cell(grid, info + 1, 1, kind_.InfoInUse[static_cast<size_t>(info - 1)] ? QStringLiteral("1") : QStringLiteral("0"));
      }
    }
  }

  void Grid(const reportsettings::ReportLayout& layout) {
    const auto& layouts = reportsettings::ReportLayouts();
    // The index comes from the element's address within the vector, so the layout must be passed
    // by reference. A copy made in Run's loop would give a meaningless index.
    const int index = static_cast<int>(&layout - layouts.data());
    platform_forms::FlexGrid* grid = GridOf(index);
    // Row 0 is the heading. With 12 fields and a grid of 10 rows, only rows 1 to 9 are written.
    const int rows = std::min(layout.Fields, grid->Rows() - 1);
    if (!layout.Positions) {
      const std::vector<bracket::DefaultFlag> flags = bracket::DefaultFlags(layout.Report, kind_);
      // Flags are indexed by row number, so element 0 is not used, and a short list of flags
      // leaves the remaining rows alone.
      for (int row = 1; row <= rows && static_cast<size_t>(row) < flags.size(); ++row) {
        const bracket::DefaultFlag flag = flags[static_cast<size_t>(row)];
        if (flag == bracket::DefaultFlag::Unchanged) continue;
        Cell(grid, row, 1, flag == bracket::DefaultFlag::Shown ? QStringLiteral("1") : QStringLiteral("0"));
      }
      return;
    }
    const bracket::DefaultPositionLayout defaults = bracket::DefaultPositions(layout.Report, kind_);
    for (int row = 1; row <= rows; ++row) {
      // Grid rows need not follow field order, so the row is translated before the defaults are
      // searched. Win-loss fields are skipped in both loops and keep what they have.
      const int field = reportsettings::FieldOfRow(layout.Report, row);
      if (bracket::IsWinLossField(layout.Report, field)) continue;
      const auto column = std::find_if(defaults.Columns.begin(), defaults.Columns.end(),
                                       [field](const bracket::DefaultColumn& c) { return c.Field == field; });
      // A field without a default column is hidden: its position and width are blanked, though its
      // alignment is still set.
      const bool shown = column != defaults.Columns.end();
      const bool left = std::find(defaults.Left.begin(), defaults.Left.end(), field) != defaults.Left.end();
      Cell(grid, row, 2, left ? QStringLiteral("Left") : QStringLiteral("Center"));
      Cell(grid, row, 3, shown ? QString::number(column->Position) : QString());
      Cell(grid, row, 4, shown ? QString::number(column->Width) : QString());
    }
    for (int row = 1; row <= rows; ++row) {
      if (bracket::IsWinLossField(layout.Report, reportsettings::FieldOfRow(layout.Report, row))) continue;
      const QString pos = grid->TextMatrix(row, 3);
      // In these grids column 1 repeats the position instead of a plain 1. A field at position 3
      // with width 12 ends up with 3, 3 and 12 in columns 1, 3 and 4; a hidden one gets 0 and two
      // blanks.
      Cell(grid, row, 1, pos.isEmpty() ? QStringLiteral("0") : pos);
    }
  }

  // Every report the pool can produce, by list entry 0..16.
  void Package() {
    const pool::SetupRecord& setup = pool::state().Setup;
    // Starts with 17 reports chosen and takes out those that don't apply. A round by round pool of
    // type B with no history file and SeasonTimes 1 ends as YYYYYYYNNNYYNYYYN.
    QString choices(17, QLatin1Char('Y'));
    if (setup::templateRecord().HistoryFile.trimmed().isEmpty()) choices[9] = QLatin1Char('N');
    if (setup.RoundByRound().trimmed() == QLatin1String("Y")) {
      choices[7] = QLatin1Char('N');
      choices[8] = QLatin1Char('N');
      choices[12] = setup.BracketOrHeadToHead().trimmed() == QLatin1String("B") ? QLatin1Char('N') : QLatin1Char('Y');
    }
    if (setup.Int(u"SeasonTimes") < 2) choices[16] = QLatin1Char('N');
    auto* list = Need<QListWidget>(QStringLiteral("PackageList"));
    // The ticks are recorded before the rebuild replaces them. Comparing both strings afterwards
    // marks a change only if a tick, or the number of rows, differs.
    QString before;
    for (int row = 0; row < list->count(); ++row) {
      before += list->item(row)->checkState() == Qt::Checked ? QLatin1Char('Y') : QLatin1Char('N');
    }
    form_.RebuildPackageList(choices);
    if (before != choices) form_.MarkChanged();
  }

  frmReportSetup& form_;
  const bracket::LayoutPool kind_;
};

}  // namespace

// Gives the error number and text after a fixed sentence, for example "Error number: 91 - "
// followed by the missing control's message.
QString DefaultsFailureMessage(const core::Status& status) {
  return QStringLiteral("An error has been encountered trying to default the report information.\n\nError number: ") +
         QString::number(status.Number) + QStringLiteral(" - ") + status.Text;
}

void ReportSetupDefaults(frmReportSetup& form) {
  try {
    Defaulter(form).Run();
  } catch (const Failure& failure) {
    // The pointer is reset before the message, so an hourglass set earlier doesn't stay over the
    // box while it waits for an answer. Only Failure is caught; other exceptions pass on to the
    // caller.
    core::SetMousePointer(core::POINTER_DEFAULT);
    core::ShowMessage(DefaultsFailureMessage(failure.Status), core::MB_OK | core::MB_ICONINFORMATION);
  }
}

}  // namespace reportsettings_forms
