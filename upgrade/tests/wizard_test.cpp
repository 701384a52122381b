// The wizard's checks of the input file, the new tournament information and the output file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/feedback.h"
#include "core/shell.h"
#include "tests/support/support.h"
#include "upgrade/state.h"
#include "upgrade/tests/oldfile.h"
#include "upgrade/wizard.h"

namespace {

using fixture::OldFile;

// The text of the newest box, or an empty string when none was shown since the last Clear(), so
// comparing it with an empty Message proves that a check passed silently.
QString LastPrompt() {
  const auto& boxes = testsupport::answerer().Boxes();
  return boxes.empty() ? QString() : boxes.back().prompt;
}

// The files differ in just what the check looks at: versions 1 and 18 pass, 19 is one past the
// newest, .hidden.bk is a good file under a hidden name, and the two raw files lack the kind mark.
TEST(ValidateInput, AcceptsOnlyOurFilesNoNewerThanEighteen) {
  testsupport::TempDir dir;
  OldFile(18, 0).Write(dir.file("v18.bk"));
  OldFile(1, 0).Write(dir.file("v1.bk"));
  OldFile(19, 0).Write(dir.file("v19.bk"));
  OldFile(9, 0).Write(dir.file(".hidden.bk"));
  // Overwrites the three version characters at position 76 with text that is no number. The kind
  // mark stays good, so the failure comes from parsing the version.
  OldFile(9, 0).Put(76, "ab ").Write(dir.file("word.bk"));
  testsupport::WriteBytes(dir.file("other.bk"), QByteArray(200, 'x'));
  testsupport::WriteBytes(dir.file("short.bk"), "x");
  const struct {
    QString Text;
    QString Message;  // empty: accepted
  } kCases[] = {
      {"  ", "You must enter the name of the file you want to upgrade."},
      {dir.file("missing.bk"), "The input file does not exist."},
      {dir.file(".hidden.bk"), "The input file does not exist."},
      {'"' + dir.file("v18.bk") + '"', "The input file does not exist."},
      {dir.path(), "The input file does not exist."},
      {dir.file("other.bk"), "Data file is not in Brackora format."},
      {dir.file("short.bk"), "Data file is not in Brackora format."},
      {dir.file("v19.bk"), "The input file version (19) is newer than this utility can support."},
      {dir.file("word.bk"), "An error occurred in ValidateInput.\n\nError: 13/Type mismatch"},
      {" " + dir.file("v18.bk") + " ", ""},
      {dir.file("v1.bk"), ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Text.toStdString());
    // Boxes pile up in the shared answerer, so they are dropped before each row; otherwise a
    // silent row would see the message of the row before.
    testsupport::answerer().Clear();
    upgrade::State s;
    EXPECT_EQ(upgrade::ValidateInput(c.Text, s), c.Message.isEmpty());
    EXPECT_EQ(LastPrompt(), c.Message);
    // InputPath holds the trimmed text even after a refusal. Quotes are not stripped, which is why
    // the quoted name of v18.bk counts as a missing file.
    EXPECT_EQ(s.InputPath, c.Text.trimmed());
  }
}

// With UseNew off, the blank name and year are not looked at. Year 13 fails on its length and 20a3
// on being no number, while the blanks around 2013 are trimmed before the length is taken.
TEST(ValidateTourneyInfo, NewInformationNeedsANameAndAFourDigitYear) {
  const struct {
    bool UseNew;
    QString Name, Year, Message;
  } kCases[] = {
      {false, "", "", ""},
      {true, "  ", "2013", "You must specify a tournament name."},
      {true, "Pool", " ", "You must specify a tournament year."},
      {true, "Pool", "13", "You must specify a 4 digit numeric year."},
      {true, "Pool", "20a3", "You must specify a 4 digit numeric year."},
      {true, "Pool", " 2013 ", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE((c.Name + u'|' + c.Year).toStdString());
    testsupport::answerer().Clear();
    EXPECT_EQ(upgrade::ValidateTourneyInfo(c.UseNew, c.Name, c.Year), c.Message.isEmpty());
    EXPECT_EQ(LastPrompt(), c.Message);
  }
}

TEST(ValidateOutput, NamesANewOrReplaceableFileOtherThanTheInput) {
  testsupport::TempDir dir;
  OldFile(9, 0).Write(dir.file("in.bk"));
  testsupport::WriteBytes(dir.file("old.bk"), "kept");
  testsupport::WriteBytes(dir.file("locked.bk"), "kept");
  // Attribute 1 is the read-only bit, so this file is refused before the replace question is
  // reached.
  core::ChangeFileAttributes(dir.file("locked.bk"), 1);
  testsupport::WriteBytes(dir.file(".dot.bk"), "kept");
  // The dot in this folder's name keeps ".bk" off a.b/out, because the whole path is searched for
  // a dot. For the same reason the plain "out" row needs a temporary folder whose path has no dot.
  QDir(dir.path()).mkpath("a.b");
  const QString replace = " already exists.  Do you want to replace it?";
  const QString readOnly = " is marked as read-only, hidden, or system and cannot be saved.";
  const struct {
    QString Text;
    int Answer;       // to the replace question; 0: none asked
    bool Valid;
    QString Output;   // OutputPath afterwards
    QString Message;  // the last box
  } kCases[] = {
      {" ", 0, false, "", "You must specify a file to use as the upgrade file."},
      {dir.file("out"), 0, true, dir.file("out.bk"), ""},
      {dir.file("a.b/out"), 0, true, dir.file("a.b/out"), ""},
      {dir.path() + "/./in.bk", 0, false, dir.path() + "/./in.bk", "The input file and output file are the same."},
      {dir.file("IN.bk"), 0, true, dir.file("IN.bk"), ""},
      {dir.file("locked.bk"), 0, false, dir.file("locked.bk"), dir.file("locked.bk") + readOnly},
      {dir.file(".dot.bk"), 0, false, dir.file(".dot.bk"), dir.file(".dot.bk") + readOnly},
      {dir.file("old.bk"), core::IDNO, false, dir.file("old.bk"), dir.file("old.bk") + replace},
      {dir.file("old.bk"), core::IDYES, true, dir.file("old.bk"), dir.file("old.bk") + replace},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.Text.toStdString());
    testsupport::answerer().Clear();
    if (c.Answer) testsupport::answerer().ExpectQuestion(c.Answer);
    upgrade::State s;
    // The /./ row must match this file although the strings differ. IN.bk counts as another file,
    // which holds where the file system tells upper and lower case apart.
    s.InputPath = dir.file("in.bk");
    EXPECT_EQ(upgrade::ValidateOutput(c.Text, s), c.Valid);
    EXPECT_EQ(s.OutputPath, c.Output);
    EXPECT_EQ(LastPrompt(), c.Message);
    // An answer left in the queue would mean that the replace question was expected but not asked.
    EXPECT_EQ(testsupport::answerer().PendingAnswers(), 0u);
  }
  // Nothing was created or replaced by the checks.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            QStringList({".dot.bk", "in.bk", "locked.bk", "old.bk"}));
  // Even the row answered with IDYES leaves the bytes alone, since the check asks about replacing
  // and writes nothing.
  EXPECT_EQ(testsupport::ReadBytes(dir.file("old.bk")), "kept");
}

TEST(ValidateOutput, AFileThatCannotBeCreatedIsTheChecksError) {
  testsupport::TempDir dir;
  upgrade::State s;
  s.InputPath = dir.file("in.bk");
  EXPECT_FALSE(upgrade::ValidateOutput(dir.file("no/such/folder/out.bk"), s));
  EXPECT_TRUE(LastPrompt().startsWith("An error occurred in ValidateOutput.\n\nError: 76/")) << LastPrompt().toStdString();
}

}  // namespace
