// The main window's commands of the grid editors, the player windows and the history: each
// opens its window (or says why not), and the player dialog's seasonal figures.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include "reports/history.h"
#include "ui/main/PlayerA.h"
#include "ui/main/bracketpane.h"
#include "ui/main/tests/mainfixture.h"

namespace maintest {
namespace {

// Runs main window commands that stop in a modal dialog and checks which dialog came up, or which
// prompt came instead. A test loads a pool made by WritePool and queues a zero-delay timer before
// it triggers the command. The timer fires in the dialog's own event loop, inspects the dialog and
// closes it, which lets the command return and the remaining checks run. Services, hooks and
// player commands are reached through global accessors, so a test sets them before the step that
// reads them.
class EditorCommandsTest : public MainWindowTest {
 protected:
  void LoadPlayers(const QStringList& names, const std::function<void(pool::State&)>& shape = {}) {
    Load(WritePool(QStringLiteral("players.bk"), QStringLiteral("Players Pool"), names, shape));
    ForgetBoxes();
  }
  // Runs the step and returns the object name of the modal window it opened ("" none),
  // which is then cancelled.
  static QString OpenedBy(const std::function<void()>& step) {
    QString opened;
    // Queued before the step, because a modal dialog's exec() returns only once the dialog is
    // closed. The timer then fires inside that nested event loop, and without the reject() the
    // step would never come back.
    QTimer::singleShot(0, [&opened] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        opened = modal->objectName();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
      }
    });
    step();
    QApplication::processEvents();  // the check runs here when no window opened
    return opened;
  }
};

TEST_F(EditorCommandsTest, EachCommandOpensItsWindow) {
  // RoundByRound has to be Y here: with N, MNU_PointSpreads only shows a message, as
  // SpreadsNeedARoundByRoundPool checks.
  LoadPlayers({QStringLiteral("Ann")}, [](pool::State& p) {
    p.Setup.SetText(u"RoundByRound", QStringLiteral("Y"));
    p.Setup.SetText(u"ConfidenceScoring", QStringLiteral("Y"));
  });
  const struct Case {
    const char* command;
    const char* window;
  } kCases[] = {
      {"MNU_PointSpreads", "frmSpreads"},
      {"mnu_gamesplayed", "frmSeasonAdjust"},
      {"MNU_PriorWeeks", "frmSeasonAdjust"},
      {"MNU_Tournament_StandingsBaseline", "frmBaseline"},
      {"MNU_Player_Maintenance", "frmMassPlayer"},
      {"MNU_Player_ValidateEmails", "frmMassPlayer"},
      {"MNU_Tools_History", "History"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.command);
    QAction* action = window->Action(QString::fromLatin1(c.command));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(OpenedBy([action] { action->trigger(); }), QLatin1String(c.window));
  }
  // The confidence button belongs to the bracket pane, not to the menus, so Ann's node is selected
  // first and the button is clicked directly.
  ClickNode(QStringLiteral("P1"));
  auto* confidence = window->Bracket()->findChild<QAbstractButton*>(QStringLiteral("BUT_Confidence"));
  ASSERT_NE(confidence, nullptr);
  EXPECT_EQ(OpenedBy([confidence] { confidence->click(); }), "frmConfidence");
}

TEST_F(EditorCommandsTest, ANewChampionCanBeAddedToTheHistory) {
  core::services().TemplateHistoryFileName = [] { return QStringLiteral("ncaa.his"); };
  LoadPlayers({});
  ASSERT_TRUE(ui_main::hooks().AddChampionToHistory);
  window->Bracket()->SetCaption(7, 0, QStringLiteral("Duke"));
  window->Bracket()->SetCaption(6, 0, QStringLiteral("Duke"));
  // The loser is the column 6 team that is not the champion in column 7. The trailing blanks check
  // that the name reaches TXT_Loser trimmed, as "Arizona".
  window->Bracket()->SetCaption(6, 1, QStringLiteral("Arizona  "));
  QString loser;
  QTimer::singleShot(0, [&loser] {
    auto* history = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(history, nullptr);
    loser = testsupport::ControlAs<QLineEdit>(history, QStringLiteral("TXT_Loser"))->text();
    history->reject();
  });
  // Blocks until the timer above has read the loser and rejected the window, so loser is filled
  // when the next line compares it.
  ui_main::hooks().AddChampionToHistory();
  EXPECT_EQ(loser, "Arizona");
  EXPECT_TRUE(QFile::exists(reports::UserHistoryPath(QStringLiteral("ncaa.his"))))
      << "the table is written after the window closes";
  core::services().TemplateHistoryFileName = nullptr;
}

TEST_F(EditorCommandsTest, SpreadsNeedARoundByRoundPool) {
  LoadPlayers({}, [](pool::State& p) { p.Setup.SetText(u"RoundByRound", QStringLiteral("N")); });
  EXPECT_EQ(OpenedBy([this] { window->Action(QStringLiteral("MNU_PointSpreads"))->trigger(); }), "");
  EXPECT_EQ(answerer().Prompts(),
            QStringList{"Point spreads are not available on pools where you fill out the entire bracket."});
}

TEST_F(EditorCommandsTest, AStoredSeasonalOkTurnsThePlayerDialogsCancelIntoClose) {
  LoadPlayers({QStringLiteral("Ann")}, [](pool::State& p) {
    p.Setup.SetInt(u"SeasonTimes", 17);
    p.Setup.SetText(u"SeasonLabel", QStringLiteral("Week"));
    p.Setup.SetInt(u"SeasonCounter", 1);
  });
  // The number and the mode are set before the dialog is constructed, since the constructor takes
  // no arguments that would name the player.
  ui_main::playerCommands().PlayerToEdit = 1;
  ui_main::playerCommands().PlayerDialogMode = QStringLiteral("Update");
  ui_main::PlayerA dialog;
  auto* cancel = dialog.findChild<QAbstractButton*>(QStringLiteral("BUT_Cancel"));
  ASSERT_NE(cancel, nullptr);
  const struct Case {
    const char* button;
    const char* caption;
  } kCases[] = {{"BUT_Cancel", "&Cancel"}, {"BUT_Ok", "Close"}};
  // Both cases use the same dialog, so their order matters: cancelling the seasonal window must
  // first leave "&Cancel" in place, which could not be seen once OK has turned the caption into
  // "Close".
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.button);
    QTimer::singleShot(0, [&c] {
      auto* season = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(season, nullptr);
      EXPECT_EQ(season->objectName(), "frmSeasonAdjust");
      testsupport::Click(season, QString::fromLatin1(c.button));
    });
    dialog.findChild<QAbstractButton*>(QStringLiteral("cmdSeasonal"))->click();
    EXPECT_EQ(cancel->text(), QLatin1String(c.caption));
  }
}

}  // namespace
}  // namespace maintest
