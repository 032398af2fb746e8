// The top bar's gold and cash.
#include "services/currency/C_Currency.h"

#include <exception>

#include "config/gen/economy.h"
#include "config/gen/server.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/anim/Animator.h"
#include "engine/io/Workers.h"
#include "framework/Delegate.h"
#include "framework/TimeManager.h"
#include "services/app/KorvaneAnalytics.h"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;

void C_Currency::SocketLink() {
  SocketO->OnCurrencyChange.AddListener(Bind<&C_Currency::OnCurrencyChange>(SelfRef(this)));
  SocketO->LayerCreate.AddListener(Bind<&C_Currency::OnLayerCreate>(SelfRef(this)));
}

// Runs while SocketO is still set, so before OnComponentDestroy, which clears it. Each removal
// rebuilds the same binding that SocketLink added.
void C_Currency::SocketUnlink() {
  SocketO->OnCurrencyChange.RemoveListener(Bind<&C_Currency::OnCurrencyChange>(SelfRef(this)));
  SocketO->LayerCreate.RemoveListener(Bind<&C_Currency::OnLayerCreate>(SelfRef(this)));
}

void C_Currency::OnComponentCreate() {
  if (GoldBtn) GoldBtn->onClick.AddListener(UiCall<>::Bind<&C_Currency::GoldClicked>(SelfRef(this)));
  if (CashBtn) CashBtn->onClick.AddListener(UiCall<>::Bind<&C_Currency::CashClicked>(SelfRef(this)));
  if (ShopBtn) ShopBtn->onClick.AddListener(UiCall<>::Bind<&C_Currency::ShopClicked>(SelfRef(this)));
  SocketO->OnFreeChestChanged.AddListener(Bind<&C_Currency::OnFreeChestChanged>(SelfRef(this)));
  SocketO->OnFreeGoldChanged.AddListener(Bind<&C_Currency::OnFreeGoldChanged>(SelfRef(this)));
  SocketO->SetNtfShop.AddListener(Bind<&C_Currency::ActiveNtfShop>(SelfRef(this)));
  GetAccountInfo();
}

void C_Currency::OnComponentDestroy() {
  if (GoldBtn) GoldBtn->onClick.RemoveListener(UiCall<>::Bind<&C_Currency::GoldClicked>(SelfRef(this)));
  if (CashBtn) CashBtn->onClick.RemoveListener(UiCall<>::Bind<&C_Currency::CashClicked>(SelfRef(this)));
  if (ShopBtn) ShopBtn->onClick.RemoveListener(UiCall<>::Bind<&C_Currency::ShopClicked>(SelfRef(this)));
  if (SocketO) {
    SocketO->OnFreeChestChanged.RemoveListener(Bind<&C_Currency::OnFreeChestChanged>(SelfRef(this)));
    SocketO->OnFreeGoldChanged.RemoveListener(Bind<&C_Currency::OnFreeGoldChanged>(SelfRef(this)));
    SocketO->SetNtfShop.RemoveListener(Bind<&C_Currency::ActiveNtfShop>(SelfRef(this)));
  }
  // Counting and waiting tweens are both stopped, since either would otherwise call back into a
  // bar that is going away.
  cashTween_.Kill();
  goldTween_.Kill();
  cashWait_.Kill();
  goldWait_.Kill();
  SocketI = nullptr;
  SocketO = nullptr;
}

// Asks for the account on a worker and fills the bar when the answer comes. The worker gets its
// own copy of SocketI because OnComponentDestroy may clear the member meanwhile. A null answer
// leaves the current AccountInfo and display as they are.
void C_Currency::GetAccountInfo() {
  Ref<SocketI_CCurrency> in = SocketI;
  Ref<C_Currency> self = SelfRef(this);
  Workers::Run([in] {
    return in ? in->GetAccount.Call() : nullptr;
  }).Then([self](const RecordAnswer<RS::GetAccountResponseData>& answer) {
    Ref<C_Currency> bar = self;
    if (!bar || bar->IsDestroyed() || !answer) return;
    bar->AccountInfo = answer->Data;
    bar->ShowCurrenciesHUD();
  });
}

void C_Currency::Write(const Amount& a, int64_t value) {
  const Ref<Text>& text = this->*(a.text);
  if (text) text->SetText(ConfigDataHelper::GetCurrencyFormat(value));
}

void C_Currency::SetAtOnce(const Amount& a, int64_t value) {
  // The running count-up is stopped first, or its next step would write over the new value.
  a.tween->Kill();
  Write(a, value);
  *a.current = value;
}

void C_Currency::ShowCurrenciesHUD() {
  if (!AccountInfo || !AccountInfo->AccountInfo) return;
  // The last amounts are static, so a new bar goes on from what the previous one showed. With 500
  // last shown and 800 in the account, the bar waits and counts up; with 0 or 900 last shown, 800
  // is written at once. The target 0 passed to CountUp stands for the account's amount.
  const Ref<CM::AccountInfo>& info = AccountInfo->AccountInfo;
  // The first display is written at once; growth since the last bar counts up after a second.
  if (currentCash != 0 && currentCash < info->Cash)
    CountUp(Cash(), 0, true);
  else
    SetAtOnce(Cash(), info->Cash);
  if (currentGold != 0 && currentGold < info->Gold)
    CountUp(Gold(), 0, false);
  else
    SetAtOnce(Gold(), info->Gold);
  haveFreeAd = info->FreeAdGoldRemain > 0;
}

// The amounts travel by value, and the bar is checked again on the main thread because it may be
// destroyed between the publish and the queued call.
void C_Currency::OnCurrencyChange(int64_t gold, int64_t cash) {
  Ref<C_Currency> self = SelfRef(this);
  TimeManager::ExecuteOnMainThread([self, gold, cash] {
    if (Ref<C_Currency> bar = self; bar && !bar->IsDestroyed()) bar->ApplyChange(gold, cash);
  });
}

// Growth counts up without the wait, because a real target is passed. With 100 gold last shown,
// 250 counts up from 100 while 40 is written at once. AccountInfo is not updated here.
void C_Currency::ApplyChange(int64_t gold, int64_t cash) {
  if (currentCash < cash)
    CountUp(Cash(), cash, true);
  else
    SetAtOnce(Cash(), cash);
  if (currentGold < gold)
    CountUp(Gold(), gold, false);
  else
    SetAtOnce(Gold(), gold);
}

// Stops the amount's count-up and any waiting one, then starts again from the amount last shown.
// The work is in run, called now or after CountUpDelay.
void C_Currency::CountUp(const Amount& a, int64_t target, bool cash) {
  if (!AccountInfo) {
    // Nothing to count from: the amount is shown as it is.
    if (target != 0) SetAtOnce(a, target);
    // With target 0 there is no amount to show either, so the text stays as it was.
    return;
  }
  a.tween->Kill();
  (cash ? cashWait_ : goldWait_).Kill();
  // A stopped count-up may have left an in-between figure in the text. The stored amount changes
  // only on completion or in SetAtOnce, so it is the one to restart from.
  Write(a, *a.current);
  Ref<C_Currency> self = SelfRef(this);
  // May run after CountUp has returned, when the caller's temporary behind a is gone. It therefore
  // captures only the cash flag and looks the amount up again.
  auto run = [self, cash, target] {
    Ref<C_Currency> bar = self;
    if (!bar || bar->IsDestroyed()) return;
    // The amount's effect plays from its start; a count-up whose effect fails is not played.
    try {
      if (Ref<Animator> effect = cash ? bar->cashEffectObject : bar->goldEffectObject) {
        if (effect->Enabled())
          effect->Rebind();
        else
          effect->SetEnabled(true);
      }
    } catch (const std::exception&) {
      // The stored amount is left unchanged, so a later comparison still sees the growth.
      return;
    }
    Amount amount = cash ? bar->Cash() : bar->Gold();
    int64_t to = target;
    // The account is read now and not when the wait began, so an answer that arrived in between is
    // used.
    if (to == 0 && bar->AccountInfo && bar->AccountInfo->AccountInfo)
      to = cash ? bar->AccountInfo->AccountInfo->Cash : bar->AccountInfo->AccountInfo->Gold;
    Ref<C_Currency> inner = bar;
    *amount.tween = Tween::Value(bar->GetGameObject(), static_cast<float>(*amount.current), static_cast<float>(to),
                                 CountUpSeconds, [inner, cash](float v) {
                                   if (Ref<C_Currency> b = inner)
                                     b->Write(cash ? b->Cash() : b->Gold(), static_cast<int64_t>(v));
                                 });
    // The tween runs in float, which holds every whole number only up to 16,777,216; 20,000,001
    // would end as 20,000,000. The exact int64 is therefore written and stored at the end.
    amount.tween->OnComplete([inner, cash, to] {
      if (Ref<C_Currency> b = inner) {
        Amount done = cash ? b->Cash() : b->Gold();
        b->Write(done, to);
        *done.current = to;
      }
    });
  };
  if (target == 0)
    (cash ? cashWait_ : goldWait_) = Tween::DelayedCall(GetGameObject(), CountUpDelay, run);
  else
    run();
}

void C_Currency::OpenShop(int32_t tab) {
  if (SocketO) SocketO->ShowCashShop.Publish(tab, 0);
  if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance)
    analytics->LogEvent(KorvaneAnalytics::EventName::MainToPurchase, {});
}

void C_Currency::GoldClicked() { OpenShop(TabGold); }
void C_Currency::CashClicked() { OpenShop(TabCash); }
void C_Currency::ShopClicked() { OpenShop(TabNone); }

void C_Currency::OnLayerCreate(Str layer) {
  if (layer == "E_LPopupOffer" || layer == "E_LShopCash" || layer == "E_LShopCash_New") ShowCurrenciesNtf();
}

// The cash mark needs one offer with a non-zero BonusPrice, the gold mark one event in either
// list. Null lists count as empty, and special events are asked for only when there are no gold
// events.
void C_Currency::ShowCurrenciesNtf() {
  bool bonus = false;
  if (List<Ref<CM::CurencyExchange>> offers = ConfigDataHelper::GetCurrencyExchange())
    for (const Ref<CM::CurencyExchange>& offer : *offers)
      if (offer && offer->BonusPrice != 0) bonus = true;
  if (cashNtfObject) cashNtfObject->SetActive(bonus);
  auto any = [](const List<Ref<CM::EventData>>& events) { return events && !events->empty(); };
  bool events = SocketI && (any(SocketI->GetGoldEvents.Call()) || any(SocketI->GetSpecialEvents.Call()));
  if (goldNtfObject) goldNtfObject->SetActive(events);
}

void C_Currency::OnFreeChestChanged(bool obj) {
  // Until PassOpenChestTut holds, the message is ignored and the flag keeps its earlier value.
  if (ConfigDataHelper::PassOpenChestTut()) haveFreeChest = obj;
}

void C_Currency::OnFreeGoldChanged(bool obj) { haveFreeAd = obj; }
