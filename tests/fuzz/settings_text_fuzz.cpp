// SPDX-License-Identifier: MIT
// The settings file's text (core/formats/ini_text.h): whatever a file holds, setting
// a key makes that key read back as set and every other key read as before.
// The names and values set include ones that differ only in case, carry blanks
// or quotes, or hold characters of the format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/ini_text.h"

namespace {

struct Entry {
  const char* section;
  const char* key;
  const char* value;
};

constexpr Entry kEntries[] = {
    {"Sigilcraft", "q3config", "/games/quake3/baseq3"},
    {"S", "k", "v"},
    {" s ", "K\t", " padded value "},
    {"T", "j", "'quoted'"},
    {"Sigilcraft", "first", ""},
    {"x;", "k;", "a=b [c] \"d\""},
    {"[S", "k]", "\"\""},
    {"\xC9t\xE9", "\xE9", "\x80\xFF"},
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool SameName(std::string_view a, std::string_view b) {
  a = Trim(a);
  b = Trim(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Every section and key name the text might hold, found by a plain scan of
// its lines; names that are no names at all only cost a look-up.
void Names(std::string_view text, std::vector<std::string>* sections,
           std::vector<std::string>* keys) {
  constexpr std::size_t kMaxNames = 10;
  while (!text.empty() && (sections->size() < kMaxNames || keys->size() < kMaxNames)) {
    const std::size_t stop = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, stop);
    text = stop == std::string_view::npos ? std::string_view() : text.substr(stop + 1);
    line = Trim(line.substr(0, line.find('\0')));
    if (line.starts_with('[') && line.rfind(']') != std::string_view::npos) {
      if (sections->size() < kMaxNames) sections->emplace_back(line.substr(1, line.rfind(']') - 1));
    } else if (!line.empty() && keys->size() < kMaxNames) {
      keys->emplace_back(line.substr(0, line.find('=')));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> sections;
  std::vector<std::string> keys;
  Names(text, &sections, &keys);
  std::vector<std::optional<std::string>> before;
  for (const std::string& section : sections) {
    for (const std::string& key : keys) before.push_back(sigil::FindIniValue(text, section, key));
  }
  // Two entries per input keep every run short: a plain one, and one picked
  // by the input's bytes, so the fuzzer's mutations reach them all.
  std::size_t pick = 0;
  for (std::size_t i = 0; i < size; ++i) pick = pick * 31 + data[i];
  for (const Entry& entry : {kEntries[1], kEntries[pick % std::size(kEntries)]}) {
    if (sigil::IniEntryProblem(entry.section, entry.key, entry.value)) std::abort();
    const std::string after = sigil::WithIniValue(text, entry.section, entry.key, entry.value);
    if (sigil::FindIniValue(after, entry.section, entry.key) != entry.value) std::abort();
    std::size_t pair = 0;
    for (const std::string& section : sections) {
      for (const std::string& key : keys) {
        const std::optional<std::string>& old_value = before[pair++];
        if (SameName(section, entry.section) && SameName(key, entry.key)) continue;
        if (sigil::FindIniValue(after, section, key) != old_value) std::abort();
      }
    }
    // Setting the same value again changes nothing more.
    if (sigil::WithIniValue(after, entry.section, entry.key, entry.value) != after) std::abort();
  }
  return 0;
}
