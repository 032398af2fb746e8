/*
 * Turns catalogue keys and game ids into the texts that screens show. The usual lookup goes
 * through ShownTerm, which tries the current language, then English, and records what was missing;
 * GetI2 then puts the key in place of an empty term and shapes the result for Arabic and Persian.
 * The methods that take an id mostly choose a key from a fixed table and look it up the same way.
 * The sets in MissingTerms are shared between threads under one lock and read out by MissingKeys
 * and TermFallbacks::Take. A static object also installs the package labels that the download rows
 * use.
 */
#include "ui/texts/UITextContent.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/text/Localization.h"
#include "engine/text/RtlShaper.h"
#include "engine/ui/Graphic.h"
#include "framework/VMF_DebugHelper.h"
#include "services/download/PackageLabels.h"
#include "ui/texts/ChestNames.h"
#include "ui/texts/TermFallbacks.h"

namespace {

// The last-resort goal text. GetStarDescriptionById fills its {0} in the fallback, while
// KillGoalText returns it unfilled.
constexpr const char* kNoName = "Destroy {0} No Name";

// Right-to-left fixing is switched off because the callers shape the finished text themselves;
// leaving it on would shape the text twice.
Str Unshaped(const Str& content) {
  TranslationOptions options;
  options.fixRtl = false;
  return Localization::GetTranslation(content, options);
}

// The keys the catalogue had no term for, each logged when first asked for; and the keys shown
// in English because the current language has no term for them yet, each logged once per
// language, with those not yet taken by a check.
struct MissingTerms {
  // Guards the three sets below; hold it for each read or write of them.
  std::mutex lock;
  std::set<std::string> keys;
  std::set<std::pair<std::string, std::string>> fellBack;  // (language, key)
  std::set<std::string> fellBackUntaken;
};

// A function-local static is built on first use, so a lookup made during another file's static
// initialisation still finds the sets ready.
MissingTerms& Missing() {
  static MissingTerms missing;
  return missing;
}

// The term a screen shows for `content`: the current language's, else (not yet translated) the
// English one; a key with neither is logged once by name and answered by itself. Text the server
// sent (`sent`) is either a catalogue key or the sender's own words, which have no term: those
// are answered by themselves and are no missing key.
Str ShownTerm(const Str& content, bool sent = false) {
  Str term = Unshaped(content);
  // An empty key leaves here too, so it is neither looked up in English nor logged.
  if (!term.IsNullOrEmpty() || content.IsNullOrEmpty()) return term;
  term = Localization::DefaultTerm(content);
  MissingTerms& missing = Missing();
  bool first = false;
  if (!term.IsNullOrEmpty()) {
    const Str language = Localization::CurrentLanguage();
    // With no language set, or with the first one in the list current, the default term is the
    // expected answer and not a fallback, so nothing is recorded.
    if (language.IsNull() || language == Localization::Languages().front()) return term;
    {
      // The lock covers just the two inserts and is released before the warning is logged. The
      // second member of the insert result is true only when the pair is new, which gives one
      // warning per language and key.
      std::lock_guard hold(missing.lock);
      first = missing.fellBack.insert({language.Value(), content.Value()}).second;
      // Added on each fallback, not just the first, so a key that Take has already handed out is
      // reported again if it is shown again.
      missing.fellBackUntaken.insert(content.Value());
    }
    if (first)
      Debug::LogWarning("The text catalogue has no " + language.Value() + " term for the key \"" + content.Value() +
                        "\"; it is shown in English.");
    return term;
  }
  // The term is empty at this point; GetI2Sent replaces it with the sender's text.
  if (sent) return term;
  {
    std::lock_guard hold(missing.lock);
    // Recorded by key alone, so a key with no term is logged once even if the language changes
    // later.
    first = missing.keys.insert(content.Value()).second;
  }
  if (first) Debug::LogWarning("The text catalogue has no term for the key \"" + content.Value() + "\".");
  return term;
}

// The way a star goal's key is read.
enum class StarWay { AsIs, Formatted, Time, Achievement };

// The key is null for Time and Achievement, whose texts come from other properties, so check the
// way before using it.
struct StarGoal {
  const char* key;
  StarWay way;
};

// Maps a star goal's id to its key and reading. The ids 6 to 22, 23 to 38 and 39 to 46 index three
// tables of 17, 16 and 8 entries, so a table and its range must change together. Id 8, for
// example, gives kFour[2], "get_star4_6".
StarGoal StarGoalOf(int32_t id) {
  // Ordered by goal id, not by the number in the key: id 6 is "get_star4_17" and id 9 is
  // "get_star4_3". Sorting the entries would give goals the wrong text.
  static const char* const kFour[] = {"get_star4_17", "get_star4_18", "get_star4_6",  "get_star4_3",  "get_star4_8",
                                      "get_star4_4",  "get_star4_9",  "get_star4_10", "get_star4_1",  "get_star4_2",
                                      "get_star4_11", "get_star4_12", "get_star4_7",  "get_star4_13", "get_star4_14",
                                      "get_star4_15", "get_star4_16"};
  static const char* const kFive[] = {"get_star5_1",  "get_star5_2",  "get_star5_3",  "get_star5_4",
                                      "get_star5_5",  "get_star5_6",  "get_star5_7",  "get_star5_8",
                                      "get_star5_9",  "get_star5_10", "get_star5_11", "get_star5_12",
                                      "get_star5_13", "get_star5_14", "get_star5_15", "get_star5_16"};
  static const char* const kSix[] = {"get_star6_1", "get_star6_2", "get_star6_3", "get_star6_4",
                                     "get_star6_5", "get_star6_6", "get_star6_7", "get_star6_8"};
  switch (id) {
    case 1:
      return {"get_star1", StarWay::AsIs};
    case 2:
      return {"get_star3_1", StarWay::AsIs};
    case 3:
      return {"get_star3_4", StarWay::Formatted};
    case 4:
      return {"get_star3_5", StarWay::AsIs};
    case 5:
    case 53:
      return {nullptr, StarWay::Time};
    case 52:
      return {"get_star3_3", StarWay::AsIs};
    default:
      break;
  }
  if (id >= 6 && id <= 22) return {kFour[id - 6], StarWay::Formatted};
  if (id >= 23 && id <= 38) return {kFive[id - 23], StarWay::Formatted};
  if (id >= 39 && id <= 46) return {kSix[id - 39], StarWay::Formatted};
  if (id >= 47 && id <= 51) return {nullptr, StarWay::Achievement};
  // An id outside the ranges shares the key of id 1, but is read as a format with the goal's
  // value.
  return {"get_star1", StarWay::Formatted};
}

// Kill goals: the gun key, the explosion key and the English text of each enemy kind.
struct KillGoal {
  // Two bot ids can share one goal; a kind with a single id repeats it.
  int32_t ids[2];
  // Null here or in the explosion key means that the kind has no text for that way of killing.
  const char* gunKey;
  const char* explosionKey;
  const char* english;
};

constexpr KillGoal kKillGoals[] = {
    {{1, 1}, nullptr, "get_star5_1", "Destroy (x) Barrel"},
    {{2, 2}, nullptr, "get_star5_2", "Destroy {0} Skyrook"},
    {{11, 11}, "get_star4_1", "get_star5_9", "Destroy {0} Cano"},
    {{12, 12}, "get_star4_2", "get_star5_10", "Destroy {0} Higgin"},
    {{16, 16}, "get_star4_6", "get_star5_3", "Destroy {0} Pickup truck"},
    {{18, 18}, "get_star4_3", "get_star5_4", "Destroy {0} personnel carriers"},
    {{19, 19}, "get_star4_4", "get_star5_6", "Destroy {0} M113 personnel carriers"},
    {{21, 21}, "get_star4_9", "get_star5_7", "Destroy {0} BTR4E personnel carriers"},
    {{22, 48}, "get_star4_10", "get_star5_8", "Destroy {0} P7A1 personnel carriers"},
    {{31, 78}, "get_star4_7", "get_star5_13", "Destroy {0} Higgin"},
    {{33, 54}, "get_star4_12", "get_star5_12", "Destroy {0} Higgin"},
    {{34, 51}, "get_star4_11", "get_star5_11", "Destroy {0} Higgin"},
    {{42, 43}, "get_star4_13", "get_star5_14", "Destroy {0} Higgin"},
    {{45, 45}, "get_star4_15", nullptr, "Destroy {0} Higgin"},
    {{58, 64}, "get_star4_17", nullptr, "Destroy (x) Barrel"},
    {{160, 160}, "get_star4_16", "get_star5_16", "Destroy {0} Higgin"},
    {{170, 170}, "get_star4_18", nullptr, "Destroy {0} Skyrook"},
    {{172, 172}, "get_star4_8", "get_star5_5", "Destroy {0} Kibblebus personnel carriers"},
    {{173, 173}, "get_star4_14", "get_star5_15", "Destroy {0} Higgin"},
};

// Finds the row holding the bot id and looks up the key for the way of killing. Bot 48 with a gun
// matches the row {22, 48} and reads "get_star4_10". The result keeps its placeholder, as no count
// is passed in.
Str KillGoalText(int32_t botId, bool explosion) {
  for (const KillGoal& g : kKillGoals) {
    if (g.ids[0] != botId && g.ids[1] != botId) continue;
    const char* key = explosion ? g.explosionKey : g.gunKey;
    // Bot 45 has no explosion key, so asking for one leaves the loop and gives kNoName, the same
    // as an unknown bot.
    if (key == nullptr) break;
    try {
      Str text = UITextContent::GetI2(Str(key));
      return text.IsNullOrEmpty() ? Str(g.english) : text;
    } catch (...) {
      return Str(g.english);
    }
  }
  return Str(kNoName);
}

}  // namespace

// This text and the next are what PurchaseSSTitle and PurchaseSSContent return when their lookup
// throws.
const Str UITextContent::Title = Str("Purchase Successful!");
const Str UITextContent::Message = Str("Thank you for your purchase, you can claim all your items here!");

// Also true for Persian: it tells whether a text must go through RtlShaper, not just whether the
// language is Arabic.
bool UITextContent::IsAracbic() {
  Str language = Localization::CurrentLanguage();
  return language == kArabic || language == kPersian;
}

// Pass text that has not been shaped yet, such as the result of LookupUnshaped.
Str UITextContent::ShapeForLanguage(const Str& text) { return IsAracbic() ? RtlShaper::Fix(text) : text; }

// Returns a copy made under the lock, in sorted order; the record itself is kept, so a second call
// lists the same keys again.
std::vector<std::string> UITextContent::MissingKeys() {
  MissingTerms& missing = Missing();
  std::lock_guard hold(missing.lock);
  return {missing.keys.begin(), missing.keys.end()};
}

// Copying and clearing happen under one lock, so a key recorded by another thread in between
// cannot be lost. The fellBack set is left alone, which keeps the warnings from being logged a
// second time.
std::vector<std::string> TermFallbacks::Take() {
  MissingTerms& missing = Missing();
  std::lock_guard hold(missing.lock);
  std::vector<std::string> keys(missing.fellBackUntaken.begin(), missing.fellBackUntaken.end());
  missing.fellBackUntaken.clear();
  return keys;
}

// For callers that join the term with other text and shape the whole afterwards, as GetDay does.
Str UITextContent::LookupUnshaped(const Str& content) {
  try {
    Str term = ShownTerm(content);
    return term.IsNullOrEmpty() ? content : term;
  } catch (...) {
    return content;
  }
}

Str ForwardToCatalogue(const Str& key) {
  try {
    return UITextContent::GetI2(key);
  } catch (...) {
    return key;
  }
}

// The key standing in for a missing term is shaped like a real term.
Str UITextContent::GetI2(const Str& content) {
  try {
    Str term = ShownTerm(content);
    Str candidate = term.IsNullOrEmpty() ? content : term;
    return IsAracbic() ? RtlShaper::Fix(candidate) : candidate;
  } catch (...) {
    return content;
  }
}

// Differs from GetI2 in the flag alone: words without a term come back as sent and are not logged
// as a missing key. A term found only in English is still recorded as a fallback.
Str UITextContent::GetI2Sent(const Str& text) {
  try {
    Str term = ShownTerm(text, true);
    Str candidate = term.IsNullOrEmpty() ? text : term;
    return IsAracbic() ? RtlShaper::Fix(candidate) : candidate;
  } catch (...) {
    return text;
  }
}

// Reads the current language alone, with no English fallback and no record of a missing term. The
// empty answer lets a caller tell that there is no term, which GetI2 hides by answering the key.
Str UITextContent::GetI2Empty(const Str& content) {
  try {
    Str term = Unshaped(content);
    return IsAracbic() ? RtlShaper::Fix(term) : term;
  } catch (...) {
    return Str("");
  }
}

// Like GetI2Empty, this skips the English fallback and the missing-term record.
Str UITextContent::GetI2New(const Str& content, const Str& contentIfNull) {
  try {
    Str term = Unshaped(content);
    if (IsAracbic()) return RtlShaper::Fix(term.IsNullOrEmpty() ? content : term);
    return term.IsNullOrEmpty() ? contentIfNull : term;
  } catch (...) {
    return content;
  }
}

// Formats with a guard: a format error gives a fixed English message in place of an exception.
Str UITextContent::StringFormat(const Str& content, const std::vector<FormatArg>& contents) {
  try {
    return CompositeFormat::Format(content, contents);
  } catch (...) {
    return Str("Format text error!");
  }
}

// Builds the text of a star goal in the way StarGoalOf names. Times and achievements have their
// own formats, AsIs texts are shown without the value, and the rest get the value as {0}.
Str UITextContent::GetStarDescriptionById(int32_t id, int32_t value) {
  // Built before the try block so that the catch at the end has it ready. A value of 5 gives
  // "Destroy 5 No Name".
  const Str fallback = CompositeFormat::Format(Str(kNoName), {value});
  try {
    StarGoal goal = StarGoalOf(id);
    if (goal.way == StarWay::Time) {
      // The value is a duration in seconds: its minutes part (hours are not shown) and seconds part.
      const int32_t minutes = (value / 60) % 60, seconds = value % 60;
      try {
        if (seconds != 0) return CompositeFormat::Format(ui_quest_star_2_2(), {minutes, seconds});
        return CompositeFormat::Format(ui_quest_star_2_1(), {minutes});
      } catch (const std::exception& e) {
        // The error is logged and the English sentence used, so the player still sees the time
        // limit and not the general fallback.
        VMF_DebugHelper::LogError(e.what());
        if (seconds != 0)
          return CompositeFormat::Format(Str("Complete the match before {0} minutes {1} seconds"), {minutes, seconds});
        return CompositeFormat::Format(Str("Complete the match before {0} minutes"), {minutes});
      }
    }
    // An error thrown by Format in here is caught by the outer handler, which returns the
    // fallback.
    auto formatted = [&](const char* key) {
      Str text = GetI2(Str(key));
      if (text.IsNullOrEmpty()) text = Str(kNoName);
      return CompositeFormat::Format(text, {value});
    };
    if (goal.way == StarWay::Achievement) {
      try {
        // Id 48 with value 3 passes 3 and "Mega Kill". If this throws, the simpler text of
        // "get_star3_2" is tried with the value alone.
        return CompositeFormat::Format(ui_quest_star_3_2(), {value, GetAchievementNameByType(GetAchievementType(id))});
      } catch (...) {
        return formatted("get_star3_2");
      }
    }
    if (goal.way == StarWay::AsIs) {
      Str text = GetI2(Str(goal.key));
      return text.IsNullOrEmpty() ? Str(kNoName) : text;
    }
    return formatted(goal.key);
  } catch (...) {
    return fallback;
  }
}

// Asks ShownTerm and not GetI2, because GetI2 answers the key for a missing term and would make
// each goal seem described. Time and Achievement goals are settled first, as they have no key to
// look up.
bool UITextContent::HasStarDescription(int32_t id) {
  try {
    const StarGoal goal = StarGoalOf(id);
    if (goal.way == StarWay::Time || goal.way == StarWay::Achievement) return true;
    return goal.key && !ShownTerm(Str(goal.key)).IsNullOrEmpty();
  } catch (...) {
    return false;
  }
}

// Pairs goals with text fields by position, in the map's iteration order.
void UITextContent::GetStarDescription(const Map<int32_t, int32_t>& keyValuePairs, const Array<Ref<Text>>& texts) {
  if (keyValuePairs.IsNull()) return;
  size_t position = 0;
  for (const auto& [id, value] : *keyValuePairs) {
    // A null list, a list shorter than the map and a null field are all tolerated. The position
    // still advances past a null field, so later goals keep their own fields.
    if (texts && position < texts->size() && (*texts)[position]) {
      (*texts)[position]->SetText(GetStarDescriptionById(id, value));
    }
    ++position;
  }
}

// Ids 48 to 51 run opposite to the types: 48 gives 95, 49 gives 94, 50 gives 93 and 51 gives 92.
// Id 47, like the rest, gives 96.
int32_t UITextContent::GetAchievementType(int32_t id) { return id >= 48 && id <= 51 ? 143 - id : 96; }

// These names are fixed English and do not pass through the catalogue, so they read the same in
// each language.
Str UITextContent::GetAchievementNameByType(int32_t type) {
  switch (type) {
    case 92:
      return Str("God Like");
    case 93:
      return Str("Monster Kill");
    case 94:
      return Str("Unstoppable");
    case 95:
      return Str("Mega Kill");
    case 96:
      return Str("Multi Kill");
    default:
      return Str("");
  }
}

// Ids of zero or less give the word "Null" without a lookup. For id 7 the key is "get_star_bot_7",
// and that key is what shows when it has no term.
Str UITextContent::GetBotNameByID(int32_t botId) {
  if (botId <= 0) return Str("Null");
  try {
    Str text = GetI2(Str("get_star_bot_" + std::to_string(botId)));
    return text.IsNullOrEmpty() ? Str("Null") : text;
  } catch (...) {
    return Str("Null");
  }
}

// The first form gives the goal for gun kills, the second the one for kills by explosion.
Str UITextContent::GetBotNameByType1(int32_t botId) { return KillGoalText(botId, false); }
Str UITextContent::GetBotNameByType2(int32_t botId) { return KillGoalText(botId, true); }

Str UITextContent::GetChestNameById(int32_t chestId) {
  return ChestNameOfModel(ConfigDataHelper::GetModelChestById(chestId));
}

// Keyed by the chest's model, which does not name the same chest as GetChestName's table:
// "BronzeChest" here is "ui_iron_chest", while "Bronze Chest" there is "ui_bronze_chest". Keep the
// two tables apart. A model not listed gives the plain word "Chest".
Str ChestNameOfModel(const Str& model) {
  static const std::pair<const char*, const char*> kModels[] = {{"BronzeChest", "ui_iron_chest"},
                                                                {"SilverChest", "ui_silver_chest"},
                                                                {"GoldChest", "ui_gold_chest"},
                                                                {"LegendaryChest", "ui_legendary_chest"},
                                                                {"BigLegendaryChest", "ui_biglegendary_chest"},
                                                                {"KingOfWarChest", "ui_kingofwar_chest"}};
  for (const auto& [name, key] : kModels)
    if (model == name) return UITextContent::GetI2(Str(key));
  return Str("Chest");
}

// Matches the whole configured name, blank included. Null stays null, and a name not in the table
// comes back unchanged.
Str UITextContent::GetChestName(const Str& configName) {
  static const std::pair<const char*, const char*> kNames[] = {{"Iron Chest", "ui_iron_chest"},
                                                               {"Bronze Chest", "ui_bronze_chest"},
                                                               {"Silver Chest", "ui_silver_chest"},
                                                               {"Gold Chest", "ui_gold_chest"},
                                                               {"Platinum Chest", "ui_platinum_chest"}};
  if (configName.IsNull()) return Str();
  try {
    for (const auto& [name, key] : kNames)
      if (configName == name) return GetI2(Str(key));
  } catch (...) {
  }
  return configName;
}

// The accessory's configured name serves as the catalogue key, so an accessory without a term
// shows that name.
Str UITextContent::GetAccessoryI2Name(int32_t id) { return GetI2(ConfigDataHelper::GetAccessoryNameById(id)); }

// Matches the whole bundle name. The scene and map numbers do not run together, for instance
// "scene_shorehold2" is map 7 and "scene_shorehold3" is map 5, so a key cannot be worked out from
// the name. An unlisted bundle is shown by its own name.
Str UITextContent::GetNameByBundleName(const Str& bundleName) {
  static const std::pair<const char*, const char*> kPackages[] = {
      {"fm_ammo", "ui_download_resource_arsenal_ammo"},
      {"fm_turret", "ui_download_resource_arsenal_turret"},
      {"fm_supporter", "ui_download_resource_arsenal_support"},
      {"fm_shorehold_primary_weapon", "ui_download_resource_arsenal_machine_gun"},
      {"fm_shorehold_secondary_weapon", "ui_download_resource_arsenal_bazooka"},
      {"fm_shorehold_accessory", "ui_download_resource_arsenal_accessories"},
      {"bot2", "ui_download_resource_other_soldier"},
      {"background3", "ui_download_resource_other_xmas"},
      {"scene_shorehold2", "ui_download_resource_map7"},
      {"scene_shorehold3", "ui_download_resource_map5"},
      {"scene_shorehold4", "ui_download_resource_map4"},
      {"scene_shorehold5", "ui_download_resource_map2"},
      {"scene_shorehold6", "ui_download_resource_map6"},
      {"scene_shorehold7", "ui_download_resource_map3"}};
  if (bundleName.IsNull()) return Str();
  for (const auto& [name, key] : kPackages) {
    if (bundleName != name) continue;
    try {
      Str text = GetI2(Str(key));
      return text.IsNullOrEmpty() ? bundleName : text;
    } catch (...) {
      return bundleName;
    }
  }
  return bundleName;
}

namespace {

// The download rows, below the catalogue, label their packages through it for as long as the
// program runs. It is never taken back: at exit the seam's own slot may already be gone, and it
// lets go of the labels itself.
struct CataloguePackageLabels : PackageLabels {
  Str NameOf(const Str& bundleName) const override { return UITextContent::GetNameByBundleName(bundleName); }
};

// Exists for its constructor, which installs the labels during static initialisation with no call
// from elsewhere.
const struct PackageLabelsServed {
  PackageLabelsServed() { PackageLabels::Install(std::make_shared<CataloguePackageLabels>()); }
} kPackageLabelsServed;

}  // namespace

// The key's wording does not always follow the enum: ArmySupport reads the InfantrySupport key.
// Keys are matched as text, so their spelling must stay in step with the catalogue. Types without
// a description give an empty text.
Str UITextContent::GetUpgradeDescription(Korvane::ConfigData::Enums::BoosterType type) {
  using B = Korvane::ConfigData::Enums::BoosterType;
  try {
    switch (type) {
      case B::RepairKit:
        return GetI2(Str("Desciption_upgrade_step_Repairkit"));
      case B::ArmySupport:
        return GetI2(Str("Desciption_upgrade_step_InfantrySupport"));
      case B::HelicopterSupport:
        return GetI2(Str("Desciption_upgrade_step_HelicopterSupport"));
      case B::NapalmStrike:
        return GetI2(Str("Desciption_upgrade_step_NapalmSupport"));
      case B::Airdrop:
        return GetI2(Str("Desciption_upgrade_step_Airdrop"));
      default:
        return Str("");
    }
  } catch (...) {
    return Str("");
  }
}

Str UITextContent::GetDay(int32_t dayId) {
  // Joined first and shaped once: a shaped day word followed by a number and shaped again would
  // come out garbled.
  static constexpr TextRule kDay{"DAY", TextCase::Stored, TextPattern::Guarded, "DAY"};
  // Uses the unshaped lookup in place of GetI2, so the word can still be joined with the number.
  // Day 3 becomes "DAY 3" when the word is "DAY".
  Str word = ResolveText(kDay, &UITextContent::LookupUnshaped);
  return ShapeForLanguage(Str(word.ValueOr("") + " " + std::to_string(dayId)));
}

// TextDefinitions.inl reads these macros, so they must be defined before it is included.
#define SHOREHOLD_TEXT_CLASS UITextContent
#define SHOREHOLD_TEXT_ROWS "ui/texts/UITextContentRows.inl"
#define SHOREHOLD_TEXT_LOOKUP &UITextContent::GetI2
// Rules for the three properties written out below. Their English texts repeat the fallbacks in
// those methods and in Title and Message, so change both places together.
#define SHOREHOLD_TEXT_EXTRA_RULES                                                                          \
  TextRule{"medal_PickupRocket", TextCase::Stored, TextPattern::Guarded, "Rocket "},                        \
      TextRule{"mail_purchase_successful", TextCase::Stored, TextPattern::Guarded, "Purchase Successful!"}, \
      TextRule{"mail_purchase_content", TextCase::Stored, TextPattern::Guarded,                             \
               "Thank you for your purchase, you can claim all your items here!"},
#include "ui/texts/TextDefinitions.inl"

// The blank is added after the lookup so that other text can follow directly; the English fallback
// already ends in one.
Str UITextContent::medal_PickupRocket() {
  try {
    return Str(GetI2(Str("medal_PickupRocket")).ValueOr("") + " ");
  } catch (...) {
    return Str("Rocket ");
  }
}

// GetI2 handles lookup errors itself and answers the key, so a missing term shows
// "mail_purchase_successful" and not Title.
Str UITextContent::PurchaseSSTitle() {
  try {
    return GetI2(Str("mail_purchase_successful"));
  } catch (...) {
    return Title;
  }
}

Str UITextContent::PurchaseSSContent() {
  try {
    return GetI2(Str("mail_purchase_content"));
  } catch (...) {
    return Message;
  }
}
