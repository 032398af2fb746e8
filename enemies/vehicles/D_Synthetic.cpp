/*
 * Helpers that work only on the objects passed in and keep nothing between calls. Aiming is done
 * in small steps scaled by the frame time, so Yaw_Pitch or Yaw_Pitch1 has to be called every frame
 * until it returns true. BackTurret instead hands the same pivots to tweens that run on by
 * themselves.
 */
#include "enemies/vehicles/D_Synthetic.h"

#include <cmath>

#include "config/gen/battle_maps.h"
#include "config/helper/VelmorExtensionsRecords.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

// Null entries are skipped, so an index in the result need not match the index in the house's
// list.
void D_Synthetic::ListPoint(std::vector<Vector3>* listMove, std::vector<Vector3>* listSpawnBot,
                            const Ref<BotNetwork>& bot) {
  if (!bot || !bot->House) return;
  const auto& house = bot->House;
  if (listMove && house->BotDestinations)
    for (const auto& p : *house->BotDestinations)
      if (p) listMove->push_back(VelmorExtensions::ToVector3(p));
  if (listSpawnBot && house->HouseHidePositions)
    for (const auto& hide : *house->HouseHidePositions)
      if (hide && hide->Hide) listSpawnBot->push_back(VelmorExtensions::ToVector3(hide->Hide));
}

bool D_Synthetic::Yaw_Pitch(const Ref<Transform>& target, const Ref<Transform>& check, const Ref<Transform>& yaw,
                            const Ref<Transform>& pitch, float speedYaw, float speedPitch) {
  if (!target || !check || !yaw || !pitch) return false;
  check->LookAt(target->Position());
  const float dt = Time::DeltaTime();
  const Vector3 checkAngles = check->LocalEulerAngles();
  // LerpAngle takes the short way round: with a step of 0.1, a yaw of 350 aiming at 10 goes to
  // 352.
  yaw->SetLocalEulerAngles({0, Mathf::LerpAngle(yaw->LocalEulerAngles().y, checkAngles.y, dt * speedYaw), 0});
  pitch->SetLocalEulerAngles({Mathf::LerpAngle(pitch->LocalEulerAngles().x, checkAngles.x, dt * speedPitch), 0, 0});
  // Judges the yaw after this step's easing; the pitch may still be on its way.
  return std::fabs(yaw->LocalEulerAngles().y - check->LocalEulerAngles().y) < 1;
}

bool D_Synthetic::Yaw_Pitch1(const Ref<Transform>& target, const Ref<Transform>& check, const Ref<Transform>& yaw,
                             const Ref<Transform>& pitch, float speedYaw, float speedPitch) {
  // Aiming from the pitch pivot's own position keeps an offset marker from skewing the angles.
  if (check && pitch) check->SetPosition(pitch->Position());
  return Yaw_Pitch(target, check, yaw, pitch, speedYaw, speedPitch);
}

void D_Synthetic::BackTurret(const Ref<Transform>& yaw, const Ref<Transform>& pitch, float yawTime, float pitchTime) {
  // Running tweens end first, or they would write the same rotations as the new ones.
  for (const Ref<Transform>& part : {yaw, pitch})
    if (part) Tween::Kill(part->GetGameObject());
  if (yaw) Tween::RotateLocal(yaw->GetGameObject(), Quaternion::Identity(), yawTime);
  if (pitch) Tween::RotateLocal(pitch->GetGameObject(), Quaternion::Identity(), pitchTime);
}

bool D_Synthetic::MovingBack(const Ref<NavMeshAgent>& agent, Vector3 point, bool turnRight,
                             const Ref<Transform>& object) {
  NavMeshHit hit;
  if (!agent || !agent->Raycast(point, hit)) return false;
  if (object) {
    const Vector3 e = object->EulerAngles();
    Tween::Rotate(object->GetGameObject(), {e.x, e.y + (turnRight ? 30.0f : -30.0f), e.z}, 1.5f);
  }
  return true;
}

float D_Synthetic::TimeToMoving(Vector3 from, Vector3 point, const Ref<NavMeshAgent>& agent) {
  // The negated test also catches a speed that is not a number. Otherwise 30 m at speed 6 gives 5
  // s.
  if (!agent || !(agent->speed > 0)) return 0;
  return Vector3::Distance(from, point) / agent->speed;
}
