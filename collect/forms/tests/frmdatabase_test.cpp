// "Database Connector" offscreen: its load, the checks with their messages, the standings
// and players boxes, the pool id question, Test Connection and DB Scripts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include "collect/db/link.h"
#include "collect/forms/frmDatabase.h"
#include "core/paths.h"
#include "core/state.h"
#include "pool/state.h"
#include "tests/support/answerer.h"
#include "tests/support/desktop.h"
#include "tests/support/support.h"

namespace {

using collect_forms::frmDatabase;
using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

// Gives each test a fresh pool whose settings all pass the checks, so a test changes just the
// value it is about. The pool state is global and is therefore reset both before and after.
class DatabaseDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool::state() = pool::State{};
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
    // The folder must exist for the DB Scripts button to have something to open.
    QDir().mkpath(core::AppFolderPath(core::FOLDER_DB));
    pool::SetupRecord& s = pool::state().Setup;
    s.SetText(u"DatabaseConnector", QStringLiteral("Y"));
    s.SetInt(u"DatabaseType", 1);
    // Only the path is set; no such file is created, as loading and checking the values do not
    // open it.
    s.SetText(u"DatabaseDSN", dir.file(QStringLiteral("pool.db")));
    // Two different timeouts, so that mixing up the boxes would show.
    s.SetInt(u"ConnectionTimeout", 15);
    s.SetInt(u"CommandTimeout", 30);
    for (const char16_t* on : {u"DBConfig", u"DBPairings", u"DBReports", u"DBPlayers", u"DBStandings", u"DBEncrypt"}) {
      s.SetText(on, QStringLiteral("Y"));
    }
  }
  void TearDown() override { pool::state() = pool::State{}; }

  static QLineEdit* Box(QWidget* w, const char* name) { return ControlAs<QLineEdit>(w, QLatin1String(name)); }
  static QCheckBox* Check(QWidget* w, const char* name) { return ControlAs<QCheckBox>(w, QLatin1String(name)); }

  testsupport::TempDir dir;
};

TEST_F(DatabaseDialogTest, LoadsThePoolsValues) {
  // An id other than 0 is needed for the id label to appear.
  pool::state().Setup.SetInt(u"DBPoolID", 4);
  frmDatabase dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Database Connector"));
  EXPECT_EQ(Box(&dialog, "txtDSN")->text(), dir.file(QStringLiteral("pool.db")));
  EXPECT_EQ(ControlAs<QComboBox>(&dialog, QStringLiteral("cbDBType"))->currentText(), QStringLiteral("SQLite"));
  EXPECT_EQ(Box(&dialog, "txtConnectionTimeout")->text(), QStringLiteral("15"));
  EXPECT_EQ(ControlAs<QLabel>(&dialog, QStringLiteral("labPoolID"))->text(), QStringLiteral("Database PoolID: 4"));
  // isHidden reports the label's own setting. isVisible would be false here whatever the code
  // does, because the dialog has not been shown yet.
  EXPECT_FALSE(ControlAs<QLabel>(&dialog, QStringLiteral("labPoolID"))->isHidden());
  EXPECT_TRUE(Check(&dialog, "cbPlayer")->isChecked());
  // The fixture turns standings on, which locks the players box.
  EXPECT_FALSE(Check(&dialog, "cbPlayer")->isEnabled());
  dialog.show();
  testsupport::Screenshot(&dialog, QStringLiteral("frmDatabase"));
}

// Each case puts its values into a new dialog and calls the checks directly, without pressing OK.
// The fixture sets no pool id, so the changed connection strings lead to no question about
// resetting it.
TEST_F(DatabaseDialogTest, TheChecksSayWhatIsMissing) {
  const struct Case {
    const char* name;
    bool enabled;
    const char* dsn;
    int type;
    const char* connection;
    const char* command;
    bool nothingIncluded;
    const char* message;  // "" when the values pass
  } kCases[] = {
      {"no connection string", true, " ", 1, "15", "30", false, "You must specify a Connection String."},
      {"no type", true, "x.db", 0, "15", "30", false, "You must specify a Database Type."},
      {"no connection timeout", true, "x.db", 1, " ", "30", false, "Connection Timeout must is required."},
      {"no command timeout", true, "x.db", 1, "15", "", false, "Command Timeout must is required."},
      {"nothing included", true, "x.db", 1, "15", "30", true,
       "You must select something to be saved to the database or you should disable the Database Connector."},
      {"letters", true, "x.db", 1, "1a", "30", false, "Connection Timeout must be numeric."},
      {"exponent", true, "x.db", 1, "1e2", "30", false, "Connection Timeout must be numeric."},
      {"zero", true, "x.db", 1, "0", "30", false, "Connection Timeout must be greater than 0."},
      {"negative", true, "x.db", 1, "15", "-5", false, "Command Timeout must be greater than 0."},
      {"disabled: empty string and no type pass", false, "", 0, "15", "30", true, ""},
      {"disabled: the timeouts are still checked", false, "", 0, "15", "x", false, "Command Timeout must be numeric."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Forgets the boxes of the case before, so that the count below belongs to this case alone.
    answerer().Clear();
    frmDatabase dialog;
    Check(&dialog, "cbEnabled")->setChecked(c.enabled);
    Box(&dialog, "txtDSN")->setText(QString::fromUtf8(c.dsn));
    ControlAs<QComboBox>(&dialog, QStringLiteral("cbDBType"))->setCurrentIndex(c.type);
    Box(&dialog, "txtConnectionTimeout")->setText(QString::fromUtf8(c.connection));
    Box(&dialog, "txtCommandTimeout")->setText(QString::fromUtf8(c.command));
    if (c.nothingIncluded) {
      // Standings goes first, as it would have to for a user: while it is checked the players box
      // is disabled.
      for (const char* name : {"cbStandings", "cbConfig", "cbPairings", "cbReport", "cbPlayer"}) Check(&dialog, name)->setChecked(false);
    }
    const bool valid = dialog.ValidateDatabaseSettings(false);
    EXPECT_EQ(valid, *c.message == 0);
    if (*c.message) {
      // Exactly one box shows that the checks stop at the first failure. ASSERT ends the test here
      // if there is none, since front() on an empty list is undefined.
      ASSERT_EQ(answerer().Boxes().size(), 1u);
      // Compared letter for letter, so a change of wording in the dialog has to be made in the
      // table too.
      EXPECT_EQ(answerer().Boxes().front().prompt, QString::fromUtf8(c.message));
      EXPECT_EQ(answerer().Boxes().front().title, QStringLiteral("Brackora Pro Message"));
    }
  }
}

// Goes through the rule both ways: turning standings on checks and locks players, and turning it
// off unlocks players but leaves the check mark in place.
TEST_F(DatabaseDialogTest, StandingsCheckAndDisablePlayers) {
  frmDatabase dialog;
  QCheckBox* standings = Check(&dialog, "cbStandings");
  QCheckBox* players = Check(&dialog, "cbPlayer");
  standings->setChecked(false);
  EXPECT_TRUE(players->isEnabled());
  players->setChecked(false);
  standings->setChecked(true);
  EXPECT_TRUE(players->isChecked());
  EXPECT_FALSE(players->isEnabled());
  standings->setChecked(false);
  EXPECT_TRUE(players->isEnabled());
  EXPECT_TRUE(players->isChecked());
}

// Covers the ways through the id question. Id 3 with the stored path in capitals is saved without
// a question and keeps its id; with "other.db" the question appears, No leaves 3 and the pool
// unchanged, and Yes saves the string and sets the id to 0.
TEST_F(DatabaseDialogTest, AChangedStringAsksAboutThePoolIdAndYesClearsIt) {
  pool::State& p = pool::state();
  const QString stored = p.Setup.Text(u"DatabaseDSN").trimmed();
  const struct Case {
    const char* name;
    qint32 id;
    QString dsn;
    int answer;  // 0: no question
    bool accepted;
    qint32 idAfter;
  } kCases[] = {
      {"no id yet", 0, QStringLiteral("other.db"), 0, true, 0},
      {"letter case alone", 3, stored.toUpper(), 0, true, 3},
      {"a new string, No", 3, QStringLiteral("other.db"), core::IDNO, false, 3},
      {"a new string, Yes", 3, QStringLiteral("other.db"), core::IDYES, true, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    // All three values are set again for every case, because an accepted case overwrites them.
    p.Setup.SetInt(u"DBPoolID", c.id);
    p.Setup.SetText(u"DatabaseDSN", stored);
    p.PoolChanged = QStringLiteral("N");
    // The answer has to be waiting before the click, as the question comes up while the click is
    // being handled.
    if (c.answer) answerer().ExpectQuestion(c.answer);
    frmDatabase dialog;
    Box(&dialog, "txtDSN")->setText(c.dsn);
    Click(&dialog, QStringLiteral("BUT_Ok"));
    EXPECT_EQ(answerer().Showed(QStringLiteral("Continue Anyway?")), c.answer != 0);
    // The dialog is never run with exec, but accept still sets the result; a refused OK leaves it
    // at its starting value, which is not Accepted.
    EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
    EXPECT_EQ(p.Setup.Int(u"DBPoolID"), c.idAfter);
    EXPECT_EQ(p.PoolChanged, c.accepted ? QStringLiteral("Y") : QStringLiteral("N"));
    if (c.accepted) {
      EXPECT_EQ(p.Setup.Text(u"DatabaseDSN").trimmed(), c.dsn);
    }
  }
}

TEST_F(DatabaseDialogTest, TestConnectionAndDbScripts) {
  // SQLite takes a file of zero length for a valid empty database, so this one opens, while
  // "missing.db" below does not exist and must fail.
  testsupport::WriteBytes(dir.file(QStringLiteral("empty.db")), QByteArray());
  frmDatabase dialog;
  Box(&dialog, "txtDSN")->setText(dir.file(QStringLiteral("empty.db")));
  Click(&dialog, QStringLiteral("cmdTest"));
  EXPECT_TRUE(answerer().Showed(QStringLiteral("Connection successful.")));
  // The test connection must not stay open on the shared link.
  EXPECT_FALSE(collect::databaseLink().DatabaseConnection);
  answerer().Clear();
  Box(&dialog, "txtDSN")->setText(dir.file(QStringLiteral("missing.db")));
  Click(&dialog, QStringLiteral("cmdTest"));
  EXPECT_TRUE(answerer().Showed(QStringLiteral("An error has occurred trying to open the database.")));
  EXPECT_FALSE(answerer().Showed(QStringLiteral("Connection successful.")));
  // A failed test must not look like a failed save of the pool.
  EXPECT_FALSE(pool::state().DatabaseFailed);

  // Set up before the click so that the request to open the folder is recorded.
  testsupport::DesktopRecorder desktop;
  Click(&dialog, QStringLiteral("cmdDBScripts"));
  ASSERT_EQ(desktop.Opened.size(), 1);
  // Both paths are cleaned, so that a trailing or doubled separator does not count as a
  // difference.
  EXPECT_EQ(QDir::cleanPath(desktop.Opened.front().toLocalFile()), QDir::cleanPath(core::AppFolderPath(core::FOLDER_DB)));
}

}  // namespace
