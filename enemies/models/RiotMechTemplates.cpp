/*
 * Builds the riot mech from code, registers it and checks the result. Clip events carry the fight
 * from one action to the next, and the bridge beside the Animator links them to the mover on the
 * root. Mover, bridge and effect component hold references to each other and share the hub, so
 * they are all created before the last of these links is made. The mech begins with its first weak
 * point open to hits and the second one switched off.
 */
#include "enemies/models/RiotMechTemplates.h"

#include "battle/enemy/EnemyHealth.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/HealthBarController.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/common/TemplateParts.h"
#include "enemies/models/Mech_Riot_Animation_Controller.h"
#include "enemies/models/Mech_Riot_Controller.h"
#include "enemies/models/Mech_Riot_EventAndEffect_Controller.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"

namespace {
using TemplateKit::BotRoot;
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateParts::Clip;
using TemplateParts::Register;
using TemplateParts::Zone;

// The mech's clips and the events they raise: the arrival fires into the sky, starts phase 1 and
// the first walk; a run, a jump's landing and the phase change's run start the next walk; a stop
// turns the mech to the player; the jump's take-off starts the flight; the slide runs its attack;
// the phase change fires the spring volley. Layers 1 and 2 carry the slide's upper body and firing
// pose, layer 3 the rocket launcher.
std::shared_ptr<AnimatorController> RiotController() {
  auto c = std::make_shared<AnimatorController>("RiotMech");
  static const char* const kTriggers[] = {"Idle",  "Run",       "StopRun",     "FireIdle", "ChangePhase", "JumpHigh",
                                          "Slide", "StopSlide", "JumpLanding", "Dead",     "AttackSpring"};
  for (const char* t : kTriggers) c->AddTrigger(t);
  AnimatorControllerLayer& base = c->AddLayer("Base Layer");
  AnimationClipRef arrival = Clip("ShowCase", RiotMechTemplates::kArrivalLength);
  // The four shots fall at 2.5, 3, 3.5 and 4 seconds, each passing its number from 0 to 3 to the
  // event.
  for (int turn = 0; turn < 4; ++turn) arrival->AddEvent(2.5f + 0.5f * static_cast<float>(turn), "ShotToSky", turn);
  arrival->AddEvent(5, "FinishShowCase");
  // The first walk begins with the clip's end, as the timed exit to Walk falls due. The arrival
  // length must be at least 5, or the event before this one would lie past the end.
  arrival->AddEvent(RiotMechTemplates::kArrivalLength, "SetMechMove");
  base.AddState("ShowCase", arrival);
  base.AddState("Walk", Clip("Walk", 1, true));
  base.AddState("Idle", Clip("Idle", 1, true));
  AnimationClipRef run = Clip("Run", 0.5f);
  run->AddEvent(0.5f, "SetMechMove");
  base.AddState("Run", run);
  AnimationClipRef stop = Clip("StopRun", 0.5f);
  stop->AddEvent(0, "RotateToTarget");
  base.AddState("StopRun", stop);
  // No event ends this pose, so its 4.5 seconds alone decide when the mech goes back to Idle.
  base.AddState("FireIdle", Clip("FireIdle", 4.5f));
  AnimationClipRef change = Clip("ChangePhase", 2);
  change->AddEvent(1, "IEAttackSpring");
  base.AddState("ChangePhase", change);
  base.AddState("AttackSpring", Clip("AttackSpring", 0.5f));
  AnimationClipRef takeOff = Clip("JumpHigh", 0.6f);
  takeOff->AddEvent(0.4f, "MoveToWard");
  base.AddState("JumpHigh", takeOff);
  // The flight has no fixed length, so this clip loops and has no timed exit. It lasts until a
  // trigger such as JumpLanding takes over.
  base.AddState("Jump", Clip("Jump", 1, true));
  AnimationClipRef land = Clip("JumpLanding", 0.8f);
  land->AddEvent(0, "RotateToTarget");
  land->AddEvent(0.8f, "SetMechMove");
  base.AddState("JumpLanding", land);
  AnimationClipRef slide = Clip("Slide", 3);
  // The slide's attack is on from 0.1 to 2.5 seconds, 2.4 in all, and is closed half a second
  // before the clip ends.
  slide->AddEvent(0.1f, "AddSlideAction");
  slide->AddEvent(2.5f, "RemoveSlideAction");
  base.AddState("Slide", slide);
  // A stop can cut the slide short: its end also closes the slide.
  AnimationClipRef stopSlide = Clip("StopSlide", 0.5f);
  // A stop at 2.7 seconds comes after the slide has already closed itself, so the handler must
  // accept a second call.
  stopSlide->AddEvent(0, "RemoveSlideAction");
  base.AddState("StopSlide", stopSlide);
  base.AddState("Dead", Clip("Dead", 2));
  // Each trigger has a state of the same name. ShowCase, Walk and Jump have no trigger: the last
  // two are entered by the timed exits below, and no transition leads back to the arrival.
  for (const char* t : kTriggers) base.AddAnyStateTransition(t).If(t);
  // Arrival, run, landing and slide lead on to Walk; stops, firing and the phase change end in
  // Idle. Dead has no exit and holds.
  base.AddTransition("ShowCase", "Walk").ExitTime(1);
  base.AddTransition("Run", "Walk").ExitTime(1);
  base.AddTransition("StopRun", "Idle").ExitTime(1);
  base.AddTransition("FireIdle", "Idle").ExitTime(1);
  base.AddTransition("ChangePhase", "Idle").ExitTime(1);
  base.AddTransition("AttackSpring", "Idle").ExitTime(1);
  base.AddTransition("JumpHigh", "Jump").ExitTime(1);
  base.AddTransition("JumpLanding", "Walk").ExitTime(1);
  base.AddTransition("Slide", "Walk").ExitTime(1);
  base.AddTransition("StopSlide", "Idle").ExitTime(1);
  AnimatorControllerLayer& body = c->AddLayer("UpperBody");
  // Weight 0 keeps the layer from affecting the pose until code raises it. Layers are numbered in
  // the order they are added, so inserting one above would shift the indexes of those after it.
  body.defaultWeight = 0;
  body.AddState("Empty", Clip("Empty", 1, true));
  // No transition leads to the states of the upper layers, so they have to be played by name, and
  // their spelling must match the caller's.
  body.AddState("SlideRotate", Clip("SlideRotate", 1));
  body.AddState("SlideRotateL", Clip("SlideRotateL", 1));
  AnimatorControllerLayer& fire = c->AddLayer("Fire");
  fire.defaultWeight = 0;
  fire.AddState("Empty", Clip("Empty", 1, true));
  fire.AddState("Fire_Idle 1", Clip("Fire_Idle 1", 1, true));
  AnimatorControllerLayer& launcher = c->AddLayer("Launcher");
  launcher.defaultWeight = 0;
  launcher.AddState("Empty", Clip("Empty", 1, true));
  launcher.AddState("RotateMissle", Clip("RotateMissle", 1.5f));
  return c;
}

Ref<GameObject> BuildRiotMech() {
  Ref<BotNetwork> hub = BotRoot(RiotMechTemplates::kRiotMech);
  Ref<GameObject> root = hub->GetGameObject();
  const Ref<Transform>& rt = root->GetTransform();
  auto agent = root->AddComponent<NavMeshAgent>();
  agent->radius = 1.5f;
  agent->height = 4;
  // The agent steers without turning the mech, which leaves the facing to the mover's own turn
  // rate of 150.
  agent->updateRotation = false;
  hub->legal = Part(rt, "legal", {0, 3, 0});
  hub->healthBar = HealthBarController::AddTo(root, hub, {0, 7, 0})->healthBarTrans;

  auto mech = root->AddComponent<Mech_Riot_Controller>();
  auto effect = root->AddComponent<Mech_Riot_EventAndEffect_Controller>();
  mech->botNet = hub;
  mech->botAgent = agent;
  mech->moveSpeed = 8;
  mech->rotaSpeed = 150;
  // A bit mask, not a layer number: the value 1 selects layer 0 alone.
  mech->groundLayer = 1 << 0;
  mech->dropSpeed = RiotMechTemplates::kDropSpeed;
  mech->explositionAppear = Hidden(rt, "AppearExplosion", Vector3::Zero());

  Ref<GameObject> body = Child(rt, "Body", Vector3::Zero());
  const Ref<Transform>& bt = body->GetTransform();
  Zone(bt, "Hull", "Body", {0, 3, 0}, {3, 4, 2.5f});
  mech->rotaBody = Part(bt, "UpperBody", {0, 3.5f, 0});
  // Both fields point at the same node, so a turn made through one is seen through the other.
  mech->P3_BodyRota = mech->rotaBody;
  mech->muzzleFlash = {Hidden(mech->rotaBody, "GunFlashLeft", {-1.8f, 0, 1.5f}),
                       Hidden(mech->rotaBody, "GunFlashRight", {1.8f, 0, 1.5f})};

  Ref<GameObject> model = Child(bt, "Model", Vector3::Zero());
  auto ator = model->AddComponent<Animator>(RiotController());
  auto bridge = model->AddComponent<Mech_Riot_Animation_Controller>();
  bridge->botNet = hub;
  bridge->ator = ator;
  bridge->mechController = mech;
  bridge->CuverRocketSource = Templates::Get(ProjectileTemplates::kEnemyRocket);
  bridge->MuzzleRigth = {Hidden(mech->rotaBody, "SkyFlashLeft", {-1.8f, 1, 0.5f}),
                         Hidden(mech->rotaBody, "SkyFlashRight", {1.8f, 1, 0.5f})};
  // Two columns, filled row by row: the remainder picks x -0.2 or 0.2, and the whole-number
  // division picks the row. Index 3 lands at x 0.2 and height 1.4.
  for (int i = 0; i < Mech_Riot_Animation_Controller::kLaunchPoints; ++i)
    bridge->attackTrans.push_back(
        Part(mech->rotaBody, "RocketPos" + std::to_string(i),
             {0.4f * static_cast<float>(i % 2) - 0.2f, 1 + 0.4f * static_cast<float>(i / 2), -0.5f}));
  mech->atorController = bridge;
  mech->ator = ator;

  effect->botNet = hub;
  effect->mechController = mech;
  effect->atorController = bridge;
  // Hull, upper body, model and weak points all hang on this node, so switching it off removes
  // them together. Wreck hangs on the root and can be shown in their place.
  effect->bodyRoot = body;
  effect->deadAnim = Hidden(rt, "Wreck", Vector3::Zero());
  // Look, burning look and collider of a weak point repeat the same position, so they have to be
  // moved together.
  effect->P1_weakNess = Hidden(bt, "WeakPoint1Look", {0, 4, 1.3f});
  effect->P2_weakNess = Hidden(bt, "WeakPoint2Look", {0, 2.5f, -1.3f});
  effect->P1_fireWeakNess = Hidden(bt, "WeakPoint1Burning", {0, 4, 1.3f});
  effect->P2_fireWeakNess = Hidden(bt, "WeakPoint2Burning", {0, 2.5f, -1.3f});
  effect->P1_weakNessColider = Zone(bt, "WeakPoint1", "WeakPoint", {0, 4, 1.3f}, {0.8f, 0.8f, 0.4f});
  effect->P2_weakNessColider = Zone(bt, "WeakPoint2", "WeakPoint", {0, 2.5f, -1.3f}, {0.8f, 0.8f, 0.4f});
  // Only the collider is switched off; its node stays active, so enabling this one component is
  // enough to open the second weak point.
  effect->P2_weakNessColider->SetEnabled(false);
  effect->AdaptiveShield = Hidden(rt, "AdaptiveShield", {0, 3, 0});
  effect->RecoverEffect = Hidden(rt, "RecoverEffect", {0, 3, 0});
  effect->deadEffect = Templates::Get(ProjectileTemplates::kEnemyExplosion);
  return root;
}
}  // namespace

void RiotMechTemplates::RegisterModel(const std::string& model) {
  if (model != kRiotMech) TemplateKit::Fail(model, "not the riot mech");
  ProjectileTemplates::RegisterAll();
  Register(kRiotMech, &BuildRiotMech);
  Ref<GameObject> mech = Templates::Get(std::string("Bot/") + kRiotMech);
  // The bridge sits on the Model node below Body, so the root alone would not yield it. The
  // argument lets the search include inactive nodes.
  Ref<Mech_Riot_Animation_Controller> bridge = mech->GetComponentInChildren<Mech_Riot_Animation_Controller>(true);
  // The builder loops up to the same constant, so this catches a change that lets the two drift
  // apart. A null bridge is tested first, before its list is read.
  if (!bridge || static_cast<int>(bridge->attackTrans.size()) < Mech_Riot_Animation_Controller::kLaunchPoints)
    TemplateKit::Fail(kRiotMech, "the riot mech's volleys need four launch points");
  if (!bridge->CuverRocketSource) TemplateKit::Fail(kRiotMech, "no rocket template");
  if (!mech->GetComponent<Mech_Riot_EventAndEffect_Controller>() || !mech->GetComponent<Mech_Riot_Controller>())
    TemplateKit::Fail(kRiotMech, "the riot mech needs its mover and its effect component");
}
