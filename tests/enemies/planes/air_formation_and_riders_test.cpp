// The torpedo-bomber formation's own bot leaving the battle once its last plane is down, and the
// character model's left hand on its weapon: held by the animator's IK pass, switched off while a
// dropped bot hangs under a canopy or a glider and back on once it has landed.
#include <functional>

#include "../AirFixture.h"
#include "../CarrierFixture.h"
#include "battle/enemy/EnemyParachute.h"
#include "battle/flow/GameClient.h"
#include "enemies/air/SwordFishBehaviour.h"
#include "enemies/air/SwordfishMove.h"
#include "enemies/infantry/Aircraft1CHangglider.h"
#include "enemies/infantry/Aircraft1CParachute.h"
#include "ui/shell/ModelPlayerMainMenu.h"

namespace enemies_test {
namespace {

// Sets up a formation with one plane and an officer who compete for a single place under the
// round's bot cap, so that the place changing hands can be observed.
class FormationExitTest : public AirFixture {
 protected:
  static constexpr int32_t kPlane = 150, kFormation = 152, kOfficer = 12;

  void SetUp() override {
    AirFixture::SetUp();
    auto plane = AircraftStats(kPlane, "enemy_swordfish");
    plane->NotRespawn = true;
    plane->lowHealthPercent = 0.05f;
    plane->timeToExplosion = 10;
    config->BotStats->push_back(plane);
    auto formation = AircraftStats(kFormation, "enemy_swordfish_formation");
    formation->NotRespawn = true;
    // One load of one plane: the first plane lost is also the formation's last.
    auto load = New<BM::CarryAttribute>();
    load->Amount = 1;
    load->BotStatConfig = NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kPlane, 1)});
    formation->CarryAttributes = NewList<Ref<BM::CarryAttribute>>({load});
    config->BotStats->push_back(formation);
    // Both come by the clock, each taking one share of a cap of one.
    for (int32_t id : {kFormation, kOfficer}) {
      Stats(id).TimeSpawn = 1;
      Stats(id).BotAmount = 1;
    }
    // Listening starts before the test spawns anything, so each death it causes is counted.
    kills = std::make_shared<KillLog>();
    Manager()->SocketO_BotDie.AddListener(VelmorFW::EventDriven::Bind<&KillLog::OnBotDie>(kills));
  }
  // Returns a fresh list of handles, so a caller may kill or hide bots while holding it. Bots
  // without a kind are skipped.
  std::vector<Ref<BotNetwork>> Live(int32_t id) const {
    std::vector<Ref<BotNetwork>> out;
    for (const Ref<BotNetwork>& b : LiveBots())
      if (b->Kind() && b->Kind()->Id == id) out.push_back(b);
    return out;
  }
  std::shared_ptr<KillLog> kills;
};

TEST_F(FormationExitTest, AFormationWhoseLastPlaneIsDownGivesBackItsShareOfTheCapWithoutAKill) {
  (*client->myFightConfig->FightRounds)[0]->BotLimit = 1;
  // The cap of one is set before this call, and the formation is listed ahead of the officer.
  Manager()->HideAll(NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kFormation, 1), FixtureSpawn(kOfficer, 1)}), 0);
  ASSERT_TRUE(RunUntil([&] { return !Live(kFormation).empty(); }, 3));
  Ref<BotNetwork> formation = Live(kFormation).front();
  // Half a turn makes it face back along negative z from 250.
  formation->GetTransform()->SetPositionAndRotation({0, 60, 250}, Quaternion::Euler(0, 180, 0));
  EXPECT_EQ(Manager()->totalBot, 1);
  // Longer than the officer's spawn time of 1, so if he is still absent it is the cap that holds
  // him and not the clock.
  RunSeconds(2.5f);
  ASSERT_TRUE(Live(kOfficer).empty()) << "the cap holds the officer back while the formation flies";
  Ref<SwordFishBehaviour> leader = formation->GetComponent<SwordFishBehaviour>();
  ASSERT_TRUE(leader);
  ASSERT_EQ(leader->listSwordFish.size(), 1u);
  // Taken before the hit, because afterwards the formation can no longer be asked for its object.
  Ref<GameObject> root = formation->GetGameObject();
  leader->listSwordFish.front()->botNet->BotTakeDamage(true, 1, 600, false);
  engine.RunFrames(2);
  EXPECT_TRUE(root == nullptr) << "the formation's object is gone";
  EXPECT_EQ(Manager()->totalBot, 0);
  EXPECT_EQ(kills->Of(kFormation), 0) << "the formation itself is no kill";
  EXPECT_EQ(kills->Of(kPlane), 1);
  // The officer needs no new order: the request made at the start is still waiting for room.
  EXPECT_TRUE(RunUntil([&] { return !Live(kOfficer).empty(); }, 2.5f)) << "its freed share lets the officer come";
}

// ---- the character model's left hand

// A character whose animator runs an IK pass, with its left hand's grip point and elbow hint.
struct Character {
  Ref<GameObject> object;
  Ref<Animator> animator;
  Ref<ModelPlayerMainMenu> model;

  explicit Character(bool withHint, bool withReduction) {
    auto graph = std::make_shared<AnimatorController>("Character");
    // The parameter rests at 0.7 with no curve behind it. The matching case still expects a weight
    // of 1, so this value must not scale the hand.
    if (withReduction) graph->AddFloat(std::string(ModelPlayerMainMenu::kReductionParameter), 0.7f);
    AnimatorControllerLayer& base = graph->AddLayer("Base Layer");
    base.ikPass = true;
    base.AddState("Idle", std::make_shared<AnimationClip>("idle", 1.0f));
    object = GameObject::Create("Character");
    // Kept inactive while it is put together, so that the components are first enabled with
    // animator, grip and hint already in place.
    object->SetActive(false);
    animator = object->AddComponent<Animator>(graph);
    model = object->AddComponent<ModelPlayerMainMenu>();
    model->animator = animator;
    model->LeftHandIK = GameObject::Create("LeftHandIK", object->GetTransform())->GetTransform();
    model->LeftHandIK->SetLocalPositionAndRotation({-0.2f, 1.3f, 0.5f}, Quaternion::Euler(10, 20, 30));
    // Without the hint the field stays empty, which is the state the last case of the test needs.
    if (withHint) {
      model->LeftElbowIKHint = GameObject::Create("LeftElbow", object->GetTransform())->GetTransform();
      model->LeftElbowIKHint->SetLocalPosition({-0.4f, 1.1f, 0.1f});
    }
    object->SetActive(true);
  }
};

class CharacterModelTest : public AirFixture {};

TEST_F(CharacterModelTest, TheLeftHandHoldsItsGripAtFullWeightOnlyWhileTheModelIsOnAndTheCharacterStandsWithAHint) {
  struct Case {
    const char* name;
    bool enabled, downNotOut, hint, reduction;
    float weight;
  };
  // Each later case differs from the first in exactly one flag, so a wrong weight points straight
  // at the condition that caused it.
  for (const Case& c :
       {Case{"on", true, false, true, false, 1},
        Case{"a reduction parameter no curve drives", true, false, true, true, 1},
        Case{"switched off", false, false, true, false, 0}, Case{"down but not out", true, true, true, false, 0},
        Case{"no elbow hint", true, false, false, false, 0}}) {
    SCOPED_TRACE(c.name);
    Character ch(c.hint, c.reduction);
    ch.model->SetEnabled(c.enabled);
    ch.model->OnPlayerDBNO(c.downNotOut);
    // One frame runs the animator's IK pass, which fills the record read below.
    engine.Step();
    const AnimatorIKRecord& pose = ch.animator->IKRecord();
    const auto& hand = pose.goals[static_cast<size_t>(AvatarIKGoal::LeftHand)];
    const auto& elbow = pose.hints[static_cast<size_t>(AvatarIKHint::LeftElbow)];
    EXPECT_EQ(hand.positionWeight, c.weight);
    EXPECT_EQ(hand.rotationWeight, c.weight);
    EXPECT_EQ(elbow.weight, c.weight);
    // At weight 0 the targets don't matter, and in the case without a hint there is no elbow
    // transform to read.
    if (c.weight > 0) {
      EXPECT_LT(Vector3::Distance(hand.position, ch.model->LeftHandIK->Position()), 1e-4f);
      EXPECT_LT(Quaternion::Angle(hand.rotation, ch.model->LeftHandIK->Rotation()), 0.01f);
      EXPECT_LT(Vector3::Distance(elbow.position, ch.model->LeftElbowIKHint->Position()), 1e-4f);
    }
    // The step after the destruction completes it, so the next character starts alone.
    Destroy(ch.object);
    engine.Step();
  }
}

// Drops riflemen in three ways, under a canopy, a glider or a plain parachute, and follows the
// character model's enabled switch from the air to the ground or to an early removal.
class RiderModelTest : public AirFixture {
 protected:
  static constexpr int32_t kGlider = 96;

  void SetUp() override {
    AirFixture::SetUp();
    auto glider = FixtureRifleman();
    glider->Id = kGlider;
    glider->Model = "Hangglider";
    glider->Type = 37;
    glider->health = 100;
    glider->moveSpeed = 0;
    glider->dangerHight = 50;
    config->BotStats->push_back(glider);
    // The land point lies on the ground, 6 units to the lower x side of the level's turret.
    landPoint = {FixtureTurretX(Level()->TurretIndex) - 6, 0, 22};
  }
  // A rifleman at `offset` from the land point, set on a canopy or a glider of `carrier` to it.
  template <class Ride>
  Ref<BotNetwork> Drop(Vector3 offset, int32_t carrier) {
    Ref<BotNetwork> rider = SpawnOne(Manager(), kRifle, landPoint + offset);
    if (!rider) return rider;
    // Placed again after the spawn, so the ride starts exactly at the offset whatever spot the
    // manager chose.
    rider->GetTransform()->SetPosition(landPoint + offset);
    // The ride is added to the rider and started at once; the carrier's id selects the stats it
    // flies with.
    rider->GetGameObject()->AddComponent<Ride>()->SetJump(landPoint, rider, ConfigDataHelper::GetBotStatById(carrier));
    return rider;
  }
  // A soldier the bot manager sends down by its aircraft placement, under its plain parachute.
  Ref<BotNetwork> Jump() {
    std::vector<Ref<BotNetwork>> made =
        Manager()->SpawnBot(NewList<Ref<BM::BotSpawnConfig>>({FixtureSpawn(kRifle, 1)}), Vector3{0, -1, 0}, 0,
                            BotManager::SpawnType::Aircraft, {}, NewList<Vector3>({landPoint + Vector3(0, 30, 0)}), 2);
    // An empty handle stands for a failed spawn, which Hanging passes on as a null model.
    return made.empty() ? Ref<BotNetwork>() : made.front();
  }
  // The limit is how many seconds the descent may take before the test gives up.
  struct Case {
    const char* name;
    std::function<Ref<BotNetwork>()> drop;
    float limit;
  };
  // Nothing spawns while the list is built; each bot appears only when its drop function is
  // called, so the cases run one after another. The functions capture the fixture and must not
  // outlive it.
  std::vector<Case> Drops() {
    return {{"canopy",
             [this] {
               return Drop<Aircraft1CEnemyParachute>({0, 30, 0}, kCanopy);
             },
             30},
            {"glider",
             [this] {
               // This path starts 60 across and 35 up, about 69 units from the land point against
               // 30 for the canopy, hence the doubled limit.
               return Drop<Aircraft1CEnemyHangglider>({60, 35, 0}, kGlider);
             },
             60},
            {"plain parachute", [this] { return Jump(); }, 30}};
  }
  // A bot of the case in the air with a character model (the one it kept from an earlier life
  // when the bot manager reused it).
  Ref<ModelPlayerMainMenu> Hanging(const Case& c, Ref<BotNetwork>& rider) {
    rider = c.drop();
    if (!rider) return nullptr;
    // The argument includes inactive objects, so a model that is currently hidden is found and not
    // added a second time.
    Ref<ModelPlayerMainMenu> model = rider->GetGameObject()->GetComponentInChildren<ModelPlayerMainMenu>(true);
    if (!model) model = GameObject::Create("Model", rider->GetTransform())->AddComponent<ModelPlayerMainMenu>();
    // Gives the ride a few frames to switch the model off, which both tests check right after this
    // returns.
    engine.RunFrames(3);
    return model;
  }
  Vector3 landPoint;
};

TEST_F(RiderModelTest, ADroppedBotsModelIsOffWhileItHangsAndBackOnOnceItHasLanded) {
  for (const Case& c : Drops()) {
    SCOPED_TRACE(c.name);
    Ref<BotNetwork> rider;
    Ref<ModelPlayerMainMenu> model = Hanging(c, rider);
    ASSERT_TRUE(model);
    ASSERT_TRUE(rider->GetTransform()->Parent()) << "hanging";
    EXPECT_FALSE(model->Enabled());
    // A hanging rider is a child of its ride, so losing the parent marks the touchdown.
    ASSERT_TRUE(RunUntil([&] { return !rider->GetTransform()->Parent(); }, c.limit));
    EXPECT_FALSE(model->Enabled()) << "still off as it touches down";
    // The model comes back a moment after the rider is released, not in the same frame.
    ASSERT_TRUE(RunUntil([&] { return model->Enabled(); }, 3));
    EXPECT_FALSE(rider->Dead);
    EXPECT_NEAR(rider->GetTransform()->Position().y, landPoint.y, 0.5f) << "on the ground";
  }
}

TEST_F(RiderModelTest, ABotTakenOutInTheAirGetsItsModelBackForItsNextLife) {
  for (const Case& c : Drops()) {
    SCOPED_TRACE(c.name);
    Ref<BotNetwork> rider;
    Ref<ModelPlayerMainMenu> model = Hanging(c, rider);
    ASSERT_TRUE(model);
    ASSERT_FALSE(model->Enabled());
    // Takes the bot out in mid-air, without a landing that would switch the model on.
    Manager()->HideBot(rider, false, 0);
    EXPECT_FALSE(rider->GetGameObject()->ActiveSelf());
    // No frame has run since HideBot, so the call itself must restore the switch. It is the
    // model's own flag and can be on while the object is inactive.
    EXPECT_TRUE(model->Enabled());
    engine.Step();  // the rider's own clean-up ends with the frame, before the bot is reused
  }
}

}  // namespace
}  // namespace enemies_test
