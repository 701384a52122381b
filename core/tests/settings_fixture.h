#pragma once
// A settings store of the test's own: both key-store roots in a temporary folder, the
// documents and Windows folders beside them, this version's key paths.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/codec.h"
#include "core/migration.h"
#include "core/registry.h"
#include "core/settings.h"
#include "core/state.h"
#include "platform/registry.h"
#include "tests/support/support.h"

class SettingsStore : public ::testing::Test {
 protected:
  static inline const QString kThisKey = QStringLiteral("Software\\Quillmark\\Brackora Pro 2013\\Settings");

  void SetUp() override {
    platform::SetKeyStoreFile(platform::HKEY_CURRENT_USER, dir_.file(QStringLiteral("config/Quillmark/user.txt")));
    platform::SetKeyStoreFile(platform::HKEY_LOCAL_MACHINE, dir_.file(QStringLiteral("machine.txt")));
    core::state().MyDocumentsFolder = dir_.file(QStringLiteral("Documents"));
    core::state().WindowsFolder = dir_.file(QStringLiteral("windows"));
    QDir().mkpath(core::state().WindowsFolder);
    core::SetMigrationProbe({});
    core::SetSettingsKeyPaths();
  }
  void TearDown() override {
    core::SetMigrationProbe({});
    platform::SetKeyStoreFile(platform::HKEY_CURRENT_USER, QString());
    platform::SetKeyStoreFile(platform::HKEY_LOCAL_MACHINE, QString());
  }

  // Puts a text value into the user's store as another program would: no rules applied.
  void Store(const QString& name, const QByteArray& text, const QString& key = kThisKey) {
    ASSERT_TRUE(platform::SetValue(platform::HKEY_CURRENT_USER, core::ToAnsi(key), core::ToAnsi(name),
                                   platform::RegistryValue{platform::REG_SZ, text}));
  }
  void StoreMachine(const QString& key, const QString& name, const QByteArray& text) {
    platform::KeyStore machine;
    const QString path = platform::KeyStoreFile(platform::HKEY_LOCAL_MACHINE);
    if (QFile::exists(path)) {
      ASSERT_TRUE(machine.Parse(testsupport::ReadBytes(path)));
    }
    machine.SetValue(core::ToAnsi(key), core::ToAnsi(name), platform::RegistryValue{platform::REG_SZ, text});
    testsupport::WriteBytes(path, machine.Serialize());
  }
  // The raw stored text of a value, or "<missing>".
  QByteArray Stored(const QString& name, const QString& key = kThisKey) const {
    const auto v = platform::QueryValue(platform::HKEY_CURRENT_USER, core::ToAnsi(key), core::ToAnsi(name));
    return v ? v->Data : QByteArray("<missing>");
  }
  QString UserFile() const { return platform::KeyStoreFile(platform::HKEY_CURRENT_USER); }
  QString Value(const QString& name) const { return core::AppSettings().Value(name); }

  testsupport::TempDir dir_;
};
