#pragma once
// A pooled impact template for the impact tests: inactive, returning itself to the pool once its
// particles die out `lifetime` seconds after `duration` of emission.
#include "battle/player/ImpactEffects.h"
#include "engine/loop/Engine.h"

inline Ref<GameObject> ImpactTemplate(const char* name, float duration = 1, float lifetime = 1) {
  Ref<GameObject> t = GameObject::Create(name);
  t->SetActive(false);
  t->AddComponent<BulletImpactEffect>();
  auto p = t->AddComponent<ParticleSystem>();
  p->Main().SetLoop(false);
  p->Main().SetPlayOnAwake(false);
  p->Main().SetDuration(duration);
  p->Main().SetStartLifetime(lifetime);
  return t;
}
