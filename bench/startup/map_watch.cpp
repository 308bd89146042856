// SPDX-License-Identifier: MIT
// Times a program's start from outside, as the X server sees it: from exec to
// the MapNotify of its first top-level window, and to the first Damage event
// on that window (its first painted frame reaching the screen). Then kills the
// program and reports its peak resident set size.
//
// Usage: startup_watch PROGRAM [ARGUMENT...]   (DISPLAY names an X server
// with no other clients' windows coming and going, such as a fresh Xvfb)
// Prints one line: "<ms to map> <ms to first frame> <peak RSS in KiB> <CPU ms>",
// the last the processor time (user and system) the program had used by then,
// which a busy machine disturbs less than the wall-clock times.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "startup_watch: %s\n", what);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) Fail("usage: startup_watch PROGRAM [ARGUMENT...]");
  // A server started a moment ago may not take clients yet.
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  for (int attempt = 0; xcb_connection_has_error(x) && attempt < 50; ++attempt) {
    xcb_disconnect(x);
    usleep(100 * 1000);
    x = xcb_connect(nullptr, nullptr);
  }
  if (xcb_connection_has_error(x)) Fail("cannot connect to the X server named by DISPLAY");
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
  if (!damage || !damage->present) Fail("the X server has no Damage extension");
  std::unique_ptr<xcb_damage_query_version_reply_t, decltype(&std::free)> version(
      xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr), &std::free);
  if (!version) Fail("the Damage extension does not answer");

  // New top-level windows and their mapping are reported on the root window.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  // A round trip: the selection is in force before the program starts.
  std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

  const Clock::time_point start = Clock::now();
  const pid_t child = fork();
  if (child < 0) Fail("cannot fork");
  if (child == 0) {
    execv(argv[1], argv + 1);
    std::perror(argv[1]);
    _exit(127);
  }

  std::set<xcb_window_t> watched;
  const auto watch = [&](xcb_window_t window) {
    if (!watched.insert(window).second) return;
    xcb_damage_create(x, xcb_generate_id(x), window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(x);
  };
  xcb_window_t mapped = XCB_NONE;
  double to_map = -1;
  double to_frame = -1;
  const Clock::time_point deadline = start + std::chrono::seconds(30);
  pollfd connection{xcb_get_file_descriptor(x), POLLIN, 0};
  while (to_frame < 0 && Clock::now() < deadline) {
    xcb_generic_event_t* event = xcb_poll_for_event(x);
    if (!event) {
      if (xcb_connection_has_error(x)) Fail("lost the X server");
      poll(&connection, 1, 100);
      continue;
    }
    const int type = event->response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
      // Watched from its creation, so no paint can come before the watch.
      const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
      if (created->parent == root) watch(created->window);
    } else if (type == XCB_MAP_NOTIFY) {
      const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
      if (mapped == XCB_NONE && !map->override_redirect) {
        to_map = MillisecondsSince(start);
        mapped = map->window;
        watch(mapped);
      }
    } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY) {
      const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      if (mapped != XCB_NONE && damaged->drawable == mapped) to_frame = MillisecondsSince(start);
    }
    std::free(event);
  }

  kill(child, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  xcb_disconnect(x);
  if (to_frame < 0) Fail("the program showed no painted window within 30 seconds");
  const double cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  std::printf("%.2f %.2f %ld %.2f\n", to_map, to_frame, usage.ru_maxrss, cpu);
  return 0;
}
