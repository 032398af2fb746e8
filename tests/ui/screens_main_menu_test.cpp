// The main menu and its top bar on the offline database: the entry queries in order, the badges
// from the router's data notices, the daily-gift and welcome-back dialogs, the day markers; the
// bar's account block, titles, fades and input block, the experience bar and the level-up claim,
// the energy count-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/helper/MapModeKey.h"
#include "config/serializer/Json.h"
#include "engine/core/Time.h"
#include "engine/io/Network.h"
#include "engine/io/Storage.h"
#include "engine/net/Gzip.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Render.h"
#include "engine/text/Culture.h"
#include "framework/TimeManager.h"
#include "services/RequestResponeHandler.h"
#include "services/api/C_ApiManager.h"
#include "services/app/KorvaneAnalytics.h"
#include "services/app/NotificationManager.h"
#include "services/currency/C_Currency.h"
#include "services/data/C_DataManager.h"
#include "services/download/AssetsManager.h"
#include "services/offline/C_LocalDatabaseManager.h"
#include "services/startup/HeadlessStartup.h"
#include "tests/services/LoopbackServer.h"
#include "tests/ui/AfterBattleMenu.h"
#include "tests/ui/FakeScreens.h"
#include "tests/ui/MenuFixture.h"
#include "tests/ui/ScriptedBattle.h"
#include "ui/screens/hub/LoadingMap.h"
#include "ui/screens/hub/MainMenu.h"
#include "ui/screens/maps/Battle.h"
#include "ui/screens/maps/Campaign.h"
#include "ui/screens/popups/PopupReward.h"
#include "ui/screens/popups/PromotionPackage.h"
#include "ui/shell/Topbar.h"
#include "ui/texts/LayerName.h"
#include "ui/texts/PopupContent.h"

namespace ui_test {
namespace {

namespace RS = services_detail::RS;
namespace CM = services_detail::CM;
namespace RQ = services_detail::RQ;
namespace Core = Korvane::API::SharedData::Models::Core;
using Code = Korvane::API::SharedData::Enums::ReturnCode;
using VelmorFW::EventDriven::Bind;

// A number as the bar writes it.
std::string N(int64_t v) { return NumberFormat::Format(v, "N0", CultureInfo::Invariant()); }

template <class R>
Ref<Core::HttpResponse<Ref<R>>> Answer(Ref<R> data, bool isLocal = true) {
  auto answer = New<Core::HttpResponse<Ref<R>>>(Code::OK, Str(""), data);
  answer->IsLocal = isLocal;
  return answer;
}

// A menu after a battle, with the tutorial behind the account.
class MainMenuEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeScreens::Register();
    BootAfterBattle(d);
    Ref<E_LMainMenu> layer = d.Layer<E_LMainMenu>();
    ASSERT_TRUE(layer);
    menu = layer->C_LMainMenu;
    bar = d.Router().E_Topbar()->C_Topbar;
    ASSERT_TRUE(menu && bar);
  }

  // The energy widget on, refilling a point every 300 s up to 1000, with no bonus: below the
  // cap the bar counts down. False without the energy configuration.
  static bool EnergyCountsDown() {
    Ref<CM::EnergyConfig> config = ConfigDataHelper::GetEnergyConfig();
    Ref<CM::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
    if (!config || !features) return false;
    features->E_LPopupEnergy = true;
    config->Max = 1000;
    config->Time = 300;
    Config::PlayerData->MoreEnery = 0;
    Config::PlayerData->IsUnlimitEnery = false;
    return true;
  }

  MenuDriver d{Packaged()};
  Ref<C_LMainMenu> menu;
  Ref<C_Topbar> bar;
};

TEST_F(MainMenuEntry, AsksItsQueriesInOrderAndOpensTheDailyGiftOnItsOwn) {
  // After a battle neither mail nor friends are asked again.
  EXPECT_EQ(menu->asked,
            (std::vector<std::string>{"GetAccount", "GetProfile", "GetPlayerOffer", "GetDailyGift", "GetDailyQuest"}));
  EXPECT_TRUE(menu->entryDone);
  ASSERT_TRUE(menu->DailyGiftResponseData);
  // A gift not yet claimed today opens the daily gift by itself and marks the day.
  if (!menu->DailyGiftResponseData->Claim) {
    EXPECT_TRUE(C_LMainMenu::IsToday(PlayerPrefs::GetString(C_LMainMenu::kLoginDateKey)));
    const std::vector<std::string> badges = menu->Badges();
    EXPECT_NE(std::find(badges.begin(), badges.end(), "daily gift"), badges.end());
  }
}

TEST_F(MainMenuEntry, BadgesFollowTheRoutersNotices) {
  auto& o = *d.Router().SocketO;
  auto mail = [](bool opened) {
    auto m = New<CM::MailNews>();
    m->WasOpened = opened;
    auto r = New<RS::GetMailNewsResponseData>();
    r->Mails = NewList<Ref<CM::MailNews>>({m});
    return Answer(r);
  };
  auto quests = [](bool done, bool claimed) {
    auto q = New<CM::QuestPlayer>();
    q->Done = done;
    q->AlreadyClaimRewards = claimed;
    auto r = New<RS::GetQuestsResponseData>();
    r->Quests = NewList<Ref<CM::QuestPlayer>>({q});
    return Answer(r);
  };
  auto gift = [](bool claimed) {
    auto g = New<RS::GetDailyGiftResponseData>();
    g->Claim = claimed;
    return g;
  };
  auto friends = [](Korvane::ConfigData::Enums::FriendType state) {
    auto f = New<CM::PlayerInfoLeaderboard>();
    f->State = state;
    return NewList<Ref<CM::PlayerInfoLeaderboard>>({f});
  };
  auto tickets = [](bool fresh) {
    auto t = New<CM::TicketInfo>();
    t->IsNew = fresh;
    return NewList<Ref<CM::TicketInfo>>({t});
  };
  using FT = Korvane::ConfigData::Enums::FriendType;
  struct Case {
    const char* badge;
    std::function<void()> on, off;
  } cases[] = {
      {"mail", [&] { o.OnMailNewsResponseDataChange->Publish(mail(false)); },
       [&] { o.OnMailNewsResponseDataChange->Publish(mail(true)); }},
      {"quest", [&] { o.OnDailyQuestChange->Publish(quests(true, false)); },
       [&] { o.OnDailyQuestChange->Publish(quests(true, true)); }},
      {"daily gift", [&] { o.OnDailyGiftChanged->Publish(gift(false)); },
       [&] { o.OnDailyGiftChanged->Publish(gift(true)); }},
      {"friend", [&] { o.OnFriendChange->Publish(friends(FT::Request), nullptr, false); },
       [&] { o.OnFriendChange->Publish(friends(FT::Acept), nullptr, false); }},
      {"backpack", [&] { o.OnTicketChanged->Publish(tickets(true)); },
       [&] { o.OnTicketChanged->Publish(tickets(false)); }},
  };
  // The quest badge needs the network and the new-today mark seen.
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  menu->seenQFirstTime = true;
  auto has = [&](const char* badge) {
    std::vector<std::string> on = menu->Badges();
    return std::find(on.begin(), on.end(), badge) != on.end();
  };
  for (const Case& c : cases) {
    c.off();
    d.Advance(0.1f);
    EXPECT_FALSE(has(c.badge)) << c.badge;
    c.on();
    d.Advance(0.1f);
    EXPECT_TRUE(has(c.badge)) << c.badge;
  }
  Network::SetInternetReachability(NetworkReachability::NotReachable);
}

// A notice about one list does not decide a badge alone: the mail badge looks at the three mail
// lists the menu holds and the quest badge at both quest lists, and a taken big quest no longer
// lights the quest badge.
TEST_F(MainMenuEntry, EachBadgeLooksAtEveryListItHolds) {
  auto& o = *d.Router().SocketO;
  auto news = [](bool opened) {
    auto m = New<CM::MailNews>();
    m->WasOpened = opened;
    auto r = New<RS::GetMailNewsResponseData>();
    r->Mails = NewList<Ref<CM::MailNews>>({m});
    return Answer(r);
  };
  auto rewards = [](bool opened) {
    auto m = New<CM::MailReward>();
    m->WasOpened = opened;
    auto r = New<RS::GetMailRewardResponseData>();
    r->Mails = NewList<Ref<CM::MailReward>>({m});
    return Answer(r);
  };
  auto purchases = [](bool opened) {
    auto m = New<CM::MailRewardIAP>();
    m->WasOpened = opened;
    auto r = New<RS::GetMailPurchaseResponseData>();
    r->Mails = NewList<Ref<CM::MailRewardIAP>>({m});
    return Answer(r);
  };
  // `done` quests of which `claimed` are claimed.
  auto quests = [](int done, int claimed) {
    auto r = New<RS::GetQuestsResponseData>();
    r->Quests = NewList<Ref<CM::QuestPlayer>>();
    for (int i = 0; i < done; ++i) {
      auto q = New<CM::QuestPlayer>();
      q->Done = true;
      q->AlreadyClaimRewards = i < claimed;
      r->Quests->push_back(q);
    }
    return Answer(r);
  };
  struct Case {
    const char* what;
    const char* badge;
    std::vector<std::function<void()>> notices;
    bool on;
  } cases[] = {
      {"unread news, then every reward mail read",
       "mail",
       {[&] { o.OnMailNewsResponseDataChange->Publish(news(false)); },
        [&] { o.OnMailRewardsResponseDataChange->Publish(rewards(true)); }},
       true},
      {"an unread reward mail, then every purchase mail read",
       "mail",
       {[&] { o.OnMailNewsResponseDataChange->Publish(news(true)); },
        [&] { o.OnMailRewardsResponseDataChange->Publish(rewards(false)); },
        [&] { o.OnMailPurchasesResponseDataChange->Publish(purchases(true)); }},
       true},
      {"all three lists read",
       "mail",
       {[&] { o.OnMailNewsResponseDataChange->Publish(news(true)); },
        [&] { o.OnMailRewardsResponseDataChange->Publish(rewards(true)); },
        [&] { o.OnMailPurchasesResponseDataChange->Publish(purchases(true)); }},
       false},
      {"a daily quest to claim, then main quests all claimed",
       "quest",
       {[&] { o.OnDailyQuestChange->Publish(quests(1, 0)); }, [&] { o.OnMainQuestChange->Publish(quests(1, 1)); }},
       true},
      {"three daily quests done with the big quest open",
       "quest",
       {[&] { o.OnMainQuestChange->Publish(quests(1, 1)); }, [&] { o.OnDailyQuestChange->Publish(quests(3, 3)); }},
       true},
      {"the big quest taken",
       "quest",
       {[&] { o.OnDailyQuestChange->Publish(quests(3, 3)); }, [&] { o.OnBigQuestChange->Publish(); }},
       false},
  };
  // The quest badge needs the network and the new-today mark seen.
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  menu->seenQFirstTime = true;
  ASSERT_TRUE(menu->AccountInfo && menu->AccountInfo->AccountInfo);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    menu->AccountInfo->AccountInfo->GetBigQuest = false;
    for (const auto& notice : c.notices) {
      notice();
      d.Advance(0.1f);
    }
    std::vector<std::string> on = menu->Badges();
    EXPECT_EQ(std::find(on.begin(), on.end(), c.badge) != on.end(), c.on);
  }
  Network::SetInternetReachability(NetworkReachability::NotReachable);
}

TEST_F(MainMenuEntry, WelcomeBackShowsCopiesOnceAndLeavesTheConfigurationAlone) {
  // The first day the packaged notices give rewards for.
  int32_t day = -1;
  List<Ref<CM::RewardItem>> configured;
  for (int32_t i = 0; i < 64 && day < 0; ++i) {
    try {
      configured = ConfigDataHelper::GetListRewardNtf(i);
      if (configured && !configured->empty()) day = i;
    } catch (const std::exception&) {
    }
  }
  ASSERT_GE(day, 0);
  const int32_t before = (*configured)[0]->Quantity;
  auto g = New<RS::GetDailyGiftResponseData>();
  g->Claim = true;
  g->Index = day;
  g->QuantityReward = NewList<int32_t>({before + 77});
  Recording reward(Message(SetOf(d.Router().SocketO), "ShowPopupRewardWithContentAndNote"));
  menu->OnGetDailyGiftSuccess(Answer(g));
  menu->OnGetDailyGiftSuccess(Answer(g));  // the quantities are shown once
  ASSERT_EQ(reward.Calls().size(), 1u);
  ASSERT_GE(reward.Calls()[0].size(), 2u);
  EXPECT_NE(reward.Calls()[0][1].find("WELCOME BACK"), std::string::npos) << reward.Calls()[0][1];
  EXPECT_EQ(ConfigDataHelper::GetListRewardNtf(day)->at(0)->Quantity, before);
}

// Past the tutorial's second step each daily gift answer offers the account link, unless the
// account already has a Google id of this title or a Facebook id, or the device holds an account
// id.
TEST_F(MainMenuEntry, TheDailyGiftAnswerOffersTheAccountLink) {
  const std::string symbol = AppName::GetSymbolName(Str(C_ApiManager::ProductName()));
  struct Case {
    const char* what;
    int32_t step;
    std::string google, facebook, accountId;
    bool offered;
  } cases[] = {
      {"past step 2, linked to nothing", 3, "", "", "", true},
      {"at step 2", 2, "", "", "", false},
      {"a Google id of this title", 3, "g" + symbol + "1", "", "", false},
      {"a Facebook id", 3, "", "fb-1", "", false},
      {"an account id on the device", 3, "", "", "acc-1", false},
  };
  const int32_t stepWas = Config::PlayerData->TutStep;
  const Str accountWas = Config::AccountID;
  auto g = New<RS::GetDailyGiftResponseData>();
  g->Claim = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Config::PlayerData->TutStep = c.step;
    Config::AccountID = Str(c.accountId);
    menu->AccountInfo = New<RS::GetAccountResponseData>();
    menu->AccountInfo->AccountInfo = New<CM::AccountInfo>();
    menu->AccountInfo->AccountInfo->GoogleID = Str(c.google);
    menu->AccountInfo->AccountInfo->FacebookID = Str(c.facebook);
    Recording link(Message(SetOf(menu->SocketO), "LinkGoogle"));
    menu->OnGetDailyGiftSuccess(Answer(g));
    using Calls = std::vector<std::vector<std::string>>;
    EXPECT_EQ(link.Calls(), c.offered ? Calls{{"true"}} : Calls{});
  }
  Config::PlayerData->TutStep = stepWas;
  Config::AccountID = accountWas;
}

// The top bar's server answers at the claim owners a test puts in the data layer's place.
struct BarServer {
  std::vector<int32_t> subscriptionWeapons;         // the rocket launcher of each claim
  std::vector<std::array<int32_t, 3>> eventsShown;  // ID, SubID, EventType
  SocketI_UIManager::RecordAnswer<RS::GetSubscriptionResponseData> Subscription(
      Ref<RQ::GetSubscriptionRequestData> request) {
    subscriptionWeapons.push_back(request ? request->weaponId : -1);
    auto data = New<RS::GetSubscriptionResponseData>();
    data->DetailRewards = NewMap<Str, List<Ref<CM::RewardItem>>>();
    for (const char* pack : {"vip_week", "vip_month"}) {
      auto gold = New<CM::RewardItem>();
      gold->Quantity = 100;
      data->DetailRewards->Set(Str(pack), NewList<Ref<CM::RewardItem>>({gold}));
    }
    return Answer(data);
  }
  SocketI_UIManager::CodeAnswer EventShown(Ref<RQ::UpdateEventLastShowRequestData> request) {
    eventsShown.push_back({request->ID, request->SubID, request->EventType});
    return nullptr;
  }
};

// Unclaimed subscription periods are claimed on a redraw and their packs shown one reward popup
// after another; a shop closed after the starter pack ran out tells the server once.
TEST_F(MainMenuEntry, TheTopBarClaimsSubscriptionsAndReportsTheExpiredStarterPack) {
  auto server = std::make_shared<BarServer>();
  bar->SocketI->GetSubscription->Register(Bind<&BarServer::Subscription>(server));
  bar->SocketI->UpdateEventLastShow->Register(Bind<&BarServer::EventShown>(server));
  Recording shown(Message(SetOf(bar->SocketO), "ShowPopupRewardWithContentAndNote"));
  auto layer = [](const char* name) -> Ref<E_VMF_UI_Layer> {
    return GameObject::Create(name)->AddComponent<E_LPopupReward>();
  };
  List<int32_t> launchers = ConfigDataHelper::GetRocketLaunchers();
  ASSERT_TRUE(launchers && launchers->size() >= 2);
  auto account = New<RS::GetAccountResponseData>(*C_DataManager::GetAccountData());
  account->AccountInfo = New<CM::AccountInfo>(*account->AccountInfo);
  account->WeaponInfos = NewList<Ref<CM::WeaponInfo>>();
  for (int32_t id : {launchers->front(), (*launchers)[1]}) {
    auto w = New<CM::WeaponInfo>();
    w->WeaponID = id;
    account->WeaponInfos->push_back(w);
  }
  account->AccountInfo->SubAmount = NewMap<Str, List<Ref<CM::SubscriptionStatus>>>();
  account->AccountInfo->SubAmount->Set(
      Str("vip_week"), NewList<Ref<CM::SubscriptionStatus>>({New<CM::SubscriptionStatus>(int64_t{1}, true)}));
  bar->AccountInfo = account;
  bar->ShowAccountHUD();
  EXPECT_TRUE(server->subscriptionWeapons.empty()) << "every period claimed: nothing is asked";

  account->AccountInfo->SubAmount->Get(Str("vip_week"))->push_back(New<CM::SubscriptionStatus>(int64_t{2}, false));
  bar->ShowAccountHUD();
  EXPECT_EQ(server->subscriptionWeapons, std::vector<int32_t>{(*launchers)[1]});
  auto notes = [&] {
    std::vector<std::string> out;
    for (const auto& call : shown.Calls()) out.push_back(call.at(3));
    return out;
  };
  const std::string week = PopupContent::noti_popup_reward_vip(Str("vip_week")).ValueOr("");
  const std::string month = PopupContent::noti_popup_reward_vip(Str("vip_month")).ValueOr("");
  EXPECT_EQ(notes(), std::vector<std::string>{week});
  bar->OnLayerDestroy(layer("E_LPopupReward"));
  bar->OnLayerDestroy(layer("E_LPopupReward"));
  EXPECT_EQ(notes(), (std::vector<std::string>{week, month}));

  struct Case {
    const char* closed;
    bool expired;
    size_t notices;
  } cases[] = {
      {"E_LQuest", true, 0}, {"E_LShopCash_New", true, 1}, {"E_LShopCash", false, 1}, {"E_LShopCash", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closed);
    Config::IsStarterPackExpired = c.expired;
    bar->OnLayerDestroy(layer(c.closed));
    EXPECT_EQ(server->eventsShown.size(), c.notices);
  }
  EXPECT_FALSE(Config::IsStarterPackExpired);
  for (const auto& e : server->eventsShown) EXPECT_EQ(e, (std::array<int32_t, 3>{1, 0, 1}));
  bar->SocketI->GetSubscription->UnRegister();
  bar->SocketI->UpdateEventLastShow->UnRegister();
}

// The energy widget hides while an arsenal screen is open anywhere in the stack or one of its
// screens is on top, and keeps its state while a leaderboard is open.
TEST_F(MainMenuEntry, TheEnergyWidgetFollowsTheOpenScreens) {
  Ref<CM::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
  ASSERT_TRUE(features && bar->myEnergy);
  const bool featureWas = features->E_LPopupEnergy;
  features->E_LPopupEnergy = true;
  struct Case {
    const char* name;
    std::vector<const char*> stack;  // bottom to top
    bool before, after;
  } cases[] = {
      {"a plain screen", {"E_LQuest"}, false, true},
      {"an arsenal screen on top", {"E_LArsenalWeapon"}, true, false},
      {"the arsenal under another screen", {"E_LArsenal", "E_LQuest"}, true, false},
      {"a leaderboard keeps it shown", {"E_LArsenal", "E_LLeaderBoard"}, true, true},
      {"a leaderboard keeps it hidden", {"E_LLeaderBoard", "E_LQuest"}, false, false},
  };
  const List<Ref<E_VMF_UI_Layer>> kept = d.Stack().Layers;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.Stack().Layers = NewList<Ref<E_VMF_UI_Layer>>();
    for (const char* name : c.stack)
      d.Stack().Layers->push_back(GameObject::Create(name)->AddComponent<E_LPopupReward>());
    bar->myEnergy->SetActive(c.before);
    bar->OnLastLayerChange(Str(c.stack.back()));
    EXPECT_EQ(bar->myEnergy->ActiveSelf(), c.after);
  }
  d.Stack().Layers = kept;
  features->E_LPopupEnergy = featureWas;
}

// The hubs tint the bar's background: black for a dark hub, else grey, both at the same alpha.
TEST_F(MainMenuEntry, TheBackgroundColourCommandTintsTheBarsStrip) {
  ASSERT_TRUE(bar->BackgroundImg);
  const float alpha = 132.0f / 255.0f, grey = 53.0f / 255.0f;
  bar->SocketO->SetBackgroundColor->Call(true);
  EXPECT_EQ(bar->BackgroundImg->color, Color(0, 0, 0, alpha));
  bar->SocketO->SetBackgroundColor->Call(false);
  EXPECT_EQ(bar->BackgroundImg->color, Color(grey, grey, grey, alpha));
}

// A level-up popup waiting for the titled screens to close does not come up as the first one opens.
TEST_F(MainMenuEntry, TheFirstTitledScreenLeavesTheWaitingPopupsWaiting) {
  struct Waiting {
    bool ran = false;
    void Run() { ran = true; }
  } waiting;
  Ref<E_VMF_UI_Layer> quest = GameObject::Create("E_LQuest")->AddComponent<E_LPopupReward>();
  TimeManager::AddExecuteOnMainThread(Bind<&Waiting::Run>(&waiting));
  bar->OnLayerCreate(quest);
  EXPECT_FALSE(waiting.ran);
  bar->OnLayerCreate(quest);
  EXPECT_FALSE(waiting.ran) << "opened again, it moves to the top without emptying the stack";
  bar->OnLayerDestroy(quest);
  EXPECT_TRUE(waiting.ran);
}

TEST(MainMenuDays, ADayMarkerCountsAsTodayOnlyOnTodaysDate) {
  Engine engine;
  const DateTime today = DateTime::Now().Date();
  struct Case {
    const char* what;
    Str stored;
    bool today;
  } cases[] = {
      {"today", Str(today.ToIsoString()), true},
      {"same day number a month back", Str(today.AddMonths(-1).ToIsoString()), false},
      {"yesterday", Str(today.AddDays(-1).ToIsoString()), false},
      {"unreadable", Str("31/12/2026 00:00:00"), false},
      {"empty", Str(""), false},
  };
  for (const Case& c : cases) EXPECT_EQ(C_LMainMenu::IsToday(c.stored), c.today) << c.what;
}

TEST_F(MainMenuEntry, CoveringScreensHideTheContentAndTheBarShowsTheirTitle) {
  // The daily gift the entry opened by itself (today's gift not yet claimed) is closed first.
  CloseTheDailyGift(d);
  ASSERT_TRUE(menu->ContentObj->ActiveSelf());
  EXPECT_TRUE(bar->ProfileObj->ActiveSelf());
  // The campaign panel beside the battle panel hears the screens opened over the menu.
  Ref<C_LCampaign_RightPanel> info = d.Layer<E_LMainMenu>()->GetComponentInChildren<C_LCampaign_RightPanel>(true);
  ASSERT_TRUE(info && info->contentObj && info->contentObj->ActiveSelf());
  d.Command("ShowArsenal", std::vector<std::string>{"38"});
  d.Advance(0.2f);
  EXPECT_FALSE(menu->ContentObj->ActiveSelf());
  EXPECT_FALSE(info->contentObj->ActiveSelf());
  EXPECT_EQ(bar->LayerNameTxt->GetText(), LayerName::Arsenal());
  EXPECT_FALSE(bar->ProfileObj->ActiveSelf());
  // The close button closes the newest titled screen; the account block comes back.
  EXPECT_TRUE(d.Press("bar:CloseBtn"));
  d.Advance(0.2f);
  EXPECT_EQ(d.Top(), "E_LMainMenu");
  EXPECT_TRUE(menu->ContentObj->ActiveSelf());
  EXPECT_TRUE(info->contentObj->ActiveSelf());
  EXPECT_TRUE(bar->ProfileObj->ActiveSelf());
  EXPECT_EQ(bar->LayerNameTxt->GetText(), Str(""));
  // A titled screen closed by its own Hide takes its title along: a popup over the menu then
  // finds the account block, not the closed screen's title.
  d.Command("ShowBackpack");
  d.Advance(0.2f);
  EXPECT_EQ(bar->LayerNameTxt->GetText(), LayerName::Backpack());
  d.Command("HideBackpack");
  d.Advance(0.2f);
  EXPECT_EQ(d.Top(), "E_LMainMenu");
  EXPECT_TRUE(bar->ProfileObj->ActiveSelf());
  EXPECT_EQ(bar->LayerNameTxt->GetText(), Str(""));
}

// The soldier's picture is the asset manager's shared one: a closed covering screen makes it the
// character camera's target again, a quality change replaces it at the new size, and hiding the
// menu releases it and leaves the menu deaf to later quality changes.
TEST_F(MainMenuEntry, ShowsTheSoldiersPictureAtTheQualitysSizeAndReleasesItWhenHidden) {
  struct QualityKept {
    int level = QualitySettings::GetQualityLevel();
    ~QualityKept() { Config::SetQualityLevel(level); }
  } kept;
  ASSERT_TRUE(AssetsManager::Instance());
  ASSERT_TRUE(menu->CharacterImage->texture);
  EXPECT_EQ(menu->CharacterImage->texture->name, AssetsManager::kCharacterTextureName);
  EXPECT_TRUE(menu->CharacterImage->Enabled());
  Ref<GameObject> holder = GameObject::Create("PivotCamera");
  holder->SetTag(AssetsManager::kCharacterCameraTag);
  Ref<Camera> camera = holder->AddComponent<Camera>();
  d.Command("HideDailyGift");
  d.Command("ShowArsenal", std::vector<std::string>{"38"});
  d.Advance(0.2f);
  ASSERT_TRUE(d.Press("bar:CloseBtn"));
  d.Advance(0.2f);
  std::shared_ptr<RenderTexture> shared = camera->TargetTexture();
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->Name(), AssetsManager::kCharacterTextureName);

  const int other = kept.level == 2 ? 1 : 2;
  Config::SetQualityLevel(other);
  std::shared_ptr<RenderTexture> resized = camera->TargetTexture();
  ASSERT_TRUE(resized);
  EXPECT_NE(resized, shared);
  EXPECT_FALSE(shared->IsCreated());
  EXPECT_EQ(resized->Width(), other == 2 ? 1280 : 1024);
  EXPECT_EQ(menu->CharacterImage->texture->width, resized->Width());
  EXPECT_EQ(menu->CharacterImage->texture->height, resized->Height());

  d.Command("OnHideMainMenu");
  d.Advance(0.1f);
  EXPECT_FALSE(camera->TargetTexture());
  EXPECT_FALSE(resized->IsCreated());
  Config::SetQualityLevel(kept.level);
  EXPECT_FALSE(camera->TargetTexture()) << "a hidden menu still heard the quality change";
}

// The bar's profile button and its close (0.1 s later) take the character camera back to its
// place and tell the menu first; while the backpack is open a close leaves the camera alone.
TEST_F(MainMenuEntry, TheBarTakesTheCharacterCameraBackUnlessTheBackpackHoldsIt) {
  Ref<GameObject> holder = GameObject::Create(C_Topbar::kCharacterCameraName);
  holder->AddComponent<Camera>();
  auto z = [&] { return holder->GetTransform()->LocalPosition().z; };
  auto park = [&] { holder->GetTransform()->SetLocalPosition(Vector3{0, 1, -10}); };
  park();
  Recording moved(Message(SetOf(bar->SocketO), "MoveUI_Control"));
  d.Command("HideDailyGift");
  d.Advance(1.1f);
  bar->ProfileClicked();
  d.Advance(0.35f);
  EXPECT_FLOAT_EQ(z(), C_Topbar::kCharacterCameraZ);
  ASSERT_EQ(moved.Calls().size(), 1u);
  EXPECT_EQ(moved.Calls()[0], std::vector<std::string>{"false"});

  park();
  d.Command("ShowBackpack");
  d.Command("ShowArsenal", std::vector<std::string>{"38"});
  d.Advance(0.2f);
  ASSERT_TRUE(d.Press("bar:CloseBtn"));
  d.Advance(0.5f);
  EXPECT_FLOAT_EQ(z(), -10.0f);
  EXPECT_EQ(moved.Calls().size(), 1u);

  d.Command("HideBackpack");
  d.Advance(0.2f);
  bar->HideLayerT();
  d.Advance(0.05f);
  EXPECT_FLOAT_EQ(z(), -10.0f) << "moved before its 0.1 s";
  d.Advance(0.45f);
  EXPECT_FLOAT_EQ(z(), C_Topbar::kCharacterCameraZ);
  EXPECT_EQ(moved.Calls().size(), 2u);
}

// The chest preview has a picture of its own: the menu's chest camera draws into it from the
// menu's start, and hiding the menu stops the camera and releases the picture; the next menu makes
// its own.
TEST_F(MainMenuEntry, TheChestPreviewDrawsIntoItsOwnPictureUntilTheMenuIsHidden) {
  ASSERT_TRUE(menu->m_Camera && menu->ChestImage && menu->ChestRenderTexture);
  std::shared_ptr<RenderTexture> picture = menu->ChestRenderTexture;
  std::shared_ptr<Camera> camera = menu->m_Camera.Shared();
  std::shared_ptr<RawImage> image = menu->ChestImage.Shared();
  EXPECT_TRUE(picture->IsCreated());
  EXPECT_EQ(camera->TargetTexture(), picture);
  ASSERT_TRUE(image->texture);
  EXPECT_EQ(image->texture->name, picture->Name());
  EXPECT_EQ(image->texture->width, picture->Width());
  EXPECT_EQ(image->texture->height, picture->Height());
  EXPECT_TRUE(image->Enabled());
  EXPECT_NE(picture->Name(), AssetsManager::kCharacterTextureName);

  d.Command("OnHideMainMenu");
  d.Advance(0.1f);
  EXPECT_FALSE(camera->TargetTexture());
  EXPECT_FALSE(picture->IsCreated());
  EXPECT_FALSE(image->texture);

  d.Command("ShowMainMenu");
  d.Settle();
  Ref<E_LMainMenu> next = d.Layer<E_LMainMenu>();
  ASSERT_TRUE(next && next->C_LMainMenu->ChestRenderTexture);
  EXPECT_NE(next->C_LMainMenu->ChestRenderTexture, picture);
  EXPECT_TRUE(next->C_LMainMenu->ChestRenderTexture->IsCreated());
  EXPECT_EQ(next->C_LMainMenu->m_Camera->TargetTexture(), next->C_LMainMenu->ChestRenderTexture);
}

// The arsenal badge is worked out again when the last covering screen closes (a weapon event that
// arrived meanwhile lights it), not while another covering screen is still open.
TEST_F(MainMenuEntry, TheLastCoveringScreenToCloseRefreshesTheArsenalBadge) {
  d.Command("HideDailyGift");
  d.Command("ShowArsenal", std::vector<std::string>{"38"});
  d.Command("ShowSetting");
  d.Advance(0.2f);
  ASSERT_FALSE(menu->ContentObj->ActiveSelf());
  menu->WeaponEvents = NewList<C_LMainMenu::EventRef>({New<CM::EventData>()});
  menu->ArsenalNtfImg->SetActive(false);
  d.Command("HideSetting");
  d.Advance(0.2f);
  EXPECT_FALSE(menu->ArsenalNtfImg->ActiveSelf()) << "refreshed while the arsenal still covers the menu";
  d.Command("HideArsenal");
  d.Advance(0.2f);
  EXPECT_TRUE(menu->ContentObj->ActiveSelf());
  EXPECT_TRUE(menu->ArsenalNtfImg->ActiveSelf());
}

// The invite button opens the invite rewards; a claimed invite reward takes its badge away.
TEST_F(MainMenuEntry, TheInviteButtonOpensTheRewardsAndAClaimTakesItsBadgeAway) {
  Recording invite(Message(SetOf(d.Router().SocketO), "ShowInviteReward"));
  d.Command("HideDailyGift");
  d.Advance(1.1f);
  ASSERT_TRUE(d.Press("layer:E_LMainMenu/Content/InviteBtn"));
  EXPECT_EQ(invite.Calls().size(), 1u);
  menu->InviteNtfImg->SetActive(true);
  d.Router().SocketO->OnInviteClaimedChange->Publish();
  d.Advance(0.1f);
  EXPECT_FALSE(menu->InviteNtfImg->ActiveSelf());
  List<Ref<CM::InviteCycle>> all = ConfigDataHelper::GetAllInviteCycle();
  const size_t row = static_cast<size_t>(std::max(0, ConfigDataHelper::QuestInviteShowPerRow()));
  ASSERT_TRUE(menu->inviteCycleList);
  EXPECT_EQ(menu->inviteCycleList->size(), std::min(all ? all->size() : 0, row));
}

// The menu carries the battle panel: its campaign entry opens the campaign map over the menu, its
// Start the map loading in the menu's place; the carousel's spin button asks for the slot machine.
TEST_F(MainMenuEntry, TheMenusBattlePanelLeadsIntoBattleAndTheCarouselToTheSlotMachine) {
  d.Command("HideDailyGift");
  d.Advance(1.1f);
  Ref<C_LBattle> panel = d.Layer<E_LMainMenu>()->GetComponentInChildren<C_LBattle>(true);
  ASSERT_TRUE(panel && panel->scrollView);
  EXPECT_FALSE(panel->scrollView->VisibleCells().empty()) << "the panel shows no episodes";

  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  Recording slot(Message(SetOf(d.Router().SocketO), "ShowSlotMachine"));
  EXPECT_TRUE(d.Press("layer:E_LMainMenu/Content/OfferPanel/OfferScrollViewCell/SlotMachineButton"));
  EXPECT_EQ(slot.Calls().size(), 1u);
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  d.Command("HideSlotMachine");
  d.Settle();

  ASSERT_TRUE(d.Press("layer:E_LMainMenu/Content/BattlePanel/Campaign"));
  d.Settle();
  EXPECT_TRUE(d.Layer<E_LCampaign>());
  EXPECT_TRUE(d.Layer<E_LMainMenu>());
  d.Command("HideCampaign");
  d.Settle();
  ASSERT_EQ(d.Top(), "E_LMainMenu");
  // The map loading takes the menu's place at the press (no scene is registered here for it to
  // load, so it hands back to the menu later).
  ASSERT_TRUE(d.Press("layer:E_LMainMenu/Content/BattlePanel/Start"));
  EXPECT_EQ(d.StackNames(), std::vector<std::string>{"E_LLoadingMap"});
}

// An overlay (the backpack) keeps the menu shown: a covering screen opened over it hides the menu
// until that screen closes, even while an older covering screen is still open below; closing the
// overlay shows the menu only when no covering screen is left, and asks for the tickets again.
TEST_F(MainMenuEntry, ScreensOpenedOverAnOverlayHideTheMenuOnlyUntilTheyClose) {
  Recording tickets(Message(SetOf(d.Router().SocketI), "GetTicket"));
  d.Command("HideDailyGift");
  auto shown = [&] { return menu->ContentObj->ActiveSelf(); };
  struct Step {
    const char* command;
    bool shown;
  } steps[] = {
      {"ShowArsenal", false}, {"ShowBackpack", true},  {"ShowSetting", false},
      {"HideSetting", true},  {"HideBackpack", false}, {"HideArsenal", true},
  };
  for (const Step& step : steps) {
    if (std::string(step.command) == "ShowArsenal")
      d.Command(step.command, std::vector<std::string>{"38"});
    else
      d.Command(step.command);
    d.Advance(0.2f);
    EXPECT_EQ(shown(), step.shown) << "after " << step.command;
  }
  EXPECT_EQ(tickets.Calls().size(), 1u);
}

namespace {
// An analytics back end recording the events presses count; the analytics instance and the
// network reachability are put back when it goes.
struct CountedEvents {
  std::shared_ptr<RecordingAnalyticsBackend> backend = std::make_shared<RecordingAnalyticsBackend>();
  Ref<KorvaneAnalytics> analytics = GameObject::Create("analytics")->AddComponent<KorvaneAnalytics>();

  CountedEvents() {
    analytics->backend = backend;
    analytics->dependencyStatus = 0;
  }
  ~CountedEvents() {
    KorvaneAnalytics::Instance.Reset();
    Network::SetInternetReachability(NetworkReachability::NotReachable);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : backend->Events()) out.push_back(e.name);
    return out;
  }
  // Forgets what was counted so far.
  void Fresh() {
    backend = std::make_shared<RecordingAnalyticsBackend>();
    analytics->backend = backend;
  }
};
}  // namespace

// Presses of the menu's and the bar's buttons that open something are counted by the analytics
// back end under their event names; a press the network rule stops counts nothing.
TEST_F(MainMenuEntry, ButtonPressesReachTheAnalyticsBackEndByName) {
  CountedEvents counted;
  d.Command("HideDailyGift");
  d.Advance(1.1f);
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  menu->QuestClicked();
  EXPECT_TRUE(counted.Names().empty()) << "an offline press was counted";
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  struct Case {
    const char* event;
    std::function<void()> press;
  } cases[] = {
      {"btn_main_profile", [&] { bar->ProfileClicked(); }},
      {"btn_main_quest", [&] { menu->QuestClicked(); }},
      {"btn_main_mail", [&] { menu->MailClicked(); }},
      {"btn_main_leaderboard", [&] { menu->LeaderboarClicked(); }},
      {"btn_main_friend", [&] { menu->FriendClicked(); }},
      {"btn_main_to_arsenal", [&] { menu->GearClicked(); }},
      {"btn_main_invite", [&] { menu->InviteFriendBtnClicked(); }},
      // Last: the battle panel's start closes the menu behind the map loading.
      {"btn_main_to_play",
       [&] { d.Layer<E_LMainMenu>()->GetComponentInChildren<C_LBattle>(true)->HandleStartClick(); }},
  };
  for (const Case& c : cases) {
    c.press();
    EXPECT_EQ(counted.Names(), std::vector<std::string>{c.event}) << c.event;
    counted.Fresh();
  }
}

// The menu's presses that open what the bar's profile button and the embedded chat open, the
// battle press, the chest, the promotion package and a product: each reaches the router's
// message with its arguments and counts its analytics event, if any; offline, the chest and the
// product only say so.
TEST_F(MainMenuEntry, TheMenusOtherPressesReachTheRouterAndCountTheirEvents) {
  CountedEvents counted;
  d.Command("HideDailyGift");
  d.Advance(1.1f);
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  const SetHandle router = SetOf(d.Router().SocketO);
  auto press = [&](const char* path) { return [this, path] { EXPECT_TRUE(d.Press(path)) << path; }; };
  auto product = New<CM::IAPProduct>();
  product->ID = 44;
  menu->temp = product;
  const std::string chest = std::to_string(static_cast<int>(services_detail::CE::ChestType::Wood));
  // The promotion package opened is the one the menu holds.
  menu->PromotionPackageClicked();
  d.Advance(0.1f);
  Ref<E_LPromotionPackage> package = d.Layer<E_LPromotionPackage>();
  ASSERT_TRUE(package && package->C_LPromotionPackage);
  EXPECT_EQ(package->C_LPromotionPackage->IAPProduct, product);
  d.Command("HidePromotionPackage");
  d.Advance(0.1f);
  struct Case {
    const char* what;
    std::function<void()> press;
    const char* message;
    const char* event;  // none when null
  } cases[] = {
      {"the menu's profile", [&] { menu->ProfileClicked(); }, "ShowProfile", "btn_main_profile"},
      {"the bar's profile button", press("bar:Profile/ProfileBtn"), "ShowProfile", "btn_main_profile"},
      {"the menu's chat", [&] { menu->ChatClicked(); }, "ShowChat", "btn_main_chat"},
      {"the menu's battle", [&] { menu->BattleClicked(); }, "ShowPVE", nullptr},
      {"the chest", press("layer:E_LMainMenu/Content/ChestMainMenu"), "ShowPopupBattleChest", nullptr},
      {"the promotion package", [&] { menu->PromotionPackageClicked(); }, "ShowPromotionPackage", nullptr},
      {"a product", [&] { menu->OnBuyProduct(25); }, "BuyProduct", nullptr},
  };
  std::map<std::string, std::vector<std::string>> args;
  for (const Case& c : cases) {
    counted.Fresh();
    Recording to(Message(router, c.message));
    c.press();
    ASSERT_EQ(to.Calls().size(), 1u) << c.what;
    EXPECT_EQ(counted.Names(), c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{}) << c.what;
    args[c.what] = to.Calls()[0];
  }
  EXPECT_EQ(args["the menu's chat"], (std::vector<std::string>{"", "1"}));
  EXPECT_EQ(args["the chest"], (std::vector<std::string>{"none", "", chest}));
  EXPECT_EQ(args["a product"], std::vector<std::string>{"25"});

  Network::SetInternetReachability(NetworkReachability::NotReachable);
  Recording notice(Message(router, "ShowPopupOk"));
  Recording opened(Message(router, "ShowPopupBattleChest"));
  Recording bought(Message(router, "BuyProduct"));
  ASSERT_TRUE(d.Press("layer:E_LMainMenu/Content/ChestMainMenu"));
  menu->OnBuyProduct(25);
  EXPECT_TRUE(opened.Calls().empty());
  EXPECT_TRUE(bought.Calls().empty());
  ASSERT_EQ(notice.Calls().size(), 2u);
  for (const auto& call : notice.Calls())
    EXPECT_EQ(call, std::vector<std::string>{PopupContent::code_PopupContent_NetworkError_new().ValueOr("")});
}

// The bar's camera move slides the menu's column back, through a link that lasts while the menu
// is open; the tutorial's steps show its overlay and layer it against the chest and the arsenal
// button; hiding the features hides the offer carousel.
TEST_F(MainMenuEntry, TheColumnFollowsTheBarsCameraAndTheTutorialLayersItsOverlay) {
  Ref<GameObject> holder = GameObject::Create(C_Topbar::kCharacterCameraName);
  holder->AddComponent<Camera>();
  d.Command("HideDailyGift");
  d.Advance(1.1f);
  auto columnX = [&] { return menu->UI_Control->AnchoredPosition().x; };
  menu->MoveUI_Control(true);
  EXPECT_FLOAT_EQ(columnX(), 500.0f);
  bar->ProfileClicked();
  EXPECT_FLOAT_EQ(columnX(), 0.0f);

  auto& router = *d.Router().SocketO;
  auto index = [](const Ref<GameObject>& g) { return g->GetTransform()->GetSiblingIndex(); };
  const Ref<GameObject> gear = menu->GearBtn->GetGameObject();
  router.TutEvent->Publish(1);
  EXPECT_TRUE(menu->PanelTUT->ActiveSelf());
  // Over all of the menu's content, the chat's handle included.
  const Ref<Transform> content = menu->ContentObj->GetTransform();
  for (int i = 0; i < content->ChildCount(); ++i) {
    const Ref<GameObject> g = content->GetChild(i)->GetGameObject();
    if (g != menu->PanelTUT) {
      EXPECT_LT(i, index(menu->PanelTUT)) << g->Name();
    }
  }
  router.TutEvent->Publish(115);
  EXPECT_TRUE(menu->PanelTUT->ActiveSelf());
  EXPECT_EQ(index(menu->PanelTUT), index(menu->ChestMainMenu) + 1);
  EXPECT_EQ(index(gear), index(menu->ChestMainMenu) + 2);
  router.TutEvent->Publish(7);
  EXPECT_FALSE(menu->PanelTUT->ActiveSelf());
  router.TutEvent2->Publish(128);
  EXPECT_TRUE(menu->PanelTUT->ActiveSelf());
  EXPECT_EQ(index(gear), index(menu->PanelTUT) + 1);
  EXPECT_EQ(index(menu->ChestMainMenu), index(menu->PanelTUT) - 1);
  router.TutEvent2->Publish(5);
  EXPECT_TRUE(menu->PanelTUT->ActiveSelf());
  router.TutEvent2->Publish(127);
  EXPECT_FALSE(menu->PanelTUT->ActiveSelf());

  const bool backpack = menu->BackpackBtn->GetGameObject()->ActiveSelf();
  router.HideFeature->Publish(0);
  EXPECT_FALSE(menu->offerScrollViewCell->GetGameObject()->ActiveSelf());
  EXPECT_EQ(menu->BackpackBtn->GetGameObject()->ActiveSelf(), backpack);
  EXPECT_TRUE(gear->ActiveSelf());
  router.HideFeature->Publish(-1);
  EXPECT_TRUE(menu->offerScrollViewCell->GetGameObject()->ActiveSelf());

  // Once the menu is hidden the bar's move reaches it no more.
  std::shared_ptr<RectTransform> column = menu->UI_Control.Shared();
  menu->MoveUI_Control(true);
  d.Command("OnHideMainMenu");
  d.Advance(0.1f);
  bar->ProfileClicked();
  EXPECT_FLOAT_EQ(column->AnchoredPosition().x, 500.0f);
}

TEST_F(MainMenuEntry, TitleStackMovesAReopenedNameToTheTop) {
  bar->AddTitle("E_LArsenal", Str("A"));
  bar->AddTitle("E_LQuest", Str("Q"));
  bar->AddTitle("E_LArsenal", Str("A"));
  ASSERT_EQ(bar->Layers.size(), 2u);
  EXPECT_EQ(bar->LayerNameTxt->GetText(), Str("A"));
  bar->RemoveTitle("E_LArsenal");
  EXPECT_EQ(bar->LayerNameTxt->GetText(), Str("Q"));
  bar->RemoveTitle("E_LPopupChest");  // never titled
  EXPECT_EQ(bar->Layers.size(), 1u);
}

TEST_F(MainMenuEntry, AccountBlockAndCurrenciesFollowTheAccount) {
  auto account = C_DataManager::GetAccountData();
  ASSERT_TRUE(account && account->AccountInfo);
  EXPECT_EQ(bar->DisplayNameTxt->GetText(), Str(account->AccountInfo->NickName.ValueOr("")));
  EXPECT_EQ(bar->LevelTxt->GetText(), Str(N(account->AccountInfo->Level)));
  Ref<C_Currency> currency = d.Router().E_Topbar()->C_Currency;
  d.Router().SocketO->OnCurrencyChanged->Publish(123456, 789);
  d.Advance(3);
  EXPECT_EQ(currency->GoldTxt->GetText(), ConfigDataHelper::GetCurrencyFormat(123456));
  EXPECT_EQ(currency->CashTxt->GetText(), ConfigDataHelper::GetCurrencyFormat(789));
}

TEST_F(MainMenuEntry, FadesStayWithinOneAndBlockInputWhileShown) {
  const Ref<CanvasGroup>& view = bar->alphaView;
  bar->ShowTopBarAlpha(5);
  // Half-way on the toolkit's default ease (out-quad: 0.75).
  d.Advance(0.5f);
  EXPECT_GT(view->Alpha(), 0.5f);
  EXPECT_LT(view->Alpha(), 0.95f);
  d.Advance(0.6f);
  EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);
  EXPECT_TRUE(view->blocksRaycasts);
  bar->ShowTopBarAlpha(0);
  EXPECT_FALSE(view->blocksRaycasts);
  d.Advance(0.55f);
  EXPECT_FLOAT_EQ(view->Alpha(), 0.0f);
  bar->SetAlphaTopbar(0);
  EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);
}

TEST(MainMenuInput, ButtonsIgnorePressesInTheFirstSecond) {
  MenuDriver d(Packaged());
  Config::PlayerData->ModeType = Korvane::ConfigData::Enums::ModeType::ShoreHold;
  FakeScreens::Register();
  d.Boot();
  Recording energy(Message(SetOf(d.Router().SocketO), "ShowEnergy"));
  Recording setting(Message(SetOf(d.Router().SocketO), "ShowSetting"));
  ASSERT_LT(Time::TimeSinceLevelLoad(), 1.0f);
  d.Press("layer:E_LMainMenu/Content/SettingBtn");
  d.Press("bar:MainMenuParent/Energy/EnergyButton");
  EXPECT_TRUE(energy.Calls().empty());
  EXPECT_TRUE(setting.Calls().empty());
  d.Advance(1.0f);
  d.Press("layer:E_LMainMenu/Content/SettingBtn");
  d.Press("bar:MainMenuParent/Energy/EnergyButton");
  EXPECT_EQ(energy.Calls().size(), 1u);
  EXPECT_EQ(setting.Calls().size(), 1u);
}

// The chest asks for the network before it looks at the menu's age: offline, even a press in the
// first second says so; online it is ignored until the second has passed.
TEST(MainMenuInput, TheChestTellsOfAMissingNetworkEvenInTheFirstSecond) {
  MenuDriver d(Packaged());
  Config::PlayerData->ModeType = Korvane::ConfigData::Enums::ModeType::ShoreHold;
  FakeScreens::Register();
  d.Boot();
  struct Reset {
    ~Reset() { Network::SetInternetReachability(NetworkReachability::NotReachable); }
  } reset;
  Recording notice(Message(SetOf(d.Router().SocketO), "ShowPopupOk"));
  Recording chest(Message(SetOf(d.Router().SocketO), "ShowPopupBattleChest"));
  ASSERT_LT(Time::TimeSinceLevelLoad(), 1.0f);
  Network::SetInternetReachability(NetworkReachability::NotReachable);
  d.Press("layer:E_LMainMenu/Content/ChestMainMenu");
  EXPECT_EQ(notice.Calls().size(), 1u);
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  d.Press("layer:E_LMainMenu/Content/ChestMainMenu");
  EXPECT_TRUE(chest.Calls().empty());
  d.Advance(1.0f);
  d.Press("layer:E_LMainMenu/Content/ChestMainMenu");
  EXPECT_EQ(chest.Calls().size(), 1u);
  EXPECT_EQ(notice.Calls().size(), 1u);
}

// The battle panel is a layer of its own over the menu: closing the campaign map brings the
// panel's list back to the chosen map, and the menu's account answer redraws the panel; a hidden
// menu reaches the panel no more.
TEST_F(MainMenuEntry, TheMenusNoticesReachTheBattlePanelOnItsOwnLayer) {
  d.Command("HideDailyGift");
  d.Command("ShowSelectMode");
  d.Settle();
  Ref<E_LBattle> layer = d.Layer<E_LBattle>();
  ASSERT_TRUE(layer && layer->C_LBattle && layer->C_LBattle->scrollView);
  const Ref<C_LBattle> panel = layer->C_LBattle;
  LCampaign::CampaignScrollView& list = *panel->scrollView;
  ASSERT_FALSE(list.VisibleCells().empty());
  auto* row = static_cast<LCampaign::CampaignScrollViewCell*>(list.VisibleCells().front());
  Config::PlayerData->ModeIndex = row->Index();
  auto selected = [&] { return row->activeObj->ActiveSelf(); };
  row->ReShow(false, false);
  ASSERT_FALSE(selected());
  d.Command("ShowCampaign");
  d.Settle();
  ASSERT_TRUE(d.Layer<E_LCampaign>());
  row->ReShow(false, false);
  d.Command("HideCampaign");
  d.Advance(0.3f);
  EXPECT_TRUE(selected()) << "the campaign map closed and the list did not come back to its map";

  panel->AccountInfo = nullptr;
  menu->SocketO->ShowCharacterModel->Publish();
  EXPECT_TRUE(panel->AccountInfo) << "the menu's account did not redraw the panel";

  std::shared_ptr<C_LMainMenu> hidden = menu.Shared();
  d.Command("OnHideMainMenu");
  d.Advance(0.1f);
  row->ReShow(false, false);
  hidden->ReUpdateSelected.Publish();
  d.Advance(0.3f);
  EXPECT_FALSE(selected());
}

// The battle panel's stage notice reaches the right panel of the open campaign map with its
// arguments; a closed map, or a hidden menu, is reached no more.
TEST_F(MainMenuEntry, TheBattlePanelsStageNoticeReachesTheOpenCampaignMapsRightPanel) {
  d.Command("HideDailyGift");
  d.Command("ShowSelectMode");
  d.Command("ShowCampaign");
  d.Settle();
  Ref<E_LBattle> battle = d.Layer<E_LBattle>();
  Ref<E_LCampaign> map = d.Layer<E_LCampaign>();
  ASSERT_TRUE(battle && battle->C_LBattle && map && map->C_LCampaign_RightPanel);
  const Ref<C_LBattle> panel = battle->C_LBattle;
  List<Ref<CM::ModeShoreHoldConfig>> stages = ConfigDataHelper::GetShoreHoldConfig();
  ASSERT_TRUE(stages && stages->size() >= 2);
  Config::IsBattle = false;
  using Mode = Korvane::ConfigData::Enums::ModeType;
  panel->OnShowShoreholdInfo((*stages)[1], 7, false, Mode::RankShoreHoldSolo);
  const std::shared_ptr<C_LCampaign_RightPanel> right = map->C_LCampaign_RightPanel.Shared();
  EXPECT_EQ(right->currentModeShoreHoldConfig, (*stages)[1]);
  EXPECT_EQ(right->Index, 7);
  EXPECT_FALSE(right->modeUnlock);
  EXPECT_EQ(right->ModeType_, Mode::RankShoreHoldSolo);

  d.Command("HideCampaign");
  d.Settle();
  ASSERT_FALSE(d.Layer<E_LCampaign>());
  panel->OnShowShoreholdInfo((*stages)[0], 3, true, Mode::ShoreHold);
  EXPECT_EQ(right->Index, 7);

  d.Command("ShowCampaign");
  d.Settle();
  map = d.Layer<E_LCampaign>();
  ASSERT_TRUE(map && map->C_LCampaign_RightPanel);
  const std::shared_ptr<C_LCampaign_RightPanel> again = map->C_LCampaign_RightPanel.Shared();
  d.Command("OnHideMainMenu");
  d.Settle();
  ASSERT_FALSE(d.Layer<E_LMainMenu>());
  ASSERT_TRUE(d.Layer<E_LCampaign>() && d.Layer<E_LBattle>());
  const int32_t shown = again->countTurnShow;
  panel->OnShowShoreholdInfo((*stages)[0], 5, true, Mode::ShoreHold);
  EXPECT_EQ(again->countTurnShow, shown);
}

// The battle client's level at its seam: the level the coming main-mode battle plays.
struct ChosenLevel final : MapModeKey {
  explicit ChosenLevel(int32_t level) : level(level) {}
  int32_t level;
  int32_t CurrentLevel() const override { return level; }
};

// The menu's own battle panel hands its stage to the campaign panel beside it, which tells no
// level: the power comparison is that of the level the battle client chose (a level the stage asks
// nothing of reads 0, not the figures shown before), and the player's place in the stage is left as
// it was.
TEST_F(MainMenuEntry, TheMenusCampaignPanelComparesPowerForTheBattleClientsLevel) {
  d.Command("HideDailyGift");
  d.Settle();
  Ref<E_LMainMenu> layer = d.Layer<E_LMainMenu>();
  ASSERT_TRUE(layer);
  Ref<C_LBattle> own = layer->GetComponentInChildren<C_LBattle>(true);
  Ref<C_LCampaign_RightPanel> info = layer->GetComponentInChildren<C_LCampaign_RightPanel>(true);
  ASSERT_TRUE(own && info && info->turretGunPowerRequireTxt);
  constexpr int32_t kScore = 2;
  Ref<CM::ModeShoreHoldConfig> stage = ConfigDataHelper::GetShoreHoldConfigByScore(kScore);
  ASSERT_TRUE(stage);
  struct Row {
    int32_t level;
    bool asks;  // the level has a power requirement
  };
  for (const Row row : {Row{1, true}, Row{6, false}}) {
    SCOPED_TRACE(row.level);
    Ref<CM::CombatDefenseItem> asked = ConfigDataHelper::GetCombatDefenseItemByShoreholdId(row.level + kScore * 10 + 1);
    ASSERT_EQ(static_cast<bool>(asked), row.asks);
    const Str earlier("-");
    info->turretGunPowerRequireTxt->SetText(earlier);
    Config::IsBattle = false;
    Config::PlayerData->CurrentShoreHoldScore = kScore;
    Config::PlayerData->CurrentShoreHoldProgress = 4;
    const std::shared_ptr<MapModeKey> before = MapModeKey::Current();
    MapModeKey::Install(std::make_shared<ChosenLevel>(row.level));
    own->OnShowShoreholdInfo(stage, -1, true, Korvane::ConfigData::Enums::ModeType::ShoreHold);
    MapModeKey::Install(before);
    EXPECT_EQ(info->currentModeShoreHoldConfig, stage);
    EXPECT_EQ(
        info->turretGunPowerRequireTxt->GetText(),
        asked ? Str(std::to_string(ConfigDataHelper::GetTurretPower(asked->TurretId, asked->TurretLevel))) : Str("0"));
    EXPECT_EQ(Config::PlayerData->CurrentShoreHoldProgress, 4);
  }
}

// The experience bar against the configured experience of level 2.
class ExperienceBar : public MainMenuEntry {
 protected:
  void SetUp() override {
    MainMenuEntry::SetUp();
    Ref<CM::LevelUpReward> row = ConfigDataHelper::GetLevelUpRewardByLevel(2);
    ASSERT_TRUE(row && row->Exp > 0);
    need = row->Exp;
    C_Topbar::currentRate = -1;
    // The bar's claims reach this owner instead of the offline database.
    bar->SocketI->LevelUpReward->Register(Bind<&ExperienceBar::Claim>(this));
  }
  void TearDown() override {
    if (bar && bar->SocketI) bar->SocketI->LevelUpReward->UnRegister();
  }
  // The loaded account at another level and experience (a copy: the cached record stays).
  void Show(int32_t level, int32_t exp) {
    Ref<RS::GetAccountResponseData> loaded = C_DataManager::GetAccountData();
    ASSERT_TRUE(loaded && loaded->AccountInfo);
    auto account = New<RS::GetAccountResponseData>(*loaded);
    account->AccountInfo = New<CM::AccountInfo>(*loaded->AccountInfo);
    account->AccountInfo->Level = level;
    account->AccountInfo->Exp = exp;
    bar->AccountInfo = account;
    bar->ShowLevelExp(0);
  }
  C_Topbar::LevelUpAnswer Claim() {
    ++claims;
    if (failClaims) return nullptr;
    auto data = New<RS::LevelUpRewardResponseData>();
    data->NewLevel = claimLevel;
    // The data manager's claim changes the account the bar shows before it answers.
    if (accountFollows) Show(claimLevel, 0);
    auto gold = New<CM::RewardItem>();
    gold->Quantity = 100;
    data->QuantityReward = NewList<Ref<CM::RewardItem>>({gold});
    return Answer(data);
  }
  int32_t need = 0;
  int claims = 0;
  bool failClaims = false;
  int32_t claimLevel = 2;
  bool accountFollows = false;
};

TEST_F(ExperienceBar, FillsAnimatesClampsAndTopsOut) {
  ASSERT_TRUE(bar->levelUpAnimator);
  bar->levelUpAnimator->SetEnabled(false);
  // First display: no animation.
  Show(1, need * 4 / 10);
  EXPECT_NEAR(bar->ExpImg->FillAmount(), 0.4f, 0.01f);
  EXPECT_NEAR(bar->Exp2Img->FillAmount(), 0.4f, 0.01f);
  EXPECT_NEAR(C_Topbar::currentRate, 0.4f, 0.01f);
  EXPECT_FALSE(bar->levelUpAnimator->Enabled());
  // 40 -> 70: the target at once, the bar over 0.75 s; the level-up effect plays at its end.
  Show(1, need * 7 / 10);
  EXPECT_NEAR(bar->Exp2Img->FillAmount(), 0.7f, 0.01f);
  d.Advance(0.375f);
  EXPECT_GT(bar->ExpImg->FillAmount(), 0.45f);
  EXPECT_LT(bar->ExpImg->FillAmount(), 0.65f);
  EXPECT_FALSE(bar->levelUpAnimator->Enabled());
  d.Advance(0.45f);
  EXPECT_NEAR(bar->ExpImg->FillAmount(), 0.7f, 0.01f);
  EXPECT_TRUE(bar->levelUpAnimator->Enabled());
  EXPECT_EQ(claims, 0);
  // 120 %: the texts say so, the bar is full, and the end of its run drains the deferred queue.
  struct Drained {
    bool ran = false;
    void Run() { ran = true; }
  } drained;
  TimeManager::AddExecuteOnMainThread(Bind<&Drained::Run>(&drained));
  failClaims = true;
  Show(1, need * 12 / 10);
  EXPECT_EQ(bar->ExpTxt->GetText(), Str(N(need * 12 / 10) + "/" + N(need)));
  d.Advance(0.8f);
  EXPECT_FLOAT_EQ(bar->ExpImg->FillAmount(), 1.0f);
  EXPECT_TRUE(drained.ran);
  // The highest level: a full bar and the last row's experience twice.
  int32_t top = 1;
  while (ConfigDataHelper::GetLevelUpRewardByLevel(top + 1)) ++top;
  Show(top, 0);
  const std::string last = N(ConfigDataHelper::GetLevelUpRewardByLevel(top)->Exp);
  EXPECT_EQ(bar->ExpTxt->GetText(), Str(last + "/" + last));
  EXPECT_FLOAT_EQ(bar->ExpImg->FillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(C_Topbar::currentRate, 0.0f);
}

TEST_F(ExperienceBar, FiveTriggersMakeOneClaimAndOnePopup) {
  Spy popup(Message(SetOf(bar->SocketO), "ShowPopupLevelUp"));
  auto battle = std::make_shared<ScriptedBattle>();
  IBattleClient::Install(battle);
  Config::PlayerData->LevelNtf = true;
  Show(1, need);  // the level check of a full bar
  bar->LevelUpReward();
  for (int i = 0; i < 3; ++i) d.Router().SocketO->OnExpChanged->Publish(need);
  d.Settle();
  bar->OnCheckLevelUp();
  d.Settle();
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(popup.Count(), 1);
  EXPECT_FALSE(Config::PlayerData->LevelNtf);
  EXPECT_FALSE(bar->ClaimInFlight());
  // The next main-mode fight is set up at the new level, on the stage of the current score.
  ASSERT_EQ(battle->stages.size(), 1u);
  EXPECT_EQ(battle->stages[0], ConfigDataHelper::GetShoreHoldConfigByScore(Config::PlayerData->CurrentShoreHoldScore));
  IBattleClient::Install(nullptr);
}

// A claim whose account reached the new level while it ran leaves the next level to claim: the
// next full bar claims again.
TEST_F(ExperienceBar, TheNextLevelUpIsClaimedAfterTheAccountMovedOn) {
  Ref<CM::LevelUpReward> third = ConfigDataHelper::GetLevelUpRewardByLevel(3);
  ASSERT_TRUE(third && third->Exp > 0);
  accountFollows = true;
  Show(1, need);  // the level check of a full bar
  d.Advance(1.0f);
  ASSERT_EQ(claims, 1);
  claimLevel = 3;
  Show(2, third->Exp);
  d.Advance(1.0f);
  EXPECT_EQ(claims, 2);
  // Level 3 is claimed now: the same full bar asks for nothing more.
  Show(2, third->Exp);
  d.Advance(1.0f);
  EXPECT_EQ(claims, 2);
}

// Offline, a failed claim opens one reconnect dialog; the level checks meanwhile send nothing, and
// the dialog's OK is the one retry.
TEST_F(ExperienceBar, AnOfflineFailureWaitsForItsReconnectDialog) {
  Spy dialog(Message(SetOf(bar->SocketO), "ShowPopupOkWithAction"));
  failClaims = true;
  Show(1, need);  // the level check of a full bar
  d.Advance(1.0f);
  bar->OnCheckLevelUp();
  Show(1, need);
  d.Advance(1.0f);
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(dialog.Count(), 1);
  failClaims = false;
  ASSERT_TRUE(d.Press("layer:E_LPopupOk/btn_Ok"));
  d.Settle();
  EXPECT_EQ(claims, 2);
  EXPECT_EQ(dialog.Count(), 1);
}

TEST_F(ExperienceBar, ThreeOnlineFailuresAndNoFourth) {
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  failClaims = true;
  bar->LevelUpReward();
  d.Settle();
  EXPECT_EQ(claims, 3);
  EXPECT_EQ(bar->reSendLevelUpReward, 0);
  Network::SetInternetReachability(NetworkReachability::NotReachable);
}

// The level check leads a player short of the tutorial's end into the menu tutorial while the
// chest tutorial is off and the upgrade-all step is ahead, or into the chest tutorial when it is
// on and the first battle slot holds the tutorial's chest; a finished tutorial prompts nothing.
TEST_F(ExperienceBar, TheLevelCheckPromptsTheMenuOrTheChestTutorial) {
  Ref<Korvane::ConfigData::GameConfig> config = ConfigDataHelper::data.Load();
  ASSERT_TRUE(config && config->FeatureConfig && config->PlayerDefaultConfig && ConfigDataHelper::GetTutorialConfig());
  const int32_t chestId = ConfigDataHelper::GetTutorialConfig()->OpenChestId;
  const int32_t upgradeAll = ConfigDataHelper::GetUpgradeAllStepId();
  // The tutorials end at the upgrade of every part while the chest tutorial is off, and at the
  // chest's accessory equipped while it is on.
  const int32_t menuLast = ConfigDataHelper::GetMaxStep();
  const int32_t chestLast = ConfigDataHelper::GetEquipAccessoryStepId();
  ASSERT_GT(chestId, 0);
  ASSERT_GT(upgradeAll, 0);
  ASSERT_EQ(upgradeAll, menuLast);
  ASSERT_LT(upgradeAll, chestLast);
  const bool chestSwitch = config->FeatureConfig->NotUseTutorialChest;
  Ref<RS::GetAccountResponseData> loaded = C_DataManager::GetAccountData();
  ASSERT_TRUE(loaded && loaded->AccountInfo);
  const int32_t chestStep = loaded->AccountInfo->ChestTutStep;
  loaded->AccountInfo->ChestTutStep = 0;
  struct Case {
    const char* what;
    int32_t step, last;
    bool chestOff, chestInSlot;
    int menuTutorial, chestTutorial;
  };
  const Case cases[] = {
      {"the tutorial is finished", menuLast, menuLast, true, true, 0, 0},
      {"the upgrade-all step is ahead", upgradeAll - 1, menuLast, true, true, 1, 0},
      {"the upgrade-all step is passed, later steps ahead", upgradeAll, chestLast, true, true, 0, 0},
      {"the tutorial's chest waits in the first slot", upgradeAll, chestLast, false, true, 0, 1},
      {"the first slot is empty", upgradeAll, chestLast, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    config->FeatureConfig->NotUseTutorialChest = c.chestOff;
    config->PlayerDefaultConfig->TutStep = c.last;
    Config::PlayerData->TutStep = c.step;
    Config::PlayerData->LastStep = false;
    auto chests = New<RS::GetBattleChestResponseData>();
    if (c.chestInSlot) {
      chests->Slot1 = New<CM::BattleChestInfo>();
      chests->Slot1->Id = chestId;
    }
    {
      std::lock_guard lock(C_DataManager::StoreLock());
      C_DataManager::GetBattleChestResponseData = Answer(chests);
    }
    Show(1, 0);
    Spy menuTutorial(Message(SetOf(bar->SocketO), "ShowTutorial"));
    Spy chestTutorial(Message(SetOf(bar->SocketO), "ShowTutorialChest"));
    bar->OnCheckLevelUp();
    EXPECT_EQ(menuTutorial.Count(), c.menuTutorial) << c.what;
    EXPECT_EQ(chestTutorial.Count(), c.chestTutorial) << c.what;
    EXPECT_EQ(claims, 0) << c.what;
  }
  config->FeatureConfig->NotUseTutorialChest = chestSwitch;
  config->PlayerDefaultConfig->TutStep = menuLast;
  loaded->AccountInfo->ChestTutStep = chestStep;
  Config::PlayerData->TutStep = menuLast;
}

TEST_F(MainMenuEntry, EnergyCountsDownOnTheServerClockAndAsksAgainAtTheRefill) {
  Ref<CM::EnergyConfig> config = ConfigDataHelper::GetEnergyConfig();
  ASSERT_TRUE(config);
  Ref<CM::FeatureConfig> features = ConfigDataHelper::GetFeatureConfig();
  ASSERT_TRUE(features);
  features->E_LPopupEnergy = true;
  config->Max = 5;
  config->Time = 300;
  features->NtfEnerg = true;
  // The local reminders of the app, told of every energy record the bar shows.
  Ref<Korvane::NotificationManager> reminders =
      GameObject::Create("notifications")->AddComponent<Korvane::NotificationManager>();
  reminders->scheduler = std::make_shared<Korvane::InMemoryNotificationScheduler>();
  reminders->sources = HeadlessStartup::NotificationSources();
  struct Case {
    const char* what;
    int32_t amount, more;
    bool unlimited;
    std::string shown;
    bool counts;
    double secondsToFull;  // what the energy-full reminder counts (-1: not told)
  } cases[] = {
      {"below the cap", 3, 0, false, "3/5", true, 200 + 300},
      {"above the cap", 7, 0, false, "5/5", false, 0},
      {"unlimited", 2, 0, true, "5/5", false, -1},
      {"a bonus raises the cap", 5, 2, false, "5/7", true, 200 + 300},
  };
  for (const Case& c : cases) {
    Config::PlayerData->MoreEnery = c.more;
    Config::PlayerData->IsUnlimitEnery = c.unlimited;
    auto record = New<RS::GetEnergyResponseData>();
    record->Amount = c.amount;
    record->LastTimeGetEnergy = RequestResponeHandler::UtcNow().AddSeconds(-100);
    bar->energyCountDown->SetText(Str("untouched"));
    reminders->timeEnergyFull = -1;
    d.Router().SocketO->OnEnergyChanged->Publish(record);
    d.Advance(0.1f);
    EXPECT_EQ(bar->energyHave->GetText(), Str(c.shown)) << c.what;
    EXPECT_NEAR(reminders->timeEnergyFull, c.secondsToFull, 1.0) << c.what;
    if (c.unlimited) {
      EXPECT_EQ(bar->energyCountDown->GetText(), Str("untouched")) << c.what;
    } else if (c.counts) {
      EXPECT_EQ(bar->energyCountDown->GetText().ValueOr("").substr(0, 3), "03:") << c.what;
    } else {
      EXPECT_EQ(bar->energyCountDown->GetText(), Str("00:00")) << c.what;
      EXPECT_EQ(record->Amount, 5) << c.what;
    }
  }
  // Past the refill moment the energy is asked again.
  Config::PlayerData->MoreEnery = 0;
  Config::PlayerData->IsUnlimitEnery = false;
  auto record = New<RS::GetEnergyResponseData>();
  record->Amount = 3;
  record->LastTimeGetEnergy = RequestResponeHandler::UtcNow().AddSeconds(-295);
  d.Router().SocketO->OnEnergyChanged->Publish(record);
  d.Advance(0.1f);
  Spy asked(Message(SetOf(bar->SocketI), "GetEnergy"));
  d.Advance(8);
  EXPECT_GE(asked.Count(), 1);
}

// A server whose clock is behind the device's answers every energy query with a record whose
// refill is already past on the clock the bar counts on: each answer starts a count-down past its
// end. It asks again on a later turn, once at a time and no more often than the floor, never from
// inside its own start.
TEST_F(MainMenuEntry, AnEnergyRecordAlwaysPastItsRefillIsAskedAgainAtTheFloorOnly) {
  ASSERT_TRUE(EnergyCountsDown());
  auto stale = [] {
    auto record = New<RS::GetEnergyResponseData>();
    record->Amount = 3;
    record->LastTimeGetEnergy = RequestResponeHandler::UtcNow().AddSeconds(-400);
    return record;
  };
  Spy asked(Message(SetOf(bar->SocketI), "GetEnergy"));
  d.Router().SocketO->OnEnergyChanged->Publish(stale());
  EXPECT_EQ(asked.Count(), 0) << "not asked inside the count-down's start";
  d.Advance(2);
  EXPECT_EQ(asked.Count(), 1) << "asked on a later turn";
  // The answer is as stale: the next ask waits for the floor.
  d.Router().SocketO->OnEnergyChanged->Publish(stale());
  d.Advance(2);
  EXPECT_EQ(asked.Count(), 1);
  d.Advance(C_Topbar::kEnergyRefreshFloor);
  EXPECT_EQ(asked.Count(), 2);
}

// The menu against a server whose clock is behind the device's: every energy answer's refill is
// already past on the clock the bar counts on, so every count-down it starts is past its end. Over
// half a minute of menu the bar asks the server about once a floor, never from inside its own
// start, and the menu runs on.
TEST_F(MainMenuEntry, AServerWhoseClockIsBehindIsAskedForEnergyAtTheFloorOnly) {
  ASSERT_TRUE(EnergyCountsDown());
  services_test::LoopbackServer server;
  std::atomic<int> asked{0};
  server.On("/api/token/get", [](const httplib::Request&, httplib::Response& res) {
    res.status = 200;
    res.set_content("\"tok-1\"", "application/octet-stream");
  });
  server.On("/api/account/GetEnergy/", [&asked](const httplib::Request&, httplib::Response& res) {
    ++asked;
    // The server's now is ten minutes behind the device's: its record was refilled then.
    auto record = New<RS::GetEnergyResponseData>(3, 3, DateTime::UtcNow().AddSeconds(-600));
    const ser::Json envelope{{"ReturnCode", 200}, {"Message", nullptr}, {"Data", ser::ToApiJsonValue(record)}};
    res.status = 200;
    res.set_content(Gzip::Compress(envelope.dump()), "application/octet-stream");
  });
  Network::SetInternetReachability(NetworkReachability::ViaLocalNetwork);
  C_ApiManager::SetServerOverride(server.Url("/"));
  struct Offline {
    ~Offline() {
      C_ApiManager::SetServerOverride("");
      Network::SetInternetReachability(NetworkReachability::NotReachable);
    }
  } offline;
  bar->RefreshEnergy();
  const int first = asked.load();
  EXPECT_GE(first, 1);
  constexpr float kSeconds = 30;
  for (int i = 0; i < static_cast<int>(kSeconds * 10); ++i) d.Advance(0.1f);
  EXPECT_TRUE(d.Layer<E_LMainMenu>()) << "the menu runs on";
  EXPECT_GE(asked.load() - first, 3) << "asked again past each end";
  EXPECT_LE(asked.load() - first, static_cast<int>(kSeconds / C_Topbar::kEnergyRefreshFloor) + 1);
}

// The offers: when an event counts as ended, the stored "don't show again" key, the carousel's
// turns and swipes, and the offers answer's own dialogs.
TEST(MainMenuOffers, AnEventEndsOnTheServersClock) {
  const DateTime now = RequestResponeHandler::UtcNow();
  struct Case {
    const char* what;
    DateTime start;
    float hours;
    bool ended;
  } cases[] = {
      {"no life time never ends", now.AddHours(-1000), 0, false},
      {"11 s ahead has not begun", now.AddSeconds(11), 5, true},
      {"9 s ahead counts as begun", now.AddSeconds(9), 5, false},
      {"within its hours", now.AddHours(-1), 2, false},
      {"past its hours", now.AddHours(-3), 2, true},
  };
  for (const Case& c : cases) EXPECT_EQ(C_LMainMenu::IsExpired(c.start, c.hours), c.ended) << c.what;
}

Ref<CM::EventData> OfferEvent(int32_t id, float hours = 0, bool lastShow = false) {
  auto e = New<CM::EventData>();
  e->Id = id;
  e->EventType = Korvane::ConfigData::Enums::EventType::NotPurchase;
  e->TimeStart = RequestResponeHandler::UtcNow().AddHours(-1);
  e->LifeTimeHour = hours;
  e->IsLastShow = lastShow;
  e->Parameters = NewList<int32_t>({1, 5});
  auto effect = New<CM::RewardItem>();
  effect->RewardType = static_cast<Korvane::ConfigData::Enums::RewardType>(2);
  effect->ItemId = 7;
  effect->QuantityMin = 100;
  e->ItemEffects = NewList<Ref<CM::RewardItem>>({effect});
  return e;
}

TEST_F(MainMenuEntry, OffersKeepTheDontShowChoiceAndTurnEveryFifteenSeconds) {
  Ref<CM::EventData> offer = OfferEvent(12);
  EXPECT_EQ(C_LMainMenu::DontShowKey(*offer), "3121527100");
  auto list = [](std::initializer_list<Ref<CM::EventData>> v) { return NewList<Ref<CM::EventData>>(v); };
  EXPECT_TRUE(C_LMainMenu::CheckShowOffer(list({offer})));
  Config::SetBool(C_LMainMenu::DontShowKey(*offer), true);
  EXPECT_FALSE(C_LMainMenu::CheckShowOffer(list({offer})));
  // An ended special offer still has its last showing; one shown for the last time has not.
  EXPECT_TRUE(C_LMainMenu::CheckShowOffer2(list({OfferEvent(13, 0.5f, false)})));
  EXPECT_FALSE(C_LMainMenu::CheckShowOffer2(list({OfferEvent(14, 0.5f, true)})));
  Config::SetBool(C_LMainMenu::DontShowKey(*offer), false);

  // The chest, the free gold, two gold offers and an ended special one kept for its last showing;
  // the ended gold offer goes at once.
  Config::PlayerData->HavePurchase = true;
  auto& o = *d.Router().SocketO;
  o.OnSpecialEventDataChange->Publish(list({OfferEvent(30, 0.5f, false)}));
  // The running gold offers last hours: a panel whose event has no end counts down to its start and
  // turns the carousel on its own.
  o.OnGoldEventDataChange->Publish(list({OfferEvent(20, 5), OfferEvent(21, 5), OfferEvent(22, 0.5f)}));
  d.Advance(0.1f);
  ASSERT_EQ(menu->shownOffer.count, 5);
  const int32_t at = menu->shownOffer.index;
  auto idAt = [&] { return menu->shownOffer.event ? menu->shownOffer.event->Id : -1; };
  d.Advance(C_LMainMenu::kOfferTurnSeconds - 0.5f);
  EXPECT_EQ(menu->shownOffer.index, at);
  d.Advance(1);
  EXPECT_EQ(menu->shownOffer.index, (at + 1) % 5);
  // Swiping left from the first panel shows the last; right from the last shows the first, and
  // a swipe restarts the 15 s.
  while (menu->shownOffer.index != 0) menu->SwipeLeft(false);
  EXPECT_NE(idAt(), -1) << "the chest panel";
  // Left from the first panel is the last: the ended special offer kept for its last showing,
  // whose count-down has already run out, so the carousel turns on from it to the first panel (on
  // the count-down's next turn, not inside its start).
  menu->SwipeLeft(true);
  d.Advance(1.1f);
  EXPECT_EQ(menu->shownOffer.index, 0);
  menu->SwipeLeft(false);
  EXPECT_EQ(menu->shownOffer.index, 1);
  EXPECT_EQ(idAt(), -1) << "the free-gold panel";
  d.Advance(C_LMainMenu::kOfferTurnSeconds - 0.5f);
  EXPECT_EQ(menu->shownOffer.index, 1);
}

TEST_F(MainMenuEntry, TheOffersAnswerOpensTheOfferOrTheOutOfSessionDialog) {
  Recording offer(Message(SetOf(d.Router().SocketO), "ShowPopupOffer"));
  Recording session(Message(SetOf(d.Router().SocketO), "ShowPopupOkAction"));
  auto answer = [](Code code) {
    auto a = New<Core::HttpResponse<Ref<RS::GetEventsResponseData>>>(code, Str(""), New<RS::GetEventsResponseData>());
    a->IsLocal = true;
    return a;
  };
  // A gold offer that runs and was not put away opens the offer popup.
  struct GoldOffers {
    List<Ref<CM::EventData>> Get() { return NewList<Ref<CM::EventData>>({OfferEvent(40)}); }
  } gold;
  menu->SocketI->GetGoldEvents->UnRegister();
  menu->SocketI->GetGoldEvents->Register(Bind<&GoldOffers::Get>(&gold));
  menu->OnGetPlayerOfferSuccess(answer(Code::OK));
  EXPECT_EQ(offer.Calls().size(), 1u);
  EXPECT_TRUE(session.Calls().empty());
  // An answer out of session asks to quit, and opens no offer.
  menu->OnGetPlayerOfferSuccess(answer(Code::OutOfSession));
  EXPECT_EQ(offer.Calls().size(), 1u);
  ASSERT_EQ(session.Calls().size(), 1u);
  d.Settle();
}

// The realtime hub's seam, scripted: it only carries the notices a test raises.
class ScriptedHub final : public SignalRHub {
 public:
  void Connect() override {}
  void SendPrivateMessage(const Str&, int32_t, const Str&) override {}
};

TEST(MainMenuTicker, ShowsHubWinsLiterallyOnePerPeriodThenTheVersionNotice) {
  auto hub = std::make_shared<ScriptedHub>();
  SignalRHub::Install(hub);
  {
    MenuDriver d(Packaged());
    FakeScreens::Register();
    d.Boot();
    Ref<C_SpinHelper> ticker = d.Layer<E_LMainMenu>()->C_SpinHelper;
    ASSERT_TRUE(ticker);
    ticker->delay = 25;
    // Twelve wins at once: each finds fewer than ten waiting, so all are kept.
    for (int i = 0; i < 12; ++i) hub->SpinRewardNtf.Publish(Str("<color=#0000>p" + std::to_string(i)), 100 + i);
    d.Advance(4);
    EXPECT_EQ(ticker->loadingTextStatesNewFeed.size(), 12u);
    ticker->ShowNewVersion(true);
    for (int i = 0; i < 12; ++i) {
      d.Advance(25);
      const std::string shown = ticker->gameNewFeed->GetText().ValueOr("");
      EXPECT_NE(shown.find("<color=#0000>p" + std::to_string(i) + " receive " + std::to_string(100 + i)),
                std::string::npos)
          << shown;
    }
    EXPECT_FALSE(ticker->gameNewFeed->supportRichText);
    d.Advance(25);
    EXPECT_NE(ticker->gameNewFeed->GetText().ValueOr("").find(Config::NextVersion.ValueOr("?")), std::string::npos);
  }
  SignalRHub::Install(nullptr);
}

}  // namespace
}  // namespace ui_test
