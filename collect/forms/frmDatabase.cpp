/*
 * Edits the open pool's database settings: the dialog is filled from the setup record, and OK
 * checks the values and writes them back. ValidateDatabaseSettings stands in front of both OK and
 * Test Connection. Besides its verdict it leaves resetPoolId_ behind, which OK reads straight
 * afterwards to decide whether the pool id is cleared. Test Connection tries the values on screen
 * through the shared database link and stores none of them in the record.
 */
#include "collect/forms/frmDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

#include "collect/db/link.h"
#include "core/account.h"
#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/paths.h"
#include "core/shell.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"

namespace collect_forms {
namespace {


pool::State& P() { return pool::state(); }

// The string the pool is reached by now; a contest server keeps its own in a separate field.
// Validation compares the edited text with this one.
QString PoolConnection() { return P().Setup.Text(P().ContestServerMode ? u"WebDeployDSN" : u"DatabaseDSN"); }

// Zero stands for a pool without a database id: the id label is then hidden and a changed
// connection string raises no question.
qint32 PoolId() { return P().ContestServerMode ? P().Setup.Int(u"ContestID") : P().Setup.Int(u"DBPoolID"); }

QString Flag(const QCheckBox* box) { return box->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"); }

// Whole seconds: digits only (a sign allowed, so that a negative number is called one).
bool IsWholeNumber(const QString& text) {
  // Static, so the pattern is compiled once. "1a", "1e2" and an empty text fail; "-5" matches and
  // is refused later for not being greater than 0.
  static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
  return digits.match(text).hasMatch();
}

}  // namespace

// Creates the controls, connects them and then loads the values. The connections come before
// Form_Load, so the standings rule already works while the boxes are being filled.
frmDatabase::frmDatabase(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmDatabase"));
  setWindowTitle(QStringLiteral("Database Connector"));
  // width is the greatest number of characters, minimum the least width in pixels.
  const auto box = [this](const char* name, int width, int minimum) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(width);
    edit->setMinimumWidth(minimum);
    core_forms::SelectAllTextOnFocus(edit);
    return edit;
  };
  const auto check = [this](const char* name, const char* caption) {
    auto* c = new QCheckBox(QString::fromLatin1(caption), this);
    c->setObjectName(QLatin1String(name));
    return c;
  };
  cbEnabled_ = check("cbEnabled", "Enabled");
  txtDSN_ = box("txtDSN", 250, 380);
  cbDBType_ = new QComboBox(this);
  cbDBType_->setObjectName(QStringLiteral("cbDBType"));
  // The position in this list is what DatabaseType stores, from 0 for not selected to 5 for the
  // last entry. New types belong at the end: moving an entry would change the meaning of pools
  // already saved.
  cbDBType_->addItems({QStringLiteral("[Not Selected]"), QStringLiteral("SQLite"), QStringLiteral("MySQL"),
                       QStringLiteral("SQL Server 2000"), QStringLiteral("SQL Server 2005"), QStringLiteral("SQL Server 2008")});
  labPoolID_ = new QLabel(this);
  labPoolID_->setObjectName(QStringLiteral("labPoolID"));
  // Three characters limit a timeout to 999, so the later toInt calls cannot overflow.
  txtConnectionTimeout_ = box("txtConnectionTimeout", 3, 50);
  txtCommandTimeout_ = box("txtCommandTimeout", 3, 50);
  txtConnectionTimeout_->setMaximumWidth(60);
  txtCommandTimeout_->setMaximumWidth(60);
  cbDBPrompt_ = new QComboBox(this);
  cbDBPrompt_->setObjectName(QStringLiteral("cbDBPrompt"));
  // The position is stored as DBPrompt, 0 or 1, so the order must stay.
  cbDBPrompt_->addItems({QStringLiteral("Always Save"), QStringLiteral("Always Prompt Me")});
  cbEncrypt_ = check("cbEncrypt", "Encrypt Password Fields");

  auto* settings = new QGridLayout;
  // The row advances with the last widget of each line, so every widget before it on that line
  // uses the plain value.
  int row = 0;
  settings->addWidget(cbEnabled_, row++, 1, 1, 3);
  settings->addWidget(new QLabel(QStringLiteral("Connection String:"), this), row, 0);
  settings->addWidget(txtDSN_, row++, 1, 1, 3);
  settings->addWidget(new QLabel(QStringLiteral("Database Type:"), this), row, 0);
  settings->addWidget(cbDBType_, row, 1, 1, 2);
  settings->addWidget(labPoolID_, row++, 3);
  // Adds one whole line and moves the shared row on, which is why it captures by reference.
  const auto timeout = [&](const char* caption, QLineEdit* edit) {
    settings->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
    settings->addWidget(edit, row, 1);
    settings->addWidget(new QLabel(QStringLiteral("seconds"), this), row++, 2);
  };
  timeout("Connection Timeout:", txtConnectionTimeout_);
  timeout("Command Timeout:", txtCommandTimeout_);
  settings->addWidget(new QLabel(QStringLiteral("Prompt:"), this), row, 0);
  settings->addWidget(cbDBPrompt_, row++, 1, 1, 2);
  settings->addWidget(cbEncrypt_, row++, 1, 1, 3);
  settings->setColumnStretch(3, 1);

  auto* cmdTest = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Test Connection"), this);
  cmdTest->setObjectName(QStringLiteral("cmdTest"));
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a text box could
  // then start a connection test.
  cmdTest->setAutoDefault(false);
  auto* cmdDBScripts = new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("DB Scripts"), this);
  cmdDBScripts->setObjectName(QStringLiteral("cmdDBScripts"));
  cmdDBScripts->setAutoDefault(false);
  auto* tools = new QHBoxLayout;
  tools->addWidget(cmdTest);
  tools->addWidget(cmdDBScripts);
  tools->addStretch();

  auto* include = new QGroupBox(QStringLiteral("Database Information To Include"), this);
  include->setObjectName(QStringLiteral("fraInclude"));
  cbConfig_ = check("cbConfig", "Configuration Information");
  cbPairings_ = check("cbPairings", "Pairings Information");
  cbReport_ = check("cbReport", "Report Information");
  cbPlayer_ = check("cbPlayer", "Player Information");
  cbStandings_ = check("cbStandings", "Standings Information");
  auto* includeGrid = new QGridLayout(include);
  includeGrid->addWidget(cbConfig_, 0, 0);
  includeGrid->addWidget(cbPairings_, 1, 0);
  includeGrid->addWidget(cbReport_, 2, 0);
  includeGrid->addWidget(cbPlayer_, 0, 1);
  includeGrid->addWidget(cbStandings_, 1, 1);

  const core_forms::DialogButtons buttons = core_forms::AddDialogButtons(this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(settings);
  layout->addLayout(tools);
  layout->addWidget(include);
  layout->addLayout(buttons.Row);
  // Ties the window to its layout's preferred size: it cannot be resized by hand, and it adapts
  // when the id label is hidden.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // toggled also fires when code changes the box, unlike clicked, so the players box follows
  // standings during loading too.
  connect(cbStandings_, &QCheckBox::toggled, this, &frmDatabase::cbStandings_Click);
  connect(cmdTest, &QPushButton::clicked, this, &frmDatabase::cmdTest_Click);
  connect(cmdDBScripts, &QPushButton::clicked, this, &frmDatabase::cmdDBScripts_Click);
  connect(buttons.Ok, &QPushButton::clicked, this, &frmDatabase::BUT_Ok_Click);
  connect(buttons.Cancel, &QPushButton::clicked, this, &frmDatabase::BUT_Cancel_Click);
  connect(buttons.Help, &QPushButton::clicked, this, &frmDatabase::BUT_Help_Click);
  Form_Load();
  core_forms::CentreOverMain(this, parent);
}

void frmDatabase::Form_Load() {
  core_forms::ApplyFormFontDefaults(this);
  const pool::SetupRecord& s = P().Setup;
  txtDSN_->setText(core::TrimRight(PoolConnection()));
  cbEnabled_->setChecked(s.Text(u"DatabaseConnector") == QLatin1String("Y"));
  const int type = s.Int(u"DatabaseType");
  // A stored type outside the list falls back to "[Not Selected]": with six entries, 5 is accepted
  // while 6 or -1 becomes 0.
  cbDBType_->setCurrentIndex(type >= 0 && type < cbDBType_->count() ? type : 0);
  core::SetMousePointer(core::POINTER_DEFAULT);
  txtConnectionTimeout_->setText(QString::number(s.Int(u"ConnectionTimeout")));
  txtCommandTimeout_->setText(QString::number(s.Int(u"CommandTimeout")));
  labPoolID_->setText(QStringLiteral("Database PoolID: ") + QString::number(PoolId()));
  labPoolID_->setVisible(PoolId() != 0);
  const int prompt = s.Int(u"DBPrompt");
  // Any stored value other than 1 counts as "Always Save".
  cbDBPrompt_->setCurrentIndex(prompt == 1 ? 1 : 0);
  cbConfig_->setChecked(s.Text(u"DBConfig") == QLatin1String("Y"));
  cbPairings_->setChecked(s.Text(u"DBPairings") == QLatin1String("Y"));
  cbReport_->setChecked(s.Text(u"DBReports") == QLatin1String("Y"));
  cbPlayer_->setChecked(s.Text(u"DBPlayers") == QLatin1String("Y"));
  // Loaded after the players box, so that stored standings override a stored "N" for players.
  cbStandings_->setChecked(s.Text(u"DBStandings") == QLatin1String("Y"));
  cbEncrypt_->setChecked(s.Text(u"DBEncrypt") == QLatin1String("Y"));
  // toggled fires only on a change, so a box that stays unchecked would not trigger the rule; the
  // direct call sets the players box in either case.
  cbStandings_Click();
}

void frmDatabase::cbStandings_Click() {
  // Standings are written with the player rows.
  if (cbStandings_->isChecked()) {
    cbPlayer_->setChecked(true);
    cbPlayer_->setEnabled(false);
  } else {
    // Players become editable again but stay checked, as the earlier state is not remembered.
    cbPlayer_->setEnabled(true);
  }
}

bool frmDatabase::Refuse(const QString& message, QWidget* focus) {
  core::ShowMessage(message, core::kInfo, core::kMessageTitle);
  // A null focus fits neither branch, which suits a message that concerns several boxes at once.
  // The fixed false result lets a check refuse and return in one statement.
  if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
    core_forms::SelectAllText(edit);
  } else if (focus) {
    focus->setFocus();
  }
  return false;
}

// Stops at the first failure, so the user sees one message at a time. The connection string, type
// and contents matter only while the connector is enabled; the timeouts are checked in any case,
// because OK stores them either way. The question about the pool id comes last, once the values
// have passed.
bool frmDatabase::ValidateDatabaseSettings(bool test) {
  if (cbEnabled_->isChecked()) {
    if (txtDSN_->text().trimmed().isEmpty()) return Refuse(QStringLiteral("You must specify a Connection String."), txtDSN_);
    if (cbDBType_->currentIndex() == 0) return Refuse(QStringLiteral("You must specify a Database Type."), cbDBType_);
    if (txtConnectionTimeout_->text().trimmed().isEmpty()) {
      return Refuse(QStringLiteral("Connection Timeout must is required."), txtConnectionTimeout_);
    }
    if (txtCommandTimeout_->text().trimmed().isEmpty()) {
      return Refuse(QStringLiteral("Command Timeout must is required."), txtCommandTimeout_);
    }
    if (!cbConfig_->isChecked() && !cbPairings_->isChecked() && !cbReport_->isChecked() && !cbPlayer_->isChecked() &&
        !cbStandings_->isChecked()) {
      return Refuse(QStringLiteral("You must select something to be saved to the database or you should disable the "
                                   "Database Connector."),
                    nullptr);
    }
  }
  const struct {
    QLineEdit* box;
    const char* name;
  } kTimeouts[] = {{txtConnectionTimeout_, "Connection Timeout"}, {txtCommandTimeout_, "Command Timeout"}};
  for (const auto& t : kTimeouts) {
    const QString text = t.box->text().trimmed();
    // With the connector disabled, an empty timeout gets this message, since the check for a
    // missing one above is skipped.
    if (!IsWholeNumber(text)) return Refuse(QLatin1String(t.name) + QStringLiteral(" must be numeric."), t.box);
    if (text.toInt() <= 0) return Refuse(QLatin1String(t.name) + QStringLiteral(" must be greater than 0."), t.box);
  }
  // Cleared on every run that gets this far, so that an earlier Yes cannot carry over to different
  // text.
  resetPoolId_ = false;
  // A test saves nothing, and a pool without an id has none to reset, so neither needs the
  // question.
  if (test || PoolId() == 0) return true;
  // Outer blanks and letter case do not count as a change: "C:\Pools\A.db" and "c:\pools\a.db" are
  // treated as the same database and the id is kept.
  if (txtDSN_->text().trimmed().compare(PoolConnection().trimmed(), Qt::CaseInsensitive) == 0) return true;
  const int answer = core::AskQuestion(
      QStringLiteral("You have changed your connection string setting but your pool has already been saved to an existing "
                     "database.  Your database PoolID will need to be reset to avoid any potential conflicts with the same "
                     "PoolID in the new database.\r\n\r\nContinue Anyway?"),
      core::MB_YESNO | core::MB_ICONQUESTION, QStringLiteral("Reset Database PoolID"), core::IDYES);
  core::state().LastMessageAnswer = answer;
  // No keeps the dialog open with the connection string selected, ready to be corrected.
  if (answer != core::IDYES) {
    core_forms::SelectAllText(txtDSN_);
    return false;
  }
  // Only a note for BUT_Ok_Click; the id in the setup record is still unchanged here.
  resetPoolId_ = true;
  return true;
}

// Nothing is written before validation succeeds, so a refusal or a No leaves the whole setup
// record as it was. The pointer is set back on both ways out.
void frmDatabase::BUT_Ok_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (!ValidateDatabaseSettings(false)) {
    core::SetMousePointer(core::POINTER_DEFAULT);
    return;
  }
  pool::State& p = P();
  pool::SetupRecord& s = p.Setup;
  s.SetText(u"DatabaseDSN", core::TrimRight(txtDSN_->text()));
  s.SetText(u"DatabaseConnector", Flag(cbEnabled_));
  s.SetInt(u"DatabaseType", cbDBType_->currentIndex());
  // The checks have already proved both timeouts to be whole numbers above 0, so the conversion
  // needs no error handling.
  s.SetInt(u"ConnectionTimeout", txtConnectionTimeout_->text().trimmed().toInt());
  s.SetInt(u"CommandTimeout", txtCommandTimeout_->text().trimmed().toInt());
  s.SetInt(u"DBPrompt", cbDBPrompt_->currentIndex());
  s.SetText(u"DBConfig", Flag(cbConfig_));
  s.SetText(u"DBPairings", Flag(cbPairings_));
  s.SetText(u"DBPlayers", Flag(cbPlayer_));
  s.SetText(u"DBReports", Flag(cbReport_));
  s.SetText(u"DBStandings", Flag(cbStandings_));
  s.SetText(u"DBEncrypt", Flag(cbEncrypt_));
  // The next save initialises the pool in the new database under an id of its own, so it
  // can never write over another pool's rows there.
  if (resetPoolId_) s.SetInt(u"DBPoolID", 0);
  p.PoolChanged = QStringLiteral("Y");
  core::SetMousePointer(core::POINTER_DEFAULT);
  accept();
}

// The edits live in the controls until OK, so there is nothing to undo.
void frmDatabase::BUT_Cancel_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  reject();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmDatabase::cmdTest_Click() {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  if (ValidateDatabaseSettings(true)) {
    // A test is no save: the pool's failure flag stays as its last save left it.
    const collect::DatabaseAction action;
    collect::DatabaseLink& link = collect::databaseLink();
    // The link is shared, so the type on screen is lent to it for this one attempt and taken back
    // right after, whether the attempt succeeded or not.
    link.OpenType = cbDBType_->currentIndex();
    collect::OpenDatabase(txtDSN_->text(), txtConnectionTimeout_->text().trimmed().toInt(),
                          txtCommandTimeout_->text().trimmed().toInt(), false);
    link.OpenType = 0;
    // Success is judged by an open connection, which is closed again at once so that the test
    // leaves none behind. On failure this method adds no message of its own.
    if (link.DatabaseConnection && link.DatabaseConnection->IsOpen()) {
      collect::CloseDatabase();
      core::ShowMessage(QStringLiteral("Connection successful."), core::kInfo, core::kMessageTitle);
    }
  }
  core::SetMousePointer(core::POINTER_DEFAULT);
}

void frmDatabase::cmdDBScripts_Click() {
  core::OpenWithAssociatedProgram(core::AppFolderPath(core::FOLDER_DB), 1, core::kKindExplore);
}

void frmDatabase::BUT_Help_Click() { core::ShowHelp(QStringLiteral("Context")); }

// The busy pointer covers the time it takes to build the dialog; Form_Load sets it back before
// exec shows the window. exec returns when the dialog closes, so the dialog can live on the stack.
void ShowDatabaseConnector(QWidget* parent) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  frmDatabase dialog(parent);
  dialog.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace collect_forms
