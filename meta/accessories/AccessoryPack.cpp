/*
 * Builds the accessory pack screen: seven tab toggles, each paired with a page that stays inactive
 * until its tab turns on. SocketLink draws the accessory records and hooks up the toggles.
 * Activating a page enables its list, which asks the screen for the records and builds its cells
 * on the first showing. A click then travels from the cell to its list and on to the screen, which
 * writes the type, quality and attribute texts. One tab index ties together the toggles, pages,
 * tints and template tables, so a tab has to keep the same position in all of them.
 */
#include "meta/accessories/AccessoryPack.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/ui/RectTransform.h"
#include "services/GeneralNumber.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;

namespace accessories {

namespace {

// Tab icon tints that UpdateSelectedTab picks from: white for the tab that is on, grey (188 of
// 255, about 0.74) for one that is off, and orange for the special tab when it is off.
const Color kOn{1, 1, 1, 1};
const Color kSpecialOff{1, 178.0f / 255.0f, 0, 1};
const Color kOff{188.0f / 255.0f, 188.0f / 255.0f, 188.0f / 255.0f, 1};

}  // namespace

// ---- names -----------------------------------------------------------------------------------------

namespace accessory_text {

// Works byte by byte on its own copy, so the caller's string stays as it was. The cast to unsigned
// char is needed because toupper is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
std::string Upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

double RoundEven(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // nearbyint rounds halves to even in the default rounding mode.
  return std::nearbyint(value * scale) / scale;
}

namespace {
// Called without a precision, to_chars writes the fewest digits that read back to the same value
// of type T, whatever the locale, and may choose exponent form for very large or small numbers.
template <typename T>
std::string ShortestOf(T value) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  // to_chars writes no terminating zero, so the string is cut from the range up to `end`.
  return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}
}  // namespace

std::string Shortest(double value) { return ShortestOf(value); }
// Kept apart from the double overload because the shortest form depends on the type: 0.1f gives
// "0.1" here, but widened to double it would give "0.10000000149011612".
std::string Shortest(float value) { return ShortestOf(value); }

}  // namespace accessory_text

// The table is indexed by the enum's numeric value, so its order has to follow the enum's. A value
// outside 0 to 6 comes back as its number, for example "9".
std::string AccessoryNames::Type(AccessoryTabType type) {
  static const char* const names[] = {"Suppessor",          "FlashLight", "Magazine", "Charm",
                                      "SpecialAccessories", "Ticket",     "All"};
  const auto i = static_cast<int32_t>(type);
  return i >= 0 && i < 7 ? names[i] : std::to_string(i);
}

std::string AccessoryNames::Quality(AccessoryQuality quality) {
  static const char* const names[] = {"Common", "Rare", "Epic", "Legendary"};
  const auto i = static_cast<int32_t>(quality);
  // The range test runs before the table is read; a quality outside 0 to 3 is returned as digits.
  return i >= 0 && i < 4 ? names[i] : std::to_string(i);
}

// Attribute values count from 1, unlike the types and qualities above. Value 1 reads names[0],
// "PiercingArmorPower", and 33 reads names[32], "CriticalDamageValue4"; 0 or 34 comes back as
// digits. A new name needs its place in the table and a higher upper bound below.
std::string AccessoryNames::Attribute(AccessoryAttributeType type) {
  static const char* const names[] = {"PiercingArmorPower",
                                      "PVEDamage",
                                      "FiringRate",
                                      "MagazineSize",
                                      "ReloadTime",
                                      "SpreadNormal",
                                      "PercentPVEDamage",
                                      "PercentFiringRate",
                                      "PercentReloadTime",
                                      "AmmoId",
                                      "Frequency",
                                      "Time",
                                      "IncreaseDamageType",
                                      "IncreaseDamageValue",
                                      "CriticalDamageType",
                                      "CriticalDamageValue",
                                      "EarnCash",
                                      "EarnExp",
                                      "EarnRank",
                                      "BzkSpawnRate",
                                      "OptionRate",
                                      "IncreaseDamageType2",
                                      "IncreaseDamageValue2",
                                      "IncreaseDamageType3",
                                      "IncreaseDamageValue3",
                                      "IncreaseDamageType4",
                                      "IncreaseDamageValue4",
                                      "CriticalDamageType2",
                                      "CriticalDamageValue2",
                                      "CriticalDamageType3",
                                      "CriticalDamageValue3",
                                      "CriticalDamageType4",
                                      "CriticalDamageValue4"};
  const auto i = static_cast<int32_t>(type);
  return i >= 1 && i <= 33 ? names[i - 1] : std::to_string(i);
}

// ---- the cell --------------------------------------------------------------------------------------

void AccessoryCellInformation::UpdateContent(const Ref<AccessoryCellDto>& itemData) {
  // The record is kept because OnClick passes it back to the list later.
  accessory = itemData;
  SetCellUI(itemData);
}

void AccessoryCellInformation::SetCellUI(const Ref<AccessoryCellDto>& itemData) {
  if (!itemData) return;
  // -1 marks a record without detail. It fails the range test below, so qualityIcon keeps its
  // earlier value while the type text is still set.
  const int32_t q = itemData->AccessoryDetail ? static_cast<int32_t>(itemData->AccessoryDetail->Quality) : -1;
  if (q >= 0 && q <= 3) qualityIcon = q;
  type = AccessoryNames::Type(itemData->Type);
}

// Call this once per cell, as UpdateContent does, since each call adds another listener to the
// button.
void AccessoryCellInformation::SetScrollViewScript(const Ref<AccessoryScrollView>& script) {
  scrollView = script;
  if (myButton)
    myButton->onClick.AddListener(
        UiCall<>::Bind<&AccessoryCellInformation::OnClick>(GetComponent<AccessoryCellInformation>()));
}

void AccessoryCellInformation::OnClick() {
  // Until SetScrollViewScript has given the cell its list, a click does nothing.
  if (scrollView) scrollView->ShowAccessoryInformation(accessory);
}

// ---- the lists -------------------------------------------------------------------------------------

void AccessoryScrollView::OnEnable() {
  // The records are fetched again on each enabling, but InitData uses them only while firstUpdate
  // is set.
  allAccessory = C_LAccessoryPack ? C_LAccessoryPack->GetAllItem() : nullptr;
  InitData();
}

void AccessoryScrollView::InitData() {
  if (firstUpdate) UpdateContent(allAccessory);
}

void AccessoryScrollView::UpdateContent(const Cells& data) {
  // Cleared before the checks below, so the first call settles the list. The screen and the
  // container must therefore be assigned before the page is first enabled, as the template does.
  firstUpdate = false;
  if (!data || !cellContainerRect) return;
  // Equal counts mean there is nothing to build. This also covers an empty list, where 0 children
  // match 0 records.
  if (cellContainerRect->GetTransform()->ChildCount() == static_cast<int>(data->size())) return;
  cells.clear();
  Ref<AccessoryScrollView> self = GetComponent<AccessoryScrollView>();
  for (size_t i = 0; i < data->size(); ++i) {
    Ref<AccessoryCellInformation> cell = CreateCell();
    cell->UpdateContent((*data)[i]);
    cell->SetScrollViewScript(self);
    cell->myIndex = static_cast<int32_t>(i);
    cells.push_back(cell);
  }
}

// The name takes its number from cells.size(), so the caller must push the cell only after this
// returns; the names then run Cell0, Cell1 and so on, in step with myIndex. The cell comes back
// with its button but no record or listener yet.
Ref<AccessoryCellInformation> AccessoryScrollView::CreateCell() {
  Ref<Button> button = LayerTemplates::AddButton(cellContainerRect, "Cell" + std::to_string(cells.size()), Str(""));
  Ref<AccessoryCellInformation> cell = button->GetGameObject()->AddComponent<AccessoryCellInformation>();
  cell->myButton = button;
  return cell;
}

void AccessoryScrollView::ShowAccessoryInformation(const Ref<AccessoryCellDto>& data) {
  if (C_LAccessoryPack) C_LAccessoryPack->ShowAccessoryInformation(data);
}

void AccessoryTypeScrollView::OnEnable() {
  allAccessory = C_LAccessoryPack ? C_LAccessoryPack->GetAllItem() : nullptr;
  // With listsType off the list stays null and UpdateContent builds no cells, which is how the
  // skin tab stays empty.
  listItem = listsType ? ArsenalHelpper::GetAccessoriesByType(allAccessory, listType) : nullptr;
  InitData();
}

void AccessoryTypeScrollView::InitData() {
  if (firstUpdate) UpdateContent(listItem);
}

// ---- the screen ------------------------------------------------------------------------------------

ArsenalHelpper::Cells C_LAccessoryPack::GetAllAccessory() {
  // A generator set in `random` takes precedence over the shared one, so the caller can control
  // the draw.
  return ArsenalHelpper::GetRandomAccessoriesByChestType(ChestPackType::LegendaryChest,
                                                         random ? *random : Random::Shared());
}

void C_LAccessoryPack::SocketLink() {
  // The records are stored before any toggle has a listener, because turning a tab on enables a
  // page whose list builds its cells just once.
  allAccessory = GetAllAccessory();
  Ref<C_LAccessoryPack> self = GetComponent<C_LAccessoryPack>();
  // An unfilled toggle slot is skipped. The slots follow the tab order, not the enum: slot 1 is
  // the flashlight tab although AccessoryTabType gives FlashLight 1 and Suppessor, in slot 2, the
  // value 0.
  if (tabToggles[0])
    tabToggles[0]->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LAccessoryPack::OnAllToggle>(self));
  if (tabToggles[1])
    tabToggles[1]->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LAccessoryPack::OnFlashLightToggle>(self));
  if (tabToggles[2])
    tabToggles[2]->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LAccessoryPack::OnSuppessorToggle>(self));
  if (tabToggles[3])
    tabToggles[3]->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LAccessoryPack::OnMagazineToggle>(self));
  if (tabToggles[4])
    tabToggles[4]->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LAccessoryPack::OnCharmToggle>(self));
  if (tabToggles[5])
    tabToggles[5]->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LAccessoryPack::OnSkinToggle>(self));
  if (tabToggles[6])
    tabToggles[6]->onValueChanged.AddListener(UiCall<bool>::Bind<&C_LAccessoryPack::OnSpecialToggle>(self));
}

// Mirrors SocketLink pair by pair. Each removal must name the same method and component as its
// AddListener, so a tab added there needs its line here too.
void C_LAccessoryPack::SocketUnlink() {
  Ref<C_LAccessoryPack> self = GetComponent<C_LAccessoryPack>();
  if (!self) return;
  if (tabToggles[0])
    tabToggles[0]->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LAccessoryPack::OnAllToggle>(self));
  if (tabToggles[1])
    tabToggles[1]->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LAccessoryPack::OnFlashLightToggle>(self));
  if (tabToggles[2])
    tabToggles[2]->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LAccessoryPack::OnSuppessorToggle>(self));
  if (tabToggles[3])
    tabToggles[3]->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LAccessoryPack::OnMagazineToggle>(self));
  if (tabToggles[4])
    tabToggles[4]->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LAccessoryPack::OnCharmToggle>(self));
  if (tabToggles[5])
    tabToggles[5]->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LAccessoryPack::OnSkinToggle>(self));
  if (tabToggles[6])
    tabToggles[6]->onValueChanged.RemoveListener(UiCall<bool>::Bind<&C_LAccessoryPack::OnSpecialToggle>(self));
}

void C_LAccessoryPack::ShowAccessoryInformation(const Ref<AccessoryCellDto>& data) {
  // A null record leaves the texts of the previous pick in place.
  if (!data) return;
  itemNameTxt = AccessoryNames::Type(data->Type);
  // A record without detail blanks the quality, and ShowAttribute then turns every row off, so
  // nothing of the previous pick's detail stays in view.
  QualityTxt = data->AccessoryDetail ? AccessoryNames::Quality(data->AccessoryDetail->Quality) : std::string();
  Type = AccessoryNames::Type(data->Type);
  ShowAttribute(data);
}

void C_LAccessoryPack::ShowAttribute(const Ref<AccessoryCellDto>& data) {
  // The conditional yields a temporary, and binding it to a const reference keeps it alive to the
  // end of the method.
  const auto& lines = data && data->AccessoryDetail ? data->AccessoryDetail->Attributes : nullptr;
  const size_t n = lines ? lines->size() : 0;
  for (size_t i = 0; i < kRows; ++i) {
    // Row i is on only when line i exists: with two lines, rows 0 and 1 are on and the rest off.
    // Lines past kRows are not shown.
    options[i] = n > i;
    // The options test comes first, so the list is never indexed when it is null or too short. A
    // row that is off keeps its old text.
    if (!options[i] || !(*lines)[i]) continue;
    const auto& line = *(*lines)[i];
    // Attribute type 3, for example, reads "FiringRate: +" followed by the formatted value.
    AttributeValueTxt[i] = AccessoryNames::Attribute(line.attributeType) + ": +" + GeneralNumber(line.value);
  }
}

void C_LAccessoryPack::UpdateSelectedTab(int32_t tabIndex, bool active) {
  if (tabIndex < 0 || tabIndex >= kTabs) return;
  const auto i = static_cast<size_t>(tabIndex);
  // Activating the page runs its list's OnEnable, so this is where a tab's cells are first built.
  if (ListAccessoryElement[i]) ListAccessoryElement[i]->SetActive(active);
  listSelectedBG[i] = active;
  iconsTab[i] = active ? kOn : tabIndex == 6 ? kSpecialOff : kOff;
}

void C_LAccessoryPack::OnValueChange(int32_t tabIndex, bool isOn, AccessoryTabType tabType) {
  UpdateSelectedTab(tabIndex, isOn);
  // Only a tab turning on is recorded. When a switch also reports the old tab turning off,
  // currentTab comes out the same whichever report arrives first.
  if (isOn) currentTab = tabType;
}

// ---- the layer -------------------------------------------------------------------------------------

void E_LAccessoryPack::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LAccessoryPack");
  // Makes repeated calls harmless: the builder is registered once per path.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    // This table and the two below are read with the same index. In kTypes, -1 stands for every
    // record and -2 for none; the other entries are AccessoryTabType values, so index 2, the
    // suppressor tab, holds 0.
    static constexpr const char* kTabNames[accessories::C_LAccessoryPack::kTabs] = {
        "AllToggle",   "FlashLightToggle", "SuppessorToggle", "MagazineToggle",
        "CharmToggle", "SkinToggle",       "SpecialToggle"};
    static constexpr const char* kTabCaptions[accessories::C_LAccessoryPack::kTabs] = {
        "ui_all", "ui_flashlights", "ui_suppressors", "ui_magazines", "ui_charms", "ui_skins", "ui_special"};
    // The lists per tab index; the skin tab lists nothing.
    static constexpr int kTypes[accessories::C_LAccessoryPack::kTabs] = {-1, 1, 0, 2, 3, -2, 4};
    Ref<GameObject> root = LayerTemplates::Root("E_LAccessoryPack");
    RectTransform::Of(LayerTemplates::AddPanel(root, "Background", LayerTemplates::kScreenColour)->GetTransform().Get())
        ->Stretch();
    Ref<accessories::C_LAccessoryPack> screen = root->AddComponent<accessories::C_LAccessoryPack>();
    // The kinds in a row of labelled boxes under the top bar.
    Ref<GameObject> tabs = RectTransform::Create("Tabs", root->GetTransform());
    LayerTemplates::Place(tabs, {0, 385}, {1640, 90});
    Ref<ToggleGroup> group = tabs->AddComponent<ToggleGroup>();
    for (int i = 0; i < accessories::C_LAccessoryPack::kTabs; ++i) {
      Ref<GameObject> t = RectTransform::Create(kTabNames[i], tabs->GetTransform());
      // The centres run from -702 through 0 at index 3 to 702, symmetrical about the row's middle.
      // A step of 234 with boxes 224 wide leaves gaps of 10, and the outer edges at 814 stay
      // within the row's half width of 820.
      LayerTemplates::Place(t, {-702.0f + 234.0f * static_cast<float>(i), 0}, {224, 80});
      t->AddComponent<Image>()->color = Color(0.2f, 0.24f, 0.32f, 1);
      Ref<Toggle> toggle = t->AddComponent<Toggle>();
      toggle->SetGroup(group.Get());
      Ref<Text> caption = LayerTemplates::AddText(t, "Label", UITextContent::GetI2(Str(kTabCaptions[i])));
      RectTransform::Of(caption->GetTransform().Get())->Stretch();
      LayerTemplates::Style(caption, 24, Color::White());
      screen->tabToggles[static_cast<size_t>(i)] = toggle;
      Ref<GameObject> page = RectTransform::Create(std::string("List") + std::to_string(i), root->GetTransform());
      // Switched off before the list component is added, so its OnEnable waits for the tab, by
      // which time the screen and the container below are set.
      page->SetActive(false);
      screen->ListAccessoryElement[static_cast<size_t>(i)] = page;
      Ref<AccessoryScrollView> list;
      if (kTypes[i] == -1) {
        list = page->AddComponent<AccessoryScrollView>();
      } else {
        Ref<AccessoryTypeScrollView> typed = page->AddComponent<AccessoryTypeScrollView>();
        // Only a non-negative entry is cast to the enum; -2 leaves listsType false.
        typed->listsType = kTypes[i] >= 0;
        if (typed->listsType) typed->listType = static_cast<AccessoryTabType>(kTypes[i]);
        list = typed;
      }
      list->C_LAccessoryPack = screen;
      list->cellContainerRect = RectTransform::Create("Content", page->GetTransform());
    }
    Ref<accessories::E_LAccessoryPack> entity = root->AddComponent<accessories::E_LAccessoryPack>();
    LayerTemplates::Finish(entity, {screen}, true, 0, false);
    return root;
  });
}

}  // namespace accessories
