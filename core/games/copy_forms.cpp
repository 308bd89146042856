// SPDX-License-Identifier: MIT
#include "core/games/copy_forms.h"

#include <array>
#include <limits>
#include <string_view>

#include "core/name/color_effects.h"
#include "core/text/cp1252.h"
#include "core/text/darkplaces_text.h"

namespace sigil {
namespace {

constexpr char32_t kNoLookAlike = 0xFFFD;

// The Quake fonts' pictures (the sheets' cells 0 to 31, 127, 128 to 159 and
// 255), as tools/sheetgen/glyph_art.cpp draws them.
char32_t QuakePicture(unsigned char byte) {
  if (byte >= 18 && byte <= 27) return U'0' + (byte - 18);  // gold digits
  if (byte >= 146 && byte <= 155) return U'0' + (byte - 146);
  switch (byte) {
    case 1:
      return U'\u2588';  // solid block
    case 2:
      return U'\u2592';  // checkered block
    case 3:
    case 131:
      return U'\u25A1';  // hollow block
    case 4:
    case 132:
      return U'\u25A0';  // centre block
    case 5:
    case 133:
      return U'\u2022';  // dot
    case 6:
    case 134:
      return U'\u25A7';  // diagonal block
    case 7:
    case 135:
      return U'\u2584';  // lower half block
    case 8:
    case 136:
      return U'\u25AA';  // small block
    case 9:
      return U'\u2409';  // tab mark
    case 10:
      return U'\u240A';  // line feed mark
    case 11:
    case 139:
      return U'\u25AE';  // cursor block
    case 13:
      return U'\u240D';  // carriage return mark
    case 14:
    case 142:
      return U'\u25CF';  // bullet
    case 15:
    case 143:
      return U'\u25CB';  // ring
    case 16:
    case 144:
      return U'[';
    case 17:
    case 145:
      return U']';
    case 28:
    case 156:
      return U'\u00B7';  // tiny dot
    case 29:
    case 128:
    case 157:
      return U'\u257A';  // the bar's left end
    case 30:
    case 129:
    case 158:
      return U'\u2501';  // the bar's middle
    case 31:
    case 130:
    case 159:
      return U'\u2578';  // the bar's right end
    case 127:
    case 255:
      return U'\u2190';  // left arrow
    case 137:
      return U'\u25A4';  // striped block
    case 141:
      return U'\u2192';  // right arrow
    default:
      return U' ';  // 0, 12, 138, 140: blank
  }
}

bool IsQuakePicture(unsigned char byte) {
  const unsigned char low = byte & 0x7F;
  return low < 0x20 || low == 0x7F || (byte >= 0x80 && byte < 0xA0);
}

bool UndefinedInCp1252(unsigned char byte) {
  const char32_t code_point = Cp1252ToCodePoint(byte);
  return code_point >= 0x80 && code_point < 0xA0;
}

char32_t LookAlike(GlyphFace face, unsigned char byte) {
  switch (face) {
    case GlyphFace::kQuakeFont:
      if (IsQuakePicture(byte)) return QuakePicture(byte);
      return byte & 0x7F;  // the second-colour half repeats the text
    case GlyphFace::kQuake3Font:
      if (byte < 0x20 || byte == 0x7F) return QuakePicture(byte);
      return UndefinedInCp1252(byte) ? kNoLookAlike : Cp1252ToCodePoint(byte);
    case GlyphFace::kWindowsText:
      if (byte < 0x20) return U'\u2400' + byte;  // the control pictures, NUL to US
      if (byte == 0x7F) return U'\u2421';        // DEL
      if (byte == 0xA0) return U'\u2423';        // the sheet's visible space
      return UndefinedInCp1252(byte) ? kNoLookAlike : Cp1252ToCodePoint(byte);
  }
  return kNoLookAlike;
}

// Discord draws ANSI colours in code blocks tagged "ansi" with its own
// palette for SGR 30 to 37 (gray, red, green, yellow, blue, pink, cyan, white).
constexpr std::array<Rgb, 8> kDiscordColors = {{{0x4F, 0x54, 0x5C},
                                                {0xDC, 0x32, 0x2F},
                                                {0x85, 0x99, 0x00},
                                                {0xB5, 0x89, 0x00},
                                                {0x26, 0x8B, 0xD2},
                                                {0xD3, 0x36, 0x82},
                                                {0x2A, 0xA1, 0x98},
                                                {0xFF, 0xFF, 0xFF}}};

std::string Hex(Rgb color) {
  static constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text = "#";
  for (const std::uint8_t channel : {color.r, color.g, color.b}) {
    text += kDigits[channel >> 4];
    text += kDigits[channel & 0x0F];
  }
  return text;
}

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A code block ends at the next three backticks, and nothing escapes them
// inside one: a zero-width space after each backtick keeps the fence shut.
std::string DiscordEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    out += c;
    if (c == '`') out += "\u200B";
  }
  return out;
}

struct Run {
  std::optional<int> key;  // the run's colour in the form: 0xRRGGBB or an SGR code
  std::string text;        // UTF-8
};

std::optional<int> KeyOf(CopyForm form, const std::optional<Rgb>& color) {
  if (!color) return std::nullopt;
  if (form == CopyForm::kDiscord) return NearestDiscordColor(*color);
  return (color->r << 16) | (color->g << 8) | color->b;
}

std::vector<Run> Runs(CopyForm form, std::span<const DrawnGlyph> glyphs, GlyphFace face) {
  std::vector<Run> runs;
  std::string leading_blanks;  // spaces before the first glyph that shows anything
  for (const DrawnGlyph& glyph : glyphs) {
    const std::string text = darkplaces::EncodeUtf8(LookAlike(face, glyph.byte));
    if (text == " ") {
      if (runs.empty()) {
        leading_blanks += text;
      } else {
        runs.back().text += text;
      }
      continue;
    }
    const std::optional<int> key = KeyOf(form, glyph.color);
    if (runs.empty() || runs.back().key != key) runs.push_back({key, {}});
    if (!leading_blanks.empty()) {
      runs.back().text += leading_blanks;
      leading_blanks.clear();
    }
    runs.back().text += text;
  }
  if (!leading_blanks.empty()) runs.push_back({std::nullopt, leading_blanks});
  return runs;
}

}  // namespace

GlyphFace FaceOfMode(GameMode mode) { return ModeOf(mode).face; }

std::string GlyphAsUnicode(GlyphFace face, unsigned char byte) {
  return darkplaces::EncodeUtf8(LookAlike(face, byte));
}

int NearestDiscordColor(Rgb color) {
  // Discord draws its eight colours at much the same lightness, so hue and
  // colourfulness decide: lightness counts half in the OKLab distance.
  constexpr double kLightnessWeight = 0.5;
  const OkLab from = ToOkLab(color);
  int best = 0;
  double best_distance = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < kDiscordColors.size(); ++i) {
    const OkLab to = ToOkLab(kDiscordColors[i]);
    const double dl = (from.l - to.l) * kLightnessWeight;
    const double distance =
        dl * dl + (from.a - to.a) * (from.a - to.a) + (from.b - to.b) * (from.b - to.b);
    if (distance < best_distance) {
      best_distance = distance;
      best = static_cast<int>(i);
    }
  }
  return 30 + best;
}

std::string NameAs(CopyForm form, std::span<const DrawnGlyph> glyphs, GlyphFace face) {
  const std::vector<Run> runs = Runs(form, glyphs, face);
  std::string out;
  switch (form) {
    case CopyForm::kPlainText:
      for (const Run& run : runs) out += run.text;
      return out;
    case CopyForm::kHtml:
      for (const Run& run : runs) {
        if (!run.key) {
          out += HtmlEscaped(run.text);
          continue;
        }
        const Rgb rgb{static_cast<std::uint8_t>(*run.key >> 16),
                      static_cast<std::uint8_t>(*run.key >> 8),
                      static_cast<std::uint8_t>(*run.key)};
        out += "<span style=\"color:" + Hex(rgb) + "\">" + HtmlEscaped(run.text) + "</span>";
      }
      return out;
    case CopyForm::kBbCode:
      for (const Run& run : runs) {
        if (!run.key) {
          out += run.text;
          continue;
        }
        const Rgb rgb{static_cast<std::uint8_t>(*run.key >> 16),
                      static_cast<std::uint8_t>(*run.key >> 8),
                      static_cast<std::uint8_t>(*run.key)};
        out += "[color=" + Hex(rgb) + "]" + run.text + "[/color]";
      }
      return out;
    case CopyForm::kDiscord:
      out = "```ansi\n";
      for (const Run& run : runs) {
        out += run.key ? "\x1B[" + std::to_string(*run.key) + "m" : std::string("\x1B[0m");
        out += DiscordEscaped(run.text);
      }
      if (!runs.empty()) out += "\x1B[0m";
      out += "\n```";
      return out;
  }
  return out;
}

}  // namespace sigil
