#include "../AirFixture.h"
#include "enemies/air/AircraftGroupMove.h"
#include "enemies/common/TemplateKit.h"

namespace enemies_test {
namespace {

// A formation member standing in for the aircraft kinds that fly in formation: it rides in its
// slot, counts its orders and leaves its leader's node when it dies.
class Wingman : public Component, public GroupAirPlane {
 public:
  Ref<BotNetwork> hub;
  Ref<Transform> body;
  int guns = 0, bombs = 0;
  bool seated = false;
  void SetAirPlaneOnGroup(Vector3) override { seated = true; }
  void SetAttackGun() override { ++guns; }
  void SetAttackBazoka() override { ++bombs; }
  Ref<Transform> GetTrans() override { return GetTransform(); }
  Ref<Transform> GetRotaBody() override { return body; }
  // Leaves the leader's node but keeps its world position, so the fallen member no longer moves
  // with the formation.
  void OnDead(bool dead) {
    if (dead) GetTransform()->SetParent(Ref<Transform>(), true);
  }

 protected:
  void OnEnable() override {
    // The template sets this field itself; the lookup covers a wingman enabled without it.
    if (!hub) hub = GetComponent<BotNetwork>();
    if (hub) hub->IsDead.AddListener(VelmorFW::EventDriven::Bind<&Wingman::OnDead>(this));
  }
  void OnDisable() override {
    // Has to name the same method and object as the call in OnEnable to match it. The pair keeps a
    // reused wingman from being notified twice.
    if (hub) hub->IsDead.RemoveListener(VelmorFW::EventDriven::Bind<&Wingman::OnDead>(this));
  }
};

class FormationTest : public AirFixture {
 protected:
  static constexpr int32_t kLeader = 99, kWingman = 100;

  void SetUp() override {
    AirFixture::SetUp();
    // The name is the wingman stat's Model with Bot/ in front.
    Templates::Register("Bot/test_wingman", [] {
      Ref<BotNetwork> hub = TemplateKit::BotRoot("test_wingman");
      auto w = hub->GetGameObject()->AddComponent<Wingman>();
      w->hub = hub;
      w->body = TemplateKit::Child(hub->GetTransform(), "Body", Vector3::Zero())->GetTransform();
      return hub->GetGameObject();
    });
    auto wingman = FixtureRifleman();
    wingman->Id = kWingman;
    wingman->Model = "test_wingman";
    wingman->Type = 9;
    wingman->health = 100;
    wingman->NotRespawn = true;
    wingman->TimeSpawn = 0;  // seated at once
    config->BotStats->push_back(wingman);
    auto leader = FixtureRifleman();
    leader->Id = kLeader;
    leader->Model = "enemy_formation_leader";
    leader->Type = 9;
    leader->moveSpeed = 0;  // the template's cruise speed
    leader->TimeSpawn = 0;
    leader->FireStyle = NewArray<float>({1.0f, 0.0f});  // gun runs only
    // One load of three wingmen, which become the three entries of the leader's list.
    auto members = New<BM::CarryAttribute>();
    members->Amount = 1;
    members->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kWingman, 3)});
    leader->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({members});
    config->BotStats->push_back(leader);
  }
  Ref<AircraftGroupMove> SpawnLeader() {
    Ref<BotNetwork> bot = SpawnOne(Manager(), kLeader, {0, 40, 250});
    if (!bot) return nullptr;
    // Set again after the spawn so each test starts from the same point.
    bot->GetTransform()->SetPosition({0, 40, 250});
    // Enough frames for members with a spawn time of 0 to appear and be seated.
    engine.RunFrames(8);
    return bot->GetComponent<AircraftGroupMove>();
  }
  static Ref<Wingman> Member(const AircraftGroupMove::BotValue& v) { return v.BotNet->GetComponent<Wingman>(); }
  // Members ride at the leader's height, so a pitched leader shifts their local height a little.
  static void ExpectInSlot(const Ref<Transform>& member, Vector3 slot) {
    EXPECT_NEAR(member->LocalPosition().x, slot.x, 0.3f);
    EXPECT_NEAR(member->LocalPosition().z, slot.z, 0.3f);
  }
};

TEST_F(FormationTest, MembersTakeTheirSlotsRegroupWhenOneDiesAndTheLastDeathKillsTheLeader) {
  Ref<AircraftGroupMove> leader = SpawnLeader();
  ASSERT_TRUE(leader);
  ASSERT_EQ(leader->ListAirPlane.size(), 3u);
  // Offsets in the leader's own space: one member 4.5 ahead, two 4.5 behind and 7 to either side.
  const Vector3 slots[] = {{0, 0, 4.5f}, {-7, 0, -4.5f}, {7, 0, -4.5f}};
  for (size_t i = 0; i < 3; ++i) {
    const auto& m = leader->ListAirPlane[i];
    EXPECT_EQ(m.airplaneTrans->Parent(), leader->GetTransform());
    ExpectInSlot(m.airplaneTrans, slots[i]);
    EXPECT_TRUE(Member(m)->seated);
  }
  // Copied before the first kill, because the list shrinks with each death and its indices shift.
  Ref<BotNetwork> front = leader->ListAirPlane[0].BotNet, left = leader->ListAirPlane[1].BotNet,
                  right = leader->ListAirPlane[2].BotNet;
  front->BotTakeDamage(true, 1, 1000, false);
  // Checked without stepping a frame, so the member must leave the list during the damage call.
  ASSERT_EQ(leader->ListAirPlane.size(), 2u);
  // Time for the remaining two to slide forward from z -4.5 to 0, level with the leader.
  RunSeconds(4.1f);
  // The pair's first slot (7, 0) pulls the nearer member, the one from (7, -4.5).
  ExpectInSlot(right->GetTransform(), {7, 0, 0});
  ExpectInSlot(left->GetTransform(), {-7, 0, 0});
  EXPECT_FALSE(leader->botNet->Dead);

  left->BotTakeDamage(true, 1, 1000, false);
  // One member is still flying, so the leader has to live on.
  EXPECT_FALSE(leader->botNet->Dead);
  right->BotTakeDamage(true, 1, 1000, false);
  // The leader took no damage itself; it dies inside the call that kills its last member.
  EXPECT_TRUE(leader->botNet->Dead);
  EXPECT_EQ(leader->currentState, AircraftGroupMove::state::OnDead);
  EXPECT_TRUE(leader->ListAirPlane.empty());
}

TEST_F(FormationTest, AGunRunOrdersEveryMemberOnceWithinEightyOfThePointAboveThePlayer) {
  Ref<AircraftGroupMove> leader = SpawnLeader();
  ASSERT_TRUE(leader);
  leader->currentState = AircraftGroupMove::state::ToGunAttackPos;
  // Already being at the destination ends this leg at once and turns the leader towards its
  // target.
  leader->des.destination = leader->GetTransform()->Position();
  ASSERT_TRUE(RunUntil([&] { return leader->attackOnCurrentTurn; }, 30));
  EXPECT_EQ(leader->currentState, AircraftGroupMove::state::ToTarget);
  EXPECT_LT(leader->distance, leader->disStartGunAttack);
  // Shows the order came on crossing the start distance: with 80, the value must lie between 77
  // and 80.
  EXPECT_GT(leader->distance, leader->disStartGunAttack - 3);
  ASSERT_TRUE(RunUntil([&] { return leader->currentState != AircraftGroupMove::state::ToTarget; }, 10));
  EXPECT_EQ(leader->currentState, AircraftGroupMove::state::ToBehindAfterAttack);
  // Counted only after the run has ended, so a repeated order during the approach would show as 2.
  for (const auto& m : leader->ListAirPlane) {
    EXPECT_EQ(Member(m)->guns, 1);
    EXPECT_EQ(Member(m)->bombs, 0);
  }
}

}  // namespace
}  // namespace enemies_test
