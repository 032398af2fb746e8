#pragma once
// The spider bomb: a small crawling mine the spider boss drops from its bomb bay, an enemy of its
// own that the player can shoot. It is thrown out in an arc to the ground about 15 m ahead, pops
// up, crawls on the navigation mesh to the ground under the player while its light pulses faster
// and faster, and blows up once it is 3 to 8 m from the player, or when it is shot. Main loop
// only.
#include <vector>

#include "battle/ActionChain.h"
#include "battle/flow/BotNetwork.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/loop/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

class SpiderBombMove : public Component {
 public:
  static constexpr float kThrowDistance = 15;
  static constexpr float kBlastNear = 3, kBlastFar = 8;
  // How far from the ground under the player the end of the crawl is looked for on the mesh, and
  // how near to it (seen from above) the crawl counts as ended.
  static constexpr float kCrawlEndSearch = 10, kArrived = 1;

  Ref<BotNetwork> botnet;
  Ref<NavMeshAgent> botAgent;
  Ref<Animator> ator;
  Ref<GameObject> explosionSource;
  Ref<Renderer> bombBoxFlicker;
  Ref<GameObject> bombBox;
  std::vector<Ref<AudioSource>> bombSound;  // 0 the crawling loop, 1 one-shot sounds
  AudioClipRef startSound, popOutSound;
  Vector3 sacleYWhenStart{1, 0.5f, 1};
  int groundLayer = Physics::DefaultRaycastLayers;

  Ref<Transform> target;
  Ref<Transform> mytrans;
  ActionChain moveAction;
  std::vector<Vector3> listPos;
  RaycastHit landPos;
  // The rise time of the light's current pulse.
  float flickerPeriod = 0.5f;
  Vector3 crawlEnd;
  bool hasCrawlEnd = false;

  void InitBomb();
  void Ondead(bool obj);
  void PlaySound(const AudioClipRef& sound, float volume);
  void CheckDistance();

  bool CallOperation(std::string_view name, const OperationArg& arg = {}) override;

 protected:
  void Awake() override { mytrans = GetTransform(); }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ThrowStep(float fraction);
  void StartPopUp();
  Routine PopUp();
  void TowardTarget();
  void Flicker(float period);
  void FlickerFall();
  void FlickerNext();
  void SetFresnel(float value);
  bool listening_ = false;
};
