/*
 * Fills the widgets of an upgrade step paid with materials from the screen's current data, and
 * builds those widgets for the template. ShowMaterials reads upgradeInfo and BackpackItemsData and
 * leaves the shortage in materialNeed, which OfferMaterials narrows and BuyMaterials sends, so it
 * has to run before them. TakeReload drains the two reload flags, and ReCreated resets the layer
 * count that CoverCreated and CoverDestroyed keep.
 */
#include "meta/items/MaterialStepScreen.h"

#include <string>
#include <utility>

#include "config/helper/ConfigDataHelper.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/UITextContent.h"

namespace CM = item_screen::CM;
using item_screen::SetActive;

namespace {

void SetText(const Ref<Text>& label, const Str& text) {
  if (label) label->SetText(text);
}

}  // namespace

Str MaterialStepScreen::LevelOutOfShown(int32_t level) {
  // The level is not clamped: 3 reads "3/5", and 7 would read "7/5".
  return Str(UITextContent::GetI2(Str("Lv")).ValueOr("Lv") + "  <color=#F8AE00>" + std::to_string(level) + "/" +
             std::to_string(kShownLevels) + "</color>");
}

bool MaterialStepScreen::TakeReload() {
  // Both flags are cleared before they are combined. With the exchanges written directly into the
  // `||`, a set first flag would leave the second one up and cause another reload on the next
  // call.
  const bool announced = reloadPending_.exchange(false);
  const bool asked = std::exchange(refreshPending_, false);
  return announced || asked;
}

void MaterialStepScreen::ShowCaptions() {
  if (!normalUpgrade || !instantUpgrade) return;
  normalUpgrade->SetText(UITextContent::GetI2(Str("ui_button_upgrade")));
  instantUpgrade->SetText(UITextContent::GetI2(Str("ui_button_instant_upgrade")));
}

void MaterialStepScreen::ShowMaterials(const std::array<Ref<Text>, kSlots>& names, bool lockUnused) {
  // Replaced before the early returns, so a step without a row or entries cannot keep the shortage
  // of the step before.
  materialNeed = NewMap<int32_t, int32_t>();
  if (!upgradeInfo) return;
  const List<Ref<CM::MaterialInfo>> owned = BackpackItemsData ? BackpackItemsData->MaterialInfos : nullptr;
  const std::vector<MaterialRow> rows = MaterialUpgrade::Rows(upgradeInfo->ItemRequires, owned, kSlots);
  if (rows.empty()) return;
  for (size_t i = 0; i < kSlots; ++i) {
    if (i >= rows.size()) {
      if (lockUnused) SetActive(lockObjs[i], true);
      SetText(materialAmountTxts[i], Str(""));
      continue;
    }
    const MaterialRow& row = rows[i];
    SetActive(lockObjs[i], false);
    // A material without a picture of its own leaves the slot empty rather than show another's.
    if (materialIconImgs[i])
      materialIconImgs[i]->sprite = row.id >= 1 && static_cast<size_t>(row.id) <= materialSources.size()
                                        ? materialSources[static_cast<size_t>(row.id - 1)]
                                        : nullptr;
    if (materialAmountTxts[i]) {
      // The colour judges this entry alone. With 10 owned and two entries of 6, both slots read
      // "10/6" in white, while materialNeed still ends up with 2 missing.
      materialAmountTxts[i]->color = row.Short() ? Color::Red() : Color::White();
      materialAmountTxts[i]->SetText(Str(std::to_string(row.owned) + "/" + std::to_string(row.needed)));
    }
    // An id the configuration does not know leaves the slot's earlier name standing.
    if (Ref<CM::Material> material = ConfigDataHelper::GetMaterialById(row.id))
      SetText(names[i], UITextContent::GetI2(material->Name));
  }
  // A material in two entries is needed in both amounts together, so the missing amounts are
  // counted over every entry, past the four slots too.
  materialNeed = MaterialUpgrade::Missing(MaterialUpgrade::Rows(upgradeInfo->ItemRequires, owned));
}

void MaterialStepScreen::ShowLastLevel() {
  SetActive(maxButton, true);
  SetActive(goldButton, false);
  SetActive(cashButton, false);
  for (size_t i = 0; i < kSlots; ++i) {
    SetActive(lockObjs[i], true);
    SetText(materialAmountTxts[i], Str(""));
  }
}

void MaterialStepScreen::ReCreated(const Ref<E_VMF_UI_Layer>& layer) {
  if (!layer || layer->GetGameObject() != GetGameObject()) return;
  // A count left over from earlier covers would keep the next CoverDestroyed from showing the
  // content, as that waits for zero.
  layerStack = 0;
  SetActive(ContentObj, true);
}

namespace item_screen {

void AddMaterialStepParts(MaterialStepScreen& s, const Ref<GameObject>& panel,
                          std::array<Ref<Text>, MaterialStepScreen::kSlots>& names) {
  s.currentLevelTxt = Label(panel, "CurrentLevel", {-200, 260});
  s.goldButton = PriceButton(panel, "Gold", {-200, -200}, s.goldText, s.oldGoldText, s.discountGoldText);
  s.cashButton = PriceButton(panel, "Cash", {200, -200}, s.cashText, s.oldCashText, s.discountCashText);
  // The captions hang on the price buttons, so those must exist first.
  s.normalUpgrade = Label(s.goldButton->GetGameObject(), "Caption", {0, -40});
  s.instantUpgrade = Label(s.cashButton->GetGameObject(), "Caption", {0, -40});
  s.maxButton = Part(panel, "Max", {0, -200}, {260, 90});
  for (size_t i = 0; i < MaterialStepScreen::kSlots; ++i) {
    // Centres at -300, -100, 100 and 300; slots 160 wide leave gaps of 40.
    const float x = -300.0f + 200.0f * static_cast<float>(i);
    s.materialBtns[i] = LayerTemplates::AddButton(panel, "Material", Str(""));
    LayerTemplates::Place(s.materialBtns[i]->GetGameObject(), {x, 50}, {160, 200});
    Ref<GameObject> slot = s.materialBtns[i]->GetGameObject();
    s.materialIconImgs[i] = Part(slot, "Icon", {0, 30}, {100, 100})->AddComponent<Image>();
    s.materialAmountTxts[i] = Label(slot, "Amount", {0, -40});
    names[i] = Label(slot, "Name", {0, -80});
    s.lockObjs[i] = Part(slot, "Lock", {0, 0}, {160, 200});
  }
}

}  // namespace item_screen
