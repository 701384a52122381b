// pooltool upgrade: a pool file of an old version converted from the command line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "tests/support/bytes.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;
using tooltest::ToolRun;
using tooltest::VersionTwoFile;


// The tests write binary pool images into a fresh temporary folder, run the tool with that folder
// as working directory so that relative names resolve there, then check the exit code and what is
// left on disk. Inputs are either the shared version-2 image, often with a few bytes patched, or a
// zero-filled array given just the header fields the converter needs. Offsets given to the byte
// helpers count from 1, as do the byte ranges in the tool's messages. A converted file is 45,000
// bytes followed by 3,000 for each player, and the size checks rely on that.
TEST(PooltoolUpgrade, ConvertsAnOldFileWithTheKindsFlags) {
  testsupport::TempDir dir;
  testsupport::WriteBytes(dir.file(QStringLiteral("in.bk")), VersionTwoFile());
  const ToolRun run = Pooltool({QStringLiteral("upgrade"), QStringLiteral("in.bk"), QStringLiteral("-o"),
                                QStringLiteral("out.bk"), QStringLiteral("--kind"), QStringLiteral("3")},
                               dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, QStringLiteral("out.bk: converted from version 2, 3 player(s) converted\n"));
  const QByteArray out = testsupport::ReadBytes(dir.file(QStringLiteral("out.bk")));
  // Three players give 45,000 + 9,000 = 54,000 bytes.
  EXPECT_EQ(out.size(), 45000 + 3 * 3000);
  EXPECT_EQ(testsupport::BytesAt(out, 76, 3), "18 ");
  // Player 2's record starts after the fixed part and one player: 45,000 + 3,000 + 1 = 48,001.
  EXPECT_EQ(testsupport::BytesAt(out, 48001, 8), "Player 2");
}

// Table of whole-file refusals, with one accepted case as a contrast. Each case runs in its own
// folder, so an out.bk found afterwards can only come from that case.
TEST(PooltoolUpgrade, RefusesWhatNoPoolCanBeAndWritesNothing) {
  // The smallest: 80 bytes with the mark and version 18, so a bracket of 0 teams.
  QByteArray cut(80, '\0');
  // The 16-bit mark takes bytes 72 and 73, the version text bytes 76 to 78 and the team count
  // bytes 79 and 80. An 80-byte file therefore just holds the whole count, and the 79-byte case
  // below cuts it in half.
  testsupport::PutInt16At(cut, 72, 17174);
  testsupport::PutBytesAt(cut, 76, "18 ");
  QByteArray unmarked = VersionTwoFile();
  // Clearing the mark alone leaves the rest of the image intact, so the refusal can only be about
  // the mark.
  testsupport::PutInt16At(unmarked, 72, 0);
  QByteArray tooMany = VersionTwoFile();
  testsupport::PutInt16At(tooMany, 79, 65);  // version 2 has no size: it converts as 64 teams
  const struct {
    const char* name;
    QByteArray file;
    const char* err;  // empty: converted
  } kCases[] = {
      {"cut at byte 80", cut,
       "An error occurred in ConvertFile trying to convert the file.\n\nError: 62/Input past end of file\n\nThe input "
       "file ends at byte 80, inside its setup record (bytes 1 to 20,000)"},
      {"cut at byte 79", cut.left(79), "Error: 62/Input past end of file"},
      {"0 teams", [&] {
         // Padding with zeros to the full 45,000 bytes keeps the header but removes the early end
         // of file, so the run gets as far as the team count and refuses the 0 it finds there.
         QByteArray whole = cut;
         whole.append(QByteArray(45000 - whole.size(), '\0'));
         return whole;
       }(),
       "An error occurred in ConvertFile trying to convert the file.\n\nError: 321/Invalid file format: a bracket of 0 teams"},
      {"no kind mark", unmarked, "Data file is not in Brackora format."},
      {"version 2 sizes are not read", tooMany, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.file(QStringLiteral("in.bk")), c.file);
    const ToolRun run = Pooltool({QStringLiteral("upgrade"), QStringLiteral("in.bk"), QStringLiteral("-o"),
                                  QStringLiteral("out.bk")},
                                 dir.path());
    // An empty message marks the case that must convert; the exit code and the presence of out.bk
    // both follow from this one flag.
    const bool refused = *c.err != '\0';
    EXPECT_EQ(run.exitCode, refused ? 1 : 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_EQ(QFile::exists(dir.file(QStringLiteral("out.bk"))), !refused);
    if (refused) {
      // A substring check, because standard error also carries the tool's own line naming the
      // input, checked next.
      EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << run.err.toStdString();
      EXPECT_TRUE(run.err.contains(QStringLiteral("pooltool: in.bk was not converted"))) << run.err.toStdString();
    }
  }
}

// A version-6 pool of three players cut short: inside its pairings record nothing is
// converted; inside player 2 the first player is, and the run still fails, naming the cut.
TEST(PooltoolUpgrade, AnInputCutShortIsSaidAndFails) {
  // The version-6 layout used here has 35,000 bytes before the players and 500 for each of them,
  // 36,500 in all.
  QByteArray whole(35000 + 3 * 500, '\0');
  testsupport::PutInt16At(whole, 72, 17174);
  testsupport::PutBytesAt(whole, 76, "6.0");
  testsupport::PutInt16At(whole, 79, 64);
  for (int player = 1; player <= 3; ++player) {
    // Each name goes at the first byte of its record: 35,001, 35,501 and 36,001.
    testsupport::PutBytesAt(whole, 35001 + 500 * (player - 1), "Player " + QByteArray::number(player));
  }
  // The sizes pick the record that is cut. Byte 15,000 lies within 10,001 to 20,000, before any
  // player. Byte 35,700 lies within player 2's 35,501 to 36,000, so player 1, ending at 35,500, is
  // complete and is the one player converted.
  const struct {
    const char* name;
    int size;
    const char* said;  // on standard error
    int players;       // converted; -1: nothing written
  } kCases[] = {
      {"inside the pairings", 15000,
       "The input file ends at byte 15,000, inside its pairings record (bytes 10,001 to 20,000), so that record and "
       "every record after it, the players among them, could not be read.",
       -1},
      {"inside player 2", 35700,
       "pooltool: in.bk was cut short: The input file ends at byte 35,700, inside the record of player 2 (bytes "
       "35,501 to 36,000), so that player and any player after it could not be read.",
       1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    testsupport::WriteBytes(dir.file(QStringLiteral("in.bk")), whole.left(c.size));
    const ToolRun run = Pooltool({QStringLiteral("upgrade"), QStringLiteral("in.bk"), QStringLiteral("-o"),
                                  QStringLiteral("out.bk"), QStringLiteral("--kind"), QStringLiteral("4")},
                                 dir.path());
    // Both cases exit with 1, even the one that leaves a usable output, so a caller can't take the
    // exit code to mean that no file was written.
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QLatin1String(c.said))) << run.err.toStdString();
    // The input must stay byte for byte as it was, whether or not an output is produced.
    EXPECT_EQ(testsupport::ReadBytes(dir.file(QStringLiteral("in.bk"))), whole.left(c.size));
    const QByteArray out = testsupport::ReadBytes(dir.file(QStringLiteral("out.bk")));
    if (c.players < 0) {
      EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("out.bk"))));
      continue;
    }
    EXPECT_EQ(run.out, QStringLiteral("out.bk: converted from version 6, %1 player(s) converted\n").arg(c.players));
    // One converted player gives 48,000 bytes: the partly read player 2 leaves no record behind.
    EXPECT_EQ(out.size(), 45000 + 3000 * c.players);
  }
}

// The input is named by its absolute path and the output as ./in.bk, so the two strings differ
// while meaning one file. Comparing the arguments as text would not catch it.
TEST(PooltoolUpgrade, RefusesAnOutputThatIsTheInput) {
  testsupport::TempDir dir;
  testsupport::WriteBytes(dir.file(QStringLiteral("in.bk")), VersionTwoFile());
  const ToolRun run = Pooltool(
      {QStringLiteral("upgrade"), dir.file(QStringLiteral("in.bk")), QStringLiteral("-o"), QStringLiteral("./in.bk")},
      dir.path());
  EXPECT_NE(run.exitCode, 0);
  EXPECT_TRUE(run.err.contains(QStringLiteral("The input file and output file are the same.")))
      << run.err.toStdString();
  EXPECT_EQ(testsupport::ReadBytes(dir.file(QStringLiteral("in.bk"))), VersionTwoFile());
  // Hidden files are listed too, so a leftover temporary file with a leading dot would also fail
  // the test.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("in.bk")});
}

TEST(PooltoolUpgrade, RefusesAVersionItCannotConvert) {
  testsupport::TempDir dir;
  QByteArray file = VersionTwoFile();
  // The mark stays valid, so the run passes that check and is refused for its version. The text
  // fills the same three bytes that hold "18 " or "6.0" elsewhere.
  testsupport::PutBytesAt(file, 76, "1.0");
  testsupport::WriteBytes(dir.file(QStringLiteral("in.bk")), file);
  const ToolRun run = Pooltool(
      {QStringLiteral("upgrade"), QStringLiteral("in.bk"), QStringLiteral("-o"), QStringLiteral("out.bk")}, dir.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains(QStringLiteral("Bad version number found."))) << run.err.toStdString();
  EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("out.bk"))));
}

TEST(PooltoolUpgrade, ConvertsTheReportSettingsToo) {
  testsupport::TempDir dir;
  testsupport::WriteBytes(dir.file(QStringLiteral("in.bk")), VersionTwoFile());
  ASSERT_EQ(Pooltool({QStringLiteral("upgrade"), QStringLiteral("in.bk"), QStringLiteral("-o"), QStringLiteral("out.bk")},
                     dir.path())
                .exitCode,
            0);
  // The converted file is read back by a second command, which shows that the report record can be
  // opened by the tool and not only that its bytes are in place.
  const ToolRun dump = Pooltool(
      {QStringLiteral("dump"), QStringLiteral("out.bk"), QStringLiteral("--record"), QStringLiteral("report")}, dir.path());
  ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
  // The title settings of the oldest files change places with the subtitle's.
  for (const char* line : {"SubTitleFontName", "SubTitleFontSize", "TitleFontName", "TitleFontSize", "Report2PageUsage",
                           "Report8PageUsage"}) {
    EXPECT_TRUE(dump.out.contains(QLatin1String(line))) << line;
  }
  const QByteArray out = testsupport::ReadBytes(dir.file(QStringLiteral("out.bk")));
  // Each font setting is a name followed, 52 bytes after its start, by a 16-bit size: 34,253 + 52
  // = 34,305 and 34,199 + 52 = 34,251. Checking the values as well as the names in the dump is
  // what pins down the exchange.
  EXPECT_EQ(testsupport::BytesAt(out, 34253, 15), "Times New Roman");
  EXPECT_EQ(testsupport::Int16At(out, 34305), 18);
  EXPECT_EQ(testsupport::BytesAt(out, 34199, 6), "Arial ");
  EXPECT_EQ(testsupport::Int16At(out, 34251), 12);
}

// The single argument joins its parts with semicolons: a keyword, the folder, the old year and the
// new year. The year in the file name changes with it, bk2012a.bkb becoming bk2013a.bkb.
TEST(PooltoolUpgrade, ConvertsAFolderOfTemplates) {
  testsupport::TempDir dir;
  testsupport::WriteBytes(dir.file(QStringLiteral("2012/bk2012a.bkb")), VersionTwoFile());
  QDir(dir.path()).mkpath(QStringLiteral("2013"));
  const ToolRun run = Pooltool({QStringLiteral("upgrade-templates"),
                                QStringLiteral("TEMPLATES;") + dir.file(QStringLiteral("2012")) + QStringLiteral(";2012;2013")},
                               dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The count covers the converted pool only, not the message file written to the 2013 folder.
  EXPECT_TRUE(run.err.contains(QStringLiteral("Converted 1 template files."))) << run.err.toStdString();
  // Two files share the name bk2013a.bkb: the converted pool, beside its source in 2012, and a
  // text notice in 2013. The version bytes tell that the first is a real pool.
  EXPECT_EQ(testsupport::BytesAt(testsupport::ReadBytes(dir.file(QStringLiteral("2012/bk2013a.bkb"))), 76, 3), "18 ");
  EXPECT_EQ(testsupport::ReadBytes(dir.file(QStringLiteral("2013/bk2013a.bkb"))),
            "<MESSAGE>The 2013 template is not yet available.  Please try again later.<END>\r\n");
}

}  // namespace
