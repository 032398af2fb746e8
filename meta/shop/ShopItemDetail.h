#pragma once
// The panel the shop shows for one reward of a pack: its kind and name, its icon (a ticket's
// model) on a background coloured by kind or quality, an accessory's type, quality and level
// stars, a weapon's combat power, a special accessory's skill video, and a description chosen by
// the pack it came from. The shop sets it up and gives it its close action.
#include <array>
#include <cstdint>
#include <vector>

#include "base/Base.h"
#include "config/gen/Forward.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "framework/Delegate.h"

class Button;
class Image;
class Text;
class Toggle;
struct UiSprite;

class PopupItemDetailControl : public Component {
 public:
  using RewardItem = ::Korvane::ConfigData::Models::RewardItem;

  Ref<Button> closeButton, closeButton1;
  int32_t IDlayer = 0;
  int32_t weaponType = 0;
  Ref<Transform> ticketParent;
  Ref<Image> background, itemBackground, iconType, qualityIcon, powerIcon, itemIcon;
  Ref<Text> typeTxt, itemNameTxt, powerValueTxt, nodeTxt;
  Ref<GameObject> powerObj, videoSkillObj;
  Ref<Toggle> videoToggle;
  std::vector<Color> backgroundColor;
  std::vector<Ref<UiSprite>> qualitySprite, typeSprites, powerSprites;
  std::array<Ref<Image>, 5> starYellow, starGray;
  Ref<GameObject> videoObj;
  Vector2 positionTo, positionFrom, sizeDeltaTo, sizeDeltaFrom;
  // The running enlarge and shrink moves of the video.
  TweenHandle tweenFrom, tweenTo;
  // Runs when the panel is asked to close; the opener deactivates it.
  VelmorFW::EventDriven::Delegate<void()> HideThis;

  // packType: 1 a starter pack named namePack, 2 a special pack.
  void SetItemInformation(const Ref<RewardItem>& item, int32_t IDlayer, int32_t weaponType, int32_t packType,
                          const Str& namePack);
  void HidePopup();
  void OnVideoClicked(bool isOn);
  void OnEnable() override;
  void OnDisable() override;

  void SetAccessoryIconType(const RewardItem& item);
  void SetItemTypeName(const RewardItem& item);
  void SetItemName(const Ref<RewardItem>& item);
  void SetAccessoryQualityIcon(const RewardItem& item);
  void ShowPowerItem(const RewardItem& item);
  void ShowSkillVideo(const RewardItem& item);
  void SetItemIcon(const Ref<RewardItem>& item);
  void ShowAccessorylevel(const RewardItem& item);
  void SetBackgroundColor(const RewardItem& item);
  void SetItemNode(const RewardItem& item, int32_t packType, const Str& namePack);

  // The background entry of a reward (-1: the colour is left as it was).
  static int32_t BackgroundIndex(const RewardItem& item);
  // The description key of a reward from a pack (null: the text is left as it was); tickets
  // are described by their configured text instead.
  static Str NodeKey(const RewardItem& item, int32_t packType, const Str& namePack);
  // The kind-name key of a reward (null: the text is left as it was).
  static Str TypeKey(const RewardItem& item);
  static int32_t CombatPower(int32_t weaponId);
};
