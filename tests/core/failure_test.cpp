// SPDX-License-Identifier: MIT
#include "core/formats/failure.h"

#include <gtest/gtest.h>

#include <string>

namespace sigil {
namespace {

TEST(FailureTest, SaysEveryFailureInOneGrammar) {
  struct Case {
    Failure failure;
    std::string message;
  };
  const Case cases[] = {
      {FileFailure("write", "/x/sgc.ini", "No space left on device"),
       "Could not write \"/x/sgc.ini\": No space left on device."},
      // A path with blanks or a colon stays one quoted unit.
      {FileFailure("read", "C:\\My Games\\a: b.cfg", "it is a folder, not a file"),
       "Could not read \"C:\\My Games\\a: b.cfg\": it is a folder, not a file."},
      {ThingFailure("import the name from", "the clipboard", "line 2, character 3: why"),
       "Could not import the name from the clipboard: line 2, character 3: why."},
  };
  for (const Case& c : cases) EXPECT_EQ(FailureMessage(c.failure), c.message);
}

TEST(FailureTest, AHeadlineTakesTheFirstLine) {
  EXPECT_EQ(FailureMessage("The name was not saved.",
                           FileFailure("write to", "q3config.cfg", "File too large")),
            "The name was not saved.\rCould not write to \"q3config.cfg\": File too large.");
}

TEST(FailureTest, FailureOrHoldsEitherTheValueOrTheFailure) {
  const FailureOr<std::string> made = std::string("bytes");
  ASSERT_TRUE(made.ok());
  EXPECT_EQ(made.value(), "bytes");

  const Failure why = FileFailure("read", "a.gif", "the picture is damaged");
  const FailureOr<std::string> failed = why;
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(failed.failure(), why);
}

}  // namespace
}  // namespace sigil
