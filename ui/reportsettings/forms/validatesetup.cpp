/*
 * Checks the report setup form's entries and vets the items of its package list. Validation takes
 * grids, then count boxes, then colours, and stops at the first refusal; on the way, corrected
 * texts and list entries are written back into the widgets. The rules come from reportsettings
 * functions that work on plain values, so the code here gathers widget contents, passes them on
 * and applies the outcome. Controls are found by object name, and the verdict reaches the caller
 * through form.ReportSetupInvalid, not a return value.
 */
#include "ui/reportsettings/forms/validatesetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "platform/forms/flexgrid.h"
#include "pool/state.h"
#include "setup/templates.h"
#include "ui/reportsettings/forms/frmReportSetup.h"
#include "ui/reportsettings/availability.h"
#include "ui/reportsettings/validation.h"

namespace reportsettings_forms {

namespace {

using reportsettings::CountKind;

// The list entry of a report's page.
int PageIndexOf(int report) { return report == 99 ? 17 : report - 1; }

template <typename T>
T* Find(frmReportSetup& form, const QString& name) {
  return form.findChild<T*>(name);
}

// A name with no matching button counts as not ticked, which makes a count box that depends on it
// inactive.
bool Ticked(frmReportSetup& form, const char* name) {
  auto* box = Find<QAbstractButton>(form, QString::fromLatin1(name));
  return box && box->isChecked();
}

// Refuses: default pointer, the report's page, the message; the caller selects the control.
void Refuse(frmReportSetup& form, int report, const QString& message) {
  core::SetMousePointer(0);
  // List rows run one behind report numbers, so report 6 is row 5; report 99 is the exception, at
  // row 17.
  form.SelectReportInList(PageIndexOf(report));
  core::ShowMessage(message, core::MB_OK | core::MB_ICONINFORMATION);
  form.ReportSetupInvalid = QStringLiteral("Y");
}

// Copies each grid into GridRow values, has them checked, then copies positions and widths back.
// The index into ReportLayouts also picks the grid, so both must keep the same order.
bool CheckGrids(frmReportSetup& form) {
  const auto& layouts = reportsettings::ReportLayouts();
  for (int index = 0; index < static_cast<int>(layouts.size()); ++index) {
    const reportsettings::ReportLayout& layout = layouts[static_cast<size_t>(index)];
    platform_forms::FlexGrid* grid = form.ReportFields(index);
    // Layouts without positions hold plain include flags, with no position or width to check.
    if (!grid || !layout.Positions) continue;
    // Indexes match grid rows, so outcome.Row can go straight to ShowCell; element 0 stays blank
    // because the copy starts at row 1.
    std::vector<reportsettings::GridRow> rows(static_cast<size_t>(grid->Rows()));
    for (int row = 1; row < grid->Rows(); ++row) {
      rows[static_cast<size_t>(row)] = {grid->TextMatrix(row, 1), grid->TextMatrix(row, 2), grid->TextMatrix(row, 3),
                                        grid->TextMatrix(row, 4)};
    }
    // Brings up the report's page first, so the question appears beside the grid it concerns. An
    // answer other than Yes counts as No.
    const auto ask = [&](const QString& prompt, const QString& title) {
      core::SetMousePointer(0);
      form.SelectReportInList(PageIndexOf(layout.Report));
      return core::AskQuestion(prompt, core::MB_YESNO | core::MB_ICONQUESTION, title, 0) == core::IDYES;
    };
    const reportsettings::GridOutcome outcome = reportsettings::CheckLayoutGrid(rows, true, ask);
    // Repairs and rounding stay in the cells whatever the outcome.
    for (int row = 1; row < grid->Rows(); ++row) {
      const auto& cells = rows[static_cast<size_t>(row)];
      if (grid->TextMatrix(row, 3) != cells.Pos) grid->SetTextMatrix(row, 3, cells.Pos);
      if (grid->TextMatrix(row, 4) != cells.Width) grid->SetTextMatrix(row, 4, cells.Width);
    }
    if (outcome.Accepted) continue;
    if (outcome.Message.isEmpty()) {  // a question answered No
      // No further box is shown here, since the user has just answered one on this page.
      form.ReportSetupInvalid = QStringLiteral("Y");
      return false;
    }
    core::SetMousePointer(0);
    form.SelectReportInList(PageIndexOf(layout.Report));
    core::ShowMessage(outcome.Message, core::MB_OK | core::MB_ICONINFORMATION);
    // Without a positive row there is no cell to scroll to, and the page alone is shown.
    if (outcome.Row > 0) grid->ShowCell(outcome.Row, static_cast<int>(outcome.Column));
    form.ReportSetupInvalid = QStringLiteral("Y");
    return false;
  }
  return true;
}

// One line edit to check: its object name, the rule for its number, up to two buttons that must be
// ticked for the number to matter, and the report whose page a refusal shows. An unneeded button
// must be "" and not null, because its first character is read.
struct CountBox {
  const char* Box;
  CountKind Kind;
  const char* Tick;     // "" when not needed
  const char* Option;   // "" when not needed
  int Report;
};

// Table order is checking order, so it decides which of several bad boxes is reported first.
bool CheckCountBoxes(frmReportSetup& form) {
  static const CountBox kBoxes[] = {
      {"TXT_Report2BreakCount", CountKind::Players, "Report2Break", "Report2AllPlayers", 2},
      {"TXT_Report2PlaceCount", CountKind::Places, "", "Report2AllPlaces", 2},
      {"TXT_ShowEliminatedPlaces", CountKind::Places, "Report2ShowEliminated", "", 2},
      {"TXT_Report3BreakCount", CountKind::Players, "Report3Break", "Report3AllPlayers", 3},
      {"TXT_Report3PlaceCount", CountKind::Places, "", "Report3AllPlaces", 3},
      {"TXT_Report4BreakCount", CountKind::Players, "Report4Break", "", 4},
      {"TXT_Report5BreakCount", CountKind::Players, "Report5Break", "", 5},
      {"TXT_Report2PageUsage", CountKind::PageUsage, "", "", 2},
      {"TXT_Report3PageUsage", CountKind::PageUsage, "", "", 3},
      {"TXT_Report4PageUsage", CountKind::PageUsage, "", "", 4},
      {"TXT_Report5PageUsage", CountKind::PageUsage, "", "", 5},
      {"TXT_Report8PageUsage", CountKind::PageUsage, "", "", 8},
      {"TXT_Report9PageUsage", CountKind::PageUsage, "", "", 9},
      {"TXT_Report10PageUsage", CountKind::PageUsage, "", "", 10},
      {"TXT_Report11PageUsage", CountKind::PageUsage, "", "", 11},
      {"TXT_Report99PageUsage", CountKind::PageUsage, "", "", 99},
      {"TXT_Report9PlaceCount", CountKind::Places, "", "Report9AllPlaces", 9},
      {"TXT_Report12BreakCount", CountKind::Players, "Report12Break", "", 12},
      {"TXT_Report13BreakCount", CountKind::Players, "Report13Break", "Report13AllPlayers", 13},
      {"TXT_Report13PlaceCount", CountKind::Places, "", "Report13AllPlaces", 13},
      {"TXT_Report13PageUsage", CountKind::PageUsage, "", "", 13},
      {"TXT_MaxScenarios", CountKind::Scenarios, "", "", 13},
      {"TXT_Report14PageUsage", CountKind::PageUsage, "", "", 14},
      {"TXT_Report15PageUsage", CountKind::PageUsage, "", "", 15},
      {"TXT_Report16PageUsage", CountKind::PageUsage, "", "", 16},
      {"TXT_Report17BreakCount", CountKind::Players, "Report17Break", "Report17AllPlayers", 17},
      {"TXT_Report17PlaceCount", CountKind::Places, "", "Report17AllPlaces", 17},
      {"TXT_Report17PageUsage", CountKind::PageUsage, "", "", 17},
  };
  for (const CountBox& b : kBoxes) {
    auto* box = Find<QLineEdit>(form, QString::fromLatin1(b.Box));
    if (!box) continue;
    // TXT_Report2BreakCount is active only while Report2Break and Report2AllPlayers are both
    // checked; TXT_Report2PageUsage names no button and is always active.
    const bool active = (!*b.Tick || Ticked(form, b.Tick)) && (!*b.Option || Ticked(form, b.Option));
    const reportsettings::CountOutcome outcome = reportsettings::CheckCountBox(b.Kind, box->text(), active);
    // Done before the verdict is looked at, so a refused box also gets the outcome's text. Equal
    // text is left alone because setText would reset the box's cursor and undo history.
    if (outcome.Text != box->text()) box->setText(outcome.Text);
    if (outcome.Accepted) continue;
    Refuse(form, b.Report, outcome.Message);
    // Follows Refuse, which has already switched to the report's page.
    core_forms::SelectAllText(box);
    return false;
  }
  return true;
}

bool CheckColors(frmReportSetup& form) {
  const auto color = [&](const char* list, qint64 rgb) {
    auto* combo = Find<QComboBox>(form, QString::fromLatin1(list));
    // A missing list is passed on as entry 19 instead of failing the lookup.
    return reportsettings::PickColor{combo ? combo->currentIndex() : 19, static_cast<unsigned>(rgb)};
  };
  auto* tieList = Find<QComboBox>(form, QStringLiteral("TieForeColor"));
  // Kept in a variable, unlike the other three colours, because its Entry is read back after the
  // check.
  reportsettings::PickColor tie = color("TieForeColor", form.TieRGB);
  // isHidden reports only an explicit hide, so the tie list still counts while its page is not the
  // one on screen; isVisible would drop it then.
  const bool accepted = reportsettings::CheckPickColors(
      color("CorrectPickForeColor", form.CorrectPickRGB), color("WrongPickForeColor", form.WrongPickRGB),
      color("NotPlayedForeColor", form.NotPlayedRGB), tie, tieList && !tieList->isHidden());
  if (tieList && tieList->currentIndex() != tie.Entry) tieList->setCurrentIndex(tie.Entry);
  if (accepted) return true;
  Refuse(form, 6, QStringLiteral("Correct/Wrong/Not Played/Tied colors must be different."));
  return false;
}

}  // namespace

// A pass leaves ReportSetupInvalid as it was, so the caller must clear it beforehand to tell a
// pass from a refusal.
void ValidateReportSetup(frmReportSetup& form) {
  if (!CheckGrids(form)) return;
  if (!CheckCountBoxes(form)) return;
  CheckColors(form);
}

void RefuseUnavailablePackageItem(frmReportSetup& form, int item) {
  auto* list = Find<QListWidget>(form, QStringLiteral("PackageList"));
  QListWidgetItem* entry = list ? list->item(item) : nullptr;
  if (!entry || entry->checkState() != Qt::Checked) return;  // unchecking is never refused
  // The row counts from 0 and the lookup takes a report number: row 0 asks about report 1.
  const QString message =
      reportsettings::UnavailableMessage(pool::state(), setup::templateRecord().HistoryFile, item + 1);
  if (message.isEmpty()) return;
  core::ShowMessage(message, core::MB_OK | core::MB_ICONINFORMATION);
  // This makes the list signal itemChanged again; a call made from that signal ends at the
  // checkState test above.
  entry->setCheckState(Qt::Unchecked);
}

// item is passed on unchanged, already counted from 1, unlike the zero-based row
// RefuseUnavailablePackageItem takes.
void ShowAvailabilityNotice(frmReportSetup& form, int item) {
  (void)form;
  const QString notice = reportsettings::AvailabilityNotice(pool::state(), setup::templateRecord().HistoryFile, item);
  if (!notice.isEmpty()) core::ShowMessage(notice, core::MB_OK | core::MB_ICONINFORMATION);
}

}  // namespace reportsettings_forms
