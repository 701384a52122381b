// The players' program as a player meets it: the pool manager deploys it into a network
// folder through its own windows, the built program is started there as its own process and
// a player's entry is typed into its windows (tests/support/uidriver.cpp); the pick file it
// writes comes back into the manager through the network folder and Load Remote Picks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include "bracket/byes.h"
#include "collect/forms/Install.h"
#include "collect/forms/Network.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "pool/poolfile.h"
#include "programs/bkpro2013/tests/builtmanager.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "remote/wizard.h"
#include "tests/support/answerer.h"
#include "tests/support/support.h"

namespace {

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

// What the player types. The name's letters are outside ASCII, the department holds "&".
struct Entry {
  QString Name = QStringLiteral("Müller, Jürgen");
  QString Department = QStringLiteral("Accounts & Payroll");
  QString Phone = QStringLiteral("555-0101");
  QString Mail = QStringLiteral("j.mueller@example.com");
  QString TieBreaker = QStringLiteral("143");
};

class RemoteRoundTrip : public bkpro2013test::Wiring {
 protected:
  void SetUp() override {
    Wiring::SetUp();
    ASSERT_NO_FATAL_FAILURE(InstallPlayersProgram());
    office_ = OpenNewPool(QStringLiteral("office.bk"));
    pool::SetupRecord& s = pool::state().Setup;
    const struct {
      const char16_t* Member;
      const char* Value;
    } kTexts[] = {{u"Contact_Name", "Pat Admin"},      {u"Tourney_Name", "Office Pool"},  {u"PlayerIDLAB", "Name"},
                  {u"PlayerInfo1LAB", "Department"}, {u"PlayerInfo2LAB", "Phone"},     {u"PlayerInfo3LAB", "E-mail"},
                  {u"PlayerInfo4LAB", "Paid"},       {u"PlayerInfo5LAB", "(Not used)"}};
    for (const auto& t : kTexts) ASSERT_TRUE(s.SetText(t.Member, QString::fromUtf8(t.Value)));
    // Every pairing entered, each team by a name of its own.
    for (int slot = 1; slot <= s.Int(u"NumberOfTeams"); ++slot) {
      pool::state().Pairings.SetSlotName(slot, QStringLiteral("Team %1").arg(slot, 2, 10, QLatin1Char('0')));
    }
    ASSERT_EQ(bracket::TeamEntryStatus(pool::state()), QStringLiteral("ALL"));
    // The tie breaker is a guess of the final's total points.
    s.SetInt(u"TieBreak1", 1);
    s.SetInt(u"BreakTies", 0);
    poolops::SavePool(QStringLiteral("NORMAL"));
  }

  // Deploy via Network switched on through the program's windows, into a new "bkremote"
  // folder of share/; that folder.
  QString DeployViaNetwork() {
    const QString share = dir_.file(QStringLiteral("share"));
    QDir().mkpath(share);
    QTimer::singleShot(0, [share] {
      QWidget* network = QApplication::activeModalWidget();
      ASSERT_NE(network, nullptr);
      QTimer::singleShot(0, [share] {
        auto* browser = qobject_cast<collect_forms::Browser*>(QApplication::activeModalWidget());
        ASSERT_NE(browser, nullptr);
        browser->ShowFolder(share);
        Click(browser, QStringLiteral("BUT_Ok"));
      });
      answerer().ExpectQuestion(core::IDYES);  // the new folder is made
      Click(network, QStringLiteral("UseNetworker"));
      Click(network, QStringLiteral("BUT_Close"));
    });
    Trigger("MNU_DeployNetworker");
    EXPECT_EQ(pool::state().Setup.Text(u"UseNetworker"), QStringLiteral("Y")) << answerer().Prompts().join("\n").toStdString();
    poolops::SavePool(QStringLiteral("NORMAL"));
    return share + QStringLiteral("/bkremote/");
  }

  QString office_;
};

// A player's whole entry: the pool title read, the wizard walked from the welcome page to
// Submit, the pick sheet's box answered, the program left.
QStringList EntrySteps(const Entry& e) {
  QStringList steps = {QStringLiteral("wait BKNET"), QStringLiteral("label LAB_PoolTitle"),
                       QStringLiteral("release GoName(2)"), QStringLiteral("wait PickWiz"),
                       QStringLiteral("click BUT_Next"), QStringLiteral("wait PlayerID"),
                       QStringLiteral("text PlayerID ") + e.Name, QStringLiteral("text PlayerInfo1 ") + e.Department,
                       QStringLiteral("text PlayerInfo2 ") + e.Phone, QStringLiteral("text PlayerInfo3 ") + e.Mail,
                       QStringLiteral("click PlayerInfo4"), QStringLiteral("click BUT_Next")};
  for (int page = 3; page <= 14; ++page) steps << QStringLiteral("picks") << QStringLiteral("click BUT_Next");
  steps << QStringLiteral("wait TotalPoints") << QStringLiteral("text TotalPoints ") + e.TieBreaker
        << QStringLiteral("click BUT_Next") << QStringLiteral("shows BUT_Next Submit Entry")
        << QStringLiteral("click BUT_Next") << QStringLiteral("box OK")  // submitted
        << QStringLiteral("box OK")                                       // no browser offscreen
        << QStringLiteral("wait BKNET") << QStringLiteral("release GoName(9)") << QStringLiteral("closed");
  return steps;
}

// The record the same choices make under the wizard's rules, on the pool copy the player
// had: each page's option chosen by the caption the player clicked.
pool::PlayerRecord SameChoices(const QString& copy, const Entry& e, const QStringList& log) {
  pool::PoolImage image;
  QFile in(copy);
  EXPECT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pool::ReadPoolImage(in, image).ok());
  pool::State pool;
  pool.Setup = image.Setup;
  pool.Pairings = image.Pairings;
  pool.Report = image.Report;
  remote::PickWizard wizard(pool);
  wizard.Open();
  wizard.Next();
  remote::WizardView& v = wizard.View();
  v.PlayerID = e.Name;
  v.Info[0].Text = e.Department;
  v.Info[1].Text = e.Phone;
  v.Info[2].Text = e.Mail;
  v.Checks[0].Checked = true;
  wizard.Next();
  QStringList picks = log.filter(QRegularExpression(QStringLiteral("^pick ")));
  while (wizard.WizardPage() >= 3 && wizard.WizardPage() <= 14) {
    for (int k = 0; k < remote::PickPageOf(wizard.WizardPage()).Games; ++k) {
      remote::GameFrameView& frame = v.Frames[static_cast<size_t>(k)];
      if (!frame.Visible) continue;
      EXPECT_FALSE(picks.isEmpty()) << "page " << wizard.WizardPage();
      if (picks.isEmpty()) return pool.Player;
      const QString clicked = picks.takeFirst().section(QLatin1Char('|'), 2);
      const int side = frame.Team[0].Caption == clicked ? 0 : 1;
      EXPECT_EQ(frame.Team[static_cast<size_t>(side)].Caption, clicked) << "page " << wizard.WizardPage();
      frame.Team[static_cast<size_t>(side)].Checked = true;
    }
    const int before = wizard.WizardPage();
    wizard.Next();
    if (wizard.WizardPage() == before) break;
  }
  EXPECT_TRUE(picks.isEmpty());
  EXPECT_EQ(wizard.WizardPage(), 15);
  v.TotalPoints = e.TieBreaker;
  wizard.Next();
  return pool.Player;
}

// The player's row in the manager holds exactly what the player entered.
void ExpectEntryArrived(const pool::PlayerRecord& expected, const Entry& e) {
  const pool::State& p = pool::state();
  ASSERT_EQ(p.PlayerCount, 3);  // Able, Baker and the player
  const int n = 3;
  EXPECT_EQ(p.Players.PlayersID[n].trimmed(), e.Name);
  EXPECT_EQ(p.Players.PlayersInfo1[n].trimmed(), e.Department);
  EXPECT_EQ(p.Players.PlayersInfo2[n].trimmed(), e.Phone);
  EXPECT_EQ(p.Players.PlayersInfo3[n].trimmed(), e.Mail);
  EXPECT_EQ(p.Players.PlayersInfo4[n], QStringLiteral("Y"));
  EXPECT_EQ(p.Players.PlayersTieBreaker[n], e.TieBreaker.toInt());
  int differing = 0;
  for (int game = 1; game <= 63; ++game) {
    if (p.Players.PlayersPicks(n, game) != expected.Pick(game)) ++differing;
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(RemoteRoundTrip, TheDeployedProgramStartsFromTheNetworkFolderAndItsEntryArrivesBothWays) {
  const QString folder = DeployViaNetwork();
  const QFileInfo deployed(folder + QStringLiteral("bkremote"));
  ASSERT_TRUE(deployed.isFile());
  EXPECT_EQ(deployed.permissions(), QFileInfo(core::AppFilePath(core::FILE_REMOTE_PROGRAM)).permissions());

  const Entry entry;
  const bkpro2013test::PlayersRun run = bkpro2013test::RunPlayersProgram(dir_.path(), folder, {}, EntrySteps(entry));
  ASSERT_EQ(run.Error, QProcess::UnknownError) << "the deployed program did not start";
  ASSERT_EQ(run.ExitCode, 0) << run.Log.join(QLatin1Char('\n')).toStdString();
  // It opened the pool copy beside it.
  EXPECT_TRUE(run.Log.contains(QStringLiteral("label LAB_PoolTitle Office Pool")));
  EXPECT_EQ(run.Log.filter(QRegularExpression(QStringLiteral("^pick "))).size(), 63);
  const QString pickFile = folder + QStringLiteral("PICK0001.BKP");
  ASSERT_TRUE(QFileInfo(pickFile).isFile());
  // The player also keeps a copy to hand over.
  const QString handed = dir_.file(QStringLiteral("handed.bkp"));
  const QString handedAgain = dir_.file(QStringLiteral("handed-again.bkp"));
  ASSERT_TRUE(QFile::copy(pickFile, handed) && QFile::copy(pickFile, handedAgain));
  const pool::PlayerRecord expected = SameChoices(folder + QStringLiteral("network.dat"), entry, run.Log);

  // Through the network folder: the row listed, processed, marked.
  answerer().Clear();
  QTimer::singleShot(0, [] {
    auto* network = qobject_cast<collect_forms::Network*>(QApplication::activeModalWidget());
    ASSERT_NE(network, nullptr);
    ASSERT_TRUE(testsupport::WaitFor([&] { return !network->Loading(); }, 3000));
    auto* list = ControlAs<QListWidget>(network, QStringLiteral("NetworkList"));
    ASSERT_EQ(list->count(), 1);
    list->item(0)->setSelected(true);
    Click(network, QStringLiteral("BUT_Process"));
    Click(network, QStringLiteral("BUT_Close"));
  });
  Trigger("MNU_DeployNetworker");
  {
    SCOPED_TRACE("network folder");
    ExpectEntryArrived(expected, entry);
  }
  EXPECT_EQ(testsupport::ReadBytes(pickFile).at(55), 'C');

  // Remote > Load Remote Picks, on the pool as saved.
  pool::state().PoolChanged = QStringLiteral("N");
  poolops::OpenPool(office_);
  ASSERT_EQ(pool::state().PlayerCount, 2);
  core::services().RunFileDialog = [&](const core::FileDialogRequest& request) -> std::optional<QString> {
    EXPECT_EQ(request.Title, QStringLiteral("Load Remote Picks"));
    return handed;
  };
  answerer().Clear();
  Trigger("Deploy_Load_Picks");
  EXPECT_EQ(answerer().Prompts().last(), QStringLiteral("The picks for 1 remote players have been successfully loaded."));
  {
    SCOPED_TRACE("Load Remote Picks");
    ExpectEntryArrived(expected, entry);
  }

  // Another pool of the same template and administrator: the pick file names neither pool,
  // so nothing tells them apart and it loads without a question.
  pool::state().PoolChanged = QStringLiteral("N");
  poolops::OpenPool(office_);
  pool::state().Setup.SetText(u"Tourney_Name", QStringLiteral("Second Office Pool"));
  pool::state().PoolFilePath = dir_.file(QStringLiteral("second.bk"));
  poolops::SavePool(QStringLiteral("NORMAL"));
  poolops::OpenPool(pool::state().PoolFilePath);
  core::services().RunFileDialog = [&](const core::FileDialogRequest&) -> std::optional<QString> { return handedAgain; };
  answerer().Clear();
  Trigger("Deploy_Load_Picks");
  {
    SCOPED_TRACE("another pool");
    ExpectEntryArrived(expected, entry);
  }
}

}  // namespace
