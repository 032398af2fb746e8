/*
 * Fills and switches the small widgets of the arsenal and chest templates from data their owners
 * give them. The equipment list makes its rows when it wakes and works out its weapons on the
 * first read, so its account and profile records have to be set before that read. Chest slots pass
 * each entry from the controller to a newly made cell, and a chest card keeps one flag that
 * decides whether its model or its rewards show.
 */
#include "meta/shop/ArsenalWidgets.h"

#include <algorithm>

#include "battle/pool/ObjectPool.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/RectTransform.h"
#include "ui/texts/UITextContent.h"

namespace CM = arsenal_widgets::CM;

// ---- currency words ----------------------------------------------------------------------------

Str CurrencyContent::Cash() { return GetI2(Str("CASH")); }
Str CurrencyContent::Gold() { return GetI2(Str("GOLD")); }

// A null text and a thrown std::exception end the same way: when the catalogue has nothing for
// GOLD, the caller gets GOLD to show and no exception reaches the screen.
Str CurrencyContent::GetI2(const Str& key) {
  try {
    Str text = UITextContent::GetI2(key);
    return text.IsNull() ? key : text;
  } catch (const std::exception&) {
    return key;
  }
}

// ---- equipment rows ----------------------------------------------------------------------------

std::vector<Ref<GameObject>> ContentArsenal::InstantiateElement(int32_t itemAmount) {
  std::vector<Ref<GameObject>> made;
  if (!equipmentElement) return made;
  Ref<ObjectPool> pool = ObjectPool::Instance();
  for (int32_t i = 0; i < itemAmount; ++i) {
    Ref<GameObject> row =
        pool ? pool->PopFromPool(equipmentElement, false, true, {}) : EngineObject::Instantiate(equipmentElement);
    // A row that could not be made is skipped, so the result can be shorter than itemAmount and
    // callers must go by its size.
    if (!row) continue;
    // The scale is read before the row changes parent and written back after, so the row keeps its
    // own size under this object; a pooled row may also come back inactive or displaced, hence the
    // next steps.
    const Vector3 scale = row->GetTransform()->LocalScale();
    row->GetTransform()->SetParent(GetGameObject()->GetTransform(), false);
    row->GetTransform()->SetLocalScale(scale);
    if (RectTransform* r = RectTransform::Of(row->GetTransform().Get())) r->SetLocalPosition(Vector3{});
    if (!row->ActiveSelf()) row->SetActive(true);
    made.push_back(row);
  }
  return made;
}

// Makes one row per configured id, or none when the id list is null. NormalWeaponList also drops
// inactive weapons the player does not own, so the two lengths can differ.
void C_LArsenalEquipment::Awake() {
  if (contentArsenal) {
    List<int32_t> ids = ConfigDataHelper::GetNormalMachineGuns();
    listEquipment = contentArsenal->InstantiateElement(ids ? static_cast<int32_t>(ids->size()) : 0);
  }
}

bool C_LArsenalEquipment::IsPurchase(int32_t weaponId) const {
  if (!AccountInfo || !AccountInfo->WeaponInfos) return false;
  for (const Ref<CM::WeaponInfo>& w : *AccountInfo->WeaponInfos)
    if (w && w->WeaponID == weaponId) return true;
  return false;
}

// Ownership is asked first, so an owned weapon gives true whatever its offer. Without an account
// the answer is false, which leaves the sale price standing in NormalWeaponList.
bool C_LArsenalEquipment::HandleWeaponError(const Weapon& weapon) const {
  if (!weapon) return false;
  if (IsPurchase(weapon->Id)) return true;
  if (!AccountInfo) return false;
  return C_LArsenal_New::OfferMissed(weapon->OfferRequire, AccountInfo->AccountInfo, ProfileInfo);
}

// Keeps weapons that are normal machine guns and either active or owned. A missing configuration
// returns null without being kept, so the next read tries again; a finished list stays until
// SetNormalWeaponList replaces it, and a later purchase does not change it.
List<C_LArsenalEquipment::Weapon> C_LArsenalEquipment::NormalWeaponList() {
  if (normalWeaponList) return normalWeaponList;
  List<Weapon> all = ConfigDataHelper::GetAllWeapon();
  List<int32_t> ids = ConfigDataHelper::GetNormalMachineGuns();
  if (!all || !ids) return nullptr;
  normalWeaponList = NewList<Weapon>();
  for (const Weapon& w : *all)
    if (w && (w->Active || IsPurchase(w->Id)) && std::find(ids->begin(), ids->end(), w->Id) != ids->end())
      normalWeaponList->push_back(w);
  // The regular prices go back on the configuration records themselves, as every screen sees them.
  for (const Weapon& w : *normalWeaponList) {
    if (!HandleWeaponError(w)) continue;
    // An old price of 0 means no sale in that currency. With CashPrice 80 and OldCashPrice 100 the
    // price becomes 100 and the old one 0, so a second pass changes nothing.
    if (w->OldCashPrice != 0) {
      w->CashPrice = w->OldCashPrice;
      w->OldCashPrice = 0;
    }
    if (w->OldGoldPrice != 0) {
      w->GoldPrice = w->OldGoldPrice;
      w->OldGoldPrice = 0;
    }
  }
  return normalWeaponList;
}

// ---- chest slots -------------------------------------------------------------------------------

void ChestSlotCell::UpdateContent(const ChestSlotInformation& data) {
  if (timeCountDownTxt) timeCountDownTxt->GetGameObject()->SetActive(data.isCountingDown);
  SetIconChest(data.chestType);
}

// The type's number is the index into the four sprites, so the enum's order and the array's order
// must agree; a number outside 0 to 3 leaves the present picture.
void ChestSlotCell::SetIconChest(ChestPackType type) {
  const auto i = static_cast<int32_t>(type);
  if (i < 0 || i >= static_cast<int32_t>(iconsChest.size()) || !chestImage) return;
  chestImage->sprite = iconsChest[static_cast<size_t>(i)];
}

void ChestSlotController::OnEnable() {
  listCurrentChest = {{ChestPackType::Normal, DateTime(), 3630, false},
                      {ChestPackType::SilverChest, DateTime(), 10830, false},
                      {ChestPackType::GoldChest, DateTime(), 10830, false},
                      {ChestPackType::LegendaryChest, DateTime(), 10830, false}};
}

void ChestSlotController::UpdateContent(const std::vector<ChestSlotInformation>& list) {
  if (!cellElement || !cellContainerRect) return;
  for (const ChestSlotInformation& entry : list) {
    Ref<GameObject> made = EngineObject::Instantiate(cellElement, cellContainerRect->GetTransform(), true);
    if (RectTransform* r = RectTransform::Of(made->GetTransform().Get())) {
      r->SetSizeDelta({0, 0});
      r->SetAnchoredPosition({0, 0});
    }
    made->GetTransform()->SetLocalScale(Vector3{1, 1, 1});
    cellBaseRect = made;
    Ref<ChestSlotCell> cell = made->GetComponent<ChestSlotCell>();
    // A prefab without the cell component still stays in the container, but it is neither filled
    // nor listed in cells.
    if (!cell) continue;
    cells.push_back(cell);
    cell->UpdateContent(entry);
  }
}

// ---- hooks -------------------------------------------------------------------------------------

void OpenChestAnimEvent::Open() {
  if (myReward) myReward->SetActive(true);
}
void OpenChestAnimEvent::Close() {
  if (myReward) myReward->SetActive(false);
}

void LevelUpAnimationEvent::AnimationAudioEvent() {
  if (myAnimator) myAnimator->SetEnabled(false);
}

// The height is measured once, from the text the label holds at this moment; text set later does
// not resize it.
void DescriptionController::Start() {
  if (!des) return;
  if (RectTransform* r = RectTransform::Of(des->GetGameObject()->GetTransform().Get()))
    r->SetSizeDelta({kWidth, des->PreferredHeight()});
}

// ---- parts -------------------------------------------------------------------------------------

void ShowNewAccessoryNotify::OnEnable() {
  if (!mainMenu || !mainMenu->AccountInfo || !mainMenu->AccountInfo->AccessoryInfos || !notifyImg) return;
  bool anyNew = false;
  for (const Ref<CM::AccessoryInfo>& a : *mainMenu->AccountInfo->AccessoryInfos) anyNew = anyNew || (a && a->IsNew);
  notifyImg->SetEnabled(anyNew);
}

void PopupChestItem::Start() {
  if (detailBtn)
    detailBtn->onClick.AddListener(UiCall<>::Bind<&PopupChestItem::DetailClicked>(GetComponent<PopupChestItem>()));
}

// The listener is bound again with the same method and target as in Start, which is how
// RemoveListener finds it.
void PopupChestItem::OnDestroy() {
  if (detailBtn)
    detailBtn->onClick.RemoveListener(UiCall<>::Bind<&PopupChestItem::DetailClicked>(GetComponent<PopupChestItem>()));
}

// The flag starts true, so the first press shows the reward list. The icon's scale then takes x
// -0.5, which mirrors it, and returns to 0.5 with the model.
void PopupChestItem::DetailClicked() {
  isModelActive = !isModelActive;
  if (modelObj) modelObj->SetActive(isModelActive);
  if (lockCanvasGroup) lockCanvasGroup->SetAlpha(isModelActive ? 1.0f : 0.0f);
  if (iconImg) iconImg->GetTransform()->SetLocalScale(isModelActive ? detaiPanelObjOff : detaiPanelObjOn);
  if (detaiPanelObj) detaiPanelObj->SetActive(!isModelActive);
  if (btn.size() >= 2) {
    if (btn[0]) btn[0]->SetActive(isModelActive);
    if (btn[1]) btn[1]->SetActive(!isModelActive);
  }
}

// Slots past the rewards are switched off, so a card filled again shows nothing from before: two
// rewards leave slots 0 and 1 on, and a null list hides all five. Of seven rewards the first five
// show.
void PopupChestItem::SetUIReawards(const List<Ref<CM::RewardItem>>& rewards) {
  const size_t n = rewards ? rewards->size() : 0;
  if (scroll) scroll->SetEnabled(n > 3);
  for (size_t i = 0; i < kRewardSlots; ++i) {
    const Ref<C_ItemReward>& slot = ItemRewards[i];
    if (!slot) continue;
    slot->GetGameObject()->SetActive(i < n);
    if (i >= n) continue;
    const Ref<CM::RewardItem>& reward = (*rewards)[i];
    slot->SetItem(reward, Str(""), 0);
    if (!reward) continue;
    // A preview that gives a fixed amount names no range: its amount stands alone, not "0-0".
    slot->SetQuanlity(Str(reward->QuantityMax > 0
                              ? std::to_string(reward->QuantityMin) + "-" + std::to_string(reward->QuantityMax)
                              : std::to_string(reward->Quantity)));
    slot->SetName(ConfigDataHelper::GetNameItemByRewardItem2(reward));
  }
}

void PopupChestItem::SetEffectBack(const MaterialRef& material) {
  if (EffectBack) EffectBack->SetSharedMaterial(material);
}
