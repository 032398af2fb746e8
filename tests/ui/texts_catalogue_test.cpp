// The text catalogue on a small term table: the lookup's fallbacks, the case rules, the guards,
// composite formats and star goals, and the packaged catalogue's English column.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/loop/Engine.h"
#include "engine/text/Culture.h"
#include "engine/text/Localization.h"
#include "engine/text/RtlShaper.h"
#include "services/download/PackageLabels.h"
#include "ui/headless/LayoutCheck.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/LayerName.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/TermFallbacks.h"
#include "ui/texts/TextRules.h"
#include "ui/texts/UITextContent.h"

namespace ui_test {
namespace {

namespace fs = std::filesystem;

const std::string kSalam = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";
const char* kEnglish = "English {United States}";

struct TempDir {
  fs::path path;
  TempDir() {
    std::random_device rd;
    path = fs::temp_directory_path() / ("shorehold-ui-text-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// English, Turkish and Persian terms of a few keys; "hollow" has an empty English term and
// "get_star4_1" a broken format.
struct CatalogueWorld : ::testing::Test {
  TempDir packaged, data;
  Engine engine;
  void SetUp() override {
    std::ofstream out(packaged.path / Localization::kCatalogueFile, std::ios::binary);
    out << "Key\t" << kEnglish << "\tTurkish\tPersian\n"
        << "greet\tHello\tMerhaba\t" << kSalam << "\n"
        << "hollow\t\tbos\t\n"
        << "title\tshop item\tdukkan\t" << kSalam << "\n"
        << "get_star1\tWin the match\t\t\n"
        << "get_star2_1\tComplete the match before {0} minutes\t\t\n"
        << "get_star2_2\tComplete the match before {0} minutes {1} seconds\t\t\n"
        << "get_star3_2\tReach {0} achievements {1}\t\t\n"
        << "get_star4_1\tDestroy {0 Cano\t\t\n"
        << "ui_download_resource_arsenal_turret\tTurrets\tTaretler\t\n";
    out.close();
    Application::SetPackagedDataPath(packaged.path.string());
    Application::SetPersistentDataPath(data.path.string());
    CultureInfo::SetCurrent(CultureInfo::Invariant());
  }
  void TearDown() override { CultureInfo::SetCurrent(CultureInfo::Invariant()); }
  static void Use(const char* language) { ASSERT_TRUE(Localization::SetCurrentLanguage(Str(language))); }
};

TEST_F(CatalogueWorld, LookupFallsBackToTheKeyAndShapesRightToLeftOnce) {
  struct Case {
    const char* language;
    const char* key;
    Str expected;
  } cases[] = {
      {kEnglish, "greet", Str("Hello")},
      {kEnglish, "missing_key", Str("missing_key")},
      {kEnglish, "hollow", Str("hollow")},
      {"Turkish", "greet", Str("Merhaba")},
      // Not yet translated into Turkish: the English term stands in.
      {"Turkish", "get_star1", Str("Win the match")},
      {"Persian", "greet", RtlShaper::Fix(Str(kSalam))},
      {"Persian", "missing_key", RtlShaper::Fix(Str("missing_key"))},
  };
  for (const Case& c : cases) {
    Use(c.language);
    EXPECT_EQ(UITextContent::GetI2(Str(c.key)), c.expected) << c.language << " " << c.key;
  }
  Use(kEnglish);
  EXPECT_TRUE(UITextContent::GetI2Empty(Str("missing_key")).IsNull());
  EXPECT_EQ(UITextContent::GetI2Empty(Str("hollow")), Str(""));
  EXPECT_EQ(UITextContent::GetI2New(Str("ui_reward_remain"), Str("REWARD REMAINING")), Str("REWARD REMAINING"));
  EXPECT_EQ(UITextContent::GetI2New(Str("greet"), Str("x")), Str("Hello"));
  Use("Persian");
  EXPECT_TRUE(UITextContent::IsAracbic());
  EXPECT_EQ(UITextContent::GetI2New(Str("ui_reward_remain"), Str("REWARD REMAINING")),
            RtlShaper::Fix(Str("ui_reward_remain")));
  // The day label is joined first and shaped once.
  EXPECT_EQ(UITextContent::GetDay(3), RtlShaper::Fix(Str("DAY 3")));
  Use(kEnglish);
  EXPECT_EQ(UITextContent::GetDay(3), Str("DAY 3"));
}

// A key the catalogue has no term for is logged once, by name, however often and in whatever
// way it is asked for, and is listed for the pictures' check; a term shown in English for want of
// one in the current language is logged once per language and handed to the check once per
// asking; a term of the language logs nothing.
TEST_F(CatalogueWorld, AMissingKeyIsLoggedOnceByName) {
  std::vector<std::string> warnings;
  struct Collect {
    std::vector<std::string>* into;
    void operator()(LogLevel level, const std::string& message) const {
      if (level == LogLevel::Warning) into->push_back(message);
    }
  };
  Debug::Handler before = Debug::SetHandler(Collect{&warnings});
  TermFallbacks::Take();
  Use("Turkish");
  EXPECT_EQ(UITextContent::GetI2(Str("greet")), Str("Merhaba"));
  EXPECT_EQ(UITextContent::GetI2(Str("get_star1")), Str("Win the match"));
  EXPECT_EQ(UITextContent::LookupUnshaped(Str("get_star1")), Str("Win the match"));
  EXPECT_EQ(TermFallbacks::Take(), std::vector<std::string>{"get_star1"});
  EXPECT_TRUE(TermFallbacks::Take().empty());
  // Asked again, it is handed to the next check again, but not logged again.
  EXPECT_EQ(UITextContent::GetI2(Str("get_star1")), Str("Win the match"));
  EXPECT_EQ(TermFallbacks::Take(), std::vector<std::string>{"get_star1"});
  EXPECT_EQ(UITextContent::GetI2(Str("catalogue_test_unlisted")), Str("catalogue_test_unlisted"));
  EXPECT_EQ(UITextContent::LookupUnshaped(Str("catalogue_test_unlisted")), Str("catalogue_test_unlisted"));
  Use(kEnglish);
  EXPECT_EQ(UITextContent::GetI2(Str("catalogue_test_unlisted")), Str("catalogue_test_unlisted"));
  // An empty English term is no term either.
  EXPECT_EQ(UITextContent::GetI2(Str("hollow")), Str("hollow"));
  EXPECT_EQ(UITextContent::GetI2(Str("hollow")), Str("hollow"));
  // In English the English term is the language's own.
  EXPECT_EQ(UITextContent::GetI2(Str("get_star1")), Str("Win the match"));
  EXPECT_TRUE(TermFallbacks::Take().empty());
  Debug::SetHandler(before);
  // Once per process: "hollow" may have been logged by an earlier lookup of this test program.
  auto logged = [&](const std::string& key) {
    return std::count(warnings.begin(), warnings.end(), "The text catalogue has no term for the key \"" + key + "\".");
  };
  EXPECT_EQ(logged("catalogue_test_unlisted"), 1);
  EXPECT_LE(logged("hollow"), 1);
  // Once per process and language, as the missing keys.
  const auto fellBack = std::count(
      warnings.begin(), warnings.end(),
      std::string("The text catalogue has no Turkish term for the key \"get_star1\"; it is shown in English."));
  EXPECT_LE(fellBack, 1);
  EXPECT_EQ(warnings.size(), static_cast<size_t>(logged("catalogue_test_unlisted") + logged("hollow") + fellBack));
  const std::vector<std::string> missing = UITextContent::MissingKeys();
  EXPECT_TRUE(std::binary_search(missing.begin(), missing.end(), "catalogue_test_unlisted"));
  EXPECT_TRUE(std::binary_search(missing.begin(), missing.end(), "hollow"));
  EXPECT_FALSE(std::binary_search(missing.begin(), missing.end(), "get_star1"));
}

TEST_F(CatalogueWorld, PropertiesApplyTheirCaseRuleToTheTermOrTheKey) {
  Use(kEnglish);
  EXPECT_EQ(PopupContent::QuitGame(), Str("CODE_POPUPCONTENT_QUITGAME"));  // upper, key shown
  EXPECT_EQ(PopupContent::LeaveLobby(), Str("Ui_popup_leave_lobby"));      // first capital, key shown
  EXPECT_EQ(InGameContent::SkillHeadShotDes(), Str("UI_SKILL_HEADSHOTS_DES"));
  EXPECT_EQ(PopupContent::reward_world_rank(), Str("reward_world_rank"));  // its English is only the guard's
  EXPECT_EQ(LayerName::Backpack(), Str("inventory"));
  EXPECT_EQ(LayerName::Campaign(), Str("Ui_World_Map"));
  EXPECT_EQ(LayerName::ShopCash(), LayerName::ShopCashNew());

  // Upper-casing follows the current culture: a Turkish "i" gains its dot only under tr-TR.
  struct Case {
    const char* culture;
    TextCase textCase;
    Str expected;
  } cases[] = {{"", TextCase::Upper, Str("SHOP ITEM")},
               {"tr-TR", TextCase::Upper, Str("SHOP \xC4\xB0TEM")},
               {"", TextCase::FirstCap, Str("Shop item")},
               {"", TextCase::Stored, Str("shop item")}};
  for (const Case& c : cases) {
    CultureInfo::SetCurrent(*c.culture ? CultureInfo::FromName(c.culture) : CultureInfo::Invariant());
    EXPECT_EQ(ResolveText(TextRule{"title", c.textCase, TextPattern::Plain, ""}, &UITextContent::GetI2), c.expected)
        << c.culture;
  }
}

Str Throwing(const Str&) { throw InvalidOperationError("the term table is gone"); }
Str Empty(const Str&) { return Str(""); }

TEST_F(CatalogueWorld, GuardsGiveTheEnglishTextOnlyWhenTheLookupFails) {
  const TextRule plain{"k", TextCase::Upper, TextPattern::Plain, ""};
  const TextRule guarded{"k", TextCase::Upper, TextPattern::Guarded, "Alert"};
  const TextRule emptyChecked{"k", TextCase::Upper, TextPattern::GuardedEmpty, "Alert"};
  EXPECT_THROW(ResolveText(plain, &Throwing), InvalidOperationError);
  EXPECT_EQ(ResolveText(guarded, &Throwing), Str("Alert"));  // as written: no case rule
  EXPECT_EQ(ResolveText(guarded, &Empty), Str(""));
  EXPECT_EQ(ResolveText(emptyChecked, &Empty), Str("Alert"));
  EXPECT_EQ(ResolveText(emptyChecked, &UITextContent::GetI2), Str("K"));
}

TEST_F(CatalogueWorld, CompositeFormatsAndTheirErrors) {
  struct Case {
    const char* format;
    Str expected;
  } cases[] = {{"{0} require level {1} or higher", Str("Map require level 5 or higher")},
               {"{{0}} {1,4}|{0,-4}|", Str("{0}    5|Map |")},
               {"{1:N0} gold", Str("5 gold")},
               {"{0", Str("Format text error!")},
               {"0}", Str("Format text error!")},
               {"{2}", Str("Format text error!")},
               {"{0:N0}", Str("Format text error!")}};
  for (const Case& c : cases) {
    EXPECT_EQ(UITextContent::StringFormat(Str(c.format), {Str("Map"), 5}), c.expected) << c.format;
  }
}

// Sentences the catalogue joined get a blank between them; words, names and spaced sentences
// stay as they are.
TEST(CatalogueLayout, JoinedSentencesGetTheirBlank) {
  struct Case {
    const char* text;
    const char* laidOut;
  } cases[] = {
      {"resources to playConnect Internet", "resources to play Connect Internet"},
      {"download at World Map.After the download", "download at World Map. After the download"},
      {"Done!Next round?Go", "Done! Next round? Go"},
      {"in Offline Mode. You can", "in Offline Mode. You can"},
      {"{0} is unlocked", "{0} is unlocked"},
      {"an iOS device, RT_No1, v1.2", "an iOS device, RT_No1, v1.2"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SentencesApart(Str(c.text)), Str(c.laidOut)) << c.text;
}

// The download rows, below the catalogue, label a package through it: a listed package by its
// term, any other by its own name.
TEST_F(CatalogueWorld, DownloadRowsLabelTheirPackagesThroughTheCatalogue) {
  Use(kEnglish);
  const std::shared_ptr<PackageLabels> labels = PackageLabels::Current();
  ASSERT_TRUE(labels);
  EXPECT_EQ(labels->NameOf(Str("fm_turret")), Str("Turrets"));
  EXPECT_EQ(labels->NameOf(Str("maps_ridge.pack")), Str("maps_ridge.pack"));
  Use("Turkish");
  EXPECT_EQ(labels->NameOf(Str("fm_turret")), Str("Taretler"));
}

TEST_F(CatalogueWorld, StarGoals) {
  Use(kEnglish);
  struct Case {
    int id, value;
    const char* expected;
  } cases[] = {
      {1, 7, "Win the match"},                                    // as it stands
      {0, 7, "Win the match"},                                    // unknown: the first goal, formatted
      {5, 90, "Complete the match before 1 minutes 30 seconds"},  // the two-part time form
      {5, 120, "Complete the match before 2 minutes"},
      {53, 3660, "Complete the match before 1 minutes"},  // whole hours are not shown
      {47, 3, "Reach 3 achievements Multi Kill"},
      {51, 3, "Reach 3 achievements God Like"},
      {99, 4, "Win the match"},
      {14, 5, "Destroy 5 No Name"},  // its term's format is broken
      {9, 5, "get_star4_3"},         // no term: the key, which has no placeholder
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UITextContent::GetStarDescriptionById(c.id, c.value), Str(c.expected)) << c.id << " " << c.value;
  }
  EXPECT_EQ(UITextContent::GetAchievementNameByType(91), Str(""));
  EXPECT_EQ(UITextContent::GetBotNameByType2(45), Str("Destroy {0} No Name"));
  EXPECT_EQ(UITextContent::GetBotNameByType1(45), Str("get_star4_15"));
  EXPECT_EQ(UITextContent::GetBotNameByID(0), Str("Null"));
  EXPECT_EQ(UITextContent::GetNameByBundleName(Str("unlisted")), Str("unlisted"));
  EXPECT_TRUE(UITextContent::GetNameByBundleName(Str()).IsNull());
}

fs::path PackagedCatalogue() {
  const char* source = std::getenv("SHOREHOLD_SOURCE_DIR");
  EXPECT_NE(source, nullptr);
  return source ? fs::path(source) / "data" / "localization.tsv" : fs::path();
}

// The packaged catalogue's rows by key: the English term, then the other languages in column order.
std::map<std::string, std::vector<std::string>> PackagedTerms() {
  std::map<std::string, std::vector<std::string>> terms;
  const fs::path path = PackagedCatalogue();
  if (path.empty()) return terms;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream cells(line);
    std::string key, term;
    std::getline(cells, key, '\t');
    std::vector<std::string>& row = terms[key];
    while (std::getline(cells, term, '\t')) row.push_back(term);
  }
  return terms;
}

// The packaged catalogue's language names, in the order of PackagedTerms' cells.
std::vector<std::string> PackagedLanguages() {
  std::vector<std::string> languages;
  const fs::path path = PackagedCatalogue();
  if (path.empty()) return languages;
  std::ifstream in(path);
  std::string header, name;
  std::getline(in, header);
  std::istringstream cells(header);
  std::getline(cells, name, '\t');
  while (std::getline(cells, name, '\t')) languages.push_back(name);
  return languages;
}

// Every rule of every catalogue text class.
std::vector<const std::vector<TextRule>*> EveryCatalogue() {
  return {&UITextContent::Rules(), &PopupContent::Rules(),  &PopupLabel::Rules(),
          &InGameContent::Rules(), &ButtonContent::Rules(), &LoadingText::Rules()};
}

// Every property finds a term in the packaged catalogue's English column (which stands in for
// the languages not yet translated), so no property shows a bare key.
TEST(PackagedCatalogue, EveryPropertyHasAnEnglishTerm) {
  const std::map<std::string, std::vector<std::string>> terms = PackagedTerms();
  ASSERT_FALSE(terms.empty());
  std::map<std::string, std::string> english;
  for (const auto& [key, row] : terms) english[key] = row.empty() ? std::string() : row[0];
  size_t checked = 0;
  for (const auto* rules : EveryCatalogue()) {
    for (const TextRule& rule : *rules) {
      ++checked;
      auto it = english.find(rule.key);
      EXPECT_TRUE(it != english.end() && !it->second.empty()) << rule.key;
    }
  }
  EXPECT_GT(checked, 0u);
}

// Every term a catalogue property shows in English reads in every packaged language as well, with
// the English term's placeholders kept, so a player never meets an English caption among their
// own nor a message that lost the name or count it shows.
TEST(PackagedCatalogue, EveryPropertyTermReadsInEveryLanguage) {
  const std::map<std::string, std::vector<std::string>> terms = PackagedTerms();
  const std::vector<std::string> languages = PackagedLanguages();
  ASSERT_FALSE(terms.empty());
  ASSERT_EQ(languages.size(), 20u);
  std::map<std::string, std::vector<std::string>> unread;
  for (const auto* rules : EveryCatalogue()) {
    for (const TextRule& rule : *rules) {
      auto it = terms.find(rule.key);
      if (it == terms.end() || it->second.empty() || it->second[0].empty()) continue;
      if (unread.count(rule.key)) continue;
      const std::vector<std::string>& row = it->second;
      std::vector<std::string> missing;
      for (size_t language = 1; language < languages.size(); ++language) {
        const std::string term = language < row.size() ? row[language] : std::string();
        bool kept = !term.empty();
        for (const char* placeholder : {"{0}", "{1}"}) {
          if (row[0].find(placeholder) != std::string::npos && term.find(placeholder) == std::string::npos)
            kept = false;
        }
        if (!kept) missing.push_back(languages[language]);
      }
      if (!missing.empty()) unread[rule.key] = missing;
    }
  }
  std::ostringstream report;
  for (const auto& [key, missing] : unread) {
    report << "\n" << key << ":";
    for (const std::string& language : missing) report << " [" << language << "]";
  }
  EXPECT_TRUE(unread.empty()) << unread.size() << " terms lack a language or a placeholder:" << report.str();
}

// Terms whose key names what they speak of say it, in the packaged English and French and in the
// property's built-in English: two rows that carry each other's texts, or a link named after the
// wrong service, read plainly wrong to a player.
TEST(PackagedCatalogue, TermsNameWhatTheirKeysName) {
  const std::map<std::string, std::vector<std::string>> terms = PackagedTerms();
  const struct {
    const char* key;
    const char* english;
    const char* french;
  } cases[] = {{"reward_world_rank", "World", "mondial"},
               {"reward_country_rank", "Country", "national"},
               {"ui_link_gamecenter", "Game Center", "Game Center"},
               {"nextmatch", "NEXT MATCH", "MATCH SUIVANT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    auto it = terms.find(c.key);
    ASSERT_NE(it, terms.end());
    ASSERT_GE(it->second.size(), 2u);
    EXPECT_NE(it->second[0].find(c.english), std::string::npos) << it->second[0];
    EXPECT_NE(it->second[1].find(c.french), std::string::npos) << it->second[1];
    const TextRule* rule = nullptr;
    for (const auto* rules : EveryCatalogue())
      for (const TextRule& r : *rules)
        if (std::string(r.key) == c.key) rule = &r;
    ASSERT_NE(rule, nullptr);
    EXPECT_NE(std::string(rule->english).find(c.english), std::string::npos) << rule->english;
  }
}

// The weapon classes stand in one column of the power comparisons and as the type of a weapon on
// offer: in every language each is upper-cased like the others.
TEST(PackagedCatalogue, WeaponClassNamesAreUpperCasedInEveryLanguage) {
  const std::map<std::string, std::vector<std::string>> terms = PackagedTerms();
  for (const char* key : {"ui_machine_gun", "BAZOOKA", "ui_turret"}) {
    SCOPED_TRACE(key);
    auto it = terms.find(key);
    ASSERT_NE(it, terms.end());
    for (const std::string& term : it->second) EXPECT_EQ(term, InvariantCase::ToUpper(Str(term)).ValueOr("")) << term;
  }
}

// Terms the menus, the arsenal tabs, the offers, the quests, the campaign map, the account and
// settings screens, the download screen, the star goals, the battle tips and the start-up and
// sign-in notices draw read in all twenty languages, so a player in any of them never meets an
// English caption among their own.
TEST(PackagedCatalogue, TheTermsScreensDrawReadInEveryLanguage) {
  const std::map<std::string, std::vector<std::string>> terms = PackagedTerms();
  constexpr size_t kLanguages = 20;
  for (const char* key : {"ui_arsenal_vip_gun",
                          "ui_sell",
                          "ui_unequip",
                          "ui_combat_power",
                          "ui_upgrade_pre",
                          "ui_upgrade_next",
                          "ZDGun_Attackrate",
                          "TURRET UPGRADE",
                          "Health Kit",
                          "ui_machine_guns",
                          "ui_rockets",
                          "ui_turrets",
                          "ui_arsenal_supporter",
                          "ui_tickets",
                          "worldmap_noti_unlock_newmap",
                          "worldmap_noti_download_newmap_offlinemode",
                          "GOLD",
                          "EXP",
                          "MATERIAL",
                          "rematch",
                          "Unlocking",
                          "main_menu",
                          "equipped_on",
                          "ui_machine_gun",
                          "ui_one_time_offer",
                          "ui_sale_popup_expire",
                          "ui_daily_quest_ad",
                          "ui_reset_after_day",
                          "ui_to_open",
                          "ui_tap_to_open",
                          "ui_last_chance",
                          "noti_last_chance",
                          "go_to_mailbox",
                          "ui_mission_success",
                          "ui_mission_locked",
                          "ui_mission_star_locked",
                          "ui_mission_campaign_locked",
                          "code_ButtonContent_Loading",
                          "code_ButtonContent_Reload",
                          "ui_Popup_buyTurret",
                          "reward_daily_gift",
                          "reward_level_up",
                          "reward_jackpot",
                          "reward_daily_mission",
                          "reward_welcome_back",
                          "reward_come_back",
                          "reward_world_rank",
                          "ui_big_quest_warning",
                          "ui_repairkit_support_descryption",
                          "ui_infantry_support_descryption",
                          "ui_helicopter_support_descryption",
                          "ui_napalm_support_descryption",
                          "ui_vip_1",
                          "ui_vip_2",
                          "ui_vip_6",
                          "ui_vip_7",
                          "ui_vip_9",
                          "medal_PickupRocket",
                          "des_rank",
                          "ui_map_comingsoon",
                          "ui_unlimited_energy_RT",
                          "contact_us",
                          "name_empty",
                          "name_invalid",
                          "name_already_existed",
                          "change_name_with_gold",
                          "change_region_with_gold",
                          "change_avatar_with_gold",
                          "change_name_with_gold_first",
                          "change_region_with_gold_first",
                          "ui_removeads_des",
                          "ui_piggy_bank",
                          "ui_mission_unlock_newmap",
                          "noti_controlsetting_not_save",
                          "code_PopupContent_OutOfFreegold",
                          "ui_purchase_tryweapon_cancel",
                          "ui_main_menu_open_chest_offline",
                          "code_PopupContent_InternetConnection",
                          "ui_weapons_required",
                          "ui_social_conntected",
                          "ui_download_resource_downloaded",
                          "ui_download_resource_download_manager",
                          "ui_download_resource_downloading_percent",
                          "speaker_notifi_new_version",
                          "update_content",
                          "can_not_read_data",
                          "noti_popup_reward_vip",
                          "get_star5_1",
                          "get_star5_2",
                          "get_star4_1",
                          "get_star5_9",
                          "get_star4_2",
                          "get_star5_10",
                          "get_star4_6",
                          "get_star5_3",
                          "get_star4_3",
                          "get_star5_4",
                          "get_star4_4",
                          "get_star5_6",
                          "get_star4_9",
                          "get_star5_7",
                          "get_star4_10",
                          "get_star5_8",
                          "get_star4_7",
                          "get_star5_13",
                          "get_star4_12",
                          "get_star5_12",
                          "get_star4_11",
                          "get_star5_11",
                          "get_star4_13",
                          "get_star5_14",
                          "get_star4_15",
                          "get_star4_17",
                          "get_star4_16",
                          "get_star5_16",
                          "get_star4_18",
                          "get_star4_8",
                          "get_star5_5",
                          "get_star4_14",
                          "get_star5_15",
                          "ui_weapon_event_Christmas",
                          "get_star3_2",
                          "get_star3_4",
                          "ui_rank_last_time",
                          "FREE GOLD",
                          "code_PopupContent_NetworkError",
                          "ui_resetpve_successful",
                          "ui_resetpve_unsuccessfull",
                          "noti_link_account_unsuccess",
                          "noti_link_account_success_Google",
                          "noti_link_account_success_GameCenter",
                          "login_warning",
                          "trevasko_bossprogress_tip",
                          "shared_Tips_Title_0",
                          "shared_Tips_Title_1",
                          "shared_Tips_Content_1",
                          "shared_Tips_Title_2",
                          "shared_Tips_Content_2",
                          "ZD_Tips_0",
                          "ZD_Tips_1",
                          "ZD_Tips_2",
                          "ZD_Tips_3",
                          "ZD_Tips_4",
                          "code_ButtonContent_QuitGame",
                          "Sign",
                          "ui_authenticating_connecting",
                          "ui_initializing_user_information",
                          "ui_initializing_loading_configuration",
                          "ui_initializing_completed",
                          "mail_purchase_successful",
                          "mail_purchase_content",
                          "code_PopupContent_OutOfSession",
                          "code_PopupContent_NotConnect",
                          "code_PopupContent_CannotCheckBan",
                          "code_PopupContent_AccountIsBanned",
                          "code_PopupContent_ServerMaintain",
                          "ui_watch_ads_in_lobby",
                          "ROCKET UPGRADE",
                          "ui_tut_end",
                          "user_not_found",
                          "ui_skill_headshots_des",
                          "ui_skill_eyeshots_des",
                          "ui_skill_birdshots_des",
                          "ui_skill_heartshots_des",
                          "ui_skill_revenger_des",
                          "ui_skill_kills_des",
                          "ui_skill_top1_des",
                          "ui_skill_top2_des",
                          "ui_skill_top3_des",
                          "ui_skill_hit3_des",
                          "ui_skill_wall_des",
                          "code_UITextContent_Now",
                          "code_UITextContent_Old",
                          "reward_kill_special_boss",
                          "reward_get_stars",
                          "ui_iron_chest",
                          "ui_bronze_chest",
                          "ui_silver_chest",
                          "ui_gold_chest",
                          "ui_platinum_chest",
                          "ui_legendary_chest",
                          "ui_biglegendary_chest",
                          "ui_kingofwar_chest",
                          "ui_download_resource_arsenal_ammo",
                          "ui_download_resource_arsenal_turret",
                          "ui_download_resource_arsenal_support",
                          "ui_download_resource_arsenal_machine_gun",
                          "ui_download_resource_arsenal_bazooka",
                          "ui_download_resource_arsenal_accessories",
                          "ui_download_resource_other_soldier",
                          "ui_download_resource_other_xmas",
                          "ui_download_resource_map2",
                          "ui_download_resource_map3",
                          "ui_download_resource_map4",
                          "ui_download_resource_map5",
                          "ui_download_resource_map6",
                          "ui_download_resource_map7"}) {
    auto it = terms.find(key);
    ASSERT_NE(it, terms.end()) << key;
    ASSERT_EQ(it->second.size(), kLanguages) << key;
    for (size_t language = 0; language < kLanguages; ++language) {
      EXPECT_FALSE(it->second[language].empty()) << key << " in column " << language + 1;
      // A translation that dropped one of the English term's placeholders would lose the name or
      // count it shows.
      for (const char* placeholder : {"{0}", "{1}", "{2}"}) {
        if (it->second[0].find(placeholder) == std::string::npos) continue;
        EXPECT_NE(it->second[language].find(placeholder), std::string::npos) << key << " " << language;
      }
    }
  }
}
// The packaged tickets' names and descriptions are their catalogue keys, as the other packaged
// items' are, and the notices of an account already linked say so: each reads in all twenty
// languages, none as its bare key.
TEST(PackagedCatalogue, TicketsAndLinkedAccountNoticesReadInEveryLanguage) {
  const std::map<std::string, std::vector<std::string>> terms = PackagedTerms();
  const char* source = std::getenv("SHOREHOLD_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  std::ifstream in(fs::path(source) / "data" / "shared_data.json");
  const nlohmann::json shared = nlohmann::json::parse(in);
  std::vector<std::string> keys{"noti_linked_account_Google", "noti_linked_account_GameCenter"};
  ASSERT_FALSE(shared.at("Tickets").empty());
  for (const nlohmann::json& ticket : shared.at("Tickets")) {
    keys.push_back(ticket.at("Name").get<std::string>());
    keys.push_back(ticket.at("Description").get<std::string>());
  }
  for (const std::string& key : keys) {
    auto it = terms.find(key);
    ASSERT_NE(it, terms.end()) << key;
    ASSERT_EQ(it->second.size(), 20u) << key;
    for (size_t language = 0; language < it->second.size(); ++language)
      EXPECT_FALSE(it->second[language].empty()) << key << " in column " << language + 1;
    EXPECT_FALSE(LayoutCheck::LooksLikeKey(it->second[0])) << key;
  }
}
}  // namespace
}  // namespace ui_test
