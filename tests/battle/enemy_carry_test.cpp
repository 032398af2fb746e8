// Spawning one bot by its statistics id where the bot manager chooses, and the expansion of a
// carrier's carry list (each entry Amount times, each config WeightCount times) as a whole and
// one entry at a time, with the copy of the list the caller keeps.
#include <gtest/gtest.h>

#include "BotsFixture.h"
#include "battle/enemy/TUtilities.h"

namespace battle_test {
namespace {

using CarryTest = BotsFixture;

Ref<BM::BotSpawnConfig> Unit(int32_t statId, int32_t weight) {
  auto c = New<BM::BotSpawnConfig>();
  c->StatId = statId;
  c->WeightCount = weight;
  return c;
}

Ref<BM::CarryAttribute> Entry(int32_t amount, std::vector<Ref<BM::BotSpawnConfig>> configs) {
  auto e = New<BM::CarryAttribute>();
  e->Amount = amount;
  e->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>();
  for (auto& c : configs) e->BotStatConfig->push_back(c);
  return e;
}

std::vector<int32_t> Ids(const List<Ref<BM::BotSpawnConfig>>& configs) {
  std::vector<int32_t> out;
  for (const auto& c : *configs) out.push_back(c->StatId);
  return out;
}

TEST_F(CarryTest, ACarryListExpandsEachEntryByItsAmountAndEachConfigByItsWeight) {
  auto noConfigs = New<BM::CarryAttribute>();
  noConfigs->Amount = 3;
  struct Row {
    const char* what;
    List<Ref<BM::CarryAttribute>> carry;
    std::vector<int32_t> expected;
  };
  const Row rows[] = {
      {"two rounds of a, b, b, b",
       NewList<Ref<BM::CarryAttribute>>({Entry(2, {Unit(1, 1), Unit(2, 3)})}),
       {1, 2, 2, 2, 1, 2, 2, 2}},
      {"entries in order, zero amounts and weights add nothing",
       NewList<Ref<BM::CarryAttribute>>(
           {Entry(0, {Unit(9, 5)}), Entry(1, {Unit(3, 0), Unit(4, 2)}), noConfigs, Entry(1, {Unit(5, 1)})}),
       {4, 4, 5}},
      {"an absent list", List<Ref<BM::CarryAttribute>>(), {}},
  };
  for (const Row& r : rows)
    EXPECT_EQ(Ids(TUtilities::GetListBotSpawnConfigCarryAttributes(r.carry)), r.expected) << r.what;
}

TEST_F(CarryTest, ABotsCarryIsReadWholeOrOneEntryAtATimeFromACopy) {
  Stats(11).CarryAttributes =
      NewList<Ref<BM::CarryAttribute>>({Entry(1, {Unit(11, 2)}), Entry(2, {Unit(12, 1), Unit(13, 1)})});
  Ref<BotManager> manager = MakeManager();
  Ref<BotNetwork> carrier = SpawnOne(manager, 11, {0, 0, 10});
  ASSERT_TRUE(carrier);
  EXPECT_EQ(*TUtilities::GetListBotIDOnCarryAttributes(carrier), (std::vector<int32_t>{11, 11, 12, 13, 12, 13}));

  List<Ref<BM::CarryAttribute>> kept;
  EXPECT_EQ(Ids(TUtilities::GetListBotInCarryAttributesItem(carrier, 1, kept)), (std::vector<int32_t>{12, 13, 12, 13}));
  ASSERT_TRUE(kept);
  ASSERT_EQ(kept->size(), 2u);
  EXPECT_NE((*kept)[0].Get(), (*Stats(11).CarryAttributes)[0].Get()) << "a copy, not the statistics' own entries";
  // An index past the end gives nothing, but the copy is still handed over.
  List<Ref<BM::CarryAttribute>> past;
  EXPECT_TRUE(TUtilities::GetListBotInCarryAttributesItem(carrier, 2, past)->empty());
  EXPECT_TRUE(past && past->size() == 2u);
  // A bot that carries nothing leaves the caller's list alone.
  Stats(12).CarryAttributes = {};
  Ref<BotNetwork> plain = SpawnOne(manager, 12, {4, 0, 10});
  List<Ref<BM::CarryAttribute>> untouched;
  EXPECT_TRUE(TUtilities::GetListBotInCarryAttributesItem(plain, 0, untouched)->empty());
  EXPECT_FALSE(untouched);
  EXPECT_TRUE(TUtilities::GetListBotIDOnCarryAttributes(Ref<BotNetwork>())->empty());
}

TEST_F(CarryTest, OneBotSpawnsByItsStatisticsIdWhereTheManagerChooses) {
  EXPECT_FALSE(TUtilities::SpawmBotByID(11)) << "no bot manager yet";
  StartBattle();
  engine.Step();
  const size_t before = Manager()->Bots.size();
  Ref<BotNetwork> bot = TUtilities::SpawmBotByID(11);
  ASSERT_TRUE(bot);
  ASSERT_TRUE(bot->state && bot->state->enemyStats);
  EXPECT_EQ(bot->state->enemyStats->Id, 11);
  EXPECT_EQ(Manager()->Bots.size(), before + 1);
  EXPECT_NE(bot->GetTransform()->Position(), Vector3(0, -1, 0)) << "placed at a spawn point of the map";
  EXPECT_FALSE(TUtilities::SpawmBotByID(-1));
  EXPECT_FALSE(TUtilities::SpawmBotByID(999)) << "an id the configuration does not know";
}

}  // namespace
}  // namespace battle_test
