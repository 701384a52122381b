// The only file compiled with the build's own folders in its flags.
#include <QString>

namespace testsupport {

QString SourceDir() { return QStringLiteral(BRACKORA_SOURCE_DIR); }
QString BinDir() { return QStringLiteral(BRACKORA_BIN_DIR); }
QString BuildDir() { return QStringLiteral(BRACKORA_BUILD_DIR); }
QString PoolToolPath() { return QStringLiteral(BRACKORA_POOLTOOL); }
QString UiDriverPath() { return QStringLiteral(BRACKORA_UIDRIVER); }
QString FileStepsPath() { return QStringLiteral(BRACKORA_FILESTEPS); }

}  // namespace testsupport
