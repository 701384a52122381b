/*
 * Checks how stored texts become the program's settings. One test walks the table of settings
 * itself; the others work on the record, mostly by putting raw texts under the settings key with
 * Store, calling core::ReadSettings and looking at the result through Value. The argument picks
 * the read: true is the full one, false the migration read, which also takes in older account
 * names. What a read finds wrong shows in the value left in the record, in the message boxes kept
 * by the answerer and in flags of core::state(). Several tests read more than once, so the order
 * of their steps matters.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/tests/settings_fixture.h"

namespace {

// Adds nothing to SettingsStore and serves to name the suite. Inside these tests the bare name
// ReadSettings means this class, so calls to the function need their core:: qualifier.
class ReadSettings : public SettingsStore {};

TEST(SettingsTable, EveryValueOnceInReadOrder) {
  const auto& table = core::SettingsTable();
  // An ASSERT, because the spelling checks below index the table up to row 158 and would run past
  // the end of a shorter one.
  ASSERT_EQ(table.size(), 160u);
  QSet<QString> names;
  for (size_t i = 0; i < table.size(); ++i) {
    // Read numbers start at 1 and follow the row order without gaps: row 0 holds 1 and row 159
    // holds 160. A row inserted in the middle shifts the numbers of all rows after it.
    EXPECT_EQ(table[i].Read, static_cast<int>(i) + 1);
    // Names are compared in lower case because lookup ignores case; two rows that differ in case
    // alone could not be told apart by FindSetting.
    EXPECT_FALSE(names.contains(table[i].name().toLower())) << table[i].Name;
    names.insert(table[i].name().toLower());
  }
  const struct {
    int read;
    const char* name;
  } kSpelled[] = {
      {1, "First Time"}, {35, "ProxyUserName"}, {36, "ProxyPassword"}, {88, "Post or Get"},
      {110, "SMTP Message Timeout No Attachments"}, {111, "SMTP Message Timeout With Attachments"},
      {115, "PB ForeColor"}, {122, "Account EMail"}, {158, "PlayerMax"}, {64, "AutoSave Warn"},
      {42, "Web Display"}, {143, "Default CSS File Folder"}, {157, "DB Isolation Level"},
  };
  // Turns the one-based read number into an index, so number 64 looks at table[63]. STREQ compares
  // the exact spelling, case included.
  for (const auto& c : kSpelled) EXPECT_STREQ(table[c.read - 1].Name, c.name);
  EXPECT_EQ(core::FindSetting(QStringLiteral("Autosave Warn")), core::FindSetting(QStringLiteral("AUTOSAVE WARN")));
  // This row carries two spellings: its Name is "AutoSave Warn", as number 64 above shows, while
  // writeName gives "Autosave Warn". Lookup reaches it by either one.
  EXPECT_EQ(core::FindSetting(QStringLiteral("Autosave Warn"))->writeName(), QStringLiteral("Autosave Warn"));
}

TEST_F(ReadSettings, FirstRunGivesEveryDefault) {
  // This test has stored nothing beforehand, so what the record holds afterwards comes from the
  // defaults.
  core::ReadSettings(true);
  const struct {
    const char* name;
    QString expected;
  } kCases[] = {
      {"First Time", QStringLiteral("Y")},       {"Timeout", QStringLiteral("60")},
      {"Rotate", QStringLiteral("5")},           {"Startup File Index", QStringLiteral("0")},
      {"Startup File", QString()},               {"Favorite Team", QStringLiteral("My Team")},
      {"Attach Type", QStringLiteral("1")},      {"Export Text Separator", QStringLiteral("\"")},
      {"Export Field Delimiter", QStringLiteral(",")}, {"Mail Char", QStringLiteral(";")},
      {"Grid TR Color", QStringLiteral("13801824")},   {"PlayerMax", QStringLiteral("1000")},
      {"App Font Active", QStringLiteral("True")},     {"App Font Name", QStringLiteral("Tahoma")},
      {"SMTP Port", QStringLiteral("25")},       {"DB Isolation Level", QStringLiteral("4096")},
      {"Post or Get", QStringLiteral("3")},      {"MDI State", QStringLiteral("2")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Value(QString::fromLatin1(c.name)), c.expected);
  }
  // The documents folder differs from one computer to the next, so these rows are compared with
  // the folder found at run time and not with a fixed text.
  for (const core::SettingDef& d : core::SettingsTable()) {
    if (d.has(core::kDocumentsDefault)) {
      EXPECT_EQ(Value(d.name()), core::state().MyDocumentsFolder) << d.Name;
    }
  }
  EXPECT_TRUE(QDir(core::state().MyDocumentsFolder).exists());
  // Missing values raise the read flag, yet no box appears: a first start is expected to find
  // nothing.
  EXPECT_TRUE(core::state().RegistryReadFailed);
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(ReadSettings, StoredTextsAreCutAndChecked) {
  // The default for a missing value and the fallback for a refused one can differ: Attach Type
  // gives 1 when missing but 0 for "7". Flags and codes are case sensitive, so Graph Type takes
  // "P" but turns "p" into "B". Favorite Team keeps 20 characters, which ends the long name at
  // "Quillma", and an empty team name stays empty, while an empty Mail Char goes back to ";".
  const struct {
    const char* name;
    const char* stored;  // nullptr: missing
    QString expected;
  } kCases[] = {
      {"Tip Of The Day", "y", QStringLiteral("N")},
      {"Status Bar", "Yes", QStringLiteral("Y")},
      {"Status Bar", "no", QStringLiteral("Y")},
      {"Status Bar", "", QStringLiteral("Y")},
      {"Autosave Players", "100", QStringLiteral("10")},
      {"Autosave Players", "abc", QStringLiteral("10")},
      {"Autosave Players", "-5", QStringLiteral("-5")},
      {"Autosave Players", "25", QStringLiteral("25")},
      {"Timeout", "0", QStringLiteral("60")},
      {"Timeout", "1000", QStringLiteral("60")},
      {"Timeout", "999", QStringLiteral("999")},
      {"Rotate", "0", QStringLiteral("5")},
      {"MDI Width", "40000", QStringLiteral("9780")},
      {"MDI Width", "-120", QStringLiteral("-120")},
      {"Verify Left", "32767", QStringLiteral("32767")},
      {"Mail Type", "1", QStringLiteral("0")},
      {"Mail Type", "4", QStringLiteral("4")},
      {"Mail Type", "5", QStringLiteral("0")},
      {"Attach Type", nullptr, QStringLiteral("1")},
      {"Attach Type", "7", QStringLiteral("0")},
      {"Graph Type", "P", QStringLiteral("P")},
      {"Graph Type", "p", QStringLiteral("B")},
      {"MDI State", "9", QStringLiteral("2")},
      {"Export Type", "X", QStringLiteral("X")},
      {"Export Field Delimiter", "{tab}", QStringLiteral("\t")},
      {"Export Field Delimiter", "{space}", QStringLiteral(" ")},
      {"Export Field Delimiter", ";", QStringLiteral(";")},
      {"Export Text Separator", "{none}", QString()},
      {"Export Text Separator", "'", QStringLiteral("'")},
      {"Mail Char", "", QStringLiteral(";")},
      {"Mail Char", ",,", QStringLiteral(",")},
      {"Pointer", "x", QStringLiteral("1")},
      {"Pointer", "99", QStringLiteral("99")},
      {"Grid TL Color", "red", QStringLiteral("6930940")},
      {"Grid TL Color", "255", QStringLiteral("255")},
      {"Favorite Team", "The Fighting Quillmarks of the North", QStringLiteral("The Fighting Quillma")},
      {"Favorite Team", "", QString()},
      {"PlayerMax", "250", QStringLiteral("1000")},
      {"PlayerMax", "500", QStringLiteral("500")},
      {"PlayerMax", "12000", QStringLiteral("9999")},
      {"PlayerMax", "40000", QStringLiteral("9999")},
      {"PlayerMax", "0", QStringLiteral("1000")},
      {"SMTP Port", "abc", QStringLiteral("25")},
      {"SMTP Port", "587", QStringLiteral("587")},
      {"SMTP Host Validation", "7", QStringLiteral("0")},
      {"SMTP Host Validation", "3", QStringLiteral("3")},
      {"SMTP Encode Type", "2", QStringLiteral("0")},
      {"Zip Notify", "2", QStringLiteral("2")},
      {"Shutdown", "1", QStringLiteral("1")},
      {"Shutdown", "5", QStringLiteral("0")},
      {"PB Scrolling", "-1", QStringLiteral("0")},
      {"App Font Bold", "True", QStringLiteral("True")},
      {"App Font Bold", "0", QStringLiteral("False")},
      {"Bracket Font Size", "10", QStringLiteral("10")},
      {"Bracket Font Size", "10.5", QStringLiteral("10")},
      {"Bracket Font Size", "11.5", QStringLiteral("12")},
      {"Post or Get", "1", QStringLiteral("1")},
      {"Post or Get", "2", QStringLiteral("3")},
      {"Access Type", "3", QStringLiteral("0")},
      {"FTP Session", "a", QStringLiteral("P")},
      {"Autosave Warn", "N", QStringLiteral("N")},
  };
  // Numbers have limits of their own. Timeout takes 999 but turns 1000 into its default 60, and
  // Verify Left takes 32767 while an MDI Width of 40000 falls back to 9780. PlayerMax treats its
  // two ends differently: 250 is too low and gives the default 1000, while 12000 is brought down
  // to 9999. Font sizes are rounded with halves going to the even number, so 10.5 gives 10 and
  // 11.5 gives 12.
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.name << " stored as " << (c.stored ? c.stored : "<missing>"));
    const QString name = QString::fromLatin1(c.name);
    // A null pointer leaves the value out of the store, which is a different case from storing an
    // empty text.
    if (c.stored) Store(name, c.stored);
    core::ReadSettings(true);
    EXPECT_EQ(Value(name), c.expected);
    // Removes the value again so that a later row, which may use another name, is read without
    // this one's leftovers.
    platform::DeleteValue(platform::HKEY_CURRENT_USER, core::ToAnsi(kThisKey), core::ToAnsi(name));
  }
  // Texts that are out of range or not numbers are replaced silently in these rows; PlayerMax and
  // the font sizes have tests of their own for texts that are announced.
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
  EXPECT_EQ(core::state().StepFailed, QStringLiteral("N"));
}

// The start-up path counts only together with a usable index. The path stays in the store through
// the whole test, so an empty Startup File in the record comes from the index check and not from a
// missing value.
TEST_F(ReadSettings, StartupIndexThatIsNoNumberEmptiesTheStartupPool) {
  Store(QStringLiteral("Startup File"), "/pools/office.bk");
  Store(QStringLiteral("Startup File Index"), "2");
  core::ReadSettings(true);
  EXPECT_EQ(Value(QStringLiteral("Startup File")), QStringLiteral("/pools/office.bk"));
  EXPECT_EQ(Value(QStringLiteral("Startup File Index")), QStringLiteral("2"));
  Store(QStringLiteral("Startup File Index"), "x");
  core::ReadSettings(true);
  EXPECT_EQ(Value(QStringLiteral("Startup File")), QString());
  EXPECT_EQ(Value(QStringLiteral("Startup File Index")), QStringLiteral("0"));
  // Missing and unreadable are separate cases for the index, but both end with 0 and an empty
  // path.
  platform::DeleteValue(platform::HKEY_CURRENT_USER, core::ToAnsi(kThisKey), "Startup File Index");
  core::ReadSettings(true);
  EXPECT_EQ(Value(QStringLiteral("Startup File")), QString()) << "a missing index empties the start-up pool";
  EXPECT_EQ(Value(QStringLiteral("Startup File Index")), QStringLiteral("0"));
}

// Unlike a number out of range, which is corrected without a word, a PlayerMax that is no number
// at all brings up a box besides falling back to 1000.
TEST_F(ReadSettings, PlayerMaxThatIsNoNumberIsAnnounced) {
  Store(QStringLiteral("PlayerMax"), "xyz");
  core::ReadSettings(true);
  EXPECT_EQ(Value(QStringLiteral("PlayerMax")), QStringLiteral("1000"));
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_EQ(testsupport::answerer().Boxes()[0].prompt,
            QStringLiteral("The PLAYERMAX value is not a valid number.\n\nBrackora Pro is defaulting to 1000 players "
                           "as the maximum."));
  EXPECT_EQ(testsupport::answerer().Boxes()[0].title, QStringLiteral("Brackora Pro Message"));
  EXPECT_EQ(testsupport::answerer().Boxes()[0].buttons, core::MB_OK | core::MB_ICONINFORMATION);
}

// Two sizes are bad here and two values are good. Both bad ones fall back to 8, the good ones
// still arrive, and the two failures share one box, so an error on one value must not end the
// read.
TEST_F(ReadSettings, ABadNumberCostsOnlyItsOwnValue) {
  Store(QStringLiteral("Bracket Font Size"), "big");
  Store(QStringLiteral("App Font Size"), "99999");
  Store(QStringLiteral("Seed Font Size"), "12");
  Store(QStringLiteral("PlayerMax"), "2000");
  core::ReadSettings(true);
  EXPECT_EQ(Value(QStringLiteral("Bracket Font Size")), QStringLiteral("8"));
  EXPECT_EQ(Value(QStringLiteral("App Font Size")), QStringLiteral("8"));
  EXPECT_EQ(Value(QStringLiteral("Seed Font Size")), QStringLiteral("12"));
  EXPECT_EQ(Value(QStringLiteral("PlayerMax")), QStringLiteral("2000"));
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u) << "reported once";
  EXPECT_EQ(testsupport::answerer().Boxes()[0].prompt,
            QStringLiteral("An error occurred trying to read the registry.\n\nError: 13/Type mismatch"));
  EXPECT_EQ(core::state().StepFailed, QStringLiteral("Y"));
}

// SizerAtStart is a copy taken while reading. Setting Sizer later changes the record but leaves
// the copy at "Y" until another read.
TEST_F(ReadSettings, SizerTakesEffectAtTheNextStart) {
  Store(QStringLiteral("Sizer"), "Y");
  core::ReadSettings(true);
  EXPECT_EQ(core::AppSettings().SizerAtStart, QStringLiteral("Y"));
  core::AppSettings().SetValue(QStringLiteral("Sizer"), QStringLiteral("N"));
  EXPECT_EQ(core::AppSettings().SizerAtStart, QStringLiteral("Y"));
}

// The steps build on each other: values stored early stay in the store and are met again by the
// later reads, so they cannot be reordered freely.
TEST_F(ReadSettings, OlderAccountNamesOnlyInTheMigrationRead) {
  Store(QStringLiteral("Addon EMail"), "old@example.com");
  Store(QStringLiteral("Addon Verified"), "Y");
  Store(QStringLiteral("Recent File1"), "/pools/a.bk");
  core::ReadSettings(true);
  EXPECT_EQ(Value(QStringLiteral("Account EMail")), QString());
  EXPECT_EQ(Value(QStringLiteral("Account Verified")), QStringLiteral("N"));
  EXPECT_EQ(Value(QStringLiteral("Recent File1")), QStringLiteral("/pools/a.bk"));

  // Account EMail is missing and has an empty default, so the older address fills it. Account
  // Verified is missing too, but its default "N" is not empty and therefore blocks the older "Y".
  core::ReadSettings(false);
  EXPECT_EQ(Value(QStringLiteral("Account EMail")), QStringLiteral("old@example.com"));
  EXPECT_EQ(Value(QStringLiteral("Account Verified")), QStringLiteral("N")) << "missing: its default, not empty";
  // A stored empty text does not bring in the default, so the field is still empty when the older
  // names are consulted and takes their "Y".
  Store(QStringLiteral("Account Verified"), "");
  core::ReadSettings(false);
  EXPECT_EQ(Value(QStringLiteral("Account Verified")), QStringLiteral("Y")) << "empty: completed";
  EXPECT_EQ(Value(QStringLiteral("Recent File1")), QString()) << "the migration read leaves recent files empty";
  EXPECT_EQ(Value(QStringLiteral("Startup File Index")), QStringLiteral("0"));

  // A value under the newer name wins over the older one. The "x" is not empty either, so it is
  // not completed from the older "Y" and then fails the flag check, giving "N".
  Store(QStringLiteral("Account EMail"), "new@example.com");
  Store(QStringLiteral("Account Verified"), "x");
  core::ReadSettings(false);
  EXPECT_EQ(Value(QStringLiteral("Account EMail")), QStringLiteral("new@example.com"));
  EXPECT_EQ(Value(QStringLiteral("Account Verified")), QStringLiteral("N")) << "checked as a flag after completion";

  // The full read skips the older names: they take their defaults again, not what the
  // migration read left.
  EXPECT_EQ(Value(QStringLiteral("Addon EMail")), QStringLiteral("old@example.com"));
  // The older values are still in the store at this point, so the empty address shows that the
  // full read did not look at them.
  core::ReadSettings(true);
  EXPECT_EQ(Value(QStringLiteral("Addon EMail")), QString());
  EXPECT_EQ(Value(QStringLiteral("Addon Verified")), QStringLiteral("N"));
}

// Setting a value applies the same width as reading does: this field holds two characters, so
// "123" becomes "12". The name is matched without regard to case.
TEST_F(ReadSettings, FixedWidthFieldsKeepTheirWidthWhenSet) {
  core::AppSettings().SetValue(QStringLiteral("autosave players"), QStringLiteral("123"));
  EXPECT_EQ(Value(QStringLiteral("Autosave Players")), QStringLiteral("12"));
  // A name outside the table has no width to be cut to; it is kept whole and is found again in any
  // case.
  core::AppSettings().SetValue(QStringLiteral("Not A Setting"), QStringLiteral("anything at all"));
  EXPECT_EQ(Value(QStringLiteral("not a setting")), QStringLiteral("anything at all"));
}

}  // namespace
