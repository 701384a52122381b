/*
 * Plays the outside steps of a report run so a test needs no windows, mail or upload. The
 * constructor fills the global run hooks with lambdas that log each call, then answer by return
 * value or by writing the shared core, pool and reports state. They read this object's fields when
 * called, so a test may change an answer after construction. The destructor clears the hooks and
 * the paper engine, which point into this object.
 */
#include "tests/support/reportfakes.h"

#include "core/settings.h"
#include "core/state.h"
#include "pool/state.h"
#include "reports/run/catalogue.h"
#include "reports/services.h"
#include "reports/state.h"

namespace testsupport {

ReportRunFakes::ReportRunFakes() {
  reports::RunHooks& h = reports::runHooks();
  h.ShowReportSelection = [this] {
    Calls << QStringLiteral("ShowReportSelection");
    reports::State& r = reports::state();
    // An empty SelectionMode plays Cancel: only the abort flag is set, and the output mode and
    // title keep what they held.
    if (!SelectionMode) {
      core::state().AbortRequested = QStringLiteral("Y");
      return;
    }
    r.ReportOutputMode = *SelectionMode;
    r.ReportTitle = SelectionTitle;
  };
  h.RepaintMainWindow = [this] { Calls << QStringLiteral("RepaintMainWindow"); };
  h.StartExportFile = [this](const QString& code) {
    Calls << QStringLiteral("StartExportFile ") + code;
    reports::State& r = reports::state();
    r.ExportReportCode = code;
    r.ExportAborted = ExportGoesAhead ? QStringLiteral("N") : QStringLiteral("Y");
    // A code the catalogue lacks leaves the earlier object name in place.
    if (const reports::CatalogueEntry* e = reports::FindReport(code, r.StandingsKind())) {
      r.ExportObjectName = e->exportObject();
    }
  };
  h.ShowMailPicksDialog = [this] {
    Calls << QStringLiteral("ShowMailPicksDialog");
    if (MailPicksCancelled) {
      core::state().AbortRequested = QStringLiteral("Y");
      return;
    }
    pool::state().Setup.SetText(u"MailPicks", MailPicksChoice);
  };
  h.ShowMailMessage = [this]() -> std::optional<QString> {
    Calls << QStringLiteral("ShowMailMessage");
    return MessageText;
  };
  h.SendPlayerMail = [this](const QString& purpose, const QString& deployMode) {
    Calls << QStringLiteral("SendPlayerMail ") + purpose + QStringLiteral(" MailPicks ") + reports::state().MailPicks;
    const pool::State& pool = pool::state();
    std::vector<int> selected;
    for (int row = 1; row <= pool.PlayerCount; ++row) {
      if (pool.Players.PlayerSelected[row]) selected.push_back(row);
    }
    SelectedAtSend.push_back(selected);
    // The push above makes the size this send's number, so FailingSend 2 matches the second call
    // and 0 matches none.
    if (FailingSend == static_cast<int>(SelectedAtSend.size())) {
      const QString type = core::AppSettings().Value(QStringLiteral("Mail Type"));
      (type == QLatin1String("2") ? reports::state().MailMapiFailed : reports::state().MailSmtpFailed) =
          QStringLiteral("Y");
    }
  };
  h.OfferFtpUpload = [this](int kind) {
    Calls << QStringLiteral("OfferFtpUpload %1").arg(kind);
    return UploadCompletes;
  };
  h.RefreshReportWindows = [this] { Calls << QStringLiteral("RefreshReportWindows"); };
  reports::InstallPaperEngine(&Paper);
}

ReportRunFakes::~ReportRunFakes() {
  // The whole set is replaced, so hooks a test assigned itself go too.
  reports::runHooks() = reports::RunHooks{};
  reports::InstallPaperEngine(nullptr);
}

}  // namespace testsupport
