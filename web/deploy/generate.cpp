#include "web/deploy/generate.h"

namespace webdeploy {

QString SimpleDir() { return {}; }
QString EntryPagePath(const QString&) { return {}; }
bool GenerateWebComponents(const DeployRun&) { return false; }
core::Status BuildSendMail(const QString&, const QString&, bool) { return core::Status::Ok(); }
core::Status ScriptReplace(QString&, const QString&, const QString&, bool, bool) { return core::Status::Ok(); }
QStringList ServerImageNames(const pool::State&) { return {}; }
core::Status InjectServerImages(const QString&) { return core::Status::Ok(); }
QString ReminderText(const DeployRun&) { return {}; }
QString CopyUrlText(const QString&) { return {}; }
QString CopyUrlMessage() { return {}; }

}  // namespace webdeploy
