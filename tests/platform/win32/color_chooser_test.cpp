// SPDX-License-Identifier: MIT
// Windows' Color dialog, driven from a second thread as a user would: it
// opens on the colour given, under the title given, and gives back what its
// red, green and blue fields hold on OK; Cancel gives nothing.

#include "platform/win32/win32_color_chooser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace sigil::platform {
namespace {

// The Color dialog's red, green and blue fields (colordlg.h).
constexpr int kRedField = 706;
constexpr int kGreenField = 707;
constexpr int kBlueField = 708;

// Waits for the dialog titled `title`, gives its fields `typed` when there
// is one, notes what they showed first, and presses `button`.
class DialogUser {
 public:
  DialogUser(std::wstring title, int button, std::optional<Rgb> typed)
      : thread_([this, title = std::move(title), button, typed] {
          HWND dialog = nullptr;
          for (int i = 0; i < 200 && dialog == nullptr; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            dialog = FindWindowW(nullptr, title.c_str());
          }
          if (dialog == nullptr) return;
          found_ = true;
          shown_ =
              Rgb{Field(dialog, kRedField), Field(dialog, kGreenField), Field(dialog, kBlueField)};
          if (typed) {
            SetDlgItemInt(dialog, kRedField, typed->r, FALSE);
            SetDlgItemInt(dialog, kGreenField, typed->g, FALSE);
            SetDlgItemInt(dialog, kBlueField, typed->b, FALSE);
          }
          PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        }) {}
  ~DialogUser() {
    if (thread_.joinable()) thread_.join();
  }
  // After the dialog has closed.
  [[nodiscard]] bool found() {
    thread_.join();
    return found_;
  }
  [[nodiscard]] Rgb shown() const { return shown_; }

 private:
  static std::uint8_t Field(HWND dialog, int id) {
    return static_cast<std::uint8_t>(GetDlgItemInt(dialog, id, nullptr, FALSE));
  }

  bool found_ = false;
  Rgb shown_;
  std::thread thread_;
};

TEST(Win32ColorChooserTest, OkGivesTheFieldsCancelNothing) {
  Win32ColorChooser chooser;
  const Rgb start{200, 100, 50};
  {
    DialogUser user(L"Custom colour \u00e9", IDOK, std::nullopt);
    EXPECT_EQ(chooser.Choose(start, "Custom colour \xC3\xA9"), start);
    ASSERT_TRUE(user.found());
    EXPECT_EQ(user.shown(), start);
  }
  {
    DialogUser user(L"Colour", IDOK, Rgb{1, 2, 250});
    EXPECT_EQ(chooser.Choose(start, "Colour"), (Rgb{1, 2, 250}));
    ASSERT_TRUE(user.found());
  }
  {
    DialogUser user(L"Colour", IDCANCEL, Rgb{9, 9, 9});
    EXPECT_EQ(chooser.Choose(start, "Colour"), std::nullopt);
    ASSERT_TRUE(user.found());
  }
}

}  // namespace
}  // namespace sigil::platform
