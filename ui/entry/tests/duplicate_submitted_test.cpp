// Duplicate Found shows when the incoming entry was submitted beside when the player on file
// was, so that two entries of one player can be told apart, and for an entry of an entries
// file which of the two comes later there.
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
    in.EntryPlace = place;
    if (place > 0) {
      in.PlaceOnFile = [this](int row) {
        asked << row;
        return placeOnFile;
      };
    }
    ui_entry::frmDuplicate dialog(in, P());
    dialog.show();
    if (shot) testsupport::Screenshot(&dialog, QLatin1String(shot));
    const QLabel* label = testsupport::ControlAs<QLabel>(&dialog, QStringLiteral("LAB_Submitted"));
    return label->isVisible() ? label->text() : QString();
  }

  // The entry's place in the entries file (0: not from one) and the place the loader gives
  // for the player on file; the rows it was asked about.
  int place = 0;
  int placeOnFile = 0;
  QList<int> asked;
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

// The times alone can mislead where the server's clock was set back: the window also says
// which entry comes later in the entries file, as the loader tells the places.
TEST_F(DuplicateSubmittedTest, TheEntriesFileSaysWhichEntryComesLater) {
  P().Player.SetText(u"EntryStamp", QStringLiteral("3/7/2013 5:39:36 PM"));
  P().Players.PlayersEntryStamp.Set(1, QStringLiteral("3/7/2013 5:40:36 PM"));
  const QString times = QStringLiteral("This entry was submitted on: 3/7/2013 5:39:36 PM\n"
                                       "The player on file was submitted on: 3/7/2013 5:40:36 PM");
  const struct Case {
    const char* name;
    int place, placeOnFile;
    QString said;  // after the times
  } kCases[] = {
      {"a later entry with an earlier time", 4, 2,
       "\nIn the entries file this entry comes after the one the player on file came from."},
      {"an earlier entry", 2, 4, "\nIn the entries file this entry comes before the one the player on file came from."},
      {"a player on file from elsewhere", 3, 0, "\nThe player on file did not come from this entries file."},
      {"an entry from no entries file", 0, 0, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    place = c.place;
    placeOnFile = c.placeOnFile;
    asked.clear();
    EXPECT_EQ(Shown(true, c.place == 4 ? "duplicate_found_file_order" : nullptr), times + c.said);
    EXPECT_EQ(asked, c.place > 0 ? QList<int>{1} : QList<int>{});
  }

  // Without times the place is said alone; a player not on file has no place to compare.
  P().Player.SetText(u"EntryStamp", QString());
  place = 4;
  placeOnFile = 2;
  EXPECT_EQ(Shown(true), QStringLiteral("In the entries file this entry comes after the one the player on file came from."));
  asked.clear();
  EXPECT_EQ(Shown(false), QString());
  EXPECT_TRUE(asked.isEmpty());
}

}  // namespace
