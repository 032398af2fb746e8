/*
 * Fills a reward panel from one reward record and moves its video view between a small and a large
 * rectangle. SetItemInformation is the entry: it stores the layer and weapon type first, because
 * later steps read them from the members, then runs one setter per part of the panel. The setters
 * lean on static lookups that turn a reward into a text key, a colour index or a number and touch
 * no widget themselves. When a key or colour lookup finds nothing, the widget keeps what it showed
 * before. The video part runs apart from this, driven by OnEnable, the toggle's clicks and
 * OnDisable.
 */
#include "meta/shop/ShopItemDetail.h"

#include <algorithm>
#include <string>

#include "config/gen/arsenal.h"
#include "config/gen/economy.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/text/Culture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/VMF_Helper.h"
#include "meta/preview/ArsenalHelpper.h"
#include "services/GeneralNumber.h"
#include "services/download/AssetsManager.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/UITextContent.h"

namespace CE = ::Korvane::ConfigData::Enums;
using RT = CE::RewardType;

namespace {

// A null component gives a null pointer, so callers test this result instead of testing the
// component first.
RectTransform* RectOf(const Ref<Component>& c) {
  return c ? RectTransform::Of(c->GetGameObject()->GetTransform().Get()) : nullptr;
}

// Places an image (and the frame behind it) at a position and size with a scale.
void Place(const Ref<Image>& image, Vector2 at, Vector2 size, Vector3 scale) {
  // A missing image is skipped, so the frame behind the icon can be passed without a check of its
  // own.
  if (RectTransform* r = RectOf(image)) {
    r->SetAnchoredPosition(at);
    r->SetSizeDelta(size);
    r->SetLocalScale(scale);
  }
}

bool IsAccessory(const PopupItemDetailControl::RewardItem& item) { return item.RewardType == RT::Accessory; }

// The lookup goes by ItemId alone, so it means something for accessory rewards only; its callers
// here establish the reward type first.
AccessoryTabType AccessoryType(const PopupItemDetailControl::RewardItem& item) {
  return ArsenalHelpper::GetAccessoryTypeByID(item.ItemId);
}

// NodeKey appends these names to a text key, so changing a spelling here changes the key that is
// looked up.
const char* AccessoryTypeName(AccessoryTabType type) {
  switch (type) {
    case AccessoryTabType::Suppessor:
      return "Suppessor";
    case AccessoryTabType::FlashLight:
      return "FlashLight";
    case AccessoryTabType::Magazine:
      return "Magazine";
    case AccessoryTabType::Charm:
      return "Charm";
    case AccessoryTabType::SpecialAccessories:
      return "SpecialAccessories";
    default:
      return "";
  }
}

// An index below 0 or past the end gives null instead of an out-of-range read. Callers rely on
// this for values such as quality 0, which arrives here as index -1.
Ref<UiSprite> At(const std::vector<Ref<UiSprite>>& sprites, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < sprites.size() ? sprites[static_cast<size_t>(i)] : nullptr;
}

Str Lower(const Str& s) { return CultureInfo::Current().ToLower(s); }

}  // namespace

void PopupItemDetailControl::SetItemInformation(const Ref<RewardItem>& item, int32_t idLayer, int32_t type,
                                                int32_t packType, const Str& namePack) {
  // The layer and weapon type are stored even when the item is null; the rest of the panel then
  // stays as it was.
  IDlayer = idLayer;
  weaponType = type;
  // This is the one null check for the whole chain: SetItemName and SetItemIcon take the reference
  // but dereference it untested.
  if (!item) return;
  // Both badges are switched for every kind of reward, not just turned on for accessories, so that
  // a panel reused for another kind does not keep them.
  VMF_Helper::SetActive(iconType, IsAccessory(*item));
  VMF_Helper::SetActive(qualityIcon, IsAccessory(*item));
  if (powerObj) powerObj->SetActive(item->RewardType == RT::Weapon);
  // The button's height is written both ways, 25 for a weapon and -25 for the rest, so a panel
  // reused after a weapon gets the lower place back.
  if (RectTransform* r = RectOf(closeButton1))
    r->SetAnchoredPosition(item->RewardType == RT::Weapon ? Vector2{-25, 25} : Vector2{-25, -25});
  SetAccessoryIconType(*item);
  SetItemTypeName(*item);
  SetItemName(item);
  SetAccessoryQualityIcon(*item);
  ShowPowerItem(*item);
  ShowSkillVideo(*item);
  SetItemIcon(item);
  ShowAccessorylevel(*item);
  SetBackgroundColor(*item);
  SetItemNode(*item, packType, namePack);
}

// With no HideThis set the call does nothing and the panel stays open.
void PopupItemDetailControl::HidePopup() {
  if (HideThis) HideThis();
}

void PopupItemDetailControl::OnEnable() {
  if (!videoToggle) return;
  // The toggle's own object is what moves and grows. Without a toggle videoObj is not set here,
  // and OnVideoClicked returns at once while it is null.
  videoObj = videoToggle->GetGameObject();
  positionTo = {-184.34f, 0};
  positionFrom = {81.54f, -34.9f};
  sizeDeltaTo = {360, 360};
  sizeDeltaFrom = {120, 120};
  // Attached after the four rectangle values are set, since OnVideoClicked reads them.
  videoToggle->onValueChanged.AddListener(UiCall<bool>::Bind<&PopupItemDetailControl::OnVideoClicked>(SelfRef(this)));
}

// Puts the toggle back to its small rectangle and its off state, so the panel starts with a small
// video the next time it is enabled.
void PopupItemDetailControl::OnDisable() {
  if (!videoToggle) return;
  if (RectTransform* r = RectOf(videoToggle)) {
    r->SetAnchoredPosition(positionFrom);
    r->SetSizeDelta(sizeDeltaFrom);
  }
  // The listener is still attached here: a notifying change would call OnVideoClicked and start a
  // shrink move on a panel that is being disabled.
  videoToggle->SetIsOnWithoutNotify(false);
  // OnEnable adds a listener on each enabling, so without this removal one click would be handled
  // several times after the panel had been reopened.
  videoToggle->onValueChanged.RemoveListener(
      UiCall<bool>::Bind<&PopupItemDetailControl::OnVideoClicked>(SelfRef(this)));
}

void PopupItemDetailControl::OnVideoClicked(bool isOn) {
  if (!videoObj) return;
  // Only the latest run moves the video: the one before it is cancelled first.
  if (tweenFrom) tweenFrom.Kill();
  if (tweenTo) tweenTo.Kill();
  // On means the enlarged rectangle, off the small one. Both are copied into the callback, so a
  // later click does not change the target of a run already started.
  const Vector2 position = isOn ? positionTo : positionFrom;
  const Vector2 size = isOn ? sizeDeltaTo : sizeDeltaFrom;
  // The callback holds the object weakly: a running move does not keep it alive, and a step that
  // comes after it is gone returns without touching anything.
  std::weak_ptr<GameObject> weak = videoObj.Shared();
  // The tweened value is ignored: each step goes half the remaining way from the current rectangle
  // to the target. Enlarging takes the width from 120 to 240, 300, 330 and so on towards 360, and
  // x from 81.54 to -51.4, then -117.87. How near it gets therefore depends on the number of steps
  // in the run.
  TweenHandle run = Tween::Value(videoObj, 0, 1, 0.5f, [weak, position, size](float) {
    Ref<GameObject> g = Ref<GameObject>(weak.lock());
    RectTransform* r = g ? RectTransform::Of(g->GetTransform().Get()) : nullptr;
    if (!r) return;
    r->SetAnchoredPosition((r->AnchoredPosition() + position) * 0.5f);
    r->SetSizeDelta((r->SizeDelta() + size) * 0.5f);
  });
  (isOn ? tweenFrom : tweenTo) = run;
}

void PopupItemDetailControl::SetAccessoryIconType(const RewardItem& item) {
  if (!IsAccessory(item) || !iconType) return;
  const AccessoryTabType type = AccessoryType(item);
  // The enum value is the index into typeSprites, so the order of that list has to follow the
  // enum.
  iconType->sprite = At(typeSprites, static_cast<int32_t>(type));
  // White is written back for the other types, or the orange tint of a special accessory would
  // stay on the next one shown.
  iconType->color = type == AccessoryTabType::SpecialAccessories ? Color{1, 0.627451f, 0, 1} : Color::White();
}

// One reward type covers several kinds of weapon and of accessory, so these two need a second
// decision by ItemId; the other kinds are settled by the reward type alone. An accessory of a type
// not listed gives a null key.
Str PopupItemDetailControl::TypeKey(const RewardItem& item) {
  switch (item.RewardType) {
    case RT::Weapon:
      return Str(ConfigDataHelper::IsShoreHoldPrimaryWeapon(item.ItemId) ? "ui_machine_gun" : "BAZOKA");
    case RT::Currency:
      return Str("pack_title_currency");
    case RT::Ammo:
      return Str("Ammo");
    case RT::Ticket:
      return Str("shared_Tips_Title_6");
    case RT::RemoveAds:
      return Str("shared_MoneyConfig_10");
    case RT::Avatar:
      return Str("pack_info_frameavatar");
    case RT::Chest:
      return Str("Chest_ShopCashNew");
    case RT::Accessory:
      switch (AccessoryType(item)) {
        case AccessoryTabType::Suppessor:
          return Str("Muzzle");
        case AccessoryTabType::FlashLight:
          return Str("pack_title_tacticallaser");
        case AccessoryTabType::Magazine:
          return Str("MAGAZINE");
        case AccessoryTabType::Charm:
          return Str("pack_title_charm");
        case AccessoryTabType::SpecialAccessories:
          return Str("pack_title_specialaccessory");
        default:
          return Str();
      }
    default:
      return Str();
  }
}

void PopupItemDetailControl::SetItemTypeName(const RewardItem& item) {
  if (!typeTxt) return;
  const Str key = TypeKey(item);
  // The text is translated first and raised to capitals after, so the key itself reaches the
  // catalogue unchanged.
  if (!key.IsNull()) typeTxt->SetText(CultureInfo::Current().ToUpper(UITextContent::GetI2(key)));
}

void PopupItemDetailControl::SetItemName(const Ref<RewardItem>& item) {
  if (!itemNameTxt) return;
  // Removing ads has a fixed text of its own; the name of any other reward comes from the
  // configuration.
  const Str name = item->RewardType == RT::RemoveAds ? UITextContent::GetI2(Str("ui_removeads_des"))
                                                     : ConfigDataHelper::GetNameItemByRewardItem(item);
  itemNameTxt->SetText(CultureInfo::Current().ToUpper(name));
}

void PopupItemDetailControl::SetAccessoryQualityIcon(const RewardItem& item) {
  if (!IsAccessory(item) || !qualityIcon || IDlayer != 11) return;
  // Qualities count from 1 and sprites from 0: quality 3 takes sprite 2, and quality 0 finds no
  // sprite. On layers other than 11 the sprite is left as it was.
  qualityIcon->sprite = At(qualitySprite, item.Quality - 1);
}

// Rates a weapon from its base gun attributes plus the first upgrade step of its first ammo. An
// unknown weapon or one without gun attributes rates 0.
int32_t PopupItemDetailControl::CombatPower(int32_t weaponId) {
  Ref<::Korvane::ConfigData::Models::Weapon> weapon = ConfigDataHelper::GetWeaponById(weaponId);
  if (!weapon || !weapon->GunAttribute) return 0;
  const auto& g = *weapon->GunAttribute;
  // These stay 0 when any link of the ammo chain is missing, so the weapon is still rated, without
  // velocity and angle.
  float velocity = 0, angle = 0;
  if (weapon->AmmoInfos && !weapon->AmmoInfos->empty() && weapon->AmmoInfos->front() &&
      weapon->AmmoInfos->front()->AmmoUpgradeInfos && !weapon->AmmoInfos->front()->AmmoUpgradeInfos->empty()) {
    const auto& step = weapon->AmmoInfos->front()->AmmoUpgradeInfos->front();
    if (step && step->AmmoAttribute) {
      velocity = step->AmmoAttribute->MaxVelocity;
      angle = step->AmmoAttribute->TargetAngle;
    }
  }
  const float piercing = static_cast<float>(g.PiercingArmorPower);
  // The two weapon kinds use different formulas. The values are passed by position, so their order
  // matters: piercing comes first here and last for the other kind, and only this one takes reload
  // time and spread.
  if (ConfigDataHelper::IsShoreHoldPrimaryWeapon(weaponId))
    return ArsenalHelpper::GetCombatPowerPoint_MachineGun(
        {piercing, g.PVEDamage, g.FiringRate, g.ReloadTime, static_cast<float>(g.MagazineSize), g.SpreadNormal});
  return ArsenalHelpper::GetCombatPowerPoint_Bazoka({g.PVEDamage, g.FiringRate, static_cast<float>(g.MagazineSize),
                                                     static_cast<float>(g.RMagazineSize), velocity, angle, piercing});
}

void PopupItemDetailControl::ShowPowerItem(const RewardItem& item) {
  if (item.RewardType != RT::Weapon) return;
  // Sprite 0 is for primary weapons and sprite 1 for the others, the same split that picks the
  // formula in CombatPower.
  if (powerIcon) powerIcon->sprite = At(powerSprites, ConfigDataHelper::IsShoreHoldPrimaryWeapon(item.ItemId) ? 0 : 1);
  if (powerValueTxt) powerValueTxt->SetText(Str(std::to_string(CombatPower(item.ItemId))));
}

void PopupItemDetailControl::ShowSkillVideo(const RewardItem& item) {
  if (!videoSkillObj) return;
  // The reward type is tested first, so the accessory lookup runs for accessories only; any other
  // reward hides the video.
  videoSkillObj->SetActive(IsAccessory(item) && AccessoryType(item) == AccessoryTabType::SpecialAccessories);
}

void PopupItemDetailControl::SetItemIcon(const Ref<RewardItem>& item) {
  if (!itemIcon) return;
  // Cleared before the kind is looked at, so that a ticket's model does not remain behind the next
  // reward, whatever its kind.
  if (ticketParent) VMF_Helper::Clear(ticketParent);
  Ref<AssetsManager> assets = AssetsManager::Instance();
  const Ref<Image> frame = itemBackground;
  auto both = [&](Vector2 at, Vector2 size, Vector3 scale) {
    Place(itemIcon, at, size, scale);
    Place(frame, at, size, scale);
  };
  RectTransform* icon = RectOf(itemIcon);
  switch (item->RewardType) {
    case RT::Ticket: {
      // On layer 6 a ticket gets no model: the previous one is already cleared and the icon is
      // left untouched.
      if (IDlayer == 6) return;
      if (icon) icon->SetAnchoredPosition3D(IDlayer == 2 ? Vector3{0, 0, 0} : Vector3{0, -20, 0});
      // A ticket is drawn by an object requested from the assets manager, not by a sprite, so the
      // image is switched off. The object goes under ticketParent, or under the icon when there is
      // no such parent.
      itemIcon->SetEnabled(false);
      if (Ref<::Korvane::ConfigData::Models::Ticket> ticket = ConfigDataHelper::GetTicketById(item->ItemId))
        if (assets)
          assets->GetGameObjectTicketBy(ticket,
                                        ticketParent ? ticketParent : itemIcon->GetGameObject()->GetTransform());
      if (icon) icon->SetLocalRotation(Quaternion::Identity());
      // On layer 4 the parent keeps the transform it has.
      if (ticketParent && IDlayer != 4) {
        ticketParent->SetLocalRotation(Quaternion::Identity());
        RectTransform* parent = RectTransform::Of(ticketParent.Get());
        if (IDlayer == 2 && parent) parent->SetAnchoredPosition({0, 0});
        if (IDlayer == 11) {
          // The model's parent and the frame get the same offset, 12 degree tilt and 1.2 scale, so
          // they stay lined up; either may be missing.
          for (RectTransform* r : {parent, RectOf(frame)}) {
            if (!r) continue;
            r->SetAnchoredPosition({126, 3});
            r->SetLocalEulerAngles({0, 0, 12});
            r->SetLocalScale({1.2f, 1.2f, 1.2f});
          }
        }
      }
      return;
    }
    case RT::Chest:
      itemIcon->SetEnabled(true);
      itemIcon->sprite = PictureOf(assets ? assets->GetSpriteIconChestById(item->ItemId, false) : nullptr);
      if (icon) icon->SetAnchoredPosition3D({0, -9.5f, 0});
      // The shop's large layout mirrors its chests, all but the one drawn facing the other way.
      if (IDlayer == 11) both({99, 17}, {300, 300}, {-1, 1, 1});
      // Has to come after the layout above, which writes an x scale of -1 on layer 11; the
      // position and size set there are kept.
      if (item->ItemId == 4 && icon) icon->SetLocalScale({1, 1, 1});
      return;
    case RT::RemoveAds:
      itemIcon->sprite = PictureOf(assets ? assets->GetSpriteItemByRewardItem(item, weaponType) : nullptr);
      both({100, 13}, {230, 230}, {1, 1, 1});
      return;
    case RT::Weapon:
      itemIcon->sprite = PictureOf(assets ? assets->GetSpriteItemByRewardItem(item, weaponType) : nullptr);
      both({2.6f, 0}, {517, 251}, {1, 1, 1});
      return;
    case RT::Accessory:
      itemIcon->sprite = PictureOf(assets ? assets->GetSpriteItemByRewardItem(item, 0) : nullptr);
      both({100, 16}, {405.9f, 230}, {1, 1, 1});
      return;
    default:
      itemIcon->sprite = PictureOf(assets ? assets->GetSpriteItemByRewardItem(item, 0) : nullptr);
      // Undoes the mirrored scale a chest may have left, which would flip the next icon. Position
      // and size are not touched for these kinds.
      if (icon) icon->SetLocalScale({1, 1, 1});
      return;
  }
}

// Level 3 shows yellow stars 0 to 2 and grey stars 3 and 4. A level of 0 or less shows five grey
// stars and a level above 5 shows five yellow ones; a reward that is no accessory hides both rows.
void PopupItemDetailControl::ShowAccessorylevel(const RewardItem& item) {
  for (int32_t i = 0; i < 5; ++i) {
    VMF_Helper::SetActive(starYellow[static_cast<size_t>(i)], IsAccessory(item) && i < item.Level);
    VMF_Helper::SetActive(starGray[static_cast<size_t>(i)], IsAccessory(item) && i >= item.Level);
  }
}

// The result can lie outside backgroundColor on either side, such as -1 for quality 0 or a value
// past a short list, so SetBackgroundColor checks both ends.
int32_t PopupItemDetailControl::BackgroundIndex(const RewardItem& item) {
  switch (item.RewardType) {
    case RT::Weapon:
      return 3;
    case RT::Currency:
      return item.ItemId == 1 ? 7 : item.ItemId == 2 ? 0 : -1;
    case RT::Ammo:
    case RT::Ticket:
    case RT::RemoveAds:
      return 6;
    case RT::Avatar:
      return 7;
    case RT::Accessory:
      return item.Quality - 1;
    case RT::Chest:
      switch (item.ItemId) {
        case 1:
          return 5;
        case 3:
          return 7;
        case 4:
          return 8;
        case 10:
          return 4;
        case 100001:
          return 9;
        case 100002:
          return 10;
        default:
          return 6;
      }
    default:
      return -1;
  }
}

void PopupItemDetailControl::SetBackgroundColor(const RewardItem& item) {
  if (!background) return;
  const int32_t n = BackgroundIndex(item);
  // An accessory of quality 0 has no entry either: the colour stays.
  if (n >= 0 && static_cast<size_t>(n) < backgroundColor.size())
    background->color = backgroundColor[static_cast<size_t>(n)];
}

Str PopupItemDetailControl::NodeKey(const RewardItem& item, int32_t packType, const Str& namePack) {
  switch (item.RewardType) {
    case RT::Weapon: {
      if (packType == 2) return Str("pack_info_machinegun_1");
      if (packType != 1) return Str();
      const Str name = Lower(namePack);
      // The pack arrives by its displayed name, so it is compared with the translated text of each
      // product key, not with the key; both sides are lowered to ignore case.
      auto is = [&](const char* product) { return name == Lower(UITextContent::GetI2(Str(product))); };
      const bool primary = ConfigDataHelper::IsShoreHoldPrimaryWeapon(item.ItemId);
      if (primary && is("ashfront.start.pack.1")) return Str("pack_info_machinegun_2");
      if (primary && (is("ashfront.start.pack.2") || is("ashfront.start.pack.4"))) return Str("pack_info_machinegun_3");
      if (!primary && is("ashfront.start.pack.4")) return Str("pack_info_bazooka_1");
      return Str();
    }
    case RT::Currency:
      return item.ItemId == 1 ? Str("pack_info_gold") : item.ItemId == 2 ? Str("pack_info_cash") : Str();
    case RT::Ammo:
      return Str("pack_info_ammo");
    case RT::RemoveAds:
      return Str("ui_no_ad_des");
    case RT::Avatar:
      return Str("pack_title_frameavatar");
    case RT::Chest:
      return Str("ui_chest_mainmenu_3");
    case RT::Accessory: {
      // Any packType other than 1 counts as special here: type 2 with a magazine gives
      // pack_info_special_Magazine.
      const std::string pack = packType == 1 ? "starter" : "special";
      const AccessoryTabType type = AccessoryType(item);
      // This key ends in specialAccessories with a small s, unlike the name AccessoryTypeName
      // gives, so it has to be returned before the general form below.
      if (type == AccessoryTabType::SpecialAccessories) return Str("pack_info_" + pack + "_specialAccessories");
      return Str("pack_info_" + pack + "_" + AccessoryTypeName(type));
    }
    default:
      return Str();
  }
}

void PopupItemDetailControl::SetItemNode(const RewardItem& item, int32_t packType, const Str& namePack) {
  if (!nodeTxt) return;
  if (item.RewardType == RT::Ticket) {
    // A ticket the configuration does not know leaves the description as it was.
    Ref<::Korvane::ConfigData::Models::Ticket> ticket = ConfigDataHelper::GetTicketById(item.ItemId);
    if (!ticket) return;
    const Str description = UITextContent::GetI2(ticket->Description);
    // A ticket without attributes counts as rate 0, and its description is then shown without
    // filling in a percent.
    const float rate = ticket->TicketAttribute ? ticket->TicketAttribute->MissileSpawnRate : 0.0f;
    // The rate in the general number form, as the ticket's name writes it: 0.125 reads 12.5%.
    nodeTxt->SetText(rate != 0.0f ? UITextContent::StringFormat(
                                        description, {GeneralNumber(static_cast<double>(rate * 100.0f)) + "%"})
                                  : description);
    return;
  }
  const Str key = NodeKey(item, packType, namePack);
  if (!key.IsNull()) nodeTxt->SetText(UITextContent::GetI2(key));
}
