#pragma once
// The daily gift popup: the player's current week of the gift calendar as seven day cells, the
// claim of today's gift (on a video day after a rewarded video), what it gave, and on closing the
// welcome-back reward when the server granted one. The router opens it as
// "E_LPopupDailyGift_New" (entity E_LPopupDailyGift) and answers its two calls with the data
// manager's.
//
// Rewards are shown and handed on as copies with the server's quantities: the configured reward
// tables are never changed. A state the offline database answered shows its offline gifts,
// which its claim pays, and a claimed day shows the gift it paid. One claim is sent at a time,
// and a welcome-back reward whose list the configuration lacks stays pending. Main loop, except
// the change notice and the video reward, which only store and queue.
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "framework/VMF_Component.h"
#include "ui/shell/Layer.h"
#include "ui/shell/RouterSets.h"

class BigQuestScrollViewCell;
class Button;
class Camera;
class CanvasGroup;
class C_LPopupDailyQuest;
class GameObject;
class RawImage;
class RenderTexture;
class SpriteMask;
class Transform;

class SocketO_LPopupDailyGift : public SocketO_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketO_LPopupDailyGift
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketO_LPopupDailyGiftRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#include "ui/shell/MessageSetBody.inl"
};

class SocketI_LPopupDailyGift : public SocketI_Layer, public shell_detail::RowNames {
 public:
#define SHOREHOLD_UI_CLASS SocketI_LPopupDailyGift
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketI_LPopupDailyGiftRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#include "ui/shell/MessageSetBody.inl"
};

class C_LPopupDailyGift : public VMF_UIComponent {
 public:
  using StackAsks = StackQueries<C_LPopupDailyGift, StackQuery::GetLayer>;
  using GiftRecord = Ref<services_detail::RS::GetDailyGiftResponseData>;
  using GiftAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::GetDailyGiftResponseData>;
  using ClaimAnswer = shell_detail::RowNames::RecordAnswer<services_detail::RS::ClaimDailyGiftResponseData>;
  using Rewards = List<Ref<services_detail::CM::RewardItem>>;

  Ref<SocketI_LPopupDailyGift> SocketI = New<SocketI_LPopupDailyGift>();
  Ref<SocketO_LPopupDailyGift> SocketO = New<SocketO_LPopupDailyGift>();
  // The seven day cells in display order; the template holds the last (the seventh day's).
  List<Ref<BigQuestScrollViewCell>> bigQuestScrollViews = NewList<Ref<BigQuestScrollViewCell>>();
  // The template of the six ordinary day cells and their parent.
  Ref<GameObject> dailyGiftCellSource;
  Ref<Transform> dailyGiftGrid;
  Ref<Button> hideBtn, hideBtn2;
  // Masks in front of the cells' effects.
  std::vector<Ref<SpriteMask>> spriteMasks;
  // The character: rendered by its camera into a picture of the screen's shape, 1920 wide.
  Ref<RawImage> npcRenImg;
  std::shared_ptr<RenderTexture> rendText;
  Ref<Camera> cameraRend;
  // The day being claimed (kept on the device; the claim request has no body).
  Ref<services_detail::RQ::ClaimQuestRequestData> ClaimBigQuestRQ;
  GiftRecord GetDailyGiftResponseData;
  bool isLocal = true;
  // Transparent until the first state is drawn.
  Ref<CanvasGroup> canvasObj;
  bool hasCampaign = false;

  void OnComponentAwake() override;
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  // A day cell's claim: the day index, the cell's info id (the state's Max), whether the reward
  // needs the server and whether the day needs a video first.
  void HandleClaimDailyGiftQuest(int32_t arg1, int32_t arg2, bool needNetwork, bool watchAd);
  // The ad log type of a video claim of that day index.
  static int32_t GetAdType(int32_t day);
  // Whether the reward popup offers to double the list by a video (cash, tickets and materials
  // only).
  static bool GetX2Reward(const Rewards& rewards);
  // The gift day in the 28-day table: from the 29th day on, the third week repeats.
  static int32_t GetCurrent(int32_t current);
  void ShowDailyGift();
  void OnDailyGiftChanged(GiftRecord state);
  void OnTutEvent2(int32_t value);
  void HideBtnClicked();
  // Whether a claim waits for its answer.
  bool ClaimInFlight() const { return claimInFlight_; }

  void OnGetDailyGiftSuccess(const GiftAnswer& answer);
  void OnGetDailyGiftError(std::exception_ptr error);
  void OnClaimDailyGiftSuccess(const ClaimAnswer& answer);
  void OnClaimDailyGiftError(std::exception_ptr error);
  void OnVideoRewarded();

 private:
  void GetDailyGift();
  void InitDailyGiftCell();
  void SetSortingOrder();
  void CreateRendNpc();
  void ReleaseRendNpc();
  void OnOfflineMode();
  void ClaimDailyGiftCall();
  void VideoRewardedOnMain();
  void ChangedOnMain();
  void AdsAddListener();
  void AdsRemoveListener();
  static void LogAsyncCall(int32_t type, bool isClick);

  bool claimInFlight_ = false;
  bool adsSubscribed_ = false;
  bool sortingSet_ = false;
};

// The layer's entity; it has the daily quest popup's component field too, which this layer's
// template leaves empty.
class E_LPopupDailyGift : public E_VMF_UI_Layer {
 public:
  Ref<::C_LPopupDailyGift> C_LPopupDailyGift;
  Ref<::C_LPopupDailyQuest> C_LPopupDailyQuest;
  void SocketLink() override {}
  void SocketUnlink() override {}
  static void RegisterTemplate();
};
