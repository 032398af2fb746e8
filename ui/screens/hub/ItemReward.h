#pragma once
// The item-reward widget: the cell that shows one reward (its picture, name and amount, and the
// quality badge of an accessory) wherever rewards are listed, and counts the amount up when the
// reward is doubled. It only shows: it sends nothing and changes no data.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "framework/VMF_Component.h"
#include "framework/VMF_ExtendEntity.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class AudioSource;
class GameObject;
class Image;
class Material;
class Text;

class SocketO_ItemReward : public SocketO_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketO_ItemReward
#define SHOREHOLD_UI_ROWS "ui/screens/hub/SocketO_ItemRewardRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

// Its one query, GetLayer, is the base set's (the widget never asks it).
class SocketI_ItemReward : public SocketI_Layer {};

class C_ItemReward : public VMF_UIComponent {
 public:
  Ref<SocketI_ItemReward> SocketI = New<SocketI_ItemReward>();
  Ref<SocketO_ItemReward> SocketO = New<SocketO_ItemReward>();
  // Holds a ticket's model; emptied on every fill.
  Ref<Transform> ticketParent;
  Ref<Image> IconImg;
  // The small currency picture beside the amount.
  Ref<Image> SmallIcon;
  // In layout 2: the weapon's backing (element 0) and its picture (element 1).
  std::vector<Ref<Image>> IconWeapon;
  Ref<Text> NameTxt;
  Ref<Text> QuanlityTxt;
  Ref<Text> QuanlityTxtLevel;
  // Weapon pictures get the size 400 by 300.
  bool SetSize = true;
  // The layout variant of this placement.
  int32_t IDLayer = 0;
  // The frame behind a weapon in layout 2, and the new parent of an avatar's icon there.
  Ref<Image> IconimgDailyChest;
  Ref<GameObject> IconWP_bg;
  int32_t weaponType = 0;
  // 6 gives chest pictures the larger scale.
  int32_t dayID = 0;
  // The quality badge of an accessory: its pictures for qualities 4, 3, 2, 1 (in that order), the
  // frame of qualities 3 and 4 and the background coloured by quality 1 to 4.
  Ref<Image> levelAccessory;
  Ref<Image> FrameImage;
  Ref<Image> BgItemAccessory;
  std::vector<Ref<UiSprite>> ImageLeveAcc;
  // The frame's materials: element 1 for quality 3, element 0 for quality 4.
  std::vector<std::shared_ptr<Material>> frameMaterials;
  std::vector<Color> Bgcolor;
  // Shown, with its sound, while a doubled amount counts up.
  Ref<GameObject> Efx_x2;
  Ref<services_detail::CM::RewardItem> RewardItem;
  // A reward-type mark the list holding the cell may set, to find the cell again (a tutorial
  // step lifts the first cell with the accessory mark above its panel).
  int32_t rewardtypeID = 0;
  float TimeStep = 0.01f;
  float TimeShow = 0.5f;

  C_ItemReward() = default;
  // A copy of a live cell: the configured parts and values, with message sets of its own.
  C_ItemReward(const C_ItemReward& other);

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override {}
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // Fills the widget; no reward hides it. `prefix` goes before a currency's amount ("" or "+").
  void SetItem(Ref<services_detail::CM::RewardItem> item, Str prefix, int32_t day);
  // The text-only form: the name, and the amount only beside a name.
  void SetItem(Str quantity, Str name);
  void SetQuanlity(Str quantity);
  void SetName(Str name);
  // The item picture of that name.
  void SetIcon(const std::string& name);
  void SetActive(bool active);
  void SetItemValue(Ref<services_detail::CM::RewardItem> item) { SetItem(std::move(item), Str(""), 0); }
  // Counts the amount shown up to the doubled reward's.
  void X2Reward(Ref<services_detail::CM::RewardItem> doubled);
  // The count-up from `from` to `to` on `text` over TimeShow in TimeStep ticks, ending on `to`
  // written with group separators ("0,0"); a target below the start shows at once.
  Routine EffectShowPoint(int32_t from, int32_t to, Ref<Text> text, Action end);

 private:
  void ShowQuality(int32_t quality);
  // The picture, its place, size and turn, by kind and layout.
  void ShowIcon(const services_detail::CM::RewardItem& item, int32_t day);
  void ShowTicketModel(const services_detail::CM::RewardItem& item);
  void ShowChest(const services_detail::CM::RewardItem& item);
  void ShowWeapon(const services_detail::CM::RewardItem& item);
  // The amount text of the kind and layout.
  Str QuantityText(const services_detail::CM::RewardItem& item, const Str& prefix);
  // Whether the widget lies on a screen that lists bare amounts (no "+").
  bool OnBareAmountScreen() const;
};

class E_ItemReward : public VMF_UIExtendEntity {
 public:
  Ref<::C_ItemReward> C_ItemReward;
  void SocketLink() override { C_ItemReward = GetComponent<::C_ItemReward>(); }
  void SocketUnlink() override {}
  // A cell under `parent`: an icon, a name, an amount and the doubling effect, linked and shown.
  static Ref<::C_ItemReward> Create(const Ref<Transform>& parent, const std::string& name, int32_t layout);
};
