// The Pool Organizer's catalogue: folders.dat read and written line by line, the samples of
// a first run, full paths of short entries, the start-up settings, the details read from a
// pool file, and the start-up pool found through a short entry.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "core/codec.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/fieldtable.h"
#include "poolops/lifecycle.h"
#include "poolops/organizer.h"
#include "poolops/pairingsources.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "tests/support/bytes.h"
#include "tests/support/support.h"
#include "setup/templates.h"

namespace {

using testsupport::answerer;

// A pool file as far as the organizer reads it: the kind mark, version, contact, year and
// name in a file of the given size.
QByteArray PoolBytes(qint64 size, const QString& name, const QString& contact = QString(),
                     const QString& year = QStringLiteral("2013"), const QString& version = QStringLiteral("18")) {
  // Blanks fill the whole file first, so a member that is not put below reads as blank text, and
  // the size alone decides how many players the organizer counts.
  QByteArray image(size, ' ');
  const auto put = [&](const char* member, const QString& text) {
    // The place and length come from the setup layout, so the helper follows the record if a field
    // moves.
    const pool::Field& f = pool::SetupLayout().Get(member);
    testsupport::PutBytesAt(image, f.Byte, core::ToAnsiFixed(text, f.Length));
  };
  testsupport::PutInt16At(image, pool::SetupLayout().Get("Integrity_Stamp").Byte, 17174);
  put("Version_Number", version);
  put("Contact_Name", contact);
  put("Year_Of_Tourney", year);
  put("Tourney_Name", name);
  return image;
}

// Every test works on its own temporary program folder. ParseOrganizerFile turns bytes into a
// catalogue, ReadOrganizerFile does so from folders.dat, and WriteOrganizerFile sends a catalogue
// back to the file and records the start-up entry in two settings. The helpers here reach that
// file and those settings directly, so a test can check each side without trusting the other.
class OrganizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::state().LocalMode = true;
    testsupport::UseProgramFolder(dir.file(QStringLiteral("program")));
    // Made after the program folder is set and before a test writes folders.dat or a pool, since
    // those writes need a folder to land in.
    QDir().mkpath(core::state().UserDataFolder);
    QDir().mkpath(Shared());
  }

  static QString FoldersFile() { return core::AppFilePath(core::FILE_POOL_ORGANIZER); }
  static QString Shared() { return core::AppFolderPath(core::FOLDER_SHARED); }
  static QString Setting(const char* name) { return core::AppSettings().Value(QString::fromLatin1(name)); }
  static void Set(const char* name, const QString& value) {
    core::AppSettings().SetValue(QString::fromLatin1(name), value);
  }
  static void WriteFolders(const QByteArray& bytes) { testsupport::WriteBytes(FoldersFile(), bytes); }
  // Folder names with their entries' keys, "*" before the start-up entry.
  static QStringList Outline(const poolops::OrganizerCatalogue& c) {
    QStringList out;
    for (const auto& f : c.Folders) {
      out << (f.Expanded ? QStringLiteral("+") : QStringLiteral("-")) + f.Name;
      for (const auto& e : f.Entries) out << (e.Startup ? QStringLiteral("  *") : QStringLiteral("  ")) + e.Key;
    }
    return out;
  }

  // A new fixture object is made for each test, so files left by one test cannot reach the next.
  testsupport::TempDir dir;
};

TEST_F(OrganizerTest, AFirstRunCreatesTheSampleFolderWithTheThreeSamplePools) {
  // The samples are written on the condition that the file is missing, so the test makes sure of
  // that first.
  ASSERT_FALSE(QFile::exists(FoldersFile()));
  poolops::OrganizerCatalogue c;
  ASSERT_TRUE(poolops::ReadOrganizerFile(c).ok());
  const QString s = core::AppFolderPath(core::FOLDER_SAMPLES);
  EXPECT_TRUE(s.endsWith(QStringLiteral("/samples/")));
  EXPECT_EQ(testsupport::ReadBytes(FoldersFile()),
            core::ToAnsi(QStringLiteral("HXSample Pool\r\nD") + s + QStringLiteral("college_bb_mens.bk\r\nD") + s +
                         QStringLiteral("college_bb_mens16.bk\r\nD") + s + QStringLiteral("college_bb_lakeshore.bk\r\n")));
  EXPECT_EQ(Outline(c), (QStringList{"+Sample Pool", "  " + s + "college_bb_mens.bk", "  " + s + "college_bb_mens16.bk",
                                     "  " + s + "college_bb_lakeshore.bk"}));
  // One folder line and three pool lines.
  EXPECT_EQ(c.LineCount, 4);
  // The second reading finds the file as the first left it.
  const QByteArray first = testsupport::ReadBytes(FoldersFile());
  ASSERT_TRUE(poolops::ReadOrganizerFile(c).ok());
  EXPECT_EQ(testsupport::ReadBytes(FoldersFile()), first);
}

// In the rows, H opens a folder, with X for expanded as the second character, and D adds a pool to
// the folder last opened. Lines that begin otherwise, even with a blank or a small h, are passed
// over.
TEST_F(OrganizerTest, LinesAreReadByTheirFirstCharacter) {
  const struct {
    const char* name;
    QByteArray file;
    // The line of the start-up entry, counted from 1 over the lines that were taken; 0 means none.
    // In the row with skipped lines, HXOne is 1, a.bk is 2 and b.bk is 3, so 3 marks b.bk although
    // it stands eighth in the file.
    int startupIndex;
    QStringList outline;
    // Folders and pools together, without the skipped lines; the same count that the start-up
    // index uses.
    int lines;
  } kCases[] = {
      {"a collapsed folder", "HCWeekly\r\nD/p/a.bk\r\n", 0, {"-Weekly", "  /p/a.bk"}, 2},
      {"an expanded folder", "HXWeekly\r\n", 0, {"+Weekly"}, 1},
      {"skipped lines do not move the start-up line",
       "HXOne\r\n\r\n   \r\nxnote\r\nhXlower case\r\n D/p/indented.bk\r\nD/p/a.bk\r\nD/p/b.bk\r\n",
       3,
       {"+One", "  /p/a.bk", "  */p/b.bk"},
       3},
      {"the start-up line can be in a later folder", "HXOne\r\nD/p/a.bk\r\nHCTwo\r\nD/p/b.bk\r\n", 4,
       {"+One", "  /p/a.bk", "-Two", "  */p/b.bk"}, 4},
      {"a start-up line that is a folder marks nothing", "HXOne\r\nD/p/a.bk\r\n", 1, {"+One", "  /p/a.bk"}, 2},
      {"names and paths are trimmed", "HX  Spaced Out  \r\nD  /p/a.bk  \r\n", 0, {"+Spaced Out", "  /p/a.bk"}, 2},
      {"a name keeps 50 characters, a path 255",
       "HX" + QByteArray(49, 'n') + "xyz\r\nD/" + QByteArray(254, 'p') + "qq\r\n", 0,
       {"+" + QString(49, 'n') + "x", "  /" + QString(254, 'p')}, 2},
      {"lines ended by a line feed alone", "HXOne\nD/p/a.bk\n", 0, {"+One", "  /p/a.bk"}, 2},
      {"any other state is collapsed", "HQOdd\r\n", 0, {"-Odd"}, 1},
      {"a short path is kept as written", "HXOne\r\nDsamples\\x.bk\r\n", 0, {"+One", "  samples\\x.bk"}, 2},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    poolops::OrganizerCatalogue catalogue;
    // Reading a mark must not fail when it points at a folder, so the status is expected to be
    // good in all these rows.
    EXPECT_TRUE(poolops::ParseOrganizerFile(c.file, c.startupIndex, catalogue).ok());
    EXPECT_EQ(Outline(catalogue), c.outline);
    EXPECT_EQ(catalogue.LineCount, c.lines);
  }
}

TEST_F(OrganizerTest, AFaultStopsTheReadingAndKeepsWhatCameBefore) {
  const struct {
    const char* name;
    QByteArray file;
    // 35601 for a pool line with no folder above it, 35602 for a path that was already read, even
    // if it was in another folder.
    int number;
    // Reading ends at the fault: in the second row the repeated a.bk is not added and c.bk after
    // it is never reached, while the entries before them stay in the catalogue.
    QStringList kept;
  } kCases[] = {
      {"a pool line before the first folder", "D/p/a.bk\r\nHXOne\r\n", 35601, {}},
      {"a path in two pool lines", "HXOne\r\nD/p/a.bk\r\nHXTwo\r\nD/p/b.bk\r\nD/p/a.bk\r\nD/p/c.bk\r\n", 35602,
       {"+One", "  /p/a.bk", "+Two", "  /p/b.bk"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    poolops::OrganizerCatalogue catalogue;
    const core::Status s = poolops::ParseOrganizerFile(c.file, 0, catalogue);
    EXPECT_EQ(s.Number, c.number);
    EXPECT_FALSE(s.Text.isEmpty());
    EXPECT_EQ(Outline(catalogue), c.kept);
  }
}

TEST_F(OrganizerTest, AnUnreadableFileIsAnErrorAndIsNotReplaced) {
  // The path exists but cannot be read as a file. That must not be taken for a first run, which
  // would write the samples there.
  QDir().mkpath(FoldersFile());  // a folder where the file should be
  poolops::OrganizerCatalogue c;
  EXPECT_FALSE(poolops::ReadOrganizerFile(c).ok());
  EXPECT_TRUE(QFileInfo(FoldersFile()).isDir());
}

TEST_F(OrganizerTest, WritingGivesEveryLineItsFormAndTheStartUpSettingsTheirLine) {
  poolops::OrganizerCatalogue c;
  // The blanks round b.bk and after Weekly must be gone in the file, and a folder with a blank
  // name still gets its line, a bare "HC". Dropping that line would shift the numbers of the lines
  // after it.
  c.Folders = {{QStringLiteral("Office"), true, {{QStringLiteral("/pools/a.bk"), false}, {QStringLiteral(" /pools/b.bk "), true}}},
               {QStringLiteral("  "), false, {}},
               {QStringLiteral("Weekly "), false, {{QStringLiteral("samples/c.bk"), false}}}};
  // Old values that fit nothing in the catalogue, so the test shows that the write replaces them.
  Set("Startup File", QStringLiteral("/old.bk"));
  Set("Startup File Index", QStringLiteral("9"));
  ASSERT_TRUE(poolops::WriteOrganizerFile(c).ok());
  EXPECT_EQ(testsupport::ReadBytes(FoldersFile()),
            QByteArray("HXOffice\r\nD/pools/a.bk\r\nD/pools/b.bk\r\nHC\r\nHCWeekly\r\nDsamples/c.bk\r\n"));
  EXPECT_EQ(Setting("Startup File"), QStringLiteral("/pools/b.bk"));
  EXPECT_EQ(Setting("Startup File Index"), QStringLiteral("3"));

  // Without a start-up entry both settings are cleared.
  c.Folders[0].Entries[1].Startup = false;
  ASSERT_TRUE(poolops::WriteOrganizerFile(c).ok());
  EXPECT_EQ(Setting("Startup File"), QString());
  // 0 is the index that marks no entry when the file is parsed.
  EXPECT_EQ(Setting("Startup File Index"), QStringLiteral("0"));
}

TEST_F(OrganizerTest, ARoundTripKeepsShortKeysStatesAndTheStartUpEntry) {
  // The accented letter goes through ToAnsi because the file holds ANSI bytes, and the comparison
  // at the end is made byte by byte.
  const QByteArray file = "HXSample Pool\r\nDsamples/college_bb_mens.bk\r\nD/pools/office.bk\r\nHCWeekly\r\nD" +
                          core::ToAnsi(QStringLiteral("/pools/caf\u00e9.bk")) + "\r\n";
  WriteFolders(file);
  // The second folder's pool: HXSample Pool is 1, its two pools 2 and 3, HCWeekly 4 and the
  // accented path 5.
  Set("Startup File Index", QStringLiteral("5"));
  poolops::OrganizerCatalogue c;
  ASSERT_TRUE(poolops::ReadOrganizerFile(c).ok());
  // The key stays short in memory. If reading replaced it with the full path, the next write would
  // change the file.
  EXPECT_EQ(c.Folders[0].Entries[0].Key, QStringLiteral("samples/college_bb_mens.bk"));
  ASSERT_TRUE(poolops::WriteOrganizerFile(c).ok());
  EXPECT_EQ(testsupport::ReadBytes(FoldersFile()), file);
  // This setting was not given a value by the test; it comes from the entry that the index marked
  // during the reading.
  EXPECT_EQ(Setting("Startup File"), QStringLiteral("/pools/caf\u00e9.bk"));
  EXPECT_EQ(Setting("Startup File Index"), QStringLiteral("5"));
}

TEST_F(OrganizerTest, AFailedWriteLeavesTheFileAndTheSettingsAsTheyWere) {
  WriteFolders("HXOne\r\nD/p/a.bk\r\n");
  Set("Startup File", QStringLiteral("/p/a.bk"));
  Set("Startup File Index", QStringLiteral("2"));
  // A folder that takes no new files: the temporary file cannot be made beside the old one.
  core::state().UserDataFolder = dir.file(QStringLiteral("missing/deeper"));
  // A plain file named "missing" stands where a folder is needed, so "missing/deeper" cannot be
  // created either.
  QFile blocker(dir.file(QStringLiteral("missing")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  poolops::OrganizerCatalogue c;
  c.Folders = {{QStringLiteral("Two"), true, {{QStringLiteral("/p/b.bk"), true}}}};
  EXPECT_FALSE(poolops::WriteOrganizerFile(c).ok());
  // The settings may change only once the file is written. Otherwise the start-up settings would
  // describe a catalogue that never reached the disk.
  EXPECT_EQ(Setting("Startup File"), QStringLiteral("/p/a.bk"));
  EXPECT_EQ(Setting("Startup File Index"), QStringLiteral("2"));
}

TEST_F(OrganizerTest, AShortPathLiesInTheSharedDataFolder) {
  const QString shared = Shared();
  // The expected paths below are made by plain joining, which needs the slash at the end.
  ASSERT_TRUE(shared.endsWith(QLatin1Char('/')));
  const struct {
    const char* path;
    // Both separators work in a short path, and the backslash becomes a slash in the result. A
    // path that starts with a slash or a drive letter is already full and comes back unchanged,
    // backslashes included.
    QString full;
  } kCases[] = {
      {"samples/college_bb_mens.bk", shared + "samples/college_bb_mens.bk"},
      {"samples\\college_bb_mens.bk", shared + "samples/college_bb_mens.bk"},
      {"office.bk", shared + "office.bk"},
      {"/home/pat/pools/office.bk", "/home/pat/pools/office.bk"},
      {"C:\\Pools\\office.bk", "C:\\Pools\\office.bk"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(poolops::OrganizerFullPath(QString::fromLatin1(c.path)), c.full);
  }
}

// The rows fit a file with 45000 bytes before the players and 3000 for each of them: 51000 gives
// 6000 / 3000 = 2, while 50999 leaves 5999 and so 1 whole record.
TEST_F(OrganizerTest, TheDetailsOfAPoolFile) {
  const struct {
    const char* name;
    qint64 size;
    const char* contact;
    const char* version;
    const char* shownContact;
    // Text and not a number, because a file of version 17 shows "N/A" whatever its size; the count
    // is shown for version 18, with or without a blank after it.
    const char* players;
  } kCases[] = {
      {"two players", 51000, "Pat Quill", "18", "Pat Quill", "2"},
      {"no players", 45000, "Pat Quill", "18", "Pat Quill", "0"},
      {"a part record is no player", 50999, "Pat Quill", "18", "Pat Quill", "1"},
      {"an older version", 51000, "Pat Quill", "17", "Pat Quill", "N/A"},
      {"no contact", 48000, "", "18 ", "(None)", "1"},
  };
  // The 42 seconds are there to show that the date text leaves them out.
  const QDateTime modified(QDate(2013, 3, 10), QTime(13, 5, 42));
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    QByteArray bytes = PoolBytes(c.size, QStringLiteral("Office Pool"), QString::fromLatin1(c.contact),
                                 QStringLiteral("2013"), QString::fromLatin1(c.version));
    // ReadPoolDetails takes an open device and is handed the time of change separately, so a
    // buffer in memory can stand for the file.
    QBuffer file(&bytes);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    poolops::PoolDetails d;
    ASSERT_TRUE(poolops::ReadPoolDetails(file, modified, d).ok());
    EXPECT_EQ(d.Contact, QString::fromLatin1(c.shownContact));
    EXPECT_EQ(d.Year, QStringLiteral("2013"));
    EXPECT_EQ(d.Date, QStringLiteral("Sunday, March 10, 2013 at 1:05 PM"));
    EXPECT_EQ(d.Size, QString::number(c.size) + QStringLiteral(" bytes"));
    EXPECT_EQ(d.Players, QString::fromLatin1(c.players));
  }
  // The hour after midnight is written as 12 AM, not 0, and the minutes keep two digits while the
  // day has no leading zero.
  EXPECT_EQ(poolops::PoolDetailDateText(QDateTime(QDate(2013, 11, 2), QTime(0, 7))),
            QStringLiteral("Saturday, November 2, 2013 at 12:07 AM"));
}

TEST_F(OrganizerTest, APoolEntrysNameIsItsTournamentNameOrFileError) {
  const QString good = dir.file(QStringLiteral("good.bk"));
  const QString other = dir.file(QStringLiteral("other.txt"));
  // The blanks round the name must not appear in the organizer's list.
  testsupport::WriteBytes(good, PoolBytes(45000, QStringLiteral("  Office Pool  ")));
  // As large as a pool file without players, so its contents and not its size must give it away.
  testsupport::WriteBytes(other, QByteArray(45000, 'x'));
  const struct {
    const char* name;
    QString path;
    const char* shown;
    QString message;
  } kCases[] = {
      {"a pool file", good, "Office Pool", {}},
      {"a missing file", dir.file(QStringLiteral("gone.bk")), "File Error",
       "File " + dir.file(QStringLiteral("gone.bk")) + " was not found."},
      {"another kind of file", other, "File Error", "File " + other + " is not in Brackora Pro format."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    answerer().Clear();
    EXPECT_EQ(poolops::OrganizerPoolName(c.path), QString::fromLatin1(c.shown));
    // A failure is told in two ways: the entry is shown as "File Error" and one prompt gives the
    // reason. A good file brings up no prompt.
    EXPECT_EQ(answerer().Prompts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    EXPECT_EQ(poolops::OtherPoolFile(), nullptr);  // closed again
  }
}

// Adds what opening a whole pool needs: an empty pool state, an empty template record and the
// template file in the program's place for it. The pool and template states are global, so they
// are reset here rather than trusted to be empty.
class StartupPoolTest : public OrganizerTest {
 protected:
  void SetUp() override {
    // The base comes first, because the template file is copied to a path that depends on the
    // folders it sets.
    OrganizerTest::SetUp();
    pool::state() = pool::State{};
    setup::templateRecord() = setup::TemplateRecord{};
    QFile::copy(testsupport::SourceDir() + "/data/template.dat", core::AppFilePath(core::FILE_TEMPLATES));
  }
  void TearDown() override {
    // The pool file is given up before the state that describes it is emptied.
    pool::AbandonPoolFile();
    pool::state() = pool::State{};
  }
};

// Saves one pool in the shared samples folder, then starts up with different entries for it and
// checks which path was opened.
TEST_F(StartupPoolTest, TheOrganizersShortStartUpEntryOpensFromTheSharedDataFolder) {
  pool::State& p = pool::state();
  poolops::NewPool();
  p.Setup.SetText(u"Tourney_Name", QStringLiteral("Office Pool"));
  QDir().mkpath(Shared() + QStringLiteral("samples"));
  const QString full = Shared() + QStringLiteral("samples/office.bk");
  p.PoolFilePath = full;
  poolops::SavePool(QStringLiteral("NORMAL"));
  // SavePool's outcome is read from StepFailed; without a saved file the rows below would have
  // nothing to open.
  ASSERT_EQ(core::state().StepFailed, QStringLiteral("N"));

  const struct {
    const char* name;
    QString startupFile;
    QString commandLine;
    // A short path from the command line is not looked up in the shared folder, so that row ends
    // with an untitled pool even though the same text as an organizer entry finds the file.
    QString opened;
  } kCases[] = {
      {"short entry", QStringLiteral("samples/office.bk"), {}, full},
      {"short entry with the other separator", QStringLiteral("samples\\office.bk"), {}, full},
      {"full entry", full, {}, full},
      {"the command line is not the organizer's", {}, QStringLiteral("samples/office.bk"), QStringLiteral("Untitled.bk")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The state still holds the pool from the saving or from the row before. Emptying it means
    // that the tournament name checked below must come from the file.
    p = pool::State{};
    p.StartupPhase = QStringLiteral("S");
    core::state().StartupCommandLine = c.commandLine;
    // Set in each row, the empty one too, or the entry of the row before would still be opened.
    Set("Startup File", c.startupFile);
    poolops::OpenStartupPool();
    EXPECT_EQ(p.PoolFilePath, c.opened);
    if (c.opened == full) {
      EXPECT_EQ(p.Setup.Text(u"Tourney_Name").trimmed(), QStringLiteral("Office Pool"));
    }
  }
}

}  // namespace
