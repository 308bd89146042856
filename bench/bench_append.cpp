// SPDX-License-Identifier: MIT
// Cost of saving a name line into a config file by its size: a save appends
// and never reads or rewrites the old bytes, so a 100 MB config should cost
// about as much as a 1 KB one. Each save includes the fsync that precedes the
// success message, so the figures are wall-clock time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/posix/name_script_file.h"

namespace {

const sigil::platform::NameScriptLines kLines{"name \"^1S^7igil\"",
                                              "name \"^1S^7igil\" // SGC G2 v6.0"};

// A config file of `size` bytes of console lines, already on disk, so the
// first timed fsync does not pay for writing it.
std::string MakeConfig(const std::filesystem::path& folder, size_t size) {
  const std::string path = (folder / "q3config.cfg").string();
  const std::string line = "seta cl_maxpackets \"30\"\r\n";
  std::string bytes;
  bytes.reserve(size);
  while (bytes.size() + line.size() <= size) bytes += line;
  bytes.append(size - bytes.size(), ' ');
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      ::fsync(fd) != 0) {
    std::abort();
  }
  ::close(fd);
  return path;
}

void BM_SaveNameLine(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "sigil-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  const std::filesystem::path folder(pattern);
  const std::string path = MakeConfig(folder, static_cast<size_t>(state.range(0)));

  for (auto _ : state) {
    const auto result = sigil::platform::WriteNameScript(path, kLines);
    if (!result.ok() || result.value() != sigil::platform::AppendOutcome::kAppended) {
      state.SkipWithError(result.ok() ? "the file was created anew"
                                      : sigil::FailureMessage(result.failure()).c_str());
      break;
    }
  }
  state.SetLabel(std::to_string(state.range(0) >> 10) + " KiB config");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveNameLine)
    ->Arg(1 << 10)
    ->Arg(100 << 20)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
