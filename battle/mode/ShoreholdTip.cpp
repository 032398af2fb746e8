/*
 * Fetches the main mode's tips and the boss tips from the text catalogue and turns a lookup that
 * throws into a usable string. The main tips return the catalogue text as it stands, while a boss
 * tip also replaces an empty text and shapes right-to-left scripts.
 */
#include "battle/mode/ShoreholdTip.h"

#include <string>

#include "engine/text/RtlShaper.h"
#include "ui/texts/UITextContent.h"

namespace {
// The tip of the key, or its English text when the lookup as a whole fails.
Str Tip(const char* key, const char* english) {
  try {
    return ShoreholdTip::GetI2(Str(key));
  } catch (const std::exception&) {
    return Str(english);
  }
}
}  // namespace

Str ShoreholdTip::GetI2(const Str& key) {
  try {
    return UITextContent::GetI2(key);
  } catch (const std::exception&) {
    return key;
  }
}

Str ShoreholdTip::Tip0() { return Tip("ZD_Tips_0", "Kill all enemies"); }
Str ShoreholdTip::Tip1() { return Tip("ZD_Tips_1", "Your HP is too low, Please use repair kit"); }
Str ShoreholdTip::Tip2() { return Tip("ZD_Tips_2", "Too many enemies,Press army button to call the infantry support"); }
Str ShoreholdTip::Tip3() { return Tip("ZD_Tips_3", "Call the helicopter to kill vehicles"); }
Str ShoreholdTip::Tip4() {
  return Tip("ZD_Tips_4", "Press plane call button to use napalm boom when there are too many enemies");
}

bool BossTips::IsAracbic() { return UITextContent::IsAracbic(); }

Str BossTips::GetI2(const Str& key) {
  try {
    Str text = UITextContent::GetI2(key);
    // The empty check comes before the shaping, so a key that stands in for a missing text is
    // shaped as well.
    if (text.IsNullOrEmpty()) text = key;
    if (IsAracbic()) text = RtlShaper::Fix(text);
    return text;
  } catch (const std::exception&) {
    return key;
  }
}

Str BossTips::GetMessage(int32_t id) {
  try {
    // Id 3 asks for "ui_boss_tip_3"; with no text for it, that key itself is returned.
    return GetI2(Str("ui_boss_tip_" + std::to_string(id)));
  } catch (const std::exception&) {
    return Str("");
  }
}
