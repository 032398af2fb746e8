// What both shop layouts share of their ads and back: asking for a free video, showing it, claiming
// its reward on a worker once it paid, and the top bar's back entry. Included by the two shops' sources
// after their own names (ReturnCode, Video, kAdLogType) are in place.

template <class Shop>
struct ShopVideos {
  // Asks for a free-gold video when online and the account has videos left; says why not otherwise.
  static void AskFreeGold(Shop& shop) {
    if (ConfigDataHelper::NoInternet()) {
      shop.SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
      return;
    }
    shop.ReadAccount();
    const auto& account = shop.PlayerData;
    if (!account || !account->AccountInfo || account->AccountInfo->FreeAdGoldRemain > 0) {
      shop.admobRequestType = AdmobRequestType::FreeGold;
      shop.AdsButtonClicked();
    } else {
      shop.SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_OutOfFreegold());
    }
  }

  // Shows a loaded video of `kind` for the shop, or asks for one; `sayNoAds` tells the player first.
  static void PlayVideo(Shop& shop, Video kind, bool sayNoAds) {
    if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
    C_LPopupReward::LogAsyncCall(kAdLogType, true);
    Ref<AdmobManager> ads = AdmobManager::Instance();
    if (!ads) return;
    if (ads->RewardVideoIsLoaded()) {
      ads->ShowRewardVideoFor(kind, &shop);
      return;
    }
    if (sayNoAds) shop.SocketO->ShowPopupOk->Publish(PopupContent::NoAds());
    ads->RequestRewardedVideo(kind);
  }

  // A paid video counts for the shop only when the shop asked for it; the claim waits for the main loop.
  static void TakeTicket(Shop& shop, AdmobManager::RewardTicket ticket) {
    if (!ticket.IsFor(&shop)) return;
    ++shop.rewardsDue_;
    TimeManager::ExecuteOnMainThread(Bind<&Shop::OnVideoRewardedMain>(SelfRef(&shop)));
  }

  // Only a video the shop asked for pays the shop's offer, and the claim runs on a worker.
  static void Claim(Shop& shop) {
    if (shop.IsDestroyed() || shop.rewardsDue_.exchange(0) == 0) return;
    Ref<SocketI_LShopCash> in = shop.SocketI;
    if (shop.admobRequestType == AdmobRequestType::FreeGold) {
      const Str unit = ConfigDataHelper::GetAdUnitFreeGold();
      meta_calls::Start<Shop, typename Shop::GoldClaimAnswer>(
          &shop, "AdRewardFreeGold", [in, unit] { return in->AdRewardFreeGold->Call(unit); }, &Shop::OnFreeGoldClaimed);
      C_LPopupReward::LogAsyncCall(kAdLogType, false);
    } else if (shop.admobRequestType == AdmobRequestType::FreeCash) {
      const Str unit = ConfigDataHelper::GetAdUnitFreeCrate();
      meta_calls::Start<Shop, typename Shop::CrateClaimAnswer>(
          &shop, "AdRewardFreeCrate", [in, unit] { return in->AdRewardFreeCrate->Call(unit); },
          &Shop::OnFreeCrateClaimed);
    }
  }
};

// The shop's back as the top bar's entry: nothing once the shop is gone, so an entry left behind
// by a shop closed through its own button neither keeps it alive nor reaches it.
template <class Shop>
struct ShopBack {
  std::weak_ptr<Shop> shop;
  void Run() {
    std::shared_ptr<Shop> s = shop.lock();
    if (s && !s->IsDestroyed()) s->OnBack();
  }
  static Action For(Shop* self) {
    return Action(Bind<&ShopBack::Run>(std::make_shared<ShopBack>(ShopBack{SelfRef(self).Shared()})));
  }
};
