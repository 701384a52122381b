#pragma once
// The pool manager as its main() wires it, in a temporary program folder holding the
// shipped images, send-mail templates and FTP transfer types where the setup package puts
// them; and a pool's FTP login to a test server on loopback.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/paths.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/state.h"
#include "pool/poolio.h"
#include "pool/state.h"
#include "programs/bkpro2013/wiring.h"
#include "tests/support/peers.h"
#include "tests/support/support.h"
#include "ui/main/frmMain.h"

namespace wiredtest {

inline void UseWiredProgram(const QString& programFolder) {
  core::state().LocalMode = true;
  testsupport::UseProgramFolder(programFolder);
  QDir().mkpath(core::state().UserDataFolder);
  for (const char* folder : {"images", "scripts"}) {
    const QString target = core::state().SharedDataFolder + QLatin1Char('/') + QLatin1String(folder);
    QDir().mkpath(target);
    const QDir shipped(testsupport::SourceDir() + QStringLiteral("/data/") + QLatin1String(folder));
    for (const QString& name : shipped.entryList(QDir::Files)) QFile::copy(shipped.filePath(name), target + '/' + name);
  }
  QFile::copy(testsupport::SourceDir() + QStringLiteral("/data/ftptransfer.dat"), core::AppFilePath(core::FILE_FTP_TRANSFER_TYPES));
  core::AppSettings().SetDefaults();
  bkpro2013::InstallPoolManagerServices();
  core::services().LoadFtpTransferTypes();
}

// The wired program's main window up, as a normal start leaves it with the shipped templates
// installed: no first-time welcome and no last pool opened; the program is not ended.
inline void StartWiredMainWindow(const QString& programFolder) {
  UseWiredProgram(programFolder);
  core::state().RunMode = core::RUN_NORMAL;
  ui_main::frmMain::EndProcess() = [] {};
  core::AppSettings().SetValue(QStringLiteral("First Time"), QStringLiteral("N"));
  core::AppSettings().SetValue(QStringLiteral("Open Last File"), QStringLiteral("N"));
  QFile::copy(testsupport::SourceDir() + QStringLiteral("/data/template.dat"), core::AppFilePath(core::FILE_TEMPLATES));
  core::services().LoadMainWindow();
  ASSERT_NE(ui_main::MainWindow(), nullptr);
}

inline void EndWiredMainWindow() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  delete ui_main::MainWindow();
  pool::AbandonPoolFile();
}

// The open pool logs in to the server (not the hosting service).
inline void UseFtpLogin(const testsupport::FtpPeer& ftp, const QString& user, const QString& password) {
  pool::SetupRecord& s = pool::state().Setup;
  s.SetText(u"FTPBKHoster", QStringLiteral("N"));
  s.SetText(u"FTPHostName", QStringLiteral("127.0.0.1"));
  s.SetText(u"FTPUserName", user);
  s.SetText(u"FTPPassword", password);
  s.SetInt(u"FTPPort", static_cast<qint16>(static_cast<quint16>(ftp.Port())));
}

}  // namespace wiredtest
