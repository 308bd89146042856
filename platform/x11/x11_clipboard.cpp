// SPDX-License-Identifier: MIT
// The selection transfer of the ICCCM (Inter-Client Communication Conventions
// Manual, section 2: "Peer-to-Peer Communication by Means of Selections"):
// ConvertSelection asks the owner to put the text on a property of our
// window, SelectionNotify says it is there (or refused), GetProperty reads it
// in pieces. A large text comes incrementally (2.7.2, "INCR Properties"): the
// owner first puts an INCR property holding a lower bound of the size; each
// deletion of the property asks for the next piece; a piece of length zero
// ends the transfer.
#include "platform/x11/x11_clipboard.h"

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/x11/selection_data.h"

namespace sigil::platform {
namespace {

using Clock = std::chrono::steady_clock;
using x11::TextTarget;

// A GetProperty reads at most this many 4-byte units at once, so that no one
// reply holds more than 1 MiB beside the text.
constexpr std::uint32_t kPieceUnits = 256 * 1024;

template <typename T>
struct FreeReply {
  void operator()(T* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply<T>>;

enum class Wait { kDone, kTimedOut, kBroken };

class Session {
 public:
  Session(const char* display, Clock::time_point deadline) : deadline_(deadline) {
    int screen_number = 0;
    connection_ = xcb_connect(display, &screen_number);
    if (xcb_connection_has_error(connection_) != 0) return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screen_number && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0) return;
    window_ = xcb_generate_id(connection_);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screens.data->root, -1, -1, 1, 1,
                      0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    usable_ = true;
  }
  ~Session() { xcb_disconnect(connection_); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool usable() const { return usable_; }
  xcb_connection_t* connection() const { return connection_; }
  xcb_window_t window() const { return window_; }

  // The atoms of `names`, asked for together.
  template <std::size_t N>
  std::optional<std::array<xcb_atom_t, N>> Atoms(const std::array<std::string_view, N>& names) {
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i) {
      cookies[i] = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(names[i].size()),
                                   names[i].data());
    }
    std::array<xcb_atom_t, N> atoms{};
    bool all = true;
    for (std::size_t i = 0; i < N; ++i) {
      const Reply<xcb_intern_atom_reply_t> reply(
          xcb_intern_atom_reply(connection_, cookies[i], nullptr));
      if (reply == nullptr) {
        all = false;
      } else {
        atoms[i] = reply->atom;
      }
    }
    if (!all) return std::nullopt;
    return atoms;
  }

  // Waits until `matches` takes an event, which is then kept in `event`;
  // the events before it are dropped.
  template <typename Matches>
  Wait WaitFor(Matches matches, Reply<xcb_generic_event_t>& event) {
    xcb_flush(connection_);
    for (;;) {
      while (xcb_generic_event_t* next = xcb_poll_for_event(connection_)) {
        event.reset(next);
        if (matches(*event)) return Wait::kDone;
      }
      event.reset();
      if (xcb_connection_has_error(connection_) != 0) return Wait::kBroken;
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
      if (left.count() <= 0) return Wait::kTimedOut;
      pollfd socket{xcb_get_file_descriptor(connection_), POLLIN, 0};
      poll(&socket, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    }
  }

  // Asks the owner of `selection` for it as `target` on `property`: the
  // property it was put on, XCB_NONE when the owner refused.
  Wait Convert(xcb_atom_t selection, xcb_atom_t target, xcb_atom_t property, xcb_atom_t& answered) {
    xcb_convert_selection(connection_, window_, selection, target, property, XCB_CURRENT_TIME);
    Reply<xcb_generic_event_t> event;
    const Wait wait = WaitFor(
        [&](const xcb_generic_event_t& e) {
          if ((e.response_type & 0x7F) != XCB_SELECTION_NOTIFY) return false;
          const auto& notify = reinterpret_cast<const xcb_selection_notify_event_t&>(e);
          return notify.requestor == window_ && notify.selection == selection &&
                 notify.target == target;
        },
        event);
    if (wait == Wait::kDone) {
      answered = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get())->property;
    }
    return wait;
  }

  // Waits for the owner's next piece of an incremental transfer on `property`.
  Wait NextPiece(xcb_atom_t property) {
    Reply<xcb_generic_event_t> event;
    return WaitFor(
        [&](const xcb_generic_event_t& e) {
          if ((e.response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
          const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(e);
          return notify.window == window_ && notify.atom == property &&
                 notify.state == XCB_PROPERTY_NEW_VALUE;
        },
        event);
  }

  Reply<xcb_get_property_reply_t> GetProperty(xcb_atom_t property, bool remove,
                                              std::uint32_t offset_units,
                                              std::uint32_t length_units) {
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, remove ? 1 : 0, window_, property, XCB_GET_PROPERTY_TYPE_ANY,
                         offset_units, length_units),
        nullptr));
  }

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t window_ = XCB_NONE;
  Clock::time_point deadline_;
  bool usable_ = false;
};

// The property's value; xcb counts its length in bytes.
std::string_view Value(const xcb_get_property_reply_t& reply) {
  return {static_cast<const char*>(xcb_get_property_value(&reply)),
          static_cast<std::size_t>(xcb_get_property_value_length(&reply))};
}

// Appends the property's value as it comes, each reply freed before the next
// is asked for, and deletes the property once read. False when the text would
// pass `limit` bytes (the property is then left as it is) or the server fails.
bool AppendProperty(Session& session, xcb_atom_t property, TextTarget target, std::size_t limit,
                    std::string& text) {
  for (std::uint32_t offset = 0;; offset += kPieceUnits) {
    // Deleted by the read that reaches its end (the server deletes only then).
    const Reply<xcb_get_property_reply_t> reply =
        session.GetProperty(property, true, offset, kPieceUnits);
    if (reply == nullptr) return false;
    const std::string_view piece = Value(*reply);
    if (target == TextTarget::kLatin1) {
      if (text.size() + x11::Latin1Utf8Size(piece) > limit) return false;
      x11::AppendLatin1AsUtf8(piece, text);
    } else {
      if (text.size() + piece.size() > limit) return false;
      text.append(piece);
    }
    if (reply->bytes_after == 0) return true;
  }
}

ClipboardText Refused(std::uint64_t size, bool lower_bound) {
  ClipboardText refused;
  refused.size = size;
  refused.size_is_lower_bound = lower_bound;
  return refused;
}

ClipboardText Unanswered() {
  ClipboardText unanswered;
  unanswered.unanswered = true;
  return unanswered;
}

}  // namespace

std::optional<ClipboardText> ReadX11Clipboard(std::size_t max_bytes, const char* display,
                                              std::chrono::milliseconds time_limit) {
  Session session(display, Clock::now() + time_limit);
  if (!session.usable()) return std::nullopt;
  enum { kClipboard, kTargets, kUtf8String, kUtf8Mime, kIncr, kProperty, kAtomCount };
  const std::optional<std::array<xcb_atom_t, kAtomCount>> atoms =
      session.Atoms(std::array<std::string_view, kAtomCount>{"CLIPBOARD", "TARGETS", "UTF8_STRING",
                                                             "text/plain;charset=utf-8", "INCR",
                                                             "SIGILCRAFT_CLIPBOARD"});
  if (!atoms) return std::nullopt;
  const xcb_atom_t property = (*atoms)[kProperty];
  const x11::TextAtoms text_atoms{(*atoms)[kUtf8String], (*atoms)[kUtf8Mime], XCB_ATOM_STRING};

  xcb_connection_t* connection = session.connection();
  const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, (*atoms)[kClipboard]), nullptr));
  if (owner == nullptr) return std::nullopt;
  if (owner->owner == XCB_NONE) return ClipboardText{};

  // The formats the owner offers first; an owner that does not list them is
  // asked for UTF-8 as its X name.
  TextTarget target = TextTarget::kUtf8String;
  xcb_atom_t answered = XCB_NONE;
  Wait wait = session.Convert((*atoms)[kClipboard], (*atoms)[kTargets], property, answered);
  if (wait == Wait::kTimedOut) return Unanswered();
  if (wait == Wait::kBroken) return std::nullopt;
  if (answered != XCB_NONE) {
    const Reply<xcb_get_property_reply_t> targets = session.GetProperty(answered, true, 0, 1024);
    if (targets == nullptr) return std::nullopt;
    target = x11::PickTextTarget(Value(*targets), targets->format, text_atoms);
    if (target == TextTarget::kNone) return std::nullopt;
  }
  const xcb_atom_t target_atom = target == TextTarget::kUtf8String ? text_atoms.utf8_string
                                 : target == TextTarget::kUtf8Mime ? text_atoms.utf8_mime
                                                                   : text_atoms.latin1;
  wait = session.Convert((*atoms)[kClipboard], target_atom, property, answered);
  if (wait == Wait::kTimedOut) return Unanswered();
  if (wait != Wait::kDone || answered == XCB_NONE) return std::nullopt;

  // The text may come with a closing NUL, which is dropped below: one byte
  // more than the limit is read.
  const std::size_t limit = max_bytes + 1;
  const bool latin1 = target == TextTarget::kLatin1;
  auto text = std::make_shared<std::string>();
  // Its size, before any of it is read.
  const Reply<xcb_get_property_reply_t> head = session.GetProperty(answered, false, 0, 0);
  if (head == nullptr) return std::nullopt;
  if (head->type != (*atoms)[kIncr]) {
    // Latin-1 takes at least as many bytes in UTF-8.
    if (head->bytes_after > limit) return Refused(head->bytes_after, latin1);
    text->reserve(head->bytes_after);
    if (!AppendProperty(session, answered, target, limit, *text)) {
      if (xcb_connection_has_error(connection) != 0) return std::nullopt;
      return Refused(std::max<std::uint64_t>(head->bytes_after, limit), true);
    }
  } else {
    const Reply<xcb_get_property_reply_t> incr = session.GetProperty(answered, false, 0, 1);
    if (incr == nullptr) return std::nullopt;
    const std::uint64_t lower_bound = x11::IncrLowerBound(Value(*incr), incr->format);
    // Refused before the owner sends anything: the INCR property stays until
    // our window goes with the connection, and the owner gives up on it in
    // its own time (Qt and GTK do after some seconds).
    if (lower_bound > limit) return Refused(lower_bound, true);
    text->reserve(static_cast<std::size_t>(lower_bound));
    // A text found past the limit on the way is let through unread, its
    // pieces counted and deleted, so that the owner is not left waiting for a
    // requestor gone (xclip, which tells no size, would wait for ever and
    // serve no one else meanwhile).
    bool past = false;
    std::uint64_t passed = 0;  // the size of the text so far, once past
    bool passed_exact = !latin1;
    // Deleting the INCR property asks for the first piece.
    xcb_delete_property(connection, session.window(), answered);
    for (;;) {
      wait = session.NextPiece(answered);
      if (wait != Wait::kDone) {
        if (past) return Refused(std::max(passed, lower_bound), true);
        if (wait == Wait::kTimedOut) return Unanswered();
        return std::nullopt;
      }
      // The piece's size, before any of it is read.
      const Reply<xcb_get_property_reply_t> piece = session.GetProperty(answered, false, 0, 0);
      if (piece == nullptr) return std::nullopt;
      if (!past && text->size() + piece->bytes_after > limit) {
        past = true;
        passed = text->size();
        *text = std::string();
      }
      if (past) {
        passed += piece->bytes_after;
        xcb_delete_property(connection, session.window(), answered);
        if (piece->bytes_after == 0) return Refused(passed, !passed_exact);
        continue;
      }
      if (piece->bytes_after == 0) {
        xcb_delete_property(connection, session.window(), answered);
        break;
      }
      if (!AppendProperty(session, answered, target, limit, *text)) {
        if (xcb_connection_has_error(connection) != 0) return std::nullopt;
        // Latin-1 grown past the limit in UTF-8.
        past = true;
        passed = limit;
        passed_exact = false;
        *text = std::string();
        xcb_delete_property(connection, session.window(), answered);
      }
    }
  }
  if (!text->empty() && text->back() == '\0') text->pop_back();
  ClipboardText taken;
  taken.size = text->size();
  if (taken.size > max_bytes) return Refused(taken.size, false);
  taken.text = *text;
  taken.bytes = std::move(text);
  return taken;
}

}  // namespace sigil::platform
