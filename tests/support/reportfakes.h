#pragma once
// Stand-ins for every step a report run takes on other floors: the output dialogs, the
// export set-up, the mailing dialogs and the mail service, the upload offer, the report
// windows, and the page engine (a PaperRecorder). Each records its call in Calls, one line
// a call, and answers as the test scripted it. Installed on construction, removed on
// destruction.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "reports/run/paperrecorder.h"
#include "reports/state.h"

namespace testsupport {

class ReportRunFakes {
 public:
  ReportRunFakes();
  ~ReportRunFakes();
  ReportRunFakes(const ReportRunFakes&) = delete;
  ReportRunFakes& operator=(const ReportRunFakes&) = delete;

  QStringList Calls;
  reports::PaperRecorder Paper;

  // The Report Selection dialog: the mode its button sets and its title; nothing = Cancel.
  std::optional<int> SelectionMode = reports::OUTPUT_BROWSER;
  QString SelectionTitle = QStringLiteral("CHOSEN TITLE");
  // The export set-up: goes ahead (ExportAborted "N", ExportObjectName set) or is cancelled.
  bool ExportGoesAhead = true;
  // The Player Picks Mailing dialog: the pool's MailPicks it sets, or Cancel.
  QString MailPicksChoice = QStringLiteral("S");
  bool MailPicksCancelled = false;
  // The mail message window: the text, or nothing for Cancel.
  std::optional<QString> MessageText = QStringLiteral("Good luck");
  // The send that fails (1 = the first), with the mail type's flag; 0 never.
  int FailingSend = 0;
  // The upload offer's answer.
  bool UploadCompletes = false;

  // The players selected at each send (rows).
  std::vector<std::vector<int>> SelectedAtSend;
};

}  // namespace testsupport
