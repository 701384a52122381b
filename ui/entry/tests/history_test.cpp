// The Tournament History window over the history file: Add, Update and Delete through its
// controls, the commands that read the file before and write it after, and Print.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/paths.h"
#include "core/services.h"
#include "reports/history.h"
#include "ui/entry/History.h"
#include "ui/entry/tests/entryfixture.h"

namespace entrytest {
namespace {

using testsupport::Click;

// Drives the history window from file to table to controls and back, and compares the resulting
// bytes. A shipped file in the program folder is the starting point, and edits land in a separate
// user's copy that later reads prefer. Tests either call ui_entry::ShowTournamentHistory, which
// reads, runs the window modally and writes, or call reports::ReadHistoryFile themselves and build
// a History over the global table. For the modal route the act on the window has to be queued with
// OnModal before the call, because the call does not return until the window closes.
pool::SetupRecord& HistorySetup() { return pool::state().Setup; }
using testsupport::ControlAs;

// Builds one row of 4 + 20 + 30 + 20 + 25 + 20 + 6 = 125 characters: year, winner, coach, loser,
// outstanding player, that player's team and two scores of three columns each. The winner also
// serves as the player's team. leftJustified pads but does not cut, so a value longer than its
// column would shift the rest of the row.
QByteArray Line(const char* year, const char* winner, const char* coach) {
  return QByteArray(year).leftJustified(4, ' ') + QByteArray(winner).leftJustified(20, ' ') +
         QByteArray(coach).leftJustified(30, ' ') + QByteArray("Runners").leftJustified(20, ' ') +
         QByteArray("Star Player").leftJustified(25, ' ') + QByteArray(winner).leftJustified(20, ' ') + "80 72 ";
}

class HistoryTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it creates the program folder in which the paths below
    // are resolved.
    EntryWindowTest::SetUp();
    core::services().TemplateHistoryFileName = [] { return QStringLiteral("ncaa.his"); };
    shipped = core::AppFilePath(core::FILE_HISTORY);
    path = reports::UserHistoryPath(QStringLiteral("ncaa.his"));
    QFile::remove(path);  // the user's data folder outlives a test
    testsupport::WriteBytes(shipped, Line("1998", "Kentucky", "Tubby Smith") + "\r\n" + Line("2001", "Duke", "Mike K") + "\r\n");
    // The table is global, so entries read by an earlier test would otherwise still be there.
    reports::historyTable() = reports::HistoryTable{};
  }
  void TearDown() override {
    core::services().TemplateHistoryFileName = nullptr;
    // Some tests install a lambda that holds references to their local lists; it must not outlive
    // them.
    core::services().RunReport = nullptr;
    reports::historyTable() = reports::HistoryTable{};
    EntryWindowTest::TearDown();
  }
  static QLineEdit* Box(QWidget* w, const char* name) { return ControlAs<QLineEdit>(w, QString::fromLatin1(name)); }
  // A null mop ticks the "no player" box instead of filling the two player fields.
  static void Fill(QWidget* w, const char* year, const char* mop = "Shane Battier", const char* mopTeam = "Duke") {
    Box(w, "TXT_Year")->setText(QLatin1String(year));
    Box(w, "TXT_Winner")->setText(QStringLiteral("Duke"));
    Box(w, "TXT_Winner_Score")->setText(QStringLiteral("82"));
    Box(w, "TXT_Coach")->setText(QStringLiteral("Mike K"));
    Box(w, "TXT_Loser")->setText(QStringLiteral("Arizona"));
    Box(w, "TXT_Loser_Score")->setText(QStringLiteral("72"));
    if (mop) {
      Box(w, "TXT_MVP")->setText(QLatin1String(mop));
      Box(w, "TXT_MVP_Team")->setText(QLatin1String(mopTeam));
    } else {
      ControlAs<QCheckBox>(w, QStringLiteral("NOMVP"))->setChecked(true);
    }
  }
  static QStringList Years(QWidget* w) {
    auto* list = ControlAs<QComboBox>(w, QStringLiteral("Year_List"));
    QStringList years;
    for (int i = 0; i < list->count(); ++i) years << list->itemText(i);
    return years;
  }
  // The user's copy, where edits go.
  QList<QByteArray> FileLines() const { return testsupport::ReadBytes(path).split('\n'); }

  QString shipped;  // the shared folder's file
  QString path;     // the user's copy
};

TEST_F(HistoryTest, AnAddedYearGoesInItsPlaceAndTheFileKeepsItsColumns) {
  bool seen = false;
  OnModal<ui_entry::History>([](ui_entry::History* w) {
    EXPECT_EQ(Box(w, "TXT_Year")->text(), "2013") << "the pool's year";
    testsupport::Screenshot(w, QStringLiteral("history_add"));
    Fill(w, "1999");
    Click(w, QStringLiteral("BUT_Ok"));
    EXPECT_FALSE(w->isVisible());
  }, &seen);
  ui_entry::ShowTournamentHistory();
  ASSERT_TRUE(seen);
  const QList<QByteArray> lines = FileLines();
  // Three rows, each ended by a line feed, split into four parts, the last one empty.
  ASSERT_EQ(lines.size(), 4);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].size(), 126) << "125 characters and the CR";
  }
  EXPECT_EQ(lines[0], Line("1998", "Kentucky", "Tubby Smith") + "\r");
  // The first 54 characters are year (4), winner (20) and coach (30).
  EXPECT_EQ(lines[1].left(54), QByteArray("1999Duke                Mike K                        "));
  // Column 74 follows the loser's 20 characters: 25 for the player, then 20 for the team.
  EXPECT_EQ(lines[1].mid(74, 45), QByteArray("Shane Battier            Duke                "));
  EXPECT_EQ(lines[1].mid(119, 6), QByteArray("82 72 "));
  EXPECT_EQ(lines[2], Line("2001", "Duke", "Mike K") + "\r");

  // Reading the file again proves that the new year reached the disk and not just the table in
  // memory.
  reports::ReadHistoryFile();
  ui_entry::History again;
  // The list runs from the newest year down, while the file runs from the oldest up.
  EXPECT_EQ(Years(&again), (QStringList{"2001", "1999", "1998"}));
}

TEST_F(HistoryTest, AnExistingYearAsksToReplaceAndNoKeepsTheWindowAndTheTable) {
  reports::ReadHistoryFile();
  ui_entry::History w;
  w.show();
  Fill(&w, "2001");
  // The answer has to be queued before the click, since the question is asked during it.
  answerer().ExpectQuestion(core::IDNO);
  Click(&w, QStringLiteral("BUT_Ok"));
  EXPECT_EQ(answerer().Prompts(), QStringList{"An entry for 2001 already exists.\n\nReplace existing entry?"});
  EXPECT_EQ(answerer().Boxes().back().title, "Existing Entry Found");
  EXPECT_TRUE(w.isVisible());
  // Entries are numbered from 1, so 2001 is entry 2 of the two shipped ones.
  EXPECT_EQ(reports::historyTable().HistoryCount, 2);
  EXPECT_EQ(reports::historyTable().Entry(2).Field[reports::HIST_WINNER].trimmed(), "Duke");
  // A year not yet in the table is added without a question, so the same open window can still
  // finish.
  Box(&w, "TXT_Year")->setText(QStringLiteral("2002"));
  Click(&w, QStringLiteral("BUT_Ok"));
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(reports::historyTable().HistoryCount, 3);
}

TEST_F(HistoryTest, NoMopIsStoredAsNoneSelectedAndShownAgain) {
  reports::ReadHistoryFile();
  {
    // The inner scope destroys this window before the next one is built, so the second has to take
    // its values from the table.
    ui_entry::History w;
    w.show();
    Fill(&w, "2005", nullptr);
    EXPECT_EQ(Box(&w, "TXT_MVP")->text(), "None Selected");
    EXPECT_FALSE(Box(&w, "TXT_MVP")->isEnabled());
    Click(&w, QStringLiteral("BUT_Ok"));
  }
  // 2005 sorts after 1998 and 2001, which makes it entry 3.
  const reports::HistoryEntry& e = reports::historyTable().Entry(3);
  EXPECT_EQ(e.Field[reports::HIST_MVP].trimmed(), "None Selected");
  EXPECT_TRUE(e.Field[reports::HIST_MVP_TEAM].trimmed().isEmpty());
  ui_entry::History w;
  w.show();
  // Switching to Update selects the newest year and loads its entry into the boxes.
  ControlAs<QRadioButton>(&w, QStringLiteral("IO_Update"))->setChecked(true);
  EXPECT_EQ(ControlAs<QComboBox>(&w, QStringLiteral("Year_List"))->currentText(), "2005");
  // The stored text "None Selected" is turned back into the ticked box.
  EXPECT_TRUE(ControlAs<QCheckBox>(&w, QStringLiteral("NOMVP"))->isChecked());
  EXPECT_EQ(Box(&w, "TXT_Winner")->text(), "Duke");
  EXPECT_EQ(ControlAs<QPushButton>(&w, QStringLiteral("BUT_Ok"))->text(), "Update");
  testsupport::Screenshot(&w, QStringLiteral("history_update"));
}

TEST_F(HistoryTest, ShortYearsAreRefusedWithTheBoxSelected) {
  reports::ReadHistoryFile();
  // The year box starts with the pool's year, so even a year taken from the setup is refused when
  // it has two digits.
  HistorySetup().SetText(u"Year_Of_Tourney", QStringLiteral("13"));
  ui_entry::History w;
  w.show();
  Fill(&w, "13");
  Click(&w, QStringLiteral("BUT_Ok"));
  EXPECT_EQ(answerer().Prompts(), QStringList{"The tournament year is invalid."});
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Box(&w, "TXT_Year")->selectedText(), "13");
  EXPECT_EQ(Box(&w, "TXT_Year")->maxLength(), 4) << "a fifth digit cannot be typed";
}

TEST_F(HistoryTest, DeletingTheOnlyEntryDisablesUpdateAndDeleteNextTime) {
  testsupport::WriteBytes(shipped, Line("1998", "Kentucky", "Tubby Smith") + "\r\n");
  bool seen = false;
  OnModal<ui_entry::History>([](ui_entry::History* w) {
    ControlAs<QRadioButton>(w, QStringLiteral("IO_Delete"))->setChecked(true);
    EXPECT_EQ(Box(w, "TXT_Coach")->text(), "Tubby Smith");
    Click(w, QStringLiteral("BUT_Ok"));
  }, &seen);
  ui_entry::ShowTournamentHistory();
  ASSERT_TRUE(seen);
  EXPECT_TRUE(testsupport::ReadBytes(path).isEmpty());
  reports::ReadHistoryFile();
  ui_entry::History w;
  // The shipped file still holds 1998, so this shows that an emptied user's copy counts as the
  // history and is not passed over for the shipped one.
  EXPECT_FALSE(ControlAs<QRadioButton>(&w, QStringLiteral("IO_Update"))->isEnabled());
  EXPECT_FALSE(ControlAs<QRadioButton>(&w, QStringLiteral("IO_Delete"))->isEnabled());
}

TEST_F(HistoryTest, CancelWritesTheTableBackAndPrintRunsTheReportAfterClosing) {
  // Bare line feeds and a blank line at the end: the write after Cancel turns them into one CR LF
  // row and drops the blank. These bytes differ from the shipped ones, and a copy appears though
  // nothing was edited.
  testsupport::WriteBytes(shipped, Line("1998", "Kentucky", "Tubby Smith") + "\n\n");
  bool seen = false;
  OnModal<ui_entry::History>([](ui_entry::History* w) { Click(w, QStringLiteral("BUT_Cancel")); }, &seen);
  ui_entry::ShowTournamentHistory();
  EXPECT_EQ(testsupport::ReadBytes(path), Line("1998", "Kentucky", "Tubby Smith") + "\r\n");

  QStringList reports;
  core::services().RunReport = [&](const QString& code) {
    // Notes the window's state at the moment the report runs, which is how the test tells that
    // printing waits for the close.
    reports << code + (ui_entry::state().HistoryWindowOpen == QLatin1String("True") ? " open" : " closed");
  };
  OnModal<ui_entry::History>([](ui_entry::History* w) { Click(w, QStringLiteral("BUT_Print")); }, &seen);
  ui_entry::ShowTournamentHistory();
  EXPECT_EQ(reports, QStringList{"TH closed"});
}

TEST_F(HistoryTest, ANewChampionOpensTheWindowFilledInWithoutItsModes) {
  bool seen = false;
  OnModal<ui_entry::History>([](ui_entry::History* w) {
    EXPECT_EQ(Box(w, "TXT_Winner")->text(), "Duke");
    EXPECT_EQ(Box(w, "TXT_Loser")->text(), "Arizona");
    EXPECT_FALSE(ControlAs<QRadioButton>(w, QStringLiteral("IO_Add"))->isVisible());
    // The mode buttons are hidden but Add stays chosen, so OK would add an entry. The act leaves
    // the window open and OnModal rejects it.
    EXPECT_TRUE(ControlAs<QRadioButton>(w, QStringLiteral("IO_Add"))->isChecked());
  }, &seen);
  ui_entry::AddChampionToHistory(QStringLiteral("Duke"), QStringLiteral("Arizona"));
  EXPECT_TRUE(seen);
}

TEST_F(HistoryTest, EditsGoToTheUsersOwnCopyAndTheSharedFolderStaysAsInstalled) {
  const QByteArray installed = testsupport::ReadBytes(shipped);
  const QString sharedFolder = QFileInfo(shipped).absolutePath();
  // The execute bits stay on because a folder cannot be entered without them.
  const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup;
  QFile::setPermissions(shipped, QFile::ReadOwner | QFile::ReadGroup);
  QFile::setPermissions(sharedFolder, readOnly);

  // Looking without a change makes no copy.
  bool seen = false;
  OnModal<ui_entry::History>([](ui_entry::History* w) { Click(w, QStringLiteral("BUT_Cancel")); }, &seen);
  ui_entry::ShowTournamentHistory();
  ASSERT_TRUE(seen);
  EXPECT_FALSE(QFileInfo::exists(path));

  OnModal<ui_entry::History>([](ui_entry::History* w) {
    Fill(w, "1999");
    Click(w, QStringLiteral("BUT_Ok"));
  }, &seen);
  ui_entry::ShowTournamentHistory();
  ASSERT_TRUE(seen);
  EXPECT_EQ(answerer().Prompts(), QStringList{});
  EXPECT_EQ(FileLines().size(), 4);
  // Hidden files are listed too, so a temporary file left beside the shipped one would be noticed.
  EXPECT_EQ(QDir(sharedFolder).entryList(QDir::Files | QDir::Hidden), QStringList{"ncaa.his"});
  // The folder gets its write permission back so that its files can be removed during clean-up.
  QFile::setPermissions(sharedFolder, readOnly | QFile::WriteOwner);
  EXPECT_EQ(testsupport::ReadBytes(shipped), installed);

  // Every reader, the report's included, takes the user's copy.
  QStringList years;
  core::services().RunReport = [&](const QString&) {
    for (int i = 1; i <= reports::historyTable().HistoryCount; ++i) {
      years << reports::historyTable().Entry(i).Field[reports::HIST_YEAR];
    }
  };
  ui_entry::PrintTournamentHistory();
  EXPECT_EQ(years, (QStringList{"1998", "1999", "2001"}));
}

}  // namespace
}  // namespace entrytest
