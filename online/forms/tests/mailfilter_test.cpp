// The Mail Filters dialog and the dialog of one filter, driven as the manager drives them:
// ten filters at most, Remove moves the rest up, the checks of a filter with the focus they
// give, the stored text of the chosen controls, and Send Mail... mailing what was shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "online/forms/frmMailFilter.h"
#include "online/mailfilter.h"
#include "tests/support/answerer.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

// Acts on the next modal dialog once the command running now has opened it; a dialog the
// act leaves open is cancelled.
void OnNextModal(std::function<void(QDialog*)> act) {
  // The zero timer fires when an event loop next turns, which is the one the modal dialog runs
  // while the command waits for it. So call this before the click that opens the dialog: that
  // click does not return until the dialog has closed. The act is moved into the timer's function
  // because the caller has left by then.
  QTimer::singleShot(0, [act = std::move(act)] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // ASSERT leaves this function only, not the test. The test's later checks still run and may
    // fail as a result.
    ASSERT_NE(dialog, nullptr) << "no modal dialog opened";
    act(dialog);
    // A dialog left open would keep its own event loop running, and the click that opened it would
    // not return.
    if (dialog->isVisible()) dialog->reject();
  });
}

// Each test starts with no working filters and an unmarked pool, then drives the dialogs by
// control name. The helpers compare two sides: what the dialog lists and what the pool has stored.
class MailFilterDialogTest : public online_test::OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // This state is shared by the whole process, so the selection and the working filters of an
    // earlier test are wiped here.
    online::mailFilterState() = online::MailFilterState{};
    pool::state().PoolChanged = QStringLiteral("N");
  }
  // Filters named by `names`, each on the player ID, stored in slots 1...
  static void StoreFilters(const QStringList& names) {
    // One empty string per slot. Slots beyond the given names stay empty, and a list of names
    // longer than kMailFilterSlots would write past the end.
    QStringList working(online::kMailFilterSlots);
    for (int i = 0; i < names.size(); ++i) {
      QStringList f = online::NewMailFilterFields();
      f[online::kFilterName] = names[i];
      f[online::kFilterUseID] = QStringLiteral("Y");
      // The criterion is the name in lower case, "F1" giving "f1", so each filter has a ticked
      // option with a value, as the detail dialog demands.
      f[online::kFilterID] = names[i].toLower();
      working[i] = online::JoinMailFilter(f);
    }
    online::StoreMailFilters(pool::state(), working);
    // Reset after storing, in case that marked the pool, so that a "Y" seen later comes from the
    // test's own actions.
    pool::state().PoolChanged = QStringLiteral("N");
  }
  // Returns the rows as shown. With no filters that is the single row "No filters", so an empty
  // pool gives a size of 1 and not 0.
  static QStringList Listed(QWidget* dialog) {
    auto* list = ControlAs<QListWidget>(dialog, QStringLiteral("lstFilters"));
    QStringList names;
    for (int i = 0; i < list->count(); ++i) names << list->item(i)->text();
    return names;
  }
  // Returns one name per slot, "" for an empty one, so a comparison with the whole list has to
  // spell out the empty slots too.
  static QStringList StoredNames() {
    QStringList names;
    for (const QString& text : online::StoredMailFilters(pool::state())) names << online::MailFilterName(text);
    return names;
  }
  // Player information field 1 is "Office", chosen from a list.
  static void OfficeList() {
    pool::State& p = pool::state();
    p.Setup.SetText(u"PlayerInfo1LAB", QStringLiteral("Office"));
    p.Setup.SetInt(u"Info1Type", 1);
    p.Setup.SetText(u"Info1ListType", QStringLiteral("T"));
    // The entries are split at "^", the same character that separates the fields within a stored
    // filter.
    p.Setup.SetText(u"Info1List", QStringLiteral("North^South^East"));
  }
  static void Type(QDialog* d, const char* box, const QString& text) {
    auto* edit = ControlAs<QLineEdit>(d, QString::fromLatin1(box));
    edit->clear();
    // Key events pass through the edit's input checks, which setText would bypass. That is how the
    // test can see "^" being refused.
    QTest::keyClicks(edit, text);
  }
};


TEST_F(MailFilterDialogTest, TenFiltersAtMostAndRemoveMovesTheOthersUp) {
  StoreFilters({"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"});
  online_forms::frmMailFilter dialog;
  dialog.show();
  EXPECT_EQ(testsupport::FixedWindowFault(&dialog), QString());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Mail Filters"));

  // No OnNextModal is queued for this click, because the limit must stop the command before it
  // opens the detail dialog.
  Click(&dialog, QStringLiteral("cmdNew"));
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("You are only able to create 10 mail filters and you have reached that limit.")});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  // Remove takes the selected (first) filter without a question.
  Click(&dialog, QStringLiteral("cmdRemove"));
  // F1 was in the first row. Removing it makes F2 the first of nine rows, with no gap left behind.
  EXPECT_EQ(Listed(&dialog).first(), QStringLiteral("F2"));
  EXPECT_EQ(Listed(&dialog).size(), 9);

  // The eleventh is allowed now and takes slot 10; "^" cannot be typed into its name.
  OnNextModal([](QDialog* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Create New Mail Filter"));
    // The "^" would split the name into two fields of the stored text and shift all the fields
    // after it, so the edit drops it as it is typed.
    Type(d, "txtFilterName", QStringLiteral("No^Picks"));
    EXPECT_EQ(ControlAs<QLineEdit>(d, QStringLiteral("txtFilterName"))->text(), QStringLiteral("NoPicks"));
    // A filter needs at least one ticked option. Without this OK would be refused and the dialog
    // would stay open.
    ControlAs<QCheckBox>(d, QStringLiteral("cbPicks"))->setChecked(true);
    ControlAs<QComboBox>(d, QStringLiteral("lstPicks"))->setCurrentText(QStringLiteral("Do Not Exist"));
    Click(d, QStringLiteral("BUT_Ok"));
    // Checked inside the act, since OnNextModal rejects a dialog that is still visible and would
    // hide a refused OK.
    EXPECT_FALSE(d->isVisible());
  });
  Click(&dialog, QStringLiteral("cmdNew"));
  EXPECT_EQ(Listed(&dialog).size(), 10);
  EXPECT_EQ(Listed(&dialog).last(), QStringLiteral("NoPicks"));
  // The list now starts with F2 while the pool still starts with F1: both dialogs change a working
  // copy, and the OK of the outer one writes it to the pool.
  EXPECT_EQ(StoredNames().first(), QStringLiteral("F1")) << "nothing is stored before OK";

  Click(&dialog, QStringLiteral("BUT_Ok"));
  EXPECT_EQ(StoredNames(), (QStringList{"F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "NoPicks"}));
  // After the name come pairs of a tick and its value: the ID, the five information fields, then
  // the picks. Here the last pair alone is ticked, "Y" with "N" for Do Not Exist. Fields 4 and 5
  // are Yes/No boxes, so their unticked value is "N" and not an empty text.
  EXPECT_EQ(online::StoredMailFilter(pool::state(), 10), QStringLiteral("NoPicks^N^^N^^N^^N^^N^N^N^N^Y^N^"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
}

TEST_F(MailFilterDialogTest, RemovingAndOkMarksThePoolChangedCancelKeepsTheStoredFilters) {
  StoreFilters({"A", "B", "C"});
  {
    // Each dialog lives in its own block, so the next one is built afresh from the stored filters
    // and not from the edits of the one before.
    online_forms::frmMailFilter dialog;
    dialog.show();
    Click(&dialog, QStringLiteral("cmdRemove"));
    EXPECT_EQ(Listed(&dialog), (QStringList{"B", "C"}));
    Click(&dialog, QStringLiteral("BUT_Cancel"));
  }
  // Only the first three of the ten slots are compared; the rest are empty.
  EXPECT_EQ(StoredNames().mid(0, 3), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("N"));
  {
    online_forms::frmMailFilter dialog;
    dialog.show();
    Click(&dialog, QStringLiteral("BUT_Ok"));
    EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("N")) << "the same filters are no change";
  }
  online_forms::frmMailFilter dialog;
  dialog.show();
  Click(&dialog, QStringLiteral("cmdRemove"));
  Click(&dialog, QStringLiteral("BUT_Ok"));
  // B and C move from slots 2 and 3 to 1 and 2, and the slot freed at the end becomes empty, so C
  // is not stored twice.
  EXPECT_EQ(StoredNames(), (QStringList{"B", "C", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));
  QStringList menu;
  for (const online::MailFilterMenuItem& item : online::MailFilterMenuItems(pool::state())) {
    // The menu has an item for every slot and hides those of the empty ones, so hidden items must
    // be skipped to get what the user sees.
    if (item.Visible) menu << item.Caption;
  }
  EXPECT_EQ(menu, (QStringList{"B", "C"}));
}

TEST_F(MailFilterDialogTest, WithNoFilterTheListSaysSoAndOffersOnlyNew) {
  online_forms::frmMailFilter dialog;
  dialog.show();
  EXPECT_EQ(Listed(&dialog), QStringList{QStringLiteral("No filters")});
  // The list is disabled as well, since its placeholder row could otherwise be chosen as if it
  // were a filter.
  for (const char* name : {"cmdEdit", "cmdRemove", "cmdGo", "lstFilters"}) {
    EXPECT_FALSE(testsupport::Control(&dialog, QString::fromLatin1(name))->isEnabled()) << name;
  }
  EXPECT_TRUE(testsupport::Control(&dialog, QStringLiteral("cmdNew"))->isEnabled());
  testsupport::Screenshot(&dialog, QStringLiteral("frmMailFilter-empty"));
  const QList<online::MailFilterMenuItem> items = online::MailFilterMenuItems(pool::state());
  // With no filters the first item serves as a visible but disabled placeholder, and the nine
  // after it are hidden.
  EXPECT_EQ(items[0].Caption, QStringLiteral("(No Filters)"));
  EXPECT_TRUE(items[0].Visible);
  EXPECT_FALSE(items[0].Enabled);
  for (int k = 1; k < 10; ++k) EXPECT_FALSE(items[k].Visible) << k;
}

// Each refusal of OK, the control that takes the focus, and the dialog left open.
TEST_F(MailFilterDialogTest, OkRefusesAFilterThatCannotBeStored) {
  pool::State& p = pool::state();
  // The refusals quote these labels: the player ID is called "the Name field" and information
  // field 1 "the Office field".
  p.Setup.SetText(u"PlayerIDLAB", QStringLiteral("Name"));
  p.Setup.SetText(u"PlayerInfo1LAB", QStringLiteral("Office"));
  OfficeList();
  // Sales takes slot 1 and Floor slot 2, so a case with selected 2 edits Floor.
  StoreFilters({"Sales", "Floor"});
  // Every case fills the dialog, presses OK and compares the prompt. "SALES " is refused against
  // Sales, so case and outer spaces do not make a name different. "FLOOR" is accepted for slot 2,
  // as a filter does not clash with its own name.
  const struct Case {
    const char* name;
    int selected;  // 0: New...
    std::function<void(QDialog*)> fill;
    QString message;  // "" when it is stored
    // The object name of the control that must have the focus after the refusal; nullptr where the
    // focus is not checked.
    const char* focus;
  } kCases[] = {
      {"blank name", 0, [](QDialog* d) { Type(d, "txtFilterName", QStringLiteral("   ")); },
       "Filter name is required.", "txtFilterName"},
      {"another filter's name in other case", 0, [](QDialog* d) { Type(d, "txtFilterName", QStringLiteral("SALES ")); },
       "A filter with this name is already being used.", "txtFilterName"},
      {"no option ticked", 0, [](QDialog* d) { Type(d, "txtFilterName", QStringLiteral("New")); },
       "You must select at least one filtering option.", nullptr},
      {"player ID ticked, no value", 0,
       [](QDialog* d) {
         // A usable name is typed first, so that the refusal can only be about the missing
         // criterion.
         Type(d, "txtFilterName", QStringLiteral("New"));
         ControlAs<QCheckBox>(d, QStringLiteral("cbPlayerID"))->setChecked(true);
       },
       "You must enter filter criteria for the Name field since you have selected it as a filter.", "PlayerID"},
      {"list field on its blank first entry", 0,
       [](QDialog* d) {
         // Ticking the box leaves the list on its first entry, which is blank, so the field is
         // ticked but has no value.
         Type(d, "txtFilterName", QStringLiteral("New"));
         ControlAs<QCheckBox>(d, QStringLiteral("cbPlayerInfo1"))->setChecked(true);
       },
       "You must enter filter criteria for the Office field since you have selected it as a filter.", "lstInfo1"},
      {"own name in other case", 2,
       [](QDialog* d) { Type(d, "txtFilterName", QStringLiteral("FLOOR")); }, "", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // The detail dialog works on the shared working filters and the selected number, so both must
    // be set before it is built. Loading again for each case also drops whatever the case before
    // left there.
    online::LoadWorkingMailFilters(p);
    online::mailFilterState().SelectedMailFilter = static_cast<qint16>(c.selected);
    online_forms::frmMailFilterDetail detail;
    detail.show();
    // Qt reports a focus widget only for an active window, and the focus check below depends on
    // it.
    QApplication::setActiveWindow(&detail);
    c.fill(&detail);
    Click(&detail, QStringLiteral("BUT_Ok"));
    if (c.message.isEmpty()) {
      EXPECT_EQ(answerer().Prompts(), QStringList());
      EXPECT_FALSE(detail.isVisible());
      // Selected numbers count from 1 and the list from 0, so slot 2 is index 1. A stored case
      // with selected 0 would read index -1; the one stored case here uses 2.
      EXPECT_EQ(online::MailFilterName(online::mailFilterState().WorkingMailFilters[c.selected - 1]), QStringLiteral("FLOOR"));
      continue;
    }
    EXPECT_EQ(answerer().Prompts(), QStringList{c.message});
    EXPECT_TRUE(detail.isVisible());
    EXPECT_EQ(online::mailFilterState().SelectedMailFilter, c.selected) << "a refused new filter takes no slot";
    if (c.focus) {
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
    }
  }
}

// The controls show the filter being edited and store what they show.
TEST_F(MailFilterDialogTest, TheDetailShowsAndStoresEveryField) {
  pool::State& p = pool::state();
  p.Setup.SetText(u"PlayerIDLAB", QStringLiteral("Name"));
  p.Setup.SetText(u"PlayerInfo1LAB", QStringLiteral("Office"));
  p.Setup.SetInt(u"Info1Type", 1);
  // The ampersand tests the caption: Qt takes a single "&" as the mark of a shortcut key, so the
  // check box text must carry "&&" to show one.
  p.Setup.SetText(u"PlayerInfo2LAB", QStringLiteral("R&D Team"));
  p.Setup.SetText(u"PlayerInfo4LAB", QStringLiteral("Paid"));
  OfficeList();
  QStringList working(online::kMailFilterSlots);
  // Read as name and pairs: field 1 is unticked but keeps "south", field 2 is ticked with "lab",
  // field 4 is ticked with "N", field 5 is unticked with "0", and the picks are ticked with "Y",
  // shown as Exist.
  working[0] = QStringLiteral("Late Payers^N^^N^south^Y^lab^N^^Y^N^N^0^Y^Y^");
  online::StoreMailFilters(p, working);
  online::LoadWorkingMailFilters(p);
  online::mailFilterState().SelectedMailFilter = 1;

  online_forms::frmMailFilterDetail detail;
  detail.show();
  EXPECT_EQ(testsupport::FixedWindowFault(&detail), QString());
  EXPECT_EQ(detail.windowTitle(), QStringLiteral("Edit Mail Filter [Late Payers]"));
  EXPECT_EQ(ControlAs<QCheckBox>(&detail, QStringLiteral("cbPlayerID"))->text(), QStringLiteral("Where Name:"));
  EXPECT_EQ(ControlAs<QCheckBox>(&detail, QStringLiteral("cbPlayerInfo2"))->text(), QStringLiteral("Where R&&D Team:"));
  EXPECT_EQ(ControlAs<QCheckBox>(&detail, QStringLiteral("cbPlayerInfo4"))->text(), QStringLiteral("Where Paid"));
  EXPECT_TRUE(ControlAs<QCheckBox>(&detail, QStringLiteral("cbPlayerInfo2"))->isChecked());
  EXPECT_EQ(ControlAs<QLineEdit>(&detail, QStringLiteral("PlayerInfo2"))->text(), QStringLiteral("lab"));
  // Field 1 is chosen from a list, so its combo box replaces the edit. Field 2 was given no list
  // and keeps the edit, with its combo box hidden.
  EXPECT_TRUE(ControlAs<QLineEdit>(&detail, QStringLiteral("PlayerInfo1"))->isHidden());
  EXPECT_FALSE(ControlAs<QComboBox>(&detail, QStringLiteral("lstInfo1"))->isHidden());
  EXPECT_TRUE(ControlAs<QComboBox>(&detail, QStringLiteral("lstInfo2"))->isHidden());
  // The stored "south" finds the entry "South", so the match ignores case.
  EXPECT_EQ(ControlAs<QComboBox>(&detail, QStringLiteral("lstInfo1"))->currentText(), QStringLiteral("South"));
  EXPECT_EQ(ControlAs<QComboBox>(&detail, QStringLiteral("YesNoInfo4"))->currentText(), QStringLiteral("No"));
  EXPECT_EQ(ControlAs<QComboBox>(&detail, QStringLiteral("lstPicks"))->currentText(), QStringLiteral("Exist"));
  testsupport::Screenshot(&detail, QStringLiteral("frmMailFilterDetail"));
  // Apart from the two values changed below, the controls must give back exactly what was stored;
  // otherwise opening a filter and pressing OK would alter it.
  QStringList shown = online::SplitMailFilter(working[0]);
  shown[online::kFilterInfo1] = QStringLiteral("South");  // the list's entry, as the list spells it
  shown[online::kFilterInfo5] = QStringLiteral("N");      // a Yes/No box stores "N" for No, not "0"
  EXPECT_EQ(detail.Fields(), shown);

  // The "^" is refused while typing and the space at the end is trimmed when stored, which leaves
  // "Labs".
  Type(&detail, "PlayerInfo2", QStringLiteral("Lab^s "));
  ControlAs<QComboBox>(&detail, QStringLiteral("YesNoInfo4"))->setCurrentText(QStringLiteral("Yes"));
  Click(&detail, QStringLiteral("BUT_Ok"));
  EXPECT_EQ(online::mailFilterState().WorkingMailFilters[0], QStringLiteral("Late Payers^N^^N^South^Y^Labs^N^^Y^Y^N^N^Y^Y^"));
  EXPECT_EQ(p.PoolChanged, QStringLiteral("Y"));
}

// Send Mail... stores the working filters as OK does, so the mailing uses what was shown.
TEST_F(MailFilterDialogTest, SendMailStoresTheShownFiltersFirst) {
  StoreFilters({"A", "B"});
  QStringList listed;
  // Two dialogs are nested here. This act runs inside ShowMailFilters, and it queues the inner act
  // before clicking cmdEdit, since that click returns only after the detail dialog has closed.
  OnNextModal([&](QDialog* d) {
    OnNextModal([](QDialog* detail) {
      Type(detail, "txtFilterName", QStringLiteral("Edited"));
      Click(detail, QStringLiteral("BUT_Ok"));
    });
    auto* list = ControlAs<QListWidget>(d, QStringLiteral("lstFilters"));
    list->setCurrentRow(1);
    Click(d, QStringLiteral("cmdEdit"));
    // Row 1 is chosen again so that cmdGo acts on the edited filter, whatever row the edit left
    // selected.
    list->setCurrentRow(1);
    testsupport::Screenshot(d, QStringLiteral("frmMailFilter"));
    // Copied while the dialog is still open, because the list is gone by the time ShowMailFilters
    // returns.
    listed = Listed(d);
    Click(d, QStringLiteral("cmdGo"));
  });
  EXPECT_TRUE(online_forms::ShowMailFilters());
  EXPECT_EQ(listed, (QStringList{"A", "Edited"}));
  // Row 1 of the list is filter number 2. The number is still set after the dialog has closed and
  // names the filter that was chosen for the mailing.
  EXPECT_EQ(online::mailFilterState().SelectedMailFilter, 2);
  EXPECT_EQ(online::MailFilterName(online::StoredMailFilter(pool::state(), 2)), QStringLiteral("Edited"));
  EXPECT_EQ(pool::state().PoolChanged, QStringLiteral("Y"));

  OnNextModal([](QDialog* d) { Click(d, QStringLiteral("BUT_Cancel")); });
  EXPECT_FALSE(online_forms::ShowMailFilters()) << "Cancel asks for no mailing";
}

}  // namespace
