// SPDX-License-Identifier: MIT
// A CLIPBOARD owner under the tests' control, run as a program of its own:
//   selection_owner DISPLAY DATA_FILE LOG_FILE [options]
// offers the file's bytes under the targets named (--targets=A,B; TARGETS is
// always answered), puts them whole on the requestor's property when they fit
// in one piece (--piece=N bytes, 64 KiB unless told) and incrementally (INCR)
// otherwise. --claim=N puts N in the INCR property in place of the size,
// --die-after=N exits after sending N pieces, --silent answers nothing.
// The log gets "owner" once it holds the clipboard, "ask <target> on
// <property>" for each request and "piece <bytes>" for each piece sent.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

xcb_connection_t* connection = nullptr;
std::FILE* log_file = nullptr;

void Log(const std::string& line) {
  std::fprintf(log_file, "%s\n", line.c_str());
  std::fflush(log_file);
}

xcb_atom_t Atom(const std::string& name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
      nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
  std::free(reply);
  return atom;
}

std::string AtomName(xcb_atom_t atom) {
  xcb_get_atom_name_reply_t* reply =
      xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
  if (reply == nullptr) return "?";
  std::string name(xcb_get_atom_name_name(reply),
                   static_cast<std::size_t>(xcb_get_atom_name_name_length(reply)));
  std::free(reply);
  return name;
}

void Notify(const xcb_selection_request_event_t& request, xcb_atom_t property) {
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request.time;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.property = property;
  xcb_send_event(connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&notify));
}

// An incremental transfer under way: where the next piece starts.
struct Transfer {
  xcb_atom_t type;
  std::size_t at = 0;
  bool ended = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  std::ifstream in(argv[2], std::ios::binary);
  const std::string data{std::istreambuf_iterator<char>(in), {}};
  log_file = std::fopen(argv[3], "w");
  if (log_file == nullptr) return 2;
  std::vector<std::string> target_names = {"UTF8_STRING"};
  std::size_t piece = 64 * 1024;
  long long claim = -1;
  long long die_after = -1;
  bool silent = false;
  for (int i = 4; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--targets=", 0) == 0) {
      target_names.clear();
      std::stringstream list(arg.substr(10));
      for (std::string name; std::getline(list, name, ',');) target_names.push_back(name);
    } else if (arg.rfind("--piece=", 0) == 0) {
      piece = std::strtoull(arg.c_str() + 8, nullptr, 10);
    } else if (arg.rfind("--claim=", 0) == 0) {
      claim = std::strtoll(arg.c_str() + 8, nullptr, 10);
    } else if (arg.rfind("--die-after=", 0) == 0) {
      die_after = std::strtoll(arg.c_str() + 12, nullptr, 10);
    } else if (arg == "--silent") {
      silent = true;
    } else {
      return 2;
    }
  }

  int screen_number = 0;
  connection = xcb_connect(argv[1], &screen_number);
  if (xcb_connection_has_error(connection) != 0) return 3;
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screen_number; ++i) xcb_screen_next(&screens);
  const xcb_window_t window = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  const xcb_atom_t clipboard = Atom("CLIPBOARD");
  const xcb_atom_t targets = Atom("TARGETS");
  const xcb_atom_t incr = Atom("INCR");
  std::vector<xcb_atom_t> offered = {targets};
  for (const std::string& name : target_names) offered.push_back(Atom(name));
  xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
  xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, clipboard), nullptr);
  if (owner == nullptr || owner->owner != window) return 4;
  std::free(owner);
  Log("owner");

  std::map<std::pair<xcb_window_t, xcb_atom_t>, Transfer> transfers;
  long long pieces = 0;
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
    const int type = event->response_type & 0x7F;
    if (type == XCB_SELECTION_CLEAR) return 0;
    if (type == XCB_SELECTION_REQUEST) {
      const auto& request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
      Log("ask " + AtomName(request.target) + " on " + AtomName(request.property));
      if (silent) continue;
      const xcb_atom_t property = request.property == XCB_NONE ? request.target : request.property;
      bool known = false;
      for (const xcb_atom_t atom : offered) known = known || atom == request.target;
      if (!known) {
        Notify(request, XCB_NONE);
      } else if (request.target == targets) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(offered.size()),
                            offered.data());
        Notify(request, property);
      } else if (data.size() <= piece) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            request.target, 8, static_cast<std::uint32_t>(data.size()),
                            data.data());
        Log("piece " + std::to_string(data.size()));
        Notify(request, property);
      } else {
        const std::uint32_t size =
            static_cast<std::uint32_t>(claim >= 0 ? claim : static_cast<long long>(data.size()));
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, request.requestor, XCB_CW_EVENT_MASK, &events);
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, property, incr,
                            32, 1, &size);
        transfers[{request.requestor, property}] = Transfer{request.target};
        Notify(request, property);
      }
    } else if (type == XCB_PROPERTY_NOTIFY) {
      const auto& notify = *reinterpret_cast<xcb_property_notify_event_t*>(event);
      if (notify.state != XCB_PROPERTY_DELETE) continue;
      const auto found = transfers.find({notify.window, notify.atom});
      if (found == transfers.end()) continue;
      Transfer& transfer = found->second;
      if (transfer.ended) {
        transfers.erase(found);
        continue;
      }
      if (die_after >= 0 && pieces >= die_after) {
        Log("died");
        return 0;
      }
      const std::size_t length = std::min(piece, data.size() - transfer.at);
      xcb_change_property(connection, XCB_PROP_MODE_REPLACE, notify.window, notify.atom,
                          transfer.type, 8, static_cast<std::uint32_t>(length),
                          data.data() + transfer.at);
      Log("piece " + std::to_string(length));
      ++pieces;
      transfer.at += length;
      transfer.ended = length == 0;
    }
    xcb_flush(connection);
  }
  return 0;
}
