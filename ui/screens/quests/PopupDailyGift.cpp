/*
 * Shows a week of daily gifts as seven cells and claims the gift of a day, directly or after a
 * rewarded video. The state query and the claim run on workers and their answers return to the
 * main loop, where the state fills the cells and a claim's answer picks the reward dialog.
 * GetDailyGiftResponseData and isLocal carry the state from the query to the cells and to the
 * closing step; ClaimBigQuestRQ carries the chosen day through the video to the claim's answer. A
 * change notice or a video reward is first moved to the main loop. The popup also owns the render
 * texture of the character picture.
 */
#include "ui/screens/quests/PopupDailyGift.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "config/gen/Records.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "config/server/ExtendedPlayerData.h"
#include "engine/core/Debug.h"
#include "engine/io/Workers.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "framework/Delegate.h"
#include "framework/TimeManager.h"
#include "services/ApiEnvelopes.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/maps/CampaignRank.h"
#include "ui/screens/quests/BigQuestCell.h"
#include "ui/texts/PopupContent.h"

// The four names feed the registry include below and are undefined after it, so that the second
// message set can reuse them.
#define SHOREHOLD_UI_SET SocketO_LPopupDailyGift
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketO_LPopupDailyGiftRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

#define SHOREHOLD_UI_SET SocketI_LPopupDailyGift
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketI_LPopupDailyGiftRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

using namespace services_detail;
using ReturnCode = Korvane::API::SharedData::Enums::ReturnCode;
using RewardType = CE::RewardType;
using Video = AdmobManager::RewardedVideoType;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;

namespace {

using Popup = C_LPopupDailyGift;
// Cells in one page of the calendar; ShowDailyGift also uses it to round a day down to the first
// of its page.
constexpr int kDays = 7;

// For calls whose outcome changes nothing in the popup, such as the ad log.
void IgnoreFailure(std::exception_ptr) {}

// Carries its own copy of the type: Config::LogAdType can be overwritten before the worker gets to
// run.
struct LogAdCall {
  int32_t type;
  bool isClick;
  bool Run() const { return C_ApiManager::LogAd(type, isClick); }
};

// Holds its own reference to the input socket, so the worker does not go through the popup, which
// may close while the call runs.
struct StateCall {
  Ref<SocketI_LPopupDailyGift> in;
  Popup::GiftAnswer Run() { return in->GetDailyGift->Call(); }
};

struct ClaimCall {
  Ref<SocketI_LPopupDailyGift> in;
  Popup::ClaimAnswer Run() { return in->ClaimDailyGift->Call(); }
};

// A call's answer or failure, handed back on the main loop while the popup exists.
template <class A, void (Popup::*Ok)(const A&), void (Popup::*Error)(std::exception_ptr)>
struct Back {
  // Weak, so a waiting call does not keep a closed popup alive. The object can also outlast its
  // destruction in the engine while something still refers to it, which is why IsDestroyed is
  // tested as well; in both cases the answer is dropped.
  std::weak_ptr<Popup> popup;
  void Answered(const A& answer) {
    std::shared_ptr<Popup> p = popup.lock();
    if (p && !p->IsDestroyed()) (p.get()->*Ok)(answer);
  }
  void Failed(std::exception_ptr error) {
    std::shared_ptr<Popup> p = popup.lock();
    if (p && !p->IsDestroyed()) (p.get()->*Error)(error);
  }
};

// The path shared by the state query and the claim: `call` runs on a worker, and its answer goes
// to `Ok` or its exception to `Error`. The two handlers are template arguments, so a wrong
// signature fails to compile.
template <class A, void (Popup::*Ok)(const A&), void (Popup::*Error)(std::exception_ptr), class Call>
void Run(const Ref<Popup>& self, std::shared_ptr<Call> call) {
  using B = Back<A, Ok, Error>;
  auto back = std::make_shared<B>(B{self.Shared()});
  Workers::Run(Delegate<A()>(Bind<&Call::Run>(call)))
      .Then(Delegate<void(const A&)>(Bind<&B::Answered>(back)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&B::Failed>(back)));
}

// The changed state, carried to the main loop (the notice comes from the claim's worker).
struct Changed {
  std::weak_ptr<Popup> popup;
  Popup::GiftRecord state;
  void Run() {
    std::shared_ptr<Popup> p = popup.lock();
    if (!p || p->IsDestroyed()) return;
    // The new state replaces the old one before the cells are filled, since ShowDailyGift reads it
    // from the member. isLocal keeps the value of the last query.
    p->GetDailyGiftResponseData = state;
    p->ShowDailyGift();
  }
};

// Copies of configured rewards, so nothing written into them reaches the configuration.
Popup::Rewards Copies(const Popup::Rewards& list) {
  // The result is never null: a null list gives an empty one, so callers may test empty()
  // directly. A null entry stays null at its position, which keeps positions in step with the
  // server's quantities.
  Popup::Rewards out = NewList<Ref<CM::RewardItem>>();
  if (!list) return out;
  for (const Ref<CM::RewardItem>& r : *list) out->push_back(r ? New<CM::RewardItem>(*r) : r);
  return out;
}

// A missing list holds no day.
bool Holds(const List<int32_t>& days, int32_t day) {
  return days && std::find(days->begin(), days->end(), day) != days->end();
}

// Sets each reward's quantity to the server's, where both lists have that position.
void TakeQuantities(const Popup::Rewards& rewards, const List<int32_t>& quantities) {
  // Matching is by position and stops at the shorter list: quantities {50} on three rewards change
  // the first and leave the other two at their configured amounts. Callers pass copies, because
  // the items are written in place.
  if (!rewards || !quantities) return;
  for (size_t i = 0; i < quantities->size() && i < rewards->size(); ++i)
    if ((*rewards)[i]) (*rewards)[i]->Quantity = (*quantities)[i];
}

}  // namespace

// ---- life cycle --------------------------------------------------------------------------

void C_LPopupDailyGift::OnComponentAwake() {
  // The box stays transparent until ShowDailyGift has filled the cells, so the bare template is
  // not seen.
  if (canvasObj) canvasObj->SetAlpha(0);
}

void C_LPopupDailyGift::SocketLink() {
  SocketO->OnDailyGiftChanged->Register(Bind<&Popup::OnDailyGiftChanged>(this));
  SocketO->TutEvent2->Register(Bind<&Popup::OnTutEvent2>(this));
}

void C_LPopupDailyGift::SocketUnlink() {
  SocketO->OnDailyGiftChanged->UnRegister();
  SocketO->TutEvent2->UnRegister();
}

void C_LPopupDailyGift::OnComponentCreate() {
  auto open = [this](LayerType type) {
    try {
      return static_cast<bool>(AskStack<StackQuery::GetLayer>(*this)->Call(type));
    } catch (const std::exception&) {
      // AskStack's call throws when nothing answers it; creation must go on, so that counts as not
      // open.
      return false;  // not linked: no such layer is known to be open
    }
  };
  // While this layer is open the popup is only hidden: the listeners, the state query and the
  // picture below are still set up.
  if (open(LayerType::Named("E_LTutorialTurret"))) {
    GetGameObject()->SetActive(false);
  } else {
    hasCampaign = open(LayerType::Of<E_LCampaign>()) || open(LayerType::Of<E_LCampaignRank>());
    GetGameObject()->SetActive(true);
  }
  Ref<Popup> self = SelfRef(this);
  for (const Ref<Button>& b : {hideBtn, hideBtn2})
    if (b) b->onClick.AddListener(UiCall<>::Bind<&Popup::HideBtnClicked>(self));
  std::weak_ptr<Popup> weak = self.Shared();
  // The canvas order is read 0.3 s after creation. The weak pointer and the test cover a popup
  // closed within that time.
  Tween::DelayedCall(GetGameObject(), 0.3f, [weak] {
    if (auto p = weak.lock(); p && !p->IsDestroyed()) p->SetSortingOrder();
  });
  GetDailyGift();
  CreateRendNpc();
  AdsAddListener();
}

void C_LPopupDailyGift::OnComponentDestroy() {
  // The template sets no hideBtn2, so each button is tested before use.
  for (const Ref<Button>& b : {hideBtn, hideBtn2})
    if (b) b->onClick.RemoveAllListeners();
  AdsRemoveListener();
  ReleaseRendNpc();
  SocketO->Dispose();
  SocketI->Dispose();
}

// ---- the state ---------------------------------------------------------------------------

int32_t C_LPopupDailyGift::GetCurrent(int32_t current) { return current < 28 ? current : current % 7 + 14; }

void C_LPopupDailyGift::GetDailyGift() {
  // Both handlers of this call publish HideLoading, so the loading layer goes away on an answer
  // and on a failure.
  SocketO->ShowLoading->Publish();
  Run<GiftAnswer, &Popup::OnGetDailyGiftSuccess, &Popup::OnGetDailyGiftError>(
      SelfRef(this), std::make_shared<StateCall>(StateCall{SocketI}));
}

void C_LPopupDailyGift::OnGetDailyGiftSuccess(const GiftAnswer& answer) {
  SocketO->HideLoading->Publish();
  // Without an answer there is nothing to show, and the popup closes.
  if (!answer) {
    SocketO->HideThis->Publish();
    return;
  }
  // Stored whatever the return code. isLocal later chooses the offline gifts for unclaimed days
  // and is passed on with the welcome-back reward.
  GetDailyGiftResponseData = answer->Data;
  isLocal = answer->IsLocal;
  if (answer->ReturnCode == ReturnCode::OK) {
    ShowDailyGift();
  } else if (answer->ReturnCode == ReturnCode::OfflineMode) {
    OnOfflineMode();
  }
}

void C_LPopupDailyGift::OnGetDailyGiftError(std::exception_ptr) { SocketO->HideLoading->Publish(); }

void C_LPopupDailyGift::OnDailyGiftChanged(GiftRecord state) {
  auto job = std::make_shared<Changed>(Changed{SelfRef(this).Shared(), std::move(state)});
  TimeManager::ExecuteOnMainThread(Bind<&Changed::Run>(job));
}

// Can run again at any time, on a first answer or a change notice: InitDailyGiftCell adds cells
// only while they are missing, and the rest overwrites what the cells show.
void C_LPopupDailyGift::ShowDailyGift() {
  const GiftRecord& s = GetDailyGiftResponseData;
  if (!s) return;
  InitDailyGiftCell();
  // Day indexes count from 0 and repeat the third and fourth weeks' last page after 27, while the
  // labels keep counting. Current 9 gives today 9, first 7 and firstLabel 8: the cells show days 7
  // to 13 labelled 8 to 14, and today is the third cell. Current 30 becomes 30 % 7 + 14 = 16, so
  // first is 14 but firstLabel is 29, and today, again the third cell, is labelled 31.
  const int32_t today = GetCurrent(s->Current);
  const int32_t first = today / kDays * kDays;
  const int32_t firstLabel = s->Current / kDays * kDays + 1;
  Ref<Popup> self = SelfRef(this);
  for (int32_t b = 0; b < kDays && b < static_cast<int32_t>(bigQuestScrollViews->size()); ++b) {
    const Ref<BigQuestScrollViewCell>& cell = (*bigQuestScrollViews)[b];
    if (!cell) continue;
    cell->SetCLPopupDailyGift(self);
    const int32_t day = first + b;
    // Starts with the three flags false, which is how a day after today stays; earlier days and
    // today are marked below.
    auto record = New<CM::QuestPlayer>(day, s->Max, 1, s->Reset, false, false, false);
    if (day < today) {
      record->AlreadyClaimRewards = true;
    } else if (day == today) {
      // Today is either ready to claim or already claimed, never both. The cell after it is told
      // to announce tomorrow; when today is the seventh cell there is none, hence the bounds test.
      record->Done = !s->Claim;
      record->AlreadyClaimRewards = s->Claim;
      if (b + 1 < kDays && b + 1 < static_cast<int32_t>(bigQuestScrollViews->size()) && (*bigQuestScrollViews)[b + 1])
        (*bigQuestScrollViews)[b + 1]->ShowComeTomorrow();
    }
    // A claimed day shows what it paid, a day to come what its claim pays: offline, the offline
    // database's gifts.
    const bool offline = record->AlreadyClaimRewards ? Holds(s->OffClaims, day) : isLocal;
    cell->SetDataDailyGift(record, firstLabel + b, Holds(s->DayClaims, day), offline);
  }
  if (canvasObj) canvasObj->SetAlpha(1);
}

void C_LPopupDailyGift::InitDailyGiftCell() {
  const size_t have = bigQuestScrollViews->size();
  // The template starts the list with one cell, the seventh day's. Six copies are put in front of
  // it, and with seven cells in the list a later call skips this block.
  if (have >= 1 && have <= 6 && dailyGiftCellSource && dailyGiftGrid) {
    for (int i = 0; i < 6; ++i) {
      Ref<GameObject> made = EngineObject::Instantiate(dailyGiftCellSource, dailyGiftGrid, false);
      // Named by its place, as the seventh is, so each day's claim has a path of its own.
      made->SetName("Day" + std::to_string(i + 1));
      made->SetActive(true);
      Ref<BigQuestScrollViewCell> cell = made->GetComponent<BigQuestScrollViewCell>();
      // Inserting at i rather than at the front keeps the copies in order: Day1 to Day6, then the
      // seventh day's cell.
      bigQuestScrollViews->insert(bigQuestScrollViews->begin() + i, cell);
    }
    // Cells made after the drawing order was set, by a state that came late, take it too:
    // their effects would otherwise stand behind the popup.
    if (sortingSet_) SetSortingOrder();
  }
  if (hasCampaign && bigQuestScrollViews->size() >= 7 && (*bigQuestScrollViews)[6]) {
    Ref<Transform> t = (*bigQuestScrollViews)[6]->GetTransform();
    Vector3 at = t->LocalPosition();
    // Sets the depth rather than adding to it, so repeated calls leave the cell in the same place.
    t->SetLocalPosition({at.x, at.y, -13});
  }
}

// Draws the cells' particles one above the popup's canvas and ends the sprite masks' range two
// above it, so the particles fall below the masks' front: canvas order 10 gives 11 and 12. Without
// a canvas sortingSet_ stays false, and cells made later do not ask for an order either.
void C_LPopupDailyGift::SetSortingOrder() {
  Ref<Canvas> canvas = GetGameObject()->GetComponent<Canvas>();
  if (!canvas) return;
  sortingSet_ = true;
  const int order = canvas->SortingOrder();
  for (const Ref<BigQuestScrollViewCell>& cell : *bigQuestScrollViews)
    if (cell) cell->SetOderParticles(order + 1);
  for (const Ref<SpriteMask>& mask : spriteMasks)
    if (mask) mask->SetFrontSortingOrder(order + 2);
}

void C_LPopupDailyGift::CreateRendNpc() {
  // One texture per popup; a second call would replace a texture the camera and the picture still
  // use.
  if (rendText) return;
  // Sized from the display the menus are laid out on, 1920 wide: the picture fills the popup's
  // backdrop at every screen shape (a 4:3 tablet's is taller than a wide phone's).
  const Vector2 display = UiDisplay::Size();
  // Scales the display to a width of 1920 and keeps its shape: 2048 x 1536 has factor 0.9375 and
  // gives 1920 x 1440, while a display already 1920 wide has factor 1.
  const float factor = 1920.0f / display.x;
  const int width = TruncToInt32(factor * display.x);
  const int height = TruncToInt32(factor * display.y);
  rendText = std::make_shared<RenderTexture>(width, height, Config::GetRenderTextureDepth(), "DailyGiftNpc");
  rendText->Create();
  if (cameraRend) cameraRend->SetTargetTexture(rendText);
  if (!npcRenImg) return;
  // The picture refers to the render texture by name and is sized to it, so it is shown neither
  // stretched nor cropped.
  npcRenImg->texture = New<UiTexture>(UiTexture{rendText->Name(), width, height});
  if (Ref<RectTransform> rect = npcRenImg->GetComponent<RectTransform>())
    rect->SetSizeDelta(Vector2(static_cast<float>(width), static_cast<float>(height)));
}

// The render texture goes with the popup, as every screen's own render does.
void C_LPopupDailyGift::ReleaseRendNpc() {
  // The camera and the picture let go of the texture before it is released, so neither is left
  // pointing at a released one. Clearing rendText also lets CreateRendNpc make a new one.
  if (cameraRend) cameraRend->SetTargetTexture(nullptr);
  if (npcRenImg) npcRenImg->texture = nullptr;
  if (rendText) rendText->Release();
  rendText = nullptr;
}

void C_LPopupDailyGift::OnOfflineMode() {
  for (const Ref<BigQuestScrollViewCell>& cell : *bigQuestScrollViews)
    if (cell) cell->EnableNetworkError(true);
}

// ---- the claim ---------------------------------------------------------------------------

int32_t C_LPopupDailyGift::GetAdType(int32_t day) { return day <= 7 ? 29 : day <= 14 ? 30 : 31; }

// True only if each reward is currency item 2, a ticket or a material; a single other or missing
// reward refuses the whole list, as does an empty one. A true result also sets Config::LogAdType,
// so calling this is not a mere query.
bool C_LPopupDailyGift::GetX2Reward(const Rewards& rewards) {
  if (!rewards || rewards->empty()) return false;
  for (const Ref<CM::RewardItem>& r : *rewards) {
    if (!r) return false;
    const bool cash = r->RewardType == RewardType::Currency && r->ItemId == 2;
    if (!cash && r->RewardType != RewardType::Ticket && r->RewardType != RewardType::Material) return false;
  }
  Config::LogAdType = 23;
  return true;
}

// `arg1` is the day's ID and `arg2` its InfoID. The request is stored first, and the claim is then
// sent at once or, with a video, when the reward notice arrives. The offline test comes before the
// loading layer is shown, so a refused claim leaves no loading layer behind.
void C_LPopupDailyGift::HandleClaimDailyGiftQuest(int32_t arg1, int32_t arg2, bool needNetwork, bool watchAd) {
  if (needNetwork && ConfigDataHelper::NoInternet()) {
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
    return;
  }
  // A claim already sent is answered first: a second tap sends nothing.
  if (claimInFlight_) return;
  SocketO->ShowLoading->Publish();
  // Kept in a member because the claim may be sent only after a video, and because the answer's
  // handler needs the day again to look up its reward.
  ClaimBigQuestRQ = New<RQ::ClaimQuestRequestData>();
  ClaimBigQuestRQ->ID = arg1;
  ClaimBigQuestRQ->InfoID = arg2;
  ClaimBigQuestRQ->AttributeID = 0;
  // IDs above 21 are claimed without a video even when one was asked for. Below that the ID picks
  // the logged type: 7 gives 29, 8 and 14 give 30, 15 gives 31.
  if (arg1 <= 21 && watchAd) {
    Config::LogAdType = GetAdType(arg1);
    if (KorvaneAnalytics::Instance) KorvaneAnalytics::Instance->LogEvent("ad_click");
    LogAsyncCall(Config::LogAdType, true);
    Ref<AdmobManager> ads = AdmobManager::Instance();
    if (ads && ads->RewardVideoIsLoaded()) {
      // Nothing is sent yet: VideoRewardedOnMain sends the claim once the video has been rewarded.
      ads->ShowRewardVideo(Video::ClaimDailyGift);
      return;
    }
    // The loading layer stays until its own life-time limit; the claim waits for the next tap.
    SocketO->ShowPopupOk->Publish(PopupContent::NoAds());
    if (ads) ads->RequestRewardedVideo(Video::ClaimDailyGift);
    return;
  }
  ClaimDailyGiftCall();
}

void C_LPopupDailyGift::ClaimDailyGiftCall() {
  // Tested again because the video path comes here without passing the test in
  // HandleClaimDailyGiftQuest. The flag is set and cleared on the main loop, so it needs no lock.
  if (claimInFlight_) return;
  claimInFlight_ = true;
  Run<ClaimAnswer, &Popup::OnClaimDailyGiftSuccess, &Popup::OnClaimDailyGiftError>(
      SelfRef(this), std::make_shared<ClaimCall>(ClaimCall{SocketI}));
}

void C_LPopupDailyGift::OnClaimDailyGiftSuccess(const ClaimAnswer& answer) {
  // Cleared before the early returns below, so that no return code can block later claims.
  claimInFlight_ = false;
  SocketO->HideLoading->Publish();
  if (!answer) return;
  // The day was claimed before, so this popup's state is out of date, and it closes instead of
  // showing a reward.
  if (answer->ReturnCode == ReturnCode::AlreadyClaimRewards) {
    SocketO->HideThis->Publish();
    return;
  }
  if (answer->ReturnCode != ReturnCode::OK || !ClaimBigQuestRQ) return;
  // The offline database paid the day's offline gift, or its backup gift where it says the day
  // did not pass.
  bool pass = false;
  // Copies, because TakeQuantities writes the paid amounts into the items. The backup gift is
  // taken only when the answer has data and that data says the day did not pass; a local answer
  // without data gives the ordinary offline gift.
  Rewards rewards = Copies(
      answer->IsLocal
          ? BigQuestScrollViewCell::DailyGiftOfDay(ClaimBigQuestRQ->ID, true, answer->Data && !answer->Data->Pass, true)
          : ConfigDataHelper::GetDailyGiftRewardByIndex(ClaimBigQuestRQ->ID, ClaimBigQuestRQ->InfoID, pass));
  if (rewards->empty() || !rewards->front()) return;
  if (answer->Data) TakeQuantities(rewards, answer->Data->QuantityReward);
  const Ref<CM::RewardItem>& first = rewards->front();
  // Only the first reward decides which dialog is shown. The weapon and turret dialogs receive
  // just that one item, so the full list is published through AddItemProcess before them; the
  // general dialog receives the list itself.
  if (first->RewardType == RewardType::Weapon) {
    if (Ref<CM::Weapon> weapon = ConfigDataHelper::GetWeaponById(first->ItemId)) {
      SocketO->AddItemProcess->Publish(rewards, answer->IsLocal);
      SocketO->ShowPopupBuyWeapon->Publish(weapon, Str("ui_ok"), Action());
      return;
    }
  } else if (first->RewardType == RewardType::Turret) {
    if (Ref<CM::Turret> turret = ConfigDataHelper::GetTurretById(first->ItemId)) {
      SocketO->AddItemProcess->Publish(rewards, answer->IsLocal);
      SocketO->ShowPopBuyTurret->Publish(turret, Str("ui_ok"), Action());
      return;
    }
  }
  // A weapon or turret the configuration lacks is presented like any other reward.
  SocketO->ShowPopupRewardX2->Publish(rewards, answer->IsLocal, GetX2Reward(rewards),
                                      PopupContent::reward_daily_gift());
}

void C_LPopupDailyGift::OnClaimDailyGiftError(std::exception_ptr) {
  // Without this a failed claim would block further ones for as long as the popup is open.
  claimInFlight_ = false;
  SocketO->HideLoading->Publish();
}

// ---- closing, tutorial, videos -----------------------------------------------------------

void C_LPopupDailyGift::HideBtnClicked() {
  const GiftRecord& s = GetDailyGiftResponseData;
  // A non-null QuantityReward marks a welcome-back reward still to be shown. Below account level 2
  // it is left in place and the popup simply closes.
  if (s && s->QuantityReward && Config::PlayerData && Config::PlayerData->AccountLevel >= 2) {
    Ref<CM::NotificationConfig> notices = ConfigDataHelper::GetNotificationConfig();
    const List<Ref<CM::RewardItem>>* listed = notices && notices->Rewards ? notices->Rewards->Find(s->Index) : nullptr;
    if (listed && *listed) {
      Rewards rewards = Copies(*listed);
      TakeQuantities(rewards, s->QuantityReward);
      SocketO->ShowPopupRewardWithContent->Publish(rewards, PopupContent::reward_come_back(), isLocal,
                                                   PopupContent::reward_welcome_back());
      // Marks the reward as shown, so another press on a close button does not present it a second
      // time.
      s->QuantityReward = nullptr;
    } else {
      // Without its reward list the welcome-back reward cannot be shown: it stays pending.
      Debug::LogError("The welcome-back reward " + std::to_string(s->Index) + " has no reward list");
    }
  }
  SocketO->HideThis->Publish();
}

void C_LPopupDailyGift::OnTutEvent2(int32_t value) {
  // Hides the popup without closing it: its state and listeners stay until it is destroyed.
  if (value == 128) GetGameObject()->SetActive(false);
}

void C_LPopupDailyGift::AdsAddListener() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The flag keeps a second call from adding the listener twice, which would run the reward step
  // twice for one video.
  if (!ads || adsSubscribed_) return;
  ads->OnVideoRewarded.AddListener(Bind<&Popup::OnVideoRewarded>(SelfRef(this)));
  adsSubscribed_ = true;
}

void C_LPopupDailyGift::AdsRemoveListener() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (!ads || !adsSubscribed_) return;
  ads->OnVideoRewarded.RemoveListener(Bind<&Popup::OnVideoRewarded>(SelfRef(this)));
  adsSubscribed_ = false;
}

// The ad manager may raise this away from the main loop, so the work is moved there, where the
// claim flag and the request are used.
void C_LPopupDailyGift::OnVideoRewarded() {
  TimeManager::ExecuteOnMainThread(Bind<&Popup::VideoRewardedOnMain>(SelfRef(this)));
}

void C_LPopupDailyGift::VideoRewardedOnMain() {
  Ref<AdmobManager> ads = AdmobManager::Instance();
  // The popup may have been destroyed between the notice and this step. The ad manager is shared,
  // so a video watched for something else, such as a quest change (Video::Other), must not claim a
  // gift.
  if (IsDestroyed() || !ads || ads->rewardedVideoType != Video::ClaimDailyGift || !ClaimBigQuestRQ) return;
  ClaimDailyGiftCall();
  // The same type as the click logged before the video, now with isClick false to record the
  // completed view.
  LogAsyncCall(Config::LogAdType, false);
}

// Sends the log from a worker, so neither the claim nor the main loop waits for it or sees it
// fail.
void C_LPopupDailyGift::LogAsyncCall(int32_t type, bool isClick) {
  auto call = std::make_shared<LogAdCall>(LogAdCall{type, isClick});
  Workers::Run(Delegate<bool()>(Bind<&LogAdCall::Run>(call))).OnError(&IgnoreFailure);
}

// ---- the layer ---------------------------------------------------------------------------

void E_LPopupDailyGift::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LPopupDailyGift_New");
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LPopupDailyGift_New");
    RectTransform::Of(T::AddPanel(root, "Shade", Color(0, 0, 0, 0.6f))->GetTransform().Get())->Stretch();
    Ref<GameObject> box = T::AddPanel(root, "Box", Color(0.14f, 0.18f, 0.26f, 1))->GetGameObject();
    T::Place(box, {0, 0}, {1600, 700});
    Ref<Popup> c = root->AddComponent<Popup>();
    // The group is on the box alone, so its alpha hides the calendar and not the shade or the
    // character picture.
    c->canvasObj = box->AddComponent<CanvasGroup>();
    // The character beside the calendar, rendered by its own camera into the picture behind the box.
    Ref<GameObject> npc = RectTransform::Create("npcRenImg", root->GetTransform());
    // The root holds the shade at 0 and the box at 1; taking index 1 moves the box to 2, so the
    // picture is drawn over the shade and under the box.
    npc->GetTransform()->SetSiblingIndex(1);
    c->npcRenImg = npc->AddComponent<RawImage>();
    // The picture covers the backdrop and must not take presses.
    c->npcRenImg->raycastTarget = false;
    Ref<GameObject> camera = GameObject::Create("cameraRend", root->GetTransform());
    camera->GetTransform()->SetLocalPosition(Vector3{0, 1, -10});
    c->cameraRend = camera->AddComponent<Camera>();
    Ref<GameObject> grid = RectTransform::Create("dailyGiftGrid", box->GetTransform());
    T::Place(grid, {-150, 0}, {1260, 300});
    Ref<HorizontalLayoutGroup> row = grid->AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::MiddleCenter;
    c->dailyGiftGrid = grid->GetTransform();
    // The ordinary day's template (kept inactive) and the seventh day's cell.
    Ref<GameObject> holder = RectTransform::Create("Templates", root->GetTransform());
    Ref<BigQuestScrollViewCell> source = BigQuestScrollViewCell::Create(holder, "DayCell", false);
    // Being under an inactive parent keeps the source cell out of sight; InitDailyGiftCell places
    // its copies in the grid instead.
    holder->SetActive(false);
    c->dailyGiftCellSource = source->GetGameObject();
    Ref<BigQuestScrollViewCell> seventh = BigQuestScrollViewCell::Create(box, "Day7", false);
    T::Place(seventh->GetGameObject(), {640, 0}, {260, 320});
    // The list must start with this one cell: InitDailyGiftCell makes the other six only when it
    // finds between one and six.
    c->bigQuestScrollViews->push_back(seventh);
    c->hideBtn = T::AddButton(box, "hideBtn", Str("X"));
    T::Place(c->hideBtn->GetGameObject(), {760, 310}, {70, 70});
    Ref<E_LPopupDailyGift> entity = root->AddComponent<E_LPopupDailyGift>();
    entity->C_LPopupDailyGift = c;
    T::Finish(entity, {c}, false, 0, false);
    return root;
  });
}
