// Chest lookups with their fallbacks, the schedule, slot countdowns and the battle-chest roll.
#include <map>
#include <set>

#include "tests/config/helper_formulas_fixture.h"

namespace config_test {
namespace {

namespace R = Korvane::API::SharedData::Models::ResponseData;

// With `max` left at 0 the quantity is exactly `min`. With a larger `max` it is drawn from min up
// to max - 1, so ChestReward(1, 2, 5) gives 2, 3 or 4.
Ref<M::RewardItem> ChestReward(int32_t itemId, int32_t min, int32_t max = 0) {
  return New<M::RewardItem>(E::RewardType::Accessory, itemId, min, max);
}

// Without weights a roll of the table hands out each of its items that has a quantity; with
// weights it draws a single item. The two modes give results of different length, so the choice
// matters to tests that count rewards.
Ref<M::RandomReward> Table(std::initializer_list<Ref<M::RewardItem>> items, Array<float> weights = nullptr) {
  auto table = New<M::RandomReward>();
  table->RewardItems = NewList<Ref<M::RewardItem>>(items);
  table->Probabilities = std::move(weights);
  return table;
}

// Gives each test a configuration with an empty battle-chest list. `chests` and
// config->BattleChestConfig refer to the same record, so a test that changes `chests` changes what
// ConfigDataHelper reads.
class ChestTest : public FormulaTest {
 protected:
  // The base setup runs first because the lines after it write into `config`, which is not created
  // here.
  void SetUp() override {
    FormulaTest::SetUp();
    chests = New<M::BattleChestConfig>();
    chests->ChestItems = NewList<Ref<M::BattleChestItem>>();
    config->BattleChestConfig = chests;
  }
  // Returns the record that is now in the list, so fields a test sets afterwards are seen by the
  // lookups. ChestItems must not be null at this point, and ids are not checked for duplicates.
  Ref<M::BattleChestItem> AddChest(int32_t id) {
    auto chest = New<M::BattleChestItem>();
    chest->Id = id;
    chests->ChestItems->push_back(chest);
    return chest;
  }
  // The item ids of the rewards of many openings, counted.
  std::map<int32_t, int> Tally(int32_t chestId, int openings) {
    // Counts start at 0 through operator[], and a caller that indexes the result with an id that
    // was not drawn also gets 0. The opening's result is dereferenced unchecked, which works
    // because even an unknown chest gives an empty list and not null.
    std::map<int32_t, int> counts;
    for (int i = 0; i < openings; ++i) {
      auto rewards = ConfigDataHelper::OpenBattleChestId(chestId);
      for (const auto& reward : *rewards) ++counts[reward->ItemId];
    }
    return counts;
  }

  Ref<M::BattleChestConfig> chests;
};

// Separates three levels of absence, which give different answers: an id that is not in the list,
// a list that is null, and no configuration at all. The order matters, since each stage removes
// more of the data that the earlier checks need.
TEST_F(ChestTest, LookupsAndTheirFallbacks) {
  auto iron = AddChest(3);
  iron->Model = "GoldChest";
  iron->ProductID = "chest.3";
  iron->GoldPrice = 40;
  iron->CashPrice = 900;
  iron->CashTimeLimit = 12;
  AddChest(4);
  chests->ChestInGameRoutine = MapOf<int32_t, int32_t>({{1, 3}, {2, 4}});
  chests->RecycleIndex = 2;
  chests->AdReduceTime = 600;
  chests->GoldReduceTime = 1800;
  chests->GoldPrice = 15;

  EXPECT_EQ(ConfigDataHelper::GetBattleChestItemById(3), iron);
  EXPECT_EQ(ConfigDataHelper::GetModelBattleChest(3), "GoldChest");
  // The two model lookups differ for an unknown id: this one falls back to a default model name,
  // the next one to empty text.
  EXPECT_EQ(ConfigDataHelper::GetModelBattleChest(9), "IronChest");
  EXPECT_EQ(ConfigDataHelper::GetModelChestById(9), "");
  EXPECT_EQ(ConfigDataHelper::GetModelChestById(4), "");
  EXPECT_EQ(ConfigDataHelper::GetProductIDBattleChest(3), "chest.3");
  EXPECT_EQ(ConfigDataHelper::GetProductIDBattleChest(9), "");
  EXPECT_EQ(ConfigDataHelper::GetGoldBattleChestById(3), 40);
  EXPECT_EQ(ConfigDataHelper::GetCashBattleChestById(3), 900);
  EXPECT_EQ(ConfigDataHelper::GetCashTimeLimitById(3), 12);
  EXPECT_EQ(ConfigDataHelper::GetCashBattleChestById(9), 0);
  EXPECT_TRUE(ConfigDataHelper::HaveBattleChest());
  // The routine map is looked up by key: 2 leads to chest 4, while 3 is not a key and gives -1.
  EXPECT_EQ(ConfigDataHelper::GetBattleChestIdByIndex(2), 4);
  EXPECT_EQ(ConfigDataHelper::GetBattleChestIdByIndex(3), -1);
  EXPECT_EQ(ConfigDataHelper::GetBattleChestRecycleIndex(), 2);
  // The flag selects the field: true reads AdReduceTime, false reads GoldReduceTime.
  EXPECT_EQ(ConfigDataHelper::GetTimeReduceBattleChest(true), 600);
  EXPECT_EQ(ConfigDataHelper::GetTimeReduceBattleChest(false), 1800);
  EXPECT_EQ(ConfigDataHelper::GetGoldReduceBattleChest(), 15);
  // An unknown chest throws here while the list exists. Once the list is null, the same function
  // returns null instead.
  EXPECT_THROW(ConfigDataHelper::GetListRewardBattleChest(9, 0), KeyNotFoundError);

  // With the list gone, the model and product lookups return null and not the fallback text they
  // gave for an unknown id.
  chests->ChestItems = nullptr;
  EXPECT_EQ(ConfigDataHelper::GetModelBattleChest(3), nullptr);
  EXPECT_EQ(ConfigDataHelper::GetProductIDBattleChest(3), nullptr);
  EXPECT_EQ(ConfigDataHelper::GetListRewardBattleChest(3, 0), nullptr);
  EXPECT_EQ(ConfigDataHelper::GetModelChestById(3), "");
  // With no configuration the helper still answers without throwing. The defaults are not uniform:
  // the recycle index becomes 1, the reduce time 0 and the chest id -1.
  ConfigDataHelper::data = nullptr;
  EXPECT_FALSE(ConfigDataHelper::HaveBattleChest());
  EXPECT_EQ(ConfigDataHelper::GetBattleChestIdByIndex(1), -1);
  EXPECT_EQ(ConfigDataHelper::GetBattleChestRecycleIndex(), 1);
  EXPECT_EQ(ConfigDataHelper::GetTimeReduceBattleChest(true), 0);
  EXPECT_EQ(ConfigDataHelper::GetBattleChestConfig(), nullptr);
  EXPECT_EQ(ConfigDataHelper::GetChestItemById(1), nullptr);
}

// The second argument of GetListRewardChest is a key of the Rewards map, not a position. The map
// holds key 2 alone, so step 1 throws just as the unknown chest 7 does, and null is returned when
// the chest list itself is null.
TEST_F(ChestTest, ShopChestSteps) {
  auto shop = New<M::ChestConfig>();
  auto chest = New<M::ChestItem>();
  chest->Id = 6;
  auto step = NewList<Ref<M::RewardItem>>({ChestReward(1, 1)});
  chest->Rewards = MapOf<int32_t, List<Ref<M::RewardItem>>>({{2, step}});
  shop->ChestItems = NewList<Ref<M::ChestItem>>({chest});
  config->ChestConfig = shop;
  // Chest 6 is found even though the second argument, 99, matches no chest.
  EXPECT_EQ(ConfigDataHelper::GetChestItemById(6, 99), chest);
  EXPECT_EQ(ConfigDataHelper::GetListRewardChest(6, 2), step);
  EXPECT_THROW(ConfigDataHelper::GetListRewardChest(6, 1), KeyNotFoundError);
  EXPECT_THROW(ConfigDataHelper::GetListRewardChest(7, 2), KeyNotFoundError);
  shop->ChestItems = nullptr;
  EXPECT_EQ(ConfigDataHelper::GetListRewardChest(6, 2), nullptr);
}

TEST_F(ChestTest, ShopFreeAndFastOpenLists) {
  // The ids are added out of numerical order so that the order of the result can be told apart
  // from both a sorted order and the order of ShopChest.
  for (int32_t id : {5, 1, 7, 2}) AddChest(id);
  chests->ShopChest = NewList<int32_t>({2, 5});
  chests->FastOpenChest = NewList<int32_t>({7});
  auto shop = ConfigDataHelper::GetShopBattleChestItems();
  ASSERT_EQ(shop->size(), 2u);
  EXPECT_EQ((*shop)[0]->Id, 5);  // in the order of the kinds, not of the id list
  EXPECT_EQ((*shop)[1]->Id, 2);
  // No free list was configured. The item lookup then gives null, not an empty list, while
  // IsFreeBattleChest simply answers false.
  EXPECT_EQ(ConfigDataHelper::GetFreeBattleChestItems(), nullptr);
  EXPECT_TRUE(ConfigDataHelper::IsBuyBattleChest(5));
  EXPECT_FALSE(ConfigDataHelper::IsBuyBattleChest(7));
  EXPECT_FALSE(ConfigDataHelper::IsFreeBattleChest(5));
  EXPECT_TRUE(ConfigDataHelper::IsFastOpenChest(7));
  EXPECT_EQ(ConfigDataHelper::GetShopBattleChest(), chests->ShopChest);
}

// For a level that exists, the answer is the value of its DontReceiveBattleChest field as stored:
// level 0 holds false and gives false, level 1 holds true and gives true. A level past the end of
// the list or a map that is not listed gives true.
TEST_F(ChestTest, ChestForALevelOfACampaignMap) {
  auto level = [](bool dont) {
    auto l = New<M::FightLevelConfig>();
    l->DontReceiveBattleChest = dont;
    return l;
  };
  auto map = New<M::ModeShoreHoldConfig>();
  map->FightConfig = New<M::FightConfig>();
  map->FightConfig->MapName = "Harbour";
  map->FightConfig->FightLevels = NewList<Ref<M::FightLevelConfig>>({level(false), level(true)});
  config->BattleConfig = New<M::BattleConfig>();
  EXPECT_TRUE(ConfigDataHelper::IsReceiveBattleChestThisMap("Harbour", 0));  // no PVEConfig
  config->BattleConfig->PVEConfig = New<M::PVEConfig>();
  config->BattleConfig->PVEConfig->ShoreHoldConfigs = NewList<Ref<M::ModeShoreHoldConfig>>({map});
  EXPECT_FALSE(ConfigDataHelper::IsReceiveBattleChestThisMap("Harbour", 0));
  EXPECT_TRUE(ConfigDataHelper::IsReceiveBattleChestThisMap("Harbour", 1));
  EXPECT_TRUE(ConfigDataHelper::IsReceiveBattleChestThisMap("Harbour", 2));
  EXPECT_TRUE(ConfigDataHelper::IsReceiveBattleChestThisMap("Dunes", 0));
  // A missing BattleConfig gives false, whereas a missing PVEConfig inside it gave true above.
  config->BattleConfig = nullptr;
  EXPECT_FALSE(ConfigDataHelper::IsReceiveBattleChestThisMap("Harbour", 1));
}

TEST_F(ChestTest, OtherSlotCountingDown) {
  const DateTime now(2026, 6, 1, 12, 0, 0, 0, DateTimeKind::Utc);
  SetServerNow(now);
  AddChest(3)->LifeTimeHour = 3600.0f;  // seconds, whatever the name says
  // Builds a slot from how long ago it was started. With a lifetime of 3600 seconds, a start 3599
  // seconds ago leaves one second to run.
  auto slot = [&](int32_t id, int32_t amount, double startedSecondsAgo, bool open) {
    return New<M::BattleChestInfo>(id, amount, now.AddSeconds(-startedSecondsAgo), open);
  };
  auto state = New<R::GetBattleChestResponseData>();
  state->Slot1 = slot(3, 1, 3599, true);
  // Slot 1 is running, so asking on behalf of slot 2 or 4 gives true. Slot 1 does not count
  // itself, and 5 is not a slot number, so it gives false even though slot 1 is still running.
  EXPECT_TRUE(ConfigDataHelper::OtherInCountdown(state, 2));
  EXPECT_TRUE(ConfigDataHelper::OtherInCountdown(state, 4));
  EXPECT_FALSE(ConfigDataHelper::OtherInCountdown(state, 1));
  EXPECT_FALSE(ConfigDataHelper::OtherInCountdown(state, 5));
  EXPECT_FALSE(ConfigDataHelper::OtherInCountdown(nullptr, 2));
  // Ending exactly now no longer counts; nor does a closed, empty or unknown slot.
  for (const auto& other :
       {slot(3, 1, 3600, true), slot(3, 1, 10, false), slot(3, 0, 10, true), slot(8, 1, 10, true)}) {
    state->Slot1 = other;
    EXPECT_FALSE(ConfigDataHelper::OtherInCountdown(state, 2));
  }
  // Moves the running slot from 1 to 2, which shows that the slot left out follows the argument
  // and is not fixed to the first.
  state->Slot1 = nullptr;
  state->Slot2 = slot(3, 2, 10, true);
  EXPECT_FALSE(ConfigDataHelper::OtherInCountdown(state, 2));
  EXPECT_TRUE(ConfigDataHelper::OtherInCountdown(state, 3));
  // The server clock runs on with the game clock.
  MainLoopClock::CurrentTime = 3590.0f;
  // The slot had run 10 seconds, and 3590 more make 3600, exactly its lifetime, so it has stopped
  // counting.
  EXPECT_FALSE(ConfigDataHelper::OtherInCountdown(state, 3));
}

// One of the fixed lists, each about a third of the time, never a mix; the records are the
// configuration's own.
TEST_F(ChestTest, FixedPartIsOneWholeListDrawnUniformly) {
  auto chest = AddChest(3);
  chest->Rewards = NewMap<int32_t, List<Ref<M::RewardItem>>>();
  for (int32_t k = 0; k < 3; ++k) {
    // List k holds ids 10k + 1 and 10k + 2, so dividing an id by 10 gives back its list: 21 / 10
    // is 2.
    chest->Rewards->Add(k, NewList<Ref<M::RewardItem>>({ChestReward(10 * k + 1, 1), ChestReward(10 * k + 2, 1)}));
  }
  std::map<int32_t, int> lists;
  const int n = 3000;
  for (int i = 0; i < n; ++i) {
    auto result = ConfigDataHelper::OpenBattleChestId(3);
    ASSERT_EQ(result->size(), 2u);
    int32_t k = (*result)[0]->ItemId / 10;
    // Both positions are compared with list k, which rules out a result put together from two
    // lists. The check is on the record itself, so an equal copy would not pass.
    ASSERT_EQ((*result)[0], (*chest->Rewards->Get(k))[0]);
    ASSERT_EQ((*result)[1], (*chest->Rewards->Get(k))[1]);
    ++lists[k];
  }
  // For 3000 draws the standard deviation of each share is about 0.009, so a tolerance of 0.04
  // leaves room for chance but still catches a skewed choice.
  for (int32_t k = 0; k < 3; ++k) EXPECT_NEAR(lists[k] / double(n), 1.0 / 3, 0.04) << k;
  // Each opening returns a new list object, even though the records in it are shared with the
  // configuration.
  EXPECT_NE(ConfigDataHelper::OpenBattleChestId(3), ConfigDataHelper::OpenBattleChestId(3));
  EXPECT_TRUE(ConfigDataHelper::OpenBattleChestId(99)->empty());
}

// The packaged chests number their lists from 1: every opening still draws one of them.
TEST_F(ChestTest, ListsNumberedFromOneAreAllDrawn) {
  auto chest = AddChest(3);
  chest->Rewards = NewMap<int32_t, List<Ref<M::RewardItem>>>();
  // There is no key 0 here. A draw that used a position from 0 as the key would miss, and the size
  // check below would fail.
  for (int32_t k = 1; k <= 2; ++k) chest->Rewards->Add(k, NewList<Ref<M::RewardItem>>({ChestReward(k, 1)}));
  std::set<int32_t> drawn;
  // With two equally likely lists, 200 openings that leave one out are practically impossible.
  for (int i = 0; i < 200; ++i) {
    auto result = ConfigDataHelper::OpenBattleChestId(3);
    ASSERT_EQ(result->size(), 1u);
    drawn.insert((*result)[0]->ItemId);
  }
  EXPECT_EQ(drawn, (std::set<int32_t>{1, 2}));
}

// Weights 0.2 and 0.3 leave 0.5 uncovered, which falls to table 0; weights 0.6 and 0.6 pass 1 and
// table 1 keeps only what is left of 1.
TEST_F(ChestTest, AccessoryTableIsPickedByWeight) {
  struct Case {
    float w0, w1;
    // The expected share of table 0. In the first case it is its own 0.2 plus the uncovered 0.5,
    // which makes 0.7; in the last, its weight of 1.0 leaves nothing for table 1.
    double p0;
  } cases[] = {{0.2f, 0.3f, 0.7}, {0.6f, 0.6f, 0.6}, {1.0f, 0.5f, 1.0}};
  for (const auto& c : cases) {
    // `chests` lives across the cases, so the chest of the previous case has to go; otherwise id 3
    // would be in the list twice with different weights.
    chests->ChestItems->clear();
    auto chest = AddChest(3);
    chest->AccessoryRewards = New<M::RandomRewardType>();
    chest->AccessoryRewards->Probabilities = NewArray<float>({c.w0, c.w1});
    chest->AccessoryRewards->RandomRewards =
        NewList<Ref<M::RandomReward>>({Table({ChestReward(100, 1)}), Table({ChestReward(200, 1)})});
    const int n = 4000;
    auto counts = Tally(3, n);
    // One table is chosen per opening and it holds one item, so the two counts must add up to the
    // number of openings.
    EXPECT_EQ(counts[100] + counts[200], n);
    EXPECT_NEAR(counts[100] / double(n), c.p0, 0.03) << c.w0 << " " << c.w1;
  }
}

TEST_F(ChestTest, WithoutTableWeightsEveryTableIsRolledInOrderAfterTheFixedList) {
  auto chest = AddChest(3);
  auto fixed = ChestReward(1, 5);
  chest->Rewards = MapOf<int32_t, List<Ref<M::RewardItem>>>({{0, NewList<Ref<M::RewardItem>>({fixed})}});
  chest->AccessoryRewards = New<M::RandomRewardType>();
  // An empty weight array switches from picking one table to rolling each of them in list order.
  chest->AccessoryRewards->Probabilities = NewArray<float>();
  chest->AccessoryRewards->RandomRewards = NewList<Ref<M::RandomReward>>(
      {Table({ChestReward(10, 1), ChestReward(11, 0)}), Table({ChestReward(20, 2)}, NewArray<float>({0.0f})),
       Table({ChestReward(30, 3)})});
  auto result = ConfigDataHelper::OpenBattleChestId(3);
  std::vector<int32_t> ids;
  for (const auto& r : *result) ids.push_back(r->ItemId);
  // Item 11 has quantity 0 and is left out; the weighted table 1 gives its item 0 (the remainder).
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 10, 20, 30}));
  // The reward from the fixed list is the configuration's own record, not a copy like a drawn one,
  // so changing it would change the configuration.
  EXPECT_EQ((*result)[0], fixed);
}

// Weights of 0 and 1 make the draw certain, so each of the 200 rolls must give item 2.
TEST_F(ChestTest, ItemWeightsAndPositions) {
  auto tables =
      NewList<Ref<M::RandomReward>>({Table({ChestReward(1, 1), ChestReward(2, 1)}, NewArray<float>({0.0f, 1.0f}))});
  for (int i = 0; i < 200; ++i) {
    auto drawn = ConfigDataHelper::RandomRewardType(tables, 0);
    ASSERT_EQ(drawn->size(), 1u);
    ASSERT_EQ((*drawn)[0]->ItemId, 2);
  }
  // RandomRewardType returns null for a table index outside the list, on either side, and for a
  // null list.
  EXPECT_EQ(ConfigDataHelper::RandomRewardType(tables, 1), nullptr);
  EXPECT_EQ(ConfigDataHelper::RandomRewardType(tables, -1), nullptr);
  EXPECT_EQ(ConfigDataHelper::RandomRewardType(nullptr, 0), nullptr);
  // RewardItem treats its two indexes differently: an item index past the end gives null, a table
  // index past the end throws.
  EXPECT_EQ(ConfigDataHelper::RewardItem(tables, 0, 2), nullptr);
  EXPECT_THROW(ConfigDataHelper::RewardItem(tables, 1, 0), ArgumentOutOfRangeError);
  (*tables)[0]->RewardItems = nullptr;
  EXPECT_THROW(ConfigDataHelper::RandomRewardType(tables, 0), NullReferenceError);
}

// The upper bound of a quantity range is never drawn; the drawn reward is a new record with one
// quantity, and the configuration keeps its range.
TEST_F(ChestTest, QuantityIsDrawnFromAHalfOpenRange) {
  // The five items cover the quantity rules by position: 0 is a real range, 1 has no maximum and
  // gives its minimum of 3, 2 has no quantity and gives null, 3 has a maximum below its minimum
  // and gives null, and 4 has equal bounds and gives 4.
  auto ranged = ChestReward(1, 2, 5);
  auto tables = NewList<Ref<M::RandomReward>>(
      {Table({ranged, ChestReward(2, 3, 0), ChestReward(3, 0, 0), ChestReward(4, 5, 3), ChestReward(5, 4, 4)})});
  std::set<int32_t> seen;
  for (int i = 0; i < 300; ++i) {
    auto drawn = ConfigDataHelper::RewardItem(tables, 0, 0);
    ASSERT_NE(drawn, ranged);
    // Both bounds of the drawn record are set to the drawn quantity, so later readers see one
    // fixed amount and no range.
    ASSERT_EQ(drawn->QuantityMin, drawn->Quantity);
    ASSERT_EQ(drawn->QuantityMax, drawn->Quantity);
    seen.insert(drawn->Quantity);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4}));
  EXPECT_EQ(ranged->QuantityMin, 2);
  EXPECT_EQ(ranged->QuantityMax, 5);
  EXPECT_EQ(ConfigDataHelper::RewardItem(tables, 0, 1)->Quantity, 3);
  EXPECT_EQ(ConfigDataHelper::RewardItem(tables, 0, 2), nullptr);
  EXPECT_EQ(ConfigDataHelper::RewardItem(tables, 0, 3), nullptr);
  EXPECT_EQ(ConfigDataHelper::RewardItem(tables, 0, 4)->Quantity, 4);
  EXPECT_EQ(ConfigDataHelper::RewardItem(tables, 0, 1)->RewardType, E::RewardType::Accessory);
}

// The chest combines a choice of list, a choice of table and a quantity, so one opening uses the
// random generator for several decisions and the comparison covers them all.
TEST_F(ChestTest, SeededGeneratorRepeatsTheRoll) {
  auto chest = AddChest(3);
  chest->Rewards = NewMap<int32_t, List<Ref<M::RewardItem>>>();
  for (int32_t k = 0; k < 4; ++k) chest->Rewards->Add(k, NewList<Ref<M::RewardItem>>({ChestReward(k, 1)}));
  chest->AccessoryRewards = New<M::RandomRewardType>();
  chest->AccessoryRewards->Probabilities = NewArray<float>({0.5f, 0.5f});
  chest->AccessoryRewards->RandomRewards =
      NewList<Ref<M::RandomReward>>({Table({ChestReward(10, 1, 9)}), Table({ChestReward(20, 1, 9)})});
  // Collects ids and quantities instead of records, because drawn rewards are new records at each
  // opening and would not compare equal themselves.
  auto roll = [] {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int i = 0; i < 50; ++i) {
      auto rewards = ConfigDataHelper::OpenBattleChestId(3);
      for (const auto& r : *rewards) out.emplace_back(r->ItemId, r->Quantity);
    }
    return out;
  };
  RandomStream::Shared().Seed(7);
  auto first = roll();
  // The generator is shared state that the first run has moved on, so it must be seeded again
  // directly before the second run. A draw made between the seeding and the run would shift the
  // sequence.
  RandomStream::Shared().Seed(7);
  EXPECT_EQ(roll(), first);
}

}  // namespace
}  // namespace config_test
