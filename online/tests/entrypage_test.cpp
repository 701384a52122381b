// The hosted entry page's address: template type, pool id (0 when blank) and customer number.
#include "online/entrypage.h"

#include <gtest/gtest.h>

#include "online/state.h"
#include "pool/state.h"

namespace {

// Builds the entry page address from the pool's template type, the pool id passed in and the
// shared customer number, with the host read from an environment variable. The customer number and
// the variable outlive the test, so both are put back at the end.
TEST(HostedEntryUrl, NamesTemplatePoolAndCustomer) {
  qputenv("BRACKORA_TEST_WEB_HOST", "https://host.example");
  pool::state() = pool::State{};
  pool::state().Setup.SetInt(u"TemplateType", 3);
  const struct {
    const char* name;
    const char* poolId;
    qint32 customer;
    const char* url;
  } kCases[] = {
      {"before any reply", "42", 0, "https://host.example/2013.html?t=3&p=42&c=0"},
      {"a blank pool id", "  ", 77, "https://host.example/2013.html?t=3&p=0&c=77"},
      {"an id is one query value", " 4&c=1 ", 77, "https://host.example/2013.html?t=3&p=4%26c%3D1&c=77"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    online::state().HostedCustomerID = c.customer;
    // The id is trimmed and percent-encoded: " 4&c=1 " becomes 4%26c%3D1 and cannot pass as a
    // second c parameter.
    EXPECT_EQ(online::HostedEntryUrl(QString::fromLatin1(c.poolId)), QString::fromLatin1(c.url));
  }
  online::state().HostedCustomerID = 0;
  qunsetenv("BRACKORA_TEST_WEB_HOST");
}

}  // namespace
