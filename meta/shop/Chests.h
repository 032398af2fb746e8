#pragma once
// The chest screens: the free crates (five slots opened by a rewarded video once their waiting
// time has run out) and the four battle-chest slots (a chest won in battle waits, its countdown
// is started, sped up with gold or a video, and the chest opened).
//
// Both turn an opening's answer into a reward list (the chest's configured list with the answer's
// amounts, on copies, then the answer's accessories) and hand it to the chest-reward popup, which
// alone gives the rewards to the account (once per chest). They act only on server answers and
// on videos they asked for themselves.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/VMF_Component.h"
#include "services/app/AdmobManager.h"
#include "ui/router/RouteSpec.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/shell/CountdownRefresh.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"
#include "ui/shell/ScreenTypes.h"

class Button;
class GameObject;
class Image;
class PopupChestItem;
class Text;

namespace chest_screens {
namespace RS = ::Korvane::API::SharedData::Models::ResponseData;
namespace RQ = ::Korvane::API::SharedData::Models::RequestData;
namespace CM = ::Korvane::ConfigData::Models;
template <class R>
using Answer = shell_detail::RowNames::RecordAnswer<R>;

// An opening's rewards: copies of `configured` with the answer's amounts by position (amounts
// past the list's end are ignored), then copies of `accessories`.
List<Ref<CM::RewardItem>> ComposeChestRewards(const List<Ref<CM::RewardItem>>& configured,
                                              const List<int32_t>& quantities,
                                              const List<Ref<CM::RewardItem>>& accessories);
}  // namespace chest_screens

class C_LPopupChest : public VMF_UIComponent {
 public:
  static constexpr int kSlots = 5;
  using ChestAnswer = chest_screens::Answer<chest_screens::RS::GetChestResponseData>;
  using OpenAnswer = chest_screens::Answer<chest_screens::RS::OpenChestResponseData>;

  Ref<SocketI_LPopupReward> SocketI = New<SocketI_LPopupReward>();
  Ref<SocketO_LPopupReward> SocketO = New<SocketO_LPopupReward>();
  Ref<Button> btn_Close, btn_Ok;
  Ref<Text> contentText;
  std::array<Ref<Button>, kSlots> ButtonEvent;
  std::array<Ref<Text>, kSlots> NameChest, countDownTxts, stateTxts;
  std::array<Ref<Image>, kSlots> countDownImgs;
  // The trigger each slot's chest was sent last ("lock", "unlock" or "adLock"; "" before).
  std::array<std::string, kSlots> slotStates;
  // The opening view's trigger ("lv1" to "lv5" or "off").
  std::string openingState = "off";
  std::array<float, kSlots> timeStarts{4.5f, 4.5f, 4.5f, 4.5f, 4.3f};
  float timeStart = 5;
  // What each slot's chest may give.
  std::array<Ref<PopupChestItem>, kSlots> PopupChestItems;
  List<Ref<chest_screens::CM::RewardItem>> Reward = NewList<Ref<chest_screens::CM::RewardItem>>();
  bool IsLocal = true;
  Ref<chest_screens::RS::GetChestResponseData> GetChestResponseData;
  int32_t tempId = 0;
  int32_t type = 0;
  Str chestName = Str("");
  // The wait before the next read of a chest list that came without one (1, 2, 4 ... 30 s).
  float retryDelay = 1;

  void OnComponentAwake() override {}
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

  void SetContent(Str content);
  void SetChest(int32_t chestType);
  void SetReward(List<Ref<chest_screens::CM::RewardItem>> rewards, bool isLocal);
  void InitReward(const List<Ref<chest_screens::CM::RewardItem>>& list);
  // Each slot lists what its chest may give, up to the first slot without a known chest.
  void InitUIRewards();
  void OpenIronChest() { OpenSlot(0); }
  void OpenBronzeChest() { OpenSlot(1); }
  void OpenSilverChest() { OpenSlot(2); }
  void OpenGoldChest() { OpenSlot(3); }
  void OpenPlatinumChest() { OpenSlot(4); }
  void CrateClicked();
  void OpenChest(Ref<chest_screens::RQ::OpenChestRequestData> request);
  void GetChest();
  void CloseButtonClicked();
  // The finishing step after an opening: the view back to "off" and the list read again.
  void CancelButtonClicked();
  // A slot's count-down ended: the slots are read again, at most once a floor, since slots the
  // server still counts down (its clock behind the device's) end their count-down at once.
  void ShowFreeCrateNtf();
  static constexpr float kSlotRefreshFloor = 5.0f;

  // Answers, on the main loop while the popup exists.
  void OnGetChestSuccess(const ChestAnswer& answer);
  void OnOpenChestSuccess(const OpenAnswer& answer);
  void OnOpenChestError();
  // The ads manager's reward of a video (any thread): this popup's own, then on the main loop.
  void OnTicketRewarded(AdmobManager::RewardTicket ticket);
  void OnVideoRewardedMain();

 private:
  CountdownRefresh slotRefresh_{kSlotRefreshFloor};
  void OpenSlot(int slot);
  void AdsAddListener();
  void AdsRemoveListener();
  Routine RetryGetChest(float delay);
  std::atomic<int> rewardsDue_{0};
};

class C_LPopupBattleChest : public VMF_UIComponent {
 public:
  static constexpr int kSlots = 4;
  static constexpr int kPreviews = 5;
  using SlotsAnswer = chest_screens::Answer<chest_screens::RS::GetBattleChestResponseData>;
  using StartAnswer = chest_screens::Answer<chest_screens::RS::StartCountdownBattleChestResponseData>;
  using ReduceAnswer = chest_screens::Answer<chest_screens::RS::ReduceTimeBattleChestResponseData>;
  using OpenAnswer = chest_screens::Answer<chest_screens::RS::OpenBattleChestResponseData>;

  Ref<SocketI_LPopupReward> SocketI = New<SocketI_LPopupReward>();
  Ref<SocketO_LPopupReward> SocketO = New<SocketO_LPopupReward>();
  Ref<Button> btn_Close;
  std::array<Ref<Text>, kSlots> NameChest, stateTxts;
  std::array<Ref<Button>, kSlots> OpenNowBtnEvent, GoldButtonEvent, CooldownButtonEvent, LockedBtnEvent,
      BuyMoreBtnEvent;
  // The layout's speed-up buttons: gold and video.
  std::array<Ref<Button>, kSlots> GoldReduceBtnEvent, AdReduceBtnEvent;
  // The gold the layout's gold speed-up and open-now buttons cost, as each slot stands.
  std::array<Ref<Text>, kSlots> goldReducePriceTxts, openNowPriceTxts;
  Ref<GameObject> ChestMainMenu;
  bool IsLocal = true;
  // What each configured chest may give, in chest id order; a layout may carry fewer (or none).
  std::vector<Ref<PopupChestItem>> PopupChestItems;
  Ref<chest_screens::RS::GetBattleChestResponseData> GetChestResponseData;
  int32_t tempId = 0;
  int32_t type = 0;
  std::array<Ref<ChestReward>, kSlots> chestReward{New<ChestReward>(), New<ChestReward>(), New<ChestReward>(),
                                                   New<ChestReward>()};
  bool isSlotFull = false;

  void OnComponentAwake() override;
  void SocketLink() override {}
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override {}
  void OnComponentDestroy() override;

  void GetChest();
  void CloseButtonClicked();
  bool CheckSlotChestFullOrNot() { return isSlotFull; }
  void SetNameChest(int32_t index, int32_t kind);
  // True when a slot other than `slotID` (1 to 4) counts down (by the server clock).
  bool OtherInCountdown(int32_t slotID) const;
  // Whether a start, speed-up or opening of a slot waits for its answer.
  bool ChargeInFlight() const;
  // The slot actions: each names its slot (1 to 4) and does nothing for an empty slot.
  void OpenIronChest() { Choose(1, &C_LPopupBattleChest::CrateClicked); }
  void OpenBronzeChest() { Choose(2, &C_LPopupBattleChest::CrateClicked); }
  void OpenSilverChest() { Choose(3, &C_LPopupBattleChest::CrateClicked); }
  void OpenGoldChest() { Choose(4, &C_LPopupBattleChest::CrateClicked); }
  void Slot1StartCooldown() { Choose(1, &C_LPopupBattleChest::StartCooldown); }
  void Slot2StartCooldown() { Choose(2, &C_LPopupBattleChest::StartCooldown); }
  void Slot3StartCooldown() { Choose(3, &C_LPopupBattleChest::StartCooldown); }
  void Slot4StartCooldown() { Choose(4, &C_LPopupBattleChest::StartCooldown); }
  void Slot1GoldReduceTime() { Choose(1, &C_LPopupBattleChest::GoldReduceTime); }
  void Slot2GoldReduceTime() { Choose(2, &C_LPopupBattleChest::GoldReduceTime); }
  void Slot3GoldReduceTime() { Choose(3, &C_LPopupBattleChest::GoldReduceTime); }
  void Slot4GoldReduceTime() { Choose(4, &C_LPopupBattleChest::GoldReduceTime); }
  void Slot1AdReduceTime() { Choose(1, &C_LPopupBattleChest::AdReduceTime); }
  void Slot2AdReduceTime() { Choose(2, &C_LPopupBattleChest::AdReduceTime); }
  void Slot3AdReduceTime() { Choose(3, &C_LPopupBattleChest::AdReduceTime); }
  void Slot4AdReduceTime() { Choose(4, &C_LPopupBattleChest::AdReduceTime); }
  void ShowPopupChest() {}
  void CrateClicked();
  void StartCooldown();
  void GoldReduceTime();
  void AdReduceTime();

  // Answers, on the main loop while the component exists.
  void OnGetChestSuccess(const SlotsAnswer& answer);
  void OnStartCooldownSuccess(const StartAnswer& answer);
  void OnReduceTimeChestSuccess(const ReduceAnswer& answer);
  void OnOpenChestSuccess(const OpenAnswer& answer);
  void OnOpenChestError();
  void OnTicketRewarded(AdmobManager::RewardTicket ticket);
  void OnVideoRewardedMain();

 private:
  void Choose(int32_t slot, void (C_LPopupBattleChest::*step)());
  void ShowBattleChest();
  void InitUIRewards();
  void ReduceTimeChest(Ref<chest_screens::RQ::ReduceTimeBattleChestRequestData> request);
  // Rewards from an answer's amounts, list index and accessories; true when a popup was shown.
  bool ShowRewards(const List<int32_t>& quantities, int32_t index,
                   const List<Ref<chest_screens::CM::RewardItem>>& accessories, bool isLocal);
  void AdsAddListener();
  void AdsRemoveListener();
  // A slot's countdown has run out: the slots are read again to show it ready, at most once a
  // floor, as the free crates' are.
  void CountdownEnded();
  std::atomic<int> rewardsDue_{0};
  CountdownRefresh slotRefresh_{C_LPopupChest::kSlotRefreshFloor};
};

class E_LPopupChest : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupChest> C_LPopupChest;
  void SocketLink() override { C_LPopupChest = GetComponent<::C_LPopupChest>(); }
  static void RegisterTemplate();
};

class E_LPopupBattleChest : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupBattleChest> C_LPopupBattleChest;
  void SocketLink() override { C_LPopupBattleChest = GetComponent<::C_LPopupBattleChest>(); }
  static void RegisterTemplate();
};

// The chest screens in the menus: their templates and routes. The router's ShowPopupChest and
// ShowPopupBattleChest open the free crates; the battle-chest slots open through their route.
struct ChestScreens {
  static void Register();
  static const RouteSpec& BattleChestRoute();
};
