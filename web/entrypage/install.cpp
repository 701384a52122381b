/*
 * Fills the reports module's shared hook table with the entry page's writers; a call made through
 * one of these hooks reaches the functions here only after InstallEntryPageHooks has run.
 */
#include "reports/html/webhooks.h"
#include "web/entrypage/entrypage.h"

namespace entrypage {

void InstallEntryPageHooks() {
  reports::WebHooks& hooks = reports::webHooks();
  hooks.WriteEntryPageScript = &WriteEntryPageScript;
  hooks.WriteEntryPageAspHead = &WriteEntryPageAspHead;
  hooks.WriteEntryFormHead = &WriteEntryFormHead;
  hooks.WriteEntryNotReadyRow = &WriteEntryNotReadyRow;
  hooks.WriteEntryFormBody = &WriteEntryFormBody;
  hooks.WriteVersusFields = &WriteVersusFields;
  hooks.WriteBracketTeamRef = &WriteBracketTeamRef;
  hooks.WriteEntryPageAscii = &WriteEntryPageAscii;
  hooks.WriteConfidenceSelect = &WriteConfidenceSelect;
}

}  // namespace entrypage
