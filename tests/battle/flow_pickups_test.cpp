// The registry of dropped weapons: one pickup per player id, each removed 15 s after it was
// registered, a replacement destroying the older weapon at once while the older timer still runs.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/flow/PickupManager.h"

namespace battle_test {
namespace {

class PickupTest : public BattleFixture {
 protected:
  Ref<RemoteWeapon> Weapon(const char* name) { return GameObject::Create(name)->AddComponent<RemoteWeapon>(); }
};

TEST_F(PickupTest, PickupsLastFifteenSecondsAndANewerOneUnderTheSameIdReplacesTheOlder) {
  auto registry = GameObject::Create("Pickups")->AddComponent<PickupManager>();
  ASSERT_EQ(PickupManager::Instance(), registry);
  registry->RemoveItemPickup(7);
  Ref<RemoteWeapon> first = Weapon("first");
  Ref<RemoteWeapon> other = Weapon("other");
  registry->AddPickup(7, first);
  RunSeconds(5);
  registry->AddPickup(8, other);
  Ref<RemoteWeapon> second = Weapon("second");
  registry->AddPickup(7, second);
  RunSeconds(kFrame);
  EXPECT_FALSE(first);
  ASSERT_TRUE(registry->weaponPickup->Find(7));
  EXPECT_EQ(*registry->weaponPickup->Find(7), second);
  // The first registration's timer fires 15 s after it, taking the second weapon with it.
  RunSeconds(10 - 2 * kFrame);
  EXPECT_TRUE(second);
  RunSeconds(3 * kFrame);
  EXPECT_FALSE(second);
  EXPECT_FALSE(registry->weaponPickup->Find(7));
  EXPECT_TRUE(other);
  // Its own timer then finds nothing under the id; the other id goes at its own time.
  RunSeconds(5);
  EXPECT_FALSE(other);
  EXPECT_TRUE(registry->weaponPickup->Empty());
}

}  // namespace
}  // namespace battle_test
