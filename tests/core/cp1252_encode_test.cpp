// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/text/cp1252.h"

namespace sigil {
namespace {

TEST(Utf8ToCp1252Test, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC\xC5\xB8"), "\x80\x9F");  // euro sign, Y diaeresis
}

TEST(Utf8ToCp1252Test, RefusesWhatItCannotEncode) {
  for (const std::string& text :
       {std::string("\xE2\x98\x83"),  // a character 1252 lacks
        std::string("\xF0\x9F\x98\x80"), std::string("\xC0\xAF"), std::string("\xED\xA0\x80"),
        std::string("ab\xC3"), std::string("\x80"), std::string("\xFF")}) {
    EXPECT_EQ(Utf8ToCp1252(text), std::nullopt) << testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace sigil
