#include <gtest/gtest.h>

#include "core/codec.h"
#include "tests/support/support.h"

TEST(Codec, EveryByteValueRoundTrips) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  EXPECT_EQ(core::ToAnsi(core::FromAnsi(all)), all);
}

TEST(Codec, MapsTheWindowsCharacters) {
  EXPECT_EQ(core::FromAnsi(QByteArray("\x80\x93\x99\xE9", 4)), QString::fromUtf8("€“™é"));
  EXPECT_EQ(core::ToAnsi(QString::fromUtf8("€ ✓")), QByteArray("\x80 ?"));
}

TEST(Codec, FixedWidthCutsOrPads) {
  EXPECT_EQ(core::ToAnsiFixed(QStringLiteral("abcdef"), 3), QByteArray("abc"));
  EXPECT_EQ(core::ToAnsiFixed(QStringLiteral("ab"), 4), QByteArray("ab  "));
  EXPECT_EQ(core::ToAnsiFixed(QString(), 2), QByteArray("  "));
}
