// SPDX-License-Identifier: MIT
// The X11 clipboard reader against a real X server (Xvfb) and owners run as
// programs of their own: xclip, and tests/platform/x11/selection_owner.cpp
// where the test needs to see what the owner was asked and sent. Skipped
// where Xvfb is not installed.
#ifdef SIGILCRAFT_X11_CLIPBOARD

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/x11/x11_clipboard.h"
#include "support/temp_folder.h"

extern char** environ;

namespace sigil::platform {
namespace {

using std::chrono::milliseconds;
using testing_support::TempFolder;

std::optional<std::string> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string candidate = folder + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// A program run for the length of a test, ended with it.
class Child {
 public:
  // `display`, when given, becomes its DISPLAY; `output`, when given, gets its output.
  explicit Child(const std::vector<std::string>& args, const std::string& display = "",
                 const std::string& output = "") {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      if (display.empty() || std::string(*variable).rfind("DISPLAY=", 0) != 0) {
        variables.emplace_back(*variable);
      }
    }
    if (!display.empty()) variables.push_back("DISPLAY=" + display);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (!output.empty()) {
      ::posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    }
    if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    ::posix_spawn_file_actions_destroy(&actions);
  }
  // Waits for the program's end: false when it did not exit with 0.
  bool Wait() {
    int status = 0;
    const bool ok = pid_ > 0 && ::waitpid(pid_, &status, 0) == pid_ && WIFEXITED(status) &&
                    WEXITSTATUS(status) == 0;
    pid_ = -1;
    return ok;
  }
  ~Child() { Stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class X11ClipboardTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::optional<std::string> xvfb = FindProgram("Xvfb");
    if (!xvfb) return;
    int fds[2];
    if (::pipe(fds) != 0) return;
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    // -noreset: the server would start over, slowly, each time its last client leaves.
    server_ = new Child({*xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0", "64x64x24",
                         "-nolisten", "tcp", "-noreset"});
    ::close(fds[1]);
    // The server writes its number and then a newline, and stops if no one
    // reads the line to its end.
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    char byte = 0;
    while (number.size() < 16 && ::poll(&ready, 1, 20000) == 1 && ::read(fds[0], &byte, 1) == 1 &&
           byte != '\n') {
      number += byte;
    }
    ::close(fds[0]);
    if (byte == '\n' && !number.empty()) display_ = ":" + number;
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    if (display_.empty()) GTEST_SKIP() << "no Xvfb";
  }

  // Whether some program holds the clipboard, asked over a connection of the test's own.
  bool Owned() const {
    xcb_connection_t* connection = xcb_connect(display_.c_str(), nullptr);
    bool owned = false;
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 9, "CLIPBOARD"), nullptr);
    if (atom != nullptr) {
      xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
          connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
      owned = owner != nullptr && owner->owner != XCB_NONE;
      std::free(owner);
    }
    std::free(atom);
    xcb_disconnect(connection);
    return owned;
  }

  // Starts `args` and waits until it holds the clipboard.
  void Own(const std::vector<std::string>& args) {
    owner_.reset();
    ASSERT_FALSE(Owned());
    owner_ = std::make_unique<Child>(args);
    ASSERT_TRUE(owner_->started());
    for (int i = 0; i < 500 && !Owned(); ++i) std::this_thread::sleep_for(milliseconds(10));
    ASSERT_TRUE(Owned()) << args[0];
  }

  // The test owner offering `data` with `options`; its log is kept in log_.
  void OwnWithTestOwner(const std::string& data, std::vector<std::string> options) {
    WriteAll(data_, data);
    std::vector<std::string> args = {SIGIL_X11_SELECTION_OWNER, display_, data_, log_};
    args.insert(args.end(), options.begin(), options.end());
    Own(args);
  }

  // The owner's log lines starting with `what`.
  std::vector<std::string> Logged(const std::string& what) const {
    std::vector<std::string> lines;
    std::stringstream log(ReadAll(log_));
    for (std::string line; std::getline(log, line);) {
      if (line.rfind(what, 0) == 0) lines.push_back(line);
    }
    return lines;
  }

  static Child* server_;
  static std::string display_;
  TempFolder folder_;
  std::string data_ = folder_.File("data");
  std::string log_ = folder_.File("log");
  std::unique_ptr<Child> owner_;
};

Child* X11ClipboardTest::server_ = nullptr;
std::string X11ClipboardTest::display_;

// What the reader takes, what it refuses and when: the owner's formats
// (UTF-8 under either name first, Latin-1 converted), a closing NUL dropped,
// the limit held with a text's size known before its transfer, and an
// incremental transfer stopped as soon as it passes the limit or its size
// hint does.
TEST_F(X11ClipboardTest, TakesTextAndRefusesATooLargeOneAsEarlyAsItIsKnown) {
  const std::string incr_data(1000, 'y');
  const struct {
    const char* what;
    std::string data;
    std::vector<std::string> options;
    std::size_t max_bytes;
    std::optional<std::string> taken;  // nothing: the reader leaves the clipboard to Qt
    std::uint64_t size;
    bool lower_bound;
    std::vector<std::string> asked;
    std::size_t pieces;  // sent by the owner
  } cases[] = {
      // clang-format off
      {"UTF8_STRING", "seta name \"\xC3\xA9\"", {}, 100,
       "seta name \"\xC3\xA9\"", 14, false, {"TARGETS", "UTF8_STRING"}, 1},
      {"UTF-8 MIME", "\xC3\xA9", {"--targets=text/plain;charset=utf-8"}, 100,
       "\xC3\xA9", 2, false, {"TARGETS", "text/plain;charset=utf-8"}, 1},
      {"Latin-1", "caf\xE9", {"--targets=STRING"}, 100,
       "caf\xC3\xA9", 5, false, {"TARGETS", "STRING"}, 1},
      {"UTF-8 before the others", "x", {"--targets=STRING,text/plain;charset=utf-8,UTF8_STRING"}, 100,
       "x", 1, false, {"TARGETS", "UTF8_STRING"}, 1},
      {"no text", "x", {"--targets=image/png"}, 100,
       std::nullopt, 0, false, {"TARGETS"}, 0},
      {"closing NUL", std::string("abc\0", 4), {}, 100,
       "abc", 3, false, {"TARGETS", "UTF8_STRING"}, 1},
      {"at the limit", std::string(1000, 'x'), {}, 1000,
       std::string(1000, 'x'), 1000, false, {"TARGETS", "UTF8_STRING"}, 1},
      {"at the limit and a NUL", std::string(1000, 'x') + '\0', {}, 1000,
       std::string(1000, 'x'), 1000, false, {"TARGETS", "UTF8_STRING"}, 1},
      {"a byte past the limit", std::string(1001, 'x'), {}, 1000,
       "", 1001, false, {"TARGETS", "UTF8_STRING"}, 1},
      // Refused unread, so its size is exact.
      {"past the limit", std::string(60000, 'x'), {}, 1000,
       "", 60000, false, {"TARGETS", "UTF8_STRING"}, 1},
      {"Latin-1 past the limit in UTF-8", std::string(600, '\xE9'), {"--targets=STRING"}, 1000,
       "", 1001, true, {"TARGETS", "STRING"}, 1},
      {"INCR", incr_data, {"--piece=100"}, 1000,
       incr_data, 1000, false, {"TARGETS", "UTF8_STRING"}, 11},
      {"INCR and a NUL", incr_data + '\0', {"--piece=100"}, 1000,
       incr_data, 1000, false, {"TARGETS", "UTF8_STRING"}, 12},
      // Refused before a piece is sent.
      {"INCR told past the limit", std::string(5000, 'y'), {"--piece=100"}, 1000,
       "", 5000, true, {"TARGETS", "UTF8_STRING"}, 0},
      // Let through unread once past the limit, to the end, which tells its size.
      {"INCR told less than it sends", std::string(5000, 'y'), {"--piece=100", "--claim=10"}, 1000,
       "", 5000, false, {"TARGETS", "UTF8_STRING"}, 51},
      // clang-format on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OwnWithTestOwner(c.data, c.options);
    const std::optional<ClipboardText> got =
        ReadX11Clipboard(c.max_bytes, display_.c_str(), milliseconds(5000));
    ASSERT_EQ(got.has_value(), c.taken.has_value());
    // What was asked for, on the reader's own property.
    std::vector<std::string> asked;
    for (const std::string& target : c.asked) {
      asked.push_back("ask " + target + " on SIGILCRAFT_CLIPBOARD");
    }
    // The owner may still be answering a transfer the reader left.
    std::this_thread::sleep_for(milliseconds(50));
    EXPECT_EQ(Logged("ask"), asked);
    EXPECT_EQ(Logged("piece").size(), c.pieces);
    if (!got) continue;
    EXPECT_EQ(got->text, *c.taken);
    EXPECT_EQ(got->size, c.size);
    EXPECT_EQ(got->size_is_lower_bound, c.lower_bound);
    EXPECT_FALSE(got->unanswered);
    EXPECT_EQ(got->bytes == nullptr, c.taken->empty());
  }
}

// The peak resident size of this process, in KiB, from when it was last
// reset (ResetPeakKib; 0 where the system cannot tell).
long PeakKib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}
void ResetPeakKib() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A text whose size is told before its transfer and is past the limit is
// refused without a byte of it read: the peak memory does not move by even
// the one piece a read would take.
TEST_F(X11ClipboardTest, RefusesATooLargeTextUnread) {
  OwnWithTestOwner(std::string(8 * 1024 * 1024, 'x'), {"--piece=9000000"});
  // The first connection's own memory (libxcb's and the sanitizer's) comes once.
  ASSERT_TRUE(ReadX11Clipboard(100, display_.c_str()).has_value());
  ResetPeakKib();
  const long before = PeakKib();
  const std::optional<ClipboardText> got = ReadX11Clipboard(100, display_.c_str());
  const long grown = PeakKib() - before;
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->size, 8u * 1024 * 1024);
  EXPECT_FALSE(got->size_is_lower_bound);
  EXPECT_LT(grown, 512) << "KiB";
}

// An owner that never answers, or stops in the middle of a transfer, costs
// the time limit and no more, and is told apart from an empty clipboard.
TEST_F(X11ClipboardTest, GivesUpOnAnOwnerThatStopsAnswering) {
  const std::vector<std::string> owners[] = {{"--silent"}, {"--piece=100", "--die-after=2"}};
  for (const auto& options : owners) {
    SCOPED_TRACE(options[0]);
    OwnWithTestOwner(std::string(1000, 'x'), options);
    const auto start = std::chrono::steady_clock::now();
    const std::optional<ClipboardText> got =
        ReadX11Clipboard(100000, display_.c_str(), milliseconds(300));
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->unanswered);
    EXPECT_EQ(got->text, "");
    EXPECT_GE(took, milliseconds(250));
    EXPECT_LT(took, milliseconds(1500));
  }
  // Past the limit before it stopped: the text is refused as too large, with
  // the size it reached.
  OwnWithTestOwner(std::string(5000, 'x'), {"--piece=100", "--claim=10", "--die-after=20"});
  const std::optional<ClipboardText> past =
      ReadX11Clipboard(1000, display_.c_str(), milliseconds(300));
  ASSERT_TRUE(past.has_value());
  EXPECT_FALSE(past->unanswered);
  EXPECT_EQ(past->size, 2000u);
  EXPECT_TRUE(past->size_is_lower_bound);

  owner_.reset();
  const std::optional<ClipboardText> none = ReadX11Clipboard(100, display_.c_str());
  ASSERT_TRUE(none.has_value());
  EXPECT_FALSE(none->unanswered);
  EXPECT_EQ(none->size, 0u);
}

// xclip, which sends a large text incrementally without telling its size.
TEST_F(X11ClipboardTest, ReadsXclipsLargeText) {
  const std::optional<std::string> xclip = FindProgram("xclip");
  if (!xclip) GTEST_SKIP() << "no xclip";
  std::string text;
  for (int i = 0; text.size() < 3 * 1024 * 1024; ++i)
    text += "seta cl_" + std::to_string(i) + " 1\n";
  WriteAll(data_, text);
  Own({*xclip, "-quiet", "-display", display_, "-selection", "clipboard", "-t", "UTF8_STRING", "-i",
       data_});
  const std::optional<ClipboardText> whole =
      ReadX11Clipboard(4 * 1024 * 1024, display_.c_str(), milliseconds(10000));
  ASSERT_TRUE(whole.has_value());
  EXPECT_TRUE(whole->text == text);
  EXPECT_EQ(whole->size, text.size());

  const std::optional<ClipboardText> refused =
      ReadX11Clipboard(1024 * 1024, display_.c_str(), milliseconds(10000));
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->text, "");
  EXPECT_GT(refused->size, 1024u * 1024u);
  EXPECT_LE(refused->size, text.size());
  // The owner still serves the next paste.
  const std::optional<ClipboardText> again =
      ReadX11Clipboard(4 * 1024 * 1024, display_.c_str(), milliseconds(10000));
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->size, text.size());
}

// The Qt clipboard on the xcb platform reads another program's text with the
// reader, and its own text through Qt: read over X it would wait for itself.
TEST_F(X11ClipboardTest, QtClipboardReadsOnlyAnotherProgramsTextItself) {
  const std::string output = folder_.File("pasted");
  {
    Child own({SIGIL_QT_PASTE_PROBE, "own"}, display_, output);
    ASSERT_TRUE(own.Wait());
  }
  const std::string own = ReadAll(output);
  EXPECT_EQ(own.substr(0, own.find('|', own.find('|') + 1) + 3), "own text|8|0|") << own;
  EXPECT_LT(std::atoi(own.substr(own.rfind('|') + 1).c_str()), 1000) << own;

  OwnWithTestOwner("seta name \"\xC3\xA9\"", {});
  {
    Child other({SIGIL_QT_PASTE_PROBE}, display_, output);
    ASSERT_TRUE(other.Wait());
  }
  const std::string other = ReadAll(output);
  EXPECT_EQ(other.substr(0, other.rfind('|') + 1), "seta name \"\xC3\xA9\"|14|0|");
  EXPECT_EQ(Logged("ask"), (std::vector<std::string>{"ask TARGETS on SIGILCRAFT_CLIPBOARD",
                                                     "ask UTF8_STRING on SIGILCRAFT_CLIPBOARD"}));
}

}  // namespace
}  // namespace sigil::platform

#endif  // SIGILCRAFT_X11_CLIPBOARD
