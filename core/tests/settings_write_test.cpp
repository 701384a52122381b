/*
 * Checks what WriteSettings puts into the store and that a later read gives the same settings
 * back. The usual path is a full read to fill the record, a SetValue or two, a write, and then a
 * look at the stored bytes or a second read. Besides plain values the tests cover enciphered
 * passwords, delimiters that need a spelled-out form, and the path of the open pool, which comes
 * from a service hook and not from the record. The last ones write to a damaged store and without
 * key paths.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "core/cipher.h"
#include "core/services.h"
#include "core/text.h"
#include "core/tests/settings_fixture.h"

namespace {

class WriteSettings : public SettingsStore {
 protected:
  void SetUp() override {
    SettingsStore::SetUp();
    // Answers the question for the open pool's path. The path is looked up at the moment of the
    // call, so a test can change poolPath_ between two writes. The hook holds this and is valid
    // only while the fixture object lives.
    core::services().PoolValue = [this](const QString& name) {
      return name == QLatin1String("PoolFilePath") ? poolPath_ : QString();
    };
  }
  // Path of the pool that counts as open; empty stands for none.
  QString poolPath_;
};

TEST_F(WriteSettings, StoresTheRecordOwnerOnly) {
  core::ReadSettings(true);
  core::AppSettings().SetValue(QStringLiteral("SMTP Password"), QStringLiteral("mail-secret"));
  core::AppSettings().SetValue(QStringLiteral("Account Password"), QStringLiteral("account-secret"));
  core::AppSettings().SetValue(QStringLiteral("ProxyPassword"), QStringLiteral("proxy-secret"));
  core::WriteSettings();

  EXPECT_EQ(Stored(QStringLiteral("First Time")), QByteArray("N"));
  const QByteArray file = testsupport::ReadBytes(UserFile());
  EXPECT_TRUE(file.contains("\"First Time\"=\"N\"")) << file.constData();
  EXPECT_LT(file.indexOf("\"First Time\""), file.indexOf("\"Graph 3D\"")) << "written first";
  for (const char* secret : {"mail-secret", "account-secret", "proxy-secret"}) {
    EXPECT_FALSE(file.contains(secret)) << secret;
  }
  // The password has 12 characters but 50 are stored, because the field is filled to its width
  // before it is enciphered. The stored size therefore does not give away the length.
  EXPECT_EQ(Stored(QStringLiteral("ProxyPassword")).size(), 50) << "the whole fixed field is enciphered";
  // These settings are read but not written back, among them the older account names, which serve
  // the migration read.
  for (const char* never : {"Default Pool File Folder", "Default CSS File Folder", "DB Cursor Location", "DB Mode",
                            "DB Isolation Level", "Addon EMail", "Addon Password", "Addon Verified"}) {
    EXPECT_EQ(Stored(QString::fromLatin1(never)), QByteArray("<missing>")) << never;
  }
  EXPECT_TRUE(file.contains("\"Autosave Warn\"=")) << "written under its second spelling";
  EXPECT_FALSE(file.contains("\"AutoSave Warn\"="));
  // Looks at reading and writing by group and others, since the file holds passwords, if
  // enciphered ones.
  const QFileInfo info(UserFile());
  EXPECT_EQ(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0);
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

TEST_F(WriteSettings, WhatIsWrittenReadsBackTheSame) {
  core::ReadSettings(true);
  core::Settings& s = core::AppSettings();
  const struct {
    const char* name;
    QString value;
    QByteArray stored;  // "" when not checked
  } kCases[] = {
      {"Export Field Delimiter", QStringLiteral("\t"), "{tab}"},
      {"Export Text Separator", QString(), "{none}"},
      {"Favorite Team", QStringLiteral("Quills  "), "Quills"},
      {"Autosave Warn", QStringLiteral("N"), "N"},
      {"PlayerMax", QStringLiteral("2500"), "2500"},
      {"App Font Bold", QStringLiteral("True"), "True"},
      {"Mail Char", QStringLiteral(","), ","},
      {"SMTP Password", QStringLiteral("p@ss word"), ""},
      {"Account Password", QStringLiteral("\u00e9t\u00e9-2013"), ""},
      {"ProxyPassword", QStringLiteral("proxy"), ""},
      // Enciphers to a text ending in a blank, which the store would otherwise drop.
      {"Account Password", QStringLiteral("ab_"), ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    s.SetValue(QString::fromLatin1(c.name), c.value);
    core::WriteSettings();
    // An empty stored text marks a row whose stored bytes are not compared, here the enciphered
    // passwords; an expected empty value could not be written this way.
    if (!c.stored.isEmpty()) {
      EXPECT_EQ(Stored(QString::fromLatin1(c.name)), c.stored);
    }
    // Empties the record so that the value compared next must have come from the store.
    s.Clear();
    core::ReadSettings(true);
    // The store drops trailing blanks, so "Quills  " is expected back as "Quills". A text of white
    // space alone, such as the tab, is expected unchanged because it has a spelled-out stored
    // form.
    EXPECT_EQ(s.Value(QString::fromLatin1(c.name)), c.value.trimmed().isEmpty() ? c.value : core::TrimRight(c.value));
  }
  EXPECT_TRUE(testsupport::answerer().Boxes().empty());
}

// A lone blank would be dropped as a trailing blank and read back as no delimiter, so it is stored
// as a word.
TEST_F(WriteSettings, ABlankDelimiterIsStoredAsSpace) {
  core::ReadSettings(true);
  core::AppSettings().SetValue(QStringLiteral("Export Field Delimiter"), QStringLiteral(" "));
  core::WriteSettings();
  EXPECT_EQ(Stored(QStringLiteral("Export Field Delimiter")), QByteArray("{space}"));
  core::ReadSettings(true);
  EXPECT_EQ(Value(QStringLiteral("Export Field Delimiter")), QStringLiteral(" "));
}

TEST_F(WriteSettings, PasswordsEndingInABlankWhenEnciphered) {
  // The old stored form (trailing blank dropped) still deciphers as it always did.
  const QString plain = QStringLiteral("ab_");
  // The third character enciphers to a blank, which is cut off, so three characters leave two and
  // decipher to "ab".
  const QString oldForm = core::CipherText(plain, core::CIPHER_KEY_SETTINGS);
  ASSERT_EQ(oldForm.size(), 2) << "this password enciphers to a text ending in a blank";
  EXPECT_EQ(core::DecipherSetting(oldForm), QStringLiteral("ab"));
  const core::SettingDef& row = *core::FindSetting(QStringLiteral("SMTP Password"));
  EXPECT_EQ(core::DecipherSetting(core::EncipherSetting(row, plain)), plain);
  // The ending ~^_ takes the place of the final blank, so nothing is left at the end for the store
  // to drop.
  EXPECT_TRUE(core::EncipherSetting(row, plain).endsWith(QStringLiteral("~^_")));
}

TEST_F(WriteSettings, LastFileOnlyInANormalRun) {
  core::ReadSettings(true);
  poolPath_ = QStringLiteral("/pools/office.bk");
  core::WriteSettings();
  EXPECT_EQ(Stored(QStringLiteral("Last File")), QByteArray("/pools/office.bk"));
  // In a scheduled run the pool path changes but the stored one must not, or the next normal start
  // would find the scheduled pool as its last file.
  for (int mode : {core::RUN_SCHEDULE_SILENT, core::RUN_SCHEDULE_WATCH, core::RUN_SCHEDULE_TEST}) {
    SCOPED_TRACE(mode);
    core::state().RunMode = mode;
    poolPath_ = QStringLiteral("/pools/scheduled.bk");
    core::WriteSettings();
    EXPECT_EQ(Stored(QStringLiteral("Last File")), QByteArray("/pools/office.bk"));
  }
  core::state().RunMode = core::RUN_NORMAL;
  poolPath_.clear();
  // Puts a path into the record that must be ignored: with no pool open, an empty text is stored
  // over the earlier path.
  core::AppSettings().SetValue(QStringLiteral("Last File"), QStringLiteral("/read/at/start.bk"));
  core::WriteSettings();
  EXPECT_EQ(Stored(QStringLiteral("Last File")), QByteArray("")) << "the open pool's path, not the field";
}

TEST_F(WriteSettings, AStoreThatCannotBeWrittenIsReportedOnceAndKept) {
  core::ReadSettings(true);  // values missing: the read flag is set
  QDir().mkpath(QFileInfo(UserFile()).absolutePath());
  testsupport::WriteBytes(UserFile(), "damaged\n");
  core::WriteSettings();
  // Many values are refused in each of the two writes, and still there is one box in total.
  core::WriteSettings();
  ASSERT_EQ(testsupport::answerer().Boxes().size(), 1u);
  EXPECT_TRUE(testsupport::answerer().Showed(QStringLiteral("unable to write values in your computer registry")));
  EXPECT_EQ(testsupport::ReadBytes(UserFile()), QByteArray("damaged\n"));
}

TEST_F(WriteSettings, WithoutKeyPathsWritesToThisVersion) {
  // With the key path empty, reading and writing have to work it out themselves; the value then
  // turns up under the usual key.
  core::state().SettingsKey.clear();
  core::ReadSettings(true);
  core::WriteSettings();
  EXPECT_EQ(Stored(QStringLiteral("First Time")), QByteArray("N"));
}

}  // namespace
