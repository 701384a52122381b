// The tournament type chooser's logic: the template tree, the checks of the typed size and
// season, and writing a new kind into the pool.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

#include "bracket/clearing.h"
#include "bracket/defaults.h"
#include "core/paths.h"
#include "core/state.h"
#include "pool/state.h"
#include "tests/support/support.h"
#include "setup/applytemplate.h"
#include "setup/pooltype.h"
#include "setup/tournamenttype.h"

namespace {

const QString kShipped = testsupport::SourceDir() + "/data/template.dat";

// The shipped line of a template id.
QString ShippedLine(int id) {
  // kShipped points into the source tree, so these lines come from the real template file, even in
  // tests that overwrite the copy in the temporary folder.
  QFile file(kShipped);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  // The separator is part of the prefix, so id 1 finds "1;" and does not stop at a line that
  // begins with 100 or 1000.
  const QByteArray prefix = QByteArray::number(id) + ';';
  for (const QByteArray& line : file.readAll().split('\n')) {
    // Splitting on '\n' leaves a '\r' at the end of a CRLF line; trimmed() removes it, so
    // WriteTemplates can add its own line ends without doubling them.
    if (line.startsWith(prefix)) return QString::fromLatin1(line).trimmed();
  }
  // This marks the test as failed but lets it run on, so callers then work with an empty line.
  ADD_FAILURE() << "no shipped line for " << id;
  return {};
}

// The shipped line of one id under another id.
QString Renumbered(int id, int newId) {
  QString line = ShippedLine(id);
  // The rest is taken from the first separator onward, which keeps the ';'. Renumbered(4, 510)
  // turns "4;..." into "510;..." with every later field unchanged.
  return QString::number(newId) + line.mid(line.indexOf(QLatin1Char(';')));
}

// Stands in for the chooser's window. Grid, menu, picks and tree calls go into one list, so a test
// can check their order as well as their presence; visibility and captions are kept per control
// name and leave no entry in that list.
class RecordingView : public setup::PoolTypeView {
 public:
  // A control that was never set reads as hidden, so a test that needs one shown must put it into
  // the map first.
  bool ControlVisible(const QString& name) const override { return visible.value(name, false); }
  void SetControlVisible(const QString& name, bool shown) override { visible[name] = shown; }
  void SetControlText(const QString& name, const QString& text) override { captions[name] = text; }
  void UpdateHistoryMenus() override { calls << "UpdateHistoryMenus"; }
  void SetupGrid(int teams, const QString& format, int playing) override {
    calls << QStringLiteral("SetupGrid %1 %2 %3").arg(teams).arg(format).arg(playing);
  }
  void ClearPicksView() override { calls << "ClearPicksView"; }
  void ClickTopTreeNode() override { calls << "ClickTopTreeNode"; }
  QMap<QString, bool> visible;
  QMap<QString, QString> captions;
  QStringList calls;
};

// Gives each test its own program folder, a fresh pool and a recording view. The pool and the
// installed view are global, so whatever SetUp puts in place TearDown has to take back.
class TournamentTypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.path());
    // QFile::copy does not create missing folders, so the target folder has to exist before the
    // template file is copied.
    QDir().mkpath(core::state().SharedDataFolder);
    QFile::copy(kShipped, core::AppFilePath(core::FILE_TEMPLATES));
    // A new pool, as the pool lifecycle makes one.
    pool::state() = pool::State{};
    bracket::ClearPairings(0, p);
    setup::ApplyDefaultTemplate(p);
    bracket::NewPoolDefaults(bracket::kPoolManagerCaller, p);
    // Building the pool may already have marked it as changed. The flag is reset here so that a
    // later "Y" comes from the call under test.
    p.PoolChanged = "N";
    // The view goes in after the pool is built, so its call list starts empty and holds nothing
    // from the setup itself.
    setup::InstallPoolTypeView(&view);
    testsupport::answerer().Clear();
  }
  void TearDown() override {
    // The view is a member of the fixture and dies with it; the global pointer must be dropped
    // first or it would dangle into the next test.
    setup::InstallPoolTypeView(nullptr);
    pool::state() = pool::State{};
  }

  // A template file of this program's year with the lines given.
  void WriteTemplates(const QStringList& lines, const QString& version = "2013.00.01") {
    QFile::remove(core::AppFilePath(core::FILE_TEMPLATES));
    testsupport::WriteBytes(core::AppFilePath(core::FILE_TEMPLATES), (version + "\r\n" + lines.join("\r\n") + "\r\n").toLatin1());
  }

  // Reads the template file anew on each call, so it sees whatever WriteTemplates wrote last.
  setup::TemplateListEntry Entry(qint16 id) {
    const setup::TemplateTree tree = setup::ReadTemplateDefinitions();
    const int n = setup::TemplateEntryNumber(tree, id);
    EXPECT_GT(n, 0) << "template " << id;
    // Entry numbers start at 1 and 0 means not found, hence the n - 1. The guard matters because
    // EXPECT_GT does not stop the function, and 0 - 1 would index far outside the list.
    return n > 0 ? tree.Entries[static_cast<size_t>(n - 1)] : setup::TemplateListEntry{};
  }

  // The choice the chooser makes for a template as it shows it.
  setup::TournamentTypeChoice Choice(qint16 id) {
    // Survivor is not set here; a test that wants a survivor pool sets it on the result.
    setup::TournamentTypeChoice choice;
    choice.Entry = Entry(id);
    choice.TeamsPlaying = choice.Entry.TeamsPlaying;
    choice.HeadToHead = choice.Entry.PoolFormat != "B";
    // A bracket has no season, so its count is forced to 0 whatever the template line holds.
    choice.SeasonTimes = choice.HeadToHead ? choice.Entry.SeasonTimes : 0;
    choice.SeasonLabel = choice.Entry.SeasonLabel;
    // The switch and the reset flag compare the template with the pool as it is now. A choice made
    // before the pool changes can therefore be out of date, and a test that changes TeamsPlaying
    // afterwards does not get the flag worked out again.
    choice.Switch = setup::FormatSwitchFor(choice.Entry, choice.HeadToHead, p.Setup);
    choice.ResetNeeded = setup::TournamentResetReason(id, choice.TeamsPlaying, p.Setup) != setup::ResetReason::None;
    return choice;
  }

  testsupport::TempDir dir;
  // Resetting the pool assigns to the global object and does not replace it, so this reference
  // stays valid through SetUp and TearDown.
  pool::State& p = pool::state();
  RecordingView view;
};

TEST_F(TournamentTypeTest, TreeHoldsTheShippedFoldersAndTemplates) {
  const setup::TemplateTree tree = setup::ReadTemplateDefinitions();
  // No message box means that the shipped file was read without a complaint.
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
  // The size checks are ASSERTs because the lines after them index into the list.
  ASSERT_EQ(tree.Folders.size(), 3u);
  EXPECT_EQ(tree.Folders[0].Caption, "College Basketball Brackets");
  EXPECT_EQ(tree.Folders[0].Picture, 2);
  EXPECT_EQ(tree.Folders[1].Caption, "Pro Gridiron League Season");
  EXPECT_EQ(tree.Folders[2].Caption, "Custom");
  EXPECT_EQ(tree.Folders[2].Picture, 1);
  ASSERT_EQ(tree.Entries.size(), 24u);
  EXPECT_EQ(setup::TemplateEntryNumber(tree, 1), 1);
  // With several entries an unknown id gives 0. The fallback tree with its single entry behaves
  // differently and answers 1.
  EXPECT_EQ(setup::TemplateEntryNumber(tree, 400), 0);
  const setup::TemplateListEntry& week1 = tree.Entries[static_cast<size_t>(setup::TemplateEntryNumber(tree, 401) - 1)];
  // Folder is a zero-based index into tree.Folders, unlike the entry number, which counts from 1.
  // Here 1 is the second folder, the season one.
  EXPECT_EQ(week1.Folder, 1);
  EXPECT_EQ(week1.PoolFormat, "H");
  EXPECT_EQ(week1.TeamsPlaying, 32);
  EXPECT_EQ(week1.BracketSize, 32);
  EXPECT_EQ(week1.SeasonTimes, 17);
  EXPECT_EQ(week1.SeasonLabel, "Weeks");
  const setup::TemplateListEntry& custom = tree.Entries.back();
  EXPECT_EQ(custom.Id, 1000);
  EXPECT_EQ(custom.Folder, 2);
  EXPECT_EQ(custom.Name, "Custom Tournament");
}

// Both cases must end in the same built-in tree, with one folder and one template, and differ in
// the message alone.
TEST_F(TournamentTypeTest, UnusableFileLeavesOnlyTheCustomTemplate) {
  const struct {
    const char* name;
    const char* version;  // nullptr: no file
    QString message;
  } kCases[] = {
      {"missing", nullptr,
       "The templates definition file (template.dat) was not found so only the Custom template will be "
       "available.\r\n\r\nPlease re-install Brackora Pro to make use of this feature."},
      {"another year", "2012.00.03",
       "The template definition file version information does not match the version number of the program so the "
       "Custom Template will be used instead.  Either the file has become corrupted or it is not intended for use by "
       "this version of the program.\r\n\r\nPlease re-install the program and try again."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    testsupport::answerer().Clear();
    if (c.version) {
      // The folder and the template in this file are well formed, so the version line by itself is
      // enough to have the content dropped.
      WriteTemplates({"#Brackets;2", ShippedLine(1)}, QString::fromLatin1(c.version));
    } else {
      // SetUp has already copied the shipped file, so the missing case has to delete it.
      QFile::remove(core::AppFilePath(core::FILE_TEMPLATES));
    }
    const setup::TemplateTree tree = setup::ReadTemplateDefinitions();
    // Comparing the whole list proves that exactly one message was shown, and an ASSERT stops
    // before the tree is indexed.
    ASSERT_EQ(testsupport::answerer().Prompts(), QStringList{c.message});
    ASSERT_EQ(tree.Folders.size(), 1u);
    EXPECT_EQ(tree.Folders[0].Caption, "Custom");
    EXPECT_EQ(tree.Folders[0].Picture, 1);
    ASSERT_EQ(tree.Entries.size(), 1u);
    const setup::TemplateListEntry& e = tree.Entries[0];
    EXPECT_EQ(e.Id, 1000);
    EXPECT_EQ(e.Name, "Custom Tournament");
    EXPECT_EQ(e.TeamsPlaying, 64);
    EXPECT_EQ(e.PoolFormat, "B");
    EXPECT_EQ(e.Finalized, "Y");
    EXPECT_EQ(setup::TemplateEntryNumber(tree, 401), 1) << "a single entry answers every id";
  }
}

// Mixes good and damaged lines to show that reading goes on past the damage: templates 1 and 401
// survive, while the line with a non-numeric id and the one with a cut-off end are left out.
TEST_F(TournamentTypeTest, DamagedLinesAreReportedOnceAndLeftOut) {
  QString noEnd = ShippedLine(2);
  noEnd.chop(1);  // "<EOL>" without its ";"
  WriteTemplates({"' comment", "#Brackets;2", ShippedLine(1), "abc;" + ShippedLine(3).section(';', 1), noEnd, "",
                  "#Season", ShippedLine(401)});
  const setup::TemplateTree tree = setup::ReadTemplateDefinitions();
  const QStringList prompts = testsupport::answerer().Prompts();
  ASSERT_EQ(prompts.size(), 2);
  EXPECT_TRUE(prompts[0].startsWith("An error occurred trying to setup the tourney headers.\n\nError: "));
  EXPECT_TRUE(prompts[0].contains("Line 8")) << prompts[0].toStdString();
  EXPECT_TRUE(prompts[1].startsWith("The template definition file (template.dat) could not be read or you do not have "
                                    "appropriate permissions to access this file.\n\nError: "));
  EXPECT_TRUE(prompts[1].contains("Line 5")) << prompts[1].toStdString();
  ASSERT_EQ(tree.Entries.size(), 2u);
  EXPECT_EQ(tree.Entries[0].Id, 1);
  EXPECT_EQ(tree.Entries[1].Id, 401);
  // No "Custom" folder is added to a file that could be read; the two folders are the ones it
  // lists.
  ASSERT_EQ(tree.Folders.size(), 2u);
  EXPECT_EQ(tree.Folders[1].Caption, "Season") << "a folder without its picture still holds its templates";
  EXPECT_EQ(tree.Entries[1].Folder, 1);
}

// The limits depend on the format. A bracket may have 2 teams and may have byes, but 3 teams would
// mean a bye in a bracket of 4, which is refused. Head-to-head needs at least 4 teams and an even
// number; 3 breaks both rules and gets the message about the minimum.
TEST_F(TournamentTypeTest, TypedSizeChecks) {
  const QString lead = "The tourney size is invalid.  ";
  const struct {
    const char* text;
    bool headToHead;
    QString refusal;  // empty: accepted
  } kCases[] = {
      {"ab", false, lead + "It must be numeric."},
      {"", false, lead + "It must be numeric."},
      {"1", false, lead + "It must be at least 2 teams/players."},
      {"2", false, ""},
      {"3", false, lead + "Byes are not allowed on 4 team tournaments."},
      {" 20", false, ""},
      {"99", false, lead + "It must be no more than 64 teams/players."},
      {"2", true, lead + "It must be at least 4 teams/players."},
      {"3", true, lead + "It must be at least 4 teams/players."},
      {"5", true, lead + "It must be an even number of teams for head-to-head play."},
      {"6", true, ""},
      {"64", true, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + (c.headToHead ? " H" : " B"));
    // No accepted size equals -1, so a check that accepts the text without filling in the size is
    // caught.
    int size = -1;
    const setup::TypeRefusal r = setup::CheckTourneySize(QString::fromLatin1(c.text), c.headToHead, &size);
    EXPECT_EQ(r.Message, c.refusal);
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(size, QString::fromLatin1(c.text).trimmed().toInt());
    } else {
      EXPECT_EQ(r.Focus, setup::TypeRefusal::Size);
    }
  }
}

// Covers the number of periods, its label and the extra survivor rules. With elimination after 3
// misses, a survivor season of 1 is refused by the "more than 1" rule, 2 by the comparison with
// the misses, and 3 is accepted. A label made of blanks counts as empty.
TEST_F(TournamentTypeTest, SeasonChecks) {
  const QString lead = "The number of times the head-to-head matchups occur must be ";
  const struct {
    const char* periods;
    const char* label;
    bool survivor;
    int counter;
    QString refusal;
    setup::TypeRefusal::Box focus;
  } kCases[] = {
      {"x", "Weeks", false, 0, lead + "numeric.", setup::TypeRefusal::Periods},
      {"0", "Weeks", false, 0, lead + "between 1 and 99.", setup::TypeRefusal::Periods},
      {"3", "Weeks", false, 5, lead + "more than the times it has already occurrred, which is 5.",
       setup::TypeRefusal::Periods},
      {"4", "Weeks", false, 5, "", setup::TypeRefusal::None},
      {"17", "  ", false, 0, "The label that describes the number of times the head-to-head matchup occurs is required.",
       setup::TypeRefusal::Label},
      {"1", "Weeks", true, 0, lead + "more than 1 for Survivor Pools.", setup::TypeRefusal::Periods},
      {"2", "Weeks", true, 0,
       lead + "at least the number of misses after which a player is eliminated from the Survivor Pool, which is 3.",
       setup::TypeRefusal::Periods},
      {"3", "Weeks", true, 0, "", setup::TypeRefusal::None},
      {"1", "Weeks", false, 0, "", setup::TypeRefusal::None},
  };
  // Set once for the whole table; the rows that are not for survivor pools show that it does not
  // affect them, since 1 period is accepted there.
  p.Setup.SetInt(u"SurvivorEliminationAfter", 3);
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.periods) + "/" + c.label);
    // The counter is read from the pool's setup and not passed in, so it has to be stored before
    // each check.
    p.Setup.SetInt(u"SeasonCounter", c.counter);
    int periods = -1;
    const setup::TypeRefusal r = setup::CheckSeasonTimes(QString::fromLatin1(c.periods), QString::fromLatin1(c.label),
                                                         c.survivor, p.Setup, &periods);
    EXPECT_EQ(r.Message, c.refusal);
    EXPECT_EQ(r.Focus, c.focus);
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(periods, QString::fromLatin1(c.periods).toInt());
    }
  }
}

TEST_F(TournamentTypeTest, WhenThePairingsMustBeReset) {
  // The bracket is the smallest power of two that holds the teams: 20 gives 32 and 33 gives 64,
  // while an exact power such as 2 stays as it is.
  EXPECT_EQ(setup::BracketSizeFor(20), 32);
  EXPECT_EQ(setup::BracketSizeFor(3), 4);
  EXPECT_EQ(setup::BracketSizeFor(33), 64);
  EXPECT_EQ(setup::BracketSizeFor(2), 2);
  // The template is compared before the size: going from 1 to 1000 with 64 teams both times is
  // still a Template reset. Within the custom template the number of teams decides, not the
  // bracket: 20 and 24 both fit a bracket of 32, yet the change is a Size reset.
  const struct {
    const char* name;
    int poolTemplate;
    int poolPlaying;
    int entry;
    int typed;
    setup::ResetReason reason;
  } kCases[] = {
      {"same template", 1, 64, 1, 64, setup::ResetReason::None},
      {"another template", 1, 64, 401, 32, setup::ResetReason::Template},
      {"custom, same size", 1000, 20, 1000, 20, setup::ResetReason::None},
      {"custom, new size", 1000, 20, 1000, 24, setup::ResetReason::Size},
      {"to custom", 1, 64, 1000, 64, setup::ResetReason::Template},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    p.Setup.SetInt(u"TemplateType", c.poolTemplate);
    p.Setup.SetInt(u"NumberOfTeamsPlaying", c.poolPlaying);
    EXPECT_EQ(setup::TournamentResetReason(static_cast<qint16>(c.entry), c.typed, p.Setup), c.reason);
  }
}

// A change between bracket and head-to-head takes precedence over the round-by-round setting: the
// first row has a repick template but reports ToHeadToHead. RoundByRound is decisive once the pool
// is a bracket before and after.
TEST_F(TournamentTypeTest, FormatSwitches) {
  setup::TemplateListEntry repick;
  repick.RoundByRound = "Y";
  setup::TemplateListEntry whole;
  whole.RoundByRound = "N";
  const struct {
    const char* name;
    const char* poolFormat;
    const char* poolRoundByRound;
    bool headToHead;
    // The rows hold references, so repick and whole must be declared before the table and outlive
    // it.
    const setup::TemplateListEntry& entry;
    setup::FormatSwitch expected;
  } kCases[] = {
      {"bracket to head-to-head", "B", "N", true, repick, setup::FormatSwitch::ToHeadToHead},
      {"head-to-head to bracket", "H", "Y", false, whole, setup::FormatSwitch::ToBracket},
      {"bracket to repick", "B", "N", false, repick, setup::FormatSwitch::ToRoundByRound},
      {"repick stays", "B", "Y", false, repick, setup::FormatSwitch::None},
      {"bracket stays", "B", "N", false, whole, setup::FormatSwitch::None},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    p.Setup.SetText(u"BracketOrHeadToHead", QString::fromLatin1(c.poolFormat));
    p.Setup.SetText(u"RoundByRound", QString::fromLatin1(c.poolRoundByRound));
    EXPECT_EQ(setup::FormatSwitchFor(c.entry, c.headToHead, p.Setup), c.expected);
  }
}

TEST_F(TournamentTypeTest, AFootballWeekTurnsANewPoolIntoAHeadToHeadSeason) {
  // A name is planted in a slot so that the later check for an empty one proves the pairings were
  // cleared and not merely never filled.
  p.Pairings.SetSlotName(5, "Old Team");
  const setup::TournamentTypeChoice choice = Choice(401);
  ASSERT_EQ(choice.Switch, setup::FormatSwitch::ToHeadToHead);
  setup::ApplyTournamentType(choice, p);
  const pool::SetupRecord& s = p.Setup;
  EXPECT_EQ(s.Int(u"TemplateType"), 401);
  EXPECT_EQ(s.BracketOrHeadToHead(), "H");
  EXPECT_EQ(s.NumberOfTeams(), 32);
  EXPECT_EQ(s.NumberOfTeamsPlaying(), 32);
  EXPECT_EQ(s.Int(u"InitialNumberOfTeams"), 32);
  EXPECT_EQ(s.Int(u"SeasonCounter"), 0);
  EXPECT_EQ(s.Int(u"SeasonTimes"), 17);
  EXPECT_EQ(s.Text(u"SeasonLabel").trimmed(), "Weeks");
  EXPECT_EQ(s.Text(u"Round2_Name").trimmed(), "Matchup") << "the template was applied";
  EXPECT_EQ(p.Pairings.SlotName(5).trimmed(), "") << "the pairings were cleared";
  EXPECT_EQ(p.Pairings.TeamSeed(1), 0);
  // mid() counts from 0, so this is the 17th letter of the list, and the next check reads the 8th
  // and 9th.
  EXPECT_EQ(p.Report.Text(u"PackageList").mid(16, 1), "Y") << "the season standings join the package";
  EXPECT_EQ(p.Report.Text(u"PackageList").mid(7, 2), "NN") << "no scenario reports in a head-to-head pool";
  EXPECT_EQ(p.PoolChanged, "Y");
  // The order is part of the expectation: the grid is set up for the new size before the picks are
  // cleared and the top node is clicked.
  EXPECT_EQ(view.calls, (QStringList{"UpdateHistoryMenus", "SetupGrid 32 H 32", "ClearPicksView", "ClickTopTreeNode"}));
  // This checks that the menu item's visibility was set at all, not which value it got.
  EXPECT_TRUE(view.visible.contains("MNU_Tools_Repick_Pool"));
  EXPECT_EQ(view.captions["MNU_Tools_Repick_Pool"], "Create Week 2 Pool...");
}

// In these cases the counter is the template id less 401, so 405 gives 4 and 417 gives 16. The
// rounds share one pool, so the second and third go from one weekly template to another instead of
// starting from a bracket.
TEST_F(TournamentTypeTest, AWeeklyTemplateSetsTheSeasonCounter) {
  const struct {
    int id;
    int counter;
  } kCases[] = {{401, 0}, {405, 4}, {417, 16}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.id);
    setup::ApplyTournamentType(Choice(static_cast<qint16>(c.id)), p);
    EXPECT_EQ(p.Setup.Int(u"TemplateType"), c.id);
    EXPECT_EQ(p.Setup.Int(u"SeasonCounter"), c.counter);
  }
}

TEST_F(TournamentTypeTest, ACustomBracketTakesTheNextPowerOfTwoWithByes) {
  setup::TournamentTypeChoice choice = Choice(1000);
  choice.TeamsPlaying = 20;
  setup::ApplyTournamentType(choice, p);
  const pool::SetupRecord& s = p.Setup;
  EXPECT_EQ(s.Int(u"TemplateType"), 1000);
  EXPECT_EQ(s.NumberOfTeams(), 32);
  EXPECT_EQ(s.NumberOfTeamsPlaying(), 20);
  EXPECT_EQ(s.Text(u"ScheduleGetResults"), "N");
  EXPECT_EQ(s.Text(u"ScheduleOnlyIfNewer"), "N");
  EXPECT_EQ(s.Text(u"Round2_Name").trimmed(), "Round 1");
  int byes = 0;
  // Each comparison adds 0 or 1. All 64 slots are searched although the bracket has 32, so a stray
  // bye further on would spoil the count.
  for (int slot = 1; slot <= 64; ++slot) byes += p.Pairings.SlotName(slot).trimmed() == "BYE";
  // 32 places less 20 teams leaves 12 byes.
  EXPECT_EQ(byes, 12);
  EXPECT_EQ(p.Pairings.SlotName(3).trimmed(), "BYE");
  // The team paired with a bye goes through: slot 3 is the lower team of the 32 bracket's
  // first game, slot 7 of its second; the fourth game has no bye.
  EXPECT_EQ(p.Pairings.Winner(33), 0);
  EXPECT_EQ(p.Pairings.Winner(34), 4);
  EXPECT_EQ(p.Pairings.Winner(36), 16);
}

TEST_F(TournamentTypeTest, ASpringPlayoffTemplateBelongsToLastYear) {
  // The id 510 is given to a copy of template 4's line, so the test does not depend on the shipped
  // file having a playoff template under that number.
  WriteTemplates({"#Playoffs;1", Renumbered(4, 510), ShippedLine(1), ShippedLine(1000)});
  const struct {
    const char* when;
    const char* year;
  } kCases[] = {{"2013-03-10T12:00:00", "2012"}, {"2013-05-31T12:00:00", "2012"}, {"2013-09-10T12:00:00", "2013"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.when);
    // The round before left the pool on 510. Putting it back to 1 makes the next choice a real
    // change of template, and the year is put back for the same reason.
    p.Setup.SetInt(u"TemplateType", 1);
    p.Setup.SetText(u"Year_Of_Tourney", "2013");
    // The clock must be set before the template is applied, because the result depends on today's
    // date: March and the last day of May give 2012, September keeps 2013.
    testsupport::SetNow(testsupport::At(QString::fromLatin1(c.when)));
    setup::ApplyTournamentType(Choice(510), p);
    EXPECT_EQ(p.Setup.Int(u"TemplateType"), 510);
    EXPECT_EQ(p.Setup.Text(u"Year_Of_Tourney"), QString::fromLatin1(c.year));
    // Choosing it again is no change of template.
    setup::ApplyTournamentType(Choice(510), p);
    // Applying it twice must not take off a second year, so 2012 may not become 2011.
    EXPECT_EQ(p.Setup.Text(u"Year_Of_Tourney"), QString::fromLatin1(c.year));
  }
}

TEST_F(TournamentTypeTest, SurvivorRulesAndAChangeWithoutReset) {
  // The tie breaker starts out shown so that hiding it can be observed.
  view.visible["TieBreaker"] = true;
  // Brings the pool to template 401 first, so that choosing it again below needs no reset. The
  // flag and the call list are then cleared to separate the two steps.
  setup::ApplyTournamentType(Choice(401), p);
  p.PoolChanged = "N";
  view.calls.clear();
  pool::SetupRecord& s = p.Setup;
  // Each value set here is one that the survivor rules must overwrite, so the checks below cannot
  // pass on values that were right already.
  s.SetText(u"TieGameAction", "P");
  s.SetText(u"SeedScoring", "Y");
  s.SetText(u"ConfidenceScoring", "Y");
  s.SetText(u"UnderdogScoring", "Y");
  s.SetInt(u"TieBreak1", 1);
  s.SetInt(u"TieBreak2", 8);
  s.SetInt(u"BreakTies", 0);

  // Made anew after the pool took template 401; a choice made earlier would still ask for a reset.
  setup::TournamentTypeChoice choice = Choice(401);
  ASSERT_FALSE(choice.ResetNeeded);
  choice.Survivor = true;
  setup::ApplyTournamentType(choice, p);
  EXPECT_TRUE(view.calls.isEmpty()) << "no reset";
  EXPECT_EQ(s.Text(u"SurvivorPool"), "Y");
  EXPECT_EQ(s.Text(u"TieGameAction"), "W");
  EXPECT_EQ(s.Text(u"StandardScoring"), "Y");
  EXPECT_EQ(s.Text(u"SeedScoring"), "N");
  EXPECT_EQ(s.Text(u"ConfidenceScoring"), "N");
  EXPECT_EQ(s.Text(u"UnderdogScoring"), "N");
  EXPECT_EQ(s.Int(u"BreakTies"), 1);
  EXPECT_EQ(s.Int(u"TieBreak1"), 0);
  EXPECT_EQ(s.Int(u"TieBreak2"), 0);
  for (const char* name : {"TieBreaker", "LAB_TieBreak1", "LAB_TieBreak2", "LAB_TieBreak3"}) {
    // The default of true makes a control that was never touched fail, so all four must have been
    // hidden explicitly.
    EXPECT_FALSE(view.visible.value(name, true)) << name;
  }
  EXPECT_EQ(p.PoolChanged, "Y") << "a survivor switch alone must still be saved";

  p.PoolChanged = "N";
  // PoolChanged follows real differences, not the call itself: the survivor values are already in
  // place, so it stays "N".
  setup::ApplyTournamentType(choice, p);
  EXPECT_EQ(p.PoolChanged, "N") << "the same choice again changes nothing";
}

// Spreads survive when the pool is round by round and plays at most one round at a time; 0 is
// accepted just like 1. Without round by round, or with 2 rounds at a time, they are turned off.
TEST_F(TournamentTypeTest, PointSpreadsNeedOneRoundAtATime) {
  const struct {
    const char* roundByRound;
    int roundsAtATime;
    bool turnedOff;
  } kCases[] = {{"N", 0, true}, {"Y", 2, true}, {"Y", 1, false}, {"Y", 0, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.roundByRound) + std::to_string(c.roundsAtATime));
    // Cleared for each row, so a message left from an earlier one cannot satisfy the check for
    // this one.
    testsupport::answerer().Clear();
    p.Setup.SetText(u"RoundByRound", QString::fromLatin1(c.roundByRound));
    p.Setup.SetInt(u"RoundsAtATime", c.roundsAtATime);
    p.Setup.SetText(u"UsePointSpreads", "Y");
    setup::ApplyTournamentType(Choice(1), p);
    EXPECT_EQ(p.Setup.UsePointSpreads(), c.turnedOff ? "N" : "Y");
    // The message and the changed setting go together: it appears when spreads are turned off and
    // stays away when they are kept.
    EXPECT_EQ(testsupport::answerer().Showed("does not allow for using point spreads"), c.turnedOff);
  }
}

}  // namespace

namespace {

// A pool not yet stored takes the bracket style a new pool of its new size ships (two-sided
// where a one-sided bracket would not fit at its data font); a stored pool takes what the
// template gives, as before. The data font stays as it is either way.
TEST_F(TournamentTypeTest, ANewPoolTakesTheBracketStyleItsNewSizeShips) {
  const struct {
    const char* name;
    const char* path;
    int from;
    int to;
    const char* style;
  } kCases[] = {
      {"new pool, 64 to 16", "Untitled.bk", 64, 16, "S"},
      {"new pool, 16 to 32", "Untitled.bk", 16, 32, "D"},
      {"new pool, 8 to 64", "Untitled.bk", 8, 64, "D"},
      {"stored pool, 16 to 64", "/pools/office.bk", 16, 64, "S"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The old size is written straight into the setup, without applying a template, so each row
    // starts from its own size whatever the row before left.
    p.Setup.SetNumberOfTeams(c.from);
    p.Setup.SetInt(u"NumberOfTeamsPlaying", c.from);
    p.Setup.SetInt(u"TemplateType", setup::CUSTOM_TEMPLATE_TYPE);
    p.PoolFilePath = QString::fromLatin1(c.path);
    p.Report.SetInt(u"DataFontSize", 8);
    setup::TournamentTypeChoice choice = Choice(setup::CUSTOM_TEMPLATE_TYPE);
    choice.TeamsPlaying = c.to;
    // Choice() judged the reset by the template's own size, before TeamsPlaying was changed to the
    // new one, so the flag is set by hand to make sure that the size change is carried out.
    choice.ResetNeeded = true;
    setup::ApplyTournamentType(choice, p);
    ASSERT_EQ(p.Setup.NumberOfTeams(), c.to);
    EXPECT_EQ(p.Report.Text(u"PaperBracketStyle"), QString::fromLatin1(c.style));
    EXPECT_EQ(p.Report.Int(u"DataFontSize"), 8);
  }
}

}  // namespace
