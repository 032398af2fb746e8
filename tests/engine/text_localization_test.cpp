/*
 * Checks how Localization turns a tab-separated catalogue on disk into terms, keeps the chosen
 * language and reports bad lines. Tests that bring their own catalogue write it through TextWorld,
 * which points the packaged and data folders at temporary directories, and then query
 * Localization's static functions. The data folder belongs to the test rather than to TextWorld,
 * so one test can build several worlds over it and see what a restart keeps. A null Str means
 * there is no term and an empty one means a blank cell, and the expectations keep the two apart.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "Fixtures.h"
#include "engine/text/Localization.h"

using namespace engine_test;

namespace fs = std::filesystem;

namespace {
// The folder lives as long as this object, so the object has to outlive whatever reads or writes
// there. A copy would name the same folder, which would vanish with the first of the two to be
// destroyed.
struct CatalogueTempDir {
  fs::path path;
  CatalogueTempDir() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("shorehold-text-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~CatalogueTempDir() {
    // With an error code, remove_all reports a failure through ec instead of throwing out of the
    // destructor, which would end the program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

const std::string kArabic = "\xE1\xBA\xA2 R\xE1\xBA\xADp (Arabic)";
const std::string kSalam = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";           // U+0633 U+0644 U+0627 U+0645
// Lam and alef join into one ligature, so four letters show as three forms. The word's last letter
// comes first because the string is in display order.
const std::string kSalamShown = "\xEF\xBB\xA1\xEF\xBB\xBC\xEF\xBA\xB3";  // U+FEE1 U+FEFC U+FEB3
const std::string kPeh = "\xD9\xBE", kPehShown = "\xEF\xAD\x96";         // U+067E, U+FB56

// An engine whose packaged folder holds the given catalogue and whose data folder is `data`.
struct TextWorld {
  // Members are destroyed in reverse order, so the engine is gone before its packaged folder is
  // deleted.
  CatalogueTempDir packaged;
  Engine engine;
  LogCapture log;
  TextWorld(const std::string& catalogue, const fs::path& data) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // paths are set. Binary mode keeps line ends and stray bytes as the test wrote them.
    std::ofstream(packaged.path / Localization::kCatalogueFile, std::ios::binary) << catalogue;
    Application::SetPackagedDataPath(packaged.path.string());
    Application::SetPersistentDataPath(data.string());
  }
};

const std::string kCatalogue = "Key\tEnglish {United States}\t" + kArabic + "\tPersian\n" + "greet\tHello\t" + kSalam +
                               "\t" + kSalam + "\n" + "blank\t\t\t\n" + "letter\tP\t" + kPeh + "\t" + kPeh + "\n" +
                               "mixed\tHi 123 abc\t" + kSalam + " 123 abc\t\n" + "lines\tone\\ntwo\t" + kSalam + "\\n" +
                               kPeh + "\t\n";
}  // namespace

TEST(Localization, TermsByKeyAndLanguage) {
  CatalogueTempDir data;
  TextWorld world(kCatalogue, data.path);
  struct Case {
    std::string language, key;
    Str expected;
  };
  // For Arabic, "mixed" is stored as the word, then 123, then abc. The shown text runs the other
  // way, while 123 and abc keep their own inner order. In "lines" the two lines are shaped apart,
  // so the first stays on top. Persian "mixed" stays empty rather than borrowing the English cell.
  const Case cases[] = {
      {"English {United States}", "greet", "Hello"},
      {"English {United States}", "missing", Str()},
      {"English {United States}", "blank", ""},
      {"English {United States}", "lines", "one\ntwo"},
      {kArabic, "greet", kSalamShown},
      {kArabic, "missing", Str()},
      {kArabic, "blank", ""},
      {kArabic, "mixed", "abc 123 " + kSalamShown},
      {kArabic, "lines", kSalamShown + "\n" + kPehShown},
      {"Persian", "letter", kPehShown},
      {"Persian", "mixed", ""},
      {"German", "greet", Str()},  // no column for the language
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(c.language)) << c.language;
    EXPECT_EQ(Localization::GetTranslation(c.key), c.expected) << c.language << " / " << c.key;
  }
  ASSERT_TRUE(Localization::SetCurrentLanguage(kArabic));
  EXPECT_TRUE(Localization::IsRightToLeft());
  EXPECT_EQ(Localization::GetTranslation("greet", {.fixRtl = false}), Str(kSalam));
  EXPECT_TRUE(Localization::GetTranslation(Str()).IsNull());
  EXPECT_TRUE(Localization::CatalogueErrors().empty());
  // Missing keys and a language without a column give null quietly, with nothing logged.
  EXPECT_TRUE(world.log.entries.empty());
}

TEST(Localization, LanguageSetByExactNameAndKeptAcrossRestarts) {
  CatalogueTempDir data;
  {
    // The block destroys this world and its engine before the next one starts on the same data
    // folder, which acts as a restart.
    TextWorld world(kCatalogue, data.path);
    EXPECT_EQ(Localization::CurrentLanguage(), "English {United States}");
    EXPECT_FALSE(Localization::IsRightToLeft());
    // The count is of the languages Localization knows; this catalogue has columns for only three
    // of them.
    EXPECT_EQ(Localization::Languages().size(), 20u);
    EXPECT_TRUE(Localization::SetCurrentLanguage("Persian"));
    // Other spellings of a known name are refused and change nothing.
    for (const char* other : {"Arabic", "persian", "Persian ", ""}) {
      EXPECT_FALSE(Localization::SetCurrentLanguage(other)) << other;
    }
    EXPECT_FALSE(Localization::SetCurrentLanguage(Str()));
    EXPECT_EQ(Localization::CurrentLanguage(), "Persian");
  }
  {
    TextWorld world(kCatalogue, data.path);
    EXPECT_EQ(Localization::CurrentLanguage(), "Persian");
    EXPECT_EQ(Localization::GetTranslation("letter"), Str(kPehShown));
    EXPECT_TRUE(Localization::SetCurrentLanguage(kArabic));
  }
  {
    TextWorld world(kCatalogue, data.path);
    EXPECT_EQ(Localization::CurrentLanguage(), Str(kArabic));
    // A stored name that is no longer a language falls back to English, with a warning.
    PlayerPrefs::SetString(Localization::kLanguagePref, "Klingon");
  }
  TextWorld world(kCatalogue, data.path);
  EXPECT_EQ(Localization::CurrentLanguage(), "English {United States}");
  ASSERT_EQ(world.log.entries.size(), 1u);
  EXPECT_NE(world.log.entries[0].find("Klingon"), std::string::npos);
}

TEST(Localization, MalformedLinesAreReportedAndTheRestIsUsed) {
  CatalogueTempDir data;
  const std::string catalogue =
      "\xEF\xBB\xBFKey\tEnglish {United States}\tKlingon\tPersian\r\n"  // BOM, CRLF, unknown column
      "ok\tFine\tx\t\r\n"
      "short\tOnly two\r\n"
      "\r\n"
      "\tNo key\tx\t\r\n"
      "ok\tAgain\tx\t\r\n"
      "bad\tA\xFF"
      "B\tx\t\xE0\xA0\r\n"
      "last\tLast\tx\t\r\n";
  TextWorld world(catalogue, data.path);
  EXPECT_EQ(Localization::GetTranslation("ok"), "Fine");
  EXPECT_EQ(Localization::GetTranslation("last"), "Last");
  // A line with too few cells is dropped whole, so even the English text it does have gives no
  // term.
  EXPECT_TRUE(Localization::GetTranslation("short").IsNull());
  EXPECT_EQ(Localization::GetTranslation("bad"),
            "A\xEF\xBF\xBD"
            "B");
  ASSERT_TRUE(Localization::SetCurrentLanguage("Persian"));
  EXPECT_EQ(Localization::GetTranslation("bad"), "\xEF\xBF\xBD");
  const std::vector<std::string> expected = {
      "line 1: column 3 names no known language: 'Klingon'",
      "line 3: expected 4 cells, found 2",
      "line 5: the key is empty",
      "line 6: the key 'ok' is repeated; its first line is used",
      "line 7: invalid UTF-8 in column 2 was replaced",
      "line 7: invalid UTF-8 in column 4 was replaced",
  };
  EXPECT_EQ(Localization::CatalogueErrors(), expected);
  EXPECT_EQ(world.log.entries.size(), expected.size());
}

TEST(Localization, UnreadableCatalogueGivesNoTerms) {
  CatalogueTempDir data;
  {
    // A wrong first heading rejects the whole catalogue: the row below it gives no term and no
    // further error.
    TextWorld world("English\tGerman\nok\tFine\n", data.path);
    EXPECT_TRUE(Localization::GetTranslation("ok").IsNull());
    ASSERT_EQ(Localization::CatalogueErrors().size(), 1u);
    EXPECT_EQ(Localization::CatalogueErrors()[0],
              "line 1: the first column must be headed \"Key\"; no terms were read");
  }
  TextWorld world("", data.path);
  // The file goes after TextWorld has set the paths, so this case relies on the catalogue being
  // read on first use and not when the path is set.
  fs::remove(world.packaged.path / Localization::kCatalogueFile);
  EXPECT_TRUE(Localization::GetTranslation("ok").IsNull());
  ASSERT_EQ(Localization::CatalogueErrors().size(), 1u);
  EXPECT_NE(Localization::CatalogueErrors()[0].find("could not be read"), std::string::npos);
}

TEST(Localization, PackagedCatalogueReadsCleanly) {
  const char* source = std::getenv("SHOREHOLD_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  CatalogueTempDir data;
  Engine engine;
  Application::SetPackagedDataPath((fs::path(source) / "data").string());
  // A temporary data folder keeps the language chosen below out of any real preferences.
  Application::SetPersistentDataPath(data.path.string());
  EXPECT_EQ(Localization::CatalogueErrors(), std::vector<std::string>{});
  EXPECT_EQ(Localization::GetTranslation("code_ButtonContent_QuitGame"), "Quit game");
  // The leading space and the {0} placeholder must come through as they are: a lookup neither
  // trims nor fills in.
  EXPECT_EQ(Localization::GetTranslation("ui_mission_star_locked"), " + YOU ARE MISSING {0} STARS OF THIS CAMPAIGN");
  // Another language's column reads as its own term.
  ASSERT_TRUE(Localization::SetCurrentLanguage("Japanese"));
  EXPECT_EQ(Localization::GetTranslation("code_ButtonContent_QuitGame"), "ゲームを終了");
}
