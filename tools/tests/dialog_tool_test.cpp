// pooltool dialog: the report-choice windows driven from outside; and pooltool report's
// export answered through the Export window.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "pool/fieldtable.h"
#include "pool/records.h"
#include "tests/support/support.h"
#include "tools/tests/pooltoolrun.h"

namespace {

using tooltest::Pooltool;

class DialogToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pool = dir.file("pool.bk");
    rules = dir.file("rules.txt");
    ASSERT_EQ(Pooltool({"new", pool}).exitCode, 0);
    testsupport::WriteBytes(rules, "Rule one\nRule two\n");
  }
  // The NAME=VALUE lines of a run.
  static QMap<QString, QString> Values(const tooltest::ToolRun& run) {
    QMap<QString, QString> values;
    for (const QString& line : run.lines) values[line.section('=', 0, 0)] = line.section('=', 1);
    return values;
  }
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
  const struct Case {
    const char* press;  // "" none
    int exitCode;
    const char* mode;
    const char* abort;
  } kCases[] = {{"BUT_PDF", 0, "7", "N"}, {"Can_But", 0, nullptr, "Y"}, {"", 2, nullptr, "Y"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.press);
    QStringList args = {"dialog", "PrintIt", pool, "--report", "ST", "--kind", "C"};
    if (*c.press) args << "--press" << c.press;
    const tooltest::ToolRun run = Pooltool(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << qPrintable(run.err);
    const QMap<QString, QString> values = Values(run);
    if (c.mode) {
      EXPECT_EQ(values["ReportOutputMode"], c.mode);
    }
    EXPECT_EQ(values["AbortRequested"], c.abort);
  }
}

TEST_F(DialogToolTest, TypedTitleIsSavedAndAPictureTaken) {
  const QString shot = dir.file("printit.png");
  const tooltest::ToolRun run = Pooltool({"dialog", "PrintIt", pool, "--report", "RU", "--type",
                                          "TXT_ReportTitle=House Rules", "--shot", shot, "--press", "BUT_Print", "--save"});
  ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
  EXPECT_EQ(Values(run)["ReportTitle"], "House Rules");
  EXPECT_EQ(Values(run)["PoolChanged"], "Y");
  EXPECT_TRUE(QFileInfo(shot).size() > 0);
  const tooltest::ToolRun again = Pooltool({"dialog", "PrintIt", pool, "--report", "RU", "--press", "Can_But"});
  EXPECT_EQ(again.exitCode, 0);
  const tooltest::ToolRun dump = Pooltool({"dump", pool, "--record", "report"});
  EXPECT_TRUE(dump.out.contains("Report14Title") && dump.out.contains("\"House Rules\"")) << qPrintable(dump.out);
}

TEST_F(DialogToolTest, ControlsThatCannotBeUsedAreErrors) {
  const tooltest::ToolRun missing = Pooltool({"dialog", "PrintIt", pool, "--report", "RU", "--press", "BUT_Nothing"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.contains("no such control BUT_Nothing"));
  const tooltest::ToolRun disabled = Pooltool({"dialog", "PrintIt", pool, "--report", "RP", "--press", "BUT_Export"});
  EXPECT_EQ(disabled.exitCode, 1);
  EXPECT_TRUE(disabled.err.contains("BUT_Export is disabled"));
}

TEST_F(DialogToolTest, SelectPlayersFromOutside) {
  ASSERT_EQ(Pooltool({"add-players", pool, "3"}).exitCode, 0);
  const tooltest::ToolRun none = Pooltool({"dialog", "PrtPicks", pool, "--press", "BUT_Ok"});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_TRUE(none.err.contains("No players were selected."));
  const tooltest::ToolRun all = Pooltool({"dialog", "PrtPicks", pool, "--press", "BUT_All", "--press", "BUT_Ok"});
  EXPECT_EQ(all.exitCode, 0) << qPrintable(all.err);
  EXPECT_EQ(Values(all)["PlayersChosen"], "Y");
  EXPECT_EQ(Values(all)["SelectedPlayerCount"], "3");
}

TEST_F(DialogToolTest, TheExportWindowFromOutside) {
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
  const tooltest::ToolRun run = Export(out, {"--export", "D", "--delimiter", ";;"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.contains("Length of field delimiter must be 1 character.")) << qPrintable(run.err);
  EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath("tournamentrules.txt")));
  const tooltest::ToolRun unknown = Pooltool({"report", pool, "RU", "--mode", "export", "--export", "D", "--fields",
                                              "Nothing", "-o", out});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_TRUE(unknown.err.contains("SelectFrom has no entry Nothing"));
}

TEST_F(DialogToolTest, TextExportsEndEveryLineInCrLf) {
  for (const char* format : {"D", "F"}) {
    SCOPED_TRACE(format);
    const QString out = dir.file(QStringLiteral("out") + format);
    const tooltest::ToolRun run = Export(out, {"--export", format, "--delimiter", ";"});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QByteArray bytes = testsupport::ReadBytes(QDir(out).filePath("tournamentrules.txt"));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.contains("Rule one"));
  }
}

TEST_F(DialogToolTest, TheReportSetupWindowFromOutside) {
  const QByteArray before = testsupport::ReadBytes(pool);
  const QString copy = dir.file("copy.bk");
  testsupport::WriteBytes(copy, before);
  const pool::Field& failed = pool::SetupLayout().Get("DBUpdateFailed");

  const tooltest::ToolRun cancel = Pooltool({"dialog", "frmReportSetup", pool, "--press", "BUT_Cancel", "--save"});
  EXPECT_EQ(cancel.exitCode, 0) << qPrintable(cancel.err);
  QByteArray cancelled = testsupport::ReadBytes(pool);
  ASSERT_EQ(cancelled.size(), before.size());
  cancelled[failed.Byte - 1] = before[failed.Byte - 1];
  EXPECT_EQ(cancelled, before);

  const tooltest::ToolRun ok = Pooltool({"dialog", "frmReportSetup", copy, "--page", "12", "--press", "BUT_Ok", "--save"});
  EXPECT_EQ(ok.exitCode, 0) << qPrintable(ok.err);
  EXPECT_EQ(Values(ok)["PoolChanged"], "N");
  const QByteArray after = testsupport::ReadBytes(copy);
  ASSERT_EQ(after.size(), before.size());
  // Only the members Ok normalises may differ.
  QStringList allowed = {"PackageList", "Report5PrintType", "SummarySort"};
  for (const char* suffix : {"Fields", "FieldWidth"}) {
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 17}) allowed << QStringLiteral("Report%1%2").arg(n).arg(suffix);
  }
  allowed << "Report99Columns";
  const pool::RecordLayout& report = pool::ReportLayout();
  for (int offset = 0; offset < before.size(); ++offset) {
    if (after[offset] == before[offset] || offset == failed.Byte - 1) continue;
    const int byte = offset + 1;
    QString member;
    for (const pool::Field& field : report.Fields()) {
      if (byte >= field.Byte && byte < field.Byte + field.Size()) member = QString::fromLatin1(field.Name);
    }
    EXPECT_TRUE(allowed.contains(member)) << "byte " << byte << " (" << qPrintable(member) << ") changed";
  }
  pool::ReportRecord stored;
  ASSERT_TRUE(stored.SetImage(after.mid(report.FirstByte() - 1, report.Size())).ok());
  pool::ReportRecord old;
  ASSERT_TRUE(old.SetImage(before.mid(report.FirstByte() - 1, report.Size())).ok());
  for (int slot = 1; slot <= 12; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(stored.Int(u"Report1Fields", slot), old.Int(u"Report1Fields", slot) != 0 ? -1 : 0);
  }
}

}  // namespace
