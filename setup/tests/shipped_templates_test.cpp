// The template definitions file and the data files it names, as shipped in data/.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>

#include "core/codec.h"
#include "core/paths.h"
#include "core/state.h"
#include "tests/support/support.h"
#include "setup/templates.h"

using setup::TemplateRecord;

namespace {

// This is built before main runs, so SourceDir has to work without any test having set up the
// program state.
const QString kData = testsupport::SourceDir() + "/data";

// The line number, counted from 1, and the folder caption are kept beside the record so that
// failures can point into template.dat and folders can be compared.
struct ShippedTemplate {
  int line = 0;
  QString folder;
  TemplateRecord record;
};

// The shipped file is read and parsed again for each test, so a test cannot be affected by what
// another did to the map.
class ShippedTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can use
    // lines.first() and the map without checking them again.
    ASSERT_TRUE(setup::ReadTemplateFileLines(kData + "/template.dat", lines).ok());
    ASSERT_FALSE(lines.isEmpty());
    QString folder;
    for (qsizetype i = 1; i < lines.size(); ++i) {
      setup::TemplateLine line;
      const core::Status status = setup::ParseTemplateLine(lines[i], line);
      ASSERT_TRUE(status.ok()) << "line " << i + 1 << ": " << status.Text.toStdString();
      // A folder line applies to the templates below it until the next folder line, so the caption
      // is carried along here.
      if (line.Kind == setup::TemplateLineKind::Folder) folder = line.FolderCaption;
      if (line.Kind != setup::TemplateLineKind::Template) continue;
      ShippedTemplate t{static_cast<int>(i + 1), folder, {}};
      const core::Status read = setup::TemplateRecordFromFields(line.Fields, t.record);
      ASSERT_TRUE(read.ok()) << "line " << i + 1 << ": " << read.Text.toStdString();
      // The loader lets a later duplicate win and insert() would overwrite silently, so a repeated
      // id in the shipped file has to be caught before it goes into the map.
      ASSERT_FALSE(templates.contains(t.record.TemplateID)) << "id " << t.record.TemplateID << " twice";
      templates.insert(t.record.TemplateID, t);
    }
  }
  // operator[] adds an empty entry for an id the map lacks, so a missing template appears as
  // failed field checks. Tests about which ids exist use contains() and size() instead.
  const TemplateRecord& Id(int id) { return templates[static_cast<qint16>(id)].record; }

  QStringList lines;
  QMap<qint16, ShippedTemplate> templates;
};

// The slots an N-team bracket fills: every (64/N)-th, from slot 1.
bool SlotInUse(int slot, int bracketSize) { return (slot - 1) % (64 / bracketSize) == 0; }

// The year has to equal the program's, or the loader answers with the mismatch message and the
// Custom template. Ten characters is the exact length of YYYY.RR.FF, so a stray blank fails here
// too.
TEST_F(ShippedTemplates, VersionLineIsThisReleasesYear) {
  setup::TemplateFileVersion version;
  ASSERT_TRUE(setup::ParseTemplateVersion(lines.first(), version).ok()) << lines.first().toStdString();
  EXPECT_EQ(version.YearText, QStringLiteral("2013"));
  EXPECT_EQ(version.RequiredRevision, 0);  // no "more recent update" warning
  EXPECT_EQ(lines.first().size(), 10);
}

// Equal counts mean that no line feed stands without its carriage return; the second check makes
// sure the last line is closed as well.
TEST_F(ShippedTemplates, LinesEndInCarriageReturnAndLineFeed) {
  const QByteArray bytes = testsupport::ReadBytes(kData + "/template.dat");
  EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
  EXPECT_TRUE(bytes.endsWith("\r\n"));
}

// The size check turns the list into an exact one: 7 single ids and 17 weeks make 24, and an extra
// id fails even when every expected one is present.
TEST_F(ShippedTemplates, HoldsTheIdsPoolsCanCarry) {
  std::vector<int> ids = {1, 2, 3, 4, 5, 6, 1000};
  for (int id = 401; id <= 417; ++id) ids.push_back(id);
  for (int id : ids) EXPECT_TRUE(templates.contains(static_cast<qint16>(id))) << "id " << id;
  EXPECT_FALSE(templates.contains(400));
  EXPECT_FALSE(templates.contains(418));
  EXPECT_EQ(templates.size(), static_cast<qsizetype>(ids.size()));
  for (const ShippedTemplate& t : templates) EXPECT_FALSE(t.folder.isEmpty()) << "id " << t.record.TemplateID << " has no folder";
}

TEST_F(ShippedTemplates, EveryTemplateIsConsistent) {
  for (const ShippedTemplate& t : templates) {
    const TemplateRecord& r = t.record;
    SCOPED_TRACE(QStringLiteral("id %1, line %2").arg(r.TemplateID).arg(t.line).toStdString());
    EXPECT_FALSE(r.TemplateName.isEmpty());
    EXPECT_FALSE(r.Description.isEmpty());
    EXPECT_TRUE(r.BracketSize == 2 || r.BracketSize == 4 || r.BracketSize == 8 || r.BracketSize == 16 ||
                r.BracketSize == 32 || r.BracketSize == 64);
    EXPECT_GE(r.TeamsPlaying, 2);
    EXPECT_LE(r.TeamsPlaying, r.BracketSize);
    EXPECT_TRUE(r.PoolFormat == "B" || r.PoolFormat == "H");
    EXPECT_EQ(r.PairingsDownload, "N");
    EXPECT_EQ(r.ResultsDownload, "N");
    EXPECT_EQ(r.HomeOnBottomVariant, "N");
    EXPECT_EQ(r.Finalized, "Y");
    EXPECT_EQ(r.PlayoffRequired, "N");
    // Members the pool stores in 15 characters.
    for (const QString& name : r.RegionNames) EXPECT_LE(name.size(), 15) << name.toStdString();
    for (const QString& name : r.RoundNames) EXPECT_LE(name.size(), 15) << name.toStdString();
    EXPECT_LE(r.TieBreakerLabel.size(), 15);
    EXPECT_LE(r.SeasonLabel.size(), 15);
    // A seed of 0 means the slot has none. In a 32-team bracket slot 2 is skipped, since (2 - 1) %
    // 2 is 1, so a seed there would belong to no team.
    for (int slot = 1; slot <= 64; ++slot) {
      if (r.SlotSeeds[slot - 1] != 0) {
        EXPECT_TRUE(SlotInUse(slot, r.BracketSize)) << "seed on slot " << slot;
      }
    }
    // Named files are plain names that exist in the shared folders.
    EXPECT_TRUE(setup::IsPlainFileName(r.TeamListFile));
    EXPECT_TRUE(setup::IsPlainFileName(r.HistoryFile));
    // An empty name passes as plain and means that the template names no file, so the lookup is
    // skipped for it.
    if (!r.TeamListFile.isEmpty()) {
      EXPECT_TRUE(QFile::exists(kData + "/teams/" + r.TeamListFile)) << r.TeamListFile.toStdString();
    }
    if (!r.HistoryFile.isEmpty()) {
      EXPECT_TRUE(QFile::exists(kData + "/history/" + r.HistoryFile)) << r.HistoryFile.toStdString();
    }
  }
}

TEST_F(ShippedTemplates, DefaultBracketHasAPlayInGameAndSeededRegions) {
  const TemplateRecord& r = Id(1);
  EXPECT_EQ(r.BracketSize, 64);
  EXPECT_EQ(r.TeamsPlaying, 64);
  EXPECT_EQ(r.PoolFormat, "B");
  EXPECT_EQ(r.HasPlayInGame, "Y");
  EXPECT_EQ(r.SeasonTimes, 0);
  // Neighbours meet in the first round and their seeds add up to 17: 1 and 16, 8 and 9, 5 and 12.
  // The order of the pairs decides who can meet later, so sorting this list would change the
  // bracket.
  const int regionSeeds[16] = {1, 16, 8, 9, 5, 12, 4, 13, 6, 11, 3, 14, 7, 10, 2, 15};
  for (int region = 0; region < 4; ++region) {
    // Each region takes 16 slots in a row, so region 2 starts at index 16, which is slot 17.
    for (int p = 0; p < 16; ++p) EXPECT_EQ(r.SlotSeeds[16 * region + p], regionSeeds[p]) << "region " << region + 1 << " position " << p;
  }
  for (const QString& name : r.RegionNames) EXPECT_FALSE(name.isEmpty());
}

TEST_F(ShippedTemplates, SmallerBracketsForSecondChanceAndRepickPools) {
  const struct {
    int id;
    int size;
  } kCases[] = {{2, 32}, {3, 16}, {4, 8}, {5, 4}, {6, 2}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.id);
    const TemplateRecord& r = Id(c.id);
    EXPECT_EQ(r.BracketSize, c.size);
    EXPECT_EQ(r.TeamsPlaying, c.size);
    EXPECT_EQ(r.PoolFormat, "B");
    EXPECT_EQ(r.HasPlayInGame, "N");
    // Rounds the size lacks carry no name; the size's own rounds and the champion do.
    int named = 0;
    for (const QString& name : r.RoundNames) named += name.isEmpty() ? 0 : 1;
    int rounds = 0;
    // Halving the size down to 1 counts its rounds: 32, 16, 8, 4, 2 gives 5, and with the champion
    // 6 names are expected.
    for (int s = c.size; s > 1; s /= 2) ++rounds;
    EXPECT_EQ(named, rounds + 1);
    EXPECT_EQ(r.HistoryFile, Id(1).HistoryFile);
  }
}

// The week number is the id less 400, so 401 is Week 1 and 417 is Week 17. The weeks share one
// folder, which must not be the one that holds template 1.
TEST_F(ShippedTemplates, FootballWeeksAreHeadToHeadOverSeventeenWeeks) {
  for (int id = 401; id <= 417; ++id) {
    SCOPED_TRACE(id);
    const TemplateRecord& r = Id(id);
    EXPECT_EQ(r.PoolFormat, "H");
    EXPECT_EQ(r.BracketSize, 32);
    EXPECT_EQ(r.TeamsPlaying, 32);
    EXPECT_EQ(r.SeasonTimes, 17);
    EXPECT_EQ(r.SeasonLabel, QStringLiteral("Weeks"));
    EXPECT_EQ(r.HasPlayInGame, "N");
    EXPECT_TRUE(r.TemplateName.endsWith(QStringLiteral("Week %1").arg(id - 400))) << r.TemplateName.toStdString();
    EXPECT_EQ(templates[static_cast<qint16>(id)].folder, templates[401].folder);
  }
  EXPECT_NE(templates[401].folder, templates[1].folder);
}

TEST_F(ShippedTemplates, CustomLineMatchesTheBuiltInCustomTemplate) {
  // The built-in template takes its size and format from the pool, so the pool must be a 64-team
  // bracket for the comparison with the shipped line to hold. The loader never reads the file for
  // id 1000, so this test is what keeps the two in step.
  setup::TemplatePoolKind pool{64, 64, QStringLiteral("B"), 0, QString()};
  TemplateRecord builtIn;
  setup::UseCustomTemplate(pool, builtIn);
  const TemplateRecord& r = Id(1000);
  EXPECT_EQ(r.TemplateName, builtIn.TemplateName);
  EXPECT_EQ(r.Description, builtIn.Description);
  EXPECT_EQ(r.BracketSize, builtIn.BracketSize);
  EXPECT_EQ(r.PoolFormat, builtIn.PoolFormat);
  EXPECT_EQ(r.RoundNames, builtIn.RoundNames);
  EXPECT_EQ(r.UseHomeAway, builtIn.UseHomeAway);
}

TEST_F(ShippedTemplates, TeamListsFitTheLongNameBox) {
  const struct {
    const char* file;
    int atLeast;
  } kCases[] = {{"meridian.dat", 65}, {"gridiron.dat", 32}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.file);
    const QString text = core::FromAnsi(testsupport::ReadBytes(kData + "/teams/" + QString::fromLatin1(c.file)));
    QStringList names;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
      if (!line.trimmed().isEmpty()) names << line.trimmed();
    }
    EXPECT_GE(names.size(), c.atLeast);
    // A set drops repeats, so a smaller set means that a name occurs twice. Names are trimmed
    // first, and two that differ just in outer blanks count as the same.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << "a name twice";
    for (const QString& name : names) EXPECT_LE(name.size(), 19) << name.toStdString();
  }
}

TEST_F(ShippedTemplates, LoaderFindsTheDefaultTemplateWithoutAMessage) {
  testsupport::TempDir dir;
  core::state().LocalMode = true;
  testsupport::UseProgramFolder(dir.path());
  // QFile::copy does not create folders, so the shared folder must exist before the file is copied
  // into it.
  QDir().mkpath(core::state().SharedDataFolder);
  ASSERT_TRUE(QFile::copy(kData + "/template.dat", core::AppFilePath(core::FILE_TEMPLATES)));
  setup::TemplatePoolKind pool;
  for (int id : {1, 6, 417}) {
    SCOPED_TRACE(id);
    qint16 type = static_cast<qint16>(id);
    TemplateRecord record;
    // The id goes in by reference and comes back as the custom id when loading fails, so an
    // unchanged type shows that the template was really found.
    setup::LoadTemplateDefinition(type, pool, record);
    EXPECT_EQ(type, id);
    EXPECT_EQ(record.TemplateID, id);
    EXPECT_EQ(record.TemplateName, Id(id).TemplateName);
  }
  EXPECT_TRUE(testsupport::answerer().Boxes().empty()) << testsupport::answerer().Prompts().join("|").toStdString();
}

}  // namespace
