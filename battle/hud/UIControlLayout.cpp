// The control layout the player saved in the layout editor: a position, a scale and an alpha
// key per control, in the stored preferences.
#include <string>

#include "battle/hud/UIControl.h"
#include "config/helper/Config.h"
#include "engine/io/Storage.h"
#include "engine/ui/Canvas.h"
#include "ui/screens/settings/CustomControl.h"

namespace {

// Puts the player's saved layout onto the battle controls. A table pairs each control, as a
// pointer to a UIControl member, with its three preference keys; LoadCustomControl walks the table
// and ApplyStoredControl writes one row. The reload button is then corrected for one case and the
// control groups are switched on. A missing key writes nothing, so on a reload the control keeps
// whatever value it has at that moment.
struct StoredControl {
  Ref<RectTransform> UIControl::*rect;
  const char* position;
  const char* scale;
  const char* alpha;
};

// The layout editor writes the same keys, their misspellings included.
constexpr StoredControl kStoredControls[] = {
    {&UIControl::zooms, "zoomPosition", "zoomScale", "zoomAlpha"},
    {&UIControl::zoomXs, "zoomXPosition", "zoomXScale", "zoomXAlpha"},
    {&UIControl::healthKits, "healthKitPosition", "healthKitScale", "healthKitAlpha"},
    {&UIControl::fireControls, "fireControlPosition", "fireControlScale", "fireControlAlpha"},
    {&UIControl::fire2Controls, "fire2ControlPosition", "fire2ControlScale", "fire2ControlAlpha"},
    {&UIControl::fire3Controls, "fire3ontrolPosition", "fire3ControlScale", "fire3ControlAlpha"},
    {&UIControl::fireRocketControls, "fireRocketControlPosition", "fireRocketControlScale", "fireRocketControlAlpha"},
    {&UIControl::crouch, "crouchPosition", "crouchScale", "crouchAlpha"},
    {&UIControl::changeWeapon, "changeWeaponPosition", "changeWeaponScale", "changeWeaponAlpha"},
    {&UIControl::SwitchButton, "changSwitchButtonPosition", "changSwitchButtonScale", "changSwitchButtonAlpha"},
    {&UIControl::reloadWeapon, "reloadWeaponPosition", "reloadWeaponScale", "reloadWeaponAlpha"},
    {&UIControl::joystickFire, "joystick1Position", "joystick1Scale", "joystick1Alpha"},
    {&UIControl::joystickFire2, "joystick2Position", "joystick2Scale", "joystick2Alpha"},
};

constexpr Vector2 kReloadLeftDefault{-175, 35.5f};
constexpr Vector2 kReloadWithoutLauncher{-20, 35.5f};

}  // namespace

Vector2 UIControl::ParseStoredPair(std::string_view text) { return C_LCustomControl::ReadPair(text); }

// The three keys are tested separately, so a control can have a saved scale and no saved position.
// They are read in the order position, scale, alpha, and a throw skips those still to come for
// this control.
void UIControl::ApplyStoredControl(const Ref<RectTransform>& rect, std::string_view position, std::string_view scale,
                                   std::string_view alpha) {
  if (!rect) return;
  try {
    if (PlayerPrefs::HasKey(position)) {
      Vector2 at = ParseStoredPair(PlayerPrefs::GetString(position).ValueOr(""));
      // (1, 1) is what an unreadable value gives: the template's place stays.
      if ((at - Vector2(1, 1)).Magnitude() >= 1e-5f) rect->SetAnchoredPosition(at);
    }
    if (PlayerPrefs::HasKey(scale)) {
      // There is no (1, 1) test here as there is for the position: an unreadable scale is applied
      // as (1, 1) and replaces the template's.
      Vector2 s = ParseStoredPair(PlayerPrefs::GetString(scale).ValueOr(""));
      rect->SetLocalScale(Vector3(s.x, s.y, 0));
    }
    if (PlayerPrefs::HasKey(alpha)) rect->GetComponent<CanvasGroup>()->SetAlpha(PlayerPrefs::GetFloat(alpha));
  } catch (const std::exception&) {
    // This control keeps the rest of its template values; the next is still read.
  }
}

void UIControl::LoadCustomControl() {
  for (const StoredControl& c : kStoredControls) ApplyStoredControl(this->*c.rect, c.position, c.scale, c.alpha);
  try {
    Ref<ExtendedPlayerData> player = Config::PlayerData;
    if (!player->HaveSecondShoreHoldWeapon() && Config::GetLeftControl(true) && reloadWeapon) {
      const char* key = "reloadWeaponPosition";
      // Stored text "-175 35.5" counts as never moved, just like a missing key, so the button goes
      // to (-20, 35.5); "-100 60" is the player's own choice and stays. This must follow the table
      // loop, which would otherwise write the stored position back over it.
      if (!PlayerPrefs::HasKey(key) || ParseStoredPair(PlayerPrefs::GetString(key).ValueOr("")) == kReloadLeftDefault)
        reloadWeapon->SetAnchoredPosition(kReloadWithoutLauncher);
    }
  } catch (const std::exception&) {
  }
  // Outside the try block, so the groups are switched on even when the reload step throws.
  ActiveControllGroups(true);
}
