#pragma once
// The records of the fixture battle that the benchmarks share with the tests: the rifleman of
// kind 0, the officer of kind 2 with a hidden weak point, and the account's machine gun (weapon 1,
// a main-mode primary: 60 damage a round, 30-round magazine, 10 shots a second, 2 s reload, no
// spread, no wall power).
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
