/*
 * Runs the slot machine screen: a press or a watched video starts a spin on a worker, and the
 * answer is played out by reel coroutines before the reward popup or the loss line appears.
 * Network calls go through small call and back pairs, where the call owns what the worker needs
 * and the back holds the screen weakly, so a late answer finds a closed screen and is dropped. Ad,
 * hub and currency notices are queued to the main thread before they touch the screen. The spin
 * buttons go off at the press and come back on every outcome, and haveResult marks a result still
 * being played so that closing the screen can still show its reward. The jackpot and leaderboard
 * share one response object, which both the first read and later notices update. The layer's
 * template, which builds the widgets these methods fill, is registered at the end.
 */
#include "ui/screens/quests/SlotMachine.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "config/gen/Records.h"
#include "config/gen/arsenal.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/audio/Audio.h"
#include "engine/io/Workers.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "framework/Delegate.h"
#include "framework/TimeManager.h"
#include "services/ApiEnvelopes.h"
#include "services/SignalRHub.h"
#include "services/api/C_ApiManager.h"
#include "services/app/AdmobManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/screens/quests/MailBox.h"
#include "ui/texts/InGameContent.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

// These four names are the parameters of MessageSetRegistry.inl: the message set, its row list,
// its base and the base's registry. They are undefined after the include so that the same file can
// be included again for the next set.
#define SHOREHOLD_UI_SET SocketO_LSlotMachine
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketO_LSlotMachineRows.inl"
#define SHOREHOLD_UI_BASE SocketO_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketO_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

#define SHOREHOLD_UI_SET SocketI_LSlotMachine
#define SHOREHOLD_UI_ROWS "ui/screens/quests/SocketI_LSlotMachineRows.inl"
#define SHOREHOLD_UI_BASE SocketI_Layer
#define SHOREHOLD_UI_BASE_REGISTRY &SocketI_Layer::Registry()
#include "ui/shell/MessageSetRegistry.inl"
#undef SHOREHOLD_UI_SET
#undef SHOREHOLD_UI_ROWS
#undef SHOREHOLD_UI_BASE
#undef SHOREHOLD_UI_BASE_REGISTRY

using namespace services_detail;
using VelmorFW::EventDriven::Bind;
using VelmorFW::EventDriven::Delegate;
using Code = Korvane::API::SharedData::Enums::ReturnCode;

namespace {

using Slot = C_LSlotMachine;

// Owns the socket and the request, so the worker can run the call without reaching into the
// component.
struct SpinCall {
  Ref<SocketI_LSlotMachine> in;
  Ref<RQ::SpinRequestData> request;
  Slot::SpinAnswer Run() { return in->Spin->Call(request); }
};

// Holds the screen weakly, so a pending spin doesn't keep it alive. Both tests are needed: lock
// fails once the object is gone, while IsDestroyed catches a destroyed component that something
// else still references.
struct SpinBack {
  std::weak_ptr<Slot> slot;
  void Answered(const Slot::SpinAnswer& answer) {
    std::shared_ptr<Slot> s = slot.lock();
    if (s && !s->IsDestroyed()) s->OnSpin(answer);
  }
  void Failed(std::exception_ptr) {
    std::shared_ptr<Slot> s = slot.lock();
    if (s && !s->IsDestroyed()) s->OnSpinFailed();
  }
};

struct BoardCall {
  Ref<SocketI_LSlotMachine> in;
  Slot::BoardAnswer Run() { return in->SpinLeaderBoard->Call(); }
};

struct BoardBack {
  std::weak_ptr<Slot> slot;
  void Answered(const Slot::BoardAnswer& answer) {
    std::shared_ptr<Slot> s = slot.lock();
    if (s && !s->IsDestroyed()) s->OnBoard(answer);
  }
  // A failed board read is dropped quietly: the jackpot and rows stay as they were.
  void Failed(std::exception_ptr) {}
};

struct AccountCall {
  Ref<SocketI_LSlotMachine> in;
  Slot::AccountAnswer Run() { return in->GetAccount->Call(); }
};

struct AccountBack {
  std::weak_ptr<Slot> slot;
  void Answered(const Slot::AccountAnswer& answer) {
    std::shared_ptr<Slot> s = slot.lock();
    if (s && !s->IsDestroyed()) s->OnAccount(answer);
  }
  // AccountInfo keeps its last value when the read fails, so the count of free video spins is not
  // lost.
  void Failed(std::exception_ptr) {}
};

struct AdLog {
  int32_t type;
  bool click;
  bool Run() { return C_ApiManager::LogAd(type, click); }
};

// Fire and forget: no continuation is attached, so neither the result nor a failure comes back to
// the screen.
void LogAd(int32_t type, bool click) {
  auto log = std::make_shared<AdLog>(AdLog{type, click});
  Workers::Run(Delegate<bool()>(Bind<&AdLog::Run>(log)));
}

// A hub notice carried to the main loop with its amount.
struct JackpotNotice {
  std::weak_ptr<Slot> slot;
  int32_t amount;
  void Run() {
    std::shared_ptr<Slot> s = slot.lock();
    // An amount that arrives before any board data exists is dropped, as there is no object to
    // hold it.
    if (!s || s->IsDestroyed() || !s->SpinLeadearboardResponseData) return;
    // Only the stored amount changes here; the counter on screen moves when RefreshBoard or
    // ApplyRows next calls ShowJackpot.
    s->SpinLeadearboardResponseData->Jackpot = static_cast<float>(amount);
  }
};

// Serves two notices: with redraw set, rows is null and the stored board is drawn again; otherwise
// rows carries the new leaderboard to store.
struct RowsNotice {
  std::weak_ptr<Slot> slot;
  Slot::Rows rows;
  bool redraw;
  void Run() {
    std::shared_ptr<Slot> s = slot.lock();
    if (!s || s->IsDestroyed()) return;
    if (redraw)
      s->RefreshBoard();
    else
      s->ApplyRows(rows);
  }
};

void SetText(const Ref<Text>& t, const Str& s) {
  if (t) t->SetText(s);
}

// Gives the unmultiplied pay table entry, or 0 when the configuration is missing or the index is
// outside it. With three entries, index 2 gives the last one, and 3 or -1 gives 0.
int32_t ConfiguredReward(const Ref<CM::SlotConfig>& config, int32_t index) {
  if (!config || !config->Rewards || index < 0 || index >= static_cast<int32_t>(config->Rewards->size())) return 0;
  return (*config->Rewards)[static_cast<size_t>(index)];
}

}  // namespace

// ---- life cycle --------------------------------------------------------------------------

void C_LSlotMachine::SocketLink() {
  // SocketUnlink must drop the same two registrations, because these handlers are bound to this
  // object directly.
  SocketO->OnJackpotLeaderboardChanged->Register(Bind<&Slot::OnJackpotLeaderboardChanged>(this));
  SocketO->OnCurrencyChanged->Register(Bind<&Slot::OnCurrencyChanged>(this));
}

void C_LSlotMachine::SocketUnlink() {
  SocketO->OnJackpotLeaderboardChanged->UnRegister();
  SocketO->OnCurrencyChanged->UnRegister();
}

void C_LSlotMachine::OnComponentCreate() {
  Ref<Slot> self = SelfRef(this);
  if (spinButton) spinButton->onClick.AddListener(UiCall<>::Bind<&Slot::SpinButtonClicked>(self));
  if (spinButton2) spinButton2->onClick.AddListener(UiCall<>::Bind<&Slot::SpinButton2Clicked>(self));
  if (admobButton) admobButton->onClick.AddListener(UiCall<>::Bind<&Slot::AdmobButtonClicked>(self));
  if (Ref<AdmobManager> ads = AdmobManager::Instance()) {
    ads->OnVideoRequest.AddListener(Bind<&Slot::OnVideoRequest>(self));
    ads->OnVideoLoaded.AddListener(Bind<&Slot::OnVideoLoaded>(self));
    ads->OnVideoFailedToLoad.AddListener(Bind<&Slot::OnVideoFailedToLoad>(self));
    ads->OnTicketRewarded.AddListener(Bind<&Slot::OnTicketRewarded>(self));
    ads->OnVideoClosed.AddListener(Bind<&Slot::OnVideoClosed>(self));
    // Remembers that the listeners were really added, so that OnComponentDestroy removes them only
    // in that case, even if the manager first appears after this screen was created.
    adsSubscribed_ = true;
  }
  auto board = std::make_shared<BoardCall>(BoardCall{SocketI});
  auto boardBack = std::make_shared<BoardBack>(BoardBack{self.Shared()});
  Workers::Run(Delegate<BoardAnswer()>(Bind<&BoardCall::Run>(board)))
      .Then(Delegate<void(const BoardAnswer&)>(Bind<&BoardBack::Answered>(boardBack)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&BoardBack::Failed>(boardBack)));
  Init();
  auto account = std::make_shared<AccountCall>(AccountCall{SocketI});
  auto accountBack = std::make_shared<AccountBack>(AccountBack{self.Shared()});
  Workers::Run(Delegate<AccountAnswer()>(Bind<&AccountCall::Run>(account)))
      .Then(Delegate<void(const AccountAnswer&)>(Bind<&AccountBack::Answered>(accountBack)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&AccountBack::Failed>(accountBack)));
  if (std::shared_ptr<SignalRHub> hub = SignalRHub::Current()) {
    // The live jackpot amounts come with the hub's "Jackpot" messages, handled while the screen is
    // open.
    hub->RegistJackpotCallBack(true);
    hub->SpinJackpotNtf.AddListener(Bind<&Slot::OnUpdateJackpot>(self));
    hubSubscribed_ = true;
  }
}

void C_LSlotMachine::ShowOwedReward() {
  // True only between LocalProgress and ShowReward. ShowReward clears the flag, so asking again,
  // first from the router's hide and then on destroy, shows the reward once.
  if (haveResult && SpinResponseData && SpinResponseData->Data)
    ShowReward(SpinResponseData->Data->Result, SpinResponseData->Data->Gold, SpinResponseData->IsLocal);
}

void C_LSlotMachine::OnComponentDestroy() {
  // Closed some other way than through the router's hide (which asked already): still try.
  ShowOwedReward();
  for (const Ref<Button>& b : {spinButton, spinButton2, admobButton})
    if (b) b->onClick.RemoveAllListeners();
  // Each removal must name the same method and object as its AddListener, or the listener would
  // not be matched.
  Ref<Slot> self = SelfRef(this);
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (ads && adsSubscribed_) {
    ads->OnVideoRequest.RemoveListener(Bind<&Slot::OnVideoRequest>(self));
    ads->OnVideoLoaded.RemoveListener(Bind<&Slot::OnVideoLoaded>(self));
    ads->OnVideoFailedToLoad.RemoveListener(Bind<&Slot::OnVideoFailedToLoad>(self));
    ads->OnTicketRewarded.RemoveListener(Bind<&Slot::OnTicketRewarded>(self));
    ads->OnVideoClosed.RemoveListener(Bind<&Slot::OnVideoClosed>(self));
  }
  adsSubscribed_ = false;
  std::shared_ptr<SignalRHub> hub = SignalRHub::Current();
  if (hub && hubSubscribed_) {
    hub->RegistJackpotCallBack(false);
    hub->SpinJackpotNtf.RemoveListener(Bind<&Slot::OnUpdateJackpot>(self));
  }
  hubSubscribed_ = false;
  // Stops the reels, the result line and the jackpot count so that none of them resumes on a
  // destroyed screen.
  StopAllCoroutines();
  // The sockets go last, because ShowOwedReward above still publishes its popup through SocketO.
  SocketO->Dispose();
  SocketI->Dispose();
}

// ---- pay table and bets ------------------------------------------------------------------

void C_LSlotMachine::Init() {
  slotConfig = ConfigDataHelper::GetSlotConfig();
  // Without a bet list the texts keep what they show; the methods that need the configuration
  // later ask ConfigDataHelper again when slotConfig is null.
  if (!slotConfig || !slotConfig->Bets || slotConfig->Bets->empty()) return;
  // The clamp keeps the lookup inside the list whatever betIndex holds: with four bets, an index
  // of 6 reads the last one, at 3.
  const int32_t bet = (*slotConfig->Bets)[static_cast<size_t>(
      std::clamp<int32_t>(betIndex, 0, static_cast<int32_t>(slotConfig->Bets->size()) - 1))];
  // Each line shows the bet times the configured reward, so a bet of 10 on a reward of 50 reads
  // 500.
  for (int32_t i = 0; i < 9 && i < static_cast<int32_t>(Rewards.size()); ++i)
    SetText(Rewards[static_cast<size_t>(i)], Str(std::to_string(bet * ConfiguredReward(slotConfig, i))));
  // Entry 8 is the jackpot line, so the jackpot bar repeats its text.
  if (Rewards.size() > 8 && Rewards[8]) SetText(barText, Rewards[8]->GetText());
  SetText(totalBetText, Str(std::to_string(slotConfig->SpinGold)));
}

void C_LSlotMachine::SetBetIndex(int32_t value) {
  const Ref<CM::SlotConfig> config = slotConfig ? slotConfig : ConfigDataHelper::GetSlotConfig();
  const int32_t last = config && config->Bets ? static_cast<int32_t>(config->Bets->size()) - 1 : 0;
  // Steps wrap around at both ends: with three bets last is 2, so going down from 0 gives 2 and
  // going up from 2 gives 0. Without a configuration last is 0 and the index stays 0.
  betIndex = value < 0 ? last : value > last ? 0 : value;
}

void C_LSlotMachine::BetDownButtonClicked() {
  SetBetIndex(betIndex - 1);
  Init();
}

void C_LSlotMachine::BetUpButtonClicked() {
  SetBetIndex(betIndex + 1);
  Init();
}

void C_LSlotMachine::CloseButtonClicked() { SocketO->HideThis->Publish(); }

// ---- spins -------------------------------------------------------------------------------

bool C_LSlotMachine::ButtonsOn() const {
  // One disabled button counts as a spin in progress; a button that was never assigned is ignored.
  for (const Ref<Button>& b : {spinButton, spinButton2, admobButton})
    if (b && !b->interactable) return false;
  return true;
}

void C_LSlotMachine::SetButtons(bool on) {
  for (const Ref<Button>& b : {spinButton, spinButton2, admobButton})
    if (b) b->interactable = on;
}

// Only records the name; nothing is played from here.
void C_LSlotMachine::Trigger(const char* name) { lastTrigger = Str(name); }

void C_LSlotMachine::SpinButtonClicked() {
  // Tested before the buttons are switched off, so a second press during a spin sends no second
  // request.
  if (!ButtonsOn()) return;
  Trigger("Gold");
  SetButtons(false);
  Spin(false);
}

void C_LSlotMachine::SpinButton2Clicked() {
  if (!ButtonsOn()) return;
  Trigger("Gold2");
  SetButtons(false);
  Spin(false);
}

void C_LSlotMachine::Spin(bool admob) {
  auto request = New<RQ::SpinRequestData>();
  // A video spin is sent with the first bet, whatever bet the player has selected.
  request->BetIndex = admob ? 0 : betIndex;
  request->Admob = admob;
  // Paired with the HideLoading at the top of OnSpin and of OnSpinFailed; any new way for the call
  // to end has to publish it too.
  SocketO->ShowLoading->Publish();
  auto call = std::make_shared<SpinCall>(SpinCall{SocketI, request});
  auto back = std::make_shared<SpinBack>(SpinBack{SelfRef(this).Shared()});
  Workers::Run(Delegate<SpinAnswer()>(Bind<&SpinCall::Run>(call)))
      .Then(Delegate<void(const SpinAnswer&)>(Bind<&SpinBack::Answered>(back)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&SpinBack::Failed>(back)));
}

void C_LSlotMachine::OnSpin(SpinAnswer answer) {
  SocketO->HideLoading->Publish();
  // Stored before the reels start, because ShowOwedReward reads the result and gold from here if
  // the screen closes in the middle of the spin.
  SpinResponseData = answer;
  if (!answer) {
    // No answer: the buttons come back so the player is not left with a dead screen.
    SetButtons(true);
    return;
  }
  if (answer->ReturnCode == Code::OK && answer->Data) {
    if (spinSound) spinSound->Play();
    // The buttons stay off on this path; LocalSpin turns them on when the reels have stopped and
    // the outcome has been shown.
    LocalProgress(answer->Data->Result, answer->Data->Gold, answer->IsLocal);
    return;
  }
  // Every refusal gives the buttons back. Only a lack of gold and offline mode also open a popup;
  // other codes end the spin without a message.
  SetButtons(true);
  if (answer->ReturnCode == Code::NotEnoughGold)
    SocketO->ShowPopupConfirm->Publish(PopupConfirmEnum::MoreGold);
  else if (answer->ReturnCode == Code::OfflineMode)
    SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
}

// The server may have applied a spin whose call failed: the player is told the result is not
// known and the account is read again, rather than shown a loss.
void C_LSlotMachine::OnSpinFailed() {
  SocketO->HideLoading->Publish();
  SetButtons(true);
  // Undoes the trigger set by the press, as LocalSpin, which normally does so, never starts for a
  // failed call.
  Trigger("Default");
  SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
  auto account = std::make_shared<AccountCall>(AccountCall{SocketI});
  auto back = std::make_shared<AccountBack>(AccountBack{SelfRef(this).Shared()});
  Workers::Run(Delegate<AccountAnswer()>(Bind<&AccountCall::Run>(account)))
      .Then(Delegate<void(const AccountAnswer&)>(Bind<&AccountBack::Answered>(back)))
      .OnError(Delegate<void(std::exception_ptr)>(Bind<&AccountBack::Failed>(back)));
}

// Picks the three reel symbols to suit a result that is already decided; the draw affects only
// what is shown, not what is won.
std::array<int32_t, 3> C_LSlotMachine::DrawSymbols(int32_t result, std::mt19937& random) {
  std::vector<int32_t> pool = {0, 1, 2, 3, 4, 5, 6, 7};
  // A result from 0 to 8 draws from three copies of its symbol and two of symbol 8. Result 2 can
  // give 2 2 2, 8 2 2 or 8 8 2, but with only two 8s in the pool at least one 2 always shows;
  // result 8 gives 8 8 8. Any other result keeps the pool of eight different symbols.
  if (result >= 0 && result <= 8) pool = {result, result, result, 8, 8};
  std::array<int32_t, 3> out{};
  for (int32_t& symbol : out) {
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    const size_t at = pick(random);
    symbol = pool[at];
    // Drawing without putting back is what makes a losing row three different symbols, and what
    // limits the extra 8s to two on a win.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return out;
}

void C_LSlotMachine::LocalProgress(int32_t result, int32_t gold, bool isLocal) {
  // From here until ShowReward the player is owed the popup, even if the screen closes while the
  // reels turn.
  if (result <= 8) haveResult = true;
  const std::array<int32_t, 3> symbols = DrawSymbols(result, draw_);
  // The reels stop one after another, at 2, 2.5 and 3 seconds. LocalSpin waits at least 3 seconds,
  // so a longer roll needs a longer wait there too.
  StartCoroutine(Roll(0, 2.0f, symbols[0]));
  StartCoroutine(Roll(1, 2.5f, symbols[1]));
  StartCoroutine(Roll(2, 3.0f, symbols[2]));
  StartCoroutine(LocalSpin(result, gold, isLocal));
}

// Hides the still picture, runs the spinning object for timeEnd seconds, then puts the drawn
// symbol in its place. The reel must be 0, 1 or 2, as it indexes fixed arrays.
Routine C_LSlotMachine::Roll(int reel, float timeEnd, int32_t symbol) {
  const Ref<Image> reels[] = {image, image2, image3};
  const Ref<Image> shown = reels[reel];
  const Ref<GameObject> anim =
      static_cast<size_t>(reel) < animSlots.size() ? animSlots[static_cast<size_t>(reel)] : Ref<GameObject>();
  if (shown) shown->GetGameObject()->SetActive(false);
  if (anim) anim->SetActive(true);
  co_await WaitForSeconds(timeEnd);
  if (anim) anim->SetActive(false);
  if (shown) {
    // A symbol without a sprite leaves the reel's earlier picture in place, but the reel is shown
    // again all the same.
    if (symbol >= 0 && static_cast<size_t>(symbol) < sprites.size())
      shown->sprite = sprites[static_cast<size_t>(symbol)];
    shown->GetGameObject()->SetActive(true);
  }
  shownSymbols[static_cast<size_t>(reel)] = symbol;
  if (stopSound) stopSound->Play();
}

// Both outcomes take 3.5 seconds before the buttons return: a win waits 3 and flashes the choice
// marks for 0.5, a loss waits 3.5 at once.
Routine C_LSlotMachine::LocalSpin(int32_t result, int32_t gold, bool isLocal) {
  if (result < kLoss) {
    co_await WaitForSeconds(3.0f);
    if (cashSound) cashSound->Play();
    for (const Ref<GameObject>& c : choises)
      if (c) c->SetActive(true);
    co_await WaitForSeconds(0.5f);
    for (const Ref<GameObject>& c : choises)
      if (c) c->SetActive(false);
    ShowReward(result, gold, isLocal);
  } else {
    co_await WaitForSeconds(3.5f);
    // Started rather than awaited, so the buttons return now while the line stays up for its two
    // seconds.
    StartCoroutine(SpinResult(UITextContent::GoodLuck()));
  }
  Trigger("Default");
  SetButtons(true);
}

void C_LSlotMachine::ShowReward(int32_t result, int32_t gold, bool isLocal) {
  // Cleared before anything else, for a loss as well, so no later close treats this spin as still
  // owed.
  haveResult = false;
  if (result >= kLoss) return;
  auto rewards = NewList<Ref<CM::RewardItem>>({New<CM::RewardItem>(CE::RewardType::Currency, 1, gold, gold, gold)});
  SocketO->ShowPopupRewardWithContentAndNote->Publish(rewards, Str(""), isLocal, PopupContent::reward_jackpot());
}

// The text is taken by value because the coroutine outlives the call; a reference could dangle
// after the first wait.
Routine C_LSlotMachine::SpinResult(Str text) {
  if (spinResultText) {
    spinResultText->SetText(text);
    spinResultText->GetGameObject()->SetActive(true);
  }
  co_await WaitForSeconds(2.0f);
  if (spinResultText) spinResultText->GetGameObject()->SetActive(false);
}

void C_LSlotMachine::OnAccount(AccountAnswer answer) {
  if (!answer) return;
  AccountInfo = answer->Data;
  ShowUI();
}

void C_LSlotMachine::ShowUI() {
  // An account that has not been read counts as having no free spins, so the come-back line is
  // shown.
  const bool spins = AccountInfo && AccountInfo->AccountInfo && AccountInfo->AccountInfo->FreeAdSpinRemain > 0;
  StartCoroutine(SpinResult(spins ? ButtonContent::SpinAdmob() : ButtonContent::ComeBack()));
}

// ---- video spins -------------------------------------------------------------------------

void C_LSlotMachine::AdmobButtonClicked() {
  // Only a known count below 1 stops the press; with no account data yet the press goes on to the
  // video.
  if (AccountInfo && AccountInfo->AccountInfo && AccountInfo->AccountInfo->FreeAdSpinRemain < 1) {
    SocketO->ShowPopupOk->Publish(PopupContent::OutOfReroll());
    return;
  }
  if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance) analytics->LogEvent("ad_click");
  // The flag true logs the press; OnVideoRewardedMain logs the same type with false once the video
  // has paid.
  LogAd(12, true);
  Trigger("Ad");
  Ref<AdmobManager> ads = AdmobManager::Instance();
  if (ads && ads->RewardVideoIsLoaded()) {
    // OnVideoClosedMain turns the buttons on again when the video ends.
    SetButtons(false);
    // Passing this object ties the reward ticket to the screen; OnTicketRewarded compares against
    // it.
    ads->ShowRewardVideoFor(AdmobManager::RewardedVideoType::Other, this);
    return;
  }
  SocketO->ShowPopupOk->Publish(PopupContent::NoAds());
  StartCoroutine(SpinResult(ButtonContent::Loading()));
  // No spin follows from this press: the request only fetches a video, and OnVideoLoaded changes
  // the line on screen when one is ready.
  if (ads) ads->RequestRewardedVideo(AdmobManager::RewardedVideoType::Other);
}

void C_LSlotMachine::OnVideoRequest() {
  // The ad handlers only queue their work. The screen can close between queuing and running, which
  // is why each Main method tests IsDestroyed first.
  TimeManager::ExecuteOnMainThread(Bind<&Slot::OnVideoRequestMain>(SelfRef(this)));
}
void C_LSlotMachine::OnVideoLoaded() {
  TimeManager::ExecuteOnMainThread(Bind<&Slot::OnVideoLoadedMain>(SelfRef(this)));
}
void C_LSlotMachine::OnVideoFailedToLoad() {
  TimeManager::ExecuteOnMainThread(Bind<&Slot::OnVideoRequestMain>(SelfRef(this)));
}
void C_LSlotMachine::OnTicketRewarded(AdmobManager::RewardTicket ticket) {
  // The ticket is checked before queuing, so a reward meant for another requester never reaches
  // Spin.
  if (ticket.IsFor(this)) TimeManager::ExecuteOnMainThread(Bind<&Slot::OnVideoRewardedMain>(SelfRef(this)));
}
void C_LSlotMachine::OnVideoClosed() {
  TimeManager::ExecuteOnMainThread(Bind<&Slot::OnVideoClosedMain>(SelfRef(this)));
}

void C_LSlotMachine::OnVideoRequestMain() {
  if (!IsDestroyed()) StartCoroutine(SpinResult(ButtonContent::Loading()));
}

void C_LSlotMachine::OnVideoLoadedMain() {
  if (!IsDestroyed()) ShowUI();
}

// Only a video this screen asked for pays a spin (by its ticket): another screen's video is that
// screen's.
void C_LSlotMachine::OnVideoRewardedMain() {
  if (IsDestroyed()) return;
  Spin(true);
  LogAd(12, false);
  // Counted down locally so that ShowUI is right without reading the account again: with 1 left it
  // becomes 0, and the line changes from the video offer to the come-back text.
  if (AccountInfo && AccountInfo->AccountInfo) AccountInfo->AccountInfo->FreeAdSpinRemain -= 1;
  ShowUI();
}

void C_LSlotMachine::OnVideoClosedMain() {
  if (IsDestroyed()) return;
  SetButtons(true);
}

// ---- jackpot and board -------------------------------------------------------------------

void C_LSlotMachine::OnBoard(BoardAnswer answer) {
  if (!answer || answer->ReturnCode != Code::OK) return;
  // An answer without data still yields an object, so later jackpot notices have somewhere to
  // store their amount.
  SpinLeadearboardResponseData = answer->Data ? answer->Data : New<RS::SpinLeadearboardResponseData>();
  ShowJackpot(static_cast<int32_t>(SpinLeadearboardResponseData->Jackpot));
  DrawRows(SpinLeadearboardResponseData->Leaderboards);
}

void C_LSlotMachine::OnUpdateJackpot(int32_t amount) {
  auto job = std::make_shared<JackpotNotice>(JackpotNotice{SelfRef(this).Shared(), amount});
  TimeManager::ExecuteOnMainThread(Bind<&JackpotNotice::Run>(job));
}

// The amounts are ignored; a currency change serves only as a signal to draw the stored jackpot
// and rows again.
void C_LSlotMachine::OnCurrencyChanged(int64_t, int64_t) {
  auto job = std::make_shared<RowsNotice>(RowsNotice{SelfRef(this).Shared(), nullptr, true});
  TimeManager::ExecuteOnMainThread(Bind<&RowsNotice::Run>(job));
}

void C_LSlotMachine::RefreshBoard() {
  if (!SpinLeadearboardResponseData) return;
  ShowJackpot(static_cast<int32_t>(SpinLeadearboardResponseData->Jackpot));
  DrawRows(SpinLeadearboardResponseData->Leaderboards);
}

void C_LSlotMachine::OnJackpotLeaderboardChanged(Rows rows) {
  auto job = std::make_shared<RowsNotice>(RowsNotice{SelfRef(this).Shared(), std::move(rows), false});
  TimeManager::ExecuteOnMainThread(Bind<&RowsNotice::Run>(job));
}

void C_LSlotMachine::ApplyRows(Rows rows) {
  // A leaderboard notice can come before the first board answer, so the object is made here if
  // needed.
  if (!SpinLeadearboardResponseData) SpinLeadearboardResponseData = New<RS::SpinLeadearboardResponseData>();
  // The rows are stored without being drawn; they reach the texts with the next RefreshBoard.
  SpinLeadearboardResponseData->Leaderboards = std::move(rows);
  ShowJackpot(static_cast<int32_t>(SpinLeadearboardResponseData->Jackpot));
}

void C_LSlotMachine::ShowJackpot(int32_t amount) {
  // The live amount comes on top of the configured jackpot reward: 5000 live and 1000 configured
  // count up to 6000.
  newJackpot = amount + ConfiguredReward(slotConfig ? slotConfig : ConfigDataHelper::GetSlotConfig(), 8);
  StartCoroutine(EffectShowPoint(currentJackpot, newJackpot));
}

Routine C_LSlotMachine::EffectShowPoint(int32_t from, int32_t to) {
  const Ref<Text> pool = Rewards.size() > 8 ? Rewards[8] : Ref<Text>();
  // The difference is split over the TimeShow / TimeStep ticks. If that were 20 ticks, going from
  // 1000 to 1500 would add 25 each time, while a difference of 7 would truncate to 0 and be raised
  // to 1, so the count always advances.
  const int32_t step = std::max(1, static_cast<int32_t>(static_cast<float>(to - from) / (TimeShow / TimeStep)));
  int32_t value = from;
  float shown = 0;
  // A jackpot that stays equal or falls skips the loop and is shown at once.
  while (shown < TimeShow && value < to) {
    value += step;
    SetText(barText, ConfigDataHelper::GetCurrencyFormat(value));
    SetText(pool, ConfigDataHelper::GetCurrencyFormat(value));
    shown += TimeStep;
    co_await WaitForSeconds(TimeStep);
  }
  // Writes the exact target, since truncated steps can stop short of it: 519 over 20 ticks adds 25
  // each and reaches only 500.
  SetText(barText, ConfigDataHelper::GetCurrencyFormat(to));
  SetText(pool, ConfigDataHelper::GetCurrencyFormat(to));
  // Set only when the count has finished, so the next count starts from the last amount reached in
  // full.
  currentJackpot = to;
}

// Rows drawn until the first that cannot be (fewer texts, an index outside the pay table).
void C_LSlotMachine::DrawRows(const Rows& rows) {
  if (!rows) return;
  const Ref<CM::SlotConfig> config = slotConfig ? slotConfig : ConfigDataHelper::GetSlotConfig();
  for (size_t i = 0; i < 6 && i < rows->size(); ++i) {
    const Ref<RS::MLeaderboardAttribute>& row = (*rows)[i];
    // An empty row is passed over and its line keeps the text it had.
    if (!row) continue;
    if (i >= NameTexts.size() || i >= GoldTexts.size() || i >= TimeTexts.size()) return;
    // The first row is exempt because its Id is the amount itself; in the rows below, Id is an
    // index into the pay table, so an Id of 3 shows the configured reward 3.
    if (i > 0 &&
        (!config || !config->Rewards || row->Id < 0 || row->Id >= static_cast<int32_t>(config->Rewards->size())))
      return;
    SetText(NameTexts[i], row->Name);
    SetText(GoldTexts[i], i == 0 ? ConfigDataHelper::GetCurrencyFormat(row->Id)
                                 : Str(std::to_string(ConfiguredReward(config, row->Id))));
    SetText(TimeTexts[i], Str(MailTimeText(row->DateTime)));
  }
}

// ---- the layer ---------------------------------------------------------------------------

void E_LSlotMachine::SocketLink() { C_LSlotMachine = GetComponent<::C_LSlotMachine>(); }

void E_LSlotMachine::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LSlotMachine");
  // Registering again is harmless: the template already there is kept.
  if (Templates::Contains(path)) return;
  Templates::Register(path, [] {
    using T = LayerTemplates;
    Ref<GameObject> root = T::Root("E_LSlotMachine");
    RectTransform::Of(T::AddPanel(root, "Backdrop", T::kScreenColour)->GetTransform().Get())->Stretch();
    Ref<Slot> c = root->AddComponent<Slot>();
    auto text = [&](const Ref<GameObject>& parent, const std::string& n, Vector2 at, Vector2 size) {
      Ref<Text> t = T::AddText(parent, n, Str(""));
      T::Place(t->GetGameObject(), at, size);
      T::Style(t, 26, Color::White());
      // Player names go into these texts, so markup typed in a name is shown as plain characters
      // rather than applied.
      t->supportRichText = false;
      return t;
    };
    Ref<GameObject> reels = RectTransform::Create("Reels", root->GetTransform());
    T::Place(reels, {-300, 100}, {900, 300});
    // Addresses of the component's own fields, so the loop can fill image, image2 and image3 by
    // index.
    Ref<Image>* images[] = {&c->image, &c->image2, &c->image3};
    for (int i = 0; i < 3; ++i) {
      Ref<Image> reel = T::AddPanel(reels, "image" + std::to_string(i + 1), Color::White());
      T::Place(reel->GetGameObject(), {-300.0f + 300.0f * static_cast<float>(i), 0}, {260, 260});
      *images[i] = reel;
      Ref<GameObject> anim = RectTransform::Create("animSlot" + std::to_string(i + 1), reels->GetTransform());
      // Inactive until Roll switches it on; the choice marks below likewise wait for a win in
      // LocalSpin.
      anim->SetActive(false);
      c->animSlots.push_back(anim);
      Ref<GameObject> choice = RectTransform::Create("choise" + std::to_string(i + 1), reels->GetTransform());
      choice->SetActive(false);
      c->choises.push_back(choice);
    }
    Ref<GameObject> table = RectTransform::Create("PayTable", root->GetTransform());
    T::Place(table, {600, 100}, {500, 700});
    // Each result's symbol, then the gold it wins at the bet.
    for (int i = 0; i < 9; ++i) {
      const float y = 320.0f - 70.0f * static_cast<float>(i);
      T::Place(T::AddPanel(table, "Symbol" + std::to_string(i), Color::White())->GetGameObject(), {-170, y}, {60, 60});
      c->Rewards.push_back(T::AddFigure(table, "Reward" + std::to_string(i), "GoldIcon", {60, y}, {300, 50}, 26));
    }
    Ref<GameObject> board = RectTransform::Create("Board", root->GetTransform());
    T::Place(board, {-300, -350}, {1200, 300});
    // Six lines, the same limit as in DrawRows; a line needs its name, gold and time text, as
    // DrawRows stops at the first one missing.
    for (int i = 0; i < 6; ++i) {
      const float y = 120.0f - 48.0f * static_cast<float>(i);
      c->NameTexts.push_back(text(board, "Name" + std::to_string(i), {-400, y}, {380, 44}));
      c->GoldTexts.push_back(text(board, "Gold" + std::to_string(i), {0, y}, {300, 44}));
      c->TimeTexts.push_back(text(board, "Time" + std::to_string(i), {380, y}, {380, 44}));
    }
    c->spinButton = T::AddButton(root, "spinButton", UITextContent::GetI2(Str("ui_spin")));
    T::Place(c->spinButton->GetGameObject(), {-450, -120}, {240, 90});
    c->spinButton2 = T::AddButton(root, "spinButton2", UITextContent::GetI2(Str("ui_spin")));
    T::Place(c->spinButton2->GetGameObject(), {-150, -120}, {240, 90});
    c->admobButton = T::AddButton(root, "admobButton", UITextContent::GetI2(Str("ui_ad")));
    T::Place(c->admobButton->GetGameObject(), {150, -120}, {240, 90});
    // What a spin costs, and the jackpot under its name.
    c->totalBetText = T::AddFigure(root, "totalBetText", "GoldIcon", {-300, -190}, {200, 40}, 26);
    c->spinResultText = text(root, "spinResultText", {-300, 300}, {800, 50});
    // Hidden until SpinResult has a line to show.
    c->spinResultText->GetGameObject()->SetActive(false);
    Ref<Text> jackpot = text(root, "JackpotCaption", {-520, 420}, {260, 60});
    jackpot->SetText(UITextContent::GetI2(Str("ui_jackpot")));
    T::Style(jackpot, 26, Color::White(), TextAnchor::MiddleRight);
    c->barText = T::AddFigure(root, "barText", "GoldIcon", {-180, 420}, {360, 60}, 30);
    Ref<E_LSlotMachine> entity = root->AddComponent<E_LSlotMachine>();
    T::Finish(entity, {c}, true, 0, false);
    return root;
  });
}
