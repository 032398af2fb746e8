/*
 * Runs the player's death from the first notice to either a revival or the failed end. A death
 * arrives through LocalPlayerDead or GenerateBattleActivity2, and both lead to Show, which starts
 * ShowSequence unless an offer is already up. From there the paid, rewarded and free ways back end
 * in OnRespawnPVE or OnRespawnPVP, while giving up, by a press or by a count-down, ends in
 * SkipViewShooterClicked. The flags isShowing and isRespawning and the stored coroutine handles
 * are shared by these paths: whichever path finishes first has to stop the others, or a revived
 * player would still be sent to the end of the game.
 */
#include "battle/result/UIDeath.h"

#include <algorithm>
#include <string>

#include "battle/ButtonClicks.h"
#include "battle/flow/BotManager.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/GameClient.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/player/UIItemLoading.h"
#include "battle/result/KilledByI2.h"
#include "battle/result/LeavingBattle.h"
#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/io/Network.h"
#include "engine/ui/RectTransform.h"
#include "framework/Delegate.h"
#include "framework/VelmorExtensions.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/data/C_DataManager.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/CompositeFormat.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using VelmorFW::EventDriven::Bind;
using DamageSlot = Korvane::ConfigData::Enums::DamageSlot;
using Video = AdmobManager::RewardedVideoType;

namespace {
// Seconds of a count-down whose battle setting cannot be read.
constexpr int32_t kDefaultEndWait = 15;
constexpr float kFadeSeconds = 12;
constexpr float kFadeAlpha = 0.7f;
// The ad log's placement of the revival video.
constexpr int32_t kAdPlacementRespawn = 9;

// A null widget is skipped, so callers need not check which parts the scene has. The switch is on
// the game object, so child labels go with their button.
void SetShown(const Ref<Component>& c, bool shown) {
  if (c) c->GetGameObject()->SetActive(shown);
}
void SetText(const Ref<Text>& t, Str text) {
  if (t) t->SetText(std::move(text));
}
// Reads the object's own switch, not whether its parents are visible.
bool ShownSelf(const Ref<Component>& c) { return c && c->GetGameObject()->ActiveSelf(); }

// A hidden count-down widget: its picture and seconds on an object it shows while it counts.
Ref<UIItemLoading> AddLoading(const Ref<GameObject>& root, const std::string& name) {
  using T = LayerTemplates;
  Ref<GameObject> g = RectTransform::Create(name, root->GetTransform());
  Ref<UIItemLoading> loading = g->AddComponent<UIItemLoading>();
  loading->ItemLoading = RectTransform::Create("ItemLoading", g->GetTransform());
  loading->sp_ItemLoading = T::AddPanel(loading->ItemLoading, "Fill", Color::White());
  loading->txt_Countdown = T::AddText(loading->ItemLoading, "Countdown", "");
  // Just the inner object is hidden; the one carrying the component stays active until someone
  // switches it off.
  loading->ItemLoading->SetActive(false);
  return loading;
}
}  // namespace

Ref<GameObject> UIDeath::CreatePanel() {
  using T = LayerTemplates;
  Ref<GameObject> root = T::Root("UIDeath");
  Ref<UIDeath> death = root->AddComponent<UIDeath>();
  death->deathAnim = RectTransform::Create("DeathAnim", root->GetTransform());
  Ref<GameObject> background = RectTransform::Create("BackgroundEffect", root->GetTransform());
  death->backgroundEffectImg = background->AddComponent<Image>();
  // The picture is turned off as a component here, and the later code likewise uses SetEnabled on
  // it, not SetActive on its object.
  death->backgroundEffectImg->SetEnabled(false);
  death->endGameLoading = T::AddText(root, "EndGameLoading", "");
  death->killedByTxt = T::AddText(root, "KilledBy", "");
  death->respawnRemainTxt = T::AddText(root, "RespawnRemain", "");
  death->respawnByPVE = T::AddText(root, "RespawnByPVE", "");
  death->skipViewShooterBtn = T::AddButton(root, "SkipViewShooter", "");
  death->skipToEndGameBtn = T::AddButton(root, "SkipToEndGame", "");
  death->respawnWithAdPVEBtn = T::AddButton(root, "RespawnWithAdPVE", "");
  death->adStatusTxt = T::AddText(death->respawnWithAdPVEBtn->GetGameObject(), "AdStatus", "");
  death->respawnWithGoldPVEBtn = T::AddButton(root, "RespawnWithGoldPVE", "");
  death->goldRespawnPvETxt = T::AddText(death->respawnWithGoldPVEBtn->GetGameObject(), "GoldPrice", "");
  death->respawnLoading = AddLoading(root, "RespawnLoading");
  death->respawnLoading2 = AddLoading(root, "RespawnLoading2");
  death->respawnLoading3 = AddLoading(root, "RespawnLoading3");
  death->respawnWithCashPVPBtn = T::AddButton(root, "RespawnWithCashPVP", "");
  death->respawnWithGoldPVPBtn = T::AddButton(root, "RespawnWithGoldPVP", "");
  death->respawnWithGoldPVPBtn2 = T::AddButton(root, "RespawnWithGoldPVP2", "");
  death->goldRespawnPvPTxt2 = T::AddText(death->respawnWithGoldPVPBtn2->GetGameObject(), "GoldPrice", "");
  // The first two count-down widgets are missing from this list because AddLoading has already
  // hidden their inner object. The third is hidden as a whole, and RespawnPVPSequence switches it
  // on when it is needed.
  for (const Ref<Component>& c : std::initializer_list<Ref<Component>>{
           death->endGameLoading, death->respawnByPVE, death->skipViewShooterBtn, death->skipToEndGameBtn,
           death->respawnWithAdPVEBtn, death->respawnWithGoldPVEBtn, death->respawnLoading3,
           death->respawnWithCashPVPBtn, death->respawnWithGoldPVPBtn, death->respawnWithGoldPVPBtn2})
    SetShown(c, false);
  return root;
}

void UIDeath::Awake() {
  Ref<UIDeath> self = GetComponent<UIDeath>();
  // Registered here and not in OnEnable, so the query keeps its answer while the screen is
  // disabled; OnDestroy takes it back.
  SocketO_Respawning.Register(Bind<&UIDeath::GetRespawning>(self));
}

void UIDeath::Start() {
  // One death screen per battle: the battle's revival counts start here.
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) {
    player->GoldReSpawn = 0;
    player->CashReSpawn = 0;
    player->AmountReSpawn = 0;
  }
  if (deathAnim) deathAnim->SetActive(false);
  // The buttons may already be bound at this point, which is why CheckCash rebinds them when it
  // swaps the fields.
  CheckCash();
  respawnConfig = ConfigDataHelper::data ? ConfigDataHelper::GetShoreHoldReSpawnConfig() : nullptr;
  // Without a configuration the limit is 0, and the first death then goes straight to
  // WaitAndShowEndGame(0) with no offer.
  maxPvERespawn = respawnConfig ? respawnConfig->MaxRespawn : 0;
}

void UIDeath::OnEnable() {
  SetText(killedByTxt, "");
  Ref<UIDeath> self = GetComponent<UIDeath>();
  SocketO_BattleActivity2.Register(Bind<&UIDeath::GenerateBattleActivity2>(self));
  SocketO_LocalPlayerDead.Register(Bind<&UIDeath::LocalPlayerDead>(self));
  SocketO_Timer.Register(Bind<&UIDeath::OnTimerChanged>(self));
  BindButtons(true);
  if (Ref<AdmobManager> ads = AdmobManager::Instance()) {
    ads->OnVideoLoaded.AddListener(Bind<&UIDeath::OnVideoLoaded>(self));
    ads->OnVideoFailedToLoad.AddListener(Bind<&UIDeath::OnVideoFailedToLoad>(self));
    ads->OnVideoRewarded.AddListener(Bind<&UIDeath::OnVideoRewarded>(self));
    // Remembers that the listeners were really added, so OnDisable removes them just in that case.
    adListened_ = true;
  }
}

// Adding and removing go through one table, so what is bound and what is unbound stay the same
// pairs. A new button belongs in this table, not in OnEnable.
void UIDeath::BindButtons(bool add) {
  using Click = UiCall<>;
  Ref<UIDeath> self = GetComponent<UIDeath>();
  // In the layout without cash revival both gold fields name one button, which is bound once.
  const Ref<Button> secondGold = respawnWithGoldPVPBtn2 != respawnWithGoldPVPBtn ? respawnWithGoldPVPBtn2 : nullptr;
  BindButtonClicks(
      {
          {skipViewShooterBtn, Click::Bind<&UIDeath::SkipViewShooterClicked>(self)},
          {respawnWithCashPVPBtn, Click::Bind<&UIDeath::ReSpawnWithCashPVPClicked>(self)},
          {respawnWithGoldPVPBtn, Click::Bind<&UIDeath::ReSpawnWithGoldPVPClicked>(self)},
          {secondGold, Click::Bind<&UIDeath::ReSpawnWithGoldPVPClicked>(self)},
          {respawnWithAdPVEBtn, Click::Bind<&UIDeath::ReSpawnWithAdPVEClicked>(self)},
          {respawnWithGoldPVEBtn, Click::Bind<&UIDeath::ReSpawnWithGoldPVEClicked>(self)},
          {skipToEndGameBtn, Click::Bind<&UIDeath::SkipToEndGameClicked>(self)},
      },
      add);
  // CheckCash reads this to know whether it has to move bindings.
  buttonsBound_ = add;
}

void UIDeath::CheckCash() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // Cash equal to the price is enough: at a price of 20, a balance of 20 returns here and 19 goes
  // on to the swap.
  if (!player || player->Cash >= CashPrice()) return;
  // The swap needs the whole second set; if one part is absent the first layout stays as it is.
  if (!respawnLoading2 || !respawnWithGoldPVPBtn2 || !goldRespawnPvPTxt2) return;
  // The buttons are bound by the fields: the swap keeps the bindings on the buttons now named.
  const bool bound = buttonsBound_;
  // Unbinding has to come before the fields change, because BindButtons finds the buttons through
  // them. Done later, the first gold button would keep its click listener with no field left to
  // remove it by.
  if (bound) BindButtons(false);
  respawnLoading = respawnLoading2;
  respawnWithGoldPVPBtn = respawnWithGoldPVPBtn2;
  if (bound) BindButtons(true);
}

void UIDeath::OnDisable() {
  Ref<UIDeath> self = GetComponent<UIDeath>();
  SocketO_BattleActivity2.UnRegister();
  SocketO_LocalPlayerDead.UnRegister();
  SocketO_Timer.UnRegister();
  BindButtons(false);
  if (adListened_) {
    // The manager is looked up again, since it may be gone by the time the screen is disabled.
    if (Ref<AdmobManager> ads = AdmobManager::Instance()) {
      ads->OnVideoLoaded.RemoveListener(Bind<&UIDeath::OnVideoLoaded>(self));
      ads->OnVideoFailedToLoad.RemoveListener(Bind<&UIDeath::OnVideoFailedToLoad>(self));
      ads->OnVideoRewarded.RemoveListener(Bind<&UIDeath::OnVideoRewarded>(self));
    }
    adListened_ = false;
  }
}

void UIDeath::OnDestroy() {
  // The registrations hold the screen; dropping them lets it go with the scene.
  SocketO_Respawning.UnRegister();
  // These calls drop the listeners that others attached to this screen's messages and conditions,
  // unlike the single registration released above.
  SocketO_AddMoreTime.RemoveAllListener();
  SocketO_NewRound.RemoveAllListener();
  SocketO_MatchEnd.RemoveAllListener();
  SocketO_SkipViewShooter.RemoveAllListener();
  SocketO_ShowEndGameFail.RemoveAllListener();
  SocketO_ConditionMatchEnd.RemoveAllListener();
  SocketO_ConditionEndGame.RemoveAllListener();
  SocketO_ConditionMoreTime.RemoveAllListener();
}

bool UIDeath::MatchIsOver() {
  // The hub links every one of them; a condition that nothing answers holds.
  return SocketO_ConditionMatchEnd.IsCan() || SocketO_ConditionEndGame.IsCan() || SocketO_ConditionMoreTime.IsCan();
}

void UIDeath::LocalPlayerDead(bool isDead) {
  // A false notice does nothing here: the revival methods clear the death view and its flags
  // themselves.
  if (isDead && !MatchIsOver()) Show(PlayerManager::WeaponId);
}

// The feed carries the victim as text, so the local player is recognised by rebuilding the same
// label. Level 12 and the name Ann give "Lv.12 Ann", and the comparison is exact, so this format
// must stay equal to the one used by the feed. A null victim becomes an empty string and can't
// match, as the label starts with "Lv.".
void UIDeath::GenerateBattleActivity2(BattleActivity activity) {
  if (MatchIsOver() || !activity.isDead) return;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player) return;
  const std::string label =
      "Lv." + std::to_string(player->AccountLevel) + " " + std::string(player->AccountName.ValueOr(""));
  if (activity.victim.ValueOr("") == label) Show(activity.weaopnId);
}

void UIDeath::Show(int32_t weaponId) {
  // One death reported twice (the kill feed and the player's own notice) is one offer.
  if (isShowing) return;
  // After giving up, isShowing is already false while the old sequence may still be waiting to
  // clear the caption. Stopping it keeps it from blanking the caption of the new death.
  if (showSequence_) StopCoroutine(showSequence_);
  showSequence_ = StartCoroutine(ShowSequence(weaponId));
}

Routine UIDeath::ShowSequence(int32_t) {
  // Set before the first wait, so a second notice that arrives while the sequence waits for the
  // end of the frame is turned away by Show.
  isShowing = true;
  co_await WaitForEndOfFrame();
  Show();
  if (maxPvERespawn < 1) {
    StartCoroutine(WaitAndShowEndGame(0));
  } else {
    // The count falls when the offer is made, not when it is taken. With a limit of 3, the first
    // death shows 2 remaining, the third shows 0, and the fourth goes to the end without an offer.
    maxPvERespawn -= 1;
    SetText(respawnRemainTxt, Str(std::to_string(maxPvERespawn)));
    SetShown(skipToEndGameBtn, true);
    SetShown(respawnWithAdPVEBtn, true);
    Ref<ExtendedPlayerData> player = Config::PlayerData;
    // The gold button and the respawnByPVE text exclude each other: exactly one is asked for,
    // depending on whether the gold covers the price.
    const bool goldShown = player && player->Gold >= GoldPrice();
    SetShown(respawnWithGoldPVEBtn, goldShown);
    SetShown(respawnByPVE, !goldShown);
    Ref<AdmobManager> ads = AdmobManager::Instance();
    SetText(adStatusTxt, ads && ads->RewardVideoIsLoaded() ? UITextContent::Respawn() : ButtonContent::Reload());
    SetText(goldRespawnPvETxt, Str(std::to_string(GoldPrice())));
    // The handle is kept so that StopSequences can cancel the count-down when the player revives.
    endCountdown_ = StartCoroutine(EndGamePVE());
  }
  co_await WaitForSeconds(2);
  if (deathAnim) deathAnim->SetActive(false);
  // Together with the two seconds above, the caption stays for six seconds.
  co_await WaitForSeconds(4);
  SetText(killedByTxt, "");
  // The routine is finishing, so its handle is dropped and nobody tries to stop it afterwards.
  showSequence_ = Coroutine();
}

void UIDeath::Show() {
  Str shooterName = "";
  bool isNormalBot = true;
  // The wording just decides whether a caption appears; the text shown is the fixed one below. An
  // empty wording, as for shooter -5, leaves the caption blank.
  Str wording = GetKilledBy(shooterName, isNormalBot);
  if (!PlayerManager::LocalPlayerKilledBy.IsNullOrEmpty() && !wording.IsNullOrEmpty())
    SetText(killedByTxt, UITextContent::GetI2("you_destroyed"));
}

// Works from the most specific case to the most general: living player, special shooter ids, the
// player himself, then a bot hit by damage slot. Both output values are reset first, so each early
// return leaves them defined.
Str UIDeath::GetKilledBy(Str& shooterName, bool& isNormalBot) {
  shooterName = "";
  isNormalBot = true;
  if (InfoExtensions::GetHealth() > 0) return InGameContent::KilledBy();
  const int32_t shooter = InfoExtensions::GetShooterId();
  if (shooter == -21) {
    Str name = "";
    try {
      Ref<ExtendedPlayerData> player = Config::PlayerData;
      if (List<Ref<Korvane::ConfigData::Models::ModeShoreHoldConfig>> modes = ConfigDataHelper::GetShoreHoldConfig()) {
        for (const auto& mode : *modes) {
          // The stage name comes from the first mode whose score equals the player's current one.
          // No match or an exception leaves the name empty, and the message is still formatted.
          if (mode && mode->FightConfig && player && mode->FightConfig->Score == player->CurrentShoreHoldScore) {
            name = VelmorExtensions::ToTitle(UITextContent::GetI2(mode->FightConfig->Name));
            break;
          }
        }
      }
    } catch (const std::exception&) {
      name = "";
    }
    return CompositeFormat::Format(InGameContent::MissionComplete(), {name});
  }
  if (shooter == -10) return InGameContent::DiedBy();
  if (shooter == InfoExtensions::GetLocalPlayerID()) return InGameContent::KillMyself();
  // These ids give no wording, which makes Show leave the caption alone. They must return before
  // the bot lookup and the damage switch below.
  if (shooter == -5 || shooter == -20 || shooter == -30) return "";
  if (Ref<BotManager> bots = BotManager::Instance()) {
    if (Ref<BotNetwork> bot = bots->GetBotNetwork(shooter); bot && bot->Profile) {
      shooterName = bot->Profile->Name;
      try {
        // If the kind is missing or reading it throws, isNormalBot keeps the true set at the top.
        if (auto kind = bot->Kind()) isNormalBot = kind->IsSoldier();
      } catch (const std::exception&) {
      }
    }
  }
  switch (InfoExtensions::GetDamageSlot()) {
    case DamageSlot::Head:
      return KilledByI2::Headshot();
    case DamageSlot::WallHead:
      return KilledByI2::WallHead();
    case DamageSlot::WallBody:
    case DamageSlot::WallAutopodium:
      return KilledByI2::WallBody();
    case DamageSlot::Eye:
      return KilledByI2::Eyeshot();
    case DamageSlot::WallEye:
      return KilledByI2::WallEye();
    case DamageSlot::Heart:
      return KilledByI2::Heartshot();
    case DamageSlot::WallHeart:
      return KilledByI2::WallHeart();
    default:
      return InGameContent::KilledBy();
  }
}

int32_t UIDeath::GoldPrice() { return ConfigDataHelper::data ? ConfigDataHelper::GetGoldRespawn() : 100; }

// A price of 0 without data means CheckCash finds a zero balance sufficient and keeps the layout
// with cash revival.
int32_t UIDeath::CashPrice() { return ConfigDataHelper::data ? ConfigDataHelper::GetCashRespawn() : 0; }

// The free-revival count-down, respawnCountdown_, is not in this list either; OnRespawnPVP ends it
// itself. Handles are cleared after stopping, so calling this twice does no harm.
void UIDeath::StopSequences() {
  // The failed end, once asked for, is not called back by a late revival.
  for (Coroutine* c : {&endCountdown_, &fallback_, &showSequence_}) {
    if (*c) StopCoroutine(*c);
    *c = Coroutine();
  }
}

void UIDeath::ReSpawnWithAdPVEClicked() {
  if (Network::InternetReachability() == NetworkReachability::NotReachable) {
    if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance())
      client->ShowPopupOk.Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  // A time of 0 means no press yet, and the second condition lets that first press through. After
  // a press at 10.0 seconds, one at 10.6 is ignored and one at 11.0 is taken.
  if (Time::TimeSinceStart() - timeAdsButtonClicked < 1 && timeAdsButtonClicked > 0) return;
  timeAdsButtonClicked = Time::TimeSinceStart();
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
  LogAsyncCall(kAdPlacementRespawn, true);
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (ads && ads->RewardVideoIsLoaded()) {
    // The count-down to the end must not run out behind the video, and an earlier press's fallback
    // is replaced, not doubled.
    StopSequences();
    // OnVideoRewarded and OnRespawnPVE both refuse to act unless this is set, so it has to be true
    // before the video starts.
    isRespawning = true;
    // Without a reward within three seconds the player gives up.
    fallback_ = StartCoroutine(WaitAndShowEndGame(3));
    ads->ShowRewardVideo(Video::Respawn);
    return;
  }
  // With no video ready one is requested and the player is told. The count-down goes on, since
  // StopSequences was not called.
  if (ads) ads->RequestRewardedVideo(Video::Respawn);
  if (Ref<Netwrok::GameClient> client = Netwrok::GameClient::Instance())
    client->ShowPopupOk.Publish(PopupContent::NoAds());
}

void UIDeath::OnVideoLoaded() {
  // Outside a pending revival the label keeps what ShowSequence wrote.
  if (isRespawning) SetText(adStatusTxt, UITextContent::Respawn());
}

void UIDeath::OnVideoFailedToLoad() {
  if (isRespawning) SetText(adStatusTxt, ButtonContent::Loading());
}

void UIDeath::OnVideoRewarded() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The manager reports rewards for other kinds of video too, and those must not revive the
  // player.
  if (!ads || ads->rewardedVideoType != Video::Respawn) return;
  // A reward that comes after the fallback has given up finds no revival pending: the way to the
  // end of the game that is already running must go on.
  if (!isRespawning || !IsActiveAndEnabled()) return;
  // This cancels the three-second fallback, which would otherwise make the revived player give up.
  // OnRespawnPVE does not stop the sequences itself.
  StopSequences();
  OnRespawnPVE(false);
  LogAsyncCall(kAdPlacementRespawn, false);
  // A video watched for a revival also counts as one of the day's free ads.
  StaticAdRewardFree();
}

void UIDeath::LogAsyncCall(int32_t type, bool isClick) { leaving_battle::LogAd(type, isClick); }

void UIDeath::StaticAdRewardFree() {
  Workers::Run([] { C_DataManager::StaticAdRewardFree(); }).OnError([](std::exception_ptr) {});
}

void UIDeath::ReSpawnWithGoldPVEClicked() {
  // The flag is raised before paying because OnRespawnPVE returns at once without it. PayRespawn
  // lowers it again when the purse holds too little.
  isRespawning = true;
  GoldRespawnButtonClicked();
}

void UIDeath::ReSpawnWithGoldPVPClicked() {
  isRespawning = true;
  GoldRespawnButtonClicked();
}

void UIDeath::ReSpawnWithCashPVPClicked() {
  isRespawning = true;
  CashRespawnButtonClicked();
}

void UIDeath::RespawnUnpaid() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // A missing account record takes the PvE road below, the same as a PvE mode.
  if (player && !player->IsPVEMode()) {
    OnRespawnPVP(false, false);
    return;
  }
  // The PvP branch needs no such call, because OnRespawnPVP stops the sequences on its own.
  StopSequences();
  OnRespawnPVE(false);
}

void UIDeath::GoldRespawnButtonClicked() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // The purse is a pointer into the account record, so the deduction in PayRespawn changes the
  // account directly.
  PayRespawn(player ? &player->Gold : nullptr, &UIDeath::GoldPrice, &InGameContent::NotEnoughtGold, true);
}

void UIDeath::CashRespawnButtonClicked() {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  // After a payment the rest may no longer cover another revival: 50 cash at a price of 30 leaves
  // 20, and CheckCash then switches to the gold layout.
  if (PayRespawn(player ? &player->Cash : nullptr, &UIDeath::CashPrice, &PopupContent::NotEnoughCash, false))
    CheckCash();
}

bool UIDeath::PayRespawn(int64_t* purse, int32_t (*price)(), Str (*tooLittle)(), bool gold) {
  if (!purse) {
    // Nothing to pay with: the revival is free rather than lost.
    RespawnUnpaid();
    return false;
  }
  int32_t due = 0;
  try {
    due = price();
  } catch (const std::exception&) {
    RespawnUnpaid();
    return false;
  }
  // With 80 gold and a price of 100 nothing is deducted, the pending mark is cleared and the offer
  // stays open with its count-down running.
  if (*purse < due) {
    isRespawning = false;
    ShowPopupOk(tooLittle());
    return false;
  }
  // Paid locally; the battle result reports the gold and cash revivals.
  *purse -= due;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (player && player->IsPVEMode()) {
    StopSequences();
    OnRespawnPVE(gold);
  } else {
    // Exactly one of the two arguments is true, so one payment raises one counter.
    OnRespawnPVP(gold, !gold);
  }
  return true;
}

// The death view's offers, its killer's name and its animation, which every revival takes away.
void UIDeath::HideDeathView() {
  SetShown(respawnWithGoldPVEBtn, false);
  SetShown(respawnWithAdPVEBtn, false);
  SetShown(skipToEndGameBtn, false);
  SetShown(skipViewShooterBtn, false);
  SetShown(respawnByPVE, false);
  SetText(killedByTxt, "");
  if (deathAnim) deathAnim->SetActive(false);
}

void UIDeath::OnRespawnPVE(bool isGold) {
  // The flag is cleared further down, so a second call for the same death does nothing: one
  // request gives one revival.
  if (!isRespawning) return;
  const float health = respawnConfig ? respawnConfig->Health : 1.0f;
  InfoExtensions::Respawn(health);
  InfoExtensions::SetProtect(respawnConfig ? static_cast<float>(respawnConfig->ProtectTime) : 0.0f);
  isRespawning = false;
  // Until this is cleared, Show would take the next death for a repeat of this one.
  isShowing = false;
  SetShown(endGameLoading, false);
  if (backgroundEffectImg) backgroundEffectImg->SetEnabled(false);
  HideDeathView();
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (isGold) {
    if (player) player->GoldReSpawn += 1;
  } else if (currentTimer != 0) {
    SocketO_AddMoreTime.Publish(currentTimer);
  }
  // Counts gold revivals as well: one by video and one by gold leave AmountReSpawn at 2 and
  // GoldReSpawn at 1. The end screen reports this number after a defeat.
  if (player) player->AmountReSpawn += 1;
}

// Unlike the PvE road this does not ask for isRespawning, because the free revival at the end of
// the count-down comes without a press. It passes two false values then, and neither counter
// moves.
void UIDeath::OnRespawnPVP(bool isGold, bool isCash) {
  InfoExtensions::Respawn(1);
  SocketO_NewRound.Publish(-1);
  if (backgroundEffectImg) backgroundEffectImg->SetEnabled(false);
  SetShown(respawnWithCashPVPBtn, false);
  SetShown(respawnWithGoldPVPBtn, false);
  SetShown(respawnWithGoldPVPBtn2, false);
  if (respawnLoading) respawnLoading->Disable();
  if (respawnCountdown_) StopCoroutine(respawnCountdown_);
  respawnCountdown_ = Coroutine();
  SetShown(respawnLoading3, false);
  // The death view's own offer and its count-down to the end go too: a revived player's battle
  // must not end as given up.
  StopSequences();
  SetShown(endGameLoading, false);
  HideDeathView();
  if (Ref<ExtendedPlayerData> player = Config::PlayerData) {
    if (isGold) player->GoldReSpawn += 1;
    if (isCash) player->CashReSpawn += 1;
  }
  isRespawning = false;
  isShowing = false;
}

void UIDeath::OnRespawnPVPFree() {
  // The count-down calls this as it ends: it is finishing, not to be stopped from inside.
  respawnCountdown_ = Coroutine();
  OnRespawnPVP();
}

void UIDeath::RespawnPVP() {
  // A repeated call restarts the count-down, so two of them can't both end in a free revival.
  if (respawnCountdown_) StopCoroutine(respawnCountdown_);
  respawnCountdown_ = StartCoroutine(RespawnPVPSequence());
}

Routine UIDeath::RespawnPVPSequence() {
  // The default covers both a missing setting and a read that throws.
  float wait = kDefaultEndWait;
  try {
    Ref<Korvane::ConfigData::Models::BattleConfig> battle = ConfigDataHelper::GetBattleConfig();
    if (battle && battle->PVPConfig) wait = static_cast<float>(battle->PVPConfig->TimeRespawn);
  } catch (const std::exception&) {
    wait = kDefaultEndWait;
  }
  Ref<UIItemLoading> loading = respawnLoading;
  // After CheckCash has swapped the fields, respawnLoading is already the second widget. The third
  // takes over when neither paid button is switched on.
  if (respawnLoading3 && !ShownSelf(respawnWithCashPVPBtn) && !ShownSelf(respawnWithGoldPVPBtn)) {
    loading = respawnLoading3;
    SetShown(loading, true);
  }
  // The widget calls the free revival at its end; hidden by a paid revival first, it does not.
  if (loading) co_await loading->CoolingDown(wait, Bind<&UIDeath::OnRespawnPVPFree>(GetComponent<UIDeath>()), "");
  respawnCountdown_ = Coroutine();
}

Routine UIDeath::EndGamePVE() {
  int32_t wait = kDefaultEndWait;
  try {
    Ref<Korvane::ConfigData::Models::BattleConfig> battle = ConfigDataHelper::GetBattleConfig();
    if (battle && battle->PVEConfig) wait = battle->PVEConfig->TimeEnd;
  } catch (const std::exception&) {
    wait = kDefaultEndWait;
  }
  if (backgroundEffectImg) {
    backgroundEffectImg->SetEnabled(true);
    backgroundEffectImg->color.a = 0;
  }
  SetShown(endGameLoading, true);
  // A setting of 0 or less skips the loop and gives up at once.
  for (int32_t left = wait; left > 0; --left) {
    SetText(endGameLoading, Str(std::to_string(left)));
    co_await WaitForSeconds(1);
    // The backdrop darkens over the first 12 seconds and then holds. With a wait of 15, the first
    // second gives 0.7 * 1 / 12, about 0.06; at left = 4 the factor is 12 / 12 and the value is
    // the full 0.7.
    if (backgroundEffectImg)
      backgroundEffectImg->color.a = kFadeAlpha * std::min(1.0f, static_cast<float>(wait - left + 1) / kFadeSeconds);
  }
  SetShown(endGameLoading, false);
  // Cleared before the call below, which stops whatever endCountdown_ holds and would otherwise
  // stop this very routine from inside.
  endCountdown_ = Coroutine();
  SkipViewShooterClicked();
}

// The common end of the skip buttons, the count-down and the video fallback. Both flags fall
// first, so a reward that arrives from now on finds no revival pending.
void UIDeath::SkipViewShooterClicked() {
  isRespawning = false;
  isShowing = false;
  // Whichever way the player gives up, the other ways stop: the failed end is asked for once.
  if (endCountdown_) StopCoroutine(endCountdown_);
  if (fallback_) StopCoroutine(fallback_);
  endCountdown_ = fallback_ = Coroutine();
  SetShown(skipViewShooterBtn, false);
  SetShown(skipToEndGameBtn, false);
  SetShown(respawnWithAdPVEBtn, false);
  SetShown(respawnWithGoldPVEBtn, false);
  SocketO_SkipViewShooter.Publish();
  // The handle is kept once the wait has begun, so giving up again during it does not start a
  // second one.
  if (IsActiveAndEnabled() && !endGameFail_) endGameFail_ = StartCoroutine(EndGameFail());
}

Routine UIDeath::EndGameFail() {
  if (backgroundEffectImg) backgroundEffectImg->SetEnabled(true);
  co_await WaitForSeconds(5);
  SocketO_ShowEndGameFail.Publish();
}

// Serves two cases: no revivals left, with a wait of 0, and a video without a reward, with a wait
// of 3.
Routine UIDeath::WaitAndShowEndGame(float second) {
  if (backgroundEffectImg) backgroundEffectImg->SetEnabled(true);
  co_await WaitForSeconds(second);
  // As in EndGamePVE, the routine forgets its own handle before calling a method that stops it.
  fallback_ = Coroutine();
  SkipViewShooterClicked();
}

void UIDeath::ShowPopupOk(Str content) {
  // The hub's dialog holds the battle while it is open, as the death screen's own would.
  if (std::shared_ptr<HubPopupOk> hub = HubPopupOk::Current()) hub->ShowPopupOk(std::move(content));
}
