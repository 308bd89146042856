#include "core/name_strip.h"

#include <gtest/gtest.h>

namespace sigil {
namespace {

TEST(NameStripTest, EmptyStripComposesNothing) {
  NameStrip strip;
  EXPECT_EQ(strip.ComposeRawSource(), "");
  EXPECT_EQ(strip.cursor_slot(), 1);
}

}  // namespace
}  // namespace sigil
