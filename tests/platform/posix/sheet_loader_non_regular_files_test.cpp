// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "platform/qt/qt_sheet_loader.h"
#include "support/failure_text.h"
#include "support/posix_non_regular_files.h"
#include "support/temp_folder.h"

namespace sigil::platform {
namespace {

// A custom picture that is a named pipe would hold the window for good in an
// ordinary open: each is refused, without waiting on it.
TEST(SheetLoaderNonRegularFilesTest, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
  testing_support::TempFolder dir;
  for (const testing_support::NonRegularFile& file : testing_support::MakeNonRegularFiles(dir)) {
    SCOPED_TRACE(file.kind);
    const std::optional<std::string> error = testing_support::ReportWithinSeconds(
        [&] { return testing_support::Said(QtSheetLoader().Load(file.path)); });
    EXPECT_EQ(error,
              "Could not load the character sheet \"" + file.path + "\": " +
                  (file.folder ? "it is a folder, not a picture." : "it is not a regular file."));
  }
}

}  // namespace
}  // namespace sigil::platform
