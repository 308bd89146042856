// SPDX-License-Identifier: MIT
#include "core/name_script.h"

namespace sigil {

std::string ComposeNameLine(const NameStrip& strip, const ModeSettings& mode) {
  return mode.line_prefix + strip.ComposeRawSource(mode) + mode.line_suffix;
}

std::string MarkedNameLine(const NameStrip& strip, const ModeSettings& mode) {
  std::string line = ComposeNameLine(strip, mode);
  line += SignatureMarker();
  return line;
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
