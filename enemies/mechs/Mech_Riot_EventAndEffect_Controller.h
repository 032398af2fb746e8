#pragma once
// What the riot mech's health drives: phase 2 below 70 % and phase 3 at or below 30 % of its full
// health, each with its weak-point change; the adaptive shield raised by later hits in those
// phases (at most once every 10 s), which leaves the body nearly immune for 3 s (5 s in phase 3,
// with health regenerated) and sends a player rocket that comes close back as a hit on the
// player; and the death, which shows the wreck and stops the mover. Main loop only.
#include "battle/ActionChain.h"
#include "battle/flow/BotNetwork.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics.h"

class Mech_Riot_Controller;
class Mech_Riot_Animation_Controller;

class Mech_Riot_EventAndEffect_Controller : public Component {
 public:
  static constexpr float kPhase2Below = 0.7f, kPhase3AtOrBelow = 0.3f;
  static constexpr float kShieldCooldown = 10;
  static constexpr float kShieldScale = 1e-14f;
  static constexpr float kBodyScale = 0.3f, kPhase3BodyScale = 0.6f;
  static constexpr float kPhase2Shield = 3, kPhase3Shield = 5;
  static constexpr float kReflectWithin = 10;
  static constexpr float kRunAfterChange = 2, kPhase2After = 1;

  Ref<BotNetwork> botNet;
  Ref<Mech_Riot_Controller> mechController;
  Ref<Mech_Riot_Animation_Controller> atorController;
  Ref<GameObject> bodyRoot;
  Ref<GameObject> deadAnim;
  Ref<GameObject> P1_weakNess, P2_weakNess;
  Ref<GameObject> P1_fireWeakNess, P2_fireWeakNess;
  Ref<Collider> P1_weakNessColider, P2_weakNessColider;
  Ref<GameObject> AdaptiveShield;
  Ref<GameObject> RecoverEffect;
  Ref<GameObject> deadEffect;
  Ref<GameObject> rocketObj;
  Ref<Transform> rocketTarget;
  bool firstAdaptive = true;
  bool onStartPhase2 = true, onStartPhase3 = true;
  float countTime = 0;
  float timeActiveShield = kPhase2Shield;
  float bodyDamge = kBodyScale;
  ActionChain TimeAction;
  // One watch of the latest rocket per notice.
  ActionChain BlockBzkAction;

  void OnHealthChanged(int health);
  void OnIsTargetOfRocket(const Ref<Transform>& rocketTrans);
  void OnDead();
  void OnStartPhase2();
  void OnStartPhase3();
  void OnAdaptiveShieldSkill();
  Routine ActiveShield(bool active);
  Routine HealthRegen();
  Routine WaitRunAffterChangePhase(float time);
  void BlockBzkPlayer();
  void CountTime();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Routine SetUp();
  Routine EnterPhase2Later();
  void Subscribe(bool on);
  void SetBodyScale(float scale);
  int FullHealth() const;
  Coroutine phase2Entry_;
  bool subscribed_ = false;
};
