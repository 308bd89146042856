// SPDX-License-Identifier: MIT
#include "core/formats/name_script.h"

#include "core/text/cp1252.h"
#include "core/text/darkplaces_text.h"

namespace sigil {

std::string NameTextAsUtf8(std::string_view bytes, TextEncoding encoding) {
  return encoding == TextEncoding::kUtf8 ? std::string(bytes) : Cp1252ToUtf8(bytes);
}

std::string QuoteName(std::string_view raw, NameQuoting quoting) {
  if (quoting == NameQuoting::kDarkPlaces) {
    // Nothing comes back for a name with a line break, which no table yields.
    if (std::optional<std::string> quoted = darkplaces::QuoteConsoleArgument(raw)) {
      return quoted->substr(1, quoted->size() - 2);
    }
  }
  return std::string(raw);
}

std::string ConsoleNameLine(const ModeSettings& mode, std::string_view raw) {
  std::string line = mode.line_prefix;
  // Most modes write the name as it is: no copy of it on the way.
  if (mode.quoting == NameQuoting::kAsIs) {
    line += raw;
  } else {
    line += QuoteName(raw, mode.quoting);
  }
  line += mode.line_suffix;
  return line;
}

std::string UnquoteName(std::string_view quoted, NameQuoting quoting,
                        std::vector<std::size_t>* source) {
  std::string raw;
  raw.reserve(quoted.size());
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    const char next = i + 1 < quoted.size() ? quoted[i + 1] : '\0';
    if (quoting == NameQuoting::kDarkPlaces &&
        ((quoted[i] == '$' && next == '$') ||
         (quoted[i] == '\\' && (next == '"' || next == '\\')))) {
      ++i;
    }
    raw += quoted[i];
    if (source) source->push_back(i);
  }
  return raw;
}

std::string NameScriptAddition(std::string_view line) {
  std::string bytes;
  bytes.reserve(line.size() + 4);
  bytes += "\r\n";
  bytes += line;
  bytes += "\r\n";
  return bytes;
}

}  // namespace sigil
