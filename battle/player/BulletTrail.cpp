#include "battle/player/BulletTrail.h"

#include "battle/flow/PlayerManager.h"

void BulletTrail::Init() { TimeInit = Time::TimeSinceStart(); }

void BulletTrail::Init(Vector3 destination) {
  TimeInit = Time::TimeSinceStart();
  GetGameObject()->SetActive(true);
  const Vector3 way = destination - GetTransform()->Position();
  // The distance is the length the direction is normalised by: one square root, not two. (The
  // distance's difference is the negated way, whose squares and so whose length are the same.)
  const float length = way.Magnitude();
  Direction = length > 1e-5f ? way / length : Vector3::Zero();
  _maxDistance = length;
  _curDistance = 0;
}

void BulletTrail::Update() {
  Ref<Transform> t = GetTransform();
  if (_curDistance < _maxDistance && Time::TimeSinceStart() <= TimeInit + LifeTime) {
    Vector3 step = Direction * Speed * Time::DeltaTime();
    t->SetPosition(t->Position() + step);
    Vector3 scale = t->LocalScale() + Vector3(0.3f, 0.3f, 0.3f);
    t->SetLocalScale(scale.x >= 0.9f ? Vector3(1, 1, 1) : scale);
    _curDistance += step.Magnitude();
    return;
  }
  t->SetLocalScale({0.2f, 0.2f, 0.2f});
  PushSelfBack();
}

void ShoreHoldBulletTrail::Init() { StartCoroutine(FacePlayer()); }

Routine ShoreHoldBulletTrail::FacePlayer() {
  for (float t = 1; t >= 0; t -= Time::DeltaTime()) {
    if (Ref<Transform> player = PlayerManager::myPlayer) GetTransform()->LookAt(*player);
    co_await WaitForNextFrame();
  }
  PushSelfBack();
}

void ShoreHoldBulletTrail::OnDisable() {
  if (!InPool() && !IsDestroyed() && GetGameObject()->ActiveSelf()) PushSelfBack();
}
