// SPDX-License-Identifier: MIT
#include "core/formats/name_line_finder.h"

#include <gtest/gtest.h>

#include <random>

namespace sigil {
namespace {

std::optional<std::string> ValueSetBy(std::string_view line) {
  const std::optional<NameValue> name = NameSetBy(line);
  if (!name) return std::nullopt;
  return name->value;
}

// Console lines, read as ioquake3 reads them (each case was run through its
// dedicated server and read back from the config it wrote).
TEST(NameSetByTest, ReadsALineAsTheConsoleDoes) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"name \"Bob\"", "Bob"},
      {"NAME Delta  Echo // a comment", "Delta Echo"},
      {"set name \"Golf\" \"Hotel\"", "Golf Hotel"},
      {"seta name Ind\"ia x\"", "Ind ia x"},
      {"setu name \"Juliet", "Juliet"},
      {"seta name \"Ab/*x*/c\" /*y*/ \"d\"", "Ab/*x*/c"},
      {"seta name \"A\"B;seta foo 1", "A B"},
      {"seta name Ab\xE9"
       "cd",
       "Ab cd"},  // unquoted, high bytes separate like blanks
      {"seta name \"Ab\xE9"
       "cd\"",
       "Ab\xE9"
       "cd"},
      {"seta name \"x\"; sets NAME \"y\"; seta rate 1", "y"},
      {"name \"a;b\"", "a;b"},
      {"\tname\tBob", "Bob"},
      {"name", std::nullopt},  // prints the name
      {"seta name", std::nullopt},
      {"// name \"Bob\"", std::nullopt},
      {"seta rate 1 // name \"Bob\"", std::nullopt},
      {"seta namex \"Bob\"", std::nullopt},
      {"say name Bob", std::nullopt},
      {"set \"name\" Bob", "Bob"},
  };
  for (const auto& [line, value] : cases) {
    EXPECT_EQ(ValueSetBy(line), value) << testing::PrintToString(line);
  }
}

// Where the game keeps the name in "_cl_name" (Quake, Hexen II, DarkPlaces),
// "name" is a command: "_cl_name" takes one argument, "name" the rest of the
// line, and setting a variable called "name" sets nothing. Elsewhere
// "_cl_name" is no name at all.
TEST(NameSetByTest, ReadsTheVariableEachGameKeepsTheNameIn) {
  struct Case {
    std::string line;
    std::optional<std::string> cl_name;  // NameVariable::kClName
    std::optional<std::string> name;     // NameVariable::kName
  };
  const Case cases[] = {
      {"seta \"_cl_name\" \"Bob\"", "Bob", std::nullopt},
      {"\"_cl_name\" \"Bob\"", "Bob", std::nullopt},
      {"_cl_name Bob Smith", "Bob", std::nullopt},
      {"set _CL_NAME \"Bob\" \"player name\"", "Bob", std::nullopt},
      {"name Bob Smith", "Bob Smith", "Bob Smith"},
      {"seta name \"Bob\"", std::nullopt, "Bob"},
      {"set name Bob", std::nullopt, "Bob"},
      {"_cl_name", std::nullopt, std::nullopt},
      {"seta _cl_name", std::nullopt, std::nullopt},
      {"seta \"_cl_namex\" \"Bob\"", std::nullopt, std::nullopt},
      {"seta \"cl_name\" \"Bob\"", std::nullopt, std::nullopt},
      {"seta \"_cl_name\" \"A\"; name B", "B", "B"},
      {"name B; \"_cl_name\" \"A\"", "A", "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<NameValue> cl_name = NameSetBy(c.line, NameVariable::kClName);
    EXPECT_EQ(cl_name ? std::optional(cl_name->value) : std::nullopt, c.cl_name);
    EXPECT_EQ(ValueSetBy(c.line), c.name);
  }
}

TEST(NameSetByTest, KnowsWhereEachByteOfTheValueCameFrom) {
  const std::string line = "seta name Ab  \"c d\"";
  const std::optional<NameValue> name = NameSetBy(line);
  ASSERT_TRUE(name);
  EXPECT_EQ(name->value, "Ab c d");
  EXPECT_EQ(name->source, (std::vector<std::size_t>{10, 11, 15, 15, 16, 17}));
}

struct FileCase {
  const char* what;
  std::string bytes;
  std::optional<std::string> line;
  std::int64_t number = 0;
};

std::optional<NameLine> Find(std::string_view bytes) {
  NameLineFinder finder;
  finder.Feed(bytes);
  finder.Finish();
  return finder.found();
}

TEST(NameLineFinderTest, TheLastLineThatSetsTheNameWins) {
  using namespace std::string_literals;
  const FileCase cases[] = {
      {"several name lines", "seta name \"A\"\nseta rate 1\nseta name \"B\"\nseta model x\n",
       "seta name \"B\"", 3},
      {"set, seta, setu", "set name A\r\nseta name B\r\nsetu name C\r\n", "setu name C", 3},
      {"comments", "seta name \"A\" // mine\n// seta name \"B\"\nseta x 1 // name B\n",
       "seta name \"A\" // mine", 1},
      {"no line end at the end", "seta rate 1\nname Bob", "name Bob", 2},
      {"lone CR ends a line", "seta name A\rseta name B\rseta rate 1", "seta name B", 2},
      {"CR LF is one line end", "\r\n\r\nname A\r\n", "name A", 3},
      {"no name line", "seta rate 25000\nbind x \"say name\"\n", std::nullopt},
      {"empty file", "", std::nullopt},
      // The game reads the file as a C string: a NUL ends it, mid-line too
      // (ioquake3 takes "Be" from this file).
      {"NUL splits a name line",
       "seta name \"Alpha\"\nseta name \"Be\0ta\"\nseta name \"Gamma\"\n"s, "seta name \"Be", 2},
      {"NUL before any name", "\0seta name A\n"s, std::nullopt},
  };
  for (const FileCase& c : cases) {
    const std::optional<NameLine> found = Find(c.bytes);
    ASSERT_EQ(found.has_value(), c.line.has_value()) << c.what;
    if (found) {
      EXPECT_EQ(found->text, *c.line) << c.what;
      EXPECT_EQ(found->number, c.number) << c.what;
    }
  }
}

// However a file arrives in chunks (a CR LF torn apart, a line over many
// reads), the finder sees the same lines.
TEST(NameLineFinderTest, AnyChunkingFindsTheSameLine) {
  const std::string file =
      "// config\r\nseta name \"first\"\r\nseta rate 1\rseta name \"^1Second\" // x\r\n"
      "bind x \"name y\"\nseta model sarge\r\n";
  const std::optional<NameLine> whole = Find(file);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->number, 4);
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    NameLineFinder finder;
    for (std::size_t at = 0; at < file.size();) {
      const std::size_t size = std::uniform_int_distribution<std::size_t>(0, 6)(random);
      finder.Feed(std::string_view(file).substr(at, size));
      at += size;
    }
    finder.Finish();
    ASSERT_EQ(finder.found()->text, whole->text);
    ASSERT_EQ(finder.found()->number, whole->number);
  }
}

TEST(NameLineFinderTest, HoldsOneCutLineAtATimeAndStopsAtANul) {
  NameLineFinder finder;
  const std::string long_run(1 << 16, 'x');
  finder.Feed("seta name \"");
  for (int i = 0; i < 64; ++i) finder.Feed(long_run);  // a 4 MiB line
  finder.Feed("\"\nseta rate 1\n");
  ASSERT_TRUE(finder.found());
  EXPECT_EQ(finder.found()->text.size(), NameLineFinder::kMaxLineBytes);
  EXPECT_EQ(finder.found()->number, 1);
  EXPECT_FALSE(finder.ended());
  finder.Feed(std::string("name A\0name B\n", 14));
  EXPECT_TRUE(finder.ended());
  finder.Feed("name C\n");
  finder.Finish();
  EXPECT_EQ(finder.found()->text, "name A");
}

}  // namespace
}  // namespace sigil
