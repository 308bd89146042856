// SPDX-License-Identifier: MIT
#include "core/text/cp1252.h"

#include <gtest/gtest.h>

namespace sigil {
namespace {

TEST(Cp1252Test, DecodesTheHighControlsAndKeepsTheUndefinedBytes) {
  EXPECT_EQ(Cp1252ToCodePoint(0x80), U'\u20AC');
  EXPECT_EQ(Cp1252ToCodePoint(0x9F), U'\u0178');
  for (unsigned char undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(Cp1252ToCodePoint(undefined), char32_t{undefined});
  }
  EXPECT_EQ(Cp1252ToCodePoint(0xE9), U'\u00E9');
  EXPECT_EQ(Cp1252ToCodePoint(0x01), U'\u0001');
}

TEST(Cp1252Test, EveryByteSurvivesARoundTrip) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto back = CodePointToCp1252(Cp1252ToCodePoint(static_cast<unsigned char>(byte)));
    ASSERT_TRUE(back.has_value()) << byte;
    EXPECT_EQ(*back, byte);
  }
  EXPECT_FALSE(CodePointToCp1252(U'\u4E00').has_value());
}

TEST(Cp1252Test, DecodesToUtf8) {
  EXPECT_EQ(Cp1252ToUtf8("^7A\x80\xE9"), "^7A\xE2\x82\xAC\xC3\xA9");
}

}  // namespace
}  // namespace sigil
