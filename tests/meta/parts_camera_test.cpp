// The weapon parts screen's preview camera on the real engine loop: the flight to a part node's
// position and field of view (a node's own camera stop first), a node the model lacks, the drag
// turn and its decay, the locked vertical drag, and the pinch of view mode with its tween back.
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "meta/preview/PartsCamera.h"
#include "meta/preview/Render3D.h"

namespace meta_test {
namespace {

// Drives a PartsCamera by hand with node names, drags, touches and frame times, and reads back its
// target, angles, field of view and weapon scale. The model has only the nodes TT, DN and ON, so
// other names stand for parts it lacks. UpdateView is given its frame time, while the tween back
// to size is checked with the engine stepping too.
class PartsCameraTest : public ::testing::Test {
 protected:
  PartsCameraTest() {
    Ref<GameObject> model = GameObject::Create("Model");
    cam.currentAPath = model->AddComponent<C_TPSAccessoryPath>();
    cam.currentAPath->TT = Node("TT", {0, 0, 0});
    cam.currentAPath->DN = Node("DN", {2, 0, 0});
    cam.currentAPath->ON = Node("ON", {0, 1, 0});
    cam.weaponRoot = GameObject::Create("WeaponRoot")->GetTransform();
    cam.cameraRotation = GameObject::Create("Rig")->GetTransform();
    cam.cameraRender = GameObject::Create("CameraRender")->AddComponent<Camera>();
    // The camera hangs under the rig, so it travels with the rig, and a node's own stop shows up
    // as a local position.
    cam.cameraRender->GetTransform()->SetParent(cam.cameraRotation);
  }
  static Ref<Transform> Node(const char* name, Vector3 at) {
    Ref<Transform> t = GameObject::Create(name)->GetTransform();
    t->SetPosition(at);
    return t;
  }
  static Touch Finger(Vector2 at, Vector2 moved) {
    Touch t;
    t.position = at;
    t.deltaPosition = moved;
    return t;
  }

  // Declared ahead of the camera, so the engine is constructed before it and destroyed after it.
  Engine engine;
  PartsCamera cam;
};

TEST_F(PartsCameraTest, TheCameraFliesToANodeWithItsFieldOfViewAndANodesOwnStopWins) {
  cam.PathMove("DN");
  EXPECT_EQ(cam.temp, cam.currentAPath->DN);
  EXPECT_EQ(cam.weaponNextField, 25);
  // Ten seconds of frames. The flight eases towards its goal, hence the tolerances below.
  for (int i = 0; i < 600; ++i) cam.UpdateView(1.0f / 60, 0);
  EXPECT_NEAR(cam.cameraRotation->Position().x, 2, 0.05f) << "the rig reaches the node";
  EXPECT_NEAR(cam.cameraRender->FieldOfView(), 25, 0.3f);

  // The body node is missing: its field of view, but the camera keeps aiming at the muzzle.
  cam.PathMove("TS");
  EXPECT_EQ(cam.weaponNextField, 45);
  EXPECT_EQ(cam.temp, cam.currentAPath->DN);

  // The stop replaces both the field of view and the camera's local place, and a single update is
  // enough to put it there exactly.
  Ref<WeaponAccessoryViewer> stop = cam.currentAPath->ON->GetGameObject()->AddComponent<WeaponAccessoryViewer>();
  stop->FieldOfView = 35;
  stop->Position = Vector3{0.5f, 0.1f, 0};
  cam.PathMove("ON");
  EXPECT_EQ(cam.weaponNextField, 35);
  cam.UpdateView(1.0f / 60, 0);
  const Vector3 at = cam.cameraRender->GetTransform()->LocalPosition();
  EXPECT_FLOAT_EQ(at.x, 0.5f);
  EXPECT_FLOAT_EQ(at.y, 0.1f);

  cam.PathMove("Unknown");
  EXPECT_EQ(cam.temp, cam.currentAPath->ON) << "an unknown name keeps the target";
}

TEST_F(PartsCameraTest, ADragTurnsTheRigAndDecaysOnlyWithoutTwoFingers) {
  cam.PathMove("TT");
  cam.Drag({10, 4});
  EXPECT_FALSE(cam.isLookAt);
  EXPECT_FALSE(cam.isTapToGun);
  cam.UpdateView(1.0f / 60, 2);
  EXPECT_FLOAT_EQ(cam._xRotation, 10) << "no decay while two fingers touch";
  cam.UpdateView(1.0f / 60, 0);
  // One frame without touches brings the angle from 10 to 8.5, and the rig's turn follows the
  // decayed value.
  EXPECT_FLOAT_EQ(cam._xRotation, 8.5f);
  EXPECT_NEAR(cam.cameraRotation->EulerAngles().y, 8.5f, 1e-3f);
  cam.DragEnd();
  EXPECT_TRUE(cam.isLookAt);
  EXPECT_FALSE(cam.isTapToGun) << "the horizontal angle stays until the next flight";

  cam.currentAPath->lockRotationY = true;
  // The first drag had a vertical part of 4, so the angle is cleared to let the check see the
  // locked drag alone.
  cam._yYRotation = 0;
  cam.Drag({0, 30});
  EXPECT_EQ(cam._yYRotation, 0) << "vertical drags are locked on this model";
}

TEST_F(PartsCameraTest, APinchScalesTheWeaponInViewModeWithinItsBoundsAndLeavingTweensItBack) {
  cam.PathMove("DN");
  // The target's scale is the upper bound of the pinch, here 1.3.
  cam.currentAPath->DN->SetLocalScale({1.3f, 1.3f, 1.3f});
  // Each finger has moved outwards by half of `apart`, so their distance grew from `apart` to
  // twice that. pinch(10) is a growth of 10 and adds 0.05 to the scale.
  const auto pinch = [&](float apart) {
    cam.UpdateScale({Finger({-apart, 0}, {-apart / 2, 0}), Finger({apart, 0}, {apart / 2, 0})});
  };
  pinch(10);
  EXPECT_FLOAT_EQ(cam.weaponScale, 1) << "out of view mode a pinch does nothing";
  cam.isView = true;
  pinch(10);  // the fingers moved 10 apart
  EXPECT_FLOAT_EQ(cam.weaponScale, 1.05f);
  EXPECT_FLOAT_EQ(cam.weaponRoot->LocalScale().x, 1.05f);
  pinch(1000);
  EXPECT_FLOAT_EQ(cam.weaponScale, 1.3f) << "at most the target's own scale";
  // The fingers were 980 apart and are now 20 apart, a shrink far past the lower bound.
  cam.UpdateScale({Finger({-10, 0}, {-500, 0}), Finger({10, 0}, {500, 0})});
  EXPECT_FLOAT_EQ(cam.weaponScale, 0.8f) << "at least 0.8";

  // A value that is neither 1 nor a bound, so the last check can tell that the tween left it
  // alone.
  cam.weaponScale = 1.1f;
  cam.isView = false;
  for (int i = 0; i < 90; ++i) {
    cam.UpdateScale({});
    engine.Step();
  }
  EXPECT_NEAR(cam.weaponRoot->LocalScale().x, 1, 0.01f) << "tweened back to size";
  EXPECT_FLOAT_EQ(cam.weaponScale, 1.1f) << "the next pinch continues from it";
}

}  // namespace
}  // namespace meta_test
