// Deploy via Network into a folder whose parent is missing: the program makes only the last
// folder of the path, so it offers nothing and names the folder that is missing. Two entries
// of one player saved in one minute: the newer is stored, and Duplicate Found says which of
// the two is newer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "bracket/byes.h"
#include "collect/forms/Install.h"
#include "collect/forms/Network.h"
#include "core/forms/qtfeedback.h"
#include "core/paths.h"
#include "pool/state.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"
#include "tests/support/pickfiles.h"

namespace {

using testsupport::answerer;
using testsupport::Click;

class NetworkFolder : public bkpro2013test::Wiring {
 protected:
  void SetUp() override {
    Wiring::SetUp();
    ASSERT_NO_FATAL_FAILURE(InstallPlayersProgram());
    OpenNewPool(QStringLiteral("office.bk"));
    pool::State& p = pool::state();
    for (int slot = 1; slot <= p.Setup.Int(u"NumberOfTeams"); ++slot) {
      p.Pairings.SetSlotName(slot, QStringLiteral("Team %1").arg(slot, 2, 10, QLatin1Char('0')));
    }
    ASSERT_EQ(bracket::TeamEntryStatus(p), QStringLiteral("ALL"));
    poolops::SavePool(QStringLiteral("NORMAL"));
  }

  // Deploy via Network switched on with the folder typed into the folder window.
  void DeployInto(const QString& folder) {
    QTimer::singleShot(0, [folder] {
      QWidget* network = QApplication::activeModalWidget();
      ASSERT_NE(network, nullptr);
      QTimer::singleShot(0, [folder] {
        auto* browser = qobject_cast<collect_forms::Browser*>(QApplication::activeModalWidget());
        ASSERT_NE(browser, nullptr);
        testsupport::ControlAs<QLineEdit>(browser, QStringLiteral("PathName"))->setText(folder);
        Click(browser, QStringLiteral("BUT_Ok"));
      });
      Click(network, QStringLiteral("UseNetworker"));
      Click(network, QStringLiteral("BUT_Close"));
    });
    Trigger("MNU_DeployNetworker");
  }
};

TEST_F(NetworkFolder, AFolderWhoseParentIsMissingIsNotOfferedAndTheMissingFolderIsNamed) {
  const QString share = dir_.file(QStringLiteral("share"));
  QDir().mkpath(share);
  testsupport::WriteBytes(share + QStringLiteral("/notes.txt"), "a file where a folder would be");
  const struct {
    const char* Name;
    QString Folder;
    QString Missing;
    const char* What;
  } kCases[] = {
      {"two folders missing", share + QStringLiteral("/pools/office/bkremote"), share + QStringLiteral("/pools"),
       " does not exist."},
      {"a file in the way", share + QStringLiteral("/notes.txt/bkremote"), share + QStringLiteral("/notes.txt"),
       " is a file, not a folder."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Name);
    answerer().Clear();
    DeployInto(c.Folder);
    EXPECT_EQ(answerer().Prompts(),
              QStringList{QStringLiteral("The network folder ") + c.Folder + QStringLiteral(" cannot be created because ") +
                          c.Missing + QString::fromLatin1(c.What) +
                          QStringLiteral("\n\nUnable to deploy Brackora Pro Remote.")});
    EXPECT_EQ(pool::state().Setup.Text(u"UseNetworker"), QStringLiteral("N"));
    EXPECT_FALSE(QFileInfo::exists(c.Folder));
    if (!answerer().Boxes().empty()) {
      const auto& shown = answerer().Boxes().front();
      std::unique_ptr<QMessageBox> window(core_forms::BuildMessageBox(shown.prompt, shown.buttons, shown.title));
      window->show();
      testsupport::Screenshot(window.get(), QStringLiteral("network_folder_missing"));
    }
  }
  EXPECT_FALSE(QFileInfo::exists(share + QStringLiteral("/pools")));
}

// What a Process run in the Network window showed: its rows before, and each Duplicate
// Found's submission lines.
struct NetworkProcess {
  QStringList Before;
  QStringList Submitted;
};

class NetworkEntries : public NetworkFolder {
 protected:
  void SetUp() override {
    NetworkFolder::SetUp();
    folder_ = dir_.file(QStringLiteral("share")) + QStringLiteral("/");
    QDir().mkpath(folder_);
    pool::SetupRecord& s = pool::state().Setup;
    s.SetText(u"UseNetworker", QStringLiteral("Y"));
    s.SetText(u"NetworkerPath", folder_);
    s.SetText(u"NetworkPending", QStringLiteral("N"));
    core::AppSettings().SetValue(QStringLiteral("Networker Pick Already Processed Warn"), QStringLiteral("N"));
    poolops::SavePool(QStringLiteral("NORMAL"));
  }
  void Lay(const char* file, const testsupport::PickFileRecipe& recipe) {
    testsupport::WritePickFile(folder_ + QLatin1String(file), testsupport::PickFileBytes(pool::state(), recipe));
  }
  static QStringList Rows(QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
  }

  // Deploy via Network from the menu: the rows whose file names end them selected and
  // processed, each Duplicate Found answered by `answer`, the window closed.
  NetworkProcess Process(const QStringList& files, const std::function<void(QDialog*)>& answer) {
    NetworkProcess run;
    // Two timers: Process runs inside the first one's handler, and a timer does not fire
    // again while its own handler runs.
    QTimer duplicates;
    duplicates.setInterval(10);
    QObject::connect(&duplicates, &QTimer::timeout, [&run, &answer] {
      auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!modal || modal->objectName() != QLatin1String("frmDuplicate")) return;
      const auto* submitted = testsupport::ControlAs<QLabel>(modal, QStringLiteral("LAB_Submitted"));
      run.Submitted << (submitted->isVisibleTo(modal) ? submitted->text() : QString());
      answer(modal);
    });
    duplicates.start();
    bool done = false;
    QTimer network;
    network.setInterval(10);
    QObject::connect(&network, &QTimer::timeout, [&] {
      auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (done || !modal || modal->objectName() != QLatin1String("Network")) return;
      auto* window = qobject_cast<collect_forms::Network*>(modal);
      if (!window || window->Loading()) return;
      done = true;
      auto* list = testsupport::ControlAs<QListWidget>(modal, QStringLiteral("NetworkList"));
      run.Before = Rows(list);
      for (int i = 0; i < list->count(); ++i) {
        for (const QString& file : files) {
          if (list->item(i)->text().endsWith(file)) list->item(i)->setSelected(true);
        }
      }
      Click(modal, QStringLiteral("BUT_Process"));
      Click(modal, QStringLiteral("BUT_Close"));
    });
    network.start();
    Trigger("MNU_DeployNetworker");
    EXPECT_TRUE(done) << "the Network window did not come up";
    return run;
  }

  static int Row(const char* name) {
    const pool::State& p = pool::state();
    for (int row = 1; row <= p.PlayerCount; ++row) {
      if (p.Players.PlayersID[row].trimmed() == QLatin1String(name)) return row;
    }
    return 0;
  }

  QString folder_;
};

// Dana saves twice in one minute after the manager has deleted an earlier file: her newer
// entry takes the free lower number. Whatever Duplicate Found is set to do, her newer picks
// are the ones kept, and the window tells the two entries apart by their times.
TEST_F(NetworkEntries, APlayersNewerEntryIsKeptWhenItHasTheLowerNumber) {
  const QString older = QStringLiteral("This entry was submitted on: 3/14/2013 9:15:07 AM\n"
                                       "The player on file was submitted on: 3/14/2013 9:15:42 AM\n"
                                       "This entry is older than the player on file.");
  const QString newer = QStringLiteral("This entry was submitted on: 3/14/2013 9:15:42 AM\n"
                                       "The player on file was submitted on: 3/14/2013 9:15:07 AM\n"
                                       "This entry is newer than the player on file.");
  const auto update = [](QDialog* d) { Click(d, QStringLiteral("BUT_AddUpdate")); };
  const auto skip = [](QDialog* d) {
    answerer().ExpectQuestion(core::IDYES);  // "Are you sure you want to skip Dana Whitfield?"
    Click(d, QStringLiteral("BUT_Skip"));
  };
  const QString sure = QStringLiteral("Are you sure you want to skip Dana Whitfield?");
  const struct Case {
    const char* Name;
    int DuplicateAction;
    std::vector<QStringList> Runs;  // the files chosen for each Process
    std::function<void(QDialog*)> Answer;
    QStringList Submitted;  // what each Duplicate Found said
    QStringList Prompts;
  } kCases[] = {
      {"updated without a question", 4, {{"PICK0001.BKP", "PICK0002.BKP", "PICK0003.BKP"}}, update, {}, {}},
      {"asked, and updated with the newer entry", 2, {{"PICK0001.BKP", "PICK0002.BKP", "PICK0003.BKP"}}, update,
       {newer}, {}},
      {"the newer entry loaded earlier, the older one skipped", 2, {{"PICK0001.BKP"}, {"PICK0002.BKP", "PICK0003.BKP"}},
       skip, {older}, {sure}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Name);
    answerer().Clear();
    // The pool as saved, with the two players it was made with.
    poolops::OpenPool(pool::state().PoolFilePath);
    pool::State& p = pool::state();
    ASSERT_EQ(p.PlayerCount, 2);
    p.Setup.SetInt(u"DuplicateAction", c.DuplicateAction);
    QDir(folder_).removeRecursively();
    QDir().mkpath(folder_);
    Lay("PICK0001.BKP", testsupport::PickFileRecipe().Id("Dana Whitfield").When("03-14-2013", "09:15:42").Pick(1).TieBreaker(152));
    Lay("PICK0002.BKP", testsupport::PickFileRecipe().Id("Dana Whitfield").When("03-14-2013", "09:15:07").Pick(0).TieBreaker(131));
    Lay("PICK0003.BKP", testsupport::PickFileRecipe().Id("Eli Moss").When("03-14-2013", "09:15:20").Pick(2).TieBreaker(97));

    QStringList submitted;
    for (size_t n = 0; n < c.Runs.size(); ++n) {
      const NetworkProcess run = Process(c.Runs[n], c.Answer);
      submitted += run.Submitted;
      // A player's files as he saved them; each row keeps its file's own time.
      if (n == 0) {
        EXPECT_EQ(run.Before, QStringList({"Dana Whitfield       Pending   03-14-2013 09:15am  PICK0002.BKP",
                                           "Dana Whitfield       Pending   03-14-2013 09:15am  PICK0001.BKP",
                                           "Eli Moss             Pending   03-14-2013 09:15am  PICK0003.BKP"}));
      }
    }
    EXPECT_EQ(submitted, c.Submitted);
    EXPECT_EQ(p.PlayerCount, 4);
    const int dana = Row("Dana Whitfield");
    const int eli = Row("Eli Moss");
    ASSERT_GT(dana, 0);
    ASSERT_GT(eli, 0);
    EXPECT_EQ(p.Players.PlayersTieBreaker[dana], 152);
    EXPECT_EQ(p.Players.PlayersPicks(dana, 1), 1);
    EXPECT_EQ(p.Players.PlayersEntryStamp[dana].trimmed(), QStringLiteral("3/14/2013 9:15:42 AM"));
    EXPECT_EQ(p.Players.PlayersTieBreaker[eli], 97);
    EXPECT_EQ(p.Players.PlayersPicks(eli, 1), 2);
    EXPECT_EQ(p.Players.PlayersEntryStamp[eli].trimmed(), QStringLiteral("3/14/2013 9:15:20 AM"));
    EXPECT_EQ(answerer().Prompts(), c.Prompts);
  }
}

}  // namespace
