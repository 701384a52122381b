// The pick-source file dialog's loads offscreen: remote pick files chosen several at once,
// and another pool file through the Import window with its pairing checks and statistics.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "bracket/bracketsize.h"
#include "collect/forms/ChooseImport.h"
#include "collect/forms/Import.h"
#include "core/services.h"
#include "pool/poolfile.h"
#include "tests/support/answerer.h"
#include "tests/support/pickfiles.h"
#include "tests/support/webinfixture.h"

namespace {

using testsupport::answerer;
using testsupport::Click;
using testsupport::ControlAs;

// Fixture for tests that start at ChooseImportFile: SetUp replaces the file dialog with a lambda
// that returns the member answer. A test fills answer, sets PickSourceMode and then makes the
// call; a test that expects the Import window also queues a zero timer first to work it.
class ImportWindow : public collecttest::WebInFixture {
 protected:
  void SetUp() override {
    WebInFixture::SetUp();
    // The lambda reads answer when the dialog is asked for, so a test may assign it after SetUp.
    // The optional always holds a value, so this dialog never acts as cancelled.
    core::services().RunFileDialog = [this](const core::FileDialogRequest&) { return std::optional<QString>(answer); };
  }
  void TearDown() override {
    // The lambda holds a pointer to this fixture while the services object outlives it, so it has
    // to go before the fixture does.
    core::services().RunFileDialog = {};
    WebInFixture::TearDown();
  }
  QString OtherPool(int size, int players) {
    pool::State other;
    testsupport::ShapeLookPool(other, size, "B");
    if (size != 64) bracket::ApplyBracketSize(size, 64, -1, size, size, other);
    other.Setup.SetText(u"Version_Number", pool::kDataFileVersion);
    other.Setup.SetText(u"Tourney_Name", QStringLiteral("Bits & Pieces Cup"));
    other.Setup.SetText(u"Contact_Name", QStringLiteral("Lee"));
    pool::PoolImage image{other.Setup, other.Pairings, other.Report, {}};
    // Records go in from the highest number down, so with ten players the file begins with Player
    // 10 and ends with Player 01. A list shown in file order would then fail the check for sorted
    // names.
    for (int i = players; i >= 1; --i) {
      pool::PlayerRecord r;
      r.Clear();
      // Padding to two digits makes text order match number order; unpadded, "Player 10" would
      // sort before "Player 2".
      r.SetText(u"PlayerID", QStringLiteral("Player %1").arg(i, 2, 10, QChar('0')));
      image.Players.push_back(r);
    }
    const QString path = dir.file("other.bk");
    // The local QFile is flushed and closed by its destructor on return, so a caller holding the
    // path finds a complete file.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_TRUE(pool::WritePoolImage(file, image).ok());
    return path;
  }
  QString answer;
};

TEST_F(ImportWindow, RemotePickFilesChosenTogetherLoadOneByOne) {
  P().Setup.SetInt(u"DuplicateAction", 4);
  for (const char* name : {"a.bkp", "b.bkp"}) {
    testsupport::WritePickFile(dir.file(name), testsupport::PickFileBytes(P(), testsupport::PickFileRecipe().Id(name)));
  }
  // A multiple choice comes back as the folder followed by the bare file names, separated by null
  // characters. The nulls are added as QChar(0) because one inside a plain literal would end the
  // string early.
  answer = dir.path() + QChar(0) + "a.bkp" + QChar(0) + "b.bkp";
  poolops::incoming().PickSourceMode = QStringLiteral("R");
  collect_forms::ChooseImportFile();
  EXPECT_EQ(answerer().Prompts(), QStringList({"The picks for 2 remote players have been successfully loaded."}));
  EXPECT_EQ(P().PlayerCount, 2);
}

TEST_F(ImportWindow, ThePairingIsCheckedAndTheChosenPlayersImported) {
  answer = OtherPool(64, 10);
  poolops::incoming().PickSourceMode = QStringLiteral("I");
  bool shown = false;
  // Queued before ChooseImportFile because that call stays in the modal window's event loop; the
  // timer fires inside that loop. A failed ASSERT only leaves the lambda, so the shown flag is
  // checked afterwards to prove that the body ran.
  QTimer::singleShot(0, [&] {
    auto* window = qobject_cast<collect_forms::Import*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    shown = true;
    EXPECT_EQ(window->windowTitle(), "Import File");
    EXPECT_EQ(ControlAs<QLabel>(window, "LAB_ImportName")->text(), "Bits & Pieces Cup");
    EXPECT_EQ(ControlAs<QGroupBox>(window, "LAB_Players")->title(), "Players - 10");
    EXPECT_EQ(ControlAs<QGroupBox>(window, "Frame_Regions")->title(), "Region Matchups");
    auto* list = ControlAs<QListWidget>(window, "ImportPlayers");
    ASSERT_EQ(list->count(), 10);
    EXPECT_EQ(list->item(0)->text(), "Player 01") << "sorted by name";
    for (int i : {0, 2, 4}) list->item(i)->setSelected(true);
    EXPECT_EQ(ControlAs<QLabel>(window, "LAB_PlayersToImport")->text(), "3");
    EXPECT_EQ(ControlAs<QLabel>(window, "LAB_TotalPlayers")->text(), "3");
    testsupport::Screenshot(window, "import_window");

    // 1-3-2-4 mixes regions that do not meet: refused, nothing imported.
    ControlAs<QComboBox>(window, "ImportRegion2")->setCurrentIndex(2);
    ControlAs<QComboBox>(window, "ImportRegion3")->setCurrentIndex(1);
    Click(window, "BUT_Import");
    // value(0) gives an empty string when no prompt was raised, so a missing refusal fails here
    // instead of indexing past the end.
    EXPECT_TRUE(answerer().Prompts().value(0).contains("do not meet in the finals"));
    EXPECT_EQ(P().PlayerCount, 0);
    ControlAs<QComboBox>(window, "ImportRegion2")->setCurrentIndex(1);
    ControlAs<QComboBox>(window, "ImportRegion3")->setCurrentIndex(2);
    // Drops the refusal so that the later comparison sees the statistics prompt alone.
    answerer().Clear();
    Click(window, "BUT_Import");
  });
  collect_forms::ChooseImportFile();
  EXPECT_TRUE(shown);
  // Ten players are in the file and rows 0, 2 and 4 were selected, which makes 3 imported and 7
  // skipped.
  EXPECT_EQ(answerer().Prompts(),
            QStringList({"Import statistics...\n\nImported:  3\nSkipped:   7\nErrors:      0"}));
  EXPECT_EQ(P().PlayerCount, 3);
  EXPECT_EQ(core::AppSettings().Value("Import IDs Only"), "N");
}

TEST_F(ImportWindow, AnotherBracketSizeForcesPlayerInfoOnlyAndAnEmptyFileOffersNothing) {
  answer = OtherPool(32, 0);
  poolops::incoming().PickSourceMode = QStringLiteral("I");
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* window = qobject_cast<collect_forms::Import*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    shown = true;
    auto* infoOnly = ControlAs<QCheckBox>(window, "BUT_IDsOnly");
    EXPECT_TRUE(infoOnly->isChecked());
    EXPECT_FALSE(infoOnly->isEnabled());
    EXPECT_FALSE(ControlAs<QGroupBox>(window, "Frame_Regions")->isVisible());
    auto* list = ControlAs<QListWidget>(window, "ImportPlayers");
    // With no players in the file the list still has one row, the word None, and is disabled so
    // that the row cannot be chosen.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "None");
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(ControlAs<QPushButton>(window, "BUT_Import")->isEnabled());
    // Import is disabled here, so the test closes the window itself to let ChooseImportFile
    // return.
    window->reject();
  });
  collect_forms::ChooseImportFile();
  EXPECT_TRUE(shown);
  ASSERT_EQ(answerer().Prompts().size(), 1) << "the bracket-size message alone";
  EXPECT_TRUE(answerer().Prompts()[0].endsWith("is intended for a 32 team pool so you will only be able to load player "
                                               "information into this pool."));
}

}  // namespace
