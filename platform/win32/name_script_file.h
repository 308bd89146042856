// SPDX-License-Identifier: MIT
#pragma once

// Name script files on Windows: one name line added at the end of a file.

#include <string>

#include "platform/files.h"
#include "platform/win32/file_util.h"

namespace sigil::platform {

// Adds the addition for the file (CR LF, line, CR LF) at its end, never
// rewriting its old bytes, and flushes it to the disk before reporting
// success. While it writes, other programs may read the file but not write
// it. On failure the file is cut back to its old length, or removed when this
// call created it.
[[nodiscard]] FailureOr<AppendOutcome> WriteNameScript(const std::string& path,
                                                       const NameScriptLines& lines,
                                                       const ByteWriter& write = WriteAll);

}  // namespace sigil::platform
