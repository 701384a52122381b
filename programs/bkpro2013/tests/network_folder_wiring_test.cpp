// Deploy via Network into a folder whose parent is missing: the program makes only the last
// folder of the path, so it offers nothing and names the folder that is missing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <memory>

#include "bracket/byes.h"
#include "collect/forms/Install.h"
#include "core/forms/qtfeedback.h"
#include "core/paths.h"
#include "pool/state.h"
#include "programs/bkpro2013/tests/wiringfixture.h"
#include "tests/support/answerer.h"
#include "tests/support/bytes.h"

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

}  // namespace
