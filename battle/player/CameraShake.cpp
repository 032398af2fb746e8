/*
 * Stores the latest ranges and counts starts, without moving anything.
 */
#include "battle/player/CameraShake.h"

void CameraShake::StartShake(Vector3 positionRange, Vector3 rotationRange) {
  positionRange_ = positionRange;
  rotationRange_ = rotationRange;
  ++starts_;
}
