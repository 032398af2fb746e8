/*
 * Drives the arsenal's right side: two weapon panels, one for guns and one for launchers, and the
 * switcher that shows one of them and fades the groups around it. A weapon counts as a launcher
 * when it has AmmoInfos, and the panel, the rows and the power formula all follow that test. The
 * switcher hands the records to the chosen panel, which waits half a second for the fade out and
 * then writes the new content. Fades go through tweens bound to the canvas group's object, so a
 * new fade replaces the running one. The template code at the end builds the object tree that
 * these methods expect.
 */
#include "meta/ArsenalRightPanel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "config/helper/ConfigDataHelper.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "meta/ArsenalHelpper.h"
#include "meta/ArsenalHub.h"
#include "services/RequestResponeHandler.h"
#include "ui/screens/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

namespace CM = ::Korvane::ConfigData::Models;
namespace CE = ::Korvane::ConfigData::Enums;

namespace {

// Labels differ between the two kinds of weapon and may be absent, so a missing one is skipped.
void Write(const Ref<Text>& label, const std::string& text) {
  if (label) label->SetText(Str(text));
}

// Accepts a text only when all of it is a number: "120" gives 120, while "12a" stops after two
// characters and gives the fallback. Empty, non-numeric and too large texts make stoi throw, which
// ends in the fallback too.
int32_t WholeOr(const Str& text, int32_t fallback) {
  try {
    size_t used = 0;
    const std::string s = text.ValueOr("");
    const int32_t v = std::stoi(s, &used);
    return used == s.size() ? v : fallback;
  } catch (const std::exception&) {
    return fallback;
  }
}

// Recoil keeps two decimals after every step, halves to even, as the configured steps expect.
float RoundRecoil(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * 100.0) / 100.0); }

}  // namespace

// ---- weapon panel ------------------------------------------------------------------------------

std::string ArsenalWeaponRigthPanelInfo::General(float value) {
  char buffer[32];
  // Seven significant digits without trailing zeros, about what a float holds: 12.50 is written as
  // 12.5, and 1.1f as 1.1 in spite of its binary remainder.
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

// Starts from the weapon's base attributes and adds one row of LevelUpgradeInfos for each level
// reached. Those rows hold differences, not totals, so skipping or repeating one shifts every
// later level.
ArsenalWeaponRigthPanelInfo::Values ArsenalWeaponRigthPanelInfo::ValuesAt(const CM::Weapon& weapon, int32_t level) {
  Values v;
  if (const Ref<CM::GunAttribute>& g = weapon.GunAttribute) {
    v.damage = g->PVEDamage;
    v.fireRate = g->FiringRate;
    v.piercing = static_cast<float>(g->PiercingArmorPower);
    v.recoil = g->SpreadNormal;
    v.magazine = static_cast<float>(g->MagazineSize);
    v.reloadTime = g->ReloadTime;
    v.magazineRank = static_cast<float>(g->RMagazineSize);
  }
  // Launcher values come from the first upgrade row of the first ammunition. Each link on the way
  // may be missing, in which case both stay at their defaults.
  if (weapon.AmmoInfos && !weapon.AmmoInfos->empty()) {
    const Ref<CM::Ammo>& first = (*weapon.AmmoInfos)[0];
    if (first && first->AmmoUpgradeInfos && !first->AmmoUpgradeInfos->empty() && (*first->AmmoUpgradeInfos)[0] &&
        (*first->AmmoUpgradeInfos)[0]->AmmoAttribute) {
      v.velocity = (*first->AmmoUpgradeInfos)[0]->AmmoAttribute->MaxVelocity;
      v.scanningAngle = (*first->AmmoUpgradeInfos)[0]->AmmoAttribute->TargetAngle;
    }
  }
  if (!weapon.LevelUpgradeInfos) return v;
  const int32_t steps = static_cast<int32_t>(weapon.LevelUpgradeInfos->size());
  // Level 3 of 5 steps adds steps 0, 1 and 2. A level above the number of steps adds them all and
  // stops.
  for (int32_t i = 0; i < level && i < steps; ++i) {
    const Ref<CM::WeaponUpgradeLevelInfo>& step = (*weapon.LevelUpgradeInfos)[static_cast<size_t>(i)];
    if (!step) continue;
    if (const Ref<CM::GunAttribute>& g = step->GunAttribute) {
      v.damage += g->PVEDamage;
      v.fireRate += g->FiringRate;
      v.piercing += static_cast<float>(g->PiercingArmorPower);
      // Rounding happens inside the loop, as rounding once at the end could give another figure.
      // From 0.5 a step of -0.375 gives 0.125, which is 12.5 hundredths and becomes 0.12, the even
      // neighbour.
      v.recoil = RoundRecoil(v.recoil + g->SpreadNormal);
      v.magazine += static_cast<float>(g->MagazineSize);
      v.reloadTime += g->ReloadTime;
      v.magazineRank += static_cast<float>(g->RMagazineSize);
    }
    // A step's ammunition part counts only when it lists damage areas; otherwise its velocity and
    // angle are ignored.
    if (const Ref<CM::AmmoAttribute>& a = step->AmmoAttribute;
        a && a->RadiusDamageAreas && !a->RadiusDamageAreas->empty()) {
      v.velocity += a->MaxVelocity;
      v.scanningAngle += a->TargetAngle;
    }
  }
  return v;
}

// The mere presence of AmmoInfos selects the launcher formula, even if the list is empty. Its
// armour piercing comes from the weapon itself and so does not grow with the level. The figures
// are passed by position, so their order must match the helper's.
int32_t ArsenalWeaponRigthPanelInfo::CombatPower(const CM::Weapon& weapon, const Values& v) {
  if (weapon.AmmoInfos)
    return ArsenalHelpper::GetCombatPowerPoint_Bazoka({v.damage, v.fireRate, v.magazine, v.magazineRank, v.velocity,
                                                       v.scanningAngle, static_cast<float>(weapon.PiercingArmorPower)});
  return ArsenalHelpper::GetCombatPowerPoint_MachineGun({v.piercing, v.damage, v.fireRate, v.reloadTime, v.magazine});
}

// The level is asked for with the current time, so two calls may differ when an upgrade finishes
// in between. ShowLater therefore reads it once and hands it to the header and the values.
int32_t ArsenalWeaponRigthPanelInfo::ShownLevel() const {
  return currentItemData ? currentItemData->GetLevel(RequestResponeHandler::UtcNow()) : 0;
}

// Stores the records at once but leaves the visible content until the delay in ShowLater is over.
// A null weapon or cell stops here without starting a new show.
void ArsenalWeaponRigthPanelInfo::UpdateContent(Ref<WeaponCellDto> itemData, Weapon weapon, PowerRequireData power,
                                                bool showWithAlpha, PanelFade fade) {
  currentItemData = std::move(itemData);
  _weapon = std::move(weapon);
  powwerData = std::move(power);
  if (!_weapon || !currentItemData) return;
  // Every show gets its own number, by which ShowLater can tell whether a later one has replaced
  // it.
  StartCoroutine(ShowLater(++show_, showWithAlpha, std::move(fade)));
}

// The parameters are taken by value because the routine outlives the call that started it;
// references would dangle after the wait.
Routine ArsenalWeaponRigthPanelInfo::ShowLater(uint64_t show, bool showWithAlpha, PanelFade fade) {
  if (showWithAlpha && fade) fade(0, 0.5f);
  co_await WaitForSeconds(0.5f);
  // If the player taps through two weapons within half a second, show 1 wakes up, finds show_ at 2
  // and leaves, so the content is written once, for the second weapon. The records are tested
  // again because they may have been cleared during the wait.
  if (show != show_ || !_weapon || !currentItemData) co_return;
  if (showWithAlpha && fade) fade(1, 0.5f);
  const int32_t level = ShownLevel();
  Header(level);
  // Accessories appear for owned guns alone. The switcher began fading this group out when the
  // weapon was chosen, so the fade in starts after that one has had its time.
  if (!_weapon->AmmoInfos && currentItemData->IsPurchase && accessoryGroup)
    LeantweanAlphaBase(accessoryGroup->GetGameObject(), accessoryGroup, 1, 0.5f);
  ShowValues(level);
}

void ArsenalWeaponRigthPanelInfo::Header(int32_t level) {
  if (combatPowerCanvas) combatPowerCanvas->SetAlpha(1);
  if (ownCanvas) ownCanvas->SetAlpha(0);
  std::string name = _weapon->Name.ValueOr("");
  // The parameter is unsigned char because toupper is undefined for negative values, which bytes
  // of non-ASCII letters can be where char is signed. The conversion goes byte by byte.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  Write(nameTxt, name);
  if (backGround)
    if (RectTransform* r = RectTransform::Of(backGround->GetTransform().Get()))
      r->SetSizeWithCurrentAnchors(RectAxis::Vertical, 340);
  ShowLevelItem(level);
}

// Two layers make the stars: a yellow one for each step the weapon has, and a grey one laid over
// those not reached. With 4 steps at level 2, stars 0 to 3 are shown and 2 and 3 are grey. An
// unowned weapon shows none, and more than five steps still give five stars.
void ArsenalWeaponRigthPanelInfo::ShowLevelItem(int32_t level) {
  const int32_t steps = _weapon->LevelUpgradeInfos ? static_cast<int32_t>(_weapon->LevelUpgradeInfos->size()) : 0;
  const bool owned = currentItemData->IsPurchase;
  for (int32_t i = 0; i < 5; ++i) {
    if (const Ref<GameObject>& star = starYellow[static_cast<size_t>(i)]) star->SetActive(owned && i < steps);
    if (const Ref<Image>& grey = starGray[static_cast<size_t>(i)]) grey->SetEnabled(i >= std::min(level, steps));
  }
}

// Writes the rows of one kind of weapon, then the power block. The power texts must be in place
// before ShowCombatPowerColor, since that method reads its numbers back from the labels.
void ArsenalWeaponRigthPanelInfo::ShowValues(int32_t level) {
  const Values v = ValuesAt(*_weapon, level);
  Write(damgeValueTxt, General(v.damage));
  Write(firstRateValueTxt, General(v.fireRate));
  const bool launcher = static_cast<bool>(_weapon->AmmoInfos);
  Str required;
  if (launcher) {
    Write(velocityValueTxt, General(v.velocity));
    Write(scanningAngleValueTxt, General(v.scanningAngle));
    Write(magazinValueTxt, General(v.magazine));
    Write(magazineRankValueTxt, General(v.magazineRank));
    Write(piercingArmorPowerTxt, std::to_string(_weapon->PiercingArmorPower));
    required = powwerData.requireBzkPower;
  } else {
    Write(piercinglValueTxt, General(v.piercing));
    Write(zoomValueTxt, General(v.recoil));
    Write(magazinValueTxt, General(v.magazine));
    Write(reloadTimeValueTxt, General(v.reloadTime));
    required = powwerData.requireMachinePower;
  }
  Write(combatPowerValueTxt, std::to_string(CombatPower(*_weapon, v)));
  // The second label repeats the power for the "current / required" view, where the first one is
  // hidden.
  if (combatPowerValueTxt && combatPowerValueTxt2) combatPowerValueTxt2->SetText(combatPowerValueTxt->GetText());
  if (powerName) powerName->SetText(UITextContent::GetI2(Str(launcher ? "bazooka_power" : "machinegun_power")));
  if (powwerData.haveCampaign) {
    ShowCombatPowerRequire(true);
    if (combatPowerRequireTxt2) combatPowerRequireTxt2->SetText(required);
  }
  ShowCombatPowerColor();
  SetButtonUI(currentItemData, _weapon);
}

// Switches between the single power figure and the three labels that set it against the required
// power; the two views exclude each other.
void ArsenalWeaponRigthPanelInfo::ShowCombatPowerRequire(bool isEnable) {
  for (const Ref<Text>& t : {combatPowerRequireTxt2, combatPowerLabelTxt2, combatPowerValueTxt2})
    if (t) t->GetGameObject()->SetActive(isEnable);
  if (combatPowerValueTxt) combatPowerValueTxt->GetGameObject()->SetActive(!isEnable);
}

void ArsenalWeaponRigthPanelInfo::ShowCombatPowerColor() {
  if (!powwerData.haveCampaign || !combatPowerRequireTxt2 || !combatPowerValueTxt2) return;
  // A power text that is not a whole number leaves the colour as it is.
  const int32_t required = WholeOr(combatPowerRequireTxt2->GetText(), -1);
  const int32_t current = WholeOr(combatPowerValueTxt2->GetText(), -1);
  if (required < 0 || current < 0) return;
  // Usually too little power is marked: 450 against 500 turns red. With requireLow the limit is an
  // upper one, so 450 passes and 550 turns red. Equal values pass in both cases.
  const bool short_ = powwerData.requireLow ? current > required : current < required;
  // The normal colour is borrowed from the required figure, which this method does not recolour,
  // so an earlier red is undone.
  combatPowerValueTxt2->color = short_ ? Color::Red() : combatPowerRequireTxt2->color;
}

// Works out the buttons from ownership, level and state alone, so it can be called again after a
// change without rewriting the values.
void ArsenalWeaponRigthPanelInfo::SetButtonUI(const Ref<WeaponCellDto>& itemData, const Weapon& weapon) {
  if (!itemData || !weapon) return;
  const int32_t steps = weapon->LevelUpgradeInfos ? static_cast<int32_t>(weapon->LevelUpgradeInfos->size()) : 0;
  const int32_t level = itemData->GetLevel(RequestResponeHandler::UtcNow());
  const bool owned = itemData->IsPurchase;
  const bool equipped = itemData->WeaponState == CE::WeaponState::Equipped;
  auto show = [](const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
  };
  show(buyGroup, !owned);
  show(upgradeGroup, owned);
  // Once every step has been taken the upgrade button disappears: with 5 steps it is shown at
  // level 4 and hidden at level 5.
  if (upgradeButton) show(upgradeButton->GetGameObject(), owned && level < steps);
  if (equipButton) show(equipButton->GetGameObject(), owned && !equipped);
  show(equipedButton, equipped);
  // A price of 0 means the weapon is not sold in that currency, so its button is hidden.
  if (goldButton) show(goldButton->GetGameObject(), weapon->GoldPrice != 0);
  if (cashButton) show(cashButton->GetGameObject(), weapon->CashPrice != 0);
  if (goldPriceTxt) goldPriceTxt->SetText(ConfigDataHelper::GetCurrencyFormat(weapon->GoldPrice));
  if (cashPriceTxt) cashPriceTxt->SetText(ConfigDataHelper::GetCurrencyFormat(weapon->CashPrice));
}

// The handler is kept in the panel and the button is bound to EquipClicked, which looks up the id
// at the moment of the tap. The same binding therefore serves whichever weapon is shown later.
// Without a button the handler is dropped. The three setters below work in the same way.
void ArsenalWeaponRigthPanelInfo::SetEquipButtonEvent(UiCall<int32_t> handle) {
  if (!equipButton) return;
  equip_ = std::move(handle);
  // Without this, each further call would add a listener and one tap would run the handler several
  // times.
  equipButton->onClick.RemoveAllListeners();
  equipButton->onClick.AddListener(
      UiCall<>::Bind<&ArsenalWeaponRigthPanelInfo::EquipClicked>(GetComponent<ArsenalWeaponRigthPanelInfo>()));
}

void ArsenalWeaponRigthPanelInfo::SetGoldButtonEvent(UiCall<int32_t, bool> handle) {
  if (!goldButton) return;
  gold_ = std::move(handle);
  goldButton->onClick.RemoveAllListeners();
  goldButton->onClick.AddListener(
      UiCall<>::Bind<&ArsenalWeaponRigthPanelInfo::GoldClicked>(GetComponent<ArsenalWeaponRigthPanelInfo>()));
}

void ArsenalWeaponRigthPanelInfo::SetCashButtonEvent(UiCall<int32_t, bool> handle) {
  if (!cashButton) return;
  cash_ = std::move(handle);
  cashButton->onClick.RemoveAllListeners();
  cashButton->onClick.AddListener(
      UiCall<>::Bind<&ArsenalWeaponRigthPanelInfo::CashClicked>(GetComponent<ArsenalWeaponRigthPanelInfo>()));
}

void ArsenalWeaponRigthPanelInfo::SetUpgradeButtonEvent(UiCall<Ref<WeaponCellDto>, Weapon> handle) {
  if (!upgradeButton) return;
  upgrade_ = std::move(handle);
  upgradeButton->onClick.RemoveAllListeners();
  upgradeButton->onClick.AddListener(
      UiCall<>::Bind<&ArsenalWeaponRigthPanelInfo::UpgradeClicked>(GetComponent<ArsenalWeaponRigthPanelInfo>()));
}

void ArsenalWeaponRigthPanelInfo::EquipClicked() {
  if (equip_) equip_(ShownId());
}
void ArsenalWeaponRigthPanelInfo::GoldClicked() {
  // The flag tells the shared purchase handler which button was used: false for gold here, true
  // for cash below.
  if (gold_) gold_(ShownId(), false);
}
void ArsenalWeaponRigthPanelInfo::CashClicked() {
  if (cash_) cash_(ShownId(), true);
}
void ArsenalWeaponRigthPanelInfo::UpgradeClicked() {
  // Passes the records themselves and not an id, as the handler's signature asks for the cell and
  // the weapon.
  if (upgrade_) upgrade_(currentItemData, _weapon);
}

// Fades from the present alpha, so a fade interrupted halfway turns round without a jump.
void ArsenalWeaponRigthPanelInfo::LeantweanAlphaBase(const Ref<GameObject>& object, const Ref<CanvasGroup>& group,
                                                     float to, float time) {
  if (!object || !group) return;
  // The earlier tween has to end first, or both would write the alpha on every frame.
  Tween::Kill(object);
  // The callback runs on later frames, when the group may be gone. A weak pointer lets it skip the
  // write without keeping the group alive.
  std::weak_ptr<CanvasGroup> weak = group.Shared();
  Tween::Value(object, group->Alpha(), to, time, [weak](float a) {
    if (auto g = weak.lock()) g->SetAlpha(a);
  }).SetEase(Ease::OutQuad);
}

// ---- switcher --------------------------------------------------------------------------------------

void ArsenalRigthPanelnfo::ShowWeaponRigthPanelInfo(Ref<WeaponCellDto> itemData, Weapon weapon, bool showWithAlpha) {
  if (!weapon) return;
  // The panel is chosen before weapon is moved away below. The reference points at one of the
  // switcher's own members, so it stays valid after the move.
  const Ref<ArsenalWeaponRigthPanelInfo>& panel =
      weapon->AmmoInfos ? arsenalBazokaRigthPanelInfo : arsenalWeaponRigthPanelInfo;
  if (!panel) return;
  // One weapon panel is shown at a time.
  for (const Ref<ArsenalWeaponRigthPanelInfo>& p : {arsenalWeaponRigthPanelInfo, arsenalBazokaRigthPanelInfo})
    if (p) p->GetGameObject()->SetActive(p == panel);
  // Without an arsenal screen the default requirement is used.
  PowerRequireData power = C_LArsenal ? C_LArsenal->powerRequireData : PowerRequireData{};
  panel->UpdateContent(
      std::move(itemData), std::move(weapon), std::move(power), showWithAlpha,
      PanelFade::Bind<&ArsenalRigthPanelnfo::LeantweanRigthPanelAlpha>(GetComponent<ArsenalRigthPanelnfo>()));
  // The weapon panels sit inside the button group, so this fades them out for half a second and in
  // again. ShowLater waits the same time, which puts the change of content at the darkest point;
  // the two durations should be changed together.
  LeanTweanButtonGroupCanvas(false);
  LeanTweanAccessoryGroupAlpha(0, 0.5f);
}

// The gun tabs, the VIP one included, share two panels, so isAmmo and not the tab decides which
// one gets the handlers. Other tabs have no weapon panel here and are ignored.
void ArsenalRigthPanelnfo::SetButtonEvent(UiCall<int32_t> handleEquip, UiCall<int32_t, bool> handlePurchase,
                                          UiCall<Ref<WeaponCellDto>, Weapon> showArsenalWeapon,
                                          ArsenalTabType currentTab, bool isAmmo) {
  switch (currentTab) {
    case ArsenalTabType::Machinegun:
    case ArsenalTabType::Bazoka:
    case ArsenalTabType::VipGun:
      SetButtonEventBase(isAmmo ? arsenalBazokaRigthPanelInfo : arsenalWeaponRigthPanelInfo, std::move(handleEquip),
                         std::move(handlePurchase), std::move(showArsenalWeapon));
      break;
    default:
      break;
  }
}

void ArsenalRigthPanelnfo::SetButtonEventBase(const Ref<ArsenalWeaponRigthPanelInfo>& infoScript,
                                              UiCall<int32_t> handleEquip, UiCall<int32_t, bool> handlePurchase,
                                              UiCall<Ref<WeaponCellDto>, Weapon> showArsenalWeapon) {
  if (!infoScript) return;
  infoScript->SetEquipButtonEvent(std::move(handleEquip));
  // Copied and not moved, because the cash button on the next line needs the same handler.
  infoScript->SetGoldButtonEvent(handlePurchase);
  infoScript->SetCashButtonEvent(handlePurchase);
  infoScript->SetUpgradeButtonEvent(std::move(showArsenalWeapon));
}

void ArsenalRigthPanelnfo::LeantweanRigthPanelAlpha(float to, float time) {
  if (rigthPanelCanvas)
    ArsenalWeaponRigthPanelInfo::LeantweanAlphaBase(rigthPanelCanvas->GetGameObject(), rigthPanelCanvas, to, time);
}

void ArsenalRigthPanelnfo::LeanTweanAccessoryGroupAlpha(float to, float time) {
  if (!accessoryGroupCanvas) return;
  ArsenalWeaponRigthPanelInfo::LeantweanAlphaBase(accessoryGroupCanvas->GetGameObject(), accessoryGroupCanvas, to,
                                                  time);
  accessoryGroupCanvas->blocksRaycasts = to != 1.0f;
}

void ArsenalRigthPanelnfo::LeanTweanButtonGroupCanvas(bool isInventory) {
  StartCoroutine(ButtonGroupSequence(isInventory));
}

// Opening the inventory leaves the group faded out; otherwise it comes back after the half second
// the fade takes. The canvas is tested again after the wait, as it may have been destroyed
// meanwhile.
Routine ArsenalRigthPanelnfo::ButtonGroupSequence(bool isInventory) {
  if (!buttonGroupCanvas) co_return;
  ArsenalWeaponRigthPanelInfo::LeantweanAlphaBase(buttonGroupCanvas->GetGameObject(), buttonGroupCanvas, 0, 0.5f);
  if (isInventory) co_return;
  co_await WaitForSeconds(0.5f);
  if (buttonGroupCanvas)
    ArsenalWeaponRigthPanelInfo::LeantweanAlphaBase(buttonGroupCanvas->GetGameObject(), buttonGroupCanvas, 1, 0.5f);
}

void ArsenalRigthPanelnfo::ShowAccessorInventoryCanvas(bool show) { StartCoroutine(InventorySequence(show)); }

// The two sides take turns: one fades out for half a second before the other fades in, so they do
// not overlap on screen.
Routine ArsenalRigthPanelnfo::InventorySequence(bool show) {
  using P = ArsenalWeaponRigthPanelInfo;
  if (show) {
    LeantweanRigthPanelAlpha(0, 0.5f);
    LeanTweanButtonGroupCanvas(true);
    co_await WaitForSeconds(0.5f);
    if (!accessoryInventoryCanvas) co_return;
    P::LeantweanAlphaBase(accessoryInventoryCanvas->GetGameObject(), accessoryInventoryCanvas, 1, 0.5f);
    accessoryInventoryCanvas->GetGameObject()->SetActive(true);
  } else {
    if (accessoryInventoryCanvas)
      P::LeantweanAlphaBase(accessoryInventoryCanvas->GetGameObject(), accessoryInventoryCanvas, 0, 0.5f);
    co_await WaitForSeconds(0.5f);
    // The object is switched off after its fade has run; doing so earlier would make it vanish at
    // once.
    if (accessoryInventoryCanvas) accessoryInventoryCanvas->GetGameObject()->SetActive(false);
    LeantweanRigthPanelAlpha(1, 0.5f);
  }
}

// Fades the panel and its button group together at a constant rate, where LeantweanAlphaBase slows
// down towards the end.
void ArsenalRigthPanelnfo::SetCanvasRigthPanel(float to, float time) {
  for (const Ref<CanvasGroup>& g : {rigthPanelCanvas, buttonGroupCanvas}) {
    if (!g) continue;
    Tween::Kill(g->GetGameObject());
    std::weak_ptr<CanvasGroup> weak = g.Shared();
    Tween::Value(g->GetGameObject(), g->Alpha(), to, time, [weak](float a) {
      if (auto group = weak.lock()) group->SetAlpha(a);
    }).SetEase(Ease::Linear);
  }
}

void ArsenalRigthPanelnfo::BlockRaycaster(float value) {
  // Even values, zero included, turn raycasts off for both groups and all others turn them on: 1
  // and 3 give true, 2 gives false.
  const bool block = std::fmod(value, 2.0f) != 0;
  for (const Ref<CanvasGroup>& g : {rigthPanelCanvas, buttonGroupCanvas})
    if (g) g->blocksRaycasts = block;
}

void ArsenalRigthPanelnfo::ShowLevelRigthPanel(bool show) {
  // Changes at once, without a tween.
  if (levelCanvas) levelCanvas->SetAlpha(show ? 1.0f : 0.0f);
}

// ---- template ----------------------------------------------------------------------------------

namespace {

// Labels start empty, so a row that ShowValues does not fill for this kind of weapon stays
// invisible.
Ref<Text> Label(const Ref<GameObject>& parent, const std::string& name, Vector2 at, Vector2 size = {260, 40}) {
  Ref<Text> t = LayerTemplates::AddText(parent, name, Str(""));
  LayerTemplates::Place(t->GetGameObject(), at, size);
  LayerTemplates::Style(t, 24, Color::White());
  return t;
}

Ref<Button> PanelButton(const Ref<GameObject>& parent, const std::string& name, const char* caption, Vector2 at) {
  Ref<Button> b = LayerTemplates::AddButton(parent, name, Str(caption));
  LayerTemplates::Place(b->GetGameObject(), at, {200, 70});
  return b;
}

// One weapon panel: header with stars, the attribute rows, the power block and the buttons.
Ref<ArsenalWeaponRigthPanelInfo> WeaponPanel(const Ref<GameObject>& parent, const std::string& name,
                                             const Ref<CanvasGroup>& accessoryGroup) {
  // Both kinds of weapon get the same full set of rows. The left column at x -140 holds the
  // launcher's rows, the right one the gun's and the shared ones.
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  RectTransform::Of(g->GetTransform().Get())->Stretch();
  Ref<ArsenalWeaponRigthPanelInfo> p = g->AddComponent<ArsenalWeaponRigthPanelInfo>();
  p->accessoryGroup = accessoryGroup;
  p->backGround = LayerTemplates::AddPanel(g, "BackGround", Color(0.1f, 0.12f, 0.16f, 1))->GetGameObject();
  LayerTemplates::Place(p->backGround, {0, 120}, {560, 340});
  p->nameTxt = Label(g, "Name", {0, 260}, {520, 50});
  for (size_t i = 0; i < 5; ++i) {
    Ref<Image> star = LayerTemplates::AddPanel(g, "Star" + std::to_string(i), Color(1, 0.8f, 0.1f, 1));
    // The centres lie 60 apart around the middle: -120, -60, 0, 60 and 120.
    LayerTemplates::Place(star->GetGameObject(), {-120.0f + 60.0f * static_cast<float>(i), 210}, {40, 40});
    p->starYellow[i] = star->GetGameObject();
    // The grey cover is a child of its yellow star, so ShowLevelItem hides both by switching the
    // star off.
    p->starGray[i] = LayerTemplates::AddPanel(star->GetGameObject(), "Gray", Color(0.4f, 0.4f, 0.4f, 1));
    LayerTemplates::Place(p->starGray[i]->GetGameObject(), {0, 0}, {40, 40});
  }
  Ref<GameObject> rows = RectTransform::Create("Attributes", g->GetTransform());
  LayerTemplates::Place(rows, {0, 60}, {540, 260});
  p->damgeValueTxt = Label(rows, "Damage", {140, 100});
  p->firstRateValueTxt = Label(rows, "Fire rate", {140, 60});
  p->magazinValueTxt = Label(rows, "Magazine", {140, 20});
  p->piercinglValueTxt = Label(rows, "Piercing Armor", {140, -20});
  p->zoomValueTxt = Label(rows, "Recoil", {140, -60});
  p->reloadTimeValueTxt = Label(rows, "Reload time", {140, -100});
  p->velocityValueTxt = Label(rows, "Velocity", {-140, 100});
  p->magazineRankValueTxt = Label(rows, "MagazineRank", {-140, 60});
  p->scanningAngleValueTxt = Label(rows, "ScanningAngle", {-140, 20});
  p->piercingArmorPowerTxt = Label(rows, "PiercingArmorPower", {-140, -20});
  Ref<GameObject> power = RectTransform::Create("CombatPower", g->GetTransform());
  LayerTemplates::Place(power, {0, -110}, {540, 100});
  p->combatPowerCanvas = power->AddComponent<CanvasGroup>();
  p->powerName = Label(power, "PowerName", {-160, 0});
  p->combatPowerValueTxt = Label(power, "Value", {120, 0});
  p->combatPowerLabelTxt2 = Label(power, "Label2", {-40, -30});
  p->combatPowerValueTxt2 = Label(power, "Value2", {60, -30});
  p->combatPowerRequireTxt2 = Label(power, "Require2", {180, -30});
  for (const Ref<Text>& t : {p->combatPowerLabelTxt2, p->combatPowerValueTxt2, p->combatPowerRequireTxt2})
    t->GetGameObject()->SetActive(false);
  p->combatPowerLabelTxt2->SetText(Str("/"));
  Ref<GameObject> own = RectTransform::Create("Own", g->GetTransform());
  p->ownCanvas = own->AddComponent<CanvasGroup>();
  p->ownCanvas->SetAlpha(0);
  p->buyGroup = RectTransform::Create("BuyGroup", g->GetTransform());
  // Takes the same place as the upgrade group below, which works because SetButtonUI shows one or
  // the other.
  LayerTemplates::Place(p->buyGroup, {0, -230}, {540, 90});
  p->goldButton = PanelButton(p->buyGroup, "GoldButton", "", {-130, 0});
  p->goldPriceTxt = Label(p->goldButton->GetGameObject(), "Text", {0, 0}, {180, 50});
  p->cashButton = PanelButton(p->buyGroup, "CashButton", "", {130, 0});
  p->cashPriceTxt = Label(p->cashButton->GetGameObject(), "Text", {0, 0}, {180, 50});
  p->upgradeGroup = RectTransform::Create("UpgradeGroup", g->GetTransform());
  LayerTemplates::Place(p->upgradeGroup, {0, -230}, {540, 90});
  p->upgradeButton = PanelButton(p->upgradeGroup, "UpgradeButton", "UPGRADE", {-130, 0});
  p->equipButton = PanelButton(p->upgradeGroup, "EquipButton", "EQUIP", {130, 0});
  // Lies where the equip button is, and SetButtonUI shows the button or this text, not both. As a
  // child of the upgrade group it also disappears for an unowned weapon.
  Ref<Text> equipped = Label(p->upgradeGroup, "EquipedButton", {130, 0}, {200, 70});
  equipped->SetText(Str("EQUIPPED"));
  p->equipedButton = equipped->GetGameObject();
  // Both stay hidden until SetButtonUI knows whether the weapon is owned.
  for (const Ref<GameObject>& hidden : {p->buyGroup, p->upgradeGroup}) hidden->SetActive(false);
  return p;
}

}  // namespace

Ref<ArsenalRigthPanelnfo> ArsenalRigthPanelnfo::Create(const Ref<GameObject>& parent) {
  Ref<GameObject> g = RectTransform::Create("RightPanel", parent->GetTransform());
  LayerTemplates::Place(g, {560, 0}, {600, 640});
  Ref<ArsenalRigthPanelnfo> s = g->AddComponent<ArsenalRigthPanelnfo>();
  s->rigthPanelCanvas = g->AddComponent<CanvasGroup>();
  Ref<GameObject> buttons = RectTransform::Create("ButtonGroup", g->GetTransform());
  RectTransform::Of(buttons->GetTransform().Get())->Stretch();
  s->buttonGroupCanvas = buttons->AddComponent<CanvasGroup>();
  // The accessory group and the inventory hang from the parent, not from the right panel, so they
  // can be visible while that panel is faded out.
  Ref<GameObject> accessories = RectTransform::Create("AccessoryGroup", parent->GetTransform());
  s->accessoryGroupCanvas = accessories->AddComponent<CanvasGroup>();
  s->accessoryGroupCanvas->SetAlpha(0);
  Ref<GameObject> inventory = RectTransform::Create("AccessoryInventory", parent->GetTransform());
  s->accessoryInventoryCanvas = inventory->AddComponent<CanvasGroup>();
  s->accessoryInventoryCanvas->SetAlpha(0);
  inventory->SetActive(false);
  Ref<GameObject> level = RectTransform::Create("Level", g->GetTransform());
  s->levelCanvas = level->AddComponent<CanvasGroup>();
  s->arsenalWeaponRigthPanelInfo = WeaponPanel(buttons, "WeaponPanel", s->accessoryGroupCanvas);
  // The launcher panel gets no accessory group, and ShowLater skips the fade when there is none.
  s->arsenalBazokaRigthPanelInfo = WeaponPanel(buttons, "BazokaPanel", nullptr);
  s->arsenalBazokaRigthPanelInfo->GetGameObject()->SetActive(false);
  return s;
}
