// SPDX-License-Identifier: MIT
#pragma once

// The name line that every saving command writes, and what a name script file
// gains per save: the games run such a file line by line, so each save adds
// one whole line and never touches the lines already there.

#include <string>
#include <string_view>
#include <vector>

#include "core/text/mode_settings.h"

namespace sigil {

// Tells a line written by this program from the user's own lines.
[[nodiscard]] constexpr std::string_view SignatureMarker() { return " // SGC G2 v6.0"; }
// The same comment as the Quake-family modes' line suffix ends with it (no
// blank after the slashes).
[[nodiscard]] constexpr std::string_view SuffixSignature() { return " //SGC G2 v6.0"; }

// A name's bytes as UTF-8 text, to show or copy.
[[nodiscard]] std::string NameTextAsUtf8(std::string_view bytes, TextEncoding encoding);

// The name as it stands between the quotes of the mode's console line.
[[nodiscard]] std::string QuoteName(std::string_view raw, NameQuoting quoting);
// The mode's console line: prefix, the quoted name, suffix.
[[nodiscard]] std::string ConsoleNameLine(const ModeSettings& mode, std::string_view raw);
// The name a line QuoteName wrote gives back from its quoted text; `source`,
// when given, gets the offset in `quoted` of each byte kept.
[[nodiscard]] std::string UnquoteName(std::string_view quoted, NameQuoting quoting,
                                      std::vector<std::size_t>* source = nullptr);

// The bytes a name script gains when a line is saved into it: CR LF, the line,
// CR LF. The CR LF in front puts the line on a line of its own also when the
// file's last line has no line end.
[[nodiscard]] std::string NameScriptAddition(std::string_view line);

}  // namespace sigil
