#pragma once
// The menu's top bar of gold and cash: fills the amounts from the cached account when shown,
// counts them up when they grow (set at once when they shrink), opens the shop on the gold or cash
// tab when an amount or the shop button is touched, and lights the exchange and gold-event marks
// when a cash shop or the offer popup opens. The screen router links its two message sets.
//
// Threads: the account fetch runs on a worker; everything else, and the two amounts last shown,
// belong to the main thread. A currency change may be published from any thread: it is queued.
#include <cstdint>

#include "engine/tween/Tween.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/VMF_Component.h"
#include "services/MessageSetTypes.h"
#include "services/ServiceTypes.h"

class Animator;

class SocketI_CCurrency : public services_detail::MessageSetTypes {
 public:
  // The data manager's cached account answer.
  Return<services_detail::RecordAnswer<services_detail::RS::GetAccountResponseData>> GetAccount;
  Return<List<Ref<services_detail::CM::EventData>>> GetGoldEvents;
  Return<List<Ref<services_detail::CM::EventData>>> GetSpecialEvents;
};

class SocketO_CCurrency : public services_detail::MessageSetTypes {
 public:
  // A screen layer was created: its kind's name ("E_LPopupOffer", "E_LShopCash", ...).
  Void<Str> LayerCreate;
  Void<Str> LayerDestroy;
  // Gold, then cash, after a change.
  Void<int64_t, int64_t> OnCurrencyChange;
  // The shop tab (Gold 1, Cash 2, None 7) and an item id.
  Void<int32_t, int32_t> ShowCashShop;
  Void<int32_t, int32_t> ShowShopCashNew;
  Void<> ShowCharacterModel;
  Void<bool> OnFreeChestChanged;
  Void<bool> OnFreeGoldChanged;
  Void<bool> SetNtfShop;
};

class C_Currency : public VMF_UIComponent {
 public:
  static constexpr int32_t TabGold = 1;
  static constexpr int32_t TabCash = 2;
  static constexpr int32_t TabNone = 7;
  // Seconds of a count-up, and the wait before one that reads the account itself.
  static constexpr float CountUpSeconds = 0.75f;
  static constexpr float CountUpDelay = 1.0f;

  Ref<SocketI_CCurrency> SocketI = New<SocketI_CCurrency>();
  Ref<SocketO_CCurrency> SocketO = New<SocketO_CCurrency>();
  // Scene references.
  Ref<Text> CashTxt;
  Ref<Button> CashBtn;
  Ref<Text> GoldTxt;
  Ref<Button> GoldBtn;
  Ref<Button> ShopBtn;
  Ref<GameObject> cashNtfObject;
  Ref<GameObject> goldNtfObject;
  Ref<GameObject> shopNtfObject;
  // The effects played with a count-up of each amount (from their start each time).
  Ref<Animator> cashEffectObject;
  Ref<Animator> goldEffectObject;
  Ref<services_detail::RS::GetAccountResponseData> AccountInfo;
  // The amounts last shown, shared by every bar for the whole run.
  static inline int64_t currentCash = 0;
  static inline int64_t currentGold = 0;
  bool haveFreeChest = false;
  bool haveFreeAd = false;

  void OnComponentAwake() override {}
  void SocketLink() override;
  void OnComponentCreate() override;
  void OnComponentUpdate() override {}
  void SocketUnlink() override;
  void OnComponentDestroy() override;

  void GetAccountInfo();
  void ShowCurrenciesHUD();
  // Any thread: the update is queued for the main thread.
  void OnCurrencyChange(int64_t gold, int64_t cash);
  void GoldClicked();
  void CashClicked();
  void ShopClicked();
  void OnLayerCreate(Str layer);
  void ShowCurrenciesNtf();
  void OnFreeChestChanged(bool obj);
  void OnFreeGoldChanged(bool obj);
  void ActiveNtfShop(bool) {}

 private:
  // One amount's display: its text, the amount last shown and its running count-up.
  struct Amount {
    Ref<Text> C_Currency::*text;
    int64_t* current;
    TweenHandle* tween;
  };
  Amount Cash() { return {&C_Currency::CashTxt, &currentCash, &cashTween_}; }
  Amount Gold() { return {&C_Currency::GoldTxt, &currentGold, &goldTween_}; }
  void Write(const Amount& a, int64_t value);
  void SetAtOnce(const Amount& a, int64_t value);
  // Counts up to `target`; 0 waits a second and then counts to the account's amount.
  void CountUp(const Amount& a, int64_t target, bool cash);
  void ApplyChange(int64_t gold, int64_t cash);
  void OpenShop(int32_t tab);

  TweenHandle cashTween_, goldTween_, cashWait_, goldWait_;
};
