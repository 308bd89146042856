// SPDX-License-Identifier: MIT
#include "app/about_commands.h"

#include <gtest/gtest.h>

#include <string_view>

#include "app/gamespy_fakes.h"
#include "support/recording_links.h"

namespace sigil::app {
namespace {

using sigil::testing::EventLog;

using sigil::testing::RecordingLinks;

// The about commands run against recorders: links land in RecordingLinks, notices in an EventLog
// through FakeMessages, and FixedSystemInfo answers Start with the value it was built with while
// counting the calls. A test runs its commands and then compares what was recorded, in order, with
// the exact texts or addresses expected.
class FixedSystemInfo : public platform::SystemInfo {
 public:
  explicit FixedSystemInfo(bool starts) : starts_(starts) {}
  bool Start() override {
    ++starts;
    return starts_;
  }
  int starts = 0;

 private:
  bool starts_;
};

TEST(AboutCommandsTest, LinksOpenTheirFixedAddresses) {
  RecordingLinks links;
  OpenMailLink(links);
  OpenMakerHomepage(links);
  OpenGameSpyHomepage(links);
  EXPECT_EQ(links.opened, (std::vector<std::string>{kSupportMailLink, kMakerHomepage,
                                                    "http://www.gamespy.com/"}));
  EXPECT_TRUE(std::string_view(kSupportMailLink).starts_with("mailto:"));
  EXPECT_TRUE(std::string_view(kMakerHomepage).starts_with("https://"));
}

TEST(AboutCommandsTest, HelpShowsItsNoticeOnly) {
  EventLog log;
  testing::FakeMessages messages(log);
  ShowHelpNotice(messages);
  EXPECT_EQ(log, (EventLog{"message [Sigilcraft G2] This is a BETA version, support is not yet "
                           "available for it."}));
}

// A false Start must put one message in the log; a true one must leave it empty.
TEST(AboutCommandsTest, SystemInfoFallsBackToTheUnavailableMessage) {
  EventLog log;
  testing::FakeMessages messages(log);
  FixedSystemInfo missing(false);
  StartSysInfo(missing, messages);
  EXPECT_EQ(log,
            (EventLog{"message [Sigilcraft G2] System Information Is Unavailable At This Time"}));

  // Cleared because the first half left its message here, which would fail the empty check below.
  log.clear();
  FixedSystemInfo present(true);
  StartSysInfo(present, messages);
  EXPECT_EQ(present.starts, 1);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace sigil::app
