#pragma once
// Stands in for the desktop's programs while it lives: every file, folder or address the
// program hands to the desktop is recorded instead of opened.
#include <QList>
#include <QObject>
#include <QUrl>

namespace testsupport {

class DesktopRecorder : public QObject {
  Q_OBJECT
 public:
  DesktopRecorder();
  ~DesktopRecorder() override;

  QList<QUrl> Opened;

 public slots:
  void Open(const QUrl& url) { Opened << url; }
};

}  // namespace testsupport
