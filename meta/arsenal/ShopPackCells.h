#pragma once
// The starter packs' detail list cell and the records the pack views read: a cell shows one pack
// of a running starter-pack event (icon, name, store price with the promotion's old price, up to
// twelve rewards and two weapons, the time left) and hands its buy and reward taps to the list's
// callbacks. It never buys anything itself.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Base.h"
#include "engine/core/Routine.h"
#include "engine/ui/RecyclingScrollView.h"
#include "meta/preview/CellRecords.h"
#include "services/app/StoreHandOff.h"

class Animator;
class Button;
class C_ItemReward;
class Canvas;
class GameObject;
class Image;
class ParticleSystemRenderer;
class SpriteMask;
class Text;

// One shop pack's effects: shown exactly when the shown pack is this one.
struct SpecialPackDetailConfig {
  int32_t packageId = -1;
  Ref<GameObject> FxGroup;
  void ShowFor(int32_t shownPackId) const;
};

// A starter pack's look in the design data; only its pack id is read by the code.
struct ShopGoldShaderConfig {
  int32_t packageId = -1;
  float _OperationBlend_Fade_2 = -1;
  float _Add_Fade_1 = -1;
  bool UseShader = true;
  Ref<GameObject> FxGroup, SaleGroup;
};

class ShopScrollViewStarterPack : public Component {
 public:
  std::vector<ShopGoldShaderConfig> shaderConfigs;
  // The first entry of the pack, or none.
  const ShopGoldShaderConfig* GetConfigById(int32_t packId) const;
};

namespace shop_prices {
// The price as the store shows it: in the culture of its currency code, else "CODE amount".
Str Current(double price, const Str& isoCode);
// The price before the discount, by decimal rules to the cent: in the culture of the currency
// code, else "CODE amount" with at most two decimals.
Str Old(double price, float discountPercent, const Str& isoCode);
// price x (1 + percent / 100), rounded half away from zero to the cent.
double OldAmount(double price, float discountPercent);
}  // namespace shop_prices

// A reward slot's button: its tap names the slot to the pack view that placed it.
class PackRewardSlotTap : public Component {
 public:
  int32_t index = 0;
  meta_detail::Callback<void(int32_t)> onTap;
  void Tap() {
    if (onTap) onTap(index);
  }
};

class ShopScrollViewCellDetail : public RecyclingCell<Ref<ShopCellDto>, ShopScrollViewContext> {
 public:
  static constexpr size_t kRewardSlots = 12, kWeaponSlots = 2;
  Ref<Animator> animator;
  Ref<Image> packIconImg;
  std::array<Ref<C_ItemReward>, kRewardSlots> itemRewards;
  std::array<Ref<C_ItemReward>, kWeaponSlots> itemRewardsWeapon;
  Ref<Text> nameTxt, descriptionTxt, Time, Time2, priceOldTxt, bounusPercentAmountTxt, priceTxt;
  Ref<Button> buyBtn, viewBtn;
  Ref<GameObject> saleOffGO;
  std::vector<Ref<Canvas>> myCanvas;
  std::vector<Ref<SpriteMask>> SpriteMasks;
  std::vector<Ref<ParticleSystemRenderer>> ParticleSystems;
  std::vector<SpecialPackDetailConfig> fxConfigs;
  int32_t scrollTriggerHash;
  Ref<ShopCellDto> dto;
  int32_t eventId = 0;
  Ref<meta_detail::CM::EventData> currentEvenData;

  ShopScrollViewCellDetail();
  void SetContext(ShopScrollViewContext* context) override;
  // A recycled cell given the pack it already shows only restarts its time display.
  void UpdateContent(const Ref<ShopCellDto>& record) override;
  void UpdatePosition(float position) override;

  void OnPurchaseItem();
  void OnPressedCell();
  // Reward slots below 100, weapon slots from 100.
  void OnShowPopupItemDetail(int32_t itemIndex);
  void SetSortingOrder(int32_t order);
  void OnShowPackDetail(const Ref<ShopCellDto>& record);
  // Counts down to the kept event's end, then shows the one-time-offer text.
  void EventLifeTime();
  void OnTimeChanged(Str text);
  void OnTimeEnded();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowPrice(const Ref<ShopCellDto>& record, const Ref<meta_detail::CM::IAPProduct>& product);
  void ShowRewards(const Ref<meta_detail::CM::IAPProduct>& product);
};
