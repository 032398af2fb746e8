/*
 * Checks how two aiming components turn a turret in yaw and a barrel in pitch toward a target,
 * report when they are on it and return to rest. The expected angles and durations are worked out
 * from the geometry and the turning speeds, then compared with the local angles after stepping the
 * engine. An aim that stops reports once and clears its action, while a following aim keeps its
 * action and goes on reporting.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/common/RotaBotTurretOrGun.h"
#include "enemies/common/Rotate_Turret_Gun_And_Other.h"
#include "engine/loop/Engine.h"

namespace {
using VelmorFW::EventDriven::Bind;

// Receives both kinds of report: On for the plain one, OnWhat for the one with a value. Listeners
// are bound to its address, so it has to outlive them or be removed first.
struct DoneCount {
  int count = 0;
  std::vector<int> what;
  void On() { ++count; }
  void OnWhat(int reached) { what.push_back(reached); }
};

// Maps an angle from 0 to 360 onto -180 up to but not including 180, so 350 becomes -10 and can be
// compared with a signed angle.
float Signed(float a) { return a >= 180 ? a - 360 : a; }

// A hull at the origin with a turret 2 m up and a barrel on it, aiming at a point 20 m off to the
// right front and 3.5 m above the barrel.
class TurretAimTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  void SetUp() override {
    Ref<GameObject> hull = GameObject::Create("Hull");
    Ref<GameObject> turret = GameObject::Create("Turret", hull->GetTransform());
    turret->GetTransform()->SetLocalPosition({0, 2, 0});
    Ref<GameObject> barrel = GameObject::Create("Barrel", turret->GetTransform());
    aim = hull->AddComponent<RotaBotTurretOrGun>();
    aim->rotaPartY = turret->GetTransform();
    aim->rotaPartX = barrel->GetTransform();
    aim->SetRotaSpeed(60, 30);
    aim->OnRotaDone.AddListener(Bind<&DoneCount::On>(&done));
    Ref<GameObject> mark = GameObject::Create("Target");
    mark->GetTransform()->SetPosition(point);
    target = mark->GetTransform();
    engine.Step();
  }
  float Yaw() const { return Signed(aim->rotaPartY->LocalEulerAngles().y); }
  float Pitch() const { return Signed(aim->rotaPartX->LocalEulerAngles().x); }

  // Declared before the references, so it is built before them and destroyed after them.
  Engine engine{Engine::Options{kFrame, 0.02f}};
  Ref<RotaBotTurretOrGun> aim;
  Ref<Transform> target;
  DoneCount done;
  const Vector3 point{20 * std::sin(0.8f), 5.5f, 20 * std::cos(0.8f)};
  // 0.8 rad is about 45.8 degrees.
  const float wantedYaw = 0.8f * Mathf::Rad2Deg;
  // The barrel is 2 m up and the point 5.5 m, a rise of 3.5 m over 20 m or about 9.9 degrees.
  // Raising the barrel is a negative turn about x.
  const float wantedPitch = -std::atan2(3.5f, 20.0f) * Mathf::Rad2Deg;
};

TEST_F(TurretAimTest, AimAndStopTurnsYawThenPitchAndReportsOnce) {
  aim->RotaAllPartToTargetAndStop(target, 1, 1);
  bool pitchedEarly = false;
  int frames = 0;
  while (done.count == 0 && frames < 10 * 60) {
    engine.Step();
    ++frames;
    // The barrel waits until the turret is within 30 degrees.
    if (std::fabs(wantedYaw - Yaw()) > 30.5f && std::fabs(Pitch()) > 1e-3f) pitchedEarly = true;
  }
  EXPECT_FALSE(pitchedEarly);
  EXPECT_NEAR(Yaw(), wantedYaw, 0.5f);
  EXPECT_NEAR(Pitch(), wantedPitch, 0.5f);
  // The yaw takes 45.8 / 60 = 0.76 s. The barrel may start with 30 degrees left, after about 0.26
  // s, and needs 9.9 / 30 = 0.33 s, so it is done by about 0.6 s.
  EXPECT_NEAR(frames * kFrame, wantedYaw / 60, 0.1f);  // the yaw at 60 degrees a second is the longer part
  engine.RunFrames(10);
  EXPECT_EQ(done.count, 1);
  EXPECT_TRUE(aim->turretAction.Empty());
}

TEST_F(TurretAimTest, AFollowingAimReportsEveryFrameOnTargetAndReturnsAtItsSpeed) {
  aim->RotaAllPartToTarGet(target, 1, 1);
  engine.RunFrames(5 * 60);
  // Reports have been piling up since the aim came on target, so only the increase over the next
  // ten frames is compared.
  const int before = done.count;
  engine.RunFrames(10);
  EXPECT_EQ(done.count - before, 10);
  EXPECT_TRUE(aim->turretAction.Contains("AimBothAtTarget"));

  aim->ReturnAllPartToBase();
  EXPECT_TRUE(aim->turretAction.Empty());
  // 45.8 frames cut down to 45. The first 22 leave the turret well short of rest; the other 23
  // plus 2 spare ones make up for the cut.
  const int returnFrames = static_cast<int>(wantedYaw / 60 / kFrame);  // |yaw| / speed
  engine.RunFrames(returnFrames / 2);
  EXPECT_GT(std::fabs(Yaw()), 0.5f);
  engine.RunFrames(returnFrames - returnFrames / 2 + 2);
  EXPECT_NEAR(Yaw(), 0, 1e-3f);
  EXPECT_NEAR(Pitch(), 0, 1e-3f);
}

TEST_F(TurretAimTest, ReturningNowLeavesAYawOnlyAimRunning) {
  aim->RotaTurretYToTarget(target, 1);
  // 30 frames at 60 degrees a second turn about 30 of the 45.8 degrees, so the aim is still under
  // way when the return comes.
  engine.RunFrames(30);
  aim->ReturnAllPartToBaseNow();
  // Read before another frame runs, because the aim that is still active would turn the turret
  // away again.
  EXPECT_NEAR(Yaw(), 0, 1e-3f);
  EXPECT_TRUE(aim->turretAction.Contains("AimYawAtTarget"));
}
// Two barrels on one turret are not pairs: the barrels come within reach first and only then does
// the turret turn; the stopping aim reports both once. Paired parts aim pair by pair.
TEST_F(TurretAimTest, TheManyPartAimBringsUnpairedBarrelsFirstAndReportsBoth) {
  for (bool paired : {false, true}) {
    Ref<GameObject> hull = GameObject::Create("Hull2");
    Ref<GameObject> turret = GameObject::Create("Turret", hull->GetTransform());
    turret->GetTransform()->SetLocalPosition({0, 2, 0});
    std::vector<Ref<Transform>> barrels;
    for (float side : {-0.5f, 0.5f}) {
      Ref<GameObject> b = GameObject::Create("Barrel", turret->GetTransform());
      b->GetTransform()->SetLocalPosition({side, 0, 0});
      barrels.push_back(b->GetTransform());
    }
    std::vector<Ref<Transform>> turrets{turret->GetTransform()};
    if (paired) {
      Ref<GameObject> second = GameObject::Create("Turret2", hull->GetTransform());
      second->GetTransform()->SetLocalPosition({0, 2, 0});
      turrets.push_back(second->GetTransform());
    }
    // The parts and speeds are set while the hull is inactive, so they are in place when
    // activation starts the component; isSamePartXY is read only after that.
    hull->SetActive(false);
    auto many = hull->AddComponent<Rotate_Turret_Gun_And_Other>();
    many->SetRotaPartY(turrets);
    many->SetRotaPartX(barrels);
    many->SetRotaSpeed(60, 30);
    hull->SetActive(true);
    // One turret with two barrels is unpaired, two turrets with two barrels are paired.
    EXPECT_EQ(many->isSamePartXY, paired);
    DoneCount reports;
    many->OnRotateDone.AddListener(Bind<&DoneCount::OnWhat>(&reports));
    many->RotaAllPartToTargetAndStop(point, 1, 1);
    bool turnedEarly = false;
    int frames = 0;
    while (reports.what.empty() && frames < 10 * 60) {
      engine.Step();
      ++frames;
      // This barrel sits 0.5 m to the side, so its own pitch differs from wantedPitch by about 0.2
      // degrees, which the limit of 1.2 leaves room for.
      const float barrelLeft = std::fabs(Signed(barrels[0]->LocalEulerAngles().x) - wantedPitch);
      if (!paired && barrelLeft > 1.2f && std::fabs(Signed(turret->GetTransform()->LocalEulerAngles().y)) > 1e-3f)
        turnedEarly = true;
    }
    EXPECT_FALSE(turnedEarly);
    // Comparing the whole list checks the value and the number of reports together.
    EXPECT_EQ(reports.what, std::vector<int>{3}) << paired;
    EXPECT_NEAR(Signed(turret->GetTransform()->LocalEulerAngles().y), wantedYaw, 1.1f) << paired;
    EXPECT_TRUE(many->turretAction.Empty());
    many->ReturnAllPartToBaseNow();
    EXPECT_NEAR(Signed(turret->GetTransform()->LocalEulerAngles().y), 0, 1e-3f);
    // reports ends with this pass of the loop while the component lives on, so the listener must
    // go first.
    many->OnRotateDone.RemoveListener(Bind<&DoneCount::OnWhat>(&reports));
  }
}

}  // namespace
