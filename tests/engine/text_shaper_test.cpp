#include <gtest/gtest.h>

#include <string>

#include "engine/text/RtlShaper.h"

namespace {
// UTF-8 of a list of code points, so expected presentation forms read as numbers.
std::string U(std::initializer_list<char32_t> points) {
  std::string out;
  for (char32_t c : points) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

const std::string kShaperSalam = U({0x0633, 0x0644, 0x0627, 0x0645});  // logical order
const std::string kShaperSalamShown = U({0xFEE1, 0xFEFC, 0xFEB3});     // joined, display order
}  // namespace

TEST(RtlShaper, JoinsLettersAndReordersEachLine) {
  struct Case {
    const char* name;
    std::string in;
    RtlFixOptions options;
    std::string out;
  };
  const Case cases[] = {
      {"isolated Persian peh", U({0x067E}), {}, U({0xFB56})},
      {"word", kShaperSalam, {}, kShaperSalamShown},
      {"lam alef ligature", U({0x0644, 0x0627}), {}, U({0xFEFB})},
      {"digits and Latin keep reading order", kShaperSalam + " 123 abc", {}, "abc 123 " + kShaperSalamShown},
      {"zero-width non-joiner removed after shaping",
       U({0x06AF, 0x0686, 0x200C, 0x0698}),
       {},
       U({0xFB8A, 0xFB7B, 0xFB94})},
      {"brackets mirrored", "(" + kShaperSalam + ")", {}, "(" + kShaperSalamShown + ")"},
      {"lines keep their order", kShaperSalam + "\n" + U({0x0644, 0x0627}), {}, kShaperSalamShown + "\n" + U({0xFEFB})},
      {"left-to-right text unchanged", "Hello 42", {}, "Hello 42"},
      {"digits reversed on request", kShaperSalam + " 123", {0, false}, "321 " + kShaperSalamShown},
      {"long line broken at a space",
       kShaperSalam + " " + kShaperSalam,
       {4, true},
       kShaperSalamShown + "\n" + kShaperSalamShown},
      {"Latin line broken at the last space that fits", "abc def ghi", {7, true}, "abc def\nghi"},
      {"word longer than a line cut hard", "abcdefgh", {3, true}, "abc\ndef\ngh"},
      {"empty", "", {}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RtlShaper::Fix(std::string_view(c.in), c.options), c.out) << c.name;
  }
}

// A fixed text is known by its presentation forms, so a pass over texts it did not put together
// fixes each one once.
TEST(RtlShaper, AFixedTextIsKnownAndAPlainOneIsNot) {
  const std::string plain[] = {kShaperSalam, U({0x06AF, 0x0686, 0x0698}), "Hello 42", "", U({0x0661, 0x0662})};
  for (const std::string& text : plain) {
    EXPECT_FALSE(RtlShaper::IsFixed(text)) << text;
    const std::string fixed = RtlShaper::Fix(std::string_view(text));
    // Text without Arabic letters comes out unchanged, so it reads "fixed" only if it has letters.
    EXPECT_EQ(RtlShaper::IsFixed(fixed), fixed != text) << text;
  }
  EXPECT_TRUE(RtlShaper::IsFixed(kShaperSalamShown + " 12"));
  EXPECT_TRUE(RtlShaper::IsFixed("x" + U({0xFEFB})));
  EXPECT_FALSE(RtlShaper::IsFixed("\xEF\xBB"));  // a cut sequence
}

TEST(RtlShaper, NullStaysNullAndInvalidUtf8IsReplaced) {
  EXPECT_TRUE(RtlShaper::Fix(Str()).IsNull());
  // A stray continuation byte and a truncated sequence before a lam alef.
  const std::string bad = std::string("\x80") + U({0x0644, 0x0627}) + "\xE0\xA0";
  const Str fixed = RtlShaper::Fix(Str(bad));
  EXPECT_EQ(fixed.Value(), U({0xFFFD}) + U({0xFEFB}) + U({0xFFFD}));
}

TEST(RtlShaper, SurrogatePairIsNeverSplitByAHardBreak) {
  // U+1F600 takes two UTF-16 units; a one-unit line limit must keep it whole.
  const std::string face = "\xF0\x9F\x98\x80";
  EXPECT_EQ(RtlShaper::Fix(std::string_view("a" + face), RtlFixOptions{1, true}), "a\n" + face);
}
