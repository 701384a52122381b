// The entry file reader: both line modes, the two kinds of file, the processed markers.
#include "tests/support/webinfixture.h"

namespace {

using collecttest::WebInFixture;
using testsupport::answerer;

// Both box texts are checked as endings, because a prompt opens with its own explanation before
// this sentence.
const QString kSecondary = QStringLiteral(" will now try a secondary process to identify the file.");
const QString kReview = QStringLiteral("Please review this file and make sure it is a valid entry file.");

class EntryReaderTest : public WebInFixture {};

// Each case writes one file, loads it and checks the boxes shown, the counters and the pool. The
// entry lines are the same throughout, so a differing result comes from the line ends, the final
// break, the carrier or the header line.
TEST_F(EntryReaderTest, LineModesAndCarriers) {
  const QString a = Line(QStringLiteral("Ann"));
  const QString b = Line(QStringLiteral("Bob"));
  const QStringList file = testsupport::EntryFileLines(Header(), {a, b});
  QStringList blank = file;
  // One added blank is enough to stop the first line from counting as the section header. The copy
  // is changed, so the other cases keep the intact header.
  blank[0] = QStringLiteral("SECTION=HEADER ");
  const QStringList receipt = testsupport::ReceiptLines(Header(), a);
  const struct Case {
    const char* name;
    QStringList lines;
    QByteArray lineEnd;
    bool finalBreak;
    const char* messageEnd;  // the one box shown, "" for none
    bool passes;
    // Serves for three checks on a file that passes: entries counted, entries found good and
    // players stored.
    int entries;
  } kCases[] = {
      {"CR LF", file, "\r\n", true, "", true, 2},
      {"LF only", file, "\n", true, "", true, 2},
      {"CR only", file, "\r", true, "", true, 2},
      {"CR LF without a final line break", file, "\r\n", false, "", true, 2},
      {"LF without a final line break", file, "\n", false, "", true, 2},
      {"trailing empty lines", file + QStringList{QString(), QString()}, "\r\n", true, "", true, 2},
      {"trailing empty lines, LF", file + QStringList{QString(), QString()}, "\n", true, "", true, 2},
      {"a receipt", receipt, "\r\n", true, "", true, 1},
      {"a receipt with LF ends", receipt, "\n", true, " will now try a secondary process to identify the file.", true, 1},
      {"a blank after SECTION=HEADER", blank, "\r\n", true, "Please review this file and make sure it is a valid entry file.",
       false, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The answerer and the pool outlive a case, so both are emptied first. Otherwise Ann and Bob
    // from one case would meet the duplicate rules in the next, and old prompts would be counted
    // again.
    answerer().Clear();
    EmptyPool();
    Lay(c.lines, c.lineEnd, c.finalBreak);
    EXPECT_EQ(Load(), c.passes);
    EXPECT_EQ(session->EntryCount, c.entries);
    QStringList expected;
    // Tests the first character, so "" means that no box at all may appear. The receipt with LF
    // ends shows one box, which is both first and last; the refused file shows two, with the
    // request to review it last.
    if (*c.messageEnd) {
      EXPECT_TRUE(answerer().Prompts().last().endsWith(QString::fromLatin1(c.messageEnd)));
      // A file refused after the secondary process was first told it is being tried.
      const int boxes = c.passes ? 1 : 2;
      ASSERT_EQ(answerer().Boxes().size(), static_cast<size_t>(boxes));
      EXPECT_TRUE(answerer().Prompts().first().endsWith(kSecondary));
      EXPECT_TRUE(answerer().Prompts().first().startsWith(QStringLiteral(
          "A valid section header was not found.  Expecting first line to be SECTION=HEADER or <HTML> but found "
          "otherwise.\n\nBrackora Pro")));
    } else {
      EXPECT_EQ(answerer().Prompts(), QStringList());
    }
    // A refused file must leave the form in its error state and the pool empty. The checks below
    // need a stored player in row 1, so the case ends here.
    if (!c.passes) {
      EXPECT_EQ(view.text.value(QStringLiteral("LAB_DataSource")), QStringLiteral("* ERROR FOUND IN INPUT FILE *"));
      EXPECT_TRUE(view.red.contains(QStringLiteral("LAB_DataSource")));
      EXPECT_FALSE(view.enabled.value(QStringLiteral("BUT_Import")));
      EXPECT_EQ(P().PlayerCount, 0);
      continue;
    }
    EXPECT_EQ(session->GoodEntryCount, c.entries);
    EXPECT_EQ(P().PlayerCount, c.entries);
    // Player rows count from 1, and the first entry in the file takes the first row.
    EXPECT_EQ(P().Players.PlayersID[1].trimmed(), QStringLiteral("Ann"));
    EXPECT_EQ(P().Players.PlayersPicks(1, 63), 0);
    // Every entry was good: no error file is left.
    EXPECT_FALSE(QFile::exists(session->ErrorFilePath()));
  }
}

TEST_F(EntryReaderTest, TheProgressBarRunsOverTheFile) {
  const QString path = LayEntries({Line(QStringLiteral("Ann"))});
  ASSERT_TRUE(Session().Analyze());
  // The maximum is the file's size in bytes. The next check asks for more than eight tenths of it,
  // not all: for a 1000 byte file the bar must have passed 800.
  EXPECT_EQ(view.progressMax, QFileInfo(path).size());
  // The bar follows the characters of the lines handed over, then returns to its start.
  EXPECT_GT(view.highest, view.progressMax * 8 / 10);
  EXPECT_EQ(view.progress, 1);
}

// Both markers stand after an entry, so the reader has to ask in the middle of the file and again
// at its last line.
TEST_F(EntryReaderTest, AMarkedFileAsksOncePerMarker) {
  const QString ann = Line(QStringLiteral("Ann"));
  const QStringList marked = testsupport::EntryFileLines(Header(), {ann, QStringLiteral("PROCESSED=Y"), Line("Bob"),
                                                                   QStringLiteral("PROCESSED=Y")});
  const QString question = QStringLiteral("This file has already been processed.\n\nDo you want to process it again?");
  const struct Case {
    const char* name;
    // Given in order, one for each box; their number is also the number of questions expected. A
    // No ends the reading, so the case with a No to the first marker queues a single answer.
    std::vector<int> answers;
    bool passes;
  } kCases[] = {
      {"Yes to both", {core::IDYES, core::IDYES}, true},
      {"No to the first", {core::IDNO}, false},
      {"No to the second", {core::IDYES, core::IDNO}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    EmptyPool();
    // The file is written anew for each case, so the marker count at the end reflects this load
    // alone.
    const QString path = Lay(marked);
    for (int answer : c.answers) answerer().ExpectQuestion(answer);
    EXPECT_EQ(Load(), c.passes);
    EXPECT_EQ(answerer().Prompts(), QStringList(c.answers.size(), question));
    for (const testsupport::ShownBox& box : answerer().Boxes()) {
      EXPECT_EQ(box.title, QStringLiteral("Load Web Picks"));
      // The second button is the default, so pressing Enter answers No and a marked file is not
      // loaded twice by accident.
      EXPECT_EQ(box.buttons, core::MB_YESNO | core::MB_ICONQUESTION | core::MB_DEFBUTTON2);
    }
    // Ann's line stands before both markers, yet a No to the second still leaves no player:
    // entries read before a refusal are not stored.
    EXPECT_EQ(P().PlayerCount, c.passes ? 2 : 0);
    // A file already marked is not marked again.
    EXPECT_EQ(testsupport::ReadBytes(path).count("PROCESSED=Y"), 2);
  }
}

TEST_F(EntryReaderTest, WithoutTheWarningAMarkedFileLoadsAndIsMarkedAgain) {
  // With the setting at "N" a marker is passed over: no question is asked, MarkerSeen stays false,
  // and the finished load appends a second marker.
  core::AppSettings().SetValue(QStringLiteral("Web Pick Already Processed Warn"), QStringLiteral("N"));
  const QString path = Lay(testsupport::EntryFileLines(Header(), {Line("Ann"), QStringLiteral("PROCESSED=Y")}));
  ASSERT_TRUE(Load());
  EXPECT_EQ(answerer().Prompts(), QStringList());
  EXPECT_FALSE(session->MarkerSeen);
  EXPECT_TRUE(testsupport::ReadBytes(path).endsWith("PROCESSED=Y\r\nPROCESSED=Y\r\n"));
}

TEST_F(EntryReaderTest, TheMarkerStartsALineOfItsOwn) {
  const QStringList file = testsupport::EntryFileLines(Header(), {Line("Ann")});
  const struct Case {
    const char* name;
    QStringList lines;
    QByteArray lineEnd;
    bool finalBreak;
    // The file's last bytes after the load. Entry lines end in "AM", so a missing final break must
    // be supplied before the marker: with CR LF both cases end alike. The marker takes the file's
    // own line end, and in a receipt it is an HTML comment after the closing tag.
    const char* ending;
  } kCases[] = {
      {"CR LF", file, "\r\n", true, "AM\r\nPROCESSED=Y\r\n"},
      {"no final line break", file, "\r\n", false, "AM\r\nPROCESSED=Y\r\n"},
      {"LF, no final line break", file, "\n", false, "AM\nPROCESSED=Y\n"},
      {"a receipt", testsupport::ReceiptLines(Header(), Line("Ann")), "\r\n", true, "</HTML>\r\n<!-- PROCESSED=Y -->\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EmptyPool();
    const QString path = Lay(c.lines, c.lineEnd, c.finalBreak);
    ASSERT_TRUE(Load());
    const QByteArray bytes = testsupport::ReadBytes(path);
    EXPECT_TRUE(bytes.endsWith(c.ending)) << bytes.right(40).toStdString();
    // The marked file read again asks whether to process it again.
    answerer().ExpectQuestion(core::IDNO);
    // Analyze alone is enough here, since the question comes while the file is read, before any
    // import.
    EXPECT_FALSE(Session().Analyze());
    EXPECT_TRUE(session->MarkerSeen);
  }
}

TEST_F(EntryReaderTest, FailuresToOpenAndToMarkAreReported) {
  // The path is set directly and no file is laid, so opening it has to fail.
  poolops::incoming().ImportFilePath = dir.file(QStringLiteral("missing.bkw"));
  poolops::incoming().PickSourceMode = QStringLiteral("W");
  EXPECT_FALSE(Session().Analyze());
  ASSERT_EQ(answerer().Prompts().size(), 1);
  // Only the start is compared, because the reason after "Error: " comes from the system and can
  // differ.
  EXPECT_TRUE(answerer().Prompts().first().startsWith(QStringLiteral("Error trying to open ") +
                                                      poolops::incoming().ImportFilePath + QStringLiteral(".\n\nError: ")));

  answerer().Clear();
  poolops::incoming().ImportFilePath = dir.path();  // a folder takes no appended line
  // Called without a load, so that appending the marker is the only step that can fail.
  session->MarkEntryFileProcessed();
  ASSERT_EQ(answerer().Prompts().size(), 1);
  EXPECT_TRUE(answerer().Prompts().first().startsWith(QStringLiteral("Error trying to append processed flag to  ") +
                                                      dir.path() + QStringLiteral(".\n\nError: ")));
}

}  // namespace
