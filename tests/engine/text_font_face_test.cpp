#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "UiFixtures.h"
#include "base/Errors.h"
#include "engine/text/FontFace.h"

using namespace engine_test;

namespace {

namespace fs = std::filesystem;

// DejaVu Sans's design units as FreeType reports them (2048 per em).
struct AdvanceCase {
  char32_t character;
  int units;
};

std::string FontBytes() {
  std::ifstream in(FontFace::DefaultPath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FontFaceFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("shorehold-font-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  fs::path dir_;
};

}  // namespace

TEST(FontFace, AdvancesAndGlyphsAsTheFileSetsThem) {
  auto face = FontFace::Load(FontFace::DefaultPath());
  const AdvanceCase cases[] = {
      {U' ', 651},           {U'A', 1401}, {U'W', 2025}, {U'i', 569}, {U'\u0416', 2206},  // Cyrillic Zhe
      {U'\u0301', 0},         // a combining accent does not move the pen
      {U'\U0001F600', 2135},  // beyond the basic plane: the full-range map
      {U'\u4E2D', 1229},      // not in the face: the missing glyph's advance
  };
  for (const AdvanceCase& c : cases)
    EXPECT_FLOAT_EQ(face->Advance(c.character), c.units / 2048.0f) << static_cast<uint32_t>(c.character);
  EXPECT_EQ(face->GlyphIndex(U'A'), 36u);
  EXPECT_EQ(face->GlyphIndex(U'\U0001F600'), 5857u);
  EXPECT_EQ(face->GlyphIndex(U'\u4E2D'), 0u);
  EXPECT_EQ(face->GlyphIndex(0x110000), 0u);
  EXPECT_FLOAT_EQ(face->Ascent(), 1901 / 2048.0f);
  EXPECT_FLOAT_EQ(face->Descent(), 483 / 2048.0f);
}

TEST(FontFace, TextsAreMeasuredAndWrappedInTheEnginesFace) {
  UiScene s;
  auto label = UiScene::MakeRect("label", s.canvasObject, {0, 0}, {100, 50});
  auto text = label->AddComponent<Text>();
  text->fontSize = 20;
  text->SetText("WWWW WWWW");
  auto fitter = label->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  s.engine.Step();
  // The fixed model: W 10, space 5; both words fit the 100 wide line.
  EXPECT_FLOAT_EQ(text->PreferredWidth(), 85);
  EXPECT_EQ(text->LineCount(), 1);

  auto face = FontFace::Load(FontFace::DefaultPath());
  TextMetrics::SetFace(face);
  const float w = face->Advance(U'W') * 20, space = face->Advance(U' ') * 20;
  EXPECT_FLOAT_EQ(text->PreferredWidth(), 8 * w + space);
  // Four W are 79 wide in the face: the second word goes to a line of its own, and the fitter
  // that sized the rect for one line sizes it again.
  EXPECT_EQ(text->LineCount(), 2);
  s.engine.Step();
  EXPECT_FLOAT_EQ(static_cast<RectTransform*>(label->GetTransform().Get())->Height(), 40);
  // The mesh pens each letter at its advance, and the line ends where it was measured to end.
  text->alignment = TextAnchor::UpperLeft;
  text->SetText("iW");
  const auto mesh = text->BuildMesh();
  ASSERT_EQ(mesh.size(), 8u);
  EXPECT_FLOAT_EQ(mesh[2].position.x - mesh[0].position.x, face->Advance(U'i') * 20);
  EXPECT_FLOAT_EQ(mesh[6].position.x - mesh[0].position.x, text->PreferredWidth());
  // Controls and zero-width joiners take no room; a tab takes a space's.
  text->SetText("i\u200Di\ti");
  EXPECT_FLOAT_EQ(text->PreferredWidth(), 3 * face->Advance(U'i') * 20 + space);

  TextMetrics::SetFace(nullptr);
  text->SetText("WWWW WWWW");
  EXPECT_FLOAT_EQ(text->PreferredWidth(), 85);
}

// The game's face sets what it has a glyph for; a character it lacks is set in the first of its
// fallbacks that has one (Debian's faces for Chinese, Japanese and Korean, Devanagari, Thai).
TEST(FontFace, TheGamesFaceFallsBackOnTheFacesOfTheScriptsItLacks) {
  auto face = FontFace::Default();
  const struct {
    char32_t character;
    const char* file;
  } cases[] = {{U'A', "DejaVuSans.ttf"},
               {U'\u4E2D', "wqy-microhei.ttc"},      // a Chinese character
               {U'\u3042', "wqy-microhei.ttc"},      // Hiragana a
               {U'\uD55C', "wqy-microhei.ttc"},      // a Hangul syllable
               {U'\u0915', "Lohit-Devanagari.ttf"},  // Devanagari ka
               {U'\u0E01', "Loma.ttf"}};             // Thai ko kai
  for (const auto& c : cases) {
    const FontFace& in = face->FaceFor(c.character);
    EXPECT_EQ(fs::path(in.Path()).filename(), c.file) << static_cast<uint32_t>(c.character);
    EXPECT_NE(in.GlyphIndex(c.character), 0u);
    EXPECT_FLOAT_EQ(face->Advance(c.character), in.AdvanceOfGlyph(in.GlyphIndex(c.character)));
  }
  // What no face has keeps the game's face's missing glyph; a face without fallbacks sets only
  // its own glyphs.
  EXPECT_EQ(&face->FaceFor(0x10FFFD), face.get());
  auto alone = FontFace::WithFallbacks(*FontFace::Load(FontFace::DefaultPath()), {});
  EXPECT_EQ(&alone->FaceFor(U'\u4E2D'), alone.get());
  EXPECT_FLOAT_EQ(alone->Advance(U'\u4E2D'), 1229 / 2048.0f);
}

TEST_F(FontFaceFile, AFileThatIsNoUsableFaceIsRefused) {
  const std::string font = FontBytes();
  ASSERT_GT(font.size(), 100000u);
  EXPECT_THROW(FontFace::Load((dir_ / "absent.ttf").string()), IOError);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty.ttf", ""},
      {"text.ttf", "not a font at all, only words"},
      {"directory-cut.ttf", font.substr(0, 40)},                 // the table directory runs past the end
      {"tables-cut.ttf", font.substr(0, 4096)},                  // the tables it lists run past the end
      {"wrong-kind.ttf", "wOFF" + font.substr(4)},               // a compressed web font, not a face file
      {"no-face.ttc", std::string("ttcf\0\1\0\0\0\0\0\0", 12)},  // a collection of none
      {"face-past-end.ttc", std::string("ttcf\0\1\0\0\0\0\0\1\0\xFF\xFF\0", 16)},  // its face is not there
  };
  for (const auto& c : cases) EXPECT_THROW(FontFace::Load(Write(c.name, c.bytes)), InvalidDataError) << c.name;
  // A whole copy loads.
  EXPECT_NO_THROW(FontFace::Load(Write("whole.ttf", font)));
}
