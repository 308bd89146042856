// SPDX-License-Identifier: MIT
// Peak memory of a large paste: a config of the given size (15 MiB unless
// told, e.g. `paste_peak_memory 15`) is put on the clipboard, the peak
// resident size is reset (Linux /proc/self/clear_refs), and the paste's own
// work runs: the text taken from the clipboard and decoded as Ctrl+V decodes
// it. Prints the growth of the peak over the resident size before the paste,
// against the text's size. `paste_peak_memory x11` instead takes what another
// program holds on the X server's clipboard (e.g. `xclip -selection clipboard
// -t UTF8_STRING`), as the program meets it there; scripts/measure-paste.sh
// runs it so for three sizes and two kinds of owner.
#include <QClipboard>
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/import_commands.h"
#include "core/name/char_table.h"
#include "core/name/name_decoder.h"
#include "core/text/color_scheme.h"
#include "platform/qt/qt_clipboard.h"

namespace {

// VmRSS or VmHWM of this process, in KiB.
long StatusKib(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size() + 1);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool x11 = argc > 1 && std::string(argv[1]) == "x11";
  qputenv("QT_QPA_PLATFORM", x11 ? "xcb" : "offscreen");
  QGuiApplication app(argc, argv);
  std::size_t bytes = 0;
  if (!x11) {
    const double mib = argc > 1 ? std::atof(argv[1]) : 15.0;
    std::string text;
    for (int i = 0; text.size() < mib * 1024 * 1024; ++i) {
      text += i == 1000 ? "seta name \"^1Bo^4b^7\"\n"
                        : "seta cl_setting" + std::to_string(i) + " \"1\"\n";
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    bytes = text.size();
    text = {};
    text.shrink_to_fit();
  }

  std::ofstream("/proc/self/clear_refs") << "5";
  const long before = StatusKib("VmRSS:");
  sigil::platform::QtClipboard clipboard;
  const sigil::NameFormat format{sigil::DecodeRule::kColorCoded, &sigil::Quake3Table(), "name \"",
                                 "^7\" //SGC G2 v6.0"};
  std::size_t glyphs = 0;
  const auto start = std::chrono::steady_clock::now();
  {
    const sigil::platform::ClipboardText pasted = clipboard.Text(sigil::app::kMaxPasteBytes);
    bytes = static_cast<std::size_t>(pasted.size);
    glyphs = sigil::DecodeNameUtf8(pasted.text, format).glyphs.size();
  }
  const long peak = StatusKib("VmHWM:");
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  std::printf(
      "text %.1f MiB, %zu glyphs in %lld ms; resident before %.1f MiB, peak %.1f MiB: +%.1f MiB "
      "(%.2f x the text)\n",
      bytes / 1048576.0, glyphs, static_cast<long long>(took.count()), before / 1024.0,
      peak / 1024.0, (peak - before) / 1024.0,
      (peak - before) * 1024.0 / static_cast<double>(bytes));
  // A text past the limit is refused: no glyphs.
  return glyphs == (bytes > sigil::app::kMaxPasteBytes ? 0u : 3u) ? 0 : 1;
}
