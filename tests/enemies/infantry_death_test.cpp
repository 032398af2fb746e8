// What a soldier's death does with the body, by "DeadType": detached at once or later, dropped to
// the mesh, left to the air carrier, settled on the ground ahead; and a blast that throws a
// walking soldier's body away from it; the heavy soldier's death look, driven by his death clip's
// events, and its reset for his next life.
#include "InfantryFixture.h"
#include "enemies/infantry/SoldierHeavyMove.h"

namespace enemies_test {
namespace {

TEST_F(InfantryFixture, EachDeadTypeHandlesTheBodyItsOwnWay) {
  struct Row {
    int deadType;
    float detachAfter;  // seconds after the death; negative: never (within 2 s)
    bool onGround;      // the body ends on the ground below its seat
    bool landed;        // the fall's end was reported
  };
  const Row rows[] = {
      {0, 0, false, false},  {1, 0, false, false},   {2, 0, false, false},    {3, 0, false, false},
      {4, 0.5f, true, true}, {5, -1, false, false},  {6, 0.3f, false, false}, {7, 0.3f, false, false},
      {8, 0, true, true},    {9, 0.3f, true, false},
  };
  float x = 20;
  for (const Row& r : rows) {
    SCOPED_TRACE("DeadType " + std::to_string(r.deadType));
    x += 3;
    Ref<BotNetwork> bot = SpawnHeavy({x, 0, 20}, {{35, 0, 42}});
    Ref<SoldierHeavyMove> heavy = Heavy(bot);
    SeatUnder(bot, {x, 3, 20});
    engine.Step();
    heavy->ator->SetFloat("DeadType", static_cast<float>(r.deadType));
    Kill(bot);
    ASSERT_TRUE(bot->Dead);
    float detached = -1;
    for (int frame = 0; frame <= 120; ++frame) {
      if (detached < 0 && !bot->GetTransform()->Parent()) detached = frame * kFrame;
      engine.Step();
    }
    if (r.detachAfter < 0) {
      EXPECT_LT(detached, 0);
    } else {
      EXPECT_GE(detached, r.detachAfter - 1e-4f);
      EXPECT_LE(detached, r.detachAfter + 2 * kFrame);
    }
    EXPECT_NEAR(bot->GetTransform()->Position().y, r.onGround ? 0 : 3, 0.05f);
    EXPECT_EQ(heavy->Landed, r.landed);
    EXPECT_FALSE(heavy->IsInvoking("CheckParent"));
  }
}

TEST_F(InfantryFixture, ABlastFromTheRightLaysTheBodyOnTheGroundSixMetresToTheLeft) {
  // Two blocks on the ground layer: 1 m high on the soldier's left, 2 m high on his right.
  for (auto [centre, height] : {std::pair{Vector3{29, 0, 28}, 1.0f}, std::pair{Vector3{41, 0, 28}, 2.0f}}) {
    Ref<GameObject> block = GameObject::Create("Block");
    block->GetTransform()->SetPosition(centre + Vector3{0, height / 2, 0});
    block->AddComponent<BoxCollider>()->SetSize({2, height, 2});
  }
  Ref<BotNetwork> bot = SpawnHeavy(kStart, {kStart});
  Ref<SoldierHeavyMove> heavy = Heavy(bot);
  RunSeconds(0.5f);
  bot->GetTransform()->SetRotation(Quaternion::Identity());
  bot->GetDeadByExplosionType(kStart + Vector3{5, 0, 0}, 0);
  Kill(bot);
  RunSeconds(0.7f);
  EXPECT_NEAR(heavy->ator->GetFloat("ExplosionDead"), 4, 0.01f);
  EXPECT_EQ(DeadType(heavy), 7);
  EXPECT_NEAR(bot->GetTransform()->Position().y, 1, 1e-3f);
  EXPECT_FALSE(heavy->botAgent->Enabled());
}

TEST_F(InfantryFixture, ASeatedSoldierKeepsItsDeathKindInABlast) {
  Ref<BotNetwork> bot = SpawnHeavy(kStart, {kStart});
  Ref<SoldierHeavyMove> heavy = Heavy(bot);
  SeatUnder(bot, kStart);
  heavy->SetStartOnBoad();
  bot->GetDeadByExplosionType(kStart + Vector3{5, 0, 0}, 0);
  Kill(bot);
  RunSeconds(0.7f);
  EXPECT_EQ(DeadType(heavy), 3);
  EXPECT_EQ(heavy->ator->GetFloat("ExplosionDead"), 0);
}

TEST_F(InfantryFixture, TheHeavySoldiersDeathLookDropsHisWeaponAndIsUndoneForHisNextLife) {
  Ref<BotNetwork> bot = SpawnHeavy(kStart, {kStart});
  auto look = bot->GetComponent<SoldierHeavyMove>()->deadEffect;
  ASSERT_TRUE(look && look->weaponFake);
  Kill(bot);
  // The death clip's events, as the clip calls them.
  for (const char* event : {"DeadStep2_On", "DropWeaponOnDead", "FinalStep"}) ASSERT_TRUE(look->CallOperation(event));
  EXPECT_TRUE(look->deadSteps[0]->ActiveSelf());
  EXPECT_FALSE(look->weaponFake->Parent());
  RunSeconds(SuperSoldat_DeadEffect::kDropTime + 0.1f);
  NavMeshHit ground;
  ASSERT_TRUE(NavMesh::SamplePosition(look->weaponFake->Position(), ground, 2, NavMesh::AllAreas));
  EXPECT_NEAR(look->weaponFake->Position().y, ground.position.y + look->landPosOffset, 1e-3f) << "on the ground";
  // A pooled soldier's next life: weapon back in the hands, death steps hidden.
  bot->GetGameObject()->SetActive(false);
  bot->GetGameObject()->SetActive(true);
  EXPECT_EQ(look->weaponFake->Parent(), look->weaponParent);
  EXPECT_TRUE(look->weaponFake->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(look->weaponFake->LocalPosition() == Vector3::Zero());
  EXPECT_FALSE(look->deadSteps[0]->ActiveSelf());
  EXPECT_TRUE(look->center->ActiveSelf());
}

}  // namespace
}  // namespace enemies_test
