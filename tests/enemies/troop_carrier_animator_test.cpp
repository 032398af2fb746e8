// The animator of a troop carrier on the navigation mesh: the moving flag and engine volume by the
// path left, the door and the unloading on arrival, and afterwards either the drive to a hiding
// point and the exit without a kill, or the fight from where it stands.
#include "CarrierFixture.h"
#include "battle/enemy/EnemyCarry.h"
#include "battle/enemy/EnemyNavMesh.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/infantry/DesantAnimatorController.h"
#include "engine/anim/Controller.h"
#include "engine/physics/Physics.h"

namespace enemies_test {
namespace {

constexpr int32_t kTruck = 80, kFightingTruck = 81;

// Door closed by default; the two triggers open and close it.
std::shared_ptr<AnimatorController> DoorController() {
  // IsMoving drives no transition here; it exists so that a test can read back what the animator
  // component set.
  auto c = std::make_shared<AnimatorController>("TroopTruck");
  c->AddBool("IsMoving");
  c->AddTrigger("OpenDoor");
  c->AddTrigger("CloseDoor");
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  base.AddState("Closed", std::make_shared<AnimationClip>("Closed", 1, WrapMode::Loop));
  base.AddState("Open", std::make_shared<AnimationClip>("Open", 1, WrapMode::Loop));
  base.AddTransition("Closed", "Open").If("OpenDoor");
  base.AddTransition("Open", "Closed").If("CloseDoor");
  return c;
}

// A truck driven by the navigation mover, with its carry component and one of the two animators.
template <class Animation>
Ref<GameObject> BuildTroopTruck(const std::string& model) {
  // Animation may be any component with the fields bot, animator and audioSource, which are filled
  // in at the end.
  Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rootTrans = root->GetTransform();
  Ref<GameObject> body = TemplateKit::Child(rootTrans, "Body", {0, 1, 0});
  body->SetTag("Body");
  body->AddComponent<BoxCollider>()->SetSize({2.4f, 2, 5});
  hub->legal = TemplateKit::Part(rootTrans, "legal", {0, 2, 0});
  auto agent = root->AddComponent<NavMeshAgent>();
  agent->radius = 1;
  agent->speed = 8;
  // The agent starts switched off; SpawnTruck turns it on through the mover once the truck stands
  // at its start.
  agent->SetEnabled(false);
  root->AddComponent<EnemyNavMesh>()->navMeshAgent = agent;
  auto carry = root->AddComponent<EnemyCarry>();
  carry->spawnPoint = TemplateKit::Part(rootTrans, "Riders", {2, 0, 0});
  carry->waitTime = 0.2f;
  carry->timeSpawnBot = 0.3f;
  carry->hideTime = 1;
  carry->botNet = hub;
  // Hub and carry component point at each other: the component reaches its bot through botNet, and
  // the tests reach the load through truck->carry.
  hub->carry = carry;
  auto animator = root->AddComponent<Animator>(DoorController());
  auto audio = root->AddComponent<AudioSource>();
  auto desant = root->AddComponent<Animation>();
  desant->bot = hub;
  desant->animator = animator;
  desant->audioSource = audio;
  return root;
}

// Adds two truck kinds to the carrier fixture, alike but for their animator component and their
// load. The tests order drives by hand and read the outcome from the door state, the live bots and
// the kill count.
class TroopCarrierAnimatorTest : public CarrierFixture {
 protected:
  // The base set-up comes first, since config is used right after it.
  void SetUp() override {
    CarrierFixture::SetUp();
    for (auto [id, model] :
         {std::pair{kTruck, "enemy_test_troop_truck"}, std::pair{kFightingTruck, "enemy_test_fighting_truck"}}) {
      auto s = FixtureJeep();
      s->Id = id;
      s->Model = model;
      s->TimeSpawn = 0;
      config->BotStats->push_back(s);
    }
    // Only kTruck gets a load, two soldiers of kind kHeavy. The fighting truck is left without
    // one, which its own test asserts before relying on it.
    Stats(kTruck).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({Carried({FixtureSpawn(kHeavy, 2)})});
    // SetUp runs before each test but the template registry outlives them, so the names are
    // registered once. Both are added together, so finding the first vouches for the second. Each
    // name is "Bot/" followed by the kind's Model.
    if (!Templates::Contains("Bot/enemy_test_troop_truck")) {
      Templates::Register("Bot/enemy_test_troop_truck",
                          [] { return BuildTroopTruck<DesantAnimatorController>("enemy_test_troop_truck"); });
      Templates::Register("Bot/enemy_test_fighting_truck",
                          [] { return BuildTroopTruck<DesantFireAnimatorController>("enemy_test_fighting_truck"); });
    }
  }

  Ref<BotNetwork> SpawnTruck(int32_t id) {
    Ref<BotNetwork> bot = SpawnOne(Manager(), id, kStart);
    // Puts the truck exactly at kStart and facing forward, because the path length test measures
    // its destinations from there.
    bot->GetTransform()->SetPositionAndRotation(kStart, Quaternion::Identity());
    // The only hiding point on offer, so the tests know in advance where a truck that hides must
    // go.
    bot->state->hidePointList = {{.Hide = {48, 0, 15}, .LookPositions = {}}};
    // The test drives it by hand.
    bot->state->aiActive = false;
    Nav(bot)->SetAgentActive(true);
    engine.RunFrames(2);
    return bot;
  }
  static Ref<EnemyNavMesh> Nav(const Ref<BotNetwork>& bot) { return bot->state->NavMeshController(); }
  // The default type is also what DoorOpen asks for on the fighting truck, so that lookup has to
  // find a DesantFireAnimatorController too.
  template <class Animation = DesantAnimatorController>
  static Ref<Animation> Desant(const Ref<BotNetwork>& bot) {
    return bot->GetComponent<Animation>();
  }
  // Reads the state reached on layer 0, the one layer DoorController adds, and not the triggers: a
  // door that has been told to open counts only once the state has changed.
  static bool DoorOpen(const Ref<BotNetwork>& bot) {
    return Desant(bot)->animator->GetCurrentAnimatorStateInfo(0).IsName("Open");
  }
  // Counts live bots of one kind; the comparison adds 1 for a match and 0 otherwise.
  int LiveOfKind(int32_t id) const {
    int n = 0;
    for (const Ref<BotNetwork>& b : LiveBots()) n += b->Kind()->Id == id;
    return n;
  }
};

TEST_F(TroopCarrierAnimatorTest, TheCarrierCountsAsMovingOnlyWithMoreThanTwoUnitsOfPathLeft) {
  struct Case {
    float left;
    bool moving;
    float volume;
  };
  // One case on each side of the limit: 1.5 units left is standing at half volume, 2.5 is moving
  // at full volume.
  for (const Case c : {Case{1.5f, false, 0.5f}, Case{2.5f, true, 1}}) {
    Ref<BotNetwork> truck = SpawnTruck(kTruck);
    const Ref<NavMeshAgent>& agent = Nav(truck)->navMeshAgent;
    agent->SetDestination(kStart + Vector3{0, 0, c.left});
    // Holds the truck in place, so the path left stays at the chosen length while the animator
    // reads it.
    agent->SetIsStopped(true);
    engine.RunFrames(2);
    auto desant = Desant(truck);
    EXPECT_EQ(desant->IsMove, c.moving) << c.left << " units left";
    EXPECT_EQ(desant->animator->GetBool("IsMoving"), c.moving) << c.left << " units left";
    EXPECT_FLOAT_EQ(desant->audioSource->Volume(), c.volume) << c.left << " units left";
    // The next case spawns at the same spot, so this truck is taken away first.
    truck->GetGameObject()->SetActive(false);
  }
}

TEST_F(TroopCarrierAnimatorTest, ItUnloadsAtItsStopThenHidesAtAHidingPointWithoutAKill) {
  Ref<BotNetwork> truck = SpawnTruck(kTruck);
  auto desant = Desant(truck);
  // The truck must be seen moving before it arrives; the checks after ten frames confirm that the
  // door is still shut on the way.
  Nav(truck)->SetMoveDestination({35, 0, 44}, true, true);
  engine.RunFrames(10);
  EXPECT_TRUE(desant->IsMove);
  EXPECT_FLOAT_EQ(desant->audioSource->Volume(), 1);
  EXPECT_FALSE(DoorOpen(truck));
  ASSERT_TRUE(RunUntil([&] { return DoorOpen(truck); }, 10)) << "the door opens on arrival";
  EXPECT_LT(Flat(truck->GetTransform()->Position(), {35, 0, 44}), 1.5f);
  // Half a second with the door open, then the soldiers come out.
  engine.RunFrames(static_cast<int>(0.4f / kFrame));
  // 0.4 s after the door opened is still short of the half second, so nobody may be out and
  // isSpawn must not be set yet.
  EXPECT_EQ(LiveOfKind(kHeavy), 0);
  EXPECT_FALSE(desant->isSpawn);
  ASSERT_TRUE(RunUntil([&] { return LiveOfKind(kHeavy) == 2; }, 2));
  EXPECT_TRUE(desant->isSpawn);
  EXPECT_TRUE(DoorOpen(truck)) << "open while they get out";
  // Once they are out the door closes and the truck drives to its hiding point.
  ASSERT_TRUE(RunUntil([&] { return !DoorOpen(truck); }, 5));
  // Still two after the door has closed: a second unloading would make it four.
  EXPECT_EQ(LiveOfKind(kHeavy), 2) << "unloaded once";
  // The order to hide must already be given by the time the door is seen closed.
  EXPECT_LT(Flat(Nav(truck)->navMeshAgent->Destination(), {48, 0, 15}), 0.5f);
  ASSERT_TRUE(RunUntil([&] { return Nav(truck)->CanStopByDistance(); }, 15));
  EXPECT_LT(Flat(truck->GetTransform()->Position(), {48, 0, 15}), 1.5f);
  // It stands there a while, then leaves the battle; nobody is credited with it.
  engine.RunFrames(static_cast<int>(5 / kFrame));
  // Still there 5 s after the stop and gone within 3 more, so the stand at the hiding point lasts
  // between 5 and 8 s.
  EXPECT_TRUE(truck->GetGameObject()->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return !truck->GetGameObject()->ActiveSelf(); }, 3));
  EXPECT_EQ(kills->Of(kTruck), 0);
  // The truck leaves by being deactivated, not by dying, so neither Dead nor the kill count
  // changes.
  EXPECT_FALSE(truck->Dead);
  EXPECT_FALSE(DoorOpen(truck));
}

TEST_F(TroopCarrierAnimatorTest, AnEmptyFightingCarrierOpensAndClosesItsDoorOnArrivalAndFights) {
  Ref<BotNetwork> truck = SpawnTruck(kFightingTruck);
  ASSERT_FALSE(truck->carry->HaveCarryConfig());
  Nav(truck)->SetMoveDestination({35, 0, 44}, true, true);
  ASSERT_TRUE(RunUntil([&] { return DoorOpen(truck); }, 10));
  // SpawnTruck switched the AI off, so the change to true below comes from the carrier itself, and
  // only after the door has closed again.
  EXPECT_FALSE(truck->state->aiActive);
  ASSERT_TRUE(RunUntil([&] { return !DoorOpen(truck); }, 1)) << "closed again right after the door time";
  EXPECT_TRUE(truck->state->aiActive);
  EXPECT_EQ(LiveOfKind(kHeavy), 0);
  // It fights where it stands: a later drive is no unloading stop and never hides it.
  Nav(truck)->SetMoveDestination({48, 0, 28}, true, true);
  // The 12 s have to cover this second drive, about 20.6 units in a straight line, and enough time
  // after it for an unwanted door opening or exit to show.
  engine.RunFrames(static_cast<int>(12 / kFrame));
  EXPECT_TRUE(truck->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(DoorOpen(truck));
}

TEST_F(TroopCarrierAnimatorTest, AnEmptyCarrierThatWouldHideStillLeavesTheBattle) {
  // Replaces the load from SetUp with an empty list, and does so before the spawn so that the
  // truck starts out empty.
  Stats(kTruck).CarryAttributes = NewList<Ref<BM::CarryAttribute>>({});
  Ref<BotNetwork> truck = SpawnTruck(kTruck);
  Nav(truck)->SetMoveDestination({35, 0, 44}, true, true);
  ASSERT_TRUE(RunUntil([&] { return DoorOpen(truck); }, 10));
  // One limit of 25 s spans the closing door, the drive of some 32 units, the stand at the hiding
  // point and the exit.
  ASSERT_TRUE(RunUntil([&] { return !truck->GetGameObject()->ActiveSelf(); }, 25))
      << "it drives to its hiding point and is taken out";
  EXPECT_EQ(kills->Of(kTruck), 0);
}

}  // namespace
}  // namespace enemies_test
