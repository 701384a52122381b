/*
 * Sends URLs of the listed schemes that are opened through QDesktopServices to the recorder's Open
 * slot, until its destructor unsets the handlers.
 */
#include "tests/support/desktop.h"

#include <QDesktopServices>

namespace testsupport {
namespace {

constexpr const char* kSchemes[] = {"file", "http", "https", "mailto"};

}  // namespace

DesktopRecorder::DesktopRecorder() {
  for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
}

DesktopRecorder::~DesktopRecorder() {
  for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

}  // namespace testsupport
