/*
 * Stores sway amplitudes and a spread force, without checking that AmplitudeZMin is below
 * AmplitudeZMax.
 */
#include "config/gen/arsenal.h"

#include <utility>

namespace Korvane::ConfigData::Models {

SpreadSystem::SpreadSystem(float amplitudeX, float amplitudeZMin, float amplitudeZMax, float spreadForce) {
  this->AmplitudeX = amplitudeX;
  this->AmplitudeZMin = amplitudeZMin;
  this->AmplitudeZMax = amplitudeZMax;
  this->SpreadForce = spreadForce;
}

}  // namespace Korvane::ConfigData::Models
