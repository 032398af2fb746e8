/*
 * Builds an ArmorAttribute from thirteen integers, stored without a range check.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

// The order is not grouped by body part: head, body and autopodium come first with their PVE
// values, then reliability, then eye and heart with theirs, and bird last. As the types are all
// alike, only the position decides which member a number reaches.
ArmorAttribute::ArmorAttribute(int32_t headReduce, int32_t bodyReduce, int32_t autopodiumReduce, int32_t pVEHeadReduce,
                               int32_t pVEBodyReduce, int32_t pVEAutopodiumReduce, int32_t reliability,
                               int32_t eyeReduce, int32_t heartReduce, int32_t pVEEyeReduce, int32_t pVEHeartReduce,
                               int32_t birdReduce, int32_t pVEBirdReduce) {
  this->HeadReduce = headReduce;
  this->BodyReduce = bodyReduce;
  this->AutopodiumReduce = autopodiumReduce;
  this->PVEHeadReduce = pVEHeadReduce;
  this->PVEBodyReduce = pVEBodyReduce;
  this->PVEAutopodiumReduce = pVEAutopodiumReduce;
  this->Reliability = reliability;
  this->EyeReduce = eyeReduce;
  this->HeartReduce = heartReduce;
  this->PVEEyeReduce = pVEEyeReduce;
  this->PVEHeartReduce = pVEHeartReduce;
  this->BirdReduce = birdReduce;
  this->PVEBirdReduce = pVEBirdReduce;
}

}  // namespace Korvane::ConfigData::Models
