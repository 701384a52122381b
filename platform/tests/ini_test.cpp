/*
 * Tests the lookup of one key in an INI file: how section, key and value are matched and trimmed,
 * when the default is returned, and how the size limits the result. Each test writes into its own
 * temporary folder and also checks the success flag, which is separate from the text returned.
 */
#include "platform/ini.h"

#include <gtest/gtest.h>

#include <QDir>

#include "tests/support/support.h"

namespace {

// The section name appears twice in different case, and "Dup" twice within the first of them, so
// the cases can tell that the first match wins. "Long" has ten letters, more than the small sizes
// allow.
const QByteArray kFile =
    "; settings of an old version\r\n"
    "[Other]\r\n"
    "Timeout=7\r\n"
    "[brackora pro]\r\n"
    "  Timeout  =  45  \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "HalfQuoted=\"abc\r\n"
    "Empty=\r\n"
    "Semicolon=a;b\r\n"
    "NoEquals\r\n"
    "Dup=first\r\n"
    "Dup=second\r\n"
    "Long=abcdefghij\r\n"
    "[Brackora Pro]\r\n"
    "Later=not read\r\n";

// The size counts one place for a terminator, as the Windows call does: 4 leaves "abc" of
// "abcdefghij", and 3 leaves "ab" of the default "abcdef".
TEST(GetPrivateProfileString, LooksUpLikeTheProfileCall) {
  testsupport::TempDir dir;
  const QString path = dir.file(QStringLiteral("BK.INI"));
  testsupport::WriteBytes(path, kFile);
  const struct {
    const char* name;
    QByteArray section;
    QByteArray key;
    QByteArray defaultText;
    int size;
    QByteArray expected;
  } kCases[] = {
      {"names without regard to case, blanks dropped", "BRACKORA PRO", "timeout", "60", 255, "45"},
      {"the section decides", "Other", "Timeout", "60", 255, "7"},
      {"quotes removed, blanks inside kept", "Brackora Pro", "Quoted", "", 255, "  spaced  "},
      {"single quotes removed", "Brackora Pro", "Single", "", 255, "x"},
      {"an unmatched quote stays", "Brackora Pro", "HalfQuoted", "", 255, "\"abc"},
      {"an empty value is not the default", "Brackora Pro", "Empty", "dflt", 255, ""},
      {"a semicolon inside a value is kept", "Brackora Pro", "Semicolon", "", 255, "a;b"},
      {"a line without = is no key", "Brackora Pro", "NoEquals", "dflt", 255, "dflt"},
      {"the first of two keys", "Brackora Pro", "Dup", "", 255, "first"},
      {"a second section of the name is not read", "Brackora Pro", "Later", "dflt", 255, "dflt"},
      {"missing key: default without its trailing blanks", "Brackora Pro", "Nope", "My Team   ", 255, "My Team"},
      {"missing section", "Nope", "Timeout", "60", 255, "60"},
      {"buffer of 4 keeps 3", "Brackora Pro", "Long", "", 4, "abc"},
      {"buffer of 1 keeps nothing", "Brackora Pro", "Long", "", 1, ""},
      {"buffer of 0 keeps nothing", "Brackora Pro", "Long", "", 0, ""},
      {"the default is cut to the buffer too", "Brackora Pro", "Nope", "abcdef", 3, "ab"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Starts false, so a true afterwards must have been set by the call.
    bool ok = false;
    EXPECT_EQ(platform::GetPrivateProfileString(c.section, c.key, c.defaultText, c.size, path, &ok), c.expected);
    EXPECT_TRUE(ok);
  }
}

TEST(GetPrivateProfileString, MissingAndUnreadableFiles) {
  testsupport::TempDir dir;
  bool ok = false;
  EXPECT_EQ(platform::GetPrivateProfileString("S", "K", "d", 255, dir.file(QStringLiteral("none.ini")), &ok), "d");
  EXPECT_TRUE(ok) << "a missing file is no error";
  const QString folder = dir.file(QStringLiteral("folder.ini"));
  // Must succeed before going on: without the folder the path would merely be missing, which
  // counts as no error. A folder cannot be read as a file even by the superuser, whom removed
  // permissions would not stop.
  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_EQ(platform::GetPrivateProfileString("S", "K", "d", 255, folder, &ok), "d");
  EXPECT_FALSE(ok) << "a file that cannot be read is";
}

}  // namespace
