/*
 * Builds and runs the hub's main menu. RegisterTemplate describes the object tree;
 * OnComponentCreate hooks up the buttons and starts the coroutine CallApiAsync, which asks for
 * account, mail, quest, gift and friend data one query after another. Most answers go through the
 * same change handlers that the router's sockets call, and those pack their data into a Main job
 * queued on TimeManager, so cached lists and badges change on the main loop. Layer notices keep
 * three counters that decide whether the menu's content shows under other screens. A second
 * component on the same root rotates a news line fed by win notices and by the menu's new-version
 * signal.
 */
#include "ui/screens/hub/MainMenu.h"

#include <algorithm>
#include <vector>

#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/io/Storage.h"
#include "engine/ui/Layout.h"
#include "framework/TimeManager.h"
#include "framework/ZTracking.h"
#include "services/api/C_ApiManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/download/AssetsManager.h"
#include "ui/screens/hub/CampaignHelper.h"
#include "ui/screens/hub/LayerTemplates.h"
#include "ui/texts/PopupContent.h"
#include "ui/texts/UITextContent.h"

using namespace services_detail;
using VelmorFW::EventDriven::Bind;

namespace {

// Screens that cover the menu (its content hides) and overlays that keep it visible.
constexpr const char* kCovering[] = {
    "E_LArsenal",         "E_LArsenal_New",      "E_LArsenalAccessory", "E_LArsenalShield",
    "E_LArsenalTurret",   "E_LArsenalSupporter", "E_LMailBox",          "E_LQuest",
    "E_LSetting",         "E_LShopCash",         "E_LShopCash_New",     "E_LLeaderBoard",
    "E_LUIChat",          "E_LFriend",           "E_LSlotMachine",      "E_LLobby",
    "E_LCampaign",        "E_LCampaignRank",     "E_LPopupChest",       "E_LPopupChestReward",
    "E_LDownloadManager",
};
constexpr const char* kOverlay[] = {"E_LProfile", "E_LBackpack"};

// The array length is deduced, so names can be added to either table without keeping a count. The
// comparison is by whole string: "E_LShopCash" does not match "E_LShopCash_New", which is why both
// are listed.
template <size_t N>
bool In(const char* const (&names)[N], const std::string& name) {
  return std::any_of(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
}

// A null layer or one without an object gives an empty name. That matches neither table and none
// of the single names tested later, so such a notice passes through without touching the counters.
std::string NameOf(const Ref<E_VMF_UI_Layer>& layer) {
  return layer && layer->GetGameObject() ? layer->GetGameObject()->Name() : std::string();
}

// Tolerates a missing object, so badge code can run on a menu whose template left a badge out.
void SetShown(const Ref<GameObject>& g, bool on) {
  if (g) g->SetActive(on);
}

// Reads the object's own flag, not its parents'. A badge therefore still counts as lit while the
// content around it is hidden.
bool Shown(const Ref<GameObject>& g) { return g && g->ActiveSelf(); }

// A press of a menu button, for the analytics back end.
void LogPress(const char* event) {
  // The instance is held in a local reference for the length of the call; without an analytics
  // instance the press is simply not logged.
  if (Ref<KorvaneAnalytics> analytics = KorvaneAnalytics::Instance) analytics->LogEvent(event);
}
using Pressed = KorvaneAnalytics::EventName;

using Menu = C_LMainMenu;
// These small functions give each socket query a plain function pointer of one shape, which the
// Ask template needs. The refresh methods, such as GetTicketInfo, call them directly.
Menu::AccountAnswer AskAccount(const Ref<SocketI_LMainMenu>& in) { return in->GetAccount->Call(); }
Menu::MailPurchasesAnswer AskMailPurchases(const Ref<SocketI_LMainMenu>& in) { return in->GetMailPurchases->Call(); }
Menu::MailNewsAnswer AskMailNews(const Ref<SocketI_LMainMenu>& in) { return in->GetMailNews->Call(); }
Menu::MailRewardsAnswer AskMailRewards(const Ref<SocketI_LMainMenu>& in) { return in->GetMailRewards->Call(); }
Menu::Answer<RS::GetChestResponseData> AskChest(const Ref<SocketI_LMainMenu>& in) { return in->GetChest->Call(); }
Menu::Answer<RS::GetTicketResponseData> AskTicket(const Ref<SocketI_LMainMenu>& in) { return in->GetTicket->Call(); }
Menu::Answer<RS::GetDefeatStatisticsResponseData> AskDefeat(const Ref<SocketI_LMainMenu>& in) {
  return in->GetDefeatStatistics->Call();
}
Menu::Answer<RS::GetShoreholdProcessResponseData> AskProcess(const Ref<SocketI_LMainMenu>& in) {
  return in->GetShoreholdProcess->Call();
}
Menu::Answer<RS::GetProfileResponseData> AskProfile(const Ref<SocketI_LMainMenu>& in) { return in->GetProfile->Call(); }
Menu::Answer<RS::GetEventsResponseData> AskOffer(const Ref<SocketI_LMainMenu>& in) {
  return in->GetPlayerOffer->Call();
}
Menu::DailyGiftAnswer AskDailyGift(const Ref<SocketI_LMainMenu>& in) { return in->GetDailyGift->Call(); }
Menu::QuestAnswer AskDailyQuest(const Ref<SocketI_LMainMenu>& in) { return in->GetDailyQuest->Call(); }
Menu::Answer<RS::GetFriendResponseData> AskFriend(const Ref<SocketI_LMainMenu>& in) {
  return in->GetFriend->Call(nullptr);
}

// Mail lists of the three kinds as lists of their common base.
template <class M>
List<Ref<CM::MailNews>> AsNews(const List<Ref<M>>& mails) {
  // A null list stays null, so ShowMailNtf passes over it as a kind that has not been received.
  if (!mails) return nullptr;
  // A list of derived references does not convert to a list of base references, so a new list is
  // filled. The mails themselves are shared, not copied, and their WasOpened state is the live
  // one.
  List<Ref<CM::MailNews>> out = NewList<Ref<CM::MailNews>>();
  for (const Ref<M>& m : *mails) out->push_back(m);
  return out;
}

}  // namespace

// Work handed from any thread to the main loop, holding the menu weakly.
struct C_LMainMenu::Main {
  // Which cached list a change notice brings.
  enum class Kind { None, News, Rewards, Purchases, Daily, MainQuests, BigQuest };
  // Weak, so a job still waiting in the queue does not keep a closed menu alive.
  std::weak_ptr<C_LMainMenu> menu;
  // Tells Mail and Quests which notice made the job. The other jobs leave it at None.
  Kind kind = Kind::None;
  // A handler fills just the field its notice brings. The rest stay null, and the mail and quest
  // jobs leave the matching cache as it was.
  Ref<RS::GetMailNewsResponseData> news;
  Ref<RS::GetMailRewardResponseData> rewards;
  Ref<RS::GetMailPurchaseResponseData> purchases;
  Ref<RS::GetQuestsResponseData> quests;
  Friends friends;
  Tickets tickets;
  Ref<RS::GetDailyGiftResponseData> gift;
  // Besides the lock, IsDestroyed is tested, because a destroyed menu can still be held by another
  // reference. The returned pointer keeps the menu alive until the job ends.
  std::shared_ptr<C_LMainMenu> Live() const {
    std::shared_ptr<C_LMainMenu> m = menu.lock();
    return m && !m->IsDestroyed() ? m : nullptr;
  }
  // The badge looks at every cached list, the changed one first: a notice about one kind of
  // mail must not hide the unread mails of another.
  void Mail() {
    auto m = Live();
    if (!m) return;
    // A notice whose answer carried no data leaves the earlier cached list in place, and the badge
    // is then worked out from that.
    if (news) m->MailNews = news;
    if (rewards) m->MailRewards = rewards;
    if (purchases) m->MailPurchases = purchases;
    List<Ref<CM::MailNews>> n = m->MailNews ? AsNews(m->MailNews->Mails) : nullptr;
    List<Ref<CM::MailNews>> r = m->MailRewards ? AsNews(m->MailRewards->Mails) : nullptr;
    List<Ref<CM::MailNews>> p = m->MailPurchases ? AsNews(m->MailPurchases->Mails) : nullptr;
    // ShowMailNtf goes through every list it gets and lights the badge for one unread mail in any
    // of them, so the order here does not change the result.
    if (kind == Kind::Rewards)
      m->ShowMailNtf({r, n, p});
    else if (kind == Kind::Purchases)
      m->ShowMailNtf({p, n, r});
    else
      m->ShowMailNtf({n, r, p});
  }
  // Likewise the quest badge looks at both quest lists; the big quest once taken no longer lights
  // it.
  void Quests() {
    auto m = Live();
    if (!m) return;
    // An empty notice keeps the cached quests but still redraws the badge below.
    if (kind == Kind::Daily && quests) m->DailyQuest = quests;
    if (kind == Kind::MainQuests && quests) m->MainQuest = quests;
    // Marks the big quest as taken in the cached account record. ShowQuestNtf reads that flag, so
    // the change must come before the redraw.
    if (kind == Kind::BigQuest && m->AccountInfo && m->AccountInfo->AccountInfo)
      m->AccountInfo->AccountInfo->GetBigQuest = true;
    if (kind == Kind::MainQuests)
      m->ShowQuestNtf({m->MainQuest, m->DailyQuest});
    else
      m->ShowQuestNtf({m->DailyQuest, m->MainQuest});
  }
  void Friend() {
    auto m = Live();
    if (!m || !friends) return;
    // The holder is made on demand, since a friend notice may arrive before any friend answer has
    // been stored.
    if (!m->GetFriendResponseData) m->GetFriendResponseData = New<RS::GetFriendResponseData>();
    m->GetFriendResponseData->Friends = friends;
    m->ShowFriendNtf();
  }
  void Ticket() {
    if (auto m = Live()) m->ShowTicketNtf(tickets);
  }
  void Gift() {
    auto m = Live();
    if (!m) return;
    // A null record clears the cached gift but leaves the badge as it is, because there is no
    // Claim flag to read.
    m->DailyGiftResponseData = gift;
    if (gift) SetShown(m->DailyGiftNtfImg, !gift->Claim);
  }
  void Invite() {
    if (auto m = Live()) m->GetInvite();
  }
  void LoginAndGift() {
    auto m = Live();
    if (!m) return;
    // The day markers are brought up to date before the gift screen opens, so the quest-seen
    // marker of an earlier day is gone by then.
    m->CheckFirstLogin();
    m->SocketO->ShowDailyGift->Publish();
  }
};

// These flags are what the badge methods fall back on when they get no lists. After the reset the
// mail and friend badges stay dark until a list or a notice lights them; the quest badge can still
// be lit from the player data.
void C_LMainMenu::ResetClassState() { mailNtf = questNtf = friendNtf = friendAllNtf = false; }

// ---- the day markers -----------------------------------------------------------------------

Str C_LMainMenu::Today() { return Str(DateTime::Now().Date().ToIsoString()); }

// The whole date is compared, not the day of the month alone: a marker left on the 5th would
// otherwise count as today on the 5th of every later month, and the daily quests' new-today mark
// would not show on that day.
bool C_LMainMenu::IsToday(const Str& stored) {
  // A marker that was never written counts as another day.
  if (stored.IsNullOrEmpty()) return false;
  try {
    return DateTime::ParseIso(stored.ValueOr("")).Date() == DateTime::Now().Date();
  } catch (const std::exception&) {
    // A marker that cannot be parsed counts as another day too, so the callers write a fresh one
    // over it instead of failing.
    return false;
  }
}

// Has an effect once per calendar day: the first call stores today and drops the quest-seen
// marker, and later calls that day return at the first line.
void C_LMainMenu::CheckFirstLogin() {
  if (IsToday(PlayerPrefs::GetString(kLoginDateKey))) return;
  PlayerPrefs::SetString(kLoginDateKey, Today());
  PlayerPrefs::DeleteKey(kQuestSeenKey);
}

// Loads the stored marker into the flag that ShowQuestNtf reads. While the flag is false the
// new-today mark is shown in place of the ordinary quest badge.
void C_LMainMenu::CheckFirstSeenQ() { seenQFirstTime = IsToday(PlayerPrefs::GetString(kQuestSeenKey)); }

// Does nothing unless the mark is showing, so opening the daily quests repeatedly does not rewrite
// the stored day.
void C_LMainMenu::SetFirstSeenQ() {
  if (!Shown(DailyQNtfImg2)) return;
  SetShown(DailyQNtfImg2, false);
  if (!IsToday(PlayerPrefs::GetString(kQuestSeenKey))) PlayerPrefs::SetString(kQuestSeenKey, Today());
}

// ---- life cycle ----------------------------------------------------------------------------

void C_LMainMenu::SocketLink() {
  // Each socket registered here has its counterpart in SocketUnlink. A socket added to one list
  // must be added to the other, or its handler stays bound to a menu that has gone.
  auto& o = *SocketO;
  o.LayerCreate->Register(Bind<&C_LMainMenu::OnLayerCreate>(this));
  o.LayerReCreate->Register(Bind<&C_LMainMenu::OnLayerReCreate>(this));
  o.LayerDestroy->Register(Bind<&C_LMainMenu::OnLayerDestroy>(this));
  o.OnMailNewsResponseDataChange->Register(Bind<&C_LMainMenu::OnMailNewsResponseDataChange>(this));
  o.OnMailRewardsResponseDataChange->Register(Bind<&C_LMainMenu::OnMailRewardsResponseDataChange>(this));
  o.OnMailPurchasesResponseDataChange->Register(Bind<&C_LMainMenu::OnMailPurchasesResponseDataChange>(this));
  o.OnMainQuestChange->Register(Bind<&C_LMainMenu::OnMainQuestChange>(this));
  o.OnDailyQuestChange->Register(Bind<&C_LMainMenu::OnDailyQuestChange>(this));
  o.OnBigQuestChange->Register(Bind<&C_LMainMenu::OnBigQuestChange>(this));
  o.OnFriendChange->Register(Bind<&C_LMainMenu::OnFriendChange>(this));
  o.OnTicketChange->Register(Bind<&C_LMainMenu::OnTicketChange>(this));
  o.OnDailyGiftChanged->Register(Bind<&C_LMainMenu::OnDailyGiftChanged>(this));
  o.GetProfileAndEvent->Register(Bind<&C_LMainMenu::OnGetProfileAndEvent>(this));
  o.OnInviteClaimedChange->Register(Bind<&C_LMainMenu::OnInviteClaimedChange>(this));
  o.HideFeature->Register(Bind<&C_LMainMenu::OnHideFeature>(this));
  o.TutEvent->Register(Bind<&C_LMainMenu::OnTutEvent>(this));
  o.TutEvent2->Register(Bind<&C_LMainMenu::OnTutEvent2>(this));
  o.MoveUI_Control->Register(Bind<&C_LMainMenu::MoveUI_Control>(this));
  o.ReleaseRenderTexture->Register(Bind<&C_LMainMenu::OnReleaseRenderTexture>(this));
  o.OnGoldEventDataChange->Register(Bind<&C_LMainMenu::OnGoldEventDataChange>(this));
  o.OnSpecialEventDataChange->Register(Bind<&C_LMainMenu::OnSpecialEventDataChange>(this));
  o.OnWeaponEventDataChange->Register(Bind<&C_LMainMenu::OnWeaponEventDataChange>(this));
  o.OnPiggyBankEventDataChange->Register(Bind<&C_LMainMenu::OnPiggyBankEventDataChange>(this));
}

void C_LMainMenu::SocketUnlink() {
  // Unlinking may be asked for when there is no output socket; then nothing was registered through
  // it.
  if (!SocketO) return;
  auto& o = *SocketO;
  o.LayerCreate->UnRegister();
  o.LayerReCreate->UnRegister();
  o.LayerDestroy->UnRegister();
  o.OnMailNewsResponseDataChange->UnRegister();
  o.OnMailRewardsResponseDataChange->UnRegister();
  o.OnMailPurchasesResponseDataChange->UnRegister();
  o.OnMainQuestChange->UnRegister();
  o.OnDailyQuestChange->UnRegister();
  o.OnBigQuestChange->UnRegister();
  o.OnFriendChange->UnRegister();
  o.OnTicketChange->UnRegister();
  o.OnDailyGiftChanged->UnRegister();
  o.GetProfileAndEvent->UnRegister();
  o.OnInviteClaimedChange->UnRegister();
  o.HideFeature->UnRegister();
  o.TutEvent->UnRegister();
  o.TutEvent2->UnRegister();
  o.MoveUI_Control->UnRegister();
  o.ReleaseRenderTexture->UnRegister();
  o.OnGoldEventDataChange->UnRegister();
  o.OnSpecialEventDataChange->UnRegister();
  o.OnWeaponEventDataChange->UnRegister();
  o.OnPiggyBankEventDataChange->UnRegister();
}

// Order matters at the end: the pictures, buttons, graphics listener and offers are in place
// before the entry sequence starts, because its answers already use them.
void C_LMainMenu::OnComponentCreate() {
  Ref<C_LMainMenu> self = SelfRef(this);
  // The template only constructs the render texture. It is created here, then made the chest
  // camera's target, and wrapped with its name and size so that the image can draw it.
  if (ChestRenderTexture) {
    ChestRenderTexture->Create();
    if (m_Camera) m_Camera->SetTargetTexture(ChestRenderTexture);
    if (ChestImage) {
      ChestImage->texture = New<UiTexture>(
          UiTexture{ChestRenderTexture->Name(), ChestRenderTexture->Width(), ChestRenderTexture->Height()});
      // The template leaves the image disabled; it is switched on after it has a texture, so no
      // blank rectangle appears.
      ChestImage->SetEnabled(true);
    }
  }
  // Whether an end-of-battle ad was shown: with nothing bought, the offers answer then opens the
  // offer popup by itself.
  HaveAdsEndGame = Config::PlayerData && Config::PlayerData->AdEndGameShowed;
  // Fills the soldier's picture for the first time. The listener added below repeats this after
  // each graphics change.
  OnGraphicChanged();
  // Buttons that the template did not make are skipped.
  auto bind = [&](const Ref<Button>& b, UiCall<> call) {
    if (b) b->onClick.AddListener(call);
  };
  bind(QuestBtn, UiCall<>::Bind<&C_LMainMenu::QuestClicked>(self));
  bind(MailBtn, UiCall<>::Bind<&C_LMainMenu::MailClicked>(self));
  bind(LeaderboardBtn, UiCall<>::Bind<&C_LMainMenu::LeaderboarClicked>(self));
  bind(FriendBtn, UiCall<>::Bind<&C_LMainMenu::FriendClicked>(self));
  bind(dailyGiftBtn, UiCall<>::Bind<&C_LMainMenu::DailyGiftBtnClicked>(self));
  bind(dailyquestBtn, UiCall<>::Bind<&C_LMainMenu::DailyQuestBtnClicked>(self));
  bind(SettingBtn, UiCall<>::Bind<&C_LMainMenu::SettingClicked>(self));
  bind(GearBtn, UiCall<>::Bind<&C_LMainMenu::GearClicked>(self));
  bind(BattleBtn, UiCall<>::Bind<&C_LMainMenu::BattleClicked>(self));
  bind(BackpackBtn, UiCall<>::Bind<&C_LMainMenu::BackpackClicked>(self));
  bind(InviteBtn, UiCall<>::Bind<&C_LMainMenu::InviteFriendBtnClicked>(self));
  bind(ChestButton, UiCall<>::Bind<&C_LMainMenu::CrateClicked>(self));
  Config::OnGraphicChange.AddListener(Bind<&C_LMainMenu::OnGraphicChanged>(this));
  LinkOffers();
  // The handle is kept because OnLayerDestroy stops this run and starts another when the tutorial
  // closes.
  entry_ = StartCoroutine(CallApiAsync());
}

void C_LMainMenu::OnGraphicChanged() { AssetsManager::ShowResizedCharacterPicture(CharacterImage); }

// Undoes OnComponentCreate. Delayed calls, listeners and coroutines are ended first, the cached
// answers are dropped next, and the sockets are disposed last, when the entry sequence can no
// longer call through them.
void C_LMainMenu::OnComponentDestroy() {
  // The picture is shared with other screens through AssetsManager, so the image just lets go of
  // it and does not release it.
  if (CharacterImage) CharacterImage->texture = nullptr;
  for (const Ref<Button>& b : {QuestBtn, MailBtn, FriendBtn, LeaderboardBtn, SettingBtn, dailyGiftBtn, dailyquestBtn,
                               GearBtn, BattleBtn, BackpackBtn, InviteBtn, ChestButton})
    if (b) b->onClick.RemoveAllListeners();
  // Both tweens would otherwise fire after the menu is gone.
  topCheck_.Kill();
  offerTurn_.Kill();
  Config::OnGraphicChange.RemoveListener(Bind<&C_LMainMenu::OnGraphicChanged>(this));
  UnlinkOffers();
  StopAllCoroutines();
  AccountInfo = nullptr;
  MailNews = nullptr;
  MailRewards = nullptr;
  MailPurchases = nullptr;
  MainQuest = nullptr;
  DailyQuest = nullptr;
  SocketO->Dispose();
  SocketI->Dispose();
}

// ---- buttons -------------------------------------------------------------------------------

// Presses while the menu scene is young are ignored.
bool C_LMainMenu::TooEarly() { return Time::TimeSinceLevelLoad() <= 1.0f; }

// Without a network the press only tells the player so.
bool C_LMainMenu::Offline() {
  // Asking is not free of effects: offline it also publishes the popup. Call it once per press,
  // and after any check that should refuse the press silently.
  if (!ConfigDataHelper::NoInternet()) return false;
  SocketO->ShowPopupOk->Publish(PopupContent::code_PopupContent_NetworkError_new());
  return true;
}

// The 1 s rule, then the network rule.
bool C_LMainMenu::Guarded(bool network) { return TooEarly() || (network && Offline()); }

// The button handlers share this order: guard, publish the screen's event, then log. A refused
// press is therefore not counted.
void C_LMainMenu::QuestClicked() {
  if (Guarded(true)) return;
  SocketO->ShowQuest->Publish();
  LogPress(Pressed::MainQuest);
}

void C_LMainMenu::MailClicked() {
  if (Guarded(true)) return;
  SocketO->ShowMail->Publish(1);
  LogPress(Pressed::MainMail);
}

void C_LMainMenu::LeaderboarClicked() {
  if (Guarded(true)) return;
  SocketO->ShowLeaderboard->Publish();
  LogPress(Pressed::MainLeaderboard);
}

void C_LMainMenu::FriendClicked() {
  if (Guarded(true)) return;
  Ref<CM::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
  // A missing feature configuration counts as switched on; the screen is refused just when the
  // configuration exists and turns it off.
  if (features && !features->E_LFriend) {
    // The popup names the feature by the button's own caption, already in the player's language. A
    // button without a text gives an empty name.
    Str label("");
    if (FriendBtn)
      if (Ref<Text> t = FriendBtn->GetGameObject()->GetComponentInChildren<Text>(true)) label = t->GetText();
    SocketO->ShowPopupOk->Publish(UITextContent::StringFormat(UITextContent::ComingSoon(), {label}));
    return;
  }
  SocketO->ShowFriend->Publish();
  // Opening the friend screen settles the general friend notice. The badge then stays lit only if
  // a friend request is still pending.
  friendAllNtf = false;
  SetShown(FriendNtfImg, friendNtf);
  LogPress(Pressed::MainFriend);
}

// Passes false, so the gift screen opens without a network; an early press is still ignored.
void C_LMainMenu::DailyGiftBtnClicked() {
  if (!Guarded(false)) SocketO->ShowDailyGift->Publish();
}

void C_LMainMenu::DailyQuestBtnClicked() {
  if (Guarded(true)) return;
  SocketO->ShowDailyQuest->Publish();
  // Comes after the guard, so a press refused for being early or offline leaves the new-today mark
  // standing.
  SetFirstSeenQ();
}

void C_LMainMenu::SettingClicked() {
  if (!Guarded(false)) SocketO->ShowSetting->Publish();
}

void C_LMainMenu::BackpackClicked() {
  if (!Guarded(false)) SocketO->ShowBackpack->Publish();
}

// No guard here, nor in the profile, chat and battle handlers below: their events go out even in
// the first second and offline.
void C_LMainMenu::InviteFriendBtnClicked() {
  SocketO->ShowInviteReward->Publish();
  LogPress(Pressed::MainInvite);
}

void C_LMainMenu::ProfileClicked() {
  SocketO->ShowProfile->Publish();
  LogPress(Pressed::MainProfile);
}

void C_LMainMenu::ChatClicked() {
  SocketO->ShowChat->Publish(Str(""), int32_t{1});
  LogPress(Pressed::MainChat);
}

void C_LMainMenu::BattleClicked() { SocketO->ShowPVE->Publish(); }

// The network rule comes first here: offline, even an early press is told so.
void C_LMainMenu::CrateClicked() {
  if (Offline() || TooEarly()) return;
  SocketO->ShowPopupBattleChest->Publish(nullptr, Str(""), CE::ChestType::Wood);
}

void C_LMainMenu::PromotionPackageClicked() { SocketO->ShowPromotionPackage->Publish(temp); }

// Checks the network but not the scene's age, and shows the network popup when the purchase cannot
// be asked for.
void C_LMainMenu::OnBuyProduct(int32_t product) {
  if (!Offline()) SocketO->BuyProduct->Publish(product);
}

// Opens the arsenal in one of two ways: outside the tutorial on the player's equipped weapon, and
// during it on a fixed weapon and a tab chosen by the step.
void C_LMainMenu::GearClicked() {
  if (Guarded(false)) return;
  // Counted as a press towards the arsenal even when the tutorial's step opens nothing.
  LogPress(Pressed::MainToArsenal);
  constexpr int32_t kFallbackWeapon = 38;
  constexpr int32_t kMachine = 8, kRocketLauncher = 9, kVipItems = 17;
  // If the layer stack cannot be asked, the press is handled as one outside the tutorial.
  bool tutorial = false;
  try {
    tutorial = static_cast<bool>(AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Named("E_LTutorial")));
  } catch (...) {
  }
  if (!tutorial) {
    int32_t weapon = kFallbackWeapon;
    try {
      // The equipped weapon depends on both the player data and a fresh account answer. If either
      // step throws, the fallback weapon is opened instead of the press being lost.
      weapon = Config::PlayerData->GetEquippedShoreHoldMachineWeapon(SocketI->GetAccount->Call()->Data);
    } catch (...) {
      weapon = kFallbackWeapon;
    }
    // For example, an equipped weapon that IsVipGun accepts opens tab 17, any other opens tab 8.
    // The fallback weapon goes through the same test.
    const int32_t tab = ConfigDataHelper::IsVipGun(weapon) ? kVipItems : kMachine;
    SocketO->ShowArsenalWithTab->Publish(weapon, static_cast<ArsenalTab>(tab));
    return;
  }
  // Missing player data counts as step 0.
  const int32_t step = Config::PlayerData ? Config::PlayerData->TutStep : 0;
  // With tutConfig 2, step 2 opens tab 9, step 4 opens tab 8, and step 3 opens nothing. With any
  // other tutConfig, tab 9 opens whatever the step is.
  if (tutConfig != 2 || step == 2) {
    SocketO->ShowArsenalWithTab->Publish(kFallbackWeapon, static_cast<ArsenalTab>(kRocketLauncher));
  } else if (step == 4) {
    SocketO->ShowArsenalWithTab->Publish(kFallbackWeapon, static_cast<ArsenalTab>(kMachine));
  }
}

// ---- covering screens ----------------------------------------------------------------------

bool C_LMainMenu::MenuOnTop() {
  // A query that throws counts as "not on top". The callers then hide the content or leave it as
  // it is, so a failed query does not bring the menu up over another screen.
  try {
    return AskStack<StackQuery::GetLastLayer>(*this)->Call().ValueOr("") == "E_LMainMenu";
  } catch (...) {
    return false;
  }
}

// Switches the Content object alone. The background and the components on the root, including the
// news ticker, stay active while the content is hidden.
void C_LMainMenu::ShowContent(bool on) { SetShown(ContentObj, on); }

// A screen that used the character camera may have left it without its target: the shared picture
// is made its target again.
void C_LMainMenu::ReacquireCharacterPicture() {
  // The returned picture is not needed; the call is made for its effect on the camera.
  if (Ref<AssetsManager> assets = AssetsManager::Instance()) assets->GetTexture();
}

// A second look shortly after a layer notice, when the stack has had time to change. It can bring
// the content back but does not hide it.
void C_LMainMenu::AfterTopCheck() {
  // Each new notice restarts the delay, so a burst of them ends in one check, 0.05 s after the
  // last.
  topCheck_.Kill();
  // The delayed call holds the menu weakly and tests it again when it fires, because the menu may
  // be closed in between.
  std::weak_ptr<C_LMainMenu> menu = SelfRef(this).Shared();
  topCheck_ = Tween::DelayedCall(GetGameObject(), 0.05f, [menu] {
    if (auto m = menu.lock(); m && !m->IsDestroyed() && m->MenuOnTop()) m->ShowContent(true);
  });
}

// A covering screen shown while an overlay is open is counted once for the overlay too (a screen
// shown again right after its own notice is not counted twice).
void C_LMainMenu::CountOverOverlay(const Ref<E_VMF_UI_Layer>& layer) {
  // Compares object identity, not names: two different layers of the same kind are counted
  // separately.
  if (lastLayerReCreate.lock().get() == layer.Get()) return;
  // The layer is remembered even when no overlay is open, although nothing is counted then.
  lastLayerReCreate = layer.Shared();
  if (specialLayerStack > 0) ++layerStackOfSpecialLayerStack;
}

// Three counters are kept: layerStack for open covering screens, specialLayerStack for open
// overlays, and layerStackOfSpecialLayerStack for covering screens opened over an overlay. For
// example, the profile gives 0, 1, 0; settings opened over it give 1, 1, 1 and hide the content;
// closing settings goes back to 0, 1, 0 and shows it again.
void C_LMainMenu::OnLayerCreate(Ref<E_VMF_UI_Layer> layer) {
  const std::string name = NameOf(layer);
  if (In(kCovering, name)) {
    ++layerStack;
    CountOverOverlay(layer);
    // The content is hidden on the stack's word, not on the count: if the menu is still the last
    // layer, it stays visible.
    if (!MenuOnTop()) ShowContent(false);
  } else if (In(kOverlay, name)) {
    ++specialLayerStack;
    // An overlay leaves the menu visible behind it, so the content is shown even if a covering
    // screen had hidden it.
    ShowContent(true);
    ReacquireCharacterPicture();
  }
}

// The layer was counted when it was created, so layerStack does not grow here. The content's
// visibility is settled again, and AfterTopCheck follows for every layer, listed or not.
void C_LMainMenu::OnLayerReCreate(Ref<E_VMF_UI_Layer> layer) {
  const std::string name = NameOf(layer);
  if (In(kCovering, name)) {
    CountOverOverlay(layer);
    if (!MenuOnTop()) ShowContent(false);
  } else if (In(kOverlay, name)) {
    // An overlay shown again starts its count afresh: one overlay with nothing over it, whatever
    // the counters held before.
    specialLayerStack = 1;
    layerStackOfSpecialLayerStack = 0;
    ShowContent(true);
    ReacquireCharacterPicture();
  }
  AfterTopCheck();
}

void C_LMainMenu::OnReleaseRenderTexture() {
  // The camera is detached before its target is released below, so it does not draw into a
  // released texture. Every reference is dropped on the way, which makes a second notice harmless.
  if (m_Camera && m_Camera->TargetTexture()) {
    m_Camera->SetTargetTexture(nullptr);
    m_Camera = nullptr;
  }
  if (ChestImage) ChestImage->texture = nullptr;
  if (ChestRenderTexture) {
    ChestRenderTexture->Release();
    ChestRenderTexture = nullptr;
  }
}

void C_LMainMenu::OnLayerDestroy(Ref<E_VMF_UI_Layer> layer) {
  const std::string name = NameOf(layer);
  if (In(kCovering, name)) {
    // The count before this close is kept, because the test below asks whether this was the last
    // covering screen.
    const int32_t before = layerStack;
    // Held at zero, since a close can arrive for a screen whose creation this menu did not count.
    layerStack = std::max(0, layerStack - 1);
    if (specialLayerStack > 0) layerStackOfSpecialLayerStack = std::max(0, layerStackOfSpecialLayerStack - 1);
    // The last covering screen, or the last one shown over an open overlay, has closed.
    if (before <= 1 || (specialLayerStack > 0 && layerStackOfSpecialLayerStack == 0)) {
      // With two covering screens and no overlay, closing one leaves the content hidden. With an
      // overlay open and one screen over it, closing that screen shows the content, even if a
      // covering screen below the overlay keeps layerStack at 1.
      ShowContent(true);
      ReacquireCharacterPicture();
      ShowArsenalNtf();
      ShowChatMessage();
    }
    // A closed screen may have changed what the menu shows, so the matching part is refreshed:
    // events after the chest, quests after the quest screen, the mail badge after the mailbox.
    if (name == "E_LPopupChest") ShowEvent();
    if (name == "E_LQuest") GetQuest();
    if (name == "E_LMailBox") MailBadgeFromCache();
    if (name == "E_LCampaign") ReUpdateSelected.Publish();
  } else if (In(kOverlay, name)) {
    specialLayerStack = std::max(0, specialLayerStack - 1);
    if (specialLayerStack == 0) {
      layerStackOfSpecialLayerStack = 0;
      // A covering screen may still lie under the last overlay; then the content is hidden again
      // as that overlay closes.
      ShowContent(layerStack == 0);
    }
    // New items may have been looked at in the backpack, so the tickets are asked again for its
    // badge.
    if (name == "E_LBackpack") GetTicketInfo();
  }
  if (name == "E_LTutorial") {
    // During the tutorial the entry sequence ends early. It is run again from the top, but Ask
    // skips the queries whose flags are set, so the account is not asked twice and only the
    // queries still outstanding are made.
    StopCoroutine(entry_);
    entry_ = StartCoroutine(CallApiAsync());
  }
  AfterTopCheck();
}

// ---- the entry sequence --------------------------------------------------------------------

template <class R>
void C_LMainMenu::Ask(bool C_LMainMenu::*flag, const char* name, R (*call)(const Ref<SocketI_LMainMenu>&),
                      void (C_LMainMenu::*then)(const R&)) {
  // The flag marks a query as asked for this menu. This is what lets CallApiAsync be restarted
  // without repeating its earlier queries or their handlers.
  if (this->*flag) return;
  // Starts the clock that Wait measures against, so it is set before the call is made.
  callApiTime = Time::TimeSinceStart();
  asked.emplace_back(name);
  // The data manager's queries write the player data the menu and the top bar read each frame, so
  // they are asked on the main loop: on a worker they raced every reader of the account.
  R answer{};
  // One failing query must not end the sequence: the failure is logged and the remaining queries
  // still get their turn.
  try {
    answer = call(SocketI);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("The main menu's ") + name + " failed: " + e.what());
    // A failed query is marked as done as well. Its handler is skipped, the wait ends at once, and
    // a restarted sequence does not ask it again.
    this->*flag = true;
    return;
  }
  // Set before the handler runs, so even a handler that throws leaves the query marked as asked.
  this->*flag = true;
  (this->*then)(answer);
}

bool C_LMainMenu::Wait(bool C_LMainMenu::*flag) const {
  // True means keep waiting. Since Ask sets the flag on each of its paths, the wait normally ends
  // at its first check; the time limit bounds it if a flag is ever left unset.
  return !(this->*flag) && Time::TimeSinceStart() - callApiTime < maxCallTime;
}

// Queries run strictly in turn, because later handlers use what earlier ones stored. Two
// conditions shape the list: Config::IsPlayed leaves out most of the queries in the first half and
// the friend query, and an unfinished tutorial ends the sequence halfway.
Routine C_LMainMenu::CallApiAsync() {
  entryDone = false;
  // Each query is asked once its turn comes, and waited for up to maxCallTime seconds.
#define SHOREHOLD_MENU_ASK(flag, name, call, then)               \
  {                                                              \
    Ask(&C_LMainMenu::flag, name, call, then);                   \
    WaitWhile wait([this] { return Wait(&C_LMainMenu::flag); }); \
    co_await wait;                                               \
  }
  // The account comes first: the big-quest test in ShowQuestNtf and the check in LinkSocial both
  // read AccountInfo.
  SHOREHOLD_MENU_ASK(isGetAccountDone, "GetAccount", &AskAccount, &C_LMainMenu::OnAccount)
  ShowChatNtf();
  // Read once and kept, because the coroutine can be suspended between the two places that use it
  // and both must take the same branch.
  const bool played = Config::IsPlayed;
  if (played) {
    // An empty set of lists redraws the badge from its remembered state, without a query.
    ShowMailNtf({});
    ShowFriendNtf();
  } else {
    // Purchase mails are asked even during the tutorial, unlike the news and reward mails below.
    SHOREHOLD_MENU_ASK(isGetMailPurchasesDone, "GetMailPurchases", &AskMailPurchases, &C_LMainMenu::OnMailPurchases)
    if (ConfigDataHelper::IsMaxTutorialStep()) {
      SHOREHOLD_MENU_ASK(isGetChestDone, "GetChest", &AskChest, &C_LMainMenu::OnChest)
      SHOREHOLD_MENU_ASK(isGetTicketDone, "GetTicket", &AskTicket, &C_LMainMenu::OnTicket)
      SHOREHOLD_MENU_ASK(isGetMailNewsDone, "GetMailNews", &AskMailNews, &C_LMainMenu::OnMailNewsAnswer)
      SHOREHOLD_MENU_ASK(isGetMailRewardsDone, "GetMailRewards", &AskMailRewards, &C_LMainMenu::OnMailRewardsAnswer)
      SHOREHOLD_MENU_ASK(isGetDefeatDone, "GetDefeatStatistics", &AskDefeat, &C_LMainMenu::Ignore)
    }
    SHOREHOLD_MENU_ASK(isGetShoreholdProcessDone, "GetShoreholdProcess", &AskProcess, &C_LMainMenu::Ignore)
  }
  // The tutorial leaves these remaining queries for the run that OnLayerDestroy starts when the
  // tutorial layer closes.
  if (!ConfigDataHelper::IsMaxTutorialStep()) {
    // The handlers above queued their badge work on TimeManager; it is run before entryDone is
    // raised.
    TimeManager::RunExecuteOnMainThread();
    entryDone = true;
    co_return;
  }
  // Among the queries from here on, the daily gift must stay before the daily quest: its handler
  // loads seenQFirstTime, and ShowQuestNtf needs that flag to choose between the new-today mark
  // and the ordinary badge.
  SHOREHOLD_MENU_ASK(isGetProfileDone, "GetProfile", &AskProfile, &C_LMainMenu::OnProfile)
  SHOREHOLD_MENU_ASK(isGetPlayerOfferDone, "GetPlayerOffer", &AskOffer, &C_LMainMenu::OnGetPlayerOfferSuccess)
  SHOREHOLD_MENU_ASK(isGetDailyGiftDone, "GetDailyGift", &AskDailyGift, &C_LMainMenu::OnGetDailyGiftSuccess)
  SHOREHOLD_MENU_ASK(isGetDailyQuestDone, "GetDailyQuest", &AskDailyQuest, &C_LMainMenu::OnDailyQuest)
  if (!played) SHOREHOLD_MENU_ASK(isGetFriendDone, "GetFriend", &AskFriend, &C_LMainMenu::OnFriend)
#undef SHOREHOLD_MENU_ASK
  TimeManager::RunExecuteOnMainThread();
  entryDone = true;
}

void C_LMainMenu::GetQuest() {
  if (!ConfigDataHelper::UseDailyQuest()) return;
  // Here too nothing is asked when Config::IsPlayed is set; the badge is redrawn from what is
  // already known.
  if (Config::IsPlayed) {
    ShowQuestNtf({});
    return;
  }
  // The query is made directly and not through Ask, whose flag is already set after the entry
  // sequence and would turn the refresh into nothing.
  try {
    OnDailyQuest(AskDailyQuest(SocketI));
  } catch (const std::exception& e) {
    Debug::LogError(std::string("The main menu's daily quest refresh failed: ") + e.what());
  }
}

// Also bypasses Ask, for the same reason as GetQuest. A failure is logged and the backpack badge
// keeps its state.
void C_LMainMenu::GetTicketInfo() {
  try {
    OnTicket(AskTicket(SocketI));
  } catch (const std::exception& e) {
    Debug::LogError(std::string("The main menu's ticket refresh failed: ") + e.what());
  }
}

void C_LMainMenu::OnAccount(const AccountAnswer& answer) {
  // An answer without data keeps the account record already held.
  if (!answer || !answer->Data) return;
  SocketO->ShowCharacterModel->Publish();
  AccountInfo = answer->Data;
}

void C_LMainMenu::OnChest(const Answer<RS::GetChestResponseData>& answer) {
  if (answer && answer->Data) ChestInfo = answer->Data;
}

void C_LMainMenu::OnProfile(const Answer<RS::GetProfileResponseData>& answer) {
  if (answer && answer->Data) ProfileInfo = answer->Data;
}

// An answer the menu asked for itself is passed to the router's handler, so both ways of receiving
// mails share one path to the cache and the badge.
void C_LMainMenu::OnMailPurchases(const MailPurchasesAnswer& answer) {
  if (answer) OnMailPurchasesResponseDataChange(answer);
}

void C_LMainMenu::OnMailNewsAnswer(const MailNewsAnswer& answer) {
  if (answer) OnMailNewsResponseDataChange(answer);
}

void C_LMainMenu::OnMailRewardsAnswer(const MailRewardsAnswer& answer) {
  if (answer) OnMailRewardsResponseDataChange(answer);
}

void C_LMainMenu::OnTicket(const Answer<RS::GetTicketResponseData>& answer) {
  if (answer && answer->Data) OnTicketChange(answer->Data->TicketInfos);
}

void C_LMainMenu::OnDailyQuest(const QuestAnswer& answer) {
  if (answer && answer->Data) OnDailyQuestChange(answer);
}

// Passes false for the general notice, so a plain friend query clears friendAllNtf and the badge
// depends on the requests in the list.
void C_LMainMenu::OnFriend(const Answer<RS::GetFriendResponseData>& answer) {
  if (answer && answer->Data) OnFriendChange(answer->Data->Friends, nullptr, false);
}

// ---- badges --------------------------------------------------------------------------------

void C_LMainMenu::ShowQuestNtf(const std::vector<Ref<RS::GetQuestsResponseData>>& quests) {
  if (!DailyGiftNtfImg || ConfigDataHelper::NoInternet()) return;
  // The two flags differ: "looked" says that at least one non-empty list was seen, "note" that
  // something in it deserves the badge. Without the first, the second says nothing about the
  // quests.
  bool looked = false, note = false;
  for (const Ref<RS::GetQuestsResponseData>& answer : quests) {
    if (!answer || !answer->Quests || answer->Quests->empty()) continue;
    looked = true;
    const auto& list = *answer->Quests;
    int done = 0;
    for (const auto& q : list) {
      if (!q) continue;
      if (q->Done) ++done;
      // A finished quest whose reward has been collected does not light the badge.
      if (q->Done && !q->AlreadyClaimRewards) note = true;
    }
    const bool bigQuestOpen = AccountInfo && AccountInfo->AccountInfo && !AccountInfo->AccountInfo->GetBigQuest;
    // The big quest opens at three finished quests. For example, five quests with three done and
    // all three claimed still light the badge while the big quest is untaken; with two done and
    // claimed they do not.
    if (list.size() >= 3 && bigQuestOpen && done >= 3) {
      note = true;
      break;
    }
  }
  // The new-today mark has priority over the ordinary badge. While it shows, the method ends here
  // and the ordinary badge and its remembered state are left alone.
  SetShown(DailyQNtfImg2, !seenQFirstTime);
  if (Shown(DailyQNtfImg2)) return;
  if (looked) {
    questNtf = note;
  } else if (!questNtf && Config::PlayerData) {
    // With no list to look at, a lit badge stays lit and a dark one takes the value stored in the
    // player data.
    questNtf = Config::PlayerData->QuestDone;
  }
  SetShown(DailyQuestNtfImg, questNtf);
}

void C_LMainMenu::ShowMailNtf(const MailLists& lists) {
  if (!MailNtfImg) return;
  bool looked = false, unread = false;
  for (const auto& list : lists) {
    // A null or empty list gives no verdict, so it cannot turn the badge off by itself.
    if (!list || list->empty()) continue;
    looked = true;
    for (const auto& mail : *list)
      if (mail && !mail->WasOpened) unread = true;
  }
  // When no list had any mail, the remembered state is kept and drawn again. That is how a call
  // with no lists redraws the last known badge.
  if (looked) mailNtf = unread;
  SetShown(MailNtfImg, mailNtf);
}

void C_LMainMenu::MailBadgeFromCache() { ShowMailNtf({}); }

void C_LMainMenu::ShowFriendNtf() {
  if (GetFriendResponseData && GetFriendResponseData->Friends) {
    // Worked out afresh from the list, so the badge goes dark once no request is left. Without a
    // list the earlier value stands.
    friendNtf = false;
    for (const auto& f : *GetFriendResponseData->Friends)
      if (f && f->State == CE::FriendType::Request) friendNtf = true;
  }
  SetShown(FriendNtfImg, friendNtf || friendAllNtf);
}

void C_LMainMenu::ShowTicketNtf(const Tickets& tickets) {
  // A null list leaves the badge alone, while an empty one turns it off, because any_of over
  // nothing is false.
  if (!tickets) return;
  SetShown(BackpackNtfImg, std::any_of(tickets->begin(), tickets->end(), [](const auto& t) { return t && t->IsNew; }));
}

bool C_LMainMenu::ConditionShowPopup() {
  // If the stack cannot be asked, the answer is no: better to skip a popup than to place it over
  // the tutorial or another reward.
  try {
    return !AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Named("E_LPopupReward")) &&
           !AskStack<StackQuery::GetLayer>(*this)->Call(LayerType::Named("E_LTutorial"));
  } catch (...) {
    return false;
  }
}

// Shows the gift in one of two ways: a claimed gift with quantities opens the welcome-back reward,
// and an unclaimed one opens the gift screen by way of the main-loop queue. Both wait for
// ConditionShowPopup.
void C_LMainMenu::OnGetDailyGiftSuccess(const DailyGiftAnswer& answer) {
  try {
    if (ConfigDataHelper::IsMaxTutorialStep() && answer && answer->Data) {
      DailyGiftResponseData = answer->Data;
      SetShown(DailyGiftNtfImg, !DailyGiftResponseData->Claim);
      if (DailyGiftResponseData->Claim && DailyGiftResponseData->QuantityReward && ConditionShowPopup()) {
        // The welcome-back reward: copies of the configured items with the answer's quantities,
        // so the configuration keeps its own values.
        List<Ref<CM::RewardItem>> configured = ConfigDataHelper::GetListRewardNtf(DailyGiftResponseData->Index);
        List<Ref<CM::RewardItem>> rewards = NewList<Ref<CM::RewardItem>>();
        const auto& quantities = *DailyGiftResponseData->QuantityReward;
        // The index follows the configured list, so a skipped null entry still uses up its
        // quantity. With three configured items and quantities 5 and 10, the first two get 5 and
        // 10 and the third keeps its configured amount.
        for (size_t i = 0; configured && i < configured->size(); ++i) {
          if (!(*configured)[i]) continue;
          Ref<CM::RewardItem> item = New<CM::RewardItem>(*(*configured)[i]);
          if (i < quantities.size()) item->Quantity = quantities[i];
          rewards->push_back(item);
        }
        SocketO->ShowPopupRewardWithContent->Publish(rewards, PopupContent::reward_come_back(), answer->IsLocal,
                                                     UITextContent::GetI2(Str("reward_welcome_back")));
        // Cleared once shown, so the same record cannot open the welcome-back popup a second time.
        DailyGiftResponseData->QuantityReward = nullptr;
      } else if (!DailyGiftResponseData->Claim && ConditionShowPopup()) {
        // Queued instead of being run here, so the gift screen opens from the main-loop queue and
        // only if the menu is still alive by then.
        auto job = std::make_shared<Main>();
        job->menu = SelfRef(this).Shared();
        TimeManager::ExecuteOnMainThread(Bind<&Main::LoginAndGift>(job));
      }
      CheckFirstSeenQ();
    }
    ZTracking::Record("C_LMainMenu_GetDailyGift", ZTracking::FuncResult::Passed);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("the daily gift answer: ") + e.what());
    ZTracking::Record("C_LMainMenu_GetDailyGift", ZTracking::FuncResult::Failed);
  }
  // Apart from the gift's own handling: it runs even when that failed, and its failure is logged
  // without marking the gift answer as failed.
  if (Config::PlayerData && Config::PlayerData->TutStep > 2) {
    try {
      LinkSocial();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("the social link offer: ") + e.what());
    }
  }
}

// Returns true when the link offer was published and false when the account already counts as
// linked.
bool C_LMainMenu::LinkSocial() {
  // Each title marks the game-services ids it linked with its own symbol.
  const std::string symbol = AppName::GetSymbolName(Str(C_ApiManager::ProductName()));
  const Ref<CM::AccountInfo> info = AccountInfo ? AccountInfo->AccountInfo : nullptr;
  const bool googleOfThisTitle =
      info && !info->GoogleID.IsNullOrEmpty() && info->GoogleID.Value().find(symbol) != std::string::npos;
  // A Google id counts only if it contains this title's symbol, while any Facebook id counts.
  // Without account information this test is passed and the stored account id below decides.
  if (info && (googleOfThisTitle || !info->FacebookID.IsNullOrEmpty())) return false;
  if (!Config::AccountID.IsNullOrEmpty()) return false;
  // No Google id of this title is on the account here, whatever the stored linked flag says.
  SocketO->LinkGoogle->Publish(true);
  return true;
}

// ---- the embedded chat -----------------------------------------------------------------------

void C_LMainMenu::ShowChatNtf() { InitValueRequire.Publish(Str(""), int32_t{1}); }

void C_LMainMenu::ShowChatMessage() { ShowAllChat.Publish(true); }

// ---- the router's change notices -----------------------------------------------------------

void C_LMainMenu::OnMailNewsResponseDataChange(MailNewsAnswer answer) {
  if (!answer) return;
  // The new-version mail is recognised by its title key. The signal is sent with false too, which
  // makes the ticker drop an earlier version message.
  bool newer = false;
  if (answer->Data && answer->Data->Mails)
    for (const auto& m : *answer->Data->Mails)
      if (m && m->Title.ValueOr("") == "mail_notifi_new_version") newer = true;
  ShowNewVersion.Publish(newer);
  // The mails travel in a job, unlike the signal above, which is published at once. Main::Mail
  // stores them in the cache and redraws the badge on the main loop.
  auto job = std::make_shared<Main>();
  job->menu = SelfRef(this).Shared();
  job->kind = Main::Kind::News;
  job->news = answer->Data;
  TimeManager::ExecuteOnMainThread(Bind<&Main::Mail>(job));
}

void C_LMainMenu::OnMailRewardsResponseDataChange(MailRewardsAnswer answer) {
  if (!answer) return;
  // Only the reward list is filled in; Main::Mail takes the other kinds from the menu's cache.
  auto job = std::make_shared<Main>();
  job->menu = SelfRef(this).Shared();
  job->kind = Main::Kind::Rewards;
  job->rewards = answer->Data;
  TimeManager::ExecuteOnMainThread(Bind<&Main::Mail>(job));
}

void C_LMainMenu::OnMailPurchasesResponseDataChange(MailPurchasesAnswer answer) {
  if (!answer) return;
  auto job = std::make_shared<Main>();
  job->menu = SelfRef(this).Shared();
  job->kind = Main::Kind::Purchases;
  job->purchases = answer->Data;
  TimeManager::ExecuteOnMainThread(Bind<&Main::Mail>(job));
}

void C_LMainMenu::OnMainQuestChange(QuestAnswer answer) {
  auto job = std::make_shared<Main>();
  job->menu = SelfRef(this).Shared();
  job->kind = Main::Kind::MainQuests;
  // A null answer is still queued: the cache is kept and the badge redrawn.
  job->quests = answer ? answer->Data : nullptr;
  TimeManager::ExecuteOnMainThread(Bind<&Main::Quests>(job));
}

void C_LMainMenu::OnDailyQuestChange(QuestAnswer answer) {
  auto job = std::make_shared<Main>();
  job->menu = SelfRef(this).Shared();
  job->kind = Main::Kind::Daily;
  job->quests = answer ? answer->Data : nullptr;
  TimeManager::ExecuteOnMainThread(Bind<&Main::Quests>(job));
}

void C_LMainMenu::OnBigQuestChange() {
  // There is no data to carry; the kind alone makes Main::Quests mark the big quest as taken.
  auto job = std::make_shared<Main>();
  job->menu = SelfRef(this).Shared();
  job->kind = Main::Kind::BigQuest;
  TimeManager::ExecuteOnMainThread(Bind<&Main::Quests>(job));
}

void C_LMainMenu::OnFriendChange(Friends friends, Ref<CM::PlayerInfoLeaderboard>, bool all) {
  auto job = std::make_shared<Main>();
  job->menu = SelfRef(this).Shared();
  job->friends = std::move(friends);
  // Set before the job is queued, because ShowFriendNtf reads it when the job runs. Unlike the
  // list, it is changed right here and also when the list is null.
  friendAllNtf = all;
  TimeManager::ExecuteOnMainThread(Bind<&Main::Friend>(job));
}

void C_LMainMenu::OnTicketChange(Tickets tickets) {
  auto job = std::make_shared<Main>();
  job->menu = SelfRef(this).Shared();
  job->tickets = std::move(tickets);
  TimeManager::ExecuteOnMainThread(Bind<&Main::Ticket>(job));
}

void C_LMainMenu::OnDailyGiftChanged(Ref<RS::GetDailyGiftResponseData> record) {
  auto job = std::make_shared<Main>();
  job->menu = SelfRef(this).Shared();
  // A null record is passed on as it is; Main::Gift then clears the cached gift.
  job->gift = std::move(record);
  TimeManager::ExecuteOnMainThread(Bind<&Main::Gift>(job));
}

void C_LMainMenu::OnGetProfileAndEvent() {
  // On the main loop, as the entry's queries (the answer writes the account's records).
  try {
    OnProfile(AskProfile(SocketI));
  } catch (const std::exception& e) {
    Debug::LogError(std::string("The main menu's profile refresh failed: ") + e.what());
  }
}

void C_LMainMenu::OnInviteClaimedChange() {
  auto job = std::make_shared<Main>();
  job->menu = SelfRef(this).Shared();
  TimeManager::ExecuteOnMainThread(Bind<&Main::Invite>(job));
}

void C_LMainMenu::GetInvite() {
  // Called to fill the cached list; the result is not needed here.
  InviteCycleList();
  SetShown(InviteNtfImg, false);
}

List<Ref<CM::InviteCycle>> C_LMainMenu::InviteCycleList() {
  // Built once per menu. An empty result is kept as well, so a configuration that arrives later is
  // not picked up by this menu.
  if (inviteCycleList) return inviteCycleList;
  inviteCycleList = NewList<Ref<CM::InviteCycle>>();
  List<Ref<CM::InviteCycle>> all = ConfigDataHelper::GetAllInviteCycle();
  // Takes the smaller of the list's size and the configured row. With 12 cycles and a row of 5 it
  // gives 5, with 3 cycles it gives 3. A negative setting is raised to 0 before the cast, which
  // would otherwise turn it into a huge count.
  const size_t shown =
      all ? std::min(all->size(), static_cast<size_t>(std::max(0, ConfigDataHelper::QuestInviteShowPerRow()))) : 0;
  for (size_t i = 0; i < shown; ++i) inviteCycleList->push_back((*all)[i]);
  return inviteCycleList;
}

void C_LMainMenu::OnHideFeature(int32_t n) {
  // Any negative number shows the offer carousel and any other hides it. The two buttons react
  // just to -1, 1 and 2: -1 shows both, 1 hides the backpack, 2 hides both. A value such as 0
  // hides the carousel and leaves the buttons as they were.
  if (offerScrollViewCell) offerScrollViewCell->GetGameObject()->SetActive(n < 0);
  if (n == -1) {
    if (BackpackBtn) BackpackBtn->GetGameObject()->SetActive(true);
    if (GearBtn) GearBtn->GetGameObject()->SetActive(true);
  } else if (n == 1) {
    if (BackpackBtn) BackpackBtn->GetGameObject()->SetActive(false);
    if (GearBtn) GearBtn->GetGameObject()->SetActive(true);
  } else if (n == 2) {
    if (BackpackBtn) BackpackBtn->GetGameObject()->SetActive(false);
    if (GearBtn) GearBtn->GetGameObject()->SetActive(false);
  }
}

void C_LMainMenu::OnTutEvent(int32_t n) {
  if (!PanelTUT) return;
  const bool chestStep = n == 115 || n == 116;
  // Any number other than 1, 115 and 116 hides the overlay. At step 1 it is shown where it stands;
  // the reordering below is for the chest steps.
  PanelTUT->SetActive(n == 1 || chestStep);
  if (!chestStep || !ChestMainMenu) return;
  // Later siblings are drawn on top. With the chest at index 4 the overlay goes to 5 and the
  // arsenal button to 6, so the chest is dimmed while the arsenal button stands above the overlay.
  const int chest = ChestMainMenu->GetTransform()->GetSiblingIndex();
  PanelTUT->GetTransform()->SetSiblingIndex(chest + 1);
  if (GearBtn) GearBtn->GetGameObject()->GetTransform()->SetSiblingIndex(chest + 2);
}

void C_LMainMenu::OnTutEvent2(int32_t n) {
  if (!PanelTUT) return;
  // Unlike OnTutEvent, a number not listed here leaves the overlay as it is.
  if (n == 99 || n == 127) {
    PanelTUT->SetActive(false);
  } else if (n == 128) {
    PanelTUT->SetActive(true);
    const int panel = PanelTUT->GetTransform()->GetSiblingIndex();
    if (GearBtn) GearBtn->GetGameObject()->GetTransform()->SetSiblingIndex(panel + 1);
    if (ChestMainMenu) ChestMainMenu->GetTransform()->SetSiblingIndex(panel - 1);
  }
}

void C_LMainMenu::MoveUI_Control(bool moveOut) {
  if (!UI_Control) return;
  // Sets an absolute x and keeps y, so repeated calls in the same direction do not add up and
  // moving back restores 0 exactly.
  UI_Control->SetAnchoredPosition(Vector2{moveOut ? 500.0f : 0.0f, UI_Control->AnchoredPosition().y});
}

// Names the lit badges in the fixed order of the table. It goes by each badge's own flag, so the
// list is the same whether or not a covering screen hides the content. The invite and arsenal
// badges are not part of it.
std::vector<std::string> C_LMainMenu::Badges() const {
  std::vector<std::string> on;
  const std::pair<const char*, const Ref<GameObject>*> badges[] = {
      {"mail", &MailNtfImg},
      {"quest", &DailyQuestNtfImg},
      {"daily quest new", &DailyQNtfImg2},
      {"daily gift", &DailyGiftNtfImg},
      {"friend", &FriendNtfImg},
      {"backpack", &BackpackNtfImg},
  };
  for (const auto& [name, badge] : badges)
    if (Shown(*badge)) on.emplace_back(name);
  return on;
}

// ---- the news ticker -----------------------------------------------------------------------

namespace {

// A win handed to the main loop; kept when it finds at most ten notices waiting on an active
// ticker, and added 3 s later while the ticker lives (so a burst of wins is kept whole).
struct SpinNotice {
  std::weak_ptr<C_SpinHelper> ticker;
  std::string text;
  void Post() {
    auto t = ticker.lock();
    // The limit is tested when the win arrives, not when the line is added 3 s later. Wins refused
    // here are dropped.
    if (!t || t->IsDestroyed() || !t->Accepts()) return;
    // The delayed call gets its own copies, because this notice object may be gone by the time it
    // fires.
    std::weak_ptr<C_SpinHelper> weak = ticker;
    std::string line = text;
    Tween::DelayedCall(t->GetGameObject(), 3.0f, [weak, line] {
      if (auto live = weak.lock(); live && !live->IsDestroyed()) live->AddNotice(line);
    });
  }
};

}  // namespace

void C_SpinHelper::OnComponentCreate() {
  // The line can contain player names, so markup inside a name is shown as plain characters and
  // not interpreted.
  if (gameNewFeed) gameNewFeed->supportRichText = false;
  StartCoroutine(Rotate());
  // The hub is remembered so that the listener is removed from the very instance it was added to,
  // even if the current hub has changed since.
  hub_ = SignalRHub::Current();
  if (hub_) hub_->SpinRewardNtf.AddListener(Bind<&C_SpinHelper::OnSpinReward>(this));
}

void C_SpinHelper::OnComponentDestroy() {
  if (hub_) hub_->SpinRewardNtf.RemoveListener(Bind<&C_SpinHelper::OnSpinReward>(this));
  hub_ = nullptr;
  StopAllCoroutines();
}

// Sets the resting text, the one Rotate shows when no win is waiting. It appears at the next turn,
// not at once.
void C_SpinHelper::ShowNewVersion(bool newer) {
  if (!newer) {
    gameNewFeedValue = Str("");
    return;
  }
  Str text = UITextContent::StringFormat(UITextContent::speaker_notifi_new_version(), {Config::NextVersion});
  // If the text comes out empty, the earlier one is kept.
  if (!text.IsNullOrEmpty()) gameNewFeedValue = text;
}

void C_SpinHelper::OnSpinReward(Str name, int32_t gold) {
  // The text is formatted now, and the check and the delay are left to the main loop. The notice
  // holds the ticker weakly, so a win arriving as the menu closes is dropped.
  auto notice = std::make_shared<SpinNotice>();
  notice->ticker = SelfRef(this).Shared();
  notice->text = UITextContent::StringFormat(UITextContent::SpinReward(), {name, gold}).ValueOr("");
  TimeManager::ExecuteOnMainThread(Bind<&SpinNotice::Post>(notice));
}

bool C_SpinHelper::Accepts() const {
  // Ten waiting lines still let one more in; eleven do not. A hidden or disabled ticker takes
  // none.
  return loadingTextStatesNewFeed.size() <= 10 && GetGameObject()->ActiveInHierarchy() && Enabled();
}

void C_SpinHelper::AddNotice(const std::string& text) { loadingTextStatesNewFeed.push_back(text); }

// Shows one line per period, oldest first, until the component is destroyed. With two wins
// waiting, they fill the next two periods and the resting text returns in the third.
Routine C_SpinHelper::Rotate() {
  while (true) {
    WaitForSeconds period(delay);
    co_await period;
    // The resting text is the default and is set anew each turn, which is also what clears the
    // last win from the line.
    Str next = gameNewFeedValue;
    if (!loadingTextStatesNewFeed.empty()) {
      next = Str(loadingTextStatesNewFeed.front());
      loadingTextStatesNewFeed.erase(loadingTextStatesNewFeed.begin());
    }
    if (gameNewFeed) gameNewFeed->SetText(next);
  }
}

void E_LMainMenu::SocketLink() {
  // These members bear the same names as their classes, so the types need the leading :: here.
  // Both components sit on the same root as this one.
  C_LMainMenu = GetComponent<::C_LMainMenu>();
  C_SpinHelper = GetComponent<::C_SpinHelper>();
  if (C_LMainMenu && C_SpinHelper)
    C_LMainMenu->ShowNewVersion.AddListener(Bind<&::C_SpinHelper::ShowNewVersion>(C_SpinHelper.Get()));
}

void E_LMainMenu::SocketUnlink() {
  // Uses the same pair of pointers as SocketLink, so the listener removed is the one that was
  // added.
  if (C_LMainMenu && C_SpinHelper)
    C_LMainMenu->ShowNewVersion.RemoveListener(Bind<&::C_SpinHelper::ShowNewVersion>(C_SpinHelper.Get()));
}

// ---- the template --------------------------------------------------------------------------

namespace {
constexpr int kChestPictureSize = 512;
// One entry of the list of extra menu parts. Exactly one of the two builders is set, depending on
// which AddPart was called.
struct MenuPart {
  E_LMainMenu::PartBuilder plain = nullptr;
  E_LMainMenu::DrivenPartBuilder driven = nullptr;
  // Needed by AddMenuPart to find an entry that is already there.
  bool operator==(const MenuPart&) const = default;
};
// The list is made at the first call, so parts can be added during static initialisation whatever
// the order of the source files.
std::vector<MenuPart>& Parts() {
  static std::vector<MenuPart> parts;
  return parts;
}
void AddMenuPart(MenuPart part) {
  // Adding the same builder twice keeps one entry, so a repeated registration does not build the
  // part twice. The order of first registration is the order of building.
  if (std::find(Parts().begin(), Parts().end(), part) == Parts().end()) Parts().push_back(part);
}
}  // namespace

void E_LMainMenu::AddPart(PartBuilder build) {
  if (build) AddMenuPart({build, nullptr});
}

// A driven part returns a component that joins the menu's own component list; a plain part just
// adds objects.
void E_LMainMenu::AddPart(DrivenPartBuilder build) {
  if (build) AddMenuPart({nullptr, build});
}

void E_LMainMenu::RegisterTemplate() {
  const std::string path = LayerTemplates::PathOf("E_LMainMenu");
  // Registering again is harmless: the template already there is kept.
  if (Templates::Contains(path)) return;
  // The list of parts is read when this builder runs, so a part has to be added before the menu is
  // built, not before the template is registered.
  Templates::Register(path, [] {
    using T = LayerTemplates;
    using Menu = ::C_LMainMenu;
    Ref<GameObject> root = T::Root("E_LMainMenu");
    RectTransform::Of(T::AddPanel(root, "Background", T::kScreenColour)->GetTransform().Get())->Stretch();
    // The menu component goes on the root and not on Content, so that hiding the content does not
    // switch off the component that has to show it again.
    Ref<::C_LMainMenu> menu = root->AddComponent<::C_LMainMenu>();
    Ref<GameObject> content = RectTransform::Create("Content", root->GetTransform());
    RectTransform::Of(content->GetTransform().Get())->Stretch();
    menu->ContentObj = content;
    // The soldier's picture behind the buttons, filled when the menu is made.
    Ref<GameObject> picture = RectTransform::Create("CharacterImage", content->GetTransform());
    T::Place(picture, kSoldierAt, kSoldierSize);
    menu->CharacterImage = picture->AddComponent<RawImage>();
    // The picture lies behind the buttons and takes no presses; it stays disabled until it has a
    // texture.
    menu->CharacterImage->raycastTarget = false;
    menu->CharacterImage->SetEnabled(false);
    // The chest preview: the chest object holds the picture its own camera draws (made for each
    // menu, released when the menu is hidden). It comes before the arsenal button, which the
    // tutorial layers above it.
    Ref<GameObject> chest = RectTransform::Create("ChestMainMenu", content->GetTransform());
    T::Place(chest, {-530, -330}, {220, 200});
    menu->ChestMainMenu = chest;
    Ref<GameObject> chestPicture = RectTransform::Create("ChestImage", chest->GetTransform());
    RectTransform::Of(chestPicture->GetTransform().Get())->Stretch();
    menu->ChestImage = chestPicture->AddComponent<RawImage>();
    menu->ChestImage->SetEnabled(false);
    menu->ChestButton = chest->AddComponent<Button>();
    // The chest object has no graphic of its own, so its button uses the child's picture for the
    // chest.
    menu->ChestButton->targetGraphic = menu->ChestImage;
    Ref<GameObject> chestCamera = GameObject::Create("ChestCamera", chest->GetTransform());
    chestCamera->GetTransform()->SetLocalPosition(Vector3{0, 1, -10});
    menu->m_Camera = chestCamera->AddComponent<Camera>();
    menu->ChestRenderTexture =
        std::make_shared<RenderTexture>(kChestPictureSize, kChestPictureSize, 16, "ChestRenderTexture");
    // The right column, which slides out of the way while the character camera moves (made where
    // its first button comes).
    Ref<GameObject> column;
    // One row per menu button. The member pointers tell the loop below which field of the menu
    // receives the button and its badge, and a null badge means the button has none.
    struct Entry {
      const char* name;
      const char* caption;  // a catalogue key
      Ref<Button> Menu::*button;
      Ref<GameObject> Menu::*badge;
      Vector2 at;
      bool sliding = false;
    };
    const Entry entries[] = {
        {"QuestBtn", "Quest", &::C_LMainMenu::QuestBtn, &::C_LMainMenu::QuestNtfImg, {-800, 300}},
        {"MailBtn", "mail_box", &::C_LMainMenu::MailBtn, &::C_LMainMenu::MailNtfImg, {-800, 150}},
        {"FriendBtn", "ui_friend", &::C_LMainMenu::FriendBtn, &::C_LMainMenu::FriendNtfImg, {-800, 0}},
        {"LeaderboardBtn", "Leaderboard", &::C_LMainMenu::LeaderboardBtn, nullptr, {-800, -150}},
        {"SettingBtn", "Setting", &::C_LMainMenu::SettingBtn, nullptr, {-800, -300}},
        {"InviteBtn", "ui_invite", &::C_LMainMenu::InviteBtn, &::C_LMainMenu::InviteNtfImg, {800, -150}},
        {"dailyGiftBtn",
         "ui_menu_daily_gift",
         &::C_LMainMenu::dailyGiftBtn,
         &::C_LMainMenu::DailyGiftNtfImg,
         {800, 300},
         true},
        {"dailyquestBtn",
         "ui_menu_daily_quests",
         &::C_LMainMenu::dailyquestBtn,
         &::C_LMainMenu::DailyQuestNtfImg,
         {800, 150},
         true},
        {"BackpackBtn", "inventory", &::C_LMainMenu::BackpackBtn, &::C_LMainMenu::BackpackNtfImg, {800, 0}, true},
        {"GearBtn", "Arsenal", &::C_LMainMenu::GearBtn, &::C_LMainMenu::ArsenalNtfImg, {800, -300}},
        // No BattleBtn: its press raises ShowPVE, which opens nothing, so the menu shows no such button.
    };
    for (const Entry& e : entries) {
      // The column is made at the first sliding entry, so it comes after the buttons already
      // built. It is stretched over the content, which keeps the same coordinates valid for
      // buttons inside and outside it.
      if (e.sliding && !column) {
        column = RectTransform::Create("UI_Control", content->GetTransform());
        RectTransform::Of(column->GetTransform().Get())->Stretch();
        menu->UI_Control = column->GetComponent<RectTransform>();
      }
      Ref<Button> b = T::AddButton(e.sliding ? column : content, e.name, UITextContent::GetI2(Str(e.caption)));
      T::Place(b->GetGameObject(), e.at, {280, 110});
      b->GetGameObject()->GetComponent<Image>()->color = Color(0.16f, 0.2f, 0.28f, 1);
      if (Ref<Transform> t = b->GetGameObject()->GetTransform()->Find("Text"))
        T::Style(t->GetGameObject()->GetComponent<Text>(), 30, Color::White());
      // The raw pointer is taken because a pointer to member cannot be applied to the Ref itself.
      menu.Get()->*e.button = b;
      if (e.badge) {
        Ref<Image> mark = T::AddPanel(b->GetGameObject(), "Ntf", Color(0.9f, 0.15f, 0.15f, 1));
        T::Place(mark->GetGameObject(), {120, 40}, {30, 30});
        // Badges start dark and are lit by the answers of the entry sequence.
        mark->GetGameObject()->SetActive(false);
        menu.Get()->*e.badge = mark->GetGameObject();
      }
    }
    // The daily quests' new-today mark.
    Ref<Image> fresh = T::AddPanel(menu->dailyquestBtn->GetGameObject(), "NewToday", Color(1, 0.8f, 0.1f, 1));
    T::Place(fresh->GetGameObject(), {-120, 40}, {30, 30});
    fresh->GetGameObject()->SetActive(false);
    menu->DailyQNtfImg2 = fresh->GetGameObject();
    // The tutorial's overlay, shown at its steps and layered between the chest and the arsenal
    // (drawn above the rest of the content once the parts are added).
    Ref<Image> overlay = T::AddPanel(content, "PanelTUT", Color(0, 0, 0, 0.6f));
    RectTransform::Of(overlay->GetTransform().Get())->Stretch();
    overlay->GetGameObject()->SetActive(false);
    menu->PanelTUT = overlay->GetGameObject();
    // The offer carousel: its one cell and its page dots.
    Ref<Image> frame = T::AddPanel(content, "OfferPanel", Color(0.12f, 0.15f, 0.2f, 1));
    T::Place(frame->GetGameObject(), {-130, -320}, {460, 240});
    menu->offerScrollViewCell = OfferScrollViewCell::Create(frame->GetGameObject());
    Ref<GameObject> dots = RectTransform::Create("EventPanelNoti", content->GetTransform());
    T::Place(dots, {-130, -450}, {460, 20});
    Ref<HorizontalLayoutGroup> row = dots->AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = TextAnchor::MiddleCenter;
    Ref<EventPanelNoti> noti = dots->AddComponent<EventPanelNoti>();
    Ref<Image> dot = T::AddPanel(dots, "Dot", Color(0.4f, 0.4f, 0.45f, 1));
    T::Place(dot->GetGameObject(), {0, 0}, {18, 18});
    Ref<Image> lit = T::AddPanel(dot->GetGameObject(), "Lit", Color(1, 0.85f, 0.2f, 1));
    T::Place(lit->GetGameObject(), {0, 0}, {12, 12});
    lit->SetEnabled(false);
    // The dot is a model for the page marks: it stays inactive and is handed over as cellItem.
    dot->GetGameObject()->SetActive(false);
    noti->cellItem = dot->GetGameObject();
    menu->eventPanelNoti = noti;
    // The campaign entry: the new objects lead to the campaign map, the old ones to the pickers.
    Ref<::C_CampaignHelper> entryHelper = root->AddComponent<::C_CampaignHelper>();
    struct Entry2 {
      const char* name;
      const char* caption;
      Ref<GameObject> C_CampaignHelper::*field;
      Vector2 at;
    };
    // New and old entries of the same mode share one position, so each pair takes one place on the
    // menu.
    const Entry2 entries2[] = {
        {"NewPvE", "ui_mode_campaign", &C_CampaignHelper::newPvEObj, {-530, -150}},
        {"NewPvP", "ui_mode_rank", &C_CampaignHelper::newPvPObj, {30, -150}},
        {"OldPvE", "ui_mode_pve", &C_CampaignHelper::oldPvEObj, {-530, -150}},
        {"OldPvP", "ui_mode_pvp", &C_CampaignHelper::oldPvPObj, {30, -150}},
    };
    for (const Entry2& e : entries2) {
      Ref<Image> panel = T::AddPanel(content, e.name, Color(0.2f, 0.3f, 0.25f, 1));
      T::Place(panel->GetGameObject(), e.at, {220, 80});
      Ref<Text> caption = T::AddText(panel->GetGameObject(), "Text", UITextContent::GetI2(Str(e.caption)));
      T::Place(caption->GetGameObject(), {0, 0}, {200, 60});
      T::Style(caption, 28, Color::White());
      // Hands each panel to the helper's field named in the table.
      entryHelper.Get()->*e.field = panel->GetGameObject();
    }
    Ref<::C_SpinHelper> ticker = root->AddComponent<::C_SpinHelper>();
    ticker->gameNewFeed = T::AddText(content, "NewsLine", Str(""));
    T::Place(ticker->gameNewFeed->GetGameObject(), {0, 380}, {1200, 50});
    T::Style(ticker->gameNewFeed, 28, Color(1, 0.9f, 0.6f, 1));
    // Collected first and inserted at the end, because the component list exists only after
    // Finish.
    std::vector<Ref<VMF_UIComponent>> driven;
    for (const MenuPart& part : Parts()) {
      if (part.plain) part.plain(content);
      // A driven builder may return null; its objects stay, but nothing joins the component list.
      if (part.driven)
        if (Ref<VMF_UIComponent> c = part.driven(content)) driven.push_back(c);
    }
    // The tutorial's overlay dims all of the menu's own content, the parts added above included
    // (the chat's handle among them); its steps then bring what they point at above it.
    menu->PanelTUT->GetTransform()->SetAsLastSibling();
    Ref<E_LMainMenu> entity = root->AddComponent<E_LMainMenu>();
    // Has to run before the insertion below, which counts on Finish having put the base layer
    // component last. With the menu, the ticker and the campaign helper at positions 0 to 2, the
    // driven parts start at 3.
    T::Finish(entity, {menu, ticker, entryHelper}, true, 0, false);
    // Before the base layer component, which Finish puts last.
    entity->Components->insert(entity->Components->end() - 1, driven.begin(), driven.end());
    return root;
  });
}
