#pragma once
// The program's registry operations: text values under the settings key paths, kept in
// the platform key store. A NUL character is stored as "~^|", trailing blanks are never
// stored, and a value that is missing or not a text reads as the caller's default.
#include <QString>

#include "platform/registry.h"

namespace core {

using platform::HKEY_CURRENT_USER;
using platform::HKEY_LOCAL_MACHINE;

// This version's key paths: Software\Quillmark\Brackora Pro 2013[\Settings].
QString ThisVersionProductKey();
QString ThisVersionSettingsKey();
// Points state().SettingsKey and state().ProductKey at this version's paths.
void SetSettingsKeyPaths();

// Missing key or value: the default, and RegistryReadFailed is set; a value of another
// type: the default without the flag.
QString RegReadString(int root, const QString& keyPath, const QString& valueName, const QString& defaultText);
// A refused write is reported once per run (RegistryWriteFailed) and the caller goes on.
void RegWriteString(int root, const QString& keyPath, const QString& valueName, const QString& text);
// The same with the key path and value name already in the store's bytes (Windows-1252):
// a record of many values under one key converts its path once.
QString RegReadString(int root, const QByteArray& keyPath, const QByteArray& valueName, const QString& defaultText);
void RegWriteString(int root, const QByteArray& keyPath, const QByteArray& valueName, const QString& text);
void RegCreateKey(int root, const QString& keyPath);
void RegDeleteValue(int root, const QString& keyPath, const QString& valueName);
void RegDeleteKey(int root, const QString& keyPath);

// A settings file that holds no store (emptied or cut short) is set aside under a free name
// beside it (platform::SetAsideDamagedKeyStore) and the manager told, so that the settings
// start from their defaults instead of every read and write failing. Run before the first
// read of a start.
void SetAsideDamagedSettings();

// The text shown the first time a value cannot be written.
QString RegistryWriteFailureText();
// Reports a refused write unless one was reported already.
void ReportRegistryWriteFailure();

}  // namespace core
