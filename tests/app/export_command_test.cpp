// SPDX-License-Identifier: MIT
#include "app/export_command.h"

#include <gtest/gtest.h>

#include "app/gamespy_fakes.h"
#include "app/main_fakes.h"
#include "core/name/export_canvas.h"
#include "support/scoped_env.h"

namespace sigil::app {
namespace {

using sigil::testing::EventLog;

class ExportCommandTest : public ::testing::Test {
 protected:
  ExportCommandTest() {
    ModeSettings mode;
    mode.code_style = CodeStyle::kPlain;
    Glyph glyph;
    glyph.pixels.fill(0xFF336699u);
    for (int i = 0; i < 3; ++i) (void)strip.AddChar(glyph, "a", mode);
  }

  void Run() { ExportNameAsBitmap(strip, {dialogs, pictures, messages}); }

  NameStrip strip;
  EventLog log;
  testing::FakeFileDialogs dialogs;
  testing::FakePictureWriter pictures{log};
  testing::FakeMessages messages{log};
  testing_support::ScopedEnv windir{"WinDir", "/windows"};
};

TEST_F(ExportCommandTest, ReportsThePathOnlyAfterThePictureIsWritten) {
  dialogs.save_answers = {platform::SavedFile{"/home/me/name.bmp", "name.bmp"}};
  Run();
  ASSERT_EQ(dialogs.save_requests.size(), 1u);
  const platform::SaveFileRequest& request = dialogs.save_requests[0];
  EXPECT_EQ(request.title, "Export Bitmap...");
  ASSERT_EQ(request.filters.size(), 1u);
  EXPECT_EQ(request.filters[0].description, "Bitmaps (*.Bmp)");
  EXPECT_EQ(request.filters[0].pattern, "*.BMP");
  EXPECT_EQ(request.initial_dir, "/windows");
  EXPECT_EQ(request.initial_name, "");
  EXPECT_EQ(request.default_extension, "bmp");

  EXPECT_EQ(log, (EventLog{"write /home/me/name.bmp",
                           "message [Sigilcraft G2] Exported bitmap to: /home/me/name.bmp"}));
  ASSERT_EQ(pictures.written.size(), 1u);
  EXPECT_EQ(pictures.written[0], RenderExportCanvas(strip));
  EXPECT_EQ(pictures.written[0].At(47, 15), 0xFF336699u);  // three glyphs and the cursor slot
  EXPECT_EQ(pictures.written[0].At(64, 0), kBlack);
}

TEST_F(ExportCommandTest, AFailedWriteShowsOnlyTheError) {
  dialogs.save_answers = {platform::SavedFile{"/read-only/name.bmp", "name.bmp"}};
  pictures.failure = FileFailure("write", "/read-only/name.bmp", "Permission denied");
  Run();
  EXPECT_EQ(log, (EventLog{"write /read-only/name.bmp",
                           "message [mnuFileSaveAsDialog_Click] Could not write "
                           "\"/read-only/name.bmp\": Permission denied."}));
}

TEST_F(ExportCommandTest, CancelWritesAndSaysNothing) {
  dialogs.save_answers = {std::nullopt, platform::SavedFile{"", ""}};
  Run();
  Run();
  EXPECT_EQ(dialogs.save_requests.size(), 2u);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace sigil::app
