// The template check against the stand-in on loopback, beyond the revision numbers: a
// download must keep every template the installed file holds, and an installed file that
// does not read is replaced by any download that reads whole.
#include <gtest/gtest.h>

#include <QFile>

#include "core/paths.h"
#include "online/downloads.h"
#include "setup/templates.h"
#include "tests/support/answerer.h"
#include "tests/support/onlinefixture.h"
#include "tests/support/peers.h"

namespace online_test {
namespace templatecheck {
namespace {

using testsupport::answerer;

// Both tests put their download under this path before calling CheckTemplateConfig.
const QString kSiteTemplates = QStringLiteral("/download/bk2013/template.dat");

// A sound 16-team bracket template line of that id and name.
QByteArray SoundLine(int id, const QString& name) {
  QStringList fields;
  // k counts fields from one while the list counts from zero: fields[2] and fields[3] below are k
  // 3 and 4, both numeric, and fields[99] is k 100, a text field. Numeric fields start as "0" and
  // text fields empty, 115 in all ahead of the closing <EOL>.
  for (int k = 1; k <= 115; ++k) {
    const bool integer = k == 1 || k == 3 || k == 4 || (k >= 9 && k <= 72) || k == 99 || k == 103 || k == 104 ||
                         k == 108 || k == 109 || k >= 112;
    fields << (integer ? QStringLiteral("0") : QString());
  }
  fields[0] = QString::number(id);
  fields[1] = name;
  fields[2] = fields[3] = QStringLiteral("16");
  fields[99] = QStringLiteral("B");
  return (fields.join(QLatin1Char(';')) + QStringLiteral(";<EOL>;")).toLatin1();
}

// Builds a whole file: the version line, then one line per id in the order given, each ended by CR
// LF. Repeated ids are kept, so {1, 2, 2, 1000} gives four template lines.
QByteArray Definitions(const char* version, const QList<int>& ids) {
  QByteArray file = QByteArray(version) + "\r\n";
  for (const int id : ids) {
    file += SoundLine(id, id == 1000 ? QStringLiteral("Custom Tournament") : QStringLiteral("Cup %1").arg(id)) + "\r\n";
  }
  return file;
}

class TemplateCheckTest : public OnlineTest {
 protected:
  // The template record is shared by the whole process, so it is rebuilt here and emptied again in
  // TearDown. FileRevision 1 agrees with the "2013.00.01" that the installed files carry, and the
  // pool settings describe the same 16-team bracket that SoundLine writes, with template 1
  // selected.
  void SetUp() override {
    OnlineTest::SetUp();
    ASSERT_TRUE(peer_.Started());
    setup::templateRecord() = setup::TemplateRecord{};
    setup::templateRecord().FileYear = 2013;
    setup::templateRecord().RequiredRevision = 0;
    setup::templateRecord().FileRevision = 1;
    pool::state().Setup.SetInt(u"TemplateType", 1);
    pool::state().Setup.SetNumberOfTeams(16);
    pool::state().Setup.SetInt(u"NumberOfTeamsPlaying", 16);
    pool::state().Setup.SetText(u"BracketOrHeadToHead", QStringLiteral("B"));
  }
  void TearDown() override { setup::templateRecord() = setup::TemplateRecord{}; }
  static QString Templates() { return core::AppFilePath(core::FILE_TEMPLATES); }
  // Both tests expect this file to be absent, since neither a refusal nor a replacement of nothing
  // leaves an old file to keep.
  static QString Backup() { return core::AppFilePath(core::FILE_TEMPLATES_BACKUP) + QStringLiteral("0.1"); }

  testsupport::HostedPeer peer_{false};
};

TEST_F(TemplateCheckTest, ADownloadMustHoldEveryTemplateOfTheInstalledFile) {
  const QString refused = QStringLiteral(
      "The template configuration file that was just downloaded lacks %1 of the templates in your template file "
      "(template.dat), so it was not installed and your template file is unchanged.\n\nMissing templates:");
  QList<int> many;
  // Installed ids 1 to 25 against a download holding just 1 leave 24 missing. The message lists
  // twenty of them, 2 to 21, and counts 22 to 25 as "4 more".
  for (int id = 1; id <= 25; ++id) many << id;
  QString first20;
  for (int id = 2; id <= 21; ++id) first20 += QStringLiteral("\n%1: Cup %1").arg(id);
  // In the first case id 2 is installed twice and downloaded once, yet only 1000 is reported, so a
  // repeated id does not count as missing.
  struct Case {
    const char* name;
    QByteArray installed;
    QByteArray download;
    QString shown;  // "" for the install question, answered No
  } const kCases[] = {
      {"the custom template left out", Definitions("2013.00.01", {1, 2, 2, 1000}), Definitions("2013.00.02", {1, 2}),
       refused.arg(1) + "\n1000: Custom Tournament"},
      {"a long list cut short", Definitions("2013.00.01", many), Definitions("2013.00.02", {1}),
       refused.arg(24) + first20 + "\nand 4 more."},
      {"an installed file with a damaged line, offered though its template is missing",
       "2013.00.01\r\n" + SoundLine(1, "Cup 1") + "\r\n7;Cup 7;16\r\n", Definitions("2013.00.02", {1}), QString()},
      {"reordered, one added", Definitions("2013.00.01", {1, 2, 1000}), Definitions("2013.00.02", {1000, 3, 2, 1}),
       QString()},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Prompts from the previous case would otherwise break the count of one below.
    answerer().Clear();
    testsupport::WriteBytes(Templates(), c.installed);
    peer_.PutSiteFile(kSiteTemplates, c.download);
    if (c.shown.isEmpty()) answerer().ExpectQuestion(core::IDNO);
    EXPECT_FALSE(online::CheckTemplateConfig(false));
    // Zero here proves that the queued No was really used, so the install question was asked.
    EXPECT_EQ(answerer().PendingAnswers(), 0u);
    // This must be an ASSERT, because the next check indexes the first prompt.
    ASSERT_EQ(answerer().Prompts().size(), 1);
    if (!c.shown.isEmpty()) { EXPECT_EQ(answerer().Prompts()[0], c.shown); }
    EXPECT_EQ(testsupport::ReadBytes(Templates()), c.installed);
    EXPECT_FALSE(QFile::exists(Backup()));
  }
}

// No template.dat at all reads no better than a broken one: a whole download takes its place,
// with nothing to keep, and the question is asked at start-up too.
TEST_F(TemplateCheckTest, AMissingInstalledFileIsReplacedByAWholeDownload) {
  QFile::remove(Templates());
  const QByteArray fresh = Definitions("2013.00.01", {1, 1000});
  peer_.PutSiteFile(kSiteTemplates, fresh);
  answerer().ExpectQuestion(core::IDYES);
  EXPECT_TRUE(online::CheckTemplateConfig(true));
  ASSERT_EQ(answerer().Prompts().size(), 1);
  const QString asked = answerer().Prompts()[0];
  EXPECT_TRUE(asked.startsWith(QStringLiteral("Your template file (template.dat) could not be read.")))
      << asked.toStdString();
  EXPECT_EQ(testsupport::ReadBytes(Templates()), fresh);
  EXPECT_FALSE(QFile::exists(Backup()));
  // SetUp emptied the record and selected template 1, so this name can only come from the file
  // just installed.
  EXPECT_EQ(setup::templateRecord().TemplateName, QStringLiteral("Cup 1"));
}

}  // namespace
}  // namespace templatecheck
}  // namespace online_test
