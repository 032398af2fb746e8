#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/flow/SettledWrite.h"
#include "engine/loop/Engine.h"

namespace battle_test {
namespace {

bool SameBits(Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof(Quaternion)) == 0; }

// Each write goes to two bodies that hold the same rotation: one through the plain setter, one
// through the settled write. The settled one must end bit for bit where the plain one does, and be
// stamped as moved exactly when that changed a bit of what it held.
TEST(SettledWrite, LeavesTheBodyAsThePlainSetterWouldAndStampsOnlyARealChange) {
  Engine engine;
  const Quaternion tilted = Quaternion::Euler(4, 0, -3);
  Quaternion negativeZero = Quaternion::Identity();
  negativeZero.x = -0.0f;
  struct Case {
    const char* name;
    Quaternion held, written;
    bool moves;
  };
  const std::vector<Case> cases = {
      {"the held rotation again", tilted, tilted, false},
      {"the held rotation, unnormalised", tilted, {tilted.x * 2, tilted.y * 2, tilted.z * 2, tilted.w * 2}, false},
      {"one step of an easing under way", Quaternion::Identity(),
       Quaternion::Lerp(Quaternion::Identity(), tilted, 0.15f), true},
      {"level again", tilted, Quaternion::Identity(), true},
      {"a negative zero in place of a zero", Quaternion::Identity(), negativeZero, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<GameObject> plain = GameObject::Create("plain");
    Ref<GameObject> settled = GameObject::Create("settled");
    Ref<GameObject> part = GameObject::Create("part", settled->GetTransform());
    part->GetTransform()->SetLocalPosition({0, 0, 2});
    plain->GetTransform()->SetLocalRotation(c.held);
    settled->GetTransform()->SetLocalRotation(c.held);
    const Quaternion plainHeld = plain->GetTransform()->LocalRotation();
    const Vector3 partBefore = part->GetTransform()->Position();
    const uint64_t version = settled->GetTransform()->Version();

    plain->GetTransform()->SetLocalRotation(c.written);
    SetLocalRotationUnlessHeld(*settled->GetTransform(), c.written);

    const bool changed = !SameBits(plain->GetTransform()->LocalRotation(), plainHeld);
    EXPECT_EQ(changed, c.moves);
    EXPECT_TRUE(SameBits(settled->GetTransform()->LocalRotation(), plain->GetTransform()->LocalRotation()));
    EXPECT_EQ(settled->GetTransform()->Version() != version, changed);
    const Vector3 partAfter = part->GetTransform()->Position();
    if (!changed) {
      EXPECT_EQ(std::memcmp(&partAfter, &partBefore, sizeof(Vector3)), 0);
    }
    Destroy(plain);
    Destroy(settled);
    engine.Step();
  }
}

}  // namespace
}  // namespace battle_test
