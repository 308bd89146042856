// SPDX-License-Identifier: MIT
#include "core/games/copy_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sigil {
namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

TEST(CopyFormsTest, EachCellBecomesWhatItsFontDraws) {
  struct Case {
    GlyphFace face;
    unsigned char byte;
    std::string text;
  };
  const Case cases[] = {
      {GlyphFace::kQuakeFont, 'A', "A"},
      {GlyphFace::kQuakeFont, 'A' + 128, "A"},  // the second-colour half
      {GlyphFace::kQuakeFont, '<' + 128, "<"},
      {GlyphFace::kQuakeFont, 18, "0"},  // the gold digits
      {GlyphFace::kQuakeFont, 155, "9"},
      {GlyphFace::kQuakeFont, 16, "["},
      {GlyphFace::kQuakeFont, 145, "]"},
      {GlyphFace::kQuakeFont, 29, "\u257A"},  // the bar: left end, middle, right end
      {GlyphFace::kQuakeFont, 129, "\u2501"},
      {GlyphFace::kQuakeFont, 159, "\u2578"},
      {GlyphFace::kQuakeFont, 127, "\u2190"},
      {GlyphFace::kQuakeFont, 255, "\u2190"},
      {GlyphFace::kQuakeFont, 141, "\u2192"},
      {GlyphFace::kQuakeFont, 1, "\u2588"},
      {GlyphFace::kQuakeFont, 5, "\u2022"},
      {GlyphFace::kQuakeFont, 0, " "},  // blank cells
      {GlyphFace::kQuakeFont, 140, " "},
      {GlyphFace::kQuakeFont, 160, " "},
      {GlyphFace::kQuake3Font, 'z', "z"},
      {GlyphFace::kQuake3Font, 0xE9, "\u00E9"},  // Windows-1252 text above 127
      {GlyphFace::kQuake3Font, 0x80, "\u20AC"},
      {GlyphFace::kQuake3Font, 0x81, "\uFFFD"},  // undefined in Windows-1252
      {GlyphFace::kQuake3Font, 0x0F, "\u25CB"},  // the Quake pictures below 32
      {GlyphFace::kQuake3Font, 0x7F, "\u2190"},
      {GlyphFace::kWindowsText, 0x01, "\u2401"},
      {GlyphFace::kWindowsText, 0x7F, "\u2421"},
      {GlyphFace::kWindowsText, 0xA0, "\u2423"},
      {GlyphFace::kWindowsText, 0x9D, "\uFFFD"},
      {GlyphFace::kWindowsText, 0xFC, "\u00FC"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GlyphAsUnicode(c.face, c.byte), c.text)
        << "face " << static_cast<int>(c.face) << " byte " << int{c.byte};
  }
}

// Every cell of every face is printable text: no control character reaches
// the clipboard.
TEST(CopyFormsTest, NoCellBecomesAControlCharacter) {
  for (const GlyphFace face :
       {GlyphFace::kQuake3Font, GlyphFace::kQuakeFont, GlyphFace::kWindowsText}) {
    for (int byte = 0; byte < 256; ++byte) {
      const std::string text = GlyphAsUnicode(face, static_cast<unsigned char>(byte));
      ASSERT_FALSE(text.empty());
      const auto lead = static_cast<unsigned char>(text[0]);
      EXPECT_TRUE(lead >= 0x20 && lead != 0x7F) << static_cast<int>(face) << " " << byte;
      if (text.size() == 2) {
        EXPECT_FALSE(lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0);
      }
    }
  }
}

// "A<" red, " b&" white, as each form writes it.
TEST(CopyFormsTest, EachFormWritesColourRunsAndEscapesItsOwnSyntax) {
  const std::vector<DrawnGlyph> name = {
      {'A', kRed}, {'<', kRed}, {' ', kWhite}, {'b', kWhite}, {'&', kWhite}};
  const struct {
    CopyForm form;
    std::string text;
  } cases[] = {
      {CopyForm::kPlainText, "A< b&"},
      {CopyForm::kHtml,
       "<span style=\"color:#ff0000\">A&lt; </span><span style=\"color:#ffffff\">b&amp;</span>"},
      {CopyForm::kBbCode, "[color=#ff0000]A< [/color][color=#ffffff]b&[/color]"},
      {CopyForm::kDiscord, "```ansi\n\x1B[31mA< \x1B[37mb&\x1B[0m\n```"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NameAs(c.form, name, GlyphFace::kQuake3Font), c.text);
  }
}

TEST(CopyFormsTest, RunsMergeWhatTheFormCannotTellApart) {
  // Two reds Discord shows alike make one run there, two in HTML.
  const std::vector<DrawnGlyph> reds = {{'a', Rgb{255, 0, 0}}, {'b', Rgb{200, 30, 30}}};
  EXPECT_EQ(NameAs(CopyForm::kDiscord, reds, GlyphFace::kQuake3Font),
            "```ansi\n\x1B[31mab\x1B[0m\n```");
  EXPECT_EQ(NameAs(CopyForm::kBbCode, reds, GlyphFace::kQuake3Font),
            "[color=#ff0000]a[/color][color=#c81e1e]b[/color]");
  // Leading spaces join the first run; glyphs without colour get no markup.
  const std::vector<DrawnGlyph> plain = {{' ', std::nullopt}, {'x', std::nullopt}, {'y', kRed}};
  EXPECT_EQ(NameAs(CopyForm::kHtml, plain, GlyphFace::kQuakeFont),
            " x<span style=\"color:#ff0000\">y</span>");
  EXPECT_EQ(NameAs(CopyForm::kDiscord, plain, GlyphFace::kQuakeFont),
            "```ansi\n\x1B[0m x\x1B[31my\x1B[0m\n```");
  EXPECT_EQ(NameAs(CopyForm::kHtml, {}, GlyphFace::kQuakeFont), "");
}

TEST(CopyFormsTest, BackticksCannotCloseTheDiscordBlock) {
  const std::vector<DrawnGlyph> name = {{'`', kRed}, {'`', kRed}, {'`', kRed}};
  const std::string text = NameAs(CopyForm::kDiscord, name, GlyphFace::kQuake3Font);
  const std::string body = text.substr(8, text.size() - 12);
  EXPECT_EQ(body.find("``"), std::string::npos) << body;
  EXPECT_TRUE(text.ends_with("\n```"));
}

TEST(CopyFormsTest, DiscordColoursAreTheNearestByHue) {
  const struct {
    Rgb color;
    int code;
  } cases[] = {
      {{0, 0, 0}, 30},       {{128, 128, 128}, 30}, {{255, 0, 0}, 31},   {{128, 0, 0}, 31},
      {{0, 255, 0}, 32},     {{0, 0, 255}, 34},     {{255, 0, 255}, 35}, {{0, 255, 255}, 36},
      {{255, 255, 255}, 37}, {{255, 128, 0}, 33},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestDiscordColor(c.color), c.code)
        << int{c.color.r} << "," << int{c.color.g} << "," << int{c.color.b};
  }
}

}  // namespace
}  // namespace sigil
