// The analytics vocabulary as the back end receives it, the availability gate, screen views and
// the battle's play time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/gen/battle_maps.h"
#include "config/helper/Config.h"
#include "engine/loop/Engine.h"
#include "framework/TimeManager.h"
#include "services/app/KorvaneAnalytics.h"

namespace {

using Names = std::vector<std::pair<const char*, const char*>>;
using E = KorvaneAnalytics::EventName;
using P = KorvaneAnalytics::ParameterName;

// The wire strings, in table order.
const Names kEvents = {
    {E::MainToArsenal, "btn_main_to_arsenal"},
    {E::MainToPlay, "btn_main_to_play"},
    {E::MainToPurchase, "btn_main_to_purchase"},
    {E::MainFreeGold, "btn_main_free_gold"},
    {E::MainProfile, "btn_main_profile"},
    {E::MainLeaderboard, "btn_main_leaderboard"},
    {E::MainFriend, "btn_main_friend"},
    {E::MainChat, "btn_main_chat"},
    {E::MainInvite, "btn_main_invite"},
    {E::MainQuest, "btn_main_quest"},
    {E::MainMail, "btn_main_mail"},
    {E::ShopCashPurchased, "btn_cash_purchased"},
    {E::ShopCashClick, "btn_cash_click"},
    {E::ShopGoldClick, "btn_gold_click"},
    {E::ShopPackClick, "btn_pack_click"},
    {E::ShopExpClick, "btn_exp_click"},
    {E::ShopSubClick, "btn_sub_click"},
    {E::ArsenalGunClick, "btn_gun_click"},
    {E::ArsenalGunUpgrade, "btn_gun_upgrade"},
    {E::ArsenalTrevasko1Upgrade, "btn_trevasko1_upgrade"},
    {E::ArsenalTrevasko2Upgrade, "btn_trevasko2_upgrade"},
    {E::ArsenalTrevasko3Upgrade, "btn_trevasko3_upgrade"},
    {E::ArsenalZD1Upgrade, "btn_zd1_upgrade"},
    {E::ArsenalZD2Upgrade, "btn_zd2_upgrade"},
    {E::ArsenalArmorClick, "btn_armor_click"},
    {E::ArsenalArmorUpgrade, "btn_armor_upgrade"},
    {E::ArsenalGunPurchased, "btn_gun_purchased"},
    {E::ArsenalTrevasko1Purchased, "btn_trevasko1_purchased"},
    {E::ArsenalTrevasko2Purchased, "btn_trevasko2_purchased"},
    {E::ArsenalTrevasko3Purchased, "btn_trevasko3_purchased"},
    {E::ArsenalZD1Purchased, "btn_zd1_purchased"},
    {E::ArsenalZD2Purchased, "btn_zd2_purchased"},
    {E::ArsenalArmorPurchased, "btn_armor_purchased"},
    {E::ArsenalBoosterClick, "btn_booster_click"},
    {E::ArsenalBoosterPurchased, "btn_booster_purchased"},
    {E::ArsenalUpgradeByAds, "btn_upgrade_by_ads"},
    {E::ArsenalUpgradeBuyMoney, "btn_upgrade_by_money"},
    {E::ArsenalTurretClick, "btn_turret_click"},
    {E::ArsenalTurretPurchased, "btn_turret_purchased"},
    {E::ArsenalTurretUpgrade, "btn_turret_upgrade"},
    {E::ArsenalSupporterUpgrade, "btn_supporter_upgrade"},
    {E::JoinedRoom, "joined_room"},
    {E::KillPlayer, "kill_player"},
    {E::KillBot, "kill_bot"},
    {E::ShootOnTarget, "shoot_on_target"},
    {E::ShootWallOnTarget, "shoot_wall_on_target"},
    {E::UseTeleport, "use_teleport"},
    {E::UsePointer, "use_pointer"},
    {E::UseHealthKit, "use_health_kit"},
    {E::UseBandage, "use_bandage"},
    {E::UseThermal, "use_thermal"},
    {E::PickupPointer, "pickup_pointer"},
    {E::PickupThermal, "pickup_thermal"},
    {E::PickupHealth, "pickup_health"},
    {E::PickupCash, "pickup_cash"},
    {E::CashDrop, "cash_drop"},
    {E::QuitGame, "btn_battle_quit"},
    {E::DoubleReward, "btn_x2_reward"},
    {E::EndGamePVP, "game_end_pvp"},
    {E::EndGamePVE, "game_end_pve"},
    {E::EndGame, "game_end"},
    {E::UseRepairKit, "use_repair_kit"},
    {E::UseArmyKit, "use_army_kit"},
    {E::UseHelicopterKit, "use_helicopter_kit"},
    {E::UseNapalmKit, "use_napalm_kit"},
    {E::PlayWithFriend, "play_with_friend"},
    {E::LobbyToPlay, "btn_lobby_to_play"},
    {E::LobbyToArsenal, "btn_lobby_to_arsenal"},
    {E::AdClick, "ad_click"},
    {E::AdImpression, "ad_impression"},
    {E::UpgradeByAd, "btn_upgrade_by_ads "},
};

// Each constant sits beside the literal it must produce, so a changed constant shows up as a
// mismatch. The table is shorter than the one for events, and the vocabulary test reuses its rows
// in a cycle to give every event a parameter.
const Names kParameters = {
    {P::CashId, "cash_id"},
    {P::ItemName, "item_name"},
    {P::GunName, "gun_name"},
    {P::GunAttribute, "gun_attribute"},
    {P::ArmorName, "armor_name"},
    {P::ArmorAttribute, "armor_attribute"},
    {P::TurretName, "turret_name"},
    {P::TurretAttribute, "turret_attribute"},
    {P::BoosterName, "booster_name"},
    {P::BodyPart, "body_part"},
    {P::ThermalTime, "thermal_time"},
    {P::HealthRestorePickup, "health_restore_pickup"},
    {P::Rank, "rank"},
    {P::GameTime, "game_time"},
    {P::Level, "_player_level_"},
    {P::ModeType, "mode_type"},
    {P::ModeLevel, "mode_level"},
    {P::Win, "game_win"},
    {P::Lose, "game_lose"},
    {P::PlayerLevel, "level_"},
    {P::SceneManagement, "scenemanagement"},
};

// Runs the analytics component on a real engine against a recording back end. A test picks the
// back end's status through Start, steps frames so the component can query it, then reads what was
// recorded. The engine is a member, so it already exists when SetUp creates the first object.
class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This is a static switch that outlives the fixture, so TearDown has to turn it off again or
    // later tests would inherit it.
    Workers::SetDeterministic(true);
    // The time object must survive a scene change, because one test loads a scene and measures
    // play time afterwards.
    EngineObject::DontDestroyOnLoad(GameObject::Create("time")->AddComponent<TimeManager>()->GetGameObject());
  }
  void TearDown() override { Workers::SetDeterministic(false); }
  // Takes the status the back end will report: the tests use 0 for available and 2 for
  // unavailable. It steps no frame itself, so the back end is in place before the first frame
  // runs, and the caller must run frames before expecting events to pass.
  Ref<KorvaneAnalytics> Start(int32_t status) {
    backend_ = std::make_shared<RecordingAnalyticsBackend>(status);
    auto analytics = GameObject::Create("KorvaneAnalytics")->AddComponent<KorvaneAnalytics>();
    analytics->backend = backend_;
    return analytics;
  }

  Engine engine_;
  // Replaced by each Start call and shared with the component, so a test can read the recording
  // directly.
  std::shared_ptr<RecordingAnalyticsBackend> backend_;
};

TEST_F(AnalyticsTest, TheVocabularyReachesTheBackEndAsEventsOnceItIsAvailable) {
  Ref<KorvaneAnalytics> analytics = Start(0);
  analytics->LogEvent(E::MainToPlay);
  EXPECT_TRUE(backend_->Events().empty()) << "dropped before the back end answers, not queued";
  engine_.RunFrames(3);
  EXPECT_EQ(KorvaneAnalytics::Instance.Get(), analytics.Get());
  // Compares the whole list, so a missing, extra or reordered startup call fails. The device
  // identifier is read at run time, which lets the expectation hold on any machine.
  EXPECT_EQ(backend_->Calls(),
            (std::vector<std::string>{"log level: assert", "collection on", "user property sign_up_method=Google",
                                      "user id " + SystemInfo::DeviceUniqueIdentifier(), "subscribe ''",
                                      "notification permission"}));

  // The counts are pinned, so adding or removing a vocabulary row means updating these numbers
  // too.
  ASSERT_EQ(kEvents.size(), 71u);
  ASSERT_EQ(kParameters.size(), 21u);
  for (size_t i = 0; i < kEvents.size(); ++i) {
    // The index wraps around the 21 parameters: event 21 gets cash_id again, and the last event,
    // 70, gets row 7, turret_attribute. Each parameter is therefore sent at least three times.
    const char* parameter = kParameters[i % kParameters.size()].first;
    analytics->LogEvent(kEvents[i].first, {{parameter, static_cast<int64_t>(i)}});
  }
  auto events = backend_->Events();
  // Equal sizes also prove that the event logged before startup was not delivered late; it would
  // make 72.
  ASSERT_EQ(events.size(), kEvents.size());
  for (size_t i = 0; i < kEvents.size(); ++i) {
    EXPECT_EQ(events[i].name, kEvents[i].second) << i;
    ASSERT_EQ(events[i].parameters.size(), 1u);
    EXPECT_EQ(events[i].parameters[0].name, kParameters[i % kParameters.size()].second) << i;
  }
  // The two wire strings differ only by a trailing space, so trimming either would merge two
  // events. Wrapping them in std::string compares characters, not addresses.
  EXPECT_NE(std::string(E::UpgradeByAd), std::string(E::ArsenalUpgradeByAds));
}

TEST_F(AnalyticsTest, AnUnavailableBackEndGetsNoEvents) {
  Ref<KorvaneAnalytics> analytics = Start(2);
  engine_.RunFrames(3);
  analytics->LogEvent(E::MainToPlay);
  // GameStart logs an event of its own when the back end is available, so this checks that the
  // gate covers it as well as direct LogEvent calls.
  analytics->GameStart();
  EXPECT_TRUE(backend_->Events().empty());
  EXPECT_EQ(analytics->dependencyStatus, 2);
  // A second analytics object is not registered and is destroyed at once.
  auto second = GameObject::Create("again")->AddComponent<KorvaneAnalytics>();
  EXPECT_EQ(KorvaneAnalytics::Instance.Get(), analytics.Get());
  engine_.Step();
  EXPECT_FALSE(second);
}

TEST_F(AnalyticsTest, ScreenViewsAndWholeMinutesOfPlay) {
  SceneManager::Register("scene_Lobby", [](Scene&) {});
  Ref<KorvaneAnalytics> analytics = Start(0);
  // The availability check has to finish before the scene loads, or the screen view would be
  // dropped.
  engine_.RunFrames(3);
  SceneManager::LoadScene("scene_Lobby");
  engine_.Step();
  auto events = backend_->Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, KorvaneAnalytics::kScreenView);
  EXPECT_EQ(events[0].parameters[0].name, P::SceneManagement);
  EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "scene_Lobby");

  auto previousMode = Config::PlayerData->ModeType;
  // The mode decides the closing event: this one ends as EndGamePVE, while Tutorial below ends as
  // EndGamePVP.
  Config::PlayerData->ModeType = Korvane::ConfigData::Enums::ModeType::ShoreHold;
  analytics->GameStart();
  engine_.RunFor(59.0f);
  analytics->GameEnd(false);
  Config::PlayerData->ModeType = Korvane::ConfigData::Enums::ModeType::Tutorial;
  analytics->GameStart();
  // 61 s gives one whole minute. Had the first game's 59 s carried over, the total of 120 s would
  // report 2, so this also shows that GameStart restarts the count.
  engine_.RunFor(61.0f);
  analytics->GameEnd(true);
  // The player data is global, so the mode is put back before the next ASSERT, which would leave
  // the test on failure.
  Config::PlayerData->ModeType = previousMode;
  events = backend_->Events();
  // One screen view, then a start and an end for each of the two games.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[1].name, E::JoinedRoom);
  EXPECT_EQ(events[2].name, E::EndGamePVE);
  EXPECT_EQ(events[4].name, E::EndGamePVP);
  EXPECT_EQ(std::get<int64_t>(events[2].parameters.at(0).value), 0) << "59 s is 0 whole minutes";
  EXPECT_EQ(std::get<int64_t>(events[4].parameters.at(0).value), 1);
}

}  // namespace
