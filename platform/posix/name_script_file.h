// SPDX-License-Identifier: MIT
#pragma once

// Adding a name line to a script or a game's config file.

#include <string>

#include "platform/files.h"

namespace sigil::platform {

// Appends CR LF, the line for an existing or a new file, CR LF.
//
// The old bytes are never rewritten: an existing file is opened for reading
// and writing in append mode (never created by that open), so the new bytes
// can only land after them; a failed or short write (full disk, file-size
// limit) cuts the file back to its old length. A file that does not exist is
// created exclusively and removed again if its write fails; a symbolic link
// whose file does not exist gets its file created where it points. A file that exists
// but cannot be read is left untouched, a folder or a pipe in the file's place
// fails, and every failure names the file.
[[nodiscard]] FailureOr<AppendOutcome> WriteNameScript(const std::string& path,
                                                       const NameScriptLines& lines);

}  // namespace sigil::platform
