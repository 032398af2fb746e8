// The napalm strike: its jets cross the field, and once the lead jet is within release distance
// of the player every bomb falls at once on the candidate points with the most ground bots
// around them; the run resets after its ten seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ProjectileFixture.h"
#include "battle/support/NapalmStrike.h"

namespace battle_test {
namespace {

constexpr int32_t kNapalm = 4;

class NapalmTest : public ProjectileFixture {
 protected:
  void SetUp() override {
    ProjectileFixture::SetUp();
    ProjectileTemplates::RegisterAll();
    napalm = New<BM::SupporterAttribute>();
    napalm->Quantity = 6;
    napalm->Damage = 500;
    napalm->Range = 6;
    napalm->Cooldown = 20;
    auto step = New<BM::SupporterUpgradeInfo>();
    step->SupporterAttribute = napalm;
    auto supporter = New<BM::Supporter>();
    supporter->Id = kNapalm;
    supporter->UpgradeInfos = NewList<Ref<BM::SupporterUpgradeInfo>>({step});
    config->Supporters = NewList<Ref<BM::Supporter>>({supporter});
    player->SupporterDatas = NewList<Ref<BM::SupporterData>>({New<BM::SupporterData>()});
    (*player->SupporterDatas)[0]->Id = kNapalm;
    manager = MakeManager();
    rig = MakeRig();
  }

  // A strike with four drop points of its own, 20 apart on the far side of the field.
  Ref<NapalmStrike> FourPointStrike() {
    Ref<GameObject> at = GameObject::Create("Napalm");
    at->GetTransform()->SetPosition({0, 0, 40});
    Ref<NapalmStrike> strike = NapalmStrike::Build(*at, Vector3::Zero());
    strike->bombs.clear();
    for (Vector3 p : kPoints) {
      strike->bombs.push_back(GameObject::Create("Point", at->GetTransform())->GetTransform());
      strike->bombs.back()->SetPosition(p);
    }
    return strike;
  }
  int IndexOf(const Ref<NapalmStrike>& strike, const Ref<Transform>& point) const {
    for (size_t i = 0; i < strike->bombs.size(); ++i)
      if (strike->bombs[i].Get() == point.Get()) return static_cast<int>(i);
    return -1;
  }
  std::vector<int> Chosen(const Ref<NapalmStrike>& strike) const {
    std::vector<int> out;
    for (const Ref<Transform>& p : strike->bombDropPos) out.push_back(IndexOf(strike, p));
    return out;
  }
  Ref<BotNetwork> Friend(Vector3 at) {
    auto spawn = FixtureSpawn(11, 1);
    spawn->FriendCount = 1;
    auto list = NewList<Ref<BM::BotSpawnConfig>>({spawn});
    std::vector<Ref<BM::EnemyStats>> all = manager->GetAllStat(list);
    for (auto& r : all) r->TimeSpawn = 0;
    std::vector<Ref<BotNetwork>> made =
        manager->SpawnBotCore(all, list, NewList<Vector3>({at}), BotManager::SpawnType::None, {}, true, 2);
    return made.empty() ? Ref<BotNetwork>() : made.front();
  }

  static constexpr Vector3 kPoints[4] = {{0, 0, 40}, {20, 0, 40}, {-20, 0, 40}, {0, 0, 60}};
  Ref<BM::SupporterAttribute> napalm;
  Ref<BotManager> manager;
  Ref<LocalPlayer> rig;
};

struct Layout {
  const char* name;
  std::vector<int> bots;  // per point: ground bots within the blast range
  std::vector<int> far;   // per point: bots there but out of the counting range or in the air
  bool oneFriend;         // one of the bots near the first point is friendly
  int32_t quantity;
  std::vector<int> expected;  // drop points by index, in release order
};

TEST_F(NapalmTest, TheBombsGoToTheDensestPointsFirstAndStartOverAtTheTop) {
  const std::vector<Layout> layouts = {
      {"four ranked points, six bombs", {1, 3, 2, 0}, {0, 0, 0, 0}, false, 6, {1, 2, 0, 3, 1, 2}},
      {"fewer bombs than points", {0, 1, 0, 4}, {0, 0, 0, 0}, false, 2, {3, 1}},
      {"aircraft and distant bots attract nothing", {2, 1, 0, 0}, {0, 0, 3, 0}, false, 3, {0, 1, 2}},
      {"a friendly ground bot counts like an enemy", {2, 1, 0, 0}, {0, 0, 0, 0}, true, 2, {0, 1}},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    for (const Ref<BotNetwork>& b : LiveBots()) manager->HideBot(b, false, 0);
    engine.Step();
    std::vector<Ref<BotNetwork>> made;
    for (size_t i = 0; i < 4; ++i) {
      for (int k = 0; k < layout.bots[i]; ++k) {
        const Vector3 at = kPoints[i] + Vector3(static_cast<float>(k) - 1, 0, 1.5f);
        made.push_back(layout.oneFriend && i == 0 && k == 0 ? Friend(at) : Bot(manager, at));
      }
      // Above the player's height + 5 (aircraft), or on the ground just past the range.
      for (int k = 0; k < layout.far[i]; ++k)
        made.push_back(Bot(manager, kPoints[i] + (k % 2 == 0 ? Vector3(0, 12, 0) : Vector3(0, 0, 6.5f))));
    }
    for (const Ref<BotNetwork>& b : made) {
      ASSERT_TRUE(b);
    }
    if (layout.oneFriend) {
      ASSERT_TRUE(made.front()->Kind()->IsFriend);
    }
    Ref<NapalmStrike> strike = FourPointStrike();
    napalm->Quantity = layout.quantity;
    strike->supporterAttribute = napalm;
    strike->GetBombDropPos();
    EXPECT_EQ(Chosen(strike), layout.expected);
  }
}

TEST_F(NapalmTest, WithNoGroundBotsTheBombsGoToDistinctRandomPointsOneFewerThanTheyAre) {
  Ref<NapalmStrike> strike = FourPointStrike();
  strike->supporterAttribute = napalm;
  // A dead bot and an aircraft are no candidates.
  Ref<BotNetwork> dead = Bot(manager, kPoints[0]);
  dead->BotTakeDamage(true, 1, 100000, false);
  Bot(manager, kPoints[1] + Vector3(0, 12, 0));
  for (int32_t quantity : {2, 4, 9}) {
    napalm->Quantity = quantity;
    strike->GetBombDropPos();
    std::vector<int> chosen = Chosen(strike);
    EXPECT_EQ(static_cast<int32_t>(chosen.size()), std::min(quantity, 3)) << quantity;
    EXPECT_EQ(std::set<int>(chosen.begin(), chosen.end()).size(), chosen.size()) << quantity;
    EXPECT_EQ(std::count(chosen.begin(), chosen.end(), -1), 0) << quantity;
  }
}

TEST_F(NapalmTest, ARunReleasesEveryBombNearThePlayerBurnsTheClusterAndResetsAfterTenSeconds) {
  auto trace = StartTrace();
  Ref<GameObject> at = GameObject::Create("Napalm");
  at->GetTransform()->SetPosition({0, 0, 42});
  Ref<NapalmStrike> strike = NapalmStrike::Build(*at, Vector3::Zero());
  engine.Step();
  ASSERT_EQ(strike->bombs.size(), 9u);
  // The cluster stands on ring point 3; a lone bot stands on the opposite ring point.
  const Vector3 dense = strike->bombs[3]->Position();
  const Vector3 lone = strike->bombs[7]->Position();
  std::vector<Ref<BotNetwork>> cluster;
  for (int k = 0; k < 3; ++k) cluster.push_back(Bot(manager, dense + Vector3(static_cast<float>(k) - 1, 0, 0), 400));
  Ref<BotNetwork> single = Bot(manager, lone, 400);
  Ref<BotNetwork> bystander = Bot(manager, {0, 0, 90}, 400);
  napalm->Quantity = 2;

  // Jets hidden and the ground picture shown until the call.
  for (const Ref<Transform>& jet : strike->jetsTrans) EXPECT_FALSE(jet->GetGameObject()->ActiveSelf());
  const float start = Time::TimeSinceStart();
  strike->Fire();
  for (const Ref<Transform>& jet : strike->jetsTrans) EXPECT_TRUE(jet->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return strike->bombDroped; }, 8));
  // Released as the lead jet, 40 up and starting 242 out, comes within 80 of the player.
  EXPECT_LT(Vector3::Distance(strike->jetsTrans[0]->Position(), rig->GetTransform()->Position()), 80.0f);
  EXPECT_NEAR(Time::TimeSinceStart() - start, (242 - std::sqrt(80.0f * 80.0f - 40.0f * 40.0f)) / 40.0f, 0.05f);
  EXPECT_EQ(strike->curentJet, 2);
  ASSERT_TRUE(RunUntil([&] { return Events(trace, "explosion").size() >= 2; }, 10));
  engine.RunFrames(30);

  // The two bombs fell on the two points with the most bots: the cluster's, then the lone bot's.
  const std::vector<TraceEvent> blasts = Events(trace, "explosion");
  ASSERT_EQ(blasts.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const nlohmann::json& at = blasts[i].data["at"];
    const Vector3 ground(at[0].get<float>(), 0, at[2].get<float>());
    EXPECT_LT(Vector3::Distance(ground, i == 0 ? dense : lone), 1.5f) << i;
    EXPECT_EQ(blasts[i].data["damage"].get<int>(), 500);
    EXPECT_TRUE(blasts[i].data["byPlayer"].get<bool>());
  }
  for (const Ref<BotNetwork>& b : cluster) EXPECT_TRUE(b->Dead);
  EXPECT_TRUE(single->Dead);
  EXPECT_FALSE(bystander->Dead);

  // Ten seconds after the call the jets are back at their start, hidden.
  ASSERT_TRUE(RunUntil([&] { return !strike->jetsTrans[0]->GetGameObject()->ActiveSelf(); }, 10));
  EXPECT_NEAR(Time::TimeSinceStart() - start, 10, 0.1f);
  EXPECT_TRUE(strike->jetdown->ActiveSelf());
  EXPECT_LT(Vector3::Distance(strike->jetsTrans[0]->Position(), strike->startJetPos->Position()), 0.01f);
  // The next run starts from the jet after the last one that released.
  strike->Fire();
  ASSERT_TRUE(RunUntil([&] { return strike->bombDroped; }, 8));
  EXPECT_EQ(strike->curentJet, 1);
}

TEST_F(NapalmTest, WithoutAnEquippedNapalmACallFliesNothing) {
  config->Supporters = NewList<Ref<BM::Supporter>>();
  Ref<GameObject> at = GameObject::Create("Napalm");
  Ref<NapalmStrike> strike = NapalmStrike::Build(*at, {0, 0, -40});
  engine.Step();
  strike->Fire();
  engine.RunFrames(300);
  EXPECT_FALSE(strike->bombDroped);
  for (const Ref<Transform>& jet : strike->jetsTrans) EXPECT_FALSE(jet->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace battle_test
