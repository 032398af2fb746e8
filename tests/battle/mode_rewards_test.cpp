// The rewards enemies carry and the pickups of the battle's drop manager, on the fixture battle:
// hit rewards by damage threshold, boss-kill totals in the sent result, cash pickups with their
// lifetime, map drop groups on their cooldowns, and the medal rewards of the configuration.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModeFixture.h"
#include "battle/flow/BattleTrace.h"
#include "battle/hud/UIManager.h"
#include "battle/hud/UITime.h"
#include "battle/player/CameraManager.h"
#include "battle/support/BoosterDropManager.h"
#include "config/gen/battle_maps.h"
#include "config/gen/battle_tuning.h"
#include "config/gen/economy.h"
#include "config/helper/ConfigDataHelper.h"
#include "framework/Delegate.h"

namespace battle_test {
namespace {

namespace E = Korvane::ConfigData::Enums;
using VelmorFW::EventDriven::Bind;

// What the drop manager credited at once.
struct Credits {
  // Id and amount of each credit in the order they came in. Tests compare the whole list, so a
  // missing, doubled or swapped credit fails them.
  std::vector<std::pair<int32_t, int32_t>> tickets;
  int32_t bossRewards = 0;
  void OnTicket(int32_t id, int32_t amount) { tickets.emplace_back(id, amount); }
  // Only the number of calls is kept; the place, the items and the last argument are dropped.
  void OnBossReward(Vector3, List<Ref<BM::RewardItem>>, float) { ++bossRewards; }
};

// The amount runs from low up to but not including high, so 10 and 20 give 10 to 19 in the cash
// pickup test. Equal bounds give exactly that amount, which is how the tests get fixed numbers.
Ref<BM::RandomReward> OneItem(E::RewardType type, int32_t id, int32_t low, int32_t high) {
  auto r = New<BM::RandomReward>();
  r->RewardItems = NewList<Ref<BM::RewardItem>>({New<BM::RewardItem>(type, id, low, high)});
  return r;
}

// Three thresholds, each paying one ticket whose id names the threshold's index.
Ref<BM::HitRewardType> TicketsByDamage(std::vector<float> damages) {
  // Damages and RandomRewards are matched by index, so both must grow together. The loop takes as
  // many thresholds as it is given: {0, 100, 500} makes tickets 100, 101 and 102, and {50} makes
  // ticket 100 alone.
  auto t = New<BM::HitRewardType>();
  t->Damages = NewArray<float>();
  t->RandomRewards = NewList<Ref<BM::RandomReward>>();
  for (size_t i = 0; i < damages.size(); ++i) {
    t->Damages->push_back(damages[i]);
    t->RandomRewards->push_back(OneItem(E::RewardType::Ticket, 100 + static_cast<int32_t>(i), 1, 1));
  }
  return t;
}

// Tests that change the configuration or the bot stats do so before StartWithDrops, since the
// battle and its drop manager come up inside it. The map drop positions are the exception and are
// replaced after the start.
class RewardsTest : public ModeFixture {
 protected:
  // The order matters: the drop manager is looked up once the battle is running, and the listeners
  // can only be added to that instance. Credits made before this call are therefore not recorded.
  void StartWithDrops() {
    StartModeBattle();
    drops = BoosterDropManager::Instance();
    ASSERT_TRUE(drops);
    credits = std::make_shared<Credits>();
    drops->PickupTicket.AddListener(Bind<&Credits::OnTicket>(credits));
    drops->KillBossReward.AddListener(Bind<&Credits::OnBossReward>(credits));
  }
  // Steps whole frames and cuts off any remainder, so a run can end slightly short of the time
  // asked for. Checks around a limit leave a margin for that, such as 1.9 s and then 2.1 s around
  // a wait of two seconds.
  void Run(float seconds) {
    for (int f = static_cast<int>(seconds / kFrame); f > 0; --f) engine.Step();
  }
  Ref<BoosterDropManager> drops;
  std::shared_ptr<Credits> credits;
};

TEST_F(RewardsTest, AHitPaysTheRewardOfTheHighestThresholdItReaches) {
  StartWithDrops();
  // A hit of 250 reaches 0 and 100 but not 500, so index 1 pays ticket 101. A hit of 99.5 stays
  // just under 100 and pays ticket 100, 1000 passes all three and pays 102, and 10 is below the
  // only threshold of 50 and pays nothing.
  struct Case {
    std::vector<float> damages;
    float hit;
    int32_t ticket;  // 0: nothing
  } cases[] = {{{0, 100, 500}, 250, 101}, {{0, 100, 500}, 99.5f, 100}, {{0, 100, 500}, 1000, 102}, {{50}, 10, 0}};
  for (const Case& c : cases) {
    // The log is shared by all cases, so it is emptied to leave just the current hit's credit.
    credits->tickets.clear();
    // No frame is stepped before the check: with the bullet camera off, a ticket is credited
    // within the call itself.
    drops->CalculateReawrd(TicketsByDamage(c.damages), Vector3::Zero(), false, c.hit, E::BossType::None);
    if (c.ticket == 0)
      EXPECT_TRUE(credits->tickets.empty()) << c.hit;
    else
      EXPECT_EQ(credits->tickets, (std::vector<std::pair<int32_t, int32_t>>{{c.ticket, 1}})) << c.hit;
  }
}

// A hit while the bullet camera follows a shot pays once the camera is off, not into the frozen
// scene.
TEST_F(RewardsTest, AHitRewardWaitsWhileTheBulletCameraIsOn) {
  StartWithDrops();
  Ref<CameraManager> camera = CameraManager::Instance();
  ASSERT_TRUE(camera);
  // The camera has to be on before the reward is asked for, or the ticket would be credited at
  // once.
  camera->Enable(true);
  drops->CalculateReawrd(TicketsByDamage({0}), Vector3::Zero(), false, 10, E::BossType::None);
  Run(1);
  EXPECT_TRUE(credits->tickets.empty());
  camera->Enable(false);
  // The held reward gets two frames to notice that the camera is off. It must then pay exactly
  // once.
  engine.Step();
  engine.Step();
  EXPECT_EQ(credits->tickets, (std::vector<std::pair<int32_t, int32_t>>{{100, 1}}));
}

TEST_F(RewardsTest, ARandomDropWaitsWhileTheBulletCameraIsOnThenTwoSeconds) {
  StartWithDrops();
  auto table = New<BM::RandomRewardType>();
  auto cash = New<BM::RandomReward>();
  cash->RewardItems = NewList<Ref<BM::RewardItem>>({New<BM::RewardItem>(E::RewardType::Currency, 2, 50, 50)});
  table->RandomRewards = NewList<Ref<BM::RandomReward>>({cash});
  // A first kill without the camera gives a baseline: after 2.5 s the boss entry exists with an
  // amount of 1.
  drops->CalculateReawrd(table, Vector3::Zero(), true, 1, E::BossType::Main);
  Run(2.5f);
  // Minus one tells a missing entry from one that holds a count, so the baseline check also proves
  // that the entry was made.
  auto kills = [&] {
    auto* entry = drops->GetBossItems()->Find(E::BossType::Main);
    return entry ? (*entry)->Amount : -1;
  };
  ASSERT_EQ(kills(), 1);
  Ref<CameraManager> camera = CameraManager::Instance();
  ASSERT_TRUE(camera);
  camera->Enable(true);
  drops->DropRandom(1, Vector3::Zero(), E::BossType::Main);
  // Three seconds is longer than the drop's own two-second delay, so a delay that ran on while the
  // camera films would show up here as a second kill.
  Run(3);
  EXPECT_EQ(kills(), 1) << "nothing lands while the camera films";
  camera->Enable(false);
  Run(1.9f);
  EXPECT_EQ(kills(), 1) << "the two seconds start once it is off";
  // Together with the 1.9 s before, this makes 2.1 s since the camera went off, just past the
  // delay.
  Run(0.2f);
  EXPECT_GT(kills(), 1) << "the drop has landed and booked the kill";
}

TEST_F(RewardsTest, ABotsOwnHitsEarnItsHitRewardsTheKillingHitToo) {
  // Set before the battle starts, so that the bots spawned with this stat carry the reward table.
  Stats(11).HitRewardType = TicketsByDamage({0, 100});
  auto sink = std::make_shared<MemoryTraceSink>();
  StartWithDrops();
  BattleTrace::Start(sink);
  ASSERT_TRUE(RunUntil([&] { return !LiveBots().empty(); }, 10));
  Ref<BotNetwork> bot = LiveBots().front();
  bot->BotTakeDamage(true, 1, 60, false);     // 120 -> 60: the first threshold
  // The threshold is judged by the 10000 of the hit, not by the 60 health that was left: 60 would
  // reach only the first threshold and pay ticket 100 again.
  bot->BotTakeDamage(true, 1, 10000, false);  // the kill: the second
  EXPECT_EQ(credits->tickets, (std::vector<std::pair<int32_t, int32_t>>{{100, 1}, {101, 1}}));
  int rewardLines = 0;
  for (const std::string& line : sink->lines)
    if (line.find("\"ev\":\"reward\"") != std::string::npos) ++rewardLines;
  // One trace line is written for each of the two paid hits.
  EXPECT_EQ(rewardLines, 2);
}

TEST_F(RewardsTest, ACashRewardFallsAsAPickupThatLivesTwentySeconds) {
  StartWithDrops();
  auto table = New<BM::HitRewardType>();
  // The threshold list is left empty while there is one reward, and a hit of 1 still pays it.
  table->Damages = NewArray<float>();
  table->RandomRewards = NewList<Ref<BM::RandomReward>>({OneItem(E::RewardType::Currency, 2, 10, 20)});
  drops->CalculateReawrd(table, Vector3(3, 0, 4), false, 1, E::BossType::None);
  Ref<ObjectPool_Pickup> cash;
  // The pickup is picked out by its object name, so other pickups in the scene do not disturb the
  // check.
  for (const Ref<ObjectPool_Pickup>& p : EngineObject::FindObjectsOfType<ObjectPool_Pickup>())
    if (p->GetGameObject()->Name() == std::string("Pickups/") + BoosterDropManager::kCashBonus) cash = p;
  ASSERT_TRUE(cash);
  // The reward was built with 10 and 20, and the upper bound is left out of the roll.
  EXPECT_GE(cash->CustomValue, 10);
  EXPECT_LE(cash->CustomValue, 19);
  EXPECT_FLOAT_EQ(cash->AutoDestroyDelay, 20);
  EXPECT_FLOAT_EQ(cash->Speed, 0.03f);
  // An ammunition reward that is no rocket places nothing, a ticket is only credited.
  table->RandomRewards = NewList<Ref<BM::RandomReward>>({OneItem(E::RewardType::Ammo, 7, 5, 5)});
  // The cash pickup from above still lies in the scene, so the count is compared with the one
  // taken here and not with zero.
  size_t before = EngineObject::FindObjectsOfType<ObjectPool_Pickup>().size();
  drops->CalculateReawrd(table, Vector3::Zero(), false, 1, E::BossType::None);
  EXPECT_EQ(EngineObject::FindObjectsOfType<ObjectPool_Pickup>().size(), before);
}

TEST_F(RewardsTest, BossKillTotalsCountInTheSentResultAndNothingStartsAfterTheMatch) {
  StartWithDrops();
  auto table = New<BM::RandomRewardType>();
  auto both = New<BM::RandomReward>();
  both->RewardItems = NewList<Ref<BM::RewardItem>>(
      {New<BM::RewardItem>(E::RewardType::Currency, 2, 50, 50), New<BM::RewardItem>(E::RewardType::Exp, 2, 20, 20)});
  table->RandomRewards = NewList<Ref<BM::RandomReward>>({both});
  // The second kill is booked while the first is still waiting out its delay. Both must land and
  // add up in the same entry rather than one replacing the other.
  drops->CalculateReawrd(table, Vector3::Zero(), true, 1, E::BossType::Main);
  drops->CalculateReawrd(table, Vector3::Zero(), true, 1, E::BossType::Main);
  Run(2.5f);
  // Two kills of one boss type, 50 cash and 20 experience each: one entry of 100 and 40.
  EXPECT_EQ(drops->GetTotalCashReward(), 100);
  EXPECT_EQ(drops->GetTotalExpReward(), 40);
  ASSERT_TRUE(drops->GetBossItems()->Find(E::BossType::Main));
  EXPECT_EQ((*drops->GetBossItems()->Find(E::BossType::Main))->Amount, 2);
  // The entry is shared, but the boss reward event is raised once per kill.
  EXPECT_EQ(credits->bossRewards, 2);

  // The rest of the battle is played out here, because the checks below read the request that
  // carries the result.
  KillAtPace(2, 200);
  // Scale 1 (the fixture's factors): farmed cash 0 + 100; experience 50 from the map + 40.
  Ref<PlayerStats> stats = Config::PlayerStats;
  ASSERT_TRUE(stats && stats->reqData);
  EXPECT_EQ(stats->reqData->FarmCashEarnt, 100);
  EXPECT_EQ(stats->reqData->Exp, 90);
  // Once the match is over no reward sequence starts.
  player->PvPWin = true;
  drops->CalculateReawrd(table, Vector3::Zero(), true, 1, E::BossType::Main);
  // The same wait that let the first two kills land, so an unchanged total means that nothing was
  // started and not that it is still on its way. A third kill would have made it 150.
  Run(2.5f);
  EXPECT_EQ(drops->GetTotalCashReward(), 100);
}

TEST_F(RewardsTest, AWeightedGroupRefreshesOnItsCooldownAndKeepsItsRoundingLoss) {
  auto farm = New<BM::FarmerConfig>();
  auto tier = New<BM::FarmPerGameConfig>();
  tier->PlayerLevel = 0;
  tier->MapPickup = true;
  auto group = New<BM::MapBoosterDrop>();
  // Ten does not divide evenly by three equal weights: each name gets 10 * 1 / 3 = 3.33, cut to 3,
  // so 9 are placed.
  group->ItemCount = 10;
  group->RefreshCooldown = 4;
  group->WeightRandom = true;
  group->DropItems = NewArray<Ref<BM::DropItem>>();
  for (const char* name : {"CashMapBonus", "RocketExplosionMapBonus", "RocketSlowMapBonus"}) {
    auto item = New<BM::DropItem>();
    item->Name = name;
    item->Weight = 1;
    // The amount is what each placed pickup carries as its CustomValue; how many are placed comes
    // from the weights and ItemCount.
    item->Amount = 7;
    group->DropItems->push_back(item);
  }
  tier->MapBoosterDrops = NewList<Ref<BM::MapBoosterDrop>>({group});
  farm->FarmPerGameConfigShoreHold = NewList<Ref<BM::FarmPerGameConfig>>({tier});
  config->FarmerConfig = farm;
  StartWithDrops();
  // The drop positions are read at the first refresh, from the map the battle loaded.
  for (const Ref<BM::MapConfig>& map : *config->BattleConfig->MapConfigs) {
    // Every map gets the positions, so it does not matter which one the battle loaded. Twelve
    // places leave room for the nine items.
    map->DropPositions = NewList<Ref<BM::Vector3D>>();
    for (int i = 0; i < 12; ++i) map->DropPositions->push_back(New<BM::Vector3D>(static_cast<float>(i), 0.0f, 20.0f));
  }
  ASSERT_EQ(drops->Drops.size(), 1u);
  // Only active objects count, so pickups that were given back and switched off are left out.
  auto placed = [] {
    int n = 0;
    for (const Ref<ObjectPool_Pickup>& p : EngineObject::FindObjectsOfType<ObjectPool_Pickup>())
      if (p->GetGameObject()->ActiveSelf()) ++n;
    return n;
  };
  // Before any refresh this field holds the time the manager woke, which is what the first
  // cooldown is measured from.
  const float woke = drops->Drops[0].lastTimeRefresh;
  EXPECT_EQ(placed(), 0);
  // Refreshes happen only on every third frame, so one can come up to three frames after the four
  // seconds are over. The tolerance below allows for that, and the limit of 6 s leaves room for
  // it.
  ASSERT_TRUE(RunUntil([&] { return placed() > 0; }, 6));
  // The first refresh comes one cooldown after the manager woke, on a frame that is a multiple of 3.
  EXPECT_NEAR(drops->Drops[0].lastTimeRefresh - woke, 4.0f, 3 * kFrame + 1e-3f);
  EXPECT_EQ(Time::FrameCount() % 3, 0);
  // Ten items weighted 1, 1, 1: three of each, and nine for the next refresh.
  EXPECT_EQ(placed(), 9);
  // The configured count itself is overwritten with the number placed. The next refresh starts
  // from 9, which splits into 3 each with no further loss.
  EXPECT_EQ(group->ItemCount, 9);
  for (const Ref<BM::DropItem>& item : *group->DropItems) EXPECT_EQ(item->Count, 3);
  for (const Ref<GameObject>& obj : drops->Drops[0].dropInstances) {
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->GetComponent<ObjectPool_Pickup>()->CustomValue, 7);
  }
  // The next refresh gives the nine back and places nine anew.
  const float first = drops->Drops[0].lastTimeRefresh;
  ASSERT_TRUE(RunUntil([&] { return drops->Drops[0].lastTimeRefresh > first; }, 6));
  EXPECT_NEAR(drops->Drops[0].lastTimeRefresh - first, 4.0f, 3 * kFrame + 1e-3f);
  // Still nine and not eighteen: the old instances were given back before the new ones were
  // placed.
  EXPECT_EQ(placed(), 9);
}

TEST_F(RewardsTest, ASupplyPackageDropsAtItsSecondUnlessTheScoreHasReachedIt) {
  auto package = [](int32_t start, int32_t score, const char* name, int32_t amount) {
    auto p = New<BM::PackageDropConfig>();
    p->StartTime = start;
    p->Score = score;
    p->HideTime = 10;
    auto item = New<BM::DropItem>();
    item->Name = name;
    item->Amount = amount;
    p->DropItems = NewArray<Ref<BM::DropItem>>({item});
    return p;
  };
  auto balance = New<BM::BalanceConfig>();
  // Only the first package can fall at second 30 with a score of 0. The second has its score
  // reached already, and the third has the right score but belongs to second 31.
  balance->PvE = NewList<Ref<BM::PackageDropConfig>>(
      {package(30, 5, "HP", 40), package(30, 0, "CashMapBonus", 9), package(31, 5, "CashMapBonus", 8)});
  config->BattleConfig->BalanceConfig = balance;
  StartWithDrops();
  for (const Ref<BM::MapConfig>& map : *config->BattleConfig->MapConfigs)
    map->DropPositions = NewList<Ref<BM::Vector3D>>({New<BM::Vector3D>(4.0f, 0.0f, 30.0f)});
  // The battle score is 0: the package whose score is 0 has been reached and is skipped.
  drops->DropPackage(30);
  // Every pickup in the scene is collected, so a count of one also shows that neither cash package
  // was dropped.
  std::vector<Ref<ObjectPool_Pickup>> placed = EngineObject::FindObjectsOfType<ObjectPool_Pickup>();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0]->GetGameObject()->Name(), "Pickups/HP");
  EXPECT_EQ(placed[0]->CustomValue, 40);
  EXPECT_TRUE(placed[0]->GetTransform()->Position() == Vector3(4, 0, 30));
}

TEST_F(RewardsTest, TheBattleClockDropsEachPackageAtItsSecondOfTheCountDown) {
  auto package = New<BM::PackageDropConfig>();
  package->StartTime = 3;
  package->Score = 5;
  auto item = New<BM::DropItem>();
  item->Name = "HP";
  item->Amount = 40;
  package->DropItems = NewArray<Ref<BM::DropItem>>({item});
  auto balance = New<BM::BalanceConfig>();
  balance->PvE = NewList<Ref<BM::PackageDropConfig>>({package});
  config->BattleConfig->BalanceConfig = balance;
  StartWithDrops();
  for (const Ref<BM::MapConfig>& map : *config->BattleConfig->MapConfigs)
    map->DropPositions = NewList<Ref<BM::Vector3D>>({New<BM::Vector3D>(4.0f, 0.0f, 30.0f)});
  Ref<UIManager> ui = UIManager::Instance();
  ASSERT_TRUE(ui && ui->uiTime);
  auto packages = [] {
    int n = 0;
    for (const Ref<ObjectPool_Pickup>& p : EngineObject::FindObjectsOfType<ObjectPool_Pickup>())
      if (p->GetGameObject()->Name() == "Pickups/HP") ++n;
    return n;
  };
  // The runs below are timed from this call: 2.5 s stops short of the package's second 3, 3.5 s is
  // past it, and 6.5 s shows that it is not dropped again.
  ui->uiTime->SocketO_NewRound.Call(0);
  Run(2.5f);
  EXPECT_EQ(packages(), 0) << "before its second";
  Run(1.0f);
  EXPECT_EQ(packages(), 1);
  Run(3.0f);
  EXPECT_EQ(packages(), 1) << "once";
}

TEST_F(RewardsTest, AFarmedDropClimbsAfterAMissAndFallsBackAfterAHit) {
  auto farm = New<BM::FarmerConfig>();
  auto tier = New<BM::FarmPerGameConfig>();
  tier->FarmCash = New<BM::FarmConfig>(100, 5);
  farm->FarmPerGameConfigShoreHold = NewList<Ref<BM::FarmPerGameConfig>>({tier});
  // A base chance of 0 misses; a step of 100 makes the next roll a hit.
  farm->CashPack =
      NewList<Ref<BM::FarmItemPackConfig>>({New<BM::FarmItemPackConfig>(0, 25, 30.0f, 8.0f, 0.0f, 100.0f)});
  config->FarmerConfig = farm;
  // Some allowance has to remain for a drop to be tried at all, as the end of the test shows.
  player->FarmCash = New<BM::FarmRemain>(0, 100);
  StartWithDrops();
  // Minus one means that no chance has been set yet, so the call starts from the pack's base
  // chance of 0. The miss then adds the step of 100, giving 100; counting on from -1 would give
  // 99.
  drops->currentCashChance = -1;
  drops->DropCash(1, Vector3::Zero(), E::BossType::None);
  EXPECT_TRUE(EngineObject::FindObjectsOfType<ObjectPool_Pickup>().empty());
  EXPECT_FLOAT_EQ(drops->currentCashChance, 100);
  // At a chance of 100 this roll must hit. It places a pickup with the pack's amount of 25 and
  // lifetime of 8 s, and the chance falls back to the base of 0.
  drops->DropCash(1, Vector3::Zero(), E::BossType::None);
  std::vector<Ref<ObjectPool_Pickup>> placed = EngineObject::FindObjectsOfType<ObjectPool_Pickup>();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0]->CustomValue, 25);
  EXPECT_FLOAT_EQ(placed[0]->AutoDestroyDelay, 8);
  EXPECT_FLOAT_EQ(drops->currentCashChance, 0);
  // Without any daily allowance left nothing drops and the chance stays.
  player->FarmCash->PVE = 0;
  // With the chance at 0, a roll would miss and raise it to 100. That it stays at 0 shows that no
  // roll was made.
  drops->DropCash(1, Vector3::Zero(), E::BossType::None);
  EXPECT_FLOAT_EQ(drops->currentCashChance, 0);
  EXPECT_EQ(EngineObject::FindObjectsOfType<ObjectPool_Pickup>().size(), 1u);
}

TEST_F(RewardsTest, ProbabilitiesLeftWithoutTheirKindSpreadOverTheRest) {
  Array<float> w = NewArray<float>({0.5f, 0, 0, 0, 0.25f, 0.25f});
  // The array is changed in place. The first flag is off, so the 0.5 at index 0 is split by the
  // three positive entries, itself included: indices 4 and 5 each become 0.25 + 0.167 = 0.417, and
  // index 0 is cleared.
  BoosterDropManager::ValidateProbabilities(w, false, true, true);
  std::vector<float> want = {0, 0, 0, 0, 0.25f + 0.5f / 3, 0.25f + 0.5f / 3};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR((*w)[i], want[i], 1e-5) << i;
  // No rocket weapon: the rocket's share is divided by the positive entries counted again before
  // it is cleared, so it shares with itself too; what is left uncovered falls to index 0 anyway.
  Array<float> r = NewArray<float>({0.5f, 0, 0, 0, 0.5f, 0});
  BoosterDropManager::ValidateProbabilities(r, true, true, false);
  // Two entries are positive, so each share is 0.5 / 2 = 0.25. Index 0 rises from 0.5 to 0.75, and
  // index 4 is cleared after the split.
  EXPECT_NEAR((*r)[0], 0.75f, 1e-5);
  EXPECT_EQ((*r)[4], 0);
}

TEST_F(RewardsTest, AMedalPaysTheFirstItemOfItsTypeUnderTheMapsKey) {
  auto rewards = New<BM::AchievementRewardConfig>();
  // The second currency item is a decoy: a result of 999 would mean that a later item of the type
  // was taken. The first has bounds five apart, and the expected value is the lower one, so the
  // medal pays a fixed amount and not a roll.
  auto list = [](int32_t cash, int32_t exp) {
    return NewList<Ref<BM::RewardItem>>({New<BM::RewardItem>(E::RewardType::Currency, 1, cash, cash + 5),
                                         New<BM::RewardItem>(E::RewardType::Currency, 2, 999, 999),
                                         New<BM::RewardItem>(E::RewardType::Exp, 2, exp, exp)});
  };
  rewards->Perfect = NewMap<int32_t, List<Ref<BM::RewardItem>>>();
  rewards->Perfect->Set(1, list(40, 12));   // level 0 of map score 0
  rewards->Perfect->Set(29, list(70, 30));  // the boss key of map score 2
  rewards->RankPerfect = NewMap<int32_t, List<Ref<BM::RewardItem>>>();
  // The ranked table is keyed by the ranked score itself, here 3, without the shift that the
  // normal and boss keys have.
  rewards->RankPerfect->Set(3, list(90, 0));
  config->AchievementRewardConfig = rewards;
  // Only the Perfect tables are filled, so the Excellent and Headshot medals must come out as 0
  // rather than fail on a table that was not set.
  struct Case {
    E::ModeType mode;
    E::MedalType medal;
    int32_t cash, exp;
  } cases[] = {{E::ModeType::ShoreHold, E::MedalType::Perfect, 40, 12},
               {E::ModeType::ShoreHold, E::MedalType::Excellent, 0, 0},
               {E::ModeType::ShoreHold, E::MedalType::Headshot, 0, 0},
               {E::ModeType::BossShoreHold, E::MedalType::Perfect, 70, 30},
               {E::ModeType::RankShoreHoldSolo, E::MedalType::Perfect, 90, 0}};
  for (const Case& c : cases) {
    player->ModeType = c.mode;
    player->CurrentShoreHoldScore = c.mode == E::ModeType::BossShoreHold ? 2 : 0;
    // Set in every case, though only the ranked mode may use it; the other modes must still find
    // their rewards by CurrentShoreHoldScore.
    player->CurrentRankShoreHoldScore = 3;
    EXPECT_EQ(ConfigDataHelper::GetCashRewardByMedalType(c.medal), c.cash) << static_cast<int>(c.mode);
    EXPECT_EQ(ConfigDataHelper::GetExpRewardByMedalType(c.medal), c.exp) << static_cast<int>(c.mode);
    // No list holds a rank point item, so even a medal that pays cash gives 0 here.
    EXPECT_EQ(ConfigDataHelper::GetRankpointRewardByMedalType(c.medal), 0);
  }
}

}  // namespace
}  // namespace battle_test
