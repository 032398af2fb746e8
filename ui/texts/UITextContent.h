#pragma once
// The text catalogue's lookup and the general UI texts.
//
// GetI2 is the one lookup every screen uses: the key's term in the current language, its English
// term while the language has none yet, or the key itself when the catalogue has no term at all
// (logged once per key, by name: MissingKeys()); for Arabic and Persian the result is shaped once
// for display (the term is fetched unshaped and shaped here, so nothing is shaped twice). It
// never throws: any error gives the key.
//
// The properties are static getters of fixed keys (rows in UITextContentRows.inl); a missing term
// shows as its key with the property's case rule. Composite texts take format arguments through
// StringFormat, which never throws either.
//
// No state: every answer depends only on the arguments and the localisation's current language
// and terms, so any thread may call.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Base.h"
#include "config/gen/Forward.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/TextRules.h"

class Text;

class UITextContent {
 public:
  static constexpr const char* kArabic = "\xE1\xBA\xA2 R\xE1\xBA\xADp (Arabic)";
  static constexpr const char* kPersian = "Persian";
  // The title and message a purchase mail carries.
  static const Str Title;
  static const Str Message;

  static Str GetI2(const Str& content);
  // GetI2 of a text the server sent, which names a catalogue key or is the sender's own words (a
  // mail titled "Supply drop 1"): the key's term, or the text as stored, which is then no missing
  // key.
  static Str GetI2Sent(const Str& text);
  // The term as the localisation gives it (null when missing), shaped under the same test; "" on
  // an error.
  static Str GetI2Empty(const Str& content);
  // The term, or `contentIfNull` when it is missing or empty; for Arabic and Persian the shaped
  // term or the shaped key.
  static Str GetI2New(const Str& content, const Str& contentIfNull);
  // The current language is "Ả Rập (Arabic)" or "Persian" (exactly).
  static bool IsAracbic();
  // Composite formatting; any formatting error gives "Format text error!".
  static Str StringFormat(const Str& content, const std::vector<FormatArg>& contents);
  static Str StringFormat(const Str& content, std::initializer_list<FormatArg> contents) {
    return StringFormat(content, std::vector<FormatArg>(contents));
  }

  // ---- composite texts ----
  static Str GetStarDescriptionById(int32_t id, int32_t value);
  // Whether a level goal has words of its own in the catalogue (a duration always has).
  static bool HasStarDescription(int32_t id);
  // Fills texts[i] with the goal of the i-th entry; entries beyond the labels are skipped.
  static void GetStarDescription(const Map<int32_t, int32_t>& keyValuePairs, const Array<Ref<Text>>& texts);
  static int32_t GetAchievementType(int32_t id);
  static Str GetAchievementNameByType(int32_t type);
  static Str GetBotNameByID(int32_t botId);
  static Str GetBotNameByType1(int32_t botId);
  static Str GetBotNameByType2(int32_t botId);
  static Str GetChestNameById(int32_t chestId);
  static Str GetChestName(const Str& configName);
  static Str GetAccessoryI2Name(int32_t id);
  static Str GetNameByBundleName(const Str& bundleName);
  static Str GetUpgradeDescription(Korvane::ConfigData::Enums::BoosterType type);
  static Str GetDay(int32_t dayId);

  // ---- properties ----
#define SHOREHOLD_TEXT(property, ...) static Str property();
#include "ui/texts/UITextContentRows.inl"
#undef SHOREHOLD_TEXT
  static Str medal_PickupRocket();
  static Str PurchaseSSTitle();
  static Str PurchaseSSContent();

  // Every property row, for sweeps over the catalogue.
  static const std::vector<TextRule>& Rules();

  // The term of `content` without shaping, found as GetI2 finds it (for texts that are joined
  // with others and shaped once afterwards).
  static Str LookupUnshaped(const Str& content);
  // The keys GetI2 and LookupUnshaped found no term for in this process, sorted: a picture that
  // shows one of them shows a bare key. Text the server sent (GetI2Sent) is not among them.
  static std::vector<std::string> MissingKeys();
  // Shapes for display when the current language is Arabic or Persian.
  static Str ShapeForLanguage(const Str& text);
};
