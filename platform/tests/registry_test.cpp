/*
 * Checks a registry-like key store at two levels. The KeyStoreText tests work on KeyStore objects
 * in memory: values go in through SetValue, out through Serialize and back through Parse, with no
 * file involved. The KeyStoreFiles tests call the platform functions, which take a root and find
 * its store in a file; the fixture points both roots into a temporary folder, and the tests
 * compare the file's bytes before and after a call. Batches and snapshots are scoped objects, so
 * the braces around them decide when their effect ends and which checks see it.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/support/bytes.h"
#include "tests/support/support.h"

namespace {

using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;
using platform::KeyStore;
using platform::RegistryValue;

// Four levels deep, so one value set here also shows how parent keys come about. Tests that look
// it up in another case rely on this mixed-case spelling being the one stored first.
const QByteArray kSettings = "Software\\Quillmark\\Brackora Pro 2013\\Settings";

// The data is the bytes exactly as given, with no closing NUL added: Text("N") holds one byte.
RegistryValue Text(const QByteArray& data) { return RegistryValue{platform::REG_SZ, data}; }

// Tests that go through the root functions. GoogleTest builds a new fixture for each test, so each
// starts with a new folder and no store file from the test before.
class KeyStoreFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // This just names the path. The first stored value must make the folders in between, while a
    // test that writes the file's bytes itself has to make them first.
    platform::SetKeyStoreFile(HKEY_CURRENT_USER, dir_.file(QStringLiteral("cfg/Quillmark/user.txt")));
    platform::SetKeyStoreFile(HKEY_LOCAL_MACHINE, dir_.file(QStringLiteral("machine.txt")));
  }
  // Runs before dir_ is destroyed, so neither root keeps a path into a folder that is gone. The
  // defaults test at the end also needs the user root back on its own path when it runs in the
  // same process.
  void TearDown() override {
    platform::SetKeyStoreFile(HKEY_CURRENT_USER, QString());
    platform::SetKeyStoreFile(HKEY_LOCAL_MACHINE, QString());
  }
  QString UserFile() const { return platform::KeyStoreFile(HKEY_CURRENT_USER); }

  testsupport::TempDir dir_;
};

// Writes each value to text, parses that text into a second store and compares type and data.
TEST(KeyStoreText, EveryByteAndNameSurvivesTheFile) {
  // Data with a NUL in it is given with its length: from the literal alone, "ab\0cd" would end at
  // the NUL and hold 2 bytes instead of 5.
  const struct {
    const char* name;
    QByteArray key;
    QByteArray value;
    RegistryValue data;
  } kCases[] = {
      {"plain text", kSettings, "First Time", Text("N")},
      {"quotes and backslashes", kSettings, "Path \"quoted\"", Text("C:\\Pools\\\"x\"\\")},
      {"every byte but NUL", kSettings, "Cipher", Text([] {
         QByteArray all;
         // The counter is an int because an unsigned char would wrap from 255 to 0 and never end
         // the loop. NUL has a case of its own below.
         for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
         return all;
       }())},
      {"NUL inside", kSettings, "Nul", Text(QByteArray("ab\0cd", 5))},
      {"empty text", kSettings, "Empty", Text("")},
      {"trailing blanks kept by the store", kSettings, "Blanks", Text("x  ")},
      {"unnamed value", kSettings, "", Text("default")},
      {"dword", kSettings, "Count", RegistryValue{platform::REG_DWORD, QByteArray("\x2a\x00\x00\x00", 4)}},
      {"binary", kSettings, "Blob", RegistryValue{platform::REG_BINARY, QByteArray("\x00\xff\x10", 3)}},
      {"odd key path", "Software\\50% off]\n\\Key", "v", Text("1")},
      {"line breaks in a value", kSettings, "Lines", Text("a\r\nb\nc")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    KeyStore store;
    store.SetValue(c.key, c.value, c.data);
    // A store of its own, so what is found in it can have come through the text alone.
    KeyStore back;
    ASSERT_TRUE(back.Parse(store.Serialize())) << store.Serialize().constData();
    const RegistryValue* v = back.Value(c.key, c.value);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->Type, c.data.Type);
    EXPECT_EQ(v->Data, c.data.Data);
    // One value, one line: the file stays readable text.
    for (char ch : store.Serialize()) {
      // Besides the line feed just 0x20 to 0x7e may appear, so carriage returns, tabs and high
      // bytes have to be escaped. The cast makes a failure print 200 rather than -56 where char is
      // signed.
      const auto b = static_cast<unsigned char>(ch);
      EXPECT_TRUE(ch == '\n' || (b >= 0x20 && b < 0x7f)) << int(b);
    }
  }
}

TEST(KeyStoreText, ReadsAsText) {
  KeyStore store;
  store.SetValue(kSettings, "First Time", Text("N"));
  // The number's bytes are stored lowest first: 05 00 00 00 must read as dword:00000005, not
  // 05000000.
  store.SetValue(kSettings, "Count", RegistryValue{platform::REG_DWORD, QByteArray("\x05\x00\x00\x00", 4)});
  const QByteArray text = store.Serialize();
  EXPECT_TRUE(text.contains("[Software\\Quillmark\\Brackora Pro 2013\\Settings]\n")) << text.constData();
  EXPECT_TRUE(text.contains("\"First Time\"=\"N\"\n")) << text.constData();
  EXPECT_TRUE(text.contains("\"Count\"=dword:00000005\n")) << text.constData();
}

// Each text breaks one rule of the format, and Parse must return false for it. What the store
// holds after a refusal is not checked here.
TEST(KeyStoreText, RefusesWhatItCannotUnderstand) {
  const struct {
    const char* name;
    QByteArray text;
  } kCases[] = {
      {"value before any key", "\"a\"=\"b\"\n"},
      {"unclosed quote", "[K]\n\"a\"=\"b\n"},
      {"unknown type", "[K]\n\"a\"=qword:1\n"},
      {"bad escape", "[K]\n\"a\"=\"\\q\"\n"},
      {"unclosed key", "[K\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    KeyStore store;
    EXPECT_FALSE(store.Parse(c.text));
  }
}

TEST(KeyStoreText, NamesMatchWithoutCaseAndKeepTheirSpelling) {
  KeyStore store;
  store.SetValue("Software\\Quillmark\\Brackora Pro 2013\\Settings", "Autosave Warn", Text("Y"));
  // The same key and value in other letters: this must replace the data and leave the names as
  // first spelled. One name is then listed, "Autosave Warn", with the data "N".
  store.SetValue("SOFTWARE\\quillmark\\BRACKORA PRO 2013\\settings", "AUTOSAVE WARN", Text("N"));
  EXPECT_EQ(store.ValueNames(kSettings), QList<QByteArray>{"Autosave Warn"});
  ASSERT_NE(store.Value(kSettings, "autosave warn"), nullptr);
  EXPECT_EQ(store.Value(kSettings, "autosave warn")->Data, QByteArray("N"));
  EXPECT_TRUE(store.Serialize().contains("[Software\\Quillmark\\Brackora Pro 2013\\Settings]"));
  EXPECT_FALSE(store.Serialize().contains("SOFTWARE"));
}

TEST(KeyStoreText, ParentsAreKeysAndHoldTheirChildren) {
  KeyStore store;
  store.SetValue(kSettings, "v", Text("1"));
  EXPECT_TRUE(store.HasKey("Software"));
  EXPECT_TRUE(store.HasKey("software\\quillmark"));
  EXPECT_TRUE(store.HasKey("Software\\Quillmark\\Brackora Pro 2013\\"));
  // Keys have to be deleted from the deepest up. The deletion two lines below succeeds because the
  // subkey has gone by then.
  EXPECT_FALSE(store.DeleteKey("Software\\Quillmark")) << "a key with subkeys stays";
  EXPECT_TRUE(store.DeleteKey(kSettings));
  EXPECT_FALSE(store.HasKey(kSettings));
  EXPECT_TRUE(store.DeleteKey("Software\\Quillmark\\Brackora Pro 2013"));
  // The key itself still exists here; deleting a value it does not have reports false.
  EXPECT_FALSE(store.DeleteValue("Software", "nothing"));

  // A file written by hand may name a key without its parents: a value set into it makes them.
  KeyStore parsed;
  // Parse takes the keys as the text names them and adds no parents; SetValue is what fills them
  // in.
  ASSERT_TRUE(parsed.Parse("[Software\\Quillmark\\Brackora Pro 2013\\Settings]\n\"v\"=\"1\"\n"));
  EXPECT_FALSE(parsed.HasKey("Software"));
  parsed.SetValue(kSettings, "w", Text("2"));
  EXPECT_TRUE(parsed.HasKey("Software"));
  EXPECT_TRUE(parsed.HasKey("Software\\Quillmark"));
  EXPECT_EQ(parsed.ValueNames(kSettings), (QList<QByteArray>{"v", "w"}));
  // A file read again into the same store starts without them.
  ASSERT_TRUE(parsed.Parse("[Software\\Quillmark\\Brackora Pro 2013\\Settings]\n\"v\"=\"1\"\n"));
  // This store made the parents once already, before it was parsed again. The first set must make
  // them anew rather than trust that earlier work, and the second finds them there.
  parsed.SetValue(kSettings, "w", Text("2"));
  parsed.SetValue(kSettings, "x", Text("3"));
  EXPECT_TRUE(parsed.HasKey("Software\\Quillmark"));
  EXPECT_EQ(parsed.ValueNames(kSettings), (QList<QByteArray>{"v", "w", "x"}));
}

TEST_F(KeyStoreFiles, WritesCreateTheFileOwnerOnly) {
  ASSERT_TRUE(platform::SetValue(HKEY_CURRENT_USER, kSettings, "First Time", Text("N")));
  const QFileInfo info(UserFile());
  ASSERT_TRUE(info.exists());
  // The mask keeps the read and write bits of group and others; a single one of them set makes the
  // result nonzero.
  EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0);
  EXPECT_TRUE(info.permissions() & QFile::ReadOwner);
  EXPECT_TRUE(info.permissions() & QFile::WriteOwner);
  const auto v = platform::QueryValue(HKEY_CURRENT_USER, "software\\QUILLMARK\\brackora pro 2013\\SETTINGS", "first time");
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->Data, QByteArray("N"));
}

TEST_F(KeyStoreFiles, ReadingAMissingKeyCreatesNothing) {
  EXPECT_FALSE(platform::QueryValue(HKEY_CURRENT_USER, kSettings, "First Time").has_value());
  EXPECT_FALSE(platform::KeyExists(HKEY_CURRENT_USER, kSettings));
  EXPECT_FALSE(QFileInfo::exists(UserFile()));
}

TEST_F(KeyStoreFiles, TheMachineRootIsReadOnly) {
  KeyStore machine;
  machine.SetValue("Software\\Quillmark\\Brackora Pro 2005", "VersionLetter", Text("A"));
  // Written as bytes because SetValue refuses this root, as the checks below show.
  testsupport::WriteBytes(platform::KeyStoreFile(HKEY_LOCAL_MACHINE), machine.Serialize());
  EXPECT_EQ(platform::QueryValue(HKEY_LOCAL_MACHINE, "Software\\Quillmark\\Brackora Pro 2005", "VersionLetter")->Data,
            QByteArray("A"));
  const QByteArray before = testsupport::ReadBytes(platform::KeyStoreFile(HKEY_LOCAL_MACHINE));
  EXPECT_FALSE(platform::SetValue(HKEY_LOCAL_MACHINE, kSettings, "x", Text("1")));
  EXPECT_FALSE(platform::CreateKey(HKEY_LOCAL_MACHINE, kSettings));
  EXPECT_EQ(testsupport::ReadBytes(platform::KeyStoreFile(HKEY_LOCAL_MACHINE)), before);
}

TEST_F(KeyStoreFiles, AFileItCannotReadIsNeverOverwritten) {
  const QByteArray garbage = "this is not a key store\n[unclosed\n";
  // No store write has succeeded here that could have made the folder.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(UserFile()).absolutePath()));
  testsupport::WriteBytes(UserFile(), garbage);
  EXPECT_FALSE(platform::QueryValue(HKEY_CURRENT_USER, kSettings, "First Time").has_value());
  EXPECT_FALSE(platform::SetValue(HKEY_CURRENT_USER, kSettings, "First Time", Text("N")));
  {
    // Inside a batch the refusal already comes at SetValue, and Commit fails too. The file is
    // compared after the block, so the batch's end is covered as well.
    platform::KeyStoreBatch batch(HKEY_CURRENT_USER);
    EXPECT_FALSE(platform::SetValue(HKEY_CURRENT_USER, kSettings, "First Time", Text("N")));
    EXPECT_FALSE(batch.Commit());
  }
  EXPECT_EQ(testsupport::ReadBytes(UserFile()), garbage);
}

// A disk that fills, or a file-size limit, stops the new file part way: the old file stays as
// it was, nothing is left beside it, and the write is said to have failed.
TEST_F(KeyStoreFiles, AWriteThatCannotBeFinishedLeavesTheOldFileWhole) {
  ASSERT_TRUE(platform::SetValue(HKEY_CURRENT_USER, kSettings, "First Time", Text("N")));
  const QByteArray before = testsupport::ReadBytes(UserFile());
  // Longer by itself than the larger limit of 2000 bytes, so the new file cannot fit in any case,
  // whatever else it holds.
  const QByteArray longer(4000, 'x');
  const struct {
    const char* name;
    qint64 limit;  // the bytes a file may hold
    bool batch;
  } kCases[] = {
      {"a value, nothing fits", 0, false},
      {"a value, cut part way", 2000, false},
      {"a batch, nothing fits", 0, true},
      {"a batch, cut part way", 2000, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Starts as true so that the check below passes only if the store really reported a failure.
    bool stored = true;
    {
      // Holds for this block, the end of the batch included; the files are looked at after it is
      // gone.
      const testsupport::FileSizeLimit limit(c.limit);
      if (c.batch) {
        platform::KeyStoreBatch batch(HKEY_CURRENT_USER);
        // Succeeds although the file cannot be written: in a batch the value is just held, and the
        // failure shows at Commit.
        EXPECT_TRUE(platform::SetValue(HKEY_CURRENT_USER, kSettings, "Long", Text(longer)));
        stored = batch.Commit();
      } else {
        stored = platform::SetValue(HKEY_CURRENT_USER, kSettings, "Long", Text(longer));
      }
    }
    EXPECT_FALSE(stored);
    EXPECT_EQ(testsupport::ReadBytes(UserFile()), before);
    // Hidden entries are listed too, so a partly written file left under a dot name would be
    // found.
    EXPECT_EQ(QDir(QFileInfo(UserFile()).path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("user.txt")}));
    EXPECT_EQ(platform::QueryValue(HKEY_CURRENT_USER, kSettings, "First Time")->Data, QByteArray("N"));
  }
}

// A file that holds no store is moved aside, never over an earlier one, and the store starts
// anew; a sound file, a missing one and one that cannot be read stay where they are.
TEST_F(KeyStoreFiles, ADamagedFileIsSetAsideUnderAFreeNameAndTheStoreStartsAnew) {
  KeyStore sound;
  sound.SetValue(kSettings, "First Time", Text("N"));
  const QByteArray whole = sound.Serialize();
  // What stands at the store's path before the call: a file with the case's bytes, nothing, or a
  // folder of that name.
  enum class Lay { Bytes, Nothing, Folder };
  // An emptied file counts as damaged, whereas a missing one is simply a store not yet made.
  const struct {
    const char* name;
    Lay lay;
    QByteArray bytes;
    int earlierAsides;  // ".damaged", ".damaged.2", ... there before
    const char* setAsideAs;  // "" when it stays
  } kCases[] = {
      {"emptied", Lay::Bytes, "", 0, ".damaged"},
      {"cut inside a value", Lay::Bytes, whole.left(whole.size() - 3), 0, ".damaged"},
      {"no store file", Lay::Bytes, "<html>not settings</html>\n", 0, ".damaged"},
      {"cut, two copies set aside before", Lay::Bytes, whole.left(whole.size() - 3), 2, ".damaged.3"},
      {"sound", Lay::Bytes, whole, 0, ""},
      {"missing", Lay::Nothing, {}, 0, ""},
      {"a folder, which cannot be read", Lay::Folder, {}, 0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const QString folder = QFileInfo(UserFile()).path();
    // The cases share one fixture, so the files set aside by the case before must go or they would
    // shift the next free name.
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    if (c.lay == Lay::Bytes) testsupport::WriteBytes(UserFile(), c.bytes);
    if (c.lay == Lay::Folder) {
      ASSERT_TRUE(QDir().mkpath(UserFile()));
    }
    for (int n = 1; n <= c.earlierAsides; ++n) {
      // The first copy has no number and the second ends in ".2", so with two there the next free
      // name is ".damaged.3".
      testsupport::WriteBytes(UserFile() + ".damaged" + (n > 1 ? QStringLiteral(".%1").arg(n) : QString()),
                              "earlier " + QByteArray::number(n));
    }
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const platform::DamagedKeyStore damaged = platform::SetAsideDamagedKeyStore(HKEY_CURRENT_USER);
    const QString setAsideAs = QString::fromLatin1(c.setAsideAs);
    EXPECT_EQ(damaged.Damaged, !setAsideAs.isEmpty());
    if (setAsideAs.isEmpty()) {
      EXPECT_TRUE(damaged.SetAsidePath.isEmpty());
      // The same listing as before means nothing was renamed, added or removed.
      EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
      if (c.lay == Lay::Bytes) {
        EXPECT_EQ(testsupport::ReadBytes(UserFile()), c.bytes);
      }
      continue;
    }
    EXPECT_EQ(damaged.SetAsidePath, UserFile() + setAsideAs);
    EXPECT_EQ(testsupport::ReadBytes(damaged.SetAsidePath), c.bytes) << "kept whole for a look";
    for (int n = 1; n <= c.earlierAsides; ++n) {
      EXPECT_EQ(testsupport::ReadBytes(UserFile() + ".damaged" + (n > 1 ? QStringLiteral(".%1").arg(n) : QString())),
                "earlier " + QByteArray::number(n));
    }
    EXPECT_FALSE(QFileInfo::exists(UserFile()));
    EXPECT_TRUE(platform::SetValue(HKEY_CURRENT_USER, kSettings, "First Time", Text("N"))) << "the store starts anew";
    // The store just written anew is sound, so a second call must leave it alone.
    EXPECT_FALSE(platform::SetAsideDamagedKeyStore(HKEY_CURRENT_USER).Damaged);
  }
}

TEST_F(KeyStoreFiles, ABatchWritesTheFileOnceWhenItEnds) {
  ASSERT_TRUE(platform::SetValue(HKEY_CURRENT_USER, kSettings, "Old", Text("1")));
  const QByteArray before = testsupport::ReadBytes(UserFile());
  {
    platform::KeyStoreBatch batch(HKEY_CURRENT_USER);
    EXPECT_TRUE(platform::SetValue(HKEY_CURRENT_USER, kSettings, "A", Text("a")));
    EXPECT_TRUE(platform::SetValue(HKEY_CURRENT_USER, kSettings, "B", Text("b")));
    // Reads inside the batch see its unsaved values, and still match names without case.
    EXPECT_EQ(platform::QueryValue(HKEY_CURRENT_USER, kSettings, "a")->Data, QByteArray("a"));
    EXPECT_EQ(testsupport::ReadBytes(UserFile()), before) << "nothing stored before the batch ends";
  }
  // Commit was not called: leaving the block stored the values. "Old" is still there because the
  // batch adds to what the file held.
  EXPECT_EQ(platform::QueryValue(HKEY_CURRENT_USER, kSettings, "Old")->Data, QByteArray("1"));
  EXPECT_EQ(platform::QueryValue(HKEY_CURRENT_USER, kSettings, "B")->Data, QByteArray("b"));
}

TEST_F(KeyStoreFiles, ASnapshotReadsOnceAndSeesItsOwnWrites) {
  ASSERT_TRUE(platform::SetValue(HKEY_CURRENT_USER, kSettings, "A", Text("1")));
  {
    platform::KeyStoreSnapshot snapshot(HKEY_CURRENT_USER);
    KeyStore outside;
    outside.SetValue(kSettings, "A", Text("changed outside"));
    // Changes the file behind the snapshot's back; the next query must still answer "1" from what
    // was read at the start.
    testsupport::WriteBytes(UserFile(), outside.Serialize());
    EXPECT_EQ(platform::QueryValue(HKEY_CURRENT_USER, kSettings, "A")->Data, QByteArray("1"));
    EXPECT_TRUE(platform::SetValue(HKEY_CURRENT_USER, kSettings, "B", Text("2")));
    EXPECT_EQ(platform::QueryValue(HKEY_CURRENT_USER, kSettings, "B")->Data, QByteArray("2"));
    // A batch may be opened inside a snapshot of the same root. It is declared later, so it ends
    // first.
    platform::KeyStoreBatch inner(HKEY_CURRENT_USER);
    EXPECT_TRUE(inner.Commit());
  }
  // Had the snapshot's own copy been written back, "A" would be "1" again. B was added to the file
  // as it then stood, so both changes survive.
  EXPECT_EQ(platform::QueryValue(HKEY_CURRENT_USER, kSettings, "A")->Data, QByteArray("changed outside"));
  EXPECT_EQ(platform::QueryValue(HKEY_CURRENT_USER, kSettings, "B")->Data, QByteArray("2"));
}

TEST_F(KeyStoreFiles, DeleteValueAndKey) {
  ASSERT_TRUE(platform::SetValue(HKEY_CURRENT_USER, kSettings, "A", Text("a")));
  EXPECT_TRUE(platform::DeleteValue(HKEY_CURRENT_USER, kSettings, "a"));
  EXPECT_FALSE(platform::QueryValue(HKEY_CURRENT_USER, kSettings, "A").has_value());
  // A key outlives its last value; it goes when it is deleted itself.
  EXPECT_TRUE(platform::KeyExists(HKEY_CURRENT_USER, kSettings));
  EXPECT_TRUE(platform::DeleteKey(HKEY_CURRENT_USER, kSettings));
  EXPECT_FALSE(platform::KeyExists(HKEY_CURRENT_USER, kSettings));
}

// Uses no fixture, so no path has been set for the root. XDG_CONFIG_HOME must be set in the
// environment, since the expected prefix is built from it.
TEST(KeyStoreDefaults, UserFileIsUnderTheConfigHome) {
  const QString path = platform::KeyStoreFile(HKEY_CURRENT_USER);
  EXPECT_TRUE(path.startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/Quillmark/")))
      << path.toStdString();
}

}  // namespace
