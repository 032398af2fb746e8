// Field constructor of KillAttribute.
#include <utility>

#include "config/gen/arsenal.h"
#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// cameraOffset and targetOffset share a type, as do chaseHeight and chaseDistance, so each pair
// depends on argument order. correction is a Vector2D and has a type of its own.
KillAttribute::KillAttribute(Ref<::Korvane::ConfigData::Models::Vector3D> cameraOffset,
                             Ref<::Korvane::ConfigData::Models::Vector3D> targetOffset, float chaseHeight,
                             float chaseDistance, Ref<::Korvane::ConfigData::Models::Vector2D> correction) {
  this->CameraOffset = std::move(cameraOffset);
  this->TargetOffset = std::move(targetOffset);
  this->ChaseHeight = chaseHeight;
  this->ChaseDistance = chaseDistance;
  this->Correction = std::move(correction);
}

}  // namespace Korvane::ConfigData::Models
