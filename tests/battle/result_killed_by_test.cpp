// The death screen's killed-by wordings on the packaged catalogue: every one has a term in every
// packaged language, and a property reads its term, upper-cased, in the language in use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "BattleFixture.h"
#include "battle/result/KilledByI2.h"
#include "engine/text/Localization.h"

namespace battle_test {
namespace {

class KilledByTerms : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    const char* source = std::getenv("SHOREHOLD_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    fs::copy_file(fs::path(source) / "data" / Localization::kCatalogueFile, Packaged() / Localization::kCatalogueFile);
  }
  void TearDown() override {
    Localization::SetCurrentLanguage(Localization::Languages().front());
    BattleFixture::TearDown();
  }
};

TEST_F(KilledByTerms, EveryWordingReadsInEveryPackagedLanguage) {
  ASSERT_EQ(Localization::Languages().size(), 20u);
  for (const Str& language : Localization::Languages()) {
    ASSERT_TRUE(Localization::SetCurrentLanguage(language));
    for (const TextRule& rule : KilledByI2::Rules()) {
      const Str term = Localization::GetTranslation(Str(rule.key));
      EXPECT_FALSE(term.IsNullOrEmpty()) << rule.key << " in " << language.ValueOr("");
    }
  }
  ASSERT_TRUE(Localization::SetCurrentLanguage(Str("French {France}")));
  EXPECT_EQ(KilledByI2::WallHeart(), Str("TIR AU CŒUR À TRAVERS LE MUR PAR"));
  EXPECT_TRUE(Localization::CatalogueErrors().empty());
}

}  // namespace
}  // namespace battle_test
