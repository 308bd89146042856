// SPDX-License-Identifier: MIT
// Throughput of Import from config's scan: the system's file reader handing a
// large config, held in the page cache, to the name line finder, against
// `wc -l` counting the lines of the same file in the same run. Both report
// bytes per second; the scan should reach at least half of wc's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/formats/name_line_finder.h"
#include "platform/file_reader.h"

extern char** environ;

namespace {

// A config of some 256 MiB made of the lines a game writes, a name line
// among every thousand, the file written once for the run.
const std::string& BigConfig() {
  static const std::string path = [] {
    const char* folder = std::getenv("TMPDIR");
    std::string file = std::string(folder ? folder : "/tmp") + "/sigil-bench-config-" +
                       std::to_string(::getpid()) + ".cfg";
    std::string block;
    for (int i = 0; i < 1000; ++i) {
      block += i == 500
                   ? "seta name \"^1Bo^4b^7\"\n"
                   : "seta cl_setting" + std::to_string(i) + " \"" + std::to_string(i * 7) + "\"\n";
      if (i % 50 == 0) block += "bind MOUSE" + std::to_string(i % 5) + " \"+attack\"\r\n";
    }
    std::ofstream out(file, std::ios::binary);
    for (std::size_t written = 0; written < (std::size_t{256} << 20); written += block.size()) {
      out << block;
    }
    return file;
  }();
  return path;
}

std::uint64_t FileSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return static_cast<std::uint64_t>(in.tellg());
}

void BM_ConfigScan(benchmark::State& state) {
  const std::string& path = BigConfig();
  for (auto _ : state) {
    sigil::NameLineFinder finder;
    const std::optional<sigil::Failure> unread = sigil::platform::SystemFileReader().ReadInPieces(
        path, [&finder](std::string_view piece, std::uint64_t) {
          finder.Feed(piece);
          return finder.ended() ? sigil::platform::ReadOn::kStop
                                : sigil::platform::ReadOn::kContinue;
        });
    finder.Finish();
    if (unread || !finder.found()) state.SkipWithError("the scan found no name");
    benchmark::DoNotOptimize(finder.found()->number);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FileSize(path)));
}
BENCHMARK(BM_ConfigScan)->Unit(benchmark::kMillisecond)->UseRealTime();

// wc -l on the same file, started directly (no shell), its output discarded.
void BM_WcLines(benchmark::State& state) {
  const std::string& path = BigConfig();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::string wc = "wc";
  std::string lines = "-l";
  std::string file = path;
  char* argv[] = {wc.data(), lines.data(), file.data(), nullptr};
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawnp(&pid, "wc", &actions, nullptr, argv, environ) != 0) {
      state.SkipWithError("wc could not be started");
      break;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("wc failed");
  }
  posix_spawn_file_actions_destroy(&actions);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FileSize(path)));
}
BENCHMARK(BM_WcLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  BigConfig();  // written, and so in the page cache, before either runs
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(BigConfig().c_str());
  return 0;
}
