/*
 * Runs the popup that offers extra supporters for gold or for a rewarded video. The table kKinds
 * ties a booster type to its toggle, texts, config values and unlock check, and the toggle that is
 * on picks the row. A gold purchase goes from its button to a server call on a worker and back to
 * a success or error handler, with purchase_ marking it as in flight. A video goes from its button
 * through the ad service's notices to the main loop, with videoAsked_ marking it as asked for
 * here. Both paths end by publishing amount and type on SocketO_MoreSuppoter and hiding the popup.
 * SocketLink and SocketUnlink belong together, since they add and remove the ad listeners.
 */
#include "ui/screens/popups/PopupSupporter.h"

#include <memory>
#include <string>
#include <utility>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/helper/MapModeKey.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/core/Scene.h"
#include "engine/ui/Ui.h"
#include "framework/Delegate.h"
#include "framework/TimeManager.h"
#include "services/ApiEnvelopes.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/data/C_DataManager.h"
#include "services/download/AssetsManager.h"
#include "ui/BattleHooks.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/popups/PopupOk.h"
#include "ui/shell/ServerCall.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

namespace M = Korvane::ConfigData::Models;
using BoosterType = Korvane::ConfigData::Enums::BoosterType;
using ReturnCode = Korvane::API::SharedData::Enums::ReturnCode;
using Video = AdmobManager::RewardedVideoType;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {

using C = M::BuyMoreSupporterConfig;
using P = ExtendedPlayerData;
using Popup = C_LPopupSupporter;

// One kind on offer, in the order that decides the selection.
struct Kind {
  // The key of the row: KindOf searches by it, and it is also what the server call and the
  // published message carry.
  BoosterType type;
  // The widgets are held as pointers to members, so one constant table serves whichever popup
  // instance applies it with this->*.
  Ref<Toggle> Popup::*toggle;
  Ref<Text> Popup::*amountText;
  Ref<GameObject> Popup::*lock;
  Ref<Text> Popup::*unlockLevelText;  // null for the bazooka
  // Each amount and price comes as a pair: a map read by the key in play and a plain value beside
  // it.
  Map<int32_t, int32_t> C::*amounts;
  int32_t C::*amount;
  Map<int32_t, int32_t> C::*prices;
  int32_t C::*price;
  // A null here also selects the bazooka's own notice text in HandleGoldPurchase and
  // CheckButtonActive, so a new row with a null check would show that text too.
  bool (P::*unlocked)() const;  // null: the bazooka needs a rocket launcher
  // Looks up the name and unlock level of a locked kind. The bazooka's 0 is not looked up, because
  // its null entries are tested first.
  int32_t supporterId;
  // The type number sent to the ad log, both for the tap and for the watched video.
  int32_t adLog;
  Str (*description)();
};

// A new kind needs a row here and a slot in RegisterTemplate. Traced for the infantry toggle: it
// stands for ArmySupport, takes its amount from the Infantry config fields, is named by supporter
// 2 and is logged as ad type 19.
const Kind kKinds[] = {
    {BoosterType::Bzk, &Popup::BzkTgl, &Popup::BzkAmountTxt, &Popup::BzkLockObject, nullptr, &C::BzkAmountWithScore,
     &C::BzkAmount, &C::GoldPurchaseBzkWithScore, &C::GoldPurchaseBzk, nullptr, 0, 11,
     &UITextContent::ui_bazoka_support_descryption},
    {BoosterType::RepairKit, &Popup::RepairKitTgl, &Popup::RepairKitAmountTxt, &Popup::RKLockObject,
     &Popup::repairKitUnlockLvText, &C::RepairKitAmountWithScore, &C::RepairKitAmount,
     &C::GoldPurchaseRepairKitWithScore, &C::GoldPurchaseRepairKit, &P::IsUnlockRepairKit, 1, 10,
     &UITextContent::ui_repairkit_support_descryption},
    {BoosterType::ArmySupport, &Popup::InfantryTgl, &Popup::InfantryAmountTxt, &Popup::ASLockObject,
     &Popup::armySupportUnlockLvText, &C::InfantryAmountWithScore, &C::InfantryAmount,
     &C::GoldPurchaseInfantryWithScore, &C::GoldPurchaseInfantry, &P::IsUnlockArmySupport, 2, 19,
     &UITextContent::ui_infantry_support_descryption},
    {BoosterType::HelicopterSupport, &Popup::HelicopterTgl, &Popup::HelicopterAmountTxt, &Popup::HSLockObject,
     &Popup::helicopterSupportUnlockLvText, &C::HelicopterAmountWithScore, &C::HelicopterAmount,
     &C::GoldPurchaseHelicopterWithScore, &C::GoldPurchaseHelicopter, &P::IsUnlockHelicopterSupport, 3, 20,
     &UITextContent::ui_helicopter_support_descryption},
    {BoosterType::NapalmStrike, &Popup::NapalmTgl, &Popup::NapalmAmountTxt, &Popup::NSLockObject,
     &Popup::napalmStrikeUnlockLvText, &C::NapalmAmountWithScore, &C::NapalmAmount, &C::GoldPurchaseNapalmWithScore,
     &C::GoldPurchaseNapalm, &P::IsUnlockNapalmStrike, 4, 21, &UITextContent::ui_napalm_support_descryption},
};

// Null means the type is not on offer here. That includes Piercing, which GetBoosterByToggle
// returns when no toggle is on, so callers have to test the result.
const Kind* KindOf(BoosterType type) {
  for (const Kind& k : kKinds)
    if (k.type == type) return &k;
  return nullptr;
}

const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};

bool HasRocketLauncher() {
  Ref<ExtendedPlayerData> p = Config::PlayerData;
  return p && p->HaveSecondShoreHoldWeapon();
}

// Without player data a kind counts as locked, whichever of the two checks it uses.
bool Unlocked(const Kind& k) {
  if (!k.unlocked) return HasRocketLauncher();
  Ref<ExtendedPlayerData> p = Config::PlayerData;
  return p && ((*p).*k.unlocked)();
}

// "<supporter> require level <n> or higher" for a locked kind; empty without its supporter record.
std::string RequiresLevel(const Kind& k) {
  // The callers ask only for kinds with an unlock check, so the id comes from a row that has a
  // supporter record to look for.
  Ref<M::Supporter> supporter = ConfigDataHelper::GetSupporterById(k.supporterId);
  if (!supporter) return "";
  return UITextContent::StringFormat(UITextContent::RequiresLevel(),
                                     {UITextContent::GetI2(supporter->Name), supporter->LevelUnlock})
      .ValueOr("");
}

// A layer may lack some of the texts; a missing one is skipped, so callers need no test of their
// own.
void SetText(const Ref<Text>& text, const Str& value) {
  if (text) text->SetText(value);
}

// The gold purchase's report, and what it answers, for the popup that made it.
struct GoldReport {
  // Weak, so a slow server call does not keep a closed popup alive. Both handlers lock it and also
  // test IsDestroyed, because the object can outlive its place in the scene.
  std::weak_ptr<Popup> popup;
  BoosterType type;
  // The gold path reports with buy type 0; the rewarded video uses 1 and closing the popup uses 2.
  Popup::Answer Run() const { return C_DataManager::MoreSupporter(type, 0); }
  void Answered(const Popup::Answer& answer) {
    if (std::shared_ptr<Popup> p = popup.lock(); p && !p->IsDestroyed()) p->OnPurchaseSupporterSuccess(answer);
  }
  void Failed(std::exception_ptr) {
    if (std::shared_ptr<Popup> p = popup.lock(); p && !p->IsDestroyed()) p->OnPurchaseSupporterError();
  }
};

// Carries its own copies of the two values, so the worker reads nothing from the popup.
struct LogAdCall {
  int32_t type;
  bool isClick;
  bool Run() const { return C_ApiManager::LogAd(type, isClick); }
};

// For reports whose outcome changes nothing on screen: the failure is taken and dropped here.
void IgnoreFailure(std::exception_ptr) {}

}  // namespace

// ---- the offer

int32_t C_LPopupSupporter::AmountOf(BoosterType type) {
  const Kind* k = KindOf(type);
  Ref<C> config = ConfigDataHelper::GetBuyMoreSupporterConfig();
  if (!k || !config) return 0;
  // The map is read for the map and mode in play, or for the first level when there is none, with
  // the plain amount handed along as the third argument.
  return C::ClosestTo((*config).*k->amounts, MapModeKey::KeyInPlayOrFirstLevel(), (*config).*k->amount);
}

int32_t C_LPopupSupporter::PriceOf(BoosterType type) {
  // A type outside the table costs 0 here without asking the config.
  if (!KindOf(type)) return 0;
  return ConfigDataHelper::GetGoldBuyMoreSupporter(type, MapModeKey::KeyInPlayOrFirstLevel());
}

// ---- life cycle

void C_LPopupSupporter::OnComponentCreate() {
  Ref<Popup> self = SelfRef(this);
  for (const Ref<Button>& close : {CloseBtn1, CloseBtn2})
    if (close) close->onClick.AddListener(UiCall<>::Bind<&Popup::CancelButtonClicked>(self));
  if (GoldPurchaseBtn) GoldPurchaseBtn->onClick.AddListener(UiCall<>::Bind<&Popup::GoldPurchaseBtnClicked>(self));
  if (WatchAdsBtn) WatchAdsBtn->onClick.AddListener(UiCall<>::Bind<&Popup::WatchAdsBtnClicked>(self));
  for (const Kind& k : kKinds)
    if (const Ref<Toggle>& t = this->*k.toggle)
      t->onValueChanged.AddListener(UiCall<bool>::Bind<&Popup::OnSupporterChanged>(self));
  // Runs after the listeners are attached, which is why Init sets the toggles without notifying.
  Init();
}

void C_LPopupSupporter::SocketLink() { AdsAddListener(); }

void C_LPopupSupporter::SocketUnlink() {
  AdsRemoveListener();
  for (const Ref<Button>& b : {CloseBtn1, CloseBtn2, GoldPurchaseBtn, WatchAdsBtn})
    if (b) b->onClick.RemoveAllListeners();
  for (const Kind& k : kKinds)
    if (const Ref<Toggle>& t = this->*k.toggle) t->onValueChanged.RemoveAllListeners();
  // The dialog's HideThis listener points back at this popup, so the dialog is taken down with the
  // links.
  HidePopupOk();
}

void C_LPopupSupporter::Init() {
  // The starting selection depends on the launcher: with one the bazooka is on and the repair kit
  // off, without one the reverse. The repair kit may itself be locked, and then the description
  // shows its required level.
  const bool launcher = HasRocketLauncher();
  if (BzkTgl) BzkTgl->SetIsOnWithoutNotify(launcher);
  if (RepairKitTgl) RepairKitTgl->SetIsOnWithoutNotify(!launcher);
  for (const Kind& k : kKinds) {
    const bool locked = !Unlocked(k);
    if (const Ref<GameObject>& mark = this->*k.lock) mark->SetActive(locked);
    // Only locked kinds with a level text go on to the supporter lookup. The bazooka has no such
    // text, so it gets its lock mark and nothing more.
    if (!locked || !k.unlockLevelText) continue;
    if (Ref<M::Supporter> s = ConfigDataHelper::GetSupporterById(k.supporterId))
      SetText(this->*k.unlockLevelText, UITextContent::StringFormat(UITextContent::LevelUnlock(), {s->LevelUnlock}));
  }
  // The lock marks above need only player data, so they are set even when the offer's config is
  // missing; amounts and price then keep what the layer came with.
  if (!ConfigDataHelper::GetBuyMoreSupporterConfig()) return;
  for (const Kind& k : kKinds) SetText(this->*k.amountText, "x" + std::to_string(AmountOf(k.type)));
  // The silent toggle changes above raised no event, so price and description are filled in once
  // here.
  HandleGoldPurchase();
}

// ---- selection

BoosterType C_LPopupSupporter::GetBoosterByToggle() const {
  // Table order decides if several toggles are on: with both bazooka and napalm on, the bazooka is
  // returned.
  for (const Kind& k : kKinds)
    if (const Ref<Toggle>& t = this->*k.toggle; t && t->IsOn()) return k.type;
  return BoosterType::Piercing;
}

void C_LPopupSupporter::OnSupporterChanged(bool isOn) {
  // Switching within a toggle group raises two events, off for the old toggle and on for the new.
  // Only the second refreshes the texts, when the new selection is already readable.
  if (isOn) HandleGoldPurchase();
}

void C_LPopupSupporter::HandleGoldPurchase() {
  // Back to white first, since the previous selection may have left the text red.
  if (descriptionTxt) descriptionTxt->color = kWhite;
  if (!ConfigDataHelper::GetBuyMoreSupporterConfig()) return;
  const Kind* k = KindOf(GetBoosterByToggle());
  if (!k) return;
  // The price is shown for locked kinds as well; CheckButtonActive is what stops the purchase.
  SetText(GoldPurchaseTxt, std::to_string(PriceOf(k->type)));
  if (Unlocked(*k)) {
    SetText(descriptionTxt, k->description());
    return;
  }
  if (!k->unlocked) {
    if (descriptionTxt) descriptionTxt->color = kRed;
    SetText(descriptionTxt, PopupContent::ui_bazoka_support_notification());
    return;
  }
  const std::string notice = RequiresLevel(*k);
  // With no supporter record there is no notice to show, so the description keeps its text and
  // stays white.
  if (notice.empty()) return;
  if (descriptionTxt) descriptionTxt->color = kRed;
  SetText(descriptionTxt, notice);
}

// Gate for both purchase buttons. A locked kind gets its reason in the OK dialog and the answer
// false, so the caller must return without buying or showing a video.
bool C_LPopupSupporter::CheckButtonActive() {
  const Kind* k = KindOf(GetBoosterByToggle());
  if (!k || Unlocked(*k)) return true;
  ShowPopupOk(k->unlocked ? Str(RequiresLevel(*k)) : PopupContent::ui_bazoka_support_notification());
  return false;
}

// ---- the purchase paths

void C_LPopupSupporter::CancelButtonClicked() {
  // Closing is reported too, with the kind selected at that moment. Nothing is published, so no
  // supporters are granted by it.
  HandlePurchaseSupporter(GetBoosterByToggle(), 2);
  GetGameObject()->SetActive(false);
}

// The battle copy of the player's gold is checked here and charged only on the server's OK, with
// the batch granted then: a refused or failed purchase costs and grants nothing.
void C_LPopupSupporter::GoldPurchaseBtnClicked() {
  // The flag is tested first, so a second tap during a running purchase neither sends another
  // request nor opens a dialog.
  if (purchase_.inFlight || !CheckButtonActive()) return;
  const BoosterType type = GetBoosterByToggle();
  const int32_t price = ConfigDataHelper::GetGoldBuyMoreSupporter(type, MapModeKey::KeyInPlayOrFirstLevel());
  Ref<ExtendedPlayerData> p = Config::PlayerData;
  // Exactly enough is enough: at a price of 50, 50 gold goes on to the server and 49 gets the
  // notice.
  if (!p || p->Gold < price) {
    ShowPopupOk(PopupContent::NotEnoughGold());
    return;
  }
  // Type and price are fixed before the call starts, because the toggles stay usable while the
  // server is asked.
  purchase_ = {true, type, price};
  SetButtonsOn(false);
  // One shared report is bound to the call and to both handlers, so it lives until the last of
  // them is released.
  auto report = std::make_shared<GoldReport>(GoldReport{SelfRef(this).Shared(), type});
  Workers::Run(Delegate<Answer()>(Bind<&GoldReport::Run>(report)))
      .Then(Delegate<void(const Answer&)>(Bind<&GoldReport::Answered>(report)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&GoldReport::Failed>(report)));
}

void C_LPopupSupporter::OnPurchaseSupporterSuccess(Answer answer) {
  // An answer counts only while a purchase is open. The flag is cleared below before anything else
  // happens, so the same purchase cannot be charged or granted twice.
  if (!purchase_.inFlight) return;
  // Copied before the reset, and used from here on instead of the selection. If the repair kit was
  // bought for 50 and napalm is selected when the answer comes, 50 is still charged and the repair
  // kit is still granted.
  const Purchase done = purchase_;
  purchase_ = {};
  SetButtonsOn(true);
  if (!answer || answer->ReturnCode != ReturnCode::OK) {
    // A missing answer is treated as the zero return code. Apart from the gold notice, the text
    // comes from ServerCall, and an empty one is replaced by the network error.
    const ReturnCode code = answer ? answer->ReturnCode : ReturnCode{};
    Str text = code == ReturnCode::NotEnoughGold ? PopupContent::NotEnoughGold() : ServerCall::ReactionTo(code).text;
    ShowPopupOk(text.IsNullOrEmpty() ? PopupContent::code_PopupContent_NetworkError_new() : text);
    return;
  }
  if (Ref<ExtendedPlayerData> p = Config::PlayerData) p->Gold -= done.price;
  SocketO_MoreSuppoter.Publish(AmountOf(done.type), done.type);
  // Hides the popup after the message is published; a refused purchase returned earlier and leaves
  // it open for another try.
  GetGameObject()->SetActive(false);
}

void C_LPopupSupporter::OnPurchaseSupporterError() {
  if (!purchase_.inFlight) return;
  // Clearing the record is what lets the gold and video buttons respond again; without it the
  // inFlight tests would keep returning early.
  purchase_ = {};
  SetButtonsOn(true);
  ShowPopupOk(PopupContent::code_PopupContent_NetworkError_new());
}

// Covers the two buying buttons only. The close buttons stay usable, so the popup can be hidden
// before the server's answer arrives.
void C_LPopupSupporter::SetButtonsOn(bool on) {
  for (const Ref<Button>& b : {GoldPurchaseBtn, WatchAdsBtn})
    if (b) b->interactable = on;
}

void C_LPopupSupporter::WatchAdsBtnClicked() {
  // A video cannot be started while a gold purchase is open, so the two paths do not overlap from
  // this side.
  if (purchase_.inFlight) return;
  if (ConfigDataHelper::NoInternet()) {
    // This message goes through the battle client's own popup, not the dialog inside this layer;
    // with no battle client nothing is shown.
    if (std::shared_ptr<IBattleClient> client = IBattleClient::Current())
      client->ShowPopupOk.Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  if (!CheckButtonActive()) return;
  // The tap is logged before the video's availability is known, so it counts even when the player
  // ends up with the no-ads message.
  if (const Kind* k = KindOf(GetBoosterByToggle())) LogAsyncCall(k->adLog, true);
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (ads && ads->RewardVideoIsLoaded()) {
    // Set before the video is shown, so that a reward notice arriving at once already finds it.
    videoAsked_ = true;
    ads->ShowRewardVideo(Video::Monetization);
    return;
  }
  ShowPopupOk(PopupContent::NoAds());
}

// The video's grant. Unlike the gold path it takes the amount from the current selection and
// touches no gold; the popup is hidden even if no kind is selected.
void C_LPopupSupporter::HandleMoreSupporter() {
  if (!ConfigDataHelper::GetBuyMoreSupporterConfig()) return;
  const BoosterType type = GetBoosterByToggle();
  if (KindOf(type)) SocketO_MoreSuppoter.Publish(AmountOf(type), type);
  GetGameObject()->SetActive(false);
}

void C_LPopupSupporter::HandlePurchaseSupporter(BoosterType boosterType, int32_t buyType) {
  // The popup does not wait for the report.
  PurchaseSupporterCall(boosterType, buyType).OnError(&IgnoreFailure);
}

Future<C_LPopupSupporter::Answer> C_LPopupSupporter::PurchaseSupporterCall(BoosterType boosterType, int32_t buyType) {
  // Type and buy type are captured by value, so the worker does not depend on the popup, which may
  // be closed right after the call.
  return Workers::Run([boosterType, buyType] { return C_DataManager::MoreSupporter(boosterType, buyType); });
}

// ---- the video

void C_LPopupSupporter::AdsAddListener() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The flag keeps a repeated link from adding the three listeners twice, which would run the
  // handlers twice for one notice.
  if (!ads || adsSubscribed_) return;
  Ref<Popup> self = SelfRef(this);
  ads->OnVideoLoaded.AddListener(Bind<&Popup::OnVideoLoaded>(self));
  ads->OnVideoFailedToLoad.AddListener(Bind<&Popup::OnVideoFailedToLoad>(self));
  ads->OnVideoRewarded.AddListener(Bind<&Popup::OnVideoRewarded>(self));
  adsSubscribed_ = true;
}

void C_LPopupSupporter::AdsRemoveListener() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads || !adsSubscribed_) return;
  Ref<Popup> self = SelfRef(this);
  // The delegates are built again with the same method and target as in AdsAddListener, so the two
  // lists must be changed together.
  ads->OnVideoLoaded.RemoveListener(Bind<&Popup::OnVideoLoaded>(self));
  ads->OnVideoFailedToLoad.RemoveListener(Bind<&Popup::OnVideoFailedToLoad>(self));
  ads->OnVideoRewarded.RemoveListener(Bind<&Popup::OnVideoRewarded>(self));
  adsSubscribed_ = false;
}

// Ad notices may come on any thread; the work is done on the main loop.
void C_LPopupSupporter::OnVideoLoaded() { TimeManager::ExecuteOnMainThread(Bind<&Popup::LoadedOnMain>(SelfRef(this))); }
void C_LPopupSupporter::OnVideoFailedToLoad() {
  TimeManager::ExecuteOnMainThread(Bind<&Popup::FailedOnMain>(SelfRef(this)));
}
void C_LPopupSupporter::OnVideoRewarded() {
  TimeManager::ExecuteOnMainThread(Bind<&Popup::RewardedOnMain>(SelfRef(this)));
}

void C_LPopupSupporter::LoadedOnMain() {
  // The popup may be destroyed between the notice and its turn on the main loop, so the test is
  // made here and not when the work is queued.
  if (!IsDestroyed()) SetText(adStatusTxt, ButtonContent::WatchAds());
}

void C_LPopupSupporter::FailedOnMain() {
  if (!IsDestroyed()) SetText(adStatusTxt, ButtonContent::Reload());
}

// Only a video this popup asked for grants: the battle's other offers share the ad service.
void C_LPopupSupporter::RewardedOnMain() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // Both tests are needed: the flag says this popup asked, and the type says the finished video
  // was of the kind it asked for.
  if (IsDestroyed() || !videoAsked_ || !ads || ads->rewardedVideoType != Video::Monetization) return;
  // Cleared before the grant, so a second reward notice for the same video returns above and
  // grants nothing more.
  videoAsked_ = false;
  // Reports the purchase first with buy type 1, then grants. HandleMoreSupporter hides the popup
  // but leaves the toggles alone, so LogAd still reads the same selection.
  HandlePurchaseSupporter(GetBoosterByToggle(), 1);
  HandleMoreSupporter();
  LogAd();
}

void C_LPopupSupporter::LogAd() {
  if (const Kind* k = KindOf(GetBoosterByToggle())) LogAsyncCall(k->adLog, false);
}

void C_LPopupSupporter::LogAsyncCall(int32_t type, bool isClick) {
  auto call = std::make_shared<LogAdCall>(LogAdCall{type, isClick});
  Workers::Run(Delegate<bool()>(Bind<&LogAdCall::Run>(call))).OnError(&IgnoreFailure);
}

// ---- the OK message inside the popup

namespace {

// The OK dialog's layer: the packaged one, else the menus' code-built one.
Ref<GameObject> PopupOkTemplate() {
  Ref<AssetsManager> assets = AssetsManager::Instance();
  Ref<GameObject> prefab =
      assets ? assets->LoadBundlePrefabOfLayer("E_LPopupOk") : AssetsManager::LoadPrefabOfLayer("E_LPopupOk");
  if (prefab) return prefab;
  // The code-built layer has to be registered under its path before it can be loaded by that path.
  // RegisterTemplate is called on each fallback.
  E_LPopupOk::RegisterTemplate();
  return Resources::Load(LayerTemplates::PathOf("E_LPopupOk"));
}

}  // namespace

void C_LPopupSupporter::ShowPopupOk(Str content) {
  // At most one dialog is open: the previous one is removed and unlinked before the new one takes
  // its place.
  HidePopupOk();
  Ref<GameObject> layer = LayerTemplates::Spawn(PopupOkTemplate(), GetTransform());
  if (!layer) return;
  Ref<::E_LPopupOk> entity = layer->GetComponent<::E_LPopupOk>();
  Ref<C_LPopupOk> ok = layer->GetComponent<C_LPopupOk>();
  if (!entity || !ok) {
    // A layer without both components could not be filled or closed through its message, so it is
    // destroyed and E_LPopupOk stays null.
    Destroy(layer);
    return;
  }
  E_LPopupOk = entity;
  // Set on the component itself: the new message links its value on its first frame only.
  ok->SetContent(std::move(content));
  // Lets the dialog close itself: its HideThis message ends in HidePopupOk, which destroys the
  // layer.
  ok->SocketO->HideThis->AddListener(Bind<&Popup::HidePopupOk>(SelfRef(this)));
}

void C_LPopupSupporter::HidePopupOk() {
  Ref<::E_LPopupOk> entity = E_LPopupOk;
  // Cleared before the listener is removed and the layer destroyed, so a repeated call finds
  // nothing and returns.
  E_LPopupOk = nullptr;
  if (!entity) return;
  if (Ref<C_LPopupOk> ok = entity->GetComponent<C_LPopupOk>())
    ok->SocketO->HideThis->RemoveListener(Bind<&Popup::HidePopupOk>(SelfRef(this)));
  Destroy(entity->GetGameObject());
}

// ---- the template

void E_LPopupSupporter::SocketLink() { C_LPopupSupporter = GetComponent<::C_LPopupSupporter>(); }

namespace {

// Returns the object it placed, so creating and placing fit in one expression.
Ref<GameObject> Placed(const Ref<GameObject>& g, Vector2 at, Vector2 size) {
  LayerTemplates::Place(g, at, size);
  return g;
}

Ref<Text> PlacedText(const Ref<GameObject>& parent, const std::string& name, Vector2 at, Vector2 size) {
  Ref<Text> t = LayerTemplates::AddText(parent, name, "");
  LayerTemplates::Place(t->GetGameObject(), at, size);
  return t;
}

Ref<Button> PlacedButton(const Ref<GameObject>& parent, const std::string& name, const Str& caption, Vector2 at,
                         Vector2 size) {
  Ref<Button> b = LayerTemplates::AddButton(parent, name, caption);
  LayerTemplates::Place(b->GetGameObject(), at, size);
  return b;
}

}  // namespace

void E_LPopupSupporter::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupSupporter");
  // A second registration is skipped, so calling this repeatedly is harmless.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    Ref<GameObject> root = LayerTemplates::Root("E_LPopupSupporter");
    Ref<::C_LPopupSupporter> popup = root->AddComponent<::C_LPopupSupporter>();
    Ref<GameObject> frame = Placed(
        LayerTemplates::AddPanel(root, "Frame", Color(0.12f, 0.16f, 0.24f, 1))->GetGameObject(), {0, 0}, {1000, 600});
    // All five toggles join this group, so turning one on turns the others off and the selection
    // stays single.
    Ref<ToggleGroup> group = frame->AddComponent<ToggleGroup>();
    // A local counterpart of Kind with only the widgets to build. The level member is null for the
    // bazooka, as it is in kKinds.
    struct Slot {
      const char* name;
      Ref<Toggle> Popup::*toggle;
      Ref<Text> Popup::*amount;
      Ref<GameObject> Popup::*lock;
      Ref<Text> Popup::*level;
    };
    const Slot slots[] = {
        {"Bzk", &Popup::BzkTgl, &Popup::BzkAmountTxt, &Popup::BzkLockObject, nullptr},
        {"RepairKit", &Popup::RepairKitTgl, &Popup::RepairKitAmountTxt, &Popup::RKLockObject,
         &Popup::repairKitUnlockLvText},
        {"Infantry", &Popup::InfantryTgl, &Popup::InfantryAmountTxt, &Popup::ASLockObject,
         &Popup::armySupportUnlockLvText},
        {"Helicopter", &Popup::HelicopterTgl, &Popup::HelicopterAmountTxt, &Popup::HSLockObject,
         &Popup::helicopterSupportUnlockLvText},
        {"Napalm", &Popup::NapalmTgl, &Popup::NapalmAmountTxt, &Popup::NSLockObject, &Popup::napalmStrikeUnlockLvText},
    };
    // Five slots, 200 apart and 180 wide, are centred at -400, -200, 0, 200 and 400. The outer
    // edges reach 490 on either side, just inside the frame's half width of 500.
    float x = -400;
    for (const Slot& s : slots) {
      Ref<GameObject> g =
          Placed(RectTransform::Create(std::string(s.name) + "Tgl", frame->GetTransform()), {x, 120}, {180, 200});
      g->AddComponent<Image>();
      Ref<Toggle> toggle = g->AddComponent<Toggle>();
      toggle->SetGroup(group.Get());
      (*popup).*s.toggle = toggle;
      (*popup).*s.amount = PlacedText(g, "Amount", {0, -60}, {160, 40});
      Ref<GameObject> lock =
          Placed(LayerTemplates::AddPanel(g, "Lock", Color(0, 0, 0, 0.6f))->GetGameObject(), {0, 0}, {180, 200});
      // Hidden until Init decides, per kind, whether the mark shows.
      lock->SetActive(false);
      (*popup).*s.lock = lock;
      // The level text is a child of the lock panel, so it appears and disappears with it.
      if (s.level) (*popup).*s.level = PlacedText(lock, "UnlockLv", {0, -20}, {160, 40});
      x += 200;
    }
    popup->descriptionTxt = PlacedText(frame, "Description", {0, -60}, {900, 60});
    popup->CloseBtn1 = PlacedButton(frame, "CloseBtn1", "X", {460, 260}, {60, 60});
    popup->CloseBtn2 = PlacedButton(root, "CloseBtn2", "", {0, 0}, {1920, 1080});
    // This close button covers the whole 1920 by 1080 area. As first sibling it lies behind the
    // frame, so a tap beside the frame closes the popup while the toggles and buttons in the frame
    // stay reachable.
    popup->CloseBtn2->GetTransform()->SetAsFirstSibling();
    popup->GoldPurchaseBtn = PlacedButton(frame, "GoldPurchaseBtn", "0", {-160, -200}, {260, 80});
    // The button's own caption serves as the price text, so HandleGoldPurchase replaces the "0"
    // given above.
    popup->GoldPurchaseTxt = popup->GoldPurchaseBtn->GetGameObject()->GetComponentInChildren<Text>(true);
    popup->WatchAdsBtn = PlacedButton(frame, "WatchAdsBtn", ButtonContent::WatchAds(), {160, -200}, {260, 80});
    // Likewise the caption of the video button, which the loaded and failed notices switch between
    // the watch and reload texts.
    popup->adStatusTxt = popup->WatchAdsBtn->GetGameObject()->GetComponentInChildren<Text>(true);
    Ref<E_LPopupSupporter> entity = root->AddComponent<E_LPopupSupporter>();
    LayerTemplates::Finish(entity, {popup}, false, 0, false);
    return root;
  });
}
