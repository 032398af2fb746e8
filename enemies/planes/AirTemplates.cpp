/*
 * Builds the templates of the flying enemies and of what comes down from them: fighters, attack
 * planes, a transport, a canopy, a hang glider, a formation leader, a bonus plane, and a
 * tank-and-plane group with its repair kit. Aircraft rows pass through RegisterAircraft, which
 * checks the data, registers a factory that branches on the row's kind, and then checks a built
 * object. Planes that share the common frame call BuildFrame first and FinishFrame last, adding
 * their own mover and effect between the two. The remaining models build their trees straight on
 * TemplateKit::BotRoot. Names already registered are left as they are, and rocket and explosion
 * templates must be available by the time a plane that needs them is checked.
 */
#include "enemies/planes/AirTemplates.h"

#include "battle/enemy/EnemyHealth.h"
#include "battle/projectile/ProjectileTemplates.h"
#include "enemies/air/AirPlaneEffectBase.h"
#include "enemies/air/AirPlaneMoveBase.h"
#include "enemies/air/AircraftGroupMove.h"
#include "enemies/air/AircraftPreventRocket.h"
#include "enemies/air/Aircraft_SkyrookMove.h"
#include "enemies/air/FighterMove.h"
#include "enemies/air/Fighter_Su30_MoveScript.h"
#include "enemies/common/TemplateKit.h"
#include "enemies/infantry/Aircraft1CHangglider.h"
#include "enemies/infantry/Aircraft1CMove.h"
#include "enemies/infantry/Aircraft1CParachute.h"
#include "enemies/planes/AttackAircraftTemplates.h"
#include "enemies/tracked/Bf109z_Tiger133_GroupMove.h"
#include "enemies/tracked/FirstAidBox.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Physics.h"

namespace {
using TemplateKit::Child;
using TemplateKit::Hidden;
using TemplateKit::Round;

// Packs one waypoint rule; the three pairs are low and high ends of a range. Angles count from
// straight ahead of the player: 0 to 20 lies in front, 90 to 110 to the side and 160 to 175
// behind.
AirPlaneMovePos Rule(AirPlanePosType type, std::pair<float, float> angle, std::pair<float, float> distance,
                     std::pair<float, float> height) {
  AirPlaneMovePos p;
  p.PosType = type;
  p.Angle = angle;
  p.Distance = distance;
  p.Hight = height;
  return p;
}

// Declared here because BuildFighter and the model list need them before their bodies appear. Both
// are defined further down in another unnamed namespace, which within one source file is the same
// namespace, so the signatures must stay identical.
Ref<GameObject> BuildSu30(const AircraftModel& m);
std::vector<AirPlaneMapMove> Su30Tables();

// Entry point of the factory for the aircraft rows. Three kinds go to builders of their own; the
// two jet fighters are put together here, sharing their rocket points, fires and broken body.
Ref<GameObject> BuildFighter(const AircraftModel& m) {
  // The branch comes before BuildFrame because that call already creates a root. BuildSu30, for
  // one, makes its own frame, and a frame made here first would be left over.
  if (m.kind == AircraftModel::Kind::A10Warthog) return AttackAircraftTemplates::BuildA10Warthog(m);
  if (m.kind == AircraftModel::Kind::Stuka) return AttackAircraftTemplates::BuildStuka(m);
  if (m.kind == AircraftModel::Kind::Su30) return BuildSu30(m);
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& body = frame.body;
  // Rockets hang at the wing tips: a span of 12 puts them at -6 and 6, half a unit below the
  // body's centre.
  const float half = m.wingSpan / 2;
  Ref<Transform> left = Child(body, "RocketLeft", {-half, -0.5f, 0})->GetTransform();
  Ref<Transform> right = Child(body, "RocketRight", {half, -0.5f, 0})->GetTransform();
  Ref<Transform> fireL = Child(body, "FireLeft", {-1, 0, -m.bodySize.z / 2})->GetTransform();
  Ref<Transform> fireR = Child(body, "FireRight", {1, 0, -m.bodySize.z / 2})->GetTransform();
  Ref<Transform> broken = Hidden(body, "BrokenBody", Vector3::Zero())->GetTransform();
  Ref<Transform> partParent = Child(body, "PartParent", {half, 0, 0})->GetTransform();

  // Takes the base type, so one block fills either mover. It must run on a mover already added to
  // the root, and captures by reference, which holds only within this call.
  auto setUp = [&](JetFighterMove& mover) {
    mover.rocketLeftStartPos = left;
    mover.rocketRightStartPos = right;
    mover.muzzle = frame.muzzle;
    // The lookup result is not tested here. CheckBuilt does it after the build and names the
    // missing rocket in its error.
    mover.rocketSource = Round(m.rocket);
    mover.bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
    mover.numberRocketFire = m.numberRocketFire;
  };
  auto setUpEffect = [&](JetFighterEffect& effect) {
    effect.fireL = fireL;
    effect.fireR = fireR;
    effect.bodyOfAirPlane = broken;
    effect.partOfAirPlaneParent = partParent;
  };
  if (m.kind == AircraftModel::Kind::Fighter) {
    auto mover = root->AddComponent<FighterMove>();
    auto effect = root->AddComponent<FighterEffect>();
    setUp(*mover);
    mover->fighterEffectSc = effect;
    effect->fighterMoveSc = mover;
    // The loose part exists for this kind only. The other jet gets the parent node through
    // setUpEffect but no part under it.
    effect->partOfAirPlane = Hidden(partParent, "Part", Vector3::Zero())->GetTransform();
    effect->fighterF15 = m.fighterF15;
    setUpEffect(*effect);
    AirTemplates::FinishFrame(m, frame, mover, effect);
  } else {
    // Takes every kind that has no branch above, which also means that a newly added kind would
    // silently be built as this one until it gets its own branch.
    auto mover = root->AddComponent<Yak28Move>();
    auto effect = root->AddComponent<Yak28Effect>();
    setUp(*mover);
    mover->yak228Effect = effect;
    effect->yak28Move = mover;
    setUpEffect(*effect);
    AirTemplates::FinishFrame(m, frame, mover, effect);
  }
  return root;
}

// Works without BuildFrame and FinishFrame, which take an AircraftModel, so the links between hub,
// mover and effect that those would make are set by hand. A field added to the common frame has to
// be repeated here if the transport needs it.
Ref<GameObject> BuildTransport(const TransportModel& m) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(m.model);
  Ref<GameObject> root = hub->GetGameObject();
  Ref<GameObject> body = Child(root->GetTransform(), "Body", Vector3::Zero());
  body->SetTag("Body");
  body->AddComponent<BoxCollider>()->SetSize(m.bodySize);
  hub->legal = Child(body->GetTransform(), "legal", Vector3::Zero())->GetTransform();
  auto mover = root->AddComponent<Aircraft1CMove>();
  auto effect = root->AddComponent<Aircraft1CEffect>();
  mover->botNet = hub;
  mover->rotaBody = body->GetTransform();
  mover->spawmPos = Child(body->GetTransform(), "Door", m.door)->GetTransform();
  mover->AirPlaneBody = Hidden(body->GetTransform(), "Model", Vector3::Zero());
  mover->effectSc = effect;
  effect->moveScript = mover;
  effect->rotaBody = body->GetTransform();
  effect->botNet = hub;
  effect->explosionObject = Round(m.explosion);
  // The effect gets the steps as a list, so their order counts: Damaged is 0, Wreck 1 and Intact
  // 2, the same as the first three names in FinishFrame.
  for (const char* step : {"Damaged", "Wreck", "Intact"})
    effect->deadSteps.push_back(Child(body->GetTransform(), step, Vector3::Zero()));
  return root;
}

// Splits the motion over nested nodes: the root falls, Sway under it turns, and Canopy under that
// is scaled. Opening and swaying can then be set on their own without disturbing the fall.
Ref<GameObject> BuildCanopy(const CanopyModel& m) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(m.model);
  Ref<GameObject> root = hub->GetGameObject();
  Ref<GameObject> sway = Child(root->GetTransform(), "Sway", Vector3::Zero());
  // The rider hangs at the root, which comes down onto the land point; the canopy opens above.
  Ref<GameObject> scale = Child(sway->GetTransform(), "Canopy", {0, m.hangDepth, 0});
  scale->SetTag("Body");
  scale->AddComponent<SphereCollider>()->SetRadius(m.radius);
  hub->legal = scale->GetTransform();
  auto canopy = root->AddComponent<Aircraft1CParachute>();
  canopy->myBotNet = hub;
  canopy->botState = hub->state;
  canopy->parachuteBody = sway->GetTransform();
  canopy->parachuteScale = scale->GetTransform();
  // The harness hangs on the root beside the sway node and not under it, so whoever is attached
  // there is neither swung nor scaled with the canopy.
  canopy->botParent = Child(root->GetTransform(), "Harness", Vector3::Zero())->GetTransform();
  canopy->model = scale;
  // Opens over the first second, sways a few degrees, and eases from 8 to 6 units a second.
  canopy->parachuteSize = AnimationCurve{{0, 0}, {1, 1}};
  // The curve starts and ends at 0, so looping it makes no jump. It repeats after 6 seconds and
  // the Z curve after 9, so the combined sway comes round only after 18 and looks less regular.
  canopy->parachuteRotaX = AnimationCurve{{0, 0}, {2, 6}, {4, -6}, {6, 0}};
  canopy->parachuteRotaX.SetPostWrapMode(WrapMode::Loop);
  canopy->parachuteRotaZ = AnimationCurve{{0, 0}, {3, -8}, {6, 8}, {9, 0}};
  canopy->parachuteRotaZ.SetPostWrapMode(WrapMode::Loop);
  canopy->speedOnLifeTime = AnimationCurve{{0, 8}, {1, 6}};
  return root;
}

// Adds the model's name to the error. Being marked noreturn, it lets the checks below use a
// pointer right after testing it.
[[noreturn]] void Fail(const AircraftModel& m, const std::string& why) { TemplateKit::Fail(m.model, why); }

// Looks at the row alone, before anything is registered or built. CheckBuilt covers what only
// shows in the finished object.
void CheckData(const AircraftModel& m) {
  // Comes first, and throws directly, because the other errors name the model and there is no name
  // to give yet.
  if (m.model.empty()) throw ArgumentError("enemy template without a model name");
  // Written as a negated "greater than" so that a NaN is refused as well as zero and negatives;
  // "less or equal" would let a NaN pass.
  if (!(m.moveSpeed > 0) || !(m.rotaSpeed > 0)) Fail(m, "the speed and turn rate must be positive");
  // The upper limit is the number of names in FinishFrame's kStepNames, which is indexed up to
  // deadSteps without a test of its own. Seven would read past its end. The lower limit keeps
  // Damaged, Wreck and Intact present.
  if (m.deadSteps < 3 || m.deadSteps > 6) Fail(m, "an aircraft has 3 to 6 damage steps");
  // Every waypoint an aircraft flies to is drawn from its table.
  if (m.tables.empty()) Fail(m, "an aircraft needs at least one waypoint table");
  if (m.explosion.empty()) Fail(m, "an aircraft needs the explosion of its wreck");
}

void CheckBuilt(const AircraftModel& m, const Ref<GameObject>& built) {
  // An empty build gives an empty hub and ends in the error below, so the later lines can use
  // built without testing it again.
  Ref<BotNetwork> hub = built ? built->GetComponent<BotNetwork>() : Ref<BotNetwork>();
  if (!hub || !hub->state) Fail(m, "the template has no hub with a state machine");
  Ref<AirPlaneEffectBase> effect = built->GetComponent<AirPlaneEffectBase>();
  if (!built->GetComponent<AirPlaneMoveBase>() || !effect) Fail(m, "the aircraft has no mover or no effect");
  if (!effect->explosionObject) Fail(m, "no explosion template '" + m.explosion + "'");
  Ref<JetFighterMove> jet = built->GetComponent<JetFighterMove>();
  // Only the jet fighters and the Su-30 fire the model's rocket through a rocket source.
  Ref<Fighter_Su30_MoveScript> su30 = built->GetComponent<Fighter_Su30_MoveScript>();
  // Three conditions in order: the row names a rocket, the plane has one of the two movers, and
  // that mover's source is empty. Inside the last test su30 is read only when jet is empty, and
  // the middle test has by then made sure it is set. Planes with neither mover pass untested.
  if (!m.rocket.empty() && (jet || su30) && !(jet ? jet->rocketSource : su30->rocketSource))
    Fail(m, "no rocket template '" + m.rocket + "'");
}
}  // namespace

// One table of six rules. It is returned by value, so a caller may extend its own copy, as
// SupplyPlane does, without changing the other planes.
std::vector<AirPlaneMapMove> AirTemplates::DefaultTables() {
  AirPlaneMapMove table;
  table.listPosMove = {Rule(AirPlanePosType::LeftRightPos, {80, 100}, {150, 200}, {35, 50}),
                       Rule(AirPlanePosType::BehindPos, {160, 175}, {200, 260}, {35, 50}),
                       Rule(AirPlanePosType::BehindAfterAttackPos, {150, 170}, {200, 260}, {40, 50}),
                       Rule(AirPlanePosType::ForwardTargetPos, {10, 30}, {200, 260}, {35, 50}),
                       Rule(AirPlanePosType::StartAttackPos, {0, 20}, {350, 350}, {40, 50}),
                       Rule(AirPlanePosType::GunAttackPos, {20, 40}, {300, 350}, {40, 50})};
  return {table};
}

// The later rows begin as copies of the fighter and change only what differs, so explosion and
// rocket are common to all five.
const std::vector<AircraftModel>& AirTemplates::Aircraft() {
  static const std::vector<AircraftModel> models = [] {
    AircraftModel fighter;
    fighter.model = "enemy_fighter";
    fighter.explosion = ProjectileTemplates::kEnemyExplosion;
    fighter.rocket = ProjectileTemplates::kEnemyRocket;
    fighter.tables = DefaultTables();
    // The copies are taken once the fighter row is complete. A field set on the fighter further
    // down would not reach them.
    AircraftModel yak = fighter;
    yak.model = "enemy_yak28";
    yak.kind = AircraftModel::Kind::Yak28;
    // Goes into the mover's numberRocketFire through setUp, the only place in this file where the
    // value is used.
    yak.numberRocketFire = 2;
    AircraftModel a10 = fighter;
    a10.model = "enemy_a10_warthog";
    a10.kind = AircraftModel::Kind::A10Warthog;
    a10.tables = AttackAircraftTemplates::A10Tables();
    AircraftModel stuka = fighter;
    stuka.model = "enemy_stuka";
    stuka.kind = AircraftModel::Kind::Stuka;
    stuka.tables = AttackAircraftTemplates::StukaTables();
    AircraftModel su30 = fighter;
    su30.model = "enemy_su30";
    su30.kind = AircraftModel::Kind::Su30;
    su30.moveSpeed = 45;
    // The copied default table is replaced because this plane flies a shorter round of three
    // points.
    su30.tables = Su30Tables();
    return std::vector<AircraftModel>{fighter, yak, a10, stuka, su30};
  }();
  return models;
}

// Makes the part common to the planes: hub, tagged body with its box, aim point and muzzle. It
// creates a new root at each call, so call it once per plane and pass the result on to
// FinishFrame.
AirTemplates::Frame AirTemplates::BuildFrame(const AircraftModel& m) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(m.model);
  Ref<Transform> root = hub->GetTransform();
  Ref<GameObject> body = Child(root, "Body", Vector3::Zero());
  body->SetTag("Body");
  body->AddComponent<BoxCollider>()->SetSize(m.bodySize);
  hub->legal = Child(body->GetTransform(), "legal", Vector3::Zero())->GetTransform();
  // The muzzle sits at the nose, half the body's length ahead of the centre, and starts hidden: a
  // body 12 long puts it at z 6.
  Ref<GameObject> muzzle = Hidden(body->GetTransform(), "Muzzle", {0, 0, m.bodySize.z / 2});
  return {hub, body->GetTransform(), muzzle};
}

// Fills the fields that mover and effect have from their base types, which is why it serves every
// kind. Until it has run, the mover has no hub, speed or waypoints, and the effect has no
// explosion or damage steps.
void AirTemplates::FinishFrame(const AircraftModel& m, const Frame& frame, const Ref<AirPlaneMoveBase>& mover,
                               const Ref<AirPlaneEffectBase>& effect) {
  mover->botNet = frame.hub;
  mover->rotaBody = frame.body;
  mover->moveSpeed = m.moveSpeed;
  mover->rotaSpeed = m.rotaSpeed;
  mover->ListMapMove = m.tables;
  effect->botNet = frame.hub;
  effect->muzzle = frame.muzzle;
  effect->explosionObject = Round(m.explosion);
  // The place in this list is the step's index in deadSteps. With deadSteps at 3 only Damaged,
  // Wreck and Intact are made; 6 adds Electric, Frozen and Burning. New names belong at the end,
  // so the existing indices hold.
  static const char* const kStepNames[] = {"Damaged", "Wreck", "Intact", "Electric", "Frozen", "Burning"};
  // Relies on CheckData having kept the count within the list. A builder called with an unchecked
  // row has no such limit.
  for (int i = 0; i < m.deadSteps; ++i) effect->deadSteps.push_back(Child(frame.body, kStepNames[i], Vector3::Zero()));
}

// The order is fixed: the data check first, so that a bad row is not registered, then the factory,
// then a look at the built object, which needs the registered name.
void AirTemplates::RegisterAircraft(const AircraftModel& model) {
  const std::string name = "Bot/" + model.model;
  if (Templates::Contains(name)) return;
  CheckData(model);
  Templates::Register(name, [model] { return BuildFighter(model); });
  CheckBuilt(model, Templates::Get(name));
}

const std::vector<TransportModel>& AirTemplates::Transports() {
  // Rows are filled by position: model, body size, door, explosion. The door at {0, -1.5, -10}
  // lies within the body's half size of 10 by 2 by 14, low down and towards the tail.
  static const std::vector<TransportModel> models{
      {"enemy_transport", {20, 4, 28}, {0, -1.5f, -10}, ProjectileTemplates::kEnemyExplosion}};
  return models;
}

const std::vector<CanopyModel>& AirTemplates::Canopies() {
  static const std::vector<CanopyModel> models{{"enemy_canopy", 3, 6}};
  return models;
}

// The built effect is fetched because a name for the explosion is not enough: the template behind
// it must exist as well.
void AirTemplates::RegisterTransport(const TransportModel& model) {
  const std::string name = "Bot/" + model.model;
  if (Templates::Contains(name)) return;
  if (model.model.empty()) throw ArgumentError("enemy template without a model name");
  if (model.explosion.empty()) TemplateKit::Fail(model.model, "a transport needs the explosion of its wreck");
  Templates::Register(name, [model] { return BuildTransport(model); });
  Ref<GameObject> built = Templates::Get(name);
  Ref<Aircraft1CEffect> effect = built ? built->GetComponent<Aircraft1CEffect>() : Ref<Aircraft1CEffect>();
  if (!effect || !effect->explosionObject)
    TemplateKit::Fail(model.model, "no explosion template '" + model.explosion + "'");
}

void AirTemplates::RegisterCanopy(const CanopyModel& model) {
  const std::string name = "Bot/" + model.model;
  if (Templates::Contains(name)) return;
  if (model.model.empty()) throw ArgumentError("enemy template without a model name");
  // Refuses zero, negatives and NaN alike, before the radius reaches the sphere collider.
  if (!(model.radius > 0)) TemplateKit::Fail(model.model, "the canopy needs a size");
  // No test build follows. BuildCanopy looks up no rocket or explosion, so there is no such source
  // to find empty.
  Templates::Register(name, [model] { return BuildCanopy(model); });
}

// Registers an almost bare flyer: a hub, a mover with the default waypoints and one empty body
// node, without collider, effect or weapon.
void AirTemplates::RegisterFormationLeader(const std::string& model) {
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  if (model.empty()) throw ArgumentError("enemy template without a model name");
  Templates::Register(name, [model] {
    Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
    Ref<GameObject> root = hub->GetGameObject();
    auto leader = root->AddComponent<AircraftGroupMove>();
    leader->botNet = hub;
    leader->rotaBody = Child(root->GetTransform(), "Body", Vector3::Zero())->GetTransform();
    // The body node itself is the aim point here, where the planes have a separate child for it.
    hub->legal = leader->rotaBody;
    leader->ListMapMove = AirTemplates::DefaultTables();
    return root;
  });
}

// Like the formation leader it takes only a name, its measurements being written out below, but it
// can be hit, and it is looked at after registration because it needs an explosion template.
void AirTemplates::RegisterBonusPlane(const std::string& model) {
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  if (model.empty()) throw ArgumentError("enemy template without a model name");
  Templates::Register(name, [model] {
    Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
    Ref<GameObject> root = hub->GetGameObject();
    Ref<GameObject> body = Child(root->GetTransform(), "Body", Vector3::Zero());
    body->SetTag("Body");
    body->AddComponent<BoxCollider>()->SetSize({10, 2, 12});
    hub->legal = Child(body->GetTransform(), "legal", Vector3::Zero())->GetTransform();
    auto mover = root->AddComponent<Aircraft_SkyrookMove>();
    mover->botNet = hub;
    mover->rotaBody = body->GetTransform();
    // Across to the far side, a turn out in front, back to a start point beside the player, and
    // out behind.
    AirPlaneMapMove table;
    table.listPosMove = {Rule(AirPlanePosType::LeftRightPos, {80, 100}, {150, 200}, {35, 50}),
                         Rule(AirPlanePosType::ChangeDirPos, {30, 45}, {180, 220}, {40, 50}),
                         Rule(AirPlanePosType::BeginPos, {120, 140}, {180, 220}, {40, 50}),
                         Rule(AirPlanePosType::BehindPos, {160, 175}, {200, 260}, {35, 50})};
    mover->ListMapMove = {table};
    // Intact and wrecked bodies stand at the same place under one node, one shown and one hidden,
    // so that changing over does not move the plane.
    mover->liveBody = Child(body->GetTransform(), "Intact", Vector3::Zero());
    mover->deadStep = Hidden(body->GetTransform(), "Wreck", Vector3::Zero());
    mover->smokeEffect = Child(body->GetTransform(), "SmokeLeft", {-4, 0, -2});
    mover->smokeEffect2 = Child(body->GetTransform(), "SmokeRight", {4, 0, -2});
    mover->explosionSource = Round(ProjectileTemplates::kEnemyExplosion);
    return root;
  });
  Ref<GameObject> built = Templates::Get(name);
  Ref<Aircraft_SkyrookMove> mover = built ? built->GetComponent<Aircraft_SkyrookMove>() : nullptr;
  if (!mover || !mover->explosionSource) TemplateKit::Fail(model, "the bonus plane has no mover or no explosion");
}

// Mirrors the canopy's arrangement with a wing in its place: the root comes in to land, Bank turns
// and Wing is scaled. It has a rocket and an explosion besides, and both are tested after the
// build.
void AirTemplates::RegisterHangglider(const std::string& model) {
  const std::string name = "Bot/" + model;
  if (Templates::Contains(name)) return;
  if (model.empty()) throw ArgumentError("enemy template without a model name");
  Templates::Register(name, [model] {
    Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
    Ref<GameObject> root = hub->GetGameObject();
    Ref<Transform> bank = Child(root->GetTransform(), "Bank", Vector3::Zero())->GetTransform();
    // The rider hangs at the root, which comes in to the land point; the wing spreads above him.
    Ref<GameObject> wing = Child(bank, "Wing", {0, 2.5f, 0});
    Ref<GameObject> hitArea = Child(wing->GetTransform(), "HitArea", Vector3::Zero());
    hitArea->SetTag("Body");
    hitArea->AddComponent<BoxCollider>()->SetSize({9, 0.6f, 3});
    hub->legal = wing->GetTransform();
    auto glider = root->AddComponent<Aircraft1CHangglider>();
    glider->myBotNet = hub;
    glider->botState = hub->state;
    glider->rotaBody = bank;
    glider->liveBody = wing;
    // Placed beside the wing on the bank node and at the same height of 2.5, so it keeps the
    // wing's place and bank, yet stays out of the wing's scaling.
    glider->deadBody = Hidden(bank, "Wreck", {0, 2.5f, 0});
    glider->collider = {hitArea};
    // The parachute fields point at the glider's own nodes: the bank serves as the swaying body
    // and the wing as the part that opens. No second set of nodes is made.
    glider->parachuteBody = bank;
    glider->parachuteScale = wing->GetTransform();
    glider->botParent = Child(root->GetTransform(), "Harness", Vector3::Zero())->GetTransform();
    glider->model = wing;
    glider->explosionSource = Round(ProjectileTemplates::kEnemyExplosion);
    glider->rocketSource = Round(ProjectileTemplates::kEnemyRocket);
    glider->hideTime = 3;
    // Unfolds over the first second; a collapsed glider starts its fall at 8 units a second.
    glider->parachuteSize = AnimationCurve{{0, 0}, {1, 1}};
    // Both keys hold 8, so the speed stays the same over time, unlike the canopy's, which eases to
    // 6.
    glider->speedOnLifeTime = AnimationCurve{{0, 8}, {1, 8}};
    return root;
  });
  Ref<GameObject> built = Templates::Get(name);
  Ref<Aircraft1CHangglider> glider = built ? built->GetComponent<Aircraft1CHangglider>() : nullptr;
  if (!glider || !glider->explosionSource || !glider->rocketSource)
    TemplateKit::Fail(model, "the hang glider has no glider, explosion or rocket");
}

namespace {
// Row of the group's plane. Its kind is left at the default and has no effect, as
// RegisterSupplyGroup registers BuildSupplyPlane directly and does not go through BuildFighter.
AircraftModel SupplyPlane() {
  AircraftModel m;
  m.model = "enemy_bf109z_supply";
  m.explosion = ProjectileTemplates::kEnemyExplosion;
  m.rocket = ProjectileTemplates::kEnemyRocket;
  m.tables = AirTemplates::DefaultTables();
  // The default table has no BeginPos rule, so one is added, to the side at 80 to 100 degrees.
  // front() needs at least one table, which DefaultTables gives.
  m.tables.front().listPosMove.push_back(Rule(AirPlanePosType::BeginPos, {80, 100}, {250, 300}, {35, 50}));
  return m;
}

// Uses the common frame, but with a list of rocket points and a hatch below the body from which
// the kit is let out.
Ref<GameObject> BuildSupplyPlane(const AircraftModel& m) {
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  auto mover = root->AddComponent<BF109zGroupMove>();
  auto effect = root->AddComponent<BF109zGroupEffect>();
  mover->muzzle = frame.muzzle;
  mover->rocketSource = Round(m.rocket);
  mover->effectSc = effect;
  effect->moveSc = mover;
  const float half = m.wingSpan / 2;
  mover->rocketStartPos = {TemplateKit::Part(frame.body, "RocketLeft", {-half, -0.5f, 0}),
                           TemplateKit::Part(frame.body, "RocketRight", {half, -0.5f, 0})};
  mover->spawnAidPos = TemplateKit::Part(frame.body, "KitHatch", {0, -1.5f, -2});
  AirTemplates::FinishFrame(m, frame, mover, effect);
  return root;
}

// Hangs the crate and its parachute under one AidKit node. Only the crate and its broken form are
// below Swing, so the swing curves move them and leave the parachute upright.
Ref<GameObject> BuildRepairKit(const std::string& model) {
  Ref<BotNetwork> hub = TemplateKit::BotRoot(model);
  Ref<GameObject> root = hub->GetGameObject();
  auto kit = root->AddComponent<ParachuteBf109z>();
  kit->botNet = hub;
  kit->enemyHealth = hub->health;
  kit->aidKitPos = Child(root->GetTransform(), "AidKit", Vector3::Zero());
  kit->rotaBody = TemplateKit::Part(kit->aidKitPos->GetTransform(), "Swing", Vector3::Zero());
  kit->bodyObj = Child(kit->rotaBody, "TP_ReapirKit", Vector3::Zero());
  kit->bodyObj->SetTag("WeakPoint");
  auto crate = kit->bodyObj->AddComponent<BoxCollider>();
  crate->SetSize({1, 0.8f, 1});
  kit->breakObj = Hidden(kit->rotaBody, "Broken", Vector3::Zero());
  kit->parachute = Child(kit->aidKitPos->GetTransform(), "Parachute", {0, 3, 0});
  Ref<GameObject> canopy = Child(kit->parachute->GetTransform(), "ParachuteColli", Vector3::Zero());
  canopy->SetTag("WeakPoint");
  auto sphere = canopy->AddComponent<SphereCollider>();
  sphere->SetRadius(1.5f);
  // Both colliders are entered as weak points of the hub's health, the canopy before the crate.
  // Keep that order unless whatever reads the list by index is changed too.
  hub->health->Weaknesses.push_back(sphere);
  hub->health->Weaknesses.push_back(crate);
  hub->legal = kit->bodyObj->GetTransform();
  kit->dropSpeed = 12;
  // As on the canopy, both curves begin and end at 0 and loop after 6 and 9 seconds, which avoids
  // a jump and spreads the repeat over 18.
  kit->rotaBodyX = AnimationCurve{{0, 0}, {2, 6}, {4, -6}, {6, 0}};
  kit->rotaBodyX.SetPostWrapMode(WrapMode::Loop);
  kit->rotaBodyZ = AnimationCurve{{0, 0}, {3, -5}, {6, 5}, {9, 0}};
  kit->rotaBodyZ.SetPostWrapMode(WrapMode::Loop);
  auto marker = root->AddComponent<FirstAidBox>();
  marker->parachuteSc = kit;
  marker->obstacle = root->AddComponent<NavMeshObstacle>();
  marker->obstacle->SetShape(NavMeshObstacleShape::Box);
  // The same size as the crate's collider above. Change the two together, or the blocked ground
  // will no longer match the crate.
  marker->obstacle->SetSize({1, 0.8f, 1});
  return root;
}
}  // namespace

// Serves three fixed names and registers only the one asked for, so the whole group takes three
// calls.
void AirTemplates::RegisterSupplyGroup(const std::string& model) {
  const AircraftModel plane = SupplyPlane();
  // Comes before any registration, so an unknown name ends in an error instead of being passed
  // over by the three tests below.
  if (model != "enemy_bf109z_tiger133_group" && model != plane.model && model != "enemy_repair_kit")
    TemplateKit::Fail(model, "not a model of the tank-and-plane group");
  const std::string group = "Bot/enemy_bf109z_tiger133_group";
  if (model == "enemy_bf109z_tiger133_group" && !Templates::Contains(group))
    Templates::Register(group, [] {
      Ref<BotNetwork> hub = TemplateKit::BotRoot("enemy_bf109z_tiger133_group");
      Ref<GameObject> root = hub->GetGameObject();
      // The group's root carries only its mover and an aim point. The plane and the kit are
      // templates of their own, registered by the other two names.
      root->AddComponent<Bf109z_Tiger133_GroupMove>()->botNet = hub;
      hub->legal = Child(root->GetTransform(), "legal", Vector3::Zero())->GetTransform();
      return root;
    });
  if (model == plane.model && !Templates::Contains("Bot/" + plane.model)) {
    // This row does not pass through RegisterAircraft, so the data check has to be called here.
    CheckData(plane);
    Templates::Register("Bot/" + plane.model, [plane] { return BuildSupplyPlane(plane); });
    Ref<GameObject> built = Templates::Get("Bot/" + plane.model);
    Ref<BF109zGroupMove> mover = built ? built->GetComponent<BF109zGroupMove>() : Ref<BF109zGroupMove>();
    // The order of the tests matters: the mover is known to be set before its effect is read, and
    // the effect before its explosion.
    if (!mover || !mover->effectSc || !mover->effectSc->explosionObject || !mover->rocketSource)
      Fail(plane, "the supply plane needs its effect, its wreck's explosion and its rocket");
  }
  const std::string kit = "Bot/enemy_repair_kit";
  if (model == "enemy_repair_kit" && !Templates::Contains(kit))
    Templates::Register(kit, [] { return BuildRepairKit("enemy_repair_kit"); });
}

// ---- the two-phase fighter

namespace {
// Runs begin 400 to 450 out in front of the player and end behind it; the fighter turns back
// through a point off to the side.
std::vector<AirPlaneMapMove> Su30Tables() {
  AirPlaneMapMove table;
  table.listPosMove = {Rule(AirPlanePosType::BeginPos, {0, 20}, {400, 450}, {40, 50}),
                       Rule(AirPlanePosType::BehindPos, {160, 175}, {200, 260}, {35, 50}),
                       Rule(AirPlanePosType::ChangeDirPos, {90, 110}, {250, 300}, {40, 50})};
  return {table};
}

// Builds the fighter with its own mover, effect and flare guard on one root. Wing tips, bombs and
// launchers get left and right nodes that mirror each other about the centre line.
Ref<GameObject> BuildSu30(const AircraftModel& m) {
  const AirTemplates::Frame frame = AirTemplates::BuildFrame(m);
  Ref<GameObject> root = frame.hub->GetGameObject();
  const Ref<Transform>& body = frame.body;
  // The aim point rides on the fighter's node, so that the flares can leave it and give it back.
  frame.hub->legal->SetParent(root->GetTransform(), false);
  const float half = m.wingSpan / 2;
  auto mover = root->AddComponent<Fighter_Su30_MoveScript>();
  auto effect = root->AddComponent<FighterSu30_Effect>();
  mover->bodyPreform = Child(body, "Preform", Vector3::Zero())->GetTransform();
  mover->SmokeWing = Hidden(body, "SmokeWing", {half, 0, 0});
  mover->muzzle = frame.muzzle;
  mover->bulletHitEffect = Round(ProjectileTemplates::kRocketExplosion);
  mover->rocketStartPosLeft = Child(body, "RocketLeft", {-half, -0.5f, 0})->GetTransform();
  mover->rocketStartPosRight = Child(body, "RocketRight", {half, -0.5f, 0})->GetTransform();
  // Left comes first and right second, here and in the launcher list, so an index means the same
  // side in both. The launchers sit halfway along each wing.
  mover->bombStartPos = NewArray<Ref<Transform>>(
      {Child(body, "BombLeft", {-1, -1, 0})->GetTransform(), Child(body, "BombRight", {1, -1, 0})->GetTransform()});
  mover->rocketLanchsPos =
      NewArray<Ref<Transform>>({Child(body, "LauncherLeft", {-half / 2, -0.5f, 1})->GetTransform(),
                                Child(body, "LauncherRight", {half / 2, -0.5f, 1})->GetTransform()});
  // Both rocket sources and the bomb come from the row's one rocket name. CheckBuilt tests the
  // first of them, and as the name is the same, a missing template shows there for all three.
  mover->rocketSource = Round(m.rocket);
  mover->rocketSource1 = Round(m.rocket);
  mover->bombSource = Round(m.rocket);
  mover->Su30Effect = effect;
  effect->A262_Move = mover;
  auto guard = root->AddComponent<Su30_PreventRocket>();
  guard->botNet = frame.hub;
  guard->Movescript = mover;
  // The flares start hidden at the wing tips, 2 units behind the centre. The guard also holds the
  // hub and the mover, so it has to be linked after the mover is made.
  guard->FlareSource =
      NewArray<Ref<GameObject>>({Hidden(body, "FlareLeft", {-half, 0, -2}), Hidden(body, "FlareRight", {half, 0, -2})});
  AirTemplates::FinishFrame(m, frame, mover, effect);
  return root;
}
}  // namespace
