/*
 * Fills and runs the recycled cells of the quest lists, in a plain form and a daily form. A list
 * hands over its shared context and its records, and UpdateContent copies a changed record into
 * the cell. ShowRecord then joins the copy with the configured quest, info and attribute tables to
 * set the texts, bar, reward and button. It also leaves behind the state a later click reads:
 * isClaim, okAction, popupConfirmEnum and currentItemId. Clicks go back out through the callbacks
 * of the context, apart from the daily cell's ad button, which also calls the ad and logging
 * services itself.
 */
#include "ui/screens/quests/QuestCells.h"

#include <algorithm>
#include <string>
#include <utility>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/io/Workers.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/download/AssetsManager.h"
#include "ui/BattleHooks.h"
#include "ui/screens/hub/ItemReward.h"
#include "ui/shell/Pictures.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using namespace services_detail;
using QuestType = CE::QuestType;
using RewardType = CE::RewardType;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {

// Sub-kinds of the quest kinds the cells tell apart.
constexpr int32_t kTopInManyBattle = 4, kTopInManyBattleContinuous = 5;
// These numbers have a meaning only together with a quest type: 4 is kTopInManyBattle under
// PlayTime but kZdScore under ReachPoint. A check on the number must therefore test the type as
// well.
constexpr int32_t kRank = 2, kPveScore = 3, kZdScore = 4;

bool IsScoreQuest(QuestType type, int32_t info) {
  return type == QuestType::ReachPoint && (info == kPveScore || info == kZdScore);
}

// Works byte by byte, and a null string comes back empty. The lambda takes unsigned char because
// std::toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes.
Str Upper(const Str& s) {
  std::string t = s.ValueOr("");
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return Str(t);
}

// Each word's first letter upper-cased.
Str TitleCase(const Str& s) {
  std::string t = s.ValueOr("");
  bool start = true;
  // Only a space starts a new word and only a to z are changed, so "old-town hall" becomes
  // "Old-town Hall" and other bytes pass through as they are.
  for (char& c : t) {
    if (start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    start = c == ' ';
  }
  return Str(t);
}

// For background calls whose failure must not reach the player, such as the ad log.
void IgnoreFailure(std::exception_ptr) {}

// Run executes on a worker, so it holds no reference to a cell and touches no UI.
struct LogAdCall {
  bool Run() const { return C_ApiManager::LogAd(6, true); }
};

// The go button of a score quest: the main-mode battle of the score it asks for.
struct StartMainModeBattle {
  // One less than the quest's first parameter, the same value ShowRecord uses to look up the
  // stage.
  int32_t score;
  void Run() const {
    if (std::shared_ptr<IBattleClient> battle = IBattleClient::Current()) battle->ChooseModeAndMap(score);
  }
};

// The go button of a rank quest: a rank battle, on the map last played or, for a random choice or
// none yet, a random online map kept as the rank map.
struct StartRankBattle {
  void Run() const {
    const Ref<ExtendedPlayerData>& player = Config::PlayerData;
    if (!player) return;
    // A random choice draws a new map at each start, while a fixed choice keeps the stored name.
    if (player->PvpMapName.IsNullOrEmpty() || player->IsRandomMap) {
      if (std::shared_ptr<IBattleClient> battle = IBattleClient::Current())
        player->PvpMapName = battle->GetPVPRandomMap();
    }
    // Mode and map are both set on the player before ChoosePVPMode is called.
    player->SetPVPMode(ExtendedPlayerData::ModeTypeEnum::RankShoreHoldSolo, false);
    player->SetPvpMapName(player->PvpMapName);
    player->ChoosePVPMode();
  }
};

}  // namespace

// ---- quest cells -------------------------------------------------------------------------

void MainQuestScrollViewCell::Start() {
  if (ClaimBtn) ClaimBtn->onClick.AddListener(UiCall<>::Bind<&MainQuestScrollViewCell::ClaimClicked>(SelfRef(this)));
  // The first cells start invisible at half size. FillBar later restores the alpha and scales them
  // up, so a cell hidden here depends on that routine to appear.
  if (CanvasGroup && GetTransform()->GetSiblingIndex() < indexDontRun) {
    CanvasGroup->SetAlpha(0);
    CanvasGroup->GetTransform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
  }
}

int32_t MainQuestScrollViewCell::ScrollHash() {
  static const int32_t hash = Animator::StringToHash("scroll");
  return hash;
}

// Uses the scroll animation as a function of the cell's place: it plays the state from that point
// and sets the speed to 0, so the pose changes only when the place does.
void MainQuestScrollViewCell::UpdatePosition(float place) {
  RecyclingCell::UpdatePosition(place);
  if (!animator || !GetGameObject()->ActiveInHierarchy()) return;
  animator->Play(scrollTriggerHash, -1, place);
  animator->SetSpeed(0);
}

// Stores the clamped value first, since a pending FillBar reads barValue_ when it resumes. Writing
// the image during that wait would show the bar full for a frame before its fill.
void MainQuestScrollViewCell::ShowBar(float value) {
  barValue_ = std::clamp(value, 0.0f, 1.0f);
  if (!fill_.IsNull() && fill_.IsRunning()) return;  // the pending fill shows the latest value
  if (ProgressBarImg) ProgressBarImg->SetFillAmount(barValue_);
}

// Reads barValue_ after the wait, not at the start, so a ShowBar call made in between decides what
// is shown. It also reveals a cell that Start made invisible.
Routine MainQuestScrollViewCell::FillBar() {
  co_await WaitForNextFrame();
  if (ProgressBarImg) ProgressBarImg->SetFillAmount(barValue_);
  if (CanvasGroup) {
    CanvasGroup->SetAlpha(1);
    Tween::Scale(CanvasGroup->GetGameObject(), Vector3::One(), timeScale);
  }
}

// The click listeners were bound with a reference to this cell, so they are removed along with its
// record.
void MainQuestScrollViewCell::OnDestroy() {
  if (ClaimBtn) ClaimBtn->onClick.RemoveAllListeners();
  currentItemData.reset();
}

void MainQuestScrollViewCell::UpdateContent(const MainQuestCellDto& record) {
  const auto& q = record.QuestPlayer;
  if (currentItemData && currentItemData->QuestPlayer && q) {
    // An unchanged record stops here, so refreshing the list does not restart the bar from empty.
    // A further record field that the cell shows has to join this comparison, or its changes would
    // not be drawn.
    const auto& c = *currentItemData->QuestPlayer;
    if (c.ID == q->ID && c.QuestInfoID == q->QuestInfoID && c.QuestAttributeID == q->QuestAttributeID &&
        c.Progress == q->Progress && c.Done == q->Done && c.AlreadyClaimRewards == q->AlreadyClaimRewards &&
        c.Locked == q->Locked)
      return;
  }
  // The cell reads and marks its own copy; the list's record stays as it is.
  currentItemData = MainQuestCellDto(q ? New<CM::QuestPlayer>(*q) : nullptr);
  ShowRecord();
}

// Returns false, before any widget or click state is changed, when the record or one of its table
// entries is missing or the attribute has no parameters.
bool MainQuestScrollViewCell::ShowRecord() {
  const Ref<CM::QuestPlayer>& q = currentItemData ? currentItemData->QuestPlayer : nullptr;
  if (!q) return false;
  // Daily and main quests have separate quest and attribute tables, picked by Daily(); the quest
  // info table is common to both.
  Ref<CM::Quest> quest =
      Daily() ? ConfigDataHelper::GetDailyQuestById(q->ID) : ConfigDataHelper::GetMainQuestById(q->ID);
  Ref<CM::QuestInfo> info = ConfigDataHelper::GetQuestInfoById(q->QuestInfoID);
  Ref<CM::QuestAttribute> attribute = Daily() ? ConfigDataHelper::GetDailyQuestAttributeById(q->QuestAttributeID)
                                              : ConfigDataHelper::GetMainQuestAttributeById(q->QuestAttributeID);
  if (!quest || !info || !attribute || !attribute->Parameters || attribute->Parameters->empty()) return false;
  const int32_t p0 = (*attribute->Parameters)[0];
  const int32_t p1 = attribute->Parameters->size() > 1 ? (*attribute->Parameters)[1] : 0;
  const bool playTime = quest->Type == QuestType::PlayTime &&
                        (info->Type == kTopInManyBattle || info->Type == kTopInManyBattleContinuous);
  // With parameters 3 and 5, a top-in-many-battles quest counts towards 5 and other kinds count
  // towards 3. DailyQuestScrollViewCell::UpdateContent reads target_ again for its bar.
  const int32_t target = playTime ? p1 : p0;
  target_ = target;
  const bool score = IsScoreQuest(quest->Type, info->Type);
  // The go button's battle: a score quest's main-mode stage, a rank quest's rank battle.
  okAction = nullptr;
  // The parameter is one above the score that has to be reached: a parameter of 10 looks up the
  // stage for score 9, and the quest is met once ShoreHoldScore is at least 9.
  Ref<CM::ModeShoreHoldConfig> mode = score ? ConfigDataHelper::GetShoreHoldConfigByScore(p0 - 1) : nullptr;
  if (mode && mode->FightConfig) {
    okAction =
        Action(Bind<&StartMainModeBattle::Run>(std::make_shared<StartMainModeBattle>(StartMainModeBattle{p0 - 1})));
  } else if (!score && quest->Type == QuestType::ReachPoint && info->Type == kRank) {
    okAction = Action(Bind<&StartRankBattle::Run>(std::make_shared<StartRankBattle>()));
  }
  if (ContenTxt) {
    // Most kinds put their two parameters into the description; a score quest puts in the name of
    // its stage instead.
    if (!score) {
      ContenTxt->SetText(UITextContent::StringFormat(UITextContent::GetI2(info->Description), {p0, p1}));
    } else if (mode && mode->FightConfig) {
      ContenTxt->SetText(UITextContent::StringFormat(UITextContent::GetI2(info->Description),
                                                     {TitleCase(UITextContent::GetI2(mode->FightConfig->Name))}));
    }
    // Comes after the description so that a locked quest shows the ad text in its place.
    if (q->Locked) ContenTxt->SetText(UITextContent::ui_daily_quest_ad());
  }
  if (NameTxt)
    NameTxt->SetText(q->Locked                     ? Str("???")
                     : info->Title.IsNullOrEmpty() ? Str("")
                                                   : UITextContent::GetI2(info->Title));
  float value = 0;
  std::string status;
  // A finished quest shows its target on both sides, such as 5/5, whatever its progress says.
  if (q->Done) {
    status = target == 0 ? "" : std::to_string(target) + "/" + std::to_string(target);
    value = 1;
  } else if (score) {
    const bool reached = Config::PlayerData && p0 - 1 <= Config::PlayerData->ShoreHoldScore;
    // Finished is worked out here from the player's score and stored in the cell's copy.
    // GetRewardAmount, isClaim and the daily cell's bar read it afterwards, so this has to run
    // before them.
    q->Done = reached;
    status = reached ? "1/1" : "0/1";
    value = reached ? 1.0f : 0.0f;
  } else {
    // Progress beyond the target is cut for the text: 7 of 5 reads 5/5. The ratio below stays at
    // 1.4 and is clamped when it goes into barValue_. A target of 0 is kept out of the division.
    const int32_t shown = std::min(q->Progress, target);
    status = shown == 0 && target == 0 ? "" : std::to_string(shown) + "/" + std::to_string(target);
    value = target == 0 ? 0.0f : static_cast<float>(q->Progress) / static_cast<float>(target);
  }
  if (StatusTxt) StatusTxt->SetText(Str(status));
  // The bar fills from empty a frame later. A cell that is not active shows its value at once: it
  // would otherwise keep an empty bar until a different record came.
  if (!fill_.IsNull()) StopCoroutine(fill_);
  // With the handle emptied, ShowBar in the inactive branch writes straight to the image instead
  // of leaving the value to a fill that was stopped.
  fill_ = Coroutine();
  if (ProgressBarImg) Tween::Kill(ProgressBarImg->GetGameObject());
  if (GetGameObject()->ActiveInHierarchy()) {
    if (ProgressBarImg) ProgressBarImg->SetFillAmount(0);
    // Set before the routine starts; the daily cell may still replace it through ShowBar before
    // the fill resumes.
    barValue_ = std::clamp(value, 0.0f, 1.0f);
    fill_ = StartCoroutine(FillBar());
  } else {
    ShowBar(value);
  }
  // Only the first configured reward is shown.
  const Ref<CM::RewardItem> reward =
      attribute->Rewards && !attribute->Rewards->empty() ? attribute->Rewards->front() : nullptr;
  if (RewardIconImg) {
    Ref<AssetsManager> assets = AssetsManager::Instance();
    RewardIconImg->sprite = PictureOf(assets && reward ? assets->GetSpriteItemByRewardItem(reward, 0) : nullptr);
  }
  if (RewardTxt) RewardTxt->SetText(GetRewardAmount(reward, q));
  isClaim = q->Done || q->Progress >= target;
  if (ClaimTxt) {
    // GetNameByType does more than name the button: it also chooses the popup and item for
    // ClaimClicked. It runs only for a quest that cannot be claimed yet, as a claim click needs
    // neither.
    ClaimTxt->SetText(isClaim ? Upper(ButtonContent::Claim())
                              : GetNameByType(static_cast<int32_t>(quest->Type), info->Type, p1));
    if (ListColor.size() > 1) ClaimTxt->color = ListColor[1];
  }
  Ref<Image> button = ClaimBtn ? ClaimBtn->GetComponent<Image>() : nullptr;
  // The indexes follow the order in which QuestButtonLook adds the pictures: 0 is go, 1 is claim.
  if (button && isClaim && SourceImages.size() >= 3) button->sprite = SourceImages[1];
  if (button && !isClaim && SourceImages.size() >= 2) button->sprite = SourceImages[0];
  return true;
}

// A Scale reward depends on the result, so it reads "?" until the quest is done and then shows the
// progress as the amount. Weapons, equipment and a zero quantity get no number.
Str MainQuestScrollViewCell::GetRewardAmount(const Ref<CM::RewardItem>& reward, const Ref<CM::QuestPlayer>& quest) {
  if (!reward) return Str("");
  if (reward->RewardType == RewardType::Scale)
    return quest && quest->Done ? ConfigDataHelper::GetCurrencyFormat(quest->Progress) : Str("?");
  if (reward->RewardType == RewardType::Weapon || reward->RewardType == RewardType::Equipment ||
      reward->QuantityMin == 0)
    return Str("");
  return ConfigDataHelper::GetCurrencyFormat(reward->QuantityMin);
}

// Returns the go button's label and, as a side effect, sets popupConfirmEnum. For the upgrade
// popups it also keeps itemId, the attribute's second parameter, in currentItemId.
Str MainQuestScrollViewCell::GetNameByType(int32_t questType, int32_t infoType, int32_t itemId) {
  switch (static_cast<QuestType>(questType)) {
    case QuestType::Kill:
    case QuestType::PlayTime:
    case QuestType::EarnCash:
    case QuestType::DealDamage:
    case QuestType::ReachPoint:
    case QuestType::UsingBooster:
      popupConfirmEnum = PopupConfirmEnum::JoinBattle;
      return ButtonContent::Battle();
    case QuestType::ConnectSocial:
      popupConfirmEnum = PopupConfirmEnum::LogginFacebook;
      return ButtonContent::Sign();
    case QuestType::SpentMoney:
      popupConfirmEnum = PopupConfirmEnum::GearShop_Sniper;
      return ButtonContent::Shop();
    case QuestType::CollectItem:
      // The info type splits collecting by what is collected: 6, 5 and 4 lead to an upgrade popup
      // for one given item, the others to a page of the shop.
      if (infoType == 6) {
        popupConfirmEnum = PopupConfirmEnum::UpgradeArmor;
        currentItemId = itemId;
      } else if (infoType == 5 || infoType == 4) {
        popupConfirmEnum = PopupConfirmEnum::UpgradeWeapon;
        currentItemId = itemId;
      } else if (infoType == 2) {
        popupConfirmEnum = PopupConfirmEnum::GearShop_Armor;
      } else if (infoType == 3) {
        popupConfirmEnum = PopupConfirmEnum::GearShop_Booster;
      } else {
        popupConfirmEnum = PopupConfirmEnum::GearShop_Sniper;
      }
      return ButtonContent::Shop();
    case QuestType::Upgrade:
      if (infoType == 4 || infoType == 5) {
        popupConfirmEnum = PopupConfirmEnum::UpgradeWeapon;
        currentItemId = itemId;
      } else if (infoType == 3) {
        popupConfirmEnum = PopupConfirmEnum::GearShop_Armor;
      } else {
        popupConfirmEnum = PopupConfirmEnum::GearShop_Sniper;
      }
      return ButtonContent::Shop();
    default:
      return Str("");
  }
}

// Handles the claim button and the daily find button alike; isClaim, set by ShowRecord, decides
// between claiming and offering the go action. Nothing happens without a record or context, or
// once the rewards are claimed.
void MainQuestScrollViewCell::ClaimClicked() {
  const Ref<CM::QuestPlayer>& q = currentItemData ? currentItemData->QuestPlayer : nullptr;
  MainQuestScrollViewContext* context = GetContext();
  if (!q || q->AlreadyClaimRewards || !context) return;
  if (isClaim) {
    if (context->OnClaim) context->OnClaim(q->ID, q->QuestInfoID, q->QuestAttributeID);
    return;
  }
  // Stored before the callback runs, so the item is already in place when the popup is asked for.
  Config::ItemID = currentItemId;
  if (context->OnShowPopupConfirm) context->OnShowPopupConfirm(popupConfirmEnum, okAction);
}

void QuestButtonLook(const Ref<MainQuestScrollViewCell>& cell) {
  cell->ListColor = {Color(0.75f, 0.75f, 0.75f, 1), Color::White()};
  for (const char* name : {"Sprite/Button/ButtonGo", "Sprite/Button/ButtonClaim", "Sprite/Button/ButtonDone"})
    cell->SourceImages.push_back(New<UiSprite>(UiSprite{name, {200, 80}}));
}

// ---- daily cells -------------------------------------------------------------------------

void DailyQuestScrollViewCell::Start() {
  // Daily cells show at once: they do not scale in.
  if (CanvasGroup) {
    CanvasGroup->SetAlpha(1);
    CanvasGroup->GetTransform()->SetLocalScale(Vector3::One());
  }
  // The base Start is not called, so the claim listener has to be added here. Claim and find share
  // the base handler, which is bound through a reference of the base type.
  Ref<DailyQuestScrollViewCell> self = SelfRef(this);
  Ref<MainQuestScrollViewCell> base = self;
  if (ClaimBtn) ClaimBtn->onClick.AddListener(UiCall<>::Bind<&MainQuestScrollViewCell::ClaimClicked>(base));
  if (FindBtn) FindBtn->onClick.AddListener(UiCall<>::Bind<&MainQuestScrollViewCell::ClaimClicked>(base));
  if (ChangeBtn) ChangeBtn->onClick.AddListener(UiCall<>::Bind<&DailyQuestScrollViewCell::ChangeClicked>(self));
  if (AdBtn) AdBtn->onClick.AddListener(UiCall<>::Bind<&DailyQuestScrollViewCell::HandleAdBtnClicked>(self));
}

void DailyQuestScrollViewCell::OnDestroy() {
  MainQuestScrollViewCell::OnDestroy();
  for (const Ref<Button>& b : {FindBtn, ChangeBtn, AdBtn})
    if (b) b->onClick.RemoveAllListeners();
}

void DailyQuestScrollViewCell::UpdateContent(const MainQuestCellDto& record) {
  // The base call comes first because it sets currentItemData, target_ and isClaim. The lines
  // after it run even when the base found the record unchanged.
  MainQuestScrollViewCell::UpdateContent(record);
  const Ref<CM::QuestPlayer>& q = currentItemData ? currentItemData->QuestPlayer : nullptr;
  if (!q) return;
  // Against the quest's target, which is the first parameter but for the top-in-many-battles
  // kinds: those count battles against the second, as their status text beside the bar does, so
  // a bar against the first would stand full at 3/5.
  if (target_ != 0)
    ShowBar(q->Done ? 1.0f : q->Progress == 0 ? 0.0f : static_cast<float>(q->Progress) / static_cast<float>(target_));
  // A locked quest hides the claim button even if its progress would allow a claim.
  if (ClaimBtn) ClaimBtn->GetGameObject()->SetActive(isClaim && !q->Locked);
}

void DailyQuestScrollViewCell::ChangeClicked() {
  const Ref<CM::QuestPlayer>& q = currentItemData ? currentItemData->QuestPlayer : nullptr;
  MainQuestScrollViewContext* context = GetContext();
  if (context && q && context->OnChange) context->OnChange(q->ID, q->QuestInfoID, q->QuestAttributeID);
}

void DailyQuestScrollViewCell::HandleAdBtnClicked() {
  const float now = Time::TimeSinceStart();
  // Ignored clicks do not move the stored time: of clicks at 0, 0.3 and 0.6 seconds, the one at
  // 0.6 is handled again. A negative stored time skips the check.
  if (HandleAdBtnTimeClick >= 0 && now - HandleAdBtnTimeClick < 0.5f) return;
  HandleAdBtnTimeClick = now;
  MainQuestScrollViewContext* context = GetContext();
  if (ConfigDataHelper::NoInternet()) {
    if (context && context->OnShowPopupOk) context->OnShowPopupOk(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  // Logged before it is known whether a video is ready, so clicks that end in the no-ads popup
  // count too, while offline clicks do not.
  if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
  // Runs on a worker so that the click does not wait for the call, and its result is not used.
  Workers::Run(Delegate<bool()>(Bind<&LogAdCall::Run>(std::make_shared<LogAdCall>()))).OnError(&IgnoreFailure);
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (ads && ads->RewardVideoIsLoaded()) {
    ads->ShowRewardVideo(AdmobManager::RewardedVideoType::UnlockDailyQuest);
    return;
  }
  // Asks for a video for a later click; this one ends with the popup.
  if (ads) ads->RequestRewardedVideo(AdmobManager::RewardedVideoType::UnlockDailyQuest);
  if (context && context->OnShowPopupOk) context->OnShowPopupOk(PopupContent::NoAds());
}

// ---- lists -------------------------------------------------------------------------------

void MainQuestScrollView::UpdateData(std::vector<MainQuestCellDto> records,
                                     std::shared_ptr<MainQuestScrollViewContext> context) {
  // The context goes in before the records, so the callbacks are in place when the contents
  // change. Both arguments are moved from and must not be read afterwards.
  SetContext(std::move(context));
  UpdateContents(std::move(records));
  CountRecords();
}
