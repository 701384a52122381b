// pooltool dialog: the report-choice windows driven from outside; and pooltool report's
// export answered through the Export window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <vector>

#include "pool/fieldtable.h"
#include "pool/records.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"
#include "ui/reportsettings/reportfonts.h"

namespace {

using tooltest::Pooltool;

// A member of a fixed record overwritten in the file's bytes, blank-padded.
void PutMember(QByteArray& bytes, const pool::RecordLayout& layout, const char* member, const QByteArray& value) {
  // Byte counts from 1, so the offset in the file is Byte - 1. The value must be no longer than
  // Length: leftJustified pads a short value but keeps a long one whole, and the longer
  // replacement would push the bytes behind it out of place.
  const pool::Field& field = layout.Get(member);
  bytes.replace(field.Byte - 1, field.Length, value.leftJustified(field.Length, ' '));
}

// The padding is returned too, so a caller either trims the result or compares it with a value
// padded to the member's full width.
QByteArray MemberBytes(const QByteArray& bytes, const pool::RecordLayout& layout, const char* member) {
  const pool::Field& field = layout.Get(member);
  return bytes.mid(field.Byte - 1, field.Length);
}


// The fixture gives each test a pool file and a rules file in a temporary folder of its own. A
// test may thus plant bytes in the pool, run the tool on it and read it back without touching
// another test's file.
class DialogToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool = dir.file("pool.bk");
    rules = dir.file("rules.txt");
    // A fatal check, since the lines below read this pool and patch members at fixed offsets in
    // it.
    ASSERT_TRUE(tooltest::SharedPoolsFrom("dialog tool", {{"new", "pool.bk"}}, {"pool.bk"}, dir.path()));
    // Installed report fonts, so that reading the pool leaves them as they are (a new pool
    // made here holds blanks, which the read fills with the fallback font).
    QByteArray bytes = testsupport::ReadBytes(pool);
    for (const char* member : reportsettings::kReportFontMembers) PutMember(bytes, pool::ReportLayout(), member, "Arial");
    testsupport::WriteBytes(pool, bytes);
    testsupport::WriteBytes(rules, "Rule one\nRule two\n");
  }
  // The NAME=VALUE lines of a run.
  static QMap<QString, QString> Values(const tooltest::ToolRun& run) {
    QMap<QString, QString> values;
    // The name ends at the first = and the value is everything behind it, so "ReportTitle=A=B"
    // gives ReportTitle and "A=B". A line without = becomes a name with an empty value, and of two
    // lines with the same name the later one counts.
    for (const QString& line : run.lines) values[line.section('=', 0, 0)] = line.section('=', 1);
    return values;
  }
  // Runs the rules report in export mode, with its text taken from the rules file, and adds the
  // caller's format options at the end. The exit code is not checked here because one caller
  // expects a refusal.
  tooltest::ToolRun Export(const QString& out, const QStringList& format) {
    return Pooltool(QStringList{"report", pool, "RU", "--set", "RulesType=F", "--set", "RulesFile=" + rules, "--mode",
                                "export", "--fields", "Rules", "-o", out} +
                    format);
  }

  testsupport::TempDir dir;
  QString pool;
  QString rules;
};

TEST_F(DialogToolTest, TheReportSelectionWindowFromOutside) {
  // A null mode means that the output mode is not checked for that row. The last row presses
  // nothing, so the window is left unanswered: exit code 2 and an abort, where a pressed Cancel is
  // an abort with exit code 0.
  const struct Case {
    const char* press;  // "" none
    int exitCode;
    const char* mode;
    const char* abort;
  } kCases[] = {{"BUT_PDF", 0, "7", "N"}, {"Can_But", 0, nullptr, "Y"}, {"", 2, nullptr, "Y"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.press);
    QStringList args = {"dialog", "PrintIt", pool, "--report", "ST", "--kind", "C"};
    // An empty name must leave out the whole option, or the tool would be asked to press a control
    // with no name.
    if (*c.press) args << "--press" << c.press;
    const tooltest::ToolRun run = Pooltool(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << qPrintable(run.err);
    // The map is const, so looking up a name that the run did not print gives an empty string and
    // the comparison fails plainly, without adding an entry.
    const QMap<QString, QString> values = Values(run);
    if (c.mode) {
      EXPECT_EQ(values["ReportOutputMode"], c.mode);
    }
    EXPECT_EQ(values["AbortRequested"], c.abort);
  }
}

TEST_F(DialogToolTest, TypedTitleIsSavedAndAPictureTaken) {
  const QString shot = dir.file("printit.png");
  // The title is typed before BUT_Print is pressed, and --save is what makes the later runs find
  // it in the pool file.
  const tooltest::ToolRun run = Pooltool({"dialog", "PrintIt", pool, "--report", "RU", "--type",
                                          "TXT_ReportTitle=House Rules", "--shot", shot, "--press", "BUT_Print", "--save"});
  ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  EXPECT_EQ(Values(run)["ReportTitle"], "House Rules");
  EXPECT_EQ(Values(run)["PoolChanged"], "Y");
  EXPECT_TRUE(QFileInfo(shot).size() > 0);
  // This run opens the saved pool, cancels and has no --save, so the title must still be in the
  // file when the dump below reads it. The title of report RU is kept in Report14Title.
  const tooltest::ToolRun again = Pooltool({"dialog", "PrintIt", pool, "--report", "RU", "--press", "Can_But"});
  EXPECT_EQ(again.exitCode, 0);
  const tooltest::ToolRun dump = Pooltool({"dump", pool, "--record", "report"});
  EXPECT_TRUE(dump.out.contains("Report14Title") && dump.out.contains("\"House Rules\"")) << qPrintable(dump.out);
}

// A control that is absent and one that is disabled both end with exit code 1 and name the
// control. That differs from exit code 2, which other tests here expect when a window refuses Ok.
TEST_F(DialogToolTest, ControlsThatCannotBeUsedAreErrors) {
  const tooltest::ToolRun missing = Pooltool({"dialog", "PrintIt", pool, "--report", "RU", "--press", "BUT_Nothing"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.contains("no such control BUT_Nothing"));
  const tooltest::ToolRun disabled = Pooltool({"dialog", "PrintIt", pool, "--report", "RP", "--press", "BUT_Export"});
  EXPECT_EQ(disabled.exitCode, 1);
  EXPECT_TRUE(disabled.err.contains("BUT_Export is disabled"));
}

TEST_F(DialogToolTest, SelectPlayersFromOutside) {
  // The count expected at the end is exactly these 3, so the test relies on the new pool having no
  // players of its own.
  ASSERT_EQ(Pooltool({"add-players", pool, "3"}).exitCode, 0);
  // Ok with nobody selected is refused with a message and does not finish the window, hence exit
  // code 2.
  const tooltest::ToolRun none = Pooltool({"dialog", "PrtPicks", pool, "--press", "BUT_Ok"});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_TRUE(none.err.contains("No players were selected."));
  // The presses are carried out in the order given: BUT_All has to come first, or Ok would meet
  // the empty selection of the run above.
  const tooltest::ToolRun all = Pooltool({"dialog", "PrtPicks", pool, "--press", "BUT_All", "--press", "BUT_Ok"});
  EXPECT_EQ(all.exitCode, 0) << qPrintable(all.err);
  EXPECT_EQ(Values(all)["PlayersChosen"], "Y");
  EXPECT_EQ(Values(all)["SelectedPlayerCount"], "3");
}

TEST_F(DialogToolTest, TheExportWindowFromOutside) {
  // The text behind = is the entry to pick in SelectFrom, and its colon is part of that entry. The
  // pick must come before BUT_Add, which acts on it, and CB_Fixed accounts for the format F
  // expected below.
  const tooltest::ToolRun run = Pooltool({"dialog", "Export", pool, "--report", "PL", "--type", "SelectFrom=Info1: Phone Number",
                                          "--press", "BUT_Add", "--press", "CB_Fixed", "--press", "BUT_Ok"});
  ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  const QMap<QString, QString> values = Values(run);
  EXPECT_EQ(values["ExportAborted"], "N");
  EXPECT_EQ(values["ExportFormat"], "F");
  EXPECT_EQ(values["ExportObjectName"], "Player Listing Report");
}

TEST_F(DialogToolTest, AnExportRefusedByTheWindowWritesNothing) {
  const QString out = dir.file("out");
  // Two characters break the window's rule of a one-character delimiter. The report command passes
  // this refusal on as exit code 1.
  const tooltest::ToolRun run = Export(out, {"--export", "D", "--delimiter", ";;"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("Length of field delimiter must be 1 character.")) << qPrintable(run.err);
  // The refusal has to come before any output, so even an empty export file would fail here.
  EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath("tournamentrules.txt")));
  // The arguments are written out because Export always asks for the field Rules, and this run
  // needs a field that the window does not list.
  const tooltest::ToolRun unknown = Pooltool({"report", pool, "RU", "--mode", "export", "--export", "D", "--fields",
                                              "Nothing", "-o", out});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_TRUE(unknown.err.contains("SelectFrom has no entry Nothing"));
}

TEST_F(DialogToolTest, TextExportsEndEveryLineInCrLf) {
  for (const char* format : {"D", "F"}) {
    SCOPED_TRACE(format);
    // Each format gets its own folder, outD or outF, so the second pass cannot read the file left
    // by the first.
    const QString out = dir.file(QStringLiteral("out") + format);
    const tooltest::ToolRun run = Export(out, {"--export", format, "--delimiter", ";"});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QByteArray bytes = testsupport::ReadBytes(QDir(out).filePath("tournamentrules.txt"));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Each CR LF holds one LF, so equal counts mean that no LF stands alone. For example
    // "a\r\nb\n" has two LFs but one CR LF and would fail.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.contains("Rule one"));
  }
}

TEST_F(DialogToolTest, TheReportSetupWindowFromOutside) {
  const QByteArray before = testsupport::ReadBytes(pool);
  // Cancel runs on the pool and Ok on this copy, so both start from the same bytes and can be
  // compared with the same earlier image.
  const QString copy = dir.file("copy.bk");
  testsupport::WriteBytes(copy, before);
  // Runs with --save may change this member whatever the window did, so its first byte is left out
  // of both comparisons.
  const pool::Field& failed = pool::SetupLayout().Get("DBUpdateFailed");

  const tooltest::ToolRun cancel = Pooltool({"dialog", "frmReportSetup", pool, "--press", "BUT_Cancel", "--save"});
  EXPECT_EQ(cancel.exitCode, 0) << qPrintable(cancel.err);
  QByteArray cancelled = testsupport::ReadBytes(pool);
  // The sizes must agree before single bytes are indexed and offsets compared; a shifted file
  // would make each later difference meaningless.
  ASSERT_EQ(cancelled.size(), before.size());
  cancelled[failed.Byte - 1] = before[failed.Byte - 1];
  EXPECT_EQ(cancelled, before);

  const tooltest::ToolRun ok = Pooltool({"dialog", "frmReportSetup", copy, "--page", "12", "--press", "BUT_Ok", "--save"});
  EXPECT_EQ(ok.exitCode, 0) << qPrintable(ok.err);
  // Ok may rewrite some members in a normal form, yet the run must not report that as a change to
  // the pool.
  EXPECT_EQ(Values(ok)["PoolChanged"], "N");
  const QByteArray after = testsupport::ReadBytes(copy);
  ASSERT_EQ(after.size(), before.size());
  // Only the members Ok normalises may differ.
  QStringList allowed = {"PackageList", "Report5PrintType", "SummarySort"};
  for (const char* suffix : {"Fields", "FieldWidth"}) {
    // The loops make 26 names, from Report1Fields to Report17FieldWidth. The report numbers have
    // gaps, so they are listed and not counted up.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 17}) allowed << QStringLiteral("Report%1%2").arg(n).arg(suffix);
  }
  allowed << "Report99Columns";
  const pool::RecordLayout& report = pool::ReportLayout();
  for (int offset = 0; offset < before.size(); ++offset) {
    if (after[offset] == before[offset] || offset == failed.Byte - 1) continue;
    // Offsets count from 0 and the layout from 1, so offset 0 is byte 1.
    const int byte = offset + 1;
    QString member;
    for (const pool::Field& field : report.Fields()) {
      // Size() is used and not Length, so that a byte in a later element of an array is still
      // traced to its member. A changed byte outside the report record matches no field, leaves
      // the name empty and so fails the check below.
      if (byte >= field.Byte && byte < field.Byte + field.Size()) member = QString::fromLatin1(field.Name);
    }
    EXPECT_TRUE(allowed.contains(member)) << "byte " << byte << " (" << qPrintable(member) << ") changed";
  }
  pool::ReportRecord stored;
  // The record is cut out of the file image at FirstByte() - 1, again because the layout counts
  // from 1. Both images must load before their values can be compared.
  ASSERT_TRUE(stored.SetImage(after.mid(report.FirstByte() - 1, report.Size())).ok());
  pool::ReportRecord old;
  ASSERT_TRUE(old.SetImage(before.mid(report.FirstByte() - 1, report.Size())).ok());
  for (int slot = 1; slot <= 12; ++slot) {
    SCOPED_TRACE(slot);
    // Ok stores a shown column of this report as -1 and a hidden one as 0: an old value of 1 must
    // come back as -1, an old 0 as 0.
    EXPECT_EQ(stored.Int(u"Report1Fields", slot), old.Int(u"Report1Fields", slot) != 0 ? -1 : 0);
  }
}

TEST_F(DialogToolTest, ReadingThePoolReplacesMissingReportFontsWithTheFallback) {
  QByteArray bytes = testsupport::ReadBytes(pool);
  const pool::RecordLayout& report = pool::ReportLayout();
  // Two members name the same missing family and the third an installed one, which lets the test
  // check both the single notice and that a good font is left alone.
  PutMember(bytes, report, "TitleFontName", "Nonexistent Face Zq");
  PutMember(bytes, report, "HeadingFontName", "Nonexistent Face Zq");
  PutMember(bytes, report, "DataFontName", "Arial");
  testsupport::WriteBytes(pool, bytes);
  // The window is cancelled, so what --save writes below comes from reading the pool and not from
  // the window.
  const tooltest::ToolRun run = Pooltool({"dialog", "frmTheme", pool, "--press", "BUT_Cancel", "--save"});
  ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  // The two blanks at the end belong to the text searched for, so that the character right behind
  // it is the first of the fallback font's name.
  const QString missing = QStringLiteral("A font used by the program [Nonexistent Face Zq] was not found on your computer.  ");
  // One notice names the family once, whatever number of members name it.
  EXPECT_EQ(run.err.count(missing), 1) << qPrintable(run.err);
  EXPECT_FALSE(run.err.contains("[Arial]"));
  const qsizetype from = run.err.indexOf(missing) + missing.size();
  // Cuts out the name between the two fixed parts of the notice: from "computer.  X will be used
  // instead." it takes "X". The font is read from the message because it depends on the computer.
  const QString fallback = run.err.mid(from, run.err.indexOf(" will be used instead.", from) - from);
  // Without this stop an empty name would be compared with a member of blanks, and a font that was
  // merely erased would pass.
  ASSERT_FALSE(fallback.trimmed().isEmpty());
  const QByteArray saved = testsupport::ReadBytes(pool);
  for (const char* member : {"TitleFontName", "HeadingFontName"}) {
    // The full 50 bytes are compared, blanks included, so leftover letters of the longer missing
    // name behind a short fallback name would be noticed.
    EXPECT_EQ(MemberBytes(saved, report, member), fallback.toLatin1().leftJustified(50, ' ')) << member;
  }
  EXPECT_EQ(MemberBytes(saved, report, "DataFontName").trimmed(), "Arial");
}

TEST_F(DialogToolTest, PageOrientationDefaultsFromOutside) {
  QByteArray bytes = testsupport::ReadBytes(pool);
  const pool::RecordLayout& report = pool::ReportLayout();
  // Each row pairs a member of the report record with the orientation that Reset must give it.
  const struct {
    const char* member;
    const char* byDefault;
  } kRows[] = {{"DualSidedBracketsOrientation", "L"}, {"SingleSidedBracketsOrientation", "P"},
               {"Report2Orientation", "L"},           {"Report3Orientation", "L"},
               {"Report4Orientation", "L"},           {"Report5Orientation", "L"},
               {"Report8Orientation", "P"},           {"Report9Orientation", "L"},
               {"Report10Orientation", "P"},          {"Report11Orientation", "P"},
               {"Report12Orientation", "P"},          {"Report13Orientation", "L"},
               {"Report14Orientation", "P"},          {"Report15Orientation", "P"},
               {"Report16Orientation", "P"},          {"Report17Orientation", "P"},
               {"Report99Orientation", "P"}};
  // Each member is first set to the opposite of its default, P for Report2Orientation whose
  // default is L, so a row can pass only if the run really rewrote it.
  for (const auto& row : kRows) PutMember(bytes, report, row.member, QByteArray(row.byDefault) == "L" ? "P" : "L");
  PutMember(bytes, report, "OrientationType", "P");
  testsupport::WriteBytes(pool, bytes);
  // Reset comes before Ok, so that Ok stores the defaults and not the values planted above.
  const tooltest::ToolRun run =
      Pooltool({"dialog", "frmPage", pool, "--press", "BUT_Reset", "--press", "BUT_Ok", "--save"});
  ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  EXPECT_EQ(Values(run)["PoolChanged"], "Y");
  const QByteArray saved = testsupport::ReadBytes(pool);
  EXPECT_EQ(MemberBytes(saved, report, "OrientationType"), "R");
  // The bytes are compared untrimmed with a single letter, which holds because these members are
  // one byte long.
  for (const auto& row : kRows) EXPECT_EQ(MemberBytes(saved, report, row.member), row.byDefault) << row.member;
}

TEST_F(DialogToolTest, ReportFileNamesFromOutside) {
  // The colon in a:b is one of the forbidden characters. Ok is refused and the window is not
  // finished, so the exit code is 2.
  const tooltest::ToolRun refused =
      Pooltool({"dialog", "frmFileNames", pool, "--type", "txtFilePrefix=a:b", "--press", "BUT_Ok"});
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_TRUE(refused.err.contains(
      "This filename prefix contains one of the following invalid characters: / \\ : * ? \" < > |"))
      << qPrintable(refused.err);

  QByteArray bytes = testsupport::ReadBytes(pool);
  const pool::RecordLayout& setup = pool::SetupLayout();
  // These names belong to the setup record, not the report record, and are planted so that the
  // defaults found later cannot have been there before.
  PutMember(bytes, setup, "PlayerListFile", "someone");
  PutMember(bytes, setup, "TourneyEntryFile", "entry page");
  testsupport::WriteBytes(pool, bytes);
  const tooltest::ToolRun run =
      Pooltool({"dialog", "frmFileNames", pool, "--press", "btnDefault", "--press", "BUT_Ok", "--save"});
  ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  const QByteArray saved = testsupport::ReadBytes(pool);
  EXPECT_EQ(MemberBytes(saved, setup, "PlayerListFile").trimmed(), "playerlisting");
  EXPECT_EQ(MemberBytes(saved, setup, "TourneyEntryFile").trimmed(), "tournamententry");
}

}  // namespace

namespace {

// Report Setup driven from outside, the pool file read back by byte position.
class ReportSetupToolTest : public DialogToolTest {
 protected:
  // Looks a member up in the report record first and then in the setup record, so the helpers
  // below need just a name. The name must exist in one of the two. The check is a non-fatal one
  // because a fatal one cannot be used in a function that returns a value.
  static const pool::Field& F(const char* name) {
    const QString member = QString::fromLatin1(name);
    const pool::Field* field = pool::ReportLayout().Find(member);
    if (!field) field = pool::SetupLayout().Find(member);
    EXPECT_NE(field, nullptr) << name;
    return *field;
  }
  // The file offset of an element (arrays count from their base).
  static int Offset(const char* name, int element = -1) {
    const pool::Field& f = F(name);
    // A negative element means the member's start, which suits members that are not arrays.
    // Otherwise the step is one element's Length: with base 1 and two-byte elements, element 32
    // starts 62 bytes behind the first.
    return f.Byte - 1 + (element < 0 ? 0 : (element - f.ArrayBase) * f.Length);
  }
  static int Int16(const QByteArray& bytes, const char* name, int element) {
    const int at = Offset(name, element);
    // The low byte comes first. Going through quint8 keeps a byte above 127 from spreading its
    // sign over the other one, and the final cast restores the sign of the whole: FF FF gives
    // 65535 and then -1.
    return static_cast<qint16>(static_cast<quint8>(bytes[at]) | static_cast<quint8>(bytes[at + 1]) << 8);
  }
  // Keeps the low 16 bits, low byte first, to match Int16: 300 is stored as 2C 01.
  static void SetInt16(QByteArray& bytes, const char* name, int element, int value) {
    const int at = Offset(name, element);
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xff);
  }
  static void SetText(QByteArray& bytes, const char* name, int element, const QByteArray& text) {
    const pool::Field& f = F(name);
    // The last argument cuts a text that is too long, so unlike PutMember this keeps the file's
    // length whatever it is given.
    bytes.replace(Offset(name, element), f.Length, text.leftJustified(f.Length, ' ', true));
  }
  static QByteArray Text(const QByteArray& bytes, const char* name, int element = -1) {
    return bytes.mid(Offset(name, element), F(name).Length);
  }
  // The standings layout overwritten: every slot shown somewhere, every width 10, the
  // Win-Loss column off but right-aligned, and a title of the manager's own.
  void Scramble(QByteArray& bytes) {
    for (int field = 1; field <= 40; ++field) {
      // The positions run backwards, so field 1 gets 40 and field 40 gets 1. Field 32 gets 0,
      // which means not shown.
      SetInt16(bytes, "Report2Fields", field, field == 32 ? 0 : 41 - field);
      SetInt16(bytes, "Report2FieldWidth", field, 10);
    }
    SetText(bytes, "Report2Align", 32, "Right");
    SetText(bytes, "Report2Title", -1, "Who Leads");
  }
  // Only three columns: fields 1, 2, 3 at the positions given.
  void ThreeColumns(QByteArray& bytes, int a, int b, int c) {
    // Clears all 40 positions first, so that the three set below are the only columns and a gap
    // among them is the caller's doing.
    for (int field = 1; field <= 40; ++field) SetInt16(bytes, "Report2Fields", field, 0);
    const int positions[] = {a, b, c};
    const int widths[] = {20, 40, 40};
    for (int k = 0; k < 3; ++k) {
      SetInt16(bytes, "Report2Fields", k + 1, positions[k]);
      SetInt16(bytes, "Report2FieldWidth", k + 1, widths[k]);
    }
  }
};

// Starts from a scrambled layout, so the expected columns can come only from Reset, and runs once
// for each kind of pool because the defaults differ between them.
TEST_F(ReportSetupToolTest, DefaultsThenOkStoreTheStandingsLayoutOfThePoolsKind) {
  const struct Case {
    const char* name;
    const char* format;
    // A pair of zeros stands for a column that this kind of pool does not show. The positions skip
    // 2 and 6, which fields 30 and 31 take in both kinds.
    std::vector<std::pair<int, int>> positionWidth;  // fields 1..9
    int player;                                      // position of field 2
  } kCases[] = {
      {"64-team bracket pool", "B", {{1, 5}, {3, 20}, {4, 8}, {5, 8}, {7, 13}, {8, 6}, {9, 6}, {10, 14}, {11, 5}}, 3},
      {"single-period head-to-head pool", "H", {{1, 6}, {3, 47}, {4, 8}, {5, 8}, {0, 0}, {7, 8}, {8, 8}, {0, 0}, {0, 0}}, 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = testsupport::ReadBytes(pool);
    Scramble(bytes);
    bytes[Offset("BracketOrHeadToHead")] = *c.format;
    SetInt16(bytes, "SeasonTimes", -1, 1);
    // Each case writes its own file, B.bk or H.bk, and leaves the fixture's pool as it is, so the
    // second case does not start from the first one's result.
    const QString file = dir.file(QStringLiteral("%1.bk").arg(QLatin1String(c.format)));
    testsupport::WriteBytes(file, bytes);

    const tooltest::ToolRun run =
        Pooltool({"dialog", "frmReportSetup", file, "--press", "BUT_Reset", "--press", "BUT_Ok", "--save"});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QByteArray after = testsupport::ReadBytes(file);
    ASSERT_EQ(after.size(), bytes.size());
    for (int field = 1; field <= 9; ++field) {
      SCOPED_TRACE(field);
      EXPECT_EQ(Int16(after, "Report2Fields", field), c.positionWidth[static_cast<size_t>(field - 1)].first);
      EXPECT_EQ(Int16(after, "Report2FieldWidth", field), c.positionWidth[static_cast<size_t>(field - 1)].second);
    }
    // With these two fields the positions have no gap: 1 to 11 in the bracket pool and 1 to 8 in
    // the head-to-head pool.
    EXPECT_EQ(Int16(after, "Report2Fields", 30), 2);
    EXPECT_EQ(Int16(after, "Report2FieldWidth", 30), 5);
    EXPECT_EQ(Int16(after, "Report2Fields", 31), 6);
    EXPECT_EQ(Int16(after, "Report2FieldWidth", 31), 10);
    EXPECT_EQ(Int16(after, "Report2Fields", 32), 0);
    EXPECT_EQ(Text(after, "Report2Align", 32), QByteArray("Right "));
    // The scrambled "Who Leads" must be gone to the last byte, hence the comparison over the
    // title's full 25 bytes.
    EXPECT_EQ(Text(after, "Report2Title"), QByteArray("CURRENT STANDINGS").leftJustified(25, ' '));
  }
}

TEST_F(ReportSetupToolTest, ThePositionQuestionAnsweredFromOutside) {
  QByteArray bytes = testsupport::ReadBytes(pool);
  // Positions 1, 2 and 4 leave out 3, which is what makes Ok ask its question.
  ThreeColumns(bytes, 1, 2, 4);
  testsupport::WriteBytes(pool, bytes);
  const pool::Field& failed = pool::SetupLayout().Get("DBUpdateFailed");

  // Answering no returns to the window, so nothing may be stored although --save was given. The
  // second run below depends on this, as it needs the same gap in the same file.
  const tooltest::ToolRun no = Pooltool({"dialog", "frmReportSetup", pool, "--press", "BUT_Ok", "--answer", "no", "--save"});
  EXPECT_EQ(no.exitCode, 2) << qPrintable(no.err);  // the dialog stayed open
  EXPECT_TRUE(no.err.contains("Field Positions: Position #3 not found.")) << qPrintable(no.err);
  EXPECT_TRUE(no.err.contains("-> No"));
  QByteArray kept = testsupport::ReadBytes(pool);
  ASSERT_EQ(kept.size(), bytes.size());
  // The one byte that a run may change by itself is put back before the whole files are compared.
  kept[failed.Byte - 1] = bytes[failed.Byte - 1];
  EXPECT_EQ(kept, bytes);

  const tooltest::ToolRun yes = Pooltool({"dialog", "frmReportSetup", pool, "--press", "BUT_Ok", "--answer", "yes", "--save"});
  EXPECT_EQ(yes.exitCode, 0) << qPrintable(yes.err);
  EXPECT_TRUE(yes.err.contains("Position #3 not found.") && yes.err.contains("-> Yes")) << qPrintable(yes.err);
  const QByteArray after = testsupport::ReadBytes(pool);
  EXPECT_EQ(Int16(after, "Report2Fields", 1), 1);
  EXPECT_EQ(Int16(after, "Report2Fields", 2), 2);
  // Yes closes the gap: the column at position 4 moves up to 3, and those at 1 and 2 stay.
  EXPECT_EQ(Int16(after, "Report2Fields", 3), 3);
}


TEST_F(DialogToolTest, TheReportOptionsWindowFromOutsideClicksItsTabs) {
  const pool::RecordLayout& report = pool::ReportLayout();
  // Reads the pool from disk at each call, so it shows what the last run saved and not an earlier
  // image.
  const auto stored = [&](const char* member) {
    pool::ReportRecord record;
    EXPECT_TRUE(record.SetImage(testsupport::ReadBytes(pool).mid(report.FirstByte() - 1, report.Size())).ok());
    return record.Value(QString::fromLatin1(member));
  };
  // A refused tab change keeps the tab: the Body box typed there is not reached.
  const tooltest::ToolRun refused = Pooltool({"dialog", "frmReportOptions", pool, "--type", "TXT_LineSize=abc", "--tab",
                                              "Body", "--type", "TXT_CellPadding=3", "--press", "BUT_Ok"});
  EXPECT_NE(refused.exitCode, 0);
  EXPECT_TRUE(refused.err.contains(QStringLiteral("Line size must be numeric."))) << qPrintable(refused.err);

  // The tab is named in lower case here and as Body above, so case must not matter. It is opened
  // before the typing because TXT_CellPadding is on that tab.
  const tooltest::ToolRun ok = Pooltool({"dialog", "frmReportOptions", pool, "--tab", "body", "--type",
                                         "TXT_CellPadding=3", "--press", "BUT_Ok", "--save"});
  EXPECT_EQ(ok.exitCode, 0) << qPrintable(ok.err);
  EXPECT_EQ(Values(ok)["PoolChanged"], "Y");
  EXPECT_EQ(stored("CellPadding"), QStringLiteral("3"));

  // A tab name that the window does not have ends the run with exit code 2, not the 1 given for a
  // missing button.
  EXPECT_EQ(Pooltool({"dialog", "frmReportOptions", pool, "--tab", "Nowhere"}).exitCode, 2);
}

}  // namespace
