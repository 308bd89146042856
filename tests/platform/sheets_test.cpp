// SPDX-License-Identifier: MIT
// The character sheets and pictures the build draws beside the program, read
// back the way the program reads them.

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/games/mode_catalogue.h"
#include "core/name/char_table.h"

namespace sigil {
namespace {

// Decodes the drawn GIF sheets and PNG pictures through Qt and checks their sizes, shapes and
// colours. Sheets() drives most sheet tests: each row ties a file to the character table and
// family that decide which cells must show ink. SheetFilesTest decodes those sheets once and
// shares the images; its tests reach single cells through CellPixel, while InkMask and MeanInk
// reduce cells to shapes or colours that can be compared. File locations come from environment
// variables, which must be set before the run.
constexpr int kCell = 16;

// A std::string must not be built from a null pointer, so an unset variable is turned into an
// empty string.
std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

QString DataPath(const std::string& relative) {
  return QString::fromStdString(FromEnvironment("SIGILCRAFT_TEST_DATA_DIR") + "/" + relative);
}

// One pixel format for all pictures lets the tests compare raw pixel values, and whole images with
// ==, which also takes the format into account. A file that cannot be read gives a null image of
// size 0 x 0.
QImage Load(const QString& path) { return QImage(path).convertToFormat(QImage::Format_ARGB32); }

enum class Family {
  kQuake3,     // Windows-1252 text, control bytes as the Quake fonts' pictures
  kQuakeFont,  // the Quake-family console font
  kPlain,      // Windows-1252 text, control bytes as abbreviations
};

// Gives cell n the single byte n, so ExpectInk asks for ink in each cell but 0x20. Built on first
// use and kept for the whole run, as callers hold references into it.
const CharTable& EveryByte() {
  static const CharTable table = [] {
    CharTable bytes;
    // The count-and-character constructor keeps cell 0 as a string of one NUL. An empty string
    // would pass for spaces in IsSpaces, and cell 0 would be expected blank.
    for (int cell = 0; cell < kCellCount; ++cell)
      bytes.Set(cell, std::string(1, static_cast<char>(cell)));
    return bytes;
  }();
  return table;
}

struct SheetCase {
  // Relative to the test data folder, and also the key under which SheetFilesTest keeps the
  // decoded image.
  const char* path;
  // Kept as a function and called at each use, so building Sheets() builds no table.
  const CharTable& (*table)();
  Family family;
};

// A sheet that a mode or a Quake III colour names must have a row here, or
// EverySheetAModeOrColourLoadsIsDrawn fails.
const std::vector<SheetCase>& Sheets() {
  static const std::vector<SheetCase> sheets = {
      {"q3a/q3-white.gif", Quake3Table, Family::kQuake3},
      {"q3a/q3-red.gif", Quake3Table, Family::kQuake3},
      {"q3a/q3-black.gif", Quake3Table, Family::kQuake3},
      {"q3a/q3-magenta.gif", Quake3Table, Family::kQuake3},
      {"q3a/q3-green.gif", Quake3Table, Family::kQuake3},
      {"q3a/q3-yellow.gif", Quake3Table, Family::kQuake3},
      {"q3a/q3-blue.gif", Quake3Table, Family::kQuake3},
      {"q3a/q3-cyan.gif", Quake3Table, Family::kQuake3},
      {"qw/quakeworld.gif", QuakeEngineTable, Family::kQuakeFont},
      {"q2/quake2.gif", QuakeEngineTable, Family::kQuakeFont},
      {"hex/hexen.gif", QuakeEngineTable, Family::kQuakeFont},
      {"jumpgate/jumpgate.gif", QuakeEngineTable, Family::kPlain},
      {"generic/ascii.gif", AsciiTable, Family::kPlain},
      {"jka/jka-console.gif", JediTable, Family::kPlain},
      {"jk2/jk2-console.gif", JediTable, Family::kPlain},
      // Every cell drawn: the ones a Warfork name cannot hold greyed.
      {"wf/wf-console.gif", EveryByte, Family::kPlain},
  };
  return sheets;
}

// Alpha is masked off, so any colour but pure black counts, dark shadows included.
bool IsInk(QRgb pixel) { return (pixel & 0xFFFFFF) != 0; }

// Cells run left to right, 16 to a row: cell 0x41 (65) is column 1, row 4, so its top left pixel
// is (16, 64). Keep x and y within 0 to 15, or the pixel belongs to another cell.
QRgb CellPixel(const QImage& sheet, int cell, int x, int y) {
  return sheet.pixel(kCell * (cell % 16) + x, kCell * (cell / 16) + y);
}

bool CellHasInk(const QImage& sheet, int cell) {
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) {
      if (IsInk(CellPixel(sheet, cell, x, y))) return true;
    }
  }
  return false;
}

// Holds 256 flags, row by row. Colour is dropped, so the same glyph drawn in two colours gives
// equal masks.
std::vector<bool> InkMask(const QImage& sheet, int cell) {
  std::vector<bool> mask;
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < kCell; ++x) mask.push_back(IsInk(CellPixel(sheet, cell, x, y)));
  }
  return mask;
}

// Also true for an empty code, so a cell without a code is expected to be blank.
bool IsSpaces(const std::string& code) { return code.find_first_not_of(' ') == std::string::npos; }

// A cell shows something unless its code is a space; the Quake-family fonts
// also draw nothing for a few bytes of their own (0x00, 0x0C, 0x8A, 0x8C and
// the second-colour space 0xA0).
bool ExpectInk(const SheetCase& sheet, int cell) {
  const std::string& code = sheet.table()[cell];
  if (IsSpaces(code)) return false;
  if (sheet.family != Family::kQuakeFont) return true;
  // The cast matters where char is signed: 0x8A would be negative there and never equal the
  // constants below.
  const auto byte = static_cast<unsigned char>(code[0]);
  return byte != 0x00 && byte != 0x0C && byte != 0x8A && byte != 0x8C && byte != 0xA0;
}

// The pieces that continue a bar begun in the cell to their left.
bool IsJoiningBarPiece(const SheetCase& sheet, int cell) {
  const std::string& code = sheet.table()[cell];
  // A bar piece is a single byte; longer codes and empty ones are ruled out before code[0] is
  // read.
  if (code.size() != 1) return false;
  const auto byte = static_cast<unsigned char>(code[0]);
  switch (sheet.family) {
    case Family::kQuake3:
      return byte == 0x1E || byte == 0x1F;
    case Family::kQuakeFont:
      // 0x9E and 0x9F are 0x1E and 0x1F with 0x80 added, the offset between the two colours of
      // these fonts.
      return byte == 0x1E || byte == 0x1F || byte == 0x81 || byte == 0x82 || byte == 0x9E ||
             byte == 0x9F;
    case Family::kPlain:
      return false;
  }
  // Reached only by a value outside the enumeration. The switch has no default, so a compiler can
  // warn when a new family is not handled.
  return false;
}

class SheetFilesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A sheet that cannot be read is stored as a null image without failing here; the size check
    // in the first fixture test reports it.
    for (const SheetCase& sheet : Sheets()) images_[sheet.path] = Load(DataPath(sheet.path));
  }
  // at() throws for a path that has no row in Sheets(), where operator[] would quietly add a null
  // image.
  static const QImage& Image(const std::string& path) { return images_.at(path); }

 private:
  static inline std::map<std::string, QImage> images_;
};

// Works one way only: each wanted sheet must be listed and load at full size, but a listed sheet
// that nothing wants is no failure.
TEST(SheetsTest, EverySheetAModeOrColourLoadsIsDrawn) {
  std::set<std::string> drawn;
  for (const SheetCase& sheet : Sheets()) drawn.insert(sheet.path);
  std::vector<std::string> wanted;
  for (const ModeEntry& entry : ModeCatalogue()) {
    // An entry with an empty sheet name asks for no file.
    if (!entry.sheet.empty()) wanted.emplace_back(entry.sheet);
  }
  for (const Quake3Color& color : kQuake3Colors) wanted.emplace_back(color.sheet_file);
  for (const std::string& path : wanted) {
    EXPECT_TRUE(drawn.count(path)) << path;
    EXPECT_EQ(Load(DataPath(path)).size(), QSize(256, 256)) << path;
  }
}

TEST_F(SheetFilesTest, EverySheetIsAnOpaque256PixelSquareGif) {
  for (const SheetCase& sheet : Sheets()) {
    SCOPED_TRACE(sheet.path);
    QImageReader reader(DataPath(sheet.path));
    EXPECT_EQ(reader.format(), "gif");
    const QImage& image = Image(sheet.path);
    // An assertion that ends the test, because the pixel loops of the other tests count on 16
    // cells of 16 pixels, 256 in all, each way.
    ASSERT_EQ(image.size(), QSize(16 * kCell, 16 * kCell));
    // Gathered into one flag, so a transparent sheet gives one failure rather than one for each of
    // its 65536 pixels.
    bool opaque = true;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) opaque = opaque && qAlpha(image.pixel(x, y)) == 255;
    }
    EXPECT_TRUE(opaque);
  }
}

TEST_F(SheetFilesTest, CellsHaveInkExactlyWhereTheirCodeShowsSomething) {
  for (const SheetCase& sheet : Sheets()) {
    SCOPED_TRACE(sheet.path);
    // Comparing the list with an empty one makes the failure message print the cell numbers.
    std::vector<int> wrong;
    for (int cell = 0; cell < kCellCount; ++cell) {
      // Fails both ways: a glyph that was not drawn and stray ink in a cell that should be blank.
      if (CellHasInk(Image(sheet.path), cell) != ExpectInk(sheet, cell)) wrong.push_back(cell);
    }
    EXPECT_EQ(wrong, std::vector<int>{});
  }
}

TEST_F(SheetFilesTest, InkNeverTouchesTheNeighbouringCells) {
  // Every cell keeps its top row and left column clear, so its ink is at least
  // a pixel away from the ink of the cells above and to the left. Only bar
  // pieces reach their left edge, where they continue the piece beside them.
  for (const SheetCase& sheet : Sheets()) {
    SCOPED_TRACE(sheet.path);
    const QImage& image = Image(sheet.path);
    std::vector<int> touching;
    for (int cell = 0; cell < kCellCount; ++cell) {
      bool ok = true;
      for (int i = 0; i < kCell; ++i) ok = ok && !IsInk(CellPixel(image, cell, i, 0));
      for (int y = 0; y < kCell; ++y) {
        if (!IsInk(CellPixel(image, cell, 0, y))) continue;
        // The column test must come before the neighbour is read: for cell 16, cell - 1 is 15, at
        // the far right of the row above, and for cell 0 it would be -1. The neighbour must have
        // ink in its last column at the same height y.
        const bool continues = IsJoiningBarPiece(sheet, cell) && cell % 16 != 0 &&
                               IsInk(CellPixel(image, cell - 1, kCell - 1, y));
        ok = ok && continues;
      }
      if (!ok) touching.push_back(cell);
    }
    EXPECT_EQ(touching, std::vector<int>{});
  }
}

TEST_F(SheetFilesTest, QuakeThreeColourSheetsDifferOnlyInColour) {
  // Pixel by pixel, each sheet's colours stand one for one for the white
  // sheet's: same ink, same shadow, same black background.
  const QImage& white = Image("q3a/q3-white.gif");
  for (const SheetCase& sheet : Sheets()) {
    if (sheet.family != Family::kQuake3) continue;
    SCOPED_TRACE(sheet.path);
    const QImage& other = Image(sheet.path);
    // Both directions are needed. If face and shadow both turned red, `forward` would still be
    // consistent, but `backward` would hold red for the face and fail at the first shadow pixel.
    std::map<QRgb, QRgb> forward;
    std::map<QRgb, QRgb> backward;
    bool one_for_one = true;
    for (int y = 0; y < white.height(); ++y) {
      for (int x = 0; x < white.width(); ++x) {
        const QRgb a = white.pixel(x, y);
        const QRgb b = other.pixel(x, y);
        // try_emplace stores the pair only when the key is new and otherwise returns the earlier
        // entry, so each later pixel is held against the first one of its colour.
        one_for_one = one_for_one && forward.try_emplace(a, b).first->second == b &&
                      backward.try_emplace(b, a).first->second == a;
      }
    }
    EXPECT_TRUE(one_for_one);
    // If the white sheet had no black pixel, operator[] would add 0, which differs from qRgb(0, 0,
    // 0), 0xFF000000, so that fails too.
    EXPECT_EQ(forward[qRgb(0, 0, 0)], qRgb(0, 0, 0));
  }
}

// Needs a sheet with at least one inked pixel, as the largest entry is dereferenced unchecked. On
// a tie the lowest colour value wins, since the map is sorted and max_element keeps the first.
QRgb MostCommonInk(const QImage& sheet) {
  std::map<QRgb, int> counts;
  for (int y = 0; y < sheet.height(); ++y) {
    for (int x = 0; x < sheet.width(); ++x) {
      if (IsInk(sheet.pixel(x, y))) ++counts[sheet.pixel(x, y)];
    }
  }
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

TEST_F(SheetFilesTest, EachPlainSheetWearsItsColour) {
  // Each channel of the glyphs' colour is either full (at least 0xC0) or off
  // (at most 0x60): Quake III's saturated primaries, plain white elsewhere.
  struct Expected {
    const char* path;
    bool red, green, blue;
  };
  const Expected cases[] = {
      {"q3a/q3-white.gif", true, true, true},    {"q3a/q3-red.gif", true, false, false},
      {"q3a/q3-magenta.gif", true, false, true}, {"q3a/q3-green.gif", false, true, false},
      {"q3a/q3-yellow.gif", true, true, false},  {"q3a/q3-blue.gif", false, false, true},
      {"q3a/q3-cyan.gif", false, true, true},    {"jumpgate/jumpgate.gif", true, true, true},
      {"generic/ascii.gif", true, true, true},
  };
  // A channel between the bounds, such as 0x80, fails whether full or off is asked for.
  auto level = [](int channel, bool full) { return full ? channel >= 0xC0 : channel <= 0x60; };
  for (const Expected& expected : cases) {
    SCOPED_TRACE(expected.path);
    const QRgb ink = MostCommonInk(Image(expected.path));
    EXPECT_TRUE(level(qRed(ink), expected.red) && level(qGreen(ink), expected.green) &&
                level(qBlue(ink), expected.blue))
        << QColor(ink).name().toStdString();
  }
}

TEST_F(SheetFilesTest, BlackSheetShowsDarkGlyphsWithALightEdge) {
  const QImage& black = Image("q3a/q3-black.gif");
  const QColor face(MostCommonInk(black));
  // The most common ink is taken as the face, and its brightest channel must still be dark.
  EXPECT_LE(std::max({face.red(), face.green(), face.blue()}), 0x60);
  // Every glyph carries light pixels, so none vanishes on the black grid.
  std::vector<int> unseen;
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (!CellHasInk(black, cell)) continue;
    // QColor::value() is the largest of the three channels, so one channel at 0xA0 is enough to
    // make a pixel light.
    bool light = false;
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x)
        light = light || QColor(CellPixel(black, cell, x, y)).value() >= 0xA0;
    }
    if (!light) unseen.push_back(cell);
  }
  EXPECT_EQ(unseen, std::vector<int>{});
}

// Averages over both end cells and those between. The black background falls under the brightness
// bound too, so the share of a cell that its glyph fills does not darken the result.
QColor MeanInk(const QImage& sheet, int first_cell, int last_cell) {
  long long r = 0;
  long long g = 0;
  long long b = 0;
  long long n = 0;
  for (int cell = first_cell; cell <= last_cell; ++cell) {
    for (int y = 0; y < kCell; ++y) {
      for (int x = 0; x < kCell; ++x) {
        const QRgb p = CellPixel(sheet, cell, x, y);
        // The glyphs' faces only, not their dark shadows.
        if (QColor(p).value() < 0x60) continue;
        r += qRed(p);
        g += qGreen(p);
        b += qBlue(p);
        ++n;
      }
    }
  }
  // With no bright pixel there is nothing to divide by, and black is returned instead.
  if (n == 0) return QColor(0, 0, 0);
  return QColor(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
}

// Sums the channel differences, from 0 for equal colours to 765 between black and white: (200,
// 100, 0) and (160, 100, 0) are 40 apart.
int Distance(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
         std::abs(a.blue() - b.blue());
}

TEST_F(SheetFilesTest, QuakeFontsRepeatTheirTextInTheSecondColour) {
  const CharTable& table = QuakeEngineTable();
  for (const char* path : {"qw/quakeworld.gif", "q2/quake2.gif", "hex/hexen.gif"}) {
    SCOPED_TRACE(path);
    const QImage& sheet = Image(path);
    std::vector<int> differing_shapes;
    // The printable ASCII cells without the space; adding 0x80 gives their partners, 0xA1 to 0xFE.
    // Cell 0x41 is compared with cell 0xC1 when their codes begin with bytes 0x80 apart.
    for (int cell = 0x21; cell <= 0x7E; ++cell) {
      // Skip the cells whose table entry is not the byte pair n, n + 0x80.
      if (static_cast<unsigned char>(table[cell][0]) + 0x80 !=
          static_cast<unsigned char>(table[cell + 0x80][0])) {
        continue;
      }
      if (InkMask(sheet, cell) != InkMask(sheet, cell + 0x80)) differing_shapes.push_back(cell);
    }
    EXPECT_EQ(differing_shapes, std::vector<int>{});
    // The means take in the whole ranges, cells skipped above included.
    EXPECT_GE(Distance(MeanInk(sheet, 0x21, 0x7E), MeanInk(sheet, 0xA1, 0xFE)), 120);
  }
}

TEST_F(SheetFilesTest, QuakeFamilySheetsAreToldApartByTheirColours) {
  const char* paths[] = {"qw/quakeworld.gif", "q2/quake2.gif", "hex/hexen.gif"};
  for (int i = 0; i < 3; ++i) {
    // Starting at i + 1 visits each of the three pairs once and never compares a sheet with
    // itself.
    for (int j = i + 1; j < 3; ++j) {
      SCOPED_TRACE(std::string(paths[i]) + " and " + paths[j]);
      const QImage& a = Image(paths[i]);
      const QImage& b = Image(paths[j]);
      // The first colours may lie closer together than the second ones, which must be 120 apart.
      EXPECT_GE(Distance(MeanInk(a, 0x21, 0x7E), MeanInk(b, 0x21, 0x7E)), 40);
      EXPECT_GE(Distance(MeanInk(a, 0xA1, 0xFE), MeanInk(b, 0xA1, 0xFE)), 120);
    }
  }
}

TEST(PictureFilesTest, EachPictureHasItsSize) {
  const std::pair<const char*, QSize> cases[] = {
      {"bevel-top-left", {14, 14}},    {"bevel-top-right", {14, 14}},
      {"bevel-bottom-left", {14, 14}}, {"bevel-bottom-right", {14, 14}},
      {"bevel-left", {14, 1}},         {"bevel-right", {14, 1}},
      {"bevel-top", {1, 14}},          {"bevel-bottom", {1, 14}},
      {"banner", {136, 31}},           {"icon-32", {32, 32}},
      {"icon-16", {16, 16}},           {"about-icon", {32, 32}},
      {"hand-cursor", {32, 32}},       {"icon-48", {48, 48}},
      {"icon-64", {64, 64}},           {"icon-128", {128, 128}},
      {"icon-256", {256, 256}},
  };
  for (const auto& [name, size] : cases) {
    SCOPED_TRACE(name);
    QImageReader reader(DataPath(std::string("pictures/") + name + ".png"));
    EXPECT_EQ(reader.format(), "png");
    // The reader gives the size without decoding the pixels, so this test does not notice damaged
    // picture data.
    EXPECT_EQ(reader.size(), size);
  }
}

QImage Picture(const char* name) {
  return Load(DataPath(std::string("pictures/") + name + ".png"));
}

TEST(PictureFilesTest, FrameEdgesContinueTheirCorners) {
  // Stretched along the panel's sides, the edges must meet the corners without a seam.
  const QImage top_left = Picture("bevel-top-left");
  const QImage top_right = Picture("bevel-top-right");
  const QImage bottom_left = Picture("bevel-bottom-left");
  const QImage bottom_right = Picture("bevel-bottom-right");
  const QImage left = Picture("bevel-left");
  const QImage right = Picture("bevel-right");
  const QImage top = Picture("bevel-top");
  const QImage bottom = Picture("bevel-bottom");
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(i);
    // The left edge is a single row of 14 pixels. The last row (13) of the corner above it and the
    // first row (0) of the corner below must both equal that row; the right side works alike.
    EXPECT_EQ(top_left.pixel(i, 13), left.pixel(i, 0));
    EXPECT_EQ(bottom_left.pixel(i, 0), left.pixel(i, 0));
    EXPECT_EQ(top_right.pixel(i, 13), right.pixel(i, 0));
    EXPECT_EQ(bottom_right.pixel(i, 0), right.pixel(i, 0));
    // The same for columns: the top and bottom edges are one pixel wide and meet column 13 of the
    // left corner and column 0 of the right one.
    EXPECT_EQ(top_left.pixel(13, i), top.pixel(0, i));
    EXPECT_EQ(top_right.pixel(0, i), top.pixel(0, i));
    EXPECT_EQ(bottom_left.pixel(13, i), bottom.pixel(0, i));
    EXPECT_EQ(bottom_right.pixel(0, i), bottom.pixel(0, i));
  }
  // The panel is black: the ridge is drawn on black, with black inside it.
  EXPECT_EQ(left.pixel(13, 0), qRgb(0, 0, 0));
  EXPECT_NE(left.pixel(1, 0), qRgb(0, 0, 0));
}

TEST(PictureFilesTest, CursorPointsWithItsFingertipAtTheHotSpot) {
  const QImage cursor = Picture("hand-cursor");
  ASSERT_EQ(cursor.size(), QSize(32, 32));
  int top = -1;
  std::vector<int> tip;
  // Stops after the first row with a pixel that is not fully clear, but finishes that row, so
  // `tip` holds all its columns from left to right.
  for (int y = 0; y < 32 && top < 0; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (qAlpha(cursor.pixel(x, y)) != 0) {
        top = y;
        tip.push_back(x);
      }
    }
  }
  // The fingertip's outline is the top row; the hot spot (12, 1) is the
  // middle of the finger just below it.
  EXPECT_EQ(top, 0);
  // Guards front() and back() below: a fully clear picture leaves `tip` empty.
  ASSERT_FALSE(tip.empty());
  // Integer division lets an outline of even width pass: columns 11 to 14 give 25 / 2 = 12, as do
  // 11 to 13.
  EXPECT_EQ((tip.front() + tip.back()) / 2, 12);
  EXPECT_EQ(qAlpha(cursor.pixel(12, 1)), 255);
  EXPECT_EQ(qAlpha(cursor.pixel(31, 31)), 0);
}

TEST(PictureFilesTest, IconsKeepToSixteenColours) {
  for (const char* name : {"icon-32", "icon-16", "about-icon"}) {
    SCOPED_TRACE(name);
    const QImage icon = Picture(name);
    // Alpha is part of the value, so a clear background takes up one of the sixteen.
    std::set<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y) {
      for (int x = 0; x < icon.width(); ++x) colours.insert(icon.pixel(x, y));
    }
    EXPECT_LE(colours.size(), 16u);
  }
}

TEST(PictureFilesTest, ProgramIconIsARoundedTileAtEverySize) {
  // The desktop shows these on any background: the rounded corners must be
  // clear and the tile itself solid, with the gold letter in its middle.
  for (const char* name : {"icon-16", "icon-32", "icon-48", "icon-64", "icon-128", "icon-256"}) {
    SCOPED_TRACE(name);
    const QImage icon = Picture(name);
    ASSERT_FALSE(icon.isNull());
    // Serves as the last row as well, which holds because the icons are square.
    const int last = icon.width() - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}}) {
      EXPECT_EQ(qAlpha(icon.pixel(x, y)), 0) << x << "," << y;
    }
    bool solid = true;
    // Looks only at the middle half of the top and centre rows, leaving the sides to the rounding.
    // For icon-16 that is x from 4 to 11 at y = 0 and y = 8.
    for (int i = icon.width() / 4; i < icon.width() * 3 / 4; ++i) {
      solid = solid && qAlpha(icon.pixel(i, 0)) == 255 &&
              qAlpha(icon.pixel(i, icon.height() / 2)) == 255;
    }
    EXPECT_TRUE(solid);
    // Gold: red well above blue somewhere in the middle third.
    bool gold = false;
    for (int y = icon.height() / 3; y < icon.height() * 2 / 3; ++y) {
      for (int x = icon.width() / 3; x < icon.width() * 2 / 3; ++x) {
        const QRgb p = icon.pixel(x, y);
        // The gap to blue keeps white from passing as gold: 255 - 255 is 0, below 0x40. One
        // matching pixel is enough.
        gold = gold || (qRed(p) >= 0xA0 && qRed(p) - qBlue(p) >= 0x40);
      }
    }
    EXPECT_TRUE(gold);
  }
}

TEST(ContactSheetTest, CommittedCopyShowsWhatTheGeneratorDrawsToday) {
  const QImage drawn = Load(QString::fromStdString(FromEnvironment("SIGILCRAFT_CONTACT_SHEET")));
  const QImage committed =
      Load(QString::fromStdString(FromEnvironment("SIGILCRAFT_COMMITTED_CONTACT_SHEET")));
  // Two null images compare equal, so without these two checks the test would pass when neither
  // file could be read.
  ASSERT_FALSE(drawn.isNull());
  ASSERT_FALSE(committed.isNull());
  EXPECT_TRUE(drawn == committed)
      << "copy the build's contact-sheet.png over tools/sheetgen/contact-sheet.png";
}

}  // namespace
}  // namespace sigil
