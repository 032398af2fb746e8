/*
 * Fills the right-hand side of the arsenal screen with the item picked in a list and passes
 * presses on its buttons to handlers set by the owner. ArsenalRigthPanelnfo makes one content
 * panel active, gives it the item's records and a fade callback, and restarts the fade of the
 * button group that holds the panels. The panel stores the records at once but writes its labels
 * half a second later, in a coroutine that gives way to a newer show. Handlers are set apart from
 * the content, and a press reports whatever record is stored at that moment. The builders at the
 * end make the objects in code and leave out labels a kind does not use, so the filling code
 * treats labels and buttons as optional.
 */
#include "meta/arsenal/ArsenalRightPanel.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/io/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/arsenal/ArsenalItemRules.h"
#include "meta/preview/ArsenalHelpper.h"
#include "services/RequestResponeHandler.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/UITextContent.h"

namespace CM = ::Korvane::ConfigData::Models;
namespace CE = ::Korvane::ConfigData::Enums;

namespace {

// A null label is normal here: the builders make only the rows a kind shows, so the same filling
// code can run for a panel that lacks some of them.
void Write(const Ref<Text>& label, const std::string& text) {
  if (label) label->SetText(Str(text));
}

// Accepts a text only when the whole of it is a number. stoi stops at the first foreign character,
// so "12a" parses as 12 with used = 2 against a size of 3 and gives the fallback. An empty text or
// a number beyond int32_t makes stoi throw, which gives the fallback too.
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

// Works byte by byte. The lambda takes unsigned char because std::toupper is undefined for
// negative values, which the bytes of non-ASCII UTF-8 letters become where char is signed. In the
// default C locale those bytes pass through unchanged, so accented letters keep their case.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

void Show(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

// A button is hidden through its object, so its caption and price go with it.
void Show(const Ref<Button>& b, bool on) {
  if (b) b->GetGameObject()->SetActive(on);
}

}  // namespace

// ---- shared panel steps ----------------------------------------------------------------------

void ArsenalPanelBase::StartShow(bool showWithAlpha, PanelFade fade) {
  // The counter is raised before the coroutine starts, so the number handed over is the newest one
  // and any show still waiting becomes outdated at this moment.
  StartCoroutine(ShowLater(++show_, showWithAlpha, std::move(fade)));
}

// Fades the old content out, waits for that to finish, then fills the labels and fades back in.
// The callback is taken by value because the coroutine frame must keep it alive across the wait,
// long after the caller has returned.
Routine ArsenalPanelBase::ShowLater(uint64_t show, bool showWithAlpha, PanelFade fade) {
  if (showWithAlpha && fade) fade(0, 0.5f);
  co_await WaitForSeconds(0.5f);
  // A later show has taken over during the wait. Two picks within half a second get numbers 1 and
  // 2; the first wakes, finds 2 in show_ and leaves the filling to the second, so the content step
  // does not run twice for one final pick.
  if (show != show_) co_return;
  // The fade in and the filling run in the same resumption, with no wait between them, so the old
  // texts are not faded back in first.
  if (showWithAlpha && fade) fade(1, 0.5f);
  ContentStep();
}

// Changes the vertical size only; the width stays as it was laid out.
void ArsenalPanelBase::SetHeight(float height) {
  if (backGround)
    if (RectTransform* r = RectTransform::Of(backGround->GetTransform().Get()))
      r->SetSizeWithCurrentAnchors(RectAxis::Vertical, height);
}

// The grey image is a child of the yellow star and covers it, so a grey one is seen only where its
// star is active. With yellow = 3 and greyFrom = 1, stars 0 to 2 are on and grey covers 1 and 2:
// one yellow star, then two grey ones. A yellow of 0 hides the whole row, and counts above 5 are
// cut by the loop.
void ArsenalItemPanelBase::ShowStars(int32_t yellow, int32_t greyFrom) {
  for (int32_t i = 0; i < 5; ++i) {
    if (const Ref<GameObject>& star = starYellow[static_cast<size_t>(i)]) star->SetActive(i < yellow);
    if (const Ref<Image>& grey = starGray[static_cast<size_t>(i)]) grey->SetEnabled(i >= greyFrom);
  }
}

// Writes the power into both layouts, the plain value and the "power / required" line, so either
// can be shown. When a campaign sets a requirement, the line takes the place of the plain value.
void ArsenalItemPanelBase::ShowPower(int32_t power, const char* kindKey, const Str& required) {
  Write(combatPowerValueTxt, std::to_string(power));
  if (combatPowerValueTxt && combatPowerValueTxt2) combatPowerValueTxt2->SetText(combatPowerValueTxt->GetText());
  if (powerName) powerName->SetText(UITextContent::GetI2(Str(kindKey)));
  if (powwerData.haveCampaign) {
    ShowCombatPowerRequire(true);
    if (combatPowerRequireTxt2) combatPowerRequireTxt2->SetText(required);
  }
  // Has to come last: the colour step reads both numbers back from the labels written above.
  ShowCombatPowerColor();
}

// Swaps the two layouts. The plain value hides while the requirement line shows, as both hold the
// same power.
void ArsenalItemPanelBase::ShowCombatPowerRequire(bool isEnable) {
  for (const Ref<Text>& t : {combatPowerRequireTxt2, combatPowerLabelTxt2, combatPowerValueTxt2})
    if (t) t->GetGameObject()->SetActive(isEnable);
  if (combatPowerValueTxt) combatPowerValueTxt->GetGameObject()->SetActive(!isEnable);
}

// Colours the power by whether it meets the requirement. With 500 required, a power of 430 turns
// red and 500 does not; with requireLow the limit is an upper one, so 430 passes and 520 turns
// red. A power that passes takes the colour of the required number, so the two halves of the line
// match.
void ArsenalItemPanelBase::ShowCombatPowerColor() {
  if (!powwerData.haveCampaign || !combatPowerRequireTxt2 || !combatPowerValueTxt2) return;
  // A power text that is not a whole number leaves the colour as it is.
  const int32_t required = WholeOr(combatPowerRequireTxt2->GetText(), -1);
  const int32_t current = WholeOr(combatPowerValueTxt2->GetText(), -1);
  // Minus one is the mark for a text that did not parse, which is why a requirement of 0 still
  // counts as a real one.
  if (required < 0 || current < 0) return;
  const bool short_ = powwerData.requireLow ? current > required : current < required;
  combatPowerValueTxt2->color = short_ ? Color::Red() : combatPowerRequireTxt2->color;
}

// Ownership picks the group: buying for an item not owned, upgrading and equipping for an owned
// one. The equipped mark needs no ownership test of its own, since the builder places it inside
// the upgrade group and it hides with that group. Prices are written even to a hidden button, so a
// button shown later does not carry an old figure.
void ArsenalItemPanelBase::ShowButtons(const ButtonState& state) {
  Show(buyGroup, !state.owned);
  Show(upgradeGroup, state.owned);
  Show(upgradeButton, state.owned && state.upgrade);
  Show(equipButton, state.owned && !state.equipped);
  Show(equipedButton, state.equipped);
  Show(goldButton, state.byGold);
  Show(cashButton, state.byCash);
  if (goldPriceTxt) goldPriceTxt->SetText(ConfigDataHelper::GetCurrencyFormat(state.gold));
  if (cashPriceTxt) cashPriceTxt->SetText(ConfigDataHelper::GetCurrencyFormat(state.cash));
}

// ---- weapon panel ------------------------------------------------------------------------------

std::string ArsenalPanelBase::General(float value) {
  // Seven significant digits hide the noise of float sums and drop trailing zeros: 12.50 prints as
  // 12.5, 3.0 as 3, and 0.1 + 0.2 as 0.3. The longest result, with sign and exponent, stays well
  // under the 32 bytes.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

// The stats at a level are the base values plus the first `level` upgrade steps, each step holding
// differences and not totals. With a damage of 100 and steps of 10, 15 and 20, level 0 gives 100,
// level 2 gives 125, and a level above 3 stops at 145.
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
  // Speed and angle start from the first upgrade entry of the weapon's first ammunition. Any link
  // of that chain may be absent, and then both keep the defaults of Values.
  if (weapon.AmmoInfos && !weapon.AmmoInfos->empty()) {
    const Ref<CM::Ammo>& first = (*weapon.AmmoInfos)[0];
    if (first && first->AmmoUpgradeInfos && !first->AmmoUpgradeInfos->empty() && (*first->AmmoUpgradeInfos)[0] &&
        (*first->AmmoUpgradeInfos)[0]->AmmoAttribute) {
      v.velocity = (*first->AmmoUpgradeInfos)[0]->AmmoAttribute->MaxVelocity;
      v.scanningAngle = (*first->AmmoUpgradeInfos)[0]->AmmoAttribute->TargetAngle;
    }
  }
  // A weapon without upgrade steps has the same values at every level.
  if (!weapon.LevelUpgradeInfos) return v;
  const int32_t steps = static_cast<int32_t>(weapon.LevelUpgradeInfos->size());
  for (int32_t i = 0; i < level && i < steps; ++i)
    if (const Ref<CM::WeaponUpgradeLevelInfo>& step = (*weapon.LevelUpgradeInfos)[static_cast<size_t>(i)])
      AddStep(v, *step);
  return v;
}

// Adds one step's differences to running totals, so the steps must be applied in order and once
// each. A step without a gun or ammunition part leaves the values of that part as they are.
void ArsenalWeaponRigthPanelInfo::AddStep(Values& v, const CM::WeaponUpgradeLevelInfo& step) {
  if (const Ref<CM::GunAttribute>& g = step.GunAttribute) {
    v.damage += g->PVEDamage;
    v.fireRate += g->FiringRate;
    v.piercing += static_cast<float>(g->PiercingArmorPower);
    // Rounded at each step and not once at the end, which can give a different result: three steps
    // of 0.004 on 1.00 leave 1.00 each time, while their sum, 1.012, would round to 1.01.
    v.recoil = RoundRecoil(v.recoil + g->SpreadNormal);
    v.magazine += static_cast<float>(g->MagazineSize);
    v.reloadTime += g->ReloadTime;
    v.magazineRank += static_cast<float>(g->RMagazineSize);
  }
  // The step's ammunition counts only when it lists at least one damage area; without one its
  // speed and angle differences are passed over.
  if (const Ref<CM::AmmoAttribute>& a = step.AmmoAttribute;
      a && a->RadiusDamageAreas && !a->RadiusDamageAreas->empty()) {
    v.velocity += a->MaxVelocity;
    v.scanningAngle += a->TargetAngle;
  }
}

// The power comes from the configuration by id and level, not from the values summed above, so a
// change to the shown stats does not move it. The launcher test is the one that picks the panel
// and its rows, which keeps the formula and the labels on the same kind.
int32_t ArsenalWeaponRigthPanelInfo::CombatPower(const CM::Weapon& weapon, int32_t level) {
  if (ArsenalHelpper::RatedAsLauncher(weapon)) return ConfigDataHelper::GetBzkGunPower(weapon.Id, level);
  return ConfigDataHelper::GetMachineGunPower(weapon.Id, level);
}

// The level is a function of the current UTC time, so it is asked for at each use and not stored.
// Without a record it counts as 0.
int32_t ArsenalWeaponRigthPanelInfo::ShownLevel() const {
  return currentItemData ? currentItemData->GetLevel(RequestResponeHandler::UtcNow()) : 0;
}

// The records are replaced before they are checked. A null item therefore also clears the previous
// one, and a show still waiting from before finds nothing in ContentStep and writes nothing.
void ArsenalWeaponRigthPanelInfo::UpdateContent(Ref<WeaponCellDto> itemData, Weapon weapon, PowerRequireData power,
                                                bool showWithAlpha, PanelFade fade) {
  currentItemData = std::move(itemData);
  _weapon = std::move(weapon);
  powwerData = std::move(power);
  if (!_weapon || !currentItemData) return;
  StartShow(showWithAlpha, std::move(fade));
}

// Runs after the wait of ShowLater, so the records are checked again: they may have been replaced
// since the show began. The level is read once and handed on, so that stars, stats and power
// describe the same level.
void ArsenalWeaponRigthPanelInfo::ContentStep() {
  if (!_weapon || !currentItemData) return;
  const int32_t level = ShownLevel();
  Header(level);
  // The part slots come back only for an owned weapon that is not a launcher. The switcher faded
  // them out when the show began, and the launcher panel is built with no slot group at all.
  if (!ArsenalHelpper::RatedAsLauncher(*_weapon) && currentItemData->IsPurchase && accessoryGroup) {
    LeantweanAlphaBase(accessoryGroup->GetGameObject(), accessoryGroup, 1, 0.5f);
    // The switcher's fade to 0 turned touches off for the slots; without this line they would be
    // visible but dead.
    accessoryGroup->blocksRaycasts = true;
  }
  ShowValues(level);
}

// The power block and the owned count lie on the same spot, so one is made opaque and the other
// transparent.
void ArsenalWeaponRigthPanelInfo::Header(int32_t level) {
  if (combatPowerCanvas) combatPowerCanvas->SetAlpha(1);
  if (ownCanvas) ownCanvas->SetAlpha(0);
  Write(nameTxt, Upper(_weapon->Name.ValueOr("")));
  if (powerImage) {
    powerImage->sprite = powerIcon;
    if (RectTransform* r = RectTransform::Of(powerImage->GetGameObject()->GetTransform().Get()))
      r->SetSizeDelta({70, 70});
  }
  SetHeight(340);
  ShowLevelItem(level);
}

// One star per upgrade step, yellow up to the level reached. A weapon not owned shows no stars,
// whatever its level.
void ArsenalWeaponRigthPanelInfo::ShowLevelItem(int32_t level) {
  const int32_t steps = _weapon->LevelUpgradeInfos ? static_cast<int32_t>(_weapon->LevelUpgradeInfos->size()) : 0;
  ShowStars(currentItemData->IsPurchase ? steps : 0, std::min(level, steps));
}

// Works out the stats once and writes the rows of the weapon's kind. The two kinds use different
// labels for some rows, and the power name and campaign requirement are chosen by the same test.
void ArsenalWeaponRigthPanelInfo::ShowValues(int32_t level) {
  const Values v = ValuesAt(*_weapon, level);
  Write(damgeValueTxt, General(v.damage));
  Write(firstRateValueTxt, General(v.fireRate));
  const bool launcher = ArsenalHelpper::RatedAsLauncher(*_weapon);
  Str required;
  if (launcher) {
    Write(velocityValueTxt, General(v.velocity));
    Write(scanningAngleValueTxt, General(v.scanningAngle));
    Write(magazinValueTxt, General(v.magazine));
    Write(magazineRankValueTxt, General(v.magazineRank));
    // Read from the weapon's own record and not from the summed values, so a launcher's piercing
    // stays the same at every level. A machine gun's piercing, below, does grow with the steps.
    Write(piercingArmorPowerTxt, std::to_string(_weapon->PiercingArmorPower));
    required = powwerData.requireBzkPower;
  } else {
    Write(piercinglValueTxt, General(v.piercing));
    // Despite its name this label belongs to the row called Recoil, as kGunRows binds it.
    Write(zoomValueTxt, General(v.recoil));
    Write(magazinValueTxt, General(v.magazine));
    Write(reloadTimeValueTxt, General(v.reloadTime));
    required = powwerData.requireMachinePower;
  }
  ShowPower(CombatPower(*_weapon, level), launcher ? "bazooka_power" : "machinegun_power", required);
  SetButtonUI(currentItemData, _weapon);
}

// Sets the buttons and prices without touching the stats or starting a fade, so RedrawWeaponPrices
// can call it on its own. It has to tolerate missing records for that reason: a panel that has not
// shown a weapon yet holds none.
void ArsenalWeaponRigthPanelInfo::SetButtonUI(const Ref<WeaponCellDto>& itemData, const Weapon& weapon) {
  if (!itemData || !weapon) return;
  const int32_t steps = weapon->LevelUpgradeInfos ? static_cast<int32_t>(weapon->LevelUpgradeInfos->size()) : 0;
  const int32_t level = itemData->GetLevel(RequestResponeHandler::UtcNow());
  ButtonState state;
  state.owned = itemData->IsPurchase;
  // With three steps, levels 0 to 2 can still be upgraded and level 3 is the last.
  state.upgrade = level < steps;
  state.equipped = itemData->WeaponState == CE::WeaponState::Equipped;
  // The figure on the gold button is the discounted price, while whether the button shows at all
  // is decided below from the configured price. Cash has no discount.
  state.gold = ArsenalItemRules::CellGoldPrice(itemData, weapon);
  state.cash = weapon->CashPrice;
  state.byGold = ConfigDataHelper::IsSoldFor(weapon->GoldPrice);
  state.byCash = ConfigDataHelper::IsSoldFor(weapon->CashPrice);
  ShowButtons(state);
}

namespace {
// Makes the panel's click listener the button's only one and the handler the one it calls; a
// button that is not wired keeps nothing.
template <class H>
void SetHandler(const Ref<Button>& button, H& slot, H handle, UiCall<> listener) {
  if (!button) return;
  slot = std::move(handle);
  // Clearing first means that setting a handler again replaces the old one; otherwise each call
  // would add another listener and a single press would run the handler several times.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(listener));
}
}  // namespace

// The button is tied to EquipClicked and not to the handler itself. The id is looked up at the
// press, so the handler stays right when another weapon is shown and need not be set again.
void ArsenalWeaponRigthPanelInfo::SetEquipButtonEvent(UiCall<int32_t> handle) {
  SetHandler(equipButton, equip_, std::move(handle),
             UiCall<>::Bind<&ArsenalWeaponRigthPanelInfo::EquipClicked>(GetComponent<ArsenalWeaponRigthPanelInfo>()));
}

// The handler gets the weapon's id and a flag, false from this button and true from the cash one,
// so the same handler can serve both.
void ArsenalWeaponRigthPanelInfo::SetGoldButtonEvent(UiCall<int32_t, bool> handle) {
  SetHandler(goldButton, gold_, std::move(handle),
             UiCall<>::Bind<&ArsenalWeaponRigthPanelInfo::GoldClicked>(GetComponent<ArsenalWeaponRigthPanelInfo>()));
}

void ArsenalWeaponRigthPanelInfo::SetCashButtonEvent(UiCall<int32_t, bool> handle) {
  SetHandler(cashButton, cash_, std::move(handle),
             UiCall<>::Bind<&ArsenalWeaponRigthPanelInfo::CashClicked>(GetComponent<ArsenalWeaponRigthPanelInfo>()));
}

// Unlike the other buttons this one hands over the records and not an id.
void ArsenalWeaponRigthPanelInfo::SetUpgradeButtonEvent(UiCall<Ref<WeaponCellDto>, Weapon> handle) {
  SetHandler(upgradeButton, upgrade_, std::move(handle),
             UiCall<>::Bind<&ArsenalWeaponRigthPanelInfo::UpgradeClicked>(GetComponent<ArsenalWeaponRigthPanelInfo>()));
}

// The slot may be empty: a press before a handler is set does nothing.
void ArsenalWeaponRigthPanelInfo::EquipClicked() {
  if (equip_) equip_(ShownId());
}
void ArsenalWeaponRigthPanelInfo::GoldClicked() {
  if (gold_) gold_(ShownId(), false);
}
void ArsenalWeaponRigthPanelInfo::CashClicked() {
  if (cash_) cash_(ShownId(), true);
}
void ArsenalWeaponRigthPanelInfo::UpgradeClicked() {
  if (upgrade_) upgrade_(currentItemData, _weapon);
}

// Shared fade for the panels and the switcher. It begins at the current alpha, so a fade out
// interrupted at 0.4 turns back from 0.4 and does not jump.
void ArsenalPanelBase::LeantweanAlphaBase(const Ref<GameObject>& object, const Ref<CanvasGroup>& group, float to,
                                          float time) {
  if (!object || !group) return;
  // The earlier tween on this object has to go first, or two fades would write different alphas to
  // the group on the same frames.
  Tween::Kill(object);
  // The tween holds the group weakly, so it neither keeps a closed screen's group alive nor writes
  // to one that is gone.
  std::weak_ptr<CanvasGroup> weak = group.Shared();
  Tween::Value(object, group->Alpha(), to, time, [weak](float a) {
    if (auto g = weak.lock()) g->SetAlpha(a);
  }).SetEase(Ease::OutQuad);
}

// ---- turret panel ------------------------------------------------------------------------------

void ArsenalTurretRigthPanelInfo::UpdateContent(Ref<TurretCellDto> itemData, Turret turret, PowerRequireData power,
                                                bool showWithAlpha, PanelFade fade) {
  // Takes the armour and durability of the shown level now; ContentStep prints them after the
  // wait. Missing records or a missing level entry end the call before a new show is started.
  currentTuretData = std::move(itemData);
  _turret = std::move(turret);
  powwerData = std::move(power);
  if (!_turret || !currentTuretData || !_turret->UpgradeInfos) return;
  // The level indexes the list directly, so entry 0 is the turret before any upgrade. This differs
  // from weapons, whose list holds only the steps: a turret with four entries has three upgrades.
  const int32_t level = currentTuretData->GetLevel(RequestResponeHandler::UtcNow());
  // A level without its entry shows nothing rather than another level's values.
  if (level < 0 || level >= static_cast<int32_t>(_turret->UpgradeInfos->size())) return;
  const Ref<CM::TurretUpgradeInfo>& entry = (*_turret->UpgradeInfos)[static_cast<size_t>(level)];
  if (!entry || !entry->TurretParam) return;
  armour = entry->TurretParam->Reduce;
  durability = entry->TurretParam->Health;
  StartShow(showWithAlpha, std::move(fade));
}

// Fills the panel after the wait. The level is read again here for the stars and the upgrade
// button, while armour and durability are those stored by UpdateContent.
void ArsenalTurretRigthPanelInfo::ContentStep() {
  if (!_turret || !currentTuretData || !_turret->UpgradeInfos) return;
  const int32_t level = currentTuretData->GetLevel(RequestResponeHandler::UtcNow());
  const auto n = static_cast<int32_t>(_turret->UpgradeInfos->size());
  if (combatPowerCanvas) combatPowerCanvas->SetAlpha(1);
  if (ownCanvas) ownCanvas->SetAlpha(0);
  Write(nameTxt, Upper(_turret->Name.ValueOr("")));
  SetHeight(188.3545f);
  // Stars count upgrades and not entries. With four entries at level 1, an owned turret shows
  // three stars, the first yellow and two grey; one not owned shows none.
  ShowStars(currentTuretData->IsPurchase ? n - 1 : 0, level);
  Write(armorValueTxt, std::to_string(armour));
  Write(durabilityValueTxt, std::to_string(durability));
  // A turret's power is worked out from the two shown values, where a weapon's is looked up by id
  // and level.
  ShowPower(ArsenalHelpper::GetDefensePoint({static_cast<float>(armour), static_cast<float>(durability)}),
            "turret_power", powwerData.requireTurretPower);
  ButtonState state;
  state.owned = currentTuretData->IsPurchase;
  // With four entries the last index is 3, so the upgrade is offered at levels 0 to 2.
  state.upgrade = level < n - 1;
  state.equipped = currentTuretData->TurretState == CE::TurretState::Equipped;
  // The configured price as it stands; the event discounts a weapon gets are not applied to
  // turrets here.
  state.gold = _turret->GoldPrice;
  state.cash = _turret->CashPrice;
  state.byGold = ConfigDataHelper::IsSoldFor(_turret->GoldPrice);
  state.byCash = ConfigDataHelper::IsSoldFor(_turret->CashPrice);
  ShowButtons(state);
}

namespace {
// Adds the panel's click listener once, for the first handler of the button.
template <class H>
void AddHandler(const Ref<Button>& button, std::vector<H>& handlers, H handle, UiCall<> listener) {
  // Without a button neither the listener nor the handler is kept.
  if (!button) return;
  // One listener serves the whole list, because the click method runs every handler in it. Adding
  // a listener per handler would make one press with two handlers cause four calls.
  if (handlers.empty()) button->onClick.AddListener(std::move(listener));
  handlers.push_back(std::move(handle));
}
}  // namespace

// Adds to the handlers already there, where the weapon panel replaces its one. Setting up the same
// handler again without RemoveAllButtonEvent in between would run it twice per press.
void ArsenalTurretRigthPanelInfo::SetEquipButtonEvent(UiCall<int32_t> handle) {
  AddHandler(equipButton, equip_, std::move(handle),
             UiCall<>::Bind<&ArsenalTurretRigthPanelInfo::EquipClicked>(GetComponent<ArsenalTurretRigthPanelInfo>()));
}

void ArsenalTurretRigthPanelInfo::SetGoldButtonEvent(UiCall<int32_t, bool> handle) {
  AddHandler(goldButton, gold_, std::move(handle),
             UiCall<>::Bind<&ArsenalTurretRigthPanelInfo::GoldClicked>(GetComponent<ArsenalTurretRigthPanelInfo>()));
}

void ArsenalTurretRigthPanelInfo::SetCashButtonEvent(UiCall<int32_t, bool> handle) {
  AddHandler(cashButton, cash_, std::move(handle),
             UiCall<>::Bind<&ArsenalTurretRigthPanelInfo::CashClicked>(GetComponent<ArsenalTurretRigthPanelInfo>()));
}

void ArsenalTurretRigthPanelInfo::SetUpgradeButtonEvent(UiCall<Ref<TurretCellDto>, Turret> handle) {
  AddHandler(upgradeButton, upgrade_, std::move(handle),
             UiCall<>::Bind<&ArsenalTurretRigthPanelInfo::UpgradeClicked>(GetComponent<ArsenalTurretRigthPanelInfo>()));
}

// Listeners and handler lists must be emptied together. AddHandler attaches the listener only when
// its list is empty, so a list left filled after its listener was removed would leave the button
// dead for good.
void ArsenalTurretRigthPanelInfo::RemoveAllButtonEvent() {
  for (const Ref<Button>& b : {equipButton, cashButton, goldButton, upgradeButton})
    if (b) b->onClick.RemoveAllListeners();
  equip_.clear();
  gold_.clear();
  cash_.clear();
  upgrade_.clear();
}

// Loops over a copy of the list, since a handler may set or remove handlers on this panel while it
// runs, which would invalidate the iterators of the original. The other click methods of this
// panel do the same.
void ArsenalTurretRigthPanelInfo::EquipClicked() {
  for (const auto& h : std::vector(equip_))
    if (h) h(ShownId());
}
// False marks a purchase for gold, true one for cash, as on the weapon panel.
void ArsenalTurretRigthPanelInfo::GoldClicked() {
  for (const auto& h : std::vector(gold_))
    if (h) h(ShownId(), false);
}
void ArsenalTurretRigthPanelInfo::CashClicked() {
  for (const auto& h : std::vector(cash_))
    if (h) h(ShownId(), true);
}
// Both records are read for each handler in turn, so a handler that changes the shown turret
// changes what the next one receives.
void ArsenalTurretRigthPanelInfo::UpgradeClicked() {
  for (const auto& h : std::vector(upgrade_))
    if (h) h(currentTuretData, _turret);
}

// ---- supporter panel ---------------------------------------------------------------------------

namespace {

using SupporterRows = std::array<int32_t, ArsenalSupporterRigthPanelInfo::kRowCount>;

// The rows each supporter kind shows, the panel's height, and the quantity icon (−1: unchanged).
struct SupporterKind {
  CE::BoosterType type;
  // Row numbers, which index the label array, the value array and listAttributes alike. Minus one
  // fills the unused places.
  SupporterRows rows;
  float height;
  // An index into quantitySprite.
  int32_t quantityIcon;
};

// The tall height is for the one kind that lists five rows; the others list three or four.
constexpr float kShortPanel = 141.6278f, kTallPanel = 217.0751f;
using P = ArsenalSupporterRigthPanelInfo;
// When adding a kind, write out all seven row places. A place left out would be set to 0, which is
// a valid row number, and that row would show by mistake; only a negative number is skipped.
const SupporterKind kSupporterKinds[] = {
    {CE::BoosterType::RepairKit, {P::kHealthRegen, P::kAmount, P::kCooldown, -1, -1, -1, -1}, kShortPanel, -1},
    {CE::BoosterType::ArmySupport, {P::kDamage, P::kAmount, P::kCooldown, P::kQuantity, -1, -1, -1}, kShortPanel, 1},
    {CE::BoosterType::HelicopterSupport,
     {P::kDamage, P::kAmount, P::kCooldown, P::kQuantity, -1, -1, -1},
     kShortPanel,
     2},
    {CE::BoosterType::NapalmStrike,
     {P::kDamage, P::kAmount, P::kCooldown, P::kQuantity, P::kExplosion, -1, -1},
     kTallPanel,
     0},
    {CE::BoosterType::Airdrop,
     {P::kHealthRegen, P::kAmount, P::kCooldown, P::kRocketQuantity, -1, -1, -1},
     kShortPanel,
     0},
};

// Null for a kind that is not in the table. The caller then leaves rows, height and icon as the
// last shown supporter set them.
const SupporterKind* KindOf(CE::BoosterType type) {
  for (const SupporterKind& k : kSupporterKinds)
    if (k.type == type) return &k;
  return nullptr;
}

}  // namespace

// With no cell record the level is 0, so a supporter can be shown from its configuration alone.
int32_t ArsenalSupporterRigthPanelInfo::ShownLevel() const {
  return currentSupporterData ? currentSupporterData->GetLevel(RequestResponeHandler::UtcNow()) : 0;
}

// Copies the attributes of the shown level into fields for ContentStep to print after the wait.
// The level indexes the list directly, entry 0 being the state before any upgrade.
void ArsenalSupporterRigthPanelInfo::UpdateContent(Ref<SupporterCellDto> itemData, Supporter supporter,
                                                   bool showWithAlpha, PanelFade fade) {
  currentSupporterData = std::move(itemData);
  _supporter = std::move(supporter);
  // Cleared before the checks, so that a supporter without usable data also stops a show still
  // waiting from before: ContentStep runs but writes nothing. It is set again only once every
  // value is in place.
  valid_ = false;
  if (!_supporter || !_supporter->UpgradeInfos) return;
  const int32_t level = ShownLevel();
  // A level without its entry shows nothing rather than another level's values.
  if (level < 0 || level >= static_cast<int32_t>(_supporter->UpgradeInfos->size())) return;
  const Ref<CM::SupporterUpgradeInfo>& entry = (*_supporter->UpgradeInfos)[static_cast<size_t>(level)];
  if (!entry || !entry->SupporterAttribute) return;
  const CM::SupporterAttribute& a = *entry->SupporterAttribute;
  healthRegen_ = a.HealthRegen;
  amount_ = a.Amount;
  cooldown_ = a.Cooldown;
  damage_ = a.Damage;
  quantity_ = a.Quantity;
  explosion_ = a.Range;
  valid_ = true;
  StartShow(showWithAlpha, std::move(fade));
}

// Fills the panel after the wait from the copied values. Supporters have neither a power nor an
// owned count, so both blocks are made transparent.
void ArsenalSupporterRigthPanelInfo::ContentStep() {
  if (!valid_ || !_supporter) return;
  const int32_t level = ShownLevel();
  const auto n = static_cast<int32_t>(_supporter->UpgradeInfos->size());
  if (ownCanvas) ownCanvas->SetAlpha(0);
  if (combatPowerCanvas) combatPowerCanvas->SetAlpha(0);
  Write(nameTxt, Upper(UITextContent::GetI2(_supporter->Name).ValueOr("")));
  // No ownership test here, unlike weapons and turrets: the supporter panel always offers the
  // upgrade side and hides the buy group.
  ShowStars(n - 1, level);
  if (const SupporterKind* kind = KindOf(_supporter->BoosterType)) {
    // The order of this array and of the values below must follow the row constants of the class,
    // because the same row number picks the label and its text.
    const Ref<Text> labels[kRowCount] = {damgeValueTxt,    healthRegenValueTxt, amountValueTxt,        cooldownValueTxt,
                                         quantityValueTxt, explosionValueTxt,   rocketQuantityValueTxt};
    // The quantity appears twice on purpose: a kind lists either the plain quantity row or the
    // rocket quantity row, and both print the same field.
    const std::string values[kRowCount] = {
        std::to_string(damage_),   General(healthRegen_),      std::to_string(amount_),  std::to_string(cooldown_),
        std::to_string(quantity_), std::to_string(explosion_), std::to_string(quantity_)};
    for (int32_t row : kind->rows)
      if (row >= 0) Write(labels[row], values[row]);
    SetActiveAttributesObj(kind->height, kind->rows);
    if (kind->quantityIcon >= 0 && quantityIcon)
      quantityIcon->sprite = quantitySprite[static_cast<size_t>(kind->quantityIcon)];
  }
  Show(upgradeGroup, true);
  // The last entry cannot be upgraded: with five entries the button shows at levels 0 to 3.
  Show(upgradeButton, level < n - 1);
  Show(buyGroup, false);
  Show(equipButton, false);
  Show(equipedButton, false);
}

// Shows the listed rows, hides the rest, and lays the row group over the background. The -1
// fillers match no row, since the loop counts from 0.
void ArsenalSupporterRigthPanelInfo::SetActiveAttributesObj(float sizeY, const std::array<int32_t, kRowCount>& rows) {
  for (int32_t i = 0; i < kRowCount; ++i) {
    const Ref<GameObject>& row = listAttributes[static_cast<size_t>(i)];
    if (!row) continue;
    const bool listed = std::find(rows.begin(), rows.end(), i) != rows.end();
    // Only rows whose state differs are switched, so a row that stays is not activated again.
    if (row->ActiveSelf() != listed) row->SetActive(listed);
  }
  // The height must be set first: the row group copies the background's size just below and would
  // otherwise take that of the previous kind.
  SetHeight(sizeY);
  if (!backGround || !attributeGroupRect) return;
  RectTransform* from = RectTransform::Of(backGround->GetTransform().Get());
  RectTransform* to = RectTransform::Of(attributeGroupRect->GetTransform().Get());
  if (!from || !to) return;
  to->SetAnchoredPosition(from->AnchoredPosition());
  to->SetSizeDelta(from->SizeDelta());
}

void ArsenalSupporterRigthPanelInfo::SetUpgradeButtonEvent(UiCall<Ref<SupporterCellDto>, Supporter> handle) {
  SetHandler(
      upgradeButton, upgrade_, std::move(handle),
      UiCall<>::Bind<&ArsenalSupporterRigthPanelInfo::UpgradeClicked>(GetComponent<ArsenalSupporterRigthPanelInfo>()));
}

void ArsenalSupporterRigthPanelInfo::UpgradeClicked() {
  if (upgrade_) upgrade_(currentSupporterData, _supporter);
}

// ---- ticket panel ------------------------------------------------------------------------------

namespace {

// A catalogue text used as a format with one argument; a text that is no valid format stays as it is.
Str FormatWith(const Str& format, const std::string& argument) {
  try {
    return CompositeFormat::Format(format, {FormatArg(argument)});
  } catch (const std::exception&) {
    return format;
  }
}

// Takes 64 bits so a caller can add or subtract a step near the int32_t limit without overflow.
// The upper bound is raised to at least the lower one because std::clamp is undefined when they
// are reversed; in that case the result is the lower bound.
int32_t Clamp(int64_t v, int32_t low, int32_t high) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, low, std::max(low, high)));
}

}  // namespace

// The rate is stored as a fraction: 0.15 gives "15%". The seven-digit print also removes float
// noise from the product, so 0.07 comes out as "7%". A ticket without attributes gives "0%".
std::string ArsenalTicketRigthPanelInfo::RateText(const CM::Ticket& ticket) {
  const float rate = ticket.TicketAttribute ? ticket.TicketAttribute->MissileSpawnRate : 0.0f;
  return General(rate * 100.0f) + "%";
}

// Prices depend on a level: that of the supporter the ticket belongs to, or the account's when the
// ticket names no supporter (id 0). Without player data level 0 is used. The result may be null,
// and the code using it checks for that.
Ref<CM::BuyInfo> ArsenalTicketRigthPanelInfo::BuyInfoFor(const CM::Ticket& ticket) {
  const int32_t supporter = ticket.GetSupporterIdByTicket();
  int32_t level = 0;
  if (const Ref<ExtendedPlayerData>& player = Config::PlayerData)
    level = supporter != 0 ? player->GetLevelSupporterById(supporter) : player->AccountLevel;
  return ticket.GetBuyInfoByLevel(level);
}

// The catalogue name may contain a place for the rate, so it goes through the formatter before it
// is put in capitals.
std::string ArsenalTicketRigthPanelInfo::NameText(const CM::Ticket& ticket) {
  return Upper(FormatWith(UITextContent::GetI2(ticket.Name), RateText(ticket)).ValueOr(""));
}

// The price entry is looked up again on each show, so it follows the player's level. A missing
// cell record is accepted and counts as none owned.
void ArsenalTicketRigthPanelInfo::UpdateContent(Ref<BoosterCellDto> itemData, Ticket ticket, bool showWithAlpha,
                                                PanelFade fade) {
  currentItemData = std::move(itemData);
  _ticket = std::move(ticket);
  // Kept before the callback is moved into the show, because Buy needs it to show the same ticket
  // again.
  fade_ = fade;
  if (!_ticket) return;
  buyInfo = BuyInfoFor(*_ticket);
  StartShow(showWithAlpha, std::move(fade));
}

// Fills the panel after the wait and puts the quantity chooser back to its starting amount, so
// each show begins with a fresh choice.
void ArsenalTicketRigthPanelInfo::ContentStep() {
  if (!_ticket) return;
  if (combatPowerCanvas) combatPowerCanvas->SetAlpha(0);
  if (ownCanvas) ownCanvas->SetAlpha(1);
  SetHeight(227.0982f);
  // A fixed starting text; ShowUp replaces it when the player changes the quantity.
  Write(quantityTxt, "x5");
  Write(ownTxt, std::to_string(currentItemData ? currentItemData->Amount : 0));
  const std::string rate = RateText(*_ticket);
  Write(itemName, NameText(*_ticket));
  const Str description = UITextContent::GetI2(_ticket->Description);
  const bool rated = _ticket->TicketAttribute && _ticket->TicketAttribute->MissileSpawnRate != 0;
  // Only a ticket with a rate has its description treated as a format. For the others the text is
  // shown untouched, so braces in it cannot be taken for a placeholder.
  if (descripttion) descripttion->SetText(rated ? FormatWith(description, rate) : description);
  Show(upgradeGroup, false);
  Show(buyGroup, true);
  // Needed on each show, as SetButtonEvent removes the listener of the input field and this puts
  // it back.
  SetAddSubEvent();
  FirstUpdateButton();
}

// The starting quantity is one pack, or the minimum if that is larger. The field is set without
// notifying, so this does not count as the player typing.
void ArsenalTicketRigthPanelInfo::FirstUpdateButton() {
  amount = std::max(minAmount, kCellPack);
  if (inputField) inputField->SetTextWithoutNotify(Str(std::to_string(amount)));
  ShowPrices();
}

// The entry's prices are per ticket, so the shown price is quantity times price. The button
// visibility is refreshed first and also when there is no price entry; the price labels then keep
// their text.
void ArsenalTicketRigthPanelInfo::ShowPrices() {
  ShowButton();
  if (!buyInfo) return;
  // Widened before the multiplication: 1,000 tickets at 3,000,000 make 3,000,000,000, beyond the
  // int32_t limit of 2,147,483,647.
  if (cashPriceTxt)
    cashPriceTxt->SetText(ConfigDataHelper::GetCurrencyFormat(static_cast<int64_t>(amount) * buyInfo->CashPrice));
  if (goldPriceTxt)
    goldPriceTxt->SetText(ConfigDataHelper::GetCurrencyFormat(static_cast<int64_t>(amount) * buyInfo->GoldPrice));
}

// Clears before adding because it runs on each show; otherwise a press after the third show would
// change the quantity by three steps.
void ArsenalTicketRigthPanelInfo::SetAddSubEvent() {
  Ref<ArsenalTicketRigthPanelInfo> self = GetComponent<ArsenalTicketRigthPanelInfo>();
  if (subButton) {
    subButton->onClick.RemoveAllListeners();
    subButton->onClick.AddListener(UiCall<>::Bind<&ArsenalTicketRigthPanelInfo::SubClicked>(self));
  }
  if (addButton) {
    addButton->onClick.RemoveAllListeners();
    addButton->onClick.AddListener(UiCall<>::Bind<&ArsenalTicketRigthPanelInfo::AddClicked>(self));
  }
  if (inputField) {
    inputField->onEndEdit.RemoveAllListeners();
    inputField->onEndEdit.AddListener(UiCall<const Str&>::Bind<&ArsenalTicketRigthPanelInfo::OnQuantityTyped>(self));
  }
}

// Without a price entry for the player's level there is no step: the chooser stays as it is.
void ArsenalTicketRigthPanelInfo::AddClicked() {
  // Stopping first makes the animation start over on quick repeated presses.
  if (Ef_Lighting) {
    Ef_Lighting->Stop();
    Ef_Lighting->Play();
  }
  if (!buyInfo) return;
  // One press moves by the price entry's own step: from 5 with a step of 5 to 10. At the maximum
  // the quantity stays put.
  amount = Clamp(static_cast<int64_t>(amount) + buyInfo->Amount, minAmount, kMaxAmount);
  ShowUp();
  ShowPrices();
}

// The mirror of AddClicked: it takes one step off and stops at minAmount.
void ArsenalTicketRigthPanelInfo::SubClicked() {
  if (Ef_Lighting) {
    Ef_Lighting->Stop();
    Ef_Lighting->Play();
  }
  if (!buyInfo) return;
  amount = Clamp(static_cast<int64_t>(amount) - buyInfo->Amount, minAmount, kMaxAmount);
  ShowUp();
  ShowPrices();
}

// Turns typed text into a quantity in whole steps and within the limits, then writes the corrected
// number back into the field.
void ArsenalTicketRigthPanelInfo::OnQuantityTyped(const Str& text) {
  if (!buyInfo) return;
  const int32_t step = buyInfo->Amount;
  const std::string s = text.ValueOr("");
  int32_t typed = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), typed);
  // from_chars does not throw and does not skip spaces or a plus sign, and the end check refuses
  // trailing characters, so "12a", an empty text and a number too large for int32_t are all
  // replaced by one step. The test for a step of 0 keeps the remainder below from dividing by
  // zero.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || step == 0) {
    amount = Clamp(step, minAmount, kMaxAmount);
  } else {
    // Held in 64 bits, as a number typed near the int32_t limit would overflow when rounded up.
    // With a step of 5, 12 has remainder 2 and becomes 12 + 5 - 2 = 15, 10 stays 10, and -3 has
    // remainder -3 and becomes 5.
    int64_t a = typed;
    // Rounded up to the next whole step (the remainder keeps the typed number's sign).
    if (a % step != 0) a = a + step - (a % step);
    amount = Clamp(a, minAmount, kMaxAmount);
  }
  ShowUp();
  ShowPrices();
}

// Writes the number without notifying the field, so correcting a typed 12 to 15 does not call
// OnQuantityTyped again.
void ArsenalTicketRigthPanelInfo::ShowUp() {
  if (!buyInfo) return;
  if (inputField) inputField->SetTextWithoutNotify(Str(std::to_string(amount)));
  Write(quantityTxt, "x" + std::to_string(amount));
}

// Sets the one purchase handler, which receives the ticket's id, the currency, the quantity and a
// flag that this panel passes as false. The quantity listener removed here returns with the next
// show, through SetAddSubEvent.
void ArsenalTicketRigthPanelInfo::SetButtonEvent(UiCall<int32_t, bool, int32_t, bool> handleBuyTicket) {
  buy_ = std::move(handleBuyTicket);
  Ref<ArsenalTicketRigthPanelInfo> self = GetComponent<ArsenalTicketRigthPanelInfo>();
  if (inputField) inputField->onEndEdit.RemoveAllListeners();
  if (goldButton) {
    goldButton->onClick.RemoveAllListeners();
    goldButton->onClick.AddListener(UiCall<>::Bind<&ArsenalTicketRigthPanelInfo::GoldClicked>(self));
  }
  if (cashButton) {
    cashButton->onClick.RemoveAllListeners();
    cashButton->onClick.AddListener(UiCall<>::Bind<&ArsenalTicketRigthPanelInfo::CashClicked>(self));
  }
}

void ArsenalTicketRigthPanelInfo::GoldClicked() { Buy(false); }
void ArsenalTicketRigthPanelInfo::CashClicked() { Buy(true); }

void ArsenalTicketRigthPanelInfo::Buy(bool byCash) {
  // Remembered before the hub is asked, so an answer coming at once counts the right quantity.
  lastBuyAmount_ = amount;
  if (buy_) buy_(currentItemData ? currentItemData->ID : 0, byCash, amount, false);
  // Shows the same ticket again without a fade. Half a second later this refreshes the owned count
  // and resets the quantity, which is a further reason to keep the bought amount in its own field.
  // The arguments are copies, so assigning the members inside is harmless.
  UpdateContent(currentItemData, _ticket, false, fade_);
}

// The flag asks about cash when true and gold when false; each button shows only if the entry is
// sold in its currency.
void ArsenalTicketRigthPanelInfo::ShowButton() {
  Show(goldButton, ConfigDataHelper::IsSoldIn(buyInfo, false));
  Show(cashButton, ConfigDataHelper::IsSoldIn(buyInfo, true));
}

// Plays the purchase effect and counts the owned number up. A purchase from a list cell is always
// one pack; one from this panel is the quantity remembered by Buy, since the chooser may have been
// reset by now.
void ArsenalTicketRigthPanelInfo::ShowBuyTicketEffect(bool active, bool isOnCell, const Ref<BoosterCellDto>& itemData) {
  if (buyTicketEffect) {
    // Switched off and on again so the effect starts from the beginning even when it is still
    // active from the last purchase.
    buyTicketEffect->SetActive(false);
    if (active) buyTicketEffect->SetActive(true);
  }
  if (!itemData) return;
  const int32_t bought = isOnCell ? kCellPack : lastBuyAmount_;
  const int32_t from = itemData->Amount, to = from + bought;
  // The record gets its final number at once and only the label takes half a second: owning 7 and
  // buying 5 stores 12 while the text runs from 7 to 12.
  itemData->Amount = to;
  // Assigns the total and does not add, because both references may point to the same record,
  // which would then count the purchase twice.
  if (currentItemData) currentItemData->Amount = to;
  if (!ownTxt) return;
  // Held weakly, since the panel may be closed before the count ends.
  std::weak_ptr<Text> weak = ownTxt.Shared();
  Tween::Value(ownTxt->GetGameObject(), static_cast<float>(from), static_cast<float>(to), 0.5f, [weak](float v) {
    if (auto t = weak.lock()) t->SetText(Str(std::to_string(static_cast<int32_t>(v))));
  });
}

// ---- switcher --------------------------------------------------------------------------------------

void AttributeNotifyButton::Click() {
  if (panel) panel->ShowNotify(GetComponent<Button>());
}

// Maps the object name of an attribute row to the key of its explanation. The match is exact,
// spaces and capitals included, so renaming a row in the tables below silently takes its
// explanation away. The empty string, and not null, means none, so callers can test the first
// character directly.
const char* ArsenalRigthPanelnfo::NotifyKey(const std::string& buttonName) {
  static constexpr std::pair<const char*, const char*> kKeys[] = {
      {"Damage", "des_damage"},       {"Piercing Armor", "des_piercing_armor"},
      {"Fire rate", "des_fire_rate"}, {"Magazine", "des_magazine"},
      {"Recoil", "des_recoil"},       {"Reload time", "des_reload_time"}};
  for (const auto& [name, key] : kKeys)
    if (buttonName == name) return key;
  return "";
}

void ArsenalRigthPanelnfo::ShowNotify(const Ref<Button>& button) {
  // A button-group sequence still waiting must not fade the buttons back in under the bubble.
  StopAllCoroutines();
  if (!button || !notifyObj) return;
  // Started after StopAllCoroutines above, which would otherwise end it and leave the bubble
  // impossible to close.
  StartCoroutine(NotifyClosable());
  notifyObj->GetTransform()->SetParent(button->GetGameObject()->GetTransform(), true);
  notifyObj->SetActive(true);
  RectTransform* at = RectTransform::Of(button->GetGameObject()->GetTransform().Get());
  // Places the bubble to the left of the name, half the name's width plus a gap of 5 away: a name
  // 320 wide gives x = -165. Create puts the bubble's pivot on its right edge, so it grows away
  // from the name.
  if (RectTransform* box = RectTransform::Of(notifyObj->GetTransform().Get()))
    box->SetAnchoredPosition({-((at ? at->Width() : 0) * 0.5f + 5), 0});
  // A name without an explanation leaves the previous text in place.
  const char* key = NotifyKey(button->GetGameObject()->Name());
  if (*key && notifyContent) notifyContent->SetText(UITextContent::GetI2(Str(key)));
}

// Update ignores presses until this sets the flag.
Routine ArsenalRigthPanelnfo::NotifyClosable() {
  // The touch that opened the bubble must not close it.
  co_await WaitForSeconds(0.2f);
  isShowNotify = true;
}

// The next press closes the bubble wherever it lands. The flag is cleared as well, so later
// presses cost nothing until another bubble opens.
void ArsenalRigthPanelnfo::Update() {
  if (!isShowNotify || !Input::GetKeyDown(KeyCode::Mouse0)) return;
  isShowNotify = false;
  if (notifyObj) notifyObj->SetActive(false);
}

// Compares by identity and not by type, since the gun and launcher panels are two instances of one
// class.
void ArsenalRigthPanelnfo::ShowOnly(const Ref<ArsenalPanelBase>& panel) {
  const Ref<ArsenalPanelBase> panels[] = {arsenalWeaponRigthPanelInfo, arsenalBazokaRigthPanelInfo,
                                          arsenalTurretRigthPanelInfo, arsenalSupporterRigthPanelInfo,
                                          arsenalTicketRigthPanelInfo};
  for (const Ref<ArsenalPanelBase>& p : panels)
    if (p) p->GetGameObject()->SetActive(p == panel);
}

// Gives a panel a way to fade the whole right side without knowing the switcher.
PanelFade ArsenalRigthPanelnfo::Fade() {
  return PanelFade::Bind<&ArsenalRigthPanelnfo::LeantweanRigthPanelAlpha>(GetComponent<ArsenalRigthPanelnfo>());
}

// Picks the gun or launcher panel by the rule ShowValues uses to choose its labels; a different
// rule here would send values to rows the panel does not have.
void ArsenalRigthPanelnfo::ShowWeaponRigthPanelInfo(Ref<WeaponCellDto> itemData, Weapon weapon, bool showWithAlpha) {
  if (!weapon) return;
  const Ref<ArsenalWeaponRigthPanelInfo>& panel =
      ArsenalHelpper::RatedAsLauncher(*weapon) ? arsenalBazokaRigthPanelInfo : arsenalWeaponRigthPanelInfo;
  if (!panel) return;
  // Comes before UpdateContent, so the panel's object is already active when the show coroutine
  // starts on it.
  ShowOnly(panel);
  // The campaign's requirement comes from the hub; without one the default record is used.
  PowerRequireData power = C_LArsenal ? C_LArsenal->powerRequireData : PowerRequireData{};
  panel->UpdateContent(std::move(itemData), std::move(weapon), std::move(power), showWithAlpha, Fade());
  // The button group fades out and back over the same half second the panel waits, so the labels
  // change while it is transparent.
  LeanTweanButtonGroupCanvas(false);
  // Fades the part slots out for every weapon; the weapon panel brings them back after the wait
  // when the weapon has them.
  LeanTweanAccessoryGroupAlpha(0, 0.5f);
}

void ArsenalRigthPanelnfo::ShowTurretRigthPanelInfo(Ref<TurretCellDto> itemData, Turret turret, bool showWithAlpha) {
  if (!arsenalTurretRigthPanelInfo) return;
  ShowOnly(arsenalTurretRigthPanelInfo);
  PowerRequireData power = C_LArsenal ? C_LArsenal->powerRequireData : PowerRequireData{};
  arsenalTurretRigthPanelInfo->UpdateContent(std::move(itemData), std::move(turret), std::move(power), showWithAlpha,
                                             Fade());
  LeanTweanButtonGroupCanvas(false);
  LeanTweanAccessoryGroupAlpha(0, 0.5f);
}

// Follows the steps of the other shows but passes no power requirement, as supporters have no
// power.
void ArsenalRigthPanelnfo::ShowSupporterRigthPanelInfo(Ref<SupporterCellDto> itemData, Supporter supporter,
                                                       bool showWithAlpha) {
  if (!arsenalSupporterRigthPanelInfo) return;
  ShowOnly(arsenalSupporterRigthPanelInfo);
  arsenalSupporterRigthPanelInfo->UpdateContent(std::move(itemData), std::move(supporter), showWithAlpha, Fade());
  LeanTweanButtonGroupCanvas(false);
  LeanTweanAccessoryGroupAlpha(0, 0.5f);
}

void ArsenalRigthPanelnfo::ShowTicketRigthPanelInfo(Ref<BoosterCellDto> itemData, Ticket ticket, bool showWithAlpha) {
  if (!arsenalTicketRigthPanelInfo) return;
  ShowOnly(arsenalTicketRigthPanelInfo);
  arsenalTicketRigthPanelInfo->UpdateContent(std::move(itemData), std::move(ticket), showWithAlpha, Fade());
  LeanTweanButtonGroupCanvas(false);
  LeanTweanAccessoryGroupAlpha(0, 0.5f);
}

// Connects the handlers for one tab. On the weapon tabs isAmmo chooses between the launcher and
// the gun panel; the turret tab passes no weapon panel, which sends the handlers to the turret
// panel.
void ArsenalRigthPanelnfo::SetButtonEvent(UiCall<int32_t> handleEquip, UiCall<int32_t, bool> handlePurchase,
                                          ShowWeapon showArsenalWeapon, ShowTurret showArsenalTurret,
                                          ShowSupporter showArsenalSupporter, ArsenalTabType currentTab, bool isAmmo) {
  switch (currentTab) {
    case ArsenalTabType::Machinegun:
    case ArsenalTabType::Bazoka:
    case ArsenalTabType::VipGun:
      // Needed before the turret panel is set up, as its handlers add up; a weapon panel replaces
      // its own.
      RemoveAllEventButton();
      SetButtonEventBase(isAmmo ? arsenalBazokaRigthPanelInfo : arsenalWeaponRigthPanelInfo, std::move(handleEquip),
                         std::move(handlePurchase), std::move(showArsenalWeapon));
      break;
    case ArsenalTabType::Turret:
      RemoveAllEventButton();
      SetButtonEventBase(nullptr, std::move(handleEquip), std::move(handlePurchase), std::move(showArsenalWeapon),
                         arsenalTurretRigthPanelInfo, std::move(showArsenalTurret));
      break;
    // Supporters can only be upgraded here, so the equip and purchase handlers are not used.
    case ArsenalTabType::Suporter:
      if (arsenalSupporterRigthPanelInfo)
        arsenalSupporterRigthPanelInfo->SetUpgradeButtonEvent(std::move(showArsenalSupporter));
      break;
    // Other tabs set nothing here; the ticket panel gets its handler through
    // SetBuyTicketButtonEvent.
    default:
      break;
  }
}

// Beware of the two parameters that differ only in the case of one letter: infoScript is the
// weapon panel and infoscript the turret panel. The weapon panel wins when both are given.
void ArsenalRigthPanelnfo::SetButtonEventBase(const Ref<ArsenalWeaponRigthPanelInfo>& infoScript,
                                              UiCall<int32_t> handleEquip, UiCall<int32_t, bool> handlePurchase,
                                              ShowWeapon showArsenalWeapon,
                                              const Ref<ArsenalTurretRigthPanelInfo>& infoscript,
                                              ShowTurret showArsenalTurret) {
  if (infoScript) {
    infoScript->SetEquipButtonEvent(std::move(handleEquip));
    // Copied and not moved, because the cash button on the next line takes the same handler.
    infoScript->SetGoldButtonEvent(handlePurchase);
    infoScript->SetCashButtonEvent(handlePurchase);
    infoScript->SetUpgradeButtonEvent(std::move(showArsenalWeapon));
  } else if (infoscript) {
    infoscript->SetEquipButtonEvent(std::move(handleEquip));
    infoscript->SetGoldButtonEvent(handlePurchase);
    infoscript->SetCashButtonEvent(handlePurchase);
    infoscript->SetUpgradeButtonEvent(std::move(showArsenalTurret));
  }
}

void ArsenalRigthPanelnfo::RemoveAllEventButton() {
  if (arsenalTurretRigthPanelInfo) arsenalTurretRigthPanelInfo->RemoveAllButtonEvent();
}

void ArsenalRigthPanelnfo::SetBuyTicketButtonEvent(UiCall<int32_t, bool, int32_t, bool> handle) {
  if (arsenalTicketRigthPanelInfo) arsenalTicketRigthPanelInfo->SetButtonEvent(std::move(handle));
}

void ArsenalRigthPanelnfo::ResetBuyTicketButton() {
  if (arsenalTicketRigthPanelInfo) arsenalTicketRigthPanelInfo->FirstUpdateButton();
}

void ArsenalRigthPanelnfo::ShowBuyTicketEffect(bool show, bool isOnCell, const Ref<BoosterCellDto>& itemData) {
  if (arsenalTicketRigthPanelInfo) arsenalTicketRigthPanelInfo->ShowBuyTicketEffect(show, isOnCell, itemData);
}

void ArsenalRigthPanelnfo::ShowCashAndGoldButton() {
  if (arsenalTicketRigthPanelInfo) arsenalTicketRigthPanelInfo->ShowButton();
}

// Refreshes both weapon panels without asking which is showing. Their stats and fades are
// untouched, and a panel with no weapon yet returns early.
void ArsenalRigthPanelnfo::RedrawWeaponPrices() {
  for (const Ref<ArsenalWeaponRigthPanelInfo>& panel : {arsenalWeaponRigthPanelInfo, arsenalBazokaRigthPanelInfo})
    if (panel) panel->SetButtonUI(panel->currentItemData, panel->_weapon);
}

void ArsenalRigthPanelnfo::LeantweanRigthPanelAlpha(float to, float time) {
  if (rigthPanelCanvas)
    ArsenalWeaponRigthPanelInfo::LeantweanAlphaBase(rigthPanelCanvas->GetGameObject(), rigthPanelCanvas, to, time);
}

void ArsenalRigthPanelnfo::LeanTweanAccessoryGroupAlpha(float to, float time) {
  if (!accessoryGroupCanvas) return;
  ArsenalWeaponRigthPanelInfo::LeantweanAlphaBase(accessoryGroupCanvas->GetGameObject(), accessoryGroupCanvas, to,
                                                  time);
  // Only a shown slot row takes presses: the rule "every fade but to 1 catches them" left the
  // faded-out, invisible slots catching taps meant for what lies under them, each opening the parts
  // screen of a weapon no longer shown.
  accessoryGroupCanvas->blocksRaycasts = to == 1.0f;
}

// With isInventory true the buttons fade out and stay out; otherwise they come back after half a
// second.
void ArsenalRigthPanelnfo::LeanTweanButtonGroupCanvas(bool isInventory) {
  StartCoroutine(ButtonGroupSequence(isInventory));
}

// Fades out over half a second and back in over the next, a full second in all. The second fade
// starts from the alpha reached by then.
Routine ArsenalRigthPanelnfo::ButtonGroupSequence(bool isInventory) {
  if (!buttonGroupCanvas) co_return;
  ArsenalWeaponRigthPanelInfo::LeantweanAlphaBase(buttonGroupCanvas->GetGameObject(), buttonGroupCanvas, 0, 0.5f);
  if (isInventory) co_return;
  co_await WaitForSeconds(0.5f);
  if (buttonGroupCanvas)
    ArsenalWeaponRigthPanelInfo::LeantweanAlphaBase(buttonGroupCanvas->GetGameObject(), buttonGroupCanvas, 1, 0.5f);
}

// Each call takes a new number, so when the inventory is opened and closed quickly only the last
// request carries on after its wait.
void ArsenalRigthPanelnfo::ShowAccessorInventoryCanvas(bool show) {
  StartCoroutine(InventorySequence(++inventorySequence_, show));
}

// Exchanges the right panel for the part inventory or back, one fading out completely before the
// other comes in.
Routine ArsenalRigthPanelnfo::InventorySequence(uint64_t sequence, bool show) {
  using P = ArsenalWeaponRigthPanelInfo;
  const auto takeTouches = [this](bool take) {
    for (const Ref<CanvasGroup>& g : {rigthPanelCanvas, buttonGroupCanvas})
      if (g) g->blocksRaycasts = take;
  };
  if (show) {
    // Touches go off before the fade begins, so a panel on its way out cannot be pressed.
    takeTouches(false);
    LeantweanRigthPanelAlpha(0, 0.5f);
    LeanTweanButtonGroupCanvas(true);
    co_await WaitForSeconds(0.5f);
    // A newer call has started during the wait; going on would open the inventory over a panel
    // that is coming back.
    if (sequence != inventorySequence_ || !accessoryInventoryCanvas) co_return;
    P::LeantweanAlphaBase(accessoryInventoryCanvas->GetGameObject(), accessoryInventoryCanvas, 1, 0.5f);
    accessoryInventoryCanvas->GetGameObject()->SetActive(true);
  } else {
    if (accessoryInventoryCanvas)
      P::LeantweanAlphaBase(accessoryInventoryCanvas->GetGameObject(), accessoryInventoryCanvas, 0, 0.5f);
    co_await WaitForSeconds(0.5f);
    if (sequence != inventorySequence_) co_return;
    // Switched off only once its fade has ended, so it is seen leaving and then stops taking part
    // in the screen.
    if (accessoryInventoryCanvas) accessoryInventoryCanvas->GetGameObject()->SetActive(false);
    // Given back last, when the inventory is out of the way.
    takeTouches(true);
    LeantweanRigthPanelAlpha(1, 0.5f);
  }
}

// Like LeantweanAlphaBase but at an even pace, and for the panel and its buttons together. It too
// ends the running tween first and starts from the current alpha.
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

// A group with blocksRaycasts set receives the touches, so true makes the panel usable. The
// remainder by 2 decides: 1 or 3 turns touches on, 0 or 2 turns them off.
void ArsenalRigthPanelnfo::BlockRaycaster(float value) {
  const bool block = std::fmod(value, 2.0f) != 0;
  for (const Ref<CanvasGroup>& g : {rigthPanelCanvas, buttonGroupCanvas})
    if (g) g->blocksRaycasts = block;
}

void ArsenalRigthPanelnfo::ShowLevelRigthPanel(bool show) {
  if (levelCanvas) levelCanvas->SetAlpha(show ? 1.0f : 0.0f);
}

// ---- template ----------------------------------------------------------------------------------

namespace {

Ref<Text> Label(const Ref<GameObject>& parent, const std::string& name, Vector2 at, Vector2 size = {260, 40}) {
  Ref<Text> t = LayerTemplates::AddText(parent, name, Str(""));
  LayerTemplates::Place(t->GetGameObject(), at, size);
  LayerTemplates::Style(t, 24, Color::White());
  return t;
}

// All panel buttons share one size, so only their place is given.
Ref<Button> PanelButton(const Ref<GameObject>& parent, const std::string& name, const Str& caption, Vector2 at) {
  Ref<Button> b = LayerTemplates::AddButton(parent, name, caption);
  LayerTemplates::Place(b->GetGameObject(), at, {200, 70});
  return b;
}

// A price button's price, after the icon of its currency.
Ref<Text> PriceOn(const Ref<Button>& button, const char* icon) {
  return LayerTemplates::AddFigure(button->GetGameObject(), "Text", icon, {0, 0}, {180, 44}, 26);
}

// A content panel's object with its component, background, name and star row.
template <class Panel>
Ref<Panel> ItemPanel(const Ref<GameObject>& parent, const std::string& name, float height) {
  Ref<GameObject> g = RectTransform::Create(name, parent->GetTransform());
  RectTransform::Of(g->GetTransform().Get())->Stretch();
  Ref<Panel> p = g->template AddComponent<Panel>();
  p->backGround = LayerTemplates::AddPanel(g, "BackGround", Color(0.1f, 0.12f, 0.16f, 1))->GetGameObject();
  LayerTemplates::Place(p->backGround, {0, 120}, {560, height});
  Ref<GameObject> own = RectTransform::Create("Own", g->GetTransform());
  // The same place and size as the power block of weapons and turrets, which is why the content
  // steps always make one of the two transparent.
  LayerTemplates::Place(own, {0, -110}, {540, 100});
  p->ownCanvas = own->AddComponent<CanvasGroup>();
  p->ownCanvas->SetAlpha(0);
  return p;
}

// Builds the name and five stars with centres from x = -120 to 120 in steps of 60. The grey cover
// is a child of its star and of equal size; ShowStars relies on this to hide both through the star
// alone.
void Stars(const Ref<GameObject>& g, ArsenalItemPanelBase& p) {
  p.nameTxt = Label(g, "Name", {0, 260}, {520, 50});
  for (size_t i = 0; i < 5; ++i) {
    Ref<Image> star = LayerTemplates::AddPanel(g, "Star" + std::to_string(i), Color(1, 0.8f, 0.1f, 1));
    LayerTemplates::Place(star->GetGameObject(), {-120.0f + 60.0f * static_cast<float>(i), 210}, {40, 40});
    p.starYellow[i] = star->GetGameObject();
    p.starGray[i] = LayerTemplates::AddPanel(star->GetGameObject(), "Gray", Color(0.4f, 0.4f, 0.4f, 1));
    LayerTemplates::Place(p.starGray[i]->GetGameObject(), {0, 0}, {40, 40});
  }
}

// The combat power with its requirement layout (hidden until a campaign asks for it): the power's
// name on the left with room for the longest name in any language, the power on its right, and
// the requirement's "power / required" on the line below.
void PowerBlock(const Ref<GameObject>& g, ArsenalItemPanelBase& p) {
  Ref<GameObject> power = RectTransform::Create("CombatPower", g->GetTransform());
  LayerTemplates::Place(power, {0, -110}, {540, 100});
  p.combatPowerCanvas = power->AddComponent<CanvasGroup>();
  p.powerName = Label(power, "PowerName", {-30, 18}, {330, 56});
  p.combatPowerValueTxt = Label(power, "Value", {215, 18}, {100, 40});
  p.combatPowerValueTxt2 = Label(power, "Value2", {60, -28}, {140, 40});
  p.combatPowerLabelTxt2 = Label(power, "Label2", {145, -28}, {30, 40});
  p.combatPowerRequireTxt2 = Label(power, "Require2", {215, -28}, {100, 40});
  // The line's name at its left, shown with the line: what the item has against what the stage
  // asks.
  Ref<Text> required = Label(p.combatPowerLabelTxt2->GetGameObject(), "RequireCaption", {-255, 0}, {180, 40});
  required->SetText(UITextContent::GetI2(Str("ui_power_required")));
  required->alignment = TextAnchor::MiddleRight;
  // Starts in the plain layout; ShowCombatPowerRequire switches to the line when a campaign asks
  // for it.
  for (const Ref<Text>& t : {p.combatPowerLabelTxt2, p.combatPowerValueTxt2, p.combatPowerRequireTxt2})
    t->GetGameObject()->SetActive(false);
  p.combatPowerLabelTxt2->SetText(Str("/"));
}

// The buy group (gold and cash with their prices) and the owned group (upgrade, equip, equipped).
void OwnedButtons(const Ref<GameObject>& g, ArsenalItemPanelBase& p, bool withBuy) {
  // Both groups stand on the same spot, so only one may be active at a time.
  p.buyGroup = RectTransform::Create("BuyGroup", g->GetTransform());
  LayerTemplates::Place(p.buyGroup, {0, -230}, {540, 90});
  // Without the buy buttons their fields stay null, which the show functions accept; the empty
  // group still exists to be hidden.
  if (withBuy) {
    p.goldButton = PanelButton(p.buyGroup, "GoldButton", Str(""), {-130, 0});
    p.goldPriceTxt = PriceOn(p.goldButton, "GoldIcon");
    p.cashButton = PanelButton(p.buyGroup, "CashButton", Str(""), {130, 0});
    p.cashPriceTxt = PriceOn(p.cashButton, "CashIcon");
  }
  p.upgradeGroup = RectTransform::Create("UpgradeGroup", g->GetTransform());
  LayerTemplates::Place(p.upgradeGroup, {0, -230}, {540, 90});
  p.upgradeButton = PanelButton(p.upgradeGroup, "UpgradeButton", UITextContent::GetI2(Str("ui_upgrade")), {-130, 0});
  p.equipButton = PanelButton(p.upgradeGroup, "EquipButton", UITextContent::GetI2(Str("EQUIP")), {130, 0});
  // A plain label on the place of the equip button. ShowButtons shows the one or the other,
  // depending on whether the item is equipped.
  Ref<Text> equipped = Label(p.upgradeGroup, "EquipedButton", {130, 0}, {200, 70});
  equipped->SetText(UITextContent::GetI2(Str("ui_equipped")));
  p.equipedButton = equipped->GetGameObject();
  // Hidden until the first content step decides which group applies.
  for (const Ref<GameObject>& hidden : {p.buyGroup, p.upgradeGroup}) hidden->SetActive(false);
}

// One attribute row of a panel: the value label it fills, its object's name (which the explanation
// bubble looks its text up by) and the term that names it.
template <class Panel>
struct AttributeRow {
  // A pointer to the panel's member, so one function can create the labels of any panel class from
  // a table.
  Ref<Text> Panel::*value;
  const char* name;
  const char* term;
};
using WeaponRow = AttributeRow<ArsenalWeaponRigthPanelInfo>;

// The rows each kind shows, in order: a machine gun's values, and a launcher's with its ammunition.
constexpr WeaponRow kGunRows[] = {
    {&ArsenalWeaponRigthPanelInfo::damgeValueTxt, "Damage", "ui_stat_damage"},
    {&ArsenalWeaponRigthPanelInfo::firstRateValueTxt, "Fire rate", "ui_stat_fire_rate"},
    {&ArsenalWeaponRigthPanelInfo::magazinValueTxt, "Magazine", "ui_stat_magazine"},
    {&ArsenalWeaponRigthPanelInfo::piercinglValueTxt, "Piercing Armor", "ui_stat_piercing_armor"},
    {&ArsenalWeaponRigthPanelInfo::zoomValueTxt, "Recoil", "ui_stat_recoil"},
    {&ArsenalWeaponRigthPanelInfo::reloadTimeValueTxt, "Reload time", "ui_stat_reload_time"}};
// Velocity, MagazineRank and ScanningAngle have no entry in NotifyKey, so these rows become plain
// labels without a bubble. Recoil and reload time are not listed, so their labels stay null on the
// launcher panel.
constexpr WeaponRow kLauncherRows[] = {
    {&ArsenalWeaponRigthPanelInfo::damgeValueTxt, "Damage", "ui_stat_damage"},
    {&ArsenalWeaponRigthPanelInfo::firstRateValueTxt, "Fire rate", "ui_stat_fire_rate"},
    {&ArsenalWeaponRigthPanelInfo::magazinValueTxt, "Magazine", "ui_stat_magazine"},
    {&ArsenalWeaponRigthPanelInfo::velocityValueTxt, "Velocity", "ui_stat_velocity"},
    {&ArsenalWeaponRigthPanelInfo::magazineRankValueTxt, "MagazineRank", "ui_stat_magazine_rank"},
    {&ArsenalWeaponRigthPanelInfo::scanningAngleValueTxt, "ScanningAngle", "ui_stat_scanning_angle"},
    {&ArsenalWeaponRigthPanelInfo::piercingArmorPowerTxt, "Piercing Armor", "ui_stat_piercing_armor"}};
// Neither name has an entry in NotifyKey, so a turret's rows are both plain labels and add no
// buttons.
constexpr AttributeRow<ArsenalTurretRigthPanelInfo> kTurretRows[] = {
    {&ArsenalTurretRigthPanelInfo::armorValueTxt, "Armor", "ui_stat_armor"},
    {&ArsenalTurretRigthPanelInfo::durabilityValueTxt, "Durability", "ui_stat_durability"}};

// The panel's rows from `top` down, each name level with its value: a name with an explanation is
// a button that opens the bubble (handed back in `buttons`), one without is a plain label; the
// labels of rows not listed are not made, so their values are never written.
template <class Panel>
void AttributeRows(Panel& panel, std::span<const AttributeRow<Panel>> kind, float top,
                   std::vector<Ref<Button>>& buttons) {
  const Ref<GameObject> g = panel.GetGameObject();
  Ref<GameObject> rows = RectTransform::Create("Attributes", g->GetTransform());
  LayerTemplates::Place(rows, {0, 60}, {540, 260});
  Ref<GameObject> names = RectTransform::Create("AttributeNames", g->GetTransform());
  LayerTemplates::Place(names, {0, 60}, {540, 260});
  // Each row stands 34 below the last: the seven launcher rows start at 106 and end at -98.
  float y = top;
  for (const AttributeRow<Panel>& row : kind) {
    // A reference to the panel's own field, so the assignment below fills the member the table
    // names.
    Ref<Text>& value = panel.*row.value;
    value = Label(rows, row.name, {170, y}, {180, 30});
    LayerTemplates::Style(value, 22, Color::White(), TextAnchor::MiddleRight);
    const Str caption = UITextContent::GetI2(Str(row.term));
    if (*ArsenalRigthPanelnfo::NotifyKey(row.name)) {
      Ref<Button> b = LayerTemplates::AddButton(names, row.name, caption);
      LayerTemplates::Place(b->GetGameObject(), {-100, y}, {320, 30});
      if (Ref<Text> text = b->GetGameObject()->GetComponentInChildren<Text>(true))
        LayerTemplates::Style(text, 20, Color::White(), TextAnchor::MiddleLeft);
      // Collected only; Create attaches the click listeners once the switcher exists.
      buttons.push_back(b);
    } else {
      Ref<Text> label = Label(names, row.name, {-100, y}, {320, 30});
      label->SetText(caption);
      LayerTemplates::Style(label, 20, Color::White(), TextAnchor::MiddleLeft);
    }
    y -= 34;
  }
}

Ref<ArsenalWeaponRigthPanelInfo> WeaponPanel(const Ref<GameObject>& parent, const std::string& name,
                                             const Ref<CanvasGroup>& accessoryGroup, bool launcher) {
  Ref<ArsenalWeaponRigthPanelInfo> p = ItemPanel<ArsenalWeaponRigthPanelInfo>(parent, name, 340);
  Ref<GameObject> g = p->GetGameObject();
  // Null for the launcher panel, which keeps ContentStep from showing part slots for it.
  p->accessoryGroup = accessoryGroup;
  Stars(g, *p);
  AttributeRows(*p, launcher ? std::span<const WeaponRow>(kLauncherRows) : kGunRows, 106, p->attributesButton);
  p->powerImage = LayerTemplates::AddPanel(g, "PowerImage", Color(1, 1, 1, 1));
  LayerTemplates::Place(p->powerImage->GetGameObject(), {-235, -100}, {60, 60});
  p->powerIcon = std::make_shared<UiSprite>(UiSprite{"combat_power", {70, 70}});
  PowerBlock(g, *p);
  OwnedButtons(g, *p, true);
  return p;
}

Ref<ArsenalTurretRigthPanelInfo> TurretPanel(const Ref<GameObject>& parent, std::vector<Ref<Button>>& explained) {
  Ref<ArsenalTurretRigthPanelInfo> p = ItemPanel<ArsenalTurretRigthPanelInfo>(parent, "TurretPanel", 188.3545f);
  Ref<GameObject> g = p->GetGameObject();
  Stars(g, *p);
  // The turret's background is the upper half of a weapon's: its two rows stand in it.
  AttributeRows(*p, std::span<const AttributeRow<ArsenalTurretRigthPanelInfo>>(kTurretRows), 72, explained);
  PowerBlock(g, *p);
  OwnedButtons(g, *p, true);
  return p;
}

Ref<ArsenalSupporterRigthPanelInfo> SupporterPanel(const Ref<GameObject>& parent) {
  using P = ArsenalSupporterRigthPanelInfo;
  Ref<P> p = ItemPanel<P>(parent, "SupporterPanel", 141.6278f);
  Ref<GameObject> g = p->GetGameObject();
  Stars(g, *p);
  Ref<GameObject> power = RectTransform::Create("CombatPower", g->GetTransform());
  p->combatPowerCanvas = power->AddComponent<CanvasGroup>();
  p->attributeGroupRect = RectTransform::Create("Attributes", g->GetTransform());
  LayerTemplates::Place(p->attributeGroupRect, {0, 120}, {560, 141.6278f});
  // The names follow the row constants of the class, as do the labels below and listAttributes. A
  // change of order must be made in all of them, or values land under the wrong name.
  static constexpr const char* kRows[P::kRowCount] = {"Damage",   "HealthRegen", "Amount",        "Cooldown",
                                                      "Quantity", "Explosion",   "RocketQuantity"};
  // Pointers to the panel's fields, so the loop can fill them by row number.
  Ref<Text>* labels[P::kRowCount] = {&p->damgeValueTxt,         &p->healthRegenValueTxt, &p->amountValueTxt,
                                     &p->cooldownValueTxt,      &p->quantityValueTxt,    &p->explosionValueTxt,
                                     &p->rocketQuantityValueTxt};
  for (int32_t i = 0; i < P::kRowCount; ++i) {
    Ref<GameObject> row = RectTransform::Create(kRows[i], p->attributeGroupRect->GetTransform());
    // Seven columns with centres from x = -210 to 210, 70 apart.
    LayerTemplates::Place(row, {-210.0f + 70.0f * static_cast<float>(i), 0}, {68, 120});
    *labels[i] = Label(row, "Value", {0, -30}, {68, 40});
    p->listAttributes[static_cast<size_t>(i)] = row;
  }
  // The icon sits inside the quantity row, so it shows and hides with that row.
  p->quantityIcon = LayerTemplates::AddPanel(p->listAttributes[P::kQuantity], "Icon", Color::White());
  LayerTemplates::Place(p->quantityIcon->GetGameObject(), {0, 20}, {50, 50});
  OwnedButtons(g, *p, false);
  return p;
}

// Built separately from ItemPanel, because a ticket has a description and a quantity chooser in
// place of stars and stats.
Ref<ArsenalTicketRigthPanelInfo> TicketPanel(const Ref<GameObject>& parent) {
  Ref<GameObject> g = RectTransform::Create("TicketPanel", parent->GetTransform());
  RectTransform::Of(g->GetTransform().Get())->Stretch();
  Ref<ArsenalTicketRigthPanelInfo> p = g->AddComponent<ArsenalTicketRigthPanelInfo>();
  p->backGround = LayerTemplates::AddPanel(g, "BackGround", Color(0.1f, 0.12f, 0.16f, 1))->GetGameObject();
  LayerTemplates::Place(p->backGround, {0, 120}, {560, 227.0982f});
  Ref<GameObject> power = RectTransform::Create("CombatPower", g->GetTransform());
  // An empty block, present so the panel has the same canvases as the others.
  p->combatPowerCanvas = power->AddComponent<CanvasGroup>();
  Ref<GameObject> own = RectTransform::Create("Own", g->GetTransform());
  LayerTemplates::Place(own, {0, 200}, {540, 50});
  p->ownCanvas = own->AddComponent<CanvasGroup>();
  // The tickets owned, after the ticket's icon.
  p->ownTxt = LayerTemplates::AddFigure(own, "Owned", "TicketIcon", {0, 0}, {200, 40}, 24);
  p->itemName = Label(g, "Name", {0, 260}, {520, 50});
  p->descripttion = Label(g, "Description", {0, 120}, {520, 120});
  // The quantity chosen, after the ticket's icon.
  p->quantityTxt = LayerTemplates::AddFigure(g, "Quantity", "TicketIcon", {0, 40}, {200, 40}, 24);
  p->buyGroup = RectTransform::Create("BuyGroup", g->GetTransform());
  LayerTemplates::Place(p->buyGroup, {0, -150}, {540, 250});
  p->subButton = PanelButton(p->buyGroup, "SubButton", Str("-"), {-200, 60});
  p->addButton = PanelButton(p->buyGroup, "AddButton", Str("+"), {200, 60});
  Ref<GameObject> field = RectTransform::Create("Amount", p->buyGroup->GetTransform());
  LayerTemplates::Place(field, {0, 60}, {160, 60});
  field->AddComponent<Image>();
  p->inputField = field->AddComponent<InputField>();
  // The field needs a label of its own to display the number in.
  p->inputField->textComponent = Label(field, "Text", {0, 0}, {160, 60});
  Label(p->buyGroup, "AmountCaption", {0, 106}, {260, 30})->SetText(UITextContent::GetI2(Str("ui_amount")));
  p->Ef_Lighting = p->buyGroup->AddComponent<Animation>();
  p->goldButton = PanelButton(p->buyGroup, "GoldButton", Str(""), {-130, -60});
  p->goldPriceTxt = PriceOn(p->goldButton, "GoldIcon");
  p->cashButton = PanelButton(p->buyGroup, "CashButton", Str(""), {130, -60});
  p->cashPriceTxt = PriceOn(p->cashButton, "CashIcon");
  // Empty too: tickets have no upgrades, and ContentStep hides it.
  p->upgradeGroup = RectTransform::Create("UpgradeGroup", g->GetTransform());
  p->buyTicketEffect = RectTransform::Create("BuyTicketEffect", g->GetTransform());
  p->buyTicketEffect->SetActive(false);
  return p;
}

}  // namespace

// Builds the switcher with its five content panels. The slot row and the inventory come from the
// screen when it has them.
Ref<ArsenalRigthPanelnfo> ArsenalRigthPanelnfo::Create(const Ref<GameObject>& parent, const Ref<CanvasGroup>& slots,
                                                       const Ref<CanvasGroup>& inventory) {
  Ref<GameObject> g = RectTransform::Create("RightPanel", parent->GetTransform());
  LayerTemplates::Place(g, {560, 0}, {600, 640});
  Ref<ArsenalRigthPanelnfo> s = g->AddComponent<ArsenalRigthPanelnfo>();
  s->rigthPanelCanvas = g->AddComponent<CanvasGroup>();
  // The content panels are all created under this group, so one fade of its canvas covers
  // whichever is active.
  Ref<GameObject> buttons = RectTransform::Create("ButtonGroup", g->GetTransform());
  RectTransform::Of(buttons->GetTransform().Get())->Stretch();
  s->buttonGroupCanvas = buttons->AddComponent<CanvasGroup>();
  // The screen's slots and inventory, or stand-ins for a panel standing alone.
  s->accessoryGroupCanvas = slots;
  if (!s->accessoryGroupCanvas) {
    s->accessoryGroupCanvas =
        RectTransform::Create("AccessoryGroup", parent->GetTransform())->AddComponent<CanvasGroup>();
    s->accessoryGroupCanvas->SetAlpha(0);
  }
  s->accessoryInventoryCanvas = inventory;
  if (!s->accessoryInventoryCanvas) {
    Ref<GameObject> standIn = RectTransform::Create("AccessoryInventory", parent->GetTransform());
    s->accessoryInventoryCanvas = standIn->AddComponent<CanvasGroup>();
    s->accessoryInventoryCanvas->SetAlpha(0);
    standIn->SetActive(false);
  }
  Ref<GameObject> level = RectTransform::Create("Level", g->GetTransform());
  s->levelCanvas = level->AddComponent<CanvasGroup>();
  s->arsenalWeaponRigthPanelInfo = WeaponPanel(buttons, "WeaponPanel", s->accessoryGroupCanvas, false);
  s->arsenalBazokaRigthPanelInfo = WeaponPanel(buttons, "BazokaPanel", nullptr, true);
  s->arsenalTurretRigthPanelInfo = TurretPanel(buttons, s->turretAttributesButton);
  s->arsenalSupporterRigthPanelInfo = SupporterPanel(buttons);
  s->arsenalTicketRigthPanelInfo = TicketPanel(buttons);
  // The name buttons are gathered from the finished panels, so this has to follow their creation.
  s->gunAttributesButton = s->arsenalWeaponRigthPanelInfo->attributesButton;
  s->bazokaAttributesButton = s->arsenalBazokaRigthPanelInfo->attributesButton;
  for (const std::vector<Ref<Button>>* group :
       {&s->gunAttributesButton, &s->bazokaAttributesButton, &s->turretAttributesButton})
    for (const Ref<Button>& b : *group) {
      // Each name button gets its own listener component, which passes that button on to
      // ShowNotify; the button's object name then selects the explanation.
      Ref<AttributeNotifyButton> listener = b->GetGameObject()->AddComponent<AttributeNotifyButton>();
      listener->panel = s;
      b->onClick.AddListener(UiCall<>::Bind<&AttributeNotifyButton::Click>(listener));
    }
  s->notifyObj = RectTransform::Create("Notify", g->GetTransform());
  Ref<Image> backdrop = LayerTemplates::AddPanel(s->notifyObj, "Background", Color(0, 0, 0, 0.8f));
  RectTransform::Of(backdrop->GetTransform().Get())->Stretch();
  LayerTemplates::Place(s->notifyObj, {0, 0}, {360, 120});
  // Pivoted on its right edge, so the bubble's position beside a name keeps it clear of the name.
  RectTransform::Of(s->notifyObj->GetTransform().Get())->SetPivot({1, 0.5f});
  // The explanation fills the bubble inside a margin and wraps onto as many lines as it needs.
  s->notifyContent = LayerTemplates::AddText(s->notifyObj, "Text", Str(""));
  if (RectTransform* text = RectTransform::Of(s->notifyContent->GetTransform().Get())) {
    text->Stretch();
    text->SetOffsetMin({12, 8});
    text->SetOffsetMax({-12, -8});
  }
  s->notifyContent->fontSize = 20;
  s->notifyContent->alignment = TextAnchor::MiddleCenter;
  s->notifyObj->SetActive(false);
  // The gun panel is the one left active until the first show picks another.
  for (const Ref<ArsenalPanelBase>& hidden :
       std::initializer_list<Ref<ArsenalPanelBase>>{s->arsenalBazokaRigthPanelInfo, s->arsenalTurretRigthPanelInfo,
                                                    s->arsenalSupporterRigthPanelInfo, s->arsenalTicketRigthPanelInfo})
    hidden->GetGameObject()->SetActive(false);
  return s;
}
