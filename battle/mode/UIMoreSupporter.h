#pragma once
// Buying more of a supporter in the middle of a battle. Six offer buttons on the battle screen,
// one per buyable supporter, show their "more" button while their supporter has run out; a tap
// opens the shared offer panel, which pauses the battle and offers a fixed amount for gold or
// for a rewarded video. The supporter is given at once on the device and published to the
// supporter buttons and the offer buttons; the purchase is reported to the server on a worker
// and its answer is not waited for. Main loop, except the reports.
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/MessageKinds.h"
#include "config/gen/Forward.h"
#include "engine/io/Workers.h"
#include "engine/loop/Engine.h"

class Button;
class GameObject;
class Image;
struct UiSprite;
class Text;

namespace Korvane::API::SharedData::Models::Core {
template <class DataType>
class HttpResponse;
}  // namespace Korvane::API::SharedData::Models::Core

class UIMoreSupporter : public Component, public BattleMessageKinds {
 public:
  using BoosterType = Korvane::ConfigData::Enums::BoosterType;
  using Answer = Ref<Korvane::API::SharedData::Models::Core::HttpResponse<
      Ref<Korvane::API::SharedData::Models::ResponseData::MoreSupporterResponseData>>>;

  Ref<Text> TitleTxt, supporterAmountTxt, goldPurchaseTxt, adStatusTxt;
  Ref<Image> supporterIconImg;
  Ref<Button> closeBtn, goldPurchaseBtn, watchAdsBtn;
  std::vector<Ref<UiSprite>> iconSourceSprs;
  Ref<GameObject> contentObj;
  Void<int32_t, BoosterType> SocketO_MoreSuppoter;
  Call<BoosterType, bool> SocketO_ShowSupporter;
  BoosterType currentBoosterType{};

  // The offer of a supporter now: its amount and its gold price for the battle's key (0 for a
  // type that is not offered or without the configuration).
  static int32_t OfferAmount(BoosterType type);
  static int32_t OfferPrice(BoosterType type);

  void OnInit(BoosterType boosterType, bool isActive);
  void IsPause(bool isPause);
  void HandleCloseBtnClicked();
  bool GetUIMoreSupporterActive() const;
  void HandleGoldPurchaseBtnClicked();
  void HandleWatchAdsBtnClicked();
  void OnVideoRewarded();
  void OnVideoLoaded();
  void OnVideoFailedToLoad();
  void OnClickOk();
  void HandleMoreSupporter();
  bool CheckButtonActive();
  void HandlePurchaseSupporter(BoosterType boosterType, int32_t buyType);
  static Future<Answer> PurchaseSupporterCall(BoosterType boosterType, int32_t buyType);
  void LogAd();

  // The panel, hidden, and the six offer buttons under the battle screen, the panel linked to the
  // buttons and to the supporter panel.
  static Ref<UIMoreSupporter> CreatePanel(const Ref<Transform>& screen);
  // Takes the open command and links the offer buttons and the supporter panel of its screen.
  void Setup();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Listen(bool on);
  void RewardedOnMain();
  void LoadedOnMain();
  void FailedOnMain();
  bool subscribed_ = false;
};

// One offer button of a supporter. The six members differ only in their type.
class UIMoreItem : public Component, public BattleMessageKinds {
 public:
  using BoosterType = Korvane::ConfigData::Enums::BoosterType;

  Ref<Button> watchAdBtn, moreBtn;
  Call<int32_t> SocketO_UpdateAmount;
  Call<int32_t, BoosterType> SocketO_MoreSuppoter;
  Void<BoosterType, bool> SocketO_ShowSupporter;
  int32_t moreItemAmount = 2;

  virtual BoosterType Type() const = 0;
  void OnUpdate(int32_t amount);
  void WatchAdsBtnClicked();
  void MoreBtnClicked();
  void OnMoreSupporter(int32_t amount, BoosterType boosterType);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Whether the button offers anything: the configuration has its amount table.
  bool Offered() const;
};

#define SHOREHOLD_MORE_ITEM(Name, Kind)                             \
  class Name : public UIMoreItem {                                  \
   public:                                                          \
    BoosterType Type() const override { return BoosterType::Kind; } \
  };
SHOREHOLD_MORE_ITEM(UIMoreRepairKit, RepairKit)
SHOREHOLD_MORE_ITEM(UIMoreInfantry, ArmySupport)
SHOREHOLD_MORE_ITEM(UIMoreHelicopter, HelicopterSupport)
SHOREHOLD_MORE_ITEM(UIMoreAirdrop, Airdrop)
#undef SHOREHOLD_MORE_ITEM

// The napalm offer, hidden in the tutorial battle.
class UIMoreNapalm : public UIMoreItem {
 public:
  Void<> SocketO_UnlockNapalm;
  BoosterType Type() const override { return BoosterType::NapalmStrike; }

 protected:
  void OnEnable() override;
};

// The bazooka rockets' offer: three offers a battle, driven by the rocket launcher's ammunition.
class UIMoreBzk : public UIMoreItem {
 public:
  Ref<Text> numBazoka;
  Ref<GameObject> RocketSwitchBtn, ButtonRocketBtn;
  Call<int32_t, int32_t, int32_t, bool> SocketO_UpdateAmmo;

  UIMoreBzk() { moreItemAmount = 3; }
  BoosterType Type() const override { return BoosterType::Bzk; }
  void OnUpdateAmmo(int32_t weaponId, int32_t amount, int32_t amountAmmo, bool reload);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
