// Field constructor of TurretAttribute.
#include <utility>

#include "config/gen/battle_maps.h"

namespace Korvane::ConfigData::Models {

// All seven parameters are floats, so a misplaced argument compiles. The order is yaw then pitch
// for the forward times, the same for the turn-back times, then the delays, with
// delayPitchTimeToward last.
TurretAttribute::TurretAttribute(float yawTimeToward, float pitchTimeToward, float yawTimeTurnBack,
                                 float pitchTimeTurnBack, float delayTime, float delayAttack,
                                 float delayPitchTimeToward) {
  this->YawTimeToward = yawTimeToward;
  this->PitchTimeToward = pitchTimeToward;
  this->YawTimeTurnBack = yawTimeTurnBack;
  this->PitchTimeTurnBack = pitchTimeTurnBack;
  this->DelayTime = delayTime;
  this->DelayAttack = delayAttack;
  this->DelayPitchTimeToward = delayPitchTimeToward;
}

}  // namespace Korvane::ConfigData::Models
