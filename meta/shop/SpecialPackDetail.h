#pragma once
// The special-pack detail widget: one special pack in detail (icon, name, rewards, the time left
// of its event and its own effects), driven through its outgoing set by a host that hands it the
// pack's cell record. Its back buttons close it and ask the host for the event display again.
// The widget owns both sets; its host links them.
#include <array>
#include <vector>

#include "framework/VMF_Component.h"
#include "meta/arsenal/ShopPackCells.h"
#include "meta/preview/CellRecords.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class SocketI_SpecialPackDetail : public SocketI_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketI_SpecialPackDetail
#define SHOREHOLD_UI_ROWS "meta/shop/SocketI_SpecialPackDetailRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketO_SpecialPackDetail : public SocketO_Layer {
 public:
#define SHOREHOLD_UI_CLASS SocketO_SpecialPackDetail
#define SHOREHOLD_UI_ROWS "meta/shop/SocketO_SpecialPackDetailRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_SpecialPackDetail : public VMF_UIComponent {
 public:
  static constexpr size_t kRewardSlots = 12, kWeaponSlots = 2;
  Ref<SocketO_SpecialPackDetail> SocketO = New<SocketO_SpecialPackDetail>();
  Ref<SocketI_SpecialPackDetail> SocketI = New<SocketI_SpecialPackDetail>();
  Ref<Image> packIconImg;
  std::array<Ref<C_ItemReward>, kRewardSlots> itemRewards;
  // Weapons among the first two rewards show here instead.
  std::array<Ref<C_ItemReward>, kWeaponSlots> itemRewardsWeapon;
  Ref<Text> nameTxt, Time;
  Ref<Button> backBtn, backBtn2;
  std::vector<Ref<Canvas>> myCanvas;
  std::vector<Ref<SpriteMask>> SpriteMasks;
  std::vector<Ref<ParticleSystemRenderer>> ParticleSystems;
  std::vector<SpecialPackDetailConfig> fxConfigs;
  int32_t eventId = 0;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // Shows the pack of every event of the record that names it.
  void OnShowPackDetail(Ref<ShopCellDto> dto);
  void SetSortingOrder(int32_t sortingOrder);
  void OnSpecialEventExpried();
  void HandleBackBtnClicked();
};
