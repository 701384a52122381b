/*
 * Both objects are made on the first call and shared by all callers.
 */
#include "reports/html/webhooks.h"

namespace reports {

WebHooks& webHooks() {
  static WebHooks hooks;
  return hooks;
}

WebEntryState& webEntry() {
  static WebEntryState entry;
  return entry;
}

}  // namespace reports
