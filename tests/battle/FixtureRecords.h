#pragma once
// The records of the fixture battle that the benchmarks share with the tests: the rifleman of
// kind 0, the officer of kind 2 with a hidden weak point, the grenadier and the bazooka soldier
// that fire projectiles, and the account's machine gun (weapon 1, a main-mode primary: 60 damage
// a round, 30-round magazine, 10 shots a second, 2 s reload, no spread, no wall power).
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

namespace battle_test {

namespace BM = Korvane::ConfigData::Models;

inline Ref<BM::EnemyStats> FixtureRifleman() {
  auto s = New<BM::EnemyStats>();
  s->Id = 11;
  s->BotName = "Rifleman";
  s->Model = "enemy_rifleman";
  s->Type = 0;
  s->health = 120;
  s->armorBody = 5;
  s->attackDuration = 2;
  s->attackRate = 0.5f;
  s->attackInaccuracy = 0.3f;
  s->damageMinPercent = 4;
  s->damageMaxPercent = 6;
  s->moveSpeed = 3.5f;
  s->searchDuration = 4;
  s->searchInterval = 1;
  s->FOVHorizontal = 90;
  s->AttackShowTime = 1;
  s->AttackHideTime = 1;
  s->TimeSpawn = 1;
  s->BotAmount = 1;
  s->MoveType = 1;
  s->Point = 10;
  s->bravery = 100;
  return s;
}

inline Ref<BM::EnemyStats> FixtureOfficer() {
  auto s = FixtureRifleman();
  s->Id = 12;
  s->BotName = "Officer";
  s->Model = "enemy_officer";
  s->Type = 2;
  s->health = 300;
  s->armorHead = 10;
  auto pack = New<BM::WeakPointAttribute>();
  pack->Name = "weak_pack";
  pack->MaxHealth = 120;
  pack->CurrentHealth = 120;
  pack->DamageScale = 2;
  pack->Hide = true;
  s->Weaknesses = NewList<Ref<BM::WeakPointAttribute>>({pack});
  return s;
}

// An enemy's ammunition with two blast rings.
inline Ref<BM::AmmoAttribute> FixtureBlastAmmo(float inner, float innerBonus, float outer, float outerBonus) {
  auto a = New<BM::AmmoAttribute>();
  auto core = New<BM::RadiusDamageArea>();
  core->Radius = inner;
  core->PVEDamage = innerBonus;
  auto edge = New<BM::RadiusDamageArea>();
  edge->Radius = outer;
  edge->PVEDamage = outerBonus;
  a->RadiusDamageAreas = NewList<Ref<BM::RadiusDamageArea>>({core, edge});
  return a;
}

// The grenadier (kind 1): throws grenades that land 5 short of the player and go off half a
// second later, rings of 2 (+30) and 7 (+60).
inline Ref<BM::EnemyStats> FixtureGrenadier() {
  auto s = FixtureRifleman();
  s->Id = 13;
  s->BotName = "Grenadier";
  s->Model = "enemy_grenadier";
  s->Type = 1;
  s->AmmoAttribute = FixtureBlastAmmo(2, 30, 7, 60);
  s->AmmoAttribute->ThrowAngleOffset = 30;
  s->AmmoAttribute->Step = 0.05f;
  s->AmmoAttribute->TimeActiveOutside = 0.5f;
  return s;
}

// The bazooka soldier (kind 3): straight rockets at 40, rings of 3 (+40) and 6 (+60).
inline Ref<BM::EnemyStats> FixtureBazooka() {
  auto s = FixtureRifleman();
  s->Id = 14;
  s->BotName = "Bazooka";
  s->Model = "enemy_bazooka";
  s->Type = 3;
  s->AmmoAttribute = FixtureBlastAmmo(3, 40, 6, 60);
  s->AmmoAttribute->MaxVelocity = 40;
  return s;
}

// The suicide bomber (kind 31, no attacks before its run): its death blows up in areas of 3
// (150, the player's 2) and 8 (60 falling off, the player's 4).
inline Ref<BM::EnemyStats> FixtureBomber() {
  auto s = FixtureRifleman();
  s->Id = 15;
  s->BotName = "Bomber";
  s->Model = "enemy_bomber";
  s->Type = 31;
  s->health = 1;
  s->MaxAttack = 0;
  auto area = [](float radius, float player, float damage) {
    auto a = New<BM::RadiusDamageArea>();
    a->Radius = radius;
    a->ZDRadius = player;
    a->PVEDamage = damage;
    return a;
  };
  s->RadiusDamageAreas = NewList<Ref<BM::RadiusDamageArea>>({area(3, 2, 150), area(8, 4, 60)});
  return s;
}

inline Ref<BM::Weapon> FixtureMachineGun() {
  auto w = New<BM::Weapon>();
  w->Id = 1;
  w->Name = "Fixture gun";
  w->GunType = 6;
  w->PiercingWallPower = 0;
  auto g = New<BM::GunAttribute>();
  g->PVEDamage = 60;
  g->Damage = 24;
  g->MagazineSize = 30;
  g->ReloadTime = 2;
  g->FiringRate = 10;
  g->Range = 300;
  g->SpreadNormal = 0;
  g->SpreadAim = 0;
  g->ProjectileCount = 1;
  g->MaxBulletPVE = 300;
  w->GunAttribute = g;
  return w;
}

}  // namespace battle_test
