/*
 * Makes a new AmmoAttribute from an existing one, field by field, with a list of damage rings of
 * its own.
 */
#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

#include <utility>

namespace Korvane::ConfigData::Models {

// Numbers and flags are copied and the rings cloned, so the copy owns its rings; the two
// origins stay shared with the source.
AmmoAttribute::AmmoAttribute(const Ref<AmmoAttribute>& source) {
  // A field added to the record has to be added to the copies below too, or it keeps its
  // constructor value in the new object.
  const AmmoAttribute& src = *source;
  // A source without a ring list fails here, before a member is assigned; an empty list passes and
  // gives an empty list.
  if (!src.RadiusDamageAreas) throw ArgumentError("source has no RadiusDamageAreas");
  auto rings = NewList<Ref<RadiusDamageArea>>();
  rings->reserve(src.RadiusDamageAreas->size());
  for (const auto& ring : *src.RadiusDamageAreas) rings->push_back(New<RadiusDamageArea>(*ring));
  RadiusDamageAreas = std::move(rings);
  Cooldown = src.Cooldown;
  Timer = src.Timer;
  PreviewTime = src.PreviewTime;
  TimeActiveOutside = src.TimeActiveOutside;
  Bounciness = src.Bounciness;
  MaxVelocity = src.MaxVelocity;
  Gravity = src.Gravity;
  StandingOrigin = src.StandingOrigin;
  CrouchOrigin = src.CrouchOrigin;
  Step = src.Step;
  Speed = src.Speed;
  ThrowAngleOffset = src.ThrowAngleOffset;
  MaxThrowAngle = src.MaxThrowAngle;
  ExplosionPreviewScale = src.ExplosionPreviewScale;
  Range = src.Range;
  ReloadTime = src.ReloadTime;
  ShakeCamera = src.ShakeCamera;
  CameraShakeViolence = src.CameraShakeViolence;
  MaxDistanceShake = src.MaxDistanceShake;
  TargetAngle = src.TargetAngle;
  MaxBulletPVE = src.MaxBulletPVE;
  MaxBulletPVP = src.MaxBulletPVP;
}

}  // namespace Korvane::ConfigData::Models
