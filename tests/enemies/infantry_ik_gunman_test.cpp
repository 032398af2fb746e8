// The gunman aimed by inverse kinematics: the turn at twice his walking rate, the look-at slide
// onto the player at 15 m/s, one shot of AttackTime with its hit half-way, the slide back and the
// walk on; his death drops the aim and leaves the gun in his right hand.
#include "InfantryFixture.h"
#include "enemies/infantry/BotIKMove.h"

namespace enemies_test {
namespace {

using VelmorFW::EventDriven::Bind;

class IKGunmanTest : public InfantryFixture {
 protected:
  Ref<BotIKMove> Gunman(std::initializer_list<Vector3> destinations) {
    Ref<BotNetwork> bot = SpawnKind(kIKGunman, kStart, destinations);
    return bot ? bot->GetComponent<BotIKMove>() : nullptr;
  }
  static bool Aiming(const Ref<BotIKMove>& m) { return m->botAction.Contains("MoveLootAtPos"); }
};

TEST_F(IKGunmanTest, HeTurnsSlidesHisAimOntoThePlayerFiresOnceAndWalksOn) {
  Ref<BotIKMove> m = Gunman({{35, 0, 42}, {35, 0, 15}});
  ASSERT_TRUE(m);
  Tally hits;
  m->botNet->Fire.AddListener(Bind<&Tally::On>(&hits));
  ASSERT_TRUE(RunUntil([&] { return Walking(m); }, 0.5f));
  EXPECT_FLOAT_EQ(m->ator->GetFloat("MoveValue"), 1);
  EXPECT_EQ(m->controllerIK->lookAtWeight, 0);
  ASSERT_TRUE(RunUntil([&] { return !Walking(m); }, 20));
  // At the stop he turns at twice his walking rate, then aims.
  EXPECT_EQ(m->botAction.Count("RotaToTarget"), 1u);
  const Quaternion before = m->GetTransform()->Rotation();
  engine.Step();
  if (m->botAction.Contains("RotaToTarget")) {
    EXPECT_NEAR(Quaternion::Angle(before, m->GetTransform()->Rotation()), 2 * m->rotaSpeed * kFrame, 0.05f);
  }
  ASSERT_TRUE(RunUntil([&] { return Aiming(m); }, 5));
  EXPECT_FLOAT_EQ(m->ator->GetFloat("MoveValue"), 0);
  EXPECT_EQ(m->controllerIK->lookAtWeight, 1);
  // The slide covers the distance at 15 m/s before the flash.
  const float slide = Vector3::Distance(m->LootAtObj->Position(), m->LootAtPos) / BotIKMove::kAimSlide;
  int frames = 0;
  while (!m->muzzle->ActiveSelf() && frames < 600) {
    engine.Step();
    ++frames;
  }
  EXPECT_NEAR(frames * kFrame, slide, 2 * kFrame);
  EXPECT_EQ(m->LootAtObj->Position(), m->LootAtPos);
  // The flash lasts AttackTime (2 s); the hit comes half-way.
  RunSeconds(0.98f);
  EXPECT_EQ(hits.n, 0);
  RunSeconds(0.04f);
  EXPECT_EQ(hits.n, 1);
  RunSeconds(0.95f);
  EXPECT_TRUE(m->muzzle->ActiveSelf());
  RunSeconds(0.05f);
  EXPECT_FALSE(m->muzzle->ActiveSelf());
  // The aim slides back to its rest place, and he walks on (toward the other destination, when
  // the house's pick falls on the one he stands at).
  ASSERT_TRUE(RunUntil([&] { return Walking(m); }, 10));
  EXPECT_EQ(m->LootAtObj->LocalPosition(), m->movePos);
  EXPECT_EQ(m->controllerIK->lookAtWeight, 0);
  EXPECT_EQ(m->botAction.Count("BotMoveAction"), 1u);
  m->botNet->Fire.RemoveListener(Bind<&Tally::On>(&hits));
}

TEST_F(IKGunmanTest, HisDeathDropsTheAimAndLeavesTheGunInHisRightHand) {
  Ref<BotIKMove> m = Gunman({{35, 0, 42}});
  ASSERT_TRUE(RunUntil([&] { return Aiming(m); }, 20));
  engine.RunFrames(5);
  const Vector3 aim = m->LootAtObj->Position();
  // The pass pins the hands to the grips while he lives.
  EXPECT_EQ(m->ator->IKRecord().goals[static_cast<size_t>(AvatarIKGoal::RightHand)].positionWeight, 1);
  Kill(m->botNet);
  EXPECT_EQ(m->GunRoot->Parent(), m->RightHand);
  EXPECT_FALSE(m->controllerIK->IsActiveAndEnabled());
  EXPECT_EQ(m->ator->GetLayerWeight(1), 0);
  EXPECT_EQ(m->ator->GetLayerWeight(2), 0);
  EXPECT_TRUE(m->ator->GetBool("IsDead"));
  RunSeconds(3);
  EXPECT_EQ(m->LootAtObj->Position(), aim);
  EXPECT_FALSE(m->muzzle->ActiveSelf());
  // A new life starts with the gun and the aim back in place.
  Manager()->HideBot(m->botNet, false, 0);
  Ref<BotIKMove> again = Gunman({{35, 0, 42}});
  EXPECT_NE(again->GunRoot->Parent(), again->RightHand);
  EXPECT_TRUE(again->controllerIK->IsActiveAndEnabled());
}

}  // namespace
}  // namespace enemies_test
