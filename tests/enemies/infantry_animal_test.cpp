// Animals: the moving flag from the agent or from being pushed, a killed animal hidden once the
// bullet camera's shot has arrived, and the flee switch.
#include "InfantryFixture.h"
#include "battle/enemy/BotAction.h"
#include "battle/player/CameraManager.h"
#include "enemies/infantry/AnimalAnimatorController.h"

namespace enemies_test {
namespace {

TEST_F(InfantryFixture, AnAnimalPushedWhileItsMoverIsOffShowsThatItMoves) {
  Ref<BotNetwork> deer = SpawnKind(kDeer, kStart, {kStart});
  Ref<AnimalAnimatorController> ator = deer->GetComponent<AnimalAnimatorController>();
  // With the mover off, the flag can only come from the change in position between frames: a push
  // of 0.02 in one frame counts as moving, 0.005 does not.
  deer->GetComponent<EnemyNavMesh>()->SetEnabled(false);
  engine.Step();
  EXPECT_FALSE(ator->animator->GetBool("IsMoving"));
  for (float step : {0.02f, 0.005f}) {
    SCOPED_TRACE(step);
    deer->GetTransform()->SetPosition(deer->GetTransform()->Position() + Vector3{step, 0, 0});
    engine.Step();
    EXPECT_EQ(ator->animator->GetBool("IsMoving"), step > 0.01f);
  }
}

TEST_F(InfantryFixture, AKilledAnimalVanishesWhenTheBulletCameraShotArrives) {
  Ref<CameraManager> camera = CameraManager::Instance();
  ASSERT_TRUE(camera);
  for (bool following : {true, false}) {
    SCOPED_TRACE(following ? "the bullet camera follows" : "no bullet camera");
    Ref<BotNetwork> deer = SpawnKind(kDeer, kStart, {kStart});
    engine.Step();
    camera->SetEnabled(following);
    // Both rounds share the one camera and each leaves HitTarget true, so it is cleared before the
    // kill.
    camera->HitTarget = false;
    Kill(deer);
    engine.RunFrames(5);
    // Five frames after the kill the body is still there if the camera follows, and already hidden
    // if it does not.
    EXPECT_EQ(deer->GetGameObject()->ActiveSelf(), following);
    camera->HitTarget = true;
    engine.RunFrames(2);
    EXPECT_FALSE(deer->GetGameObject()->ActiveSelf());
  }
}

TEST_F(InfantryFixture, AnAnimalFleesOnlyOnceItsAiIsSetUp) {
  Ref<BotNetwork> deer = SpawnKind(kDeer, kStart, {kStart});
  Ref<EnemyAnimal> animal = deer->GetComponent<EnemyAnimal>();
  auto graph = BotTemplates::SoldierGraph();
  State* flee = graph->firstState;
  animal->currentState = flee;
  // Emptied so that a state written by Flee can be told from one already there. Before Setup hands
  // over the state machine, Flee has to leave this null.
  deer->state->currentState = nullptr;
  animal->Flee();
  EXPECT_EQ(deer->state->currentState, nullptr);
  animal->Setup(deer->state);
  animal->Flee();
  EXPECT_EQ(deer->state->currentState, flee);
}

}  // namespace
}  // namespace enemies_test
