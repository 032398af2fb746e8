/*
 * Builds the templates of two bombers, a swaying canopy carrier and a bomb, one model at a time on
 * request. RegisterModel puts the projectile templates in place, then picks a builder by model
 * name; Register files it under its "Bot/" name and fetches it once to check that it has a hub.
 * The bombers stand on the shared aircraft frame and bring a row of model data made here, while
 * the carrier and the bomb start from a bare bot root and add their own collider.
 */
#include "enemies/planes/BomberTemplates.h"

#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/air/AircraftPreventRocket.h"
#include "enemies/air/He111Move.h"
#include "enemies/air/He111Parachute.h"
#include "enemies/air/Ju87StukaMove.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/planes/AirTemplates.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Part;
using TemplateKit::Round;

// Fills only what the two bombers set for themselves. The other fields keep the defaults of
// AircraftModel, so moveSpeed and rotaSpeed stay 30; kind is left alone too, because Register is
// handed the builder function directly.
AircraftModel Frame(const std::string& model, Vector3 bodySize, std::vector<AirPlaneMapMove> tables) {
  AircraftModel m;
  m.model = model;
  m.bodySize = bodySize;
  m.explosion = ProjectileTemplates::kEnemyExplosion;
  m.tables = std::move(tables);
  return m;
}

Ref<GameObject> BuildJu87() {
  const AircraftModel m = Frame(BomberTemplates::kJu87, {14, 3, 11}, BomberTemplates::Ju87Tables());
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& body = frame.body;
  auto mover = root->AddComponent<Ju87StukaMove>();
  auto effect = root->AddComponent<Ju87StukaEffect>();
  auto dodge = root->AddComponent<Ju87StukaDodge>();
  dodge->botNet = frame.hub;
  dodge->ju87StukaMove = mover;
  AirTemplates::FinishFrame(m, frame, mover, effect);
  mover->muzzle = frame.muzzle;
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  mover->leanBody = body;
  mover->bigBombSc = Round(ProjectileTemplates::kEnemyRocket);
  // The hanging bomb and the release point below are both 1.8 under the body's origin, with the
  // release 2 units further back. The heights are separate numbers, so moving one means moving the
  // other.
  mover->bigBombObj = Child(body, "BigBomb", {0, -1.8f, 0});
  mover->dropBombPosition = Part(body, "BombDrop", {0, -1.8f, -2});
  mover->trailSmoke = Hidden(body, "TrailSmoke", {0, 0, -5});
  // The 7 is half the body width of 14 given to Frame above. It is not derived from it, so a new
  // width needs both trail positions changed by hand.
  mover->smokeLeft = Child(body, "SmokeLeft", {-7, 0, 0})->AddComponent<TrailRenderer>();
  mover->smokeRight = Child(body, "SmokeRight", {7, 0, 0})->AddComponent<TrailRenderer>();
  // The siren repeats once started, but with play-on-awake off it stays silent at spawn until
  // something plays it.
  mover->stukaSiren = root->AddComponent<AudioSource>();
  mover->stukaSiren->SetClip(std::make_shared<AudioClip>("StukaSiren", 4.0f));
  mover->stukaSiren->SetLoop(true);
  mover->stukaSiren->SetPlayOnAwake(false);
  mover->ju87StukaEffect = effect;
  effect->ju87StukaMove = mover;
  return root;
}

Ref<GameObject> BuildHe111() {
  const AircraftModel m = Frame(BomberTemplates::kHe111, {22, 4, 17}, BomberTemplates::He111Tables());
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& body = frame.body;
  auto mover = root->AddComponent<He111Move>();
  auto effect = root->AddComponent<He111Effect>();
  AirTemplates::FinishFrame(m, frame, mover, effect);
  mover->muzzle = frame.muzzle;
  // The bays sit 1 unit either side of the centre line and 2.2 down, slightly more than half the
  // body height of 4.
  mover->bombStartPos = {Part(body, "BombBayLeft", {-1, -2.2f, 0}), Part(body, "BombBayRight", {1, -2.2f, 0})};
  mover->effectSc = effect;
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  // The dive gathers speed over its first three seconds.
  mover->dropSpeed = AnimationCurve{{0, 30}, {3, 60}};
  effect->moveScript = mover;
  return root;
}

// Only what hangs under the Sway node follows the sway, which here is the canopy. The bomb
// position, head and tail are children of the root, so they keep still while the canopy rocks.
Ref<GameObject> BuildCarrier() {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(BomberTemplates::kParachuteCarrier);
  Ref<GameObject> root = hub->GetGameObject();
  auto carrier = root->AddComponent<He111Parachute>();
  carrier->botNet = hub;
  carrier->rotaBody = Part(root->GetTransform(), "Sway", Vector3::Zero());
  // The canopy opens 3 units above the bomb, which hangs at the root.
  Ref<GameObject> canopy = Child(carrier->rotaBody, "Canopy", {0, 3, 0});
  canopy->SetTag("Body");
  canopy->AddComponent<SphereCollider>()->SetRadius(2);
  hub->legal = canopy->GetTransform();
  carrier->parachute = canopy;
  carrier->bombPos = Child(root->GetTransform(), "BombPos", Vector3::Zero());
  carrier->headPos = Part(root->GetTransform(), "Head", {0, -0.2f, 0.3f});
  carrier->tailPos = Part(root->GetTransform(), "Tail", {0, -0.6f, -0.3f});
  // A slow sway of a few degrees in pitch and roll.
  carrier->rotaBodyX = AnimationCurve{{0, 0}, {2, 6}, {4, -6}, {6, 0}};
  // Each curve starts and ends at 0, so looping it causes no jump. Pitch repeats every 6 seconds
  // and roll every 9, so the combined motion repeats after 18.
  carrier->rotaBodyX.SetPostWrapMode(WrapMode::Loop);
  carrier->rotaBodyZ = AnimationCurve{{0, 0}, {3, -8}, {6, 8}, {9, 0}};
  carrier->rotaBodyZ.SetPostWrapMode(WrapMode::Loop);
  return root;
}

// The bomb has no canopy or sway of its own; those belong to the carrier. Its collider sits on the
// casing, twice as long in z as it is wide, and that same node becomes the hub's legal target, as
// the canopy does for the carrier.
Ref<GameObject> BuildBomb() {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(BomberTemplates::kParachuteBomb);
  Ref<GameObject> root = hub->GetGameObject();
  Ref<GameObject> casing = Child(root->GetTransform(), "Casing", Vector3::Zero());
  casing->SetTag("Body");
  casing->AddComponent<BoxCollider>()->SetSize({0.6f, 0.6f, 1.2f});
  hub->legal = casing->GetTransform();
  auto bomb = root->AddComponent<ParachuteBombMove>();
  bomb->BotNet = hub;
  bomb->explosionObj = Round(ProjectileTemplates::kEnemyExplosion);
  return root;
}

// A name that is already registered returns at once, so repeated calls are harmless. Fetching the
// template straight after registering it brings out a builder that yields no object or no
// BotNetwork here, not at the first spawn.
void Register(const std::string& model, Ref<GameObject> (*build)()) {
  const std::string name = std::string("Bot/") + model;
  if (Templates::Contains(name)) return;
  Templates::Register(name, build);
  Ref<GameObject> built = Templates::Get(name);
  if (!built || !built->GetComponent<BotNetwork>()) TemplateKit::Fail(model, "the template has no hub");
}

// The builders above store the result of Round without testing it, so this check is what reports a
// missing projectile. A builder that starts using another projectile needs its name added to this
// list.
void CheckProjectiles(const std::string& model) {
  for (const char* needed :
       {ProjectileTemplates::kEnemyExplosion, ProjectileTemplates::kEnemyRocket, ProjectileTemplates::kRocketExplosion})
    if (!Round(needed)) TemplateKit::Fail(model, std::string("no template '") + needed + "'");
}
}  // namespace

// A pair with equal ends fixes the value, so only some angles vary: BeginPos may lie anywhere from
// -20 to 20, but at distance 400 and height 120. Heights step down through the rows, from 120 to
// 80.
std::vector<AirPlaneMapMove> BomberTemplates::Ju87Tables() {
  AirPlaneMapMove table;
  table.listPosMove = {
      {"", AirPlanePosType::BeginPos, {-20, 20}, {400, 400}, {120, 120}},
      {"", AirPlanePosType::StartLoopPos, {-10, 10}, {220, 220}, {110, 110}},
      {"", AirPlanePosType::SupportOutPos, {180, 180}, {160, 160}, {90, 90}},
      {"", AirPlanePosType::BehindPos, {100, 110}, {260, 260}, {80, 80}},
  };
  return {table};
}

// Only the BehindPos angle has any spread, 170 to 180. The circling points stay at height 60 and
// the attack start drops to 40.
std::vector<AirPlaneMapMove> BomberTemplates::He111Tables() {
  AirPlaneMapMove table;
  table.listPosMove = {
      {"", AirPlanePosType::StartLoopPos, {90, 90}, {250, 250}, {60, 60}},
      {"", AirPlanePosType::BehindPos, {170, 180}, {250, 250}, {60, 60}},
      {"", AirPlanePosType::StartAttackPos, {20, 20}, {350, 350}, {40, 40}},
  };
  return {table};
}

void BomberTemplates::RegisterModel(const std::string& model) {
  // Has to come before both the check and Register, since Register fetches the new template and
  // the builders look up projectiles by name.
  ProjectileTemplates::RegisterAll();
  CheckProjectiles(model);
  if (model == kJu87) return Register(kJu87, &BuildJu87);
  if (model == kHe111) return Register(kHe111, &BuildHe111);
  if (model == kParachuteCarrier) return Register(kParachuteCarrier, &BuildCarrier);
  if (model == kParachuteBomb) return Register(kParachuteBomb, &BuildBomb);
  TemplateKit::Fail(model, "not a model of the bomber family");
}
