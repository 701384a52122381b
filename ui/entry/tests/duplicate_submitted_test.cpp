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

// Outside an entries file (a pick file) the times alone say which of the two entries is newer.
TEST_F(DuplicateSubmittedTest, BothSubmissionTimesShowWhereThereAreTwoEntries) {
  const QString times = QStringLiteral("This entry was submitted on: 3/7/2013 9:00:07 AM\n"
                                       "The player on file was submitted on: ");
  const struct Case {
    const char* name;
    const char* onFile;
    const char* said;
    const char* shot;
  } kCases[] = {
      {"older by seconds", "3/7/2013 9:00:42 AM", "This entry is older than the player on file.", nullptr},
      {"newer by a day", "3/6/2013 9:00:42 AM", "This entry is newer than the player on file.", "duplicate_found_newer"},
      {"the same second", "3/7/2013 9:00:07 AM", "This entry and the player on file were submitted at the same time.",
       nullptr},
  };
  P().Player.SetText(u"EntryStamp", QStringLiteral("3/7/2013 9:00:07 AM"));
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    P().Players.PlayersEntryStamp.Set(1, QLatin1String(c.onFile));
    EXPECT_EQ(Shown(true, c.shot),
              times + QLatin1String(c.onFile) + QLatin1Char('\n') + QLatin1String(c.said));
  }
  // A time that does not read is shown as it is, with nothing said of which is newer.
  P().Players.PlayersEntryStamp.Set(1, QStringLiteral("sometime in March"));
  EXPECT_EQ(Shown(true), times + QStringLiteral("sometime in March"));
  P().Player.SetText(u"EntryStamp", QStringLiteral("3/7/2013 9:00:00 AM"));

  // A player entered by hand has no time of his own.
  P().Players.PlayersEntryStamp.Set(1, QString());
  EXPECT_EQ(Shown(true), QStringLiteral("This entry was submitted on: 3/7/2013 9:00:00 AM\n"
                                        "The player on file has no submission time."));
  // Nothing to compare: no player on file, or an entry without a time.
  EXPECT_EQ(Shown(false), QString());
  P().Player.SetText(u"EntryStamp", QString());
  EXPECT_EQ(Shown(true), QString());
}

// The times alone can mislead where the server's clock was set back: beside which time is
// the older, as the duplicate rules judge it on every road, the window also says which entry
// comes later in the entries file, as the loader tells the places.
TEST_F(DuplicateSubmittedTest, TheEntriesFileSaysWhichEntryComesLater) {
  P().Player.SetText(u"EntryStamp", QStringLiteral("3/7/2013 5:39:36 PM"));
  P().Players.PlayersEntryStamp.Set(1, QStringLiteral("3/7/2013 5:40:36 PM"));
  const QString times = QStringLiteral("This entry was submitted on: 3/7/2013 5:39:36 PM\n"
                                       "The player on file was submitted on: 3/7/2013 5:40:36 PM\n"
                                       "This entry is older than the player on file.");
  const struct Case {
    const char* name;
    int place, placeOnFile;
    QString said;  // after the times
  } kCases[] = {
      {"a later entry with an earlier time", 4, 2,
       "\nIn the entries file this entry comes after the one the player on file came from."},
      {"an earlier entry", 2, 4, "\nIn the entries file this entry comes before the one the player on file came from."},
      {"a player on file from elsewhere", 3, 0, "\nThe player on file did not come from this entries file."},
      {"an entry from no entries file: the times alone", 0, 0, ""},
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
