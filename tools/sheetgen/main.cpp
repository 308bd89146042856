// SPDX-License-Identifier: MIT
// sheetgen: draws the character sheets and the program's own pictures.
//
//   sheetgen FONT SANS_FONT OUTPUT_FOLDER CONTACT_SHEET
//
// FONT is Terminus Font's bold face with its bitmap sizes (terminus-bold.otb,
// Debian package fonts-terminus-otb). The sheets use its 8 x 14 size: the same
// letters as its 8 x 16 size with shorter descenders, so a glyph and its drop
// shadow fit a 16-pixel cell whose top row and left column stay clear.
//
// SANS_FONT is DejaVu Sans (DejaVuSans.ttf, Debian package fonts-dejavu-core),
// the smooth proportional face of the Warfork sheet, at 11 pixels.
//
// The sheets go to OUTPUT_FOLDER/q3a, qw, q2, hex, jumpgate, generic, jka, jk2
// and wf, the pictures to OUTPUT_FOLDER/pictures, each with its precomposed
// twin (.pix, for the pictures of at most 256 colours) that the program reads
// at start-up, and a labelled overview of everything to CONTACT_SHEET. The
// same fonts give the same bytes on every run.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/sheetgen/console_font.h"
#include "tools/sheetgen/image_files.h"
#include "tools/sheetgen/pictures.h"
#include "tools/sheetgen/sheets.h"

namespace {

using sigil::sheetgen::ConsoleFont;

std::unique_ptr<ConsoleFont> OpenOrSay(const std::string& path, int pixel_height) {
  std::string error;
  auto font = ConsoleFont::Open(path, pixel_height, &error);
  if (!font) std::fprintf(stderr, "sheetgen: %s\n", error.c_str());
  return font;
}

}  // namespace

int main(int argc, char** argv) {
  namespace sg = sigil::sheetgen;
  if (argc != 5) {
    std::fprintf(stderr, "usage: sheetgen FONT SANS_FONT OUTPUT_FOLDER CONTACT_SHEET\n");
    return 2;
  }
  const std::string font_path = argv[1];
  const std::string sans_path = argv[2];
  const std::filesystem::path out = argv[3];
  const std::filesystem::path contact = argv[4];

  const auto face = OpenOrSay(font_path, 14);
  const auto small = OpenOrSay(font_path, 16);
  const auto banner = OpenOrSay(font_path, 22);
  const auto icon = OpenOrSay(font_path, 24);
  const auto large = OpenOrSay(font_path, 32);
  const auto sans = OpenOrSay(sans_path, 11);
  if (!face || !small || !banner || !icon || !large || !sans) return 1;

  std::vector<std::string> problems;
  const std::vector<sg::Artwork> sheets = sg::DrawSheets(*face, *sans, &problems);
  if (!problems.empty()) {
    for (const std::string& problem : problems) {
      std::fprintf(stderr, "sheetgen: %s\n", problem.c_str());
    }
    return 1;
  }
  const std::vector<sg::Artwork> pictures = sg::DrawPictures({*small, *banner, *icon, *large});

  std::string error;
  for (const sg::Artwork& sheet : sheets) {
    if (!sg::WriteGif(sheet.image, out / sheet.path, &error) ||
        sg::WriteTwin(sheet.image, out / sheet.path, &error) != sg::Twin::kWritten) {
      std::fprintf(stderr, "sheetgen: %s\n", error.c_str());
      return 1;
    }
  }
  for (const sg::Artwork& picture : pictures) {
    if (!sg::WritePng(picture.image, out / picture.path, &error) ||
        sg::WriteTwin(picture.image, out / picture.path, &error) == sg::Twin::kFailed) {
      std::fprintf(stderr, "sheetgen: %s\n", error.c_str());
      return 1;
    }
  }
  if (!sg::WritePng(sg::DrawContactSheet(sheets, pictures, *small), contact, &error)) {
    std::fprintf(stderr, "sheetgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
