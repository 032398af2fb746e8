/*
 * Flies a troop helicopter through its whole drop and checks each stage in turn: approach,
 * descent, hover, soldiers down the rope, climb and departure. The fixture registers helicopter
 * kinds that differ in model, load and damage floor, and spawns one by id with its delayed set-up
 * already run. The test steps the engine until the mover's currentState reaches the next stage,
 * with a time limit on each wait, so every stage builds on the one before. Soldiers are followed
 * by polling the mover's lists as frames pass.
 */
#include "AirFixture.h"
#include "CarrierFixture.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "enemies/air/BellUHFloatBody.h"
#include "enemies/air/BellUHMove.h"
#include "enemies/air/BoeingV22_Rope_Move.h"
#include "enemies/models/HelicopterTemplates.h"

namespace enemies_test {
namespace {

using VelmorFW::EventDriven::Bind;

class RopeHelicopterTest : public AirFixture {
 protected:
  static constexpr int32_t kBell = 960, kTransportBell = 961, kV22 = 962;

  void SetUp() override {
    AirFixture::SetUp();
    AddHelicopter(kBell, HelicopterTemplates::kBellUH, 3, 4);
    AddHelicopter(kTransportBell, HelicopterTemplates::kBellUH, 1, 0);
    AddHelicopter(kV22, HelicopterTemplates::kV22Rope, 2, 4);
    kills = std::make_shared<KillLog>();
    Manager()->SocketO_BotDie.AddListener(Bind<&KillLog::OnBotDie>(kills));
  }
  // A helicopter kind carrying `riflemen` riflemen; a damage floor of 0 makes it a pure transport.
  void AddHelicopter(int32_t id, const char* model, int riflemen, float damageMinPercent) {
    auto s = FixtureRifleman();
    s->Id = id;
    s->Model = model;
    s->Type = 9;
    s->health = 500;
    // A speed of 0 here does not ground the helicopter: the test still sees it fly in, descend and
    // climb.
    s->moveSpeed = 0;
    s->damageMinPercent = damageMinPercent;
    s->TimeSpawn = 0;
    auto load = New<BM::CarryAttribute>();
    load->Amount = 1;
    load->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kRifle, riflemen)});
    s->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({load});
    config->BotStats->push_back(s);
  }
  template <class Mover>
  Ref<Mover> Spawn(int32_t id, Vector3 at = {0, 40, 200}) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), id, at);
    if (!bot) return nullptr;
    // Placed before the frames run, so the delayed set-up starts from this position and heading.
    bot->GetTransform()->SetPositionAndRotation(at, Quaternion::Euler(0, 180, 0));
    engine.RunFrames(8);  // the set-up runs 0.1 s after enabling
    return bot->GetComponent<Mover>();
  }
  // On its own feet: alive, no longer parented to the rope, and steering by an enabled agent. A
  // soldier without a state or controller counts as not walking.
  static bool Walking(const Ref<BotNetwork>& soldier) {
    Ref<EnemyNavMesh> nav = soldier->state ? soldier->state->NavMeshController() : nullptr;
    return !soldier->Dead && !soldier->GetTransform()->Parent() && nav && nav->IsnavMeshAgentEnabled();
  }
  std::shared_ptr<KillLog> kills;
};

TEST_F(RopeHelicopterTest, TheTroopHelicopterDescendsHoversRopesItsSoldiersDownAndClimbsAway) {
  Ref<BellUHMove> heli = Spawn<BellUHMove>(kBell);
  ASSERT_TRUE(heli);
  EXPECT_EQ(heli->totalBotSpawm, 3);
  EXPECT_EQ(heli->currentState, BellUHMove::state::ToMoveInPos1);
  EXPECT_FALSE(heli->SpawmBotOnly);
  // The approach: in to 0.8 of the way, then to the start of the descent and down to the drop hover.
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == BellUHMove::state::ToStartLandPos; }, 25));
  EXPECT_NEAR(heli->startLandPos.y, heli->DropSoldierPos.y + 11, 1e-3f);
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == BellUHMove::state::ToWaitDropSoldier; }, 45));
  ASSERT_TRUE(RunUntil([&] { return heli->waitDropSoldier; }, 5));
  const Ref<Transform> node = heli->GetTransform();
  EXPECT_LT(Vector3::Distance(node->Position(), heli->DropSoldierPos), 4);
  RunSeconds(1);
  EXPECT_TRUE(heli->floatBody->Enabled()) << "the body bobs while it hovers";

  // Three soldiers come down one after another, 0.8 s to seat each and the 1 s pause between
  // them, and walk off on the mesh.
  std::vector<std::pair<Ref<BotNetwork>, float>> roped;
  // Notes each soldier once, at the first poll that finds it on the rope, so `roped` is in order
  // of descent.
  auto watch = [&] {
    for (const Ref<BotNetwork>& b : heli->CurrentBotOnRope)
      if (std::none_of(roped.begin(), roped.end(), [&](const auto& r) { return r.first == b; }))
        roped.emplace_back(b, Time::TimeSinceLevelLoad());
  };
  ASSERT_TRUE(RunUntil(
      [&] {
        watch();
        // Both must be empty: a bare rope alone may just be the pause between two soldiers.
        return heli->listBotID->empty() && heli->CurrentBotOnRope.empty();
      },
      20));
  ASSERT_EQ(roped.size(), 3u);
  // 0.8 + 1 = 1.8 s between neighbours, so the third follows the first by about 3.6 s.
  EXPECT_NEAR(roped[1].second - roped[0].second, 1.8f, 0.05f);
  EXPECT_NEAR(roped[2].second - roped[1].second, 1.8f, 0.05f);
  RunSeconds(1.5f);
  for (const auto& [soldier, at] : roped) {
    EXPECT_TRUE(Walking(soldier));
    EXPECT_LT(soldier->GetTransform()->Position().y, 0.5f);
  }
  const Vector3 before = roped[0].first->GetTransform()->Position();
  RunSeconds(1);
  EXPECT_GT(Vector3::Distance(before, roped[0].first->GetTransform()->Position()), 0.5f) << "it walks on";
  EXPECT_TRUE(kills->kills.empty());

  // The rope rolls up and the helicopter climbs 3 above its hover before it flies on.
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == BellUHMove::state::ToFlyUpPos; }, 8));
  // Read as the climb begins, while the node is still near its hover height; later its own y would
  // have risen and the difference of 3 would be lost.
  const float climbTo = heli->flyUpHight;
  EXPECT_NEAR(climbTo, node->Position().y + 3, 0.1f);
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == BellUHMove::state::ToAffterFlyUp; }, 10));
  EXPECT_GT(node->Position().y, climbTo);
  EXPECT_NEAR(heli->ropeAtor->GetTransform()->LocalScale().y, 0, 1e-3f);
  ASSERT_TRUE(RunUntil([&] { return heli->currentState == BellUHMove::state::ToBehindPos; }, 25));
  EXPECT_FALSE(heli->botNet->Dead);
}

}  // namespace
}  // namespace enemies_test
