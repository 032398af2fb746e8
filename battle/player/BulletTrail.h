#pragma once
// A pooled tracer from the muzzle to a shot's end point; it goes back to the pool when it has
// covered the distance or lived its time.
#include "battle/pool/ObjectPool.h"

class BulletTrail : public PooledComponent {
 public:
  float Speed = 300;
  Vector3 Direction;
  float _curDistance = 0;
  float _maxDistance = 0;
  float LifeTime = 5;
  float TimeInit = 0;

  void Init() override;
  void Init(Vector3 destination);

 protected:
  void Update() override;
};

// The enemy tracer of the main mode: a short streak that keeps facing the local player for one
// second after it is handed out, then goes back to the pool.
class ShoreHoldBulletTrail : public PooledComponent {
 public:
  void Init() override;

 protected:
  // Switched off with its parent while still on itself: back to the pool at once.
  void OnDisable() override;

 private:
  Routine FacePlayer();
};
