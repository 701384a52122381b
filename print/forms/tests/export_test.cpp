// The Export Properties dialog and the export file's dialog and opening.
#include <QDir>
#include <QFileInfo>

#include "core/services.h"
#include "print/forms/Export.h"
#include "print/forms/reportwindows.h"
#include "print/reportselection.h"
#include "reports/run/export.h"
#include "reports/run/linefile.h"
#include "reports/run/reportcommands.h"
#include "print/forms/tests/reportwindowsfixture.h"

namespace printforms_test {
namespace {

// Starts each test from a delimited export with a comma and a double quote, so a test states just
// the settings it changes. The helpers find controls by object name, so renaming a control in the
// dialog breaks these tests.
class ExportTest : public ReportWindowsTest {
 protected:
  void SetUp() override {
    ReportWindowsTest::SetUp();
    SetSetting("Export Type", "D");
    SetSetting("Export Field Delimiter", ",");
    SetSetting("Export Text Separator", "\"");
  }
  QStringList Items(print_forms::Export& d, const char* list) {
    QStringList names;
    auto* box = ControlAs<QListWidget>(&d, list);
    for (int i = 0; i < box->count(); ++i) names << box->item(i)->text();
    return names;
  }
  bool Enabled(print_forms::Export& d, const char* name) { return ControlAs<QWidget>(&d, name)->isEnabled(); }
  QComboBox* Box(print_forms::Export& d, const char* name) { return ControlAs<QComboBox>(&d, name); }
  // Reads the stored fields from slot 1 on and passes over blank slots, so the result is the
  // chosen fields in stored order.
  QStringList Chosen() {
    QStringList names;
    for (size_t i = 1; i < run().ExportFields.size(); ++i) {
      if (!run().ExportFields[i].isEmpty()) names << run().ExportFields[i];
    }
    return names;
  }
};

// Fields added go to the end of Include, and fields removed go to the end of SelectFrom instead of
// back to their former place. The buttons follow the lists: Add needs a selection, and All and
// None need something to move.
TEST_F(ExportTest, FieldsMoveBetweenTheListsInTheirOrder) {
  Report("PL");
  print_forms::Export dialog;
  dialog.show();
  EXPECT_EQ(ControlAs<QLabel>(&dialog, "LAB_ExportObject")->text(), "Player Listing Report");
  EXPECT_EQ(Items(dialog, "SelectFrom").size(), 7);
  for (const char* name : {"BUT_Add", "BUT_Remove", "BUT_None"}) EXPECT_FALSE(Enabled(dialog, name)) << name;
  EXPECT_TRUE(Enabled(dialog, "BUT_All"));
  testsupport::Screenshot(&dialog, "Export_Delimited");

  auto* from = ControlAs<QListWidget>(&dialog, "SelectFrom");
  // Item 3 is selected before item 1, yet the fields arrive as Info1, Info3: the list's order
  // decides, not the order of selection.
  from->item(3)->setSelected(true);
  from->item(1)->setSelected(true);
  EXPECT_TRUE(Enabled(dialog, "BUT_Add"));
  Click(&dialog, "BUT_Add");
  EXPECT_EQ(Items(dialog, "Include"), (QStringList{"Info1: Info 1", "Info3: Info 3"}));
  EXPECT_TRUE(from->item(0)->isSelected()) << "the first item left is selected";
  EXPECT_TRUE(Enabled(dialog, "BUT_None"));

  auto* include = ControlAs<QListWidget>(&dialog, "Include");
  include->item(0)->setSelected(true);
  Click(&dialog, "BUT_Remove");
  EXPECT_EQ(Items(dialog, "Include"), QStringList{"Info3: Info 3"});
  EXPECT_EQ(Items(dialog, "SelectFrom").last(), "Info1: Info 1");

  Click(&dialog, "BUT_All");
  EXPECT_EQ(Items(dialog, "SelectFrom"), QStringList{});
  EXPECT_FALSE(Enabled(dialog, "BUT_Add"));
  EXPECT_FALSE(Enabled(dialog, "BUT_All"));
  // Info3 was already included, so All appends the remaining fields after it.
  EXPECT_EQ(Items(dialog, "Include").first(), "Info3: Info 3");
  Click(&dialog, "BUT_None");
  EXPECT_EQ(Items(dialog, "Include"), QStringList{});
  EXPECT_FALSE(Enabled(dialog, "BUT_Remove"));
  EXPECT_FALSE(Enabled(dialog, "BUT_None"));
  EXPECT_TRUE(Enabled(dialog, "BUT_All"));
}

// The delimiter and separator are checked when they matter to the format: two semicolons are
// refused for a delimited file but ignored for a fixed one, which stores the old comma. The fixed
// and XML rows end with a double quote as separator, even where an apostrophe was stored, and
// Excel stores a tab and no separator.
TEST_F(ExportTest, OkStoresTheFieldsFormatDelimiterAndQualifier) {
  // A null delimiter or qualifier leaves the box as loaded, while an empty string clears it, which
  // for the delimiter has a message of its own. The last three columns are not read for a refused
  // row.
  const struct Case {
    const char* name;
    const char* storedType;
    const char* storedDelimiter;
    const char* storedQualifier;
    const char* option;      // "" keeps the loaded one
    const char* delimiter;   // typed, nullptr keeps it
    const char* qualifier;
    const char* refusal;     // "" accepted
    const char* shownDelimiter;
    const char* type;
    const char* delimiterOut;
    const char* qualifierOut;
  } kCases[] = {
      {"blank delimiter", "D", " ", "\"", "", nullptr, nullptr, "", "{space}", "D", " ", "\""},
      {"tab delimiter", "D", "\t", "'", "", nullptr, nullptr, "", "{tab}", "D", "\t", "'"},
      {"two semicolons delimited", "D", ",", "\"", "", ";;", nullptr,
       "Length of field delimiter must be 1 character.", ",", "", "", ""},
      {"two semicolons fixed", "D", ",", "\"", "CB_Fixed", ";;", nullptr, "", ",", "F", ",", "\""},
      {"empty delimiter box", "D", ",", "\"", "", "", nullptr, "You have not selected a field delimeter.", ",", "", "", ""},
      {"empty delimiter box, XML", "D", ",", "\"", "CB_XML", "", nullptr, "", ",", "X", ",", "\""},
      {"empty qualifier box", "D", ";", "\"", "", nullptr, "", "", ";", "D", ";", ""},
      {"long qualifier", "D", ";", "\"", "", nullptr, "ab", "Length of text separator must be 1 character.", ";", "", "", ""},
      {"long qualifier, fixed", "D", ";", "'", "CB_Fixed", nullptr, "ab", "", ";", "F", ";", "\""},
      {"none qualifier", "D", ";", "", "", nullptr, nullptr, "", ";", "D", ";", ""},
      {"excel", "E", ";", "'", "", nullptr, nullptr, "", "{tab}", "E", "\t", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Prompts and settings outlive a row, so both are reset before the dialog is built; its boxes
    // show the stored values as soon as it opens.
    answerer().Clear();
    SetSetting("Export Type", c.storedType);
    SetSetting("Export Field Delimiter", c.storedDelimiter);
    SetSetting("Export Text Separator", c.storedQualifier);
    Report("RU");
    print_forms::Export dialog;
    dialog.show();
    EXPECT_EQ(Box(dialog, "TXT_DelimChar")->currentText(), c.shownDelimiter);
    // The export counts as aborted once the dialog is up, even after a row that ended with "N"; an
    // accepted Ok is what turns it to "N".
    EXPECT_EQ(run().ExportAborted, "Y");
    Click(&dialog, "BUT_All");
    if (*c.option) ControlAs<QRadioButton>(&dialog, c.option)->setChecked(true);
    if (c.delimiter) Box(dialog, "TXT_DelimChar")->setEditText(c.delimiter);
    if (c.qualifier) Box(dialog, "TXT_TextSep")->setEditText(c.qualifier);
    Click(&dialog, "BUT_Ok");
    if (*c.refusal) {
      EXPECT_EQ(answerer().Prompts(), QStringList{c.refusal});
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_EQ(run().ExportAborted, "Y");
      EXPECT_EQ(Setting("Export Field Delimiter"), c.storedDelimiter) << "nothing stored";
      Click(&dialog, "BUT_Cancel");
      EXPECT_EQ(run().ExportAborted, "Y");
      continue;
    }
    EXPECT_TRUE(answerer().Prompts().isEmpty());
    EXPECT_EQ(run().ExportAborted, "N");
    EXPECT_EQ(Chosen(), QStringList{"Rules"});
    EXPECT_EQ(run().ExportObjectName, "Tournament Rules Report");
    EXPECT_EQ(Setting("Export Type"), c.type);
    EXPECT_EQ(Setting("Export Field Delimiter"), c.delimiterOut);
    EXPECT_EQ(Setting("Export Text Separator"), c.qualifierOut);
  }
}

// The comma and double quote stored by SetUp give way to the fixed Excel values while Excel is
// chosen; choosing Delimited opens the delimiter box again.
TEST_F(ExportTest, ExcelShowsTabAndNoneInDisabledBoxes) {
  SetSetting("Export Type", "E");
  Report("ST", "C");
  print_forms::Export dialog;
  dialog.show();
  EXPECT_TRUE(ControlAs<QRadioButton>(&dialog, "CB_Excel")->isChecked());
  EXPECT_FALSE(Box(dialog, "TXT_DelimChar")->isEnabled());
  EXPECT_FALSE(Box(dialog, "TXT_TextSep")->isEnabled());
  EXPECT_EQ(Box(dialog, "TXT_DelimChar")->currentText(), "{tab}");
  EXPECT_EQ(Box(dialog, "TXT_TextSep")->currentText(), "{none}");
  testsupport::Screenshot(&dialog, "Export_Excel");
  ControlAs<QRadioButton>(&dialog, "CB_Delimited")->setChecked(true);
  EXPECT_TRUE(Box(dialog, "TXT_DelimChar")->isEnabled());
}

// The message about the kind comes from the constructor, before any click. The dialog survives
// with an empty field list, and Ok then refuses because nothing is included.
TEST_F(ExportTest, OkWithoutFieldsAndAnUnknownKind) {
  Report("ST", "X");
  print_forms::Export dialog;
  EXPECT_EQ(answerer().Prompts(), QStringList{"Invalid type of standings found trying to load fields."});
  EXPECT_EQ(Items(dialog, "SelectFrom"), QStringList{});
  answerer().Clear();
  Click(&dialog, "BUT_Ok");
  EXPECT_EQ(answerer().Prompts(), QStringList{"You have not selected any fields to be exported."});
  EXPECT_EQ(run().ExportAborted, "Y");
}

// SeasonTimes 99 yields 101 fields, two more than that number, which takes the selection past one
// hundred. Checking the last name as well shows that the tail was stored and not just counted.
TEST_F(ExportTest, EveryIncludedFieldIsKeptPastAHundred) {
  pool().Setup.SetText(u"SurvivorPool", QStringLiteral("Y"));
  pool().Setup.SetInt(u"SeasonTimes", 99);
  pool().Setup.SetText(u"SeasonLabel", QStringLiteral("Week"));
  pool().Setup.SetInt(u"BreakTies", 0);
  Report("PX");
  print_forms::Export dialog;
  Click(&dialog, "BUT_All");
  Click(&dialog, "BUT_Ok");
  const QStringList chosen = Chosen();
  ASSERT_EQ(chosen.size(), 101);
  EXPECT_EQ(chosen.last(), "Tie Breaker");
}

// RunFileDialog is replaced by a function that records the request and returns answer, so one
// replacement serves both the chosen path and, later, the cancel.
TEST_F(ExportTest, TheSaveDialogOfTheExportFile) {
  testsupport::TempDir dir;
  SetSetting("Default Export File Folder", dir.path());
  std::optional<QString> answer = dir.file("out.xml");
  core::FileDialogRequest seen;
  core::services().RunFileDialog = [&](const core::FileDialogRequest& request) {
    seen = request;
    return answer;
  };
  print::ChooseExportFile("xml");
  EXPECT_EQ(seen.Title, "Save Export File As");
  EXPECT_EQ(seen.Filter, "XML Files (*.xml)|*.xml|All Files (*.*)|*.*");
  EXPECT_EQ(seen.DefaultExtension, ".xml");
  EXPECT_EQ(seen.Action, 2);
  EXPECT_TRUE(seen.OverwritePrompt);
  EXPECT_EQ(seen.Folder, dir.path());
  EXPECT_EQ(run().ChosenFilePath, dir.file("out.xml"));
  EXPECT_EQ(run().ReportOutputPath, dir.file("out.xml"));
  EXPECT_EQ(run().FileDialogFailed, "N");

  // An empty optional is a cancel. The path is cleared before the call, so finding it empty
  // afterwards shows that the cancel wrote none.
  answer = std::nullopt;
  run().ChosenFilePath.clear();
  print::ChooseExportFile("txt");
  EXPECT_EQ(seen.Filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*");
  EXPECT_EQ(run().FileDialogFailed, "Y");
  EXPECT_TRUE(run().ChosenFilePath.isEmpty());
  EXPECT_TRUE(answerer().Prompts().isEmpty()) << "a cancel says nothing";
  // The function holds references to local variables, so it must not outlive this test.
  core::services().RunFileDialog = nullptr;
}

// The hooks stand in for the user: the first accepts all fields, which sets ExportAborted to "N",
// and the second gives a path in a folder that does not exist. The failed open then has to turn
// the flag back to "Y" and leave no file open.
TEST_F(ExportTest, AFileThatCannotBeOpenedEndsTheExport) {
  testsupport::TempDir dir;
  const QString path = dir.file("missing/folder/rules.txt");
  reports::runHooks().ShowExportProperties = [] {
    print_forms::Export dialog;
    Click(&dialog, "BUT_All");
    Click(&dialog, "BUT_Ok");
  };
  reports::runHooks().ChooseExportFile = [&](const QString&) {
    run().ChosenFilePath = path;
    run().ReportOutputPath = path;
  };
  reports::StartExportFile("RU");
  EXPECT_EQ(run().FileDialogFailed, "Y");
  EXPECT_EQ(run().ExportAborted, "Y");
  ASSERT_EQ(answerer().Prompts().size(), 1);
  EXPECT_TRUE(answerer().Prompts()[0].startsWith("Error trying to open " + path + ".\n\nError: "));
  EXPECT_FALSE(reports::exportFile().IsOpen());
  EXPECT_FALSE(QFileInfo::exists(path));
  reports::runHooks() = {};
}

// The hooks are emptied beforehand, so a function left from elsewhere cannot make the checks pass,
// and emptied again afterwards so that later tests do not open real dialogs.
TEST_F(ExportTest, TheProgramInstallsTheWindowsInTheRunsHooks) {
  reports::runHooks() = {};
  reports::reportCommandHooks().ShowPrintSelection = nullptr;
  core::services().RunReportPackage = nullptr;
  print_forms::InstallReportWindows();
  EXPECT_TRUE(reports::runHooks().ShowReportSelection);
  EXPECT_TRUE(reports::runHooks().ShowExportProperties);
  EXPECT_TRUE(reports::runHooks().ChooseExportFile);
  EXPECT_TRUE(reports::reportCommandHooks().ShowPrintSelection);
  EXPECT_TRUE(core::services().RunReportPackage);
  reports::runHooks() = {};
  reports::reportCommandHooks().ShowPrintSelection = nullptr;
  core::services().RunReportPackage = nullptr;
}

}  // namespace
}  // namespace printforms_test
