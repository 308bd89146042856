// SPDX-License-Identifier: MIT
// The GameSpy profile store's REGEDIT4 text (core/formats/reg_file.h): a file that
// parses keeps its bytes through a save, and setting a profile's "Custom CFG"
// (under profile names made to confuse a parser) changes nothing else: the
// saved text parses again, holds the new value, and every key and value it
// held before reads as before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/formats/reg_file.h"

namespace {

using sigil::RegFile;
using sigil::RegRoot;

constexpr const char* kProfiles[] = {
    "Clan",  "CLAN", "a\\b",         "Clan]",  "\"q\"",  "[x]",     "=@",   "\xE9t\xE9",
    "-Clan", " ",    "Clan\\Quake3", "x\\\\y", "\\lead", "trail\\", "\x01",
};

constexpr std::string_view kProfilesKey = "Software\\GameSpy\\GameSpy 3D\\Profiles\\";

std::optional<RegFile> Parsed(std::string_view bytes) {
  auto parsed = RegFile::Parse(bytes);
  if (auto* file = std::get_if<RegFile>(&parsed)) return std::move(*file);
  return std::nullopt;
}

// The text's lines, split where regedit ends one: at a CR or an LF.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t stop = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, stop));
    text = stop == std::string_view::npos ? std::string_view() : text.substr(stop + 1);
  }
  return lines;
}

// Every key path (below either root) and value name the text might hold,
// found by a plain scan of its lines.
void Names(std::string_view text, std::vector<std::string>* paths,
           std::vector<std::string>* values) {
  constexpr std::size_t kMaxNames = 8;
  for (std::string_view line : Lines(text)) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.starts_with('[') && paths->size() < kMaxNames) {
      const std::size_t slash = line.find('\\');
      const std::size_t close = line.rfind(']');
      if (slash != std::string_view::npos && close != std::string_view::npos && close > slash)
        paths->emplace_back(line.substr(slash + 1, close - slash - 1));
    } else if (line.starts_with('"') && values->size() < kMaxNames) {
      const std::size_t close = line.find('"', 1);
      if (close != std::string_view::npos) values->emplace_back(line.substr(1, close - 1));
    }
  }
  values->emplace_back();  // the default value, "@"
}

// Whether the last line of the text that is not blank or a comment holds a
// backslash, as the last line of hex data that runs on past the end does.
bool LastLineHoldsBackslash(std::string_view text) {
  std::string_view last;
  for (const std::string_view line : Lines(text)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start != std::string_view::npos && line[start] != ';') last = line;
  }
  return last.find('\\') != std::string_view::npos;
}

// Whether two names may be the same to the registry, which ignores case in
// Windows-1252 letters too; any two bytes past ASCII count as alike here, so
// no name the edit may have touched is checked.
bool MaybeSameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    const bool both_high =
        static_cast<unsigned char>(a[i]) >= 0x80 && static_cast<unsigned char>(b[i]) >= 0x80;
    if (!both_high && upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<RegFile> before = Parsed(bytes);
  if (!before) return 0;
  // No bytes at all read as a new file, which starts with its header.
  if (!bytes.empty() && before->Serialize() != bytes) std::abort();
  std::vector<std::string> paths;
  std::vector<std::string> values;
  Names(bytes, &paths, &values);
  std::vector<bool> had_key;
  std::vector<std::optional<sigil::RegValue>> had_value;
  for (const RegRoot root : {RegRoot::kCurrentUser, RegRoot::kLocalMachine}) {
    for (const std::string& path : paths) {
      had_key.push_back(before->HasKey(root, path));
      for (const std::string& value : values) had_value.push_back(before->Value(root, path, value));
    }
  }

  // One profile per input, picked by the input's bytes, keeps every run short;
  // the fuzzer's mutations reach them all.
  std::size_t pick = 0;
  for (std::size_t i = 0; i < size; ++i) pick = pick * 31 + data[i];
  {
    const char* profile = kProfiles[pick % std::size(kProfiles)];
    const std::string key = std::string(kProfilesKey) + profile + "\\Quake3";
    RegFile file = *before;
    const bool name_fits = !sigil::CheckRegKeyPath(key).has_value();
    const bool created = !file.CreateKey(RegRoot::kCurrentUser, key);
    const bool set =
        created && !file.SetString(RegRoot::kCurrentUser, key, "Custom CFG", "SGC-name.cfg");
    if (created && !name_fits) std::abort();
    // Refused: a name the store cannot hold, or a key that would have to go
    // after a value running on past the end of the file. The file is as it
    // was.
    if (!set) {
      if (name_fits && !(before->EndsInsideValue() && LastLineHoldsBackslash(bytes))) std::abort();
      if (file.Serialize() != before->Serialize()) std::abort();
      return 0;
    }
    const std::optional<RegFile> after = Parsed(file.Serialize());
    if (!after) std::abort();
    const std::optional<sigil::RegValue> stored =
        after->Value(RegRoot::kCurrentUser, key, "Custom CFG");
    if (!stored || stored->text != "SGC-name.cfg") std::abort();
    std::size_t key_at = 0;
    std::size_t value_at = 0;
    for (const RegRoot root : {RegRoot::kCurrentUser, RegRoot::kLocalMachine}) {
      for (const std::string& path : paths) {
        if (had_key[key_at++] && !after->HasKey(root, path)) std::abort();
        for (const std::string& value : values) {
          const std::optional<sigil::RegValue>& old_value = had_value[value_at++];
          if (root == RegRoot::kCurrentUser && MaybeSameName(path, key) &&
              MaybeSameName(value, "Custom CFG"))
            continue;
          if (after->Value(root, path, value) != old_value) std::abort();
        }
      }
    }
  }
  return 0;
}
