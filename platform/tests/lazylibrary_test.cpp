#include "platform/lazylibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const platform::LazyLibrary& MissingLibrary() {
  static const platform::LazyLibrary library("libbrackora-absent.so.9");
  return library;
}

const platform::LazyLibrary& ZLibrary() {
  static const platform::LazyLibrary library("libz.so.1");
  return library;
}

}  // namespace

// A function of a library that cannot be loaded, and one the library lacks: both give their
// failure value instead of reaching nothing.
PLATFORM_LAZY_FUNCTION(MissingLibrary, -7, int, brackora_lazy_absent, (int value), (value))
PLATFORM_LAZY_FUNCTION(ZLibrary, nullptr, const char*, brackora_lazy_not_in_zlib, (void), ())
// One it has, which nothing else in the program calls: zlib's build flags.
PLATFORM_LAZY_FUNCTION(ZLibrary, ~0UL, unsigned long, zlibCompileFlags, (void), ())

TEST(LazyLibraryTest, LoadsAtFirstUseOrSaysWhyNot) {
  struct Case {
    const char* name;
    const platform::LazyLibrary& library;
    bool loaded;
    const char* symbol;
    bool found;
  };
  const Case kCases[] = {
      {"missing library", MissingLibrary(), false, "anything", false},
      {"present library, present name", ZLibrary(), true, "zlibCompileFlags", true},
      {"present library, absent name", ZLibrary(), true, "brackora_lazy_not_in_zlib", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.library.Loaded(), c.loaded);
    EXPECT_EQ(c.library.Symbol(c.symbol) != nullptr, c.found);
    if (c.loaded) {
      EXPECT_EQ(c.library.LoadError(), "");
    } else {
      EXPECT_NE(c.library.LoadError().find("libbrackora-absent.so.9 could not be loaded"), std::string::npos)
          << c.library.LoadError();
    }
  }
}

TEST(LazyLibraryTest, FunctionsHandOnOrGiveTheirFailureValue) {
  EXPECT_EQ(brackora_lazy_absent(3), -7);
  EXPECT_EQ(brackora_lazy_not_in_zlib(), nullptr);
  EXPECT_NE(zlibCompileFlags(), ~0UL);
}
