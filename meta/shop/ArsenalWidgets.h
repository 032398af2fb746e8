#pragma once
// Small widgets the arsenal, shop and chest templates place: the currency words, the equipment rows with their weapon
// filter, the chest slot row, the chests' model names, animation event hooks, a shop-effect marker
// and a description sizer.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Base.h"
#include "base/DateTime.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/render/Render.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiEvent.h"
#include "meta/accessories/AccessoryUpgrade.h"
#include "meta/arsenal/AccessoryCells.h"
#include "meta/arsenal/ArsenalHub.h"
#include "meta/arsenal/BuyButton.h"
#include "meta/arsenal/ShopPackCells.h"
#include "meta/preview/ArsenalHelpper.h"
#include "meta/preview/Render3D.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/screens/hub/MainMenu.h"

struct CurrencyContent {
  static Str Cash();
  static Str Gold();
  // The catalogue's text of the key, or the key itself.
  static Str GetI2(const Str& key);
};

struct ChestName {
  static constexpr const char* CommonChest = "BronzeChest";
  static constexpr const char* RareChest = "SilverChest";
  static constexpr const char* EpicChest = "GoldChest";
  static constexpr const char* LegendChest = "LegendaryChest";
  static constexpr const char* BigLegendChest = "BigLegendaryChest";
  static constexpr const char* KingOfWarChest = "KingOfWarChest";
  static constexpr const char* IronChest = "IronChest";
  static constexpr const char* QuestChest = "QuestChest";
};

// The rows of the equipment list, taken from the pool under this object.
class ContentArsenal : public Component {
 public:
  Ref<GameObject> equipmentElement;
  std::vector<Ref<GameObject>> InstantiateElement(int32_t itemAmount);
};

// The equipment list of the normal machine guns, with the regular prices put back on the weapons
// whose offer does not apply to the player. Its account and profile records are set by its owner.
class C_LArsenalEquipment : public Component {
 public:
  using Weapon = Ref<arsenal_widgets::CM::Weapon>;
  Ref<ContentArsenal> contentArsenal;
  List<Weapon> tempWeaponList;
  Ref<arsenal_widgets::RS::GetAccountResponseData> AccountInfo;
  Ref<arsenal_widgets::RS::GetProfileResponseData> ProfileInfo;
  std::vector<Ref<GameObject>> listEquipment;

  // Computed on the first read, then kept.
  List<Weapon> NormalWeaponList();
  void SetNormalWeaponList(List<Weapon> list) { normalWeaponList = std::move(list); }
  bool IsPurchase(int32_t weaponId) const;
  // true: the weapon is owned, or the player does not qualify for its offer price.
  bool HandleWeaponError(const Weapon& weapon) const;
  static bool InBounds(int32_t index, int32_t length) { return index >= 0 && index < length; }
  void SetWeaponId(int32_t) {}

 protected:
  void Awake() override;

 private:
  List<Weapon> normalWeaponList;
};

struct ChestSlotInformation {
  ChestPackType chestType = ChestPackType::Normal;
  DateTime timeStarCountDown;
  float timeRemaining = 0;
  bool isCountingDown = false;
  ChestSlotInformation() = default;
  ChestSlotInformation(ChestPackType type, DateTime start, float remaining, bool counting)
      : chestType(type), timeStarCountDown(start), timeRemaining(remaining), isCountingDown(counting) {}
};

class ChestSlotCell : public Component {
 public:
  ChestPackType chestType = ChestPackType::Normal;
  Ref<Text> timeCountDownTxt;
  Ref<Image> chestImage;
  Ref<Button> openNowButton, adsButton;
  Ref<GameObject> buttonGroup;
  float totalTimeToOpen = 0, timeMinusOnViewAds = 0, goldPriceToOpenNow = 0;
  bool isCountingDown = false;
  std::array<Ref<UiSprite>, 4> iconsChest;

  void UpdateContent(const ChestSlotInformation& data);
  void SetIconChest(ChestPackType type);
};

class ChestSlotController : public Component {
 public:
  Ref<GameObject> cellContainerRect, cellElement, cellBaseRect;
  std::vector<Ref<ChestSlotCell>> cells;
  std::vector<ChestSlotInformation> listCurrentChest;

  void UpdateContent(const std::vector<ChestSlotInformation>& list);

 protected:
  void OnEnable() override;
};

// Animation event hooks: the reward shown and hidden by the opening animation; the level-up
// animation's controller switched off when its sound plays.
class OpenChestAnimEvent : public Component {
 public:
  Ref<GameObject> myReward;
  void Open();
  void Close();
};

class LevelUpAnimationEvent : public Component {
 public:
  Ref<Animator> myAnimator;
  void AnimationAudioEvent();
};

// A chest card of the chest popups: its rewards (up to five, scrolling past three) and a detail
// button that switches between the chest's model and the reward list.
class PopupChestItem : public Component {
 public:
  static constexpr size_t kRewardSlots = 5;
  Ref<ScrollRect> scroll;
  Ref<GameObject> iconImg;
  // The first shows with the model, the second with the reward list.
  std::vector<Ref<GameObject>> btn;
  Ref<Button> detailBtn;
  Ref<GameObject> modelObj, detaiPanelObj;
  Ref<CanvasGroup> lockCanvasGroup;
  std::array<Ref<C_ItemReward>, kRewardSlots> ItemRewards;
  // The card's title, where the layout gives it one (the screen that fills the card names it).
  Ref<Text> text;
  Ref<MeshRenderer> EffectBack;
  bool isModelActive = true;
  Vector3 detaiPanelObjOn{-0.5f, 0.5f, 0.5f};
  Vector3 detaiPanelObjOff{0.5f, 0.5f, 0.5f};

  void SetUIReawards(const List<Ref<arsenal_widgets::CM::RewardItem>>& rewards);
  void SetEffectBack(const MaterialRef& material);
  // The detail button: the model and the reward list change places.
  void DetailClicked();

 protected:
  void Start() override;
  void OnDestroy() override;
};

// Sizes its label to a fixed width and the text's own height once it is first shown.
class DescriptionController : public Component {
 public:
  static constexpr float kWidth = 436;
  Ref<Text> des;
  Ref<GameObject> desRect;

 protected:
  void Start() override;
};

// The main menu's new-part badge: on while some part of the account is new.
class ShowNewAccessoryNotify : public Component {
 public:
  Ref<C_LMainMenu> mainMenu;
  Ref<Image> notifyImg;

 protected:
  void OnEnable() override;
};
