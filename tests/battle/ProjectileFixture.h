#pragma once
// The world of launched rounds and blasts: the rig's fixture with the battle's object pool, the
// projectile templates, an account rocket launcher (weapon 2, a main-mode secondary with rings of
// radius 2 and 6) and helpers to stand bots and covers, take copies from the pool and read
// the trace's explosions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RigFixture.h"
#include "battle/pool/ObjectPool.h"
#include "battle/projectile/Explosion.h"
#include "battle/projectile/Grenade.h"
#include "battle/projectile/LocalRPG.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "battle/projectile/RocketMove.h"

namespace battle_test {

// A ring of an ammunition: radius and bonus damage.
inline Ref<BM::RadiusDamageArea> Ring(float radius, float bonus) {
  auto r = New<BM::RadiusDamageArea>();
  r->Radius = radius;
  r->PVEDamage = bonus;
  r->ZDRadius = radius;
  return r;
}

inline Ref<BM::AmmoAttribute> Rings(std::vector<Ref<BM::RadiusDamageArea>> rings) {
  auto a = New<BM::AmmoAttribute>();
  a->RadiusDamageAreas = NewList<Ref<BM::RadiusDamageArea>>();
  for (auto& r : rings) a->RadiusDamageAreas->push_back(r);
  return a;
}

// The account's rocket launcher: 200 damage a rocket, a magazine of 2, one shot a second; its
// rockets fly at 40 and home within 15 degrees.
inline Ref<BM::Weapon> FixtureLauncher() {
  auto w = New<BM::Weapon>();
  w->Id = 2;
  w->Name = "Fixture launcher";
  auto g = New<BM::GunAttribute>();
  g->PVEDamage = 200;
  g->MagazineSize = 2;
  g->FiringRate = 1;
  g->Range = 200;
  g->ProjectileCount = 1;
  w->GunAttribute = g;
  auto ammo = Rings({Ring(2, 50), Ring(6, 0)});
  ammo->MaxVelocity = 40;
  ammo->TargetAngle = 15;
  ammo->Speed = 6;
  auto upgrade = New<BM::AmmoUpgradeInfo>();
  upgrade->AmmoAttribute = ammo;
  auto rockets = New<BM::Ammo>();
  rockets->AmmoType = Korvane::ConfigData::Enums::AmmoType::Rocket;
  rockets->AmmoUpgradeInfos = NewList<Ref<BM::AmmoUpgradeInfo>>({upgrade});
  w->AmmoInfos = NewList<Ref<BM::Ammo>>({rockets});
  return w;
}

class ProjectileFixture : public RigFixture {
 protected:
  void SetUp() override {
    RigFixture::SetUp();
    ObjectPool::Reset();
    ChangePlayerRocketType::Reset();
    pool = GameObject::Create("ObjectPool")->AddComponent<ObjectPool>();
    launcher = FixtureLauncher();
    config->Weapons->push_back(launcher);
    config->WeaponTypeConfig->ShoreHoldSecondaries = NewList<int32_t>({2});
  }
  void TearDown() override {
    ObjectPool::Reset();
    ChangePlayerRocketType::Reset();
    RigFixture::TearDown();
  }

  // The rig holding only the launcher, with `owned` rockets on the account.
  Ref<LocalPlayer> MakeLauncherRig(int owned) {
    auto data = New<BM::WeaponData>();
    data->WeaponId = 2;
    data->AmmoAmount = NewMap<int32_t, int32_t>();
    data->AmmoAmount->Set(9, owned);
    player->WeaponDatas = NewList<Ref<BM::WeaponData>>({data});
    player->CurrentWeaponIndex = 0;
    return MakeRig();
  }
  static Ref<LocalRPG> Launcher(const Ref<LocalPlayer>& rig) {
    return std::dynamic_pointer_cast<LocalRPG>(rig->PlayerInventory->currentWeapon.Shared());
  }

  // A sturdy rifleman standing at a point, facing away from nothing in particular.
  Ref<BotNetwork> Bot(const Ref<BotManager>& manager, Vector3 at, int health = 1000) {
    Stats(11).health = health;
    return SpawnOne(manager, 11, at);
  }
  // A box on the ground and covers' layer.
  static Ref<GameObject> Box(Vector3 center, Vector3 size, int layer = 0) {
    Ref<GameObject> box = GameObject::Create("Box");
    box->SetLayer(layer);
    box->GetTransform()->SetPosition(center);
    box->AddComponent<BoxCollider>()->SetSize(size);
    return box;
  }
  Ref<GameObject> Take(const char* name) { return pool->PopFromPool(Templates::Get(name)); }

  Ref<ObjectPool> pool;
  Ref<BM::Weapon> launcher;
};

}  // namespace battle_test
