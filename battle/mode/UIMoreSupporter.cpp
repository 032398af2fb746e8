/*
 * Runs the mid-battle offers through which a player gets more of a supporter, with one shared
 * panel and a column of small offer items. An item publishes its booster type and a flag; the
 * panel's OnInit stores the type, fills in its texts and either shows the offer or goes straight
 * to the rewarded video. Gold and video both end in HandlePurchaseSupporter, which reports on a
 * worker, and HandleMoreSupporter, which publishes the amount and closes the panel. Activation
 * drives the pause and the listeners, so showing or hiding the panel object is what stops and
 * resumes the battle. The kOffers table holds what differs between supporters, and most steps look
 * the current type up in it.
 */
#include "battle/mode/UIMoreSupporter.h"

#include <string>
#include <type_traits>

#include "battle/ButtonClicks.h"
#include "battle/CodeBuiltRects.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/UIBattleMedalManager.h"
#include "battle/mode/UIShoreHold.h"
#include "battle/player/RigLinks.h"
#include "battle/result/LeavingBattle.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/ui/Ui.h"
#include "framework/Delegate.h"
#include "framework/SoundManager.h"
#include "framework/TimeManager.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/data/C_DataManager.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace M = Korvane::ConfigData::Models;
using BoosterType = Korvane::ConfigData::Enums::BoosterType;
using MedalType = Korvane::ConfigData::Enums::MedalType;
using Video = AdmobManager::RewardedVideoType;
using VelmorFW::EventDriven::Bind;

namespace {

// What an offer of one supporter is made of.
struct Offer {
  BoosterType type;
  // Pointers to configuration members, so one piece of code can read the right amount for
  // whichever row it was handed.
  Map<int32_t, int32_t> M::BuyMoreSupporterConfig::*amounts;
  int32_t M::BuyMoreSupporterConfig::*amount;
  const char* title;
  size_t icon;
  MedalType medal;
  // Passed to leaving_battle::LogAd twice per video: with true when the ad is asked for and with
  // false once it is rewarded.
  int32_t adLog;
  bool (ExtendedPlayerData::*unlocked)() const;  // null: the bazooka's own test
  // Read just on the path where unlocked is set, so the bazooka row's 0 is not looked up.
  int32_t supporterId;
};

using C = M::BuyMoreSupporterConfig;
using P = ExtendedPlayerData;
// Rows are found by type, so their order is free. The icon is an index into iconSourceSprs and has
// to stay in step with the sprites CreatePanel adds.
const Offer kOffers[] = {
    {BoosterType::Bzk, &C::BzkAmountWithScore, &C::BzkAmount, "medal_PickupRocket", 0, MedalType::PickupRocket, 11,
     nullptr, 0},
    {BoosterType::RepairKit, &C::RepairKitAmountWithScore, &C::RepairKitAmount, "medal_PickupRepairKit", 1,
     MedalType::PickupRepairKit, 10, &P::IsUnlockRepairKit, 1},
    {BoosterType::ArmySupport, &C::InfantryAmountWithScore, &C::InfantryAmount, "medal_PickupInfantry", 2,
     MedalType::PickupInfantry, 19, &P::IsUnlockArmySupport, 2},
    {BoosterType::HelicopterSupport, &C::HelicopterAmountWithScore, &C::HelicopterAmount, "medal_PickupHelicopter", 3,
     MedalType::PickupHelicopter, 20, &P::IsUnlockHelicopterSupport, 3},
    {BoosterType::NapalmStrike, &C::NapalmAmountWithScore, &C::NapalmAmount, "medal_PickupNapalm", 4,
     MedalType::PickupNapalm, 21, &P::IsUnlockNapalmStrike, 4},
    {BoosterType::Airdrop, &C::AirdropAmountWithScore, &C::AirdropAmount, "shared_Boosters_Desc_2", 5,
     MedalType::PickupAirdrop, 22, &P::IsUnlockAirDrop, 5},
};

// Gives a pointer into the static table, which stays valid for the whole run, or null for a type
// without a row. Callers have to test for null.
const Offer* OfferOf(BoosterType type) {
  for (const Offer& o : kOffers)
    if (o.type == type) return &o;
  return nullptr;
}

// The key under which amounts and prices are looked up; 0 stands in while there is no game client.
int32_t Key() {
  Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance();
  return client ? client->GetShoreHoldIdWithMode() : 0;
}

void ShowPopupOk(const Str& text) {
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance()) client->ShowPopupOk.Publish(text);
}

void Show(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

}  // namespace

// ---- the offer

int32_t UIMoreSupporter::OfferAmount(BoosterType type) {
  const Offer* offer = OfferOf(type);
  Ref<M::BuyMoreSupporterConfig> config = ConfigDataHelper::GetBuyMoreSupporterConfig();
  if (!offer || !config) return 0;
  // The member pointers in the row pick the table and the flat amount. The arrow binds tighter
  // than the .* operator, so offer->amounts is read first and then applied to the configuration.
  return M::BuyMoreSupporterConfig::ClosestTo((*config).*offer->amounts, Key(), (*config).*offer->amount);
}

// Unlike the amount, the price does not pass through kOffers; the type goes straight to the
// configuration helper.
int32_t UIMoreSupporter::OfferPrice(BoosterType type) { return ConfigDataHelper::GetGoldBuyMoreSupporter(type, Key()); }

// ---- the panel

// Registered while the screen is built and hidden from the start: shown for its first frame, as a
// panel that closes itself then, it would pause that frame of every battle.
void UIMoreSupporter::Setup() {
  // Its own message, bound without holding the panel: a panel that is never shown is never woken
  // and never unregisters, and a holding binding would keep it alive with its screen gone.
  SocketO_ShowSupporter.Register(VelmorFW::EventDriven::BoundOperation<&UIMoreSupporter::OnInit>(this, {}));
}

void UIMoreSupporter::OnDestroy() { SocketO_ShowSupporter.UnRegister(); }

// Pausing and listening hang on the object's activity, not on the buttons, so whichever way the
// panel is hidden, OnDisable undoes both.
void UIMoreSupporter::OnEnable() {
  IsPause(true);
  Listen(true);
}

void UIMoreSupporter::OnDisable() {
  IsPause(false);
  Listen(false);
}

// The panel's buttons and the ad service's notices, while the panel is shown.
void UIMoreSupporter::Listen(bool on) {
  // The handlers are bound to a counted reference to this component, which is fetched from its own
  // object.
  Ref<UIMoreSupporter> self = GetComponent<UIMoreSupporter>();
  using Click = UiCall<>;
  BindButtonClicks({{closeBtn, Click::Bind<&UIMoreSupporter::HandleCloseBtnClicked>(self)},
                    {goldPurchaseBtn, Click::Bind<&UIMoreSupporter::HandleGoldPurchaseBtnClicked>(self)},
                    {watchAdsBtn, Click::Bind<&UIMoreSupporter::HandleWatchAdsBtnClicked>(self)}},
                   on);
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The ad service outlives one showing of the panel, so subscribed_ keeps the three notices from
  // being added twice or removed without having been added. The button clicks above are handled
  // before this test and do not depend on the service.
  if (!ads || subscribed_ == on) return;
  using Notice = AdmobManager::VideoAction;
  for (auto [notice, handler] :
       {std::pair<Notice*, Notice::Listener>{&ads->OnVideoLoaded, Bind<&UIMoreSupporter::OnVideoLoaded>(self)},
        {&ads->OnVideoFailedToLoad, Bind<&UIMoreSupporter::OnVideoFailedToLoad>(self)},
        {&ads->OnVideoRewarded, Bind<&UIMoreSupporter::OnVideoRewarded>(self)}}) {
    // Removal passes a freshly built binding, so it depends on listeners being matched by method
    // and target, not by identity.
    if (on)
      notice->AddListener(handler);
    else
      notice->RemoveListener(handler);
  }
  subscribed_ = on;
}

// The type is stored first because the purchase, the ad and the log later read currentBoosterType
// and take no argument of their own.
void UIMoreSupporter::OnInit(BoosterType boosterType, bool isActive) {
  currentBoosterType = boosterType;
  if (const Offer* offer = OfferOf(boosterType)) {
    size_t icon = offer->icon;
    Ref<ExtendedPlayerData> p = Config::PlayerData;
    // Army support has a second picture: its row says icon 2, but a player whose maximum is
    // exactly 2 gets sprite 6, the one past the six row icons.
    if (boosterType == BoosterType::ArmySupport && p && p->GetMaxArmySupport() == 2) icon = 6;
    if (supporterIconImg && icon < iconSourceSprs.size()) supporterIconImg->sprite = iconSourceSprs[icon];
    if (supporterAmountTxt) supporterAmountTxt->SetText("+" + std::to_string(OfferAmount(boosterType)));
    if (goldPurchaseTxt) goldPurchaseTxt->SetText(std::to_string(OfferPrice(boosterType)));
    if (TitleTxt) TitleTxt->SetText(UITextContent::GetI2(Str(offer->title)));
  }
  // Activation comes before the video is asked for, since OnEnable is where the reward notice gets
  // its listener and the battle is paused.
  GetGameObject()->SetActive(true);
  // With isActive false the panel is active but its content is hidden, so the player goes to the
  // video without seeing the offer.
  Show(contentObj, isActive);
  if (!isActive) HandleWatchAdsBtnClicked();
}

void UIMoreSupporter::IsPause(bool isPause) {
  // Leaving the pause sets the time scale to 1, whatever it was before, and the volumes below are
  // read from Config again instead of being remembered here.
  Time::SetTimeScale(isPause ? 0.0f : 1.0f);
  SoundManager::SetMuteSound(isPause);
  if (Ref<SoundManager> sound = SoundManager::Instance) {
    sound->SetVolumeSound(isPause ? 0.0f : Config::GetSound(0.8f));
    sound->SetVolumeMusic(isPause ? 0.0f : Config::GetMusic(0.8f));
    sound->SetVolumeEnviromentMusic(isPause ? 0.0f : Config::GetEnviroment(0.8f));
  }
}

// Switching the object off runs OnDisable and so ends the pause. The content gets its own switch
// because GetUIMoreSupporterActive reads the content's own flag, which hiding the parent leaves
// untouched.
void UIMoreSupporter::HandleCloseBtnClicked() {
  GetGameObject()->SetActive(false);
  Show(contentObj, false);
}

// Tells whether the offer itself is switched on; it is false while the panel is active just for a
// video.
bool UIMoreSupporter::GetUIMoreSupporterActive() const { return contentObj && contentObj->ActiveSelf(); }

void UIMoreSupporter::HandleGoldPurchaseBtnClicked() {
  const int32_t price = OfferPrice(currentBoosterType);
  Ref<ExtendedPlayerData> p = Config::PlayerData;
  if (!p) return;
  // Gold equal to the price is enough: 500 gold at a price of 500 passes and leaves 0. When it
  // falls short the panel stays open and nothing is reported.
  if (p->Gold < price) {
    ShowPopupOk(PopupContent::NotEnoughGold());
    return;
  }
  p->Gold -= price;
  // A buy type of 0 marks a gold purchase; the rewarded video passes 1.
  HandlePurchaseSupporter(currentBoosterType, 0);
  HandleMoreSupporter();
}

// Refusals come first, so neither a missing network nor a locked supporter is logged as an ad
// click. Showing the video gives nothing yet: the supporter arrives through OnVideoRewarded.
void UIMoreSupporter::HandleWatchAdsBtnClicked() {
  if (ConfigDataHelper::NoInternet()) {
    ShowPopupOk(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  if (!CheckButtonActive()) return;
  if (const Offer* offer = OfferOf(currentBoosterType)) leaving_battle::LogAd(offer->adLog, true);
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (ads && ads->RewardVideoIsLoaded()) {
    ads->ShowRewardVideo(Video::Monetization);
    return;
  }
  // No video is ready, so a popup says so and its button calls OnClickOk.
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance())
    client->ShowPopupOkWithAction.Publish(PopupContent::NoAds(),
                                          Bind<&UIMoreSupporter::OnClickOk>(GetComponent<UIMoreSupporter>()));
}

// Tells whether the current supporter may be asked for by video, and shows the reason itself when
// it may not, so callers simply return on false. A type without a row passes.
bool UIMoreSupporter::CheckButtonActive() {
  const Offer* offer = OfferOf(currentBoosterType);
  if (!offer) return true;
  Ref<ExtendedPlayerData> p = Config::PlayerData;
  // The bazooka has no unlock getter; owning a second weapon for this mode takes its place.
  if (!offer->unlocked) {
    if (p && p->HaveSecondShoreHoldWeapon()) return true;
    ShowPopupOk(PopupContent::ui_bazoka_support_notification());
    return false;
  }
  // Without player data the supporter counts as locked, and the level message is shown.
  if (p && ((*p).*offer->unlocked)()) return true;
  Ref<M::Supporter> supporter = ConfigDataHelper::GetSupporterById(offer->supporterId);
  std::string text = UITextContent::RequiresLevel().ValueOr("");
  const std::string name = supporter ? UITextContent::GetI2(supporter->Name).ValueOr("") : "";
  const std::string level = supporter ? std::to_string(supporter->LevelUnlock) : "";
  // Each mark is three characters long, hence the 3 in the replacement. With LevelUnlock 12, a
  // text such as "Level {1}" becomes "Level 12". When the supporter record is missing, the marks
  // are replaced by nothing.
  for (auto [mark, value] : {std::pair<const char*, const std::string*>{"{0}", &name}, {"{1}", &level}})
    if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, 3, *value);
  ShowPopupOk(text);
  return false;
}

// Ad notices may come on any thread; the work is done on the main loop.
void UIMoreSupporter::OnVideoRewarded() {
  TimeManager::ExecuteOnMainThread(Bind<&UIMoreSupporter::RewardedOnMain>(GetComponent<UIMoreSupporter>()));
}
void UIMoreSupporter::OnVideoLoaded() {
  TimeManager::ExecuteOnMainThread(Bind<&UIMoreSupporter::LoadedOnMain>(GetComponent<UIMoreSupporter>()));
}
void UIMoreSupporter::OnVideoFailedToLoad() {
  TimeManager::ExecuteOnMainThread(Bind<&UIMoreSupporter::FailedOnMain>(GetComponent<UIMoreSupporter>()));
}

void UIMoreSupporter::RewardedOnMain() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The work was queued, so the panel may have been destroyed by the time it runs. The notice also
  // carries no video type, so a reward for a video other than Monetization has to be turned away
  // here.
  if (IsDestroyed() || !ads || ads->rewardedVideoType != Video::Monetization) return;
  HandlePurchaseSupporter(currentBoosterType, 1);
  HandleMoreSupporter();
  // Closing the panel does not clear currentBoosterType, so the log still names the supporter that
  // was just given.
  LogAd();
  // Runs on a worker so the main loop does not wait for it; an error is dropped and leaves the
  // reward in place.
  Workers::Run([] { C_DataManager::StaticAdRewardFree(); }).OnError([](std::exception_ptr) {});
}

void UIMoreSupporter::LoadedOnMain() {
  if (!IsDestroyed() && adStatusTxt) adStatusTxt->SetText(ButtonContent::WatchAds());
}

void UIMoreSupporter::FailedOnMain() {
  if (!IsDestroyed() && adStatusTxt) adStatusTxt->SetText(ButtonContent::Reload());
}

void UIMoreSupporter::OnClickOk() {
  // When the title is hidden there is no offer left on screen to hold the pause, so time runs
  // again. With the offer still open, the battle stays stopped behind it.
  if (TitleTxt && !TitleTxt->GetGameObject()->ActiveInHierarchy()) Time::SetTimeScale(1);
}

// Shared end of both ways to pay. The amount goes out before the panel closes, so listeners get it
// while the battle is still paused.
void UIMoreSupporter::HandleMoreSupporter() {
  if (OfferOf(currentBoosterType)) SocketO_MoreSuppoter.Publish(OfferAmount(currentBoosterType), currentBoosterType);
  HandleCloseBtnClicked();
}

void UIMoreSupporter::HandlePurchaseSupporter(BoosterType boosterType, int32_t buyType) {
  // The answer is not waited for: the supporter is given on the device.
  PurchaseSupporterCall(boosterType, buyType).OnError([](std::exception_ptr) {});
}

Future<UIMoreSupporter::Answer> UIMoreSupporter::PurchaseSupporterCall(BoosterType boosterType, int32_t buyType) {
  // The arguments are captured by value and the panel is not, so the report can outlive the
  // screen.
  return Workers::Run([boosterType, buyType] { return C_DataManager::MoreSupporter(boosterType, buyType); });
}

void UIMoreSupporter::LogAd() {
  if (const Offer* offer = OfferOf(currentBoosterType)) leaving_battle::LogAd(offer->adLog, false);
}

// ---- the offer buttons

bool UIMoreItem::Offered() const {
  const Offer* offer = OfferOf(Type());
  Ref<M::BuyMoreSupporterConfig> config = ConfigDataHelper::GetBuyMoreSupporterConfig();
  // The last term tests the table handle itself: a supporter whose table is absent from the
  // configuration is not offered, even if a flat amount is set.
  return offer && config && (*config).*offer->amounts;
}

void UIMoreItem::OnEnable() {
  Ref<UIMoreItem> self = GetComponent<UIMoreItem>();
  using Click = UiCall<>;
  // Clicks are bound before the offer check. If the item then switches itself off, OnDisable takes
  // them back.
  BindButtonClicks({{watchAdBtn, Click::Bind<&UIMoreItem::WatchAdsBtnClicked>(self)},
                    {moreBtn, Click::Bind<&UIMoreItem::MoreBtnClicked>(self)}},
                   true);
  if (!Offered()) {
    GetGameObject()->SetActive(false);
    return;
  }
  SocketO_UpdateAmount.Register(Bind<&UIMoreItem::OnUpdate>(self));
  SocketO_MoreSuppoter.Register(Bind<&UIMoreItem::OnMoreSupporter>(self));
}

void UIMoreItem::OnDisable() {
  Ref<UIMoreItem> self = GetComponent<UIMoreItem>();
  using Click = UiCall<>;
  BindButtonClicks({{watchAdBtn, Click::Bind<&UIMoreItem::WatchAdsBtnClicked>(self)},
                    {moreBtn, Click::Bind<&UIMoreItem::MoreBtnClicked>(self)}},
                   false);
  SocketO_UpdateAmount.UnRegister();
  SocketO_MoreSuppoter.UnRegister();
}

void UIMoreItem::OnUpdate(int32_t amount) {
  // Just an amount of exactly 0 brings the button up; another count hides it again.
  if (moreBtn) moreBtn->GetGameObject()->SetActive(amount == 0);
}

void UIMoreItem::WatchAdsBtnClicked() {
  // Checked before the panel is opened, so being offline does not pause the battle.
  if (ConfigDataHelper::NoInternet()) {
    ShowPopupOk(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  // False asks for the video at once, while MoreBtnClicked sends true to show the offer with its
  // gold price.
  SocketO_ShowSupporter.Publish(Type(), false);
}

void UIMoreItem::MoreBtnClicked() { SocketO_ShowSupporter.Publish(Type(), true); }

void UIMoreItem::OnMoreSupporter(int32_t amount, BoosterType boosterType) {
  // One message reaches the items of all types, so each one drops those meant for the others.
  if (boosterType != Type()) return;
  // Counts the offers left in this battle. Starting from 2, the first purchase leaves 1 and the
  // item stays; the second leaves 0 and hides it. The bazooka item starts from 3.
  --moreItemAmount;
  if (const Offer* offer = OfferOf(boosterType))
    if (Ref<UIBattleMedalManager> medals = UIBattleMedalManager::Instance())
      medals->ShowMedal(offer->medal, true, 0, amount, 0, 0, Str(""));
  GetGameObject()->SetActive(moreItemAmount > 0);
}

void UIMoreNapalm::OnEnable() {
  UIMoreItem::OnEnable();
  Ref<ExtendedPlayerData> p = Config::PlayerData;
  // The base may already have switched the item off, in which case there is nothing left to hide.
  if (GetGameObject()->ActiveSelf() && p && p->IsTutorialMode()) GetGameObject()->SetActive(false);
}

void UIMoreBzk::OnEnable() {
  UIMoreItem::OnEnable();
  // If the base found no offer and switched the item off, registering now would leave a listener
  // on an inactive item.
  if (!GetGameObject()->ActiveSelf()) return;
  SocketO_UpdateAmmo.Register(Bind<&UIMoreBzk::OnUpdateAmmo>(GetComponent<UIMoreBzk>()));
  if (numBazoka) numBazoka->SetText("+" + std::to_string(UIMoreSupporter::OfferAmount(Type())));
}

void UIMoreBzk::OnDisable() {
  UIMoreItem::OnDisable();
  SocketO_UpdateAmmo.UnRegister();
  // OnUpdateAmmo may have hidden the switch button, and it gets no more updates once unregistered,
  // so both rocket buttons are brought back here.
  if (watchAdBtn && RocketSwitchBtn && ButtonRocketBtn) {
    RocketSwitchBtn->SetActive(true);
    ButtonRocketBtn->SetActive(true);
  }
}

void UIMoreBzk::OnUpdateAmmo(int32_t weaponId, int32_t amount, int32_t, bool) {
  // Ammunition of the primary weapon arrives on the same message and must not move the rocket
  // buttons.
  if (ConfigDataHelper::IsShoreHoldPrimaryWeapon(weaponId)) return;
  if (moreBtn) moreBtn->GetGameObject()->SetActive(amount < 1);
  if (!RocketSwitchBtn || !ButtonRocketBtn) return;
  // With rockets left both buttons show. At 0 the switch goes and the rocket button stays; a
  // negative amount leaves both as they are.
  if (amount >= 1) {
    RocketSwitchBtn->SetActive(true);
    ButtonRocketBtn->SetActive(true);
  } else if (amount == 0) {
    RocketSwitchBtn->SetActive(false);
    ButtonRocketBtn->SetActive(true);
  }
}

// ---- the screen's objects

namespace {
using code_built::MakeRect;

Ref<Button> MakeButton(const std::string& name, const Ref<GameObject>& parent, Vector2 at, Str caption) {
  Ref<GameObject> g = MakeRect(name, parent, at, {140, 60});
  g->AddComponent<Image>();
  code_built::Caption("Text", g, {0, 0}, {140, 60}, std::move(caption));
  return g->AddComponent<Button>();
}

template <class Item>
void AddItem(const std::string& name, const Ref<GameObject>& parent, Vector2 at) {
  Ref<GameObject> g = MakeRect(name, parent, at, {120, 120});
  // The object stays inactive until its buttons are set, because OnEnable binds their clicks and
  // would find them null otherwise.
  g->SetActive(false);
  Ref<Item> item = g->AddComponent<Item>();
  item->watchAdBtn = MakeButton("WatchAd", g, {0, 40}, "AD");
  item->moreBtn = MakeButton("More", g, {0, -40}, "+");
  // Hidden until an update reports that the supporter has run out.
  item->moreBtn->GetGameObject()->SetActive(false);
  if constexpr (std::is_same_v<Item, UIMoreBzk>) item->numBazoka = code_built::Caption("Num", g, {0, 0}, {120, 40}, "");
  g->SetActive(true);
}
}  // namespace

Ref<UIMoreSupporter> UIMoreSupporter::CreatePanel(const Ref<Transform>& screen) {
  Ref<GameObject> holder = screen->GetGameObject();
  Ref<GameObject> items = MakeRect("UIMoreItems", holder, {-420, 0}, {140, 900});
  AddItem<UIMoreBzk>("UIMoreBzk", items, {0, 350});
  AddItem<UIMoreRepairKit>("UIMoreRepairKit", items, {0, 210});
  AddItem<UIMoreInfantry>("UIMoreInfantry", items, {0, 70});
  AddItem<UIMoreHelicopter>("UIMoreHelicopter", items, {0, -70});
  AddItem<UIMoreNapalm>("UIMoreNapalm", items, {0, -210});
  AddItem<UIMoreAirdrop>("UIMoreAirdrop", items, {0, -350});

  Ref<GameObject> g = MakeRect("UIMoreSupporter", holder, {0, 0}, {600, 400});
  // Inactive before the component is added, so OnEnable does not pause the battle while the screen
  // is being built.
  g->SetActive(false);
  Ref<UIMoreSupporter> panel = g->AddComponent<UIMoreSupporter>();
  panel->contentObj = MakeRect("Content", g, {0, 0}, {600, 400});
  panel->contentObj->AddComponent<Image>();
  panel->TitleTxt = code_built::Caption("Title", panel->contentObj, {0, 160}, {500, 50}, "");
  panel->supporterAmountTxt = code_built::Caption("Amount", panel->contentObj, {60, 40}, {160, 50}, "");
  panel->supporterIconImg = MakeRect("Icon", panel->contentObj, {-60, 40}, {80, 80})->AddComponent<Image>();
  panel->closeBtn = MakeButton("Close", panel->contentObj, {260, 160}, "X");
  panel->goldPurchaseBtn = MakeButton("GoldPurchase", panel->contentObj, {-120, -120}, "");
  // The argument true includes inactive objects, which is needed because the panel above this
  // caption is switched off.
  panel->goldPurchaseTxt = panel->goldPurchaseBtn->GetGameObject()->GetComponentInChildren<Text>(true);
  panel->watchAdsBtn = MakeButton("WatchAds", panel->contentObj, {120, -120}, "");
  panel->adStatusTxt = panel->watchAdsBtn->GetGameObject()->GetComponentInChildren<Text>(true);
  // Seven sprites: indices 0 to 5 serve the rows of kOffers and 6 is the second army picture.
  for (int i = 0; i < 7; ++i)
    panel->iconSourceSprs.push_back(New<UiSprite>(UiSprite{"more_supporter_" + std::to_string(i), {80, 80}}));
  panel->contentObj->SetActive(false);
  panel->Setup();
  return panel;
}
