/*
 * Resolves enemy shots and supplies the geometry, lookup, curve and text helpers that battle code
 * shares. Hits on the player, whatever their entry point, end in one routine that applies scale
 * and armour; hits on another enemy go to that bot's own damage call. Nothing is stored here
 * between calls, but results depend on live player data, configuration, the current turret index
 * and one shared random source. Angles are in degrees, and headings run from +Z toward +X.
 */
#include "battle/enemy/TUtilities.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "battle/flow/BattleRandom.h"
#include "battle/flow/BattleTrace.h"
#include "battle/flow/BotNetwork.h"
#include "battle/flow/FlowSeams.h"
#include "battle/flow/InfoExtensions.h"
#include "battle/flow/PlayerManager.h"
#include "battle/flow/StateController.h"
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"
#include "config/helper/Config.h"
#include "config/helper/ConfigDataHelper.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Graphic.h"

namespace M = Korvane::ConfigData::Models;
using DamageSlot = Korvane::ConfigData::Enums::DamageSlot;

namespace {
// Applies one hostile hit of raw damage d from shooter s to the local player.
void ApplyPlayerHit(int32_t d, int32_t s) {
  // The body scale is applied and truncated before armour comes off, and a hit costs at least 1.
  // With d 21, scale 1.5 and armour 10: 31.5 becomes 31, then 21. With armour 40 the result is -9,
  // raised to 1.
  int32_t amount = TruncToInt32(ConfigDataHelper::GetDamageScale(DamageSlot::Body) * static_cast<float>(d)) -
                   TUtilities::GetDamageReduce(0, 0);
  if (amount < 1) amount = 1;
  // Health is read before the hit, both to ignore a player already down and to measure the real
  // loss for the trace afterwards.
  int32_t health = InfoExtensions::GetHealth();
  if (health < 1) return;
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (player && player->IsTutorialMode() && health - amount <= 0) amount = health - amount - 1;
  InfoExtensions::TakeDamage(s, amount, DamageSlot::Body, {});
  if (BattleTrace::On() && InfoExtensions::GetHealth() != health)
    BattleTrace::PlayerDamage(s, health - InfoExtensions::GetHealth(), InfoExtensions::GetHealth());
}

// An empty result means the shooter has no usable statistics; the callers that roll damage from
// them then do nothing to the player.
Ref<M::EnemyStats> StatsOf(const Ref<BotNetwork>& botNet) {
  if (!botNet || !botNet->state) return {};
  return botNet->state->enemyStats;
}

// Truncation drops the fraction, so a range of 4 to 6 gives 4 or 5 unless the draw lands exactly
// on 6.
int32_t Draw(float a, float b) { return TruncToInt32(BattleRandom::Source().Range(a, b)); }
}  // namespace

// ---- the enemy hit on the player

int32_t TUtilities::ShooterId(const Ref<BotNetwork>& botNet) { return botNet ? botNet->Id() : 0; }

// The first non-null turret entry decides alone. If its turret, level or parameters cannot be
// found the reduction is 0, and later entries are not tried. The level is used directly as a
// zero-based index. A Reduce of 12 with armour scale 1.5 gives 18.
int32_t TUtilities::GetDamageReduce(int32_t, int32_t) {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  if (!player || !player->TurretDatas || player->TurretDatas->empty()) return 0;
  for (const Ref<M::TurretData>& entry : *player->TurretDatas) {
    if (!entry) continue;
    Ref<M::Turret> turret = ConfigDataHelper::GetTurretById(entry->TurretId);
    if (!turret || !turret->UpgradeInfos) return 0;
    int32_t level = entry->TurretLevel;
    if (level < 0 || level >= static_cast<int32_t>(turret->UpgradeInfos->size())) return 0;
    const Ref<M::TurretUpgradeInfo>& info = (*turret->UpgradeInfos)[level];
    if (!info || !info->TurretParam) return 0;
    return TruncToInt32(static_cast<float>(info->TurretParam->Reduce) * player->GetArmorScale());
  }
  return 0;
}

// The multiplier scales both ends before the draw: 10 to 20 at 0.5 rolls between 5 and 10. Fire is
// published after the hit, even when the player was already down.
void TUtilities::ProcessBulletsHitNonRaycast(const Ref<BotNetwork>& botNet, float mutilDamage) {
  Ref<M::EnemyStats> s = StatsOf(botNet);
  if (!s) return;
  ApplyPlayerHit(Draw(s->damageMinPercent * mutilDamage, s->damageMaxPercent * mutilDamage), ShooterId(botNet));
  botNet->Fire.Publish();
}

// The given range replaces the bot's own, yet the bot must still have statistics or nothing
// happens.
void TUtilities::ProcessBulletsHitNonRaycast(const Ref<BotNetwork>& botNet, float minDamage, float maxDamage) {
  if (!StatsOf(botNet)) return;
  ApplyPlayerHit(Draw(minDamage, maxDamage), ShooterId(botNet));
  botNet->Fire.Publish();
}

// For callers with a damage already worked out; no bot is involved, so no Fire is published.
void TUtilities::ProcessBulletsHitNonRaycast(int32_t dmg, int32_t shooterId) { ApplyPlayerHit(dmg, shooterId); }

Ref<BotNetwork> TUtilities::ProcessBulletHitOnBot(const RaycastHit& struck, const Ref<BotNetwork>& shooter,
                                                  bool skipBosses, bool plainWithoutList) {
  // The hub is looked for only on the topmost object, so a collider anywhere in the bot's
  // hierarchy leads to it.
  Ref<Transform> root = struck.Transform() ? struck.Transform()->Root() : Ref<Transform>();
  Ref<BotNetwork> bot = root ? root->GetGameObject()->GetComponent<BotNetwork>() : Ref<BotNetwork>();
  if (!bot || !bot->state || !bot->state->enemyStats || bot.Get() == shooter.Get()) return {};
  // Both conditions are needed: a bot at zero health that is not yet marked Dead still takes the
  // hit.
  if (bot->Health < 1 && bot->Dead) return {};
  const Ref<M::EnemyStats>& theirs = bot->state->enemyStats;
  if (skipBosses && theirs->IsABoss()) return {};
  Ref<M::EnemyStats> stats = StatsOf(shooter);
  // A shooter without statistics skips the friend test and hits with damage 0.
  if (stats && stats->IsMyFriend(theirs, true)) return {};
  const int shooterId = shooter && shooter->Profile ? shooter->Profile->CurrentHouseID : 0;
  const int damage = stats ? stats->damageOnBot : 0;
  if (!struck.collider->CompareTag("WeakPoint") || (!theirs->Weaknesses && plainWithoutList)) {
    bot->BotTakeDamage(false, shooterId, damage, false);
    return bot;
  }
  if (!theirs->Weaknesses) return bot;
  // The first weakness named like the struck object is used and the rest are ignored.
  for (const auto& w : *theirs->Weaknesses) {
    if (!w || w->Name.IsNullOrEmpty() || !(w->Name == std::string_view(struck.collider->GetGameObject()->Name())))
      continue;
    // Damage 40 at scale 1.5 less armour 10 gives 50; with armour 70 it is held at 0. Unlike a hit
    // on the player, there is no minimum of 1.
    const int d = TruncToInt32(w->DamageScale * static_cast<float>(damage)) - w->Armor;
    bot->BotTakeDamage(w, shooterId, d < 0 ? 0 : d, Vector3::Zero(), true);
    break;
  }
  return bot;
}

// A shot that struck something else, or nothing, still publishes Fire. A hit on the player by a
// bot without statistics returns before that.
void TUtilities::ProcessBulletsHit(const RaycastHit& bulletHit, const Ref<BotNetwork>& botNet) {
  bool onPlayer = bulletHit.collider && bulletHit.collider->CompareTag("Player");
  Ref<M::EnemyStats> s = StatsOf(botNet);
  if (onPlayer) {
    if (!s) return;
    ApplyPlayerHit(Draw(s->damageMinPercent, s->damageMaxPercent), ShooterId(botNet));
  }
  if (botNet) botNet->Fire.Publish();
}

// ---- angles

float TUtilities::ConvertAngle180(float a) {
  // The result lies from -180 up to but not including 180. For 190: 370 wraps to 10, giving -170.
  // For -190: fmod leaves -10, raised to 350, giving 170. An input of 180 gives -180.
  float r = std::fmod(a + 180.0f, 360.0f);
  if (r < 0) r += 360.0f;
  return r - 180.0f;
}

// fmod keeps the sign of its input, so negatives are lifted by one turn: -30 becomes 330.
float TUtilities::ConvertAngle360(float a) {
  float r = std::fmod(a, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

// The x difference goes first so that 0 is +Z and 90 is +X, matching yaw; height is ignored.
float TUtilities::GetAngleOfTwoPoinY(Vector3 s, Vector3 e) { return Mathf::Atan2(e.x - s.x, e.z - s.z) * 57.29578f; }

// Measured in the world YZ plane, positive for a higher end point; the x difference plays no part.
float TUtilities::GetAngleOfTwoPoinX(Vector3 s, Vector3 e) { return Mathf::Atan2(e.y - s.y, e.z - s.z) * 57.29578f; }

// Facing minus bearing, so a point to the right is negative: facing 0 with the point at 90 gives
// -90.
float TUtilities::GetAngleYOfDirAndPoin(const Transform& dirObj, Vector3 poinPos) {
  Vector3 f = dirObj.Forward();
  float facing = Mathf::Atan2(f.x, f.z) * 57.29578f;
  return ConvertAngle180(facing - GetAngleOfTwoPoinY(dirObj.Position(), poinPos));
}

// The point is rebuilt straight ahead in local space from its height and full distance, so the
// object's own heading does not matter. Without scaling, height 5 at distance 10 gives -26.6;
// higher points are negative, as an upward pitch is.
float TUtilities::GetAngleXOfDirAndPoin(const Transform& dirObj, Vector3 poinPos) {
  float d = Vector3::Distance(dirObj.Position(), poinPos);
  float h = poinPos.y - dirObj.Position().y;
  Vector3 q = dirObj.TransformPoint(Vector3{0, h, d});
  float a = Vector3::Angle(dirObj.Forward(), q - dirObj.Position());
  return h > 0 ? -a : a;
}

float TUtilities::GetBaseAngle(const Ref<Transform>& target) {
  // The heading the player's gun position faces away from, read from its turret component.
  std::shared_ptr<TurretHeading> turrets = TurretHeading::Current();
  // Without a turret component, target or known yaw the answer is 0, which is also a valid
  // heading. A yaw of 30 gives 210, wrapped to -150.
  std::optional<float> yaw = turrets && target ? turrets->WorldYaw(target) : std::nullopt;
  return yaw ? ConvertAngle180(*yaw + 180) : 0;
}

bool TUtilities::IsRight(const Transform& target, Vector3 checkPos) {
  return target.InverseTransformPoint(checkPos).x > 0;
}

// ---- positions

Vector3 TUtilities::GetPosWithAngleAnDistanceGolbal(Vector3 c, float angle, float distance, float high) {
  // Angle 90, distance 10 and high 2 give the centre plus (10, 2, 0).
  float r = ToRadians(angle);
  return {c.x + distance * Mathf::Sin(r), c.y + high, c.z + distance * Mathf::Cos(r)};
}

// The angle counts from the yaw of the topmost object while the position is the target's own, so a
// target turning on its carrier does not swing the result.
Vector3 TUtilities::GetPosAroundTarget(const Transform& target, float angle, float distance, float high) {
  float yaw = target.Root()->EulerAngles().y;
  return GetPosWithAngleAnDistanceGolbal(target.Position(), yaw + angle, distance, high);
}

Vector3 TUtilities::GetPosBetween2Point(Vector3 rootPos, Vector3 targetPos, float distance, float high,
                                        float OfferAngle) {
  // Distance is measured from rootPos and not limited by targetPos, so the point can lie beyond
  // it; high is added to rootPos's height.
  float h = GetAngleOfTwoPoinY(rootPos, targetPos);
  if (OfferAngle != 0) h = ConvertAngle180(h + OfferAngle);
  return GetPosWithAngleAnDistanceGolbal(rootPos, h, distance, high);
}

// The rotation is applied to the world forward, so it turns about world axes: facing +Z with (0,
// 90, 0) and distance 5 gives 5 along +X. A missing transform gives the world origin.
Vector3 TUtilities::GetPosWithAngleAxis(const Ref<Transform>& rootTrans, Vector3 angleAxis, float distance) {
  if (!rootTrans) return Vector3::Zero();
  return rootTrans->Position() + Quaternion::Euler(angleAxis) * (rootTrans->Forward() * distance);
}

Vector3 TUtilities::GetPosRotaY(const Transform& RotaObj, Vector3 TagetPos) {
  // Samples the local height at the point and 0.01 above it to learn how world height maps to
  // local height, then moves the point vertically to where local height is 0. With a 2 and b 2.01,
  // the point drops by 2. The two samples must differ, so the object may not lie on its side.
  float a = RotaObj.InverseTransformPoint(TagetPos).y;
  float b = RotaObj.InverseTransformPoint(TagetPos + Vector3{0, 0.01f, 0}).y;
  float s = ((a > 0 && b > 0) || (a < 0 && b < 0)) ? a - b : a + b;
  return {TagetPos.x, TagetPos.y - 0.01f * a / Mathf::Abs(s), TagetPos.z};
}

// Forward has length 1, so the dot product is the signed distance along the line; the foot may lie
// behind the origin.
Vector3 TUtilities::GetNearestPointOnLine(const Transform& original, Vector3 otherPos) {
  Vector3 p = original.Position(), f = original.Forward();
  return p + f * Vector3::Dot(otherPos - p, f);
}

Vector3 TUtilities::GetPosShortesLine(const Transform& line, Vector3 point) {
  Vector3 p = line.Position(), f = line.Forward();
  // The cross product's length is the distance to the line, and Pythagoras gives the distance
  // along it: an offset of (3, 0, 4) from a line along +Z gives c 3 and b 4. The clamp keeps
  // rounding from putting a negative under the root, and local z restores the sign.
  float c = Vector3::Cross(f, point - p).Magnitude();
  float b = Mathf::Sqrt(Mathf::Max(0.0f, (point - p).SqrMagnitude() - c * c));
  float s = line.InverseTransformPoint(point).z > 0 ? 1.0f : -1.0f;
  return p + f * (s * b);
}

Vector3 TUtilities::GetPosOnLineWithDistance(const Transform& line, Vector3 point, float distance) {
  // A distance shorter than the point's distance to the line has no such point: the foot stands
  // in for it (the radicands are clamped at 0).
  Vector3 p = line.Position(), f = line.Forward();
  // Of the two points at that distance, this takes the one back toward the line's origin. For an
  // offset of (3, 0, 10) along +Z and distance 5: c is 3, b is 10, the half chord is 4, so the
  // result is 6 along the line.
  float c = Vector3::Cross(f, point - p).Magnitude();
  float b = Mathf::Sqrt(Mathf::Max(0.0f, (point - p).SqrMagnitude() - c * c));
  float s = line.InverseTransformPoint(point).z > 0 ? 1.0f : -1.0f;
  return p + f * (s * (b - Mathf::Sqrt(Mathf::Max(0.0f, distance * distance - c * c))));
}

// The list must hold at least one transform and no null ones, as entries are used and the count
// divided by unchecked.
Vector3 TUtilities::GetCenterOfTransforms(const std::vector<Ref<Transform>>& list) {
  Vector3 sum;
  for (const Ref<Transform>& t : list) sum = sum + t->Position();
  return sum / static_cast<float>(list.size());
}

Vector3 TUtilities::GetCenterOfVector3s(const std::vector<Vector3>& points) {
  Vector3 sum;
  for (const Vector3& p : points) sum = sum + p;
  return sum / static_cast<float>(points.size());
}

// Comparing squares avoids a root; a gap of exactly d does not count as within.
bool TUtilities::CheckDistance(Vector3 s, Vector3 e, float d) { return (e - s).SqrMagnitude() < d * d; }

// resultPos is written either way: on failure it receives checkPos unchanged, so only the return
// value tells whether the mesh was found.
bool TUtilities::FindPosOnNav(Vector3 checkPos, float distanceCheck, Vector3& resultPos) {
  NavMeshHit hit;
  if (NavMesh::SamplePosition(checkPos, hit, distanceCheck, NavMesh::AllAreas)) {
    resultPos = hit.position;
    return true;
  }
  resultPos = checkPos;
  return false;
}

Vector2 TUtilities::WorldPosToCanvasPos(const Camera& camCheck, Vector3 worldPos) {
  // Viewport coordinates run from 0 to 1 and the result is centred: at width 1920, x 0.75 becomes
  // 480. Depth is dropped, so points behind the camera need a test by the caller.
  Vector3 v = camCheck.WorldToViewportPoint(worldPos);
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  return {v.x * w - w / 2, v.y * h - h / 2};
}

// ---- index and value helpers

int32_t TUtilities::ClampIndex(int32_t current, int32_t Max) {
  // Only one length is added, enough for a small step back: with Max 5, -2 gives 3, 0 gives 0 and
  // 7 gives 2. Max 0 returns early because the remainder would divide by zero, and Max -1 because
  // the lowest integer would overflow.
  int32_t c = current < 1 ? current + Max : current;
  if (Max == 0) return c;
  if (Max == -1) return 0;
  return c % Max;
}

int32_t TUtilities::FindIndex(int32_t CurrentIndex, int32_t ListCount) {
  if (ListCount < 2) return CurrentIndex;
  // Redraws until the index changes, but at most 20 times, so a run of repeats cannot hang the
  // frame. The upper bound is excluded from the draw.
  for (int i = 0; i < 20; ++i) {
    int32_t draw = BattleRandom::Source().Range(0, ListCount);
    if (draw != CurrentIndex) return draw;
  }
  return CurrentIndex;
}

// lo must be below hi, since equal bounds would divide by zero; 15 within 10 to 20 gives 0.5.
float TUtilities::CampValueTu01(float v, float lo, float hi) {
  if (v < lo) return 0;
  if (v > hi) return 1;
  return (v - lo) / (hi - lo);
}

// ---- tables, kind tests, curves, texts

AirPlaneMovePos TUtilities::GetDefaultAirPlaneMovePos(AirPlanePosType type) {
  AirPlaneMovePos p;
  p.PosType = type;
  p.Angle = {0, 0};
  p.Distance = {100, 100};
  p.Hight = {35, 35};
  if (type == AirPlanePosType::LeftRightPos) p.Angle = {90, 9};
  if (type == AirPlanePosType::SupportOutPos) {
    p.Angle = {170, 170};
    p.Distance = {1000, 1000};
    p.Hight = {50, 50};
  }
  return p;
}

namespace {
bool MatchesCurrent(const IMapValue& entry) {
  Ref<ExtendedPlayerData> player = Config::PlayerData;
  std::string map = player ? player->MapName.ValueOr("") : std::string();
  // Map numbers outside 1 to 7 become "Default", which is compared with the real map name like the
  // others. Entries count turret positions from 1 and TurretIndex from 0, so entry 3 matches index
  // 2.
  int32_t m = entry.GetMapName();
  std::string name = m >= 1 && m <= 7 ? "scene_ShoreHold" + std::to_string(m) : std::string("Default");
  return name == map && entry.GetTurretIndex() == ConfigDataHelper::TurretIndex + 1;
}
}  // namespace

// The first match wins. No match, a single entry and an empty list all give 0, so the caller must
// check for emptiness before indexing.
int32_t TUtilities::GetCurrentMap(const std::vector<const IMapValue*>& maps) {
  if (maps.size() <= 1) return 0;
  for (size_t i = 0; i < maps.size(); ++i)
    if (maps[i] && MatchesCurrent(*maps[i])) return static_cast<int32_t>(i);
  return 0;
}

// The last match wins here, unlike GetCurrentMap. The first entry is the fallback, and an empty
// table leaves CurrentMap as it was.
void TUtilities::GetCurrentMapPos(AirPlaneMapMove& CurrentMap, const std::vector<AirPlaneMapMove>& maps) {
  if (maps.empty()) return;
  CurrentMap = maps.front();
  if (maps.size() < 2) return;
  for (const AirPlaneMapMove& m : maps)
    if (MatchesCurrent(m)) CurrentMap = m;
}

Ref<Transform> TUtilities::TargetTrans() {
  std::shared_ptr<PlayerRig> rig = PlayerRig::Current();
  return rig ? rig->TransformOf(PlayerManager::_localPlayer) : Ref<Transform>();
}

// Gives a fraction, not a percentage: 50 of 200 is 0.25. It is not clamped.
float TUtilities::GetCurrentPercentHP(const Ref<BotNetwork>& botNet) {
  Ref<M::EnemyStats> s = StatsOf(botNet);
  if (!botNet || !s || s->health == 0) return 0;
  return static_cast<float>(botNet->Health) / static_cast<float>(s->health);
}

namespace {
template <size_t N>
bool TypeIn(const Ref<M::EnemyStats>& s, const int (&codes)[N]) {
  if (!s) return false;
  for (int c : codes)
    if (s->Type == c) return true;
  return false;
}
}  // namespace

// The four kind tests share no code, and a Type listed in none of them fails them all, so a new
// one must be added to its list.
bool TUtilities::IsSoldierT(const Ref<EnemyStats>& s) {
  static const int codes[] = {0, 3, 10, 24, 25, 26, 27, 28, 30};
  return TypeIn(s, codes);
}
bool TUtilities::IsVehicleNoTankT(const Ref<EnemyStats>& s) {
  static const int codes[] = {4, 11, 18, 23, 34, 39, 41, 42, 46};
  return TypeIn(s, codes);
}
bool TUtilities::IsTankT(const Ref<EnemyStats>& s) {
  static const int codes[] = {5, 38};
  return TypeIn(s, codes);
}
bool TUtilities::IsAirplaneT(const Ref<EnemyStats>& s) {
  static const int codes[] = {9, 14, 15, 16, 21, 29, 37, 43};
  return TypeIn(s, codes);
}

void TUtilities::ScaleTimeAnimCurver(AnimationCurve* curve, float newTime, bool smooth, float smoothValue) {
  if (!curve || curve->Length() < 2) return;
  float last = curve->Keys().back().time;
  // The factor brings the last key to newTime; a last key at 0 cannot be divided by, so newTime
  // itself serves as the factor.
  float factor = last == 0 ? newTime : newTime / last;
  auto move = [&](int i) {
    Keyframe k = curve->Keys()[i];
    k.time *= factor;
    int at = curve->MoveKey(i, k);
    if (smooth) curve->SmoothTangents(at, smoothValue);
  };
  // The order keeps keys from landing on their neighbours. Stretching 0, 1, 2 to 4 moves 2 to 4
  // before 1 to 2; moving 1 first would hit the key still at 2. Shrinking works from the front for
  // the same reason.
  if (factor > 1)
    for (int i = curve->Length() - 1; i >= 0; --i) move(i);
  else
    for (int i = 1; i < curve->Length(); ++i) move(i);
}

void TUtilities::MoveLastKeyValue(AnimationCurve& curve, float value) {
  if (curve.Length() == 0) return;
  Keyframe k = curve.Keys().back();
  k.value = value;
  curve.MoveKey(curve.Length() - 1, k);
}

float TUtilities::GetRandom(std::pair<float, float> range) {
  return BattleRandom::Source().Range(range.first, range.second);
}

namespace {
std::string Hex(Color c) {
  // Each channel is clamped to 0 to 255 so it fills exactly two digits, and six digits plus the
  // terminator fit the buffer: 0.5 gives 80. Alpha is dropped.
  auto ch = [](float v) { return static_cast<int>(Mathf::Clamp(Mathf::Round(v * 255.0f), 0.0f, 255.0f)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", ch(c.r), ch(c.g), ch(c.b));
  return buf;
}
}  // namespace

std::string TUtilities::stringColor(const std::string& conten) { return stringColor(conten, Color::Red()); }

std::string TUtilities::stringColor(const std::string& conten, Color color) {
  return "<color=#" + Hex(color) + ">" + conten + "</color>";
}

// Text without a dot is handed back as it came, so null stays null; otherwise every dot is
// replaced.
Str TUtilities::ConverDotsToComma(const Str& s) {
  if (s.IsNullOrEmpty() || s.Value().find('.') == std::string::npos) return s;
  std::string out = s.Value();
  for (char& c : out)
    if (c == '.') c = ',';
  return Str(out);
}

Str TUtilities::ConverCommaToDots(const Str& s) {
  if (s.IsNullOrEmpty() || s.Value().find(',') == std::string::npos) return s;
  std::string out = s.Value();
  for (char& c : out)
    if (c == ',') c = '.';
  return Str(out);
}

std::string TUtilities::ConvertToDots(double number) {
  char buffer[64];
  // to_chars ignores the locale and writes the shortest text that reads back to the same number.
  // It adds no terminator, so the returned pointer marks the end.
  auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
  std::string text(buffer, written.ptr);
  if (text.empty()) return text;
  // Starts at 1 so that a leading minus sign survives.
  for (size_t i = 1; i < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') text[i] = '.';
  return text;
}
