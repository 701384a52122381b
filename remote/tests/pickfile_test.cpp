// The pick file: a network entry under the first free "PICK" name, never over another file;
// a saved entry under the player's name for it, replaced whole; the bytes the pool manager
// reads back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>

#include "core/clock.h"
#include "bracket/geometry.h"
#include "core/services.h"
#include "pool/pickfile.h"
#include "pool/records.h"
#include "pool/state.h"
#include "remote/pickfile.h"
#include "remote/state.h"
#include "remote/tests/wizardfill.h"
#include "remote/wizard.h"
#include "tests/support/remotepools.h"

namespace {

using testsupport::answerer;

// Makes the same bracket pool under different file names. The name decides how the entry leaves
// the wizard: network.dat submits it under a PICK name, any other name here saves it to a file the
// player chooses.
class PickFile : public testsupport::RemoteFixture {
 protected:
  // A 64-team bracket pool that asks for the total points of the final.
  QString BracketPool(const QString& path) {
    MakePool(path, {QStringLiteral("--name"), QStringLiteral("Office Pool"), QStringLiteral("--contact"),
                    QStringLiteral("Pat Admin")});
    AddPlayers(path, 3);
    EditPool(path, [](pool::PoolImage& i) {
      // Breaker 1 is the total points of the final and BreakTies 0 switches tie-breaking on;
      // together they give the wizard a total to ask for on page 15.
      i.Setup.SetInt(u"TieBreak1", 1);
      i.Setup.SetInt(u"BreakTies", 0);
      for (int slot = 1; slot <= 64; ++slot) i.Pairings.SetSlotName(slot, QStringLiteral("Team%1").arg(slot));
    });
    return path;
  }
  // The wizard works on the shared pool state, so Start must have loaded the pool before.
  std::unique_ptr<remote::PickWizard> OpenWizard() {
    auto wizard = std::make_unique<remote::PickWizard>(pool::state());
    wizard->Open();
    return wizard;
  }
  // Sorted by name, so tests can compare the whole list.
  QStringList PickFiles() const {
    return QDir(Program()).entryList({QStringLiteral("PICK*")}, QDir::Files, QDir::Name);
  }
};

TEST_F(PickFile, ANetworkEntryIsWrittenAsThePoolManagerReadsIt) {
  BracketPool(ProgramFile(QStringLiteral("network.dat")));
  // A fixed clock makes the date and time in the file's header predictable: 03-15-2013 and
  // 14:05:09.
  core::SetClock([] { return QDateTime(QDate(2013, 3, 15), QTime(14, 5, 9)); });
  ASSERT_TRUE(Start());
  auto wizard = OpenWizard();
  remote::WizardView& v = wizard->View();
  std::vector<int> pages{wizard->WizardPage()};
  while (wizard->WizardPage() != 16) {
    // Fill comes first and the special choices after it, so that they are what Next takes over
    // from the page.
    remotetest::Fill(*wizard);
    if (wizard->WizardPage() == 2) v.PlayerID = QStringLiteral("Doe, Jane");
    // The lower team of page 4's third game; on page 7 the lower team of the first game.
    const auto lower = [&](size_t frame) {
      // The view is set directly, so both flags have to be changed to leave just one team checked.
      v.Frames[frame].Team[0].Checked = false;
      v.Frames[frame].Team[1].Checked = true;
    };
    if (wizard->WizardPage() == 4) lower(2);
    if (wizard->WizardPage() == 7) lower(0);
    if (wizard->WizardPage() == 15) v.TotalPoints = QStringLiteral("147");
    wizard->Next();
    pages.push_back(wizard->WizardPage());
  }
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(v.NextCaption, QStringLiteral("&Submit Entry"));
  EXPECT_TRUE(v.Panel[5]);
  // On page 16 Next submits the entry instead of turning the page.
  wizard->Next();
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("Your entry has been submitted.\n\nYour pick sheet will now be displayed.")});
  EXPECT_TRUE(v.Closed);
  ASSERT_EQ(PickFiles(), QStringList{QStringLiteral("PICK0001.BKP")});
  // No temporary file is left beside it.
  EXPECT_EQ(QDir(Program()).entryList(QDir::Files).size(), 2);

  const QByteArray bytes = testsupport::ReadBytes(ProgramFile(QStringLiteral("PICK0001.BKP")));
  // A header of 200 bytes followed by a player record of 3000.
  ASSERT_EQ(bytes.size(), 3200);
  // Texts in the header have a fixed width and are filled up with blanks, here to 50 bytes.
  EXPECT_EQ(bytes.mid(0, 50), QByteArray("Doe, Jane").leftJustified(50, ' '));
  EXPECT_EQ(bytes.mid(50, 2), QByteArray("\x16\x43"));
  EXPECT_EQ(bytes.mid(52, 3), QByteArray("18 "));
  EXPECT_EQ(bytes.mid(55, 1), QByteArray("I"));
  EXPECT_EQ(bytes.mid(56, 10), QByteArray("03-15-2013"));
  EXPECT_EQ(bytes.mid(66, 8), QByteArray("14:05:09"));
  EXPECT_EQ(bytes.mid(74, 30), QByteArray("Pat Admin").leftJustified(30, ' '));
  // The length is given because the literal contains zero bytes; without it the array would end at
  // the first one.
  EXPECT_EQ(bytes.mid(104, 4), QByteArray("\x40\x00\x40\x00", 4));
  // Zeros fill the header up to byte 200, where the record starts (108 + 92).
  EXPECT_EQ(bytes.mid(108, 92), QByteArray(92, '\0'));

  pool::PlayerRecord record;
  ASSERT_TRUE(record.SetImage(bytes.mid(200)).ok());
  EXPECT_EQ(record.PlayerID().trimmed(), QStringLiteral("Doe, Jane"));
  // Game 11 is the third game of page 4, where the lower team was chosen.
  EXPECT_EQ(record.Pick(11), 5);
  // The lower team of page 7's first game, game 33, is the winner of game 2, so both games hold
  // the same pick.
  EXPECT_EQ(record.Pick(33), record.Pick(2));
  EXPECT_TRUE(record.Pick(2) == 2 || record.Pick(2) == 3);
  EXPECT_EQ(record.Int(u"Tie_Breaker"), 147);
  EXPECT_EQ(record.Int(u"SurvivorOutAt"), 100);
  EXPECT_EQ(record.Text(u"SurvivorPicks", 1), QStringLiteral("   "));
  EXPECT_EQ(record.Text(u"SurvivorPicks", 99), QStringLiteral("   "));
  EXPECT_EQ(record.Text(u"Route"), QStringLiteral("Y"));
  // 64 teams play 32 + 16 + 8 + 4 + 2 + 1 = 63 games, and each must have a pick.
  for (int game = 1; game <= 63; ++game) EXPECT_NE(record.Pick(game), bracket::NotPlayedCode(game)) << game;

  // Then the entry's own pick sheet, the loaded players set aside in memory.
  wizard->ShowPickSheetIfSaved();
  // The pool was loaded with three players; only the entry is left in the table for the report.
  EXPECT_EQ(pool::state().PlayerCount, 1);
  ASSERT_EQ(desktop_.Opened.size(), 1);
  const QString page = desktop_.Opened.first().toLocalFile();
  EXPECT_TRUE(testsupport::ReadBytes(page).contains("Doe, Jane"));
}

TEST_F(PickFile, ANetworkNameIsTheFirstFreeAndNeverTakenOver) {
  BracketPool(ProgramFile(QStringLiteral("network.dat")));
  ASSERT_TRUE(Start());
  pool::state().Player.SetText(u"PlayerID", QStringLiteral("Doe, Jane"));
  // Numbers 1 and 3 are taken, so the search has to find the gap at 2 and not go on from the
  // highest number.
  for (const char* name : {"PICK0001.BKP", "PICK0003.BKP"}) testsupport::WriteBytes(ProgramFile(name), "taken");
  EXPECT_EQ(remote::NextPickFileName(), 2);
  EXPECT_EQ(remote::pickSave().PickFilePath, ProgramFile(QStringLiteral("PICK0002.BKP")));

  // A name that appears while the file is written moves it on to the next.
  testsupport::WriteBytes(ProgramFile(QStringLiteral("PICK0002.BKP")), "came meanwhile");
  // Number 2 was free when asked for but is taken now, and so is 3, so the write ends up at 4.
  ASSERT_TRUE(remote::WriteNetworkPickFile(2));
  EXPECT_EQ(remote::pickSave().PickFilePath, ProgramFile(QStringLiteral("PICK0004.BKP")));
  EXPECT_EQ(testsupport::ReadBytes(ProgramFile(QStringLiteral("PICK0002.BKP"))), QByteArray("came meanwhile"));
  EXPECT_EQ(testsupport::ReadBytes(ProgramFile(QStringLiteral("PICK0004.BKP"))).size(), 3200);
  // The three files that were there before and the new one.
  EXPECT_EQ(PickFiles().size(), 4);
  EXPECT_TRUE(answerer().Boxes().empty());
}

TEST_F(PickFile, AFullNetworkFolderTakesNoMoreEntries) {
  BracketPool(ProgramFile(QStringLiteral("network.dat")));
  ASSERT_TRUE(Start());
  for (int n = 1; n <= 9999; ++n) {
    // Empty files are enough, since a name counts as taken as soon as the file exists.
    QFile file(ProgramFile(remote::PickFileName(n)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Compared after the refusal, so a temporary file left behind would show as well.
  const QStringList before = QDir(Program()).entryList(QDir::Files);
  std::array<int, 33> points{};
  EXPECT_FALSE(remote::SavePickFile(points, QString()));
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("Then number of pick sheets on the network has exceed the 10,000 limit.  Please "
                                       "contact your pool administrator.")});
  EXPECT_EQ(QDir(Program()).entryList(QDir::Files), before);
  // The list of names cannot tell whether a file was written over; the first and the last still
  // being empty does.
  for (const QString& name : {QStringLiteral("PICK0001.BKP"), QStringLiteral("PICK9999.BKP")}) {
    EXPECT_EQ(QFileInfo(ProgramFile(name)).size(), 0);
  }
}

// The pool is not network.dat, so the last page offers to save the entry. The test then goes
// through browsing, refusing and agreeing to replace a file, and an empty name.
TEST_F(PickFile, ASavedEntryGoesToThePlayersFile) {
  const QString path = BracketPool(Temp(QStringLiteral("mail/Office.bkr")));
  ASSERT_TRUE(Start({path}));
  auto wizard = OpenWizard();
  remotetest::WalkToEnd(*wizard);
  remote::WizardView& v = wizard->View();
  ASSERT_EQ(wizard->WizardPage(), 16);
  EXPECT_TRUE(v.Panel[6]);
  EXPECT_EQ(v.SubmitSaveTitle, QStringLiteral("Save Your Entry!"));
  EXPECT_EQ(v.NextCaption, QStringLiteral("&Save Entry"));
  // The suggested file lies in the program's folder, although the pool was opened from another
  // one.
  EXPECT_EQ(v.SaveFile, Program() + QStringLiteral("/mypicks.bkp"));

  // Browse: a name without the extension gets it; one with it in any case keeps it.
  QString chosen;
  // Reads chosen by reference, so each later assignment changes the next answer; an empty one
  // stands for Cancel, which must leave SaveFile alone.
  core::services().RunFileDialog = [&](const core::FileDialogRequest& r) -> std::optional<QString> {
    EXPECT_EQ(r.Action, 2);
    EXPECT_EQ(r.Title, QStringLiteral("Save Picks File"));
    EXPECT_EQ(r.Filter, QStringLiteral("Remote Pool Files (*.bkp)|*.bkp|All Files (*.*)|*.*"));
    // The dialog does not ask about an existing file, because the wizard asks when it saves;
    // otherwise the player would be asked twice.
    EXPECT_FALSE(r.OverwritePrompt);
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
  };
  wizard->BrowseSaveFile();
  EXPECT_EQ(v.SaveFile, Program() + QStringLiteral("/mypicks.bkp"));
  chosen = Temp(QStringLiteral("entry"));
  wizard->BrowseSaveFile();
  EXPECT_EQ(v.SaveFile, Temp(QStringLiteral("entry.bkp")));
  EXPECT_EQ(v.Focus, QStringLiteral("TXT_SaveFile"));
  chosen = Temp(QStringLiteral("x.BKP"));
  wizard->BrowseSaveFile();
  EXPECT_EQ(v.SaveFile, Temp(QStringLiteral("x.BKP")));

  // An existing file is replaced only when the player agrees, and then whole.
  const QByteArray old(5000, 'o');
  testsupport::WriteBytes(v.SaveFile, old);
  answerer().ExpectQuestion(core::IDNO);
  wizard->Next();
  ASSERT_EQ(answerer().Boxes().size(), 1u);
  EXPECT_EQ(answerer().Boxes()[0].prompt, QStringLiteral("The file already exists.  Overwrite it?"));
  EXPECT_EQ(answerer().Boxes()[0].title, QStringLiteral("File Exists"));
  // The second button, No, is the default, so pressing Enter does not replace the file.
  EXPECT_EQ(answerer().Boxes()[0].buttons, core::MB_YESNO | core::MB_ICONEXCLAMATION | core::MB_DEFBUTTON2);
  EXPECT_EQ(testsupport::ReadBytes(v.SaveFile), old);
  // After No the wizard stays open on the last page, and the player can try again or choose
  // another name.
  EXPECT_EQ(wizard->WizardPage(), 16);
  EXPECT_FALSE(v.Closed);

  answerer().Clear();
  answerer().ExpectQuestion(core::IDYES);
  wizard->Next();
  EXPECT_EQ(testsupport::ReadBytes(v.SaveFile).size(), 3200);
  // The question comes first, then the confirmation that names the saved file.
  ASSERT_EQ(answerer().Boxes().size(), 2u);
  EXPECT_EQ(answerer().Boxes()[1].prompt,
            QStringLiteral("Your pick sheet has been saved as: \n\n") + Temp(QStringLiteral("x.BKP")) +
                QStringLiteral("\n\nDON'T FORGET TO SEND THIS FILE TO YOUR POOL ADMINISTRATOR!\n\nYour pick sheet "
                               "will now be displayed.  Your pick sheet is a visual copy of your picks that you can "
                               "view."));
  EXPECT_TRUE(v.Closed);
  // A saved entry leaves no PICK file in the program's folder.
  EXPECT_TRUE(PickFiles().isEmpty());

  // An empty name is refused.
  auto again = OpenWizard();
  remotetest::WalkToEnd(*again);
  // A name of blanks alone counts as empty.
  again->View().SaveFile = QStringLiteral("  ");
  answerer().Clear();
  again->Next();
  EXPECT_EQ(answerer().Prompts(),
            QStringList{QStringLiteral("Please enter a file name where you would like to save your picks.")});
}

}  // namespace
