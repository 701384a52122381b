// The e-mail address check of the mail layer.
#include "platform/mailaddress.h"

#include <gtest/gtest.h>

namespace {

TEST(MailAddressTest, OneWellFormedAddressOnly) {
  const struct Case {
    const char* address;
    bool valid;
  } kCases[] = {
      {"amy@example.com", true},
      {"a.b+c@mail.example.org", true},
      {"", false},
      {"amy", false},
      {"@example.com", false},
      {"amy@example", false},
      {"amy@.example.com", false},
      {"amy@example.com.", false},
      {"amy@example..com", false},
      {"amy@@example.com", false},
      {"amy@example.com bob@example.com", false},
      {"amy@example.com,bob@example.com", false},
      {"amy@example.com\r\nBcc: x@example.com", false},
      {" amy@example.com", false},
      {"-x@y.z", false},
      {"Amy <amy@example.com>", false},
      {"<amy@example.com>", false},
      {"amy-x@example.com", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(platform::IsValidEmailAddress(QString::fromLatin1(c.address)), c.valid);
  }
}

}  // namespace
