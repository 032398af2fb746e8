/*
 * Runs the screen on which one accessory gains experience by consuming others. The socket hands in
 * the full record list and the chosen record; tapped cells then fill the slots in ConsumeIds, and
 * tempAddedExp and tempCashUpgrade follow them, feeding the preview of level, bar and cost. The
 * upgrade request runs on a worker with a copy of the ids. A good answer reloads the records,
 * takes the eaten cells out of the lists and only then empties the slots. Toggles, lists and tab
 * handlers share one index order, which the layer template sets up.
 */
#include "meta/accessories/AccessoryUpgrade.h"
#include "meta/accessories/AccessoryUpgradeLists.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/io/Workers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "framework/Delegate.h"
#include "meta/accessories/AccessoryInventory.h"
#include "meta/accessories/AccessoryInventoryLists.h"
#include "meta/accessories/AccessoryPack.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/preview/PreviewWidgets.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
namespace CM = ::Korvane::ConfigData::Models;
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
using ReturnCode = ::Korvane::API::SharedData::Enums::ReturnCode;
using UpgradeAnswer = SocketI_UIManager::RecordAnswer<RS::UpgradeAccessoryResponseData>;

namespace accessories {

namespace {

// Callbacks hold the screen weakly, so it may be gone or marked destroyed when they run; both
// cases give null. The static cast relies on each stored pointer having been taken from a
// C_LAccessoryUpgrade.
std::shared_ptr<C_LAccessoryUpgrade> Alive(const std::weak_ptr<VMF_UIComponent>& screen) {
  auto s = std::static_pointer_cast<C_LAccessoryUpgrade>(screen.lock());
  return s && !s->IsDestroyed() ? s : nullptr;
}

// Carries one upgrade request from the tap to its answer. It keeps its own socket and request
// references, so Run does not need the screen, and the two endings reach the screen only through
// Alive.
struct UpgradeCall {
  std::weak_ptr<VMF_UIComponent> screen;
  Ref<SocketI_ArsenalWeaponN> in;
  Ref<RQ::UpgradeAccessoryRequestData> request;
  // With no socket or no handler the answer is null, which OnUpgradeAnswer treats like a refusal.
  UpgradeAnswer Run() { return in && in->UpgradeAccessory ? in->UpgradeAccessory->Call(request) : nullptr; }
  void Answered(const UpgradeAnswer& a) {
    if (auto s = Alive(screen)) {
      // The loading state is lifted before the answer is judged, so a refused upgrade also frees
      // the screen for another try.
      s->CallEnded();
      s->OnUpgradeAnswer(a);
    }
  }
  // The exception itself is dropped; the picks stay in their slots and the player can press the
  // button again.
  void Failed(std::exception_ptr) {
    if (auto s = Alive(screen)) s->CallEnded();
  }
};

// The yes of the equipped-consumable warning.
struct PickConfirm {
  std::weak_ptr<VMF_UIComponent> screen;
  Str objId;
  void Run() {
    auto s = Alive(screen);
    // The state may have moved on while the popup was open, so the pick is tested again. CanPick
    // also proves that allAccessory is set and holds the id, which the loop below depends on.
    if (!s || !s->CanPick(objId)) return;
    for (const Ref<AccessoryCellDto>& c : *s->allAccessory)
      if (c && c->ObjectID == objId) {
        // The slot is looked up now and not when the popup opened, since another pick may have
        // taken the earlier one meanwhile.
        s->OnPickAccessory(s->GetCurrentSlotEmpty(), c, objId);
        return;
      }
  }
};

void Show(const Ref<GameObject>& g, bool shown) {
  if (g) g->SetActive(shown);
}

void Show(const Ref<PickAccessoryController>& slot, bool shown) {
  if (slot) slot->GetGameObject()->SetActive(shown);
}

// Builds a new list of kSlots empty ids. An empty string marks an open slot, and the length stays
// fixed because the slot code indexes the list without checking its size.
List<Str> EmptySlots() {
  auto ids = NewList<Str>();
  for (int i = 0; i < C_LAccessoryUpgrade::kSlots; ++i) ids->push_back(Str(""));
  return ids;
}

// An unknown weapon or a null name gives an empty string, so the warning text can always be put
// together.
std::string WeaponName(int32_t weaponId) {
  Ref<CM::Weapon> w = ConfigDataHelper::GetWeaponById(weaponId);
  return w && !w->Name.IsNull() ? w->Name.Value() : std::string();
}

}  // namespace

}  // namespace accessories

void PickAccessoryController::UpdateContent(const Ref<AccessoryCellDto>& accessory) {
  if (accessoryInventoryScrollCellContent) accessoryInventoryScrollCellContent->UpdateContent(accessory);
}

// The listener lives only while the slot is active. OnDisable removes an identical binding, so
// showing and hiding a slot repeatedly does not stack up calls.
void PickAccessoryController::OnEnable() {
  if (myButton) myButton->onClick.AddListener(UiCall<>::Bind<&PickAccessoryController::Pressed>(SelfRef(this)));
}

void PickAccessoryController::OnDisable() {
  if (myButton) myButton->onClick.RemoveListener(UiCall<>::Bind<&PickAccessoryController::Pressed>(SelfRef(this)));
}

// Tapping a filled slot gives its accessory back; myIndex has to equal the slot's place in
// ElementScripts and ConsumeIds.
void PickAccessoryController::Pressed() {
  if (upgradeScreen) upgradeScreen->OnUnPickUpgradeAccessory(myIndex);
}

namespace accessories {

void C_LAccessoryUpgrade::SocketLink() {
  // The slot list must exist before any pick, as the slot counters dereference ConsumeIds without
  // a test.
  if (!ConsumeIds) ConsumeIds = EmptySlots();
  SocketO->SetSelectedAccessory->AddListener(Bind<&C_LAccessoryUpgrade::SetAccessorySelected>(this));
}

void C_LAccessoryUpgrade::SocketUnlink() {
  if (SocketO->SetSelectedAccessory)
    SocketO->SetSelectedAccessory->RemoveListener(Bind<&C_LAccessoryUpgrade::SetAccessorySelected>(this));
}

// Entry point of the screen. A null list becomes an empty one, so later loops can dereference
// allAccessory freely.
void C_LAccessoryUpgrade::SetAccessorySelected(List<Ref<AccessoryCellDto>> all, Ref<AccessoryCellDto> selected) {
  allAccessory = all ? all : NewList<Ref<AccessoryCellDto>>();
  if (!ConsumeIds) ConsumeIds = EmptySlots();
  // Index is the record's position in the full list, not in a tab's list; ScrollToFirst converts
  // it for the current tab.
  selectedIndex = firtIndex = selected ? selected->Index : 0;
  // The record is taken from the list by position, and the one passed in serves only when its
  // index lies outside. With 10 records, index 3 gives the fourth entry, while index 12 falls back
  // to selected.
  accessoryUpgrade = selectedIndex >= 0 && static_cast<size_t>(selectedIndex) < allAccessory->size()
                         ? (*allAccessory)[static_cast<size_t>(selectedIndex)]
                         : selected;
  ShowAccessory(accessoryUpgrade);
  StartCoroutine(ScrollToFirst());
}

// currentScrollView is read after the wait, so the scroll goes to whichever tab is current by
// then.
Routine C_LAccessoryUpgrade::ScrollToFirst() {
  co_await WaitForSeconds(0.15f);
  if (currentScrollView) currentScrollView->UpdateScrollPositon(currentScrollView->GetIndexAccessoryInTab(firtIndex));
}

// ---- tabs ------------------------------------------------------------------------------------------

void C_LAccessoryUpgrade::FollowTabs(bool on) {
  Ref<C_LAccessoryUpgrade> self = GetComponent<C_LAccessoryUpgrade>();
  // The index picks the handler, so this order must match the one in which the template pushes the
  // toggles: All, Suppessor, Magazine, FlashLight, Special, Charm.
  for (size_t i = 0; i < tabToggles.size() && i < 6; ++i) {
    if (!tabToggles[i]) continue;
    UiCall<bool> call;
    switch (i) {
      case 0:
        call = UiCall<bool>::Bind<&C_LAccessoryUpgrade::OnAllToggle>(self);
        break;
      case 1:
        call = UiCall<bool>::Bind<&C_LAccessoryUpgrade::OnSuppessorToggle>(self);
        break;
      case 2:
        call = UiCall<bool>::Bind<&C_LAccessoryUpgrade::OnMagazineToggle>(self);
        break;
      case 3:
        call = UiCall<bool>::Bind<&C_LAccessoryUpgrade::OnFlashLightToggle>(self);
        break;
      case 4:
        call = UiCall<bool>::Bind<&C_LAccessoryUpgrade::OnSpecialToggle>(self);
        break;
      default:
        call = UiCall<bool>::Bind<&C_LAccessoryUpgrade::OnCharmToggle>(self);
        break;
    }
    if (on)
      tabToggles[i]->onValueChanged.AddListener(call);
    else
      tabToggles[i]->onValueChanged.RemoveListener(call);
  }
  if (cashUpgradeButton) {
    const UiCall<> upgrade = UiCall<>::Bind<&C_LAccessoryUpgrade::OnUpgradeAccessory>(self);
    if (on)
      cashUpgradeButton->onClick.AddListener(upgrade);
    else
      cashUpgradeButton->onClick.RemoveListener(upgrade);
  }
}

// Listeners are attached first, so that switching on the first toggle reaches OnAllToggle. Without
// such a toggle the All tab is opened directly, because currentScrollView has to be set either
// way.
void C_LAccessoryUpgrade::OnComponentCreate() {
  FollowTabs(true);
  if (!tabToggles.empty() && tabToggles[0]) {
    // A toggle already on reports nothing: the tab is shown for it here.
    const bool wasOn = tabToggles[0]->IsOn();
    tabToggles[0]->SetIsOn(true);
    if (wasOn) OnAllToggle(true);
  } else {
    OnAllToggle(true);
  }
}

void C_LAccessoryUpgrade::OnComponentDestroy() { FollowTabs(false); }

// Called for the tab switched off as well as the one switched on. The off call only hides its list
// and marker; currentTab and currentScrollView change on the on call alone, so the order of the
// two calls does not matter.
void C_LAccessoryUpgrade::OnValueChange(int32_t tabIndex, bool isOn, AccessoryTabType tab) {
  if (tabIndex < 0) return;
  const auto i = static_cast<size_t>(tabIndex);
  if (i < listAccessoryTabGroup.size() && listAccessoryTabGroup[i]) listAccessoryTabGroup[i]->SetActive(isOn);
  if (i < listSelectedBG.size() && listSelectedBG[i]) listSelectedBG[i]->SetEnabled(isOn);
  // Index 4, the Special tab, is the one whose icon changes colour: white while chosen, otherwise
  // orange with green at 178/255, about 0.7.
  if (i == 4 && i < iconsTab.size() && iconsTab[i])
    iconsTab[i]->color = isOn ? Color(1, 1, 1, 1) : Color(1, 178.0f / 255.0f, 0, 1);
  if (!isOn) return;
  currentTab = tab;
  // A tab without a list leaves this null, so users of currentScrollView test it first.
  currentScrollView = i < lists.size() ? lists[i] : nullptr;
}

// Inverse of the tab order used in FollowTabs and the template; a type not named here counts as
// the All tab.
int32_t C_LAccessoryUpgrade::GetCurrentTabIndex() const {
  switch (currentTab) {
    case AccessoryTabType::Suppessor:
      return 1;
    case AccessoryTabType::Magazine:
      return 2;
    case AccessoryTabType::FlashLight:
      return 3;
    case AccessoryTabType::SpecialAccessories:
      return 4;
    case AccessoryTabType::Charm:
      return 5;
    default:
      return 0;
  }
}

// ---- worth and steps -------------------------------------------------------------------------------

int32_t C_LAccessoryUpgrade::ExpOf(const AccessoryCellDto& c) {
  const int32_t q = c.AccessoryDetail ? static_cast<int32_t>(c.AccessoryDetail->Quality) : 0;
  return ConfigDataHelper::GetExpSellAccessory(q + 1, 1, c.Level);
}

// The cash price also comes from the consumable. Quality and type are both raised by one: quality
// 2 with type 0 is looked up as 3 and 1.
int32_t C_LAccessoryUpgrade::CashOf(const AccessoryCellDto& c) {
  const int32_t q = c.AccessoryDetail ? static_cast<int32_t>(c.AccessoryDetail->Quality) : 0;
  return ConfigDataHelper::GetCashUpgradeAccessory(q + 1, static_cast<int32_t>(c.Type) + 1, c.Level);
}

// Experience figure for a single level at the target's quality; -1 means there is no accessory or
// no detail, and ShowPreview replaces that value by its cap.
int32_t C_LAccessoryUpgrade::Step(int32_t level) const {
  if (!accessoryUpgrade || !accessoryUpgrade->AccessoryDetail) return -1;
  return ConfigDataHelper::GetExpUpgradeAccessory(static_cast<int32_t>(accessoryUpgrade->AccessoryDetail->Quality),
                                                  level);
}

// Experience summed from the target's present level up to the given one. Because the start is the
// present level, it compares directly with Exp plus tempAddedExp.
int32_t C_LAccessoryUpgrade::Reach(int32_t level) const {
  if (!accessoryUpgrade || !accessoryUpgrade->AccessoryDetail) return 0;
  return ConfigDataHelper::GetSumExpUpgradeAccessory(static_cast<int32_t>(accessoryUpgrade->AccessoryDetail->Quality),
                                                     accessoryUpgrade->Level, level);
}

// ---- display ---------------------------------------------------------------------------------------

void C_LAccessoryUpgrade::ShowAccessory(const Ref<AccessoryCellDto>& accessory) {
  // With no record the display is left as it was.
  if (!accessory) return;
  ShowTopInformation(accessory);
  // Must run before the top-level branch below, because it switches on the gain texts that the
  // branch switches off again.
  ShowAccessoryAttributes(accessory);
  accessoryItemContent.UpdateContent(accessory);
  accessoryItemContent.ShowLevelUpgrade(0);
  previewLevel = accessory->Level + 1;
  if (accessory->Level >= kTopLevel) {
    expValueTxt = "MAX";
    currentExpFill = addedExpFill = 1;
    // This flag also makes CanPick refuse, so nothing can be fed to an accessory at the top level.
    isMaxExpUpgrade = true;
    // Nothing is gained past the top level.
    addedCombatPowerShown = false;
    addedShown = {};
    return;
  }
  // A sum of 0 asks ShowFillSlider to look up the figure for the present level itself.
  ShowFillSlider(static_cast<float>(accessory->Exp), 0, 0);
  // Stored experience alone may already reach the top, in which case picking is closed before the
  // first tap.
  isMaxExpUpgrade = accessory->Exp >= Reach(kTopLevel);
}

namespace {

std::string UpperText(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // bytes above 127 can be in a plain char.
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// Rounded to two places, a half to the even neighbour, in the shortest form.
std::string TwoPlaces(double value) {
  // Halves go to the even neighbour under the default rounding mode: 0.125 becomes 12.5, then 12,
  // and prints "0.12", while 0.375 prints "0.38". Narrowing to float makes to_chars print the
  // shortest float form instead of the long double one.
  const float rounded = static_cast<float>(std::nearbyint(value * 100.0) / 100.0);
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rounded);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(rounded);
}

// Row r of the panel shows the type at position r, so the order here is the order on screen and
// kRows may not exceed the number of entries.
constexpr AccessoryAttributeType kBasicRows[] = {
    AccessoryAttributeType::PiercingArmorPower, AccessoryAttributeType::PVEDamage,
    AccessoryAttributeType::FiringRate,         AccessoryAttributeType::MagazineSize,
    AccessoryAttributeType::ReloadTime,         AccessoryAttributeType::SpreadNormal};

}  // namespace

void C_LAccessoryUpgrade::ShowTopInformation(const Ref<AccessoryCellDto>& accessory) {
  if (!accessory) return;
  itemName = accessory->Name.ValueOr("");
  if (!accessory->AccessoryDetail) return;
  const AccessoryQuality q = accessory->AccessoryDetail->Quality;
  qualityTxt = UpperText(AccessoryNames::Quality(q));
  const auto i = static_cast<int32_t>(q);
  // The colour table is indexed by quality; a value outside 0 to 3 keeps the previous colour.
  if (i >= 0 && i < 4) qualityTxtColor = qualityColor[static_cast<size_t>(i)];
}

// Fills the basic rows, then the special rows, then the power figures. The gain texts show what
// one further level adds, and UpgradeStat, or 0 without a config, is the share of the base value
// gained per level.
void C_LAccessoryUpgrade::ShowAccessoryAttributes(const Ref<AccessoryCellDto>& accessory) {
  if (!accessory || !accessory->AccessoryDetail) return;
  Ref<CM::AccessoryConfig> config = ConfigDataHelper::GetAccessoryConfig();
  const double stat = config ? config->UpgradeStat : 0.0;
  const auto& lines = accessory->AccessoryDetail->Attributes;
  if (lines && !lines->empty()) {
    for (int r = 0; r < kRows; ++r) {
      const auto row = static_cast<size_t>(r);
      // Each row is reset first, so a type the accessory lacks shows "---" and no value of the
      // record shown before.
      rowHasLine[row] = false;
      attributesValue[row] = "---";
      addedsValue[row] = "0";
      addedShown[row] = false;
      // k serves as the position of the line and as its key in Base, so the lines must not be
      // filtered or reordered before this search.
      for (size_t k = 0; k < lines->size(); ++k) {
        const Ref<NAttribute::AccessoryAttribute>& l = (*lines)[k];
        if (!l || l->attributeType != kBasicRows[r]) continue;
        // The gain of one level is the line's base value times the upgrade step.
        const float* base = accessory->Base ? accessory->Base->Find(static_cast<int32_t>(k)) : nullptr;
        rowHasLine[row] = true;
        attributesValue[row] = TwoPlaces(l->value);
        addedsValue[row] = "+" + TwoPlaces((base ? *base : 0.0f) * stat);
        addedShown[row] = true;
        break;
      }
    }
    specialShown = {};
    specialAttributeName = {};
    specialAttributeValue = {};
    size_t j = 0;
    for (const Ref<NAttribute::AccessoryAttribute>& l : *lines) {
      // Special lines fill the rows from the top, and j moves only when a line is stored, so
      // skipped lines leave no gaps. Lines beyond the number of rows are dropped.
      if (!l || j >= specialShown.size()) break;
      // Types numbered 6 or lower are passed over here, and so are the increase types; a matching
      // increase-value line takes its name from its increase type instead.
      if (static_cast<int>(l->attributeType) <= 6 || ArsenalHelpper::IsIncreaseTypeAttribute(l->attributeType))
        continue;
      specialAttributeName[j] = ArsenalHelpper::IsIncreaseValueAttribute(l->attributeType)
                                    ? ArsenalHelpper::GetIncreaseValueAttributeNameByIncreaseType(l->attributeType)
                                    : AccessoryNames::Attribute(l->attributeType);
      specialAttributeValue[j] = static_cast<float>(std::nearbyint(l->value * 100.0) / 100.0);
      specialShown[j] = true;
      ++j;
    }
  }
  for (size_t j = 0; j < specialAttributes.size(); ++j) Show(specialAttributes[j], specialShown[j]);
  accessoryPowerBase = accessory->PowerBase;
  // Power grows in a straight line from level 1, which shows the base itself. With base 200, a
  // step of 0.1 and level 3 it is 0.1 * 200 * 2 + 200 = 240, and the gain reads "+20".
  const double power = stat * accessory->PowerBase * (accessory->Level - 1) + accessory->PowerBase;
  combatPowerTxt = std::to_string(static_cast<int64_t>(std::nearbyint(power)));
  addedCombatPowerTxt = "+" + TwoPlaces(stat * accessory->PowerBase);
  addedCombatPowerShown = true;
}

// Shows the notice of a special row with its value and a gain of 20 percent. A value of 12.5 gives
// "+2.5". The index comes from the tapped row and is checked against showNotify before use.
void C_LAccessoryUpgrade::ShowNotify(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= showNotify.size() || !showNotify[static_cast<size_t>(index)]) return;
  const auto i = static_cast<size_t>(index);
  const double added = accessory_text::RoundEven(static_cast<double>(specialAttributeValue[i]) * 0.2, 2);
  showNotify[i]->ShowNotify(specialAttributeName[i] + " " + accessory_text::Shortest(specialAttributeValue[i]),
                            "+" + accessory_text::Shortest(added));
}

void UpgradeSpecialRow::OnEnable() {
  if (button) button->onClick.AddListener(UiCall<>::Bind<&UpgradeSpecialRow::Pressed>(SelfRef(this)));
}

void UpgradeSpecialRow::OnDisable() {
  if (button) button->onClick.RemoveListener(UiCall<>::Bind<&UpgradeSpecialRow::Pressed>(SelfRef(this)));
}

void UpgradeSpecialRow::Pressed() {
  if (screen) screen->ShowNotify(index);
}

// Sets both bars and the text from experience within one level. With 30 held, 40 added and a sum
// of 200 the fills are 0.15 and 0.35, and the text is "70/200" as long as Step(4) is above 70.
void C_LAccessoryUpgrade::ShowFillSlider(float currentValue, float addedValue, int32_t sumExpUpgrade) {
  const int32_t level = accessoryUpgrade ? accessoryUpgrade->Level : 1;
  if (sumExpUpgrade == 0) sumExpUpgrade = Step(level);
  const float sum = static_cast<float>(sumExpUpgrade);
  // The test avoids a division by zero, and the clamp keeps surplus experience from pushing the
  // bar past its end.
  currentExpFill = sum != 0 ? std::clamp(currentValue / sum, 0.0f, 1.0f) : 0;
  addedExpFill = sum != 0 ? std::clamp((currentValue + addedValue) / sum, 0.0f, 1.0f) : 0;
  // From Step(4) upward the sum itself is shown, so the text reads as full and never runs past its
  // right-hand side.
  const float shown = currentValue + addedValue >= static_cast<float>(Step(4)) ? sum : currentValue + addedValue;
  expValueTxt = std::to_string(static_cast<int64_t>(shown)) + "/" + std::to_string(sumExpUpgrade);
}

// Recomputes the whole preview from Exp and the running totals, so it gives the same result after
// a pick as after a removal.
void C_LAccessoryUpgrade::ShowPreview() {
  if (!accessoryUpgrade) return;
  const int32_t level = accessoryUpgrade->Level;
  const int32_t total = accessoryUpgrade->Exp + tempAddedExp;
  const int32_t cap = Step(4);
  int32_t barValue = accessoryUpgrade->Exp, barAdded = tempAddedExp, barMax = Step(level);
  previewLevel = level + 1;
  // The highest level passed wins, as later rounds overwrite earlier ones. If Reach(2) is 100 and
  // Reach(3) is 300, a total of 250 gives previewLevel 3 with 150 on the bar of Step(2). The test
  // is strict, so a total of exactly 100 does not yet move on.
  for (int32_t l = 2; l <= kTopLevel; ++l)
    if (total > Reach(l)) {
      previewLevel = l + 1;
      barValue = total - Reach(l);
      // Once a level is passed, the old experience no longer belongs to the bar, so the remainder
      // is drawn as one part.
      barAdded = 0;
      barMax = Step(l);
    }
  accessoryItemContent.ShowLevelUpgrade(previewLevel);
  isMaxExpUpgrade = total >= Reach(kTopLevel);
  // Raising the value to cap meets the Step(4) test in ShowFillSlider, which then shows a full
  // bar.
  if (isMaxExpUpgrade) barValue = cap;
  // A figure of -1 or one above cap is replaced by cap, so the bar never gets a negative length.
  if (barMax == -1 || barMax >= cap) barMax = cap;
  ShowFillSlider(static_cast<float>(barValue), static_cast<float>(barAdded), barMax);
  cashUpgradeValueTxt = std::to_string(tempCashUpgrade);
}

// ---- picking ---------------------------------------------------------------------------------------

Ref<AccessoryCellDto> C_LAccessoryUpgrade::Find(const Str& objId) const {
  // The empty id marks an open slot and must not match a record.
  if (!allAccessory || objId.IsNullOrEmpty()) return nullptr;
  for (const Ref<AccessoryCellDto>& c : *allAccessory)
    if (c && c->ObjectID == objId) return c;
  return nullptr;
}

// Returns 0 also when every slot is taken, so callers check CanPick first, which refuses once
// kSlots ids are held.
int32_t C_LAccessoryUpgrade::GetCurrentSlotEmpty() const {
  for (int i = 0; i < kSlots; ++i)
    if ((*ConsumeIds)[static_cast<size_t>(i)].IsNullOrEmpty()) return i;
  return 0;
}

int32_t C_LAccessoryUpgrade::GetCurrentSlotPicked() const {
  int32_t n = 0;
  for (const Str& id : *ConsumeIds) n += !id.IsNullOrEmpty();
  return n;
}

// A pick needs an open slot, room for more experience and a known record. The target cannot
// consume itself, and an id may sit in one slot only, since its worth would otherwise be counted
// twice.
bool C_LAccessoryUpgrade::CanPick(const Str& objId) const {
  if (GetCurrentSlotPicked() >= kSlots || isMaxExpUpgrade || !Find(objId)) return false;
  if (accessoryUpgrade && accessoryUpgrade->ObjectID == objId) return false;
  return std::none_of(ConsumeIds->begin(), ConsumeIds->end(), [&](const Str& id) { return id == objId; });
}

// A tap works as a switch: an accessory already in a slot is taken out, any other is offered for
// picking.
void C_LAccessoryUpgrade::OnCellTapped(const Str& objId) {
  for (int i = 0; i < kSlots; ++i)
    if ((*ConsumeIds)[static_cast<size_t>(i)] == objId && !objId.IsNullOrEmpty()) {
      OnUnPickUpgradeAccessory(i);
      return;
    }
  UpdateSelectedIndex(objId);
}

void C_LAccessoryUpgrade::UpdateSelectedIndex(const Str& objId) {
  if (!CanPick(objId)) {
    // Set on every refusal, whatever its cause, and lowered again by the next successful pick.
    isFullSlotPickAccessory = true;
    return;
  }
  // Not null here, because CanPick has just found the same id.
  Ref<AccessoryCellDto> record = Find(objId);
  // A consumable in use on a weapon is picked only after a yes. The popup gets the id and a weak
  // screen reference, and its empty second action means that declining changes nothing.
  if (record->WeaponsUsing != 0) {
    auto confirm = std::make_shared<PickConfirm>();
    confirm->screen = GetComponent<C_LAccessoryUpgrade>().Shared();
    confirm->objId = objId;
    SocketO->ShowPopupConfirmWithContentAction->Call(
        Str("This accessory have equiped on <color=#FFAE00>" + WeaponName(record->WeaponsUsing) +
            "</color>. Do you want to continue?"),
        Action(Bind<&PickConfirm::Run>(confirm)), Action());
    return;
  }
  OnPickAccessory(GetCurrentSlotEmpty(), record, objId);
}

// Both callers pass GetCurrentSlotEmpty(), so the widget filled here and the id stored further
// down belong to the same slot.
void C_LAccessoryUpgrade::OnPickAccessory(int32_t elementIndex, const Ref<AccessoryCellDto>& accessory,
                                          const Str& objId) {
  if (elementIndex < 0 || elementIndex >= kSlots || !accessory) return;
  Show(upgradeButton, false);
  Show(cashButton, true);
  picked[static_cast<size_t>(elementIndex)] = accessory;
  Show(ElementScripts[static_cast<size_t>(elementIndex)], true);
  if (ElementScripts[static_cast<size_t>(elementIndex)])
    ElementScripts[static_cast<size_t>(elementIndex)]->UpdateContent(accessory);
  Show(emptyObjs[static_cast<size_t>(elementIndex)], false);
  // The totals change before ShowPreview reads them. With 40 held, two picks worth 30 each bring
  // its total to 100. ShowPreview then sets isMaxExpUpgrade, which may close picking.
  tempAddedExp += ExpOf(*accessory);
  tempCashUpgrade += CashOf(*accessory);
  isFullSlotPickAccessory = false;
  (*ConsumeIds)[static_cast<size_t>(GetCurrentSlotEmpty())] = objId;
  isEmpty = false;
  ShowPreview();
  UpdatePickedBG();
}

void C_LAccessoryUpgrade::UpdatePickedBG() {
  for (const Ref<AccessoryUpgradeScrollViewBase>& l : lists) l->UpdatePickedBG();
}

// Empties one slot and may also be called for a slot that is already empty: the totals then stay
// as they are and only the display is set again.
void C_LAccessoryUpgrade::OnUnPickUpgradeAccessory(int32_t slot) {
  if (slot < 0 || slot >= kSlots) return;
  const auto s = static_cast<size_t>(slot);
  Show(ElementScripts[s], false);
  Show(emptyObjs[s], true);
  Str& id = (*ConsumeIds)[s];
  if (!id.IsNullOrEmpty()) {
    if (Ref<AccessoryCellDto> record = Find(id)) {
      // Subtracts what the same record added when picked, so the totals return to 0 once all slots
      // are empty.
      tempAddedExp -= ExpOf(*record);
      tempCashUpgrade -= CashOf(*record);
    }
    id = Str("");
    picked[s] = nullptr;
    ShowPreview();
  }
  isEmpty = GetCurrentSlotPicked() == 0;
  Show(upgradeButton, isEmpty);
  Show(cashButton, !isEmpty);
  // Less added experience can bring the total below the top level again, which reopens picking.
  if (accessoryUpgrade) isMaxExpUpgrade = accessoryUpgrade->Exp + tempAddedExp >= Reach(kTopLevel);
  UpdatePickedBG();
}

// ---- the upgrade -----------------------------------------------------------------------------------

Ref<C_LArsenal_New> C_LAccessoryUpgrade::Hub() const {
  Ref<E_VMF_UI_Layer> layer = AskStack<StackQuery::GetLayer>(*this)
                                  ? AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Of<E_LArsenal_New>())
                                  : nullptr;
  Ref<E_LArsenal_New> hub = layer.As<E_LArsenal_New>();
  return hub ? hub->C_LArsenal_New : nullptr;
}

void C_LAccessoryUpgrade::OnUpgradeAccessory() {
  // inFlight_ keeps a second tap from sending the same consumables twice before the first answer
  // is in.
  if (!accessoryUpgrade || inFlight_ || GetCurrentSlotPicked() == 0) return;
  // The cost is compared with the hub's account only if that is at hand; otherwise the request
  // goes out without this check.
  if (Ref<C_LArsenal_New> hub = Hub(); hub && hub->AccountInfo && hub->AccountInfo->AccountInfo &&
                                       hub->AccountInfo->AccountInfo->Cash < tempCashUpgrade) {
    SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreCash);
    return;
  }
  inFlight_ = true;
  SocketO->ShowLoading->Publish();
  auto call = std::make_shared<UpgradeCall>();
  call->screen = GetComponent<C_LAccessoryUpgrade>().Shared();
  call->in = SocketI;
  call->request = New<RQ::UpgradeAccessoryRequestData>();
  call->request->ItemID = accessoryUpgrade->ID;
  call->request->ObjectID = accessoryUpgrade->ObjectID;
  // A copy, so slot changes made while the call runs do not alter the request. Open slots travel
  // along as empty strings.
  call->request->ConsumeIds = New<ListVec<Str>>(*ConsumeIds);
  Workers::Run(Delegate<UpgradeAnswer()>(Bind<&UpgradeCall::Run>(call)))
      .Then(Delegate<void(const UpgradeAnswer&)>(Bind<&UpgradeCall::Answered>(call)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&UpgradeCall::Failed>(call)));
}

void C_LAccessoryUpgrade::CallEnded() {
  inFlight_ = false;
  SocketO->HideLoading->Publish();
}

void C_LAccessoryUpgrade::OnUpgradeAnswer(const UpgradeAnswer& a) {
  // Without an OK and data nothing is reloaded, and the picks remain as they were.
  if (!a || a->ReturnCode != ReturnCode::OK || !a->Data) return;
  ReloadData(a->Data->AccessoryInfo);
}

// Puts a new list in place of the old ids, so it has to come after every step that still needs to
// know what was consumed.
void C_LAccessoryUpgrade::ClearSlots() {
  ConsumeIds = EmptySlots();
  for (int i = 0; i < kSlots; ++i) {
    picked[static_cast<size_t>(i)] = nullptr;
    Show(ElementScripts[static_cast<size_t>(i)], false);
    Show(emptyObjs[static_cast<size_t>(i)], true);
  }
  isEmpty = true;
  Show(upgradeButton, true);
  Show(cashButton, false);
  tempCashUpgrade = tempAddedExp = 0;
}

void C_LAccessoryUpgrade::ReloadData(const Ref<CM::AccessoryInfo>& newAccessory) {
  // Held by value, since accessoryUpgrade is set to null below while the id is still needed to
  // find the upgraded record.
  const Str objectId = newAccessory ? newAccessory->ObjectID : accessoryUpgrade ? accessoryUpgrade->ObjectID : Str();
  Ref<C_LArsenal_New> hub = Hub();
  Ref<AccessoryInventoryController> inventory = hub ? hub->accessoryInventoryController : nullptr;
  if (inventory) {
    // The inventory rebuilds from the cached account, which holds the upgrade already.
    inventory->ReloadData(ConsumeIds, objectId);
    // A list of this screen's own over the same records, so later changes to the inventory's list
    // do not shift this one.
    allAccessory = New<ListVec<Ref<AccessoryCellDto>>>(*inventory->allAccessory);
  } else {
    // Without the inventory the same result is built here: consumed records are left out, the
    // upgraded one is converted afresh, and the list is sorted.
    auto kept = NewList<Ref<AccessoryCellDto>>();
    for (const Ref<AccessoryCellDto>& c : *allAccessory)
      if (c && std::none_of(ConsumeIds->begin(), ConsumeIds->end(), [&](const Str& id) { return c->ObjectID == id; }))
        kept->push_back(c);
    if (newAccessory)
      for (Ref<AccessoryCellDto>& c : *kept)
        if (c->ObjectID == objectId) {
          Ref<AccessoryCellDto> fresh = ArsenalHelpper::ConvertAccessoryInfoToAccessoryCellDto(newAccessory);
          if (fresh) c = fresh;
        }
    allAccessory = ArsenalHelpper::SortAccessoies(kept);
    // Index must equal the position again after removal and sorting, because selection and
    // scrolling use it as such.
    for (size_t i = 0; i < allAccessory->size(); ++i) (*allAccessory)[i]->Index = static_cast<int32_t>(i);
  }
  selectedIndex = 0;
  accessoryUpgrade = nullptr;
  for (const Ref<AccessoryCellDto>& c : *allAccessory)
    if (c->ObjectID == objectId) {
      accessoryUpgrade = c;
      selectedIndex = c->Index;
    }
  // The eaten cells leave every grid before the slots are emptied.
  for (const Ref<AccessoryUpgradeScrollViewBase>& l : lists) l->ReLoadChild(ConsumeIds);
  ClearSlots();
  ShowAccessory(accessoryUpgrade);
  UpdatePickedBG();
  // Runs after the eaten cells are gone, so the mark is placed on the remaining cells.
  for (const Ref<AccessoryUpgradeScrollViewBase>& l : lists) l->ReUpdateSelected(objectId);
  if (currentScrollView && accessoryUpgrade)
    currentScrollView->UpdateScrollPositon(currentScrollView->GetIndexAccessoryInTab(accessoryUpgrade->Index));
}

// ---- the layer -------------------------------------------------------------------------------------

void E_LAccessoryUpgrade::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LAccessoryUpgrade");
  // A path is registered once; later calls leave the existing template in place.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LAccessoryUpgrade");
    RectTransform::Of(LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour)->GetTransform().Get())
        ->Stretch();
    Ref<accessories::C_LAccessoryUpgrade> screen = root->AddComponent<accessories::C_LAccessoryUpgrade>();
    screen->upgradeButton = RectTransform::Create("btn_Upgrade", root->GetTransform());
    screen->cashButton = RectTransform::Create("btn_CashUpgrade", root->GetTransform());
    LayerTemplates::Place(screen->cashButton, {700, -420}, {260, 90});
    screen->cashUpgradeButton = LayerTemplates::AddButton(screen->cashButton, "btn_Cash", Str(""));
    RectTransform::Of(screen->cashUpgradeButton->GetTransform().Get())->Stretch();
    // Starts hidden because no slot is filled; the first pick swaps it with upgradeButton.
    screen->cashButton->SetActive(false);
    // The five consumable slots in a row over the lists; each shows its accessory and puts it
    // back when tapped.
    for (int i = 0; i < accessories::C_LAccessoryUpgrade::kSlots; ++i) {
      const std::string n = std::to_string(i);
      // The slots stand 150 apart and are centred on 0: slot 0 lies at -300, slot 2 at 0 and slot
      // 4 at 300.
      const Vector2 at{-300.0f + 150.0f * static_cast<float>(i), 150};
      Ref<GameObject> slot = RectTransform::Create("Slot" + n, root->GetTransform());
      LayerTemplates::Place(slot, at, {140, 140});
      Ref<PickAccessoryController> widget = slot->AddComponent<PickAccessoryController>();
      widget->accessoryInventoryScrollCellContent = New<AccessoryInventoryScrollCellContent>();
      InventoryGrid::BuildContent(slot, *widget->accessoryInventoryScrollCellContent);
      widget->myButton = slot->AddComponent<Button>();
      widget->upgradeScreen = screen;
      widget->myIndex = i;
      // Slot and placeholder share one position and are shown in turn, so the filled one starts
      // hidden.
      slot->SetActive(false);
      screen->ElementScripts[static_cast<size_t>(i)] = widget;
      screen->emptyObjs[static_cast<size_t>(i)] = RectTransform::Create("Empty" + n, root->GetTransform());
      LayerTemplates::Place(screen->emptyObjs[static_cast<size_t>(i)], at, {140, 140});
    }
    // Four rows for the special lines on the right, each with the notice a tap opens beside it.
    Ref<GameObject> specials = RectTransform::Create("SpecialAttributes", root->GetTransform());
    LayerTemplates::Place(specials, {620, -160}, {520, 170});
    for (int32_t i = 0; i < 4; ++i) {
      Ref<GameObject> row = RectTransform::Create("Special" + std::to_string(i), specials->GetTransform());
      // Rows go downward in steps of 40, at 60, 20, -20 and -60.
      LayerTemplates::Place(row, {0, 60 - 40.0f * static_cast<float>(i)}, {520, 36});
      row->AddComponent<Image>()->color = Color(0, 0, 0, 0);
      Ref<UpgradeSpecialRow> tap = row->AddComponent<UpgradeSpecialRow>();
      // A plain pointer is enough as the row sits under the same root as the screen.
      tap->screen = screen.Get();
      tap->index = i;
      tap->button = row->AddComponent<Button>();
      Ref<NShowNotify> notice = row->AddComponent<NShowNotify>();
      notice->notifyObj = RectTransform::Create("Notify", row->GetTransform());
      LayerTemplates::Place(notice->notifyObj, {-440, 0}, {340, 110});
      LayerTemplates::AddPanel(notice->notifyObj, "Background", Color(0, 0, 0, 0.8f));
      notice->contentTxt = LayerTemplates::AddText(notice->notifyObj, "Content", Str(""));
      LayerTemplates::Place(notice->contentTxt->GetGameObject(), {0, 15}, {320, 60});
      notice->addedValueTxt = LayerTemplates::AddText(notice->notifyObj, "AddedValue", Str(""));
      LayerTemplates::Place(notice->addedValueTxt->GetGameObject(), {0, -30}, {320, 36});
      notice->notifyObj->SetActive(false);
      screen->specialAttributes[static_cast<size_t>(i)] = row;
      screen->showNotify[static_cast<size_t>(i)] = notice;
      row->SetActive(false);
    }
    Ref<GameObject> grids = RectTransform::Create("Lists", root->GetTransform());
    // The kinds in a row of labelled boxes under the top bar, each with its icon.
    Ref<GameObject> tabs = RectTransform::Create("Tabs", root->GetTransform());
    LayerTemplates::Place(tabs, {0, 385}, {1640, 90});
    Ref<ToggleGroup> group = tabs->AddComponent<ToggleGroup>();
    static constexpr const char* kTabs[] = {"AllToggle",        "SuppessorToggle", "MagazineToggle",
                                            "FlashLightToggle", "SpecialToggle",   "CharmToggle"};
    static constexpr const char* kTabCaptions[] = {"ui_all",         "ui_suppressors", "ui_magazines",
                                                   "ui_flashlights", "ui_special",     "ui_charms"};
    size_t n = 0;
    // This order defines the tab indexes. Changing it means changing FollowTabs,
    // GetCurrentTabIndex and the two name tables as well.
    for (AccessoryTabType tab :
         {AccessoryTabType::All, AccessoryTabType::Suppessor, AccessoryTabType::Magazine, AccessoryTabType::FlashLight,
          AccessoryTabType::SpecialAccessories, AccessoryTabType::Charm}) {
      Ref<AccessoryUpgradeScrollViewBase> list = AccessoryUpgradeScrollViewBase::Create(grids, tab, screen.Get());
      // Only the All list starts active, matching the tab that OnComponentCreate opens.
      list->GetGameObject()->SetActive(tab == AccessoryTabType::All);
      screen->lists.push_back(list);
      screen->listAccessoryTabGroup.push_back(list->GetGameObject());
      Ref<GameObject> t = RectTransform::Create(kTabs[n], tabs->GetTransform());
      // Six boxes 270 apart, centred on 0: the first at -675, the last at 675.
      LayerTemplates::Place(t, {-675.0f + 270.0f * static_cast<float>(n), 0}, {260, 80});
      t->AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.32f, 1);
      const Ref<Image> selected = LayerTemplates::AddPanel(t, "Selected", Color(1, 1, 1, 0.3f));
      RectTransform::Of(selected->GetTransform().Get())->Stretch();
      screen->listSelectedBG.push_back(selected);
      const Ref<Image> icon = LayerTemplates::AddPanel(t, "Icon", Color::White());
      LayerTemplates::Place(icon->GetGameObject(), {-95, 0}, {56, 56});
      screen->iconsTab.push_back(icon);
      // n advances here, after its last use in the round; the toggle name and the position above
      // need the value before the step.
      Ref<Text> caption = LayerTemplates::AddText(t, "Label", UITextContent::GetI2(Str(kTabCaptions[n++])));
      LayerTemplates::Place(caption->GetGameObject(), {30, 0}, {190, 80});
      LayerTemplates::Style(caption, 24, Color::White());
      Ref<Toggle> toggle = t->AddComponent<Toggle>();
      // The shared group ties the toggles together so that one tab is chosen at a time.
      toggle->SetGroup(group.Get());
      LayerTemplates::MarkChosen(toggle);
      screen->tabToggles.push_back(toggle);
    }
    Ref<accessories::E_LAccessoryUpgrade> entity = root->AddComponent<accessories::E_LAccessoryUpgrade>();
    LayerTemplates::Finish(entity, {screen}, true, 0, false);
    return root;
  });
}

}  // namespace accessories
