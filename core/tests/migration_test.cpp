/*
 * Checks how settings of an earlier version are taken over on first start, from registry keys or
 * from an old INI file. Each test plants old data in the fixture's store or Windows folder, calls
 * MigrateSettings, and reads back what was stored under this version's key. A stored First Time of
 * N marks the work as done and stops a later migration. Whatever happens, the global key paths
 * must name this version again afterwards, since later writes follow them.
 */
#include "core/migration.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "core/tests/settings_fixture.h"

namespace {

const QString k2012 = QStringLiteral("Software\\Quillmark\\Brackora Pro 2012\\Settings");
const QString k2011 = QStringLiteral("Software\\Quillmark\\Brackora Pro 2011\\Settings");
const QString k2009 = QStringLiteral("Software\\Quillmark\\Brackora Pro 2009\\Settings");
// Unlike the three above, this is the product key without Settings, because the machine-wide
// VersionLetter mark is stored directly under it.
const QString k2005 = QStringLiteral("Software\\Quillmark\\Brackora Pro 2005");

class Migration : public SettingsStore {
 protected:
  void WriteIni(const QString& name, const QByteArray& text) {
    testsupport::WriteBytes(QDir(core::state().WindowsFolder).filePath(name), text);
  }
  bool ThisVersionHasKey() const { return platform::KeyExists(platform::HKEY_CURRENT_USER, core::ToAnsi(kThisKey)); }
  // Called after successful, skipped and failed migrations alike, because a path left on an
  // earlier version would send the next write into that version's key.
  void ExpectThisVersionPaths() const {
    EXPECT_EQ(core::state().SettingsKey, kThisKey);
    EXPECT_EQ(core::state().ProductKey, QStringLiteral("Software\\Quillmark\\Brackora Pro 2013"));
  }
};

// Both 2009 and 2011 carry the First Time mark, and only the values of 2011 arrive. The old Addon
// EMail value comes back under the name Account EMail.
TEST_F(Migration, TheNewestEarlierVersionIsTaken) {
  Store(QStringLiteral("First Time"), "N", k2009);
  Store(QStringLiteral("Favorite Team"), "From 2009", k2009);
  Store(QStringLiteral("First Time"), "N", k2011);
  Store(QStringLiteral("Favorite Team"), "From 2011", k2011);
  Store(QStringLiteral("Timeout"), "45", k2011);
  Store(QStringLiteral("Recent File1"), "/pools/old.bk", k2011);
  Store(QStringLiteral("Addon EMail"), "me@example.com", k2011);
  core::MigrateSettings();
  EXPECT_EQ(Stored(QStringLiteral("First Time")), QByteArray("N"));
  EXPECT_EQ(Stored(QStringLiteral("Favorite Team")), QByteArray("From 2011"));
  EXPECT_EQ(Stored(QStringLiteral("Timeout")), QByteArray("45"));
  // An empty value, not the <missing> that Stored gives for an absent one: the entry is written,
  // but blank.
  EXPECT_EQ(Stored(QStringLiteral("Recent File1")), QByteArray("")) << "recent files are not carried over";
  EXPECT_EQ(Stored(QStringLiteral("Account EMail")), QByteArray("me@example.com"));
  EXPECT_EQ(Stored(QStringLiteral("Favorite Team"), k2011), QByteArray("From 2011")) << "the old key is left alone";
  ExpectThisVersionPaths();
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

// The mark alone proves an earlier installation. With no user settings to copy, the defaults are
// stored, and First Time still becomes N.
TEST_F(Migration, OnlyTheMachineWideMarkOfAnOldInstallation) {
  StoreMachine(k2005, QStringLiteral("VersionLetter"), "B");
  core::MigrateSettings();
  EXPECT_EQ(Stored(QStringLiteral("First Time")), QByteArray("N"));
  EXPECT_EQ(Stored(QStringLiteral("Timeout")), QByteArray("60"));
  EXPECT_EQ(Stored(QStringLiteral("Favorite Team")), QByteArray("My Team"));
  EXPECT_EQ(Stored(QStringLiteral("SMTP Port")), QByteArray("25"));
  ExpectThisVersionPaths();
}

// This version lies under a different vendor path, so it is not covered by the pattern of the
// newer keys.
TEST_F(Migration, TheOldestVendorKey) {
  StoreMachine(QStringLiteral("Software\\Quillmark Software\\Brackora 6.0"), QStringLiteral("VersionLetter"), "A");
  Store(QStringLiteral("Favorite Team"), "Vintage", QStringLiteral("Software\\Quillmark Software\\Brackora 6.0\\Settings"));
  core::MigrateSettings();
  EXPECT_EQ(Stored(QStringLiteral("Favorite Team")), QByteArray("Vintage"));
}

TEST_F(Migration, ThisVersionsMarkDecides) {
  const struct {
    const char* name;
    const char* firstTime;  // nullptr: missing
    bool migrates;
  } kCases[] = {
      {"missing", nullptr, true},
      {"stored as NONE counts as missing", "NONE", true},
      {"stored as N", "N", false},
      {"stored as anything else", "Y", false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The previous case may have stored First Time or migrated values here; either would decide
    // the next case.
    platform::DeleteKey(platform::HKEY_CURRENT_USER, core::ToAnsi(kThisKey));
    Store(QStringLiteral("First Time"), "N", k2012);
    Store(QStringLiteral("Favorite Team"), "From 2012", k2012);
    if (c.firstTime) Store(QStringLiteral("First Time"), c.firstTime);
    core::MigrateSettings();
    // When the mark blocks migration, Favorite Team is not even stored with its default, so it
    // reads as <missing>.
    EXPECT_EQ(Stored(QStringLiteral("Favorite Team")), c.migrates ? QByteArray("From 2012") : QByteArray("<missing>"));
    ExpectThisVersionPaths();
  }
}

TEST_F(Migration, NothingToMigrateWritesNothing) {
  core::MigrateSettings();
  // Neither the registry key nor the user file may appear, so a new user still counts as a
  // first-time user in the read below.
  EXPECT_FALSE(ThisVersionHasKey());
  EXPECT_FALSE(QFile::exists(UserFile()));
  ExpectThisVersionPaths();
  core::ReadSettings(true);
  EXPECT_EQ(Value(QStringLiteral("First Time")), QStringLiteral("Y")) << "the welcome window follows";
}

TEST_F(Migration, PathsComeBackAfterAnError) {
  Store(QStringLiteral("First Time"), "N", k2009);
  // The probe sees each key as it is tried. The search runs from newest to oldest, so the error at
  // 2010 ends it before the 2009 settings planted above are reached.
  core::SetMigrationProbe([](const QString& key) {
    return key.contains(QLatin1String("2010")) ? core::Status::Error(5, QStringLiteral("Invalid procedure call"))
                                               : core::Status::Ok();
  });
  core::MigrateSettings();
  ExpectThisVersionPaths();
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_EQ(testsupport::answerer().Boxes()[0].prompt,
            QStringLiteral("An error occurred trying to setup the registry.\n\nError: 5/Invalid procedure call"));
  EXPECT_EQ(core::state().StepFailed, QStringLiteral("Y"));
  EXPECT_FALSE(ThisVersionHasKey());
  // A later write goes to this version's key, never to the earlier one.
  core::WriteSettings();
  EXPECT_EQ(Stored(QStringLiteral("First Time")), QByteArray("N"));
  EXPECT_EQ(Stored(QStringLiteral("Favorite Team"), k2009), QByteArray("<missing>"));
}

// BK.INI is present as well and has a valid section, so the choice rests on the file name and not
// on which one can be read.
TEST_F(Migration, Bk50IniBeatsBkIni) {
  WriteIni(QStringLiteral("BK.INI"), "[Brackora Pro]\r\nFavorite Team=From BK\r\n");
  WriteIni(QStringLiteral("BK50.INI"), "[Brackora Pro]\r\nFavorite Team=From BK50\r\n");
  core::MigrateSettings();
  EXPECT_EQ(Stored(QStringLiteral("Favorite Team")), QByteArray("From BK50"));
  EXPECT_EQ(Stored(QStringLiteral("First Time")), QByteArray("N"));
}

TEST_F(Migration, IniFileNamesMatchWithoutCase) {
  WriteIni(QStringLiteral("bk.ini"), "[Brackora Pro]\r\nFavorite Team=Lower Case\r\n");
  // The result keeps the spelling found on disk, which matters on a file system that tells upper
  // and lower case apart.
  EXPECT_TRUE(core::FindIniSettingsFile().endsWith(QStringLiteral("/bk.ini")));
  core::MigrateSettings();
  EXPECT_EQ(Stored(QStringLiteral("Favorite Team")), QByteArray("Lower Case"));
}

TEST_F(Migration, IniImportRules) {
  // Longer than the 254 characters that are kept of a recent file path.
  const QByteArray longPath(300, 'p');
  WriteIni(QStringLiteral("BK.INI"), "[Brackora Pro]\r\n"
                                     "Report Default=3\r\n"
                                     "Mail Type=1\r\n"
                                     "Export Type=X\r\n"
                                     "Autosave Players=100\r\n"
                                     "Export Field Delimiter={tab}\r\n"
                                     "Recent File1=" + longPath + "\r\n"
                                     "PlayerMax=1234567890123\r\n"
                                     "SMTP Port=2525\r\n");
  // Calls the import directly, so the checks below look at the values in memory before anything is
  // stored or read again. Values that are not accepted fall back: Report Default 3 becomes 0 and
  // Export Type X becomes D. PlayerMax is first cut to nine digits and then limited to 9999.
  ASSERT_TRUE(core::ImportIniSettings());
  const struct {
    const char* name;
    QString expected;
  } kCases[] = {
      {"Report Default", QStringLiteral("0")},
      {"Mail Type", QStringLiteral("1")},
      {"Export Type", QStringLiteral("D")},
      {"Tip Of The Day", QStringLiteral("Y")},
      {"Autosave Players", QStringLiteral("10")},
      {"Export Field Delimiter", QStringLiteral("\t")},
      {"Recent File1", QString::fromLatin1(longPath.left(254))},
      {"Startup File Index", QStringLiteral("0")},
      {"PlayerMax", QStringLiteral("9999")},  // nine characters read: 123456789
      {"SMTP Port", QStringLiteral("25")},    // not an INI key: its default
      {"Timeout", QStringLiteral("60")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Value(QString::fromLatin1(c.name)), c.expected);
  }
}

TEST_F(Migration, IniMailTypeTwoStepsAndMissingSection) {
  WriteIni(QStringLiteral("BK.INI"), "[Brackora Pro]\r\nMail Type=1\r\n");
  core::MigrateSettings();
  EXPECT_EQ(Stored(QStringLiteral("Mail Type")), QByteArray("1"));
  // The import stores Mail Type 1 unchanged; it is the next ordinary read that turns it into 0.
  // Both steps are checked because the stored and the loaded value differ in between.
  core::ReadSettings(true);
  EXPECT_EQ(Value(QStringLiteral("Mail Type")), QStringLiteral("0"));

  // Removes the First Time mark left by the first migration, which would make the second call do
  // nothing.
  platform::DeleteKey(platform::HKEY_CURRENT_USER, core::ToAnsi(kThisKey));
  WriteIni(QStringLiteral("BK.INI"), "[Something Else]\r\nMail Type=3\r\n");
  core::MigrateSettings();
  EXPECT_EQ(Stored(QStringLiteral("First Time")), QByteArray("N")) << "found, so stored with every default";
  // The 3 under the other section is ignored, so this is the default.
  EXPECT_EQ(Stored(QStringLiteral("Mail Type")), QByteArray("0"));
  EXPECT_EQ(Stored(QStringLiteral("Rotate")), QByteArray("5"));
}

TEST_F(Migration, AnIniFileThatCannotBeReadStillCounts) {
  // A socket: there, but no file can be read from it.
  const QByteArray path = QDir(core::state().WindowsFolder).filePath(QStringLiteral("BK50.INI")).toLocal8Bit();
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less, so that the zeroed address keeps a terminating null after the copied path.
  ASSERT_LT(path.size(), static_cast<qsizetype>(sizeof(address.sun_path)));
  std::memcpy(address.sun_path, path.constData(), path.size());
  // Binding creates the directory entry, so the search finds BK50.INI although opening it as a
  // file fails.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  core::MigrateSettings();
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_TRUE(testsupport::answerer().Boxes()[0].prompt.startsWith(
      QStringLiteral("An error occurred trying to read the INI file.\n\nError: ")));
  EXPECT_EQ(core::state().StepFailed, QStringLiteral("Y"));
  // The read error is reported, yet the migration is still marked as done, so the next start does
  // not try the same file again.
  EXPECT_EQ(Stored(QStringLiteral("First Time")), QByteArray("N"));
  ::close(fd);
}

}  // namespace
