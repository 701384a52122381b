// Duplicate Found shows when the incoming entry was submitted beside when the player on file
// was, so that two entries of one player can be told apart.
#include <QLabel>

#include "poolops/incoming.h"
#include "ui/entry/frmDuplicate.h"
#include "ui/entry/tests/entryfixture.h"

namespace {

class DuplicateSubmittedTest : public entrytest::EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    pool::AddPlayerRow(P());
    P().Players.PlayersID.Set(1, QStringLiteral("Ann"));
    P().Player.SetText(u"PlayerID", QStringLiteral("Ann"));
  }
  // The dialog for the incoming Ann: matched to the player on file, or to no one.
  QString Shown(bool duplicate, const char* shot = nullptr) {
    poolops::Incoming in;
    in.NewPlayerID = duplicate ? QStringLiteral("Ann") : QString();
    in.DuplicateRow = duplicate ? 1 : 0;
    ui_entry::frmDuplicate dialog(in, P());
    dialog.show();
    if (shot) testsupport::Screenshot(&dialog, QLatin1String(shot));
    const QLabel* label = testsupport::ControlAs<QLabel>(&dialog, QStringLiteral("LAB_Submitted"));
    return label->isVisible() ? label->text() : QString();
  }
};

TEST_F(DuplicateSubmittedTest, BothSubmissionTimesShowWhereThereAreTwoEntries) {
  P().Player.SetText(u"EntryStamp", QStringLiteral("3/7/2013 9:00:00 AM"));
  P().Players.PlayersEntryStamp.Set(1, QStringLiteral("3/7/2013 9:01:00 AM"));
  EXPECT_EQ(Shown(true, "duplicate_found_submitted"),
            QStringLiteral("This entry was submitted on: 3/7/2013 9:00:00 AM\n"
                           "The player on file was submitted on: 3/7/2013 9:01:00 AM"));

  // A player entered by hand has no time of his own.
  P().Players.PlayersEntryStamp.Set(1, QString());
  EXPECT_EQ(Shown(true), QStringLiteral("This entry was submitted on: 3/7/2013 9:00:00 AM\n"
                                        "The player on file has no submission time."));
  // Nothing to compare: no player on file, or an entry without a time.
  EXPECT_EQ(Shown(false), QString());
  P().Player.SetText(u"EntryStamp", QString());
  EXPECT_EQ(Shown(true), QString());
}

}  // namespace
