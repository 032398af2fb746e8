#pragma once
// A bot dropped by a transport plane comes down under a canopy. The canopy is a bot of its own
// (the player can shoot it): it opens from nothing, descends toward the land point with a speed
// and size that follow curves of time, sways while high up and lands. A shot canopy, or one whose
// rider is shot, collapses and falls; a rider whose canopy is lost too high above the ground, over
// water or where no ground is found dies on landing. The rider side hangs the bot under the canopy
// with its animation and navigation off and, once landed, gives it back to its ground movement; a
// landing off the navigation mesh kills it, credited to the player. Main loop only.
#include "battle/ActionChain.h"
#include "battle/enemy/EnemyParachute.h"
#include "battle/flow/BotNetwork.h"
#include "engine/audio/Audio.h"
#include "engine/math/Curve.h"

class StateController;
class HumanMoveBase;
class HumanMoveBase_Plus;
class D_DeadByExplosion;
class EnemyVoice;
class NavMeshObstacle;
class BotAnimatorController;

class Aircraft1CParachute : public Parachute {
 public:
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;

  Ref<BotNetwork> botNet;
  Ref<BotNetwork> myBotNet;
  Ref<StateController> botState;
  Ref<Transform> parachuteBody;
  Ref<Transform> parachuteScale;
  int groundMask = 1;
  Ref<AudioSource> audioSource;
  Vector3 landPos;
  int parachuteHp = 200;
  AnimationCurve parachuteRotaX;
  AnimationCurve parachuteRotaZ;
  AnimationCurve speedOnLifeTime;
  AnimationCurve parachuteSize;
  float dropSpeed = 20;
  float dangerHight = 50;
  float shrinkParachute = 1.5f;
  Ref<Transform> myTrans;
  float countTime = 0;
  Vector3 dropDir;
  bool isFallDead = false;
  RaycastHit dropPosHit;
  bool landDone = false;
  bool deadAudioPlayed = false;
  float tempdropSpeed = 0;
  Ref<EnemyStats> parachuteStats;
  // Run once when the canopy lands.
  ActionChain dropDoneAc;
  Ref<Transform> target;
  float parachuteBrokenSpeed = 0;

  virtual void OnDead(bool isDead);
  virtual void OnBotNetDead(bool isDead) { OnDead(isDead); }
  virtual void OnMyBotNetDead(bool isDead) { OnDead(isDead); }
  virtual void SetLandPos();
  virtual void KillParachuteAfterDone();
  // Starts a descent of `botNetwork` to `landPosIn`; no stats give the default canopy (health
  // parachuteHp).
  virtual void SetBotNet(const Ref<BotNetwork>& botNetwork, const Ref<EnemyStats>& stats, Vector3 landPosIn);
  virtual void OnSetLandPos(Vector3) {}
  virtual void KillBotOnEnemyPos();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  virtual Routine DelayInit();
  virtual Routine SetTimeKillBot();
  // One frame of the fall of a collapsed canopy, from its speed when it collapsed up to three times
  // its drop speed.
  void CollapseFall(float dt);

 public:
  // Takes the landed canopy out of the battle without a kill.
  void HideCanopyBot();

 protected:
 private:
  void ListenRider();
  bool listeningRider_ = false;
  bool listeningSelf_ = false;
  bool falling_ = false;
};

class Aircraft1CEnemyParachute : public EnemyParachute {
 public:
  using EnemyStats = Korvane::ConfigData::Models::EnemyStats;

  Ref<Aircraft1CParachute> aircraft1CParachuteSc;
  Vector3 landPos;
  Ref<EnemyStats> parachuteStats;
  bool activeComponent = false;
  Ref<D_DeadByExplosion> d_DeadByExplosion;
  Ref<NavMeshObstacle> navMeshObstacle;
  Ref<EnemyVoice> enemyVoice;
  bool saveIsSuicideAttack = false;
  Ref<HumanMoveBase> humanMoveBase;
  Ref<HumanMoveBase_Plus> humanPlus;

  Ref<GameObject> ParachuteObj() override;
  Ref<GameObject> GetDuPrefab() override;
  virtual void ProgressDropDone();
  virtual void SetJump(Vector3 landPosIn, const Ref<::BotNetwork>& botNetwork, const Ref<EnemyStats>& stats);
  virtual void OnDead(bool dead);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  Routine Translation(Ref<Transform> thisTransform, Vector3 startPos, Vector3 endPos, float value,
                      MoveType moveType) override;
  virtual Routine OnDropDone();
  Routine SetVoice(bool isOffVoice);
  // The hangs-under-the-canopy steps both riders share: hub, shadow, movers and hanging pose (on a
  // hang glider or under a canopy).
  void BeginHanging(const Ref<::BotNetwork>& botNetwork, bool hangglider);
  // The jump both riders share, on a hang glider or under a canopy.
  void StartJump(Vector3 landPosIn, const Ref<::BotNetwork>& botNetwork, const Ref<EnemyStats>& stats, bool hangglider);
  // A rider of neither walking family let go on landing: off the craft, and, with an animator, its
  // landing played when dead and its actions left to the animator (no longer heard of its death).
  void ReleasePlainRider(const Ref<::BotNetwork>& bot, const Ref<::BotAnimatorController>& animator, bool dead);
  // The landed rider handed to the battle, the same for both riders: a static drop stood upright
  // with its obstacle on, the living rider crouched, its flying controller (glider's or canopy's)
  // given back 0.3 s later, then its agent on and its walk chosen; a landing off the mesh kills it,
  // credited to the player. The model and the voice come back last.
  Routine HandOffLanded(Ref<::BotNetwork> bot, Ref<::BotAnimatorController> animator, bool hangglider);
  Ref<::BotNetwork> rider_;
  // Listening to the rider's death.
  bool listening_ = false;
};
