#pragma once
// Small thrown-projectile parts: a launcher that lobs a curved grenade every few seconds wherever
// it points, a tumbling bottle and an air burst that plays afresh each time it is shown.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/render/Render.h"

class RocketMove;

class Granadelauncher : public Component {
 public:
  Ref<Transform> LauncherDirection;
  Ref<GameObject> CuverRocketSource;
  int layerMask = ~0;
  float delayPerFire = 5;
  float fireRange = 100;
  Ref<RocketMove> rocketMove;
  float countTime = 0;

  // The grenade's arc from the muzzle: its start, its raised middle and where it comes down.
  std::vector<Vector3> GrenadePath() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Fire();
};

class MolotovRota : public Component {
 public:
  Ref<Transform> myTrans;
  Vector3 rotaDir;  // Euler angles a frame; zero draws a random tumble
  Quaternion rotaQuaternion = Quaternion::Identity();

 protected:
  void OnEnable() override;
  void Update() override;
};

class AerialExplosion : public Component {
 public:
  Ref<ParticleSystem> ExplodeVideoParticles;
  Ref<ParticleSystem> SparkTrailsParticles;
  Ref<ParticleSystem> SparkParticles;
  Ref<AudioSource> ExplodeAudio;

 protected:
  void OnEnable() override;
};
