/*
 * Draws one supporter, weapon, booster or ticket into a backpack slot and mirrors the chosen one
 * in the detail panel. A SetData call stores the kind and the record, switches the toggle off,
 * looks up the config entry and then fills the texts and pictures. When the toggle goes on,
 * OnToggleChanged picks the stored record by kind and hands it to detailItem, whose overrides draw
 * it through the same base code and then choose the buttons. The kind decides which record counts,
 * because records of other kinds can remain in a refilled slot.
 */
#include "meta/accessories/BackpackItem.h"

#include <sstream>
#include <string>

#include "config/helper/ConfigDataHelper.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/VMF_Helper.h"
#include "services/download/AssetsManager.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/UITextContent.h"

namespace CM = backpack::CM;
using Korvane::ConfigData::Enums::BoosterState;
using Korvane::ConfigData::Enums::BoosterType;
using Korvane::ConfigData::Enums::TicketState;

namespace {

void Show(const Ref<Image>& image, bool shown) {
  if (image) image->GetGameObject()->SetActive(shown);
}

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Switches the image component alone; the object stays active, unlike Show, which hides the whole
// object.
void EnableIcon(const Ref<Image>& image, bool enabled) {
  if (image) image->SetEnabled(enabled);
}

// A spawn rate as a percentage: 0.25 reads "25%".
std::string Percent(float rate) {
  // The stream's default of six significant digits hides float noise: 0.1f times 100 is slightly
  // above 10 but prints as "10".
  std::ostringstream out;
  out << static_cast<double>(rate) * 100.0;
  return out.str() + "%";
}

// A ticket's name or description: a ticket that raises the missile spawn rate fills its rate in.
Str TicketText(const Str& key, const CM::Ticket& ticket) {
  // A ticket without attributes counts as rate 0, and its text is then returned without
  // formatting.
  const float rate = ticket.TicketAttribute ? ticket.TicketAttribute->MissileSpawnRate : 0.0f;
  Str text = UITextContent::GetI2(key);
  return rate != 0.0f ? UITextContent::StringFormat(text, {Percent(rate)}) : text;
}

Ref<AssetsManager> Assets() { return AssetsManager::Instance(); }

}  // namespace

void BackpackItem::Awake() {
  // The bound call doubles as the mark that the listener is attached, so a repeated Awake adds no
  // second one.
  if (!myTgl || toggleCall_) return;
  toggleCall_ = UiCall<bool>::Bind<&BackpackItem::OnToggleChanged>(SelfRef<BackpackItem>(this));
  myTgl->onValueChanged.AddListener(toggleCall_);
}

void BackpackItem::OnDestroy() {
  // Removal needs the very call object that was added, so it is dropped only afterwards.
  if (myTgl && toggleCall_) myTgl->onValueChanged.RemoveListener(toggleCall_);
  toggleCall_ = {};
  SocketO_AutoEquipTicket = nullptr;
}

void BackpackItem::SetActive(bool active) {
  GetGameObject()->SetActive(active);
  // Only hiding forgets the records. The kind and equippedId stay, so after a hide IsBooster can
  // still be true while GetBoosterInfo returns null.
  if (active) return;
  boosterInSD = nullptr;
  ticketInSD = nullptr;
  supporterInSD = nullptr;
  weaponInSD = nullptr;
  boosterInfo = nullptr;
  ticketInfo = nullptr;
  supporterInfo = nullptr;
  weaponInfo = nullptr;
}

void BackpackItem::SetIcon(const Ref<UiSprite>& picture) {
  if (!picture || !iconImg) return;
  iconImg->sprite = picture;
  // A ticket or an empty look may have disabled the icon in this slot, so a new picture has to
  // enable it again.
  iconImg->SetEnabled(true);
}

void BackpackItem::ClearTicketModel() {
  if (ticketImg) VMF_Helper::Clear(ticketImg);
}

void BackpackItem::ShowNotice(bool shown) { Show(ntfImg, shown); }

void BackpackItem::ShowNew(bool shown) { Show(newImg, shown); }

void BackpackItem::SetText(const Ref<Text>& text, const Str& value) {
  if (text) text->SetText(value);
}

void BackpackItem::SetData(const Ref<CM::SupporterInfo>& itemInDB, bool setNtf) {
  if (!itemInDB) return;
  collectItemType = CollectItemType::Supporter;
  supporterInfo = itemInDB;
  // The toggle goes off before the config lookup, so a record without a config entry still leaves
  // the slot unselected, with its record and kind already replaced.
  ValidateToggle();
  supporterInSD = ConfigDataHelper::GetSupporterById(itemInDB->Id);
  if (!supporterInSD) return;
  ClearTicketModel();
  ShowNotice(true);
  ShowNew(setNtf);
  if (Ref<AssetsManager> assets = Assets()) SetIcon(PictureOf(assets->GetSpriteSupporterById(itemInDB->Id)));
  SetText(nameTxt, UITextContent::GetI2(supporterInSD->Name));
  if (LayerID == 1) {
    // The short descriptions exist for the five supporters only; another id keeps its text.
    if (itemInDB->Id >= 1 && itemInDB->Id <= 5)
      SetText(desTxt, UITextContent::GetI2(Str("shared_Supporters_Desc_" + std::to_string(itemInDB->Id) + "a")));
  } else {
    SetText(desTxt, UITextContent::GetI2(supporterInSD->Description));
  }
  SetText(quanlityTxt, Str("Lv. " + std::to_string(itemInDB->Level)));
}

void BackpackItem::SetData(const Ref<CM::WeaponInfo>& itemInDB, bool setNtf, int32_t equipped) {
  if (!itemInDB) return;
  collectItemType = CollectItemType::Weapon;
  weaponInfo = itemInDB;
  // Kept for OnToggleChanged, which passes it to the panel to choose between equip and unequip.
  equippedId = equipped;
  ValidateToggle();
  weaponInSD = ConfigDataHelper::GetWeaponById(itemInDB->WeaponID);
  if (!weaponInSD) return;
  ClearTicketModel();
  // The notice marks the equipped weapon: with equipped 7 it shows on the slot of weapon 7 and is
  // hidden on the others.
  ShowNotice(equipped == weaponInSD->Id);
  ShowNew(setNtf);
  if (Ref<AssetsManager> assets = Assets()) SetIcon(PictureOf(assets->GetImageWeaponById(weaponInSD->Id, 0)));
  // Weapon names are proper names, shown as stored.
  SetText(nameTxt, weaponInSD->Name);
  SetText(desTxt, Str(""));
  SetText(quanlityTxt, Str(""));
}

void BackpackItem::SetData(const Ref<CM::BoosterInfo>& itemInDB, bool setNtf) {
  if (!itemInDB) return;
  collectItemType = CollectItemType::Booster;
  boosterInfo = itemInDB;
  ValidateToggle();
  boosterInSD = ConfigDataHelper::GetBoosterByType(itemInDB->BoosterType);
  Ref<AssetsManager> assets = Assets();
  if (!boosterInSD) {
    // An unknown type still reads as a booster, with the first booster's picture and no texts.
    if (assets) SetIcon(PictureOf(assets->GetSpriteBoosterById(1)));
    SetText(nameTxt, Str(""));
    SetText(desTxt, Str(""));
    SetText(quanlityTxt, Str(""));
    return;
  }
  ClearTicketModel();
  // Must follow the lookup, since IsHuntingBooster reads boosterInSD. A hunting booster is marked
  // only once its state is something other than None; any other known booster is always marked.
  ShowNotice(!(IsHuntingBooster() && itemInDB->BoosterState == BoosterState::None));
  ShowNew(setNtf);
  if (assets) SetIcon(PictureOf(assets->GetSpriteBoosterById(boosterInSD->Id)));
  SetText(nameTxt, UITextContent::GetI2(boosterInSD->Name));
  SetText(desTxt, UITextContent::GetI2(boosterInSD->Description));
  SetText(quanlityTxt, Str("x" + std::to_string(itemInDB->Amount)));
}

void BackpackItem::SetData(const Ref<CM::TicketInfo>& itemInDB, bool setNtf) {
  if (!itemInDB) return;
  collectItemType = CollectItemType::TicketAmount;
  ticketInfo = itemInDB;
  ValidateToggle();
  ticketInSD = ConfigDataHelper::GetTicketById(itemInDB->Id);
  if (!ticketInSD) return;
  ClearTicketModel();
  // Here setNtf decides whether the notice is touched at all: false leaves it as it was. The new
  // mark comes from the record instead.
  if (setNtf) ShowNotice(itemInDB->State == TicketState::Equipped);
  ShowNew(itemInDB->IsNew);
  // A ticket shows its model, not an icon.
  EnableIcon(iconImg, false);
  if (Ref<AssetsManager> assets = Assets(); assets && ticketImg) assets->GetGameObjectTicketBy(ticketInSD, ticketImg);
  SetText(nameTxt, TicketText(ticketInSD->Name, *ticketInSD));
  SetText(desTxt, TicketText(ticketInSD->Description, *ticketInSD));
  SetText(quanlityTxt, Str("x" + std::to_string(itemInDB->Amount)));
  ReShowDetail();
}

// With false this only prepares the slot for a ticket: kind set, icon on, notice off. With true
// the record is dropped as well, and that null record is what makes a later tap publish the equip
// request in OnToggleChanged.
void BackpackItem::SetMoreTicket(bool isMore) {
  collectItemType = CollectItemType::TicketAmount;
  EnableIcon(iconImg, true);
  ShowNotice(isMore);
  if (!isMore) return;
  ticketInfo = nullptr;
  SetText(quanlityTxt, Str(""));
  // The slot says it waits for a ticket: a tap packs one.
  SetText(nameTxt, UITextContent::GetI2(Str("ui_slot_empty")));
  SetText(desTxt, Str(""));
  ClearTicketModel();
}

void BackpackItem::SetMore(bool isMore) {
  // The icon goes off for the empty look, the reverse of SetMoreTicket, which keeps it on.
  EnableIcon(iconImg, !isMore);
  ShowNotice(isMore);
  if (!isMore) return;
  SetText(quanlityTxt, Str(""));
  ClearTicketModel();
}

void BackpackItem::ValidateToggle() {
  if (myTgl && myTgl->IsOn()) myTgl->SetIsOn(false);
}

// Runs the tap handler again for a selected slot, with all its effects: on a ticket slot without a
// record it publishes the equip request again.
void BackpackItem::ReShowDetail() {
  if (!GetToggleActive()) return;
  try {
    OnToggleChanged(true);
  } catch (const std::exception&) {
    // A record that cannot be shown leaves the panel as it was; the slot itself is drawn.
  }
}

bool BackpackItem::GetToggleActive() const { return myTgl && myTgl->IsOn(); }

// Read from the shown kind and its entry: a slot refilled with another kind keeps the booster
// record it held before, and that must not make a supporter or a ticket equip as a booster.
bool BackpackItem::IsHuntingBooster() const {
  return IsBooster() && boosterInSD && ConfigDataHelper::IsHuntingBooster(boosterInSD->BoosterType);
}

// Switching off hides the panel, and a slot without a panel does nothing. Switching on fills the
// panel first and activates it last, so a SetData that throws, or an unknown kind, never brings up
// a hidden panel.
void BackpackItem::OnToggleChanged(bool on) {
  if (!on || !detailItem) {
    if (detailItem) detailItem->GetGameObject()->SetActive(false);
    return;
  }
  switch (collectItemType) {
    case CollectItemType::Weapon:
      detailItem->SetData(weaponInfo, true, equippedId);
      break;
    case CollectItemType::Booster:
      detailItem->SetData(boosterInfo, true);
      break;
    case CollectItemType::Supporter:
      detailItem->SetData(supporterInfo, true);
      break;
    case CollectItemType::TicketAmount:
      if (!ticketInfo) {
        if (SocketO_AutoEquipTicket) SocketO_AutoEquipTicket->Publish();
        // Returns before the panel is activated, as there is no record to show in it.
        return;
      }
      if (ticketInfo->IsNew) {
        // Cleared before the panel is filled, because the panel's SetData reads the same flag and
        // would otherwise show the new mark.
        ticketInfo->IsNew = false;
        ShowNew(false);
      }
      detailItem->SetData(ticketInfo, true);
      break;
    default:
      return;
  }
  detailItem->GetGameObject()->SetActive(true);
}

// ---- the detail panel

void DetailBackpackItem::ShowButtons(bool equip, bool unequip, bool buy, bool viewUpgrade) {
  Show(equipBtn, equip);
  Show(unequipBtn, unequip);
  Show(buyBtn, buy);
  Show(viewUpgradeBtn, viewUpgrade);
}

void DetailBackpackItem::SetData(const Ref<CM::SupporterInfo>& itemInDB, bool /*setNtf*/) {
  // The qualified call runs the base drawing without dispatching back to this override. The
  // caller's setNtf is ignored in favour of true.
  BackpackItem::SetData(itemInDB, true);
  ShowButtons(false, false, false, true);
}

void DetailBackpackItem::SetData(const Ref<CM::WeaponInfo>& itemInDB, bool /*setNtf*/, int32_t equipped) {
  BackpackItem::SetData(itemInDB, true, 0);
  // Worked out from the argument, because the base call above received 0 in its place and stored
  // that in equippedId.
  const bool worn = itemInDB && equipped == itemInDB->WeaponID;
  ShowButtons(!worn, worn, false, false);
}

void DetailBackpackItem::SetData(const Ref<CM::BoosterInfo>& itemInDB, bool /*setNtf*/) {
  BackpackItem::SetData(itemInDB, true);
  const bool hunting = itemInDB && ConfigDataHelper::IsHuntingBooster(itemInDB->BoosterType);
  const bool idle = itemInDB && itemInDB->BoosterState == BoosterState::None;
  // Buying is offered for any booster. A hunting booster in state None adds equip, and in another
  // state unequip; a null record leaves buy alone.
  ShowButtons(hunting && idle, hunting && !idle, true, false);
}

void DetailBackpackItem::SetData(const Ref<CM::TicketInfo>& itemInDB, bool /*setNtf*/) {
  BackpackItem::SetData(itemInDB, true);
  // The two states exclude each other, so at most one button shows; a null record or a further
  // state shows neither.
  ShowButtons(itemInDB && itemInDB->State == TicketState::None, itemInDB && itemInDB->State == TicketState::Equipped,
              false, false);
}

bool DetailBackpackItem::GetActive() const { return GetGameObject()->ActiveSelf(); }

// Hiding the panel drops its supporter, booster and ticket, so its getters return null for them
// until the next SetData. The kind is left as it was.
void DetailBackpackItem::OnDisable() {
  boosterInSD = nullptr;
  ticketInSD = nullptr;
  supporterInSD = nullptr;
  boosterInfo = nullptr;
  ticketInfo = nullptr;
  supporterInfo = nullptr;
}
