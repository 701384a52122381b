// The text-block row: a free text as one row on a page, or boxes in the row colours on
// paper that break across pages.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "reports/paper.h"
#include "reports/run/linefile.h"
#include "reports/run/paperrecorder.h"
#include "reports/run/rows.h"
#include "tests/support/reportfixture.h"

namespace {

// Writes text blocks to a page file or to a recording paper engine and compares the bytes or
// drawing calls. SetUp installs the recorder as the engine and TearDown takes it out before the
// member is destroyed. On a page the output depends on RowCount and OddRow; on paper it depends on
// PaperMode, the current line and the bottom of the body, which the tests set before writing.
class TextBlockTest : public reporttest::ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    reports::InstallPaperEngine(&paper);
  }
  void TearDown() override { reports::InstallPaperEngine(nullptr); }

  // Opens the file anew, writes a single row and closes it before reading, so the returned bytes
  // are that row alone with no page frame.
  QByteArray Page(const QString& text, int span) {
    const QString path = QDir(Dir()).filePath("block.html");
    EXPECT_TRUE(reports::pageFile().Open(path).ok());
    EXPECT_TRUE(reports::WriteTextBlockRow(text, span).ok());
    EXPECT_TRUE(reports::pageFile().Close().ok());
    return testsupport::ReadBytes(path);
  }
  // Keeps only boxes and page changes, in call order, and leaves out pens and text so that the
  // page flow can be compared alone.
  QStringList Drawn() const {
    return paper.CallsNamed({"DrawRectangle", "WritePaperFooter", "NewPaperPage", "WritePaperHeader"});
  }

  reports::PaperRecorder paper;
};

TEST_F(TextBlockTest, OnAPageTheTextIsOneRowAndOnlyTheFirstRowHasAWidth) {
  // The width goes only to the first row, so the count has to start at 0; the second Page call
  // below carries on from it and gets none.
  run().RowCount = 0;
  run().OddRow = true;
  EXPECT_EQ(Page(QStringLiteral("Rule one\r\nRule two\r\nRule three"), 3),
            QByteArray("<tr>\r\n     <td colspan=\"3\" class=\"oddrow\" width=\"100%\" align=\"Left\">Rule one<br>Rule "
                       "two<br>Rule three</td>\r\n  </tr>\r\n"));
  run().OddRow = false;
  EXPECT_EQ(Page(QString(), 2),
            QByteArray("<tr>\r\n     <td colspan=\"2\" class=\"evenrow\" align=\"Left\">&nbsp;</td>\r\n  </tr>\r\n"));
  // The trailing blanks must not reach the cell.
  pool().Report.SetText(u"NotReadyText", QStringLiteral("Not yet.  "));
  ASSERT_TRUE(reports::pageFile().Open(QDir(Dir()).filePath("notready.html")).ok());
  EXPECT_TRUE(reports::WriteNotReadyBlock(4).ok());
  ASSERT_TRUE(reports::pageFile().Close().ok());
  EXPECT_TRUE(testsupport::ReadBytes(QDir(Dir()).filePath("notready.html")).contains(">Not yet.</td>"));
}

TEST_F(TextBlockTest, OnPaperAShortTextIsOneBoxInTheRowColours) {
  run().PaperMode = true;
  run().ReportCode = QStringLiteral("RU");
  paper.SetPaperLineY(2000);
  ASSERT_TRUE(reports::WriteTextBlockRow(QStringLiteral("one\r\ntwo"), 1).ok());
  // Three lines (the one after the last break is empty), 240 twips each.
  EXPECT_EQ(Drawn(), QStringList{"DrawRectangle 720 2000 11520 2720"});
  // Each of the three lines is measured by itself first; the text is then drawn in a single box.
  EXPECT_EQ(paper.CallsNamed({"TextBox"}).filter(QRegularExpression("measure$")).size(), 3);
  const QStringList boxes = paper.CallsNamed({"TextBox"}).filter(QRegularExpression("fill no$"));
  EXPECT_EQ(boxes, QStringList{"TextBox \"one \\r\\ntwo \\r\\n \" 720 2000 10800 720 wrap yes fill no"});
  // The box is 3 * 240 = 720 high, and one more line of 240 is left free below it, which puts the
  // next line at 2960.
  EXPECT_EQ(paper.PaperLineY(), 2000 + 720 + 240);
  // The frame is off while the text is drawn and on again after it.
  const QStringList pens = paper.CallsNamed({"SetPenStyle"});
  EXPECT_EQ(pens, (QStringList{"SetPenStyle 5", "SetPenStyle 0"}));
}

TEST_F(TextBlockTest, OnPaperALongTextGoesOnAfterFooterAndHeaderInANewBox) {
  run().PaperMode = true;
  run().ReportCode = QStringLiteral("RU");
  paper.HeaderBottom = 1440;
  // Room for ten lines, of which the first box takes eight: 1440 + 8 * 240 = 3360. Rules 9 to 12
  // and the empty line after the last break make five lines on the next page, 1440 + 5 * 240 =
  // 2640.
  paper.BodyBottom = 1440 + 10 * 240;
  paper.SetPaperLineY(1440);
  QStringList lines;
  for (int i = 1; i <= 12; ++i) lines << QStringLiteral("Rule %1").arg(i);
  ASSERT_TRUE(reports::WriteTextBlockRow(lines.join("\r\n"), 1).ok());
  EXPECT_EQ(Drawn(), (QStringList{"DrawRectangle 720 1440 11520 3360", "WritePaperFooter RU", "NewPaperPage",
                                  "WritePaperHeader RU", "DrawRectangle 720 1440 11520 2640"}));
  const QStringList boxes = paper.CallsNamed({"TextBox"}).filter(QRegularExpression("fill no$"));
  ASSERT_EQ(boxes.size(), 2);
  EXPECT_TRUE(boxes[0].startsWith("TextBox \"Rule 1 \\r\\n")) << boxes[0].toStdString();
  EXPECT_TRUE(boxes[0].contains("Rule 8 \"")) << boxes[0].toStdString();
  EXPECT_TRUE(boxes[1].startsWith("TextBox \"Rule 9 \\r\\n")) << boxes[1].toStdString();
  EXPECT_TRUE(boxes[1].contains("Rule 12 \\r\\n \"")) << boxes[1].toStdString();
}

TEST_F(TextBlockTest, TheHooksForwardToTheEngineAndTheDefaultEngineDrawsNothing) {
  reports::PaperRowColorsHook();
  reports::PaperNewPageHook();
  reports::PaperNextLineHook();
  reports::PaperSectionHeadingHook(QStringLiteral("Standings"));
  reports::PaperFooterHook(QStringLiteral("PL"));
  reports::PaperHeaderHook(QStringLiteral("PL"));
  EXPECT_EQ(paper.Calls(), (QStringList{"SetDataRowColors odd", "NewPaperPage", "PaperNextLine",
                                        "PrintSectionHeading \"Standings\"", "WritePaperFooter PL", "WritePaperHeader PL"}));
  // Without a recorder the hooks still have to work, and the count of six shows that the old
  // engine is no longer called.
  reports::InstallPaperEngine(nullptr);
  reports::PaperHeaderHook(QStringLiteral("PL"));
  reports::PaperNextLineHook();
  EXPECT_EQ(paper.Calls().size(), 6);
}

TEST_F(TextBlockTest, TheRecordersNextLineBreaksAsThePageEngineDoes) {
  // The line advances first, to 2240, and then two lines of 240 must still fit above the bottom,
  // or four for BF. An exact fit stays on the page and one twip less breaks it.
  struct Case {
    const char* code;
    double bottom;
    bool breaks;
  } const kCases[] = {
      {"PL", 2000 + 240 + 480, false},  // the body bottom equals the advanced line + 2 lines
      {"PL", 2000 + 240 + 479, true},
      {"BF", 2000 + 240 + 960, false},  // two more lines for the player scenarios' footnote
      {"BF", 2000 + 240 + 959, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.bottom));
    // Drops the calls of the previous case, which would otherwise be counted as page breaks of
    // this one.
    paper.Clear();
    run().ReportCode = QString::fromLatin1(c.code);
    paper.BodyBottom = c.bottom;
    paper.SetPaperLineY(2000);
    paper.SetPaperRowHeight(240);
    paper.PaperNextLine();
    EXPECT_EQ(paper.CallsNamed({"NewPaperPage"}).size(), c.breaks ? 1 : 0);
    // After a break the line is at the header's bottom and not at the advanced position.
    EXPECT_EQ(paper.PaperLineY(), c.breaks ? paper.HeaderBottom : 2240);
  }
}

}  // namespace
