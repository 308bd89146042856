// SPDX-License-Identifier: MIT
#pragma once

// The file system as the saving commands and the settings use it: one key of
// the settings file at a time, and one name line added to a name script.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/formats/failure.h"

namespace sigil::platform {

// Joins a folder and a file name in paths the program builds.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The settings file's one section.
inline constexpr const char* kSettingsSection = "Sigilcraft";

// What a name script's save did; on a failure nothing changed.
enum class AppendOutcome {
  kAppended,  // the file existed; its old bytes are followed by the new line
  kCreated,   // the file did not exist and now holds the new line alone
};

// A name script gains a different line depending on whether the save found
// the file or created it, so the writer, which is the one to find out, gets both.
struct NameScriptLines {
  std::string for_existing_file;
  std::string for_new_file;
};

class Files {
 public:
  virtual ~Files() = default;

  // Where the settings file lives for this run; asked anew at every use, so
  // every reader and writer agrees.
  [[nodiscard]] virtual std::string SettingsFile() = 0;

  // The key's value, or the empty text when the file, the section or the key
  // is missing, or the file cannot be read.
  [[nodiscard]] virtual std::string ReadIniValue(std::string_view section, std::string_view key,
                                                 const std::string& file) = 0;

  // The key's value as ReadIniValue gives it, or why the file could not be
  // read (a missing file is no failure: its keys are empty).
  [[nodiscard]] virtual FailureOr<std::string> CheckedIniValue(std::string_view section,
                                                               std::string_view key,
                                                               const std::string& file) = 0;

  // The keys' values as CheckedIniValue gives each, in the order asked, or
  // why the file could not be read. The system's files read the file once
  // for all of them.
  [[nodiscard]] virtual FailureOr<std::vector<std::string>> CheckedIniValues(
      std::string_view section, std::span<const std::string_view> keys, const std::string& file) {
    std::vector<std::string> values;
    for (const std::string_view key : keys) {
      FailureOr<std::string> value = CheckedIniValue(section, key, file);
      if (!value.ok()) return value.failure();
      values.push_back(std::move(value).value());
    }
    return values;
  }

  // Sets the key, creating the file and its folder when missing. A write
  // that would make the file larger than its reader takes is refused. The file is
  // replaced whole or not at all, so a crash or a full disk never leaves it
  // cut; a file that exists but cannot be read is left untouched. Nothing, or
  // the failure, after which the file is as it was before.
  [[nodiscard]] virtual std::optional<Failure> WriteIniValue(std::string_view section,
                                                             std::string_view key,
                                                             std::string_view value,
                                                             const std::string& file) = 0;

  // Adds CR LF, one of the lines, CR LF at the end of the file, never
  // rewriting its old bytes; creates the file when it does not exist. On any
  // failure the file keeps its old bytes (a file this call created is removed).
  [[nodiscard]] virtual FailureOr<AppendOutcome> WriteNameScript(const std::string& path,
                                                                 const NameScriptLines& lines) = 0;
  // Removes the temporary files that saves of `file` killed before their end
  // left beside it; one that a running save still holds stays. Quiet: a
  // leftover that cannot be removed now is tried again at the next save.
  virtual void RemoveStaleSaveTemporaries(const std::string& file) = 0;
};

// The files of the system the program runs on.
[[nodiscard]] Files& SystemFiles();

}  // namespace sigil::platform
