/*
 * Checks the layer beneath the settings, which reads and writes single texts in the registry or
 * the store file standing in for it. The tests cover the form a text takes when stored, what a
 * reader gets for missing or foreign values, and the creation and removal of keys. Others damage
 * the store file to see that a refused write is told once and that a damaged file is set aside at
 * the start. Reading and writing keep separate failure flags in core::state(), and the tests rely
 * on one not hiding the other.
 */
#include <gtest/gtest.h>

#include "core/tests/settings_fixture.h"

namespace {

using core::HKEY_CURRENT_USER;

class RegistryValues : public SettingsStore {};

TEST_F(RegistryValues, KeyPathsOfThisVersion) {
  // Emptied first, so that the path checked below must come from SetSettingsKeyPaths and not from
  // an earlier setup.
  core::state().SettingsKey.clear();
  core::SetSettingsKeyPaths();
  EXPECT_EQ(core::state().SettingsKey, QStringLiteral("Software\\Quillmark\\Brackora Pro 2013\\Settings"));
  EXPECT_EQ(core::state().ProductKey, QStringLiteral("Software\\Quillmark\\Brackora Pro 2013"));
}

TEST_F(RegistryValues, StoredFormOfTexts) {
  // Stored bytes are in the Windows code page, where the euro sign is the single byte 80 hex. A
  // NUL cannot stand inside a stored text and is written as three characters, so the three
  // characters a, NUL, b become the five bytes "a~^|b". The replacement is not reversible for a
  // text that holds ~^| itself: it comes back with a NUL there. fromUtf16 is given a length
  // because it would otherwise stop at the NUL.
  const struct {
    const char* name;
    QString written;
    QByteArray stored;
    QString readBack;
  } kCases[] = {
      {"plain", QStringLiteral("abc"), "abc", QStringLiteral("abc")},
      {"trailing blanks dropped", QStringLiteral("abc   "), "abc", QStringLiteral("abc")},
      {"blanks only become empty", QStringLiteral("   "), "", QString()},
      {"leading blanks kept", QStringLiteral("  abc"), "  abc", QStringLiteral("  abc")},
      {"NUL stored as ~^|", QString::fromUtf16(u"a\0b", 3), "a~^|b", QString::fromUtf16(u"a\0b", 3)},
      {"~^| reads as NUL", QStringLiteral("x~^|"), "x~^|", QString::fromUtf16(u"x\0", 2)},
      {"code page characters", QStringLiteral("Caf\u00e9 \u20ac"), "Caf\xe9 \x80", QStringLiteral("Caf\u00e9 \u20ac")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    core::RegWriteString(HKEY_CURRENT_USER, kThisKey, QStringLiteral("V"), c.written);
    EXPECT_EQ(Stored(QStringLiteral("V")), c.stored);
    // The default "dflt" matches none of the expected texts, so a value that was not found cannot
    // pass for an empty one.
    EXPECT_EQ(core::RegReadString(HKEY_CURRENT_USER, kThisKey, QStringLiteral("V"), QStringLiteral("dflt")), c.readBack);
  }
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(RegistryValues, MissingOtherTypeAndForeignNul) {
  Store(QStringLiteral("Empty"), "");
  // The length is passed because a plain C string would end at the NUL and the bytes "cd" would
  // not reach the store.
  Store(QStringLiteral("Foreign"), QByteArray("ab\0cd", 5));
  ASSERT_TRUE(platform::SetValue(platform::HKEY_CURRENT_USER, core::ToAnsi(kThisKey), "Number",
                                 platform::RegistryValue{platform::REG_DWORD, QByteArray("\x05\0\0\0", 4)}));
  const auto read = [&](const char* name) {
    return core::RegReadString(HKEY_CURRENT_USER, kThisKey, QString::fromLatin1(name), QStringLiteral("dflt"));
  };
  EXPECT_EQ(read("Empty"), QString()) << "an empty text is a value";
  EXPECT_EQ(read("Foreign"), QStringLiteral("ab")) << "a text ends at its first NUL";
  EXPECT_EQ(read("Number"), QStringLiteral("dflt"));
  // Has to be checked before "Missing" is read, because that read raises the flag and nothing here
  // lowers it again.
  EXPECT_FALSE(core::state().RegistryReadFailed) << "another type is no failure";
  EXPECT_EQ(read("Missing"), QStringLiteral("dflt"));
  EXPECT_TRUE(core::state().RegistryReadFailed);
  EXPECT_EQ(core::RegReadString(HKEY_CURRENT_USER, QStringLiteral("Software\\Nobody"), QStringLiteral("x"),
                                QStringLiteral("d")),
            QStringLiteral("d"));
  EXPECT_FALSE(core::state().RegistryWriteFailed);
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(RegistryValues, ARefusedWriteIsReportedOnceEvenAfterAMissingValue) {
  // Raises the read flag on purpose. The report of a refused write must depend on the write flag
  // alone, or this earlier miss would swallow it.
  core::RegReadString(HKEY_CURRENT_USER, kThisKey, QStringLiteral("Missing"), QString());
  ASSERT_TRUE(core::state().RegistryReadFailed);
  // A store file that cannot be understood is never overwritten: every write is refused.
  QDir().mkpath(QFileInfo(UserFile()).absolutePath());
  testsupport::WriteBytes(UserFile(), "not a key store\n");
  core::RegWriteString(HKEY_CURRENT_USER, kThisKey, QStringLiteral("A"), QStringLiteral("1"));
  // The second refused write finds the write flag already set and adds no further box.
  core::RegWriteString(HKEY_CURRENT_USER, kThisKey, QStringLiteral("B"), QStringLiteral("2"));
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_EQ(testsupport::answerer().Boxes()[0].prompt,
            QStringLiteral("The program is unable to write values in your computer registry.\r\n\r\nThis may cause the "
                           "program to not function properly.  Please verify that you have the appropriate "
                           "permissions on your computer."));
  EXPECT_TRUE(core::state().RegistryWriteFailed);
  EXPECT_EQ(testsupport::ReadBytes(UserFile()), QByteArray("not a key store\n"));
}

// A settings file an earlier failed write left empty or cut short is set aside with a word as
// the program starts, not read as a first start that can never save: the settings written at
// the end are stored, and the damaged file is kept under a name of its own.
TEST_F(RegistryValues, ADamagedSettingsFileIsSetAsideWithAWordAndTheSettingsAreKeptAgain) {
  // Writes a real value first so that the store file exists; its bytes are then the source for the
  // cut-short case.
  Store(QStringLiteral("Recent File1"), "/pools/office.bk");
  const QByteArray whole = testsupport::ReadBytes(UserFile());
  const struct {
    const char* name;
    QByteArray bytes;
  } kCases[] = {{"emptied", ""}, {"cut inside a value", whole.left(whole.size() - 4)}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Also removes the .damaged copy left by the case before, which could otherwise be mistaken
    // for this one's.
    QDir(QFileInfo(UserFile()).path()).removeRecursively();
    testsupport::WriteBytes(UserFile(), c.bytes);
    testsupport::answerer().Clear();
    // The flag silences later reports, so a failure in one case would stay unseen in the next if
    // it were not lowered.
    core::state().RegistryWriteFailed = false;
    // The same order as at a program start, migration before the read. Between them the two calls
    // must give exactly one message about the damaged file.
    core::MigrateSettings();
    core::ReadSettingsAtStartup();
    const QString aside = UserFile() + QStringLiteral(".damaged");
    ASSERT_EQ(testsupport::answerer().Prompts(),
              QStringList({UserFile() + QStringLiteral(" is not as the program wrote it, so it was set aside as ") +
                           aside + QStringLiteral(" and not used.  The settings start again from their defaults.")}));
    EXPECT_EQ(testsupport::ReadBytes(aside), c.bytes);

    core::AppSettings().SetValue(QStringLiteral("Recent File1"), QStringLiteral("/pools/kept.bk"));
    core::WriteSettings();
    EXPECT_FALSE(core::state().RegistryWriteFailed);
    // Still the one message from the start: the write after it has to succeed without a word.
    EXPECT_EQ(testsupport::answerer().Prompts().size(), 1) << qPrintable(testsupport::answerer().Prompts().join('\n'));
    EXPECT_EQ(Stored(QStringLiteral("Recent File1")), QByteArray("/pools/kept.bk"));
    EXPECT_EQ(Stored(QStringLiteral("First Time")), QByteArray("N"));
  }
}

// The write names just the lowest key, and the keys above it come into being with it. Deleting
// finds "First Time" by a lower-case name, since value names ignore case.
TEST_F(RegistryValues, WritingCreatesTheKeyAndItsParents) {
  core::RegWriteString(HKEY_CURRENT_USER, kThisKey, QStringLiteral("First Time"), QStringLiteral("N"));
  EXPECT_TRUE(platform::KeyExists(platform::HKEY_CURRENT_USER, "Software\\Quillmark"));
  core::RegDeleteValue(HKEY_CURRENT_USER, kThisKey, QStringLiteral("first time"));
  EXPECT_EQ(Stored(QStringLiteral("First Time")), QByteArray("<missing>"));
  core::RegDeleteKey(HKEY_CURRENT_USER, kThisKey);
  EXPECT_FALSE(platform::KeyExists(platform::HKEY_CURRENT_USER, core::ToAnsi(kThisKey)));
  // A key can also be made without any value in it, and it then exists all the same.
  core::RegCreateKey(HKEY_CURRENT_USER, kThisKey);
  EXPECT_TRUE(platform::KeyExists(platform::HKEY_CURRENT_USER, core::ToAnsi(kThisKey)));
}

}  // namespace
